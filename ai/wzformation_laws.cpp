// The three laws that hold a wingman in its slot: speed along the flight path, bank for the
// lateral offset, load factor for the vertical offset. Each keeps its previous values and
// integrators in the pilot's control memories; dt is the pilot's step, always positive.
#include <algorithm>
#include <cmath>

#include "ai/wzformation.h"
#include "base/kxmatrix4x4.h"
#include "world/wzairplane.h"

namespace {

const double formationLawsDeg = M_PI / 180.0;
const double radToDeg = 180.0 / M_PI;

// v as a unit vector; a vector shorter than 1e-5 as it is.
KxVec3 UnitOrAsIs(const KxVec3 &v)
{
    const double l = v.GetLength();
    return l < KxTolerance ? v : v / l;
}

KxVec3 InFrame(const KxAtt3 &frame, const KxVec3 &v)
{
    KxVec3 out;
    frame.MulInverse(out, v);
    return out;
}

// The frame whose heading and pitch follow velocity (the nose without speed) and whose bank
// follows up.
KxAtt3 PathFrame(const KxVec3 &velocity, const KxVec3 &nose, const KxVec3 &up)
{
    KxAtt3 frame;
    frame.SetTwoVector(velocity.GetLength() < KxTolerance ? nose : velocity, up);
    return frame;
}

// The common form of the speed terms: a clamped proportional, derivative and integral sum.
double SpeedTerm(double error, double rate, double integral)
{
    return std::clamp(error + 10.0 * rate + 3.3333333333333335 * integral, -100.0, 100.0);
}

}  // namespace

void WzFormation::Mode0SpeedControl(WzAirplane &w, const WzAirplane &l, const double &dt)
{
    WzAirplaneProperty &prop = w.Prop();
    KxVec3 vW, vL;
    prop.GetVelocity(vW);
    l.Prop().GetVelocity(vL);
    const KxAtt3 &att = prop.GetAttitude();
    const KxVec3 fP = PathFrame(vW, att.GetForwardVector(), att.GetUpVector()).GetForwardVector();
    const KxVec3 s = shouldBe + landingOffset;

    const double e1 = (GetGoalPosition(l) - prop.GetPosition()) * fP;
    alongPathIntegral = std::clamp(alongPathIntegral + e1 * dt, -3.0, 3.0);
    const double e1Rate = (e1 - prevAlongPath) / dt;
    prevAlongPath = e1;
    const double c = vL * fP;
    const double uA = SpeedTerm(e1, e1Rate, alongPathIntegral) + c;

    KxVec3 q;
    l.GetMatrix().MulInverse(q, prop.GetPosition(), 1.0);
    const double e2 = s.z - q.z;
    const double e2Rate = (e2 - prevLongitudinal) / dt;
    longitudinalIntegral = std::clamp(longitudinalIntegral + e2 * dt, -3.0, 3.0);
    prevLongitudinal = e2;
    const double uB = SpeedTerm(e2, e2Rate, longitudinalIntegral) + c;

    // Paths more than 60 deg apart: the along-path law alone; closer than 30.6 deg: the law in
    // the leader's body alone; between them a blend.
    const double kappa = UnitOrAsIs(vL) * UnitOrAsIs(vW);
    const double t = std::clamp((kappa - 0.5) / 0.36025, 0.0, 1.0);
    prop.SpeedController((1.0 - t) * uA + t * uB);
}

void WzFormation::Mode0LateralControl(WzAirplane &w, const WzAirplane &l, const double &dt)
{
    WzAirplaneProperty &prop = w.Prop();
    const WzAirplaneProperty &lead = l.Prop();
    KxVec3 vW, vL;
    prop.GetVelocity(vW);
    lead.GetVelocity(vL);
    const KxAtt3 &attW = prop.GetAttitude();
    const KxAtt3 r = lead.GetVelocity() >= 1.0 ? PathFrame(vL, vL, lead.GetAttitude().GetUpVector()) : lead.GetAttitude();

    const double x = InFrame(r, prop.GetPosition() - lead.GetPosition()).x;
    const KxVec3 f = InFrame(r, attW.GetForwardVector());
    const KxVec3 up = InFrame(r, attW.GetUpVector());
    const KxVec3 v = InFrame(r, vW);
    const double psi = atan2(-v.x, v.z);
    const double psiRate = (psi - prevPathHeading) / dt;
    const double xRate = (x - prevLateral) / dt;

    const double speed = prop.GetVelocity();
    const double g = prop.GetG();
    const double k = (speed > 150.0 || g > 1.0) ? 9.0 * (1.0 + g / 10.0 + speed / 150.0) : 1.0;
    double bank = -k * psiRate + 8.0 * formationLawsDeg * xRate + 4.0 * formationLawsDeg * (x - shouldBe.x);

    // The leader's roll, as a fraction of what its bank controller can give, leads the demand.
    KxAtt3 rate;
    lead.GetRotationSpeed(rate);
    double omega = rate.b();
    const double mkr = lead.GetRollManeuvabilityConst() * lead.GetBankControllerGain() * lead.GetMaxRollRate();
    if (fabs(omega) > 1e-5 && fabs(mkr) > 1e-5) {
        omega /= mkr;
    }
    bank = std::clamp(bank + 0.5 * omega, -M_PI / 4.0, M_PI / 4.0);
    // Upside down in the slot the demand is mirrored: turned by 180 deg the lift would push
    // the wingman away from its slot instead of toward it.
    if (inverted == KXTRUE) {
        bank = g > 0.0 ? M_PI - bank : bank + M_PI;
    } else if (g < 0.0) {
        bank = -bank;
    }

    KxAtt3 wanted;
    wanted.SetTwoVector(f, up);
    wanted.SetB(bank);
    KxVec3 wantedUp;
    r.Mul(wantedUp, wanted.GetUpVector());
    const KxVec3 a = InFrame(attW, wantedUp);
    const double phi = atan2(-a.x, a.y);
    double roll = 1.2 * phi;
    if (phi < -2.0 * M_PI / 3.0) {
        roll = -0.8 * M_PI;
    } else if (phi > 2.0 * M_PI / 3.0) {
        roll = 0.8 * M_PI;
    }
    double command = attW.b() + roll;
    const double y = prop.GetPosition().y;
    if (y < 33.0) {
        const double limit = std::max(y, 0.0) * formationLawsDeg;
        command = std::clamp(command, -limit, limit);
    }
    prop.BankController(command, 1e32);
    prevPathHeading = psi;
    prevLateral = x;
}

void WzFormation::Mode0VerticalControl(WzAirplane &w, const WzAirplane &l, const double &dt)
{
    WzAirplaneProperty &prop = w.Prop();
    const WzAirplaneProperty &lead = l.Prop();
    const KxAtt3 &attL = lead.GetAttitude();
    const KxAtt3 &attW = prop.GetAttitude();
    KxVec3 vW, vL;
    prop.GetVelocity(vW);
    lead.GetVelocity(vL);

    const double y = InFrame(attL, prop.GetPosition() - lead.GetPosition()).y;
    const KxVec3 f = InFrame(attL, attW.GetForwardVector());
    const KxVec3 up = InFrame(attL, attW.GetUpVector());
    const double theta = atan2(f.y, f.z);
    const double thetaRate = (theta - prevRelativePitch) / dt;
    prevRelativePitch = theta;
    const bool upsideDown = atan2(fabs(up.x), up.y) > 1.2217304763960306;  // more than 70 deg rolled from the leader

    const double e = shouldBe.y + landingOffset.y - y;
    verticalIntegral = std::clamp(verticalIntegral + e * dt, -3.0, 3.0);
    const double eRate = (e - prevVerticalError) / dt;
    prevVerticalError = e;
    double base = 0.4 * eRate + e + 0.1 * verticalIntegral;
    if (upsideDown) {
        base = -base;
    }

    const double landing = prop.GetEstimatedLandingSpeed();
    const double sigma = landing > 1e-5 ? std::clamp(0.4 * prop.GetVelocity() / landing, 0.4, 1.0) : 1.0;
    const KxVec3 vLInW = InFrame(attW, vL);
    const double gamma = atan2(vLInW.y, vLInW.z);
    const double gL = lead.GetG();
    const double alpha = prop.ComputeAOAForRequiredG(upsideDown ? -gL : gL);
    const double c = std::clamp((upsideDown ? -(e + eRate) : (e + eRate)) * formationLawsDeg, -0.3, 0.3);
    const double n = upsideDown ? sigma * radToDeg * (gamma + alpha + c) + base + sigma * radToDeg * thetaRate - gL
                                : sigma * radToDeg * (gamma + alpha + c) + base - sigma * radToDeg * thetaRate + gL;
    const double gW = prop.GetG();
    prop.GController(gW + 1.5 * (n - gW));

    // Near the ground the pitch stays between level and 0.9 of the tail-strike angle.
    if (prop.GetPosition().y - prop.GetGroundStandingHeight() <= 3.0) {
        const double pathAngle = atan2(vW.y, sqrt(vW.x * vW.x + vW.z * vW.z));
        prop.SetGControllerAOALimit(-pathAngle, prop.GetTailStrikePitchAngle(0.9) - pathAngle);
    }
}
