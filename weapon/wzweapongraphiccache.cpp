/*
 * Empties the line, point and triangle stores of one function-local static cache object.
 */
#include "weapon/wzweapongraphiccache.h"

WzWeaponGraphicCache &WzWeaponGraphicCache::GetCache(void)
{
    static WzWeaponGraphicCache cache;
    return cache;
}

void WzWeaponGraphicCache::CleanUp(void)
{
    lineStore.CleanUp();
    pointStore.CleanUp();
    triangleStore.CleanUp();
}
