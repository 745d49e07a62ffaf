#include "render/kxglbuffermanager.h"

#include "render/kxgldrawkey.h"
#include "render/kxgldrawnarea.h"
#include "render/kxglmath.h"

namespace {

const uint32_t vtxBytes = 12, nomBytes = 12, colBytes = 16, pointSizeBytes = 4;  // per vertex

const GLfloat *Offset(uint32_t bytes)
{
    return (const GLfloat *)(uintptr_t)bytes;
}

// The box of a buffer object's n vertices, for the drawn area of what it draws.
void NoteBox(uint32_t name, const float *vtx, uint32_t n)
{
    KxGLForgetBufferObjectNotes(name);
    float boxMin[3], boxMax[3];
    if (0 < n && KxGLBoxOfPositionsfv(boxMin, boxMax, vtx, (long)n) == 1) {
        KxGLNoteBufferObjectBox(name, boxMin, boxMax);
    }
}

}  // namespace

// Records from `from` on lose their buffer objects.
void KxGLBufferManager::ActualBuffer::DeleteBufferObjects(long from)
{
    for (long i = from; i < (long)buffers.GetN(); ++i) {
        KxGLNoteBufferObjectChanged(buffers[i].bufferName);
        KxGLForgetBufferObjectBox(buffers[i].bufferName);
        if (glIsBuffer(buffers[i].bufferName) == GL_TRUE) {
            glDeleteBuffers(1, &buffers[i].bufferName);
        }
    }
}

// Makes the list exactly n records long. Kept records keep their names; each added record
// gets a new name, and a name of 0 empties the list (the unit is then not ready). When the
// list cannot grow, KxArray has reported it and the old records stay.
KXRESULT KxGLBufferManager::ActualBuffer::PrepareVbo(long n)
{
    const long before = (long)buffers.GetN();
    if (n < before) {
        DeleteBufferObjects(n);
    }
    if (buffers.Alloc(n, KXTRUE) != KXOK) {
        return KXERR;
    }
    for (long i = before; i < n; ++i) {
        buffers[i] = BufferObject{0, 0, 0, 0, 0, 0};
        GLuint name = 0;
        glGenBuffers(1, &name);
        if (name == 0) {
            DeleteBufferObjects(0);
            buffers.CleanUp();
            return KXERR;
        }
        buffers[i].bufferName = name;
    }
    return KXOK;
}

void KxGLBufferManager::Unit::Delete(ActualBuffer *buffer)
{
    if (buffer != nullptr) {
        buffer->DeleteBufferObjects(0);
        delete buffer;
    }
}

// Buffer object k holds vertices k·m to k·m + n − 1, m the adjusted limit: positions at 0,
// then colours, then normals or point sizes. A vertex count that is a multiple of m, zero
// included, ends with a buffer object of 0 vertices.
void KxGLBufferManager::Unit::Fill(int primitiveType, const KxGLVertexBuffer &vtx, int blocks, const float *nom, const float *col, const float *pointSize,
                                   long maxNumVtxPerVbo)
{
    const long m = AdjustMaxNumVtxPerVboForPrimitiveType(primitiveType, maxNumVtxPerVbo);
    if (actualBuffer == nullptr) {
        actualBuffer = Create();
    }
    const long nVtx = vtx.GetNumElement();
    if (actualBuffer->PrepareVbo(nVtx / m + 1) != KXOK) {
        return;
    }
    for (long k = 0; k < actualBuffer->GetNumBufferObject(); ++k) {
        ActualBuffer::BufferObject &record = actualBuffer->buffers[k];
        const long first = k * m;
        const uint32_t n = (uint32_t)(m < nVtx - first ? m : nVtx - first);
        uint32_t size = vtxBytes * n;
        const uint32_t colOffset = size;
        if ((blocks & HAS_COL) != 0) {
            size += colBytes * n;
        }
        const uint32_t lastOffset = size;
        if ((blocks & HAS_NOM) != 0) {
            size += nomBytes * n;
        } else if ((blocks & HAS_POINTSIZE) != 0) {
            size += pointSizeBytes * n;
        }

        record.nVtx = n;
        KxGLNoteBufferObjectChanged(record.bufferName);
        NoteBox(record.bufferName, vtx.GetArray() + 3 * first, n);
        glBindBuffer(GL_ARRAY_BUFFER, record.bufferName);
        glBufferData(GL_ARRAY_BUFFER, size, nullptr, GL_STATIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, vtxBytes * n, vtx.GetArray() + 3 * first);
        record.vtxOffset = 0;
        if ((blocks & HAS_COL) != 0) {
            glBufferSubData(GL_ARRAY_BUFFER, colOffset, colBytes * n, col + 4 * first);
            record.colOffset = colOffset;
        }
        if ((blocks & HAS_NOM) != 0) {
            glBufferSubData(GL_ARRAY_BUFFER, lastOffset, nomBytes * n, nom + 3 * first);
            record.nomOffset = lastOffset;
        } else if ((blocks & HAS_POINTSIZE) != 0) {
            glBufferSubData(GL_ARRAY_BUFFER, lastOffset, pointSizeBytes * n, pointSize + first);
            record.pointSizeOffset = lastOffset;
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Binds each buffer object in turn and draws it from its blocks.
template <class DrawOne>
void KxGLBufferManager::ActualBuffer::DrawEach(DrawOne draw) const
{
    for (const BufferObject &record : buffers) {
        glBindBuffer(GL_ARRAY_BUFFER, record.bufferName);
        draw(record);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void KxGLBufferManager::ActualBuffer::DrawPrimitiveVtx(KxGLSL3DRenderer *renderer, GLenum mode) const
{
    DrawEach([=](const BufferObject &r) { KxGLSLDrawPrimitiveVtxfv(renderer, mode, (GLsizei)r.nVtx, Offset(r.vtxOffset)); });
}

void KxGLBufferManager::ActualBuffer::DrawPrimitiveVtxNom(KxGLSL3DRenderer *renderer, GLenum mode) const
{
    DrawEach([=](const BufferObject &r) { KxGLSLDrawPrimitiveVtxNomfv(renderer, mode, (GLsizei)r.nVtx, Offset(r.vtxOffset), Offset(r.nomOffset)); });
}

void KxGLBufferManager::ActualBuffer::DrawPrimitiveVtxCol(KxGLSL3DRenderer *renderer, GLenum mode) const
{
    DrawEach([=](const BufferObject &r) { KxGLSLDrawPrimitiveVtxColfv(renderer, mode, (GLsizei)r.nVtx, Offset(r.vtxOffset), Offset(r.colOffset)); });
}

void KxGLBufferManager::ActualBuffer::DrawPrimitiveVtxNomCol(KxGLSL3DRenderer *renderer, GLenum mode) const
{
    DrawEach([=](const BufferObject &r) {
        KxGLSLDrawPrimitiveVtxNomColfv(renderer, mode, (GLsizei)r.nVtx, Offset(r.vtxOffset), Offset(r.nomOffset), Offset(r.colOffset));
    });
}

void KxGLBufferManager::ActualBuffer::DrawPrimitiveVtxColPointSize(KxGLSL3DRenderer *renderer, GLenum mode) const
{
    DrawEach([=](const BufferObject &r) {
        KxGLSLDrawPrimitiveVtxColPointSizefv(renderer, mode, (GLsizei)r.nVtx, Offset(r.vtxOffset), Offset(r.colOffset), Offset(r.pointSizeOffset));
    });
}
