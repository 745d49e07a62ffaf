#ifndef WZ_RESETTOOL_WZGUI3DAPP_H
#define WZ_RESETTOOL_WZGUI3DAPP_H

#include "base/kxdefs.h"

// The reset tool's application functions, which its main loop calls: the start after the
// window is open, one step, whether to end, and the clean-up. The state is the tool's one
// canvas and its end flag, set by Exit or a confirmed File/Exit and never cleared.
// Main thread only.

void WzGui3DAppSetGuiLook(void);           // the toolkit's look: the simulator's colours, fixed sizes
void WzGui3DAppInitialize(void);           // program directory, language file, canvas, shared renderers
KXBOOL WzGui3dAppMustTerminate(void);      // the end flag
void WzGui3dAppSetMustTerminate(void);     // sets the end flag: the loop ends after the current step
int WzGui3dAppSleepIntervalInMS(void);     // 10: the pause after every step
void WzGui3DAppIntervalCallBack(void);     // one step of the canvas
void WzGui3DAppLocalIntervalHook(void *);  // the same, in the window layer's interval-callback form
void WzGui3dAppCleanUp(void);              // deletes the shared renderers, then the canvas

#endif
