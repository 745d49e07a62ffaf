/*
 * Builds the menu screen on a given world and redirects the per-user files to one temporary
 * directory shared by the whole process.
 */
#include "menu/tests/maincanvas_support.h"

#include "app/shared/wzfilename.h"
#include "base/kxstring.h"
#include "os/tests/ostest_support.h"

WzTestMenuScreen::WzTestMenuScreen(WzWorld *world)
{
    runLoop.world = world;
    canvas.MakeMainMenu(&runLoop);
    canvas.MakeMainDialog(&runLoop);
    canvas.SetRunLoop(&runLoop);
}

KXRESULT WzTestMenuScreen::Command(const char *line)
{
    return canvas.ProcessCommand(KxString(line));
}

std::string WzTestUserFile(const wchar_t *(*fileName)(void))
{
    static KxTestDir dir;
    // Runs once, on the first call, and before fileName() below can fix a name outside the
    // directory.
    static const bool overridden = [] {
        const std::wstring wide(dir.Path().begin(), dir.Path().end());
        WzOverrideUserDir(wide.c_str());
        return true;
    }();
    (void)overridden;
    return KxWString(fileName()).GetUTF8String().Txt();
}
