#ifndef WZ_VEHICLE_WZPROPELLERENGINE_H
#define WZ_VEHICLE_WZPROPELLERENGINE_H

#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"

// The mounting of an engine on the airframe: its attitude, then its position, both relative
// to the airplane's axes. A new engine sits at the origin with the airplane's own attitude.
class WzAircraftEngine {
public:
    WzAircraftEngine();  // zero attitude, origin

    KxAtt3 attitude;  // engine axes to airplane axes
    KxVec3 position;  // airplane axes, m
};

// A piston engine turning a variable-pitch propeller, modelled blade by blade. The propeller
// axes have the hub turning about z (the thrust axis); a blade at angle t points along
// (cos t, sin t, 0). The engine is set up by the words of the definition's propeller lines
// (SendCommand), then stepped by the flight model each sub-step. Main thread only.
//
// Keyword lines: NBLADE n (0 to 16) must come first, as every other blade keyword sets all
// blades that exist at that moment; AREAPERBLADE area, CL a1 c1 a2 c2 and CD a0 c0 a1 c1 (two
// different angles), PITCHCHGRATE, MINPITCH, MAXPITCH angle, KGOVERNER number, GRAVITYCENTER,
// LIFTCENTER length, WEIGHTPERBLADE mass, CLOCKWISE / COUNTERCLOCKWISE blade index, MAXPOWER,
// IDLEPOWER power, RPMCTLRANGE and SNDRPMRANGE low high (rpm), ENGBRKTRQRPM, ENGBRK0THRRPM,
// ENGBRKMAXTHRRPM number. "*n" (n 0 to 19) stands for the keyword of index n.
class WzPropellerEngine : public WzAircraftEngine {
public:
    enum { maxNumBlade = 16 };

    // One blade; its force acts at liftCenter along the blade.
    class Blade {
    public:
        Blade();                // Initialize
        void Initialize(void);  // everything 0, clockwise
        KxVec3 CalculateForce(const double &angularVelocity, const double &rho,
                              const KxVec3 &velocity);  // lift + drag, propeller axes; keeps aoa, lift and drag
        double GetMomentOfInertia(void) const;          // weight * gravityCenter^2, kg m^2
        KxVec3 GetForceCenterInPropCoord(void) const;   // liftCenter along the blade, propeller axes

        double area;                       // m^2
        double clSlope, clOffset;          // CL(a) = clSlope * a + clOffset, a in rad
        double cdCoefficient, cdMin;       // CD(a) = cdCoefficient * (a - cdMinAoa)^2 + cdMin
        double cdMinAoa;                   // rad
        double pitchChangeRate;            // rad/s, kept from the definition
        double minPitch, maxPitch;         // rad
        double governorGain;               // pitch change per (rad/s of overspeed) per s
        double gravityCenter, liftCenter;  // radius of the centre of mass, of the force, m
        double weight;                     // kg
        KXBOOL clockwise;                  // turns clockwise
        double angle;                      // position around the hub, rad
        double pitch;                      // current blade pitch, rad
        double torque;                     // last torque about the hub, N m
        double aoa;                        // last angle of attack, rad
        KxVec3 lift, drag;                 // last forces, propeller axes, N
    };

    // The part of the engine that moves: what SaveState keeps and RestoreState puts back.
    class State {
    public:
        struct BladeState {
            double angle;  // rad
            double pitch;  // rad
        };
        double rho;                    // kg/m^3
        double angularVelocity;        // rad/s
        KxArray<BladeState, 8> blade;  // per blade, in order
    };

    WzPropellerEngine();    // Initialize
    void Initialize(void);  // the initial values, no blades

    // One propeller line's words after the engine index. No words succeeds. A failed line
    // keeps what was set before it; an unknown word fails silently, an index outside 0 to 19
    // prints "Unrecognized command sent to WzPropellerEngine.".
    KXRESULT SendCommand(int ac, const char *const av[]);
    KXRESULT SendCommand(int ac, const KxString av[]);
    static KxString MakeShortFormat(const KxString &line);  // every propeller keyword of the line as "*index"
    static const char *const keyWordSource[];               // the 20 keywords by index, then null

    void SetRho(const double &rho);                                                                 // air density, kg/m^3
    void Move(const KxVec3 &velocity, const double &throttle, const double &dt, KXBOOL engineOff);  // one step; velocity in airplane axes
    void ControlPitch(const double &propLever, const double &dt);                                   // constant-speed governor, lever 0 to 1
    KxVec3 GetForce(void) const;                                                                    // the blades' lift and drag, airplane axes, N
    // Steady thrust (N) at the density and airplane-axis velocity, stepping at most maxStep
    // steps of dt from 1500 rpm until two steps differ by less than 1 %; the engine is left
    // exactly as it was. The angular velocity reached goes to angularVelocityOut.
    double GetConvergentThrust(double &angularVelocityOut, const double &throttle, const double &rho, const KxVec3 &velocity, int maxStep, const double &dt);

    void SaveState(State &state) const;     // density, angular velocity, every blade's angle and pitch
    void RestoreState(const State &state);  // puts them back, blade by blade in order

    void GetRPMRangeForSoundEffect(double &low, double &high) const;  // soundRpmMin, soundRpmMax
    int GetNumBlade(void) const { return (int)blades.GetN(); }
    const Blade &GetBlade(int index) const { return blades[index]; }
    const double &GetAngularVelocity(void) const { return angularVelocity; }  // rad/s
    const double &GetRho(void) const { return rho; }
    const double &GetMaxPower(void) const { return maxPower; }
    const double &GetIdlePower(void) const { return idlePower; }
    void GetRpmControlRange(double &low, double &high) const;  // rad/s

private:
    KXRESULT SetBladeCount(int ac, const char *const av[]);
    KXRESULT SetLiftLaw(int ac, const char *const av[]);
    KXRESULT SetDragLaw(int ac, const char *const av[]);
    KXRESULT SetPitchLimit(const char *word, KXBOOL isMax);

    KxArray<Blade, 1> blades;
    double engineBrakeTorquePerRpm;       // N m per rpm above the free limit
    double engineBrakeRpmIdle;            // free limit at throttle 0, rpm
    double engineBrakeRpmFull;            // free limit at throttle 1, rpm
    double maxPower, idlePower;           // J/s
    double rho;                           // kg/m^3
    double angularVelocity;               // rad/s
    double rpmControlMin, rpmControlMax;  // governor range, rad/s
    double soundRpmMin, soundRpmMax;      // rpm range of the engine sound
};

#endif
