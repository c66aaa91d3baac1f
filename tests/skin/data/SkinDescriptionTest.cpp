// The description as a whole: the five-section test, the entry lists, the
// form information with its completion, and the fixed entries.
#include <gtest/gtest.h>

#include "skin/data/SkinButtonEntries.h"
#include "skin/data/SkinDataTestSupport.h"
#include "skin/data/SkinDescription.h"
#include "skin/data/SkinDescriptionText.h"
#include "skin/data/SkinFixedEntries.h"
#include "skin/data/SkinFrameEntries.h"
#include "skin/data/SkinPanelEntries.h"

namespace tovrel::test {
namespace {

// The smallest text that counts as a skin: each of the five sections holds one key, whatever its
// value.
constexpr const char* kRequired = "[VERSION]\nver=1\n[PICTURES]\npicture=main.bmp\n[FORMINFO]\nborderwidth=2\n"
                                  "[SKINOBJECTS]\ncount=0\n[SKINCONTROLS]\ncount=0\n";

TEST(SkinDescription, OnlyTextsWithTheFiveKeyedSectionsAreSkins)
{
    struct Case {
        std::string Text;
        bool IsSkin;
    };
    // Case two repeats [SKINCONTROLS] without keys, which merges into the earlier one; case three
    // uses lower-case section names, an empty picture and an arbitrary FORMINFO key; case four has
    // a keyless SKINCONTROLS, which counts as missing; case five lacks FORMINFO.
    const Case cases[] = {
        {kRequired, true},
        {std::string(kRequired) + "[SKINCONTROLS]\n", true},
        {"[version]\nver=1\n[pictures]\npicture=\n[forminfo]\nx=1\n[skinobjects]\ncount=0\n[skincontrols]\ncount=0\n",
         true},
        {"[VERSION]\nver=1\n[PICTURES]\npicture=main.bmp\n[FORMINFO]\nborderwidth=2\n[SKINOBJECTS]\ncount=0\n"
         "[SKINCONTROLS]\n",
         false},
        {"[VERSION]\nver=1\n[PICTURES]\npicture=main.bmp\n[SKINOBJECTS]\ncount=0\n[SKINCONTROLS]\ncount=0\n", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckSkinFile(TskIniFile(c.Text)), c.IsSkin) << c.Text;
}

TEST(SkinDescription, EntryListsSkipUnknownKindsAndKeepFileOrder)
{
    // Of keys 0 to 6 three survive: 0 has the kind word "Button", 2 an unknown kind, 4 no colon
    // and 5 is absent, while 1, 3 and 6 are read; key 7 lies past the count and is not read as an
    // entry.
    const TskIniFile ini("[SKINCONTROLS]\ncount=7\n"
                         "0=first:Button\n" // kind words compare with case
                         "1=a:button\n"
                         "2=b:nosuchkind\n"
                         "3=a:panel\n" // same name again: a second entry reading the same section
                         "4=nocolon\n"
                         "6=last:bevel\n"   // line 5 is missing
                         "7=beyond:bevel\n" // past the count
                         "[a]\nfontheight=20\n");
    TskControlList controls;
    ReadSkinControls(ini, controls);
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_EQ(SkinControlKindWord(*controls[0]), "button");
    EXPECT_EQ(SkinControlKindWord(*controls[1]), "panel");
    EXPECT_EQ(controls[2]->IDName, "last");
    // Both entries named "a" read the one [a] section, so each gets its font height.
    EXPECT_EQ(dynamic_cast<TskDataSkinButtonControl&>(*controls[0]).FontHeight, 20);
    EXPECT_EQ(dynamic_cast<TskDataSkinPanelControl&>(*controls[1]).FontHeight, 20);
    // Gives the first index with the exact name, and -1 for a different case or for a line that
    // was dropped.
    EXPECT_EQ(FindSkinControl(controls, "a"), 0);
    EXPECT_EQ(FindSkinControl(controls, "A"), -1);
    EXPECT_EQ(FindSkinControl(controls, "b"), -1);

    TskObjectList objects;
    // A count far beyond the keys present still yields only the keys that exist, and entries
    // follow their key numbers, not their order in the text, so "closebutton" is entry 0.
    ReadSkinObjects(TskIniFile("[SKINOBJECTS]\ncount=2000000000\n1=caption:caption\n0=closebutton:stdbutton\n"),
                    objects);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->IDName, "closebutton");
    EXPECT_EQ(FindSkinObject(objects, "caption"), 1);
}

TEST(SkinDescription, WrittenListsGiveBackTheSameClassesAndValues)
{
    TskControlList controls;
    // The kind word comes first and the entry name second; the written line reverses them as
    // name:kind.
    controls.push_back(CreateSkinControlEntry("menubutton", "toolmenubutton"));
    controls.push_back(CreateSkinControlEntry("memo", "memo"));
    controls.push_back(CreateSkinControlEntry("checklistbox", "clb"));
    dynamic_cast<TskDataSkinMenuButtonControl&>(*controls[0]).TrackButtonRect = TRect{1, 2, 3, 4};
    TskObjectList objects;
    objects.push_back(CreateSkinObjectEntry("mainmenubarbutton", "mdiclose"));
    objects.push_back(CreateSkinObjectEntry("mainmenubaritem", "mbi"));

    TskIniFile ini;
    WriteSkinObjects(ini, objects);
    WriteSkinControls(ini, controls);
    // count comes first, then one name:kind line per entry, keyed from 0 in list order.
    EXPECT_EQ(test::SectionText(ini, "SKINCONTROLS"), "count=3\n0=toolmenubutton:menubutton\n1=memo:memo\n"
                                                      "2=clb:checklistbox\n");
    EXPECT_EQ(test::SectionText(ini, "SKINOBJECTS"), "count=2\n0=mdiclose:mainmenubarbutton\n1=mbi:mainmenubaritem\n");

    // Reading from the written text puts the whole round trip through serialisation, not through
    // the same object.
    const TskIniFile reread(ini.GetText());
    TskControlList controlsBack;
    ReadSkinControls(reread, controlsBack);
    ASSERT_EQ(controlsBack.size(), 3u);
    // The rectangle lives in the entry's own section, so its survival shows that section is
    // written and read too.
    EXPECT_EQ(dynamic_cast<TskDataSkinMenuButtonControl&>(*controlsBack[0]).TrackButtonRect, (TRect{1, 2, 3, 4}));
    TskObjectList objectsBack;
    ReadSkinObjects(reread, objectsBack);
    ASSERT_EQ(objectsBack.size(), 2u);
    EXPECT_EQ(SkinObjectKindWord(*objectsBack[0]), "mainmenubarbutton");
    EXPECT_EQ(SkinObjectKindWord(*objectsBack[1]), "mainmenubaritem");
}

// Entry classes of a program's own, derived from the format's, are written
// under their nearest format class's word, so they read back as that class.
class TMyMenuButton : public TskDataSkinMenuButtonControl {
public:
    using TskDataSkinMenuButtonControl::TskDataSkinMenuButtonControl;
};
class TMyMenuBarButton : public TskDataSkinMainMenuBarButton {
public:
    using TskDataSkinMainMenuBarButton::TskDataSkinMainMenuBarButton;
};

TEST(SkinDescription, DerivedEntryClassesAreWrittenUnderTheirNearestKind)
{
    TskControlList controls;
    controls.push_back(std::make_unique<TMyMenuButton>("mine"));
    TskObjectList objects;
    objects.push_back(std::make_unique<TMyMenuBarButton>("bar"));
    objects.push_back(std::make_unique<TskDataSkinMainMenuBarButton>("plain"));
    TskIniFile ini;
    WriteSkinControls(ini, controls);
    WriteSkinObjects(ini, objects);
    // Written under the base class's kind word, so the format reads it back as the base class.
    EXPECT_EQ(ini.ReadString("SKINCONTROLS", "0", ""), "mine:menubutton");
    EXPECT_EQ(ini.ReadString("SKINOBJECTS", "0", ""), "bar:mainmenubarbutton");
    EXPECT_EQ(ini.ReadString("SKINOBJECTS", "1", ""), "plain:mainmenubarbutton");

    TskControlList readControls;
    ReadSkinControls(ini, readControls);
    ASSERT_EQ(readControls.size(), 1u);
    // dynamic_cast checks only that the entry is a menu button control or derived from it.
    EXPECT_NE(dynamic_cast<TskDataSkinMenuButtonControl*>(readControls[0].get()), nullptr);
}

TEST(SkinDescription, EntryNamesHoldingABracketAreWrittenAndReadBack)
{
    // The entry's name becomes the header "[a]b]" of its section.
    TskControlList controls;
    // FontHeight 20 can only come from the section whose header is "[a]b]", so the name is matched
    // with its bracket kept.
    ReadSkinControls(TskIniFile("[SKINCONTROLS]\ncount=1\n0=a]b:button\n[a]b]\nfontheight=20\n"), controls);
    ASSERT_EQ(controls.size(), 1u);
    ASSERT_EQ(controls[0]->IDName, "a]b");

    TskIniFile ini;
    WriteSkinControls(ini, controls);
    TskControlList back;
    // Reparsing the written text checks the bracket survives writing as well as reading.
    ReadSkinControls(TskIniFile(ini.GetText()), back);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->IDName, "a]b");
    EXPECT_EQ(dynamic_cast<TskDataSkinButtonControl&>(*back[0]).FontHeight, 20);
}

TEST(SkinDescription, FormInfoIsCompletedAfterReading)
{
    // Corners LT 2,3, RT 90,4, LB 1,70 and RB 95,80 lie partly outside the client rectangle
    // 5,20,85,75.
    const std::string corners = "[FORMINFO]\nlefttoppoint=2,3\nrighttoppoint=90,4\nleftbottompoint=1,70\n"
                                "rightbottompoint=95,80\nclientrect=5,20,85,75\n";
    TskFormInfo withMask;
    // RT's hit-test point 88,0 has a zero Y, so it takes the corner 90,4, while LB's 6,66 is kept
    // as read.
    withMask.LoadFormInfo(TskIniFile(corners + "hittestrighttoppoint=88,0\nhittestleftbottompoint=6,66\n"), true);
    EXPECT_EQ(withMask.MaskRectArea, (TRect{5, 20, 85, 75})) << "an empty mask area becomes the client rectangle";
    EXPECT_EQ(withMask.HitTestLTPoint, (TPoint{2, 3})) << "an absent hit-test point takes its corner";
    EXPECT_EQ(withMask.HitTestRTPoint, (TPoint{90, 4})) << "one zero coordinate is enough to count as absent";
    EXPECT_EQ(withMask.HitTestLBPoint, (TPoint{6, 66}));
    // Corner points are clamped into the client rectangle after the hit-test points took them.
    EXPECT_EQ(withMask.LTPoint, (TPoint{5, 20}));
    // Clamping limits each coordinate to the client rectangle: 90,4 becomes 85,20 and 95,80
    // becomes 85,75.
    EXPECT_EQ(withMask.RTPoint, (TPoint{85, 20}));
    EXPECT_EQ(withMask.LBPoint, (TPoint{5, 70}));
    EXPECT_EQ(withMask.RBPoint, (TPoint{85, 75}));
    EXPECT_EQ(withMask.BGPictureIndex, -1);
    EXPECT_EQ(withMask.InActiveEffect, TskInActiveEffect::ieBrightness);

    TskFormInfo grown;
    // With a mask, a mask area that does not cover the client rectangle grows to their union:
    // 10,0,100,50 with 5,20,85,75 gives 5,0,100,75.
    grown.LoadFormInfo(TskIniFile(corners + "maskrectarea=10,0,100,50\n"), true);
    EXPECT_EQ(grown.MaskRectArea, (TRect{5, 0, 100, 75}));

    TskFormInfo noMask;
    // Without a mask the area stays as read and the hit-test points keep their zero defaults.
    noMask.LoadFormInfo(TskIniFile(corners + "maskrectarea=10,0,100,50\n"), false);
    EXPECT_EQ(noMask.MaskRectArea, (TRect{10, 0, 100, 50}));
    EXPECT_EQ(noMask.HitTestLTPoint, TPoint{});

    TskFormInfo unclamped;
    // LT 2,3 and RB 2,80 share X 2, so clamping is skipped; the word ieblue yields ieGrayScale,
    // unlike the ieBrightness an absent key gives.
    unclamped.LoadFormInfo(TskIniFile("[FORMINFO]\nlefttoppoint=2,3\nrightbottompoint=2,80\n"
                                      "clientrect=5,20,85,75\ninactiveeffect=ieblue\n"),
                           false);
    EXPECT_EQ(unclamped.LTPoint, (TPoint{2, 3})) << "no clamping when the corners share an X";
    EXPECT_EQ(unclamped.InActiveEffect, TskInActiveEffect::ieGrayScale);
}

TEST(SkinDescription, FixedSectionsRoundTripInTheirOrder)
{
    TskSkinVersionInfo version;
    version.SkinName = "Blue";
    version.AuthorURL = "https://example.org";
    TskSkinPictureNames pictures;
    pictures.FPictureName = "main.bmp";
    pictures.FMaskName = "mask.bmp";
    pictures.FActivePicturesNames = {"a.bmp", "b.bmp"};
    TskFormInfo form;
    form.ClRect = TRect{-3, 4, 50, 60};
    form.StretchType = TskStretchType::skstVert;
    form.MDITabsTransparent = true;

    TskIniFile ini;
    version.SaveToFile(ini);
    pictures.SaveToFile(ini);
    form.SaveToFile(ini);
    // Unset strings are still written as empty keys, after ver=1.
    EXPECT_EQ(test::SectionText(ini, "VERSION"),
              "ver=1\nskinname=Blue\nskinauthor=\nauthoremail=\nauthorurl=https://example.org\nskincomments=\n");
    // The empty inactive picture name is written too; active names follow their count under keys
    // from 0.
    EXPECT_EQ(test::SectionText(ini, "PICTURES"), "picture=main.bmp\ninactivepicture=\nmask=mask.bmp\n"
                                                  "activepicturescount=2\n0=a.bmp\n1=b.bmp\n");
    const std::vector<std::string> formKeys = test::SectionKeys(ini, "FORMINFO");
    // The ASSERT stops the test before front() and back() if the key list is shorter.
    ASSERT_EQ(formKeys.size(), 31u);
    EXPECT_EQ(formKeys.front(), "lefttoppoint");
    EXPECT_EQ(formKeys.back(), "mainmenubartransparent");
    EXPECT_EQ(ini.ReadString("FORMINFO", "clientrect", ""), "-3,4,50,60");

    TskSkinVersionInfo versionBack;
    versionBack.LoadFromFile(ini);
    EXPECT_EQ(versionBack.SkinName, "Blue");
    EXPECT_EQ(versionBack.AuthorURL, "https://example.org");
    TskSkinPictureNames picturesBack;
    // The stale name must be replaced by the file's names, not kept ahead of them.
    picturesBack.FActivePicturesNames = {"stale.bmp"};
    picturesBack.LoadFromFile(ini);
    EXPECT_EQ(picturesBack.FActivePicturesNames, pictures.FActivePicturesNames);
    EXPECT_EQ(picturesBack.FMaskName, "mask.bmp");
    TskFormInfo formBack;
    formBack.LoadFormInfo(ini, false);
    // The rectangle is written as "-3,4,50,60" but its left reads back as 3.
    EXPECT_EQ(formBack.ClRect, (TRect{3, 4, 50, 60})) << "the minus sign does not come back";
    EXPECT_EQ(formBack.StretchType, TskStretchType::skstVert);
    EXPECT_TRUE(formBack.MDITabsTransparent);
}

TEST(SkinFixedEntries, MissingSectionsGiveDefaultsAndColoursFallBackToSystemColours)
{
    const TskIniFile ini("[SKINCOLORS]\ncwindow=255\n[HINTWINDOW]\nfontname=Tahoma\n");
    TskDataSkinLayerFrame layer;
    layer.PictureIndex = 4;
    layer.AlphaBlendValue = 9;
    // No LAYERFRAME section: loading resets to defaults instead of keeping the values set before.
    layer.LoadFromFile(ini);
    EXPECT_EQ(layer.PictureIndex, -1);
    EXPECT_EQ(layer.AlphaBlendValue, 255);
    EXPECT_EQ(layer.InActiveAlphaBlendValue, 255);
    EXPECT_EQ(layer.BorderRect, TRect{});

    TskDataSkinHintWindow hint;
    EXPECT_EQ(hint.FontHeight, 12);
    // The constructor's height is 12, but loading a section without the key gives 14.
    hint.LoadFromFile(ini);
    EXPECT_EQ(hint.FontHeight, 14);
    EXPECT_EQ(hint.FontName, "Tahoma");
    EXPECT_EQ(SkinEntryFont(hint).Name, "Tahoma");

    TskSkinColors colors;
    EXPECT_EQ(colors.cBtnFace(), 0) << "a new colour set holds zeros";
    // cwindow comes from the file; each absent colour key gets a negative value instead of staying
    // zero.
    colors.LoadFromFile(ini);
    EXPECT_EQ(colors.cWindow(), 255);
    EXPECT_EQ(colors.cBtnFace(), -16777201);
    EXPECT_EQ(colors.cBtnText(), -16777198);
    EXPECT_EQ(colors.cWindowText(), -16777208);
    EXPECT_EQ(colors.cHighLight(), -16777203);
    EXPECT_EQ(colors.cHighLightText(), -16777202);
    EXPECT_EQ(colors.cBtnHighLight(), -16777196);
    EXPECT_EQ(colors.cBtnShadow(), -16777200);
    TskSkinColors reset;
    // SetColorsToDefault gives cWindow a negative value too, not the zero of a new set.
    reset.SetColorsToDefault();
    EXPECT_EQ(reset.cWindow(), -16777211);
}

TEST(SkinFixedEntries, WritersEraseTheirSectionExceptTheColours)
{
    TskIniFile ini("[POPUPWINDOW]\nstale=1\n[SKINCOLORS]\nextra=1\n");
    TskDataSkinPopupWindow popup;
    popup.ItemsRect = TRect{1, 2, 3, 4};
    // The popup writer erases its section first, so the stale key goes; the colour writer keeps
    // extra keys.
    popup.SaveToFile(ini);
    TskSkinColors colors;
    colors.SetColorsToDefault();
    colors.SaveToFile(ini);
    EXPECT_FALSE(ini.ValueExists("POPUPWINDOW", "stale"));
    // The fifteen keys appear in write order, the stale one gone.
    EXPECT_EQ(test::SectionKeys(ini, "POPUPWINDOW"),
              (std::vector<std::string>{"windowpictureindex", "maskpictureindex", "lefttoppoint", "righttoppoint",
                                        "leftbottompoint", "rightbottompoint", "itemsrect", "scrollmarkercolor",
                                        "scrollmarkeractivecolor", "leftstretch", "rightstretch", "topstretch",
                                        "bottomstretch", "stretcheffect", "stretchtype"}));
    EXPECT_TRUE(ini.ValueExists("SKINCOLORS", "extra"));
    EXPECT_EQ(ini.ReadString("SKINCOLORS", "cbtnface", ""), "-16777201");

    TskDataSkinPopupWindow back;
    back.LoadFromFile(ini);
    EXPECT_EQ(back.ItemsRect, (TRect{1, 2, 3, 4}));
    // The index was never set on the written popup, and -1 comes back from the file.
    EXPECT_EQ(back.WindowPictureIndex, -1);
}

TEST(SkinDescription, WholeDescriptionIsWrittenInTheFormatsOrderAndReadsBackTheSame)
{
    TskSkinDescription skin;
    skin.SkinName = "Blue";
    skin.FActivePicturesNames = {"controls.bmp"};
    skin.BorderW = 4;
    skin.LayerFrame.PictureIndex = 0;
    skin.SkinColors().SetColorsToDefault();
    skin.ObjectList.push_back(CreateSkinObjectEntry("caption", "caption"));
    skin.CtrlList.push_back(CreateSkinControlEntry("button", "button"));
    dynamic_cast<TskDataSkinButtonControl&>(*skin.CtrlList[0]).SkinRect = TRect{0, 0, 75, 25};

    TskIniFile ini("[SKINCOLORS]\nstale=1\n[VERSION]\nold=1\n");
    skin.SaveToIniFile(ini);
    // Each entry's own section directly follows its list section; stale keys vanish from both
    // SKINCOLORS and VERSION, unlike TskSkinColors::SaveToFile alone in the previous test.
    EXPECT_EQ(ini.ReadSections(),
              (std::vector<std::string>{"VERSION", "PICTURES", "FORMINFO", "POPUPWINDOW", "LAYERFRAME", "HINTWINDOW",
                                        "SKINCOLORS", "SKINOBJECTS", "caption", "SKINCONTROLS", "button"}));
    EXPECT_FALSE(ini.ValueExists("SKINCOLORS", "stale"));
    EXPECT_FALSE(ini.ValueExists("VERSION", "old"));
    EXPECT_TRUE(CheckSkinFile(ini));

    TskSkinDescription back;
    // The leftover entry must be dropped by loading, leaving only the file's one control.
    back.CtrlList.push_back(CreateSkinControlEntry("bevel", "leftover"));
    back.LoadFromIniFile(TskIniFile(ini.GetText()));
    ASSERT_EQ(back.CtrlList.size(), 1u);
    EXPECT_EQ(back.CtrlList[0]->SkinRect, (TRect{0, 0, 75, 25}));
    EXPECT_EQ(back.SkinName, "Blue");
    TskIniFile again;
    back.SaveToIniFile(again);
    // A second save of the loaded description gives the same text, so nothing is lost or
    // reordered.
    EXPECT_EQ(again.GetText(), ini.GetText());
}

} // namespace
} // namespace tovrel::test
