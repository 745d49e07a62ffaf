/*
 * Checks how definition lines become airplane property values and how those values are written out
 * again as lines. Single lines go in through SendCommand, whole definitions through LoadProperty,
 * which also holds back some lines until the rest have run and refuses a result that lacks certain
 * values. The writer tests go the other way: they take lines encoded for a given peer version and
 * feed them to a second object or compare their text. Printed messages count as results too, so
 * tests that compare them empty the capture before the step under test. Table rows that send or
 * load lines build a fresh object, which keeps one row's values out of the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/tests/stderrcapture_support.h"
#include "base/kxtextinputstream.h"
#include "vehicle/wzaircrafttrouble.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

// Opens the members that definition lines set.
class DefinitionProbe : public WzAirplaneProperty {
public:
    using WzAirplaneProperty::cleanWeight;
    using WzAirplaneProperty::cockpit;
    using WzAirplaneProperty::controlElevatorTrim;
    using WzAirplaneProperty::flapPosition;
    using WzAirplaneProperty::gunDirection;
    using WzAirplaneProperty::gunInterval;
    using WzAirplaneProperty::maxFuel;
    using WzAirplaneProperty::numFlarePosition;
    using WzAirplaneProperty::numGun;
    using WzAirplaneProperty::numSmokeGenerator;
    using WzAirplaneProperty::screenCenter;
    using WzAirplaneProperty::thrustReverserRatio;
    using WzAirplaneProperty::weapons;
    using WzAirplaneProperty::weaponShape;
};

// KX_TEST_DATA_DIR has to be defined by the build as a string literal. The result is a temporary
// at both call sites, where c_str() is used up within the same full expression, so the pointer
// must not be stored for later.
std::string DefinitionDataFile(const char *name)
{
    return std::string(KX_TEST_DATA_DIR) + "/" + name;
}

// Goes through the overload of LoadProperty that opens a path, unlike LoadLines, which hands over
// an open stream. The path is taken as UTF-8 and converted first, because that overload wants a
// wide string.
KXRESULT LoadDefinition(WzAirplaneProperty &prop, const char *name)
{
    KxWString path;
    path.SetUTF8String(DefinitionDataFile(name).c_str());
    return prop.LoadProperty(path.Txt());
}

// Loads the lines as a file would be read.
KXRESULT LoadLines(WzAirplaneProperty &prop, const std::vector<std::string> &lines)
{
    // text, view and in are declared in this order so that the strings outlive the view over them
    // and the view outlives the stream. Don't let text grow after the view is made, since the view
    // is built from its data pointer.
    std::vector<KxString> text;
    for (const std::string &l : lines) {
        text.emplace_back(l.c_str());
    }
    const KxConstArrayMask<KxString> view(text.size(), text.data());
    KxTextMemoryInputStream in(view);
    return prop.LoadProperty(in, "test.dat");
}

// The least lines that make a loaded definition usable.
const std::vector<std::string> usable = {"WEIGHCLN 8000kg", "MANESPD1 50kt", "MXIPTROL 90deg", "CYAWSTAB 2"};

// One row of KeywordCases. The before lines set the scene, line is the one judged by result and
// message, and check then looks at the object, also when the line was refused.
struct DefinitionLineCase {
    const char *what;
    std::vector<const char *> before;  // lines sent first, each must succeed
    const char *line;
    KXRESULT result;
    const char *message;  // start of what wzStderr shows, "" for nothing
    std::function<void(DefinitionProbe &)> check;
};

// A row that expects a refused line to leave a value alone compares with the value of a new
// object: after "*189 12000kg" cleanWeight is still 0.0. Some rows show the reverse, that a
// refused line can leave part of its effect behind.
TEST(DefinitionLine, KeywordCases)
{
    // A short form is an asterisk and an index into keyWordSource, so "*3 12000kg" and "WEIGHCLN
    // 12000kg" must do the same. The last index is 188. The first one past it, 189, is reported as
    // a parameter error, while -1 is reported as a keyword error.
    const DefinitionLineCase cases[] = {
        {"short form of WEIGHCLN", {}, "*3 12000kg", KXOK, "", [](DefinitionProbe &p) { EXPECT_EQ(12000.0, p.cleanWeight); }},
        {"long form", {}, "WEIGHCLN 12000kg", KXOK, "", [](DefinitionProbe &p) { EXPECT_EQ(12000.0, p.cleanWeight); }},
        {"short form past the table",
         {},
         "*189 12000kg",
         KXERR,
         "Error in parameter:*189 12000kg\n",
         [](DefinitionProbe &p) { EXPECT_EQ(0.0, p.cleanWeight); }},
        {"short form below the table", {}, "*-1 12000kg", KXERR, "Error in keyword:*-1 12000kg\n", [](DefinitionProbe &) {}},
        {"a lone asterisk is AFTBURNR without a value", {}, "*", KXERR, "Error in parameter:*\n", [](DefinitionProbe &) {}},
        {"HRDPOINT_", {}, "HRDPOINT_ 1m 0m 0m AIM9", KXOK, "", [](DefinitionProbe &p) { EXPECT_EQ(1, p.GetNumWeaponSlot()); }},
        {"keywords are case-sensitive",
         {},
         "hrdpoint 1m 0m 0m AIM9",
         KXERR,
         "Error in keyword:",
         [](DefinitionProbe &p) { EXPECT_EQ(0, p.GetNumWeaponSlot()); }},
        {"comment in the first column", {}, "# WEIGHCLN 1kg", KXOK, "", [](DefinitionProbe &p) { EXPECT_EQ(0.0, p.cleanWeight); }},
        {"a comment mark after blanks is a word", {}, "  # note", KXERR, "Error in keyword:", [](DefinitionProbe &) {}},
        {"REM", {}, "REM anything at all", KXOK, "", [](DefinitionProbe &) {}},
        {"no words", {}, " \t ", KXOK, "", [](DefinitionProbe &) {}},
        {"MONTRILS", {}, "MONTRILS", KXERR, "Error in parameter:MONTRILS\n", [](DefinitionProbe &) {}},
        {"bare number", {}, "WEIGHCLN 12000", KXERR, "Error in parameter:", [](DefinitionProbe &p) { EXPECT_EQ(0.0, p.cleanWeight); }},
        {"blank before the unit", {}, "WEIGHCLN 12000 kg", KXERR, "Error in parameter:", [](DefinitionProbe &p) { EXPECT_EQ(0.0, p.cleanWeight); }},
        {"INITFUEL percent after WEIGFUEL", {"WEIGFUEL 4000kg"}, "INITFUEL 50%", KXOK, "", [](DefinitionProbe &p) { EXPECT_EQ(2000.0, p.GetFuelLeft()); }},
        {"INITFUEL percent before WEIGFUEL", {}, "INITFUEL 50%", KXOK, "", [](DefinitionProbe &p) { EXPECT_EQ(0.0, p.GetFuelLeft()); }},
        {"flap stops are clamped and replace the defaults",
         {"FLAPPOSI 0"},
         "FLAPPOSI 1.5",
         KXOK,
         "",
         [](DefinitionProbe &p) {
             // The 1.5 is clamped to 1.0 and becomes the second stop after the 0 sent before, and
             // a count of 2 shows that no default stop is left. ASSERT_EQ returns from this lambda
             // alone, which is enough to skip the reads of stops that would not be there.
             ASSERT_EQ(2, p.GetNumFlapPosition());
             EXPECT_EQ(0.0, p.GetFlapPosition(0));
             EXPECT_EQ(1.0, p.GetFlapPosition(1));
         }},
        {"THRSTREV clamped", {}, "THRSTREV -0.2", KXOK, "", [](DefinitionProbe &p) { EXPECT_EQ(0.0, p.thrustReverserRatio); }},
        {"SETCNTRL trim clamped", {}, "SETCNTRL TRIM:2", KXOK, "", [](DefinitionProbe &p) { EXPECT_EQ(1.0, p.controlElevatorTrim); }},
        {"SETCNTRL alone", {}, "SETCNTRL", KXOK, "", [](DefinitionProbe &) {}},
        {"SETCNTRL with an unknown setting still tunes",
         {},
         "SETCNTRL BOGUS:1 NAV1:112 NDB:7",
         KXERR,
         "Error in parameter:",
         [](DefinitionProbe &p) {
             // The unknown setting comes first in the line, yet NAV1 and NDB behind it are still
             // applied, to entries 0 and 2. KXERR from SETCNTRL therefore does not mean that
             // nothing changed.
             EXPECT_EQ(112, p.cockpit.pendingNavStation[0]);
             EXPECT_EQ(7, p.cockpit.pendingNavStation[2]);
         }},
        {"MACHNGN5 raises the count before its point fails",
         {},
         "MACHNGN5 1m",
         KXERR,
         "Error in parameter:",
         [](DefinitionProbe &p) { EXPECT_LE(5, p.numGun); }},
        {"a ninth SMOKEGEN fails",
         {"SMOKEGEN 0m 0m 0m", "SMOKEGEN 0m 0m 0m", "SMOKEGEN 0m 0m 0m", "SMOKEGEN 0m 0m 0m", "SMOKEGEN 0m 0m 0m", "SMOKEGEN 0m 0m 0m", "SMOKEGEN 0m 0m 0m",
          "SMOKEGEN 0m 0m 0m"},
         "SMOKEGEN 1m 1m 1m",
         KXERR,
         "Error in parameter:",
         [](DefinitionProbe &p) { EXPECT_EQ(8, p.numSmokeGenerator); }},
        {"a ninth FLAREPOS does nothing",
         {"FLAREPOS 0m 0m 0m", "FLAREPOS 0m 0m 0m", "FLAREPOS 0m 0m 0m", "FLAREPOS 0m 0m 0m", "FLAREPOS 0m 0m 0m", "FLAREPOS 0m 0m 0m", "FLAREPOS 0m 0m 0m",
          "FLAREPOS 0m 0m 0m"},
         "FLAREPOS 1m 1m 1m",
         KXOK,
         "",
         [](DefinitionProbe &p) { EXPECT_EQ(8, p.numFlarePosition); }},
        {"SMOKECOL of generator 9 changes nothing",
         {},
         "SMOKECOL 9 255 0 0",
         KXOK,
         "",
         [](DefinitionProbe &p) {
             // Generator 9 lies beyond the eight compared here, so each current colour must still
             // equal its default. The number is passed over with KXOK, unlike a ninth SMOKEGEN
             // line, which fails.
             for (int i = 0; i < 8; ++i) {
                 EXPECT_EQ(p.GetDefaultSmokeColor(i).Ri(), p.weapons.smokeColor[i].Ri());
             }
         }},
        {"EXCAMERA without an option word",
         {},
         "EXCAMERA view 0m 1m 2m 0deg 0deg 0deg",
         KXERR,
         "Error in parameter:",
         [](DefinitionProbe &p) { EXPECT_EQ(0, p.GetNumAdditionalView()); }},
        {"EXCAMERA OUTSIDE",
         {},
         "EXCAMERA view 0m 1m 2m 0deg 0deg 0deg OUTSIDE",
         KXOK,
         "",
         [](DefinitionProbe &p) {
             // The assertion keeps the reads below from asking for a view that was not added. With
             // OUTSIDE as the sole option word the HUD stays on, and the third length, 2m, ends up
             // in z.
             ASSERT_EQ(1, p.GetNumAdditionalView());
             EXPECT_EQ((int)WzAdditionalViewpoint::KIND_OUTSIDE, p.GetAdditionalView(0)->kind);
             EXPECT_EQ(KXTRUE, p.GetAdditionalView(0)->showHud);
             EXPECT_NEAR(2.0, p.GetAdditionalView(0)->position.z, 1e-12);
         }},
        {"quoted IDENTIFY", {}, "IDENTIFY \"my plane\"", KXOK, "", [](DefinitionProbe &p) { EXPECT_STREQ("MY_PLANE", p.GetIdentifier()); }},
        {"AIRCLASS Helicopter", {}, "AIRCLASS Helicopter", KXOK, "", [](DefinitionProbe &p) { EXPECT_EQ(WZAIRCRAFTCLASS_HELICOPTER, p.GetAircraftClass()); }},
        {"AIRCLASS of another word",
         {},
         "AIRCLASS HELI",
         KXERR,
         "Error in parameter:",
         [](DefinitionProbe &p) { EXPECT_EQ(WZAIRCRAFTCLASS_AIRPLANE, p.GetAircraftClass()); }},
        {"ISPNLHUD places the screen centre",
         {},
         "ISPNLHUD TRUE",
         KXOK,
         "",
         [](DefinitionProbe &p) {
             // The centre is compared exactly with the eight-digit literal. A value computed as
             // -1.0 / 3.0 would differ in the later digits and fail, so the two have to be kept
             // alike.
             EXPECT_EQ(0.0, p.screenCenter[0]);
             EXPECT_EQ(-0.33333333, p.screenCenter[1]);
             EXPECT_EQ(KXTRUE, p.HasHud());
         }},
        {"ISPNLHUD keeps a given screen centre",
         {"SCRNCNTR 0 -0.2"},
         "ISPNLHUD TRUE",
         KXOK,
         "",
         [](DefinitionProbe &p) { EXPECT_EQ(-0.2, p.screenCenter[1]); }},
        {"REPAIRAL", {}, "REPAIRAL", KXOK, "", [](DefinitionProbe &) {}},
        {"CATEGORY unknown",
         {},
         "CATEGORY SPACESHIP",
         KXOK,
         "Unknown category : SPACESHIP\n",
         [](DefinitionProbe &p) { EXPECT_EQ(0, (int)p.GetAirplaneCategory()); }},
        {"CATEGORY", {}, "CATEGORY FIGHTER", KXOK, "", [](DefinitionProbe &p) { EXPECT_EQ(4, (int)p.GetAirplaneCategory()); }},
        {"WEAPONCH", {}, "WEAPONCH AGM", KXOK, "", [](DefinitionProbe &p) { EXPECT_EQ(WZWEAPON_AGM65, p.GetWeaponOfChoice()); }},
        {"WEAPONCH unknown", {}, "WEAPONCH LASER", KXERR, "Error in parameter:", [](DefinitionProbe &p) { EXPECT_EQ(WZWEAPON_GUN, p.GetWeaponOfChoice()); }},
        {"WPNSHAPE", {}, "WPNSHAPE AIM9 FLYING misc/aim9.srf", KXOK, "", [](DefinitionProbe &p) { EXPECT_EQ(13, p.weaponShape[1][1].Strlen()); }},
        {"AIRSTATE", {}, "AIRSTATE WZGROUNDSTATIC", KXOK, "", [](DefinitionProbe &p) { EXPECT_EQ(WZGROUNDSTATIC, p.GetFlightState()); }},
        {"short-form turret line", {"NMTURRET 1"}, "*140 0 900m", KXOK, "", [](DefinitionProbe &p) { EXPECT_EQ(900.0, p.GetTurretProperty(0).range); }},
        {"CTLLDGEA moves the lever and the gear",
         {},
         "CTLLDGEA FALSE",
         KXOK,
         "",
         [](DefinitionProbe &p) {
             // Both values are read straight after the line, with no simulation step in between,
             // so the gear itself has to jump to 0.0 instead of travelling there behind the lever.
             EXPECT_EQ(0.0, p.GetLandingGear());
             EXPECT_EQ(0.0, p.GetControlGear());
         }},
        {"CTLTHROT moves the lever and the throttle",
         {},
         "CTLTHROT 0.6",
         KXOK,
         "",
         [](DefinitionProbe &p) {
             EXPECT_EQ(0.6, p.GetThrottle());
             EXPECT_EQ(0.6, p.GetControlThrottle());
         }},
        {"INITSPED along the nose of the attitude so far",
         {"ATTITUDE 90deg 0deg 0deg"},
         "INITSPED 100m/s",
         KXOK,
         "",
         [](DefinitionProbe &p) {
             // The attitude must be sent first, because the speed is laid along the nose as it
             // points at that moment. With a heading of 90 degrees the z part is 100 times the
             // cosine of 90 degrees, which in doubles comes out near 6e-15 and not exactly 0,
             // hence the tolerance.
             KxVec3 v;
             p.GetVelocity(v);
             EXPECT_EQ(100.0, p.GetVelocity());
             EXPECT_NEAR(100.0, v.GetLength(), 1e-9);
             EXPECT_NEAR(0.0, v.z, 1e-9) << "turned away from +z by the heading";
         }},
        {"SMOKECOL ALL clamps to bytes",
         {},
         "SMOKECOL ALL 10 20 300",
         KXOK,
         "",
         [](DefinitionProbe &p) {
             // From "10 20 300" the first two pass unchanged and 300 is cut to 255. Red and green
             // are read from the current colour and blue from the default one, so the line has to
             // reach both sets for all eight generators.
             for (int i = 0; i < 8; ++i) {
                 EXPECT_EQ(10, p.GetSmokeColor(i).Ri());
                 EXPECT_EQ(20, p.GetSmokeColor(i).Gi());
                 EXPECT_EQ(255, p.GetDefaultSmokeColor(i).Bi());
             }
         }},
        {"IDENTIFY steps over two-byte characters",
         {},
         "IDENTIFY ab\x82"
         "a",
         KXOK,
         "",
         [](DefinitionProbe &p) {
             // The literal is split after \x82 because a following a is itself a hex digit and
             // would be drawn into the escape. The ab in front becomes upper case, while the a
             // after the 0x82 byte must stay as it is, being the second half of a two-byte
             // character.
             EXPECT_STREQ("AB\x82"
                          "a",
                          p.GetIdentifier());
         }},
        {"GUNDIREC turns every gun",
         {},
         "GUNDIREC 0m 0m -2m",
         KXOK,
         "",
         [](DefinitionProbe &p) {
             // The direction is stored with unit length: -2m along z becomes -2 / 2 = -1.0. Eight
             // entries are checked although no line has set a gun count.
             for (int i = 0; i < 8; ++i) {
                 EXPECT_NEAR(-1.0, p.gunDirection[i].z, 1e-12) << i;
             }
         }},
        {"MACHNGN2 raises the gun count", {}, "MACHNGN2 1m 0m 3m", KXOK, "", [](DefinitionProbe &p) { EXPECT_EQ(2, p.numGun); }},
    };
    // One capture serves all rows, so text left over from one row would show up in the next if it
    // were not taken out in between.
    WzStderrCapture capture;
    for (const DefinitionLineCase &c : cases) {
        SCOPED_TRACE(c.what);
        DefinitionProbe prop;
        // ASSERT_EQ stands in the test body here, so a setup line that fails ends the whole test
        // and the rows after it are not run.
        for (const char *line : c.before) {
            ASSERT_EQ(KXOK, prop.SendCommand(line)) << line;
        }
        // Throws away what the setup lines may have printed, so that shown holds the output of the
        // line under test alone.
        capture.Take();
        EXPECT_EQ(c.result, prop.SendCommand(c.line));
        const std::string shown = capture.Take();
        // An empty message needs a branch of its own: find("") returns 0 for any text, so the
        // prefix test below would pass whatever was printed.
        if (c.message[0] == 0) {
            EXPECT_EQ("", shown);
        } else {
            // Position 0 means that the output starts with the message, and more text may follow.
            // "Error in parameter:" thus also accepts "Error in parameter:WEIGHCLN 12000" with its
            // line end.
            EXPECT_EQ(0u, shown.find(c.message)) << shown;
        }
        // Called whatever the result was, since several rows state what a failing line leaves
        // behind, such as MACHNGN5, which raises the gun count before its position is refused.
        c.check(prop);
    }
}

// Each definition value that would hang, overrun or divide by zero is refused with its line.
TEST(DefinitionLine, RefusedValues)
{
    // The rows mark the edges of the accepted ranges. nan is listed because it compares false with
    // every number, so a test for "zero or less" would not catch it. 1e999 is beyond the largest
    // double, about 1.8e308, and is tried on speeds, positions, angles and ranges. The CL and CD
    // rows give two points at one angle, which leaves a slope of 1.0 / 0 between 0.2 and 1.2.
    const struct {
        std::vector<const char *> before;
        const char *line;
    } cases[] = {
        {{}, "GUNINTVL 0sec"},
        {{}, "GUNINTVL -0.05"},
        {{}, "GUNINTVL nan"},
        {{"NMTURRET 1"}, "TURRETIV 0 0sec"},
        {{"NMTURRET 1"}, "TURRETIV 0 -1"},
        {{}, "NMACHNGN 9"},
        {{}, "NMACHNGN -1"},
        {{}, "NMTURRET 65"},
        {{}, "HRDPOINT 1m 0m 0m DEBRIS"},
        {{}, "HRDPOINT 1m 0m 0m IFLR"},
        {{}, "WPNSHAPE IFLR STATIC flare.srf"},
        {{}, "WPNSHAPE NOSUCHKIND STATIC x.srf"},
        {{}, "WPNSHAPE AIM9 PARKED x.srf"},
        {{"NREALPRP 1"}, "REALPROP 0 *20 1"},
        {{"NREALPRP 1"}, "REALPROP 0 *-1 1"},
        {{"NREALPRP 1"}, "REALPROP 0 NBLADE 17"},
        {{"NREALPRP 1"}, "REALPROP 0 NBLADE -1"},
        {{"NREALPRP 1", "REALPROP 0 NBLADE 2"}, "REALPROP 0 CL 5deg 0.2 5deg 1.2"},
        {{"NREALPRP 1", "REALPROP 0 NBLADE 2"}, "REALPROP 0 CD 4deg 0.01 4deg 0.1"},
        {{"NREALPRP 1"}, "REALPROP 1 NBLADE 2"},
        {{}, "NREALPRP -1"},
        {{}, "NREALPRP 100000000"},
        {{}, "IDENTIFY ../../etc"},
        {{}, "IDENTIFY a/b"},
        {{}, "IDENTIFY a\\b"},
        {{}, "IDENTIFY"},
        {{}, "MAXSPEED 1e999m/s"},
        {{}, "LEFTGEAR 1e999m 0m 0m"},
        {{}, "ATTITUDE 0deg -1e999deg 0deg"},
        {{"NMTURRET 1"}, "TURRETPO 0 0m 1e999m 0m 0deg 0deg 0deg"},
        {{"NMTURRET 1"}, "TURRETRG 0 1e999m"},
        {{"NMTURRET 1"}, "TURRETHD 0 0deg 1e999deg 0deg"},
        {{}, "EXCAMERA view 0m 1m 2m 0deg 1e999deg 0deg OUTSIDE"},
    };
    WzStderrCapture capture;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        DefinitionProbe prop;
        for (const char *line : c.before) {
            ASSERT_EQ(KXOK, prop.SendCommand(line)) << line;
        }
        capture.Take();
        EXPECT_EQ(KXERR, prop.SendCommand(c.line));
        // Here the whole output is compared, not just its start: a refused line is echoed
        // unchanged and exactly one message is printed.
        EXPECT_EQ("Error in parameter:" + std::string(c.line) + "\n", capture.Take());
    }
    // Their accepted neighbours.
    const std::vector<const char *> accepted = {"GUNINTVL 0.004sec",          "NMACHNGN 0",   "NMACHNGN 8", "NMTURRET 64",
                                                "WPNSHAPE AIM9 STATIC a.srf", "IDENTIFY a.b", "NREALPRP 0"};
    // Shows that the limits themselves are allowed: 8 guns and 64 turrets pass where 9 and 65 are
    // refused, and 0 passes where -1 is refused. A dot in an identifier is accepted, a slash or
    // backslash is not.
    for (const char *line : accepted) {
        DefinitionProbe prop;
        EXPECT_EQ(KXOK, prop.SendCommand(line)) << line;
    }
}

// The accepted lines in RefusedValues are judged by their result alone. This reads the count back,
// so a zero that was accepted but not stored would be noticed.
TEST(DefinitionLine, GunCountZeroMeansNoGun)
{
    DefinitionProbe prop;
    ASSERT_EQ(KXOK, prop.SendCommand("NMACHNGN 0"));
    EXPECT_EQ(0, prop.numGun);
}

// The helicopter row expects IsJet to be true next to the helicopter class, so neither of the two
// can be derived from the other. The category numbers are the ones the CATEGORY line yields, for
// example 4 for FIGHTER in KeywordCases.
TEST(DefinitionFile, FixturesLoad)
{
    WzStderrCapture capture;
    const struct {
        const char *file;
        const char *identifier;
        int category;
        WZAIRCRAFTCLASS airClass;
        KXBOOL jet;
        double cleanWeight;
        int turrets;
    } cases[] = {
        {"jetfighter.dat", "TEST_JET", 4, WZAIRCRAFTCLASS_AIRPLANE, KXTRUE, 9000.0, 0},
        {"propplane.dat", "TEST_PROP", 6, WZAIRCRAFTCLASS_AIRPLANE, KXFALSE, 1100.0, 0},
        {"helicopter.dat", "TEST_HELI", 2, WZAIRCRAFTCLASS_HELICOPTER, KXTRUE, 2200.0, 1},
        {"bomber.dat", "TEST_BOMBER", 7, WZAIRCRAFTCLASS_AIRPLANE, KXTRUE, 80000.0, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        DefinitionProbe prop;
        ASSERT_EQ(KXOK, LoadDefinition(prop, c.file));
        EXPECT_STREQ(c.identifier, prop.GetIdentifier());
        EXPECT_EQ(c.category, (int)prop.GetAirplaneCategory());
        EXPECT_EQ(c.airClass, prop.GetAircraftClass());
        EXPECT_EQ(c.jet, prop.IsJet());
        EXPECT_EQ(c.cleanWeight, prop.cleanWeight);
        EXPECT_EQ(c.turrets, prop.GetNumTurret());
        EXPECT_GT(prop.GetDragCoefficientAtZeroAoa(), 0.0) << "AUTOCALC ran";
    }
    // Taken once after the loop, so it covers all the fixtures. Only text containing "Error in"
    // counts as a failure; other notices may be printed.
    EXPECT_EQ(std::string::npos, capture.Take().find("Error in")) << "no line of the fixtures fails";
}

TEST(DefinitionFile, JetFighterValues)
{
    WzStderrCapture capture;
    DefinitionProbe jet;
    ASSERT_EQ(KXOK, LoadDefinition(jet, "jetfighter.dat"));
    // 75% of 3200 kg is 2400 kg. The percentage applies to the fuel capacity known when the line
    // runs: with INITFUEL ahead of WEIGFUEL the result would be 0, as KeywordCases shows.
    EXPECT_EQ(3200.0 * 0.75, jet.GetFuelLeft()) << "INITFUEL 75% after WEIGFUEL";
    EXPECT_EQ(4, jet.GetNumWeaponSlot());
    EXPECT_EQ(4, jet.GetNumWeapon(WZWEAPON_AIM9)) << "the deferred INITIAAM loads the hard points listed after it";
    EXPECT_EQ(600, jet.GetGunRounds());
    // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place, so the parsed text
    // need not give the very same bits as the literal.
    EXPECT_DOUBLE_EQ(0.05, jet.gunInterval);
    EXPECT_EQ(1, jet.numSmokeGenerator);
    EXPECT_EQ(1, jet.numFlarePosition);
    // Has to be an assertion, because the pointer fetched next is dereferenced without a test of
    // its own.
    ASSERT_EQ(1, jet.GetNumAdditionalView());
    const WzAdditionalViewpoint *view = jet.GetAdditionalView(0);
    EXPECT_STREQ("Tail view", view->name.Txt());
    EXPECT_EQ((int)WzAdditionalViewpoint::KIND_OUTSIDE, view->kind);
    EXPECT_EQ(KXFALSE, view->showHud);
    EXPECT_EQ(KXTRUE, view->showInstPanel);
    // Angles are held in radians: -10deg in the file becomes about -0.1745.
    EXPECT_NEAR(-10.0 * M_PI / 180.0, view->attitude.p(), 1e-12);
    EXPECT_STREQ("TESTJET", jet.GetSubstIdName());

    DefinitionProbe prop;
    ASSERT_EQ(KXOK, LoadDefinition(prop, "propplane.dat"));
    EXPECT_EQ(0, prop.numGun);
    // Guards the read of stop 1, the middle one of three.
    ASSERT_EQ(3, prop.GetNumFlapPosition());
    EXPECT_EQ(0.5, prop.GetFlapPosition(1));
    EXPECT_EQ(KXTRUE, prop.HasInstPanel());
    EXPECT_EQ(KXFALSE, prop.HasHud());
    EXPECT_EQ(1, prop.GetNumRealPropeller());
    // The lines that describe the engines are kept as text, apart from the values parsed from
    // them, and EncodeEngineProperty later hands the same number of lines to a peer.
    EXPECT_EQ(12, prop.GetNumPropellerLine()) << "NREALPRP and eleven REALPROP lines";
    EXPECT_STREQ("*176 0 *1 0.18m^2", prop.GetPropellerLine(2)) << "comment cut, short form";
    KxVec3 panel = prop.GetInstPanelPos();
    EXPECT_NEAR(0.9, panel.z, 1e-12);
}

TEST(DefinitionFile, BadFilesFailAtTheirLine)
{
    WzStderrCapture capture;
    const struct {
        const char *what;
        std::vector<std::string> lines;
        KXRESULT result;
        const char *shown;  // what wzStderr shows, "" for nothing
    } cases[] = {
        {"usable", {"WEIGHCLN 8000kg", "MANESPD1 50kt", "MXIPTROL 90deg", "CYAWSTAB 2"}, KXOK, ""},
        {"MONTRILS stops the file", {"MANESPD1 50kt", "MONTRILS", "MXIPTROL 90deg"}, KXERR, "Error in parameter:MONTRILS\ntest.dat line 2\n"},
        {"unknown keyword", {"MANESPD1 50kt", "  # note", "MXIPTROL 90deg"}, KXERR, "Error in keyword:  # note\ntest.dat line 2\n"},
        {"a failing deferred line fails the load", {"MANESPD1 50kt", "INITIAAM", "MXIPTROL 90deg"}, KXERR, "Error in parameter:INITIAAM\ntest.dat line 2\n"},
        {"MANESPD1 missing", {"WEIGHCLN 8000kg", "MXIPTROL 90deg", "CYAWSTAB 2"}, KXERR, "MANESPD1 must not be 0\ntest.dat\n"},
        {"MXIPTROL missing", {"WEIGHCLN 8000kg", "MANESPD1 50kt", "CYAWSTAB 2"}, KXERR, "MXIPTROL must not be 0\ntest.dat\n"},
        // The flight step divides by the mass and the ground turn by the yaw stability.
        {"WEIGHCLN missing", {"MANESPD1 50kt", "MXIPTROL 90deg", "CYAWSTAB 2"}, KXERR, "WEIGHCLN must be above 0\ntest.dat\n"},
        {"WEIGHCLN 0", {"WEIGHCLN 0kg", "MANESPD1 50kt", "MXIPTROL 90deg", "CYAWSTAB 2"}, KXERR, "WEIGHCLN must be above 0\ntest.dat\n"},
        {"WEIGHCLN negative", {"WEIGHCLN -10kg", "MANESPD1 50kt", "MXIPTROL 90deg", "CYAWSTAB 2"}, KXERR, "WEIGHCLN must be above 0\ntest.dat\n"},
        {"short form of WEIGHCLN counts", {"*3 1kg", "MANESPD1 50kt", "MXIPTROL 90deg", "CYAWSTAB 2"}, KXOK, ""},
        {"CYAWSTAB missing", {"WEIGHCLN 8000kg", "MANESPD1 50kt", "MXIPTROL 90deg"}, KXERR, "CYAWSTAB must not be 0\ntest.dat\n"},
        {"CYAWSTAB 0", {"WEIGHCLN 8000kg", "MANESPD1 50kt", "MXIPTROL 90deg", "CYAWSTAB 0"}, KXERR, "CYAWSTAB must not be 0\ntest.dat\n"},
        {"CYAWSTAB negative", {"WEIGHCLN 8000kg", "MANESPD1 50kt", "MXIPTROL 90deg", "CYAWSTAB -2"}, KXOK, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DefinitionProbe prop;
        capture.Take();
        EXPECT_EQ(c.result, LoadLines(prop, c.lines));
        // Compares the complete output, so the order of the messages and their line ends count as
        // well.
        EXPECT_EQ(c.shown, capture.Take());
    }

    // This file name must stay absent from the test data directory, or the load would no longer
    // fail at opening.
    DefinitionProbe prop;
    KxWString missing;
    missing.SetUTF8String(DefinitionDataFile("no-such-file.dat").c_str());
    EXPECT_EQ(KXERR, prop.LoadProperty(missing.Txt()));
    EXPECT_EQ("", capture.Take()) << "a file that does not open is reported by the caller";
}

// Index 71 is INITIAAM, yet the two spellings are not interchangeable in a file. "INITIAAM 2"
// waits until both HRDPOINT lines have run and loads 2 missiles. "*71 2" runs where it stands,
// finds no hard point and loads 0, still without an error. Shortening a definition file can
// therefore change the airplane it describes.
TEST(DefinitionFile, DeferredLinesWaitForTheHardPoints)
{
    WzStderrCapture capture;
    const struct {
        const char *first;
        int aim9;
    } cases[] = {
        {"INITIAAM 2", 2},  // deferred
        {"*71 2", 0},       // the short form is sent at once, before any hard point exists
    };
    for (const auto &c : cases) {
        DefinitionProbe prop;
        std::vector<std::string> lines = {c.first, "HRDPOINT 2m 0m 0m AIM9", "HRDPOINT -2m 0m 0m AIM9"};
        // Added because a load without these values is refused at its end. They may come after the
        // hard points, since the check is made once the lines have run.
        lines.insert(lines.end(), usable.begin(), usable.end());
        ASSERT_EQ(KXOK, LoadLines(prop, lines)) << c.first;
        EXPECT_EQ(c.aim9, prop.GetNumWeapon(WZWEAPON_AIM9)) << c.first;
    }
}

TEST(DefinitionFile, LongLinesAreReadWhole)
{
    WzStderrCapture capture;
    // With "IDENTIFY " in front this makes a line of 299 characters. The letter is already upper
    // case, so the conversion done by IDENTIFY leaves the name equal to the one compared below.
    // The remark is longer still: 4 + 296 characters stand before " WEIGHCLN 1kg", 313 in all.
    const std::string name(290, 'Q');
    const std::string remark = "REM " + std::string(296, 'x') + " WEIGHCLN 1kg";
    DefinitionProbe prop;
    std::vector<std::string> lines = {"IDENTIFY " + name, remark};
    lines.insert(lines.end(), usable.begin(), usable.end());
    ASSERT_EQ(KXOK, LoadLines(prop, lines));
    EXPECT_EQ(name, prop.GetIdentifier());
    EXPECT_EQ(8000.0, prop.cleanWeight) << "the tail of a long comment is no line of its own";
}

// Copies the text into standard strings, which gives the writer tests front, back and plain
// comparison and makes the result independent of the array it came from.
std::vector<std::string> Lines(const KxArray<KxString> &lines)
{
    std::vector<std::string> out;
    for (long i = 0; i < lines.GetN(); ++i) {
        out.push_back(lines[i].Txt());
    }
    return out;
}

// Matches by prefix, so the caller must end a keyword with a blank where a longer one could begin
// alike: "*1" would also be found in "*13 200kt", while "*1 " is not. A line shorter than start
// compares unequal, and an empty list gives false.
bool HasLineStartingWith(const std::vector<std::string> &lines, const std::string &start)
{
    for (const std::string &l : lines) {
        if (l.compare(0, start.size(), start) == 0) {
            return true;
        }
    }
    return false;
}

TEST(DefinitionWriter, PeerVersions)
{
    WzStderrCapture capture;
    DefinitionProbe jet;
    ASSERT_EQ(KXOK, LoadDefinition(jet, "jetfighter.dat"));
    // Neighbouring versions bracket the switches: short forms and the gun count line begin at
    // 20060805, since 20060804 still lacks them, and the *154 line begins at 20100630. At 20060804
    // the peer gets BOMINBAY spelled out, one version later the same line starts with *123.
    const struct {
        unsigned int version;
        bool shortForm, bomInBay, nmachngn, maxnmflr;
    } cases[] = {
        {20050206, false, false, false, false}, {20060804, false, true, false, false}, {20060805, true, true, true, false},
        {20100629, true, true, true, false},    {20100630, true, true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        KxArray<KxString> mainLine, turretLine;
        ASSERT_EQ(KXOK, jet.EncodeProperty(mainLine, turretLine, c.version));
        const std::vector<std::string> lines = Lines(mainLine);
        // front and back are undefined on an empty vector, so the test has to stop here if nothing
        // was written.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(c.shortForm ? "*0 TRUE" : "AFTBURNR TRUE", lines.front());
        EXPECT_EQ("AUTOCALC", lines.back()) << "never shortened, always last";
        EXPECT_TRUE(HasLineStartingWith(lines, "AIRCLASS AIRPLANE")) << "never shortened";
        // Looked up in both spellings, so that exactly one of them is present for a given peer and
        // the weight is not sent twice.
        EXPECT_EQ(c.shortForm, HasLineStartingWith(lines, "*3 9000kg"));
        EXPECT_EQ(!c.shortForm, HasLineStartingWith(lines, "WEIGHCLN 9000kg"));
        EXPECT_EQ(c.bomInBay, HasLineStartingWith(lines, c.shortForm ? "*123 " : "BOMINBAY "));
        EXPECT_EQ(c.bomInBay, HasLineStartingWith(lines, c.shortForm ? "*129 0.05sec" : "GUNINTVL 0.05sec"));
        // The short spelling is the one to look for, because each row that expects this line or
        // the *154 line also expects short forms.
        EXPECT_EQ(c.nmachngn, HasLineStartingWith(lines, "*145 1"));
        EXPECT_EQ(c.maxnmflr, HasLineStartingWith(lines, "*154 20"));
        EXPECT_TRUE(HasLineStartingWith(lines, c.shortForm ? "*1 " : "THRAFTBN ")) << "a jet writes its thrusts";
        EXPECT_FALSE(HasLineStartingWith(lines, c.shortForm ? "*67 " : "PROPELLR ")) << "and no engine power";
        const std::vector<std::string> turrets = Lines(turretLine);
        // An airplane without turrets still writes one line, which states the count of 0 instead
        // of leaving the peer to assume it.
        ASSERT_EQ(1u, turrets.size());
        EXPECT_EQ(c.shortForm ? "*130 0" : "NMTURRET 0", turrets[0]);
    }
}

// A peer that applies the written lines to its own copy of the type flies the same airplane.
TEST(DefinitionWriter, PeerRebuildsTheAirplane)
{
    WzStderrCapture capture;
    const char *const files[] = {"jetfighter.dat", "propplane.dat", "helicopter.dat", "bomber.dat"};
    for (const char *file : files) {
        SCOPED_TRACE(file);
        DefinitionProbe sender;
        ASSERT_EQ(KXOK, LoadDefinition(sender, file));
        WzAirplaneProperty blank;
        // Nothing is loaded into the receiver, so a value that matches below came from the lines
        // or equals the constructor's default.
        DefinitionProbe receiver;
        KxArray<KxString> mainLine, turretLine;
        ASSERT_EQ(KXOK, sender.EncodeProperty(mainLine, turretLine, 20180930));
        const KxArray<KxString> engineLine = sender.EncodeEngineProperty(20180930);
        // The order of sending matters to the result: the main lines go first and close with
        // AUTOCALC, so the constants are derived before the turret and engine lines arrive.
        const KxArray<KxString> *const all[] = {&mainLine, &turretLine, &engineLine};
        for (const KxArray<KxString> *lines : all) {
            for (long i = 0; i < lines->GetN(); ++i) {
                ASSERT_EQ(KXOK, receiver.SendCommand((*lines)[i].Txt())) << (*lines)[i].Txt();
            }
        }
        EXPECT_EQ("", capture.Take());
        EXPECT_EQ(sender.IsJet(), receiver.IsJet());
        EXPECT_EQ(sender.GetAircraftClass(), receiver.GetAircraftClass());
        EXPECT_EQ(sender.cleanWeight, receiver.cleanWeight) << "whole kilograms";
        EXPECT_EQ(sender.maxFuel, receiver.maxFuel);
        EXPECT_EQ(sender.numGun, receiver.numGun);
        // The tolerances leave room for rounding in the written text. An interval sent in
        // hundredths of a second can be off by up to 0.005, which 0.006 just covers. Weights and
        // fuel are compared exactly, which holds for these fixtures because their values survive
        // the writing unchanged.
        EXPECT_NEAR(sender.GetMaxSpeed(), receiver.GetMaxSpeed(), 1e-5);
        EXPECT_NEAR(sender.GetWingArea(), receiver.GetWingArea(), 1e-5);
        EXPECT_NEAR(sender.GetCriticalAoaPositive(), receiver.GetCriticalAoaPositive(), 0.0006);
        EXPECT_NEAR(sender.gunInterval, receiver.gunInterval, 0.006);
        EXPECT_EQ(sender.GetNumTurret(), receiver.GetNumTurret());
        // Bounded by both counts, because the comparison above does not stop the test and a
        // receiver with fewer turrets would otherwise be asked for one it lacks.
        for (int t = 0; t < sender.GetNumTurret() && t < receiver.GetNumTurret(); ++t) {
            const WzRotatingTurretProperty &a = sender.GetTurretProperty(t), &b = receiver.GetTurretProperty(t);
            EXPECT_EQ(a.controlledBy, b.controlledBy);
            EXPECT_EQ(a.flags, b.flags);
            EXPECT_EQ(a.maxNumBullet, b.maxNumBullet);
            EXPECT_NEAR(a.shootingInterval, b.shootingInterval, 0.006);
            EXPECT_NEAR(a.headingMax, b.headingMax, 0.006);
            EXPECT_STREQ(a.dnmTurretName.name.Txt(), b.dnmTurretName.name.Txt());
            EXPECT_STREQ(a.dnmHeadingName.name.Txt(), b.dnmHeadingName.name.Txt());
        }
        EXPECT_EQ(sender.GetNumRealPropeller(), receiver.GetNumRealPropeller());
        EXPECT_GT(receiver.GetDragCoefficientAtZeroAoa(), 0.0) << "the peer derived its constants";
        // The slope is derived on each side from values that may have been rounded, so 1% is
        // allowed. fabs keeps the tolerance positive for a negative slope, and the 1e-9 keeps it
        // above zero for a slope of zero.
        EXPECT_NEAR(sender.GetLiftSlope(), receiver.GetLiftSlope(), std::fabs(sender.GetLiftSlope()) * 0.01 + 1e-9);
    }
}

// An interval of 0 is refused on reading, see RefusedValues. Rounded to hundredths, 0.004 would
// turn into 0.00 and the peer would reject the line, so the writer has to raise it to 0.01.
TEST(DefinitionWriter, IntervalsAreSentAsAtLeastOneHundredthOfASecond)
{
    WzStderrCapture capture;
    DefinitionProbe prop;
    // Intervals may be given without a unit, unlike weights, where a bare number is refused.
    ASSERT_EQ(KXOK, prop.SendCommand("GUNINTVL 0.004"));
    ASSERT_EQ(KXOK, prop.SendCommand("NMTURRET 1"));
    ASSERT_EQ(KXOK, prop.SendCommand("TURRETIV 0 0.003sec"));
    KxArray<KxString> mainLine, turretLine;
    // A peer of this version gets long keywords, which is why the lines are searched for by name
    // below.
    ASSERT_EQ(KXOK, prop.EncodeProperty(mainLine, turretLine, 20060804));
    const std::vector<std::string> lines = Lines(mainLine), turrets = Lines(turretLine);
    EXPECT_TRUE(HasLineStartingWith(lines, "GUNINTVL 0.01sec"));
    EXPECT_TRUE(HasLineStartingWith(turrets, "TURRETIV 0 0.01sec"));
    DefinitionProbe peer;
    // The turret lines are sent complete and in their written order, so that the count can take
    // effect before TURRETIV addresses turret 0.
    for (const std::string &l : turrets) {
        EXPECT_EQ(KXOK, peer.SendCommand(l.c_str())) << l;
    }
    // Just the interval line is of interest among the main lines; 8 is the length of the keyword
    // GUNINTVL.
    for (const std::string &l : lines) {
        if (l.compare(0, 8, "GUNINTVL") == 0) {
            EXPECT_EQ(KXOK, peer.SendCommand(l.c_str())) << l;
        }
    }
}

// Without detailed engines one line stating a count of 0 is written, in the spelling the peer's
// version calls for. With engines the kept lines are handed over instead, so even a 20060804 peer
// gets "*175 1" where the zero line would read "NREALPRP 0".
TEST(DefinitionWriter, EngineLines)
{
    WzStderrCapture capture;
    WzAirplaneProperty jet;
    const struct {
        unsigned int version;
        const char *first;
    } cases[] = {{20180930, "*175 0"}, {20060805, "*175 0"}, {20060804, "NREALPRP 0"}};
    for (const auto &c : cases) {
        const KxArray<KxString> lines = jet.EncodeEngineProperty(c.version);
        ASSERT_EQ(1, lines.GetN());
        EXPECT_STREQ(c.first, lines[0].Txt());
    }
    DefinitionProbe prop;
    ASSERT_EQ(KXOK, LoadDefinition(prop, "propplane.dat"));
    const KxArray<KxString> lines = prop.EncodeEngineProperty(20060804);
    // Equal counts show that nothing was put in front of the kept lines or added behind them.
    ASSERT_EQ(prop.GetNumPropellerLine(), (int)lines.GetN()) << "no NREALPRP 0 with engines";
    EXPECT_STREQ("*175 1", lines[0].Txt()) << "kept in short form whatever the peer";
}

TEST(DefinitionWriter, ShortForm)
{
    WzAirplaneProperty prop;
    // Only the first word is replaced, and what follows is copied as it is, including a tab or a
    // number of twenty digits. The word has to match a table entry from the first column on: a
    // leading blank prevents the change, and so does the underscore of HRDPOINT_, although
    // SendCommand accepts that spelling. Words not in the table pass through unchanged.
    const struct {
        const char *line;
        unsigned int version;
        const char *want;
    } cases[] = {
        {"CRITSPED 200kt", 20060804, "CRITSPED 200kt"},
        {"CRITSPED 200kt", 20060805, "*13 200kt"},
        {"WEIGHCLN\t12000kg", 20060805, "*3\t12000kg"},
        {"AUTOCALC", 20060805, "*55"},
        {"NOSUCHKW 1", 20060805, "NOSUCHKW 1"},
        {" CRITSPED 200kt", 20060805, " CRITSPED 200kt"},
        {"HRDPOINT_ 1m", 20060805, "HRDPOINT_ 1m"},
        {"WEIGHCLN 12345678901234567890kg", 20060805, "*3 12345678901234567890kg"},
        {"NOTAKEYWORDOFTHETABLE 12345678901234567890", 20060805, "NOTAKEYWORDOFTHETABLE 12345678901234567890"},
        {"NMTURRET", 20060805, "*130"},
    };
    for (const auto &c : cases) {
        KxString out;
        prop.MakeShortFormat(out, c.line, c.version);
        EXPECT_STREQ(c.want, out.Txt()) << c.line << " " << c.version;
    }
}

// A keyword inserted in the middle would shift the ones behind it, so a word added before index
// 112 would make a peer's "*112" reach something other than HRDPOINT. New keywords belong at the
// end, behind INITZOOM.
TEST(DefinitionFile, KeywordTableOrder)
{
    // Peers address keywords by index: a few fixed points of the table.
    const struct {
        int index;
        const char *word;
    } cases[] = {{0, "AFTBURNR"}, {3, "WEIGHCLN"}, {51, "REM"}, {71, "INITIAAM"}, {112, "HRDPOINT"}, {130, "NMTURRET"}, {175, "NREALPRP"}, {188, "INITZOOM"}};
    for (const auto &c : cases) {
        EXPECT_STREQ(c.word, WzAirplaneProperty::keyWordSource[c.index]);
    }
    // The null entry marks the end of the table, after 189 words at indices 0 to 188. Appending a
    // keyword moves it, and then this line and the "*189" row of KeywordCases have to follow.
    EXPECT_EQ(nullptr, WzAirplaneProperty::keyWordSource[189]);
}

}  // namespace
