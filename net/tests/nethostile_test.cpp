/*
 * Sends the server malformed, misplaced, forbidden or excessive traffic and checks what becomes of
 * the sender and of the other users. A table of single frames is played against a fresh server for
 * each entry; further tests take up commands for airplanes the sender does not fly, floods of
 * refusals, peers that stop reading, and connections that never finish their log-on. Slots are
 * given in the order of connecting, which is why the tests name users by number. Time passes only
 * by the frames the tests run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/kxpacketwriter.h"
#include "net/tests/netserverfixture.h"
#include "weapon/wzweaponrecordpacket.h"
#include "world/wzairplane.h"

namespace {

// The order matters: HostileReach compares these values with the server's user state as plain
// integers, and CONNECTED as 0 also stands for the state a slot has after its user was dropped.
enum HostileStage { CONNECTED, LOGGINGON, LOGGEDON };

// The length word is made after the cut and counts only the bytes left, so the stream itself stays
// well formed and the command alone is too short.
WzTestBytes HostileFrame(const WzNetPayload &p, uint32_t cut = 0)
{
    return WzTestFrame(WzTestBytes(p.bytes, p.bytes + p.length - cut));
}

// Length must be at least 4, because the code is written into the first four bytes; the rest stays
// zero.
WzTestBytes HostileCode(uint32_t code, uint32_t length = 4)
{
    WzTestBytes payload(length, 0);
    KxPacketWriter(payload.data(), 4).Put32(code);
    return WzTestFrame(payload);
}

// The peer brought to the stage: connected only, logging on (the preparation never read
// back), or logged on.
void HostileReach(WzTestNetServer &net, WzTestPeer &peer, HostileStage stage)
{
    // This frame lets the server accept the connection. The state is read from slot 0, so the peer
    // has to be the server's first.
    net.Frame();
    if (stage == LOGGINGON) {
        peer.unanswered.push_back(WZNETCMD_PREPARESIMULATION);
    }
    if (stage != CONNECTED) {
        // The answer of LogOn is not looked at, since a log-on held in the hand-over does not
        // complete; the state checked below decides for both stages.
        net.LogOn(peer, "MALLORY");
    }
    ASSERT_EQ((int)stage, net.server->GetUserState(0));
}

// One frame or bare length word, the stage at which it is sent, and the outcome. With dropped
// false the sender must keep both its connection and its stage.
struct HostileCase {
    std::string what;
    HostileStage stage;
    WzTestBytes bytes;
    bool dropped;     // error 4 and the connection closed
    std::string log;  // a line the server logs; empty: none asked for
};

// One payload p is encoded again and again. That works because HostileFrame copies its bytes into
// the case at once, so a later encoding does not reach back into an earlier case.
std::vector<HostileCase> HostileCases(void)
{
    std::vector<HostileCase> cases;
    WzNetPayload p;
    // Each command the server takes, one byte short of its fixed part.
    WzNetEncodeLogOn(p, "MALLORY", WZNET_VERSION);
    // The byte counts in the log lines follow from the cut: a log-on encodes to 24 bytes, so a cut
    // of 1 leaves 23.
    cases.push_back({"short log-on", CONNECTED, HostileFrame(p, 1), true, "malformed command 1 (23 bytes)"});
    WzNetEncodeError(p, 2);
    cases.push_back({"short error", CONNECTED, HostileFrame(p, 1), true, "malformed command 3 (7 bytes)"});
    WzNetEncodeLoadField(p, WzNetLoadField());
    cases.push_back({"short load-field echo", LOGGINGON, HostileFrame(p, 1), true, "malformed command 4 (63 bytes)"});
    WzNetEncodeReadBack(p, WZNETREADBACK_PREPARE, 0);
    cases.push_back({"short read-back", LOGGINGON, HostileFrame(p, 1), true, "malformed command 6 (11 bytes)"});
    WzNetJoinRequest join;
    WzNetEncodeJoinRequest(p, join);
    // A larger cut is needed where the encoding goes beyond the fixed part: the join request has
    // 78 bytes, and taking 7 leaves 71, one short of a fixed part of 72.
    cases.push_back({"short join request", LOGGINGON, HostileFrame(p, 7), true, "malformed command 8 (71 bytes)"});
    WzNetEncodeConfigString(p, "");
    cases.push_back({"short configuration echo", LOGGINGON, HostileFrame(p, 2), true, "malformed command 43 (7 bytes)"});
    WzNetEncodeAirplaneList(p, {}, 0, 0);
    cases.push_back({"short airplane-list echo", LOGGINGON, HostileFrame(p, 1), true, "malformed command 44 (7 bytes)"});
    // Here the fixed part is complete and the list is what falls short: it announces one name, but
    // its last byte is gone.
    WzNetEncodeAirplaneList(p, {"TEST_JET"}, 0, 1);
    cases.push_back({"airplane list naming more than it holds", LOGGINGON, HostileFrame(p, 1), true, "malformed command 44"});
    WzNetEncodeUnjoin(p, 1, false);
    cases.push_back({"short unjoin", LOGGEDON, HostileFrame(p, 1), true, "malformed command 12 (11 bytes)"});
    WzNetEncodeTextMessage(p, "", false);
    cases.push_back({"short text", LOGGEDON, HostileFrame(p, 5), true, "malformed command 32 (11 bytes)"});
    WzNetEncodeLockOn(p, WzNetLockOn());
    cases.push_back({"short lock-on", LOGGEDON, HostileFrame(p, 1), true, "malformed command 18 (19 bytes)"});
    // The frame is whole and in its right stage, so only its content is at fault. Such a command
    // is refused and logged, and the sender stays connected.
    WzNetLockOn groundLocker;
    groundLocker.lockerKey = 1;
    groundLocker.lockerIsAirplane = 0;
    WzNetEncodeLockOn(p, groundLocker);
    cases.push_back({"lock-on by a ground object", LOGGEDON, HostileFrame(p), false, "refused: lock-on by an object the user's joins did not make"});
    cases.push_back({"short launch", LOGGEDON, HostileCode(WZNETCMD_MISSILELAUNCH, 47), true, "malformed command 20 (47 bytes)"});
    WzNetEncodeGetDamage(p, WzNetGetDamage());
    cases.push_back({"short damage", LOGGEDON, HostileFrame(p, 1), true, "malformed command 22 (23 bytes)"});
    // Two integers of 2 bytes follow a fixed part of 10, which makes 14 bytes, or 13 after the
    // cut. The next case announces none and has 10 bytes, or 9 after the cut.
    const int loading[] = {WZWEAPON_AIM9, 2};
    p.length = (uint32_t)WzEncodeWeaponConfig(p.bytes, 1, 2, loading);
    cases.push_back({"weapon configuration naming more pairs than it holds", LOGGEDON, HostileFrame(p, 1), true, "malformed command 36 (13 bytes)"});
    p.length = (uint32_t)WzEncodeWeaponConfig(p.bytes, 1, 0, loading);
    cases.push_back({"short weapon configuration", LOGGEDON, HostileFrame(p, 1), true, "malformed command 36 (9 bytes)"});
    // 10 + 2 * 4000 gives 8010 bytes. That is below the 8188 a frame may carry and agrees with the
    // announced count, so neither the cutter nor the length check refuses it, and the limit of 120
    // integers must.
    WzTestBytes longLoading(WZNET_WEAPONCONFIG_FIXED + 2 * 4000, 0);
    KxPacketWriter longHead(longLoading.data(), WZNET_WEAPONCONFIG_FIXED);
    longHead.Put32(WZNETCMD_WEAPONCONFIG);
    longHead.Put32(1);
    longHead.Put16(4000);
    cases.push_back({"weapon configuration of 4000 integers", LOGGEDON, WzTestFrame(longLoading), true,
                     "malformed command 36 (8010 bytes): more than 120 integers in a weapon configuration"});
    // p still holds the uncut configuration encoded above with no integers, so no other encoding
    // may come between. It is valid in form, but the user has joined no airplane.
    cases.push_back({"weapon configuration of an airplane the user does not fly", LOGGEDON, HostileFrame(p), false,
                     "refused: weapon configuration of an airplane the user does not fly"});
    // The flying commands, one byte short of their fixed part.
    const struct {
        // These frames hold a code and zeros. An airplane state of 71 bytes, for example, is
        // expected to be logged as malformed, which shows that the length is judged before the
        // key.
        uint32_t code, length;
    } flying[] = {{WZNETCMD_AIRPLANESTATE, 71},  {WZNETCMD_SMOKECOLOR, 11},           {WZNETCMD_AIRCMD, 8},           {WZNETCMD_AIRTURRETSTATE, 7},
                  {WZNETCMD_REMOVEAIRPLANE, 11}, {WZNETCMD_REMOVEGROUND, 11},         {WZNETCMD_RESENDAIRREQUEST, 7}, {WZNETCMD_RESENDGNDREQUEST, 7},
                  {WZNETCMD_QUERYAIRSTATE, 7},   {WZNETCMD_REQUESTTOBESIDEWINDOW, 11}};
    for (const auto &f : flying) {
        const std::string name = "malformed command " + std::to_string(f.code) + " (" + std::to_string(f.length) + " bytes)";
        cases.push_back({"short " + std::to_string(f.code), LOGGEDON, HostileCode(f.code, f.length), true, name});
    }
    cases.push_back({"revival of the ground objects from a client", LOGGEDON, HostileCode(WZNETCMD_REVIVEGROUND), false, ""});
    // Length words the stream cannot follow.
    for (uint32_t word : {0u, 3u, 8189u, 0xffffffffu}) {
        // The bare word is enough, as the cutter gives up at its fourth byte. Both stages are
        // tried because this check comes before the commands and does not depend on the user's
        // state.
        cases.push_back({"length word " + std::to_string(word), CONNECTED, WzTestLengthWord(word), true, "fatal data loss or corruption"});
        cases.push_back({"length word " + std::to_string(word) + " logged on", LOGGEDON, WzTestLengthWord(word), true, "fatal data loss or corruption"});
    }
    // Codes the table refuses.
    for (uint32_t code : {0u, 2u, 15u, 81u, 0xffffffffu}) {
        // The number is logged as a signed integer, so 0xffffffff is expected as [-1].
        cases.push_back(
            {"code " + std::to_string(code), LOGGEDON, HostileCode(code), true, "Unknown or Unimplemented command [" + std::to_string((int)code) + "]"});
    }
    // Out of order.
    cases.push_back({"airplane state before log-on", CONNECTED, HostileCode(WZNETCMD_AIRPLANESTATE, 12), true, "not allowed before log-on"});
    // At 78 bytes this request has its full length, so the stage is the only reason to drop it.
    // The 12-byte airplane state before it is far too short, yet the stage is what must be logged,
    // which puts that check ahead of the length.
    cases.push_back({"join request before log-on", CONNECTED, HostileCode(WZNETCMD_JOINREQUEST, 78), true, "not allowed before log-on"});
    // The same short state does not end the connection during the hand-over: it is dropped before
    // its length is judged.
    cases.push_back({"airplane state while logging on", LOGGINGON, HostileCode(WZNETCMD_AIRPLANESTATE, 12), false, ""});
    WzNetEncodeTextMessage(p, "(SERVER)hello", false);
    cases.push_back({"chat while logging on", LOGGINGON, HostileFrame(p), false, ""});
    // Another name than the peer's own is used, so the check that slot 0 is still called MALLORY
    // would notice a second log-on being taken.
    WzNetEncodeLogOn(p, "EVE", WZNET_VERSION);
    cases.push_back({"second log-on while logging on", LOGGINGON, HostileFrame(p), false, "second log-on dropped"});
    cases.push_back({"second log-on", LOGGEDON, HostileFrame(p), false, "second log-on dropped"});
    WzNetEncodeReadBack(p, WZNETREADBACK_JOINREQUEST, 0);
    cases.push_back({"read-back of kind 5", LOGGEDON, HostileFrame(p), true, "a read-back kind the server does not take"});
    WzNetEncodeReadBack(p, 8, 0);
    cases.push_back({"read-back of kind 8", LOGGEDON, HostileFrame(p), true, "a read-back kind the server does not take"});
    cases.push_back({"reserved code 51", LOGGEDON, HostileCode(51), false, ""});
    cases.push_back({"reserved code 80", LOGGEDON, HostileCode(80), false, ""});
    cases.push_back({"test packet before log-on", CONNECTED, HostileCode(WZNETCMD_TESTPACKET), false, ""});
    return cases;
}

// Every hostile frame ends its sender's connection with error 4 and the message, or is
// dropped, and nothing else changes: the other user stays logged on under its name.
TEST(NetHostile, EachHostileFrameEndsOrIsDroppedAndNothingElseChanges)
{
    // A new server per case keeps the effects of one frame, such as a closed slot or a log line,
    // out of the next.
    for (const HostileCase &c : HostileCases()) {
        WzTestNetServer net;
        net.cfg.logOnTimeOut = 600;  // a peer held in the hand-over stays there for the test
        net.Start();
        WzTestPeer &mallory = net.Connect();
        HostileReach(net, mallory, c.stage);
        // Alice connects only after the first peer has reached its stage, which puts her in slot
        // 1.
        WzTestPeer &alice = net.Connect();
        ASSERT_TRUE(net.LogOn(alice, "ALICE")) << c.what;
        // The count is taken after her log-on is complete, so a frame beyond it would come from
        // what the other peer sent.
        const size_t aliceFrames = alice.frames.size();

        // The bytes go out as they are, with no frame put around them, since some cases are no
        // valid frame at all.
        mallory.SendBytes(c.bytes);
        net.Frame();
        net.Frame();
        EXPECT_EQ(c.dropped, mallory.closed) << c.what;
        const WzTestBytes *error = mallory.Last(WZNETCMD_ERROR);
        // The comparison works both ways: a case to be dropped needs the fatal error, and one to
        // be kept must not have received it. The error is 8 bytes long, the code and then the
        // number, whose value is read at byte 4.
        EXPECT_EQ(c.dropped, error != nullptr && error->size() == 8 && (*error)[4] == WZNETERROR_FATAL) << c.what;
        EXPECT_EQ(c.dropped ? 0 : (int)c.stage, net.server->GetUserState(0)) << c.what;
        // Before the log-on the slot has no name to compare.
        if (!c.dropped && c.stage != CONNECTED) {
            EXPECT_STREQ("MALLORY", net.server->GetUserName(0)) << c.what;
        }
        if (!c.log.empty()) {
            EXPECT_TRUE(net.Logged(c.log)) << c.what;
        }
        EXPECT_STREQ("ALICE", net.server->GetUserName(1)) << c.what;
        EXPECT_FALSE(alice.closed) << c.what;
        EXPECT_EQ(aliceFrames, alice.frames.size()) << c.what;  // nothing relayed or removed
    }
}

// A user may leave only an airplane its own join made; past 64 refusals it is dropped.
TEST(NetHostile, UnjoinOfAnotherUsersAirplaneIsRefused)
{
    WzTestNetServer net;
    net.Start();
    const std::vector<WzTestPeer *> peers = net.LogOnPeers({"ALICE", "MALLORY"});
    ASSERT_EQ(2u, peers.size());
    WzTestPeer &alice = *peers[0];
    WzTestPeer &mallory = *peers[1];
    ASSERT_TRUE(net.Join(alice, 0, "TEST_JET", "AIR_START"));
    WzAirplane *air = net.server->GetUserAirplane(0);
    ASSERT_NE(nullptr, air);
    // The baseline is taken after the join, so removals sent up to then do not count.
    const size_t removals = alice.Count(WZNETCMD_REMOVEAIRPLANE);

    WzNetPayload unjoin;
    // The key is Alice's, so the command is complete and names a living airplane; who sends it is
    // all that is wrong.
    WzNetEncodeUnjoin(unjoin, air->SearchKey(), true);
    mallory.Send(unjoin);
    net.Frame();
    EXPECT_TRUE(net.Logged("User MALLORY (#1, 127.0.0.1): refused: unjoin of an airplane the user does not fly"));
    EXPECT_TRUE(air->IsAlive());
    EXPECT_EQ(air, net.server->GetUserAirplane(0));
    EXPECT_EQ(removals, alice.Count(WZNETCMD_REMOVEAIRPLANE));
    EXPECT_FALSE(mallory.closed);

    // One refusal is already counted, so these bring the total to maxRefusal + 1. With the limit
    // of 64 that is 65, the first count past it.
    for (int i = 0; i < WzSocketServer::maxRefusal; ++i) {
        mallory.Send(unjoin);
    }
    net.Frame();
    net.Frame();
    EXPECT_TRUE(mallory.closed);
    EXPECT_TRUE(net.Logged("User MALLORY (#1, 127.0.0.1) has been disconnected: too many refused commands"));
    EXPECT_TRUE(air->IsAlive());
    EXPECT_FALSE(alice.closed);
}

// What a user sends for an airplane it does not fly (another user's, the server's) is refused
// and changes nothing; a command line outside SMOKECOL and SMOKEOIL for its own airplane too;
// what it sends about the server's ground objects is read back where due and changes nothing.
TEST(NetHostile, OwnedCommandsForAnotherAirplaneAreRefused)
{
    WzTestNetServer net;
    const std::vector<WzTestPeer *> peers = net.StartWithFlyingPeers({"ALICE", "MALLORY"});
    ASSERT_EQ(2u, peers.size());
    WzTestPeer &alice = *peers[0];
    WzTestPeer &mallory = *peers[1];
    // This airplane belongs to no user, which gives the loop below a second kind of foreign
    // target.
    WzAirplane *serverAir = net.fixture.AddAirplane(net.Sim(), "TEST_JET", KxVec3(0.0, 3000.0, 0.0));
    ASSERT_NE(nullptr, serverAir);
    net.Frame();
    net.Frame();
    WzAirplane *aliceAir = net.server->GetUserAirplane(0);
    WzAirplane *malloryAir = net.server->GetUserAirplane(1);
    ASSERT_NE(nullptr, aliceAir);
    ASSERT_NE(nullptr, malloryAir);

    // A command that encode writes for whichever airplane it is given, so the same list serves
    // both targets.
    struct Owned {
        std::string what;
        std::function<void(WzNetPayload &, WzAirplane &)> encode;
        std::string refusal;  // logged for the user's first refusal
    };
    // The payloads are complete and carry values that would show if they were taken, such as a
    // loading of rockets or an added command line. The checks after each frame compare just these
    // with what was there before.
    const std::vector<Owned> owned = {
        {"state", [](WzNetPayload &p, WzAirplane &air) { p.length = (uint32_t)air.Prop().NetworkEncode(p.bytes, (int)air.SearchKey(), 50.0, KXFALSE); },
         "state of an airplane the user does not fly"},
        {"smoke colour",
         [](WzNetPayload &p, WzAirplane &air) {
             WzNetSmokeColor c;
             c.key = air.SearchKey();
             WzNetEncodeSmokeColor(p, c);
         },
         "smoke colour of an airplane the user does not fly"},
        {"command line", [](WzNetPayload &p, WzAirplane &air) { WzNetEncodeObjectLine(p, WZNETCMD_AIRCMD, air.SearchKey(), "SMOKEOIL 0.0kg"); },
         "command line for an airplane the user does not fly"},
        {"turret state", [](WzNetPayload &p, WzAirplane &air) { WzNetEncodeObjectKey(p, WZNETCMD_AIRTURRETSTATE, air.SearchKey()); },
         "turret state of an airplane the user does not fly"},
        {"removal", [](WzNetPayload &p, WzAirplane &air) { WzNetEncodeRemove(p, WZNETCMD_REMOVEAIRPLANE, air.SearchKey(), false); },
         "removal of an airplane the user's joins did not make"},
        {"lock-on",
         [](WzNetPayload &p, WzAirplane &air) {
             WzNetLockOn lock;
             lock.lockerKey = (int32_t)air.SearchKey();
             WzNetEncodeLockOn(p, lock);
         },
         "lock-on by an object the user's joins did not make"},
        {"weapon configuration",
         [](WzNetPayload &p, WzAirplane &air) {
             const int loading[] = {WZWEAPON_RKT, 2};
             p.length = (uint32_t)WzEncodeWeaponConfig(p.bytes, (int)air.SearchKey(), 2, loading);
         },
         "weapon configuration of an airplane the user does not fly"},
    };
    // Seven commands for two targets make 14 refusals, well below the limit, so the sender must
    // still be connected at the end.
    for (WzAirplane *target : {aliceAir, serverAir}) {
        for (const Owned &o : owned) {
            SCOPED_TRACE(o.what + (target == serverAir ? " of the server's airplane" : " of another user's airplane"));
            const KxVec3 before = target->Prop().GetPosition();
            const int rockets = target->Prop().GetNumWeapon(WZWEAPON_RKT);
            const unsigned int airTarget = target->Prop().GetAirTargetKey();
            const size_t commands = target->GetCommand().GetN();
            const size_t aliceFrames = alice.frames.size();
            // The count runs on through both targets and is not reset, so the test compares it
            // with its value just before the command.
            const int refusals = net.server->GetUser(1)->refusals;
            WzNetPayload p;
            o.encode(p, *target);
            mallory.Send(p);
            net.Frame();
            EXPECT_EQ(refusals + 1, net.server->GetUser(1)->refusals);
            // This holds at most for the first command of the loop, the state of Alice's airplane;
            // after it the count is no longer 0.
            if (refusals == 0) {
                EXPECT_TRUE(net.Logged(o.refusal)) << "the first refusal is logged";
            }
            EXPECT_TRUE(target->IsAlive());
            EXPECT_EQ(KXTRUE, target->netLastAlive);
            EXPECT_EQ(before.x, target->Prop().GetPosition().x);
            EXPECT_EQ(commands, target->GetCommand().GetN());
            EXPECT_EQ(rockets, target->Prop().GetNumWeapon(WZWEAPON_RKT));
            EXPECT_EQ(airTarget, target->Prop().GetAirTargetKey());
            EXPECT_EQ(aliceFrames, alice.frames.size()) << "nothing relayed";
            EXPECT_FALSE(mallory.closed);
        }
    }

    // Its own airplane: smoke oil is taken and relayed, other lines are refused.
    const size_t commands = malloryAir->GetCommand().GetN();
    WzNetPayload p;
    // The airplane is the sender's own, so this refusal can only come from the line itself.
    WzNetEncodeObjectLine(p, WZNETCMD_AIRCMD, malloryAir->SearchKey(), "ULOADGUN");
    const int refusals = net.server->GetUser(1)->refusals;
    mallory.Send(p);
    net.Frame();
    EXPECT_EQ(refusals + 1, net.server->GetUser(1)->refusals) << "a line outside SMOKECOL and SMOKEOIL";
    EXPECT_EQ(commands, malloryAir->GetCommand().GetN());
    const size_t aliceLines = alice.Count(WZNETCMD_AIRCMD);
    WzNetEncodeObjectLine(p, WZNETCMD_AIRCMD, malloryAir->SearchKey(), "SMOKEOIL 10.0kg");
    mallory.Send(p);
    net.Frame();
    // One more command on the server's airplane shows that the line was taken, and one more line
    // at Alice's end that it was passed on.
    EXPECT_EQ(commands + 1, malloryAir->GetCommand().GetN());
    EXPECT_EQ(aliceLines + 1, alice.Count(WZNETCMD_AIRCMD));

    // The server's ground objects: a removal is read back, the rest dropped; nothing changes.
    const size_t aliceFrames = alice.frames.size();
    const size_t readBacks = mallory.Count(WZNETCMD_READBACK);
    // Three commands go out before a single frame and only the removal may be answered, so exactly
    // one more read-back is expected. None of them may end the connection.
    WzNetEncodeRemove(p, WZNETCMD_REMOVEGROUND, 1, false);
    mallory.Send(p);
    WzNetEncodeObjectLine(p, WZNETCMD_GNDCMD, 1, "MAXSPEED 0kt");
    mallory.Send(p);
    WzNetEncodeObjectKey(p, WZNETCMD_GNDTURRETSTATE, 1);
    mallory.Send(p);
    net.Frame();
    EXPECT_TRUE(net.RunUntil([&] { return mallory.Count(WZNETCMD_READBACK) == readBacks + 1; }));
    EXPECT_EQ(aliceFrames, alice.frames.size());
    EXPECT_FALSE(mallory.closed);
}

// Writes the command word by word, so that a test can name any firer and any damage. Five words of
// 4 bytes and three of 2 make the 26 bytes of the buffer. A damage of -50 goes out as 0xffce,
// which the server has to read as signed to refuse it.
WzNetPayload HostileDamage(const WzAirplane &victim, const WzAirplane &firer, int damage)
{
    WzNetPayload p;
    KxPacketWriter w(p.bytes, 26);
    w.Put32(WZNETCMD_GETDAMAGE);
    w.Put32(1);
    w.Put32(victim.SearchKey());
    w.Put32(1);
    w.Put32(firer.SearchKey());
    w.Put16((unsigned int)damage);
    w.Put16(0);
    w.Put16(WZWEAPON_AIM9);
    p.length = (uint32_t)w.GetLength();
    return p;
}

// Launches and damage count only from the airplane the sender flies, with a damage that is
// not negative and a weapon the settings allow; the refused ones change nothing.
TEST(NetHostile, LaunchesAndDamageForAnotherAirplaneOrForbiddenAreRefused)
{
    WzTestNetServer net;
    // The setting bars the missile launch in the list below and leaves the rocket allowed. It does
    // not bar damage: the hit accepted at the end names WZWEAPON_AIM9 as well.
    net.cfg.useMissile = KXFALSE;
    const std::vector<WzTestPeer *> peers = net.StartWithFlyingPeers({"ALICE", "MALLORY"});
    ASSERT_EQ(2u, peers.size());
    WzTestPeer &alice = *peers[0];
    WzTestPeer &mallory = *peers[1];
    net.Frame();
    WzAirplane &aliceAir = *net.server->GetUserAirplane(0);
    WzAirplane &malloryAir = *net.server->GetUserAirplane(1);
    // Taken once before the loop: the refused commands must leave it as it is, and the accepted
    // hit of 1 must lower it to strength - 1.
    const int strength = aliceAir.Prop().GetDamageTolerance();
    const struct {
        const char *what;
        WzNetPayload payload;
    } refused[] = {
        {"damage by another user's airplane", HostileDamage(aliceAir, aliceAir, 5)},
        {"negative damage", HostileDamage(aliceAir, malloryAir, -50)},
        {"launch from another user's airplane", WzTestLaunch(net.Sim(), aliceAir, WZWEAPON_RKT)},
        {"launch of a forbidden missile", WzTestLaunch(net.Sim(), malloryAir, WZWEAPON_AIM9)},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        // A launch that could not be encoded would have length 0 and prove nothing, so the test
        // ends there.
        ASSERT_GT(c.payload.length, 0u);
        const int refusals = net.server->GetUser(1)->refusals;
        const size_t aliceFrames = alice.frames.size();
        mallory.Send(c.payload);
        net.Frame();
        EXPECT_EQ(refusals + 1, net.server->GetUser(1)->refusals);
        EXPECT_EQ(strength, aliceAir.Prop().GetDamageTolerance());
        EXPECT_EQ(aliceFrames, alice.frames.size()) << "nothing relayed";
        EXPECT_FALSE(mallory.closed);
    }

    // From its own airplane: the damage is applied and relayed, the rocket relayed.
    const size_t damages = alice.Count(WZNETCMD_GETDAMAGE), launches = alice.Count(WZNETCMD_MISSILELAUNCH);
    mallory.Send(HostileDamage(aliceAir, malloryAir, 1));
    mallory.Send(WzTestLaunch(net.Sim(), malloryAir, WZWEAPON_RKT));
    net.Frame();
    // Both counts must have gone up by exactly one, so the test waits until the hit and the rocket
    // have both reached Alice.
    EXPECT_TRUE(net.RunUntil([&] { return alice.Count(WZNETCMD_GETDAMAGE) == damages + 1 && alice.Count(WZNETCMD_MISSILELAUNCH) == launches + 1; }));
    EXPECT_EQ(strength - 1, aliceAir.Prop().GetDamageTolerance());
}

// A flood of refused commands for another user's airplane ends the sender's connection.
TEST(NetHostile, AFloodOfSmokeColoursForAnotherAirplaneIsDropped)
{
    WzTestNetServer net;
    const std::vector<WzTestPeer *> peers = net.StartWithFlyingPeers({"ALICE", "MALLORY"});
    ASSERT_EQ(2u, peers.size());
    WzNetSmokeColor c;
    c.key = net.server->GetUserAirplane(0)->SearchKey();
    WzNetPayload p;
    WzNetEncodeSmokeColor(p, c);
    // The loop includes its upper bound and sends maxRefusal + 1 commands, one more than a user is
    // allowed. All are queued before the server runs its next frame.
    for (int i = 0; i <= WzSocketServer::maxRefusal; ++i) {
        peers[1]->Send(p);
    }
    net.Frame();
    net.Frame();
    EXPECT_TRUE(peers[1]->closed);
    EXPECT_FALSE(peers[0]->closed);
    EXPECT_EQ(WZNETUSER_LOGGEDON, net.server->GetUserState(0));
}

// A peer whose pipe is full and that takes nothing for 10 s is dropped; the other user is
// served all along and keeps every text.
TEST(NetHostile, APeerThatStopsReadingIsDroppedWhileOthersAreServed)
{
    // The pipe takes 4096 bytes, while 40 texts of 200 characters come to 8000 without their
    // heads, so the slow peer's pipe fills during the first burst.
    WzTestNetServer net(4096);
    net.Start();
    const std::vector<WzTestPeer *> peers = net.LogOnPeers({"SLOW", "ALICE"});
    ASSERT_EQ(2u, peers.size());
    WzTestPeer &slow = *peers[0];
    WzTestPeer &alice = *peers[1];
    slow.stopReading = true;
    const std::string text(200, 't');
    const size_t aliceTexts = alice.Texts().size();
    int sent = 0;
    for (; sent < 40; ++sent) {  // more than the slow peer's pipe holds
        net.server->BroadcastTextMessage(text.c_str());
    }
    // The stall begins with this frame, and stalledFor counts the time from its end.
    net.Frame(0.5);
    double stalledFor = 0.0;
    // The texts continue so that there is always something the slow peer fails to take. The bound
    // of 30 s ends the loop when the disconnection never comes.
    while (!net.Logged("User SLOW (#0, 127.0.0.1) has been disconnected: not reading") && stalledFor < 30.0) {
        net.server->BroadcastTextMessage(text.c_str());
        ++sent;
        net.Frame(0.5);
        stalledFor += 0.5;
    }
    // Time moves in steps of 0.5 s, so the drop may be seen one step to either side of the limit.
    EXPECT_GE(stalledFor, WzNetSendQueue::notReadingSeconds - 0.5);
    EXPECT_LE(stalledFor, WzNetSendQueue::notReadingSeconds + 0.5);
    EXPECT_EQ(WZNETUSER_NOTLOGGEDON, net.server->GetUserState(0));
    // sent counts both the burst and the texts of the loop, so a single text lost to Alice would
    // keep this from holding.
    EXPECT_TRUE(net.RunUntil([&] { return alice.Texts().size() == aliceTexts + (size_t)sent; }));
    EXPECT_FALSE(alice.closed);
}

// 64 connections that never log on hold every slot until the log-on deadline closes them;
// a connection waiting meanwhile is accepted as soon as slots are free.
TEST(NetHostile, SixtyFourSilentConnectionsAreClosedAndFreeTheirSlots)
{
    WzTestNetServer net;
    net.Start();
    for (int i = 0; i < WzSocketServer::maxUser; ++i) {
        // One frame per connection lets the server accept them in turn, so that the peers fill the
        // slots in order.
        net.Connect(false);
        net.Frame();
    }
    EXPECT_EQ(WzSocketServer::maxUser, net.server->GetNumConnectedClient());
    // The count must stay at maxUser with this peer connected: it waits outside the slots and is
    // not turned away.
    WzTestPeer &late = net.Connect();
    net.Frame();
    EXPECT_EQ(WzSocketServer::maxUser, net.server->GetNumConnectedClient());

    // One long frame carries the clock to the deadline of all the silent connections at once.
    net.Frame(WzSocketServer::logOnSeconds);
    for (size_t i = 0; i < (size_t)WzSocketServer::maxUser; ++i) {
        EXPECT_TRUE(net.peers[i]->closed) << i;
    }
    // The count passes from 64 to 1 because the waiting peer is accepted once the others are gone.
    ASSERT_TRUE(net.RunUntil([&] { return net.server->GetNumConnectedClient() == 1; }, 10));
    EXPECT_TRUE(net.LogOn(late, "LATE"));
}

// Counts by IsAlive and not by presence in the list, so an airplane set to WZDEAD does not count
// even while the simulation still holds it.
int HostileLivingAirplanes(WzSimulation &sim)
{
    int n = 0;
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        n += air->IsAlive() == KXTRUE ? 1 : 0;
    }
    return n;
}

// A user who sends join after join over loopback flies one airplane: every join while it lives
// is rejected. A join after it was destroyed is taken; when the user leaves, by closing or by
// being dropped, none of the airplanes its joins made is left flying, on the server or for
// the other users.
TEST(NetHostile, RepeatedJoinsOfOneUserLeaveOneAirplaneAndNoneAfterItLeaves)
{
    // The two rounds differ only in how the user leaves: by closing its own end, or by a length
    // word that makes the server drop it.
    for (const bool dropped : {false, true}) {
        WzTestNetServer net(64 * 1024, true);
        net.Start();
        const std::vector<WzTestPeer *> peers = net.LogOnPeers({"ALICE", "MALLORY"});
        ASSERT_EQ(2u, peers.size());
        WzTestPeer &alice = *peers[0];
        WzTestPeer &mallory = *peers[1];
        ASSERT_TRUE(net.Join(mallory, 1, "TEST_JET", "AIR_START"));
        WzAirplane *first = net.server->GetUserAirplane(1);
        ASSERT_NE(nullptr, first);

        WzNetJoinRequest request;
        request.airplane = "TEST_JET";
        request.startPos = "AIR_START_2";
        WzNetPayload join;
        WzNetEncodeJoinRequest(join, request);
        const int joins = 200;
        // The loop starts at 1 because the join above was the first of the 200, so 199 are sent
        // and 199 rejections awaited.
        for (int i = 1; i < joins; ++i) {
            mallory.Send(join);
        }
        ASSERT_TRUE(net.RunUntil([&] { return mallory.Count(WZNETCMD_REJECTJOIN) == (size_t)joins - 1; })) << dropped;
        EXPECT_EQ(1, HostileLivingAirplanes(net.Sim())) << dropped;
        EXPECT_EQ(first, net.server->GetUserAirplane(1)) << dropped;
        const std::vector<std::string> texts = mallory.Texts();
        EXPECT_EQ(joins - 1, std::count(texts.begin(), texts.end(), "** You are already flying an airplane. **")) << dropped;
        // 199 rejected joins are far more than the 64 refusals a user may have, so a rejected join
        // must not count as one.
        EXPECT_FALSE(mallory.closed) << dropped;

        // Destroyed, the airplane no longer holds the user back.
        first->Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL);
        ASSERT_TRUE(net.Join(mallory, 1, "TEST_JET", "AIR_START_2")) << dropped;
        WzAirplane *second = net.server->GetUserAirplane(1);
        ASSERT_NE(nullptr, second);
        // The new airplane needs a key of its own; otherwise the removal checked below could not
        // tell it from the destroyed one.
        ASSERT_NE(first->SearchKey(), second->SearchKey());
        EXPECT_EQ(1, HostileLivingAirplanes(net.Sim())) << dropped;

        // Counted after the second join, so the wait below ends with a removal sent because the
        // user left.
        const size_t removals = alice.Count(WZNETCMD_REMOVEAIRPLANE);
        if (dropped) {
            mallory.SendBytes(WzTestLengthWord(0xffffffffu));
        } else {
            mallory.Close();
        }
        ASSERT_TRUE(net.RunUntil([&] { return net.server->GetNumLoggedOnUser() == 1 && alice.Count(WZNETCMD_REMOVEAIRPLANE) > removals; })) << dropped;
        EXPECT_EQ(0, HostileLivingAirplanes(net.Sim())) << dropped;
        EXPECT_FALSE(second->IsAlive()) << dropped;
        const WzTestBytes *removal = alice.Last(WZNETCMD_REMOVEAIRPLANE);
        ASSERT_NE(nullptr, removal);
        ASSERT_GE(removal->size(), 8u);
        // The key follows the 4-byte code with its lowest byte first: 2c 01 00 00 would be 300.
        EXPECT_EQ(second->SearchKey(), (uint32_t)(*removal)[4] | (uint32_t)(*removal)[5] << 8 | (uint32_t)(*removal)[6] << 16 | (uint32_t)(*removal)[7] << 24)
            << dropped;
        EXPECT_FALSE(alice.closed) << dropped;
    }
}

// 80 connections over loopback that never complete their log-on, half silent and half logged
// on without answering the hand-over, hold every slot and keep the others waiting. Each is
// dropped when the fixed limit has passed since its accept, no sooner, with its slot and
// address logged; a well-behaved client coming while the last of them still wait logs on. The
// test's clock stands in for the wall clock, so the limit passes without waiting for it.
TEST(NetHostile, EightyConnectionsThatNeverCompleteTheirLogOnAreDroppedInTime)
{
    WzTestNetServer net(64 * 1024, true);
    net.Start();
    WzNetPayload logOn;
    WzNetEncodeLogOn(logOn, "MALLORY", WZNET_VERSION);
    // 80 - 64 leaves 16 connections that find no slot and have to wait.
    const int hostile = 80, late = hostile - WzSocketServer::maxUser;
    std::vector<double> acceptedAt;
    for (int i = 0; i < WzSocketServer::maxUser; ++i) {
        WzTestPeer &peer = net.Connect(false);
        // Waiting for each accept ties peer i to slot i and makes acceptedAt[i] its own time, from
        // which its limit is measured.
        ASSERT_TRUE(net.RunUntil([&] { return net.server->GetNumConnectedClient() == i + 1; })) << i;
        acceptedAt.push_back(net.clock.now);
        // Odd slots send a log-on and leave the hand-over unanswered, even ones stay silent.
        if (i % 2 == 1) {
            peer.Send(logOn);
        }
    }
    for (int i = 0; i < late; ++i) {
        net.Connect(false);
    }
    // Slot 63 is odd and the last to send, so its state shows that the log-ons have been read.
    ASSERT_TRUE(net.RunUntil([&] { return net.server->GetUserState(WzSocketServer::maxUser - 1) == WZNETUSER_LOGGINGON; }));
    EXPECT_EQ(WzSocketServer::maxUser, net.server->GetNumConnectedClient());

    // -1 means not yet seen closed; the test's clock gives no negative times.
    std::vector<double> droppedAt(hostile, -1.0);
    // Notes the time for all 80 peers but answers only for the first count of them. RunUntil calls
    // it as its condition, so a closing is dated when the condition is next asked; it therefore
    // has to stand first in a condition joined by &&, or it would be skipped.
    auto droppedUpTo = [&](int count) {
        for (int i = 0; i < hostile; ++i) {
            if (droppedAt[(size_t)i] < 0.0 && net.peers[(size_t)i]->closed) {
                droppedAt[(size_t)i] = net.clock.now;
            }
        }
        return std::all_of(droppedAt.begin(), droppedAt.begin() + count, [](double t) { return t >= 0.0; });
    };
    // The first 64 go at the limit, and the 16 that waited take slots.
    ASSERT_TRUE(net.RunUntil([&] { return droppedUpTo(WzSocketServer::maxUser) && net.server->GetNumConnectedClient() == late; }, 60000));
    for (int i = 0; i < WzSocketServer::maxUser; ++i) {
        // Only the first 64 have an accept time; the waiting 16 were accepted later, at times not
        // recorded.
        const double held = droppedAt[(size_t)i] - acceptedAt[(size_t)i];
        EXPECT_GE(held, WzSocketServer::logOnSeconds - 0.5) << i;
        EXPECT_LE(held, WzSocketServer::logOnSeconds + 1.0) << i;
        ASSERT_FALSE(net.peers[(size_t)i]->Texts().empty()) << i;
        // The message must be the last text, so that the peer is told why before its connection
        // closes.
        EXPECT_EQ("Connection Timed Out.\n", net.peers[(size_t)i]->Texts().back()) << i;
    }
    // Slot 0 was silent, 1 and 63 were in the hand-over, so the log is checked for both kinds and
    // for the last slot.
    for (int slot : {0, 1, 63}) {
        EXPECT_TRUE(net.Logged("User " + std::to_string(slot) + " (127.0.0.1) disconnected due to time out.")) << slot;
    }

    // The 16 late connections still hold slots here, but 48 are free, so the pilot is accepted at
    // once.
    WzTestPeer &pilot = net.Connect();
    EXPECT_TRUE(net.LogOn(pilot, "PILOT"));
    // The pilot stays connected while the clock runs past the late ones' limit, which shows that
    // the limit does not touch a user who completed the log-on.
    ASSERT_TRUE(net.RunUntil([&] { return droppedUpTo(hostile); }, 60000));
    EXPECT_FALSE(pilot.closed);
    EXPECT_EQ(1, net.server->GetNumConnectedClient());
    EXPECT_EQ(1, net.server->GetNumLoggedOnUser());
}

}  // namespace
