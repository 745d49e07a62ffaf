#ifndef KX_SCENERY_KXSCENERYGRAPHICCACHEPRIMITIVETEMPLATE_H
#define KX_SCENERY_KXSCENERYGRAPHICCACHEPRIMITIVETEMPLATE_H

#include <cstdint>

#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxmatrix4x4.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "render/kxgl.h"
#include "render/kxglsl3ddrawing.h"

// One drawable batch of the scenery's drawing caches (terrain grids, maps and sign boards):
// growable float arrays and one GPU vertex buffer that holds them all side by side. Users
// fill the arrays first and call MakeVbo last; the draw operations then read the buffer
// (the vertex count still taken from vtx), or the arrays while no buffer was made.
//
// A lost graphics context: ContextLost (class-wide) marks every buffer made before it as
// the old context's. Such a buffer is forgotten, never deleted or drawn: MakeVbo and the
// destructor drop its name without OpenGL calls, and the caches ask HasLostBuffer to know
// that they must be made again.
//
// Thread that owns the OpenGL context only. The parallel scenery queries never touch the
// drawing caches.
class KxSceneryGraphicCachePrimitiveTemplate {
public:
    KxSceneryGraphicCachePrimitiveTemplate() = default;  // every array empty, no buffer
    ~KxSceneryGraphicCachePrimitiveTemplate();           // the buffer deleted (forgotten when of a lost context)
    KxSceneryGraphicCachePrimitiveTemplate(const KxSceneryGraphicCachePrimitiveTemplate &) = delete;
    KxSceneryGraphicCachePrimitiveTemplate &operator=(const KxSceneryGraphicCachePrimitiveTemplate &) = delete;

    // Appending (doubles become floats)
    void AddPoint(const KxVec2 &p, KXBOOL horizontal);                                        // (x, 0, y) normal (0, 1, 0); else (x, y, 0) normal (0, 0, -1)
    void AddPoint(const KxVec3 &vertex, const KxVec3 &normal, const KxColor &color);          // colour bytes / 255, alpha 1
    void AddProtectQuad(const KxVec3 &a, const KxVec3 &b, const KxVec3 &c, const KxVec3 &d);  // triangles (a, b, c), (c, d, a)
    static void AppendColor(KxArray<float, 1> &to, const KxColor &color);                     // bytes / 255, alpha 1
    static void AppendVec3(KxArray<float, 1> &to, const KxVec3 &v);

    // The buffer
    void MakeVbo(void);                // one new buffer of all eight arrays; an earlier one deleted first
    KXBOOL HasLostBuffer(void) const;  // a buffer made before the last ContextLost
    static void ContextLost(void);     // every buffer made so far belongs to a lost context
    static unsigned long GetContextLossCount(void);

    // Drawing with a renderer in use: from the buffer when there is one, else from memory.
    // Each answers what the renderer's drawing operation answers.
    long GetNumVertex(void) const { return (long)vtx.GetN() / 3; }
    KXRESULT DrawPrimitiveVtxfv(KxGLSL3DRenderer *renderer, GLenum mode) const;
    KXRESULT DrawPrimitiveVtxNomfv(KxGLSL3DRenderer *renderer, GLenum mode) const;
    KXRESULT DrawPrimitiveVtxTexCoordNomfv(KxGLSL3DRenderer *renderer, GLenum mode) const;
    KXRESULT DrawPrimitiveVtxNomColfv(KxGLSL3DRenderer *renderer, GLenum mode) const;
    KXRESULT DrawPrimitiveVtxTexCoordNomColfv(KxGLSL3DRenderer *renderer, GLenum mode) const;

    KxArray<float, 1> vtx;         // positions, 3 floats each
    KxArray<float, 1> texCoord;    // 2 floats each
    KxArray<float, 1> nom;         // normals, 3 floats each
    KxArray<float, 1> col;         // red, green, blue, alpha in 0 to 1
    KxArray<float, 1> pointVtx;    // point-sprite positions, 3 floats each
    KxArray<float, 1> pointCol;    // point-sprite colours, 4 floats each
    KxArray<float, 1> pointSize;   // point-sprite sizes, 1 float each
    KxArray<float, 1> protectVtx;  // protect-polygon triangles, 3 floats a vertex
    uint32_t vboId = 0;            // 0 while no buffer exists
    uint32_t vtxOffset = 0, nomOffset = 0, colOffset = 0, pointVtxOffset = 0, pointColOffset = 0, pointSizeOffset = 0, texCoordOffset = 0,
             protectVtxOffset = 0;          // byte offsets inside the buffer
    unsigned long vboContextLossCount = 0;  // GetContextLossCount when the buffer was made

private:
    struct Arrays {
        const GLfloat *vtx, *texCoord, *nom, *col;
    };
    template <class Draw>
    KXRESULT DrawWithArrays(Draw draw) const;  // binds the buffer around the call when there is one
    void ReleaseVbo(void);                     // deleted in its own context, forgotten otherwise
    void NoteVboBox(void) const;               // the box of its positions, for the drawn area (render/kxgldrawnarea.h)

    static unsigned long contextLossCount;
};

// The one way the scenery drawing hands a model-view to the shared renderers. Matrices are
// row-major KxMatrix4x4; the renderers take 16 doubles in column order.
class SetUpMatrix {
public:
    // Stages on each of the shared vari-colour, flat, vari-colour shaded, mono-colour shaded,
    // both shaded-with-texture-coordinate, flash and point-sprite flash renderers: uploaded at
    // its next use, at once to one in use.
    static void SetDirect(const double columnOrder[16]);
    static void SetDirect(const KxMatrix4x4 &m);                                      // m in column order
    static void SetUp(const KxVec3 &pos, const KxAtt3 &att, const KxMatrix4x4 &m);    // m × placement
    static void SetUpLF(const KxVec3 &pos, const KxAtt3 &att, const KxMatrix4x4 &m);  // the same, z row negated (left-handed camera)
    static KxMatrix4x4 GetCurrent(void);                                              // the vari-colour 3D renderer's model-view, read back into row order
    static void ToColumnOrder(double columnOrder[16], const KxMatrix4x4 &m);
};

#endif
