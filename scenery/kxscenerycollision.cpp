/*
 * Finds the shell in a scenery tree that collides with another shell or with a line segment, and
 * tells whether a point lies near a shell's bounding box. Each test brings its input into the
 * scenery's coordinates, rejects it against bbx, tries the scenery's own shells and then recurses
 * into the child sceneries. Since that first rejection skips the children as well, bbx has to
 * enclose their shells too. The search stops at the first match in list order.
 */
#include "base/kxtolerance.h"
#include "geometry/kxcollisionofpolygon.h"
#include "geometry/kxinsidetest.h"
#include "scenery/kxscenery.h"

namespace {

// The matrix that takes coordinates given through toOwner into the item's own coordinates.
KxMatrix4x4 IntoItem(const KxSceneryItem &item, const KxMatrix4x4 &toOwner)
{
    KxMatrix4x4 m;
    m.MultiplyInverse(item.pos, item.att);
    // The right-hand matrix acts first: a point goes through toOwner, then through the inverse of
    // the item's placement. With toOwner as identity and an unrotated item at (10,0,0), the point
    // (12,0,0) becomes (2,0,0).
    KxMulMatrix(m, m, toOwner);
    return m;
}

// The bits of i choose the low or high end per axis: bit 2 for x, bit 1 for y, bit 0 for z. For i
// = 5 (binary 101) the corner is high x, low y, high z.
void Corners(KxVec3 out[8], const KxVec3 box[2], const KxMatrix4x4 &m)
{
    for (int i = 0; i < 8; ++i) {
        m.Mul(out[i], KxVec3(box[(i >> 2) & 1].x, box[(i >> 1) & 1].y, box[i & 1].z), 1.0);
    }
}

}  // namespace

// Returns the first colliding shell, not the closest one, or null when there is none. shellToOwner
// takes shl's coordinates into those of this scenery's owner.
const KxSceneryShell *KxScenery::CheckShellCollision(const KxShell &shl, const KxMatrix4x4 &shellToOwner) const
{
    const KxMatrix4x4 shellToScenery = IntoItem(*this, shellToOwner);
    KxVec3 box[2], corner[8];
    shl.GetBoundingBox(box);
    // Once rotated, the box is no longer parallel to the axes, so its two end points would not
    // describe its extent; all eight corners are needed.
    Corners(corner, box, shellToScenery);
    if (KxCheckOutsideBoundingBox(bbx, 8, corner) == KXTRUE) {
        return nullptr;
    }
    for (const ShlItem *i = shlList.GetFirst(); i != nullptr; i = i->GetNext()) {
        const KxSceneryShell &item = i->value;
        const KxMatrix4x4 shellToItem = IntoItem(item, shellToScenery);
        // Starts again from shl's own box, because shellToItem already includes the step into the
        // scenery.
        Corners(corner, box, shellToItem);
        const KxShellExt &target = item.GetCollisionShell();
        KxVec3 targetBox[2];
        target.GetBoundingBox(targetBox);
        if (KxCheckOutsideBoundingBox(targetBox, 8, corner) == KXTRUE) {
            continue;
        }
        KxArray<KxVec3, 16> moving, other;
        for (KxShell::PolygonHandle pl = shl.FindNextPolygon(KxShell::PolygonHandle()); !pl.IsNull(); pl = shl.FindNextPolygon(pl)) {
            int nVtx = 0;
            const KxShell::VertexHandle *vtx = nullptr;
            if (shl.GetPolygon(nVtx, vtx, pl) != KXOK || nVtx <= 0) {
                continue;
            }
            moving.CleanUp();
            for (int k = 0; k < nVtx; ++k) {
                KxVec3 p;
                shl.GetVertexPosition(p, vtx[k]);
                // The polygon is moved into the item's coordinates, where the lattice and the
                // target's vertices already are; the target's polygons then need no
                // transformation.
                shellToItem.Mul(p, p, 1.0);
                moving.AppendItem(p);
            }
            KxCollisionOfPolygon test;
            test.SetPolygon1(moving.GetN(), moving.GetArray());
            // The lattice only narrows the choice to polygons that might intersect; CheckCollision
            // below decides.
            const KxArray<KxShell::PolygonHandle> candidates = item.collLattice.GetPolygonIntersectionCandidate(moving.GetN(), moving.GetArray());
            for (const KxShell::PolygonHandle cand : candidates) {
                int nCand = 0;
                const KxShell::VertexHandle *cv = nullptr;
                if (target.GetPolygon(nCand, cv, cand) != KXOK || nCand <= 0) {
                    continue;
                }
                other.CleanUp();
                for (int k = 0; k < nCand; ++k) {
                    KxVec3 p;
                    target.GetVertexPosition(p, cv[k]);
                    other.AppendItem(p);
                }
                test.SetPolygon2(other.GetN(), other.GetArray());
                if (test.CheckCollision() == KXTRUE) {
                    return &item;
                }
            }
        }
    }
    for (const ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        // A child's owner is this scenery, so shellToScenery serves as the child's shellToOwner.
        if (const KxSceneryShell *hit = c->value.CheckShellCollision(shl, shellToScenery)) {
            return hit;
        }
    }
    return nullptr;
}

// On a hit, itsc is given in the same coordinates as p1 and p2; when null is returned, itsc is
// left unchanged.
const KxSceneryShell *KxScenery::CheckShellCollision(KxVec3 &itsc, const KxVec3 &p1, const KxVec3 &p2, const KxMatrix4x4 &pointsToOwner) const
{
    const KxMatrix4x4 pointsToScenery = IntoItem(*this, pointsToOwner);
    KxVec3 seg[2];
    pointsToScenery.Mul(seg[0], p1, 1.0);
    pointsToScenery.Mul(seg[1], p2, 1.0);
    if (KxCheckOutsideBoundingBox(bbx, 2, seg) == KXTRUE) {
        return nullptr;
    }
    for (const ShlItem *i = shlList.GetFirst(); i != nullptr; i = i->GetNext()) {
        const KxSceneryShell &item = i->value;
        const KxMatrix4x4 pointsToItem = IntoItem(item, pointsToScenery);
        KxVec3 q[2];
        // Uses p1 and p2 rather than seg, since pointsToItem already contains the step into the
        // scenery; using seg would apply that step twice.
        pointsToItem.Mul(q[0], p1, 1.0);
        pointsToItem.Mul(q[1], p2, 1.0);
        KxVec3 targetBox[2];
        item.GetCollisionShell().GetBoundingBox(targetBox);
        if (KxCheckOutsideBoundingBox(targetBox, 2, q) == KXTRUE) {
            continue;
        }
        KxArray<KxVec3, 16> hit;
        KxArray<KxShell::PolygonHandle, 16> hitPl;
        if (item.collLattice.ShootFiniteRay(hit, hitPl, q[0], q[1], 0, nullptr, KXFALSE) == KXOK && hit.GetN() > 0) {
            KxVec3 back;
            // Undoes pointsToItem. If that matrix subtracts (10,0,0), a hit at (2,0,0) is reported
            // as (12,0,0). A shell whose matrix can't be inverted is passed over.
            if (pointsToItem.MulInverse(back, hit[0], 1.0) == KXOK) {
                itsc = back;
                return &item;
            }
        }
    }
    for (const ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        // The original points go down with the accumulated matrix, so the child's itsc already
        // comes back in the caller's coordinates and needs no further conversion.
        if (const KxSceneryShell *hit = c->value.CheckShellCollision(itsc, p1, p2, pointsToScenery)) {
            return hit;
        }
    }
    return nullptr;
}

KXBOOL KxScenery::GetShellCollisionByBoundingBox(const KxVec3 &p, double margin) const
{
    // The scenery's box is widened by the margin as well: a point within the margin of a
    // model at the edge of the tree lies outside the bare box.
    const KxVec3 own = ToItem(p);
    // A negative margin counts as zero here but shrinks the shell boxes below. With a margin of
    // -1, the scenery's box still grows by KxTolerance, while each shell's box loses 1 -
    // KxTolerance on every side.
    const double w = (margin > 0.0 ? margin : 0.0) + KxTolerance;
    const KxVec3 widen(w, w, w);
    if (KxCheckInsideBoundingBox3(own, bbx[0] - widen, bbx[1] + widen) != KXTRUE) {
        return KXFALSE;
    }
    const KxVec3 around(margin + KxTolerance, margin + KxTolerance, margin + KxTolerance);
    for (const ShlItem *i = shlList.GetFirst(); i != nullptr; i = i->GetNext()) {
        KxVec3 box[2];
        i->value.shell.GetBoundingBox(box);
        if (KxCheckInsideBoundingBox3(i->value.ToItem(own), box[0] - around, box[1] + around) == KXTRUE) {
            return KXTRUE;
        }
    }
    for (const ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        // The child expects a point in its owner's coordinates, which is own and not p.
        if (c->value.GetShellCollisionByBoundingBox(own, margin) == KXTRUE) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}
