/*
 * Implements the skin data component's options, its clearing, the swap of an already read skin
 * into place, and lookups in its picture and entry lists. Option setters announce a change to the
 * open forms unless the component or its owner is being read from a stream. Setting a stored skin,
 * or a list with a valid SkinIndex, loads a skin at once. ApplySkin brackets replacing the
 * description and pictures with the BeforeChange, Change and AfterChange messages, in that order,
 * even when the replacement fails.
 */
#include "skin/data/SkinData.h"

#include <exception>

#include "platform/rtl/Paths.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Errors.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinCompressedContent.h"
#include "skin/data/SkinCompressedSkinList.h"

namespace tovrel {

TskSkinData::TskSkinData(TComponent* AOwner)
    : TComponent(AOwner), FPicture(std::make_unique<TBitmap>()), FInActivePicture(std::make_unique<TBitmap>()),
      FMask(std::make_unique<TBitmap>())
{}

TskSkinData::~TskSkinData()
{
    // Only marks the skin empty; the unique_ptr members free the pictures.
    Empty = true;
}

// ---- options ----

bool TskSkinData::OwnerReading() const
{
    return ComponentState().Contains(csReading) || (Owner() && Owner()->ComponentState().Contains(csReading));
}

void TskSkinData::SetSkinnableForm(bool Value)
{
    // An unchanged value sends nothing.
    if (Value == FSkinnableForm)
        return;
    FSkinnableForm = Value;
    if (!OwnerReading())
        SendSkinDataMessage(SkinnableFormChangedMessage);
}

void TskSkinData::SetShowLayeredBorders(bool Value)
{
    if (Value == FShowLayeredBorders)
        return;
    FShowLayeredBorders = Value;
    if (!OwnerReading())
        SendSkinDataMessage(ShowLayeredBordersChangedMessage);
}

void TskSkinData::SetResourceStrData(TskResourceStrData* Value)
{
    FResourceStrData = Value;
    // Sent even while the owner is being read, unlike the other option setters.
    SendSkinDataMessage(ResourceStrDataChangedMessage);
}

void TskSkinData::SetCompressedStoredSkin(TskCompressedStoredSkin* Value)
{
    // Passing null only clears the reference; the loaded skin stays.
    FCompressedStoredSkin = Value;
    if (Value)
        LoadCompressedStoredSkin(Value);
}

void TskSkinData::SetSkinList(TskCompressedSkinList* Value)
{
    FCompressedSkinList = Value;
    // An index outside the list, e.g. 5 for a three-item list, keeps the reference but loads
    // nothing.
    if (Value && FCompressedSkinIndex >= 0 && FCompressedSkinIndex < Value->Skins()->Count())
        LoadCompressedStoredSkin(Value->Skins()->Items(FCompressedSkinIndex)->Skin());
}

void TskSkinData::SetSkinIndex(int Value)
{
    if (Value == FCompressedSkinIndex)
        return;
    // Without a list any value is kept, even a negative one. SetSkinList checks it when a list is
    // set.
    if (!FCompressedSkinList) {
        FCompressedSkinIndex = Value;
        return;
    }
    if (Value < 0 || Value >= FCompressedSkinList->Skins()->Count())
        return;
    // The index is stored after the load, so a load that raises leaves the old index in place.
    LoadCompressedStoredSkin(FCompressedSkinList->Skins()->Items(Value)->Skin());
    FCompressedSkinIndex = Value;
}

// ---- clearing ----

void TskSkinData::ClearObjects()
{
    ObjectList.clear();
    CtrlList.clear();
    FActivePictures.clear();
    // -1 marks "no picture", which ActivePicture answers with null.
    LayerFrame.PictureIndex = -1;
    PopupWindow.WindowPictureIndex = -1;
    HintWindow.WindowPictureIndex = -1;
    FActivePicturesNames.clear();
    FSkinColors.SetColorsToDefault();
}

void TskSkinData::ClearAll()
{
    ClearObjects();
    FPicture->Assign(nullptr);
    FMask->Assign(nullptr);
    FInActivePicture->Assign(nullptr);
    FPictureName.clear();
    FInActivePictureName.clear();
    FMaskName.clear();
    Empty = true;
}

void TskSkinData::ClearSkin()
{
    ClearAll();
    SendSkinDataMessage(BeforeChangeSkinDataMessage);
    SendSkinDataMessage(ChangeSkinDataMessage);
    SendSkinDataMessage(AfterChangeSkinDataMessage);
}

void TskSkinData::ApplySkin(TskSkinContent& content, TskSkinDescription& Description)
{
    // Empty is set before BeforeChange goes out, so forms that react to it see no skin.
    Empty = true;
    // ChangeSkinDataProcess is true from BeforeChange through Change and false again before
    // AfterChange is sent.
    ChangeSkinDataProcess = true;
    SendSkinDataMessage(BeforeChangeSkinDataMessage);
    std::exception_ptr failure;
    try {
        ClearAll();
        // Assigns only the description base part, moving the read description into it.
        static_cast<TskSkinDescription&>(*this) = std::move(Description);
        FPicture->Assign(content.Picture.get());
        FInActivePicture->Assign(content.InActivePicture.get());
        FMask->Assign(content.Mask.get());
        FActivePictures = std::move(content.ActivePictures);
        Empty = false;
    } catch (...) {
        // Forms stop drawing from the skin at BeforeChange until Change arrives,
        // so the sequence ends with the default look rather than not at all.
        failure = std::current_exception();
        // After a failure the skin is cleared and stays Empty, so a failed apply ends with no skin
        // rather than the previous one.
        ClearAll();
    }
    SendSkinDataMessage(ChangeSkinDataMessage);
    ChangeSkinDataProcess = false;
    SendSkinDataMessage(AfterChangeSkinDataMessage);
    // Rethrown only after AfterChange, so every BeforeChange sent here is followed by Change and
    // AfterChange.
    if (failure)
        std::rethrow_exception(failure);
}

// ---- pictures and lookups ----

TBitmap* TskSkinData::ActivePicture(int Index) const
{
    // A negative index such as -1 from a PictureIndex returns null.
    if (Index < 0 || Index >= int(FActivePictures.size()))
        return nullptr;
    return FActivePictures[std::size_t(Index)].get();
}

void TskSkinData::AddBitMap(const std::string& FileName)
{
    auto bitmap = std::make_unique<TBitmap>();
    // Loaded before either list grows, so a file that fails to load leaves both lists the same
    // length.
    bitmap->LoadFromFile(FileName);
    FActivePicturesNames.push_back(ExtractFileName(FileName));
    FActivePictures.push_back(std::move(bitmap));
}

void TskSkinData::DeleteBitMap(int Index)
{
    // Both lengths are checked, so an index is refused when either list is too short.
    if (Index < 0 || Index >= int(FActivePictures.size()) || Index >= int(FActivePicturesNames.size()))
        ListIndexError(Index);
    FActivePicturesNames.erase(FActivePicturesNames.begin() + Index);
    FActivePictures.erase(FActivePictures.begin() + Index);
}

int TskSkinData::GetIndex(std::string_view AIDName) const
{
    return FindSkinObject(ObjectList, AIDName);
}

int TskSkinData::GetControlIndex(std::string_view AIDName) const
{
    return FindSkinControl(CtrlList, AIDName);
}

} // namespace tovrel
