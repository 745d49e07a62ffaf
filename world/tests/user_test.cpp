#include <gtest/gtest.h>

#include "world/wzground.h"
#include "world/wzuser.h"

namespace {

// Airplane handles the user only stores; it never looks behind them. Boarding a ground
// object asks its property for the first weapon, so those are real objects.
int airplaneSlot[2];
WzAirplane *Airplane(int k)
{
    return reinterpret_cast<WzAirplane *>(&airplaneSlot[k]);
}
WzGround *Ground(int k)
{
    static WzGround ground[2];
    return &ground[k];
}

}  // namespace

// Each step boards one object (or null) and says what the user holds afterwards: at most one
// of the two is ever set.
TEST(User, BoardsAtMostOneObject)
{
    enum Kind { AIR, GND };
    struct Step {
        const char *what;
        Kind kind;
        int object;  // -1 for null
        WzAirplane *air;
        WzGround *gnd;
    };
    const Step steps[] = {
        {"an airplane", AIR, 0, Airplane(0), nullptr},
        {"a ground object after the airplane", GND, 1, nullptr, Ground(1)},
        {"an airplane after the ground object", AIR, 1, Airplane(1), nullptr},
        {"another airplane", AIR, 0, Airplane(0), nullptr},
        {"a null ground object clears both", GND, -1, nullptr, nullptr},
        {"a ground object", GND, 0, nullptr, Ground(0)},
        {"a null airplane clears both", AIR, -1, nullptr, nullptr},
    };
    WzLocalUser user;
    EXPECT_EQ(nullptr, user.GetAircraft());
    EXPECT_EQ(nullptr, user.GetGround());
    for (const Step &s : steps) {
        if (s.kind == AIR) {
            user.BoardAircraft(s.object < 0 ? nullptr : Airplane(s.object));
        } else {
            user.BoardGround(s.object < 0 ? nullptr : Ground(s.object));
        }
        EXPECT_EQ(s.air, user.GetAircraft()) << s.what;
        EXPECT_EQ(s.gnd, user.GetGround()) << s.what;
    }

    user.BoardGround(Ground(0));
    user.Initialize();
    EXPECT_EQ(nullptr, user.GetAircraft());
    EXPECT_EQ(nullptr, user.GetGround());

    WzRemoteUser remote;
    WzUser *asUser = &remote;
    asUser->BoardAircraft(Airplane(1));
    EXPECT_EQ(Airplane(1), remote.GetAircraft());
}

// The boarded object's USERCTRL line decides the first weapon: driving unless the user may
// only handle its guns or missiles. Before boarding, the choice is cycled to another weapon
// under a wider USERCTRL, so every case sees boarding change it.
TEST(User, BoardingAGroundObjectChoosesTheFirstWeapon)
{
    const struct {
        const char *userControl;
        int cyclesBefore;  // under DRIVE GUN SAM: 1 gives the gun, 2 the SAM
        WZWEAPONTYPE first;
    } cases[] = {
        {"USERCTRL NONE", 1, WZWEAPON_NULL},       {"USERCTRL DRIVE GUN SAM", 2, WZWEAPON_NULL}, {"USERCTRL GUN SAM", 2, WZWEAPON_GUN},
        {"USERCTRL SAM CANNON", 1, WZWEAPON_AIM9}, {"USERCTRL CANNON ATM", 1, WZWEAPON_NULL},
    };
    for (const auto &c : cases) {
        WzGround gnd;
        ASSERT_EQ(KXOK, gnd.Prop().SendCommand("USERCTRL DRIVE GUN SAM"));
        for (int i = 0; i < c.cyclesBefore; ++i) {
            gnd.Prop().CycleWeaponOfChoiceByUser();
        }
        ASSERT_NE(c.first, gnd.GetWeaponOfChoice()) << c.userControl;
        ASSERT_EQ(KXOK, gnd.Prop().SendCommand(c.userControl));
        WzLocalUser user;
        user.BoardAircraft(Airplane(0));
        user.BoardGround(&gnd);
        EXPECT_EQ(c.first, gnd.GetWeaponOfChoice()) << c.userControl;
        EXPECT_EQ(&gnd, user.GetGround());
        EXPECT_EQ(nullptr, user.GetAircraft());
    }
}
