#include "weapon/wzsolidclouds.h"

#include "base/kxmatrix4x4.h"
#include "render/kxgl.h"
#include "render/kxglslsharedrenderer.h"

namespace {

const double overlayDepth[5] = {400.0, 350.0, 300.0, 250.0, 200.0};  // m ahead of the eye, far first
const int cornerOrder[6] = {0, 1, 2, 2, 3, 0};                       // the triangles A, B, C and C, D, A
const float overlayAlpha = 0.6f;

void AddCorner(float *&out, const KxMatrix4x4 &eyeToWorld, double x, double y, double z)
{
    KxVec3 world;
    eyeToWorld.Mul(world, KxVec3(x, y, z), 1.0);
    *out++ = (float)world.x;
    *out++ = (float)world.y;
    *out++ = (float)world.z;
}

}  // namespace

// A square at depth d has the corners A (3d, 3d), B (-3d, 3d), C (-3d, -3d), D (3d, -3d),
// stored as the triangles A, B, C and C, D, A.
void WzSolidClouds::MakeOverlayVertexArray(float vtx[numOverlayVtx * 3], const KxMatrix4x4 &viewMat)
{
    KxMatrix4x4 eyeToWorld = viewMat;
    eyeToWorld.Invert();
    float *out = vtx;
    for (const double d : overlayDepth) {
        const double corner[4][2] = {{3 * d, 3 * d}, {-3 * d, 3 * d}, {-3 * d, -3 * d}, {3 * d, -3 * d}};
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
