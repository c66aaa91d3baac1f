#pragma once
// The walks of a skin change over a form's control tree, depth first (a
// windowed control before its children). Skin data null means any.
namespace tovrel {

class TWinControl;
class TskSkinData;

// Windowed skinned controls forget their entries.
void WalkBeforeSkinChange(TWinControl& Root, TskSkinData* d);
// Every skinned control looks its entry up again and repaints.
void WalkAfterSkinChange(TWinControl& Root, TskSkinData* d);

} // namespace tovrel
