// The radio orders to wingmen and the formations they fly on a leader.

#include "sim/wzinflightmenus.h"

#include <algorithm>

#include "ai/wzdogfight.h"
#include "ai/wzformation.h"
#include "ai/wzgotoposition.h"
#include "ai/wzrefuelandtakeoffautopilot.h"
#include "ai/wzgroundattack.h"
#include "ai/wzlandingautopilot.h"
#include "app/wzrandom.h"
#include "sim/wzcorkscrewwingman.h"
#include "sim/wzsimulation.h"

// Carries out radio orders by building a new pilot, setting it up and handing it to the wingman.
// No list of formations is kept: who flies with whom is worked out on each call by walking the
// simulation's airplanes and asking each formation pilot for its leader's key. Slots live in those
// pilots, in the leader's frame, where negative z is behind and negative y below. The form-up
// order chooses a slot from those already taken, spreading and tightening rescale them, and the
// centre is computed from them.
KxMaker<WzAutopilot, const WzAirplane &> WzCorkScrewWingman::maker;

namespace {

const double slotRadiusFactor = 2.0736;  // the room an airplane takes in a formation, over its outside radius

// The formation pilot of air when it flies one (the air-show pilot is one) led by leader.
WzFormation *FormationLedBy(WzAirplane &air, const WzAirplane &leader)
{
    // The cast yields null for an airplane without a pilot or with another kind, so callers need
    // no check of their own. The leader is matched by search key, not by pointer.
    WzFormation *pilot = dynamic_cast<WzFormation *>(air.GetAutopilot());
    return (pilot != nullptr && pilot->GetLeaderKey() == leader.SearchKey()) ? pilot : nullptr;
}

// An airplane of this machine taking part in the flight.
bool IsActiveHere(const WzAirplane &air)
{
    return air.Prop().IsActive() == KXTRUE && air.netType == 0;
}

double SlotRoom(const WzAirplane &air)
{
    return slotRadiusFactor * air.Prop().GetOutsideRadius();
}

bool IsAerobaticCategory(WZAIRPLANECATEGORY c)
{
    return c == WZAIRPLANECATEGORY_AEROBATIC || c == WZAIRPLANECATEGORY_FIGHTER || c == WZAIRPLANECATEGORY_ATTACKER || c == WZAIRPLANECATEGORY_TRAINER;
}

}  // namespace

void WzInFlightMenus::RadioCommSendBreakAndAttack(WzAirplane *wingman, WzAirplane *)
{
    if (wingman == nullptr) {
        return;
    }
    WzDogfight *pilot = WzDogfight::Create();
    pilot->minimumAltitude = 0.0;
    pilot->SetGLimit(wingman->gLimit);
    wingman->SetAutopilot(pilot);
}

void WzInFlightMenus::RadioCommSendCoverMe(WzAirplane *wingman, WzAirplane *caller)
{
    // The break order has to run first: it installs the dogfight pilot that is then fetched back
    // from the wingman and given the airplane to cover.
    RadioCommSendBreakAndAttack(wingman, caller);
    WzDogfight *pilot = wingman != nullptr ? dynamic_cast<WzDogfight *>(wingman->GetAutopilot()) : nullptr;
    if (pilot != nullptr) {
        pilot->SetCover(caller);
    }
}

void WzInFlightMenus::RadioCommSendAttackGround(WzAirplane *wingman, WzAirplane *)
{
    if (wingman == nullptr) {
        return;
    }
    WzGroundAttack *pilot = WzGroundAttack::Create();
    pilot->SetTurnAwayAfterWeaponRelease(KXTRUE);
    pilot->SetTurnAwayAndFlyToAtLeastThisDistance(2500.0);
    // Release happens a tenth inside the missile's range: a range of 10000 m gives 9000 m.
    pilot->SetAGMReleaseDistance(0.9 * wingman->Prop().GetAGMRange());
    pilot->SetInboundSpeed(1.2 * wingman->Prop().GetEstimatedCruiseSpeed());
    wingman->SetAutopilot(pilot);
}

void WzInFlightMenus::RadioCommSendReturnToBase(WzAirplane *wingman, WzAirplane *)
{
    if (wingman == nullptr) {
        return;
    }
    const WzAutopilot *current = wingman->GetAutopilot();
    if (current != nullptr && current->Type() == WzAutopilot::TYPE_LANDING) {
        return;  // landing already: a second order changes nothing
    }
    wingman->SetAutopilot(WzLandingAutopilot::Create());
}

void WzInFlightMenus::RadioCommSendHoldingPattern(WzAirplane *wingman, WzAirplane *)
{
    if (wingman == nullptr) {
        return;
    }
    const WzAirplaneProperty &prop = wingman->Prop();
    KxVec3 point = prop.GetPosition();
    // Only the height is replaced; x and z stay where the wingman is now. The remainder 0, 1 or 2
    // picks the level, drawn afresh for each order, so two wingmen can get the same one.
    point.y = 1000.0 + 165.0 * (double)(WzRand() % 3);
    WzGotoPosition *pilot = WzGotoPosition::Create();
    pilot->SetSingleDestination(point);
    pilot->minimumAltitude = 0.0;
    // A wingman already faster keeps its speed: with a landing speed of 60, flying at 100 holds
    // 100, while flying at 50 is raised to 72.
    pilot->SetSpeed(std::max(1.2 * prop.GetEstimatedLandingSpeed(), prop.GetVelocity()));
    wingman->SetAutopilot(pilot);
}

void WzInFlightMenus::RadioCommSendLandRefuelAndTakeOff(WzAirplane *wingman, WzAirplane *)
{
    if (wingman != nullptr) {
        wingman->SetAutopilot(WzRefuelAndTakeOffAutopilot::Create());
    }
}

// The slots already taken behind the caller decide the new one: the first two wingmen fly
// abreast behind it on either side, the third behind the pair, the fourth and fifth outside
// the rearmost, and every further one in line behind the rearmost.
void WzInFlightMenus::RadioCommSendFormOnMyWing(WzAirplane *wingman, WzAirplane *caller, KXBOOL synchronize)
{
    if (wingman == nullptr || caller == nullptr || wingman == caller) {
        return;
    }
    KxArray<KxVec3, 16> taken;  // slots of the others in the caller's formation
    KxArray<double, 16> room;   // and the room each takes
    bool alreadyThere = false;
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        // Only pilots reporting exactly TYPE_FORMATION count here, whereas the other methods
        // accept whatever casts to WzFormation. The static_cast further down relies on this test.
        if (air == caller || !IsActiveHere(*air) || air->GetAutopilot() == nullptr || air->GetAutopilot()->Type() != WzAutopilot::TYPE_FORMATION) {
            continue;
        }
        const WzFormation *pilot = FormationLedBy(*air, *caller);
        if (pilot == nullptr) {
            continue;
        }
        if (air == wingman) {
            // The wingman's own slot is left out of both arrays, so repeating the order places it
            // afresh among the others. The two arrays are filled in step and share one index.
            alreadyThere = true;
        } else if (taken.AppendItem(pilot->GetShouldBe()) != KXOK || room.AppendItem(SlotRoom(*air)) != KXOK) {
            return;  // the container has reported it; the order is not given half-way
        }
    }

    // A lone wingman already in formation never gets a new slot from a repeated order; this branch
    // returns whether or not a stunt is chosen.
    if (alreadyThere && taken.GetN() == 0) {
        WzFormation *pilot = static_cast<WzFormation *>(wingman->GetAutopilot());
        const WzAutopilot *callerPilot = caller->GetAutopilot();
        if (callerPilot != nullptr && callerPilot->Type() == WzAutopilot::TYPE_GOTOPOSITION && IsAerobaticCategory(wingman->Prop().GetAirplaneCategory()) &&
            pilot->state == WzFormation::INPOSITION && pilot->inverted != KXTRUE) {
            // Above the caller upside down, upside down in its slot, or a corkscrew around it
            const int r = WzRand() % 90;
            if (r < 30) {
                // The slot moves to the centre line and 10 m up but keeps its distance behind, so
                // z -36 becomes (0, 10, -36), with a transition point directly over the caller.
                pilot->SetShouldBe(KxVec3(0.0, 10.0, pilot->GetShouldBe().z));
                pilot->AddTransition(KxVec3(0.0, 10.0, 0.0));
                pilot->inverted = KXTRUE;
            } else if (r < 60) {
                pilot->inverted = KXTRUE;
            } else if (WzAutopilot *corkScrew = WzCorkScrewWingman::maker.Make(*caller)) {
                wingman->SetAutopilot(corkScrew);
            }
        }
        return;
    }

    // Worked example with a room of 20 for every airplane, before the final scaling: the first
    // wingman gets x -22, z -40, the second x 22, z -40, and the third x 0, z -(40 + 20 + 20) =
    // -80.
    const double rL = SlotRoom(*caller), rW = SlotRoom(*wingman);
    const int n = (int)taken.GetN();
    double x = 0.0, z = 0.0;
    if (n == 0) {
        x = -1.1 * rW;
        z = -(rL + rW);
    } else if (n == 1) {
        // The side is taken from the sign of the first wingman's x, so the pair stays on opposite
        // sides even if the remaining one is on the right.
        x = taken[0].x >= 0.0 ? -1.1 * rW : 1.1 * rW;
        z = -(rL + rW);
    } else if (n == 2) {
        z = -(2.0 * std::max(room[0], room[1]) + rL + rW);
    } else {
        // n 3 or 4: beside the slot whose front is rearmost; from 5: behind the rearmost tail
        const double sign = n <= 4 ? 1.0 : -1.0;
        // With sign 1 the search compares the slots' front edges, with -1 their tails; the strict
        // comparison keeps the earliest slot on a tie.
        int k = 0;
        for (int i = 1; i < n; ++i) {
            if (taken[i].z + sign * room[i] < taken[k].z + sign * room[k]) {
                k = i;
            }
        }
        // Continuing with rooms of 20 and a rearmost slot at z -72.7: the fourth and fifth wingmen
        // get -72.7 + 20 - 20 = -72.7 at x 44 and -44, and the sixth gets -72.7 - 20 - 20 = -112.7
        // at x 0.
        z = taken[k].z + sign * room[k] - rW;
        x = n == 3 ? 1.1 * (rW + room[k]) : (n == 4 ? -1.1 * (rW + room[k]) : 0.0);
    }
    WzFormation *pilot = WzFormation::Create();
    pilot->minimumAltitude = 0.0;
    pilot->SetLeader(caller);
    pilot->buttonSync = synchronize;
    // Dividing by 1.1 draws the slot a little closer, and a fifth of that distance becomes the
    // drop below the leader: x -22, z -40 ends as (-22, -7.3, -36.4).
    pilot->SetShouldBe(KxVec3(x, z / 1.1 / 5.0, z / 1.1));
    wingman->SetAutopilot(pilot);
}

void WzInFlightMenus::RadioCommSendSpreadFormation(WzAirplane *leader, double factor)
{
    if (leader == nullptr) {
        return;
    }
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        WzFormation *pilot = (air != leader && IsActiveHere(*air)) ? FormationLedBy(*air, *leader) : nullptr;
        if (pilot != nullptr) {
            // Scaling is about the leader, so the shape is kept: factor 1.25 turns (-22, -7.3,
            // -36.4) into (-27.5, -9.1, -45.5). Airplanes flagged AIRFLAG_NOT_IN_RADIO are moved
            // too.
            pilot->SetShouldBe(pilot->GetShouldBe() * factor);
        }
    }
}

void WzInFlightMenus::RadioCommSendTightenFormation(WzAirplane *leader, double factor)
{
    // Written as a negation so that a NaN factor is turned away along with zero and negative ones.
    if (leader == nullptr || !(factor > 0.0)) {
        return;
    }
    FormationList list;
    GetAircraftInFormation(list, leader);
    for (FormationMember &m : list) {
        // Only the copies in the list shrink here; the pilots keep their slots until every pair
        // has passed the distance test, so a refusal needs no undoing.
        m.shouldBe /= factor;
    }
    for (int i = 0; i < (int)list.GetN(); ++i) {
        for (int j = i + 1; j < (int)list.GetN(); ++j) {
            // The leader is in the list at the origin, so wingmen are checked against it as well.
            // With collision radii of 10 each the limit is 14 m: slots 20 m apart pass factor 1.25
            // once, at 16 m, but a second time would give 12.8 m and is refused.
            const double apart = 0.7 * (list[i].airplane->GetApproximatedCollideRadius() + list[j].airplane->GetApproximatedCollideRadius());
            if ((list[i].shouldBe - list[j].shouldBe).GetLength() < apart) {
                return;
            }
        }
    }
    for (const FormationMember &m : list) {
        WzFormation *pilot = m.airplane != leader ? FormationLedBy(*m.airplane, *leader) : nullptr;
        if (pilot != nullptr) {
            pilot->SetShouldBe(m.shouldBe);
        }
    }
}

KXBOOL WzInFlightMenus::AirplaneInFormation(const WzAirplane *leader) const
{
    if (leader == nullptr) {
        return KXFALSE;
    }
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air != leader && IsActiveHere(*air) && FormationLedBy(*air, *leader) != nullptr) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

void WzInFlightMenus::GetAircraftInFormation(FormationList &list, WzAirplane *leader) const
{
    // Emptied before the null check, so a null leader leaves an empty list and not the caller's
    // old contents.
    list.CleanUp();
    if (leader == nullptr) {
        return;
    }
    FormationMember member;
    member.airplane = leader;
    // The leader goes in with the default slot, the origin; the same variable is then refilled for
    // each wingman, which is why both of its fields are set in the loop.
    if (list.AppendItem(member) != KXOK) {
        return;
    }
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        const WzFormation *pilot =
            air != leader && (air->airFlag & WzAirplane::AIRFLAG_NOT_IN_RADIO) == 0 && IsActiveHere(*air) ? FormationLedBy(*air, *leader) : nullptr;
        if (pilot != nullptr) {
            member.airplane = air;
            member.shouldBe = pilot->GetShouldBe();
            if (list.AppendItem(member) != KXOK) {
                return;  // the container has reported it
            }
        }
    }
}

KXRESULT WzInFlightMenus::GetFormationCenter(KxVec3 &center, const WzAirplane *leader) const
{
    center = (leader != nullptr ? leader->GetPosition() : KxVec3(0.0, 0.0, 0.0));
    if (leader == nullptr) {
        return KXOK;
    }
    KxVec3 low(0.0, 0.0, 0.0), high(0.0, 0.0, 0.0);  // the leader's own place is the origin of its frame
    int members = 0;
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        // Unlike the other walks, this one has no netType condition, so airplanes flown on other
        // machines count towards the centre.
        const WzFormation *pilot = (air != leader && air->Prop().IsActive() == KXTRUE) ? FormationLedBy(*air, *leader) : nullptr;
        if (pilot != nullptr) {
            const KxVec3 &slot = pilot->GetShouldBe();
            low.Set(std::min(low.x, slot.x), std::min(low.y, slot.y), std::min(low.z, slot.z));
            high.Set(std::max(high.x, slot.x), std::max(high.y, slot.y), std::max(high.z, slot.z));
            ++members;
        }
    }
    if (members > 0) {
        // Two slots at (-22, -7.3, -36.4) and (22, -7.3, -36.4) give a box from (-22, -7.3, -36.4)
        // to (22, 0, 0) and the middle (0, -3.65, -18.2). It must be turned by the leader's
        // attitude before the position is added, since the slots are in the leader's frame.
        KxVec3 middle = (low + high) * 0.5;
        leader->GetAttitude().Mul(middle, middle);
        center = leader->GetPosition() + middle;
    }
    return KXOK;
}
