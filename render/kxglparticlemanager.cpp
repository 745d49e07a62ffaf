#include "render/kxglparticlemanager.h"

#include <algorithm>
#include <functional>

#include "base/kxmergesort.h"
#include "base/kxtolerance.h"

KxGLParticleManager::KxGLParticleManager() {}

KxGLParticleManager::~KxGLParticleManager() {}

void KxGLParticleManager::Add(const KxVec3 &position, KxColor color, float size, float texCoordS, float texCoordT)
{
    if (color.Ai() < faintestDrawnAlpha) {
        return;
    }
    Particle particle;
    particle.position = position;
    particle.color = color;
    particle.viewDepth = 0.0f;
    particle.size = size;
    particle.texCoordS = texCoordS;
    particle.texCoordT = texCoordT;
    particleArray.AppendItem(particle);
}

long KxGLParticleManager::GetNumParticle(void) const
{
    return particleArray.GetN();
}

void KxGLParticleManager::CleanUp(void)
{
    EmptyKeepingStorage(triangleVtxBuf, triangleTexCoordBuf, triangleColBuf, triangleDepth);
    EmptyKeepingStorage(spriteVtxBuf, spriteTexCoordBuf, spriteColBuf, spritePointSizeBuf, spriteDepth);
    EmptyKeepingStorage(particleArray, sortedIndex, sortKey, sortKeyBuffer, sortedIndexBuffer);
    depthOrdered = false;
}

void KxGLParticleManager::Reserve(long n)
{
    const long vertices = verticesPerTriangleParticle * n;
    triangleVtxBuf.Reserve(KxGLVertexBuffer::floatsPerElement * vertices);
    triangleTexCoordBuf.Reserve(KxGLVertexBuffer2D::floatsPerElement * vertices);
    triangleColBuf.Reserve(KxGLColorBuffer::floatsPerElement * vertices);
    triangleDepth.Reserve(n);
    spriteVtxBuf.Reserve(KxGLVertexBuffer::floatsPerElement * n);
    spriteTexCoordBuf.Reserve(KxGLVertexBuffer2D::floatsPerElement * n);
    spriteColBuf.Reserve(KxGLColorBuffer::floatsPerElement * n);
    spritePointSizeBuf.Reserve(KxGLPointSizeBuffer::floatsPerElement * n);
    spriteDepth.Reserve(n);
    particleArray.Reserve(n);
    sortedIndex.Reserve(n);
    sortKey.Reserve(n);
    sortKeyBuffer.Reserve(n);
    sortedIndexBuffer.Reserve(n);
}

// When the particles outgrow the room of the arrays that the sort and the make operations
// fill, every array gets room at once for the power of two at or above their count: as the
// count rises from frame to frame (smoke trails piling up through a flight) the arrays grow
// together, in the frames whose count first passes a power of two, where each would
// otherwise double on its own in the step that first filled it.
void KxGLParticleManager::ReserveForMore(long more)
{
    const long n = particleArray.GetN() + more;
    if (n <= sortKeyBuffer.GetCapacity()) {
        return;
    }
    long room = 1;
    while (room < n) {
        room *= 2;
    }
    Reserve(room);
}

template <class... Arrays>
void KxGLParticleManager::EmptyKeepingStorage(Arrays &...arrays)
{
    (arrays.Alloc(0, KXTRUE), ...);
}

KXRESULT KxGLParticleManager::PrepareSort(void)
{
    depthOrdered = false;
    ReserveForMore(0);
    const long n = particleArray.GetN();
    if (sortedIndex.Alloc(n, KXFALSE) != KXOK || sortKey.Alloc(n, KXFALSE) != KXOK) {
        sortedIndex.CleanUp();
        sortKey.CleanUp();
        return KXERR;
    }
    return KXOK;
}

// The merge sort's buffers as long as the particles; on failure KXERR, and the sort arrays
// are left in storage order.
KXRESULT KxGLParticleManager::PrepareSortBuffers(void)
{
    const long n = particleArray.GetN();
    return sortKeyBuffer.Alloc(n, KXFALSE) == KXOK && sortedIndexBuffer.Alloc(n, KXFALSE) == KXOK ? KXOK : KXERR;
}

// Writes index, key and depth of the particles first to end - 1; the sort arrays must be
// as long as the particles. Touches nothing outside the range, so ranges run in parallel.
void KxGLParticleManager::CalculateDotProd(long first, long end, const KxVec3 &eye, const KxVec3 &viewDirection)
{
    for (long i = first; i < end; ++i) {
        sortedIndex[i] = i;
        sortKey[i] = -((particleArray[i].position - eye) * viewDirection);
        particleArray[i].viewDepth = (float)(-sortKey[i]);
    }
}

void KxGLParticleManager::Sort(const KxVec3 &eye, const KxVec3 &viewDirection)
{
    if (PrepareSort() != KXOK) {
        return;
    }
    const long n = particleArray.GetN();
    CalculateDotProd(0, n, eye, viewDirection);
    if (PrepareSortBuffers() != KXOK) {
        return;  // no memory for the sort: every particle is still drawn, in storage order
    }
    KxMergeSortWithBuffer(n, sortKey.GetArray(), sortedIndex.GetArray(), sortKeyBuffer.GetArray(), sortedIndexBuffer.GetArray());
    depthOrdered = true;
}

void KxGLParticleManager::Sort(const KxVec3 &eye, const KxVec3 &viewDirection, KxThreadPool &pool)
{
    if (PrepareSort() != KXOK) {
        return;
    }
    const long n = particleArray.GetN();
    const long nWorker = (long)pool.size();
    if (n < 2 * nWorker || nWorker < 2) {
        CalculateDotProd(0, n, eye, viewDirection);
    } else {
        // Each job holds a reference and its share's number only, which std::function keeps
        // without taking the heap.
        const auto share = [&](long k) { CalculateDotProd((long)((long long)k * n / nWorker), (long)((long long)(k + 1) * n / nWorker), eye, viewDirection); };
        KxArray<std::function<void()>, 8> jobs;
        if (jobs.Alloc(nWorker, KXFALSE) != KXOK) {
            CalculateDotProd(0, n, eye, viewDirection);
        } else {
            for (long k = 0; k < nWorker; ++k) {
                jobs[k] = [&share, k] { share(k); };
            }
            pool.Run(nWorker, jobs.GetArray());
        }
    }
    if (PrepareSortBuffers() != KXOK ||
        KxParallelMergeSortWithBuffer(n, sortKey.GetArray(), sortedIndex.GetArray(), sortKeyBuffer.GetArray(), sortedIndexBuffer.GetArray(), pool) != KXOK) {
        return;  // no memory for the sort: every particle is still drawn, in storage order
    }
    depthOrdered = true;
}

void KxGLParticleManager::MakeBufferForPointSprite(double nearLimit)
{
    EmptyKeepingStorage(spriteVtxBuf, spriteTexCoordBuf, spriteColBuf, spritePointSizeBuf, spriteDepth);
    for (long long index : sortedIndex) {
        const Particle &particle = particleArray[(long)index];
        if (particle.viewDepth < nearLimit) {
            continue;
        }
        if (spriteDepth.AppendItem(particle.viewDepth) != KXOK) {
            depthOrdered = false;  // the depths no longer match the points: every point is drawn
        }
        spriteVtxBuf.Add(particle.position);
        spriteTexCoordBuf.Add(particle.texCoordS, particle.texCoordT);
        spriteColBuf.Add(particle.color);
        spritePointSizeBuf.Add(particle.size);
    }
}

namespace {

KxVec3 UnitWhenLongEnough(const KxVec3 &v)
{
    const double length = v.GetLength();
    return length >= KxTolerance ? v / length : v;
}

}  // namespace

void KxGLParticleManager::MakeBufferForTriangle(const KxVec3 &viewDirection, float tileWidth, double farLimit)
{
    EmptyKeepingStorage(triangleVtxBuf, triangleTexCoordBuf, triangleColBuf, triangleDepth);

    const KxVec3 p = UnitWhenLongEnough(viewDirection.GetArbitraryPerpendicularVector());  // s grows along p
    const KxVec3 q = UnitWhenLongEnough(viewDirection ^ p);                                // t grows along q
    const KxVec3 corner[4] = {-p - q, p - q, p + q, q - p};
    const int cornerOfVertex[verticesPerTriangleParticle] = {0, 1, 2, 0, 2, 3};  // triangles (c0, c1, c2) and (c0, c2, c3)
    const float cornerS[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    const float cornerT[4] = {0.0f, 0.0f, 1.0f, 1.0f};

    for (long long index : sortedIndex) {
        const Particle &particle = particleArray[(long)index];
        if (!(particle.viewDepth < farLimit)) {
            continue;
        }
        if (triangleDepth.AppendItem(particle.viewDepth) != KXOK) {
            depthOrdered = false;  // the depths no longer match the triangles: every one is drawn
        }
        const double h = 0.5 * particle.size;
        for (int c : cornerOfVertex) {
            triangleVtxBuf.Add(particle.position + h * corner[c]);
            triangleTexCoordBuf.Add(particle.texCoordS + cornerS[c] * tileWidth, particle.texCoordT + cornerT[c] * tileWidth);
            triangleColBuf.Add(particle.color);
        }
    }
}

KxGLParticleManager::DrawRange KxGLParticleManager::DepthRange(const KxArray<float> &depth, double nearZ, double farZ, bool ordered)
{
    DrawRange range;
    const float *begin = depth.GetArray(), *end = begin + depth.GetN();
    if (!ordered) {
        range.count = depth.GetN();
        return range;
    }
    const float *first = std::partition_point(begin, end, [farZ](float d) { return d >= farZ; });
    const float *last = std::partition_point(first, end, [nearZ](float d) { return d >= nearZ; });
    range.first = (long)(first - begin);
    range.count = (long)(last - first);
    return range;
}

KxGLParticleManager::DrawRange KxGLParticleManager::GetSpriteRange(double nearZ, double farZ) const
{
    return DepthRange(spriteDepth, nearZ, farZ, depthOrdered);
}

KxGLParticleManager::DrawRange KxGLParticleManager::GetTriangleRange(double nearZ, double farZ) const
{
    DrawRange range = DepthRange(triangleDepth, nearZ, farZ, depthOrdered);
    range.first *= verticesPerTriangleParticle;
    range.count *= verticesPerTriangleParticle;
    return range;
}
