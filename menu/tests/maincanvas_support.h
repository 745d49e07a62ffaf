#ifndef WZ_MENU_TESTS_MAINCANVAS_SUPPORT_H
#define WZ_MENU_TESTS_MAINCANVAS_SUPPORT_H

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "menu/wzguimaincanvas.h"
#include "menu/wzrunloopcanvas.h"

// What the canvas asks of its run loop, recorded; the world is the test's (null: none).
class WzTestRunLoop : public WzRunLoopControl {
public:
    void SetTerminateFlag(KXBOOL sw) override { terminate = sw; }
    void SetNeedReloadOption(KXBOOL sw) override { reload = sw; }
    void PopRunMode(void) override { ++pops; }
    WzWorld *GetWorld(void) override { return world; }
    void TakeOff(int runMode) override
    {
        takeOffRunMode = runMode;
        ++takeOffs;
    }

    WzWorld *world = nullptr;  // not owned
    KXBOOL terminate = KXFALSE;
    KXBOOL reload = KXFALSE;
    int pops = 0;
    int takeOffRunMode = 0;  // of the last take-off
    int takeOffs = 0;        // take-offs asked
};

// A canvas as start-up leaves it: the main menu made, the run loop attached, on the world
// given (null: none). Its command lines' echo stays out of the test's output.
struct WzTestMenuScreen {
    explicit WzTestMenuScreen(WzWorld *world = nullptr);
    KXRESULT Command(const char *line);  // one GUI command line, as a script's GUI: line

    KxRecordingOutput quiet;
    WzTestRunLoop runLoop;
    WzGuiMainCanvas canvas;
};

// The per-user files' names are fixed at their first use in the process. The tests reach
// them through this helper, which first points the user directory (and so the configuration
// directory below it) at a temporary directory of the process: the file's name in UTF-8.
std::string WzTestUserFile(const wchar_t *(*fileName)(void));

#endif
