#ifndef WZ_MENU_TESTS_MENUSCREEN_SUPPORT_H
#define WZ_MENU_TESTS_MENUSCREEN_SUPPORT_H

#include <string>

#include "base/kxstring.h"
#include "base/tests/kxrecordingoutput.h"
#include "gui/wzguipopupmenu.h"
#include "menu/wzguimaincanvas.h"
#include "os/tests/ostest_support.h"

// What the canvas asks of its run loop, recorded.
class WzTestRunLoop : public WzRunLoopControl {
public:
    void SetTerminateFlag(KXBOOL sw) override { terminate = sw; }
    void SetNeedReloadOption(KXBOOL sw) override { reload = sw; }
    void PopRunMode(void) override { ++pops; }
    WzWorld *GetWorld(void) override { return world; }
    void TakeOff(int runMode) override { takeOffRunMode = runMode; }

    KXBOOL terminate = KXFALSE;
    KXBOOL reload = KXFALSE;
    int pops = 0;
    WzWorld *world = nullptr;  // not owned; null: no world
    int takeOffRunMode = 0;    // 0: no take-off asked
};

// The user directory of a test program: one fresh directory for the whole process, since
// the file-name functions build each name once. Tests that write "recent.txt" call
// ForgetRecentFiles first.
const KxTestDir &WzTestUserDir(void);
std::string WzTestRecentFile(void);  // "recent.txt" in it
void WzTestForgetRecentFiles(void);  // removes "recent.txt", whatever it is

// A canvas as start-up leaves it: the main menu made, the run loop attached; the output of
// the command lines and the commands recorded.
struct WzTestMenuScreen {
    WzTestMenuScreen();
    KXRESULT Command(const char *line) { return canvas.ProcessCommand(KxString(line)); }

    KxRecordingOutput output;
    WzTestRunLoop runLoop;
    WzGuiMainCanvas canvas;
};

std::string WzTestUtf8(const KxWString &text);
std::string WzTestItemLabels(const WzGuiPopUpMenu &menu);              // the labels of the items, one a line
WzGuiPopUpMenu *WzTestColumn(WzGuiPopUpMenu &bar, const char *label);  // the column of the bar item with that label, or null

#endif
