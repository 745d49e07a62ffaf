/*
 * Checks that, with no application maker registered, the window callbacks can still be called and
 * the entry point returns 1 with a message on standard error.
 */
#include "app/wzapplicationentry.h"
#include "app/wzlazywindowapplicationbase.h"

#include <gtest/gtest.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"

namespace {

// No maker is registered in this program, so there is no application object.
TEST(ApplicationAbsentTest, TheCallbacksDoNothingAndTheEntryRefusesToRun)
{
    EXPECT_EQ(WzLazyWindowApplicationBase::GetApplication(), nullptr);
    IntervalCallBack(nullptr);
    NeedRedrawCallBack(nullptr);
    EXPECT_FALSE(UserWantToCloseProgram(nullptr));

    char program[] = "karvelon";
    char *argv[] = {program, nullptr};
    // Must exist before the run so that it catches the message.
    KxRecordingOutput recorded;
    EXPECT_EQ(WzRunLazyWindowApplication(1, argv), 1);
    EXPECT_NE(recorded.Text(KXSTDERR).find("no application"), std::string::npos);
    EXPECT_EQ(WzCheckWindowOpen(), 0);
}

}  // namespace
