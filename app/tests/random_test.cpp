/*
 * Checks the program's random numbers: their exact sequence, their repeatability for a seed, and
 * the choice of a seed from the environment or the clock. The generator's state is global, so each
 * test seeds it before relying on what it draws.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "app/wzrandom.h"

namespace {

std::vector<int> Draw(int n)
{
    std::vector<int> drawn;
    for (int i = 0; i < n; ++i) {
        drawn.push_back(WzRand());
    }
    return drawn;
}

// The sequence is the 32-bit Mersenne twister's, shifted one bit: its 10000th number after
// the default seed 5489 is fixed by the C++ standard (4123659995).
TEST(WzRandom, SequenceIsTheMersenneTwistersShiftedOneBit)
{
    WzSeedRandom(5489u);
    int value = 0;
    for (int i = 0; i < 10000; ++i) {
        value = WzRand();
        ASSERT_GE(value, 0);
    }
    // The shift drops the lowest bit and leaves 31, so the result fits a non-negative int:
    // 4123659995 becomes 2061829997.
    EXPECT_EQ(4123659995u >> 1, (unsigned int)value);
}

TEST(WzRandom, SameSeedRepeatsOtherSeedDiffers)
{
    WzSeedRandom(7u);
    const std::vector<int> first = Draw(16);
    WzSeedRandom(7u);
    EXPECT_EQ(first, Draw(16));
    WzSeedRandom(8u);
    EXPECT_NE(first, Draw(16));
}

TEST(WzRandom, ClockSeedingTakesTheEnvironmentsDecimalNumber)
{
    struct Case {
        const char *value;  // of KARVELON_RANDOM_SEED; null: unset
        bool taken;         // the number is the seed
        unsigned int seed;
    };
    // The taken values run up to 4294967295, the largest 32-bit number; one more, a sign, a
    // leading space, trailing letters or no digits fall back to the clock.
    const Case cases[] = {
        {"42", true, 42u},         {"0", true, 0u},   {"4294967295", true, 4294967295u},
        {"4294967296", false, 0u}, {"-1", false, 0u}, {"12x", false, 0u},
        {"", false, 0u},           {" 5", false, 0u}, {nullptr, false, 0u},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(unset)");
        if (c.value != nullptr) {
            setenv(WzRandomSeedVariable(), c.value, 1);
        } else {
            unsetenv(WzRandomSeedVariable());
        }
        // The clock may tick during the call, so the seed is checked against a range rather than
        // one value.
        const unsigned int before = (unsigned int)time(nullptr);
        const unsigned int seed = WzSeedRandomFromClock();
        const unsigned int after = (unsigned int)time(nullptr);
        const std::vector<int> drawn = Draw(4);
        if (c.taken) {
            EXPECT_EQ(c.seed, seed);
        } else {
            EXPECT_GE(seed, before);
            EXPECT_LE(seed, after);
        }
        // The returned seed must be the one really used: seeding with it again has to repeat the
        // four numbers drawn.
        WzSeedRandom(seed);
        EXPECT_EQ(drawn, Draw(4));
    }
    unsetenv(WzRandomSeedVariable());
}

}  // namespace
