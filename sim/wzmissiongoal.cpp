/*
 * Decides whether a flight met its mission's goals, from the final states and positions of its
 * airplanes and ground objects. TestAllMissionGoalIsSatisfied checks the duration and then runs
 * the test behind each set bit of goalFlag. The tests walk the simulation's object lists, partly
 * through the helpers in the unnamed namespace, which call back to the static IsDestroyed and
 * IsNamed so that death and tag matches mean the same everywhere. The single tests do not look at
 * their own goal bit, so a caller using one directly must ask IsGoalSet itself.
 */
#include "sim/wzmissiongoal.h"

#include <cstring>

#include "scenery/kxscenery.h"
#include "sim/wzflightlookup.h"
#include "sim/wzfinalstate.h"
#include "sim/wzflightreplay.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzaircraftcarrierproperty.h"

namespace {

// Asks for the player's object and not the airplane, so a user without an airplane can still have
// a side.
WZIFF UserSide(const WzSimulation &sim)
{
    const WzExistence *user = sim.GetPlayerObject();
    return user != nullptr ? user->GetIff() : (WZIFF)0;
}

// The living primary targets of the user's side (ofUserSide true) or the dead ones of the other sides.
int CountPrimaryGround(const WzSimulation &sim, bool ofUserSide)
{
    const WZIFF side = UserSide(sim);
    int n = 0;
    for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        // Keeps one half of the targets. With side 0 and ofUserSide false, a target of side 0
        // gives true != false and is skipped, while one of side 2 gives false != false and stays.
        if (gnd->isPrimaryTarget != KXTRUE || (gnd->GetIff() == side) != ofUserSide) {
            continue;
        }
        // The state counted flips with the side: living targets for the user's side, dead ones for
        // the others.
        if (ofUserSide ? WzMissionGoal::IsDestroyed(*gnd) != KXTRUE : WzMissionGoal::IsDestroyed(*gnd) == KXTRUE) {
            ++n;
        }
    }
    return n;
}

// Every object of the list (airplanes or ground objects) that one of the tags names: no dead
// one, and at least one found.
template <class Obj, class Next>
KXBOOL NoneNamedIsDead(const KxArray<KxString> &tags, Next next)
{
    // Without this flag an empty list, or tags that match nothing, would pass as defended. One
    // match is enough: with tags A and B, a living A and no object named B, the result is KXTRUE.
    bool found = false;
    for (const Obj *obj = next(nullptr); obj != nullptr; obj = next(obj)) {
        for (const KxString &tag : tags) {
            if (WzMissionGoal::IsNamed(*obj, tag) == KXTRUE) {
                if (WzMissionGoal::IsDestroyed(*obj) == KXTRUE) {
                    return KXFALSE;
                }
                found = true;
            }
        }
    }
    return found ? KXTRUE : KXFALSE;
}

// Has no found flag, unlike NoneNamedIsDead, so tags that match nothing count as fulfilled. A tag
// shared by several objects needs all of them dead: with two of that name, one living object gives
// KXFALSE.
template <class Obj, class Next>
KXBOOL AllNamedAreDead(const KxArray<KxString> &tags, Next next)
{
    for (const Obj *obj = next(nullptr); obj != nullptr; obj = next(obj)) {
        for (const KxString &tag : tags) {
            if (WzMissionGoal::IsNamed(*obj, tag) == KXTRUE && WzMissionGoal::IsDestroyed(*obj) != KXTRUE) {
                return KXFALSE;
            }
        }
    }
    return KXTRUE;
}

// The final position lies on the deck of a carrier tagged tag.
bool IsOnCarrierDeck(const WzSimulation &sim, const KxString &tag, const KxVec3 &pos)
{
    for (const WzGround *carrier : sim.GetAircraftCarrierList()) {
        const WzAircraftCarrierProperty *deck = carrier->Prop().GetAircraftCarrierProperty();
        // Goes on to the next carrier instead of failing, since several may bear the tag and the
        // deck of any one of them will do.
        if (deck == nullptr || WzMissionGoal::IsNamed(*carrier, tag) != KXTRUE) {
            continue;
        }
        KxVec3 carrierPos;
        KxAtt3 carrierAtt;
        carrier->GetFinalPosition(carrierPos);
        carrier->GetFinalAttitude(carrierAtt);
        // The deck test takes a point in the carrier's own axes, so the carrier's position is
        // subtracted first and its rotation undone after. Swapping the two steps would give a
        // wrong point for a turned carrier.
        KxVec3 local = pos - carrierPos;
        carrierAtt.MulInverse(local, local);
        if (deck->IsOnDeckLocal(local) == KXTRUE) {
            return true;
        }
    }
    return false;
}

// Regions may overlap, so each one containing the point is compared, and one with the tag is
// enough. Without a field no region can match.
bool IsInRegionTagged(const WzSimulation &sim, const KxString &tag, const KxVec3 &pos)
{
    const WzField *field = sim.GetField();
    if (field == nullptr) {
        return false;
    }
    KxArray<const KxSceneryRectRegion *, 4> rgn;
    field->GetRectRegionFromPoint(rgn, pos);
    for (const KxSceneryRectRegion *r : rgn) {
        if (strcmp(r->GetTag(), tag.Txt()) == 0) {
            return true;
        }
    }
    return false;
}

// An airport base constrains the place only when the field has a region of that tag.
bool FieldHasRegionTagged(const WzSimulation &sim, const KxString &tag)
{
    const KxScenery *scn = sim.GetLookup().GetFieldScenery();
    KxArray<const KxSceneryRectRegion *, 4> rgn;
    // The scenery pointer must be tested before the search. A failed or empty search counts as no
    // such region, which makes LandedAtBase accept any place.
    return scn != nullptr && scn->SearchRegionByTag(rgn, tag.Txt()) == KXOK && rgn.GetN() > 0;
}

// Judges only the place, not whether the airplane is down; TestMustLandAir checks HasLanded before
// calling it.
bool LandedAtBase(const WzSimulation &sim, const WzAirplane &air, const WzSimInfo::AirBase &base)
{
    if (base.GetName().Strlen() == 0) {
        return true;
    }
    if (base.GetType() == WzSimInfo::BASE_CARRIER) {
        // The carrier comes from the airplane's own property, with no deck geometry as in
        // IsOnCarrierDeck.
        const WzGround *carrier = air.Prop().OnThisCarrier();
        return carrier != nullptr && WzMissionGoal::IsNamed(*carrier, base.GetName()) == KXTRUE;
    }
    // A tag unknown to the field lifts the limit here, whereas TestLanding fails for a landRegion
    // that matches no region.
    if (!FieldHasRegionTagged(sim, base.GetName())) {
        return true;
    }
    KxVec3 pos;
    air.GetFinalPosition(pos);
    return IsInRegionTagged(sim, base.GetName(), pos);
}

}  // namespace

KXBOOL WzMissionGoal::IsDestroyed(const WzAirplane &air)
{
    const WZFLIGHTSTATE state = air.GetFinalState();
    return state == WZDEAD || state == WZDEADSPIN || state == WZDEADFLATSPIN ? KXTRUE : KXFALSE;
}

KXBOOL WzMissionGoal::IsDestroyed(const WzGround &gnd)
{
    return gnd.GetFinalState() == 1 ? KXTRUE : KXFALSE;
}

KXBOOL WzMissionGoal::HasLanded(const WzAirplane &air)
{
    return WzFinalState::HasLanded(WzFinalState::Of(air));
}

KXBOOL WzMissionGoal::IsNamed(const WzExistence &obj, const KxString &tag)
{
    // The comparison is case-sensitive, and an empty tag matches an object whose name is empty.
    return strcmp(tag.Txt(), obj.GetName()) == 0 ? KXTRUE : KXFALSE;
}

WzMissionGoal::WzMissionGoal()
{
    Initialize();
}

// Also returns a used goal to its empty state. The lists have to be cleared here because reading
// flight-file lines appends to them.
void WzMissionGoal::Initialize()
{
    isActiveMission = KXTRUE;
    iText.CleanUp();
    text.CleanUp();
    startPng.Set(L"");
    goalFlag = 0;
    duration = 0.0;
    landRegion.Set("");
    landCarrier.Set("");
    defPrmGnd = 0;
    destroyPrmGnd = 0;
    defGnd.CleanUp();
    defAir.CleanUp();
    destroyGnd.CleanUp();
    destroyAir.CleanUp();
    base64Png.CleanUp();
    mustLand.CleanUp();
}

const KxArray<KxString> &WzMissionGoal::GetBase64Png(int pictureIndex) const
{
    // Static because the method returns a reference, which must stay valid after the call.
    static const KxArray<KxString> none;
    return pictureIndex == 0 ? base64Png : none;
}

KXBOOL WzMissionGoal::TestMissionDuration(const WzSimulation &sim) const
{
    return sim.GetReplay().LastRecordedTime() >= duration ? KXTRUE : KXFALSE;
}

KXBOOL WzMissionGoal::TestSurvive(const WzSimulation &sim) const
{
    const WzAirplane *air = sim.GetPlayerAirplane();
    // A missing airplane counts as not surviving, so this fails for a user who has none.
    return air != nullptr && IsDestroyed(*air) != KXTRUE ? KXTRUE : KXFALSE;
}

KXBOOL WzMissionGoal::TestLanding(const WzSimulation &sim) const
{
    const WzAirplane *air = sim.GetPlayerAirplane();
    // Stricter than HasLanded: an airplane still rolling at the end of the recording does not
    // pass.
    if (air == nullptr || WzFinalState::Of(*air) != WzFinalState::LANDEDSTOPPED) {
        return KXFALSE;
    }
    KxVec3 pos;
    air->GetFinalPosition(pos);
    // An empty tag sets no condition. When both the region and the carrier are set, the same final
    // position must satisfy both.
    if (landRegion.Strlen() > 0 && !IsInRegionTagged(sim, landRegion, pos)) {
        return KXFALSE;
    }
    if (landCarrier.Strlen() > 0 && !IsOnCarrierDeck(sim, landCarrier, pos)) {
        return KXFALSE;
    }
    return KXTRUE;
}

KXBOOL WzMissionGoal::TestDefendPrimaryGround(int &numSurvived, const WzSimulation &sim) const
{
    // The count is stored before the comparison, so the caller gets it on failure too. With
    // defPrmGnd 3 and five targets of which two died, it is 3 and the goal holds; a fourth
    // survivor is not needed.
    numSurvived = CountPrimaryGround(sim, true);
    return numSurvived >= defPrmGnd ? KXTRUE : KXFALSE;
}

KXBOOL WzMissionGoal::TestDestroyPrimaryGround(int &numDestroyed, const WzSimulation &sim) const
{
    numDestroyed = CountPrimaryGround(sim, false);
    return numDestroyed >= destroyPrmGnd ? KXTRUE : KXFALSE;
}

KXBOOL WzMissionGoal::TestDefendGround(const WzSimulation &sim) const
{
    // The lambda lets one template walk either object list: null asks for the first object, and
    // each later call passes the previous one.
    return NoneNamedIsDead<WzGround>(defGnd, [&sim](const WzGround *g) { return sim.FindNextGround(g); });
}

KXBOOL WzMissionGoal::TestDefendAir(const WzSimulation &sim) const
{
    return NoneNamedIsDead<WzAirplane>(defAir, [&sim](const WzAirplane *a) { return sim.FindNextAirplane(a); });
}

KXBOOL WzMissionGoal::TestDestroyGround(const WzSimulation &sim) const
{
    return AllNamedAreDead<WzGround>(destroyGnd, [&sim](const WzGround *g) { return sim.FindNextGround(g); });
}

KXBOOL WzMissionGoal::TestDestroyAir(const WzSimulation &sim) const
{
    return AllNamedAreDead<WzAirplane>(destroyAir, [&sim](const WzAirplane *a) { return sim.FindNextAirplane(a); });
}

KXBOOL WzMissionGoal::TestDestroyAllAir(const WzSimulation &sim) const
{
    const WZIFF side = UserSide(sim);
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        // Every side but the user's counts as hostile here, and a flight without such airplanes
        // passes.
        if (air->GetIff() != side && IsDestroyed(*air) != KXTRUE) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

KXBOOL WzMissionGoal::TestMustLandAir(const WzSimulation &sim) const
{
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        // All entries are tried on each airplane, so two entries for the same tag must both hold,
        // and airplanes sharing a tag must all land.
        for (const AircraftMustLand &entry : mustLand) {
            if (IsNamed(*air, entry.aircraftTag) != KXTRUE) {
                continue;
            }
            if (HasLanded(*air) != KXTRUE || !LandedAtBase(sim, *air, entry.base)) {
                return KXFALSE;
            }
        }
    }
    return KXTRUE;
}

KXBOOL WzMissionGoal::TestAllMissionGoalIsSatisfied(const WzSimulation &sim) const
{
    // The same limit as TestMissionDuration, applied whatever goalFlag holds and before any goal
    // test runs.
    if (sim.GetReplay().LastRecordedTime() < duration) {
        return KXFALSE;
    }
    // Only receives the counts that the two primary target tests hand back; the verdict does not
    // use it.
    int count = 0;
    // Each entry reads "not set, or fulfilled", and the || skips the test of an unset goal. With
    // goalFlag 0x003 only TestSurvive and TestLanding run and the other eight entries are true.
    // The whole array is filled before the loop below looks at it, so one failed goal does not
    // stop the later tests. A new goal bit needs its own entry here, or it would never affect the
    // result.
    const bool holds[] = {
        IsGoalSet(SURVIVE) != KXTRUE || TestSurvive(sim) == KXTRUE,
        IsGoalSet(LAND) != KXTRUE || TestLanding(sim) == KXTRUE,
        IsGoalSet(DEFPRMGND) != KXTRUE || TestDefendPrimaryGround(count, sim) == KXTRUE,
        IsGoalSet(DEFGND) != KXTRUE || TestDefendGround(sim) == KXTRUE,
        IsGoalSet(DEFAIR) != KXTRUE || TestDefendAir(sim) == KXTRUE,
        IsGoalSet(DESTROYPRMGND) != KXTRUE || TestDestroyPrimaryGround(count, sim) == KXTRUE,
        IsGoalSet(DESTROYGND) != KXTRUE || TestDestroyGround(sim) == KXTRUE,
        IsGoalSet(DESTROYAIR) != KXTRUE || TestDestroyAir(sim) == KXTRUE,
        IsGoalSet(DESTROYALLAIR) != KXTRUE || TestDestroyAllAir(sim) == KXTRUE,
        IsGoalSet(MUSTLAND) != KXTRUE || TestMustLandAir(sim) == KXTRUE,
    };
    for (const bool goalHolds : holds) {
        if (!goalHolds) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}
