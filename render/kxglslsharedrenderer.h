#ifndef KX_RENDER_KXGLSLSHAREDRENDERER_H
#define KX_RENDER_KXGLSLSHAREDRENDERER_H

#include "base/kxdefs.h"
#include "render/kxglsl3ddrawing.h"
#include "render/kxglslbitmaprenderer.h"
#include "render/kxglslplain2ddrawing.h"

// The shared renderers of the OpenGL context: thirteen 3D renderers (the two shading kinds a
// second time for drawing with texture coordinates; the per-pixel one of these without the
// shadow-map test), the plain 2D and the bitmap renderer.
// Drawing code takes them through the accessors (null while the set is not made). The
// set-on-all operations give every 3D (or every shading) renderer the same value, each in
// its own program; they use and end each renderer, so they belong outside any use, and
// leave the program that was current before. Thread that owns the OpenGL context only.

KXRESULT KxGLSLCreateSharedRenderer(void);  // makes every missing renderer; KXOK
KXRESULT KxGLSLSharedRendererLost(void);    // forgets them all without OpenGL calls (context lost); KXOK
KXRESULT KxGLSLDeleteSharedRenderer(void);  // deletes them all, in their context; KXOK

// Accessors
KxGLSL3DRenderer *KxGLSLSharedFlat3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedVariColor3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedVariColorBillBoard3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedMonoColorBillBoard3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedFlash3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedFlashByPointSprite3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedMonoColorPerVtxShading3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedVariColorPerVtxShading3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedMonoColorPerPixShading3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedVariColorPerPixShading3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedMonoColorPerVtxShadingWithTexCoord3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedVariColorPerVtxShadingWithTexCoord3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedMonoColorPerPixShadingWithTexCoord3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedVariColorPerPixShadingWithTexCoord3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedMonoColorMarker3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedVariColorMarker3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedMonoColorMarkerByPointSprite3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedVariColorMarkerByPointSprite3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedVariColorPointSprite3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedParticleSprite3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedSprite3DRenderer(void);
KxGLSLPlain2DRenderer *KxGLSLSharedPlain2DRenderer(void);
KxGLSLBitmapRenderer *KxGLSLSharedBitmapRenderer(void);

// Shading choice: per pixel when the switch is exactly 1, else per vertex
void KxGLSLSetPerPixRendering(int usePerPix);
KxGLSL3DRenderer *KxGLSLSharedMonoColorShaded3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedVariColorShaded3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedMonoColorShadedWithTexCoord3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedVariColorShadedWithTexCoord3DRenderer(void);

// Set on all 3D renderers
KXRESULT KxGLSLSetShared3DRendererAlphaCutOff(GLfloat alphaCutOff);
KXRESULT KxGLSLSetShared3DRendererFog(int enabled, const GLfloat color[4], GLfloat density);
KXRESULT KxGLSLSetShared3DRendererProjection(const GLfloat m[16]);
KXRESULT KxGLSLSetShared3DRendererModelView(const GLfloat m[16]);
KXRESULT KxGLSLSetShared3DRendererViewPortDimension(GLfloat width, GLfloat height);

// Set on the four shading renderers
KXRESULT KxGLSLSetShared3DRendererDirectionalLightfv(int idx, const GLfloat dir[3]);  // world coordinates
KXRESULT KxGLSLSetShared3DRendererDirectionalLightInCameraCoordinatefv(int idx, const GLfloat dir[3]);
KXRESULT KxGLSLSetShared3DRendererLightColor(int idx, const GLfloat color[3]);
KXRESULT KxGLSLSetShared3DRendererAmbientColor(const GLfloat color[3]);
KXRESULT KxGLSLSetShared3DRendererSpecularColor(const GLfloat color[3]);
KXRESULT KxGLSLSetShared3DRendererSpecularExponent(GLfloat exponent);

#endif
