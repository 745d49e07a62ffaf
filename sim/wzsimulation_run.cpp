// The flight state machine: one frame of a regular flight for the run loop's state, the
// preparation, continuation and end of a flight, the frame timer, the end-of-flight check
// and the joystick-centring screen.

#include "app/wzconsole.h"
#include "app/wzsound.h"
#include "base/kxcolor.h"
#include "base/kxtolerance.h"
#include "platform/wzjoystick.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"
#include "render/wzopengl.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightviews.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzflightextensions.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

namespace {

long long (*millisecondClock)(void) = nullptr;  // null: the window layer's timer

const double minFrameTime = 0.01;           // s a frame lasts at least
const double frameTimeAfterSetBack = 0.02;  // s of a frame in which the timer went back twice
const int frameWaitMs = 5;                  // ms slept once when a frame comes too soon
const double endDelayAfterStop = 3.0;       // s from the player's vehicle stopping to the end

}  // namespace

void WzSimulation::SetMillisecondClock(long long (*source)(void))
{
    millisecondClock = source;
}

long long WzSimulation::ReadMillisecondClock(void)
{
    return millisecondClock != nullptr ? millisecondClock() : WzSubSecondTimer();
}

void WzSimulation::RunSimulationOneStep(WZSIMULATIONSTATE &state)
{
    switch (state) {
    case WZSIMSTATE_CENTERJOYSTICK:
        CenterJoystickOneStep(state);
        break;
    case WZSIMSTATE_PREPARE:
        ClearKeyBuffer();
        PrepareRunSimulation();
        views->DecideAllViewPoint(0.0);
        state = WZSIMSTATE_RUN;
        extensions->ExtensionsStartSimulation();
        break;
    case WZSIMSTATE_RUN: {
        double dt = extensions->ExtensionTimeStep(PassedTime());
        const WZUSERCONTROL userControl = extensions->ExtensionUserControl();
        const KXBOOL record = extensions->ExtensionRecording();
        SimulateOneStep(dt, stepFlown, record, stepNotReplaying, stepFlying, userControl, stepReserved);
        extensions->ExtensionsCheckTermination();
        if (endTime > KxTolerance && currentTime > endTime) {
            terminate = KXTRUE;
            state = WZSIMSTATE_CONTINUEDIALOG;
        } else if (terminate == KXTRUE) {
            state = WZSIMSTATE_CONTINUEDIALOG;
        }
        break;
    }
    case WZSIMSTATE_CONTINUEDIALOG:
        switch (CheckContinueOneStep()) {
        case 0:
            state = WZSIMSTATE_END;
            break;
        case 1:
            PrepareContinueSimulation();
            state = WZSIMSTATE_RUN;
            break;
        default:
            break;
        }
        if (extensions->ExtensionsAllowContinue() != KXTRUE) {
            state = WZSIMSTATE_END;
        }
        break;
    case WZSIMSTATE_END:
        // The last samples close every record at the end of the flight, whatever the interval.
        replay->SimRecordAir(currentTime, KXTRUE);
        replay->SimRecordGnd(currentTime, KXTRUE);
        AfterSimulation();
        extensions->ExtensionsEndSimulation();
        state = WZSIMSTATE_DONE;
        break;
    default:
        break;
    }
}

void WzSimulation::DrawInNormalSimulationMode(WZSIMULATIONSTATE state, const WzFrameOptions &options) const
{
    switch (state) {
    case WZSIMSTATE_CENTERJOYSTICK:
        CenterJoystickDraw();
        break;
    case WZSIMSTATE_PREPARE:
    case WZSIMSTATE_END:
    case WZSIMSTATE_DONE:
        WzClearScreenAndZBuffer(KxBlue());
        WzSwapBuffers();
        break;
    case WZSIMSTATE_RUN:
        SimDrawAllScreen(options);
        break;
    case WZSIMSTATE_CONTINUEDIALOG:
        CheckContinueDraw();
        break;
    }
}

// Makes a prepared flight (a new one, or one flown or loaded before) ready for its first
// frame: the run flags, the player's controls and zoom, the clouds, the clock and schedules, empty pools,
// the objects settled and sampled at time 0, the environment, the joysticks' last state, the
// weather to restore afterwards and the air traffic slots. The gear and flap history start at
// the player's present positions, so the first frame plays no gear or flap sound.
void WzSimulation::PrepareRunSimulation(void)
{
    WzAirplane *player = GetPlayerAirplane();
    endTime = 0.0;
    terminate = KXFALSE;
    paused = KXFALSE;
    flightUserControl->SetEscKeyCount(0);
    SetCurrentInFlightDialog(nullptr);
    WzDisableIME();

    ClearTimedMessage();
    wzConsole.SetAutoFlush(KXTRUE);
    wzConsole.Printf("**** Preparing Simulation ****\n");
    wzConsole.Printf("Setting Player Airplane.\n");
    if (player != nullptr) {
        player->Prop().ReadBackControl(userInput);
        userInput.hasAfterburner = player->Prop().GetHasAfterburner();
        views->SetZoom(player->Prop().GetDefaultZoom());
    }
    ResetGearAndFlapHistory();

    wzConsole.Printf("....\n");
    UnloadForbiddenAAM();
    PrepareClouds(netServer != nullptr || netClient != nullptr ? KXTRUE : KXFALSE);

    wzConsole.Printf("Initializing Timer\n");
    PassedTime();  // the first frame does not count the preparation
    ResetStepSchedule();

    wzConsole.Printf("Initializing Weapon and Explosion\n");
    weaponHolder.Clear();
    explosionHolder.Clear();
    particleStore.Initialize();

    wzConsole.Printf("Ground Adjustment\n");
    double settle = 0.0;
    SimMove(settle);

    wzConsole.Printf("Preparing Flight Record Buffer\n");
    replay->SimRecordAir(0.0, KXTRUE);
    replay->SimRecordGnd(0.0, KXTRUE);

    wzConsole.Printf("Caching.\n");
    for (WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
        air->nextWreckEffectTime = 0.0;
        air->nextDebrisTime = 0.0;
    }
    airplaneList.Encache();
    groundList.Encache();
    wzConsole.Printf("Garbage Collecting.\n");
    wzConsole.Printf("Preparation Done.\n");

    EnforceEnvironment();
    flightUserControl->ReadJoystickHistory();
    *startWeather = *weather;

    airTrafficPrepared = KXTRUE;
    WzAirTrafficSequence &sequence = *GetAirTrafficSequence();
    if (sequence.MakeSlotArray(*lookup) == KXOK) {
        sequence.RefreshAirTrafficSlot(*lookup);
    }
}

void WzSimulation::ResetGearAndFlapHistory(void)
{
    const WzAirplane *player = GetPlayerAirplane();
    const double gear = (player != nullptr ? player->Prop().GetLandingGear() : 0.0);
    const double flap = (player != nullptr ? player->Prop().GetFlap() : 0.0);
    gearHistory1 = gearHistory2 = gearNow = gear;
    flapHistory1 = flapHistory2 = flapNow = flap;
    gearSoundMute = KXFALSE;
}

void WzSimulation::UnloadForbiddenAAM(void)
{
    if ((allowedWeaponType & WZALLOW_AAM) != 0) {
        return;
    }
    for (WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
        const WzAirplaneProperty &prop = air->Prop();
        if (prop.GetNumWeapon(WZWEAPON_AIM9) > 0 || prop.GetNumWeapon(WZWEAPON_AIM120) > 0 || prop.GetNumWeapon(WZWEAPON_AIM9X) > 0) {
            air->SendCommand("ULOADAAM");
        }
    }
}

void WzSimulation::ResetStepSchedule(void)
{
    currentTime = 0.0;
    simEvent->Rewind();
    lastAutoControlTime = 0.0;
    nextAirRecordTime = 0.05;
    nextGndRecordTime = 1.0;
    nextAutoControlTime = 0.025;
}

void WzSimulation::AfterSimulation(void)
{
    wzConsole.SetAutoFlush(KXTRUE);
    wzConsole.Printf("Simulation Ended\n");
    wzConsole.Printf("Terminating Sound\n");
    WzSoundStopAll();

    wzConsole.Printf("Collecting Flight Record 1/1\n");
    weaponHolder.CollectRecord();
    wzConsole.Printf("Collecting Flight Record 2/2\n");
    explosionHolder.CollectRecord();

    simEvent->SortEventByTime();
    wzConsole.Printf("Post Simulation Process done\n");

    for (int i = 0; i < 2; ++i) {
        if (WzIsSubWindowOpen(i) == 1) {
            WzCloseSubWindow(i);
        }
    }
    WzSelectMainWindow();
    WzSplitMainWindow(KXFALSE);

    // The flight is flown or replayed again under the weather it started with.
    *weather = *startWeather;
}

// Going on after the end-of-flight question: the player's vehicle is reset to its set-up
// (where it was placed, its commands again) and takes its set-up commands again as events at
// the clock (so a replay and a saved flight repeat them),
// the player changes recorded for later are dropped, and the time spent in the question is
// not simulated.
void WzSimulation::PrepareContinueSimulation(void)
{
    WzAirplane *air = GetPlayerAirplane();
    WzGround *gnd = GetPlayerGround();
    if (air != nullptr) {
        if (missionTraffic->ResetAirplane(air) == KXOK) {
            // Settled on the ground without moving in time, as the preparation does: one
            // placed on a runway would otherwise strike it with its tail in the first frame.
            SimMoveAirplane(*air, 0.0);
        }
        AddCommandEvents(WZSIMEVENT_AIRCMD, air->SearchKey(), air->cmd);
        air->Prop().ReadBackControl(userInput);
    } else if (gnd != nullptr) {
        missionTraffic->ResetGround(gnd);
        AddCommandEvents(WZSIMEVENT_GNDCMD, gnd->SearchKey(), gnd->cmd);
    }
    simEvent->DeleteFutureEventForResume(currentTime);
    SetCurrentInFlightDialog(nullptr);
    WzDisableIME();
    terminate = KXFALSE;
    endTime = 0.0;
    flightUserControl->SetEscKeyCount(0);
    PassedTime();
}

void WzSimulation::AddCommandEvents(int eventType, unsigned int objKey, const KxArray<KxString, 1> &cmd)
{
    for (long i = 0; i < cmd.GetN(); ++i) {
        WzSimulationEvent e;
        e.eventType = eventType;
        e.objKey = objKey;
        e.str = cmd[i];
        AddEvent(e);
    }
}

// The frame time from the millisecond timer, at least 0.01 s: a frame that comes sooner
// sleeps 5 ms once and then reads the timer until 0.01 s have passed, so a fast machine runs
// about 100 steps a second at most. A timer that went back becomes the new base; going back
// again while waiting gives a frame of 0.02 s. No upper limit: the step caps what it simulates.
double WzSimulation::PassedTime(void)
{
    long long now = ReadMillisecondClock();
    if (now < lastTimerMs) {
        lastTimerMs = now;
    } else {
        const double dt = (double)(now - lastTimerMs) / 1000.0;
        if (dt >= minFrameTime) {
            lastTimerMs = now;
            return dt;
        }
    }
    WzSleep(frameWaitMs);
    for (;;) {
        now = ReadMillisecondClock();
        if (now < lastTimerMs) {
            lastTimerMs = now;
            return frameTimeAfterSetBack;
        }
        const double dt = (double)(now - lastTimerMs) / 1000.0;
        if (dt >= minFrameTime) {
            lastTimerMs = now;
            return dt;
        }
    }
}

void WzSimulation::SimCheckEndOfSimulation(void)
{
    if (endTime > KxTolerance) {
        return;
    }
    const WzExistence *player = GetPlayerObject();
    if (player != nullptr && player->IsActive() == KXTRUE) {
        return;
    }
    if (player != nullptr && lookup->IsPlayingRecord(player) != KXTRUE) {
        endTime = currentTime + endDelayAfterStop;
    } else if (GetNumAirplane() == 0) {
        endTime = currentTime;
    }
}

void WzSimulation::ClearKeyBuffer(void)
{
    do {
        WzPollDevice();
    } while (WzInkey() != 0 || WzInkeyChar() != 0);
}

int WzSimulation::MakeCenterJoystickDialog(WzCenterJoystick &screen, int unused)
{
    screen.Initialize(userInput, flightUserControl->GetControlAssignment(), unused);
    return 1;
}

KXRESULT WzSimulation::CenterJoystick(void)
{
    return userInput.CenterJoystick(flightUserControl->GetControlAssignment());
}

void WzSimulation::CenterJoystickOneStep(WZSIMULATIONSTATE &state)
{
    if (centerJoystick == nullptr) {
        CreateCenterJoystick();
    }
    centerJoystick->RunOneStep();
    if (centerJoystick->GetState() == WzCenterJoystick::STATE_DONE) {
        DeleteCenterJoystick();
        state = WZSIMSTATE_PREPARE;
    }
}

void WzSimulation::CreateCenterJoystick(void)
{
    centerJoystick.reset(new WzCenterJoystick);
    centerJoystick->Initialize(userInput, flightUserControl->GetControlAssignment(), 0);
}

void WzSimulation::DeleteCenterJoystick(void)
{
    centerJoystick.reset();
}

void WzSimulation::CenterJoystickDraw(void) const
{
    if (centerJoystick != nullptr) {
        centerJoystick->Draw();
    }
}

void WzSimulation::PrepareReplaySimulation(void)
{
    // The change is recorded only when it is one, so a flight loaded and saved again and
    // again does not gather a player-change event each time.
    WzExistence *first = firstPlayer.GetObject(*lookup);
    if (first != nullptr && first != GetPlayerObject()) {
        SetPlayerObject(first, KXTRUE);
    }
    for (WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
        air->isPlayingRecord = (air->GetRecord() != nullptr ? KXTRUE : KXFALSE);
        if (air->isPlayingRecord == KXTRUE) {
            air->PlayRecord(0.0, 0.0);
            air->Prop().ReleaseVirtualButton();
        }
    }
    for (WzGround *gnd = FindNextGround(nullptr); gnd != nullptr; gnd = FindNextGround(gnd)) {
        gnd->isPlayingRecord = (gnd->GetRecord() != nullptr ? KXTRUE : KXFALSE);
        if (gnd->isPlayingRecord == KXTRUE) {
            gnd->PlayRecord(0.0, 0.0);
        }
    }
    SetCurrentInFlightDialog(nullptr);
    WzDisableIME();
    ClearTimedMessage();
}
