#ifndef WZ_SIM_WZFINALSTATE_H
#define WZ_SIM_WZFINALSTATE_H

#include "base/kxdefs.h"
#include "vehicle/wzairplaneproperty.h"

class WzAirplane;

// What an airplane's flight came to, read from its record: the state of the last sample, and
// whether it came down from the air since it was last put somewhere (a start or a reset to
// it). An airplane on the ground that never flew since then has not landed. The end-of-flight
// question, the result's pages and the landing goals all tell this one answer, so that they
// never contradict one another.
class WzFinalState {
public:
    enum KIND {
        FLYING,         // in the air, flying or stalled
        LANDED,         // came down and rolls on
        LANDEDSTOPPED,  // came down and stands still
        NOTTAKENOFF,    // on the ground without having come down there: it never took off
        OVERRUN,        // ran off the runway on the ground
        DEAD,
        UNKNOWN  // a state byte of no known state
    };

    static KIND Of(const WzAirplane &air);               // from the airplane's record
    static KIND Of(WZFLIGHTSTATE state, KXBOOL landed);  // of a last state and whether a touch-down came before it
    static KXBOOL HasLanded(KIND kind);                  // LANDED or LANDEDSTOPPED
    static const char *QuestionText(KIND kind);          // the end-of-flight question's words, in capitals
};

#endif
