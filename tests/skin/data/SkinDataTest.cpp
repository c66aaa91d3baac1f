// The skin data object: loading an INI skin folder, lookups, clearing, the
// skin-change broadcast and its order, SkinIndex with a skin list.
#include <filesystem>

#include <gtest/gtest.h>

#include "SkinDataTestSkin.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ControlTestSupport.h"
#include "platform/vcl/Errors.h"
#include "skin/data/ResourceStrData.h"
#include "skin/data/SkinCompressedSkinList.h"

namespace tovrel::test {
namespace {

// The three messages of one skin change, in the order forms must receive them.
const std::vector<unsigned> kChangeSequence{BeforeChangeSkinDataMessage, ChangeSkinDataMessage,
                                            AfterChangeSkinDataMessage};

class SkinDataTest : public ControlTest {
protected:
    // Each test gets its own temporary folder for skin files, and a log that every TRecorderForm
    // created with it writes its received messages to.
    TTempFolder folder{"skindata"};
    TSkinMessageLog log;
};

TEST_F(SkinDataTest, NewObjectIsEmptyAndFindsNothing)
{
    TskSkinData skin(nullptr);
    EXPECT_TRUE(skin.Empty);
    EXPECT_FALSE(skin.ChangeSkinDataProcess);
    EXPECT_EQ(-1, skin.GetControlIndex("button"));
    EXPECT_EQ(-1, skin.GetIndex("closebutton"));
    EXPECT_EQ(nullptr, skin.ActivePicture(0));
    EXPECT_TRUE(skin.FPicture->Empty());
    EXPECT_EQ(-1, skin.BGPictureIndex);
}

TEST_F(SkinDataTest, LoadsAFolderAndAnnouncesIt)
{
    // WriteTestSkin with no number writes skin 0, whose name is Test skin 0. It returns the path
    // of the INI file.
    const std::string iniFile = WriteTestSkin(folder.Path());
    TRecorderForm form(nullptr, "form", log);
    TskSkinData skin(nullptr);
    skin.LoadFromFile(iniFile);

    EXPECT_FALSE(skin.Empty);
    EXPECT_EQ("Test skin 0", skin.SkinName);
    EXPECT_EQ(40, skin.FPicture->Width());
    EXPECT_EQ(30, skin.FMask->Height());
    EXPECT_TRUE(skin.FInActivePicture->Empty());
    ASSERT_EQ(2u, skin.FActivePictures.size());
    EXPECT_EQ(16, skin.ActivePicture(0)->Width());
    EXPECT_EQ(nullptr, skin.ActivePicture(2));
    EXPECT_EQ(skin.FActivePicturesNames, (std::vector<std::string>{"active0.bmp", "active1.bmp"}));
    EXPECT_EQ(0, skin.GetIndex("closebutton"));
    // The unknown kind adds nothing, the first "button" wins, names keep their case.
    ASSERT_EQ(3u, skin.CtrlList.size());
    EXPECT_EQ(0, skin.GetControlIndex("button"));
    EXPECT_EQ(1, skin.GetControlIndex("panel"));
    EXPECT_EQ(-1, skin.GetControlIndex("Button"));
    EXPECT_EQ(-1, skin.GetControlIndex("mystery"));

    EXPECT_EQ(Messages(log), kChangeSequence);
    const WPARAM sender = reinterpret_cast<WPARAM>(&skin);
    // The message carries the skin object's address as its sender. The last field is true in the
    // Before message (the skin was still empty) and false once the change has happened.
    EXPECT_EQ(log[0], (TSkinMessage{"form", BeforeChangeSkinDataMessage, sender, 1000, true}));
    EXPECT_EQ(log[1], (TSkinMessage{"form", ChangeSkinDataMessage, sender, 1000, false}));
    EXPECT_FALSE(skin.ChangeSkinDataProcess);
}

TEST_F(SkinDataTest, FileThatIsNoSkinChangesNothing)
{
    TskSkinData skin(nullptr);
    skin.LoadFromFile(WriteTestSkin(folder.Path()));
    // The form is created after the first load, so the log holds only what the two later loads
    // send.
    TRecorderForm form(nullptr, "form", log);

    TskIniFile ini;
    ini.LoadFromFile(folder.File("skin.ini"));
    ini.EraseSection("SKINCONTROLS");
    ini.SaveToFile(folder.File("noskin.ini"));
    // A file without the SKINCONTROLS section, or one that does not exist, is ignored: no message
    // is sent and the loaded skin keeps its three controls.
    skin.LoadFromFile(folder.File("noskin.ini"));
    skin.LoadFromFile(folder.File("missing.ini"));

    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(skin.Empty);
    EXPECT_EQ(3u, skin.CtrlList.size());
}

// A load that fails part-way raises and leaves the previous skin; forms hear
// nothing, so none is left waiting for the end of a change.
TEST_F(SkinDataTest, FailedLoadKeepsThePreviousSkinAndSendsNothing)
{
    TskSkinData skin(nullptr);
    TTempFolder good("good"), broken("broken");
    // The previous skin is number 1. Each broken copy is written fresh as number 2 and then
    // damaged, so any change to the skin text would show.
    skin.LoadFromFile(WriteTestSkin(good.Path(), 1));
    const std::string before = DescriptionText(skin);

    struct TCase {
        const char* What;
        void (*Damage)(const std::filesystem::path&);
    };
    const TCase cases[] = {
        {"missing active picture", [](const std::filesystem::path& f) { std::filesystem::remove(f / "active1.bmp"); }},
        {"picture that is no BMP",
         [](const std::filesystem::path& f) { std::filesystem::resize_file(f / "main.bmp", 20); }},
        {"malformed rectangle",
         [](const std::filesystem::path& f) {
             TskIniFile ini;
             ini.LoadFromFile(f / "skin.ini");
             ini.WriteString("FORMINFO", "clientrect", "1,2");
             ini.SaveToFile(f / "skin.ini");
         }},
        {"active picture without a name",
         [](const std::filesystem::path& f) {
             TskIniFile ini;
             ini.LoadFromFile(f / "skin.ini");
             ini.WriteInteger("PICTURES", "activepicturescount", 3);
             ini.SaveToFile(f / "skin.ini");
         }},
    };
    TRecorderForm form(nullptr, "form", log);
    for (const TCase& c : cases) {
        const std::string iniFile = WriteTestSkin(broken.Path(), 2);
        c.Damage(broken.Path());
        // Each damage makes the load throw, but the skin must still be non-empty, not left in a
        // change, identical in its description, and holding its two active pictures.
        EXPECT_THROW(skin.LoadFromFile(iniFile), Exception) << c.What;
        EXPECT_FALSE(skin.Empty) << c.What;
        EXPECT_FALSE(skin.ChangeSkinDataProcess) << c.What;
        EXPECT_EQ(before, DescriptionText(skin)) << c.What;
        EXPECT_EQ(2u, skin.FActivePictures.size()) << c.What;
    }
    // The form has existed since before the loop, so an empty log means no failed load sent any
    // message.
    EXPECT_TRUE(log.empty());
}

TEST_F(SkinDataTest, ClearSkinAnnouncesAnEmptySkin)
{
    TskSkinData skin(nullptr);
    skin.LoadFromFile(WriteTestSkin(folder.Path()));
    TRecorderForm form(nullptr, "form", log);
    skin.ClearSkin();

    EXPECT_EQ(Messages(log), kChangeSequence);
    // Every message of a clear, Before included, reports the skin as empty.
    for (const TSkinMessage& m : log)
        EXPECT_TRUE(m.SkinEmpty);
    EXPECT_EQ(-1, skin.GetControlIndex("button"));
    EXPECT_TRUE(skin.FActivePictures.empty());
    EXPECT_TRUE(skin.FActivePicturesNames.empty());
    EXPECT_TRUE(skin.FPicture->Empty());
    EXPECT_EQ(-1, skin.LayerFrame.PictureIndex);
    EXPECT_EQ(SkinSystemColor(15), skin.SkinColors().cBtnFace());
}

TEST_F(SkinDataTest, StoreToDiskWritesAFolderThatLoadsTheSameSkin)
{
    TskSkinData skin(nullptr);
    skin.LoadFromFile(WriteTestSkin(folder.Path(), 3));
    TTempFolder copy("copy");
    skin.StoreToDisk(copy.File("copy.ini"));
    TskSkinData reloaded(nullptr);
    reloaded.LoadFromFile(copy.File("copy.ini"));
    // Writing to a new folder and reading it back must give the same skin as the original.
    ExpectSameSkin(skin, reloaded);
}

// Writing into an existing file rewrites the skin's sections and keeps the others.
TEST_F(SkinDataTest, SaveToFileKeepsTheFilesOtherSections)
{
    TskSkinData skin(nullptr);
    skin.LoadFromFile(WriteTestSkin(folder.Path()));
    // The existing file has its own NOTES section and an old VERSION section; saving must keep
    // NOTES and replace VERSION completely, so the stale key disappears.
    TskIniFile old("[NOTES]\nowner=me\n[VERSION]\nskinname=Old\nstale=1\n");
    old.SaveToFile(folder.File("target.ini"));
    skin.SaveToFile(folder.File("target.ini"));

    TskIniFile written;
    written.LoadFromFile(folder.File("target.ini"));
    EXPECT_EQ("me", written.ReadString("NOTES", "owner", ""));
    EXPECT_EQ(skin.SkinName, written.ReadString("VERSION", "skinname", ""));
    EXPECT_FALSE(written.ValueExists("VERSION", "stale"));
    EXPECT_TRUE(CheckSkinFile(written));
}

TEST_F(SkinDataTest, PictureNamesWithAFolderAreStoredAndLoadedBackInsideTheFolder)
{
    TskSkinData skin(nullptr);
    skin.LoadFromFile(WriteTestSkin(folder.Path()));
    skin.FPictureName = "pics/main.bmp";
    // A name that climbs out of the folder is still written inside the copy folder, as the exists
    // check below shows, while a subfolder name keeps its subfolder.
    skin.FActivePicturesNames[0] = "../active0.bmp";
    TTempFolder copy("copy");
    skin.StoreToDisk(copy.File("copy.ini"));
    EXPECT_TRUE(std::filesystem::exists(copy.File("pics/main.bmp")));
    EXPECT_TRUE(std::filesystem::exists(copy.File("active0.bmp")));

    TskSkinData reloaded(nullptr);
    reloaded.LoadFromFile(copy.File("copy.ini"));
    EXPECT_FALSE(reloaded.Empty);
    EXPECT_EQ("pics/main.bmp", reloaded.FPictureName);
    ExpectSameSkin(skin, reloaded);
}

TEST_F(SkinDataTest, AddAndDeletePictures)
{
    TskSkinData skin(nullptr);
    skin.LoadFromFile(WriteTestSkin(folder.Path()));
    // Adding main.bmp appends both its name and its 40-pixel-wide picture after the two active
    // pictures.
    skin.AddBitMap(folder.File("main.bmp"));
    EXPECT_EQ("main.bmp", skin.FActivePicturesNames.back());
    EXPECT_EQ(3u, skin.FActivePictures.size());
    EXPECT_EQ(40, skin.ActivePicture(2)->Width());
    // A file that does not exist throws and leaves the three names as they were.
    EXPECT_THROW(skin.AddBitMap(folder.File("none.bmp")), Exception);
    EXPECT_EQ(3u, skin.FActivePicturesNames.size());

    // Deleting index 0 shifts the others down, so active1.bmp (5 pixels wide) becomes picture 0.
    // With two pictures left, index 2 and -1 are both out of range.
    skin.DeleteBitMap(0);
    EXPECT_EQ(skin.FActivePicturesNames, (std::vector<std::string>{"active1.bmp", "main.bmp"}));
    EXPECT_EQ(5, skin.ActivePicture(0)->Width());
    EXPECT_THROW(skin.DeleteBitMap(2), EListError);
    EXPECT_THROW(skin.DeleteBitMap(-1), EListError);
}

// ---- broadcast order ----

class SkinDataBroadcastTest : public SkinDataTest {
protected:
    // Forms a, b, c in the screen's list in that order (most recently activated first).
    void MakeForms()
    {
        a = std::make_unique<TRecorderForm>(nullptr, "a", log);
        b = std::make_unique<TRecorderForm>(nullptr, "b", log);
        c = std::make_unique<TRecorderForm>(nullptr, "c", log);
    }
    std::unique_ptr<TRecorderForm> a, b, c;
};

// A recorder form under the layer window's class name. The tests leave it out of the expected
// receivers, so every broadcast here must skip it.
class TskFormLayerWindow : public TRecorderForm {
public:
    using TRecorderForm::TRecorderForm;
};

TEST_F(SkinDataBroadcastTest, OrderFollowsTheOwnerAndTheLayeredBorders)
{
    TRecorderForm owner(nullptr, "owner", log);
    MakeForms();
    TskFormLayerWindow layer(nullptr, "layer", log);
    // The skin belongs to the owner form, and the owner form's destruction frees it.
    auto* skin = new TskSkinData(&owner); // freed with its owner
    // Names in the screen's order, as the log writes them.
    std::vector<std::string> names;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form == &layer)
            continue;
        // Any form that is not the owner, a or b is labelled "c"; the assertion that there are
        // exactly four forms guards that.
        names.push_back(form == &owner ? "owner" : form == a.get() ? "a" : form == b.get() ? "b" : "c");
    }
    ASSERT_EQ(4u, names.size());

    // Layered borders off: the owner first, then the others in the screen's order.
    skin->SetShowLayeredBorders(false);
    std::vector<std::string> expected{"owner"};
    for (const std::string& name : names)
        if (name != "owner")
            expected.push_back(name);
    EXPECT_EQ(Receivers(log), expected);

    // On, without a layered frame in the skin: the screen's order, owner included.
    log.clear();
    skin->SetShowLayeredBorders(true);
    EXPECT_EQ(Receivers(log), names);

    // On, with a layered frame: reversed.
    log.clear();
    // Writing the field directly sends nothing, so the change message is sent explicitly to show
    // the order used when a layered frame is present.
    skin->LayerFrame.PictureIndex = 5;
    skin->SendSkinDataMessage(ChangeSkinDataMessage);
    EXPECT_EQ(Receivers(log), std::vector<std::string>(names.rbegin(), names.rend()));
}

// Only an owner that is a TForm (or derived from it) hears first.
TEST_F(SkinDataBroadcastTest, AnOwnerThatIsNoTFormHearsInTheScreensOrder)
{
    MakeForms();
    TRecorderFormOf<TCustomForm> owner(nullptr, "owner", log);
    auto* skin = new TskSkinData(&owner); // freed with its owner
    std::vector<std::string> names;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        names.push_back(form == &owner ? "owner" : form == a.get() ? "a" : form == b.get() ? "b" : "c");
    }
    // Because the owner is not already first in the screen's order, the check below can tell
    // owner-first apart from plain screen order.
    ASSERT_NE("owner", names.front());
    skin->SetShowLayeredBorders(false);
    EXPECT_EQ(Receivers(log), names);
}

TEST_F(SkinDataBroadcastTest, OptionWritersBroadcastOnlyOnChange)
{
    MakeForms();
    TskSkinData skin(nullptr);
    // On a new skin, true is already the value of both options, so these calls broadcast nothing;
    // only the change to false sends one message to each of the three forms.
    skin.SetShowLayeredBorders(true);
    skin.SetSkinnableForm(true);
    EXPECT_TRUE(log.empty());
    skin.SetSkinnableForm(false);
    EXPECT_EQ(Messages(log), std::vector<unsigned>(3, SkinnableFormChangedMessage));

    // The string table broadcasts on every assignment, the same table too.
    log.clear();
    TskResourceStrData strings(nullptr);
    skin.SetResourceStrData(&strings);
    skin.SetResourceStrData(&strings);
    // Two assignments of the same table, each reaching all three forms, give six messages.
    EXPECT_EQ(Messages(log), std::vector<unsigned>(6, ResourceStrDataChangedMessage));

    // While the owner is being read, option changes are only stored.
    log.clear();
    TComponent owner(nullptr);
    // The skin is owned by a plain component, and its destruction frees the skin. Between
    // BeginLoading and EndLoading, the new value is stored but not announced.
    auto* owned = new TskSkinData(&owner);
    owner.BeginLoading();
    owned->SetShowLayeredBorders(false);
    owner.EndLoading();
    EXPECT_FALSE(owned->ShowLayeredBorders());
    EXPECT_TRUE(log.empty());
}

// ---- SkinIndex with a skin list ----

class SkinIndexTest : public SkinDataTest {
protected:
    void SetUp() override
    {
        SkinDataTest::SetUp();
        for (int i = 0; i < 7; ++i) {
            TTempFolder skinFolder("item" + std::to_string(i));
            // skinFolder goes out of scope at the end of each iteration, so the tests use only
            // what LoadFromIniFile put into each of the seven list items (skins 0 to 6).
            list.Skins()->Add()->Skin()->LoadFromIniFile(WriteTestSkin(skinFolder.Path(), i));
        }
    }
    std::string LoadedName(const TskSkinData& skin) const { return skin.SkinName; }

    TskCompressedSkinList list{nullptr};
};

TEST_F(SkinIndexTest, ItemsAreNamedByPosition)
{
    EXPECT_EQ("skSkin0", list.Skins()->Items(0)->Name());
    EXPECT_EQ("skSkin6", list.Skins()->Items(6)->DisplayName());
}

TEST_F(SkinIndexTest, IndexChoosesTheItemWithinTheList)
{
    TskSkinData skin(nullptr);
    // Setting the index before there is a list only stores it; attaching the list then loads item
    // 1.
    skin.SetSkinIndex(1);
    skin.SetSkinList(&list);
    EXPECT_EQ("Test skin 1", LoadedName(skin));
    // The form is created after the first load, so each case's log holds only what that call
    // sends.
    TRecorderForm form(nullptr, "form", log);

    struct TCase {
        int Value;
        int IndexAfter;
        const char* SkinAfter;
        bool Announced;
    };
    const TCase cases[] = {
        {7, 1, "Test skin 1", false},  // beyond the list: ignored
        {-1, 1, "Test skin 1", false}, // negative: ignored
        {1, 1, "Test skin 1", false},  // the current value: nothing reloads
        {3, 3, "Test skin 3", true},   {6, 6, "Test skin 6", true},
    };
    for (const TCase& c : cases) {
        log.clear();
        skin.SetSkinIndex(c.Value);
        EXPECT_EQ(c.IndexAfter, skin.SkinIndex()) << c.Value;
        EXPECT_EQ(c.SkinAfter, LoadedName(skin)) << c.Value;
        // Only a valid index that differs from the current one reloads the skin and sends the full
        // change sequence.
        EXPECT_EQ(Messages(log), c.Announced ? kChangeSequence : std::vector<unsigned>{}) << c.Value;
    }
}

TEST_F(SkinIndexTest, WithoutAListTheIndexIsStoredForLater)
{
    TskSkinData skin(nullptr);
    skin.SetSkinIndex(2);
    EXPECT_EQ(2, skin.SkinIndex());
    EXPECT_TRUE(skin.Empty);
    skin.SetSkinIndex(-5);
    EXPECT_EQ(-5, skin.SkinIndex());
    // Even a negative index is kept while there is no list; when the list arrives, -5 matches no
    // item and the skin stays empty.
    skin.SetSkinList(&list); // -5 is no item: nothing loads
    EXPECT_TRUE(skin.Empty);
    skin.SetSkinIndex(2);
    EXPECT_EQ("Test skin 2", LoadedName(skin));
}

TEST_F(SkinIndexTest, AnIndexWhoseItemFailsToLoadIsNotTaken)
{
    TskSkinData skin(nullptr);
    skin.SetSkinList(&list);
    EXPECT_EQ("Test skin 0", LoadedName(skin));
    TMemoryStream garbage;
    garbage.WriteValue<std::int32_t>(3);
    garbage.WriteValue<std::int32_t>(4);
    garbage.WriteValue<std::int32_t>(0x12345678);
    // Item 4 is loaded from these arbitrary bytes, so loading it into the skin later fails.
    list.Skins()->Items(4)->Skin()->LoadFromCompressStream(garbage);
    EXPECT_THROW(skin.SetSkinIndex(4), Exception);
    // The failed load leaves the index at 0 and skin 0 in place.
    EXPECT_EQ(0, skin.SkinIndex());
    EXPECT_EQ("Test skin 0", LoadedName(skin));
}

TEST_F(SkinIndexTest, FreedListStoredSkinAndStringTableAreDropped)
{
    TskSkinData skin(nullptr);
    TComponent window(nullptr);
    auto* strings = new TskResourceStrData(&window);
    skin.SetResourceStrData(strings);
    EXPECT_EQ(strings, skin.ResourceStrData());
    auto* ownedList = new TskCompressedSkinList(nullptr);
    ownedList->SetSkins(list.Skins());
    ASSERT_EQ(7, ownedList->Skins()->Count());
    auto* stored = new TskCompressedStoredSkin(nullptr);
    stored->Assign(list.Skins()->Items(5)->Skin());
    // Attaching the stored skin loads its copy of skin 5 at once. Setting index 0 and then the
    // list loads skin 0 in its place.
    skin.SetCompressedStoredSkin(stored);
    EXPECT_EQ("Test skin 5", LoadedName(skin));
    skin.SetSkinIndex(0);
    skin.SetSkinList(ownedList);
    EXPECT_EQ("Test skin 0", LoadedName(skin));

    // Freeing each of the three objects clears the skin's pointer to it, while the skin loaded
    // last is kept.
    TObject::Free(ownedList);
    TObject::Free(stored);
    TObject::Free(strings);
    EXPECT_EQ(nullptr, skin.SkinList());
    EXPECT_EQ(nullptr, skin.ResourceStrData());
    EXPECT_EQ(nullptr, skin.CompressedStoredSkin());
    skin.SetSkinIndex(4); // no list any more: only stored
    EXPECT_EQ("Test skin 0", LoadedName(skin));
}

} // namespace
} // namespace tovrel::test
