#include "platform/wzmouse.h"

#include "platform/wzwindow.h"

namespace {

KXBOOL Flag(int state)
{
    return state != 0 ? KXTRUE : KXFALSE;
}

}  // namespace

void WzMouse(KXBOOL &left, KXBOOL &middle, KXBOOL &right, int &x, int &y)
{
    int lb = 0, mb = 0, rb = 0;
    WzGetMouseState(lb, mb, rb, x, y);
    left = Flag(lb);
    middle = Flag(mb);
    right = Flag(rb);
}

int WzGetMouseEvent(KXBOOL &left, KXBOOL &middle, KXBOOL &right, int &x, int &y)
{
    int lb = 0, mb = 0, rb = 0;
    const int event = WzGetMouseEvent(lb, mb, rb, x, y);
    left = Flag(lb);
    middle = Flag(mb);
    right = Flag(rb);
    return event;
}

void WzDiscardMouseEvents(void)
{
    WzPollDevice();
    int lb = 0, mb = 0, rb = 0, x = 0, y = 0;
    while (WzGetMouseEvent(lb, mb, rb, x, y) != WZMOUSEEVENT_NONE) {
    }
}
