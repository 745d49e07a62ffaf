// The vector head-up display's fixed readings and its frame's calling sequence, shared by
// the window tests and the benchmark.

#include "cockpit/tests/hud2_support.h"

#include <gtest/gtest.h>

#include <math.h>

namespace {

const double degree = M_PI / 180.0, knot = 1852.0 / 3600.0;

}  // namespace

WzCockpitIndicationSet FixedVectorHudReadings(void)
{
    WzCockpitIndicationSet set;
    // Comes before the assignments because the drawing also reads fields that nothing below sets,
    // such as glideSlopeDeviation and headingBugSelected.
    set.CleanUp();
    WzInstrumentIndication &i = set.inst;
    i.heading = 30.0 * degree;
    i.headingBug = 90.0 * degree;
    i.pitch = 8.0 * degree;
    i.bank = 20.0 * degree;
    i.turnRate = 2.0 * degree;
    i.sideSlip = 0.01;
    // 1234 feet, stored as about 376.1 metres.
    i.altitude = 1234.0 / 3.2808399;
    i.verticalSpeed = 10.0;
    i.airSpeed = 123.4 * knot;
    i.numEngine = 2;
    i.throttle[0] = 0.8;
    i.throttle[1] = 0.6;
    i.afterBurner[1] = KXTRUE;
    i.fuelLeft[0] = 300.0;
    i.fuelCapacity[0] = 1000.0;
    i.mach = 0.65;
    i.gForce = 2.5;
    i.hasThrustVectoring = KXTRUE;
    i.thrustDirection = KxVec3(0.0, 0.5, 0.866);
    i.hasRetractableGear = KXTRUE;
    i.gear = 0.6;
    i.brake = 1.0;
    i.flap = 0.5;
    i.hasSpoiler = KXTRUE;
    i.spoiler = 0.3;
    i.autopilot = KXTRUE;
    i.elevator = 0.2;
    i.elevatorTrim = 0.1;
    i.aileron = -0.4;
    i.rudder = 0.3;
    // Slot 0 feeds the HSI and slot 1 the separate NAV dial. They differ in name and course, 250
    // against 40 degrees, but share the deviation and distance.
    for (int r = 0; r < 2; ++r) {
        WzVORIndication &vor = set.vor[r];
        vor.receiverId = r;
        vor.stationName.Set(r == 0 ? "IAMX" : "OLE");
        vor.SetTuned(KXTRUE);
        vor.SetInRange(KXTRUE);
        vor.SetIsDME(KXTRUE);
        vor.toFrom = 1;
        vor.obs = (r == 0 ? 250.0 : 40.0) * degree;
        vor.lateralDeviation = 2.0 * degree;
        vor.dmeDistance = 12000.0;
    }
    set.vor[0].SetSelected(KXTRUE);
    set.adf.stationName.Set("NDB");
    set.adf.SetTuned(KXTRUE);
    set.adf.SetInRange(KXTRUE);
    set.adf.bearing = 40.0 * degree;
    WzAmmunitionIndication::Ammunition gun, missile;
    gun.type = WZWEAPONINDICATION_GUN;
    gun.count = 500;
    gun.selected = KXTRUE;
    missile.type = WZWEAPONINDICATION_AIM9;
    missile.count = 2;
    missile.missileWait = 800;
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
    // returning the set can't do.
    EXPECT_EQ(KXOK, set.ammo.ammo.AppendItem(gun));
    EXPECT_EQ(KXOK, set.ammo.ammo.AppendItem(missile));
    return set;
}

// Issues the item calls only; whatever a frame needs before and after them is left to the caller.
void DrawVectorHudItems(WzHud2 &hud, const WzCockpitIndicationSet &set, const KxAtt3 &airAtt)
{
    const WzInstrumentIndication &i = set.inst;
    const KxVec3 eye;
    // The attitude shown comes from the readings, while airAtt is the caller's and is passed
    // separately.
    hud.DrawAttitude(1.0, 0.2, 0.03, 0.05, eye, airAtt, KxAtt3(i.heading, i.pitch, i.bank), eye, KxAtt3());
    hud.DrawCrossHair(0.2, 0.1, 0.03);
    hud.DrawThrottle(-0.92, -0.6, 0.05, 0.38, i.numEngine, i.throttle, i.afterBurner);
    hud.DrawFuelLeft(-0.85, -0.6, 0.05, 0.38, i.fuelLeft[0], i.fuelCapacity[0]);
    hud.DrawNozzle(-0.79, -0.6, 0.05, 0.38, i.thrustDirection);
    hud.DrawBank(i.bank);
    const WzVORIndication &v = set.vor[0];
    // The dials take a KXOK or KXERR code where the indications hold a KXBOOL; only KXTRUE itself
    // maps to KXOK.
    auto inRange = [](KXBOOL b) { return b == KXTRUE ? KXOK : KXERR; };
    hud.DrawHSI(0, -0.5, 0.25, i.heading, inRange(v.IsInRange()), v.stationName.Txt(), v.IsTuned(), v.IsILS(), v.toFrom, v.obs, v.lateralDeviation,
                v.glideSlopeDeviation, v.IsDME(), v.dmeDistance, v.IsSelected(), KXTRUE, i.headingBug, i.headingBugSelected, v.IsInop());
    hud.DrawAltitude(0.6, -0.2, 0.25, 0.8, i.altitude);
    // Metres per second to feet per minute: the fixed 10 m/s arrives as about 1968.5.
    hud.DrawVSI(0.85, -0.1, 0.2, 0.6, i.verticalSpeed * 60.0 * 3.2808399);
    hud.DrawAirSpeed(-0.85, -0.2, 0.25, 0.8, i.airSpeed);
    hud.DrawGear(0.6, -0.3, 0.25, 0.05, i.gear);
    hud.DrawBrake(0.6, -0.37, 0.25, 0.05, i.brake);
    hud.DrawFlap(0.87, -0.6, 0.05, 0.38, i.flap);
    hud.DrawSpoiler(0.94, -0.6, 0.05, 0.38, i.spoiler);
    hud.DrawAutoPilot(-0.6, -0.7, 0.2, 0.08, KXTRUE);
    hud.DrawControlSurface(-0.6, -0.5, 0.2, 0.2, i.elevator, i.elevatorTrim, i.aileron, i.rudder);
    hud.DrawElevatorTrim(-1.0, -0.7, 0.05, 0.6, i.elevatorTrim);
    hud.DrawMachAndG(-1.05, 0.18, 0.02, 0.03, i.mach, i.gForce);
    // Horizontal positions go beyond 1 in magnitude, here and for the two dials at 1.25.
    hud.DrawTurnAndSlipIndicator(-1.25, 0.4, 0.25, i.sideSlip, i.turnRate);
    hud.DrawAmmo(-0.9, 0.9, 0.025, 0.04, set.ammo);
    const WzVORIndication &v2 = set.vor[1];
    hud.DrawNav(1.25, 0.4, 0.25, 1, inRange(v2.IsInRange()), v2.stationName.Txt(), v2.IsTuned(), v2.IsILS(), v2.toFrom, v2.obs, v2.lateralDeviation,
                v2.glideSlopeDeviation, v2.IsDME(), v2.dmeDistance, v2.IsSelected(), v2.IsInop());
    const WzADFIndication &a = set.adf;
    hud.DrawAdf(1.25, -0.1, 0.25, inRange(a.IsInRange()), a.stationName.Txt(), a.IsTuned(), 0.0, a.bearing, a.IsSelected(), a.IsInop());
}
