/*
 * Checks how a flight's environment and the scenery of its placed field pass their look to each
 * other. Day and night go outward, as colour factors written into the scenery tree and a light
 * point size that all sceneries share, while a placed field sends its ground and sky colours and
 * its specular switch inward. The fog stays the environment's own, and the weather is the very
 * object that the lookup hands out. Each test gets a fresh flight; those that need a scenery build
 * a LookField and place it with SetField.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/wzsimulationlookup.h"
#include "scenery/kxscenery.h"
#include "scenery/tests/scenery_support.h"
#include "sim/wzflightlookup.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightenvironment.h"

namespace {

// A field of a small flat scenery whose ground and sky colours and specular switch a test
// sets, with a child scenery that the colour factors reach too.
class LookField {
public:
    // Equal channels make each colour a grey, so a single number such as 90 tells in a table which
    // scenery a colour came from.
    LookField(int ground, int sky, KXBOOL specular)
    {
        AddFlatGrid(scn, 4, 4, 100.0, 0.0);
        // The address of the node's own value, not of a copy, so the factors that the flight
        // passes down through scn can be read here.
        child = &scn.CreateChildScenery()->value;
        scn.groundColor.SetIntRGB(ground, ground, ground);
        scn.skyColor.SetIntRGB(sky, sky, sky);
        scn.SetSpecular(specular);
        scn.RecomputeBoundingBox();
        fld.SetIdName("LOOK_FIELD");
        fld.SetField(&scn);
    }

    KxScenery scn;
    KxScenery *child = nullptr;
    WzField fld;
};

class FlightEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override { sim = fixture.MakeSimulation(); }
    // The size is a static member that SetEnvironment changes to 4 or 1, so it would leak into
    // whatever test runs next in the same process.
    void TearDown() override { KxScenery::lightPointSizePix = 3; }

    WzFlightEnvironment &Env(void) { return sim->GetFlightEnvironment(); }

    static void ExpectGrey(const KxColor &colour, int grey)
    {
        EXPECT_EQ(grey, colour.Ri());
        EXPECT_EQ(grey, colour.Gi());
        EXPECT_EQ(grey, colour.Bi());
    }

    // Declared before sim, so the flight is destroyed first and the fixture that made it outlives
    // it.
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
};

TEST_F(FlightEnvironmentTest, DayAndNightGiveThePlacedFieldTheirColourFactors)
{
    LookField look(90, 200, KXFALSE);
    ASSERT_NE(nullptr, sim->SetField(look.fld, KxVec3(0.0, 0.0, 0.0), KxAtt3()));
    const struct {
        int env;
        double r, g, b;  // the colour factors of the scenery and its child afterwards
        double fogGrey;
        int lightPointSizePix;
    } steps[] = {
        {WZNIGHT, 0.1, 0.1, 1.0, 0.1, 4}, {WZDAY, 1.0, 1.0, 0.7, 0.6, 1},
        {WZNIGHT, 0.1, 0.1, 1.0, 0.1, 4}, {2, 0.1, 0.1, 1.0, 0.1, 4},   // neither day nor night: the night's look stays
        {WZDAY, 1.0, 1.0, 0.7, 0.6, 1},   {-1, 1.0, 1.0, 0.7, 0.6, 1},  // and so does the day's
    };
    // The steps share one flight and their order counts: the rows for 2 and -1 expect whatever the
    // row before them left behind.
    for (const auto &s : steps) {
        SCOPED_TRACE(s.env);
        // The cast lets the table pass numbers that are neither WZDAY nor WZNIGHT.
        Env().SetEnvironment((WZENVIRONMENT)s.env);
        for (const KxScenery *scn : {(const KxScenery *)&look.scn, (const KxScenery *)look.child}) {
            EXPECT_DOUBLE_EQ(s.r, scn->colorScale[0]);
            EXPECT_DOUBLE_EQ(s.g, scn->colorScale[1]);
            EXPECT_DOUBLE_EQ(s.b, scn->colorScale[2]);
        }
        double r, g, b;
        Env().GetFogColor().GetDoubleRGB(r, g, b);
        // One 8-bit step of tolerance: 0.6 is exactly 153/255, but 0.1 would be 25.5/255, which
        // falls between two steps.
        EXPECT_NEAR(s.fogGrey, r, 1.0 / 255.0);
        EXPECT_NEAR(s.fogGrey, b, 1.0 / 255.0);
        EXPECT_EQ(s.lightPointSizePix, KxScenery::lightPointSizePix);
    }
}

TEST_F(FlightEnvironmentTest, AStoredEnvironmentReachesTheFieldOnlyWhenEnforced)
{
    LookField look(90, 200, KXFALSE);
    ASSERT_NE(nullptr, sim->SetField(look.fld, KxVec3(0.0, 0.0, 0.0), KxAtt3()));
    fixture.Dirs().Write("night.cfg", "ENVIRONME NIGHT\n");
    const std::string fileName = fixture.Dirs().Path("night.cfg");
    // Widens char by char, which gives the right name as long as the path is plain ASCII.
    const std::wstring wideName(fileName.begin(), fileName.end());
    ASSERT_EQ(KXOK, Env().LoadConfigFile(wideName.c_str(), KXTRUE));
    EXPECT_EQ(WZNIGHT, Env().GetEnvironment());
    EXPECT_DOUBLE_EQ(1.0, look.scn.colorScale[0]) << "stored, not applied";
    Env().EnforceEnvironment();
    EXPECT_DOUBLE_EQ(0.1, look.scn.colorScale[0]);
    // Red at 0.1 shows that a look was applied; blue at 1.0 tells night's look from day's, which
    // has 0.7 there.
    EXPECT_DOUBLE_EQ(1.0, look.scn.colorScale[2]);
}

// Each field placed gives the flight its scenery's ground and sky colours; a field without
// a scenery gives the defaults and keeps the specular switch of the last scenery.
TEST_F(FlightEnvironmentTest, PlacingAFieldTakesItsSceneryColoursAndSpecularSwitch)
{
    LookField shiny(30, 220, KXTRUE);
    LookField matt(60, 180, KXFALSE);
    WzField bare;
    // The bare field comes once after each kind of scenery: its colours are the same both times,
    // but its specular switch is KXTRUE after the shiny one and KXFALSE after the matt one.
    const struct {
        const char *what;
        const WzField *fld;
        int groundR, groundB, skyR, skyG, skyB;
        KXBOOL specular;
    } steps[] = {
        {"a shiny scenery", &shiny.fld, 30, 30, 220, 220, 220, KXTRUE},         {"no scenery", &bare, 0, 160, 0, 128, 192, KXTRUE},
        {"a matt scenery", &matt.fld, 60, 60, 180, 180, 180, KXFALSE},          {"no scenery again", &bare, 0, 160, 0, 128, 192, KXFALSE},
        {"the shiny scenery again", &shiny.fld, 30, 30, 220, 220, 220, KXTRUE},
    };
    // The switch starts off, so the KXTRUE in the first row can only come from the shiny scenery.
    EXPECT_EQ(KXFALSE, Env().GetFieldSpecular());
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        // White is expected by no row, so a placement that left the old colours alone would fail
        // instead of passing on the values of an earlier step.
        Env().SetGroundColor(KxColor(1.0, 1.0, 1.0));
        Env().SetSkyColor(KxColor(1.0, 1.0, 1.0));
        ASSERT_NE(nullptr, sim->SetField(*s.fld, KxVec3(0.0, 0.0, 0.0), KxAtt3()));
        EXPECT_EQ(s.groundR, Env().GetGroundColor().Ri());
        EXPECT_EQ(s.groundB, Env().GetGroundColor().Bi());
        EXPECT_EQ(s.skyR, Env().GetSkyColor().Ri());
        EXPECT_EQ(s.skyG, Env().GetSkyColor().Gi());
        EXPECT_EQ(s.skyB, Env().GetSkyColor().Bi());
        EXPECT_EQ(s.specular, Env().GetFieldSpecular());
    }
    ExpectGrey(Env().GetFogColor(), 153);  // the fog is the environment's, not the field's
}

TEST_F(FlightEnvironmentTest, TheLookupsWeatherIsTheEnvironmentsAndMovesWithTheFlight)
{
    const WzSimulationLookup &lookup = sim->GetLookup();
    ASSERT_EQ(&Env().GetWeather(), lookup.GetCurrentWeather());
    ASSERT_EQ(KXOK, Env().GetWeather().SetWind(KxVec3(0.0, 0.0, 0.0)));
    ASSERT_EQ(KXOK, Env().GetWeather().SetTransWind(KxVec3(8.0, 0.0, 0.0)));
    // Short enough to catch the wind on its way: half a second brings it to 2.0 m/s, while the
    // full 8.0 would take two seconds.
    double dt = 0.5;
    sim->SimMove(dt);
    // The sub-step carries the wind 4 m/s per second towards its target.
    EXPECT_DOUBLE_EQ(2.0, lookup.GetCurrentWeather()->GetWind().x);
    EXPECT_DOUBLE_EQ(2.0, Env().GetWeather().GetWind().x);
}

}  // namespace
