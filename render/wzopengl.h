#ifndef KX_RENDER_WZOPENGL_H
#define KX_RENDER_WZOPENGL_H

#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxmatrix4x4.h"
#include "base/kxvec3.h"
#include "render/kxgl.h"
#include "render/kxgldrawnarea.h"
#include "render/kxglsavedwritemasks.h"
#include "render/wzenvironment.h"
#include "render/wzgl2bitmap.h"

// The simulator's graphics context: free functions that set the OpenGL state and the
// uniforms of the shared renderers (render/kxglslsharedrenderer.h) that every drawing part
// relies on. Each call sets the same value on every shared 3D renderer; the state lives in
// the renderers and in OpenGL, none here. They check nothing: the shared renderers must
// exist. Main thread only (the OpenGL context).
//
// Coordinates: the library's view coordinates have z pointing ahead of the viewer, OpenGL's
// eye coordinates look along -z, so every model-view handed to the renderers is F·V with
// F = diag(1, 1, -1, 1) and V the library's world-to-view matrix. The pane is the part of
// the window being drawn (platform/wzsubwindowmanager.h: the main window, its active half,
// or a sub window), its y measured from the top of the window.
//
// Start-up, clearing and capabilities: wzopengl.cpp. Projection, camera, lights, fog and
// shadow maps: wzprojection.cpp.

// Start-up and end
void WzInitializeOpenGL(void);        // pictures under "misc", blending (stencil test off), the shared renderers and bitmap-font renderer
void WzReinitializeOpenGL(void);      // after a lost context: the renderers deleted, then the whole start-up again
void WzUninitializeOpenGL(void);      // releases every picture texture and the renderers; nothing may draw afterwards
const char *WzMainWindowTitle(void);  // the program title, " Main Window" and " (OpenGL 2.0 / ES 2.0)"; valid until the next call

// Clearing
void WzClearScreenAndZBuffer(const KxColor &color);  // colour (opaque), depth and stencil of the current pane
void WzFlushScene(void);                             // glFlush

// Capabilities
KXBOOL WzIsConsoleServer(void);         // KXFALSE: there is always a window
KXBOOL WzIsShadowMapAvailable(void);    // KXTRUE
KXBOOL WzIsPointSpriteAvailable(void);  // KXTRUE
void WzGraphicsTest(int texture);       // draws the texture over the top-left 256 by 256 pixels of the viewport

// The program's title, "KARVELON SIMULATOR", which the main window's title begins with.
extern const char *WzProgramTitle;

// What the start-up made, for the drawing of the world and of the scenery. A texture name
// of all bits set is no texture. Each picture table holds its loaded pictures packed at its
// front, in the order of their file numbers (1 to 10); its other names have no picture.
const int wzMaxNumPictureTex = 10;
extern double wzOpenGLVersion;                     // the context's version number; 1.0 until read
extern GLuint kxScnGlRwLightTex;                   // "misc/rwlight.png", clamped
extern GLuint kxScnGlMapTex;                       // "misc/groundtile.png", repeated
extern GLuint wzExplosionTex[wzMaxNumPictureTex];  // "misc/explosion%02d.png" as alpha masks, clamped
extern int wzNumExplosionTex;
extern GLuint wzFlashTex[wzMaxNumPictureTex];  // "misc/flash%02d.png" as alpha masks, clamped
extern int wzNumFlashTex;
extern GLuint wzCloudTex[wzMaxNumPictureTex];  // "misc/cloud%02d.png" as alpha masks, repeated
extern int wzNumCloudTex;
extern GLuint wzCloudParticleTex[wzMaxNumPictureTex];  // the explosion masks again, clamped
extern int wzNumCloudParticleTex;
extern GLuint wzParticleTexture;                             // "misc/particle01.png" as it is, clamped
extern WzGL2Bitmap cloudParticleTexSrc[wzMaxNumPictureTex];  // float copy of each cloud-particle picture
extern WzGL2Bitmap cloudParticleTexBuf[wzMaxNumPictureTex];  // work bitmaps beside the copies

// One perspective view in pixels, filled by its user, who calls UncacheMatrix after a
// change. Only the cached matrix uses projectionMode, halfFovTangent and the viewport size;
// WzSetSceneProjection uses the others.
class WzProjection {
public:
    WzProjection();  // a 90-degree view of a 1 by 1 pane, near 1, far 1000, matrix not cached

    void CacheMatrix(void) const;              // builds cachedMatrix from the fields
    void UncacheMatrix(void) const;            // the next GetMatrix builds it again
    const KxMatrix4x4 &GetMatrix(void) const;  // cachedMatrix, built first unless cached

    int projectionMode;                 // KxProjectionTransformation::PROJMODE: 0 perspective, 1 orthogonal
    double halfFovTangent;              // tangent of half the vertical field of view
    double projectionPlaneDistance;     // eye to projection plane, pixels
    double nearZ, farZ;                 // clipping distances
    int viewportWidth, viewportHeight;  // size of the view, pixels
    int centerX, centerY;               // the point straight ahead, pixels from the pane's top left, y down
    mutable KXBOOL isMatrixCached;      // cachedMatrix is up to date
    mutable KxMatrix4x4 cachedMatrix;
};

// The tangent of the widest angle to a side of the line of sight that a view shows: 87
// degrees, as a window about twenty times as wide as tall shows at the flight views' image
// plane. What fills the whole view (the backdrop, the overlay inside a cloud) reaches so far.
const double wzWidestViewTangent = 20.0;

// Scene set-up, each frame
void WzSetSceneProjection(const WzProjection &projection);  // pane viewport, frustum, blending
// The frustum alone, in the viewport set, on the shared 3D renderers (not on the text's),
// also written to m: for a drawing without text between two scene projections.
void WzSetSceneFrustum(float m[16], const WzProjection &projection);
// The frustum of projection cut to the distances nearZ..farZ (clamped to its planes), for
// the blended drawings of one depth slice that the next slices must not draw again: a point
// keeps its pixel and, to about one depth unit, its depth in the whole frustum.
void WzSetSceneDepthShare(const WzProjection &projection, double nearZ, double farZ);
void WzSetCameraPosition(const KxVec3 &position, const KxAtt3 &attitude, KXBOOL clearZ);  // model-view; depth on, culling on; clearZ clears depth and stencil
// The pixels that the user's vehicle interior covers in a cockpit view, marked in a stencil
// bit of their own before the world is drawn: the world's farther depth slices, which the
// interior's own slice overdraws after a depth clear, then leave them unshaded. While a
// WzInteriorCoverMarks lives, what is drawn writes neither colour nor depth (the shared
// renderers draw depth alone, their alpha cut-off kept) and sets the bit wherever it draws,
// the depth test on and passing always whatever the drawing before left: the software
// renderer makes a program's code for each set of tests, and the marks of a flight's first
// frame, which make it, come before anything has turned the test on; at its end the writes
// and the depth test are as before, the depth function LEQUAL and the stencil test off.
// From then on the depth clears of WzSetCameraPosition keep the bit, until Forget; the
// frame's clear resets it. Meanwhile LeaveUndrawn keeps the drawings off the marked pixels
// (the stencil test on, the bit tested, no stencil writes) or lets them draw there (the
// test off, stencil writes on).
const int wzInteriorCoverBit = 0x80;
class WzInteriorCoverMarks {
public:
    WzInteriorCoverMarks();
    ~WzInteriorCoverMarks();
    WzInteriorCoverMarks(const WzInteriorCoverMarks &) = delete;
    WzInteriorCoverMarks &operator=(const WzInteriorCoverMarks &) = delete;

private:
    const KxGLSavedWriteMasks saved;  // made before the masks change, set again at the end
    const GLboolean depthTested;      // the depth test before, set again at the end
};
void WzLeaveInteriorCoverUndrawn(KXBOOL leave);
void WzForgetInteriorCover(void);  // the stencil test off, depth clears reset the bit again
void WzSet2DDrawing(void);         // pane viewport, depth test and writes off, culling off, plain 2D in window pixels (top left, y down)
// The shared 3D renderers' matrices for drawing a part of the camera's view into a picture:
// the camera's model-view, so that eye depths, fog and point sizes are the scene's, and the
// frustum through the tangents left, right, bottom and top of the line of sight (x right, y
// up), from nearZ to farZ.
void WzSetPictureFrustum(const KxVec3 &eye, const KxAtt3 &attitude, double left, double right, double bottom, double top, double nearZ, double farZ);

// Lights and fog
void WzSetDirectionalLight(const KxVec3 &position, const KxVec3 &lightDirection, WZENVIRONMENT env);  // light 0, colours of day or night
void WzSetPointLight(const KxVec3 &position, const KxVec3 &direction, WZENVIRONMENT env);             // no effect
void WzFogOn(const KxColor &color, double visibility);                                                // 99 % fogged at the visibility distance
void WzFogOff(void);

// Shadow maps (index 0 to 2). Begin and End bracket drawing the casters into a rectangle
// (pixels, from the bottom left) of a bound shadow-map frame buffer, which Begin clears
// alone; between them the shared renderers draw depth alone (a depth-only section of
// render/kxglslsharedrenderer.h). Enable makes the drawn map act in the per-pixel shading
// renderers, the texture of that unit holding it in region (left, bottom, width, height in
// texture coordinates).
// SetView puts the light's matrices on the shared 3D renderers as Begin does, for drawing
// the casters into a draw key (render/kxgldrawkey.h) instead of a map. Begin with a stale
// area clears that part of the rectangle alone (nothing when it is empty), for a drawer that
// knows the rest holds the cleared depth already (render/kxgldrawnarea.h). After Begin,
// ClearPart clears one more part of the rectangle, and Limit keeps the drawing inside a
// part of it, for a drawer that draws again only the parts of a kept map that changed.
void WzSetShadowMapView(const KxMatrix4x4 &lightProjection, const KxMatrix4x4 &lightView);
void WzBeginRenderShadowMap(const KxMatrix4x4 &lightProjection, const KxMatrix4x4 &lightView, int x, int y, int width, int height);
void WzBeginRenderShadowMap(const KxMatrix4x4 &lightProjection, const KxMatrix4x4 &lightView, int x, int y, int width, int height, const KxGLDrawnArea &stale);
void WzClearShadowMapPart(const KxGLDrawnArea &part);     // window pixels of the bound frame buffer
void WzLimitShadowMapDrawing(const KxGLDrawnArea &part);  // the same
void WzEndRenderShadowMap(void);                          // drawing goes to the window again, unclipped
// The light's projection cut to a part of the map's square (size pixels from x, y): what
// lies outside the part in it lies outside the clip square, depth as in the map. Drawers test
// their boxes against the projection they are given and draw with the one the renderers
// hold, so that given this one they leave out what cannot reach the part.
KxMatrix4x4 WzCutShadowProjection(const KxMatrix4x4 &lightProjection, int x, int y, int size, const KxGLDrawnArea &part);
void WzEnableShadowMap(const KxMatrix4x4 &cameraView, const KxMatrix4x4 &lightProjection, const KxMatrix4x4 &lightView, int textureUnit, int shadowMapIndex,
                       const float region[4]);
void WzDisableShadowMap(int textureUnit, int shadowMapIndex);  // map off; unbinds the texture of unit 0 to 9 (made active)
void WzBeginDrawShadow(void);                                  // polygon offset so that flat shadows win against their surface
void WzEndDrawShadow(void);

#endif
