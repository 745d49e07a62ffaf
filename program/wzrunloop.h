#ifndef WZ_PROGRAM_WZRUNLOOP_H
#define WZ_PROGRAM_WZRUNLOOP_H

#include <memory>

#include "app/wzcommandparameter.h"
#include "app/wznetconfig.h"
#include "app/wzoption.h"
#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "image/kxbitmap.h"
#include "menu/wzrunloopcanvas.h"
#include "net/kxtcptransport.h"
#include "net/wznetclock.h"
#include "program/wzshowlandingpracticeinfo.h"
#include "sim/wzdemomodeinfo.h"
#include "sim/wzframeoptions.h"
#include "sim/wzreplayinfo.h"
#include "sim/wzsimulationstate.h"
#include "sim/wzworld.h"

// What every frame of the program does once start-up is over. The run loop keeps a stack of
// run modes, the top one runs: in menu mode it hands the window's input to the main canvas
// and rests 25 ms a step; the flying modes step the world's flight. It owns the world, the
// program options and the network settings, and draws the frame for the application. A
// result of 0 from RunOneStep ends the program: the stack is empty, the top mode is
// undefined, or the menu step found the terminate flag set.
//
// Files: wzrunloop.cpp (life, stack, stepping, drawing), wzrunloop_menu.cpp (menu step and
// menu drawing), wzrunloop_command.cpp (the command words of scripts), wzrunloop_mission.cpp
// (the mission and landing-practice set-ups, the briefing's start), wzrunloop_demo.cpp (the
// demonstrations' set-ups and their mode's step), wzrunloop_net.cpp (the network modes).
// Main thread only.
class WzClientRunLoop;
class WzServerRunLoop;

class WzRunLoop : public WzRunLoopControl {
public:
    using GuiCanvasBase = WzRunLoopGuiCanvasBase;

    // One stack entry: the mode and the number of steps completed in it since it was entered.
    struct RunModeAndCounter {
        int runMode = 0;
        int counter = 0;
    };

    // Tag of the constructor that leaves the initialisation steps to the caller.
    struct StepByStepInitializationOption {};

    explicit WzRunLoop(StepByStepInitializationOption);     // nothing read: the caller calls InitializeOneStep until it returns KXTRUE
    explicit WzRunLoop(WzWorld::InitializationOption opt);  // every initialisation step run with opt
    WzRunLoop();                                            // every initialisation step run with every switch on
    WzRunLoop(const WzRunLoop &) = delete;
    WzRunLoop &operator=(const WzRunLoop &) = delete;
    virtual ~WzRunLoop();  // Free, then the pictures, the stack and the command line released

    void RealInitialize(void);                                    // counters, flags and pointers to their start values; frees nothing
    KXBOOL InitializeOneStep(WzWorld::InitializationOption opt);  // the next step, KXFALSE; KXTRUE once all are done
    void Initialize(void);                                        // every remaining step, every switch on
    void Initialize(WzWorld::InitializationOption opt);           // every remaining step
    void Free(void);  // the briefing, the world, the options and the network settings deleted, with the trace lines "Free 1" to "Free 8"

    // Accessors
    WzWorld *GetWorld(void) override { return world.get(); }  // null before initialisation and after Free
    const WzWorld *GetWorld(void) const { return world.get(); }
    WzSimulation *GetFlight(void) const;                            // the world's flight; null without a world or a flight
    const WzOption *GetOption(void) const { return option.get(); }  // null before initialisation step 3 and after Free
    GuiCanvasBase *GetCanvas(void) const { return canvas; }
    void SetMainCanvas(GuiCanvasBase *canvas);           // not owned; the canvas's back pointer becomes this run loop
    void SetCommandParameter(WzCommandParameter param);  // a copy of every field; acts on none
    const WzCommandParameter &GetCommandParameter(void) const { return commandParameter; }
    void SetAutoExit(KXBOOL sw) { autoExit = sw; }
    void SetAutoDemoForever(KXBOOL sw) { autoDemoForever = sw; }
    void SetTerminateFlag(KXBOOL sw) override { terminate = sw; }
    void SetNeedReloadOption(KXBOOL sw) override { needReloadOption = sw; }
    void SetNeedRedraw(KXBOOL sw) { needRedraw = sw; }
    int GetCurrentRunMode(void) const;                              // the top's mode, 0 with an empty stack
    int GetCurrentRunModeCounter(void) const;                       // the top's step count, 0 with an empty stack
    long GetNumRunMode(void) const { return runModeStack.GetN(); }  // entries on the stack
    static const char *RunModeToString(int runMode);                // "KXRUNMODE_MENU" ...; "KXRUNMODE_?" for another value

    // Run-mode stack. Each turns text input off; ChangeRunMode then flushes the keyboard.
    void ChangeRunMode(int runMode);     // the top (made when the stack is empty) takes the mode with counter 0
    void PushRunMode(void);              // a copy of the top on top; change it next
    void PopRunMode(void) override;      // the top removed; the one below runs again with its count
    void TakeOff(int runMode) override;  // a flight prepared on the world starts in that mode at the centring screen
    // The world's flight replayed (run mode 5) from its first record time, prepared in the
    // next step; editMode KXTRUE shows the record editor's dialog. Nothing without a flight.
    void StartReplayRecord(KXBOOL editMode) override;
    const WzReplayInfo &GetReplayInfo(void) const { return replayInfo; }

    // Stepping and drawing
    int RunOneStep(void);                         // 1 to go on, 0 to end the program
    int RunSimulationOneStep(void);               // a flying mode's frame; 1
    int RunShowLandingPracticeInfoOneStep(void);  // the briefing's frame; once it is done the flight takes off; 1
    void EndSimulationMode(void);                 // the flight ready to replay, the canvas told, back to the menu
    void Draw(void);                              // the frame of the current mode; clears need-redraw
    void DrawInSimulationMode(void) const;        // the frame of a flying mode
    WzFrameOptions GetFrameOptions(void) const;   // what the current mode's frames show: a demonstration's caption, a replay's clock
    void ChangeSimulationState(WZSIMULATIONSTATE state) { simState = state; }
    WZSIMULATIONSTATE GetSimulationState(void) const { return simState; }
    KXBOOL NeedRedraw(void) const;           // whether the application should draw this pass
    KXBOOL Flying(void) const;               // a flight runs (modes 3 and 4)
    KXBOOL Replaying(void) const;            // a replay runs (mode 5)
    KXBOOL NetReady(void) const;             // a network client is ready; KXFALSE while none exists
    int NetServerLoggedOnUsers(void) const;  // users logged on to the flight the program hosts; -1 while it hosts none
    KXBOOL NetJoined(void) const;            // the network run's own user flies his airplane (a client's flight, the server's join)

    // A one-use message box with one button, attached to the canvas as its modal dialog;
    // nothing without a canvas.
    void AttachGuiMessageBox(const wchar_t *title, const wchar_t *message, const wchar_t *buttonLabel);

    // Menu step and menu drawing (wzrunloop_menu.cpp)
    int RunMenuOneStep(void);                                          // 1 to go on, 0 when the terminate flag is set
    void DrawMenu(void) const;                                         // nothing before the first menu step has finished
    static void ChangeBitmapColor(KxBitmap &bmp, const KxColor &col);  // pixels of alpha 255 take col's red, green and blue

    // Mission and landing-practice set-ups (wzrunloop_mission.cpp). Each builds its flight on
    // the world anew: KXOK leaves it ready to take off; KXERR leaves the run mode, after the
    // message box of the failure (none for a ground-to-air object out of range). A field that
    // does not load leaves no flight. Weapon configurations are (code, count) pairs: n ints.
    KXRESULT SetUpEnduranceMode(const char *airplaneName, KXBOOL jet, KXBOOL ww2, const char *fieldName, int numWingman, int wingmanLevel, KXBOOL allowAAM,
                                int nWeaponConfig, const int weaponConfig[], int fuel) override;
    KXRESULT SetUpCloseAirSupportMission(const char *airplaneName, const char *fieldName, int nWeaponConfig, const int weaponConfig[], int fuel) override;
    KXRESULT SetUpInterceptMission(const WzInterceptMissionInfo &info) override;
    KXRESULT SetUpGroundToAirMission(const WzGroundToAirDefenseMissionInfo &info) override;
    // The player on that leg (4 base, 5 dog-leg, 6 final) of a pattern toward a field's ILS,
    // gear up at the approach speed, the cross wind (m/s) from a random side, low clouds and
    // fog as asked (each clears an ILS approach with the controller); the pattern's side in
    // leftPattern. The flight is written to the previous-flight file (a failed write is
    // reported and the practice goes on). Without such a start the partly built flight stays.
    KXRESULT SetUpLandingPracticeMode(const char *fieldName, const char *airplaneName, KXBOOL &leftPattern, int leg, const double &crossWind, KXBOOL lowCeiling,
                                      KXBOOL lowVisibility) override;
    // The briefing of that practice in run mode 2 (made on first use); the flight takes off
    // when it is dismissed. SetUp's result.
    KXRESULT StartShowLandingPracticeInfoMode(KXBOOL leftPattern, int leg, const KxVec3 &wind, KXBOOL lowCeiling, KXBOOL lowVisibility) override;
    const WzShowLandingPracticeInfo *GetLandingPracticeInfo(void) const { return landingPracticeInfo.get(); }  // null before the first briefing
    // Pieces the missions share: the start of close air support and interception, the
    // field's first start position whose name begins with "RW" ("NORTH10000_01" when none);
    // and the goal that the user's side keeps half of its primary ground targets (at least
    // one) for 900 s. Nothing without a flight.
    static KxString FirstRunwayStartPosition(const WzWorld &world, const char *fieldName);
    static void SetDefendPrimaryGroundGoal(WzWorld &world);
    // Demonstrations (wzrunloop_demo.cpp). Each set-up throws the world's flight away and
    // builds its scene on a field; a Start then runs it in demonstration mode (4) with the
    // message "Press key to exit demonstration." and no time limit, its flight thrown away at
    // the end. KXERR (the mode unchanged) when the field, a type or a start is missing.
    KXRESULT SetUpDogFightDemo(void);  // ATSUGI_AIRBASE with its own airplanes, the catalogue's fighters
    KXRESULT StartDogFightDemo(void) override;
    KXRESULT SetUpLandingDemo(const char *fieldName, const char *airplaneType);
    KXRESULT StartLandingDemo(const char *fieldName, const char *airplaneType) override;
    KXRESULT SetUpCarrierLandingDemo(const char *fieldName, const char *airplaneType);
    KXRESULT StartCarrierLandingDemo(const char *fieldName, const char *airplaneType) override;
    KXRESULT StartAirShowDemo(const char *fieldName, const char *airplaneType, int acroType) override;  // recorded while it runs
    // A random opening demonstration: the dogfight for an even draw, else a team's air show
    // with its trace lines ("StartOpeningDemo n", "Field: ", "Airplane: ", "Acro: ").
    KXRESULT StartOpeningDemo(void);
    KXRESULT StartSomeOpeningDemo(void);  // StartOpeningDemo drawn again, a few times at most, until one starts
    // Demonstration mode on the flight the world holds, the two switches as they are.
    KXRESULT StartDemoModeInGeneral(WZDEMOMODETYPE type, const char *msg, const double &timeLimit);
    WzDemoModeInfo &MakeFreshDemoModeInfo(WZDEMOMODETYPE type);                       // the old record replaced
    const WzDemoModeInfo *GetDemoModeInfo(void) const { return demoModeInfo.get(); }  // null before the first set-up
    KXBOOL GetDemoRecordSwitch(void) const { return demoRecord; }

    // Network play (wzrunloop_net.cpp). Each start throws the world's flight away, loads the
    // network settings and enters its mode (7 server, 6 client) with a new run-mode object;
    // port below 0: the settings' port. A server that ended for its reset time hosts again
    // until ENTSVRAFTR hostings (0: no limit); a client run that failed shows its reason.
    void StartNetServerMode(const char *userName, const char *fieldName, int port) override;  // fieldName null or empty: DEFLTFIELD
    void StartNetClientMode(const char *userName, const char *hostName, int port) override;
    const WzServerRunLoop *GetNetServer(void) const { return netServer.get(); }  // null outside server mode's life
    const WzClientRunLoop *GetNetClient(void) const { return netClient.get(); }
    // Whether a server that ended (reset: for its reset time) after that many hostings hosts
    // again under the ENTSVRAFTR limit (0: none).
    static KXBOOL ServerHostsAgain(KXBOOL reset, int hostings, int limit);
    // The message box of a client run's end reason: KXFALSE for 0 and unknown reasons.
    static KXBOOL ClientEndReasonMessage(KxWString &title, KxWString &message, int reason, const char *fieldName, uint32_t serverVersion);

    // Command words of scripts (wzrunloop_command.cpp); each takes the text after the prefix (null: empty)
    void ProcessGuiCommand(const char *cmd);      // one GUI command line: the canvas in the menu, the flight's dialogs in a flight or replay
    void ProcessFileCommand(const char *cmd);     // OPEN, SAVE, SAVEAS and a flight file; ends the process when it cannot
    void ProcessFlightCommand(const char *cmd);   // AUTOPILOT $PLAYER and a pilot's words: the player's airplane flies under it
    void ProcessButtonFunction(const char *cmd);  // while the player flies: the named button function, as the user's command
    void ProcessAssertCommand(const char *cmd);   // FINALSTATE and a state, or AIRSPEED and two speeds; ends the process when it does not hold
    void AssertShownAirspeed(const KxArray<KxString, 16> &words, const char *cmd);  // AIRSPEED lowest highest

private:
    static const int menuStepSleep = 25;                 // ms a menu step rests
    static const int landingPracticeInfoStepSleep = 50;  // ms a briefing step rests
    static const int titleChoiceInterval = 8;            // s after which another title picture is chosen
    static const int titleChoiceTries = 5;

    void FlushKeyboard(void);
    void ChooseTitlePicture(void);   // menu step: a random title picture when the option asks for one
    void BlinkMessagePicture(void);  // menu step: the message pictures recoloured on a new blink phase
    // The shared steps of the set-ups (wzrunloop_mission.cpp)
    KXRESULT PlaceMissionField(WzAddedFieldInfo *info, const char *fieldName, KXBOOL loadAir, unsigned int iffMask);
    void AttachErrorBox(const wchar_t *title, const wchar_t *message);

    WzCommandParameter commandParameter;
    unsigned int initCounter;  // next initialisation step, 0 to 5
    KXBOOL terminate, autoExit, autoDemoForever, needReloadOption;
    KXBOOL needRedraw;
    KxArray<RunModeAndCounter, 1> runModeStack;
    std::unique_ptr<WzWorld> world;
    std::unique_ptr<WzOption> option;
    int numTitleBmp;
    KxBitmap titleBmp;
    const KxBitmap *titleBmpShown;  // null when none is shown
    KxBitmap newFlightMsgBmp, flyMsgBmp, replayMsgBmp;
    std::unique_ptr<WzShowLandingPracticeInfo> landingPracticeInfo;
    GuiCanvasBase *canvas;                                       // not owned
    long long lastTitleChoice;                                   // s of the system clock; 0 when never
    WZSIMULATIONSTATE simState = WZSIMSTATE_CENTERJOYSTICK;      // of the flight the world steps; WZSIMSTATE_DONE ends flight mode
    WzReplayInfo replayInfo;                                     // of the replay in run mode 5
    std::unique_ptr<WzDemoModeInfo> demoModeInfo;                // of the demonstration in run mode 4
    KXBOOL demoRecord = KXFALSE, demoKeepRecord = KXFALSE;       // record the demonstration; keep its flight after the end
    int openingDemoCount = 0;                                    // running number of the opening demonstrations' trace
    KXRESULT StartDemoMode(WZDEMOMODETYPE type, KXBOOL record);  // the switches, a fresh record, mode 4
    void RunDemoModeOneStep(void);                               // mode 4's frame; its end brings the menu or the next opening demonstration
    void DiscardFlight(void);                                    // the flight and the type data loaded for it released
    void RunReplayOneStep(void);                                 // mode 5's frame; its end brings the menu back
    std::unique_ptr<WzNetConfig> netConfig;
    void RunNetServerOneStep(void);        // mode 7's frame; the end restarts the hosting or brings the menu
    void RunNetClientOneStep(void);        // mode 6's frame; the end brings the menu and the reason's message
    void EndNetFlight(KXBOOL keepRecord);  // the flight ready to replay, thrown away unless kept
    KxTcpTransport netTransport;           // the network modes' sockets
    WzNetSteadyClock netClock;             // and their clock
    std::unique_ptr<WzClientRunLoop> netClient;
    std::unique_ptr<WzServerRunLoop> netServer;
    long long blinkPhase, prevBlinkPhase;
};

#endif
