/*
 * Wraps the C-style shader renderers in objects whose lifetime is the time of their use.
 * Constructing one takes a shared renderer, ends the use of the current object if there is one,
 * and becomes current; destroying it ends the use. An object holds one of three pointers (3D,
 * plain 2D or bitmap font), and its methods forward to the C function for that kind, many doing
 * nothing for the others. A single static pointer records the current object, so two cannot be in
 * use together. The shared renderers must be created before the first object and outlive the last.
 */
#include "render/kxglslcpp.h"

#include <cstdlib>

#include "base/kxexit.h"
#include "base/kxprintf.h"
#include "render/kxglsldrawfontbitmap.h"
#include "render/kxglslsharedrenderer.h"

// Points at an object it does not own. It is set when an object becomes current and cleared when
// that object ends its use, so it does not outlast the object.
KxGLSLRenderer *KxGLSLRenderer::currentRenderer = nullptr;

namespace {

// A null renderer means the shared set was never made: the program cannot draw.
void ExitOnNullRenderer(const void *renderer, int line)
{
    // The line number comes from the calling constructor and so tells which kind of renderer was
    // missing.
    if (renderer == nullptr) {
        KxPrintf("%s %d\n", "KxGLSLRenderer", line);
        KxPrintf("  NULL renderer pointer is given.\n");
        KxPrintf("  Did you call KxGLSLRenderer::CreateSharedRenderer()?\n");
        KxExit(1);
    }
}

// A matrix of doubles converted one by one to floats, in the same order.
struct FloatMatrix {
    explicit FloatMatrix(const double d[16])
    {
        // The elements keep their positions, so nothing is transposed; only precision is lost.
        for (int i = 0; i < 16; ++i) {
            m[i] = (float)d[i];
        }
    }
    float m[16];
};

}  // namespace

KxGLSLRenderer::KxGLSLRenderer(KxGLSL3DRenderer *renderer) : renderer3d(renderer), rendererPlain2d(nullptr), rendererBitmapFont(nullptr)
{
    // The check comes before MakeCurrent, so a missing renderer stops the program before the
    // object in use is disturbed.
    ExitOnNullRenderer(renderer, __LINE__);
    MakeCurrent();
}

KxGLSLRenderer::KxGLSLRenderer(KxGLSLPlain2DRenderer *renderer) : renderer3d(nullptr), rendererPlain2d(renderer), rendererBitmapFont(nullptr)
{
    ExitOnNullRenderer(renderer, __LINE__);
    MakeCurrent();
}

KxGLSLRenderer::KxGLSLRenderer(KxGLSLBitmapFontRenderer *renderer) : renderer3d(nullptr), rendererPlain2d(nullptr), rendererBitmapFont(renderer)
{
    ExitOnNullRenderer(renderer, __LINE__);
    MakeCurrent();
}

KxGLSLRenderer::~KxGLSLRenderer()
{
    // Also runs for an object that a later one displaced. Its pointers are null by then, so no
    // OpenGL use is ended twice, but the warning about the current renderer is printed.
    EndUseRenderer();
}

void KxGLSLRenderer::MakeCurrent(void)
{
    // The old use ends before the new one starts. Two objects may wrap the same shared renderer,
    // and ending the old use afterwards would then switch off the new one. The displaced object
    // loses its pointer for good: it does not become current again when the newer object is
    // destroyed.
    if (currentRenderer != nullptr) {
        currentRenderer->EndUseRenderer();
    }
    if (renderer3d != nullptr) {
        KxGLSLUse3DRenderer(renderer3d);
    } else if (rendererPlain2d != nullptr) {
        KxGLSLUsePlain2DRenderer(rendererPlain2d);
    } else {
        // The constructors set exactly one pointer and have ruled out null, so the bitmap font is
        // what remains here.
        KxGLSLUseBitmapFontRenderer(rendererBitmapFont);
    }
    currentRenderer = this;
}

void KxGLSLRenderer::EndUseRenderer(void)
{
    if (renderer3d != nullptr) {
        KxGLSLEndUse3DRenderer(renderer3d);
        // Clearing the pointer marks the use as ended: a second call skips the C function, and
        // later drawing through this object finds no 3D renderer.
        renderer3d = nullptr;
    }
    if (rendererPlain2d != nullptr) {
        KxGLSLEndUsePlain2DRenderer(rendererPlain2d);
        rendererPlain2d = nullptr;
    }
    if (rendererBitmapFont != nullptr) {
        KxGLSLEndUseBitmapFontRenderer(rendererBitmapFont);
        rendererBitmapFont = nullptr;
    }
    // Only the current object may clear the record. Otherwise, destroying a displaced object would
    // wipe out the entry of the one that replaced it.
    if (currentRenderer == this) {
        currentRenderer = nullptr;
    } else {
        KxPrintf("%s %d\n", "EndUseRenderer", __LINE__);
        KxPrintf("Warning: Current-Renderer has been mixed up somewhere.\n");
    }
}

KxGLSLRenderer::operator KxGLSL3DRenderer *() const
{
    // Lets the object be passed straight to the C functions for 3D renderers. The result is null
    // for the other kinds and once the use has ended, and it stays owned by the shared set.
    return renderer3d;
}

const KxGLSLRenderer *KxGLSLRenderer::GetCurrent(void)
{
    // Null when no object is in use, so callers have to test it.
    return currentRenderer;
}

void KxGLSLRenderer::CreateSharedRenderer(void)
{
    // Two separate sets are made, the general one and the one for bitmap fonts. The loss and
    // deletion calls below handle both as well, and a new set would have to be added to all three.
    KxGLSLCreateSharedRenderer();
    KxGLSLCreateSharedBitmapFontRenderer();
}

void KxGLSLRenderer::SharedRendererLost(void)
{
    KxGLSLSharedRendererLost();
    KxGLSLSharedBitmapFontRendererLost();
}

void KxGLSLRenderer::DeleteSharedRenderer(void)
{
    KxGLSLDeleteSharedRenderer();
    KxGLSLDeleteSharedBitmapFontRenderer();
}

// Transformation

void KxGLSLRenderer::SetProjection(const float m[16])
{
    // A plain 2D renderer takes no matrix, so the call has no effect there. The same holds for the
    // model-view matrix.
    if (renderer3d != nullptr) {
        KxGLSLSet3DRendererProjectionfv(renderer3d, m);
    } else if (rendererBitmapFont != nullptr) {
        KxGLSLSetBitmapFontRendererProjectionfv(rendererBitmapFont, m);
    }
}

void KxGLSLRenderer::SetProjection(const double m[16])
{
    if (renderer3d != nullptr) {
        KxGLSLSet3DRendererProjectiondv(renderer3d, m);
    } else if (rendererBitmapFont != nullptr) {
        // The temporary lives until the end of this statement, so its array stays valid throughout
        // the call. The font renderer is only given floats, while the 3D one takes the doubles
        // directly.
        KxGLSLSetBitmapFontRendererProjectionfv(rendererBitmapFont, FloatMatrix(m).m);
    }
}

void KxGLSLRenderer::GetProjection(float m[16]) const
{
    // Reads from the 3D renderer alone; a matrix set on a bitmap-font renderer cannot be fetched
    // back through here.
    KxGLSLGet3DRendererProjectionfv(m, renderer3d);
}

void KxGLSLRenderer::GetProjection(double m[16]) const
{
    KxGLSLGet3DRendererProjectiondv(m, renderer3d);
}

void KxGLSLRenderer::SetModelView(const float m[16])
{
    if (renderer3d != nullptr) {
        KxGLSLSet3DRendererModelViewfv(renderer3d, m);
    } else if (rendererBitmapFont != nullptr) {
        KxGLSLSetBitmapFontRendererModelViewfv(rendererBitmapFont, m);
    }
}

void KxGLSLRenderer::SetModelView(const double m[16])
{
    // The same split as for the projection: doubles reach the 3D renderer unchanged, and the font
    // renderer gets a converted copy.
    if (renderer3d != nullptr) {
        KxGLSLSet3DRendererModelViewdv(renderer3d, m);
    } else if (rendererBitmapFont != nullptr) {
        KxGLSLSetBitmapFontRendererModelViewfv(rendererBitmapFont, FloatMatrix(m).m);
    }
}

void KxGLSLRenderer::GetModelView(float m[16]) const
{
    KxGLSLGet3DRendererModelViewfv(m, renderer3d);
}

void KxGLSLRenderer::GetModelView(double m[16]) const
{
    KxGLSLGet3DRendererModelViewdv(m, renderer3d);
}

void KxGLSLRenderer::SetViewportDimension(float width, float height)
{
    if (renderer3d != nullptr) {
        KxGLSLSet3DRendererViewportDimensionf(renderer3d, width, height);
    } else if (rendererBitmapFont != nullptr) {
        // The font renderer works in whole pixels, and the cast drops the fraction: 799.9 becomes
        // 799.
        KxGLSLSetBitmapFontRendererViewportSize(rendererBitmapFont, (int)width, (int)height);
    }
}

void KxGLSLRenderer::EnableZOffset(void)
{
    // Passes renderer3d on as it is, like most of the setters below that concern 3D only. It is
    // null in a 2D or font object, so what happens then is up to the C function.
    KxGLSLSet3DRendererZOffsetEnabled(renderer3d, 1);
}

void KxGLSLRenderer::DisableZOffset(void)
{
    KxGLSLSet3DRendererZOffsetEnabled(renderer3d, 0);
}

void KxGLSLRenderer::SetZOffset(float offset)
{
    KxGLSLSet3DRendererZOffset(renderer3d, offset);
}

// Colour, cut-off, texturing

void KxGLSLRenderer::SetUniformColor(const float rgba[4])
{
    // This overload serves all three kinds, and only one branch can apply because an object holds
    // a single pointer.
    if (renderer3d != nullptr) {
        KxGLSLSet3DRendererUniformColorfv(renderer3d, rgba);
    } else if (rendererBitmapFont != nullptr) {
        KxGLSLSetBitmapFontRendererColor4f(rendererBitmapFont, rgba[0], rgba[1], rgba[2], rgba[3]);
    } else if (rendererPlain2d != nullptr) {
        KxGLSLSetPlain2DRendererUniformColor(rendererPlain2d, rgba);
    }
}

void KxGLSLRenderer::SetUniformColor(const double rgba[4])
{
    const float f[4] = {(float)rgba[0], (float)rgba[1], (float)rgba[2], (float)rgba[3]};
    // Goes through the helper that leaves out plain 2D, so a colour given as doubles does not
    // change a plain 2D renderer. The float overload does.
    Set3DOrBitmapFontColor(f);
}

void KxGLSLRenderer::SetUniformColor(const unsigned char rgba[4])
{
    // Bytes from 0 to 255 map to 0.0 to 1.0: 255 gives exactly 1.0 and 128 gives about 0.502. As
    // with doubles, a plain 2D renderer keeps its colour.
    const float f[4] = {(float)rgba[0] / 255.0f, (float)rgba[1] / 255.0f, (float)rgba[2] / 255.0f, (float)rgba[3] / 255.0f};
    Set3DOrBitmapFontColor(f);
}

void KxGLSLRenderer::SetUniformColor(const KxColor &color)
{
    const float f[4] = {(float)color.Ri() / 255.0f, (float)color.Gi() / 255.0f, (float)color.Bi() / 255.0f, (float)color.Ai() / 255.0f};
    // The array of floats selects the float overload, so a KxColor reaches plain 2D renderers too,
    // unlike a colour given as raw bytes.
    SetUniformColor(f);
}

void KxGLSLRenderer::Set3DOrBitmapFontColor(const float rgba[4])
{
    // Shared by the double and byte overloads, which have already converted their values to
    // floats.
    if (renderer3d != nullptr) {
        KxGLSLSet3DRendererUniformColorfv(renderer3d, rgba);
    } else if (rendererBitmapFont != nullptr) {
        KxGLSLSetBitmapFontRendererColor4f(rendererBitmapFont, rgba[0], rgba[1], rgba[2], rgba[3]);
    }
}

void KxGLSLRenderer::SetAlphaCutOff(float alphaCutOff)
{
    KxGLSLSet3DRendererAlphaCutOff(renderer3d, alphaCutOff);
}

void KxGLSLRenderer::SetTextureType(int textureType)
{
    KxGLSLSet3DRendererTextureType(renderer3d, textureType);
}

void KxGLSLRenderer::SetTextureIdent(int textureUnit)
{
    // Takes the number of a texture unit, not the name of a texture; the caller has to bind the
    // texture to that unit.
    KxGLSLSet3DRendererTextureIdentifier(renderer3d, textureUnit);
}

void KxGLSLRenderer::SetTextureTilingMatrix(const float m[16])
{
    KxGLSLSet3DRendererUniformTextureTilingMatrixfv(renderer3d, m);
}

void KxGLSLRenderer::SetBillboardClippingType(int clippingType)
{
    KxGLSLSet3DRendererBillBoardClippingType(renderer3d, clippingType);
}

void KxGLSLRenderer::SetBillboardTransformationType(int transformType)
{
    KxGLSLSet3DRendererBillBoardTransformType(renderer3d, transformType);
}

void KxGLSLRenderer::SetBillboardCenterAndDimension(const float center[3], const float dimension[2])
{
    KxGLSLSet3DRendererBillBoardfv(renderer3d, center, dimension);
}

void KxGLSLRenderer::SetPointSpriteClippingType(int clippingType)
{
    KxGLSLSet3DRendererPointSpriteClippingType(renderer3d, clippingType);
}

void KxGLSLRenderer::SetPointSpriteTextureCoordRange(float range)
{
    KxGLSLSet3DRendererUniformTextureCoordRange(renderer3d, range);
}

// Lighting and fog

void KxGLSLRenderer::SetLightDirection(int idx, const float dir[3])
{
    // The index selects the light. This variant and the camera-coordinate one below take the same
    // arguments and differ in the frame in which the direction is given.
    KxGLSLSet3DRendererUniformLightDirectionfv(renderer3d, idx, dir);
}

void KxGLSLRenderer::SetLightDirectionInCameraCoordinate(int idx, const float dir[3])
{
    KxGLSLSet3DRendererUniformLightDirectionInCameraCoordinatefv(renderer3d, idx, dir);
}

void KxGLSLRenderer::SetLightColor(int idx, const float color[3])
{
    KxGLSLSet3DRendererLightColor(renderer3d, idx, color);
}

void KxGLSLRenderer::SetAmbientLightColor(int, const float color[3])
{
    // The index is ignored because the C function takes a single ambient colour: calls for lights
    // 0 and 1 set the same value, and the last one wins.
    KxGLSLSet3DRendererAmbientColor(renderer3d, color);
}

void KxGLSLRenderer::SetSpecularColor(const float color[3])
{
    KxGLSLSet3DRendererSpecularColor(renderer3d, color);
}

void KxGLSLRenderer::SetSpecularExponent(float exponent)
{
    KxGLSLSet3DRendererSpecularExponent(renderer3d, exponent);
}

void KxGLSLRenderer::EnableFog(void)
{
    // Switches the fog on without touching its density or colour, which have setters of their own.
    KxGLSLSet3DRendererUniformFogEnabled(renderer3d, 1);
}

void KxGLSLRenderer::DisableFog(void)
{
    KxGLSLSet3DRendererUniformFogEnabled(renderer3d, 0);
}

void KxGLSLRenderer::SetFogDensity(float density)
{
    KxGLSLSet3DRendererUniformFogDensity(renderer3d, density);
}

void KxGLSLRenderer::SetFogColor(const float color[4])
{
    KxGLSLSet3DRendererUniformFogColor(renderer3d, color);
}

// Markers, flashes, points, shadow maps

void KxGLSLRenderer::SetMarkerType(int markerType)
{
    KxGLSLSet3DRendererUniformMarkerType(renderer3d, markerType);
}

void KxGLSLRenderer::SetMarkerDimension(float dimension)
{
    KxGLSLSet3DRendererUniformMarkerDimension(renderer3d, dimension);
}

void KxGLSLRenderer::SetUniformFlashSize(float size)
{
    KxGLSLSet3DRendererUniformFlashSize(renderer3d, size);
}

void KxGLSLRenderer::SetFlashRadius(float radius1, float radius2)
{
    KxGLSLSet3DRendererFlashRadius(renderer3d, radius1, radius2);
}

void KxGLSLRenderer::SetUniformPointSize(float size)
{
    // There is no branch on the kind here: the 3D function is called in every case, with null from
    // a plain 2D object, and the plain 2D renderer is then set in addition.
    KxGLSLSet3DRendererUniformPointSize(renderer3d, size);
    if (rendererPlain2d != nullptr) {
        KxGLSLSetPlain2DRendererUniformPointSize(rendererPlain2d, size);
    }
}

void KxGLSLRenderer::SetPointSizeMode(int mode)
{
    KxGLSLSet3DRendererPointSizeMode(renderer3d, mode);
}

void KxGLSLRenderer::SetUniformShadowMapMode(int idx, int mode)
{
    // Mode and transformation are set per index, whereas the texture setter below takes only a
    // unit and no index.
    KxGLSLSet3DRendererUniformShadowMapMode(renderer3d, idx, mode);
}

void KxGLSLRenderer::SetUniformShadowMapTexture(int textureUnit)
{
    KxGLSLSet3DRendererUniformShadowMapTexture(renderer3d, textureUnit);
}

void KxGLSLRenderer::SetUniformShadowMapTransformation(int idx, const float m[16])
{
    KxGLSLSet3DRendererUniformShadowMapTransformation(renderer3d, idx, m);
}

// Drawing

void KxGLSLRenderer::DrawVtx(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[])
{
    // The cast picks the overload that takes an OpenGL mode. Passing the type itself would call
    // this same function again without end. The other typed overloads below work in the same way.
    DrawVtx((unsigned int)KxGLPrimitiveMode(type), n, vtx);
}

void KxGLSLRenderer::DrawVtx(unsigned int mode, size_t n, const float vtx[])
{
    // Plain 2D and 3D renderers can draw this form; a bitmap-font renderer draws nothing. The
    // count is narrowed to GLsizei, a signed 32-bit type, so n has to fit in it.
    if (renderer3d != nullptr) {
        KxGLSLDrawPrimitiveVtxfv(renderer3d, mode, (GLsizei)n, vtx);
    } else if (rendererPlain2d != nullptr) {
        KxGLSLDrawPlain2DPrimitiveVtxfv(rendererPlain2d, mode, (GLsizei)n, vtx);
    }
}

void KxGLSLRenderer::DrawVtxCol(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float col[])
{
    DrawVtxCol((unsigned int)KxGLPrimitiveMode(type), n, vtx, col);
}

void KxGLSLRenderer::DrawVtxCol(unsigned int mode, size_t n, const float vtx[], const float col[])
{
    // Along with the form without colours, this is the only vertex layout that a plain 2D renderer
    // accepts. The remaining ones need a 3D renderer and are skipped silently otherwise.
    if (renderer3d != nullptr) {
        KxGLSLDrawPrimitiveVtxColfv(renderer3d, mode, (GLsizei)n, vtx, col);
    } else if (rendererPlain2d != nullptr) {
        KxGLSLDrawPlain2DPrimitiveVtxColfv(rendererPlain2d, mode, (GLsizei)n, vtx, col);
    }
}

void KxGLSLRenderer::DrawVtxTexCoordCol(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float texCoord[], const float col[])
{
    DrawVtxTexCoordCol((unsigned int)KxGLPrimitiveMode(type), n, vtx, texCoord, col);
}

void KxGLSLRenderer::DrawVtxTexCoordCol(unsigned int mode, size_t n, const float vtx[], const float texCoord[], const float col[])
{
    // The arrays are all of type float, so the compiler cannot notice two of them being swapped.
    // Their order differs between these functions and has to be checked at each call.
    if (renderer3d != nullptr) {
        KxGLSLDrawPrimitiveVtxTexCoordColfv(renderer3d, mode, (GLsizei)n, vtx, texCoord, col);
    }
}

void KxGLSLRenderer::DrawVtxNom(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float nom[])
{
    DrawVtxNom((unsigned int)KxGLPrimitiveMode(type), n, vtx, nom);
}

void KxGLSLRenderer::DrawVtxNom(unsigned int mode, size_t n, const float vtx[], const float nom[])
{
    if (renderer3d != nullptr) {
        KxGLSLDrawPrimitiveVtxNomfv(renderer3d, mode, (GLsizei)n, vtx, nom);
    }
}

void KxGLSLRenderer::DrawVtxTexCoordNom(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float texCoord[], const float nom[])
{
    DrawVtxTexCoordNom((unsigned int)KxGLPrimitiveMode(type), n, vtx, texCoord, nom);
}

void KxGLSLRenderer::DrawVtxTexCoordNom(unsigned int mode, size_t n, const float vtx[], const float texCoord[], const float nom[])
{
    if (renderer3d != nullptr) {
        KxGLSLDrawPrimitiveVtxTexCoordNomfv(renderer3d, mode, (GLsizei)n, vtx, texCoord, nom);
    }
}

void KxGLSLRenderer::DrawVtxNomCol(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float nom[], const float col[])
{
    DrawVtxNomCol((unsigned int)KxGLPrimitiveMode(type), n, vtx, nom, col);
}

void KxGLSLRenderer::DrawVtxNomCol(unsigned int mode, size_t n, const float vtx[], const float nom[], const float col[])
{
    if (renderer3d != nullptr) {
        KxGLSLDrawPrimitiveVtxNomColfv(renderer3d, mode, (GLsizei)n, vtx, nom, col);
    }
}

void KxGLSLRenderer::DrawVtxTexCoordNomCol(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float texCoord[], const float nom[], const float col[])
{
    DrawVtxTexCoordNomCol((unsigned int)KxGLPrimitiveMode(type), n, vtx, texCoord, nom, col);
}

void KxGLSLRenderer::DrawVtxTexCoordNomCol(unsigned int mode, size_t n, const float vtx[], const float texCoord[], const float nom[], const float col[])
{
    // The order here is vertex, texture coordinate, normal, colour, and it is passed on unchanged.
    if (renderer3d != nullptr) {
        KxGLSLDrawPrimitiveVtxTexCoordNomColfv(renderer3d, mode, (GLsizei)n, vtx, texCoord, nom, col);
    }
}

void KxGLSLRenderer::DrawVtxColVoffsetTexCoord(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float col[], const float vOffset[],
                                               const float texCoord[])
{
    DrawVtxColVoffsetTexCoord((unsigned int)KxGLPrimitiveMode(type), n, vtx, col, vOffset, texCoord);
}

void KxGLSLRenderer::DrawVtxColVoffsetTexCoord(unsigned int mode, size_t n, const float vtx[], const float col[], const float vOffset[], const float texCoord[])
{
    // Here the colour comes before the offset and the texture coordinate comes last, unlike the
    // forms above, where the texture coordinate directly follows the vertex.
    if (renderer3d != nullptr) {
        KxGLSLDrawPrimitiveVtxColVoffsetTexcoordfv(renderer3d, mode, (GLsizei)n, vtx, col, vOffset, texCoord);
    }
}

void KxGLSLRenderer::DrawVtxVoffsetTexCoord(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float vOffset[], const float texCoord[])
{
    DrawVtxVoffsetTexCoord((unsigned int)KxGLPrimitiveMode(type), n, vtx, vOffset, texCoord);
}

void KxGLSLRenderer::DrawVtxVoffsetTexCoord(unsigned int mode, size_t n, const float vtx[], const float vOffset[], const float texCoord[])
{
    if (renderer3d != nullptr) {
        KxGLSLDrawPrimitiveVtxVoffsetTexcoordfv(renderer3d, mode, (GLsizei)n, vtx, vOffset, texCoord);
    }
}

void KxGLSLRenderer::DrawVtxColPointSize(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float col[], const float pointSize[])
{
    DrawVtxColPointSize((unsigned int)KxGLPrimitiveMode(type), n, vtx, col, pointSize);
}

void KxGLSLRenderer::DrawVtxColPointSize(unsigned int mode, size_t n, const float vtx[], const float col[], const float pointSize[])
{
    if (renderer3d != nullptr) {
        KxGLSLDrawPrimitiveVtxColPointSizefv(renderer3d, mode, (GLsizei)n, vtx, col, pointSize);
    }
}

void KxGLSLRenderer::DrawVtxTexCoordColPointSize(KxGL::PRIMITIVE_TYPE type, size_t n, const float vtx[], const float texCoord[], const float col[],
                                                 const float pointSize[])
{
    DrawVtxTexCoordColPointSize((unsigned int)KxGLPrimitiveMode(type), n, vtx, texCoord, col, pointSize);
}

void KxGLSLRenderer::DrawVtxTexCoordColPointSize(unsigned int mode, size_t n, const float vtx[], const float texCoord[], const float col[],
                                                 const float pointSize[])
{
    if (renderer3d != nullptr) {
        KxGLSLDrawPrimitiveVtxTexCoordColPointSizefv(renderer3d, mode, (GLsizei)n, vtx, texCoord, col, pointSize);
    }
}

void KxGLSLRenderer::DrawVtxTexCoordPointSize(unsigned int mode, size_t n, const float vtx[], const float texCoord[], const float pointSize[])
{
    // This form exists only with an OpenGL mode; a KxGL::PRIMITIVE_TYPE has to be converted with
    // KxGLPrimitiveMode first.
    if (renderer3d != nullptr) {
        KxGLSLDrawPrimitiveVtxTexCoordPointSizefv(renderer3d, mode, (GLsizei)n, vtx, texCoord, pointSize);
    }
}

// Bitmap-font text

void KxGLSLRenderer::SetViewportOrigin(int origin)
{
    // The text settings apply to a bitmap-font renderer only and are dropped without a message for
    // the other kinds.
    if (rendererBitmapFont != nullptr) {
        KxGLSLSetBitmapFontRendererViewportOrigin(rendererBitmapFont, origin);
    }
}

void KxGLSLRenderer::SetFontFirstLineAlignment(int alignment)
{
    if (rendererBitmapFont != nullptr) {
        KxGLSLSetBitmapFontRendererFirstLineAlignment(rendererBitmapFont, alignment);
    }
}

void KxGLSLRenderer::RequestFontSize(int width, int height)
{
    if (rendererBitmapFont != nullptr) {
        KxGLSLBitmapFontRendererRequestFontSize(rendererBitmapFont, width, height);
    }
}

void KxGLSLRenderer::DrawString(int x, int y, const char *text)
{
    // The number of coordinates chooses the overload: two integers draw in 2D, three floats in 3D.
    // The pointer is passed on without a test of the kind.
    KxGLSLRenderBitmapFontString2D(rendererBitmapFont, x, y, text);
}

void KxGLSLRenderer::DrawString(float x, float y, float z, const char *text)
{
    // The C function for 3D takes the text before the coordinates, the one for 2D after them.
    KxGLSLRenderBitmapFontString3D(rendererBitmapFont, text, x, y, z);
}

// Kinds

KxGLSLBitmapFontRendererClass::KxGLSLBitmapFontRendererClass() : KxGLSLRenderer(KxGLSLSharedBitmapFontRenderer()) {}

// The classes from here on differ only in the shared renderer that they pick. They borrow it, so
// making an object compiles no shader and destroying it frees none.
KxGLSLPlain3DRenderer::KxGLSLPlain3DRenderer() : KxGLSL3DRendererBase(KxGLSLSharedVariColor3DRenderer()) {}

KxGLSLPerVertexShaded3DRenderer::KxGLSLPerVertexShaded3DRenderer() : KxGLSL3DRendererBase(KxGLSLSharedVariColorPerVtxShading3DRenderer()) {}

// Takes the per-pixel shading renderer; the class above it takes the per-vertex one.
KxGLSLShaded3DRenderer::KxGLSLShaded3DRenderer() : KxGLSL3DRendererBase(KxGLSLSharedVariColorPerPixShading3DRenderer()) {}

KxGLSLBillboard3DRenderer::KxGLSLBillboard3DRenderer() : KxGLSL3DRendererBase(KxGLSLSharedVariColorBillBoard3DRenderer()) {}

KxGLSLMarker3DRenderer::KxGLSLMarker3DRenderer() : KxGLSL3DRendererBase(KxGLSLSharedVariColorMarkerByPointSprite3DRenderer()) {}

KxGLSLFlash3DRenderer::KxGLSLFlash3DRenderer() : KxGLSL3DRendererBase(KxGLSLSharedFlashByPointSprite3DRenderer()) {}

KxGLSLPointSprite3DRenderer::KxGLSLPointSprite3DRenderer() : KxGLSL3DRendererBase(KxGLSLSharedVariColorPointSprite3DRenderer()) {}

KxGLSLParticleSprite3DRenderer::KxGLSLParticleSprite3DRenderer() : KxGLSL3DRendererBase(KxGLSLSharedParticleSprite3DRenderer()) {}

KxGLSLSprite3DRenderer::KxGLSLSprite3DRenderer() : KxGLSL3DRendererBase(KxGLSLSharedSprite3DRenderer()) {}

bool KxGLSL2DRendererBase::CheckCurrent(const char *operation, int line) const
{
    // An object that a later one displaced, or whose use has ended, is caught here and reported
    // under the caller's name and line. Without this test the setting would be aimed at a renderer
    // not in use.
    if (GetCurrent() != this) {
        KxPrintf("%s %d\n", operation, line);
        KxPrintf("  Error!  Trying to do something with non-current renderer.\n");
        return false;
    }
    return rendererPlain2d != nullptr;
}

void KxGLSL2DRendererBase::UseWindowCoordinateTopLeftAsOrigin(void)
{
    if (CheckCurrent("UseWindowCoordinateTopLeftAsOrigin", __LINE__)) {
        // The flag selects the origin: 1 puts it at the top left, 0 at the bottom left as in the
        // method below.
        KxGLSLUseWindowCoordinateInPlain2DDrawing(rendererPlain2d, 1);
    }
}

void KxGLSL2DRendererBase::UseWindowCoordinateBottomLeftAsOrigin(void)
{
    if (CheckCurrent("UseWindowCoordinateBottomLeftAsOrigin", __LINE__)) {
        KxGLSLUseWindowCoordinateInPlain2DDrawing(rendererPlain2d, 0);
    }
}

void KxGLSL2DRendererBase::DontUseWindowCoordinate(void)
{
    // Leaves window coordinates altogether, so neither origin applies until one of the two methods
    // above is called again.
    if (CheckCurrent("DontUseWindowCoordinate", __LINE__)) {
        KxGLSLDontUseWindowCoordinateInPlain2DDrawing(rendererPlain2d);
    }
}

// Draws with the shared plain 2D renderer, so settings made through one object may still be in
// force when the next is constructed.
KxGLSL2DRenderer::KxGLSL2DRenderer() : KxGLSL2DRendererBase(KxGLSLSharedPlain2DRenderer()) {}
