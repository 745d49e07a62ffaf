#ifndef KX_RENDER_KXGLBUFFERMANAGER_H
#define KX_RENDER_KXGLBUFFERMANAGER_H

#include <cstdint>

#include "base/kxarray.h"
#include "base/kxeditarray.h"
#include "base/kxglbuffer.h"
#include "render/kxgl.h"
#include "render/kxglsl3ddrawing.h"

// The registry of the process's OpenGL vertex buffer objects. An owner of geometry drawn
// frame after frame holds a handle: Create once; when its geometry changes or its unit is
// not ready (GetState 0), fill the unit from drawing arrays; to draw, make a 3D renderer
// current and draw GetActualBuffer's buffers with the operation of the attribute set it
// filled; Delete when the geometry goes for good. A unit spreads its vertices over buffer
// objects of at most the given vertex count (raised so no line or triangle is cut).
// Inside a buffer object the attributes are blocks, not interleaved: positions first, then
// colours, then normals or point sizes. The manager keeps no copy of the vertex data.
//
// After a lost context, ContextLost makes every unit forget its buffer objects without
// any OpenGL call (they went with the old context; deleting their names in the new one
// could destroy its new objects), and the owners fill their units again. GPU objects are
// deleted only by Delete, DeleteGpuObjects, CleanUp and refills, which run while their
// context is current; destroying a unit only frees memory. Before its context goes, a
// program calls DeleteGpuObjects: every unit is left without GPU side, so an owner that
// returns its unit later (a static one at exit) makes no OpenGL call. The shared manager is
// never destroyed, so it outlives every owner. Main thread only.
//
// Registry: kxglbuffermanager.cpp. Buffer objects and drawing: kxglbuffermanager_gl2.cpp.
class KxGLBufferManager {
public:
    class Unit;
    typedef KxEditArray<Unit, 8> UnitStore;  // segments of 256 units
    typedef UnitStore::Handle Handle;

    // The buffer objects of one unit.
    class ActualBuffer {
    public:
        struct BufferObject {
            int64_t nVtx;                   // vertices stored in this buffer object
            uint32_t bufferName;            // glGenBuffers name
            uint32_t vtxOffset, nomOffset;  // byte offsets of the attribute blocks
            uint32_t colOffset, pointSizeOffset;
        };

        KXRESULT PrepareVbo(long n);  // exactly n records: surplus buffers deleted, new names made; empty when a name is 0
        long GetNumBufferObject(void) const { return (long)buffers.GetN(); }
        const BufferObject &GetBufferObject(long i) const { return buffers[i]; }

        void DrawPrimitiveVtx(KxGLSL3DRenderer *renderer, GLenum mode) const;
        void DrawPrimitiveVtxNom(KxGLSL3DRenderer *renderer, GLenum mode) const;
        void DrawPrimitiveVtxCol(KxGLSL3DRenderer *renderer, GLenum mode) const;
        void DrawPrimitiveVtxNomCol(KxGLSL3DRenderer *renderer, GLenum mode) const;
        void DrawPrimitiveVtxColPointSize(KxGLSL3DRenderer *renderer, GLenum mode) const;

    private:
        friend class Unit;
        template <class DrawOne>
        void DrawEach(DrawOne draw) const;
        void DeleteBufferObjects(long from);  // glDeleteBuffers from record `from` on

        KxArray<BufferObject, 1> buffers;
    };

    // One registered piece of geometry and its GPU side.
    class Unit {
    public:
        Unit() = default;
        ~Unit();  // frees the GPU side's memory; no OpenGL call
        Unit(const Unit &) = delete;
        Unit &operator=(const Unit &) = delete;

        int GetState(void) const;                         // 1 when it has at least one buffer object, else 0
        const ActualBuffer *GetActualBuffer(void) const;  // the GPU side, or null
        KxArray<uint32_t> GetNativeHandle(void) const;    // always empty in this OpenGL 2 back end
        void CleanUp(void);                               // deletes the GPU side: not ready
        void Forget(void);                                // drops the GPU side without OpenGL calls

        // Fills from drawing arrays; the other arrays are read for as many vertices as vtx holds.
        void MakeVtx(int primitiveType, const KxGLVertexBuffer &vtx, long maxNumVtxPerVbo);
        void MakeVtxNom(int primitiveType, const KxGLVertexBuffer &vtx, const KxGLNormalBuffer &nom, long maxNumVtxPerVbo);
        void MakeVtxCol(int primitiveType, const KxGLVertexBuffer &vtx, const KxGLColorBuffer &col, long maxNumVtxPerVbo);
        void MakeVtxNomCol(int primitiveType, const KxGLVertexBuffer &vtx, const KxGLNormalBuffer &nom, const KxGLColorBuffer &col, long maxNumVtxPerVbo);
        void MakeVtxColPointSize(int primitiveType, const KxGLVertexBuffer &vtx, const KxGLColorBuffer &col, const KxGLPointSizeBuffer &pointSize,
                                 long maxNumVtxPerVbo);

        static long AdjustMaxNumVtxPerVboForPrimitiveType(int primitiveType, long maxNumVtxPerVbo);
        static ActualBuffer *Create(void);         // a new, empty GPU side
        static void Delete(ActualBuffer *buffer);  // deletes its buffer objects and frees it

    private:
        enum { HAS_NOM = 1, HAS_COL = 2, HAS_POINTSIZE = 4 };  // attribute blocks beside the positions
        void Fill(int primitiveType, const KxGLVertexBuffer &vtx, int blocks, const float *nom, const float *col, const float *pointSize, long maxNumVtxPerVbo);

        ActualBuffer *actualBuffer = nullptr;  // owned; null while there is no GPU side
    };

    KxGLBufferManager() = default;
    KxGLBufferManager(const KxGLBufferManager &) = delete;
    KxGLBufferManager &operator=(const KxGLBufferManager &) = delete;

    static KxGLBufferManager &GetSharedBufferManager(void);  // the one instance, made on first use and kept to the process's end

    Handle Create(void);                                       // a new unit without GPU side
    void Delete(Handle handle);                                // deletes its GPU side and frees the handle; nothing for a null or stale one
    Unit *GetBufferUnit(Handle handle) const;                  // null for a null, stale or out-of-range handle
    const ActualBuffer *GetActualBuffer(Handle handle) const;  // the GPU side of a ready unit, else null

    void MakeVtx(Handle handle, int primitiveType, const KxGLVertexBuffer &vtx, long maxNumVtxPerVbo);
    void MakeVtxNom(Handle handle, int primitiveType, const KxGLVertexBuffer &vtx, const KxGLNormalBuffer &nom, long maxNumVtxPerVbo);
    void MakeVtxCol(Handle handle, int primitiveType, const KxGLVertexBuffer &vtx, const KxGLColorBuffer &col, long maxNumVtxPerVbo);
    void MakeVtxNomCol(Handle handle, int primitiveType, const KxGLVertexBuffer &vtx, const KxGLNormalBuffer &nom, const KxGLColorBuffer &col,
                       long maxNumVtxPerVbo);
    void MakeVtxColPointSize(Handle handle, int primitiveType, const KxGLVertexBuffer &vtx, const KxGLColorBuffer &col, const KxGLPointSizeBuffer &pointSize,
                             long maxNumVtxPerVbo);

    void DeleteGpuObjects(void);          // every unit's GPU side deleted (not ready); units and handles stay
    void ContextLost(void);               // every unit forgets its GPU side; units and handles stay
    KXRESULT CheckIntegrity(void) const;  // ends the program when two units share a native handle

private:
    mutable UnitStore units;
};

#endif
