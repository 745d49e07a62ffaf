/*
 * Maps weapon kinds to their names and back through one table, and gives the default loading
 * quantities. Names match exactly and in upper case; a kind missing from the table prints as
 * "NULL", which reads back as WZWEAPON_NULL because no entry matches it.
 */
#include "weapon/wzweapontype.h"

#include <cstring>

namespace {

struct WeaponName {
    WZWEAPONTYPE kind;
    const char *name;
};

// In the order a word is compared with them.
const WeaponName weaponName[] = {
    {WZWEAPON_AIM9, "AIM9"},     {WZWEAPON_AGM65, "AGM65"}, {WZWEAPON_B500, "B500"}, {WZWEAPON_RKT, "RKT"}, {WZWEAPON_FLR, "FLR"},
    {WZWEAPON_AIM120, "AIM120"}, {WZWEAPON_B250, "B250"},   {WZWEAPON_GUN, "GUN"},   {WZWEAPON_SMK, "SMK"}, {WZWEAPON_B500HD, "B500HD"},
    {WZWEAPON_AIM9X, "AIM9X"},   {WZWEAPON_IFLR, "IFLR"},   {WZWEAPON_FUEL, "FUEL"},
};

}  // namespace

const char *WzGetWeaponString(int kind)
{
    for (const WeaponName &w : weaponName) {
        if (w.kind == kind) {
            return w.name;
        }
    }
    return "NULL";
}

WZWEAPONTYPE WzGetWeaponTypeByString(const char *word)
{
    if (word == nullptr) {
        return WZWEAPON_NULL;
    }
    // Comparing lengths as well keeps prefixes apart: "AIM9*2" is cut to 4 characters and matches
    // AIM9, never AIM9X. An empty word has length 0 and matches nothing.
    const size_t length = strcspn(word, "&*@|");
    for (const WeaponName &w : weaponName) {
        if (strlen(w.name) == length && strncmp(w.name, word, length) == 0) {
            return w.kind;
        }
    }
    return WZWEAPON_NULL;
}

int WzGetDefaultWeaponLoadingUnit(int kind)
{
    switch (kind) {
    case WZWEAPON_RKT:
        return 19;
    case WZWEAPON_FLR:
        return 20;
    default:
        return 1;
    }
}

int WzGetDefaultSubUnitPerLoadingUnit(int kind)
{
    return kind == WZWEAPON_FUEL ? 800 : 1;
}
