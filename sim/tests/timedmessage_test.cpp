#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/wzflightlookup.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightmessages.h"

namespace {

class TimedMessages : public ::testing::Test {
protected:
    void SetUp() override { sim = fixture.MakeSimulation(); }

    std::vector<std::wstring> Shown(void) const { return ShownTimedMessages(*sim); }
    std::wstring Slot(int slot) const { return sim->GetMessages().GetTimedMessage(slot)->message.Txt(); }
    double TimeLeft(int slot) const { return sim->GetMessages().GetTimedMessage(slot)->timeLeft; }
    // The texts of the text events, in list order.
    std::vector<std::string> TextEvents(void) const
    {
        std::vector<std::string> texts;
        const WzSimulationEventStore &store = sim->GetEvents().GetEventStore();
        for (long i = 0; i < store.GetNumEvent(); ++i) {
            if (store.GetEvent(i).eventType == WZSIMEVENT_TXTEVT) {
                texts.push_back(store.GetEvent(i).str.Txt());
            }
        }
        return texts;
    }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
};

TEST_F(TimedMessages, ANewFlightShowsNothingAndHasTenSlots)
{
    EXPECT_TRUE(Shown().empty());
    EXPECT_NE(nullptr, sim->GetMessages().GetTimedMessage(0));
    EXPECT_NE(nullptr, sim->GetMessages().GetTimedMessage(9));
    EXPECT_EQ(nullptr, sim->GetMessages().GetTimedMessage(-1));
    EXPECT_EQ(nullptr, sim->GetMessages().GetTimedMessage(10));
}

TEST_F(TimedMessages, AMessageIsShownFifteenSecondsOfRunningTimeAndRecordedOnce)
{
    sim->GetMessages().AddTimedMessage("Tower: cleared for take-off");
    EXPECT_EQ((std::vector<std::wstring>{L"Tower: cleared for take-off"}), Shown());
    EXPECT_EQ(15.0, TimeLeft(0));
    ASSERT_EQ((std::vector<std::string>{"Tower: cleared for take-off"}), TextEvents());
    const WzSimulationEvent &e = sim->GetEvents().GetEventStore().GetEvent(0);
    EXPECT_EQ(sim->CurrentTime(), e.eventTime);
    EXPECT_EQ(WzSimulationEvent::FLAG_ADDED_IN_THIS_RUN, e.eventFlag);

    // Sub-steps of 0.025 s: still shown after 14.975 s, gone at 15 s, never below 0.
    for (int i = 0; i < 599; ++i) {
        sim->GetMessages().SimCountDownTimedMessage(0.025);
    }
    EXPECT_EQ(1u, Shown().size());
    sim->GetMessages().SimCountDownTimedMessage(0.025);
    EXPECT_TRUE(Shown().empty());
    sim->GetMessages().SimCountDownTimedMessage(0.025);
    EXPECT_EQ(0.0, TimeLeft(0));
    EXPECT_EQ(1u, TextEvents().size());
}

TEST_F(TimedMessages, TheEleventhMessageOfAFrameReplacesSlotZero)
{
    for (int i = 0; i < 11; ++i) {
        sim->GetMessages().AddTimedMessage(("message " + std::to_string(i)).c_str());
    }
    std::vector<std::wstring> expected = {L"message 10"};
    for (int i = 1; i < 10; ++i) {
        expected.push_back(L"message " + std::to_wstring(i));
    }
    EXPECT_EQ(expected, Shown());
    EXPECT_EQ(11u, TextEvents().size());
}

TEST_F(TimedMessages, AFreedSlotIsTakenFirstThenTheOneLeavingSoonest)
{
    // A, B, C one second apart take slots 0, 1, 2; once A is gone D takes slot 0 and is
    // drawn above B and C.
    sim->GetMessages().AddTimedMessage("A");
    sim->GetMessages().SimCountDownTimedMessage(1.0);
    sim->GetMessages().AddTimedMessage("B");
    sim->GetMessages().SimCountDownTimedMessage(1.0);
    sim->GetMessages().AddTimedMessage("C");
    sim->GetMessages().SimCountDownTimedMessage(13.0);
    EXPECT_EQ((std::vector<std::wstring>{L"B", L"C"}), Shown());
    sim->GetMessages().AddTimedMessage("D");
    EXPECT_EQ((std::vector<std::wstring>{L"D", L"B", L"C"}), Shown());
    EXPECT_EQ(std::wstring(L"D"), Slot(0));

    // Fill the other slots; with all ten busy, B (1 s left, slot 1) leaves first and is
    // replaced, though slot 0 has the lowest index.
    for (int i = 3; i < 10; ++i) {
        sim->GetMessages().AddTimedMessage("filler");
    }
    sim->GetMessages().AddTimedMessage("E");
    EXPECT_EQ(std::wstring(L"E"), Slot(1));
    EXPECT_EQ(std::wstring(L"C"), Slot(2));
    EXPECT_EQ(std::wstring(L"D"), Slot(0));
}

TEST_F(TimedMessages, WhilePausedAMessageKeepsItsTime)
{
    // The clock and the countdown run only in sub-steps: without one, nothing ages.
    sim->GetMessages().AddTimedMessage("paused");
    EXPECT_EQ(15.0, TimeLeft(0));
    EXPECT_EQ(1u, Shown().size());
}

TEST_F(TimedMessages, NullTextShowsAnEmptyLineAndRecordsAnEmptyText)
{
    sim->GetMessages().AddTimedMessage(nullptr);
    EXPECT_EQ((std::vector<std::wstring>{L""}), Shown());
    EXPECT_EQ((std::vector<std::string>{""}), TextEvents());
}

TEST_F(TimedMessages, TextsAreConvertedFromUtf8)
{
    sim->GetMessages().AddTimedMessage("Z\xc3\xbcrich \xe2\x9c\x88");
    EXPECT_EQ(std::wstring(L"Z\u00fcrich \u2708"), Slot(0));
}

TEST_F(TimedMessages, ShowingWithoutLogRecordsNothingAndClearingEmptiesEverySlot)
{
    const WzSimulationLookup &constSim = sim->GetLookup();
    constSim.AddTimedMessageWithNoLog("not recorded");
    sim->GetMessages().AddTimedMessage("recorded");
    EXPECT_EQ((std::vector<std::wstring>{L"not recorded", L"recorded"}), Shown());
    EXPECT_EQ((std::vector<std::string>{"recorded"}), TextEvents());

    sim->GetMessages().ClearTimedMessage();
    EXPECT_TRUE(Shown().empty());
    for (int i = 0; i < WzTimedMessage::NUM_SLOT; ++i) {
        EXPECT_EQ(0.0, TimeLeft(i));
        EXPECT_EQ(std::wstring(), Slot(i));
    }
}

TEST_F(TimedMessages, AReplayShowsARecordedMessageAgainWithoutRecordingIt)
{
    sim->GetMessages().AddTimedMessage("Bandit, two o'clock");
    // During the run the recorded event is passed over.
    sim->GetEvents().SimPlayTimedEvent(1.0);
    EXPECT_EQ(1u, Shown().size());
    sim->GetMessages().ClearTimedMessage();
    sim->GetEvents().SimPlayTimedEvent(2.0);
    EXPECT_TRUE(Shown().empty());

    // The end of the run sorts the list (clearing the marks); the replay rewinds and plays it.
    sim->GetEvents().GetEventStore().SortEventByTime();
    sim->GetEvents().GetEventStore().Rewind();
    sim->GetEvents().SimPlayTimedEvent(sim->CurrentTime());  // not yet past the event's time
    EXPECT_TRUE(Shown().empty());
    sim->GetEvents().SimPlayTimedEvent(sim->CurrentTime() + 0.025);
    EXPECT_EQ((std::vector<std::wstring>{L"Bandit, two o'clock"}), Shown());
    EXPECT_EQ(1u, TextEvents().size());
}

}  // namespace
