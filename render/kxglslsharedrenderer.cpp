#include "render/kxglslsharedrenderer.h"

#include <cstddef>

#include "render/kxgldrawcounter.h"

namespace {

KxGLSL3DRenderer *kxGLSLVariColorBillBoard3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLFlash3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLFlashByPointSprite3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColor3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorPerVtxShading3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorPerPixShading3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorPerVtxShadingWithTexCoord3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorPerPixShadingWithTexCoord3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorMarker3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorMarkerByPointSprite3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLVariColorPointSprite3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLParticleSprite3DRenderer = nullptr;
KxGLSL3DRenderer *kxGLSLSprite3DRenderer = nullptr;
KxGLSLPlain2DRenderer *kxGLSLPlain2DRenderer = nullptr;
KxGLSLBitmapRenderer *kxGLSLBitmapRenderer = nullptr;

int usePerPixRendering = 0;

// The 3D slots in slot order.
KxGLSL3DRenderer **const all3DSlots[] = {
    &kxGLSLVariColorBillBoard3DRenderer,
    &kxGLSLFlash3DRenderer,
    &kxGLSLFlashByPointSprite3DRenderer,
    &kxGLSLVariColor3DRenderer,
    &kxGLSLVariColorPerVtxShading3DRenderer,
    &kxGLSLVariColorPerPixShading3DRenderer,
    &kxGLSLVariColorPerVtxShadingWithTexCoord3DRenderer,
    &kxGLSLVariColorPerPixShadingWithTexCoord3DRenderer,
    &kxGLSLVariColorMarker3DRenderer,
    &kxGLSLVariColorMarkerByPointSprite3DRenderer,
    &kxGLSLVariColorPointSprite3DRenderer,
    &kxGLSLParticleSprite3DRenderer,
    &kxGLSLSprite3DRenderer,
};
KxGLSL3DRenderer **const shadingSlots[] = {
    &kxGLSLVariColorPerVtxShading3DRenderer,
    &kxGLSLVariColorPerPixShading3DRenderer,
    &kxGLSLVariColorPerVtxShadingWithTexCoord3DRenderer,
    &kxGLSLVariColorPerPixShadingWithTexCoord3DRenderer,
};

const int maxListed = 32;
KxGLSL3DRenderer *listed[maxListed];  // the existing renderers of the last list, ended by null

template <size_t N>
KxGLSL3DRenderer **MakeList(KxGLSL3DRenderer **const (&slots)[N])
{
    int n = 0;
    for (KxGLSL3DRenderer **slot : slots) {
        if (*slot != nullptr && n < maxListed - 1) {
            listed[n++] = *slot;
        }
    }
    listed[n] = nullptr;
    return listed;
}

KxGLSL3DRenderer **GetAll3DRenderer(void)
{
    return MakeList(all3DSlots);
}

KxGLSL3DRenderer **GetShading3DRenderer(void)
{
    return MakeList(shadingSlots);
}

// Uses each listed renderer in turn, applies the setter, ends it; the program current
// before is current again afterwards.
template <class Setter>
KXRESULT SetOnAll(KxGLSL3DRenderer **list, Setter setter)
{
    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    for (KxGLSL3DRenderer **renderer = list; *renderer != nullptr; ++renderer) {
        KxGLSLUse3DRenderer(*renderer);
        setter(*renderer);
        KxGLSLEndUse3DRenderer(*renderer);
    }
    KxGLUseProgram((GLuint)previousProgram);
    return KXOK;
}

// Stages a value in each listed renderer: the current program stays, and no renderer's use
// ends; each takes the value at its next use (one in use at once).
template <class Stager>
KXRESULT StageOnAll(KxGLSL3DRenderer **list, Stager stage)
{
    for (KxGLSL3DRenderer **renderer = list; *renderer != nullptr; ++renderer) {
        stage(*renderer);
    }
    return KXOK;
}

void Make(KxGLSL3DRenderer *&slot, KxGLSL3DRenderer *(*creator)(void))
{
    if (slot == nullptr) {
        slot = creator();
    }
}

void Delete(KxGLSL3DRenderer *&slot)
{
    KxGLSLDelete3DRenderer(slot);
    slot = nullptr;
}

}  // namespace

KXRESULT KxGLSLCreateSharedRenderer(void)
{
    Make(kxGLSLVariColorBillBoard3DRenderer, KxGLSLCreateVariColorBillBoard3DRenderer);
    Make(kxGLSLFlash3DRenderer, KxGLSLCreateFlash3DRenderer);
    Make(kxGLSLFlashByPointSprite3DRenderer, KxGLSLCreateFlashByPointSprite3DRenderer);
    Make(kxGLSLVariColor3DRenderer, KxGLSLCreateVariColor3DRenderer);
    Make(kxGLSLVariColorPerVtxShading3DRenderer, KxGLSLCreateVariColorPerVtxShading3DRenderer);
    Make(kxGLSLVariColorPerPixShading3DRenderer, KxGLSLCreateVariColorPerPixShading3DRenderer);
    Make(kxGLSLVariColorPerVtxShadingWithTexCoord3DRenderer, KxGLSLCreateVariColorPerVtxShadingWithTexCoord3DRenderer);
    // Shadow maps are enabled on the per-pixel renderer only (WzEnableShadowMap): the one for
    // texture coordinates would look the maps up for nothing, so it lights without them.
    Make(kxGLSLVariColorPerPixShadingWithTexCoord3DRenderer, KxGLSLCreateVariColorPerPixShadingUnshadowed3DRenderer);
    if (kxGLSLPlain2DRenderer == nullptr) {
        kxGLSLPlain2DRenderer = KxGLSLCreatePlain2DRenderer();
    }
    if (kxGLSLBitmapRenderer == nullptr) {
        kxGLSLBitmapRenderer = KxGLSLCreateBitmapRenderer();
    }
    Make(kxGLSLVariColorMarker3DRenderer, KxGLSLCreateVariColorMarker3DRenderer);
    Make(kxGLSLVariColorMarkerByPointSprite3DRenderer, KxGLSLCreateVariColorMarkerByPointSprite3DRenderer);
    Make(kxGLSLVariColorPointSprite3DRenderer, KxGLSLCreateVariColorPointSprite3DRenderer);
    Make(kxGLSLParticleSprite3DRenderer, KxGLSLCreateParticleSprite3DRenderer);
    Make(kxGLSLSprite3DRenderer, KxGLSLCreateSprite3DRenderer);
    return KXOK;
}

KXRESULT KxGLSLSharedRendererLost(void)
{
    for (KxGLSL3DRenderer **slot : all3DSlots) {
        KxGLSLForget3DRenderer(*slot);
        *slot = nullptr;
    }
    KxGLSLForgetPlain2DRenderer(kxGLSLPlain2DRenderer);
    kxGLSLPlain2DRenderer = nullptr;
    KxGLSLForgetBitmapRenderer(kxGLSLBitmapRenderer);
    kxGLSLBitmapRenderer = nullptr;
    return KXOK;
}

KXRESULT KxGLSLDeleteSharedRenderer(void)
{
    Delete(kxGLSLFlash3DRenderer);
    Delete(kxGLSLVariColorBillBoard3DRenderer);
    Delete(kxGLSLVariColor3DRenderer);
    Delete(kxGLSLVariColorPerVtxShading3DRenderer);
    Delete(kxGLSLVariColorPerPixShading3DRenderer);
    Delete(kxGLSLVariColorPerVtxShadingWithTexCoord3DRenderer);
    Delete(kxGLSLVariColorPerPixShadingWithTexCoord3DRenderer);
    KxGLSLDeletePlain2DRenderer(kxGLSLPlain2DRenderer);
    kxGLSLPlain2DRenderer = nullptr;
    KxGLSLDeleteBitmapRenderer(kxGLSLBitmapRenderer);
    kxGLSLBitmapRenderer = nullptr;
    Delete(kxGLSLVariColorMarker3DRenderer);
    Delete(kxGLSLVariColorMarkerByPointSprite3DRenderer);
    Delete(kxGLSLFlashByPointSprite3DRenderer);
    Delete(kxGLSLVariColorPointSprite3DRenderer);
    Delete(kxGLSLParticleSprite3DRenderer);
    Delete(kxGLSLSprite3DRenderer);
    return KXOK;
}

KxGLSL3DRenderer *KxGLSLSharedFlat3DRenderer(void)
{
    return kxGLSLVariColor3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedVariColor3DRenderer(void)
{
    return kxGLSLVariColor3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedVariColorBillBoard3DRenderer(void)
{
    return kxGLSLVariColorBillBoard3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedMonoColorBillBoard3DRenderer(void)
{
    return kxGLSLVariColorBillBoard3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedFlash3DRenderer(void)
{
    return kxGLSLFlash3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedFlashByPointSprite3DRenderer(void)
{
    return kxGLSLFlashByPointSprite3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedMonoColorPerVtxShading3DRenderer(void)
{
    return kxGLSLVariColorPerVtxShading3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedVariColorPerVtxShading3DRenderer(void)
{
    return kxGLSLVariColorPerVtxShading3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedMonoColorPerPixShading3DRenderer(void)
{
    return kxGLSLVariColorPerPixShading3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedVariColorPerPixShading3DRenderer(void)
{
    return kxGLSLVariColorPerPixShading3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedMonoColorPerVtxShadingWithTexCoord3DRenderer(void)
{
    return kxGLSLVariColorPerVtxShadingWithTexCoord3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedVariColorPerVtxShadingWithTexCoord3DRenderer(void)
{
    return kxGLSLVariColorPerVtxShadingWithTexCoord3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedMonoColorPerPixShadingWithTexCoord3DRenderer(void)
{
    return kxGLSLVariColorPerPixShadingWithTexCoord3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedVariColorPerPixShadingWithTexCoord3DRenderer(void)
{
    return kxGLSLVariColorPerPixShadingWithTexCoord3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedMonoColorMarker3DRenderer(void)
{
    return kxGLSLVariColorMarker3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedVariColorMarker3DRenderer(void)
{
    return kxGLSLVariColorMarker3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedMonoColorMarkerByPointSprite3DRenderer(void)
{
    return kxGLSLVariColorMarkerByPointSprite3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedVariColorMarkerByPointSprite3DRenderer(void)
{
    return kxGLSLVariColorMarkerByPointSprite3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedVariColorPointSprite3DRenderer(void)
{
    return kxGLSLVariColorPointSprite3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedParticleSprite3DRenderer(void)
{
    return kxGLSLParticleSprite3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedSprite3DRenderer(void)
{
    return kxGLSLSprite3DRenderer;
}

KxGLSLPlain2DRenderer *KxGLSLSharedPlain2DRenderer(void)
{
    return kxGLSLPlain2DRenderer;
}

KxGLSLBitmapRenderer *KxGLSLSharedBitmapRenderer(void)
{
    return kxGLSLBitmapRenderer;
}

void KxGLSLSetPerPixRendering(int usePerPix)
{
    usePerPixRendering = usePerPix;
}

KxGLSL3DRenderer *KxGLSLSharedMonoColorShaded3DRenderer(void)
{
    return usePerPixRendering == 1 ? kxGLSLVariColorPerPixShading3DRenderer : kxGLSLVariColorPerVtxShading3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedVariColorShaded3DRenderer(void)
{
    return KxGLSLSharedMonoColorShaded3DRenderer();
}

KxGLSL3DRenderer *KxGLSLSharedMonoColorShadedWithTexCoord3DRenderer(void)
{
    return usePerPixRendering == 1 ? kxGLSLVariColorPerPixShadingWithTexCoord3DRenderer : kxGLSLVariColorPerVtxShadingWithTexCoord3DRenderer;
}

KxGLSL3DRenderer *KxGLSLSharedVariColorShadedWithTexCoord3DRenderer(void)
{
    return KxGLSLSharedMonoColorShadedWithTexCoord3DRenderer();
}

KXRESULT KxGLSLSetShared3DRendererAlphaCutOff(GLfloat alphaCutOff)
{
    return SetOnAll(GetAll3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLSet3DRendererAlphaCutOff(r, alphaCutOff); });
}

KXRESULT KxGLSLSetShared3DRendererFog(int enabled, const GLfloat color[4], GLfloat density)
{
    return StageOnAll(GetAll3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLStage3DRendererFog(r, enabled, color, density); });
}

KXRESULT KxGLSLSetShared3DRendererProjection(const GLfloat m[16])
{
    return StageOnAll(GetAll3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLStage3DRendererProjectionfv(r, m); });
}

KXRESULT KxGLSLSetShared3DRendererModelView(const GLfloat m[16])
{
    return StageOnAll(GetAll3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLStage3DRendererModelViewfv(r, m); });
}

KXRESULT KxGLSLSetShared3DRendererViewPortDimension(GLfloat width, GLfloat height)
{
    return SetOnAll(GetAll3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLSet3DRendererViewportDimensionf(r, width, height); });
}

KXRESULT KxGLSLSetShared3DRendererDirectionalLightfv(int idx, const GLfloat dir[3])
{
    return SetOnAll(GetShading3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLSet3DRendererUniformLightDirectionfv(r, idx, dir); });
}

KXRESULT KxGLSLSetShared3DRendererDirectionalLightInCameraCoordinatefv(int idx, const GLfloat dir[3])
{
    return SetOnAll(GetShading3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLSet3DRendererUniformLightDirectionInCameraCoordinatefv(r, idx, dir); });
}

KXRESULT KxGLSLSetShared3DRendererLightColor(int idx, const GLfloat color[3])
{
    return SetOnAll(GetShading3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLSet3DRendererLightColor(r, idx, color); });
}

KXRESULT KxGLSLSetShared3DRendererAmbientColor(const GLfloat color[3])
{
    return SetOnAll(GetShading3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLSet3DRendererAmbientColor(r, color); });
}

KXRESULT KxGLSLSetShared3DRendererSpecularColor(const GLfloat color[3])
{
    return SetOnAll(GetShading3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLSet3DRendererSpecularColor(r, color); });
}

KXRESULT KxGLSLSetShared3DRendererSpecularExponent(GLfloat exponent)
{
    return SetOnAll(GetShading3DRenderer(), [=](KxGLSL3DRenderer *r) { KxGLSLSet3DRendererSpecularExponent(r, exponent); });
}
