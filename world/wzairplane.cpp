/*
 * Ties one airplane's flight property to its autopilot queue, flight record, instrument panel and
 * models. Commands go to the property and are also listed, so that they can be replayed. The
 * user's controls reach the property through a mask set by the current autopilot, and LockOn
 * stores the chosen targets there. HitGround tests the property against the field and reports the
 * contact, while Crash and Bounce are separate steps that change its state. CleanUp frees what the
 * airplane owns and comes before any reuse or copy.
 */
#include "world/wzairplane.h"

#include <cmath>

#include "app/wzflightcontrol.h"
#include "app/wzstdio.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "weapon/wzexplosionholder.h"
#include "weapon/wzweapontype.h"
#include "world/wzairtrafficcontroller.h"
#include "world/wzautopilot.h"
#include "world/wzfield.h"
#include "world/wzregionid.h"
#include "world/wztemplatefile.h"

namespace {
// The starting best angle in LockOn. A point ahead has z above zero, so its off-axis angle is
// below a quarter turn.
const double halfPi = 1.57079632679489661923;
}

WzAirplane::WzAirplane() : gLimit(9.0), airFlag(0), landWhenLowFuel(0.0), thisInTheList(nullptr), defaultDamageTolerance(1), curAutopilot(0)
{
    isPlayingRecord = KXFALSE;
}

// Delegating to the default constructor gives the members a defined state before CopyFrom runs
// CleanUp on them.
WzAirplane::WzAirplane(const WzAirplane &from) : WzAirplane()
{
    CopyFrom(from);
}

WzAirplane &WzAirplane::operator=(const WzAirplane &from)
{
    CopyFrom(from);
    return *this;
}

WzAirplane::~WzAirplane()
{
    CleanUp();
}

void WzAirplane::Initialize(void)
{
    WzExistence::Initialize();
    // Initialize follows CleanUp, so the record and the pilots are gone already; deleting
    // whatever is left keeps a stray call from leaking them.
    rec.reset();
    placedAt.CleanUp();
    instPanel.reset();
    isPlayingRecord = KXFALSE;
    DeleteAutopilot();
    thisInTheList = nullptr;
    airTrafficInfo.CleanUp();
    netApplied = WzNetReceivedAirplaneState();
    netPending = WzNetReceivedAirplaneState();
    airFlag = 0;
    landWhenLowFuel = 0.0;
    gLimit = 9.0;
}

// The destructor and CopyFrom both come through here, the latter also on a newly built airplane,
// so it has to work when there is nothing to release.
void WzAirplane::CleanUp(void)
{
    rec.reset();
    placedAt.CleanUp();
    instPanel.reset();
    DeleteAutopilot();
    airTrafficInfo.CleanUp();
    WzExistence::CleanUp();
}

KXBOOL WzAirplane::AtcRequestIlsApproach(WzSimulationLookup &sim, WzAirTrafficController *atc, WzGround *ils)
{
    if (atc == nullptr || ils == nullptr) {
        return KXFALSE;
    }
    // A failed check-in is no obstacle when this same controller already handles the airplane;
    // under another controller, or none, the request ends here.
    if (atc->AirplaneCheckIn(sim, this) != KXTRUE && airTrafficInfo.GetAirTrafficController(sim) != atc) {
        return KXFALSE;
    }
    return atc->AirplaneRequestApproachByILS(sim, *this, ils, "") == KXOK ? KXTRUE : KXFALSE;
}

void WzAirplane::CopyFrom(const WzAirplane &from)
{
    // Without this test CleanUp would wipe the source before it is read.
    if (&from == this) {
        return;
    }
    CleanUp();
    CopyMembers(from);
}

// The record, the autopilots and the panel are not copied. The pilots in particular are plain
// pointers that DeleteAutopilot frees, so sharing them would free them twice.
void WzAirplane::CopyMembers(const WzAirplane &from)
{
    WzExistence::operator=(from);
    gLimit = from.gLimit;
    airFlag = from.airFlag;
    landWhenLowFuel = from.landWhenLowFuel;
    cmd = from.cmd;
    prop = from.prop;
    // The copied property would still name the source as its owner, which may go away
    // before the copy does.
    prop.SetOwner(this);
}

void WzAirplane::DeleteAutopilot(void)
{
    // The pilots must be deleted one by one before the array of pointers is emptied. The index
    // then returns to 0 so that a new queue starts at its first pilot.
    for (long i = 0; i < (long)autopilot.GetN(); ++i) {
        WzAutopilot::Delete(autopilot[i]);
    }
    autopilot.CleanUp();
    curAutopilot = 0;
}

KXRESULT WzAirplane::SetProperty(const WzAirplaneProperty &from, const wchar_t *baseDir)
{
    prop = from;
    prop.SetOwner(this);
    defaultDamageTolerance = prop.GetDamageTolerance();
    // The old panel goes even when the new property has none, so a panel never outlasts the
    // property it was made for.
    instPanel.reset();
    if (prop.HasInstPanel() == KXTRUE) {
        MakeInstPanel(baseDir);
    }
    return KXOK;
}

// Without a registered maker there is no panel. A panel file that cannot be opened is
// reported here and the default layout kept, which the airplane then shows; the lines that
// a readable file gets wrong LoadIsp reports itself.
void WzAirplane::MakeInstPanel(const wchar_t *dir)
{
    instPanel.reset(WzInstrumentPanelBase::maker.Make());
    const KxWString &name = prop.GetInstPanelFileName();
    if (instPanel == nullptr || name.Strlen() == 0) {
        return;
    }
    KxWString path;
    // An absolute name is refused before a path is built, and an empty result counts as a refusal
    // too. The panel already exists at this point and stays in its default layout.
    if (name[0] == L'/' || WzMakeTemplateFilePath(path, dir, name.Txt())[0] == 0) {
        wzStderr.Printf("Instrument panel file refused: %s must lie inside the aircraft's data directory.\n", name.GetUTF8String().Txt());
        return;
    }
    if (instPanel->LoadIsp(path.Txt()) != KXOK) {
        wzStderr.Printf("Cannot open the instrument panel file %s; the default panel is shown.\n", path.GetUTF8String().Txt());
    }
}

KXRESULT WzAirplane::SendCommand(const char *cmdLine)
{
    // Listed before the property parses it and whatever the result, so the list keeps the order in
    // which the lines were sent.
    cmd.AppendItem(KxString(cmdLine));
    return prop.SendCommand(cmdLine);
}

KXRESULT WzAirplane::RecallCommand(void)
{
    // The lines go straight to the property. Going through SendCommand would append to the list
    // being walked, and the loop would never reach its end.
    for (long i = 0; i < (long)cmd.GetN(); ++i) {
        prop.SendCommand(cmd[i].Txt());
    }
    return RecallReloadCommandOnly();
}

KXRESULT WzAirplane::RecallReloadCommandOnly(void)
{
    for (long i = 0; i < (long)reloadCommand.GetN(); ++i) {
        prop.SendCommand(reloadCommand[i].Txt());
    }
    return KXOK;
}

// The array holds pairs of code and value; an odd last entry is ignored. For a smoke code the
// value is a packed colour: code 34 with 0x28DC3C sends "SMOKECOL 2 40 220 60". For other codes
// the value is passed on in LOADWEPN. Everything goes through SendCommand and so can be replayed.
KXRESULT WzAirplane::AutoSendCommand(int n, const int config[])
{
    SendCommand("UNLOADWP");
    KXBOOL smokeOilLoaded = KXFALSE;
    KxString line;
    for (int i = 0; i + 1 < n; i += 2) {
        const int code = config[i];
        const int value = config[i + 1];
        const int r = (value >> 16) & 255, g = (value >> 8) & 255, b = value & 255;
        if (code == 8 || (32 <= code && code <= 39)) {
            // The oil is loaded once, ahead of the first smoke colour, however many smoke codes
            // follow.
            if (smokeOilLoaded != KXTRUE) {
                SendCommand("SMOKEOIL 100.0kg");
                smokeOilLoaded = KXTRUE;
            }
            if (code == 8) {
                line.Printf("SMOKECOL ALL %d %d %d", r, g, b);
            } else {
                line.Printf("SMOKECOL %d %d %d %d", code - 32, r, g, b);
            }
        } else {
            line.Printf("LOADWEPN %s %d", WzGetWeaponString(code), value);
        }
        SendCommand(line.Txt());
    }
    return KXOK;
}

KXRESULT WzAirplane::AutoSendCommand(int n, const int config[], int fuelPercent)
{
    AutoSendCommand(n, config);
    KxString line;
    // The doubled percent sign prints one, so 50 gives "INITFUEL 50%".
    line.Printf("INITFUEL %d%%", fuelPercent);
    SendCommand(line.Txt());
    return KXOK;
}

KXRESULT WzAirplane::SaveAutoPilot(FILE *fp, const WzSimulationLookup &sim) const
{
    // Pilots the airplane has already moved past are saved too, since moving on only advances the
    // index.
    for (const WzAutopilot *pilot : autopilot) {
        pilot->Save(fp, sim);
    }
    return KXOK;
}

// Appends to the end of the queue. The pilot belongs to the airplane from here on, so after
// KXFALSE for a non-null pilot the caller's pointer is dead.
KXBOOL WzAirplane::AddAutoPilot(WzAutopilot *pilot)
{
    if (pilot == nullptr) {
        return KXFALSE;
    }
    if (autopilot.AppendItem(pilot) != KXOK) {
        WzAutopilot::Delete(pilot);  // owned from the call on, even when the queue cannot take it
        return KXFALSE;
    }
    return KXTRUE;
}

WzAutopilot *WzAirplane::GetAutopilot(void)
{
    // The range test also covers an empty queue, where index 0 has no pilot.
    if (0 <= curAutopilot && curAutopilot < (long)autopilot.GetN()) {
        return autopilot[curAutopilot];
    }
    return nullptr;
}

const WzAutopilot *WzAirplane::GetAutopilot(void) const
{
    if (0 <= curAutopilot && curAutopilot < (long)autopilot.GetN()) {
        return autopilot[curAutopilot];
    }
    return nullptr;
}

KXBOOL WzAirplane::NextAutoPilotAvailable(void) const
{
    // With three pilots this holds at index 0 and 1 but not at 2, so the index never runs past the
    // last pilot.
    return (autopilot.GetN() > 0 && curAutopilot < (long)autopilot.GetN() - 1) ? KXTRUE : KXFALSE;
}

KXBOOL WzAirplane::MoveOnToNextAutoPilot(void)
{
    if (NextAutoPilotAvailable() == KXTRUE) {
        ++curAutopilot;
        return KXTRUE;
    }
    return KXFALSE;
}

// Replaces the whole queue. The old pilots are deleted first, so the argument must not be one of
// them. Null also turns off the property's controller, which ClearAutopilot does not do.
KXRESULT WzAirplane::SetAutopilot(WzAutopilot *pilot)
{
    DeleteAutopilot();
    if (pilot == nullptr) {
        prop.TurnOffController();
    } else {
        AddAutoPilot(pilot);
    }
    return KXOK;
}

void WzAirplane::ClearAutopilot(void)
{
    DeleteAutopilot();
}

void WzAirplane::ApplyControlAndGetFeedback(WzFlightControl &ctl, WZUSERCONTROL userControl, KXBOOL autoRudder)
{
    // During playback or without full control the user's input is not applied; only elevator and
    // aileron are copied back into ctl, and its other fields stay as they were.
    if (isPlayingRecord == KXTRUE || userControl != WZUSERCONTROL_FULL) {
        ctl.ctlElevator = prop.GetElevator();
        ctl.ctlAileron = prop.GetAileron();
        return;
    }
    const WzAutopilot *pilot = GetAutopilot();
    if (pilot != nullptr) {
        // The pilot's mask tells the property which controls to take from ctl, and the read-back
        // then shows the resulting state to the user.
        prop.ApplyControl(ctl, pilot->OverridedControl());
        prop.ReadBackControl(ctl);
    } else {
        // With no pilot the mask has all 32 bits set.
        prop.ApplyControl(ctl, 0xffffffffu);
        if (autoRudder != KXTRUE) {
            prop.TurnOffSmartRudder();
        }
    }
}

namespace {
// The off-axis angle of a point of the shooter's own coordinates; false when it is not ahead.
bool OffAxisAngle(double &angle, const KxMatrix4x4 &inverse, const KxVec3 &worldPos)
{
    KxVec3 local;
    // The final 1.0 makes worldPos a point rather than a direction, so the shooter's position
    // counts as well as its attitude.
    inverse.Mul(local, worldPos, 1.0);
    if (local.z <= 0.0) {
        return false;
    }
    // A local point (3, 4, 5) lies 5 off the axis and 5 ahead, which gives 45 degrees.
    angle = atan2(sqrt(local.x * local.x + local.y * local.y), local.z);
    return true;
}
}  // namespace

// Picks the living target of another side that lies closest to the nose, not the nearest one. Air
// and ground targets are searched separately, each only while a guided weapon of that sort is
// loaded; otherwise the stored key is left alone.
void WzAirplane::LockOn(WzSimulationLookup &sim, const double &radarAltLimit)
{
    const KxVec3 pos = GetPosition();
    const KxMatrix4x4 inverse = GetInverseMatrix();
    const double aamAngle = prop.GetAAMRadarAngle();
    const double agmAngle = prop.GetAGMRadarAngle();

    if (prop.GuidedAAMIsLoaded() == KXTRUE) {
        // Any choice other than the AIM120 is judged by the AIM9's range.
        const WZWEAPONTYPE rangeKind = (prop.GetWeaponOfChoice() == WZWEAPON_AIM120 ? WZWEAPON_AIM120 : WZWEAPON_AIM9);
        unsigned int bestKey = nullSearchKey;
        double bestAngle = halfPi;
        for (WzExistence *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
            const unsigned int key = sim.GetSearchKey(air);
            if (air == this || key == searchKey || sim.IsAlive(air) != KXTRUE || sim.GetIFF(air) == iff) {
                continue;
            }
            const KxVec3 target = sim.GetPosition(air);
            const double rcs = sim.GetRadarCrossSection(air);
            // Kept squared for the clutter test, where 1000000 stands for 1000 m. With a cross
            // section of 0.2 and a limit of 100, a target that far off and no higher than the
            // shooter is skipped at an altitude of 900 or less.
            const double distSq = (target - pos).GetSquareLength();
            // A low target seen from above hides in the ground clutter unless it flies high
            // enough for its size.
            if (distSq >= 1000000.0 && target.y <= pos.y && target.y <= (1.0 - rcs) * 1000.0 + radarAltLimit) {
                continue;
            }
            double angle;
            if (!OffAxisAngle(angle, inverse, target)) {
                continue;
            }
            // The cross section scales the range: at 0.5 a target must come within half the
            // weapon's reach.
            const double range = prop.GetAAMRange(rangeKind) * rcs;
            if (angle < aamAngle && angle < bestAngle && sqrt(distSq) < range) {
                bestAngle = angle;
                bestKey = key;
            }
        }
        // Stored even when nothing qualified, so the null key drops a target that has left the
        // cone or the range.
        prop.SetAirTargetKey(bestKey);
    }

    if (prop.GuidedAGMIsLoaded() == KXTRUE) {
        unsigned int bestKey = nullSearchKey;
        double bestAngle = halfPi;
        for (WzExistence *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
            // Unlike the air search, this one tests neither range nor clutter, only the angle.
            if (sim.IsAlive(gnd) != KXTRUE || sim.GetIFF(gnd) == iff || sim.IsNonGameObject(gnd) == KXTRUE) {
                continue;
            }
            double angle;
            if (!OffAxisAngle(angle, inverse, sim.GetPosition(gnd))) {
                continue;
            }
            if (angle < agmAngle && angle < bestAngle) {
                bestAngle = angle;
                bestKey = sim.GetSearchKey(gnd);
            }
        }
        prop.SetGroundTargetKey(bestKey);
    }
}

void WzAirplane::Bounce(const KxVec3 &touchedPos)
{
    // At or above the safe ground speed the airplane is not pushed away.
    if (prop.GetVelocity() >= prop.GetSafeGroundSpeed()) {
        return;
    }
    KxVec3 pos = prop.GetPosition();
    const double dx = pos.x - touchedPos.x, dz = pos.z - touchedPos.z;
    const double dist = sqrt(dx * dx + dz * dz);
    // Directly over the touched point there is no direction to push in, and the division below
    // would be by zero.
    if (dist > KxTolerance) {
        // A tenth of the outside radius, sideways only. With a radius of 10 and an offset of (3,
        // 4) the airplane moves by (0.6, 0.8).
        const double step = prop.GetOutsideRadius() / 10.0;
        pos.x += dx / dist * step;
        pos.z += dz / dist * step;
        prop.SetPosition(pos);
    }
}

// Levels a nose-down airplane, then shows a plume on water or an explosion elsewhere if a holder
// is given. The property is told of the crash only when kill is KXTRUE, so the effect can be shown
// without it.
void WzAirplane::Crash(const double &t, KXBOOL kill, WzExplosionHolder *explosion, WZDIEDOF diedOf, KXSCNAREATYPE areaType)
{
    if (prop.GetAttitude().p() < 0.0) {
        KxAtt3 att = prop.GetAttitude();
        att.SetP(0.0);
        prop.SetAttitude(att);
    }
    if (explosion != nullptr) {
        const double r = prop.GetOutsideRadius();
        if (areaType == KXSCNAREA_WATER) {
            explosion->WaterPlume(t, prop.GetPosition(), 5.0, r, r * 5.0, nullptr, KXTRUE);
        } else {
            explosion->Explode(t, prop.GetPosition(), 10.0, 0.0, r * 8.0, KXTRUE, this, KXTRUE);
        }
    }
    if (kill == KXTRUE) {
        prop.Crash(diedOf);
    }
}

KXBOOL WzAirplane::IsSafeTerrainRegionId(int id)
{
    return (id == WZ_RGNID_RUNWAY || id == WZ_RGNID_TAXIWAY) ? KXTRUE : KXFALSE;
}

// Returns KXTRUE for a contact that destroys the airplane. contact is 0 for none, 2 when the
// collision shell meets the terrain and 1 for the other cases. diedOf is written only when there
// is something to report, so it is meaningful only with a nonzero contact.
KXBOOL WzAirplane::HitGround(WZDIEDOF &diedOf, int &contact, const double &t, const WzField &field, KXBOOL keepPosition, KXBOOL landAnywhere,
                             WzExplosionHolder *explosion)
{
    (void)t, (void)explosion;
    contact = 0;
    if (prop.IsAlive() != KXTRUE) {
        return KXFALSE;
    }
    // Tested first and in the air as well as on the ground, so a wing or nose in a hillside counts
    // even when the airplane's own position is clear.
    if (field.GetFieldShellCollision(UntransformedCollisionShell(), prop.GetMatrix()) == KXTRUE) {
        diedOf = WZDIEDOF_TERRAIN;
        contact = 2;
        return KXTRUE;
    }

    const KxVec3 pos = prop.GetPosition();
    const KXBOOL onGround = prop.IsOnGround();
    bool safeTerrain = false;
    // The regions are looked up at height 0, and one runway or taxiway among those found is
    // enough.
    if (onGround == KXTRUE) {
        KxArray<const KxSceneryRectRegion *, 4> rgn;
        field.GetRectRegionFromPoint(rgn, KxVec3(pos.x, 0.0, pos.z));
        for (const KxSceneryRectRegion *r : rgn) {
            if (IsSafeTerrainRegionId(r->GetId()) == KXTRUE) {
                safeTerrain = true;
                break;
            }
        }
    }

    // On the ground this elevation test is skipped unless landing anywhere is allowed.
    if (onGround != KXTRUE || landAnywhere == KXTRUE) {
        double elv;
        field.GetFieldElevation(elv, pos.x, pos.z);
        if (pos.y <= elv + KxTolerance) {
            // Lifts the airplane just clear of the surface; with keepPosition the caller gets the
            // report but the position stays.
            if (keepPosition != KXTRUE) {
                prop.SetPosition(KxVec3(pos.x, elv + KxTolerance, pos.z));
            }
            diedOf = WZDIEDOF_TERRAIN;
            contact = 1;
            return KXTRUE;
        }
    }
    if (onGround != KXTRUE) {
        prop.SetOutOfRunway(KXFALSE);
        return KXFALSE;
    }
    if (safeTerrain) {
        // A touchdown on a runway or taxiway settles the check, so rolling off later counts as an
        // overrun and not as a bad landing.
        prop.ClearNeedTouchdownCheck();
        prop.SetOutOfRunway(KXFALSE);
        return KXFALSE;
    }

    // Read before it is cleared, because the rest depends on whether this is the first contact
    // since flight or a roll that continues.
    const KXBOOL justTouchedDown = prop.GetNeedTouchdownCheck();
    prop.ClearNeedTouchdownCheck();
    if (landAnywhere == KXTRUE) {
        // The area type matters only at the moment of touchdown; an airplane already rolling is
        // just marked as out of the runway.
        if (justTouchedDown != KXTRUE || field.GetAreaType(pos) == KXSCNAREA_LAND) {
            prop.SetOutOfRunway(KXTRUE);
            return KXFALSE;
        }
        KxPrintf("Splashed into the water.\n");
        diedOf = WZDIEDOF_OUTSIDERUNWAY;
        contact = 1;
        return KXTRUE;
    }
    if (justTouchedDown != KXTRUE) {
        diedOf = WZDIEDOF_OVERRUN;  // rolled off the runway: stopped, not destroyed
        contact = 1;
        prop.Overrun();
        // The one case with a nonzero contact and a KXFALSE result, so a caller has to look at
        // contact to notice the overrun.
        return KXFALSE;
    }
    diedOf = WZDIEDOF_OUTSIDERUNWAY;
    contact = 1;
    return KXTRUE;
}

// Null for a missing or empty record, and t is then left unwritten; t itself may be null.
const WzFlightRecord *WzAirplane::LastAddedRecord(double *t) const
{
    if (rec == nullptr || rec->GetNumRecord() == 0) {
        return nullptr;
    }
    double time;
    const WzFlightRecord *last = rec->GetElement(time, rec->GetNumRecord() - 1);
    if (t != nullptr) {
        *t = time;
    }
    return last;
}

WZFLIGHTSTATE WzAirplane::GetFinalState(void) const
{
    const WzFlightRecord *last = LastAddedRecord();
    // Without any record the airplane counts as still flying.
    return last != nullptr ? (WZFLIGHTSTATE)last->state : WZFLYING;
}

void WzAirplane::GetFinalPosition(KxVec3 &pos) const
{
    // Set first, so that an airplane without a record reports the origin.
    pos = KxVec3(0.0, 0.0, 0.0);
    const WzFlightRecord *last = LastAddedRecord();
    if (last != nullptr) {
        pos = KxVec3(last->x, last->y, last->z);
    }
}

void WzAirplane::Draw(int levelOfDetail, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &viewPos, unsigned int drawFlag,
                      const double &currentTime) const
{
    (void)viewPos, (void)currentTime;
    const WzVisualDnm *model = nullptr;
    // The coarse model is used only when asked for and present; otherwise the full model is taken,
    // and without that the collision shell. At level 0 the coarse model is not used even if it is
    // the only one.
    if (levelOfDetail > 0 && lod.HasModel() == KXTRUE) {
        model = &lod;
    } else if (vis.HasModel() == KXTRUE) {
        model = &vis;
    }
    if (model != nullptr) {
        // A kept copy shares the model's tree and poses its own states, so drawing never
        // changes the object.
        WzAirplanePosing &kept = posing[model == &lod ? 1 : 0];
        // The pose must be set before drawing, since the copy still holds the states of its last
        // use.
        kept.Pose(prop, *model);
        WzVisualDnm &posed = kept.GetPosed();
        posed.SetUpSpecialRenderingRequirement();
        posed.Draw(viewMat, projMat, prop.GetPosition(), prop.GetAttitude(), drawFlag);
    } else {
        UntransformedCollisionShell().Draw(viewMat, projMat, prop.GetPosition(), prop.GetAttitude(), drawFlag);
    }
}

void WzAirplane::DrawShadow(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxMatrix4x4 &projPlnMat) const
{
    // The shadow takes the full model whatever detail Draw uses, and the model's own states rather
    // than the posed copy's.
    if (vis.HasModel() == KXTRUE) {
        vis.DrawShadow(viewMat, projMat, prop.GetPosition(), prop.GetAttitude(), projPlnMat);
    } else {
        UntransformedCollisionShell().DrawShadow(viewMat, projMat, prop.GetPosition(), prop.GetAttitude(), projPlnMat);
    }
}

int WzAirplane::GetCurrentDestination(KxString &label) const
{
    const WzAutopilot *pilot = GetAutopilot();
    if (pilot == nullptr) {
        // Cleared so that a label from an earlier call does not linger once there is no current
        // pilot.
        label.Set("");
        return 0;
    }
    return pilot->GetCurrentSegment(label);
}

int WzAirplane::GetOccupyingAirportOrFix(KxString &label) const
{
    // Like GetCurrentDestination, this asks only the current pilot, not those still waiting in the
    // queue.
    const WzAutopilot *pilot = GetAutopilot();
    if (pilot == nullptr) {
        label.Set("");
        return 0;
    }
    return pilot->GetOccupyingSegment(label);
}
