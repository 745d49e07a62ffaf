// The window table of the window tests: every window lies on the test screen, with room
// between it and every other; each title has one line, and a title without one fails.
#include "platform/tests/x11_support.h"

#include <gtest/gtest-spi.h>

#include <cstring>

namespace {

TEST(TestWindowTable, EveryWindowHasItsOwnRectangleOnTheScreen)
{
    const std::vector<X11TestWindowPlace> &table = TestWindowTable();
    ASSERT_FALSE(table.empty());
    for (size_t i = 0; i < table.size(); ++i) {
        const X11TestWindowPlace &a = table[i];
        SCOPED_TRACE(a.title);
        EXPECT_GT(a.width, 0);
        EXPECT_GT(a.height, 0);
        EXPECT_GE(a.left, 0);
        EXPECT_GE(a.top, 0);
        EXPECT_LE(a.left + a.width, x11TestScreenWidth);
        EXPECT_LE(a.top + a.height, x11TestScreenHeight);
        for (size_t k = i + 1; k < table.size(); ++k) {
            const X11TestWindowPlace &b = table[k];
            EXPECT_NE(0, strcmp(a.title, b.title)) << "two lines for one title";
            const bool apart = a.left + a.width < b.left || b.left + b.width < a.left || a.top + a.height < b.top || b.top + b.height < a.top;
            EXPECT_TRUE(apart) << "touches " << b.title;
        }
    }
}

// A window test program without its line fails instead of opening its window anywhere.
TEST(TestWindowTable, ATitleWithoutALineFails)
{
    EXPECT_NONFATAL_FAILURE(TestWindowPlace("A window test without a line"), "has no line in the window table");
}

}  // namespace
