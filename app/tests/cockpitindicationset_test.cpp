#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/wzcockpitindicationset.h"
#include "base/tests/kxrecordingoutput.h"

namespace {

using Ammunition = WzAmmunitionIndication::Ammunition;

Ammunition Entry(int type, int selected, int count)
{
    Ammunition a;
    a.type = type;
    a.selected = selected;
    a.count = count;
    return a;
}

// Little-endian fields of an encoded buffer, read independently of the decoders.
unsigned int U16(const std::vector<unsigned char> &b, size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

uint32_t U32(const std::vector<unsigned char> &b, size_t at)
{
    return (uint32_t)b[at] | ((uint32_t)b[at + 1] << 8) | ((uint32_t)b[at + 2] << 16) | ((uint32_t)b[at + 3] << 24);
}

float F32(const std::vector<unsigned char> &b, size_t at)
{
    const uint32_t bits = U32(b, at);
    float f;
    memcpy(&f, &bits, sizeof(f));
    return f;
}

void ExpectHead(const std::vector<unsigned char> &b, int kind, size_t zerosUpTo)
{
    EXPECT_EQ(kind, b[0]);
    EXPECT_EQ(1, b[1]);
    EXPECT_EQ(1, b[2]);
    for (size_t at = 3; at < zerosUpTo; ++at) {
        EXPECT_EQ(0, b[at]) << "head byte " << at;
    }
}

TEST(AmmunitionIndication, FormatString)
{
    struct Case {
        const char *what;
        Ammunition entry;
        const char *expected;
    };
    Ammunition midRangeWaiting = Entry(WZWEAPONINDICATION_AIM120, KXFALSE, 4);
    midRangeWaiting.missileWait = 1200;
    Ammunition shortRangeWaiting = Entry(WZWEAPONINDICATION_AIM9, KXFALSE, 2);
    shortRangeWaiting.missileWait = 300;
    Ammunition advancedWaiting = Entry(WZWEAPONINDICATION_AIM9X, KXTRUE, 1);
    advancedWaiting.missileWait = 50;
    Ammunition gunWithWait = Entry(WZWEAPONINDICATION_GUN, KXFALSE, 10);
    gunWithWait.missileWait = 99;
    Ammunition oneSmoke = Entry(WZWEAPONINDICATION_SMOKE, KXFALSE, 1);
    oneSmoke.smokeGeneratorMask = 1;
    Ammunition someSmoke = oneSmoke;
    someSmoke.smokeGeneratorMask = 7;
    someSmoke.smokeSelection = 5;
    Ammunition allSmoke = someSmoke;
    allSmoke.smokeSelection = 7;
    Ammunition noOil = oneSmoke;
    noOil.smokeGeneratorMask = 0;
    Ammunition fuel = Entry(WZWEAPONINDICATION_FUEL, KXFALSE, 2);
    fuel.fuelLoad = 3000;
    const Case cases[] = {
        {"selected gun", Entry(WZWEAPONINDICATION_GUN, KXTRUE, 500), ">>GUN:500<<"},
        {"unselected gun", Entry(WZWEAPONINDICATION_GUN, KXFALSE, 500), "  GUN:500"},
        {"gun ignores a wait", gunWithWait, "  GUN:10"},
        {"mid-range AAM waiting", midRangeWaiting, "  AAM:4 (Mid-Range)  [1200]"},
        {"mid-range AAM ready", Entry(WZWEAPONINDICATION_AIM120, KXFALSE, 4), "  AAM:4 (Mid-Range)"},
        {"short-range AAM ready", Entry(WZWEAPONINDICATION_AIM9, KXFALSE, 2), "  AAM:2 (Short-Range)"},
        {"short-range AAM waiting", shortRangeWaiting, "  AAM:2 (Short-Range) [300]"},
        {"advanced short-range AAM", Entry(WZWEAPONINDICATION_AIM9X, KXFALSE, 2), "  A-AAM:2 (Short-Range)"},
        {"advanced short-range AAM waiting, selected", advancedWaiting, ">>A-AAM:1 (Short-Range) [50]<<"},
        {"air-to-ground missile", Entry(WZWEAPONINDICATION_AGM65, KXFALSE, 2), "  AGM:2  "},
        {"500 lb bomb", Entry(WZWEAPONINDICATION_B500, KXFALSE, 4), "  BOM:4 (500lb)  "},
        {"rockets", Entry(WZWEAPONINDICATION_RKT, KXFALSE, 19), "  RKT:19  "},
        {"flares", Entry(WZWEAPONINDICATION_FLR, KXFALSE, 30), "  FLR:30  "},
        {"250 lb bomb", Entry(WZWEAPONINDICATION_B250, KXFALSE, 6), "  BOM:6 (250lb) "},
        {"high-drag bomb", Entry(WZWEAPONINDICATION_B500HD, KXFALSE, 2), "  BOM:2 (500lb High Drag) "},
        {"one smoke generator", oneSmoke, "  SMOKE"},
        {"generators 1 and 3 of 3", someSmoke, "  SMOKE(101)"},
        {"all three generators", allSmoke, "  SMOKE(ALL)"},
        {"smoke selected without oil", noOil, "  SMOKE(ALL)"},
        {"fuel tanks", fuel, "  FUEL:2 (3000)  "},
        {"type 0", Entry(0, KXFALSE, 5), "  "},
        {"type 13", Entry(13, KXFALSE, 5), "  "},
        {"type 0 selected", Entry(0, KXTRUE, 5), ">><<"},
        {"type 13 selected", Entry(13, KXTRUE, 5), ">><<"},
    };
    for (const Case &c : cases) {
        EXPECT_STREQ(c.expected, c.entry.FormatString().Txt()) << c.what;
    }
}

TEST(AmmunitionIndication, ReadyToFire)
{
    struct Case {
        int type;
        int missileWait;
        KXBOOL expected;
    };
    const Case cases[] = {
        {WZWEAPONINDICATION_AIM120, 1200, KXFALSE}, {WZWEAPONINDICATION_AIM120, 0, KXTRUE},   {WZWEAPONINDICATION_AIM9, 1, KXFALSE},
        {WZWEAPONINDICATION_AIM9, 0, KXTRUE},       {WZWEAPONINDICATION_AIM9X, 5, KXFALSE},   {WZWEAPONINDICATION_AIM9X, -5, KXTRUE},
        {WZWEAPONINDICATION_GUN, 1200, KXTRUE},     {WZWEAPONINDICATION_AGM65, 1200, KXTRUE}, {13, 1200, KXTRUE},
    };
    for (const Case &c : cases) {
        Ammunition a = Entry(c.type, KXFALSE, 1);
        a.missileWait = c.missileWait;
        EXPECT_EQ(c.expected, a.ReadyToFire()) << "type " << c.type << ", wait " << c.missileWait;
    }
}

TEST(NavReceiverIndication, FlagSetterSetsItsBitOnlyForTrue)
{
    struct Flag {
        const char *name;
        void (WzVORIndication::*set)(KXBOOL);
        KXBOOL (WzVORIndication::*test)(void) const;
        uint32_t bit;
    };
    const Flag flags[] = {
        {"selected", &WzVORIndication::SetSelected, &WzVORIndication::IsSelected, 1},
        {"inop", &WzVORIndication::SetInop, &WzVORIndication::IsInop, 2},
        {"in range", &WzVORIndication::SetInRange, &WzVORIndication::IsInRange, 4},
        {"tuned", &WzVORIndication::SetTuned, &WzVORIndication::IsTuned, 8},
        {"ILS", &WzVORIndication::SetIsILS, &WzVORIndication::IsILS, 16},
        {"DME", &WzVORIndication::SetIsDME, &WzVORIndication::IsDME, 32},
    };
    for (const Flag &f : flags) {
        WzVORIndication vor;
        vor.flags = 0xffffffffu;
        (vor.*f.set)((KXBOOL)2);
        EXPECT_EQ(0xffffffffu & ~f.bit, vor.flags) << f.name << ": 2 clears the bit alone";
        EXPECT_EQ(KXFALSE, (vor.*f.test)()) << f.name;
        vor.flags = 0;
        (vor.*f.set)(KXTRUE);
        EXPECT_EQ(f.bit, vor.flags) << f.name;
        EXPECT_EQ(KXTRUE, (vor.*f.test)()) << f.name;
    }
    WzADFIndication adf;
    adf.SetInRange(KXTRUE);
    adf.SetTuned((KXBOOL)2);
    EXPECT_EQ(4u, adf.flags);
}

TEST(CockpitIndicationSet, CleanUpEmptiesTheListsAndResetsTheReadings)
{
    WzCockpitIndicationSet set;
    for (int i = 0; i < 20; ++i) {  // past the 8 entries held in place
        ASSERT_EQ(KXOK, set.ammo.ammo.AppendItem(Entry(WZWEAPONINDICATION_GUN, KXFALSE, i)));
    }
    ASSERT_EQ(KXOK, set.radar.contact.Alloc(200, KXFALSE));
    set.radar.value[1] = 7;
    set.inst.numEngine = 4;
    set.inst.numFuelTank = 3;
    for (double &t : set.inst.throttle) {
        t = 0.7;
    }
    set.inst.afterBurner[2] = KXTRUE;
    set.inst.velocity.Set(1, 2, 3);
    set.inst.airSpeed = 120.0;
    set.vor[1].stationName.Set("SEA");
    set.vor[1].flags = 63;
    set.vor[1].obs = 1.0;
    set.adf.bearing = 2.0;
    set.adf.SetSelected(KXTRUE);

    set.CleanUp();
    EXPECT_EQ(0, set.ammo.ammo.GetN());
    EXPECT_EQ(0, set.ammo.ammo.GetCapacity()) << "the heap block is given back";
    EXPECT_EQ(0, set.radar.contact.GetN());
    EXPECT_EQ(0, set.radar.contact.GetCapacity());
    EXPECT_EQ(0, set.radar.value[1]);
    EXPECT_EQ(1, set.inst.numEngine);
    EXPECT_EQ(1, set.inst.numFuelTank);
    for (int i = 0; i < WzInstrumentIndication::maxNumEngine; ++i) {
        EXPECT_EQ(0.0, set.inst.throttle[i]);
        EXPECT_EQ(KXFALSE, set.inst.afterBurner[i]);
    }
    EXPECT_EQ(0.0, set.inst.velocity.z);
    EXPECT_EQ(0.0, set.inst.airSpeed);
    EXPECT_STREQ("", set.vor[1].stationName.Txt());
    EXPECT_EQ(0u, set.vor[1].flags);
    EXPECT_EQ(0.0, set.vor[1].obs);
    EXPECT_EQ(0.0, set.adf.bearing);
    EXPECT_EQ(0u, set.adf.flags);
}

// An instrument record whose every field differs from its neighbours.
WzInstrumentIndication DistinctInstrument(void)
{
    WzInstrumentIndication r;
    r.headingBugSelected = KXTRUE;
    double *scalars[] = {&r.heading,       &r.headingBug, &r.pitch,    &r.bank,     &r.turnRate, &r.sideSlip,  &r.altitude,
                         &r.verticalSpeed, &r.airSpeed,   &r.speedVfe, &r.speedVno, &r.speedVne, &r.speedRange};
    for (int i = 0; i < 13; ++i) {
        *scalars[i] = 1.5 + i;
    }
    r.numEngine = 3;
    r.numFuelTank = 2;
    for (int i = 0; i < 16; ++i) {
        r.throttle[i] = 0.25 * i;
        r.afterBurner[i] = (i % 3 == 0) ? KXTRUE : KXFALSE;
        r.fuelLeft[i] = 100.0 + i;
        r.fuelCapacity[i] = 200.0 + i;
    }
    r.mach = 0.75;
    r.gForce = 2.5;
    r.hasThrustVectoring = KXTRUE;
    r.hasRetractableGear = KXFALSE;
    r.hasSpoiler = KXTRUE;
    r.autopilot = KXTRUE;
    r.thrustDirection.Set(0.5, -0.5, 1.0);
    double *controls[] = {&r.gear, &r.brake, &r.flap, &r.spoiler, &r.elevator, &r.elevatorTrim, &r.aileron, &r.rudder};
    for (int i = 0; i < 8; ++i) {
        *controls[i] = -0.125 * (i + 1);
    }
    r.velocity.Set(3.0, 4.0, -5.0);
    return r;
}

TEST(InstrumentIndication, EncodingLaysOutTheFields)
{
    const WzInstrumentIndication r = DistinctInstrument();
    std::vector<unsigned char> b(400, 0xee);
    ASSERT_EQ(340, r.NetworkEncode(b.data(), 340));
    EXPECT_EQ(0xee, b[340]) << "nothing written past the record";
    ExpectHead(b, 0, 6);
    EXPECT_EQ(1u, U16(b, 6));
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(1.5f + i, F32(b, 8 + 4 * i)) << "scalar " << i;
    }
    EXPECT_EQ(3u, U16(b, 60));
    EXPECT_EQ(2u, U16(b, 62));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(0.25f * i, F32(b, 64 + 4 * i)) << "throttle " << i;
        EXPECT_EQ(i % 3 == 0 ? 1 : 0, b[128 + i]) << "afterburner " << i;
        EXPECT_EQ(100.0f + i, F32(b, 144 + 8 * i)) << "fuel left " << i;
        EXPECT_EQ(200.0f + i, F32(b, 148 + 8 * i)) << "fuel capacity " << i;
    }
    EXPECT_EQ(0.75f, F32(b, 272));
    EXPECT_EQ(2.5f, F32(b, 276));
    EXPECT_EQ((std::vector<unsigned char>{1, 0, 1, 1}), std::vector<unsigned char>(b.begin() + 280, b.begin() + 284));
    EXPECT_EQ(0.5f, F32(b, 284));
    EXPECT_EQ(-0.5f, F32(b, 288));
    EXPECT_EQ(1.0f, F32(b, 292));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(-0.125f * (i + 1), F32(b, 296 + 4 * i)) << "control " << i;
    }
    EXPECT_EQ(3.0f, F32(b, 328));
    EXPECT_EQ(4.0f, F32(b, 332));
    EXPECT_EQ(-5.0f, F32(b, 336));

    WzInstrumentIndication back;
    ASSERT_EQ(KXTRUE, back.NetworkDecode(b.data(), 340));
    std::vector<unsigned char> again(340);
    ASSERT_EQ(340, back.NetworkEncode(again.data(), 340));
    EXPECT_EQ(std::vector<unsigned char>(b.begin(), b.begin() + 340), again);
    EXPECT_EQ(r.velocity.z, back.velocity.z);
    EXPECT_EQ(r.numEngine, back.numEngine);
}

TEST(InstrumentIndication, EncoderRefusesAShortBuffer)
{
    const WzInstrumentIndication r = DistinctInstrument();
    std::vector<unsigned char> b(340, 0xee);
    KxRecordingOutput output;
    EXPECT_EQ(0, r.NetworkEncode(b.data(), 339));
    EXPECT_EQ("Internal error!  Buffer overflow!\n", output.Text(KXSTDOUT));
    EXPECT_EQ(std::vector<unsigned char>(340, 0xee), b) << "nothing written";
    EXPECT_EQ(0, r.NetworkEncode(b.data(), -1));
    EXPECT_EQ(0, r.NetworkEncode(nullptr, 0));
}

TEST(InstrumentIndication, DecoderRefusesShortBuffersAndCountsBeyondTheArrays)
{
    std::vector<unsigned char> good(340);
    ASSERT_EQ(340, DistinctInstrument().NetworkEncode(good.data(), 340));
    struct Case {
        const char *what;
        long long length;
        int numEngine, numFuelTank;  // written at 60 and 62
    };
    const Case cases[] = {
        {"one byte short", 339, 3, 2},    {"empty", 0, 3, 2},       {"negative length", -340, 3, 2}, {"17 engines", 340, 17, 2},
        {"negative engines", 340, -1, 2}, {"17 tanks", 340, 3, 17},
    };
    for (const Case &c : cases) {
        std::vector<unsigned char> b = good;
        b[60] = (unsigned char)(c.numEngine & 255);
        b[61] = (unsigned char)((c.numEngine >> 8) & 255);
        b[62] = (unsigned char)(c.numFuelTank & 255);
        b[63] = (unsigned char)((c.numFuelTank >> 8) & 255);
        WzInstrumentIndication r;
        r.airSpeed = 77.0;
        EXPECT_EQ(KXFALSE, r.NetworkDecode(b.data(), c.length)) << c.what;
        EXPECT_EQ(77.0, r.airSpeed) << c.what << ": the record is unchanged";
        EXPECT_EQ(1, r.numEngine) << c.what;
    }
    WzInstrumentIndication r;
    good[60] = 16;
    good[62] = 0;
    EXPECT_EQ(KXTRUE, r.NetworkDecode(good.data(), 340)) << "16 engines and no tank fit the arrays";
    EXPECT_EQ(16, r.numEngine);
    EXPECT_EQ(0, r.numFuelTank);
}

TEST(InstrumentIndication, DecoderTakesAFlagAsTheTestsRead)
{
    std::vector<unsigned char> b(340);
    ASSERT_EQ(340, DistinctInstrument().NetworkEncode(b.data(), 340));
    b[128] = 200;  // afterburner 0
    b[129] = 1;    // afterburner 1
    b[6] = 2;      // heading bug selected
    WzInstrumentIndication r;
    ASSERT_EQ(KXTRUE, r.NetworkDecode(b.data(), 340));
    EXPECT_EQ(KXFALSE, r.afterBurner[0]);
    EXPECT_EQ(KXTRUE, r.afterBurner[1]);
    EXPECT_EQ(KXFALSE, r.headingBugSelected);
}

WzVORIndication DistinctVor(void)
{
    WzVORIndication v;
    v.receiverId = 1;
    v.stationName.Set("KSEA");
    v.flags = 0x2d;
    v.toFrom = -1;
    v.obs = 0.5;
    v.lateralDeviation = -0.25;
    v.glideSlopeDeviation = 0.125;
    v.dmeDistance = 18520.0;
    return v;
}

TEST(VORIndication, EncodingLaysOutTheFields)
{
    std::vector<unsigned char> b(60, 0xee);
    ASSERT_EQ(52, DistinctVor().NetworkEncode(b.data(), 52));
    EXPECT_EQ(0xee, b[52]);
    ExpectHead(b, 1, 8);
    EXPECT_EQ(1u, U16(b, 8));
    EXPECT_EQ(0u, U16(b, 10));
    EXPECT_EQ(std::string("KSEA", 4), std::string((const char *)&b[12], 4));
    for (int at = 16; at < 28; ++at) {
        EXPECT_EQ(0, b[at]) << "name padding " << at;
    }
    EXPECT_EQ(0x2du, U32(b, 28));
    EXPECT_EQ(0xffffu, U16(b, 32));
    EXPECT_EQ(0u, U16(b, 34));
    EXPECT_EQ(0.5f, F32(b, 36));
    EXPECT_EQ(-0.25f, F32(b, 40));
    EXPECT_EQ(0.125f, F32(b, 44));
    EXPECT_EQ(18520.0f, F32(b, 48));

    WzVORIndication back;
    ASSERT_EQ(KXTRUE, back.NetworkDecode(b.data(), 52));
    EXPECT_EQ(1, back.receiverId);
    EXPECT_STREQ("KSEA", back.stationName.Txt());
    EXPECT_EQ(0x2du, back.flags);
    EXPECT_EQ(-1, back.toFrom);
    EXPECT_EQ(0.5, back.obs);
    EXPECT_EQ(-0.25, back.lateralDeviation);
    EXPECT_EQ(0.125, back.glideSlopeDeviation);
    EXPECT_EQ(18520.0, back.dmeDistance);
}

TEST(ADFIndication, EncodingLaysOutTheFields)
{
    WzADFIndication adf;
    adf.stationName.Set("NDB");
    adf.flags = 0xc;
    adf.bearing = -1.5;
    std::vector<unsigned char> b(40, 0xee);
    ASSERT_EQ(32, adf.NetworkEncode(b.data(), 32));
    EXPECT_EQ(0xee, b[32]);
    ExpectHead(b, 2, 6);
    EXPECT_EQ(0u, U16(b, 6));
    EXPECT_EQ(std::string("NDB\0\0", 5), std::string((const char *)&b[8], 5));
    EXPECT_EQ(0xcu, U32(b, 24));
    EXPECT_EQ(-1.5f, F32(b, 28));

    WzADFIndication back;
    ASSERT_EQ(KXTRUE, back.NetworkDecode(b.data(), 32));
    EXPECT_STREQ("NDB", back.stationName.Txt());
    EXPECT_EQ(0xcu, back.flags);
    EXPECT_EQ(-1.5, back.bearing);
}

TEST(NavReceiverIndication, StationNameFieldHoldsSixteenCharacters)
{
    const char *twenty = "ABCDEFGHIJKLMNOPQRST";
    WzVORIndication vor;
    vor.stationName.Set(twenty);
    WzADFIndication adf;
    adf.stationName.Set(twenty);
    std::vector<unsigned char> vb(52), ab(32);
    ASSERT_EQ(52, vor.NetworkEncode(vb.data(), 52));
    ASSERT_EQ(32, adf.NetworkEncode(ab.data(), 32));
    EXPECT_EQ(std::string(twenty, 16), std::string((const char *)&vb[12], 16)) << "no terminator";
    EXPECT_EQ(0u, U32(vb, 28)) << "the flags follow the 16 bytes";
    EXPECT_EQ(std::string(twenty, 16), std::string((const char *)&ab[8], 16));
    WzVORIndication vorBack;
    WzADFIndication adfBack;
    ASSERT_EQ(KXTRUE, vorBack.NetworkDecode(vb.data(), 52));
    ASSERT_EQ(KXTRUE, adfBack.NetworkDecode(ab.data(), 32));
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", vorBack.stationName.Txt());
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", adfBack.stationName.Txt());

    vb[14] = 0;  // a zero byte inside the field is passed over
    ASSERT_EQ(KXTRUE, vorBack.NetworkDecode(vb.data(), 52));
    EXPECT_STREQ("ABDEFGHIJKLMNOP", vorBack.stationName.Txt());
}

TEST(NavReceiverIndication, ShortBuffersAreRefused)
{
    const WzVORIndication vor = DistinctVor();
    WzADFIndication adf;
    adf.bearing = 1.0;
    std::vector<unsigned char> b(52, 0xee);
    KxRecordingOutput output;
    EXPECT_EQ(0, vor.NetworkEncode(b.data(), 51));
    EXPECT_EQ("NetworkEncode\nInternal Error! Buffer Overflow!\n", output.Take());
    EXPECT_EQ(0, adf.NetworkEncode(b.data(), 31));
    EXPECT_EQ("NetworkEncode\nInternal Error! Buffer Overflow!\n", output.Take());
    EXPECT_EQ(std::vector<unsigned char>(52, 0xee), b);

    ASSERT_EQ(52, vor.NetworkEncode(b.data(), 52));
    WzVORIndication vorBack;
    vorBack.stationName.Set("OLD");
    EXPECT_EQ(KXFALSE, vorBack.NetworkDecode(b.data(), 51));
    EXPECT_STREQ("OLD", vorBack.stationName.Txt());
    EXPECT_EQ(0, vorBack.toFrom);

    ASSERT_EQ(32, adf.NetworkEncode(b.data(), 32));
    WzADFIndication adfBack;
    adfBack.stationName.Set("OLD");
    EXPECT_EQ(KXFALSE, adfBack.NetworkDecode(b.data(), 31));
    EXPECT_STREQ("OLD", adfBack.stationName.Txt());
    EXPECT_EQ(0.0, adfBack.bearing);
    EXPECT_EQ(KXFALSE, adfBack.NetworkDecode(nullptr, 32)) << "a null buffer holds nothing";
}

TEST(AmmunitionIndication, EncodingLaysOutTheEntries)
{
    WzAmmunitionIndication list;
    Ammunition gun = Entry(WZWEAPONINDICATION_GUN, KXTRUE, 500);
    gun.maxCount = 600;
    Ammunition aam = Entry(WZWEAPONINDICATION_AIM120, KXFALSE, 4);
    aam.missileWait = -7;
    Ammunition smoke = Entry(WZWEAPONINDICATION_SMOKE, KXFALSE, 1);
    smoke.smokeSelection = 5;
    smoke.smokeGeneratorMask = 7;
    Ammunition fuel = Entry(WZWEAPONINDICATION_FUEL, KXFALSE, 2);
    fuel.fuelLoad = 3000;
    for (const Ammunition &a : {gun, aam, smoke, fuel}) {
        ASSERT_EQ(KXOK, list.ammo.AppendItem(a));
    }
    std::vector<unsigned char> b(100, 0xee);
    ASSERT_EQ(88, list.NetworkEncode(b.data(), 88));
    EXPECT_EQ(0xee, b[88]);
    ExpectHead(b, 4, 6);
    EXPECT_EQ(4u, U16(b, 6));
    struct Expected {
        unsigned int type, selected;
        uint32_t count, maxCount, fuelLoad, missileWait;
    };
    const Expected expected[] = {{1, 1, 500, 600, 0, 0}, {7, 0, 4, 0, 0, 0xfffffff9u}, {9, 0, 1, 0, 0, 0}, {12, 0, 2, 0, 3000, 0}};
    for (int i = 0; i < 4; ++i) {
        const size_t at = 8 + 20 * i;
        EXPECT_EQ(expected[i].type, U16(b, at)) << "entry " << i;
        EXPECT_EQ(expected[i].selected, b[at + 2]) << "entry " << i;
        EXPECT_EQ(0, b[at + 3]) << "entry " << i;
        EXPECT_EQ(expected[i].count, U32(b, at + 4)) << "entry " << i;
        EXPECT_EQ(expected[i].maxCount, U32(b, at + 8)) << "entry " << i;
        EXPECT_EQ(expected[i].fuelLoad, U32(b, at + 12)) << "entry " << i;
        EXPECT_EQ(expected[i].missileWait, U32(b, at + 16)) << "entry " << i;
    }

    WzAmmunitionIndication back;
    ASSERT_EQ(KXTRUE, back.NetworkDecode(b.data(), 88));
    ASSERT_EQ(4, back.ammo.GetN());
    EXPECT_EQ(600, back.ammo[0].maxCount);
    EXPECT_EQ(KXTRUE, back.ammo[0].selected);
    EXPECT_EQ(-7, back.ammo[1].missileWait);
    EXPECT_EQ(0, back.ammo[2].smokeSelection) << "the smoke fields are not carried";
    EXPECT_EQ(0, back.ammo[2].smokeGeneratorMask);
    EXPECT_EQ(3000, back.ammo[3].fuelLoad);

    b[6] = 0;  // no entries empties the list
    ASSERT_EQ(KXTRUE, back.NetworkDecode(b.data(), 8));
    EXPECT_EQ(0, back.ammo.GetN());
}

TEST(AmmunitionIndication, ShortAndOversizedBuffersAreRefused)
{
    WzAmmunitionIndication list;
    ASSERT_EQ(KXOK, list.ammo.AppendItem(Entry(WZWEAPONINDICATION_GUN, KXFALSE, 500)));
    ASSERT_EQ(KXOK, list.ammo.AppendItem(Entry(WZWEAPONINDICATION_AIM9, KXFALSE, 2)));
    std::vector<unsigned char> b(48, 0xee);
    {
        KxRecordingOutput output;
        EXPECT_EQ(0, list.NetworkEncode(b.data(), 47));
        EXPECT_EQ("NetworkEncode\nInternal Error! Buffer Overflow!\n", output.Text());
        EXPECT_EQ(std::vector<unsigned char>(48, 0xee), b);
    }
    ASSERT_EQ(48, list.NetworkEncode(b.data(), 48));

    struct Case {
        const char *what;
        int count;  // written at 6
        long long length;
    };
    const Case cases[] = {
        {"shorter than the head", 2, 7},      {"the last entry cut short", 2, 47},
        {"a count beyond the buffer", 3, 48}, {"the largest count, beyond the buffer", 32767, 48},
        {"a negative count", -1, 48},         {"the most negative count", -32768, 48},
    };
    for (const Case &c : cases) {
        std::vector<unsigned char> d = b;
        d[6] = (unsigned char)(c.count & 255);
        d[7] = (unsigned char)((c.count >> 8) & 255);
        WzAmmunitionIndication r;
        ASSERT_EQ(KXOK, r.ammo.AppendItem(Entry(WZWEAPONINDICATION_FLR, KXFALSE, 9)));
        EXPECT_EQ(KXFALSE, r.NetworkDecode(d.data(), c.length)) << c.what;
        ASSERT_EQ(1, r.ammo.GetN()) << c.what << ": the list is unchanged";
        EXPECT_EQ(9, r.ammo[0].count) << c.what;
    }
}

TEST(AmmunitionIndication, EncoderRefusesMoreEntriesThanTheCountHolds)
{
    WzAmmunitionIndication list;
    ASSERT_EQ(KXOK, list.ammo.Alloc(WzAmmunitionIndication::maxNumEntry + 1, KXFALSE));
    const long long size = 8 + 20LL * (WzAmmunitionIndication::maxNumEntry + 1);
    std::vector<unsigned char> b((size_t)size, 0xee);
    KxRecordingOutput output;
    EXPECT_EQ(0, list.NetworkEncode(b.data(), size));
    EXPECT_EQ("NetworkEncode\nInternal Error! Buffer Overflow!\n", output.Take());
    EXPECT_EQ(0xee, b[0]);
    ASSERT_EQ(KXOK, list.ammo.Alloc(WzAmmunitionIndication::maxNumEntry, KXFALSE));
    EXPECT_EQ(size - 20, list.NetworkEncode(b.data(), size));
    WzAmmunitionIndication back;
    ASSERT_EQ(KXTRUE, back.NetworkDecode(b.data(), size - 20));
    EXPECT_EQ(WzAmmunitionIndication::maxNumEntry, back.ammo.GetN());
}

}  // namespace
