#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/kxatt3.h"
#include "render/kxgldrawkey.h"
#include "render/kxgldrawnarea.h"
#include "render/kxglmath.h"
#include "render/kxglslconst.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"
#include "render/kxshellextbatch.h"
#include "render/kxshellextgl.h"

namespace {

// The model-view matrix as the renderers take it: single precision, column after column,
// with z mirrored under coordinate model 0.
void PrepareModelView(float mv[16], const KxMatrix4x4 &modelView)
{
    const double zSign = (KxCoordSysModel == 0 ? -1.0 : 1.0);
    const double *m = modelView.GetArray();  // row after row
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            mv[c * 4 + r] = (float)(r == 2 ? zSign * m[r * 4 + c] : m[r * 4 + c]);
        }
    }
}

// Draws with a shared renderer under the prepared matrix, leaving the renderer's
// model-view as it found it. set(renderer) runs after the renderer is current and before
// the matrix is set; draw(renderer) draws.
template <class Set, class Draw>
void WithRenderer(KxGLSL3DRenderer *shared, const float mv[16], Set set, Draw draw)
{
    if (shared == nullptr) {
        return;
    }
    KxGLSLRenderer renderer(shared);
    set(renderer);
    float saved[16];
    renderer.GetModelView(saved);
    renderer.SetModelView(mv);
    draw((KxGLSL3DRenderer *)renderer);
    renderer.SetModelView(saved);
}

// Draws one ready unit as WithRenderer does; draw(buffer, renderer) draws.
template <class Set, class Draw>
void DrawPass(KxGLSL3DRenderer *shared, KxShellExtVboSet::Handle hd, const float mv[16], Set set, Draw draw)
{
    const KxGLBufferManager::ActualBuffer *buffer = KxGLBufferManager::GetSharedBufferManager().GetActualBuffer(hd);
    if (buffer != nullptr) {
        WithRenderer(shared, mv, set, [&](KxGLSL3DRenderer *renderer) { draw(*buffer, renderer); });
    }
}

void NoSetting(KxGLSLRenderer &) {}

// The software renderer makes a program's code at its first draw under each state, a pause
// of up to 100 ms. A lit pass draws with the variant that its box chooses (with or without
// the shadow-map test); the other is made ready under the pass's state at the pass's first
// draw, by a triangle without area, so that the pause falls on the first frame of a flight
// and not on the one where the first object leaves the maps' reach.
void ReadyOtherChoices(const KxGLSL3DRenderer *chosen, unsigned int passBit, const float mv[16])
{
    KxGLSL3DRenderer *choice[2];
    const int n = KxGLSLSharedVariColorShadedUntexturedChoices(choice);
    for (int i = 0; i < n; ++i) {
        if (choice[i] == chosen || (choice[i]->readiedPasses & passBit) != 0) {
            continue;
        }
        choice[i]->readiedPasses |= passBit;
        WithRenderer(choice[i], mv, NoSetting, [](KxGLSL3DRenderer *renderer) {
            static const GLfloat point[9] = {}, normal[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1}, colour[12] = {};
            KxGLSLDrawPrimitiveVtxNomColfv(renderer, GL_TRIANGLES, 3, point, normal, colour);
        });
    }
}

void DrawVtxNomColTriangles(const KxGLBufferManager::ActualBuffer &buffer, KxGLSL3DRenderer *renderer)
{
    buffer.DrawPrimitiveVtxNomCol(renderer, GL_TRIANGLES);
}

void DrawVtxColTriangles(const KxGLBufferManager::ActualBuffer &buffer, KxGLSL3DRenderer *renderer)
{
    buffer.DrawPrimitiveVtxCol(renderer, GL_TRIANGLES);
}

// Light points are sprites sized in 3D space, pulled a little towards the eye.
template <class Draw>
void DrawLightPoints(const float mv[16], Draw draw)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glEnable(GL_POINT_SPRITE);
    WithRenderer(
        KxGLSLSharedFlashByPointSprite3DRenderer(), mv,
        [&viewport](KxGLSLRenderer &renderer) {
            KxGLSLSet3DRendererZOffsetEnabled(renderer, 1);
            KxGLSLSet3DRendererZOffset(renderer, -1e-4f);
            KxGLSLSet3DRendererViewportDimensionf(renderer, (GLfloat)viewport[2], (GLfloat)viewport[3]);
            KxGLSLSet3DRendererPointSizeMode(renderer, KXGLSL_POINTSPRITE_SIZE_IN_3DSPACE);
        },
        draw);
    glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glDisable(GL_POINT_SPRITE);
}

// The light program's code for the batch's state is made at the first light points drawn (up
// to 750 ms): a batch asked for lights that has none draws, the first time its renderer
// meets the pass, one point of no size far beside the view, so that the pause falls on the
// first frame of a flight and not on the one where the first lights come into view.
void ReadyLightPoints(void)
{
    DrawLightPoints(kxGLIdentityfv, [](KxGLSL3DRenderer *renderer) {
        static const GLfloat colour[4] = {}, size = 0.0f;
        KxGLSLDrawPrimitiveVtxColPointSizefv(renderer, GL_POINTS, 1, kxGLBesideEveryViewfv, colour, &size);
    });
}

void DrawLights(const KxShellExtVboSet &set, const float mv[16])
{
    const KxGLBufferManager::ActualBuffer *buffer = KxGLBufferManager::GetSharedBufferManager().GetActualBuffer(set.lightHd);
    if (buffer != nullptr) {
        DrawLightPoints(mv, [buffer](KxGLSL3DRenderer *renderer) { buffer->DrawPrimitiveVtxColPointSize(renderer, GL_POINTS); });
    }
}

// Shadow polygons are black, and their winding is the mirror of the shaded ones'.
void SetPlainPolygonState(KxGLSLRenderer &renderer)
{
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    renderer.SetUniformColor(black);
}

void SetPlainPolygonFrontFace(void)
{
    glFrontFace(KxCoordSysModel == 0 ? GL_CCW : GL_CW);
}

void DrawPlainPolygons(const KxShellExtVboSet &set, const float mv[16])
{
    SetPlainPolygonFrontFace();
    for (const KxShellExtVboSet::Handle &hd : set.plainPolygonHd) {
        DrawPass(KxGLSLSharedFlat3DRenderer(), hd, mv, SetPlainPolygonState,
                 [](const KxGLBufferManager::ActualBuffer &buffer, KxGLSL3DRenderer *renderer) { buffer.DrawPrimitiveVtx(renderer, GL_TRIANGLES); });
    }
}

void SetShadedFrontFace(void)
{
    glFrontFace(KxCoordSysModel == 0 ? GL_CW : GL_CCW);
}

}  // namespace

void KxHasShellExtVboSet::Render(const KxMatrix4x4 &modelView, RenderingOption option) const
{
    GLint savedFrontFace = GL_CCW;
    glGetIntegerv(GL_FRONT_FACE, &savedFrontFace);

    float mv[16];
    PrepareModelView(mv, modelView);
    SetShadedFrontFace();

    const KxShellExtVboSet &set = vboSet;
    if (option.solidPolygon == KXTRUE) {
        DrawPass(KxGLSLSharedVariColorShadedUntextured3DRenderer(mv, nullptr, nullptr), set.solidShadedPolygonHd, mv, NoSetting, DrawVtxNomColTriangles);
        DrawPass(KxGLSLSharedVariColor3DRenderer(), set.solidUnshadedPolygonHd, mv, NoSetting, DrawVtxColTriangles);
    }
    if (option.backFace == KXTRUE) {
        DrawPass(KxGLSLSharedVariColor3DRenderer(), set.backFaceHd, mv, NoSetting, DrawVtxColTriangles);
    }
    if (option.transparentPolygon == KXTRUE) {
        DrawPass(KxGLSLSharedVariColorShadedUntextured3DRenderer(mv, nullptr, nullptr), set.transparentShadedPolygonHd, mv, NoSetting, DrawVtxNomColTriangles);
        DrawPass(KxGLSLSharedVariColor3DRenderer(), set.transparentUnshadedPolygonHd, mv, NoSetting, DrawVtxColTriangles);
    }
    if (option.light == KXTRUE) {
        DrawLights(set, mv);
    }
    if (option.plainPolygon == KXTRUE) {
        DrawPlainPolygons(set, mv);
    }

    glFrontFace((GLenum)savedFrontFace);
}

// ---- the batch ----

namespace {

KxShellExtBatch *gatheringBatch = nullptr;  // the batch between its Begin and End

// Appends the positions (w 1) or directions (w 0) of from, each moved by the row-major m.
// With a box, it is made the box of the moved elements as they are written, in the same
// pass; the count of elements appended is returned.
size_t AppendMoved(std::vector<float> &to, const KxArray<float> &from, const double *m, double w, float (*box)[3] = nullptr)
{
    const size_t n = (size_t)from.GetN() / 3, at = to.size();
    to.resize(at + 3 * n);
    const float *v = from.GetArray();
    float *out = to.data() + at;
    float lo[3] = {0.0f, 0.0f, 0.0f}, hi[3] = {0.0f, 0.0f, 0.0f};
    for (size_t i = 0; i < n; ++i, v += 3, out += 3) {
        const double x = v[0], y = v[1], z = v[2];
        out[0] = (float)(m[0] * x + m[1] * y + m[2] * z + m[3] * w);
        out[1] = (float)(m[4] * x + m[5] * y + m[6] * z + m[7] * w);
        out[2] = (float)(m[8] * x + m[9] * y + m[10] * z + m[11] * w);
        if (box != nullptr) {
            for (int a = 0; a < 3; ++a) {
                lo[a] = (i == 0 ? out[a] : std::min(lo[a], out[a]));
                hi[a] = (i == 0 ? out[a] : std::max(hi[a], out[a]));
            }
        }
    }
    if (box != nullptr) {
        std::copy(lo, lo + 3, box[0]);
        std::copy(hi, hi + 3, box[1]);
    }
    return n;
}

// The whole elements of a parallel array of the given floats per element: as many as the
// positions have, so that a shorter array never makes the pass read past its end.
void AppendParallel(std::vector<float> &to, const KxArray<float> &from, long nVtx, int floatsPerElement)
{
    const size_t n = (size_t)nVtx * (size_t)floatsPerElement, have = std::min(n, (size_t)from.GetN());
    const float *src = from.GetArray();
    to.insert(to.end(), src, src + have);
    to.resize(to.size() + (n - have), 0.0f);
}

}  // namespace

void KxShellExtBatch::Pass::Clear(void)
{
    vtx.clear();
    nom.clear();
    col.clear();
    pointSize.clear();
    meshes.clear();
    keyedMeshes.clear();
    nVtx = 0;
}

void KxShellExtBatch::Begin(const KxMatrix4x4 &viewMat)
{
    if (gatheringBatch != nullptr) {
        gatheringBatch->End();
    }
    view = viewMat;
    for (Pass &p : pass) {
        p.Clear();
    }
    limited = false;
    lightsAsked = false;
    gathering = true;
    intoKey = KxGLIsDrawKeyInsteadOfDrawing();
    gatheringBatch = this;
}

KxShellExtBatch *KxShellExtBatch::GetGathering(const KxMatrix4x4 &viewMat)
{
    if (gatheringBatch == nullptr || std::memcmp(gatheringBatch->view.GetArray(), viewMat.GetArray(), sizeof(double) * 16) != 0) {
        return nullptr;
    }
    return gatheringBatch;
}

long KxShellExtBatch::GetNumVertex(PASS p) const
{
    return pass[p].nVtx;
}

void KxShellExtBatch::Add(const KxShellExtDrawingBuffer &buf, const KxMatrix4x4 &placement, RenderingOption option)
{
    const double *m = placement.GetArray();
    long before[numPass];
    for (int p = 0; p < numPass; ++p) {
        before[p] = pass[p].nVtx;
    }
    if (KxGLIsMakingDrawKey()) {
        // What the passes below gather follows from the buffer's contents, which its digest
        // stands for, and the placement; each pass then names the arrays it takes.
        const uint64_t contents = buf.GetContentDigest();
        KxGLAddToDrawKey(&contents, sizeof(contents));
        KxGLAddToDrawKey(m, sizeof(double) * 16);
    }
    const auto add = [this, m](Pass &to, const KxGLVertexBuffer &vtx, const KxGLNormalBuffer *nom, const KxGLColorBuffer *col,
                               const KxGLPointSizeBuffer *size) {
        const long nVtx = vtx.GetNumElement();
        to.nVtx += nVtx;
        if (KxGLIsMakingDrawKey()) {
            const long long head[2] = {(long long)(&to - pass), (long long)nVtx};
            KxGLAddToDrawKey(head, sizeof(head));
        }
        if (intoKey) {
            return;
        }
        Mesh mesh;
        mesh.first = (long)(to.vtx.size() / 3);
        float box[2][3];
        if (AppendMoved(to.vtx, vtx, m, 1.0, box) > 0) {
            std::copy(box[0], box[0] + 3, mesh.boxMin);
            std::copy(box[1], box[1] + 3, mesh.boxMax);
            to.meshes.push_back(mesh);
        }
        if (nom != nullptr) {
            AppendMoved(to.nom, *nom, m, 0.0);
            to.nom.resize(to.vtx.size(), 0.0f);
        }
        if (col != nullptr) {
            AppendParallel(to.col, *col, nVtx, 4);
        }
        if (size != nullptr) {
            AppendParallel(to.pointSize, *size, nVtx, 1);
        }
    };
    if (option.solidPolygon == KXTRUE) {
        add(pass[SOLID_SHADED], buf.solidShadedVtxBuf, &buf.solidShadedNomBuf, &buf.solidShadedColBuf, nullptr);
        add(pass[SOLID_UNSHADED], buf.solidUnshadedVtxBuf, nullptr, &buf.solidUnshadedColBuf, nullptr);
    }
    if (option.backFace == KXTRUE) {
        add(pass[SOLID_UNSHADED], buf.backFaceVtxBuf, nullptr, &buf.backFaceColBuf, nullptr);
    }
    if (option.transparentPolygon == KXTRUE) {
        add(pass[TRANSPARENT_SHADED], buf.transparentShadedVtxBuf, &buf.transparentShadedNomBuf, &buf.transparentShadedColBuf, nullptr);
        add(pass[TRANSPARENT_UNSHADED], buf.transparentUnshadedVtxBuf, nullptr, &buf.transparentUnshadedColBuf, nullptr);
    }
    if (option.light == KXTRUE) {
        add(pass[LIGHT], buf.lightVtxBuf, nullptr, &buf.lightColBuf, &buf.lightPointSizeBuf);
        lightsAsked = true;
    }
    if (option.plainPolygon == KXTRUE) {
        for (const KxGLVertexBuffer *vtx : {&buf.solidShadedVtxBuf, &buf.solidUnshadedVtxBuf, &buf.transparentShadedVtxBuf, &buf.transparentUnshadedVtxBuf}) {
            add(pass[PLAIN], *vtx, nullptr, nullptr, nullptr);
        }
    }
    if (intoKey && KxGLIsMakingDrawnArea()) {
        KeepKeyedMesh(buf, m, before);
    }
}

void KxShellExtBatch::KeepKeyedMesh(const KxShellExtDrawingBuffer &buf, const double placement[16], const long before[numPass])
{
    KxVec3 boxMin, boxMax;
    if (buf.GetPositionBox(boxMin, boxMax) != KXTRUE) {
        return;
    }
    KeyedMesh mesh;
    std::copy(placement, placement + 16, mesh.placement);
    for (int a = 0; a < 3; ++a) {
        mesh.boxMin[a] = (float)boxMin[a];
        mesh.boxMax[a] = (float)boxMax[a];
    }
    for (int p = 0; p < numPass; ++p) {
        if (before[p] < pass[p].nVtx) {
            pass[p].keyedMeshes.push_back(mesh);
        }
    }
}

// The pass's model-view times the placement, column after column, places the unmoved
// positions where the gathered ones would lie.
void KxShellExtBatch::AddKeyedToDrawnArea(void) const
{
    if (!pass[LIGHT].keyedMeshes.empty()) {
        KxGLAddDrawingToDrawnArea((GLsizei)GetNumVertex(LIGHT));  // with no bound: anywhere
    }
    for (const Pass &p : pass) {
        if (&p == &pass[LIGHT]) {
            continue;
        }
        for (const KeyedMesh &mesh : p.keyedMeshes) {
            double modelView[16];
            for (int c = 0; c < 4; ++c) {
                const double column[4] = {mesh.placement[c], mesh.placement[4 + c], mesh.placement[8 + c], mesh.placement[12 + c]};
                KxGLMultMatrixVectordv(modelView + 4 * c, p.keyedPlacing.modelView, column);
            }
            KxGLAddBoxToDrawnArea(p.keyedPlacing.projection, modelView, p.keyedPlacing.zOffset, GL_TRIANGLES, mesh.boxMin, mesh.boxMax);
        }
    }
}

void KxShellExtBatch::End(void)
{
    if (!gathering) {
        return;
    }
    gathering = false;
    if (gatheringBatch == this) {
        gatheringBatch = nullptr;
    }
    DrawPasses();
}

// The box of the pass's positions, the union of its meshes' boxes; none when it gathered no
// positions (nothing, or only into a key).
bool KxShellExtBatch::BoxOfPass(const Pass &p, float boxMin[3], float boxMax[3])
{
    if (p.meshes.empty()) {
        return false;
    }
    for (int a = 0; a < 3; ++a) {
        boxMin[a] = p.meshes[0].boxMin[a];
        boxMax[a] = p.meshes[0].boxMax[a];
    }
    for (const Mesh &mesh : p.meshes) {
        for (int a = 0; a < 3; ++a) {
            boxMin[a] = std::min(boxMin[a], mesh.boxMin[a]);
            boxMax[a] = std::max(boxMax[a], mesh.boxMax[a]);
        }
    }
    return true;
}

// The shaded renderer for the pass's lit triangles, chosen by the box of their positions.
// While a draw key is made the choice takes no box, as when the key is made without the
// positions: a drawing and its key made without drawing choose alike.
KxGLSL3DRenderer *KxShellExtBatch::ShadedRendererFor(const Pass &p, const float mv[16])
{
    float boxMin[3], boxMax[3];
    const bool boxed = !KxGLIsMakingDrawKey() && BoxOfPass(p, boxMin, boxMax);
    return KxGLSLSharedVariColorShadedUntextured3DRenderer(mv, boxed ? boxMin : nullptr, boxed ? boxMax : nullptr);
}

namespace {

const float clipSideMargin = 1e-4f;  // of a coordinate's size, against the rounding of the programs' own transformation

// The sides of the clip volume of toClip (column order) that the position lies beyond, one
// bit a side across x and y; depth is left out, as the programs may move it.
unsigned int SidesBeyond(const float toClip[16], const float *v)
{
    const float x = toClip[0] * v[0] + toClip[4] * v[1] + toClip[8] * v[2] + toClip[12];
    const float y = toClip[1] * v[0] + toClip[5] * v[1] + toClip[9] * v[2] + toClip[13];
    const float w = toClip[3] * v[0] + toClip[7] * v[1] + toClip[11] * v[2] + toClip[15];
    const float margin = clipSideMargin * (std::fabs(x) + std::fabs(y) + std::fabs(w));
    return (x - w > margin ? 1u : 0u) | (-w - x > margin ? 2u : 0u) | (y - w > margin ? 4u : 0u) | (-w - y > margin ? 8u : 0u);
}

// Where a box lies to the clip volume of toClip (column order).
enum BoxPlace { BOX_REACHING_OUT, BOX_INSIDE, BOX_BEYOND_A_SIDE };
BoxPlace PlaceOfBox(const float toClip[16], const float boxMin[3], const float boxMax[3])
{
    if (KxGLIsBoxInClipVolumefv(toClip, boxMin, boxMax) == 1) {
        return BOX_INSIDE;
    }
    unsigned int beyondAll = ~0u;
    for (int corner = 0; corner < 8; ++corner) {
        const float v[3] = {(corner & 1) != 0 ? boxMax[0] : boxMin[0], (corner & 2) != 0 ? boxMax[1] : boxMin[1], (corner & 4) != 0 ? boxMax[2] : boxMin[2]};
        beyondAll &= SidesBeyond(toClip, v);
    }
    return beyondAll != 0 ? BOX_BEYOND_A_SIDE : BOX_REACHING_OUT;
}

// Room in v for at least n floats, at least twice its old room when it grows, so that a
// bound that rises a little from frame to frame makes it grow rarely.
void ReserveGrowingTwice(std::vector<float> &v, size_t n)
{
    if (v.capacity() < n) {
        v.reserve(std::max(n, 2 * v.capacity()));
    }
}

}  // namespace

KxShellExtBatch::KeptStorage KxShellExtBatch::GetKeptTriangleStorage(void) const
{
    return {inView.vtx.data(), inView.nom.data(), inView.col.data()};
}

void KxShellExtBatch::LimitTo(const KxMatrix4x4 &projection)
{
    limited = true;
    KxGLMakeFromMatrix4x4fv(limitProjection, projection);
}

// inView's arrays are given room for all n vertices before any is kept, the most that can
// be kept: they grow together, and only for a run longer than any before, as inView is kept
// between frames.
long KxShellExtBatch::KeepTrianglesInView(const Pass &p, long first, long n, const float toClip[16]) const
{
    inView.Clear();
    const bool normals = !p.nom.empty(), colours = !p.col.empty();
    ReserveGrowingTwice(inView.vtx, 3 * (size_t)n);
    if (normals) {
        ReserveGrowingTwice(inView.nom, 3 * (size_t)n);
    }
    if (colours) {
        ReserveGrowingTwice(inView.col, 4 * (size_t)n);
    }
    for (long t = first; t + 3 <= first + n; t += 3) {
        const float *v = p.vtx.data() + 3 * t;
        if ((SidesBeyond(toClip, v) & SidesBeyond(toClip, v + 3) & SidesBeyond(toClip, v + 6)) != 0) {
            continue;
        }
        inView.vtx.insert(inView.vtx.end(), v, v + 9);
        if (normals) {
            inView.nom.insert(inView.nom.end(), p.nom.data() + 3 * t, p.nom.data() + 3 * t + 9);
        }
        if (colours) {
            inView.col.insert(inView.col.end(), p.col.data() + 4 * t, p.col.data() + 4 * t + 12);
        }
    }
    return (long)(inView.vtx.size() / 3);
}

template <class Draw>
void KxShellExtBatch::DrawInClipRuns(const Pass &p, const KxGLSL3DRenderer *renderer, Draw draw) const
{
    const long nVtx = (intoKey ? 0 : p.nVtx);
    if (KxGLIsMakingDrawKey() || p.meshes.empty()) {
        if (!p.keyedMeshes.empty()) {
            std::copy(renderer->projection, renderer->projection + 16, p.keyedPlacing.projection);
            std::copy(renderer->modelView, renderer->modelView + 16, p.keyedPlacing.modelView);
            p.keyedPlacing.zOffset = KxGLSLGet3DRendererZOffsetInForce(renderer);
        }
        draw(p, 0, nVtx);
        return;
    }
    float projection[16], modelView[16], toClip[16];
    if (limited) {
        std::memcpy(projection, limitProjection, sizeof(projection));
    } else {
        KxGLSLGet3DRendererProjectionfv(projection, renderer);
    }
    KxGLSLGet3DRendererModelViewfv(modelView, renderer);
    KxGLMultMatrixfv(toClip, projection, modelView);
    const auto drawRun = [&](long first, long n, BoxPlace place) {
        if (place == BOX_INSIDE) {
            draw(p, first, n);
        } else if (place == BOX_REACHING_OUT) {
            const long kept = KeepTrianglesInView(p, first, n, toClip);
            if (kept > 0) {
                draw(inView, 0, kept);
            }
        }
    };
    long runFirst = 0;
    BoxPlace runPlace = PlaceOfBox(toClip, p.meshes[0].boxMin, p.meshes[0].boxMax);
    for (size_t i = 1; i < p.meshes.size(); ++i) {
        const Mesh &mesh = p.meshes[i];
        const BoxPlace place = PlaceOfBox(toClip, mesh.boxMin, mesh.boxMax);
        if (place != runPlace) {
            drawRun(runFirst, mesh.first - runFirst, runPlace);
            runFirst = mesh.first;
            runPlace = place;
        }
    }
    drawRun(runFirst, nVtx - runFirst, runPlace);
}

// The gathered arrays are drawn from client memory (no buffer object bound), the triangles
// of a pass in its runs of meshes inside and reaching out of the view volume. While a key
// is made, the passes' renderers and matrices join it and their contents do not, since the
// models did as they were added; gathered into a key instead of drawing, the passes are
// drawn without vertices.
void KxShellExtBatch::DrawPasses(void) const
{
    const bool keyed = KxGLIsMakingDrawKey();
    if (keyed) {
        KxGLBeginArraysKeyedByCaller();
    }
    GLint savedFrontFace = GL_CCW;
    glGetIntegerv(GL_FRONT_FACE, &savedFrontFace);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    float mv[16];
    PrepareModelView(mv, view);
    const auto has = [this](PASS p) { return GetNumVertex(p) > 0; };
    const auto count = [this](PASS p) { return intoKey ? (GLsizei)0 : (GLsizei)GetNumVertex(p); };
    const auto vtxFrom = [](const Pass &from, long first) { return from.vtx.data() + 3 * first; };
    const auto nomFrom = [](const Pass &from, long first) { return from.nom.data() + 3 * first; };
    const auto colFrom = [](const Pass &from, long first) { return from.col.data() + 4 * first; };
    SetShadedFrontFace();
    const auto shaded = [&](PASS p) {
        if (has(p)) {
            KxGLSL3DRenderer *const chosen = ShadedRendererFor(pass[p], mv);
            WithRenderer(chosen, mv, NoSetting, [&](KxGLSL3DRenderer *renderer) {
                DrawInClipRuns(pass[p], renderer, [&](const Pass &from, long first, long n) {
                    KxGLSLDrawPrimitiveVtxNomColfv(renderer, GL_TRIANGLES, (GLsizei)n, vtxFrom(from, first), nomFrom(from, first), colFrom(from, first));
                });
            });
            if (!keyed && !KxGLIsMakingDrawnArea()) {
                ReadyOtherChoices(chosen, 1u << p, mv);
            }
        }
    };
    const auto unshaded = [&](PASS p) {
        if (has(p)) {
            WithRenderer(KxGLSLSharedVariColor3DRenderer(), mv, NoSetting, [&](KxGLSL3DRenderer *renderer) {
                DrawInClipRuns(pass[p], renderer, [&](const Pass &from, long first, long n) {
                    KxGLSLDrawPrimitiveVtxColfv(renderer, GL_TRIANGLES, (GLsizei)n, vtxFrom(from, first), colFrom(from, first));
                });
            });
        }
    };
    shaded(SOLID_SHADED);
    unshaded(SOLID_UNSHADED);
    shaded(TRANSPARENT_SHADED);
    unshaded(TRANSPARENT_UNSHADED);
    KxGLSL3DRenderer *const lights = KxGLSLSharedFlashByPointSprite3DRenderer();
    const bool lightsReady = (lights == nullptr || (lights->readiedPasses & (1u << LIGHT)) != 0);
    bool lightsDrawn = false;  // light points went through the program under the pass's state
    if (has(LIGHT)) {
        DrawLightPoints(mv, [&](KxGLSL3DRenderer *renderer) {
            KxGLSLDrawPrimitiveVtxColPointSizefv(renderer, GL_POINTS, count(LIGHT), pass[LIGHT].vtx.data(), pass[LIGHT].col.data(),
                                                 pass[LIGHT].pointSize.data());
        });
        lightsDrawn = !keyed;
    } else if (lightsAsked && !lightsReady && !keyed && !KxGLIsMakingDrawnArea()) {
        ReadyLightPoints();
        lightsDrawn = true;
    }
    if (lightsDrawn && !lightsReady) {
        lights->readiedPasses |= 1u << LIGHT;
    }
    if (has(PLAIN)) {
        SetPlainPolygonFrontFace();
        WithRenderer(KxGLSLSharedFlat3DRenderer(), mv, SetPlainPolygonState, [&](KxGLSL3DRenderer *renderer) {
            DrawInClipRuns(pass[PLAIN], renderer,
                           [&](const Pass &from, long first, long n) { KxGLSLDrawPrimitiveVtxfv(renderer, GL_TRIANGLES, (GLsizei)n, vtxFrom(from, first)); });
        });
    }
    glFrontFace((GLenum)savedFrontFace);
    if (keyed) {
        KxGLEndArraysKeyedByCaller();
    }
}
