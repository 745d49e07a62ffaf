/*
 * Builds one airplane with known flight state and pins down how it is carried in network payloads
 * and in flight-record samples. Fill sets the reference state, NetworkEncode turns it into a full
 * or a compact payload, and the golden tables and hex strings fix the result field by field and
 * byte by byte. Decode then turns payload bytes into a received record, and NetworkDecode applies
 * such a record to an airplane by comparing two clocks. The flight-record tests take the separate
 * path through WriteFlightRecord and ReadbackFlightRecord. Most cases call Fill first and change
 * one thing after it, so a changed value in Fill alters the expected numbers throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "app/wzflightrecord.h"
#include "base/tests/kxhexbytes.h"
#include "vehicle/wzairplaneproperty.h"
#include "vehicle/wznetreceivedairplanestate.h"

namespace {

// An airplane whose flight-model state the tests set directly.
class PacketAirplane : public WzAirplaneProperty {
public:
    // Gives the airplane one slot per weapon kind, so that counts of different kinds don't compete
    // for the same slot. The capacity of 50000 leaves room for the 40000 missiles and rockets that
    // the clamping cases load.
    PacketAirplane()
    {
        int maxLoad[WzWeaponSlot::numKind] = {}, subUnit[WzWeaponSlot::numKind] = {};
        const WZWEAPONTYPE kinds[] = {WZWEAPON_AIM9, WZWEAPON_AGM65, WZWEAPON_B500, WZWEAPON_RKT};
        for (WZWEAPONTYPE kind : kinds) {
            // The two arrays are reused for each slot. Without the reset, a kind enabled for an
            // earlier slot would stay enabled in the later ones.
            for (int &n : maxLoad) {
                n = 0;
            }
            for (int &n : subUnit) {
                n = 1;
            }
            maxLoad[kind] = 50000;
            AddWeaponSlot(KxVec3(0.0, 0.0, 0.0), maxLoad, subUnit, KXTRUE);
        }
    }

    // The state of the golden payloads.
    void Fill(void)
    {
        // The attitude has to be set before SetG below, which turns the load through it. A heading
        // of exactly +pi is the edge of the angle code: 32768, written as 0x8000.
        SetPositionAndAttitude(KxVec3(1000.0, 250.0, -2000.0), KxAtt3(M_PI, M_PI / 4.0, -M_PI / 4.0));
        SetVelocity(KxVec3(12.34, -5.06, 250.0));
        flight.pitchRate = 0.1;
        flight.yawRate = -0.2;
        flight.rollRate = 1.0;
        // The half step beyond 2.50 shows truncation: the full form stores 250 hundredths and the
        // compact form 25 tenths.
        SetG(2.505);
        SetNumWeapon(WZWEAPON_GUN, 500);
        SetNumWeapon(WZWEAPON_AIM9, 4);
        SetNumWeapon(WZWEAPON_AGM65, 2);
        SetNumWeapon(WZWEAPON_B500, 3);
        SetNumWeapon(WZWEAPON_RKT, 19);
        // Truncated, not rounded: both payload forms carry 75.
        SetSmokeOil(75.9);
        flight.fuel = 1234.5;
        flight.payload = 300.25;
        SetDamageTolerance(60);
        SetFlightState(WZSTALL, WZDIEDOF_NULL);
        flight.vgw = 0.5;
        flight.spoiler = 0.25;
        flight.landingGear = 1.0;
        // Truncates on both scales: 0.55 x 255 = 140.25 gives the byte 140, and 0.55 x 15 = 8.25
        // gives the four-bit value 8.
        flight.flap = 0.55;
        // The payloads carry the brake only as on or off, so 0.7 is sent as 255 or 15 and decodes
        // as 1.0. The flight record keeps the fraction in 1/255 steps.
        flight.brake = 0.7;
        hasAfterburner = KXTRUE;
        flight.afterburner = KXTRUE;
        SetSmokeSelector(0x05);
        SetSmokeButton(KXTRUE);
        SetFireGunButton(KXTRUE);
        cockpit.beaconLight = KXTRUE;
        cockpit.navLight = KXFALSE;
        cockpit.strobeLight = KXTRUE;
        cockpit.landingLight = KXFALSE;
        flight.throttle = 0.8;
        // Stick positions travel as signed bytes in steps of 1/99, cut toward zero: -0.5 x 99 =
        // -49.5 becomes -49, which is 0xcf.
        controlElevator = -0.5;
        controlAileron = 0.3;
        // The two rudder parts are sent as one sum: 0.6 + 0.2 = 0.8, and 0.8 x 99 = 79.2 gives 79.
        rudderUser = 0.6;
        rudderCoordinator = 0.2;
        controlElevatorTrim = 0.1;
        flight.thrustVector = 0.5;
        // Differs from flight.thrustVector on purpose of telling them apart: the payload holds the
        // actual vector (0.5, byte 127), the flight record the lever (0.7 x 99 = 69.3, byte 69).
        controlThrustVector = 0.7;
        flight.thrustReverser = 0.0;
        flight.bombBayDoor = 0.1;
    }
    // A state beyond every range of both forms: numbers too large for their fields, not a
    // number, infinities, negative counts.
    void FillBeyondEveryRange(void)
    {
        // The three coordinates take different paths into a float: 1e300 is limited to the largest
        // finite float, while the infinity and the not-a-number are written as they are.
        SetPositionAndAttitude(KxVec3(1e300, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()),
                               KxAtt3(7.0 * M_PI, -1e12, 1e300));
        // In the 16-bit velocity fields a not-a-number becomes 0, and the other two stop at the
        // ends, 0x8000 and 0x7fff.
        SetVelocity(KxVec3(std::numeric_limits<double>::quiet_NaN(), -1e9, 1e9));
        SetRates(1e300, -3.14, std::numeric_limits<double>::quiet_NaN());
        SetG(-1e6);
        SetNumWeapon(WZWEAPON_GUN, 2000000000);
        SetSmokeOil(-1e40);
        flight.fuel = 1e40;
        flight.payload = -std::numeric_limits<double>::infinity();
        SetDamageTolerance(-70000);
        flight.vgw = 2.0;
        flight.spoiler = -1.0;
        flight.landingGear = std::numeric_limits<double>::quiet_NaN();
        flight.flap = 1e300;
        flight.throttle = -5.0;
        controlElevator = 7.0;
        controlAileron = -7.0;
        rudderUser = std::numeric_limits<double>::quiet_NaN();
        controlElevatorTrim = 1e300;
        // 0.9999 is just short of full and shows the truncation: 254 of 255 in the full form, 14
        // of 15 in the compact one.
        SetThrustBytes(1e300, -1.0, 0.9999);
    }
    // A load factor of g in the airplane's own up axis.
    void SetG(double g)
    {
        // Fixes the weight at 1000 kg without regard to the fuel and stores, so the force alone
        // decides the load factor. For g = 2.505 it is 2.505 x 9.807 x 1000, about 24567 N along
        // the body's up axis, turned into world axes by the current attitude. A later change of
        // attitude would no longer match the force.
        flight.totalWeight = 1000.0;
        KxVec3 world;
        attitude.Mul(world, KxVec3(0.0, g * 9.807 * flight.totalWeight, 0.0));
        flight.force = world;
    }
    void SetRates(double pitch, double yaw, double roll)
    {
        flight.pitchRate = pitch;
        flight.yawRate = yaw;
        flight.rollRate = roll;
    }
    // Takes fractions, not byte values. These three quantities together decide whether a compact
    // payload is version 4 (75 bytes) or version 5 (73 bytes).
    void SetThrustBytes(double vector, double reverser, double bayDoor)
    {
        flight.thrustVector = vector;
        flight.thrustReverser = reverser;
        flight.bombBayDoor = bayDoor;
    }
    void SetTireRadius(double r) { tireRadius = r; }
    double WheelAngle(void) const { return flight.wheelAngle; }
    double PropellerAngle(void) const { return flight.propellerAngle; }
    double Brake(void) const { return flight.brake; }
    double Vgw(void) const { return flight.vgw; }
    double BayDoor(void) const { return flight.bombBayDoor; }
    // Gives each turret its own heading, pitch and flags, so that swapped or shifted turrets show
    // up in a comparison. The flags count up from 0x10; the third turret has 0x12.
    void AddTurrets(int n)
    {
        SetNumTurret(n);
        for (int i = 0; i < n; ++i) {
            turretState[i].heading = 0.1 * (i + 1);
            turretState[i].pitch = -0.05 * (i + 1);
            turretState[i].flags = 0x10u + (unsigned int)i;
        }
    }
};

// Reads size bytes, at most 4, as a little-endian unsigned number: it starts at the last byte and
// shifts upward, so 5b 05 gives 0x055b. The sign is not extended, so tables state negative fields
// in two's complement; -50 in two bytes is 0xffce.
unsigned int Field(const unsigned char *buf, int offset, int size)
{
    unsigned int v = 0;
    for (int i = size - 1; i >= 0; --i) {
        v = (v << 8) | buf[offset + i];
    }
    return v;
}

// One expected field: its byte offset, its width in bytes and its raw unsigned content. Floats are
// given by their bit pattern, such as 0x41480000 for 12.5.
struct Golden {
    int offset, size;
    unsigned int value;
    const char *what;
};

// Uses EXPECT rather than ASSERT so that one run reports every field that differs, which helps
// when a layout shift moves many of them at once.
void ExpectFields(const unsigned char *buf, const std::vector<Golden> &table)
{
    for (const Golden &g : table) {
        EXPECT_EQ(g.value, Field(buf, g.offset, g.size)) << g.what << " at offset " << g.offset;
    }
}

// The header and the fields that both forms share, where they sit in the full form.
const std::vector<Golden> fullForm = {
    {0, 4, 11, "command"},
    {4, 4, 0x41480000, "sender time 12.5"},
    {8, 4, 77, "search key"},
    {12, 2, 3, "version"},
    {14, 2, 0, "zero"},
    {16, 4, 0x447a0000, "x 1000"},
    {20, 4, 0x437a0000, "y 250"},
    {24, 4, 0xc4fa0000, "z -2000"},
    {28, 2, 0x8000, "heading +pi"},
    {30, 2, 0x2000, "pitch pi/4"},
    {32, 2, 0xe000, "bank -pi/4"},
    {34, 2, 123, "vx 12.34"},
    {36, 2, 0xffce, "vy -5.06"},
    {38, 2, 2500, "vz 250"},
    {40, 2, 1043, "pitch rate 0.1"},
    {42, 2, 0xf7da, "yaw rate -0.2"},
    {44, 2, 10430, "roll rate 1"},
    {46, 2, 250, "load factor 2.505"},
    {48, 2, 500, "gun"},
    {50, 2, 4, "AIM9"},
    {52, 2, 2, "AGM65"},
    {54, 2, 3, "B500"},
    {56, 2, 75, "smoke oil"},
    {58, 4, 0x449a5000, "fuel 1234.5"},
    {62, 4, 0x43962000, "payload 300.25"},
    {66, 2, 60, "damage tolerance"},
    {68, 1, 2, "flight state"},
    {69, 1, 127, "swing wing 0.5"},
    {70, 1, 63, "spoiler 0.25"},
    {71, 1, 255, "gear"},
    {72, 1, 140, "flap 0.55"},
    {73, 1, 255, "brake 0.7"},
    {74, 2, 0x055b, "flags: smoke 0 and 2, lights, gun, smoke, afterburner"},
    {76, 1, 79, "throttle 0.8"},
    {77, 1, 0xcf, "elevator -0.5"},
    {78, 1, 29, "aileron 0.3"},
    {79, 1, 79, "rudder 0.6 + 0.2"},
    {80, 1, 9, "trim 0.1"},
    {81, 2, 19, "rockets"},
    {83, 4, 0x3dcccccd, "pitch rate float"},
    {87, 4, 0xbe4ccccd, "yaw rate float"},
    {91, 4, 0x3f800000, "roll rate float"},
    {95, 1, 127, "thrust vector 0.5"},
    {96, 1, 0, "reverser"},
    {97, 1, 25, "bomb-bay door 0.1"},
    {98, 1, 0, "reserved"},
};

// The compact layout has no zero word after the version, so the position starts at 14 instead of
// 16 and the offsets of the two tables can't be interchanged. Several fractions share a byte, the
// first in the high four bits: spoiler 0.25 x 15 = 3.75 gives 3 and the full gear 15, together
// 0x3f.
const std::vector<Golden> compactForm = {
    {0, 4, 11, "command"},
    {4, 4, 0x41480000, "sender time 12.5"},
    {8, 4, 77, "search key"},
    {12, 2, 4, "version with thrust bytes"},
    {14, 4, 0x447a0000, "x 1000"},
    {18, 4, 0x437a0000, "y 250"},
    {22, 4, 0xc4fa0000, "z -2000"},
    {26, 2, 0x8000, "heading +pi"},
    {28, 2, 0x2000, "pitch pi/4"},
    {30, 2, 0xe000, "bank -pi/4"},
    {32, 2, 123, "vx"},
    {34, 2, 0xffce, "vy"},
    {36, 2, 2500, "vz"},
    {38, 2, 1043, "pitch rate"},
    {40, 2, 0xf7da, "yaw rate"},
    {42, 2, 10430, "roll rate"},
    {44, 2, 75, "smoke oil"},
    {46, 4, 1234, "fuel truncated"},
    {50, 2, 300, "payload truncated"},
    {52, 1, 2, "flight state"},
    {53, 1, 127, "swing wing"},
    {54, 1, 0x3f, "spoiler 3, gear 15"},
    {55, 1, 0x8f, "flap 8, brake on"},
    {56, 2, 0x055b, "flags"},
    {58, 2, 500, "gun"},
    {60, 2, 19, "rockets"},
    {62, 1, 4, "AIM9"},
    {63, 1, 2, "AGM65"},
    {64, 1, 3, "B500"},
    {65, 1, 60, "damage tolerance"},
    {66, 1, 25, "load factor x 10"},
    {67, 1, 79, "throttle"},
    {68, 1, 0xcf, "elevator"},
    {69, 1, 29, "aileron"},
    {70, 1, 79, "rudder"},
    {71, 1, 9, "trim"},
    {72, 1, 0x70, "thrust vector 7, reverser 0"},
    {73, 1, 0x10, "bomb-bay door 1"},
    {74, 1, 0, "reserved"},
};

// The buffer is larger than the payload and filled with 0xa5 beforehand, so a write past the 99
// bytes would change byte 99. The returned length is one more than the last offset in the table.
TEST(AirplanePacket, FullFormGoldenBytes)
{
    PacketAirplane a;
    a.Fill();
    unsigned char buf[WzAirplaneProperty::netStatePayloadSize + 8];
    memset(buf, 0xa5, sizeof(buf));
    ASSERT_EQ(99, a.NetworkEncode(buf, 77, 12.5, KXFALSE));
    ExpectFields(buf, fullForm);
    EXPECT_EQ(0xa5, buf[99]) << "nothing written past the payload";
}

TEST(AirplanePacket, CompactFormGoldenBytes)
{
    PacketAirplane a;
    a.Fill();
    unsigned char buf[WzAirplaneProperty::netStatePayloadSize + 8];
    memset(buf, 0xa5, sizeof(buf));
    ASSERT_EQ(75, a.NetworkEncode(buf, 77, 12.5, KXTRUE));
    ExpectFields(buf, compactForm);
    EXPECT_EQ(0xa5, buf[75]);

    // Without the three thrust quantities: version 5, 73 bytes, byte 72 reserved.
    a.SetThrustBytes(0.0, 0.0, 0.003);  // x 255 truncates to 0
    // Refilled because the longer payload before it left its own bytes at 73 and 74; without this
    // the check of byte 73 would read a leftover.
    memset(buf, 0xa5, sizeof(buf));
    ASSERT_EQ(73, a.NetworkEncode(buf, 77, 12.5, KXTRUE));
    EXPECT_EQ(5u, Field(buf, 12, 2));
    EXPECT_EQ(0u, Field(buf, 72, 1));
    EXPECT_EQ(0xa5, buf[73]);
    EXPECT_EQ(0x8f, buf[55]);

    // Any one of them present: version 4.
    const double thrust[][3] = {{0.004, 0.0, 0.0}, {0.0, 0.5, 0.0}, {0.0, 0.0, 1.0}};
    // 0.004 is just enough to count: 0.004 x 255 = 1.02 truncates to 1, where 0.003 gave 0. Each
    // row sets a single quantity, so each of the three is shown to select version 4 by itself.
    for (const auto &t : thrust) {
        a.SetThrustBytes(t[0], t[1], t[2]);
        EXPECT_EQ(75, a.NetworkEncode(buf, 77, 12.5, KXTRUE));
        EXPECT_EQ(4u, Field(buf, 12, 2));
    }
}

// Every byte of both forms as the encoder wrote them when these payloads were taken, for
// the golden state, without the thrust bytes, and beyond every range: a new writing of the
// encoder keeps the wire byte for byte.
TEST(AirplanePacket, WholePayloadsByteForByte)
{
    // Each row changes the filled airplane through a lambda without captures, which converts to
    // the plain function pointer. The hex strings cover reserved bytes and byte order too: the
    // search key 0x12345678 appears as 78 56 34 12.
    const struct {
        const char *what;
        void (*change)(PacketAirplane &);
        KXBOOL compact;
        const char *bytes;
    } cases[] = {
        {"full", [](PacketAirplane &) {}, KXFALSE,
         "0b 00 00 00 00 00 48 41 78 56 34 12 03 00 00 00 00 00 7a 44 00 00 7a 43 00 00 fa c4 00 80 00 20 00 e0 7b 00 ce ff c4 09 13 04 da f7 be 28 fa 00 f4 "
         "01 04 00 02 00 03 00 4b 00 00 50 9a 44 00 20 96 43 3c 00 02 7f 3f ff 8c ff 5b 05 4f cf 1d 4f 09 13 00 cd cc cc 3d cd cc 4c be 00 00 80 3f 7f 00 19 "
         "00"},
        {"compact", [](PacketAirplane &) {}, KXTRUE,
         "0b 00 00 00 00 00 48 41 78 56 34 12 04 00 00 00 7a 44 00 00 7a 43 00 00 fa c4 00 80 00 20 00 e0 7b 00 ce ff c4 09 13 04 da f7 be 28 4b 00 d2 04 00 "
         "00 2c 01 02 7f 3f 8f 5b 05 f4 01 13 00 04 02 03 3c 19 4f cf 1d 4f 09 70 10 00"},
        {"compact without thrust bytes", [](PacketAirplane &a) { a.SetThrustBytes(0.0, 0.0, 0.0); }, KXTRUE,
         "0b 00 00 00 00 00 48 41 78 56 34 12 05 00 00 00 7a 44 00 00 7a 43 00 00 fa c4 00 80 00 20 00 e0 7b 00 ce ff c4 09 13 04 da f7 be 28 4b 00 d2 04 00 "
         "00 2c 01 02 7f 3f 8f 5b 05 f4 01 13 00 04 02 03 3c 19 4f cf 1d 4f 09 00"},
        {"full, beyond every range", [](PacketAirplane &a) { a.FillBeyondEveryRange(); }, KXFALSE,
         "0b 00 00 00 00 00 48 41 78 56 34 12 03 00 00 00 ff ff 7f 7f 00 00 80 ff 00 00 c0 7f 00 80 ca 1a 00 00 00 00 00 80 ff 7f 00 00 11 80 00 00 00 00 ff "
         "7f 04 00 02 00 03 00 00 80 ff ff 7f 7f 00 00 80 ff 00 80 02 ff 00 00 ff ff 59 00 00 63 9d 00 63 13 00 ff ff 7f 7f c3 f5 48 c0 00 00 c0 7f ff 00 fe "
         "00"},
        {"compact, beyond every range it can hold",
         [](PacketAirplane &a) {
             // Brings back into range the values for which the compact form would return 0,
             // leaving the rest extreme. The yaw rate of -3.14 rad/s has the code -32751, just
             // inside the limit of 32767. The roll rate may stay at 1e300, since it never causes a
             // refusal; its code comes out as 0.
             a.FillBeyondEveryRange();
             a.SetRates(0.5, -3.14, 1e300);
             a.SetG(-12.7);
             // A negative count below the 16-bit range stops at -32768, and the gun bit is absent
             // from the flag word because there are no rounds to fire.
             a.SetNumWeapon(WZWEAPON_GUN, -40000);
             a.SetDamageTolerance(-3);
         },
         KXTRUE,
         "0b 00 00 00 00 00 48 41 78 56 34 12 04 00 ff ff 7f 7f 00 00 80 ff 00 00 c0 7f 00 80 ca 1a 00 00 00 00 00 80 ff 7f 5f 14 11 80 00 00 00 80 ff ff ff "
         "7f 00 80 02 ff 00 ff 51 00 00 80 13 00 04 02 03 00 00 00 63 9d 00 63 f0 e0 00"},
    };
    for (const auto &c : cases) {
        PacketAirplane a;
        a.Fill();
        c.change(a);
        unsigned char buf[WzAirplaneProperty::netStatePayloadSize];
        const int length = a.NetworkEncode(buf, 0x12345678, 12.5, c.compact);
        EXPECT_EQ(c.bytes, KxTestHex(buf, (size_t)length)) << c.what;
    }
}

// Values that the compact form can't represent make it return 0 instead of sending a wrong number,
// and the same state must still fit the full form. Examples at the limit: a rate of 3.15 rad/s has
// the code 32855, above 32767, and a load factor of 12.85 is 128 tenths, above 127.
TEST(AirplanePacket, CompactFormRefusesWhatItCannotHold)
{
    struct Case {
        const char *what;
        void (*change)(PacketAirplane &);
    } cases[] = {
        {"300 AIM9", [](PacketAirplane &a) { a.SetNumWeapon(WZWEAPON_AIM9, 300); }},
        {"256 rockets", [](PacketAirplane &a) { a.SetNumWeapon(WZWEAPON_RKT, 256); }},
        {"256 AGM65", [](PacketAirplane &a) { a.SetNumWeapon(WZWEAPON_AGM65, 256); }},
        {"256 B500", [](PacketAirplane &a) { a.SetNumWeapon(WZWEAPON_B500, 256); }},
        {"pitch rate code above 32767", [](PacketAirplane &a) { a.SetRates(3.15, 0.0, 0.0); }},
        {"yaw rate code below -32767", [](PacketAirplane &a) { a.SetRates(0.0, -3.15, 0.0); }},
        {"load factor 12.8", [](PacketAirplane &a) { a.SetG(12.85); }},
        {"load factor -12.8", [](PacketAirplane &a) { a.SetG(-12.85); }},
        {"damage tolerance 256", [](PacketAirplane &a) { a.SetDamageTolerance(256); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PacketAirplane a;
        a.Fill();
        c.change(a);
        unsigned char buf[WzAirplaneProperty::netStatePayloadSize];
        EXPECT_EQ(0, a.NetworkEncode(buf, 77, 12.5, KXTRUE));
        EXPECT_EQ(99, a.NetworkEncode(buf, 77, 12.5, KXFALSE));
    }
    // At the ends of the compact ranges it still fits.
    PacketAirplane a;
    a.Fill();
    a.SetNumWeapon(WZWEAPON_AIM9, 255);
    a.SetDamageTolerance(255);
    // 12.75 x 10 = 127.5 truncates to 127, the largest load factor the compact byte accepts.
    a.SetG(12.75);
    unsigned char buf[WzAirplaneProperty::netStatePayloadSize];
    ASSERT_EQ(75, a.NetworkEncode(buf, 77, 12.5, KXTRUE));
    EXPECT_EQ(255u, Field(buf, 62, 1));
    EXPECT_EQ(255u, Field(buf, 65, 1));
    EXPECT_EQ(127u, Field(buf, 66, 1));
}

// Covers the fields that stop at their ends where others cause a refusal. Velocities travel in
// steps of 0.1 m/s, so 3300 m/s would be 33000 and is held at 32767; wrapped, it would read as
// flight in the opposite direction. The compact roll rate is limited symmetrically, to -32767
// (0x8001) and not to -32768.
TEST(AirplanePacket, FieldsBeyondTheirRangeAreClampedNotWrapped)
{
    struct Case {
        const char *what;
        void (*change)(PacketAirplane &);
        KXBOOL compact;
        int offset, size;
        unsigned int value;
    } cases[] = {
        {"3300 m/s forward, full", [](PacketAirplane &a) { a.SetVelocity(KxVec3(0.0, 0.0, 3300.0)); }, KXFALSE, 38, 2, 0x7fff},
        {"3300 m/s backward, full", [](PacketAirplane &a) { a.SetVelocity(KxVec3(0.0, 0.0, -3300.0)); }, KXFALSE, 38, 2, 0x8000},
        {"3300 m/s forward, compact", [](PacketAirplane &a) { a.SetVelocity(KxVec3(0.0, 0.0, 3300.0)); }, KXTRUE, 36, 2, 0x7fff},
        {"3300 m/s sideways, compact", [](PacketAirplane &a) { a.SetVelocity(KxVec3(-3300.0, 0.0, 0.0)); }, KXTRUE, 32, 2, 0x8000},
        {"70000 rounds, full", [](PacketAirplane &a) { a.SetNumWeapon(WZWEAPON_GUN, 70000); }, KXFALSE, 48, 2, 0x7fff},
        {"40000 rounds, compact", [](PacketAirplane &a) { a.SetNumWeapon(WZWEAPON_GUN, 40000); }, KXTRUE, 58, 2, 0x7fff},
        {"40000 AIM9, full", [](PacketAirplane &a) { a.SetNumWeapon(WZWEAPON_AIM9, 40000); }, KXFALSE, 50, 2, 0x7fff},
        {"40000 rockets, full", [](PacketAirplane &a) { a.SetNumWeapon(WZWEAPON_RKT, 40000); }, KXFALSE, 81, 2, 0x7fff},
        {"400 G, full", [](PacketAirplane &a) { a.SetG(400.0); }, KXFALSE, 46, 2, 0x7fff},
        {"-400 G, full", [](PacketAirplane &a) { a.SetG(-400.0); }, KXFALSE, 46, 2, 0x8000},
        {"50000 kg of smoke oil, full", [](PacketAirplane &a) { a.SetSmokeOil(50000.0); }, KXFALSE, 56, 2, 0x7fff},
        {"throttle above 1, full", [](PacketAirplane &a) { a.SetThrustBytes(2.0, 0.0, 0.0); }, KXFALSE, 95, 1, 255},
        {"roll rate code limited in compact", [](PacketAirplane &a) { a.SetRates(0.0, 0.0, 3.15); }, KXTRUE, 42, 2, 0x7fff},
        {"roll rate -3.15 in compact", [](PacketAirplane &a) { a.SetRates(0.0, 0.0, -3.15); }, KXTRUE, 42, 2, 0x8001},
        // Angle codes keep their wrap: 3.15 rad/s is code 32855, of which the low 16 bits travel.
        {"roll rate code wraps in full", [](PacketAirplane &a) { a.SetRates(0.0, 0.0, 3.15); }, KXFALSE, 44, 2, 32855},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PacketAirplane a;
        a.Fill();
        c.change(a);
        unsigned char buf[WzAirplaneProperty::netStatePayloadSize];
        // A refusal would return 0 and leave the buffer unwritten as far as the case is concerned,
        // so the length is checked before the field is read.
        ASSERT_NE(0, a.NetworkEncode(buf, 77, 12.5, c.compact));
        EXPECT_EQ(c.value, Field(buf, c.offset, c.size));
    }
}

// Peels the flag word apart one condition at a time; the steps build on each other, so their order
// matters. Losing the oil clears 0x0002 and the generator bits 0x0500, losing the rounds clears
// 0x0008, and the higher load adds 0x0004.
TEST(AirplanePacket, FlagWordBits)
{
    PacketAirplane a;
    a.Fill();
    EXPECT_EQ(0x055bu, a.GetNetworkFlagWord());
    a.SetSmokeOil(0.0);  // no oil: no smoke bits
    EXPECT_EQ(0x0059u, a.GetNetworkFlagWord());
    a.SetNumWeapon(WZWEAPON_GUN, 0);  // no rounds: not firing
    EXPECT_EQ(0x0051u, a.GetNetworkFlagWord());
    a.SetG(4.5);  // vapour
    EXPECT_EQ(0x0055u, a.GetNetworkFlagWord());
    // The beacon was on and goes off (0x10), while the navigation and landing lights were off and
    // go on (0x20 and 0x80). The strobe's 0x40 stays, so 0x55 becomes 0xe5.
    a.ToggleBeacon();
    a.ToggleNavLight();
    a.ToggleLandingLight();
    EXPECT_EQ(0x00e5u, a.GetNetworkFlagWord());
}

// Writes a sample from one airplane, replays it into a fresh one and compares the two. Values
// stored as bytes come back up to one step lower because they were truncated.
TEST(AirplaneFlightRecord, SampleWrittenAndReadBackGivesTheSameState)
{
    PacketAirplane a;
    a.Fill();
    a.SetVectorMarker(KXTRUE);
    a.SetOutOfRunway(KXTRUE);
    a.AddTurrets(2);
    WzFlightRecord sample;
    a.WriteFlightRecord(sample);
    EXPECT_EQ(1000.0, sample.x);
    EXPECT_EQ(5u, sample.control1[5]) << "smoke bits";
    EXPECT_EQ(0u, sample.control1[6]) << "no vapour at 2.5 G";
    // The bits don't mean the same as in the network flag word: here 0x04 and 0x08 belong to the
    // marker and the runway state, there to the vapour and the gun.
    EXPECT_EQ(0x005du, sample.control16) << "afterburner, marker, off runway, beacon, strobe";
    EXPECT_EQ(0xcf, sample.control2[2]) << "elevator -49 as a signed byte";
    EXPECT_EQ(69, sample.control2[6]) << "thrust-vector lever 0.7";

    PacketAirplane b;
    // The replayed airplane needs as many turrets as the sample holds; with another number their
    // states would not be restored.
    b.AddTurrets(2);
    const KxVec3 direction(0.0, 0.0, 1.0);
    // Speed, direction and turning rates are arguments here, not taken from the sample. The rates
    // are in the order heading, pitch, bank.
    b.ReadbackFlightRecord(sample, 0.05, 200.0, KxAtt3(-0.2, 0.1, 1.0), KxVec3(), direction);

    // One step of each scale, plus a little for rounding. The brake, for example, is 0.7 x 255 =
    // 178.5, stored as 178 and read back as 0.698.
    const double byte255 = 1.0 / 255.0 + 1e-12, byte99 = 1.0 / 99.0 + 1e-12;
    EXPECT_EQ(a.GetPosition().x, b.GetPosition().x);
    EXPECT_EQ(a.GetPosition().y, b.GetPosition().y);
    EXPECT_EQ(a.GetPosition().z, b.GetPosition().z);
    EXPECT_NEAR(a.GetAttitude().h(), b.GetAttitude().h(), 1e-6);
    EXPECT_NEAR(a.GetAttitude().p(), b.GetAttitude().p(), 1e-6);
    EXPECT_NEAR(a.GetAttitude().b(), b.GetAttitude().b(), 1e-6);
    EXPECT_EQ(a.GetFlightState(), b.GetFlightState());
    EXPECT_EQ(WZDIEDOF_NULL, b.GetDiedOf());
    EXPECT_NEAR(a.Vgw(), b.Vgw(), byte255);
    EXPECT_NEAR(a.GetSpoiler(), b.GetSpoiler(), byte255);
    EXPECT_NEAR(a.GetLandingGear(), b.GetLandingGear(), byte255);
    EXPECT_NEAR(a.GetFlap(), b.GetFlap(), byte255);
    EXPECT_NEAR(a.Brake(), b.Brake(), byte255);
    EXPECT_EQ(a.GetDamageTolerance(), b.GetDamageTolerance());
    EXPECT_EQ(KXTRUE, b.GetVectorMarker());
    EXPECT_EQ(KXTRUE, b.IsOutOfRunway());
    EXPECT_EQ(a.GetBeacon(), b.GetBeacon());
    EXPECT_EQ(a.GetNavLight(), b.GetNavLight());
    EXPECT_EQ(a.GetStrobe(), b.GetStrobe());
    EXPECT_EQ(a.GetLandingLight(), b.GetLandingLight());
    EXPECT_NEAR(a.GetThrottle(), b.GetThrottle(), byte99);
    EXPECT_NEAR(a.GetElevator(), b.GetElevator(), byte99);
    EXPECT_NEAR(a.GetAileron(), b.GetAileron(), byte99);
    // The sample holds only the sum of the two rudder parts, so a replay puts all of it into the
    // user input and leaves the coordinator at 0.
    EXPECT_NEAR(a.GetRudderUserInput() + a.GetRudderAutoCoordinator(), b.GetRudderUserInput(), byte99);
    EXPECT_EQ(0.0, b.GetRudderAutoCoordinator());
    EXPECT_NEAR(a.GetElvTrim(), b.GetElvTrim(), byte99);
    EXPECT_NEAR(a.GetControlThrustVector(), b.GetControlThrustVector(), byte99);
    EXPECT_NEAR(a.BayDoor(), b.BayDoor(), byte99);
    EXPECT_NEAR(a.GetThrustReverser(), b.GetThrustReverser(), byte99);
    KxAtt3 rate;
    b.GetRotationSpeed(rate);
    EXPECT_EQ(-0.2, rate.h());
    EXPECT_EQ(0.1, rate.p());
    EXPECT_EQ(1.0, rate.b());
    ASSERT_EQ(2, b.GetNumTurret());
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(a.GetTurretState(i).heading, b.GetTurretState(i).heading, 1e-6);
        EXPECT_NEAR(a.GetTurretState(i).pitch, b.GetTurretState(i).pitch, 1e-6);
        EXPECT_EQ(b.GetTurretState(i).heading, b.GetTurretState(i).aimHeading);
        EXPECT_EQ(a.GetTurretState(i).flags, b.GetTurretState(i).flags);
    }
    KxVec3 v;
    b.GetVelocity(v);
    // The motion follows the direction passed in, +z, even though the restored attitude points
    // elsewhere.
    EXPECT_NEAR(200.0, v.z, 1e-9);
    EXPECT_EQ(200.0, b.GetVelocity());

    // Written again, the replayed airplane gives the same sample bytes for what it restored.
    WzFlightRecord again;
    b.WriteFlightRecord(again);
    EXPECT_EQ(sample.x, again.x);
    EXPECT_EQ(sample.h, again.h);
    EXPECT_EQ(sample.state, again.state);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(sample.control1[i], again.control1[i]) << "byte " << i;
    }
    EXPECT_EQ(sample.control2[0], again.control2[0]);
    // The mask compares only the low byte and leaves out bit 1.
    EXPECT_EQ(sample.control16 & 0xfd, again.control16 & 0xfd);
}

// Checks what a replay derives rather than copies: velocity, flow angles, wheel and propeller
// angles, and how turrets are handled when the counts differ.
TEST(AirplaneFlightRecord, ReplayVelocityAttackAngleWheelAndTurrets)
{
    PacketAirplane a;
    a.Fill();
    a.AddTurrets(2);
    WzFlightRecord sample;
    a.WriteFlightRecord(sample);

    // A zero velocity direction flies along the nose: no angle of attack or sideslip.
    PacketAirplane b;
    b.ReadbackFlightRecord(sample, 0.05, 150.0, KxAtt3(), KxVec3(), KxVec3(0.0, 0.0, 0.0));
    KxVec3 v;
    b.GetVelocity(v);
    const KxVec3 nose = b.GetAttitude().GetForwardVector() * 150.0;
    EXPECT_NEAR(nose.x, v.x, 1e-9);
    EXPECT_NEAR(nose.y, v.y, 1e-9);
    EXPECT_NEAR(nose.z, v.z, 1e-9);
    EXPECT_NEAR(0.0, b.GetAOA(), 1e-9);
    EXPECT_NEAR(0.0, b.GetSSA(), 1e-9);
    EXPECT_EQ(0, b.GetNumTurret()) << "turrets of another count are not made";

    // A level airplane sinking through the air: angle of attack atan2(10, 100).
    WzFlightRecord level;
    level.state = (uint8_t)WZFLYING;
    PacketAirplane c;
    // The speed equals the length of the direction vector, the square root of 10 x 10 + 100 x 100,
    // so the velocity is exactly that vector and the expected angle is about 0.0997 rad.
    c.ReadbackFlightRecord(level, 0.05, sqrt(10100.0), KxAtt3(), KxVec3(), KxVec3(0.0, -10.0, 100.0));
    EXPECT_NEAR(atan2(10.0, 100.0), c.GetAOA(), 1e-9);
    // Nearly at rest (below 0.083 m^2/s^2): both angles 0.
    c.ReadbackFlightRecord(level, 0.05, 0.2, KxAtt3(), KxVec3(), KxVec3(0.0, -1.0, 0.1));
    // The speed of 0.2 m/s gives 0.04 when squared, below the limit. Without the cutoff this steep
    // direction would read as about 1.47 rad.
    EXPECT_EQ(0.0, c.GetAOA());
    EXPECT_EQ(0.0, c.GetSSA());

    // On the ground the wheel turns back by the forward roll over the tire radius.
    WzFlightRecord rolled;
    rolled.state = (uint8_t)WZGROUND;
    rolled.z = 3.0;
    PacketAirplane d;
    d.SetTireRadius(0.5);
    const double wheel = d.WheelAngle(), propeller = d.PropellerAngle();
    d.ReadbackFlightRecord(rolled, 0.1, 1.0, KxAtt3(), KxVec3(), KxVec3(0.0, 0.0, 1.0));
    // The airplane moves from the origin to z = 3 m, and 3 / 0.5 is 6 rad of wheel turn, counted
    // downward.
    EXPECT_NEAR(wheel - 6.0, d.WheelAngle(), 1e-9);
    EXPECT_NEAR(propeller + 2.0 * M_PI * 0.1 * (0.1 + 0.0) + 0.06283185307179587, d.PropellerAngle(), 1e-12);
    EXPECT_EQ(WZGROUND, d.GetFlightState());
    // Without a tire radius the wheel keeps its angle instead of turning to infinity.
    PacketAirplane noTire;
    noTire.SetTireRadius(0.0);
    const double still = noTire.WheelAngle();
    noTire.ReadbackFlightRecord(rolled, 0.1, 1.0, KxAtt3(), KxVec3(), KxVec3(0.0, 0.0, 1.0));
    EXPECT_EQ(still, noTire.WheelAngle());

    // A sample of a flight state no airplane has reads as dead rather than as garbage.
    WzFlightRecord bad;
    bad.state = 200;
    d.ReadbackFlightRecord(bad, 0.1, 1.0, KxAtt3(), KxVec3(), KxVec3(0.0, 0.0, 1.0));
    EXPECT_EQ(WZDEAD, d.GetFlightState());

    // An airplane without turrets keeps the sample's turret states; one with turrets makes new ones.
    WzFlightRecord kept = sample;
    // Works on a copy, which brings along the two turret states of the sample. Writing an airplane
    // without turrets must leave them alone, and the one with three must then replace them.
    PacketAirplane e;
    e.WriteFlightRecord(kept);
    EXPECT_EQ(2, kept.GetNumTurret());
    PacketAirplane f;
    f.AddTurrets(3);
    f.WriteFlightRecord(kept);
    ASSERT_EQ(3, kept.GetNumTurret());
    EXPECT_EQ(0x12, kept.turret[2].state);
}

// Builds a record whose forward velocity and yaw rate depend on x, so a blend of two records shows
// in them as well as in the position. The counts lie below those of Fill, because received counts
// can only lower the airplane's own.
WzNetReceivedAirplaneState Received(double localTime, double remoteTime, double x)
{
    WzNetReceivedAirplaneState s;
    s.localTime = localTime;
    s.remoteTime = remoteTime;
    s.x = x;
    s.y = 500.0;
    s.vz = 100.0 + x;
    s.yawRate = 0.01 * x;
    s.gunBullet = 321;
    s.numAim9 = 1;
    s.flightState = WZFLYING;
    s.throttle = 0.6;
    return s;
}

// The outcome depends on h, the local gap divided by the sender's gap since the record last
// applied. At h = 0.5 the airplane is led half of the way from x = 0 to 100, so to 50. The new
// local time in that case is 10 + 0.9 x 1.0 + 0.1 x 0.5 = 10.95, mostly the sender's pace; a
// discarded record keeps its local time.
TEST(AirplaneNetState, AppliedBlendedOrDiscardedByTheTwoClocks)
{
    // Last applied at local 10 s / sender 20 s, x = 0; the newest at x = 100.
    struct Case {
        const char *what;
        double localGap, senderGap;
        bool moves;
        double x;         // where the correction leads
        double newLocal;  // the newest record's local time afterwards
    } cases[] = {
        {"2.5 s on both clocks: taken without blending", 2.5, 2.5, true, 100.0, 12.5},
        {"2.5 s later but 1 s newer (h 2.5): discarded", 2.5, 1.0, false, 0.0, 12.5},
        {"0.5 s on both clocks (h 1): taken, clock matched", 0.5, 0.5, true, 100.0, 10.5},
        {"0.5 s later, 1 s newer (h 0.5): halfway", 0.5, 1.0, true, 50.0, 10.0 + 0.9 + 0.05},
        {"0.1 s later, 1 s newer (h 0.1): discarded", 0.1, 1.0, false, 0.0, 10.1},
        {"no local gap: discarded", 0.0, 1.0, false, 0.0, 10.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PacketAirplane a;
        a.Fill();
        a.SetPositionAndAttitude(KxVec3(0.0, 500.0, 0.0), KxAtt3());
        // Both records are made anew for each case because NetworkDecode changes them: it adjusts
        // the time of the newest and replaces the last one when the newest is taken.
        WzNetReceivedAirplaneState last = Received(10.0, 20.0, 0.0);
        WzNetReceivedAirplaneState newest = Received(10.0 + c.localGap, 20.0 + c.senderGap, 100.0);
        a.NetworkDecode(last, newest);
        // The discrete state of a newer record is taken either way; counts are only lowered.
        EXPECT_EQ(321, a.GetNumWeapon(WZWEAPON_GUN));
        EXPECT_EQ(1, a.GetNumWeapon(WZWEAPON_AIM9));
        // Fill loaded 19 rockets, and the record, which names none, lowers them to 0.
        EXPECT_EQ(0, a.GetNumWeapon(WZWEAPON_RKT));
        EXPECT_EQ(WZFLYING, a.GetFlightState());
        EXPECT_NEAR(0.6, a.GetThrottle(), 1e-12);
        EXPECT_EQ(KXFALSE, a.GetSmokeButton());
        // The position stays; the move is queued as a correction.
        EXPECT_EQ(0.0, a.GetPosition().x);
        EXPECT_NEAR(c.x, a.GetPendingNetCorrection().x, 1e-9);
        EXPECT_NEAR(c.newLocal, newest.localTime, 1e-9);
        EXPECT_EQ(c.moves ? 20.0 + c.senderGap : 20.0, last.remoteTime) << "last applied replaced only when taken";
        if (c.moves) {
            KxVec3 v;
            a.GetVelocity(v);
            // Unlike the position, the velocity changes at once, and it is blended the same way:
            // halfway gives 150 m/s.
            EXPECT_NEAR(100.0 + c.x, v.z, 1e-9);
        }
    }
}

TEST(AirplaneNetState, ReceivedCountsRaiseNothingAndSmokeFollowsTheMask)
{
    PacketAirplane a;
    a.Fill();
    WzNetReceivedAirplaneState last = Received(10.0, 20.0, 0.0), newest = Received(10.5, 20.5, 0.0);
    newest.numAim9 = 40;
    newest.numB500 = 1;
    newest.smokeGenerator = 0x30;
    newest.landingLight = 1;
    a.NetworkDecode(last, newest);
    // 40 received missiles don't raise the 4 on board, whereas the single B500 lowers the 3.
    EXPECT_EQ(4, a.GetNumWeapon(WZWEAPON_AIM9));
    EXPECT_EQ(1, a.GetNumWeapon(WZWEAPON_B500));
    EXPECT_EQ(0x30, a.GetSmokeSelector());
    EXPECT_EQ(KXTRUE, a.GetSmokeButton());
    EXPECT_EQ(KXTRUE, a.GetLandingLight());
    // Fill switched the beacon on; the record has it off, and lights follow the record in both
    // directions.
    EXPECT_EQ(KXFALSE, a.GetBeacon());

    // An older record by the sender's clock changes no discrete state.
    WzNetReceivedAirplaneState stale = Received(11.0, 19.0, 0.0);
    // The first record was taken, so the sender's time to beat is now 20.5 s. This one has 19 s,
    // although it arrived later by the local clock. Its 7 rounds would lower the count if it were
    // used, so the unchanged 321 proves that it wasn't.
    stale.gunBullet = 7;
    a.NetworkDecode(last, stale);
    EXPECT_EQ(321, a.GetNumWeapon(WZWEAPON_GUN));
}

}  // namespace

namespace {

// Both forms of the golden state read back as the state sent, within each field's step.
TEST(AirplaneNetStateDecode, BothFormsReadBackTheEncodedState)
{
    PacketAirplane a;
    a.Fill();
    for (KXBOOL compact : {KXFALSE, KXTRUE}) {
        SCOPED_TRACE(compact == KXTRUE ? "short form" : "full form");
        unsigned char buf[WzAirplaneProperty::netStatePayloadSize];
        const int length = a.NetworkEncode(buf, 77, 12.5, compact);
        ASSERT_GT(length, 0);
        WzNetReceivedAirplaneState s;
        // The last argument is the local time of arrival and becomes localTime; the sender's time
        // comes out of the payload.
        ASSERT_EQ(KXTRUE, s.Decode(buf, (uint32_t)length, 3.0));
        EXPECT_EQ(3.0, s.localTime);
        EXPECT_EQ(12.5, s.remoteTime);
        EXPECT_NEAR(1000.0, s.x, 1e-3);
        EXPECT_NEAR(-2000.0, s.z, 1e-3);
        // An angle code step is 2 pi / 65536, about 0.000096 rad, which the tolerance just covers.
        EXPECT_NEAR(M_PI / 4.0, s.p, 1e-4);
        EXPECT_NEAR(-M_PI / 4.0, s.b, 1e-4);
        EXPECT_NEAR(250.0, s.vz, 0.1);
        EXPECT_NEAR(0.1, s.pitchRate, 1e-4);
        EXPECT_NEAR(-0.2, s.yawRate, 1e-4);
        EXPECT_NEAR(1.0, s.rollRate, 1e-4);
        // The load factor has steps of 0.1 in the compact form and 0.01 in the full one.
        EXPECT_NEAR(2.5, s.g, compact == KXTRUE ? 0.1 : 0.01);
        EXPECT_EQ(500, s.gunBullet);
        EXPECT_EQ(4, s.numAim9);
        EXPECT_EQ(2, s.numAgm65);
        EXPECT_EQ(3, s.numB500);
        EXPECT_EQ(19, s.numRocket);
        EXPECT_EQ(75, s.smokeOil);
        // Wide enough for the compact form, which drops the half kilogram.
        EXPECT_NEAR(1234.5, s.fuel, 1.0);
        EXPECT_EQ(60, s.strength);
        EXPECT_EQ((int)WZSTALL, s.flightState);
        EXPECT_NEAR(1.0, s.landingGear, 1e-9);
        EXPECT_EQ(1.0, s.brake);
        EXPECT_EQ(1, s.afterburner);
        EXPECT_EQ(1, s.firingGun);
        EXPECT_EQ(0x05, s.smokeGenerator);
        EXPECT_EQ(1, s.beacon);
        EXPECT_EQ(0, s.navLight);
        EXPECT_EQ(1, s.strobe);
        EXPECT_EQ(0, s.landingLight);
        EXPECT_NEAR(0.8, s.throttle, 0.02);
        EXPECT_NEAR(-0.5, s.elevator, 0.02);
        // In the compact form 0.5 becomes 7 of 15, or 0.467; the tolerance allows for one such
        // step of about 0.067.
        EXPECT_NEAR(0.5, s.thrustVector, 0.07);
    }
}

// A payload shorter than its form, or one whose floats are not finite, is not taken.
TEST(AirplaneNetStateDecode, ShortOrNotFinitePayloadsAreRefused)
{
    PacketAirplane a;
    a.Fill();
    unsigned char full[WzAirplaneProperty::netStatePayloadSize], compact[WzAirplaneProperty::netStatePayloadSize];
    ASSERT_EQ(99, a.NetworkEncode(full, 77, 12.5, KXFALSE));
    ASSERT_EQ(75, a.NetworkEncode(compact, 77, 12.5, KXTRUE));
    WzNetReceivedAirplaneState s;
    EXPECT_EQ(KXTRUE, s.Decode(full, 98, 1.0)) << "the last byte is not read";
    // With 97 bytes the bomb-bay door at offset 97 is missing, so the payload is too short. The
    // compact form has the same border: its door byte is at 73, and 74 bytes are needed.
    EXPECT_EQ(KXFALSE, s.Decode(full, 97, 1.0));
    EXPECT_EQ(KXTRUE, s.Decode(compact, 74, 1.0));
    EXPECT_EQ(KXFALSE, s.Decode(compact, 73, 1.0));
    // The accepted compact payload had put 12.5 here, so the value shows that a refusal resets the
    // record instead of keeping the earlier contents.
    EXPECT_EQ(-1.0, s.remoteTime) << "a refused payload leaves the record fresh";
    // 11 bytes end before the version at offset 12, so the form can't even be told.
    EXPECT_EQ(KXFALSE, s.Decode(full, 11, 1.0));
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Spoils one float at a time in a fresh copy: the sender's time, x, the fuel and the pitch
    // rate. Offset 16 gets an infinity and the others a not-a-number, so both kinds are tried.
    for (size_t offset : {4u, 16u, 58u, 83u}) {
        unsigned char bad[sizeof(full)];
        memcpy(bad, full, sizeof(full));
        memcpy(bad + offset, offset == 16 ? &inf : &nan, 4);
        EXPECT_EQ(KXFALSE, s.Decode(bad, 99, 1.0)) << offset;
    }
}

}  // namespace
