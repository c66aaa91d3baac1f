// The embedded skins load into a skin data object through a stored skin list,
// give every entry the program looks up with its pictures, differ from each
// other and keep their texts readable in every state.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <set>

#include "platform/vcl/Bitmap.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinCompressedSkinList.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinEditEntries.h"
#include "skin/data/SkinFrameEntries.h"
#include "skin/data/SkinGeometry.h"
#include "skin/data/SkinMenuEntries.h"
#include "skin/data/SkinPanelEntries.h"
#include "skin/data/SkinViewEntries.h"
#include "skin/stored/SkinRequirements.h"
#include "skin/stored/StoredSkins.h"

namespace tovrel::test {
namespace {

TEST(StoredSkins, SevenUserSkinsThenTheToolsSkin)
{
    // Called with no role, StoredSkinFiles gives every stored skin. The tools skin must come last,
    // and each file is checked against its own role, where an empty list of problems means it
    // passed.
    const auto files = StoredSkinFiles();
    ASSERT_EQ(StoredSkinFiles(TStoredSkinRole::User).size(), 7u);
    ASSERT_EQ(StoredSkinFiles(TStoredSkinRole::Tools).size(), 1u);
    EXPECT_EQ(files.back().Role, TStoredSkinRole::Tools);
    for (const TStoredSkinFile& file : files)
        EXPECT_TRUE(ValidateCompressedSkin(file.Bytes, file.Role).empty()) << file.FileName;
}

// True only when a picture exists and the rectangle lies inside it. Right and Bottom are compared
// with <= because they are exclusive edges, so a 100-pixel-wide picture accepts Right 100 but not
// 101. A null picture fails the check instead of being skipped.
bool Within(const TRect& r, const TBitmap* picture)
{
    return picture && r.Left >= 0 && r.Top >= 0 && r.Right <= picture->Width() && r.Bottom <= picture->Height();
}

// Walks the required entries for one role and checks that each is found under its name and that
// its rectangles fit the pictures they are drawn from.
void ExpectEveryEntryLooksUp(const TskSkinData& data, TStoredSkinRole role)
{
    for (const TskRequiredEntry& r : RequiredSkinEntries()) {
        // An entry is checked only if the role needs it: user skins test the User flag, the tools
        // skin tests the Tools flag.
        if (role == TStoredSkinRole::User ? !r.User : !r.Tools)
            continue;
        SCOPED_TRACE(std::string(r.Name));
        // Object entries are looked up with GetIndex in ObjectList, the others with
        // GetControlIndex in CtrlList. The continue below keeps an object entry from also being
        // looked up as a control.
        if (r.Object) {
            const int i = data.GetIndex(r.Name);
            ASSERT_GE(i, 0);
            const TskDataSkinObject& o = *data.ObjectList[std::size_t(i)];
            const TBitmap* active = data.ActivePicture(o.ActivePictureIndex);
            // A null active rectangle means the object has no hot image, so only a rectangle that
            // is set must fit the active picture.
            if (!IsNullRect(o.ActiveSkinRect)) {
                EXPECT_TRUE(Within(o.ActiveSkinRect, active));
            }
            // SkinRectInAPicture decides whether the normal image is cut from the active picture
            // or from the skin's main picture FPicture.
            EXPECT_TRUE(Within(o.SkinRect, o.SkinRectInAPicture ? active : data.FPicture.get()));
            continue;
        }
        const int i = data.GetControlIndex(r.Name);
        ASSERT_GE(i, 0);
        const TskDataSkinControl& c = *data.CtrlList[std::size_t(i)];
        // A control with no picture index and a null rectangle draws no image of its own, so there
        // is nothing to fit. Otherwise its rectangle must fit the picture its index selects.
        if (c.PictureIndex >= 0 || !IsNullRect(c.SkinRect)) {
            EXPECT_TRUE(Within(c.SkinRect, data.ActivePicture(c.PictureIndex)));
        }
    }
}

// Each role's list is loaded on its own, and every skin in it is selected by index in turn.
TEST(StoredSkins, EachSkinOfTheListLoadsWithEveryEntryTheProgramLooksUp)
{
    for (TStoredSkinRole role : {TStoredSkinRole::User, TStoredSkinRole::Tools}) {
        TskCompressedSkinList list(nullptr);
        AddStoredSkins(list, role);
        TskSkinData data(nullptr);
        data.SetSkinList(&list);
        std::set<std::string> names;
        for (int index = 0; index < list.Skins()->Count(); ++index) {
            SCOPED_TRACE(list.Skins()->Items(index)->Name());
            data.SetSkinIndex(index);
            // Selecting must take effect, leave data that is not Empty, and carry the list entry's
            // name.
            ASSERT_EQ(data.SkinIndex(), index);
            ASSERT_FALSE(data.Empty);
            EXPECT_EQ(data.SkinName, list.Skins()->Items(index)->Name());
            names.insert(data.SkinName);
            ExpectEveryEntryLooksUp(data, role);
        }
        // The names go into a set, so any repeated name leaves the set smaller than the skin
        // count.
        EXPECT_EQ(names.size(), std::size_t(list.Skins()->Count())) << "skin names repeat";
    }
}

// ---- readability ----

struct TRgbF {
    // Channel values from 0 to 255, kept as doubles so averages keep their fractions.
    double R, G, B;
};

// TColor holds red in the low byte, then green, then blue, so 0x0000FF gives R 255, G 0, B 0.
TRgbF Rgb(TColor c)
{
    return {double(c & 0xFF), double((c >> 8) & 0xFF), double((c >> 16) & 0xFF)};
}

// Mean colour of a rectangle of the picture.
TRgbF MeanColor(const TBitmap& picture, const TRect& r)
{
    // Sums each channel over every pixel of the rectangle, then divides by the pixel count.
    TRgbF sum{0, 0, 0};
    int n = 0;
    TSurface& s = *picture.Surface();
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            // Pixel bytes are read in blue, green, red order, stepping by the surface's bytes per
            // pixel, so any padding byte is skipped.
            const std::uint8_t* p = s.ScanLine(y) + x * s.BytesPerPixel();
            sum.B += p[0];
            sum.G += p[1];
            sum.R += p[2];
            ++n;
        }
    return {sum.R / n, sum.G / n, sum.B / n};
}

// Relative luminance as defined by WCAG: each channel is scaled to 0 to 1, linearised, then
// weighted. White gives 1 and black gives 0.
double Luminance(TRgbF c)
{
    const auto channel = [](double v) {
        v /= 255;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.R) + 0.7152 * channel(c.G) + 0.0722 * channel(c.B);
}

// WCAG contrast ratio, from 1 to 21, and the same in either argument order. White on black gives
// 1.05 / 0.05 = 21.
double Contrast(TRgbF a, TRgbF b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The middle of an image: where its text goes.
TRect Middle(const TRect& image, const TRect& clientPlace)
{
    // A null client place means the whole image holds the text. Otherwise the client rectangle is
    // offset from the image's top-left corner, so an image at (10, 20) with a client place of {4,
    // 3, 30, 15} gives {14, 23, 40, 35}.
    if (IsNullRect(clientPlace))
        return image;
    return TRect{image.Left + clientPlace.Left, image.Top + clientPlace.Top, image.Left + clientPlace.Right,
                 image.Top + clientPlace.Bottom};
}

// A missing name gives index -1, and std::size_t(-1) makes at() throw. An entry of the wrong type
// makes the reference dynamic_cast throw std::bad_cast. Either way the test fails instead of
// reading a bad entry.
template <class Entry> const Entry& EntryOf(const TskSkinData& data, std::string_view name)
{
    const int i = data.GetControlIndex(name);
    return dynamic_cast<const Entry&>(*data.CtrlList.at(std::size_t(i)));
}

// Normal text at least 4.5:1 against what it is drawn on; greyed text only has to stay visible.
constexpr double kReadable = 4.5, kVisible = 1.6;

using TTextCheck = std::function<void(const char*, TColor, const TBitmap*, const TRect&, double)>;

// Each of the four button states is measured on its own image; only the disabled state is held to
// the lower kVisible bar.
void CheckButtonText(const TskSkinData& data, std::string_view name, const TTextCheck& check)
{
    const auto& button = EntryOf<TskDataSkinButtonControl>(data, name);
    const TBitmap* picture = data.ActivePicture(button.PictureIndex);
    check("button", button.FontColor, picture, Middle(button.SkinRect, button.ClRect), kReadable);
    check("hot button", button.ActiveFontColor, picture, Middle(button.ActiveSkinRect, button.ClRect), kReadable);
    check("pressed button", button.DownFontColor, picture, Middle(button.DownSkinRect, button.ClRect), kReadable);
    check("disabled button", button.DisabledFontColor, picture, Middle(button.DisabledSkinRect, button.ClRect),
          kVisible);
}

// The entries both the user skins and the tools skin carry.
void CheckSharedText(const TskSkinData& data, const TTextCheck& check)
{
    CheckButtonText(data, "resizetoolbutton", check);
    const auto& list = EntryOf<TskDataSkinListBox>(data, "listbox");
    const TBitmap* listPicture = data.ActivePicture(list.PictureIndex);
    // List item rectangles are already absolute places in the picture, so they are used without
    // Middle.
    check("list item", list.FontColor, listPicture, list.SItemRect, kReadable);
    check("selected list item", list.ActiveFontColor, listPicture, list.ActiveItemRect, kReadable);
    const auto& combo = EntryOf<TskDataSkinComboBox>(data, "combobox");
    // The combo box and the menu header are both measured on the picture the combo box's index
    // selects.
    const TBitmap* controls = data.ActivePicture(combo.PictureIndex);
    check("combo box", combo.FontColor, controls, Middle(combo.SkinRect, combo.ClRect), kReadable);
    const auto& header = EntryOf<TskDataSkinLabelControl>(data, "menuheader");
    check("menu header", header.FontColor, controls, Middle(header.SkinRect, header.ClRect), kReadable);
}

void CheckUserText(const TskSkinData& data, const TTextCheck& check)
{
    CheckButtonText(data, "button", check);
    const auto& edit = EntryOf<TskDataSkinEditControl>(data, "edit");
    const TBitmap* controls = data.ActivePicture(edit.PictureIndex);
    check("edit", edit.FontColor, controls, Middle(edit.SkinRect, edit.ClRect), kReadable);

    // Menu items are objects, so they are found with GetIndex in ObjectList, not among the
    // controls.
    const auto& item =
        dynamic_cast<const TskDataSkinMenuItem&>(*data.ObjectList.at(std::size_t(data.GetIndex("menuitem"))));
    const TBitmap* menus = data.ActivePicture(item.ActivePictureIndex);
    check("menu item", item.FontColor, menus, Middle(item.SkinRect, item.TextRct), kReadable);
    check("hot menu item", item.ActiveFontColor, menus, Middle(item.ActiveSkinRect, item.TextRct), kReadable);

    const auto& group = EntryOf<TskDataSkinPanelControl>(data, "groupbox");
    check("group box caption", group.FontColor, controls, Middle(group.SkinRect, group.CaptionRect), kReadable);
    const auto& tab = EntryOf<TskDataSkinTabControl>(data, "tab");
    check("tab", tab.FontColor, controls, tab.TabRect, kReadable);
    check("active tab", tab.ActiveFontColor, controls, tab.ActiveTabRect, kReadable);
    check("hot tab", tab.MouseInFontColor, controls, tab.MouseInTabRect, kReadable);
    const auto& checkBox = EntryOf<TskDataSkinCheckRadioControl>(data, "checkbox");
    check("check box", checkBox.FontColor, controls, Middle(checkBox.SkinRect, checkBox.TextArea), kReadable);
    // Labels stand on the face colour, as the check box's own image does.
    const auto& label = EntryOf<TskDataSkinStdLabelControl>(data, "stdlabel");
    // The label is checked against the check box's text area in the check box's picture.
    check("label", label.FontColor, controls, Middle(checkBox.SkinRect, checkBox.TextArea), kReadable);

    const auto& bar =
        dynamic_cast<const TskDataSkinMainMenuBarItem&>(*data.ObjectList.at(std::size_t(data.GetIndex("menubaritem"))));
    const TBitmap* barPicture = data.ActivePicture(bar.ActivePictureIndex);
    check("menu bar item", bar.FontColor, barPicture, Middle(bar.SkinRect, bar.TextRct), kReadable);
    check("hot menu bar item", bar.ActiveFontColor, barPicture, Middle(bar.ActiveSkinRect, bar.TextRct), kReadable);
    check("open menu bar item", bar.DownFontColor, barPicture, Middle(bar.DownRect, bar.TextRct), kReadable);

    const auto& caption =
        dynamic_cast<const TskDataSkinCaption&>(*data.ObjectList.at(std::size_t(data.GetIndex("caption"))));
    // The caption's active font colour is measured on the main picture FPicture.
    check("caption", caption.ActiveFontColor, data.FPicture.get(), caption.TextRct, kReadable);
}

TEST(StoredSkins, TextStaysReadableInEveryState)
{
    for (TStoredSkinRole role : {TStoredSkinRole::User, TStoredSkinRole::Tools}) {
        TskCompressedSkinList list(nullptr);
        AddStoredSkins(list, role);
        ASSERT_GT(list.Skins()->Count(), 0) << "no skins to check";
        TskSkinData data(nullptr);
        data.SetSkinList(&list);
        for (int index = 0; index < list.Skins()->Count(); ++index) {
            data.SetSkinIndex(index);
            SCOPED_TRACE(data.SkinName);
            // An ASSERT inside this lambda returns only from the lambda, so a missing picture
            // fails that one check and the next check still runs.
            const TTextCheck check = [](const char* what, TColor font, const TBitmap* picture, const TRect& area,
                                        double least) {
                ASSERT_NE(picture, nullptr) << what;
                EXPECT_GE(Contrast(Rgb(font), MeanColor(*picture, area)), least) << what;
            };
            CheckSharedText(data, check);
            // The tools skin carries only the shared entries; user skins are also checked for
            // their own controls.
            if (role == TStoredSkinRole::User)
                CheckUserText(data, check);
        }
    }
}

// A panel without a border shows its entry's client block alone, stretched
// over the whole panel (the empty file list's picture panel): anything but
// the plain face in the block grows into blocks in the panel's corners.
TEST(StoredSkins, APanelsClientBlockIsPlainFace)
{
    TskCompressedSkinList list(nullptr);
    AddStoredSkins(list, TStoredSkinRole::User);
    TskSkinData data(nullptr);
    data.SetSkinList(&list);
    for (int index = 0; index < list.Skins()->Count(); ++index) {
        data.SetSkinIndex(index);
        SCOPED_TRACE(data.SkinName);
        const auto& panel =
            dynamic_cast<const TskDataSkinPanelControl&>(*data.CtrlList.at(std::size_t(data.GetControlIndex("panel"))));
        const TBitmap* picture = data.ActivePicture(panel.PictureIndex);
        ASSERT_NE(picture, nullptr);
        // The client block is the client rectangle offset into the skin rectangle, computed the
        // same way as in Middle.
        const TRect block{panel.SkinRect.Left + panel.ClRect.Left, panel.SkinRect.Top + panel.ClRect.Top,
                          panel.SkinRect.Left + panel.ClRect.Right, panel.SkinRect.Top + panel.ClRect.Bottom};
        // Asserted first so the pixel loop below never reads outside the picture.
        ASSERT_TRUE(Within(block, picture));
        TSurface& s = *picture->Surface();
        // Compares the first three bytes of a pixel; any further byte per pixel is ignored.
        const auto pixel = [&s](int x, int y) {
            const std::uint8_t* p = s.ScanLine(y) + x * s.BytesPerPixel();
            return std::array<std::uint8_t, 3>{p[0], p[1], p[2]};
        };
        int others = 0;
        for (int y = block.Top; y < block.Bottom; ++y)
            for (int x = block.Left; x < block.Right; ++x)
                others += pixel(x, y) != pixel(block.Left, block.Top);
        EXPECT_EQ(others, 0);
    }
}

// Each user skin is loaded straight from its bytes, not through a skin list, and its main frame
// picture is kept as raw surface bytes.
TEST(StoredSkins, UserSkinsLookDifferent)
{
    std::vector<std::vector<std::uint8_t>> frames;
    for (const TStoredSkinFile& file : StoredSkinFiles(TStoredSkinRole::User)) {
        TskSkinData data(nullptr);
        TskCompressedStoredSkin stored(nullptr);
        TMemoryStream bytes;
        bytes.WriteBuffer(file.Bytes.data(), std::int64_t(file.Bytes.size()));
        stored.LoadFromCompressStream(bytes);
        data.LoadCompressedStoredSkin(&stored);
        TSurface& frame = *data.FPicture->Surface();
        // The whole surface is copied, so two frames of different sizes also count as different.
        frames.emplace_back(frame.Bits(), frame.Bits() + frame.SizeInBytes());
    }
    // Every pair is compared once, which is 21 pairs for seven skins.
    for (std::size_t a = 0; a < frames.size(); ++a)
        for (std::size_t b = a + 1; b < frames.size(); ++b)
            EXPECT_NE(frames[a], frames[b]) << "skins " << a << " and " << b << " draw the same frame";
}

} // namespace
} // namespace tovrel::test
