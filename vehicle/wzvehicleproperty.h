#ifndef WZ_VEHICLE_WZVEHICLEPROPERTY_H
#define WZ_VEHICLE_WZVEHICLEPROPERTY_H

#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxmatrix4x4.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "vehicle/wzrotatingturret.h"

class WzGround;
class WzTurretRecord;

// The identifier of a vehicle type from its IDENTIFY word: blanks, tabs and double quotes
// become '_', a-z upper case (a two-byte character's bytes left alone). The catalogue names
// its airplane types by the same rule, so a type is found under its property's identifier.
void WzMakeVehicleIdentifier(KxString &id, const char *word);

// The root of the simulated objects' properties.
class WzProperty {};

// An extra viewpoint of a vehicle.
struct WzAdditionalViewpoint {
    enum { KIND_INSIDE = 0, KIND_OUTSIDE = 1, KIND_CABIN = 2 };

    KxString name;                  // shown name of the view
    KxVec3 position;                // eye point, local, m
    KxAtt3 attitude;                // view direction relative to the vehicle
    int kind = KIND_INSIDE;         // KIND_
    KXBOOL showHud = KXTRUE;        // the head-up display is drawn in this view
    KXBOOL showInstPanel = KXTRUE;  // the instrument panel is drawn in this view
};

// What airplanes and ground objects share: identity, views, placement, strength, the
// carrier that carries the vehicle, and the rotating turrets with their network change
// detection. Main thread only.
class WzVehicleProperty : public WzProperty {
public:
    WzVehicleProperty();  // the state defaults, then InitializeCharacteristic
    virtual ~WzVehicleProperty();

    virtual KXBOOL IsAlive(void) const = 0;                         // the vehicle is not destroyed
    virtual KXBOOL IsActive(void) const = 0;                        // alive and not in a terminal state
    virtual void CaptureState(KxArray<KxString> &state) const = 0;  // the state as text lines

    void InitializeCharacteristic(void);  // identity, views and turret properties back to their defaults
    void InitializeState(void);           // placement, turret states, permission, strength and carrier back to their defaults

    // Identity and views
    const char *GetIdentifier(void) const { return identifier.Txt(); }
    const char *GetSubstIdName(void) const { return substIdName.Txt(); }
    const double &GetOutsideRadius(void) const { return outsideRadius; }
    const KxVec3 &GetCockpitPosition(void) const { return cockpitPosition; }
    void GetCockpitPosition(KxVec3 &pos) const { pos = cockpitPosition; }
    const KxVec3 &GetLookAtOffset(void) const { return lookAtOffset; }
    double GetDefaultZoom(void) const { return defaultZoom; }
    int GetNumAdditionalView(void) const { return (int)additionalView.GetN(); }
    const WzAdditionalViewpoint *GetAdditionalView(int index) const;  // null outside 0 to count - 1
    KXBOOL IsRacingCheckPoint(void) const { return isRacingCheckPoint; }
    void SetIsRacingCheckPoint(KXBOOL flag) { isRacingCheckPoint = flag; }

    // Placement and strength
    const KxVec3 &GetPosition(void) const { return position; }
    void GetPosition(KxVec3 &pos) const { pos = position; }
    const KxAtt3 &GetAttitude(void) const { return attitude; }
    void GetAttitude(KxAtt3 &att) const { att = attitude; }
    const KxMatrix4x4 &GetMatrix(void) const { return matrix; }                // local to world
    const KxMatrix4x4 &GetInverseMatrix(void) const { return inverseMatrix; }  // world to local
    void RemakeMatrix(void);                                                   // both matrices from position and attitude
    int GetDamageTolerance(void) const { return damageTolerance; }
    void SetDamageTolerance(int tolerance) { damageTolerance = tolerance; }
    KXBOOL IsOnCarrier(void) const { return onThisCarrier != nullptr ? KXTRUE : KXFALSE; }
    WzGround *OnThisCarrier(void) const { return onThisCarrier; }
    void SetGunnerFirePermission(KXBOOL permission) { gunnerFirePermission = permission; }
    KXBOOL GetGunnerFirePermission(void) const { return gunnerFirePermission; }

    // Turrets
    int GetNumTurret(void) const { return (int)turretProp.GetN(); }
    void SetNumTurret(int n);  // both arrays sized n (n >= 0), every property and state initialised
    // One turret line of a definition file, its words in av (keyword first). KXERR rejects
    // it: a missing word, an index outside the turret count, a bad value, a count outside 0 to
    // 64, an interval that is not positive, or a controller word the file does not accept
    // (a ground file accepts only "PILOT" and "GUNNER" and has "TURRETPW" and "TURRETWP").
    KXRESULT ReadTurretLine(int ac, const KxString av[], KXBOOL groundFile);
    static KXBOOL IsTurretKeyword(const char *keyword);  // a keyword that ReadTurretLine reads, of either file
    const WzRotatingTurretProperty &GetTurretProperty(int index) const { return turretProp[index]; }
    WzRotatingTurretState &GetTurretState(int index) { return turretState[index]; }
    const WzRotatingTurretState &GetTurretState(int index) const { return turretState[index]; }
    void MoveTurretGunner(const double &dt, const WzSimulationLookup &sim, WZIFF ownSide, long nAir, const WzExistence *const *air, long nGnd,
                          const WzExistence *const *gnd);  // gunner turrets aim and decide to fire
    void TurnTurrets(const double &dt);                    // every turret turns toward its aim at its rates
    // A record sample's turret states: written anew when the vehicle has turrets (none when
    // there is no room), read back only when the counts agree.
    void WriteTurretRecord(KxArray<WzTurretRecord, 0> &turret) const;
    void ReadbackTurretRecord(const KxArray<WzTurretRecord, 0> &turret);
    double GetMaxRotatinTurretRange(void) const;            // the longest turret range; 0 without turrets
    int GetNumPilotControlledTurretBullet(void) const;      // shots left of the pilot's turrets
    int GetMaxNumPilotControlledTurretBullet(void) const;   // full loads of the pilot's turrets
    KXBOOL IsFiringPilotControlledTurret(void) const;       // a pilot's turret with shots left is firing
    void SetPilotControlledTurretHeading(const double &h);  // aim = neutral + h, within the heading limits
    void SetPilotControlledTurretPitch(const double &p);    // aim = neutral + p, within the pitch limits

    // Turret state for network peers (commands 40 and 23)
    KXBOOL TurretStateChanged(void) const;                                        // differs from what SaveTurretState kept
    void SaveTurretState(void) const;                                             // keeps flags, heading and pitch of every turret
    int EncodeTurretState(unsigned char *buf, int objectKey, int command) const;  // the payload's length; 0 without turrets; buf holds 244 bytes
    // Applies a payload of length bytes to as many turrets as both hold. KXERR with a message,
    // nothing changed, when it is shorter than its 12-byte header or ends inside a turret's
    // record; another version, no records or a vehicle without turrets change nothing (KXOK).
    KXRESULT DecodeTurretState(const unsigned char *buf, unsigned int length);

protected:
    void SetIdentifierFromWord(const char *word);  // blanks, tabs and double quotes become '_', a-z upper case

    KxVec3 position;
    KxAtt3 attitude;
    KxMatrix4x4 matrix;         // local to world: Translate(position), Rotate(attitude)
    KxMatrix4x4 inverseMatrix;  // world to local
    KxArray<WzRotatingTurretState> turretState;
    mutable KxArray<WzRotatingTurretStateSave> savedTurretState;  // as last sent
    KXBOOL gunnerFirePermission;
    int damageTolerance;
    WzGround *onThisCarrier;  // not owned

    KxString identifier;
    KxString substIdName;
    double outsideRadius;
    KxVec3 cockpitPosition;
    KxVec3 lookAtOffset;
    double defaultZoom;
    KxArray<WzAdditionalViewpoint> additionalView;
    KxArray<WzRotatingTurretProperty> turretProp;
    KXBOOL hasAntiAirTurret;
    KXBOOL hasAntiGroundTurret;
    KXBOOL hasPilotControlledTurret;
    KXBOOL hasGunnerControlledTurret;
    KXBOOL isRacingCheckPoint;
};

#endif
