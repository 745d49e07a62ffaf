/*
 * Empties the readings of a frame and turns an ammunition entry into its display line.
 * WzCockpitIndicationSet::CleanUp passes the call on to each record, and a record either takes a
 * default-built value or empties its list. FormatString writes the selection marks and leaves the
 * text between them to AppendBody. The displayed wait and ReadyToFire share one test, MustWait, so
 * that they agree on when a missile is still waiting.
 */
#include "app/wzcockpitindicationset.h"

#include <cstdio>

#include "base/kxtolerance.h"

namespace {

bool IsAirToAirMissile(int type)
{
    return type == WZWEAPONINDICATION_AIM9 || type == WZWEAPONINDICATION_AIM120 || type == WZWEAPONINDICATION_AIM9X;
}

bool MustWait(int missileWait)
{
    return (double)missileWait > KxTolerance;
}

// "(ALL)" when every generator fitted is selected, else one digit per generator from bit 0
// while the next bit is fitted; nothing for a single generator.
void AppendSmokeSuffix(KxString &body, int selection, int mask)
{
    if (mask == 1) {
        return;
    }
    if ((mask & selection) == mask) {
        body.Append("(ALL)");
        return;
    }
    body.Append("(");
    // The lowest generator comes first: mask 7 with selection 1 gives "(100)", with selection 5
    // "(101)".
    for (int bit = 0; bit < 32 && (mask & (1 << bit)) != 0; ++bit) {
        body.Append((selection & (1 << bit)) != 0 ? "1" : "0");
    }
    body.Append(")");
}

// Appends the line's body without its selection marks to line.
void AppendBody(KxString &line, const WzAmmunitionIndication::Ammunition &a)
{
    // Both start empty, so a type that fills neither appends nothing. With an 11-character number
    // the longest body takes 34 characters and the longest wait 15.
    char body[64] = "", wait[32] = "";
    switch (a.type) {
    case WZWEAPONINDICATION_GUN:
        snprintf(body, sizeof(body), "GUN:%d", a.count);
        break;
    case WZWEAPONINDICATION_AIM9:
        snprintf(body, sizeof(body), "AAM:%d (Short-Range)", a.count);
        snprintf(wait, sizeof(wait), " [%d]", a.missileWait);
        break;
    case WZWEAPONINDICATION_AGM65:
        snprintf(body, sizeof(body), "AGM:%d  ", a.count);
        break;
    case WZWEAPONINDICATION_B500:
        snprintf(body, sizeof(body), "BOM:%d (500lb)  ", a.count);
        break;
    case WZWEAPONINDICATION_RKT:
        snprintf(body, sizeof(body), "RKT:%d  ", a.count);
        break;
    case WZWEAPONINDICATION_FLR:
        snprintf(body, sizeof(body), "FLR:%d  ", a.count);
        break;
    case WZWEAPONINDICATION_AIM120:
        snprintf(body, sizeof(body), "AAM:%d (Mid-Range)", a.count);
        snprintf(wait, sizeof(wait), "  [%d]", a.missileWait);
        break;
    case WZWEAPONINDICATION_B250:
        snprintf(body, sizeof(body), "BOM:%d (250lb) ", a.count);
        break;
    case WZWEAPONINDICATION_SMOKE:
        // Goes straight into line because the suffix grows with the number of generators; body
        // stays empty.
        line.Append("SMOKE");
        AppendSmokeSuffix(line, a.smokeSelection, a.smokeGeneratorMask);
        break;
    case WZWEAPONINDICATION_B500HD:
        snprintf(body, sizeof(body), "BOM:%d (500lb High Drag) ", a.count);
        break;
    case WZWEAPONINDICATION_AIM9X:
        snprintf(body, sizeof(body), "A-AAM:%d (Short-Range)", a.count);
        snprintf(wait, sizeof(wait), " [%d]", a.missileWait);
        break;
    case WZWEAPONINDICATION_FUEL:
        snprintf(body, sizeof(body), "FUEL:%d (%d)  ", a.count, a.fuelLoad);
        break;
    default:
        break;
    }
    line.Append(body);
    // Types without a wait text leave it empty, so a missileWait set on them shows nothing. An
    // AIM9 entry with count 2 and wait 1500 reads "AAM:2 (Short-Range) [1500]".
    if (MustWait(a.missileWait)) {
        line.Append(wait);
    }
}

}  // namespace

// The defaults come from the member initialisers in the header, so a new field that has one is
// reset without a change here.
void WzInstrumentIndication::CleanUp(void)
{
    *this = WzInstrumentIndication();
}

void WzNavReceiverIndication::SetFlag(uint32_t bit, KXBOOL on)
{
    // Other bits are kept: clearing FLAG_SELECTED (1) in flags 9 leaves 8.
    flags = (on == KXTRUE) ? (flags | bit) : (flags & ~bit);
}

void WzVORIndication::CleanUp(void)
{
    *this = WzVORIndication();
}

void WzADFIndication::CleanUp(void)
{
    *this = WzADFIndication();
}

// Resets member by member, so a field added to this record needs its own line here.
void WzRadarIndication::CleanUp(void)
{
    value[0] = 0;
    value[1] = 0;
    contact.CleanUp();
    contact.Shrink();  // an empty list always fits inside the object
}

KxString WzAmmunitionIndication::Ammunition::FormatString(void) const
{
    KxString line;
    FormatString(line);
    return line;
}

void WzAmmunitionIndication::Ammunition::FormatString(KxString &line) const
{
    // Set drops what line held before; both prefixes are two characters wide, which keeps the
    // bodies aligned in a list.
    line.Set(selected == KXTRUE ? ">>" : "  ");
    AppendBody(line, *this);
    if (selected == KXTRUE) {
        line.Append("<<");
    }
}

// The count plays no part: a missile entry with count 0 and no wait still answers KXTRUE.
KXBOOL WzAmmunitionIndication::Ammunition::ReadyToFire(void) const
{
    return (IsAirToAirMissile(type) && MustWait(missileWait)) ? KXFALSE : KXTRUE;
}

void WzAmmunitionIndication::CleanUp(void)
{
    ammo.CleanUp();
    ammo.Shrink();  // an empty list always fits inside the object
}

// A record added to the set must be added here too, or its readings carry over into the next use.
void WzCockpitIndicationSet::CleanUp(void)
{
    inst.CleanUp();
    vor[0].CleanUp();
    vor[1].CleanUp();
    adf.CleanUp();
    radar.CleanUp();
    ammo.CleanUp();
}
