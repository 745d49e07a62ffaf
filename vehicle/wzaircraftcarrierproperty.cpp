#include "vehicle/wzaircraftcarrierproperty.h"

#include <cmath>
#include <utility>

#include "app/wzsimulationlookup.h"
#include "app/wzstdio.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "geometry/kxinsidetest.h"
#include "geometry/kxpolygonmeasure.h"
#include "vehicle/wzairplaneproperty.h"
#include "vehicle/wzgroundproperty.h"

namespace {

const double cruiseTime = 600.0;  // s between turns of a ship without a motion path

// A direction turned by a matrix (no translation).
KxVec3 TurnDirection(const KxMatrix4x4 &m, const KxVec3 &v)
{
    KxVec3 out;
    m.Mul(out, v, 0.0);
    return out;
}

// An attitude carried by a matrix: its forward and up vectors turned, then joined again.
KxAtt3 TurnAttitude(const KxMatrix4x4 &m, const KxAtt3 &att)
{
    KxAtt3 out = att;
    out.SetTwoVector(TurnDirection(m, att.GetForwardVector()), TurnDirection(m, att.GetUpVector()));
    return out;
}

// v made unit when its components are finite and its length is above the tolerance. The
// components are first divided by the largest of them, so that a long vector whose square
// length does not fit a double still gives its direction instead of a zero vector.
bool MakeUnit(KxVec3 &v)
{
    const double largest = std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
    if (!std::isfinite(largest) || largest <= 0.0) {
        return false;
    }
    const KxVec3 scaled = v / largest;
    const double length = largest * scaled.GetLength();
    if (!(length > KxTolerance)) {
        return false;
    }
    v = scaled / scaled.GetLength();
    return true;
}

}  // namespace

void WzAircraftCarrierDeckPolygonCache::Initialize(void)
{
    plHd = KxShell::PolygonHandle();
    plane.Set(KxVec3(0.0, 0.0, 0.0), KxVec3(0.0, 1.0, 0.0));
    vtx3d.CleanUp();
    vtx2d.CleanUp();
}

WzAircraftCarrierProperty::WzAircraftCarrierProperty()
    : bbxDiagonal(0.0), canBeViewpoint(KXFALSE), hasArrestingWire(KXFALSE), bridgePos(0.0, 50.0, 0.0), maneuverState(0), maneuverTimer(cruiseTime),
      maneuverTargetHeading(0.0), ilsRange(0.0), noAutoTaxi(KXFALSE), owner(nullptr), cargoLookup(nullptr)
{
}

void WzAircraftCarrierProperty::SetCatapult(const KxArray<KxVec3> &outline)
{
    catapult = outline;
    catapultPos = KxGetCenter((long)catapult.GetN(), catapult.GetArray());
}

void WzAircraftCarrierProperty::SetLocalILS(const KxVec3 &pos, const KxAtt3 &att, const double &range)
{
    ilsLocalPosition = pos;
    ilsLocalAttitude = att;
    ilsRange = range;
}

void WzAircraftCarrierProperty::GetBoundingBox(KxVec3 &mn, KxVec3 &mx) const
{
    mn = bbxMin;
    mx = bbxMax;
}

// The stored normal made unit, else the normal of the corners made unit and turned upward (a
// deck is stood on from above). KXERR when neither gives a finite normal of some length.
KXRESULT WzAircraftCarrierProperty::GetUsableDeckNormal(KxVec3 &nom, KxShell::PolygonHandle plHd) const
{
    nom = deckShell.GetNormal(plHd);
    if (MakeUnit(nom)) {
        return KXOK;
    }
    if (deckShell.ComputeNormalOfPolygonFromGeometry(nom, plHd) != KXOK || !MakeUnit(nom)) {
        return KXERR;
    }
    if (nom.y < 0.0) {
        nom = -nom;
    }
    return KXOK;
}

// Every deck polygon gets an entry in mesh order: its unit normal (stored back into the
// mesh), its corners as the mesh's placement shows them, those corners seen from above, and
// its centre. KXERR, with the cache empty, when the deck has no polygon.
KXRESULT WzAircraftCarrierProperty::PrepareDeckShell(const char *sourceName)
{
    deckPolygonCache.CleanUp();
    int polygonNumber = 0;
    for (KxShell::PolygonHandle plHd : deckShell.AllPolygon()) {
        ++polygonNumber;
        KxVec3 nom;
        if (GetUsableDeckNormal(nom, plHd) != KXOK) {
            wzStderr.Printf("%s line 1: deck polygon %d has no usable normal, and its corners give none; it is left out.\n", sourceName, polygonNumber);
            continue;
        }
        deckShell.SetNormalOfPolygon(plHd, nom);
        WzAircraftCarrierDeckPolygonCache entry;
        entry.plHd = plHd;
        deckShell.GetVertexListOfPolygon(entry.vtx3d, plHd);
        for (const KxVec3 &v : entry.vtx3d) {
            entry.vtx2d.AppendItem(KxVec2(v.x, v.z));
        }
        KxVec3 cen;
        if (KxGetCenterOfPolygon3(cen, (long)entry.vtx3d.GetN(), entry.vtx3d.GetArray()) != KXOK) {
            cen = KxGetCenter((long)entry.vtx3d.GetN(), entry.vtx3d.GetArray());
        }
        entry.plane.Set(cen, nom);
        deckPolygonCache.Append(std::move(entry));
    }
    return deckPolygonCache.GetN() > 0 ? KXOK : KXERR;
}

KXRESULT WzAircraftCarrierProperty::ConvertShellToArray(KxArray<KxVec3> &out, const KxShell &shell) const
{
    out.CleanUp();
    if (shell.GetNumPolygon() != 1) {
        return KXERR;
    }
    return shell.GetVertexListOfPolygon(out, shell.FindNextPolygon(KxShell::PolygonHandle()));
}

void WzAircraftCarrierProperty::MakeBoundingBox(void)
{
    KxArray<KxVec3> all;
    for (const WzAircraftCarrierDeckPolygonCache &entry : deckPolygonCache) {
        for (const KxVec3 &v : entry.vtx3d) {
            all.AppendItem(v);
        }
    }
    for (const KxVec3 &v : arrester) {
        all.AppendItem(v);
    }
    for (const KxVec3 &v : catapult) {
        all.AppendItem(v);
    }
    bbxMin = KxVec3(0.0, 0.0, 0.0);
    bbxMax = bbxMin;
    for (long i = 0; i < (long)all.GetN(); ++i) {
        const KxVec3 &v = all[i];
        if (i == 0) {
            bbxMin = v;
            bbxMax = v;
            continue;
        }
        bbxMin.Set(std::fmin(bbxMin.x, v.x), std::fmin(bbxMin.y, v.y), std::fmin(bbxMin.z, v.z));
        bbxMax.Set(std::fmax(bbxMax.x, v.x), std::fmax(bbxMax.y, v.y), std::fmax(bbxMax.z, v.z));
    }
    bbxDiagonal = (bbxMax - bbxMin).GetLength();
}

KxVec3 WzAircraftCarrierProperty::ToShip(const KxVec3 &point) const
{
    if (owner == nullptr) {
        return point;
    }
    KxVec3 local;
    owner->GetInverseMatrix().Mul(local, point, 1.0);
    return local;
}

KxVec3 WzAircraftCarrierProperty::GetShipVelocity(void) const
{
    KxVec3 v;
    if (owner != nullptr) {
        owner->GetVelocity(v);
    }
    return v;
}

KXBOOL WzAircraftCarrierProperty::IsOnDeck(const KxVec3 &point) const
{
    return IsOnDeckLocal(ToShip(point));
}

KXBOOL WzAircraftCarrierProperty::IsOnDeckLocal(const KxVec3 &point) const
{
    const KxVec2 p(point.x, point.z);
    for (const WzAircraftCarrierDeckPolygonCache &entry : deckPolygonCache) {
        const KXSIDE side = KxCheckInsidePolygon2(p, (long)entry.vtx2d.GetN(), entry.vtx2d.GetArray());
        if (side == KXINSIDE || side == KXBOUNDARY) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// The first polygon in mesh order whose plan contains the point and whose plane the ship's
// vertical line through the point meets gives the height (world, plus KxTolerance) and the
// normal (its mesh normal turned with the ship). Off the deck: 0 and +Y.
double WzAircraftCarrierProperty::GetDeckHeightAndNormal(KxVec3 &normal, const KxVec3 &point) const
{
    const KxVec3 local = ToShip(point);
    const KxVec2 p(local.x, local.z);
    for (const WzAircraftCarrierDeckPolygonCache &entry : deckPolygonCache) {
        const KXSIDE side = KxCheckInsidePolygon2(p, (long)entry.vtx2d.GetN(), entry.vtx2d.GetArray());
        if (side != KXINSIDE && side != KXBOUNDARY) {
            continue;
        }
        KxVec3 crs;
        if (entry.plane.GetIntersection(crs, local, KxVec3(0.0, 1.0, 0.0)) != KXOK) {
            continue;
        }
        KxVec3 meshNormal = deckShell.GetNormal(entry.plHd);
        if (meshNormal.GetSquareLength() <= KxTolerance * KxTolerance) {
            meshNormal.Set(0.0, 1.0, 0.0);
        }
        KxVec3 world = crs;
        if (owner != nullptr) {
            owner->GetMatrix().Mul(world, crs, 1.0);
            normal = TurnDirection(owner->GetMatrix(), meshNormal);
        } else {
            normal = meshNormal;
        }
        return world.y + KxTolerance;
    }
    normal.Set(0.0, 1.0, 0.0);
    return 0.0;
}

KXBOOL WzAircraftCarrierProperty::LandedOnTheDeck(const KxVec3 &previous, const KxVec3 &current, const KxVec3 &gear1, const KxVec3 &gear2,
                                                  const KxVec3 &gear3) const
{
    KxVec3 normal;
    const double d = GetDeckHeightAndNormal(normal, current) + KxTolerance;
    if (gear1.y > d && gear2.y > d && gear3.y > d) {
        return KXFALSE;
    }
    if (previous.y < d || previous.y < current.y) {
        return KXFALSE;
    }
    return IsOnDeck(current);
}

KXBOOL WzAircraftCarrierProperty::IsOnArrester(const KxVec3 &point) const
{
    return IsOnSomething(arrester, point);
}

KXBOOL WzAircraftCarrierProperty::IsOnCatapult(const KxVec3 &point) const
{
    return IsOnSomething(catapult, point);
}

// The point, brought into ship axes about the ship's position and lifted to the height of
// the outline's first corner, lies strictly inside the outline. Never for a dead ship, a
// point beyond the ship's outside radius or an outline of fewer than three corners.
KXBOOL WzAircraftCarrierProperty::IsOnSomething(const KxArray<KxVec3> &outline, const KxVec3 &point) const
{
    if (owner == nullptr || owner->IsAlive() != KXTRUE || outline.GetN() < 3) {
        return KXFALSE;
    }
    const KxVec3 rel = point - owner->GetPosition();
    if (rel.GetLength() > owner->GetOutsideRadius()) {
        return KXFALSE;
    }
    KxVec3 local;
    owner->GetAttitude().MulInverse(local, rel);
    local.y = outline[0].y;
    return KxCheckInsidePolygon3(local, (long)outline.GetN(), outline.GetArray()) == KXINSIDE ? KXTRUE : KXFALSE;
}

int WzAircraftCarrierProperty::FindAirplane(const WzAirplane *airplane) const
{
    for (long i = 0; i < (long)airplaneLoaded.GetN(); ++i) {
        if (airplaneLoaded[i] == airplane) {
            return (int)i;
        }
    }
    return -1;
}

int WzAircraftCarrierProperty::FindGround(const WzGround *ground) const
{
    for (long i = 0; i < (long)groundLoaded.GetN(); ++i) {
        if (groundLoaded[i] == ground) {
            return (int)i;
        }
    }
    return -1;
}

KXBOOL WzAircraftCarrierProperty::IsAirplaneLoaded(const WzAirplane *airplane) const
{
    return FindAirplane(airplane) >= 0 ? KXTRUE : KXFALSE;
}

KXBOOL WzAircraftCarrierProperty::IsGroundLoaded(const WzGround *ground) const
{
    return FindGround(ground) >= 0 ? KXTRUE : KXFALSE;
}

// An airplane on another carrier leaves that one first. Its velocity becomes relative to
// the ship: zero when it moves at less than half the ship's speed, otherwise the difference.
// KXFALSE, nothing changed, when it is already carried or has no property.
KXBOOL WzAircraftCarrierProperty::LoadAirplane(WzAirplane *airplane, WzSimulationLookup &sim)
{
    WzAirplaneProperty *prop = sim.GetAirplaneProperty(airplane);
    if (prop == nullptr || owner == nullptr) {
        return KXFALSE;
    }
    WzGround *ship = owner->GetOwner();
    WzGround *previousCarrier = prop->OnThisCarrier();
    if (previousCarrier != nullptr && previousCarrier != ship) {
        WzGroundProperty *other = sim.GetGroundProperty(previousCarrier);
        if (other != nullptr && other->GetAircraftCarrierProperty() != nullptr && other->GetAircraftCarrierProperty() != this) {
            other->GetAircraftCarrierProperty()->UnloadAirplane(airplane, sim);
        }
    }
    if (IsAirplaneLoaded(airplane) == KXTRUE) {
        return KXFALSE;
    }
    const KxVec3 shipVelocity = GetShipVelocity();
    KxVec3 v;
    prop->GetVelocity(v);
    const KxVec3 relative = (v.GetSquareLength() < 0.25 * shipVelocity.GetSquareLength()) ? KxVec3(0.0, 0.0, 0.0) : v - shipVelocity;
    prop->AfterLoadedOnCarrier(ship);
    prop->SetVelocity(relative);
    airplaneLoaded.AppendItem(airplane);
    cargoLookup = &sim;
    return KXTRUE;
}

KXBOOL WzAircraftCarrierProperty::UnloadAirplane(WzAirplane *airplane, WzSimulationLookup &sim)
{
    const int index = FindAirplane(airplane);
    if (index < 0) {
        return KXFALSE;
    }
    airplaneLoaded.Delete(index);
    WzAirplaneProperty *prop = sim.GetAirplaneProperty(airplane);
    if (prop != nullptr) {
        KxVec3 v;
        prop->GetVelocity(v);
        prop->SetVelocity(v + GetShipVelocity());
        prop->AfterUnloadedFromCarrier();
    }
    return KXTRUE;
}

// Walks the chain of carriers under this ship. A chain that comes back on itself (links set
// by hand) ends the walk at the repeat.
KXBOOL WzAircraftCarrierProperty::CarriesThisShip(const WzGround *ground, const WzSimulationLookup &sim) const
{
    KxArray<const WzGroundProperty *> visited;
    const WzGroundProperty *prop = owner;
    while (prop != nullptr) {
        for (const WzGroundProperty *seen : visited) {
            if (seen == prop) {
                return KXFALSE;
            }
        }
        visited.AppendItem(prop);
        WzGround *carrier = prop->OnThisCarrier();
        if (carrier == nullptr) {
            return KXFALSE;
        }
        if (carrier == ground) {
            return KXTRUE;
        }
        prop = sim.GetGroundProperty(carrier);
    }
    return KXFALSE;
}

KXBOOL WzAircraftCarrierProperty::LoadGround(WzGround *ground, WzSimulationLookup &sim)
{
    WzGroundProperty *prop = sim.GetGroundProperty(ground);
    if (prop == nullptr || owner == nullptr || prop == owner || ground == owner->GetOwner() || CarriesThisShip(ground, sim) == KXTRUE) {
        return KXFALSE;
    }
    if (IsGroundLoaded(ground) == KXTRUE) {
        KxPrintf("Error!  WzAircraftCarrierProperty::LoadGround()\n");
        KxPrintf("  [%s](%d) is already loaded.\n", prop->GetIdentifier(), (int)sim.GetGroundSearchKey(ground));
        return KXFALSE;
    }
    groundLoaded.AppendItem(ground);
    cargoLookup = &sim;
    prop->AfterLoadedOnCarrier(owner->GetOwner());
    return KXTRUE;
}

KXBOOL WzAircraftCarrierProperty::UnloadGround(WzGround *ground, WzSimulationLookup &sim)
{
    WzGroundProperty *prop = sim.GetGroundProperty(ground);
    const int index = FindGround(ground);
    if (index < 0) {
        KxPrintf("Error!  WzAircraftCarrierProperty::UnloadGround()\n");
        KxPrintf("  [%s](%d) is not loaded.\n", prop != nullptr ? prop->GetIdentifier() : "", (int)sim.GetGroundSearchKey(ground));
        return KXFALSE;
    }
    groundLoaded.DeleteBySwapping(index);
    if (prop != nullptr) {
        prop->AfterUnloadedFromCarrier();
    }
    return KXTRUE;
}

void WzAircraftCarrierProperty::ForceClearLoadedObject(void)
{
    airplaneLoaded.CleanUp();
    groundLoaded.CleanUp();
    cargoLookup = nullptr;
}

void WzAircraftCarrierProperty::MoveCargoAndILS(const KxMatrix4x4 &newMatrix, const KxMatrix4x4 &previousMatrix, const double &)
{
    KxMatrix4x4 inversePrevious = previousMatrix;
    if (inversePrevious.Invert() != KXOK) {
        return;  // a singular placement carries nothing anywhere sensible
    }
    KxMatrix4x4 carry;
    KxMulMatrix(carry, newMatrix, inversePrevious);

    WzSimulationLookup *sim = cargoLookup;
    for (long i = 0; sim != nullptr && i < (long)airplaneLoaded.GetN(); ++i) {
        WzAirplane *airplane = airplaneLoaded[i];
        WzAirplaneProperty *prop = sim->GetAirplaneProperty(airplane);
        if (prop == nullptr || sim->IsPlayingRecord(airplane) == KXTRUE) {
            continue;
        }
        KxVec3 pos;
        carry.Mul(pos, prop->GetPosition(), 1.0);
        prop->SetPositionAndAttitude(pos, TurnAttitude(carry, prop->GetAttitude()));
        sim->AfterMovedWithCarrier(airplane);
    }
    for (long i = 0; sim != nullptr && i < (long)groundLoaded.GetN(); ++i) {
        WzGround *ground = groundLoaded[i];
        WzGroundProperty *prop = sim->GetGroundProperty(ground);
        if (prop == nullptr || sim->IsPlayingRecord(ground) == KXTRUE) {
            continue;
        }
        KxVec3 pos;
        carry.Mul(pos, prop->GetPosition(), 1.0);
        prop->SetPositionAndAttitude(pos, TurnAttitude(carry, prop->GetAttitude()));
    }

    KxVec3 ilsPos;
    newMatrix.Mul(ilsPos, ilsLocalPosition, 1.0);
    ils.Set(ilsPos, TurnAttitude(newMatrix, ilsLocalAttitude), ilsRange);
}

// A ship without a motion path cruises at its maximum speed; when the timer runs out it
// turns at its maximum turn rate until it heads about the other way (within one and a half
// steps of the target), then cruises again.
KXRESULT WzAircraftCarrierProperty::Maneuver(const double &dt)
{
    if (owner == nullptr) {
        return KXOK;
    }
    const double heading = owner->GetAttitude().h();
    if (maneuverState == 0) {
        maneuverTimer -= dt;
        owner->SetRelativeVelocity(KxVec3(0.0, 0.0, owner->GetMaxSpeed()));
        if (maneuverTimer > 0.0) {
            owner->SetRotation(0.0);
        } else {
            maneuverState = 1;
            maneuverTargetHeading = heading + M_PI;
            owner->SetRotation(owner->GetMaxRotation());
        }
    } else if (cos(dt * owner->GetRotation() * 1.5) <= cos(maneuverTargetHeading - heading)) {
        maneuverState = 0;
        maneuverTimer = cruiseTime;
        owner->SetRotation(0.0);
    } else {
        owner->SetRotation(owner->GetMaxRotation());
    }
    return KXOK;
}

void WzAircraftCarrierProperty::DrawBridge(const KxMatrix4x4 &viewMatrix) const
{
    if (owner == nullptr) {
        return;
    }
    KxVec3 pos;
    viewMatrix.Mul(pos, owner->GetPosition(), 1.0);
    bridgeVisual.Draw(pos, TurnAttitude(viewMatrix, owner->GetAttitude()));
}
