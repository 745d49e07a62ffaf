/*
 * Builds a terrain grid, derives its box and normals, and answers questions about its triangles.
 * NodeIds turns a block and triangle number into three nodes, and the corner order it gives is
 * what the normals, the height query and the neighbour search build on. Positions and heights are
 * worked out from the current elevations, whereas normals, centres and the box are stored. After a
 * direct change of elevations or triangulation, RecomputeBoundingBox and RecomputeNormal must
 * therefore run before the stored values are used.
 */
#include "scenery/kxelevationgrid.h"

#include <cmath>
#include <unordered_set>

#include "base/kxtolerance.h"
#include "base/kxvec2.h"
#include "geometry/kxboundingboxmaker3.h"
#include "geometry/kxinsidetest.h"

namespace {

// Corner offsets (dx, dz) of each triangle, in corner order, for triangulation 1 and for
// any other value.
const int cornerTri1[2][3][2] = {{{1, 1}, {0, 1}, {1, 0}}, {{0, 0}, {1, 0}, {0, 1}}};
// In every row of both tables corners 1 and 2 are the ends of the diagonal; side 0 of
// GetNeighborTriangle depends on that.
const int cornerOther[2][3][2] = {{{0, 1}, {0, 0}, {1, 1}}, {{1, 0}, {1, 1}, {0, 0}}};

}  // namespace

KxElevationGrid::KxElevationGrid()
{
    // Initialize leaves the wall colours as they are, so they get their first value here.
    for (KxColor &c : sideWallColor) {
        c = KxWhite();
    }
    Initialize();
}

KxElevationGrid::~KxElevationGrid()
{
    DeleteCache();
}

void KxElevationGrid::Initialize()
{
    DeleteCache();
    nBlockX = 0;
    nBlockZ = 0;
    blockSizeX = 0.0;
    blockSizeZ = 0.0;
    nodes.CleanUp();
    for (KXBOOL &s : sideWall) {
        s = KXFALSE;
    }
    colorByElevation = KXFALSE;
    cbeElevation[0] = 0.0;
    cbeElevation[1] = 0.0;
    cbeColor[0] = KxWhite();
    cbeColor[1] = KxWhite();
    texLabel.Set("");
    texLookupFailed = KXFALSE;
    texMan = nullptr;
    texHd = KxTextureManager::Handle();
    specular = KXFALSE;
}

// Texture and colour-by-elevation settings stay as they were, and so does an existing drawing
// cache, which shows the old grid until DeleteCache.
void KxElevationGrid::Create(int nx, int nz, double sizeX, double sizeZ, const KxColor &col)
{
    // One negative count empties both directions: -1 by 5 becomes 0 by 0.
    if (nx < 0 || nz < 0) {
        nx = 0;
        nz = 0;
    }
    nBlockX = nx;
    nBlockZ = nz;
    blockSizeX = sizeX;
    blockSizeZ = sizeZ;
    for (int i = 0; i < 4; ++i) {
        sideWall[i] = KXFALSE;
        sideWallColor[i] = KxWhite();
    }
    // There is one more node than blocks each way: 3 by 2 blocks need 4 * 3 = 12 nodes. When the
    // allocation fails the counts go back to 0, so that IsBlock refuses every index.
    if (nodes.Alloc((long)(nx + 1) * (nz + 1), KXFALSE) != KXOK) {
        nBlockX = 0;
        nBlockZ = 0;
        nodes.CleanUp();
    }
    for (KxElevationGridNode &n : nodes) {
        n = KxElevationGridNode();
        n.color[0] = col;
        n.color[1] = col;
    }
    RecomputeBoundingBox();
    RecomputeNormal();
}

void KxElevationGrid::RecomputeBoundingBox()
{
    KxBoundingBoxMaker3 maker;
    maker.Add(KxVec3(0.0, 0.0, 0.0));
    // Only the height matters here; the x-z extent comes from the far corner added last. The
    // origin keeps y 0 inside the box, so elevations from 5 to 8 give a box from 0 to 8.
    for (const KxElevationGridNode &n : nodes) {
        maker.Add(KxVec3(0.0, n.elevation, 0.0));
    }
    maker.Add(KxVec3(0.0, 0.0, 0.0));
    maker.Add(KxVec3(nBlockX * blockSizeX, 0.0, nBlockZ * blockSizeZ));
    maker.Get(bbx);
}

// Checks nothing: the block must exist and t must be 0 or 1. For block (2, 3) with triangulation
// 0, triangle 0 gives nodes (2, 4), (2, 3) and (3, 4).
void KxElevationGrid::NodeIds(KxElvGridFaceId id[3], int bx, int bz, int t) const
{
    const int(*corner)[2] = (1 == Node(bx, bz).triangulation ? cornerTri1[t] : cornerOther[t]);
    for (int k = 0; k < 3; ++k) {
        id[k].x = bx + corner[k][0];
        id[k].z = bz + corner[k][1];
        id[k].triangle = 0;
    }
}

KXRESULT KxElevationGrid::GetTriangle(KxVec3 tri[3], int bx, int bz, int t) const
{
    if (IsBlock(bx, bz) != KXTRUE || (t != 0 && t != 1)) {
        return KXERR;
    }
    KxElvGridFaceId id[3];
    NodeIds(id, bx, bz, t);
    for (int k = 0; k < 3; ++k) {
        tri[k].Set(id[k].x * blockSizeX, Node(id[k].x, id[k].z).elevation, id[k].z * blockSizeZ);
    }
    return KXOK;
}

KXRESULT KxElevationGrid::GetTriangleNormal(KxVec3 &nom, int bx, int bz, int t) const
{
    if (IsBlock(bx, bz) != KXTRUE || (t != 0 && t != 1)) {
        return KXERR;
    }
    // This is the stored normal, as of the last recomputation, while GetTriangle follows the
    // elevations at once.
    nom = Node(bx, bz).triNormal[t];
    return KXOK;
}

KXRESULT KxElevationGrid::GetTriangleNodeId(KxElvGridFaceId id[3], int bx, int bz, int t) const
{
    if (IsBlock(bx, bz) != KXTRUE || (t != 0 && t != 1)) {
        return KXERR;
    }
    NodeIds(id, bx, bz, t);
    return KXOK;
}

void KxElevationGrid::ComputeTriangle(int bx, int bz, int t)
{
    KxVec3 tri[3];
    GetTriangle(tri, bx, bz, t);
    // With this order of factors and positive block sizes the normal points up; swapping them
    // would turn the surface's normals over.
    KxVec3 n = (tri[2] - tri[0]) ^ (tri[1] - tri[0]);
    n.Normalize();
    KxElevationGridNode &node = Node(bx, bz);
    node.triNormal[t] = n;
    node.triCenter[t] = (tri[0] + tri[1] + tri[2]) / 3.0;
}

void KxElevationGrid::RecomputeNormal()
{
    for (KxElevationGridNode &n : nodes) {
        n.normal.Set(0.0, 0.0, 0.0);
    }
    for (int j = 0; j < nBlockZ; ++j) {
        for (int i = 0; i < nBlockX; ++i) {
            ComputeTriangle(i, j, 0);
            ComputeTriangle(i, j, 1);
            for (int t = 0; t < 2; ++t) {
                KxElvGridFaceId id[3];
                NodeIds(id, i, j, t);
                for (const KxElvGridFaceId &c : id) {
                    // Unit normals are added, so each triangle counts the same whatever its area.
                    Node(c.x, c.z).normal += Node(i, j).triNormal[t];
                }
            }
        }
    }
    for (KxElevationGridNode &n : nodes) {
        n.normal.Normalize();
    }
}

// Only this block's triangle normals are made anew; those of the blocks around it are used as
// stored. A moved node belongs to up to four blocks, and each of them needs its own call.
KXRESULT KxElevationGrid::RecomputeNormal(int bx, int bz)
{
    if (IsBlock(bx, bz) != KXTRUE) {
        return KXERR;
    }
    ComputeTriangle(bx, bz, 0);
    ComputeTriangle(bx, bz, 1);
    auto inRange = [bx, bz](int x, int z) { return bx - 1 <= x && x <= bx + 1 && bz - 1 <= z && z <= bz + 1; };
    for (int z = bz - 1; z <= bz + 1; ++z) {
        for (int x = bx - 1; x <= bx + 1; ++x) {
            if (IsNode(x, z) == KXTRUE) {
                Node(x, z).normal.Set(0.0, 0.0, 0.0);
            }
        }
    }
    // The blocks reach one further out than the nodes being summed. For block 5 the nodes are 4 to
    // 6, and node 4 also touches block 3.
    for (int j = bz - 2; j <= bz + 2; ++j) {
        for (int i = bx - 2; i <= bx + 2; ++i) {
            if (IsBlock(i, j) != KXTRUE) {
                continue;
            }
            for (int t = 0; t < 2; ++t) {
                KxElvGridFaceId id[3];
                NodeIds(id, i, j, t);
                for (const KxElvGridFaceId &c : id) {
                    // Nodes outside the range were not set to zero, so adding to them would count
                    // triangles twice.
                    if (inRange(c.x, c.z)) {
                        Node(c.x, c.z).normal += Node(i, j).triNormal[t];
                    }
                }
            }
        }
    }
    for (int z = bz - 1; z <= bz + 1; ++z) {
        for (int x = bx - 1; x <= bx + 1; ++x) {
            if (IsNode(x, z) == KXTRUE) {
                Node(x, z).normal.Normalize();
            }
        }
    }
    return KXOK;
}

void KxElevationGrid::GetNumBlock(int &nx, int &nz) const
{
    nx = nBlockX;
    nz = nBlockZ;
}

KxVec2i KxElevationGrid::GetNumBlock() const
{
    return KxVec2i(nBlockX, nBlockZ);
}

KXRESULT KxElevationGrid::GetGridPosition(KxVec3 &pos, int x, int z) const
{
    if (IsNode(x, z) != KXTRUE) {
        pos.Set(0.0, 0.0, 0.0);
        return KXERR;
    }
    pos.Set(x * blockSizeX, Node(x, z).elevation, z * blockSizeZ);
    return KXOK;
}

KXRESULT KxElevationGrid::GetElevation(double &elv, int &bx, int &bz, int &t, const KxVec3 &p) const
{
    if (blockSizeX <= 0.0 || blockSizeZ <= 0.0) {
        return KXERR;
    }
    // The range is tested on the doubles, before the cast to int, so huge values never reach the
    // cast; written as a negation, the test also refuses NaN.
    const double qx = p.x / blockSizeX, qz = p.z / blockSizeZ;
    // Truncation toward zero: a point less than a block outside the low edges is in block 0.
    if (!(qx > -1.0 && qx < (double)nBlockX && qz > -1.0 && qz < (double)nBlockZ)) {
        return KXERR;
    }
    const int i = (int)qx, j = (int)qz;
    if (IsBlock(i, j) != KXTRUE) {
        return KXERR;
    }
    KxVec3 tri[3];
    GetTriangle(tri, i, j, 0);
    const KxVec2 tri2[3] = {KxVec2(tri[0].x, tri[0].z), KxVec2(tri[1].x, tri[1].z), KxVec2(tri[2].x, tri[2].z)};
    int tt = 1;
    // Whatever is not strictly reported as inside triangle 0 goes to triangle 1. On the diagonal
    // this makes no difference, since both planes meet there.
    if (KXINSIDE == KxCheckInsidePolygon2(KxVec2(p.x, p.z), 3, tri2)) {
        tt = 0;
    } else {
        GetTriangle(tri, i, j, 1);
    }
    // The opposite direction to the stored normal, which is harmless: the sign cancels in the
    // division by n.y. Its y part has the size of blockSizeX * blockSizeZ, whatever the slope, so
    // the test below catches blocks of almost no area.
    const KxVec3 n = (tri[1] - tri[0]) ^ (tri[2] - tri[0]);
    if (fabs(n.y) <= KxTolerance) {
        return KXERR;
    }
    const double d = n * tri[0];
    // The plane n * p = d solved for y. The outputs are written only from here on, so a failed
    // call leaves them alone.
    elv = (d - n.x * p.x - n.z * p.z) / n.y;
    bx = i;
    bz = j;
    t = tt;
    return KXOK;
}

KxColor KxElevationGrid::ColorByElevation(double elv) const
{
    const double e0 = cbeElevation[0], e1 = cbeElevation[1];
    // For bounds 0 and 100, elevation 25 gives t = 0.25 below: three quarters of the low colour
    // and one quarter of the high one.
    if (elv > e1) {
        return cbeColor[1];
    }
    if (elv < e0) {
        return cbeColor[0];
    }
    // Equal bounds with the elevation on them: the high colour, as above the range.
    const double t = (e1 - e0 > 0.0 ? (elv - e0) / (e1 - e0) : 1.0);
    double r0, g0, b0, r1, g1, b1;
    cbeColor[0].GetDoubleRGB(r0, g0, b0);
    cbeColor[1].GetDoubleRGB(r1, g1, b1);
    KxColor c;
    c.SetDoubleRGB((1.0 - t) * r0 + t * r1, (1.0 - t) * g0 + t * g1, (1.0 - t) * b0 + t * b1);
    return c;
}

KxColor KxElevationGrid::GetTriangleColor(int bx, int bz, int t) const
{
    if (IsBlock(bx, bz) != KXTRUE || (t != 0 && t != 1)) {
        return KxBlack();
    }
    // The mean height of the corners is taken from the current elevations, not from the stored
    // triCenter.
    if (colorByElevation == KXTRUE) {
        KxVec3 tri[3];
        GetTriangle(tri, bx, bz, t);
        return ColorByElevation((tri[0].y + tri[1].y + tri[2].y) / 3.0);
    }
    return Node(bx, bz).color[t];
}

KXRESULT KxElevationGrid::GetNeighborTriangle(int &nbx, int &nbz, int &nt, int bx, int bz, int t, int side) const
{
    if (IsBlock(bx, bz) != KXTRUE || (t != 0 && t != 1) || side < 0 || side > 2) {
        return KXERR;
    }
    if (0 == side) {
        nbx = bx;
        nbz = bz;
        nt = 1 - t;
        return KXOK;
    }
    enum { TOP, BOTTOM, LEFT, RIGHT };
    // Indexed by triangle, then side - 1. For triangulation 1, triangle 0 runs from P11 to P01 on
    // side 1, which is the top edge.
    static const int tri1[2][2] = {{TOP, RIGHT}, {BOTTOM, LEFT}};
    static const int other[2][2] = {{LEFT, TOP}, {RIGHT, BOTTOM}};
    const int dir = (1 == Node(bx, bz).triangulation ? tri1 : other)[t][side - 1];
    switch (dir) {
    case TOP:
        nbx = bx;
        nbz = bz + 1;
        if (nbz >= nBlockZ) {
            return KXERR;
        }
        // The bottom edge belongs to triangle 1 under either diagonal, and the top edge to
        // triangle 0, so the neighbour's triangulation does not matter going up or down.
        nt = 1;
        return KXOK;
    case BOTTOM:
        nbx = bx;
        nbz = bz - 1;
        if (nbz < 0) {
            return KXERR;
        }
        nt = 0;
        return KXOK;
    case RIGHT:
        nbx = bx + 1;
        nbz = bz;
        if (nbx >= nBlockX) {
            return KXERR;
        }
        // Sideways it does matter: the neighbour's left edge is in triangle 1 for triangulation 1
        // and in triangle 0 otherwise. For its right edge, in the case below, it is the other way
        // round.
        nt = (1 == Node(nbx, nbz).triangulation ? 1 : 0);
        return KXOK;
    default:
        nbx = bx - 1;
        nbz = bz;
        if (nbx < 0) {
            return KXERR;
        }
        nt = (1 == Node(nbx, nbz).triangulation ? 0 : 1);
        return KXOK;
    }
}

// The row length is nBlockX + 1 so that nodes, passed with t 0, get distinct numbers too. With
// nBlockX 4, block (3, 2) triangle 1 gives (5 * 2 + 3) * 2 + 1 = 27. A number holds only for the
// nBlockX it was made with.
unsigned int KxElevationGrid::LinearizeFaceId(int bx, int bz, int t) const
{
    return (((unsigned int)nBlockX + 1u) * (unsigned int)bz + (unsigned int)bx) * 2u + (unsigned int)t;
}

// For 27 and nBlockX 4, w is 10: 27 % 10 / 2 = 3, 27 / 10 = 2, and the low bit is 1. The id is not
// checked against the grid, so KXOK does not mean that the block exists.
KXRESULT KxElevationGrid::UnlinearizeFaceId(int &bx, int &bz, int &t, unsigned int id) const
{
    const unsigned int w = 2u * (unsigned int)nBlockX + 2u;
    bx = (int)((id % w) / 2u);
    bz = (int)(id / w);
    t = (int)(id & 1u);
    return KXOK;
}

KXRESULT KxElevationGrid::GetNodeListFromFaceList(KxArray<KxElvGridFaceId> &out, long n, const KxElvGridFaceId faces[]) const
{
    // Emptied before faces is read, so faces must not point into out.
    out.CleanUp();
    std::unordered_set<unsigned int> seen;
    for (long k = 0; k < n; ++k) {
        KxElvGridFaceId id[3];
        if (GetTriangleNodeId(id, faces[k].x, faces[k].z, faces[k].triangle) != KXOK) {
            continue;  // a face that names no triangle touches no node
        }
        for (const KxElvGridFaceId &c : id) {
            // insert reports true only for a number not met before, so a node shared by several
            // faces is listed once, in the order of first meeting. Both triangles of one block
            // give 4 nodes, not 6.
            if (seen.insert(LinearizeFaceId(c.x, c.z, 0)).second) {
                out.AppendItem(c);
            }
        }
    }
    return KXOK;
}

void KxElevationGrid::SetTextureLabel(const KxString &label)
{
    texLabel = label;
    // The failure flag, manager and handle belong to the old label; kept, they would stand for the
    // new one.
    texLookupFailed = KXFALSE;
    texMan = nullptr;
    texHd = KxTextureManager::Handle();
}
