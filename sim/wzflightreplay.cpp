// The replay: one frame of a flight watched again from its records, the replay modes, the
// fast forward of weapons and explosions, the player object by the recorded player changes,
// the ordnance refreshed from the weapon record, the resume of the flight and the replay
// dialog's lifetime.

#include <algorithm>
#include <memory>

#include "base/kxtolerance.h"
#include "platform/wztimer.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

namespace {

const double fastForwardSlice = 0.25;  // s of weapon and explosion records replayed at once
const double replayStepTime = 0.05;    // s of a single step forward or back
const double veryFastStepTime = 0.01;  // s simulated in a frame of the very fast forward
const int pauseWaitMs = 20;            // ms a paused frame waits

// The modes that move the clock by jumps rather than by steps: the pools are emptied and the
// ordnance refreshed when the user leaves them.
bool IsJumpingMode(WZREPLAYMODE mode)
{
    return mode == WZREPLAY_BACKWARD || mode == WZREPLAY_VERYFASTFORWARD || mode == WZREPLAY_FASTREWIND || mode == WZREPLAY_VERYFASTREWIND;
}

bool IsRewindingMode(WZREPLAYMODE mode)
{
    return mode == WZREPLAY_BACKWARD || mode == WZREPLAY_FASTREWIND || mode == WZREPLAY_VERYFASTREWIND;
}

}  // namespace

void WzSimulation::RunReplaySimulationOneStep(WZSIMULATIONSTATE &state, ReplayInfo &info)
{
    switch (state) {
    case WZSIMSTATE_CENTERJOYSTICK:
        CenterJoystickOneStep(state);
        break;
    case WZSIMSTATE_PREPARE:
        SimPrepareReplayRun(info);
        state = WZSIMSTATE_RUN;
        break;
    case WZSIMSTATE_RUN:
        if (info.resumed == KXTRUE) {
            SimResumedFrame(state);
        } else {
            SimReplayFrame(state, info);
        }
        break;
    case WZSIMSTATE_END:
        SimEndReplay(state, info);
        break;
    default:
        state = WZSIMSTATE_DONE;
        break;
    }
}

// The weapons and explosions of the lead time before the start are in the air when the
// replay's first frame shows.
void WzSimulation::SimPrepareReplayRun(ReplayInfo &info)
{
    info.playerObject = GetPlayerObject();
    ClearKeyBuffer();
    PrepareRunSimulation();
    currentTime = std::max(info.startTime - replayLeadTime, 0.0);
    FastForward(info.startTime);
    if (info.editMode == KXTRUE) {
        AddEditDialog();
    } else {
        AddReplayDialog();
    }
    replayDialogActive = KXTRUE;
    replayMode = WZREPLAY_PLAY;
    RefreshOrdinance();
    replaying = KXTRUE;
    ExtensionsStartReplay();
}

void WzSimulation::SimResumedFrame(WZSIMULATIONSTATE &state)
{
    double dt = PassedTime();
    SimulateOneStep(dt, stepFlown, stepRecorded, stepNotReplaying, stepFlying, WZUSERCONTROL_FULL, stepReserved);
    if (endTime > KxTolerance && currentTime > endTime) {
        terminate = KXTRUE;
    }
    if (terminate == KXTRUE) {
        SimRecordAir(currentTime, KXTRUE);
        SimRecordGnd(currentTime, KXTRUE);
        state = WZSIMSTATE_END;
    }
}

void WzSimulation::SimReplayFrame(WZSIMULATIONSTATE &state, ReplayInfo &info)
{
    double dt = PassedTime();
    const double prevTime = currentTime;
    const WZREPLAYMODE modeBefore = replayMode;
    double step = SimApplyReplayMode(dt);
    if (IsRewindingMode(modeBefore) || modeBefore == WZREPLAY_STEPBACK || modeBefore == WZREPLAY_PAUSE) {
        double still = 0.0;
        SimMove(still);
    }

    const KXBOOL resumeGranted = SimGrantResumeRequest();

    const bool wentBelowZero = IsRewindingMode(replayMode) && currentTime < 0.0;
    if (wentBelowZero) {
        currentTime = 0.0;
        replayMode = WZREPLAY_PAUSE;
    } else {
        if (replayMode == WZREPLAY_VERYFASTFORWARD || replayMode == WZREPLAY_FASTREWIND || replayMode == WZREPLAY_VERYFASTREWIND) {
            weaponHolder.Clear();
            explosionHolder.Clear();
            particleStore.Clear();
            for (WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
                if (air->IsAlive() == KXTRUE) {
                    air->nextWreckEffectTime = std::min(air->nextWreckEffectTime, currentTime);
                    air->nextDebrisTime = std::min(air->nextDebrisTime, currentTime);
                }
            }
            for (WzGround *gnd = FindNextGround(nullptr); gnd != nullptr; gnd = FindNextGround(gnd)) {
                if (gnd->IsAlive() == KXTRUE) {
                    gnd->nextWreckEffectTime = std::min(gnd->nextWreckEffectTime, currentTime);
                    gnd->nextDebrisTime = std::min(gnd->nextDebrisTime, currentTime);
                }
            }
        }
        if (replayMode == WZREPLAY_PLAY || IsRewindingMode(replayMode)) {
            SimResetPlayerObjectFromRecord(currentTime, prevTime);
        }
    }

    const WZREPLAYMODE modeAtStep = replayMode;
    SimulateOneStep(step, stepFlown, stepUnrecorded, stepReplayForward, stepFlying, WZUSERCONTROL_FULL, stepReserved);
    SimCheckEndOfFlightRecord();
    if (step < KxTolerance) {
        SimControlByUser(dt, WZUSERCONTROL_FULL);  // the keys, the view and the dialog work while the replay stands or goes back
    }

    if (IsJumpingMode(modeAtStep) && !IsJumpingMode(replayMode)) {
        if (cfgPtr->drawOrdinance == KXTRUE) {
            RefreshOrdinanceByWeaponRecord(currentTime);
        }
        SimSeekNextEventPointereToCurrentTime(currentTime);
    }
    if (endTime > KxTolerance && currentTime > endTime &&
        (replayMode == WZREPLAY_PLAY || replayMode == WZREPLAY_FASTFORWARD || replayMode == WZREPLAY_VERYFASTFORWARD)) {
        replayMode = WZREPLAY_PAUSE;
        currentTime = endTime - KxTolerance;
    }
    if (replayMode == WZREPLAY_PAUSE) {
        WzSleep(pauseWaitMs);
    }

    if (terminate == KXTRUE || resumeGranted == KXTRUE) {
        EraseReplayDialog();
        WzAirplane *air = localUser->GetAircraft();
        if (resumeGranted == KXTRUE && air != nullptr && air->Prop().IsActive() == KXTRUE) {
            SimResumeFlight(*air, info);
        } else {
            state = WZSIMSTATE_END;
        }
    }
}

// The row of the mode's table: the caption, the clock's move and the step to simulate.
double WzSimulation::SimApplyReplayMode(const double &dt)
{
    switch (replayMode) {
    case WZREPLAY_PLAY:
        demoCaption.Set("PLAY");
        return dt;
    case WZREPLAY_BACKWARD:
        demoCaption.Set("BACKWARD");
        currentTime -= dt;
        return 0.0;
    case WZREPLAY_FASTFORWARD:
        demoCaption.Set("FAST FORWARD");
        return 4.0 * dt;
    case WZREPLAY_VERYFASTFORWARD:
        demoCaption.Set("VERY FAST FORWARD");
        currentTime += 8.0 * dt;
        return veryFastStepTime;
    case WZREPLAY_FASTREWIND:
        demoCaption.Set("FAST REWIND");
        currentTime -= 4.0 * dt;
        return 0.0;
    case WZREPLAY_VERYFASTREWIND:
        demoCaption.Set("VERY FAST REWIND");
        currentTime -= 8.0 * dt;
        return 0.0;
    case WZREPLAY_PAUSE:
        demoCaption.Set("PAUSE [ESC KEY TO END REPLAY]");
        return 0.0;
    case WZREPLAY_STEPFORWARD:
        replayMode = WZREPLAY_PAUSE;
        return replayStepTime;
    case WZREPLAY_STEPBACK:
        currentTime = std::max(currentTime - replayStepTime, 0.0);
        replayMode = WZREPLAY_PAUSE;
        return 0.0;
    }
    return 0.0;
}

// A request without an airplane to fly stays pending; a refused one is cleared.
KXBOOL WzSimulation::SimGrantResumeRequest(void)
{
    if (replayDialog == nullptr || replayDialog->IsResumeRequested() != KXTRUE || localUser->GetAircraft() == nullptr) {
        return KXFALSE;
    }
    if (field.CanResume() != KXTRUE) {
        demoCaption.Set("Cannot resume in this scenery");
        replayDialog->ClearResumeRequest();
        return KXFALSE;
    }
    if (ExtensionsAllowResume() != KXTRUE) {
        demoCaption.Set("Cannot resume");
        replayDialog->ClearResumeRequest();
        return KXFALSE;
    }
    return KXTRUE;
}

// The airplane leaves its record at the clock and the user takes over its controls there;
// the flight stays paused until the user releases it, and what was recorded of the
// airplane's future (samples, launches, player changes) is gone.
void WzSimulation::SimResumeFlight(WzAirplane &air, ReplayInfo &info)
{
    air.isPlayingRecord = KXFALSE;
    if (air.rec != nullptr) {
        air.rec->DeleteRecord(currentTime, recordEndTime);
    }
    weaponHolder.DeleteRecordForResumeFlight(&air, currentTime);
    air.Prop().ReadBackControl(userInput);
    endTime = 0.0;
    terminate = KXFALSE;
    paused = KXTRUE;
    ClearKeyBuffer();
    simEvent->DeleteFutureEventForResume(currentTime);
    info.resumed = KXTRUE;
    replaying = KXFALSE;
}

void WzSimulation::SimEndReplay(WZSIMULATIONSTATE &state, ReplayInfo &info)
{
    AfterSimulation();
    SetPlayerObject(info.playerObject, KXFALSE);
    demoCaption.Set("");  // a flight flown after the replay shows no replay caption
    replaying = KXFALSE;
    ExtensionsEndReplay();
    state = WZSIMSTATE_DONE;
}

void WzSimulation::FastForward(const double &t)
{
    weaponHolder.Clear();
    explosionHolder.Clear();
    while (currentTime < t - KxTolerance) {
        const double slice = std::min(t - currentTime, fastForwardSlice);
        weaponHolder.PlayRecord(currentTime, slice);
        explosionHolder.PlayRecord(currentTime, slice);
        currentTime += slice;
    }
    for (WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
        air->nextWreckEffectTime = t;
        air->nextDebrisTime = t;
    }
}

void WzSimulation::SimResetPlayerObjectFromRecord(const double &t1, const double &t2)
{
    const double lo = std::min(t1, t2), hi = std::max(t1, t2);
    const long n = simEvent->GetNumEvent();
    bool changeInSpan = false;
    for (long i = 0; i < n && !changeInSpan; ++i) {
        const WzSimulationEvent &e = simEvent->GetEvent(i);
        changeInSpan = (e.eventType == WZSIMEVENT_PLRAIR && lo <= e.eventTime && e.eventTime < hi);
    }
    if (!changeInSpan) {
        return;
    }
    WzExistence *candidate = nullptr;
    double threshold = 0.0;
    for (long i = 0; i < n; ++i) {
        const WzSimulationEvent &e = simEvent->GetEvent(i);
        if (e.eventType == WZSIMEVENT_PLRAIR && threshold <= e.eventTime && e.eventTime < lo) {
            candidate = FindObject(e.objKey);
            threshold = e.eventTime;
        }
    }
    if (candidate != GetPlayerObject()) {
        SetPlayerObject(candidate, KXFALSE);
    }
}

// An airplane whose type is not in the catalogue keeps what it carries.
void WzSimulation::RefreshOrdinance(void)
{
    if (world == nullptr) {
        return;
    }
    for (WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
        const WzAirplaneTemplate *type = world->GetAirplaneTemplate(air->Prop().GetIdentifier());
        const WzAirplaneProperty *typeProp = (type != nullptr ? type->GetProperty() : nullptr);
        if (typeProp == nullptr) {
            continue;
        }
        KxArray<int, 64> config;
        typeProp->GetWeaponConfig(config);
        air->Prop().ApplyWeaponConfig(config.GetN(), config.GetArray());
        air->RecallCommand();
    }
}

void WzSimulation::RefreshOrdinanceByWeaponRecord(const double &t)
{
    RefreshOrdinance();
    weaponHolder.RefreshOrdinanceByWeaponRecord(t);
}

void WzSimulation::SimSeekNextEventPointereToCurrentTime(const double &t)
{
    simEvent->SeekNextEventPointereToCurrentTime(t);
}

void WzSimulation::AddReplayDialog(void)
{
    SetReplayDialog(KXFALSE);
}

void WzSimulation::AddEditDialog(void)
{
    SetReplayDialog(KXTRUE);
}

void WzSimulation::SetReplayDialog(KXBOOL editForm)
{
    replayDialog.reset();
    const std::unique_ptr<WzInFlightDialogMaker> dialogMaker(WzInFlightDialogMaker::maker.Make());
    if (dialogMaker != nullptr) {
        replayDialog.reset(dialogMaker->MakeReplayDialog(this, editForm));
    }
}

void WzSimulation::EraseReplayDialog(void)
{
    replayDialog.reset();
}

// The replay keys of a raw key: the dialog first while it is shown, then the mode keys,
// ENTER to show the dialog again, HOME and END to the ends of the records.
void WzSimulation::SimProcessReplayKey(int key)
{
    if (replayDialogActive == KXTRUE && replayDialog != nullptr) {
        replayDialog->KeyIn(key, WzGetKeyState(WZKEY_SHIFT) != 0 ? KXTRUE : KXFALSE, WzGetKeyState(WZKEY_CTRL) != 0 ? KXTRUE : KXFALSE,
                            WzGetKeyState(WZKEY_ALT) != 0 ? KXTRUE : KXFALSE);
    }
    switch (key) {
    case WZKEY_B:
        replayMode = WZREPLAY_VERYFASTFORWARD;
        break;
    case WZKEY_C:
        replayMode = WZREPLAY_PLAY;
        break;
    case WZKEY_D:
        replayMode = WZREPLAY_PAUSE;
        break;
    case WZKEY_V:
        replayMode = WZREPLAY_FASTFORWARD;
        break;
    case WZKEY_X:
        replayMode = WZREPLAY_FASTREWIND;
        break;
    case WZKEY_Z:
        replayMode = WZREPLAY_VERYFASTREWIND;
        break;
    case WZKEY_ENTER:
        if (replayDialog != nullptr) {
            replayDialogActive = KXTRUE;
        }
        break;
    case WZKEY_HOME:
    case WZKEY_END:
        if (EveryAirplaneIsRecordedAirplane() == KXTRUE) {
            SimJumpToRecordEnd(key == WZKEY_HOME ? KXTRUE : KXFALSE);
        }
        break;
    default:
        break;
    }
}

// HOME starts again at the first record time with the lead time's weapons in the air; END
// goes to the last sample of the played airplanes from the present clock.
void WzSimulation::SimJumpToRecordEnd(KXBOOL toFirst)
{
    if (toFirst == KXTRUE) {
        const double t = GetFirstRecordTime();
        const double lead = std::max(0.0, t - replayLeadTime);
        currentTime = lead;
        FastForward(t);
        RefreshOrdinance();
        weaponHolder.RefreshOrdinanceByWeaponRecord(lead);
    } else {
        double t = 0.0;
        for (const WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
            double last = 0.0;
            if (air->isPlayingRecord == KXTRUE && air->LastAddedRecord(&last) != nullptr) {
                t = std::max(t, last);
            }
        }
        FastForward(t);
        RefreshOrdinance();
        weaponHolder.RefreshOrdinanceByWeaponRecord(t - replayLeadTime);
    }
    replayMode = WZREPLAY_PLAY;
}

bool WzSimulation::SimReplayDialogTakesDigits(void) const
{
    return replayDialog != nullptr && replayDialog->IsTakingNumberKey() == KXTRUE;
}

void WzSimulation::SimFeedReplayDialogMouse(int lb, int mb, int rb, int mx, int my)
{
    if (replayDialogActive == KXTRUE && replayDialog != nullptr) {
        replayDialog->SetMouseState(lb == 1 ? KXTRUE : KXFALSE, mb == 1 ? KXTRUE : KXFALSE, rb == 1 ? KXTRUE : KXFALSE, mx, my);
    }
}

void WzSimulation::SimFeedReplayDialogChar(int ch)
{
    if (replayDialogActive == KXTRUE && replayDialog != nullptr) {
        replayDialog->CharIn(ch);
    }
}
