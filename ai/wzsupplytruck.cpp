/*
 * Gives supply trucks their drives to a customer and back to the place and heading they started
 * from.
 */
#include "ai/wzautodrivers.h"
#include "app/wzsimulationlookup.h"
#include "world/wzground.h"

void WzCallSupplyTruck(WzSimulationLookup &sim, WzGround &truck, const WzExistence &customer)
{
    // The last pushed drives first: to the customer, then, once it has left, back home.
    WzAutoDriveToExactPosition *home = new WzAutoDriveToExactPosition;
    home->SetUp(&sim, &truck, truck.initPosition, truck.initAttitude.h());
    home->holdUntil.SetHoldUntilThisObjectGoesAway(&customer);
    truck.PushAutoDrive(home);
    WzAutoDriveToObject *toCustomer = new WzAutoDriveToObject;
    toCustomer->SetUp(&sim, &truck, &customer);
    truck.PushAutoDrive(toCustomer);
}

// The trucks are collected first and redirected afterwards, so the search still sees the drives
// they had. Returns how many were sent, 0 when none was found.
int WzSendSupplyTrucksHome(WzSimulationLookup &sim, const WzExistence &customer)
{
    KxArray<WzGround *> serving;
    KXBOOL fuel, ammo;
    // The call needs fuel and ammo; nothing here reads them.
    WzGround *near = sim.FindNearbySupplyTruck(fuel, ammo, customer);
    if (near != nullptr) {
        serving.AppendItem(near);
    }
    for (int i = 0; i < sim.GetNumSupplyVehicle(); ++i) {
        WzGround *v = sim.GetSupplyVehicle(i);
        // The nearby truck is already listed; without the test against near it could get two
        // drives home and be counted twice.
        if (v != nullptr && v != near && v->IsAlive() == KXTRUE && v->IsAutoDrivingTo(&customer) == KXTRUE) {
            serving.AppendItem(v);
        }
    }
    for (WzGround *v : serving) {
        WzAutoDriveToExactPosition *home = new WzAutoDriveToExactPosition;
        home->SetUp(&sim, v, v->initPosition, v->initAttitude.h());
        home->StartWithThreePointTurn(&sim, v);
        home->ExcludeFromCollisionTest(&customer);
        v->SetAutoDrive(home);
    }
    return (int)serving.GetN();
}
