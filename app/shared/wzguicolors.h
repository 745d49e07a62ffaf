#ifndef WZ_APP_SHARED_WZGUICOLORS_H
#define WZ_APP_SHARED_WZGUICOLORS_H

// The simulator's colours of the in-window GUI toolkit (WzGuiObject's class-wide defaults:
// dialogs, tabs, items, lists and their active forms), which karvelon and the reset tool
// both set at start. Main thread only, before dialogs are made.
void WzSetGuiColors(void);

#endif
