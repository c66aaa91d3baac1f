/*
 * Fills the six parameter boxes for a preset key with each box's list items and default position
 * from the catalogue. An unknown key returns the default fill with KeyFound false. The two audio
 * boxes are always enabled, and the four others only when the key is not audio-only.
 */
#include "app/presets/ValueListStep.h"

namespace tovrel {

TParameterBoxesFill FillParameterBoxes(const TPresetCatalog& catalog, int key)
{
    TParameterBoxesFill fill;
    const TKeyDefaults* defaults = catalog.Defaults(key);
    if (defaults == nullptr)
        return fill;
    fill.KeyFound = true;
    for (TParameterBox box : kParameterBoxes) {
        const TBoxDefault& cell = defaults->Boxes[BoxIndex(box)];
        TBoxFill& target = fill.Boxes[BoxIndex(box)];
        target.Items = catalog.ListOf(cell).Items;
        target.Selected = cell.Position;
        const bool audioBox = box == TParameterBox::AudioBitrate || box == TParameterBox::SampleRate;
        target.Enabled = audioBox || !defaults->AudioOnly;
    }
    return fill;
}

} // namespace tovrel
