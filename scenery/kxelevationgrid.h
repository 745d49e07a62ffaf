#ifndef KX_SCENERY_KXELEVATIONGRID_H
#define KX_SCENERY_KXELEVATIONGRID_H

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxvec2i.h"
#include "base/kxvec3.h"
#include "scenery/kxscenerygraphiccacheprimitivetemplate.h"
#include "scenery/kxscenerytexturable.h"

// One node of a terrain grid. The per-block and per-triangle fields of block (i, j) live in
// node (i, j), the block's low corner.
struct KxElevationGridNode {
    double elevation = 0.0;
    int triangulation = 0;  // 1: diagonal from P10 to P01; any other value: from P00 to P11
    KXBOOL visible[2] = {KXTRUE, KXTRUE};
    KXBOOL protectPolygon[2] = {KXFALSE, KXFALSE};
    KxColor color[2];
    KxVec3 triNormal[2];
    KxVec3 triCenter[2];
    KxVec3 normal;  // normalised sum of the normals of the triangles touching the node
};

// A triangle (x, z) block and triangle 0 or 1, or a node (x, z) with triangle 0.
struct KxElvGridFaceId {
    int x = 0;
    int z = 0;
    int triangle = 0;
};

class KxElevationGridGraphicCache;
class KxSceneryElevationGrid;
class KxTextFile;
class KxTextInputStream;
class KxTextOutputStream;

// A terrain surface: nBlockX by nBlockZ blocks in its own x-z plane, y up, two triangles a
// block along a per-block diagonal. Node (i, j) stands at (i blockSizeX, elevation,
// j blockSizeZ). Triangle corners, corner 0 off the diagonal:
//   triangulation 1:     triangle 0 = P11, P01, P10;  triangle 1 = P00, P10, P01
//   any other value:     triangle 0 = P01, P00, P11;  triangle 1 = P10, P11, P00
// Operations taking block or node indices check them and answer KXERR (or the stated
// neutral value) without touching the grid. Const operations write nothing and may run on
// several threads at once while no thread changes the grid.
// The drawing cache of a grid: every three vertices of a primitive are one triangle.
class KxElevationGridGraphicCache {
public:
    KxSceneryGraphicCachePrimitiveTemplate terrain;  // vtx, texCoord, nom, col
    KxSceneryGraphicCachePrimitiveTemplate wall[4];  // bottom, right, top, left: vtx, nom, col
    KxSceneryGraphicCachePrimitiveTemplate protect;  // protectVtx only
};

class KxElevationGrid : public KxSceneryTexturable {
public:
    KxElevationGrid();
    ~KxElevationGrid();  // the drawing cache deleted
    KxElevationGrid(const KxElevationGrid &) = delete;
    KxElevationGrid &operator=(const KxElevationGrid &) = delete;

    void Initialize();  // drawing cache deleted; no blocks, no nodes, no side walls, no colour by elevation, no texture; bbx and owner kept
    void Create(int nx, int nz, double sizeX, double sizeZ, const KxColor &col);  // flat grid at elevation 0; negative counts give an empty grid
    void RecomputeBoundingBox();                                                  // box of the nodes and of the grid's x-z extent at y 0
    void RecomputeNormal();                                                       // every triangle normal and centre, every node normal
    KXRESULT RecomputeNormal(int bx, int bz);                                     // one block's triangles and the nodes around it

    void GetNumBlock(int &nx, int &nz) const;
    KxVec2i GetNumBlock() const;                                // (blocks along x, blocks along z)
    KXRESULT GetGridPosition(KxVec3 &pos, int x, int z) const;  // node position; origin and KXERR outside the nodes
    KXRESULT GetTriangle(KxVec3 tri[3], int bx, int bz, int t) const;
    KXRESULT GetTriangleNormal(KxVec3 &nom, int bx, int bz, int t) const;
    KXRESULT GetTriangleNodeId(KxElvGridFaceId id[3], int bx, int bz, int t) const;
    // Height under p's x and z from the triangle of the block that holds it (the plane
    // extended when p lies off it); KXERR outside the blocks or on a degenerate triangle.
    KXRESULT GetElevation(double &elv, int &bx, int &bz, int &t, const KxVec3 &p) const;
    KxColor ColorByElevation(double elv) const;
    KxColor GetTriangleColor(int bx, int bz, int t) const;
    // The triangle across side 0 (diagonal), 1 (corner 0 to 1) or 2 (corner 2 to 0); KXERR
    // off the grid, with the neighbour's block already written.
    KXRESULT GetNeighborTriangle(int &nbx, int &nbz, int &nt, int bx, int bz, int t, int side) const;
    unsigned int LinearizeFaceId(int bx, int bz, int t) const;
    KXRESULT UnlinearizeFaceId(int &bx, int &bz, int &t, unsigned int id) const;
    KXRESULT GetNodeListFromFaceList(KxArray<KxElvGridFaceId> &nodes, long n, const KxElvGridFaceId faces[]) const;

    void SetTextureLabel(const KxString &label);  // new label, lookup forgotten
    void SetSpecular(KXBOOL s) { specular = s; }
    KXBOOL GetSpecular() const { return specular; }

    // Terrain file. A read that fails (unknown line, refused count or size, node count
    // not matching the block counts, no END) prints its reason and the file and line, leaves
    // the grid without nodes and returns KXERR. The writers report a failed write or close.
    KXRESULT LoadTer(const char *path);                         // KXERR also when the file does not open
    KXRESULT LoadTer(KxTextInputStream &in, const char *name);  // name for the messages
    KXRESULT LoadTer(const KxTextFile &file);                   // a packed file
    KXRESULT BeginLoadTer();                                    // nodes emptied; other fields kept
    KXRESULT LoadTerOneLine(const char *line);
    KXRESULT EndLoadTer();  // box and normals
    KXRESULT SaveTer(KxTextOutputStream &out) const;
    KXRESULT SaveTer(const char *path) const;

    // Drawing cache (kxelevationgrid_gl2.cpp): the visible triangles, the four side walls
    // and the protect-polygon shapes as float arrays with one GPU buffer each. It is a copy
    // made on the first draw: later changes of the grid show only after DeleteCache. A cache
    // of a lost graphics context is forgotten and made again by the next draw. Built, drawn
    // and deleted only on the thread that owns the OpenGL context; the parallel queries never
    // touch it. The double is the scenery's red colour-scale factor and the flag is unused:
    // neither changes what is built.
    KxElevationGridGraphicCache *AllocCache(void) const;  // DeleteCache, then six empty primitives
    void DeleteCache(void) const;
    KXBOOL IsCached(void) const { return cache != nullptr ? KXTRUE : KXFALSE; }
    const KxElevationGridGraphicCache *GetCache(void) const { return cache; }
    void MakeCache(double colorScaleR, KXBOOL unused) const;  // a new cache, uploaded
    void FillCache(KxElevationGridGraphicCache &c) const;     // the arrays of an empty cache, nothing uploaded
    // Terrain (textured with the grid's label when it binds, else untextured) and the walls
    // with the shared vari-colour shaded renderer, under the model-view set by the caller.
    void DrawFastFillOnly(double colorScaleR) const;
    // Every colour of the cache has alpha 1: DrawFastFillOnly paints its pixels opaquely
    // unless its own texture may have a see-through texel (one not known to be opaque) or
    // the ground tile laid over an untextured grid has one.
    KXBOOL IsPaintedOpaquely(void) const;  // no own texture, or one known to be opaque
    void Draw(double colorScaleR, KXBOOL f1, KXBOOL f2, KXBOOL f3, KXBOOL f4, KXBOOL f5, KXBOOL f6, KXBOOL f7) const;  // DrawFastFillOnly
    void DrawProtectPolygon(void) const;       // makes the cache when missing; draws nothing (the scenery's depth pass draws it)
    void DrawProtectPolygonShape(void) const;  // the protect triangles of the cache, with the state the caller set

    KXBOOL IsBlock(int bx, int bz) const { return (0 <= bx && bx < nBlockX && 0 <= bz && bz < nBlockZ) ? KXTRUE : KXFALSE; }
    KXBOOL IsNode(int x, int z) const { return (0 <= x && x <= nBlockX && 0 <= z && z <= nBlockZ) ? KXTRUE : KXFALSE; }
    KxElevationGridNode &Node(int x, int z) { return nodes[(long)z * (nBlockX + 1) + x]; }
    const KxElevationGridNode &Node(int x, int z) const { return nodes[(long)z * (nBlockX + 1) + x]; }

    KxSceneryElevationGrid *ownerItem = nullptr;  // the item holding the grid, null outside a scenery
    int nBlockX = 0, nBlockZ = 0;
    double blockSizeX = 0.0, blockSizeZ = 0.0;
    KxArray<KxElevationGridNode> nodes;                         // row after row: node (i, j) is j (nBlockX + 1) + i
    KXBOOL sideWall[4] = {KXFALSE, KXFALSE, KXFALSE, KXFALSE};  // bottom (z 0), right, top, left (x 0)
    KxColor sideWallColor[4];
    KxVec3 bbx[2];
    KXBOOL colorByElevation = KXFALSE;
    double cbeElevation[2] = {0.0, 0.0};
    KxColor cbeColor[2];
    KXBOOL specular = KXFALSE;
    KXBOOL terEndReached = KXFALSE;                        // the terrain reader met END
    mutable KxElevationGridGraphicCache *cache = nullptr;  // owned; null while not made

private:
    KXRESULT FailLoadTer(const char *name, long lineNo);  // lineNo 0: the file ended without END
    void NodeIds(KxElvGridFaceId id[3], int bx, int bz, int t) const;
    void ComputeTriangle(int bx, int bz, int t);
};

#endif
