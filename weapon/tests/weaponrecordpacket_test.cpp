/*
 * Checks both directions of the weapon launch payload: records built by the fixture are encoded
 * and compared with hand-laid bytes, and payloads are decoded back into records. Objects travel as
 * a type word and a key, so both directions need the fixture's lookup to turn pointers into keys
 * and keys into pointers. The two sides differ on purpose over odd numbers: the encoder writes NaN
 * and infinity as they are, while the decoder refuses them. Payload length depends on the weapon
 * kind, and several tests poke or read fixed byte offsets that hold only while this field order
 * stays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "app/tests/fakelookup.h"
#include "base/kxprintf.h"
#include "base/tests/kxhexbytes.h"
#include "weapon/wzweaponrecordpacket.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// A flight with airplanes of keys 7 and 9 and a ground object of key 0x01020304.
class WeaponRecordPacket : public ::testing::Test {
protected:
    WeaponRecordPacket()
    {
        airplane7 = sim.AddAirplane(7, KxVec3());
        airplane9 = sim.AddAirplane(9, KxVec3());
        // The four key bytes all differ, so a swapped byte order shows up as 04 03 02 01 turning
        // into another sequence.
        ground = sim.AddGround(0x01020304, KxVec3());
    }

    WzWeaponRecord Flare(void) const
    {
        // The tail of a flare payload is the maximum speed alone. The turn rate and seeker angle
        // set below must vanish on the wire and decode as zero.
        WzWeaponRecord r;
        r.type = WZWEAPON_FLR;
        r.x = 1.0f, r.y = 2.0f, r.z = 3.0f;
        r.h = 0.5f, r.p = 0.0f, r.b = -1.0f;
        r.speed = 100.0f, r.lifeRemain = 4.0f, r.destructivePower = 0;
        r.firedBy = airplane7;
        r.maxSpeed = 10.0f;
        r.turnRate = 9.0f, r.seekerAngle = 9.0f;  // not sent for flares
        return r;
    }

    WzWeaponRecord Bomb(void) const
    {
        // The attitude is left as the record's constructor sets it; the expected bytes rely on
        // that being zero for h, p and b.
        WzWeaponRecord r;
        r.type = WZWEAPON_B500;
        r.x = 1.0f, r.y = 2.0f, r.z = 3.0f;
        r.speed = 100.0f, r.lifeRemain = 1.0f, r.destructivePower = 100;
        r.firedBy = ground;
        r.maxSpeed = 55.0f;  // not sent for bombs
        return r;
    }

    WzWeaponRecord Aim120(void) const
    {
        // No owner but a known target, so the two object fields hold different values and a mix-up
        // between them would fail.
        WzWeaponRecord r;
        r.type = WZWEAPON_AIM120;
        r.x = -1.0f, r.y = 0.5f, r.z = 1000.0f;
        r.h = 0.25f;
        r.speed = 340.0f, r.lifeRemain = 5000.0f, r.destructivePower = 40000;  // beyond 16 bits
        r.firedBy = nullptr;
        r.maxSpeed = 600.0f, r.turnRate = 1.5f, r.seekerAngle = 0.25f;
        r.target = airplane9;
        return r;
    }

    // Encodes into a buffer eight bytes larger than the longest payload and prefilled with 0xee.
    // Bytes from the returned length onwards must still be 0xee, so an encoder that writes more
    // than it reports is caught even for the longest kind. Only the reported bytes are returned.
    Bytes Encode(const WzWeaponRecord &r) const
    {
        unsigned char buffer[wzWeaponRecordMaxPayload + 8];
        memset(buffer, 0xee, sizeof(buffer));
        const int n = WzEncodeWeaponRecord(buffer, sim, r);
        for (size_t i = (size_t)n; i < sizeof(buffer); ++i) {
            EXPECT_EQ(0xee, buffer[i]) << "written beyond the payload at " << i;
        }
        return Bytes(buffer, buffer + n);
    }

    // The test framework builds a new fixture for each test, so objects that one test adds here
    // are not seen by another.
    FakeLookup sim;
    WzExistence *airplane7 = nullptr, *airplane9 = nullptr, *ground = nullptr;
};

// Field offsets shared by all kinds: command 0, kind 4, position 6, attitude 18, speed 30, range
// 34, power 38, owner type 40, owner key 44. The flare's maximum speed follows at 48, which gives
// 52 bytes.
const Bytes flareBytes = {
    0x14, 0x00, 0x00, 0x00,                                                  // command 20
    0x05, 0x00,                                                              // FLR
    0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40,  // 1, 2, 3
    0x00, 0x00, 0x00, 0x3f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xbf,  // 0.5, 0, -1
    0x00, 0x00, 0xc8, 0x42, 0x00, 0x00, 0x80, 0x40,                          // speed 100, range 4
    0x00, 0x00,                                                              // power 0
    0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00,                          // airplane, key 7
    0x00, 0x00, 0x20, 0x41,                                                  // maximum speed 10
};

// Ends after the owner at 48 bytes; a bomb carries neither maximum speed nor target.
const Bytes bombBytes = {
    0x14, 0x00, 0x00, 0x00,                                                  // command 20
    0x03, 0x00,                                                              // B500
    0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40,  // 1, 2, 3
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // level
    0x00, 0x00, 0xc8, 0x42, 0x00, 0x00, 0x80, 0x3f,                          // speed 100, range 1
    0x64, 0x00,                                                              // power 100
    0x01, 0x00, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01,                          // ground object, key 0x01020304
};

// After the owner come maximum speed at 48, turn rate at 52, seeker angle at 56, target type at 60
// and target key at 64, 68 bytes in all. A missing object is written as type 0 with a key of all
// ones, so its type word reads the same as an airplane's.
const Bytes aim120Bytes = {
    0x14, 0x00, 0x00, 0x00,                                                  // command 20
    0x06, 0x00,                                                              // AIM120
    0x00, 0x00, 0x80, 0xbf, 0x00, 0x00, 0x00, 0x3f, 0x00, 0x00, 0x7a, 0x44,  // -1, 0.5, 1000
    0x00, 0x00, 0x80, 0x3e, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 0.25, 0, 0
    0x00, 0x00, 0xaa, 0x43, 0x00, 0x40, 0x9c, 0x45,                          // speed 340, range 5000
    0xff, 0x7f,                                                              // power 40000 clamped to 32767
    0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff,                          // no firing object
    0x00, 0x00, 0x16, 0x44, 0x00, 0x00, 0xc0, 0x3f, 0x00, 0x00, 0x80, 0x3e,  // 600, 1.5, 0.25
    0x00, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00,                          // target airplane, key 9
};

TEST_F(WeaponRecordPacket, EncodesTheGoldenPayloads)
{
    const struct {
        const char *name;
        WzWeaponRecord record;
        const Bytes &bytes;
    } cases[] = {{"flare", Flare(), flareBytes}, {"bomb", Bomb(), bombBytes}, {"AIM120", Aim120(), aim120Bytes}};
    for (const auto &c : cases) {
        // The length function is checked apart from the encoder, since the two could disagree.
        EXPECT_EQ(c.bytes.size(), (size_t)WzGetWeaponRecordPayloadLength(c.record.type)) << c.name;
        EXPECT_EQ(c.bytes, Encode(c.record)) << c.name;
    }
}

// Every byte of a launch beyond every range as the encoder wrote it when these payloads
// were taken: numbers that are no numbers or infinite go as their bits, a power beyond 16
// bits at the field's end; a new writing of the encoder keeps the wire byte for byte.
TEST_F(WeaponRecordPacket, HostilePayloadsByteForByte)
{
    // The expected text holds the quiet NaN as 00 00 c0 7f, which is its usual bit pattern,
    // 0x7fc00000, low byte first.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        const char *what;
        int kind;
        const char *bytes;
    } cases[] = {
        {"AIM9", WZWEAPON_AIM9,
         "14 00 00 00 01 00 00 00 c0 7f 00 00 80 ff 00 00 80 7f 00 00 00 80 00 00 00 00 00 00 00 00 9e c9 7f 7f 01 00 00 80 00 80 01 00 00 00 04 03 02 01 00 "
         "00 c0 7f 00 00 80 7f 00 00 80 ff 00 00 00 00 09 00 00 00"},
        {"flare", WZWEAPON_FLR,
         "14 00 00 00 05 00 00 00 c0 7f 00 00 80 ff 00 00 80 7f 00 00 00 80 00 00 00 00 00 00 00 00 9e c9 7f 7f 01 00 00 80 00 80 01 00 00 00 04 03 02 01 00 "
         "00 c0 7f"},
        {"gun", WZWEAPON_GUN,
         "14 00 00 00 00 00 00 00 c0 7f 00 00 80 ff 00 00 80 7f 00 00 00 80 00 00 00 00 00 00 00 00 9e c9 7f 7f 01 00 00 80 00 80 01 00 00 00 04 03 02 01"}};
    for (const auto &c : cases) {
        WzWeaponRecord r = Aim120();
        // The same record is sent as three kinds, so the payloads differ only in the kind field
        // and in how much of the tail follows: 68, 52 and 48 bytes.
        r.type = (WZWEAPONTYPE)c.kind;
        r.x = nan, r.y = -inf, r.z = inf;
        // Negative zero must keep its sign bit (00 00 00 80). The range rounds to the smallest
        // negative denormal, 0x80000001, and would read as zero if denormals were flushed.
        r.h = -0.0f, r.speed = 3.4e38f, r.lifeRemain = -1e-45f;
        // Clamped to -32768, sent as 00 80. Keeping just the low 16 bits would give another value.
        r.destructivePower = -2000000000;
        r.firedBy = ground;
        r.maxSpeed = nan, r.turnRate = inf, r.seekerAngle = -inf;
        const Bytes b = Encode(r);
        EXPECT_EQ(c.bytes, KxTestHex(b.data(), b.size())) << c.what;
    }
}

TEST_F(WeaponRecordPacket, PayloadLengthsByKind)
{
    // The common part is 4 + 2 + 12 + 12 + 4 + 4 + 2 + 8 = 48 bytes. A flare adds 4 for its
    // maximum speed; guided kinds and rockets add 12 for three floats and 8 for the target, giving
    // 68.
    const struct {
        int kind, length;
    } cases[] = {{WZWEAPON_GUN, 48},    {WZWEAPON_AIM9, 68}, {WZWEAPON_AGM65, 68}, {WZWEAPON_B500, 48},   {WZWEAPON_RKT, 68},  {WZWEAPON_FLR, 52},
                 {WZWEAPON_AIM120, 68}, {WZWEAPON_B250, 48}, {WZWEAPON_SMK, 48},   {WZWEAPON_B500HD, 48}, {WZWEAPON_AIM9X, 68}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.length, WzGetWeaponRecordPayloadLength(c.kind)) << c.kind;
    }
}

TEST_F(WeaponRecordPacket, PowerAndObjectsAtTheFieldLimits)
{
    const struct {
        int power;
        unsigned char low, high;
    } cases[] = {{-40000, 0x00, 0x80}, {-32768, 0x00, 0x80}, {-1, 0xff, 0xff}, {65537, 0xff, 0x7f}, {32767, 0xff, 0x7f}, {258, 0x02, 0x01}};
    for (const auto &c : cases) {
        WzWeaponRecord r = Bomb();
        r.destructivePower = c.power;
        const Bytes b = Encode(r);
        EXPECT_EQ(c.low, b[38]) << c.power;
        EXPECT_EQ(c.high, b[39]) << c.power;
    }
    // An object the flight does not know goes as no object.
    FakeLookup other;
    WzWeaponRecord r = Aim120();
    // This object belongs to another lookup. It is a ground object, yet its type word must be 0,
    // because the encoder falls back to the whole "no object" pair and not just to the empty key.
    r.firedBy = other.AddGround(5, KxVec3());
    r.target = r.firedBy;
    const Bytes b = Encode(r);
    EXPECT_EQ(Bytes({0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}), Bytes(b.begin() + 40, b.begin() + 48));
    EXPECT_EQ(Bytes({0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}), Bytes(b.begin() + 60, b.begin() + 68));
}

TEST_F(WeaponRecordPacket, DecodesWhatWasEncoded)
{
    // Expected values differ from the sent ones where the wire loses something: the AIM120's power
    // comes back as 32767, and the bomb's maximum speed comes back as its launch speed, 100, not
    // the 55 that was set. A kind without a target still reports the "none" key and the airplane
    // type.
    const struct {
        const char *name;
        WzWeaponRecord sent;
        unsigned int ownerKey, targetKey;
        KXBOOL ownerIsAirplane, targetIsAirplane;
        int power;
        float maxSpeed, turnRate, seekerAngle;
        WzExistence *firedBy, *target;
    } cases[] = {
        {"flare", Flare(), 7, 0xffffffffu, KXTRUE, KXTRUE, 0, 10.0f, 0.0f, 0.0f, airplane7, nullptr},
        {"bomb", Bomb(), 0x01020304, 0xffffffffu, KXFALSE, KXTRUE, 100, 100.0f, 0.0f, 0.0f, ground, nullptr},
        {"AIM120", Aim120(), 0xffffffffu, 9, KXTRUE, KXTRUE, 32767, 600.0f, 1.5f, 0.25f, nullptr, airplane9},
    };
    for (const auto &c : cases) {
        const Bytes b = Encode(c.sent);
        WzWeaponRecord got;
        // A stale value that the decoder must reset to 0, as the payload does not carry this
        // field.
        got.creditOwner = 2;
        unsigned int ownerKey = 0, targetKey = 0;
        KXBOOL ownerIsAirplane = KXFALSE, targetIsAirplane = KXFALSE;
        ASSERT_EQ(KXTRUE, WzDecodeWeaponRecord(got, ownerKey, ownerIsAirplane, targetKey, targetIsAirplane, b.data(), (long long)b.size(), sim)) << c.name;
        EXPECT_EQ(c.sent.type, got.type) << c.name;
        // Exact comparison is right here, since these floats travel as their bits without
        // rounding.
        const float sent[] = {c.sent.x, c.sent.y, c.sent.z, c.sent.h, c.sent.p, c.sent.b, c.sent.speed, c.sent.lifeRemain};
        const float read[] = {got.x, got.y, got.z, got.h, got.p, got.b, got.speed, got.lifeRemain};
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(sent[i], read[i]) << c.name << " float " << i;
        }
        EXPECT_EQ(c.power, got.destructivePower) << c.name;
        EXPECT_EQ(c.maxSpeed, got.maxSpeed) << c.name;
        EXPECT_EQ(c.turnRate, got.turnRate) << c.name;
        EXPECT_EQ(c.seekerAngle, got.seekerAngle) << c.name;
        EXPECT_EQ(0, got.creditOwner) << c.name;
        EXPECT_EQ(c.ownerKey, ownerKey) << c.name;
        EXPECT_EQ(c.ownerIsAirplane, ownerIsAirplane) << c.name;
        EXPECT_EQ(c.targetKey, targetKey) << c.name;
        EXPECT_EQ(c.targetIsAirplane, targetIsAirplane) << c.name;
        EXPECT_EQ(c.firedBy, got.firedBy) << c.name;
        EXPECT_EQ(c.target, got.target) << c.name;
    }
}

TEST_F(WeaponRecordPacket, NegativeKeysNameNoObject)
{
    // Even an object whose key looks like the "none" key is not looked up.
    sim.AddAirplane(0xffffffffu, KxVec3());
    // Registered as well, so a null result for this key shows that the top bit stops the lookup,
    // not that the airplane is missing.
    sim.AddAirplane(0x80000001u, KxVec3());
    const unsigned int keys[] = {0xffffffffu, 0x80000001u, 0x80000000u};
    for (unsigned int key : keys) {
        Bytes b = aim120Bytes;
        for (int i = 0; i < 4; ++i) {
            // Overwrites the owner key at 44 and the target key at 64, low byte first. The type
            // words before them stay 0, so both name airplanes.
            b[44 + i] = (unsigned char)(key >> (8 * i));
            b[64 + i] = (unsigned char)(key >> (8 * i));
        }
        WzWeaponRecord got;
        unsigned int ownerKey = 0, targetKey = 0;
        KXBOOL ownerIsAirplane = KXFALSE, targetIsAirplane = KXFALSE;
        ASSERT_EQ(KXTRUE, WzDecodeWeaponRecord(got, ownerKey, ownerIsAirplane, targetKey, targetIsAirplane, b.data(), (long long)b.size(), sim));
        // The payload is still accepted and the raw key is handed back unchanged; only the object
        // pointers become null.
        EXPECT_EQ(key, ownerKey);
        EXPECT_EQ(key, targetKey);
        EXPECT_EQ(nullptr, got.firedBy) << std::hex << key;
        EXPECT_EQ(nullptr, got.target) << std::hex << key;
    }
}

TEST_F(WeaponRecordPacket, RefusesShortOrBrokenPayloads)
{
    // Each copy keeps its full length, so the one changed field is the sole reason for refusal.
    Bytes badKind = bombBytes, negativeKind = bombBytes, fuelKind = bombBytes, nanSpeed = flareBytes, infMaxSpeed = flareBytes, nanSeeker = aim120Bytes;
    badKind[4] = 11;
    // Both bytes of the kind are set, which makes it -1 as a signed 16-bit number.
    negativeKind[4] = 0xff, negativeKind[5] = 0xff;
    fuelKind[4] = WZWEAPON_FUEL;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Offsets 30, 48 and 56 are the speed, the maximum speed and the seeker angle.
    memcpy(&nanSpeed[30], &nan, 4);
    memcpy(&infMaxSpeed[48], &inf, 4);
    memcpy(&nanSeeker[56], &nan, 4);
    const struct {
        const char *name;
        Bytes bytes;
        // Passed to the decoder in place of the vector's size, so a payload can be declared short,
        // or even negative, while its bytes stay in memory. 48 bytes suffice for a bomb but not
        // for a flare.
        long long length;
    } cases[] = {
        {"empty", bombBytes, 0},
        {"bomb cut short", bombBytes, 47},
        {"flare without its maximum speed", flareBytes, 48},
        {"flare cut short", flareBytes, 51},
        {"AIM120 without its target", aim120Bytes, 60},
        {"AIM120 cut short", aim120Bytes, 67},
        {"negative length", aim120Bytes, -1},
        {"kind 11", badKind, 48},
        {"kind -1", negativeKind, 48},
        {"fuel", fuelKind, 48},
        {"speed not a number", nanSpeed, 52},
        {"infinite maximum speed", infMaxSpeed, 52},
        {"seeker angle not a number", nanSeeker, 68},
    };
    // Must be matched by the call after the loop. The checks between are EXPECT, which carry on
    // after a failure; an ASSERT would leave the test with error output still off.
    KxTurnOffErrorOutput();
    for (const auto &c : cases) {
        WzWeaponRecord got;
        // Marker values: a refused payload must leave the record as it was. The bad seeker angle
        // lies far behind the position, so nothing may be stored before the later fields are
        // checked.
        got.x = 77.0f;
        got.firedBy = airplane9;
        unsigned int ownerKey = 1, targetKey = 1;
        KXBOOL ownerIsAirplane = KXFALSE, targetIsAirplane = KXFALSE;
        EXPECT_EQ(KXFALSE, WzDecodeWeaponRecord(got, ownerKey, ownerIsAirplane, targetKey, targetIsAirplane, c.bytes.data(), c.length, sim)) << c.name;
        EXPECT_EQ(77.0f, got.x) << c.name;
        EXPECT_EQ(airplane9, got.firedBy) << c.name;
    }
    KxTurnOnErrorOutput();
    // A longer payload than the kind needs is read as far as its fields go.
    Bytes longer = bombBytes;
    // Adds 32 bytes of 0x5a after the bomb's 48. Were they taken for a maximum speed or a target,
    // the speed below would not be 100.
    longer.resize(80, 0x5a);
    WzWeaponRecord got;
    unsigned int ownerKey = 0, targetKey = 0;
    KXBOOL ownerIsAirplane = KXTRUE, targetIsAirplane = KXFALSE;
    ASSERT_EQ(KXTRUE, WzDecodeWeaponRecord(got, ownerKey, ownerIsAirplane, targetKey, targetIsAirplane, longer.data(), (long long)longer.size(), sim));
    EXPECT_EQ(ground, got.firedBy);
    EXPECT_EQ(nullptr, got.target);
    EXPECT_EQ(100.0f, got.maxSpeed);
}

}  // namespace
