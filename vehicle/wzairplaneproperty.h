#ifndef WZ_VEHICLE_WZAIRPLANEPROPERTY_H
#define WZ_VEHICLE_WZAIRPLANEPROPERTY_H

#include <cmath>

#include "app/wzaircraftclass.h"
#include "app/wzdiedof.h"
#include "app/wzflightcontrol.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxkeywordlist.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "base/kxvec3.h"
#include "vehicle/wzaircrafttrouble.h"
#include "vehicle/wzpropellerengine.h"
#include "vehicle/wzvehicleproperty.h"
#include "vehicle/wzvisualposing.h"
#include "vehicle/wzweaponslot.h"
#include "weapon/wzweapontype.h"

class KxShell;
class WzAirplane;
class WzFlightRecord;
class WzGround;
class WzNetReceivedAirplaneState;
class WzExistence;
class WzWeaponHolder;
class WzVisualDnm;
class WzWeather;

// The flight state; files write the enumerator's name. Of a fixed type, so that a number off
// the list is a value (told as unknown).
enum WZFLIGHTSTATE : int {
    WZFLYING = 0,
    WZGROUND = 1,
    WZSTALL = 2,
    WZDEAD = 3,
    WZDEADSPIN = 4,
    WZDEADFLATSPIN = 5,
    WZGROUNDSTATIC = 6,  // standing still on the ground
    WZOVERRUN = 7        // left the runway on the ground; engine cut
};

// Everything known about one airplane or helicopter: its characteristics, as its definition
// file sets them, and its state in a flight. The catalogue keeps one per aircraft type; each
// simulated airplane works on a copy made by assignment. Main thread only.
class WzAirplaneProperty : public WzVehicleProperty {
public:
    enum { numWeaponShapeKind = 48 };  // WPNSHAPE names kinds 0 to 47
    enum { WEAPONSHAPE_STATIC = 0, WEAPONSHAPE_FLYING = 1 };

    // Construction and reset (wzairplaneproperty.cpp); the start values are the fields' initialisers
    WzAirplaneProperty() = default;

    KXBOOL IsAlive(void) const override;                         // not WZDEAD (a spinning wreck still moves)
    KXBOOL IsActive(void) const override;                        // not dead, spinning or overrun: only then lift and thrust
    void CaptureState(KxArray<KxString> &state) const override;  // the airplane keeps no state lines: appends nothing

    void Initialize(void);       // every field back to its start value, as a fresh property
    void InitializeState(void);  // the base's state, the four state groups and the troubles back; the cause of death is cleared only here

    // Flight state and death (wzairplaneproperty.cpp)
    WZFLIGHTSTATE GetFlightState(void) const { return flight.flightState; }
    WZFLIGHTSTATE GetState(void) const { return flight.flightState; }
    void SetFlightState(WZFLIGHTSTATE state, WZDIEDOF cause);  // records the cause on the first death; WZOVERRUN sets off-runway
    void SetState(WZFLIGHTSTATE state, WZDIEDOF cause) { SetFlightState(state, cause); }
    void Crash(WZDIEDOF cause);  // strength 0, WZDEAD; prints the cause and the position
    void Overrun(void);          // WZOVERRUN with cause 6 on the first death
    WZDIEDOF GetDiedOf(void) const { return flight.diedOf; }
    KXBOOL IsOnGround(void) const;  // WZGROUND, WZGROUNDSTATIC or WZOVERRUN
    KXBOOL GetNeedTouchdownCheck(void) const { return ground.needTouchdownCheck; }
    void ClearNeedTouchdownCheck(void) { ground.needTouchdownCheck = KXFALSE; }
    void SetOutOfRunway(KXBOOL flag) { ground.outOfRunway = flag; }
    KXBOOL IsOutOfRunway(void) const { return ground.outOfRunway; }
    static WZFLIGHTSTATE StringToState(const char *text);  // the enumerator of that name; WZDEAD for any other text
    static const char *StateToString(int state);           // the enumerator's name; "WZDEAD" outside 0 to 7
    void MoveTimer(const double &dt) { flight.flightTimer += dt; }
    const double &GetFlightTimer(void) const { return flight.flightTimer; }

    // Placement, motion and the ground below (wzairplaneproperty.cpp; the tyres' contact
    // points wzairplaneproperty_ground.cpp)
    void SetPosition(const KxVec3 &pos);
    void SetAttitude(const KxAtt3 &att);
    void SetPositionAndAttitude(const KxVec3 &pos, const KxAtt3 &att);
    void SetVelocity(const KxVec3 &vel);  // also the speed
    const double &GetVelocity(void) const { return flight.speed; }
    void GetVelocity(KxVec3 &vel) const { vel = flight.velocity; }
    double GetHorizontalVelocity(void) const;
    // The ground under the airplane, set once a frame before the sub-steps. These four setters
    // and the const GetNumTire, GetTirePosition and GetMatrix are all that the terrain-cache job
    // of a simulation step may call, from a worker thread while the main thread waits; the
    // fields they write (ground elevation, normal, base elevation, tyre contact points) are read
    // by no other job of that step.
    void SetFieldElevation(const double &elevation) { ground.groundElevation = elevation; }
    void SetFieldNormal(const KxVec3 &normal) { ground.groundNormal = normal; }
    void SetBaseElevation(const double &elevation) { ground.baseElevation = elevation; }
    void SetElevationAtTire(int tire, const KxVec3 &groundPoint);  // world point of the ground under tyre 0 left, 1 right, 2 wheel; others ignored
    static int GetNumTire(void) { return 3; }
    const KxVec3 &GetTirePosition(int tire) const;     // body frame: 0 left gear, 1 right gear, any other the wheel
    const KxVec3 &GetElevationAtTire(int tire) const;  // the contact point set for tyre 0, 1 or 2; the wheel's for any other
    const double &GetGroundElevation(void) const { return ground.groundElevation; }
    const KxVec3 &GetGroundNormal(void) const { return ground.groundNormal; }
    double GetAGL(void) const { return position.y - ground.groundElevation; }
    double GetTrueAltitude(void) const { return position.y + ground.baseElevation; }
    const double &GetAOA(void) const { return flight.aoa; }
    const double &GetSSA(void) const { return flight.ssa; }
    double GetMach(void) const;                 // speed over the speed of sound at the current height
    void GetRotationSpeed(KxAtt3 &rate) const;  // (yaw rate, pitch rate, roll rate)

    // Fuel (inline)
    void LoadFuel(void) { flight.fuel = maxFuel; }
    void LoadFuel(const double &kg) { flight.fuel = kg; }
    const double &GetFuelLeft(void) const { return flight.fuel; }
    const double &GetMaxFuelLoad(void) const { return maxFuel; }

    // Devices (wzairplaneproperty.cpp)
    const double &GetThrottle(void) const { return flight.throttle; }
    double GetLandingGear(void) const { return flight.landingGear; }
    KXBOOL LandingGearIsLocked(void) const;  // gear down within the tolerance
    KXBOOL HasRetractableLandingGear(void) const { return retractableGear; }
    double GetFlap(void) const { return flight.flap; }
    double GetSpoiler(void) const { return flight.spoiler; }
    KXBOOL GetHasSpoiler(void) const { return hasSpoiler; }
    KXBOOL GetBrake(void) const { return flight.brake >= 0.5 ? KXTRUE : KXFALSE; }
    static double GetBrakeMovingRate(void) { return 2.0; }
    double CalculateForceByBrake(const double &factor) const { return factor * brakeForce; }
    KXBOOL GetAfterBurner(void) const { return (hasAfterburner == KXTRUE && flight.afterburner == KXTRUE) ? KXTRUE : KXFALSE; }
    KXBOOL GetHasAfterburner(void) const { return hasAfterburner; }
    double GetThrustVector(void) const { return flight.thrustVector; }
    double GetThrustReverser(void) const { return flight.thrustReverser; }
    const double &GetCurrentThrust(void) const { return flight.currentThrust; }
    KxVec3 GetThrustDirection(void) const;     // body frame: +Z, or the two directions blended by the vector position
    KXBOOL GetHasThrustVectoring(void) const;  // vectoring on and two different directions
    KXBOOL GetHasThrustReverser(void) const;   // a reverser ratio above the tolerance
    int GetNumFlapPosition(void) const { return (int)flapPosition.GetN(); }
    double GetFlapPosition(int index) const;  // that detent; detent 0 outside the range
    double GetRudder(void) const;             // user plus coordinating rudder, within -1 to 1
    double GetRudderUserInput(void) const { return rudderUser; }
    double GetRudderAutoCoordinator(void) const { return rudderCoordinator; }
    static double GetSafeGroundSpeed(void) { return 3.0; }
    static double MoveDevice(const double &target, const double &current, const double &rate, const double &dt);  // toward target, never past

    // Engines and the derived aerodynamic constants (wzairplaneproperty_thrust.cpp).
    // Thrust of the simple engine model, N: throttle 0 to 1, altitude above the field base, m,
    // speed along the nose, m/s. A jet's afterburner at throttle 0 gives full military thrust.
    double GetThrust(const double &throttle, const double &altitude, const double &speed, KXBOOL afterburner) const;
    double CalculatePropellerThrust(const double &throttle, const double &altitude, const double &speed) const;  // whatever the engine kind
    // Steady thrust, N: the blade-element engines' converged thrust (stepped and put back as
    // they were) when there are any, else GetThrust.
    double GetConvergentThrust(const double &throttle, const double &altitude, const double &speed, KXBOOL afterburner);
    // Derives lift, drag, critical speed, brake force and the propeller constant from the
    // reference values read so far. KXERR, with the keyword printed through wzStderr, when a
    // value they divide by is 0, the cruise altitude has no air (36000 m and up) or a result
    // is no finite number; nothing is changed then. The warnings of questionable results
    // are printed and those results kept.
    KXRESULT AutoCalculate(void);
    KXRESULT CheckDefinitionIsUsable(void) const;  // WEIGHCLN above 0, MANESPD1, MXIPTROL, CYAWSTAB not 0; else KXERR, the keyword printed
    int GetNumRealPropeller(void) const { return (int)realProp.GetN(); }
    const WzPropellerEngine &GetRealPropeller(int index) const { return realProp[index]; }  // 0 to GetNumRealPropeller() - 1
    double GetRealPropRPM(int engine) const;                                                // shaft rpm; 0 outside the engines
    void GetRPMRangeForSoundEffect(double &low, double &high, int engine) const;            // that engine's; 0 and 0 outside
    KXBOOL HasFixedSpeedPropeller(void) const;                                              // some blade's pitch limits differ
    double GetLiftCoefficientAtZeroAoa(void) const { return clZero; }
    double GetLiftSlope(void) const { return clSlope; }  // per rad
    double GetDragCoefficientAtZeroAoa(void) const { return cdZero; }
    double GetDragByAoaCoefficient(void) const { return cdConst; }  // times aoa^2
    double GetDragCoefficientAtMaxSpeed(void) const { return cdMaxSpeed; }
    double GetCriticalSpeed(void) const { return critSpeed; }                      // m/s
    double GetMaxSpeed(void) const { return maxSpeed; }                            // m/s
    double GetWingArea(void) const { return wingArea; }                            // m^2
    double GetPropellerConstant(void) const { return propConst; }                  // N per m/s
    double GetBrakeForce(void) const { return brakeForce; }                        // N
    double GetEstimatedCruiseSpeed(void) const { return refVCruise; }              // m/s
    double GetEstimatedLandingSpeed(void) const { return refVLand; }               // m/s
    double GetEstimatedRequiredRunwayLength(void) const { return refLandingRun; }  // m
    double GetReferenceCruisingAltitude(void) const { return refACruise; }         // m

    // Characteristics (wzairplaneproperty.cpp; the radar cross-section wzairplaneproperty_weapons.cpp)
    KXBOOL IsJet(void) const { return isJet; }
    WZAIRCRAFTCLASS GetAircraftClass(void) const { return airClass; }
    KXBOOL IsTailDragger(void) const;         // the main gears sit behind the wheel
    KXBOOL CanManeuverPostStall(void) const;  // some post-stall rate above the tolerance
    KXBOOL GetHasAntiAirTurret(void) const { return hasAntiAirTurret; }
    KXBOOL GetHasAntiGroundTurret(void) const { return hasAntiGroundTurret; }
    KXBOOL GetHasPilotControlledTurret(void) const { return hasPilotControlledTurret; }
    KXBOOL GetHasGunnerControlledTurret(void) const { return hasGunnerControlledTurret; }
    double GetRadarCrossSection(void) const;  // 1 with visible external stores, else open bay and gear times BMBAYRCS plus RADARCRS
    int EncodeTurretState(unsigned char *buf, int objectKey) const { return WzVehicleProperty::EncodeTurretState(buf, objectKey, 40); }

    // Hard points, loading and the weapon configuration (wzairplaneproperty_weapons.cpp).
    // The configuration is (code, value) pairs: 0 gun rounds, 200 internal flares, 8 one smoke
    // colour 0xRRGGBB for all generators, 32 + i generator i's colour, 12 a fuel tank's kg,
    // any other code a kind and its count.
    void AddWeaponSlot(const KxVec3 &pos, const int maxLoad[WzWeaponSlot::numKind], const int subUnitPerLoad[WzWeaponSlot::numKind], KXBOOL isExternal);
    KXRESULT AddWeaponSlotByArgument(int ac, const KxString av[]);  // a HRDPOINT line: position words 1 to 3, store words from 4; KXERR adds nothing
    int GetNumWeaponSlot(void) const { return (int)weaponSlot.GetN(); }
    const WzWeaponSlot &GetWeaponSlot(int index) const { return weaponSlot[index]; }
    const WzWeaponSlotLoading &GetWeaponSlotLoading(int index) const { return weaponSlotLoading[index]; }
    int AddWeaponToSlot(WZWEAPONTYPE kind, int n);   // loads up to n (kg for FUEL: one tank); how many were loaded
    int LoadWeaponToSlot(WZWEAPONTYPE kind, int n);  // removes that kind, then AddWeaponToSlot
    int AddWeapon(WZWEAPONTYPE kind, int n);         // IFLR fills the dispenser; others AddWeaponToSlot
    void SetNumWeapon(WZWEAPONTYPE kind, int n);     // GUN rounds, IFLR up to the maximum, others LoadWeaponToSlot
    int GetNumWeapon(WZWEAPONTYPE kind) const;       // carried, the gun and the dispenser included
    int GetNumSlotWeapon(WZWEAPONTYPE kind) const;   // carried on hard points
    int CountSlotWeaponLoad(WZWEAPONTYPE kind) const { return GetNumSlotWeapon(kind); }
    int GetMaxNumWeapon(WZWEAPONTYPE kind) const;      // capacity, the gun and the dispenser included
    int GetMaxNumSlotWeapon(WZWEAPONTYPE kind) const;  // capacity of the hard points
    void UnloadAllWeapon(void);                        // every loading cleared
    void UnloadGuidedAAM(void);                        // AIM9, AIM9X, AIM120
    void UnloadGuidedAGM(void);                        // AGM65
    void UnloadUnguidedWeapon(void);                   // gun rounds, rockets, bombs and the turrets' ammunition
    KXBOOL GuidedAAMIsLoaded(void) const;
    KXBOOL GuidedAGMIsLoaded(void) const;
    KXBOOL FreeFallBombIsLoaded(void) const;               // B500 or B250
    KXBOOL AntiGroundWeaponIsLoaded(void) const;           // gun rounds, AGM65, RKT, B500 or B250
    double GetExternalFuelLeft(void) const;                // kg in the tanks
    void ShowSlotConfig(void) const;                       // one line per loading on the standard output
    KXBOOL IsWeaponSlotCurrentlyVisible(int index) const;  // external, carries something and its kind is shown
    void GetWeaponConfig(KxArray<int, 64> &config) const;
    KXRESULT ApplyWeaponConfig(long n, const int config[]);                              // n ints; KXOK
    static void RemoveWeaponFromWeaponConfig(long n, int config[], WZWEAPONTYPE kind);   // that kind's counts become 0
    static KxColor SmokeColorInWeaponConfig(long n, const int config[], int generator);  // the last pair of code 8 or 32 + generator; white
    static void MakeUpWeaponConfigForOldVersion(KxArray<int, 64> &config, int aam, int agm, int rocket, int bomb);

    // Firing (wzairplaneproperty_weapons.cpp). The stores go into the flight's weapon pool;
    // owner is the airplane that fires, for the credit.
    // Launches one store of the kind; KXTRUE when one left the airplane. Bombs in a closed
    // bomb bay set bombBayRequest and leave.
    KXBOOL FireWeapon(KXBOOL &bombBayRequest, const double &time, WzWeaponHolder &holder, WzExistence *owner, WZWEAPONTYPE kind);
    KXBOOL FireSelectedWeapon(KXBOOL &bombBayRequest, const double &time, WzWeaponHolder &holder, WzExistence *owner);  // the weapon of choice
    // The turrets and the gun for one step; KXTRUE while the gun or a pilot's turret fires.
    KXBOOL FireGunIfVirtualTriggerIsPressed(const double &time, const double &dt, WzWeaponHolder &holder, WzExistence *owner);
    void FireMissileByRecord(WZWEAPONTYPE kind);  // a replayed launch: the fullest loading of the kind gives one
    int GetRecentlyFiredMissileId(void) const { return weapons.recentlyFiredMissileId; }
    KXBOOL SetAirTargetKey(unsigned int key);     // kept; KXTRUE only with air-to-air missiles on board
    unsigned int GetAirTargetKey(void) const;     // the null key without air-to-air missiles
    KXBOOL SetGroundTargetKey(unsigned int key);  // kept; KXTRUE only with AGM65 on board
    unsigned int GetGroundTargetKey(void) const;  // the null key without AGM65
    // Takes damage; KXTRUE unless the airplane is inactive. At strength 0 or less it dies,
    // spins or falls flat (drawn from WzRand) and killed is set.
    KXBOOL GetDamage(KXBOOL &killed, int damage, WZDIEDOF cause);
    KXBOOL ComputeEstimatedBombLandingPosition(KxVec3 &impact, const WzWeather &weather) const;  // at height 0; KXFALSE when never
    double GetBulletSpeed(void) const { return bulletSpeed; }                                    // m/s
    double GetBulletRange(void) const { return bulletRange; }                                    // m
    static double GetRocketSpeed(void) { return 800.0; }                                         // m/s
    double GetRocketRange(void) const { return rocketRange; }                                    // m
    double GetAGMRange(void) const { return agmRange; }                                          // m
    static double GetAGMRadarAngle(void);                                                        // 20 deg
    static double GetAAMRadarAngle(void);                                                        // 30 deg
    static double GetAAMRange(WZWEAPONTYPE kind);                                                // m; 0 for a kind that is no air-to-air missile
    static int GetAGMDestructivePower(void) { return 12; }
    double GetGunInterval(void) const { return gunInterval; }  // s
    int GetGunPower(void) const { return gunPower; }
    void GetGunPosition(KxVec3 &pos, KxVec3 &dir) const;  // the first gun, airplane axes
    KXBOOL GetLeadGunSight(void) const { return leadGunSight; }
    double GetSmokeOil(void) const { return weapons.smokeOil; }
    void SetSmokeOil(const double &kg) { weapons.smokeOil = kg; }
    int GetNumSmokeGenerator(void) const { return numSmokeGenerator < 0 ? 0 : numSmokeGenerator; }
    const KxColor &GetSmokeColor(int index) const;         // white outside 0 to 7
    const KxColor &GetDefaultSmokeColor(int index) const;  // white outside 0 to 7

    // Virtual buttons and the weapon of choice (wzairplaneproperty_buttons.cpp). The ten
    // buttons are the flight-control record's, by its indices (the cycle-weapon button is its
    // BUTTON_SELECTWEAPON). Each button keeps its current and previous flag; a setter shifts
    // current into previous, and a press is answered once.
    enum VIRTUALBUTTON {
        VIRTUALBUTTON_FIREWEAPON = 0,
        VIRTUALBUTTON_FIREAAM = 1,
        VIRTUALBUTTON_FIREAGM = 2,
        VIRTUALBUTTON_FIREROCKET = 3,
        VIRTUALBUTTON_DROPBOMB = 4,
        VIRTUALBUTTON_DISPENSEFLARE = 5,
        VIRTUALBUTTON_CYCLEWEAPON = 6,
        VIRTUALBUTTON_CYCLESMOKESELECTOR = 7
    };
    void SetFireWeaponButton(KXBOOL on) { SetButton(WzFlightControl::BUTTON_FIREWEAPON, on); }
    void SetFireGunButton(KXBOOL on) { SetButton(WzFlightControl::BUTTON_FIREGUN, on); }
    void SetFireAAMButton(KXBOOL on) { SetButton(WzFlightControl::BUTTON_FIREAAM, on); }
    void SetFireAGMButton(KXBOOL on) { SetButton(WzFlightControl::BUTTON_FIREAGM, on); }
    void SetFireRocketButton(KXBOOL on) { SetButton(WzFlightControl::BUTTON_FIREROCKET, on); }
    void SetDropBombButton(KXBOOL on) { SetButton(WzFlightControl::BUTTON_DROPBOMB, on); }
    void SetDispenseFlareButton(KXBOOL on) { SetButton(WzFlightControl::BUTTON_DISPENSEFLARE, on); }
    void SetCycleWeaponButton(KXBOOL on) { SetButton(WzFlightControl::BUTTON_SELECTWEAPON, on); }
    void SetSmokeButton(KXBOOL on) { SetButton(WzFlightControl::BUTTON_SMOKE, on); }
    void SetCycleSmokeSelectorButton(KXBOOL on) { SetButton(WzFlightControl::BUTTON_CYCLESMOKESELECTOR, on); }
    KXBOOL GetFireWeaponButton(void) const { return buttonNow[WzFlightControl::BUTTON_FIREWEAPON]; }
    KXBOOL GetFireGunButton(void) const { return buttonNow[WzFlightControl::BUTTON_FIREGUN]; }
    KXBOOL GetFireAAMButton(void) const { return buttonNow[WzFlightControl::BUTTON_FIREAAM]; }
    KXBOOL GetFireAGMButton(void) const { return buttonNow[WzFlightControl::BUTTON_FIREAGM]; }
    KXBOOL GetFireRocketButton(void) const { return buttonNow[WzFlightControl::BUTTON_FIREROCKET]; }
    KXBOOL GetDropBombButton(void) const { return buttonNow[WzFlightControl::BUTTON_DROPBOMB]; }
    KXBOOL GetDispenseFlareButton(void) const { return buttonNow[WzFlightControl::BUTTON_DISPENSEFLARE]; }
    KXBOOL GetCycleWeaponButton(void) const { return buttonNow[WzFlightControl::BUTTON_SELECTWEAPON]; }
    KXBOOL GetSmokeButton(void) const { return buttonNow[WzFlightControl::BUTTON_SMOKE]; }
    KXBOOL IsFireWeaponButtonJustPressed(void) { return IsButtonJustPressed(WzFlightControl::BUTTON_FIREWEAPON); }
    KXBOOL IsFireGunButtonJustPressed(void) { return IsButtonJustPressed(WzFlightControl::BUTTON_FIREGUN); }
    KXBOOL IsFireAAMButtonJustPressed(void) { return IsButtonJustPressed(WzFlightControl::BUTTON_FIREAAM); }
    KXBOOL IsFireAGMButtonJustPressed(void) { return IsButtonJustPressed(WzFlightControl::BUTTON_FIREAGM); }
    KXBOOL IsFireRocketButtonJustPressed(void) { return IsButtonJustPressed(WzFlightControl::BUTTON_FIREROCKET); }
    KXBOOL IsDropBombButtonJustPressed(void) { return IsButtonJustPressed(WzFlightControl::BUTTON_DROPBOMB); }
    KXBOOL IsDispenseFlareButtonJustPressed(void) { return IsButtonJustPressed(WzFlightControl::BUTTON_DISPENSEFLARE); }
    KXBOOL IsCycleWeaponButtonJustPressed(void) { return IsButtonJustPressed(WzFlightControl::BUTTON_SELECTWEAPON); }
    KXBOOL IsSmokeButtonJustPressed(void) { return IsButtonJustPressed(WzFlightControl::BUTTON_SMOKE); }
    KXBOOL IsCycleSmokeSelectorButtonJustPressed(void) { return IsButtonJustPressed(WzFlightControl::BUTTON_CYCLESMOKESELECTOR); }
    void SetAllVirtualButton(KXBOOL on);          // every button but the smoke selector's, as its setter
    void ReleaseVirtualButton(void);              // every flag cleared, all smoke generators selected
    void PressVirtualButton(VIRTUALBUTTON code);  // queued for RunVirtualButtonQueue
    // Queues the fresh presses, then RunVirtualButtonQueue. kind is what was fired or tried.
    KXBOOL ProcessVirtualButtonPress(KXBOOL &bombBayRequest, WZWEAPONTYPE &kind, const double &time, WzWeaponHolder &holder, WzExistence *owner);
    // Takes queued presses until one acts; KXTRUE when it fired a store.
    KXBOOL RunVirtualButtonQueue(KXBOOL &bombBayRequest, WZWEAPONTYPE &kind, const double &time, WzWeaponHolder &holder, WzExistence *owner);
    int GetNumQueuedVirtualButton(void) const { return (int)weapons.virtualButtonQueue.GetN(); }
    KXBOOL SetWeaponOfChoice(WZWEAPONTYPE kind);  // KXTRUE, and selected, only when it is available
    WZWEAPONTYPE GetWeaponOfChoice(void) const { return weapons.weaponOfChoice; }
    KXBOOL CycleWeaponOfChoice(void);                                            // the next available kind of the cycle; KXFALSE leaves it
    void SetSmokeSelector(unsigned char selector) { smokeSelector = selector; }  // bit i: generator i
    unsigned char GetSmokeSelector(void) const { return smokeSelector; }
    void CycleSmokeSelector(void);                                                // all, first, second, ... last, all
    KXBOOL IsFiringGun(void) const;                                               // rounds left and the gun's trigger held
    KXBOOL IsTrailingSmoke(int generator) const;                                  // oil left, the generator selected and the smoke trigger held
    void GetSmokeGeneratorPosition(KxVec3 &pos, int generator) const;             // airplane axes; the origin outside 0 to 7
    void SetBombBayDoor(const double &command) { controlBombBayDoor = command; }  // commanded door, 0 or 1
    double GetControlBombBayDoor(void) const { return controlBombBayDoor; }
    double GetBombBayDoor(void) const { return flight.bombBayDoor; }  // actual position 0 to 1
    KXBOOL GetBombIsInBombBay(void) const { return bombInBay; }
    double GetBombBayRadarCrossSection(void) const { return bombBayRcs; }  // BMBAYRCS

    // Visual state (wzairplaneproperty_visual.cpp)
    void SetupVisual(WzVisualDnm &model) const;  // poses every node class by the airplane's state, then caches the placements
    // Every number that SetupVisual poses a model from, in a fixed order: where two lists are
    // equal, SetupVisual poses a model alike.
    typedef WzVisualPosing::Inputs VisualInputs;
    void GetVisualInputs(VisualInputs &inputs) const;

    // Stores on the hard points that IsWeaponSlotCurrentlyVisible accepts, in index order, at
    // the hard point placed by placement (null: the airplane's matrix) with the airplane's
    // attitude. storeModels (null, or one model per kind 0 to 47) are the type's own models:
    // a loaded one is drawn unless coarse is KXTRUE; otherwise WzWeapon's built-in shape of
    // the kind (flares by the flare-pod shape). Main thread, OpenGL context current.
    const WzVisualDnm *GetOrdinanceShape(KxVec3 &pos, int index, KXBOOL coarse, const WzVisualDnm *storeModels,
                                         const KxMatrix4x4 *placement) const;  // what is drawn at hard point index and where; null for nothing
    void DrawOrdinanceVisual(KXBOOL coarse, const WzVisualDnm *storeModels, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, unsigned int drawFlag,
                             const KxMatrix4x4 *placement) const;  // the stores
    void DrawOrdinanceShadow(KXBOOL coarse, const WzVisualDnm *storeModels, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat,
                             const KxMatrix4x4 &projPlnMat, const KxMatrix4x4 *placement) const;  // their shadows, flattened by projPlnMat
    void DrawOrdinance(unsigned int drawFlag, const KxMatrix4x4 *placement,
                       const WzVisualDnm *storeModels) const;  // detailed, placement as the model-view (the aircraft chooser's view)

    // Troubles (wzairplaneproperty_troubles.cpp): set and cleared by the MALFUNCT, REPAIRFN
    // and REPAIRAL command lines, whose texts the Make functions give.
    void MakeUpAircraftTroubleCommand(KxString &cmd, WZAIRCRAFTTROUBLE trouble, const double &a, const double &b,
                                      const double &c) const;                                // "" for 0 and outside 1 to 13
    void MakeUpClearAircraftTroubleCommand(KxString &cmd, WZAIRCRAFTTROUBLE trouble) const;  // "" for 0 and outside 1 to 13
    KXRESULT ReadMalfunctionLine(int ac, const KxString av[]);                               // MALFUNCT kind [values]; KXERR: no kind word, a value not finite
    KXRESULT ReadRepairLine(int ac, const KxString av[]);                                    // REPAIRFN kind; KXERR without a kind word
    void ClearMalfunction(void);                                                             // no trouble at all (REPAIRAL)
    KXBOOL CheckAutoPilotInop(void) const { return trouble.autoPilotInop; }
    KXBOOL CheckFlapInop(void) const { return trouble.flapInop; }
    KXBOOL CheckRadarInop(void) const { return trouble.radarInop; }
    KXBOOL CheckVORInop(void) const { return trouble.vorInop; }
    KXBOOL CheckADFInop(void) const { return trouble.adfInop; }
    KXBOOL CheckAirspeedInop(void) const { return trouble.airspeedInop; }
    KXBOOL CheckAltimeterInop(void) const { return trouble.altimeterInop; }
    KXBOOL CheckVSIInop(void) const { return trouble.vsiInop; }
    KXBOOL CheckAttitudeIndicatorInop(void) const { return trouble.attitudeInop; }
    KXBOOL CheckHUDFlicker(void) const { return trouble.hudFlicker; }
    KXBOOL CheckHUDVisible(void) const { return trouble.hudVisible; }
    KXBOOL CheckPowerTrouble(void) const { return trouble.powerTrouble; }
    double GetPowerLimit(void) const { return trouble.powerLimit; }  // throttle 0 to 1 under the power trouble
    double GetMalfunctioningAirspeedIndication(void) const;          // m/s: rises 1 m/s per 25 m of climb since the failure
    double GetIndicatedTrueAltitude(void) const;                     // the kept altitude while the altimeter is out
    KxAtt3 GetIndicatedAttitude(void) const;                         // the kept attitude while the attitude indicator is out
    void MoveHudFlicker(const double &dt);                           // a flickering HUD changes when its timer runs out, then waits 0 to 1 s (WzRand)
    void LimitPowerByTrouble(void);                                  // throttle within the power limit and the afterburner off while the power trouble is set
    WZAIRPLANECATEGORY GetAirplaneCategory(void) const { return category; }

    // Commanded controls, what the stick, the levers and the controllers ask for (inline; the
    // levers are set in wzairplaneproperty_controls.cpp)
    double GetElevator(void) const { return controlElevator; }
    double GetElvTrim(void) const { return controlElevatorTrim; }
    double GetAileron(void) const { return controlAileron; }
    double GetControlThrottle(void) const { return controlThrottle; }
    KXBOOL GetControlAfterburner(void) const { return controlAfterburner; }
    double GetControlGear(void) const { return controlGear; }
    double GetControlBrake(void) const { return controlBrake; }
    double GetControlSpoiler(void) const { return controlSpoiler; }
    double GetControlFlap(void) const { return controlFlap; }
    double GetControlVgw(void) const { return controlVgw; }
    double GetVariableGeometryWingState(void) const { return flight.vgw; }
    double GetControlThrustVector(void) const { return controlThrustVector; }
    double GetControlThrustReverser(void) const { return controlThrustReverser; }
    void SetAutoVgw(KXBOOL on) { autoVgw = on; }
    KXBOOL GetAutoVgw(void) const { return autoVgw; }
    KXBOOL GetHasVariableGeometryWing(void) const { return isVgw; }
    KXBOOL GetHasVariableGeometryNose(void) const { return vgwNose; }

    // Which flight controllers fly (inline; the controllers in wzairplaneproperty_controllers.cpp)
    KXBOOL GetSpeedControllerOn(void) const { return speedControllerOn; }
    KXBOOL GetBankControllerOn(void) const { return bankControllerOn; }
    KXBOOL GetPitchControllerOn(void) const { return pitchControllerOn; }
    KXBOOL GetGControllerOn(void) const { return gControllerOn; }
    KXBOOL GetAOAControllerOn(void) const { return aoaControllerOn; }
    // Their last targets
    double GetSpeedControllerTarget(void) const { return speedControllerTargetSpeed; }      // m/s
    const KxVec3 &GetBankControllerTargetUp(void) const { return bankControllerTargetUp; }  // world
    double GetPitchControllerTarget(void) const { return pitchControllerTargetPitch; }      // rad
    double GetGControllerTarget(void) const { return gControllerTargetG; }
    double GetAOAControllerTarget(void) const { return aoaControllerTargetAOA; }  // rad

    // Flight controllers (wzairplaneproperty_controllers.cpp). Computer pilots switch them on
    // with a target; every flight-model step runs the laws with the last targets. Pitch, G and
    // AOA controllers exclude one another; speed and bank combine with any. While the pitch or
    // G controller flies the user's elevator is ignored, while the bank controller flies the
    // user's aileron. Angles rad, speeds m/s, load factors g. The switches answer KXOK.
    KXRESULT SpeedController(const double &targetSpeed);  // may light the afterburner; the integral restarts when switched on from off
    KXRESULT SpeedControllerDontUseAfterburner(const double &targetSpeed, double throttleCeiling);  // never lights it, throttle at most the ceiling
    KXRESULT TurnOffSpeedController(void);
    KXRESULT BankController(const double &targetBank, const double &maxRollRate);  // the present attitude banked to the target
    KXRESULT BankController(const KxVec3 &targetUp, const double &maxRollRate);    // the wanted up axis, world
    KXRESULT TurnOffBankController(void);
    KXRESULT PitchController(const double &targetPitch);
    KXRESULT TurnOffPitchController(void);
    KXRESULT GController(const double &targetG);                                  // angle-of-attack limits back to -pi/2 and pi/2
    KXRESULT GControllerSmooth(const double &targetG, double rate, double dt);    // the smoothed target moves by at most rate x dt, then GController
    KXRESULT SetGControllerAOALimit(const double &minAoa, const double &maxAoa);  // after GController, which resets them
    KXRESULT TurnOffGController(void);
    KXRESULT AOAController(const double &targetAoa, const double &gLimit);  // gLimit is kept, no law reads it
    KXRESULT TurnOffAOAController(void);
    KXRESULT TurnOffController(void);           // all five off; the targets stay
    KXRESULT CaptureGControllerSmoother(void);  // the smoothed target from the present load factor
    // One run of the active laws and of the automatic wing sweep; the flight-model step calls
    // it after the lagging controls moved and before the forces.
    void CalculateAutoPilot(const double &dt);
    void ControlSpeed(const double &targetSpeed, const double &dt);                                      // throttle, afterburner, spoiler
    void ControlBank(const KxVec3 &targetUp, const double &maxRollRate, const double &dt);               // aileron; dt not used
    void ControlPitch(const double &targetPitch, const double &dt);                                      // elevator at 2 per second toward the pitch 1 s ahead
    void ControlG(const double &targetG, const double &minAoa, const double &maxAoa, const double &dt);  // elevator; dt not used
    void ControlAOA(const double &targetAoa, const double &gLimit, const double &dt);                    // elevator; gLimit and dt not used
    // Conversions
    double ComputeAOAForRequiredG(const double &g, double atSpeed) const;  // the angle whose lift carries g; 0 for a lift that does not rise
    double ComputeAOAForRequiredG(const double &g) const;                  // at the present speed
    double ComputeElevatorTrimForAOA(double angle) const;                  // the elevator that commands the angle
    void ConfigElevatorByAoa(const double &angle);               // elevator for the angle with the present trim, unless the pitch or G controller flies
    void LimitElevator(void);                                    // the elevator back into -1 to 1
    KXRESULT SetThrottleByRequiredThrust(const double &thrust);  // throttle and afterburner for a thrust, N
    // The throttle for a thrust, N, at a speed (or the present one) without changing the
    // airplane; useAfterburner says whether it needs the afterburner.
    double GetThrottleForRequiredThrustForVelocity(KXBOOL &useAfterburner, double thrust, double atSpeed, KXBOOL allowAfterburner) const;
    double GetThrottleForRequiredThrust(KXBOOL &useAfterburner, double thrust, KXBOOL allowAfterburner) const;

    // Aerodynamic and handling characteristics (the functions in wzairplaneproperty_state.cpp)
    double GetCriticalAoaPositive(void) const { return critAoaPlus; }   // rad
    double GetCriticalAoaNegative(void) const { return critAoaMinus; }  // rad
    double GetMaxCdAoa(void) const { return maxCdAoa; }                 // rad
    double GetCdSpoiler(void) const { return cdSpoiler; }
    double GetTireFriction(void) const { return tireFriction; }
    double GetMaxInputAoa(void) const { return maxInputAoa; }   // rad
    double GetMaxInputSSA(void) const { return maxInputSsa; }   // rad
    double GetManeuverSpeed3(void) const { return manSpeed3; }  // m/s
    KXBOOL NoLandingFlare(void) const { return noLandingFlare; }
    KXBOOL HasStallHorn(void) const { return stallHorn; }
    KXBOOL HasGearHorn(void) const { return gearHorn; }
    double GetMaxPayload(void) const { return maxPayload; }   // kg
    double GetPayload(void) const { return flight.payload; }  // kg
    int GetGunRounds(void) const { return weapons.gunRounds; }
    int GetMaxGunRounds(void) const { return maxGunRounds; }
    int GetMaxNumFlare(void) const { return maxFlares; }
    KxVec3 GetArrestingHookPosition(void) const { return arrester; }          // airplane axes
    const KxWString &GetWeaponShapeFile(int kind, int staticOrFlying) const;  // empty outside 0 to 47
    KXBOOL IsTrailingVapor(void) const;                                       // load factor below -3 or above 4
    void GetVaporPosition(KxVec3 &pos) const;                                 // the first point; blended by the wing sweep with a swing wing
    double GetG(void) const;                                                  // body-y force over the weight of the last step, in g
    // The load factor the pilot feels, which the G meter shows and the record keeps: GetG with
    // the ground's support added on the ground (1 g at rest), in g.
    double GetFeltG(void) const;
    int GetMaxNumTurretBullet(int turret) const;                       // 0 outside the turrets
    KXBOOL GetFirstPilotControlledTurretPosition(KxVec3 &pos) const;   // world; KXFALSE without a pilot's turret
    KXBOOL GetFirstPilotControlledTurretDirection(KxVec3 &dir) const;  // world aiming direction; KXFALSE without one

    // Cockpit and instrument panel (GetInstPanelPos in wzairplaneproperty_state.cpp)
    KXBOOL ShowInstPanelInCockpit(void) const { return showInstPanelInCockpit; }
    KXBOOL ShowHudInCockpit(void) const { return showHudInCockpit; }
    void GetScreenCenter(double &x, double &y) const
    {
        x = screenCenter[0];
        y = screenCenter[1];
    }
    const KxAtt3 &GetNeutralHeadDirection(void) const { return neutralHeadDirection; }
    KxVec3 GetInstPanelPos(void) const;  // the panel position when set, else 1.2 m ahead of the eye
    const KxAtt3 &GetInstPanelAtt(void) const { return instPanelAtt; }
    double GetInstPanelScaling(void) const { return instPanelScaling; }
    KXBOOL HasInstPanel(void) const { return hasInstPanel; }
    KXBOOL HasHud(void) const { return (hasHud == KXTRUE || instPanelHasHud == KXTRUE) ? KXTRUE : KXFALSE; }
    const KxWString &GetInstPanelFileName(void) const { return instPanelFileName; }

    // Ownership and deck equipment (inline)
    WzAirplane *GetOwner(void) const { return owner; }
    void SetOwner(WzAirplane *airplane) { owner = airplane; }
    KXBOOL IsOnCatapult(void) const { return onCatapult; }
    void SetOnCatapult(KXBOOL flag) { onCatapult = flag; }
    KXBOOL IsCaughtByArrestingWire(void) const { return onArrestingWire; }
    void SetCaughtByArrestingWire(KXBOOL flag) { onArrestingWire = flag; }

    // Ground contact, touch-down and carrier decks (wzairplaneproperty_ground.cpp). The three
    // stages run inside Move; the rest runs on the main thread in the simulation's step.
    void CalculateGround(const double &dt);                  // settling, rough ground, contact, bounce, no side slip, ground states
    KXBOOL CheckTouchDownAndLayOnGround(double &clearance);  // KXTRUE when a tyre touches (clearance 0), laid on the tyres; else the least clearance
    void AdjustGravitationalForceForSlope(void);             // standing or rolling: the down-slope pull of the last step's load along the nose
    // Boards the first candidate deck touched, leaves a deck once off it or more than 1 m above
    // standing on it, catches the wire with the brake and the catapult with the throttle, and
    // slows or launches the airplane while held. The carriers are reached through sim. KXOK.
    KXRESULT CalculateCarrierLanding(const double &dt, const KxArray<WzGround *> &carriers, WzSimulationLookup &sim);
    // The same after each replayed step, so that boarding, hook and catapult follow the replay.
    KXRESULT ComputeCarrierLandingAfterReadingFlightRecord(const double &dt, const KxArray<WzGround *> &carriers, WzSimulationLookup &sim);
    void AfterLoadedOnCarrier(WzGround *carrier);  // the carrier's call when it takes the airplane: linked, on the runway
    void AfterUnloadedFromCarrier(void);           // unlinked, flags off, WZFLYING, ground under the tyres at height 0, level
    KXBOOL IsOnArrestingWire(void) const;          // on a carrier and held by its wire
    KXBOOL CheckHasJustTouchDown(void) const;      // on the ground now, not before this step
    KXBOOL CheckHasJustAirborne(void) const;       // WZGROUND before this step, WZFLYING now
    // KXTRUE when the touch-down just recorded was safe; else KXFALSE and the cause: gear not
    // down (2), banked beyond 45 degrees (3), pitch outside -10 to 45 degrees (4).
    KXBOOL CheckSafeTouchDown(WZDIEDOF &cause) const;
    const KxVec3 &GetTouchDownPosition(void) const { return ground.touchDownPosition; }  // the step before the last touch-down
    const KxVec3 &GetTouchDownVelocity(void) const { return ground.touchDownVelocity; }
    const KxAtt3 &GetTouchDownAttitude(void) const { return ground.touchDownAttitude; }

    // Tail strike and standing pitch, from the gears and the collision shell (airplane axes;
    // wzairplaneproperty_ground.cpp)
    void AutoComputeTailStrikePitchAngle(const KxShell &collisionShell);  // both angles; a shell point behind and below the rear gear is warned of
    KXBOOL TailStrikeAngleHasBeenComputed(void) const { return tailStrikeAngleComputed; }
    double GetTailStrikePitchAngle(const double &factor) const;  // factor x the angle; warns and uses pi/2 when not computed
    double GetGroundStaticPitchAngle(void) const;                // pitch standing on level ground; warns and uses 0 when not computed
    KXBOOL BouncePitchByTailStrike(void);                        // pitch held at 0.98 x the tail-strike angle, nose down 10 deg/s; KXTRUE

    // Ground handling for computer pilots (wzairplaneproperty_ground.cpp)
    double GetGroundYawSpeed(const double &rudder) const;           // rad/s of yaw on the ground for a rudder input
    double CalculateMaxTurnRateOnGround(void) const;                // rad/s with full rudder
    double CalculateTurnRatiusOnGround(const double &speed) const;  // m at that speed; 1 when the airplane cannot turn
    // Braking from a speed to a stop (or from one speed to a lower one), the brake coming on
    // over the first 0.5 s: the distance, m, and the time, s. Without a braking deceleration
    // both are infinite; a target speed at or above the start speed gives 0 and 0.
    void CalculateGroundStopDistanceAndTime(double &distance, double &time, const double &speed) const;
    void CalculateGroundDescelerateDistanceAndTime(double &distance, double &time, const double &fromSpeed, const double &toSpeed) const;
    void GetTransformedRearGearPosition(KxVec3 &pos) const;       // world: the rearmost gear on the centre line
    void GetTransformedFrontGearPosition(KxVec3 &pos) const;      // world: the foremost gear on the centre line
    void GetTransformedArrestingHookPosition(KxVec3 &pos) const;  // world
    double GetGroundStandingHeight(void) const;                   // height of the reference point standing on its tyres, m

    // Network position corrections: three slots, each a displacement still to make and the
    // time left to make it in (wzairplaneproperty_state.cpp).
    void AddNetCorrection(const KxVec3 &delta, const double &time);  // a free slot, else the longest; makes the total pending delta
    void ApplyNetCorrection(const double &dt);                       // moves the position by each slot's share of this step
    KxVec3 GetPendingNetCorrection(void) const;                      // sum of the displacements still to make

    // The flight-model step (wzairplaneproperty_step.cpp). Move advances the airplane by one
    // semi-implicit Euler step of dt seconds: actuators, controllers, fuel, forces, then the
    // velocity, the position with the new velocity, the rates and the attitude, then the
    // carrier decks, the wind drift, the ground contact and the stall. The stages are public
    // for the controllers' and the tests' sake; in a flight only Move runs them. Main thread.
    // carriers are the flight's candidate carriers, which sim resolves; of the weather only
    // the wind is read.
    void Move(const double &dt, const KxArray<WzGround *> &carriers, const WzWeather &weather, WzSimulationLookup &sim);
    void RecordClimbRatio(const double &dt);                                             // the lagging climb indication; called before Move
    double GetClimbRatio(void) const { return flight.velocity.y; }                       // m/s
    double GetClimbRatioWithTimeDelay(void) const { return flight.indicatedClimbRate; }  // m/s, within 20.32
    void CalculateCurrentState(void);                                                    // speed, aoa, sideslip, backward flag, air density
    void CalculateFuelConsumption(const double &dt);                                     // from the first external tank with fuel, else internal
    void CalculateGravitationalForce(void);                                              // total weight and the weight vector
    void CalculateForce(void);                                                           // lift, drag, thrust and ground friction, world
    void CalculateTranslation(const double &dt);                                         // velocity, then position
    void CalculateRotationalAcceleration(void);                                          // pitch, yaw and roll accelerations
    void CalculateRotation(const double &dt);                                            // rates, then the attitude
    void CalculateWeather(const double &dt, const WzWeather &weather);                   // the wind drift of the step
    void CalculateWindDrift(KxVec3 &drift, const WzWeather &weather) const;              // m/s the wind carries the airplane
    void CalculateStall(void);                                                           // beyond a critical angle a flying airplane stalls

    // Forces and weights of the current configuration (wzairplaneproperty_step.cpp)
    double GetLift(const double &aoa, const double &speed) const;                    // N; 0 unless active
    double GetDrag(const double &aoa, const double &speed) const;                    // N
    double GetTotalWeight(void) const;                                               // kg: clean + fuel + payload
    double GetCleanWeight(void) const { return cleanWeight + flight.fuel; }          // kg: clean + fuel
    double GetPayloadWeight(void) const;                                             // kg: payload, smoke oil, stores, pods and tanks
    double GetThrustWeightRatio(void) const;                                         // afterburner thrust over weight; 0 for propeller airplanes
    void GetAcceleration(KxVec3 &a) const;                                           // (force + weight) / mass of the last step, m/s^2
    double GetLateralForce(void) const;                                              // N across the velocity in the body x-z plane
    const KxVec3 &GetForce(void) const { return flight.force; }                      // world, N, of the last step
    const KxVec3 &GetGravitationalForce(void) const { return flight.gravityForce; }  // world, N

    // The rudder's automatic coordination (wzairplaneproperty_step.cpp)
    void SmartRudder(const double &dt);  // coordinating rudder against the lateral force
    void TurnOffSmartRudder(void) { rudderCoordinator = 0.0; }
    void ConfigureRudderBySSA(const double &ssa);  // user rudder for that sideslip, -1 to 1

    // Manoeuvrability and input constants that the controllers and the pilots use
    // (wzairplaneproperty_step.cpp)
    double GetCriticalAOA(void) const { return critAoaPlus; }          // rad
    void GetPitchManeuvabilityConst(double &man, double &stab) const;  // by speed; a floor with a quiet stick
    double GetRollManeuvabilityConst(void) const;                      // by speed
    double GetYawManeuvabilityConst(void) const;                       // by speed; three times on a rolling airplane
    double GetYawStabilityConst(void) const { return cYawStab; }
    double GetBankControllerGain(void) const { return cRollMan / (8.0 * maxInputRoll); }
    double GetRollRate(void) const { return flight.rollRate; }                 // rad/s
    double GetMaxRollRate(void) const { return maxInputRoll; }                 // rad/s of a full roll input
    double GetInputAOA(void) const;                                            // commanded aoa, rad; 0 on a catapult or the wire
    double GetInputSSA(void) const { return GetRudder() * maxInputSsa; }       // commanded sideslip, rad
    double GetInputROLL(void) const { return maxInputRoll * controlAileron; }  // commanded roll rate, rad/s
    double GetMinimumManeuvableSpeed(void) const { return manSpeed1; }         // m/s
    double GetFullyManeuvableSpeed(void) const { return manSpeed2; }           // m/s

    // The state payload of network command 11 and the flight-record samples
    // (wzairplaneproperty_packet.cpp). Little-endian; angles as rad x 32768 / pi in 16 bits
    // (+pi and -pi share -32768). A velocity, count or load factor beyond its field is sent
    // as the field's end, never wrapped.
    enum { netStatePayloadSize = 99 };  // what NetworkEncode's buffer must hold
    // Writes the payload: the full form (99 bytes), or with compact KXTRUE the compact form
    // (73 bytes, or 75 with the thrust-vector, reverser and bomb-bay bytes), which answers 0
    // when the state does not fit it (a count above 255, a pitch or yaw rate code outside
    // -32767 to 32767, a load factor x 10 outside -127 to 127, a damage tolerance above 255).
    int NetworkEncode(unsigned char *buf, int objectKey, const double &senderTime, KXBOOL compact) const;
    // Applies the newest received state (its times later than lastApplied's): the discrete
    // state when it is newer by the sender's clock; the motion unless the update is out of
    // order or badly timed (then lastApplied stays). Close updates are blended, and the
    // position moves over 0.5 s through a net correction.
    void NetworkDecode(WzNetReceivedAirplaneState &lastApplied, WzNetReceivedAirplaneState &newest);
    void WriteFlightRecord(WzFlightRecord &sample) const;  // an airplane without turrets leaves the sample's turret states
    // Applies a (possibly interpolated) sample at the replay speed; rotationSpeed holds the
    // yaw rate as heading, the pitch rate as pitch and the roll rate as bank. A zero
    // velocityDirection flies along the nose. Turrets follow only a sample of their count.
    // The load is the sample's felt load factor (g) along the body's up axis; force (world axes,
    // gravity left out) stands in for a sample that holds none (g above 9999).
    void ReadbackFlightRecord(const WzFlightRecord &sample, const double &dt, const double &speed, const KxAtt3 &rotationSpeed, const KxVec3 &force,
                              const KxVec3 &velocityDirection);
    unsigned int GetNetworkFlagWord(void) const;    // afterburner, smoke, vapour, gun, lights and smoke generators 8 to 15
    unsigned int GetTrailingSmokeBits(void) const;  // bit i: generator i trails smoke
    int GetRudderCode(void) const;                  // user plus coordinating rudder x 99, -99 to 99

    // Guns and propeller levers (GetPropellerLever in wzairplaneproperty_state.cpp)
    int GetNumGun(void) const { return numGun; }
    double GetPropellerLever(int engine) const;  // 0 outside the engines

    // Levers, each clamped into its range (wzairplaneproperty_controls.cpp)
    void SetBrake(const double &value);           // 0 to 1
    void SetSpoiler(const double &value);         // 0 to 1
    void SetFlap(const double &value);            // 0 to 1
    void SetVgw(const double &value);             // 0 to 1: 1 spread, 0 swept
    void SetThrustReverser(const double &value);  // 0 to 1
    void SetElvTrim(const double &value);         // -1 to 1
    void SetRudder(const double &value);          // the user's rudder, -1 to 1
    void SetThrustVector(const double &value) { controlThrustVector = value; }
    void SetPropellerAll(const double &value);  // every propeller engine's lever
    void SetGear(const double &value);          // 0 to 1; on the ground only fully down is taken
    void ToggleGear(void);                      // up unless on the ground, else down
    void ToggleBrake(void);                     // brake and spoiler both off when braking, else both on
    void ToggleFlap(void);                      // up when more than half down, else down
    void SetThrottle(const double &value);      // 0 to 1; below 0.2 the afterburner goes off
    KXBOOL SetAfterburner(KXBOOL on);           // KXFALSE, nothing changed, without an afterburner; on raises the throttle to 0.2
    KXBOOL ToggleAfterburner(void);             // as SetAfterburner with the opposite switch
    void SetElevator(const double &value);      // -1 to 1; ignored while the pitch or G controller flies
    void SetAileron(const double &value);       // -1 to 1, 0 for the call that reverses its sign; ignored while the bank controller flies
    // Post-stall direct rate commands, fractions of the post-stall rates; not clamped. The
    // neutral forms command the rate the airplane already has (0 without that post-stall rate).
    void SetDirectPitchControl(const double &value) { directPitchControl = value; }
    void SetDirectRollControl(const double &value) { directRollControl = value; }
    void SetDirectYawControl(const double &value) { directYawControl = value; }
    double GetDirectPitchControl(void) const { return directPitchControl; }
    double GetDirectRollControl(void) const { return directRollControl; }
    double GetDirectYawControl(void) const { return directYawControl; }
    void NeutralDirectPitchControl(void);
    void NeutralDirectRollControl(void);
    void NeutralDirectYawControl(void);
    void NeutralDirectAttitudeControl(void);  // all three
    // The user's controls of one frame: only the groups of mask (WZAPPLYCONTROL_), in a fixed
    // order; elevator and aileron times the record's sensitivity. Nothing while inactive.
    void ApplyControl(const WzFlightControl &control, unsigned int mask);
    // The commands back into the record, for the displays while a computer pilot flies; the
    // spoiler reads 0 unless the brake command is exactly 1.
    void ReadBackControl(WzFlightControl &control) const;

    // Exterior lights, radar range and navigation receivers (wzairplaneproperty_controls.cpp)
    void ToggleBeacon(void) { cockpit.beaconLight = (cockpit.beaconLight == KXTRUE ? KXFALSE : KXTRUE); }
    void ToggleNavLight(void) { cockpit.navLight = (cockpit.navLight == KXTRUE ? KXFALSE : KXTRUE); }
    void ToggleStrobe(void) { cockpit.strobeLight = (cockpit.strobeLight == KXTRUE ? KXFALSE : KXTRUE); }
    void ToggleLandingLight(void) { cockpit.landingLight = (cockpit.landingLight == KXTRUE ? KXFALSE : KXTRUE); }
    void ToggleLight(void);  // all four to the opposite of the beacon
    KXBOOL GetBeacon(void) const { return cockpit.beaconLight; }
    KXBOOL GetNavLight(void) const { return cockpit.navLight; }
    KXBOOL GetStrobe(void) const { return cockpit.strobeLight; }
    KXBOOL GetLandingLight(void) const { return cockpit.landingLight; }

    // Radar scope range in miles: 0 (off), 5, 10, 25, 50 or 100
    void TurnOnRadar(void) { cockpit.radarRange = 5.0; }
    void TurnOffRadar(void) { cockpit.radarRange = 0.0; }
    void IncreaseRadarRange(void);            // the next step; 100 wraps to 0, a range off the steps becomes 0
    void ReduceRadarRange(void);              // the step before; 0 wraps to 100, a range off the steps becomes 100
    void ToggleRadarRange(int direction);     // increase for direction 0 and up, else reduce
    double GetCurrentRadarRange(void) const;  // 0 while the radar is out of order
    KXBOOL HasAirToAirRadar(void) const { return hasAaRadar; }
    KXBOOL HasAirToGndRadar(void) const { return hasAgRadar; }
    KXBOOL HasBombingRadar(void) const { return hasBombingRadar; }

    // Navigation receivers: NAV 1 and NAV 2 (receiver 0 and 1) and the ADF; setters ignore other receivers
    void SetVorStation(int receiver, unsigned int key);
    unsigned int GetVorStationKey(int receiver) const;  // the null key for another receiver
    void SetVorObs(int receiver, const double &obsAngle);
    double GetVorObs(int receiver) const;  // the first receiver's for another receiver
    void SetPendingVorKvnId(int receiver, int id);
    int GetPendingVorKvnId(int receiver) const;  // 0 for another receiver
    void SetNdbStation(unsigned int key) { cockpit.ndbKey = key; }
    void UnsetNdbStation(void) { cockpit.ndbKey = WzSimulationLookup::nullSearchKey; }
    unsigned int GetNdbStationKey(void) const { return cockpit.ndbKey; }
    void SetPendingNdbKvnId(int id) { cockpit.pendingNavStation[2] = id; }
    int GetPendingNdbKvnId(void) const { return cockpit.pendingNavStation[2]; }
    void SetHeadingBug(const double &heading) { cockpit.headingBug = heading; }
    double GetHeadingBug(void) const { return cockpit.headingBug; }
    void SetVectorMarker(KXBOOL on) { cockpit.vectorMarker = on; }
    KXBOOL GetVectorMarker(void) const { return cockpit.vectorMarker; }

    // The definition file and the command lines of the same form (wzairplaneproperty_definition.cpp).
    static const char *const keyWordSource[];  // the 189 keywords in index order, then null
    static KxKeyWordList keyWordList;          // built from keyWordSource on first use
    enum { numKeyWord = 189 };
    // One definition line. KXERR for an unknown keyword ("Error in keyword:") or a bad value
    // ("Error in parameter:"), each printed with the line through wzStderr. A line of any
    // length is taken whole.
    virtual KXRESULT SendCommand(const char *command);
    // Reads a definition file into this property (which it does not reset first). KXERR when
    // the file does not open (no message), when a line fails (its message, then the file and
    // line) or when the definition lacks a value the flight model divides by; a property
    // that failed must not be used.
    KXRESULT LoadProperty(const wchar_t *path);
    KXRESULT LoadProperty(KxTextInputStream &in, const char *sourceName);  // the same, from a stream named sourceName in messages
    // The lines that make a peer's copy of this type fly like this one: the main lines
    // (AUTOCALC last) and the turret lines, shortened for peers from version 20060805 on.
    KXRESULT EncodeProperty(KxArray<KxString> &mainLine, KxArray<KxString> &turretLine, unsigned int peerVersion) const;
    KxArray<KxString> EncodeEngineProperty(unsigned int peerVersion) const;  // the propeller lines as received
    // The line as peers of that version read it: from 20060805 on, "*" and the keyword's index
    // replace a first word that is a keyword.
    void MakeShortFormat(KxString &out, const char *line, unsigned int peerVersion) const;
    int GetNumPropellerLine(void) const { return (int)propLine.GetN(); }
    const char *GetPropellerLine(int index) const { return propLine[index].Txt(); }  // 0 to GetNumPropellerLine() - 1

protected:
    enum { maxNumGun = 8, maxNumSmokeGenerator = 8, maxNumFlarePosition = 8 };

    static KxArray<double> StandardFlapPositions(void);  // the five detents 0, 0.25, 0.5, 0.75 and 1
    // Helpers of the visual state and the thrust (wzairplaneproperty_visual.cpp, _thrust.cpp)
    KxVec3 GetOrdinancePosition(int index, const KxMatrix4x4 *placement) const;  // hard point index placed by placement or the airplane
    bool IsBeaconFlashing(void) const;                                           // the beacon is on and lit at this moment of the airplane's clock
    bool IsStrobeFlashing(void) const;                                           // the strobe is on and lit at this moment of the airplane's clock
    void DeriveConstants(void);                                                  // AutoCalculate's derivation, its divisors checked
    // Helpers of the buttons and the weapons (wzairplaneproperty_buttons.cpp, _weapons.cpp)
    void SetButton(int button, KXBOOL on)
    {
        buttonBefore[button] = buttonNow[button];
        buttonNow[button] = on;
    }
    KXBOOL IsButtonJustPressed(int button);
    KXBOOL IsWeaponAvailable(WZWEAPONTYPE kind) const;                    // the weapon of choice may be this kind
    int ChooseSlotToFire(WZWEAPONTYPE kind, KXBOOL externalFirst) const;  // the fullest hard point of the kind, -1 for none
    KxAtt3 GetLaunchAttitude(void) const;                                 // along the flight path at speed
    void ClearSlotLoadingsOf(const WZWEAPONTYPE kinds[], int n);          // every loading of those kinds cleared
    // Definition lines with behaviour of their own (wzairplaneproperty_definition.cpp)
    friend class WzAirplaneDefinitionRows;  // the definition file's keyword table
    KXRESULT ExecuteKeyword(int keyword, int ac, const KxString av[], const char *command);
    KXBOOL OwnDefinitionLine(KxString &line, int keyword) const;  // the line sent to peers of such a keyword
    KXRESULT SetControlLine(int ac, const KxString av[]);
    KXRESULT PropellerLine(int keyword, int ac, const KxString av[], const char *command);
    // The speed law's parts (wzairplaneproperty_controllers.cpp)
    void SwitchOnSpeedController(const double &targetSpeed, KXBOOL mayUseAfterburner, double throttleCeiling);
    double SteadyPitchRate(const double &lift) const;              // rad/s
    double PitchFeedForward(const double &pitchRateToHold) const;  // rad of angle of attack
    double ElevatorForAoa(const double &angle) const;              // clamped; 0 without MXIPTAOA
    void ScheduleAfterburner(const double &command);               // the speed law of a jet allowed its afterburner
    void BrakeBySpoiler(const double &excess, const double &drag);
    void ControlSpeedByPropellerEngine(const double &targetSpeed, const double &required, const double &drag);

    // The fields, grouped by the file that writes them, each with its start value. A fresh
    // property holds these values and Initialize gives them all back; InitializeState
    // (wzairplaneproperty.cpp) gives back the four state groups and the troubles. The network
    // decode and the record readback (wzairplaneproperty_packet.cpp) and the command lines
    // (wzairplaneproperty_definition.cpp) also put a state in from outside.

    // State of the flight model (wzairplaneproperty_step.cpp; SetFlightState, Crash and the
    // placement setters in wzairplaneproperty.cpp)
    struct FlightModelState {
        WZFLIGHTSTATE flightState = WZFLYING;
        WZDIEDOF diedOf = WZDIEDOF_NULL;           // the cause of the first death
        WZFLIGHTSTATE prevFlightState = WZGROUND;  // the flight state before this step
        double timeInState = 0.0;                  // s in the flight state
        double flightTimer = 0.0;                  // s
        KXBOOL afterburner = KXFALSE;
        double throttle = 0.0;
        double spoiler = 0.0, landingGear = 1.0, flap = 0.0, vgw = 0.0, brake = 0.0;  // actual positions 0 to 1
        double thrustVector = 0.0, thrustReverser = 0.0, bombBayDoor = 0.0;           // actual positions 0 to 1
        double payload = 0.0, fuel = 0.0;                                             // kg
        KxVec3 velocity;                                                              // world, m/s
        double speed = 0.0;                                                           // m/s
        double aoa = 0.0, ssa = 0.0;                                                  // rad
        KXBOOL movingBackward = KXFALSE;
        double airDensity = 1.25;                                  // kg/m^3
        double currentThrust = 0.0;                                // N
        double pitchRate = 0.0, yawRate = 0.0, rollRate = 0.0;     // rad/s
        double pitchAccel = 0.0, yawAccel = 0.0, rollAccel = 0.0;  // rad/s^2
        double totalWeight = 0.0;                                  // kg, weighed by the last step
        double propellerAngle = 0.0, wheelAngle = 0.0;             // animation, rad
        double gHistory[3] = {0.0, 0.0, 0.0};                      // load factor of this step and of the two before
        double lateralForceHistory[2] = {0.0, 0.0};                // N, this step and the one before
        KxVec3 prevPosition, prevVelocity;
        KxAtt3 prevAttitude;
        KxVec3 force, gravityForce;       // world, N
        double indicatedClimbRate = 0.0;  // m/s
    };
    FlightModelState flight;

    // The ground under the airplane and the touch-down (wzairplaneproperty_ground.cpp; the
    // terrain cache through SetFieldElevation, SetFieldNormal, SetBaseElevation and
    // SetElevationAtTire)
    struct GroundContact {
        KXBOOL needTouchdownCheck = KXFALSE;
        KXBOOL outOfRunway = KXFALSE;
        double groundElevation = 0.0;  // m
        KxVec3 tirePosition[3];        // ground under the left, right and wheel tire, world
        KxVec3 groundNormal = KxVec3(0.0, 1.0, 0.0);
        double baseElevation = 0.0;  // m, of the field
        KxVec3 touchDownPosition, touchDownVelocity;
        KxAtt3 touchDownAttitude;
    };
    GroundContact ground;

    // Radar, radios and exterior lights (wzairplaneproperty_controls.cpp)
    struct CockpitSwitches {
        double radarRange = 0.0;                                                                          // miles
        unsigned int vorKey[2] = {WzSimulationLookup::nullSearchKey, WzSimulationLookup::nullSearchKey};  // tuned stations' search keys
        unsigned int ndbKey = WzSimulationLookup::nullSearchKey;
        int pendingNavStation[3] = {0, 0, 0};  // NAV1, NAV2, NDB numbers from SETCNTRL, resolved later
        double obs[2] = {0.0, 0.0};            // VOR course selectors, rad
        double headingBug = 0.0;               // rad
        KXBOOL vectorMarker = KXFALSE;
        KXBOOL beaconLight = KXTRUE, navLight = KXTRUE, strobeLight = KXTRUE, landingLight = KXTRUE;
    };
    CockpitSwitches cockpit;

    // What the weapons have left and aim at (wzairplaneproperty_weapons.cpp; the weapon of
    // choice and the queue of presses wzairplaneproperty_buttons.cpp). InitializeState sets
    // the smoke colours back to the definition's.
    struct WeaponState {
        WZWEAPONTYPE weaponOfChoice = WZWEAPON_GUN;
        int gunRounds = 3000;
        double gunTimer = 0.0;  // s since the last round
        int flares = 20;
        double smokeOil = 0.0;  // kg
        unsigned int airTargetKey = WzSimulationLookup::nullSearchKey, gndTargetKey = WzSimulationLookup::nullSearchKey;
        int recentlyFiredMissileId = -1;            // the pool slot of the last missile or rocket, -1 none
        KxArray<VIRTUALBUTTON> virtualButtonQueue;  // presses first in, first out
        // The current colours
        KxColor smokeColor[maxNumSmokeGenerator] = {KxWhite(), KxWhite(), KxWhite(), KxWhite(), KxWhite(), KxWhite(), KxWhite(), KxWhite()};
    };
    WeaponState weapons;

    WzAircraftTroubleState trouble;  // wzairplaneproperty_troubles.cpp; cleared by InitializeState

    // Commanded controls (wzairplaneproperty_controls.cpp; the flight controllers and the
    // automatic wing sweep, wzairplaneproperty_controllers.cpp, move the throttle, afterburner,
    // spoiler, elevator, aileron and sweep; the coordinating rudder is SmartRudder's in
    // wzairplaneproperty_step.cpp)
    double rudderUser = 0.0, rudderCoordinator = 0.0;                        // -1 to 1
    double controlGear = 1.0;                                                // with the gear, which starts down
    double controlBrake = 0.0, controlSpoiler = 0.0, controlThrottle = 0.0;  // 0 to 1
    double controlFlap = 0.0, controlVgw = 0.0;                              // 0 to 1
    KXBOOL controlAfterburner = KXFALSE;
    double controlThrustVector = 0.0, controlThrustReverser = 0.0;
    double controlElevator = 0.0, controlElevatorTrim = 0.0, controlAileron = 0.0;  // -1 to 1
    double directPitchControl = 0.0, directRollControl = 0.0, directYawControl = 0.0;
    KXBOOL autoVgw = KXTRUE;         // CTLATVGW
    KxArray<double> propellerLever;  // one lever 0 to 1 per engine, sized by NREALPRP

    // Flight controllers (wzairplaneproperty_controllers.cpp)
    KXBOOL speedControllerOn = KXFALSE, speedControllerMayUseAfterburner = KXTRUE;
    double speedControllerThrottleCeiling = 1.0, speedControllerTargetSpeed = 0.0;
    double speedControllerIntegral = 0.0, speedControllerLastError = 0.0;
    KXBOOL bankControllerOn = KXFALSE;
    KxVec3 bankControllerTargetUp = KxVec3(0.0, 1.0, 0.0);
    double bankControllerMaxRollRate = 1e+32;  // rad/s
    KXBOOL pitchControllerOn = KXFALSE;
    double pitchControllerTargetPitch = 0.0;  // rad
    KXBOOL gControllerOn = KXFALSE;
    double gControllerTargetG = 1.0, gControllerSmoothedG = 1.0;
    double gControllerMinAOA = -M_PI / 2.0, gControllerMaxAOA = M_PI / 2.0;  // rad
    KXBOOL aoaControllerOn = KXFALSE;
    double aoaControllerTargetAOA = 0.0, aoaControllerGLimit = 9.0;

    // Virtual buttons (wzairplaneproperty_buttons.cpp)
    KXBOOL buttonNow[WzFlightControl::numButton] = {}, buttonBefore[WzFlightControl::numButton] = {};  // current and previous flags
    unsigned char smokeSelector = 255;                                                                 // bit i: smoke generator i trails smoke
    double controlBombBayDoor = 0.0;                                                                   // commanded bomb-bay door, 0 or 1

    // The hard points' loadings (wzairplaneproperty_weapons.cpp; sized with the hard points)
    KxArray<WzWeaponSlotLoading> weaponSlotLoading;

    // Carrier deck equipment and the tail strike (wzairplaneproperty_ground.cpp)
    KXBOOL onCatapult = KXFALSE, onArrestingWire = KXFALSE;
    KXBOOL tailStrikeAngleComputed = KXFALSE;
    double tailStrikePitch = M_PI / 2.0, groundStaticPitch = 0.0;  // rad

    // Network position corrections (wzairplaneproperty_state.cpp); kept by InitializeState
    KxVec3 netCorrection[3];                        // displacement still to make, m
    double netCorrectionTime[3] = {0.0, 0.0, 0.0};  // s left; at or below the tolerance the slot is free

    // The definition file's values (wzairplaneproperty_definition.cpp)
    WZAIRCRAFTCLASS airClass = WZAIRCRAFTCLASS_AIRPLANE;
    WZAIRPLANECATEGORY category = WZAIRPLANECATEGORY_NONE;  // CATEGORY
    KXBOOL isJet = KXTRUE;
    KXBOOL hasAfterburner = KXTRUE;
    double thrAfterburner = 0.0;  // N
    double thrMilitary = 0.0;     // N for a jet, W of propeller power
    double propEfficiency = 0.7;
    double propVmin = 30.0;                                     // m/s
    double cleanWeight = 0.0, maxFuel = 0.0, maxPayload = 0.0;  // kg
    double fuelAfterburner = 0.0, fuelMilitary = 0.0;           // kg/s
    double thrustReverserRatio = 0.0;
    int maxGunRounds = 0;
    int maxFlares = 20;
    double gunInterval = 0.075;  // s
    double tireRadius = 0.3;     // m
    // Gears, body frame, m
    KxVec3 leftGear = KxVec3(-3.0, -1.0, -3.0), rightGear = KxVec3(3.0, -1.0, -3.0), wheel = KxVec3(0.0, -1.0, 2.0);

    KXBOOL hasSpoiler = KXTRUE, retractableGear = KXTRUE;
    KXBOOL thrustVectoring = KXTRUE;
    KxVec3 thrustDir0 = KxVec3(0.0, 0.0, 1.0), thrustDir1 = KxVec3(0.0, 0.0, 1.0);  // body frame
    double postStallPitchRate = 0.0, postStallRollRate = 0.0, postStallYawRate = 0.0;
    double radarCrossSection = 1.0;                          // RADARCRS
    KxArray<double> flapPosition = StandardFlapPositions();  // detents
    KXBOOL flapPositionGiven = KXFALSE;
    KXBOOL showInstPanelInCockpit = KXTRUE, showHudInCockpit = KXTRUE;
    double visualThreshold[4] = {0.9, 0.1, 0.8, 0.8};
    KXBOOL stallHorn = KXTRUE, gearHorn = KXTRUE;
    double critAoaPlus = 0.0, critAoaMinus = 0.0, maxCdAoa = M_PI / 4.0;    // rad
    double flatClr1 = 0.0, flatClr2 = 0.0, clDecay1 = 0.0, clDecay2 = 0.0;  // rad
    double tireFriction = 0.0;
    KXBOOL isVgw = KXFALSE, vgwNose = KXFALSE;
    double vgwSpeed1 = 102.0, vgwSpeed2 = 272.0;  // m/s of the automatic sweep
    double cdSpoiler = 0.0;
    double maxInputAoa = 0.0, maxInputSsa = 0.0;                  // rad
    double manSpeed3 = 100.0;                                     // m/s
    double postStallSpeed1 = 99998.0, postStallSpeed2 = 99999.0;  // m/s
    double postStallPower1 = 0.15, postStallPower2 = 0.8;
    double cPitMane = 0.0, cPitStab = 0.0, cYawMane = 0.0, cYawStab = 0.0, cRollMan = 0.0;
    KXBOOL noLandingFlare = KXFALSE;
    KxWString weaponShape[2][numWeaponShapeKind];  // carried and in-flight model files
    KxVec3 vaporPosition[2] = {KxVec3(5.0, 0.0, 0.0), KxVec3(5.0, 0.0, 0.0)};
    KxVec3 arrester = KxVec3(0.0, -3.0, -1.0);
    KxAtt3 neutralHeadDirection;
    KXBOOL hasHud = KXTRUE, hasInstPanel = KXFALSE, instPanelHasHud = KXFALSE;
    KxWString instPanelFileName;
    KXBOOL screenCenterGiven = KXFALSE;
    double screenCenter[2] = {0.0, -0.33333333};
    KXBOOL instPanelPosGiven = KXFALSE;
    KxVec3 instPanelPos;
    KxAtt3 instPanelAtt;
    double instPanelScaling = 1.0;
    KXBOOL hasBombingRadar = KXTRUE, hasAgRadar = KXTRUE, hasAaRadar = KXTRUE;
    KxArray<KxString> propLine;  // NREALPRP and REALPROP lines in short form, for peers
    // Aerodynamics: what AutoCalculate (wzairplaneproperty_thrust.cpp) reads (keyword)
    double wingArea = 0.0;                                      // WINGAREA, m^2
    double maxSpeed = 0.0, critSpeed = 0.0;                     // MAXSPEED, CRITSPED (derived when 0), m/s
    double clByFlap = 0.0, cdByFlap = 0.0;                      // CLBYFLAP, CDBYFLAP
    double clVgw = 0.0, cdVgw = 0.0;                            // CLVARGEO, CDVARGEO
    double cdByGear = 0.0;                                      // CDBYGEAR
    double refVCruise = 0.0, refACruise = 0.0;                  // REFVCRUS m/s, REFACRUS m
    double refTCruise = 1.0;                                    // REFTCRUS 0 to 1
    double refVLand = 0.0, refAoaLand = 0.0, refThrLand = 0.0;  // REFVLAND m/s, REFAOALD rad, REFTHRLD 0 to 1
    double refLandingRun = 0.0;                                 // REFLNRWY, m
    double manSpeed1 = 0.0, manSpeed2 = 0.0;                    // MANESPD1, MANESPD2: least and fully manoeuvrable speeds, m/s
    double maxInputRoll = 0.0;                                  // MXIPTROL: roll rate of a full roll input, rad/s
    KxArray<WzPropellerEngine> realProp;                        // REALPROP engines
    // Weapons: the hard points, guns, flares, stores and smoke generators
    KxArray<WzWeaponSlot> weaponSlot;  // hard points
    int numGun = 1;                    // NMACHNGN
    // Guns, airplane axes: positions, m, and unit directions
    KxVec3 gunPosition[maxNumGun] = {KxVec3(1.0, 0.0, 5.0), KxVec3(1.0, 0.0, 5.0), KxVec3(1.0, 0.0, 5.0), KxVec3(1.0, 0.0, 5.0),
                                     KxVec3(1.0, 0.0, 5.0), KxVec3(1.0, 0.0, 5.0), KxVec3(1.0, 0.0, 5.0), KxVec3(1.0, 0.0, 5.0)};
    KxVec3 gunDirection[maxNumGun] = {KxVec3(0.0, 0.0, 1.0), KxVec3(0.0, 0.0, 1.0), KxVec3(0.0, 0.0, 1.0), KxVec3(0.0, 0.0, 1.0),
                                      KxVec3(0.0, 0.0, 1.0), KxVec3(0.0, 0.0, 1.0), KxVec3(0.0, 0.0, 1.0), KxVec3(0.0, 0.0, 1.0)};

    int gunPower = 1;                                                                           // damage of one round
    double bulletSpeed = 1700.0, bulletRange = 3000.0;                                          // m/s, m
    double agmRange = 5000.0, rocketRange = 10000.0;                                            // m
    int numFlarePosition = 0;                                                                   // FLAREPOS dispensers
    KxVec3 flarePosition[maxNumFlarePosition];                                                  // airplane axes, m
    KxVec3 flareVelocity[maxNumFlarePosition];                                                  // dispense velocity, airplane axes, m/s
    KXBOOL bombInBay = KXFALSE;                                                                 // BOMINBAY: bombs leave only through the open door
    double bombBayRcs = 0.0;                                                                    // BMBAYRCS
    KXBOOL aamVisible = KXTRUE, agmVisible = KXTRUE, rktVisible = KXTRUE, bomVisible = KXTRUE;  // stores drawn and seen by radar
    KXBOOL leadGunSight = KXTRUE;                                                               // GUNSIGHT
    int numSmokeGenerator = 0;                                                                  // SMOKEGEN lines
    KxVec3 smokeGeneratorPosition[maxNumSmokeGenerator];                                        // airplane axes, m

    // SMOKECOL, one colour per generator
    KxColor defaultSmokeColor[maxNumSmokeGenerator] = {KxWhite(), KxWhite(), KxWhite(), KxWhite(), KxWhite(), KxWhite(), KxWhite(), KxWhite()};
    // Lights' flashing, s (read by wzairplaneproperty_visual.cpp)
    double beaconOffTime = 0.8, beaconOnTime = 0.8;
    double strobeOffTime = 0.9, strobeOnTime = 0.1;

    // Derived by AutoCalculate (wzairplaneproperty_thrust.cpp)
    double clZero = 0.0, clSlope = 0.0;                    // lift coefficient at aoa 0, per rad
    double cdZero = 0.0, cdConst = 0.0, cdMaxSpeed = 0.0;  // drag at aoa 0, times aoa^2, at MAXSPEED
    double propConst = 0.0;                                // N per m/s
    double brakeForce = 0.0;                               // N

    WzAirplane *owner = nullptr;  // the airplane holding this property (SetOwner); not owned
};

#endif