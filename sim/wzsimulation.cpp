#include "sim/wzsimulation.h"

#include <atomic>
#include <memory>
#include <utility>

#include "app/wzapplyoption.h"
#include "render/wzfontrenderer.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightcollision.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightextensions.h"
#include "sim/wzflightfile.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightsounds.h"
#include "sim/wzflightterrain.h"
#include "sim/wzflighttroubles.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzguiinflightdialog.h"
#include "sim/wzinflightdialogmaker.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzsimdrawing.h"

// The item blocks are made on first use and kept to the process's end: a flight that a
// static owner destroys at exit (a benchmark's or a script's world) returns its objects to
// them, whatever order the statics are destroyed in.
KxListAllocator<WzAirplane> &WzAirplaneAllocator(void)
{
    static KxListAllocator<WzAirplane> *const allocator = new KxListAllocator<WzAirplane>(128);
    return *allocator;
}

KxListAllocator<WzGround> &WzGroundAllocator(void)
{
    static KxListAllocator<WzGround> *const allocator = new KxListAllocator<WzGround>(128);
    return *allocator;
}

namespace {

// The simulations made so far in the process: the last one's serial number.
std::atomic<unsigned long long> simulationsMade(0);

}  // namespace

WzSimulation::WzSimulation(WzWorld *world)
    : lookup(new WzFlightLookup(*this)), world(world), serialNumber(++simulationsMade), currentTime(0.0), endTime(0.0),
      extensions(new WzFlightExtensions(*this)), localUser(new WzLocalUser), airplaneList(WzAirplaneAllocator()), groundList(WzGroundAllocator()),
      fieldIsSet(KXFALSE), airplaneSearch(new KxHashTable<WzAirplane *>(128)), groundSearch(new KxHashTable<WzGround *>(128)), groundObjectTopHeight(0.0),
      nextAirRecordTime(0.05), nextGndRecordTime(1.0), nextAutoControlTime(0.025), lastAutoControlTime(0.0), paused(KXFALSE), canContinue(KXTRUE),
      views(new WzFlightViews(*this)), terminate(KXFALSE), needRedraw(KXFALSE), weaponHolder(lookup.get()), flightEnvironment(new WzFlightEnvironment(*this)),
      airTraffic(new WzFlightAirTraffic(*this)), events(new WzFlightEvents(*this)), flightFile(new WzFlightFile(*this)), messages(new WzFlightMessages(*this)),
      cfgPtr(new WzFlightConfig), replay(new WzFlightReplay(*this))
{
    // The item blocks outlive the flights that draw from them: an object a flight lets go
    // keeps none of its models, shells or records in the shared block.
    airplaneList.SetRemakeDeletedValues(KXTRUE);
    groundList.SetRemakeDeletedValues(KXTRUE);
    missionGoal.SetIsActiveMission(KXFALSE);
    airplaneSearch->SetLabel("WzSimulation::airplaneSearch");
    groundSearch->SetLabel("WzSimulation::groundSearch");
    WzFlightViews::LoadGenericCockpit();
    flightUserControl.reset(new WzFlightUserControl(*this));
    inFlightMenus.reset(new WzInFlightMenus(*this));
    missionTraffic.reset(new WzMissionTraffic(*this));
    troubles.reset(new WzFlightTroubles(*this));
    sounds.reset(new WzFlightSounds(*this));
    fieldServices.reset(new WzFlightFieldServices(*this));
    collision.reset(new WzFlightCollision(*this));
    terrain.reset(new WzFlightTerrain(*this));
    run.reset(new WzFlightRun(*this));
    subMenu.reset(WzSubMenuBase::maker.Make());
    drawing.reset(WzSimDrawing::maker.Make(*this));
}

// Objects first (their shells and carrier parts, then the items back to the allocators),
// the tables and owned records next; the workers are joined last, with the members.
WzSimulation::~WzSimulation()
{
    for (WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
        air->ClearCollisionShell();
        air->CleanUp();
    }
    for (WzGround *gnd = FindNextGround(nullptr); gnd != nullptr; gnd = FindNextGround(gnd)) {
        gnd->ClearCollisionShell();
        gnd->Prop().CleanUpAircraftCarrierProperty();
        gnd->CleanUp();
    }
    localUser->Initialize();
    airplaneList.CleanUp();
    groundList.CleanUp();
    field.CleanUp();
    WzAirplaneAllocator().CollectGarbage();
    WzGroundAllocator().CollectGarbage();
    airplaneSearch.reset();
    groundSearch.reset();
}

void WzSimulation::SetNetServer(WzNetLaunchSink *server)
{
    netServer = server;
    weaponHolder.SetNetServer(server);
    explosionHolder.SetNetServer(server);
}

void WzSimulation::SetNetClient(WzNetLaunchSink *client)
{
    netClient = client;
    weaponHolder.SetNetClient(client);
    explosionHolder.SetNetClient(client);
}

int WzSimulation::NetServerGetNumConnectedUser(void) const
{
    return netServer != nullptr ? netServer->GetNumConnectedUser() : 0;
}

void WzSimulation::ClearUserInterface(void)
{
    replay->SetReplayDialogActive(KXFALSE);
    inFlightMenus->CloseInFlightDialog();
}

// A flight read only to be looked at or saved never steps, so its workers start with the
// first step rather than with the flight.
KxThreadPool &WzSimulation::GetThreadPool(void)
{
    if (threadPool == nullptr) {
        threadPool.reset(new KxThreadPool(numWorkerThread));
    }
    return *threadPool;
}
