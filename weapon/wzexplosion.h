#ifndef WZ_WEAPON_WZEXPLOSION_H
#define WZ_WEAPON_WZEXPLOSION_H

#include "base/kxdefs.h"
#include "base/kxvec3.h"

class WzExistence;

// One fireball or water plume of the explosion pool. Idle while timeRemain is below the
// tolerance. Main thread only.
class WzExplosion {
public:
    enum { WZEXPLOSION_FIREBALL = 0, WZEXPLOSION_WATERPLUME = 1 };

    WzExplosion();  // links, times and final size zero

    void Explode(const KxVec3 &pos, const double &life, const double &size1, const double &size2,
                 KXBOOL withFlash);                                                                      // starts a fireball
    void WaterPlume(const KxVec3 &pos, const double &life, const double &radius, const double &height);  // starts a plume
    void Move(const double &dt);                                                                         // ages it

    int kind;                  // 0 fireball, 1 water plume
    KxVec3 pos;                // m; a fireball larger than its height sits at height 0
    double timeRemain;         // s left
    double timePassed;         // s since the start
    double size1;              // fireball: radius at the start; plume: height, m
    double size2;              // fireball: final radius; plume: radius, m
    KXBOOL withFlash;          // fireball shown with a flash at the start
    int randomSeed;            // drawn at every start; picks the pictures
    WzExplosion *next, *prev;  // links of the holder's active or free list
};

// One recorded start of an explosion or plume.
class WzExplosionRecord {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;  // the position the caller gave, m
    float life = 0.0f;                   // s
    float size1 = 0.0f, size2 = 0.0f;    // as in WzExplosion
    int withFlash = 0;                   // KXBOOL; 0 for a plume
    int kind = 0;                        // 0 fireball, 1 water plume
    WzExistence *owner = nullptr;        // the object that caused it, or null; not owned
};

#endif
