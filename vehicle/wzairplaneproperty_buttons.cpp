/*
 * Held button flags become single presses, then queued codes, and finally shots or selector
 * changes. ProcessVirtualButtonPress finds fresh presses by comparing buttonNow with buttonBefore,
 * appends their codes to weapons.virtualButtonQueue and lets RunVirtualButtonQueue take them from
 * the front; at most one press acts in a call, and those behind it wait for a later one. The
 * weapon of choice, set directly or by cycling, decides what the general fire button releases.
 * IsFiringGun and IsTrailingSmoke bypass the queue and read the held flags directly, so they
 * answer for as long as a button is down.
 */
#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

// The weapon-of-choice cycle.
const WZWEAPONTYPE weaponCycle[] = {WZWEAPON_GUN,  WZWEAPON_AIM9, WZWEAPON_AIM9X,  WZWEAPON_AIM120, WZWEAPON_AGM65, WZWEAPON_RKT,
                                    WZWEAPON_B500, WZWEAPON_B250, WZWEAPON_B500HD, WZWEAPON_FLR,    WZWEAPON_FUEL,  WZWEAPON_SMK};
const int numWeaponCycle = (int)(sizeof(weaponCycle) / sizeof(weaponCycle[0]));
// With twelve entries, 48 steps make four rounds; one round already reaches each kind, step 12
// landing back on the current one.
const int maxCycleStep = 48;

}  // namespace

// Asking consumes the press by marking buttonBefore, so a second call during the same hold gets
// KXFALSE. The button must be a valid index into both arrays.
KXBOOL WzAirplaneProperty::IsButtonJustPressed(int button)
{
    if (buttonBefore[button] != KXTRUE && buttonNow[button] == KXTRUE) {
        buttonBefore[button] = KXTRUE;
        return KXTRUE;
    }
    return KXFALSE;
}

void WzAirplaneProperty::SetAllVirtualButton(KXBOOL on)
{
    for (int button = 0; button < WzFlightControl::numButton; ++button) {
        // Setting this button too would make the next ProcessVirtualButtonPress step the smoke
        // selector.
        if (button != WzFlightControl::BUTTON_CYCLESMOKESELECTOR) {
            SetButton(button, on);
        }
    }
}

void WzAirplaneProperty::ReleaseVirtualButton(void)
{
    for (int button = 0; button < WzFlightControl::numButton; ++button) {
        // Clearing buttonBefore as well lets a button that is set again count as a fresh press.
        buttonNow[button] = buttonBefore[button] = KXFALSE;
    }
    smokeSelector = 255;
}

void WzAirplaneProperty::PressVirtualButton(VIRTUALBUTTON code)
{
    weapons.virtualButtonQueue.AppendItem(code);
}

KXBOOL WzAirplaneProperty::ProcessVirtualButtonPress(KXBOOL &bombBayRequest, WZWEAPONTYPE &kind, const double &time, WzWeaponHolder &holder, WzExistence *owner)
{
    bombBayRequest = KXFALSE;
    // The row order decides between presses found in the same call: with fire and cycle both fresh
    // and the queue empty, the present weapon fires now and the cycling code waits for the next
    // call.
    const struct {
        int button;
        VIRTUALBUTTON code;
    } presses[] = {
        {WzFlightControl::BUTTON_FIREWEAPON, VIRTUALBUTTON_FIREWEAPON},
        {WzFlightControl::BUTTON_FIREAAM, VIRTUALBUTTON_FIREAAM},
        {WzFlightControl::BUTTON_FIREAGM, VIRTUALBUTTON_FIREAGM},
        {WzFlightControl::BUTTON_FIREROCKET, VIRTUALBUTTON_FIREROCKET},
        {WzFlightControl::BUTTON_CYCLESMOKESELECTOR, VIRTUALBUTTON_CYCLESMOKESELECTOR},
        {WzFlightControl::BUTTON_DROPBOMB, VIRTUALBUTTON_DROPBOMB},
        {WzFlightControl::BUTTON_DISPENSEFLARE, VIRTUALBUTTON_DISPENSEFLARE},
        {WzFlightControl::BUTTON_SELECTWEAPON, VIRTUALBUTTON_CYCLEWEAPON},
    };
    for (const auto &press : presses) {
        if (IsButtonJustPressed(press.button) == KXTRUE) {
            PressVirtualButton(press.code);
        }
    }
    return RunVirtualButtonQueue(bombBayRequest, kind, time, holder, owner);
}

// Presses are taken from the front one at a time until one acts: a firing press fires
// (whether or not a store left), a cycling press cycles; a bomb press without bombs and an
// unknown code are dropped and the next press is taken.
KXBOOL WzAirplaneProperty::RunVirtualButtonQueue(KXBOOL &bombBayRequest, WZWEAPONTYPE &kind, const double &time, WzWeaponHolder &holder, WzExistence *owner)
{
    while (0 < weapons.virtualButtonQueue.GetN()) {
        const VIRTUALBUTTON code = weapons.virtualButtonQueue[0];
        // The code is removed before it is acted on, so a shot that fails is not tried again and a
        // dropped press cannot stall the loop.
        weapons.virtualButtonQueue.Delete(0);
        switch (code) {
        case VIRTUALBUTTON_FIREWEAPON:
            kind = weapons.weaponOfChoice;
            bombBayRequest = KXFALSE;
            break;
        case VIRTUALBUTTON_FIREAAM:
            // AIM120 is the fallback without a count, so with none of the three aboard FireWeapon
            // is still called with AIM120.
            kind = 0 < GetNumWeapon(WZWEAPON_AIM9X) ? WZWEAPON_AIM9X : (0 < GetNumWeapon(WZWEAPON_AIM9) ? WZWEAPON_AIM9 : WZWEAPON_AIM120);
            break;
        case VIRTUALBUTTON_FIREAGM:
            kind = WZWEAPON_AGM65;
            break;
        case VIRTUALBUTTON_FIREROCKET:
            kind = WZWEAPON_RKT;
            break;
        case VIRTUALBUTTON_DISPENSEFLARE:
            kind = WZWEAPON_FLR;
            break;
        case VIRTUALBUTTON_DROPBOMB:
            if (0 < GetNumWeapon(WZWEAPON_B500)) {
                kind = WZWEAPON_B500;
            } else if (0 < GetNumWeapon(WZWEAPON_B250)) {
                kind = WZWEAPON_B250;
            } else if (0 < GetNumWeapon(WZWEAPON_B500HD)) {
                kind = WZWEAPON_B500HD;
            } else {
                continue;
            }
            break;
        case VIRTUALBUTTON_CYCLEWEAPON:
            CycleWeaponOfChoice();
            return KXFALSE;
        case VIRTUALBUTTON_CYCLESMOKESELECTOR:
            CycleSmokeSelector();
            return KXFALSE;
        default:
            continue;
        }
        return FireWeapon(bombBayRequest, time, holder, owner, kind);
    }
    return KXFALSE;
}

KXBOOL WzAirplaneProperty::IsWeaponAvailable(WZWEAPONTYPE kind) const
{
    switch (kind) {
    case WZWEAPON_GUN:
        // Turret bullets count too: with gunRounds 0 and 200 turret bullets the gun can be chosen,
        // though IsFiringGun stays KXFALSE.
        return 0 < (long long)weapons.gunRounds + GetNumPilotControlledTurretBullet() ? KXTRUE : KXFALSE;
    case WZWEAPON_SMK:
        return KxTolerance < weapons.smokeOil ? KXTRUE : KXFALSE;
    case WZWEAPON_FLR:
        return 0 < (long long)weapons.flares + GetNumSlotWeapon(WZWEAPON_FLR) ? KXTRUE : KXFALSE;
    default:
        return 0 < GetNumSlotWeapon(kind) ? KXTRUE : KXFALSE;
    }
}

KXBOOL WzAirplaneProperty::SetWeaponOfChoice(WZWEAPONTYPE kind)
{
    if (IsWeaponAvailable(kind) != KXTRUE) {
        return KXFALSE;
    }
    weapons.weaponOfChoice = kind;
    return KXTRUE;
}

// From the kind after the current one around the cycle; a current kind outside the cycle
// is tried itself first.
KXBOOL WzAirplaneProperty::CycleWeaponOfChoice(void)
{
    int at = -1;
    for (int i = 0; i < numWeaponCycle; ++i) {
        if (weaponCycle[i] == weapons.weaponOfChoice) {
            at = i;
        }
    }
    if (at < 0) {
        if (IsWeaponAvailable(weapons.weaponOfChoice) == KXTRUE) {
            return KXTRUE;
        }
        // Starting from index 11 makes step 1 look at (11 + 1) % 12 = 0, the gun.
        at = numWeaponCycle - 1;
    }
    for (int step = 1; step <= maxCycleStep; ++step) {
        const WZWEAPONTYPE kind = weaponCycle[(at + step) % numWeaponCycle];
        if (IsWeaponAvailable(kind) == KXTRUE) {
            weapons.weaponOfChoice = kind;
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// The selector is a bit mask, 255 for all generators or a single bit for one. With three
// generators it runs 255, 1, 2, 4, 255; with none, 255, 1, 255. Testing bit 0x80 before doubling
// keeps 128 from becoming 256, which an unsigned char would store as 0.
void WzAirplaneProperty::CycleSmokeSelector(void)
{
    const int n = GetNumSmokeGenerator();
    if (smokeSelector == 255) {
        smokeSelector = 1;
    } else if ((smokeSelector & 0x80) != 0) {
        smokeSelector = 255;
    } else if (0 < n && smokeSelector < (1 << (n - 1))) {
        smokeSelector = (unsigned char)(smokeSelector * 2);
    } else {
        smokeSelector = 255;
    }
}

KXBOOL WzAirplaneProperty::IsFiringGun(void) const
{
    const bool trigger = (weapons.weaponOfChoice == WZWEAPON_GUN && buttonNow[WzFlightControl::BUTTON_FIREWEAPON] == KXTRUE) ||
                         buttonNow[WzFlightControl::BUTTON_FIREGUN] == KXTRUE;
    return (0 < weapons.gunRounds && trigger) ? KXTRUE : KXFALSE;
}

KXBOOL WzAirplaneProperty::IsTrailingSmoke(int generator) const
{
    // The range test comes before the shift, so the bit index stays within 0 to 7; selector 4
    // passes generator 2 alone.
    if (weapons.smokeOil <= KxTolerance || generator < 0 || 8 <= generator || (smokeSelector & (1 << generator)) == 0) {
        return KXFALSE;
    }
    const bool trigger = buttonNow[WzFlightControl::BUTTON_SMOKE] == KXTRUE ||
                         (weapons.weaponOfChoice == WZWEAPON_SMK && buttonNow[WzFlightControl::BUTTON_FIREWEAPON] == KXTRUE);
    return trigger ? KXTRUE : KXFALSE;
}

void WzAirplaneProperty::GetSmokeGeneratorPosition(KxVec3 &pos, int generator) const
{
    pos = (0 <= generator && generator < maxNumSmokeGenerator) ? smokeGeneratorPosition[generator] : KxVec3(0.0, 0.0, 0.0);
}
