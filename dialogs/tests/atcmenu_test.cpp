// The air-traffic-control menus on a simulation made with this folder's dialogs: the
// requests offered for the player's airplane as the controller sees it, and the list of ILS
// facilities, nearest first, from which an approach is requested.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzguiatcdialogs.h"
#include "dialogs/wzinflightdialogs.h"
#include "gui/wzguibutton.h"
#include "platform/wzkeycode.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightlookup.h"
#include "sim/wzinflightmenus.h"
#include "sim/tests/navfield_support.h"
#include "sim/tests/simulation_support.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "world/wzairtrafficcontroller.h"

namespace {

// Registers this folder's dialogs for the simulations made while it lives.
struct AtcMenuDialogMaker {
    // The maker is a static shared by the whole test program, so the destructor has to register
    // null again. Without that, simulations made by later tests would still get these dialogs.
    AtcMenuDialogMaker() { WzInFlightDialogMaker::maker.Register(WzInFlightDialogs::Make); }
    ~AtcMenuDialogMaker() { WzInFlightDialogMaker::maker.Register(nullptr); }
};

// Walks the items in dialog order and keeps the texts of those that are buttons; the cast yields
// null for another kind of item, which is skipped. The result's index is therefore a button's
// rank, not its item number.
std::vector<std::string> AtcMenuLabels(const WzGuiDialog &dlg)
{
    std::vector<std::string> labels;
    for (long i = 0; i < dlg.GetNumItem(); ++i) {
        const WzGuiButton *btn = dynamic_cast<const WzGuiButton *>(dlg.GetItem(i));
        if (btn != nullptr) {
            labels.push_back(btn->GetLabel().GetUTF8String().Txt());
        }
    }
    return labels;
}

const char *const atcMenuDontRequest = "ESC: (Don't request approach.)";

// The player's jet flying north at 1000 m over the navigation field, with the menus made.
class AtcMenuTest : public ::testing::Test {
protected:
    // The checks here are EXPECT_EQ because the ASSERT macros return from the function on failure,
    // which a constructor does not allow. The airplane must exist before it can be made the
    // player's.
    AtcMenuTest()
    {
        player = flight.AddAirplane("PLAYER", KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 6.0, WZFLYING);
        player->Prop().SetVelocity(KxVec3(0.0, 0.0, 120.0));  // north, as it faces
        player->name = "Viper1";
        EXPECT_EQ(KXTRUE, Sim().SetPlayerAirplane(player, KXFALSE));
    }
    WzSimulation &Sim(void) { return flight.Sim(); }
    // The cast succeeds only if the simulation made its menus through the registered maker, so
    // this and the next accessor depend on the member that registers it.
    WzGuiAtcRequestDialog &Request(void) { return *dynamic_cast<WzGuiAtcRequestDialog *>(Sim().GetInFlightMenus().GetAtcRequestDialog()); }
    WzGuiSelectApproachDialog &Approach(void) { return *dynamic_cast<WzGuiSelectApproachDialog *>(Sim().GetInFlightMenus().GetSelectApproachDialog()); }
    WzAirTrafficController &Atc(void) { return *Sim().GetAirTraffic().FindAirTrafficController(WzAirTrafficController::PrimaryAirTrafficControllerKey); }
    // Puts the player under control from a DEFATC ... ENDATC block of text lines, then checks that
    // the controller found through the airplane is the simulation's primary one. A failed ASSERT
    // here leaves this helper alone; the calling test goes on.
    void UnderControl(std::vector<const char *> lines)
    {
        ASSERT_EQ(KXOK, PutUnderAtcControl(Sim(), *player, lines));
        ASSERT_EQ(&Atc(), player->GetAirTrafficInfo().GetAirTrafficController(Sim().GetLookup()));
    }
    // n carriers with an ILS of a 3 degree glide slope, named "ILS01" ..., the i-th (from 1)
    // i * 18520 m north.
    void AddIlsFacilities(int n)
    {
        for (int i = 1; i <= n; ++i) {
            char name[16];
            snprintf(name, sizeof(name), "ILS%02d", i);
            // 18520 m is ten nautical miles, so the i-th carrier's distance reads as 10 * i miles:
            // the third stands at 55560 m and is listed with 30. The player is over the origin, so
            // the order of adding is also the order of distance.
            const KxVec3 pos(0.0, 0.0, 18520.0 * i);
            WzGround *carrier = flight.AddCarrier(name, pos, KxAtt3(), 1e6);
            ASSERT_NE(nullptr, carrier);
            carrier->Prop().GetAircraftCarrierProperty()->SetLocalILS(KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 3.0 * M_PI / 180.0, 0.0), 1e6);
            carrier->Prop().SetPositionAndAttitude(pos, KxAtt3());
        }
    }
    std::vector<std::string> ApproachLabels(void)
    {
        // Updates the dialog before reading it, so the labels are those of the current page
        // whether or not the key that turned the page refreshed them.
        Approach().UpdateDialog();
        return AtcMenuLabels(Approach());
    }

    KxRecordingOutput quiet;
    // Members are constructed in this order and destroyed in reverse. The registration has to come
    // before the flight, whose simulation makes its menus from it, and it lasts until that
    // simulation is gone.
    AtcMenuDialogMaker registered;
    NavFlight flight;
    WzAirplane *player = nullptr;
};

TEST_F(AtcMenuTest, TheRequestsFollowWhatTheControllerDoesWithTheAirplane)
{
    // The two ILS cases differ in one fix. With NEXTFIX 0, two fixes put the missed approach on 2,
    // while a third fix puts the new vector there instead. The visual case has no fixes, and
    // Cancel IFR moves up to 2.
    const struct {
        const char *what;
        std::vector<const char *> block;  // empty: not under control
        std::vector<std::string> labels;
    } cases[] = {
        {"not under control", {}, {"1...Request Approach", atcMenuDontRequest}},
        {"a visual approach, not guided",
         {"DEFATC", "APPROACH", "TYPE \"VISUAL\"", "ENDAPPROACH", "ENDATC"},
         {"1...Request Another Approach", "2...Cancel IFR", atcMenuDontRequest}},
        {"an ILS approach heading for the final fix",
         {"DEFATC", "FIX WAYPOINT 1m 2m 3m", "FIX WAYPOINT 4m 5m 6m", "NEXTFIX 0", "APPROACH", "TYPE \"ILS\"", "ENDAPPROACH", "ENDATC"},
         {"1...Request Another Approach", "2...Declare Missed Approach", "3...Request Heading", "4...Cancel IFR", atcMenuDontRequest}},
        {"an ILS approach before the final fix",
         {"DEFATC", "FIX WAYPOINT 1m 2m 3m", "FIX WAYPOINT 4m 5m 6m", "FIX WAYPOINT 7m 8m 9m", "NEXTFIX 0", "APPROACH", "TYPE \"ILS\"", "ENDAPPROACH",
          "ENDATC"},
         {"1...Request Another Approach", "2...Request New Vector", "3...Request Heading", "4...Cancel IFR", atcMenuDontRequest}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.block.empty()) {
            UnderControl(c.block);
        }
        Sim().GetInFlightMenus().SetUpAtcRequestDialog();
        ASSERT_EQ(&Request().GetInFlightDialog(), Sim().GetCurrentInFlightDialog());
        EXPECT_EQ(c.labels, AtcMenuLabels(Request()));
        // The label count includes the ESC line, so there are size - 1 requests and the first
        // unused digit is the one after them. Two labels give WZKEY_1 + 1, the key 2; the five of
        // an ILS approach give the key 5. This relies on the digit keys having consecutive codes.
        const int pastTheLast = WZKEY_1 + (int)c.labels.size() - 1;
        EXPECT_EQ(KXFALSE, Request().ProcessRawKeyInput(pastTheLast)) << "a digit past the requests reaches the flight controls";
        EXPECT_EQ(&Request().GetInFlightDialog(), Sim().GetCurrentInFlightDialog());
        EXPECT_EQ(KXTRUE, Request().ProcessRawKeyInput(WZKEY_ESC));
        EXPECT_EQ(nullptr, Sim().GetCurrentInFlightDialog());
        // Takes the airplane out of control again, so that the next case starts from the same
        // state and its block is not mixed with this one's.
        Atc().AirplaneCancelIFR(Sim().GetLookup(), *player);
        player->GetAirTrafficInfo().CleanUp();
    }
}

// Two fixes with the first one next give the menu of four requests, with the heading on 3 and the
// missed approach on 2. The next fix is 6000 m along x and 6000 m along z from the player, 45
// degrees to the right of its northward nose.
const std::vector<const char *> atcMenuIlsFinal = {
    "DEFATC", "FIX WAYPOINT 6000m 1000m 6000m", "FIX WAYPOINT 12000m 600m 6000m", "NEXTFIX 0", "APPROACH", "TYPE \"ILS\"", "ENDAPPROACH", "ENDATC"};

TEST_F(AtcMenuTest, TheDigitsPassTheRequestsOfThisOpeningToTheController)
{
    UnderControl(atcMenuIlsFinal);
    Sim().GetInFlightMenus().SetUpAtcRequestDialog();
    ASSERT_EQ(KXTRUE, Request().ProcessRawKeyInput(WZKEY_3));  // Request Heading
    EXPECT_EQ(nullptr, Sim().GetCurrentInFlightDialog());
    const std::vector<std::wstring> heading = ShownTimedMessages(Sim());
    ASSERT_FALSE(heading.empty());
    // Position 0 means the newest message begins with these words; the heading's number after them
    // is left unchecked. The list was asserted not empty first, as back() on an empty vector is
    // undefined.
    EXPECT_EQ(0u, heading.back().find(L"turn right heading ")) << "toward the next fix, north-east of the airplane flying north";

    // A menu that offered the missed approach on 2, rebuilt for a visual approach: 2 now
    // cancels IFR, and nothing of the former menu acts.
    Sim().GetInFlightMenus().SetUpAtcRequestDialog();
    // Establishes that the ILS menu really had this button, so the null expected after the rebuild
    // shows that the pointer was reset and not merely never set.
    ASSERT_NE(nullptr, Request().declareMissedApproachButton);
    Atc().AirplaneCancelIFR(Sim().GetLookup(), *player);
    player->GetAirTrafficInfo().CleanUp();
    UnderControl({"DEFATC", "APPROACH", "TYPE \"VISUAL\"", "ENDAPPROACH", "ENDATC"});
    Sim().GetInFlightMenus().SetUpAtcRequestDialog();
    // Buttons that this opening does not offer must be null. A pointer kept from the former menu
    // would let a digit or a click reach a request that is no longer listed.
    EXPECT_EQ(nullptr, Request().declareMissedApproachButton);
    EXPECT_EQ(nullptr, Request().requestHeadingButton);
    ASSERT_EQ(KXTRUE, Request().ProcessRawKeyInput(WZKEY_2));
    EXPECT_EQ(nullptr, Sim().GetCurrentInFlightDialog());
    EXPECT_EQ(nullptr, player->GetAirTrafficInfo().GetAirTrafficController(Sim().GetLookup()));
    EXPECT_EQ(L"Frequency change approved. Squawk VFR.", ShownTimedMessages(Sim()).back());

    // Request Approach, by key or click, opens the approach list in place of the menu.
    for (const bool byClick : {false, true}) {
        // The airplane is no longer under control here, so 1 is a first request. On the second
        // pass the approach list is still current from the first, and setting up the request menu
        // has to replace it.
        Sim().GetInFlightMenus().SetUpAtcRequestDialog();
        if (byClick) {
            Request().OnButtonClick(Request().requestApproachButton);
        } else {
            ASSERT_EQ(KXTRUE, Request().ProcessRawKeyInput(WZKEY_1));
        }
        EXPECT_EQ(&Approach().GetInFlightDialog(), Sim().GetCurrentInFlightDialog());
    }
}

TEST_F(AtcMenuTest, TwelveFacilitiesComeNearestFirstFiveToAPage)
{
    // Twelve facilities at five to a page make pages that start at 1, 6 and 11, the last with two
    // lines in use.
    AddIlsFacilities(12);
    Sim().GetInFlightMenus().SetUpRequestApproachDialog();
    ASSERT_EQ(&Approach().GetInFlightDialog(), Sim().GetCurrentInFlightDialog());
    // Builds the labels expected for a page of n facilities starting at number first. There are
    // five lines whatever n is: page(11, 2) gives "1...ILS [ILS11] (110 miles)" and "2...ILS
    // [ILS12] (120 miles)", then three lines of "...", then the page buttons and the cancel line.
    const auto page = [](int first, int n) {
        std::vector<std::string> labels;
        for (int i = 0; i < 5; ++i) {
            char label[64];
            if (i < n) {
                snprintf(label, sizeof(label), "%d...ILS [ILS%02d] (%d miles)", i + 1, first + i, 10 * (first + i));
            } else {
                snprintf(label, sizeof(label), "...");
            }
            labels.push_back(label);
        }
        labels.insert(labels.end(), {"<<Prev", "Next>>", atcMenuDontRequest});
        return labels;
    };
    EXPECT_EQ(page(1, 5), ApproachLabels()) << "18520 m reads 10 miles";
    // Prev is enabled on the first page too, because paging wraps around at both ends.
    EXPECT_EQ(KXTRUE, Approach().PrevPageButton()->GetEnabled());
    EXPECT_EQ(KXTRUE, Approach().NextPageButton()->GetEnabled());
    // The steps build on one another, each key acting on the page the one before left. The first
    // facility shown runs 1, 6, 11, 1, 11, 6.
    const struct {
        const char *what;
        int key;
        std::vector<std::string> labels;
    } steps[] = {
        {"N pages on", WZKEY_N, page(6, 5)},
        {"N again shows the last two", WZKEY_N, page(11, 2)},
        {"N from the last page returns to the first", WZKEY_N, page(1, 5)},
        {"P from the first page goes to the last", WZKEY_P, page(11, 2)},
        {"Left goes back", WZKEY_LEFT, page(6, 5)},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_EQ(KXTRUE, Approach().ProcessRawKeyInput(step.key));
        EXPECT_EQ(step.labels, ApproachLabels());
    }
    EXPECT_EQ(KXTRUE, Approach().ProcessRawKeyInput(WZKEY_7)) << "taken, though no button bears it";
    EXPECT_EQ(&Approach().GetInFlightDialog(), Sim().GetCurrentInFlightDialog());
    EXPECT_EQ(KXFALSE, Approach().ProcessRawKeyInput(WZKEY_A));

    // Closing starts the next opening on the first page.
    ASSERT_EQ(KXTRUE, Approach().ProcessRawKeyInput(WZKEY_ESC));
    EXPECT_EQ(nullptr, Sim().GetCurrentInFlightDialog());
    Sim().GetInFlightMenus().SetUpRequestApproachDialog();
    EXPECT_EQ(page(1, 5), ApproachLabels());
}

TEST_F(AtcMenuTest, ADigitRequestsTheIlsApproachOfThatLineFromTheSimulationsController)
{
    // Seven facilities leave two for the second page, ILS06 and ILS07, so its third line is empty
    // and its second is the last facility.
    AddIlsFacilities(7);
    Sim().GetInFlightMenus().SetUpRequestApproachDialog();
    Approach().UpdateDialog();
    ASSERT_EQ(KXTRUE, Approach().ProcessRawKeyInput(WZKEY_N));
    Approach().UpdateDialog();
    ASSERT_EQ(KXTRUE, Approach().ProcessRawKeyInput(WZKEY_3));
    EXPECT_EQ(nullptr, Sim().GetCurrentInFlightDialog()) << "no facility on the third line: closed, nothing requested";
    EXPECT_EQ(nullptr, player->GetAirTrafficInfo().GetAirTrafficController(Sim().GetLookup()));
    EXPECT_EQ(0, Approach().GetShowTop());

    Sim().GetInFlightMenus().SetUpRequestApproachDialog();
    Approach().UpdateDialog();
    ASSERT_EQ(KXTRUE, Approach().ProcessRawKeyInput(WZKEY_N));
    Approach().UpdateDialog();
    // The digit counts from the top of the page shown: five facilities before it plus the second
    // line make the seventh.
    ASSERT_EQ(KXTRUE, Approach().ProcessRawKeyInput(WZKEY_2));
    EXPECT_EQ(nullptr, Sim().GetCurrentInFlightDialog());
    const WzAirTrafficInfo &info = player->GetAirTrafficInfo();
    EXPECT_EQ(&Atc(), info.GetAirTrafficController(Sim().GetLookup()));
    EXPECT_EQ(WzApproach::APP_ILS, info.GetApproach().appType);
    EXPECT_EQ(Sim().FindGroundByTag("ILS07"), (WzExistence *)info.GetApproach().GetFacility(Sim().GetLookup())) << "the seventh facility, second on page 2";
    EXPECT_EQ(0, Approach().GetShowTop()) << "the next opening starts on the first page";

    // Under control, the request menu offers the ILS approach's requests.
    Sim().GetInFlightMenus().SetUpAtcRequestDialog();
    EXPECT_EQ("1...Request Another Approach", AtcMenuLabels(Request())[0]);
}

TEST_F(AtcMenuTest, WithoutAnyFacilityTheListSaysSoAndCloses)
{
    // Opening the list does not itself look for facilities here; it is the update that finds none,
    // shows the message and closes the dialog.
    Sim().GetInFlightMenus().SetUpRequestApproachDialog();
    Approach().UpdateDialog();
    EXPECT_EQ(nullptr, Sim().GetCurrentInFlightDialog());
    EXPECT_EQ(std::vector<std::wstring>{L"No approach available."}, ShownTimedMessages(Sim()));

    // Three facilities fit one page: the page buttons are greyed.
    AddIlsFacilities(3);
    Sim().GetInFlightMenus().SetUpRequestApproachDialog();
    Approach().UpdateDialog();
    EXPECT_EQ(KXFALSE, Approach().NextPageButton()->GetEnabled());
    EXPECT_EQ(KXFALSE, Approach().PrevPageButton()->GetEnabled());
    // The cancel button closes the list as Esc does, here through the click handler.
    Approach().OnButtonClick(Approach().cancelButton);
    EXPECT_EQ(nullptr, Sim().GetCurrentInFlightDialog());
}

}  // namespace
