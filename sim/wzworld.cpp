#include "sim/wzworld.h"

#include "sim/wzworldallocator.h"

WzWorld::InitializationOption WzWorld::InitializationOption::All(void)
{
    InitializationOption opt;
    opt.airplaneFromProgramDir = opt.airplaneFromUserDir = KXTRUE;
    opt.fieldFromProgramDir = opt.fieldFromUserDir = KXTRUE;
    opt.groundFromProgramDir = opt.groundFromUserDir = KXTRUE;
    return opt;
}

KxListAllocator<WzAirplaneTemplate> &WzAirplaneTemplateAllocator(void)
{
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
}

WzWorld::~WzWorld()
{
    airplaneTemplate.CleanUp();
    groundTemplate.CleanUp();
    fieldTemplate.CleanUp();
    WzAirplaneTemplateAllocator().CollectGarbage();
    WzGroundTemplateAllocator().CollectGarbage();
    WzFieldTemplateAllocator().CollectGarbage();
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
