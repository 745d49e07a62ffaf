/*
 * Checks which model an airplane reports for the store on each hard point, and where it places
 * that store. The fixture sets up eight hard points and loads seven of them; the tests then ask
 * GetOrdinanceShape, which returns a pointer to a model and writes the store's position to its
 * first argument. Models are compared by address, which tells the shared WzWeapon shapes from the
 * type's own models without drawing anything. A test may change the airplane freely, since gtest
 * builds a new fixture for each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/kxmatrix4x4.h"
#include "base/kxtextinputstream.h"
#include "render/wzvisual.h"
#include "vehicle/tests/hardpoint_support.h"
#include "vehicle/wzairplaneproperty.h"
#include "weapon/wzweapon.h"

namespace {

class StoresAirplane : public WzAirplaneProperty {
public:
    void SetStoresVisible(KXBOOL aam, KXBOOL bomb)
    {
        aamVisible = aam;
        bomVisible = bomb;
    }
    void UseUpFlares(int index) { weaponSlotLoading[index].count = 0; }  // as dispensing the last flare leaves the pod
};

// The type's own store models: only the AIM-9's and the fuel tank's are loaded.
class StoreModels {
public:
    StoreModels()
    {
        const char *text[] = {"SURF", "V 0 0 0", "V 1 0 0", "V 0 1 0", "F", "V 0 1 2", "E", nullptr};
        for (int kind : {(int)WZWEAPON_AIM9, (int)WZWEAPON_FUEL}) {
            // Each model gets a stream of its own, so the second load starts again at the first
            // line. The nullptr closes the text, as no line count is passed.
            KxTextMemoryInputStream in(text);
            model[kind].Load(in, nullptr);
        }
    }
    // Indexed by weapon kind. An entry that was never loaded makes the lookup fall back to the
    // WzWeapon shape, even when the array is passed.
    WzVisualDnm model[WzAirplaneProperty::numWeaponShapeKind];
};

// Hard points: 0 AIM-9 (external), 1 B500 inside the bay, 2 flares, 3 AIM-120 left empty,
// 4 fuel tank, 5 AGM-65, 6 rockets, 7 smoke.
class AirplaneStores : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<std::vector<std::string>> points = {
            {"-3m", "-1m", "0m", "AIM9"},  {"0m", "-1m", "0m", "B500", "$INTERNAL"},
            {"2m", "-1m", "1m", "FLR"},    {"3m", "-1m", "0m", "AIM120"},
            {"0m", "-1.5m", "2m", "FUEL"}, {"4m", "-1m", "0m", "AGM65"},
            {"5m", "-1m", "0m", "RKT"},    {"6m", "-1m", "0m", "SMK"},
        };
        for (const std::vector<std::string> &p : points) {
            ASSERT_EQ(KXOK, HardPoint(prop, p));
        }
        // AddWeaponToSlot takes a kind and an amount but no index, so the hard points must exist
        // before it is called. No AIM-120 is added, which keeps hard point 3 empty.
        prop.AddWeaponToSlot(WZWEAPON_AIM9, 1);
        prop.AddWeaponToSlot(WZWEAPON_B500, 1);
        prop.AddWeaponToSlot(WZWEAPON_FLR, 20);
        prop.AddWeaponToSlot(WZWEAPON_FUEL, 500);
        prop.AddWeaponToSlot(WZWEAPON_AGM65, 1);
        prop.AddWeaponToSlot(WZWEAPON_RKT, 19);
        prop.AddWeaponToSlot(WZWEAPON_SMK, 1);
        // Away from the origin and turned, so that a position without the airplane's translation
        // or rotation would not match.
        prop.SetPositionAndAttitude(KxVec3(100.0, 50.0, -20.0), KxAtt3(M_PI / 2.0, 0.0, 0.0));
    }

    StoresAirplane prop;
    StoreModels own;
};

TEST_F(AirplaneStores, EachHardPointShowsItsStoreByKindAndDetail)
{
    struct Case {
        int index;
        const WzVisualDnm *plain, *withOwn, *coarse;  // no store models; the type's models; coarse with them
    };
    const Case cases[] = {
        {0, &WzWeapon::aim9s, &own.model[WZWEAPON_AIM9], &WzWeapon::aim_coarse},
        {1, nullptr, nullptr, nullptr},  // inside the bay
        {2, &WzWeapon::flarePod, &WzWeapon::flarePod, &WzWeapon::flarePod},
        {3, nullptr, nullptr, nullptr},  // nothing hangs there
        {4, &WzWeapon::fuelTank, &own.model[WZWEAPON_FUEL], &WzWeapon::fuelTank},
        {5, &WzWeapon::agm65s, &WzWeapon::agm65s, &WzWeapon::agm_coarse},  // the type's AGM-65 model is not loaded
        {6, &WzWeapon::rockets, &WzWeapon::rockets, &WzWeapon::rocket_coarse},
        {7, nullptr, nullptr, nullptr},  // smoke has no shape
        {8, nullptr, nullptr, nullptr},  // no such hard point
        {-1, nullptr, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        KxVec3 pos;
        EXPECT_EQ(c.plain, prop.GetOrdinanceShape(pos, c.index, KXFALSE, nullptr, nullptr)) << "hard point " << c.index;
        EXPECT_EQ(c.withOwn, prop.GetOrdinanceShape(pos, c.index, KXFALSE, own.model, nullptr)) << "hard point " << c.index << ", own models";
        EXPECT_EQ(c.coarse, prop.GetOrdinanceShape(pos, c.index, KXTRUE, own.model, nullptr)) << "hard point " << c.index << ", coarse";
    }
}

TEST_F(AirplaneStores, AnEmptyFlarePodAndHiddenKindsFollowTheVisibilityRule)
{
    KxVec3 pos;
    prop.UseUpFlares(2);
    ASSERT_EQ(0, prop.GetWeaponSlotLoading(2).count);
    EXPECT_EQ(&WzWeapon::flarePod, prop.GetOrdinanceShape(pos, 2, KXFALSE, nullptr, nullptr)) << "the empty pod stays on";

    // Missiles are hidden while bombs stay visible. The AIM-9 must then give nullptr even though
    // its own model is loaded.
    prop.SetStoresVisible(KXFALSE, KXTRUE);
    EXPECT_EQ(nullptr, prop.GetOrdinanceShape(pos, 0, KXFALSE, own.model, nullptr)) << "missiles hidden";
    EXPECT_EQ(&WzWeapon::agm65s, prop.GetOrdinanceShape(pos, 5, KXFALSE, own.model, nullptr)) << "AGMVISIB is its own flag";
}

TEST_F(AirplaneStores, AStoreSitsAtItsHardPointPlacedByTheAirplaneOrThePlacement)
{
    KxVec3 pos;
    // Heading 90 degrees turns the airplane's right (+x) onto -z and its nose (+z) onto +x.
    ASSERT_NE(nullptr, prop.GetOrdinanceShape(pos, 0, KXFALSE, nullptr, nullptr));
    const KxVec3 onAirplane = pos;
    KxVec3 expected;
    // The last argument is the homogeneous coordinate; 1.0 lets the translation take part.
    prop.GetMatrix().Mul(expected, KxVec3(-3.0, -1.0, 0.0), 1.0);
    EXPECT_NEAR(expected.x, onAirplane.x, 1e-9);
    EXPECT_NEAR(expected.y, onAirplane.y, 1e-9);
    EXPECT_NEAR(expected.z, onAirplane.z, 1e-9);
    // Checked by hand as well, apart from the matrix: 50 - 1 = 49 in height, and the 3 m sideways
    // offset ends up along z. fabs leaves the side open.
    EXPECT_NEAR(49.0, onAirplane.y, 1e-9);
    EXPECT_NEAR(3.0, fabs(onAirplane.z - (-20.0)), 1e-9) << "three metres beside the airplane";

    struct Case {
        int index;
        KxVec3 translate;
        double scale;  // of the homogeneous coordinate
        KxVec3 expected;
    };
    const Case cases[] = {
        {0, KxVec3(10.0, 0.0, 0.0), 1.0, KxVec3(7.0, -1.0, 0.0)},
        {2, KxVec3(0.0, 5.0, 0.0), 1.0, KxVec3(2.0, 4.0, 1.0)},
        {4, KxVec3(0.0, 0.0, 0.0), 2.0, KxVec3(0.0, -0.75, 1.0)},  // divided by w = 2
    };
    // With a placement given, the airplane's own position and heading play no part: hard point 0
    // at (-3, -1, 0) moved by (10, 0, 0) gives (7, -1, 0).
    for (const Case &c : cases) {
        // Written row by row, with the translation in the fourth column and w in the last element.
        // With w = 2 the fuel tank's (0, -1.5, 2) becomes (0, -0.75, 1).
        const double values[16] = {1, 0, 0, c.translate.x, 0, 1, 0, c.translate.y, 0, 0, 1, c.translate.z, 0, 0, 0, c.scale};
        const KxMatrix4x4 placement(values);
        ASSERT_NE(nullptr, prop.GetOrdinanceShape(pos, c.index, KXFALSE, nullptr, &placement)) << c.index;
        EXPECT_NEAR(c.expected.x, pos.x, 1e-9) << c.index;
        EXPECT_NEAR(c.expected.y, pos.y, 1e-9) << c.index;
        EXPECT_NEAR(c.expected.z, pos.z, 1e-9) << c.index;
    }
}

}  // namespace
