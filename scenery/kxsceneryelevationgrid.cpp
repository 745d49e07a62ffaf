/*
 * Answers queries about the item's elevation grid, evg, without changing it. Node and block
 * indices are checked before a node is read, and a bad index yields an error code or a fallback
 * value. The settings of block (bx, bz) are stored in the node at its low corner, which is why
 * block queries read Node(bx, bz).
 */
#include "base/kxconstants.h"
#include "scenery/kxscenery.h"

KXBOOL KxSceneryElevationGrid::GetSideWallConfiguration(KXBOOL sw[4], KxColor col[4]) const
{
    for (int i = 0; i < 4; ++i) {
        sw[i] = evg.sideWall[i];
        col[i] = evg.sideWallColor[i];
    }
    return KXTRUE;
}

// Both levels are filled in even when colouring by elevation is off; the return value tells
// whether it is on.
KXBOOL KxSceneryElevationGrid::GetColorByElevation(double elv[2], KxColor col[2]) const
{
    for (int i = 0; i < 2; ++i) {
        elv[i] = evg.cbeElevation[i];
        col[i] = evg.cbeColor[i];
    }
    return evg.colorByElevation;
}

KXRESULT KxSceneryElevationGrid::GetNodePosition(KxVec3 &pos, int x, int z) const
{
    if (evg.IsNode(x, z) != KXTRUE) {
        return KXERR;
    }
    return evg.GetGridPosition(pos, x, z);
}

KxVec3 KxSceneryElevationGrid::GetNodePosition(const KxVec2i &node) const
{
    KxVec3 pos = KxOrigin();
    // The y of node carries the z index. For an index outside the grid pos isn't touched, so the
    // origin is returned.
    GetNodePosition(pos, node.x, node.y);
    return pos;
}

KxVec2i KxSceneryElevationGrid::GetNumBlock() const
{
    return evg.GetNumBlock();
}

KXRESULT KxSceneryElevationGrid::GetNumBlock(int &nx, int &nz) const
{
    evg.GetNumBlock(nx, nz);
    return KXOK;
}

const double &KxSceneryElevationGrid::GetNodeElevation(int x, int z) const
{
    // A reference is returned, so a real node must stand behind it: a bad index gives the
    // elevation of node (0, 0).
    return (evg.IsNode(x, z) == KXTRUE ? evg.Node(x, z) : evg.Node(0, 0)).elevation;
}

int KxSceneryElevationGrid::GetTriangulation(int bx, int bz) const
{
    return evg.IsBlock(bx, bz) == KXTRUE ? evg.Node(bx, bz).triangulation : 0;
}

KXBOOL KxSceneryElevationGrid::IsTriangleVisible(int bx, int bz, int t) const
{
    return (evg.IsBlock(bx, bz) == KXTRUE && (t == 0 || t == 1)) ? evg.Node(bx, bz).visible[t] : KXFALSE;
}

KXBOOL KxSceneryElevationGrid::IsTriangleProtectPolygon(int bx, int bz, int t) const
{
    return (evg.IsBlock(bx, bz) == KXTRUE && (t == 0 || t == 1)) ? evg.Node(bx, bz).protectPolygon[t] : KXFALSE;
}

// The item lists a triangle's corners from another first corner than the grid does:
//   triangulation 1:  triangle 0 = P10, P11, P01;  triangle 1 = P00, P10, P01
//   any other value:  triangle 0 = P00, P11, P01;  triangle 1 = P00, P10, P11
KXRESULT KxSceneryElevationGrid::GetTriangleNodeId(KxElvGridFaceId id[3], int bx, int bz, int t) const
{
    if (evg.IsBlock(bx, bz) != KXTRUE || (t != 0 && t != 1)) {
        return KXERR;
    }
    // Corners as (dx, dz) from the block's low corner.
    static const int corner[2][2][3][2] = {
        {{{0, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}}},  // any other triangulation
        {{{1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}}},  // triangulation 1
    };
    // For block (2,3) with triangulation 1, triangle 0 gives the nodes (3,3), (3,4) and (2,4).
    const int kind = evg.Node(bx, bz).triangulation == 1 ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
        id[i].x = bx + corner[kind][t][i][0];
        id[i].z = bz + corner[kind][t][i][1];
        id[i].triangle = 0;
    }
    return KXOK;
}
