/*
 * Creates, finds, copies and clears the air routes held by a tree of sceneries. Each scenery keeps
 * its own routes in airRouteList and its children in scnList, so searching and clearing go down
 * through the children too. FindAllSceneryAndAirRoutePair takes copies of the routes together with
 * the address of the scenery each belongs to, and ApplySceneryAndAirRoutePair empties the tree and
 * rebuilds it from such pairs.
 */
#include <cstring>

#include "scenery/kxscenery.h"

void KxSceneryAirRoute::RouteSegment::Initialize()
{
    segmentType = ROUTE_SEGMENT_NONE;
    label.Set("");
    altitude = 0.0;
    beginApproachDist = 36000.0;
    extraAltitude = 609.6304790733617;
    takeOffClimbAltitude = 609.6304790733617;
    ilsList.CleanUp();
    // ClearCache leaves cachedKey as it is, so a full reset has to set it here.
    cachedKey = -1;
    ClearCache();
}

void KxSceneryAirRoute::RouteSegment::ClearCache()
{
    cachedPos.Set(0.0, 0.0, 0.0);
    cachedObjKeyList.CleanUp();
    cachedPointSetList.CleanUp();
}

void KxSceneryAirRoute::Initialize()
{
    routeTag.Set("");
    segmentList.SetN(0);
}

long KxSceneryAirRoute::AddSequence(ROUTE_SEGMENT_TYPE t)
{
    // The count before Increment is the index of the new segment: with 3 segments present, n is 3
    // and the new one is segmentList[3]. If Increment fails the caller gets -1.
    const long n = (long)segmentList.GetN();
    if (segmentList.Increment() != KXOK) {
        return -1;
    }
    segmentList[n].Initialize();
    // Must follow Initialize, which sets the type back to ROUTE_SEGMENT_NONE.
    segmentList[n].segmentType = t;
    return n;
}

KxScenery::AirRouteHandle KxScenery::CreateAirRoute()
{
    const AirRouteHandle h = airRouteList.Create();
    KxSceneryAirRoute *route = airRouteList[h];
    if (route != nullptr) {
        route->Initialize();  // a recycled slot keeps its old contents
    }
    return h;
}

// Children are searched before this scenery's own routes, so when a tag occurs twice a child's
// route wins. The comparison is exact, including upper and lower case.
const KxSceneryAirRoute *KxScenery::FindAirRouteByTag(const char *tag) const
{
    if (tag == nullptr) {
        return nullptr;
    }
    for (const ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        if (const KxSceneryAirRoute *r = c->value.FindAirRouteByTag(tag)) {
            return r;
        }
    }
    for (AirRouteHandle h; airRouteList.MoveToNext(h) == KXOK;) {
        const KxSceneryAirRoute *r = airRouteList[h];
        if (r != nullptr && 0 == strcmp(r->routeTag, tag)) {
            return r;
        }
    }
    return nullptr;
}

KxSceneryAirRoute &KxSceneryAirRoute::operator=(const KxSceneryAirRoute &from)
{
    if (&from == this) {
        return *this;
    }
    routeTag = from.routeTag;
    const long long n = from.segmentList.GetN();
    // Room is secured before any segment is written, so a failed allocation leaves the segments as
    // they were.
    if (segmentList.Alloc(n) != KXOK) {
        return *this;
    }
    segmentList.SetN(n);
    for (long long i = 0; i < n; ++i) {
        segmentList[i] = from.segmentList[i];
    }
    return *this;
}

void KxScenery::FindAllAirRoute(KxArray<const KxSceneryAirRoute *> &list) const
{
    list.CleanUp();
    VisitRoutes([&list](const KxScenery &, const KxSceneryAirRoute &r) { list.AppendItem(&r); });
}

void KxScenery::ClearAllAirRoute()
{
    for (ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        c->value.ClearAllAirRoute();
    }
    airRouteList.CleanUp();
}

void KxScenery::FindAllSceneryAndAirRoutePair(KxArray<KxSceneryAndAirRoutePair> &list) const
{
    list.CleanUp();
    VisitRoutes([&list](const KxScenery &scn, const KxSceneryAirRoute &r) {
        KxSceneryAndAirRoutePair pair;
        pair.scenery = &scn;
        // The route is copied, not pointed to, so the pair outlives the ClearAllAirRoute that
        // begins ApplySceneryAndAirRoutePair.
        pair.airRoute = r;
        list.Append(std::move(pair));
    });
}

// Replaces the routes of the whole tree; with n of 0 it only clears them.
void KxScenery::ApplySceneryAndAirRoutePair(long n, const KxSceneryAndAirRoutePair pairs[])
{
    ClearAllAirRoute();
    for (long i = 0; i < n; ++i) {
        // The pair names its scenery as constant; found in this tree, which is being written.
        if (HoldsScenery(pairs[i].scenery) != KXTRUE) {
            continue;
        }
        KxScenery *scn = const_cast<KxScenery *>(pairs[i].scenery);
        KxSceneryAirRoute *route = scn->GetAirRoute(scn->CreateAirRoute());
        if (route != nullptr) {
            *route = pairs[i].airRoute;
        }
    }
}

// Compares addresses and never reads through scn, so a null pointer just gives KXFALSE.
KXBOOL KxScenery::HoldsScenery(const KxScenery *scn) const
{
    if (scn == this) {
        return KXTRUE;
    }
    for (const ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        if (c->value.HoldsScenery(scn) == KXTRUE) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}
