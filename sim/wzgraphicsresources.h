#ifndef WZ_SIM_WZGRAPHICSRESOURCES_H
#define WZ_SIM_WZGRAPHICSRESOURCES_H

// The one place where a program that drew frees its GPU objects before its window and
// OpenGL context go, on every road out (its normal end, a failed script, a fatal error
// through KxExit): the shared buffer manager's buffers and the common textures deleted,
// every scenery and solid-cloud cache told that its objects go with the context, the
// renderers and picture textures deleted. Owners keep their models and handles; what they
// return afterwards (a static weapon shape or a flight destroyed at exit) makes no OpenGL
// call, and a window opened later makes everything again on its next use. Main thread,
// the context current.
void WzFreeGraphicsResources(void);

#endif
