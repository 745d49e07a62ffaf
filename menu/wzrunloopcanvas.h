#ifndef WZ_MENU_WZRUNLOOPCANVAS_H
#define WZ_MENU_WZRUNLOOPCANVAS_H

#include "base/kxdefs.h"
#include "gui/wzguicanvas.h"

class KxVec3;
class WzGroundToAirDefenseMissionInfo;
class WzInterceptMissionInfo;
class WzOption;
class WzWorld;

// The run loop (program/wzrunloop.h) lives above the menus it drives, so the menus reach it
// through these two classes. WzRunLoopControl is what a canvas may ask of its run loop; the
// run loop implements it. WzRunLoopGuiCanvasBase is the canvas as the run loop sees it (the
// run loop's GuiCanvasBase): a GUI canvas with the run loop's notifications, which the main
// canvas implements. Later menus add the operations they call, with the run loop's names.
// Main thread only.
class WzRunLoopControl {
public:
    // The run loop's modes (WzRunLoop::RUNMODE); a take-off names the mode it starts.
    enum RUNMODE {
        KXRUNMODE_MENU = 1,
        KXRUNMODE_SHOWLANDINGPRACTICEINFO = 2,
        KXRUNMODE_FLY_REGULAR = 3,
        KXRUNMODE_FLY_DEMOMODE = 4,
        KXRUNMODE_REPLAYRECORD = 5,
        KXRUNMODE_FLY_CLIENTMODE = 6,
        KXRUNMODE_FLY_SERVERMODE = 7,
    };

    virtual void SetTerminateFlag(KXBOOL sw) = 0;         // KXTRUE: the next menu step ends the program
    virtual void SetNeedReloadOption(KXBOOL sw) = 0;      // KXTRUE: the next menu step reloads and applies the options
    virtual void PopRunMode(void) = 0;                    // the mode under the top runs again, with its step count
    virtual WzWorld *GetWorld(void) = 0;                  // the world that the menus set up and fly; null before initialisation
    virtual void TakeOff(int runMode) = 0;                // a flight prepared on the world starts in that run mode
    virtual void StartReplayRecord(KXBOOL editMode) = 0;  // the world's flight replayed from its first record; KXTRUE: for editing
    // The demonstrations: the loaded flight thrown away, the scene built on the world and run
    // in demonstration mode (4); KXERR, the run mode unchanged, when the scene cannot be built.
    virtual KXRESULT StartDogFightDemo(void) = 0;
    virtual KXRESULT StartLandingDemo(const char *fieldName, const char *airplaneType) = 0;
    virtual KXRESULT StartCarrierLandingDemo(const char *fieldName, const char *airplaneType) = 0;
    virtual KXRESULT StartAirShowDemo(const char *fieldName, const char *airplaneType, int acroType) = 0;

    // The mission and landing-practice set-ups, as WzRunLoop tells them: KXOK leaves the
    // flight ready to take off; a failure has shown its own message.
    virtual KXRESULT SetUpEnduranceMode(const char *airplaneName, KXBOOL jet, KXBOOL ww2, const char *fieldName, int numWingman, int wingmanLevel,
                                        KXBOOL allowAAM, int nWeaponConfig, const int weaponConfig[], int fuel) = 0;
    virtual KXRESULT SetUpCloseAirSupportMission(const char *airplaneName, const char *fieldName, int nWeaponConfig, const int weaponConfig[], int fuel) = 0;
    virtual KXRESULT SetUpInterceptMission(const WzInterceptMissionInfo &info) = 0;
    virtual KXRESULT SetUpGroundToAirMission(const WzGroundToAirDefenseMissionInfo &info) = 0;
    virtual KXRESULT SetUpLandingPracticeMode(const char *fieldName, const char *airplaneName, KXBOOL &leftPattern, int leg, const double &crossWind,
                                              KXBOOL lowCeiling, KXBOOL lowVisibility) = 0;
    virtual KXRESULT StartShowLandingPracticeInfoMode(KXBOOL leftPattern, int leg, const KxVec3 &wind, KXBOOL lowCeiling, KXBOOL lowVisibility) = 0;

    // Network play: the loaded flight thrown away, the network settings read, and the server
    // (7) or client (6) run mode entered; a failure to host or connect is reported there.
    virtual void StartNetServerMode(const char *userName, const char *fieldName, int port) = 0;  // fieldName empty: DEFLTFIELD
    virtual void StartNetClientMode(const char *userName, const char *hostName, int port) = 0;   // port below 0: the settings' port

protected:
    ~WzRunLoopControl() = default;  // never deleted through this interface
};

class WzRunLoopGuiCanvasBase : public WzGuiCanvas {
public:
    virtual void OnTerminateSimulation(int runMode) = 0;  // a regular flight in that run mode has ended
    virtual void OnTerminateAutoPilotTraining(void) = 0;  // a regular flight has ended with its player's airplane under the training pilot
    virtual void OnTerminateReplay(void) = 0;             // a replay has ended
    virtual KXBOOL ShowConsole(void) = 0;                 // KXTRUE: the menu shows the console instead of the title picture
    virtual void AfterReloadOption(const WzOption &option) = 0;

    // The run loop that steps this canvas, set when the run loop takes it as its main canvas; null before.
    void SetRunLoop(WzRunLoopControl *loop) { runLoop = loop; }
    WzRunLoopControl *GetRunLoop(void) const { return runLoop; }

private:
    WzRunLoopControl *runLoop = nullptr;
};

#endif
