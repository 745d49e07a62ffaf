/*
 * Drives the server's run loop from loading the field to the end of hosting, without real waiting:
 * Frame moves the test's clock and runs the loop once. A test typically calls Make and Host, logs
 * on a peer, pushes a key or sets a choice, then runs frames. Results are read from the loop's
 * stage and state, the printed lines and what the peer received. Stage 1 waits to start the
 * server, 3 is hosting and 6 is the end. Pushed keys wait in a queue outside the loop, so it is
 * emptied before a key under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "net/tests/netrunmode.h"
#include "net/wznetworkstandby.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/wzflightreplay.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

size_t CountText(const std::vector<std::string> &texts, const std::string &text)
{
    return WzTestCount(texts, text);
}

// WzInkey returns 0 once the queue is empty. A key left over from earlier would otherwise be
// served before the one a test pushes, and the frame counts would no longer fit.
void DropKeys(void)
{
    while (WzInkey() != 0) {
    }
}

TEST(NetServerRunMode, LoadsTheFieldListensAndHostsUntilEscTwice)
{
    WzTestServerRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.Host());
    EXPECT_NE(mode.Sim().GetField(), nullptr);
    EXPECT_EQ(1u, mode.Printed("Starting Server Mode"));
    EXPECT_EQ(1u, mode.Printed("Ready to go!"));
    ASSERT_NE(WzTestConsoleUi::last, nullptr);
    EXPECT_EQ(1, WzTestConsoleUi::last->consoleDialogsMade);
    EXPECT_EQ(2, WzTestConsoleUi::last->menusPrinted);
    ASSERT_NE(mode.LogOnPeer("BOB"), nullptr);
    DropKeys();
    // The first ESC just asks for confirmation; the mode goes on hosting until the second one.
    WzPushKey(WZKEY_ESC);
    mode.Frame();
    EXPECT_EQ(1u, mode.Printed("Press ESC once more to confirm termination."));
    WzPushKey(WZKEY_ESC);
    ASSERT_TRUE(mode.RunUntil([&] { return mode.loop->stage == 6; }, 5));
    // The flag tells the two ways of ending apart: KXFALSE after ESC, KXTRUE after the timed
    // server reset.
    EXPECT_EQ(KXFALSE, mode.loop->resetFlag);
    EXPECT_EQ(KXFALSE, mode.loop->server.IsStarted());
    // The server has already stopped; this frame lets the peer read that its connection was
    // closed.
    mode.Frame();
    EXPECT_TRUE(mode.peers[0]->closed);
}

TEST(NetServerRunMode, AFieldThatDoesNotLoadEndsTheModeAtOnce)
{
    WzTestServerRunMode mode;
    // Host is not called here, as it is expected to reach hosting. One frame takes the loop
    // straight to stage 6 without a start of the server.
    mode.Make("NO_SUCH_FIELD");
    mode.Frame();
    EXPECT_EQ(6, mode.loop->stage);
    EXPECT_EQ(KXFALSE, mode.loop->server.IsStarted());
}

// With SVRRESETTM 1 the users hear of the reset at 30 s and 10 s, then in each of the last
// three seconds, and the hosting ends with the reset flag at 60 s.
TEST(NetServerRunMode, AnnouncesTheServerResetAndEndsForItAfterOneMinute)
{
    WzTestServerRunMode mode;
    mode.cfg.serverResetTime = 1;
    mode.Make();
    ASSERT_TRUE(mode.Host());
    WzTestPeer *peer = mode.LogOnPeer("BOB");
    ASSERT_NE(peer, nullptr);
    const double start = mode.loop->startTime;
    // 80 frames of one second leave room beyond the 60 s, so a reset that never comes fails here
    // instead of looping on.
    ASSERT_TRUE(mode.RunUntil([&] { return mode.loop->stage >= 5; }, 80, 1.0));
    const double endedAt = mode.clock.now;
    // Zero seconds: the loop completes its change to stage 6 while the clock stays at endedAt.
    mode.Frame(0.0);
    EXPECT_EQ(6, mode.loop->stage);
    EXPECT_EQ(KXTRUE, mode.loop->resetFlag);
    // The end is noticed on a frame, and frames are one second long, hence the tolerance.
    EXPECT_NEAR(60.0, endedAt - start, 1.0);
    const std::vector<std::string> texts = peer->Texts();
    EXPECT_EQ(1u, CountText(texts, "**** Server will be reset in 30 seconds (You'll be logged out) ****"));
    EXPECT_EQ(1u, CountText(texts, "**** Server will be reset in 10 seconds (You'll be logged out) ****"));
    // The countdown begins at 60 s, but that moment itself is not announced.
    EXPECT_EQ(0u, CountText(texts, "**** Server will be reset in 60 seconds (You'll be logged out) ****"));
    EXPECT_EQ(3u, CountText(texts, "**** Resetting Server ****"));
}

// The port is taken: five failures still schedule a retry 90 s on, with a countdown every
// 5 s; the sixth ends the mode.
TEST(NetServerRunMode, EndsAfterSixFailedStartsAndRetriesUntilThen)
{
    WzTestServerRunMode mode;
    mode.Make();
    mode.Frame();
    ASSERT_EQ(1, mode.loop->stage);
    // Port 0 asks for a free port; GetLocalPort then gives its number, which the new loop below is
    // told to use.
    const int taken = mode.memory.Listen("127.0.0.1", 0);
    ASSERT_GE(taken, 0);
    // The run mode's server listens on the port that the other listener holds.
    mode.loop.reset();
    // The old loop is destroyed before this one is made; assigning alone would build the new loop
    // while the old one still existed.
    mode.loop =
        std::make_unique<WzServerRunLoop>(mode.memory, mode.clock, "ALICE", "TEST_FIELD", mode.memory.GetLocalPort(taken), &mode.Sim(), mode.cfg, "127.0.0.1");
    mode.loop->standbySleepMs = 0;
    // The simulation already holds the loaded field, so the new loop is put directly at the
    // waiting stage, with its first attempt due now.
    mode.loop->stage = 1;
    mode.loop->nextStartTime = mode.clock.now;
    for (int failure = 1; failure <= 6; ++failure) {
        SCOPED_TRACE(failure);
        mode.Frame(0.0);
        EXPECT_EQ(failure, mode.loop->retryCount);
        EXPECT_EQ(1u, mode.Printed("Retry (Count=" + std::to_string(failure) + ")"));
        // Printed counts over the whole test: this text comes once more with each failure, while
        // the retry line above carries its own number and so appears once.
        EXPECT_EQ((size_t)failure, mode.Printed("Failed to start server."));
        if (failure < 6) {
            EXPECT_EQ(1, mode.loop->stage);
            EXPECT_DOUBLE_EQ(mode.clock.now + 90.0, mode.loop->nextStartTime);
            mode.Frame(5.0);
            EXPECT_EQ((size_t)failure, mode.Printed("85 seconds to retry."));
            // 5 s and 85 s add up to the 90 s wait, which brings the next attempt due.
            mode.Frame(85.0);
        }
    }
    EXPECT_EQ(6, mode.loop->stage);
}

// B starts the intercept mission; W (WW2 endurance) while it runs does nothing; T ends it.
TEST(NetServerRunMode, StartsOneMissionAtATime)
{
    WzTestServerRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.Host());
    WzTestPeer *peer = mode.LogOnPeer("BOB");
    ASSERT_NE(peer, nullptr);
    DropKeys();
    // The steps build on each other: W is refused while the intercept mission runs and accepted
    // after T has ended it, so their order matters.
    const struct {
        int key;
        bool intercept, endurance;
        const char *told;  // to the users, null: nothing new
    } steps[] = {
        {WZKEY_B, true, false, "**** INTERCEPT MISSION START ****"},
        {WZKEY_W, true, false, nullptr},
        {WZKEY_T, false, false, "INTERCEPT MISSION/ENDURANCE MODE/CLOSE AIR SUPPORT MISSION is terminated."},
        {WZKEY_W, false, true, "**** ENDURANCE MODE START (WW2) ****"},
        {WZKEY_E, false, true, nullptr},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.key);
        const size_t textsBefore = peer->Texts().size();
        WzPushKey(step.key);
        // Two frames: the key has to be served and the resulting text has to reach the peer before
        // the texts are counted.
        mode.Frame();
        mode.Frame();
        EXPECT_EQ(step.intercept, mode.loop->interceptRemain > 0.0);
        EXPECT_EQ(step.endurance, mode.loop->enduranceRemain > 0.0);
        const std::vector<std::string> texts = peer->Texts();
        if (step.told != nullptr) {
            // Exactly one new text, so a mission start or end is not told twice.
            ASSERT_EQ(textsBefore + 1, texts.size());
            EXPECT_EQ(step.told, texts.back());
        } else {
            EXPECT_EQ(textsBefore, texts.size());
        }
    }
    // E came while the WW2 endurance mode was running, and must not have changed its kind either.
    EXPECT_EQ(KXTRUE, mode.loop->enduranceWw2);
}

TEST(NetServerRunMode, GrowsTheAttackersAndTanksWithTheMissionsAge)
{
    // The rows fit an age of 900 - remaining. Attackers are 1 plus one per full 120 s, up to
    // maxAttacker but at least 1; tanks are 3 plus one per full 60 s, up to 10. At 660 s the age
    // is 240 s: 1 + 2 = 3 attackers and 3 + 4 = 7 tanks. At 420 s the tanks would be 11 and stay
    // at 10.
    const struct {
        double remaining;  // s
        int maxAttacker;
        int attackers, tanks;
    } rows[] = {
        {900.0, 5, 1, 3},  {841.0, 5, 1, 3}, {840.0, 5, 1, 4},  {780.0, 5, 2, 5}, {660.0, 5, 3, 7},
        {420.0, 5, 5, 10}, {60.0, 5, 5, 10}, {420.0, 0, 1, 10}, {900.0, 3, 1, 3},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.remaining);
        EXPECT_EQ(row.attackers, WzNetInterceptAttackerCount(row.remaining, row.maxAttacker));
        EXPECT_EQ(row.tanks, WzNetCloseAirSupportTankCount(row.remaining));
    }
}

// Nothing moving: "Idle 20 seconds.", "Idle 40 seconds.", then every airplane goes.
TEST(NetServerRunMode, CleansUpAfterOneIdleMinute)
{
    WzTestServerRunMode mode;
    mode.cfg.freeMemoryWhenPossibleServerMode = KXTRUE;
    mode.cfg.recordWhenServerMode = KXFALSE;
    mode.Make();
    ASSERT_TRUE(mode.Host());
    WzAirplane *wreck = mode.fixture.AddAirplane(mode.Sim(), "TEST_JET", KxVec3(0.0, 0.0, 0.0));
    ASSERT_NE(wreck, nullptr);
    // A dead airplane does not hold the idle time back, yet it still counts in GetNumAirplane,
    // which makes the clean-up visible.
    wreck->Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL);
    mode.Frame(0.0);  // the frame timer's first frame
    for (int second = 1; second <= 59; ++second) {
        mode.Frame(1.0);
    }
    EXPECT_EQ(1u, mode.Printed("Idle 20 seconds."));
    EXPECT_EQ(1u, mode.Printed("Idle 40 seconds."));
    EXPECT_EQ(0u, mode.Printed("Clean Up Airplanes...."));
    // After 59 s the wreck must still be there; the one-second frame that follows reaches the
    // minute.
    EXPECT_EQ(1, mode.Sim().GetNumAirplane());
    mode.Frame(1.0);
    EXPECT_EQ(1u, mode.Printed("Clean Up Airplanes...."));
    EXPECT_EQ(1u, mode.Printed("Done."));
    EXPECT_EQ(0, mode.Sim().GetNumAirplane());
    // The idle time starts over after a clean-up, so the next one is again a full minute away.
    EXPECT_DOUBLE_EQ(0.0, mode.loop->idleTime);
}

TEST(NetServerRunMode, ALivingAirplaneKeepsTheIdleTimeAtZero)
{
    WzTestServerRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.Host());
    ASSERT_NE(mode.fixture.AddAirplane(mode.Sim(), "TEST_JET", KxVec3(0.0, 1000.0, 0.0)), nullptr);
    // Starts well above 0, so that the 0 expected below can come only from the call, which changes
    // the variable in place.
    double idle = 35.0;
    {
        KxRecordingOutput quiet;
        NetFreeMemoryWhenPossible(mode.Sim(), idle, 30.0, nullptr);
    }
    EXPECT_DOUBLE_EQ(0.0, idle);
    EXPECT_EQ(1, mode.Sim().GetNumAirplane());
    EXPECT_EQ(1u, WzTestCount(WzTestTakeConsoleLines(), "Idle 0 seconds.")) << "the reset is told";
}

TEST(NetServerRunMode, JoinsTheServersUserAndLeavesWhenItsFlightEnds)
{
    WzTestServerRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.Host());
    WzTestPeer *peer = mode.LogOnPeer("BOB");
    ASSERT_NE(peer, nullptr);
    // The choice is filled in directly; J then joins with what it holds.
    mode.loop->choice.join.airplane = "TEST_JET";
    mode.loop->choice.join.startPos = "AIR_START";
    mode.loop->choice.weaponConfig = {WZWEAPON_AIM9, 2};
    DropKeys();
    // Counted before the join, since logging on may itself have sent such messages; just the
    // difference belongs to the join.
    const size_t added = peer->Count(WZNETCMD_ADDOBJECT);
    const size_t loadings = peer->Count(WZNETCMD_WEAPONCONFIG);
    WzPushKey(WZKEY_J);
    mode.Frame();
    ASSERT_EQ(WZNET_SERVER_FLYING, mode.loop->serverState);
    ASSERT_NE(mode.Sim().GetPlayerAirplane(), nullptr);
    // The server's user flies as the simulation's player airplane, under the name that the loop
    // was given.
    EXPECT_STREQ("ALICE", mode.Sim().GetPlayerAirplane()->GetName());
    EXPECT_EQ(2, mode.Sim().GetPlayerAirplane()->Prop().GetNumWeapon(WZWEAPON_AIM9)) << "the chosen loading";
    // The airplane exists on the server in the frame of the key; the peer is checked one frame
    // later.
    mode.Frame();
    EXPECT_EQ(added + 1, peer->Count(WZNETCMD_ADDOBJECT));
    EXPECT_EQ(loadings + 1, peer->Count(WZNETCMD_WEAPONCONFIG));
    const size_t removed = peer->Count(WZNETCMD_REMOVEAIRPLANE);
    // Ends the flight of the server's user. The loop goes back to standby and hosting continues
    // for the others, who are told to remove the airplane.
    mode.Sim().SetTerminate(KXTRUE);
    mode.Frame();
    EXPECT_EQ(WZNET_SERVER_STANDBY, mode.loop->serverState);
    EXPECT_EQ(3, mode.loop->stage) << "the flight's end is not the hosting's";
    mode.Frame();
    EXPECT_EQ(removed + 1, peer->Count(WZNETCMD_REMOVEAIRPLANE));
}

// The flight's dialogs never stay over the switch between the console and the flight: a
// replay dialog left active is switched off when the server's user joins and when its
// flight ends.
TEST(NetServerRunMode, JoiningAndLeavingClearTheFlightsUserInterface)
{
    WzTestServerRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.Host());
    mode.loop->choice.join.airplane = "TEST_JET";
    mode.loop->choice.join.startPos = "AIR_START";
    DropKeys();
    // Set by hand before the join, as if a dialog had been left open on the console side.
    mode.Sim().GetReplay().SetReplayDialogActive(KXTRUE);
    WzPushKey(WZKEY_J);
    mode.Frame();
    ASSERT_EQ(WZNET_SERVER_FLYING, mode.loop->serverState);
    EXPECT_EQ(KXFALSE, mode.Sim().GetReplay().IsReplayDialogActive()) << "on joining";
    // Joining has cleared it, so it is set again to test leaving on its own.
    mode.Sim().GetReplay().SetReplayDialogActive(KXTRUE);
    mode.Sim().SetTerminate(KXTRUE);
    mode.Frame();
    ASSERT_EQ(WZNET_SERVER_STANDBY, mode.loop->serverState);
    EXPECT_EQ(KXFALSE, mode.Sim().GetReplay().IsReplayDialogActive()) << "on leaving";
}

TEST(NetServerRunMode, RefusesTheServersJoinAtAStartPositionOfAnotherSide)
{
    WzTestServerRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.Host());
    mode.loop->choice.join.airplane = "TEST_JET";
    mode.loop->choice.join.startPos = "RWY09_START";
    // Sides count from 0 here but from 1 in the message: RWY09_START belongs to side 1, which is
    // printed as IFF 2.
    mode.loop->choice.join.iff = 0;
    DropKeys();
    WzPushKey(WZKEY_J);
    mode.Frame();
    EXPECT_EQ(WZNET_SERVER_STANDBY, mode.loop->serverState);
    EXPECT_EQ(1u, mode.Printed("** You need to select IFF 2 to start from RWY09_START **"));
    // A refused join must not leave an airplane behind in the simulation.
    EXPECT_EQ(0, mode.Sim().GetNumAirplane());
}

// R revives the destroyed tank: alive again, sent to the user again, and the revival told.
TEST(NetServerRunMode, RevivesTheGroundObjectsOnR)
{
    WzTestServerRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.Host());
    // Placed before the peer logs on, so the peer can already know the tank; the count taken below
    // separates the sending after the revival from that first one.
    WzGround *tank = mode.fixture.AddGround(mode.Sim(), "TEST_TANK", KxVec3(100.0, 0.0, 100.0));
    ASSERT_NE(tank, nullptr);
    WzTestPeer *peer = mode.LogOnPeer("BOB");
    ASSERT_NE(peer, nullptr);
    // The state is set directly, without a hit or an explosion, so that R alone accounts for what
    // follows.
    tank->Prop().SetState(WZGNDDEAD);
    const size_t added = peer->Count(WZNETCMD_ADDOBJECT);
    DropKeys();
    WzPushKey(WZKEY_R);
    mode.Frame();
    mode.Frame();
    EXPECT_EQ(KXTRUE, tank->IsAlive());
    EXPECT_EQ(added + 1, peer->Count(WZNETCMD_ADDOBJECT));
    EXPECT_EQ(1u, peer->Count(WZNETCMD_REVIVEGROUND));
}

// A chosen line disconnects its user and leaves the list open for the next; cancel ends it.
TEST(NetServerRunMode, DispelsUsersWhileTheListStaysOpen)
{
    WzTestServerRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.Host());
    ASSERT_NE(mode.LogOnPeer("BOB"), nullptr);
    ASSERT_NE(mode.LogOnPeer("CAROL"), nullptr);
    // The console belongs to the running mode, so it is fetched after hosting has begun. Its
    // userLines hold the list as last shown, and userAnswers queues the replies to it.
    WzTestConsoleUi &ui = *WzTestConsoleUi::last;
    DropKeys();
    WzPushKey(WZKEY_D);
    mode.Frame();
    ASSERT_EQ(WZNET_SERVER_DISPELUSER, mode.loop->serverState);
    ASSERT_EQ(2u, ui.userLines.size());
    EXPECT_EQ("000 BOB ADDR=127.0.0.1", ui.userLines[0]);
    // The second value is the chosen line, counted from 0: here BOB's. One frame takes the answer,
    // the next lets his peer see the closed connection.
    ui.userAnswers.push_back({WzNetConsoleUi::RESULT_OK, 0});
    mode.Frame();
    mode.Frame();
    EXPECT_EQ(WZNET_SERVER_DISPELUSER, mode.loop->serverState);
    EXPECT_TRUE(mode.peers[0]->closed);
    EXPECT_FALSE(mode.peers[1]->closed);
    // The list is built again without BOB, so CAROL is now its single line; an index from the old
    // list would no longer fit.
    ASSERT_EQ(1u, ui.userLines.size());
    // Cancel carries no line, hence -1, and no further user is disconnected.
    ui.userAnswers.push_back({WzNetConsoleUi::RESULT_CANCEL, -1});
    mode.Frame();
    EXPECT_EQ(WZNET_SERVER_STANDBY, mode.loop->serverState);
}

// The chat line typed on the server's console goes to every user behind the server's name.
TEST(NetServerRunMode, SendsTheTypedChatLineToEveryUser)
{
    WzTestServerRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.Host());
    WzTestPeer *peer = mode.LogOnPeer("BOB");
    ASSERT_NE(peer, nullptr);
    DropKeys();
    // Typed characters are read through a call of their own, so DropKeys does not cover them; a
    // leftover one would end up in the chat line.
    while (WzInkeyChar() != 0) {
    }
    // The chat is opened by a console button here, not by a key, so no key is left that could be
    // taken for typed text.
    WzTestConsoleUi::last->buttons.push_back(WZNET_CONSOLE_CHAT);
    mode.Frame();
    ASSERT_EQ(WZNET_SUBMODE_CHAT, mode.loop->subMode);
    for (char c : std::string("hi")) {
        WzPushChar(c);
        mode.Frame();
    }
    // Enter arrives as a key, not as a character. It sends the line and returns the console to its
    // normal mode in the same frame.
    WzPushKey(WZKEY_ENTER);
    mode.Frame();
    EXPECT_EQ(WZNET_SUBMODE_CONSOLE, mode.loop->subMode);
    // One more frame lets the peer read the line, which the server's own console has printed as
    // well.
    mode.Frame();
    EXPECT_EQ(1u, CountText(peer->Texts(), "(ALICE)hi"));
    EXPECT_EQ(1u, mode.Printed("(ALICE)hi"));
}

// A state pass runs in the first frame that takes its clock above the interval, once, and
// its clock starts again from 0: frames of 0.04 s send the airplane states every third frame.
TEST(NetServerRunMode, AStatePassIsDueOnceItsClockPassesTheInterval)
{
    double clock = 0.0;
    std::vector<int> due;
    for (int frame = 1; frame <= 7; ++frame) {
        // The clock reads 0.04, 0.08 and then 0.12, the first value above the interval. The excess
        // is dropped, not carried over, so the next pass takes three full frames again and comes
        // at frame 6.
        if (WzNetPassDue(clock, 0.04, WzServerRunLoop::airStateInterval)) {
            due.push_back(frame);
            EXPECT_EQ(0.0, clock);
        }
    }
    EXPECT_EQ((std::vector<int>{3, 6}), due);
    double ground = 0.0;
    // The comparison is strict. A pass that is not due keeps its clock, so the 0.01 s of the next
    // call is enough to go over the interval.
    EXPECT_FALSE(WzNetPassDue(ground, WzServerRunLoop::groundStateInterval, WzServerRunLoop::groundStateInterval)) << "at the interval: not yet";
    EXPECT_TRUE(WzNetPassDue(ground, 0.01, WzServerRunLoop::groundStateInterval));
}

}  // namespace
