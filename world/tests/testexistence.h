#ifndef WZ_WORLD_TESTS_TESTEXISTENCE_H
#define WZ_WORLD_TESTS_TESTEXISTENCE_H

#include "vehicle/tests/testvehicle.h"
#include "world/wzexistence.h"

// A vehicle whose outside radius a test sets.
class TestWorldVehicle : public TestVehicle {
public:
    void SetOutsideRadius(double r) { outsideRadius = r; }
};

// The least simulated object: an airplane or a ground object by the type given, owning a
// vehicle property that the test places. The kinds' operations do nothing.
class TestExistence : public WzExistence {
public:
    explicit TestExistence(int type = WZEXISTENCE_AIRPLANE) : type(type) {}

    int GetType(void) const override { return type; }
    void Draw(int, const KxMatrix4x4 &, const KxMatrix4x4 &, const KxVec3 &, unsigned int, const double &) const override {}
    void DrawShadow(const KxMatrix4x4 &, const KxMatrix4x4 &, const KxMatrix4x4 &) const override {}
    KXRESULT GetAttitudeFromRecord(KxAtt3 &, const double &) const override { return KXERR; }
    const WzVehicleProperty &CommonProp(void) const override { return prop; }
    WzVehicleProperty &CommonProp(void) override { return prop; }
    void ApplyControlAndGetFeedback(WzFlightControl &, WZUSERCONTROL, KXBOOL) override {}
    void LockOn(WzSimulationLookup &, const double &) override {}
    WZWEAPONTYPE GetWeaponOfChoice(void) const override { return WZWEAPON_NULL; }
    KXBOOL GetDamage(KXBOOL &, int, WZDIEDOF) override { return KXFALSE; }
    void Bounce(const KxVec3 &) override {}

    // Places the property (position and attitude, then both matrices).
    void Place(const KxVec3 &pos, const KxAtt3 &att = KxAtt3()) { prop.Place(pos, att); }
    void SetRadius(double r) { prop.SetOutsideRadius(r); }

    int type;
    TestWorldVehicle prop;
};

#endif
