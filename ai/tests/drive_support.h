#ifndef WZ_AI_TESTS_DRIVE_SUPPORT_H
#define WZ_AI_TESTS_DRIVE_SUPPORT_H

#include <vector>

#include "app/tests/fakelookup.h"
#include "world/wzground.h"

// A flight of real objects for the drivers: "airplanes" and ground objects are WzGround
// objects (a driver only asks an object for its key, place, radius and life), found by key
// in the order of the vectors. The collision query is the sphere test of the real one over
// the airplanes: one neither self nor excluded counts when its outside radius plus self's
// reaches the probe point; every query is kept in mayCollideCalls.
class DriveLookup : public FakeLookup {
public:
    WzExistence *FindAirplane(unsigned int key) const override { return Find(air, key); }
    WzExistence *FindGround(unsigned int key) const override { return Find(gnd, key); }
    KXBOOL MayCollideWithAir(const KxVec3 &pos, const KxAtt3 &att, const double &margin, const WzExistence *self, int nExcluded,
                             const WzExistence *const excluded[]) const override;

    std::vector<WzExistence *> air, gnd;

private:
    static WzExistence *Find(const std::vector<WzExistence *> &list, unsigned int key);
};

// The fuel truck of the tests: outside radius 5 m, 15 m/s at most, stable to 8 m/s in a full
// turn and 12 m/s straight, full manoeuvring rate (30 deg/s) from 3 m/s, 3 m/s² forward,
// 2 m/s² backing (at most 5 m/s), 5 m/s² full brake.
void DefineTruck(WzGround &truck);
// A standing object of the given outside radius at pos (a stand-in for an airplane).
void DefineObject(WzGround &obj, double radius, const KxVec3 &pos);

// One control and motion step of dt: the clock moves on, the ground object's own control
// runs its top driver (and pops it when done), then its property moves it.
void DriveStep(DriveLookup &sim, WzGround &truck, double dt = 0.025);
// Steps until the truck has no driver or maxSteps have run; the steps taken.
int DriveUntilDone(DriveLookup &sim, WzGround &truck, int maxSteps, double dt = 0.025);

#endif
