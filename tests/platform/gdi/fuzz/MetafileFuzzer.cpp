// libFuzzer entry for one metafile reader and its player, chosen at build
// time by TOVREL_FUZZ_METAFILE_KIND (Wmf or Emf); see scripts/fuzz.
// Seeds: small metafiles of the records the player knows, written by fuzz_seeds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/gdi/fuzz/MetafileFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tovrel::test::ExerciseMetafileReader(tovrel::TMetafileKind::TOVREL_FUZZ_METAFILE_KIND,
                                         std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
