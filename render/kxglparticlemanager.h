#ifndef KX_RENDER_KXGLPARTICLEMANAGER_H
#define KX_RENDER_KXGLPARTICLEMANAGER_H

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxglbuffer.h"
#include "base/kxthreadpool.h"
#include "base/kxvec3.h"

// The translucent particles of one view of one frame (smoke, flares, free particles,
// cloud puffs), ordered from the farthest to the nearest along the viewing direction and
// turned into drawing arrays in that order: far particles as textured point sprites, near
// ones as camera-facing textured squares of two triangles. The sprite texture holds tiles
// of 0.125 in texture coordinates; a particle names the corner of its tile where s and t
// are smallest.
//
// Use: Add every particle, Sort once, then the make operations, which read only the sorted
// order: particles added after the last sort are not drawn, and without a sort the arrays
// stay empty. The arrays stay valid until the next make operation, CleanUp or destruction.
// Every array keeps its storage through CleanUp and the make operations, so that a manager
// kept from frame to frame fills them again without a heap call once they are long enough.
// The viewing direction is a unit vector; nothing normalises it.
//
// Threads: the manager belongs to one thread. Only the pooled sort runs work elsewhere,
// each job on a disjoint index range, while the caller waits in KxThreadPool::Run.
class KxGLParticleManager {
public:
    struct Particle {
        KxVec3 position;  // centre, world coordinates
        KxColor color;    // colour and opacity
        float viewDepth;  // (position - eye) . view direction, written by Sort; 0 when added
        float size;       // side of the square in world units; also the point size
        float texCoordS;  // the tile's corner where s and t are smallest
        float texCoordT;
    };

    KxGLParticleManager();  // every array empty
    ~KxGLParticleManager();

    // The least opacity (of 255) of a particle that draws: the particle programs discard a
    // fragment whose alpha lies below their cut-off, 0.005 at least, so a fainter one draws
    // no pixel, however large it is.
    static constexpr int faintestDrawnAlpha = 2;
    static constexpr int verticesPerTriangleParticle = 6;  // a square of two triangles

    // Particles; Add leaves out one fainter than faintestDrawnAlpha
    void Add(const KxVec3 &position, KxColor color, float size, float texCoordS, float texCoordT);  // appends one, depth 0
    long GetNumParticle(void) const;                                                                // particles added
    void CleanUp(void);                                                                             // empties every array, keeping its storage
    // Room in every array for n particles however they split between points and triangles,
    // so that a manager that never holds more fills its arrays from then on without a heap
    // call. An array that cannot have the room grows as it needs, as without. A sort of
    // more particles than the room reserves by itself, as ReserveForMore(0) does.
    void Reserve(long n);
    // Room in every array for the particles added and `more` besides, when the room is
    // short: for the power of two at or above their count, so that every array grows at once
    // and only as the count doubles, however the count rises from frame to frame.
    void ReserveForMore(long more);

    // Back-to-front order: sortedIndex[0] is the farthest particle; equal depths keep the
    // order of addition; particles behind the eye (negative depth) come last. When the two
    // sort arrays cannot be made as long as the particles, sortedIndex is left empty.
    void Sort(const KxVec3 &eye, const KxVec3 &viewDirection);                                    // on the calling thread
    void Sort(const KxVec3 &eye, const KxVec3 &viewDirection, KxThreadPool &pool);                // the same order, spread over the pool
    void CalculateDotProd(long first, long end, const KxVec3 &eye, const KxVec3 &viewDirection);  // depth step of [first, end)

    // Drawing arrays, in sorted order
    void MakeBufferForPointSprite(double nearLimit);                                            // particles at depth >= nearLimit
    void MakeBufferForTriangle(const KxVec3 &viewDirection, float tileWidth, double farLimit);  // particles at depth < farLimit

    // The run of a drawing array whose particles lie at depths from nearZ, included, to
    // farZ, not included, so that ranges that meet share no particle: the arrays are
    // farthest first, so the particles of one depth slice follow one another. In points for
    // the sprites, in vertices (6 a particle) for the triangles. When the last sort did not
    // finish (no memory), the whole array.
    struct DrawRange {
        long first = 0, count = 0;
    };
    DrawRange GetSpriteRange(double nearZ, double farZ) const;
    DrawRange GetTriangleRange(double nearZ, double farZ) const;

    KxGLVertexBuffer triangleVtxBuf;         // 6 vertices a particle
    KxGLVertexBuffer2D triangleTexCoordBuf;  // s, t of each vertex
    KxGLColorBuffer triangleColBuf;          // colour of each vertex
    KxGLVertexBuffer spriteVtxBuf;           // one point a particle
    KxGLVertexBuffer2D spriteTexCoordBuf;    // s, t of the tile's corner
    KxGLColorBuffer spriteColBuf;            // colour of each point
    KxGLPointSizeBuffer spritePointSizeBuf;  // the particle's size
    KxArray<Particle> particleArray;         // in the order added
    KxArray<long long> sortedIndex;          // indices into particleArray, farthest first
    KxArray<double> sortKey;                 // -viewDepth, in sorted order after a sort
    KxArray<float> spriteDepth;              // the depth of each point
    KxArray<float> triangleDepth;            // the depth of each particle drawn as triangles

private:
    template <class... Arrays>
    static void EmptyKeepingStorage(Arrays &...arrays);  // count 0, storage kept
    KXRESULT PrepareSort(void);                          // room reserved, then both sort arrays as long as particleArray; on failure both empty
    KXRESULT PrepareSortBuffers(void);                   // both merge buffers as long as particleArray
    static DrawRange DepthRange(const KxArray<float> &depth, double nearZ, double farZ, bool ordered);

    KxArray<double> sortKeyBuffer;         // the merge sort's room for sortKey
    KxArray<long long> sortedIndexBuffer;  // the merge sort's room for sortedIndex
    bool depthOrdered = false;             // the last sort finished, so the drawing arrays are farthest first
};

#endif
