// The speed button's properties, its skin entry and its pictures.
#include "skin/controls/SkinSpeedButton.h"

#include "platform/gdi/SysColors.h"
#include "platform/vcl/Canvas.h"
#include "skin/controls/SkinButtonBehaviour.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinGeometry.h"

namespace tovrel {

// The three timers have no owner and are held by unique_ptr, so they are destroyed with the
// button. Each starts disabled and forwards its tick to MorphTick, AnimationTick or RepeatTick.
// Only the morph timer gets a fixed interval here; the animation timer gets its interval in
// SetAnimationTimer, and the repeat timer in StartRepeat and SetRepeatInterval.
TskSkinSpeedButton::TskSkinSpeedButton(TComponent* AOwner)
    : TskGraphicSkinCustomControl(AOwner), FGlyph(std::make_unique<TBitmap>()),
      MorphTimer(std::make_unique<TTimer>(nullptr)), AnimateTimer(std::make_unique<TTimer>(nullptr)),
      RepeatTimer(std::make_unique<TTimer>(nullptr))
{
    // Assigning the whole set makes the button opaque at first, so Transparent() starts false.
    ControlStyle = TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks};
    SetSkinDataName("toolbutton");
    SetBounds(0, 0, 25, 25);
    MorphTimer->SetEnabled(false);
    MorphTimer->SetInterval(kMorphInterval);
    MorphTimer->SetOnTimer([this](TObject*) { MorphTick(); });
    AnimateTimer->SetEnabled(false);
    AnimateTimer->SetOnTimer([this](TObject*) { AnimationTick(); });
    RepeatTimer->SetEnabled(false);
    RepeatTimer->SetOnTimer([this](TObject*) { RepeatTick(); });
}

TskSkinSpeedButton::~TskSkinSpeedButton() = default;

void TskSkinSpeedButton::SetImageIndex(int Value)
{
    FImageIndex = Value;
    // Outside a skinned tool bar the new index is only stored, and it shows at the next paint.
    if (dynamic_cast<TskSkinToolBar*>(Parent()) != nullptr)
        Repaint();
}

void TskSkinSpeedButton::SetGlyph(const TBitmap* Value)
{
    // Assign copies the picture into the button's own bitmap, so the caller keeps its bitmap.
    FGlyph->Assign(Value);
    Repaint();
}

void TskSkinSpeedButton::SetNumGlyphs(TskNumGlyphs Value)
{
    // Out-of-range values are clamped rather than refused: 0 becomes 1 and 7 becomes 4.
    FNumGlyphs = Value < 1 ? 1 : (Value > 4 ? 4 : Value);
    Repaint();
}

void TskSkinSpeedButton::SetMargin(int Value)
{
    // A value below -1 is dropped without a repaint, so the old margin stays.
    if (Value >= -1)
        StoreAndRepaint(*this, margin_, Value);
}

void TskSkinSpeedButton::SetSpacing(int Value)
{
    StoreAndRepaint(*this, FSpacing, Value);
}

void TskSkinSpeedButton::SetLayout(TskButtonLayout Value)
{
    StoreAndRepaint(*this, FLayout, Value);
}

void TskSkinSpeedButton::SetTransparent(bool Value)
{
    // Transparency is kept only as the absence of csOpaque, so Transparent() reads ControlStyle
    // and there is no separate flag.
    if (Value)
        ControlStyle.Exclude(csOpaque);
    else
        ControlStyle.Include(csOpaque);
    Repaint();
}

void TskSkinSpeedButton::SetFlat(bool Value)
{
    flat_ = Value;
    // A later SetTransparent call can make Transparent() differ from Flat().
    SetTransparent(Value);
}

void TskSkinSpeedButton::SetShowCaption(bool Value)
{
    if (showCaption_ == Value)
        return;
    showCaption_ = Value;
    // The button resizes only when both widths are positive. For example, with 60 and 25, hiding
    // the caption sets the width to 25. With either width at 0 the size stays and the button only
    // repaints.
    if (WidthWithCaption > 0 && WidthWithoutCaption > 0)
        SetWidth(Value ? WidthWithCaption : WidthWithoutCaption);
    else
        Repaint();
}

void TskSkinSpeedButton::SetDown(bool Value)
{
    TskButtonBehaviour<TskSkinSpeedButton>::SetDown(*this, Value);
}

void TskSkinSpeedButton::ButtonClick()
{
    // This calls TControl's Click directly, so the button's click path goes through this one
    // virtual method.
    TControl::Click();
}

void TskSkinSpeedButton::ActionChange(TObject* sender, bool checkDefaults)
{
    TskButtonBehaviour<TskSkinSpeedButton>::ActionChange(*this, sender, checkDefaults);
}

void TskSkinSpeedButton::RefreshButton()
{
    TskButtonBehaviour<TskSkinSpeedButton>::Refresh(*this);
}

void TskSkinSpeedButton::GetSkinData()
{
    // The entry is read before FIndex is tested, so the test sees the index as it stands after
    // ReadSkinEntry.
    const TskDataSkinButtonControl* entry = TskButtonBehaviour<TskSkinSpeedButton>::ReadSkinEntry(*this);
    if (FIndex == -1) {
        // Without an entry the hot picture is cleared, so no rectangle from an earlier skin is
        // cut.
        ActiveSkinRect = TRect{};
        return;
    }
    if (entry == nullptr)
        return;
    // A see-through button shows what lies behind it; there is nothing to blend.
    if (Transparent())
        Morphing = false;
    // While the hover animation runs, the active and normal pictures are replaced by the current
    // frame of the AnimateSkinRect strip, with FrameCount frames.
    if (SkinEffectsOn() && AnimateTimer->Enabled())
        animation_.ApplyFrame(ActiveSkinRect, normalSkinRect_, AnimateSkinRect, G.SkinRect, FrameCount);
}

void TskSkinSpeedButton::CalcSize(int& AWidth, int& AHeight)
{
    TskButtonBehaviour<TskSkinSpeedButton>::CalcSize(*this, AWidth, AHeight);
}

void TskSkinSpeedButton::ChangeSkinData()
{
    // Both effects stop before the base reloads the skin, so no tick paints with pictures of the
    // old skin.
    StopAnimation();
    StopMorphing();
    TskGraphicSkinCustomControl::ChangeSkinData();
    // If the pointer is already over an opaque skinned button, the morph jumps straight to fully
    // hot instead of blending up again.
    if (MorphingActive() && FIndex != -1 && FMouseIn && !Transparent())
        FMorphKf = 1;
}

void TskSkinSpeedButton::Paint()
{
    // At zero size there is nothing to draw, and no bitmap is made.
    if (Width() < 1 || Height() < 1)
        return;
    GetSkinData();
    int w = Width(), h = Height();
    CalcSize(w, h);
    // The button is idle when it shows neither the down look nor a hover, and no finished morph
    // holds it hot. A down button in a group is never idle, because ShowsDown() is true without
    // the pointer.
    const bool idle = !ShowsDown() && !FMouseIn && !(MorphingActive() && FMorphKf == 1);
    // The transparent idle look draws only image and caption straight onto the canvas, so whatever
    // lies behind stays visible.
    if (Transparent() && idle) {
        PaintTransparentContent(TransparentContentRect(), TransparentFontColor(), true);
        return;
    }
    // Every other look is composed off-screen at full size and copied in one draw.
    TBitmap B(Width(), Height());
    BuildImage(B);
    Canvas()->Draw(0, 0, &B);
}

void TskSkinSpeedButton::BuildImage(TBitmap& B)
{
    if (FIndex == -1) {
        CreateControlDefaultImage(B);
        return;
    }
    // A morph in the middle of its blend takes precedence over every state picture.
    if (DrawMorph(B))
        return;
    // Precedence runs down, then hot (or a morph held at 1), then the entry's disabled picture if
    // it has one, and finally normal.
    if (ShowsDown())
        CreateButtonImage(B, DownSkinRect, true, true);
    else if (FMouseIn || (MorphingActive() && FMorphKf == 1))
        CreateButtonImage(B, ActiveSkinRect, false, true);
    else if (!Enabled() && !IsNullRect(DisabledSkinRect))
        CreateButtonImage(B, DisabledSkinRect, false, false);
    else
        CreateButtonImage(B, normalSkinRect_, false, false);
}

void TskSkinSpeedButton::PaintTransparentContent(const TRect& R, TColor color, bool withOnPaint)
{
    TCanvas& canvas = *Canvas();
    const bool skinned = FIndex != -1;
    SetCaptionFont(canvas, DefaultFont(), skinned && FUseSkinFont, SkinData());
    canvas.Font()->SetColor(color);
    // OnPaint sees the real state; the content itself is drawn up and never hot.
    if (!withOnPaint || FireOnPaint(canvas, R, FDown, FMouseIn))
        DrawImageAndCaption(canvas, R, false, false, false);
}

TRect TskSkinSpeedButton::TransparentContentRect() const
{
    // Without an entry the content uses the whole client area; with one it uses the client
    // rectangle of the skin geometry.
    return FIndex == -1 ? ClientRect() : G.NewClRect;
}

TColor TskSkinSpeedButton::TransparentFontColor() const
{
    const bool skinned = FIndex != -1;
    // A disabled button takes the shadow colour, from the skin when skinned and from the system
    // otherwise.
    if (!Enabled())
        return skinned ? SkinData()->SkinColors().cBtnShadow() : clBtnShadow;
    if (skinned && UseSkinFontColor)
        return SkinData()->SkinColors().cBtnText();
    return DefaultFont()->Color();
}

void TskSkinSpeedButton::CreateButtonImage(TBitmap& B, const TRect& R, bool down, bool mouseIn)
{
    // DrawStatePicture returns the area left for the content, and ContentRect lets a subclass
    // narrow it further.
    const TRect content = TskButtonBehaviour<TskSkinSpeedButton>::DrawStatePicture(*this, B, R, down, mouseIn);
    // Pressed is down && mouseIn, so the content shifts only while the button is both down and
    // hovered.
    DrawContent(*B.Canvas(), ContentRect(content), down, mouseIn, down && mouseIn);
}

void TskSkinSpeedButton::CreateControlDefaultImage(TBitmap& B)
{
    TCanvas& canvas = *B.Canvas();
    const TRect r = ClientRect();
    FillPressableFace(canvas, r, DefaultFace());
    SetCaptionFont(canvas, DefaultFont(), false, SkinData());
    if (!Enabled())
        canvas.Font()->SetColor(clBtnShadow);
    // Here Pressed is ShowsDown(), so a down button in a group shows pressed content even without
    // the pointer.
    DrawContent(canvas, ContentRect(r), FDown, FMouseIn, ShowsDown());
}

TskPressableFace TskSkinSpeedButton::DefaultFace() const
{
    // The order matters: a button that is down and hovered takes the Down face, not Hot.
    if (ShowsDown())
        return TskPressableFace::Down;
    if (FMouseIn)
        return TskPressableFace::Hot;
    return flat_ ? TskPressableFace::Flat : TskPressableFace::Normal;
}

bool TskSkinSpeedButton::FireOnPaint(TCanvas& canvas, const TRect& R, bool down, bool mouseIn)
{
    bool drawDefault = true;
    // drawDefault starts true, so without a handler, or when a handler leaves it set, the default
    // content is drawn.
    if (OnPaint)
        OnPaint(this, &canvas, R, down, mouseIn, drawDefault);
    return drawDefault;
}

void TskSkinSpeedButton::DrawContent(TCanvas& canvas, const TRect& R, bool down, bool mouseIn, bool Pressed)
{
    if (FireOnPaint(canvas, R, down, mouseIn))
        DrawImageAndCaption(canvas, R, down, mouseIn, Pressed);
}

void TskSkinSpeedButton::DrawImageAndCaption(TCanvas& canvas, const TRect& R, bool down, bool mouseIn, bool Pressed)
{
    using Behaviour = TskButtonBehaviour<TskSkinSpeedButton>;
    const TskCaptionStyle style = Behaviour::CaptionStyle(*this, canvas);
    std::string caption = showCaption_ ? Caption() : std::string();
    TskSkinImagesMenu* imagesMenu = FSkinImagesMenu;
    const TskImagesMenuItem* chosen = imagesMenu != nullptr ? imagesMenu->SelectedItem() : nullptr;
    // The menu's image is used only when an item is selected, the flag is on and the menu has an
    // image list. The caption is swapped only with FUseImagesMenuCaption as well.
    if (chosen != nullptr && FUseImagesMenuImage && imagesMenu->Images() != nullptr) {
        if (FUseImagesMenuCaption)
            caption = chosen->Caption();
        // Images shift only under a pressing pointer; a glyph also in a down group.
        DrawListImageCaption(canvas, R, style, caption, *imagesMenu->Images(), chosen->ImageIndex(), Enabled(),
                             down && mouseIn);
        return;
    }
    TCustomImageList* images = nullptr;
    bool enabledLook = Enabled();
    // The tool bar's lists are used only when the button has no glyph of its own, and there
    // FImageIndex is passed on without a range check.
    if (auto* bar = dynamic_cast<TskSkinToolBar*>(Parent()); bar != nullptr && FGlyph->Empty()) {
        images = bar->Images();
        if (!Enabled() && bar->DisabledImages() != nullptr) {
            // The disabled list's pictures are drawn with the enabled look.
            images = bar->DisabledImages();
            enabledLook = true;
        } else if ((mouseIn || down) && bar->HotImages() != nullptr) {
            images = bar->HotImages();
        }
    } else if (FGlyph->Empty() && FButtonImages != nullptr && FImageIndex >= 0 &&
               FImageIndex < FButtonImages->Count()) {
        images = FButtonImages;
    }
    if (images != nullptr)
        DrawListImageCaption(canvas, R, style, caption, *images, FImageIndex, enabledLook, down && mouseIn);
    else
        Behaviour::DrawGlyphCaption(*this, canvas, R, style, caption, down, mouseIn, Pressed);
}

} // namespace tovrel
