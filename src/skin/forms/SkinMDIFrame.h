#pragma once
// TskSkinMDIFrame: the skinned side of an MDI frame form. It watches the
// frame's MDI client: each child gets an entry in the frame's window menu
// and a tab in the tab bar, a child maximized by its skinned form component
// fills the client (its frame pushed outside it) and puts its caption buttons
// on the frame's menu bar, and the frame tiles, cascades, minimizes,
// maximizes, restores and closes all children.
#include "platform/vcl/ComponentRef.h"
#include "platform/vcl/MDIClient.h"
#include "platform/vcl/Menus.h"

#include <functional>
#include <memory>
#include <vector>

namespace tovrel {

class TskSkinForm;
class TskSkinMDITabsBar;

// The suffix that marks a window-menu entry of a child.
inline constexpr const char* kMDIChildItemSuffix = "_BSFCHILDITEM";

using TskAcceptToMDITabsBarEvent = std::function<void(TCustomForm* Child, bool& accept)>;

class TskSkinMDIFrame : public TComponent {
public:
    // The owner must be the frame form.
    explicit TskSkinMDIFrame(TComponent* AOwner);
    ~TskSkinMDIFrame() override;

    TMDIClient* Client() const { return client_; }
    // Watches Value's children from now on (those it holds already included).
    void SetClient(TMDIClient* Value);
    TskSkinMDITabsBar* MDITabsBar() const { return tabsBar_; }
    void SetMDITabsBar(TskSkinMDITabsBar* Value);
    // The menu the children's entries are added to (the form's WindowMenu).
    TMenuItem* WindowMenu() const { return windowMenu_; }
    void SetWindowMenu(TMenuItem* Value) { windowMenu_ = Value; }
    TskAcceptToMDITabsBarEvent OnAcceptToMDITabsBar;

    void Tile();
    void Cascade();
    void MinimizeAll();
    void MaximizeAll();
    void RestoreAll();
    void CloseAll();
    // Maximized children fit the client again, minimized ones line up.
    void RefreshMDIChildren();
    // The active child when maximized, else the first maximized one; null when none.
    TCustomForm* GetMaximizedMDIChild() const;
    bool MDIChildMaximized() const;
    // A child's state changed (its component told the frame's): maximized
    // children fit the client, minimized ones line up, the tabs follow.
    void ChildStateChanged();
    // Shown, a child gets its window-menu entry and (unless refused) its tab;
    // hidden, it loses them.
    void ChildShown(TCustomForm* Child, bool shown);
    // The child's tab, unless OnAcceptToMDITabsBar refuses it.
    void AddChildToBar(TCustomForm* Child);
    void DeleteChildFromBar(TCustomForm* Child);
    // The child's tab shows its text again.
    void RefreshMDIBarTab(TCustomForm* Child);
    void UpdateMDITabsBar();
    // The client's area the children are laid out in (client coordinates).
    TRect GetMDIWorkArea() const;
    // The frame's menu bar merges the active child's menu anew.
    void UpdateMainMenuBarItems();

    // ---- the window menu ----
    void AddChildToMenu(TCustomForm* Child);
    void DeleteChildFromMenu(TCustomForm* Child);
    void UpDateChildCaptionInMenu(TCustomForm* Child);
    void UpDateChildActiveInMenu();
    // A child's entry chosen: the child comes back from minimized and shows.
    void MDIItemClick(TObject* Sender);
    // Shows Child, restoring it first when it is minimized.
    void ShowChild(TCustomForm* Child);

private:
    // The client's messages first: its background is the frame's skin.
    void NewMDIClientWndProc(TMessage& Message);
    // The client's background: the frame skin's MDI picture, else its form
    // background; the workspace colour without a skin.
    void PaintClientBG(TskSkinForm& Frame, HDC DC) const;
    void ChildAdded(TCustomForm* Child);
    void ChildRemoved(TCustomForm* Child);
    void ActiveChanged();
    bool HasTab(const TCustomForm* Child) const;
    void ArrangeMinimizedChildren();
    TskSkinForm* FrameSkinForm() const;
    TMenuItem* FindChildItem(const TCustomForm* Child) const;
    void ForEachSkinnedChild(const std::function<void(TskSkinForm&)>& act);

    TComponentRef<TMDIClient> client_{*this};
    TComponentRef<TskSkinMDITabsBar> tabsBar_{*this};
    TComponentRef<TMenuItem> windowMenu_{*this};
    TWndMethod oldClientProc_;
};

// The client's active child when its component is maximized, else the first
// maximized one; null when none (or no client).
TCustomForm* MaximizedMDIChild(const TMDIClient* client);
// The first MDI frame component among Form's components; null when none.
TskSkinMDIFrame* GetSkinMDIFrame(const TComponent* form);
// The frame component of the frame holding Child; null when Child is no MDI child.
TskSkinMDIFrame* GetChildMDIFrame(const TControl* Child);

} // namespace tovrel
