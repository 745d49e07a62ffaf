#ifndef WZ_PROGRAM_WZLAZYWINDOWAPPLICATION_H
#define WZ_PROGRAM_WZLAZYWINDOWAPPLICATION_H

#include "app/wzcommandparameter.h"
#include "app/wzflightconfig.h"
#include "app/wzlazywindowapplicationbase.h"
#include "app/wzoption.h"
#include "base/kxarray.h"
#include "base/kxstring.h"

class WzWorld;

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

    // Pieces of the start-up and the teardown (wzlazywindowapplication_startup.cpp).
    // The script file's name below the directory the program was started from: joined by one
    // separator ("/" put between, or a doubled one dropped). An absolute name, or an unknown
    // (empty) start directory, gives the name as it is.
    static KxWString ScriptPathBelowStartDir(const KxWString &startDir, const KxWString &fileName);
    // Appends every line of the script file (any length, without its line end; empty lines
    // and a last line without a line end too), looked for below startDir first, then under
    // the name as given. KXFALSE, nothing appended, when neither opens.
    static KXBOOL ReadScriptFile(KxArray<KxString> &lines, const KxWString &startDir, const KxWString &fileName);
    // The catalogue lists the command line asks for, in this order: "NAIR:"/"AIR:",
    // "NFLD:"/"FLD:" and "NSTP:"/"STP:" of the command line's field (count 0 for a field
    // that does not exist), each count line first.
    static void PrintCatalogueListing(const WzWorld &world, const WzCommandParameter &param);
    // A new free flight on the world: the command line's field at the origin ("Field:"), its
    // airplane for the player on side 0 ("Airplane:") settled at the start position. KXERR
    // at the first piece that fails; what was set up stays.
    static KXRESULT SetUpFreeFlight(WzWorld &world, const WzCommandParameter &param);
    // -saveflight at the end of a run: the world's flight written to the command line's
    // flight file ("Saved <file>" or "Could not save the flight."); nothing without a flight.
    static void SaveFlightOnExit(WzWorld &world, const WzCommandParameter &param);
};

#endif
