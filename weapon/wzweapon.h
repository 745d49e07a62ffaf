#ifndef WZ_WEAPON_WZWEAPON_H
#define WZ_WEAPON_WZWEAPON_H

#include "app/wzsimulationlookup.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "weapon/wzkillcredit.h"
#include "weapon/wzweaponsmoketrail.h"
#include "weapon/wzweapontype.h"

class KxGLParticleManager;
class KxMatrix4x4;
class WzExistence;
class WzExplosionHolder;
class WzVisualDnm;
class WzWeaponGraphicCache;
class WzWeaponHolder;
class WzWeather;

// One slot of the weapon pool: a gun bullet, missile, rocket, bomb, drop tank, flare or
// piece of debris in flight, or a free slot. The kind is a field. A weapon is live while
// lifeRemain > 0; once spent it stays in the active list for timeRemain seconds so that its
// smoke can fade. Objects are held as pointers that only the simulation lookup answers
// about. Main thread only.
//
// Implemented in wzweapon.cpp (filling a slot, motion and guidance), wzweapon_hit.cpp
// (hits on objects and on the field, blasts, kill credits) and wzweapon_shape.cpp (the
// shapes the whole program shares, the drawing of weapons on hard points, the smoke
// particles).
class WzWeapon {
public:
    WzWeapon();  // links, times, speed, place, velocity, owner, credit and trail cleared

    // Filling the slot (no list moves, lookups or records: the pool does those)
    void Fire(const KxVec3 &pos, const KxAtt3 &att, const double &muzzleSpeed, const double &range, int destructivePower, WzExistence *owner,
              int creditOwner);  // a gun bullet
    void Fire(WZWEAPONTYPE type, const KxVec3 &pos, const KxAtt3 &att, const double &speed, const double &maxSpeed, const double &range, const double &turnRate,
              const double &seekerAngle, int destructivePower, WzExistence *owner, int creditOwner, WzExistence *target,
              WzWeaponSmokeTrail *trail);  // other projectiles
    void DispenseFlare(const KxVec3 &pos, const KxVec3 &vel, const double &maxSpeed, const double &range, WzExistence *owner, int creditOwner,
                       WzWeaponSmokeTrail *trail);                                // a flare
    void ThrowDebris(const KxVec3 &pos, const KxVec3 &vel, const double &range);  // a piece of debris

    // Motion
    void Move(const double &dt, const double &time, const WzWeather &weather, const WzWeapon *flares,
              const WzSimulationLookup &sim);                            // one sub-step; flares: the oldest flare of the chain, or null
    KXBOOL IsOwnerStillHaveTarget(const WzSimulationLookup &sim) const;  // the firing object's air target is still the target

    // Hits. The segment against objects runs from lastCheckedPos to pos, against field shells
    // from lastPos to pos; the terrain is met at pos. A hit spends the weapon (lifeRemain 0),
    // gives damage through the holder, starts explosions, plumes and debris and appends the
    // kills to killCredit.
    KXBOOL HitObject(WzWeaponHolder &holder, const double &time, WzExistence *object, WzExplosionHolder &explosions, WzSimulationLookup &sim,
                     KxArray<WzKillCredit> &killCredit);  // KXTRUE when it hit the object (never its own firing object)
    void HitGround(WzWeaponHolder &holder, const double &time, WzExplosionHolder &explosions, WzSimulationLookup &sim,
                   KxArray<WzKillCredit> &killCredit);  // contact with the terrain or a field shell
    void ExplodeBomb(WzWeaponHolder &holder, const double &time, const KxVec3 &position, const double &radius, WzExplosionHolder &explosions,
                     WzSimulationLookup &sim, KxArray<WzKillCredit> &killCredit);  // a blast of radius m on land: every object within it, the firer too
    void ExplodeBombInWater(WzWeaponHolder &holder, const double &time, const KxVec3 &position, const double &radius, WzExplosionHolder &explosions,
                            WzSimulationLookup &sim, KxArray<WzKillCredit> &killCredit);  // the same in water: a plume, kills credited only
    void AddKillCredit(KxArray<WzKillCredit> &killCredit, WzExistence *victim, const double &time,
                       const WzSimulationLookup &sim) const;  // nothing for null, replayed or non-game victims

    static int WeaponTypeToWeaponIndicationType(int type);  // cockpit indication code of a kind, 0 for none
    static double UnguidedTimeOf(int type);                 // s of straight flight after launch: AIM120 3, AIM9X 0.5, AGM65 1.6
    static KXBOOL IsGuidedMissile(int type);                // AIM9, AGM65, AIM120, AIM9X
    static KXBOOL IsBomb(int type);                         // B500, B250, B500HD (not the tank)

    // Smoke drawn as particles: the trail's particles up to the weapon (joined to its current
    // place while it is live), as flare light for a flare; nothing without a trail.
    void AddToParticleManager(KxGLParticleManager &manager, const double &ctime) const;

    // Drawing in flight (wzweapon_draw.cpp). A weapon shows while its range lasts and, with no
    // model, while it lingers. Its model is its firer's own shape of the kind when not coarse
    // (coarse counts only when KXTRUE) and the firer has one, else the kind's shared shape
    // (the coarse one when coarse); a gun round is a tracer 10 m long, yellow to white, and
    // debris a grey point with a flat diamond 2 m across. The trail is drawn in a pass with
    // the transparent bit (2) unless the smoke is drawn as particles (smoke type 4).
    KXBOOL IsShown(void) const;                                                             // range above the tolerance, or lingering
    const WzVisualDnm *GetFlyingShape(KXBOOL coarse, const WzSimulationLookup &sim) const;  // the model to draw, or null
    void AddGeometry(WzWeaponGraphicCache &cache) const;                                    // the tracer or the debris appended
    KXBOOL DrawsTrail(int smokeType, unsigned int drawFlag) const;                          // the trail shows in this pass
    void Draw(KXBOOL coarse, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, KXBOOL transparentSmoke, int smokeType, const double &ctime,
              unsigned int drawFlag, const WzSimulationLookup &sim) const;  // the model at once, the rest into the program's cache

    // What AddGeometry appends of a gun round and of a piece of debris
    static constexpr int verticesPerTracer = 2;  // a line, in the cache's line store
    static constexpr int verticesPerDebris = 6;  // two triangles, in the triangle store, besides one point

    // Weapons that hang on a hard point, by kind (11 stands for the flare pod). Coarse is
    // KXTRUE for the coarse shapes; any other value gives the detailed ones. A shape that did
    // not load is the empty model and draws nothing. Main thread, OpenGL context current.
    static const WzVisualDnm *GetMountedShape(int type, KXBOOL coarse);  // the kind's shape, null for a kind without one
    static void DrawVisual(int type, KXBOOL coarse, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &pos, const KxAtt3 &att,
                           unsigned int drawFlag);  // the passes drawFlag names, as the model's Draw
    static void DrawShadow(int type, KXBOOL coarse, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &pos, const KxAtt3 &att,
                           const KxMatrix4x4 &projPlnMat);  // flattened by the plane matrix

    // The shapes, empty until WzWeaponHolder::LoadMissilePattern reads them from "misc/"
    // ("s": silent, the shape of a weapon still on its pylon).
    static WzVisualDnm aim9, aim9s, agm65, agm65s, bomb, rocket, rockets;
    static WzVisualDnm aim_coarse, agm_coarse, bomb_coarse, rocket_coarse;
    static WzVisualDnm aim120, aim120s, aim120_coarse, bomb250, bomb250_coarse, bomb500hd, bomb500hds, bomb500hd_coarse;
    static WzVisualDnm aim9x, aim9xs, aim9x_coarse, flarePod, fuelTank;

    WzWeapon *prev, *next;            // links of the active or free list
    WzWeapon *nextFlare, *prevFlare;  // the chain of active flares, rebuilt before every motion step
    int type;                         // WZWEAPONTYPE; WZWEAPON_DEBRIS for debris
    double lifeRemain;                // m of flight left; live while above 0
    double timeRemain;                // s a spent weapon stays listed
    double timeUnguided;              // s of straight flight before guidance starts
    double speed;                     // m/s
    KxVec3 lastPos;                   // place before the last motion step, m
    KxVec3 pos;                       // m
    KxVec3 vel;                       // m/s
    KxVec3 lastCheckedPos;            // place at the previous object hit test, m
    WzExistence *firedBy;             // firing object; null for debris or once it was deleted
    int creditOwner;                  // WZWEAPON_CREDIT_OWNER
    int destructivePower;             // damage points
    double maxSpeed;                  // m/s approached by missiles, rockets and flares
    double turnRate;                  // rad/s, guided missiles
    double seekerAngle;               // rad, half angle of the seeker cone
    KxAtt3 att;                       // not set for gun bullets
    WzExistence *target;              // target of a guided weapon, or null
    WzWeaponSmokeTrail *trail;        // one of the pool's trails, or null

private:
    void Guide(const double &dt, const WzWeapon *flares, const WzSimulationLookup &sim);  // pursuit of the target or a decoy
    void ControlSpeed(const double &dt);                                                  // toward maxSpeed
    void PointAlongVelocity(void);                                                        // attitude along vel, bank 0

    // The steps of HitObject: the proximity fuse, the ray against the shell, and what a hit
    // does for each family of kinds.
    KXBOOL ProximityFuse(WzWeaponHolder &holder, const double &time, WzExistence *object, WzExplosionHolder &explosions, WzSimulationLookup &sim,
                         KxArray<WzKillCredit> &killCredit);
    KXBOOL ShootShell(KxVec3 &hit, const WzExistence *object, const WzSimulationLookup &sim) const;
    void Killed(WzWeaponHolder &holder, const double &time, WzExistence *object, WzSimulationLookup &sim, KxArray<WzKillCredit> &killCredit);
    void BlastDamage(WzWeaponHolder &holder, const double &time, const KxVec3 &position, const double &radius, WzSimulationLookup &sim,
                     KxArray<WzKillCredit> &killCredit, bool onLand);
    void BlastDamageOne(WzWeaponHolder &holder, const double &time, WzExistence *object, const KxVec3 &position, const double &radius, WzSimulationLookup &sim,
                        KxArray<WzKillCredit> &killCredit, bool onLand);
};

#endif
