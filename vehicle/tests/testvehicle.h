#ifndef WZ_VEHICLE_TESTS_TESTVEHICLE_H
#define WZ_VEHICLE_TESTS_TESTVEHICLE_H

#include "vehicle/wzvehicleproperty.h"

// A vehicle whose turrets and placement tests set directly. Kept in the header (no test
// support library) so that libFuzzer builds of harnesses, which have none, link.
class TestVehicle : public WzVehicleProperty {
public:
    KXBOOL IsAlive(void) const override { return KXTRUE; }
    KXBOOL IsActive(void) const override { return KXTRUE; }
    void CaptureState(KxArray<KxString> &state) const override { state.CleanUp(); }

    WzRotatingTurretProperty &Turret(int index) { return turretProp[index]; }
    void Place(const KxVec3 &pos, const KxAtt3 &att)
    {
        position = pos;
        attitude = att;
        RemakeMatrix();
    }
};

#endif
