#include "sim/wzsimulation.h"

KxListAllocator<WzAirplane> &WzAirplaneAllocator(void)
{
    static KxListAllocator<WzAirplane> allocator(128);
    return allocator;
}

KxListAllocator<WzGround> &WzGroundAllocator(void)
{
    static KxListAllocator<WzGround> allocator(128);
    return allocator;
}

WzSimulation::WzSimulation(WzWorld *world)
    : threadPool(numWorkerThread), world(world), currentTime(0.0), endTime(0.0), localUser(new WzLocalUser), airplaneList(WzAirplaneAllocator()),
      groundList(WzGroundAllocator()), fieldIsSet(KXFALSE), airplaneSearch(new KxHashTable<WzAirplane *>(128)), groundSearch(new KxHashTable<WzGround *>(128)),
      groundObjectTopHeight(0.0), nextAirRecordTime(0.05), nextGndRecordTime(1.0), nextAutoControlTime(0.025), lastAutoControlTime(0.0), paused(KXFALSE),
      canContinue(KXTRUE), environment(WZDAY), fogColor(0.6, 0.6, 0.6), fieldSpecular(KXFALSE), viewTargetAirplane(nullptr), viewSecondAirplane(nullptr),
      viewReferenceObject(nullptr), terminate(KXFALSE), allowedWeaponType(0xffffffffu), showUserNameMasterSwitch(KXTRUE), needRedraw(KXFALSE),
      weaponHolder(this), weather(new WzWeather), startWeather(new WzWeather), cfgPtr(new WzFlightConfig)
{
    skyColor.SetIntRGB(0, 128, 192);
    groundColor.SetIntRGB(0, 0, 160);
    airplaneSearch->SetLabel("WzSimulation::airplaneSearch");
    groundSearch->SetLabel("WzSimulation::groundSearch");
    lattice.SetUp(KxVec2(-20000.0, -20000.0), KxVec2(20000.0, 20000.0), 64, 64);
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
