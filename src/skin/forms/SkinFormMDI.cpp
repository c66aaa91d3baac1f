// The form component's side of MDI: a child tells its frame of its states
// and fits the frame's client while maximized; the frame shows a maximized
// child in its caption and its menu bar.
#include "platform/vcl/Application.h"
#include "platform/vcl/MDIClient.h"
#include "platform/vcl/Timer.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowPos.h"
#include "skin/forms/SkinForm.h"
#include "skin/forms/SkinMDIFrame.h"
#include "skin/forms/SkinMainMenuBar.h"

namespace tovrel {

bool TskSkinForm::IsMDIFrame() const
{
    return FForm->FormStyle() == fsMDIForm || FindMDIClient(FForm) != nullptr;
}

// The frame holding this child's client: the application's main form in an
// MDI program, but any form may hold one.
TCustomForm* TskSkinForm::MDIFrameForm() const
{
    TMDIClient* client = IsMDIChild() ? MDIClientOf(FForm) : nullptr;
    return client ? GetParentForm(client) : nullptr;
}

void TskSkinForm::SendToMDIFrame(unsigned Msg) const
{
    TCustomForm* frame = MDIFrameForm();
    if (frame && frame->HandleAllocated())
        SendMessage(frame->Handle(), Msg, 0, 0);
}

void TskSkinForm::MDIChildFitClient()
{
    TMDIClient* client = MDIClientOf(FForm);
    if (!IsMaxMDIChild() || !client || !FForm->HandleAllocated())
        return;
    // The child's frame lies outside the client, so only its client area shows.
    RECT window{};
    GetWindowRect(FForm->Handle(), &window);
    const TPoint origin = FForm->ClientOrigin();
    const int left = origin.X - window.Left, top = origin.Y - window.Top;
    const int right = window.Right - (origin.X + FForm->ClientWidth());
    const int bottom = window.Bottom - (origin.Y + FForm->ClientHeight());
    const TRect area = client->MDIWorkArea();
    FForm->SetBounds(area.Left - left, area.Top - top, area.Width() + left + right, area.Height() + top + bottom);
}

void TskSkinForm::MDIChildStateChanged(bool maximized)
{
    if (!IsMDIFrame())
        return;
    FMDIChildMaximized = maximized || MaximizedMDIChild(FindMDIClient(FForm)) != nullptr;
    SendNCPaint();
    if (TskSkinMainMenuBar* bar = mainMenuBar_) {
        if (FMDIChildMaximized)
            bar->MDIChildMaximize();
        else
            bar->MDIChildRestore();
    }
    if (TskSkinMDIFrame* mdi = GetSkinMDIFrame(FForm))
        mdi->ChildStateChanged();
}

void TskSkinForm::MDIChildShown(bool shown)
{
    if (TskSkinMDIFrame* mdi = IsMDIChild() ? GetChildMDIFrame(FForm) : nullptr)
        mdi->ChildShown(FForm, shown);
}

std::string TskSkinForm::FrameCaption() const
{
    std::string text = FForm->Caption();
    if (IsMDIFrame())
        if (const TCustomForm* child = MaximizedMDIChild(FindMDIClient(FForm)))
            text += " - [" + child->Caption() + "]";
    return text;
}

namespace {

const TMDIClient* MainFormClient()
{
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    return main ? FindMDIClient(main) : nullptr;
}

} // namespace

TskSkinForm* FindMaximizedChildForm()
{
    const TMDIClient* client = MainFormClient();
    for (int i = 0; client && i < client->MDIChildCount(); ++i)
        if (TskSkinForm* skinForm = GetSkinForm(client->MDIChildren(i));
            skinForm && skinForm->WindowState() == wsMaximized)
            return skinForm;
    return nullptr;
}

TskSkinForm* FindActiveChildForm()
{
    const TMDIClient* client = MainFormClient();
    return client && client->ActiveMDIChild() ? GetSkinForm(client->ActiveMDIChild()) : nullptr;
}

} // namespace tovrel
