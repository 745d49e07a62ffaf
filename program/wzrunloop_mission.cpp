#include <algorithm>
#include <cmath>

#include "app/shared/wztextresource.h"
#include "ai/wzairtrafficsequence.h"
#include "app/wzrandom.h"
#include "base/kxstring.h"
#include "menu/wzguimaincanvas.h"
#include "program/wzrunloop.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"
#include "world/wzairtrafficcontroller.h"
#include "world/wzground.h"

namespace {

const unsigned int everySide = 0xffffffffu;  // the friend-or-foe mask that places every placed object

double Degree(double rad)
{
    return rad * 180.0 / M_PI;
}

// The airplane moved to pos, facing att.
void SendPlacement(WzAirplane &air, const KxVec3 &pos, const KxAtt3 &att)
{
    KxString cmd;
    cmd.Printf("POSITION %.2lfm %.2lfm %.2lfm", pos.x, pos.y, pos.z);
    air.SendCommand(cmd.Txt());
    cmd.Printf("ATTITUDE %.2lfdeg %.2lfdeg %.2lfdeg", Degree(att.h()), Degree(att.p()), Degree(att.b()));
    air.SendCommand(cmd.Txt());
}

// The fuel a landing practice starts with on each leg: the fuel for the rest of its pattern.
const char *LandingPracticeFuelCommand(int leg)
{
    switch (leg) {
    case LEG_DOGLEG:
        return "INITFUEL 4%";
    case LEG_FINAL:
        return "INITFUEL 2%";
    case LEG_BASE:
        return "INITFUEL 6%";
    }
    return nullptr;
}

// The controller clears the airplane for the ILS of ils and its approach begins at the fix
// before the leg's fix: the airplane starts there, low clouds round it. Nothing without the
// flight's controller or such a fix.
void RequestInstrumentApproach(WzWorld &world, WzAirplane &air, WzGround *ils, int leg, const double &aoa)
{
    WzSimulation *sim = world.GetSimulation();
    WzAirTrafficController *atc = sim->FindAirTrafficController(WzAirTrafficController::PrimaryAirTrafficControllerKey);
    if (atc == nullptr) {
        return;
    }
    atc->AirplaneCheckIn(*sim, &air);
    atc->AirplaneRequestApproachByILS(*sim, air, ils, "");
    const WzFlightPlanFix::FIXTYPE fixKind = (LEG_BASE <= leg && leg <= LEG_FINAL ? (WzFlightPlanFix::FIXTYPE)leg : WzFlightPlanFix::FIX_NULL);
    air.GetAirTrafficInfo().SelectFirstFixForApproach(fixKind);
    KxVec3 fixPos;
    KxAtt3 fixAtt;
    if (air.GetAirTrafficInfo().FindFixBefore(fixPos, fixAtt, fixKind) == KXTRUE) {
        fixAtt.SetP(aoa);
        SendPlacement(air, fixPos, fixAtt);
        world.MakeSolidCloud(16, KxVec3(fixPos.x, 0.0, fixPos.z), 15000.0, 12000.0, 80.0, 120.0);
    }
}

}  // namespace

void WzRunLoop::AttachErrorBox(const wchar_t *title, const wchar_t *message)
{
    AttachGuiMessageBox(title, message, WzWTextOf("common/ok", L"OK").Txt());
}

// A new flight with the field at the origin, its own ground objects placed (those of the
// sides in iffMask) and its own airplanes when loadAir. A field that does not load gives
// the error box with the world's reason and leaves no flight.
KXRESULT WzRunLoop::PlaceMissionField(WzAddedFieldInfo *info, const char *fieldName, KXBOOL loadAir, unsigned int iffMask)
{
    world->TerminateSimulation();
    world->PrepareSimulation();
    if (world->AddField(info, fieldName, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KXTRUE, loadAir, iffMask) != nullptr) {
        return KXOK;
    }
    AttachErrorBox(WzWTextOf("common/error", L"Error!").Txt(), world->GetLastErrorMessage());
    world->TerminateSimulation();
    return KXERR;
}

KXRESULT WzRunLoop::SetUpLandingPracticeMode(const char *fieldName, const char *airplaneName, KXBOOL &leftPattern, int leg, const double &crossWind,
                                             KXBOOL lowCeiling, KXBOOL lowVisibility)
{
    if (world == nullptr || PlaceMissionField(nullptr, fieldName, KXFALSE, everySide) != KXOK) {
        return KXERR;
    }
    world->DisableGroundFire();
    world->AssignUniqueKvnId();
    world->SetCanContinue(KXFALSE);
    WzAirplane *air = dynamic_cast<WzAirplane *>(world->AddAirplane(airplaneName, KXTRUE, 0));
    if (air != nullptr) {
        air->SetIff(0);
    }

    WzGround *ils = nullptr;
    double course = 0.0, speed = 0.0;
    KxVec3 pos, runwayPos;
    KxAtt3 att, runwayAtt;
    if (world->GetLandingPracticeStartPosition(leftPattern, ils, course, air, pos, att, runwayPos, runwayAtt, speed, leg) != KXTRUE) {
        AttachErrorBox(WzWTextOf("common/error", L"Error!").Txt(),
                       WzWTextOf("errmsg/landingpracticenotavailable", L"Landing Practice Mode is not available in this Scenery.").Txt());
        return KXERR;
    }
    KxVec3 wind(crossWind, 0.0, 0.0);
    if (WzRand() % 100 <= 49) {
        wind = -wind;
    }

    WzAirplaneProperty &prop = air->Prop();
    const double aoa = prop.ComputeAOAForRequiredG(1.0, speed);
    const double trim = std::clamp(prop.ComputeElevatorTrimForAOA(aoa), -1.0, 1.0);
    prop.SendCommand("CTLLDGEA FALSE");
    SendPlacement(*air, pos, att);
    KxString cmd;
    cmd.Printf("INITSPED %lfm/s", speed);
    air->SendCommand(cmd.Txt());
    att.SetP(aoa);
    SendPlacement(*air, pos, att);
    if (LandingPracticeFuelCommand(leg) != nullptr) {
        air->SendCommand(LandingPracticeFuelCommand(leg));
    }

    const bool instrument = (lowCeiling == KXTRUE || lowVisibility == KXTRUE);
    cmd.Printf("SETCNTRL TRIM:%.2lf", trim);
    if (instrument && ils != nullptr) {
        KxString nav;
        nav.Printf(" NAV1:%d OBS1:%.2lf", ils->kvnId, course);
        cmd.Append(nav);
    }
    air->SendCommand(cmd.Txt());

    if (lowCeiling == KXTRUE) {
        world->MakeSolidCloud(16, runwayPos, 15000.0, 12000.0, 80.0, 120.0);
        world->AddOvercastLayer(220.0, 260.0);
        world->MakeSolidCloud(16, runwayPos, 15000.0, 4500.0, 1000.0, 1200.0);
    }
    if (lowVisibility == KXTRUE) {
        world->SetFog(KXTRUE, 800.0);
    }
    if (instrument) {
        RequestInstrumentApproach(*world, *air, ils, leg, aoa);
    }
    KxVec3 acrossRunway;
    runwayAtt.Mul(acrossRunway, wind);
    world->SetWind(acrossRunway);
    WzGuiMainCanvas::WritePreviousFlightFile(*world);
    return KXOK;
}

KXRESULT WzRunLoop::StartShowLandingPracticeInfoMode(KXBOOL leftPattern, int leg, const KxVec3 &wind, KXBOOL lowCeiling, KXBOOL lowVisibility)
{
    if (landingPracticeInfo == nullptr) {
        landingPracticeInfo.reset(new WzShowLandingPracticeInfo);
    }
    ChangeRunMode(KXRUNMODE_SHOWLANDINGPRACTICEINFO);
    return landingPracticeInfo->SetUp(leftPattern, leg, wind, lowCeiling, lowVisibility);
}
