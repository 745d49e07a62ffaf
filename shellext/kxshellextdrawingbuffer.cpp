#include "shellext/kxshellextdrawingbuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/kxboundingboxmaker.h"
#include "base/kxbytedigest.h"
#include "base/kxpolygonnormal.h"
#include "base/kxprintf.h"
#include "base/kxtask.h"
#include "base/kxtolerance.h"
#include "geometry/kxclip.h"
#include "geometry/kxpolygonshape.h"
#include "geometry/kxsword.h"

namespace {

bool IsZero(const KxVec3 &v)
{
    return v.GetSquareLength() < KxTolerance * KxTolerance;
}

template <class A>
void AppendArray(A &to, const A &from)
{
    to.Add(from.GetN(), from.GetArray());
}

// Runs the tasks through KxRunTaskParallel.
template <class Task>
void RunAll(std::vector<Task> &tasks)
{
    std::vector<KxTask *> ptrs;
    for (Task &t : tasks) {
        ptrs.push_back(&t);
    }
    KxRunTaskParallel((long long)ptrs.size(), ptrs.data());
}

}  // namespace

// ---- the polygon group ----

void KxShellExtPolygonGroupArrays::CleanUp(void)
{
    ForEachPair(*this, *this, [](auto &array, auto &) { array.Alloc(0, KXTRUE); });
    NoteContentChanged();
}

uint64_t KxShellExtPolygonGroupArrays::GetContentDigest(void) const
{
    return contentDigest;
}

void KxShellExtPolygonGroupArrays::NoteContentChanged(void)
{
    contentDigest = Digest(*this);
    MakePositionBox();
}

KXBOOL KxShellExtPolygonGroupArrays::GetPositionBox(KxVec3 &boxMin, KxVec3 &boxMax) const
{
    if (hasPositions != KXTRUE) {
        return KXFALSE;
    }
    boxMin = positionMin;
    boxMax = positionMax;
    return KXTRUE;
}

void KxShellExtPolygonGroupArrays::MakePositionBox(void)
{
    KxBoundingBoxMaker<KxVec3> box;
    box.Begin();
    long n = 0;
    for (const KxGLVertexBuffer *vtx :
         {&solidShadedVtxBuf, &solidUnshadedVtxBuf, &transparentShadedVtxBuf, &transparentUnshadedVtxBuf, &backFaceVtxBuf, &lightPlgVtxBuf, &lightVtxBuf}) {
        const float *p = vtx->GetArray();
        for (long i = 0; i < vtx->GetNumElement(); ++i, p += 3) {
            box.Add(KxVec3(p[0], p[1], p[2]));
        }
        n += vtx->GetNumElement();
    }
    hasPositions = 0 < n ? KXTRUE : KXFALSE;
    positionMin = box.Min();
    positionMax = box.Max();
}

// Each array's element count, then its bytes.
uint64_t KxShellExtPolygonGroupArrays::Digest(const KxShellExtPolygonGroupArrays &arrays)
{
    KxByteDigest digest;
    ForEachPair(arrays, arrays, [&digest](const auto &array, const auto &) {
        const unsigned long long n = (unsigned long long)array.GetN();
        digest.Add(&n, sizeof(n));
        digest.Add(array.GetArray(), sizeof(*array.GetArray()) * (size_t)n);
    });
    return digest.Get();
}

namespace {

// Copies one task's polygon group into the buffer's arrays at the task's offsets and frees
// the task's arrays; the tasks write disjoint ranges, so they copy (and free) at once.
class MergeTask : public KxTask {
public:
    void Run() override
    {
        int k = 0;
        KxShellExtPolygonGroupArrays::ForEachPair(*to, *from, [&](auto &dst, auto &src) {
            if (0 < src.GetN()) {
                memcpy(dst.GetArray() + offset[k], src.GetArray(), sizeof(src[0]) * (size_t)src.GetN());
            }
            src.CleanUp();
            ++k;
        });
    }
    KxShellExtPolygonGroupArrays *from = nullptr;
    KxShellExtPolygonGroupArrays *to = nullptr;
    long offset[26] = {};
};

// Calls f(a, b, c) for the front triangles of a polygon of four or more corners, in the
// order the buffer holds them: a fan when it is convex, else the triangulator's pieces
// (pieces with a corner of its own making are left out). pos are the corners as drawn.
template <class F>
void ForEachSplitTriangle(int n, const KxVec3 pos[], const KxShell::VertexHandle h[], F f)
{
    if (KxCheckConvex3(n, pos, KXFALSE) == KXTRUE) {
        for (int j = 2; j < n; ++j) {
            f(h[0], h[j - 1], h[j]);
        }
        return;
    }
    KxSword sword;
    sword.SetInitialPolygon(n, pos, nullptr, h);
    sword.Triangulate(KXCONVEXNIZE_DEFAULT);
    for (int k = 0; k < sword.GetNumPolygon(); ++k) {
        const KxShell::VertexHandle *g = sword.GetVtHdList(k);
        const int m = sword.GetNumVertexOfPolygon(k);
        for (int i = 2; g != nullptr && i < m; ++i) {
            if (!g[0].IsNull() && !g[i - 1].IsNull() && !g[i].IsNull()) {
                f(g[0], g[i - 1], g[i]);
            }
        }
    }
}

// The four triangle kinds by lighting and opacity, in the order of WriteCursor::triangle.
int TriangleKind(KXBOOL lit, bool opaque)
{
    return (lit == KXTRUE ? (opaque ? 0 : 2) : (opaque ? 1 : 3));
}

}  // namespace

// The types of the rebuild task's fields: the task is a class of the buffer, seen by every
// unit that includes its header, so what it holds may not be local to this file.
namespace KxShellExtDrawingBufferDetail {

// Writes a range of an array front to back. With stream set it goes through a 64-byte line
// of its own, and whole lines of the range go to memory with streaming stores, which do not
// read the line first. Ordinary stores do, and when many tasks write into the storage of an
// earlier rebuild at once, that reading is most of what writing the group costs; one task
// alone, or storage fresh from the system (which the system has just cleared through the
// cache), is better served by ordinary stores. The bytes of the range's first and last
// lines, which neighbouring ranges may share, always go with ordinary stores. Close writes
// what is still held; the writing thread then fences (EndStreams) before the range is read
// elsewhere.
class LineStream {
public:
    void Open(void *begin, void *end, bool stream)
    {
        streaming = stream;
        at = from = static_cast<unsigned char *>(begin);
        stop = static_cast<unsigned char *>(end);
        line = reinterpret_cast<unsigned char *>(reinterpret_cast<uintptr_t>(at) & ~(uintptr_t)63);
    }
    bool Full() const { return at == stop; }
    // n bytes, at most 64 and at most what is left of the range
    void Put(const void *data, size_t n)
    {
        const unsigned char *d = static_cast<const unsigned char *>(data);
        if (!streaming) {
            memcpy(at, d, n);
            at += n;
            return;
        }
        const size_t off = (size_t)(at - line);
        if (off + n < 64) {
            memcpy(held + off, d, n);
            at += n;
            return;
        }
        const size_t first = 64 - off;
        memcpy(held + off, d, first);
        at += first;
        Flush();
        memcpy(held, d + first, n - first);
        at += n - first;
    }
    void Close()
    {
        if (streaming && from < at) {
            memcpy(from, held + (from - line), (size_t)(at - from));
        }
        from = at;
    }

private:
    void Flush()  // the held line is filled up to its end
    {
#if defined(__SSE2__)
        if (from == line) {
            for (int i = 0; i < 4; ++i) {
                _mm_stream_si128(reinterpret_cast<__m128i *>(line) + i, _mm_load_si128(reinterpret_cast<const __m128i *>(held) + i));
            }
            line += 64;
            from = line;
            return;
        }
#endif
        memcpy(from, held + (from - line), (size_t)(line + 64 - from));
        line += 64;
        from = line;
    }

    alignas(64) unsigned char held[64];
    unsigned char *at = nullptr, *stop = nullptr, *line = nullptr, *from = nullptr;
    bool streaming = false;
};

}  // namespace KxShellExtDrawingBufferDetail

namespace {

using KxShellExtDrawingBufferDetail::LineStream;

// Makes the streaming stores of this thread visible before others read what they wrote.
void EndStreams(void)
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

void PutVec3(LineStream &to, const KxVec3 &v)
{
    const float f[3] = {(float)v.x, (float)v.y, (float)v.z};
    to.Put(f, sizeof(f));
}

void PutColor(LineStream &to, const float rgba[4])
{
    to.Put(rgba, 4 * sizeof(float));
}

void PutKey(LineStream &to, unsigned int key)
{
    to.Put(&key, sizeof(key));
}

// A colour as KxGLColorBuffer::Add stores it.
void ColorFloats(float rgba[4], KxColor c)
{
    rgba[0] = (float)c.Ri() / 255.0f;
    rgba[1] = (float)c.Gi() / 255.0f;
    rgba[2] = (float)c.Bi() / 255.0f;
    rgba[3] = (float)c.Ai() / 255.0f;
}

}  // namespace

namespace {

// The part (0 to nPart - 1) that a vertex key's round normal is summed in: a multiplicative
// hash, so that the keys of one part spread over every bucket of that part's table.
size_t RoundPart(unsigned int key, size_t nPart)
{
    return (size_t)(((unsigned long long)(key * 2654435761u) * (unsigned long long)nPart) >> 32);
}

}  // namespace

// More of the rebuild task's field types, named for the same reason as LineStream.
namespace KxShellExtDrawingBufferDetail {

// The normals that polygons add at their round vertices, in polygon order, kept apart by
// the part of the vertex key.
struct RoundNormalList {
    std::vector<KxArray<unsigned int>> key;
    std::vector<KxArray<KxVec3>> nom;
    void Reset(size_t nPart)
    {
        key.assign(nPart, KxArray<unsigned int>());
        nom.assign(nPart, KxArray<KxVec3>());
    }
    // The polygon's normal at each of its n corners v that is round.
    void Add(const KxShellExt &shl, KxShell::PolygonHandle p, int n, const KxShell::VertexHandle v[])
    {
        bool haveNormal = false;
        KxVec3 normal(0.0, 0.0, 0.0);
        for (int k = 0; k < n; ++k) {
            const KxShellExt::VertexAttrib *attrib = shl.GetVertexAttrib(v[k]);
            if (attrib == nullptr || attrib->IsRound() != KXTRUE) {
                continue;
            }
            if (!haveNormal) {
                shl.GetNormalOfPolygon(normal, p);
                haveNormal = true;
            }
            const unsigned int vtKey = shl.KxShell::GetSearchKey(v[k]);
            const size_t part = RoundPart(vtKey, key.size());
            key[part].AppendItem(vtKey);
            nom[part].AppendItem(normal);
        }
    }
};

// The round-vertex normal sums, one table per part.
struct RoundNormalCache {
    std::vector<KxHashTable<KxVec3>> part;
    const KxVec3 *Find(unsigned int key) const { return part[RoundPart(key, part.size())].FindElement(key); }
};

}  // namespace KxShellExtDrawingBufferDetail

namespace {

using KxShellExtDrawingBufferDetail::RoundNormalCache;
using KxShellExtDrawingBufferDetail::RoundNormalList;

// Adds up one part of the lists, list after list, so that every sum is made in polygon order
// when the lists are in polygon order; with normalise, each sum then becomes a unit vector
// (those of the keys it added: the table may hold sums from before).
class RoundSumTask : public KxTask {
public:
    void Run() override
    {
        KxArray<unsigned int> added;  // each key once, as first met
        for (const RoundNormalList *list : lists) {
            const KxArray<unsigned int> &key = list->key[part];
            const KxArray<KxVec3> &nom = list->nom[part];
            for (long i = 0; i < (long)key.GetN(); ++i) {
                KxVec3 *sum = table->FindElement(key[i]);
                if (sum != nullptr) {
                    *sum += nom[i];
                } else if (table->Add(key[i], nom[i]) == KXOK && normalise) {
                    added.AppendItem(key[i]);
                }
            }
        }
        for (const unsigned int key : added) {
            KxVec3 *sum = table->FindElement(key);
            if (sum != nullptr && KxTolerance * KxTolerance < sum->GetSquareLength()) {
                *sum /= sum->GetLength();
            }
        }
    }
    std::vector<const RoundNormalList *> lists;
    size_t part = 0;
    KxHashTable<KxVec3> *table = nullptr;
    bool normalise = true;
};

}  // namespace

// One task of the polygon-group rebuild. The group holds task 0's part, then task 1's, ...:
// task t's part is made of the edges and polygons numbered t, t + stride, ... in the order
// of the mesh (stride being the task count). A task reads the mesh, its copies of the
// options, the buffer's ClipLine and, after LIST, the finished vertex normal cache.
//   LIST: lists the live polygons of a range of the mesh's polygon slots (slotBegin to
//     slotEnd; the ranges follow each other, so the runs of the tasks in task order are the
//     mesh's polygons in order, the task's first being number runFirst), adds up their
//     sides, keeps the normals they add at round vertices, and with countRun works out
//     exactly what the run gives each part and the triangles of its polygons of four or
//     more corners, which WRITE then takes as they are.
//   APPEND: an edge pass over its own edges and a polygon pass over its own polygons of the
//     list of all the runs, appending only to its own arrays, which it first sizes for what
//     it will append when nothing is clipped (so that filling them moves nothing); the
//     buffer merges them.
//   WRITE (nothing clipped) works instead on the task's run and a run of edges (edgeBegin
//     to edgeEnd, or the run's sides), which is kinder to the caches, and puts each item
//     where the part it is dealt to has it: straight into the buffer's arrays, at the
//     cursors the buffer set for each part (an edge at its place among its part's edges);
//     it never writes past a range, and tells when it did not fill its ranges.
class KxShellExtDrawingBuffer::RemakePolygonBufferTask : public KxTask, public KxShellExtPolygonGroupArrays {
public:
    enum PHASE { LIST, APPEND, WRITE };
    struct Count {
        long shrunkEdge = 0, lightPoint = 0;
        long triangle[6] = {};  // the four kinds of TriangleKind, back faces, light polygons
        void operator+=(const Count &c)
        {
            shrunkEdge += c.shrunkEdge;
            lightPoint += c.lightPoint;
            for (int k = 0; k < 6; ++k) {
                triangle[k] += c.triangle[k];
            }
        }
    };
    // Where one kind of triangle goes in the buffer: positions, normals (lit kinds only),
    // colours (not the light polygons) and keys; key and keyEnd bound the task's range.
    struct TriangleCursor {
        float *vtx = nullptr, *nom = nullptr, *col = nullptr;
        unsigned int *key = nullptr, *keyEnd = nullptr;
    };
    // Where the edges of one part lie: its k-th edge at vtx + 6k and key + 2k, k < n.
    struct EdgeTarget {
        float *vtx = nullptr;
        unsigned int *key = nullptr;
        long n = 0;
    };
    // Where a run writes what it gives one part.
    struct WriteCursor {
        float *shrunkVtx = nullptr;
        unsigned int *shrunkKey = nullptr, *shrunkKeyEnd = nullptr;
        TriangleCursor triangle[6];  // solid shaded, solid unshaded, transparent shaded, transparent unshaded, back faces, light polygons
        float *lightVtx = nullptr, *lightCol = nullptr, *lightSize = nullptr, *lightSizeEnd = nullptr;
    };

    // What WRITE writes for one part, opened from the part's cursor and edge target.
    struct TriangleOut {
        LineStream vtx, nom, col, key;
    };
    struct PartOut {
        LineStream shrunkVtx, shrunkKey;
        TriangleOut triangle[6];
        LineStream lightVtx, lightCol, lightSize;
        LineStream edgeVtx, edgeKey;
        void Close(void);
    };

    void Run() override;
    KXBOOL Filled(void) const;  // after WRITE: every range written up to its end, nothing refused

    PHASE phase = LIST;
    long long slotBegin = 0, slotEnd = 0;                 // LIST: the range of polygon slots
    bool countRun = false;                                // LIST: count for WRITE as well
    KxArray<KxShell::PolygonHandle> run;                  // from LIST: the live polygons of the slots, in order
    bool listed = false;                                  // from LIST: the run is whole (false: out of memory, reported)
    long long runFirst = 0;                               // WRITE: number of the run's first polygon (set from the runs)
    long edgeBegin = 0, edgeEnd = 0;                      // WRITE: the run of listed edges, with an edge list
    long long runSide = 0;                                // WRITE: number of the first side of the run (set from the runs' sides)
    long long runSides = 0;                               // from LIST: sides of the run
    std::vector<Count> count;                             // from LIST with countRun: what the run's polygons j, j + stride, ... give, by j
    RoundNormalList roundNormal;                          // from LIST: the run's normals at round vertices, stride parts
    std::vector<WriteCursor> cursor;                      // per part, set by the buffer before WRITE, moved by WRITE
    const std::vector<EdgeTarget> *edgeTarget = nullptr;  // per part, set by the buffer before WRITE
    long long edgesWritten = 0;                           // by WRITE
    bool streamStores = false;                            // WRITE: streaming stores (many tasks, storage of an earlier rebuild)
    bool refused = false;                                 // WRITE met more than LIST counted

    const KxArray<KxShell::VertexHandle> *edgeVtHdPair = nullptr;  // two handles per edge, every task's; null: the polygons' sides
    const KxArray<KxShell::PolygonHandle> *plHdList = nullptr;     // APPEND: every task's polygons
    long first = 0, stride = 1;
    long long nAllSide = 0;  // sides of all the polygons
    const ShapeInfo *shapeInfo = nullptr;
    const KxShellExtDrawingBuffer *buffer = nullptr;
    double shrinkRatio = 1.0;
    KXBOOL viewPortEnabled = KXFALSE;
    KxVec3 viewPort[2];
    KXBOOL crossSectionEnabled = KXFALSE;
    KxPlane crossSection;
    KXBOOL useBackFaceColor = KXTRUE;
    KxColor backFaceColor;
    const RoundNormalCache *vtxNomCache = nullptr;

private:
    void ReserveArrays(void);
    void EdgePass(void);
    void AddEdge(KxShell::VertexHandle v0, KxShell::VertexHandle v1);
    void ListPass(void);
    void CountPolygon(KxShell::PolygonHandle plHd, int n, Count &c);
    void WritePass(void);
    void WriteEdge(long long number, KxShell::VertexHandle v0, KxShell::VertexHandle v1);
    void OpenOut(void);
    void WritePolygon(KxShell::PolygonHandle plHd, PartOut &to, long &nextSplit);
    void WriteTriangle(TriangleOut &to, const KxVec3 pos[3], const KxVec3 *nom, const float *rgba, unsigned int key);
    void PolygonPass(KxShell::PolygonHandle plHd);
    KxColor ShownColor(KxShell::PolygonHandle plHd) const;  // the temporary colour when one is set, else the mesh's
    // The polygon's normal; one without a normal takes the average of its n corners' normal
    // vector, is shaded by it from both sides and never gets the back-face colour.
    void FacingNormal(KxVec3 &nom, KXBOOL &noNormal, KXBOOL &colorBack, KxShell::PolygonHandle plHd, int n, const KxVec3 pos[]) const;
    void AddPolygonFragment(KxShell::PolygonHandle plHd, const KxVec3 &nom, KxShell::VertexHandle t0, KxShell::VertexHandle t1, KxShell::VertexHandle t2,
                            KXBOOL noNormal, KXBOOL back);
    void AddPolygonFragment(const KxVec3 pos[3], const KxVec3 nom[3], unsigned int plKey, const KxColor &col, KXBOOL lit, KXBOOL back, KXBOOL asLight);
    KxVec3 VertexNormal(KxShell::PolygonHandle plHd, KxShell::VertexHandle vtHd, const KxVec3 &nom, KXBOOL noNormal, bool *polygonNormal = nullptr) const;

    KxArray<int> splitCount;                 // from LIST: triangles of each polygon of four or more corners, in run order
    KxArray<KxShell::VertexHandle> splitVt;  // from LIST: their front corners, three per triangle
    long nextSplitVt = 0;                    // WRITE: the triangles of splitVt taken so far
    std::vector<PartOut> out;                // WRITE: per part
};

void KxShellExtDrawingBuffer::RemakePolygonBufferTask::Run()
{
    if (phase == LIST) {
        ListPass();
        return;
    }
    if (phase == WRITE) {
        WritePass();
        return;
    }
    ReserveArrays();
    EdgePass();
    const KxArray<KxShell::PolygonHandle> &list = *plHdList;
    for (long i = first; i < (long)list.GetN(); i += stride) {
        PolygonPass(list[i]);
    }
}

// Counts what the passes append without clipping (a non-convex polygon as n - 2
// triangles) and reserves that much in each array; clipping only makes less, and an
// array that needs more grows as usual. The classification follows PolygonPass and
// AddPolygonFragment.
void KxShellExtDrawingBuffer::RemakePolygonBufferTask::ReserveArrays(void)
{
    const KxShellExt &shl = *shapeInfo->shl;
    const long long nAllEdge = (edgeVtHdPair != nullptr ? (long long)edgeVtHdPair->GetN() / 2 : nAllSide);
    const long nEdge = (first < nAllEdge ? (long)((nAllEdge - first + stride - 1) / stride) : 0);
    // Triangles of the solid/transparent, shaded/unshaded kinds, back faces and lights.
    long kindTri[2][2] = {{0, 0}, {0, 0}}, backTri = 0, lightTri = 0, nLight = 0, nSide = 0;
    const KxArray<KxShell::PolygonHandle> &list = *plHdList;
    for (long i = first; i < (long)list.GetN(); i += stride) {
        const KxShell::PolygonHandle plHd = list[i];
        const long n = shl.GetNumVertexOfPolygon(plHd);
        const KxShellExt::PolygonAttrib *attrib = shl.GetPolygonAttrib(plHd);
        const KXBOOL asLight = (attrib != nullptr ? attrib->GetAsLight() : KXFALSE);
        nLight += (asLight == KXTRUE ? 1 : 0);
        nSide += (0 < n ? n : 0);
        if (n < 3) {
            continue;
        }
        const long nTri = n - 2;
        if (asLight == KXTRUE) {
            lightTri += 2 * nTri;
            continue;
        }
        KxVec3 nom;
        shl.GetNormalOfPolygon(nom, plHd);
        const KXBOOL colorBack = (IsZero(nom) ? KXFALSE : useBackFaceColor);
        const KxColor col = ShownColor(plHd);
        const int lit = (attrib != nullptr && attrib->GetNoShading() == KXTRUE ? 0 : 1);
        const int opaque = (0.99f <= (float)col.Ai() / 255.0f ? 1 : 0);
        kindTri[lit][opaque] += (colorBack == KXTRUE ? nTri : 2 * nTri);
        backTri += (colorBack == KXTRUE ? nTri : 0);
    }
    edgeVtxBuf.Reserve(6 * nEdge);
    edgeVtxKeyBuf.Reserve(2 * nEdge);
    shrunkEdgeVtxBuf.Reserve(6 * nSide);
    shrunkEdgePlgKeyBuf.Reserve(nSide);
    const struct {
        KxGLVertexBuffer &vtx;
        KxGLNormalBuffer *nom;
        KxGLColorBuffer &col;
        KxGLKeyBuffer &key;
        long nTri;
    } kinds[] = {
        {solidShadedVtxBuf, &solidShadedNomBuf, solidShadedColBuf, solidShadedPlgKeyBuf, kindTri[1][1]},
        {solidUnshadedVtxBuf, nullptr, solidUnshadedColBuf, solidUnshadedPlgKeyBuf, kindTri[0][1]},
        {transparentShadedVtxBuf, &transparentShadedNomBuf, transparentShadedColBuf, transparentShadedPlgKeyBuf, kindTri[1][0]},
        {transparentUnshadedVtxBuf, nullptr, transparentUnshadedColBuf, transparentUnshadedPlgKeyBuf, kindTri[0][0]},
        {backFaceVtxBuf, nullptr, backFaceColBuf, backFacePlgKeyBuf, backTri},
    };
    for (const auto &k : kinds) {
        k.vtx.Reserve(9 * k.nTri);
        if (k.nom != nullptr) {
            k.nom->Reserve(9 * k.nTri);
        }
        k.col.Reserve(12 * k.nTri);
        k.key.Reserve(k.nTri);
    }
    lightPlgVtxBuf.Reserve(9 * lightTri);
    lightPlgKeyBuf.Reserve(lightTri);
    lightVtxBuf.Reserve(3 * nLight);
    lightColBuf.Reserve(4 * nLight);
    lightPointSizeBuf.Reserve(nLight);
}

// The edges listed, or, without a list, the polygons' sides numbered in polygon order: this
// task's are those whose number is first, first + stride, ...
void KxShellExtDrawingBuffer::RemakePolygonBufferTask::EdgePass(void)
{
    if (edgeVtHdPair != nullptr) {
        const KxArray<KxShell::VertexHandle> &pair = *edgeVtHdPair;
        for (long i = 2 * first; i + 1 < (long)pair.GetN(); i += 2 * stride) {
            AddEdge(pair[i], pair[i + 1]);
        }
        return;
    }
    const KxShellExt &shl = *shapeInfo->shl;
    long long next = first;  // number of this task's next side
    long long base = 0;      // number of the current polygon's first side
    for (const KxShell::PolygonHandle &p : *plHdList) {
        int n;
        const KxShell::VertexHandle *v;
        shl.GetVertexListOfPolygon(n, v, p);
        for (; next < base + n; next += stride) {
            const int i = (int)(next - base);
            AddEdge(v[i], v[(i + 1) % n]);
        }
        base += (0 < n ? n : 0);
    }
}

void KxShellExtDrawingBuffer::RemakePolygonBufferTask::AddEdge(KxShell::VertexHandle v0, KxShell::VertexHandle v1)
{
    const KxShellExt &shl = *shapeInfo->shl;
    KxVec3 seg[2];
    shl.GetVertexPosition(seg[0], v0);
    shl.GetVertexPosition(seg[1], v1);
    if ((viewPortEnabled == KXTRUE || crossSectionEnabled == KXTRUE) && buffer->ClipLine(seg, seg) != KXTRUE) {
        return;
    }
    edgeVtxBuf.Add(seg[0]);
    edgeVtxBuf.Add(seg[1]);
    edgeVtxKeyBuf.AppendItem(shl.KxShell::GetSearchKey(v0));
    edgeVtxKeyBuf.AppendItem(shl.KxShell::GetSearchKey(v1));
}

KxColor KxShellExtDrawingBuffer::RemakePolygonBufferTask::ShownColor(KxShell::PolygonHandle plHd) const
{
    return shapeInfo->tmpModification != nullptr ? shapeInfo->tmpModification->GetColor(plHd) : shapeInfo->shl->KxShell::GetColor(plHd);
}

void KxShellExtDrawingBuffer::RemakePolygonBufferTask::FacingNormal(KxVec3 &nom, KXBOOL &noNormal, KXBOOL &colorBack, KxShell::PolygonHandle plHd, int n,
                                                                    const KxVec3 pos[]) const
{
    shapeInfo->shl->GetNormalOfPolygon(nom, plHd);
    noNormal = KXFALSE;
    colorBack = useBackFaceColor;
    if (IsZero(nom)) {
        nom = KxGetAverageNormalVector(n, pos);
        noNormal = KXTRUE;
        colorBack = KXFALSE;
    }
}

void KxShellExtDrawingBuffer::RemakePolygonBufferTask::PolygonPass(KxShell::PolygonHandle plHd)
{
    const KxShellExt &shl = *shapeInfo->shl;
    KxArray<KxVec3, 16> pos;
    shl.GetVertexListOfPolygon(pos, plHd);
    const long n = (long)pos.GetN();
    KxVec3 cen;
    shl.GetCenterOfPolygon(cen, plHd);
    const KxShellExt::PolygonAttrib *attrib = shl.GetPolygonAttrib(plHd);
    if (attrib != nullptr && attrib->GetAsLight() == KXTRUE) {
        lightVtxBuf.Add(cen);
        lightColBuf.Add(shl.KxShell::GetColor(plHd));
        lightPointSizeBuf.Add(1.0f);
    }
    for (KxVec3 &p : pos) {
        p = cen + (p - cen) * shrinkRatio;
    }
    const unsigned int plKey = shl.KxShell::GetSearchKey(plHd);
    for (long j = 0; j < n; ++j) {
        KxVec3 seg[2] = {pos[j], pos[(j + 1) % n]};
        if ((viewPortEnabled == KXTRUE || crossSectionEnabled == KXTRUE) && buffer->ClipLine(seg, seg) != KXTRUE) {
            continue;
        }
        shrunkEdgeVtxBuf.Add(seg[0]);
        shrunkEdgeVtxBuf.Add(seg[1]);
        shrunkEdgePlgKeyBuf.AppendItem(plKey);
    }
    if (n < 3) {
        return;
    }
    KxVec3 nom;
    KXBOOL noNormal, colorBack;
    FacingNormal(nom, noNormal, colorBack, plHd, n, pos.GetArray());
    int nVt;
    const KxShell::VertexHandle *h;
    shl.GetVertexListOfPolygon(nVt, h, plHd);
    const auto both = [&](KxShell::VertexHandle a, KxShell::VertexHandle b, KxShell::VertexHandle c, KxShell::VertexHandle ba, KxShell::VertexHandle bb,
                          KxShell::VertexHandle bc) {
        AddPolygonFragment(plHd, nom, a, b, c, noNormal, KXFALSE);
        AddPolygonFragment(plHd, -nom, ba, bb, bc, noNormal, colorBack);
    };
    if (n == 3) {
        both(h[0], h[1], h[2], h[2], h[1], h[0]);
        return;
    }
    ForEachSplitTriangle((int)n, pos.GetArray(), h, [&](KxShell::VertexHandle a, KxShell::VertexHandle b, KxShell::VertexHandle c) { both(a, b, c, b, a, c); });
}

// Flat vertices take the polygon normal, round ones the cached average, crease vertices the
// average over their smoothing group; a back triangle keeps the cached and crease normals.
// polygonNormal, when given, tells whether nom was the answer (the back of the triangle then
// takes -nom where the front took nom, and the same normal elsewhere).
KxVec3 KxShellExtDrawingBuffer::RemakePolygonBufferTask::VertexNormal(KxShell::PolygonHandle plHd, KxShell::VertexHandle vtHd, const KxVec3 &nom,
                                                                      KXBOOL noNormal, bool *polygonNormal) const
{
    const KxShellExt &shl = *shapeInfo->shl;
    bool fromPolygon = false;
    if (polygonNormal == nullptr) {
        polygonNormal = &fromPolygon;
    }
    *polygonNormal = false;
    KxVec3 w(0.0, 0.0, 0.0);
    if (shl.IsOnCreaseConstEdge(vtHd) == KXTRUE) {
        for (const KxShell::PolygonHandle &q : shl.FindSmoothShadingPolygonGroup(plHd, vtHd)) {
            w += shl.GetNormal(q);
        }
        if (!IsZero(w)) {
            w /= w.GetLength();
        }
    }
    if (!IsZero(w)) {
        return w;
    }
    if (noNormal == KXTRUE) {
        *polygonNormal = true;
        return nom;
    }
    const KxShellExt::VertexAttrib *attrib = shl.GetVertexAttrib(vtHd);
    const KxVec3 *cached = (attrib != nullptr && attrib->IsRound() == KXTRUE ? vtxNomCache->Find(shl.KxShell::GetSearchKey(vtHd)) : nullptr);
    *polygonNormal = (cached == nullptr);
    return (cached != nullptr ? *cached : nom);
}

void KxShellExtDrawingBuffer::RemakePolygonBufferTask::AddPolygonFragment(KxShell::PolygonHandle plHd, const KxVec3 &nom, KxShell::VertexHandle t0,
                                                                          KxShell::VertexHandle t1, KxShell::VertexHandle t2, KXBOOL noNormal, KXBOOL back)
{
    const KxShellExt &shl = *shapeInfo->shl;
    const KxColor col = ShownColor(plHd);
    const KxShellExt::PolygonAttrib *attrib = shl.GetPolygonAttrib(plHd);
    const KXBOOL lit = (attrib != nullptr && attrib->GetNoShading() == KXTRUE ? KXFALSE : KXTRUE);
    const KXBOOL asLight = (attrib != nullptr ? attrib->GetAsLight() : KXFALSE);
    const KxShell::VertexHandle t[3] = {t0, t1, t2};
    KxVec3 p[3], w[3];
    for (int k = 0; k < 3; ++k) {
        shl.GetVertexPosition(p[k], t[k]);
        w[k] = VertexNormal(plHd, t[k], nom, noNormal);
    }
    const unsigned int plKey = shl.KxShell::GetSearchKey(plHd);
    if (viewPortEnabled != KXTRUE && crossSectionEnabled != KXTRUE) {
        AddPolygonFragment(p, w, plKey, col, lit, back, asLight);
        return;
    }
    KxVec3 clipped[8];
    int m = 3;
    if (crossSectionEnabled == KXTRUE) {
        if (KxClipPolygonByPlane(m, clipped, 8, 3, p, crossSection, 1) != KXOK || m < 3) {
            return;
        }
    } else {
        clipped[0] = p[0];
        clipped[1] = p[1];
        clipped[2] = p[2];
    }
    for (int i = 1; i + 1 < m; ++i) {
        const KxVec3 piece[3] = {clipped[0], clipped[i], clipped[i + 1]};
        if (viewPortEnabled != KXTRUE) {
            AddPolygonFragment(piece, w, plKey, col, lit, back, asLight);
            continue;
        }
        KxVec3 r[32];
        int s = 0;
        if (KxClipPolygon3(s, r, 32, 3, piece, viewPort[0], viewPort[1]) != KXOK || s < 3) {
            continue;
        }
        for (int j = 1; j + 1 < s; ++j) {
            const KxVec3 tri[3] = {r[0], r[j], r[j + 1]};
            KxVec3 triNom[3];
            for (int v = 0; v < 3; ++v) {
                triNom[v] = nom;
                for (int k = 0; k < 3; ++k) {
                    if ((tri[v] - piece[k]).GetSquareLength() < KxTolerance * KxTolerance) {
                        triNom[v] = w[k];
                        break;
                    }
                }
            }
            AddPolygonFragment(tri, triNom, plKey, col, lit, back, asLight);
        }
    }
}

void KxShellExtDrawingBuffer::RemakePolygonBufferTask::AddPolygonFragment(const KxVec3 pos[3], const KxVec3 nom[3], unsigned int plKey, const KxColor &col,
                                                                          KXBOOL lit, KXBOOL back, KXBOOL asLight)
{
    if (asLight == KXTRUE) {
        for (int k = 0; k < 3; ++k) {
            lightPlgVtxBuf.Add(pos[k]);
        }
        lightPlgKeyBuf.AppendItem(plKey);
        return;
    }
    if (back == KXTRUE) {
        for (int k = 0; k < 3; ++k) {
            backFaceVtxBuf.Add(pos[k]);
            backFaceColBuf.Add(backFaceColor);
        }
        backFacePlgKeyBuf.AppendItem(plKey);
        return;
    }
    const bool opaque = (0.99f <= (float)col.Ai() / 255.0f);
    KxGLVertexBuffer &vtx =
        (lit == KXTRUE ? (opaque ? solidShadedVtxBuf : transparentShadedVtxBuf) : (opaque ? solidUnshadedVtxBuf : transparentUnshadedVtxBuf));
    KxGLColorBuffer &colBuf =
        (lit == KXTRUE ? (opaque ? solidShadedColBuf : transparentShadedColBuf) : (opaque ? solidUnshadedColBuf : transparentUnshadedColBuf));
    KxGLKeyBuffer &keys =
        (lit == KXTRUE ? (opaque ? solidShadedPlgKeyBuf : transparentShadedPlgKeyBuf) : (opaque ? solidUnshadedPlgKeyBuf : transparentUnshadedPlgKeyBuf));
    for (int k = 0; k < 3; ++k) {
        vtx.Add(pos[k]);
        colBuf.Add(col);
        if (lit == KXTRUE) {
            (opaque ? solidShadedNomBuf : transparentShadedNomBuf).Add(nom[k]);
        }
    }
    keys.AppendItem(plKey);
}

// Lists the live polygons of the task's slots, adds up their sides and keeps their normals
// at round vertices; with countRun also counts what WRITE will write of each. Which part a
// polygon goes to depends on its number, known only once every task has listed, so the
// counts are kept by the polygon's place j in the run modulo stride and the buffer turns
// them to parts.
void KxShellExtDrawingBuffer::RemakePolygonBufferTask::ListPass(void)
{
    const KxShellExt &shl = *shapeInfo->shl;
    listed = true;
    run.Alloc(0, KXTRUE);
    if (slotBegin < slotEnd && run.Reserve((long)(slotEnd - slotBegin)) != KXOK) {
        listed = false;
        return;
    }
    count.assign((size_t)(countRun ? stride : 0), Count());
    roundNormal.Reset((size_t)stride);
    runSides = 0;
    KxShell::PolygonHandle plHd = (0 < slotBegin ? KxShell::PolygonHandle((int)(slotBegin - 1)) : KxShell::PolygonHandle());
    for (plHd = shl.FindNextPolygon(plHd, slotEnd); !plHd.IsNull(); plHd = shl.FindNextPolygon(plHd, slotEnd)) {
        const long j = (long)run.GetN();
        run.AppendItem(plHd);
        int n = 0;
        const KxShell::VertexHandle *v = nullptr;
        if (shl.GetVertexListOfPolygon(n, v, plHd) != KXOK || n < 0) {
            n = 0;
        }
        runSides += n;
        roundNormal.Add(shl, plHd, n, v);
        if (countRun) {
            CountPolygon(plHd, n, count[(size_t)(j % stride)]);
        }
    }
}

// Counts what WRITE will write of a polygon of n corners: a light point when it is a light,
// its sides, and its front and back triangles by where they go, as PolygonPass and
// AddPolygonFragment sort them. A polygon of four or more corners is triangulated here
// once, and WRITE takes its triangles from splitCount/splitVt. The edges need no count:
// nothing is clipped, so every one is written.
void KxShellExtDrawingBuffer::RemakePolygonBufferTask::CountPolygon(KxShell::PolygonHandle plHd, int n, Count &c)
{
    const KxShellExt &shl = *shapeInfo->shl;
    const KxShellExt::PolygonAttrib *attrib = shl.GetPolygonAttrib(plHd);
    const KXBOOL asLight = (attrib != nullptr ? attrib->GetAsLight() : KXFALSE);
    c.lightPoint += (asLight == KXTRUE ? 1 : 0);
    c.shrunkEdge += n;
    if (n < 3) {
        return;
    }
    long nTri = 1;
    if (3 < n) {
        KxArray<KxVec3, 16> pos;
        shl.GetVertexListOfPolygon(pos, plHd);
        KxVec3 cen;
        shl.GetCenterOfPolygon(cen, plHd);
        for (KxVec3 &p : pos) {
            p = cen + (p - cen) * shrinkRatio;
        }
        int m;
        const KxShell::VertexHandle *h;
        shl.GetVertexListOfPolygon(m, h, plHd);
        nTri = 0;
        ForEachSplitTriangle((int)pos.GetN(), pos.GetArray(), h, [&](KxShell::VertexHandle a, KxShell::VertexHandle b, KxShell::VertexHandle c) {
            splitVt.AppendItem(a);
            splitVt.AppendItem(b);
            splitVt.AppendItem(c);
            ++nTri;
        });
        splitCount.AppendItem((int)nTri);
    }
    if (asLight == KXTRUE) {
        c.triangle[5] += 2 * nTri;
        return;
    }
    KxVec3 nom;
    shl.GetNormalOfPolygon(nom, plHd);
    const KXBOOL colorBack = (IsZero(nom) ? KXFALSE : useBackFaceColor);
    const KxColor col = ShownColor(plHd);
    const KXBOOL lit = (attrib != nullptr && attrib->GetNoShading() == KXTRUE ? KXFALSE : KXTRUE);
    const int kind = TriangleKind(lit, 0.99f <= (float)col.Ai() / 255.0f);
    c.triangle[kind] += (colorBack == KXTRUE ? nTri : 2 * nTri);
    c.triangle[4] += (colorBack == KXTRUE ? nTri : 0);
}

void KxShellExtDrawingBuffer::RemakePolygonBufferTask::WritePass(void)
{
    refused = false;
    nextSplitVt = 0;
    edgesWritten = 0;
    const KxShellExt &shl = *shapeInfo->shl;
    OpenOut();
    if (edgeVtHdPair != nullptr) {
        const KxArray<KxShell::VertexHandle> &pair = *edgeVtHdPair;
        for (long e = edgeBegin; e < edgeEnd; ++e) {
            WriteEdge(e, pair[2 * e], pair[2 * e + 1]);
        }
    } else {
        long long side = runSide;
        for (const KxShell::PolygonHandle &plHd : run) {
            int n = 0;
            const KxShell::VertexHandle *v = nullptr;
            shl.GetVertexListOfPolygon(n, v, plHd);
            for (int j = 0; j < n; ++j) {
                WriteEdge(side++, v[j], v[(j + 1) % n]);
            }
        }
    }
    long nextSplit = 0;
    size_t part = (size_t)(runFirst % stride);
    for (long j = 0; j < (long)run.GetN() && !refused; ++j) {
        WritePolygon(run[j], out[part], nextSplit);
        part = (part + 1 < (size_t)stride ? part + 1 : 0);
    }
    for (PartOut &o : out) {
        o.Close();
    }
    EndStreams();
    splitCount.CleanUp();
    splitVt.CleanUp();
}

// Opens what the task writes of each part: the ranges the buffer set in cursor, and the
// part's edges among those the task writes (edge number k belongs to part k % stride, where
// it is edge k / stride; the task writes numbers edgeBegin to edgeEnd of the list, or the
// sides of its run).
void KxShellExtDrawingBuffer::RemakePolygonBufferTask::OpenOut(void)
{
    out.clear();
    out.resize((size_t)stride);
    const long long firstEdge = (edgeVtHdPair != nullptr ? edgeBegin : runSide);
    const long long endEdge = (edgeVtHdPair != nullptr ? edgeEnd : runSide + runSides);
    for (size_t part = 0; part < (size_t)stride; ++part) {
        const WriteCursor &c = cursor[part];
        PartOut &o = out[part];
        const long nShrunk = (long)(c.shrunkKeyEnd - c.shrunkKey);
        o.shrunkVtx.Open(c.shrunkVtx, c.shrunkVtx + 6 * nShrunk, streamStores);
        o.shrunkKey.Open(c.shrunkKey, c.shrunkKeyEnd, streamStores);
        for (int k = 0; k < 6; ++k) {
            const TriangleCursor &t = c.triangle[k];
            const long nTri = (long)(t.keyEnd - t.key);
            o.triangle[k].vtx.Open(t.vtx, t.vtx + 9 * nTri, streamStores);
            o.triangle[k].nom.Open(t.nom, t.nom + (t.nom != nullptr ? 9 * nTri : 0), streamStores);
            o.triangle[k].col.Open(t.col, t.col + (t.col != nullptr ? 12 * nTri : 0), streamStores);
            o.triangle[k].key.Open(t.key, t.keyEnd, streamStores);
        }
        const long nLight = (long)(c.lightSizeEnd - c.lightSize);
        o.lightVtx.Open(c.lightVtx, c.lightVtx + 3 * nLight, streamStores);
        o.lightCol.Open(c.lightCol, c.lightCol + 4 * nLight, streamStores);
        o.lightSize.Open(c.lightSize, c.lightSizeEnd, streamStores);
        const EdgeTarget &e = (*edgeTarget)[part];
        const long long first = firstEdge + ((long long)part - firstEdge % stride + stride) % stride;  // the first of the part
        const long long place = first / stride;
        long long nEdge = (first < endEdge ? (endEdge - 1 - first) / stride + 1 : 0);
        nEdge = (place + nEdge <= e.n ? nEdge : (place < e.n ? e.n - place : 0));  // more is refused
        if (0 < nEdge) {
            o.edgeVtx.Open(e.vtx + 6 * place, e.vtx + 6 * (place + nEdge), streamStores);
            o.edgeKey.Open(e.key + 2 * place, e.key + 2 * (place + nEdge), streamStores);
        }
    }
}

void KxShellExtDrawingBuffer::RemakePolygonBufferTask::PartOut::Close(void)
{
    shrunkVtx.Close();
    shrunkKey.Close();
    for (TriangleOut &t : triangle) {
        t.vtx.Close();
        t.nom.Close();
        t.col.Close();
        t.key.Close();
    }
    lightVtx.Close();
    lightCol.Close();
    lightSize.Close();
    edgeVtx.Close();
    edgeKey.Close();
}

void KxShellExtDrawingBuffer::RemakePolygonBufferTask::WriteEdge(long long number, KxShell::VertexHandle v0, KxShell::VertexHandle v1)
{
    PartOut &to = out[(size_t)(number % stride)];
    if (to.edgeKey.Full()) {
        refused = true;
        return;
    }
    const KxShellExt &shl = *shapeInfo->shl;
    KxVec3 p;
    shl.GetVertexPosition(p, v0);
    PutVec3(to.edgeVtx, p);
    shl.GetVertexPosition(p, v1);
    PutVec3(to.edgeVtx, p);
    PutKey(to.edgeKey, shl.KxShell::GetSearchKey(v0));
    PutKey(to.edgeKey, shl.KxShell::GetSearchKey(v1));
    ++edgesWritten;
}

// The polygon as PolygonPass and AddPolygonFragment make it when nothing is clipped: the
// front and back of a triangle share their corners' positions, and the back's normals are
// the front's but where the front took the polygon normal, which the back takes reversed.
void KxShellExtDrawingBuffer::RemakePolygonBufferTask::WritePolygon(KxShell::PolygonHandle plHd, PartOut &to, long &nextSplit)
{
    const KxShellExt &shl = *shapeInfo->shl;
    KxArray<KxVec3, 16> pos;
    shl.GetVertexListOfPolygon(pos, plHd);
    const long n = (long)pos.GetN();
    KxVec3 cen;
    shl.GetCenterOfPolygon(cen, plHd);
    const KxShellExt::PolygonAttrib *attrib = shl.GetPolygonAttrib(plHd);
    const KXBOOL asLight = (attrib != nullptr ? attrib->GetAsLight() : KXFALSE);
    if (asLight == KXTRUE) {
        if (to.lightSize.Full()) {
            refused = true;
            return;
        }
        float rgba[4];
        ColorFloats(rgba, shl.KxShell::GetColor(plHd));
        PutVec3(to.lightVtx, cen);
        PutColor(to.lightCol, rgba);
        const float size = 1.0f;
        to.lightSize.Put(&size, sizeof(size));
    }
    for (KxVec3 &p : pos) {
        p = cen + (p - cen) * shrinkRatio;
    }
    const unsigned int plKey = shl.KxShell::GetSearchKey(plHd);
    for (long j = 0; j < n; ++j) {
        if (to.shrunkKey.Full()) {
            refused = true;
            return;
        }
        PutVec3(to.shrunkVtx, pos[j]);
        PutVec3(to.shrunkVtx, pos[(j + 1) % n]);
        PutKey(to.shrunkKey, plKey);
    }
    if (n < 3) {
        return;
    }
    KxVec3 nom;
    KXBOOL noNormal, colorBack;
    FacingNormal(nom, noNormal, colorBack, plHd, n, pos.GetArray());
    int nVt;
    const KxShell::VertexHandle *corner;
    shl.GetVertexListOfPolygon(nVt, corner, plHd);
    long nTri = 1;
    if (3 < n) {
        if ((long)splitCount.GetN() <= nextSplit) {
            refused = true;
            return;
        }
        nTri = splitCount[nextSplit++];
        if ((long)splitVt.GetN() < 3 * (nextSplitVt + nTri)) {
            refused = true;
            return;
        }
        corner = splitVt.GetArray() + 3 * nextSplitVt;
        nextSplitVt += nTri;
    }
    const KxColor col = ShownColor(plHd);
    const KXBOOL lit = (attrib != nullptr && attrib->GetNoShading() == KXTRUE ? KXFALSE : KXTRUE);
    const int kind = TriangleKind(lit, 0.99f <= (float)col.Ai() / 255.0f);
    float rgba[4], backRgba[4];
    ColorFloats(rgba, col);
    ColorFloats(backRgba, backFaceColor);
    static const int reversed[3] = {2, 1, 0}, swapped[3] = {1, 0, 2};  // the back's corners in the front's
    const int *backOrder = (n == 3 ? reversed : swapped);
    const KxVec3 backNom = -nom;
    for (long t = 0; t < nTri; ++t) {
        const KxShell::VertexHandle *v = corner + 3 * t;
        KxVec3 p[3], w[3], backP[3], backW[3];
        bool fromPolygon[3] = {false, false, false};
        for (int k = 0; k < 3; ++k) {
            shl.GetVertexPosition(p[k], v[k]);
            if (lit == KXTRUE && asLight != KXTRUE) {
                w[k] = VertexNormal(plHd, v[k], nom, noNormal, &fromPolygon[k]);
            }
        }
        for (int k = 0; k < 3; ++k) {
            backP[k] = p[backOrder[k]];
            backW[k] = (fromPolygon[backOrder[k]] ? backNom : w[backOrder[k]]);
        }
        if (asLight == KXTRUE) {
            WriteTriangle(to.triangle[5], p, nullptr, nullptr, plKey);
            WriteTriangle(to.triangle[5], backP, nullptr, nullptr, plKey);
            continue;
        }
        WriteTriangle(to.triangle[kind], p, (lit == KXTRUE ? w : nullptr), rgba, plKey);
        if (colorBack == KXTRUE) {
            WriteTriangle(to.triangle[4], backP, nullptr, backRgba, plKey);
        } else {
            WriteTriangle(to.triangle[kind], backP, (lit == KXTRUE ? backW : nullptr), rgba, plKey);
        }
    }
}

void KxShellExtDrawingBuffer::RemakePolygonBufferTask::WriteTriangle(TriangleOut &to, const KxVec3 pos[3], const KxVec3 *nom, const float *rgba,
                                                                     unsigned int key)
{
    if (to.key.Full()) {
        refused = true;
        return;
    }
    for (int k = 0; k < 3; ++k) {
        PutVec3(to.vtx, pos[k]);
        if (nom != nullptr) {
            PutVec3(to.nom, nom[k]);
        }
        if (rgba != nullptr) {
            PutColor(to.col, rgba);
        }
    }
    PutKey(to.key, key);
}

KXBOOL KxShellExtDrawingBuffer::RemakePolygonBufferTask::Filled(void) const
{
    bool full = !refused;
    for (const PartOut &o : out) {
        full = full && o.shrunkKey.Full() && o.lightSize.Full() && o.edgeKey.Full();
        for (const TriangleOut &t : o.triangle) {
            full = full && t.key.Full();
        }
    }
    return (full ? KXTRUE : KXFALSE);
}

// ---- the buffer ----

KxShellExtDrawingBuffer::KxShellExtDrawingBuffer()
    : crossSectionEnabled(KXFALSE), crossSection(KxVec3(0.0, 0.0, 0.0), KxVec3(0.0, 0.0, 1.0)), viewPortEnabled(KXFALSE), useBackFaceColor(KXTRUE), numTask(0),
      referenceRebuild(KXFALSE)
{
    viewPort[0] = KxVec3(-1.0, -1.0, -1.0);
    viewPort[1] = KxVec3(1.0, 1.0, 1.0);
    backFaceColor.SetIntRGBA(128, 16, 16, 255);
}

void KxShellExtDrawingBuffer::EnableViewPort(void)
{
    viewPortEnabled = KXTRUE;
}

void KxShellExtDrawingBuffer::DisableViewPort(void)
{
    viewPortEnabled = KXFALSE;
}

void KxShellExtDrawingBuffer::SetViewPort(const KxVec3 &c0, const KxVec3 &c1)
{
    viewPort[0] = c0;
    viewPort[1] = c1;
}

void KxShellExtDrawingBuffer::GetViewPort(KxVec3 &c0, KxVec3 &c1) const
{
    c0 = viewPort[0];
    c1 = viewPort[1];
}

void KxShellExtDrawingBuffer::EnableCrossSection(void)
{
    crossSectionEnabled = KXTRUE;
}

void KxShellExtDrawingBuffer::DisableCrossSection(void)
{
    crossSectionEnabled = KXFALSE;
}

void KxShellExtDrawingBuffer::ToggleCrossSection(void)
{
    crossSectionEnabled = (crossSectionEnabled == KXTRUE ? KXFALSE : KXTRUE);
}

void KxShellExtDrawingBuffer::SetCrossSection(const KxPlane &pln)
{
    crossSection = pln;
}

const KxPlane &KxShellExtDrawingBuffer::GetCrossSection(void) const
{
    return crossSection;
}

KXBOOL KxShellExtDrawingBuffer::CrossSectionEnabled(void) const
{
    return crossSectionEnabled;
}

void KxShellExtDrawingBuffer::SetNumTask(int nTask)
{
    numTask = (0 < nTask ? nTask : 0);
}

void KxShellExtDrawingBuffer::SetReferenceRebuild(KXBOOL merge)
{
    referenceRebuild = merge;
}

int KxShellExtDrawingBuffer::NumTask(void) const
{
    return (0 < numTask ? numTask : KxGetParallelTaskCount());
}

// The part of a segment that the options keep. in and out may be the same pair.
KXBOOL KxShellExtDrawingBuffer::ClipLine(KxVec3 out[2], const KxVec3 in[2]) const
{
    KxVec3 seg[2] = {in[0], in[1]};
    if (viewPortEnabled == KXTRUE) {
        KxVec3 c0, c1;
        if (KxClipLineSeg3(c0, c1, seg[0], seg[1], viewPort[0], viewPort[1]) != KXOK) {
            return KXFALSE;
        }
        seg[0] = c0;
        seg[1] = c1;
    }
    if (crossSectionEnabled == KXTRUE) {
        const int s0 = crossSection.GetSideOfPlane(seg[0]), s1 = crossSection.GetSideOfPlane(seg[1]);
        if (s0 <= 0 && s1 <= 0) {
            return KXFALSE;
        }
        if (s0 * s1 < 0) {
            KxVec3 crs;
            if (crossSection.GetIntersection(crs, seg[0], seg[1] - seg[0]) == KXOK) {
                seg[s0 < 0 ? 0 : 1] = crs;
            }
        }
    }
    out[0] = seg[0];
    out[1] = seg[1];
    return KXTRUE;
}

KxColor KxShellExtDrawingBuffer::ColorGradation(double t)
{
    if (t < (double)0.7f) {
        return KxColor(t / 0.7, 0.0, 1.0, 1.0);
    }
    return KxColor(1.0, 0.0, 1.0 - (t - (double)0.7f) / (double)0.3f, 1.0);
}

KxColor KxShellExtDrawingBuffer::ColorGradation(long i, long n)
{
    if (n < 2) {
        return KxColor(0.0, 0.0, 1.0, 1.0);
    }
    return ColorGradation((double)i / (double)(n - 1));
}

// The sums start from what the cache holds; every vertex's entry then becomes a unit vector.
void KxShellExtDrawingBuffer::MakeVertexNormalCache(KxHashTable<KxVec3> &cache, const KxShellExt &shl)
{
    RoundNormalList list;
    list.Reset(1);
    for (KxShell::PolygonHandle p; shl.MoveToNextPolygon(p) == KXTRUE;) {
        int n = 0;
        const KxShell::VertexHandle *v = nullptr;
        if (shl.GetVertexListOfPolygon(n, v, p) == KXOK) {
            list.Add(shl, p, n, v);
        }
    }
    RoundSumTask sum;
    sum.lists.push_back(&list);
    sum.table = &cache;
    sum.normalise = false;
    sum.StartLocal();
    for (KxShell::VertexHandle v; shl.MoveToNextVertex(v) == KXTRUE;) {
        KxVec3 *nom = cache.FindElement(shl.KxShell::GetSearchKey(v));
        if (nom != nullptr && KxTolerance * KxTolerance < nom->GetSquareLength()) {
            *nom /= nom->GetLength();
        }
    }
}

void KxShellExtDrawingBuffer::AddPolygonAsLight(const KxShellExt &shl, double pointSize)
{
    for (KxShell::PolygonHandle p = shl.FindNextPolygon(KxShell::PolygonHandle()); !p.IsNull(); p = shl.FindNextPolygon(p)) {
        lightVtxBuf.Add(shl.GetCenter(p));
        lightColBuf.Add(shl.KxShell::GetColor(p));
        lightPointSizeBuf.Add((float)pointSize);
    }
    NoteContentChanged();
}

KXBOOL KxShellExtDrawingBuffer::RecolourPolygonTriangles(const KxShellExt &shl)
{
    if (recolouring.Alloc(0, KXTRUE) != KXOK || recolouring.Reserve(shl.GetNumPolygon()) != KXOK) {
        return KXFALSE;
    }
    for (KxShell::PolygonHandle p = shl.FindNextPolygon(KxShell::PolygonHandle()); !p.IsNull(); p = shl.FindNextPolygon(p)) {
        const KxShellExt::PolygonAttrib *attrib = shl.GetPolygonAttrib(p);
        if (attrib != nullptr && attrib->GetAsLight() == KXTRUE) {
            return KXFALSE;
        }
        KeyedColour c;
        c.key = shl.KxShell::GetSearchKey(p);
        ColorFloats(c.rgba, shl.KxShell::GetColor(p));
        if (recolouring.AppendItem(c) != KXOK) {
            return KXFALSE;
        }
    }
    const auto byKey = [](const KeyedColour &a, const KeyedColour &b) { return a.key < b.key; };
    std::sort(recolouring.begin(), recolouring.end(), byKey);
    const auto colourOf = [&](unsigned int key) -> const float * {
        const KeyedColour wanted{key, {}};
        const KeyedColour *found = std::lower_bound(recolouring.begin(), recolouring.end(), wanted, byKey);
        return (found != recolouring.end() && found->key == key) ? found->rgba : nullptr;
    };
    const std::pair<KxGLColorBuffer *, const KxGLKeyBuffer *> kinds[] = {{&solidShadedColBuf, &solidShadedPlgKeyBuf},
                                                                         {&solidUnshadedColBuf, &solidUnshadedPlgKeyBuf},
                                                                         {&transparentShadedColBuf, &transparentShadedPlgKeyBuf},
                                                                         {&transparentUnshadedColBuf, &transparentUnshadedPlgKeyBuf}};
    for (const auto &kind : kinds) {
        for (const unsigned int key : *kind.second) {
            if (colourOf(key) == nullptr) {
                return KXFALSE;
            }
        }
    }
    const int floatsPerTriangle = 3 * KxGLColorBuffer::floatsPerElement;
    for (const auto &kind : kinds) {
        float *col = kind.first->GetArray();
        for (long t = 0; t < kind.second->GetN() && (t + 1) * floatsPerTriangle <= kind.first->GetN(); ++t) {
            const float *rgba = colourOf((*kind.second)[t]);
            for (int k = 0; k < 3; ++k) {
                std::copy(rgba, rgba + KxGLColorBuffer::floatsPerElement, col + t * floatsPerTriangle + k * KxGLColorBuffer::floatsPerElement);
            }
        }
    }
    NoteContentChanged();
    return KXTRUE;
}

KXBOOL KxShellExtDrawingBuffer::RecolourPolygonLights(const KxShellExt &shl)
{
    const long long n = shl.GetNumPolygon(), nLight = lightColBuf.GetNumElement();
    if (nLight < n) {
        return KXFALSE;
    }
    float *col = lightColBuf.GetArray() + (nLight - n) * KxGLColorBuffer::floatsPerElement;
    for (KxShell::PolygonHandle p = shl.FindNextPolygon(KxShell::PolygonHandle()); !p.IsNull(); p = shl.FindNextPolygon(p)) {
        ColorFloats(col, shl.KxShell::GetColor(p));
        col += KxGLColorBuffer::floatsPerElement;
    }
    NoteContentChanged();
    return KXTRUE;
}

void KxShellExtDrawingBuffer::RemakePolygonBuffer(const KxShellExt &shl, double shrinkRatio)
{
    ShapeInfo info;
    info.shl = &shl;
    RemakePolygonBuffer(info, shrinkRatio);
}

// Lists the edges (the edge table's with search on, else every polygon's sides) and the
// polygons, deals them to the tasks in turn (task t takes items t, t + task count, ...),
// runs the tasks, and has their parts in task order: written in place when nothing is
// clipped, else appended to the tasks' arrays and merged. The tasks list the polygons and
// the normals at round vertices themselves, each over its range of polygon slots; the
// normals' sums are then made by the tasks at once, each over its part of the vertex keys.
void KxShellExtDrawingBuffer::RemakePolygonBuffer(const ShapeInfo &info, double shrinkRatio)
{
    BuildPolygonGroup(info, shrinkRatio);
    NoteContentChanged();
}

void KxShellExtDrawingBuffer::BuildPolygonGroup(const ShapeInfo &info, double shrinkRatio)
{
    KxShellExtPolygonGroupArrays::CleanUp();
    const KxShellExt &shl = *info.shl;
    std::vector<RemakePolygonBufferTask> tasks((size_t)NumTask());
    const size_t nTask = tasks.size();
    KxArray<KxShell::VertexHandle> edgeVtHdPair;
    const bool edgeList = (shl.IsSearchEnabled() == KXTRUE);
    if (edgeList) {
        for (KxShellExt::EdgeHandle edge = nullptr; shl.MoveToNextEdge(edge) == KXOK;) {
            KxShell::VertexHandle v0, v1;
            shl.GetEdge(v0, v1, edge);
            edgeVtHdPair.AppendItem(v0);
            edgeVtHdPair.AppendItem(v1);
        }
    }
    const bool inPlace = (viewPortEnabled != KXTRUE && crossSectionEnabled != KXTRUE && referenceRebuild != KXTRUE);
    const long long nSlot = shl.GetPolygonSlotCount(), nListed = (long long)edgeVtHdPair.GetN() / 2;
    RoundNormalCache cache;
    cache.part.resize(nTask);
    for (size_t i = 0; i < nTask; ++i) {
        RemakePolygonBufferTask &t = tasks[i];
        t.phase = RemakePolygonBufferTask::LIST;
        t.slotBegin = nSlot * (long long)i / (long long)nTask;
        t.slotEnd = nSlot * (long long)(i + 1) / (long long)nTask;
        t.countRun = inPlace;
        t.edgeVtHdPair = (edgeList ? &edgeVtHdPair : nullptr);
        t.first = (long)i;
        t.stride = (long)nTask;
        t.edgeBegin = (long)(nListed * (long long)i / (long long)nTask);
        t.edgeEnd = (long)(nListed * (long long)(i + 1) / (long long)nTask);
        t.shapeInfo = &info;
        t.buffer = this;
        t.shrinkRatio = shrinkRatio;
        t.viewPortEnabled = viewPortEnabled;
        t.viewPort[0] = viewPort[0];
        t.viewPort[1] = viewPort[1];
        t.crossSectionEnabled = crossSectionEnabled;
        t.crossSection = crossSection;
        t.useBackFaceColor = useBackFaceColor;
        t.backFaceColor = backFaceColor;
        t.vtxNomCache = &cache;
        cache.part[i].EnableAutoResizing();
    }
    RunAll(tasks);
    long long nPlg = 0, nAllSide = 0;
    bool listed = true, round = false;
    for (RemakePolygonBufferTask &t : tasks) {
        t.runFirst = nPlg;
        nPlg += (long long)t.run.GetN();
        nAllSide += t.runSides;
        listed = listed && t.listed;
        for (const KxArray<unsigned int> &key : t.roundNormal.key) {
            round = round || 0 < key.GetN();
        }
    }
    if (!listed) {
        return;  // out of memory, reported by the array: the group stays empty
    }
    if (round) {
        std::vector<RoundSumTask> sums(nTask);
        for (size_t part = 0; part < nTask; ++part) {
            sums[part].part = part;
            sums[part].table = &cache.part[part];
            for (const RemakePolygonBufferTask &t : tasks) {
                sums[part].lists.push_back(&t.roundNormal);
            }
        }
        RunAll(sums);
    }
    if (inPlace && WriteInPlace(tasks) == KXTRUE) {
        return;
    }
    KxArray<KxShell::PolygonHandle> plHdList;
    if (plHdList.Alloc((long)nPlg, KXFALSE) != KXOK) {
        return;
    }
    for (const RemakePolygonBufferTask &t : tasks) {
        if (0 < t.run.GetN()) {
            memcpy(plHdList.GetArray() + t.runFirst, t.run.GetArray(), sizeof(KxShell::PolygonHandle) * (size_t)t.run.GetN());
        }
    }
    for (RemakePolygonBufferTask &t : tasks) {
        t.plHdList = &plHdList;
        t.nAllSide = nAllSide;
        t.phase = RemakePolygonBufferTask::APPEND;
        t.SetIdle();
    }
    RunAll(tasks);
    MergeInTaskOrder(tasks);
}

namespace {

template <class T>
T *At(KxArray<T> &array, long offset)
{
    return (array.GetArray() != nullptr ? array.GetArray() + offset : nullptr);
}

}  // namespace

// The tasks have counted what their runs give each part (LIST); the arrays of the group are
// sized for the sum (a size that cannot be had leaves the group empty, reported by the array), the parts
// laid one after another, and within a part the runs in order; then the tasks write.
// KXFALSE, with the group empty and a message, when a task found other than it counted (the
// mesh changed meanwhile): the caller then builds the group by merging.
KXBOOL KxShellExtDrawingBuffer::WriteInPlace(std::vector<RemakePolygonBufferTask> &tasks)
{
    typedef RemakePolygonBufferTask::Count Count;
    const size_t nTask = tasks.size();
    Count total;
    long long nSide = 0;
    for (RemakePolygonBufferTask &t : tasks) {
        // The run's polygon j is number runFirst + j: its part is (runFirst + j) % nTask.
        std::vector<Count> byPart(nTask);
        for (size_t j = 0; j < nTask && j < t.count.size(); ++j) {
            byPart[(size_t)((t.runFirst + (long long)j) % (long long)nTask)] = t.count[j];
            total += t.count[j];
        }
        t.count.swap(byPart);
        t.runSide = nSide;
        nSide += t.runSides;
    }
    const RemakePolygonBufferTask &first = tasks.front();
    const long nEdge = (long)(first.edgeVtHdPair != nullptr ? first.edgeVtHdPair->GetN() / 2 : nSide);

    bool sized = true, reused = true;
    const auto size = [&](auto &array, long n) {
        reused = reused && n <= (long)array.GetCapacity();
        sized = sized && array.Reserve(n) == KXOK && array.Alloc(n, KXFALSE) == KXOK;
    };
    size(edgeVtxBuf, 6 * nEdge);
    size(edgeVtxKeyBuf, 2 * nEdge);
    size(shrunkEdgeVtxBuf, 6 * total.shrunkEdge);
    size(shrunkEdgePlgKeyBuf, total.shrunkEdge);
    struct Kind {
        KxGLVertexBuffer *vtx;
        KxGLNormalBuffer *nom;
        KxGLColorBuffer *col;
        KxGLKeyBuffer *key;
    } kinds[6] = {
        {&solidShadedVtxBuf, &solidShadedNomBuf, &solidShadedColBuf, &solidShadedPlgKeyBuf},
        {&solidUnshadedVtxBuf, nullptr, &solidUnshadedColBuf, &solidUnshadedPlgKeyBuf},
        {&transparentShadedVtxBuf, &transparentShadedNomBuf, &transparentShadedColBuf, &transparentShadedPlgKeyBuf},
        {&transparentUnshadedVtxBuf, nullptr, &transparentUnshadedColBuf, &transparentUnshadedPlgKeyBuf},
        {&backFaceVtxBuf, nullptr, &backFaceColBuf, &backFacePlgKeyBuf},
        {&lightPlgVtxBuf, nullptr, nullptr, &lightPlgKeyBuf},
    };
    for (int k = 0; k < 6; ++k) {
        size(*kinds[k].vtx, 9 * total.triangle[k]);
        if (kinds[k].nom != nullptr) {
            size(*kinds[k].nom, 9 * total.triangle[k]);
        }
        if (kinds[k].col != nullptr) {
            size(*kinds[k].col, 12 * total.triangle[k]);
        }
        size(*kinds[k].key, total.triangle[k]);
    }
    size(lightVtxBuf, 3 * total.lightPoint);
    size(lightColBuf, 4 * total.lightPoint);
    size(lightPointSizeBuf, total.lightPoint);
    if (!sized) {
        KxShellExtPolygonGroupArrays::CleanUp();
        return KXTRUE;
    }

    std::vector<RemakePolygonBufferTask::EdgeTarget> edgeTarget(nTask);
    long edgeAt = 0;
    for (size_t part = 0; part < nTask; ++part) {
        RemakePolygonBufferTask::EdgeTarget &e = edgeTarget[part];
        e.n = ((long)part < nEdge ? (long)((nEdge - (long)part + (long)nTask - 1) / (long)nTask) : 0);
        e.vtx = At(edgeVtxBuf, 6 * edgeAt);
        e.key = At(edgeVtxKeyBuf, 2 * edgeAt);
        edgeAt += e.n;
    }
    for (RemakePolygonBufferTask &t : tasks) {
        t.cursor.assign(nTask, RemakePolygonBufferTask::WriteCursor());
        t.edgeTarget = &edgeTarget;
    }
    Count at;  // what the parts and runs before hold
    for (size_t part = 0; part < nTask; ++part) {
        for (RemakePolygonBufferTask &t : tasks) {
            const Count &n = t.count[part];
            RemakePolygonBufferTask::WriteCursor &c = t.cursor[part];
            c.shrunkVtx = At(shrunkEdgeVtxBuf, 6 * at.shrunkEdge);
            c.shrunkKey = At(shrunkEdgePlgKeyBuf, at.shrunkEdge);
            c.shrunkKeyEnd = At(shrunkEdgePlgKeyBuf, at.shrunkEdge + n.shrunkEdge);
            for (int k = 0; k < 6; ++k) {
                RemakePolygonBufferTask::TriangleCursor &to = c.triangle[k];
                to.vtx = At(*kinds[k].vtx, 9 * at.triangle[k]);
                to.nom = (kinds[k].nom != nullptr ? At(*kinds[k].nom, 9 * at.triangle[k]) : nullptr);
                to.col = (kinds[k].col != nullptr ? At(*kinds[k].col, 12 * at.triangle[k]) : nullptr);
                to.key = At(*kinds[k].key, at.triangle[k]);
                to.keyEnd = At(*kinds[k].key, at.triangle[k] + n.triangle[k]);
            }
            c.lightVtx = At(lightVtxBuf, 3 * at.lightPoint);
            c.lightCol = At(lightColBuf, 4 * at.lightPoint);
            c.lightSize = At(lightPointSizeBuf, at.lightPoint);
            c.lightSizeEnd = At(lightPointSizeBuf, at.lightPoint + n.lightPoint);
            at += n;
        }
    }
    for (RemakePolygonBufferTask &t : tasks) {
        t.phase = RemakePolygonBufferTask::WRITE;
        t.streamStores = (reused && 1 < nTask);
        t.SetIdle();
    }
    RunAll(tasks);
    long long edgesWritten = 0;
    for (const RemakePolygonBufferTask &t : tasks) {
        edgesWritten += t.edgesWritten;
    }
    for (const RemakePolygonBufferTask &t : tasks) {
        if (t.Filled() != KXTRUE || edgesWritten != nEdge) {
            KxErrOut("KxShellExtDrawingBuffer::RemakePolygonBuffer()\n  The mesh changed during the rebuild; merging instead.\n");
            KxShellExtPolygonGroupArrays::CleanUp();
            return KXFALSE;
        }
    }
    return KXTRUE;
}

// Sizes each array of the group for what all tasks made, then copies the tasks' parts in
// task order, in parallel. A size that cannot be had leaves that array empty (reported by
// the array).
void KxShellExtDrawingBuffer::MergeInTaskOrder(std::vector<RemakePolygonBufferTask> &tasks)
{
    std::vector<MergeTask> merges(tasks.size());
    long total[26] = {};
    for (size_t t = 0; t < tasks.size(); ++t) {
        int k = 0;
        merges[t].from = &tasks[t];
        merges[t].to = this;
        ForEachPair(*this, tasks[t], [&](auto &, const auto &src) {
            merges[t].offset[k] = total[k];
            total[k++] += (long)src.GetN();
        });
    }
    int k = 0;
    bool complete = true;
    ForEachPair(*this, *this, [&](auto &dst, auto &) { complete = (dst.Alloc(total[k++], KXFALSE) == KXOK) && complete; });
    if (!complete) {
        KxShellExtPolygonGroupArrays::CleanUp();
        return;
    }
    RunAll(merges);
}

namespace {

class SelectedPolygonTask : public KxTask {
public:
    void Run() override
    {
        for (const KxShell::PolygonHandle &p : plHdList) {
            const int n = shl->GetNumVertexOfPolygon(p);
            KxArray<KxVec3, 16> pos;
            if (n <= 0 || shl->GetVertexListOfPolygon(pos, p) != KXOK) {
                continue;
            }
            KxVec3 cen;
            shl->GetCenterOfPolygon(cen, p);
            for (KxVec3 &v : pos) {
                v = cen + (v - cen) * shrinkRatio;
            }
            for (int i = 0; i < n; ++i) {
                KxVec3 a = pos[i], b = pos[(i + 1) % n];
                if (viewPortEnabled == KXTRUE) {
                    KxVec3 c0, c1;
                    if (KxClipLineSeg3(c0, c1, a, b, viewPort[0], viewPort[1]) != KXOK) {
                        continue;
                    }
                    a = c0;
                    b = c1;
                }
                vtxBuf.Add(a);
                vtxBuf.Add(b);
                colBuf.Add(KxShellExtDrawingBuffer::ColorGradation(i, n + 1));
                colBuf.Add(KxShellExtDrawingBuffer::ColorGradation(i + 1, n + 1));
                keyBuf.AppendItem(shl->KxShell::GetSearchKey(p));
            }
        }
    }
    KxArray<KxShell::PolygonHandle> plHdList;
    const KxShellExt *shl = nullptr;
    double shrinkRatio = 1.0;
    KXBOOL viewPortEnabled = KXFALSE;
    KxVec3 viewPort[2];
    KxGLVertexBuffer vtxBuf;
    KxGLColorBuffer colBuf;
    KxGLKeyBuffer keyBuf;
};

class SelectedFaceGroupTask : public KxTask {
public:
    void Run() override
    {
        for (long i = 0; i < (long)plHdList.GetN(); ++i) {
            KxArray<KxVec3, 16> p;
            const int n = shl->GetNumVertexOfPolygon(plHdList[i]);
            if (n < 3 || shl->GetVertexListOfPolygon(p, plHdList[i]) != KXOK) {
                continue;
            }
            if (n == 3) {
                AddTriangle(p[0], p[1], p[2], fgKeyList[i]);
            } else if (KxCheckConvex3(n, p.GetArray(), KXFALSE) == KXTRUE) {
                for (int j = 2; j < n; ++j) {
                    AddTriangle(p[0], p[j - 1], p[j], fgKeyList[i]);
                }
            } else {
                KxSword sword;
                sword.SetInitialPolygon(n, p.GetArray());
                sword.Triangulate(KXCONVEXNIZE_DEFAULT);
                for (int k = 0; k < sword.GetNumPolygon(); ++k) {
                    const KxVec3 *piece = sword.GetPolygon(k);
                    if (piece != nullptr && 2 < sword.GetNumVertexOfPolygon(k)) {
                        AddTriangle(piece[0], piece[1], piece[2], fgKeyList[i]);
                    }
                }
            }
        }
    }
    void AddTriangle(const KxVec3 &a, const KxVec3 &b, const KxVec3 &c, unsigned int key)
    {
        KxVec3 poly[32] = {a, b, c};
        int m = 3;
        if (crossSectionEnabled == KXTRUE) {
            KxVec3 cut[8];
            if (KxClipPolygonByPlane(m, cut, 8, 3, poly, crossSection, 1) != KXOK) {
                return;
            }
            for (int i = 0; i < m; ++i) {
                poly[i] = cut[i];
            }
        }
        if (viewPortEnabled == KXTRUE) {
            KxVec3 boxed[32];
            int s = 0;
            if (KxClipPolygon3(s, boxed, 32, m, poly, viewPort[0], viewPort[1]) != KXOK) {
                return;
            }
            for (int i = 0; i < s; ++i) {
                poly[i] = boxed[i];
            }
            m = s;
        }
        for (int i = 1; i + 1 < m; ++i) {
            vtxBuf.Add(poly[0]);
            vtxBuf.Add(poly[i]);
            vtxBuf.Add(poly[i + 1]);
            keyBuf.AppendItem(key);
        }
    }
    KxArray<KxShell::PolygonHandle> plHdList;
    KxArray<unsigned int> fgKeyList;
    const KxShellExt *shl = nullptr;
    KXBOOL viewPortEnabled = KXFALSE, crossSectionEnabled = KXFALSE;
    KxVec3 viewPort[2];
    KxPlane crossSection;
    KxGLVertexBuffer vtxBuf;
    KxGLKeyBuffer keyBuf;
};

}  // namespace

void KxShellExtDrawingBuffer::RemakeSelectedPolygonBuffer(const KxShellExt &shl, double shrinkRatio, long n, const KxShell::PolygonHandle plHd[])
{
    selectedPlgVtxBuf.CleanUp();
    selectedPlgColBuf.CleanUp();
    selectedPlgKeyBuf.CleanUp();
    std::vector<SelectedPolygonTask> tasks((size_t)NumTask());
    for (SelectedPolygonTask &t : tasks) {
        t.shl = &shl;
        t.shrinkRatio = shrinkRatio;
        t.viewPortEnabled = viewPortEnabled;
        t.viewPort[0] = viewPort[0];
        t.viewPort[1] = viewPort[1];
    }
    for (long i = 0; i < n; ++i) {
        tasks[(size_t)i % tasks.size()].plHdList.AppendItem(plHd[i]);
    }
    RunAll(tasks);
    for (const SelectedPolygonTask &t : tasks) {
        AppendArray(selectedPlgVtxBuf, t.vtxBuf);
        AppendArray(selectedPlgColBuf, t.colBuf);
        AppendArray(selectedPlgKeyBuf, t.keyBuf);
    }
}

void KxShellExtDrawingBuffer::RemakeSelectedFaceGroupBuffer(const KxShellExt &shl, long n, const KxShellExt::FaceGroupHandle fgHd[])
{
    selectedFaceGroupVtxBuf.CleanUp();
    selectedFaceGroupKeyBuf.CleanUp();
    std::vector<SelectedFaceGroupTask> tasks((size_t)NumTask());
    for (SelectedFaceGroupTask &t : tasks) {
        t.shl = &shl;
        t.viewPortEnabled = viewPortEnabled;
        t.viewPort[0] = viewPort[0];
        t.viewPort[1] = viewPort[1];
        t.crossSectionEnabled = crossSectionEnabled;
        t.crossSection = crossSection;
    }
    size_t turn = 0;
    for (long i = 0; i < n; ++i) {
        const unsigned int key = shl.GetSearchKey(fgHd[i]);
        for (const KxShell::PolygonHandle &p : shl.GetFaceGroup(fgHd[i])) {
            tasks[turn].plHdList.AppendItem(p);
            tasks[turn].fgKeyList.AppendItem(key);
            turn = (turn + 1) % tasks.size();
        }
    }
    RunAll(tasks);
    for (const SelectedFaceGroupTask &t : tasks) {
        AppendArray(selectedFaceGroupVtxBuf, t.vtxBuf);
        AppendArray(selectedFaceGroupKeyBuf, t.keyBuf);
    }
}
