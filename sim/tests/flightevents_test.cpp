#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/kxtextmemoryoutputstream.h"
#include "sim/wzflightlookup.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightmessages.h"
#include "weapon/tests/weaponfakes.h"

namespace {

// A flight of a jet (flight-file id 1, boarded) and a tank (id 2); event blocks are read
// through the flight's events as the flight file's reader hands them over.
class FlightEvents : public ::testing::Test {
protected:
    void SetUp() override { MakeFlight(); }
    // A new flight in place of the last one, for each case of a table.
    void MakeFlight(void)
    {
        sim.reset();
        sim = fixture.MakeSimulation();
        jet = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 0, "JET", 1);
        tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(500.0, 0.0, 0.0), KxAtt3(), 0, "TANK", 2);
        ASSERT_TRUE(jet != nullptr && tank != nullptr);
        sim->SetPlayerAirplane(jet, KXFALSE);
    }

    WzFlightEvents &Events(void) { return sim->GetEvents(); }
    // The lines after "EVTBLOCK", read into the list in file order.
    void Read(const std::vector<std::string> &lines)
    {
        FlightFileLines file(lines);
        ASSERT_EQ(KXOK, Events().LoadSimulationEvent(file.Source()));
    }
    std::vector<std::wstring> Shown(void) const { return ShownTimedMessages(*sim); }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *jet = nullptr;
    WzGround *tank = nullptr;
};

// Text events, each named by its time, in list order; a play passes every event before the
// first one whose time t does not strictly pass, even when a later one of the list is due.
TEST_F(FlightEvents, APlayStopsAtTheFirstEventNotYetDue)
{
    struct Step {
        double t;
        std::vector<std::wstring> shown;  // every text on show after the play, in slot order
        int next;                         // the first event not yet passed
    };
    const struct {
        const char *what;
        std::vector<double> times;  // in list order
        std::vector<Step> steps;
    } cases[] = {
        {"time order",
         {0.0, 1.0, 1.0, 2.5},
         {{0.0, {}, 0}, {1.0, {L"0"}, 1}, {1.001, {L"0", L"1", L"1"}, 3}, {2.5, {L"0", L"1", L"1"}, 3}, {2.501, {L"0", L"1", L"1", L"2.5"}, 4}}},
        {"a due event behind a later one waits for it", {5.0, 1.0}, {{2.0, {}, 0}, {4.0, {}, 0}, {5.5, {L"5", L"1"}, 2}}},
        {"one play passes every due event at once", {0.5, 1.0, 3.0}, {{10.0, {L"0.5", L"1", L"3"}, 3}, {20.0, {L"0.5", L"1", L"3"}, 3}}},
        {"nothing to play", {}, {{1.0, {}, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MakeFlight();
        std::vector<std::string> lines;
        for (double time : c.times) {
            char label[32];
            snprintf(label, sizeof(label), "%g", time);
            lines.insert(lines.end(), {"TXTEVT " + std::to_string(time) + " 0", std::string("TXT ") + label, "ENDEVT"});
        }
        lines.push_back("EDEVTBLK");
        Read(lines);
        for (const Step &s : c.steps) {
            SCOPED_TRACE(s.t);
            Events().SimPlayTimedEvent(s.t);
            EXPECT_EQ(s.shown, Shown());
            EXPECT_EQ(s.next, Events().GetEventStore().GetNextEventPointer());
        }
        EXPECT_EQ(static_cast<long>(c.times.size()), Events().GetEventStore().GetNumEvent()) << "playing records nothing";
    }
}

// What the flight records while it runs is passed over by that run's plays, also when it
// is due; sorted at the end of the run, it plays in the next run as a flight file's would.
TEST_F(FlightEvents, WhatARunRecordsIsPlayedOnlyInTheNextRun)
{
    const struct {
        const char *what;
        std::function<void()> record;  // at the clock, 0
        std::function<bool()> played;  // the event's effect is seen
        int kind;
    } cases[] = {
        {"a timed message", [this] { sim->GetMessages().AddTimedMessage("Recorded text"); },
         [this] { return Shown() == std::vector<std::wstring>{L"Recorded text"}; }, WZSIMEVENT_TXTEVT},
        {"a command to an airplane", [this] { Events().SendRecordedAirCommand(*jet, "INITFUEL 50%"); },
         [this] { return jet->GetCommand().GetN() == 1 && std::string("INITFUEL 50%") == jet->GetCommand()[0].Txt(); }, WZSIMEVENT_AIRCMD},
        {"a change of vehicle", [this] { sim->RecordPlayerChange(tank); }, [this] { return sim->GetPlayerObject() == tank; }, WZSIMEVENT_PLRAIR},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MakeFlight();
        Read({"TXTEVT 0.5 0", "TXT From the file", "ENDEVT", "EDEVTBLK"});
        c.record();
        const WzSimulationEventStore &store = Events().GetEventStore();
        ASSERT_EQ(2, store.GetNumEvent());
        EXPECT_EQ(c.kind, store.GetEvent(1).eventType);
        EXPECT_EQ(0.0, store.GetEvent(1).eventTime);
        sim->GetMessages().ClearTimedMessage();

        Events().SimPlayTimedEvent(1.0);
        EXPECT_EQ((std::vector<std::wstring>{L"From the file"}), Shown()) << "the file's event, listed before it, plays";
        EXPECT_EQ(2, store.GetNextEventPointer());
        sim->GetMessages().ClearTimedMessage();
        EXPECT_FALSE(c.played()) << "not in the run that recorded it";

        Events().GetEventStore().SortEventByTime();
        Events().SimPlayTimedEvent(0.25);
        EXPECT_TRUE(c.played()) << "in the next run";
        EXPECT_EQ(1, store.GetNextEventPointer());
        EXPECT_EQ(2, store.GetNumEvent()) << "playing records nothing";
    }
}

// A sent command reaches the airplane's property at once; only its replay goes through the
// airplane's own command list.
TEST_F(FlightEvents, ARecordedCommandIsSentAndRecordedWithTheAirplanesKey)
{
    const double clock = 12.5;
    sim->SetClock(clock);
    Events().SendRecordedAirCommand(*jet, "SMOKEOIL 100.0kg");
    EXPECT_EQ(0, jet->GetCommand().GetN());
    ASSERT_EQ(1, Events().GetEventStore().GetNumEvent());
    const WzSimulationEvent &e = Events().GetEventStore().GetEvent(0);
    EXPECT_EQ(WZSIMEVENT_AIRCMD, e.eventType);
    EXPECT_EQ(clock, e.eventTime);
    EXPECT_EQ(jet->SearchKey(), e.objKey);
    EXPECT_STREQ("SMOKEOIL 100.0kg", e.str.Txt());
    EXPECT_EQ(WzSimulationEvent::FLAG_ADDED_IN_THIS_RUN, e.eventFlag);
}

// The event block read, its flight-file ids matched to the flight's objects, and written
// back with the same ids; an event whose object is not in the flight is dropped.
TEST_F(FlightEvents, TheEventBlockIsReadMatchedAndWrittenBack)
{
    Read({"PLRAIR 1 0", "OBJID 2", "ENDEVT", "AIRCMD 2 0", "AIRID 1", "TXT INITFUEL 50%", "ENDEVT", "AIRCMD 3 0", "AIRID 9", "TXT LOST", "ENDEVT", "EDEVTBLK"});
    ASSERT_EQ(KXOK, Events().PrepareSimulationEvent());
    const WzSimulationEventStore &store = Events().GetEventStore();
    ASSERT_EQ(3, store.GetNumEvent());
    EXPECT_EQ(tank->SearchKey(), store.GetEvent(0).objKey);
    EXPECT_EQ(jet->SearchKey(), store.GetEvent(1).objKey);
    EXPECT_EQ(WZSIMEVENT_NONE, store.GetEvent(2).eventType) << "id 9 is no object of the flight";

    KxTextMemoryOutputStream out;
    ASSERT_EQ(KXOK, Events().SaveSimulationEvent(out));
    EXPECT_EQ((std::vector<std::string>{"EVTBLOCK", "PLRAIR 1.000000 0", "OBJID 2", "ENDEVT", "AIRCMD 2.000000 0", "AIRID 1", "TXT INITFUEL 50%", "ENDEVT",
                                        "EDEVTBLK"}),
              LinesOf(out));
}

// The flight's step plays the events once per sub-step and counts the messages down: a text
// event of the file shows in the first frame past its time and is gone 15 s later. A flight
// without objects, so that nothing else of the step shows a message.
TEST_F(FlightEvents, TheStepShowsATextEventUntilItsTimeIsUp)
{
    sim.reset();
    sim = fixture.MakeSimulation();
    Read({"TXTEVT 1.0 0", "TXT Turn left heading 270", "ENDEVT", "EDEVTBLK"});
    const struct {
        double until;  // the clock after the frames, s
        bool shown;
    } frames[] = {{0.5, false}, {1.0, false}, {1.5, true}, {15.5, true}, {16.5, false}, {20.0, false}};
    for (const auto &f : frames) {
        while (sim->CurrentTime() < f.until - 1e-9) {
            double dt = 0.1;
            sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                                 WZUSERCONTROL_NONE, WzSimulation::stepReserved);
        }
        SCOPED_TRACE(sim->CurrentTime());
        EXPECT_EQ(f.shown ? std::vector<std::wstring>{L"Turn left heading 270"} : std::vector<std::wstring>{}, Shown());
    }
    EXPECT_EQ(1, Events().GetEventStore().GetNumEvent()) << "the play recorded nothing";
}

// The lookup's messages, which the folders below the flight show, are the timed messages:
// the recorded one becomes a text event, the other is only shown.
TEST_F(FlightEvents, TheLookupsMessagesAreTheFlightsTimedMessages)
{
    WzSimulationLookup &lookup = sim->GetLookup();
    const WzSimulationLookup &constLookup = sim->GetLookup();
    lookup.AddTimedMessage("Recorded");
    constLookup.AddTimedMessageWithNoLog("Shown only");
    EXPECT_EQ((std::vector<std::wstring>{L"Recorded", L"Shown only"}), Shown());
    ASSERT_EQ(1, Events().GetEventStore().GetNumEvent());
    EXPECT_EQ(WZSIMEVENT_TXTEVT, Events().GetEventStore().GetEvent(0).eventType);
    EXPECT_STREQ("Recorded", Events().GetEventStore().GetEvent(0).str.Txt());
}

}  // namespace
