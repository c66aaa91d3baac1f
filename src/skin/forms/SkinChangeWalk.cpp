/*
 * Walks a form's control tree for a skin change. EachControl visits each control and then recurses
 * into windowed ones, so a control comes before its children. The before-walk touches only
 * TskSkinControl. The after-walk tries a fixed list of skinned classes in order, and the first
 * class that matches decides.
 */
#include "skin/forms/SkinChangeWalk.h"

#include "skin/controls/GraphicSkinControl.h"
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinSplitter.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinTextLabel.h"
#include "skin/controls/SkinTreeView.h"

namespace tovrel {

namespace {

template <class Visit> void EachControl(TWinControl& root, const Visit& visit)
{
    for (int i = 0; i < root.ControlCount(); ++i) {
        TControl* control = root.Controls(i);
        visit(*control);
        if (auto* windowed = dynamic_cast<TWinControl*>(control))
            EachControl(*windowed, visit);
    }
}

// A null skin matches every control; otherwise only controls that show that same skin data match.
bool Uses(TskSkinData* own, TskSkinData* d)
{
    return !d || own == d;
}

// The first class that matches decides.
template <class T, class... Rest> bool ChangeFirstMatch(TControl& control, TskSkinData* d)
{
    // A matched class ends the search even when its skin data differs, so a later class in the
    // list never gets that control.
    if (auto* c = dynamic_cast<T*>(&control)) {
        if (Uses(c->SkinData(), d))
            c->ChangeSkinData();
        return true;
    }
    if constexpr (sizeof...(Rest) > 0)
        return ChangeFirstMatch<Rest...>(control, d);
    return false;
}

} // namespace

void WalkBeforeSkinChange(TWinControl& Root, TskSkinData* d)
{
    EachControl(Root, [d](TControl& control) {
        if (auto* c = dynamic_cast<TskSkinControl*>(&control); c && Uses(c->SkinData(), d))
            c->BeforeChangeSkinData();
    });
}

void WalkAfterSkinChange(TWinControl& Root, TskSkinData* d)
{
    EachControl(Root, [d](TControl& control) {
        ChangeFirstMatch<TskSkinned<TCustomControl>, TskSkinned<TGraphicControl>, TskSkinPageControl, TskSkinCustomEdit,
                         TskSkinStdLabel, TskSkinLinkLabel, TskSkinTextLabel, TskSkinCustomTreeView, TskSkinBevel,
                         TskSkinCustomListView, TskSkinSplitter>(control, d);
    });
}

} // namespace tovrel
