/*
 * Finds font files through fontconfig. The requested family, weight and slant become a pattern,
 * which gets the configuration's substitutions and is then matched. The match yields a path, face
 * index and the style the file itself has. ResolveFontFile throws when nothing matches.
 * ResolveFallbackFontFile also asks for one character and returns nothing unless the match really
 * covers it. The library is initialised on the first call of either.
 */
#include "platform/gdi/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <stdexcept>

namespace tovrel {

namespace {

struct TPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct TCharSetDeleter {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
using TPatternPtr = std::unique_ptr<FcPattern, TPatternDeleter>;
using TCharSetPtr = std::unique_ptr<FcCharSet, TCharSetDeleter>;

void EnsureInitialised()
{
    // A function-local static runs FcInit once, even with concurrent first calls. A failed start
    // is remembered, so every later call throws too.
    static const bool kInitialised = FcInit() == FcTrue;
    if (!kInitialised)
        throw std::runtime_error("fontconfig could not be initialised");
}

TPatternPtr MakePattern(const std::string& family, int weight, bool italic)
{
    TPatternPtr pattern(FcPatternCreate());
    if (!pattern)
        throw std::runtime_error("fontconfig: out of memory");
    // An empty family adds no family entry, leaving the choice to fontconfig's defaults.
    if (!family.empty())
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // `weight` is on the OpenType scale and is converted to fontconfig's own; 700 becomes
    // FC_WEIGHT_BOLD.
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, int(FcWeightFromOpenTypeDouble(weight)));
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Limits matches to outline fonts.
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    return pattern;
}

TPatternPtr Match(FcPattern* pattern)
{
    // Configuration substitution, then default substitution, must both come before FcFontMatch.
    // The match can be null, which ToFileRef and the fallback check handle.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    return TPatternPtr(FcFontMatch(nullptr, pattern, &result));
}

std::optional<TFontFileRef> ToFileRef(FcPattern* match)
{
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || !file)
        return std::nullopt;
    TFontFileRef ref;
    ref.Path = reinterpret_cast<const char*>(file);
    int index = 0;
    // Without an FC_INDEX entry, ref.Index keeps TFontFileRef's default.
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
        ref.Index = index;
    // fontconfig's synthesis rules report the requested weight and slant and
    // ask for emboldening or a shear instead; only the file's own style counts.
    FcBool embolden = FcFalse;
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    FcMatrix* shear = nullptr;
    const bool synthesisedSlant =
        FcPatternGetMatrix(match, FC_MATRIX, 0, &shear) == FcResultMatch && shear && shear->xy != 0;
    int weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch)
        ref.IsBold = weight >= FC_WEIGHT_DEMIBOLD && !embolden;
    int slant = FC_SLANT_ROMAN;
    if (FcPatternGetInteger(match, FC_SLANT, 0, &slant) == FcResultMatch)
        ref.IsItalic = slant != FC_SLANT_ROMAN && !synthesisedSlant;
    return ref;
}

} // namespace

TFontFileRef ResolveFontFile(const std::string& family, int weight, bool italic)
{
    EnsureInitialised();
    TPatternPtr pattern = MakePattern(family, weight, italic);
    TPatternPtr match = Match(pattern.get());
    if (auto ref = ToFileRef(match.get()))
        return *ref;
    throw std::runtime_error("no font found for family \"" + family + "\"");
}

std::optional<TFontFileRef> ResolveFallbackFontFile(const std::string& family, int weight, char32_t codepoint)
{
    EnsureInitialised();
    TPatternPtr pattern = MakePattern(family, weight, false);
    TCharSetPtr wanted(FcCharSetCreate());
    // Failing to build the wanted set is treated like no coverage.
    if (!wanted || !FcCharSetAddChar(wanted.get(), FcChar32(codepoint)))
        return std::nullopt;
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
    TPatternPtr match = Match(pattern.get());
    if (!match)
        return std::nullopt;
    // fontconfig returns its best match even when no font covers the character.
    FcCharSet* covered = nullptr;
    if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &covered) != FcResultMatch || !covered ||
        !FcCharSetHasChar(covered, FcChar32(codepoint)))
        return std::nullopt;
    return ToFileRef(match.get());
}

} // namespace tovrel

#if defined(__SANITIZE_ADDRESS__)
// fontconfig loses a few bytes while parsing its XML configuration on first
// use; that is its own allocation, out of our reach, so leak checking skips it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif
