/*
 * Implements the items of a stored skin list and the list component. Each item owns its stored
 * skin and keeps its name and description apart from it. Once TakeTextsFromSkin was called, the
 * first read or write of either text unpacks the skin once and takes both texts from its INI text.
 * Streaming goes through the same accessors, so writing an item also runs that pending read.
 */
#include "skin/data/SkinCompressedSkinList.h"

#include "skin/data/SkinCompressedContent.h"
#include "skin/data/SkinDescription.h"
#include "skin/data/SkinIniFile.h"

#include <string>

namespace tovrel {

TskSkinListItem::TskSkinListItem(TCollection* Collection)
    : TCollectionItem(Collection), FSkin(std::make_unique<TskCompressedStoredSkin>(nullptr))
{
    // Index() is the item's zero-based position when it is built, so an item built as the third
    // one is named skSkin2.
    FName = "skSkin" + std::to_string(Index());
}

TskSkinListItem::~TskSkinListItem() = default;

void TskSkinListItem::ReadTextsFromSkin() const
{
    if (!textsFromSkin_)
        return;
    // The flag is cleared before unpacking, so a skin that fails to decompress raises once and is
    // not tried again. The texts then keep their earlier values.
    textsFromSkin_ = false;
    TMemoryStream unpacked;
    FSkin->DeCompressToStream(unpacked);
    unpacked.SetPosition(0);
    // Only the text: the pictures are passed over, not decoded.
    std::string iniText;
    TskSkinVersionInfo version;
    // Without INI text, the default-built version info still overwrites both texts.
    if (ReadSkinIniText(unpacked, iniText))
        version.LoadFromFile(TskIniFile(iniText));
    FName = version.SkinName;
    FDescription = version.SkinComments;
    FSkin->SetDescription(version.SkinComments);
}

const std::string& TskSkinListItem::Name() const
{
    ReadTextsFromSkin();
    return FName;
}

void TskSkinListItem::SetName(std::string Value)
{
    // Reading first keeps a later first read from overwriting the name set here; the same holds
    // for SetDescription.
    ReadTextsFromSkin();
    FName = std::move(Value);
}

const std::string& TskSkinListItem::Description() const
{
    ReadTextsFromSkin();
    return FDescription;
}

void TskSkinListItem::SetDescription(std::string Value)
{
    ReadTextsFromSkin();
    FDescription = std::move(Value);
}

void TskSkinListItem::Assign(const TPersistent* Source)
{
    const auto* item = dynamic_cast<const TskSkinListItem*>(Source);
    if (!item) {
        TCollectionItem::Assign(Source);
        return;
    }
    // The source's accessors run its own pending read, so the copied texts are the ones from its
    // skin. Clearing the flag afterwards keeps this item from replacing them with its own old
    // skin's texts.
    FDescription = item->Description();
    FName = item->Name();
    textsFromSkin_ = false;
    FFileName = item->FFileName;
    FCompressedFileName = item->FCompressedFileName;
    FSkin->Assign(item->FSkin.get());
}

void TskSkinListItem::DefineProperties(TFiler* Filer)
{
    // Name and Description are written only when not empty. Working out that condition already
    // calls the accessors and so unpacks a pending skin.
    Filer->DefineProperty(
        "Name", [this](TReader& R) { SetName(R.ReadString()); }, [this](TWriter& W) { W.WriteString(Name()); },
        !Name().empty());
    Filer->DefineProperty(
        "Description", [this](TReader& R) { SetDescription(R.ReadString()); },
        [this](TWriter& W) { W.WriteString(Description()); }, !Description().empty());
    DefineTextProperty(Filer, "FileName", FFileName);
    DefineTextProperty(Filer, "CompressedFileName", FCompressedFileName);
    // The skin is always written, even when it holds no data.
    Filer->DefineBinaryProperty(
        "Skin", [this](TStream& S) { FSkin->LoadFromCompressStream(S); },
        [this](TStream& S) { FSkin->SaveToCompressStream(S); }, true);
}

TskSkinListItems::TskSkinListItems(TskCompressedSkinList* ASkinList)
    : TOwnedCollection(ASkinList, CollectionItemFactory<TskSkinListItem>()), FSkinList(ASkinList)
{}

TskCompressedSkinList::TskCompressedSkinList(TComponent* AOwner)
    : TComponent(AOwner), FSkins(std::make_unique<TskSkinListItems>(this))
{}

TskCompressedSkinList::~TskCompressedSkinList() = default;

void TskCompressedSkinList::DefineProperties(TFiler* Filer)
{
    Filer->DefineProperty(
        "Skins", [this](TReader& R) { R.ReadCollection(*FSkins); }, [this](TWriter& W) { W.WriteCollection(*FSkins); },
        FSkins->Count() > 0);
}

} // namespace tovrel
