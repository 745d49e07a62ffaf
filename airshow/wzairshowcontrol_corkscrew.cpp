// The corkscrew of the air-show pilot (code 1): a flyer spirals around the flight line of its
// leader. In the display-team pair slot 5 flies straight ahead and slot 6, its flyer, keeps
// station until slot 5 releases it; the form-on-my-wing order makes a lone flyer around the
// caller's airplane.
//
// Signs follow KxAtt3: in the body's axes x is right, y up, z forward; a positive bank turns
// the up axis toward -x, and a positive aileron increases the bank.
#include <algorithm>
#include <cmath>

#include "airshow/wzairshowcontrol.h"
#include "base/kxpointline.h"
#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplane.h"

namespace {

KxVec3 Velocity(const WzAirplane &air)
{
    KxVec3 vel;
    air.Prop().GetVelocity(vel);
    return vel;
}

KxVec3 InAxesOf(const KxAtt3 &att, const KxVec3 &v)  // a world vector in the body's axes
{
    KxVec3 out;
    att.MulInverse(out, v);
    return out;
}

void LevelAtPartThrottle(WzAirshowControl &pilot, WzAirplane &air, WzSimulationLookup &sim)
{
    pilot.ControlGForVerticalSpeed(air, sim, 0.0, 3.0);
    air.Prop().SetThrottle(0.6);
    air.Prop().SetAfterburner(KXFALSE);
}

}  // namespace

WzAutopilot *WzAirshowControl::MakeCorkScrewWingman(const WzAirplane &leader)
{
    WzAirshowControl *pilot = Create();
    pilot->maneuver = MANEUVER_CORKSCREW;
    pilot->corkScrewPhase = 0;
    pilot->corkScrewRadius = 60.0;
    pilot->SetLeader(&leader);
    return pilot;
}

// While the flyer has a leader, the line is the leader's flight path.
void WzAirshowControl::FollowLeaderLine(WzSimulationLookup &sim)
{
    const WzAirplane *leader = GetLeader(sim);
    if (leader != nullptr) {
        corkScrewAxisPos = leader->GetPosition();
        const KxVec3 dir = Velocity(*leader);
        if (dir.GetLength() > KxTolerance) {
            corkScrewAxisDir = dir / dir.GetLength();
        }
    }
}

KXBOOL WzAirshowControl::NearestOnAxis(KxVec3 &nearest, const KxVec3 &p) const
{
    return KxGetNearestPointOnLine3(nearest, corkScrewAxisPos, corkScrewAxisPos + corkScrewAxisDir, p) == KXOK ? KXTRUE : KXFALSE;
}

KXRESULT WzAirshowControl::MakeDecisionCorkScrew(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    FollowLeaderLine(sim);
    WzAirshowControl *flyer = slot == 5 ? SlotAirshowAP(6) : nullptr;
    switch (corkScrewPhase) {
    case 0: {
        // The flyer turns onto the circle: its nose within 75 deg of the way round the line
        KxVec3 n;
        const KxVec3 &p = air.GetPosition();
        if (NearestOnAxis(n, p) == KXTRUE) {
            KxVec3 c = (n - p) ^ corkScrewAxisDir;
            if (c.GetLength() > KxTolerance) {
                const KxAtt3 &att = air.GetAttitude();
                c = c / c.GetLength();
                if (c * att.GetUpVector() < 0.0) {
                    c = -c;
                }
                if (c * att.GetForwardVector() > 0.258819) {
                    corkScrewPhase = 1;
                }
            }
        }
        break;
    }
    case 10:
        if (slot == 6) {
            return FormationDecision(air, sim, dt);
        }
        if (slot == 5 && CountDownOut(waitTime, dt) == KXTRUE) {
            corkScrewPhase = 11;
            waitTime = 20.0;
            if (flyer != nullptr) {
                flyer->corkScrewPhase = 0;
            }
        }
        break;
    case 11:
        if (slot == 5 && CountDownOut(waitTime, dt) == KXTRUE && flyer != nullptr) {
            const double b = fabs(slotAirplane[5]->GetAttitude().b());
            if (45.0 * deg < b && b < 180.0 * deg) {
                corkScrewPhase = flyer->corkScrewPhase = 12;
                waitTime = 5.0;
            }
        }
        break;
    case 12:
        if (slot == 5) {
            EndAfter(waitTime, dt);
        }
        break;
    default:
        break;
    }
    return KXOK;
}

KXRESULT WzAirshowControl::ApplyControlCorkScrew(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    FollowLeaderLine(sim);
    WzAirplaneProperty &prop = air.Prop();
    const double bank = air.GetAttitude().b();
    if (corkScrewPhase == 12) {
        LevelAtPartThrottle(*this, air, sim);
        const WzAirplane *flyer = slot == 5 ? slotAirplane[5] : nullptr;
        if (flyer != nullptr) {
            prop.BankController(flyer->GetAttitude().b() > 0.0 ? 60.0 * deg : -60.0 * deg, unlimited);
        } else if (slot == 6) {
            prop.BankController(bank > 0.0 ? 45.0 * deg : -45.0 * deg, unlimited);
        } else {
            prop.BankController(0.0, unlimited);
        }
        return KXOK;
    }
    if (slot == 5) {
        LevelAtPartThrottle(*this, air, sim);
        if (corkScrewPhase == 10) {
            prop.BankController(0.0, unlimited);
        } else if (corkScrewPhase == 11) {
            prop.BankController(180.0 * deg, unlimited);  // inverted
        }
        SetSmoke(air, true);
        return KXOK;
    }
    if (slot == 6 && corkScrewPhase == 10) {
        return FormationControl(air, sim, dt);
    }
    if (corkScrewPhase != 0 && corkScrewPhase != 1) {
        return KXOK;
    }
    KxVec3 n;
    if (NearestOnAxis(n, air.GetPosition()) != KXTRUE) {
        return KXERR;
    }
    const KxVec3 q = InAxesOf(air.GetAttitude(), n - air.GetPosition());
    if (corkScrewPhase == 0) {
        // The nearer wing toward the line, then a pull onto the circle
        prop.BankController(bank + (q.x > 0.0 ? atan2(q.y, q.x) : atan2(-q.y, -q.x)), unlimited);
        prop.GController(4.0);
        return KXOK;
    }
    CircleTheLine(air, sim, n, q);
    return KXOK;
}

// Phase 1 of the flyer: the line held overhead at corkScrewRadius while circling it in the
// direction it already turns.
void WzAirshowControl::CircleTheLine(WzAirplane &air, WzSimulationLookup &sim, const KxVec3 &n, const KxVec3 &q)
{
    WzAirplaneProperty &prop = air.Prop();
    const KxAtt3 &att = air.GetAttitude();
    const KxVec3 &p = air.GetPosition(), &axis = corkScrewAxisDir;
    const KxVec3 v = Velocity(air);
    const double r = std::max(corkScrewRadius, KxTolerance);
    prop.TurnOffController();

    const KxVec3 u = v - axis * (v * axis);  // across the line
    const double d = (n - p).GetLength();
    const KxVec3 k = d > KxTolerance ? (n - p) / d : KxVec3(0.0, 0.0, 0.0);
    const KxVec3 w = u - k * (u * k);  // around the line
    const double phi = atan2(-q.x, q.y);

    double o = w.GetLength() / r;
    KxVec3 ahead;
    if (NearestOnAxis(ahead, p + v) == KXTRUE && InAxesOf(att, ahead - (p + v)).x > 0.0) {
        o = -o;
    }
    const double rate = o + std::clamp(10.0 * phi, -0.9 * fabs(o), 0.9 * fabs(o));
    prop.SetAileron(prop.GetMaxRollRate() > KxTolerance ? rate / prop.GetMaxRollRate() : 0.0);

    const double up = InAxesOf(att, KxVec3(0.0, 1.0, 0.0)).y;
    prop.GController(std::clamp(6.0 - u * k + 10.0 * (d - r) / r + up, 4.0, 8.0));

    const WzAirplane *leader = GetLeader(sim);
    const double speed = v.GetLength();
    const double along = speed > KxTolerance ? fabs(v * axis) / speed : 0.0;
    if (leader != nullptr && along > KxTolerance) {
        const double vl = leader->Prop().GetVelocity();
        const double behind = InAxesOf(leader->GetAttitude(), p - leader->GetPosition()).z;
        prop.SpeedController(std::clamp(vl - 60.0 - behind, vl - 30.0, vl + 30.0) / along);
    } else {
        prop.SpeedController(0.6 * prop.GetEstimatedCruiseSpeed());
    }
    SetSmoke(air, prop.GetSmokeOil() > KxTolerance);
}
