#ifndef WZ_WORLD_WZEXISTENCE_H
#define WZ_WORLD_WZEXISTENCE_H

#include <memory>

#include "app/wzdiedof.h"
#include "app/wzsimulationlookup.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxmatrix4x4.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "render/wzvisual.h"
#include "vehicle/wzvehicleproperty.h"
#include "weapon/wzweapontype.h"
#include "world/wzexistencetype.h"
#include "world/wzsiminfo.h"
#include "world/wzusercontrol.h"

class KxSceneryPointSet;
class KxSceneryRectRegion;
class WzAirplane;
class WzFlightControl;
class WzGround;

typedef int WZNETTYPE;  // 0: simulated here; any other value: owned by a network peer

// The base of everything that moves in a flight: the airplane and the ground object. It
// holds what the simulation, the collision lattice, the network code, the flight file and the
// drawing need of any object: its search key, names and side, its collision shell and box,
// visual models, the cached terrain and regions under it, its motion path, its reload commands
// and the simulation's per-step bookkeeping. The physical state (position, attitude,
// matrices, alive) lives in the vehicle property that each kind owns and reaches through
// CommonProp. Objects are owned by the simulation's lists; nothing here allocates one.
//
// Threads: the simulation's parallel jobs write terrainElevation, terrainPoint,
// terrainNormal, rectRegion, rectRegionCached, airCollision and groundCollision (each job a
// different set) while the main thread waits; everything else is main-thread only. The
// search-key counter is main-thread only.
//
// Glossary: bbx bounding box, tol tolerance, shl shell, pst point set.
class WzExistence {
public:
    enum : unsigned int {
        nullSearchKey = 0x7fffffff,  // names no object
        firstSearchKey = 65537       // the counter's value at program start
    };
    enum { NUM_WEAPON_SHAPE = 48 };  // weapon kinds that have a carried and a flying shape

    // One contact found in the current step.
    struct Collision {
        unsigned int objKey = nullSearchKey;  // search key of the other object
        KxVec3 pos;                           // where the contact was found
    };

    WzExistence();                                              // every member built, then CleanUp and Initialize (one search key taken)
    WzExistence(const WzExistence &from) = default;             // every member, the search key included
    WzExistence &operator=(const WzExistence &from) = default;  // every member, the search key included
    virtual ~WzExistence();                                     // CleanUp

    // What each kind of object gives
    virtual int GetType(void) const = 0;  // WZEXISTENCETYPE
    virtual void Draw(int levelOfDetail, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &viewPos, unsigned int drawFlag,
                      const double &currentTime) const = 0;
    virtual void DrawShadow(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxMatrix4x4 &projPlnMat) const = 0;
    virtual KXRESULT GetAttitudeFromRecord(KxAtt3 &att, const double &t) const = 0;  // the recorded attitude at time t
    virtual const WzVehicleProperty &CommonProp(void) const = 0;                     // the vehicle property
    virtual WzVehicleProperty &CommonProp(void) = 0;                                 // the vehicle property
    virtual void ApplyControlAndGetFeedback(WzFlightControl &ctl, WZUSERCONTROL userControl, KXBOOL autoRudder) = 0;
    virtual void LockOn(WzSimulationLookup &sim, const double &radarAltLimit) = 0;  // chooses the weapon targets; limit in m
    virtual WZWEAPONTYPE GetWeaponOfChoice(void) const = 0;                         // the selected weapon
    virtual KXBOOL GetDamage(KXBOOL &killed, int damage, WZDIEDOF diedOf) = 0;      // applies the damage through the property
    virtual void Bounce(const KxVec3 &touchedPos) = 0;                              // touched the object at touchedPos
    virtual void CaptureInitialState(void) {}                                       // nothing in the base

    // Lifecycle (the kinds' own Initialize and CleanUp call these)
    void Initialize(void);                       // members back to their defaults (see the fields), a new search key
    void CleanUp(void);                          // collision shell emptied, no motion path; the rest stays
    void CopyFrom(const WzExistence &from);      // operator=
    static unsigned int GetSearchKeySeed(void);  // the key the next Initialize takes

    // Kinds
    static const char *TypeToStr(int type);  // "AIR", "GND"; "NULL" for other values
    static int StrToType(const char *str);   // first three characters "AIR" 0, "GND" 1; -1 otherwise
    KXBOOL IsAirplane(void) const { return GetType() == WZEXISTENCE_AIRPLANE ? KXTRUE : KXFALSE; }

    // Identity and names
    static unsigned int GetSearchKey(const WzExistence *obj);  // its key; nullSearchKey for null
    unsigned int SearchKey(void) const { return searchKey; }
    // Stores key; a key at or above the counter moves the counter past it, so that later
    // objects never take it.
    void SetSearchKeyForNetworkSynchronizationPurpose(unsigned int key);
    const char *GetIdentifier(void) const;  // the property's type name
    const char *GetName(void) const { return name.Txt(); }
    WZIFF GetIff(void) const { return iff; }
    void SetIff(WZIFF side) { iff = side; }
    const char *GetStartPos(void) const { return startPos.Txt(); }
    void SetHomeBaseName(WzSimInfo::BASE_TYPE type, const KxString &baseName);
    WzSimInfo::BASE_TYPE GetHomeBaseType(void) const { return homeBase.GetType(); }
    const KxString &GetHomeBaseName(void) const { return homeBase.GetName(); }

    // The property's placement and state
    const KxVec3 &GetPosition(void) const { return CommonProp().GetPosition(); }
    KxVec3 GetCockpitPosition(void) const { return CommonProp().GetCockpitPosition(); }  // local, m
    const KxVec3 &GetLookAtOffset(void) const { return CommonProp().GetLookAtOffset(); }
    const KxAtt3 &GetAttitude(void) const { return CommonProp().GetAttitude(); }
    const KxMatrix4x4 &GetMatrix(void) const { return CommonProp().GetMatrix(); }                // local to world
    const KxMatrix4x4 &GetInverseMatrix(void) const { return CommonProp().GetInverseMatrix(); }  // world to local
    int GetNumAdditionalView(void) const { return CommonProp().GetNumAdditionalView(); }
    const WzAdditionalViewpoint *GetAdditionalView(int index) const { return CommonProp().GetAdditionalView(index); }  // null out of range
    KXBOOL IsAlive(void) const { return CommonProp().IsAlive(); }
    KXBOOL IsActive(void) const { return CommonProp().IsActive(); }
    double GetApproximatedCollideRadius(void) const { return CommonProp().GetOutsideRadius(); }  // m

    // Terrain and regions under the object
    double GetFieldElevation(void) const { return terrainElevation; }         // m
    double GetAGL(void) const { return GetPosition().y - terrainElevation; }  // m above the ground under it
    const KxVec3 &GetTerrainPoint(void) const { return terrainPoint; }        // (x, elevation, z) under it, as the terrain job left it
    const KxVec3 &GetTerrainNormal(void) const { return terrainNormal; }      // the ground normal there
    const KxSceneryRectRegion *IsInsideRunway(void) const;                    // a runway region it is in; null when none or not cached
    KXBOOL IsInDeadLockFreeAirport(void) const;                               // in an airport area marked dead-lock free
    void SetBouncedLastTimeFlag(void) { bouncedLastTime = KXTRUE; }
    void ClearBouncedLastTimeFlag(void) { bouncedLastTime = KXFALSE; }
    KXBOOL BouncedLastTime(void) const { return bouncedLastTime; }

    // Collision shell
    void SetCollisionShell(const WzVisualSrf &shl);                   // both shells become the mesh; box, centre and radius from it
    void SetCollisionShell(std::shared_ptr<const WzVisualSrf> mesh);  // the same, sharing a mesh placed at the identity and encached
    void SetTransformationToCollisionShell(const KxMatrix4x4 &mat);   // places the transformed shell only
    void ClearCollisionShell(void);                                   // both shells emptied; box, centre and radius stay
    const WzVisualSrf &TransformedCollisionShell(void) const { return collisionShell; }
    const WzVisualSrf &UntransformedCollisionShell(void) const;  // the mesh in object axes; empty without one
    void GetCollisionShellBbx(KxVec3 &mn, KxVec3 &mx) const;     // object coordinates
    const KxVec3 &GetCollisionShellCenter(void) const { return collisionShellCenter; }
    double GetRadiusFromCollision(void) const { return collisionRadius; }  // half the box's diagonal, m
    // KXFALSE when the boxes are surely apart: every corner of the other's box, taken into
    // this object's coordinates, lies beyond one face of this box widened by tol (m). No
    // mesh is tested.
    KXBOOL MayCollideWith(const KxMatrix4x4 &myInverseMatrix, const WzExistence &other, const KxMatrix4x4 &otherMatrix, const double &tol) const;
    KXBOOL MayCollideWith(const WzExistence &other, const double &tol) const;  // the matrices from the properties
    // The first vertex of the placed collision shell more than 0.2 m below the ground plane
    // under the object; contact gets its object coordinates. KXFALSE when none is, or the
    // ground plane is vertical.
    KXBOOL TestTailStrike(KxVec3 &contact) const;

    // Drawing and models
    void DrawApproximatedShadow(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxMatrix4x4 &projPlnMat) const;  // the shell's shadow
    void ResetDnmState(void);                                                     // node states of vis and lod cleared, every part in state 0
    const WzVisualDnm &GetCockpitModel(void) const { return cockpit; }            // its own cockpit or interior model; may be empty
    const WzVisualDnm *GetWeaponShapes(void) const { return weaponShapeStatic; }  // the carried weapon shapes by kind

    // Motion path
    void SetMotionPath(const KxSceneryPointSet *pst);  // the point set's points in world coordinates and its loop flag; null: no path

    // Reload commands
    KXRESULT AddReloadCommand(const char *cmd);      // appends a copy; KXOK
    KxArray<KxString> GetReloadCommand(void) const;  // a copy

    // Fields: defaults after Initialize; "kept" means Initialize leaves the field alone.
    unsigned int searchKey;                              // unique in the run; the counter's next value
    KXBOOL bouncedLastTime;                              // bounced off another object in the last step; KXFALSE
    WzVisualSrf collisionShell;                          // placed at the object's matrix each step; empty, identity
    std::shared_ptr<const WzVisualSrf> collisionMesh;    // the same mesh in object axes, shared by the type's objects; null
    KxVec3 collisionShellCenter;                         // centre of the box, object coordinates; origin
    KxVec3 collisionShellBbx[2];                         // minimum and maximum corner, object coordinates; origin
    double collisionRadius;                              // m; 0
    KxArray<KxString> reloadCommand;                     // definition lines re-sent on reload or reset; kept
    WzSimInfo::AirBase homeBase;                         // kept
    int latticeCell[4];                                  // x0, z0, x1, z1 of the lattice range it is filed in; -1 each (only WzLattice writes it)
    KXBOOL rectRegionCached;                             // rectRegion is valid; KXFALSE
    KxArray<const KxSceneryRectRegion *, 4> rectRegion;  // regions that contain the object; empty
    KxArray<Collision, 8> airCollision;                  // contacts with airplanes this step; empty
    KxArray<Collision, 8> groundCollision;               // contacts with ground objects this step; empty
    WzVisualDnm vis;                                     // visual model; released
    WzVisualDnm lod;                                     // coarse visual model; released
    WzVisualDnm cockpit;                                 // kept
    WzVisualDnm weaponShapeStatic[NUM_WEAPON_SHAPE];     // carried weapon shapes by kind; kept
    WzVisualDnm weaponShapeFlying[NUM_WEAPON_SHAPE];     // flying weapon shapes by kind; kept
    WZIFF iff;                                           // side; 0
    KxString startPos;                                   // name of the start position; ""
    KXBOOL isPlayingRecord;                              // driven by its record; KXFALSE
    KXBOOL isSubstitute;                                 // stands in for a missing type; KXFALSE
    KxString substitutedIdentifier;                      // the type asked for; ""
    double terrainElevation;                             // ground or deck under the object, m; 0
    KxVec3 terrainPoint;                                 // (x, elevation, z) under the object; kept
    KxVec3 terrainNormal;                                // ground normal under it; (0, 1, 0)
    double nextWreckEffectTime;                          // s; 0
    double nextDebrisTime;                               // s; 0
    KxVec3 prevPosition;                                 // before the last move; origin
    double prevTimeStep;                                 // s; 0.1
    int kvnId;                                           // flight-file id, 0 none; 0
    KxString name;                                       // label, e.g. the placing item's tag; ""
    WZNETTYPE netType;                                   // 0
    WzAirplane *netLastAirTarget;                        // last reported to peers; null
    WzGround *netLastGroundTarget;                       // last reported to peers; null
    KXBOOL netLastAlive;                                 // KXTRUE
    int netGroundState;                                  // 0
    KXBOOL isPrimaryTarget;                              // KXFALSE
    const KxSceneryPointSet *motionPath;                 // the point set the path came from; null
    KxArray<KxVec3, 1> motionPathPoint;                  // world coordinates; empty
    KXBOOL motionPathIsLoop;                             // KXFALSE
    KXBOOL motionPathUseOffset;                          // KXFALSE
    KxVec3 motionPathOffset;                             // added to the points; origin
    long long motionPathIndex;                           // point it heads for; 0

private:
    static unsigned int searchKeySeed;  // the next key; only grows
};

#endif
