#pragma once
// A list of stored skins: a component holding a collection of named items,
// each with its own stored skin. A skin data object loads the item its
// SkinIndex chooses. The component stream carries the items as "Skins", each
// with its texts and its stored skin as "Skin" (a compressed skin file's bytes).
#include <memory>
#include <string>

#include "platform/vcl/Collection.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/Filer.h"
#include "skin/data/SkinCompressedSkin.h"

namespace tovrel {

class TskCompressedSkinList;

class TskSkinListItem : public TCollectionItem, public TDefinesProperties {
public:
    // Named "skSkin%d" with its position in the collection.
    explicit TskSkinListItem(TCollection* Collection);
    ~TskSkinListItem() override;

    TskCompressedStoredSkin* Skin() const { return FSkin.get(); }
    // At run time the writers only store the name (packing belongs to a form designer).
    const std::string& FileName() const { return FFileName; }
    void SetFileName(std::string Value) { FFileName = std::move(Value); }
    const std::string& CompressedFileName() const { return FCompressedFileName; }
    void SetCompressedFileName(std::string Value) { FCompressedFileName = std::move(Value); }

    // The name and description the skin is listed by.
    const std::string& Name() const;
    void SetName(std::string Value);
    const std::string& Description() const;
    void SetDescription(std::string Value);
    // Both texts come from the stored skin's own description, read the first
    // time either is asked for: a list of many skins unpacks none of them
    // until it is shown (the stored skin's Description is set then too).
    void TakeTextsFromSkin() { textsFromSkin_ = true; }

    // From another item: the texts and a copy of the stored skin's data.
    void Assign(const TPersistent* Source) override;

protected:
    std::string GetDisplayName() const override { return Name(); }
    void DefineProperties(TFiler* Filer) override;

private:
    void ReadTextsFromSkin() const;

    std::unique_ptr<TskCompressedStoredSkin> FSkin;
    std::string FFileName;
    std::string FCompressedFileName;
    mutable std::string FName;
    mutable std::string FDescription;
    mutable bool textsFromSkin_ = false;
};

class TskSkinListItems : public TOwnedCollection {
public:
    explicit TskSkinListItems(TskCompressedSkinList* ASkinList);

    TskSkinListItem* Items(int Index) const { return static_cast<TskSkinListItem*>(TCollection::Items(Index)); }
    TskSkinListItem* Add() { return static_cast<TskSkinListItem*>(TCollection::Add()); }
    TskCompressedSkinList* SkinList() const { return FSkinList; }

private:
    TskCompressedSkinList* FSkinList;
};

class TskCompressedSkinList : public TComponent, public TDefinesProperties {
public:
    explicit TskCompressedSkinList(TComponent* AOwner);
    ~TskCompressedSkinList() override;

    TskSkinListItems* Skins() const { return FSkins.get(); }
    // Copies the given items, stored skins included.
    void SetSkins(const TskSkinListItems* Value) { FSkins->Assign(Value); }

protected:
    void DefineProperties(TFiler* Filer) override;

private:
    std::unique_ptr<TskSkinListItems> FSkins;
};

} // namespace tovrel
