#ifndef KX_RENDER_KXGLSLSHAREDRENDERER_H
#define KX_RENDER_KXGLSLSHAREDRENDERER_H

#include "base/kxdefs.h"
#include "render/kxglsl3ddrawing.h"
#include "render/kxglslbitmaprenderer.h"
#include "render/kxglslplain2ddrawing.h"

// The shared renderers of the OpenGL context: seventeen 3D renderers (the two shading kinds a
// second time for drawing with texture coordinates, the per-pixel one of these without the
// shadow-map test; the per-pixel one's variants for single draws: untextured, untextured and
// unshadowed, unshadowed; the vari-colour one's untextured variant; the particle batches'
// point sprites), depth-only twins of five of them, the plain 2D and the bitmap renderer.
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
KxGLSL3DRenderer *KxGLSLSharedVariColorUntextured3DRenderer(void);  // its variant without the texture lookup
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
KxGLSL3DRenderer *KxGLSLSharedVariColorPerPixShadingUntextured3DRenderer(void);            // the untextured variants
KxGLSL3DRenderer *KxGLSLSharedVariColorPerPixShadingUntexturedUnshadowed3DRenderer(void);  // and the unshadowed one
KxGLSL3DRenderer *KxGLSLSharedVariColorPerPixShadingUnshadowed3DRenderer(void);            // of the per-pixel renderer
KxGLSL3DRenderer *KxGLSLSharedMonoColorMarker3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedVariColorMarker3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedMonoColorMarkerByPointSprite3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedVariColorMarkerByPointSprite3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedVariColorPointSprite3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedParticleSprite3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedSprite3DRenderer(void);
KxGLSLPlain2DRenderer *KxGLSLSharedPlain2DRenderer(void);
KxGLSLBitmapRenderer *KxGLSLSharedBitmapRenderer(void);

// Depth-only sections, for drawings that write depth and no colour (the caller turns colour
// writes off). While one is open the accessors of the vari-colour (flat) and the shading
// renderers hand out depth-only twins instead, which place every vertex as their renderers
// do and cut off by alpha as they do, without lighting, shadow test or fog. A twin starts
// with its renderer's matrices, depth offset, texturing, cut-off and uniform colour, and
// gives them back at the end, so callers set them on what the accessors hand out as ever;
// a renderer taken before the section draws in colour as before. Sections nest: only the
// outermost counts.
KXRESULT KxGLSLBeginSharedDepthOnly(void);  // KXOK
KXRESULT KxGLSLEndSharedDepthOnly(void);    // KXOK; KXERR, changing nothing, when no section is open

// Shading choice: per pixel when the switch is exactly 1, else per vertex
void KxGLSLSetPerPixRendering(int usePerPix);
KxGLSL3DRenderer *KxGLSLSharedMonoColorShaded3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedVariColorShaded3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedMonoColorShadedWithTexCoord3DRenderer(void);
KxGLSL3DRenderer *KxGLSLSharedVariColorShadedWithTexCoord3DRenderer(void);
// The shaded renderer for one draw, as KxGLSLSharedVariColorShaded3DRenderer, except that
// per pixel it is the per-pixel renderer's variant that leaves out what the draw does not
// need: the texture lookup when the draw sets no texture (textured 0), the shadow-map test
// when no map in use reaches the box of the draw's vertices (model coordinates under the
// model-view, column order; a null box reaches every map; see
// KxGLSL3DRendererShadowMapsMayReach). A variant takes every shared setting; what the caller
// sets on the per-pixel renderer for the draw (matrix, texturing, colours) it sets on the
// variant instead.
KxGLSL3DRenderer *KxGLSLSharedVariColorShadedFor(int textured, const GLfloat modelView[16], const GLfloat boxMin[3], const GLfloat boxMax[3]);
// The same for a draw of positions, normals and colours that sets no texture of its own
// and so draws with the per-pixel renderer's texturing: untextured while it has no texture
// set, else the per-pixel renderer itself.
KxGLSL3DRenderer *KxGLSLSharedVariColorShadedUntextured3DRenderer(const GLfloat modelView[16], const GLfloat boxMin[3], const GLfloat boxMax[3]);
// Every renderer that KxGLSLSharedVariColorShadedUntextured3DRenderer may give under the
// present settings for some box, into choice: the variant without the shadow-map test, and
// the one with it while some map is in use, or the one renderer that it gives whatever the
// box. Their count.
int KxGLSLSharedVariColorShadedUntexturedChoices(KxGLSL3DRenderer *choice[2]);
// The unlit vari-colour renderer for a draw that sets no texture of its own: while the
// vari-colour renderer has no texture set, its untextured variant, given the vari-colour
// renderer's matrices, drawing values, uniform colour and fog, so that it draws the same
// pixels without looking up whatever texture is bound; else, and inside a depth-only
// section, what KxGLSLSharedVariColor3DRenderer hands out. What the draw sets, it sets on
// the renderer handed out.
KxGLSL3DRenderer *KxGLSLSharedVariColorForUntexturedDraw(void);

// Set on all 3D renderers
KXRESULT KxGLSLSetShared3DRendererAlphaCutOff(GLfloat alphaCutOff);
KXRESULT KxGLSLSetShared3DRendererFog(int enabled, const GLfloat color[4], GLfloat density);
KXRESULT KxGLSLSetShared3DRendererProjection(const GLfloat m[16]);
KXRESULT KxGLSLSetShared3DRendererModelView(const GLfloat m[16]);
KXRESULT KxGLSLSetShared3DRendererViewPortDimension(GLfloat width, GLfloat height);

// Set on the four shading renderers, and staged in the per-pixel renderer's variants
KXRESULT KxGLSLSetShared3DRendererDirectionalLightfv(int idx, const GLfloat dir[3]);  // world coordinates
KXRESULT KxGLSLSetShared3DRendererDirectionalLightInCameraCoordinatefv(int idx, const GLfloat dir[3]);
KXRESULT KxGLSLSetShared3DRendererLightColor(int idx, const GLfloat color[3]);
KXRESULT KxGLSLSetShared3DRendererAmbientColor(const GLfloat color[3]);
KXRESULT KxGLSLSetShared3DRendererSpecularColor(const GLfloat color[3]);
KXRESULT KxGLSLSetShared3DRendererSpecularExponent(GLfloat exponent);

// Set on the per-pixel renderers that test shadow maps, each staged as the fog is (map index
// 0 to 2): the map in use with its texture unit, region, transformation from view to the
// light's clip coordinates, depth offset and scale; or the map off
KXRESULT KxGLSLSetShared3DRendererShadowMap(int idx, GLint textureUnit, const GLfloat region[4], const GLfloat m[16], GLfloat distOffset, GLfloat distScale);
KXRESULT KxGLSLSetShared3DRendererShadowMapOff(int idx);

#endif
