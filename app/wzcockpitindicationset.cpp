#include "app/wzcockpitindicationset.h"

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
    for (int bit = 0; bit < 32 && (mask & (1 << bit)) != 0; ++bit) {
        body.Append((selection & (1 << bit)) != 0 ? "1" : "0");
    }
    body.Append(")");
}

// The line's body without its selection marks.
KxString FormatBody(const WzAmmunitionIndication::Ammunition &a)
{
    KxString body, wait;
    switch (a.type) {
    case WZWEAPONINDICATION_GUN:
        body.Printf("GUN:%d", a.count);
        break;
    case WZWEAPONINDICATION_AIM9:
        body.Printf("AAM:%d (Short-Range)", a.count);
        wait.Printf(" [%d]", a.missileWait);
        break;
    case WZWEAPONINDICATION_AGM65:
        body.Printf("AGM:%d  ", a.count);
        break;
    case WZWEAPONINDICATION_B500:
        body.Printf("BOM:%d (500lb)  ", a.count);
        break;
    case WZWEAPONINDICATION_RKT:
        body.Printf("RKT:%d  ", a.count);
        break;
    case WZWEAPONINDICATION_FLR:
        body.Printf("FLR:%d  ", a.count);
        break;
    case WZWEAPONINDICATION_AIM120:
        body.Printf("AAM:%d (Mid-Range)", a.count);
        wait.Printf("  [%d]", a.missileWait);
        break;
    case WZWEAPONINDICATION_B250:
        body.Printf("BOM:%d (250lb) ", a.count);
        break;
    case WZWEAPONINDICATION_SMOKE:
        body.Set("SMOKE");
        AppendSmokeSuffix(body, a.smokeSelection, a.smokeGeneratorMask);
        break;
    case WZWEAPONINDICATION_B500HD:
        body.Printf("BOM:%d (500lb High Drag) ", a.count);
        break;
    case WZWEAPONINDICATION_AIM9X:
        body.Printf("A-AAM:%d (Short-Range)", a.count);
        wait.Printf(" [%d]", a.missileWait);
        break;
    case WZWEAPONINDICATION_FUEL:
        body.Printf("FUEL:%d (%d)  ", a.count, a.fuelLoad);
        break;
    default:
        break;
    }
    if (MustWait(a.missileWait)) {
        body.Append(wait.Txt());
    }
    return body;
}

}  // namespace

void WzInstrumentIndication::CleanUp(void)
{
    *this = WzInstrumentIndication();
}

void WzNavReceiverIndication::SetFlag(uint32_t bit, KXBOOL on)
{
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

void WzRadarIndication::CleanUp(void)
{
    value[0] = 0;
    value[1] = 0;
    contact.CleanUp();
    contact.Shrink();  // an empty list always fits inside the object
}

KxString WzAmmunitionIndication::Ammunition::FormatString(void) const
{
    const KxString body = FormatBody(*this);
    KxString line;
    if (selected == KXTRUE) {
        line.Printf(">>%s<<", body.Txt());
    } else {
        line.Printf("  %s", body.Txt());
    }
    return line;
}

KXBOOL WzAmmunitionIndication::Ammunition::ReadyToFire(void) const
{
    return (IsAirToAirMissile(type) && MustWait(missileWait)) ? KXFALSE : KXTRUE;
}

void WzAmmunitionIndication::CleanUp(void)
{
    ammo.CleanUp();
    ammo.Shrink();  // an empty list always fits inside the object
}

void WzCockpitIndicationSet::CleanUp(void)
{
    inst.CleanUp();
    vor[0].CleanUp();
    vor[1].CleanUp();
    adf.CleanUp();
    radar.CleanUp();
    ammo.CleanUp();
}
