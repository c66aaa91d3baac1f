#pragma once
// TControlActionLink: keeps a control's caption, enabling, hint, visibility
// and OnClick in step with its action, each only while the control still
// shows the action's value.
#include "platform/vcl/Actions.h"

namespace tovrel {

class TControl;

class TControlActionLink : public TActionLink {
public:
    explicit TControlActionLink(TControl* client);

    bool IsCaptionLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHintLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsOnExecuteLinked() const override;
    void SetCaption(const std::string& value) override;
    void SetEnabled(bool value) override;
    void SetHint(const std::string& value) override;
    void SetVisible(bool value) override;
    void SetOnExecute(const TNotifyEvent& handler) override;

private:
    TControl* control_;
};

} // namespace tovrel
