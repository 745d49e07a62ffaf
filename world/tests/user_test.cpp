#include <gtest/gtest.h>

#include "world/wzuser.h"

namespace {

// Handles the user only stores; it never looks behind them.
int airplaneSlot[2], groundSlot[2];
WzAirplane *Airplane(int k)
{
    return reinterpret_cast<WzAirplane *>(&airplaneSlot[k]);
}
WzGround *Ground(int k)
{
    return reinterpret_cast<WzGround *>(&groundSlot[k]);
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
