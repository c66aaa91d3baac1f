// Labels, panels, edits, list and combo boxes, views, tabs and the slider.
#include <algorithm>

#include "StateImages.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinEditEntries.h"
#include "skin/data/SkinPanelEntries.h"
#include "skin/data/SkinScrollEntries.h"
#include "skin/data/SkinViewEntries.h"

namespace tovrel::skingen {
namespace {

// A framed band whose middle carries the given fill.
TRect AddFramedBox(TAtlas& atlas, const TTheme& t, int w, int h, TBoxFill fill, TRgb border)
{
    // The atlas reserves a w x h place and calls the painter with the rectangle it chose; the rect
    // returned is where the image lies in the picture. The fill and border are captured by value
    // and the theme by reference.
    return atlas.Add(w, h, [&t, fill, border](TPainter& p, const TRect& r) {
        p.Box(r, t.Radius, t.BorderWidth, fill, border, t.Face);
    });
}

// Both "menuheader" and "label" get a gradient band in the highlight colour and bold text in the
// highlight text colour; Tools themes stop after them and get no "stdlabel".
void AddLabels(TComposition& c, const TPictureSet& pics)
{
    const TTheme& t = c.Theme;
    for (const char* name : {"menuheader", "label"}) {
        auto& e = c.AddControl<TskDataSkinLabelControl>(name);
        // Each name paints its own band, so the two entries point at separate but identical
        // images.
        const TRect band = c.Picture(pics.Controls).Add(80, 20, [&t](TPainter& p, const TRect& r) {
            p.Gradient(r, TBoxFill{Lighter(t.Highlight, 20), t.Highlight, t.Fill});
        });
        SetGeometry(e, pics.Controls, band, TResize::WidthOnly, 4, 2, t.Tile);
        SetFont(e, t, t.HighlightText);
        e.FontStyle = TFontStyles{TFontStyle::fsBold};
    }
    if (t.Tools)
        return;
    // The std label carries no picture, only its font and the accent as its active text colour.
    auto& std = c.AddControl<TskDataSkinStdLabelControl>("stdlabel");
    SetFont(std, t, t.Text);
    std.ActiveFontColor = ToColor(t.Accent);
}

void AddPanels(TComposition& c, const TPictureSet& pics)
{
    const TTheme& t = c.Theme;
    TAtlas& atlas = c.Picture(pics.Controls);
    // Adds the entry with a framed image of the given size and fill and returns it, so a caller
    // can change fields such as ClRect afterwards.
    const auto panel = [&](const char* name, int w, int h, TBoxFill fill, TRgb border) -> TskDataSkinPanelControl& {
        auto& e = c.AddControl<TskDataSkinPanelControl>(name);
        SetGeometry(e, pics.Controls, AddFramedBox(atlas, t, w, h, fill, border), TResize::Both, CornerFor(t, w, h),
                    t.BorderWidth, t.Tile);
        SetFont(e, t, t.Text);
        return e;
    };
    const TBoxFill plain{t.Face, t.Face, TFillStyle::Flat};
    // The tool panel and the resizable one look alike, but each gets its own image in the atlas.
    panel("toolpanel", 48, 25, ToolBarFill(t), Lighter(t.Border, 60));
    panel("resizetoolpanel", 48, 25, ToolBarFill(t), Lighter(t.Border, 60));
    // Tools themes keep only the two tool panels.
    if (t.Tools)
        return;
    // A panel without a border shows the client block alone, stretched: the
    // block keeps clear of the rounded corners, or their arcs grow into grey
    // squares in the panel's corners.
    auto& plainPanel = panel("panel", 48, 48, plain, Lighter(t.Border, 50));
    const int corner = CornerFor(t, 48, 48);
    // With a corner of 6, for example, the client block is {6, 6, 42, 42} of the 48 x 48 image.
    plainPanel.ClRect = TRect{corner, corner, 48 - corner, 48 - corner};
    panel("statusbar", 48, 22, ToolBarFill(t), Lighter(t.Border, 60));

    // The group box: a caption band over a framed body.
    constexpr int w = 80, h = 64, band = 20;
    auto& group = c.AddControl<TskDataSkinPanelControl>("groupbox");
    // Paints the whole face, then the framed body, then the 20-row caption box over its top;
    // because the band is drawn last, it covers the body's upper border.
    const TRect image = atlas.Add(w, h, [&t](TPainter& p, const TRect& r) {
        p.FillRect(r, t.Face);
        p.Box(r, t.Radius, t.BorderWidth, TBoxFill{t.Face, t.Face, TFillStyle::Flat}, Lighter(t.Border, 40), t.Face);
        TRect top{r.Left, r.Top, r.Right, r.Top + band};
        p.Box(top, t.Radius, t.BorderWidth, TBoxFill{Mix(t.Face, t.Accent, 30), Mix(t.Face, t.Accent, 60), t.Fill},
              Lighter(t.Border, 40), t.Face);
    });
    SetGeometry(group, pics.Controls, image, TResize::Both, CornerFor(t, w, h), t.BorderWidth + 1, t.Tile);
    // The top corner points move down to row 22, just below the band, so the band lies wholly in
    // the top corner blocks.
    group.LTPoint.Y = group.RTPoint.Y = band + 2;
    // The client area begins below the band; with a border width of 1 it is {3, 22, 77, 61}.
    group.ClRect = TRect{t.BorderWidth + 2, band + 2, w - t.BorderWidth - 2, h - t.BorderWidth - 2};
    // The band reaches into both top corners, so it stretches with the box
    // and a long caption is not cut at the picture's width.
    group.CaptionRect = TRect{std::min(8, group.LTPoint.X), 0, std::max(w - 8, group.RTPoint.X), band};
    group.Alignment = TAlignment::taLeftJustify;
    SetFont(group, t, t.Text);
    group.FontStyle = TFontStyles{TFontStyle::fsBold};

    // The bevel has no image, only a light and a dark colour taken from the face.
    auto& bevel = c.AddControl<TskDataSkinBevel>("bevel");
    bevel.LightColor = ToColor(Lighter(t.Face, 200));
    bevel.DarkColor = ToColor(Darker(t.Face, 70));

    auto& box = c.AddControl<TskDataSkinScrollBoxControl>("scrollbox");
    SetGeometry(box, pics.Controls,
                AddFramedBox(atlas, t, 40, 40, TBoxFill{t.Window, t.Window, TFillStyle::Flat}, t.Border), TResize::Both,
                CornerFor(t, 40, 40), t.BorderWidth, t.Tile);
    // The background picture index is -1, the same not-found value the index lookups use, so no
    // picture is named.
    box.BGPictureIndex = -1;
}

// Splitters: a face-coloured strip with darker edges and a dotted gripper on
// the magenta key in its middle.
void AddSplitters(TComposition& c, const TPictureSet& pics)
{
    const TTheme& t = c.Theme;
    TAtlas& atlas = c.Picture(pics.Controls);
    // The strip is 6 pixels thick and 48 long; the gripper is 20 pixels along the strip and 2
    // across.
    constexpr int thick = 6, length = 48, grip = 20;
    // Pure magenta fills the gripper behind its dots and is later named as its transparent colour.
    constexpr TRgb key{255, 0, 255};
    // The first pass builds "vsplitter" from a 6 x 48 strip, and the second builds "hsplitter"
    // from a 48 x 6 one.
    for (bool vertical : {true, false}) {
        auto& e = c.AddControl<TskDataSkinSplitterControl>(vertical ? "vsplitter" : "hsplitter");
        const int w = vertical ? thick : length, h = vertical ? length : thick;
        const TRect strip = atlas.Add(w, h, [&t, vertical](TPainter& p, const TRect& r) {
            p.FillRect(r, t.Face);
            if (vertical) {
                // A light line runs on the left (or top) edge and a darker one on the right (or
                // bottom).
                p.VLine(r.Left, r.Top, r.Bottom, Lighter(t.Face, 120));
                p.VLine(r.Right - 1, r.Top, r.Bottom, Darker(t.Face, 40));
            } else {
                p.HLine(r.Left, r.Right, r.Top, Lighter(t.Face, 120));
                p.HLine(r.Left, r.Right, r.Bottom - 1, Darker(t.Face, 40));
            }
        });
        // The strip resizes only along its length: in height for the vertical splitter and in
        // width for the horizontal one.
        SetGeometry(e, pics.Controls, strip, vertical ? TResize::HeightOnly : TResize::WidthOnly, 4, 0, true);
        e.GripperRect = atlas.Add(vertical ? 2 : grip, vertical ? grip : 2, [&t, key](TPainter& p, const TRect& r) {
            p.FillRect(r, key);
            // Dots fall on every second pixel in both directions: a 2 x 20 gripper gets ten dots
            // in one column at rows 0, 2, ... 18, and the rest stays magenta.
            for (int y = r.Top; y < r.Bottom; y += 2)
                for (int x = r.Left; x < r.Right; x += 2)
                    p.FillRect(TRect{x, y, x + 1, y + 1}, Darker(t.Face, 90));
        });
        e.GripperTransparent = true;
        // The transparent colour is the same key used to fill the gripper, so the two must change
        // together.
        e.GripperTransparentColor = ToColor(key);
    }
}

// Window-coloured field with a border; hot with the accent.
TRect AddField(TAtlas& atlas, const TTheme& t, int w, int h, TState state)
{
    // A disabled field is filled with a lightened face instead of the window colour, and a hot one
    // gets the accent border; any other state uses the window fill and the plain border.
    const TRgb inside = state == TState::Disabled ? Lighter(t.Face, 60) : t.Window;
    const TRgb border = state == TState::Hot ? t.Accent : t.Border;
    return atlas.Add(w, h, [&t, inside, border](TPainter& p, const TRect& r) {
        // The radius is capped at 3, so fields keep small corners whatever the theme's radius.
        p.Box(r, std::min(t.Radius, 3), t.BorderWidth, TBoxFill{inside, inside, TFillStyle::Flat}, border, t.Face);
    });
}

void AddListBox(TComposition& c, const TPictureSet& pics)
{
    const TTheme& t = c.Theme;
    TAtlas& atlas = c.Picture(pics.Controls);
    auto& e = c.AddControl<TskDataSkinListBox>("listbox");
    // The list box frame is a normal-state 48 x 48 field; no hot or disabled look is added.
    SetGeometry(e, pics.Controls, AddField(atlas, t, 48, 48, TState::Normal), TResize::Both, CornerFor(t, 48, 48),
                t.BorderWidth + 1, t.Tile);
    // There are three 60 x 18 item images: a plain window fill, a highlight gradient for the
    // active item, and the same gradient with a one-pixel accent frame for the focused one.
    constexpr int iw = 60, ih = 18;
    e.SItemRect = atlas.Add(iw, ih, [&t](TPainter& p, const TRect& r) { p.FillRect(r, t.Window); });
    e.ActiveItemRect = atlas.Add(iw, ih, [&t](TPainter& p, const TRect& r) {
        p.Gradient(r, TBoxFill{Lighter(t.Highlight, 20), t.Highlight, t.Fill});
    });
    e.FocusItemRect = atlas.Add(iw, ih, [&t](TPainter& p, const TRect& r) {
        p.Box(r, 0, 1, TBoxFill{Lighter(t.Highlight, 20), t.Highlight, t.Fill}, t.Accent, t.Window);
    });
    // The contact sheet passes these offsets to CreateHSkinImage as the fixed left and right ends
    // when it widens an item.
    e.ItemLeftOffset = e.ItemRightOffset = 2;
    // With the 60-wide item, the text runs from x 4 to 56.
    e.ItemTextRect = TRect{4, 0, iw - 4, ih};
    SetFont(e, t, t.WindowText);
    // The active and focused items both sit on the highlight, so both take the highlight text
    // colour.
    e.ActiveFontColor = e.FocusFontColor = ToColor(t.HighlightText);
    e.HScrollBarName = "hscrollbar";
    e.VScrollBarName = "vscrollbar";
    e.BothScrollBarName = "bothhscrollbar";
}

void AddComboBox(TComposition& c, const TPictureSet& pics)
{
    const TTheme& t = c.Theme;
    TAtlas& atlas = c.Picture(pics.Controls);
    constexpr int w = 80, h = 20, bw = 16;
    // With w 80, h 20 and bw 16, the button place is {62, 2, 78, 18}, a 16 x 16 square two pixels
    // in from the right, top and bottom.
    const TRect place{w - bw - 2, 2, w - 2, h - 2};
    // Paints the whole field with its button; only Hot gives a hot button and every other state a
    // normal one, while the arrow colour follows the state given.
    const auto field = [&](TState state) {
        const TRgb border = state == TState::Hot ? t.Accent : t.Border;
        return atlas.Add(w, h, [&t, border, place, state](TPainter& p, const TRect& r) {
            p.Box(r, std::min(t.Radius, 3), t.BorderWidth, TBoxFill{t.Window, t.Window, TFillStyle::Flat}, border,
                  t.Face);
            // place is relative to the field image, so it is offset by the rectangle the atlas
            // handed out.
            const TRect button{r.Left + place.Left, r.Top + place.Top, r.Left + place.Right, r.Top + place.Bottom};
            PaintStateBox(p, button, t, state == TState::Hot ? TState::Hot : TState::Normal, t.Window);
            p.Arrow(button, TPainter::TDirection::Down, 4, GlyphColor(t, state));
        });
    };
    auto& e = c.AddControl<TskDataSkinComboBox>("combobox");
    SetGeometry(e, pics.Controls, field(TState::Normal), TResize::WidthOnly, 4, t.BorderWidth + 2, t.Tile);
    // The right corner point at x 60 sits left of the button, so the button stays in the fixed
    // right block as the field widens.
    e.RTPoint = TPoint{w - bw - 4, 0};
    // The text area ends at the same x 60; with a border width of 1 it is {3, 2, 60, 18}.
    e.ClRect = TRect{t.BorderWidth + 2, t.BorderWidth + 1, w - bw - 4, h - t.BorderWidth - 1};
    e.ActiveSkinRect = field(TState::Hot);
    // ButtonRect holds the place inside the field image, not an atlas position like the other
    // rects.
    e.ButtonRect = place;
    // These are separate 16 x 16 button images for the hot, down and disabled states; the normal
    // one is already part of the field.
    const TStateRects buttons = AddStateImages(atlas, bw, h - 4, [&t](TPainter& p, const TRect& r, TState state) {
        PaintStateBox(p, r, t, state, t.Window);
        p.Arrow(r, TPainter::TDirection::Down, 4, GlyphColor(t, state));
    });
    e.ActiveButtonRect = buttons.Hot;
    e.DownButtonRect = buttons.Down;
    e.UnEnabledButtonRect = buttons.Disabled;
    constexpr int iw = 60, ih = 16;
    e.SItemRect = atlas.Add(iw, ih, [&t](TPainter& p, const TRect& r) { p.FillRect(r, t.Window); });
    e.ActiveItemRect = atlas.Add(iw, ih, [&t](TPainter& p, const TRect& r) { p.FillRect(r, t.Highlight); });
    // The focused item reuses the active item's image.
    e.FocusItemRect = e.ActiveItemRect;
    e.ItemLeftOffset = e.ItemRightOffset = 1;
    e.ItemTextRect = TRect{3, 0, iw - 3, ih};
    e.ItemStretchEffect = e.FocusItemStretchEffect = true;
    SetFont(e, t, t.WindowText);
    e.ActiveFontColor = ToColor(t.WindowText);
    e.FocusFontColor = ToColor(t.HighlightText);
    // Names the "listbox" entry added by AddListBox.
    e.ListBoxName = "listbox";
}

void AddEdit(TComposition& c, const TPictureSet& pics)
{
    const TTheme& t = c.Theme;
    TAtlas& atlas = c.Picture(pics.Controls);
    auto& e = c.AddControl<TskDataSkinEditControl>("edit");
    SetGeometry(e, pics.Controls, AddField(atlas, t, 60, 21, TState::Normal), TResize::WidthOnly, 4, t.BorderWidth + 2,
                t.Tile);
    // The hot field has the same 60 x 21 size and differs only in its accent border.
    e.ActiveSkinRect = AddField(atlas, t, 60, 21, TState::Hot);
    SetFont(e, t, t.WindowText);
    e.ActiveFontColor = ToColor(t.WindowText);
    e.DisabledFontColor = ToColor(t.TextDisabled);
}

// Views carry no images, only the window text font and the window colour as background.
void AddViews(TComposition& c)
{
    const TTheme& t = c.Theme;
    auto& list = c.AddControl<TskDataSkinListView>("listview");
    SetFont(list, t, t.WindowText);
    list.BGColor = ToColor(t.Window);
    auto& tree = c.AddControl<TskDataSkinTreeView>("treeview");
    SetFont(tree, t, t.WindowText);
    tree.BGColor = ToColor(t.Window);
}

void AddTab(TComposition& c, const TPictureSet& pics)
{
    const TTheme& t = c.Theme;
    TAtlas& atlas = c.Picture(pics.Controls);
    auto& e = c.AddControl<TskDataSkinTabControl>("tab");
    // These are static so the nested painting lambda can use tw and th without capturing them.
    static constexpr int w = 64, h = 48, tw = 60, th = 22;
    // PictureIndex is set directly here instead of through SetGeometry, so the corner points and
    // stretch flags are set by hand below.
    e.PictureIndex = pics.Controls;
    const TBoxFill page{t.Face, t.Face, TFillStyle::Flat};
    e.SkinRect = AddFramedBox(atlas, t, w, h, page, t.Border);
    const int corner = CornerFor(t, w, h);
    // The four points sit corner pixels in from each side; with a corner of 6 they are {6, 6},
    // {58, 6}, {6, 42} and {58, 42}.
    e.LTPoint = {corner, corner};
    e.RTPoint = {w - corner, corner};
    e.LBPoint = {corner, h - corner};
    e.RBPoint = {w - corner, h - corner};
    e.ClRect = TRect{t.BorderWidth + 1, t.BorderWidth + 1, w - t.BorderWidth - 1, h - t.BorderWidth - 1};
    // Everything stretches unless the theme tiles.
    e.StretchEffect = e.LeftStretch = e.TopStretch = e.RightStretch = e.BottomStretch = !t.Tile;
    e.TabStretchEffect = !t.Tile;
    const auto tab = [&](TBoxFill fill, TRgb border) {
        return atlas.Add(tw, th, [&t, fill, border](TPainter& p, const TRect& r) {
            // Rounded at the top only: the box runs on below the picture's cut.
            TSurface scratch(tw, th + t.Radius + 2, TPixelFormat::pf24bit);
            TPainter sp(scratch);
            sp.Box(TRect{0, 0, tw, th + t.Radius + 2}, t.Radius, t.BorderWidth, fill, border, t.Face);
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x) {
                    // A pf24bit row stores blue, green and red for each pixel, hence the reversed
                    // bytes.
                    const std::uint8_t* px = scratch.ScanLine(y) + x * 3;
                    p.Pixel(r.Left + x, r.Top + y, TRgb{px[2], px[1], px[0]});
                }
        });
    };
    e.TabRect = tab(TBoxFill{Darker(t.Face, 8), Darker(t.Face, 24), t.Fill}, Lighter(t.Border, 40));
    // The active tab uses the page's fill and border, so it looks joined to the page.
    e.ActiveTabRect = tab(page, t.Border);
    e.FocusTabRect = e.ActiveTabRect;
    // The focused tab looks like the selected one: a dotted frame inside it shows the focus.
    e.ShowFocus = true;
    e.FocusOffsetX = e.FocusOffsetY = 3;
    // The hover tab uses the hot face and the hot border.
    e.MouseInTabRect = tab(TBoxFill{Lighter(t.FaceHot, 60), t.FaceHot, t.Fill}, t.BorderHot);
    e.TabsBGRect = atlas.Add(16, th, [&t](TPainter& p, const TRect& r) { p.FillRect(r, t.Face); });
    // Offsets equal to the tab's corner keep its rounded ends unstretched when the sheet widens it
    // with CreateHSkinImage.
    e.TabLeftOffset = e.TabRightOffset = CornerFor(t, tw, th);
    SetFont(e, t, t.Text);
    e.ActiveFontColor = ToColor(t.Text);
    e.FocusFontColor = ToColor(t.Text);
    e.MouseInFontColor = ToColor(t.TextHot);
    // Refers by name to an "hupdown" entry.
    e.UpDown = "hupdown";
}

void AddSlider(TComposition& c, const TPictureSet& pics)
{
    const TTheme& t = c.Theme;
    TAtlas& atlas = c.Picture(pics.Controls);
    auto& e = c.AddControl<TskDataSkinSlider>("slider");
    e.PictureIndex = pics.Controls;
    // Draws a 60 x 6 rounded track that shades from the window colour down to a light border
    // colour.
    e.HRulerRect = atlas.Add(60, 6, [&t](TPainter& p, const TRect& r) {
        p.Box(r, 2, 1, TBoxFill{t.Window, Lighter(t.Border, 120), TFillStyle::Vertical}, t.Border, t.Face);
    });
    // Two discs sit side by side in one 22 x 11 image: the accent one centred at x 5.5 and a
    // lighter one at 16.5, each of radius 5.
    e.HThumbRect = atlas.Add(22, 11, [&t](TPainter& p, const TRect& r) {
        p.Disc(r.Left + 5.5, r.Top + 5.5, 5.0, t.Accent);
        p.Disc(r.Left + 16.5, r.Top + 5.5, 5.0, Lighter(t.Accent, 70));
    });
    // The slider's skin rect is the ruler image itself.
    e.SkinRect = e.HRulerRect;
    e.EdgeSize = 3;
    e.BGColor = ToColor(t.Face);
    e.PointsColor = ToColor(t.Border);
}

} // namespace

// Buttons, labels, panels, the list box and the combo box are added for every theme, though
// AddLabels and AddPanels trim their own sets when Tools is on.
void AddControlEntries(TComposition& c, const TPictureSet& pics)
{
    AddButtonEntries(c, pics);
    AddLabels(c, pics);
    AddPanels(c, pics);
    AddListBox(c, pics);
    AddComboBox(c, pics);
    // Tools themes get nothing past the combo box.
    if (c.Theme.Tools)
        return;
    AddEdit(c, pics);
    AddSplitters(c, pics);
    AddViews(c);
    AddTab(c, pics);
    AddSlider(c, pics);
}

} // namespace tovrel::skingen
