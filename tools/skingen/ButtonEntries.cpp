// Push buttons, tool and drop buttons, the menu button, check and radio
// boxes and the up-down buttons: images of every state side by side.
#include <algorithm>

#include "StateImages.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinEditEntries.h"

namespace tovrel::skingen {
namespace {

// Magenta fills the menu marker's background and is given as MenuMarkerTransparentColor, so the
// controls key it out around the arrow.
constexpr TRgb kMarkerKey{255, 0, 255};

using TDir = TPainter::TDirection;

// Captures the theme by reference, so the theme must outlive the returned painter. The arrow
// colour follows the state through GlyphColor.
TStatePaint ArrowGlyph(const TTheme& theme, TDir direction, int size)
{
    return [&theme, direction, size](TPainter& p, const TRect& r, TState state) {
        p.Arrow(r, direction, size, GlyphColor(theme, state));
    };
}

// Only the extra states are copied here; the Normal rectangle goes in through SetGeometry.
template <class Entry> void SetButtonStates(Entry& e, const TStateRects& s)
{
    e.ActiveSkinRect = s.Hot;
    e.DownSkinRect = s.Down;
    e.DisabledSkinRect = s.Disabled;
    e.FocusedSkinRect = s.Focused;
}

// Paints every state of a w × h button into the Controls atlas. The entry resizes at corners
// chosen by CornerFor, with a client inset one pixel past the border. Hot and down text share
// TextHot.
template <class Entry>
Entry& AddButton(TComposition& c, const TPictureSet& pics, std::string name, int w, int h, const TStatePaint& look)
{
    const TTheme& t = c.Theme;
    Entry& e = c.template AddControl<Entry>(std::move(name));
    const TStateRects s = AddStateImages(c.Picture(pics.Controls), w, h, look);
    SetGeometry(e, pics.Controls, s.Normal, TResize::Both, CornerFor(t, w, h), t.BorderWidth + 1, t.Tile);
    SetButtonStates(e, s);
    SetFont(e, t, t.Text);
    e.ActiveFontColor = ToColor(t.TextHot);
    e.DownFontColor = ToColor(t.TextHot);
    e.DisabledFontColor = ToColor(t.TextDisabled);
    e.Morphing = t.Morphing;
    e.MorphKind = t.MorphKind;
    return e;
}

// A soft halo around a w x h button: colour in one picture, its strength as grey in the other.
void AddButtonGlow(TComposition& c, const TPictureSet& pics, TskDataSkinButtonControl& e, int w, int h)
{
    constexpr int spread = 6;
    const TTheme& t = c.Theme;
    const int gw = w + 2 * spread, gh = h + 2 * spread;
    const auto halo = [gw, gh](TPainter& p, const TRect& r, TRgb inner) {
        for (int i = 0; i < spread; ++i) {
            // Ring i is inset i pixels, and its Mix weight is (i + 1) * 255 / 6: 42 for the
            // outermost ring up to 255 for the innermost. The corner radius shrinks from 8 to 3 as
            // the rings move inward.
            const TRgb ring = Mix(TRgb{}, inner, (i + 1) * 255 / spread);
            const TRect box{r.Left + i, r.Top + i, r.Left + gw - i, r.Top + gh - i};
            p.Box(box, spread + 2 - i, 1, TBoxFill{ring, ring, TFillStyle::Flat}, ring, TRgb{});
        }
    };
    // Both pictures are packed alike, so the halo and its strength share a place.
    c.Picture(pics.Glow).Add(gw, gh, [&t, halo](TPainter& p, const TRect& r) { halo(p, r, t.Accent); });
    // A uniform grey of 200 sets the strength the mask gives the halo.
    c.Picture(pics.GlowMask).Add(gw, gh, [halo](TPainter& p, const TRect& r) { halo(p, r, TRgb{200, 200, 200}); });
    e.GlowLayerPictureIndex = pics.Glow;
    e.GlowLayerMaskPictureIndex = pics.GlowMask;
    // The halo extends spread pixels past the button on all four sides, matching the padding added
    // to gw and gh.
    e.GlowLayerOffsetLeft = e.GlowLayerOffsetTop = e.GlowLayerOffsetRight = e.GlowLayerOffsetBottom = spread;
    e.GlowLayerAlphaBlendValue = 220;
}

// The four resizable buttons are made for every theme. A Tools theme stops after them.
void AddButtons(TComposition& c, const TPictureSet& pics)
{
    const TTheme& t = c.Theme;
    AddButton<TskDataSkinButtonControl>(c, pics, "resizetoolbutton", 44, 25, ToolLook(t));
    AddButton<TskDataSkinButtonControl>(c, pics, "resizebutton", 20, 20, BoxLook(t));
    // Drop buttons carry no glyph: the controls draw their arrow over any size.
    AddButton<TskDataSkinButtonControl>(c, pics, "combobutton", 16, 18, BoxLook(t));
    AddButton<TskDataSkinButtonControl>(c, pics, "editbutton", 16, 18, BoxLook(t));
    if (t.Tools)
        return;
    auto& button = AddButton<TskDataSkinButtonControl>(c, pics, "button", 72, 25, BoxLook(t));
    // The glow is added only when a glow picture index was set.
    if (pics.Glow >= 0)
        AddButtonGlow(c, pics, button, 72, 25);
    AddButton<TskDataSkinButtonControl>(c, pics, "toolbutton", 27, 25, ToolLook(t));

    auto& menu = AddButton<TskDataSkinMenuButtonControl>(c, pics, "toolmenubutton", 60, 25, ToolLook(t));
    // The track part is the rightmost 14 pixels of the 60-wide button: x from 46 to 60.
    menu.TrackButtonRect = TRect{60 - 14, 0, 60, 25};
    TAtlas& atlas = c.Picture(pics.Controls);
    // Each call adds a new 9 × 6 image, so the flat and normal markers are separate images even
    // though both are painted in the Normal state.
    const auto marker = [&t, &atlas](TState state) {
        return atlas.Add(9, 6, [&t, state](TPainter& p, const TRect& r) {
            p.FillRect(r, kMarkerKey);
            p.Arrow(r, TDir::Down, 4, GlyphColor(t, state));
        });
    };
    menu.MenuMarkerFlatRect = marker(TState::Normal);
    menu.MenuMarkerRect = marker(TState::Normal);
    menu.MenuMarkerActiveRect = marker(TState::Hot);
    menu.MenuMarkerDownRect = marker(TState::Down);
    menu.MenuMarkerTransparentColor = ToColor(kMarkerKey);
}

void AddCheckRadio(TComposition& c, const TPictureSet& pics, std::string name, bool radio)
{
    const TTheme& t = c.Theme;
    TAtlas& atlas = c.Picture(pics.Controls);
    auto& e = c.AddControl<TskDataSkinCheckRadioControl>(std::move(name));
    // The checkable image is box + 2 = 15 pixels square, so CheckImageArea from 1 to 16 holds it
    // exactly, and text starts at 19.
    static constexpr int w = 80, h = 17, box = 13;
    const TRect normal = atlas.Add(w, h, [&t](TPainter& p, const TRect& r) { p.FillRect(r, t.Face); });
    // WidthOnly with a 20-pixel corner keeps the box's part of the face from being stretched when
    // the control widens.
    SetGeometry(e, pics.Controls, normal, TResize::WidthOnly, 20, 0, t.Tile);
    e.ActiveSkinRect = atlas.Add(w, h, [&t](TPainter& p, const TRect& r) { p.FillRect(r, t.Face); });
    e.CheckImageArea = TRect{1, 1, 3 + box, 3 + box};
    e.TextArea = TRect{19, 0, w, h};
    SetFont(e, t, t.Text);
    // Falls back to the accent when TextHot equals Text, so hovering still changes the text
    // colour.
    e.ActiveFontColor = ToColor(t.TextHot == t.Text ? t.Accent : t.TextHot);
    e.UnEnabledFontColor = ToColor(t.TextDisabled);
    e.FrameFontColor = ToColor(t.Text);
    e.Morphing = t.Morphing;
    e.MorphKind = t.MorphKind;
    enum class TMark { None, Checked, Grayed };
    // A margin of face around the box: its bottom-left pixel is the colour the
    // controls key out, which must not be the box's square corner.
    const auto image = [&](TState state, TMark mark) {
        return atlas.Add(box + 2, box + 2, [&t, state, mark, radio](TPainter& p, const TRect& whole) {
            const TRgb back = t.Face;
            p.FillRect(whole, back);
            const TRect r{whole.Left + 1, whole.Top + 1, whole.Right - 1, whole.Bottom - 1};
            // The pressed state borrows the hot border.
            const TRgb border = StateBorder(t, state == TState::Down ? TState::Hot : state);
            const TRgb inside = state == TState::Disabled ? Lighter(t.Face, 60) : t.Window;
            // A radius of box / 2 = 6 makes the radio a circle. Check boxes take the theme radius
            // capped at 3.
            const int radius = radio ? box / 2 : std::min(t.Radius, 3);
            p.Box(r, radius, 1, TBoxFill{inside, inside, TFillStyle::Flat}, border, back);
            const TRgb ink =
                state == TState::Disabled ? t.TextDisabled : (mark == TMark::Grayed ? t.TextDisabled : t.Accent);
            if (mark == TMark::None)
                return;
            if (radio)
                p.Disc((r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0, 3.0, ink);
            else if (mark == TMark::Grayed)
                p.FillRect(TRect{r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3}, ink);
            else
                p.CheckMark(r, ink);
        });
    };
    // Eight images are made, one for each checked, unchecked and grayed variant in the normal, hot
    // and disabled states; there is no pressed image and no disabled grayed one.
    e.CheckImageRect = image(TState::Normal, TMark::Checked);
    e.UnCheckImageRect = image(TState::Normal, TMark::None);
    e.ActiveCheckImageRect = image(TState::Hot, TMark::Checked);
    e.ActiveUnCheckImageRect = image(TState::Hot, TMark::None);
    e.UnEnabledCheckImageRect = image(TState::Disabled, TMark::Checked);
    e.UnEnabledUnCheckImageRect = image(TState::Disabled, TMark::None);
    e.GrayedCheckImageRect = image(TState::Normal, TMark::Grayed);
    e.ActiveGrayedCheckImageRect = image(TState::Hot, TMark::Grayed);
}

// The normal image holds both arrows in one 32 × 16 or 16 × 32 picture. Hot and down images are
// separate 16 × 16 pieces for each half.
void AddUpDown(TComposition& c, const TPictureSet& pics, std::string name, bool horizontal)
{
    const TTheme& t = c.Theme;
    TAtlas& atlas = c.Picture(pics.Controls);
    constexpr int s = 16;
    const TDir first = horizontal ? TDir::Left : TDir::Up, second = horizontal ? TDir::Right : TDir::Down;
    const int w = horizontal ? 2 * s : s, h = horizontal ? s : 2 * s;
    const TRect firstPlace{0, 0, s, s};
    const TRect secondPlace = horizontal ? TRect{s, 0, 2 * s, s} : TRect{0, s, s, 2 * s};
    auto& e = c.AddControl<TskDataSkinUpDownControl>(std::move(name));
    const TRect whole = atlas.Add(w, h, [&t, first, second, firstPlace, secondPlace](TPainter& p, const TRect& r) {
        for (auto [place, dir] : {std::pair{firstPlace, first}, std::pair{secondPlace, second}}) {
            const TRect b{r.Left + place.Left, r.Top + place.Top, r.Left + place.Right, r.Top + place.Bottom};
            PaintStateBox(p, b, t, TState::Normal, t.Face);
            p.Arrow(b, dir, 4, t.Text);
        }
    });
    // Fixed: the up-down image never stretches, and its client rectangle is the whole image.
    SetGeometry(e, pics.Controls, whole, TResize::Fixed, 0, 0, t.Tile);
    e.UpButtonRect = firstPlace;
    e.DownButtonRect = secondPlace;
    const TStateRects up = AddStateImages(atlas, s, s, BoxLook(t, ArrowGlyph(t, first, 4)));
    const TStateRects down = AddStateImages(atlas, s, s, BoxLook(t, ArrowGlyph(t, second, 4)));
    e.ActiveUpButtonRect = up.Hot;
    e.DownUpButtonRect = up.Down;
    e.ActiveDownButtonRect = down.Hot;
    e.DownDownButtonRect = down.Down;
}

} // namespace

void AddButtonEntries(TComposition& c, const TPictureSet& pics)
{
    AddButtons(c, pics);
    // A Tools theme gets only the four resizable buttons made in AddButtons.
    if (c.Theme.Tools)
        return;
    AddCheckRadio(c, pics, "checkbox", false);
    AddCheckRadio(c, pics, "radiobox", true);
    AddUpDown(c, pics, "hupdown", true);
    AddUpDown(c, pics, "vupdown", false);
}

} // namespace tovrel::skingen
