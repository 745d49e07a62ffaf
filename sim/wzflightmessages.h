#ifndef WZ_SIM_WZFLIGHTMESSAGES_H
#define WZ_SIM_WZFLIGHTMESSAGES_H

#include "base/kxdefs.h"
#include "sim/wztimedmessage.h"

class WzSimulation;

// The timed messages of one flight: ten on-screen slots, each a text that stays for 15 s of
// simulated time, drawn in slot order. A message shown is recorded as a text event
// (WzSimulation::GetEvents), so that a replay and a saved flight show it again; a played
// text event shows its text without recording it a second time.
//
// The flight (WzSimulation) makes one with itself and owns it for its whole life
// (WzSimulation::GetMessages); the flight's lookup messages (WzSimulationLookup) are these.
// Main thread only.
//
// Files: wzflightmessages.cpp.
class WzFlightMessages {
public:
    explicit WzFlightMessages(WzSimulation &sim);  // the messages of sim; every slot free and empty
    WzFlightMessages(const WzFlightMessages &) = delete;
    WzFlightMessages &operator=(const WzFlightMessages &) = delete;

    // Showing
    void AddTimedMessage(const char *msg);           // UTF-8 (null: empty) shown 15 s and recorded as a text event at the clock
    void AddTimedMessageWithNoLog(const char *msg);  // shown, not recorded
    void ClearTimedMessage(void);                    // every slot free and empty

    // Time and drawing
    void SimCountDownTimedMessage(const double &dt);        // every slot's time lowered by dt (s), down to 0; once per sub-step
    const WzTimedMessage *GetTimedMessage(int slot) const;  // slot 0 to 9, drawn in this order; null for another index

private:
    WzSimulation &sim;
    WzTimedMessage slots[WzTimedMessage::NUM_SLOT];  // all free and empty
};

#endif
