#include "render/kxgl.h"
#include "render/kxglsl3ddrawing.h"
#include "render/kxglslsharedrenderer.h"
#include "render/wzgl2variablevertexstorage.h"
#include "world/wzairplane.h"

// The trails drawn with the shared renderers; the geometry comes from wzairplane_trail.cpp.

namespace {

// The store in which every airplane's trails are built, one at a time, kept for the
// program's life so that once it has grown a frame's trails allocate nothing.
WzGL2VariableVertexStorage &TrailStore(void)
{
    static WzGL2VariableVertexStorage store;
    return store;
}

}  // namespace

void WzAirplane::DrawSmoke(const double &now, const double &remain, WZSMOKETYPE smkType, int step, KXBOOL transparency) const
{
    for (int i = 0; i < prop.GetNumSmokeGenerator(); ++i) {
        DrawSingleSmoke(i, now, remain, smkType, step, transparency);
    }
}

void WzAirplane::DrawSingleSmoke(int smkIdx, const double &now, const double &remain, WZSMOKETYPE smkType, int step, KXBOOL) const
{
    WzGL2VariableVertexStorage &store = TrailStore();
    store.CleanUp();
    AddSingleSmokeVertexArray(store, smkIdx, now, remain, smkType, step);
    glEnable(GL_CULL_FACE);
    KxGLSL3DRenderer *renderer = KxGLSLSharedVariColorPerVtxShading3DRenderer();
    const int32_t n = store.GetNumDrawable(KXTRUE, KXTRUE);
    if (renderer == nullptr || n == 0) {
        return;
    }
    KxGLSLUse3DRenderer(renderer);
    KxGLSLDrawPrimitiveVtxNomColfv(renderer, GL_TRIANGLES, (GLsizei)n, store.GetVertexArray(), store.GetNormalArray(), store.GetColorArray());
    KxGLSLEndUse3DRenderer(renderer);
}

void WzAirplane::DrawVapor(const double &now, const double &remain, int step, KXBOOL) const
{
    WzGL2VariableVertexStorage &store = TrailStore();
    MakeVaporVertexArray(store, now, remain, step);
    KxGLSL3DRenderer *renderer = KxGLSLSharedVariColor3DRenderer();
    const int32_t n = store.GetNumDrawable(KXFALSE, KXTRUE);
    if (renderer == nullptr || n == 0) {
        return;
    }
    KxGLSLUse3DRenderer(renderer);
    KxGLSLDrawPrimitiveVtxColfv(renderer, GL_LINES, (GLsizei)n, store.GetVertexArray(), store.GetColorArray());
    KxGLSLEndUse3DRenderer(renderer);
}
