/*
 * Drives the client run mode frame by frame and checks it by its stage, its client state, its
 * console lines and the messages it sent. Most tests call Make, then LogOn, then push keys or send
 * a payload from the server's end, and let Frame or RunUntil carry it out. Stage 3 covers the
 * console and the flight alike, stage 4 takes leftover keys, and 7 is the end, when endReason is
 * read. The key queue and WzTestConsoleUi::last live outside the mode object, so tests empty the
 * queue before they push keys of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/tests/netrunmode.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/wzflightreplay.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

namespace {

// The queue is shared by the whole process and WzInkey takes one key from it per call, 0 when none
// is left. A key left over from an earlier step would otherwise be handled by the next Frame and
// shift the counts.
void DropClientKeys(void)
{
    while (WzInkey() != 0) {
    }
}

TEST(NetClientRunMode, EndsWithNoConnectionForAWrongHostOrAClosedPort)
{
    // The first two rows fail by the host although the server listens; the last has a usable host
    // and nobody listening on the port.
    const struct {
        const char *host;
        bool listen;
    } rows[] = {{"1.2.3", true}, {"", true}, {"127.0.0.1", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.host);
        WzTestClientRunMode mode;
        mode.Make(row.host, row.listen);
        // The reason is read only after stage 7 is reached. A run that never gets there stops the
        // whole test here, with the host of the row in the trace.
        ASSERT_TRUE(mode.RunUntil([&] { return mode.loop->stage == 7; }, 20));
        EXPECT_EQ(WZNET_END_NOCONNECTION, mode.loop->endReason);
        ASSERT_NE(WzTestConsoleUi::last, nullptr);
        // No console dialog exists after a failed connection; a successful log-on makes exactly
        // one, as the next test shows.
        EXPECT_EQ(0, WzTestConsoleUi::last->consoleDialogsMade);
    }
}

TEST(NetClientRunMode, LogsOnRecordsTheHostAndPrintsTheMenuOnceReady)
{
    WzTestClientRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.LogOn());
    // Printed counts matching lines, so comparing with 1 catches a repeated line as well as a
    // missing one.
    EXPECT_EQ(1u, mode.Printed("Trying to : 127.0.0.1"));
    EXPECT_EQ(1u, mode.Printed("Starting Client Mode"));
    EXPECT_EQ(1u, mode.Printed("Received Field"));
    WzTestConsoleUi &ui = *WzTestConsoleUi::last;
    EXPECT_EQ(1, ui.consoleDialogsMade);
    // Further frames must not print the menu again; without them a menu printed in each frame
    // could pass as one.
    for (int i = 0; i < 5; ++i) {
        mode.Frame();
    }
    EXPECT_EQ(1, ui.menusPrinted) << "once when the log-on data is complete";
    WzServerAddressLog history(mode.loop->historyFile.c_str());
    history.ReadAddressFromFile();
    ASSERT_EQ(1, history.address.GetN());
    EXPECT_STREQ(("127.0.0.1(" + std::to_string(mode.loop->port) + ")").c_str(), history.address[0].Txt());
    // The observer mode and back: printed again.
    DropClientKeys();
    WzPushKey(WZKEY_V);
    mode.Frame();
    ASSERT_EQ(WZNET_CLIENT_GHOST, mode.loop->clientState);
    // Terminating the simulation ends only the observer mode. The next frame is back in stand-by
    // and prints the menu, which brings the count from 1 to 2.
    mode.Sim().SetTerminate(KXTRUE);
    mode.Frame();
    EXPECT_EQ(WZNET_CLIENT_STANDBY, mode.loop->clientState);
    EXPECT_EQ(3, mode.loop->stage) << "leaving the observer mode does not end the run";
    EXPECT_EQ(2, ui.menusPrinted);
}

TEST(NetClientRunMode, SendsOneJoinRequestForTwoPressesOfJ)
{
    WzTestClientRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.LogOn());
    mode.loop->choice.join.startPos = "AIR_START";
    DropClientKeys();
    // The presses fall in separate frames, so the second J arrives while the first request still
    // waits for its approval and must be ignored. The third frame gives a wrongly sent second
    // request time to show up.
    WzPushKey(WZKEY_J);
    mode.Frame();
    WzPushKey(WZKEY_J);
    mode.Frame();
    mode.Frame();
    EXPECT_EQ(1u, mode.Sent(WZNETCMD_JOINREQUEST));
    EXPECT_EQ(1u, mode.Printed("Sent Join Request."));
    EXPECT_EQ(KXTRUE, mode.loop->client.IsWaitingForJoinApproval());
}

TEST(NetClientRunMode, ResetsTheLoadingOnceTheServerForbidsMissiles)
{
    WzTestClientRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.LogOn());
    WzTestConsoleUi &ui = *WzTestConsoleUi::last;
    // Counted from here, so that resets made during the log-on do not matter.
    const int resets = ui.weaponResets;
    WzNetPayload p;
    // The value 0 forbids missiles. The payload goes from the server's end to the client, and two
    // frames let it arrive and take effect.
    WzNetEncodeSetting(p, WZNETCMD_USEMISSILE, 0);
    mode.Send(p);
    mode.Frame();
    mode.Frame();
    // Only the guided missiles are switched off; the choice of unguided weapons is separate and
    // stays on.
    EXPECT_EQ(KXFALSE, mode.loop->choice.guidedMissiles);
    EXPECT_EQ(KXTRUE, mode.loop->choice.unguidedWeapons);
    EXPECT_EQ(resets + 1, ui.weaponResets);
    // The setting stays forbidden, but without a new message the loading must not be reset again.
    mode.Frame();
    EXPECT_EQ(resets + 1, ui.weaponResets) << "once";
}

// The server's forced join is the J key: nothing without a start position, one join request
// with one.
TEST(NetClientRunMode, AForcedJoinAsksOnlyWithAStartPosition)
{
    WzTestClientRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.LogOn());
    mode.loop->choice.join.startPos.clear();  // the settings' default start position taken back
    DropClientKeys();
    WzNetPayload force;
    WzNetEncodeCode(force, WZNETCMD_FORCEJOIN);
    mode.Send(force);
    mode.Frame();
    mode.Frame();
    EXPECT_EQ(0u, mode.Sent(WZNETCMD_JOINREQUEST));
    mode.loop->choice.join.startPos = "AIR_START";
    // The same payload is sent a second time; only the start position differs from the first
    // attempt, so it alone decides whether a request goes out.
    mode.Send(force);
    ASSERT_TRUE(mode.RunUntil([&] { return mode.Sent(WZNETCMD_JOINREQUEST) > 0; }, 20));
    // RunUntil stops at the first request, so one more frame is run to reveal a second one.
    mode.Frame();
    EXPECT_EQ(1u, mode.Sent(WZNETCMD_JOINREQUEST));
}

// J asks to join with a TEST_JET at AIR_START; the server's airplane for the player (key 7)
// and the approval follow, and the client flies it. What the client sent from the approval on
// is in mode.got. Null when the join request was not sent or the client does not fly.
WzAirplane *JoinAndFly(WzTestClientRunMode &mode)
{
    // Needs a mode that has logged on and has not sent a join request yet, because exactly one
    // request is accepted below. The returned airplane belongs to the fixture's world; callers do
    // not free it.
    mode.loop->choice.join.airplane = "TEST_JET";
    mode.loop->choice.join.startPos = "AIR_START";
    DropClientKeys();
    WzPushKey(WZKEY_J);
    mode.Frame();
    WzExistence *made = mode.fixture.World().AddAirplane("TEST_JET", KXTRUE, 7);
    if (mode.Sent(WZNETCMD_JOINREQUEST) != 1 || made == nullptr) {
        return nullptr;
    }
    WzAirplane &air = *static_cast<WzAirplane *>(made);
    // The airplane is placed before the approval goes out, so it already stands at its start
    // position when the client boards it.
    mode.fixture.World().SettleAirplane(&air, "AIR_START");
    // Cleared after the join request has been checked and before the approval is sent; the
    // boarding test depends on this to see only the messages of the boarding.
    mode.got.clear();
    WzNetPayload p;
    WzNetEncodeCode(p, WZNETCMD_JOINAPPROVAL);
    mode.Send(p);
    return mode.RunUntil([&] { return mode.loop->clientState == WZNET_CLIENT_FLYING; }, 20) ? &air : nullptr;
}

// On the approval the player boards with the chosen loading: the server is told the loading
// first, then the colour of each smoke generator, and the airplane carries both (the missiles
// only while the server allows them).
TEST(NetClientRunMode, BoardsWithTheChosenLoadingAndSmokeAndTellsTheServer)
{
    // Each pass makes a new mode, so neither the setting nor the loading of the first pass reaches
    // the second.
    for (int allowMissiles : {1, 0}) {
        SCOPED_TRACE(allowMissiles);
        WzTestClientRunMode mode;
        mode.Make();
        ASSERT_TRUE(mode.LogOn());
        WzNetPayload p;
        WzNetEncodeSetting(p, WZNETCMD_USEMISSILE, allowMissiles);
        mode.Send(p);
        // The loading is a flat list of pairs, a weapon type and its value: two AIM9 here, then an
        // entry whose value 0x00ff00 is a colour. The missile setting was sent beforehand, so the
        // client knows it when it boards.
        mode.loop->choice.weaponConfig = {WZWEAPON_AIM9, 2, 32, 0x00ff00};
        WzAirplane *flown = JoinAndFly(mode);
        ASSERT_NE(nullptr, flown);
        WzAirplane &air = *flown;
        mode.Frame();

        std::vector<uint32_t> told;
        for (const WzTestBytes &f : mode.got) {
            // The code is put together from the first two bytes, low byte first: 0x34, 0x12 would
            // give 0x1234. A frame shorter than 8 bytes gives 0, which also keeps f[4] below
            // within the frame.
            const uint32_t code = f.size() >= 8 ? (uint32_t)f[0] | (uint32_t)f[1] << 8 : 0;
            // Byte 4 is the low byte of the airplane's key, 7 as set in JoinAndFly. Only the codes
            // are collected, in the order they came.
            if ((code == WZNETCMD_WEAPONCONFIG || code == WZNETCMD_SMOKECOLOR) && f[4] == 7) {
                told.push_back(code);
            }
            if (code == WZNETCMD_WEAPONCONFIG) {
                int key = 0;
                KxArray<int, 64> config;
                // The decoder returns null on success and otherwise an error, which ends the test
                // before the arrays are compared.
                ASSERT_EQ(nullptr, WzDecodeWeaponConfig(key, config, f.data(), (uint32_t)f.size()));
                const std::vector<int> sent(config.GetArray(), config.GetArray() + config.GetN());
                EXPECT_EQ(mode.loop->choice.weaponConfig, sent) << "the chooser's loading as it stands";
            }
            if (code == WZNETCMD_SMOKECOLOR) {
                // Byte 8 is the smoke generator, the first one here, and the colour 0x00ff00
                // arrives as 0, 255, 0 in bytes 9 to 11.
                EXPECT_EQ(0, f[8]);
                EXPECT_EQ((std::vector<int>{0, 255, 0}), (std::vector<int>{f[9], f[10], f[11]}));
            }
        }
        // Comparing the whole list checks the order and also that each message went out exactly
        // once.
        EXPECT_EQ((std::vector<uint32_t>{WZNETCMD_WEAPONCONFIG, WZNETCMD_SMOKECOLOR}), told);
        // With missiles forbidden the message still names two AIM9, but the airplane carries none:
        // the limit is applied on loading, not on sending.
        EXPECT_EQ(allowMissiles == 1 ? 2 : 0, air.Prop().GetNumWeapon(WZWEAPON_AIM9));
        EXPECT_EQ(255, air.Prop().GetSmokeColor(0).Gi());
        EXPECT_EQ(0, air.Prop().GetSmokeColor(0).Ri());
    }
}

// One ESC keeps the server's side window, the second returns to stand-by.
TEST(NetClientRunMode, LeavesTheSideWindowOnTheSecondEsc)
{
    WzTestClientRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.LogOn());
    WzAirplane *serverAir = mode.fixture.AddAirplane(mode.Sim(), "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
    ASSERT_NE(serverAir, nullptr);
    WzNetSideWindow view;
    view.key = serverAir->SearchKey();
    // The heading travels as a float. Rounding pi/2 to float changes it by about 4e-8, well within
    // the 1e-6 allowed below.
    view.heading = (float)(M_PI / 2.0);
    WzNetPayload p;
    WzNetEncodeAssignSideWindow(p, view);
    mode.Send(p);
    ASSERT_TRUE(mode.RunUntil([&] { return mode.loop->clientState == WZNET_CLIENT_SIDEWINDOW; }, 5));
    mode.Frame();
    EXPECT_EQ(serverAir, mode.Sim().GetPlayerAirplane());
    EXPECT_NEAR(M_PI / 2.0, mode.Sim().GetUserInput().viewHeading, 1e-6);
    DropClientKeys();
    // Each ESC gets a frame of its own so that the state between them can be checked: the first
    // leaves the side window as it is.
    WzPushKey(WZKEY_ESC);
    mode.Frame();
    EXPECT_EQ(WZNET_CLIENT_SIDEWINDOW, mode.loop->clientState);
    WzPushKey(WZKEY_ESC);
    mode.Frame();
    EXPECT_EQ(WZNET_CLIENT_STANDBY, mode.loop->clientState);
    // Leaving the window must also release the server's airplane as the player's, or the console
    // would go on with an airplane it does not fly.
    EXPECT_EQ(nullptr, mode.Sim().GetPlayerAirplane());
    EXPECT_EQ(3, mode.loop->stage);
}

// ESC twice in a flight ends the flight, not the run: the airplane is left (unjoined) and
// the client is back at the console, where ESC twice ends the run.
TEST(NetClientRunMode, EscTwiceInAFlightReturnsToTheConsole)
{
    WzTestClientRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.LogOn());
    WzAirplane *flown = JoinAndFly(mode);
    ASSERT_NE(nullptr, flown);
    WzAirplane &air = *flown;
    mode.Frame();
    ASSERT_EQ(&air, mode.Sim().GetPlayerAirplane());

    DropClientKeys();
    // Both keys are queued at once, before any frame runs. The wait also ends when the stage
    // changes, so a run that wrongly ended would fail the checks below instead of running into the
    // limit.
    WzPushKey(WZKEY_ESC);
    WzPushKey(WZKEY_ESC);
    ASSERT_TRUE(mode.RunUntil([&] { return mode.loop->clientState != WZNET_CLIENT_FLYING || mode.loop->stage != 3; }, 20));
    EXPECT_EQ(WZNET_CLIENT_STANDBY, mode.loop->clientState);
    EXPECT_EQ(3, mode.loop->stage) << "the run goes on at the console";
    EXPECT_EQ(1u, mode.Sent(WZNETCMD_UNJOIN));
    EXPECT_NE(KXTRUE, air.IsAlive());
    // One more frame shows that the ESC pair of the flight is not counted again at the console.
    mode.Frame();
    EXPECT_EQ(3, mode.loop->stage);

    WzPushKey(WZKEY_ESC);
    mode.Frame();
    WzPushKey(WZKEY_ESC);
    mode.Frame();
    EXPECT_EQ(4, mode.loop->stage) << "the console's ESC pair ends the run";
}

// The flight's dialogs never stay over the switch between the flight and the console: a
// replay dialog left active is switched off when the player boards and when the flight ends.
TEST(NetClientRunMode, BoardingAndLeavingClearTheFlightsUserInterface)
{
    WzTestClientRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.LogOn());
    // Set before joining, so that boarding has an active dialog to switch off.
    mode.Sim().GetReplay().SetReplayDialogActive(KXTRUE);
    ASSERT_NE(nullptr, JoinAndFly(mode));
    EXPECT_EQ(KXFALSE, mode.Sim().GetReplay().IsReplayDialogActive()) << "on boarding";
    mode.Sim().GetReplay().SetReplayDialogActive(KXTRUE);
    // The flight is ended here without any key, so the dialog is cleared by the end of the flight
    // and not by ESC.
    mode.Sim().SetTerminate(KXTRUE);
    ASSERT_TRUE(mode.RunUntil([&] { return mode.loop->clientState != WZNET_CLIENT_FLYING; }, 20));
    ASSERT_EQ(WZNET_CLIENT_STANDBY, mode.loop->clientState);
    EXPECT_EQ(KXFALSE, mode.Sim().GetReplay().IsReplayDialogActive()) << "on leaving";
}

// The user counts as joined from the server's approval until his flight ends, and never
// at the console before or after it.
TEST(NetClientRunMode, IsJoinedFromTheApprovalToTheEndOfTheFlight)
{
    WzTestClientRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.LogOn());
    EXPECT_EQ(KXFALSE, mode.loop->Joined()) << "logged on, at the console";
    ASSERT_NE(nullptr, JoinAndFly(mode));
    EXPECT_EQ(KXTRUE, mode.loop->Joined());
    DropClientKeys();
    WzPushKey(WZKEY_ESC);
    WzPushKey(WZKEY_ESC);
    ASSERT_TRUE(mode.RunUntil([&] { return mode.loop->clientState != WZNET_CLIENT_FLYING; }, 20));
    EXPECT_EQ(3, mode.loop->stage);
    EXPECT_EQ(KXFALSE, mode.loop->Joined()) << "back at the console";
}

// ESC twice ends the run; stage 4 then takes one leftover key a frame.
TEST(NetClientRunMode, TakesTheLeftoverKeysBeforeItEnds)
{
    WzTestClientRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.LogOn());
    DropClientKeys();
    WzPushKey(WZKEY_ESC);
    mode.Frame();
    WzPushKey(WZKEY_ESC);
    mode.Frame();
    ASSERT_EQ(4, mode.loop->stage);
    // Pushed only once stage 4 is reached; in stage 3 they would be read as console commands.
    for (int key : {WZKEY_A, WZKEY_B, WZKEY_C}) {
        WzPushKey(key);
    }
    // Three keys keep the run in stage 4 for three frames. The fourth frame finds the queue empty
    // and goes on to 5, and the next one to 7.
    for (int left = 3; left > 0; --left) {
        SCOPED_TRACE(left);
        mode.Frame();
        EXPECT_EQ(4, mode.loop->stage);
    }
    mode.Frame();
    EXPECT_EQ(5, mode.loop->stage);
    mode.Frame();
    EXPECT_EQ(7, mode.loop->stage);
    // A run ended by the user has no reason to report.
    EXPECT_EQ(WZNET_END_NONE, mode.loop->endReason);
}

TEST(NetClientRunMode, EndsWithTheReasonTheServerGave)
{
    enum { missingField, noAirplane, versionConflict };
    const struct {
        int what;
        int reason;
    } rows[] = {{missingField, WZNET_END_NOFIELD}, {noAirplane, WZNET_END_NOAIRPLANE}, {versionConflict, WZNET_END_VERSIONCONFLICT}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.reason);
        WzTestClientRunMode mode;
        mode.Make();
        // LogOn is not used here, as it would complete the log-on that these messages are meant to
        // break off. It is enough that the client is in stage 3 and the server's end has its
        // connection.
        ASSERT_TRUE(mode.RunUntil([&] { return mode.loop->stage == 3 && mode.server >= 0; }));
        WzNetPayload p;
        if (row.what == missingField) {
            WzNetLoadField field;
            field.name = "NO_SUCH_FIELD";
            WzNetEncodeLoadField(p, field);
        } else if (row.what == noAirplane) {
            // This row takes two messages: the list with an unknown airplane, then the order to
            // prepare the simulation. The payload is reused once the first has been sent; the last
            // message of each row goes out below.
            WzNetEncodeAirplaneList(p, {"NO_SUCH_JET"}, 0, 1);
            mode.Send(p);
            WzNetEncodeCode(p, WZNETCMD_PREPARESIMULATION);
        } else {
            // The version goes first so that the client already has the server's number when the
            // error ends the run.
            WzNetEncodeVersionNotify(p, 20000101);
            mode.Send(p);
            WzNetEncodeError(p, WZNETERROR_VERSION);
        }
        mode.Send(p);
        ASSERT_TRUE(mode.RunUntil([&] { return mode.loop->stage == 7; }, 20));
        EXPECT_EQ(row.reason, mode.loop->endReason);
        if (row.what == missingField) {
            EXPECT_EQ(1u, mode.Printed("ERROR: Field Not Available."));
            // The name the server sent is kept although no such field was found.
            EXPECT_STREQ("NO_SUCH_FIELD", mode.loop->client.GetServerFieldName());
        }
        if (row.what == versionConflict) {
            EXPECT_EQ(20000101u, mode.loop->serverVersion);
        }
    }
}

TEST(NetClientRunMode, TheNumberKeysChooseTheSide)
{
    WzTestClientRunMode mode;
    mode.Make();
    ASSERT_TRUE(mode.LogOn());
    WzTestConsoleUi &ui = *WzTestConsoleUi::last;
    DropClientKeys();
    const int menus = ui.menusPrinted;
    WzPushKey(WZKEY_3);
    mode.Frame();
    // Keys count from 1 and sides from 0, so key 3 chooses side 2. The dialog's check and a newly
    // printed menu follow the choice.
    EXPECT_EQ(2, mode.loop->choice.join.iff);
    EXPECT_EQ(2, ui.checkedIff);
    EXPECT_EQ(menus + 1, ui.menusPrinted);
}

}  // namespace
