/*
 * Places, culls and draws one mesh, and holds the steps that the other kind of model calls as
 * well. A position and attitude become a placement matrix, the view matrix is multiplied onto it,
 * and the mesh's bounding box is tested under the product. What passes has its GPU units made if
 * they are not ready, and is then added to the batch gathering for that view or rendered at once.
 * The units have to be ready before RenderInView, which does not make them itself.
 */
#include "render/kxvisual.h"

#include "geometry/kxviewvolume.h"
#include "render/kxshellextbatch.h"
#include "shellext/kxshellextdrawingbuffer.h"
#include "shellext/kxshellextreader.h"

// ---- what both kinds share ----

void KxVisual::SetVasiColor(const double &angle)
{
    specialRenderingRequirement = SPECIAL_VASI;
    approachAngle = angle;
}

void KxVisual::SetPapiColor(const double &angle)
{
    specialRenderingRequirement = SPECIAL_PAPI;
    approachAngle = angle;
}

KxMatrix4x4 KxVisual::MakePlacement(const KxVec3 &pos, const KxAtt3 &att)
{
    KxMatrix4x4 m;
    // Each call multiplies on the right, so a vertex meets the factors from last to first: bank,
    // pitch, heading, and the translation at the end. Translating later would turn the position
    // along with the model.
    m.Translate(pos);
    m.RotateXZ(att.h());
    m.RotateZY(att.p());
    m.RotateXY(att.b());
    return m;
}

KXBOOL KxVisual::IsBoxVisible(const KxShell &shl, const KxMatrix4x4 &modelView, const KxMatrix4x4 &projMat)
{
    KxVec3 box[2];
    shl.GetBoundingBox(box);
    return KxIsBoundingBoxVisible(box, modelView, projMat);
}

// Both kinds of units are filled from the drawing buffer, which stays as it was made (with the
// lights that a special rendering added) while units of either kind are ready: it is made
// again only when none is, so that an object's shadow and its view share one making.
KxShellExtDrawingBuffer &KxVisual::ReadyDrawingBuffer(const KxShellExtWithVbo<KxShellExt> &shl)
{
    KxShellExtDrawingBuffer *buf = shl.GetDrawingBuffer();
    if (shl.IsPolygonVboPrepared() != KXTRUE && shl.IsPlainPolygonVboPrepared() != KXTRUE) {
        buf->RemakePolygonBuffer(shl, shrinkRatio);
    }
    return *buf;
}

void KxVisual::PreparePolygonVbo(const KxShellExtWithVbo<KxShellExt> &shl)
{
    if (shl.IsPolygonVboPrepared() != KXTRUE) {
        shl.RemakePolygonVbo(shl.GetVboSet(), ReadyDrawingBuffer(shl));
    }
}

void KxVisual::PreparePlainPolygonVbo(const KxShellExtWithVbo<KxShellExt> &shl)
{
    if (shl.IsPlainPolygonVboPrepared() != KXTRUE) {
        shl.RemakePlainPolygonVbo(shl.GetVboSet(), ReadyDrawingBuffer(shl));
    }
}

KxHasShellExtVboSet::RenderingOption KxVisual::OpaqueOption(void)
{
    return FlagOption(1);
}

KxHasShellExtVboSet::RenderingOption KxVisual::TransparentOption(void)
{
    return FlagOption(2);
}

KxHasShellExtVboSet::RenderingOption KxVisual::FlagOption(unsigned int drawFlag)
{
    KxHasShellExtVboSet::RenderingOption option;
    option.solidPolygon = ((drawFlag & 1) != 0 ? KXTRUE : KXFALSE);
    option.transparentPolygon = ((drawFlag & 2) != 0 ? KXTRUE : KXFALSE);
    // Light points go with the transparent pass: flag 1 gives solid polygons alone, 2 gives
    // transparent polygons and lights, 3 gives all three, and 0 leaves them switched off.
    option.light = option.transparentPolygon;
    return option;
}

KxHasShellExtVboSet::RenderingOption KxVisual::ShadowOption(void)
{
    KxHasShellExtVboSet::RenderingOption option;
    option.plainPolygon = KXTRUE;
    return option;
}

void KxVisual::RenderInView(const KxShellExtWithVbo<KxShellExt> &shl, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &placement, const KxMatrix4x4 &modelView,
                            KxHasShellExtVboSet::RenderingOption option)
{
    KxShellExtBatch *batch = KxShellExtBatch::GetGathering(viewMat);
    if (batch != nullptr) {
        // The batch gets the placement without the view, as it was looked up by that view;
        // modelView is used only when nothing is gathering.
        batch->Add(*shl.GetDrawingBuffer(), placement, option);
    } else {
        shl.Render(modelView, option);
    }
}

// ---- the single-mesh model ----

KxVisualSrf::KxVisualSrf(const KxVisualSrf &from) : KxShellExtWithVbo<KxShellExt>(from), KxVisual(from) {}

KxVisualSrf &KxVisualSrf::operator=(const KxVisualSrf &from)
{
    KxShellExtWithVbo<KxShellExt>::operator=(from);
    KxVisual::operator=(from);
    return *this;
}

KXRESULT KxVisualSrf::Load(KxTextInputStream &in)
{
    CleanUp();
    KxShellExtReader reader;
    return reader.MergeSrf(*this, in);
}

void KxVisualSrf::CleanUp(void)
{
    GetVboSet().CleanUp();
    // The base is named because a plain CleanUp() here would call this method again without end.
    KxShellExt::CleanUp();
}

void KxVisualSrf::Draw(const KxVec3 &pos, const KxAtt3 &att) const
{
    Draw(MakePlacement(pos, att), 3);
}

void KxVisualSrf::Draw(const KxMatrix4x4 &modelView, unsigned int drawFlag) const
{
    PreparePolygonVbo(*this);
    if ((drawFlag & 1) != 0) {
        Render(modelView, OpaqueOption());
    }
    if ((drawFlag & 2) != 0) {
        Render(modelView, TransparentOption());
    }
}

void KxVisualSrf::Draw(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &pos, const KxAtt3 &att, unsigned int drawFlag) const
{
    const KxMatrix4x4 placement = MakePlacement(pos, att);
    KxMatrix4x4 modelView;
    KxMulMatrix(modelView, viewMat, placement);
    // Tested before the units are made, so a model that stays out of view costs no GPU buffer
    // here.
    if (IsBoxVisible(*this, modelView, projMat) != KXTRUE) {
        return;
    }
    PreparePolygonVbo(*this);
    RenderInView(*this, viewMat, placement, modelView, FlagOption(drawFlag));
}

void KxVisualSrf::DrawShadow(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &pos, const KxAtt3 &att, const KxMatrix4x4 &projPlnMat) const
{
    PreparePlainPolygonVbo(*this);
    KxMatrix4x4 flat, modelView;
    // The plane matrix stands left of the placement, so the model is posed in the world first and
    // flattened there; the culling below then tests the flattened box.
    KxMulMatrix(flat, projPlnMat, MakePlacement(pos, att));
    KxMulMatrix(modelView, viewMat, flat);
    if (IsBoxVisible(*this, modelView, projMat) != KXTRUE) {
        return;
    }
    RenderInView(*this, viewMat, flat, modelView, ShadowOption());
}
