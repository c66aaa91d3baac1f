#pragma once
// The hint window drawn from the skin's hint window entry: a nine-slice image
// of its picture around the text, the entry's font and colour, its mask as
// the window's shape. Without a usable entry: the plain look (info colours,
// a thin frame). A title (bold) and an image make an extended hint.
#include "platform/vcl/ComponentRef.h"
#include "platform/vcl/HintWindow.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Timer.h"
#include "skin/draw/DropShadow.h"
#include "skin/draw/SkinImageBuilders.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tovrel {

class TskDataSkinHintWindow;
class TskSkinData;
class TskSkinHint;

class TskSkinHintWindow : public THintWindow {
public:
    explicit TskSkinHintWindow(TComponent* AOwner);
    ~TskSkinHintWindow() override;

    // Only Rect's top-left counts: the window sizes itself to the text.
    void ActivateHint(TRect Rect, const std::string& AHint) override;
    TRect CalcHintRect(int maxWidth, const std::string& hint, void* data) override;
    void ActivateHintEx(TRect Rect, const std::string& hintTitle, const std::string& AHint, int AImageIndex,
                        TCustomImageList* imageList);
    // Centred above (ATop) or below ARect (screen coordinates).
    void ActivateHintFromRect(TRect ARect, const std::string& AHint, bool ATop);
    // Hides the window where it is, without activating anything.
    void HideWindow();

    // The skin entry in use for the current hint; null for the plain look.
    const TskDataSkinHintWindow* SkinEntry() const { return entry_; }
    bool ExtendedStyle() const { return AExtendedStyle; }
    // The opacity last applied (255 when not translucent).
    int Alpha() const { return FOldAlphaBlendValue; }
    // Its drop shadow shows (only where a compositor runs).
    bool HasShadow() const { return shadow_.Visible(); }

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void Paint() override;

private:
    enum class TAnchor { Point, AboveRect, BelowRect };
    void Show(TRect anchor, TAnchor how, const std::string& hint);
    void TakeLook(TskSkinHint* hint);
    void SetupFont(TCanvas& canvas) const;
    TSize TextSize(const std::string& text, bool bold) const;
    TSize ContentSize(const std::string& text);
    TRect ScreenLimit() const;
    // Translucency where the desktop has layered windows; a fade-in steps
    // on a timer up to the hint component's value.
    void ApplyAlpha(TskSkinHint* hint);
    void SetAlpha(int alpha);
    void FadeStep();
    void StopFade();
    void ApplyRegion();
    // The shape last given to the window, which owns it.
    HRGN FRgn = nullptr;
    void PaintContent(TCanvas& canvas);

    // Either may go while the window lives: the plain look then.
    TComponentRef<TskSkinHint> FspHint{*this};
    TComponentRef<TskSkinData> FSD{*this, [this] { entry_ = nullptr; }};
    const TskDataSkinHintWindow* entry_ = nullptr;
    TskSkinCorners Skin{};
    TskSkinCorners fresh_{};
    bool AExtendedStyle = false;
    std::string FTitle;
    int FImageIndex = 0;
    TComponentRef<TCustomImageList> FImageList{*this};
    TSize text_{};
    int FOldAlphaBlendValue = 255;
    int fadeTarget_ = 255;
    std::unique_ptr<TTimer> fadeTimer_;
    TskDropShadow shadow_;
};

} // namespace tovrel
