#ifndef WZ_VEHICLE_WZAIRPLANEPROPERTY_H
#define WZ_VEHICLE_WZAIRPLANEPROPERTY_H

#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "vehicle/wzpropellerengine.h"
#include "vehicle/wzvehicleproperty.h"
#include "weapon/wzweapontype.h"

class WzAirplane;

// The flight state; files write the enumerator's name.
enum WZFLIGHTSTATE {
    WZFLYING = 0,
    WZGROUND = 1,
    WZSTALL = 2,
    WZDEAD = 3,
    WZDEADSPIN = 4,
    WZDEADFLATSPIN = 5,
    WZGROUNDSTATIC = 6,  // standing still on the ground
    WZOVERRUN = 7        // left the runway on the ground; engine cut
};

// Why an airplane was destroyed, recorded once per life.
enum WZDIEDOF {
    WZDIEDOF_NULL = 0,
    WZDIEDOF_LANDINGGEAR = 2,  // touched down with the gear not down
    WZDIEDOF_BANK = 3,         // touched down banked too far
    WZDIEDOF_PITCH = 4,        // touched down at a bad pitch
    WZDIEDOF_OUTSIDERUNWAY = 5,
    WZDIEDOF_OVERRUN = 6,
    WZDIEDOF_TERRAIN = 7,
    WZDIEDOF_COLLISION = 8,
    WZDIEDOF_TAILSTRIKE = 9,
    WZDIEDOF_MISSILE = 10,
    WZDIEDOF_BULLET = 11,
    WZDIEDOF_BOMB = 12
};

enum WZAIRCRAFTCLASS { WZAIRCRAFTCLASS_AIRPLANE = 0, WZAIRCRAFTCLASS_HELICOPTER = 1 };

// Everything known about one airplane or helicopter: its characteristics, as its definition
// file sets them, and its state in a flight. The catalogue keeps one per aircraft type; each
// simulated airplane works on a copy made by assignment. Main thread only.
class WzAirplaneProperty : public WzVehicleProperty {
public:
    WzAirplaneProperty();  // Initialize

    KXBOOL IsAlive(void) const override;                         // not WZDEAD (a spinning wreck still moves)
    KXBOOL IsActive(void) const override;                        // not dead, spinning or overrun: only then lift and thrust
    void CaptureState(KxArray<KxString> &state) const override;  // the airplane keeps no state lines: appends nothing

    void Initialize(void);       // InitializeState, then every characteristic to its default
    void InitializeState(void);  // every state member to its default; the cause of death is cleared only here

    // Flight state and death
    WZFLIGHTSTATE GetFlightState(void) const { return flightState; }
    WZFLIGHTSTATE GetState(void) const { return flightState; }
    void SetFlightState(WZFLIGHTSTATE state, WZDIEDOF cause);  // records the cause on the first death; WZOVERRUN sets off-runway
    void SetState(WZFLIGHTSTATE state, WZDIEDOF cause) { SetFlightState(state, cause); }
    void Crash(WZDIEDOF cause);  // strength 0, WZDEAD; prints the cause and the position
    void Overrun(void);          // WZOVERRUN with cause 6 on the first death
    WZDIEDOF GetDiedOf(void) const { return diedOf; }
    KXBOOL IsOnGround(void) const;  // WZGROUND, WZGROUNDSTATIC or WZOVERRUN
    KXBOOL GetNeedTouchdownCheck(void) const { return needTouchdownCheck; }
    void ClearNeedTouchdownCheck(void) { needTouchdownCheck = KXFALSE; }
    void SetOutOfRunway(KXBOOL flag) { outOfRunway = flag; }
    KXBOOL IsOutOfRunway(void) const { return outOfRunway; }
    static WZFLIGHTSTATE StringToState(const char *text);  // the enumerator of that name; WZDEAD for any other text
    static const char *StateToString(int state);           // the enumerator's name; "WZDEAD" outside 0 to 7
    void MoveTimer(const double &dt) { flightTimer += dt; }
    const double &GetFlightTimer(void) const { return flightTimer; }

    // Placement, motion and the ground below
    void SetPosition(const KxVec3 &pos);
    void SetAttitude(const KxAtt3 &att);
    void SetPositionAndAttitude(const KxVec3 &pos, const KxAtt3 &att);
    void SetVelocity(const KxVec3 &vel);  // also the speed
    const double &GetVelocity(void) const { return speed; }
    void GetVelocity(KxVec3 &vel) const { vel = velocity; }
    double GetHorizontalVelocity(void) const;
    void SetFieldElevation(const double &elevation) { groundElevation = elevation; }
    void SetFieldNormal(const KxVec3 &normal) { groundNormal = normal; }
    void SetBaseElevation(const double &elevation) { baseElevation = elevation; }
    const double &GetGroundElevation(void) const { return groundElevation; }
    const KxVec3 &GetGroundNormal(void) const { return groundNormal; }
    double GetAGL(void) const { return position.y - groundElevation; }
    double GetTrueAltitude(void) const { return position.y + baseElevation; }
    const double &GetAOA(void) const { return aoa; }
    const double &GetSSA(void) const { return ssa; }
    double GetMach(void) const;                 // speed over the speed of sound at the current height
    void GetRotationSpeed(KxAtt3 &rate) const;  // (yaw rate, pitch rate, roll rate)

    // Fuel
    void LoadFuel(void) { fuel = maxFuel; }
    void LoadFuel(const double &kg) { fuel = kg; }
    const double &GetFuelLeft(void) const { return fuel; }
    const double &GetMaxFuelLoad(void) const { return maxFuel; }

    // Devices
    const double &GetThrottle(void) const { return throttle; }
    double GetLandingGear(void) const { return landingGear; }
    KXBOOL LandingGearIsLocked(void) const;  // gear down within the tolerance
    KXBOOL HasRetractableLandingGear(void) const { return retractableGear; }
    double GetFlap(void) const { return flap; }
    double GetSpoiler(void) const { return spoiler; }
    KXBOOL GetHasSpoiler(void) const { return hasSpoiler; }
    KXBOOL GetBrake(void) const { return brake >= 0.5 ? KXTRUE : KXFALSE; }
    static double GetBrakeMovingRate(void) { return 2.0; }
    double CalculateForceByBrake(const double &factor) const { return factor * brakeForce; }
    KXBOOL GetAfterBurner(void) const { return (hasAfterburner == KXTRUE && afterburner == KXTRUE) ? KXTRUE : KXFALSE; }
    KXBOOL GetHasAfterburner(void) const { return hasAfterburner; }
    double GetThrustVector(void) const { return thrustVector; }
    double GetThrustReverser(void) const { return thrustReverser; }
    const double &GetCurrentThrust(void) const { return currentThrust; }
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
    // value they divide by is 0 or the cruise altitude has no air (36000 m and up); nothing
    // is changed then. The warnings of questionable results are printed and the results kept.
    KXRESULT AutoCalculate(void);
    KXRESULT CheckDefinitionIsUsable(void) const;  // MANESPD1 and MXIPTROL are not 0; else KXERR, the keyword printed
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

    // Characteristics
    KXBOOL IsJet(void) const { return isJet; }
    WZAIRCRAFTCLASS GetAircraftClass(void) const { return airClass; }
    KXBOOL IsTailDragger(void) const;         // the main gears sit behind the wheel
    KXBOOL CanManeuverPostStall(void) const;  // some post-stall rate above the tolerance
    KXBOOL GetHasAntiAirTurret(void) const { return hasAntiAirTurret; }
    KXBOOL GetHasAntiGroundTurret(void) const { return hasAntiGroundTurret; }
    KXBOOL GetHasPilotControlledTurret(void) const { return hasPilotControlledTurret; }
    KXBOOL GetHasGunnerControlledTurret(void) const { return hasGunnerControlledTurret; }
    double GetRadarCrossSection(void) const { return radarCrossSection; }
    int EncodeTurretState(unsigned char *buf, int objectKey) const { return WzVehicleProperty::EncodeTurretState(buf, objectKey, 40); }

protected:
    void InitializeEngineCharacteristic(void);  // the engines' and the aerodynamics' characteristics to their defaults

    // State
    WZFLIGHTSTATE flightState;
    WZDIEDOF diedOf;
    KXBOOL needTouchdownCheck;
    KXBOOL outOfRunway;
    double flightTimer;
    double groundElevation;
    KxVec3 tirePosition[3];  // ground under the left, right and wheel tire, world
    KxVec3 groundNormal;
    double baseElevation;
    KXBOOL afterburner;
    double throttle;
    double spoiler, landingGear, flap, vgw, brake, thrustVector, thrustReverser, bombBayDoor;  // actual positions 0 to 1
    double payload, fuel;                                                                      // kg
    KxVec3 velocity;                                                                           // world, m/s
    double aoa, ssa;
    KXBOOL movingBackward;
    double airDensity;
    double currentThrust;
    double speed;
    double pitchRate, yawRate, rollRate;
    WZWEAPONTYPE weaponOfChoice;
    int gunRounds;
    double gunTimer;
    int flares;
    double smokeOil;
    unsigned int airTargetKey, gndTargetKey;
    WZFLIGHTSTATE prevFlightState;
    double timeInState;
    double totalWeight;

    // Commanded controls
    double rudderUser, rudderCoordinator;

    // Characteristics
    WZAIRCRAFTCLASS airClass;
    KXBOOL isJet;
    KXBOOL hasAfterburner;
    double thrAfterburner;  // N
    double thrMilitary;     // N for a jet, W of propeller power
    double propEfficiency;
    double propVmin;  // m/s
    double propConst;
    double cleanWeight, maxFuel, maxPayload;  // kg
    double fuelAfterburner, fuelMilitary;     // kg/s
    double thrustReverserRatio;
    int maxGunRounds;
    int maxFlares;
    double gunInterval;                 // s
    KxVec3 leftGear, rightGear, wheel;  // body frame, m
    double tireRadius;
    KXBOOL hasSpoiler, retractableGear;
    KXBOOL thrustVectoring;
    KxVec3 thrustDir0, thrustDir1;  // body frame
    double postStallPitchRate, postStallRollRate, postStallYawRate;
    double brakeForce;  // N, derived

    // Aerodynamics: what AutoCalculate reads (keyword) and derives
    double wingArea;                            // WINGAREA, m^2
    double maxSpeed, critSpeed;                 // MAXSPEED, CRITSPED (derived when 0), m/s
    double clByFlap, cdByFlap;                  // CLBYFLAP, CDBYFLAP
    double clVgw, cdVgw;                        // CLVARGEO, CDVARGEO
    double cdByGear;                            // CDBYGEAR
    double clZero, clSlope;                     // derived: lift coefficient at aoa 0, per rad
    double cdZero, cdConst, cdMaxSpeed;         // derived: drag at aoa 0, times aoa^2, at MAXSPEED
    double refVCruise, refACruise, refTCruise;  // REFVCRUS m/s, REFACRUS m, REFTCRUS 0 to 1
    double refVLand, refAoaLand, refThrLand;    // REFVLAND m/s, REFAOALD rad, REFTHRLD 0 to 1
    double refLandingRun;                       // REFLNRWY, m
    double manSpeed1, manSpeed2;                // MANESPD1, MANESPD2: least and fully manoeuvrable speeds, m/s
    double maxInputRoll;                        // MXIPTROL: roll rate of a full roll input, rad/s
    KxArray<WzPropellerEngine> realProp;        // REALPROP engines
    KxArray<double> propellerLever;             // state: one lever 0 to 1 per engine
    double radarCrossSection;
    KxArray<double> flapPosition;  // detents
    WzAirplane *owner;             // the airplane holding this property; not owned
};

#endif
