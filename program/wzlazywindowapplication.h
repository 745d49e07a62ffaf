#ifndef WZ_PROGRAM_WZLAZYWINDOWAPPLICATION_H
#define WZ_PROGRAM_WZLAZYWINDOWAPPLICATION_H

#include "app/wzcommandparameter.h"
#include "app/wzflightconfig.h"
#include "app/wzlazywindowapplicationbase.h"
#include "app/wzoption.h"
#include "base/kxstring.h"

// The karvelon program's application object. Before the window exists it announces the
// program, moves to the program directory, reads the command line (help or a refused
// argument ends the process with status 1), writes the default settings files that the
// command line asks for and loads the option and flight settings. With the window open it
// starts the graphics context, binds the sound plug-ins, sets the fonts, applies the
// options and shows message boxes in the window; each pass sleeps 25 ms, since its minimum
// pass is 0. A close through the window manager is granted and remembers the window's
// place; the teardown then runs once. Main thread only.
class WzLazyWindowApplication : public WzLazyWindowApplicationBase {
public:
    WzOption option;
    WzFlightConfig flightConfig;
    WzCommandParameter commandParameter;
    KxWString initialDir;  // the working directory when the program started
    bool initialized = false;
    bool firstStartHandled = false;           // the first pass handles the first launch
    KXBOOL firstStart = KXFALSE;              // this run is the first launch of this version
    KXBOOL firstStartRecordFailed = KXFALSE;  // no first-launch record could be written

    static WzLazyWindowApplicationBase *Make(void);  // the maker registered by main

    void BeforeEverything(int argc, char *argv[]) override;
    void GetOpenWindowOption(WzOpenWindowOption &request) const override;
    void Initialize(int argc, char *argv[]) override;
    void Interval(void) override;
    void BeforeTerminate(void) override;
    void Draw(void) override;
    bool UserWantToCloseProgram(void) override;            // prints "UserWantToCloseProgram 313"; true
    long GetMinimumSleepPerInterval(void) const override;  // 0
    bool NeedRedraw(void) const override;
    void ContextLostAndRecreated(void) override;  // the graphics context again; the GPU buffers and common textures forgotten

    // The window-size rule: with the options reloaded, a window (screen mode 0) whose size
    // is to be remembered, and no release being prepared, the window's place is written.
    void SaveWindowPositionAndSizeIfNecessary(void);
    // The first launch of this version (records written, or removed as the command line
    // asks), then the boxes that tell the user a record failed or the defaults were written.
    void HandleFirstStart(void);

    static void PrintBanner(void);  // "KARVELON" and the three version lines
};

#endif
