#pragma once
// A shown, sizeable form carrying the skinned form component, with one of
// the stored user skins or none, the layer entries bound as the program binds them.
#include "../../platform/vcl/ControlTestSupport.h"
#include "../ProgramLayerEntries.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/wm/Input.h"
#include "skin/data/SkinCompressedSkinList.h"
#include "skin/data/SkinFixedEntries.h"
#include "skin/forms/SkinForm.h"
#include "skin/stored/StoredSkins.h"

namespace tovrel::test {

// A 30 x 30 layer picture: the form covers (5, 5)-(25, 25), the corners
// reach 8 pixels in, the margin is half transparent.
inline TskDataSkinLayerFrame LayerEntry()
{
    TskDataSkinLayerFrame e;
    e.ClRect = Rect(5, 5, 25, 25);
    e.LTPoint = {8, 8};
    e.RTPoint = {22, 8};
    e.LBPoint = {8, 22};
    e.RBPoint = {22, 22};
    e.AlphaBlendValue = 255;
    e.InActiveAlphaBlendValue = 180;
    return e;
}

class SkinFormTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        skins = std::make_unique<TskCompressedSkinList>(nullptr);
        AddStoredSkins(*skins, TStoredSkinRole::User);
    }
    void TearDown() override
    {
        form.reset();
        skin.reset();
        ControlTest::TearDown();
    }
    // A skin data with stored user skin `index` loaded.
    TskSkinData* LoadSkin(int index)
    {
        form.reset();
        skin = std::make_unique<TskSkinData>(nullptr);
        skin->SetSkinList(skins.get());
        skin->SetSkinIndex(index);
        return skin.get();
    }
    // Loads the first stored user skin with a mask and gives its index; -1 when none has one.
    int LoadMaskedSkin()
    {
        for (int i = 0; i < skins->Skins()->Count(); ++i)
            if (TskSkinData* data = LoadSkin(i); data->FMask && !data->FMask->Empty())
                return i;
        return -1;
    }
    // The form at (left, top), width x height, skinned by `data` (null: no skin), not shown yet;
    // with `mainForm`, made by the application as its main form.
    TskSkinForm* MakeSkinned(TskSkinData* data, TRect bounds, bool mainForm = false)
    {
        if (mainForm) {
            // The application takes the first form made as its main form.
            form.reset();
            TForm* made = nullptr;
            Application->CreateForm(made);
            form.reset(made);
        } else {
            form = std::make_unique<TForm>(nullptr);
        }
        form->SetBorderStyle(bsSizeable);
        form->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        form->SetCaption("Frame");
        auto* skinForm = new TskSkinForm(form.get());
        skinForm->SetSkinData(data);
        return skinForm;
    }
    // The same, shown and active.
    TskSkinForm* ShowSkinned(TskSkinData* data, TRect bounds)
    {
        TskSkinForm* skinForm = MakeSkinned(data, bounds);
        form->Show();
        Pump();
        return skinForm;
    }
    // Stored skin 1 with the layer entry and its pictures.
    TskSkinData* LayeredSkin(const TskDataSkinLayerFrame& e)
    {
        TskSkinData* data = LoadSkin(1);
        auto picture = std::make_unique<TBitmap>(30, 30);
        auto mask = std::make_unique<TBitmap>(30, 30);
        mask->Canvas()->Brush()->SetColor(TColor(RGB(128, 128, 128)));
        mask->Canvas()->FillRect(Rect(0, 0, 30, 30));
        picture->Canvas()->Brush()->SetColor(TColor(RGB(20, 40, 200)));
        picture->Canvas()->FillRect(Rect(0, 0, 30, 30));
        data->FActivePictures.push_back(std::move(picture));
        data->FActivePictures.push_back(std::move(mask));
        data->LayerFrame = e;
        data->LayerFrame.PictureIndex = int(data->FActivePictures.size()) - 2;
        data->LayerFrame.MaskPictureIndex = int(data->FActivePictures.size()) - 1;
        return data;
    }
    TPoint Screen(TPoint inWindow) const { return {form->Left() + inWindow.X, form->Top() + inWindow.Y}; }
    // The frame's hit code at a point in window coordinates.
    LRESULT HitAt(TPoint inWindow) const
    {
        const TPoint s = Screen(inWindow);
        return SendMessage(form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(s.X, s.Y));
    }
    // Press at a screen point, move by `by`, release there.
    static void Drag(TPoint from, TPoint by)
    {
        const TPoint to{from.X + by.X, from.Y + by.Y};
        InjectMouseMove(from);
        InjectMouseButton(0, true, from);
        InjectMouseMove(to);
        InjectMouseButton(0, false, to);
        Pump();
    }
    void Tick(int ms)
    {
        for (int t = 0; t < ms; t += 25) {
            clock->Advance(25);
            Pump();
        }
    }

    TProgramLayerEntries layerEntries;
    std::unique_ptr<TskCompressedSkinList> skins;
    std::unique_ptr<TskSkinData> skin;
    std::unique_ptr<TForm> form;
};

} // namespace tovrel::test
