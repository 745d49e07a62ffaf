/*
 * Tests how a field's named start positions are read and used through WzWorld. Start lines are
 * loaded into the catalogue's field template; names and records can then be looked up by field
 * name with no field placed, while the two-argument lookup and the settling of an airplane also
 * need a running flight with a placed field. Each test therefore places the field and adds its own
 * jet and ships, in that order where a start depends on them. The landing practice tests build on
 * the same fixture, but derive the start from a carrier's ILS instead of from the start lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzstartposinfo.h"
#include "sim/wzworld.h"
#include "vehicle/wzaircraftcarrierproperty.h"

namespace {

// Turns degrees into radians, the unit KxAtt3 takes: 180.0 * startDeg is pi.
const double startDeg = M_PI / 180.0;

// The fixture field "TEST_FIELD" with these start positions; "CV1" is the fixture carrier,
// its flight deck 18 m above the ship from x -15 to 15 and z -120 to 120 (ship axes).
const char *const startLines[] = {
    "N RWY09_START   ",  // trailing blanks: the name is RWY09_START
    "C POSITION 10m 0m -900m",
    "C ATTITUDE 90deg 0deg 0deg",
    "C CTLLDGEA TRUE",
    "P IFF 1",
    "N AIR_START",
    "C POSITION 0m 1000m 0m",
    "C CTLLDGEA FALSE",
    "C INITFUEL 50%",
    "N CARRIER_START",
    "P CARRIER CV1 5m 0m -50m 0deg 0deg 0deg",
    "C POSITION 300m 0m 300m",
    "C INITFUEL 25%",
    "N LOST_CARRIER",
    "P CARRIER NO_SUCH_SHIP 0m 0m 0m 0deg 0deg 0deg",
    "C POSITION 300m 0m 0m",
    "C CTLLDGEA TRUE",
    "N SHORT_CARRIER",
    "P CARRIER CV1 0m 0m",
    "C POSITION 200m 0m 0m",
    "X an unknown line",
    "P NOTHING 1 2 3",
};
// The N lines of startLines in the same order. The name test loops to a literal 5 and uses 5 as
// its first bad index, so a new record has to be added here and counted there as well.
const char *const startNames[] = {"RWY09_START", "AIR_START", "CARRIER_START", "LOST_CARRIER", "SHORT_CARRIER"};

// Checks each axis apart, without stopping, so a failure shows which coordinates are off. The
// tolerance is absolute: metres for positions, a plain number for direction vectors.
void ExpectNearStart(const KxVec3 &want, const KxVec3 &got, double tol = 1e-6)
{
    EXPECT_NEAR(want.x, got.x, tol);
    EXPECT_NEAR(want.y, got.y, tol);
    EXPECT_NEAR(want.z, got.z, tol);
}

// A world over the simulation fixture's catalogue with a prepared flight; the fixture field
// gets the start positions above and is placed where a test asks.
class WorldStartPos : public ::testing::Test {
protected:
    void SetUp() override
    {
        WzWorld::FieldTemplateItem *item = World().FindFieldTemplate("TEST_FIELD");
        ASSERT_NE(nullptr, item);
        // Lines are added one by one, so old ones have to go first; otherwise index 0 in the name
        // test would not be RWY09_START.
        item->value.ClearStartPosFileLine();
        for (const char *line : startLines) {
            item->value.AddStartPosFileLine(line);
        }
        NewFlight();
    }
    // The flight ended and a new, empty one prepared.
    void NewFlight(void)
    {
        KxRecordingOutput quiet;
        // Everything handed out by the old flight ends here. Tests that loop call NewFlight first
        // and then fetch their airplane and ship again, and must not carry such pointers over from
        // one round to the next.
        World().TerminateSimulation();
        World().PrepareSimulation();
        ASSERT_NE(nullptr, World().GetSimulation());
    }
    WzWorld &World(void) { return fixture.World(); }
    // Dereferences the current flight unchecked, so call it only between NewFlight and the next
    // TerminateSimulation, and do not keep the reference beyond that.
    WzSimulation &Sim(void) { return *World().GetSimulation(); }

    // With the defaults, field coordinates and world coordinates coincide. A failed assertion only
    // leaves this helper; the calling test runs on.
    void PlaceField(const KxVec3 &pos = KxVec3(0.0, 0.0, 0.0), const KxAtt3 &att = KxAtt3()) { ASSERT_EQ(KXOK, fixture.PlaceField(Sim(), pos, att)); }
    // Begins at a place that no test expects as a settled position, so an airplane that was never
    // moved is noticed. EXPECT is used because gtest's fatal assertions need a function returning
    // void; callers assert on the pointer themselves.
    WzAirplane *Jet(void)
    {
        WzAirplane *air = fixture.AddAirplane(Sim(), "TEST_JET", KxVec3(-700.0, 500.0, 0.0));
        EXPECT_NE(nullptr, air);
        return air;
    }
    // The ship keeps the default attitude, so its axes are parallel to the world's and a deck
    // offset is simply added to its position. The flags replace whatever the ship had, which lets
    // a test decide exactly which carriers count as primary.
    WzGround *Carrier(const KxVec3 &pos, const char *name = "CV1", unsigned int flags = 0)
    {
        WzGround *ship = fixture.AddGround(Sim(), "TEST_CARRIER", pos, KxAtt3(), 0, name);
        EXPECT_NE(nullptr, ship);
        if (ship != nullptr) {
            EXPECT_NE(nullptr, ship->Prop().GetAircraftCarrierProperty());
            ship->gndFlag = flags;
        }
        return ship;
    }
    // Only for ships made by Carrier(), which has checked that the carrier part exists; a null
    // ship or a tank would be dereferenced here.
    static WzAircraftCarrierProperty &Deck(WzGround *ship) { return *ship->Prop().GetAircraftCarrierProperty(); }

    // gtest builds a new test object for each test, so changes to this member do not reach the
    // next one.
    SimulationFixture fixture;
};

TEST_F(WorldStartPos, NamesAreListedTrimmedInFileOrderUntilAnError)
{
    for (int i = 0; i < 5; ++i) {
        // The old text makes a call that reports KXOK without writing the name fail below.
        KxString name("old");
        ASSERT_EQ(KXOK, World().GetFieldStartPositionName(name, "TEST_FIELD", i)) << i;
        EXPECT_STREQ(startNames[i], name.Txt());
        char buf[32];
        ASSERT_EQ(KXOK, World().GetFieldStartPositionName(buf, sizeof(buf), "TEST_FIELD", i));
        EXPECT_STREQ(startNames[i], buf);
    }
    // The first index past the five names, a negative index, an unknown field and a null field
    // name. Each has to report an error and leave the caller's string as it was.
    const struct {
        const char *field;
        int index;
    } bad[] = {{"TEST_FIELD", 5}, {"TEST_FIELD", -1}, {"NO_FIELD", 0}, {nullptr, 0}};
    for (const auto &b : bad) {
        KxString name("kept");
        EXPECT_EQ(KXERR, World().GetFieldStartPositionName(name, b.field, b.index)) << b.index;
        EXPECT_STREQ("kept", name.Txt());
    }
    // A buffer too small for the name is never overrun: the answer is an error and an empty text.
    char small[11];
    // Leaves the buffer without a terminator, so the empty text expected below must come from the
    // call. RWY09_START has 11 characters: 11 bytes lack room for the terminator, 12 are just
    // enough.
    memset(small, 'x', sizeof(small));
    EXPECT_EQ(KXERR, World().GetFieldStartPositionName(small, sizeof(small), "TEST_FIELD", 0));
    EXPECT_STREQ("", small);
    char fits[12];
    EXPECT_EQ(KXOK, World().GetFieldStartPositionName(fits, sizeof(fits), "TEST_FIELD", 0));
    EXPECT_STREQ("RWY09_START", fits);
}

TEST_F(WorldStartPos, InfoGathersCommandsSideAndCarrierUpToTheNextName)
{
    WzStartPosInfo info;
    ASSERT_EQ(KXTRUE, World().GetStartPositionInfo(info, "TEST_FIELD", "RWY09_START"));
    EXPECT_STREQ("RWY09_START", info.idName.Txt());
    EXPECT_EQ(1, info.iff);
    // The three C lines before the next N line, stored without their leading "C ". The P IFF line
    // sets iff and does not count.
    ASSERT_EQ(3, (int)info.cmdArray.GetN());
    EXPECT_STREQ("POSITION 10m 0m -900m", info.cmdArray[0].Txt());
    EXPECT_STREQ("CTLLDGEA TRUE", info.cmdArray[2].Txt());
    EXPECT_EQ(0, info.onCarrier);

    // The three-argument form appends to what the record holds.
    ASSERT_EQ(KXTRUE, World().GetStartPositionInfo(info, "TEST_FIELD", "CARRIER_START"));
    EXPECT_STREQ("CARRIER_START", info.idName.Txt());
    // Three commands from RWY09_START plus the two C lines of CARRIER_START. A caller that wants
    // one record alone has to pass a fresh WzStartPosInfo.
    EXPECT_EQ(5, (int)info.cmdArray.GetN());
    EXPECT_EQ(1, info.iff) << "kept from before";
    EXPECT_EQ(1, info.onCarrier);
    EXPECT_STREQ("CV1", info.carrierTag.Txt());
    ExpectNearStart(KxVec3(5.0, 0.0, -50.0), info.relPosCarrier);

    // A carrier line without all its values is ignored; so are unknown lines and P words.
    WzStartPosInfo shortLine;
    ASSERT_EQ(KXTRUE, World().GetStartPositionInfo(shortLine, "TEST_FIELD", "SHORT_CARRIER"));
    // "P CARRIER CV1 0m 0m" has two of the six values. The line is taken whole or not at all, so
    // even the readable tag CV1 is not stored.
    EXPECT_EQ(0, shortLine.onCarrier);
    EXPECT_STREQ("", shortLine.carrierTag.Txt());
    EXPECT_EQ((int)WzStartPosInfo::ANY_IFF, shortLine.iff);
    EXPECT_EQ(1, (int)shortLine.cmdArray.GetN());

    // Names must match exactly, including case. Trailing blanks are trimmed from the file's line
    // but not from the name asked for.
    const struct {
        const char *field, *name;
    } missing[] = {{"TEST_FIELD", "RWY09_START "}, {"TEST_FIELD", "rwy09_start"}, {"TEST_FIELD", "NONE"}, {"NO_FIELD", "AIR_START"}};
    for (const auto &m : missing) {
        WzStartPosInfo none;
        EXPECT_EQ(KXFALSE, World().GetStartPositionInfo(none, m.field, m.name)) << m.name;
        EXPECT_EQ(0, (int)none.cmdArray.GetN());
    }
}

TEST_F(WorldStartPos, InfoOfTheLoadedFieldNeedsAFlightWithAField)
{
    WzStartPosInfo info;
    // Marks old content: this two-argument form empties the record even when it then fails, unlike
    // the form that names the field.
    info.cmdArray.AppendItem(KxString("STALE"));
    EXPECT_EQ(KXFALSE, World().GetStartPositionInfo(info, "AIR_START")) << "no field placed";
    EXPECT_EQ(0, (int)info.cmdArray.GetN()) << "reset first";
    PlaceField();
    info.cmdArray.AppendItem(KxString("STALE"));
    ASSERT_EQ(KXTRUE, World().GetStartPositionInfo(info, "AIR_START"));
    // The three C lines of AIR_START; a surviving STALE would make it four.
    ASSERT_EQ(3, (int)info.cmdArray.GetN());
    EXPECT_STREQ("POSITION 0m 1000m 0m", info.cmdArray[0].Txt());
    {
        KxRecordingOutput quiet;
        World().TerminateSimulation();
    }
    EXPECT_EQ(KXFALSE, World().GetStartPositionInfo(info, "AIR_START")) << "no flight";
}

TEST(StartPosInfo, InterpretPositionTakesTheLastPositionAndAttitude)
{
    // The result tells only whether a position was found; the attitude is read independently, so
    // the lower-case "position" row fails and still yields 45 degrees. Command words match whole
    // and by case, commas separate like blanks, and units are converted: 10ft is 3.048 m and 1km
    // is 1000 m.
    const struct {
        std::vector<const char *> cmd;
        KXBOOL found;
        KxVec3 pos;
        double hdgDeg;
    } cases[] = {
        {{}, KXFALSE, KxVec3(0, 0, 0), 0.0},
        {{"POSITION 1m 2m 3m"}, KXTRUE, KxVec3(1, 2, 3), 0.0},
        {{"POSITION 1m,2m,3m", "ATTITUDE 90deg 0deg 0deg"}, KXTRUE, KxVec3(1, 2, 3), 90.0},
        {{"POSITION 1m 2m 3m", "POSITION 10ft 0m 1km"}, KXTRUE, KxVec3(3.048, 0, 1000), 0.0},
        {{"POSITION 1m 2m"}, KXFALSE, KxVec3(0, 0, 0), 0.0},
        {{"position 1m 2m 3m", "ATTITUDE 45deg 0deg 0deg", "INITFUEL 50%"}, KXFALSE, KxVec3(0, 0, 0), 45.0},
        {{"POSITIONS 1m 2m 3m"}, KXFALSE, KxVec3(0, 0, 0), 0.0},
    };
    for (const auto &c : cases) {
        WzStartPosInfo info;
        for (const char *cmd : c.cmd) {
            info.cmdArray.AppendItem(KxString(cmd));
        }
        // The carrier data is filled in to show that it does not influence the interpretation.
        info.onCarrier = 1;
        info.relPosCarrier = KxVec3(50, 50, 50);
        // Non-zero presets prove that position and attitude are set to zero when no command
        // supplies them.
        KxVec3 pos(9, 9, 9);
        KxAtt3 att(1, 1, 1);
        SCOPED_TRACE(c.cmd.empty() ? "none" : c.cmd[0]);
        EXPECT_EQ(c.found, info.InterpretPosition(pos, att));
        ExpectNearStart(c.pos, pos);
        EXPECT_NEAR(c.hdgDeg * startDeg, att.h(), 1e-9);
        EXPECT_EQ(0.0, att.p());
    }
}

// Runway and air starts: the commands place the airplane relative to the field, stop it and
// set it up; the start position is kept with the airplane.
TEST_F(WorldStartPos, SettlingSendsTheCommandsRelativeToTheField)
{
    // The field's heading turns the offset before its position is added: with 180 degrees, (10, 0,
    // -900) becomes (-10, 0, 900), and a field at x 3000 gives (2990, 0, 900). The gear column
    // follows CTLLDGEA, 1.0 for TRUE and 0.0 for FALSE.
    const struct {
        const char *what, *start;
        KxVec3 fieldPos;
        double fieldHdgDeg;
        KxVec3 pos;
        double gear;
    } cases[] = {
        {"runway, field at the origin", "RWY09_START", KxVec3(0, 0, 0), 0.0, KxVec3(10, 0, -900), 1.0},
        {"air, field at the origin", "AIR_START", KxVec3(0, 0, 0), 0.0, KxVec3(0, 1000, 0), 0.0},
        {"runway, field moved", "RWY09_START", KxVec3(3000, 20, -4000), 0.0, KxVec3(3010, 20, -4900), 1.0},
        {"runway, field turned round", "RWY09_START", KxVec3(3000, 0, 0), 180.0, KxVec3(2990, 0, 900), 1.0},
        {"carrier not found: an ordinary start", "LOST_CARRIER", KxVec3(0, 0, 0), 0.0, KxVec3(300, 0, 0), 1.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        NewFlight();
        PlaceField(c.fieldPos, KxAtt3(c.fieldHdgDeg * startDeg, 0.0, 0.0));
        WzAirplane *air = Jet();
        ASSERT_NE(nullptr, air);
        // Gives the airplane a speed, so that the zero velocity checked below is the work of
        // settling.
        air->Prop().SetVelocity(KxVec3(0, 0, 150));
        ASSERT_EQ(KXOK, World().SettleAirplane(air, c.start));
        ExpectNearStart(c.pos, air->Prop().GetPosition(), 1e-6);
        KxVec3 v;
        air->Prop().GetVelocity(v);
        EXPECT_EQ(0.0, v.GetLength());
        EXPECT_EQ(c.gear, air->Prop().GetControlGear());
        EXPECT_STREQ(c.start, air->GetStartPos());
        EXPECT_EQ(0, (int)air->cmd.GetN()) << "the commands are not stored with the airplane";
        if (strcmp(c.start, "RWY09_START") == 0) {
            // ATTITUDE 90deg, then turned with the field.
            KxAtt3 want(90.0 * startDeg, 0.0, 0.0);
            KxVec3 forward = want.GetForwardVector();
            if (c.fieldHdgDeg != 0.0) {
                // Reversing the vector is right only for a half turn; a row with another field
                // heading would need a real rotation here. Comparing vectors also avoids trouble
                // with angles that wrap, such as 270 and -90 degrees.
                forward = -forward;
            }
            ExpectNearStart(forward, air->Prop().GetAttitude().GetForwardVector(), 1e-9);
        }
    }
}

// A carrier start stands the airplane on the deck at the deck height plus its standing
// height, loaded on the ship and on the ground; its POSITION commands are skipped and the
// others applied, wherever the field lies.
TEST_F(WorldStartPos, ACarrierStartStandsOnTheDeck)
{
    // The second, distant field shows that the carrier start is measured from the ship and not
    // from the field.
    for (const KxVec3 &fieldPos : {KxVec3(0, 0, 0), KxVec3(-2500, 0, 4000)}) {
        SCOPED_TRACE(fieldPos.x);
        NewFlight();
        PlaceField(fieldPos);
        WzGround *ship = Carrier(KxVec3(1500.0, 0.0, 200.0));
        WzAirplane *air = Jet();
        ASSERT_NE(nullptr, ship);
        ASSERT_NE(nullptr, air);
        ASSERT_EQ(KXOK, World().SettleAirplane(air, "CARRIER_START"));
        WzAirplaneProperty &prop = air->Prop();
        const double standing = prop.GetGroundStandingHeight();
        KxVec3 normal;
        // The deck is asked at the expected spot: ship (1500, 0, 200) plus the offset (5, 0, -50)
        // from the P CARRIER line.
        const double deckHeight = Deck(ship).GetDeckHeightAndNormal(normal, KxVec3(1505.0, 0.0, 150.0));
        EXPECT_NEAR(18.0, deckHeight, 1e-3);
        ExpectNearStart(KxVec3(1505.0, deckHeight + standing, 150.0), prop.GetPosition(), 1e-6);
        EXPECT_EQ(ship, prop.OnThisCarrier());
        EXPECT_EQ(KXTRUE, Deck(ship).IsAirplaneLoaded(air));
        EXPECT_EQ(KXTRUE, Deck(ship).IsOnDeck(prop.GetPosition()));
        EXPECT_EQ(WZGROUND, prop.GetFlightState());
        EXPECT_NEAR(0.25 * prop.GetMaxFuelLoad(), prop.GetFuelLeft(), 1e-6) << "the fuel command is applied";
        EXPECT_STREQ("CARRIER_START", air->GetStartPos());

        // Settled again at a runway start, it leaves the carrier.
        ASSERT_EQ(KXOK, World().SettleAirplane(air, "RWY09_START"));
        EXPECT_EQ(nullptr, prop.OnThisCarrier());
        EXPECT_EQ(KXFALSE, Deck(ship).IsAirplaneLoaded(air));
        ExpectNearStart(fieldPos + KxVec3(10, 0, -900), prop.GetPosition(), 1e-6);
    }
}

TEST_F(WorldStartPos, SettlingFailsAndLeavesTheAirplaneAlone)
{
    WzAirplane *air = Jet();
    ASSERT_NE(nullptr, air);
    air->Prop().SetVelocity(KxVec3(0, 0, 150));
    // Has to run before PlaceField, as it covers a flight that has no field yet.
    EXPECT_EQ(KXERR, World().SettleAirplane(air, "AIR_START")) << "no field placed";
    PlaceField();
    EXPECT_EQ(KXERR, World().SettleAirplane(air, "NO_SUCH_START"));
    EXPECT_EQ(KXERR, World().SettleAirplane(air, nullptr));
    EXPECT_EQ(KXERR, World().SettleAirplane(nullptr, "AIR_START"));
    ExpectNearStart(KxVec3(-700.0, 500.0, 0.0), air->Prop().GetPosition());
    KxVec3 v;
    air->Prop().GetVelocity(v);
    EXPECT_EQ(150.0, v.GetLength());
    EXPECT_STREQ("", air->GetStartPos());

    // A field that is placed but not in the catalogue.
    WzField other;
    // The start lines belong to the catalogue entry, so the known scenery alone does not make
    // AIR_START available.
    other.SetIdName("UNLISTED");
    other.SetField(fixture.FieldScenery());
    {
        KxRecordingOutput quiet;
        Sim().SetField(other, KxVec3(), KxAtt3());
    }
    EXPECT_EQ(KXERR, World().SettleAirplane(air, "AIR_START"));
    EXPECT_STREQ("", air->GetStartPos());
}

// Landing practice and the primary ILS: the fixture field's runway RWY09 runs from z -1000
// to 1000 at x -30 to 30; the carrier at z 900 has its ILS on that runway (1900 m ahead of
// it, the jet needs 1400 m), the one at x 1500 over open ground. Only carriers with the primary-ILS flag are candidates.
class LandingPractice : public WorldStartPos {
protected:
    // Sets up two candidates and two decoys, a carrier without the flag and a tank with it. The
    // field is placed first, since the runway length check needs its runway.
    void SetUp() override
    {
        WorldStartPos::SetUp();
        PlaceField();
        onRunway = IlsCarrier(KxVec3(0.0, 0.0, 900.0), "CV_RUNWAY", WzGround::GNDFLAG_PRIMARYILS);
        offRunway = IlsCarrier(KxVec3(1500.0, 0.0, 0.0), "CV_OPEN", WzGround::GNDFLAG_PRIMARYILS);
        IlsCarrier(KxVec3(-1500.0, 0.0, 0.0), "CV_NOT_PRIMARY", 0);
        WzGround *tank = fixture.AddGround(Sim(), "TEST_TANK", KxVec3(500.0, 0.0, 500.0));
        ASSERT_NE(nullptr, tank);
        tank->gndFlag = WzGround::GNDFLAG_PRIMARYILS;  // no carrier part: never a candidate
        air = Jet();
        ASSERT_NE(nullptr, onRunway);
        ASSERT_NE(nullptr, offRunway);
        ASSERT_NE(nullptr, air);
    }
    // A carrier whose ILS touches down at the ship's origin, its approach along the ship's
    // forward axis (+z): the landing runs toward -z.
    WzGround *IlsCarrier(const KxVec3 &pos, const char *name, unsigned int flags)
    {
        WzGround *ship = Carrier(pos, name, flags);
        if (ship != nullptr) {
            Deck(ship).SetLocalILS(KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 15000.0);
            // Places the ship again where it already stands, now that its local ILS is set; keep
            // this step after SetLocalILS.
            ship->Prop().SetPositionAndAttitude(pos, KxAtt3());
        }
        return ship;
    }
    // Gives touchdown point, ILS attitude and landing direction. The ILS faces out along the
    // approach, so the landing direction is its -z axis: (0, 0, -1) for a ship with the default
    // attitude.
    static void Ils(WzGround *ship, KxVec3 &p, KxAtt3 &a, KxVec3 &d)
    {
        Deck(ship).GetILS()->GetLandingPositionAndAttitude(p, a);
        a.Mul(d, KxVec3(0.0, 0.0, -1.0));
    }
    // Bundles the output arguments of one practice request; the defaults are what a test sees for
    // values the call does not set.
    struct Start {
        KXBOOL found = KXFALSE, turnLeft = KXFALSE;
        WzGround *ils = nullptr;
        double hdg = 0.0, speed = 0.0;
        KxVec3 pos, ilsPos;
        KxAtt3 att, ilsAtt;
    };
    Start Practice(int leg)
    {
        Start s;
        s.found = World().GetLandingPracticeStartPosition(s.turnLeft, s.ils, s.hdg, air, s.pos, s.att, s.ilsPos, s.ilsAtt, s.speed, leg);
        return s;
    }

    // These belong to the flight prepared in SetUp and must not be used after it ends.
    WzGround *onRunway = nullptr, *offRunway = nullptr;
    WzAirplane *air = nullptr;
};

TEST_F(LandingPractice, ALongEnoughPrimaryIlsIsPickedTwiceAsOften)
{
    const double required = air->Prop().GetEstimatedRequiredRunwayLength();
    KxVec3 p, d;
    KxAtt3 a;
    Ils(onRunway, p, a, d);
    ASSERT_EQ(KXTRUE, Sim().GetFieldServices().CheckRunwayLength(p, d, required)) << "fixture: the runway carrier's ILS is on the runway";
    Ils(offRunway, p, a, d);
    ASSERT_EQ(KXFALSE, Sim().GetFieldServices().CheckRunwayLength(p, d, required));

    // A fixed seed makes the counts below repeatable.
    WzSeedRandom(7);
    int onRunwayPicks = 0, offRunwayPicks = 0, primaryPicks = 0;
    for (int i = 0; i < 300; ++i) {
        const Start s = Practice(6);
        ASSERT_EQ(KXTRUE, s.found);
        onRunwayPicks += s.ils == onRunway ? 1 : 0;
        offRunwayPicks += s.ils == offRunway ? 1 : 0;
        WzGround *pick = World().PickRandomPrimaryIls();
        primaryPicks += (pick == onRunway || pick == offRunway) ? 1 : 0;
    }
    EXPECT_EQ(300, onRunwayPicks + offRunwayPicks) << "only primary carriers";
    // Two picks in three give about 200 of 300, with a standard deviation near 8, so the limits
    // leave a wide margin. An even choice would centre on 150 and miss the lower limit.
    EXPECT_GT(onRunwayPicks, 160);
    EXPECT_LT(onRunwayPicks, 240);
    EXPECT_EQ(300, primaryPicks);
}

// The start lies 1800 ft high, 10459 m out on the approach for the final and the dog-leg
// (1.5 times that for the base leg), then back along the leg's turned direction by 30 s
// (dog-leg, 30 degrees) or 60 s (base leg, 90 degrees) of 1.4 times the landing speed.
TEST_F(LandingPractice, TheLegSetsTheStartAndTheTurn)
{
    const double D = 10459.08874228917, H = 548.64;
    const struct {
        int leg;
        double out, backSeconds, turnDeg;
    } cases[] = {{6, 1.0, 0.0, 0.0}, {5, 1.0, 30.0, 30.0}, {4, 1.5, 60.0, 90.0}};
    // Fixed, so that whether both turn sides turn up within 40 draws does not vary between runs.
    WzSeedRandom(11);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.leg);
        // Index 0 stands for a right turn, index 1 for a left turn.
        bool seen[2] = {false, false};
        for (int i = 0; i < 40; ++i) {
            const Start s = Practice(c.leg);
            ASSERT_EQ(KXTRUE, s.found);
            KxVec3 p, d;
            KxAtt3 a;
            Ils(s.ils, p, a, d);
            ExpectNearStart(p, s.ilsPos);
            // Flattening before normalizing makes the distances below horizontal, whatever slope
            // the ILS direction has.
            d.y = 0.0;
            d.Normalize();
            // The landing heading is opposite to the ILS's own: an ILS heading of 0 gives pi. The
            // modulo keeps the sum below a full turn.
            EXPECT_NEAR(fmod(M_PI + a.h(), 2.0 * M_PI), s.hdg, 1e-9);
            EXPECT_NEAR(1.4 * air->Prop().GetEstimatedLandingSpeed(), s.speed, 1e-9);
            KxVec3 turned = d;
            turned.RotateXZ(s.turnLeft == KXTRUE ? -c.turnDeg * startDeg : c.turnDeg * startDeg);
            // For the final on the runway carrier, p is (0, 0, 900) and d is (0, 0, -1), so the
            // start lies at z 900 + 10459.09 = 11359.09. The other legs also go back against their
            // own course, so flying straight ahead for that time leads to the turning point.
            KxVec3 want = p - d * (c.out * D) - turned * (s.speed * c.backSeconds);
            // The height is set outright, not added to that of the touchdown point.
            want.y = H;
            ExpectNearStart(want, s.pos, 1e-6);
            ExpectNearStart(turned, s.att.GetForwardVector(), 1e-9);
            EXPECT_EQ(0.0, s.att.b());
            seen[s.turnLeft == KXTRUE ? 1 : 0] = true;
        }
        EXPECT_TRUE(seen[1]);
        // On the final the turn is 0 degrees, so the flag has no effect on the position there.
        EXPECT_EQ(c.leg != 6, seen[0]) << "the final always reports the turn-side flag";
    }
    // Only legs 4, 5 and 6 have a start; the values next to them on both sides are refused.
    for (int leg : {0, 2, 3, 7, 8}) {
        EXPECT_EQ(KXFALSE, Practice(leg).found) << leg;
    }
}

TEST_F(WorldStartPos, WithoutAPrimaryCarrierThereIsNoPracticeAndNoIls)
{
    PlaceField();
    // Carries a different flag, which shows that the primary-ILS flag itself is required and not
    // just any flag on a carrier.
    Carrier(KxVec3(0.0, 0.0, 0.0), "CV1", WzGround::GNDFLAG_CARRIERLANDINGDEMO);
    WzAirplane *air = Jet();
    KXBOOL turnLeft = KXFALSE;
    WzGround *ils = nullptr;
    double hdg = 0.0, speed = 0.0;
    KxVec3 pos, ilsPos;
    KxAtt3 att, ilsAtt;
    EXPECT_EQ(KXFALSE, World().GetLandingPracticeStartPosition(turnLeft, ils, hdg, air, pos, att, ilsPos, ilsAtt, speed, 6));
    EXPECT_EQ(nullptr, World().PickRandomPrimaryIls());
    {
        KxRecordingOutput quiet;
        World().TerminateSimulation();
    }
    // Without a flight the answer is the same null as without a candidate, so callers need a
    // single check for both.
    EXPECT_EQ(nullptr, World().PickRandomPrimaryIls());
    EXPECT_EQ(KXFALSE, World().GetLandingPracticeStartPosition(turnLeft, ils, hdg, air, pos, att, ilsPos, ilsAtt, speed, 6));
}

}  // namespace
