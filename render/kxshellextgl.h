#ifndef KX_RENDER_KXSHELLEXTGL_H
#define KX_RENDER_KXSHELLEXTGL_H

#include "base/kxdefs.h"
#include "base/kxmatrix4x4.h"
#include "render/kxglbuffermanager.h"
#include "shellext/kxshellextdrawingbuffer.h"

// The GPU side of drawing an extended mesh: 21 units of the shared buffer manager, each
// filled from arrays of the mesh's drawing buffer and drawn through the shared renderers.
// A handle is null until its first Remake registers a unit for it; later Remakes refill the
// same unit. Main thread only: every operation touches OpenGL or the shared manager.
struct KxShellExtVboSet {
    typedef KxGLBufferManager::Handle Handle;

    KxShellExtVboSet() = default;  // every handle null
    ~KxShellExtVboSet();           // CleanUp
    KxShellExtVboSet(const KxShellExtVboSet &) = delete;
    KxShellExtVboSet &operator=(const KxShellExtVboSet &) = delete;

    void Initialize(void);  // every handle null, nothing released
    void CleanUp(void);     // releases every unit and makes its handle null

    Handle normalVtxHd;                   // points: vertices that are not round
    Handle roundVtxHd;                    // points: round vertices
    Handle selectedVtxHd;                 // points: selected vertices with colours
    Handle selectedVtxLineHd;             // lines: path through the selected vertices
    Handle selectedPolygonHd;             // lines: outlines of selected polygons
    Handle edgeHd;                        // lines: edges
    Handle shrunkEdgeHd;                  // lines: scaled polygon outlines
    Handle solidShadedPolygonHd;          // triangles: opaque lit, with normals and colours
    Handle solidUnshadedPolygonHd;        // triangles: opaque unlit, with colours
    Handle transparentShadedPolygonHd;    // triangles: translucent lit
    Handle transparentUnshadedPolygonHd;  // triangles: translucent unlit
    Handle plainPolygonHd[4];             // triangles, positions only: the four polygon kinds above, for shadows
    Handle backFaceHd;                    // triangles: back faces in the back-face colour
    Handle lightHd;                       // points: light points with colours and sizes
    Handle constEdgeHd;                   // lines: const edges
    Handle selectedConstEdgeHd;           // lines: selected const edges
    Handle selectedConstEdgeArrowHeadHd;  // triangles: their arrow heads
    Handle selectedFaceGroupHd;           // triangles: selected face groups

    enum { numHandle = 21 };
    Handle *GetHandle(int i);  // handle i of the 21 in the order above, null outside 0 to 20
};

// What a mesh adds to be drawn: its buffer set, filled from a drawing buffer and drawn in
// passes. A copy starts with a fresh, empty set and an assignment releases the target's
// units: GPU buffers are never shared between two meshes.
//
// Remakes: kxshellextgl.cpp. Render: kxshellextgl_gl2.cpp.
class KxHasShellExtVboSet {
public:
    struct RenderingOption {
        KXBOOL solidPolygon = KXFALSE;        // opaque lit and unlit triangles
        KXBOOL transparentPolygon = KXFALSE;  // translucent lit and unlit triangles
        KXBOOL light = KXFALSE;               // light points as point sprites
        KXBOOL backFace = KXFALSE;            // back-face triangles
        KXBOOL plainPolygon = KXFALSE;        // every triangle in black (shadows)
    };

    KxHasShellExtVboSet() = default;                              // an empty set
    KxHasShellExtVboSet(const KxHasShellExtVboSet &);             // an empty set of its own
    KxHasShellExtVboSet &operator=(const KxHasShellExtVboSet &);  // releases this set's units; takes nothing

    KxShellExtVboSet &GetVboSet(void) const;  // this holder's set, writable also from a const holder

    // Each registers the missing units of its rows and fills them from the buffer's arrays
    void RemakeNormalVertexVbo(KxShellExtVboSet &vboSet, const KxShellExtDrawingBuffer &buf) const;
    void RemakeSelectedVertexVbo(KxShellExtVboSet &vboSet, const KxShellExtDrawingBuffer &buf) const;
    void RemakePolygonVbo(KxShellExtVboSet &vboSet, const KxShellExtDrawingBuffer &buf) const;  // edges to lights: 5 to 10, 15, 16
    void RemakePlainPolygonVbo(KxShellExtVboSet &vboSet, const KxShellExtDrawingBuffer &buf) const;
    void RemakeSelectedPolygonVbo(KxShellExtVboSet &vboSet, const KxShellExtDrawingBuffer &buf) const;
    void RemakeConstEdgeVbo(KxShellExtVboSet &vboSet, const KxShellExtDrawingBuffer &buf) const;
    void RemakeSelectedConstEdgeVbo(KxShellExtVboSet &vboSet, const KxShellExtDrawingBuffer &buf) const;
    void RemakeSelectedFaceGroupVbo(KxShellExtVboSet &vboSet, const KxShellExtDrawingBuffer &buf) const;

    KXBOOL IsPolygonVboPrepared(void) const;       // one of the four polygon kinds or the lights is ready
    KXBOOL IsPlainPolygonVboPrepared(void) const;  // all four plain-polygon units are ready

    // Draws the chosen passes under the model-view matrix (z mirrored with KxCoordSysModel 0)
    // with the shared renderers; projection, lights and fog stay as the caller set them. A
    // pass whose renderer is missing or whose unit is not ready draws nothing.
    void Render(const KxMatrix4x4 &modelView, RenderingOption option) const;

private:
    mutable KxShellExtVboSet vboSet;
};

// A mesh type with a buffer set beside it: the drawable mesh of the visual models.
template <class S>
class KxShellExtWithVbo : public S, public KxHasShellExtVboSet {
public:
    KxShellExtWithVbo() = default;                                                        // an empty mesh and set
    KxShellExtWithVbo(const KxShellExtWithVbo &from) : S(from), KxHasShellExtVboSet() {}  // a copy of the mesh, an empty set
    KxShellExtWithVbo &operator=(const KxShellExtWithVbo &from);                          // releases the set, then copies the mesh
};

template <class S>
KxShellExtWithVbo<S> &KxShellExtWithVbo<S>::operator=(const KxShellExtWithVbo &from)
{
    if (this != &from) {
        KxHasShellExtVboSet::operator=(from);
        S::operator=(from);
    }
    return *this;
}

#endif
