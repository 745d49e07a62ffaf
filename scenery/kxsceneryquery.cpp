/*
 * Answers questions about a scenery tree by point, by region and by tag. Point queries carry the
 * point down: a scenery turns it into its own coordinates with ToItem and drops its whole branch
 * when its x/z box misses. Region, origin and point set functions go the other way and bring local
 * points out through GetTransformation. Tag searches and lists walk the items without any
 * geometry.
 */
#include <cstring>

#include "base/kxconstants.h"
#include "base/kxtolerance.h"
#include "scenery/kxscenery.h"

// The elevation, area and region queries. They read the tree only; see the class comment
// in kxscenery.h for the threading rules.

KXBOOL KxScenery::ContainsXZ(const KxVec3 &own) const
{
    // The height is ignored. The box is in this scenery's own coordinates, so the point must have
    // gone through ToItem first.
    return KxCheckInsideBoundingBox2(KxVec2(own.x, own.z), KxVec2(bbx[0].x, bbx[0].z), KxVec2(bbx[1].x, bbx[1].z));
}

// hit and best are shared by the whole recursion, and best is both the result so far and the bar
// to beat. Starting from 0.0, elevations of 3 and then 7 leave 7; an equal one found later does
// not replace the first.
void KxScenery::SearchElevation(const KxSceneryItem *&hit, double &best, KxVec3 *nom, const KxVec3 &p) const
{
    const KxVec3 own = ToItem(p);
    if (ContainsXZ(own) != KXTRUE) {
        return;
    }
    for (const EvgItem *i = evgList.GetFirst(); i != nullptr; i = i->GetNext()) {
        const KxSceneryElevationGrid &item = i->value;
        const KxVec3 q = item.ToItem(own);
        const KxVec3 *box = item.evg.bbx;
        if (KxCheckInsideBoundingBox2(KxVec2(q.x, q.z), KxVec2(box[0].x, box[0].z), KxVec2(box[1].x, box[1].z)) != KXTRUE) {
            continue;
        }
        double elv;
        int bx, bz, t;
        // bx, bz and t name the triangle that was hit. They are read below only after KXOK.
        if (item.evg.GetElevation(elv, bx, bz, t, q) == KXOK && elv > best) {
            best = elv;
            hit = &item;
            if (nom != nullptr) {
                KxVec3 n;
                item.evg.GetTriangleNormal(n, bx, bz, t);
                item.att.Mul(n, n);
                // The normal starts in the grid's coordinates. The grid's attitude turns it first,
                // then that of this scenery and of each owner up to the root; turns do not
                // commute, so the order must stay from inner to outer.
                for (const KxScenery *s = this; s != nullptr; s = s->owner) {
                    s->att.Mul(n, n);
                }
                n.Normalize();
                *nom = n;
            }
        }
    }
    for (const ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        // The children are placed relative to this scenery, so they get own and not p.
        c->value.SearchElevation(hit, best, nom, own);
    }
}

double KxScenery::GetElevation(const KxSceneryItem *&itemHit, const KxVec3 &p) const
{
    itemHit = nullptr;
    double best = 0.0;
    SearchElevation(itemHit, best, nullptr, p);
    return best;
}

KXRESULT KxScenery::GetElevationAndNormal(const KxSceneryItem *&itemHit, double &elv, KxVec3 &nom, const KxVec3 &p) const
{
    // The result is KXOK even when no grid is hit. A null itemHit is what tells the caller so; elv
    // is then 0.0 and nom points up.
    itemHit = nullptr;
    elv = 0.0;
    nom = KxYVec();
    SearchElevation(itemHit, elv, &nom, p);
    return KXOK;
}

KXSCNAREATYPE KxScenery::SearchArea(const KxVec3 &p) const
{
    const KxVec3 own = ToItem(p);
    if (ContainsXZ(own) != KXTRUE) {
        return KXSCNAREA_NOAREA;
    }
    // Children are asked before the scenery's own point sets, so the deeper area wins.
    for (const ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        const KXSCNAREATYPE a = c->value.SearchArea(own);
        if (a != KXSCNAREA_NOAREA) {
            return a;
        }
    }
    // Read from the last to the first, so that a later set lies over an earlier one: a WATER pond
    // listed after the LAND around it is found as WATER. A set without an area type is passed over
    // and hides nothing.
    for (const PstItem *i = pstList.GetLast(); i != nullptr; i = i->GetPrev()) {
        const KxSceneryPointSet &pst = i->value;
        if (KXSCNAREA_NOAREA == pst.areaType) {
            continue;
        }
        const KxVec3 q = pst.ToItem(own);
        if (KXINSIDE == pst.CheckInsidePolygon(q.x, q.z)) {
            return pst.areaType;
        }
    }
    return KXSCNAREA_NOAREA;
}

KXSCNAREATYPE KxScenery::GetAreaTypeFromPoint(const KxVec3 &p) const
{
    const KXSCNAREATYPE a = SearchArea(p);
    // The recursion runs through SearchArea, so only the default of the scenery that was asked
    // applies, not that of a child.
    return (a != KXSCNAREA_NOAREA) ? a : defAreaType;
}

KXSCNAREATYPE KxScenery::GetAreaTypeFromString(const char *text)
{
    // The match is exact: "water", like null, gives KXSCNAREA_NOAREA.
    if (text != nullptr && 0 == strcmp(text, "WATER")) {
        return KXSCNAREA_WATER;
    }
    if (text != nullptr && 0 == strcmp(text, "LAND")) {
        return KXSCNAREA_LAND;
    }
    return KXSCNAREA_NOAREA;
}

const char *KxScenery::GetAreaTypeString(int t)
{
    return (KXSCNAREA_WATER == t) ? "WATER" : (KXSCNAREA_LAND == t) ? "LAND" : "NOAREA";
}

KXRESULT KxScenery::GetRegionRect(KxVec3 rect[4], const KxSceneryRectRegion *rgn) const
{
    const KxMatrix4x4 m = GetTransformation(rgn);
    // The corners go round the rectangle, so neighbours in rect share an edge. The y of min and
    // max is a z here.
    m.Mul(rect[0], KxVec3(rgn->min.x, 0.0, rgn->min.y), 1.0);
    m.Mul(rect[1], KxVec3(rgn->max.x, 0.0, rgn->min.y), 1.0);
    m.Mul(rect[2], KxVec3(rgn->max.x, 0.0, rgn->max.y), 1.0);
    m.Mul(rect[3], KxVec3(rgn->min.x, 0.0, rgn->max.y), 1.0);
    return KXOK;
}

KxVec3 KxScenery::GetRectRegionCenter(const KxSceneryRectRegion *rgn) const
{
    KxVec3 rect[4];
    GetRegionRect(rect, rgn);
    // The mean of the moved corners is the moved centre. Unmoved, x from 0 to 10 and z from 0 to 4
    // give (5, 0, 2).
    return (rect[0] + rect[1] + rect[2] + rect[3]) / 4.0;
}

KXBOOL KxScenery::IsInsideRectRegion(const KxVec3 &p, const KxSceneryRectRegion *rgn) const
{
    const KxMatrix4x4 m = GetTransformation(rgn);
    KxVec3 q;
    // The point is taken back into the region's coordinates, where the rectangle lies along the
    // axes, so a turned region needs no special test. A matrix that cannot be inverted counts as
    // outside.
    if (m.MulInverse(q, p, 1.0) != KXOK) {
        return KXFALSE;
    }
    return KxCheckInsideBoundingBox2(KxVec2(q.x, q.z), rgn->min, rgn->max);
}

KXRESULT KxScenery::GetOrigin(KxVec3 &o, const KxSceneryItem *item) const
{
    GetTransformation(item).Mul(o, KxOrigin(), 1.0);
    return KXOK;
}

KXRESULT KxScenery::GetFirstPointOfPointSet(KxVec3 &p, const KxSceneryPointSet *pst) const
{
    // An empty set has no pointList[0] to read; p is left as it was.
    if (pst->GetNumPoint() <= 0) {
        return KXERR;
    }
    GetTransformation(pst).Mul(p, pst->pointList[0], 1.0);
    return KXOK;
}

const KxSceneryGndObj *KxScenery::SearchGndObjByTag(const char *tag) const
{
    if (tag == nullptr) {
        return nullptr;
    }
    // The scenery's own objects come before those of its children, so of several with one tag the
    // nearest to the start of this walk is returned.
    for (const GndItem *i = gndList.GetFirst(); i != nullptr; i = i->GetNext()) {
        if (0 == strcmp(i->value.tag.Txt(), tag)) {
            return &i->value;
        }
    }
    for (const ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        const KxSceneryGndObj *g = c->value.SearchGndObjByTag(tag);
        if (g != nullptr) {
            return g;
        }
    }
    return nullptr;
}

void KxScenery::MakeListOfGndObj(KxArray<const KxSceneryGndObj *> &list) const
{
    Collect(list, &KxScenery::gndList, [](const KxSceneryItem &) { return true; });
}

void KxScenery::MakeListOfAir(KxArray<const KxSceneryAir *> &list) const
{
    Collect(list, &KxScenery::airList, [](const KxSceneryItem &) { return true; });
}

void KxScenery::MakeListOfPointSet(KxArray<const KxSceneryPointSet *> &list) const
{
    Collect(list, &KxScenery::pstList, [](const KxSceneryItem &) { return true; });
}
