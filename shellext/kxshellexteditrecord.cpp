/*
 * Turns the replay of an edit into calls on KxShellExt, and implements the records that need code
 * of their own. The Freeze, Melt and Discard overloads are chosen by handle type, and the
 * KxShellExtEditApply functions share one parameter shape of mesh, handle and value, so the same
 * calling code can serve different item kinds. The records further down are driven by
 * KxShellExtEdit::Undo and Redo, which move undoPtr and redoPtr themselves; a record's own Undo or
 * Redo must therefore leave the log alone.
 */
#include "shellext/kxshellexteditrecord.h"

#include "base/kxprintf.h"

// ---- Soft operations of each item kind ----

void KxShellExtEditItemOps::Freeze(KxShellExt &shl, KxShellExt::VertexHandle vtHd)
{
    shl.FreezeVertex(vtHd);
}

void KxShellExtEditItemOps::Melt(KxShellExt &shl, KxShellExt::VertexHandle vtHd)
{
    shl.MeltVertex(vtHd);
}

void KxShellExtEditItemOps::Discard(KxShellExt &shl, KxShellExt::VertexHandle vtHd)
{
    shl.DeleteFrozenVertex(vtHd);
}

void KxShellExtEditItemOps::Freeze(KxShellExt &shl, KxShellExt::PolygonHandle plHd)
{
    shl.FreezePolygon(plHd);
}

void KxShellExtEditItemOps::Melt(KxShellExt &shl, KxShellExt::PolygonHandle plHd)
{
    shl.MeltPolygon(plHd);
}

void KxShellExtEditItemOps::Discard(KxShellExt &shl, KxShellExt::PolygonHandle plHd)
{
    shl.DeleteFrozenPolygon(plHd);
}

void KxShellExtEditItemOps::Freeze(KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd)
{
    shl.FreezeConstEdge(ceHd);
}

void KxShellExtEditItemOps::Melt(KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd)
{
    shl.MeltConstEdge(ceHd);
}

void KxShellExtEditItemOps::Discard(KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd)
{
    shl.DeleteFrozenConstEdge(ceHd);
}

void KxShellExtEditItemOps::Freeze(KxShellExt &shl, KxShellExt::FaceGroupHandle fgHd)
{
    shl.FreezeFaceGroup(fgHd);
}

void KxShellExtEditItemOps::Melt(KxShellExt &shl, KxShellExt::FaceGroupHandle fgHd)
{
    shl.MeltFaceGroup(fgHd);
}

void KxShellExtEditItemOps::Discard(KxShellExt &shl, KxShellExt::FaceGroupHandle fgHd)
{
    shl.DeleteFrozenFaceGroup(fgHd);
}

void KxShellExtEditItemOps::Freeze(KxShellExt &shl, KxShellExtEdit::MetaDataHandle mdHd)
{
    shl.FreezeMetaData(mdHd);
}

void KxShellExtEditItemOps::Melt(KxShellExt &shl, KxShellExtEdit::MetaDataHandle mdHd)
{
    shl.MeltMetaData(mdHd);
}

void KxShellExtEditItemOps::Discard(KxShellExt &shl, KxShellExtEdit::MetaDataHandle mdHd)
{
    shl.DeleteFrozenMetaData(mdHd);
}

// ---- Values ----

void KxShellExtEditApply::VertexPosition(KxShellExt &shl, KxShellExt::VertexHandle vtHd, const KxVec3 &pos)
{
    shl.ModifyVertexPosition(vtHd, pos);
}

void KxShellExtEditApply::VertexAttrib(KxShellExt &shl, KxShellExt::VertexHandle vtHd, const KxShellExt::VertexAttrib &attrib)
{
    KxShellExt::VertexAttrib *to = shl.GetVertexAttrib(vtHd);
    // A vertex for which no attribute is returned is left as it is; otherwise the values are
    // copied into the mesh's own attribute object.
    if (to != nullptr) {
        to->CopyFrom(attrib);
    }
}

// The record's whole vertex list is passed, not a difference, so the result does not depend on the
// polygon's current vertices.
void KxShellExtEditApply::PolygonVertex(KxShellExt &shl, KxShellExt::PolygonHandle plHd, const KxArray<KxShellExt::VertexHandle, 1> &vtHd)
{
    shl.SetPolygonVertex(plHd, (int)vtHd.GetN(), vtHd.GetArray());
}

void KxShellExtEditApply::PolygonColor(KxShellExt &shl, KxShellExt::PolygonHandle plHd, const KxColor &col)
{
    shl.SetColorOfPolygon(plHd, col);
}

void KxShellExtEditApply::PolygonAttrib(KxShellExt &shl, KxShellExt::PolygonHandle plHd, const KxShellExt::PolygonAttrib &attrib)
{
    KxShellExt::PolygonAttrib *to = shl.GetEditablePolygonAttrib(plHd);
    if (to != nullptr) {
        to->CopyFrom(attrib);
    }
}

void KxShellExtEditApply::PolygonNormal(KxShellExt &shl, KxShellExt::PolygonHandle plHd, const KxVec3 &nom)
{
    shl.SetNormalOfPolygon(plHd, nom);
}

// The flag comes by reference only to keep the parameter shape of the other functions here.
void KxShellExtEditApply::ConstEdgeIsLoop(KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd, const KXBOOL &isLoop)
{
    shl.SetConstEdgeIsLoop(ceHd, isLoop);
}

void KxShellExtEditApply::ConstEdgeIsCrease(KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd, const KXBOOL &crease)
{
    shl.SetConstEdgeIsCrease(ceHd, crease);
}

// The vertices and the loop flag go in with one call, so the edge is never left with the new chain
// and the old flag.
void KxShellExtEditApply::ConstEdgeChain(KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd, const KxShellExtEditConstEdgeChain &chain)
{
    shl.ModifyConstEdge(ceHd, (int)chain.vtHd.GetN(), chain.vtHd.GetArray(), chain.isLoop);
}

void KxShellExtEditApply::ConstEdgeLabel(KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd, const KxString &label)
{
    shl.SetConstEdgeLabel(ceHd, label.Txt());
}

void KxShellExtEditApply::ConstEdgeAttrib(KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd, const KxShellExt::ConstEdgeAttrib &attrib)
{
    shl.SetConstEdgeAttrib(ceHd, attrib);
}

void KxShellExtEditApply::FaceGroupMembers(KxShellExt &shl, KxShellExt::FaceGroupHandle fgHd, const KxArray<KxShellExt::PolygonHandle, 1> &plHd)
{
    shl.ModifyFaceGroup(fgHd, (int)plHd.GetN(), plHd.GetArray());
}

void KxShellExtEditApply::FaceGroupAttrib(KxShellExt &shl, KxShellExt::FaceGroupHandle fgHd, const KxShellExt::FaceGroupAttrib &attrib)
{
    shl.SetFaceGroupAttrib(fgHd, attrib);
}

void KxShellExtEditApply::FaceGroupLabel(KxShellExt &shl, KxShellExt::FaceGroupHandle fgHd, const KxString &label)
{
    shl.SetFaceGroupLabel(fgHd, label.Txt());
}

void KxShellExtEditApply::MetaDataValue(KxShellExt &shl, KxShellExtEdit::MetaDataHandle mdHd, const KxString &value)
{
    shl.SetMetaDataValue(mdHd, value);
}

// ---- Other kinds ----

void KxShellExtEdit::UndoDeleteFaceGroupPolygon::Undo(KxShellExtEdit *shl)
{
    KxShellExt &ext = *shl;
    for (const KxPair<FaceGroupHandle, PolygonHandle> &pair : pairs) {
        // Each pair may name a different face group, so polygons go back one at a time, with the
        // address of pair.b serving as an array of length 1.
        ext.AddFaceGroupPolygon(pair.a, 1, &pair.b);
    }
}

void KxShellExtEdit::UndoDeleteFaceGroupPolygon::Redo(KxShellExtEdit *shl)
{
    KxArray<PolygonHandle, 1> plHd;
    for (const KxPair<FaceGroupHandle, PolygonHandle> &pair : pairs) {
        plHd.AppendItem(pair.b);
    }
    // Only the polygons are passed, not their groups. For pairs (g1, p1) and (g2, p1), Undo makes
    // two separate calls, while this sends the list p1, p1. The cast makes the name resolve in
    // KxShellExt rather than in KxShellExtEdit.
    static_cast<KxShellExt &>(*shl).DeleteFaceGroupPolygonMulti((int)plHd.GetN(), plHd.GetArray());
}

void KxShellExtEdit::UndoPrintMessage::Undo(KxShellExtEdit *)
{
    // The message is an argument and not the format, so a percent sign in it prints as it is.
    KxPrintf("Undoing: %s\n", message.Txt());
}

void KxShellExtEdit::UndoPrintMessage::Redo(KxShellExtEdit *)
{
    KxPrintf("Redoing: %s\n", message.Txt());
}

KxShellExtEdit::UndoRememberSelection::UndoRememberSelection()
{
    // The EditLog constructor sets this to KXFALSE. Undo, Redo and CurrentRecord tell selection
    // records from edits by this flag alone, not by type.
    selectionOnly = KXTRUE;
}

void KxShellExtEdit::UndoRememberSelection::Undo(KxShellExtEdit *shl)
{
    // Undo and Redo restore the same selection, because the record describes a point between steps
    // and not a change from one state to another.
    SetSelection(shl);
}

void KxShellExtEdit::UndoRememberSelection::Redo(KxShellExtEdit *shl)
{
    SetSelection(shl);
}

void KxShellExtEdit::UndoRememberSelection::CaptureSelection(const KxShellExtEdit *shl)
{
    selectedVertexKey = shl->selectedVertexKey;
    selectedPolygonKey = shl->selectedPolygonKey;
    selectedConstEdgeKey = shl->selectedConstEdgeKey;
    selectedFaceGroupKey = shl->selectedFaceGroupKey;
    extraSelectionKey = shl->extraSelectionKey;
}

void KxShellExtEdit::UndoRememberSelection::SetSelection(KxShellExtEdit *shl) const
{
    // The members are assigned directly and nothing is logged. An AddUndo during a redo would
    // delete the records still waiting to be redone.
    shl->selectedVertexKey = selectedVertexKey;
    shl->selectedPolygonKey = selectedPolygonKey;
    shl->selectedConstEdgeKey = selectedConstEdgeKey;
    shl->selectedFaceGroupKey = selectedFaceGroupKey;
    shl->extraSelectionKey = extraSelectionKey;
}
