#ifndef WZ_VEHICLE_WZROTATINGTURRET_H
#define WZ_VEHICLE_WZROTATINGTURRET_H

#include "app/wzsimulationlookup.h"
#include "base/kxatt3.h"
#include "base/kxmatrix4x4.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "weapon/wzweapontype.h"

class WzVisualDnm;
class WzWeaponHolder;

// A model node name with the node number it has in up to three models, looked up on first use.
class WzTurretNodeName {
public:
    enum { numCacheSlot = 3 };

    KxString name;

    // The node's number in the model, -1 when the model has no such node or when every
    // slot already holds another model. Fills a slot on first use (logically const).
    int NodeNumberIn(const WzVisualDnm &model) const;

private:
    mutable const WzVisualDnm *model[numCacheSlot] = {nullptr, nullptr, nullptr};
    mutable int nodeNumber[numCacheSlot] = {-1, -1, -1};
};

// One turret's definition: where it sits, how far it turns, what and how it fires.
class WzRotatingTurretProperty {
public:
    enum { FLAG_ANTI_GROUND = 1, FLAG_ANTI_AIR = 2 };
    enum { CONTROLLED_BY_NONE = 0, CONTROLLED_BY_PILOT = 1, CONTROLLED_BY_GUNNER = 2 };

    WzRotatingTurretProperty();  // the defaults
    void Initialize(void);       // the defaults again; the node names keep their text

    KxVec3 position;                                    // mount point, vehicle coordinates, m
    KxAtt3 attitude;                                    // mounting attitude relative to the vehicle
    double muzzleOffset;                                // shots start this far ahead of the mount, m
    double headingMin, headingMax, pitchMin, pitchMax;  // limits, rad, turret frame
    double pitchNeutral, headingNeutral;                // aim of the pilot's centred control, rad
    double pitchRate, headingRate;                      // fastest turn, rad/s
    int maxNumBullet;                                   // full load, shots
    int destructivePower;                               // damage of one hit
    WZWEAPONTYPE weaponType;                            // what the turret fires
    WzTurretNodeName dnmTurretName;                     // node turned in heading and pitch
    WzTurretNodeName dnmHeadingName;                    // node turned in heading only
    WzTurretNodeName dnmPitchName;                      // node turned in pitch only
    unsigned int flags;                                 // FLAG_ANTI_GROUND, FLAG_ANTI_AIR
    int controlledBy;                                   // CONTROLLED_BY_: no turret line, pilot (or driver), gunner
    double range;                                       // weapon range, m
    double bulletSpeed;                                 // shot speed, also the gunner's lead, m/s
    double shootingInterval;                            // time between shots, s
};

// One turret's motion and firing. Main thread only.
class WzRotatingTurretState {
public:
    enum : unsigned int { FLAG_FIRING = 2 };

    WzRotatingTurretState();  // the initial values
    void Initialize(void);    // the initial values again

    // The gunner's step: target choice among the candidates, aim and firing flag. The
    // candidates are the airplanes and ground objects that the simulation collected near
    // the vehicle, answered through the lookup. dt is not used.
    void MoveGunner(const WzRotatingTurretProperty &prop, const double &dt, const WzSimulationLookup &sim, WZIFF ownSide, long nAir,
                    const WzExistence *const *air, long nGnd, const WzExistence *const *gnd, KXBOOL firePermission, const KxMatrix4x4 &worldToVehicle);
    // Heading and pitch move toward the aim by at most their rates times dt, stopping on it.
    void Turn(const WzRotatingTurretProperty &prop, const double &dt);
    // Fires what is due in this step into the pool; shots do not take the vehicle's motion.
    void FireWeapon(const WzRotatingTurretProperty &prop, const double &time, const double &dt, const KxMatrix4x4 &vehicleToWorld, WzWeaponHolder &holder,
                    WzExistence *owner);
    // Poses the model's turret nodes with the current heading and pitch.
    void SetupVisual(WzVisualDnm &model, const WzRotatingTurretProperty &prop) const;

    unsigned int airTargetKey;    // search key of the gunner's air target; 0x7fffffff none
    unsigned int gndTargetKey;    // search key of the gunner's ground target; 0x7fffffff none
    int numBullet;                // shots left
    double heading, pitch;        // current direction, rad, turret frame
    double aimHeading, aimPitch;  // the direction it turns toward
    double fireTimer;             // time to the next shot, s
    unsigned int flags;           // FLAG_FIRING

private:
    void FireOneShot(const WzRotatingTurretProperty &prop, const double &time, const KxMatrix4x4 &vehicleToWorld, WzWeaponHolder &holder,
                     WzExistence *owner) const;
};

// A turret's state as last sent to network peers.
struct WzRotatingTurretStateSave {
    unsigned int flags = 0;
    double heading = 0.0;
    double pitch = 0.0;
};

#endif
