#include "simdraw/wzgroundsky.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/kxtolerance.h"
#include "render/kxgl.h"
#include "render/kxglmath.h"
#include "render/kxglsl3ddrawing.h"
#include "render/kxglslsharedrenderer.h"
#include "render/wzcommontexture.h"
#include "render/wzopengl.h"

namespace {

const int gridCells = 12;            // cells of the ground grid along x and along z
const int tileCell = 4050;           // metres: the cell of the textured grid
const float gradationRadius = 5000;  // metres: the gradation's ground depth and band radius
// The fog's strip and the gradation's ground, bands and cap reach the widest view's tangent
// times their distance ahead to either side of the heading. So wide, they come no nearer the
// far plane: a point's depth in the view does not change along the sides.
const float sideReach = (float)wzWidestViewTangent;
const float prismHalfWidth = sideReach * gradationRadius;  // metres: the gradation's parts, across

// The tile repeats every 40 m: texture coordinates x / 40 and z / 40.
const GLfloat groundTiling[16] = {0.025f, 0, 0, 0, 0, 0, 0.025f, 0, 0, 0.025f, 0, 0, 0, 0, 0, 1};

struct Rgb {
    float r, g, b;
};

Rgb FloatColor(const KxColor &c)
{
    return {(float)c.Ri() / 255.0f, (float)c.Gi() / 255.0f, (float)c.Bi() / 255.0f};
}

// A coordinate as a 32-bit integer, truncated toward zero; beyond the range, its limit.
int TruncateToInt(double v)
{
    return (int)std::clamp(v, (double)INT_MIN, (double)INT_MAX);
}

// The grid line at or toward zero from v on a grid of the given cell.
long SnapTowardZero(double v, int cell)
{
    return (long)(TruncateToInt(v) / cell) * cell;
}

const double skyDepth = 0.75;  // the sky's fragments: farther than the grid's mark, nearer than a cleared depth

enum BackdropPart { GROUND, SKY };

// The backdrop draws only where the stencil is 0 and writes no stencil, so that the
// software renderer can reject the marked pixels before shading them. The ground grid marks
// what it draws with its depth (part GROUND: depth test passing always, depth written at
// groundMarkDepth); the sky around it draws only where the depth is farther than that (part
// SKY: no depth written), so that no pixel is shaded twice. The stencil test is on only
// for the backdrop's drawing: the world after it neither tests nor writes the stencil.
// Blending is off while an opaque drawing draws: blended, an opaque colour gives itself, and
// unblended the software renderer writes it without reading the screen first. Returns
// whether blending was on, for SetBackdropExitState to give back.
GLboolean SetBackdropEntryState(BackdropPart part, bool opaque)
{
    const GLboolean blending = glIsEnabled(GL_BLEND);
    if (opaque) {
        glDisable(GL_BLEND);
    }
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_EQUAL, 0, 0xff);
    glStencilMask(0);
    glEnable(GL_DEPTH_TEST);
    const double depth = (part == GROUND ? WzGroundSky::groundMarkDepth : skyDepth);
    glDepthRange(depth, depth);
    glDepthFunc(part == GROUND ? GL_ALWAYS : GL_LESS);
    glDepthMask(part == GROUND ? GL_TRUE : GL_FALSE);
    return blending;
}

void SetBackdropExitState(GLboolean blending)
{
    glDepthRange(0.0, 1.0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glStencilMask(0xff);
    glDisable(GL_STENCIL_TEST);
    if (blending == GL_TRUE) {
        glEnable(GL_BLEND);
    }
}

// Makes the renderer's model-view the eye-centred frame (the eye's position, turned by
// its heading only) and returns the matrix it had in saved.
void SetEyeCentredFrame(KxGLSL3DRenderer *renderer, const KxVec3 &pos, const KxAtt3 &att, GLfloat saved[16])
{
    GLfloat frame[16];
    KxGLSLGet3DRendererModelViewfv(saved, renderer);
    KxGLCopyMatrixfv(frame, saved);
    KxGLMultMatrixTranslationfv(frame, (float)pos.x, (float)pos.y, (float)pos.z);
    KxGLMultMatrixRotationXZfv(frame, (float)att.h());
    KxGLSLSet3DRendererModelViewfv(renderer, frame);
}

void DrawStoreWithColors(KxGLSL3DRenderer *renderer, GLenum mode, const WzGL2VariableVertexStorage &store)
{
    KxGLSLDrawPrimitiveVtxColfv(renderer, mode, store.GetNumDrawable(KXFALSE, KXTRUE), store.GetVertexArray(), store.GetColorArray());
}

// One byte of the mottled ground: base + offset · amp / divisor, the quotient truncated
// toward zero, limited to 0 to 255.
int Mottle(int base, long offset, int amp, int divisor)
{
    return (int)std::clamp<long>(base + offset * amp / divisor, 0, 255);
}

}  // namespace

WzGroundSky::WzGroundSky() : vtxStore(new WzGL2VariableVertexStorage)
{
    for (int k = 0; k < nRing; ++k) {
        const double e = k < 8 ? (double)(k * k) * 30.0 / 64.0 : (k == 8 ? 30.0 : 90.0);
        const double eRad = e * M_PI / 180.0;
        for (int s = 0; s < nRingPoint - 1; ++s) {
            const double a = 2.0 * M_PI * (double)s / (double)(nRingPoint - 1);
            skyRing[k][s] = k == 9 ? KxVec3(0.0, 1.0, 0.0) : KxVec3(sin(a) * cos(eRad), sin(eRad), cos(a) * cos(eRad));
        }
        skyRing[k][nRingPoint - 1] = skyRing[k][0];
    }
}

WzGroundSky::~WzGroundSky()
{
    delete vtxStore;
}

double WzGroundSky::HorizonAngle(const KxVec3 &pos, const KxAtt3 &att, const double &farZ)
{
    const double p = att.p();
    if (fabs(p - M_PI / 2.0) <= KxTolerance || fabs(p + M_PI / 2.0) <= KxTolerance) {
        return 0.0;
    }
    const double h = pos.y;
    const double u = farZ * cos(p) + (farZ * sin(p) + h) * tan(p);
    return (double)std::atan2((float)h, (float)u);
}

// The strip of 25 vertex pairs across x = -sideReach F to sideReach F (F a tenth of the far
// distance): the ground from eye level behind, down to the horizon angle and up to eye level
// ahead, then the flattened half cylinder of the sky from ahead over the top (F / 10) to
// behind.
void WzGroundSky::MakeByFogStrip(const KxVec3 &pos, const KxAtt3 &att, const KxColor &gnd, const KxColor &sky, const double &farZ)
{
    const float a = (float)HorizonAngle(pos, att, farZ);
    const float sinA = std::sin(a), cosA = std::cos(a);
    const float f = (float)farZ / 10.0f;
    vtxStore->CleanUp();
    auto pair = [this, f](float y, float z, const Rgb &c) {
        vtxStore->AddVertex(-sideReach * f, y, z);
        vtxStore->AddColor(c.r, c.g, c.b, 1.0f);
        vtxStore->AddVertex(sideReach * f, y, z);
        vtxStore->AddColor(c.r, c.g, c.b, 1.0f);
    };
    const Rgb g = FloatColor(gnd), s = FloatColor(sky);
    pair(0.0f, -f, g);
    for (float part : {1.0f / 32.0f, 1.0f / 16.0f, 1.0f / 8.0f, 1.0f / 4.0f, 1.0f / 2.0f, 1.0f}) {
        pair(-f * sinA, f * cosA * part, g);
    }
    pair(0.0f, f, g);
    const float quarter = (float)M_PI / 2.0f;
    for (int i = 0; i <= nDivision; ++i) {
        const float t = (float)i * quarter / (float)nDivision;
        pair(f * std::sin(t) / 10.0f, f * std::cos(t), s);
    }
    for (int i = nDivision - 1; i >= 0; --i) {
        const float t = (float)i * quarter / (float)nDivision;
        pair(f * std::sin(t) / 10.0f, -f * std::cos(t), s);
    }
}

// The ground prism (4 triangles), the shading bands (2 each) from the horizon colour at
// the horizon to the sky colour at the gradation angle, and the cap (2) at that height.
void WzGroundSky::MakeGradation(const KxColor &gnd, const KxColor &sky, const KxColor &horizon)
{
    const float w = prismHalfWidth, r = gradationRadius;
    vtxStore->CleanUp();
    auto vertex = [this](float x, float y, float z, const Rgb &c) {
        vtxStore->AddVertex(x, y, z);
        vtxStore->AddColor(c.r, c.g, c.b, 1.0f);
    };
    const Rgb g = FloatColor(gnd);
    const float ground[12][3] = {{-w, 0, -r}, {w, 0, -r}, {w, -r, 0}, {w, -r, 0}, {-w, -r, 0}, {-w, 0, -r},
                                 {-w, -r, 0}, {w, -r, 0}, {w, 0, r},  {w, 0, r},  {-w, 0, r},  {-w, -r, 0}};
    for (const float *p : ground) {
        vertex(p[0], p[1], p[2], g);
    }

    const float angle = (float)(M_PI * gradationAngle / 180.0);
    auto edgeColor = [&](int i) {
        const double n = (double)nDivision;
        KxColor c;
        c.SetDoubleRGB(((double)horizon.Ri() / 255.0 * (n - i) + (double)sky.Ri() / 255.0 * i) / n,
                       ((double)horizon.Gi() / 255.0 * (n - i) + (double)sky.Gi() / 255.0 * i) / n,
                       ((double)horizon.Bi() / 255.0 * (n - i) + (double)sky.Bi() / 255.0 * i) / n);
        return FloatColor(c);
    };
    for (int i = 0; i < nDivision; ++i) {
        const float a0 = (float)i * angle / (float)nDivision, a1 = (float)(i + 1) * angle / (float)nDivision;
        const float y0 = r * std::sin(a0), z0 = r * std::cos(a0), y1 = r * std::sin(a1), z1 = r * std::cos(a1);
        const Rgb c0 = edgeColor(i), c1 = edgeColor(i + 1);
        vertex(-w, y0, z0, c0);
        vertex(w, y0, z0, c0);
        vertex(w, y1, z1, c1);
        vertex(w, y1, z1, c1);
        vertex(-w, y1, z1, c1);
        vertex(-w, y0, z0, c0);
    }

    const float yt = r * std::sin(angle), zt = r * std::cos(angle);
    const Rgb top = edgeColor(nDivision);  // the sky colour as the bands store it
    const float cap[6][3] = {{-w, yt, zt}, {w, yt, zt}, {w, yt, -zt}, {w, yt, -zt}, {-w, yt, -zt}, {-w, yt, zt}};
    for (const float *p : cap) {
        vertex(p[0], p[1], p[2], top);
    }
}

// Two triangles for every band k = 0 to 8 and segment s = 0 to 6 between the rings, at
// half the far distance around the eye.
void WzGroundSky::MakeCrappyDome(const KxVec3 &pos, const double &farZ)
{
    const double radius = farZ / 2.0;
    vtxStore->CleanUp();
    auto point = [&](int k, int s) {
        const KxVec3 &u = skyRing[k][s];
        vtxStore->AddVertex((float)(pos.x + radius * u.x), (float)(pos.y + radius * u.y), (float)(pos.z + radius * u.z));
    };
    for (int k = 0; k < nRing - 1; ++k) {
        for (int s = 0; s < nRingPoint - 1; ++s) {
            point(k + 1, s);
            point(k, s);
            point(k + 1, s + 1);
            point(k, s + 1);
            point(k + 1, s + 1);
            point(k, s);
        }
    }
}

void WzGroundSky::MakeTexturedGroundRow(const KxVec3 &pos, int row)
{
    const long cx = SnapTowardZero(pos.x, tileCell), cz = SnapTowardZero(pos.z, tileCell);
    const long half = (long)tileCell * gridCells / 2;
    const long z = cz - half + (long)tileCell * row;
    vtxStore->CleanUp();
    for (int i = 0; i <= gridCells; ++i) {
        const long x = cx - half + (long)tileCell * i;
        vtxStore->AddVertex((float)x, 0.0f, (float)(z + tileCell));
        vtxStore->AddNormal(0.0f, 1.0f, 0.0f);
        vtxStore->AddVertex((float)x, 0.0f, (float)z);
        vtxStore->AddNormal(0.0f, 1.0f, 0.0f);
    }
}

// Each column appends its vertex on the far grid line of the row (z + n) before the near
// one (z), as the textured grid does, so that the strip faces an eye above the ground and
// shows with back-face culling on. The border of the grid keeps the plain colour; inside,
// the colour varies with x & 31 and z & 31, a pattern that lies still on the ground. The
// bytes go to the renderer divided by 256. A cell size below 1 m counts as 1 m.
void WzGroundSky::MakeMottledGroundRow(const KxVec3 &pos, const KxColor &gnd, int cellSize, int row)
{
    const long n = std::max(cellSize, 1);
    const int r = gnd.Ri(), g = gnd.Gi(), b = gnd.Bi();
    const int amp = std::max(r, std::max(g, b)) >> 3;
    const long x0 = SnapTowardZero(pos.x, (int)n) - (gridCells / 2) * n;
    const long z0 = SnapTowardZero(pos.z, (int)n) - (gridCells / 2) * n;
    const long z = z0 + n * row;
    auto vertex = [&](long x, long vz, bool border) {
        int cr = r, cg = g, cb = b;
        if (!border) {
            const long mx = x & 31, mz = vz & 31;
            cr = Mottle(r, mx - 16, amp, 16);
            cg = Mottle(g, mz - 16, amp, 16);
            cb = Mottle(b, mx + mz - 32, amp, 32);
        }
        vtxStore->AddVertex((float)x, 0.0f, (float)vz);
        vtxStore->AddColor((float)cr / 256.0f, (float)cg / 256.0f, (float)cb / 256.0f, 1.0f);
    };
    vtxStore->CleanUp();
    for (int i = 0; i <= gridCells; ++i) {
        const long x = x0 + n * i;
        const bool borderColumn = (i == 0 || i == gridCells);
        vertex(x, z + n, borderColumn || row == gridCells - 1);
        vertex(x, z, borderColumn || row == 0);
    }
}

void WzGroundSky::DrawByFog(const KxVec3 &pos, const KxAtt3 &att, const KxColor &gnd, const KxColor &sky, const KxColor &, const double &farZ, KXBOOL)
{
    const GLboolean blending = SetBackdropEntryState(SKY, true);  // colours of alpha 1
    KxGLSL3DRenderer *renderer = KxGLSLSharedVariColorForUntexturedDraw();
    if (renderer != nullptr) {
        KxGLSLUse3DRenderer(renderer);
        GLfloat saved[16];
        const GLfloat density = KxGLSLGet3DRendererFogDensity(renderer);
        KxGLSLSet3DRendererUniformFogDensity(renderer, density * 10.0f);
        SetEyeCentredFrame(renderer, pos, att, saved);
        MakeByFogStrip(pos, att, gnd, sky, farZ);
        DrawStoreWithColors(renderer, GL_TRIANGLE_STRIP, *vtxStore);
        KxGLSLSet3DRendererUniformFogDensity(renderer, density);
        KxGLSLSet3DRendererModelViewfv(renderer, saved);
        KxGLSLEndUse3DRenderer(renderer);
    }
    SetBackdropExitState(blending);
}

void WzGroundSky::DrawGradation(const KxVec3 &pos, const KxAtt3 &att, const KxColor &gnd, const KxColor &sky, const KxColor &horizon, const double &, KXBOOL)
{
    const GLboolean blending = SetBackdropEntryState(SKY, true);  // colours of alpha 1
    glEnable(GL_CULL_FACE);
    KxGLSL3DRenderer *renderer = KxGLSLSharedVariColorForUntexturedDraw();
    if (renderer != nullptr) {
        KxGLSLUse3DRenderer(renderer);
        GLfloat saved[16];
        SetEyeCentredFrame(renderer, pos, att, saved);
        MakeGradation(gnd, sky, horizon);
        DrawStoreWithColors(renderer, GL_TRIANGLES, *vtxStore);
        KxGLSLSet3DRendererModelViewfv(renderer, saved);
        KxGLSLEndUse3DRenderer(renderer);
    }
    SetBackdropExitState(blending);
}

const double WzGroundSky::groundMarkDepth = 0.5;

// The marks go where the interior's are not (render/wzopengl.h), and leave its bit alone:
// those pixels the backdrop leaves alone already.
WzGroundSky::CoverMarking::CoverMarking()
{
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 1, (GLuint)wzInteriorCoverBit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glStencilMask(~(GLuint)wzInteriorCoverBit);
    glDepthFunc(GL_ALWAYS);
}

WzGroundSky::CoverMarking::~CoverMarking()
{
    glDepthFunc(GL_LEQUAL);
    glStencilMask(~0u);
    glDisable(GL_STENCIL_TEST);
}

// The ground grid first, then the sky only where the grid left the depth as cleared: the
// picture of the sky overdrawn by the grid, each pixel shaded once. The plain dome's
// cleared ground comes before the grid, as the clear would erase it.
void WzGroundSky::DrawBackdrop(SKYKIND kind, const KxVec3 &pos, const KxAtt3 &att, const Colors &col, const double &farZ, int cellSize, KXBOOL specular)
{
    if (kind == SKY_PLAIN) {
        ClearToGroundColor(col.gnd);
    }
    DrawGroundMesh(pos, att, col.gnd, cellSize, specular);
    switch (kind) {
    case SKY_IN_FOG:
        DrawByFog(pos, att, col.gnd, col.sky, col.horizon, farZ, specular);
        break;
    case SKY_GRADATION:
        DrawGradation(pos, att, col.gnd, col.sky, col.horizon, farZ, specular);
        break;
    case SKY_PLAIN:
        DrawCrappy(pos, col.sky, farZ, specular);
        break;
    }
}

void WzGroundSky::ClearToGroundColor(const KxColor &gnd)
{
    const Rgb g = FloatColor(gnd);
    glClearColor(g.r, g.g, g.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void WzGroundSky::DrawCrappy(const KxVec3 &pos, const KxColor &sky, const double &farZ, KXBOOL)
{
    const GLboolean blending = SetBackdropEntryState(SKY, true);  // colours of alpha 1
    KxGLSL3DRenderer *renderer = KxGLSLSharedVariColorForUntexturedDraw();
    if (renderer != nullptr) {
        KxGLSLUse3DRenderer(renderer);
        const Rgb s = FloatColor(sky);
        const GLfloat color[4] = {s.r, s.g, s.b, 1.0f};
        KxGLSLSet3DRendererUniformColorfv(renderer, color);
        MakeCrappyDome(pos, farZ);
        KxGLSLDrawPrimitiveVtxfv(renderer, GL_TRIANGLES, vtxStore->GetNumDrawable(KXFALSE, KXFALSE), vtxStore->GetVertexArray());
        KxGLSLEndUse3DRenderer(renderer);
    }
    SetBackdropExitState(blending);
}

void WzGroundSky::DrawGroundMesh(const KxVec3 &pos, const KxAtt3 &, const KxColor &gnd, int cellSize, KXBOOL specular)
{
    // The mottled grid's colours have alpha 1, and so has the tile's colour: the textured
    // grid is opaque when its tile is.
    const WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    const bool textured = common->GetGroundTileTexture() != nullptr;
    const GLboolean blending = SetBackdropEntryState(GROUND, !textured || common->IsGroundTileOpaque() == KXTRUE);
    if (textured) {
        DrawTexturedGroundMesh(pos, gnd, specular);
    } else {
        DrawMottledGroundMesh(pos, gnd, cellSize);
    }
    SetBackdropExitState(blending);
}

// Each row draws with the shaded renderer's variant that it needs (its own shadow-map test
// only where a map reaches it), the rows of each renderer together, so that the ground
// switches programs once a renderer. The rows do not overlap and write no depth, so that
// neither their order nor which renderer draws a row changes anything but the row's own work.
void WzGroundSky::DrawTexturedGroundMesh(const KxVec3 &pos, const KxColor &gnd, KXBOOL specular)
{
    const WzCommonTexture::Unit *tile = WzCommonTexture::GetCommonTexture()->GetGroundTileTexture();
    glActiveTexture(GL_TEXTURE0);
    tile->Bind(0);
    glEnable(GL_CULL_FACE);
    KxGLSL3DRenderer *shaded = KxGLSLSharedMonoColorShaded3DRenderer();
    if (shaded == nullptr) {
        return;
    }
    GLfloat modelView[16];
    KxGLSLGet3DRendererModelViewfv(modelView, shaded);
    KxGLSL3DRenderer *needed[gridCells];
    for (int row = 0; row < gridCells; ++row) {
        MakeTexturedGroundRow(pos, row);
        GLfloat boxMin[3], boxMax[3];
        const bool boxed = KxGLBoxOfPositionsfv(boxMin, boxMax, vtxStore->GetVertexArray(), vtxStore->GetNumDrawable(KXTRUE, KXFALSE)) == 1;
        needed[row] = KxGLSLSharedVariColorShadedFor(1, modelView, boxed ? boxMin : nullptr, boxed ? boxMax : nullptr);
    }
    const GLfloat s = specular == KXTRUE ? 1.0f : 0.0f;
    const GLfloat specularColor[3] = {s, s, s};
    const Rgb g = FloatColor(gnd);
    const GLfloat color[4] = {g.r, g.g, g.b, 1.0f};
    for (int first = 0; first < gridCells; ++first) {
        KxGLSL3DRenderer *renderer = needed[first];
        if (std::find(needed, needed + first, renderer) != needed + first) {
            continue;  // its rows are drawn
        }
        KxGLSLUse3DRenderer(renderer);
        KxGLSLTake3DRendererMatrices(renderer, shaded);
        GLfloat savedSpecular[3] = {0.0f, 0.0f, 0.0f};
        KxGLSLGet3DRendererSpecularColor(savedSpecular, renderer);
        KxGLSLSet3DRendererSpecularColor(renderer, specularColor);
        KxGLSLSet3DRendererTextureType(renderer, KXGLSL_TEX_TYPE_TILING);
        KxGLSLSet3DRendererTextureIdentifier(renderer, 0);
        KxGLSLSet3DRendererUniformTextureTilingMatrixfv(renderer, groundTiling);
        KxGLSLSet3DRendererUniformColorfv(renderer, color);
        for (int row = first; row < gridCells; ++row) {
            if (needed[row] == renderer) {
                MakeTexturedGroundRow(pos, row);
                KxGLSLDrawPrimitiveVtxNomfv(renderer, GL_TRIANGLE_STRIP, vtxStore->GetNumDrawable(KXTRUE, KXFALSE), vtxStore->GetVertexArray(),
                                            vtxStore->GetNormalArray());
            }
        }
        KxGLSLSet3DRendererSpecularColor(renderer, savedSpecular);
        KxGLSLSet3DRendererTextureType(renderer, KXGLSL_TEX_TYPE_NONE);
        KxGLSLEndUse3DRenderer(renderer);
    }
}

void WzGroundSky::DrawMottledGroundMesh(const KxVec3 &pos, const KxColor &gnd, int cellSize)
{
    KxGLSL3DRenderer *renderer = KxGLSLSharedVariColorForUntexturedDraw();
    if (renderer == nullptr) {
        return;
    }
    glEnable(GL_CULL_FACE);
    KxGLSLUse3DRenderer(renderer);
    for (int row = 0; row < gridCells; ++row) {
        MakeMottledGroundRow(pos, gnd, cellSize, row);
        DrawStoreWithColors(renderer, GL_TRIANGLE_STRIP, *vtxStore);
    }
    KxGLSLEndUse3DRenderer(renderer);
}
