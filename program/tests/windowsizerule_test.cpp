#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/shared/wzfilename.h"
#include "app/wzoption.h"
#include "base/tests/kxrecordingoutput.h"
#include "program/wzlazywindowapplication.h"
#include "os/tests/ostest_support.h"

namespace {

bool Exists(const wchar_t *fn)
{
    FILE *fp = fopen(KxWString(fn).GetUTF8String().Txt(), "r");
    if (fp != nullptr) {
        fclose(fp);
    }
    return fp != nullptr;
}

// The window's place is written only for a window (screen mode 0) whose size the options
// say to remember, and never while a release is being prepared; the options are read anew
// from their file each time, whatever the application held before.
TEST(WzLazyWindowApplication, WindowSizeRule)
{
    const KxTestDir tmp;
    const std::string dir = tmp.Path();
    const std::wstring wide(dir.begin(), dir.end());
    WzOverrideUserConfigDir(wide.c_str());
    const struct {
        int scrnMode;
        KXBOOL remember, prepareRelease;
        bool written;
    } cases[] = {
        {0, KXTRUE, KXFALSE, true}, {0, KXFALSE, KXFALSE, false}, {1, KXTRUE, KXFALSE, false}, {2, KXTRUE, KXFALSE, false}, {0, KXTRUE, KXTRUE, false},
    };
    KxRecordingOutput output;
    for (const auto &c : cases) {
        WzOption option;
        option.scrnMode = c.scrnMode;
        option.rememberWindowSize = c.remember;
        ASSERT_EQ(KXOK, option.Save(WzGetOptionFile()));
        remove(KxWString(WzGetWindowSizeFile()).GetUTF8String().Txt());
        WzLazyWindowApplication application;
        application.option.scrnMode = 0;  // reloaded from the file
        application.option.rememberWindowSize = KXTRUE;
        application.commandParameter.prepareRelease = c.prepareRelease;
        application.SaveWindowPositionAndSizeIfNecessary();
        EXPECT_EQ(c.written, Exists(WzGetWindowSizeFile())) << "mode " << c.scrnMode << " remember " << c.remember << " release " << c.prepareRelease;
        EXPECT_EQ(c.scrnMode, application.option.scrnMode);
    }
    WzOverrideUserConfigDir(nullptr);
}

}  // namespace
