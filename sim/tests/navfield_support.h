#ifndef WZ_SIM_TESTS_NAVFIELD_SUPPORT_H
#define WZ_SIM_TESTS_NAVFIELD_SUPPORT_H

#include <initializer_list>
#include <memory>

#include "scenery/kxscenery.h"
#include "sim/wzsimulation.h"

// An airfield built in code for the runway, navigation-aid and ground-service tests, in the
// scenery's own coordinates (x east, z north):
//   regions  RWY09 (id 1) x -1200..1200, z -25..25 (2400 m along x); RWY18 (id 1) x -25..25,
//            z -900..900 (1800 m along z, crossing RWY09 at the origin); RWY400 (id 1)
//            x 3000..3400, z -15..15; TWYA (id 2) x -1200..1200, z 60..90; TWYLINK (id 2)
//            x 1100..1140, z 25..60; AIRPORT1 (id 4) x -1500..1500, z -1000..1000; AIRPORT2
//            (id 4) x 2800..3600, z -200..200; TOWER (id 10) x 100..110, z 120..130.
//   take-off taxi paths (id 11): TO09 (-1100, 75) (-1150, 0) (-1100, 0), last leg east;
//            TO27 (1100, 75) (1150, 0) (1100, 0), last leg west; TO18 (20, 75) (0, 880)
//            (0, 860), last leg south; TOONE (0, 80), one point; TOFAR (3100, 0) (3200, 0)
//            on RWY400; TOSLANT (-900, 75) (-1000, 0) (-900, 36.397), last leg 20 degrees
//            off RWY09 toward north.
//   runway-clearing paths (id 10): EXIT1 (200, 0) (200, 75); EXIT2 (600, 10) (600, 75);
//            EXITBACK (-400, 0) (-400, 75); EXITWIDE (60, 24) (60, 75).
//   visual approach paths (id 12): VFR1 (-1400, 0) (-5000, 0); VFRONE (-1300, 500), one
//            point; VFROUT (-1501, 0) (-5000, 0); VFR2 (3500, 0) (8000, 0).
// Heights are 0. The scenery is flat (no terrain): the region and path items only.
void MakeNavScenery(KxScenery &scn);

// Objects added to a simulation as the world adds them, settled before they are added so
// that the collision lattice files them where they stand.
// A ground object named name at pos facing att, its definition made of the lines given
// (HTRADIUS, SPLYFUEL, VORRANGE, ...), of side iff.
WzGround *AddTestGround(WzSimulation &sim, const char *name, const KxVec3 &pos, std::initializer_list<const char *> lines, int iff = 0,
                        const KxAtt3 &att = KxAtt3(0.0, 0.0, 0.0));
// The same with the test carrier part (its deck and ILS) read from the vehicles' test
// carrier file; then its ILS is replaced by one at the ship's origin looking along the ship's
// forward axis with the given range.
WzGround *AddTestCarrier(WzSimulation &sim, const char *name, const KxVec3 &pos, const KxAtt3 &att, double ilsRange = 15000.0);
// An airplane named name at pos facing att with this outside radius, in flight state state.
WzAirplane *AddTestAirplane(WzSimulation &sim, const char *name, const KxVec3 &pos, const KxAtt3 &att, double radius, WZFLIGHTSTATE state, int iff = 0);

// A flight over that airfield: a simulation made for the test (no world) with the field
// placed at pos with attitude att, and the helpers above on it.
class NavFlight {
public:
    explicit NavFlight(const KxVec3 &pos = KxVec3(0.0, 0.0, 0.0), const KxAtt3 &att = KxAtt3(0.0, 0.0, 0.0));
    ~NavFlight();
    NavFlight(const NavFlight &) = delete;
    NavFlight &operator=(const NavFlight &) = delete;

    WzSimulation &Sim(void) { return *sim; }
    KxScenery &Scenery(void) { return scenery; }
    // The region or point set of the scenery with that tag (the test fails when there is none).
    const KxSceneryRectRegion *Region(const char *tag) const;
    const KxSceneryPointSet *PointSet(const char *tag) const;

    WzGround *AddGround(const char *name, const KxVec3 &pos, std::initializer_list<const char *> lines, int iff = 0, const KxAtt3 &att = KxAtt3(0.0, 0.0, 0.0))
    {
        return AddTestGround(*sim, name, pos, lines, iff, att);
    }
    WzGround *AddCarrier(const char *name, const KxVec3 &pos, const KxAtt3 &att, double ilsRange = 15000.0)
    {
        return AddTestCarrier(*sim, name, pos, att, ilsRange);
    }
    WzAirplane *AddAirplane(const char *name, const KxVec3 &pos, const KxAtt3 &att, double radius, WZFLIGHTSTATE state, int iff = 0)
    {
        return AddTestAirplane(*sim, name, pos, att, radius, state, iff);
    }

private:
    KxScenery scenery;
    std::unique_ptr<WzSimulation> sim;
};

// A simulation without a field, made without the worker threads' readiness lines.
std::unique_ptr<WzSimulation> MakeQuietSimulation(void);
// An attitude whose forward vector points along dir (bank 0).
KxAtt3 Facing(const KxVec3 &dir);
// The unit horizontal vector at deg degrees from the x axis turned toward the z axis.
KxVec3 Horizontal(double deg);

#endif
