#ifndef WZ_APP_WZPLUGIN_H
#define WZ_APP_WZPLUGIN_H

#include "base/kxarray.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"

// The fixed points at which registered plug-ins are called: once when the world is ready,
// every simulation step, when a frame's foreground is drawn, after the window's buffers were
// swapped, and when the network server frees memory. The program registers none: the list
// stays empty and every hook point returns at once. The world and the simulation are
// handed through as they are, never looked into here. Main thread only.

class WzWorld;
class WzSimulation;

// A plug-in's hook object.
class WzPlugInHook {
public:
    virtual void Initialize(WzWorld *world) = 0;
    virtual void Interval(double &clock, WzWorld *world, WzSimulation *sim) = 0;
    virtual void DrawForeground(double &clock) = 0;
    virtual void WindowBufferSwapped(double &clock, WzWorld *world, WzSimulation *sim) = 0;
    virtual void NetFreeMemory(double &clock, WzWorld *world, WzSimulation *sim) = 0;
    virtual ~WzPlugInHook() = default;
};

// One entry of the list: the plug-in's name and its hook object (not owned; null is skipped).
struct WzPlugInInfo {
    KxString name;
    WzPlugInHook *hook = nullptr;
};

// One region under a point, as a plug-in asks for it; the corners are filled on request.
struct WzTerrainRegionId20080220 {
    int id = 0;
    const char *tag = nullptr;
    KxVec3 origin;
    KxVec3 corner[4];
};

extern KxArray<WzPlugInInfo> wzPlugInList;

void WzLoadPlugIn(void);  // this program loads no plug-in
void WzFreePlugIn(void);
bool WzPlugInIsAnyHooked(void);  // whether an entry has a hook object, which the hook points would call

// Each calls the hook of every entry, first to last; entries that a hook appends are
// called in the same pass. The world passed to the step, draw and network hooks is the one
// that owns the simulation (given by the caller, which knows both).
void WzPlugInCallInitialize(WzWorld *world);
void WzPlugInCallInterval(double &clock, WzWorld *world, WzSimulation *sim);
void WzPlugInCallDrawForeground(double &clock);
void WzPlugInCallWindowBufferSwapped(double &clock, WzWorld *world, WzSimulation *sim);
void WzPluginCallNetFreeMemory(double &clock, WzWorld *world, WzSimulation *sim);

#endif
