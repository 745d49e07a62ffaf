/*
 * Checks the ground object's network payload and its flight record sample through GroundProbe
 * objects. Expected bytes are put together once from shared pieces, and the encode and decode
 * tests both run over that same table, so the two directions are held to one layout. Further tests
 * push values past their field ranges, feed in damaged payloads, and vary send and receive times
 * to find when a packet is taken. The caller of NetworkDecode owns the last packet and last
 * receive times, which change only when a packet is accepted. The record test writes a sample from
 * one object and reads it into another, where coarse fields come back rounded, cut or limited.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/wzflightrecord.h"
#include "base/tests/kxhexbytes.h"
#include "base/tests/kxrecordingoutput.h"
#include "vehicle/tests/groundprobe.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// These 14 bytes start both forms, low byte first. The two-byte form code is kept out because it
// differs: 1 for compact, 0 for full. It sits at offset 14 and the position follows at 16.
const Bytes header = {0x15, 0x00, 0x00, 0x00, 0x00, 0x00, 0x48, 0x41, 0x04, 0x03, 0x02, 0x01, 0x2c, 0x01};  // 21, 12.5 s, key, strength 300
const Bytes position = {0x00, 0x00, 0xc9, 0x42, 0x00, 0x00, 0x10, 0xc0, 0x00, 0x80, 0x3b, 0x45};            // 100.5, -2.25, 3000

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes &p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// The compact form's object: heading -pi, pitch and bank just past the codes 8192 and -16384,
// AAA firing; moving at (1.25, 0, -3.5) m/s turning at -pi rad/s.
void MakeCompactObject(GroundProbe &o, bool moving)
{
    // The extra half code shows that angles are cut toward zero for both signs: 8192.5 goes out as
    // 8192 and -16384.5 as -16384. Rounding down would turn the second into -16385 and the golden
    // bytes would no longer match.
    o.SetPositionAndAttitude(KxVec3(100.5, -2.25, 3000.0), KxAtt3(-M_PI, 8192.5 * M_PI / 32768.0, -16384.5 * M_PI / 32768.0));
    o.damageTolerance = 300;
    o.firingAaa = KXTRUE;
    if (moving) {
        // Compact speeds are whole tenths of m/s, so 1.25 becomes 12.5 and is sent as 12, while
        // -3.5 is exactly -35.
        o.SetRelativeVelocity(KxVec3(1.25, 0.0, -3.5));
        o.SetRotation(-M_PI);
    }
}

// The full form's object: angles -0.5, 0.25, 1.5, AAA and cannon firing; moving at
// (1.25, 0, -3.5) m/s turning at 0.75 rad/s.
void MakeFullObject(GroundProbe &o, bool moving)
{
    o.SetPositionAndAttitude(KxVec3(100.5, -2.25, 3000.0), KxAtt3(-0.5, 0.25, 1.5));
    o.damageTolerance = 300;
    o.firingAaa = KXTRUE;
    o.firingCannon = KXTRUE;
    if (moving) {
        o.SetRelativeVelocity(KxVec3(1.25, 0.0, -3.5));
        o.SetRotation(0.75);
    }
}

// The payloads are built from one another during static initialization, which runs top to bottom
// within a file. Each piece must therefore stay defined above the line that joins it.
const Bytes compactStopped = Join({header, {0x01, 0x00}, position, {0x00, 0x80, 0x00, 0x20, 0x00, 0xc0, 0x01, 0x00}});
const Bytes compactMoving = Join({compactStopped, {0x0c, 0x00, 0x00, 0x00, 0xdd, 0xff, 0x01, 0x80}});
const Bytes fullStopped = Join({header, {0x00, 0x00}, position, {0x00, 0x00, 0x00, 0xbf, 0x00, 0x00, 0x80, 0x3e, 0x00, 0x00, 0xc0, 0x3f, 0x03, 0x00}});
const Bytes fullMoving = Join({fullStopped, {0x00, 0x00, 0xa0, 0x3f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x60, 0xc0, 0x00, 0x00, 0x40, 0x3f}});

// Ties a payload to the flags that choose the object builder and the form. The bytes are held by
// pointer, so they must outlive the table, as the constants above do.
struct GoldenCase {
    const char *name;
    bool compact, moving;
    const Bytes *bytes;
};
const GoldenCase golden[] = {
    {"compact, stopped", true, false, &compactStopped},
    {"compact, moving", true, true, &compactMoving},
    {"full, stopped", false, false, &fullStopped},
    {"full, moving", false, true, &fullMoving},
};

TEST(GroundPacket, GoldenPayloadsEncode)
{
    // Both forms share 14 + 2 + 12 = 28 bytes. Compact adds three two-byte angles and two flag
    // bytes for 36, then four two-byte motion values for 44. Full uses four-byte floats instead:
    // 28 + 12 + 2 = 42, then 16 more for 58.
    const size_t lengths[] = {36, 44, 42, 58};
    for (size_t i = 0; i < 4; ++i) {
        const GoldenCase &g = golden[i];
        ASSERT_EQ(lengths[i], g.bytes->size()) << g.name;
        GroundProbe o;
        (g.compact ? MakeCompactObject : MakeFullObject)(o, g.moving);
        unsigned char buf[WzGroundProperty::maxNetworkPayload + 8];
        const int length = o.NetworkEncode(buf, 0x01020304, 12.5, g.compact ? KXTRUE : KXFALSE);
        // The length must be asserted before it is used as the end of the compared range below; a
        // wrong length ends the test here.
        ASSERT_EQ((int)lengths[i], length) << g.name;
        EXPECT_EQ(*g.bytes, Bytes(buf, buf + length)) << g.name;
    }
}

TEST(GroundPacket, GoldenPayloadsDecode)
{
    for (const GoldenCase &g : golden) {
        GroundProbe o;
        // Starting with motion proves that a payload without a motion part sets velocity and
        // rotation to zero rather than leaving the old values.
        o.SetRelativeVelocity(KxVec3(9.0, 9.0, 9.0));
        o.SetRotation(9.0);
        // A last packet time of -1 stands for no packet yet, so pace is not judged. Against -1 and
        // 0 this packet would have a pace of 40 / 13.5, about 3, and would be dropped.
        double lastPacket = -1.0, lastReceive = 0.0;
        ASSERT_EQ(KXOK, o.NetworkDecode((unsigned int)g.bytes->size(), g.bytes->data(), lastPacket, lastReceive, 40.0)) << g.name;
        EXPECT_EQ(12.5, lastPacket);
        EXPECT_EQ(40.0, lastReceive);
        EXPECT_EQ(300, o.GetDamageTolerance());
        EXPECT_EQ(100.5, o.GetPosition().x);
        EXPECT_EQ(-2.25, o.GetPosition().y);
        EXPECT_EQ(3000.0, o.GetPosition().z);
        EXPECT_EQ(KXTRUE, o.IsFiringAaa()) << g.name;
        EXPECT_EQ(g.compact ? KXFALSE : KXTRUE, o.IsFiringCannon()) << g.name;
        if (g.compact) {
            EXPECT_EQ(-M_PI, o.GetAttitude().h()) << "-32768 is -pi";
            // Code 8192 times pi / 32768 is exactly pi / 4; the half code given to the encoder is
            // gone.
            EXPECT_EQ(M_PI / 4.0, o.GetAttitude().p());
            EXPECT_EQ(-M_PI / 2.0, o.GetAttitude().b());
        } else {
            EXPECT_EQ(-0.5, o.GetAttitude().h());
            EXPECT_EQ(0.25, o.GetAttitude().p());
            EXPECT_EQ(1.5, o.GetAttitude().b());
        }
        const KxVec3 v = o.GetRelativeVelocity();
        if (g.moving) {
            EXPECT_NEAR(g.compact ? 1.2 : 1.25, v.x, 1e-12) << "tenths of m/s, truncated";
            EXPECT_EQ(0.0, v.y);
            EXPECT_NEAR(-3.5, v.z, 1e-12);
            // A turn rate of -pi comes back one code short, because rotation stops at -32767 where
            // heading reaches -32768.
            EXPECT_NEAR(g.compact ? -32767.0 * M_PI / 32768.0 : 0.75, o.GetRotation(), 1e-12);
        } else {
            EXPECT_EQ(0.0, v.GetLength()) << g.name;
            EXPECT_EQ(0.0, o.GetRotation());
        }
        KxVec3 moved;
        o.GetMatrix().Mul(moved, KxVec3(0.0, 0.0, 0.0), 1.0);
        EXPECT_EQ(3000.0, moved.z) << "matrices rebuilt";
    }
}

TEST(GroundPacket, ValuesBeyondTheirFieldsAreSentAtTheFieldsEnd)
{
    const double big = 1e300;
    // Speed, rotation and strength stop at the end of their range, while heading wraps round. For
    // example, 5000 m/s is 50000 tenths and is sent as 32767, and -3276.85 is -32768.5 tenths, cut
    // to -32768. The low end is -32768 for speed and strength but -32767 for rotation.
    const struct {
        double vz, rotation;
        int strength;
        double heading;
        int vzCode, rotationCode, strengthCode, headingCode;
    } cases[] = {
        {5000.0, 10.0, 100000, 3.0 * M_PI, 32767, 32767, 32767, -32768},  // 3 pi goes as the same direction as pi
        {-5000.0, -10.0, -100000, M_PI, -32768, -32767, -32768, -32768},
        {-3276.85, -M_PI, 5, -M_PI / 2.0, -32768, -32767, 5, -16384},
        {std::numeric_limits<double>::quiet_NaN(), big, 0, 1e12, 0, 32767, 0, 0},  // not a number: 0
    };
    for (const auto &c : cases) {
        GroundProbe o;
        o.SetRelativeVelocity(KxVec3(0.0, 0.0, c.vz));
        o.SetRotation(c.rotation);
        o.damageTolerance = c.strength;
        o.SetAttitude(KxAtt3(c.heading, 0.0, 0.0));
        unsigned char buf[WzGroundProperty::maxNetworkPayload];
        ASSERT_EQ(44, o.NetworkEncode(buf, 1, 0.0, KXTRUE)) << c.vz;
        // Joins two bytes, low one first; the cast through short brings back the sign, so 0x8000
        // reads as -32768 and not 32768.
        const auto at = [&buf](int offset) { return (int)(short)(buf[offset] | (buf[offset + 1] << 8)); };
        EXPECT_EQ(c.vzCode, at(40)) << c.vz;
        EXPECT_EQ(c.rotationCode, at(42)) << c.rotation;
        EXPECT_EQ(c.strengthCode, at(12)) << c.strength;
        // For 1e12 radians no particular direction is demanded; that row still checks the length
        // and the other three codes.
        if (c.heading != 1e12) {
            EXPECT_EQ(c.headingCode, at(28)) << c.heading;
        }
    }

    GroundProbe far;
    far.SetRelativeVelocity(KxVec3(big, -big, 1.0));
    unsigned char buf[WzGroundProperty::maxNetworkPayload];
    ASSERT_EQ(58, far.NetworkEncode(buf, 1, 0.0, KXFALSE));
    // Offset 42 is where the full form's motion starts, so these eight bytes are the x and y
    // velocities. A finite double too large for a float becomes the largest float of its sign, not
    // an infinity.
    EXPECT_EQ(Bytes({0xff, 0xff, 0x7f, 0x7f, 0xff, 0xff, 0x7f, 0xff}), Bytes(buf + 42, buf + 50)) << "the largest floats";
}

// Every byte of both forms, moving, as the encoder wrote them when these payloads were
// taken for an object beyond every range: a new writing of the encoder keeps the wire.
TEST(GroundPacket, HostilePayloadsByteForByte)
{
    const struct {
        KXBOOL compact;
        const char *bytes;
    } cases[] = {
        {KXTRUE, "15 00 00 00 ff ff 7f ff 98 ba dc fe 00 80 01 00 ff ff 7f 7f 00 00 80 ff 00 00 c0 7f ff bf 00 00 00 00 02 00 00 80 00 00 ff 7f 01 80"},
        {KXFALSE, "15 00 00 00 ff ff 7f ff 98 ba dc fe 00 80 00 00 ff ff 7f 7f 00 00 80 ff 00 00 c0 7f dd 7e bc 41 ff ff 7f ff 00 00 c0 7f 02 00 28 6b 6e ce "
                  "00 00 c0 7f 00 cc 4c 45 ff ff 7f ff"}};
    for (const auto &c : cases) {
        GroundProbe o;
        // In position, 1e300 is limited to the largest float, while the infinity and the NaN are
        // sent as they are. The compact form turns a NaN angle or speed into code 0; the full form
        // keeps it as a NaN.
        o.SetPositionAndAttitude(KxVec3(1e300, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()),
                                 KxAtt3(7.5 * M_PI, -1e300, std::numeric_limits<double>::quiet_NaN()));
        o.SetRelativeVelocity(KxVec3(-1e9, std::numeric_limits<double>::quiet_NaN(), 3276.75));
        o.SetRotation(-1e300);
        o.damageTolerance = -100000;
        o.firingCannon = KXTRUE;
        unsigned char buf[WzGroundProperty::maxNetworkPayload];
        const int length = o.NetworkEncode(buf, 0xfedcba98u, -1e300, c.compact);
        // The comparison is on text, so the expected strings must keep lower-case pairs with
        // single spaces between them.
        EXPECT_EQ(c.bytes, KxTestHex(buf, (size_t)length)) << (c.compact == KXTRUE ? "compact" : "full");
    }
}

TEST(GroundPacket, BrokenPayloadsAreRefusedAndChangeNothing)
{
    Bytes wrongCommand = compactMoving;
    wrongCommand[0] = 22;
    Bytes notANumber = fullMoving;
    notANumber[19] = 0x7f;  // position x becomes 0x7fc90000, a NaN
    notANumber[18] = 0xc9;
    Bytes infiniteTime = compactStopped;
    // The send time is the float at offsets 4 to 7, and 0x7f800000 is positive infinity.
    infiniteTime[4] = infiniteTime[5] = 0x00;
    infiniteTime[6] = 0x80;
    infiniteTime[7] = 0x7f;
    Bytes infiniteVelocity = fullMoving;
    // The x velocity is the float at offset 42, here made 0xff800000, negative infinity. Only a
    // full moving payload has a float there.
    infiniteVelocity[44] = 0x80;
    infiniteVelocity[45] = 0xff;
    infiniteVelocity[42] = infiniteVelocity[43] = 0x00;
    // Each cut is one byte below the least length: 36 for compact, 42 for full, and 16 for the
    // header with its form code.
    const Bytes compactCut(compactStopped.begin(), compactStopped.begin() + 35);
    const Bytes fullCut(fullStopped.begin(), fullStopped.begin() + 41);
    const Bytes headerCut(compactStopped.begin(), compactStopped.begin() + 15);
    const struct {
        const char *name;
        const Bytes *bytes;
    } cases[] = {
        {"15 bytes", &headerCut},
        {"compact of 35", &compactCut},
        {"full of 41", &fullCut},
        {"command 22", &wrongCommand},
        {"NaN position", &notANumber},
        {"infinite time", &infiniteTime},
        {"infinite velocity", &infiniteVelocity},
    };
    for (const auto &c : cases) {
        GroundProbe o;
        o.SetPosition(KxVec3(1.0, 2.0, 3.0));
        o.damageTolerance = 9;
        double lastPacket = 4.0, lastReceive = 5.0;
        KxRecordingOutput out;
        // The receive time is chosen so that pace cannot be the cause of the refusal: the packets
        // were sent at 12.5 s, 8.5 s after the last one, and arrive 8.5 s after it, a pace of 1.
        EXPECT_EQ(KXERR, o.NetworkDecode((unsigned int)c.bytes->size(), c.bytes->data(), lastPacket, lastReceive, 5.0 + 8.5)) << c.name;
        EXPECT_NE(std::string::npos, out.Take().find("Ground state refused")) << c.name;
        EXPECT_EQ(1.0, o.GetPosition().x) << c.name;
        EXPECT_EQ(9, o.GetDamageTolerance()) << c.name;
        EXPECT_EQ(4.0, lastPacket) << c.name;
        EXPECT_EQ(5.0, lastReceive) << c.name;
    }
    GroundProbe o;
    double lastPacket = -1.0, lastReceive = 0.0;
    KxRecordingOutput out;
    EXPECT_EQ(KXERR, o.NetworkDecode(44, nullptr, lastPacket, lastReceive, 0.0));

    // A compact payload whose motion part is cut short reads as a stopped object.
    GroundProbe cut;
    cut.SetRelativeVelocity(KxVec3(0.0, 0.0, 5.0));
    // 43 bytes hold the 36 of a stopped object but not the 44 of a moving one, so the packet is
    // accepted and the old speed of 5 is cleared.
    EXPECT_EQ(KXOK, cut.NetworkDecode(43, compactMoving.data(), lastPacket, lastReceive, 0.0));
    EXPECT_EQ(0.0, cut.GetRelativeVelocity().GetLength());
}

TEST(GroundPacket, PacketsOutOfPaceAreDropped)
{
    // The last accepted packet was sent at 1 s and received at 100 s; this one is sent at t.
    const struct {
        double t, now;
        bool accepted;
    } cases[] = {
        {2.0, 101.0, true},  // pace 1
        {2.0, 101.19, true},
        {2.0, 100.81, true},
        {3.5, 103.0, false},  // pace exactly 1.2: not strictly below
        {3.5, 102.0, false},  // pace exactly 0.8: not strictly above
        {3.5, 102.9, true},
        {2.0, 101.2, false},            // just above 1.2
        {2.0, 100.8, false},            // just below 0.8
        {2.0, 102.0, false},            // arrived late
        {2.0, 99.0, false},             // received before the last one
        {1.0, 100.0, false},            // not newer
        {1.000001, 100.000001, false},  // newer by less than the tolerance
        {0.5, 100.5, false},            // older
    };
    for (const auto &c : cases) {
        GroundProbe sender;
        // The 7 marks acceptance: the receiver starts at x = 0 and moves there only if the packet
        // is applied.
        sender.SetPosition(KxVec3(7.0, 0.0, 0.0));
        unsigned char buf[WzGroundProperty::maxNetworkPayload];
        const int length = sender.NetworkEncode(buf, 5, c.t, KXFALSE);
        GroundProbe o;
        double lastPacket = 1.0, lastReceive = 100.0;
        // A packet dropped for its timing still returns KXOK, unlike a malformed one, so callers
        // can't tell from the result whether the state changed.
        EXPECT_EQ(KXOK, o.NetworkDecode((unsigned int)length, buf, lastPacket, lastReceive, c.now));
        EXPECT_EQ(c.accepted ? 7.0 : 0.0, o.GetPosition().x) << c.t << " at " << c.now;
        // The send time travels as a float, so the stored time is the rounded one, not c.t itself.
        EXPECT_EQ(c.accepted ? (double)(float)c.t : 1.0, lastPacket);
        EXPECT_EQ(c.accepted ? c.now : 100.0, lastReceive);
    }
}

TEST(GroundRecord, ASampleCarriesTheVisibleStateAndReadsBack)
{
    // Steering is written times 127, cut toward zero and limited to -128 to 127, but read back
    // divided by 128. Full lock therefore returns as 127 / 128, and 0.5 becomes 63.5, then 63,
    // then 63 / 128.
    const struct {
        double steering;
        int code;
        double back;
    } steering[] = {{-1.0, -127, -0.9921875}, {1.0, 127, 127.0 / 128.0}, {2.0, 127, 127.0 / 128.0}, {-2.0, -128, -1.0}, {0.5, 63, 63.0 / 128.0}};
    for (const auto &s : steering) {
        GroundProbe o;
        o.steering = s.steering;
        WzGroundRecord r;
        o.WriteRecord(r);
        EXPECT_EQ(s.code, r.steering) << s.steering;
        GroundProbe replay;
        replay.ReadbackRecord(r, 0.0, 0.0);
        EXPECT_EQ(s.back, replay.steering) << s.steering;
    }

    GroundProbe o;
    o.SetPositionAndAttitude(KxVec3(1.0, 2.0, 3.0), KxAtt3(0.5, -0.25, 0.125));
    o.gndState = WZGNDDEAD;
    o.damageTolerance = 300;
    o.leftDoor = 1.5;
    o.rightDoor = 0.5;
    o.rearDoor = -0.5;
    o.brake = 0.2;
    o.lights = 3;
    o.SetAaaAim(KxAtt3(0.1, 0.2, 0.0));
    o.SetSamAim(KxAtt3(0.3, 0.4, 0.5));
    o.SetCannonAim(KxAtt3(-0.6, 0.7, 0.0));
    // The count must be set before the turret states below are reached by index.
    o.SetNumTurret(2);
    o.GetTurretState(0).heading = 1.0;
    o.GetTurretState(1).pitch = 0.5;
    o.GetTurretState(1).flags = WzRotatingTurretState::FLAG_FIRING;
    WzGroundRecord r;
    o.WriteRecord(r);
    EXPECT_EQ(1, r.state);
    // Strength keeps only its low eight bits: 300 is stored as 44, and 44 is what the replay gets.
    // Unlike the doors, it wraps instead of stopping at 255.
    EXPECT_EQ(300 & 0xff, r.strength);
    EXPECT_EQ(255, r.leftDoor) << "above 255 written as 255";
    // Doors and brake are stored in 255ths, cut down: 0.5 gives 127.5 and is written as 127, so it
    // reads back as 127 / 255, slightly under a half.
    EXPECT_EQ(127, r.rightDoor);
    EXPECT_EQ(0, r.rearDoor);
    EXPECT_EQ(51, r.brake);
    EXPECT_EQ(3, r.lights);
    EXPECT_EQ(0.3f, r.samAim[0]);
    EXPECT_EQ(0.5f, r.samAim[2]);
    ASSERT_EQ(2, r.GetNumTurret());
    EXPECT_EQ(1.0f, r.turret[0].h);
    EXPECT_EQ((int)WzRotatingTurretState::FLAG_FIRING, r.turret[1].state);

    GroundProbe replay;
    replay.wheelRadius = 0.5;
    replay.SetNumTurret(2);
    replay.ReadbackRecord(r, 0.1, 20.0);
    EXPECT_EQ(3.0, replay.GetPosition().z);
    EXPECT_EQ(0.5, replay.GetAttitude().h());
    KxVec3 p;
    // Mapping the origin through the matrix gives the recorded position only if readback rebuilt
    // the matrix as well as the position.
    replay.GetMatrix().Mul(p, KxVec3(0.0, 0.0, 0.0), 1.0);
    EXPECT_EQ(2.0, p.y);
    EXPECT_EQ(WZGNDDEAD, replay.GetState());
    EXPECT_EQ(44, replay.GetDamageTolerance());
    EXPECT_EQ(1.0, replay.leftDoor);
    EXPECT_EQ(127.0 / 255.0, replay.rightDoor);
    EXPECT_EQ(51.0 / 255.0, replay.brake);
    EXPECT_EQ(3, replay.GetLights());
    EXPECT_EQ(20.0, replay.GetRelativeVelocity().z);
    // The wheel turns by minus speed times time step over radius: -(20 * 0.1) / 0.5 = -4 radians.
    EXPECT_NEAR(-4.0, replay.wheelAngle, 1e-12);
    // Aim angles are stored as floats, so the expected value is 0.7 rounded to float, not the
    // double 0.7.
    EXPECT_EQ((double)0.7f, replay.GetCannonAim().p());
    EXPECT_EQ(1.0, replay.GetTurretState(0).heading);
    // Readback sets the aim angles to the recorded ones too, so a turret's aim matches where it
    // points.
    EXPECT_EQ(1.0, replay.GetTurretState(0).aimHeading);
    EXPECT_EQ(0.5, replay.GetTurretState(1).aimPitch);
    EXPECT_EQ(WzRotatingTurretState::FLAG_FIRING, replay.GetTurretState(1).flags);

    GroundProbe other;
    other.SetNumTurret(3);
    other.ReadbackRecord(r, 0.1, 0.0);
    EXPECT_EQ(0.0, other.GetTurretState(0).heading) << "a record of another turret count leaves the turrets";

    GroundProbe bare;
    bare.WriteRecord(r);
    // A sample reused from an object with turrets keeps that object's list here, so the turret
    // count in a sample need not be that of its last writer.
    EXPECT_EQ(2, r.GetNumTurret()) << "an object without turrets leaves the sample's list";
}

}  // namespace
