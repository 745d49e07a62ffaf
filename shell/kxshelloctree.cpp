/*
 * Answers inside/outside queries from the leaves of an octree built over a shell. BuildOctree
 * splits the cells that polygons touch and then traverses the tree, where TraverseFunc runs the
 * solid test on a leaf without a side and hands a definite answer to the neighbours, sparing them
 * the test. SpreadInsideOutside finds the cell next door and SpreadInsideOutsideInverse fills it,
 * each calling the other until the depth is used up or a classified leaf stops them. Boundary
 * leaves must be marked before the traverse, because they keep a side from passing through the
 * surface.
 */
#include "shell/kxshelloctree.h"

#include "base/kxloopcounter.h"
#include "base/kxonememoryblock.h"
#include "base/kxprintf.h"

namespace {

// Budget of one spread: moving on from a filled leaf and descending a level each use one, which
// bounds the mutual recursion.
const int SpreadDepth = 16;
const int Direction[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};

// The octant moved one step along d, or -1 when the step leaves the parent.
int MoveOctant(int octant, int dx, int dy, int dz)
{
    // Bits 0, 1 and 2 of the octant are the upper half in x, y and z. Octant 3 is (1, 1, 0), so a
    // step of +z gives 7 and a step of +x gives -1.
    const int ix = (octant & 1) + dx, iy = ((octant >> 1) & 1) + dy, iz = ((octant >> 2) & 1) + dz;
    if (ix < 0 || 1 < ix || iy < 0 || 1 < iy || iz < 0 || 1 < iz) {
        return -1;
    }
    return ix + 2 * iy + 4 * iz;
}

}  // namespace

KXSIDE KxShellOctree::CheckInside(const KxVec3 &pos) const
{
    if (root == nullptr) {
        return KXOUTSIDE;
    }
    KxVec3 leafMin, leafMax;
    const Node *leaf = root->Seek(leafMin, leafMax, pos, boxMin, boxMax);
    return (leaf == nullptr ? KXOUTSIDE : leaf->nodeValue);
}

// An undecided answer is kept by the leaf but never spread: every neighbour would still be
// unclassified and take it, and the same leaves would be visited over and over.
KXRESULT KxShellOctree::TraverseFunc(Node *node, const KxVec3 &mn, const KxVec3 &mx, int cmd, int)
{
    if (cmd != -1) {
        return KXERR;
    }
    if (node->nodeValue != KXUNKNOWNSIDE || node->children != nullptr) {
        return KXOK;
    }
    const KXSIDE side = shell->CheckInsideSolid((mn + mx) * 0.5, nullptr, nullptr, KXFALSE);
    node->nodeValue = side;
    ++nSolidTest;
    if (side == KXINSIDE || side == KXOUTSIDE) {
        for (const int *d : Direction) {
            SpreadInsideOutside(node, d[0], d[1], d[2], side, SpreadDepth);
        }
    }
    return KXOK;
}

KXRESULT KxShellOctree::SpreadInsideOutside(Node *node, int dx, int dy, int dz, KXSIDE side, int depth)
{
    if (depth <= 0 || node->parent == nullptr) {
        return KXOK;
    }
    const int next = MoveOctant(node->GetOctant(), dx, dy, dz);
    if (0 <= next) {
        return SpreadInsideOutsideInverse(&node->parent->children[next], dx, dy, dz, side, depth);
    }
    // Climbs to the nearest ancestor that has a sibling in this direction; arriving at the root
    // means the face of the box. With depth 1 the sibling takes the side only if it is itself a
    // leaf, and nothing spreads on from there.
    for (Node *m = node->parent; m->parent != nullptr; m = m->parent) {
        const int across = MoveOctant(m->GetOctant(), dx, dy, dz);
        if (0 <= across) {
            return SpreadInsideOutsideInverse(&m->parent->children[across], dx, dy, dz, side, 1);
        }
    }
    return KXOK;
}

KXRESULT KxShellOctree::SpreadInsideOutsideInverse(Node *node, int dx, int dy, int dz, KXSIDE side, int depth)
{
    if (depth <= 0) {
        return KXOK;
    }
    if (node->children == nullptr) {
        if (node->nodeValue == KXUNKNOWNSIDE) {
            // Set before spreading on, so that a path leading back to this leaf finds it
            // classified and stops.
            node->nodeValue = side;
            ++nSpread;
            for (const int *d : Direction) {
                if (d[0] != -dx || d[1] != -dy || d[2] != -dz) {
                    SpreadInsideOutside(node, d[0], d[1], d[2], side, depth - 1);
                }
            }
        }
        return KXOK;
    }
    // The four children on the face that the travel enters.
    static const int entry[6][4] = {{1, 5, 3, 7}, {0, 4, 2, 6}, {2, 6, 3, 7}, {0, 4, 1, 5}, {4, 6, 5, 7}, {0, 2, 1, 3}};
    // Travel along -x enters through the upper x face, so face 0 lists the octants with bit 0 set.
    const int face = (dx == -1 ? 0 : dx == 1 ? 1 : dy == -1 ? 2 : dy == 1 ? 3 : dz == -1 ? 4 : 5);
    for (int c : entry[face]) {
        SpreadInsideOutsideInverse(&node->children[c], dx, dy, dz, side, depth - 1);
    }
    return KXOK;
}

KXRESULT KxShell::BuildOctree(KxShellOctree &oct, int nLevel, double bbxScale) const
{
    KxOneMemoryBlock<KxVec3, 64> buffer;
    KxLoopCounter ctr;
    Encache();

    KxVec3 mn, mx;
    GetBoundingBox(mn, mx);
    const KxVec3 m = (mn + mx) * 0.5;
    // Scales the box about its centre: 0 to 10 with a scale of 1.2 becomes -1 to 11. Subdivision,
    // traverse and later lookups must all be given this same box.
    mn = (mn - m) * bbxScale + m;
    mx = (mx - m) * bbxScale + m;

    oct.Release();
    oct.shell = this;
    oct.boxMin = mn;
    oct.boxMax = mx;
    oct.root = new (std::nothrow) KxShellOctree::Node;
    if (oct.root == nullptr) {
        return KXERR;
    }
    oct.root->nodeValue = KXUNKNOWNSIDE;

    const int maxNVtx = GetMaxNumVertexOfPolygon();
    KxVec3 *vtx = buffer.GetMemoryBlock(maxNVtx < 1 ? 1 : maxNVtx);
    if (vtx == nullptr) {
        return KXERR;
    }

    KxPrintf("Building Octree\n");
    KxPrintf("  Marking boundary nodes\n");
    const long long nPlg = GetNumPolygon();
    ctr.BeginCounter(nPlg);
    for (long long i = 0; i < nPlg; ++i) {
        ctr.Increment();
        const PolygonHandle plHd = polygonArray.GetObjectHandleFromIndex((long)i);
        const int nVtx = GetNumVertexOfPolygon(plHd);
        if (nVtx < 1 || GetVertexListOfPolygon(vtx, maxNVtx, plHd) != KXOK) {
            continue;
        }
        KxCollisionOfPolygon coll;
        coll.SetPolygon1(nVtx, vtx);
        if (oct.root->SubdivideByPolygon(mn, mx, coll, nLevel, KXBOUNDARY, KXUNKNOWNSIDE) != KXOK) {
            ctr.EndCounter();
            KxErrOut("KxShell::BuildOctree()\n  Out of memory.\n");
            return KXERR;
        }
    }
    ctr.EndCounter();

    KxPrintf("  Marking Outside/Inside\n");
    oct.CallTraverse(KXTRUE, oct.root, mn, mx, -1, 0);
    KxPrintf("  Done.\n");
    return KXOK;
}
