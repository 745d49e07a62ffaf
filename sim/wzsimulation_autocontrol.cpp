#include "ai/wzlandingautopilot.h"
#include "ai/wzverticallandingautopilot.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "world/wzautopilot.h"

namespace {

// The gunner-controlled turrets of one object: the airplanes and the game ground objects
// filed in the lattice within the longest turret range are what the gunners choose from.
void MoveTurretGunnerOf(WzExistence &obj, KXBOOL antiAir, KXBOOL antiGround, const WzLattice &lattice, const WzSimulationLookup &sim, const double &dt)
{
    const double range = obj.CommonProp().GetMaxRotatinTurretRange();
    const KxVec3 &pos = obj.GetPosition();
    WzLattice::CandidateList air, gnd;
    if (antiAir == KXTRUE) {
        lattice.GetAirCollisionCandidate(air, pos, range);
    }
    if (antiGround == KXTRUE) {
        lattice.GetGndCollisionCandidate(gnd, pos, range);
    }
    for (long long i = (long long)gnd.GetN() - 1; i >= 0; --i) {
        if (static_cast<const WzGround *>(gnd[i])->Prop().IsNonGameObject() == KXTRUE) {
            gnd.DeleteBySwapping(i);
        }
    }
    obj.CommonProp().MoveTurretGunner(dt, sim, obj.GetIff(), (long)air.GetN(), air.GetArray(), (long)gnd.GetN(), gnd.GetArray());
}

// An airplane set to land when its fuel runs low, below that fraction of its full load, is
// given a landing pilot as its only one (a helicopter the vertical-landing pilot), unless it
// is landing already. KXTRUE when the pilots were replaced: pilot is gone then.
KXBOOL LandWhenLowOnFuel(WzAirplane &air, const WzAutopilot &pilot)
{
    const double fraction = air.GetLandWhenLowFuel();
    const WzAirplaneProperty &prop = air.Prop();
    if (fraction <= KxTolerance || pilot.Type() == WzAutopilot::TYPE_LANDING || pilot.Type() == WzAutopilot::TYPE_VERTICALLANDING ||
        prop.GetFuelLeft() >= fraction * prop.GetMaxFuelLoad()) {
        return KXFALSE;
    }
    if (prop.GetAircraftClass() == WZAIRCRAFTCLASS_HELICOPTER) {
        air.SetAutopilot(WzVerticalLandingAutopilot::Create());
    } else {
        air.SetAutopilot(WzLandingAutopilot::Create());
    }
    return KXTRUE;
}

}  // namespace

// Airplanes first, in list order: the current pilot flies, then a helicopter low on fuel is
// sent to land or else the queue may move on; the gunners of every active airplane of this
// machine aim, with or without a pilot. Then every living ground object: its own control
// unless the user drives it, and its gunners.
void WzSimulation::SimControlByComputer(double &dt)
{
    for (WzAirplane *air = FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = FindNextAirplane(air)) {
        WzAutopilot *pilot = air->GetAutopilot();
        if (air->IsAlive() == KXTRUE && pilot != nullptr) {
            pilot->Control(*air, *lookup, dt);
            // After a landing pilot replaced the queue there is nothing to hand over to.
            if (LandWhenLowOnFuel(*air, *pilot) != KXTRUE && air->NextAutoPilotAvailable() == KXTRUE && pilot->MissionAccomplished(*air, *lookup) == KXTRUE) {
                air->MoveOnToNextAutoPilot();
            }
        }
        if (air->Prop().IsActive() == KXTRUE && air->Prop().GetHasGunnerControlledTurret() == KXTRUE && air->netType == 0) {
            MoveTurretGunnerOf(*air, air->Prop().GetHasAntiAirTurret(), air->Prop().GetHasAntiGroundTurret(), lattice, *lookup, dt);
        }
    }

    const WzGround *boarded = localUser->GetGround();
    for (WzGround *gnd = FindNextGround((const WzGround *)nullptr); gnd != nullptr; gnd = FindNextGround(gnd)) {
        if (gnd->IsAlive() != KXTRUE) {
            continue;
        }
        if (gnd != boarded) {
            gnd->DefaultControl(*lookup, dt);
        }
        if (gnd->Prop().GetHasGunnerControlledTurret() == KXTRUE && gnd->netType == 0) {
            MoveTurretGunnerOf(*gnd, gnd->Prop().GetHasAntiAirTurret(), gnd->Prop().GetHasAntiGroundTurret(), lattice, *lookup, dt);
        }
    }
}
