#ifndef WZ_PROGRAM_WZLAZYWINDOWAPPLICATION_H
#define WZ_PROGRAM_WZLAZYWINDOWAPPLICATION_H

#include <memory>

#include "app/wzcommandparameter.h"
#include "app/wzflightconfig.h"
#include "app/wzlazywindowapplicationbase.h"
#include "app/wzoption.h"
#include "base/kxarray.h"
#include "base/kxstring.h"
#include "menu/wzrunloopcanvas.h"
#include "program/wzscript.h"

class WzGuiMainCanvas;
class WzRunLoop;
class WzWorld;

// The karvelon program's application object. Before the window exists it announces the
// program, moves to the program directory, reads the command line (help or a refused
// argument ends the process with status 1), writes the default settings files that the
// command line asks for and loads the option and flight settings. With the window open it
// starts the graphics context, binds the sound plug-ins, sets the fonts and applies the
// options; then it starts one step a pass, the console shown meanwhile: the main canvas and
// the run loop, the catalogue a piece a pass, the script and the command line handed over,
// the main menu and dialog, the first launch of this version, the weapon shapes, the menu
// mode with the lists and the start of the command line. From then on each pass runs the
// script's step and the run loop's step, and the run loop draws; a run-loop step that
// answers other than 1 ends the main loop. A close through the window manager is granted
// and remembers the window's place; the teardown then runs once. Main thread only.
class WzLazyWindowApplication final : public WzLazyWindowApplicationBase {
public:
    bool initialized = false;                 // the step-by-step start-up has finished
    int initCounter = 0;                      // the next start-up step; 8 and above: finished
    KXBOOL firstStart = KXFALSE;              // this run is the first launch of this version
    KXBOOL firstStartRecordFailed = KXFALSE;  // no first-launch record could be written
    WzGuiMainCanvas *mainCanvas = nullptr;    // the main canvas, owned through canvas
    WzWorld *world = nullptr;                 // the run loop's world, from start-up step 7
    WzOption option;
    WzFlightConfig flightConfig;
    std::shared_ptr<WzRunLoop> runLoop;
    std::shared_ptr<WzRunLoopGuiCanvasBase> canvas;  // the main canvas as the run loop sees it
    WzScript script;
    WzCommandParameter commandParameter;
    KxWString initialDir;  // the working directory when the program started

    WzLazyWindowApplication();
    ~WzLazyWindowApplication();

    static WzLazyWindowApplicationBase *Make(void);  // the maker registered by main

    void BeforeEverything(int argc, char *argv[]) override;
    void GetOpenWindowOption(WzOpenWindowOption &request) const override;
    void Initialize(int argc, char *argv[]) override;
    void Interval(void) override;  // one start-up step ("Initialization Counter %d"), or the script's and the run loop's step
    void BeforeTerminate(void) override;
    void Draw(void) override;                              // the console while starting, then the run loop's frame
    bool UserWantToCloseProgram(void) override;            // prints "UserWantToCloseProgram 313"; true
    long GetMinimumSleepPerInterval(void) const override;  // 0: the run modes rest by themselves
    bool NeedRedraw(void) const override;                  // always while starting, then as the run loop asks
    void ContextLostAndRecreated(
        void) override;  // the graphics context again; the GPU buffers, common textures, scenery caches and cloud particle buffers forgotten

    // The window-size rule: with the options reloaded, a window (screen mode 0) whose size
    // is to be remembered, and no release being prepared, the window's place is written.
    void SaveWindowPositionAndSizeIfNecessary(void);
    // Runs the start-up step initCounter and advances it (step 2 stays until the catalogue
    // is read); 0. From step 8 on: initialized becomes true and the answer is 1.
    int StepByStepInitialization(void);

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
    // The endurance (start mode 5) or interception (6) of the command line set up on the run
    // loop's world: its airplane with as many AIM9s and rockets as its type carries by default
    // and 75 % fuel, on its field. KXERR for another start mode, an airplane type that is not
    // in the catalogue, or a set-up that failed.
    static KXRESULT SetUpMissionFromCommandLine(WzRunLoop &runLoop, const WzCommandParameter &param);
    // After a mission of the command line that was not set up, the run rests in the menu: an
    // airplane type or a field that is not in the catalogue is named in the error box
    // ("-endurance: no field <name> was found."). A set-up that fails on a field it cannot use
    // tells the user itself.
    static void ReportMissionNotSetUp(const WzWorld &world, const WzCommandParameter &param);
    // -saveflight at the end of a run: the world's flight written to the command line's
    // flight file ("Saved <file>" or "Could not save the flight."); nothing without a flight.
    static void SaveFlightOnExit(WzWorld &world, const WzCommandParameter &param);
    // The flight file of -flykrv (start mode 4) or -replayrecord read into the world, with
    // what the start needs of it: -flykrv a player that has not flown yet, -replayrecord a
    // player airplane that has flown, whose record it replays. KXERR, with the reason on the
    // standard error ("-flykrv: cannot open the flight file <file> (<reason>)."), for a file
    // that does not open or read, or a flight that cannot start as asked: the program then
    // ends with status 1, as for a refused command line.
    static KXRESULT LoadFlightOfCommandLine(WzWorld &world, const WzCommandParameter &param);

private:
    void HandOverScriptAndCommandLine(void);                                  // step 3: the script file's lines, the command line, the main menu
    void HandleFirstStart(void);                                              // step 5: records written, detected or removed; the boxes that tell the user
    void ShowSupportPageAfterWelcome(WzGuiDialog *welcome, int result);       // the first start's support page, in the closed welcome's place
    void EnterMenuAndStart(void);                                             // step 7: menu mode, the sound switch, the lists, the command line's start
    void FlyFromStart(void);                                                  // step 7: the free flight or flight file flown as the menu's Fly flies it
    void TakeOffFromStart(void);                                              // step 7: a mission's take-off as the menu's missions take off
    WzGuiDialog *MakeMessageBox(const char *title, const KxString &message);  // a one-use box with a Close button
};

#endif
