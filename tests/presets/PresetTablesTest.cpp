// Checks of the embedded preset tables as a whole: their sizes, key ranges,
// defaults and the rows the tables are known by.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <set>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "app/presets/PresetCatalog.h"
#include "app/presets/PresetKeys.h"

namespace tovrel::test {
namespace {

// The expected size and audio-only makeup of one catalogue. Catalog is an accessor function, so
// the parameter refers to the catalogue rather than holding a copy.
struct TCatalogShape {
    const char* Name;
    const TPresetCatalog& (*Catalog)();
    // Counts of categories, formats and value lists. The defaults rows and the profiles must also
    // number Formats.
    std::size_t Categories, Formats, Lists;
    // The exact set of keys that must be audio-only in both the defaults and the profiles.
    std::set<int> AudioOnly;
    // The list id each box of an audio-only key must use. An empty entry leaves that box
    // unchecked.
    TPerBox<std::string> AudioOnlyLists;
};

// Inclusive at both ends, and empty when first is greater than last.
std::set<int> Range(int first, int last)
{
    std::set<int> keys;
    for (int k = first; k <= last; ++k)
        keys.insert(k);
    return keys;
}

const TCatalogShape Shapes[] = {
    {"main", &MainPresets, 16, 146, 67, {1202, 1203, 3215, 3312}, {"FS16", "VB24", "FR6", "", "", "AS2"}},
    {"dialog",
     &DialogPresets,
     12,
     109,
     50,
     [] {
         // The dialog's audio-only keys are 200 to 212 plus three more.
         std::set<int> keys = Range(200, 212);
         keys.insert({708, 1202, 1203});
         return keys;
     }(),
     {"FS3", "VB6", "FR3", "", "", "AR3"}},
};

// gtest uses this to print the parameter by its name.
void PrintTo(const TCatalogShape& shape, std::ostream* os)
{
    *os << shape.Name;
}

class PresetTables : public ::testing::TestWithParam<TCatalogShape> {};

TEST_P(PresetTables, EveryTableHasOneRowPerKeyOfTheCatalogue)
{
    const TPresetCatalog& catalog = GetParam().Catalog();
    EXPECT_EQ(catalog.Categories().size(), GetParam().Categories);
    EXPECT_EQ(catalog.Formats().size(), GetParam().Formats);
    EXPECT_EQ(catalog.Lists().size(), GetParam().Lists);
    EXPECT_EQ(catalog.KeyDefaults().size(), GetParam().Formats);
    EXPECT_EQ(catalog.Profiles().size(), GetParam().Formats);

    std::set<int> expectedKeys;
    for (const TPresetCategory& category : catalog.Categories()) {
        // First key of a category, e.g. position 0 with code 10 gives 1100. Dialog categories have
        // no Code and use position + 1, so position 0 gives 100.
        const int first = (category.Code.value_or(category.Position) + 1) * 100;
        const std::set<int> range = Range(first, first + category.FormatCount - 1);
        expectedKeys.insert(range.begin(), range.end());
        const std::vector<const TFormatItem*> formats = catalog.FormatsOf(category.Position);
        // An ASSERT so that the index checks below do not compare mismatched lists.
        ASSERT_EQ(formats.size(), static_cast<std::size_t>(category.FormatCount)) << category.Caption;
        for (std::size_t i = 0; i < formats.size(); ++i) {
            EXPECT_EQ(formats[i]->FormatIndex, static_cast<int>(i));
            EXPECT_EQ(formats[i]->Key, first + static_cast<int>(i));
        }
    }
    // Sets collapse duplicates, so duplicate keys are caught by the size checks rather than by
    // these comparisons.
    const auto keysOf = [](const auto& rows) {
        std::set<int> keys;
        for (const auto& row : rows)
            keys.insert(row.Key);
        return keys;
    };
    // Equal to Formats only when no two categories' key ranges overlap.
    EXPECT_EQ(expectedKeys.size(), GetParam().Formats);
    EXPECT_EQ(keysOf(catalog.Formats()), expectedKeys);
    EXPECT_EQ(keysOf(catalog.KeyDefaults()), expectedKeys);
    EXPECT_EQ(keysOf(catalog.Profiles()), expectedKeys);
}

TEST_P(PresetTables, EveryDefaultIsAnItemOfItsOwnBoxList)
{
    const TPresetCatalog& catalog = GetParam().Catalog();
    for (const TKeyDefaults& row : catalog.KeyDefaults()) {
        for (TParameterBox box : kParameterBoxes) {
            const TBoxDefault& cell = row.Boxes[BoxIndex(box)];
            const TValueList& list = catalog.ListOf(cell);
            EXPECT_EQ(list.Box, box) << row.Key << " " << list.Id;
            // ASSERTs so that the indexing into Items below stays in range.
            ASSERT_GE(cell.Position, 0) << row.Key;
            ASSERT_LT(cell.Position, static_cast<int>(list.Items.size())) << row.Key << " " << list.Id;
            if (cell.StatedText) {
                EXPECT_EQ(list.Items[cell.Position], *cell.StatedText) << row.Key << " " << list.Id;
            }
        }
    }
}

TEST_P(PresetTables, AudioOnlyKeysHaveNoVideoInListsOrProfiles)
{
    const TPresetCatalog& catalog = GetParam().Catalog();
    std::set<int> audioDefaults, audioProfiles;
    for (const TKeyDefaults& row : catalog.KeyDefaults()) {
        if (!row.AudioOnly)
            continue;
        audioDefaults.insert(row.Key);
        for (TParameterBox box : kParameterBoxes) {
            const std::string& expected = GetParam().AudioOnlyLists[BoxIndex(box)];
            // Boxes with an empty expected id are skipped.
            if (!expected.empty()) {
                EXPECT_EQ(catalog.ListOf(row.Boxes[BoxIndex(box)]).Id, expected) << row.Key;
            }
        }
    }
    for (const TEncoderProfile& profile : catalog.Profiles()) {
        if (!profile.DisableVideo)
            continue;
        audioProfiles.insert(profile.Key);
        // value_or("") treats an unset field and an empty one alike.
        EXPECT_TRUE(profile.VideoCodec.value_or("").empty()) << profile.Key;
        EXPECT_TRUE(profile.FrameSize.value_or("").empty()) << profile.Key;
        EXPECT_TRUE(profile.AudioCodec.has_value()) << profile.Key;
    }
    EXPECT_EQ(audioDefaults, GetParam().AudioOnly);
    EXPECT_EQ(audioProfiles, GetParam().AudioOnly);
}

// Debian's FFmpeg is built without these encoders; their presets fail with
// "Unknown encoder" there and work with a build that has them.
const std::set<std::string> EncodersMissingFromDebian = {"libopencore_amrnb"};

TEST_P(PresetTables, ProfilesNameOnlyEncodersThatExistAndTheirMuxersAccept)
{
    for (const TEncoderProfile& p : GetParam().Catalog().Profiles()) {
        for (const std::optional<std::string>& codec : {p.VideoCodec, p.AudioCodec}) {
            // Unset or empty codecs and encoders known to be absent are skipped.
            if (!codec || codec->empty() || EncodersMissingFromDebian.count(*codec))
                continue;
            EXPECT_NE(avcodec_find_encoder_by_name(codec->c_str()), nullptr) << p.Key << " " << *codec;
        }
        if (p.OutputExt == ".mpg" || p.OutputExt == ".vob") {
            // A profile with no audio codec also passes, because nullopt differs from "aac".
            EXPECT_NE(p.AudioCodec, "aac") << p.Key;
        }
        if (p.OutputExt == ".mov") {
            EXPECT_EQ(p.VideoCodec, "mpeg4") << p.Key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogues, PresetTables, ::testing::ValuesIn(Shapes),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MainPresetTables, CategoryCodeTableAndKeys)
{
    const int codes[] = {10, 4, 12, 33, 15, 31, 32, 2, 13, 16, 20, 5, 8, 17, 18, 11};
    for (int position = 0; position < 16; ++position)
        EXPECT_EQ(CategoryCode(position), codes[position]);
    EXPECT_EQ(CategoryCode(16), std::nullopt);
    EXPECT_EQ(CategoryCode(-1), std::nullopt);
    EXPECT_EQ(MainPresets().Category(0)->Caption, "MP4视频");
    EXPECT_EQ(MainPresets().Category(15)->Caption, "Flash视频");

    // Worked keys: (code + 1) * 100 + index. Position 0 with code 10 gives 1100, position 15 with
    // code 11 gives 1203, position 5 with code 31 and index 15 gives 3215, and position 7 with
    // code 2 gives 302.
    EXPECT_EQ(PresetKey(0, 0), 1100);
    EXPECT_EQ(PresetKey(15, 3), 1203);
    EXPECT_EQ(PresetKey(5, 15), 3215);
    EXPECT_EQ(PresetKey(7, 2), 302);
    EXPECT_EQ(PresetKey(0, -1), 1099); // no format selected: a key without a row
    EXPECT_EQ(MainPresets().Defaults(1099), nullptr);
    // The dialog form uses (position + 1) * 100 + index, so position -1 gives the bare index 5.
    EXPECT_EQ(DialogPresetKey(0, 0), 100);
    EXPECT_EQ(DialogPresetKey(-1, 5), 5);
}

TEST(MainPresetTables, TitlesEndInAThreeLetterPatternAndPicturesShowTheCode)
{
    // Titles must end in "(*.xxx)" with three lowercase letters or digits.
    const std::regex pattern(R"(.*\(\*\.[a-z0-9]{3}\)$)");
    for (const TFormatItem& format : MainPresets().Formats()) {
        EXPECT_TRUE(std::regex_match(format.Title, pattern)) << format.Key << " " << format.Title;
        // The picture index equals the category's code, which every main position has.
        EXPECT_EQ(format.ImageIndex, *CategoryCode(format.CategoryPosition)) << format.Key;
        EXPECT_FALSE(format.Caption.empty()) << format.Key;
    }
    EXPECT_EQ(MainPresets().Format(1100)->Title, "MP4机播放的MP4视频格式(*.mp4)");
    EXPECT_EQ(MainPresets().Format(1100)->Caption, "为各种MP4机优化的MPEG-4视频预置方案");
    // Shared titles stay separate entries.
    EXPECT_EQ(MainPresets().Format(300)->Title, MainPresets().Format(301)->Title);
    EXPECT_NE(MainPresets().Format(300)->Caption, MainPresets().Format(301)->Caption);
}

TEST(MainPresetTables, ProfilesKeepTheirOwnExtensionsTargetsAndConstants)
{
    const TPresetCatalog& main = MainPresets();
    EXPECT_EQ(main.Profile(306)->OutputExt, ".wmv");
    EXPECT_EQ(main.Profile(306)->FileExt, ".asf");
    const std::pair<int, const char*> ownExtensions[] = {
        {3200, ".avi"}, {3400, ".avi"}, {906, ".avi"}, {909, ".mp4"}, {901, ".mpeg"}};
    for (const auto& [key, ext] : ownExtensions)
        EXPECT_EQ(main.Profile(key)->OutputExt, ext) << key;
    // These are the three disc keys, and their exact field values are pinned.
    const std::pair<int, const char*> discs[] = {{1408, "dvd"}, {1409, "svcd"}, {1410, "vcd"}};
    for (const auto& [key, target] : discs) {
        const TEncoderProfile& p = *main.Profile(key);
        EXPECT_EQ(p.TargetType, target);
        EXPECT_EQ(p.NormType, "PAL");
        EXPECT_EQ(p.FileExt, "");
        EXPECT_EQ(p.OutputExt, ".mpg");
        EXPECT_EQ(p.VideoBitrate, -1000);
        EXPECT_EQ(p.AudioBitrate, -1000);
    }
    for (int key : {1202, 1203})
        EXPECT_EQ(main.Profile(key)->FileExt, "") << key;
    for (int key : {3215, 3312, 1202, 1203})
        EXPECT_EQ(main.Profile(key)->VideoBitrate, -1) << key;
    for (const TEncoderProfile& p : main.Profiles()) {
        // Every main profile assigns every field.
        EXPECT_EQ(p.AudioVolume, "256") << p.Key;
        EXPECT_EQ(p.FileFormat, "") << p.Key;
        EXPECT_EQ(p.VideoFilters, "") << p.Key;
        EXPECT_EQ(p.CopyTimestamp, "") << p.Key;
        // Each optional field must be set, even where its value is empty.
        EXPECT_TRUE(p.FileExt && p.VideoCodec && p.VideoTag && p.FrameSize && p.FrameRate && p.FrameAspectRatio &&
                    p.VideoBitrate && p.AudioCodec && p.AudioChannels && p.AudioSampleRate && p.AudioBitrate &&
                    p.TargetType && p.NormType)
            << p.Key;
        // Only the disc keys 1408 to 1410 may name a target.
        if (p.Key < 1408 || p.Key > 1410) {
            EXPECT_EQ(p.TargetType, "") << p.Key;
        }
    }
    const TEncoderProfile& p3209 = *main.Profile(3209);
    EXPECT_EQ(p3209.VideoCodec, "h263");
    EXPECT_EQ(p3209.FrameSize, "176*144");
    EXPECT_EQ(p3209.FrameRate, "12");
    EXPECT_EQ(p3209.AudioBitrate, 48000);
}

// Keys whose profile carries a non-empty Note.
std::set<int> NotedKeys(const TPresetCatalog& catalog)
{
    std::set<int> noted;
    for (const TEncoderProfile& p : catalog.Profiles())
        if (!p.Note.empty())
            noted.insert(p.Key);
    return noted;
}

// Encoders the current FFmpeg lacks or muxers refuse are replaced in the data,
// and each replaced row says why.
TEST(MainPresetTables, ReplacedEncodersAreNoted)
{
    const std::set<int> noted = NotedKeys(MainPresets());
    EXPECT_EQ(MainPresets().Profile(909)->VideoCodec, "mpeg4");
    EXPECT_EQ(MainPresets().Profile(2100)->AudioCodec, "mp2");
    EXPECT_EQ(MainPresets().Profile(1103)->AudioCodec, "aac");
    EXPECT_EQ(MainPresets().Profile(1100)->AudioCodec, "libmp3lame");
    for (int key : {909, 2100, 307, 1404, 1103, 509})
        EXPECT_TRUE(noted.count(key)) << key;
    for (int key : {1100, 306, 1408, 3215})
        EXPECT_FALSE(noted.count(key)) << key;
}

TEST(DialogPresetTables, ReplacedEncodersAreNoted)
{
    const TPresetCatalog& dialog = DialogPresets();
    const std::set<int> noted = NotedKeys(dialog);
    EXPECT_EQ(dialog.Profile(909)->VideoCodec, "mpeg4");
    EXPECT_EQ(dialog.Profile(103)->VideoCodec, "mpeg4");
    EXPECT_EQ(dialog.Profile(103)->AudioCodec, "aac");
    EXPECT_EQ(dialog.Profile(307)->AudioCodec, "mp2");
    EXPECT_EQ(dialog.Profile(308)->AudioCodec, "mp2");
    EXPECT_EQ(dialog.Profile(701)->AudioCodec, "aac");
    for (int key : {909, 103, 304, 712, 307, 308, 700, 701, 702, 704})
        EXPECT_TRUE(noted.count(key)) << key;
    for (int key : {100, 106, 111, 212, 708, 902})
        EXPECT_FALSE(noted.count(key)) << key;
}

TEST(DialogPresetTables, CataloguesTitlesAndPicturesAsListed)
{
    const TPresetCatalog& dialog = DialogPresets();
    EXPECT_EQ(dialog.Category(0)->Caption, "常用视频");
    EXPECT_EQ(dialog.Category(11)->Caption, "Flash视频");
    EXPECT_FALSE(dialog.Category(0)->Code.has_value());
    EXPECT_EQ(dialog.Format(702)->Title, "3GPP2 -  第三代合作项目2-3G2视频+AMR音频(*.3g2))");
    EXPECT_EQ(dialog.Format(202)->Title, "WAV - 波形音频格式(*.wav) ");
    EXPECT_EQ(dialog.Format(211)->Title, "ALAC-Apple Lossless无损音频格式(*.alac) ");
    EXPECT_EQ(dialog.Format(100)->Caption, "AVI最常用的视频格式,语音和影像同步组合在一起的文件格式");
    EXPECT_EQ(dialog.Format(1003)->Caption, dialog.Format(1004)->Caption);
    for (const TFormatItem& format : dialog.Formats())
        EXPECT_FALSE(format.Caption.empty()) << format.Key;
    const std::pair<int, int> pictures[] = {{100, 0},  {114, 14}, {212, 12}, {300, 20},  {309, 21},
                                            {505, 21}, {604, 20}, {701, 20}, {702, 21},  {706, 20},
                                            {713, 21}, {804, 26}, {909, 21}, {1007, 21}, {1203, 25}};
    for (const auto& [key, image] : pictures)
        EXPECT_EQ(dialog.Format(key)->ImageIndex, image) << key;
}

TEST(DialogPresetTables, ProfilesAssignOnlyTheFieldsOfTheirKind)
{
    const TPresetCatalog& dialog = DialogPresets();
    const TEncoderProfile& rm = *dialog.Profile(114);
    EXPECT_EQ(rm.VideoCodec, "rv20");
    EXPECT_EQ(rm.FrameSize, "320*240");
    EXPECT_EQ(rm.TargetType, "");
    // None of these optional fields may be set on this profile.
    EXPECT_FALSE(rm.AudioCodec || rm.AudioBitrate || rm.FrameRate || rm.FileExt || rm.AudioVolume || rm.VideoBitrate);
    const TEncoderProfile& dvd = *dialog.Profile(111);
    EXPECT_EQ(dvd.TargetType, "dvd");
    EXPECT_EQ(dvd.NormType, "PAL");
    EXPECT_FALSE(dvd.FileExt || dvd.VideoFilters || dvd.CopyTimestamp);
    EXPECT_FALSE(dialog.Profile(305)->VideoTag.has_value());
    // These keys leave TargetType unset, while 402 sets it to an empty string, and the test tells
    // the two apart.
    for (int key = 403; key <= 406; ++key)
        EXPECT_FALSE(dialog.Profile(key)->TargetType.has_value()) << key;
    EXPECT_EQ(dialog.Profile(402)->TargetType, "");
    EXPECT_EQ(dialog.Profile(408)->VideoBitrate, 7680000);
    EXPECT_EQ(dialog.Profile(206)->OutputExt, ".ra");
    EXPECT_EQ(dialog.Profile(206)->FileExt, ".rm");
    EXPECT_EQ(dialog.Profile(211)->FileExt, ".alac");
    EXPECT_EQ(dialog.Profile(700)->AudioCodec, "libopencore_amrnb");
    EXPECT_EQ(dialog.Profile(212)->AudioBitrate, 7400);
    const TEncoderProfile& audio = *dialog.Profile(200);
    EXPECT_TRUE(audio.DisableVideo);
    // The audio profile sets none of the video fields.
    EXPECT_FALSE(audio.VideoCodec || audio.FrameSize || audio.VideoBitrate || audio.VideoFilters);
    EXPECT_FALSE(dialog.Profile(1202)->FileExt.has_value());
    EXPECT_EQ(dialog.Profile(200)->FileExt, ".mp3");
}

} // namespace
} // namespace tovrel::test
