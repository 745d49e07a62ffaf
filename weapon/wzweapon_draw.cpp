#include <cstdint>

#include "base/kxmatrix4x4.h"
#include "base/kxtolerance.h"
#include "render/kxgl.h"
#include "render/kxglmath.h"
#include "render/kxglslsharedrenderer.h"
#include "render/wzgl2variablevertexstorage.h"
#include "render/wzvisual.h"
#include "weapon/wzweapon.h"
#include "weapon/wzweapongraphiccache.h"
#include "weapon/wzweaponholder.h"
#include "weapon/wzweaponsmoketrail.h"

namespace {

const double tracerLength = 10.0;                               // m ahead of a gun round
const GLfloat debrisColor[4] = {0.125f, 0.125f, 0.125f, 1.0f};  // points and diamonds of debris
const GLfloat calibratorColor[4] = {1.0f, 0.0f, 0.0f, 1.0f};
const GLfloat calibratorPointSize = 4.0f;  // pixels
const int smokeAsParticles = 4;            // the smoke type of smoke drawn through the particles
const unsigned int transparentPass = 2;    // the draw-pass bit of transparent parts
const int maxOwnShapeKind = 47;            // kinds an object may have its own flying shape of

// The kind's shared shape in flight, the coarse one when coarse is KXTRUE; null for a kind
// without one.
const WzVisualDnm *SharedFlyingShape(int type, KXBOOL coarse)
{
    const bool c = coarse == KXTRUE;
    switch (type) {
    case WZWEAPON_AIM9:
        return c ? &WzWeapon::aim_coarse : &WzWeapon::aim9;
    case WZWEAPON_AGM65:
        return c ? &WzWeapon::agm_coarse : &WzWeapon::agm65;
    case WZWEAPON_B500:
        return c ? &WzWeapon::bomb_coarse : &WzWeapon::bomb;
    case WZWEAPON_RKT:
        return c ? &WzWeapon::rocket_coarse : &WzWeapon::rocket;
    case WZWEAPON_AIM120:
        return c ? &WzWeapon::aim120_coarse : &WzWeapon::aim120;
    case WZWEAPON_B250:
        return c ? &WzWeapon::bomb250_coarse : &WzWeapon::bomb250;
    case WZWEAPON_B500HD:
        return c ? &WzWeapon::bomb500hd_coarse : &WzWeapon::bomb500hd;
    case WZWEAPON_AIM9X:
        return c ? &WzWeapon::aim9x_coarse : &WzWeapon::aim9x;
    case WZWEAPON_FUEL:
        return &WzWeapon::fuelTank;
    default:
        return nullptr;  // gun rounds, flares, smoke, debris and the rest show no model
    }
}

}  // namespace

KXBOOL WzWeapon::IsShown(void) const
{
    return (lifeRemain > KxTolerance || timeRemain > KxTolerance) ? KXTRUE : KXFALSE;
}

const WzVisualDnm *WzWeapon::GetFlyingShape(KXBOOL coarse, const WzSimulationLookup &sim) const
{
    if (lifeRemain <= KxTolerance) {
        return nullptr;  // a lingering weapon shows only its trail
    }
    if (coarse != KXTRUE && 0 <= type && type <= maxOwnShapeKind) {
        if (const WzVisualDnm *own = sim.GetFlyingWeaponShape(firedBy, type)) {
            return own;
        }
    }
    const WzVisualDnm *shared = SharedFlyingShape(type, coarse);
    return (shared != nullptr && shared->HasModel() == KXTRUE) ? shared : nullptr;
}

// A gun round of no speed has no direction to trace, so it adds no tracer.
void WzWeapon::AddGeometry(WzWeaponGraphicCache &cache) const
{
    if (type == WZWEAPON_GUN) {
        if (speed <= KxTolerance) {
            return;
        }
        const KxVec3 tip = pos + vel * (tracerLength / speed);
        cache.lineStore.AddVertex(pos);
        cache.lineStore.AddColor(1.0f, 1.0f, 0.0f, 1.0f);
        cache.lineStore.AddVertex(tip);
        cache.lineStore.AddColor(1.0f, 1.0f, 1.0f, 1.0f);
    } else if (type == WZWEAPON_DEBRIS) {
        cache.pointStore.AddVertex(pos);
        KxVec3 side;
        att.Mul(side, KxVec3(1.0, 0.0, 0.0));
        const KxVec3 forward = att.GetForwardVector(), up = att.GetUpVector();
        const KxVec3 corner[verticesPerDebris] = {pos + forward, pos - side, pos + side, pos - forward, pos + side, pos - side};
        for (const KxVec3 &c : corner) {
            cache.triangleStore.AddVertex(c);
            cache.triangleStore.AddNormal(up);
        }
    }
}

KXBOOL WzWeapon::DrawsTrail(int smokeType, unsigned int drawFlag) const
{
    return (smokeType != smokeAsParticles && (drawFlag & transparentPass) != 0 && trail != nullptr) ? KXTRUE : KXFALSE;
}

// The firer's own shape stands for the whole weapon: nothing is appended beside it.
void WzWeapon::Draw(KXBOOL coarse, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, KXBOOL transparentSmoke, int smokeType, const double &ctime,
                    unsigned int drawFlag, const WzSimulationLookup &sim) const
{
    WzWeaponGraphicCache &cache = WzWeaponGraphicCache::GetCache();
    if (IsShown() != KXTRUE) {
        return;
    }
    const WzVisualDnm *shape = GetFlyingShape(coarse, sim);
    if (shape != nullptr) {
        shape->Draw(viewMat, projMat, pos, att, drawFlag);
    }
    if (shape == nullptr || shape == SharedFlyingShape(type, coarse)) {
        AddGeometry(cache);
    }
    if (DrawsTrail(smokeType, drawFlag) == KXTRUE) {
        trail->Draw(pos, att, transparentSmoke, smokeType, ctime);
    }
}

void WzWeaponSmokeTrail::Draw(const KxVec3 &pos, const KxAtt3 &att, KXBOOL, int smokeType, const double &ctime) const
{
    static WzGL2VariableVertexStorage strip[4];  // shared by every trail, kept so that its storage is reused
    MakeVertexArray(strip, pos, att, smokeType, ctime);
    KxGLSL3DRenderer *renderer = KxGLSLSharedVariColorPerVtxShading3DRenderer();
    KxGLSLUse3DRenderer(renderer);
    for (int k = 0; k < 4; ++k) {
        KxGLSLDrawPrimitiveVtxNomColfv(renderer, GL_TRIANGLE_STRIP, strip[k].GetNumDrawable(KXTRUE, KXTRUE), strip[k].GetVertexArray(),
                                       strip[k].GetNormalArray(), strip[k].GetColorArray());
    }
    KxGLSLEndUse3DRenderer(renderer);
    glEnable(GL_CULL_FACE);
}

void WzWeaponHolder::BeginDraw(void) const
{
    WzWeaponGraphicCache &cache = WzWeaponGraphicCache::GetCache();
    cache.CleanUp();
    ReserveGeometry(cache);
}

// Every active gun round and piece of debris counts, drawn or not, the most that Draw can
// append: the stores' lists grow together as more fly, not each as it first fills.
void WzWeaponHolder::ReserveGeometry(WzWeaponGraphicCache &cache) const
{
    int32_t nGun = 0, nDebris = 0;
    for (const WzWeapon *w = activeList; w != nullptr; w = w->next) {
        nGun += (w->type == WZWEAPON_GUN ? 1 : 0);
        nDebris += (w->type == WZWEAPON_DEBRIS ? 1 : 0);
    }
    const int32_t lineVertices = WzWeapon::verticesPerTracer * nGun, triangleVertices = WzWeapon::verticesPerDebris * nDebris;
    cache.lineStore.Reserve(lineVertices, 0, lineVertices);
    cache.pointStore.Reserve(nDebris, 0, 0);
    cache.triangleStore.Reserve(triangleVertices, triangleVertices, 0);
}

void WzWeaponHolder::Draw(KXBOOL coarse, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, KXBOOL transparentSmoke, int smokeType, const double &ctime,
                          unsigned int drawFlag) const
{
    for (const WzWeapon *w = activeList; w != nullptr; w = w->next) {
        w->Draw(coarse, viewMat, projMat, transparentSmoke, smokeType, ctime, drawFlag, *sim);
    }
}

namespace {

// One point far beside the view, under a model-view of its own (the renderer's put back).
void DrawPointBesideTheView(KxGLSL3DRenderer *renderer)
{
    float scene[16];
    KxGLSLGet3DRendererModelViewfv(scene, renderer);
    KxGLSLSet3DRendererModelViewfv(renderer, kxGLIdentityfv);
    KxGLSLDrawPrimitiveVtxfv(renderer, GL_POINTS, 1, kxGLBesideEveryViewfv);
    KxGLSLSet3DRendererModelViewfv(renderer, scene);
}

}  // namespace

// Each draw call is made even for an empty store. A store that failed to grow draws the
// vertices it holds in step with their colours or normals. The renderer makes a program's
// code at its first draw under each state: until the holder has drawn debris triangles, an
// empty store's triangle call draws one triangle without area, and until it has drawn debris
// points, its point call one point far beside the view, so that the first debris does not
// wait for them (close air support's triangles, 4.5 s in, waited 87 ms; the dogfight's
// points, 26 s in, 660 ms).
void WzWeaponHolder::EndDraw(void) const
{
    const WzWeaponGraphicCache &cache = WzWeaponGraphicCache::GetCache();

    KxGLSL3DRenderer *lines = KxGLSLSharedVariColor3DRenderer();
    KxGLSLUse3DRenderer(lines);
    KxGLSLDrawPrimitiveVtxColfv(lines, GL_LINES, cache.lineStore.GetNumDrawable(KXFALSE, KXTRUE), cache.lineStore.GetVertexArray(),
                                cache.lineStore.GetColorArray());
    KxGLSLEndUse3DRenderer(lines);

    KxGLSL3DRenderer *points = KxGLSLSharedFlat3DRenderer();
    KxGLSLUse3DRenderer(points);
    KxGLSLSet3DRendererUniformColorfv(points, debrisColor);
    const int32_t nPointVtx = cache.pointStore.GetNumVertex();
    if (0 < nPointVtx || pointsReadied) {
        KxGLSLDrawPrimitiveVtxfv(points, GL_POINTS, nPointVtx, cache.pointStore.GetVertexArray());
    } else {
        DrawPointBesideTheView(points);
    }
    pointsReadied = true;
    KxGLSLEndUse3DRenderer(points);

    glDisable(GL_CULL_FACE);
    KxGLSL3DRenderer *triangles = KxGLSLSharedMonoColorPerVtxShading3DRenderer();
    KxGLSLUse3DRenderer(triangles);
    KxGLSLSet3DRendererUniformColorfv(triangles, debrisColor);
    const int32_t nTriangleVtx = cache.triangleStore.GetNumDrawable(KXTRUE, KXFALSE);
    if (0 < nTriangleVtx || trianglesReadied) {
        KxGLSLDrawPrimitiveVtxNomfv(triangles, GL_TRIANGLES, nTriangleVtx, cache.triangleStore.GetVertexArray(), cache.triangleStore.GetNormalArray());
    } else {
        static const float corner[9] = {}, normal[9] = {0, 1, 0, 0, 1, 0, 0, 1, 0};
        KxGLSLDrawPrimitiveVtxNomfv(triangles, GL_TRIANGLES, 3, corner, normal);
    }
    trianglesReadied = true;
    KxGLSLEndUse3DRenderer(triangles);
    glEnable(GL_CULL_FACE);
}

int WzWeaponHolder::MakeCalibratorBatch(float vtx[calibratorBatch * 3], const KxArray<KxVec3, 64> &points, int first)
{
    int n = 0;
    for (long i = first; i < (long)points.GetN() && n < calibratorBatch; ++i, ++n) {
        vtx[n * 3] = (float)points[i].x;
        vtx[n * 3 + 1] = (float)points[i].y;
        vtx[n * 3 + 2] = (float)points[i].z;
    }
    return n;
}

void WzWeaponHolder::DrawGunCalibrator(void) const
{
    if (bulletCalibrator.GetN() == 0) {
        return;
    }
    KxGLSL3DRenderer *renderer = KxGLSLSharedFlat3DRenderer();
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glEnable(GL_POINT_SPRITE);
    KxGLSLUse3DRenderer(renderer);
    KxGLSLSet3DRendererPointSizeMode(renderer, KXGLSL_POINTSPRITE_SIZE_IN_PIXEL);
    KxGLSLSet3DRendererUniformPointSize(renderer, calibratorPointSize);
    KxGLSLSet3DRendererUniformColorfv(renderer, calibratorColor);
    float vtx[calibratorBatch * 3];
    for (int first = 0; first < (int)bulletCalibrator.GetN();) {
        const int n = MakeCalibratorBatch(vtx, bulletCalibrator, first);
        KxGLSLDrawPrimitiveVtxfv(renderer, GL_POINTS, n, vtx);
        first += n;
    }
    KxGLSLSet3DRendererUniformPointSize(renderer, 1.0f);
    KxGLSLEndUse3DRenderer(renderer);
    glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glDisable(GL_POINT_SPRITE);
}
