/*
 * Tests how a world puts fields, airplanes and ground objects into its prepared flight, and how it
 * replaces, resets, revives and continues them. Objects go in through World() and are examined
 * through Sim(), which is the flight inside that same world. Tests on WorldAddTest get a fresh
 * catalogue and an empty flight each, while tables that count objects build a new fixture per row.
 * The restoring tests share one pattern: set an object up, disturb it by direct setters that leave
 * no stored command, call the operation, then check which state came back. KxRecordingOutput
 * objects stay in scope around calls that print.
 */
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/wzairrouteautopilot.h"
#include "ai/wzgotoposition.h"
#include "ai/wztakeoffautopilot.h"
#include "base/kxtextinputstream.h"
#include "base/kxtolerance.h"
#include "base/tests/kxrecordingoutput.h"
#include "shellext/kxshellextreader.h"
#include "sim/tests/world_support.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightmessages.h"
#include "sim/wzgenericshape.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "world/tests/testpanel_support.h"

namespace {

// Radians in one degree, since KxAtt3 takes and returns radians: 90.0 * degree is about 1.5708.
const double degree = M_PI / 180.0;

// Field coordinates carried to the world the way a placed field is: turned by att, then
// moved to pos.
KxVec3 FieldToWorld(const KxVec3 &local, const KxVec3 &pos, const KxAtt3 &att)
{
    KxVec3 p;
    // Mul writes the turned vector into its first argument. Adding pos before the turn would swing
    // the field's own origin around the world's as well. Without a turn, (-50, 0, 0) in a field at
    // (1000, 0, 2000) comes out at (950, 0, 2000).
    att.Mul(p, local);
    return p + pos;
}

// Copies the stored command lines, in their stored order, into standard strings, so that a test
// can compare a whole list by value and print it on failure. An empty array gives an empty vector.
std::vector<std::string> Commands(const KxArray<KxString, 1> &cmd)
{
    std::vector<std::string> lines;
    for (const KxString &c : cmd) {
        lines.push_back(c.Txt());
    }
    return lines;
}

// Looks for a line by exact comparison, whatever its place in the list: "INITFUEL 10%" does not
// count as "INITFUEL 100%". Used where the order of the commands is not under test.
bool HasCommand(const KxArray<KxString, 1> &cmd, const std::string &line)
{
    for (const KxString &c : cmd) {
        if (line == c.Txt()) {
            return true;
        }
    }
    return false;
}

// Compares each axis by itself, so two points that pass may lie up to about 1.73 times tol apart.
// A tol of 0.0 demands equal components. A failure is recorded without ending the test.
void ExpectNearAdded(const KxVec3 &expected, const KxVec3 &actual, double tol)
{
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

// GoogleTest constructs this class anew for every TEST_F, so no test sees the objects or start
// positions that another one added. Since just one WorldFixture may exist at a time, tests that
// build their own inside a loop are plain TESTs and do not use this class.
class WorldAddTest : public ::testing::Test {
protected:
    WzWorld &World(void) { return fixture.World(); }
    WzSimulation &Sim(void) { return fixture.Sim(); }

    // Places TEST_BASE with its console output kept quiet. In mask, bit n admits the placements of
    // side n, and info may be null when the caller does not need the list of ground objects. A
    // null result means that the field was not added.
    WzField *AddBase(WzAddedFieldInfo *info, const KxVec3 &pos, const KxAtt3 &att, KXBOOL ground, KXBOOL air, unsigned int mask)
    {
        KxRecordingOutput quiet;
        return World().AddField(info, "TEST_BASE", pos, att, ground, air, mask);
    }

    // A TEST_JET settled at the start position "name" of TEST_BASE, which gets that start
    // position's command lines and is placed at the origin; null when any of it fails.
    WzAirplane *AddJetAtStartPos(const char *name, const std::vector<const char *> &commands, KXBOOL isPlayer)
    {
        WzWorld::FieldTemplateItem *base = World().FindFieldTemplate("TEST_BASE");
        if (base == nullptr) {
            return nullptr;
        }
        // The N line opens the start position and the C lines that follow add commands to it, so
        // the name has to go in first. The lines are appended to the loaded field type in memory;
        // the .stp file on disk stays as it was.
        base->value.AddStartPosFileLine((std::string("N ") + name).c_str());
        for (const char *c : commands) {
            base->value.AddStartPosFileLine((std::string("C ") + c).c_str());
        }
        // With both flags off the field arrives without any of its placements, so the jet added
        // next is the sole airplane of the flight.
        if (AddBase(nullptr, KxVec3(0.0, 0.0, 0.0), KxAtt3(), KXFALSE, KXFALSE, 0xffffffffu) == nullptr) {
            return nullptr;
        }
        WzAirplane *air = static_cast<WzAirplane *>(World().AddAirplane("TEST_JET", isPlayer, 0));
        // The null test comes first, so SettleAirplane is called just for a jet that exists.
        return air != nullptr && World().SettleAirplane(air, name) == KXOK ? air : nullptr;
    }

    WorldFixture fixture;
};

// Adding a field --------------------------------------------------------------------------------

// A fresh world for every case (one fixture at a time)
TEST(WorldAddFieldTest, FieldFlagsAndSideMaskChooseWhatIsAdded)
{
    // nInfo can exceed nGround because an admitted placement of a missing type still takes an
    // entry. Mask 1 admits side 0: the truck and NO_SUCH_GROUND make two entries but one object,
    // and of the airplanes just TEST_JET exists. Mask 6 is bits 1 and 2: the tank and the beacon,
    // with TEST_PROP as the one airplane.
    struct Case {
        const char *what;
        KXBOOL ground, air;
        unsigned int mask;
        int nGround, nAirplane;  // objects that exist afterwards
        int nInfo;               // entries of the added-field info
    } const cases[] = {
        {"everything", KXTRUE, KXTRUE, 0xffffffffu, 3, 2, 4},
        {"ground objects only", KXTRUE, KXFALSE, 0xffffffffu, 3, 0, 4},
        {"airplanes only", KXFALSE, KXTRUE, 0xffffffffu, 0, 2, 0},
        {"only the field", KXFALSE, KXFALSE, 0xffffffffu, 0, 0, 0},
        {"mask 0 admits nothing", KXTRUE, KXTRUE, 0u, 0, 0, 0},
        {"side 0", KXTRUE, KXTRUE, 1u, 1, 1, 2},
        {"side 1", KXTRUE, KXTRUE, 2u, 1, 0, 1},
        {"sides 1 and 2", KXTRUE, KXTRUE, 6u, 2, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The counts below are totals of the whole flight, so objects left from an earlier row
        // would spoil them.
        WorldFixture f;
        WzAddedFieldInfo info;
        // This stale entry shows that AddField clears the array even when it adds no ground
        // object: if it stayed, the row "airplanes only" would count 1 instead of 0.
        info.gndArray.AppendItem(nullptr);  // emptied before the field is added
        KxRecordingOutput quiet;
        WzField *fld = f.World().AddField(&info, "TEST_BASE", KxVec3(0.0, 0.0, 0.0), KxAtt3(), c.ground, c.air, c.mask);
        ASSERT_NE(nullptr, fld);
        EXPECT_STREQ("TEST_BASE", fld->GetIdName());
        EXPECT_EQ(c.nGround, f.Sim().GetNumGround());
        EXPECT_EQ(c.nAirplane, f.Sim().GetNumAirplane());
        EXPECT_EQ(c.nInfo, (int)info.gndArray.GetN());
        // Passing null starts the walk and a null result ends it. The totals alone would not
        // notice a wrong object admitted in place of a right one, so each object's side is also
        // tested against the mask.
        for (WzGround *gnd = f.Sim().FindNextGround(nullptr); gnd != nullptr; gnd = f.Sim().FindNextGround(gnd)) {
            EXPECT_NE(0u, c.mask & (1u << gnd->GetIff())) << gnd->GetName();
        }
        for (WzAirplane *air = f.Sim().FindNextAirplane(nullptr); air != nullptr; air = f.Sim().FindNextAirplane(air)) {
            EXPECT_NE(0u, c.mask & (1u << air->GetIff())) << air->GetName();
        }
    }
}

TEST_F(WorldAddTest, InfoHasOneEntryPerAdmittedPlacementAndNullForAMissingType)
{
    WzAddedFieldInfo info;
    ASSERT_NE(nullptr, AddBase(&info, KxVec3(), KxAtt3(), KXTRUE, KXFALSE, 0xffffffffu));
    // Has to be fatal, because the lines below index up to 3.
    ASSERT_EQ(4, (int)info.gndArray.GetN());
    ASSERT_NE(nullptr, info.gndArray[0]);
    ASSERT_NE(nullptr, info.gndArray[1]);
    // The null keeps the place of the third placement, so an index into gndArray still matches the
    // order in the scenery: the beacon stays at 3 instead of moving up to 2.
    EXPECT_EQ(nullptr, info.gndArray[2]);
    ASSERT_NE(nullptr, info.gndArray[3]);
    EXPECT_STREQ("TANK_A", info.gndArray[0]->GetName());
    EXPECT_STREQ("TRUCK_A", info.gndArray[1]->GetName());
    EXPECT_STREQ("BEACON_C", info.gndArray[3]->GetName());
    // The entries are the flight's own objects, not copies: looking up id 11 leads to the same
    // pointer.
    EXPECT_EQ(info.gndArray[0], Sim().FindGroundByKvnId(11));
}

TEST_F(WorldAddTest, PlacementsOfAMovedAndTurnedFieldLandWhereTheFieldGoes)
{
    // The field is both moved and turned, so that a placement that misses either step, or takes
    // them in the wrong order, ends up at a different point.
    const KxVec3 pos(1000.0, 0.0, 2000.0);
    const KxAtt3 att(30.0 * degree, 0.0, 0.0);
    WzAddedFieldInfo info;
    ASSERT_NE(nullptr, AddBase(&info, pos, att, KXTRUE, KXTRUE, 0xffffffffu));

    // Ground objects: position, attitude (the tank is turned 90 degrees within the field),
    // what the placement gives them
    WzGround *tank = info.gndArray[0];
    ASSERT_NE(nullptr, tank);
    ExpectNearAdded(FieldToWorld(KxVec3(100.0, 0.0, 200.0), pos, att), tank->GetPosition(), 1e-6);
    // Headings add up: 30 degrees of the field and 90 of the placement make 120. Comparing forward
    // vectors avoids the question of which equivalent angle the attitude reports, and for small
    // errors the length of the difference is nearly the error in radians.
    EXPECT_NEAR(0.0, (KxAtt3(120.0 * degree, 0.0, 0.0).GetForwardVector() - tank->GetAttitude().GetForwardVector()).GetLength(), 1e-6);
    EXPECT_EQ(11, tank->kvnId);
    EXPECT_EQ(1, tank->GetIff());
    EXPECT_EQ(0x10u, tank->gndFlag);
    EXPECT_EQ(KXTRUE, tank->isPrimaryTarget);

    // The motion path follows the field, with the placement's offset flag
    WzGround *truck = info.gndArray[1];
    ASSERT_NE(nullptr, truck);
    ExpectNearAdded(FieldToWorld(KxVec3(-50.0, 0.0, 0.0), pos, att), truck->GetPosition(), 1e-6);
    // Fatal, since the next two checks index the points. The points are stored in world
    // coordinates, so each has to have gone through the same turn and move as the truck itself.
    ASSERT_EQ(3, (int)truck->motionPathPoint.GetN());
    ExpectNearAdded(FieldToWorld(KxVec3(100.0, 0.0, 0.0), pos, att), truck->motionPathPoint[1], 1e-6);
    ExpectNearAdded(FieldToWorld(KxVec3(100.0, 0.0, 100.0), pos, att), truck->motionPathPoint[2], 1e-6);
    EXPECT_EQ(KXTRUE, truck->motionPathUseOffset);
    EXPECT_EQ(KXFALSE, tank->motionPathUseOffset);
    EXPECT_EQ(0, (int)tank->motionPathPoint.GetN());

    // Airplanes: placed by the commands they keep, in the order they were sent
    WzAirplane *jet = Sim().FindAirplaneByKvnId(21);
    WzAirplane *prop = Sim().FindAirplaneByKvnId(22);
    ASSERT_NE(nullptr, jet);
    ASSERT_NE(nullptr, prop);
    const KxVec3 jetAt = FieldToWorld(KxVec3(0.0, 0.0, -800.0), pos, att);
    // The tolerance is 0.01 rather than the 1e-6 of the ground objects because the airplane is
    // placed by a POSITION command whose text has two decimals, which can round each axis by up to
    // 0.005 m.
    ExpectNearAdded(jetAt, jet->GetPosition(), 0.01);
    EXPECT_NEAR(30.0 * degree, jet->GetAttitude().h(), 0.01 * degree);
    const std::vector<std::string> jetCommands = Commands(jet->cmd);
    // The order is position, attitude, the placement's own CMD lines, then speed and fuel. The
    // jet's placement names no speed, which yields the explicit 0 m/s, and its FUEL 50% yields the
    // last line.
    ASSERT_EQ(5u, jetCommands.size());
    char expected[256];
    snprintf(expected, sizeof(expected), "POSITION %.2lfm %.2lfm %.2lfm", jetAt.x, jetAt.y, jetAt.z);
    EXPECT_EQ(expected, jetCommands[0]);
    // p and b start at 1.0 so that the zeros expected below must really have been read. The line
    // is parsed instead of compared as text, which leaves the number of printed decimals open.
    double h = 0.0, p = 1.0, b = 1.0;
    ASSERT_EQ(3, sscanf(jetCommands[1].c_str(), "ATTITUDE %lfdeg %lfdeg %lfdeg", &h, &p, &b)) << jetCommands[1];
    EXPECT_DOUBLE_EQ(30.0, h);
    EXPECT_DOUBLE_EQ(0.0, p);
    EXPECT_DOUBLE_EQ(0.0, b);
    EXPECT_EQ("CTLLDGEA TRUE", jetCommands[2]);
    EXPECT_EQ("INITSPED 0.000000m/s", jetCommands[3]);
    EXPECT_EQ("INITFUEL 50%", jetCommands[4]);
    EXPECT_STREQ("JET_A", jet->GetName());
    EXPECT_EQ(4u, jet->airFlag);
    EXPECT_DOUBLE_EQ(0.2, jet->landWhenLowFuel);
    EXPECT_EQ(0, jet->GetIff());

    ExpectNearAdded(FieldToWorld(KxVec3(200.0, 1000.0, 0.0), pos, att), prop->GetPosition(), 0.01);
    // Again 30 degrees of the field plus 90 of the placement.
    EXPECT_NEAR(120.0 * degree, prop->GetAttitude().h(), 0.01 * degree);
    EXPECT_TRUE(HasCommand(prop->cmd, "CTLLDGEA FALSE"));
    // The propeller airplane's placement has no FUEL line, and a full tank is then commanded.
    EXPECT_TRUE(HasCommand(prop->cmd, "INITFUEL 100%"));
    EXPECT_EQ(2, prop->GetIff());
    // Knots to metres per second: 100 * 1852 / 3600 is about 51.44.
    EXPECT_NEAR(100.0 * 1852.0 / 3600.0, prop->Prop().GetVelocity(), 0.01);

    // The field itself sits at pos and att
    KxString name;
    KxVec3 fieldPos;
    KxAtt3 fieldAtt;
    ASSERT_EQ(KXOK, Sim().GetLoadedField(name, fieldPos, fieldAtt));
    // Tolerance 0: the field keeps the very numbers it was given, as they do not pass through
    // command text.
    ExpectNearAdded(pos, fieldPos, 0.0);
    EXPECT_DOUBLE_EQ(att.h(), fieldAtt.h());
}

// A placed airplane's action gives it its computer pilot: LAND the landing pilot, CIRCLE
// circles over its own placed point at the placement's speed, STRAIGHT flies on wings level;
// without a speed the pilot keeps its own cruise speed; FLYAIRROUTE the air-route pilot with
// the action's route tag.
TEST_F(WorldAddTest, PlacedAirplanesFlyUnderTheirActionsPilot)
{
    // Each placement has an id of its own, by which the table below finds its airplane. 36 has an
    // action but no speed, and 35 has no action at all.
    const char *const items = "AOB\nPOS 0 1000 0 0 0 0\nNAM TEST_JET\nID 31\nSPEED 250kt\nACTION CIRCLE\nCMD CTLLDGEA FALSE\nEND\n"
                              "AOB\nPOS -6000 1500 0 0 0 0\nNAM TEST_JET\nID 32\nSPEED 200kt\nACTION STRAIGHT\nCMD CTLLDGEA FALSE\nEND\n"
                              "AOB\nPOS 100 0 -900 0 0 0\nNAM TEST_JET\nID 36\nACTION STRAIGHT\nEND\n"
                              "AOB\nPOS 200 0 -900 0 0 0\nNAM TEST_JET\nID 33\nACTION LAND\nEND\n"
                              "AOB\nPOS 300 0 -900 0 0 0\nNAM TEST_JET\nID 34\nACTION FLYAIRROUTE \"NO_SUCH_ROUTE\"\nEND\n"
                              "AOB\nPOS 400 0 -900 0 0 0\nNAM TEST_JET\nID 35\nEND\n";
    fixture.Dirs().Write("prog/scenery/acts.fld", FlatFieldText(items));
    const std::string prog = fixture.Dirs().Path("prog");
    // The path is widened char by char, which holds for plain ASCII directory names. The result 1
    // has to be checked here, since AddField could not find ACTS_BASE otherwise.
    ASSERT_EQ(1, World().LoadFieldTemplate(std::wstring(prog.begin(), prog.end()).c_str(), "ACTS_BASE", "scenery/acts.fld", "scenery/base.stp", "", KXFALSE));
    const KxVec3 pos(1000.0, 0.0, 2000.0);
    const KxAtt3 att(30.0 * degree, 0.0, 0.0);
    {
        KxRecordingOutput quiet;
        ASSERT_NE(nullptr, World().AddField(nullptr, "ACTS_BASE", pos, att, KXFALSE, KXTRUE, ~0u));
    }

    // point, airspeed and straight are compared just for the TYPE_GOTOPOSITION rows; the others
    // carry fillers. 250 kt is about 128.6 m/s and 200 kt about 102.9 m/s. For id 36 the expected
    // speed is read from a freshly constructed pilot, so the row follows that default if it
    // changes.
    const struct {
        int id;
        int pilot;     // its kind; 0 none
        KxVec3 point;  // in the field
        double airspeed;
        KXBOOL straight;
    } cases[] = {
        {31, WzAutopilot::TYPE_GOTOPOSITION, KxVec3(0.0, 1000.0, 0.0), 250.0 * 1852.0 / 3600.0, KXFALSE},
        {32, WzAutopilot::TYPE_GOTOPOSITION, KxVec3(-6000.0, 1500.0, 0.0), 200.0 * 1852.0 / 3600.0, KXTRUE},
        {36, WzAutopilot::TYPE_GOTOPOSITION, KxVec3(100.0, 0.0, -900.0), WzGotoPosition().airspeed, KXTRUE},  // no speed: the pilot's own
        {33, WzAutopilot::TYPE_LANDING, KxVec3(), 0.0, KXFALSE},
        {34, WzAutopilot::TYPE_AIRROUTE, KxVec3(), 0.0, KXFALSE},
        {35, 0, KxVec3(), 0.0, KXFALSE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        WzAirplane *air = Sim().FindAirplaneByKvnId(c.id);
        ASSERT_NE(nullptr, air);
        if (c.pilot == 0) {
            EXPECT_EQ(nullptr, air->GetAutopilot());
            continue;
        }
        ASSERT_EQ(1, air->GetNumAutopilot());
        // Must be fatal: the static_casts below are valid only when the pilot is of the kind the
        // row names.
        ASSERT_EQ(c.pilot, air->GetAutopilot()->Type());
        if (c.pilot == WzAutopilot::TYPE_AIRROUTE) {
            EXPECT_STREQ("NO_SUCH_ROUTE", static_cast<const WzAirRouteAutopilot *>(air->GetAutopilot())->airRouteTag.Txt());
        }
        if (c.pilot != WzAutopilot::TYPE_GOTOPOSITION) {
            continue;
        }
        const WzGotoPosition &pilot = static_cast<const WzGotoPosition &>(*air->GetAutopilot());
        ASSERT_EQ(1, (int)pilot.destinations.GetN());
        // The destination is the airplane's own placed point in world coordinates, compared with
        // 0.01 as the airplane positions are.
        ExpectNearAdded(FieldToWorld(c.point, pos, att), pilot.destinations[0], 0.01);
        EXPECT_NEAR(c.airspeed, pilot.airspeed, 0.01);
        EXPECT_EQ(c.straight, pilot.straight);
    }

    // In flight the circling airplane turns back toward its point and passes near it again;
    // the straight one keeps its heading. The airplanes standing without a pilot play no part.
    WzAirplane *circling = Sim().FindAirplaneByKvnId(31);
    WzAirplane *straight = Sim().FindAirplaneByKvnId(32);
    const KxVec3 circlePoint = FieldToWorld(KxVec3(0.0, 1000.0, 0.0), pos, att);
    const KxVec3 straightFrom = straight->GetPosition();
    // nearestOnReturn starts far too large on purpose: if the airplane never turns more than 170
    // degrees, the value stays at 1e9 and the check after the loop fails.
    double farthest = 0.0, nearestOnReturn = 1e9, mostHeadingChange = 0.0, straightHeadingOff = 0.0;
    KxRecordingOutput quiet;
    for (int frame = 0; frame < 2400; ++frame) {  // 120 s
        // Set anew in each frame, so every step begins with 0.05 s, whatever the call does with
        // its argument.
        double dt = 0.05;
        Sim().SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                              WZUSERCONTROL_FULL, WzSimulation::stepReserved);
        const KxVec3 d = circling->GetPosition() - circlePoint;
        // Horizontal distance only; the height is checked by itself after the loop.
        const double away = std::sqrt(d.x * d.x + d.z * d.z);
        farthest = std::max(farthest, away);
        // The airplane begins at its point, so without this gate the first frame would already
        // give a distance near 0 and prove no return. As mostHeadingChange is a running maximum,
        // the gate stays open once it has opened.
        if (mostHeadingChange > 170.0 * degree) {
            nearestOnReturn = std::min(nearestOnReturn, away);
        }
        // std::remainder brings the difference into -180 to 180 degrees, so a heading 350 degrees
        // further on counts as 10. The largest possible value is therefore 180, which the
        // threshold of 170 comes close to.
        mostHeadingChange = std::max(mostHeadingChange, std::fabs(std::remainder(circling->GetAttitude().h() - att.h(), 2.0 * M_PI)));
        straightHeadingOff = std::max(straightHeadingOff, std::fabs(std::remainder(straight->GetAttitude().h() - att.h(), 2.0 * M_PI)));
    }
    EXPECT_EQ(WZFLYING, circling->Prop().GetFlightState());
    EXPECT_LT(farthest, 6000.0);
    EXPECT_LT(nearestOnReturn, 1000.0);
    EXPECT_NEAR(1000.0, circling->GetPosition().y, 150.0);
    EXPECT_EQ(WZFLYING, straight->Prop().GetFlightState());
    EXPECT_LT(straightHeadingOff, 2.0 * degree);
    // At about 103 m/s, 120 s would cover some 12 km, so 3000 m leaves ample room for a change of
    // speed and still shows that the airplane flew on.
    EXPECT_GT((straight->GetPosition() - straightFrom).GetLength(), 3000.0);
}

TEST_F(WorldAddTest, AGroundObjectFlaggedNeverToMoveIsToldSo)
{
    WzAddedFieldInfo info;
    ASSERT_NE(nullptr, AddBase(&info, KxVec3(), KxAtt3(), KXTRUE, KXFALSE, 0xffffffffu));
    ASSERT_NE(nullptr, info.gndArray[0]);
    ASSERT_NE(nullptr, info.gndArray[1]);
    const std::vector<std::string> still = Commands(info.gndArray[0]->cmd);
    // The whole list is compared, so an additional command would fail as well. The tank carries
    // flags 0x10; the truck has none, and its list stays empty although it follows a motion path.
    EXPECT_EQ((std::vector<std::string>{"MAXSPEED 0kt", "MAXROTAT 0deg"}), still);
    EXPECT_TRUE(Commands(info.gndArray[1]->cmd).empty());
}

TEST_F(WorldAddTest, FieldNamesAndFailures)
{
    KxRecordingOutput quiet;
    EXPECT_NE(nullptr, World().AddField(nullptr, "TEST BASE", KxVec3(), KxAtt3(), KXFALSE, KXFALSE, 0u)) << "blanks are taken as underscores";
    EXPECT_NE(nullptr, World().AddField(nullptr, "TEST\tBASE", KxVec3(), KxAtt3(), KXFALSE, KXFALSE, 0u));
    // Only the blanks are forgiven here. AddAirplane differs: it also accepts "test jet" for
    // TEST_JET.
    EXPECT_EQ(nullptr, World().AddField(nullptr, "test_base", KxVec3(), KxAtt3(), KXTRUE, KXTRUE, ~0u)) << "field names keep their case";
    EXPECT_EQ(nullptr, World().AddField(nullptr, "NO_SUCH_FIELD", KxVec3(), KxAtt3(), KXTRUE, KXTRUE, ~0u));

    // A field whose scenery does not load: null, the last error says why
    fixture.Dirs().Write("prog/scenery/broken.lst", "BROKEN_FIELD scenery/missing.fld scenery/base.stp\n");
    World().LoadFieldTemplateList(L".", L"scenery", L"broken", L".lst");
    // The result is dropped: this call is there to take away an earlier error, so that the nonzero
    // value read after AddField belongs to the broken field.
    World().GetLastError();
    EXPECT_EQ(nullptr, World().AddField(nullptr, "BROKEN_FIELD", KxVec3(), KxAtt3(), KXTRUE, KXTRUE, ~0u));
    EXPECT_NE(0, World().GetLastError());
    // Both flags and the full mask were given in the failing calls, and still no ground object has
    // entered the flight.
    EXPECT_EQ(0, Sim().GetNumGround());
}

// The field's own flight file is read with the ground objects, also when the side mask
// admits none of the scenery's; an airplane it adds is reported.
TEST(WorldAddFieldTest, OwnFlightFileIsReadWithTheGroundObjects)
{
    // AddField is called with airplanes off in every row, so each airplane counted comes from the
    // flight file. Mask 0 shuts out the scenery's placements, which leaves the file's single tank
    // in the first row; with ~0u the scenery adds its three existing ground objects beside the
    // file's airplane.
    struct Case {
        const char *what;
        const char *krv;  // the field's own flight file; null: none
        KXBOOL ground;
        unsigned int mask;
        int nGround, nAirplane;
        bool reported;
    } const cases[] = {
        {"a ground object", "GROUNDOB TEST_TANK\n", KXTRUE, 0u, 1, 0, false},
        {"an airplane", "AIRPLANE TEST_JET FALSE\n", KXTRUE, 0u, 0, 1, true},
        {"with the scenery's objects", "AIRPLANE TEST_JET FALSE\n", KXTRUE, ~0u, 3, 1, true},
        {"not read without ground objects", "AIRPLANE TEST_JET FALSE\nGROUNDOB TEST_TANK\n", KXFALSE, ~0u, 0, 0, false},
        {"no such file", nullptr, KXTRUE, 0u, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WorldFixture f;
        // In the row without a file the field type still names scenery/own.krv. AddField has to
        // succeed all the same and add nothing.
        if (c.krv != nullptr) {
            f.Dirs().Write("prog/scenery/own.krv", c.krv);
        }
        const std::string prog = f.Dirs().Path("prog");
        ASSERT_EQ(1, f.World().LoadFieldTemplate(std::wstring(prog.begin(), prog.end()).c_str(), "OWN_BASE", "scenery/base.fld", "scenery/base.stp",
                                                 "scenery/own.krv", KXFALSE));
        KxRecordingOutput quiet;
        ASSERT_NE(nullptr, f.World().AddField(nullptr, "OWN_BASE", KxVec3(), KxAtt3(), c.ground, KXFALSE, c.mask));
        EXPECT_EQ(c.nGround, f.Sim().GetNumGround());
        EXPECT_EQ(c.nAirplane, f.Sim().GetNumAirplane());
        // Searches the collected text for the message instead of comparing all of it, as other
        // messages may stand beside it. In the rows with reported false its absence is what is
        // checked.
        EXPECT_EQ(c.reported, f.Dirs().Errors().find("One or more airplane is added in thestatic object definition file.\n") != std::string::npos);
    }
}

// Without a flight every operation answers null or does nothing
TEST(WorldAddWithoutFlightTest, EveryOperationFailsQuietly)
{
    WorldFixture f;
    // Objects kept from a flight outside the world, as a caller might still hold them
    std::unique_ptr<WzSimulation> kept = f.Base().MakeSimulation();
    WzAirplane *other = f.Base().AddAirplane(*kept, "TEST_JET", KxVec3());
    WzGround *otherGnd = f.Base().AddGround(*kept, "TEST_TANK", KxVec3());
    f.World().TerminateSimulation();

    KxRecordingOutput quiet;
    EXPECT_EQ(nullptr, f.World().AddField(nullptr, "TEST_BASE", KxVec3(), KxAtt3(), KXTRUE, KXTRUE, ~0u));
    EXPECT_EQ(nullptr, f.World().AddAirplane("TEST_JET", KXTRUE, 0));
    EXPECT_EQ(nullptr, f.World().AddGround("TEST_TANK", KXTRUE, 0));
    EXPECT_EQ(nullptr, f.World().AddMatchingAirplane(WZAIRCRAFTCLASS_AIRPLANE, WZAIRPLANECATEGORY_FIGHTER, 0, KXTRUE, 5.0, KXFALSE, 0));
    EXPECT_EQ(KXERR, f.World().ReplaceAirplane(other, "TEST_PROP"));
    EXPECT_STREQ("TEST_JET", other->GetIdentifier());
    EXPECT_EQ(nullptr, f.World().ResetAirplane(other));
    EXPECT_EQ(nullptr, f.World().ResetGround(otherGnd));
    // Killed first, so that a ReviveGround which acted without a flight would show in the state.
    otherGnd->Prop().SetState(WZGNDDEAD);
    f.World().ReviveGround(otherGnd);
    EXPECT_EQ(WZGNDDEAD, otherGnd->Prop().GetState());
    f.World().AssignUniqueKvnId();
    // 0 is the id of an object that has not been given one; it stays, since the airplane is not in
    // a flight of this world.
    EXPECT_EQ(0, other->kvnId);
}

// Airplanes and ground objects of a type -------------------------------------------------------

TEST_F(WorldAddTest, AddedAirplanesTakeTheirTypeThePlayerFlagAndTheKey)
{
    WzAirplane *jet = static_cast<WzAirplane *>(World().AddAirplane("test jet", KXFALSE, 0));
    ASSERT_NE(nullptr, jet);
    EXPECT_STREQ("TEST_JET", jet->GetIdentifier());
    EXPECT_EQ(nullptr, Sim().GetPlayerAirplane());
    EXPECT_GT(jet->GetRadiusFromCollision(), 0.0) << "the type's collision shell";
    EXPECT_EQ(KXFALSE, jet->isSubstitute);

    // A key 1000 past the current seed keeps clear of the one the jet already has, so finding the
    // propeller airplane by it shows that the given key was used.
    const unsigned int key = WzExistence::GetSearchKeySeed() + 1000;
    WzAirplane *prop = static_cast<WzAirplane *>(World().AddAirplane("TEST_PROP", KXTRUE, key));
    ASSERT_NE(nullptr, prop);
    EXPECT_EQ(prop, Sim().GetPlayerAirplane());
    EXPECT_EQ(key, prop->SearchKey());
    EXPECT_EQ(prop, Sim().FindAirplane(key));
    EXPECT_NE(key, jet->SearchKey());

    // Both failing calls ask for a player's airplane. Neither may add an object or take the
    // player's role from the airplane that holds it.
    EXPECT_EQ(nullptr, World().AddAirplane("NO_SUCH_AIRPLANE", KXTRUE, 0));
    EXPECT_EQ(nullptr, World().AddAirplane(nullptr, KXTRUE, 0));
    EXPECT_EQ(2, Sim().GetNumAirplane());
    EXPECT_EQ(prop, Sim().GetPlayerAirplane());
}

// Airplanes of one type read one mesh in object axes, the type's, and each places a copy of
// its own; the mesh stays theirs when the type lets its models go.
TEST_F(WorldAddTest, AirplanesOfOneTypeShareTheTypesMeshAndPlaceTheirOwnCopies)
{
    KxRecordingOutput quiet;  // the fixture jet's shell reaches below its rear gear: a warning per airplane
    WzAirplane *first = static_cast<WzAirplane *>(World().AddAirplane("TEST_JET", KXFALSE, 0));
    WzAirplane *second = static_cast<WzAirplane *>(World().AddAirplane("TEST_JET", KXFALSE, 0));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    WzAirplaneTemplate *jetType = World().GetAirplaneTemplate("TEST_JET");
    ASSERT_NE(nullptr, jetType);
    // Addresses are compared, not contents: the untransformed shell has to be the very object the
    // type holds, while each transformed shell is a separate one, since it is placed with its
    // airplane.
    EXPECT_EQ(jetType->GetCollisionSrf(), &first->UntransformedCollisionShell());
    EXPECT_EQ(&first->UntransformedCollisionShell(), &second->UntransformedCollisionShell());
    EXPECT_NE(&first->TransformedCollisionShell(), &second->TransformedCollisionShell());

    const int vertices = first->UntransformedCollisionShell().GetNumVertex();
    ASSERT_GT(vertices, 0);
    // Makes the type let go of its models while two airplanes still use the mesh. The vertex
    // counts afterwards show that the airplanes keep it alive.
    jetType->Unprepare();
    EXPECT_EQ(vertices, first->UntransformedCollisionShell().GetNumVertex());
    EXPECT_EQ(vertices, second->TransformedCollisionShell().GetNumVertex());
    WzAirplane *third = static_cast<WzAirplane *>(World().AddAirplane("TEST_JET", KXFALSE, 0));
    ASSERT_NE(nullptr, third);
    // The first airplane still holds the old mesh, so a newly read one cannot have the same
    // address and the comparison is meaningful.
    EXPECT_NE(&first->UntransformedCollisionShell(), &third->UntransformedCollisionShell()) << "the type read its file again";
    EXPECT_EQ(vertices, third->UntransformedCollisionShell().GetNumVertex());
}

// TEST_JET given a panel file that cannot be opened: each way of adding an airplane reads the
// file once, for the added airplane (one message each), and the added airplane owns a panel
// of its own.
TEST_F(WorldAddTest, AnAddedAirplaneReadsItsPanelFileOnce)
{
    // The panel maker is shared by the whole program. The destructor unregisters it even when an
    // ASSERT leaves the test early, so later tests do not make TestPanel objects by accident.
    struct MakerRegistration {
        MakerRegistration() { TestPanel::Register(); }
        ~MakerRegistration() { WzInstrumentPanelBase::maker.Register(nullptr); }
    } registration;
    TestPanel::loadResult = KXERR;
    FILE *fp = fopen(fixture.Dirs().Path("prog/aircraft/jet.dat").c_str(), "a");
    ASSERT_NE(nullptr, fp);
    fputs("INSTPANL aircraft/damaged.isp\n", fp);
    ASSERT_EQ(0, fclose(fp));
    WzAirplaneTemplate *jetType = World().GetAirplaneTemplate("TEST_JET");
    // The type may already have read jet.dat. Letting go of what it holds makes GetProperty read
    // the file again, now with the INSTPANL line appended above; the file must be closed by then,
    // so that the line has reached it.
    jetType->Unprepare();
    ASSERT_NE(nullptr, jetType->GetProperty());
    ASSERT_EQ(KXTRUE, jetType->GetProperty()->HasInstPanel());
    const WzAirplaneProperty &jet = *jetType->GetProperty();

    // Each row adds a TEST_JET by a different route. The substitute is asked for with the jet's
    // own class, category and radius, which makes TEST_JET the match. The field brings TEST_PROP
    // along too, so its jet is picked out by name.
    struct Case {
        const char *what;
        std::function<WzAirplane *()> add;
    } const cases[] = {
        {"by its type", [&] { return static_cast<WzAirplane *>(World().AddAirplane("TEST_JET", KXFALSE, 0)); }},
        {"as a substitute",
         [&] {
             return static_cast<WzAirplane *>(
                 World().AddMatchingAirplane(jet.GetAircraftClass(), jet.GetAirplaneCategory(), 0, KXTRUE, jet.GetOutsideRadius(), KXFALSE, 0));
         }},
        {"placed by a field",
         [&] {
             AddBase(nullptr, KxVec3(), KxAtt3(), KXFALSE, KXTRUE, 0xffffffffu);
             return Sim().FindAirplaneByName("JET_A");
         }},
    };
    const char *const message = "Cannot open the instrument panel file ./aircraft/damaged.isp";
    std::vector<const WzInstrumentPanelBase *> panels;
    // Drops the messages so far; the loop also empties them in each round by reading them, so a
    // count covers one added airplane.
    fixture.Dirs().Errors();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingOutput quiet;  // the fixture jet's shell reaches below its rear gear: a warning per airplane
        WzAirplane *air = c.add();
        ASSERT_NE(nullptr, air);
        const std::string errors = fixture.Dirs().Errors();
        const size_t first = errors.find(message);
        ASSERT_NE(std::string::npos, first) << errors;
        // A second search from one past the first hit finds any repetition, which would mean that
        // the panel file was read more than once.
        EXPECT_EQ(std::string::npos, errors.find(message, first + 1)) << "one message per added airplane: " << errors;
        ASSERT_NE(nullptr, PanelOf(*air));
        EXPECT_NE(std::wstring::npos, PanelOf(*air)->loadedFrom.find(L"aircraft/damaged.isp"));
        for (const WzInstrumentPanelBase *other : panels) {
            // The airplanes of earlier rows are still in the flight, so an equal address would
            // mean a shared panel, not reused memory.
            EXPECT_NE(other, air->instPanel.get()) << "a panel of its own";
        }
        panels.push_back(air->instPanel.get());
    }
    // After the three rows the flight has four airplanes: one by type, one substitute and two from
    // the field. Any temporary panel that had not been destroyed would make alive larger.
    EXPECT_EQ(Sim().GetNumAirplane(), TestPanel::alive) << "no panel beyond the airplanes' own (TEST_PROP has one too)";
}

TEST_F(WorldAddTest, AddedGroundObjectsTakeTheirTypeThePlayerFlagAndTheKey)
{
    WzGround *tank = World().AddGround("TEST_TANK", KXFALSE, 0);
    ASSERT_NE(nullptr, tank);
    EXPECT_STREQ("TEST_TANK", tank->GetIdentifier());
    EXPECT_EQ(nullptr, Sim().GetPlayerGround());
    EXPECT_GT(tank->GetRadiusFromCollision(), 0.0);
    EXPECT_EQ(KXFALSE, tank->Prop().IsAircraftCarrier());

    const unsigned int key = WzExistence::GetSearchKeySeed() + 2000;
    WzGround *ship = World().AddGround("TEST_CARRIER", KXTRUE, key);
    ASSERT_NE(nullptr, ship);
    EXPECT_EQ(KXTRUE, ship->Prop().IsAircraftCarrier()) << "the carrier part read from the type's carrier file";
    EXPECT_EQ(ship, Sim().GetPlayerGround());
    EXPECT_EQ(key, ship->SearchKey());
    // No field has been added in this test, so the one ILS facility comes with the carrier.
    EXPECT_EQ(1, Sim().GetFieldServices().GetNumILSFacility());

    // A failed add with the player flag must leave the ship as the player's vehicle.
    EXPECT_EQ(nullptr, World().AddGround("NO_SUCH_GROUND", KXTRUE, 0));
    EXPECT_EQ(ship, Sim().GetPlayerGround());
    EXPECT_EQ(2, Sim().GetNumGround());
}

// Substitute airplanes --------------------------------------------------------------------------

TEST(GenericShapeTest, EachShapeReadsWithItsCountsAndUnitSize)
{
    // The three vertex counts differ, which lets the test of the scaled shells tell by the count
    // which shape was used.
    struct Case {
        const char *name;
        const char *const *lines;
        long long nVertex, nPolygon;
    } const cases[] = {
        {"jet", WzGenericJet, 60, 49},
        {"propeller airplane", WzGenericProp, 48, 39},
        {"helicopter", WzGenericChopper, 50, 31},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ("SURF", c.lines[0]);
        WzVisualSrf shl;
        KxTextMemoryInputStream in(c.lines);
        KxShellExtReader reader;
        KxRecordingOutput out;
        EXPECT_EQ(KXOK, reader.MergeSrf(shl, in));
        EXPECT_EQ("", out.Text());
        EXPECT_EQ(c.nVertex, shl.GetNumVertex());
        EXPECT_EQ(c.nPolygon, shl.GetNumPolygon());
        KxVec3 mn, mx;
        shl.GetBoundingBox(mn, mx);
        // Together with the limit of 1.0 below, this keeps the shape from being tiny: it has to
        // fill more than half of the 2.0 that the limit leaves for its length.
        EXPECT_GT(mx.z - mn.z, 1.0);
        for (double v : {mn.x, mn.y, mn.z, mx.x, mx.y, mx.z}) {
            // Every coordinate stays within -1 to 1, so multiplying the shape by a radius keeps it
            // within that radius along each axis.
            EXPECT_LE(fabs(v), 1.0);
        }
    }
}

TEST_F(WorldAddTest, SubstituteIsTheNearestTypeOfTheFirstPassThatFindsOne)
{
    const double jetRadius = World().GetAirplaneTemplate("TEST_JET")->GetProperty()->GetOutsideRadius();
    const double propRadius = World().GetAirplaneTemplate("TEST_PROP")->GetProperty()->GetOutsideRadius();
    const WZAIRPLANECATEGORY jetCategory = World().GetAirplaneTemplate("TEST_JET")->GetProperty()->GetAirplaneCategory();
    const WZAIRPLANECATEGORY propCategory = World().GetAirplaneTemplate("TEST_PROP")->GetProperty()->GetAirplaneCategory();
    ASSERT_NE(jetRadius, propRadius);
    // Each probe lies 1.0 beyond its type's radius, on the side away from the other type. If the
    // jet had 8 and the propeller airplane 5, nearJet would be 9, nearProp 4 and midway 6.5. The
    // expectations thus hold whatever the radii are, as long as they differ.
    const double nearJet = jetRadius + (jetRadius < propRadius ? -1.0 : 1.0);
    const double nearProp = propRadius + (propRadius < jetRadius ? -1.0 : 1.0);
    const double midway = (jetRadius + propRadius) / 2.0;

    // Radius decides only within a pass. In the first three rows it points to the other type and
    // loses, because a pass on class and jet finds a match first. Neither type is a helicopter, so
    // the last three rows reach the pass that takes any type, where the smallest difference in
    // radius wins.
    struct Case {
        const char *what;
        WZAIRCRAFTCLASS airClass;
        WZAIRPLANECATEGORY category;
        KXBOOL jet;
        double radius;
        const char *chosen;
    } const cases[] = {
        {"class, category and jet alike win over the radius", WZAIRCRAFTCLASS_AIRPLANE, jetCategory, KXTRUE, nearProp, "TEST_JET"},
        {"class and jet alike", WZAIRCRAFTCLASS_AIRPLANE, WZAIRPLANECATEGORY_HEAVYBOMBER, KXFALSE, nearJet, "TEST_PROP"},
        {"another category: class and jet decide", WZAIRCRAFTCLASS_AIRPLANE, propCategory, KXTRUE, nearProp, "TEST_JET"},
        {"any type: the nearest radius", WZAIRCRAFTCLASS_HELICOPTER, jetCategory, KXTRUE, nearProp, "TEST_PROP"},
        {"any type: the other one", WZAIRCRAFTCLASS_HELICOPTER, jetCategory, KXFALSE, nearJet, "TEST_JET"},
        {"equal distances: the first listed", WZAIRCRAFTCLASS_HELICOPTER, jetCategory, KXFALSE, midway, "TEST_JET"},
    };
    KxRecordingOutput quiet;  // the fixture jet's shell reaches below its rear gear: a warning per airplane
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WzAirplane *air = static_cast<WzAirplane *>(World().AddMatchingAirplane(c.airClass, c.category, 12345, c.jet, c.radius, KXFALSE, 0));
        ASSERT_NE(nullptr, air);
        EXPECT_STREQ(c.chosen, air->GetIdentifier());
        EXPECT_EQ(KXTRUE, air->isSubstitute);
        // A substitute takes the type's flight data but none of its visual models, neither outside
        // nor cockpit.
        EXPECT_EQ(KXFALSE, air->vis.HasModel());
        EXPECT_EQ(KXFALSE, air->cockpit.HasModel());
    }
}

TEST_F(WorldAddTest, SubstituteShellIsTheClassShapeScaledToTheRadius)
{
    // The helicopter row asks for a jet and still expects the helicopter shape: the class is
    // decided before the jet flag.
    struct Case {
        const char *what;
        WZAIRCRAFTCLASS airClass;
        KXBOOL jet;
        const char *const *shape;
    } const cases[] = {
        {"jet", WZAIRCRAFTCLASS_AIRPLANE, KXTRUE, WzGenericJet},
        {"propeller airplane", WZAIRCRAFTCLASS_AIRPLANE, KXFALSE, WzGenericProp},
        {"helicopter", WZAIRCRAFTCLASS_HELICOPTER, KXTRUE, WzGenericChopper},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Reads the unscaled shape again as the reference, so the expected box is calculated from
        // the shape instead of written as numbers.
        WzVisualSrf unit;
        KxTextMemoryInputStream in(c.shape);
        KxShellExtReader reader;
        reader.MergeSrf(unit, in);
        KxVec3 mn, mx;
        unit.GetBoundingBox(mn, mx);
        for (double radius : {4.0, 12.5}) {
            WzAirplane *air = static_cast<WzAirplane *>(World().AddMatchingAirplane(c.airClass, WZAIRPLANECATEGORY_FIGHTER, 0, c.jet, radius, KXFALSE, 0));
            ASSERT_NE(nullptr, air);
            EXPECT_EQ(unit.GetNumVertex(), air->UntransformedCollisionShell().GetNumVertex());
            KxVec3 amn, amx;
            air->GetCollisionShellBbx(amn, amx);
            // Scaling is uniform about the origin, so both corners of the box multiply by the
            // radius: a corner coordinate of -0.5 becomes -6.25 at a radius of 12.5.
            ExpectNearAdded(mn * radius, amn, 1e-9);
            ExpectNearAdded(mx * radius, amx, 1e-9);
        }
    }
}

TEST(WorldAddEmptyCatalogueTest, NoSubstituteWithoutAirplaneTypes)
{
    // Declared before the world, so it is destroyed after it. No catalogue is loaded, which leaves
    // the flight prepared but without a type to substitute.
    CatalogueDirs dirs;
    WzWorld world;
    {
        KxRecordingOutput quiet;
        world.PrepareSimulation();
    }
    EXPECT_EQ(nullptr, world.AddMatchingAirplane(WZAIRCRAFTCLASS_AIRPLANE, WZAIRPLANECATEGORY_FIGHTER, 0, KXTRUE, 5.0, KXTRUE, 0));
    EXPECT_EQ(0, world.GetSimulation()->GetNumAirplane());
}

TEST_F(WorldAddTest, SubstituteTakesThePlayerFlagAndTheKey)
{
    const unsigned int key = WzExistence::GetSearchKeySeed() + 3000;
    WzExistence *air = World().AddMatchingAirplane(WZAIRCRAFTCLASS_AIRPLANE, WZAIRPLANECATEGORY_FIGHTER, 0, KXTRUE, 5.0, KXTRUE, key);
    // air is a WzExistence pointer, null when no substitute was found, so the checks below need
    // this one to be fatal.
    ASSERT_NE(nullptr, air);
    EXPECT_EQ(air, Sim().GetPlayerAirplane());
    EXPECT_EQ(air, Sim().FindAirplane(key));
}

// Replacing, resetting and reviving -------------------------------------------------------------

TEST_F(WorldAddTest, ReplacedAirplaneTakesTheNewTypeAndItsStoredCommandsAgain)
{
    WzAirplane *air = static_cast<WzAirplane *>(World().AddAirplane("TEST_JET", KXFALSE, 0));
    ASSERT_NE(nullptr, air);
    air->SendCommand("POSITION 100m 500m 200m");
    // Moves the airplane behind the back of its stored commands. It can be at (100, 500, 200)
    // afterwards only if ReplaceAirplane runs the POSITION line again for the new type.
    air->Prop().SetPosition(KxVec3(0.0, 0.0, 0.0));
    const unsigned int key = air->SearchKey();

    EXPECT_EQ(KXOK, World().ReplaceAirplane(air, "TEST_PROP"));
    EXPECT_STREQ("TEST_PROP", air->GetIdentifier());
    // The airplane is changed in place: the pointer and the search key stay the same, so whatever
    // finds it by either still does.
    EXPECT_EQ(key, air->SearchKey());
    ExpectNearAdded(KxVec3(100.0, 500.0, 200.0), air->GetPosition(), 1e-9);

    EXPECT_EQ(KXERR, World().ReplaceAirplane(air, "NO_SUCH_AIRPLANE"));
    EXPECT_STREQ("TEST_PROP", air->GetIdentifier());
}

TEST_F(WorldAddTest, ReplacedAirplaneIsSettledAtItsOwnStartPositionBeforeItsCommands)
{
    WzAirplane *air = AddJetAtStartPos("HANGAR", {"ATTITUDE 90deg 0deg 0deg"}, KXFALSE);
    ASSERT_NE(nullptr, air);
    air->SendCommand("POSITION 100m 500m 200m");
    // HANGAR sets just the attitude and the stored command just the position. Turning the airplane
    // back to 0 here means that the 90 degrees below must come from settling it at the start
    // position again.
    air->Prop().SetAttitude(KxAtt3(0.0, 0.0, 0.0));

    EXPECT_EQ(KXOK, World().ReplaceAirplane(air, "TEST_PROP"));
    EXPECT_NEAR(90.0 * degree, air->GetAttitude().h(), 1e-9) << "the start position's attitude";
    ExpectNearAdded(KxVec3(100.0, 500.0, 200.0), air->GetPosition(), 1e-9);  // then its own commands
    EXPECT_STREQ("HANGAR", air->startPos.Txt());
}

TEST_F(WorldAddTest, ResetAirplaneGivesTheTypesStateBackAndLeavesTheCarrier)
{
    WzGround *ship = World().AddGround("TEST_CARRIER", KXFALSE, 0);
    WzAirplane *air = static_cast<WzAirplane *>(World().AddAirplane("TEST_JET", KXFALSE, 0));
    ASSERT_NE(nullptr, ship);
    ASSERT_NE(nullptr, air);
    WzAircraftCarrierProperty *deck = ship->Prop().GetAircraftCarrierProperty();
    ASSERT_NE(nullptr, deck);
    ASSERT_EQ(KXTRUE, deck->LoadAirplane(air, Sim().GetLookup()));
    ASSERT_EQ(ship, air->Prop().OnThisCarrier());
    const int tolerance = air->Prop().GetDamageTolerance();
    // Lowered so that getting the type's value back is visible.
    air->Prop().SetDamageTolerance(1);
    air->SendCommand("INITFUEL 10%");
    const size_t nCommand = air->cmd.GetN();

    EXPECT_EQ(air, World().ResetAirplane(air));
    EXPECT_EQ(tolerance, air->Prop().GetDamageTolerance());
    // Being on a carrier is recorded on both sides. The deck's list and the airplane's own state
    // must both be cleared, or one would go on referring to the other.
    EXPECT_EQ(KXFALSE, deck->IsAirplaneLoaded(air));
    EXPECT_EQ(KXFALSE, air->Prop().IsOnCarrier());
    EXPECT_EQ(nCommand, air->cmd.GetN()) << "the stored commands stay for the simulation's own reset";
    EXPECT_EQ(nullptr, World().ResetAirplane(nullptr));
}

TEST_F(WorldAddTest, ResetCarrierKeepsItsDeckAndCargo)
{
    WzGround *ship = World().AddGround("TEST_CARRIER", KXFALSE, 0);
    WzGround *tank = World().AddGround("TEST_TANK", KXFALSE, 0);
    ASSERT_NE(nullptr, ship);
    ASSERT_NE(nullptr, tank);
    WzAircraftCarrierProperty *deck = ship->Prop().GetAircraftCarrierProperty();
    ASSERT_NE(nullptr, deck);
    ASSERT_EQ(KXTRUE, deck->LoadGround(tank, Sim().GetLookup()));
    ship->Prop().SetDamageTolerance(1);

    EXPECT_EQ(ship, World().ResetGround(ship));
    EXPECT_EQ(World().FindGroundTemplate("TEST_CARRIER")->value.GetProperty().GetDamageTolerance(), ship->Prop().GetDamageTolerance());
    // The carrier part must be the same object, not an equal new one: the reset takes the damage
    // tolerance from the type but has to leave the deck with what it carries.
    ASSERT_EQ(deck, ship->Prop().GetAircraftCarrierProperty());
    EXPECT_EQ(KXTRUE, deck->IsGroundLoaded(tank));
    EXPECT_EQ(KXTRUE, Sim().GetFieldServices().TestAircraftCarrierDataIntegrity());

    // The cargo's own reset takes it off the deck
    EXPECT_EQ(tank, World().ResetGround(tank));
    // As with the airplane, both the deck's record and the cargo's own state have to let go.
    EXPECT_EQ(KXFALSE, deck->IsGroundLoaded(tank));
    EXPECT_EQ(KXFALSE, tank->Prop().IsOnCarrier());
    EXPECT_EQ(nullptr, World().ResetGround(nullptr));
}

// Going on after the end of a flight puts the player's vehicle back where it was set up, alive,
// so that the flight does not end again by itself.
TEST_F(WorldAddTest, ContinuedFlightPutsThePlayersAirplaneBackAtItsSetUp)
{
    WzAirplane *air = AddJetAtStartPos("HANGAR", {"ATTITUDE 90deg 0deg 0deg"}, KXTRUE);
    ASSERT_NE(nullptr, air);
    ASSERT_EQ(air, Sim().GetPlayerAirplane());
    air->SendCommand("POSITION 100m 500m 200m");
    {
        KxRecordingOutput quiet;
        // Kills the player's airplane, the condition under which a continued flight could end
        // again at once.
        air->Prop().Crash(WZDIEDOF_TERRAIN);
    }
    // Moved far away and turned after the crash, so that position and attitude both have to be
    // restored: the attitude by the start position, the position by the stored command.
    air->Prop().SetPosition(KxVec3(-3000.0, 0.0, 4000.0));
    air->Prop().SetAttitude(KxAtt3(0.0, 0.0, 0.0));
    Sim().SetTerminate(KXTRUE);

    Sim().GetRun().PrepareContinueSimulation();
    EXPECT_EQ(KXTRUE, air->IsActive());
    EXPECT_NEAR(90.0 * degree, air->GetAttitude().h(), 1e-9) << "the start position's attitude";
    ExpectNearAdded(KxVec3(100.0, 500.0, 200.0), air->GetPosition(), 1e-9);  // then its own commands
    EXPECT_EQ(KXFALSE, Sim().GetTerminate());
    // Runs the end check by hand. With the airplane alive it must find no reason to stop, and an
    // end time not above KxTolerance means that none is set.
    Sim().GetRun().SimCheckEndOfSimulation();
    EXPECT_LE(Sim().GetEndTime(), KxTolerance) << "no end scheduled: the flight goes on";
}

// One that starts on a runway stands on its wheels again before the first frame, as at the start.
TEST_F(WorldAddTest, ContinuedFlightStandsThePlayersAirplaneOnItsRunway)
{
    // The start position gives height 0, yet the height expected at the end is above 0: the
    // airplane's own position is higher than the wheels it stands on, so the command alone would
    // leave it too low.
    WzAirplane *air = AddJetAtStartPos("RUNWAY", {"POSITION 100m 0m 200m", "INITSPED 0kt", "CTLLDGEA TRUE"}, KXTRUE);
    ASSERT_NE(nullptr, air);
    {
        KxRecordingOutput quiet;
        air->Prop().Crash(WZDIEDOF_TERRAIN);
    }

    Sim().GetRun().PrepareContinueSimulation();
    EXPECT_EQ(KXTRUE, air->IsActive());
    EXPECT_EQ(KXTRUE, air->Prop().IsOnGround());
    EXPECT_GT(air->GetPosition().y, 0.0) << "on its wheels";
}

// Going on after a take-off flown by the autopilot starts the flight again as a new one would:
// the pilot off, the airplane at rest with the start's controls, no messages of the flight before,
// and nothing moves it until the user does.
TEST_F(WorldAddTest, ContinuedFlightStartsAtRestWithoutThePilotOfTheFlightBefore)
{
    WzAirplane *air = AddJetAtStartPos("RUNWAY", {"POSITION 0m 0m 200m", "INITSPED 0kt", "CTLLDGEA TRUE", "CTLTHROT 0%", "CTLBRAKE TRUE"}, KXTRUE);
    ASSERT_NE(nullptr, air);
    // Prepares the flight as a new one, so that start and atStart record what continuing has to
    // reproduce.
    Sim().GetRun().PrepareRunSimulation();
    const KxVec3 start = air->GetPosition();
    // A copy by value, in contrast to the reference named input below, which keeps showing the
    // flight's live controls. That is why input can be compared with atStart after the flight has
    // been continued.
    const WzFlightControl atStart = Sim().GetUserInput();

    // The take-off pilot has the airplane climbing on the afterburner, its gear up.
    WzTakeOffAutopilot *pilot = WzTakeOffAutopilot::Create();
    pilot->Initialize();
    ASSERT_EQ(KXOK, air->SetAutopilot(pilot));
    air->Prop().SetPosition(KxVec3(100.0, 800.0, 3000.0));
    air->Prop().SetThrottle(1.0);
    air->Prop().SetAfterburner(KXTRUE);
    air->Prop().SetGear(0.0);
    // The controls are changed in the user input as well as in the airplane. Restoring the
    // airplane alone would leave full throttle in the input, and the next step under user control
    // could apply it again.
    WzFlightControl &input = Sim().GetUserInput();
    input.ctlThrottle = 1.0;
    input.ctlAfterburner = KXTRUE;
    input.ctlLandingGear = 0.0;
    input.ctlBrake = 0.0;
    Sim().GetMessages().AddTimedMessage("Tail Strike!");
    Sim().SetTerminate(KXTRUE);

    Sim().GetRun().PrepareContinueSimulation();
    EXPECT_EQ(nullptr, air->GetAutopilot()) << "AUTO off";
    // Compared exactly, without a tolerance: continuing goes through the same start commands as
    // the first preparation and must end with the same numbers.
    EXPECT_EQ(atStart.ctlThrottle, input.ctlThrottle);
    EXPECT_EQ(KXFALSE, input.ctlAfterburner);
    EXPECT_EQ(atStart.ctlLandingGear, input.ctlLandingGear);
    EXPECT_EQ(atStart.ctlBrake, input.ctlBrake);
    EXPECT_EQ(KXFALSE, air->Prop().GetAfterBurner());
    EXPECT_EQ(1.0, air->Prop().GetLandingGear());
    EXPECT_TRUE(ShownTimedMessages(Sim()).empty()) << "no message of the flight before";

    KxRecordingOutput quiet;
    // 60 steps of 0.05 s make 3 s of flight with no input from the test. A pilot, throttle or
    // afterburner left over would show as speed or as distance from the start.
    for (int i = 0; i < 60; ++i) {
        double dt = 0.05;
        Sim().SimulateOneStep(dt, WzSimulation::stepFlown, KXTRUE, WzSimulation::stepNotReplaying, WzSimulation::stepFlying, WZUSERCONTROL_FULL,
                              WzSimulation::stepReserved);
    }
    EXPECT_EQ(KXTRUE, air->IsAlive()) << "no strike on the runway";
    EXPECT_LT(air->Prop().GetVelocity(), 1.0) << "nothing takes it off";
    EXPECT_LT((air->GetPosition() - start).GetLength(), 1.0);
    EXPECT_EQ(nullptr, air->GetAutopilot());
    EXPECT_EQ(KXFALSE, air->Prop().GetAfterBurner());
    EXPECT_TRUE(ShownTimedMessages(Sim()).empty()) << "no tail strike on the runway";
}

TEST_F(WorldAddTest, ContinuedFlightPutsThePlayersGroundVehicleBackWhereItWasSettled)
{
    WzGround *tank = World().AddGround("TEST_TANK", KXTRUE, 0);
    ASSERT_NE(nullptr, tank);
    ASSERT_EQ(tank, Sim().GetPlayerGround());
    // Settle sets the vehicle and records the place as its set-up, position and attitude in
    // separate calls. The setters on Prop() below just move it, so the continued flight still has
    // the settled values to return to.
    tank->Settle(KxVec3(300.0, 0.0, -200.0));
    tank->Settle(KxAtt3(45.0 * degree, 0.0, 0.0));
    tank->Prop().SetPosition(KxVec3(-3000.0, 0.0, 4000.0));
    tank->Prop().SetAttitude(KxAtt3(0.0, 0.0, 0.0));

    Sim().GetRun().PrepareContinueSimulation();
    ExpectNearAdded(KxVec3(300.0, 0.0, -200.0), tank->GetPosition(), 1e-9);
    EXPECT_NEAR(45.0 * degree, tank->GetAttitude().h(), 1e-9);
}

TEST_F(WorldAddTest, RevivedGroundObjectLivesAgainWhereItStands)
{
    WzGround *tank = World().AddGround("TEST_TANK", KXFALSE, 0);
    ASSERT_NE(nullptr, tank);
    // Placed by the setter and not settled, because reviving must keep the spot where the object
    // is, unlike continuing a flight, which returns it to its set-up.
    tank->Prop().SetPositionAndAttitude(KxVec3(300.0, 0.0, -40.0), KxAtt3(1.0, 0.0, 0.0));
    // State and damage tolerance are both brought down: an object revived with a tolerance of 0
    // would lack the strength its type gives it.
    tank->Prop().SetState(WZGNDDEAD);
    tank->Prop().SetDamageTolerance(0);
    tank->netLastAlive = KXFALSE;  // its death was reported to the network peers
    ASSERT_EQ(KXFALSE, tank->IsAlive());

    World().ReviveGround(tank);
    EXPECT_EQ(KXTRUE, tank->IsAlive());
    EXPECT_EQ(KXTRUE, tank->netLastAlive) << "its next death is reported again";
    EXPECT_EQ(World().FindGroundTemplate("TEST_TANK")->value.GetProperty().GetDamageTolerance(), tank->Prop().GetDamageTolerance());
    ExpectNearAdded(KxVec3(300.0, 0.0, -40.0), tank->GetPosition(), 1e-9);
    EXPECT_DOUBLE_EQ(1.0, tank->GetAttitude().h());
    // Null is accepted and ignored; returning from the call is the whole check.
    World().ReviveGround(nullptr);
}

TEST_F(WorldAddTest, UniqueKvnIdsGoToTheObjectsWithout)
{
    WzAddedFieldInfo info;
    ASSERT_NE(nullptr, AddBase(&info, KxVec3(), KxAtt3(), KXTRUE, KXTRUE, ~0u));
    WzAirplane *air = static_cast<WzAirplane *>(World().AddAirplane("TEST_JET", KXFALSE, 0));
    WzGround *gnd = World().AddGround("TEST_TANK", KXFALSE, 0);
    ASSERT_NE(nullptr, air);
    ASSERT_NE(nullptr, gnd);
    World().AssignUniqueKvnId();
    // The field's existing objects have the ids 11, 12, 14, 21 and 22. Numbering goes on after the
    // highest, 22, airplanes before ground objects, and leaves the gap at 13 alone. The id 23 is
    // free because the placement that names it is of a missing type and made no airplane.
    EXPECT_EQ(23, air->kvnId);
    EXPECT_EQ(24, gnd->kvnId);
    EXPECT_EQ(11, info.gndArray[0]->kvnId);
}

}  // namespace
