// The vector head-up display's frame: the HUD frame set on the shared flat 3D renderer, the
// three draw calls of the collected geometry and the restored state.

#include "cockpit/wzhud2.h"
#include "render/kxgl.h"
#include "render/kxglmath.h"
#include "render/kxglslconst.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"

WzHud2::SpecificResource *WzHud2::TakeSpecificResource(void)
{
    specificResource = new SpecificResource;
    return specificResource;
}

void WzHud2::ReleaseSpecificResource(void)
{
    delete specificResource;
    specificResource = nullptr;
}

// Leaves the shared flat 3D renderer current with the model-view of the HUD frame: a vertex
// (x, y, z) lands at viewPos plus att applied to (x, y, z). Depth always passes, and is written.
void WzHud2::BeginDrawHud(const KxVec3 &viewPos, const KxAtt3 &att)
{
    CleanUpBuffers();
    glDisable(GL_CULL_FACE);

    KxMatrix4x4 rotation;
    rotation.Rotate(att);
    float rotationfv[16];
    KxGLMakeFromMatrix4x4fv(rotationfv, rotation);

    KxGLSL3DRenderer *flat = KxGLSLSharedFlat3DRenderer();
    KxGLSLUse3DRenderer(flat);
    if (specificResource != nullptr) {
        KxGLSLGet3DRendererModelViewfv(specificResource->savedModelView, flat);
    }
    const float color[4] = {(float)hudColor.Ri() / 255.0f, (float)hudColor.Gi() / 255.0f, (float)hudColor.Bi() / 255.0f, 1.0f};
    KxGLSLSet3DRendererUniformColorfv(flat, color);

    float modelView[16];
    KxGLSLGet3DRendererModelViewfv(modelView, flat);
    KxGLMultMatrixTranslationfv(modelView, (float)viewPos.x, (float)viewPos.y, (float)viewPos.z);
    KxGLMultMatrixfv(modelView, modelView, rotationfv);
    KxGLSLSet3DRendererModelViewfv(flat, modelView);

    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
}

// Triangles, then lines, then points, each vertex in its own colour: lines lie over filled
// areas and points over both. Without the resource the HUD model-view stays on the renderer.
void WzHud2::EndDrawHud(void)
{
    KxGLSL3DRenderer *flat = KxGLSLSharedFlat3DRenderer();
    KxGLSLEndUse3DRenderer(flat);
    {
        KxGLSLPlain3DRenderer renderer;
        renderer.SetTextureType(KXGLSL_TEX_TYPE_NONE);
        const struct {
            KxGL::PRIMITIVE_TYPE type;
            const KxGLVertexBuffer &vtx;
            const KxGLColorBuffer &col;
        } passes[] = {{KxGL::PRIMITIVE_TRIANGLES, triVtxBuf, triColBuf},
                      {KxGL::PRIMITIVE_LINES, lineVtxBuf, lineColBuf},
                      {KxGL::PRIMITIVE_POINTS, pointVtxBuf, pointColBuf}};
        for (const auto &pass : passes) {
            const long n = pass.vtx.GetNumElement();
            if (n > 0 && pass.col.GetNumElement() >= n) {
                renderer.DrawVtxCol(pass.type, (size_t)n, pass.vtx.GetArray(), pass.col.GetArray());
            }
        }
    }
    if (specificResource != nullptr) {
        KxGLSLUse3DRenderer(flat);
        KxGLSLSet3DRendererModelViewfv(flat, specificResource->savedModelView);
        KxGLSLEndUse3DRenderer(flat);
    }
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
}
