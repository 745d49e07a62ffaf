// The run of a flight: one frame of a regular flight for the run loop's state, the
// preparation, continuation and end of a flight, the frame timer, the end-of-flight check,
// the joystick-centring screen and the replay preparation.

#include "app/wzconsole.h"
#include "app/wzsound.h"
#include "base/kxcolor.h"
#include "base/kxtolerance.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"
#include "render/wzopengl.h"
#include "sim/wzcenterjoystick.h"
#include "sim/wzcontinuequestion.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightviews.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzflightextensions.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightmessages.h"
#include "sim/wzsimulation.h"

namespace {

long long (*millisecondClock)(void) = nullptr;  // null: the window layer's timer

const double minFrameTime = 0.01;           // s a frame lasts at least
const double frameTimeAfterSetBack = 0.02;  // s of a frame in which the timer went back twice
const int frameWaitMs = 5;                  // ms slept once when a frame comes too soon
const double endDelayAfterStop = 3.0;       // s from the player's vehicle stopping to the end

}  // namespace

WzFlightRun::WzFlightRun(WzSimulation &sim) : sim(sim) {}

WzFlightRun::~WzFlightRun() = default;

void WzFlightRun::SetMillisecondClock(long long (*source)(void))
{
    millisecondClock = source;
}

long long WzFlightRun::ReadMillisecondClock(void)
{
    return millisecondClock != nullptr ? millisecondClock() : WzSubSecondTimer();
}

void WzFlightRun::RunSimulationOneStep(WZSIMULATIONSTATE &state)
{
    switch (state) {
    case WZSIMSTATE_CENTERJOYSTICK:
        CenterJoystickOneStep(state);
        break;
    case WZSIMSTATE_PREPARE:
        ClearKeyBuffer();
        PrepareRunSimulation();
        sim.GetViews().DecideAllViewPoint(0.0);
        state = WZSIMSTATE_RUN;
        sim.GetExtensions().ExtensionsStartSimulation();
        break;
    case WZSIMSTATE_RUN: {
        WzFlightExtensions &extensions = sim.GetExtensions();
        double dt = extensions.ExtensionTimeStep(PassedTime());
        const WZUSERCONTROL userControl = extensions.ExtensionUserControl();
        const KXBOOL record = extensions.ExtensionRecording();
        sim.SimulateOneStep(dt, WzSimulation::stepFlown, record, WzSimulation::stepNotReplaying, WzSimulation::stepFlying, userControl,
                            WzSimulation::stepReserved);
        extensions.ExtensionsCheckTermination();
        if (sim.GetEndTime() > KxTolerance && sim.CurrentTime() > sim.GetEndTime()) {
            sim.SetTerminate(KXTRUE);
            state = WZSIMSTATE_CONTINUEDIALOG;
        } else if (sim.GetTerminate() == KXTRUE) {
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
        if (sim.GetExtensions().ExtensionsAllowContinue() != KXTRUE) {
            state = WZSIMSTATE_END;
        }
        break;
    case WZSIMSTATE_END:
        // The last samples close every record at the end of the flight, whatever the interval.
        sim.GetReplay().SimRecordAir(sim.CurrentTime(), KXTRUE);
        sim.GetReplay().SimRecordGnd(sim.CurrentTime(), KXTRUE);
        AfterSimulation();
        sim.GetExtensions().ExtensionsEndSimulation();
        state = WZSIMSTATE_DONE;
        break;
    default:
        break;
    }
}

void WzFlightRun::DrawInNormalSimulationMode(WZSIMULATIONSTATE state, const WzFrameOptions &options) const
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
        sim.SimDrawAllScreen(options);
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
void WzFlightRun::PrepareRunSimulation(void)
{
    WzAirplane *player = sim.GetPlayerAirplane();
    sim.SetEndTime(0.0);
    sim.SetTerminate(KXFALSE);
    sim.paused = KXFALSE;
    sim.GetUserControl().SetEscKeyCount(0);
    sim.SetCurrentInFlightDialog(nullptr);
    WzDisableIME();

    sim.GetMessages().ClearTimedMessage();
    wzConsole.SetAutoFlush(KXTRUE);
    wzConsole.Printf("**** Preparing Simulation ****\n");
    wzConsole.Printf("Setting Player Airplane.\n");
    if (player != nullptr) {
        player->Prop().ReadBackControl(sim.GetUserInput());
        sim.GetUserInput().hasAfterburner = player->Prop().GetHasAfterburner();
        sim.GetViews().SetZoom(player->Prop().GetDefaultZoom());
    }
    ResetGearAndFlapHistory();

    wzConsole.Printf("....\n");
    UnloadForbiddenAAM();
    sim.GetFlightEnvironment().PrepareClouds(sim.netServer != nullptr || sim.netClient != nullptr ? KXTRUE : KXFALSE);

    wzConsole.Printf("Initializing Timer\n");
    PassedTime();  // the first frame does not count the preparation
    ResetStepSchedule();

    wzConsole.Printf("Initializing Weapon and Explosion\n");
    sim.GetWeaponHolder().Clear();
    sim.GetExplosionHolder().Clear();
    sim.GetParticleStore().Initialize();

    wzConsole.Printf("Ground Adjustment\n");
    double settle = 0.0;
    sim.SimMove(settle);

    wzConsole.Printf("Preparing Flight Record Buffer\n");
    sim.GetReplay().SimRecordAir(0.0, KXTRUE);
    sim.GetReplay().SimRecordGnd(0.0, KXTRUE);

    wzConsole.Printf("Caching.\n");
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        air->nextWreckEffectTime = 0.0;
        air->nextDebrisTime = 0.0;
    }
    sim.airplaneList.Encache();
    sim.groundList.Encache();
    wzConsole.Printf("Garbage Collecting.\n");
    wzConsole.Printf("Preparation Done.\n");

    sim.GetFlightEnvironment().EnforceEnvironment();
    sim.GetUserControl().ReadJoystickHistory();
    sim.GetFlightEnvironment().KeepStartWeather();

    sim.GetAirTraffic().PrepareAirTraffic();
}

void WzFlightRun::ResetGearAndFlapHistory(void)
{
    const WzAirplane *player = sim.GetPlayerAirplane();
    const double gear = (player != nullptr ? player->Prop().GetLandingGear() : 0.0);
    const double flap = (player != nullptr ? player->Prop().GetFlap() : 0.0);
    sim.gearHistory1 = sim.gearHistory2 = sim.gearNow = gear;
    sim.flapHistory1 = sim.flapHistory2 = sim.flapNow = flap;
    sim.gearSoundMute = KXFALSE;
}

void WzFlightRun::UnloadForbiddenAAM(void)
{
    if ((sim.GetFlightEnvironment().GetAllowedWeaponType() & WzFlightEnvironment::WZALLOW_AAM) != 0) {
        return;
    }
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        const WzAirplaneProperty &prop = air->Prop();
        if (prop.GetNumWeapon(WZWEAPON_AIM9) > 0 || prop.GetNumWeapon(WZWEAPON_AIM120) > 0 || prop.GetNumWeapon(WZWEAPON_AIM9X) > 0) {
            air->SendCommand("ULOADAAM");
        }
    }
}

void WzFlightRun::ResetStepSchedule(void)
{
    sim.SetClock(0.0);
    sim.GetEvents().GetEventStore().Rewind();
    sim.lastAutoControlTime = 0.0;
    sim.nextAirRecordTime = 0.05;
    sim.nextGndRecordTime = 1.0;
    sim.nextAutoControlTime = 0.025;
}

void WzFlightRun::AfterSimulation(void)
{
    wzConsole.SetAutoFlush(KXTRUE);
    wzConsole.Printf("Simulation Ended\n");
    wzConsole.Printf("Terminating Sound\n");
    WzSoundStopAll();

    wzConsole.Printf("Collecting Flight Record 1/1\n");
    sim.GetWeaponHolder().CollectRecord();
    wzConsole.Printf("Collecting Flight Record 2/2\n");
    sim.GetExplosionHolder().CollectRecord();

    sim.GetEvents().GetEventStore().SortEventByTime();
    wzConsole.Printf("Post Simulation Process done\n");

    for (int i = 0; i < 2; ++i) {
        if (WzIsSubWindowOpen(i) == 1) {
            WzCloseSubWindow(i);
        }
    }
    WzSelectMainWindow();
    WzSplitMainWindow(KXFALSE);

    // The flight is flown or replayed again under the weather it started with.
    sim.GetFlightEnvironment().RestoreStartWeather();
}

// Going on after the end-of-flight question: the player's vehicle is reset to its set-up
// (where it was placed, without a pilot, its commands again) and takes its set-up commands
// again as events at the clock (so a replay and a saved flight repeat them), the user's
// controls, the gear and flap history and the messages start as in a new flight, the player
// changes recorded for later are dropped, and the time spent in the question is not simulated.
void WzFlightRun::PrepareContinueSimulation(void)
{
    WzAirplane *air = sim.GetPlayerAirplane();
    WzGround *gnd = sim.GetPlayerGround();
    if (air != nullptr) {
        if (sim.GetMissionTraffic().ResetAirplane(air) == KXOK) {
            // Settled on the ground without moving in time, as the preparation does: one
            // placed on a runway would otherwise strike it with its tail in the first frame.
            sim.SimMoveAirplane(*air, 0.0);
        }
        AddCommandEvents(WZSIMEVENT_AIRCMD, air->SearchKey(), air->cmd);
        air->Prop().ReadBackControl(sim.GetUserInput());
        sim.GetUserInput().hasAfterburner = air->Prop().GetHasAfterburner();
    } else if (gnd != nullptr) {
        sim.GetMissionTraffic().ResetGround(gnd);
        AddCommandEvents(WZSIMEVENT_GNDCMD, gnd->SearchKey(), gnd->cmd);
    }
    sim.GetEvents().GetEventStore().DeleteFutureEventForResume(sim.CurrentTime());
    ResetGearAndFlapHistory();
    sim.GetMessages().ClearTimedMessage();
    sim.GetUserControl().ReadJoystickHistory();
    sim.SetCurrentInFlightDialog(nullptr);
    WzDisableIME();
    sim.SetTerminate(KXFALSE);
    sim.SetEndTime(0.0);
    sim.GetUserControl().SetEscKeyCount(0);
    PassedTime();
}

void WzFlightRun::AddCommandEvents(int eventType, unsigned int objKey, const KxArray<KxString, 1> &cmd)
{
    for (long i = 0; i < cmd.GetN(); ++i) {
        WzSimulationEvent e;
        e.eventType = eventType;
        e.objKey = objKey;
        e.str = cmd[i];
        sim.GetEvents().AddEvent(e);
    }
}

// The frame time from the millisecond timer, at least 0.01 s: a frame that comes sooner
// sleeps 5 ms once and then reads the timer until 0.01 s have passed, so a fast machine runs
// about 100 steps a second at most. A timer that went back becomes the new base; going back
// again while waiting gives a frame of 0.02 s. No upper limit: the step caps what it simulates.
double WzFlightRun::PassedTime(void)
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

void WzFlightRun::SimCheckEndOfSimulation(void)
{
    if (sim.GetEndTime() > KxTolerance) {
        return;
    }
    const WzExistence *player = sim.GetPlayerObject();
    if (player != nullptr && player->IsActive() == KXTRUE) {
        return;
    }
    if (player != nullptr && sim.GetLookup().IsPlayingRecord(player) != KXTRUE) {
        sim.SetEndTime(sim.CurrentTime() + endDelayAfterStop);
    } else if (sim.GetNumAirplane() == 0) {
        sim.SetEndTime(sim.CurrentTime());
    }
}

void WzFlightRun::ClearKeyBuffer(void)
{
    do {
        WzPollDevice();
    } while (WzInkey() != 0 || WzInkeyChar() != 0);
}

int WzFlightRun::MakeCenterJoystickDialog(WzCenterJoystick &screen, int unused)
{
    screen.Initialize(sim.GetUserInput(), sim.GetUserControl().GetControlAssignment(), unused);
    return 1;
}

KXRESULT WzFlightRun::CenterJoystick(void)
{
    return sim.GetUserInput().CenterJoystick(sim.GetUserControl().GetControlAssignment());
}

void WzFlightRun::CenterJoystickOneStep(WZSIMULATIONSTATE &state)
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

void WzFlightRun::CreateCenterJoystick(void)
{
    centerJoystick.reset(new WzCenterJoystick);
    centerJoystick->Initialize(sim.GetUserInput(), sim.GetUserControl().GetControlAssignment(), 0);
}

void WzFlightRun::DeleteCenterJoystick(void)
{
    centerJoystick.reset();
}

void WzFlightRun::CenterJoystickDraw(void) const
{
    if (centerJoystick != nullptr) {
        centerJoystick->Draw();
    }
}

void WzFlightRun::PrepareReplaySimulation(void)
{
    // The change is recorded only when it is one, so a flight loaded and saved again and
    // again does not gather a player-change event each time.
    WzExistence *first = sim.GetFirstPlayer().GetObject(sim.GetLookup());
    if (first != nullptr && first != sim.GetPlayerObject()) {
        sim.SetPlayerObject(first, KXTRUE);
    }
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        air->isPlayingRecord = (air->GetRecord() != nullptr ? KXTRUE : KXFALSE);
        if (air->isPlayingRecord == KXTRUE) {
            air->PlayRecord(0.0, 0.0);
            air->Prop().ReleaseVirtualButton();
        }
    }
    for (WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        gnd->isPlayingRecord = (gnd->GetRecord() != nullptr ? KXTRUE : KXFALSE);
        if (gnd->isPlayingRecord == KXTRUE) {
            gnd->PlayRecord(0.0, 0.0);
        }
    }
    sim.SetCurrentInFlightDialog(nullptr);
    WzDisableIME();
    sim.GetMessages().ClearTimedMessage();
}
