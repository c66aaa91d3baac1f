/*
 * Paints one row of a skinned popup level and passes its mouse events to the engine. Every paint
 * goes through an off-screen bitmap the size of ObjectRect, which is then copied onto the level's
 * canvas. Rows with a skin entry are built from the entry's rectangles, cut from ActivePicture.
 * Rows without one take the built-in look in system colours. Hover effects are driven from
 * outside: RedrawItem arms the level's MorphTimer, whose ticks call CanMorphing/DoMorphing or
 * AnimationStep, and each step repaints through the level's DrawItemNow. Entering, leaving and
 * pressing a row report to the engine's ProcessItem and CancelWait, which open, wait for or close
 * sub-menus.
 */
#include "skin/menus/SkinMenuItem.h"

#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinGeometry.h"
#include "skin/data/SkinMenuEntries.h"
#include "skin/draw/DefaultGlyphs.h"
#include "skin/draw/MorphedImage.h"
#include "skin/draw/SkinImageBuilders.h"
#include "skin/draw/TextHelpers.h"
#include "skin/menus/MenuGlyphs.h"
#include "skin/menus/MenuSkinParts.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinPopupWindow.h"

#include <algorithm>
#include <cmath>

namespace tovrel {

namespace {

// Centred both ways; TextFlags adds the form's reading-order flags on top.
constexpr UINT kTextFlags = DT_CENTER | DT_VCENTER;
// The built-in look's hot row colours: the frame is the outer pixel ring, the fill everything
// inside it.
constexpr TColor kHotFill = TColor(0xD2BDB6), kHotFrame = TColor(0x800000);

using TWindowGlyph = void (*)(HDC, int, int, COLORREF);

// The frame's window commands drawn as glyphs on the system and tray menu items.
TWindowGlyph WindowGlyphOf(const std::string& name)
{
    // Matched on the menu item's Name, not its caption; any other name gets no window glyph.
    if (name == "BSF_CLOSE" || name == "TRAY_BSF_CLOSE")
        return DrawCloseImage;
    if (name == "BSF_MINITEM")
        return DrawMinimizeImage;
    if (name == "BSF_MAXITEM")
        return DrawMaximizeImage;
    if (name == "BSF_RESTORE" || name == "TRAY_BSF_RESTORE")
        return DrawRestoreImage;
    if (name == "BSF_ROLLUP")
        return DrawRollUpImage;
    if (name == "BSF_MINTOTRAY")
        return DrawTrayImage;
    return nullptr;
}

// Only called once HasImage holds, so when the bitmap is empty the image list is there to give the
// size.
TSize MenuBitmapSize(TMenuItem& item, const TCustomImageList* images)
{
    TBitmap* bitmap = item.Bitmap();
    if (bitmap && !bitmap->Empty())
        return {bitmap->Width(), bitmap->Height()};
    return {images->Width(), images->Height()};
}

} // namespace

// Only the caption and Enabled decide the kind, so an item's kind follows its caption at every
// call.
TskMenuItemKind MenuItemKindOf(const TMenuItem& item)
{
    const std::string& caption = item.Caption();
    if (caption == "-")
        return TskMenuItemKind::Divider;
    // An enabled "-Files-" stays a normal row; only a disabled one becomes a header. "--" is a
    // header with empty text.
    if (!item.Enabled() && caption.size() > 1 && caption.front() == '-' && caption.back() == '-')
        return TskMenuItemKind::Header;
    return TskMenuItemKind::Normal;
}

std::string HeaderText(const std::string& caption)
{
    // "-Files-" gives "Files"; captions shorter than two characters give an empty text.
    return caption.size() < 2 ? std::string() : caption.substr(1, caption.size() - 2);
}

TskSkinMenuItem::TskSkinMenuItem(TskSkinPopupWindow* parent, TMenuItem* menuItem, TskDataSkinMenuItem* data)
    : Parent(parent), MI(data), MenuItem(menuItem)
{
    // The picture is looked up only when the row has an entry and its level has skin data;
    // otherwise it stays null.
    if (MI && Parent->SD)
        ActivePicture = Parent->SD->ActivePicture(MI->ActivePictureIndex);
}

TskMenuItemKind TskSkinMenuItem::Kind() const
{
    return MenuItemKindOf(*MenuItem);
}

bool TskSkinMenuItem::HasSubMenu() const
{
    return MenuItem->Count() > 0;
}

bool TskSkinMenuItem::HasImage() const
{
    TBitmap* bitmap = MenuItem->Bitmap();
    if (bitmap && !bitmap->Empty())
        return true;
    // The image index must fall inside the level's image list; a negative or too large index means
    // no image.
    return Parent->ImgL && MenuItem->ImageIndex() >= 0 && MenuItem->ImageIndex() < Parent->ImgL->Count();
}

bool TskSkinMenuItem::Selectable() const
{
    return MenuItem->Enabled() && Kind() != TskMenuItemKind::Divider;
}

int TskSkinMenuItem::Height() const
{
    const bool divider = Kind() == TskMenuItemKind::Divider;
    // A skinned row takes the height of its entry's divider or item rectangle, so rows of one
    // level may differ in height.
    if (MI)
        return divider ? MI->DividerRect.Height() : MI->SkinRect.Height();
    // Without an entry, a divider is kDefaultDividerHeight high and other rows take the engine's
    // DefaultMenuItemHeight.
    return divider ? kDefaultDividerHeight : Parent->ParentMenu->DefaultMenuItemHeight();
}

int TskSkinMenuItem::GlyphColumnWidth() const
{
    // Built-in look: the column is as wide as the level's glyphs, or 19 pixels without an image
    // list.
    if (!MI)
        return Parent->ImgL ? Parent->GlyphWidth : 19;
    // An entry with an ImageRct places marks inside that rectangle, so no text indent is reserved.
    if (!IsNullRect(MI->ImageRct))
        return 0;
    return Parent->ImgL ? Parent->GlyphWidth : 16;
}

unsigned TskSkinMenuItem::TextFlags() const
{
    const TForm* form = Parent->ParentMenu->Form();
    return form ? form->DrawTextBiDiModeFlags(kTextFlags) : kTextFlags;
}

void TskSkinMenuItem::DrawTexts(TCanvas& C, TRect R, int glyphWidth, int rightGap)
{
    HDC dc = C.Handle();
    const UINT flags = TextFlags();
    // The measuring rectangle starts with zero height; DT_CALCRECT fills in the text's height in
    // Bottom.
    RECT text = Rect(R.Left + glyphWidth, 0, R.Right - rightGap, 0);
    DrawText(dc, MenuItem->Caption(), &text, flags | DT_CALCRECT);
    // Centres the measured text in R. Example: R.Top 2, R height 16, text 13 high gives top 2 + 8
    // − 6 = 4, so the text spans 4..17.
    const int top = R.Top + R.Height() / 2 - text.Bottom / 2;
    text.Top += top;
    text.Bottom += top;
    // Two extra pixels keep the last glyph from being clipped by the measured width.
    text.Right += 2;
    DrawText(dc, MenuItem->Caption(), &text, flags);
    const std::string shortCut = ShortCutToText(MenuItem->ShortCut());
    if (shortCut.empty())
        return;
    RECT measured = Rect(0, 0, 0, 0);
    DrawText(dc, shortCut, &measured, flags | DT_CALCRECT);
    // The shortcut is right-aligned just before rightGap, in the same vertical band as the
    // caption.
    RECT place = Rect(R.Right - measured.Right - rightGap, text.Top, R.Right - rightGap, text.Bottom);
    DrawText(dc, shortCut, &place, flags);
}

void TskSkinMenuItem::DrawSkinCheckImage(TCanvas& C, TRect area, bool active)
{
    DrawSkinGlyph(C, area, MI->CheckImageRect, MI->ActiveCheckImageRect, active);
}

void TskSkinMenuItem::DrawSkinRadioImage(TCanvas& C, TRect area, bool active)
{
    DrawSkinGlyph(C, area, MI->RadioImageRect, MI->ActiveRadioImageRect, active);
}

void TskSkinMenuItem::DrawSkinArrowImage(TCanvas& C, TRect area, bool active)
{
    DrawSkinGlyph(C, area, MI->ArrowImageRect, MI->ActiveArrowImageRect, active);
}

void TskSkinMenuItem::DrawMenuHeader(TCanvas& C, TRect R, const std::string& Text)
{
    // A skin without a band shows the row's picture only.
    if (const auto band = FindHeaderBand(Parent->SD, {"menuheader", "label"})) {
        const int h = band.Entry->SkinRect.Height();
        DrawHeaderBand(C, band, Point(R.Left, R.Top + (R.Height() - h) / 2), R.Width(), Text);
    }
}

void TskSkinMenuItem::DrawSkinGlyph(TCanvas& C, TRect area, TRect normal, TRect hot, bool active)
{
    const TRect source = active ? hot : normal;
    TBitmap glyph(source.Width(), source.Height());
    glyph.Canvas()->CopyRect(Rect(0, 0, source.Width(), source.Height()), ActivePicture->Canvas(), source);
    glyph.SetTransparent(true);
    // Centred in area, but never left of or above its origin. Example: a 16-pixel glyph in a
    // 10-pixel area starts at area.Left.
    const int x = std::max(area.Left, area.Left + area.Width() / 2 - source.Width() / 2);
    const int y = std::max(area.Top, area.Top + area.Height() / 2 - source.Height() / 2);
    C.Draw(x, y, &glyph);
}

void TskSkinMenuItem::DrawMark(TCanvas& C, TRect T, TColor color, bool active)
{
    const bool imageRect = MI && !IsNullRect(MI->ImageRct);
    if (HasImage()) {
        // The size comes from the item's own bitmap when it has one, else from the image list's
        // cell size.
        const TSize size = MenuBitmapSize(*MenuItem, Parent->ImgL);
        int x = T.Left + 2, y = T.Top + T.Height() / 2 - size.cy / 2;
        if (imageRect) {
            x = MI->ImageRct.Left + MI->ImageRct.Width() / 2 - size.cx / 2;
            y = MI->ImageRct.Top + MI->ImageRct.Height() / 2 - size.cy / 2;
        }
        // A checked item with an image shows a one-pixel frame in the mark colour around the image
        // instead of a check mark.
        if (MenuItem->Checked()) {
            C.Brush()->SetStyle(bsClear);
            C.Pen()->SetColor(color);
            C.Rectangle(x - 1, y - 1, x + size.cx + 1, y + size.cy + 1);
        }
        TBitmap* bitmap = MenuItem->Bitmap();
        if (bitmap && !bitmap->Empty())
            C.Draw(x, y, bitmap);
        else
            Parent->ImgL->Draw(&C, x, y, MenuItem->ImageIndex(), MenuItem->Enabled());
        return;
    }
    // The built-in marks are 8 pixels square, hence the 4-pixel offsets that centre them.
    int x = T.Left + 2, y = T.Top + T.Height() / 2 - 4;
    if (imageRect) {
        x = MI->ImageRct.Left + MI->ImageRct.Width() / 2 - 4;
        y = MI->ImageRct.Top + MI->ImageRct.Height() / 2 - 4;
    }
    // Window glyphs are drawn whether or not the item is checked, and they replace the check or
    // radio mark.
    if (TWindowGlyph glyph = WindowGlyphOf(MenuItem->Name())) {
        glyph(C.Handle(), x, y, ColorToRGB(color));
        return;
    }
    if (!MenuItem->Checked())
        return;
    const TRect markArea = imageRect ? MI->ImageRct : Rect(T.Left + 2, T.Top, T.Left + 16, T.Bottom);
    if (MenuItem->RadioItem()) {
        if (MI && !IsNullRect(MI->RadioImageRect))
            DrawSkinRadioImage(C, markArea, active);
        else
            DrawMenuRadioImage(C, MI ? x : T.Left + 3, MI ? y + 1 : y, color);
    } else if (MI && !IsNullRect(MI->CheckImageRect)) {
        DrawSkinCheckImage(C, markArea, active);
    } else {
        DrawMenuCheckImage(C, MI ? x : T.Left + 3, y, color);
    }
}

void TskSkinMenuItem::DefaultDraw(TCanvas& Cnvs)
{
    const int W = ObjectRect.Width(), H = ObjectRect.Height();
    const int GW = GlyphColumnWidth();
    TBitmap B(W, H);
    TCanvas& C = *B.Canvas();
    Parent->SetupFont(C);
    const TskMenuItemKind kind = Kind();
    // R is the row inset by two pixels on every side; text and marks are laid out within it.
    const TRect R = Rect(2, 2, W - 2, H - 2);
    if (IsHot() && kind != TskMenuItemKind::Divider) {
        C.Brush()->SetColor(kHotFrame);
        C.FillRect(Rect(0, 0, W, H));
        C.Brush()->SetColor(kHotFill);
        C.FillRect(Rect(1, 1, W - 1, H - 1));
        C.Font()->SetColor(clWindowText);
    } else {
        C.Brush()->SetColor(clBtnFace);
        // Not hot: the glyph column is filled in button face, the rest of the row in window
        // colour.
        C.FillRect(Rect(0, 0, GW, H));
        C.Brush()->SetColor(clWindow);
        C.FillRect(Rect(GW, 0, W, H));
        // A disabled row's text takes the shadow colour.
        C.Font()->SetColor(MenuItem->Enabled() ? clWindowText : clBtnShadow);
    }
    if (kind == TskMenuItemKind::Divider) {
        C.Pen()->SetColor(clBtnShadow);
        // The divider line starts at the glyph column's edge and runs to the row's right end at
        // mid height.
        C.MoveTo(GW, H / 2);
        C.LineTo(W, H / 2);
    } else if (kind == TskMenuItemKind::Header) {
        DrawHeader(C, R);
    } else {
        C.Brush()->SetStyle(bsClear);
        // The 19-pixel right gap leaves room for the sub-menu arrow drawn at R.Right − 7.
        DrawTexts(C, R, GW, 19);
        const TColor color = C.Font()->Color();
        if (HasSubMenu())
            DrawMenuArrowImage(C, R.Right - 7, R.Top + R.Height() / 2 - 4, color);
        // IsHot also covers a row whose sub-menu is open (Down), so that row keeps its hot mark.
        DrawMark(C, R, color, IsHot());
    }
    Cnvs.Draw(ObjectRect.Left, ObjectRect.Top, &B);
}

void TskSkinMenuItem::DrawHeader(TCanvas& C, TRect R)
{
    C.Brush()->SetColor(clBtnShadow);
    C.Brush()->SetStyle(bsSolid);
    C.FillRect(Rect(0, 0, ObjectRect.Width(), ObjectRect.Height()));
    C.Brush()->SetStyle(bsClear);
    C.Font()->SetColor(clBtnHighlight);
    RECT text = R;
    DrawText(C.Handle(), HeaderText(MenuItem->Caption()), &text, TextFlags());
}

TRect TskSkinMenuItem::GetAnimationFrameRect() const
{
    const TRect strip = MI->AnimateSkinRect;
    // Only called through EnableAnimation's branch in Draw, so count is above zero. n clamps the
    // frame number into 1..count.
    const int count = MI->FrameCount, n = std::clamp(CurrentFrame, 1, count);
    // Frames stacked when the strip is taller than a row, side by side otherwise.
    if (strip.Height() > MI->SkinRect.Height()) {
        const int h = strip.Height() / count;
        // Example: a strip 100 high, a 20-high row and 5 frames: each frame is 20 high, and frame
        // 2 is strip.Top + 20..+40.
        return Rect(strip.Left, strip.Top + h * (n - 1), strip.Right, strip.Top + h * n);
    }
    const int w = strip.Width() / count;
    return Rect(strip.Left + w * (n - 1), strip.Top, strip.Left + w * n, strip.Bottom);
}

void TskSkinMenuItem::CreateItemImage(TBitmap& B, bool AActive, bool animate)
{
    const TRect source = animate ? GetAnimationFrameRect() : AActive ? MI->ActiveSkinRect : MI->SkinRect;
    // Hot images use StretchEffect. Otherwise InActiveStretchEffect applies, or StretchEffect
    // while an animation frame plays.
    const bool stretch = AActive ? MI->StretchEffect : MI->InActiveStretchEffect || (MI->StretchEffect && animate);
    const int width = ObjectRect.Width();
    // A transparent normal row copies the level's paint buffer under its rectangle instead of a
    // skin image.
    if (!AActive && !animate && MI->InActiveTransparent && Parent->FPaintBuffer) {
        B.SetSize(width, ObjectRect.Height());
        B.Canvas()->CopyRect(Rect(0, 0, width, ObjectRect.Height()), Parent->FPaintBuffer->Canvas(), ObjectRect);
    } else {
        CreateHSkinImage(MI->ItemLO, MI->ItemRO, B, *ActivePicture, source, width, stretch);
    }
    TCanvas& C = *B.Canvas();
    TRect T = MI->TextRct;
    // Keeps the entry's right text margin at the image's width. Example: SkinRect width 100,
    // TextRct.Right 90, image 150 wide gives T.Right 140.
    T.Right = B.Width() - (MI->SkinRect.Width() - MI->TextRct.Right);
    C.Brush()->SetStyle(bsClear);
    Parent->SetupFont(C);
    TColor color = AActive ? MI->ActiveFontColor : MenuItem->Enabled() ? MI->FontColor : MI->UnEnabledFontColor;
    C.Font()->SetColor(color);
    // A handler draws the row's contents itself: the texts, arrow and mark are skipped, though the
    // background is already painted.
    if (MenuItem->OnDrawItem) {
        MenuItem->OnDrawItem(this, &C, T, AActive);
        return;
    }
    if (Kind() == TskMenuItemKind::Header) {
        const std::string text = HeaderText(MenuItem->Caption());
        DrawMenuHeader(C, Rect(0, 0, B.Width(), B.Height()), text);
        return;
    }
    DrawTexts(C, T, GlyphColumnWidth(), 16);
    if (HasSubMenu()) {
        if (IsNullRect(MI->ArrowImageRect))
            DrawMenuArrowImage(C, T.Right - 7, T.Top + T.Height() / 2 - 4, color);
        else
            DrawSkinArrowImage(C, Rect(T.Right - MI->ArrowImageRect.Width() - 5, T.Top, T.Right, T.Bottom), AActive);
    }
    // UseImageColor changes only the mark's colour; the texts were already drawn in the font
    // colour.
    if (MI->UseImageColor)
        color = AActive ? MI->ActiveImageColor : MI->ImageColor;
    DrawMark(C, T, color, AActive);
}

void TskSkinMenuItem::Draw(TCanvas& Cnvs)
{
    // A hidden row paints nothing, leaving the canvas under its rectangle as it was.
    if (!FVisible)
        return;
    if (!MI) {
        DefaultDraw(Cnvs);
        return;
    }
    TBitmap B;
    const bool hot = IsHot();
    // Dividers use the divider rectangle with their own stretch setting and ignore hover effects.
    if (Kind() == TskMenuItemKind::Divider)
        CreateHSkinImage(MI->DividerLO, MI->DividerRO, B, *ActivePicture, MI->DividerRect, ObjectRect.Width(),
                         MI->DividerStretchEffect);
    else if (EnableAnimation() && CurrentFrame >= 1 && CurrentFrame <= MI->FrameCount)
        CreateItemImage(B, hot, true);
    else if (EnableMorphing() && (hot ? FMorphKf < 1 : FMorphKf > 0))
        CreateMorphImage(B);
    else
        CreateItemImage(B, hot);
    Cnvs.Draw(ObjectRect.Left, ObjectRect.Top, &B);
}

void TskSkinMenuItem::CreateMorphImage(TBitmap& B)
{
    TBitmap normal, hot;
    CreateItemImage(normal, false);
    CreateItemImage(hot, true);
    if (normal.Width() != hot.Width() || normal.Height() != hot.Height()) {
        // Images of two heights do not blend: the state's own shows.
        CreateItemImage(B, IsHot());
        return;
    }
    B.SetSize(normal.Width(), normal.Height());
    DrawMorphed(B, normal, hot, MI->MorphKind, FMorphKf);
}

void TskSkinMenuItem::SetMorphKf(double value)
{
    FMorphKf = std::clamp(value, 0.0, 1.0);
}

bool TskSkinMenuItem::EffectsOn() const
{
    const TskSkinData* data = Parent->SD;
    return MI && data && !data->Empty && data->EnableSkinEffects();
}

bool TskSkinMenuItem::EnableMorphing() const
{
    return EffectsOn() && MI->Morphing;
}

bool TskSkinMenuItem::EnableAnimation() const
{
    // A strip without frames has nothing to play.
    return EffectsOn() && !IsNullRect(MI->AnimateSkinRect) && MI->FrameCount > 0;
}

bool TskSkinMenuItem::CanMorphing()
{
    // A hidden row drops its hot and sub-menu state and its blend, so it reappears in its normal
    // look.
    if (!FVisible) {
        if (FMorphKf != 0) {
            Active = Down = false;
            FMorphKf = 0;
        }
        return false;
    }
    return IsHot() ? FMorphKf < 1 : FMorphKf > 0;
}

void TskSkinMenuItem::DoMorphing()
{
    // Snapped to the step's grid, so five steps always reach either end.
    const double next = FMorphKf + (IsHot() ? kMorphStep : -kMorphStep);
    SetMorphKf(std::nearbyint(next / kMorphStep) * kMorphStep);
    Parent->DrawItemNow(*this);
}

bool TskSkinMenuItem::AnimationStep()
{
    // The frame counts up to FrameCount + 1, the hot image, and back down to 0, the normal image;
    // at either end the step reports false.
    if (Active && CurrentFrame <= MI->FrameCount)
        ++CurrentFrame;
    else if (!Active && CurrentFrame > 0)
        --CurrentFrame;
    else
        return false;
    Parent->DrawItemNow(*this);
    return true;
}

void TskSkinMenuItem::RedrawItem()
{
    TTimer& timer = *Parent->MorphTimer;
    if (EnableAnimation()) {
        // The entry's own interval wins when positive; otherwise the morph interval is used.
        timer.SetInterval(MI->AnimateInterval > 0 ? unsigned(MI->AnimateInterval) : kMorphInterval);
        if (!MI->InActiveAnimation && !Active) {
            // Leaving without a backward play shows the normal image at once.
            CurrentFrame = 0;
            Parent->DrawItemNow(*this);
        } else {
            // The timer plays frames both forwards and backwards; AnimationStep picks the
            // direction from Active.
            timer.SetEnabled(true);
        }
    } else if (EnableMorphing()) {
        timer.SetInterval(kMorphInterval);
        timer.SetEnabled(true);
    } else {
        Parent->DrawItemNow(*this);
    }
}

void TskSkinMenuItem::MouseEnter(bool Kb)
{
    // Starting at frame 0 makes the hover play from the normal image.
    Active = true;
    if (EnableAnimation())
        CurrentFrame = 0;
    // Other rows of this level whose sub-menus were open lose their Down state and ease back to
    // normal.
    for (auto& other : Parent->ItemList)
        if (other.get() != this && other->Down) {
            other->Down = false;
            other->RedrawItem();
        }
    // A preselected row is only redrawn under the mouse; a keyboard entry still goes on to the
    // engine.
    if (WaitCommand && !Kb) {
        RedrawItem();
    } else if (!Down) {
        RedrawItem();
        // Not a click: the engine decides whether a sub-menu waits on its delay.
        Parent->ParentMenu->ProcessItem(Parent, this, false, Kb);
    } else {
        // Back on the row whose sub-menu is open: only deeper levels close.
        TskSkinMenu& engine = *Parent->ParentMenu;
        // Level sub is this row's open sub-menu. Example: with levels 0, 1 and 2 open, hovering
        // this row of level 0 gives sub 1, and since 1 < 2 level 2 closes.
        const int sub = engine.IndexOfWindow(Parent) + 1;
        if (sub < engine.LevelCount() - 1)
            engine.Level(sub)->CloseChildLevels();
    }
    // The hint is assigned only when it differs.
    if (Parent->Hint != MenuItem->Hint)
        Parent->Hint = MenuItem->Hint;
}

void TskSkinMenuItem::MouseLeave()
{
    Active = false;
    // Frame FrameCount + 1 is the hot image, so a backward play starts from it.
    if (EnableAnimation())
        CurrentFrame = MI->FrameCount + 1;
    WaitCommand = false;
    // A row whose sub-menu is open stays drawn hot after the mouse leaves.
    if (!Down)
        RedrawItem();
    // A sub-menu still waiting on this row's hover delay does not open.
    Parent->ParentMenu->CancelWait(this);
}

void TskSkinMenuItem::MouseDown()
{
    WaitCommand = false;
    // Disabled rows and rows whose sub-menu is already open ignore the press.
    if (MenuItem->Enabled() && !Down)
        Parent->ParentMenu->ProcessItem(Parent, this, true, false);
}

} // namespace tovrel
