/*
 * Translates between words or enumerators and table entries, and resets the malfunction state.
 * Each lookup uses the enumerator's number or the matched word's position as its index, so the
 * order of the tables is part of their meaning. Input outside a table ends in a fallback: an empty
 * string, the NONE category or KXERR.
 */
#include "vehicle/wzaircrafttrouble.h"

#include <cstring>

#include "app/wzstdio.h"
#include "base/kxstringutil.h"

namespace {

// Indexed by the category's number. Entry 0 is a placeholder that the search skips, so an empty
// text is reported as unknown.
const char *const categoryWord[] = {"",        "NORMAL",      "UTILITY",    "AEROBATIC", "FIGHTER",     "ATTACKER",
                                    "TRAINER", "HEAVYBOMBER", "WW2FIGHTER", "WW2BOMBER", "WW2ATTACKER", "WW2DIVEBOMBER"};
const int numCategoryWord = (int)(sizeof(categoryWord) / sizeof(categoryWord[0]));
const int numCategoryWithString = 8;  // the words of categories 1 to 7 are given back

// Runs parallel to weaponOfChoiceKind: "B25" is entry 5 and gives WZWEAPON_B250. A new word needs
// its kind at the same position, before the null that ends the list.
const char *const weaponOfChoiceWord[] = {"GUN", "AAM", "AGM", "BOM", "SMK", "B25", "B5H", "A9X", nullptr};
const WZWEAPONTYPE weaponOfChoiceKind[] = {WZWEAPON_GUN, WZWEAPON_AIM9, WZWEAPON_AGM65,  WZWEAPON_B500,
                                           WZWEAPON_SMK, WZWEAPON_B250, WZWEAPON_B500HD, WZWEAPON_AIM9X};

// In the order of WZAIRCRAFTTROUBLE: trouble 11 gives "Partial power loss 70".
const char *const troubleText[] = {"Landing Gear Lock",
                                   "Auto pilot failure.",
                                   "Flaps inop",
                                   "Radar inop",
                                   "VOR inop",
                                   "ADF inop",
                                   "Airspeed inop",
                                   "Altimeter inop",
                                   "VSI inop",
                                   "Attitude indicator inop",
                                   "HUD flicker",
                                   "Partial power loss 70",
                                   "Partial power loss 30",
                                   "Total power loss"};
const int numTroubleText = (int)(sizeof(troubleText) / sizeof(troubleText[0]));

}  // namespace

WZAIRPLANECATEGORY WzGetAirplaneCategoryFromString(const char *text)
{
    for (int i = 1; text != nullptr && i < numCategoryWord; ++i) {
        if (strcmp(text, categoryWord[i]) == 0) {
            return (WZAIRPLANECATEGORY)i;
        }
    }
    wzStderr.Printf("Unknown category : %s\n", text != nullptr ? text : "");
    return WZAIRPLANECATEGORY_NONE;
}

const char *WzGetAirplaneCategoryString(WZAIRPLANECATEGORY category)
{
    // Narrower than the reading side: "WW2FIGHTER" is read as category 8, but category 8 gives ""
    // here.
    return (0 < category && category < numCategoryWithString) ? categoryWord[category] : "";
}

KXRESULT WzGetWeaponOfChoice(WZWEAPONTYPE &kind, const char *text)
{
    // Starts at -1 so that an index left unset is refused before it can reach the table.
    int index = -1;
    if (text == nullptr || KxCommandNumber(&index, text, weaponOfChoiceWord) != KXOK || index < 0) {
        return KXERR;
    }
    kind = weaponOfChoiceKind[index];
    return KXOK;
}

const char *WzGetAircraftTroubleText(WZAIRCRAFTTROUBLE trouble)
{
    return (0 <= trouble && trouble < numTroubleText) ? troubleText[trouble] : "";
}

// Also the constructor's whole work. The fields have no initialisers of their own, so a field
// added to the struct stays indeterminate unless it is set here.
void WzAircraftTroubleState::Clear(void)
{
    autoPilotInop = flapInop = radarInop = vorInop = adfInop = KXFALSE;
    airspeedInop = KXFALSE;
    airspeedInopAltitude = airspeedInopSpeed = 0.0;
    altimeterInop = KXFALSE;
    altimeterInopAltitude = 0.0;
    vsiInop = KXFALSE;
    attitudeInop = KXFALSE;
    attitudeInopAttitude = KxAtt3(0.0, 0.0, 0.0);
    powerTrouble = KXFALSE;
    powerLimit = 0.0;
    hudFlicker = KXFALSE;
    hudVisible = KXTRUE;
    hudFlickerTimer = 0.0;
}
