#include "world/wzsiminfo.h"

void WzSimInfo::AirBase::CleanUp(void)
{
    type = BASE_AIRPORT;
    name.Set("");
}
