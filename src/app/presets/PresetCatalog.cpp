/*
 * Builds a preset catalogue from five tab-separated texts (categories, formats, value lists, key
 * defaults, profiles) and answers lookups by position, key and list id. Parse reads categories,
 * formats and lists first because each key-default row resolves its list ids through List(). Key
 * defaults store list indexes rather than pointers. The three key indexes are built only after all
 * rows exist, and every format's category is checked last. Any malformed or dangling reference
 * throws EPresetDataError, so a returned catalogue has no dangling list, category or duplicate
 * key.
 */
#include "app/presets/PresetCatalog.h"

#include <algorithm>

#include "app/presets/PresetErrors.h"
#include "app/presets/TsvTable.h"

namespace tovrel {

namespace {

// Column prefixes of the key-default table and the box names of the list table.
constexpr TPerBox<std::string_view> kBoxColumnNames = {"frame_size",    "video_bitrate", "frame_rate",
                                                       "audio_bitrate", "sample_rate",   "aspect"};

// Marks a profile field the profile leaves alone.
constexpr std::string_view kNotAssigned = "-";

// Maps a list's box name to its box by a linear search; "aspect" gives Aspect, and a name outside
// the six throws.
TParameterBox BoxNamed(std::string_view name)
{
    for (TParameterBox box : kParameterBoxes) {
        if (kBoxColumnNames[BoxIndex(box)] == name)
            return box;
    }
    throw EPresetDataError("unknown parameter box \"" + std::string(name) + "\"");
}

// Only the exact text "-" counts as unassigned; any other text, an empty field included, is kept
// as the value.
std::optional<std::string> OptionalText(const TTsvTable& table, std::size_t row, std::string_view column)
{
    const std::string& text = table.Field(row, column);
    if (text == kNotAssigned)
        return std::nullopt;
    return text;
}

// The "-" check comes before IntField, so an unassigned integer column does not throw as a
// non-integer.
std::optional<int> OptionalInt(const TTsvTable& table, std::size_t row, std::string_view column)
{
    if (table.Field(row, column) == kNotAssigned)
        return std::nullopt;
    return table.IntField(row, column);
}

// Maps each row's Key to its vector index. Indexes, unlike pointers, stay valid when the catalogue
// is copied or moved. A repeated key throws, naming the table in `what`.
template <typename Row> std::map<int, std::size_t> IndexByKey(const std::vector<Row>& rows, std::string_view what)
{
    std::map<int, std::size_t> index;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!index.emplace(rows[i].Key, i).second) {
            throw EPresetDataError(std::string(what) + ": key " + std::to_string(rows[i].Key) + " appears twice");
        }
    }
    return index;
}

// Returns a pointer into `rows`, or nullptr for a key not in `index`.
template <typename Row>
const Row* FindByKey(const std::vector<Row>& rows, const std::map<int, std::size_t>& index, int key)
{
    const auto it = index.find(key);
    return it == index.end() ? nullptr : &rows[it->second];
}

std::vector<TPresetCategory> ParseCategories(std::string_view text)
{
    const TTsvTable table = TTsvTable::Parse(text, "categories");
    // The code column is optional; without it every category's Code stays empty.
    const bool hasCode = table.HasColumn("code");
    std::vector<TPresetCategory> categories;
    for (std::size_t r = 0; r < table.RowCount(); ++r) {
        TPresetCategory category;
        category.Position = table.IntField(r, "position");
        category.Caption = table.Field(r, "caption");
        if (hasCode)
            category.Code = table.IntField(r, "code");
        category.FormatCount = table.IntField(r, "format_count");
        // Position must equal the zero-based row, so the first data row must say 0 and the second
        // 1. Category(position) relies on this to index the vector directly.
        if (category.Position != static_cast<int>(r)) {
            throw EPresetDataError("categories: row " + std::to_string(r + 1) + " is not position " +
                                   std::to_string(r));
        }
        categories.push_back(std::move(category));
    }
    return categories;
}

std::vector<TFormatItem> ParseFormats(std::string_view text)
{
    const TTsvTable table = TTsvTable::Parse(text, "formats");
    std::vector<TFormatItem> formats;
    for (std::size_t r = 0; r < table.RowCount(); ++r) {
        // Fields are given in TFormatItem member order; every column is required.
        formats.push_back(TFormatItem{table.IntField(r, "key"), table.IntField(r, "category_position"),
                                      table.IntField(r, "format_index"), table.Field(r, "title"),
                                      table.Field(r, "caption"), table.IntField(r, "image_index")});
    }
    return formats;
}

std::vector<TValueList> ParseLists(std::string_view text)
{
    const TTsvTable table = TTsvTable::Parse(text, "value lists");
    std::vector<TValueList> lists;
    for (std::size_t r = 0; r < table.RowCount(); ++r) {
        // Items split on '|', so "a|b" gives two items and an empty field gives one empty item.
        lists.push_back(TValueList{table.Field(r, "list"), BoxNamed(table.Field(r, "box")),
                                   SplitFields(table.Field(r, "items"), '|')});
    }
    return lists;
}

// Key, output_ext, disable_video and note are required in every row; the other columns may hold
// "-" to leave the field unset.
TEncoderProfile ParseProfile(const TTsvTable& table, std::size_t r)
{
    TEncoderProfile p;
    p.Key = table.IntField(r, "key");
    p.OutputExt = table.Field(r, "output_ext");
    p.FileExt = OptionalText(table, r, "file_ext");
    p.VideoCodec = OptionalText(table, r, "video_codec");
    p.VideoTag = OptionalText(table, r, "video_tag");
    p.FrameSize = OptionalText(table, r, "frame_size");
    p.FrameRate = OptionalText(table, r, "frame_rate");
    p.FrameAspectRatio = OptionalText(table, r, "frame_aspect_ratio");
    p.VideoBitrate = OptionalInt(table, r, "video_bitrate");
    p.AudioCodec = OptionalText(table, r, "audio_codec");
    p.AudioChannels = OptionalText(table, r, "audio_channels");
    p.AudioSampleRate = OptionalText(table, r, "audio_sample_rate");
    p.AudioBitrate = OptionalInt(table, r, "audio_bitrate");
    p.AudioVolume = OptionalText(table, r, "audio_volume");
    p.VideoFilters = OptionalText(table, r, "video_filters");
    p.FileFormat = OptionalText(table, r, "file_format");
    p.CopyTimestamp = OptionalText(table, r, "copy_timestamp");
    p.TargetType = OptionalText(table, r, "target_type");
    p.NormType = OptionalText(table, r, "norm_type");
    p.DisableVideo = table.BoolField(r, "disable_video");
    p.Note = table.Field(r, "note");
    return p;
}

} // namespace

TPresetCatalog TPresetCatalog::Parse(const TPresetTableTexts& texts)
{
    TPresetCatalog catalog;
    catalog.categories_ = ParseCategories(texts.Categories);
    catalog.formats_ = ParseFormats(texts.Formats);
    catalog.lists_ = ParseLists(texts.ValueLists);

    // Each box reads three columns named from its prefix: <prefix>_list, <prefix>_default and the
    // optional <prefix>_text.
    const TTsvTable defaults = TTsvTable::Parse(texts.KeyDefaults, "key defaults");
    for (std::size_t r = 0; r < defaults.RowCount(); ++r) {
        TKeyDefaults row;
        row.Key = defaults.IntField(r, "key");
        row.AudioOnly = defaults.BoolField(r, "audio_only");
        for (TParameterBox box : kParameterBoxes) {
            const std::string prefix(kBoxColumnNames[BoxIndex(box)]);
            const std::string& listId = defaults.Field(r, prefix + "_list");
            const TValueList* list = catalog.List(listId);
            // The named list must exist and belong to this box; a frame_size_list naming a list
            // whose box is video_bitrate throws just like an unknown id.
            if (list == nullptr || list->Box != box) {
                throw EPresetDataError("key defaults: key " + std::to_string(row.Key) + " names list \"" + listId +
                                       "\", which is no " + prefix + " list");
            }
            TBoxDefault& cell = row.Boxes[BoxIndex(box)];
            // Stores the list's index in lists_, found by pointer difference; ListOf turns it back
            // into the list.
            cell.List = static_cast<std::size_t>(list - catalog.lists_.data());
            cell.Position = defaults.IntField(r, prefix + "_default");
            if (defaults.HasColumn(prefix + "_text"))
                cell.StatedText = defaults.Field(r, prefix + "_text");
        }
        catalog.keyDefaults_.push_back(std::move(row));
    }

    const TTsvTable profiles = TTsvTable::Parse(texts.Profiles, "profiles");
    for (std::size_t r = 0; r < profiles.RowCount(); ++r)
        catalog.profiles_.push_back(ParseProfile(profiles, r));

    // Built after every row is read, so duplicate keys in any of the three tables throw here
    // rather than during parsing.
    catalog.formatByKey_ = IndexByKey(catalog.formats_, "formats");
    catalog.defaultsByKey_ = IndexByKey(catalog.keyDefaults_, "key defaults");
    catalog.profileByKey_ = IndexByKey(catalog.profiles_, "profiles");
    // Runs after categories are read; a format whose category_position is negative or past the
    // last category throws.
    for (const TFormatItem& format : catalog.formats_) {
        if (catalog.Category(format.CategoryPosition) == nullptr) {
            throw EPresetDataError("formats: key " + std::to_string(format.Key) + " names no category");
        }
    }
    return catalog;
}

// Range check first, so a negative or too-large position returns nullptr instead of indexing out
// of bounds.
const TPresetCategory* TPresetCatalog::Category(int position) const
{
    if (position < 0 || position >= static_cast<int>(categories_.size()))
        return nullptr;
    return &categories_[static_cast<std::size_t>(position)];
}

// Filters by category and then orders by FormatIndex. The sort is stable, so formats with equal
// indexes keep their table order. The pointers stay valid as long as the catalogue does.
std::vector<const TFormatItem*> TPresetCatalog::FormatsOf(int categoryPosition) const
{
    std::vector<const TFormatItem*> result;
    for (const TFormatItem& format : formats_) {
        if (format.CategoryPosition == categoryPosition)
            result.push_back(&format);
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const TFormatItem* a, const TFormatItem* b) { return a->FormatIndex < b->FormatIndex; });
    return result;
}

const TFormatItem* TPresetCatalog::Format(int key) const
{
    return FindByKey(formats_, formatByKey_, key);
}

const TKeyDefaults* TPresetCatalog::Defaults(int key) const
{
    return FindByKey(keyDefaults_, defaultsByKey_, key);
}

const TEncoderProfile* TPresetCatalog::Profile(int key) const
{
    return FindByKey(profiles_, profileByKey_, key);
}

// Linear search by id; if two lists share an id, the first in table order is returned.
const TValueList* TPresetCatalog::List(std::string_view id) const
{
    const auto it = std::find_if(lists_.begin(), lists_.end(), [&](const TValueList& l) { return l.Id == id; });
    return it == lists_.end() ? nullptr : &*it;
}

} // namespace tovrel
