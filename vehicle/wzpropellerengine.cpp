/*
 * Simulates a propeller and its engine, set up by text commands and then run in time steps.
 * SendCommand looks up a keyword and writes its value to the engine or to the blades, so NBLADE
 * has to come before the per-blade settings. Move works out the blade forces, their torque on the
 * hub, the new shaft speed and the new blade angles, while ControlPitch, called separately, shifts
 * the pitch that the next Move uses. GetForce sums what the latest Move left in the blades.
 * GetConvergentThrust runs Move on the same members and then restores them.
 */
#include "vehicle/wzpropellerengine.h"

#include <cmath>
#include <cstdlib>

#include "app/wzatmosphere.h"
#include "base/kxkeywordlist.h"
#include "base/kxprintf.h"
#include "base/kxstringutil.h"
#include "base/kxtolerance.h"
#include "scenery/wzunit.h"

namespace {

const double propellerPi = 3.14159265358979323846;
const double startAngularVelocity = 157.07963267948966;  // 1500 rpm, rad/s

// The order must match keyWordSource, because a word's place in that table is the index
// SendCommand switches on. Index 13 is MAXPOWER, so "*13" and "MAXPOWER" run the same case. A word
// inserted in the middle would change the meaning of lines already shortened.
enum {
    KW_NBLADE = 0,
    KW_AREAPERBLADE,
    KW_CL,
    KW_CD,
    KW_PITCHCHGRATE,
    KW_MINPITCH,
    KW_MAXPITCH,
    KW_KGOVERNER,
    KW_GRAVITYCENTER,
    KW_LIFTCENTER,
    KW_WEIGHTPERBLADE,
    KW_CLOCKWISE,
    KW_COUNTERCLOCKWISE,
    KW_MAXPOWER,
    KW_IDLEPOWER,
    KW_RPMCTLRANGE,
    KW_SNDRPMRANGE,
    KW_ENGBRKTRQRPM,
    KW_ENGBRK0THRRPM,
    KW_ENGBRKMAXTHRRPM,
    numKeyWord
};

const KxKeyWordList &KeyWordList(void)
{
    static KxKeyWordList list;
    if (list.GetN() == 0) {
        list.MakeList(WzPropellerEngine::keyWordSource);
    }
    return list;
}


// The keyword's index: by name, or "*" and a decimal index; -1 for a word of neither kind.
int KeyWordIndex(const char *word)
{
    if (word[0] == '*') {
        return KxStrToIntClamped(word + 1);
    }
    return KeyWordList().FindIndex(word);
}

}  // namespace

const char *const WzPropellerEngine::keyWordSource[] = {"NBLADE",
                                                        "AREAPERBLADE",
                                                        "CL",
                                                        "CD",
                                                        "PITCHCHGRATE",
                                                        "MINPITCH",
                                                        "MAXPITCH",
                                                        "KGOVERNER",
                                                        "GRAVITYCENTER",
                                                        "LIFTCENTER",
                                                        "WEIGHTPERBLADE",
                                                        "CLOCKWISE",
                                                        "COUNTERCLOCKWISE",
                                                        "MAXPOWER",
                                                        "IDLEPOWER",
                                                        "RPMCTLRANGE",
                                                        "SNDRPMRANGE",
                                                        "ENGBRKTRQRPM",
                                                        "ENGBRK0THRRPM",
                                                        "ENGBRKMAXTHRRPM",
                                                        nullptr};

WzAircraftEngine::WzAircraftEngine() : attitude(0.0, 0.0, 0.0), position(0.0, 0.0, 0.0) {}

WzPropellerEngine::Blade::Blade()
{
    Initialize();
}

void WzPropellerEngine::Blade::Initialize(void)
{
    area = 0.0;
    clSlope = clOffset = 0.0;
    cdCoefficient = cdMin = cdMinAoa = 0.0;
    pitchChangeRate = 0.0;
    minPitch = maxPitch = 0.0;
    governorGain = 0.0;
    gravityCenter = liftCenter = 0.0;
    weight = 0.0;
    clockwise = KXTRUE;
    angle = 0.0;
    pitch = 0.0;
    torque = 0.0;
    aoa = 0.0;
    lift = KxVec3(0.0, 0.0, 0.0);
    drag = KxVec3(0.0, 0.0, 0.0);
}

// Blade element: the air meets the blade at the sum of the flight velocity and the blade's
// own motion around the hub; lift stands at right angles to that flow within the plane of
// the hub axis and the blade's path, drag along it.
KxVec3 WzPropellerEngine::Blade::CalculateForce(const double &omega, const double &density, const KxVec3 &velocity)
{
    const double c = cos(angle), s = sin(angle);
    double u = omega * liftCenter;
    if (clockwise == KXTRUE) {
        u = -u;
    }
    const KxVec3 w = velocity + KxVec3(-s * u, c * u, 0.0);
    // The flow splits into wr along the blade, wt along its circular path and wa along the hub
    // axis.
    const double wr = w.x * c + w.y * s;
    const double wt = -w.x * s + w.y * c;
    const double wa = w.z;
    // A clockwise blade at positive omega moves against the tangent, so -wt is positive; with no
    // flight speed phi is 0 and the angle of attack equals the pitch. A positive axial flow raises
    // phi and so lowers the angle of attack.
    const double phi = atan2(wa, -wt);
    aoa = pitch - phi;

    const double speed = w.GetLength();
    const double q = 0.5 * density * speed * speed * area;
    const double dragMag = (cdCoefficient * (aoa - cdMinAoa) * (aoa - cdMinAoa) + cdMin) * q;
    const double liftMag = (clSlope * aoa + clOffset) * q;

    // Dividing by 1 instead avoids a division by zero in still air; q is then close to 0, so the
    // forces vanish anyway.
    const double norm = speed < KxTolerance ? 1.0 : speed;
    drag = -dragMag * (w / norm);
    const double ur = wr / norm, ut = wt / norm, ua = wa / norm;
    // The axial and tangential parts of the flow change places with one sign turned, which is a
    // quarter turn. For a clockwise blade in pure forward rotation ut is -1, which puts positive
    // lift along +z.
    lift = liftMag * KxVec3(c * ur - s * ua, s * ur + c * ua, -ut);
    return lift + drag;
}

double WzPropellerEngine::Blade::GetMomentOfInertia(void) const
{
    return weight * gravityCenter * gravityCenter;
}

KxVec3 WzPropellerEngine::Blade::GetForceCenterInPropCoord(void) const
{
    return KxVec3(liftCenter * cos(angle), liftCenter * sin(angle), 0.0);
}

WzPropellerEngine::WzPropellerEngine()
{
    Initialize();
}

void WzPropellerEngine::Initialize(void)
{
    attitude = KxAtt3(0.0, 0.0, 0.0);
    position = KxVec3(0.0, 0.0, 0.0);
    blades.CleanUp();
    // 0 leaves the engine brake off in Move, whatever the two speeds below hold.
    engineBrakeTorquePerRpm = 0.0;
    engineBrakeRpmIdle = 700.0;
    engineBrakeRpmFull = 3000.0;
    maxPower = 0.0;
    idlePower = 0.0;
    rho = 1.25;
    angularVelocity = 0.0;
    // Kept in rad/s to compare directly with angularVelocity, 500 rpm being about 52.4; the sound
    // range below stays in rpm.
    rpmControlMin = 500.0 * 2.0 * propellerPi / 60.0;
    rpmControlMax = 3000.0 * 2.0 * propellerPi / 60.0;
    soundRpmMin = 0.0;
    soundRpmMax = 0.0;
}

KXRESULT WzPropellerEngine::SendCommand(int ac, const KxString av[])
{
    KxArray<const char *, 32> words;
    for (int i = 0; i < ac; ++i) {
        if (words.AppendItem(av[i].Txt()) != KXOK) {
            return KXERR;
        }
    }
    return SendCommand(ac, words.GetArray());
}

KXRESULT WzPropellerEngine::SendCommand(int ac, const char *const av[])
{
    if (ac <= 0) {
        return KXOK;
    }
    const int index = KeyWordIndex(av[0]);
    // An unknown name fails without a message here, while a starred index outside the table goes
    // on to the printed one.
    if (index < 0 && av[0][0] != '*') {
        return KXERR;
    }
    if (index < 0 || numKeyWord <= index) {
        KxPrintf("Unrecognized command sent to WzPropellerEngine.\n");
        return KXERR;
    }

    double value = 0.0;
    switch (index) {
    case KW_NBLADE:
        return SetBladeCount(ac, av);
    case KW_CL:
        return SetLiftLaw(ac, av);
    case KW_CD:
        return SetDragLaw(ac, av);
    case KW_MINPITCH:
    case KW_MAXPITCH:
        return ac < 2 ? KXERR : SetPitchLimit(av[1], index == KW_MAXPITCH ? KXTRUE : KXFALSE);
    case KW_AREAPERBLADE:
    case KW_PITCHCHGRATE:
    case KW_GRAVITYCENTER:
    case KW_LIFTCENTER:
    case KW_WEIGHTPERBLADE: {
        if (ac < 2) {
            return KXERR;
        }
        // A member pointer names the blade field to fill, so one loop serves five keywords, and it
        // runs after the value has been read without error. With no blades yet the loop stores
        // nothing and the answer is still KXOK.
        double WzPropellerEngine::Blade::*field = &Blade::liftCenter;
        KXRESULT res = KXERR;
        switch (index) {
        case KW_AREAPERBLADE:
            field = &Blade::area;
            res = WzGetArea(value, av[1]);
            break;
        case KW_PITCHCHGRATE:
            field = &Blade::pitchChangeRate;
            res = WzGetAngle(value, av[1]);
            break;
        case KW_WEIGHTPERBLADE:
            field = &Blade::weight;
            res = WzGetWeight(value, av[1]);
            break;
        case KW_GRAVITYCENTER:
            field = &Blade::gravityCenter;
            res = WzGetLength(value, av[1]);
            break;
        default:
            res = WzGetLength(value, av[1]);
            break;
        }
        if (res != KXOK) {
            return KXERR;
        }
        for (Blade &blade : blades) {
            blade.*field = value;
        }
        return KXOK;
    }
    case KW_KGOVERNER:
        if (2 <= ac) {
            value = strtod(av[1], nullptr);
            for (Blade &blade : blades) {
                blade.governorGain = value;
            }
        }
        return KXOK;
    case KW_CLOCKWISE:
    case KW_COUNTERCLOCKWISE:
        if (2 <= ac) {
            const int blade = KxStrToIntClamped(av[1]);
            // Blades are numbered from 0; a number outside the array is ignored and still answered
            // with KXOK.
            if (0 <= blade && blade < (int)blades.GetN()) {
                blades[blade].clockwise = index == KW_CLOCKWISE ? KXTRUE : KXFALSE;
            }
        }
        return KXOK;
    case KW_MAXPOWER:
    case KW_IDLEPOWER:
        if (2 <= ac) {
            if (WzGetJoulePerSecond(value, av[1]) != KXOK) {
                return KXERR;
            }
            (index == KW_MAXPOWER ? maxPower : idlePower) = value;
        }
        return KXOK;
    case KW_RPMCTLRANGE:
        if (3 <= ac) {
            rpmControlMin = strtod(av[1], nullptr) * 2.0 * propellerPi / 60.0;
            rpmControlMax = strtod(av[2], nullptr) * 2.0 * propellerPi / 60.0;
        }
        return KXOK;
    case KW_SNDRPMRANGE:
        if (3 <= ac) {
            soundRpmMin = strtod(av[1], nullptr);
            soundRpmMax = strtod(av[2], nullptr);
        }
        return KXOK;
    case KW_ENGBRKTRQRPM:
    case KW_ENGBRK0THRRPM:
    case KW_ENGBRKMAXTHRRPM:
        if (2 <= ac) {
            value = strtod(av[1], nullptr);
            (index == KW_ENGBRKTRQRPM ? engineBrakeTorquePerRpm : (index == KW_ENGBRK0THRRPM ? engineBrakeRpmIdle : engineBrakeRpmFull)) = value;
        }
        return KXOK;
    default:
        return KXERR;
    }
}

// NBLADE n: n fresh blades evenly spread around the hub. A count below 0 or above 16 is
// refused and leaves the blades as they were.
KXRESULT WzPropellerEngine::SetBladeCount(int ac, const char *const av[])
{
    if (ac < 2) {
        KxPrintf("Too few arguments for %s\n", av[0]);
        return KXERR;
    }
    const int n = KxStrToIntClamped(av[1]);
    if (n < 0 || maxNumBlade < n) {
        return KXERR;
    }
    if (blades.Alloc(n, KXFALSE) != KXOK) {
        return KXERR;
    }
    // Initialize gives fresh blades without earlier settings, so later commands must supply them
    // again. Four blades stand at 0, 90, 180 and 270 degrees; with n at 0 the loop does not run
    // and nothing is divided by it.
    for (int i = 0; i < n; ++i) {
        blades[i].Initialize();
        blades[i].angle = (double)i * 2.0 * propellerPi / (double)n;
    }
    return KXOK;
}

// CL a1 c1 a2 c2: the straight lift law through two points; two equal angles give no law.
KXRESULT WzPropellerEngine::SetLiftLaw(int ac, const char *const av[])
{
    double a1, a2;
    if (ac < 5 || WzGetAngle(a1, av[1]) != KXOK || WzGetAngle(a2, av[3]) != KXOK || a1 == a2) {
        return KXERR;
    }
    const double c1 = strtod(av[2], nullptr), c2 = strtod(av[4], nullptr);
    // Points (0.1, 0.5) and (0.2, 1.1) give slope 6 and offset -0.1, so the law returns 0.5 at 0.1
    // rad.
    const double slope = (c2 - c1) / (a2 - a1);
    for (Blade &blade : blades) {
        blade.clSlope = slope;
        blade.clOffset = c1 - a1 * slope;
    }
    return KXOK;
}

// CD a0 c0 a1 c1: the parabola with its least drag c0 at a0 passing through (a1, c1).
KXRESULT WzPropellerEngine::SetDragLaw(int ac, const char *const av[])
{
    double a0, a1;
    if (ac < 5 || WzGetAngle(a0, av[1]) != KXOK || WzGetAngle(a1, av[3]) != KXOK || a0 == a1) {
        return KXERR;
    }
    const double c0 = strtod(av[2], nullptr), c1 = strtod(av[4], nullptr);
    // Least drag 0.01 at 0 rad and 0.05 at 0.2 rad give the coefficient 0.04 / 0.04 = 1.
    const double coefficient = (c1 - c0) / ((a1 - a0) * (a1 - a0));
    for (Blade &blade : blades) {
        blade.cdCoefficient = coefficient;
        blade.cdMin = c0;
        blade.cdMinAoa = a0;
    }
    return KXOK;
}

KXRESULT WzPropellerEngine::SetPitchLimit(const char *word, KXBOOL isMax)
{
    double value;
    if (WzGetAngle(value, word) != KXOK) {
        return KXERR;
    }
    for (Blade &blade : blades) {
        (isMax == KXTRUE ? blade.maxPitch : blade.minPitch) = value;
        // The pitch is put midway after either limit, so the two commands work in either order: a
        // minimum of 5 degrees with a fresh maximum of 0 gives 2.5 at first, and a maximum of 25
        // then moves it to 15.
        blade.pitch = (blade.minPitch + blade.maxPitch) / 2.0;
    }
    return KXOK;
}

KxString WzPropellerEngine::MakeShortFormat(const KxString &line)
{
    KxString out;
    const char *text = line.Txt();
    long i = 0;
    while (text[i] != 0) {
        // Text that does not begin with a capital is copied character by character; a capital
        // starts a word that runs to the next blank or tab. "NBLADE 3" becomes "*0 3", and a word
        // that is not in the table is kept unchanged.
        if (text[i] < 'A' || 'Z' < text[i]) {
            const char c[2] = {text[i], 0};
            out.Append(c);
            ++i;
            continue;
        }
        long end = i;
        while (text[end] != 0 && text[end] != ' ' && text[end] != '\t') {
            ++end;
        }
        KxString word;
        word.Set(end - i, text + i);
        const int index = KeyWordList().FindIndex(word.Txt());
        if (0 <= index) {
            KxString shortWord;
            shortWord.Printf("*%d", index);
            out.Append(shortWord.Txt());
        } else {
            out.Append(word.Txt());
        }
        i = end;
    }
    return out;
}

void WzPropellerEngine::SetRho(const double &density)
{
    rho = density;
}

// One step: the blades' forces give the torque on the hub, the engine brake holds the speed
// within the throttle's free limit, and the engine's power adds kinetic energy to the shaft.
void WzPropellerEngine::Move(const KxVec3 &velocity, const double &throttle, const double &dt, KXBOOL engineOff)
{
    // Throttle 0 gives the idle power and 1 the full power. An engine switched off gives none, but
    // the air can still turn the shaft through the blade torque.
    const double power = engineOff == KXTRUE ? 0.0 : (1.0 - throttle) * idlePower + throttle * maxPower;
    const double availablePower = rho / WzGetZeroAirDensity() * power;

    KxVec3 v;
    attitude.MulInverse(v, velocity);

    double torque = 0.0;
    double inertia = 0.0;
    for (Blade &blade : blades) {
        const KxVec3 force = blade.CalculateForce(angularVelocity, rho, v);
        // A turn is added or taken off to keep the angle small; the forces just computed depend on
        // its cosine and sine, so they are unaffected.
        if (blade.angle < 0.0) {
            blade.angle += 2.0 * propellerPi;
        } else if (2.0 * propellerPi < blade.angle) {
            blade.angle -= 2.0 * propellerPi;
        }
        const double c = cos(blade.angle), s = sin(blade.angle);
        // Force along the blade's path times its arm. The sign is turned for a clockwise blade
        // because torque is counted in the direction of angularVelocity, where positive speeds up
        // a forward shaft.
        blade.torque = blade.liftCenter * (c * force.y - s * force.x);
        if (blade.clockwise == KXTRUE) {
            blade.torque = -blade.torque;
        }
        torque += blade.torque;
        inertia += blade.GetMomentOfInertia();
    }
    // Without blades, or with weightless ones, an inertia of 1 avoids a division by zero and lets
    // the power still turn the shaft. The brake below is added after this, so it still acts.
    if (inertia < KxTolerance) {
        inertia = 1.0;
        torque = 0.0;
    }

    if (KxTolerance < engineBrakeTorquePerRpm) {
        const double rpm = fabs(30.0 * angularVelocity / propellerPi);
        // The default speeds of 700 and 3000 at half throttle allow 1850 rpm; at 2000 rpm a torque
        // of 0.5 per rpm then brakes with 75, against the direction of turning.
        const double limit = engineBrakeRpmIdle + (engineBrakeRpmFull - engineBrakeRpmIdle) * throttle;
        if (limit < rpm) {
            const double brake = (rpm - limit) * engineBrakeTorquePerRpm;
            torque += 0.0 < angularVelocity ? -brake : brake;
        }
    }

    // The power drives the shaft forward, from standstill too; energy below zero means it
    // used up a backward shaft's energy and turned it through standstill.
    const double omega1 = angularVelocity + torque / inertia * dt;
    // Inertia 2, omega1 10 and 1000 W over 0.1 s give 100 + 100 = 200 and so 14.1 rad/s. With
    // omega1 at -5 the energy is -100 + 25 = -75, and the last step turns -8.7 into +8.7.
    const double sign = omega1 < 0.0 ? -1.0 : 1.0;
    const double energy = sign * availablePower * dt + 0.5 * inertia * omega1 * omega1;
    angularVelocity = sign * sqrt(fabs(energy) / (0.5 * inertia));
    if (energy < 0.0) {
        angularVelocity = -angularVelocity;
    }

    for (Blade &blade : blades) {
        blade.angle += angularVelocity * dt;
    }
}

void WzPropellerEngine::ControlPitch(const double &propLever, const double &dt)
{
    const double wanted = (1.0 - propLever) * rpmControlMin + propLever * rpmControlMax;
    for (Blade &blade : blades) {
        // With a positive gain a shaft faster than wanted gets more pitch and a slower one less,
        // within the limits. The pitch is kept between calls, so the correction builds up over
        // time. Lever 0.5 and the default range ask for 1750 rpm.
        blade.pitch += blade.governorGain * (angularVelocity - wanted) * dt;
        if (blade.pitch < blade.minPitch) {
            blade.pitch = blade.minPitch;
        }
        if (blade.maxPitch < blade.pitch) {
            blade.pitch = blade.maxPitch;
        }
    }
}

KxVec3 WzPropellerEngine::GetForce(void) const
{
    KxVec3 sum(0.0, 0.0, 0.0);
    for (const Blade &blade : blades) {
        sum += blade.lift;
        sum += blade.drag;
    }
    KxVec3 out;
    attitude.Mul(out, sum);
    return out;
}

// Runs the engine on from 1500 rpm at the given conditions until the thrust settles. The
// whole engine (blade forces included) is copied first and put back at the end, so the
// flight model's next step sees it as it was.
double WzPropellerEngine::GetConvergentThrust(double &angularVelocityOut, const double &throttle, const double &density, const KxVec3 &velocity, int maxStep,
                                              const double &dt)
{
    // These are the members that Move and this method write; a further member that Move comes to
    // change must be saved here too.
    const KxArray<Blade, 1> savedBlades(blades);
    const double savedRho = rho;
    const double savedAngularVelocity = angularVelocity;

    rho = density;
    angularVelocity = startAngularVelocity;
    double thrust = 0.0;
    double previous = 0.0;
    for (int step = 0; step < maxStep; ++step) {
        Move(velocity, throttle, dt, KXFALSE);
        thrust = 0.0;
        for (const Blade &blade : blades) {
            thrust += blade.lift.z + blade.drag.z;
        }
        const double larger = fabs(thrust) > fabs(previous) ? fabs(thrust) : fabs(previous);
        // The first step compares with 0 and so cannot end the loop. Later a change below 1
        // percent does: 1000 to 1008 is 0.8 percent. Thrust that stays at 0 runs on to maxStep.
        if (0.0 < larger && fabs(thrust - previous) / larger < 0.01) {
            break;
        }
        previous = thrust;
    }
    angularVelocityOut = angularVelocity;

    blades = savedBlades;
    rho = savedRho;
    angularVelocity = savedAngularVelocity;
    return thrust;
}

void WzPropellerEngine::SaveState(State &state) const
{
    state.rho = rho;
    state.angularVelocity = angularVelocity;
    state.blade.CleanUp();
    // Angle and pitch carry over from step to step and are saved; lift, drag and torque are
    // computed afresh by the next Move.
    for (const Blade &blade : blades) {
        State::BladeState one;
        one.angle = blade.angle;
        one.pitch = blade.pitch;
        state.blade.AppendItem(one);
    }
}

void WzPropellerEngine::RestoreState(const State &state)
{
    rho = state.rho;
    angularVelocity = state.angularVelocity;
    // The shorter of the two arrays limits the loop, so a state saved with another blade count
    // restores just the blades both have.
    for (long i = 0; i < (long)blades.GetN() && i < (long)state.blade.GetN(); ++i) {
        blades[i].angle = state.blade[i].angle;
        blades[i].pitch = state.blade[i].pitch;
    }
}

void WzPropellerEngine::GetRPMRangeForSoundEffect(double &low, double &high) const
{
    low = soundRpmMin;
    high = soundRpmMax;
}

void WzPropellerEngine::GetRpmControlRange(double &low, double &high) const
{
    low = rpmControlMin;
    high = rpmControlMax;
}
