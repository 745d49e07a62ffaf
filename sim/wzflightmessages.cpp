/*
 * Keeps a fixed set of on-screen texts, each with its own countdown. A new text takes a slot,
 * simulated time runs the slot down to zero, and the recording variant also adds a text event to
 * the flight's events.
 */
#include "sim/wzflightmessages.h"

#include "sim/wzflightevents.h"
#include "sim/wzsimulation.h"

WzFlightMessages::WzFlightMessages(WzSimulation &sim) : sim(sim) {}

// The first free slot in index order; with none free, the one that would disappear first
// (the lowest index among equals).
void WzFlightMessages::AddTimedMessageWithNoLog(const char *msg)
{
    int slot = -1;
    for (int i = 0; i < WzTimedMessage::NUM_SLOT && slot < 0; ++i) {
        if (slots[i].IsFree() == KXTRUE) {
            slot = i;
        }
    }
    if (slot < 0) {
        slot = 0;
        for (int i = 1; i < WzTimedMessage::NUM_SLOT; ++i) {
            // The strict comparison settles ties: with 3.0, 2.0 and 2.0 s left in the first three
            // slots, slot 1 is chosen over slot 2.
            if (slots[i].timeLeft < slots[slot].timeLeft) {
                slot = i;
            }
        }
    }
    slots[slot].timeLeft = WzTimedMessage::showTime;
    slots[slot].message.SetUTF8String(msg);
}

void WzFlightMessages::AddTimedMessage(const char *msg)
{
    AddTimedMessageWithNoLog(msg);
    WzSimulationEvent e;
    e.eventType = WZSIMEVENT_TXTEVT;
    e.str.Set(msg);
    sim.GetEvents().AddEvent(e);
}

void WzFlightMessages::ClearTimedMessage(void)
{
    for (WzTimedMessage &slot : slots) {
        slot.timeLeft = 0.0;
        slot.message.Set(nullptr);
    }
}

void WzFlightMessages::SimCountDownTimedMessage(const double &dt)
{
    for (WzTimedMessage &slot : slots) {
        if (slot.timeLeft > 0.0) {
            // Clamped, so 0.03 s left with a dt of 0.05 s ends at 0.0 and not at -0.02.
            slot.timeLeft = (slot.timeLeft > dt ? slot.timeLeft - dt : 0.0);
        }
    }
}

const WzTimedMessage *WzFlightMessages::GetTimedMessage(int slot) const
{
    return (0 <= slot && slot < WzTimedMessage::NUM_SLOT) ? &slots[slot] : nullptr;
}
