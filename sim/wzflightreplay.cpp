// The replay: one frame of a flight watched again from its records, the replay modes, the
// fast forward of weapons and explosions, the player object by the recorded player changes,
// the ordnance refreshed from the weapon record, the resume of the flight and the replay
// dialog's lifetime.

#include "sim/wzflightreplay.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "base/kxtolerance.h"
#include "platform/wztimer.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzinflightdialogmaker.h"
#include "sim/wzflightextensions.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

namespace {

const double fastForwardSlice = 0.25;  // s of weapon and explosion records replayed at once
const double replayStepTime = 0.05;    // s of a single step forward or back
const double veryFastStepTime = 0.01;  // s simulated in a frame of the very fast forward
const int pauseWaitMs = 20;            // ms a paused frame waits

// The time of a record's last sample; minus infinity without a record or a sample.
template <class T>
double LastSampleTime(const WzRecord<T> *record)
{
    double t = -std::numeric_limits<double>::infinity();
    if (record != nullptr && record->GetNumRecord() > 0) {
        record->GetElement(t, record->GetNumRecord() - 1);
    }
    return t;
}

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

WzFlightReplay::WzFlightReplay(WzSimulation &sim) : sim(sim) {}

WzFlightReplay::~WzFlightReplay() = default;

void WzFlightReplay::RunReplaySimulationOneStep(WZSIMULATIONSTATE &state, ReplayInfo &info)
{
    if (info.resumed == KXTRUE) {
        sim.GetRun().RunSimulationOneStep(state);  // resumed, it is a flight: ESC twice asks whether to go on
        return;
    }
    switch (state) {
    case WZSIMSTATE_CENTERJOYSTICK:
        sim.GetRun().CenterJoystickOneStep(state);
        break;
    case WZSIMSTATE_PREPARE:
        SimPrepareReplayRun(info);
        state = WZSIMSTATE_RUN;
        break;
    case WZSIMSTATE_RUN:
        SimReplayFrame(state, info);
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
void WzFlightReplay::SimPrepareReplayRun(ReplayInfo &info)
{
    info.playerObject = sim.GetPlayerObject();
    WzFlightRun::ClearKeyBuffer();
    sim.GetRun().PrepareRunSimulation();
    sim.SetClock(std::max(info.startTime - replayLeadTime, 0.0));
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
    sim.GetExtensions().ExtensionsStartReplay();
}

void WzFlightReplay::SimReplayFrame(WZSIMULATIONSTATE &state, ReplayInfo &info)
{
    if (replayDialog != nullptr) {
        replayDialog->FollowWindowSize();
    }
    double dt = sim.GetRun().PassedTime();
    const double prevTime = sim.CurrentTime();
    const WZREPLAYMODE modeBefore = replayMode;
    double step = SimApplyReplayMode(dt);
    if (IsRewindingMode(modeBefore) || modeBefore == WZREPLAY_STEPBACK || modeBefore == WZREPLAY_PAUSE) {
        double still = 0.0;
        sim.SimMove(still);
    }

    const KXBOOL resumeGranted = SimGrantResumeRequest();

    const bool wentBelowZero = IsRewindingMode(replayMode) && sim.CurrentTime() < 0.0;
    if (wentBelowZero) {
        sim.SetClock(0.0);
        replayMode = WZREPLAY_PAUSE;
    } else {
        if (replayMode == WZREPLAY_VERYFASTFORWARD || replayMode == WZREPLAY_FASTREWIND || replayMode == WZREPLAY_VERYFASTREWIND) {
            const double now = sim.CurrentTime();
            sim.GetWeaponHolder().Clear();
            sim.GetExplosionHolder().Clear();
            sim.GetParticleStore().Clear();
            for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
                if (air->IsAlive() == KXTRUE) {
                    air->nextWreckEffectTime = std::min(air->nextWreckEffectTime, now);
                    air->nextDebrisTime = std::min(air->nextDebrisTime, now);
                }
            }
            for (WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
                if (gnd->IsAlive() == KXTRUE) {
                    gnd->nextWreckEffectTime = std::min(gnd->nextWreckEffectTime, now);
                    gnd->nextDebrisTime = std::min(gnd->nextDebrisTime, now);
                }
            }
        }
        if (replayMode == WZREPLAY_PLAY || IsRewindingMode(replayMode)) {
            SimResetPlayerObjectFromRecord(sim.CurrentTime(), prevTime);
        }
    }

    const WZREPLAYMODE modeAtStep = replayMode;
    sim.SimulateOneStep(step, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepReplayForward, WzSimulation::stepFlying,
                        WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    SimCheckEndOfFlightRecord();
    if (step < KxTolerance) {
        sim.GetUserControl().SimControlByUser(dt, WZUSERCONTROL_FULL);  // the keys, the view and the dialog work while the replay stands or goes back
    }

    if (IsJumpingMode(modeAtStep) && !IsJumpingMode(replayMode)) {
        if (sim.GetConfig().drawOrdinance == KXTRUE) {
            RefreshOrdinanceByWeaponRecord(sim.CurrentTime());
        }
        SimSeekNextEventPointereToCurrentTime(sim.CurrentTime());
    }
    const double endTime = sim.GetEndTime();
    if (endTime > KxTolerance && sim.CurrentTime() > endTime &&
        (replayMode == WZREPLAY_PLAY || replayMode == WZREPLAY_FASTFORWARD || replayMode == WZREPLAY_VERYFASTFORWARD)) {
        replayMode = WZREPLAY_PAUSE;
        sim.SetClock(endTime - KxTolerance);
    }
    if (replayMode == WZREPLAY_PAUSE) {
        WzSleep(pauseWaitMs);
    }

    if (sim.GetTerminate() == KXTRUE || resumeGranted == KXTRUE) {
        EraseReplayDialog();
        WzAirplane *air = sim.GetLocalUser().GetAircraft();
        if (resumeGranted == KXTRUE && air != nullptr && air->Prop().IsActive() == KXTRUE) {
            SimResumeFlight(*air, info);
        } else {
            state = WZSIMSTATE_END;
        }
    }
}

// The row of the mode's table: the caption, the clock's move and the step to simulate.
double WzFlightReplay::SimApplyReplayMode(const double &dt)
{
    const double now = sim.CurrentTime();
    switch (replayMode) {
    case WZREPLAY_PLAY:
        sim.SetDemoCaption("PLAY");
        return dt;
    case WZREPLAY_BACKWARD:
        sim.SetDemoCaption("BACKWARD");
        sim.SetClock(now - dt);
        return 0.0;
    case WZREPLAY_FASTFORWARD:
        sim.SetDemoCaption("FAST FORWARD");
        return 4.0 * dt;
    case WZREPLAY_VERYFASTFORWARD:
        sim.SetDemoCaption("VERY FAST FORWARD");
        sim.SetClock(now + 8.0 * dt);
        return veryFastStepTime;
    case WZREPLAY_FASTREWIND:
        sim.SetDemoCaption("FAST REWIND");
        sim.SetClock(now - 4.0 * dt);
        return 0.0;
    case WZREPLAY_VERYFASTREWIND:
        sim.SetDemoCaption("VERY FAST REWIND");
        sim.SetClock(now - 8.0 * dt);
        return 0.0;
    case WZREPLAY_PAUSE:
        sim.SetDemoCaption("PAUSE [ESC KEY TO END REPLAY]");
        return 0.0;
    case WZREPLAY_STEPFORWARD:
        replayMode = WZREPLAY_PAUSE;
        return replayStepTime;
    case WZREPLAY_STEPBACK:
        sim.SetClock(std::max(now - replayStepTime, 0.0));
        replayMode = WZREPLAY_PAUSE;
        return 0.0;
    }
    return 0.0;
}

// A request without an airplane to fly stays pending; a refused one is cleared.
KXBOOL WzFlightReplay::SimGrantResumeRequest(void)
{
    if (replayDialog == nullptr || replayDialog->IsResumeRequested() != KXTRUE || sim.GetLocalUser().GetAircraft() == nullptr) {
        return KXFALSE;
    }
    if (sim.field.CanResume() != KXTRUE) {
        sim.SetDemoCaption("Cannot resume in this scenery");
        replayDialog->ClearResumeRequest();
        return KXFALSE;
    }
    if (sim.GetExtensions().ExtensionsAllowResume() != KXTRUE) {
        sim.SetDemoCaption("Cannot resume");
        replayDialog->ClearResumeRequest();
        return KXFALSE;
    }
    return KXTRUE;
}

// The airplane leaves its record at the clock and the user takes over its controls there,
// without a pilot of the flight before; the flight stays paused until the user releases it,
// shows nothing of the replay (its caption) and goes on as a flight; what was recorded of the
// airplane's future (samples, launches, player changes) is gone.
void WzFlightReplay::SimResumeFlight(WzAirplane &air, ReplayInfo &info)
{
    const double now = sim.CurrentTime();
    air.isPlayingRecord = KXFALSE;
    air.ClearAutopilot();
    if (air.rec != nullptr) {
        air.rec->DeleteRecord(now, recordEndTime);
    }
    sim.GetWeaponHolder().DeleteRecordForResumeFlight(&air, now);
    air.Prop().ReadBackControl(sim.GetUserInput());
    sim.SetEndTime(0.0);
    sim.SetTerminate(KXFALSE);
    sim.paused = KXTRUE;
    sim.SetDemoCaption("");
    sim.GetUserControl().SetEscKeyCount(0);
    WzFlightRun::ClearKeyBuffer();
    sim.GetEvents().GetEventStore().DeleteFutureEventForResume(now);
    info.resumed = KXTRUE;
    replaying = KXFALSE;
}

void WzFlightReplay::SimEndReplay(WZSIMULATIONSTATE &state, ReplayInfo &info)
{
    sim.GetRun().AfterSimulation();
    sim.SetPlayerObject(info.playerObject, KXFALSE);
    sim.SetDemoCaption("");  // a flight flown after the replay shows no replay caption
    replaying = KXFALSE;
    sim.GetExtensions().ExtensionsEndReplay();
    state = WZSIMSTATE_DONE;
}

// The slices replay the weapons' and explosions' records in order; past the last of their
// samples a slice launches nothing, so the clock goes to t at once from there: a jump far
// past the records' end comes back at once, where slice by slice the time box's largest
// number (999999 s) took four million slices.
void WzFlightReplay::FastForward(const double &t)
{
    WzWeaponHolder &weapons = sim.GetWeaponHolder();
    WzExplosionHolder &explosions = sim.GetExplosionHolder();
    weapons.Clear();
    explosions.Clear();
    const double recordsEnd = std::max(LastSampleTime(weapons.GetToPlay()), LastSampleTime(explosions.GetToPlay()));
    while (sim.CurrentTime() < t - KxTolerance && sim.CurrentTime() <= recordsEnd) {
        const double from = sim.CurrentTime();
        const double slice = std::min(t - from, fastForwardSlice);
        weapons.PlayRecord(from, slice);
        explosions.PlayRecord(from, slice);
        sim.SetClock(from + slice);
    }
    if (sim.CurrentTime() < t - KxTolerance) {
        sim.SetClock(t);
    }
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        air->nextWreckEffectTime = t;
        air->nextDebrisTime = t;
    }
}

void WzFlightReplay::SimResetPlayerObjectFromRecord(const double &t1, const double &t2)
{
    const double lo = std::min(t1, t2), hi = std::max(t1, t2);
    const WzSimulationEventStore &events = sim.GetEvents().GetEventStore();
    const long n = events.GetNumEvent();
    bool changeInSpan = false;
    for (long i = 0; i < n && !changeInSpan; ++i) {
        const WzSimulationEvent &e = events.GetEvent(i);
        changeInSpan = (e.eventType == WZSIMEVENT_PLRAIR && lo <= e.eventTime && e.eventTime < hi);
    }
    if (!changeInSpan) {
        return;
    }
    WzExistence *candidate = nullptr;
    double threshold = 0.0;
    for (long i = 0; i < n; ++i) {
        const WzSimulationEvent &e = events.GetEvent(i);
        if (e.eventType == WZSIMEVENT_PLRAIR && threshold <= e.eventTime && e.eventTime < lo) {
            candidate = sim.FindObject(e.objKey);
            threshold = e.eventTime;
        }
    }
    if (candidate != sim.GetPlayerObject()) {
        sim.SetPlayerObject(candidate, KXFALSE);
    }
}

// An airplane whose type is not in the catalogue keeps what it carries.
void WzFlightReplay::RefreshOrdinance(void)
{
    const WzWorld *world = sim.GetWorldPtr();
    if (world == nullptr) {
        return;
    }
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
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

void WzFlightReplay::RefreshOrdinanceByWeaponRecord(const double &t)
{
    RefreshOrdinance();
    sim.GetWeaponHolder().RefreshOrdinanceByWeaponRecord(t);
}

void WzFlightReplay::SimSeekNextEventPointereToCurrentTime(const double &t)
{
    sim.GetEvents().GetEventStore().SeekNextEventPointereToCurrentTime(t);
}

void WzFlightReplay::AddReplayDialog(void)
{
    SetReplayDialog(KXFALSE);
}

void WzFlightReplay::AddEditDialog(void)
{
    SetReplayDialog(KXTRUE);
}

void WzFlightReplay::SetReplayDialog(KXBOOL editForm)
{
    replayDialog.reset();
    const std::unique_ptr<WzInFlightDialogMaker> dialogMaker(WzInFlightDialogMaker::maker.Make());
    if (dialogMaker != nullptr) {
        replayDialog.reset(dialogMaker->MakeReplayDialog(&sim, editForm));
    }
}

void WzFlightReplay::EraseReplayDialog(void)
{
    replayDialog.reset();
}

// The replay keys of a raw key: the dialog first while it is shown, then the mode keys,
// ENTER to show the dialog again, HOME and END to the ends of the records.
void WzFlightReplay::SimProcessReplayKey(int key)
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
void WzFlightReplay::SimJumpToRecordEnd(KXBOOL toFirst)
{
    if (toFirst == KXTRUE) {
        const double t = GetFirstRecordTime();
        const double lead = std::max(0.0, t - replayLeadTime);
        sim.SetClock(lead);
        FastForward(t);
        RefreshOrdinance();
        sim.GetWeaponHolder().RefreshOrdinanceByWeaponRecord(lead);
    } else {
        double t = 0.0;
        for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
            double last = 0.0;
            if (air->isPlayingRecord == KXTRUE && air->LastAddedRecord(&last) != nullptr) {
                t = std::max(t, last);
            }
        }
        FastForward(t);
        RefreshOrdinance();
        sim.GetWeaponHolder().RefreshOrdinanceByWeaponRecord(t - replayLeadTime);
    }
    replayMode = WZREPLAY_PLAY;
}

bool WzFlightReplay::SimReplayDialogTakesDigits(void) const
{
    return replayDialog != nullptr && replayDialog->IsTakingNumberKey() == KXTRUE;
}

void WzFlightReplay::SimFeedReplayDialogMouse(int lb, int mb, int rb, int mx, int my)
{
    if (replayDialogActive == KXTRUE && replayDialog != nullptr) {
        replayDialog->SetMouseState(lb == 1 ? KXTRUE : KXFALSE, mb == 1 ? KXTRUE : KXFALSE, rb == 1 ? KXTRUE : KXFALSE, mx, my);
    }
}

void WzFlightReplay::SimFeedReplayDialogChar(int ch)
{
    if (replayDialogActive == KXTRUE && replayDialog != nullptr) {
        replayDialog->CharIn(ch);
    }
}
