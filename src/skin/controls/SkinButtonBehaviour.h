#pragma once
// The press, group, repeat and reset rules the push button and the speed
// button share. B is the button class; it makes this a friend and offers
// FDown, FMouseIn, FMouseDown, FAllowAllUpCheck, groupIndex_, AllowAllUp,
// RepeatMode, FMorphKf, repeatStarted_, RepeatInterval, animation_ and the
// calls used below.
#include <string_view>

#include "platform/vcl/Canvas.h"
#include "skin/controls/ActionGlyph.h"
#include "skin/controls/SkinButtonLook.h"
#include "skin/controls/SkinHoverMorph.h"
#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinGeometry.h"
#include "skin/draw/ImageListSource.h"
#include "skin/draw/MorphedImage.h"
#include "skin/draw/SkinImageBuilders.h"

namespace tovrel {

// The first repeated click comes this long after the press.
constexpr unsigned kRepeatDelayMs = 500;

template <class B> struct TskButtonBehaviour {
    using Base = typename B::TskButtonBase;

    // The control's entry lookup, then the values of a button entry; the
    // entry, or none when there is no entry of the button kind.
    static const TskDataSkinButtonControl* ReadSkinEntry(B& b)
    {
        b.Base::GetSkinData();
        if (b.FIndex == -1)
            return nullptr;
        b.normalSkinRect_ = b.G.SkinRect;
        const auto* entry =
            dynamic_cast<const TskDataSkinButtonControl*>(b.SkinData()->CtrlList[std::size_t(b.FIndex)].get());
        if (entry != nullptr)
            b.ReadButtonEntry(*entry);
        return entry;
    }

    // A button not held to its skin size grows its caption rectangle.
    static void CalcSize(B& b, int& AWidth, int& AHeight)
    {
        if (b.UseSkinSize || b.G.ResizeMode == 1) {
            b.Base::CalcSize(AWidth, AHeight);
            return;
        }
        b.G.NewClRect = b.G.GrownClRect(AWidth, AHeight);
    }

    // An empty glyph takes the action's image.
    static void ActionChange(B& b, TObject* sender, bool checkDefaults)
    {
        b.Base::ActionChange(sender, checkDefaults);
        if (TakeActionGlyph(sender, *b.FGlyph))
            b.Repaint();
    }

    // Stores, holds or fades the hot picture, repaints and, in a group without
    // AllowAllUp, raises the group's other buttons.
    static void SetDown(B& b, bool Value)
    {
        b.FDown = Value;
        if (b.MorphingActive()) {
            b.FMorphKf = 1;
            // Pressing holds the hot picture; releasing fades to what the hover asks for.
            if (Value)
                b.StopMorphing();
            else
                b.StartMorphing();
        }
        b.Repaint();
        if (b.groupIndex_ != 0 && Value && !b.AllowAllUp)
            RaiseGroupSiblings(b);
    }

    // Forgets the hover and pressed state and any running effect, and repaints.
    static void Refresh(B& b)
    {
        b.FMouseIn = false;
        b.FDown = false;
        if (b.MorphingActive())
            b.FMorphKf = 0;
        if (b.SkinEffectsOn())
            b.StopAnimation();
        b.Repaint();
    }

    // A left press: a plain button goes down (and starts repeating), a group
    // button goes down and clicks at once; a press on a group button already
    // down may raise it on release (AllowAllUp).
    static void LeftPress(B& b)
    {
        b.StopAnimationOnPress();
        b.FMouseDown = true;
        if (!b.FDown) {
            b.FMouseIn = true;
            b.SetDown(true);
            if (b.RepeatMode && b.groupIndex_ == 0)
                b.StartRepeat();
            else if (b.groupIndex_ != 0)
                b.ButtonClick();
            b.FAllowAllUpCheck = false;
        } else if (b.groupIndex_ != 0) {
            b.FAllowAllUpCheck = true;
        }
    }

    // A left release: a plain button clicks when released over it; a group
    // button pressed while down comes up and clicks with AllowAllUp.
    static void LeftRelease(B& b)
    {
        b.FMouseDown = false;
        if (b.groupIndex_ == 0) {
            const bool wasDown = b.FDown;
            b.StopRepeat();
            if (b.FMouseIn) {
                b.SetDown(false);
                if (wasDown)
                    b.ButtonClick();
            } else {
                // Released outside: no click, and no repaint of a look the mouse left.
                b.FDown = false;
            }
        } else if (b.FDown && b.AllowAllUp && b.FAllowAllUpCheck && b.FMouseIn) {
            b.SetDown(false);
            b.ButtonClick();
        }
    }

    // A hover animation from the first frame (forward) or the last.
    static void StartAnimation(B& b, bool inc)
    {
        b.StopAnimation();
        b.animation_.Start(inc, b.FrameCount);
        b.SetAnimationTimer(unsigned(b.AnimateInterval > 0 ? b.AnimateInterval : 1));
    }

    static void AnimationTick(B& b)
    {
        const bool finished = b.animation_.Tick(b.FrameCount);
        b.Repaint();
        if (finished)
            b.StopAnimation();
    }

    // The pointer came onto a button whose hover shows: a down button takes
    // its blend's end at once, an up one animates and turns hot.
    static void HoverEntered(B& b)
    {
        if (b.FDown) {
            if (b.MorphingActive())
                b.FMorphKf = 1;
            b.Repaint();
        } else {
            if (b.AnimationApplies())
                b.StartAnimation(true);
            b.HotStateChanged();
        }
    }

    // A press stops the entry's animation.
    static void StopAnimationOnPress(B& b)
    {
        if (b.FIndex != -1 && b.SkinEffectsOn() && !IsNullRect(b.AnimateSkinRect))
            b.StopAnimation();
    }

    // One morph step toward the hot (hot) or the normal picture.
    static void MorphTick(B& b, bool hot)
    {
        b.GetSkinData();
        const TskMorphTick tick = HoverMorphTick(b.FMorphKf, hot, b.FIndex != -1 && b.MorphingActive());
        if (tick.Finished)
            b.StopMorphing();
        if (tick.Repaint)
            b.Repaint();
    }

    // The normal and the hot picture blended by the morph factor into image.
    static void DrawMorph(B& b, TBitmap& image)
    {
        TBitmap normal(b.Width(), b.Height()), hot(b.Width(), b.Height());
        b.CreateButtonImage(normal, b.normalSkinRect_, false, false);
        b.CreateButtonImage(hot, b.ActiveSkinRect, false, true);
        DrawMorphed(image, normal, hot, b.MorphKind, b.FMorphKf);
    }

    // The state picture R of the skin picture into image at the control's
    // size, with the caption font and colour of the state set on its canvas;
    // returns where the caption goes.
    static TRect DrawStatePicture(B& b, TBitmap& image, const TRect& R, bool down, bool mouseIn)
    {
        TRect content = b.G.NewClRect;
        if (!b.UseSkinSize && b.G.ResizeMode != 1) {
            // An entry without a picture rectangle (-1) has nothing to cut.
            if (b.G.Picture != nullptr) {
                if (b.G.ResizeMode == 0)
                    image.Canvas()->CopyRect(Rect(0, 0, image.Width(), image.Height()), b.G.Picture->Canvas(), R);
                else if (b.G.ResizeMode > 1)
                    CreateStretchImage(image, *b.G.Picture, R, b.G.ClRect, true);
            }
            content = b.G.ClRect;
            content.Right += image.Width() - R.Width();
            content.Bottom += image.Height() - R.Height();
        } else {
            b.CreateResizedImage(image, b.G.Picture, R);
        }
        SetStateFont(b, *image.Canvas(), down, mouseIn);
        return content;
    }

    // The entry's caption font with the colour of the state.
    static void SetStateFont(B& b, TCanvas& canvas, bool down, bool mouseIn)
    {
        b.SetCaptionFont(canvas, b.DefaultFont(), b.FUseSkinFont, b.SkinData());
        canvas.Font()->SetColor(
            b.StateFontColor(b.Enabled(), b.UseSkinFontColor, b.DefaultFont()->Color(), down, mouseIn));
    }

    // Margin, spacing and layout of the caption, on a clear brush.
    static TskCaptionStyle CaptionStyle(const B& b, TCanvas& canvas)
    {
        canvas.Brush()->SetStyle(bsClear);
        TskCaptionStyle style;
        style.Margin = b.margin_;
        style.Spacing = b.FSpacing;
        style.Layout = int(b.FLayout);
        return style;
    }

    // The caption beside the picture of the button's glyph strip for the
    // state (none when the glyph is empty).
    static void DrawGlyphCaption(const B& b, TCanvas& canvas, const TRect& R, TskCaptionStyle style,
                                 std::string_view caption, bool down, bool mouseIn, bool pressed)
    {
        style.Down = pressed;
        TskBitmap glyph;
        if (!b.FGlyph->Empty())
            glyph.Assign(b.FGlyph.get());
        DrawGlyphAndText(canvas.Handle(), R, style, caption, glyph, b.FNumGlyphs,
                         GetGlyphNum(down, mouseIn, b.Enabled(), b.FNumGlyphs));
    }

    // The repeat timer's tick: the first only ends the delay.
    static void RepeatTick(B& b)
    {
        if (!b.repeatStarted_) {
            b.repeatStarted_ = true;
            b.SetRepeatInterval(unsigned(b.RepeatInterval > 0 ? b.RepeatInterval : 1));
            return;
        }
        b.ButtonClick();
    }
};

// The caption beside image index of images; images shift only under a
// pressing pointer.
inline void DrawListImageCaption(TCanvas& canvas, const TRect& R, TskCaptionStyle style, std::string_view caption,
                                 TCustomImageList& images, int index, bool enabled, bool pressed)
{
    style.Down = pressed;
    const TskImageSource source = ImageSourceOf(images);
    DrawImageAndText(canvas.Handle(), R, style, caption, index, &source, enabled);
}

} // namespace tovrel
