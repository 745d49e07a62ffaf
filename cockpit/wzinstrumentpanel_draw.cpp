// The end of the panel's frame: the cross hair before the eye and the board placed in the
// cockpit, drawn over the scene in layer order.

#include <algorithm>

#include "base/kxmatrix4x4.h"
#include "cockpit/wzinstrumentpanel.h"
#include "render/kxgl.h"
#include "render/kxglmath.h"
#include "render/kxglslconst.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

// The rotation of an attitude as 16 floats column after column.
void AttitudeRotationfv(float out[16], const KxAtt3 &att)
{
    KxMatrix4x4 rotation;
    rotation.Rotate(att);
    const double *m = rotation.GetArray();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out[4 * c + r] = (float)m[4 * r + c];
        }
    }
}

}  // namespace

// The eye frame E (origin at the eye, the airplane's axes) holds the cross hair; the panel
// frame is E moved to the panel's origin, scaled and turned by the panel's attitude. The
// flat renderer's model-view, the depth function and culling are as they were afterwards.
void WzInstrumentPanel::EndDraw3d(void)
{
    if (airplaneProp == nullptr) {
        return;  // no BeginDraw3d: nothing placed, nothing to draw
    }
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_ALWAYS);

    float body[16];
    AttitudeRotationfv(body, airplaneProp->GetAttitude());
    const KxVec3 offset = airplaneProp->GetInstPanelPos() - localViewPos;
    const KxAtt3 &panelAtt = airplaneProp->GetInstPanelAtt();
    const float scaling = (float)airplaneProp->GetInstPanelScaling();

    KxGLSL3DRenderer *flat = KxGLSLSharedFlat3DRenderer();
    KxGLSLUse3DRenderer(flat);
    float saved[16], eye[16], panel[16];
    KxGLSLGet3DRendererModelViewfv(saved, flat);
    KxGLCopyMatrixfv(eye, saved);
    KxGLMultMatrixTranslationfv(eye, (float)viewPos.x, (float)viewPos.y, (float)viewPos.z);
    KxGLMultMatrixfv(eye, eye, body);
    if (layout.crossHair.present == KXTRUE) {
        KxGLSLSet3DRendererModelViewfv(flat, eye);
        DrawCrossHair3d();
    }
    KxGLCopyMatrixfv(panel, eye);
    KxGLMultMatrixTranslationfv(panel, (float)offset.x, (float)offset.y, (float)offset.z);
    KxGLMultMatrixScalingfv(panel, scaling, scaling, scaling);
    KxGLMultMatrixRotationXZfv(panel, (float)panelAtt.h());
    KxGLMultMatrixRotationZYfv(panel, (float)panelAtt.p());
    KxGLMultMatrixRotationXYfv(panel, (float)panelAtt.b());
    KxGLSLSet3DRendererModelViewfv(flat, panel);
    KxGLSLEndUse3DRenderer(flat);

    DrawBuffers();

    KxGLSLUse3DRenderer(flat);
    KxGLSLSet3DRendererModelViewfv(flat, saved);
    KxGLSLEndUse3DRenderer(flat);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
}

// Four white arms from 1 to 3 cm off the nose axis, 0.5 m ahead.
void WzInstrumentPanel::DrawCrossHair3d(void)
{
    static const GLfloat cross[8 * 3] = {-0.01f, 0.0f,   0.5f, -0.03f, 0.0f,   0.5f, 0.01f, 0.0f,  0.5f, 0.03f, 0.0f,  0.5f,
                                         0.0f,   -0.01f, 0.5f, 0.0f,   -0.03f, 0.5f, 0.0f,  0.01f, 0.5f, 0.0f,  0.03f, 0.5f};
    static const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    KxGLSL3DRenderer *flat = KxGLSLSharedFlat3DRenderer();
    KxGLSLSet3DRendererUniformColorfv(flat, white);
    KxGLSLDrawPrimitiveVtxfv(flat, GL_LINES, 8, cross);
}

// Face triangles, face lines, points, then the overlay's triangles and lines: each covers
// what came before, since the depth test passes always.
void WzInstrumentPanel::DrawBuffers(void)
{
    KxGLSLPlain3DRenderer renderer;
    renderer.SetTextureType(KXGLSL_TEX_TYPE_NONE);
    const struct {
        KxGL::PRIMITIVE_TYPE type;
        const KxGLVertexBuffer &vtx;
        const KxGLColorBuffer &col;
    } passes[] = {{KxGL::PRIMITIVE_TRIANGLES, face.triVtxBuf, face.triColBuf},
                  {KxGL::PRIMITIVE_LINES, face.lineVtxBuf, face.lineColBuf},
                  {KxGL::PRIMITIVE_POINTS, pointVtxBuf, pointColBuf},
                  {KxGL::PRIMITIVE_TRIANGLES, overlay.triVtxBuf, overlay.triColBuf},
                  {KxGL::PRIMITIVE_LINES, overlay.lineVtxBuf, overlay.lineColBuf}};
    for (const auto &pass : passes) {
        const long n = std::min(pass.vtx.GetNumElement(), pass.col.GetNumElement());
        if (n > 0) {
            renderer.DrawVtxCol(pass.type, (size_t)n, pass.vtx.GetArray(), pass.col.GetArray());
        }
    }
}
