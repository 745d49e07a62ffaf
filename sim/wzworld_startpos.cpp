#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ai/wzlandingautopilot.h"
#include "app/wzrandom.h"
#include "app/wzconsole.h"
#include "base/kxmatrix4x4.h"
#include "base/kxprintf.h"
#include "base/kxstringutil.h"
#include "base/kxtolerance.h"
#include "scenery/wzunit.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightterrain.h"
#include "sim/wzsimulation.h"
#include "sim/wzstartposinfo.h"
#include "sim/wzworld.h"
#include "vehicle/wzaircraftcarrierproperty.h"

// Start-position lines: a kind letter, a blank, then the content. "N name" begins a start
// position, "C command" is one of its set-up commands, "P IFF n" its side and
// "P CARRIER tag x y z h p b" its place on a carrier. Names are compared and handed out
// trimmed (KxStringTail); C and P lines are used as stored.

namespace {

// The line's content, from its third character on; empty for a line shorter than that.
const char *LineContent(const char *line)
{
    return (line[0] != 0 && line[1] != 0) ? line + 2 : "";
}

KXBOOL IsKind(const char *line, char kind)
{
    return (line[0] == kind && (line[1] == 0 || line[1] == ' ' || line[1] == '\t')) ? KXTRUE : KXFALSE;
}

// The trimmed name of an N line.
KxString StartPosName(const char *line)
{
    KxString name(LineContent(line));
    name.DeleteTailSpace();
    return name;
}

// The words of a P line, at most 16, as KxArguments splits them.
struct PlacementWords {
    explicit PlacementWords(const char *content) : text(content) { KxArguments(&ac, av, 16, text.GetArray()); }
    KxString text;  // split in place
    int ac = 0;
    char *av[16] = {};
};

// One P line into info. A carrier line needs its tag and all six values; a shorter one, or
// one whose values do not read, is ignored like a line of an unknown form.
void ReadPlacement(WzStartPosInfo &info, const char *content)
{
    PlacementWords w(content);
    if (w.ac >= 2 && strcmp(w.av[0], "IFF") == 0) {
        info.iff = (int)strtol(w.av[1], nullptr, 10);
    } else if (w.ac >= 8 && strcmp(w.av[0], "CARRIER") == 0) {
        KxVec3 pos;
        KxAtt3 att;
        if (WzGetVec3(pos, 3, w.av + 2) == KXOK && WzGetAtt3(att, 3, w.av + 5) == KXOK) {
            info.onCarrier = 1;
            info.carrierTag.Set(w.av[1]);
            info.relPosCarrier = pos;
            info.relAttCarrier = att;
        }
    }
}

// The placement (position then attitude) applied to a point and to an attitude's axes.
void Place(KxVec3 &pos, KxAtt3 &att, const KxVec3 &placePos, const KxAtt3 &placeAtt)
{
    KxMatrix4x4 m;
    m.Translate(placePos);
    m.Rotate(placeAtt);
    KxVec3 forward, up;
    m.Mul(forward, att.GetForwardVector(), 0.0);
    m.Mul(up, att.GetUpVector(), 0.0);
    m.Mul(pos, pos, 1.0);
    att.SetTwoVector(forward, up);
}

WzAircraftCarrierProperty *CarrierPart(WzGround *gnd)
{
    return gnd != nullptr ? gnd->Prop().GetAircraftCarrierProperty() : nullptr;
}

}  // namespace

KXRESULT WzWorld::GetFieldStartPositionName(KxString &name, const char *fieldName, int n) const
{
    const FieldTemplateItem *fld = FindFieldTemplate(fieldName);
    if (fld == nullptr || n < 0) {
        return KXERR;
    }
    int count = 0;
    for (int i = 0; i < fld->value.GetNumStartPosFileLine(); ++i) {
        const char *line = fld->value.GetStartPosFileLine(i);
        if (IsKind(line, 'N') == KXTRUE) {
            if (count == n) {
                name = StartPosName(line);
                return KXOK;
            }
            ++count;
        }
    }
    return KXERR;
}

KXRESULT WzWorld::GetFieldStartPositionName(char name[], size_t size, const char *fieldName, int n) const
{
    KxString found;
    if (GetFieldStartPositionName(found, fieldName, n) != KXOK || size <= (size_t)found.Strlen()) {
        if (size > 0) {
            name[0] = 0;
        }
        return KXERR;
    }
    memcpy(name, found.Txt(), (size_t)found.Strlen() + 1);
    return KXOK;
}

KXBOOL WzWorld::GetStartPositionInfo(WzStartPosInfo &info, const char *fieldName, const char *startPosName) const
{
    const FieldTemplateItem *fld = FindFieldTemplate(fieldName);
    if (fld == nullptr || startPosName == nullptr) {
        return KXFALSE;
    }
    const WzFieldTemplate &tmpl = fld->value;
    const int nLine = tmpl.GetNumStartPosFileLine();
    int i = 0;
    while (i < nLine && (IsKind(tmpl.GetStartPosFileLine(i), 'N') != KXTRUE || strcmp(StartPosName(tmpl.GetStartPosFileLine(i)).Txt(), startPosName) != 0)) {
        ++i;
    }
    if (i >= nLine) {
        return KXFALSE;
    }
    info.idName = StartPosName(tmpl.GetStartPosFileLine(i));
    for (++i; i < nLine && IsKind(tmpl.GetStartPosFileLine(i), 'N') != KXTRUE; ++i) {
        const char *line = tmpl.GetStartPosFileLine(i);
        if (IsKind(line, 'C') == KXTRUE) {
            info.cmdArray.AppendItem(KxString(LineContent(line)));
        } else if (IsKind(line, 'P') == KXTRUE) {
            ReadPlacement(info, LineContent(line));
        }
    }
    return KXTRUE;
}

KXBOOL WzWorld::GetStartPositionInfo(WzStartPosInfo &info, const char *startPosName) const
{
    info.Initialize();
    const WzSimulation *sim = GetSimulation();
    KxString fieldName;
    KxVec3 pos;
    KxAtt3 att;
    if (sim == nullptr || sim->GetLoadedField(fieldName, pos, att) != KXOK) {
        return KXFALSE;
    }
    return GetStartPositionInfo(info, fieldName.Txt(), startPosName);
}

// Every check comes before the airplane is touched: a start position that cannot be used
// leaves it as it was. A start on a carrier is in world coordinates already and is not
// moved with the field; every other start is taken relative to the loaded field.
KXRESULT WzWorld::SettleAirplane(WzAirplane *air, const char *startPosName)
{
    WzSimulation *sim = GetSimulation();
    KxString fieldName;
    KxVec3 fieldPos;
    KxAtt3 fieldAtt;
    if (air == nullptr || sim == nullptr || sim->GetLoadedField(fieldName, fieldPos, fieldAtt) != KXOK || FindFieldTemplate(fieldName.Txt()) == nullptr) {
        return KXERR;
    }
    WzStartPosInfo info;
    if (GetStartPositionInfo(info, startPosName) != KXTRUE) {
        return KXERR;
    }

    WzAirplaneProperty &prop = air->Prop();
    WzGround *ship = info.onCarrier == 1 ? sim->FindGroundByTag(info.carrierTag.Txt()) : nullptr;
    WzAircraftCarrierProperty *deck = CarrierPart(ship);
    const KXBOOL onDeck = deck != nullptr ? KXTRUE : KXFALSE;
    if (onDeck == KXTRUE) {
        KxVec3 pos = info.relPosCarrier;
        KxAtt3 att = info.relAttCarrier;
        Place(pos, att, ship->GetPosition(), ship->GetAttitude());
        deck->LoadAirplane(air, sim->GetLookup());
        prop.SetFlightState(WZGROUND, WZDIEDOF_NULL);
        KxVec3 normal;
        pos.y = deck->GetDeckHeightAndNormal(normal, pos) + prop.GetGroundStandingHeight();
        prop.SetPosition(pos);
        prop.SetAttitude(att);
        prop.SetVelocity(KxVec3(0.0, 0.0, 0.0));
    } else {
        WzAircraftCarrierProperty *riding = CarrierPart(prop.OnThisCarrier());
        if (riding != nullptr) {
            riding->UnloadAirplane(air, sim->GetLookup());
        }
    }
    prop.SetVelocity(KxVec3(0.0, 0.0, 0.0));

    for (long i = 0; i < (long)info.cmdArray.GetN(); ++i) {
        const char *cmd = info.cmdArray[i].Txt();
        if (onDeck == KXTRUE && strncmp(cmd, "POSITION", 8) == 0) {
            continue;
        }
        prop.SendCommand(cmd);
    }

    if (onDeck != KXTRUE) {
        KxVec3 pos = prop.GetPosition();
        KxAtt3 att = prop.GetAttitude();
        Place(pos, att, fieldPos, fieldAtt);
        prop.SetPosition(pos);
        prop.SetAttitude(att);
    }
    air->startPos = info.idName;
    return KXOK;
}

// The carriers with a primary ILS (ground flag 0x01) make the candidates; one whose ILS
// runway is long enough for the airplane counts twice. The start lies H = 1800 ft high (not
// above the ILS), D = 10459 m before the touch-down point, turned and moved back for the
// dog-leg (5) and the base leg (4); the final (6) starts straight in.
KXBOOL WzWorld::GetLandingPracticeStartPosition(KXBOOL &turnLeft, WzGround *&ilsObj, double &hdg, const WzAirplane *air, KxVec3 &pos, KxAtt3 &att,
                                                KxVec3 &ilsPos, KxAtt3 &ilsAtt, double &speed, int leg) const
{
    const WzSimulation *sim = GetSimulation();
    if (sim == nullptr || air == nullptr) {
        return KXFALSE;
    }
    const WzAirplaneProperty &prop = air->Prop();
    const double required = prop.GetEstimatedRequiredRunwayLength();
    KxArray<WzGround *> candidate;
    for (WzGround *gnd = sim->FindNextGround(nullptr); gnd != nullptr; gnd = sim->FindNextGround(gnd)) {
        const WzAircraftCarrierProperty *deck = CarrierPart(gnd);
        if (deck == nullptr || (gnd->gndFlag & WzGround::GNDFLAG_PRIMARYILS) == 0) {
            continue;
        }
        KxVec3 p, d;
        KxAtt3 a;
        deck->GetILS()->GetLandingPositionAndAttitude(p, a);
        a.SetP(0.0);
        a.Mul(d, KxVec3(0.0, 0.0, -1.0));
        candidate.AppendItem(gnd);
        if (sim->GetFieldServices().CheckRunwayLength(p, d, required) == KXTRUE) {
            candidate.AppendItem(gnd);
        }
    }
    if (candidate.GetN() == 0) {
        return KXFALSE;
    }

    ilsObj = candidate[WzRand() % (int)candidate.GetN()];
    CarrierPart(ilsObj)->GetILS()->GetLandingPositionAndAttitude(ilsPos, ilsAtt);
    KxVec3 d;
    ilsAtt.Mul(d, KxVec3(0.0, 0.0, -1.0));
    d.y = 0.0;
    if (d.GetLength() > KxTolerance) {
        d.Normalize();
    }
    hdg = fmod(M_PI + ilsAtt.h(), 2.0 * M_PI);
    speed = 1.4 * prop.GetEstimatedLandingSpeed();

    const double dist = 10459.08874228917;  // m
    const double height = 548.64;           // m, 1800 ft
    const double turn30 = 0.5235987755982988, turn90 = M_PI / 2.0;
    switch (leg) {
    case 5:
    case 4: {
        pos = ilsPos - d * (leg == 5 ? dist : 1.5 * dist);
        pos.y = height;
        const double turn = leg == 5 ? turn30 : turn90;
        if (WzRand() % 100 >= 50) {
            d.RotateXZ(-turn);
            turnLeft = KXTRUE;
        } else {
            d.RotateXZ(turn);
            turnLeft = KXFALSE;
        }
        pos -= d * (speed * (leg == 5 ? 30.0 : 60.0));
        break;
    }
    case 6:
        pos = ilsPos - d * dist;
        pos.y = height;
        turnLeft = KXTRUE;
        break;
    default:
        return KXFALSE;
    }
    att = KxAtt3(0.0, 0.0, 0.0);
    att.SetForwardVector(d);
    return KXTRUE;
}

WzGround *WzWorld::PickRandomPrimaryIls(void) const
{
    const WzSimulation *sim = GetSimulation();
    if (sim == nullptr) {
        return nullptr;
    }
    KxArray<WzGround *> candidate;
    for (WzGround *gnd = sim->FindNextGround(nullptr); gnd != nullptr; gnd = sim->FindNextGround(gnd)) {
        if (CarrierPart(gnd) != nullptr && (gnd->gndFlag & WzGround::GNDFLAG_PRIMARYILS) != 0) {
            candidate.AppendItem(gnd);
        }
    }
    if (candidate.GetN() == 0) {
        return nullptr;
    }
    return candidate[WzRand() % (int)candidate.GetN()];
}

namespace {

// The highest terrain under a path: at the start, a third and two thirds of every leg.
double HighestTerrainAlong(const WzSimulation &sim, const KxArray<KxVec3, 16> &path)
{
    double highest = 0.0;
    for (long i = 1; i < (long)path.GetN(); ++i) {
        for (double f : {0.0, 1.0 / 3.0, 2.0 / 3.0}) {
            const KxVec3 p = path[i - 1] + f * (path[i] - path[i - 1]);
            highest = std::max(highest, sim.GetTerrain().GetFieldElevation(p.x, p.z));
        }
    }
    return highest;
}

// Gear up, 15 % fuel and at most two of each of the weapon kinds 3, 4, 1 and 2, at pos
// flying along att at speed.
void StartDemoApproach(WzAirplane &air, const KxVec3 &pos, const KxAtt3 &att, double speed)
{
    WzAirplaneProperty &prop = air.Prop();
    prop.SendCommand("CTLLDGEA FALSE");
    prop.SetPosition(pos);
    prop.SetAttitude(att);
    prop.SetVelocity(att.GetForwardVector() * speed);
    prop.SendCommand("INITFUEL 15%");
    for (int kind : {3, 4, 1, 2}) {
        if (prop.GetNumWeapon((WZWEAPONTYPE)kind) > 2) {
            prop.SetNumWeapon((WZWEAPONTYPE)kind, 2);
        }
    }
}

// The start the pilot lays for a candidate: the speed, the two patterns' starts and paths.
struct DemoApproach {
    double speed = 0.0;
    KxVec3 position[2];
    KxAtt3 attitude[2];
    KxArray<KxVec3, 16> path[2];
};

// The number of candidates printed; without one null, else a new landing pilot, the airplane's
// only one.
WzLandingAutopilot *NewDemoPilot(WzAirplane &air, const KxArray<WzGround *> &candidate)
{
    wzConsole.Printf("%d ils candidates.\n", (int)candidate.GetN());
    if (candidate.GetN() == 0) {
        return nullptr;
    }
    WzLandingAutopilot *pilot = WzLandingAutopilot::Create();
    air.SetAutopilot(pilot);
    return pilot;
}

// Up to one try per candidate, each a random one: the candidate whose approach paths the
// pilot could lay, or null after the last failed try (each failure reported by report).
template <class Report>
WzGround *PickApproach(DemoApproach &start, const WzLandingAutopilot &pilot, const KxArray<WzGround *> &candidate, Report report)
{
    for (long i = 0; i < (long)candidate.GetN(); ++i) {
        WzGround *gnd = candidate[WzRand() % (int)candidate.GetN()];
        if (pilot.GetApproachPath(start.speed, start.position, start.attitude, start.path, *gnd) == KXOK) {
            return gnd;
        }
        report();
    }
    return nullptr;
}

}  // namespace

KXRESULT WzWorld::SettleAirplaneForLandingDemo(WzAirplane *air, const double &requiredRunwayLength, const double &maxBank)
{
    WzSimulation *sim = GetSimulation();
    if (sim == nullptr || air == nullptr) {
        return KXERR;
    }
    KxArray<WzGround *> candidate;
    for (WzGround *gnd = sim->FindNextGround(nullptr); gnd != nullptr; gnd = sim->FindNextGround(gnd)) {
        if (CarrierPart(gnd) != nullptr && (gnd->gndFlag & WzGround::GNDFLAG_PRIMARYILS) != 0) {
            candidate.AppendItem(gnd);
        }
    }
    const bool none = candidate.GetN() == 0;
    for (WzGround *gnd = sim->FindNextGround(nullptr); none && gnd != nullptr; gnd = sim->FindNextGround(gnd)) {
        const WzAircraftCarrierProperty *deck = CarrierPart(gnd);
        if (deck == nullptr) {
            continue;
        }
        KxVec3 p, d;
        KxAtt3 a;
        deck->GetILS()->GetLandingPositionAndAttitude(p, a);
        a.SetP(0.0);
        a.Mul(d, KxVec3(0.0, 0.0, -1.0));
        if (sim->GetFieldServices().CheckRunwayLength(p, d, requiredRunwayLength) == KXTRUE) {
            candidate.AppendItem(gnd);
        }
    }
    WzLandingAutopilot *pilot = NewDemoPilot(*air, candidate);
    if (pilot == nullptr) {
        return KXERR;
    }
    pilot->SetAirplaneInfo(*air, maxBank);
    DemoApproach start;
    WzGround *ils = PickApproach(start, *pilot, candidate, [] { wzConsole.Printf("GetApproachPath returned error!\n"); });
    if (ils == nullptr) {
        return KXERR;
    }
    const double high0 = HighestTerrainAlong(*sim, start.path[0]), high1 = HighestTerrainAlong(*sim, start.path[1]);
    int side = high1 <= high0 ? 1 : 0;
    if (fabs(high0 - high1) <= KxTolerance) {
        side = WzRand() % 100 > 50 ? 1 : 0;
    }
    StartDemoApproach(*air, start.position[side], start.attitude[side], start.speed);
    pilot->SetIls(*air, sim->GetLookup(), ils);
    return KXOK;
}

KXRESULT WzWorld::SettleAirplaneForCarrierLandingDemo(WzAirplane *air)
{
    WzSimulation *sim = GetSimulation();
    if (sim == nullptr || air == nullptr) {
        return KXERR;
    }
    KxArray<WzGround *> candidate;
    for (WzGround *gnd = sim->FindNextGround(nullptr); gnd != nullptr; gnd = sim->FindNextGround(gnd)) {
        if ((gnd->gndFlag & WzGround::GNDFLAG_CARRIERLANDINGDEMO) != 0) {
            candidate.AppendItem(gnd);
        }
    }
    const bool none = candidate.GetN() == 0;
    for (WzGround *gnd = sim->FindNextGround(nullptr); none && gnd != nullptr; gnd = sim->FindNextGround(gnd)) {
        if (strcmp(gnd->Prop().GetIdentifier(), "AIRCRAFTCARRIER") == 0 && CarrierPart(gnd) != nullptr) {
            candidate.AppendItem(gnd);
        }
    }
    WzLandingAutopilot *pilot = NewDemoPilot(*air, candidate);
    if (pilot == nullptr) {
        return KXERR;
    }
    pilot->landingSpeedFactor = 1.1;
    pilot->SetAirplaneInfo(*air, M_PI / 2.0);
    pilot->centreLineSteering = KXFALSE;
    pilot->flareHeight = 0.1;
    pilot->glideSlope = 0.08726646259971647;  // 5 deg
    DemoApproach start;
    WzGround *carrier = PickApproach(start, *pilot, candidate, [] { KxPrintf("GetApproachPath returned error!\n"); });
    const WzAircraftCarrierProperty *deck = carrier != nullptr ? CarrierPart(carrier) : nullptr;
    if (deck == nullptr) {
        return KXERR;
    }
    const double h = start.position[0].y;
    KxVec3 p;
    KxAtt3 a;
    deck->GetILS()->GetLandingPositionAndAttitude(p, a);
    a.SetP(0.0);
    a.AddH(M_PI);
    KxVec3 back;
    a.Mul(back, KxVec3(0.0, 0.0, -3.0 * h));
    KxVec3 from = p + back;
    from.y = h;
    StartDemoApproach(*air, from, a, start.speed);
    pilot->SetIls(*air, sim->GetLookup(), carrier);
    return KXOK;
}
