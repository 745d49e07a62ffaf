// The instrument approach over high terrain: a field of its own whose elevation grid covers
// every leg of the pattern, flown on the world's real flight (sim/'s PilotFlight).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightterrain.h"
#include "world/wzairplane.h"
#include "world/wzairtrafficcontroller.h"

namespace {

const double terrainFeet = 0.304799999536704;
const double terrainDegree = M_PI / 180.0;

// The grid: 1000 m blocks from (-30, -30) km to (30, 50) km, so that every leg of an
// approach to the origin lies over it whatever its height.
const int gridBlocksX = 60, gridBlocksZ = 80;
const double gridBlock = 1000.0, gridLeft = -30000.0, gridBottom = -30000.0;

// A field file whose terrain is one elevation grid with the node heights that height(x, z)
// gives, and the start position "AIR_START" (1000 m up, 250 kt) in its start file.
std::string GridFieldText(const std::function<double(double x, double z)> &height)
{
    std::string grid = "TerrMesh\nNBL " + std::to_string(gridBlocksX) + " " + std::to_string(gridBlocksZ) + "\nTMS " + std::to_string(gridBlock) + " " +
                       std::to_string(gridBlock) + "\n";
    int lines = 3;
    for (int z = 0; z <= gridBlocksZ; ++z) {
        for (int x = 0; x <= gridBlocksX; ++x) {
            grid += "BLO " + std::to_string(height(gridLeft + gridBlock * x, gridBottom + gridBlock * z)) + "\n";
            ++lines;
        }
    }
    grid += "END\n";
    ++lines;
    return "FIELD\nFLDVERSION 20150228\nGND 0 100 0\nSKY 100 150 250\nPCK grid.ter " + std::to_string(lines) + "\n" + grid + "TER\nFIL grid.ter\nPOS " +
           std::to_string(gridLeft) + " 0 " + std::to_string(gridBottom) + " 0 0 0\nEND\nENDF\n";
}

const char *const gridStartPositions = "N AIR_START\n"
                                       "C POSITION 0m 1000m 0m\n"
                                       "C ATTITUDE 0deg 0deg 0deg\n"
                                       "C INITSPED 250kt\n"
                                       "C CTLLDGEA FALSE\n"
                                       "C CTLBRAKE FALSE\n"
                                       "C CTLTHROT 0.8\n"
                                       "C INITFUEL 75%\n";

// The flight begun again over the grid field "GRID_FIELD" at the origin; KXERR when it does not load.
KXRESULT UseGridField(PilotFlight &flight, const std::function<double(double x, double z)> &height)
{
    KxTestWriteFile("scenery/grid.fld", GridFieldText(height));
    KxTestWriteFile("scenery/grid.stp", gridStartPositions);
    KxRecordingOutput quiet;  // the field's loading and lattice lines
    if (flight.World().LoadFieldTemplate(L".", "GRID_FIELD", "scenery/grid.fld", "scenery/grid.stp", nullptr, KXFALSE) != 1) {
        return KXERR;
    }
    flight.World().TerminateSimulation();
    flight.World().PrepareSimulation();
    return flight.World().AddField(nullptr, "GRID_FIELD", KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KXTRUE, KXTRUE, 0xffffffffu) != nullptr ? KXOK : KXERR;
}

// A jet flying level at pos toward -z (the landing direction of the approach below), 150 m/s.
WzAirplane *GridJet(PilotFlight &flight, const KxVec3 &pos)
{
    return PilotFlight::SetFlying(flight.PlaceAirplane("TEST_JET", "AIR_START"), pos, KxAtt3(M_PI, 0.0, 0.0), 150.0);
}

// Touch-down at the origin, course outward to +z (landing toward -z), a 3-degree glide slope.
const KxAtt3 gridIls(0.0, 3.0 * terrainDegree, 0.0);

// The side of the centre line where the right pattern lies: its base leg runs along the
// landing direction turned by -90 degrees, and Pbase = Pdog - Lbase * that direction.
KxVec3 RightPatternSide(void)
{
    return -KxAtt3(M_PI - M_PI / 2.0, 0.0, 0.0).GetForwardVector();
}

// 350 m of terrain everywhere: 1500 ft and 2000 ft leave less than 1000 ft above it on the
// localizer leg, so the glide slope is intercepted at 2500 ft, farther out, and no fix lies
// lower than that clearance allows.
TEST(AtcTerrain, HighTerrainRaisesTheGlideSlopeInterceptTo2500Feet)
{
    PilotFlight flight;
    ASSERT_EQ(KXOK, UseGridField(flight, [](double, double) { return 350.0; }));
    ASSERT_NEAR(350.0, flight.Sim().GetTerrain().GetFieldElevation(5000.0, 12000.0), 1e-6) << "the grid is under the legs";
    WzAirplane *air = GridJet(flight, KxVec3(0.0, 3000.0, 60000.0));
    ASSERT_NE(nullptr, air);

    ASSERT_EQ(KXOK, air->GetAirTrafficInfo().CalculateFlightPathFromTdPosHeadingAndGlideSlope(flight.Sim().GetLookup(), *air, KxVec3(), gridIls, 1));

    const KxArray<WzFlightPlanFix, 1> &fixes = air->GetAirTrafficInfo().GetFixes();
    ASSERT_EQ(5, fixes.GetN());
    const KxVec3 gsi = fixes[4].GetPosition();
    EXPECT_NEAR(2500.0 * terrainFeet, gsi.y, 1e-9);
    EXPECT_NEAR(2500.0 * terrainFeet / tan(3.0 * terrainDegree), sqrt(gsi.x * gsi.x + gsi.z * gsi.z), 1e-6) << "Lfinal from the intercept height";
    for (int i = 0; i < 5; ++i) {
        EXPECT_GE(fixes[i].GetPosition().y, 2500.0 * terrainFeet - 1e-9) << "fix " << i << " no lower than the intercept";
        EXPECT_GE(fixes[i].GetPosition().y - 350.0, 1000.0 * terrainFeet) << "fix " << i;
    }
}

// High ground on the left of the pattern (1400 m from 1000 m beside the centre line, more
// than 5000 ft of intercept height can clear), the right side flat: the right pattern,
// wherever the airplane comes from, even from far out on the left.
TEST(AtcTerrain, HighGroundOnTheLeftGivesTheRightPatternWhereverTheAirplaneIs)
{
    const KxVec3 right = RightPatternSide();
    const auto leftHigh = [right](double x, double z) { return KxVec3(x, 0.0, z) * right <= -1000.0 ? 1400.0 : 0.0; };
    const struct {
        const char *what;
        double side;  // m along the right pattern's side of the centre line, 20 km out
    } cases[] = {
        {"far out on the left", -15000.0},
        {"on the centre line", 0.0},
        {"far out on the right", 15000.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PilotFlight flight;
        ASSERT_EQ(KXOK, UseGridField(flight, leftHigh));
        ASSERT_NEAR(1400.0, flight.Sim().GetTerrain().GetFieldElevation((-3000.0 * right).x, 8000.0), 1e-6) << "the left side is high";
        ASSERT_NEAR(0.0, flight.Sim().GetTerrain().GetFieldElevation((3000.0 * right).x, 8000.0), 1e-6) << "the right side is clear";
        WzAirplane *air = GridJet(flight, KxVec3(0.0, 3000.0, 20000.0) + c.side * right);
        ASSERT_NE(nullptr, air);

        ASSERT_EQ(KXOK, air->GetAirTrafficInfo().CalculateFlightPathFromTdPosHeadingAndGlideSlope(flight.Sim().GetLookup(), *air, KxVec3(), gridIls, 1));
        const KxArray<WzFlightPlanFix, 1> &fixes = air->GetAirTrafficInfo().GetFixes();
        ASSERT_EQ(5, fixes.GetN());
        EXPECT_NEAR(1500.0 * terrainFeet, fixes[4].GetPosition().y, 1e-9) << "the localizer leg is clear";
        for (int i = 0; i < 3; ++i) {
            EXPECT_GT(fixes[i].GetPosition() * right, 0.0) << "fix " << i << " on the right of the centre line";
        }
        EXPECT_NEAR(-1.0, KxUnitVector(fixes[1].GetPosition() - fixes[2].GetPosition()) * -right, 1e-9) << "the right base leg";
    }
}

}  // namespace
