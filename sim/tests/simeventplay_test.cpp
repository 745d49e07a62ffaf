/*
 * Timed simulation events are played into a small flight and their effects read back. A test loads
 * a block of event lines or adds events directly, then calls SimPlayTimedEvent with rising times.
 * The event store's next-event pointer carries the progress between calls, so the order of the
 * calls matters. What an event did is read from the player object, an airplane's commands and
 * weapons, the weather or the shown messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/kxtextmemoryoutputstream.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "weapon/tests/weaponfakes.h"
#include "sim/wzflightenvironment.h"

namespace {

// A flight of two jets (flight-file ids 1 and 2) and a tank (id 3), the first jet the
// player's; events are put in as a flight file would put them and then played.
class EventPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim = fixture.MakeSimulation();
        jet1 = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 0, "JET1", 1);
        jet2 = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(100.0, 1000.0, 0.0), KxAtt3(), 0, "JET2", 2);
        tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(500.0, 0.0, 0.0), KxAtt3(), 0, "TANK", 3);
        ASSERT_TRUE(jet1 != nullptr && jet2 != nullptr && tank != nullptr);
        sim->SetPlayerAirplane(jet1, KXFALSE);  // boarded without a PLRAIR event of its own
    }

    // Reads an event block (the lines after "EVTBLOCK") into the flight and prepares it.
    void Load(const std::vector<std::string> &lines)
    {
        // A failed ASSERT in this helper returns from the helper alone; the calling test is marked
        // as failed but goes on with whatever was loaded.
        FlightFileLines file(lines);
        ASSERT_EQ(KXOK, sim->GetEvents().GetEventStore().Load(file.Source()));
        // Preparation follows loading because it settles which objects the ids in the events refer
        // to; an id that matches nothing turns its event into WZSIMEVENT_NONE.
        ASSERT_EQ(KXOK, sim->GetEvents().PrepareSimulationEvent());
    }
    std::vector<std::wstring> Shown(void) const { return ShownTimedMessages(*sim); }

    // Declared before sim, so it is destroyed after it: members are destroyed in reverse order.
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    // These pointers own nothing. Once a test deletes an object from the simulation, its pointer
    // here must no longer be followed.
    WzAirplane *jet1 = nullptr, *jet2 = nullptr;
    WzGround *tank = nullptr;
};

TEST_F(EventPlay, AnEventPlaysOnceInTheFirstStepPastItsTime)
{
    // The later event comes first in the block, so the expected texts also check that play goes by
    // time and not by the order of the lines.
    Load({"TXTEVT 5.0 0", "TXT Five seconds", "ENDEVT", "TXTEVT 0 0", "TXT At the start", "ENDEVT", "EDEVTBLK"});
    // The comparison is strict: the event at 5.0 is still unshown at t = 5.0 and appears at 5.025.
    // The step at 6.0 expects the same two texts, so nothing plays twice.
    const struct {
        double t;
        std::vector<std::wstring> shown;
    } steps[] = {
        {0.0, {}}, {0.025, {L"At the start"}}, {5.0, {L"At the start"}}, {5.025, {L"At the start", L"Five seconds"}}, {6.0, {L"At the start", L"Five seconds"}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.t);
        sim->GetEvents().SimPlayTimedEvent(s.t);
        EXPECT_EQ(s.shown, Shown());
    }
    // The pointer is an index into the events; 2 of 2 means that both have been passed.
    EXPECT_EQ(2, sim->GetEvents().GetEventStore().GetNextEventPointer());
    // Playing records nothing.
    EXPECT_EQ(2, sim->GetEvents().GetEventStore().GetNumEvent());

    // A seek beyond every event leaves nothing to play.
    sim->GetMessages().ClearTimedMessage();
    sim->GetEvents().GetEventStore().SeekNextEventPointereToCurrentTime(100.0);
    sim->GetEvents().SimPlayTimedEvent(200.0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(EventPlay, EachKindActsOnTheFlight)
{
    // The events lie on whole seconds and are played at the half seconds between them, so each
    // call below plays exactly one event and each check belongs to one kind.
    Load({"PLRAIR 1 0",
          "OBJID 3",
          "ENDEVT",
          "AIRCMD 2 0",
          "AIRID 2",
          "TXT INITFUEL 50%",
          "ENDEVT",
          "WPNCFG 3 0",
          "AIRID 2",
          "CFG AIM9 2",
          "ENDEVT",
          "ENVCHG 4 0",
          "ENV NIGHT",
          "ENDEVT",
          "VISCHG 5 0",
          "VISI 3000m",
          "ENDEVT",
          "WNDCHG 6 0",
          "WIND 3m/s 0m/s 4m/s",
          "ENDEVT",
          "CLDCHG 7 0",
          "CLDLYR OVC 1000m 1500m",
          "ENDEVT",
          "GNDCMD 8 0",
          "OBJID 3",
          "TXT CTRLGND",
          "ENDEVT",
          "EDEVTBLK"});
    ASSERT_EQ(8, sim->GetEvents().GetEventStore().GetNumEvent());

    sim->GetEvents().SimPlayTimedEvent(1.5);
    EXPECT_EQ(tank, sim->GetPlayerObject());
    sim->GetEvents().SimPlayTimedEvent(2.5);
    // Fatal on failure, because the next check reads element 0.
    ASSERT_EQ(1, jet2->GetCommand().GetN());
    EXPECT_STREQ("INITFUEL 50%", jet2->GetCommand()[0].Txt());
    EXPECT_EQ(0, jet1->GetCommand().GetN());
    sim->GetEvents().SimPlayTimedEvent(3.5);
    // The configuration is a flat list of pairs, weapon type then count, so two AIM9 appear as
    // WZWEAPON_AIM9, 2. The loop steps by two, and its i + 1 bound keeps a lone last element from
    // being read as a pair.
    KxArray<int, 64> config;
    jet2->Prop().GetWeaponConfig(config);
    bool hasAim9 = false;
    for (long i = 0; i + 1 < config.GetN(); i += 2) {
        hasAim9 = hasAim9 || (config[i] == WZWEAPON_AIM9 && config[i + 1] == 2);
    }
    EXPECT_TRUE(hasAim9);
    sim->GetEvents().SimPlayTimedEvent(4.5);
    EXPECT_EQ(WZNIGHT, sim->GetFlightEnvironment().GetEnvironment());
    sim->GetEvents().SimPlayTimedEvent(5.5);
    EXPECT_EQ(20000.0, sim->GetFlightEnvironment().GetWeather().GetFogVisibility());  // a gradual change: only the target moved
    sim->GetEvents().SimPlayTimedEvent(6.5);
    // One transition brings both pending changes to their targets: the visibility set by the event
    // at 5 s and the wind set by the one at 6 s.
    sim->GetFlightEnvironment().GetWeather().WeatherTransition(10.0);
    EXPECT_EQ(3000.0, sim->GetFlightEnvironment().GetWeather().GetFogVisibility());
    EXPECT_EQ(3.0, sim->GetFlightEnvironment().GetWeather().GetWind().x);
    EXPECT_EQ(4.0, sim->GetFlightEnvironment().GetWeather().GetWind().z);
    sim->GetEvents().SimPlayTimedEvent(7.5);
    int nLayer = 0;
    const WzWeatherCloudLayer *layer = nullptr;
    sim->GetFlightEnvironment().GetWeather().GetCloudLayer(nLayer, layer);
    ASSERT_EQ(1, nLayer);
    EXPECT_EQ(1500.0, layer[0].top);
    sim->GetEvents().SimPlayTimedEvent(8.5);  // a ground command is kept, not played
    EXPECT_EQ(8, sim->GetEvents().GetEventStore().GetNextEventPointer());
    // None of them recorded anything.
    EXPECT_EQ(8, sim->GetEvents().GetEventStore().GetNumEvent());
}

TEST_F(EventPlay, EventsRecordedInTheRunWaitForTheNextRun)
{
    // The event's time is left at its default, which lies before the 1.0 played below; only the
    // pointer keeps it from playing at first.
    WzSimulationEvent e;
    e.eventType = WZSIMEVENT_ENVCHG;
    e.env = WZNIGHT;
    sim->GetEvents().AddEvent(e);
    sim->GetEvents().SimPlayTimedEvent(1.0);
    EXPECT_EQ(WZDAY, sim->GetFlightEnvironment().GetEnvironment());
    // With one event stored, a pointer of 1 is already past it.
    EXPECT_EQ(1, sim->GetEvents().GetEventStore().GetNextEventPointer());

    // Sorting makes the recorded event playable again: the same call with the same time now turns
    // day into night.
    sim->GetEvents().GetEventStore().SortEventByTime();
    sim->GetEvents().SimPlayTimedEvent(1.0);
    EXPECT_EQ(WZNIGHT, sim->GetFlightEnvironment().GetEnvironment());
}

TEST_F(EventPlay, AnEventWhoseObjectIsGoneDoesNothing)
{
    Load({"AIRCMD 1 0", "AIRID 2", "TXT INITFUEL 10%", "ENDEVT", "PLRAIR 2 0", "OBJID 3", "ENDEVT", "AIRCMD 3 0", "AIRID 9", "TXT X", "ENDEVT", "EDEVTBLK"});
    // The command for id 9 matched nothing and became kind 0.
    EXPECT_EQ(WZSIMEVENT_NONE, sim->GetEvents().GetEventStore().GetEvent(2).eventType);
    // The objects go after preparation, so the events still name them and playing has to cope with
    // the failed search.
    ASSERT_EQ(KXTRUE, sim->DeleteAirplane(jet2));
    ASSERT_EQ(KXTRUE, sim->DeleteGround(tank));
    sim->GetEvents().SimPlayTimedEvent(10.0);
    EXPECT_EQ(jet1, sim->GetPlayerObject());
    EXPECT_EQ(0, jet1->GetCommand().GetN());
    // Events without an effect are still passed, so they cannot hold up later ones.
    EXPECT_EQ(3, sim->GetEvents().GetEventStore().GetNextEventPointer());
}

TEST_F(EventPlay, SavingWritesTheFlightFileIdsOfTheObjectsBoarded)
{
    // Changes of the user's vehicle recorded during the flight, one to an object that has
    // no flight-file id yet: the writer gives it one before the block is written.
    WzGround *truck = fixture.AddGround(*sim, "FUEL_TRUCK", KxVec3(600.0, 0.0, 0.0));
    ASSERT_NE(nullptr, truck);
    const struct {
        WzExistence *obj;
    } boarded[] = {{tank}, {truck}, {jet2}};
    for (const auto &b : boarded) {
        WzSimulationEvent e;
        e.eventType = WZSIMEVENT_PLRAIR;
        // A recorded event holds the object's search key, not its flight-file id; Save gets the
        // lookup so that it can write the id.
        e.objKey = b.obj->SearchKey();
        sim->GetEvents().AddEvent(e);
    }
    sim->AssignUniqueKvnId();
    // Ids 1 to 3 are taken by the fixture's objects, so a new unique id lies above them.
    ASSERT_GT(truck->kvnId, 3);
    KxTextMemoryOutputStream out;
    ASSERT_EQ(KXOK, sim->GetEvents().GetEventStore().Save(out, sim->GetLookup()));
    std::vector<std::string> objIds;
    for (const std::string &line : LinesOf(out)) {
        // rfind with position 0 can match only at the start of the line, which makes this a prefix
        // test.
        if (line.rfind("OBJID", 0) == 0) {
            objIds.push_back(line);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"OBJID 3", "OBJID " + std::to_string(truck->kvnId), "OBJID 2"}), objIds);
}

TEST_F(EventPlay, DeletedEventsDoNotPlay)
{
    // Either PLRAIR event would move the player away from jet1 by t = 10. The text event stays,
    // proving that play itself still ran.
    Load({"PLRAIR 1 0", "OBJID 2", "ENDEVT", "PLRAIR 5 0", "OBJID 3", "ENDEVT", "TXTEVT 6 0", "TXT t", "ENDEVT", "EDEVTBLK"});
    sim->GetEvents().DeleteEventByTypeAll(WZSIMEVENT_PLRAIR);
    sim->GetEvents().SimPlayTimedEvent(10.0);
    EXPECT_EQ(jet1, sim->GetPlayerObject());
    EXPECT_EQ((std::vector<std::wstring>{L"t"}), Shown());
}

}  // namespace
