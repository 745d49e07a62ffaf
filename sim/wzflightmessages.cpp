#include "sim/wzsimulation.h"

// The first free slot in index order; with none free, the one that would disappear first
// (the lowest index among equals).
void WzSimulation::AddTimedMessageWithNoLog(const char *msg) const
{
    int slot = -1;
    for (int i = 0; i < WzTimedMessage::NUM_SLOT && slot < 0; ++i) {
        if (timedMessage[i].IsFree() == KXTRUE) {
            slot = i;
        }
    }
    if (slot < 0) {
        slot = 0;
        for (int i = 1; i < WzTimedMessage::NUM_SLOT; ++i) {
            if (timedMessage[i].timeLeft < timedMessage[slot].timeLeft) {
                slot = i;
            }
        }
    }
    timedMessage[slot].timeLeft = WzTimedMessage::showTime;
    timedMessage[slot].message.SetUTF8String(msg);
}

void WzSimulation::AddTimedMessage(const char *msg)
{
    AddTimedMessageWithNoLog(msg);
    WzSimulationEvent e;
    e.eventType = WZSIMEVENT_TXTEVT;
    e.str.Set(msg);
    AddEvent(e);
}

void WzSimulation::ClearTimedMessage(void)
{
    for (WzTimedMessage &slot : timedMessage) {
        slot.timeLeft = 0.0;
        slot.message.Set(nullptr);
    }
}

void WzSimulation::SimCountDownTimedMessage(const double &dt)
{
    for (WzTimedMessage &slot : timedMessage) {
        if (slot.timeLeft > 0.0) {
            slot.timeLeft = (slot.timeLeft > dt ? slot.timeLeft - dt : 0.0);
        }
    }
}

const WzTimedMessage *WzSimulation::GetTimedMessage(int slot) const
{
    return (0 <= slot && slot < WzTimedMessage::NUM_SLOT) ? &timedMessage[slot] : nullptr;
}
