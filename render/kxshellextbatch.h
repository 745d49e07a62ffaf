#ifndef KX_RENDER_KXSHELLEXTBATCH_H
#define KX_RENDER_KXSHELLEXTBATCH_H

#include <vector>

#include "base/kxmatrix4x4.h"
#include "render/kxshellextgl.h"
#include "shellext/kxshellextdrawingbuffer.h"

// Gathers what many meshes draw in one view, so that each renderer draws all of it with one
// program switch and a few draw calls instead of one of each per mesh part. While a batch
// gathers (Begin to End), the models that draw under its view matrix add their triangles
// and light points to it, moved by their placement on the CPU (positions and normals both
// by the placement, so the view matrix alone brings them into the eye's space, as the
// product of the two did). End draws the gathered passes in the order opaque lit, opaque
// unlit and back faces, translucent lit, translucent unlit, lights, plain shadow
// polygons; within a pass the meshes keep the order they were added in. A pass of
// triangles is drawn in runs of consecutive meshes, one draw call a run: the meshes whose
// box lies wholly inside the view volume, and those that reach out of it. The software
// renderer takes a drawing's vertices in stretches and clips a whole stretch when one of
// its vertices lies outside, at a cost that grows with the square of the stretch, so that
// a crowd of wholly visible meshes drawn with a few cut-off ones would pay for the
// clipping of all; of a run reaching out, the triangles wholly beyond a side of the volume
// are left out, as they leave no fragment and the renderer's vertex stage would take them
// all (a small part of a shadow map drawn again, or the cockpit view of the airplane's own
// body). The arrays are kept between frames, so steady frames allocate nothing.
// A batch begun while a draw key is made (render/kxgldrawkey.h) gathers into the key
// instead: each mesh added joins it with its placement and its drawing buffer's content
// digest, which stands for the unmoved arrays that give the moved ones, and End adds the
// passes' drawings without their arrays; such a batch ends
// before the key does. While a drawn area is made too (render/kxgldrawnarea.h), the batch
// keeps each mesh's drawing buffer box and placement, and End the matrices each pass would
// have drawn with, so that the key's walk can learn where the drawing would write without
// moving a vertex (AddKeyedToDrawnArea). Main thread only (OpenGL).
//
// Drawing: kxshellextgl_gl2.cpp.
class KxShellExtBatch {
public:
    typedef KxHasShellExtVboSet::RenderingOption RenderingOption;

    void Begin(const KxMatrix4x4 &viewMat);  // starts gathering for this view; a batch already gathering is ended first
    void End(void);                          // draws what was gathered and stops gathering; nothing when not gathering

    // The batch that gathers for this view matrix, or null: a model drawn under another
    // matrix (or with no batch gathering) draws at once.
    static KxShellExtBatch *GetGathering(const KxMatrix4x4 &viewMat);

    // Until End, what is drawn is limited to the view volume of this projection under the
    // batch's view, where it lies within the renderer's (a part of it, the drawing outside the
    // part cut off by the caller): what lies beyond a side of the limit is left out.
    void LimitTo(const KxMatrix4x4 &projection);

    // Adds the passes of the option from the drawing buffer, each vertex moved by placement
    // (the mesh's model-to-world matrix of this view).
    void Add(const KxShellExtDrawingBuffer &buf, const KxMatrix4x4 &placement, RenderingOption option);

    // Passes
    enum PASS { SOLID_SHADED, SOLID_UNSHADED, TRANSPARENT_SHADED, TRANSPARENT_UNSHADED, LIGHT, PLAIN, numPass };
    long GetNumVertex(PASS pass) const;  // vertices gathered for the pass since Begin

    // After End of a gathering into a draw key while a drawn area was made, counts in that
    // area each mesh's triangles by the box of its drawing buffer's positions under its
    // placement and the matrices of its pass, and its light points anywhere (their sprites
    // reach beyond their positions). A caller that holds the area of an earlier drawing of
    // the same key need not count them.
    void AddKeyedToDrawnArea(void) const;

    // Where the triangles kept of a run reaching out of the view volume lie, the last run's
    // positions, normals and colours: the storage is kept between frames and has room for
    // the longest run drawn, so that it moves only when a run longer than any before it is.
    struct KeptStorage {
        const float *vtx, *nom, *col;
    };
    KeptStorage GetKeptTriangleStorage(void) const;  // the storage of the kept triangles' arrays

private:
    struct Mesh {
        long first;                  // the first of its vertices in the pass's arrays
        float boxMin[3], boxMax[3];  // the box of its moved positions
    };
    struct KeyedMesh {
        double placement[16];        // row after row, as KxMatrix4x4 keeps it
        float boxMin[3], boxMax[3];  // the box of its drawing buffer's positions, unmoved
    };
    struct Placing {
        double projection[16], modelView[16];  // column after column
        GLfloat zOffset = 0.0f;                // the depth offset in force
    };
    struct Pass {
        std::vector<float> vtx, nom, col, pointSize;  // 3, 3, 4 and 1 floats a vertex, as the pass takes them
        std::vector<Mesh> meshes;                     // the meshes gathered into the arrays, in their order
        std::vector<KeyedMesh> keyedMeshes;           // the meshes gathered into a key while a drawn area is made
        mutable Placing keyedPlacing;                 // the renderer's matrices of the keyed meshes, as End found them
        long nVtx = 0;                                // vertices gathered (into the arrays, or into the key)
        void Clear(void);
    };
    // Keeps the box of buf's positions under placement for each pass that grew from its
    // vertex count in before, for the drawn area of the key's drawing.
    void KeepKeyedMesh(const KxShellExtDrawingBuffer &buf, const double placement[16], const long before[numPass]);
    void DrawPasses(void) const;
    static bool BoxOfPass(const Pass &p, float boxMin[3], float boxMax[3]);  // false when the pass gathered no positions
    static KxGLSL3DRenderer *ShadedRendererFor(const Pass &p, const float mv[16]);
    // Draws the pass's triangles in its runs of meshes inside and reaching out of the view
    // volume of the current renderer's matrices (or of the limit): draw(from, first, n)
    // draws n vertices of the arrays of from from the first. A run reaching out is drawn
    // with only its triangles that are not wholly beyond one side of the volume, and meshes
    // wholly beyond one are left out (the software renderer puts every vertex drawn through
    // its vertex stage and clipper; such triangles leave no fragment). The whole pass in one
    // call while a key is made, as the key made instead of drawing has it.
    template <class Draw>
    void DrawInClipRuns(const Pass &p, const KxGLSL3DRenderer *renderer, Draw draw) const;
    // The triangles of the n vertices from the first of p that are not wholly beyond one side
    // of the clip volume of toClip (across x and y), in their order, into inView; the
    // vertices kept.
    long KeepTrianglesInView(const Pass &p, long first, long n, const float toClip[16]) const;

    KxMatrix4x4 view;  // the view matrix of the gathering
    Pass pass[numPass];
    mutable Pass inView;   // the triangles of a run reaching out of the view volume that are drawn, kept between frames with room for the longest run
    bool limited = false;  // drawing limited to the view volume of limitProjection (LimitTo)
    float limitProjection[16];
    bool lightsAsked = false;  // a mesh was added with its light points since Begin (they may be none)
    bool gathering = false;
    bool intoKey = false;  // begun while a draw key was made instead of drawing: nothing is gathered
};

#endif
