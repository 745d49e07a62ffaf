#ifndef KX_RENDER_KXVISUAL_H
#define KX_RENDER_KXVISUAL_H

#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxmatrix4x4.h"
#include "base/kxtextinputstream.h"
#include "base/kxvec3.h"
#include "render/kxshellextgl.h"
#include "shellext/kxshellext.h"

// A drawable model: it draws itself at a placement (position, then heading, pitch and bank)
// in an opaque pass and a transparent pass, and draws its shadow flattened by a plane
// matrix. Drawing flags: bit 0 (1) the opaque polygons, bit 1 (2) the transparent polygons
// and the light points. Drawing never changes the geometry; GPU buffers are made on the
// first draw that finds them not ready (also after a lost context). The approach-light
// requirement (VASI, PAPI) recolours a dynamic model's light unit by the angle it is seen
// under. Main thread only, with the OpenGL context current for every draw.
class KxVisual {
public:
    enum { SPECIAL_NONE = 0, SPECIAL_VASI = 1, SPECIAL_PAPI = 2 };
    static constexpr double shrinkRatio = 0.8;  // of the polygon outlines in the models' drawing buffers

    void SetVasiColor(const double &angle);  // VASI seen under angle (radians)
    void SetPapiColor(const double &angle);  // PAPI seen under angle (radians)

    virtual void Draw(const KxVec3 &pos, const KxAtt3 &att) const = 0;                 // placement as model-view, flags 3
    virtual void Draw(const KxMatrix4x4 &modelView, unsigned int drawFlag) const = 0;  // under a complete model-view matrix
    virtual void Draw(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &pos, const KxAtt3 &att,
                      unsigned int drawFlag) const = 0;  // viewed, culled by bounding box
    virtual void DrawShadow(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &pos, const KxAtt3 &att,
                            const KxMatrix4x4 &projPlnMat) const = 0;  // flattened by the plane matrix, in black

    // What both kinds of model share
    static KxMatrix4x4 MakePlacement(const KxVec3 &pos, const KxAtt3 &att);                                    // T(pos) RotateXZ(h) RotateZY(p) RotateXY(b)
    static KXBOOL IsBoxVisible(const KxShell &shl, const KxMatrix4x4 &modelView, const KxMatrix4x4 &projMat);  // the mesh's box may be in view
    static void PreparePolygonVbo(const KxShellExtWithVbo<KxShellExt> &shl);                                   // polygon units, when not ready
    static void PreparePlainPolygonVbo(const KxShellExtWithVbo<KxShellExt> &shl);                              // shadow units, when not ready
    static KxHasShellExtVboSet::RenderingOption OpaqueOption(void);                                            // solid polygons
    static KxHasShellExtVboSet::RenderingOption TransparentOption(void);                                       // transparent polygons and lights
    static KxHasShellExtVboSet::RenderingOption FlagOption(unsigned int drawFlag);                             // both by the flag bits
    static KxHasShellExtVboSet::RenderingOption ShadowOption(void);                                            // plain polygons

    // Draws the passes of a ready mesh placed by placement (model to world) in the view:
    // into the batch that gathers for viewMat, else at once under modelView (viewMat times
    // placement).
    static void RenderInView(const KxShellExtWithVbo<KxShellExt> &shl, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &placement, const KxMatrix4x4 &modelView,
                             KxHasShellExtVboSet::RenderingOption option);

protected:
    // The drawing buffer, made when no unit of either kind is ready.
    static KxShellExtDrawingBuffer &ReadyDrawingBuffer(const KxShellExtWithVbo<KxShellExt> &shl);

    KxVisual() = default;
    KxVisual(const KxVisual &) = default;
    KxVisual &operator=(const KxVisual &) = default;
    virtual ~KxVisual() = default;  // models are destroyed through their own type

    int specialRenderingRequirement = SPECIAL_NONE;
    double approachAngle = 0.0;  // radians; meaningful for VASI and PAPI
};

// The single-mesh model: one extended mesh with its GPU buffer set. The approach-light
// requirement has no effect on it.
class KxVisualSrf : public KxShellExtWithVbo<KxShellExt>, public KxVisual {
public:
    KxVisualSrf() = default;                          // empty
    KxVisualSrf(const KxVisualSrf &from);             // a copy of the mesh; no GPU buffers
    KxVisualSrf &operator=(const KxVisualSrf &from);  // releases the GPU buffers, then copies the mesh

    KXRESULT Load(KxTextInputStream &in);  // empties, then reads a whole mesh text; the reader's result
    void CleanUp(void);                    // empties the GPU buffers and the mesh

    void Draw(const KxVec3 &pos, const KxAtt3 &att) const override;
    void Draw(const KxMatrix4x4 &modelView, unsigned int drawFlag) const override;
    void Draw(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &pos, const KxAtt3 &att, unsigned int drawFlag) const override;
    void DrawShadow(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &pos, const KxAtt3 &att, const KxMatrix4x4 &projPlnMat) const override;
};

#endif
