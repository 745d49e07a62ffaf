/*
 * Drives ground vehicles through a small test world. The lookup answers searches from bare pointer
 * lists that the tests fill and own, the Define functions set objects up through property command
 * lines, and the step functions advance clock, control and motion in that order.
 */
#include "ai/tests/drive_support.h"

#include <algorithm>

WzExistence *DriveLookup::Find(const std::vector<WzExistence *> &list, unsigned int key)
{
    for (WzExistence *obj : list) {
        if (obj->SearchKey() == key) {
            return obj;
        }
    }
    return nullptr;
}

KXBOOL DriveLookup::MayCollideWithAir(const KxVec3 &pos, const KxAtt3 &att, const double &margin, const WzExistence *self, int nExcluded,
                                      const WzExistence *const excluded[]) const
{
    MayCollideCall call{pos, att, margin, self, {}};
    for (int i = 0; i < nExcluded; ++i) {
        call.excluded.push_back(excluded[i]);
    }
    // Recorded ahead of the search, so a probe that returns early is logged too. The excluded
    // pointers are copied because the caller's array may not outlive the call.
    mayCollideCalls.push_back(call);
    const double selfRadius = (self != nullptr ? self->GetApproximatedCollideRadius() : 0.0);
    for (const WzExistence *obj : air) {
        if (obj == self || std::find(call.excluded.begin(), call.excluded.end(), obj) != call.excluded.end()) {
            continue;
        }
        // Touching counts: with both radii 5 m, a centre distance of exactly 10 m gives KXTRUE.
        if ((obj->GetPosition() - pos).GetLength() <= obj->GetApproximatedCollideRadius() + selfRadius) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

void DefineTruck(WzGround &truck)
{
    for (const char *line : {"GRNDTYPE VEHICLE", "HTRADIUS 5m", "STRENGTH 10", "MAXSPEED 15m/s", "MAXROTAT 30deg", "MANESPD1 3m/s", "MANESPD2 8m/s",
                             "MANESPD3 12m/s", "MAXACCEL 3m/s", "MAXAXLRV 2m/s", "MAXSPDRV 5m/s", "MAXBRAKE 5m/s"}) {
        truck.Prop().SendCommand(line);
    }
}

void DefineObject(WzGround &obj, double radius, const KxVec3 &pos)
{
    obj.Prop().SendCommand("GRNDTYPE STATIC");
    KxString line;
    // %lf prints six decimals, so 5.0 becomes HTRADIUS 5.000000m.
    line.Printf("HTRADIUS %lfm", radius);
    obj.Prop().SendCommand(line.Txt());
    obj.Settle(pos);
}

void DriveStep(DriveLookup &sim, WzGround &truck, double dt)
{
    sim.currentTime += dt;
    truck.DefaultControl(sim, dt);
    KxVec3 pathOffset;
    int pathIndex = 0;
    truck.Prop().Move(pathOffset, pathIndex, KXFALSE, 0, nullptr, KXFALSE, dt);
}

int DriveUntilDone(DriveLookup &sim, WzGround &truck, int maxSteps, double dt)
{
    int steps = 0;
    while (steps < maxSteps && truck.GetNumAutoDrive() > 0) {
        DriveStep(sim, truck, dt);
        ++steps;
    }
    // A result equal to maxSteps leaves open whether the driver finished on that last step;
    // GetNumAutoDrive tells.
    return steps;
}
