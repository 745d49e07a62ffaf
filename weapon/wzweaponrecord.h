#ifndef WZ_WEAPON_WZWEAPONRECORD_H
#define WZ_WEAPON_WZWEAPONRECORD_H

#include "weapon/wzweapontype.h"

class WzExistence;

// One launch as the weapon pool records it and as it travels to network peers: what was
// fired, from where, how, by whom and at what. Kept in a WzRecord with its time.
class WzWeaponRecord {
public:
    WZWEAPONTYPE type = WZWEAPON_NULL;
    float x = 0.0f, y = 0.0f, z = 0.0f;  // launch position, m
    float h = 0.0f, p = 0.0f, b = 0.0f;  // launch heading, pitch, bank, rad
    float speed = 0.0f;                  // launch speed, m/s
    float lifeRemain = 0.0f;             // range, m; 1 for bombs and tanks
    int destructivePower = 0;            // damage points
    WzExistence *firedBy = nullptr;      // firing object, not owned; may be null
    int creditOwner = 0;                 // WZWEAPON_CREDIT_OWNER
    float maxSpeed = 0.0f;               // m/s; the muzzle speed for gun bullets
    float turnRate = 0.0f;               // rad/s; 0 for unguided kinds
    float seekerAngle = 0.0f;            // rad; 0 for unguided kinds
    WzExistence *target = nullptr;       // target of a guided missile, not owned; may be null
};

#endif
