/*
 * Sets up and runs the defence of one ground object by the user. StartSimulation adjusts the
 * controls, the weapons and the view once, then OnInterval drives everything from the time left:
 * it refills the gun and asks the mission traffic for attackers. The set-up record supplies the
 * limits and goes to and from the flight file through its own Encode and Decode.
 */
#include "airshow/wzsimextension_groundtoair.h"

#include <algorithm>

#include "airshow/wzextensionoverlay.h"
#include "airshow/wzmissionextension.h"
#include "app/wzrandom.h"
#include "platform/wzsubwindowmanager.h"
#include "sim/wzflightviews.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzsimulation.h"

const char *WzSimExtension_GroundToAir::Ident(void)
{
    return "GROUNDTOAIR";
}

std::shared_ptr<WzSimExtensionBase> WzSimExtension_GroundToAir::Generate(void)
{
    return std::make_shared<WzSimExtension_GroundToAir>();
}

WzSimExtensionRegistry::Generator WzSimExtension_GroundToAir::Generator(void)
{
    return &Generate;
}

WzSimExtension_GroundToAir::WzSimExtension_GroundToAir(const WzGroundToAirDefenseMissionInfo &info) : missionInfo(info) {}

const char *WzSimExtension_GroundToAir::GetIdent(void) const
{
    return Ident();
}

// Neither the dead zones nor the sub window are put back at the end: the flight's control
// assignment is its own, and the user may keep the view.
void WzSimExtension_GroundToAir::StartSimulation(WzSimulation &sim)
{
    WzControlAssignment &ctl = sim.GetUserControl().GetControlAssignment();
    // Only ever widens: 0.01 becomes 0.03, while a user's 0.05 stays. Starting again therefore
    // changes nothing further.
    ctl.deadZoneElevator = std::max(ctl.deadZoneElevator, minimumDeadZone);
    ctl.deadZoneAileron = std::max(ctl.deadZoneAileron, minimumDeadZone);

    WzGround *user = sim.GetPlayerGround();
    // Objects are told apart by address. Without a user's object the pointer is null, no address
    // equals it, and every object is disarmed.
    WzDisarmGroundObjects(sim, [user](const WzGround &gnd) { return &gnd != user; });
    // A weapon already selected is kept; cycling without this test would move the user off it.
    if (user != nullptr && user->Prop().GetWeaponOfChoice() == WZWEAPON_NULL) {
        user->Prop().CycleWeaponOfChoiceByUser();
    }
    WzSeedRandomFromClock();
    WzOpenSubWindow(lockedTargetSubWindow);
    sim.GetViews().SetSubWindowViewMode(lockedTargetSubWindow, WzFlightViews::WZLOCKEDTARGETVIEW);
    timeRemain = timeLimit;
}

// The gun is refilled also after the time is up.
void WzSimExtension_GroundToAir::OnInterval(WzSimulation &sim, double dt)
{
    if (sim.Paused() == KXTRUE) {
        return;
    }
    timeRemain -= dt;
    // Looked up anew at each step instead of being kept from the start, and tested for null before
    // use.
    WzGround *user = sim.GetPlayerGround();
    if (missionInfo.infiniteGun == KXTRUE && user != nullptr) {
        // Sets the count rather than adding to it, so repeated steps cannot make it grow.
        user->Prop().SetNumAaaBullet(infiniteGunBullets);
    }
    if (timeRemain > 0.0) {
        // The wave starts at one. With 650 s left, 250 s have passed, which is two full periods,
        // so 3 attackers are wanted unless the set-up's maximum is lower.
        const int wanted = WzMissionWaveSize(timeLimit - timeRemain, wavePeriod, 1, missionInfo.attackerInfo.maxNumAttacker);
        sim.GetMissionTraffic().GenerateAttackerAirplane(wanted, missionInfo.attackerInfo, spawnDistance, KXTRUE, attackerSpeed);
    }
}

void WzSimExtension_GroundToAir::Draw2D(const WzSimulation &, int windowId, int windowWidth, int, KxArray<LowerLeftAndBitmap> &pictures) const
{
    WzAppendRemainingTimeBanner(windowId, windowWidth, timeRemain, pictures);
}

KxArray<KxString> WzSimExtension_GroundToAir::Serialize(const WzSimulation &) const
{
    return WzMissionExtensionLines(LinePrefix(), missionInfo.Encode());
}

KXRESULT WzSimExtension_GroundToAir::ProcessCommand(WzSimulation &, const KxConstArrayMask<KxString> &argv)
{
    // Reads back what Serialize wrote with Encode, so a keyword added to one side needs its
    // counterpart on the other or saved flights stop loading.
    return missionInfo.Decode(WzMissionRecordWords(argv));
}
