/*
 * Builds and draws the cloud layers as large horizontal squares that follow the eye.
 * DrawCloudLayer shifts the model-view to the eye's x and z, has MakeCloudLayerVertexArray fill a
 * shared store, draws it in one call and puts the model-view back. The y of a vertex is the
 * layer's altitude, so the shift leaves height alone.
 */
#include "render/kxgl.h"
#include "render/kxglmath.h"
#include "render/kxglslsharedrenderer.h"
#include "render/wzgl2variablevertexstorage.h"
#include "weapon/wzweather.h"

namespace {

const float halfSide = 20000.0f;  // m: the squares reach the horizon of a 40 km far plane
const GLfloat layerColor[4] = {0.9f, 0.9f, 0.9f, 1.0f};
const float squareCorner[6][2] = {{-halfSide, -halfSide}, {-halfSide, halfSide}, {halfSide, halfSide},
                                  {halfSide, halfSide},   {halfSide, -halfSide}, {-halfSide, -halfSide}};  // x, z of two triangles

void AddSquare(WzGL2VariableVertexStorage &store, float y, float normalY)
{
    for (const auto &c : squareCorner) {
        store.AddVertex(c[0], y, c[1]);
        store.AddNormal(0.0f, normalY, 0.0f);
    }
}

}  // namespace

void WzWeather::MakeCloudLayerVertexArray(WzGL2VariableVertexStorage &store) const
{
    for (const WzWeatherCloudLayer &layer : cloudLayer) {
        AddSquare(store, (float)layer.base, -1.0f);
        AddSquare(store, (float)layer.top, 1.0f);
    }
}

// The store is kept from call to call so that a frame's slices allocate nothing.
void WzWeather::DrawCloudLayer(const KxVec3 &eye) const
{
    static WzGL2VariableVertexStorage store;
    // Base and top use the same corner order and so the same winding; with culling on, one of the
    // two would vanish when seen from outside the layer.
    glDisable(GL_CULL_FACE);
    // MakeCloudLayerVertexArray only appends, so without this the squares of earlier calls would
    // be drawn again.
    store.CleanUp();
    KxGLSL3DRenderer *renderer = KxGLSLSharedMonoColorPerVtxShading3DRenderer();
    KxGLSLUse3DRenderer(renderer);
    float saved[16], underEye[16];
    KxGLSLGet3DRendererModelViewfv(saved, renderer);
    KxGLCopyMatrixfv(underEye, saved);
    KxGLMultMatrixTranslationfv(underEye, (float)eye.x, 0.0f, (float)eye.z);
    KxGLSLSet3DRendererModelViewfv(renderer, underEye);
    KxGLSLSet3DRendererUniformColorfv(renderer, layerColor);
    MakeCloudLayerVertexArray(store);
    KxGLSLDrawPrimitiveVtxNomfv(renderer, GL_TRIANGLES, store.GetNumDrawable(KXTRUE, KXFALSE), store.GetVertexArray(), store.GetNormalArray());
    KxGLSLSet3DRendererModelViewfv(renderer, saved);
    KxGLSLEndUse3DRenderer(renderer);
    glEnable(GL_CULL_FACE);
}
