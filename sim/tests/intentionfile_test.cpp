/*
 * Sends flights with computer pilots through the flight-file writer and reader, and compares the
 * text and the pilot queues that come out. The fixture holds a world, a test folder and a pointer
 * to the world's current simulation, which must be prepared before an airplane can be added. Two
 * tests build pilots in memory, save them, load them and inspect the result; the last one writes
 * the flight text by hand to give the reader blocks that a save would not produce. After a load
 * the simulation pointer is fetched again and airplanes are looked up by name, so names must be
 * unique within a flight.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/wzairrouteautopilot.h"
#include "ai/wzdefenderautopilot.h"
#include "ai/wzdogfight.h"
#include "ai/wzformation.h"
#include "ai/wzgotoposition.h"
#include "ai/wzgroundattack.h"
#include "ai/wzhoveringautopilot.h"
#include "ai/wzlandingautopilot.h"
#include "ai/wzrefuelandtakeoffautopilot.h"
#include "ai/wzspeedonlyautopilot.h"
#include "ai/wztakeoffautopilot.h"
#include "ai/wztaxiingautopilot.h"
#include "ai/wzverticallandingautopilot.h"
#include "base/kxstring.h"
#include "app/tests/stderrcapture_support.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzsaveprecision.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"

namespace {

// Flights with computer pilots saved to and loaded from flight files of a test folder.
class IntentionFileTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can use sim without
    // checking it.
    void SetUp() override
    {
        ASSERT_EQ(KXOK, fixture.World().PrepareSimulation());
        sim = fixture.World().GetSimulation();
        ASSERT_NE(nullptr, sim);
    }
    // Puts the pilot in the queue of a new airplane and returns the airplane, so that a test can
    // queue more behind it.
    WzAirplane *Add(const char *name, WzAutopilot *pilot)
    {
        WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0, 1000, 0), KxAtt3(), 0, name, 0);
        air->AddAutoPilot(pilot);
        return air;
    }
    // The test folder gives narrow paths, but the world's Save and Load take wide ones.
    std::wstring Wide(const std::string &path)
    {
        KxWString wide;
        KxSystemEncodingToUnicode(wide, path.c_str());
        return std::wstring(wide.Txt());
    }
    // Returns the bytes of the file just written, so that two saves can be compared as strings.
    // Each save uses the same precision, so a difference comes from the flight and not from the
    // number format.
    std::string SaveFile(const std::string &name)
    {
        const std::string path = dir.Join(name);
        EXPECT_EQ(KXOK, fixture.World().Save(Wide(path).c_str(), wzFlightFilePrecision, 0.0));
        return KxTestReadFile(path);
    }
    // The pointer is refreshed whatever the result, so Named searches the simulation the world
    // holds now. Airplane pointers taken before the call belong to the earlier flight.
    KXRESULT LoadFile(const std::string &name)
    {
        const KXRESULT res = fixture.World().Load(Wide(dir.Join(name)).c_str());
        sim = fixture.World().GetSimulation();
        return res;
    }
    // The cast is unchecked and keeps a null, so callers assert on the result where the airplane
    // might be absent.
    WzAirplane *Named(const char *name) { return static_cast<WzAirplane *>(sim->FindAirplaneByName(name)); }

    // Declared before the fixture, so it is there first and outlives it, and also catches lines
    // written while the fixture is set up or torn down.
    KxRecordingOutput quiet;  // the settings file's and the thread pool's lines
    SimulationFixture fixture;
    WzSimulation *sim = nullptr;
    KxTestDir dir;
};

// One airplane per pilot class: saved, loaded and saved again, the bytes are the same.
TEST_F(IntentionFileTest, EveryPilotClassSavesLoadsAndSavesTheSameBytes)
{
    struct Case {
        const char *name;
        WzAutopilot *pilot;
        int typeAfterLoad;  // 0: no pilot
    };
    WzDogfight *dogfight = WzDogfight::Create();
    // Differs from the 9.0 expected of the Goto airplane after the load, so finding 6.5 there
    // shows that the value came from the file.
    dogfight->gLimit = 6.5;
    WzDefenderAutopilot *defender = WzDefenderAutopilot::Create();
    defender->defTarget.AppendItem(KxVec3(10.0, 20.0, 30.0));
    defender->readiness = WzMissionAutopilot::READINESS_ALERT;
    WzRefuelAndTakeOffAutopilot *refuel = WzRefuelAndTakeOffAutopilot::Create();
    refuel->state = WzMissionAutopilot::STATE_RTB;
    refuel->homeBase.SetName(KxString("MISAWA"));
    WzGotoPosition *go = WzGotoPosition::Create();
    go->SetSingleDestination(KxVec3(100.0, 2000.0, -300.0));
    WzAirRouteAutopilot *airRoute = WzAirRouteAutopilot::Create();
    airRoute->SetAirRouteTag("MISAWA_LOOP");
    airRoute->SetAirRouteIndex(2);
    // Three different coordinates, one negative, so an exchanged axis or a lost sign would show in
    // the saved text.
    airRoute->SetLegStart(KxVec3(-500.0, 3000.0, 1200.0));
    const Case cases[] = {
        {"Goto", go, WzAutopilot::TYPE_GOTOPOSITION},
        {"Dogfight", dogfight, WzAutopilot::TYPE_DOGFIGHT},
        {"Formation", WzFormation::Create(), WzAutopilot::TYPE_FORMATION},
        {"GroundAttack", WzGroundAttack::Create(), WzAutopilot::TYPE_GROUNDATTACK},
        {"Landing", WzLandingAutopilot::Create(), WzAutopilot::TYPE_LANDING},
        {"TakeOff", WzTakeOffAutopilot::Create(), WzAutopilot::TYPE_TAKEOFF},
        {"Hover", WzHoveringAutopilot::Create(), WzAutopilot::TYPE_HOVER},
        {"VerticalLanding", WzVerticalLandingAutopilot::Create(), WzAutopilot::TYPE_VERTICALLANDING},
        {"Taxiing", WzTaxiingAutopilot::Create(), WzAutopilot::TYPE_TAXIING},
        {"Defender", defender, WzAutopilot::TYPE_DEFENDER},
        {"Refuel", refuel, WzAutopilot::TYPE_REFUELANDTAKEOFF},
        {"AirRoute", airRoute, WzAutopilot::TYPE_AIRROUTE},
        {"SpeedOnly", WzSpeedOnlyAutopilot::Create(), 0},
    };
    for (const Case &c : cases) {
        Add(c.name, c.pilot);
    }
    const std::string first = SaveFile("first.krv");
    // The speed-only pilot still writes a complete block, but with NOTHING_ as its class line,
    // from which the reader makes no pilot.
    EXPECT_NE(std::string::npos, first.find("INTENTIO\nNOTHING_\nMINIALTI 330\nENDINTEN\n")) << "the speed-only pilot";
    EXPECT_NE(std::string::npos, first.find("AIRROUTE\nROUTETAG \"MISAWA_LOOP\"\nROUTEIDX 2\nLEGSTART -500.000000m 3000.000000m 1200.000000m\n"))
        << "the air-route pilot";

    ASSERT_EQ(KXOK, LoadFile("first.krv"));
    for (const Case &c : cases) {
        const WzAirplane *air = Named(c.name);
        ASSERT_NE(nullptr, air) << c.name;
        if (c.typeAfterLoad == 0) {
            EXPECT_EQ(0, air->GetNumAutopilot()) << c.name << ": NOTHING_ makes no pilot";
        } else {
            // Asserted, because the next line uses the front pilot, which must exist.
            ASSERT_EQ(1, air->GetNumAutopilot()) << c.name;
            EXPECT_EQ(c.typeAfterLoad, air->GetAutopilot()->Type()) << c.name;
        }
    }
    EXPECT_DOUBLE_EQ(6.5, Named("Dogfight")->gLimit) << "a dogfight block gives the airplane its G limit";
    EXPECT_DOUBLE_EQ(9.0, Named("Goto")->gLimit);

    const std::string second = SaveFile("second.krv");
    // The speed-only pilot is gone after the load: its airplane's block is the only difference.
    std::string expected = first;
    // Must be the same text as in the check on the first save. One erase is enough because one
    // airplane has such a block; erase would throw if the text were not found.
    const std::string nothing = "INTENTIO\nNOTHING_\nMINIALTI 330\nENDINTEN\n";
    expected.erase(expected.find(nothing), nothing.size());
    EXPECT_EQ(expected, second);
    ASSERT_EQ(KXOK, LoadFile("second.krv"));
    // With the speed-only pilot gone nothing more may be lost, so this round must reproduce the
    // file without any correction.
    EXPECT_EQ(second, SaveFile("third.krv"));
}

TEST_F(IntentionFileTest, AQueueKeepsItsOrder)
{
    // Three different classes, so any exchange in the saved or loaded queue changes the types read
    // below.
    WzAirplane *air = Add("Queue", WzTakeOffAutopilot::Create());
    air->AddAutoPilot(WzGotoPosition::Create());
    air->AddAutoPilot(WzLandingAutopilot::Create());
    SaveFile("queue.krv");
    ASSERT_EQ(KXOK, LoadFile("queue.krv"));
    air = Named("Queue");
    ASSERT_NE(nullptr, air);
    // Guards the loop, which reads the front pilot three times.
    ASSERT_EQ(3, air->GetNumAutopilot());
    const int order[] = {WzAutopilot::TYPE_TAKEOFF, WzAutopilot::TYPE_GOTOPOSITION, WzAutopilot::TYPE_LANDING};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(order[i], air->GetAutopilot()->Type()) << i;
        // GetAutopilot shows only the front of the queue, so each pilot has to be moved past
        // before the next can be checked.
        air->MoveOnToNextAutoPilot();
    }
}

// Blocks that make no pilot cost their airplane that pilot only; the rest of the flight loads.
TEST_F(IntentionFileTest, BrokenBlocksKeepTheRestOfTheFlight)
{
    WzStderrCapture err;
    struct Case {
        const char *what;
        const char *block;    // after the first airplane's lines
        int pilotsOfFirst;    // queued on the first airplane after the load
        const char *message;  // part of the error output, or ""
    } cases[] = {
        {"cut short before the next airplane", "INTENTIO\nGOTOPOSI 1 2 3\nSTATE NORMAL\n", 0, "flight.krv line 7: ENDINTEN missing before this line"},
        {"cut short before the class line", "INTENTIO\nMINIALTI 400\n", 0, "flight.krv line 6: ENDINTEN missing before this line"},
        {"a mission block cut short", "INTENTIO\nDEFENDER\nHOMEBASE AIRPORT \"MISAWA\"\nSTATE STATE_HOLDING\n", 0, "line 8: ENDINTEN missing"},
        {"a damaged value", "INTENTIO\nDOGFIGHT Gxyz\nGIVEUPDS nanm\nENDINTEN\n", 1, "not a finite number"},
        {"a good block", "INTENTIO\nLANDING_ 0 1\nENDINTEN\n", 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The second airplane follows the block directly, so a reader that ran on in search of
        // ENDINTEN would swallow its AIRPLANE line.
        fixture.Dirs().Write("prog/flight.krv", std::string("KRVVERSI 20180930\nAIRPLANE TEST_JET FALSE\nIDANDTAG 1 \"First\"\n") + c.block +
                                                    "AIRPLANE TEST_JET FALSE\nIDANDTAG 2 \"Second\"\nINTENTIO\nTAKEOFF_ 500m\nENDINTEN\n");
        // Both captures are emptied so that the text taken after the load belongs to this case
        // alone.
        err.Take();
        quiet.Take();
        const std::string path = fixture.Dirs().Path("prog/flight.krv");
        // A broken block is not a failed load: the result is still KXOK.
        ASSERT_EQ(KXOK, fixture.World().Load(Wide(path).c_str()));
        // LoadFile is not used because it reads from dir, while this file lies in the fixture's
        // own folders.
        sim = fixture.World().GetSimulation();
        ASSERT_EQ(2, sim->GetNumAirplane());
        EXPECT_EQ(c.pilotsOfFirst, Named("First")->GetNumAutopilot());
        ASSERT_EQ(1, Named("Second")->GetNumAutopilot()) << "the next airplane is read whole";
        EXPECT_EQ(WzAutopilot::TYPE_TAKEOFF, Named("Second")->GetAutopilot()->Type());
        // The message may arrive by either channel, so both are joined and searched for the
        // expected part.
        const std::string message = err.Take() + quiet.Take();
        // An empty message means that the output is not checked, not that it must be empty.
        if (*c.message != 0) {
            EXPECT_NE(std::string::npos, message.find(c.message)) << message;
        }
    }
}

}  // namespace
