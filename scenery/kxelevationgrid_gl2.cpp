#include <cmath>

#include "base/kxtolerance.h"
#include "render/kxglslsharedrenderer.h"
#include "scenery/kxelevationgrid.h"
#include "scenery/kxscenery.h"

namespace {

KxVec3 Ground(const KxVec3 &v)
{
    return KxVec3(v.x, 0.0, v.z);
}

// The terrain's texture unit bound to unit 0, or null for an untextured drawing.
// The unit of the grid's own texture, looked up on first use; null while it has none.
const KxTextureManager::Unit *TerrainTexture(const KxElevationGrid &grid)
{
    if (grid.texLabel.Strlen() > 0 && grid.texLookupFailed != KXTRUE && grid.texMan == nullptr && grid.ownerItem != nullptr) {
        grid.TryCacheTexture(grid.ownerItem->owner);
    }
    if (grid.texMan == nullptr || grid.texHd.IsNull()) {
        return nullptr;
    }
    return grid.texMan->GetTexture(grid.texHd);
}

const KxTextureManager::Unit *BindTerrainTexture(const KxElevationGrid &grid)
{
    const KxTextureManager::Unit *unit = TerrainTexture(grid);
    return (unit != nullptr && unit->Bind(0) == KXOK) ? unit : nullptr;
}

// Runs draw between use and end of use of the shaded renderer, with the specular colour
// of the grid's flag and the renderer's own colour restored afterwards.
template <class Draw>
void WithShadedRenderer(const KxElevationGrid &grid, Draw draw)
{
    KxGLSL3DRenderer *renderer = KxGLSLSharedVariColorShaded3DRenderer();
    if (renderer == nullptr) {
        return;
    }
    KxGLSLUse3DRenderer(renderer);
    GLfloat saved[3] = {0.0f, 0.0f, 0.0f};
    KxGLSLGet3DRendererSpecularColor(saved, renderer);
    const GLfloat white[3] = {1.0f, 1.0f, 1.0f}, black[3] = {0.0f, 0.0f, 0.0f};
    KxGLSLSet3DRendererSpecularColor(renderer, grid.specular == KXTRUE ? white : black);
    draw(renderer);
    KxGLSLSet3DRendererSpecularColor(renderer, saved);
    KxGLSLEndUse3DRenderer(renderer);
}

}  // namespace

KxElevationGridGraphicCache *KxElevationGrid::AllocCache(void) const
{
    DeleteCache();
    cache = new KxElevationGridGraphicCache;
    return cache;
}

void KxElevationGrid::DeleteCache(void) const
{
    delete cache;  // each primitive deletes its buffer, or forgets one of a lost context
    cache = nullptr;
}

void KxElevationGrid::FillCache(KxElevationGridGraphicCache &c) const
{
    // Terrain: the visible triangles, smooth node normals, texture over the whole grid.
    for (int j = 0; j < nBlockZ; ++j) {
        double x0 = 0.0;  // block widths added one after the other along the row
        for (int i = 0; i < nBlockX; ++i, x0 += blockSizeX) {
            for (int t = 0; t < 2; ++t) {
                KxElvGridFaceId id[3];
                if (Node(i, j).visible[t] != KXTRUE || GetTriangleNodeId(id, i, j, t) != KXOK) {
                    continue;
                }
                for (const KxElvGridFaceId &n : id) {
                    const KxElevationGridNode &node = Node(n.x, n.z);
                    const KxVec3 v(n.x == i ? x0 : x0 + blockSizeX, node.elevation, j * blockSizeZ + (n.z == j ? 0.0 : blockSizeZ));
                    const KxColor color = colorByElevation == KXTRUE ? ColorByElevation(node.elevation) : Node(i, j).color[t];
                    c.terrain.AddPoint(v, node.normal, color);
                    c.terrain.texCoord.AppendItem((float)((double)n.x / nBlockX));
                    c.terrain.texCoord.AppendItem((float)((double)n.z / nBlockZ));
                }
            }
        }
    }

    // Side walls from y 0 to the terrain edge; a triangle only where its top corner stands
    // off the ground. Walls 2 and 3 face the other way, so their corners turn the other way.
    const double w = blockSizeX, d = blockSizeZ, X = nBlockX * w, Z = nBlockZ * d;
    const KxVec3 wallNormal[4] = {KxVec3(0.0, 0.0, -1.0), KxVec3(1.0, 0.0, 0.0), KxVec3(0.0, 0.0, 1.0), KxVec3(-1.0, 0.0, 0.0)};
    for (int s = 0; s < 4; ++s) {
        if (sideWall[s] != KXTRUE) {
            continue;
        }
        KxSceneryGraphicCachePrimitiveTemplate &prim = c.wall[s];
        const bool alongX = (s == 0 || s == 2);
        const int nSeg = alongX ? nBlockX : nBlockZ, edge = (s == 0 || s == 3) ? 0 : (alongX ? nBlockZ : nBlockX);
        const double step = alongX ? w : d, fixed = (s == 1) ? X : (s == 2 ? Z : 0.0);
        const int turn = s < 2 ? 0 : 1;
        auto at = [alongX, fixed](double along, double y) { return alongX ? KxVec3(along, y, fixed) : KxVec3(fixed, y, along); };
        double run = 0.0;
        for (int k = 0; k < nSeg; ++k) {
            const double y0 = (alongX ? Node(k, edge) : Node(edge, k)).elevation;
            const double y1 = (alongX ? Node(k + 1, edge) : Node(edge, k + 1)).elevation;
            const KxVec3 g0 = at(run, 0.0), g1 = at(run + step, 0.0), t0 = at(run, y0), t1 = at(run + step, y1);
            const KxVec3 first[2][3] = {{g0, g1, t0}, {g0, t0, g1}}, second[2][3] = {{g1, t1, t0}, {g1, t0, t1}};
            for (int half = 0; half < 2; ++half) {
                if (fabs(half == 0 ? y0 : y1) <= KxTolerance) {
                    continue;
                }
                for (const KxVec3 &v : (half == 0 ? first : second)[turn]) {
                    prim.AddPoint(v, wallNormal[s], colorByElevation == KXTRUE ? ColorByElevation(v.y) : sideWallColor[s]);
                }
            }
            run += step;
        }
    }

    // Protect polygons: each protected triangle, visible or not, and three fins from the
    // ground under its centroid to each corner and the ground under it.
    for (int j = 0; j < nBlockZ; ++j) {
        for (int i = 0; i < nBlockX; ++i) {
            for (int t = 0; t < 2; ++t) {
                KxVec3 tri[3];
                if (Node(i, j).protectPolygon[t] != KXTRUE || GetTriangle(tri, i, j, t) != KXOK) {
                    continue;
                }
                for (const KxVec3 &v : tri) {
                    KxSceneryGraphicCachePrimitiveTemplate::AppendVec3(c.protect.protectVtx, v);
                }
                const KxVec3 g = (tri[0] + tri[1] + tri[2]) / 3.0;
                for (const KxVec3 &v : tri) {
                    c.protect.AddProtectQuad(Ground(g), g, v, Ground(v));
                }
            }
        }
    }
}

void KxElevationGrid::MakeCache(double, KXBOOL) const
{
    KxElevationGridGraphicCache *c = AllocCache();
    FillCache(*c);
    c->terrain.MakeVbo();
    for (KxSceneryGraphicCachePrimitiveTemplate &w : c->wall) {
        w.MakeVbo();
    }
    c->protect.MakeVbo();
}

void KxElevationGrid::DrawFastFillOnly(double colorScaleR) const
{
    if (cache != nullptr && cache->terrain.HasLostBuffer() == KXTRUE) {
        DeleteCache();  // the buffers were the old context's: forgotten, made again below
    }
    if (ownerItem != nullptr && ownerItem->owner != nullptr) {
        ownerItem->owner->ForgetTexturesOfLostContext();
    }
    if (cache == nullptr) {
        MakeCache(colorScaleR, KXFALSE);
    }
    const KxElevationGridGraphicCache &c = *cache;
    const KxTextureManager::Unit *texture = BindTerrainTexture(*this);
    WithShadedRenderer(*this, [&](KxGLSL3DRenderer *renderer) {
        if (texture != nullptr) {
            KxGLSLSet3DRendererTextureType(renderer, KXGLSL_TEX_TYPE_ATTRIBUTE);
            c.terrain.DrawPrimitiveVtxTexCoordNomColfv(renderer, GL_TRIANGLES);
            KxGLSLSet3DRendererTextureType(renderer, KXGLSL_TEX_TYPE_NONE);
        } else {
            c.terrain.DrawPrimitiveVtxNomColfv(renderer, GL_TRIANGLES);
        }
    });
    if (texture != nullptr) {
        glDisable(GL_TEXTURE_2D);
    }
    WithShadedRenderer(*this, [&](KxGLSL3DRenderer *renderer) {
        for (const KxSceneryGraphicCachePrimitiveTemplate &w : c.wall) {
            w.DrawPrimitiveVtxNomColfv(renderer, GL_TRIANGLES);
        }
    });
}

KXBOOL KxElevationGrid::IsPaintedOpaquely(void) const
{
    const KxTextureManager::Unit *texture = TerrainTexture(*this);
    return (texture == nullptr || texture->IsOpaque() == KXTRUE) ? KXTRUE : KXFALSE;
}

void KxElevationGrid::Draw(double colorScaleR, KXBOOL, KXBOOL, KXBOOL, KXBOOL, KXBOOL, KXBOOL, KXBOOL) const
{
    DrawFastFillOnly(colorScaleR);
}

void KxElevationGrid::DrawProtectPolygon(void) const
{
    if (cache != nullptr && cache->terrain.HasLostBuffer() == KXTRUE) {
        DeleteCache();
    }
    if (cache == nullptr) {
        MakeCache(1.0, KXFALSE);
    }
}

void KxElevationGrid::DrawProtectPolygonShape(void) const
{
    DrawProtectPolygon();
    KxGLSL3DRenderer *renderer = KxGLSLSharedFlat3DRenderer();
    const KxSceneryGraphicCachePrimitiveTemplate &p = cache->protect;
    if (renderer == nullptr || p.protectVtx.GetN() == 0) {
        return;
    }
    KxGLSLUse3DRenderer(renderer);
    KxGLSLDrawPrimitiveVtxfv(renderer, GL_TRIANGLES, (GLsizei)(p.protectVtx.GetN() / 3), p.protectVtx.GetArray());
    KxGLSLEndUse3DRenderer(renderer);
}
