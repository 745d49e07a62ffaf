// The traffic that the missions add while a flight runs: endurance waves, intercept wingmen,
// enemy ground attackers and close-air-support tanks; whether a flight can host a mission;
// the removal, revival and reset of objects. Random choices draw WzRand in the order the
// code below makes them, so a seeded flight repeats its traffic.

#include "sim/wzmissiontraffic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ai/wzdogfight.h"
#include "ai/wzgroundattack.h"
#include "app/wzmissionsetup.h"
#include "app/wznetlaunchsink.h"
#include "app/wzrandom.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightterrain.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

namespace {

// Aircraft of any other side count as non-enemies here, so the wave generator may take its
// reference from any side but this one.
const WZIFF enemySide = 3;
const WZNETTYPE announcedNetType = 1;  // what the users make of an added object
// The two bits are tested independently: DestroyAutoGeneratedAirAndGnd looks for the first,
// ReviveGround for the second. A generated object without 0x20 is therefore killed by the one and
// revived by the other.
const unsigned int generatedGroundFlag = WzMissionTraffic::missionGroundFlag, notRevivedGroundFlag = 0x20;
static_assert(WzMissionTraffic::enemyTankFlags ==
                  (generatedGroundFlag | notRevivedGroundFlag | WzGround::GNDFLAG_APPROACHGROUNDTARGET | WzGround::GNDFLAG_ANYGROUNDTARGET),
              "an enemy tank: generated, never revived, driving at any ground target it finds");

// Endurance waves
const double enduranceDistance = 8000.0;   // m from the reference
// Used as the world height itself, not added to the height of the reference airplane.
const double enduranceAltitude = 4000.0;   // m
const double enduranceSpeed = 120.0;       // m/s
const double enduranceBearingStep = 40.0;  // deg between two enemies of one call
const double enduranceFloor = 1000.0;      // m, the enemies' dogfight floor
const double gLimitStep = 0.7, gLimitMax = 8.5;
const int maxWaveSize = 5, maxTypeName = 256, maxAttackerTypeName = 1024;

// Attackers
const double attackerAltitude = 1515.0;          // m
// Measured in three dimensions, so the height difference between airplane and target counts too.
const double attackerReachedDistance = 10000.0;  // m from the target: on its way whatever it carries
const double pilotFloor = 333.0;                 // m, the dogfight floor of wingmen and attackers
const double minimumRadarCrossSection = 0.95;
// One budget for a whole GenerateAttackerAirplane call, not for each attacker; it bounds the
// search when few types qualify.
const int attackerTryBudget = 10;

double Radian(double deg)
{
    return deg * M_PI / 180.0;
}

// Maps both a failed creation and an object that is no airplane to null, so the generators need a
// single test after AddAirplane.
WzAirplane *TrafficAsAirplane(WzExistence *obj)
{
    return (obj != nullptr && obj->IsAirplane() == KXTRUE) ? static_cast<WzAirplane *>(obj) : nullptr;
}

// A dogfight pilot with that G limit and floor, flying air.
WzDogfight *GiveDogfightPilot(WzAirplane &air, double gLimit, double floor)
{
    WzDogfight *pilot = WzDogfight::Create();
    pilot->SetGLimit(gLimit);
    pilot->minimumAltitude = floor;
    air.SetAutopilot(pilot);
    return pilot;
}

bool IsEnemy(const WzAirplane &air)
{
    return air.Prop().IsActive() == KXTRUE && air.GetIff() == enemySide;
}

// Counted afresh from the simulation at each call, so losses since the last wave show up without
// any bookkeeping.
int CountEnemies(const WzSimulation &sim)
{
    int n = 0;
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        n += IsEnemy(*air) ? 1 : 0;
    }
    return n;
}

// The number of enemies an endurance wave may reach while enemies are alive: a fifth more
// every three minutes as the time runs out, never above 5.
int WaveCeiling(const double &remainingTime)
{
    // Whole minutes and an integer division make the steps: 660 s left gives (13 - 11) / 3 = 0,
    // 600 s gives 1, 420 s gives 2 and 0 s gives 13 / 3 = 4. With much time left the quotient
    // turns negative, and the clamp holds it at 0.
    const int minutes = (int)(remainingTime / 60.0);
    return std::clamp((13 - minutes) / 3, 0, maxWaveSize);
}

bool IsFighter(WZAIRPLANECATEGORY category)
{
    return category == WZAIRPLANECATEGORY_FIGHTER || category == WZAIRPLANECATEGORY_WW2FIGHTER;
}

// Looks at what is aboard now, not at what the type can carry: an attacker that has used up these
// weapons no longer passes.
bool CarriesAntiGroundWeapon(const WzAirplaneProperty &prop)
{
    for (WZWEAPONTYPE kind : {WZWEAPON_AGM65, WZWEAPON_B500, WZWEAPON_RKT, WZWEAPON_B250}) {
        if (prop.GetNumWeapon(kind) > 0) {
            return true;
        }
    }
    return false;
}

// A type an attacker may be of: radar-visible unless stealth is allowed, and armed for the
// mission by default (rockets, AGM65 when allowed, or bombs when allowed or a WW2 bomber).
bool QualifiesAsAttacker(const WzAirplaneTemplate *tmpl, WZAIRPLANECATEGORY category, const WzMissionEnemyGroundAttackerInfo &info)
{
    const WzAirplaneProperty *prop = tmpl != nullptr ? tmpl->GetProperty() : nullptr;
    // A name without a template or property is refused like an unsuitable type, and so costs the
    // caller a try as well.
    if (prop == nullptr) {
        return false;
    }
    // Comes before the armament test, so a WW2 bomber or a type admitted by allowBomb must pass it
    // too.
    if (info.allowStealth != KXTRUE && prop->GetRadarCrossSection() < minimumRadarCrossSection) {
        return false;
    }
    // With allowBomb on, the weapons are not looked at, and a type without rockets or AGM65
    // passes. With allowBomb and allowAGM both off, a jet attacker passes only with rockets in its
    // default load.
    return category == WZAIRPLANECATEGORY_WW2BOMBER || info.allowBomb == KXTRUE || (info.allowAGM == KXTRUE && prop->GetNumWeapon(WZWEAPON_AGM65) > 0) ||
           prop->GetNumWeapon(WZWEAPON_RKT) > 0;
}

// The weight is the number of copies, so a uniform draw over the list picks a category in
// proportion to it; a weight of 0 leaves the category out.
void AppendCategory(KxArray<WZAIRPLANECATEGORY, 256> &list, WZAIRPLANECATEGORY category, int weight)
{
    for (int i = 0; i < weight; ++i) {
        list.AppendItem(category);
    }
}

}  // namespace

WzMissionTraffic::WzMissionTraffic(WzSimulation &sim) : sim(sim) {}

void WzMissionTraffic::NetBroadcastAddAirplane(const WzAirplane *air, WZNETTYPE netType) const
{
    // Without a server the call does nothing, so the generators can announce each object without
    // asking whether the flight is networked.
    if (sim.netServer != nullptr && air != nullptr) {
        sim.netServer->BroadcastAddAirplane(air, netType);
    }
}

void WzMissionTraffic::NetBroadcastAddGround(WzGround *gnd, WZNETTYPE netType) const
{
    if (sim.netServer != nullptr && gnd != nullptr) {
        sim.netServer->BroadcastAddGround(gnd, netType);
    }
}

// Endurance waves --------------------------------------------------------------------------

// Draws: the first bearing (below 360 degrees), then for each enemy its type (below the
// number of types).
void WzMissionTraffic::GenerateEnemyAirplane(int &waveSize, double &gLimit, const double &remainingTime, KXBOOL allowAam, KXBOOL jet, KXBOOL ww2)
{
    const WzAirplane *reference = nullptr;
    // The loop runs on after a match, so the last active non-enemy in the simulation's order
    // becomes the reference.
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->Prop().IsActive() == KXTRUE && air->GetIff() != enemySide) {
            reference = air;
        }
    }
    WzWorld *const world = sim.GetWorldPtr();
    // Leaves before the first draw and before any change to waveSize or gLimit, so such a call
    // does not shift the random sequence.
    if (reference == nullptr || world == nullptr) {
        return;
    }
    const KxVec3 ref = reference->GetPosition();

    // Jet fighters are the default, even with both switches off. With ww2 on, slot 0 becomes the
    // WW2 category, and slot 1 still holds the jet fighters that jet adds by raising the count to
    // 2.
    WZAIRPLANECATEGORY category[2] = {WZAIRPLANECATEGORY_FIGHTER, WZAIRPLANECATEGORY_FIGHTER};
    int nCategory = 1;
    if (ww2 == KXTRUE) {
        category[0] = WZAIRPLANECATEGORY_WW2FIGHTER;
        nCategory = jet == KXTRUE ? 2 : 1;
    }

    const int alive = CountEnemies(sim);
    // While enemies live, the wave grows only below the time-dependent ceiling; at the ceiling
    // nothing is topped up and gLimit stays. Once all are gone, the ceiling is not asked: the wave
    // grows by one up to 5, and at 5 a full wave of 5 is sent again.
    if (alive > 0) {
        if (waveSize >= WaveCeiling(remainingTime)) {
            return;
        }
        ++waveSize;
    } else if (waveSize <= maxWaveSize - 1) {
        ++waveSize;
    }

    // Drawn before the type list is known, so it is consumed even when no type is found.
    double bearing = (double)(WzRand() % 360);
    const char *typeName[maxTypeName];
    int nType = 0;
    world->GetAirplaneListByMultiCategory(nType, typeName, maxTypeName, nCategory, category);

    WzAirplane *waitingAir = nullptr;  // the first of a pair, waiting for its wingman
    WzDogfight *waitingPilot = nullptr;
    // Only the shortfall is created: with 1 enemy alive and waveSize 3, two are added, at 300 and
    // 340 degrees if 300 was drawn. A failed creation also uses up its turn and its 40 degrees.
    // Bearings past 360 need no wrapping, as they only go into sin and cos.
    for (int k = alive; k < waveSize && nType > 0; ++k, bearing += enduranceBearingStep) {
        const KxVec3 out(sin(Radian(bearing)), 0.0, cos(Radian(bearing)));
        WzAirplane *air = TrafficAsAirplane(world->AddAirplane(typeName[WzRand() % nType], KXFALSE, 0));
        if (air == nullptr) {
            continue;
        }
        // Unloading has to come first, since it would otherwise take off the missiles loaded
        // below. Without allowAam, no missile is loaded afterwards.
        air->SendCommand("UNLOADWP");
        if (allowAam == KXTRUE) {
            // A type with room for more than one AIM9X gets one of each kind; the others get two
            // AIM9. Either way two missiles are requested.
            if (air->Prop().GetMaxNumWeapon(WZWEAPON_AIM9X) > 1) {
                air->SendCommand("LOADWEPN AIM9X 1");
                air->SendCommand("LOADWEPN AIM9 1");
            } else {
                air->SendCommand("LOADWEPN AIM9 2");
            }
        }
        air->SendCommand("CTLLDGEA FALSE");
        air->SendCommand("INITFUEL 100%");
        // An assignment, which replaces whatever flags the new airplane had.
        // DestroyAutoGeneratedAirAndGnd finds the airplane by this bit.
        air->airFlag = WzAirplane::AIRFLAG_GENERATED_BY_MISSION;
        // The position lies along +out from the reference, so a velocity along -out closes in on
        // it horizontally.
        air->Prop().SetVelocity(-out * enduranceSpeed);
        air->Prop().SetPosition(KxVec3(ref.x, enduranceAltitude, ref.z) + out * enduranceDistance);
        WzDogfight *pilot = GiveDogfightPilot(*air, gLimit, enduranceFloor);
        air->SetIff(enemySide);
        // Every second airplane completes a pair: both pilots are linked to each other and the
        // waiting slot is emptied. With an odd number the last one stays without a wingman.
        if (waitingPilot != nullptr) {
            waitingPilot->SetWingman(air);
            pilot->SetWingman(waitingAir);
            waitingAir = nullptr;
            waitingPilot = nullptr;
        } else {
            waitingAir = air;
            waitingPilot = pilot;
        }
        NetBroadcastAddAirplane(air, announcedNetType);
    }
    // Takes effect at the next call, as this wave's pilots already have the old limit: 5.0 becomes
    // 5.7, and 8.2 stops at 8.5. It rises even if no airplane could be added.
    gLimit = std::min(gLimit + gLimitStep, gLimitMax);
}

// Intercept wingmen -------------------------------------------------------------------------

void WzMissionTraffic::GenerateFriendlyAirplane(const WzInterceptMissionInfo &info)
{
    const WzAirplane *player = sim.GetPlayerAirplane();
    WzWorld *const world = sim.GetWorldPtr();
    const WzField *const field = sim.GetField();
    if (player == nullptr || world == nullptr || field == nullptr) {
        return;
    }
    const WZFLIGHTSTATE state = player->Prop().GetFlightState();
    // No wingman is added while the player is on the ground.
    if (state == WZGROUND || state == WZGROUNDSTATIC) {
        return;
    }
    const WZIFF side = player->GetIff();
    int count = 0;
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        // Any living airplane of the player's side counts, generated or not. One with an empty
        // tank does not, so a replacement is added for it.
        if (air != player && air->IsAlive() == KXTRUE && air->GetIff() == side && air->Prop().GetFuelLeft() > KxTolerance) {
            ++count;
        }
    }

    const KxString typeName(player->Prop().GetIdentifier());
    KxString startPos;
    // The search starts at the field's first position in each call and ends when enough wingmen
    // fly or the positions run out, so there may be fewer than numWingman. A failed creation moves
    // on to the next position.
    for (int n = 0; count < info.numWingman && world->GetFieldStartPositionName(startPos, field->GetIdName(), n) == KXOK; ++n) {
        if (strncmp(startPos.Txt(), "RW", 2) != 0) {
            continue;
        }
        WzAirplane *air = TrafficAsAirplane(world->AddAirplane(typeName.Txt(), KXFALSE, 0));
        if (air == nullptr) {
            continue;
        }
        world->SettleAirplane(air, startPos.Txt());
        air->SetIff(side);
        air->SendCommand("INITIAGM 0");
        air->SendCommand("INITBOMB 0");
        // The reload list is built from the missile counts aboard at this moment, so a later
        // rearming asks for the same load: 4 AIM120 become "LOADWEPN AIM120 4". UNLOADWP is added
        // first, ahead of the loading commands.
        const WzAirplaneProperty &prop = air->Prop();
        KxString reload;
        air->AddReloadCommand("UNLOADWP");
        air->AddReloadCommand("LOADWEPN IFLR 20");
        reload.Printf("LOADWEPN AIM120 %d", prop.GetNumWeapon(WZWEAPON_AIM120));
        air->AddReloadCommand(reload.Txt());
        reload.Printf("LOADWEPN AIM9 %d", prop.GetNumWeapon(WZWEAPON_AIM9));
        air->AddReloadCommand(reload.Txt());
        reload.Printf("LOADWEPN AIM9X %d", prop.GetNumWeapon(WZWEAPON_AIM9X));
        air->AddReloadCommand(reload.Txt());
        GiveDogfightPilot(*air, 9.0, pilotFloor);
        air->airFlag = WzAirplane::AIRFLAG_GENERATED_BY_MISSION;
        // The limit is set on the airplane as well as on its pilot; the two are separate members.
        air->gLimit = 9.0;
        NetBroadcastAddAirplane(air, announcedNetType);
        ++count;
    }
}

// Enemy ground attackers --------------------------------------------------------------------

KxArray<WZAIRPLANECATEGORY, 256> WzMissionTraffic::MakeAttackerCategoryList(const WzMissionEnemyGroundAttackerInfo &info)
{
    KxArray<WZAIRPLANECATEGORY, 256> list;
    // Heavy bombers need both switches: allowHeavyBomber has no effect unless allowBomb is on.
    const bool bomb = info.allowBomb == KXTRUE, heavyBomber = bomb && info.allowHeavyBomber == KXTRUE, airCover = info.allowAirCover == KXTRUE;
    // The weights are relative, not percentages. Jets with air cover but no bombs give 70 + 10 =
    // 80 entries, so an attacker is drawn in 70 of 80 cases; heavy bombers bring the list to 100.
    if (info.jet == KXTRUE) {
        AppendCategory(list, WZAIRPLANECATEGORY_ATTACKER, 70);
        AppendCategory(list, WZAIRPLANECATEGORY_FIGHTER, airCover ? 10 : 0);
        AppendCategory(list, WZAIRPLANECATEGORY_HEAVYBOMBER, heavyBomber ? 20 : 0);
    }
    if (info.ww2 == KXTRUE) {
        AppendCategory(list, WZAIRPLANECATEGORY_WW2ATTACKER, 70);
        AppendCategory(list, WZAIRPLANECATEGORY_WW2DIVEBOMBER, bomb ? 50 : 0);
        AppendCategory(list, WZAIRPLANECATEGORY_WW2BOMBER, heavyBomber ? 50 : 0);
        AppendCategory(list, WZAIRPLANECATEGORY_WW2FIGHTER, airCover ? 10 : 0);
    }
    // The caller takes a random number modulo the list's length, so an empty list would divide by
    // zero.
    if (list.GetN() == 0) {
        list.AppendItem(WZAIRPLANECATEGORY_ATTACKER);
    }
    return list;
}

// Draws, for each missing attacker: its bearing (below 360 degrees), then for each try its
// category (below the list's length) and, when the category has types, its type (below
// their number); then its flare count (below 2). Every type that does not qualify spends a
// try of the budget that the whole call shares.
void WzMissionTraffic::GenerateAttackerAirplane(int numAttacker, const WzMissionEnemyGroundAttackerInfo &info, const double &spawnDistance, KXBOOL groundToAir,
                                                double speed)
{
    const WzGround *target = nullptr;
    // The first match in the simulation's order wins, by the same test as
    // CheckInterceptMissionAvailable.
    for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr && target == nullptr; gnd = sim.FindNextGround(gnd)) {
        if (gnd->IsAlive() == KXTRUE && gnd->isPrimaryTarget == KXTRUE && gnd->GetIff() == 0) {
            target = gnd;
        }
    }
    WzWorld *const world = sim.GetWorldPtr();
    if (target == nullptr || world == nullptr) {
        return;
    }
    const KxVec3 centre = target->GetPosition();

    int count = 0;
    // Enemies already in the air fill places first. Those with ground weapons or near the target
    // count as they are, and distant fighters without such weapons count as air cover.
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (!IsEnemy(*air)) {
            continue;
        }
        if (CarriesAntiGroundWeapon(air->Prop()) || (air->GetPosition() - centre).GetLength() < attackerReachedDistance) {
            ++count;
        } else if (IsFighter(air->Prop().GetAirplaneCategory())) {
            ++count;
            const WzAutopilot *pilot = air->GetAutopilot();
            // A dogfight pilot already at work is kept with its limits; only a missing pilot or
            // one of another type is replaced.
            if (pilot == nullptr || pilot->Type() != WzAutopilot::TYPE_DOGFIGHT) {
                GiveDogfightPilot(*air, 4.0, pilotFloor);
            }
        } else {
            // Neither armed for the ground, near, nor a fighter: it is crashed and left uncounted,
            // so this same call may fill its place.
            air->Prop().Crash((WZDIEDOF)0);
        }
    }

    const KxArray<WZAIRPLANECATEGORY, 256> categoryList = MakeAttackerCategoryList(info);
    const WzGround *playerGround = sim.GetPlayerGround();
    int triesLeft = attackerTryBudget;
    // k counts places, not successes: an empty category or a failed creation leaves its place
    // unfilled for this call.
    for (int k = count; k < numAttacker; ++k) {
        const double bearing = Radian((double)(WzRand() % 360));
        // Here cos goes with x and sin with z, the other way round from the waves. The height is
        // absolute, not relative to the target.
        const KxVec3 point(centre.x + spawnDistance * cos(bearing), attackerAltitude, centre.z + spawnDistance * sin(bearing));

        const char *typeName = nullptr;
        WZAIRPLANECATEGORY category = WZAIRPLANECATEGORY_NONE;
        while (typeName == nullptr) {
            category = categoryList[WzRand() % categoryList.GetN()];
            const char *candidate[maxAttackerTypeName];
            int nCandidate = 0;
            world->GetAirplaneListByCategory(nCandidate, candidate, maxAttackerTypeName, category);
            // Without this exit the modulo below would divide by zero. It spends no try, but gives
            // up the current attacker.
            if (nCandidate == 0) {
                break;
            }
            const char *name = candidate[WzRand() % nCandidate];
            if (QualifiesAsAttacker(world->GetAirplaneTemplate(name), category, info)) {
                typeName = name;
            } else if (--triesLeft <= 0) {
                return;
            }
        }
        WzAirplane *air = typeName != nullptr ? TrafficAsAirplane(world->AddAirplane(typeName, KXFALSE, 0)) : nullptr;
        if (air == nullptr) {
            continue;
        }

        // The height is left out, so the attacker starts in level flight with its nose and
        // velocity towards the target.
        KxVec3 toTarget(centre.x - point.x, 0.0, centre.z - point.z);
        toTarget.Normalize();
        KxAtt3 att;
        att.SetForwardVector(toTarget);
        air->Prop().SetVelocity(toTarget * speed);
        air->Prop().SetPosition(point);
        air->Prop().SetAttitude(att);
        // Gives 0 or 1 flare. The draw comes only after a successful creation, so a failed one
        // shifts the later draws.
        air->Prop().SetNumWeapon(WZWEAPON_FLR, WzRand() % 2);
        air->SetIff(enemySide);
        air->airFlag = WzAirplane::AIRFLAG_GENERATED_BY_MISSION;
        air->SendCommand("CTLLDGEA FALSE");

        // Fighters act as air cover: their AGMs and bombs are removed and they get a dogfight
        // pilot, even if rockets made the type qualify.
        if (IsFighter(category)) {
            air->SendCommand("INITIAGM 0");
            air->SendCommand("INITBOMB 0");
            air->SendCommand("INITB250 0");
            GiveDogfightPilot(*air, 5.0, pilotFloor);
        } else {
            WzGroundAttack *pilot = WzGroundAttack::Create();
            // These values override the ones from Create, which otherwise stay. The target is
            // designated only if the user has a ground object; without one the pilot keeps the
            // created key.
            if (groundToAir == KXTRUE) {
                pilot->agmReleaseDistance = 600.0;
                pilot->rocketReleaseDistance = 600.0;
                pilot->gunReleaseDistance = 500.0;
                pilot->radiusLight = 2000.0;
                pilot->radiusHeavy = 3000.0;
                pilot->inboundSpeed = 90.0;
                pilot->evadeMissile = KXTRUE;
                pilot->bomberAltitude = 300.0;
                if (playerGround != nullptr) {
                    pilot->designatedTargetKey = playerGround->SearchKey();
                }
            }
            air->SetAutopilot(pilot);
            // The two WW2 bomber categories keep their bombs even when allowBomb is off.
            if (info.allowBomb != KXTRUE && category != WZAIRPLANECATEGORY_WW2BOMBER && category != WZAIRPLANECATEGORY_WW2DIVEBOMBER) {
                air->SendCommand("INITBOMB 0");
                air->SendCommand("INITB250 0");
            }
        }
        // Applies to air cover and ground attackers alike, after the pilot has been chosen.
        if (info.allowAGM != KXTRUE) {
            air->SendCommand("INITIAGM 0");
        }
        NetBroadcastAddAirplane(air, announcedNetType);
    }
}

// Tanks ---------------------------------------------------------------------------------------

// Draws, for each tank: its region (below their number), four corner weights (each below
// 100), its type (below their number).
void WzMissionTraffic::GenerateTank(int numTank, unsigned int tankFlags, KXBOOL countExisting, WZIFF tankIff, int regionId, int strength)
{
    int count = 0;
    // Without countExisting, numTank are requested on top of those present; with it, the call only
    // tops up to numTank.
    if (countExisting == KXTRUE) {
        for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
            // All bits of tankFlags must be set, not just one, so tanks generated with fewer flags
            // are not counted.
            if (gnd->IsAlive() == KXTRUE && gnd->GetIff() == tankIff && (gnd->gndFlag & tankFlags) == tankFlags) {
                ++count;
            }
        }
    }
    WzWorld *const world = sim.GetWorldPtr();
    const KxScenery *const scn = sim.GetLookup().GetFieldScenery();
    if (count >= numTank || world == nullptr || scn == nullptr) {
        return;
    }
    KxArray<const KxSceneryRectRegion *, 16> region;
    scn->SearchRegionById(region, regionId);
    KxArray<KxVec3, 64> corner;  // four a region
    for (long i = 0; i < region.GetN(); ++i) {
        KxVec3 rect[4];
        // A region without a rectangle adds no corners at all, which keeps the list in whole
        // groups of four for the index arithmetic below.
        if (sim.GetTerrain().GetRegionRect(rect, region[i]) == KXOK) {
            for (const KxVec3 &c : rect) {
                corner.AppendItem(c);
            }
        }
    }
    KxArray<const char *> typeName;
    world->GetGroundListByType(typeName, WZGROUNDTYPE_TANK);
    const int nRegion = (int)(corner.GetN() / 4);
    // Both counts serve as divisors of the random draws below, so neither may be zero.
    if (nRegion == 0 || typeName.GetN() == 0) {
        return;
    }

    for (; count < numTank; ++count) {
        // Region number 2, for instance, starts at corner 8 and uses corners 8 to 11.
        const KxVec3 *rect = &corner[4 * (WzRand() % nRegion)];
        int weight[4], sum = 0;
        for (int &w : weight) {
            w = WzRand() % 100;
            sum += w;
        }
        if (sum == 0) {  // no corner drawn: the region's centre
            weight[0] = weight[1] = weight[2] = weight[3] = sum = 1;
        }
        KxVec3 pos(0.0, 0.0, 0.0);
        for (int i = 0; i < 4; ++i) {
            pos += rect[i] * (double)weight[i];
        }
        pos /= (double)sum;

        WzGround *gnd = world->AddGround(typeName[WzRand() % typeName.GetN()], KXFALSE, 0);
        // The loop still counts this attempt, so repeated failures cannot keep it running.
        if (gnd == nullptr) {
            continue;
        }
        // Added to the flags the object came with, unlike the assignment used for airplanes.
        gnd->gndFlag |= tankFlags;
        // A negative strength leaves the type's own value; 0 is sent like any other number.
        if (strength >= 0) {
            char cmd[32];
            std::snprintf(cmd, sizeof(cmd), "STRENGTH %d", strength);
            gnd->SendCommand(cmd);
        }
        // Settled, so that a saved flight puts the tank where it was generated.
        gnd->Settle(pos);
        const KxArray<WzGround *> &carrier = sim.GetAircraftCarrierList();
        sim.GetTerrain().UpdateGroundCarrierLoading(*gnd, (int)carrier.GetN(), carrier.GetArray());
        // The ground plane below is built from terrainPoint and terrainNormal, so this update has
        // to precede it, and PutOnGround follows once the plane is known.
        sim.GetTerrain().UpdateGroundTerrainElevationAndNormal(*gnd);
        gnd->Prop().SetOwnerGroundPlane(gnd->terrainPoint, gnd->terrainNormal);
        gnd->Prop().PutOnGround();
        // A living tank generated with side 0 thereby also satisfies
        // CheckInterceptMissionAvailable and can become the attackers' target.
        gnd->isPrimaryTarget = KXTRUE;
        gnd->SetIff(tankIff);
        NetBroadcastAddGround(gnd, announcedNetType);
    }
}

// Availability, removal, revival ------------------------------------------------------------

KXBOOL WzMissionTraffic::CheckInterceptMissionAvailable(void) const
{
    for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if (gnd->IsAlive() == KXTRUE && gnd->isPrimaryTarget == KXTRUE && gnd->GetIff() == 0) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL WzMissionTraffic::CheckCloseAirSupportMissionAvailable(void) const
{
    const KxScenery *const scn = sim.GetLookup().GetFieldScenery();
    // Needs a target to defend, as for an intercept, and in addition a region with id 6 in the
    // field's scenery.
    if (CheckInterceptMissionAvailable() != KXTRUE || scn == nullptr) {
        return KXFALSE;
    }
    KxArray<const KxSceneryRectRegion *, 16> region;
    scn->SearchRegionById(region, 6);
    return region.GetN() > 0 ? KXTRUE : KXFALSE;
}

// Marks the objects dead rather than deleting them, so walking the lists stays valid. Objects
// without the mission flag are untouched, and nothing is broadcast here.
KXRESULT WzMissionTraffic::DestroyAutoGeneratedAirAndGnd(void)
{
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if ((air->airFlag & WzAirplane::AIRFLAG_GENERATED_BY_MISSION) != 0) {
            air->Prop().SetFlightState(WZDEAD, (WZDIEDOF)0);
        }
    }
    for (WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if ((gnd->gndFlag & generatedGroundFlag) != 0) {
            gnd->Prop().SetState(WZGNDDEAD);
        }
    }
    return KXOK;
}

void WzMissionTraffic::ReviveGround(void)
{
    WzWorld *const world = sim.GetWorldPtr();
    if (world == nullptr) {
        return;
    }
    for (WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        // There is no test for being alive, so intact objects pass through the revival and are
        // announced again as well. Enemy tanks carry 0x20 and stay as they are.
        if ((gnd->gndFlag & notRevivedGroundFlag) == 0) {
            world->ReviveGround(gnd);
            NetBroadcastAddGround(gnd, announcedNetType);
        }
    }
}

// Resetting -----------------------------------------------------------------------------------

KXRESULT WzMissionTraffic::ResetAirplane(WzAirplane *air)
{
    WzWorld *const world = sim.GetWorldPtr();
    if (world == nullptr || air == nullptr) {
        return KXERR;
    }
    // Has to come before the reset, which overwrites the state to be recorded.
    air->RecordBeforePlacement(sim.CurrentTime());
    air->ClearAutopilot();  // as created: only its own commands give it a pilot again
    if (world->ResetAirplane(air) == nullptr) {
        return KXERR;
    }
    const KxString startPos(air->GetStartPos());  // a copy: settling sets the name again
    // An airplane without a start position stays where the world's reset left it.
    if (startPos.Txt()[0] != 0) {
        world->SettleAirplane(air, startPos.Txt());
    }
    // Replayed last, on the reset and settled airplane; its result becomes the result of the whole
    // reset.
    return air->RecallCommand();
}

KXRESULT WzMissionTraffic::ResetGround(WzGround *gnd)
{
    WzWorld *const world = sim.GetWorldPtr();
    if (world == nullptr || gnd == nullptr) {
        return KXERR;
    }
    // Copied before the reset, so the placement below does not depend on what the reset does to
    // these members.
    const KxVec3 pos = gnd->initPosition;
    const KxAtt3 att = gnd->initAttitude;
    if (world->ResetGround(gnd) == nullptr) {
        return KXERR;
    }
    gnd->RecallCommand();
    // Placed after the commands have been replayed, so the initial position and attitude prevail
    // over any placement the commands make. The result of the replay is not passed on.
    gnd->Settle(pos);
    gnd->Settle(att);
    return KXOK;
}
