#pragma once
// The main window's skin choice: the stored skin read at start-up, the skin
// selection dialog of "软件皮肤" and the index kept in option.ini. The window
// supplies its skin, its stored skins, the settings file and its notices.
#include <string>

#include "app/main/MainFormJob.h"

namespace tovrel {

class TComponent;
class TskCompressedSkinList;
class TskSelectSkinDialog;

class TMainFormSkinChoice : public TMainFormJob {
public:
    TskSelectSkinDialog* SkinDialog() const { return skSelectSkinDialog1; }
    // Shows the stored skin of that index; one outside the list shows skin 0.
    void ApplySkinIndex(int index);
    // "软件皮肤": the skin selection dialog; the index is stored either way.
    void N23Click();

protected:
    // What the skin choice needs of the window.
    virtual TskCompressedSkinList* SkinList() const = 0;

    // The selection dialog, owned by `owner`, over the window's stored skins.
    void BuildSkinDialog(TComponent& owner);
    // The start-up step: the skin stored in option.ini, if it names one.
    void ReadStoredSkin();
    void StoreSkinIndex();

private:
    TskSelectSkinDialog* skSelectSkinDialog1 = nullptr;
};

} // namespace tovrel
