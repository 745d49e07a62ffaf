/*
 * Drops a jet onto or above a small flat field in a table of situations and checks what HitGround
 * reports and leaves behind. For each row the test writes and loads a scenery file, prepares a
 * property as standing or flying, hands it to a WzAirplane and makes one HitGround call. The cause
 * and contact come back through the call's arguments, while the flight state, runway mark and
 * touch-down flag are read from the airplane's own property. Console output is recorded as well,
 * because a splash shows only as a message.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "vehicle/tests/flightfixture_support.h"
#include "world/tests/catalogue_support.h"
#include "world/wzairplane.h"
#include "world/wzfield.h"

namespace {

// Level terrain at height 0 over 1000 m square from the field's origin, a runway along x
// (id 1, 0 to 400 by 0 to 40), a taxiway beside it (id 2) and an airport area (id 4)
// around both, with the default area type given.
std::string FieldText(const char *defaultArea)
{
    // The default area governs points outside the three RGN rectangles. A point at x 500, z 500
    // lies beyond the 600 by 200 airport area, so changing LAND to WATER changes its ground, while
    // x 100, z 20 stays runway.
    return std::string("FIELD\nFLDVERSION 20150228\nDEFAREA ") + defaultArea +
           "\n"
           "PCK flat.ter 8\nTerrMesh\nNBL 1 1\nTMS 1000 1000\nBLO 0\nBLO 0\nBLO 0\nBLO 0\nEND\n"
           "TER\nFIL flat.ter\nPOS 0 0 0 0 0 0\nEND\n"
           "RGN\nARE 0 0 400 40\nID 1\nEND\n"
           "RGN\nARE 0 40 400 60\nID 2\nEND\n"
           "RGN\nARE 0 0 600 200\nID 4\nEND\n"
           "ENDF\n";
}

// A property whose pending touch-down check a test sets.
class TouchdownProbe : public WzAirplaneProperty {
public:
    void PendTouchdownCheck(void) { ground.needTouchdownCheck = KXTRUE; }
};

// One row of the table: the first fields set the situation up, those starting with expect are
// compared after the call.
struct HitCase {
    const char *what;
    const char *area;  // the field's default area type
    bool standing;     // on the ground at rest, else flying level
    KxVec3 pos;        // x and z, and y when flying
    bool touchdownPending, landAnywhere, keepPosition, dead;
    KXBOOL expectResult;
    WZDIEDOF expectDiedOf;  // WZDIEDOF_NULL: left as it was
    int expectContact;
    KXBOOL expectOutOfRunway;  // KXUNDECIDED: not set by the call
    WZFLIGHTSTATE expectState;
    double expectY;  // < -1e6: not checked
};

// Lies below the -1e6 limit, so the height check is skipped; an expected height of -1.0 is above
// it and is compared.
const double anyY = -1e9;

TEST(AirplaneHitGround, Causes)
{
    // The result and the cause are separate answers. The overrun row returns KXFALSE yet reports
    // WZDIEDOF_OVERRUN and contact 1, while the same kind of miss with a touch-down pending
    // returns KXTRUE.
    const HitCase cases[] = {
        {"on the runway", "LAND", true, KxVec3(100, 0, 20), true, false, false, false, KXFALSE, WZDIEDOF_NULL, 0, KXFALSE, WZGROUNDSTATIC, anyY},
        {"on the taxiway", "LAND", true, KxVec3(100, 0, 50), false, false, false, false, KXFALSE, WZDIEDOF_NULL, 0, KXFALSE, WZGROUNDSTATIC, anyY},
        {"rolled off the runway: overrun, not destroyed", "LAND", true, KxVec3(100, 0, 100), false, false, false, false, KXFALSE, WZDIEDOF_OVERRUN, 1, KXTRUE,
         WZOVERRUN, anyY},
        {"touched down off the runway", "LAND", true, KxVec3(500, 0, 500), true, false, false, false, KXTRUE, WZDIEDOF_OUTSIDERUNWAY, 1, KXUNDECIDED,
         WZGROUNDSTATIC, anyY},
        {"land anywhere, touched down on land: only out of runway", "LAND", true, KxVec3(500, 0, 500), true, true, false, false, KXFALSE, WZDIEDOF_NULL, 0,
         KXTRUE, WZGROUNDSTATIC, anyY},
        {"land anywhere, touched down on water: splashed", "WATER", true, KxVec3(500, 0, 500), true, true, false, false, KXTRUE, WZDIEDOF_OUTSIDERUNWAY, 1,
         KXUNDECIDED, WZGROUNDSTATIC, anyY},
        {"land anywhere, rolling on water after the touch-down", "WATER", true, KxVec3(500, 0, 500), false, true, false, false, KXFALSE, WZDIEDOF_NULL, 0,
         KXTRUE, WZGROUNDSTATIC, anyY},
        {"flying above the terrain", "LAND", false, KxVec3(500, 100, 500), false, false, false, false, KXFALSE, WZDIEDOF_NULL, 0, KXFALSE, WZFLYING, 100.0},
        {"flying into the terrain: raised onto it", "LAND", false, KxVec3(500, -1, 500), false, false, false, false, KXTRUE, WZDIEDOF_TERRAIN, 1, KXUNDECIDED,
         WZFLYING, 0.0},
        {"flying into the terrain, position kept", "LAND", false, KxVec3(500, -1, 500), false, false, true, false, KXTRUE, WZDIEDOF_TERRAIN, 1, KXUNDECIDED,
         WZFLYING, -1.0},
        {"dead", "LAND", false, KxVec3(500, -1, 500), false, false, false, true, KXFALSE, WZDIEDOF_NULL, 0, KXFALSE, WZDEAD, -1.0},
    };
    for (const HitCase &c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueDirs dirs;
        dirs.Write("f/flat.fld", FieldText(c.area));
        KxScenery scenery;
        ASSERT_EQ(KXOK, scenery.LoadFld(dirs.Path("f/flat.fld").c_str()));
        WzField field;
        field.SetField(&scenery);

        KxRecordingOutput out;
        TouchdownProbe probe;
        ASSERT_EQ(KXOK, LoadFixtureAirplane(probe, "jetfighter.dat"));
        if (c.standing) {
            StandOnFlatGround(probe);
            // Keeps the height StandOnFlatGround gave the airplane and moves it only in x and z,
            // so the y of a standing row is not used.
            probe.SetPosition(KxVec3(c.pos.x, probe.GetPosition().y, c.pos.z));
        } else {
            FlyLevel(probe, c.pos.y, 150.0);
            probe.SetPosition(c.pos);
        }
        if (c.touchdownPending) {
            probe.PendTouchdownCheck();
        }
        if (c.dead) {
            probe.SetFlightState(WZDEAD, WZDIEDOF_TERRAIN);
        }
        probe.SetOutOfRunway(KXUNDECIDED);  // tells whether the call set the mark
        WzAirplane air;
        // The probe must be fully prepared by now, as the call and the checks below work on the
        // airplane's property.
        air.SetProperty(probe, L".");

        WZDIEDOF diedOf = WZDIEDOF_NULL;
        // Starts at a value no row expects, so an expected 0 proves that the call wrote it.
        int contact = -1;
        EXPECT_EQ(c.expectResult, air.HitGround(diedOf, contact, 0.0, field, c.keepPosition ? KXTRUE : KXFALSE, c.landAnywhere ? KXTRUE : KXFALSE, nullptr));
        EXPECT_EQ(c.expectDiedOf, diedOf);
        EXPECT_EQ(c.expectContact, contact);
        EXPECT_EQ(c.expectState, air.Prop().GetFlightState());
        // The runway mark is not compared for a dead airplane, so that row's KXFALSE has no
        // effect.
        if (!c.dead) {
            EXPECT_EQ(c.expectOutOfRunway, air.Prop().IsOutOfRunway());
        }
        if (c.standing) {
            EXPECT_EQ(KXFALSE, air.Prop().GetNeedTouchdownCheck());  // every ground case settles the check
        }
        if (c.expectY > -1e6) {
            EXPECT_NEAR(c.expectY, air.GetPosition().y, 1e-3);
        }
        const bool splashed = std::string(out.Take()).find("Splashed into the water.\n") != std::string::npos;
        // Building a std::string compares the text and not the pointers. Only a WATER row that
        // returns KXTRUE must print the message; rolling on water after the touch-down must not.
        EXPECT_EQ(c.area == std::string("WATER") && c.expectResult == KXTRUE, splashed);
    }
}

}  // namespace
