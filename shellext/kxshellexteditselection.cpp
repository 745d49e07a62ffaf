/*
 * Builds, copies and moves the editable mesh, keeps its selection and file name, and reads meshes
 * from several file formats. Copies and moves go through the KxShellExt part, so the source's undo
 * log never comes along. The selection is held as lists of search keys rather than handles:
 * selecting turns handles into keys, and the getters look each key up again and leave out those
 * that find nothing. MergeSrf makes its reading undoable by noting the live items beforehand and
 * recording those that are new afterwards.
 */
#include <stdio.h>

#include "base/kxprintf.h"
#include "shell/kxshellsearch.h"
#include "shellext/kxshellextdxfreader.h"
#include "shellext/kxshellextedit.h"
#include "shellext/kxshellexteditrecord.h"
#include "shellext/kxshellextfilekind.h"
#include "shellext/kxshellextobjreader.h"
#include "shellext/kxshellextoffreader.h"
#include "shellext/kxshellextreader.h"

// ---- Construction and assignment ----

KxShellExtEdit::KxShellExtEdit()
{
    CommonInitializer();
}

KxShellExtEdit::KxShellExtEdit(const KxShellExtEdit &from) : KxShellExt()
{
    CommonInitializer();
    KxShellExt::CopyFrom(from);
}

KxShellExtEdit::KxShellExtEdit(KxShellExtEdit &&from) : KxShellExt()
{
    CommonInitializer();
    // Must come before TakeOverContents: the records name items by handle, and those items leave
    // from with the move.
    from.CleanUpEditLog();
    TakeOverContents(from);
}

KxShellExtEdit::KxShellExtEdit(const KxShellExt &from)
{
    CommonInitializer();
    KxShellExt::CopyFrom(from);
}

KxShellExtEdit::KxShellExtEdit(KxShellExt &&from)
{
    CommonInitializer();
    TakeOverContents(from);
}

KxShellExtEdit &KxShellExtEdit::operator=(const KxShellExtEdit &from)
{
    // The cast picks the KxShellExt overload; without it the call would resolve to this same
    // operator and recurse without end.
    return operator=(static_cast<const KxShellExt &>(from));
}

// The source's log would name items it no longer holds, so it is emptied first.
KxShellExtEdit &KxShellExtEdit::operator=(KxShellExtEdit &&from)
{
    // A move onto itself must keep the log, since the operator called below then leaves the mesh
    // as it is.
    if (&from != this) {
        from.CleanUpEditLog();
    }
    return operator=(static_cast<KxShellExt &&>(from));
}

KxShellExtEdit &KxShellExtEdit::operator=(const KxShellExt &from)
{
    if (&from != this) {
        // The old items go first, and with them the log, whose records would otherwise name items
        // the copy has replaced.
        CleanUp();
        KxShellExt::CopyFrom(from);
    }
    return *this;
}

KxShellExtEdit &KxShellExtEdit::operator=(KxShellExt &&from)
{
    if (&from != this) {
        CleanUp();
        TakeOverContents(from);
    }
    return *this;
}

// Moving takes the source's search tables along (or none); the selection needs search.
void KxShellExtEdit::TakeOverContents(KxShellExt &from)
{
    KxShellExt::MoveFrom(from);
    if (IsSearchEnabled() != KXTRUE) {
        EnableSearch();
    }
}

// ---- Selection ----

template <class H>
void KxShellExtEdit::SelectKeys(KxArray<unsigned int, 1> &keys, KXBOOL append, int n, const H hd[]) const
{
    // Any append other than KXTRUE empties the list first, so n = 0 then clears the selection.
    // Keys are appended without a search for duplicates: a list of [5] to which the item with key
    // 5 is added becomes [5, 5].
    if (append != KXTRUE) {
        keys.CleanUp();
    }
    for (int i = 0; i < n; ++i) {
        keys.AppendItem(GetSearchKey(hd[i]));
    }
}

// Turns keys back into handles with find, in the order they were selected. A null result is left
// out of the answer but its key stays in keys, so the item shows up again once find knows it. With
// keys [3, 8, 3] and nothing found for 8, the answer is the item of key 3 twice.
template <class H, class Find>
KxArray<H> KxShellExtEdit::FindSelected(const KxArray<unsigned int, 1> &keys, Find find) const
{
    KxArray<H> found;
    for (unsigned int key : keys) {
        const H hd = find(key);
        if (!hd.IsNull()) {
            found.AppendItem(hd);
        }
    }
    return found;
}

// Replaces the selected vertices and leaves the lists of the other kinds alone, so vertices and
// polygons can be selected together. The handles are not checked, and no undo record is made here.
KXRESULT KxShellExtEdit::SelectVertex(int n, const VertexHandle vtHd[])
{
    SelectKeys(selectedVertexKey, KXFALSE, n, vtHd);
    return KXOK;
}

KXRESULT KxShellExtEdit::SelectVertex(const KxConstArrayMask<VertexHandle> &vtHd)
{
    return SelectVertex((int)vtHd.GetN(), vtHd.GetArray());
}

KXRESULT KxShellExtEdit::SelectPolygon(int n, const PolygonHandle plHd[])
{
    SelectKeys(selectedPolygonKey, KXFALSE, n, plHd);
    return KXOK;
}

KXRESULT KxShellExtEdit::SelectPolygon(const KxConstArrayMask<PolygonHandle> &plHd)
{
    return SelectPolygon((int)plHd.GetN(), plHd.GetArray());
}

KXRESULT KxShellExtEdit::SelectConstEdge(int n, const ConstEdgeHandle ceHd[])
{
    SelectKeys(selectedConstEdgeKey, KXFALSE, n, ceHd);
    return KXOK;
}

KXRESULT KxShellExtEdit::SelectConstEdge(const KxConstArrayMask<ConstEdgeHandle> &ceHd)
{
    return SelectConstEdge((int)ceHd.GetN(), ceHd.GetArray());
}

KXRESULT KxShellExtEdit::SelectFaceGroup(int n, const FaceGroupHandle fgHd[])
{
    SelectKeys(selectedFaceGroupKey, KXFALSE, n, fgHd);
    return KXOK;
}

KXRESULT KxShellExtEdit::SelectFaceGroup(const KxConstArrayMask<FaceGroupHandle> &fgHd)
{
    return SelectFaceGroup((int)fgHd.GetN(), fgHd.GetArray());
}

KXRESULT KxShellExtEdit::AddSelectedVertex(int n, const VertexHandle vtHd[])
{
    SelectKeys(selectedVertexKey, KXTRUE, n, vtHd);
    return KXOK;
}

KXRESULT KxShellExtEdit::AddSelectedVertex(const KxConstArrayMask<VertexHandle> &vtHd)
{
    return AddSelectedVertex((int)vtHd.GetN(), vtHd.GetArray());
}

KXRESULT KxShellExtEdit::AddSelectedPolygon(int n, const PolygonHandle plHd[])
{
    SelectKeys(selectedPolygonKey, KXTRUE, n, plHd);
    return KXOK;
}

KXRESULT KxShellExtEdit::AddSelectedPolygon(const KxConstArrayMask<PolygonHandle> &plHd)
{
    return AddSelectedPolygon((int)plHd.GetN(), plHd.GetArray());
}

KXRESULT KxShellExtEdit::AddSelectedConstEdge(int n, const ConstEdgeHandle ceHd[])
{
    SelectKeys(selectedConstEdgeKey, KXTRUE, n, ceHd);
    return KXOK;
}

KXRESULT KxShellExtEdit::AddSelectedConstEdge(const KxConstArrayMask<ConstEdgeHandle> &ceHd)
{
    return AddSelectedConstEdge((int)ceHd.GetN(), ceHd.GetArray());
}

KXRESULT KxShellExtEdit::AddSelectedFaceGroup(int n, const FaceGroupHandle fgHd[])
{
    SelectKeys(selectedFaceGroupKey, KXTRUE, n, fgHd);
    return KXOK;
}

KXRESULT KxShellExtEdit::AddSelectedFaceGroup(const KxConstArrayMask<FaceGroupHandle> &fgHd)
{
    return AddSelectedFaceGroup((int)fgHd.GetN(), fgHd.GetArray());
}

// A frozen vertex or polygon is out of the search table, so it drops out of the answer
// while its key stays selected.
KxArray<KxShellExt::VertexHandle> KxShellExtEdit::GetSelectedVertex(void) const
{
    const KxShellSearchTable *table = GetSearchTable();
    // Without a table the answer is an empty list plus a printed message, so a caller cannot tell
    // it from an empty selection by the return value.
    if (table == nullptr) {
        KxPrintf("%s %d\n", "GetSelectedVertex", __LINE__);
        KxPrintf("Search Table must be enabled for this function.\n");
        return KxArray<VertexHandle>();
    }
    return FindSelected<VertexHandle>(selectedVertexKey, [&](unsigned int key) { return table->FindVertex(*this, key); });
}

KxArray<KxShellExt::PolygonHandle> KxShellExtEdit::GetSelectedPolygon(void) const
{
    const KxShellSearchTable *table = GetSearchTable();
    if (table == nullptr) {
        KxPrintf("%s %d\n", "GetSelectedPolygon", __LINE__);
        KxPrintf("Search Table must be enabled for this function.\n");
        return KxArray<PolygonHandle>();
    }
    return FindSelected<PolygonHandle>(selectedPolygonKey, [&](unsigned int key) { return table->FindPolygon(*this, key); });
}

KxArray<KxShellExt::ConstEdgeHandle> KxShellExtEdit::GetSelectedConstEdge(void) const
{
    // The key is looked up through FindConstEdge instead of GetSearchTable, so no table is
    // demanded here and nothing is printed.
    return FindSelected<ConstEdgeHandle>(selectedConstEdgeKey, [&](unsigned int key) { return FindConstEdge(key); });
}

KxArray<KxShellExt::FaceGroupHandle> KxShellExtEdit::GetSelectedFaceGroup(void) const
{
    return FindSelected<FaceGroupHandle>(selectedFaceGroupKey, [&](unsigned int key) { return FindFaceGroup(key); });
}

// ---- File name ----

void KxShellExtEdit::SetFileName(const wchar_t fn[]) const
{
    // fn may be the pointer GetFileName returned, which is already the stored name; the test
    // avoids setting the string from its own buffer.
    if (fn != fileName.Txt()) {
        fileName.Set(fn);
    }
}

void KxShellExtEdit::SetFileName(const char fn[]) const
{
    fileName.SetUTF8String(fn);
}

const wchar_t *KxShellExtEdit::GetFileName(void) const
{
    // The pointer belongs to fileName, so it should not be kept across a SetFileName; the
    // overloads below leave the text in the caller's string instead.
    return fileName.Txt();
}

const wchar_t *KxShellExtEdit::GetFileName(KxWString &fn) const
{
    fn = fileName;
    return fn.Txt();
}

const char *KxShellExtEdit::GetFileName(KxString &fn) const
{
    fn.EncodeUTF8(fileName.Txt());
    return fn.Txt();
}

// ---- Loaders ----

KXRESULT KxShellExtEdit::LoadObj(const char fn[])
{
    return KxShellExtReadTextFile(*this, fn, KxShellExtTextKind::obj, KXFALSE, "KxShellExtEdit::LoadObj()");
}

KXRESULT KxShellExtEdit::LoadObj(KxTextInputStream &in)
{
    // Both sources of face groups are switched on for a stream; the overload taking a file name
    // leaves its options to KxShellExtReadTextFile.
    KxShellExtObjReader::ReadOption option;
    option.faceGroupFromSmoothingGroup = KXTRUE;
    option.faceGroupFromGroup = KXTRUE;
    return KxShellExtObjReader().ReadObj(*this, in, option);
}

KXRESULT KxShellExtEdit::LoadOff(const char fn[])
{
    return KxShellExtReadTextFile(*this, fn, KxShellExtTextKind::off, KXFALSE, "KxShellExtEdit::LoadOff()");
}

KXRESULT KxShellExtEdit::LoadOff(KxTextInputStream &in)
{
    return KxShellExtOffReader().ReadOff(*this, in);
}

KXRESULT KxShellExtEdit::LoadDxf(const char fn[])
{
    return KxShellExtReadTextFile(*this, fn, KxShellExtTextKind::dxf, KXFALSE, "KxShellExtEdit::LoadDxf()");
}

KXRESULT KxShellExtEdit::LoadDxf(KxTextInputStream &in)
{
    return KxShellExtDxfReader().ReadDxf(*this, in);
}

// Replacing the mesh empties the log with it: its records name items that are gone.
KXRESULT KxShellExtEdit::LoadStl(const char fn[])
{
    // The emptying is passed as a callback, so ReplaceByStl chooses when the old mesh goes. The
    // lambda calls CleanUp on this object, which is what takes the log along.
    return ReplaceByStl(fn, [this]() { CleanUp(); });
}

KXRESULT KxShellExtEdit::LoadSrf(const char fn[])
{
    return KxShellExtReadTextFile(*this, fn, KxShellExtTextKind::srf, KXFALSE, "KxShellExtEdit::LoadSrf()");
}

KXRESULT KxShellExtEdit::LoadSrf(KxTextInputStream &in)
{
    // Calls the reader's MergeSrf, not the member function below, so the four undo records of that
    // member are not made.
    return KxShellExtReader().MergeSrf(*this, in);
}

// Reads like LoadSrf, then records every vertex, polygon, const edge and face group that
// was not live before as one step of four records (appended even when empty); undoing it
// takes the face groups away first and the vertices last. Metadata is not recorded.
KXRESULT KxShellExtEdit::MergeSrf(KxTextInputStream &in)
{
    StopIncUndo oneStep(this);
    // These stores have to be filled before the reader runs, because afterwards nothing marks an
    // item as new. They are filled even when takeEditLog is off.
    KxShellVertexStore oldVertex(*this);
    KxShellPolygonStore oldPolygon(*this);
    ConstEdgeStore oldConstEdge(*this);
    FaceGroupStore oldFaceGroup(*this);
    for (VertexHandle vtHd : AllVertex()) {
        oldVertex.Add(vtHd);
    }
    for (PolygonHandle plHd : AllPolygon()) {
        oldPolygon.Add(plHd);
    }
    // The handle starts out null, from which the first move leads to the first const edge.
    for (ConstEdgeHandle ceHd; MoveToNextConstEdge(ceHd) == KXOK;) {
        oldConstEdge.Add(ceHd);
    }
    for (FaceGroupHandle fgHd; MoveToNextFaceGroup(fgHd) == KXOK;) {
        oldFaceGroup.Add(fgHd);
    }
    // The result is only passed on at the end. Records are made after a failed read too, so items
    // added before the failure can still be undone.
    const KXRESULT res = KxShellExtReader().MergeSrf(*this, in);
    if (takeEditLog == KXTRUE) {
        UndoAddVertex *vertex = new UndoAddVertex;
        for (VertexHandle vtHd : AllVertex()) {
            // If A and B were live before the read and A, B and C are live now, only C goes into
            // the record.
            if (oldVertex.IsIncluded(vtHd) != KXTRUE) {
                vertex->hd.AppendItem(vtHd);
            }
        }
        // Nothing here deletes the record after this call; from now on it is the log's.
        AddUndo(vertex);
        UndoAddPolygon *polygon = new UndoAddPolygon;
        for (PolygonHandle plHd : AllPolygon()) {
            if (oldPolygon.IsIncluded(plHd) != KXTRUE) {
                polygon->hd.AppendItem(plHd);
            }
        }
        AddUndo(polygon);
        UndoAddMultiConstEdge *constEdge = new UndoAddMultiConstEdge;
        for (ConstEdgeHandle ceHd; MoveToNextConstEdge(ceHd) == KXOK;) {
            if (oldConstEdge.IsIncluded(ceHd) != KXTRUE) {
                constEdge->hd.AppendItem(ceHd);
            }
        }
        AddUndo(constEdge);
        UndoAddMultiFaceGroup *faceGroup = new UndoAddMultiFaceGroup;
        for (FaceGroupHandle fgHd; MoveToNextFaceGroup(fgHd) == KXOK;) {
            if (oldFaceGroup.IsIncluded(fgHd) != KXTRUE) {
                faceGroup->hd.AppendItem(fgHd);
            }
        }
        AddUndo(faceGroup);
    }
    return res;
}
