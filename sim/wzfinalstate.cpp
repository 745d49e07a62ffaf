/*
 * Sorts the end of a flight into one kind from its last recorded state and a landed flag, then
 * turns that kind into a yes or no or into words for the player.
 */
#include "sim/wzfinalstate.h"

#include "world/wzairplane.h"

WzFinalState::KIND WzFinalState::Of(const WzAirplane &air)
{
    return Of(air.GetFinalState(), air.HasLandedSinceLastPlacement());
}

WzFinalState::KIND WzFinalState::Of(WZFLIGHTSTATE state, KXBOOL landed)
{
    switch (state) {
    case WZFLYING:
    case WZSTALL:
        return FLYING;
    case WZGROUND:
        // The state alone proves no landing: an airplane still waiting to take off has it too.
        return landed == KXTRUE ? LANDED : NOTTAKENOFF;
    case WZGROUNDSTATIC:
        return landed == KXTRUE ? LANDEDSTOPPED : NOTTAKENOFF;
    case WZOVERRUN:
        return OVERRUN;
    case WZDEAD:
    case WZDEADSPIN:
    case WZDEADFLATSPIN:
        return DEAD;
    }
    // No case matched, as when a record holds a byte that is no WZFLIGHTSTATE value.
    return UNKNOWN;
}

KXBOOL WzFinalState::HasLanded(KIND kind)
{
    return kind == LANDED || kind == LANDEDSTOPPED ? KXTRUE : KXFALSE;
}

const char *WzFinalState::QuestionText(KIND kind)
{
    switch (kind) {
    case FLYING:
        return "STILL FLYING, NOT LANDED";
    case LANDED:
        return "LANDED, NOT STOPPED";
    case LANDEDSTOPPED:
        return "LANDED AND SAFELY STOPPED";
    case NOTTAKENOFF:
        return "ON THE GROUND, NOT TAKEN OFF";
    case OVERRUN:
        return "OVERRUN";
    case DEAD:
        return "DEAD";
    case UNKNOWN:
        break;
    }
    return "UNKNOWN";
}
