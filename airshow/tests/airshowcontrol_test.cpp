// The air-show pilot's frame on a real flight of TEST_JETs (PilotFlight over TEST_FIELD): the
// figure table and its dispatch, the smoke of the swan-to-Apollo roll, the pilot lookups, the
// leader switch, the form-on-my-wing corkscrew, the formations' slots and the acro type names.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/wzformation.h"
#include "ai/wzgotoposition.h"
#include "airshow/wzacrotypenametable.h"
#include "airshow/wzairshowcontrol.h"
#include "app/wzrandom.h"
#include "app/tests/stderrcapture_support.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzcorkscrewwingman.h"
#include "sim/wzflightlookup.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

namespace {

// Radians in one degree; attitudes and the pilot's angles are in radians, so 25 deg is written
// 25.0 * controlDeg = 0.436.
const double controlDeg = M_PI / 180.0;

// A leader flying straight and level at AIR_START (1000 m, 250 kt, along +z) and wingmen
// beside it, all TEST_JETs.
class AirshowControlFlight {
public:
    // A wingman that can't be placed is left out of the list, so Ready sees the shortfall by
    // comparing the list's size with nWingman. Tests have to ask Ready before they index wingmen
    // or use leader.
    explicit AirshowControlFlight(int nWingman) : nWingman(nWingman)
    {
        leader = flight.PlaceAirplane("TEST_JET", "AIR_START");
        for (int i = 0; i < nWingman; ++i) {
            WzAirplane *air = flight.PlaceAirplane("TEST_JET", "AIR_START");
            if (air != nullptr) {
                // The airplanes are all placed at the same AIR_START, so the wingmen are moved
                // apart: the first by (-30, -5, -30) m, the eighth by (-240, -5, -240) m.
                air->Prop().SetPosition(air->GetPosition() + KxVec3(-30.0 * (i + 1), -5.0, -30.0 * (i + 1)));
                wingmen.push_back(air);
            }
        }
    }
    bool Ready(void) const { return leader != nullptr && (int)wingmen.size() == nWingman; }
    // An air-show pilot of code and slot handed to air, keeping station on the leader.
    WzAirshowControl *Show(WzAirplane &air, int code, int slot)
    {
        WzAirshowControl *pilot = WzAirshowControl::Create();
        pilot->maneuver = code;
        pilot->slot = slot;
        // The leader gets no leader of its own. The wingmen are all given the same station,
        // whatever their slot; a test that needs real stations has to set them or let the figure
        // hand them out.
        if (&air != leader) {
            pilot->SetLeader(leader);
            pilot->SetShouldBe(KxVec3(-30.0, -5.0, -30.0));
        }
        // Null when the airplane refuses the pilot, so callers check the result before using it.
        // Pilots that were handed over are not deleted by the tests; only those that never reached
        // an airplane are.
        return air.SetAutopilot(pilot) == KXOK ? pilot : nullptr;
    }

    const int nWingman;
    // Declared before flight, so it is built first and destroyed last, and is there while flight
    // is built and taken down.
    KxRecordingOutput quiet;
    PilotFlight flight;
    WzAirplane *leader = nullptr;
    std::vector<WzAirplane *> wingmen;
};

// Where a wingman under an air-show pilot of this code is after 5 s of formation flight.
KxVec3 WingmanAfterFiveSeconds(int code)
{
    AirshowControlFlight f(1);
    if (!f.Ready() || f.Show(*f.wingmen[0], code, 2) == nullptr) {
        // A setup that failed gives a point no airplane can reach in 5 s, instead of a plausible
        // position.
        return KxVec3(1e9, 1e9, 1e9);
    }
    f.flight.Fly(5.0);
    return f.wingmen[0]->GetPosition();
}

TEST(AirshowControl, CodesWithoutAFigureFlyFormation)
{
    // Code 0, the first code past the figures at 1 to 38, and one far beyond them.
    for (int code : {0, 39, 100}) {
        EXPECT_EQ(nullptr, WzAirshowControl::FigureOf(code)) << code;
    }
    for (int code = 1; code <= 38; ++code) {
        EXPECT_NE(nullptr, WzAirshowControl::FigureOf(code)) << code;
    }
    EXPECT_STREQ("BarrelRoll", WzAirshowControl::FigureOf(7)->name) << "codes share a figure";
    EXPECT_STREQ("Loop", WzAirshowControl::FigureOf(29)->name);
    EXPECT_STREQ("StarCross", WzAirshowControl::FigureOf(26)->name);
    // The flights are built separately and compared with exact equality, so a code without a
    // figure must go through the very same arithmetic as code 0. Even a tiny correction made for
    // 39 or 100 would show after 5 s.
    const KxVec3 formation = WingmanAfterFiveSeconds(0);
    for (int code : {39, 100}) {
        const KxVec3 p = WingmanAfterFiveSeconds(code);
        EXPECT_EQ(formation.x, p.x) << code;
        EXPECT_EQ(formation.y, p.y) << code;
        EXPECT_EQ(formation.z, p.z) << code;
    }
}

TEST(AirshowControl, OverridedControlByCode)
{
    WzFormation *formation = WzFormation::Create();
    WzAirshowControl *pilot = WzAirshowControl::Create();
    EXPECT_EQ(formation->OverridedControl(), pilot->OverridedControl()) << "code 0 is formation flight";
    // Without this, the comparison above would also hold if both masks were 0.
    EXPECT_NE(0u, pilot->OverridedControl());
    // 39 has no figure and flies formation, yet its mask is 0 like that of the figures: the mask
    // depends on the code being 0, not on FigureOf.
    for (int code : {1, 3, 32, 38, 39}) {
        pilot->maneuver = code;
        EXPECT_EQ(0u, pilot->OverridedControl()) << code;
    }
    EXPECT_EQ(WzAutopilot::TYPE_AIRSHOW, pilot->Type());
    delete formation;
    delete pilot;
}

TEST(AirshowControl, InitializeParameterKeepsTheKeptMembers)
{
    WzAirshowControl *pilot = WzAirshowControl::Create();
    // Only the address is used, as a recognizable non-null value to find again after the reset.
    WzAirplane *someone = reinterpret_cast<WzAirplane *>(pilot);  // never dereferenced
    pilot->slotAirplane[3] = someone;
    pilot->maneuver = 4;
    pilot->slot = 5;
    pilot->turnDirection = -1.0;
    pilot->rollPhase = 3;
    pilot->refHeading = 1.25;
    pilot->rollAltitude[7] = 321.0;
    pilot->changeOverBank = 0.5;
    // Members fall into two groups. maneuver, slot, turnDirection, rollPhase, waitTime and
    // rollRate return to their defaults, while slotAirplane, refHeading, rollAltitude and
    // changeOverBank keep their values. Code that reuses a pilot can't count on this call to clear
    // the second group.
    pilot->InitializeParameter();
    EXPECT_EQ(0, pilot->maneuver);
    EXPECT_EQ(1, pilot->slot);
    EXPECT_EQ(1.0, pilot->turnDirection);
    EXPECT_EQ(0, pilot->rollPhase);
    EXPECT_DOUBLE_EQ(4.0, pilot->waitTime);
    EXPECT_DOUBLE_EQ(24.0 * controlDeg, pilot->rollRate);
    EXPECT_EQ(someone, pilot->slotAirplane[3]);
    EXPECT_EQ(1.25, pilot->refHeading);
    EXPECT_EQ(321.0, pilot->rollAltitude[7]);
    EXPECT_EQ(0.5, pilot->changeOverBank);
    delete pilot;
}

// Code 32: slot 1 flies the barrel roll with its smoke off; slots 5 to 9 fly formation with
// smoke on, slots 2 and 3 with smoke while their own rollPhase is 0, slot 4 keeps its own.
TEST(AirshowControl, SwanToApolloRollSmokeBySlot)
{
    AirshowControlFlight f(8);
    ASSERT_TRUE(f.Ready());
    WzAirshowControl *lead = f.Show(*f.leader, WzAirshowControl::MANEUVER_SWANTOAPOLLOROLL, 1);
    ASSERT_NE(nullptr, lead);
    // slotAirplane is indexed by slot minus 1 and the leader is entered in its own table. Through
    // this table the leader's decision further down reaches slots 2 and 3.
    lead->slotAirplane[0] = f.leader;
    std::vector<WzAirshowControl *> pilots;
    for (int n = 2; n <= 9; ++n) {
        // Slot n is flown by wingmen[n - 2], and its pilot is pilots[n - 2]; the leader is slot 1
        // and in neither list.
        WzAirshowControl *pilot = f.Show(*f.wingmen[n - 2], WzAirshowControl::MANEUVER_SWANTOAPOLLOROLL, n);
        ASSERT_NE(nullptr, pilot);
        pilot->buttonSync = KXFALSE;
        lead->slotAirplane[n - 1] = f.wingmen[n - 2];
        pilots.push_back(pilot);
    }
    WzSimulation &sim = f.flight.Sim();
    const double dt = 0.025;
    // Both starting states are needed. From off, a slot that ends with smoke must have switched it
    // on; slot 4 can be told from a slot that forces its smoke only by ending off once and on
    // once.
    for (KXBOOL before : {KXFALSE, KXTRUE}) {
        // Switched on first, so that finding it off afterwards proves that ApplyControl did it.
        f.leader->Prop().SetSmokeButton(KXTRUE);
        EXPECT_EQ(KXOK, lead->ApplyControl(*f.leader, sim.GetLookup(), dt));
        EXPECT_EQ(KXFALSE, f.leader->Prop().GetSmokeButton());
        for (int n = 2; n <= 9; ++n) {
            WzAirplane &air = *f.wingmen[n - 2];
            air.Prop().SetSmokeButton(before);
            EXPECT_EQ(KXOK, pilots[n - 2]->MakeDecision(air, sim.GetLookup(), dt)) << n;
            EXPECT_EQ(KXOK, pilots[n - 2]->ApplyControl(air, sim.GetLookup(), dt)) << n;
            EXPECT_EQ(n == 4 ? before : KXTRUE, air.Prop().GetSmokeButton()) << "slot " << n;
        }
    }

    // The leader past 20 deg of bank in the roll hands slots 2 and 3 their Apollo stations,
    // after which they fly without smoke
    lead->rollPhase = 2;
    // Only the bank changes, to 25 deg and so past the 20 deg limit; heading and pitch stay as
    // flown.
    KxAtt3 att = f.leader->GetAttitude();
    att.SetB(25.0 * controlDeg);
    f.leader->Prop().SetAttitude(att);
    EXPECT_EQ(KXOK, lead->MakeDecision(*f.leader, sim.GetLookup(), dt));
    // The expected stations are worked out from the leader's own spacing, so the test holds for
    // whatever size TEST_JET has.
    const double s = WzAirshowControl::GetSpacing(*f.leader);
    KxVec3 apollo2;
    WzAirshowControl::GetApollo9Position(apollo2, 2, s);
    for (int n = 2; n <= 3; ++n) {
        WzAirshowControl *pilot = pilots[n - 2];
        EXPECT_EQ(1, pilot->rollPhase) << n;
        // Slot 3 mirrors slot 2: the same distance behind the leader, the opposite side.
        EXPECT_DOUBLE_EQ(n == 2 ? apollo2.x : -apollo2.x, pilot->GetShouldBe().x) << n;
        EXPECT_DOUBLE_EQ(apollo2.z, pilot->GetShouldBe().z) << n;
        EXPECT_EQ(KXOK, pilot->ApplyControl(*f.wingmen[n - 2], sim.GetLookup(), dt));
        EXPECT_EQ(KXFALSE, f.wingmen[n - 2]->Prop().GetSmokeButton()) << n;
    }
    // pilots[2] is slot 4, since the list begins at slot 2.
    EXPECT_EQ(0, pilots[2]->rollPhase) << "slot 4 is not handed a phase";
}

TEST(AirshowControl, PilotLookups)
{
    AirshowControlFlight f(2);
    ASSERT_TRUE(f.Ready());
    // The two lookups differ in what they accept: GetFormationAP takes a formation pilot as well
    // as an air-show pilot, GetAirshowAP only the latter. An airplane without a pilot, a null
    // airplane and a pilot of another kind give null.
    WzFormation *formation = WzFormation::Create();
    ASSERT_EQ(KXOK, f.wingmen[0]->SetAutopilot(formation));
    EXPECT_EQ(nullptr, WzAirshowControl::GetAirshowAP(f.wingmen[0]));
    EXPECT_EQ(formation, WzAirshowControl::GetFormationAP(f.wingmen[0]));
    WzAirshowControl *show = f.Show(*f.wingmen[1], 3, 2);
    EXPECT_EQ(show, WzAirshowControl::GetAirshowAP(f.wingmen[1]));
    EXPECT_EQ(show, WzAirshowControl::GetFormationAP(f.wingmen[1]));
    EXPECT_EQ(nullptr, WzAirshowControl::GetAirshowAP(f.leader)) << "the leader has no pilot";
    EXPECT_EQ(nullptr, WzAirshowControl::GetFormationAP(f.leader));
    EXPECT_EQ(nullptr, WzAirshowControl::GetAirshowAP(nullptr));
    EXPECT_EQ(nullptr, WzAirshowControl::GetFormationAP(nullptr));
    ASSERT_EQ(KXOK, f.leader->SetAutopilot(WzGotoPosition::Create()));
    EXPECT_EQ(nullptr, WzAirshowControl::GetFormationAP(f.leader)) << "another kind";
}

// The wingman keeps station on the new leader from where it is: the formation step that
// follows finds it on its goal.
TEST(AirshowControl, SwitchLeaderLeavesNoPositionError)
{
    AirshowControlFlight f(2);
    ASSERT_TRUE(f.Ready());
    WzAirplane *newLeader = f.wingmen[0], *wingman = f.wingmen[1];
    // Heading, pitch and bank are all nonzero, so the station has to be turned into the new
    // leader's axes. With a level leader on heading 0, an offset left in world axes would pass
    // too.
    KxAtt3 turned(0.4, 0.1, -0.3);
    newLeader->Prop().SetAttitude(turned);
    WzAirshowControl *pilot = f.Show(*wingman, 0, 3);
    ASSERT_NE(nullptr, pilot);
    pilot->useLandingOffset = KXFALSE;

    EXPECT_EQ(KXTRUE, WzAirshowControl::SwitchLeader(newLeader, wingman));
    EXPECT_EQ(newLeader, pilot->GetLeader(f.flight.Sim().GetLookup()));
    // MakeDecision fills goal from the station that SwitchLeader stored; the second distance below
    // asks GetGoalPosition directly, so both ways to the goal must agree with where the wingman
    // is.
    EXPECT_EQ(KXOK, pilot->MakeDecision(*wingman, f.flight.Sim().GetLookup(), 0.025));
    EXPECT_LT((pilot->goal - wingman->GetPosition()).GetLength(), 1e-6);
    EXPECT_LT((pilot->GetGoalPosition(*newLeader) - wingman->GetPosition()).GetLength(), 1e-6);

    // Refused, nothing changed: a null airplane, a wingman of another kind of pilot
    const KxVec3 slot = pilot->GetShouldBe();
    EXPECT_EQ(KXFALSE, WzAirshowControl::SwitchLeader(nullptr, wingman));
    EXPECT_EQ(KXFALSE, WzAirshowControl::SwitchLeader(f.leader, nullptr));
    EXPECT_EQ(newLeader, pilot->GetLeader(f.flight.Sim().GetLookup()));
    EXPECT_EQ(slot.x, pilot->GetShouldBe().x);
    // Done last, because it replaces the pilot of newLeader, which then serves as the wingman that
    // must be refused.
    ASSERT_EQ(KXOK, newLeader->SetAutopilot(WzGotoPosition::Create()));
    EXPECT_EQ(KXFALSE, WzAirshowControl::SwitchLeader(f.leader, newLeader));
}

// The caller's only wingman told again to form on it, on a draw of 60 or more: a corkscrew
// flyer around the caller, 60 m from its flight path, from phase 0.
TEST(AirshowControl, FormOnMyWingDrawOf60GivesACorkscrew)
{
    // The maker belongs to the class and not to this flight, so a registration would outlast the
    // test.
    WzCorkScrewWingman::maker.Register(WzAirshowControl::MakeCorkScrewWingman);
    AirshowControlFlight f(1);
    ASSERT_TRUE(f.Ready());
    WzAirplane *wingman = f.wingmen[0];
    ASSERT_EQ(KXOK, wingman->Prop().SendCommand("CATEGORY FIGHTER"));
    ASSERT_EQ(KXOK, f.leader->SetAutopilot(WzGotoPosition::Create()));
    // The first call only gives the wingman a formation pilot; the call after the seeding is the
    // repeated order that may become a corkscrew.
    f.flight.Sim().GetInFlightMenus().RadioCommSendFormOnMyWing(wingman, f.leader, KXTRUE);
    ASSERT_NE(nullptr, WzAirshowControl::GetFormationAP(wingman));
    unsigned int seed = 1;
    // Looks for a seed whose first draw is at least 60 in the remainder by 90. That is 30 of the
    // 90 remainders, about one seed in three, so the search is short.
    for (;; ++seed) {
        WzSeedRandom(seed);
        if (WzRand() % 90 >= 60) {
            break;
        }
    }
    // The search has used up the draw, so the generator is set back to let the radio call draw the
    // same number. A draw added ahead of it in that call would shift the sequence and could break
    // this test.
    WzSeedRandom(seed);
    f.flight.Sim().GetInFlightMenus().RadioCommSendFormOnMyWing(wingman, f.leader, KXTRUE);
    WzAirshowControl *pilot = WzAirshowControl::GetAirshowAP(wingman);
    // Withdrawn before the checks on the pilot, as a failing ASSERT there would leave the test at
    // once.
    WzCorkScrewWingman::maker.Register(nullptr);
    ASSERT_NE(nullptr, pilot);
    EXPECT_EQ(WzAirshowControl::MANEUVER_CORKSCREW, pilot->maneuver);
    EXPECT_EQ(0, pilot->corkScrewPhase);
    EXPECT_EQ(60.0, pilot->corkScrewRadius);
    EXPECT_EQ(f.leader, pilot->GetLeader(f.flight.Sim().GetLookup()));
}

TEST(AirshowFormation, SlotTables)
{
    using Table = KXBOOL (*)(KxVec3 &, int, const double &);
    // lastSlot is the highest slot a table knows: 6 for the delta, 4 for the arrowhead, 9 for the
    // others. One slot more must be refused.
    const struct {
        const char *name;
        Table table;
        int lastSlot;
    } formations[] = {
        {"delta", WzAirshowControl::GetDeltaPosition, 6},         {"diamond9", WzAirshowControl::GetDiamond9Position, 9},
        {"arrowhead", WzAirshowControl::GetArrowheadPosition, 4}, {"lancaster", WzAirshowControl::GetLancasterPosition, 9},
        {"champaign", WzAirshowControl::GetChampaignPosition, 9}, {"swan9", WzAirshowControl::GetSwan9Position, 9},
        {"apollo9", WzAirshowControl::GetApollo9Position, 9},
    };
    for (const auto &formation : formations) {
        SCOPED_TRACE(formation.name);
        // Starts away from zero, so a zero result must have been written by the table. The refused
        // slots below are checked the same way: they return KXFALSE and still clear the position.
        KxVec3 pos(5.0, 5.0, 5.0);
        for (double spacing : {0.0, 7.5, 100.0}) {
            EXPECT_EQ(KXTRUE, formation.table(pos, 1, spacing));
            EXPECT_EQ(0.0, pos.GetLength()) << "the leader at " << spacing;
        }
        for (int slot : {0, -1, formation.lastSlot + 1}) {
            pos = KxVec3(5.0, 5.0, 5.0);
            EXPECT_EQ(KXFALSE, formation.table(pos, slot, 10.0)) << slot;
            EXPECT_EQ(0.0, pos.GetLength()) << slot;
        }
        for (int slot = 1; slot <= formation.lastSlot; ++slot) {
            EXPECT_EQ(KXTRUE, formation.table(pos, slot, 0.0)) << slot;
            EXPECT_EQ(0.0, pos.GetLength()) << "spacing 0, slot " << slot;
            EXPECT_EQ(KXTRUE, formation.table(pos, slot, 10.0));
            // Slot 1 is the leader itself at z = 0, which needs the small allowance; the other
            // slots must be strictly behind.
            EXPECT_LT(pos.z, slot == 1 ? 1e-9 : 0.0) << "behind the leader, slot " << slot;
        }
    }
    KxVec3 pos;
    // One slot is checked in numbers for each of two tables. Slot 5 of the swan at spacing 10 sits
    // 3 spacings to the side, 1.4 down and 6.4 back; slot 2 of the delta at spacing 4 sits 1 to
    // the side, 0.2 down and 1 back.
    EXPECT_EQ(KXTRUE, WzAirshowControl::GetSwan9Position(pos, 5, 10.0));
    EXPECT_NEAR(-30.0, pos.x, 1e-12);
    EXPECT_NEAR(-14.0, pos.y, 1e-12);
    EXPECT_NEAR(-64.0, pos.z, 1e-12);
    EXPECT_EQ(KXTRUE, WzAirshowControl::GetDeltaPosition(pos, 2, 4.0));
    EXPECT_NEAR(-4.0, pos.x, 1e-12);
    EXPECT_NEAR(-0.8, pos.y, 1e-12);
    EXPECT_NEAR(-4.0, pos.z, 1e-12);
}

TEST(AirshowAcroTypeNames, LookupsAndVerify)
{
    WzAcroTypeNameTable table;
    EXPECT_EQ(1, table.GetAcroType("CorkScrew"));
    EXPECT_EQ(-1, table.GetAcroType("corkscrew")) << "case-sensitive";
    EXPECT_EQ(-1, table.GetAcroType(nullptr));
    // Names are matched exactly, so the lookup has to use the spelling stored in the table.
    EXPECT_EQ(14, table.GetAcroType("BombBurstDownward-6Sihp"));
    EXPECT_STREQ("StarOfDavid", table.GetAcroName(41));
    // Codes run from 1 to 41, so 42 and 0 are the nearest ones outside.
    EXPECT_EQ(nullptr, table.GetAcroName(42));
    EXPECT_EQ(nullptr, table.GetAcroName(0));

    WzStderrCapture errors;
    KxRecordingOutput out;
    table.Verify();
    const std::string text = out.Take();
    // Position 0 means that the listing begins with this text; a match further on would fail.
    EXPECT_EQ(0u, text.find("Verifying WzAcroTypeNameTable\n001 CorkScrew\n002 SlowRoll\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\n041 StarOfDavid\nDone.\n"));
    EXPECT_EQ("", errors.Take()) << "every acro type is in the table";

    // Added after Verify, whose listing is expected to end at 041. A new entry must be found both
    // by code and by name.
    EXPECT_EQ(KXOK, table.Add(42, "Extra"));
    EXPECT_STREQ("Extra", table.GetAcroName(42));
    EXPECT_EQ(42, table.GetAcroType("Extra"));
}

}  // namespace
