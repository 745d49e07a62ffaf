/*
 * Pins which colour a KxUniqueColorAssignmentUtil hands out next. Use marks a colour of the table
 * as taken and GetUnused gives the first one left. Once the table is used up, a new grey is made
 * halfway across the widest gap between the levels present; GetMaximumSpacing returns such a
 * middle for a plain list of values and is tested apart. Given and Unused check the KXRESULT, so
 * that the tests compare colours only.
 */
#include <gtest/gtest.h>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "geometry/kxuniquecolorassignmentutil.h"

namespace {

void ExpectColor(int r, int g, int b, const KxColor &c)
{
    EXPECT_EQ(r, c.Ri());
    EXPECT_EQ(g, c.Gi());
    EXPECT_EQ(b, c.Bi());
    EXPECT_EQ(255, c.Ai());
}

// The colour GetUnused or MakeNewColor gives, which must succeed.
KxColor Given(KXRESULT (KxUniqueColorAssignmentUtil::*give)(KxColor &), KxUniqueColorAssignmentUtil &util)
{
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    KxColor c;
    EXPECT_EQ(KXOK, (util.*give)(c));
    return c;
}

KxColor Unused(KxUniqueColorAssignmentUtil &util)
{
    return Given(&KxUniqueColorAssignmentUtil::GetUnused, util);
}

KxColor Rgb(int r, int g, int b)
{
    KxColor c;
    c.SetIntRGB(r, g, b);
    return c;
}

TEST(UniqueColorAssignment, PaletteFirst)
{
    KxUniqueColorAssignmentUtil util;
    ExpectColor(0, 0, 255, Unused(util));
    ExpectColor(0, 0, 255, Unused(util));
    util.Use(Rgb(0, 0, 255));
    ExpectColor(255, 0, 0, Unused(util));
    // A colour of the table with another alpha, or one not in the table, marks nothing.
    KxColor seeThrough;
    seeThrough.SetIntRGBA(255, 0, 0, 128);
    util.Use(seeThrough);
    util.Use(Rgb(1, 2, 3));
    ExpectColor(255, 0, 0, Unused(util));
    ASSERT_NE(nullptr, util.FindUnused());
    ExpectColor(255, 0, 0, util.FindUnused()->color);
}

TEST(UniqueColorAssignment, BlackAndWhiteGoInFront)
{
    KxUniqueColorAssignmentUtil util;
    ASSERT_EQ(KXOK, util.UseBlack());
    ExpectColor(0, 0, 0, Unused(util));
    // White goes ahead of the black added before it, so black comes up again only when white is
    // used.
    ASSERT_EQ(KXOK, util.UseWhite());
    ExpectColor(255, 255, 255, Unused(util));
    util.Use(Rgb(255, 255, 255));
    ExpectColor(0, 0, 0, Unused(util));
}

TEST(UniqueColorAssignment, MadeUpColorsFillTheWidestGaps)
{
    KxUniqueColorAssignmentUtil util;
    const int palette[12][3] = {{0, 0, 255}, {255, 0, 0}, {255, 0, 255}, {0, 255, 0}, {0, 255, 255}, {255, 255, 0},
                                {0, 0, 128}, {128, 0, 0}, {128, 0, 128}, {0, 128, 0}, {0, 128, 128}, {128, 128, 0}};
    for (const int *rgb : palette) {
        ExpectColor(rgb[0], rgb[1], rgb[2], Unused(util));
        util.Use(Rgb(rgb[0], rgb[1], rgb[2]));
    }
    EXPECT_EQ(nullptr, util.FindUnused());
    ExpectColor(64, 64, 64, Unused(util));
    // GetUnused made the new colour without taking it.
    ExpectColor(64, 64, 64, Unused(util));
    util.Use(Rgb(64, 64, 64));
    // Each channel holds 0, 64, 128 and 255 here. The widest gap, 128 to 255, gives 383 / 2 = 191;
    // then the gaps 64 wide are halved from the lowest up, giving 32, 96 and 223. No Use comes
    // between the calls, so each made colour already counts as a level for the next.
    const int next[4] = {191, 32, 96, 223};
    for (int v : next) {
        const KxColor c = Given(&KxUniqueColorAssignmentUtil::MakeNewColor, util);
        ExpectColor(v, v, v, c);
    }
    util.ClearUsed();
    ExpectColor(0, 0, 255, Unused(util));
}

TEST(UniqueColorAssignment, MaximumSpacing)
{
    const KxUniqueColorAssignmentUtil util;
    const struct {
        std::initializer_list<int> values;
        // The middle of the widest gap, the lowest one on a tie: 0, 100, 200 gives 50 and not 150.
        // Fewer than two values give 0.
        int expected;
    } cases[] = {
        {{10}, 0}, {{}, 0}, {{200, 0, 100}, 50}, {{0, 10, 30, 50}, 20}, {{5, 5, 5}, 5},
    };
    for (bool memory : {true, false}) {  // without memory for the merge buffer the values are sorted in place
        for (const auto &c : cases) {
            SCOPED_TRACE(memory ? "with memory" : "no memory");
            KxArray<int> values;
            for (int v : c.values) {
                values.AppendItem(v);
            }
            KxRecordingOutput recorded;
            // Set after the array is filled and lifted again right after the call, so that only
            // GetMaximumSpacing runs short of memory.
            kxAllocationsBeforeFailure = (memory ? -1 : 0);
            const int spacing = util.GetMaximumSpacing(values);
            kxAllocationsBeforeFailure = -1;
            EXPECT_EQ(c.expected, spacing);
            for (long i = 0; i + 1 < values.GetN(); i++) {
                EXPECT_LE(values[i], values[i + 1]);
            }
        }
    }
}

}  // namespace
