#ifndef WZ_WORLD_WZGROUND_H
#define WZ_WORLD_WZGROUND_H

#include "app/wzflightrecord.h"
#include "app/wzrecord.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "vehicle/wzgroundproperty.h"
#include "world/wzautodrive.h"
#include "world/wzexistence.h"

// The simulated ground object: a vehicle, ship, carrier, anti-aircraft site, navigation aid,
// truck or building. Beside the base it holds its ground property, a stack of driving
// behaviours (the last one drives), its ground flags, the set-up command lines it was
// given, where it was settled and its ground record. Its own behaviour each computer step
// (targets, aims, firing, driving at a target) is in wzground_gunnery.cpp.
//
// Ownership: the object owns its behaviours, its record and its property (with the
// property's carrier part); not the objects it targets nor the carrier it stands on. A copy
// starts without behaviours and without a record (they stay with the source).
// Main thread only.
class WzGround : public WzExistence {
public:
    // Ground flag bits (GNDFLAGS in flight files)
    enum : unsigned int {
        GNDFLAG_PRIMARYILS = 0x01,            // its ILS is a primary one
        GNDFLAG_CARRIERLANDINGDEMO = 0x02,    // candidate for the carrier-landing demonstration
        GNDFLAG_APPROACHGROUNDTARGET = 0x04,  // drives at its ground target once its motion path is done
        GNDFLAG_ANYGROUNDTARGET = 0x08,       // any ground type may be its ground target
        GNDFLAG_NEVERMOVE = 0x10,             // never moves
        GNDFLAG_SEARCHTARGET = 0x6c,          // any of these: search for targets even without a weapon
        GNDFLAG_BOARDABLE = 0x80,             // the user may board it
        GNDFLAG_USERCONTROLONLY = 0x200       // moves and fires only while the user controls it
    };

    WzGround();                                 // empty members and property, then the resets of Initialize
    WzGround(const WzGround &from);             // member by member; the property's owner is the new object
    WzGround &operator=(const WzGround &from);  // member by member; the property's owner stays this object
    ~WzGround() override;                       // record, behaviours and the base's clean-up

    // What a ground object gives of the base
    int GetType(void) const override { return WZEXISTENCE_GROUND; }
    void Draw(int levelOfDetail, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &viewPos, unsigned int drawFlag,
              const double &currentTime) const override;  // lod or vis with its moving parts posed
    // A visual landing aid's models posed and their lights coloured for the eye, as a drawing
    // does, before the aid's first drawing: the first colouring makes the lights' whole
    // drawing unit, and later ones only take new colours. Other objects do nothing.
    void ReadyLandingAidLights(const KxVec3 &viewPos, const double &currentTime) const;
    void DrawShadow(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxMatrix4x4 &projPlnMat) const override;  // vis's shadow
    KXRESULT GetAttitudeFromRecord(KxAtt3 &att, const double &t) const override;                                            // KXERR, att untouched
    const WzVehicleProperty &CommonProp(void) const override { return prop; }
    WzVehicleProperty &CommonProp(void) override { return prop; }
    // The user's controls, unless the object replays its record or the user only watches.
    void ApplyControlAndGetFeedback(WzFlightControl &ctl, WZUSERCONTROL userControl, KXBOOL autoRudder) override;
    void LockOn(WzSimulationLookup &sim, const double &radarAltLimit) override;  // targets of a user-driven object (gunnery)
    WZWEAPONTYPE GetWeaponOfChoice(void) const override { return prop.GetWeaponOfChoice(); }
    KXBOOL GetDamage(KXBOOL &killed, int damage, WZDIEDOF diedOf) override;  // the property's; the cause is not used
    void Bounce(const KxVec3 &touchedPos) override;                          // a tenth of its radius away, stopped

    // Set-up
    void Initialize(void);                               // base's (new key), no behaviours, record forgotten, flags and timers reset
    void CleanUp(void);                                  // the record deleted, the base's clean-up
    KXRESULT SetProperty(const WzGroundProperty &from);  // copies it; the owner link points here; KXOK
    const WzGroundProperty &Prop(void) const { return prop; }
    WzGroundProperty &Prop(void) { return prop; }

    // Placing
    KXRESULT Settle(const KxVec3 &pos);  // the property's position, kept as initPosition; KXOK
    KXRESULT Settle(const KxAtt3 &att);  // the property's attitude, kept as initAttitude; KXOK

    // Set-up commands
    KXRESULT SendCommand(const char *command);  // kept in cmd, then the property's interpreter; its result
    KXRESULT RecallCommand(void);               // every kept line to the property again, in order; KXOK

    // Driving behaviours: the object owns every behaviour handed to it.
    void PushAutoDrive(WzAutoDrive *drive);  // becomes the active one (null is ignored)
    void DeleteLastAutoDrive(void);          // the active one deleted; the one below drives
    void SetAutoDrive(WzAutoDrive *drive);   // every one deleted, then drive alone (null: none)
    void ClearAutoDrive(void);               // every one deleted
    int GetNumAutoDrive(void) const { return (int)autoDrive.GetN(); }
    WzAutoDrive *GetActiveAutoDrive(void) const { return autoDrive.GetN() > 0 ? autoDrive[autoDrive.GetN() - 1] : nullptr; }
    // KXTRUE when the active behaviour drives to an object (type 0) whose key is obj's.
    KXBOOL IsAutoDrivingTo(const WzExistence *obj) const;

    // Aircraft carriers. Loads the object onto the highest deck of the given carriers that
    // lies under its position and below its collision-shell centre, when that is not the
    // carrier it stands on already (unloading from a deck it left is the caller's).
    void ProcessLoadingOnAircraftCarrier(int nCarrier, WzGround *const carrier[], WzSimulationLookup &sim);
    KXBOOL PiggyBack(void) const;  // rides on its carrier by sharing the carrier's motion path

    // Records
    KXBOOL Record(const double &t, KXBOOL force);                                             // the current state as a sample at t
    KXBOOL Record(const double &t, const WzGroundRecord &sample, KXBOOL force);               // a given sample; KXFALSE when new and not after the last
    KXBOOL PlayRecord(const double &t, const double &dt);                                     // the state at t; KXTRUE when interpolated (or before the record)
    long long RerecordByNewInterval(const double &interval);                                  // thinned to one sample per interval; samples removed
    KXRESULT RipOffEarlyPartOfRecord(void);                                                   // the latest 2048 samples kept; KXOK
    void AdjustPrecisionOfFlightRecord(const double &positionStep, const double &angleStep);  // positions and angles rounded to steps
    const WzGroundRecord *LastAddedRecord(void) const;                                        // null without a sample
    const WzRecord<WzGroundRecord> *GetRecord(void) const { return rec; }                     // null without a record
    int GetFinalState(void) const;                                                            // the last sample's state; 0 without one
    void GetFinalPosition(KxVec3 &pos) const;                                                 // the last sample's position; the origin without one
    const KxAtt3 &GetFinalAttitude(KxAtt3 &att) const;                                        // the last sample's attitude; zero without one

    // Gunnery and own behaviour (wzground_gunnery.cpp)
    void GetWhereToAim(KxVec3 &pos) const;  // the world point others aim at on this object
    // Turns aim one step of dt toward the target seen from the mount (object coordinates),
    // the pitch kept within the limits. KXFALSE (newAim = curAim) when the heading difference
    // cannot be brought into [-pi, pi].
    KXBOOL AimAt(KxAtt3 &newAim, const KxAtt3 &curAim, const KxVec3 &target, const KxVec3 &mount, const double &dt, const double &minPitch,
                 const double &maxPitch) const;
    KXRESULT SearchTarget(const WzSimulationLookup &sim);                // the nearest ground and air targets; KXOK
    KXRESULT DefaultControl(WzSimulationLookup &sim, const double &dt);  // one computer step; KXOK

    // Fields: defaults after Initialize.
    KxArray<WzAutoDrive *, 1> autoDrive;  // owned; the last one drives; empty
    WzRecord<WzGroundRecord> *rec;        // owned; null until the first sample
    KxVec3 initPosition;                  // where it was settled; origin
    KxAtt3 initAttitude;                  // zero
    KxArray<KxString, 1> cmd;             // set-up command lines in order; kept
    unsigned int gndFlag;                 // GNDFLAG_ bits; 0
    double searchTimer;                   // s until the next target search; 0
    void *thisInTheList;                  // the simulation's list item holding the object; null
    WzGroundProperty prop;                // its owner is always this object
    KxVec3 netPrevPos;                    // at the last ground-state broadcast; initPosition
    KxAtt3 netPrevAtt;                    // initAttitude
    int netPrevFiringAaa;                 // 0
    int netPrevFiringCannon;              // 0
    double netPrevRemoteTime;             // s of the last packet applied; -1
    double netPrevLocalTime;              // s; -1

private:
    void DeleteEveryAutoDrive(void);
    void InitializeOwnMembers(void);  // the resets of Initialize after the base's

    mutable WzGroundPosing posing[2];  // of vis and lod: the drawing poses them, a const object too
    WzVisualDnm *PosedModel(int levelOfDetail, const KxVec3 &viewPos, const double &currentTime) const;  // null without a model
};

#endif
