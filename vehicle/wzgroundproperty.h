#ifndef WZ_VEHICLE_WZGROUNDPROPERTY_H
#define WZ_VEHICLE_WZGROUNDPROPERTY_H

#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxkeywordlist.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "base/kxvec3.h"
#include "vehicle/wzvehicleproperty.h"
#include "vehicle/wzvisualposing.h"
#include "weapon/wzweapontype.h"

class WzAircraftCarrierProperty;
class WzExistence;
class WzFlightControl;
class WzGround;
class WzGroundRecord;
class WzSimulationLookup;
class WzVisualDnm;
class WzWeaponHolder;

enum WZGNDSTATE { WZGNDALIVE = 0, WZGNDDEAD = 1 };

// The kind of a ground object; the definition file writes the word after "WZGROUNDTYPE_".
enum WZGROUNDTYPE { WZGROUNDTYPE_STATIC = 0, WZGROUNDTYPE_VEHICLE = 1, WZGROUNDTYPE_TANK = 2, WZGROUNDTYPE_SHIP = 3, WZGROUNDTYPE_NAVYSHIP = 4 };

// Who drives a ground object.
enum WZVEHICLECONTROLLER {
    WZCONTROLLER_DEFAULT = 0,   // its own logic and motion path
    WZCONTROLLER_USER = 1,      // a user drives it
    WZCONTROLLER_AUTODRIVE = 2  // a driving program steers it
};

// The carrier part a ground property owns. A copy of the property starts without one (the
// part carries its own objects and points back to its one property), so copying a ship's
// property never shares or duplicates its deck.
class WzOwnedAircraftCarrierProperty {
public:
    WzOwnedAircraftCarrierProperty() = default;
    WzOwnedAircraftCarrierProperty(const WzOwnedAircraftCarrierProperty &) {}
    WzOwnedAircraftCarrierProperty &operator=(const WzOwnedAircraftCarrierProperty &other);  // drops its own part unless other is itself
    ~WzOwnedAircraftCarrierProperty();

    WzAircraftCarrierProperty *Get(void) const { return part; }
    void Reset(WzAircraftCarrierProperty *newPart);  // deletes the part held, keeps newPart
    WzAircraftCarrierProperty *Release(void);        // the part held, now the caller's; none is held after

private:
    WzAircraftCarrierProperty *part = nullptr;
};

// The characteristics of one ground object (read from its definition file) and its state
// during a flight: kind, speeds and turn rates, anti-aircraft guns, surface-to-air missiles,
// cannon, turrets, radio-navigation range, supply role, viewpoints, aims, targets, drive
// controls, doors and lights. Main thread only.
class WzGroundProperty : public WzVehicleProperty {
public:
    enum { numKeyWord = 92 };
    enum { LANDINGAID_NONE = 0, LANDINGAID_PAPI = 1, LANDINGAID_VASI = 2 };
    enum { MOVEON_ANYWHERE = 0, MOVEON_WATER = 1, MOVEON_GROUND = 2, MOVEON_PAVED = 3, MOVEON_REGION = 4 };
    enum { USERCTRL_DRIVE = 1, USERCTRL_GUN = 2, USERCTRL_CANNON = 4, USERCTRL_SAM = 8, USERCTRL_ATM = 16 };
    enum : unsigned int {
        FLAG_ANTIGROUND = 1,
        FLAG_HUGGROUND = 2,
        FLAG_NONGAMEOBJECT = 4,
        FLAG_CANFLOAT = 8,
        FLAG_STAYUPRIGHT = 16,
        FLAG_NOSHADOW = 32,
        FLAG_USEAIMAT = 64,
        FLAG_TARGETANY = 128,
        FLAG_ASMTARGET = 256,
        FLAG_TRACKAIRTARGET = 512,
        FLAG_SUPPLYFUEL = 1024,
        FLAG_SUPPLYAMMO = 2048
    };

    static const char *const keyWordSource[];  // the 92 keywords in index order, then null
    static KxKeyWordList keyWordList;          // built from keyWordSource on first use

    WzGroundProperty();  // the state, the base's characteristics and every characteristic at its default
    ~WzGroundProperty() override;

    void Initialize(void);       // the same resets on an existing property, the owner link dropped
    void InitializeState(void);  // the base's state and this state back to their initial values

    KXBOOL IsAlive(void) const override;   // not dead and the damage tolerance above 0
    KXBOOL IsActive(void) const override;  // IsAlive
    // Six lines (position, attitude, strength, bullets, missiles, cannon shells) that
    // SendCommand reads back.
    void CaptureState(KxArray<KxString> &state) const override;
    // One definition or command line. KXERR: an unknown keyword or a bad value, shown as
    // "Error:<line>"; what the line stored before its failure stays.
    virtual KXRESULT SendCommand(const char *command);

    // Reads a definition file. A line beginning with "CARRIER" names the carrier file (its
    // second word, UTF-8) in carrierFile and is not interpreted further. KXERR when the file
    // cannot be opened (nothing printed) or at the first line that fails (its file and line
    // number printed after the line's error); the lines before keep their effect, so a
    // caller drops a property whose load failed.
    KXRESULT LoadProperty(const wchar_t *path, KxWString &carrierFile);
    KXRESULT LoadProperty(KxTextInputStream &in, const char *sourceName, KxWString &carrierFile);  // the same from a stream

    // Starts with InitializeState, then copies the other property's state (not its SAM fire
    // request or its aim inputs).
    void CopyState(const WzGroundProperty &other);

    // Placement; a carrier moves its cargo and ILS along (MoveCargoAndILS).
    void SetPosition(const KxVec3 &pos);
    void SetAttitude(const KxAtt3 &att);
    void SetPositionAndAttitude(const KxVec3 &pos, const KxAtt3 &att);

    // Carrier part (ships with a carrier file). Loading keeps the part only when the carrier
    // file reads (LoadAircraftCarrier); KXERR leaves the property without one.
    KXRESULT LoadAircraftCarrierProperty(const wchar_t *baseDir, const wchar_t *carrierFile);
    void CleanUpAircraftCarrierProperty(void);  // deletes the carrier part
    KXBOOL IsAircraftCarrier(void) const { return carrierPart.Get() != nullptr ? KXTRUE : KXFALSE; }
    WzAircraftCarrierProperty *GetAircraftCarrierProperty(void) { return carrierPart.Get(); }              // null when none
    const WzAircraftCarrierProperty *GetAircraftCarrierProperty(void) const { return carrierPart.Get(); }  // null when none
    void SetAircraftCarrierProperty(WzAircraftCarrierProperty *part);                                      // takes over a part made elsewhere (null: none)
    WzAircraftCarrierProperty *DetachAircraftCarrierProperty(void) { return carrierPart.Release(); }       // the part, now the caller's (null when none)

    // The carrier that now carries this object, or none; the base's IsOnCarrier answers from it.
    void AfterLoadedOnCarrier(WzGround *carrier) { onThisCarrier = carrier; }
    void AfterUnloadedFromCarrier(void) { onThisCarrier = nullptr; }

    WzGround *GetOwner(void) const { return owner; }
    void SetOwner(WzGround *ground) { owner = ground; }

    // Poses the moving parts of the object's model for a viewer at viewPos (field
    // coordinates) at the time given, then caches the model's node placements.
    void SetupVisual(WzVisualDnm &vis, const KxVec3 &viewPos, const double &time) const;
    // Every number that SetupVisual poses a model from at viewPos and time, in a fixed
    // order: where two lists are equal, SetupVisual poses the model alike. The time counts
    // only for a model with spinning radars (HasSpinningRadar), the eye and position only
    // for a landing aid.
    typedef WzVisualPosing::Inputs VisualInputs;
    static KXBOOL HasSpinningRadar(const WzVisualDnm &vis);
    void GetVisualInputs(VisualInputs &inputs, KXBOOL spinningRadar, const KxVec3 &viewPos, const double &time) const;

    // The user's eye in object coordinates: the AAA gunner's with the AAA aim as the weapon
    // of choice, the SAM gunner's with 1 or 2, else the cockpit.
    KxVec3 GetUserViewPoint(void) const;

    WZGROUNDTYPE GetGroundType(void) const { return groundType; }
    WZVEHICLECONTROLLER GetWhoIsInControl(void) const { return whoIsInControl; }
    void SetWhoIsInControl(WZVEHICLECONTROLLER who) { whoIsInControl = who; }
    WZGNDSTATE GetState(void) const { return gndState; }
    void SetState(WZGNDSTATE state) { gndState = state; }
    KXBOOL IsControlledByUser(void) const { return whoIsInControl == WZCONTROLLER_USER ? KXTRUE : KXFALSE; }
    KXBOOL IsStatic(void) const { return isStatic; }
    KXBOOL IsDrifting(void) const { return drifting; }
    const double &GetRotation(void) const { return rotation; }
    void SetRotation(const double &yawRate) { rotation = yawRate; }
    const KxVec3 &GetRelativeVelocity(void) const { return velocity; }  // m/s, object axes, z forward
    void SetRelativeVelocity(const KxVec3 &v) { velocity = v; }         // m/s, object axes
    const double &GetMaxRotation(void) const { return maxRotation; }    // "MAXROTAT", rad/s

    KXBOOL IsAntiGround(void) const { return Flag(FLAG_ANTIGROUND); }
    KXBOOL MustStayOnGround(void) const { return Flag(FLAG_HUGGROUND); }
    KXBOOL IsNonGameObject(void) const { return Flag(FLAG_NONGAMEOBJECT); }
    KXBOOL CanFloat(void) const { return Flag(FLAG_CANFLOAT); }
    KXBOOL StayUpright(void) const { return Flag(FLAG_STAYUPRIGHT); }
    KXBOOL NoShadow(void) const { return Flag(FLAG_NOSHADOW); }
    KXBOOL TargetAny(void) const { return Flag(FLAG_TARGETANY); }
    KXBOOL TrackAirTarget(void) const { return Flag(FLAG_TRACKAIRTARGET); }
    KXBOOL TrackGndTarget(void) const { return KXFALSE; }
    KXBOOL SuppliesFuel(void) const { return Flag(FLAG_SUPPLYFUEL); }
    KXBOOL SuppliesAmmo(void) const { return Flag(FLAG_SUPPLYAMMO); }
    unsigned int GetGroundFlags(void) const { return gndFlags; }
    KXBOOL IsPapi(void) const { return visualLandingAid == LANDINGAID_PAPI ? KXTRUE : KXFALSE; }
    KXBOOL IsVasi(void) const { return visualLandingAid == LANDINGAID_VASI ? KXTRUE : KXFALSE; }
    KXBOOL SkipGroundToGroundCollisionCheck(void) const { return noGroundCollision; }
    KXBOOL HasDme(void) const { return hasDme; }
    const KxVec3 &GetAimAtPoint(void) const { return aimAtPoint; }
    KXBOOL UseAimAtPoint(void) const { return Flag(FLAG_USEAIMAT); }  // USEAIMAT was given
    unsigned int GetUserControl(void) const { return userControl; }
    int GetMinimumDamage(void) const { return minimumDamage; }
    WZWEAPONTYPE GetMissileType(void) const { return missileType; }

    const double &GetMaxSpeed(void) const { return maxSpeed; }
    const double &GetMaxStableSpeed(void) const { return maxStableSpeed; }
    const double &GetMinimumManeuvableSpeed(void) const { return minimumManeuvableSpeed; }
    const double &GetBulletSpeed(void) const { return bulletSpeed; }
    const double &GetAAARange(void) const { return aaaRange; }
    const double &GetSAMRange(void) const { return samRange; }
    const double &GetCannonRange(void) const { return cannonRange; }
    const double &GetVorRange(void) const { return vorRange; }
    const double &GetNdbRange(void) const { return ndbRange; }
    double GetSAMRadarAngle(void) const;                                        // π/6
    const double &GetAimRotationSpeed(void) const { return aimRotationSpeed; }  // AIMROTAT, rad/s
    const double &GetAimPitchSpeed(void) const { return aimPitchSpeed; }        // AIMPITCH, rad/s
    const double &GetAaaMinPitch(void) const { return aaaMinPitch; }            // rad
    const double &GetAaaMaxPitch(void) const { return aaaMaxPitch; }
    const double &GetSamMinPitch(void) const { return samMinPitch; }
    const double &GetSamMaxPitch(void) const { return samMaxPitch; }
    const double &GetCannonMinPitch(void) const { return cannonMinPitch; }
    const double &GetCannonMaxPitch(void) const { return cannonMaxPitch; }

    const KxVec3 &GetAaaMountPoint(void) const { return aaaMountPoint; }
    const KxVec3 &GetSamMountPoint(void) const { return samMountPoint; }
    const KxVec3 &GetCannonMountPoint(void) const { return cannonMountPoint; }
    int GetNumAaaPosition(void) const { return numAaaPosition > 0 ? numAaaPosition : 1; }
    int GetNumSamPosition(void) const { return numSamPosition > 0 ? numSamPosition : 2; }
    int GetNumCannonPosition(void) const { return numCannonPosition > 0 ? numCannonPosition : 1; }

    int GetNumAaaBullet(void) const { return numAaaBullet; }
    void SetNumAaaBullet(int n) { numAaaBullet = n; }
    int GetNumSAM(void) const { return numSam; }
    int GetNumCannon(void) const { return numCannon; }
    WZWEAPONTYPE GetWeaponOfChoice(void) const { return weaponOfChoice; }
    KXBOOL HasWeapon(void) const { return (numSam > 0 || numAaaBullet > 0 || numCannon > 0) ? KXTRUE : KXFALSE; }
    void GetWeaponConfig(KxArray<int, 64> &config) const;  // (kind, count) pairs: (0, AAA shells) when it has any, then (1, SAMs) likewise

    const KxAtt3 &GetAaaAim(void) const { return aaaAim; }
    const KxAtt3 &GetSamAim(void) const { return samAim; }
    const KxAtt3 &GetCannonAim(void) const { return cannonAim; }
    void SetAaaAim(const KxAtt3 &aim) { aaaAim = aim; }
    void SetSamAim(const KxAtt3 &aim) { samAim = aim; }
    void SetCannonAim(const KxAtt3 &aim) { cannonAim = aim; }

    // Targets are objects of the simulation, asked about through the lookup.
    KXBOOL SetAirTarget(WzExistence *target)
    {
        airTarget = target;
        return KXTRUE;
    }
    WzExistence *GetAirTarget(void) const { return airTarget; }
    KXBOOL SetGroundTarget(WzExistence *target)
    {
        groundTarget = target;
        return KXTRUE;
    }
    WzExistence *GetGroundTarget(void) const { return groundTarget; }
    unsigned int GetAirTargetKey(const WzSimulationLookup &sim) const;  // 0x7fffffff without a target

    KXBOOL IsFiringAaa(void) const { return firingAaa; }
    void StartFiringAaa(void) { firingAaa = KXTRUE; }
    void StopFiringAaa(void) { firingAaa = KXFALSE; }
    KXBOOL IsFiringCannon(void) const { return firingCannon; }
    void StartFiringCannon(void) { firingCannon = KXTRUE; }
    void StopFiringCannon(void) { firingCannon = KXFALSE; }
    void ToggleLight(void) { lights ^= 3; }
    unsigned char GetLights(void) const { return lights; }
    double GetTimeBeforeNextMissileCanBeShot(const double &time) const;  // at least 0

    KXBOOL HasTurret(void) const { return GetNumTurret() > 0 ? KXTRUE : KXFALSE; }
    KXBOOL GetHasAntiAirTurret(void) const { return hasAntiAirTurret; }
    KXBOOL GetHasAntiGroundTurret(void) const { return hasAntiGroundTurret; }
    KXBOOL GetHasPilotControlledTurret(void) const { return hasPilotControlledTurret; }
    KXBOOL GetHasGunnerControlledTurret(void) const { return hasGunnerControlledTurret; }
    KXBOOL GetFirstPilotControlledTurretPosition(KxVec3 &pos) const;   // world position; KXFALSE without a pilot's turret
    KXBOOL GetFirstPilotControlledTurretDirection(KxVec3 &dir) const;  // world direction; KXFALSE without a pilot's turret

    // Motion (wzgroundproperty_move.cpp). The motion-path arguments are the owner's: its
    // offset and index are updated here.
    void Move(KxVec3 &pathOffset, int &pathIndex, KXBOOL useOffset, int nPathPoint, const KxVec3 pathPoint[], KXBOOL loop, const double &dt);
    void ManeuverAlongMotionPath(KxVec3 &pathOffset, int &pathIndex, int nPathPoint, const KxVec3 pathPoint[], KXBOOL loop, KXBOOL useOffset);
    void PutOnGround(void);  // onto the owner's ground plane, heading kept, lying flat on the slope
    // The owner's cached ground point and normal (the owner is a world object this folder
    // cannot ask), which PutOnGround uses; the owner refreshes them before Move.
    void SetOwnerGroundPlane(const KxVec3 &point, const KxVec3 &normal);
    // The owner rides on its carrier along the carrier's motion path; Move then leaves the
    // object where the carrier puts it.
    void SetPiggyBack(KXBOOL ridesOnCarrier) { piggyBack = ridesOnCarrier; }
    KXBOOL IsPiggyBack(void) const { return piggyBack; }

    void GetVelocity(KxVec3 &vel) const;  // world axes, m/s
    double GetVelocity(void) const;       // speed, m/s
    void SetVelocity(const KxVec3 &vel);  // from world axes

    // The user's controls take over the object (who is in control becomes the user); the
    // group mask, meant for airplanes under a computer pilot, is not used.
    void ApplyControl(const WzFlightControl &ctl, unsigned int applyMask);

    // Drive controls, also what the driving programs steer with
    void SetSteering(const double &s) { steering = s; }          // -1 to 1, positive left
    void SetBrake(const double &b) { brake = b; }                // 0 to 1
    void SetAccel(const double &a) { accel = a; }                // 0 to 1
    void SetDesiredSpeed(const double &v) { desiredSpeed = v; }  // m/s, negative backward
    void SetReverse(const double &r) { reverse = r; }            // 0 to 1
    double GetSteering(void) const { return steering; }
    double GetBrake(void) const { return brake; }
    double GetDesiredSpeed(void) const { return desiredSpeed; }
    double GetReverse(void) const { return reverse; }
    double CalculateBrakeAcceleration(const double &brakeSetting) const;                 // setting x maxBrake, m/s²
    double CalculateCurrentTurnRate(const double &steeringSetting) const;                // rad/s at the current speed
    double CalculateTurnRate(const double &steeringSetting, const double &speed) const;  // rad/s at that speed

    // The user's weapon of choice: WZWEAPON_GUN the AAA gun, WZWEAPON_AIM9 the SAM, WZWEAPON_NULL driving
    void PrepareUserWeaponofChoice(void);    // when a user boards the object
    KXBOOL CycleWeaponOfChoiceByUser(void);  // the next choice; KXFALSE when the object offers no choice

    // Firing and damage (wzgroundproperty_fire.cpp). Targets and their positions come
    // through the lookup; shots go into the holder's pool, recorded and sent to peers.
    KXBOOL FireGun(const double &time, const double &dt, const WzSimulationLookup &sim, WzWeaponHolder &holder,
                   WzExistence *owner);  // turrets, AAA, cannon; KXTRUE while firing
    KXBOOL FireMissile(const double &time, const WzSimulationLookup &sim, WzWeaponHolder &holder, WzExistence *owner);  // KXTRUE when a SAM left
    KXBOOL GetDamage(KXBOOL &destroyed, int damage);  // KXFALSE when dead already or damage not above the minimum

    // Network state (command 21) and record samples (wzgroundproperty_packet.cpp)
    enum { networkCommand = 21, maxNetworkPayload = 58 };
    // Writes the payload into buf (room for maxNetworkPayload bytes): compact 36 or 44
    // bytes, full 42 or 58, the longer ones while the object moves or turns. Values beyond
    // a field are sent as the field's end.
    int NetworkEncode(unsigned char buf[], unsigned int searchKey, const double &time, KXBOOL compact) const;
    // Applies a payload of length bytes received at currentTime. KXERR with a message, and
    // nothing changed, for a payload shorter than its fields, of another command or with a
    // number that is not finite. A packet out of pace with the last one accepted is dropped
    // (KXOK, nothing changed); an accepted one moves both times on.
    KXRESULT NetworkDecode(unsigned int length, const unsigned char buf[], double &lastPacketTime, double &lastReceiveTime, const double &currentTime);
    void WriteRecord(WzGroundRecord &record) const;                                            // one replay sample
    void ReadbackRecord(const WzGroundRecord &record, const double &dt, const double &speed);  // a replay sample applied

protected:
    KXBOOL Flag(unsigned int bit) const { return (gndFlags & bit) != 0 ? KXTRUE : KXFALSE; }
    void InitializeGroundCharacteristic(void);
    friend class WzGroundDefinitionRows;  // the definition file's keyword table
    KXRESULT ExecuteKeyword(int keyword, int ac, const KxString av[]);
    int FirstPilotControlledTurret(void) const;           // -1 when none
    KxAtt3 AimRelativeToObject(const KxAtt3 &aim) const;  // an aim's heading and pitch in object axes
    void DriveStep(const double &dt);                     // speed, brake, turn, drift and aim from the drive controls
    void TurnTurretsAndDoors(const double &dt);
    void FireAaaBurst(const double &time, WzWeaponHolder &holder, WzExistence *owner);
    void FireCannonBurst(const double &time, WzWeaponHolder &holder, WzExistence *owner);

    // Characteristics
    WZGROUNDTYPE groundType;
    double maxSpeed, maxSpeedReverse;                        // m/s
    double maxAccel, maxAccelReverse, maxBrake;              // m/s²
    double maxRotation;                                      // rad/s
    double constHeadingRate, constPitchRate, constBankRate;  // rad/s
    double minimumManeuvableSpeed;                           // m/s
    double maxStableSpeed, maxStableSpeedStraight;           // m/s
    double wheelRadius;                                      // m
    int samReloadCount;
    double samReloadTime;                                                                       // s
    double aaaInterval;                                                                         // s
    double aaaMinPitch, aaaMaxPitch, samMinPitch, samMaxPitch, cannonMinPitch, cannonMaxPitch;  // rad
    double gunPrecision;                                                                        // rad
    int canMoveOn, canMoveRegion;                                                               // MOVEON_; stored and copied only
    unsigned int userControl;                                                                   // USERCTRL_ bits
    unsigned int gndFlags;                                                                      // FLAG_ bits
    int visualLandingAid;                                                                       // LANDINGAID_
    KXBOOL noGroundCollision;
    double bulletSpeed;                      // m/s
    double aaaRange, cannonRange, samRange;  // m
    double aimRotationSpeed, aimPitchSpeed;  // rad/s
    KxVec3 aaaMountPoint, aaaGunnerPosition, aaaViewOffset;
    KxVec3 aaaPosition[2];
    int numAaaPosition;
    KxVec3 samMountPoint, samGunnerPosition, samViewOffset;
    KxVec3 samPosition[2];
    int numSamPosition;
    KxVec3 cannonMountPoint, cannonGunnerPosition, cannonViewOffset;
    KxVec3 cannonPosition[2];
    int numCannonPosition;
    WZWEAPONTYPE missileType;
    KXBOOL syncAaaSam;
    KxVec3 aimAtPoint;
    double vorRange, ndbRange;  // m
    KXBOOL hasDme;
    int minimumDamage;
    WzGround *owner;  // the object holding this property; not owned
    WzOwnedAircraftCarrierProperty carrierPart;

    // State
    WZGNDSTATE gndState;
    WZWEAPONTYPE weaponOfChoice;
    int numSam, numAaaBullet, numCannon;
    double aaaFireTimer, cannonFireTimer;  // s
    KXBOOL firingAaa, firingSam, firingCannon;
    KxVec3 velocity;  // m/s, object coordinates, z forward
    double rotation;  // yaw rate, rad/s
    KXBOOL drifting;
    KXBOOL isStatic;
    double nextMissileTime;  // s
    int samLeftInLoad;
    KxAtt3 aaaAim, samAim, cannonAim;  // world axes
    WzExistence *airTarget;            // not owned
    WzExistence *groundTarget;         // not owned
    unsigned char lights;
    WZVEHICLECONTROLLER whoIsInControl;
    double leftDoor, rightDoor, rearDoor;
    double leftDoorCommand, rightDoorCommand, rearDoorCommand;
    double steering, accel, reverse, brake, desiredSpeed;
    double aimPitchInput, aimHeadingInput;
    double wheelAngle;                           // rad
    KxVec3 ownerGroundPoint, ownerGroundNormal;  // the owner's ground plane under the object
    KXBOOL piggyBack;                            // rides on its carrier's motion path
};

// What a model was last posed from by SetupVisual: a frame that would pose it from the
// same inputs, while its state stamp is still the one that posing left, skips the posing,
// which gives the model the states it already has. One record a model. Main thread only.
class WzGroundPosing {
public:
    // Poses the model by the property for a viewer at viewPos at the time given, unless it
    // holds that pose already; KXTRUE when it posed.
    KXBOOL Pose(const WzGroundProperty &prop, WzVisualDnm &model, const KxVec3 &viewPos, const double &time);

private:
    WzVisualPosing last;             // the last posing
    KXBOOL spinningRadar = KXFALSE;  // of the model's tree at that posing
};

#endif
