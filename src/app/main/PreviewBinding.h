/*
 * Binds the preview controller to the main window's preview parts through a single object. It
 * implements the controller's player interface and its panel interface by forwarding every call to
 * the form's preview part.
 */
#pragma once
// The main window's preview controls and player as the preview controller
// sees them.
#include "app/main/PreviewController.h"

namespace tovrel {

class TMainFormPreview;

class TPreviewBinding : public IPreviewPlayer, public IPreviewPanel {
public:
    explicit TPreviewBinding(TMainFormPreview& preview) : preview_(preview) {}

    bool Open(const std::string& fileName, std::string& error) override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    void Seek(std::int64_t time, bool anyFrame) override;
    void SetMuted(bool muted) override;

    void ShowDuration(const std::string& text) override;
    void ShowPosition(const std::string& text) override;
    int SeekBarMax() const override;
    int SeekBarValue() const override;
    void SetSeekBarValue(int value) override;
    void ResetSeekBar() override;
    void ShowMuted(bool muted) override;
    void ShowNoPicture() override;
    void Log(const std::string& line) override;
    void Notice(const std::string& text) override;

private:
    // A reference, so the preview form must outlive this binding.
    TMainFormPreview& preview_;
};

} // namespace tovrel
