/*
 * Checks which part of the window is the drawing target: the main window, one half of it when
 * split, or one of two sub windows. The viewport test sets the fields of a manager of its own to
 * reach a state directly, while the other tests go through the free functions and the shared
 * subWindowManager. A sub window has to be opened before it can be selected, and selecting it
 * takes the target away from the main window. The fixture resets the shared manager around each
 * test.
 */
#include "platform/wzsubwindowmanager.h"

#include "platform/wzwindow.h"

#include <gtest/gtest.h>

namespace {

class SubWindowTest : public ::testing::Test {
protected:
    void SetUp() override { subWindowManager = WzSubWindowManager(); }
    void TearDown() override
    {
        subWindowManager = WzSubWindowManager();
        // The window size is process-wide too, and the 1001 x 700 of the drawing area test must
        // not carry over into another test.
        WzSetWindowSizeWithoutWindow(0, 0);
    }
};

TEST_F(SubWindowTest, StartsWithTheWholeMainWindowAsTarget)
{
    EXPECT_EQ(WzIsMainWindowActive(), KXTRUE);
    EXPECT_EQ(WzIsMainWindowSplit(), KXFALSE);
    EXPECT_EQ(WzGetActiveSplitWindow(), 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(WzIsSubWindowOpen(i), 0);
        EXPECT_EQ(WzIsSubWindowActive(i), 0);
    }
}

TEST_F(SubWindowTest, OpeningTwiceFailsAndDoesNotSelect)
{
    EXPECT_EQ(WzOpenSubWindow(1), 1);
    // The second call answers 0 but leaves the sub window open, and opening alone does not make it
    // the target.
    EXPECT_EQ(WzOpenSubWindow(1), 0);
    EXPECT_EQ(WzIsSubWindowOpen(1), 1);
    EXPECT_EQ(WzIsSubWindowOpen(0), 0);
    EXPECT_EQ(WzIsMainWindowActive(), KXTRUE);
    EXPECT_EQ(WzIsSubWindowActive(1), 0);
}

TEST_F(SubWindowTest, SelectingAClosedOrUnknownSubWindowFailsAndKeepsTheMainWindow)
{
    // The refusals look alike: 0 is a sub window that is still closed, 2 and -1 are no sub windows
    // at all, and each call answers 0.
    EXPECT_EQ(WzSelectSubWindow(0), 0);
    EXPECT_EQ(WzSelectSubWindow(2), 0);
    EXPECT_EQ(WzSelectSubWindow(-1), 0);
    EXPECT_EQ(WzIsMainWindowActive(), KXTRUE);
    EXPECT_EQ(WzIsSubWindowOpen(2), 0);
    EXPECT_EQ(WzIsSubWindowActive(2), 0);
    EXPECT_EQ(WzCloseSubWindow(2), 0);
}

TEST_F(SubWindowTest, ClosingTheActiveSubWindowReturnsToTheMainWindow)
{
    ASSERT_EQ(WzOpenSubWindow(0), 1);
    ASSERT_EQ(WzOpenSubWindow(1), 1);
    ASSERT_EQ(WzSelectSubWindow(1), 1);
    EXPECT_EQ(WzIsMainWindowActive(), KXFALSE);
    EXPECT_EQ(WzIsSubWindowActive(1), 1);
    EXPECT_EQ(WzIsSubWindowActive(0), 0);

    EXPECT_EQ(WzCloseSubWindow(0), 1);  // not the target: the target stays
    EXPECT_EQ(WzIsSubWindowActive(1), 1);
    EXPECT_EQ(WzCloseSubWindow(1), 1);
    EXPECT_EQ(WzIsMainWindowActive(), KXTRUE);
    EXPECT_EQ(WzIsSubWindowOpen(1), 0);
    EXPECT_EQ(WzIsSubWindowActive(1), 0);
}

TEST_F(SubWindowTest, SplitFlagAndHalf)
{
    WzSplitMainWindow(KXTRUE);
    WzSetActiveSplitWindow(1);
    EXPECT_EQ(WzIsMainWindowSplit(), KXTRUE);
    EXPECT_EQ(WzGetActiveSplitWindow(), 1);
    WzSplitMainWindow(KXFALSE);
    EXPECT_EQ(WzIsMainWindowSplit(), KXFALSE);
}

struct ViewportCase {
    const char *name;
    int split, half;  // main window split, active half
    int subWindow;    // -1 the main window is the target, 0 or 1 that sub window, 2 no target
    int windowWidth, windowHeight;
    int x, y, width, height;
};

TEST_F(SubWindowTest, ViewportOfEachTarget)
{
    const ViewportCase cases[] = {
        {"whole main window", 0, 1, -1, 1000, 700, 0, 0, 1000, 700}, {"left half", 1, 0, -1, 1001, 700, 0, 0, 500, 700},
        {"right half", 1, 1, -1, 1001, 700, 500, 0, 500, 700},       {"sub window 0", 0, 0, 0, 1000, 700, 0, 480, 220, 220},
        {"sub window 1", 1, 1, 1, 1000, 700, 780, 480, 220, 220},    {"sub window of an odd width", 0, 0, 1, 1001, 600, 1001 - 220, 380, 220, 220},
        {"no target", 1, 1, 2, 1000, 700, 0, 0, 1000, 700},
    };
    // A half is the width divided by 2 and rounded down: 1001 gives 500 for both, the right one
    // starts at 500 and the last column belongs to neither. A sub window is 220 x 220, with x at 0
    // or at 1000 - 220 = 780 and y at 700 - 220 = 480, and a split does not move it.
    for (const ViewportCase &c : cases) {
        SCOPED_TRACE(c.name);
        WzSubWindowManager manager;
        manager.mainWindowSplit = c.split;
        manager.activeSplitWindow = c.half;
        if (c.subWindow != -1) {
            // Case 2 leaves both target flags at 0, and the viewport is then the whole window even
            // though the split is on.
            manager.mainWindowActive = 0;
            manager.subWindowActive = (c.subWindow != 2 ? 1 : 0);
            // 2 & 1 is 0, so the case without a target still holds a valid index.
            manager.activeSubWindow = c.subWindow & 1;
        }
        // No case expects -1, so a result that the call leaves unwritten shows up.
        int x = -1, y = -1, width = -1, height = -1;
        manager.GetViewport(c.windowWidth, c.windowHeight, x, y, width, height);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

// The drawing area follows the selected target in the window's present size (headless: the
// size set without a window), and the two fixed forms answer whatever is selected.
TEST_F(SubWindowTest, DrawingAreaOfEachTarget)
{
    struct Case {
        const char *name;
        KXBOOL split;
        int half;
        int subWindow;  // -1 the main window is selected
        int width, height;
    };
    const Case cases[] = {
        {"whole main window", KXFALSE, 0, -1, 1001, 700},
        {"left half", KXTRUE, 0, -1, 500, 700},
        {"right half", KXTRUE, 1, -1, 500, 700},
        {"sub window 0", KXFALSE, 0, 0, 220, 220},
        {"sub window 1 of a split window", KXTRUE, 1, 1, 220, 220},
    };
    WzSetWindowSizeWithoutWindow(1001, 700);
    // Both stay open through the loop, because selecting a closed sub window fails.
    ASSERT_EQ(WzOpenSubWindow(0), 1);
    ASSERT_EQ(WzOpenSubWindow(1), 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The shared state carries over from one case to the next, so each case sets split, half
        // and target anew.
        WzSplitMainWindow(c.split);
        WzSetActiveSplitWindow(c.half);
        if (c.subWindow < 0) {
            WzSelectMainWindow();
        } else {
            ASSERT_EQ(WzSelectSubWindow(c.subWindow), 1);
        }
        int width = -1, height = -1;
        WzGetDrawingAreaSize(width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        const WzDrawingAreaSize pair = WzGetDrawingAreaSize();
        EXPECT_EQ(pair.width, c.width);
        EXPECT_EQ(pair.height, c.height);
        // The main window's size depends on the split and not on the target: in the last case it
        // is 500 wide although sub window 1 is selected.
        EXPECT_EQ(WzGetMainWindowDrawingAreaSize().width, c.split == KXTRUE ? 500 : 1001);
        EXPECT_EQ(WzGetMainWindowDrawingAreaSize().height, 700);
        EXPECT_EQ(WzGetSubWindowDrawingAreaSize().width, 220);
        EXPECT_EQ(WzGetSubWindowDrawingAreaSize().height, 220);
    }
}

}  // namespace
