// The slot offsets of the air-show formations, in units of the spacing, in the leader's axes
// (x right, y up, z forward); slot 1 is the leader.

#include "airshow/wzairshowcontrol.h"

namespace {

// Gives the place of an airplane in an air-show formation as an offset from the leader. Each
// formation is a constant table of unit offsets, and the public getters pass their table to
// SlotOf, which checks the slot, picks the row and scales it by the spacing. The table order is
// the slot numbering, so moving a row moves the airplane that flies it.
struct Offset {
    double x, y, z;
};

const Offset deltaSlots[] = {{0, 0, 0}, {-1, -0.2, -1}, {1, -0.2, -1}, {0, -0.4, -2}, {-2, -0.4, -2}, {2, -0.4, -2}};
const Offset diamond9Slots[] = {{0, 0, 0},     {-1, -0.2, -1}, {1, -0.2, -1}, {0, -0.4, -2}, {-2, -0.4, -2},
                                {2, -0.4, -2}, {-1, -0.6, -3}, {1, -0.6, -3}, {0, -0.8, -4}};
const Offset arrowheadSlots[] = {{0, 0, 0}, {-1, -0.6, -2.8}, {1, -0.6, -2.8}, {0, -0.4, -1.8}};
const Offset lancasterSlots[] = {{0, 0, 0},     {-1, -0.2, -1}, {1, -0.2, -1},  {-2.8, -0.2, -1}, {2.8, -0.2, -1},
                                 {0, -0.4, -2}, {0, -0.6, -4},  {-1, -0.8, -5}, {1, -0.8, -5}};
const Offset champaignSlots[] = {{0, 0, 0},      {-1, -0.2, -1}, {1, -0.2, -1},  {-2, -0.4, -2}, {2, -0.4, -2},
                                 {-1, -0.6, -4}, {1, -0.6, -4},  {-1, -0.8, -6}, {1, -0.8, -6}};
const Offset swan9Slots[] = {{0, 0, 0},       {-1, -1, -4.8},   {1, -1, -4.8},   {0, -0.4, -2}, {-3, -1.4, -6.4},
                             {3, -1.4, -6.4}, {-2, -1.2, -5.6}, {2, -1.2, -5.6}, {0, -0.8, -4}};
const Offset apollo9Slots[] = {{0, 0, 0},     {-1, -0.2, -1}, {1, -0.2, -1}, {0, -0.4, -2}, {-2, -0.8, -4},
                               {2, -0.8, -4}, {-1, -0.6, -3}, {1, -0.6, -3}, {0, -0.8, -4}};

// The table is taken by array reference, so n is its row count and the slot limit follows when a
// row is added. With deltaSlots, slot 2 and a spacing of 10, row 1 is taken and pos becomes (-10,
// -2, -10).
template <size_t n>
KXBOOL SlotOf(KxVec3 &pos, const Offset (&table)[n], int slot, const double &spacing)
{
    // slot < 1 is tested first, so the cast to size_t never sees a negative number. pos is zeroed
    // on failure, which equals the leader's own place; only the return value tells them apart.
    if (slot < 1 || (size_t)slot > n) {
        pos = KxVec3(0.0, 0.0, 0.0);
        return KXFALSE;
    }
    const Offset &o = table[slot - 1];
    pos = KxVec3(o.x, o.y, o.z) * spacing;
    return KXTRUE;
}

}  // namespace

KXBOOL WzAirshowControl::GetDeltaPosition(KxVec3 &pos, int slot, const double &spacing)
{
    return SlotOf(pos, deltaSlots, slot, spacing);
}

// The first six rows equal the delta's, so slots 1 to 6 agree in both formations.
KXBOOL WzAirshowControl::GetDiamond9Position(KxVec3 &pos, int slot, const double &spacing)
{
    return SlotOf(pos, diamond9Slots, slot, spacing);
}

// Only four slots; slot 4 flies ahead of slots 2 and 3, at -1.8 against -2.8.
KXBOOL WzAirshowControl::GetArrowheadPosition(KxVec3 &pos, int slot, const double &spacing)
{
    return SlotOf(pos, arrowheadSlots, slot, spacing);
}

KXBOOL WzAirshowControl::GetLancasterPosition(KxVec3 &pos, int slot, const double &spacing)
{
    return SlotOf(pos, lancasterSlots, slot, spacing);
}

KXBOOL WzAirshowControl::GetChampaignPosition(KxVec3 &pos, int slot, const double &spacing)
{
    return SlotOf(pos, champaignSlots, slot, spacing);
}

KXBOOL WzAirshowControl::GetSwan9Position(KxVec3 &pos, int slot, const double &spacing)
{
    return SlotOf(pos, swan9Slots, slot, spacing);
}

KXBOOL WzAirshowControl::GetApollo9Position(KxVec3 &pos, int slot, const double &spacing)
{
    return SlotOf(pos, apollo9Slots, slot, spacing);
}
