#ifndef KX_SHELLEXT_KXSHELLEXTEDITRECORD_H
#define KX_SHELLEXT_KXSHELLEXTEDITRECORD_H

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "shellext/kxshellextedit.h"

// The undo record kinds of KxShellExtEdit. Each holds what its edit operation gave it and
// acts on the mesh through the KxShellExt part (never through the logged operations, so
// undoing appends nothing); results of those calls are not looked at. Where a kind holds an
// old and a new value, Undo applies the old one and Redo the new one. Additions and
// deletions freeze and melt their items; an addition discards what it froze when it can
// never be redone again, a deletion when it can never be undone again.
//
// Implemented in kxshellexteditrecord.cpp.

// Freezing, melting and discarding of each item kind, through the KxShellExt part.
struct KxShellExtEditItemOps {
    static void Freeze(KxShellExt &shl, KxShellExt::VertexHandle vtHd);         // FreezeVertex
    static void Melt(KxShellExt &shl, KxShellExt::VertexHandle vtHd);           // MeltVertex
    static void Discard(KxShellExt &shl, KxShellExt::VertexHandle vtHd);        // DeleteFrozenVertex
    static void Freeze(KxShellExt &shl, KxShellExt::PolygonHandle plHd);        // FreezePolygon
    static void Melt(KxShellExt &shl, KxShellExt::PolygonHandle plHd);          // MeltPolygon
    static void Discard(KxShellExt &shl, KxShellExt::PolygonHandle plHd);       // DeleteFrozenPolygon
    static void Freeze(KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd);      // FreezeConstEdge
    static void Melt(KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd);        // MeltConstEdge
    static void Discard(KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd);     // DeleteFrozenConstEdge
    static void Freeze(KxShellExt &shl, KxShellExt::FaceGroupHandle fgHd);      // FreezeFaceGroup
    static void Melt(KxShellExt &shl, KxShellExt::FaceGroupHandle fgHd);        // MeltFaceGroup
    static void Discard(KxShellExt &shl, KxShellExt::FaceGroupHandle fgHd);     // DeleteFrozenFaceGroup
    static void Freeze(KxShellExt &shl, KxShellExtEdit::MetaDataHandle mdHd);   // FreezeMetaData
    static void Melt(KxShellExt &shl, KxShellExtEdit::MetaDataHandle mdHd);     // MeltMetaData
    static void Discard(KxShellExt &shl, KxShellExtEdit::MetaDataHandle mdHd);  // DeleteFrozenMetaData
};

// A list of items of one kind and the three soft operations over it, forward (first to
// last) or backward.
template <class H>
class KxShellExtEditItemRecord : public KxShellExtEdit::EditLog {
public:
    KxArray<H, 1> hd;

protected:
    void FreezeAll(KxShellExtEdit *shl, bool backward) const;  // every item, in that direction
    void MeltAll(KxShellExtEdit *shl) const;                   // every item, forward
    void DiscardAll(KxShellExtEdit *shl) const;                // every item, forward
};

// An addition: Undo freezes, Redo melts, and the items frozen by an undo are discarded when
// the record leaves the undone side.
template <class H, bool undoBackward>
class KxShellExtEditAdditionRecord : public KxShellExtEditItemRecord<H> {
public:
    void Undo(KxShellExtEdit *shl) override { this->FreezeAll(shl, undoBackward); }
    void Redo(KxShellExtEdit *shl) override { this->MeltAll(shl); }
    void NeverBeRedoneAgain(KxShellExtEdit *shl) override { this->DiscardAll(shl); }
};

// A deletion: Undo melts, Redo freezes, and the deleted items are discarded when the record
// leaves the done side.
template <class H, bool redoBackward>
class KxShellExtEditDeletionRecord : public KxShellExtEditItemRecord<H> {
public:
    void Undo(KxShellExtEdit *shl) override { this->MeltAll(shl); }
    void Redo(KxShellExtEdit *shl) override { this->FreezeAll(shl, redoBackward); }
    void NeverBeUndoneAgain(KxShellExtEdit *shl) override { this->DiscardAll(shl); }
};

class KxShellExtEdit::UndoAddVertex : public KxShellExtEditAdditionRecord<VertexHandle, true> {};
class KxShellExtEdit::UndoDeleteVertex : public KxShellExtEditDeletionRecord<VertexHandle, true> {};
class KxShellExtEdit::UndoAddPolygon : public KxShellExtEditAdditionRecord<PolygonHandle, true> {};
class KxShellExtEdit::UndoDeletePolygon : public KxShellExtEditDeletionRecord<PolygonHandle, false> {};
class KxShellExtEdit::UndoAddConstEdge : public KxShellExtEditAdditionRecord<ConstEdgeHandle, false> {};
class KxShellExtEdit::UndoAddMultiConstEdge : public KxShellExtEditAdditionRecord<ConstEdgeHandle, false> {};
class KxShellExtEdit::UndoDeleteMultiConstEdge : public KxShellExtEditDeletionRecord<ConstEdgeHandle, false> {};
class KxShellExtEdit::UndoAddFaceGroup : public KxShellExtEditAdditionRecord<FaceGroupHandle, false> {};
class KxShellExtEdit::UndoAddMultiFaceGroup : public KxShellExtEditAdditionRecord<FaceGroupHandle, false> {};
class KxShellExtEdit::UndoDeleteFaceGroup : public KxShellExtEditDeletionRecord<FaceGroupHandle, false> {};
class KxShellExtEdit::UndoAddMetaData : public KxShellExtEditAdditionRecord<MetaDataHandle, false> {};
class KxShellExtEdit::UndoDeleteMetaData : public KxShellExtEditDeletionRecord<MetaDataHandle, false> {};

// One item's value before and after: Undo applies oldValue, Redo newValue.
template <class H, class V, void (*Apply)(KxShellExt &, H, const V &)>
class KxShellExtEditValueRecord : public KxShellExtEdit::EditLog {
public:
    void Undo(KxShellExtEdit *shl) override { Apply(*shl, hd, oldValue); }
    void Redo(KxShellExtEdit *shl) override { Apply(*shl, hd, newValue); }

    H hd;
    V oldValue, newValue;
};

// Values of several items: index i applies to item i, up to the shorter of the lists.
template <class H, class V, void (*Apply)(KxShellExt &, H, const V &)>
class KxShellExtEditMultiValueRecord : public KxShellExtEdit::EditLog {
public:
    void Undo(KxShellExtEdit *shl) override { ApplyAll(*shl, oldValue); }
    void Redo(KxShellExtEdit *shl) override { ApplyAll(*shl, newValue); }

    KxArray<H, 1> hd;
    KxArray<V, 1> oldValue, newValue;

private:
    void ApplyAll(KxShellExt &shl, const KxArray<V, 1> &value) const
    {
        for (long i = 0; i < (long)hd.GetN() && i < (long)value.GetN(); ++i) {
            Apply(shl, hd[i], value[i]);
        }
    }
};

// A const edge's chain with its loop flag.
struct KxShellExtEditConstEdgeChain {
    KxArray<KxShellExt::VertexHandle, 1> vtHd;
    KXBOOL isLoop = KXFALSE;
};

// How each value kind is applied to the mesh.
struct KxShellExtEditApply {
    static void VertexPosition(KxShellExt &shl, KxShellExt::VertexHandle vtHd, const KxVec3 &pos);                                 // ModifyVertexPosition
    static void VertexAttrib(KxShellExt &shl, KxShellExt::VertexHandle vtHd, const KxShellExt::VertexAttrib &attrib);              // CopyFrom into the record
    static void PolygonVertex(KxShellExt &shl, KxShellExt::PolygonHandle plHd, const KxArray<KxShellExt::VertexHandle, 1> &vtHd);  // SetPolygonVertex
    static void PolygonColor(KxShellExt &shl, KxShellExt::PolygonHandle plHd, const KxColor &col);                                 // SetColorOfPolygon
    static void PolygonAttrib(KxShellExt &shl, KxShellExt::PolygonHandle plHd, const KxShellExt::PolygonAttrib &attrib);           // CopyFrom into the record
    static void PolygonNormal(KxShellExt &shl, KxShellExt::PolygonHandle plHd, const KxVec3 &nom);                                 // SetNormalOfPolygon
    static void ConstEdgeIsLoop(KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd, const KXBOOL &isLoop);                          // SetConstEdgeIsLoop
    static void ConstEdgeIsCrease(KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd, const KXBOOL &crease);                        // SetConstEdgeIsCrease
    static void ConstEdgeChain(KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd, const KxShellExtEditConstEdgeChain &chain);      // ModifyConstEdge
    static void ConstEdgeLabel(KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd, const KxString &label);                          // SetConstEdgeLabel
    static void ConstEdgeAttrib(KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd, const KxShellExt::ConstEdgeAttrib &attrib);     // SetConstEdgeAttrib
    static void FaceGroupMembers(KxShellExt &shl, KxShellExt::FaceGroupHandle fgHd, const KxArray<KxShellExt::PolygonHandle, 1> &plHd);  // ModifyFaceGroup
    static void FaceGroupAttrib(KxShellExt &shl, KxShellExt::FaceGroupHandle fgHd, const KxShellExt::FaceGroupAttrib &attrib);           // SetFaceGroupAttrib
    static void FaceGroupLabel(KxShellExt &shl, KxShellExt::FaceGroupHandle fgHd, const KxString &label);                                // SetFaceGroupLabel
    static void MetaDataValue(KxShellExt &shl, KxShellExtEdit::MetaDataHandle mdHd, const KxString &value);                              // SetMetaDataValue
};

class KxShellExtEdit::UndoSetVertexPosition : public KxShellExtEditValueRecord<VertexHandle, KxVec3, &KxShellExtEditApply::VertexPosition> {};
class KxShellExtEdit::UndoSetMultiVertexPosition : public KxShellExtEditMultiValueRecord<VertexHandle, KxVec3, &KxShellExtEditApply::VertexPosition> {};
class KxShellExtEdit::UndoChangeVertexAttrib : public KxShellExtEditValueRecord<VertexHandle, VertexAttrib, &KxShellExtEditApply::VertexAttrib> {};
class KxShellExtEdit::UndoVertexAttribChange : public KxShellExtEditValueRecord<VertexHandle, VertexAttrib, &KxShellExtEditApply::VertexAttrib> {};
class KxShellExtEdit::UndoSetPolygonVertex : public KxShellExtEditValueRecord<PolygonHandle, KxArray<VertexHandle, 1>, &KxShellExtEditApply::PolygonVertex> {};
class KxShellExtEdit::UndoSetPolygonColor : public KxShellExtEditMultiValueRecord<PolygonHandle, KxColor, &KxShellExtEditApply::PolygonColor> {};
class KxShellExtEdit::UndoChangePolygonAttrib : public KxShellExtEditValueRecord<PolygonHandle, PolygonAttrib, &KxShellExtEditApply::PolygonAttrib> {};
class KxShellExtEdit::UndoSetPolygonNormal : public KxShellExtEditMultiValueRecord<PolygonHandle, KxVec3, &KxShellExtEditApply::PolygonNormal> {};
class KxShellExtEdit::UndoSetConstEdgeIsLoop : public KxShellExtEditValueRecord<ConstEdgeHandle, KXBOOL, &KxShellExtEditApply::ConstEdgeIsLoop> {};
class KxShellExtEdit::UndoSetConstEdgeIsCrease : public KxShellExtEditValueRecord<ConstEdgeHandle, KXBOOL, &KxShellExtEditApply::ConstEdgeIsCrease> {};
class KxShellExtEdit::UndoModifyConstEdge
    : public KxShellExtEditValueRecord<ConstEdgeHandle, KxShellExtEditConstEdgeChain, &KxShellExtEditApply::ConstEdgeChain> {};
class KxShellExtEdit::UndoSetConstEdgeLabel : public KxShellExtEditValueRecord<ConstEdgeHandle, KxString, &KxShellExtEditApply::ConstEdgeLabel> {};
class KxShellExtEdit::UndoSetConstEdgeAttrib : public KxShellExtEditValueRecord<ConstEdgeHandle, ConstEdgeAttrib, &KxShellExtEditApply::ConstEdgeAttrib> {};
class KxShellExtEdit::UndoModifyFaceGroup
    : public KxShellExtEditValueRecord<FaceGroupHandle, KxArray<PolygonHandle, 1>, &KxShellExtEditApply::FaceGroupMembers> {};
class KxShellExtEdit::UndoSetFaceGroupAttrib : public KxShellExtEditValueRecord<FaceGroupHandle, FaceGroupAttrib, &KxShellExtEditApply::FaceGroupAttrib> {};
class KxShellExtEdit::UndoSetFaceGroupLabel : public KxShellExtEditValueRecord<FaceGroupHandle, KxString, &KxShellExtEditApply::FaceGroupLabel> {};
class KxShellExtEdit::UndoSetMetaDataValue : public KxShellExtEditValueRecord<MetaDataHandle, KxString, &KxShellExtEditApply::MetaDataValue> {};

// Polygons taken out of their face groups: Undo puts each back into its group, Redo takes
// them all out again at once.
class KxShellExtEdit::UndoDeleteFaceGroupPolygon : public KxShellExtEdit::EditLog {
public:
    void Undo(KxShellExtEdit *shl) override;
    void Redo(KxShellExtEdit *shl) override;

    KxArray<KxPair<FaceGroupHandle, PolygonHandle>, 1> pairs;  // group and the polygon taken from it
};

// Names a step: prints "Undoing: " or "Redoing: " with the message.
class KxShellExtEdit::UndoPrintMessage : public KxShellExtEdit::EditLog {
public:
    void Undo(KxShellExtEdit *shl) override;
    void Redo(KxShellExtEdit *shl) override;

    KxString message;
};

// The selection at the start of a step; undoing and redoing both set it back.
class KxShellExtEdit::UndoRememberSelection : public KxShellExtEdit::EditLog {
public:
    UndoRememberSelection();  // a selection record
    void Undo(KxShellExtEdit *shl) override;
    void Redo(KxShellExtEdit *shl) override;
    void CaptureSelection(const KxShellExtEdit *shl);  // copies the mesh's five lists
    void SetSelection(KxShellExtEdit *shl) const;      // copies the five lists into the mesh

    KxArray<unsigned int, 1> selectedVertexKey, selectedPolygonKey, selectedConstEdgeKey, selectedFaceGroupKey, extraSelectionKey;
};

template <class H>
void KxShellExtEditItemRecord<H>::FreezeAll(KxShellExtEdit *shl, bool backward) const
{
    const long n = (long)hd.GetN();
    for (long k = 0; k < n; ++k) {
        KxShellExtEditItemOps::Freeze(*shl, hd[backward ? n - 1 - k : k]);
    }
}

template <class H>
void KxShellExtEditItemRecord<H>::MeltAll(KxShellExtEdit *shl) const
{
    for (const H &h : hd) {
        KxShellExtEditItemOps::Melt(*shl, h);
    }
}

template <class H>
void KxShellExtEditItemRecord<H>::DiscardAll(KxShellExtEdit *shl) const
{
    for (const H &h : hd) {
        KxShellExtEditItemOps::Discard(*shl, h);
    }
}

#endif
