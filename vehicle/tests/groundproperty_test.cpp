/*
 * Checks ground-object definitions, state and posing by feeding text lines to a property and
 * comparing the fields they fill. Definitions go in through LoadProperty for a file or stream, or
 * SendCommand for one line, and a probe subclass opens the protected members the checks read. Most
 * tests run a table whose rows get a new property each, so no row depends on another, and a stderr
 * capture shared by the rows is drained between them. The state tests write a property out as
 * lines or copy it into a second one. The visual tests load small in-memory models, pose them from
 * a property and read the node states; the posing tests compare a model posed only on change with
 * one posed every frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/tests/stderrcapture_support.h"
#include "app/tests/fakelookup.h"
#include "base/kxtextinputstream.h"
#include "render/wzvisual.h"
#include "vehicle/wzgroundproperty.h"
#include "vehicle/tests/posing_support.h"
#include "vehicle/tests/testunits.h"

namespace {

// Metres per second in one km/h, since speeds are kept in m/s: 72 km/h is 72 * 1000 / 3600 = 20
// m/s.
const double kmh = 1000.0 / 3600.0;

// Opens the members that definition lines set.
class GroundPropertyProbe : public WzGroundProperty {
public:
    using WzGroundProperty::aaaInterval;
    using WzGroundProperty::aaaMaxPitch;
    using WzGroundProperty::aaaMinPitch;
    using WzGroundProperty::aaaPosition;
    using WzGroundProperty::aimPitchSpeed;
    using WzGroundProperty::aimRotationSpeed;
    using WzGroundProperty::canMoveOn;
    using WzGroundProperty::canMoveRegion;
    using WzGroundProperty::cannonGunnerPosition;
    using WzGroundProperty::cannonMaxPitch;
    using WzGroundProperty::cannonMinPitch;
    using WzGroundProperty::cannonPosition;
    using WzGroundProperty::cannonViewOffset;
    using WzGroundProperty::constHeadingRate;
    using WzGroundProperty::gunPrecision;
    using WzGroundProperty::maxAccel;
    using WzGroundProperty::maxAccelReverse;
    using WzGroundProperty::maxBrake;
    using WzGroundProperty::maxRotation;
    using WzGroundProperty::maxSpeedReverse;
    using WzGroundProperty::maxStableSpeedStraight;
    using WzGroundProperty::samLeftInLoad;
    using WzGroundProperty::samMaxPitch;
    using WzGroundProperty::samMinPitch;
    using WzGroundProperty::samPosition;
    using WzGroundProperty::samReloadCount;
    using WzGroundProperty::samReloadTime;
    using WzGroundProperty::syncAaaSam;
    using WzGroundProperty::weaponOfChoice;
};

// KX_TEST_DATA_DIR is a string macro that the build has to define; the fixture names are looked up
// directly under it.
std::string GroundDataFile(const char *name)
{
    return std::string(KX_TEST_DATA_DIR) + "/" + name;
}

// The path is built as UTF-8 and turned into a wide string because LoadProperty takes wide names.
// Both the result and the carrier name pass through untouched, so callers can check what a failed
// load leaves in carrier.
KXRESULT LoadGroundDefinition(WzGroundProperty &prop, const char *name, KxWString &carrier)
{
    KxWString path;
    path.SetUTF8String(GroundDataFile(name).c_str());
    return prop.LoadProperty(path.Txt(), carrier);
}

// Loads the lines as a file would be read.
KXRESULT LoadLines(WzGroundProperty &prop, const std::vector<std::string> &lines, KxWString &carrier)
{
    // The mask below is built from a pointer and a count, so text has to be filled completely
    // first and stay in scope until LoadProperty has returned. Appending after the mask is made
    // could move the strings.
    std::vector<KxString> text;
    for (const std::string &l : lines) {
        text.emplace_back(l.c_str());
    }
    KxTextMemoryInputStream in(KxConstArrayMask<KxString>((long)text.size(), text.data()));
    return prop.LoadProperty(in, "test.dat", carrier);
}

// Compares by component with a tolerance, because values converted from units or turned by a
// matrix carry rounding. A failure is reported at these lines, so the caller's SCOPED_TRACE is
// what tells which row it came from.
void ExpectVec(const KxVec3 &expected, const KxVec3 &actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-9);
    EXPECT_NEAR(expected.y, actual.y, 1e-9);
    EXPECT_NEAR(expected.z, actual.z, 1e-9);
}

// One definition file, the kind it must load as, and the checks of its values. The loop checks the
// kind and the silence on stderr itself, so check needs to cover only what is particular to the
// file.
struct FixtureCase {
    const char *file;
    WZGROUNDTYPE kind;
    std::function<void(GroundPropertyProbe &)> check;
};

TEST(GroundDefinitionFile, FixturesOfEachKindLoad)
{
    const FixtureCase cases[] = {
        {"gnd_static.dat", WZGROUNDTYPE_STATIC,
         [](GroundPropertyProbe &p) {
             EXPECT_STREQ("TEST_BEACON", p.GetIdentifier());
             EXPECT_EQ(50, p.GetDamageTolerance());
             EXPECT_DOUBLE_EQ(12.0, p.GetOutsideRadius());
             EXPECT_DOUBLE_EQ(60000.0, p.GetVorRange());
             // The range is kept in metres: 40 nautical miles of 1852 m are 74080 m.
             EXPECT_DOUBLE_EQ(40.0 * 1852.0, p.GetNdbRange());
             EXPECT_EQ(KXTRUE, p.HasDme());
             EXPECT_EQ(KXTRUE, p.IsPapi());
             EXPECT_EQ(KXFALSE, p.IsVasi());
             EXPECT_EQ(KXTRUE, p.IsNonGameObject());
             EXPECT_EQ(KXTRUE, p.NoShadow());
             EXPECT_EQ(KXTRUE, p.SkipGroundToGroundCollisionCheck());
             EXPECT_EQ(KXTRUE, p.IsRacingCheckPoint());
             EXPECT_EQ(KXFALSE, p.HasWeapon());
             EXPECT_EQ(KXFALSE, p.HasTurret());
         }},
        {"gnd_vehicle.dat", WZGROUNDTYPE_VEHICLE,
         [](GroundPropertyProbe &p) {
             EXPECT_STREQ("FUEL_TRUCK", p.GetIdentifier());
             EXPECT_STREQ("TRUCK", p.GetSubstIdName());
             // Speeds given in km/h are compared with a tolerance, as the unit factor is not exact
             // in binary. The accelerations below use EXPECT_DOUBLE_EQ, which allows a few units
             // in the last place.
             EXPECT_NEAR(72.0 * kmh, p.GetMaxSpeed(), 1e-9);
             EXPECT_NEAR(18.0 * kmh, p.maxSpeedReverse, 1e-9);
             EXPECT_DOUBLE_EQ(3.0, p.maxAccel);
             EXPECT_DOUBLE_EQ(1.5, p.maxAccelReverse);
             EXPECT_DOUBLE_EQ(6.0, p.maxBrake);
             EXPECT_NEAR(30.0 * deg, p.maxRotation, 1e-12);
             EXPECT_DOUBLE_EQ(2.0, p.GetMinimumManeuvableSpeed());
             EXPECT_DOUBLE_EQ(10.0, p.GetMaxStableSpeed());
             EXPECT_DOUBLE_EQ(25.0, p.maxStableSpeedStraight);
             EXPECT_EQ(KXTRUE, p.MustStayOnGround());
             EXPECT_EQ(KXTRUE, p.StayUpright());
             EXPECT_EQ(KXTRUE, p.SuppliesFuel());
             EXPECT_EQ(KXFALSE, p.SuppliesAmmo());
             // The ground an object may move on is an int field while the constant is an
             // enumerator, hence the cast. Equality, not a bit test, also proves that no other
             // surface is allowed.
             EXPECT_EQ((int)WzGroundProperty::MOVEON_PAVED, p.canMoveOn);
             EXPECT_EQ(3, p.canMoveRegion);
             EXPECT_EQ((unsigned int)WzGroundProperty::USERCTRL_DRIVE, p.GetUserControl());
             ExpectVec(KxVec3(0.6, 2.1, 2.4), p.GetCockpitPosition());
             ExpectVec(KxVec3(0.0, 1.5, 0.0), p.GetLookAtOffset());
             // ASSERT keeps the lines below from reading a view that was not added. Inside a
             // lambda it returns from the lambda alone, so the loop still goes on to the next
             // fixture.
             ASSERT_EQ(1, p.GetNumAdditionalView());
             EXPECT_STREQ("Tail view", p.GetAdditionalView(0)->name.Txt());
             EXPECT_EQ((int)WzAdditionalViewpoint::KIND_OUTSIDE, p.GetAdditionalView(0)->kind);
             ExpectVec(KxVec3(0.0, 3.0, -9.0), p.GetAdditionalView(0)->position);
             EXPECT_NEAR(-10.0 * deg, p.GetAdditionalView(0)->attitude.p(), 1e-12);
         }},
        {"gnd_tank.dat", WZGROUNDTYPE_TANK,
         [](GroundPropertyProbe &p) {
             EXPECT_EQ(5, p.GetMinimumDamage());
             EXPECT_EQ(KXTRUE, p.IsAntiGround());
             EXPECT_EQ(KXTRUE, p.TargetAny());
             EXPECT_EQ(40, p.GetNumCannon());
             EXPECT_EQ(KXTRUE, p.HasWeapon());
             EXPECT_DOUBLE_EQ(3000.0, p.GetCannonRange());
             ExpectVec(KxVec3(0.0, 2.2, 0.5), p.GetCannonMountPoint());
             ExpectVec(KxVec3(0.0, 2.4, 0.0), p.cannonGunnerPosition);
             ExpectVec(KxVec3(0.0, 0.5, -6.0), p.cannonViewOffset);
             EXPECT_EQ(1, p.GetNumCannonPosition());
             ExpectVec(KxVec3(0.0, 0.0, 5.2), p.cannonPosition[0]);
             EXPECT_NEAR(-8.0 * deg, p.cannonMinPitch, 1e-12);
             EXPECT_NEAR(20.0 * deg, p.cannonMaxPitch, 1e-12);
             EXPECT_NEAR(25.0 * deg, p.aimRotationSpeed, 1e-12);
             EXPECT_NEAR(8.0 * deg, p.aimPitchSpeed, 1e-12);
             // User controls are a bit mask, one bit for each word: driving and the cannon are
             // both set, and equality rules out a third.
             EXPECT_EQ((unsigned int)(WzGroundProperty::USERCTRL_DRIVE | WzGroundProperty::USERCTRL_CANNON), p.GetUserControl());
             ASSERT_EQ(1, p.GetNumTurret());
             const WzRotatingTurretProperty &t = p.GetTurretProperty(0);
             ExpectVec(KxVec3(0.4, 2.7, -0.6), t.position);
             EXPECT_NEAR(60.0 * deg, t.pitchMax, 1e-12);
             EXPECT_NEAR(-180.0 * deg, t.headingMin, 1e-12);
             EXPECT_EQ(500, t.maxNumBullet);
             // Loading the ammunition limit also fills the turret: its running count starts at the
             // same 500 as maxNumBullet in the property. The property holds the limits and the
             // state holds what changes during play.
             EXPECT_EQ(500, p.GetTurretState(0).numBullet);
             EXPECT_DOUBLE_EQ(0.15, t.shootingInterval);
             EXPECT_STREQ("ROOFGUN", t.dnmTurretName.name.Txt());
             EXPECT_EQ((int)WzRotatingTurretProperty::CONTROLLED_BY_PILOT, t.controlledBy);
             EXPECT_DOUBLE_EQ(1500.0, t.range);
             EXPECT_EQ(2, t.destructivePower);
             EXPECT_EQ(WZWEAPON_GUN, t.weaponType);
             // These three answers sum up all turrets of the object. Its single turret is
             // controlled by the pilot, so the gunner question has to come out false.
             EXPECT_EQ(KXTRUE, p.GetHasAntiAirTurret());
             EXPECT_EQ(KXTRUE, p.GetHasPilotControlledTurret());
             EXPECT_EQ(KXFALSE, p.GetHasGunnerControlledTurret());
         }},
        {"gnd_ship.dat", WZGROUNDTYPE_SHIP,
         [](GroundPropertyProbe &p) {
             EXPECT_NEAR(28.0 * kt, p.GetMaxSpeed(), 1e-9);
             EXPECT_NEAR(0.5 * deg, p.constHeadingRate, 1e-12);
             EXPECT_EQ(1200, p.GetNumAaaBullet());
             EXPECT_EQ(16, p.GetNumSAM());
             EXPECT_DOUBLE_EQ(2500.0, p.GetAAARange());
             EXPECT_DOUBLE_EQ(12000.0, p.GetSAMRange());
             EXPECT_DOUBLE_EQ(0.05, p.aaaInterval);
             EXPECT_NEAR(0.8 * deg, p.gunPrecision, 1e-12);
             EXPECT_EQ(2, p.GetNumAaaPosition());
             // Muzzles are numbered from 0 in the order they were defined, so index 1 is the
             // second of the two.
             ExpectVec(KxVec3(-0.3, 0.0, 4.0), p.aaaPosition[1]);
             EXPECT_EQ(1, p.GetNumSamPosition());
             ExpectVec(KxVec3(0.8, 0.0, 2.0), p.samPosition[0]);
             ExpectVec(KxVec3(0.0, 8.0, -20.0), p.GetSamMountPoint());
             EXPECT_NEAR(5.0 * deg, p.samMinPitch, 1e-12);
             EXPECT_NEAR(80.0 * deg, p.samMaxPitch, 1e-12);
             EXPECT_EQ(4, p.samReloadCount);
             EXPECT_DOUBLE_EQ(12.5, p.samReloadTime);
             // The missiles ready in the launcher start at the full load of 4, equal to
             // samReloadCount, before any shot or reload.
             EXPECT_EQ(4, p.samLeftInLoad);
             EXPECT_EQ(WZWEAPON_AIM120, p.GetMissileType());
             EXPECT_EQ(KXTRUE, p.syncAaaSam);
             EXPECT_EQ(KXTRUE, p.TrackAirTarget());
             // Floating is a property of its own: the kind is WZGROUNDTYPE_SHIP and the answer is
             // still KXFALSE.
             EXPECT_EQ(KXFALSE, p.CanFloat());
             // Other flag bits may be set too, so the one bit is masked out and compared with
             // zero. The 0u keeps the comparison unsigned.
             EXPECT_NE(0u, p.GetGroundFlags() & WzGroundProperty::FLAG_USEAIMAT);
             ExpectVec(KxVec3(0.0, 6.0, 0.0), p.GetAimAtPoint());
             ASSERT_EQ(2, p.GetNumTurret());
             EXPECT_EQ(WZWEAPON_RKT, p.GetTurretProperty(1).weaponType);
             // The mounting heading is kept in radians, so a turret facing backwards reads as pi.
             EXPECT_NEAR(M_PI, p.GetTurretProperty(1).attitude.h(), 1e-12);
             EXPECT_EQ(KXTRUE, p.GetHasAntiAirTurret());
             EXPECT_EQ(KXTRUE, p.GetHasAntiGroundTurret());
             EXPECT_EQ(KXTRUE, p.GetHasGunnerControlledTurret());
             EXPECT_EQ(KXFALSE, p.GetHasPilotControlledTurret());
         }},
    };
    // Declared outside the loop so that one capture covers all rows. Take hands over what was
    // printed since the last call, and the row checks depend on that.
    WzStderrCapture capture;
    for (const FixtureCase &c : cases) {
        SCOPED_TRACE(c.file);
        GroundPropertyProbe prop;
        KxWString carrier;
        // A name is put in beforehand so that the zero length below shows LoadProperty clearing
        // it, not merely leaving an empty string alone.
        carrier.Set(L"left over");
        ASSERT_EQ(KXOK, LoadGroundDefinition(prop, c.file, carrier));
        EXPECT_EQ(c.kind, prop.GetGroundType());
        EXPECT_EQ(0, carrier.Strlen());
        EXPECT_EQ("", capture.Take());
        c.check(prop);
    }
}

// One line sent to a new property. The expected stderr text is not part of the row, because the
// loop derives it from result and line.
struct GroundLineCase {
    const char *what;
    std::vector<const char *> before;  // lines sent first, each must succeed
    const char *line;
    KXRESULT result;
    std::function<void(GroundPropertyProbe &)> check;
};

TEST(GroundDefinitionLine, KeywordCases)
{
    const GroundLineCase cases[] = {
        {"a lower-case kind is upper-cased", {}, "GRNDTYPE tank", KXOK, [](GroundPropertyProbe &p) { EXPECT_EQ(WZGROUNDTYPE_TANK, p.GetGroundType()); }},
        {"every kind word", {}, "GRNDTYPE NavyShip", KXOK, [](GroundPropertyProbe &p) { EXPECT_EQ(WZGROUNDTYPE_NAVYSHIP, p.GetGroundType()); }},
        {"an unknown kind fails and keeps the kind",
         {"GRNDTYPE SHIP"},
         "GRNDTYPE BOAT",
         KXERR,
         [](GroundPropertyProbe &p) { EXPECT_EQ(WZGROUNDTYPE_SHIP, p.GetGroundType()); }},
        {"landing aid in lower case", {}, "VISLDAID papi", KXOK, [](GroundPropertyProbe &p) { EXPECT_EQ(KXTRUE, p.IsPapi()); }},
        {"landing aid VASI", {}, "VISLDAID VASI", KXOK, [](GroundPropertyProbe &p) { EXPECT_EQ(KXTRUE, p.IsVasi()); }},
        {"landing aid without a word", {}, "VISLDAID", KXERR, [](GroundPropertyProbe &p) { EXPECT_EQ(KXFALSE, p.IsPapi()); }},
        {"turret controller compared exactly",
         {"NMTURRET 1"},
         "TURRETCT 0 pilot",
         KXERR,
         [](GroundPropertyProbe &p) { EXPECT_EQ(KXFALSE, p.GetHasPilotControlledTurret()); }},
        {"turret controller PILOT",
         {"NMTURRET 1"},
         "TURRETCT 0 PILOT",
         KXOK,
         [](GroundPropertyProbe &p) { EXPECT_EQ(KXTRUE, p.GetHasPilotControlledTurret()); }},
        {"keyword by index", {}, "*6 30kt", KXOK, [](GroundPropertyProbe &p) { EXPECT_NEAR(30.0 * kt, p.GetMaxSpeed(), 1e-12); }},
        {"index of a turret line", {"NMTURRET 2"}, "*51 1 75", KXOK, [](GroundPropertyProbe &p) { EXPECT_EQ(75, p.GetTurretProperty(1).maxNumBullet); }},
        {"index past the table", {}, "*92 30kt", KXERR, [](GroundPropertyProbe &p) { EXPECT_EQ(0.0, p.GetMaxSpeed()); }},
        {"index below the table", {}, "*-1 30kt", KXERR, [](GroundPropertyProbe &p) { EXPECT_EQ(0.0, p.GetMaxSpeed()); }},
        {"REM is no comment", {}, "REM a remark", KXERR, [](GroundPropertyProbe &) {}},
        {"keywords are case-sensitive", {}, "maxspeed 30kt", KXERR, [](GroundPropertyProbe &p) { EXPECT_EQ(0.0, p.GetMaxSpeed()); }},
        {"a comment line", {}, "# MAXSPEED 30kt", KXOK, [](GroundPropertyProbe &p) { EXPECT_EQ(0.0, p.GetMaxSpeed()); }},
        {"a blank line", {}, "   \t ", KXOK, [](GroundPropertyProbe &) {}},
        {"STRENGTH without a number is 0", {"STRENGTH 30"}, "STRENGTH", KXOK, [](GroundPropertyProbe &p) { EXPECT_EQ(0, p.GetDamageTolerance()); }},
        {"a malformed integer reads as 0", {"INITISAM 4"}, "INITISAM many", KXOK, [](GroundPropertyProbe &p) { EXPECT_EQ(0, p.GetNumSAM()); }},
        {"MAXSPEED without a value fails", {"MAXSPEED 10m/s"}, "MAXSPEED", KXERR, [](GroundPropertyProbe &p) { EXPECT_EQ(10.0, p.GetMaxSpeed()); }},
        {"a number without a unit fails", {"MAXSPEED 10m/s"}, "MAXSPEED 20", KXERR, [](GroundPropertyProbe &p) { EXPECT_EQ(10.0, p.GetMaxSpeed()); }},
        {"an endless value fails", {"GUNRANGE 100m"}, "GUNRANGE 1e999m", KXERR, [](GroundPropertyProbe &p) { EXPECT_EQ(100.0, p.GetAAARange()); }},
        {"a third AAA muzzle fails",
         {"AAAPOSIT 1m 0m 2m", "AAAPOSIT -1m 0m 2m"},
         "AAAPOSIT 0m 5m 2m",
         KXERR,
         [](GroundPropertyProbe &p) {
             // The refused third line changes neither the count nor the last muzzle stored: index
             // 1 still holds x = -1 from the second line. The row also shows that two muzzles are
             // accepted.
             EXPECT_EQ(2, p.GetNumAaaPosition());
             ExpectVec(KxVec3(-1.0, 0.0, 2.0), p.aaaPosition[1]);
         }},
        {"a muzzle that fails to parse still counts", {}, "SAMPOSIT 1m 0m 2", KXERR, [](GroundPropertyProbe &p) { EXPECT_EQ(1, p.GetNumSamPosition()); }},
        {"the default muzzle counts",
         {},
         "AAAPOSIT 0m 1m 9m",
         KXOK,
         [](GroundPropertyProbe &p) {
             // The first AAAPOSIT takes the place of a default muzzle instead of adding to it, so
             // the count is 1. The other two weapons keep their defaults, two muzzles for SAM and
             // one for the cannon. The SAMPOSIT row above relies on the same rule: its failed line
             // brings the SAM count from 2 to 1.
             EXPECT_EQ(1, p.GetNumAaaPosition());
             EXPECT_EQ(2, p.GetNumSamPosition());
             EXPECT_EQ(1, p.GetNumCannonPosition());
         }},
        {"NONE clears the user controls and ends the list",
         {},
         "USERCTRL GUN NONE DRIVE",
         KXOK,
         [](GroundPropertyProbe &p) { EXPECT_EQ(0u, p.GetUserControl()); }},
        {"user controls in any case, unknown words ignored",
         {},
         "USERCTRL sam Gun HORN atm",
         KXOK,
         [](GroundPropertyProbe &p) {
             // Exact equality shows two things: HORN adds no bit, and it does not stop the
             // reading, since atm after it still counts. NONE differs, because in the row above
             // the DRIVE that follows it is not read.
             EXPECT_EQ((unsigned int)(WzGroundProperty::USERCTRL_SAM | WzGroundProperty::USERCTRL_GUN | WzGroundProperty::USERCTRL_ATM), p.GetUserControl());
         }},
        {"after NMTURRET 0 no turret takes ammunition",
         {"NMTURRET 2", "NMTURRET 0"},
         "TURRETAM 0 100",
         KXERR,
         [](GroundPropertyProbe &p) { EXPECT_EQ(0, p.GetNumTurret()); }},
        {"NMTURRET 64 is the most", {}, "NMTURRET 64", KXOK, [](GroundPropertyProbe &p) { EXPECT_EQ(64, p.GetNumTurret()); }},
        {"NMTURRET above 64 is refused", {"NMTURRET 3"}, "NMTURRET 65", KXERR, [](GroundPropertyProbe &p) { EXPECT_EQ(3, p.GetNumTurret()); }},
        {"NMTURRET below 0 is refused", {"NMTURRET 3"}, "NMTURRET -1", KXERR, [](GroundPropertyProbe &p) { EXPECT_EQ(3, p.GetNumTurret()); }},
        {"a turret index past the count",
         {"NMTURRET 1"},
         "TURRETRG 1 100m",
         KXERR,
         [](GroundPropertyProbe &p) { EXPECT_EQ(WzRotatingTurretProperty().range, p.GetTurretProperty(0).range); }},
        {"MINAIMPI sets all three",
         {},
         "MINAIMPI -5deg",
         KXOK,
         [](GroundPropertyProbe &p) {
             // One keyword writes three separate fields, so each is checked. A weapon left out
             // would keep its own default limit while the line still returned KXOK.
             EXPECT_NEAR(-5.0 * deg, p.aaaMinPitch, 1e-12);
             EXPECT_NEAR(-5.0 * deg, p.samMinPitch, 1e-12);
             EXPECT_NEAR(-5.0 * deg, p.cannonMinPitch, 1e-12);
         }},
        {"MAXAIMPI sets all three",
         {},
         "MAXAIMPI 70deg",
         KXOK,
         [](GroundPropertyProbe &p) {
             EXPECT_NEAR(70.0 * deg, p.aaaMaxPitch, 1e-12);
             EXPECT_NEAR(70.0 * deg, p.samMaxPitch, 1e-12);
             EXPECT_NEAR(70.0 * deg, p.cannonMaxPitch, 1e-12);
         }},
        {"IDENTIFY quoted with blanks", {}, "IDENTIFY \"patrol boat\"", KXOK, [](GroundPropertyProbe &p) { EXPECT_STREQ("PATROL_BOAT", p.GetIdentifier()); }},
        {"a flag that is neither TRUE nor FALSE keeps its value",
         {"CANFLOAT TRUE"},
         "CANFLOAT MAYBE",
         KXERR,
         [](GroundPropertyProbe &p) { EXPECT_EQ(KXTRUE, p.CanFloat()); }},
        {"a flag cleared", {"ANTIGRND TRUE"}, "ANTIGRND FALSE", KXOK, [](GroundPropertyProbe &p) { EXPECT_EQ(KXFALSE, p.IsAntiGround()); }},
        {"GAMEOBJE TRUE clears the non-game flag",
         {"GAMEOBJE FALSE"},
         "GAMEOBJE TRUE",
         KXOK,
         [](GroundPropertyProbe &p) { EXPECT_EQ(KXFALSE, p.IsNonGameObject()); }},
        {"the aim-at flag is set even when the point fails",
         {},
         "USEAIMAT 1m 2m",
         KXERR,
         [](GroundPropertyProbe &p) {
             // The flag is set before the point is parsed. With two numbers in place of three the
             // line fails, yet the flag stays on and the point keeps its zero default.
             EXPECT_NE(0u, p.GetGroundFlags() & WzGroundProperty::FLAG_USEAIMAT);
             ExpectVec(KxVec3(0.0, 0.0, 0.0), p.GetAimAtPoint());
         }},
        {"a vector that fails keeps the position",
         {"POSITION 1m 2m 3m"},
         "POSITION 4m 5m",
         KXERR,
         [](GroundPropertyProbe &p) { ExpectVec(KxVec3(1.0, 2.0, 3.0), p.GetPosition()); }},
        {"POSITION rebuilds the matrix",
         {},
         "POSITION 10m 0m -4m",
         KXOK,
         [](GroundPropertyProbe &p) {
             // The last argument 1.0 makes Mul treat the vector as a point, so the translation
             // applies, and the object's origin lands on its position. A position stored without
             // rebuilding the matrix would give (0, 0, 0) here.
             KxVec3 world;
             p.GetMatrix().Mul(world, KxVec3(0.0, 0.0, 0.0), 1.0);
             ExpectVec(KxVec3(10.0, 0.0, -4.0), world);
         }},
        {"a missile word that names no weapon fails",
         {"MSSLTYPE AGM65"},
         "MSSLTYPE PEBBLE",
         KXERR,
         [](GroundPropertyProbe &p) { EXPECT_EQ(WZWEAPON_AGM65, p.GetMissileType()); }},
        {"a camera of an unknown kind adds nothing",
         {},
         "EXCAMERA Side 1m 2m 3m 0deg 0deg 0deg ABOVE",
         KXERR,
         [](GroundPropertyProbe &p) { EXPECT_EQ(0, p.GetNumAdditionalView()); }},
        {"a camera kind compared exactly",
         {},
         "EXCAMERA Side 1m 2m 3m 0deg 0deg 0deg cabin",
         KXERR,
         [](GroundPropertyProbe &p) { EXPECT_EQ(0, p.GetNumAdditionalView()); }},
        {"a camera with too few words",
         {},
         "EXCAMERA Side 1m 2m 3m 0deg 0deg 0deg",
         KXERR,
         [](GroundPropertyProbe &p) { EXPECT_EQ(0, p.GetNumAdditionalView()); }},
        {"a camera at an endless angle",
         {},
         "EXCAMERA Side 1m 2m 3m 0deg 1e999deg 0deg CABIN",
         KXERR,
         [](GroundPropertyProbe &p) { EXPECT_EQ(0, p.GetNumAdditionalView()); }},
        {"a cabin camera",
         {},
         "EXCAMERA Side 1m 2m 3m 0deg 0deg 0deg CABIN",
         KXOK,
         [](GroundPropertyProbe &p) {
             // The same line as in the failing rows above, but with a kind word that is known and
             // spelt exactly, which shows that the kind was what those rows failed on.
             ASSERT_EQ(1, p.GetNumAdditionalView());
             EXPECT_EQ((int)WzAdditionalViewpoint::KIND_CABIN, p.GetAdditionalView(0)->kind);
         }},
        {"SAMRLOAD needs two words", {}, "SAMRLOAD 4", KXERR, [](GroundPropertyProbe &p) { EXPECT_EQ(0, p.samReloadCount); }},
        {"commas separate words", {}, "AAAMOUNT 1m,2m,3m", KXOK, [](GroundPropertyProbe &p) { ExpectVec(KxVec3(1.0, 2.0, 3.0), p.GetAaaMountPoint()); }},
        {"a line end is not part of the last word", {}, "MAXSPEED 10m/s\r\n", KXOK, [](GroundPropertyProbe &p) { EXPECT_EQ(10.0, p.GetMaxSpeed()); }},
    };
    WzStderrCapture capture;
    for (const GroundLineCase &c : cases) {
        SCOPED_TRACE(c.what);
        GroundPropertyProbe prop;
        for (const char *line : c.before) {
            // This ASSERT stands in the test body, so a set-up line that fails ends the whole
            // test. The rows that follow would then not run, unlike after an ASSERT inside a check
            // lambda.
            ASSERT_EQ(KXOK, prop.SendCommand(line)) << line;
        }
        // Drops whatever the set-up lines printed, so that the next Take holds the output of the
        // line under test alone.
        capture.Take();
        EXPECT_EQ(c.result, prop.SendCommand(c.line));
        const std::string printed = capture.Take();
        // A line that succeeds must print nothing. One that fails is echoed as it was sent, so
        // "MAXSPEED 20" gives "Error:MAXSPEED 20" and a line end. No line number follows, because
        // SendCommand knows no file.
        EXPECT_EQ(c.result == KXOK ? std::string() : "Error:" + std::string(c.line) + "\n", printed);
        // Runs for failed lines as well, since most of those rows check that the earlier value
        // survived.
        c.check(prop);
    }
}

TEST(GroundDefinitionLine, MinimumDamageKeyword)
{
    const struct {
        const char *line;
        int expected;
    } cases[] = {{"MINIDAMG 5", 5}, {"MINIDAMG 0", 0}, {"MINIDAMG x", 0}};
    for (const auto &c : cases) {
        GroundPropertyProbe prop;
        // Starting from 9 makes a written 0 differ from a field left alone. "MINIDAMG x" must
        // return KXOK and store 0, following the rule that a malformed integer reads as 0.
        ASSERT_EQ(KXOK, prop.SendCommand("MINIDAMG 9"));
        EXPECT_EQ(KXOK, prop.SendCommand(c.line));
        EXPECT_EQ(c.expected, prop.GetMinimumDamage()) << c.line;
    }
}

// A whole text given as lines, with its expected result, output and effect. The check also
// receives the carrier name, which a load returns beside the property.
struct LoadCase {
    const char *what;
    std::vector<std::string> lines;
    KXRESULT result;
    // The text must match completely. A nullptr asks the loop to build the message from the first
    // line instead, which suits rows whose line is too long to write out twice.
    const char *message;  // what wzStderr shows
    std::function<void(GroundPropertyProbe &, const KxWString &)> check;
};

TEST(GroundDefinitionFile, LoadCases)
{
    // IDENTIFY turns its word into capitals, as the "patrol boat" row shows, so a capital letter
    // lets the 300 characters be compared unchanged.
    const std::string longName(300, 'Q');
    // With the 8 letters of STRENGTH in front, the value starts at offset 268. Were the line split
    // within the blanks, "STRENGTH" alone would set 0 and "12" would be taken as a line of its
    // own.
    const std::string padding(260, ' ');
    const LoadCase cases[] = {
        {"a comment line is skipped",
         {"# REM STRENGTH 1", "STRENGTH 7"},
         KXOK,
         "",
         [](GroundPropertyProbe &p, const KxWString &) { EXPECT_EQ(7, p.GetDamageTolerance()); }},
        {"REM fails the load, the lines before kept",
         {"STRENGTH 7", "REM a remark", "STRENGTH 9"},
         KXERR,
         "Error:REM a remark\ntest.dat line 2\n",
         [](GroundPropertyProbe &p, const KxWString &) { EXPECT_EQ(7, p.GetDamageTolerance()); }},
        {"TURRETAM after NMTURRET 0 fails the load",
         {"NMTURRET 0", "TURRETAM 0 100"},
         KXERR,
         "Error:TURRETAM 0 100\ntest.dat line 2\n",
         [](GroundPropertyProbe &p, const KxWString &) { EXPECT_EQ(0, p.GetNumTurret()); }},
        {"NMTURRET 65 fails the load",
         {"NMTURRET 65"},
         KXERR,
         "Error:NMTURRET 65\ntest.dat line 1\n",
         [](GroundPropertyProbe &p, const KxWString &) { EXPECT_EQ(0, p.GetNumTurret()); }},
        {"a long line is read whole",
         {"IDENTIFY " + longName},
         KXOK,
         "",
         [longName](GroundPropertyProbe &p, const KxWString &) { EXPECT_EQ(longName, std::string(p.GetIdentifier())); }},
        {"a value far along a line is not cut off into a line of its own",
         {"STRENGTH" + padding + "12"},
         KXOK,
         "",
         [](GroundPropertyProbe &p, const KxWString &) { EXPECT_EQ(12, p.GetDamageTolerance()); }},
        {"a long bad line fails once, whole",
         {"MAXSPEED" + padding + "fast"},
         KXERR,
         nullptr,
         [](GroundPropertyProbe &p, const KxWString &) { EXPECT_EQ(0.0, p.GetMaxSpeed()); }},
        {"CARRIER names the carrier file",
         {"CARRIER deck/carrier.dat", "STRENGTH 3"},
         KXOK,
         "",
         [](GroundPropertyProbe &p, const KxWString &carrier) {
             // The carrier name is held as a wide string, so it is encoded to UTF-8 before the
             // comparison. The name comes back just as written in the line, with no directory put
             // in front.
             KxString utf8;
             utf8.EncodeUTF8(carrier.Txt());
             EXPECT_STREQ("deck/carrier.dat", utf8.Txt());
             // The line after CARRIER must still take effect, so naming a carrier does not end the
             // load.
             EXPECT_EQ(3, p.GetDamageTolerance());
         }},
        {"CARRIER alone changes nothing", {"CARRIER"}, KXOK, "", [](GroundPropertyProbe &, const KxWString &carrier) { EXPECT_EQ(0, carrier.Strlen()); }},
    };
    WzStderrCapture capture;
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(c.what);
        GroundPropertyProbe prop;
        KxWString carrier;
        // Filled beforehand so that a load has something to clear. The row with CARRIER and no
        // name expects length 0, which proves the old text is gone and nothing replaced it.
        carrier.Set(L"from before");
        capture.Take();
        EXPECT_EQ(c.result, LoadLines(prop, c.lines, carrier));
        const std::string printed = capture.Take();
        if (c.message != nullptr) {
            // One side is a std::string, so this compares the characters and not the pointers.
            EXPECT_EQ(c.message, printed);
        } else {
            // The message must carry the entire first line and appear once. A line read in pieces
            // would be echoed in part or reported with another line number.
            EXPECT_EQ("Error:" + c.lines[0] + "\ntest.dat line 1\n", printed);
        }
        c.check(prop, carrier);
    }
}

// A load that finds no file returns KXERR without printing, whereas a bad line prints its text and
// number. The carrier is still emptied, so a caller does not keep a name from an earlier load.
TEST(GroundDefinitionFile, MissingFileFailsSilently)
{
    WzStderrCapture capture;
    GroundPropertyProbe prop;
    KxWString carrier;
    carrier.Set(L"x");
    EXPECT_EQ(KXERR, LoadGroundDefinition(prop, "no_such_ground.dat", carrier));
    EXPECT_EQ(0, carrier.Strlen());
    EXPECT_EQ("", capture.Take());
}

TEST(GroundState, CapturedLinesRestoreTheState)
{
    GroundPropertyProbe prop;
    // The captured lines carry two decimals, so every number here has at most two and survives the
    // trip through text. A heading of 1.234 would come back as 1.23 and fail the comparisons
    // below.
    prop.SetPositionAndAttitude(KxVec3(120.25, 3.5, -40.75), KxAtt3(1.25, -0.5, 0.25));
    prop.SetDamageTolerance(33);
    prop.SetNumAaaBullet(1234);
    ASSERT_EQ(KXOK, prop.SendCommand("INITISAM 6"));
    ASSERT_EQ(KXOK, prop.SendCommand("INITCANO 21"));
    KxArray<KxString> lines;
    prop.CaptureState(lines);
    // Guards the indexing below: keywords has six entries, and a longer capture would read past
    // its end.
    ASSERT_EQ(6, lines.GetN());
    const char *keywords[] = {"POSITION ", "ATTITUDE ", "STRENGTH ", "INITIGUN ", "INITISAM ", "INITCANO "};
    GroundPropertyProbe copy;
    for (long i = 0; i < lines.GetN(); ++i) {
        // Nine characters are the eight-letter keyword and the blank after it, so a longer word
        // with the same beginning would not pass. The order of the lines is checked as well, since
        // index i picks both.
        EXPECT_EQ(0, strncmp(lines[i].Txt(), keywords[i], 9)) << lines[i].Txt();
        // Each captured line is replayed as an ordinary definition line, so the output of
        // CaptureState has to remain readable by SendCommand.
        EXPECT_EQ(KXOK, copy.SendCommand(lines[i].Txt())) << lines[i].Txt();
    }
    ExpectVec(prop.GetPosition(), copy.GetPosition());
    EXPECT_DOUBLE_EQ(1.25, copy.GetAttitude().h());
    EXPECT_DOUBLE_EQ(-0.5, copy.GetAttitude().p());
    EXPECT_DOUBLE_EQ(0.25, copy.GetAttitude().b());
    EXPECT_EQ(33, copy.GetDamageTolerance());
    EXPECT_EQ(1234, copy.GetNumAaaBullet());
    EXPECT_EQ(6, copy.GetNumSAM());
    EXPECT_EQ(21, copy.GetNumCannon());
    KxVec3 a, b;
    // The fields may agree while a matrix is stale, so the same point is sent through both
    // matrices. It lies off the origin on all three axes, which lets the attitude affect the
    // result and not just the position.
    prop.GetMatrix().Mul(a, KxVec3(1.0, 2.0, 3.0), 1.0);
    copy.GetMatrix().Mul(b, KxVec3(1.0, 2.0, 3.0), 1.0);
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

// A plain value of each kind of reader, read in one of its units and kept in the program's.
TEST(GroundDefinitionRows, ValuesReadInTheirUnits)
{
    // Expected values are in metres, radians, m/s and seconds: 30 ft * 0.3048 = 9.144 m, 36 km/h =
    // 10 m/s and 3 in = 0.0762 m. The SYNCAASA row also shows that TRUE may be written in small
    // letters.
    const struct {
        const char *line;
        std::function<void(GroundPropertyProbe &)> check;
    } cases[] = {
        {"HTRADIUS 30ft", [](GroundPropertyProbe &p) { EXPECT_NEAR(9.144, p.GetOutsideRadius(), 1e-9); }},
        {"MAXROTAT 90deg", [](GroundPropertyProbe &p) { EXPECT_NEAR(M_PI / 2.0, p.GetMaxRotation(), 1e-9); }},
        {"MAXSPDRV 36km/h", [](GroundPropertyProbe &p) { EXPECT_NEAR(10.0, p.maxSpeedReverse, 1e-9); }},
        {"SYNCAASA true", [](GroundPropertyProbe &p) { EXPECT_EQ(KXTRUE, p.syncAaaSam); }},
        {"AAAMOUNT 1ft 2m 3in", [](GroundPropertyProbe &p) { ExpectVec(KxVec3(0.3048, 2.0, 0.0762), p.GetAaaMountPoint()); }},
        {"INITIGUN 750", [](GroundPropertyProbe &p) { EXPECT_EQ(750, p.GetNumAaaBullet()); }},
        {"SUBSTNAM TANK2", [](GroundPropertyProbe &p) { EXPECT_STREQ("TANK2", p.GetSubstIdName()); }},
        {"AAAINTVL 0.25sec", [](GroundPropertyProbe &p) { EXPECT_EQ(0.25, p.aaaInterval); }},
    };
    WzStderrCapture capture;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        GroundPropertyProbe prop;
        EXPECT_EQ(KXOK, prop.SendCommand(c.line));
        c.check(prop);
    }
    EXPECT_EQ("", capture.Take());
}

// The state lines name their units, and their numbers as the file writes them.
TEST(GroundDefinitionRows, StateLinesAreWrittenInTheFileUnits)
{
    GroundPropertyProbe prop;
    const char *const sent[] = {"POSITION 1m 2ft -3.456m", "ATTITUDE 90deg 0deg -45deg", "STRENGTH 7", "INITIGUN 100", "INITISAM 2", "INITCANO 3"};
    for (const char *line : sent) {
        ASSERT_EQ(KXOK, prop.SendCommand(line)) << line;
    }
    KxArray<KxString> lines;
    prop.CaptureState(lines);
    // Written in metres and radians whatever unit was sent, rounded to two decimals: 2 ft is
    // 0.6096 m and becomes 0.61, -3.456 becomes -3.46, 90 degrees is 1.5708 and becomes 1.57, and
    // -45 degrees is -0.7854 and becomes -0.79. Restoring from these lines is therefore exact only
    // to that precision.
    const char *const written[] = {
        "POSITION 1.00m 0.61m -3.46m", "ATTITUDE 1.57rad 0.00rad -0.79rad", "STRENGTH 7", "INITIGUN 100", "INITISAM 2", "INITCANO 3"};
    ASSERT_EQ(6, lines.GetN());
    for (long i = 0; i < lines.GetN(); ++i) {
        EXPECT_STREQ(written[i], lines[i].Txt());
    }
}

TEST(GroundState, CopyStateTakesTheStateNotTheCharacteristics)
{
    GroundPropertyProbe from;
    // Both objects get one turret, so turret state 0 exists on each side when the ammunition count
    // is copied and read.
    ASSERT_EQ(KXOK, from.SendCommand("NMTURRET 1"));
    ASSERT_EQ(KXOK, from.SendCommand("MAXSPEED 9m/s"));
    from.SetPositionAndAttitude(KxVec3(5.0, 0.0, 7.0), KxAtt3(0.5, 0.0, 0.0));
    from.SetDamageTolerance(3);
    from.SetState(WZGNDDEAD);
    from.StartFiringCannon();
    from.ToggleLight();
    from.SetWhoIsInControl(WZCONTROLLER_AUTODRIVE);
    from.SetSamAim(KxAtt3(0.1, 0.2, 0.0));
    from.GetTurretState(0).numBullet = 17;
    GroundPropertyProbe to;
    ASSERT_EQ(KXOK, to.SendCommand("NMTURRET 1"));
    // Set on the target beforehand, so that WZWEAPON_NULL after the copy shows CopyState
    // overwriting the choice.
    to.weaponOfChoice = WZWEAPON_GUN;
    to.CopyState(from);
    ExpectVec(KxVec3(5.0, 0.0, 7.0), to.GetPosition());
    EXPECT_EQ(3, to.GetDamageTolerance());
    EXPECT_EQ(WZGNDDEAD, to.GetState());
    EXPECT_EQ(KXFALSE, to.IsAlive());
    EXPECT_EQ(KXTRUE, to.IsFiringCannon());
    // A single toggle turns on two light bits together, which gives 3.
    EXPECT_EQ(3, (int)to.GetLights());
    EXPECT_EQ(WZCONTROLLER_AUTODRIVE, to.GetWhoIsInControl());
    EXPECT_DOUBLE_EQ(0.2, to.GetSamAim().p());
    EXPECT_EQ(17, to.GetTurretState(0).numBullet);
    EXPECT_EQ(0.0, to.GetMaxSpeed());                  // a characteristic, not copied
    EXPECT_EQ(WZWEAPON_NULL, to.GetWeaponOfChoice());  // the state starts over
}

// Answers the search key of one object.
class OneKeyLookup : public FakeLookup {
public:
    // Any non-null handle gets the same key, and the object behind it is not read. The cast gives
    // both branches of the conditional one type.
    unsigned int GetSearchKey(const WzExistence *object) const override { return object != nullptr ? 4711u : (unsigned int)nullSearchKey; }
};

TEST(GroundState, Accessors)
{
    GroundPropertyProbe prop;
    EXPECT_EQ(KXTRUE, prop.IsAlive());
    // The boundary of IsActive: a tolerance of 0 is inactive and 1 is active. IsAlive is a
    // different question, which the copy test above answers with KXFALSE for the state WZGNDDEAD.
    prop.SetDamageTolerance(0);
    EXPECT_EQ(KXFALSE, prop.IsActive());
    prop.SetDamageTolerance(1);
    EXPECT_EQ(KXTRUE, prop.IsActive());

    OneKeyLookup sim;
    // Before a target is set the key is 0x7fffffff, the value that stands for no object.
    EXPECT_EQ(0x7fffffffu, prop.GetAirTargetKey(sim));
    // Its address serves as a non-null handle that can be compared. The calls below need to store
    // and return it, not look into it.
    int anything = 0;
    WzExistence *target = reinterpret_cast<WzExistence *>(&anything);  // a handle the lookup answers for
    EXPECT_EQ(KXTRUE, prop.SetAirTarget(target));
    EXPECT_EQ(4711u, prop.GetAirTargetKey(sim));

    WzGround *carrier = reinterpret_cast<WzGround *>(&anything);  // held, never used
    EXPECT_EQ(KXFALSE, prop.IsOnCarrier());
    prop.AfterLoadedOnCarrier(carrier);
    EXPECT_EQ(KXTRUE, prop.IsOnCarrier());
    EXPECT_EQ(carrier, prop.OnThisCarrier());
    // InitializeState takes the object off its carrier. It is then loaded again, because unloading
    // would otherwise have nothing to undo and its check would prove nothing.
    prop.InitializeState();
    EXPECT_EQ(KXFALSE, prop.IsOnCarrier());  // a new flight starts off any carrier
    prop.AfterLoadedOnCarrier(carrier);
    prop.AfterUnloadedFromCarrier();
    EXPECT_EQ(nullptr, prop.OnThisCarrier());
    prop.SetOwner(carrier);
    prop.Initialize();
    EXPECT_EQ(nullptr, prop.GetOwner());

    // The toggle switches both bits as a pair, from 0 to 3 and back to 0.
    prop.ToggleLight();
    EXPECT_EQ(3, (int)prop.GetLights());
    prop.ToggleLight();
    EXPECT_EQ(0, (int)prop.GetLights());

    // Guns and missiles are emptied to reach the state without weapons. No cannon line has been
    // sent yet, so KXFALSE also shows that the cannon count starts at 0; one round is then enough
    // to turn the answer.
    ASSERT_EQ(KXOK, prop.SendCommand("INITIGUN 0"));
    ASSERT_EQ(KXOK, prop.SendCommand("INITISAM 0"));
    EXPECT_EQ(KXFALSE, prop.HasWeapon());
    ASSERT_EQ(KXOK, prop.SendCommand("INITCANO 1"));
    EXPECT_EQ(KXTRUE, prop.HasWeapon());
    // No missile has been fired, so there is no wait left at time 5.0.
    EXPECT_DOUBLE_EQ(0.0, prop.GetTimeBeforeNextMissileCanBeShot(5.0));
    EXPECT_NEAR(M_PI / 6.0, prop.GetSAMRadarAngle(), 1e-15);
}

TEST(GroundState, UserViewPointFollowsTheWeaponOfChoice)
{
    GroundPropertyProbe prop;
    ASSERT_EQ(KXOK, prop.SendCommand("AAAGUNNR 0m 3m 1m"));
    ASSERT_EQ(KXOK, prop.SendCommand("AAAOFFST 0m 0m -2m"));
    ASSERT_EQ(KXOK, prop.SendCommand("SAMGUNNR 1m 2m 0m"));
    ASSERT_EQ(KXOK, prop.SendCommand("SAMOFFST 0m 0m 4m"));
    ASSERT_EQ(KXOK, prop.SendCommand("COCKPITP 0m 1m 2m"));
    // With a level aim straight ahead the AAA offset is added unturned: gunner (0, 3, 1) plus
    // offset (0, 0, -2) gives the eye at (0, 3, -1).
    prop.SetAaaAim(KxAtt3(0.0, 0.0, 0.0));
    KxVec3 samOffset;
    const KxAtt3 samAim(M_PI / 2.0, 0.0, 0.0);
    prop.SetSamAim(samAim);
    // The expected offset is turned with the same attitude the property aims by, so the rows do
    // not have to assume which way a positive heading turns.
    samAim.Mul(samOffset, KxVec3(0.0, 0.0, 4.0));
    // AIM9 and AGM65 both look from the SAM gunner's place. No weapon and RKT both fall back to
    // the cockpit position, (0, 1, 2).
    const struct {
        WZWEAPONTYPE choice;
        KxVec3 eye;
    } cases[] = {
        {WZWEAPON_GUN, KxVec3(0.0, 3.0, -1.0)},
        {WZWEAPON_AIM9, KxVec3(1.0, 2.0, 0.0) + samOffset},
        {WZWEAPON_AGM65, KxVec3(1.0, 2.0, 0.0) + samOffset},
        {WZWEAPON_NULL, KxVec3(0.0, 1.0, 2.0)},
        {WZWEAPON_RKT, KxVec3(0.0, 1.0, 2.0)},
    };
    // Makes sure the table tests a real turn: at a heading of 90 degrees the 4 m behind z move
    // over to x, so the size of x is about 4. Had the offset stayed on z, a view point that
    // ignores the aim would pass.
    EXPECT_GT(fabs(samOffset.x), 3.9);  // the SAM aim turns the offset sideways
    for (const auto &c : cases) {
        SCOPED_TRACE((int)c.choice);
        prop.weaponOfChoice = c.choice;
        ExpectVec(c.eye, prop.GetUserViewPoint());
    }
}

TEST(GroundState, FirstPilotControlledTurret)
{
    GroundPropertyProbe prop;
    KxVec3 pos, dir;
    // With no turrets at all, both queries must report KXFALSE instead of giving a position or
    // direction.
    EXPECT_EQ(KXFALSE, prop.GetFirstPilotControlledTurretPosition(pos));
    EXPECT_EQ(KXFALSE, prop.GetFirstPilotControlledTurretDirection(dir));
    // NMTURRET comes first because the other lines are refused for an index at or past the count.
    // Turret 0 belongs to the gunner and sits far off at (9, 9, 9), so choosing the first turret
    // rather than the first pilot-controlled one would show at once.
    const char *lines[] = {"NMTURRET 2", "TURRETCT 0 GUNNER", "TURRETPO 0 9m 9m 9m 0deg 0deg 0deg", "TURRETCT 1 PILOT", "TURRETPO 1 0m 2m 1m 90deg 0deg 0deg"};
    for (const char *line : lines) {
        ASSERT_EQ(KXOK, prop.SendCommand(line)) << line;
    }
    prop.SetPositionAndAttitude(KxVec3(100.0, 0.0, 50.0), KxAtt3(0.0, 0.0, 0.0));
    ASSERT_EQ(KXTRUE, prop.GetFirstPilotControlledTurretPosition(pos));
    // The object is unturned, so the mounting position is simply added: (100, 0, 50) + (0, 2, 1) =
    // (100, 2, 51).
    ExpectVec(KxVec3(100.0, 2.0, 51.0), pos);
    ASSERT_EQ(KXTRUE, prop.GetFirstPilotControlledTurretDirection(dir));
    // Facing straight ahead in its own frame, the turret points where its mounting heading turns it.
    const KxVec3 expected = KxAtt3(M_PI / 2.0, 0.0, 0.0).GetForwardVector();
    ExpectVec(expected, dir);
    // A quarter turn must leave the direction entirely along x. The sign depends on the sense of
    // headings, so the size alone is checked here, and the comparison above covers the sign.
    EXPECT_NEAR(1.0, fabs(dir.x), 1e-9);
}

// A model whose landing-aid request a test reads.
class ProbeModel : public WzVisualDnm {
public:
    int Special(void) const { return specialRenderingRequirement; }
    double ApproachAngle(void) const { return approachAngle; }
    // The node state is dereferenced directly, so the name has to be that of a node in the loaded
    // model.
    const KxShellDnmContainer::NodeState &Node(const char *name) const { return *GetNodeState(GetDnmNodeNumberFromName(name)); }
};

// One node of each moving class, with the states the blends run between.
void LoadMovingParts(ProbeModel &model)
{
    // CLA gives the class that decides what moves a node, and each STA is a state starting with
    // its x, y, z offset. Nodes with a single state are turned, those with more are blended or
    // switched between them. Each blended node shifts along one axis by its own distance, so a
    // wrong blend shows in a number. The roof has no CLA line and should stay where it is. The
    // nullptr marks the end of the lines.
    const char *lines[] = {"DYNAMODEL",
                           "SRF aaah",
                           "CLA 1",
                           "STA 0 0 0 0 0 0 1",
                           "END",  //
                           "SRF aaap",
                           "CLA 2",
                           "STA 0 0 0 0 0 0 1",
                           "END",  //
                           "SRF samh",
                           "CLA 3",
                           "STA 0 0 0 0 0 0 1",
                           "END",  //
                           "SRF canp",
                           "CLA 6",
                           "STA 0 0 0 0 0 0 1",
                           "END",  //
                           "SRF radar",
                           "CLA 10",
                           "STA 0 0 0 0 0 0 1",
                           "END",  //
                           "SRF radar2",
                           "CLA 11",
                           "STA 0 0 0 0 0 0 1",
                           "END",  //
                           "SRF brake",
                           "CLA 16",
                           "STA 0 0 0 0 0 0 1",
                           "STA 0 4 0 0 0 0 1",
                           "END",  //
                           "SRF wheel",
                           "CLA 22",
                           "STA 0 0 0 0 0 0 1",
                           "END",  //
                           "SRF steer",
                           "CLA 23",
                           "STA 0 0 0 0 0 0 1",
                           "STA 1 0 0 0 0 0 1",
                           "STA 0 0 3 0 0 0 1",
                           "END",  //
                           "SRF light",
                           "CLA 33",
                           "STA 0 0 0 0 0 0 1",
                           "STA 0 7 0 0 0 0 1",
                           "END",  //
                           "SRF ldoor",
                           "CLA 40",
                           "STA 0 0 0 0 0 0 1",
                           "STA 2 0 0 0 0 0 1",
                           "END",  //
                           "SRF rear",
                           "CLA 42",
                           "STA 0 0 0 0 0 0 1",
                           "STA 0 0 -2 0 0 0 1",
                           "END",  //
                           "SRF anydoor",
                           "CLA 43",
                           "STA 0 0 0 0 0 0 1",
                           "STA 0 9 0 0 0 0 1",
                           "END",  //
                           "SRF roof",
                           "STA 0 0 0 0 0 0 1",
                           "END",  //
                           nullptr};
    KxTextMemoryInputStream in(lines);
    // ASSERT returns from this helper but not from the test that called it, so after a failed load
    // the caller carries on with the model as it is.
    ASSERT_EQ(KXOK, model.Load(in, nullptr));
}

// Opens more inner values on top of GroundPropertyProbe, so that tests can place steering, brake
// and doors directly without running any motion.
class VisualProbe : public GroundPropertyProbe {
public:
    using WzGroundProperty::brake;
    using WzGroundProperty::leftDoor;
    using WzGroundProperty::rearDoor;
    using WzGroundProperty::steering;
    using WzGroundProperty::wheelAngle;
};

// One pose: set changes a new property, and check reads the nodes after SetupVisual has carried
// the values over.
struct VisualCase {
    const char *what;
    std::function<void(VisualProbe &)> set;
    std::function<void(const ProbeModel &)> check;
};

TEST(GroundVisual, MovingPartsFollowTheState)
{
    const VisualCase cases[] = {
        {"aims relative to the object's heading",
         [](VisualProbe &p) {
             p.SetAttitude(KxAtt3(0.1, 0.0, 0.0));
             p.SetAaaAim(KxAtt3(0.4, 0.25, 0.0));
             p.SetSamAim(KxAtt3(-0.3, 0.0, 0.0));
             p.SetCannonAim(KxAtt3(0.1, 0.15, 0.0));
         },
         [](const ProbeModel &m) {
             // Aims are kept as world headings, and the node gets the aim less the object's
             // heading of 0.1. AAA at 0.4 gives 0.3, and SAM at -0.3 gives -0.4. Pitch is passed
             // on as it is.
             EXPECT_NEAR(0.3, m.Node("aaah").att.h(), 1e-9);
             EXPECT_NEAR(0.25, m.Node("aaap").att.p(), 1e-9);
             EXPECT_NEAR(-0.4, m.Node("samh").att.h(), 1e-9);
             EXPECT_NEAR(0.15, m.Node("canp").att.p(), 1e-9);
         }},
        {"steering right blends toward state 1", [](VisualProbe &p) { p.steering = 0.5; },
         [](const ProbeModel &m) {
             // Half steering goes half way from state 0 to state 1, whose x is 1. The z offset
             // belongs to state 2 and must not be mixed in.
             EXPECT_NEAR(0.5, m.Node("steer").pos.x, 1e-9);
             EXPECT_NEAR(0.0, m.Node("steer").pos.z, 1e-9);
         }},
        {"steering left blends toward state 2", [](VisualProbe &p) { p.steering = -0.25; },
         [](const ProbeModel &m) {
             EXPECT_NEAR(0.0, m.Node("steer").pos.x, 1e-9);
             // The sign picks the state and the size sets the blend: 0.25 of the 3 m in state 2 is
             // 0.75.
             EXPECT_NEAR(0.75, m.Node("steer").pos.z, 1e-9);
         }},
        {"brake, wheels and a light",
         [](VisualProbe &p) {
             p.brake = 0.25;
             p.wheelAngle = 1.5;
             p.ToggleLight();
         },
         [](const ProbeModel &m) {
             // A quarter brake moves a quarter of the 4 m: 0.25 * 4 = 1.
             EXPECT_NEAR(1.0, m.Node("brake").pos.y, 1e-9);
             EXPECT_NEAR(1.5, m.Node("wheel").att.p(), 1e-9);
             // Lights are switched, not blended, so the node takes the full 7 m of state 1.
             EXPECT_NEAR(7.0, m.Node("light").pos.y, 1e-9);
         }},
        {"lights off and doors shut", [](VisualProbe &) {},
         [](const ProbeModel &m) {
             EXPECT_NEAR(0.0, m.Node("light").pos.y, 1e-9);
             EXPECT_NEAR(0.0, m.Node("ldoor").pos.x, 1e-9);
             EXPECT_NEAR(0.0, m.Node("anydoor").pos.y, 1e-9);
         }},
        {"a door open", [](VisualProbe &p) { p.rearDoor = 0.5; },
         [](const ProbeModel &m) {
             // The rear door's own node blends, 0.5 * -2 = -1, while the left door's node stays
             // shut.
             EXPECT_NEAR(-1.0, m.Node("rear").pos.z, 1e-9);
             EXPECT_NEAR(0.0, m.Node("ldoor").pos.x, 1e-9);
             // The node that answers for any door switches over completely: a door half open gives
             // the full 9 m, not 4.5. An opening of 0.009 in the last row is below the threshold
             // of 0.01 and leaves it at 0.
             EXPECT_NEAR(9.0, m.Node("anydoor").pos.y, 1e-9);
         }},
        {"a door barely open counts from 0.01", [](VisualProbe &p) { p.leftDoor = 0.009; },
         [](const ProbeModel &m) { EXPECT_NEAR(0.0, m.Node("anydoor").pos.y, 1e-9); }},
    };
    for (const VisualCase &c : cases) {
        SCOPED_TRACE(c.what);
        VisualProbe prop;
        ProbeModel model;
        LoadMovingParts(model);
        c.set(prop);
        // The viewer and the time are left at zero because none of these nodes depends on them
        // without a landing aid or an elapsed time.
        prop.SetupVisual(model, KxVec3(0.0, 0.0, 0.0), 0.0);
        c.check(model);
        EXPECT_EQ(0, model.Special());  // no landing aid
    }
}

TEST(GroundVisual, RadarsTurnWithTime)
{
    GroundPropertyProbe prop;
    ProbeModel model;
    LoadMovingParts(model);
    // The angle follows from the time itself and is not added up from frame to frame, so one model
    // can be posed at these times in turn. At 2 s the headings are 1.6 pi and 2.4 pi; the second
    // is more than a full turn, so the value is expected without wrapping.
    const double times[] = {0.0, 0.5, 2.0};
    for (double t : times) {
        prop.SetupVisual(model, KxVec3(), t);
        EXPECT_NEAR(0.8 * M_PI * t, model.Node("radar").att.h(), 1e-9) << t;
        EXPECT_NEAR(1.2 * M_PI * t, model.Node("radar2").att.h(), 1e-9) << t;
    }
}

// The object stands at the origin, so the seen angle is the arc tangent of the viewer's height
// over the distance in front: 10 over 100 gives about 0.0997 rad, or 5.7 degrees. From behind, at
// z = -100, the angle is 0, but the colouring is still requested.
TEST(GroundVisual, LandingAidColoursBySeenAngle)
{
    const struct {
        const char *aid;
        int special;
        KxVec3 viewer;
        double angle;
    } cases[] = {
        {"VISLDAID PAPI", KxVisual::SPECIAL_PAPI, KxVec3(0.0, 10.0, 100.0), atan(10.0 / 100.0)},
        {"VISLDAID VASI", KxVisual::SPECIAL_VASI, KxVec3(0.0, 30.0, 300.0), atan(30.0 / 300.0)},
        {"VISLDAID PAPI", KxVisual::SPECIAL_PAPI, KxVec3(0.0, 10.0, -100.0), 0.0},  // behind the lights
    };
    for (const auto &c : cases) {
        GroundPropertyProbe prop;
        ASSERT_EQ(KXOK, prop.SendCommand(c.aid));
        ProbeModel model;
        LoadMovingParts(model);
        prop.SetupVisual(model, c.viewer, 0.0);
        EXPECT_EQ(c.special, model.Special()) << c.aid;
        EXPECT_NEAR(c.angle, model.ApproachAngle(), 1e-12) << c.viewer.z;
    }
}

// Every node state of the two models alike (shown bit, offset, turn and cached placement), and
// their landing-aid colouring.
::testing::AssertionResult SamePoses(const ProbeModel &a, const ProbeModel &b)
{
    const ::testing::AssertionResult states = SameNodeStates(a, b);
    // Hands the first difference back as it is, so the message still names what differed among the
    // node states.
    if (!states) {
        return states;
    }
    // Compared exactly, without tolerance. Both models are posed by the same calculation, so equal
    // inputs give equal angles, and even a slight difference points to an angle kept from an older
    // frame.
    if (a.Special() != b.Special() || a.ApproachAngle() != b.ApproachAngle()) {
        return ::testing::AssertionFailure() << "the landing-aid colours differ";
    }
    return ::testing::AssertionSuccess();
}

// A frame after a change: what changed, and whether a kept posing must pose again.
struct PosingStep {
    const char *what;
    // Receives the kept model and not the fresh one, so a step that disturbs the model's states
    // can be repaired only by posing again. The eye and the time come by reference and keep their
    // new values for the later steps.
    std::function<void(VisualProbe &, ProbeModel &, KxVec3 &eye, double &time)> change;
    // Both answers matter: a wrong KXFALSE would leave an outdated pose, and a wrong KXTRUE would
    // repeat work for nothing.
    KXBOOL posesAgain;
};

// Frame after frame, a model posed through a kept posing holds the same states as one posed
// afresh every frame, and the kept posing poses only when something it poses from changed.
void FlyPosingSteps(VisualProbe &prop, const std::vector<PosingStep> &steps, void (*load)(ProbeModel &))
{
    ProbeModel kept, fresh;
    load(kept);
    load(fresh);
    // Lives across all steps, since it has to remember what the last pose was made from.
    WzGroundPosing posing;
    KxVec3 eye(0.0, 10.0, 100.0);
    double time = 1.0;
    EXPECT_EQ(KXTRUE, posing.Pose(prop, kept, eye, time)) << "the first frame poses";
    for (const PosingStep &step : steps) {
        SCOPED_TRACE(step.what);
        step.change(prop, kept, eye, time);
        EXPECT_EQ(step.posesAgain, posing.Pose(prop, kept, eye, time));
        // The fresh model is posed in every step, also when the kept one was skipped. Equal poses
        // afterwards show that skipping lost nothing.
        prop.SetupVisual(fresh, eye, time);
        EXPECT_TRUE(SamePoses(kept, fresh));
    }
}

void LoadWheelOnly(ProbeModel &model)
{
    // A model without radar nodes, so that the passing of time alone gives no reason to pose.
    const char *lines[] = {"DYNAMODEL", "SRF wheel", "CLA 22", "STA 0 0 0 0 0 0 1", "END", nullptr};
    KxTextMemoryInputStream in(lines);
    ASSERT_EQ(KXOK, model.Load(in, nullptr));
}

TEST(GroundPosing, KeptPosingMatchesPosingEveryFrame)
{
    const auto nothing = [](VisualProbe &, ProbeModel &, KxVec3 &, double &) {};
    // The steps build on each other, and each must change something against the step before.
    // "Nothing changed" holds only because the time stands still as well, for this model has
    // radars. The three steps that touch the model change no value of the property, so the posing
    // has to notice them from the model itself.
    const std::vector<PosingStep> steps = {
        {"nothing changed", nothing, KXFALSE},
        {"the object turned", [](VisualProbe &p, ProbeModel &, KxVec3 &, double &) { p.SetAttitude(KxAtt3(0.2, 0.0, 0.0)); }, KXTRUE},
        {"the AAA aimed", [](VisualProbe &p, ProbeModel &, KxVec3 &, double &) { p.SetAaaAim(KxAtt3(0.4, 0.25, 0.0)); }, KXTRUE},
        {"the SAM aimed", [](VisualProbe &p, ProbeModel &, KxVec3 &, double &) { p.SetSamAim(KxAtt3(-0.3, 0.1, 0.0)); }, KXTRUE},
        {"the cannon aimed", [](VisualProbe &p, ProbeModel &, KxVec3 &, double &) { p.SetCannonAim(KxAtt3(0.1, 0.15, 0.0)); }, KXTRUE},
        {"nothing changed again", nothing, KXFALSE},
        {"steering", [](VisualProbe &p, ProbeModel &, KxVec3 &, double &) { p.steering = -0.25; }, KXTRUE},
        {"brake", [](VisualProbe &p, ProbeModel &, KxVec3 &, double &) { p.brake = 0.5; }, KXTRUE},
        {"wheels turned", [](VisualProbe &p, ProbeModel &, KxVec3 &, double &) { p.wheelAngle = 1.5; }, KXTRUE},
        {"a light", [](VisualProbe &p, ProbeModel &, KxVec3 &, double &) { p.ToggleLight(); }, KXTRUE},
        {"a door", [](VisualProbe &p, ProbeModel &, KxVec3 &, double &) { p.leftDoor = 0.5; }, KXTRUE},
        {"the rear door", [](VisualProbe &p, ProbeModel &, KxVec3 &, double &) { p.rearDoor = 0.25; }, KXTRUE},
        {"the radars turn with time", [](VisualProbe &, ProbeModel &, KxVec3 &, double &t) { t += 0.1; }, KXTRUE},
        {"the eye moved, no landing aid", [](VisualProbe &, ProbeModel &, KxVec3 &e, double &) { e.y += 5.0; }, KXFALSE},
        {"other code set a state", [](VisualProbe &, ProbeModel &m, KxVec3 &, double &) { m.SetState(16, 1); }, KXTRUE},
        {"the states cleared", [](VisualProbe &, ProbeModel &m, KxVec3 &, double &) { m.ClearState(); }, KXTRUE},
        {"the model replaced by a copy of a fresh one",
         [](VisualProbe &, ProbeModel &m, KxVec3 &, double &) {
             // The replacement is loaded separately and then assigned over the kept model, so it
             // arrives without the pose that was applied before. The property, eye and time are
             // the same as in the previous step.
             ProbeModel other;
             LoadMovingParts(other);
             m = other;
         },
         KXTRUE},
        {"nothing changed at last", nothing, KXFALSE},
    };
    VisualProbe prop;
    // A lambda without captures converts to the plain function pointer that FlyPosingSteps takes.
    FlyPosingSteps(prop, steps, [](ProbeModel &m) { LoadMovingParts(m); });
}

TEST(GroundPosing, TimeCountsOnlyForRadarsAndTheEyeOnlyForALandingAid)
{
    {
        // The time moves on by a full second and the model must not be posed again. The wheel step
        // then shows that the posing still reacts to a value that does count.
        SCOPED_TRACE("no radar");
        const std::vector<PosingStep> steps = {
            {"time went on", [](VisualProbe &, ProbeModel &, KxVec3 &, double &t) { t += 1.0; }, KXFALSE},
            {"wheels turned", [](VisualProbe &p, ProbeModel &, KxVec3 &, double &) { p.wheelAngle = 0.5; }, KXTRUE},
        };
        VisualProbe prop;
        FlyPosingSteps(prop, steps, LoadWheelOnly);
    }
    {
        SCOPED_TRACE("a landing aid");
        // The angle depends on the eye and on the object's place. The eye starts at (0, 10, 100)
        // and climbs to 15, which gives atan(15 / 100); moving the object to z = 20 shortens the
        // distance and gives atan(15 / 80).
        const std::vector<PosingStep> steps = {
            {"the eye climbed", [](VisualProbe &, ProbeModel &, KxVec3 &e, double &) { e.y += 5.0; }, KXTRUE},
            {"the object moved", [](VisualProbe &p, ProbeModel &, KxVec3 &, double &) { p.SetPosition(KxVec3(0.0, 0.0, 20.0)); }, KXTRUE},
            {"nothing changed", [](VisualProbe &, ProbeModel &, KxVec3 &, double &) {}, KXFALSE},
        };
        VisualProbe prop;
        ASSERT_EQ(KXOK, prop.SendCommand("VISLDAID PAPI"));
        FlyPosingSteps(prop, steps, LoadWheelOnly);
    }
}

TEST(GroundPosing, ANewTreeIsAskedAgainWhetherItsRadarsSpin)
{
    VisualProbe prop;
    ProbeModel wheelOnly, radars, model;
    LoadWheelOnly(wheelOnly);
    LoadMovingParts(radars);
    WzGroundPosing posing;
    // Both trees pass through the same model object, so a posing that recognised its model by
    // address alone would miss the change.
    model = wheelOnly;
    EXPECT_EQ(KXTRUE, posing.Pose(prop, model, KxVec3(), 1.0));
    EXPECT_EQ(KXFALSE, posing.Pose(prop, model, KxVec3(), 2.0)) << "nothing spins";
    model = radars;
    // The time is the same 2.0 as in the call before, so the new tree is the one reason left to
    // pose.
    EXPECT_EQ(KXTRUE, posing.Pose(prop, model, KxVec3(), 2.0)) << "another tree";
    EXPECT_EQ(KXTRUE, posing.Pose(prop, model, KxVec3(), 3.0)) << "its radars spin";
    // Posed at 3.0, the radar stands at 0.8 pi * 3, which shows that the pose used the latest
    // time.
    EXPECT_NEAR(0.8 * M_PI * 3.0, model.Node("radar").att.h(), 1e-9);
    model = wheelOnly;
    EXPECT_EQ(KXTRUE, posing.Pose(prop, model, KxVec3(), 3.0));
    // The answer that the radars spin must go with their tree. If it were kept, the change of time
    // from 3.0 to 4.0 would cause a pose here.
    EXPECT_EQ(KXFALSE, posing.Pose(prop, model, KxVec3(), 4.0));
}

}  // namespace
