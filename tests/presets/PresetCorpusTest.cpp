// Every main preset key against real media files that ship in Debian packages
// (tests/presets/corpus/files.tsv names each file's package; the ctest fixture
// media_corpus_fetch fetches them with scripts/fetch-media-corpus): each key
// converts the first seconds of each file to what its row says, or fails with
// the message of a source it genuinely cannot use (pictures only, for a key
// that keeps sound only).
#include "PresetConversionSupport.h"

#include "app/presets/PresetCatalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace tovrel::test {
namespace {

struct TCorpusFile {
    std::string Package;
    std::string Path; // inside the package
};

void PrintTo(const TCorpusFile& file, std::ostream* out)
{
    *out << file.Path << " (Debian package " << file.Package << ")";
}

std::vector<TCorpusFile> CorpusFiles()
{
    std::vector<TCorpusFile> files;
    std::ifstream list(TOVREL_MEDIA_CORPUS_LIST);
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t tab = line.find('\t');
        const std::size_t next = line.find('\t', tab + 1);
        files.push_back({line.substr(0, tab), line.substr(tab + 1, next - tab - 1)});
    }
    return files;
}

std::string CorpusPath(const TCorpusFile& file)
{
    const char* folder = std::getenv("TOVREL_MEDIA_CORPUS_DIR");
    return (std::filesystem::path(folder ? folder : "") / file.Package / file.Path).string();
}

std::string CaseName(const TCorpusFile& file)
{
    std::string name = std::filesystem::path(file.Path).filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Long files are cut: the start shows what the key makes of the file.
constexpr std::int64_t kConvertedLength = 1500000;

class PresetCorpus : public PresetConversionBase, public ::testing::WithParamInterface<std::tuple<TCorpusFile, int>> {};

TEST_P(PresetCorpus, ConvertsOrRefusesWhatItCannotUse)
{
    const auto [file, key] = GetParam();
    const std::string input = CorpusPath(file);
    ASSERT_TRUE(std::filesystem::is_regular_file(input))
        << input << " (from Debian's " << file.Package << "): run scripts/fetch-media-corpus";
    const test::media::MediaFacts source = test::media::ReadMediaFacts(input);
    const bool audioOnly = MainPresets().Defaults(key)->AudioOnly;
    if (audioOnly && !source.Of(AVMEDIA_TYPE_AUDIO)) {
        const TConverted converted = Convert(key, input, kConvertedLength);
        EXPECT_FALSE(converted.Record.Finished);
        EXPECT_EQ(converted.Record.ExceptionMsg, "Output file #0 does not contain any stream");
        EXPECT_FALSE(std::filesystem::exists(converted.Output));
        return;
    }
    ExpectConvertsToItsRow(key, input, kConvertedLength);
}

INSTANTIATE_TEST_SUITE_P(EveryMainKey, PresetCorpus,
                         ::testing::Combine(::testing::ValuesIn(CorpusFiles()), ::testing::ValuesIn(MainKeys())),
                         [](const ::testing::TestParamInfo<std::tuple<TCorpusFile, int>>& info) {
                             return CaseName(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
                         });

} // namespace
} // namespace tovrel::test
