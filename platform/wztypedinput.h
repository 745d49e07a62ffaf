#ifndef KX_PLATFORM_WZTYPEDINPUT_H
#define KX_PLATFORM_WZTYPEDINPUT_H

#include "platform/wzwindow.h"

const int wzEveryWaitingKey = 1 << 30;  // a key limit that takes every waiting key code

// Hands the waiting key codes and typed characters over in the order they were typed, at
// most keyLimit key codes: the characters typed before each key code go first, and after
// the last key code taken those typed before the next one (a key's own character follows
// its key code). A reader that takes the key codes and then every character would apply a
// Backspace typed between two letters after both.
template <class OnKey, class OnChar>
void WzTakeTypedInOrder(int keyLimit, OnKey onKey, OnChar onChar)
{
    for (int taken = 0;; ++taken) {
        for (int ch = WzInkeyCharBeforeNextKey(); ch != 0; ch = WzInkeyCharBeforeNextKey()) {
            onChar(ch);
        }
        const int key = taken < keyLimit ? WzInkey() : 0;
        if (key == 0) {
            return;
        }
        onKey(key);
    }
}

#endif
