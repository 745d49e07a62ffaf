#include <algorithm>
#include <cmath>

#include "base/kxmatrix4x4.h"
#include "base/kxprintf.h"
#include "geometry/kxviewvolume.h"
#include "render/kxgl.h"
#include "render/kxglbuffermanager.h"
#include "render/kxglparticlemanager.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"
#include "render/wzopengl.h"
#include "weapon/wzsolidcloudgraphiccache.h"
#include "weapon/wzsolidclouds.h"

namespace {

const long solidCloudBufferObject = 536870911;                       // vertices per buffer object: more than a cloud holds
const double overlayDepth[5] = {400.0, 350.0, 300.0, 250.0, 200.0};  // m ahead of the eye, far first
const int cornerOrder[6] = {0, 1, 2, 2, 3, 0};                       // the triangles A, B, C and C, D, A
const float overlayAlpha = 0.6f;
const float meshAlpha = 220.0f / 255.0f;
const float cacheAlphaWithoutCloudTexture = 0.863f;
const double spriteCornerReach = M_SQRT2;  // the drawn square's corners, in half sides from its centre

void AddCorner(float *&out, const KxMatrix4x4 &eyeToWorld, double x, double y, double z)
{
    KxVec3 world;
    eyeToWorld.Mul(world, KxVec3(x, y, z), 1.0);
    *out++ = (float)world.x;
    *out++ = (float)world.y;
    *out++ = (float)world.z;
}

double ParticleGrey(WZENVIRONMENT env)
{
    return env == WZDAY ? 0.7 : 0.15;
}

void AddParticle(KxGLParticleManager &manager, const WzSolidCloudParticle &p, double grey)
{
    const double g = grey + p.shade;
    KxColor col;
    col.SetDoubleRGBA(g, g, g, 0.5);
    manager.Add(p.position, col, (float)(2.0 * p.size), (float)p.pattern * 0.125f, 0.0f);
}

bool IsSolidUnitReady(int hd)
{
    const KxGLBufferManager::Unit *unit = KxGLBufferManager::GetSharedBufferManager().GetBufferUnit(KxGLBufferManager::Handle(hd));
    return unit != nullptr && unit->GetState() != 0;
}

}  // namespace

WzSolidCloudGraphicCache *WzSolidCloud::CreateGraphicCache(void)
{
    graphicCache.reset(new (std::nothrow) WzSolidCloudGraphicCache);
    graphicCacheMade = KXFALSE;
    return graphicCache.get();
}

void WzSolidCloud::DeleteGraphicCache(void)
{
    graphicCache.reset();
}

const WzSolidCloudGraphicCache *WzSolidCloud::GetGraphicCache(void) const
{
    return graphicCache.get();
}

KXBOOL WzSolidCloud::IsGraphicCacheMade(void) const
{
    return graphicCacheMade;
}

float WzSolidCloud::GetCacheAlpha(void)
{
    return wzNumCloudTex <= 0 ? cacheAlphaWithoutCloudTexture : 1.0f;
}

int WzSolidCloud::GetBufferHandle(void) const
{
    return vboHd;
}

// Every polygon's vertices from the last to the first, with their vertex normals, in white
// with alpha 220.
void WzSolidCloud::MakeVertexArray(KxGLVertexBuffer &vtx, KxGLNormalBuffer &nom, KxGLColorBuffer &col) const
{
    vtx.CleanUp();
    nom.CleanUp();
    col.CleanUp();
    for (KxShell::PolygonHandle plHd = shl.FindNextPolygon(KxShell::PolygonHandle::Null()); !plHd.IsNull(); plHd = shl.FindNextPolygon(plHd)) {
        int nVtx = 0;
        const KxShell::VertexHandle *vtHd = nullptr;
        shl.GetVertexListOfPolygon(nVtx, vtHd, plHd);
        for (int i = nVtx - 1; i >= 0; --i) {
            const KxShellVertex *v = shl.GetVertex(vtHd[i]);
            KxVec3 p;
            shl.GetVertexPosition(p, vtHd[i]);
            const KxVec3 n = v != nullptr ? v->GetNormal() : KxVec3(0.0, 0.0, 0.0);
            vtx.Add((float)p.x, (float)p.y, (float)p.z);
            nom.Add((float)n.x, (float)n.y, (float)n.z);
            col.Add(1.0f, 1.0f, 1.0f, meshAlpha);
        }
    }
}

void WzSolidCloud::MakeOpenGlList(void)
{
    KxGLBufferManager &manager = KxGLBufferManager::GetSharedBufferManager();
    if (manager.GetBufferUnit(KxGLBufferManager::Handle(vboHd)) == nullptr) {
        vboHd = manager.Create().value;
    }
    if (manager.GetBufferUnit(KxGLBufferManager::Handle(vboHd)) == nullptr) {
        vboHd = noBuffer;
        return;
    }
    KxGLVertexBuffer vtx;
    KxGLNormalBuffer nom;
    KxGLColorBuffer col;
    MakeVertexArray(vtx, nom, col);
    manager.MakeVtxNomCol(KxGLBufferManager::Handle(vboHd), GL_TRIANGLES, vtx, nom, col, solidCloudBufferObject);
}

// The drawing cache is made at the first draw, once, even when the mesh has no polygon. A
// mesh without polygons has nothing to draw and gets no unit.
void WzSolidCloud::Draw(WZENVIRONMENT, const WzWeather &)
{
    if (graphicCacheMade != KXTRUE && graphicCache != nullptr) {
        KxStreamOut(KXSTDOUT, "%s %d\n", "Draw", 318);
        graphicCache->MakeCache(*this, GetCacheAlpha());
        KxStreamOut(KXSTDOUT, "%s %d\n", "Draw", 320);
        graphicCacheMade = KXTRUE;
    }
    if (shl.GetNumPolygon() == 0) {
        return;
    }
    if (!IsSolidUnitReady(vboHd)) {
        MakeOpenGlList();
    }
    const KxGLBufferManager::ActualBuffer *buffer = KxGLBufferManager::GetSharedBufferManager().GetActualBuffer(KxGLBufferManager::Handle(vboHd));
    if (buffer == nullptr) {
        return;
    }
    glDisable(GL_CULL_FACE);
    {
        KxGLSLShaded3DRenderer renderer;
        buffer->DrawPrimitiveVtxNomCol(renderer, GL_TRIANGLES);
    }
    glEnable(GL_CULL_FACE);
}

// Grey 0.7 by day and 0.15 at night, each particle's shade added, half see-through; the
// point size is twice the particle's size and the texture's tile the particle's pattern.
// A particle whose square (the particle's size each way of its centre, across the line of
// sight) lies wholly behind the eye, beyond the far distance or beside the view cone adds
// nothing: it would draw no pixel, and the manager would sort it and the renderer transform
// and set it up for nothing. The near distance is not asked of it, since the nearest depth
// slice may begin nearer than the view's near distance.
void WzSolidClouds::AddToParticleManager(KxGLParticleManager &manager, WZENVIRONMENT env, const WzWeather &, const KxVec3 &, const KxMatrix4x4 &viewMat,
                                         const double &a, const double &b, const double &c, const std::vector<bool> *drawnElsewhere) const
{
    long all = 0;
    for (const std::unique_ptr<WzSolidCloud> &cl : cloud) {
        all += cl->GetParticle().GetN();
    }
    manager.ReserveForMore(all);
    const double grey = ParticleGrey(env);
    for (size_t i = 0; i < cloud.size(); ++i) {
        if (drawnElsewhere != nullptr && i < drawnElsewhere->size() && (*drawnElsewhere)[i]) {
            continue;
        }
        KxVec3 box[2];
        cloud[i]->GetBoundingBox(box);
        if (KxIsBoundingBoxVisible(box, viewMat, a, b, c) != KXTRUE) {
            continue;
        }
        for (const WzSolidCloudParticle &p : cloud[i]->GetParticle()) {
            if (KxIsSphereVisible(p.position, p.size * spriteCornerReach, viewMat, 0.0, b, c) == KXTRUE) {
                AddParticle(manager, p, grey);
            }
        }
    }
}

void WzSolidClouds::AddCloudToParticleManager(KxGLParticleManager &manager, int i, WZENVIRONMENT env) const
{
    const double grey = ParticleGrey(env);
    for (const WzSolidCloudParticle &p : cloud[(size_t)i]->GetParticle()) {
        AddParticle(manager, p, grey);
    }
}

void WzSolidCloud::GetParticleBox(KxVec3 box[2]) const
{
    box[0] = box[1] = center;
    for (long i = 0; i < particle.GetN(); ++i) {
        const WzSolidCloudParticle &p = particle[i];
        const double r = p.size * spriteCornerReach;
        const KxVec3 low = p.position - KxVec3(r, r, r), high = p.position + KxVec3(r, r, r);
        box[0] = i == 0 ? low : KxComponentwiseMin(box[0], low);
        box[1] = i == 0 ? high : KxComponentwiseMax(box[1], high);
    }
}

double WzSolidCloud::GetParticleReach(void) const
{
    double reach = 0.0;
    for (const WzSolidCloudParticle &p : particle) {
        reach = std::max(reach, (p.position - center).GetLength() + p.size * spriteCornerReach);
    }
    return reach;
}

void WzSolidClouds::Draw(WZENVIRONMENT env, const WzWeather &weather, const KxMatrix4x4 &viewMat, const double &a, const double &b, const double &c)
{
    BeginDrawCloud();
    std::vector<WzSolidCloud *> visible;
    for (const auto &cl : cloud) {
        KxVec3 box[2];
        cl->GetBoundingBox(box);
        if (KxIsBoundingBoxVisible(box, viewMat, a, b, c) == KXTRUE) {
            visible.push_back(cl.get());
        }
    }
    for (WzSolidCloud *cl : visible) {
        cl->Draw(env, weather);
    }
    EndDrawCloud();
}

void WzSolidClouds::MakeOpenGlList(void)
{
    for (const auto &cl : cloud) {
        cl->MakeOpenGlList();
    }
}

void WzSolidClouds::BeginDrawCloud(void) {}

void WzSolidClouds::EndDrawCloud(void) {}

// A square at depth d has the corners A (sd, sd), B (-sd, sd), C (-sd, -sd), D (sd, -sd),
// s the widest view's tangent, so that it fills any view; stored as the triangles A, B, C and
// C, D, A.
void WzSolidClouds::MakeOverlayVertexArray(float vtx[numOverlayVtx * 3], const KxMatrix4x4 &viewMat)
{
    KxMatrix4x4 eyeToWorld = viewMat;
    eyeToWorld.Invert();
    float *out = vtx;
    for (const double d : overlayDepth) {
        const double r = wzWidestViewTangent * d;
        const double corner[4][2] = {{r, r}, {-r, r}, {-r, -r}, {r, -r}};
        for (const int k : cornerOrder) {
            AddCorner(out, eyeToWorld, corner[k][0], corner[k][1], d);
        }
    }
}

void WzSolidClouds::GetOverlayColor(float rgba[4], const KxColor &color)
{
    rgba[0] = (float)color.Ri() / 255.0f;
    rgba[1] = (float)color.Gi() / 255.0f;
    rgba[2] = (float)color.Bi() / 255.0f;
    rgba[3] = overlayAlpha;
}

void WzSolidClouds::ReduceVisibilityByPolygon(const KxMatrix4x4 &viewMat, const KxColor &color, KXBOOL) const
{
    KxGLSL3DRenderer *renderer = KxGLSLSharedFlat3DRenderer();
    KxGLSLUse3DRenderer(renderer);
    float vtx[numOverlayVtx * 3], rgba[4];
    MakeOverlayVertexArray(vtx, viewMat);
    GetOverlayColor(rgba, color);
    KxGLSLSet3DRendererUniformColorfv(renderer, rgba);
    KxGLSLDrawPrimitiveVtxfv(renderer, GL_TRIANGLES, numOverlayVtx, vtx);
    KxGLSLEndUse3DRenderer(renderer);
}
