#pragma once
// The interface string table the program carries with its skins: the default
// texts, with every text the program's windows and dialogs show in Chinese, the
// language of the program's interface. A skin without a string table keeps
// the engine's built-in English texts.
namespace tovrel {

class TComponent;
class TskResourceStrData;

// A new table holding the program's texts, owned by AOwner.
TskResourceStrData* CreateStoredStringTable(TComponent* AOwner);

} // namespace tovrel
