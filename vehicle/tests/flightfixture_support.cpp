/*
 * Brings a test airplane into a known state: loaded from a file, standing, or flying level. Both
 * placing functions set position and attitude first and call GiveFlatGround last, because the
 * ground points are worked out from the airplane's current matrix. Moving the airplane afterwards
 * leaves those points behind.
 */
#include "vehicle/tests/flightfixture_support.h"

#include <string>

#include "app/tests/stderrcapture_support.h"
#include "base/kxstring.h"
#include "shell/kxshell.h"
#include "vehicle/wzairplaneproperty.h"

KXRESULT LoadFixtureAirplane(WzAirplaneProperty &prop, const char *name)
{
    KxWString path;
    path.SetUTF8String((std::string(KX_TEST_DATA_DIR) + "/" + name).c_str());
    WzStderrCapture err;
    return prop.LoadProperty(path.Txt());
}

void GiveFlatGround(WzAirplaneProperty &prop, double elevation)
{
    prop.SetFieldElevation(elevation);
    prop.SetFieldNormal(KxVec3(0.0, 1.0, 0.0));
    for (int tire = 0; tire < WzAirplaneProperty::GetNumTire(); ++tire) {
        KxVec3 world;
        // The 1.0 transforms a point, translation included. Its x and z are kept and its height is
        // replaced by the ground's.
        prop.GetMatrix().Mul(world, prop.GetTirePosition(tire), 1.0);
        prop.SetElevationAtTire(tire, KxVec3(world.x, elevation, world.z));
    }
}

double LowestTyreHeight(const WzAirplaneProperty &prop)
{
    double lowest = 0.0;
    for (int tire = 0; tire < WzAirplaneProperty::GetNumTire(); ++tire) {
        KxVec3 world;
        prop.GetMatrix().Mul(world, prop.GetTirePosition(tire), 1.0);
        // The first tyre is taken whatever its height, so the initial 0.0 cannot win when all the
        // tyres are above it.
        if (tire == 0 || world.y < lowest) {
            lowest = world.y;
        }
    }
    return lowest;
}

void StandOnFlatGround(WzAirplaneProperty &prop)
{
    // A collision shell without points gives the standing pitch from the gears alone.
    KxShell noShell;
    prop.AutoComputeTailStrikePitchAngle(noShell);
    prop.SetPositionAndAttitude(KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, prop.GetGroundStaticPitchAngle(), 0.0));
    // With the airplane at the origin, a lowest tyre at -1.8 m lifts it by 1.8 m, so that tyre
    // touches height 0. The pitch must be set before, as it decides the tyres' heights.
    prop.SetPosition(KxVec3(0.0, -LowestTyreHeight(prop), 0.0));
    prop.SetVelocity(KxVec3(0.0, 0.0, 0.0));
    prop.SetGear(1.0);
    prop.SendCommand("CTLLDGEA TRUE");
    prop.SetBrake(0.0);
    prop.SetFlightState(WZGROUNDSTATIC, WZDIEDOF_NULL);
    GiveFlatGround(prop, 0.0);
}

void FlyLevel(WzAirplaneProperty &prop, double height, double speed)
{
    prop.SetPositionAndAttitude(KxVec3(0.0, height, 0.0), KxAtt3(0.0, 0.0, 0.0));
    prop.SetVelocity(KxVec3(0.0, 0.0, speed));
    prop.SetFlightState(WZFLYING, WZDIEDOF_NULL);
    GiveFlatGround(prop, 0.0);
}
