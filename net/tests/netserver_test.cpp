/*
 * Runs a real server against scripted peers and checks log-on, joining, resending, chat, blocking,
 * airplane state and combat messages from both ends. A typical test sets the configuration, starts
 * the server, logs peers on, sends an encoded payload and runs frames until the answer arrives. It
 * then compares the frames the peer received with the server's users, airplanes and log. User
 * numbers follow the order in which peers log on, so the first peer is user 0. Since peers keep
 * every frame until it is cleared, tests either clear the frames or compare counts taken before
 * the request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "net/tests/netrunmode.h"
#include "net/tests/netserverfixture.h"
#include "net/wznetipblock.h"
#include "sim/wzflightevents.h"
#include "sim/wzsimulationevent.h"
#include "world/wzairplane.h"
#include "world/wzground.h"
#include "sim/wzflightenvironment.h"

namespace {

// The codes a peer received, text messages left out, each only where it first came.
std::vector<uint32_t> FirstArrivals(const WzTestPeer &peer)
{
    std::vector<uint32_t> order;
    for (uint32_t code : peer.Codes()) {
        if (code != WZNETCMD_TEXTMESSAGE && std::find(order.begin(), order.end(), code) == order.end()) {
            order.push_back(code);
        }
    }
    return order;
}

// Compares whole texts, unlike Logged, which accepts a part of a line. A relayed text with one
// extra character therefore does not count.
bool HasText(const WzTestPeer &peer, const std::string &text)
{
    const std::vector<std::string> texts = peer.Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(NetServerLogOn, HandsOverEverythingInOrderBeforeTheLogOnCompletes)
{
    WzTestNetServer net;
    // Set before Start so that the hand-over already carries it; two configuration strings are
    // expected below, where a peer of the old version gets one under default settings.
    net.cfg.disableThirdAirplaneView = KXTRUE;
    net.Start();
    WzTestPeer &peer = net.Connect();
    ASSERT_TRUE(net.LogOn(peer, "ACE"));
    net.Frame();

    // Version notice, the three settings, both configuration lines, the field and the
    // airplane types at once; environment and preparation step by step; then completion.
    const std::vector<uint32_t> expected = {WZNETCMD_VERSIONNOTIFY,     WZNETCMD_USEMISSILE, WZNETCMD_USEUNGUIDEDWEAPON, WZNETCMD_CTRLSHOWUSERNAME,
                                            WZNETCMD_CONFIGSTRING,      WZNETCMD_LOADFIELD,  WZNETCMD_AIRPLANELIST,      WZNETCMD_ENVIRONMENT,
                                            WZNETCMD_PREPARESIMULATION, WZNETCMD_LOGON};
    std::vector<uint32_t> arrived = FirstArrivals(peer);
    // Add-object commands are taken out, so the comparison says nothing about where they fall
    // among the other steps.
    arrived.erase(std::remove(arrived.begin(), arrived.end(), (uint32_t)WZNETCMD_ADDOBJECT), arrived.end());
    EXPECT_EQ(expected, arrived);
    // FirstArrivals lists each code once, so repeated commands have to be counted separately: the
    // log-on code comes three times in all.
    EXPECT_EQ(3u, peer.Count(WZNETCMD_LOGON));
    EXPECT_EQ(2u, peer.Count(WZNETCMD_CONFIGSTRING));
    EXPECT_TRUE(HasText(peer, "** Log-on process completed **"));
    EXPECT_EQ(WZNETUSER_LOGGEDON, net.server->GetUserState(0));
    EXPECT_STREQ("ACE", net.server->GetUserName(0));
    EXPECT_TRUE(net.Logged("User ACE logged on."));
    EXPECT_TRUE(net.Logged("User ACE log-on process completed."));
}

// A missing acknowledgement holds the hand-over at its step: that command comes again and
// the log-on never completes.
TEST(NetServerLogOn, WaitsForEachAcknowledgement)
{
    // Each command gets its own server, so a step held in one round cannot influence the next.
    for (uint32_t held : {WZNETCMD_CONFIGSTRING, WZNETCMD_LOADFIELD, WZNETCMD_AIRPLANELIST, WZNETCMD_USEMISSILE, WZNETCMD_USEUNGUIDEDWEAPON,
                          WZNETCMD_CTRLSHOWUSERNAME, WZNETCMD_ENVIRONMENT, WZNETCMD_PREPARESIMULATION}) {
        WzTestNetServer net;
        net.frameLimit = 100;        // ten seconds: the whole hand-over takes five steps of 0.5 s
        net.cfg.logOnTimeOut = 600;  // the held hand-over is not cut short by the log-on limit
        net.Start();
        WzTestPeer &peer = net.Connect();
        // The peer goes on answering the other commands; a stall can therefore be put down to this
        // one code.
        peer.unanswered.push_back(held);
        EXPECT_FALSE(net.LogOn(peer, "ACE")) << held;
        // Three or more copies show that the server repeats the command rather than sending it
        // once and waiting.
        EXPECT_GE(peer.Count(held), 3u) << held;
        EXPECT_EQ(WZNETUSER_LOGGINGON, net.server->GetUserState(0)) << held;
    }
}

// The peers stay connected through the loop, so each name is checked against those given before
// it. "ace" meets "ACE" and becomes "ace (2)", then "Ace" becomes "Ace (3)". "server" collides
// with the server's own name from Start. "USERNAME" is replaced by "nameless", which makes the
// empty name after it "nameless (2)".
TEST(NetServerLogOn, NamesAreUniqueIgnoringCase)
{
    WzTestNetServer net;
    net.Start();
    const struct {
        const char *asked;
        const char *given;
    } cases[] = {{"ACE", "ACE"}, {"ace", "ace (2)"}, {"Ace", "Ace (3)"}, {"server", "server (2)"}, {"USERNAME", "nameless"}, {"", "nameless (2)"}};
    int user = 0;
    for (const auto &c : cases) {
        WzTestPeer &peer = net.Connect();
        ASSERT_TRUE(net.LogOn(peer, c.asked)) << c.asked;
        EXPECT_STREQ(c.given, net.server->GetUserName(user)) << c.asked;
        // The notice is looked for only where a real name was altered. "USERNAME" and the empty
        // name are replaced for another reason, and the test makes no claim about a notice for
        // them.
        if (strcmp(c.asked, c.given) != 0 && strcmp(c.asked, "USERNAME") != 0 && c.asked[0] != 0) {
            EXPECT_TRUE(HasText(peer, std::string("Your user name is in use; you are logged on as ") + c.given + ".")) << c.asked;
        }
        ++user;
    }
    // The loop leaves user at 6, the slot of this seventh peer. A name of 250 characters is cut to
    // 200, not refused.
    WzTestPeer &longName = net.Connect();
    ASSERT_TRUE(net.LogOn(longName, std::string(250, 'L').c_str()));
    EXPECT_EQ(std::string(200, 'L'), net.server->GetUserName(user));
}

// The old version passes only while sameVersionOnly is off, and 20050000 is refused even then. The
// version notice arrives once in every row, refused ones included, so a refused client still
// learns what the server runs.
TEST(NetServerLogOn, VersionsAndLockRefuseTheLogOn)
{
    const struct {
        uint32_t version;
        KXBOOL sameVersionOnly;
        bool accepted;
    } cases[] = {{WZNET_VERSION, KXTRUE, true}, {WZNET_VERSION_OLD, KXFALSE, true}, {WZNET_VERSION_OLD, KXTRUE, false}, {20050000, KXFALSE, false}};
    for (const auto &c : cases) {
        WzTestNetServer net;
        net.cfg.sameVersionOnly = c.sameVersionOnly;
        net.Start();
        WzTestPeer &peer = net.Connect();
        EXPECT_EQ(c.accepted, net.LogOn(peer, "OLDIE", c.version)) << c.version;
        EXPECT_EQ(1u, peer.Count(WZNETCMD_VERSIONNOTIFY)) << c.version;
        if (!c.accepted) {
            EXPECT_TRUE(peer.closed);
            ASSERT_NE(nullptr, peer.Last(WZNETCMD_ERROR));
            // The command code fills the first four bytes of a frame, so index 4 is the first byte
            // of the error value. Using at() makes a frame that is too short throw instead of
            // reading past its end.
            EXPECT_EQ(WZNETERROR_VERSION, (int)peer.Last(WZNETCMD_ERROR)->at(4));
            EXPECT_TRUE(net.Logged("  CLIENT NET-VERSION : " + std::to_string(c.version)));
        }
    }

    WzTestNetServer net;
    net.Start();
    net.server->SetLocked(KXTRUE);
    WzTestPeer &peer = net.Connect();
    EXPECT_FALSE(net.LogOn(peer, "LATE"));
    EXPECT_TRUE(peer.closed);
    EXPECT_EQ(std::vector<std::string>{"The server is locked.\n"}, peer.Texts());
    // The text is the only frame: a locked server sends no version notice, unlike the version
    // refusals above.
    EXPECT_EQ(1u, peer.frames.size());
    EXPECT_TRUE(net.Logged("User LATE is rejected because the server is locked."));
}

// A connection that stays silent, or logs on and never answers the hand-over, is closed when
// the log-on time-out has passed since its accept, or the fixed limit without one.
TEST(NetServerLogOn, ConnectionsThatNeverCompleteTheirLogOnAreClosed)
{
    // Zero and negative settings both stand for no time-out and fall back to logOnSeconds; 45 is
    // used as it is.
    for (const int timeOut : {0, 45, -5}) {
        for (const bool logsOn : {false, true}) {
            const std::string what = std::to_string(timeOut) + (logsOn ? " logged on" : " silent");
            WzTestNetServer net;
            net.cfg.logOnTimeOut = timeOut;
            net.Start();
            // This peer leaves the hand-over unanswered, so even after its log-on message the user
            // stays in the logging-on state.
            WzTestPeer &stuck = net.Connect(false);
            net.Frame();
            ASSERT_EQ(1, net.server->GetNumConnectedClient()) << what;
            if (logsOn) {
                WzNetPayload logOn;
                WzNetEncodeLogOn(logOn, "STUCK", WZNET_VERSION);
                stuck.Send(logOn);
                net.Frame();
                ASSERT_EQ(WZNETUSER_LOGGINGON, net.server->GetUserState(0)) << what;
            }
            const double limit = timeOut > 0 ? timeOut : WzSocketServer::logOnSeconds;
            // Stops just short of the limit. For 45 the clock ends between 44 and 45 s with the
            // connection still open, and the 2 s frame below takes it to 46 s or more, past the
            // limit even though the accept came a frame after the start.
            while (net.clock.now < limit - 1.0) {
                net.Frame(1.0);
            }
            EXPECT_FALSE(stuck.closed) << what;
            net.Frame(2.0);
            EXPECT_TRUE(stuck.closed) << what;
            ASSERT_FALSE(stuck.Texts().empty()) << what;
            EXPECT_EQ("Connection Timed Out.\n", stuck.Texts().back()) << what;
            EXPECT_TRUE(net.Logged("User 0 (127.0.0.1) disconnected due to time out.")) << what;
            EXPECT_EQ(WZNETUSER_NOTLOGGEDON, net.server->GetUserState(0)) << what;
        }
    }
}

// Follows one airplane through its whole life: approval, creation on the server and on both
// clients, and removal. Bob never asks to join, so whatever he receives about the airplane comes
// from the server informing the other users.
TEST(NetServerJoin, ApprovesAJoinWithTheSameKeyEverywhere)
{
    WzTestNetServer net;
    net.Start();
    const std::vector<WzTestPeer *> peers = net.LogOnPeers({"ACE", "BOB"});
    ASSERT_EQ(2u, peers.size());
    WzTestPeer &ace = *peers[0];
    WzTestPeer &bob = *peers[1];
    ASSERT_TRUE(net.Join(ace, 0, "TEST_JET", "AIR_START", 2));

    WzAirplane *air = net.server->GetUserAirplane(0);
    ASSERT_NE(nullptr, air);
    // The user flies the airplane, so the server holds it as a network airplane of type 1. The
    // add-object frames carry the same distinction: 0 for the peer that simulates it and 1 for the
    // one that does not.
    EXPECT_EQ(1, air->netType);
    EXPECT_STREQ("ACE", air->GetName());
    EXPECT_EQ(2, (int)air->GetIff());
    EXPECT_NEAR(1000.0, air->GetPosition().y, 1.0);
    // Both peers got the add-object command with the same key, the joining one as its own.
    for (WzTestPeer *peer : {&ace, &bob}) {
        const WzTestBytes *add = peer->Last(WZNETCMD_ADDOBJECT);
        ASSERT_NE(nullptr, add);
        // The checks below read up to index 112, so a shorter frame must stop the test here.
        ASSERT_GE(add->size(), 116u);
        // The key occupies bytes 8 to 11, lowest byte first: bytes 5, 1, 0, 0 give 5 + 256 = 261.
        // Each byte is widened before shifting so that the top one does not run into a sign bit.
        EXPECT_EQ(air->SearchKey(), (uint32_t)(*add)[8] | (uint32_t)(*add)[9] << 8 | (uint32_t)(*add)[10] << 16 | (uint32_t)(*add)[11] << 24);
        // Bit 0 of byte 112 marks the airplane as the receiver's own. It must be set for the
        // joining peer alone, or two clients would take control of one airplane.
        EXPECT_EQ(peer == &ace ? 1 : 0, (*add)[112] & 1);
        EXPECT_EQ(peer == &ace ? 0 : 1, (*add)[6]);  // network type for the receiver
        EXPECT_GE(peer->Count(WZNETCMD_AIRPLANESTATE), 1u);
        EXPECT_GE(peer->Count(WZNETCMD_AIRCMD), 1u);
    }
    EXPECT_EQ(1u, ace.Count(WZNETCMD_READBACK));  // the join request's read-back
    EXPECT_EQ(0u, bob.Count(WZNETCMD_JOINAPPROVAL));

    // Leaving: the airplane is removed from every client and the user has none.
    WzNetPayload unjoin;
    WzNetEncodeUnjoin(unjoin, air->SearchKey(), false);
    ace.Send(unjoin);
    // Waits for both peers, since the one that leaves must be told of the removal as well.
    ASSERT_TRUE(net.RunUntil([&] { return bob.Count(WZNETCMD_REMOVEAIRPLANE) > 0 && ace.Count(WZNETCMD_REMOVEAIRPLANE) > 0; }));
    EXPECT_EQ(nullptr, net.server->GetUserAirplane(0));
    EXPECT_FALSE(air->IsAlive());
}

// A join sets only the joining airplane down: the airplane another user flies is not moved
// along with it, not even by a move of no time, which would still overwrite its last step.
TEST(NetServerJoin, MovesNoOtherUsersAirplane)
{
    WzTestNetServer net;
    net.Start();
    const std::vector<WzTestPeer *> peers = net.LogOnPeers({"ACE", "BOB"});
    ASSERT_EQ(2u, peers.size());
    ASSERT_TRUE(net.Join(*peers[1], 1, "TEST_JET", "AIR_START_2"));
    WzAirplane *bobs = net.server->GetUserAirplane(1);
    ASSERT_NE(nullptr, bobs);
    const KxVec3 lastPosition(12.0, 34.0, 56.0);
    // These values serve as markers. A simulation step, even one of zero length, would write its
    // own previous position and step over them. The joining airplane ends with a step of 0.0, so
    // Bob's 0.25 surviving shows that he was left out of it.
    bobs->prevPosition = lastPosition;
    bobs->prevTimeStep = 0.25;

    ASSERT_TRUE(net.Join(*peers[0], 0, "TEST_JET", "AIR_START"));
    ASSERT_NE(nullptr, net.server->GetUserAirplane(0));
    EXPECT_EQ(0.0, net.server->GetUserAirplane(0)->prevTimeStep);  // the joining airplane was set down
    EXPECT_EQ(0.25, bobs->prevTimeStep);
    EXPECT_EQ(lastPosition.x, bobs->prevPosition.x);
    EXPECT_EQ(lastPosition.y, bobs->prevPosition.y);
    EXPECT_EQ(lastPosition.z, bobs->prevPosition.z);
}

// Each refusal answers with the rejection and its text and leaves no airplane behind.
TEST(NetServerJoin, RefusesWhatTheStartPositionOrTheServerForbids)
{
    // Each row changes what one refusal needs. The position's IFF 1 appears as IFF 2 in the
    // refusal text. LOST_CARRIER refers to a ship that is not in the world, and IFF 7 is outside
    // what the server takes. For an unknown airplane type the reason goes to the server log
    // instead of the user, hence the null text.
    const struct {
        const char *what;
        const char *airplane;
        const char *startPos;
        int iff;
        const char *text;  // null: no text, only the rejection
    } cases[] = {
        {"side", "TEST_JET", "RWY09_START", 0, "** You need to select IFF 2 to start from RWY09_START **"},
        {"carrier", "TEST_JET", "LOST_CARRIER", 0, "** The carrier you chose has been destroyed **"},
        {"occupied", "TEST_JET", "AIR_START", 0, "** An airplane is already taking the start position. **"},
        {"iff", "TEST_JET", "AIR_START", 7, "** The server cannot take that IFF. **"},
        {"fuel", "TEST_JET", "AIR_START", 0, "** The server cannot take that fuel. **"},
        {"unknown type", "NO_SUCH_JET", "RWY09_START", 1, nullptr},
        {"join locked", "TEST_JET", "RWY09_START", 1, "** The server is currently not accepting join requests. **"},
    };
    for (const auto &c : cases) {
        WzTestNetServer net;
        net.Start();
        WzTestPeer &peer = net.Connect();
        ASSERT_TRUE(net.LogOn(peer, "ACE"));
        // Join always asks for 80 percent fuel, so the request with 150 has to be built by hand.
        // The extra frame after the rejection lets its text arrive.
        if (strcmp(c.what, "fuel") == 0) {
            WzNetJoinRequest request;
            request.airplane = c.airplane;
            request.startPos = c.startPos;
            request.fuelPercent = 150;
            WzNetPayload p;
            WzNetEncodeJoinRequest(p, request);
            peer.Send(p);
            ASSERT_TRUE(net.RunUntil([&] { return peer.Count(WZNETCMD_REJECTJOIN) > 0; }));
            net.Frame();
            EXPECT_TRUE(HasText(peer, c.text));
            EXPECT_EQ(0, net.CountAirplanes());
            continue;
        }
        if (strcmp(c.what, "occupied") == 0) {
            // Puts an airplane exactly on AIR_START, at 0, 1000, 0, so that the position is taken
            // before the peer asks for it.
            net.fixture.AddAirplane(net.Sim(), "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
        }
        net.server->SetJoinLocked(strcmp(c.what, "join locked") == 0 ? KXTRUE : KXFALSE);
        // Counted after the blocking airplane was added; the comparison below then detects only an
        // airplane left behind by the refused join.
        const int before = net.CountAirplanes();
        EXPECT_FALSE(net.Join(peer, 0, c.airplane, c.startPos, c.iff)) << c.what;
        EXPECT_EQ(1u, peer.Count(WZNETCMD_REJECTJOIN)) << c.what;
        if (c.text != nullptr) {
            EXPECT_TRUE(HasText(peer, c.text)) << c.what;
        } else {
            EXPECT_TRUE(net.Logged("User ACE requests unknown airplane NO_SUCH_JET.")) << c.what;
        }
        EXPECT_EQ(before, net.CountAirplanes()) << c.what;
        EXPECT_FALSE(peer.closed) << c.what;
    }
}

// Covers two moments at which a join request must create nothing: before the log-on has completed,
// and while an earlier request of the same user is still being carried out.
TEST(NetServerJoin, WaitsForTheLogOnAndTakesARepeatedRequestOnce)
{
    WzTestNetServer net;
    net.cfg.logOnTimeOut = 600;  // the held hand-over is not cut short by the log-on limit
    net.Start();
    WzTestPeer &peer = net.Connect();
    peer.unanswered.push_back(WZNETCMD_PREPARESIMULATION);
    EXPECT_FALSE(net.LogOn(peer, "ACE"));
    EXPECT_FALSE(net.Join(peer, 0, "TEST_JET", "AIR_START"));
    EXPECT_TRUE(HasText(peer, "** Not Ready to Join (Wait until log-on process completes) **"));
    // A request that comes too early is answered with a text but not read back, so the two
    // read-backs counted at the end both belong to the requests sent after the log-on.
    EXPECT_EQ(0u, peer.Count(WZNETCMD_READBACK));

    // Nothing is sent by hand to resume. The server keeps repeating the held command, and the peer
    // now answers the next copy.
    peer.unanswered.clear();
    ASSERT_TRUE(net.RunUntil([&] { return peer.LoggedOn(); }));
    // The first request's airplane is on its way when the second comes: only read back.
    peer.unanswered.push_back(WZNETCMD_ADDOBJECT);
    WzNetJoinRequest request;
    request.airplane = "TEST_JET";
    request.startPos = "AIR_START";
    WzNetPayload p;
    WzNetEncodeJoinRequest(p, request);
    peer.Send(p);
    net.Frame();
    // Taken after the first request was served, so the count already includes the new airplane and
    // must not grow with the second request.
    const int airplanes = net.CountAirplanes();
    peer.Send(p);
    net.Frame();
    EXPECT_EQ(airplanes, net.CountAirplanes());
    EXPECT_EQ(2u, peer.Count(WZNETCMD_READBACK));
    // The add-object command is still unanswered, so the join stays at state 1 instead of
    // finishing. Join waits for state 0 for the same reason.
    EXPECT_EQ(1, net.server->GetUser(0)->joinState);
}

// A silent user is warned at 60 s and 120 s and dropped after the frame that passes 180 s;
// a single long frame counts as 10 s.
TEST(NetServerLogOn, SilentUsersAreWarnedTwiceThenDropped)
{
    WzTestNetServer net;
    net.Start();
    WzTestPeer &peer = net.Connect();
    ASSERT_TRUE(net.LogOn(peer, "QUIET"));
    // An answer from the peer would count as activity and start the silent time again, so
    // answering is switched off once the log-on is through.
    peer.answerHandOver = false;  // not even the show-user-name resend is read back
    net.Frame();
    // The log-on left its own texts behind. Clearing them lets the size of Texts count warnings
    // alone.
    peer.frames.clear();
    net.Frame(100.0);
    EXPECT_TRUE(peer.Texts().empty()) << "a frame of 100 s counts as 10 s";
    const std::vector<std::string> first = {"No activity for 60 seconds.", "Please do something, or you will be disconnected in 120 seconds."};
    const std::vector<std::string> second = {"No activity for 120 seconds.", "Please do something, or you will be disconnected in 60 seconds."};
    // Frames of 0.5 s until done holds; the silent time they add up to.
    double silent = net.server->GetUser(0)->inactivityTime;
    EXPECT_GE(silent, 10.0);
    EXPECT_LT(silent, 11.0);
    // Steps of half a second place each event within 0.5 s of its limit. Starting from 10.2 s, for
    // example, the first warning comes after 100 steps at 60.2 s, the second at 120.2 s and the
    // disconnection at 180.2 s. The bound of 400 steps is 200 s, enough for each wait.
    auto halfSeconds = [&](const std::function<bool()> &done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            net.Frame(0.5);
            silent += 0.5;
        }
        return done();
    };
    ASSERT_TRUE(halfSeconds([&] { return peer.Texts().size() >= 2; }));
    EXPECT_GE(silent, 60.0);
    EXPECT_LT(silent, 60.5);
    EXPECT_EQ(first, peer.Texts());
    EXPECT_EQ(1u, peer.Count(WZNETCMD_CTRLSHOWUSERNAME)) << "the show-user-name setting again";
    // The first two texts have to go, or the next wait for two texts would end at once.
    peer.frames.clear();
    ASSERT_TRUE(halfSeconds([&] { return peer.Texts().size() >= 2; }));
    EXPECT_GE(silent, 120.0);
    EXPECT_LT(silent, 120.5);
    EXPECT_EQ(second, peer.Texts());
    ASSERT_TRUE(halfSeconds([&] { return peer.closed; }));
    EXPECT_GT(silent, 180.0) << "dropped after the frame that passes 180 s";
    EXPECT_LE(silent, 180.5);
    EXPECT_TRUE(net.Logged("User #0 (127.0.0.1) has been disconnected due to no activity."));
    EXPECT_EQ(WZNETUSER_NOTLOGGEDON, net.server->GetUserState(0));
}

// Both lists: the server's own player first, then every logged-on user, the flying one with
// its airplane's key and side.
TEST(NetServerJoin, ListsTheUsersWithTheirAirplanes)
{
    WzTestNetServer net;
    net.Start();
    const std::vector<WzTestPeer *> peers = net.LogOnPeers({"ACE", "BOB"});
    ASSERT_EQ(2u, peers.size());
    ASSERT_TRUE(net.Join(*peers[0], 0, "TEST_JET", "AIR_START", 2));
    const uint32_t key = net.server->GetUserAirplane(0)->SearchKey();
    // One address serves for both users because both peers connect from the same machine.
    const unsigned int *a = net.server->GetUser(1)->address;
    const std::string address = std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." + std::to_string(a[3]);
    char flying[128];
    // The key is padded to four digits, so key 37 would print as [0037]. Users without an airplane
    // show stars in its place.
    snprintf(flying, sizeof(flying), "[%04u] (IFF=2) IP-ADDR=%s ACE", key, address.c_str());
    // Discards what was printed so far, so the next call returns just the lines of the player
    // list.
    WzTestTakeConsoleLines();
    net.server->PrintPlayerList();
    const std::vector<std::string> printed = {"[****] (SERVER) SERVER", flying, "[****] (IFF=*)  IP-ADDR=" + address + " BOB"};
    std::vector<std::string> lines = WzTestTakeConsoleLines();
    lines.erase(std::remove(lines.begin(), lines.end(), ""), lines.end());
    EXPECT_EQ(printed, lines);

    WzTestPeer &bob = *peers[1];
    bob.frames.clear();
    WzNetPayload request;
    WzNetEncodeCode(request, WZNETCMD_LISTUSER);
    bob.Send(request);
    // Three entries are expected: the server's player and the two users. Entries come as separate
    // frames, so the wait counts them instead of stopping at the first.
    ASSERT_TRUE(net.RunUntil([&] { return bob.Count(WZNETCMD_LISTUSER) >= 3; }));
    std::vector<std::string> entries;
    for (const WzTestBytes &f : bob.frames) {
        WzNetListUserEntry entry;
        if (WzNetPayloadCode(f.data(), (uint32_t)f.size()) == WZNETCMD_LISTUSER) {
            ASSERT_EQ(nullptr, WzNetDecodeListUser(entry, f.data(), (uint32_t)f.size()));
            entries.push_back(std::to_string(entry.flags) + " " + std::to_string(entry.iff) + " " + std::to_string(entry.key) + " " + entry.name);
        }
    }
    // Each string is flags, IFF, key and name. The flags are 2 for the server's player, 1 for a
    // user with an airplane and 0 for one without; an entry without an airplane has IFF and key 0.
    EXPECT_EQ((std::vector<std::string>{"2 0 0 SERVER", "1 2 " + std::to_string(key) + " ACE", "0 0 0 BOB"}), entries);
}

// Asked again for its approval, a user flying its airplane gets the airplane as its own, its
// state and the approval; without a living airplane, the rejection.
TEST(NetServerJoin, ResendsTheApprovalOnlyForALivingAirplane)
{
    WzTestNetServer net;
    net.Start();
    const std::vector<WzTestPeer *> peers = net.LogOnPeers({"ACE"});
    ASSERT_EQ(1u, peers.size());
    WzTestPeer &ace = *peers[0];
    ASSERT_TRUE(net.Join(ace, 0, "TEST_JET", "AIR_START"));
    WzAirplane &air = *net.server->GetUserAirplane(0);
    WzNetPayload again;
    WzNetEncodeCode(again, WZNETCMD_RESENDJOINAPPROVAL);
    // The living case must come first, because the second round kills the same airplane and
    // nothing revives it.
    for (bool alive : {true, false}) {
        SCOPED_TRACE(alive);
        if (!alive) {
            air.Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL);
        }
        ace.frames.clear();
        ace.Send(again);
        net.Frame();
        net.Frame();
        EXPECT_EQ(alive ? 1u : 0u, ace.Count(WZNETCMD_JOINAPPROVAL));
        EXPECT_EQ(alive ? 0u : 1u, ace.Count(WZNETCMD_REJECTJOIN));
        const WzTestBytes *add = ace.Last(WZNETCMD_ADDOBJECT);
        // Once the airplane is dead, no add-object command may come either; otherwise the client
        // would bring back an airplane whose join has just been rejected.
        ASSERT_EQ(alive, add != nullptr);
        if (alive) {
            EXPECT_EQ(1, (*add)[112] & 1) << "as its own";
            EXPECT_EQ(0, (*add)[6]) << "simulated by the user";
            EXPECT_LE(1u, ace.Count(WZNETCMD_AIRPLANESTATE));
        }
    }
}

// The keys of the add-object commands a peer received since its frames were last cleared.
std::set<uint32_t> AddedKeys(const WzTestPeer &peer)
{
    std::set<uint32_t> keys;
    for (const WzTestBytes &f : peer.frames) {
        if (f.size() >= 12 && WzNetPayloadCode(f.data(), (uint32_t)f.size()) == WZNETCMD_ADDOBJECT) {
            keys.insert((uint32_t)f[8] | (uint32_t)f[9] << 8 | (uint32_t)f[10] << 16 | (uint32_t)f[11] << 24);
        }
    }
    return keys;
}

// Of 40 airplanes not read back a pass sends 32 and the next starts with the other 8; an
// airplane that died meanwhile is dropped from the list instead of sent.
TEST(NetServerLogOn, ResendsThirtyTwoPendingAirplanesAPassAndDropsTheDead)
{
    WzTestNetServer net;
    std::vector<WzAirplane *> fleet;
    // The fleet exists before the peer connects, so all 40 airplanes are waiting for this user
    // from its log-on.
    for (int i = 0; i < 40; ++i) {
        fleet.push_back(net.fixture.AddAirplane(net.Sim(), "TEST_JET", KxVec3(100.0 * i, 3000.0, 0.0)));
        ASSERT_NE(nullptr, fleet.back());
    }
    net.Start();
    WzTestPeer &peer = net.Connect();
    peer.unanswered.push_back(WZNETCMD_ADDOBJECT);
    // The log-on succeeds although no add-object command is answered: airplanes are handed over
    // beside the log-on steps and do not hold them up.
    ASSERT_TRUE(net.LogOn(peer, "SLOW"));
    peer.frames.clear();
    ASSERT_TRUE(net.RunUntil([&] { return !AddedKeys(peer).empty(); }));
    const std::set<uint32_t> firstPass = AddedKeys(peer);
    EXPECT_EQ(32u, firstPass.size());
    peer.frames.clear();
    ASSERT_TRUE(net.RunUntil([&] { return !AddedKeys(peer).empty(); }));
    // The second pass also carries 32 airplanes: the 8 left out and 24 repeats, which together
    // with the first pass makes 40 different keys. Had it begun again at the front of the list,
    // the union would have stayed at 32.
    std::set<uint32_t> both = AddedKeys(peer);
    both.insert(firstPass.begin(), firstPass.end());
    EXPECT_EQ(40u, both.size()) << "the second pass began with the eight left out";

    WzAirplane &dead = *fleet[0];
    dead.Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL);
    // Two passes send up to 64 airplanes, more than the 39 that remain, so every pending airplane
    // has its turn and the dead one could not simply have been waiting for the next pass.
    for (int pass = 0; pass < 2; ++pass) {
        peer.frames.clear();
        ASSERT_TRUE(net.RunUntil([&] { return !AddedKeys(peer).empty(); }));
        EXPECT_EQ(0u, AddedKeys(peer).count(dead.SearchKey())) << pass;
    }
    const std::vector<uint32_t> &pending = net.server->GetUser(0)->pendingAddAir;
    // Only the dead airplane has left the list. Sending an airplane does not remove it, as the
    // peer has not read any of them back.
    EXPECT_EQ(39u, pending.size());
    EXPECT_EQ(pending.end(), std::find(pending.begin(), pending.end(), dead.SearchKey()));
}

// More than 9 objects pending are sent again every 0.5 s, 9 or fewer every 1.5 s.
TEST(NetServerLogOn, ResendsManyPendingObjectsSooner)
{
    // 12 is above the limit and 9 lies exactly on it, which pins down that 9 still counts as few.
    const struct {
        int airplanes;
        double interval;  // s
    } rows[] = {{12, 0.5}, {9, 1.5}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.airplanes);
        WzTestNetServer net;
        for (int i = 0; i < row.airplanes; ++i) {
            ASSERT_NE(nullptr, net.fixture.AddAirplane(net.Sim(), "TEST_JET", KxVec3(100.0 * i, 3000.0, 0.0)));
        }
        net.Start();
        WzTestPeer &peer = net.Connect();
        peer.unanswered.push_back(WZNETCMD_ADDOBJECT);
        ASSERT_TRUE(net.LogOn(peer, "SLOW"));
        ASSERT_TRUE(net.RunUntil([&] { return !AddedKeys(peer).empty(); }));
        peer.frames.clear();
        const double from = net.simTime;
        ASSERT_TRUE(net.RunUntil([&] { return !AddedKeys(peer).empty(); }));
        // Time is a sum of frame steps, so the lower bound allows for rounding. The upper bound
        // leaves room for the frame in which the interval runs out, as sending can happen only on
        // a frame.
        EXPECT_GE(net.simTime - from, row.interval - 1e-9);
        EXPECT_LT(net.simTime - from, row.interval + 0.15);
    }
}

TEST(NetServerMessages, ChatIsRelayedBehindTheSendersName)
{
    WzTestNetServer net;
    net.Start();
    const std::vector<WzTestPeer *> peers = net.LogOnPeers({"ACE", "BOB"});
    ASSERT_EQ(2u, peers.size());
    WzTestPeer &ace = *peers[0];
    WzTestPeer &bob = *peers[1];
    const struct {
        const char *sent;
        const char *relayed;
    } cases[] = {{"(ACE)hello", "(ACE)hello"}, {"hi", "(ACE)hi"}, {"(BOB)I am Bob", "(ACE)(BOB)I am Bob"}, {"two\nlines", "(ACE)two lines"}};
    for (const auto &c : cases) {
        WzNetPayload text;
        WzNetEncodeTextMessage(text, c.sent, false);
        ace.Send(text);
        // The sender must receive the relayed text too, since its client shows the server's copy.
        ASSERT_TRUE(net.RunUntil([&] { return HasText(bob, c.relayed) && HasText(ace, c.relayed); })) << c.sent;
    }

    // Changed while the server runs, and it applies to the next message: the server reads these
    // settings from the test's cfg object, not from values taken at Start.
    net.cfg.disableChat = KXTRUE;
    const size_t bobTexts = bob.Texts().size();
    WzNetPayload text;
    WzNetEncodeTextMessage(text, "anyone?", false);
    ace.Send(text);
    ASSERT_TRUE(net.RunUntil([&] { return HasText(ace, "** Cannot Send the Message. **"); }));
    EXPECT_TRUE(HasText(ace, "** This Server Disables Chat. **"));
    // The refusal answers only the sender, so Bob's number of texts must not change.
    EXPECT_EQ(bobTexts, bob.Texts().size());
}

TEST(NetServerMessages, UsersOfTheOldVersionGetTextsAsTheyStand)
{
    WzTestNetServer net;
    net.Start();
    WzTestPeer &peer = net.Connect();
    ASSERT_TRUE(net.LogOn(peer, "OLD", WZNET_VERSION_OLD));
    EXPECT_EQ(1u, peer.Count(WZNETCMD_CONFIGSTRING));
    // A percent sign is special in printf formats, so this text would come out altered if it were
    // escaped or used as a format on its way to the peer.
    net.server->SendTextMessage(0, "100% sure");
    net.Frame();
    EXPECT_TRUE(HasText(peer, "100% sure"));
}

// Covers three kinds of rule setting. With 0 the black-out rule is not sent at all. With 1 mid-air
// collisions are sent as on, although the environment was set to off just before. With 3 landing
// anywhere is sent as on, which is also its value in the environment.
TEST(NetServerMessages, EnvironmentCarriesTheRulesTheSettingsSend)
{
    WzTestNetServer net;
    net.cfg.sendBlackOutSetting = 0;
    net.cfg.sendMidAirCollisionSetting = 1;
    net.cfg.sendLandAnywhereSetting = 3;
    net.Sim().GetFlightEnvironment().SetMidAirCollision(KXFALSE);
    net.Sim().GetFlightEnvironment().SetCanLandAnywhere(KXTRUE);
    net.Start();
    WzTestPeer &peer = net.Connect();
    ASSERT_TRUE(net.LogOn(peer, "ACE"));
    const WzTestBytes *env = peer.Last(WZNETCMD_ENVIRONMENT);
    ASSERT_NE(nullptr, env);
    WzNetEnvironment got;
    ASSERT_EQ(nullptr, WzNetDecodeEnvironment(got, env->data(), (uint32_t)env->size()));
    // The mask keeps bits 1 to 7, so bit 0 and the bits above the low byte play no part in the
    // comparison. An unexpected flag for the black-out rule within those bits would make it fail.
    EXPECT_EQ((unsigned int)(WZNETENV_MIDAIR_SENT | WZNETENV_MIDAIR_ON | WZNETENV_LANDANYWHERE_SENT | WZNETENV_LANDANYWHERE_ON), got.flags & 0xfe);
    EXPECT_EQ(KXTRUE, net.Sim().GetConfig().midAirCollision);
}

}  // namespace

namespace {

TEST(NetServerConnection, BlockListLinesMatchOnTheirOwn)
{
    // b and c differ only in the last number, so a line that compared just the first three would
    // show up by matching both.
    const unsigned int a[4] = {10, 0, 0, 7};
    const unsigned int b[4] = {10, 2, 1, 5};
    const unsigned int c[4] = {10, 2, 1, 6};
    const struct {
        const char *line;
        bool a, b, c;
    } cases[] = {
        {"# a comment 10.2.1.5", false, false, false},
        {"10.0.0.*", true, false, false},
        {"10.2.1.5", false, true, false},
        {" 10.2.1.5 # him", false, true, false},
        {"*.*.*.*", true, true, true},
        {"1.2.3.4.5", false, false, false},
        {"10.2.1", false, false, false},
        {"", false, false, false},
        {"10.2.1.5x", false, true, false},
        {"10.2.1.99999999999", false, false, false},
    };
    for (const auto &t : cases) {
        EXPECT_EQ(t.a, WzNetIpBlockLineMatches(t.line, a)) << t.line;
        EXPECT_EQ(t.b, WzNetIpBlockLineMatches(t.line, b)) << t.line;
        EXPECT_EQ(t.c, WzNetIpBlockLineMatches(t.line, c)) << t.line;
    }
}

TEST(NetServerConnection, RefusesBlockedAddressesAndTooManyFromOneAddress)
{
    {
        WzTestNetServer net;
        net.fixture.Dirs().Write("user/ipblock.txt", "# test\n10.0.0.*\n127.0.0.*\n");
        net.Start();
        WzTestPeer &peer = net.Connect();
        net.Frame();
        net.Frame();
        EXPECT_TRUE(peer.closed);
        EXPECT_TRUE(net.Logged("Matched IP-Blocking List.  Disconnecting."));
    }
    WzTestNetServer net;
    // The peers never log on, so the limit counts connections and not users. The first two stay
    // open and the third is turned away with a text.
    net.cfg.multiConnLimit = 2;
    net.Start();
    net.Connect();
    net.Connect();
    WzTestPeer &third = net.Connect();
    // Connect runs no frames, so all three connections are waiting when the first frame starts;
    // four frames leave time to accept them and to deliver the refusal.
    for (int i = 0; i < 4; ++i) {
        net.Frame();
    }
    EXPECT_TRUE(third.closed);
    EXPECT_EQ(std::vector<std::string>{"Too many access from the same IP.\n"}, third.Texts());
    EXPECT_FALSE(net.peers[0]->closed);
    EXPECT_EQ(2, net.server->GetNumConnectedClient());
}

}  // namespace

namespace {

// A user's state of its own airplane becomes that airplane's correction at the end of the
// frame; an older one that arrives later is not taken.
TEST(NetServerState, AUsersStateOfItsAirplaneIsAppliedAndAStaleOneIsNot)
{
    WzTestNetServer net;
    net.Start();
    const std::vector<WzTestPeer *> peers = net.LogOnPeers({"ALICE"});
    ASSERT_EQ(1u, peers.size());
    ASSERT_TRUE(net.Join(*peers[0], 0, "TEST_JET", "AIR_START"));
    WzAirplane &air = *net.server->GetUserAirplane(0);
    // Works on a copy, so the server's airplane stays where it is until the state arrives through
    // the network.
    WzAirplaneProperty flown = air.Prop();
    flown.SetPositionAndAttitude(air.Prop().GetPosition() + KxVec3(40.0, 0.0, 0.0), air.Prop().GetAttitude());
    WzNetPayload state;
    // 8.0 is the sender's own time for this state. The server orders states by it and not by their
    // arrival, which is what the second state below depends on.
    state.length = (uint32_t)flown.NetworkEncode(state.bytes, (int)air.SearchKey(), 8.0, KXTRUE);
    ASSERT_GT(state.length, 0u);
    peers[0]->Send(state);
    net.Frame();
    EXPECT_EQ(8.0, air.netApplied.remoteTime);
    // A negative time marks the pending slot as empty: the state was taken over within the same
    // frame it arrived in.
    EXPECT_LT(air.netPending.remoteTime, 0.0);
    // The received position lies 40 m further along x. The airplane is not put there at once; the
    // difference remains as a correction still to be worked off, so x must be clearly positive.
    EXPECT_GT(air.Prop().GetPendingNetCorrection().x, 1.0) << "the airplane is led toward the received position";

    // Same airplane and position, but time 7.0, earlier than the 8.0 already applied. Late
    // delivery is normal in a network, so the state is dropped and the user stays connected.
    state.length = (uint32_t)flown.NetworkEncode(state.bytes, (int)air.SearchKey(), 7.0, KXTRUE);
    peers[0]->Send(state);
    net.Frame();
    EXPECT_EQ(8.0, air.netApplied.remoteTime) << "the older state is dropped";
    EXPECT_FALSE(peers[0]->closed);
}

}  // namespace

namespace {

// The configuration is a flat list of weapon code and amount, and its length is passed in
// integers, not pairs: {1, 2, 4, 2} has length 4.
WzNetPayload CombatLoading(uint32_t key, const std::vector<int> &config)
{
    WzNetPayload p;
    p.length = (uint32_t)WzEncodeWeaponConfig(p.bytes, (int)key, (long)config.size(), config.data());
    return p;
}

// The pairs of the last weapon configuration a peer received; empty without one.
std::vector<int> CombatReceivedLoading(const WzTestPeer &peer)
{
    const WzTestBytes *last = peer.Last(WZNETCMD_WEAPONCONFIG);
    int key = 0;
    KxArray<int, 64> config;
    if (last == nullptr || WzDecodeWeaponConfig(key, config, last->data(), (uint32_t)last->size()) != nullptr) {
        return {};
    }
    return std::vector<int>(config.begin(), config.end());
}

// Adds up the amounts of each pair with this code, so a weapon spread over several pairs is
// counted in full: {1, 2, 4, 2, 1, 1} gives 3 for code 1. The bound i + 1 leaves out a last code
// that has no amount.
int CombatCount(const std::vector<int> &config, int code)
{
    int n = 0;
    for (size_t i = 0; i + 1 < config.size(); i += 2) {
        n += config[i] == code ? config[i + 1] : 0;
    }
    return n;
}

// A user's loading of its airplane is what its hard points take and the settings allow; that
// loading goes to every user, the sender included, and into the flight's events when the
// server records.
TEST(NetServerCombat, AUsersLoadingIsTakenAsTheSettingsAllowAndGoesToEveryone)
{
    WzTestNetServer net;
    const std::vector<WzTestPeer *> peers = net.StartWithFlyingPeers({"ALICE", "BOB"});
    ASSERT_EQ(2u, peers.size());
    WzAirplane &air = *net.server->GetUserAirplane(0);
    struct Case {
        const char *what;
        KXBOOL missiles, unguided, record;
        std::vector<int> sent;
        int aim9, rockets;  // on board afterwards and in what the users receive
    };
    // In the sent lists code 1 is the AIM9 and code 4 the rocket, each followed by its amount.
    // Nine missiles are cut to the four that fit instead of the loading being refused, and a
    // forbidden kind is left out while the rest of the same message is still taken.
    const Case cases[] = {
        {"as sent", KXTRUE, KXTRUE, KXFALSE, {1, 2, 4, 2}, 2, 2},
        {"more than the hard points take", KXTRUE, KXTRUE, KXFALSE, {1, 9}, 4, 0},
        {"missiles forbidden", KXFALSE, KXTRUE, KXFALSE, {1, 2, 4, 2}, 0, 2},
        {"unguided weapons forbidden", KXTRUE, KXFALSE, KXFALSE, {1, 2, 4, 2}, 2, 0},
        {"recorded", KXTRUE, KXTRUE, KXTRUE, {1, 2}, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        net.cfg.useMissile = c.missiles;
        net.cfg.useUnguidedWeapon = c.unguided;
        net.cfg.recordWhenServerMode = c.record;
        // The rows share one server and its peers, so each row compares with counts taken just
        // before it sends.
        const size_t aliceConfigs = peers[0]->Count(WZNETCMD_WEAPONCONFIG), bobConfigs = peers[1]->Count(WZNETCMD_WEAPONCONFIG);
        const size_t bobLines = peers[1]->Count(WZNETCMD_AIRCMD);
        const long events = net.Sim().GetEvents().GetEventStore().GetNumEvent();
        peers[0]->Send(CombatLoading(air.SearchKey(), c.sent));
        ASSERT_TRUE(net.RunUntil([&] { return peers[0]->Count(WZNETCMD_WEAPONCONFIG) > aliceConfigs && peers[1]->Count(WZNETCMD_WEAPONCONFIG) > bobConfigs; }));
        EXPECT_EQ(c.aim9, air.Prop().GetNumWeapon(WZWEAPON_AIM9));
        EXPECT_EQ(c.rockets, air.Prop().GetNumWeapon(WZWEAPON_RKT));
        for (WzTestPeer *peer : peers) {
            const std::vector<int> got = CombatReceivedLoading(*peer);
            EXPECT_EQ(c.aim9, CombatCount(got, WZWEAPON_AIM9));
            EXPECT_EQ(c.rockets, CombatCount(got, WZWEAPON_RKT));
        }
        const WzTestBytes *line = peers[1]->Last(WZNETCMD_AIRCMD);
        // The command frame has 8 bytes before the text and a terminating zero behind it, so the
        // 10 characters of "INITIGUN 0" make 19 bytes. The count must have grown as well, because
        // Last could otherwise return the line of an earlier row.
        const bool gunCleared = peers[1]->Count(WZNETCMD_AIRCMD) > bobLines && line != nullptr && line->size() == 9 + 10 &&
                                std::string(line->begin() + 8, line->end() - 1) == "INITIGUN 0";
        EXPECT_EQ(c.unguided != KXTRUE, gunCleared) << "the gun emptied behind it without unguided weapons";
        EXPECT_EQ(events + (c.record == KXTRUE ? 1 : 0), net.Sim().GetEvents().GetEventStore().GetNumEvent());
        if (c.record == KXTRUE) {
            // Events are numbered from zero, so the count taken before sending is the index of the
            // event just added.
            const WzSimulationEvent &e = net.Sim().GetEvents().GetEventStore().GetEvent(events);
            EXPECT_EQ(WZSIMEVENT_WPNCFG, e.eventType);
            EXPECT_EQ(air.SearchKey(), e.objKey);
        }
    }
    EXPECT_FALSE(peers[0]->closed);
}

// A lock-on of a user's airplane reaches the other users as it came, not its sender, and
// aims the airplane here: at the airplane or ground object named, at nothing when the lock
// was released or names an object the server does not hold.
TEST(NetServerCombat, ALockOnIsRelayedAndAimsTheLockingAirplane)
{
    // Bob's airplane and a tank are the two possible targets. Alice sends every lock, so Bob is
    // the one who should receive it and her airplane is the one whose target keys change.
    WzTestNetServer net;
    const std::vector<WzTestPeer *> peers = net.StartWithFlyingPeers({"ALICE", "BOB"});
    ASSERT_EQ(2u, peers.size());
    WzAirplane &air = *net.server->GetUserAirplane(0);
    const WzAirplane &bandit = *net.server->GetUserAirplane(1);
    const WzGround *tank = net.fixture.AddGround(net.Sim(), "TEST_TANK", KxVec3(0.0, 0.0, 500.0));
    ASSERT_NE(nullptr, tank);
    peers[0]->Send(CombatLoading(air.SearchKey(), {WZWEAPON_AIM9, 2, WZWEAPON_AGM65, 2}));
    net.Frame();
    const unsigned int none = WzExistence::nullSearchKey;
    struct Case {
        const char *what;
        int32_t target;
        uint32_t targetIsAirplane;
        unsigned int airTarget, groundTarget;  // the keys afterwards
    };
    // The rows run on one airplane and build on each other. The release follows a lock on the
    // bandit, so it has a target to clear. The last row expects the tank from the row before: a
    // kind that is neither airplane nor ground object leaves the aim as it was, even though its
    // key belongs to a real airplane.
    const Case cases[] = {
        {"an airplane", (int32_t)bandit.SearchKey(), 1, bandit.SearchKey(), none},
        {"released", -1, 1, none, none},
        {"an airplane the server does not hold", 0x7ffffff0, 1, none, none},
        {"a ground object", (int32_t)tank->SearchKey(), 0, none, tank->SearchKey()},
        {"a kind that is neither", (int32_t)bandit.SearchKey(), 2, none, tank->SearchKey()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WzNetLockOn lock;
        lock.lockerKey = (int32_t)air.SearchKey();
        lock.targetKey = c.target;
        lock.targetIsAirplane = c.targetIsAirplane;
        WzNetPayload p;
        WzNetEncodeLockOn(p, lock);
        const size_t sentBack = peers[0]->Count(WZNETCMD_LOCKON);
        const size_t relayed = peers[1]->Count(WZNETCMD_LOCKON);
        peers[0]->Send(p);
        ASSERT_TRUE(net.RunUntil([&] { return peers[1]->Count(WZNETCMD_LOCKON) > relayed; }));
        // Compares whole payloads, so the relay must not rewrite a key or the kind, even when the
        // server itself finds no such target.
        EXPECT_EQ(WzTestBytes(p.bytes, p.bytes + p.length), *peers[1]->Last(WZNETCMD_LOCKON));
        // Checked after Bob has the message, when a copy sent back to Alice in the same frame
        // would have arrived too.
        EXPECT_EQ(sentBack, peers[0]->Count(WZNETCMD_LOCKON));
        EXPECT_EQ(c.airTarget, air.Prop().GetAirTargetKey());
        EXPECT_EQ(c.groundTarget, air.Prop().GetGroundTargetKey());
    }
}

}  // namespace
