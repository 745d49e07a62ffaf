#ifndef WZ_SIM_WZWORLDALLOCATOR_H
#define WZ_SIM_WZWORLDALLOCATOR_H

#include "base/kxlistallocator.h"
#include "world/wzairplanetemplate.h"
#include "world/wzfieldtemplate.h"
#include "world/wzgroundtemplate.h"

// The process-wide item blocks (16 entries each) of the catalogue lists, made on first use
// and destroyed at exit, after every world that drew from them. Main thread only.
KxListAllocator<WzAirplaneTemplate> &WzAirplaneTemplateAllocator(void);
KxListAllocator<WzGroundTemplate> &WzGroundTemplateAllocator(void);
KxListAllocator<WzFieldTemplate> &WzFieldTemplateAllocator(void);

#endif
