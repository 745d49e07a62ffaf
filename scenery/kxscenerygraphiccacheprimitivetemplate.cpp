/*
 * Gathers the vertices of a batch in float arrays, packs them into one OpenGL buffer and draws
 * from it, and hands model-view matrices to the shared renderers. The adding methods only append
 * to memory; MakeVbo copies the arrays into a new buffer and records where each begins. The
 * drawing methods all go through DrawWithArrays, which picks buffer offsets or memory pointers.
 * Points added after MakeVbo raise the vertex count but not the buffer's contents, so the buffer
 * must be made again before drawing.
 */
#include "scenery/kxscenerygraphiccacheprimitivetemplate.h"

#include <algorithm>

#include "render/kxgldrawnarea.h"
#include "render/kxglmath.h"
#include "render/kxglslsharedrenderer.h"

unsigned long KxSceneryGraphicCachePrimitiveTemplate::contextLossCount = 0;

namespace {

// While a buffer is bound to GL_ARRAY_BUFFER, OpenGL reads a vertex pointer as a byte offset into
// it. The result is such an offset in pointer form and must never be dereferenced.
const GLfloat *Offset(uint32_t bytes)
{
    return (const GLfloat *)(uintptr_t)bytes;
}

}  // namespace

KxSceneryGraphicCachePrimitiveTemplate::~KxSceneryGraphicCachePrimitiveTemplate()
{
    ReleaseVbo();
}

void KxSceneryGraphicCachePrimitiveTemplate::AppendVec3(KxArray<float, 1> &to, const KxVec3 &v)
{
    to.AppendItem((float)v.x);
    to.AppendItem((float)v.y);
    to.AppendItem((float)v.z);
}

void KxSceneryGraphicCachePrimitiveTemplate::AppendColor(KxArray<float, 1> &to, const KxColor &color)
{
    to.AppendItem((float)color.Rd());
    to.AppendItem((float)color.Gd());
    to.AppendItem((float)color.Bd());
    to.AppendItem(1.0f);
}

// Leaves col and texCoord alone, so a batch filled this way has no colours to draw with. With
// horizontal, (3, 5) becomes the vertex (3, 0, 5).
void KxSceneryGraphicCachePrimitiveTemplate::AddPoint(const KxVec2 &p, KXBOOL horizontal)
{
    if (horizontal == KXTRUE) {
        AppendVec3(vtx, KxVec3(p.x, 0.0, p.y));
        AppendVec3(nom, KxVec3(0.0, 1.0, 0.0));
    } else {
        AppendVec3(vtx, KxVec3(p.x, p.y, 0.0));
        AppendVec3(nom, KxVec3(0.0, 0.0, -1.0));
    }
}

void KxSceneryGraphicCachePrimitiveTemplate::AddPoint(const KxVec3 &vertex, const KxVec3 &normal, const KxColor &color)
{
    AppendVec3(vtx, vertex);
    AppendVec3(nom, normal);
    AppendColor(col, color);
}

void KxSceneryGraphicCachePrimitiveTemplate::AddProtectQuad(const KxVec3 &a, const KxVec3 &b, const KxVec3 &c, const KxVec3 &d)
{
    // There is no index array, so the shared corners c and a are stored twice: one quad adds 18
    // floats. They go to protectVtx and do not count in GetNumVertex.
    for (const KxVec3 *v : {&a, &b, &c, &c, &d, &a}) {
        AppendVec3(protectVtx, *v);
    }
}

void KxSceneryGraphicCachePrimitiveTemplate::ReleaseVbo(void)
{
    // After a context loss the same number may name another buffer in the new context, and
    // deleting it would destroy that one. The noted box goes with the buffer, so a later buffer
    // given this name does not inherit it.
    if (vboId != 0 && HasLostBuffer() != KXTRUE) {
        const GLuint name = vboId;
        KxGLForgetBufferObjectBox(name);
        glDeleteBuffers(1, &name);
    }
    vboId = 0;
}

// The box of every position the buffer holds (of the elements and of the points), and the
// elements' positions, for the drawn area of what it draws.
void KxSceneryGraphicCachePrimitiveTemplate::NoteVboBox(void) const
{
    // The name may have served before in a lost context, where ReleaseVbo skips the forgetting.
    // Clearing here also covers a buffer for which no box is noted below.
    KxGLForgetBufferObjectBox(vboId);
    bool boxed = false;
    float boxMin[3], boxMax[3];
    for (const KxArray<float, 1> *positions : {&vtx, &pointVtx, &protectVtx}) {
        float partMin[3], partMax[3];
        // An array that yields no box is skipped. The first one that does sets boxMin and boxMax,
        // the rest widen them: x from 0 to 10 joined with -5 to 3 gives -5 to 10.
        if (KxGLBoxOfPositionsfv(partMin, partMax, positions->GetArray(), positions->GetN() / 3) != 1) {
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            boxMin[i] = boxed ? std::min(boxMin[i], partMin[i]) : partMin[i];
            boxMax[i] = boxed ? std::max(boxMax[i], partMax[i]) : partMax[i];
        }
        boxed = true;
    }
    if (boxed) {
        KxGLNoteBufferObjectBox(vboId, boxMin, boxMax);
    }
    KxGLNoteBufferObjectTriangles(vboId, vtxOffset, vtx.GetArray(), vtx.GetN() / 3);
}

void KxSceneryGraphicCachePrimitiveTemplate::MakeVbo(void)
{
    // Must come before vboId and vboContextLossCount are overwritten, since both decide whether
    // the old buffer is deleted or just dropped.
    ReleaseVbo();
    GLuint name = 0;
    glGenBuffers(1, &name);
    vboId = name;
    vboContextLossCount = contextLossCount;
    glBindBuffer(GL_ARRAY_BUFFER, vboId);

    // The two tables run in parallel: entry i of one belongs to entry i of the other. A further
    // array needs an entry in both and a higher loop bound below; vtx is handled apart because it
    // sits at offset 0.
    KxArray<float, 1> *const after[] = {&texCoord, &nom, &col, &pointVtx, &pointCol, &pointSize, &protectVtx};
    uint32_t *const offset[] = {&texCoordOffset, &nomOffset, &colOffset, &pointVtxOffset, &pointColOffset, &pointSizeOffset, &protectVtxOffset};
    long long total = vtx.GetN();
    for (const KxArray<float, 1> *a : after) {
        total += a->GetN();
    }
    // Reserves the whole size, 4 bytes a float, without data; the calls below fill it piece by
    // piece.
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(4 * total), nullptr, GL_STATIC_DRAW);
    vtxOffset = 0;
    glBufferSubData(GL_ARRAY_BUFFER, 0, (GLsizeiptr)(4 * vtx.GetN()), vtx.GetArray());
    uint32_t o = (uint32_t)(4 * vtx.GetN());
    // An empty array takes no room and gets the offset of the next one. With 6 vertices and no
    // texture coordinates, vtx fills 72 bytes, texCoordOffset and nomOffset are both 72, and
    // colOffset is 144.
    for (int i = 0; i < 7; ++i) {
        *offset[i] = o;
        if (after[i]->GetN() > 0) {
            glBufferSubData(GL_ARRAY_BUFFER, o, (GLsizeiptr)(4 * after[i]->GetN()), after[i]->GetArray());
            o += (uint32_t)(4 * after[i]->GetN());
        }
    }
    // Left bound, the buffer would make later draws from memory pointers be read as offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    NoteVboBox();
}

KXBOOL KxSceneryGraphicCachePrimitiveTemplate::HasLostBuffer(void) const
{
    return (vboId != 0 && vboContextLossCount != contextLossCount) ? KXTRUE : KXFALSE;
}

void KxSceneryGraphicCachePrimitiveTemplate::ContextLost(void)
{
    // Makes no OpenGL call and visits no object; each one finds out by comparing its stored count
    // with this one.
    ++contextLossCount;
}

unsigned long KxSceneryGraphicCachePrimitiveTemplate::GetContextLossCount(void)
{
    return contextLossCount;
}

// Does not test for a lost buffer, so callers ask HasLostBuffer and rebuild beforehand. All four
// pointers are passed whatever the arrays hold; draw may use only those filled for every vertex.
template <class Draw>
KXRESULT KxSceneryGraphicCachePrimitiveTemplate::DrawWithArrays(Draw draw) const
{
    if (vboId == 0) {
        return draw(Arrays{vtx.GetArray(), texCoord.GetArray(), nom.GetArray(), col.GetArray()});
    }
    glBindBuffer(GL_ARRAY_BUFFER, vboId);
    // The result is kept so that the buffer is unbound before returning, also when the drawing
    // fails.
    const KXRESULT res = draw(Arrays{Offset(vtxOffset), Offset(texCoordOffset), Offset(nomOffset), Offset(colOffset)});
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return res;
}

KXRESULT KxSceneryGraphicCachePrimitiveTemplate::DrawPrimitiveVtxfv(KxGLSL3DRenderer *renderer, GLenum mode) const
{
    const GLsizei n = (GLsizei)GetNumVertex();
    return DrawWithArrays([&](const Arrays &a) { return KxGLSLDrawPrimitiveVtxfv(renderer, mode, n, a.vtx); });
}

KXRESULT KxSceneryGraphicCachePrimitiveTemplate::DrawPrimitiveVtxNomfv(KxGLSL3DRenderer *renderer, GLenum mode) const
{
    const GLsizei n = (GLsizei)GetNumVertex();
    return DrawWithArrays([&](const Arrays &a) { return KxGLSLDrawPrimitiveVtxNomfv(renderer, mode, n, a.vtx, a.nom); });
}

KXRESULT KxSceneryGraphicCachePrimitiveTemplate::DrawPrimitiveVtxTexCoordNomfv(KxGLSL3DRenderer *renderer, GLenum mode) const
{
    const GLsizei n = (GLsizei)GetNumVertex();
    return DrawWithArrays([&](const Arrays &a) { return KxGLSLDrawPrimitiveVtxTexCoordNomfv(renderer, mode, n, a.vtx, a.texCoord, a.nom); });
}

KXRESULT KxSceneryGraphicCachePrimitiveTemplate::DrawPrimitiveVtxNomColfv(KxGLSL3DRenderer *renderer, GLenum mode) const
{
    const GLsizei n = (GLsizei)GetNumVertex();
    return DrawWithArrays([&](const Arrays &a) { return KxGLSLDrawPrimitiveVtxNomColfv(renderer, mode, n, a.vtx, a.nom, a.col); });
}

KXRESULT KxSceneryGraphicCachePrimitiveTemplate::DrawPrimitiveVtxTexCoordNomColfv(KxGLSL3DRenderer *renderer, GLenum mode) const
{
    const GLsizei n = (GLsizei)GetNumVertex();
    return DrawWithArrays([&](const Arrays &a) { return KxGLSLDrawPrimitiveVtxTexCoordNomColfv(renderer, mode, n, a.vtx, a.texCoord, a.nom, a.col); });
}

// ---- SetUpMatrix ------------------------------------------------------------------------

void SetUpMatrix::SetDirect(const double columnOrder[16])
{
    // The same matrix goes to all of them, so drawing may switch between these renderers without
    // staging again. One missing from this list would keep its former model-view.
    KxGLSL3DRenderer *const renderers[] = {KxGLSLSharedVariColor3DRenderer(),
                                           KxGLSLSharedFlat3DRenderer(),
                                           KxGLSLSharedVariColorShaded3DRenderer(),
                                           KxGLSLSharedMonoColorShaded3DRenderer(),
                                           KxGLSLSharedVariColorShadedWithTexCoord3DRenderer(),
                                           KxGLSLSharedMonoColorShadedWithTexCoord3DRenderer(),
                                           KxGLSLSharedFlash3DRenderer(),
                                           KxGLSLSharedFlashByPointSprite3DRenderer()};
    for (KxGLSL3DRenderer *r : renderers) {
        KxGLSLStage3DRendererModelViewdv(r, columnOrder);
    }
}

void SetUpMatrix::ToColumnOrder(double columnOrder[16], const KxMatrix4x4 &m)
{
    const double *rows = m.GetArray();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Transposes: the x translation at rows[3] lands in columnOrder[12].
            columnOrder[c * 4 + r] = rows[r * 4 + c];
        }
    }
}

void SetUpMatrix::SetDirect(const KxMatrix4x4 &m)
{
    double columnOrder[16];
    ToColumnOrder(columnOrder, m);
    SetDirect(columnOrder);
}

void SetUpMatrix::SetUp(const KxVec3 &pos, const KxAtt3 &att, const KxMatrix4x4 &m)
{
    // Multiply changes the matrix it is called on, hence the copy. The placement acts on a point
    // first, then m.
    KxMatrix4x4 a = m;
    a.Multiply(pos, att);
    SetDirect(a);
}

void SetUpMatrix::SetUpLF(const KxVec3 &pos, const KxAtt3 &att, const KxMatrix4x4 &m)
{
    KxMatrix4x4 a = m;
    a.Multiply(pos, att);
    double columnOrder[16];
    ToColumnOrder(columnOrder, a);
    KxGLInvertZdv(columnOrder);
    SetDirect(columnOrder);
}

KxMatrix4x4 SetUpMatrix::GetCurrent(void)
{
    // Starts as the identity, which is what comes back if the call below writes nothing. After
    // SetUpLF the matrix read here includes the negated z row.
    double columnOrder[16] = {1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0}, rows[16];
    KxGLSLGet3DRendererModelViewdv(columnOrder, KxGLSLSharedVariColor3DRenderer());
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            rows[r * 4 + c] = columnOrder[c * 4 + r];
        }
    }
    return KxMatrix4x4(rows);
}
