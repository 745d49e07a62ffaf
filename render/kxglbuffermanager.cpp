/*
 * Turns handles into units and passes each fill on to the unit behind the handle, which reduces
 * its five forms to one Fill call with block flags and array pointers. A unit becomes ready once
 * Fill has given it buffer objects, and it stops being ready through one of two exits: CleanUp,
 * which deletes the OpenGL names and needs their context current, or Forget, which only frees
 * memory. The loops over all units use the same two exits.
 */
#include "render/kxglbuffermanager.h"

#include <cstdlib>

#include "base/kxexit.h"
#include "base/kxprintf.h"
#include "base/kxquicksort.h"
#include "render/kxgldrawnarea.h"

// Made on first use and never destroyed: the static owners of units (the weapon shapes, a
// model a function keeps) are destroyed at exit in an order that no code states, and each
// of them still finds the manager whose units it returns.
KxGLBufferManager &KxGLBufferManager::GetSharedBufferManager(void)
{
    static KxGLBufferManager *const sharedManager = new KxGLBufferManager;
    return *sharedManager;
}

KxGLBufferManager::Handle KxGLBufferManager::Create(void)
{
    const Handle handle = units.Create();
    Unit *unit = units[handle];
    if (unit != nullptr) {
        unit->CleanUp();  // a recycled slot keeps what it held
    }
    return handle;
}

void KxGLBufferManager::Delete(Handle handle)
{
    // The GPU side goes before the slot is freed, because a freed slot keeps its contents: in the
    // other order the buffer objects would stay allocated until the slot was used again. A second
    // Delete of the same handle finds no unit and does nothing.
    Unit *unit = units[handle];
    if (unit != nullptr) {
        unit->CleanUp();
        units.Delete(handle);
    }
}

KxGLBufferManager::Unit *KxGLBufferManager::GetBufferUnit(Handle handle) const
{
    return units[handle];
}

const KxGLBufferManager::ActualBuffer *KxGLBufferManager::GetActualBuffer(Handle handle) const
{
    const Unit *unit = units[handle];
    // A unit can own a GPU side whose record list is empty, for instance after a buffer name could
    // not be made. The state test hides that case, so callers need only check for null.
    return (unit != nullptr && unit->GetState() == 1) ? unit->GetActualBuffer() : nullptr;
}

void KxGLBufferManager::MakeVtx(Handle handle, int primitiveType, const KxGLVertexBuffer &vtx, long maxNumVtxPerVbo)
{
    // A null or stale handle is ignored without a report, here and in the other four fills. The
    // caller notices it by GetActualBuffer giving null afterwards.
    if (Unit *unit = units[handle]) {
        unit->MakeVtx(primitiveType, vtx, maxNumVtxPerVbo);
    }
}

void KxGLBufferManager::MakeVtxNom(Handle handle, int primitiveType, const KxGLVertexBuffer &vtx, const KxGLNormalBuffer &nom, long maxNumVtxPerVbo)
{
    if (Unit *unit = units[handle]) {
        unit->MakeVtxNom(primitiveType, vtx, nom, maxNumVtxPerVbo);
    }
}

void KxGLBufferManager::MakeVtxCol(Handle handle, int primitiveType, const KxGLVertexBuffer &vtx, const KxGLColorBuffer &col, long maxNumVtxPerVbo)
{
    if (Unit *unit = units[handle]) {
        unit->MakeVtxCol(primitiveType, vtx, col, maxNumVtxPerVbo);
    }
}

void KxGLBufferManager::MakeVtxNomCol(Handle handle, int primitiveType, const KxGLVertexBuffer &vtx, const KxGLNormalBuffer &nom, const KxGLColorBuffer &col,
                                      long maxNumVtxPerVbo)
{
    if (Unit *unit = units[handle]) {
        unit->MakeVtxNomCol(primitiveType, vtx, nom, col, maxNumVtxPerVbo);
    }
}

void KxGLBufferManager::MakeVtxColPointSize(Handle handle, int primitiveType, const KxGLVertexBuffer &vtx, const KxGLColorBuffer &col,
                                            const KxGLPointSizeBuffer &pointSize, long maxNumVtxPerVbo)
{
    if (Unit *unit = units[handle]) {
        unit->MakeVtxColPointSize(primitiveType, vtx, col, pointSize, maxNumVtxPerVbo);
    }
}

void KxGLBufferManager::DeleteGpuObjects(void)
{
    // FindNext starts from the null handle and returns a null one at the end. CleanUp leaves the
    // slot in use, so the current handle stays valid for the next step.
    for (Handle handle = units.FindNext(Handle::Null()); !handle.IsNull(); handle = units.FindNext(handle)) {
        units[handle]->CleanUp();
    }
}

void KxGLBufferManager::ContextLost(void)
{
    // Must run before units are filled again in the new context, or it would drop the fresh buffer
    // objects as well.
    for (Handle handle = units.FindNext(Handle::Null()); !handle.IsNull(); handle = units.FindNext(handle)) {
        units[handle]->Forget();
    }
}

KXRESULT KxGLBufferManager::CheckIntegrity(void) const
{
    KxArray<uint32_t> all;
    for (Handle handle = units.FindNext(Handle::Null()); !handle.IsNull(); handle = units.FindNext(handle)) {
        const KxArray<uint32_t> native = units[handle]->GetNativeHandle();
        all.Add(native.GetN(), native.GetArray());
    }
    // Sorting puts equal handles side by side, so one pass over neighbours finds any duplicate: 7,
    // 3, 7 becomes 3, 7, 7. The loop starts at 1 and so does nothing for an empty list.
    KxQuickSort(all.GetN(), all.GetArray(), nullptr);
    for (long i = 1; i < all.GetN(); ++i) {
        if (all[i - 1] == all[i]) {
            KxPrintf("%s %d\n", "CheckIntegrity", __LINE__);
            KxPrintf("Boom!\n");
            KxExit(1);
        }
    }
    return KXOK;
}

KxGLBufferManager::Unit::~Unit()
{
    // No context need be current here. CleanUp has to come first if the buffer objects themselves
    // are to be deleted.
    Forget();
}

int KxGLBufferManager::Unit::GetState(void) const
{
    // Readiness counts buffer objects, not vertices: a fill with no vertices still makes one
    // record of 0 vertices, and the unit is ready.
    return (actualBuffer != nullptr && 0 < actualBuffer->GetNumBufferObject()) ? 1 : 0;
}

const KxGLBufferManager::ActualBuffer *KxGLBufferManager::Unit::GetActualBuffer(void) const
{
    return actualBuffer;
}

KxArray<uint32_t> KxGLBufferManager::Unit::GetNativeHandle(void) const
{
    return KxArray<uint32_t>();
}

void KxGLBufferManager::Unit::CleanUp(void)
{
    if (actualBuffer != nullptr) {
        Delete(actualBuffer);
        // Cleared so that a repeated CleanUp does nothing and the next Fill creates a new GPU
        // side.
        actualBuffer = nullptr;
    }
}

void KxGLBufferManager::Unit::Forget(void)
{
    if (actualBuffer != nullptr) {
        for (const ActualBuffer::BufferObject &record : actualBuffer->buffers) {
            KxGLForgetBufferObjectBox(record.bufferName);  // the new context may give the name to another buffer
        }
    }
    // ActualBuffer has no destructor of its own, so this frees the records without touching the
    // OpenGL names.
    delete actualBuffer;
    actualBuffer = nullptr;
}

// Lines are never cut (an even limit), nor triangles (a multiple of 3).
long KxGLBufferManager::Unit::AdjustMaxNumVtxPerVboForPrimitiveType(int primitiveType, long maxNumVtxPerVbo)
{
    if (primitiveType == KxGL::PRIMITIVE_LINES) {
        // Rounds up to the next even number: 5 becomes 6, and 6 stays 6.
        return ((maxNumVtxPerVbo + 1) / 2) * 2;
    }
    if (primitiveType == KxGL::PRIMITIVE_TRIANGLES) {
        // Rounds up to the next multiple of 3: 100 becomes 102, and 99 stays 99. Fill divides by
        // the result, so the limit passed in must be positive.
        return ((maxNumVtxPerVbo + 2) / 3) * 3;
    }
    return maxNumVtxPerVbo;
}

KxGLBufferManager::ActualBuffer *KxGLBufferManager::Unit::Create(void)
{
    // The caller takes ownership; Fill stores the result in actualBuffer.
    return new ActualBuffer;
}

void KxGLBufferManager::Unit::MakeVtx(int primitiveType, const KxGLVertexBuffer &vtx, long maxNumVtxPerVbo)
{
    // Without flags only the position block is stored, and the null arrays are never read.
    Fill(primitiveType, vtx, 0, nullptr, nullptr, nullptr, maxNumVtxPerVbo);
}

void KxGLBufferManager::Unit::MakeVtxNom(int primitiveType, const KxGLVertexBuffer &vtx, const KxGLNormalBuffer &nom, long maxNumVtxPerVbo)
{
    Fill(primitiveType, vtx, HAS_NOM, nom.GetArray(), nullptr, nullptr, maxNumVtxPerVbo);
}

void KxGLBufferManager::Unit::MakeVtxCol(int primitiveType, const KxGLVertexBuffer &vtx, const KxGLColorBuffer &col, long maxNumVtxPerVbo)
{
    Fill(primitiveType, vtx, HAS_COL, nullptr, col.GetArray(), nullptr, maxNumVtxPerVbo);
}

void KxGLBufferManager::Unit::MakeVtxNomCol(int primitiveType, const KxGLVertexBuffer &vtx, const KxGLNormalBuffer &nom, const KxGLColorBuffer &col,
                                            long maxNumVtxPerVbo)
{
    // The flags, not the pointers, decide which blocks Fill writes, so each flag needs its array.
    // For 10 vertices the colours start at byte 120 and the normals at 280, 400 bytes in all.
    Fill(primitiveType, vtx, HAS_NOM | HAS_COL, nom.GetArray(), col.GetArray(), nullptr, maxNumVtxPerVbo);
}

void KxGLBufferManager::Unit::MakeVtxColPointSize(int primitiveType, const KxGLVertexBuffer &vtx, const KxGLColorBuffer &col,
                                                  const KxGLPointSizeBuffer &pointSize, long maxNumVtxPerVbo)
{
    // Point sizes take the place that normals would have, as Fill stores one or the other. For 10
    // vertices they start at byte 280 and end at 320.
    Fill(primitiveType, vtx, HAS_COL | HAS_POINTSIZE, nullptr, col.GetArray(), pointSize.GetArray(), maxNumVtxPerVbo);
}
