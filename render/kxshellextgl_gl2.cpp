#include "base/kxatt3.h"
#include "render/kxglslconst.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"
#include "render/kxshellextgl.h"

namespace {

// The model-view matrix as the renderers take it: single precision, column after column,
// with z mirrored under coordinate model 0.
void PrepareModelView(float mv[16], const KxMatrix4x4 &modelView)
{
    const double zSign = (KxCoordSysModel == 0 ? -1.0 : 1.0);
    const double *m = modelView.GetArray();  // row after row
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            mv[c * 4 + r] = (float)(r == 2 ? zSign * m[r * 4 + c] : m[r * 4 + c]);
        }
    }
}

// Draws one ready unit with a shared renderer under the prepared matrix, leaving the
// renderer's model-view as it found it. set(renderer) runs after the renderer is current
// and before the matrix is set; draw(buffer, renderer) draws.
template <class Set, class Draw>
void DrawPass(KxGLSL3DRenderer *shared, KxShellExtVboSet::Handle hd, const float mv[16], Set set, Draw draw)
{
    const KxGLBufferManager::ActualBuffer *buffer = KxGLBufferManager::GetSharedBufferManager().GetActualBuffer(hd);
    if (shared == nullptr || buffer == nullptr) {
        return;
    }
    KxGLSLRenderer renderer(shared);
    set(renderer);
    float saved[16];
    renderer.GetModelView(saved);
    renderer.SetModelView(mv);
    draw(*buffer, (KxGLSL3DRenderer *)renderer);
    renderer.SetModelView(saved);
}

void NoSetting(KxGLSLRenderer &) {}

void DrawVtxNomColTriangles(const KxGLBufferManager::ActualBuffer &buffer, KxGLSL3DRenderer *renderer)
{
    buffer.DrawPrimitiveVtxNomCol(renderer, GL_TRIANGLES);
}

void DrawVtxColTriangles(const KxGLBufferManager::ActualBuffer &buffer, KxGLSL3DRenderer *renderer)
{
    buffer.DrawPrimitiveVtxCol(renderer, GL_TRIANGLES);
}

void DrawLights(const KxShellExtVboSet &set, const float mv[16])
{
    KxGLSL3DRenderer *shared = KxGLSLSharedFlashByPointSprite3DRenderer();
    if (shared == nullptr || KxGLBufferManager::GetSharedBufferManager().GetActualBuffer(set.lightHd) == nullptr) {
        return;
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glEnable(GL_POINT_SPRITE);
    DrawPass(
        shared, set.lightHd, mv,
        [&viewport](KxGLSLRenderer &renderer) {
            KxGLSLSet3DRendererZOffsetEnabled(renderer, 1);
            KxGLSLSet3DRendererZOffset(renderer, -1e-4f);
            KxGLSLSet3DRendererViewportDimensionf(renderer, (GLfloat)viewport[2], (GLfloat)viewport[3]);
            KxGLSLSet3DRendererPointSizeMode(renderer, KXGLSL_POINTSPRITE_SIZE_IN_3DSPACE);
        },
        [](const KxGLBufferManager::ActualBuffer &buffer, KxGLSL3DRenderer *renderer) { buffer.DrawPrimitiveVtxColPointSize(renderer, GL_POINTS); });
    glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glDisable(GL_POINT_SPRITE);
}

void DrawPlainPolygons(const KxShellExtVboSet &set, const float mv[16])
{
    glFrontFace(KxCoordSysModel == 0 ? GL_CCW : GL_CW);
    for (const KxShellExtVboSet::Handle &hd : set.plainPolygonHd) {
        DrawPass(
            KxGLSLSharedFlat3DRenderer(), hd, mv,
            [](KxGLSLRenderer &renderer) {
                const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
                renderer.SetUniformColor(black);
            },
            [](const KxGLBufferManager::ActualBuffer &buffer, KxGLSL3DRenderer *renderer) { buffer.DrawPrimitiveVtx(renderer, GL_TRIANGLES); });
    }
}

}  // namespace

void KxHasShellExtVboSet::Render(const KxMatrix4x4 &modelView, RenderingOption option) const
{
    GLint savedFrontFace = GL_CCW;
    glGetIntegerv(GL_FRONT_FACE, &savedFrontFace);

    float mv[16];
    PrepareModelView(mv, modelView);
    glFrontFace(KxCoordSysModel == 0 ? GL_CW : GL_CCW);

    const KxShellExtVboSet &set = vboSet;
    if (option.solidPolygon == KXTRUE) {
        DrawPass(KxGLSLSharedVariColorShaded3DRenderer(), set.solidShadedPolygonHd, mv, NoSetting, DrawVtxNomColTriangles);
        DrawPass(KxGLSLSharedVariColor3DRenderer(), set.solidUnshadedPolygonHd, mv, NoSetting, DrawVtxColTriangles);
    }
    if (option.backFace == KXTRUE) {
        DrawPass(KxGLSLSharedVariColor3DRenderer(), set.backFaceHd, mv, NoSetting, DrawVtxColTriangles);
    }
    if (option.transparentPolygon == KXTRUE) {
        DrawPass(KxGLSLSharedVariColorShaded3DRenderer(), set.transparentShadedPolygonHd, mv, NoSetting, DrawVtxNomColTriangles);
        DrawPass(KxGLSLSharedVariColor3DRenderer(), set.transparentUnshadedPolygonHd, mv, NoSetting, DrawVtxColTriangles);
    }
    if (option.light == KXTRUE) {
        DrawLights(set, mv);
    }
    if (option.plainPolygon == KXTRUE) {
        DrawPlainPolygons(set, mv);
    }

    glFrontFace((GLenum)savedFrontFace);
}
