#ifndef WZ_WEAPON_WZWEAPONTYPE_H
#define WZ_WEAPON_WZWEAPONTYPE_H

// The kinds of weapon, their names in text files (definitions, flight files, events,
// network configuration), their default loading units and their cockpit indication codes.
enum WZWEAPONTYPE {
    WZWEAPON_GUN = 0,
    WZWEAPON_AIM9 = 1,
    WZWEAPON_AGM65 = 2,
    WZWEAPON_B500 = 3,
    WZWEAPON_RKT = 4,
    WZWEAPON_FLR = 5,
    WZWEAPON_AIM120 = 6,
    WZWEAPON_B250 = 7,
    WZWEAPON_SMK = 8,
    WZWEAPON_B500HD = 9,
    WZWEAPON_AIM9X = 10,
    WZWEAPON_FUEL = 12,
    WZWEAPON_NULL = 127,
    WZWEAPON_DEBRIS = 128,
    WZWEAPON_IFLR = 200
};

// Who gets the credit for what a weapon destroys.
enum WZWEAPON_CREDIT_OWNER { WZWEAPON_CREDIT_OWNER_UNKNOWN = 0, WZWEAPON_CREDIT_OWNER_PLAYER = 1, WZWEAPON_CREDIT_OWNER_NOT_PLAYER = 2 };

const char *WzGetWeaponString(int kind);                 // the kind's name; "NULL" for any value without one
WZWEAPONTYPE WzGetWeaponTypeByString(const char *word);  // kind of the word cut at its first &, *, @ or |; WZWEAPON_NULL for others
int WzGetDefaultWeaponLoadingUnit(int kind);             // weapons one loaded unit stands for: 19 RKT, 20 FLR, else 1
int WzGetDefaultSubUnitPerLoadingUnit(int kind);         // sub-units of one loaded unit: 800 FUEL, else 1

#endif
