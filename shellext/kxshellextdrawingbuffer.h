#ifndef KX_SHELLEXT_KXSHELLEXTDRAWINGBUFFER_H
#define KX_SHELLEXT_KXSHELLEXTDRAWINGBUFFER_H

#include <cstdint>
#include <vector>

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxglbuffer.h"
#include "base/kxhashtable.h"
#include "base/kxplane.h"
#include "base/kxvec3.h"
#include "shellext/kxshellext.h"

typedef KxArray<unsigned int> KxGLKeyBuffer;  // search keys, one per vertex, segment or triangle

// The polygon group of a drawing buffer: edges, polygon outlines, the four polygon kinds,
// back faces, light polygons and light points. A rebuild task fills one of these of its own;
// the buffer appends the tasks' groups in task order.
struct KxShellExtPolygonGroupArrays {
    KxGLVertexBuffer edgeVtxBuf;                 // edge segments
    KxGLKeyBuffer edgeVtxKeyBuf;                 // vertex key of each end
    KxGLVertexBuffer shrunkEdgeVtxBuf;           // segments of the scaled polygon outlines
    KxGLKeyBuffer shrunkEdgePlgKeyBuf;           // polygon key per segment
    KxGLVertexBuffer solidShadedVtxBuf;          // opaque lit triangles
    KxGLNormalBuffer solidShadedNomBuf;          // their vertex normals
    KxGLColorBuffer solidShadedColBuf;           // their polygon colours
    KxGLKeyBuffer solidShadedPlgKeyBuf;          // polygon key per triangle
    KxGLVertexBuffer solidUnshadedVtxBuf;        // opaque unlit triangles
    KxGLColorBuffer solidUnshadedColBuf;         // their colours
    KxGLKeyBuffer solidUnshadedPlgKeyBuf;        // polygon key per triangle
    KxGLVertexBuffer transparentShadedVtxBuf;    // translucent lit triangles
    KxGLNormalBuffer transparentShadedNomBuf;    // their vertex normals
    KxGLColorBuffer transparentShadedColBuf;     // their colours
    KxGLKeyBuffer transparentShadedPlgKeyBuf;    // polygon key per triangle
    KxGLVertexBuffer transparentUnshadedVtxBuf;  // translucent unlit triangles
    KxGLColorBuffer transparentUnshadedColBuf;   // their colours
    KxGLKeyBuffer transparentUnshadedPlgKeyBuf;  // polygon key per triangle
    KxGLVertexBuffer backFaceVtxBuf;             // back-face triangles
    KxGLColorBuffer backFaceColBuf;              // the back-face colour at every vertex
    KxGLKeyBuffer backFacePlgKeyBuf;             // polygon key per triangle
    KxGLVertexBuffer lightPlgVtxBuf;             // triangles of polygons drawn as lights
    KxGLKeyBuffer lightPlgKeyBuf;                // polygon key per triangle
    KxGLVertexBuffer lightVtxBuf;                // light points
    KxGLColorBuffer lightColBuf;                 // light colours
    KxGLPointSizeBuffer lightPointSizeBuf;       // light point sizes

    void CleanUp(void);  // empties the 26 arrays, keeping their storage
    template <class A, class B, class F>
    static void ForEachPair(A &a, B &b, F f);  // f(array of a, its namesake in b) for each of the 26 in order

    // A digest of what the 26 arrays hold (base/kxbytedigest.h), made again by every call of
    // the group or its buffer that changes them, so that a drawing keyed by it
    // (render/kxgldrawkey.h) need not read the arrays frame after frame. Code that writes the
    // arrays itself calls NoteContentChanged.
    uint64_t GetContentDigest(void) const;
    void NoteContentChanged(void);
    // The box of the positions of its triangles and light points (the edges and outlines
    // left out), made again with the digest; KXFALSE, leaving the corners, when it has none.
    KXBOOL GetPositionBox(KxVec3 &boxMin, KxVec3 &boxMax) const;

private:
    static uint64_t Digest(const KxShellExtPolygonGroupArrays &arrays);
    void MakePositionBox(void);

    uint64_t contentDigest = Digest(*this);  // after the arrays, which are made first
    KXBOOL hasPositions = KXFALSE;           // the arrays are empty at first
    KxVec3 positionMin, positionMax;         // the box of the triangles' and light points' positions, when it has some
};

template <class A, class B, class F>
void KxShellExtPolygonGroupArrays::ForEachPair(A &a, B &b, F f)
{
    f(a.edgeVtxBuf, b.edgeVtxBuf);
    f(a.edgeVtxKeyBuf, b.edgeVtxKeyBuf);
    f(a.shrunkEdgeVtxBuf, b.shrunkEdgeVtxBuf);
    f(a.shrunkEdgePlgKeyBuf, b.shrunkEdgePlgKeyBuf);
    f(a.solidShadedVtxBuf, b.solidShadedVtxBuf);
    f(a.solidShadedNomBuf, b.solidShadedNomBuf);
    f(a.solidShadedColBuf, b.solidShadedColBuf);
    f(a.solidShadedPlgKeyBuf, b.solidShadedPlgKeyBuf);
    f(a.solidUnshadedVtxBuf, b.solidUnshadedVtxBuf);
    f(a.solidUnshadedColBuf, b.solidUnshadedColBuf);
    f(a.solidUnshadedPlgKeyBuf, b.solidUnshadedPlgKeyBuf);
    f(a.transparentShadedVtxBuf, b.transparentShadedVtxBuf);
    f(a.transparentShadedNomBuf, b.transparentShadedNomBuf);
    f(a.transparentShadedColBuf, b.transparentShadedColBuf);
    f(a.transparentShadedPlgKeyBuf, b.transparentShadedPlgKeyBuf);
    f(a.transparentUnshadedVtxBuf, b.transparentUnshadedVtxBuf);
    f(a.transparentUnshadedColBuf, b.transparentUnshadedColBuf);
    f(a.transparentUnshadedPlgKeyBuf, b.transparentUnshadedPlgKeyBuf);
    f(a.backFaceVtxBuf, b.backFaceVtxBuf);
    f(a.backFaceColBuf, b.backFaceColBuf);
    f(a.backFacePlgKeyBuf, b.backFacePlgKeyBuf);
    f(a.lightPlgVtxBuf, b.lightPlgVtxBuf);
    f(a.lightPlgKeyBuf, b.lightPlgKeyBuf);
    f(a.lightVtxBuf, b.lightVtxBuf);
    f(a.lightColBuf, b.lightColBuf);
    f(a.lightPointSizeBuf, b.lightPointSizeBuf);
}

// The CPU side of drawing an extended mesh: flat float arrays of points, segments and
// triangles, each primitive with the search key of the item it came from in a parallel key
// array, restricted by an optional view-port box and cross-section plane. Each rebuild
// empties exactly its family of arrays and refills it from a const mesh; the polygon group,
// the selected polygons and the selected face groups are built by parallel tasks (one per
// hardware thread, settable for tests), and each task's part lies in the arrays in task
// order, so the contents are the same on every machine and their order depends only on the
// task count. The selections, and the polygon group under a view port or cross section,
// are appended by each task to arrays of its own and then merged; the polygon group without
// them, the common case, is counted first and then written by the tasks straight into the
// buffer's arrays at their offsets (the same contents, bit for bit, as merging; tests may
// switch to merging with SetReferenceRebuild to compare). The arrays keep their storage
// from one rebuild to the next. The mesh must not change during a rebuild. The buffer itself
// is used by one thread at a time.
//
// Implemented in kxshellextdrawingbuffer.cpp (options, clipping, colours, the polygon group
// and the parallel rebuilds) and kxshellextdrawingbufferedit.cpp (vertices, selected
// vertices and const edges).
class KxShellExtDrawingBuffer : public KxShellExtPolygonGroupArrays {
public:
    struct ShapeInfo {
        const KxShellExt *shl = nullptr;
        const KxShellExt::TemporaryModification *tmpModification = nullptr;  // colours over the mesh's, or null
    };
    class RemakePolygonBufferTask;

    KxShellExtDrawingBuffer();  // empty arrays, default options

    // Options; each takes effect at the next rebuild
    void EnableViewPort(void);                             // only what lies inside the box remains
    void DisableViewPort(void);                            // the box plays no part
    void SetViewPort(const KxVec3 &c0, const KxVec3 &c1);  // the box's corners as given
    void GetViewPort(KxVec3 &c0, KxVec3 &c1) const;        // the corners
    void EnableCrossSection(void);                         // only what lies in front of the plane remains
    void DisableCrossSection(void);                        // the plane plays no part
    void ToggleCrossSection(void);                         // on becomes off, anything else on
    void SetCrossSection(const KxPlane &pln);              // the plane
    const KxPlane &GetCrossSection(void) const;            // the plane
    KXBOOL CrossSectionEnabled(void) const;                // the plane is on
    void SetNumTask(int nTask);                            // rebuild task count; 0: the process's (KxGetParallelTaskCount)
    void SetReferenceRebuild(KXBOOL merge);                // KXTRUE: the polygon group always merges the tasks' own arrays

    // Services
    KXBOOL ClipLine(KxVec3 out[2], const KxVec3 in[2]) const;                              // the part kept by the options; KXFALSE when none
    static KxColor ColorGradation(double t);                                               // blue at 0 through magenta near 0.7 to red at 1
    static KxColor ColorGradation(long i, long n);                                         // item i of n: blue first, red last
    static void MakeVertexNormalCache(KxHashTable<KxVec3> &cache, const KxShellExt &shl);  // unit sums of normals at round vertices
    void AddPolygonAsLight(const KxShellExt &shl, double pointSize);                       // a light point at every polygon centre
    // The polygon group's triangles made again in colour only, in place, from the mesh whose
    // polygons it was made from, after they changed colour and nothing else: each triangle
    // takes its polygon's colour as a rebuild would, without a heap call once the buffer has
    // recoloured a mesh as large. A colour must keep its opacity (its triangles' kind); the
    // back faces of the back-face colour stay. KXFALSE, changing nothing, when the mesh has
    // a polygon drawn as a light, whose light point tells no polygon, or a triangle's polygon
    // is gone.
    KXBOOL RecolourPolygonTriangles(const KxShellExt &shl);
    // The light points that AddPolygonAsLight appended last, one a polygon in the mesh's
    // order, given their polygons' colours again; KXFALSE, changing nothing, when the buffer
    // holds fewer light points than the mesh has polygons.
    KXBOOL RecolourPolygonLights(const KxShellExt &shl);

    // Rebuilds
    void RemakePolygonBuffer(const ShapeInfo &info, double shrinkRatio);  // the polygon group
    void RemakePolygonBuffer(const KxShellExt &shl, double shrinkRatio);  // the same from the mesh alone
    void RemakeSelectedPolygonBuffer(const KxShellExt &shl, double shrinkRatio, long n,
                                     const KxShell::PolygonHandle plHd[]);                                        // outlines in vertex-order colours
    void RemakeSelectedFaceGroupBuffer(const KxShellExt &shl, long n, const KxShellExt::FaceGroupHandle fgHd[]);  // triangles of face groups
    void RemakeNormalVertexBuffer(const KxShellExt &shl);                                                         // vertices as points
    void RemakeSelectedVertexBuffer(const KxShellExt &shl, long n, const KxShell::VertexHandle vtHd[]);           // selected points and their path
    void RemakeConstEdgeBuffer(const KxShellExt &shl, long n, const KxShellExt::ConstEdgeHandle skip[]);          // const edges but those given
    void RemakeSelectedConstEdgeBuffer(const KxShellExt &shl, long n, const KxShellExt::ConstEdgeHandle ceHd[]);  // selected const edges with arrow heads

    KXBOOL crossSectionEnabled;
    KxPlane crossSection;  // what lies on the side of its normal remains
    KXBOOL viewPortEnabled;
    KxVec3 viewPort[2];  // corners of the box, in the order given
    KXBOOL useBackFaceColor;
    KxColor backFaceColor;

    KxGLVertexBuffer normalVtxBuf;                      // vertices that are not round
    KxGLKeyBuffer normalVtxKeyBuf;                      // their keys
    KxGLVertexBuffer roundVtxBuf;                       // round vertices
    KxGLKeyBuffer roundVtxKeyBuf;                       // their keys
    KxGLVertexBuffer selectedVtxBuf;                    // selected vertices
    KxGLColorBuffer selectedVtxColBuf;                  // selection-order colours
    KxGLKeyBuffer selectedVtxKeyBuf;                    // their keys
    KxGLVertexBuffer selectedVtxLineVtxBuf;             // segments joining consecutive selected vertices
    KxGLColorBuffer selectedVtxLineColBuf;              // selection-order colours of both ends
    KxGLVertexBuffer selectedPlgVtxBuf;                 // scaled outlines of selected polygons
    KxGLColorBuffer selectedPlgColBuf;                  // vertex-order colours
    KxGLKeyBuffer selectedPlgKeyBuf;                    // polygon key per segment
    KxGLVertexBuffer constEdgeVtxBuf;                   // const-edge segments
    KxGLKeyBuffer constEdgeKeyBuf;                      // const-edge key per segment
    KxGLVertexBuffer selectedConstEdgeVtxBuf;           // selected const-edge segments
    KxGLKeyBuffer selectedConstEdgeKeyBuf;              // const-edge key per segment
    KxGLVertexBuffer selectedConstEdgeArrowHeadVtxBuf;  // an arrow head per selected segment
    KxGLVertexBuffer selectedFaceGroupVtxBuf;           // triangles of selected face groups
    KxGLKeyBuffer selectedFaceGroupKeyBuf;              // face-group key per triangle

private:
    void BuildPolygonGroup(const ShapeInfo &info, double shrinkRatio);  // the polygon group's arrays, without their digest
    int NumTask(void) const;
    void MergeInTaskOrder(std::vector<RemakePolygonBufferTask> &tasks);
    KXBOOL WriteInPlace(std::vector<RemakePolygonBufferTask> &tasks);
    KXBOOL PassesPointFilter(const KxVec3 &pos) const;  // inside the box and not behind the plane, as far as they are on

    int numTask;              // 0: the process's count
    KXBOOL referenceRebuild;  // the polygon group is always merged from the tasks' arrays
    struct KeyedColour {
        unsigned int key;
        float rgba[4];
    };
    KxArray<KeyedColour> recolouring;  // the polygons' colours by key while recolouring, kept between calls
};

#endif
