/*
 * Runs the demonstration flights of the run loop, from the start of a scene to the return to the
 * menu. A start builds its scene in world, leaves the run's record in demoModeInfo, hands both to
 * PrepareRunDemoMode and then switches to KXRUNMODE_FLY_DEMOMODE. From then on RunDemoModeOneStep
 * carries the flight forward, using the demoRecord and demoKeepRecord switches set at the start.
 * When the flight is over, it goes on to another opening demonstration or back to the menu.
 */
#include <cstdio>

#include "airshow/wzdemomode.h"
#include "airshow/wzdemosetup.h"
#include "app/wzrandom.h"
#include "base/kxprintf.h"
#include "program/wzrunloop.h"

namespace {

const char *const demoMessage = "Press key to exit demonstration.";
const char *const dogFightField = "ATSUGI_AIRBASE";
const int endlessOpeningDemoTries = 8;

}  // namespace

// The assignment destroys the previous record, so a reference from an earlier call is dead once
// this has run again.
WzDemoModeInfo &WzRunLoop::MakeFreshDemoModeInfo(WZDEMOMODETYPE type)
{
    demoModeInfo = std::make_unique<WzDemoModeInfo>(type);
    return *demoModeInfo;
}

KXRESULT WzRunLoop::StartDemoModeInGeneral(WZDEMOMODETYPE type, const char *msg, const double &timeLimit)
{
    if (world == nullptr) {
        return KXERR;
    }
    PrepareRunDemoMode(*world, MakeFreshDemoModeInfo(type), msg, timeLimit);
    ChangeRunMode(KXRUNMODE_FLY_DEMOMODE);
    return KXOK;
}

KXRESULT WzRunLoop::StartDemoMode(WZDEMOMODETYPE type, KXBOOL record)
{
    // Both switches are members because RunDemoModeOneStep reads them on later steps; with this
    // one off, the flight is discarded when it ends.
    demoKeepRecord = KXFALSE;
    demoRecord = record;
    return StartDemoModeInGeneral(type, demoMessage, 0.0);
}

KXRESULT WzRunLoop::SetUpDogFightDemo(void)
{
    if (world == nullptr) {
        return KXERR;
    }
    // No fighter in the catalogue leaves the world's flight as it was.
    int n = 0;
    const char *fighters[2];  // room for one name and the list's terminator
    // The comma runs the query first and then tests n alone, the count that the query filled in.
    if (world->GetFighterList(n, fighters, 2), n == 0) {
        return KXERR;
    }
    if (PlaceDemoField(*world, dogFightField, KXTRUE) != KXOK) {
        return KXERR;
    }
    return BuildDogFightDemoScene(*world);
}

KXRESULT WzRunLoop::StartDogFightDemo(void)
{
    if (SetUpDogFightDemo() != KXOK) {
        return KXERR;
    }
    return StartDemoMode(WZDEMOMODE_DOGFIGHT, KXFALSE);
}

KXRESULT WzRunLoop::SetUpLandingDemo(const char *fieldName, const char *airplaneType)
{
    if (world == nullptr) {
        return KXERR;
    }
    PlaceDemoField(*world, fieldName, KXFALSE);  // a missing field leaves no runway: the scene fails
    return BuildLandingDemoScene(*world, airplaneType);
}

KXRESULT WzRunLoop::StartLandingDemo(const char *fieldName, const char *airplaneType)
{
    if (SetUpLandingDemo(fieldName, airplaneType) != KXOK) {
        return KXERR;
    }
    return StartDemoMode(WZDEMOMODE_LANDING, KXFALSE);
}

KXRESULT WzRunLoop::SetUpCarrierLandingDemo(const char *fieldName, const char *airplaneType)
{
    if (world == nullptr) {
        return KXERR;
    }
    PlaceDemoField(*world, fieldName, KXFALSE);  // a missing field leaves no carrier: the scene fails
    return BuildCarrierLandingDemoScene(*world, airplaneType);
}

KXRESULT WzRunLoop::StartCarrierLandingDemo(const char *fieldName, const char *airplaneType)
{
    if (SetUpCarrierLandingDemo(fieldName, airplaneType) != KXOK) {
        return KXERR;
    }
    // The mode type is the same as for a runway landing; the two demonstrations differ in the
    // scene built before.
    return StartDemoMode(WZDEMOMODE_LANDING, KXFALSE);
}

KXRESULT WzRunLoop::StartAirShowDemo(const char *fieldName, const char *airplaneType, int acroType)
{
    if (world == nullptr || PlaceDemoField(*world, fieldName, KXFALSE) != KXOK) {
        return KXERR;
    }
    // The scene fills a record of its own; the run takes it over with the switches set.
    WzDemoModeInfo &info = MakeFreshDemoModeInfo(WZDEMOMODE_AIRSHOW);
    const KXRESULT res = BuildAirShowDemoScene(*world, info, airplaneType, acroType);
    if (res != KXOK) {
        return res;
    }
    demoKeepRecord = KXFALSE;
    demoRecord = KXTRUE;
    // This doesn't go through StartDemoModeInGeneral, which would make a fresh record and destroy
    // the one the scene has just filled.
    PrepareRunDemoMode(*world, info, demoMessage, 0.0);
    ChangeRunMode(KXRUNMODE_FLY_DEMOMODE);
    return KXOK;
}

KXRESULT WzRunLoop::StartOpeningDemo(void)
{
    // An even draw gives the dogfight, an odd one goes on to pick an air show.
    if ((WzRand() & 1) == 0) {
        return StartDogFightDemo();
    }
    const unsigned int row = (unsigned int)(WzRand() % wzNumOpeningAirShowTeam);
    const unsigned int c = (unsigned int)(WzRand() % 64);
    const WzOpeningAirShow show = PickOpeningAirShow(row, c);
    KxPrintf("%s %d\n", "StartOpeningDemo", openingDemoCount++);
    KxPrintf("Field: %s\n", show.fieldName);
    KxPrintf("Airplane: %s\n", show.airplaneType);
    KxPrintf("Acro: %d\n", show.acroType);
    return StartAirShowDemo(show.fieldName, show.airplaneType, show.acroType);
}

void WzRunLoop::RunDemoModeOneStep(void)
{
    if (world == nullptr || demoModeInfo == nullptr) {
        ChangeRunMode(KXRUNMODE_MENU);
        return;
    }
    simState = WZSIMSTATE_RUN;
    // A result of 1 means the flight goes on; any other falls through to the ending below.
    if (DemoModeOneStep(*world, *demoModeInfo, demoRecord, demoKeepRecord) == 1) {
        return;
    }
    AfterDemoMode(*world, *demoModeInfo);
    if (demoKeepRecord != KXTRUE) {
        DiscardFlight();
    }
    // When this succeeds, the new start has already entered the demo mode, so the change to the
    // menu must be skipped.
    if (autoDemoForever == KXTRUE && StartSomeOpeningDemo() == KXOK) {
        return;
    }
    ChangeRunMode(KXRUNMODE_MENU);
}

// An opening demonstration whose scene cannot be built (a figure the catalogue's team cannot
// fly) would leave the start or the endless run in the menu: another is drawn, a few times
// at most.
KXRESULT WzRunLoop::StartSomeOpeningDemo(void)
{
    // Each try draws afresh, so a failed air show may be followed by a dogfight; the first success
    // ends the loop.
    for (int tries = 0; tries < endlessOpeningDemoTries; ++tries) {
        if (StartOpeningDemo() == KXOK) {
            return KXOK;
        }
    }
    return KXERR;
}

void WzRunLoop::DiscardFlight(void)
{
    // world is used unchecked here, so a caller must already know that it has one.
    world->TerminateSimulation();
    world->UnprepareAllTemplate();
}
