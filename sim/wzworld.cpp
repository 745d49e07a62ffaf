/*
 * Ties the type catalogue and the single flight to the world's lifetime. The three lists draw
 * their entries from allocators shared by all worlds, so construction and destruction deal with
 * those pools too. The calls that work on the flight test the pointer first, and PrepareSimulation
 * is the one that creates it.
 */
#include "sim/wzworld.h"

#include "app/shared/wzfilename.h"
#include "sim/wzflightextensions.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"
#include "sim/wzworldallocator.h"

WzWorld::InitializationOption WzWorld::InitializationOption::All(void)
{
    // The flags start as KXFALSE, so one added to the struct stays off here until it is set too.
    InitializationOption opt;
    opt.airplaneFromProgramDir = opt.airplaneFromUserDir = KXTRUE;
    opt.fieldFromProgramDir = opt.fieldFromUserDir = KXTRUE;
    opt.groundFromProgramDir = opt.groundFromUserDir = KXTRUE;
    return opt;
}

KxListAllocator<WzAirplaneTemplate> &WzAirplaneTemplateAllocator(void)
{
    // Built on the first call, which the world's constructor makes, so the allocator is complete
    // before the world is and outlives even a static world.
    static KxListAllocator<WzAirplaneTemplate> allocator(16);
    return allocator;
}

KxListAllocator<WzGroundTemplate> &WzGroundTemplateAllocator(void)
{
    static KxListAllocator<WzGroundTemplate> allocator(16);
    return allocator;
}

KxListAllocator<WzFieldTemplate> &WzFieldTemplateAllocator(void)
{
    static KxListAllocator<WzFieldTemplate> allocator(16);
    return allocator;
}

WzWorld::WzWorld()
    : airplaneTemplate(WzAirplaneTemplateAllocator()), groundTemplate(WzGroundTemplateAllocator()), fieldTemplate(WzFieldTemplateAllocator()), lastErrorCode(0)
{
    // The blocks of entries outlive the worlds that draw from them: an entry a world lets go
    // holds none of its names, paths, lines or property, and the next world finds it new.
    airplaneTemplate.SetRemakeDeletedValues(KXTRUE);
    groundTemplate.SetRemakeDeletedValues(KXTRUE);
    fieldTemplate.SetRemakeDeletedValues(KXTRUE);
    extensionRegistry.RegisterKnownExtension();
}

WzWorld::~WzWorld()
{
    // The flight goes first: its objects were made from the catalogue's entries.
    simulation.reset();
    airplaneTemplate.CleanUp();
    groundTemplate.CleanUp();
    fieldTemplate.CleanUp();
    // The lists are emptied first, so their entries are back in the allocators when the free
    // blocks are collected.
    WzAirplaneTemplateAllocator().CollectGarbage();
    WzGroundTemplateAllocator().CollectGarbage();
    WzFieldTemplateAllocator().CollectGarbage();
}

void WzWorld::RegisterExtension(std::shared_ptr<WzSimExtensionBase> ext)
{
    if (simulation != nullptr) {
        simulation->GetExtensions().RegisterExtension(std::move(ext));
    }
}

int WzWorld::GetLastError(void)
{
    const int code = lastErrorCode;
    lastErrorCode = 0;
    return code;
}

const wchar_t *WzWorld::GetLastErrorMessage(void) const
{
    return lastErrorMessage.Txt();
}

KXRESULT WzWorld::PrepareSimulation(void)
{
    if (simulation == nullptr) {
        simulation.reset(new WzSimulation(this));
    }
    // The load's result is not passed on here; ApplyConfig is the call that returns it.
    simulation->GetFlightEnvironment().LoadConfigFile(WzGetConfigFile(), KXTRUE);
    return KXOK;
}

KXRESULT WzWorld::TerminateSimulation(void)
{
    if (simulation == nullptr) {
        return KXERR;
    }
    // Pointers obtained from GetSimulation dangle after this.
    simulation.reset();
    return KXOK;
}

KXRESULT WzWorld::ApplyConfig(KXBOOL apply)
{
    if (simulation == nullptr) {
        return KXERR;
    }
    return simulation->GetFlightEnvironment().LoadConfigFile(WzGetConfigFile(), apply);
}
