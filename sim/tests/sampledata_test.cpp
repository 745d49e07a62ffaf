// The sample data of the program directory (runtime/) read the way the simulator reads it:
// every listed aircraft and ground type through the catalogue, without a message, with
// usable derived constants; every listed field with its start positions and the types it
// places; the checks of the derivation on every aircraft definition; the carrier files;
// every name the program's code looks up; the size of the directory; the sample missions
// loaded, saved, loaded again and flown.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ai/wzdogfight.h"
#include "ai/wztakeoffautopilot.h"
#include "app/tests/stderrcapture_support.h"
#include "app/wzflightconfig.h"
#include "base/kxtextresource.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "scenery/wzunit.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightcollision.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "sim/wzsaveprecision.h"
#include "sim/wzworld.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "weapon/wzweather.h"
#include "world/wzairplane.h"

namespace {

namespace fs = std::filesystem;

// Tests use this prefix after SetUp has made the same directory the working one, so KX_SOURCE_DIR
// has to be an absolute path.
const std::string runtimeDir = std::string(KX_SOURCE_DIR) + "/runtime";

// Splits at white space, with no regard for quotes; a blank line gives an empty vector, so callers
// test for that before they take word 0. "ILS 0m 19m -70m 180deg 3.5deg 0deg 20km" gives 8 words,
// the keyword included.
std::vector<std::string> Words(const std::string &line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The first word of every line of a list file: the definition files it names.
std::vector<std::string> ListedDefinitions(const std::string &list)
{
    // Order and duplicates are kept, because callers compare the count with the catalogue's and,
    // for fields, each name by its index. Every line that is not blank counts as an entry.
    std::vector<std::string> names;
    for (const std::string &line : TextLines(KxTestReadFile(runtimeDir + "/" + list))) {
        const std::vector<std::string> words = Words(line);
        if (!words.empty()) {
            names.push_back(words[0]);
        }
    }
    return names;
}

// The program directory as the working directory, wzStderr captured and the standard
// streams recorded while a test reads the sample data.
class SampleData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With a null buffer getcwd allocates the string itself, hence the free below. It returns
        // null on failure, and "/" then stands in so that TearDown still has a directory to go to.
        char *cwd = getcwd(nullptr, 0);
        previousCwd = cwd != nullptr ? cwd : "/";
        free(cwd);
        // A fatal failure in SetUp keeps the test body from running, so no test reads relative
        // paths from the wrong directory.
        ASSERT_EQ(0, chdir(runtimeDir.c_str()));
    }
    // The working directory belongs to the whole process; left changed, it would carry over into
    // the next test run in it.
    void TearDown() override { EXPECT_EQ(0, chdir(previousCwd.c_str())); }

    // Everything the program would have shown as an error or warning since the last call.
    std::string Complaints(void) { return errors.Take() + output.Text(KXSTDERR); }

    // As members of the fixture, the two recorders exist before SetUp and until after TearDown, so
    // what a derived SetUp prints while it loads the catalogue is caught too.
    WzStderrCapture errors;
    KxRecordingOutput output;
    std::string previousCwd;
};

// Loads the aircraft list alone, then walks the templates by index and asks for each by name.
// Complaints() is compared once for the whole load and again for each aircraft, so that a message
// that comes up while one template is examined is reported under that aircraft's name.
TEST_F(SampleData, EveryListedAircraftLoadsWithItsModelsAndUsableConstants)
{
    WzWorld world;
    WzWorld::InitializationOption opt;
    opt.airplaneFromProgramDir = KXTRUE;
    world.LoadAirplaneTemplate(opt);
    EXPECT_EQ("", Complaints());
    // A listed aircraft that the catalogue drops shows up here as a difference in count, even when
    // nothing was printed about it.
    ASSERT_EQ((int)ListedDefinitions("aircraft/airsample.lst").size(), world.GetNumAirplaneTemplate());
    for (int i = 0; i < world.GetNumAirplaneTemplate(); ++i) {
        const char *name = world.GetAirplaneTemplateName(i);
        SCOPED_TRACE(name);
        const WzAirplaneTemplate *tmpl = world.GetAirplaneTemplate(name);
        ASSERT_NE(nullptr, tmpl);
        const WzAirplaneProperty *prop = tmpl->GetProperty();
        ASSERT_NE(nullptr, prop);
        EXPECT_EQ(KXTRUE, tmpl->GetVisual().HasModel());
        EXPECT_EQ(KXTRUE, tmpl->GetCockpit().HasModel());
        ASSERT_NE(nullptr, tmpl->GetCollision());
        EXPECT_EQ("", Complaints());

        // Values that come out of a derivation: a zero divisor or a missing figure would typically
        // surface here as an infinity or a NaN.
        const double derived[] = {prop->GetLiftCoefficientAtZeroAoa(),
                                  prop->GetLiftSlope(),
                                  prop->GetDragCoefficientAtZeroAoa(),
                                  prop->GetDragByAoaCoefficient(),
                                  prop->GetDragCoefficientAtMaxSpeed(),
                                  prop->GetCriticalSpeed(),
                                  prop->GetBrakeForce(),
                                  prop->GetPropellerConstant()};
        for (double value : derived) {
            EXPECT_TRUE(std::isfinite(value));
        }
        EXPECT_GT(prop->GetDragCoefficientAtZeroAoa(), 0.0);
        EXPECT_GT(prop->GetBrakeForce(), 0.0);
        // The lift figures are asked of airplanes alone. Drag and brake force above hold for every
        // class, helicopters included.
        if (prop->GetAircraftClass() == WZAIRCRAFTCLASS_AIRPLANE) {
            EXPECT_GT(prop->GetLiftSlope(), 0.0);
            EXPECT_GT(prop->GetDragByAoaCoefficient(), 0.0);
            EXPECT_GT(prop->GetLiftCoefficientAtZeroAoa(), 0.0);
        }

        // The outside radius holds the collision model: its box's farthest corner from the
        // origin is at most a little outside the sphere, its farthest extent inside.
        KxVec3 mn, mx;
        tmpl->GetCollision()->GetBoundingBox(mn, mx);
        // Takes the larger reach from the origin on each axis. A box from (-5, -1, -8) to (6, 3,
        // 7) gives (6, 3, 8): the radius must be at least 8 and at most sqrt(109) + 0.1, about
        // 10.54.
        const KxVec3 farCorner(std::max(-mn.x, mx.x), std::max(-mn.y, mx.y), std::max(-mn.z, mx.z));
        EXPECT_GE(prop->GetOutsideRadius(), std::max({farCorner.x, farCorner.y, farCorner.z}));
        EXPECT_LE(prop->GetOutsideRadius(), farCorner.GetLength() + 0.1);
    }
}

// The figures of an aircraft definition as written, by keyword (the first line of each),
// with the line index of each keyword's first line.
struct Definition {
    // Holds the words after the keyword, without the keyword itself, so index 0 is the first
    // value.
    std::map<std::string, std::vector<std::string>> words;
    std::map<std::string, size_t> firstLine;
    std::map<std::string, size_t> lastLine;
    std::vector<std::string> lines;

    // Parses the text on its own instead of through the program's reader, since the order and
    // repetition of lines are what the checks need. A line is a comment when '#' is its very first
    // character; blank lines are skipped but still count in the line indices.
    explicit Definition(const std::string &text) : lines(TextLines(text))
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::vector<std::string> w = Words(lines[i]);
            if (w.empty() || lines[i][0] == '#') {
                continue;
            }
            if (words.count(w[0]) == 0) {
                words[w[0]] = std::vector<std::string>(w.begin() + 1, w.end());
                firstLine[w[0]] = i;
            }
            lastLine[w[0]] = i;
        }
    }
    bool Has(const char *keyword) const { return words.count(keyword) != 0; }
    // Reads a figure with its unit through the program's own reader. A missing keyword gives NAN,
    // and since every ordered comparison with NAN is false, a later EXPECT_LT or EXPECT_GT on it
    // fails instead of passing unnoticed. EXPECT is used because gtest's ASSERT macros need a
    // function that returns void.
    double Value(const char *keyword, KXRESULT (*reader)(double &, const char *)) const
    {
        double v = NAN;
        if (Has(keyword) && !words.at(keyword).empty()) {
            EXPECT_EQ(KXOK, reader(v, words.at(keyword)[0].c_str())) << keyword;
        }
        return v;
    }
    // Needs three words after the keyword; with fewer, all three coordinates stay NAN and the
    // comparisons made with them fail.
    KxVec3 Point(const char *keyword) const
    {
        KxVec3 p(NAN, NAN, NAN);
        if (Has(keyword) && words.at(keyword).size() >= 3) {
            const char *const av[3] = {words.at(keyword)[0].c_str(), words.at(keyword)[1].c_str(), words.at(keyword)[2].c_str()};
            EXPECT_EQ(KXOK, WzGetVec3(p, 3, av)) << keyword;
        }
        return p;
    }
    // For figures without a unit. strtod stops at the first character that is no part of a number,
    // and gives 0 for a word that does not start with one.
    double Number(const char *keyword) const { return Has(keyword) && !words.at(keyword).empty() ? strtod(words.at(keyword)[0].c_str(), nullptr) : NAN; }
};

// Air density by the figures of the checks: 1.225 at sea level, 0.819 at 4000 m, 0.530 at
// 8000, 0.300 at 12000, 0.153 at 16000 (kg/m^3), straight between.
double CheckDensity(double altitude)
{
    const double table[] = {1.225, 0.819, 0.530, 0.300, 0.153};
    // The band is the table interval the altitude falls in. At 6000 m it is 1, giving 0.819 +
    // (0.530 - 0.819) * 2000 / 4000 = 0.6745. From 16000 m up the last entry is returned, since
    // table[band + 1] would lie past the end.
    const int band = (int)(altitude / 4000.0);
    if (band >= 4) {
        return table[4];
    }
    return table[band] + (table[band + 1] - table[band]) * (altitude - 4000.0 * band) / 4000.0;
}

// A jet's share of its sea-level thrust: 1 up to 4000 m, 0.8 at 8000, 0.6 at 12000, 0.3 at 16000.
double CheckJetEfficiency(double altitude)
{
    // The two leading 1.0 entries keep the first band flat. At 10000 m the band is 2 and the
    // result 0.8 + (0.6 - 0.8) * 2000 / 4000 = 0.7; from 16000 m up it stays at 0.3.
    const double table[] = {1.0, 1.0, 0.8, 0.6, 0.3};
    const int band = (int)(altitude / 4000.0);
    if (band >= 4) {
        return table[4];
    }
    return table[band] + (table[band + 1] - table[band]) * (altitude - 4000.0 * band) / 4000.0;
}

// Works on the text of each definition, not on the loaded catalogue. First come the presence and
// order of keywords, then the geometry of the gear, then the reference figures for cruise and
// landing, from which lift and drag coefficients are worked out by hand and compared. A failed
// ASSERT ends the whole test, so the aircraft after that one go unchecked until it is mended.
TEST_F(SampleData, EveryAircraftDefinitionKeepsTheRulesOfTheDerivation)
{
    const std::vector<std::string> files = ListedDefinitions("aircraft/airsample.lst");
    ASSERT_FALSE(files.empty());
    for (const std::string &file : files) {
        SCOPED_TRACE(file);
        const Definition def(KxTestReadFile(runtimeDir + "/" + file));
        // These are ASSERTs because the maps are read with at() further down, which throws for a
        // keyword that is not there.
        ASSERT_TRUE(def.Has("IDENTIFY"));
        ASSERT_TRUE(def.Has("CATEGORY"));
        ASSERT_TRUE(def.Has("AUTOCALC"));
        for (const std::string &line : def.lines) {
            EXPECT_LT(line.size(), 256u) << line;
            // A '#' may open a line but not follow a value, so "MAXSPEED 2MACH # note" fails here.
            // Definition likewise takes a '#' for a comment in the first column alone.
            EXPECT_TRUE(line.empty() || line[0] == '#' || line.find('#') == std::string::npos) << line;
        }

        const bool helicopter = def.Has("AIRCLASS") && def.words.at("AIRCLASS")[0] == "HELICOPTER";
        // Whatever is not a jet by this test must have the propeller keywords, and that includes
        // helicopters. A definition with both THRMILIT and PROPELLR counts as a propeller
        // aircraft.
        const bool jet = def.Has("THRMILIT") && !def.Has("PROPELLR");
        const size_t autocalc = def.firstLine.at("AUTOCALC");
        // Inputs of the derivation, which must all stand above the AUTOCALC line. The helicopter
        // is spared the landing figures, and the engine keywords depend on the kind of engine.
        std::vector<const char *> before = {"WEIGHCLN", "WEIGFUEL", "WEIGLOAD", "WINGAREA", "MAXSPEED", "CLBYFLAP",
                                            "CDBYFLAP", "CDBYGEAR", "REFVCRUS", "REFACRUS", "REFTCRUS", "REFLNRWY"};
        if (!helicopter) {
            before.insert(before.end(), {"REFVLAND", "REFAOALD", "REFTHRLD"});
        }
        if (jet) {
            before.insert(before.end(), {"AFTBURNR", "THRMILIT", "FUELMILI", "FUELABRN"});
        } else {
            before.insert(before.end(), {"PROPELLR", "PROPEFCY", "PROPVMIN"});
        }
        for (const char *keyword : before) {
            ASSERT_TRUE(def.Has(keyword)) << keyword;
            EXPECT_LT(def.lastLine.at(keyword), autocalc) << keyword;
        }
        ASSERT_TRUE(def.Has("INITFUEL"));
        EXPECT_GT(def.firstLine.at("INITFUEL"), def.lastLine.at("WEIGFUEL"));
        // Compared as text, so every definition must write exactly 75%; "75.0%" would fail
        // although it is the same amount.
        EXPECT_EQ("75%", def.words.at("INITFUEL")[0]);
        // A store line is held to the order when the definition has both it and HRDPOINT; it then
        // has to follow the last HRDPOINT line.
        for (const char *store : {"INITIAAM", "INITAAMM", "INITIAGM", "INITBOMB", "INITRCKT", "INITB250", "INITAAAM", "INITHDBM"}) {
            if (def.Has(store) && def.Has("HRDPOINT")) {
                EXPECT_GT(def.firstLine.at(store), def.lastLine.at("HRDPOINT")) << store;
            }
        }
        if (def.Has("REALPROP")) {
            EXPECT_LT(def.firstLine.at("NREALPRP"), def.firstLine.at("REALPROP"));
            // Index 1 is the second word after the keyword: "REALPROP 0 NBLADE 4" is kept as {"0",
            // "NBLADE", "4"}. Since the first line of a keyword is the one kept, this asks that
            // NBLADE be the first property set.
            EXPECT_EQ("NBLADE", def.words.at("REALPROP")[1]);
        }
        ASSERT_TRUE(def.Has("TRSTVCTR"));
        ASSERT_TRUE(def.Has("NMACHNGN"));
        EXPECT_GE(def.Number("NMACHNGN"), 0.0);
        EXPECT_LE(def.Number("NMACHNGN"), 8.0);
        if (def.Has("GUNINTVL")) {
            EXPECT_GT(def.Number("GUNINTVL"), 0.0);
        }

        // The gear stands below the axis, the wheel ahead of or behind both mains.
        const KxVec3 left = def.Point("LEFTGEAR"), right = def.Point("RIGHGEAR"), wheel = def.Point("WHELGEAR");
        EXPECT_LT(left.y, 0.0);
        EXPECT_LT(left.x, 0.0);
        EXPECT_GT(right.x, 0.0);
        // The product is positive when the wheel lies on the same side of both mains. With the
        // mains at z -1, a nose wheel at 4 gives 5 * 5 and a tail wheel at -6 gives -5 * -5. A
        // wheel at 0 between mains at -1 and 1 gives -1 and fails.
        EXPECT_TRUE((wheel.z - left.z) * (wheel.z - right.z) > 0.0);

        const double maxSpeed = def.Value("MAXSPEED", WzGetSpeed);
        const double cruise = def.Value("REFVCRUS", WzGetSpeed);
        const double altitude = def.Value("REFACRUS", WzGetLength);
        EXPECT_LE(cruise, maxSpeed);
        if (jet) {
            // From 16000 m up CheckJetEfficiency returns its last entry unchanged, so a jet's
            // cruise is kept inside the table.
            EXPECT_LT(altitude, 16000.0);
        }
        if (helicopter) {
            // Everything below uses the landing figures, which are not required of a helicopter;
            // going on would compare NAN and fail.
            continue;
        }
        const double landing = def.Value("REFVLAND", WzGetSpeed);
        const double clByFlap = def.Number("CLBYFLAP"), cdByFlap = def.Number("CDBYFLAP"), cdByGear = def.Number("CDBYGEAR");
        // In level flight lift equals weight, so the lift coefficient goes as 1 / (density * speed
        // squared); wing area and the factor 0.5 cancel. The check asks for a smaller coefficient
        // in cruise than in landing with the flaps' share taken out. Cruise at 250 m/s and 8000 m
        // gives 0.530 * 62500 = 33125; landing at 70 m/s with CLBYFLAP 0.3 gives 1.225 * 4900 *
        // 1.3, about 7803, so it holds.
        EXPECT_GT(CheckDensity(altitude) * cruise * cruise, 1.225 * landing * landing * (1.0 + clByFlap));

        // Drag: the thrust of the landing setting over the landing dynamic pressure, less
        // flaps and gear, above the cruise setting's thrust over the cruise pressure.
        double cruiseThrust = 0.0, landingThrust = 0.0;
        const double cruiseThrottle = def.Number("REFTCRUS"), landingThrottle = def.Number("REFTHRLD");
        if (jet) {
            const double thrust = def.Value("THRMILIT", WzGetForce);
            // The altitude factor goes on the cruise thrust alone: landing is reckoned at sea
            // level, where the jet's share is 1.
            cruiseThrust = thrust * cruiseThrottle * CheckJetEfficiency(altitude);
            landingThrust = thrust * landingThrottle;
        } else if (!def.Has("REALPROP")) {
            const double power = def.Value("PROPELLR", WzGetJoulePerSecond) * def.Number("PROPEFCY");
            const double vmin = def.Value("PROPVMIN", WzGetSpeed);
            // Thrust is taken as power over speed below, and the check applies that formula to
            // landing only above PROPVMIN. A missing landing speed or PROPVMIN is NAN and stops
            // the test here as well.
            ASSERT_GT(landing, vmin);
            cruiseThrust = CheckDensity(altitude) / 1.225 * power * cruiseThrottle / cruise;
            // Power 1,000,000 W at efficiency 0.8, throttle 0.5 and 50 m/s gives 800,000 * 0.5 /
            // 50 = 8000 N. The cruise line above scales the same power by the density ratio to sea
            // level.
            landingThrust = power * landingThrottle / landing;
        } else {
            continue;  // the blade-by-blade engine: its derived drag rise is checked through the catalogue
        }
        const double wing = def.Value("WINGAREA", WzGetArea);
        // In steady flight thrust balances drag, so the coefficient is thrust over dynamic
        // pressure times wing area. 40000 N at 250 m/s and 8000 m on 50 m2 gives 40000 / (16562.5
        // * 50), about 0.048.
        const double cdCruise = cruiseThrust / (0.5 * CheckDensity(altitude) * cruise * cruise * wing);
        // Flaps and gear multiply the drag, so their factors are divided out to compare clean
        // wings. 30000 N at 70 m/s on 50 m2 gives about 0.200; with CDBYFLAP and CDBYGEAR both 0.5
        // that becomes 0.200 / 2.25, about 0.089, above the 0.048 of cruise.
        const double cdLanding = landingThrust / (0.5 * 1.225 * landing * landing * wing) / ((1.0 + cdByFlap) * (1.0 + cdByGear));
        EXPECT_GT(cdLanding, cdCruise);
    }
}

// Goes through the ground list as the aircraft test goes through its own, but the visual is
// prepared by an explicit call for each item. Items that are carriers have their carrier file read
// as well.
TEST_F(SampleData, EveryListedGroundTypeLoadsWithItsModelsAndCarrierFile)
{
    WzWorld world;
    WzWorld::InitializationOption opt;
    opt.groundFromProgramDir = KXTRUE;
    world.LoadGroundTemplate(opt);
    EXPECT_EQ("", Complaints());
    ASSERT_EQ((int)ListedDefinitions("ground/grosample.lst").size(), world.GetNumGroundTemplate());
    int carriers = 0;
    for (int i = 0; i < world.GetNumGroundTemplate(); ++i) {
        const char *name = world.GetGroundTemplateName(i);
        SCOPED_TRACE(name);
        WzWorld::GroundTemplateItem *item = world.FindGroundTemplate(name);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(1, world.PrepareGroundVisual(item));
        EXPECT_NE(nullptr, item->value.GetCollision());
        const WzGroundProperty &prop = item->value.GetProperty();
        if (prop.GetGroundType() == WZGROUNDTYPE_STATIC) {
            // An exact zero: a static type with even a small top speed fails, as does a type of
            // another kind without one.
            EXPECT_EQ(0.0, prop.GetMaxSpeed());
        } else {
            EXPECT_GT(prop.GetMaxSpeed(), 0.0);
        }
        if (item->value.IsAircraftCarrier() == KXTRUE) {
            ++carriers;
            KxWString path;
            // The name is resolved against ".", which is the program directory while the fixture
            // is set up.
            path.MakeFullPathName(L".", item->value.GetAircraftCarrierFileName());
            // The catalogue's property is held by const reference, so the carrier file is loaded
            // into a separate property object.
            WzGroundProperty ship;
            EXPECT_EQ(KXOK, ship.LoadAircraftCarrierProperty(L".", path));
            EXPECT_NE(nullptr, ship.GetAircraftCarrierProperty());
        }
        EXPECT_EQ("", Complaints());
    }
    // Agrees with the three .car files checked in the carrier test; a new carrier type needs this
    // count raised and a case added there.
    EXPECT_EQ(3, carriers);
}

// The ground and aircraft lists are loaded along with the fields, because every object a field
// places is looked up by name in those two catalogues.
TEST_F(SampleData, EveryListedFieldLoadsWithItsStartPositionsAndKnownTypes)
{
    WzWorld world;
    WzWorld::InitializationOption opt;
    opt.fieldFromProgramDir = KXTRUE;
    opt.groundFromProgramDir = KXTRUE;
    opt.airplaneFromProgramDir = KXTRUE;
    world.LoadTemplate(opt);
    EXPECT_EQ("", Complaints());
    const std::vector<std::string> listed = ListedDefinitions("scenery/scesample.lst");
    ASSERT_FALSE(listed.empty());
    ASSERT_EQ((int)listed.size(), world.GetNumFieldTemplate());
    for (int i = 0; i < world.GetNumFieldTemplate(); ++i) {
        const char *name = world.GetFieldTemplateName(i);
        SCOPED_TRACE(name);
        // In the scenery list the first word is the field's name, not a file, and the catalogue
        // must keep the order of the list.
        EXPECT_EQ(listed[i], name);
        // Compares two truths, so it fails both for a "_RACE" field without a course and for a
        // field with a course whose name lacks "_RACE".
        EXPECT_EQ(std::string(name).find("_RACE") != std::string::npos, world.IsFieldTemplateRaceCourseAvailable(i) == KXTRUE);
        WzWorld::FieldTemplateItem *item = world.FindFieldTemplate(name);
        ASSERT_NE(nullptr, item);
        EXPECT_GT(item->value.GetNumStartPosFileLine(), 0);
        // Done before GetField(), whose scenery is then searched for the objects it places.
        ASSERT_EQ(1, world.PrepareFieldVisual(item));
        const KxScenery *scn = item->value.GetField();
        ASSERT_NE(nullptr, scn);
        KxArray<const KxSceneryGndObj *> gnd;
        scn->MakeListOfGndObj(gnd);
        for (long k = 0; k < gnd.GetN(); ++k) {
            EXPECT_NE(nullptr, world.FindGroundTemplate(gnd[k]->GetObjName())) << gnd[k]->GetObjName();
        }
        KxArray<const KxSceneryAir *> air;
        scn->MakeListOfAir(air);
        for (long k = 0; k < air.GetN(); ++k) {
            EXPECT_NE(nullptr, world.FindAirplaneTemplate(air[k]->GetObjName())) << air[k]->GetObjName();
        }
        EXPECT_EQ("", Complaints());
    }
}

// One airplane of the first listed type is settled at every start position of every field in
// turn, and nothing that the field places may touch it there; on a deck start, the carrier
// it stands on is not counted.
TEST_F(SampleData, EveryStartPositionOfEveryFieldIsClearOfWhatTheFieldPlaces)
{
    WzWorld world;
    // The six flags are given by position, so they depend on the order of the members in
    // InitializationOption; the same list is used in SampleMission::SetUp.
    world.LoadTemplate(WzWorld::InitializationOption{KXTRUE, KXFALSE, KXTRUE, KXFALSE, KXTRUE, KXFALSE});
    ASSERT_GT(world.GetNumAirplaneTemplate(), 0);
    const char *type = world.GetAirplaneTemplateName(0);
    for (int i = 0; i < world.GetNumFieldTemplate(); ++i) {
        const char *field = world.GetFieldTemplateName(i);
        SCOPED_TRACE(field);
        // Each field gets a simulation of its own, so nothing placed by the field before can stand
        // in the way. The airplane is added anew for the same reason.
        world.TerminateSimulation();
        ASSERT_EQ(KXOK, world.PrepareSimulation());
        ASSERT_NE(nullptr, world.AddField(nullptr, field, KxVec3(0.0, 0.0, 0.0), KxAtt3(), KXTRUE, KXTRUE, 0xffffffffu));
        WzAirplane *air = static_cast<WzAirplane *>(world.AddAirplane(type, KXFALSE, 0));
        ASSERT_NE(nullptr, air);
        int nStart = 0;
        KxString start;
        // The index runs until no name is found for it, and so ends as the number of positions.
        // The check after the loop keeps a field without start positions from passing untested.
        for (; world.GetFieldStartPositionName(start, field, nStart) == KXOK; ++nStart) {
            SCOPED_TRACE(start.Txt());
            ASSERT_EQ(KXOK, world.SettleAirplane(air, start.Txt()));
            // Asked after the airplane has been settled, since the carrier differs from one
            // position to the next. It is null away from a deck, and the list of exceptions is
            // then passed with length 0.
            const WzExistence *deck[1] = {air->Prop().OnThisCarrier()};
            const int nDeck = deck[0] != nullptr ? 1 : 0;
            // The message operand of a gtest check is evaluated on failure alone, so Complaints()
            // is read here just to explain a collision.
            EXPECT_EQ(KXFALSE, world.GetSimulation()->GetCollision().MayCollide(air->GetPosition(), air->GetAttitude(), 0.0, air, nDeck, deck)) << Complaints();
        }
        EXPECT_GT(nStart, 0);
    }
    world.TerminateSimulation();
}

// Checks each carrier file twice: its text line by line, then the file as the program loads it,
// together with the deck shape it names.
TEST_F(SampleData, CarrierFilesGiveTheLandingAidsAndDecksOfTheirStations)
{
    const struct {
        const char *file;
        // The files open with these four names in this order, and the keyword lines follow at
        // once, compared character by character. The two ILS stations share their shapes and
        // differ in the sign of the first distance.
        std::vector<std::string> names;
        std::vector<std::string> keywordLines;
        // The y of the deck surface in metres; the ILS stations have theirs 20 m below the origin.
        double deckHeight;
    } cases[] = {
        {"ground/aircraftcarrier.car",
         {"aircraftcarrier_deck.srf", "aircraftcarrier_arrester.srf", "aircraftcarrier_catapult.srf", "aircraftcarrier_bridge.dnm"},
         {"ILS 0m 19m -70m 180deg 3.5deg 0deg 20km", "VIEWPOINT TRUE"},
         19.0},
        {"ground/ils_l.car",
         {"ils_deck.srf", "ils_wire.srf", "ils_catapult.srf", "ils_post.dnm"},
         {"ILS 150m 0m 0m 180deg 3deg 0deg 30km", "VIEWPOINT TRUE"},
         -20.0},
        {"ground/ils_r.car",
         {"ils_deck.srf", "ils_wire.srf", "ils_catapult.srf", "ils_post.dnm"},
         {"ILS -150m 0m 0m 180deg 3deg 0deg 30km", "VIEWPOINT TRUE"},
         -20.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<std::string> lines = TextLines(KxTestReadFile(runtimeDir + "/" + c.file));
        // Guards the indexing in the two loops below.
        ASSERT_GE(lines.size(), c.names.size() + c.keywordLines.size());
        for (size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(c.names[i], lines[i]);
        }
        for (size_t i = 0; i < c.keywordLines.size(); ++i) {
            EXPECT_EQ(c.keywordLines[i], lines[c.names.size() + i]);
        }
        // Starts right after the names, so the lines compared above are counted again here. A
        // blank line or an unknown keyword fails.
        for (size_t i = c.names.size(); i < lines.size(); ++i) {
            const std::vector<std::string> w = Words(lines[i]);
            ASSERT_FALSE(w.empty());
            // Word counts include the keyword: ILS with its seven values makes 8.
            const std::map<std::string, size_t> wordCount = {{"ILS", 8}, {"VIEWPOINT", 2}, {"ARRESTINGWIRE", 7}, {"BRIDGEPOS", 4}};
            ASSERT_EQ(1u, wordCount.count(w[0])) << lines[i];
            EXPECT_EQ(wordCount.at(w[0]), w.size()) << lines[i];
        }

        WzAircraftCarrierProperty carrier;
        KxWString path;
        path.SetUTF8String(c.file);
        ASSERT_EQ(KXOK, carrier.LoadAircraftCarrier(L".", path));
        EXPECT_EQ(KXTRUE, carrier.CanBeViewpoint());
        // The shape names carry no folder, so they are looked for beside the carrier file.
        const std::string folder = fs::path(runtimeDir + "/" + c.file).parent_path().string();
        KxShell deck;
        ASSERT_EQ(KXOK, deck.LoadSrf((folder + "/" + c.names[0]).c_str()));
        KxVec3 mn, mx;
        deck.GetBoundingBox(mn, mx);
        // Lowest and highest y both equal the deck height, which means that the deck is flat.
        EXPECT_NEAR(c.deckHeight, mn.y, 1e-6);
        EXPECT_NEAR(c.deckHeight, mx.y, 1e-6);
    }
    EXPECT_EQ("", Complaints());
}

// Types that the flights ask for by identifier, with the category they are found under.
TEST_F(SampleData, TypesTheFlightsAskForAreListedUnderTheirCategory)
{
    WzWorld world;
    WzWorld::InitializationOption opt;
    opt.airplaneFromProgramDir = KXTRUE;
    opt.groundFromProgramDir = KXTRUE;
    world.LoadTemplate(opt);
    const struct {
        const char *identify;
        WZAIRPLANECATEGORY category;
    } aircraft[] = {
        {"F-18E_SUPERHORNET", WZAIRPLANECATEGORY_FIGHTER},
        {"F-16C_THUNDERBIRDS", WZAIRPLANECATEGORY_AEROBATIC},
        {"F-18C_BLUEANGELS", WZAIRPLANECATEGORY_AEROBATIC},
        {"T-4_BLUEIMPULSE", WZAIRPLANECATEGORY_AEROBATIC},
        {"T-2_BLUEIMPULSE", WZAIRPLANECATEGORY_AEROBATIC},
        {"HAWK_REDARROWS", WZAIRPLANECATEGORY_AEROBATIC},
        {"KFIR", WZAIRPLANECATEGORY_FIGHTER},
        {"F-16_FIGHTING_FALCON", WZAIRPLANECATEGORY_FIGHTER},
        {"F-15C_EAGLE", WZAIRPLANECATEGORY_FIGHTER},
        {"SU-27_FLANKER", WZAIRPLANECATEGORY_FIGHTER},
        {"MIG-29_FULCRUM", WZAIRPLANECATEGORY_FIGHTER},
        {"AV-8B_HARRIER2", WZAIRPLANECATEGORY_ATTACKER},
        {"E-2C_HAWKEYE", WZAIRPLANECATEGORY_UTILITY},
        {"YS-11", WZAIRPLANECATEGORY_NORMAL},
        {"B737-800", WZAIRPLANECATEGORY_NORMAL},
        {"CONCORDE", WZAIRPLANECATEGORY_NORMAL},
        {"SPITFIRE", WZAIRPLANECATEGORY_WW2FIGHTER},
        {"HURRICANE", WZAIRPLANECATEGORY_WW2FIGHTER},
        {"LANCASTER", WZAIRPLANECATEGORY_WW2BOMBER},
        {"UH-60_BLACKHAWK", WZAIRPLANECATEGORY_UTILITY},
        {"B-52H_STRATOFORTRESS", WZAIRPLANECATEGORY_HEAVYBOMBER},
        {"P-47D_THUNDERBOLT", WZAIRPLANECATEGORY_WW2ATTACKER},
    };
    for (const auto &a : aircraft) {
        EXPECT_EQ(a.category, world.GetAirplaneTemplateCategory(a.identify)) << a.identify;
    }
    // A freshly made configuration names a default airplane, and the catalogue must have it.
    WzFlightConfig config;
    EXPECT_NE(nullptr, world.GetAirplaneTemplate(config.defAirplane.Txt())) << config.defAirplane.Txt();

    int n = 0;
    // The lists are filled with pointers up to the bound of 64 passed with each call, which has to
    // match the size of this array.
    const char *list[64];
    EXPECT_EQ(KXTRUE, world.GetJetAirlinerList(n, list, 64));
    world.GetFighterList(n, list, 64);
    EXPECT_GT(n, 0);
    world.GetAttackerList(n, list, 64);
    EXPECT_GT(n, 0);
    world.GetBomberList(n, list, 64);
    EXPECT_GT(n, 0);

    const struct {
        const char *name;
        WZGROUNDTYPE type;
    } ground[] = {
        {"AIRCRAFTCARRIER", WZGROUNDTYPE_NAVYSHIP},
        {"ILS_L", WZGROUNDTYPE_STATIC},
        {"ILS_R", WZGROUNDTYPE_STATIC},
        {"VOR_STATION", WZGROUNDTYPE_STATIC},
        {"NDB_STATION", WZGROUNDTYPE_STATIC},
        {"PAPI", WZGROUNDTYPE_STATIC},
        {"TANK_MBT", WZGROUNDTYPE_TANK},
        {"AAA_GUN", WZGROUNDTYPE_STATIC},
        {"SAM_SITE", WZGROUNDTYPE_STATIC},
        {"SUPPLY_TRUCK", WZGROUNDTYPE_VEHICLE},
        {"HANGAR", WZGROUNDTYPE_STATIC},
        {"FUEL_DEPOT", WZGROUNDTYPE_STATIC},
        {"CONTROL_TOWER", WZGROUNDTYPE_STATIC},
        {"CARGO_SHIP", WZGROUNDTYPE_SHIP},
        {"RACE_GATE", WZGROUNDTYPE_STATIC},
    };
    for (const auto &g : ground) {
        const WzWorld::GroundTemplateItem *item = world.FindGroundTemplate(g.name);
        ASSERT_NE(nullptr, item) << g.name;
        EXPECT_EQ(g.type, item->value.GetProperty().GetGroundType()) << g.name;
    }
    // The pointer is not null here: AIRCRAFTCARRIER is in the table above, where a missing type
    // ends the test.
    EXPECT_EQ(KXTRUE, world.FindGroundTemplate("AIRCRAFTCARRIER")->value.IsAircraftCarrier());
    EXPECT_EQ("", Complaints());
}

// Every file name and every user-interface key in the program's own code (not its tests)
// names something that the program directory has.
TEST_F(SampleData, EveryNameTheCodeLooksUpExists)
{
    // Matches a whole string literal, wide or not; group 1 is the path without its quotes, so
    // L"misc/flash01.png" gives misc/flash01.png. Excluding '%' leaves out names built by a
    // format, which exist on disk only once the number is filled in.
    const std::regex fileName("L?\"((misc|document|language|aircraft|ground|scenery)/[^\"%]+\\.(png|srf|dnm|html|uitxt|dat|lst))\"");
    // Finds calls that pass the key as a literal; \s* allows white space, even a line break,
    // before it. A key held in a variable is not seen.
    const std::regex textKey("WzW?TextOf\\(\\s*\"([^\"]+)\"");
    std::set<std::string> files, keys;
    // The folders of the program's code: every top folder but the build, data, tool and test ones.
    const std::set<std::string> notCode = {"build", "runtime", "tools", "fuzz", "bench", "cmake", "scripts"};
    for (const fs::directory_entry &folder : fs::directory_iterator(KX_SOURCE_DIR)) {
        const std::string name = folder.path().filename().string();
        if (!folder.is_directory() || name[0] == '.' || notCode.count(name) != 0) {
            continue;
        }
        for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder.path())) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h") || entry.path().string().find("/tests/") != std::string::npos) {
                continue;
            }
            const std::string text = KxTestReadFile(entry.path().string());
            // A plain search before the regular expression, which is far slower over a whole
            // source text. Its folders must be the same as those in fileName, or names under a
            // folder left out here would go unchecked.
            bool namesData = false;
            for (const char *folder : {"\"misc/", "\"document/", "\"language/", "\"aircraft/", "\"ground/", "\"scenery/"}) {
                namesData = namesData || text.find(folder) != std::string::npos;
            }
            if (namesData) {
                for (std::sregex_iterator m(text.begin(), text.end(), fileName), end; m != end; ++m) {
                    files.insert((*m)[1]);
                }
            }
            // "TextOf(" is the part common to WzTextOf( and WzWTextOf(, so one search serves for
            // both.
            if (text.find("TextOf(") != std::string::npos) {
                for (std::sregex_iterator m(text.begin(), text.end(), textKey), end; m != end; ++m) {
                    keys.insert((*m)[1]);
                }
            }
        }
    }
    // The pictures numbered from 01 that the drawing loads until one is missing.
    for (const char *numbered : {"misc/explosion01.png", "misc/flash01.png", "misc/cloud01.png"}) {
        files.insert(numbered);
    }
    // Keeps the test from passing on an empty set, should the scan find no sources or the pattern
    // no longer match.
    EXPECT_GT(files.size(), 20u);  // the weapon shapes and pictures at least
    for (const std::string &file : files) {
        EXPECT_TRUE(fs::is_regular_file(runtimeDir + "/" + file)) << file << ": have a module of tools/datagen make it, then run kx_datagen runtime";
    }

    ASSERT_FALSE(keys.empty());
    KxTextResource texts;
    ASSERT_EQ(KXOK, texts.LoadFile((runtimeDir + "/language/en.uitxt").c_str()));
    for (const std::string &key : keys) {
        EXPECT_NE(nullptr, texts.FindWString(key.c_str())) << key << ": add it to tools/datagen/dglanguage.cpp, then run kx_datagen runtime";
    }
}

// The mission path is relative, so the program directory must be the working one. It is converted
// from UTF-8 because the world takes a wide file name.
KXRESULT LoadSampleMission(WzWorld &world, const char *mission)
{
    KxWString file;
    file.SetUTF8String(mission);
    return world.Load(file.Txt());
}

// Flies the loaded flight headless, frame by frame as the program runs a flight, until done()
// holds or that many simulated seconds have passed; the seconds flown.
double FlyLoadedMission(WzWorld &world, double seconds, const std::function<bool()> &done, WZUSERCONTROL control = WZUSERCONTROL_FULL)
{
    // Needs a flight already loaded and PrepareRunSimulation already called, as both callers do.
    WzSimulation &sim = *world.GetSimulation();
    const double start = sim.CurrentTime();
    // done() is asked before every step, so a condition that holds at the start flies 0 seconds.
    // The tolerance is for rounding: 0.05 has no exact binary form, and after 1200 steps a sum a
    // hair under 60 would otherwise bring on one step more.
    while (sim.CurrentTime() - start < seconds - 1e-9 && !done()) {
        // Set anew on each pass, so every step asks for 0.05 s whatever the call does with the
        // variable.
        double dt = 0.05;
        sim.SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying, control,
                            WzSimulation::stepReserved);
    }
    // Read from the simulation's clock and not counted in steps, so it shows how far time really
    // moved.
    return sim.CurrentTime() - start;
}

// Loads the mission into the world and flies it for that many simulated seconds; the seconds
// flown (0 when it does not load).
double FlySampleMission(WzWorld &world, const char *mission, double seconds)
{
    if (LoadSampleMission(world, mission) != KXOK) {
        return 0.0;
    }
    world.GetSimulation()->GetRun().PrepareRunSimulation();
    return FlyLoadedMission(world, seconds, [] { return false; });
}

// A sample mission of mission/ loaded into a world of the whole catalogue.
class SampleMission : public SampleData {
protected:
    void SetUp() override
    {
        // The base class goes first because the catalogue is read by paths relative to the program
        // directory.
        SampleData::SetUp();
        world.LoadTemplate(WzWorld::InitializationOption{KXTRUE, KXFALSE, KXTRUE, KXFALSE, KXTRUE, KXFALSE});
        // Also empties the capture of what the loading printed, so that later checks speak of the
        // mission alone.
        EXPECT_EQ("", Complaints());
    }
    void TearDown() override
    {
        // The simulation is ended before the base class leaves the program directory, the reverse
        // of the order in SetUp.
        world.TerminateSimulation();
        SampleData::TearDown();
    }

    // Loads the file into the world; its saved text, or "" when it does not load or save.
    std::string LoadAndSave(const std::string &file, const std::string &savedAs)
    {
        KxWString in, out;
        in.SetUTF8String(file.c_str());
        out.SetUTF8String(savedAs.c_str());
        // Save is not tried when Load fails. After a success the mission stays loaded in the
        // world, which the goals test relies on to look at the live simulation.
        if (world.Load(in.Txt()) != KXOK || world.Save(out.Txt(), wzFlightFilePrecision, 0.0) != KXOK) {
            return "";
        }
        return KxTestReadFile(savedAs);
    }

    WzWorld world;
    // Saved missions go in here, since a relative name would put them in the program directory.
    KxTestDir scratch;
};

// Both missions load without a message, and the text saved of a mission loads again into
// the same text: nothing of it is lost or changed on the way.
TEST_F(SampleMission, EachMissionLoadsAndSavesToTheTextItLoadsFrom)
{
    for (const char *mission : {"mission/patrol.krv", "mission/strike.krv"}) {
        SCOPED_TRACE(mission);
        // The first saved text is the reference, not the mission file itself, which may be laid
        // out differently from what Save writes. Saving what was loaded from it must give the same
        // text again.
        const std::string once = LoadAndSave(mission, scratch.Join("once.krv"));
        EXPECT_EQ("", Complaints());
        ASSERT_NE("", once);
        const std::string twice = LoadAndSave(scratch.Join("once.krv"), scratch.Join("twice.krv"));
        EXPECT_EQ("", Complaints());
        EXPECT_EQ(once, twice);
    }
}

// Checks each mission from two sides: the lines of its saved text, and the goals, environment and
// objects of the simulation that LoadAndSave leaves loaded.
TEST_F(SampleMission, GoalsWeatherAndNightReadBackAsWritten)
{
    const struct {
        const char *file;
        std::vector<int> goals;
        // Must be spelled as Save writes them, with its digits and units, such as "G7.00" and
        // "S20000.00m". They are searched for anywhere in the text, so their order does not
        // matter.
        std::vector<std::string> savedLines;
        WZENVIRONMENT environment;
        int enemyAirplanes;
        int primaryTargets;  // of the enemy side
    } missions[] = {
        {"mission/patrol.krv",
         {WzMissionGoal::DESTROYALLAIR, WzMissionGoal::SURVIVE, WzMissionGoal::LAND},
         {"SIMTITLE \"Patrol\"", "MSSNGOAL SURVIVE", "MSSNGOAL LAND RGN \"MISAWA\"", "MSSNGOAL DESTROYALLAIR", "DOGFIGHT G7.00 B60.00 S20000.00m",
          "TXT Misawa Tower: bandits north, 45 kilometres, angels 10."},
         WZDAY,
         2,
         0},
        {"mission/strike.krv", {WzMissionGoal::DESTROYPRMGND}, {"SIMTITLE \"Strike\"", "MSSNGOAL DESTROYPRMGND 2", "ENVIRONM NIGHT"}, WZNIGHT, 0, 3},
    };
    for (const auto &m : missions) {
        SCOPED_TRACE(m.file);
        const std::vector<std::string> saved = TextLines(LoadAndSave(m.file, scratch.Join("saved.krv")));
        ASSERT_FALSE(saved.empty());
        const WzSimulation &sim = *world.GetSimulation();
        for (int goal : m.goals) {
            EXPECT_EQ(KXTRUE, sim.GetMissionGoal().IsGoalSet(goal)) << goal;
        }
        // Each of the two missions has exactly one text, though the saved line is compared for
        // Patrol alone.
        EXPECT_EQ(1, sim.GetMissionGoal().GetText().GetN());
        for (const std::string &line : m.savedLines) {
            EXPECT_NE(saved.end(), std::find(saved.begin(), saved.end(), line)) << line;
        }
        EXPECT_EQ(m.environment, sim.GetFlightEnvironment().GetEnvironment());
        int enemies = 0, targets = 0;
        for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
            // An iff of 3 is what these tests count as the enemy side, for airplanes and ground
            // objects alike.
            enemies += air->iff == 3 ? 1 : 0;
        }
        for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
            targets += gnd->iff == 3 && gnd->isPrimaryTarget == KXTRUE ? 1 : 0;
        }
        EXPECT_EQ(m.enemyAirplanes, enemies);
        EXPECT_EQ(m.primaryTargets, targets);
    }

    // The loop ended with Strike in the world, so Patrol is loaded once more before its weather is
    // read.
    ASSERT_NE("", LoadAndSave("mission/patrol.krv", scratch.Join("saved.krv")));
    const WzWeather &weather = world.GetSimulation()->GetFlightEnvironment().GetWeather();
    EXPECT_NEAR(5.0, weather.GetWind().x, 1e-9);
    EXPECT_NEAR(30000.0, weather.GetFogVisibility(), 1e-9);
    int nLayer = 0;
    const WzWeatherCloudLayer *layers = nullptr;
    weather.GetCloudLayer(nLayer, layers);
    // An ASSERT, because layers[0] below needs at least one layer.
    ASSERT_EQ(1, nLayer);
    EXPECT_EQ(WzWeatherCloudLayer::WZCLOUDLAYER_OVERCAST, layers[0].kind);
    EXPECT_NEAR(1500.0, layers[0].base, 1e-9);
    EXPECT_NEAR(1800.0, layers[0].top, 1e-9);
    EXPECT_EQ("", Complaints());
}

// A headless flight of each mission: a minute of simulated time, frame by frame as the
// program runs them, prints nothing.
TEST_F(SampleMission, EachMissionFliesWithoutAMessage)
{
    for (const char *mission : {"mission/patrol.krv", "mission/strike.krv"}) {
        SCOPED_TRACE(mission);
        // 60 s are 1200 steps of 0.05 s. A mission that does not load returns 0 and fails here
        // too. The second mission is loaded into the same world after the first.
        EXPECT_NEAR(60.0, FlySampleMission(world, mission, 60.0), 1e-6);
        EXPECT_EQ("", Complaints());
    }
}

// Patrol asks the pilot for the fight: flown by a computer pilot that takes off and goes
// for the nearest enemy, the player comes within range of its longest-ranged missile of the
// bandits while both still fly, out of the reach of the field's own air defences.
TEST_F(SampleMission, PatrolsBanditsLiveUntilThePlayerIsWithinMissileRange)
{
    ASSERT_EQ(KXOK, LoadSampleMission(world, "mission/patrol.krv"));
    WzSimulation &sim = *world.GetSimulation();
    sim.GetRun().PrepareRunSimulation();
    WzAirplane *player = sim.GetPlayerAirplane();
    ASSERT_NE(nullptr, player);
    // Plain pointers to airplanes of the simulation, gathered once and used until the end of the
    // test; the world must not load or end a flight while they are in use.
    std::vector<const WzAirplane *> bandits;
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->iff == 3) {
            bandits.push_back(air);
        }
    }
    ASSERT_EQ(2u, bandits.size());
    // The take-off comes first and the dogfight is added behind it, so the airplane is off the
    // ground before it goes for an enemy.
    player->SetAutopilot(WzTakeOffAutopilot::Create());
    ASSERT_EQ(KXTRUE, player->AddAutoPilot(WzDogfight::Create()));

    // The reach of the longest-ranged air-to-air missile the player carries.
    double missileRange = 0.0;
    for (const WZWEAPONTYPE kind : {WZWEAPON_AIM9, WZWEAPON_AIM9X, WZWEAPON_AIM120}) {
        if (player->Prop().GetNumWeapon(kind) > 0) {
            missileRange = std::max(missileRange, WzAirplaneProperty::GetAAMRange(kind));
        }
    }
    // With a range of 0 withinRange() could hardly ever hold, and the flight would go on to its
    // time limit.
    ASSERT_GT(missileRange, 0.0) << "the player carries no air-to-air missile";
    auto allAlive = [&] { return std::all_of(bandits.begin(), bandits.end(), [](const WzAirplane *b) { return b->IsAlive() == KXTRUE; }); };
    // Only an airborne player can fire.
    auto withinRange = [&] {
        return player->Prop().IsOnGround() != KXTRUE && std::any_of(bandits.begin(), bandits.end(), [&](const WzAirplane *b) {
                   return (b->GetPosition() - player->GetPosition()).GetLength() <= missileRange;
               });
    };
    // Ends at whichever comes first: a bandit down, the player in range, the player down, or 900
    // s. The control is NONE instead of the default, since the autopilot does the flying.
    const double flown = FlyLoadedMission(
        world, 900.0, [&] { return !allAlive() || withinRange() || player->IsAlive() != KXTRUE; }, WZUSERCONTROL_NONE);
    // The kill credits are collected for the failure message, to tell who shot the bandit down.
    std::string kills;
    for (const WzKillCredit &credit : sim.GetWeaponHolder().GetKillCredit()) {
        KxString text;
        credit.GetAntiAirScore(text, sim.GetLookup(), player);
        kills += std::string(" [") + text.Txt() + "]";
    }
    // The checks that follow tell the possible endings apart. No step is made in between, so
    // allAlive() and withinRange() see the very state in which the flight stopped.
    EXPECT_TRUE(allAlive()) << "a bandit fell after " << flown << " s, before the player met it:" << kills << "; the player at z " << player->GetPosition().z;
    EXPECT_EQ(KXTRUE, player->IsAlive()) << flown << " s";
    EXPECT_TRUE(withinRange()) << "the player never came within " << missileRange << " m in " << flown << " s";
    // Met out of the reach of MISAWA's SAM site (18 km around it, at x 800 m, z 700 m).
    for (const WzAirplane *bandit : bandits) {
        const KxVec3 fromSite = bandit->GetPosition() - KxVec3(800.0, 0.0, 700.0);
        // The distance is measured over the ground, leaving out height, which makes it the
        // stricter test: the slant distance can only be longer. A bandit at x 800, z 20700 is
        // 20000 m away and passes.
        EXPECT_GT(std::hypot(fromSite.x, fromSite.z), 18000.0) << bandit->GetIdentifier();
    }
}

// Adds up the sizes of the files in all subfolders, not the space they take on disk. The limit is
// 5 * 1024 * 1024 = 5242880 bytes, and a total of exactly that fails.
TEST_F(SampleData, TheProgramDirectoryStaysUnderFiveMegabytes)
{
    uintmax_t total = 0;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(runtimeDir)) {
        if (entry.is_regular_file()) {
            total += entry.file_size();
        }
    }
    EXPECT_LT(total, 5u * 1024u * 1024u);
}

}  // namespace
