// The in-flight keyboard menu on its own: the pages' texts recorded instead of drawn, the
// station pages and their offset, the graphics page's settings, the closing state and which
// keys it keeps from the flight controls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/wzcontrolfunction.h"
#include "cockpit/tests/cockpit2d_support.h"
#include "cockpit/wzsubmenu.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/wzfontrenderer.h"
#include "sim/tests/navfield_support.h"
#include "sim/tests/simulation_support.h"
#include "world/wzairplane.h"
#include "world/wzground.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightenvironment.h"

namespace {

const int textX = 20, textY = 40;

// Gives the trace messages a printable name even when the key has none, so that a null pointer is
// never streamed.
const char *KeyName(int key)
{
    const char *name = WzGetKeyString(key);
    return name != nullptr ? name : "no key";
}

// A flight with the player's jet at 1000 m over the origin and no station; no key held, both
// sub-windows closed.
class SubMenuPageTest : public ::testing::Test {
protected:
    // Key states and sub-windows are reached through free functions and belong to no test object,
    // so they outlive a test. Keys are released before and after each test, and TearDown also runs
    // when an assertion in here fails.
    void SetUp() override
    {
        ReleaseKeys();
        sim = fixture.MakeSimulation();
        ASSERT_NE(nullptr, sim);
        jet = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 1, "OWN", 0, KXTRUE);
        ASSERT_NE(nullptr, jet);
    }
    void TearDown() override
    {
        ReleaseKeys();
        WzCloseSubWindow(0);
        WzCloseSubWindow(1);
        WzSelectMainWindow();
    }
    static void ReleaseKeys(void)
    {
        // Starts at 1 because 0 stands for no key in these tests.
        for (int key = 1; key < WZKEY_NUM_KEYCODE; ++key) {
            WzSetKeyState(key, 0);
        }
    }
    // Ten beacons (VOR and NDB) named S0 to S9, S0 nearest, 2 to 11 km north.
    std::vector<WzGround *> AddTenBeacons(void)
    {
        std::vector<WzGround *> beacon;
        for (int i = 0; i < 10; ++i) {
            const std::string name = "S" + std::to_string(i);
            // The distance grows with the index, so in a list sorted by distance beacon[i] is
            // entry i + 1. The tests rely on this when they compare a tuned key with an element of
            // the returned vector.
            beacon.push_back(fixture.AddGround(*sim, "TEST_BEACON", KxVec3(0.0, 0.0, 2000.0 + 1000.0 * i), KxAtt3(), 0, name.c_str()));
            EXPECT_NE(nullptr, beacon.back());
        }
        return beacon;
    }
    // The open page's texts from (textX, textY); the end of its lines in y.
    std::vector<std::string> Texts(int *endY = nullptr)
    {
        rec.Clear();
        int y = textY;
        // DrawPage moves y on by one step for each line it takes, so afterwards y is where the
        // next line would go. That makes lines counted even when they have no text.
        menu.DrawPage(rec, *sim, sim->GetConfig(), textX, y);
        if (endY != nullptr) {
            *endY = y;
        }
        std::vector<std::string> texts;
        for (const RecordedText &t : rec.texts) {
            texts.push_back(t.text);
        }
        return texts;
    }
    // Hands the key straight to the menu as one press. It does not touch the key states, which
    // CheckKeyRelease looks at instead.
    void Key(int key) { menu.ProcessSubMenu(*sim, sim->GetConfig(), key); }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *jet = nullptr;
    WzSubMenu menu;
    RecordingCockpit2D rec;
};

const int lineHeight = 16;  // the bitmap font's line step before any font is chosen

TEST_F(SubMenuPageTest, LinesStepDownByTheFontHeightInWhiteAndTheStationTitleInYellow)
{
    // The renderer is shared by the whole program, so the line step the position checks depend on
    // is confirmed first.
    ASSERT_EQ(lineHeight, wzAsciiRenderer.GetFontHeight());
    AddTenBeacons();
    menu.SetSubMenu(WZSUBMENU_STATIONSELECT);
    int endY = 0;
    const std::vector<std::string> texts = Texts(&endY);
    // A full station page has eleven lines: the title, the entry for none, eight stations and the
    // line for the next page. The end is therefore 40 + 11 * 16 = 216.
    ASSERT_EQ(11u, texts.size());
    EXPECT_EQ(textY + 11 * lineHeight, endY);
    for (size_t i = 0; i < rec.texts.size(); ++i) {
        EXPECT_EQ(textX, rec.texts[i].x);
        EXPECT_EQ(textY + (int)i * lineHeight, rec.texts[i].y);
        EXPECT_TRUE(SameColor(rec.texts[i].col, i == 0 ? KxYellow() : KxWhite())) << texts[i];
    }
}

TEST_F(SubMenuPageTest, EveryPageShowsItsTexts)
{
    // Without this a bomb under the wings could turn item 6 of the cockpit view page into the
    // bombing view.
    jet->Prop().UnloadAllWeapon();
    const struct {
        WZSUBMENU page;
        // Receivers 0 and 1 are the two NAV radios, 100 the NDB receiver and 200 the heading bug,
        // which has a title but no list. With -1 the station page stays empty.
        int receiver;
        std::vector<std::string> texts;
    } pages[] = {
        {WZSUBMENU_NONE, 0, {}},
        {WZSUBMENU_CLOSING, 0, {}},
        {WZSUBMENU_SUBWINDOW, 0, {"Sub-Window", "1:Left Sub-Window  2:Right Sub-Window", "Enter: Back"}},
        {WZSUBMENU_LEFTSUBWINDOW,
         0,
         {"Left Sub-Window", "1. ------------", "2. Cockpit View", "3. Player Weapon View (Oldest)", "4. Player Weapon View (Newest)", "5. Locked Target View",
          "Enter: Back"}},
        {WZSUBMENU_RIGHTCOCKPITVIEW,
         0,
         {"Cockpit View in Right Sub-Window", "1. Rear Camera", "2. 45 Degree Left", "3. 45 Degree Right", "4. 90 Degree Left", "5. 90 Degree Right",
          "6. ------------", "7. Forward View", "Enter: Back"}},
        {WZSUBMENU_STATIONSELECT, 1, {"STATION FOR NAV 2", "0. Select None"}},
        {WZSUBMENU_STATIONSELECT, 100, {"NDB STATION", "0. Select None"}},
        {WZSUBMENU_STATIONSELECT, 200, {"HEADING BUG"}},
        {WZSUBMENU_STATIONSELECT, -1, {}},
        {WZSUBMENU_GUNNERORDER, 0, {"1..... Fire at will", "2..... Ceasefire", "ESC... (Say nothing to the gunner)"}},
        {(WZSUBMENU)13, 0, {}},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(::testing::Message() << "page " << p.page << ", receiver " << p.receiver);
        menu.SetSubMenu(p.page);
        menu.SelectNav(p.receiver);
        EXPECT_EQ(p.texts, Texts());
    }
}

TEST_F(SubMenuPageTest, SubWindowPagesFollowTheWindowAndTheBombLoad)
{
    // With the right sub-window open, item 1 offers to close it; the page test covers the dashes
    // shown while it is closed.
    ASSERT_EQ(1, WzOpenSubWindow(1));
    menu.SetSubMenu(WZSUBMENU_RIGHTSUBWINDOW);
    EXPECT_EQ("1. Close", Texts().at(1));
    ASSERT_EQ(KXOK, jet->SendCommand("UNLOADWP"));
    ASSERT_EQ(KXOK, jet->SendCommand("LOADWEPN B500 2"));
    // Makes sure the two load commands had their effect, so that a missing bombing view can be
    // blamed on the page.
    ASSERT_EQ(KXTRUE, jet->Prop().FreeFallBombIsLoaded());
    menu.SetSubMenu(WZSUBMENU_LEFTCOCKPITVIEW);
    EXPECT_EQ("6. Bombing View", Texts().at(6));
    // The jet with its bombs stays in the simulation but is no longer the player's. Both pages
    // must go by the player's airplane and cope with there being none.
    sim->SetPlayerAirplane(nullptr, KXFALSE);
    EXPECT_EQ("6. ------------", Texts().at(6)) << "no player's airplane, no bomb";
    menu.SetSubMenu(WZSUBMENU_STATIONSELECT);
    EXPECT_TRUE(Texts().empty()) << "the station page needs the player's airplane";
}

// With ten stations the second page lists two; 9 turns back to the first, and a digit past
// the list does nothing.
TEST_F(SubMenuPageTest, StationPagesListEightStationsFromTheirOffset)
{
    const std::vector<WzGround *> beacon = AddTenBeacons();
    menu.SetSubMenu(WZSUBMENU_STATIONSELECT);
    std::vector<std::string> texts = Texts();
    ASSERT_EQ(11u, texts.size());
    EXPECT_EQ("STATION FOR NAV 1", texts[0]);
    // Texts 0 and 1 are the title and the entry for none, so station n of the page is at index n +
    // 1.
    EXPECT_EQ("1. [S0] (1 miles)", texts[2]);  // 2000 m
    // 9000 m is about 5.6 miles and reads 6, so the distance is rounded to the nearest mile,
    // unlike the radar's label, which cuts the fraction.
    EXPECT_EQ("8. [S7] (6 miles)", texts[9]);  // 9000 m
    EXPECT_EQ("9. Next Page", texts[10]);

    Key(WZKEY_9);
    // The offset counts stations, not pages: 8 means that digit 1 now stands for beacon[8].
    EXPECT_EQ(8, menu.GetPageOffset());
    texts = Texts();
    EXPECT_EQ((std::vector<std::string>{"STATION FOR NAV 1", "0. Select None", "1. [S8] (6 miles)", "2. [S9] (7 miles)"}), texts);
    // Digit 3 with offset 8 would be the eleventh of ten stations. The key must leave both the
    // receiver and the open page alone.
    Key(WZKEY_3);
    EXPECT_EQ(WZSUBMENU_STATIONSELECT, menu.GetSubMenu());
    EXPECT_EQ(WzExistence::nullSearchKey, jet->Prop().GetVorStationKey(0)) << "nothing tuned past the list";
    // Another step would give offset 16, past the ten stations, so it wraps to 0.
    Key(WZKEY_9);
    EXPECT_EQ(0, menu.GetPageOffset());

    menu.SelectNav(100);
    Key(WZKEY_9);
    texts = Texts();
    EXPECT_EQ((std::vector<std::string>{"NDB STATION", "0. Select None", "1. [S8]", "2. [S9]"}), texts);
    // Offset 8 plus digit 2, counted from 1, gives index 9, the last beacon. Choosing a station
    // also closes the page.
    Key(WZKEY_2);
    EXPECT_EQ(beacon[9]->SearchKey(), jet->Prop().GetNdbStationKey());
    EXPECT_EQ(WZSUBMENU_CLOSING, menu.GetSubMenu());
    EXPECT_EQ(0, menu.GetPageOffset()) << "closing returns to the first page";
}

TEST_F(SubMenuPageTest, ACarrierWithItsIlsIsListedAsAnIls)
{
    // The carrier is added first but lies farther away than the beacon. It is listed second, so
    // the order comes from the distance and not from the order of adding.
    ASSERT_NE(nullptr, AddTestCarrier(*sim, "SHIP", KxVec3(0.0, 0.0, 4000.0), KxAtt3()));
    ASSERT_NE(nullptr, fixture.AddGround(*sim, "TEST_BEACON", KxVec3(0.0, 0.0, 2000.0), KxAtt3(), 0, "NEAR"));
    menu.SetSubMenu(WZSUBMENU_STATIONSELECT);
    EXPECT_EQ((std::vector<std::string>{"STATION FOR NAV 1", "0. Select None", "1. [NEAR] (1 miles)", "2. ILS [SHIP] (2 miles)"}), Texts());
}

TEST_F(SubMenuPageTest, ADigitTunesTheSelectedReceiverAndZeroTunesNone)
{
    const std::vector<WzGround *> beacon = AddTenBeacons();
    const struct {
        int receiver;
        int key;
        // The rows build on each other: a receiver keeps its station until a later row changes it,
        // so each row also shows that the other two were left alone. Moving or inserting a row
        // changes the expectations of those after it.
        unsigned int nav1, nav2, ndb;  // index of the beacon tuned, 99 none
    } cases[] = {{0, WZKEY_1, 0, 99, 99}, {1, WZKEY_8, 0, 7, 99},    {100, WZKEY_3, 0, 7, 2},
                 {0, WZKEY_0, 99, 7, 2},  {100, WZKEY_0, 99, 7, 99}, {200, WZKEY_1, 99, 7, 99}};
    const auto keyOf = [&](unsigned int i) { return i == 99 ? (unsigned int)WzExistence::nullSearchKey : beacon[i]->SearchKey(); };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "receiver " << c.receiver << ", key " << KeyName(c.key));
        menu.SetSubMenu(WZSUBMENU_STATIONSELECT);
        menu.SelectNav(c.receiver);
        Key(c.key);
        EXPECT_EQ(keyOf(c.nav1), jet->Prop().GetVorStationKey(0));
        EXPECT_EQ(keyOf(c.nav2), jet->Prop().GetVorStationKey(1));
        EXPECT_EQ(keyOf(c.ndb), jet->Prop().GetNdbStationKey());
        // For the heading bug a digit selects nothing, so the page stays open; with the radios,
        // both a station and none close it.
        EXPECT_EQ(c.receiver == 200 ? WZSUBMENU_STATIONSELECT : WZSUBMENU_CLOSING, menu.GetSubMenu());
        // Leaves the page, so that the next row opens the station page afresh whatever this one
        // ended with.
        menu.SetSubMenu(WZSUBMENU_NONE);
    }
}

TEST_F(SubMenuPageTest, OnlyAnotherPageResetsTheOffset)
{
    AddTenBeacons();
    menu.SetSubMenu(WZSUBMENU_STATIONSELECT);
    Key(WZKEY_9);
    ASSERT_EQ(8, menu.GetPageOffset());
    menu.SetSubMenu(WZSUBMENU_STATIONSELECT);
    EXPECT_EQ(8, menu.GetPageOffset());
    // PrepareSubMenu switches the page but leaves the offset alone, unlike SetSubMenu. The call
    // after it therefore sees a change of page while the offset is still 8, and resets it.
    menu.PrepareSubMenu(WZSUBMENU_GUNNERORDER);
    EXPECT_EQ(8, menu.GetPageOffset());
    menu.SetSubMenu(WZSUBMENU_STATIONSELECT);
    EXPECT_EQ(0, menu.GetPageOffset());
    menu.CleanUp();
    EXPECT_EQ(WZSUBMENU_NONE, menu.GetSubMenu());
}

// An item's Initialize keeps its first text and resets the rest; CleanUp empties the list.
TEST(SubMenuItemList, ItemsStartOverAndTheListIsEmptiedByCleanUp)
{
    WzSubMenu menu;
    EXPECT_EQ(0, menu.GetItemList().GetN());
    for (int i = 0; i < 3; ++i) {
        // The reference is to the item inside the list's own node, so what follows changes the
        // stored item and not a copy.
        WzSubMenuItem &item = menu.GetItemList().Create()->value;
        item.value = 7 + i;
        item.label.Set("NAV");
        item.text.Set("114.3");
        // Gives the bitmap a real size first; otherwise the zero width and height after Initialize
        // would prove nothing.
        ASSERT_EQ(KXOK, item.bmp.PrepareBitmap(4, 2));
        item.Initialize();
        EXPECT_EQ(0, item.value);
        EXPECT_STREQ("NAV", item.label.Txt());
        EXPECT_STREQ("", item.text.Txt());
        EXPECT_EQ(0, item.bmp.GetWidth());
        EXPECT_EQ(0, item.bmp.GetHeight());
    }
    EXPECT_EQ(3, menu.GetItemList().GetN());
    // Opens a page so that the return to WZSUBMENU_NONE can be seen as the work of CleanUp.
    menu.SetSubMenu(WZSUBMENU_GRAPHICSCONFIG);
    menu.CleanUp();
    EXPECT_EQ(0, menu.GetItemList().GetN());
    EXPECT_EQ(WZSUBMENU_NONE, menu.GetSubMenu());
}

TEST_F(SubMenuPageTest, ClosingLastsWhileAMenuKeyIsHeld)
{
    const struct {
        WZSUBMENU page;
        int heldKey;  // 0 none
        KXBOOL held;
        WZSUBMENU after;
    } cases[] = {{WZSUBMENU_CLOSING, WZKEY_3, KXTRUE, WZSUBMENU_CLOSING},      {WZSUBMENU_CLOSING, WZKEY_0, KXTRUE, WZSUBMENU_CLOSING},
                 {WZSUBMENU_CLOSING, WZKEY_F, KXTRUE, WZSUBMENU_CLOSING},      {WZSUBMENU_CLOSING, WZKEY_BS, KXTRUE, WZSUBMENU_CLOSING},
                 {WZSUBMENU_CLOSING, WZKEY_ENTER, KXTRUE, WZSUBMENU_CLOSING},  {WZSUBMENU_CLOSING, WZKEY_ESC, KXFALSE, WZSUBMENU_NONE},
                 {WZSUBMENU_CLOSING, WZKEY_A, KXFALSE, WZSUBMENU_NONE},        {WZSUBMENU_CLOSING, 0, KXFALSE, WZSUBMENU_NONE},
                 {WZSUBMENU_SUBWINDOW, WZKEY_1, KXFALSE, WZSUBMENU_SUBWINDOW}, {WZSUBMENU_NONE, 0, KXFALSE, WZSUBMENU_NONE}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "page " << c.page << ", held " << KeyName(c.heldKey));
        // A key left down from the row before would keep the menu closing in the rows that expect
        // it to end.
        ReleaseKeys();
        if (c.heldKey != 0) {
            WzSetKeyState(c.heldKey, 1);
        }
        menu.PrepareSubMenu(c.page);
        EXPECT_EQ(c.held, menu.CheckKeyRelease());
        EXPECT_EQ(c.after, menu.GetSubMenu());
    }
}

TEST_F(SubMenuPageTest, TheGraphicsPageEatsEveryKeyAndOtherPagesTheDigits)
{
    const struct {
        WZSUBMENU page;
        int key;
        KXBOOL eaten;
    } cases[] = {{WZSUBMENU_GRAPHICSCONFIG, WZKEY_A, KXTRUE},
                 {WZSUBMENU_GRAPHICSCONFIG, WZKEY_ESC, KXTRUE},
                 {WZSUBMENU_GRAPHICSCONFIG, WZKEY_5, KXTRUE},
                 {WZSUBMENU_SUBWINDOW, WZKEY_0, KXTRUE},
                 {WZSUBMENU_CLOSING, WZKEY_9, KXTRUE},
                 {WZSUBMENU_STATIONSELECT, WZKEY_A, KXFALSE},
                 {WZSUBMENU_GUNNERORDER, WZKEY_ENTER, KXFALSE},
                 {WZSUBMENU_NONE, WZKEY_1, KXFALSE},
                 {WZSUBMENU_NONE, WZKEY_A, KXFALSE}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.eaten, menu.SubMenuEatRawKey(c.page, c.key)) << "page " << c.page << ", key " << KeyName(c.key);
    }
}

// The mode keys set their settings together; the toggles flip one (a damaged value 2 turns
// on); the cycles wrap, a value outside them coming back in.
TEST_F(SubMenuPageTest, GraphicsKeysChangeTheFlightsSettings)
{
    // A reference to the configuration that Key passes to the menu, so changes made by a key can
    // be read here directly.
    WzFlightConfig &cfg = sim->GetConfig();
    menu.SetSubMenu(WZSUBMENU_GRAPHICSCONFIG);
    // SMOKETYPE, SMOKESTEP, DRWSHADOW, SMOKETIME, DRAWORDIN, TRANSPARE, TRSPVAPOR,
    // TRSPSMOKE, TRSPLATER, AIRLVODTL, GNDLVODTL, SHADWDEAD, COARSEWPN, ZBUFFQUAL
    const auto settings = [&cfg]() {
        // Reads the current values at each call because cfg is captured by reference. The order
        // must match the columns of the presets below; a new setting needs a place in both.
        return std::vector<double>{(double)cfg.smkType,
                                   (double)cfg.smkStep,
                                   (double)cfg.drawShadow,
                                   cfg.smkRemainTime,
                                   (double)cfg.drawOrdinance,
                                   (double)cfg.drawTransparency,
                                   (double)cfg.drawTransparentVapor,
                                   (double)cfg.drawTransparentSmoke,
                                   (double)cfg.drawTransparentLater,
                                   (double)cfg.airLod,
                                   (double)cfg.gndLod,
                                   (double)cfg.shadowOfDeadAirplane,
                                   (double)cfg.drawCoarseOrdinance,
                                   (double)cfg.zbuffQuality};
    };
    const struct {
        int key;
        std::vector<double> settings;
    } presets[] = {{WZKEY_1, {0, 8, 0, 15, 0, 0, 0, 0, 0, 2, 2, 0, 0, 0}},
                   {WZKEY_2, {2, 4, 1, 30, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1}},
                   {WZKEY_3, {3, 1, 1, 60, 1, 1, 1, 1, 1, 1, 1, 1, 0, 2}}};
    for (const auto &p : presets) {
        SCOPED_TRACE(KeyName(p.key));
        // Switched on before each mode key, so the 0 in the thirteenth column shows that the mode
        // itself turns it off.
        cfg.drawCoarseOrdinance = KXTRUE;
        Key(p.key);
        EXPECT_EQ(p.settings, settings());
        EXPECT_EQ(WZSUBMENU_GRAPHICSCONFIG, menu.GetSubMenu());
    }

    const struct {
        int key;
        KXBOOL *flag;
    } toggles[] = {{WZKEY_D, &cfg.shadowOfDeadAirplane}, {WZKEY_F, &cfg.showFps},
                   {WZKEY_H, &cfg.noInstrumentPanel},    {WZKEY_I, &cfg.showIAS},
                   {WZKEY_J, &cfg.drawVirtualJoystick},  {WZKEY_L, &cfg.drawLightsInDaylight},
                   {WZKEY_P, &cfg.drawTransparentLater}, {WZKEY_Q, &cfg.useParticle},
                   {WZKEY_S, &cfg.drawShadow},           {WZKEY_U, &cfg.useSimpleHud},
                   {WZKEY_W, &cfg.drawCoarseOrdinance}};
    for (const auto &t : toggles) {
        SCOPED_TRACE(KeyName(t.key));
        *t.flag = KXFALSE;
        const KXBOOL expected[] = {KXTRUE, KXFALSE};
        for (KXBOOL e : expected) {
            Key(t.key);
            EXPECT_EQ(e, *t.flag);
        }
        *t.flag = (KXBOOL)2;
        // Two is neither KXTRUE nor KXFALSE, and a plain logical negation would switch it off. The
        // key has to bring such a value back to KXTRUE.
        Key(t.key);
        EXPECT_EQ(KXTRUE, *t.flag);
    }

    cfg.drawTransparency = KXTRUE;
    cfg.drawTransparentVapor = KXTRUE;
    // Starts out different from the other two on purpose. If T flipped each flag for itself, smoke
    // would come on; instead all three end up off together.
    cfg.drawTransparentSmoke = KXFALSE;
    Key(WZKEY_T);
    EXPECT_EQ(KXFALSE, cfg.drawTransparency);
    EXPECT_EQ(KXFALSE, cfg.drawTransparentVapor);
    EXPECT_EQ(KXFALSE, cfg.drawTransparentSmoke);

    const struct {
        int key;
        int *value;
        int from;
        std::vector<int> after;
    } cycles[] = {{WZKEY_A, &cfg.airLod, 2, {3, 0, 1}}, {WZKEY_Z, &cfg.zbuffQuality, 3, {0, 1}}, {WZKEY_G, &cfg.gndLod, -2, {2, 0}}};
    for (const auto &c : cycles) {
        SCOPED_TRACE(KeyName(c.key));
        *c.value = c.from;
        for (int v : c.after) {
            Key(c.key);
            EXPECT_EQ(v, *c.value);
        }
    }

    // This switch is kept with the views and not in the configuration, so it is compared with its
    // own earlier value.
    const KXBOOL master = sim->GetViews().GetShowUserNameMasterSwitch();
    Key(WZKEY_C);
    EXPECT_NE(master, sim->GetViews().GetShowUserNameMasterSwitch());
    Key(WZKEY_ENTER);
    EXPECT_EQ(WZSUBMENU_CLOSING, menu.GetSubMenu());
}

// Every line of every page stands on an opaque box, added before it, that holds the line's
// whole text and on which its colour reads at 4.5 to 1 or better: the list reads over the
// sky and over the head-up display's own texts.
TEST_F(SubMenuPageTest, EveryLineStandsOnAReadableBacking)
{
    AddTenBeacons();
    const int fw = wzAsciiRenderer.GetFontWidth(), fh = wzAsciiRenderer.GetFontHeight();
    ASSERT_GT(fw, 0);
    for (const WZSUBMENU page : {WZSUBMENU_GRAPHICSCONFIG, WZSUBMENU_STATIONSELECT, WZSUBMENU_SUBWINDOW}) {
        menu.SetSubMenu(page);
        // Called for the recording it leaves in rec; the returned strings are not needed.
        Texts();
        ASSERT_FALSE(rec.texts.empty()) << page;
        // One shape for each text is what lets shapes[i] be paired with texts[i], and it keeps the
        // index below within bounds.
        ASSERT_EQ(rec.texts.size(), rec.shapes.size()) << page;
        for (size_t i = 0; i < rec.texts.size(); ++i) {
            EXPECT_TRUE(StandsOnReadableBacking(rec, rec.texts[i], fw, fh));
            EXPECT_EQ(WzCockpit2DDrawing::POLYGON, rec.shapes[i].shape) << "each line's own box, added before it";
        }
    }
}

TEST_F(SubMenuPageTest, GraphicsPageShowsEverySetting)
{
    WzFlightConfig &cfg = sim->GetConfig();
    cfg.airLod = 3;
    // A value without a name: the line for ground objects is expected without its "Now" part.
    cfg.gndLod = 7;
    cfg.drawCoarseOrdinance = KXFALSE;
    cfg.drawShadow = KXTRUE;
    cfg.shadowOfDeadAirplane = (KXBOOL)2;  // no text, but the line is taken
    cfg.drawLightsInDaylight = KXTRUE;
    // Given in metres and shown in miles with one decimal: 4667.1 m reads 2.9.
    cfg.lightInDaylightVisibility = 4667.1;
    cfg.noInstrumentPanel = KXFALSE;
    cfg.useSimpleHud = KXTRUE;
    cfg.drawVirtualJoystick = KXFALSE;
    cfg.useParticle = KXFALSE;
    cfg.smkType = WZSMOKETYPE_TOWEL;
    cfg.zbuffQuality = 0;
    cfg.drawTransparency = KXTRUE;
    cfg.drawTransparentLater = KXFALSE;
    cfg.showFps = KXTRUE;
    cfg.showIAS = KXFALSE;
    menu.SetSubMenu(WZSUBMENU_GRAPHICSCONFIG);
    int endY = 0;
    const std::vector<std::string> expected = {"Enter: Back",
                                               "1: Fast Mode",
                                               "2: Default Mode",
                                               "3: Detailed Mode",
                                               "----------------",
                                               "A: Airplane Graphics Quality (Now:VERY FAST)",
                                               "G: Ground Object Graphics Quality",
                                               "W: Weapon Graphics Quality (Now:NORMAL)",
                                               "S: Shadow Graphics (Now:AUTO)",
                                               "L: Runway/City Lights in Daylight (Now: Draw)",
                                               "   When visibility is lower than 2.9 miles.",
                                               "H: Always Use Head Up Display (Now: Off)",
                                               "U: Use Simple Head Up Display (Now: On)",
                                               "J: Virtual Joystick (Now: Don't Draw)",
                                               "Q: Use Particle Rendering (Now: Off)",
                                               "M: Smoke Type (Now: TOWEL)",
                                               "Z: Z-Buffer Quality (Now: FAST)",
                                               "T: Transparency (Now: ON)",
                                               "P: Reduce Peep Hole Effect by Transparent Polygon  (Now: OFF)",
                                               "F: Show Frames Per Second (Now: ON)",
                                               "C: Show User Name and Circle (Now: ON)",
                                               "I: Speed Indication (Now: TAS)"};
    EXPECT_EQ(expected, Texts(&endY));
    // There are 22 texts but 23 lines, so the end is 40 + 23 * 16 = 408.
    EXPECT_EQ(textY + 23 * lineHeight, endY) << "the dead-shadow line is taken without a text";
    EXPECT_EQ(textY + 10 * lineHeight, rec.FindText("L: Runway/City Lights in Daylight (Now: Draw)")->y);

    // With particles on, the smoke line reads Particle although the smoke type is still
    // WZSMOKETYPE_TOWEL.
    cfg.useParticle = KXTRUE;
    sim->GetFlightEnvironment().SetShowUserName(2);
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ("M: Smoke Type (Now: Particle)", texts.at(15));
    EXPECT_EQ("I: Speed Indication (Now: TAS)", texts.back()) << "no user-name line when the flight never shows names";
    EXPECT_EQ(expected.size() - 1, texts.size());
}

}  // namespace
