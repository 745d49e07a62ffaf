#ifndef WZ_SIM_WZTIMEDMESSAGE_H
#define WZ_SIM_WZTIMEDMESSAGE_H

#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxtolerance.h"

// One of a flight's on-screen message slots: a text and the simulated seconds it stays. A
// slot whose time is not above KxTolerance is free; the others are shown.
class WzTimedMessage {
public:
    enum { NUM_SLOT = 10 };                   // slots a flight holds
    static constexpr double showTime = 15.0;  // s a new message stays

    KXBOOL IsFree(void) const { return timeLeft <= KxTolerance ? KXTRUE : KXFALSE; }

    double timeLeft = 0.0;  // s
    KxWString message;      // the text, from UTF-8
};

#endif
