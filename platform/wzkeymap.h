#ifndef KX_PLATFORM_WZKEYMAP_H
#define KX_PLATFORM_WZKEYMAP_H

#include "platform/wzkeycode.h"

// Key names (as written in files and scripts) and the translation of X key symbols into
// key codes and typed characters. The X tables are filled by WzXCreateKeyMapping, which the
// window layer calls when the window opens; until then every lookup gives 0.
// Main thread only.

const char *WzKeyCodeToString(int code);  // name of a key code, "(Undefined keycode)" outside 0 to 110
int WzStringToKeyCode(const char *name);  // key code of a name, any letter case; 0 for null or no such name

void WzXCreateKeyMapping(void);       // clears and fills the three X translation tables
int WzXKeySymToWzkey(int keySymbol);  // key code of an X key symbol; 0 outside 0 to 0xFFFF
int WzXKeySymToChar(int keySymbol);   // typed character (0 to 255) of an X key symbol; 0 outside 0 to 0xFFFF
int WzXWzkeyToKeySym(int code);       // X key symbol of a key code; 0 outside 0 to 110

#endif
