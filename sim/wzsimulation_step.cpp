#include <functional>

#include "app/wzplugin.h"
#include "app/wzsound.h"
#include "base/kxtolerance.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzflightcollision.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightsounds.h"
#include "sim/wzflightterrain.h"
#include "sim/wzflighttroubles.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightextensions.h"
#include "sim/wzflightevents.h"
#include "sim/wzsimulation.h"

// The samples shift only when they differ, so they hold the last change of direction: a
// lever that starts to move gives one answer, however long it keeps moving that way.
WzSimulation::POSITIONCHANGE WzSimulation::ShiftPositionHistory(double &older, double &old, double &now, const double &position)
{
    if (old != older) {
        older = old;
    }
    if (old != now) {
        old = now;
    }
    now = position;
    if (older <= old && old > now) {
        return POSITIONCHANGE_BEGINTOFALL;
    }
    if (old <= older && now > old) {
        return POSITIONCHANGE_BEGINTORISE;
    }
    return POSITIONCHANGE_NONE;
}

// Touch-down, gear and flap sounds of the player's living airplane in one sub-step. A gear
// sound due while the trouble code moved the lever itself is swallowed once.
void WzSimulation::SimPlayerAirplaneSound(void)
{
    const WzAirplane *air = GetPlayerAirplane();
    if (air == nullptr || air->IsAlive() != KXTRUE) {
        return;
    }
    const WzAirplaneProperty &prop = air->Prop();
    if (prop.CheckHasJustTouchDown() == KXTRUE) {
        WzSoundSetOneTime(WZSND_TOUCHDOWN);
    }
    const POSITIONCHANGE gear = ShiftPositionHistory(gearHistory2, gearHistory1, gearNow, prop.GetLandingGear());
    if (gear != POSITIONCHANGE_NONE) {
        if (gearSoundMute == KXTRUE) {
            gearSoundMute = KXFALSE;
        } else {
            WzSoundSetOneTime(gear == POSITIONCHANGE_BEGINTOFALL ? WZSND_GEARUP : WZSND_GEARDOWN);
        }
    }
    const POSITIONCHANGE flap = ShiftPositionHistory(flapHistory2, flapHistory1, flapNow, prop.GetFlap());
    if (flap != POSITIONCHANGE_NONE) {
        WzSoundSetOneTime(flap == POSITIONCHANGE_BEGINTOFALL ? WZSND_FLAPUP : WZSND_FLAPDOWN);
    }
}

// One sub-step of h seconds, in the order the recorded flights rely on: motion, the replayed
// weapons and explosions, the timed events, the clock, the computer pilots every 0.025 s of
// simulated time, the user (while userSteers is WZUSERCONTROL_NONE only the keys that an
// extension takes), the samples, the sounds and the plug-ins.
void WzSimulation::SimSubStep(double &h, KXBOOL recordSamples, WZUSERCONTROL userSteers)
{
    SimMove(h);
    weaponHolder.PlayRecord(currentTime, h);
    explosionHolder.PlayRecord(currentTime, h);
    events->SimPlayTimedEvent(currentTime);
    currentTime += h;

    if (currentTime >= nextAutoControlTime) {
        double sinceLast = currentTime - lastAutoControlTime;
        SimControlByComputer(sinceLast);
        lastAutoControlTime = currentTime;
        nextAutoControlTime = currentTime + 0.025;
    }

    if (userSteers != WZUSERCONTROL_NONE) {
        flightUserControl->SimControlByUser(h, userSteers);
    } else {
        flightUserControl->SimProcessKeysWithoutUserControl();
    }

    if (recordSamples == KXTRUE) {
        if (currentTime > nextAirRecordTime) {
            replay->SimRecordAir(currentTime, KXFALSE);
            nextAirRecordTime = currentTime + 0.05;
        }
        if (currentTime > nextGndRecordTime) {
            replay->SimRecordGnd(currentTime, KXFALSE);
            nextGndRecordTime = currentTime + 1.0;
        }
    }

    SimPlayerAirplaneSound();
    WzPlugInCallInterval(currentTime, world, this);
    extensions->ExtensionsOnInterval(h);
}

void WzSimulation::SimulateOneStep(double &dt, KXBOOL demoMode, KXBOOL recordSamples, KXBOOL replayPlaysForward, KXBOOL standby, WZUSERCONTROL userControl,
                                   KXBOOL reservedFlag)
{
    (void)replayPlaysForward, (void)reservedFlag;  // no effect on the step

    if (firstPlayer.GetObject(*lookup) == nullptr && GetPlayerObject() != nullptr) {
        firstPlayer.SetObject(GetPlayerObject());
    }

    if (paused == KXTRUE) {
        flightUserControl->SimControlByUser(dt, userControl);  // the clock stands; the user still looks around and may go on
    } else {
        // Demonstrations and network endpoints that do not fly keep the user off the controls.
        const WZUSERCONTROL userSteers = (demoMode == KXTRUE || standby == KXTRUE) ? WZUSERCONTROL_NONE : userControl;
        double remaining = (dt < maxStepTime ? dt : maxStepTime);
        airTraffic->RefreshAirTraffic();

        // The terrain, region and contact caches of this frame, side by side: each job
        // writes only its own fields of the objects and reads the rest.
        WzSimulation *self = this;
        const std::function<void()> jobs[3] = {[self] { self->terrain->SimCacheFieldElevation(); }, [self] { self->terrain->SimCacheRectRegion(); },
                                               [self] { self->collision->SimComputeAirToObjCollision(); }};
        GetThreadPool().Run(3, jobs);
        collision->SimProcessCollisionAndTerrain(dt);

        extensions->ExtensionsBeforeSimulateOneStep();
        while (remaining > KxTolerance) {
            double h = remaining;
            if (cfgPtr->accurateTime == KXTRUE && h > accurateSubStepTime) {
                h = accurateSubStepTime;
            }
            SimSubStep(h, recordSamples, userSteers);
            remaining -= h;
        }
        extensions->ExtensionsAfterSimulateOneStep();
        airTraffic->SimProcessAirTrafficController();
        collision->SimCheckTailStrike();
    }
    inFlightMenus->SimInFlightDialogTransition();
    troubles->SimPlayerAircraftGetTrouble();

    if (standby != KXTRUE) {
        run->SimCheckEndOfSimulation();
        sounds->SimBlastSound(demoMode);
        needRedraw = KXTRUE;
        if (views->GetViewTargetAirplane() == nullptr) {
            views->SetViewTargetAirplane(GetPlayerAirplane() != nullptr ? GetPlayerAirplane() : FindNextAirplane((const WzAirplane *)nullptr));
        }
        if (views->CheckNoExtAirView() == KXTRUE) {
            views->SetViewTargetAirplane(GetPlayerAirplane());
        }
        views->DecideAllViewPoint(dt);
    }

    lattice.Update(*lookup);
}
