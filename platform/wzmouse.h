#ifndef KX_PLATFORM_WZMOUSE_H
#define KX_PLATFORM_WZMOUSE_H

#include "base/kxdefs.h"

// The window layer's mouse with its buttons as flags: KXTRUE while a button is held.
void WzMouse(KXBOOL &left, KXBOOL &middle, KXBOOL &right, int &x, int &y);  // the current state
int WzGetMouseEvent(KXBOOL &left, KXBOOL &middle, KXBOOL &right, int &x,
                    int &y);      // removes the oldest mouse event; its WZMOUSEEVENT_ code and the state it carries
void WzDiscardMouseEvents(void);  // polls the devices, then drops every buffered mouse event (the clicks made meanwhile start nothing)

#endif
