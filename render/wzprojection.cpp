#include <math.h>

#include <algorithm>

#include "geometry/kxprojectiontransformation.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/kxgldrawcounter.h"
#include "render/kxglmath.h"
#include "render/kxglslcpp.h"
#include "render/kxglsldrawfontbitmap.h"
#include "render/kxglslsharedrenderer.h"
#include "render/wzopengl.h"

namespace {

// m with its third row negated: F·m, F = diag(1, 1, -1, 1).
KxMatrix4x4 InvertZ(const KxMatrix4x4 &m)
{
    KxMatrix4x4 result = m;
    double *a = result.GetArray();
    for (int c = 0; c < 4; ++c) {
        a[8 + c] = -a[8 + c];
    }
    return result;
}

// glViewport of the pane, turned from the window's top to OpenGL's bottom.
void SetPaneViewport(void)
{
    int x = 0, y = 0, width = 0, height = 0, windowWidth = 0, windowHeight = 0;
    WzGetWindowViewport(x, y, width, height);
    WzGetWindowSize(windowWidth, windowHeight);
    glViewport(x, windowHeight - y - height, width, height);
}

// 3 by 3 products written out: a·b, both row after row.
void Mul3(double out[9], const double a[9], const double b[9])
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out[r * 3 + c] = a[r * 3] * b[c] + a[r * 3 + 1] * b[3 + c] + a[r * 3 + 2] * b[6 + c];
        }
    }
}

// F·Rz(-b)·Rx(-p)·Ry(-h)·T(-position): the world moved by -position, turned back by the
// heading, the pitch and the bank, z negated last.
KxMatrix4x4 CameraMatrix(const KxVec3 &position, const KxAtt3 &attitude)
{
    const double cb = cos(-attitude.b()), sb = sin(-attitude.b());
    const double cp = cos(-attitude.p()), sp = sin(-attitude.p());
    const double ch = cos(-attitude.h()), sh = sin(-attitude.h());
    const double rz[9] = {cb, -sb, 0.0, sb, cb, 0.0, 0.0, 0.0, 1.0};
    const double rx[9] = {1.0, 0.0, 0.0, 0.0, cp, sp, 0.0, -sp, cp};
    const double ry[9] = {ch, 0.0, -sh, 0.0, 1.0, 0.0, sh, 0.0, ch};
    double zx[9], r[9];
    Mul3(zx, rz, rx);
    Mul3(r, zx, ry);

    double m[16];
    for (int row = 0; row < 3; ++row) {
        const double *t = r + row * 3;
        m[row * 4] = t[0];
        m[row * 4 + 1] = t[1];
        m[row * 4 + 2] = t[2];
        m[row * 4 + 3] = -(t[0] * position.x + t[1] * position.y + t[2] * position.z);
    }
    m[12] = m[13] = m[14] = 0.0;
    m[15] = 1.0;
    return InvertZ(KxMatrix4x4(m));
}

// The shared bitmap-font renderer takes the same matrices and viewport size as the 3D
// renderers, so that text placed in the scene lines up with it; null matrices and a
// negative width are not sent.
void SetBitmapFontRendererView(const float *projection, const float *modelView, int width, int height)
{
    KxGLSLBitmapFontRenderer *renderer = KxGLSLSharedBitmapFontRenderer();
    KxGLSLUseBitmapFontRenderer(renderer);
    if (projection != nullptr) {
        KxGLSLSetBitmapFontRendererProjectionfv(renderer, projection);
    }
    if (modelView != nullptr) {
        KxGLSLSetBitmapFontRendererModelViewfv(renderer, modelView);
    }
    if (0 <= width) {
        KxGLSLSetBitmapFontRendererViewportSize(renderer, width, height);
    }
    KxGLSLEndUseBitmapFontRenderer(renderer);
}

struct LightColors {
    float light[4], ambient[4], specular[4];
    float flashSize, flashRadius1, flashRadius2;
};

const LightColors dayLight = {{0.6f, 0.6f, 0.6f, 1.0f}, {0.3f, 0.3f, 0.3f, 1.0f}, {0.9f, 0.9f, 0.9f, 1.0f}, 0.1f, 0.6f, 1.0f};
const LightColors nightLight = {{0.05f, 0.05f, 0.05f, 1.0f}, {0.05f, 0.05f, 0.05f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0.2f, 1.0f};

// The light's projection and model-view in OpenGL's order.
void LightMatrices(float projection[16], float modelView[16], const KxMatrix4x4 &lightProjection, const KxMatrix4x4 &lightView)
{
    KxGLMakeFromMatrix4x4fv(projection, lightProjection);
    KxGLMakeFromMatrix4x4fv(modelView, InvertZ(lightView));
}

// The frustum of projection in the viewport set, as OpenGL's column-major matrix.
void MakeSceneFrustum(float m[16], const WzProjection &projection)
{
    int x = 0, y = 0, width = 0, height = 0;
    WzGetWindowViewport(x, y, width, height);
    const double s = projection.nearZ / projection.projectionPlaneDistance;
    const double left = -projection.centerX * s;
    const double right = (width - projection.centerX) * s;
    const double top = projection.centerY * s;
    const double bottom = (projection.centerY - height) * s;
    KxGLMakeFrustum(m, (float)left, (float)right, (float)bottom, (float)top, (float)projection.nearZ, (float)projection.farZ);
}

// The window depth, from 0 at the near plane to 1 at the far one, that frustum m gives a
// point d ahead of the eye, worked out from m's own (float) depth row as OpenGL does.
double FrustumWindowDepth(const float m[16], double d)
{
    const double clipZ = -(double)m[10] * d + (double)m[14], clipW = d;
    return 0.5 * (clipZ / clipW + 1.0);
}

bool interiorCoverKept = false;  // the interior's marks are to outlast the depth clears

}  // namespace

WzProjection::WzProjection()
    : projectionMode(KxProjectionTransformation::PERSPECTIVE), halfFovTangent(1.0), projectionPlaneDistance(1.0), nearZ(1.0), farZ(1000.0), viewportWidth(1),
      viewportHeight(1), centerX(0), centerY(0), isMatrixCached(KXFALSE)
{
}

void WzProjection::CacheMatrix(void) const
{
    isMatrixCached = KXTRUE;
    KxProjectionTransformation transformation;
    transformation.SetProjectionMode((KxProjectionTransformation::PROJMODE)projectionMode);
    transformation.SetAspectRatio((double)viewportWidth / (double)viewportHeight);
    transformation.SetFOVY(atan(halfFovTangent));
    transformation.SetNearFar(nearZ, farZ);
    transformation.SetZoom(1.0);
    cachedMatrix = transformation.GetProjectionMatrix();
}

void WzProjection::UncacheMatrix(void) const
{
    isMatrixCached = KXFALSE;
}

const KxMatrix4x4 &WzProjection::GetMatrix(void) const
{
    if (isMatrixCached != KXTRUE) {
        CacheMatrix();
    }
    return cachedMatrix;
}

// The frustum is off-centre whenever the projection centre is not the middle of the pane.
void WzSetSceneProjection(const WzProjection &projection)
{
    SetPaneViewport();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    float m[16];
    WzSetSceneFrustum(m, projection);
    int x = 0, y = 0, width = 0, height = 0;
    WzGetWindowViewport(x, y, width, height);
    SetBitmapFontRendererView(m, nullptr, width, height);
}

void WzSetSceneFrustum(float m[16], const WzProjection &projection)
{
    MakeSceneFrustum(m, projection);
    KxGLSLSetShared3DRendererProjection(m);
}

// Only the depth row changes, so that a point falls on the same pixel as in the whole
// frustum; the depth range takes the share's window depths in the whole frustum.
void WzSetSceneDepthShare(const WzProjection &projection, double nearZ, double farZ)
{
    float m[16];
    MakeSceneFrustum(m, projection);
    nearZ = std::max(nearZ, projection.nearZ);
    farZ = std::min(farZ, projection.farZ);
    double windowNear = 0.0, windowFar = 1.0;
    if (nearZ != projection.nearZ || farZ != projection.farZ) {
        windowNear = FrustumWindowDepth(m, nearZ);
        windowFar = FrustumWindowDepth(m, farZ);
        m[10] = (float)(-(farZ + nearZ) / (farZ - nearZ));
        m[14] = (float)(-2.0 * farZ * nearZ / (farZ - nearZ));
    }
    KxGLSLSetShared3DRendererProjection(m);
    glDepthRange(windowNear, windowFar);
}

void WzSetCameraPosition(const KxVec3 &position, const KxAtt3 &attitude, KXBOOL clearZ)
{
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    if (clearZ == KXTRUE) {
        // The stencil too: the backdrop drawn after a clear needs it clear, and no other
        // drawing reads it but for the interior's marks, which the write mask keeps while
        // they are kept. Clearing both stores whole values; depth alone has to keep each
        // value's stencil bits.
        GLint stencilWrites = ~0;
        glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWrites);
        glStencilMask(interiorCoverKept ? ~(GLuint)wzInteriorCoverBit : ~0u);
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glStencilMask((GLuint)stencilWrites);
    }
    glEnable(GL_CULL_FACE);

    float m[16];
    KxGLMakeFromMatrix4x4fv(m, CameraMatrix(position, attitude));
    KxGLSLSetShared3DRendererModelView(m);
    SetBitmapFontRendererView(nullptr, m, -1, -1);
}

void WzSetPictureFrustum(const KxVec3 &eye, const KxAtt3 &attitude, double left, double right, double bottom, double top, double nearZ, double farZ)
{
    float projection[16], modelView[16];
    KxGLMakeFrustum(projection, (float)(left * nearZ), (float)(right * nearZ), (float)(bottom * nearZ), (float)(top * nearZ), (float)nearZ, (float)farZ);
    KxGLMakeFromMatrix4x4fv(modelView, CameraMatrix(eye, attitude));
    KxGLSLSetShared3DRendererProjection(projection);
    KxGLSLSetShared3DRendererModelView(modelView);
}

WzInteriorCoverMarks::WzInteriorCoverMarks() : depthTested(glIsEnabled(GL_DEPTH_TEST))
{
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, wzInteriorCoverBit, (GLuint)wzInteriorCoverBit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glStencilMask((GLuint)wzInteriorCoverBit);
    KxGLSLBeginSharedDepthOnly();
}

WzInteriorCoverMarks::~WzInteriorCoverMarks()
{
    KxGLSLEndSharedDepthOnly();
    if (depthTested != GL_TRUE) {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthFunc(GL_LEQUAL);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_STENCIL_TEST);
    interiorCoverKept = true;
}

void WzLeaveInteriorCoverUndrawn(KXBOOL leave)
{
    // No stencil writes while the test is on: the software renderer then still tests depth
    // before shading the fragments of a program that may discard.
    if (leave == KXTRUE) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 0, (GLuint)wzInteriorCoverBit);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilMask(0);
    } else {
        glStencilMask(~0u);
        glDisable(GL_STENCIL_TEST);
    }
}

void WzForgetInteriorCover(void)
{
    glStencilMask(~0u);
    glDisable(GL_STENCIL_TEST);
    interiorCoverKept = false;
}

void WzSet2DDrawing(void)
{
    SetPaneViewport();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    SetBitmapFontRendererView(nullptr, nullptr, viewport[2], viewport[3]);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);

    KxGLSLPlain2DRenderer *renderer = KxGLSLSharedPlain2DRenderer();
    KxGLSLUsePlain2DRenderer(renderer);
    KxGLSLUseWindowCoordinateInPlain2DDrawing(renderer, 1);
    KxGLSLEndUsePlain2DRenderer(renderer);
}

// Another environment than day and night keeps the colours set before.
void WzSetDirectionalLight(const KxVec3 &, const KxVec3 &lightDirection, WZENVIRONMENT env)
{
    const float direction[4] = {(float)lightDirection.x, (float)lightDirection.y, (float)lightDirection.z, 0.0f};
    KxGLSLSetShared3DRendererDirectionalLightfv(0, direction);
    if (env != WZDAY && env != WZNIGHT) {
        return;
    }
    const LightColors &colors = (env == WZDAY ? dayLight : nightLight);
    KxGLSLSetShared3DRendererLightColor(0, colors.light);
    KxGLSLSetShared3DRendererAmbientColor(colors.ambient);
    KxGLSLSetShared3DRendererSpecularColor(colors.specular);

    KxGLSL3DRenderer *flash = KxGLSLSharedFlash3DRenderer();
    KxGLSLUse3DRenderer(flash);
    KxGLSLSet3DRendererUniformFlashSize(flash, colors.flashSize);
    KxGLSLSet3DRendererFlashRadius(flash, colors.flashRadius1, colors.flashRadius2);
    KxGLSLEndUse3DRenderer(flash);
}

void WzSetPointLight(const KxVec3 &, const KxVec3 &, WZENVIRONMENT) {}

// 2.146 is the d at which e^(-d^2) = 0.01: the shaders' fog factor at the visibility.
void WzFogOn(const KxColor &color, double visibility)
{
    const GLfloat fogColor[4] = {(float)color.Ri() / 255.0f, (float)color.Gi() / 255.0f, (float)color.Bi() / 255.0f, 1.0f};
    const float density = (float)(2.146 / (double)(float)visibility);
    KxGLSLSetShared3DRendererFog(1, fogColor, density);
}

void WzFogOff(void)
{
    const GLfloat fogColor[4] = {0.7f, 0.7f, 0.7f, 0.0f};
    KxGLSLSetShared3DRendererFog(0, fogColor, 1.0f);
}

void WzSetShadowMapView(const KxMatrix4x4 &lightProjection, const KxMatrix4x4 &lightView)
{
    float projection[16], modelView[16];
    LightMatrices(projection, modelView, lightProjection, lightView);
    KxGLSLSetShared3DRendererProjection(projection);
    KxGLSLSetShared3DRendererModelView(modelView);
}

void WzBeginRenderShadowMap(const KxMatrix4x4 &lightProjection, const KxMatrix4x4 &lightView, int x, int y, int width, int height)
{
    WzBeginRenderShadowMap(lightProjection, lightView, x, y, width, height, KxGLDrawnArea::Rectangle(x, y, width, height));
}

// The caller has bound the shadow map's frame buffer. Replaces the shared renderers'
// projection and model-view: the scene's are set again afterwards. The scissor keeps the
// clear inside the stale part of the map's rectangle, and the drawing inside the rectangle,
// so that the other maps beside it stay: clearing costs the software renderer as much as
// drawing, and the casters of a flight in the air cover a few per cent of a map. The map
// holds depth alone, so the casters are drawn in a depth-only section until the end.
void WzBeginRenderShadowMap(const KxMatrix4x4 &lightProjection, const KxMatrix4x4 &lightView, int x, int y, int width, int height, const KxGLDrawnArea &stale)
{
    KxGLCountShadowMapDraw();
    glViewport(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
    WzSetShadowMapView(lightProjection, lightView);
    float projection[16], modelView[16];
    LightMatrices(projection, modelView, lightProjection, lightView);
    SetBitmapFontRendererView(projection, modelView, width, height);

    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    WzClearShadowMapPart(stale);
    glScissor(x, y, width, height);
    glEnable(GL_CULL_FACE);
    KxGLSLBeginSharedDepthOnly();
}

void WzClearShadowMapPart(const KxGLDrawnArea &part)
{
    if (!part.IsEmpty()) {
        glScissor(part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void WzLimitShadowMapDrawing(const KxGLDrawnArea &part)
{
    glScissor(part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
}

KxMatrix4x4 WzCutShadowProjection(const KxMatrix4x4 &lightProjection, int x, int y, int size, const KxGLDrawnArea &part)
{
    const auto ndc = [size](int pixel, int origin) { return 2.0 * (double)(pixel - origin) / (double)size - 1.0; };
    const double x0 = ndc(part.x0, x), x1 = ndc(part.x1, x), y0 = ndc(part.y0, y), y1 = ndc(part.y1, y);
    const double sx = 2.0 / (x1 - x0), tx = -(x0 + x1) / (x1 - x0), sy = 2.0 / (y1 - y0), ty = -(y0 + y1) / (y1 - y0);
    const double *p = lightProjection.GetArray();
    double m[16];
    for (int c = 0; c < 4; ++c) {
        m[c] = sx * p[c] + tx * p[12 + c];
        m[4 + c] = sy * p[4 + c] + ty * p[12 + c];
        m[8 + c] = p[8 + c];
        m[12 + c] = p[12 + c];
    }
    return KxMatrix4x4(m);
}

void WzEndRenderShadowMap(void)
{
    KxGLSLEndSharedDepthOnly();
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// S = P·F·L·(F·C)^-1 takes a point from the camera's OpenGL eye coordinates to the light's
// clip coordinates. Only the per-pixel shading renderers that test shadow maps receive the
// shadow uniforms, staged for their next use.
void WzEnableShadowMap(const KxMatrix4x4 &cameraView, const KxMatrix4x4 &lightProjection, const KxMatrix4x4 &lightView, int textureUnit, int shadowMapIndex,
                       const float region[4])
{
    KxMatrix4x4 cameraInverse = InvertZ(cameraView);
    cameraInverse.Invert();
    const KxMatrix4x4 toLight = lightProjection * InvertZ(lightView) * cameraInverse;
    float m[16];
    KxGLMakeFromMatrix4x4fv(m, toLight);
    KxGLSLSetShared3DRendererShadowMap(shadowMapIndex, textureUnit, region, m, 0.0001f, 1.0001f);
}

void WzDisableShadowMap(int textureUnit, int shadowMapIndex)
{
    KxGLSLSetShared3DRendererShadowMapOff(shadowMapIndex);
    if (0 <= textureUnit && textureUnit <= 9) {
        glActiveTexture(GL_TEXTURE0 + textureUnit);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void WzBeginDrawShadow(void)
{
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-3.0f, -3.0f);
}

void WzEndDrawShadow(void)
{
    glDisable(GL_POLYGON_OFFSET_FILL);
}
