/*
 * Sorts the maps of a scenery tree into groups that lie in one plane, and lists the heights at
 * which the maps sit. Both walks run depth first: a scenery places itself under the matrix handed
 * down, deals with its own maps, then hands its own matrix to its children. The groups are
 * returned or kept in mapDrawingOrder; the heights are gathered unsorted in mapElevationCache,
 * then sorted and thinned there.
 */
#include <cmath>

#include "base/kxprintf.h"
#include "base/kxquicksort.h"
#include "base/kxtolerance.h"
#include "scenery/kxscenery.h"

namespace {

// The owner-to-world matrix times the placement of one item: translation, then heading,
// pitch and bank.
KxMatrix4x4 Place(const KxMatrix4x4 &parent, const KxSceneryItem &item)
{
    KxMatrix4x4 m = parent;
    m.Translate(item.pos);
    m.RotateXZ(item.att.h());
    m.RotateZY(item.att.p());
    m.RotateXY(item.att.b());
    return m;
}

}  // namespace

void KxScenery::MakeMapDrawingOrder(MapDrawingOrder &order, const KxMatrix4x4 &parentMatrix, double planeTolerance) const
{
    const KxMatrix4x4 sceneryMatrix = Place(parentMatrix, *this);
    for (const DrwItem *i = mapList.GetFirst(); i != nullptr; i = i->GetNext()) {
        const KxMatrix4x4 mapMatrix = Place(sceneryMatrix, i->value);
        KxVec3 o, n;
        // The last argument tells a point from a direction: 1.0 lets the translation act, 0.0
        // leaves only the turning, so o is a place and n a normal.
        mapMatrix.Mul(o, KxVec3(0.0, 0.0, 0.0), 1.0);
        mapMatrix.Mul(n, KxVec3(0.0, 1.0, 0.0), 0.0);
        MapDrawingInfo info;
        info.sceneryMatrix = sceneryMatrix;
        // The entry points into mapList, so an order can be used only while its maps stay in their
        // lists.
        info.map = &i->value;
        bool joined = false;
        // A map may join several groups: each is compared with its opening map only.
        for (SamePlaneMapGroup &g : order.groupList) {
            // Both tests are strict. With a normal of (0, 1, 0), a plane at height 10 and a
            // planeTolerance of 0.5, a map at 10.3 joins and one at 10.8 does not. An upside-down
            // map differs by (0, 2, 0), square length 4, and stays out. A planeTolerance of 0
            // joins nothing.
            if ((g.planeNormal - n).GetSquareLength() < KxTolerance * KxTolerance && std::fabs((o - g.planeOrigin) * g.planeNormal) < planeTolerance) {
                g.drawingInfo.AppendItem(info);
                joined = true;
            }
        }
        if (!joined) {
            SamePlaneMapGroup g;
            g.planeOrigin = o;
            g.planeNormal = n;
            g.drawingInfo.AppendItem(info);
            order.groupList.Append(std::move(g));
        }
    }
    for (const ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        // The same order goes down the tree, so a child's map can join a group that its parent
        // opened.
        c->value.MakeMapDrawingOrder(order, sceneryMatrix, planeTolerance);
    }
}

KxScenery::MapDrawingOrder KxScenery::MakeMapDrawingOrder(const KxMatrix4x4 &parentMatrix, double planeTolerance) const
{
    MapDrawingOrder order;
    MakeMapDrawingOrder(order, parentMatrix, planeTolerance);
    KxPrintf("%d same-plane map groups.\n", (int)order.groupList.GetN());
    return order;
}

void KxScenery::CacheMapDrawingOrder(double planeTolerance)
{
    MapDrawingOrder order = MakeMapDrawingOrder(KxMatrix4x4(), planeTolerance);
    mapDrawingOrder.groupList.MoveFrom(order.groupList);
    mapDrawingOrder.cached = KXTRUE;
}

void KxScenery::CalculateMapElevationCache(KxArray<double, 1> &list, const KxMatrix4x4 &parentMatrix) const
{
    const KxMatrix4x4 sceneryMatrix = Place(parentMatrix, *this);
    for (const DrwItem *i = mapList.GetFirst(); i != nullptr; i = i->GetNext()) {
        KxVec3 p;
        sceneryMatrix.Mul(p, i->value.pos, 1.0);  // the map's own attitude plays no part
        list.AppendItem(p.y);
    }
    for (const ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        c->value.CalculateMapElevationCache(list, sceneryMatrix);
    }
}

void KxScenery::CalculateMapElevationCache()
{
    // The recursive overload only appends, so old heights must go first.
    mapElevationCache.CleanUp();
    CalculateMapElevationCache(mapElevationCache, KxMatrix4x4());
    if (mapElevationCache.GetN() > 1) {
        KxQuickSort((long)mapElevationCache.GetN(), mapElevationCache.GetArray(), nullptr);
    }
    // A run of heights each closer than KxTolerance to the next collapses to its lowest.
    for (long i = (long)mapElevationCache.GetN() - 1; i >= 1; --i) {
        // Walking down from the top keeps the indices still to come valid after a delete. Heights
        // 0, 0.6 and 1.2 times the tolerance leave only 0, although the last is further than the
        // tolerance from it.
        if (mapElevationCache[i] - mapElevationCache[i - 1] < KxTolerance) {
            mapElevationCache.Delete(i);
        }
    }
}
