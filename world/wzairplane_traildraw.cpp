#include <algorithm>

#include "render/kxgl.h"
#include "render/kxglsl3ddrawing.h"
#include "render/kxglslsharedrenderer.h"
#include "world/wzairplane.h"

// The trails drawn with the shared renderers; the geometry comes from wzairplane_trail.cpp.

void WzAirplane::DrawSmoke(const double &now, const double &remain, WZSMOKETYPE smkType, int step, KXBOOL transparency) const
{
    for (int i = 0; i < prop.GetNumSmokeGenerator(); ++i) {
        DrawSingleSmoke(i, now, remain, smkType, step, transparency);
    }
}

void WzAirplane::DrawSingleSmoke(int smkIdx, const double &now, const double &remain, WZSMOKETYPE smkType, int step, KXBOOL) const
{
    KxGLVertexBuffer vtx;
    KxGLNormalBuffer nom;
    KxGLColorBuffer col;
    AddSingleSmokeVertexArray(vtx, nom, col, smkIdx, now, remain, smkType, step);
    glEnable(GL_CULL_FACE);
    KxGLSL3DRenderer *renderer = KxGLSLSharedVariColorPerVtxShading3DRenderer();
    const long n = std::min({vtx.GetNumElement(), nom.GetNumElement(), col.GetNumElement()});
    if (renderer == nullptr || n == 0) {
        return;
    }
    KxGLSLUse3DRenderer(renderer);
    KxGLSLDrawPrimitiveVtxNomColfv(renderer, GL_TRIANGLES, (GLsizei)n, vtx.GetArray(), nom.GetArray(), col.GetArray());
    KxGLSLEndUse3DRenderer(renderer);
}

void WzAirplane::DrawVapor(const double &now, const double &remain, int step, KXBOOL) const
{
    KxGLVertexBuffer vtx;
    KxGLColorBuffer col;
    MakeVaporVertexArray(vtx, col, now, remain, step);
    KxGLSL3DRenderer *renderer = KxGLSLSharedVariColor3DRenderer();
    const long n = std::min(vtx.GetNumElement(), col.GetNumElement());
    if (renderer == nullptr || n == 0) {
        return;
    }
    KxGLSLUse3DRenderer(renderer);
    KxGLSLDrawPrimitiveVtxColfv(renderer, GL_LINES, (GLsizei)n, vtx.GetArray(), col.GetArray());
    KxGLSLEndUse3DRenderer(renderer);
}
