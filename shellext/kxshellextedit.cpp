/*
 * Makes the edits of the extended mesh undoable. An operation typically opens a NewUndoLog, stores
 * the handle with the old and new values, calls the KxShellExt operation that makes the change
 * and, where that can fail, cancels the record from its result. The record reaches the log when
 * the scope ends, so after the change. The KxShellExt:: qualifier matters: the bare name would
 * call the recording operation again. Old values have to be read before the base call replaces
 * them. The overloads taking a KxConstArrayMask forward to the counted form, which does the work.
 */
#include "shellext/kxshellextedit.h"

#include "shellext/kxshellexteditrecord.h"

// Every operation makes its change through the KxShellExt part and fills a record made by
// NewUndoLog, which appends it when the operation returns (or deletes it when cancelled);
// with logging off no record is made.

// Changes one attribute record of a vertex or polygon in place, recording the whole record
// before and after (appended even when nothing changed); KXERR, and no record, when the item
// has none.
template <class Record, class H, class Attrib, class Set>
static KXRESULT ChangeAttribInPlace(KxShellExtEdit *shl, H hd, Attrib *attrib, Set set)
{
    // Tested before the record exists, so a missing item needs no cancel. The caller has already
    // looked the pointer up, and set writes through it straight into the mesh.
    if (attrib == nullptr) {
        return KXERR;
    }
    KxShellExtEdit::NewUndoLog<Record> undo(shl);
    if (undo.log != nullptr) {
        undo.log->hd = hd;
        undo.log->oldValue = *attrib;
    }
    set(*attrib);
    if (undo.log != nullptr) {
        undo.log->newValue = *attrib;
    }
    return KXOK;
}

// Sets the values of several items at once, with one record of their handles and of their
// values before and after. A record whose lists cannot be had is dropped, as with logging
// off, rather than filled past its storage; the items are set either way.
template <class Record, class H, class V, class Get, class Set>
static KXRESULT SetValuesLogged(KxShellExtEdit *shl, int n, const H hd[], const V value[], Get get, Set set)
{
    KxShellExtEdit::NewUndoLog<Record> undo(shl);
    // With n of 0 the lists stay as constructed and the record is still appended.
    if (undo.log != nullptr && 0 < n) {
        Record &log = *undo.log;
        if (log.hd.Set(n, hd) == KXOK && log.oldValue.Alloc(n, KXFALSE) == KXOK && log.newValue.Set(n, value) == KXOK) {
            for (int i = 0; i < n; ++i) {
                // Given a default first, so that the slot holds a defined value whatever get does
                // with the handle. This loop ends before the first set below: a vertex at A that
                // is listed twice, with B and then C, is recorded with A and A, so undoing cannot
                // stop at the intermediate B.
                log.oldValue[i] = V();
                get(log.oldValue[i], hd[i]);
            }
        } else {
            undo.cancel = KXTRUE;
        }
    }
    for (int i = 0; i < n; ++i) {
        set(hd[i], value[i]);
    }
    return KXOK;
}

// ---- Vertices ----

KxShellExt::VertexHandle KxShellExtEdit::AddVertex(const KxVec3 &pos)
{
    NewUndoLog<UndoAddVertex> undo(this);
    const VertexHandle vtHd = KxShellExt::AddVertex(pos);
    if (undo.log != nullptr) {
        // A null handle means that nothing was added, so the record is dropped and undo never has
        // to deal with it.
        undo.cancel = (vtHd.IsNull() ? KXTRUE : KXFALSE);
        undo.log->hd.AppendItem(vtHd);
    }
    return vtHd;
}

KXRESULT KxShellExtEdit::AddMultiVertex(KxArray<VertexHandle> &vtHd, int n, const KxVec3 pos[])
{
    NewUndoLog<UndoAddVertex> undo(this);
    // A negative n gives an empty list, and the loop below does not run.
    vtHd.Alloc(n < 0 ? 0 : n, KXFALSE);
    for (int i = 0; i < n; ++i) {
        vtHd[i] = KxShellExt::AddVertex(pos[i]);
    }
    if (undo.log != nullptr) {
        // One record carries all n handles, so the vertices come and go together on undo and redo.
        undo.log->hd.Set(vtHd.GetN(), vtHd.GetArray());
    }
    return KXOK;
}

KXRESULT KxShellExtEdit::SetVertexPosition(VertexHandle vtHd, const KxVec3 &pos)
{
    NewUndoLog<UndoSetVertexPosition> undo(this);
    if (undo.log != nullptr) {
        undo.log->hd = vtHd;
        // Read before ModifyVertexPosition, while the mesh still has the old position.
        GetVertexPosition(undo.log->oldValue, vtHd);
        undo.log->newValue = pos;
    }
    ModifyVertexPosition(vtHd, pos);
    return KXOK;
}

KXRESULT KxShellExtEdit::SetMultiVertexPosition(int n, const VertexHandle vtHd[], const KxVec3 pos[])
{
    return SetValuesLogged<UndoSetMultiVertexPosition>(
        this, n, vtHd, pos, [this](KxVec3 &old, VertexHandle v) { GetVertexPosition(old, v); },
        [this](VertexHandle v, const KxVec3 &p) { ModifyVertexPosition(v, p); });
}

KXRESULT KxShellExtEdit::SetVertexAttrib(VertexHandle vtHd, const VertexAttrib &attrib)
{
    NewUndoLog<UndoChangeVertexAttrib> undo(this);
    // Points at the vertex's own attribute record, which the base call below changes; the old
    // value is therefore taken through it first. A null pointer leaves a default value in the
    // record.
    const VertexAttrib *before = GetVertexAttrib(vtHd);
    if (undo.log != nullptr) {
        undo.log->hd = vtHd;
        undo.log->oldValue = (before != nullptr ? *before : VertexAttrib());
        undo.log->newValue = attrib;
    }
    const KXRESULT res = KxShellExt::SetVertexAttrib(vtHd, attrib);
    // Set without testing log: when logging is off the destructor finds log null and never looks
    // at cancel.
    undo.cancel = (res == KXOK ? KXFALSE : KXTRUE);
    return res;
}

KXRESULT KxShellExtEdit::SetVertexConstrainedFlag(VertexHandle vtHd, KXBOOL constrained)
{
    // The two vertex flag setters use a record kind of their own, not the one of SetVertexAttrib;
    // the polygon flag setters further down share theirs with SetPolygonAttrib.
    return ChangeAttribInPlace<UndoVertexAttribChange>(this, vtHd, GetVertexAttrib(vtHd),
                                                       [constrained](VertexAttrib &attrib) { attrib.SetConstrained(constrained); });
}

KXRESULT KxShellExtEdit::SetVertexRoundFlag(VertexHandle vtHd, KXBOOL round)
{
    return ChangeAttribInPlace<UndoVertexAttribChange>(this, vtHd, GetVertexAttrib(vtHd), [round](VertexAttrib &attrib) { attrib.SetRound(round); });
}

KXRESULT KxShellExtEdit::DeleteVertex(VertexHandle vtHd)
{
    return DeleteMultiVertex(1, &vtHd);
}

// Freezes every vertex that no live polygon or const edge uses; the record lists those
// deleted and is appended even when none was.
KXRESULT KxShellExtEdit::DeleteMultiVertex(int n, const VertexHandle vtHd[])
{
    NewUndoLog<UndoDeleteVertex> undo(this);
    KXRESULT res = KXOK;
    for (int i = 0; i < n; ++i) {
        // A vertex still in use does not stop the loop. Of three vertices whose second is used by
        // a polygon, the first and third are frozen and listed, and the result is KXERR although
        // the mesh has changed.
        if (KxShellExt::FreezeVertex(vtHd[i]) != KXOK) {
            res = KXERR;
        } else if (undo.log != nullptr) {
            undo.log->hd.AppendItem(vtHd[i]);
        }
    }
    return res;
}

KXRESULT KxShellExtEdit::DeleteMultiVertex(const KxConstArrayMask<VertexHandle> &vtHd)
{
    return DeleteMultiVertex((int)vtHd.GetN(), vtHd.GetArray());
}

// ---- Polygons ----

KxShellExt::PolygonHandle KxShellExtEdit::AddPolygon(int n, const VertexHandle vtHd[])
{
    NewUndoLog<UndoAddPolygon> undo(this);
    const PolygonHandle plHd = KxShellExt::AddPolygon(n, vtHd);
    if (undo.log != nullptr) {
        undo.cancel = (plHd.IsNull() ? KXTRUE : KXFALSE);
        undo.log->hd.AppendItem(plHd);
    }
    return plHd;
}

KxShellExt::PolygonHandle KxShellExtEdit::AddPolygon(const KxConstArrayMask<VertexHandle> &vtHd)
{
    return AddPolygon((int)vtHd.GetN(), vtHd.GetArray());
}

KXRESULT KxShellExtEdit::SetPolygonVertex(PolygonHandle plHd, int n, const VertexHandle vtHd[])
{
    NewUndoLog<UndoSetPolygonVertex> undo(this);
    if (undo.log != nullptr) {
        int nOld = 0;
        const VertexHandle *old = nullptr;
        undo.log->hd = plHd;
        // The list is fetched and recorded before the base call replaces the loop; when it cannot
        // be had, oldValue stays as constructed.
        if (GetVertexListOfPolygon(nOld, old, plHd) == KXOK) {
            undo.log->oldValue.Set(nOld, old);
        }
        undo.log->newValue.Set(n, vtHd);
    }
    return KxShellExt::SetPolygonVertex(plHd, n, vtHd);
}

KXRESULT KxShellExtEdit::SetPolygonVertex(PolygonHandle plHd, const KxConstArrayMask<VertexHandle> &vtHd)
{
    return SetPolygonVertex(plHd, (int)vtHd.GetN(), vtHd.GetArray());
}

KXRESULT KxShellExtEdit::SetPolygonColor(PolygonHandle plHd, const KxColor &col)
{
    // A single colour goes through the list form as arrays of one, so the same record kind would
    // serve several polygons.
    return SetValuesLogged<UndoSetPolygonColor>(
        this, 1, &plHd, &col, [this](KxColor &old, PolygonHandle p) { GetColorOfPolygon(old, p); },
        [this](PolygonHandle p, const KxColor &c) { SetColorOfPolygon(p, c); });
}

// The alpha byte is alpha times 255 truncated toward zero, or 255 when that falls outside
// 0 to 255.
KXRESULT KxShellExtEdit::SetPolygonAlpha(PolygonHandle plHd, double alpha)
{
    KxColor col;
    // The present colour is read so that red, green and blue go back unchanged. The edit is then a
    // plain colour change, and its record holds the whole colour before and after.
    GetColorOfPolygon(col, plHd);
    const double a = alpha * 255.0;
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined. An alpha of 0.5 gives 127.5 and so 127, 1.0 gives 255, and -0.1 gives -25.5 and
    // so 255. A NaN fails both comparisons and also gives 255.
    const int byte = (0.0 <= a && a < 256.0 ? (int)a : 255);
    col.SetIntRGBA(col.Ri(), col.Gi(), col.Bi(), byte);
    return SetPolygonColor(plHd, col);
}

KXRESULT KxShellExtEdit::SetPolygonNormal(PolygonHandle plHd, const KxVec3 &nom)
{
    // Forwards as arrays of one, so the single and the multiple form leave the same kind of
    // record.
    return SetPolygonNormalMulti(1, &plHd, &nom);
}

KXRESULT KxShellExtEdit::SetPolygonNormalMulti(int n, const PolygonHandle plHd[], const KxVec3 nom[])
{
    return SetValuesLogged<UndoSetPolygonNormal>(
        this, n, plHd, nom, [this](KxVec3 &old, PolygonHandle p) { GetNormalOfPolygon(old, p); },
        [this](PolygonHandle p, const KxVec3 &v) { SetNormalOfPolygon(p, v); });
}

KXRESULT KxShellExtEdit::SetPolygonAttrib(PolygonHandle plHd, const PolygonAttrib &attrib)
{
    NewUndoLog<UndoChangePolygonAttrib> undo(this);
    // As in SetVertexAttrib, the old attribute has to be taken through this pointer before the
    // base call.
    const PolygonAttrib *before = GetPolygonAttrib(plHd);
    if (undo.log != nullptr) {
        undo.log->hd = plHd;
        undo.log->oldValue = (before != nullptr ? *before : PolygonAttrib());
        undo.log->newValue = attrib;
    }
    const KXRESULT res = KxShellExt::SetPolygonAttrib(plHd, attrib);
    undo.cancel = (res == KXOK ? KXFALSE : KXTRUE);
    return res;
}

KXRESULT KxShellExtEdit::SetPolygonTwoSidedFlag(PolygonHandle plHd, KXBOOL flag)
{
    // GetEditablePolygonAttrib is evaluated before ChangeAttribInPlace starts, hence before the
    // record is made. The polygon setters below that pass it work the same way, each with its own
    // change in the lambda.
    return ChangeAttribInPlace<UndoChangePolygonAttrib>(this, plHd, GetEditablePolygonAttrib(plHd),
                                                        [flag](PolygonAttrib &attrib) { attrib.SetTwoSided(flag); });
}

KXRESULT KxShellExtEdit::SetPolygonAsLightFlag(PolygonHandle plHd, KXBOOL flag)
{
    return ChangeAttribInPlace<UndoChangePolygonAttrib>(this, plHd, GetEditablePolygonAttrib(plHd), [flag](PolygonAttrib &attrib) { attrib.SetAsLight(flag); });
}

KXRESULT KxShellExtEdit::SetPolygonNoShadingFlag(PolygonHandle plHd, KXBOOL flag)
{
    return ChangeAttribInPlace<UndoChangePolygonAttrib>(this, plHd, GetEditablePolygonAttrib(plHd),
                                                        [flag](PolygonAttrib &attrib) { attrib.SetNoShading(flag); });
}

KXRESULT KxShellExtEdit::SetPolygonDesiredElementSize(PolygonHandle plHd, double size)
{
    return ChangeAttribInPlace<UndoChangePolygonAttrib>(this, plHd, GetEditablePolygonAttrib(plHd),
                                                        [size](PolygonAttrib &attrib) { attrib.desiredElementSize = size; });
}

KXRESULT KxShellExtEdit::DeletePolygon(PolygonHandle plHd)
{
    return DeleteMultiPolygon(1, &plHd);
}

// Freezes every polygon in no face group; the record lists those deleted and is appended
// only when one was.
KXRESULT KxShellExtEdit::DeleteMultiPolygon(int n, const PolygonHandle plHd[])
{
    NewUndoLog<UndoDeletePolygon> undo(this);
    KXRESULT res = KXOK;
    long nDeleted = 0;
    for (int i = 0; i < n; ++i) {
        // A refused polygon turns the result into KXERR, but the rest are still tried. With one of
        // three in a face group, two are frozen and recorded.
        if (KxShellExt::FreezePolygon(plHd[i]) != KXOK) {
            res = KXERR;
            continue;
        }
        // Counted apart from the record's list, so that the count is right with logging off as
        // well.
        ++nDeleted;
        if (undo.log != nullptr) {
            undo.log->hd.AppendItem(plHd[i]);
        }
    }
    // Without this a call that froze nothing would leave an empty record, and the user would meet
    // an undo that does nothing.
    undo.cancel = (0 == nDeleted ? KXTRUE : KXFALSE);
    return res;
}

KXRESULT KxShellExtEdit::DeleteMultiPolygon(const KxConstArrayMask<PolygonHandle> &plHd)
{
    return DeleteMultiPolygon((int)plHd.GetN(), plHd.GetArray());
}

KXRESULT KxShellExtEdit::ForceDeletePolygon(PolygonHandle plHd)
{
    // The group has to let go first, because a polygon in a face group is not frozen. Each call
    // appends its own record, the removal only when the polygon was in a group; a caller who wants
    // a single undo step holds it open with StopIncUndo.
    DeleteFaceGroupPolygon(plHd);
    return DeletePolygon(plHd);
}

KXRESULT KxShellExtEdit::ForceDeleteMultiPolygon(int n, const PolygonHandle plHd[])
{
    // All polygons leave their groups before any is deleted. Three polygons, two of them grouped,
    // give two removal records followed by one deletion record that lists the frozen polygons.
    for (int i = 0; i < n; ++i) {
        DeleteFaceGroupPolygon(plHd[i]);
    }
    return DeleteMultiPolygon(n, plHd);
}

KXRESULT KxShellExtEdit::ForceDeleteMultiPolygon(const KxConstArrayMask<PolygonHandle> &plHd)
{
    return ForceDeleteMultiPolygon((int)plHd.GetN(), plHd.GetArray());
}

// ---- Const edges ----

KxShellExt::ConstEdgeHandle KxShellExtEdit::AddConstEdge(int n, const VertexHandle vtHd[], KXBOOL isLoop)
{
    NewUndoLog<UndoAddConstEdge> undo(this);
    const ConstEdgeHandle ceHd = KxShellExt::AddConstEdge(n, vtHd, isLoop);
    if (undo.log != nullptr) {
        undo.cancel = (ceHd.IsNull() ? KXTRUE : KXFALSE);
        undo.log->hd.AppendItem(ceHd);
    }
    return ceHd;
}

KxShellExt::ConstEdgeHandle KxShellExtEdit::AddConstEdge(const KxConstArrayMask<VertexHandle> &vtHd, KXBOOL isLoop)
{
    return AddConstEdge((int)vtHd.GetN(), vtHd.GetArray(), isLoop);
}

// A loop flag of 2 keeps the const edge's own. The record is appended whatever the result.
KXRESULT KxShellExtEdit::ModifyConstEdge(ConstEdgeHandle ceHd, int n, const VertexHandle vtHd[], KXBOOL isLoop)
{
    // Resolved before the record is filled, so that newValue holds the real flag and a redo does
    // not depend on what the flag is at that time.
    if (2 == (int)isLoop) {
        isLoop = IsConstEdgeLoop(ceHd);
    }
    NewUndoLog<UndoModifyConstEdge> undo(this);
    if (undo.log != nullptr) {
        undo.log->hd = ceHd;
        // On failure whatever the lookup put into the list is cleared, so the record never carries
        // half a chain.
        if (GetConstEdge(undo.log->oldValue.vtHd, undo.log->oldValue.isLoop, ceHd) != KXOK) {
            undo.log->oldValue.vtHd.CleanUp();
        }
        undo.log->newValue.vtHd.Set(n, vtHd);
        undo.log->newValue.isLoop = isLoop;
    }
    return KxShellExt::ModifyConstEdge(ceHd, n, vtHd, isLoop);
}

KXRESULT KxShellExtEdit::ModifyConstEdge(ConstEdgeHandle ceHd, const KxConstArrayMask<VertexHandle> &vtHd, KXBOOL isLoop)
{
    return ModifyConstEdge(ceHd, (int)vtHd.GetN(), vtHd.GetArray(), isLoop);
}

KXRESULT KxShellExtEdit::SetConstEdgeIsLoop(ConstEdgeHandle ceHd, KXBOOL isLoop)
{
    // Setting the flag to what it already is returns before the record is made, so it adds no undo
    // step.
    const KXBOOL before = IsConstEdgeLoop(ceHd);
    if (before == isLoop) {
        return KXOK;
    }
    NewUndoLog<UndoSetConstEdgeIsLoop> undo(this);
    if (undo.log != nullptr) {
        undo.log->hd = ceHd;
        undo.log->oldValue = before;
        undo.log->newValue = isLoop;
    }
    KxShellExt::SetConstEdgeIsLoop(ceHd, isLoop);
    return KXOK;
}

KXRESULT KxShellExtEdit::SetConstEdgeIsCrease(ConstEdgeHandle ceHd, KXBOOL crease)
{
    // The same early return as for the loop flag: an unchanged crease bit leaves the log alone.
    const KXBOOL before = IsCreaseConstEdge(ceHd);
    if (before == crease) {
        return KXOK;
    }
    NewUndoLog<UndoSetConstEdgeIsCrease> undo(this);
    if (undo.log != nullptr) {
        undo.log->hd = ceHd;
        undo.log->oldValue = before;
        undo.log->newValue = crease;
    }
    KxShellExt::SetConstEdgeIsCrease(ceHd, crease);
    return KXOK;
}

KXRESULT KxShellExtEdit::SetConstEdgeLabel(ConstEdgeHandle ceHd, const char label[])
{
    NewUndoLog<UndoSetConstEdgeLabel> undo(this);
    if (undo.log != nullptr) {
        undo.log->hd = ceHd;
        // Taken before the base call, which replaces the label that GetConstEdgeLabel reads.
        undo.log->oldValue.Set(GetConstEdgeLabel(ceHd));
        undo.log->newValue.Set(label);
    }
    const KXRESULT res = KxShellExt::SetConstEdgeLabel(ceHd, label);
    undo.cancel = (res == KXOK ? KXFALSE : KXTRUE);
    return res;
}

KXRESULT KxShellExtEdit::SetConstEdgeAttrib(ConstEdgeHandle ceHd, const ConstEdgeAttrib &attrib)
{
    NewUndoLog<UndoSetConstEdgeAttrib> undo(this);
    if (undo.log != nullptr) {
        undo.log->hd = ceHd;
        undo.log->oldValue = GetConstEdgeAttrib(ceHd);
        undo.log->newValue = attrib;
    }
    const KXRESULT res = KxShellExt::SetConstEdgeAttrib(ceHd, attrib);
    // A refused change is cancelled, so undo never writes oldValue to a const edge that was not
    // altered.
    undo.cancel = (res == KXOK ? KXFALSE : KXTRUE);
    return res;
}

KXRESULT KxShellExtEdit::DeleteConstEdge(ConstEdgeHandle ceHd)
{
    return DeleteMultiConstEdge(1, &ceHd);
}

// Freezes the const edges it can; the record lists only those, so that undoing it never
// melts a const edge that another step deleted.
KXRESULT KxShellExtEdit::DeleteMultiConstEdge(int n, const ConstEdgeHandle ceHd[])
{
    NewUndoLog<UndoDeleteMultiConstEdge> undo(this);
    for (int i = 0; i < n; ++i) {
        // The order of the two tests matters: the freeze has to come first, because with the log
        // test in front nothing would be deleted while logging is off. A const edge that cannot be
        // frozen is left out silently, and the result is KXOK all the same.
        if (KxShellExt::FreezeConstEdge(ceHd[i]) == KXOK && undo.log != nullptr) {
            undo.log->hd.AppendItem(ceHd[i]);
        }
    }
    return KXOK;
}

KXRESULT KxShellExtEdit::DeleteMultiConstEdge(const KxConstArrayMask<ConstEdgeHandle> &ceHd)
{
    return DeleteMultiConstEdge((int)ceHd.GetN(), ceHd.GetArray());
}

// ---- Face groups ----

KxShellExt::FaceGroupHandle KxShellExtEdit::AddFaceGroup(int n, const PolygonHandle plHd[])
{
    // All or nothing: one polygon that already has a face group makes the call return a null
    // handle before a record or a group is made. This keeps a polygon from being taken out of its
    // present group by the way.
    for (int i = 0; i < n; ++i) {
        if (!FindFaceGroupFromPolygon(plHd[i]).IsNull()) {
            return FaceGroupHandle();
        }
    }
    NewUndoLog<UndoAddFaceGroup> undo(this);
    const FaceGroupHandle fgHd = KxShellExt::AddFaceGroup(n, plHd);
    if (undo.log != nullptr) {
        undo.cancel = (fgHd.IsNull() ? KXTRUE : KXFALSE);
        undo.log->hd.AppendItem(fgHd);
    }
    return fgHd;
}

KxShellExt::FaceGroupHandle KxShellExtEdit::AddFaceGroup(const KxConstArrayMask<PolygonHandle> &plHd)
{
    return AddFaceGroup((int)plHd.GetN(), plHd.GetArray());
}

KXRESULT KxShellExtEdit::DeleteFaceGroup(FaceGroupHandle fgHd)
{
    NewUndoLog<UndoDeleteFaceGroup> undo(this);
    // Freezing keeps the group in the mesh under the same handle, which is what lets the record
    // bring it back.
    const KXRESULT res = KxShellExt::FreezeFaceGroup(fgHd);
    if (undo.log != nullptr) {
        undo.cancel = (res == KXOK ? KXFALSE : KXTRUE);
        undo.log->hd.AppendItem(fgHd);
    }
    return res;
}

// Records the members before and as read back after the change.
KXRESULT KxShellExtEdit::AddFaceGroupPolygon(FaceGroupHandle fgHd, int n, const PolygonHandle plHd[])
{
    // Nothing to add counts as success, whatever fgHd is, and leaves no record.
    if (n < 1) {
        return KXOK;
    }
    NewUndoLog<UndoModifyFaceGroup> undo(this);
    if (undo.log != nullptr) {
        undo.log->hd = fgHd;
        undo.log->oldValue = GetFaceGroup(fgHd);
    }
    const KXRESULT res = KxShellExt::AddFaceGroupPolygon(fgHd, n, plHd);
    if (undo.log != nullptr) {
        // Read back rather than worked out from plHd, so that the record holds the members the
        // group really ended up with.
        undo.log->newValue = GetFaceGroup(fgHd);
        undo.cancel = (res == KXOK ? KXFALSE : KXTRUE);
    }
    return res;
}

KXRESULT KxShellExtEdit::AddFaceGroupPolygon(FaceGroupHandle fgHd, const KxConstArrayMask<PolygonHandle> &plHd)
{
    return AddFaceGroupPolygon(fgHd, (int)plHd.GetN(), plHd.GetArray());
}

KXRESULT KxShellExtEdit::ModifyFaceGroup(FaceGroupHandle fgHd, int n, const PolygonHandle plHd[])
{
    NewUndoLog<UndoModifyFaceGroup> undo(this);
    if (undo.log != nullptr) {
        undo.log->hd = fgHd;
        undo.log->oldValue = GetFaceGroup(fgHd);
        // Here the new members are the list as given, since the call replaces the whole
        // membership; AddFaceGroupPolygon has to read them back instead.
        undo.log->newValue.Set(n, plHd);
    }
    const KXRESULT res = KxShellExt::ModifyFaceGroup(fgHd, n, plHd);
    undo.cancel = (res == KXOK ? KXFALSE : KXTRUE);
    return res;
}

KXRESULT KxShellExtEdit::ModifyFaceGroup(FaceGroupHandle fgHd, const KxConstArrayMask<PolygonHandle> &plHd)
{
    return ModifyFaceGroup(fgHd, (int)plHd.GetN(), plHd.GetArray());
}

KxShellExt::FaceGroupHandle KxShellExtEdit::DeleteFaceGroupPolygon(PolygonHandle plHd)
{
    NewUndoLog<UndoDeleteFaceGroupPolygon> undo(this);
    // The group comes back from the removal itself; null means that the polygon was in none, and
    // the record is then dropped.
    const FaceGroupHandle fgHd = KxShellExt::DeleteFaceGroupPolygon(plHd);
    if (undo.log != nullptr) {
        undo.cancel = (fgHd.IsNull() ? KXTRUE : KXFALSE);
        // Keeps the group beside the polygon, because after the removal the polygon no longer
        // leads to it.
        undo.log->pairs.AppendItem(KxPair<FaceGroupHandle, PolygonHandle>{fgHd, plHd});
    }
    return fgHd;
}

KXRESULT KxShellExtEdit::DeleteFaceGroupPolygonMulti(int n, const PolygonHandle plHd[])
{
    NewUndoLog<UndoDeleteFaceGroupPolygon> undo(this);
    if (undo.log != nullptr) {
        for (int i = 0; i < n; ++i) {
            // The groups are looked up before the removal below, after which the search would find
            // none. Polygons in no group are left out of the pairs, so undo puts back only real
            // memberships.
            const FaceGroupHandle fgHd = FindFaceGroupFromPolygon(plHd[i]);
            if (!fgHd.IsNull()) {
                undo.log->pairs.AppendItem(KxPair<FaceGroupHandle, PolygonHandle>{fgHd, plHd[i]});
            }
        }
    }
    // The base call answers with a KXBOOL, which is turned into a KXRESULT here. One polygon taken
    // out is enough for KXOK, so KXERR means that none was and the record can go.
    const KXRESULT res = (KxShellExt::DeleteFaceGroupPolygonMulti(n, plHd) == KXTRUE ? KXOK : KXERR);
    undo.cancel = (res == KXOK ? KXFALSE : KXTRUE);
    return res;
}

KXRESULT KxShellExtEdit::DeleteFaceGroupPolygonMulti(const KxConstArrayMask<PolygonHandle> &plHd)
{
    return DeleteFaceGroupPolygonMulti((int)plHd.GetN(), plHd.GetArray());
}

KXRESULT KxShellExtEdit::SetFaceGroupLabel(FaceGroupHandle fgHd, const char label[])
{
    NewUndoLog<UndoSetFaceGroupLabel> undo(this);
    if (undo.log != nullptr) {
        undo.log->hd = fgHd;
        // The old label is read before the base call replaces it, as for const edges.
        undo.log->oldValue.Set(GetFaceGroupLabel(fgHd));
        undo.log->newValue.Set(label);
    }
    const KXRESULT res = KxShellExt::SetFaceGroupLabel(fgHd, label);
    undo.cancel = (res == KXOK ? KXFALSE : KXTRUE);
    return res;
}

KXRESULT KxShellExtEdit::SetFaceGroupAttrib(FaceGroupHandle fgHd, const FaceGroupAttrib &attrib)
{
    NewUndoLog<UndoSetFaceGroupAttrib> undo(this);
    if (undo.log != nullptr) {
        undo.log->hd = fgHd;
        undo.log->oldValue = GetFaceGroupAttrib(fgHd);
        undo.log->newValue = attrib;
    }
    const KXRESULT res = KxShellExt::SetFaceGroupAttrib(fgHd, attrib);
    // Only a change that was made stays in the log; a failed one is cancelled.
    undo.cancel = (res == KXOK ? KXFALSE : KXTRUE);
    return res;
}

// ---- Metadata, messages and the whole mesh ----

KxShellExtEdit::MetaDataHandle KxShellExtEdit::AddMetaData(const char key[], const char value[])
{
    NewUndoLog<UndoAddMetaData> undo(this);
    const MetaDataHandle mdHd = KxShellExt::AddMetaData(key, value);
    if (undo.log != nullptr) {
        // As with the other additions, a null handle cancels the record.
        undo.cancel = (mdHd.IsNull() ? KXTRUE : KXFALSE);
        undo.log->hd.AppendItem(mdHd);
    }
    return mdHd;
}

KXRESULT KxShellExtEdit::SetMetaDataValue(MetaDataHandle mdHd, const KxString &value)
{
    // Turned away before the record is made, so that GetMetaData below is not asked for a null
    // handle.
    if (mdHd.IsNull()) {
        return KXERR;
    }
    NewUndoLog<UndoSetMetaDataValue> undo(this);
    if (undo.log != nullptr) {
        undo.log->hd = mdHd;
        undo.log->oldValue = GetMetaData(mdHd).value;
        undo.log->newValue = value;
    }
    const KXRESULT res = KxShellExt::SetMetaDataValue(mdHd, value);
    // When the entry cannot be changed, the record made above is dropped and the log stays as it
    // was.
    undo.cancel = (res == KXOK ? KXFALSE : KXTRUE);
    return res;
}

KXRESULT KxShellExtEdit::DeleteMetaData(MetaDataHandle mdHd)
{
    NewUndoLog<UndoDeleteMetaData> undo(this);
    // The entry is frozen, not destroyed, so its handle in the record can still be used by undo
    // and redo.
    const KXRESULT res = KxShellExt::FreezeMetaData(mdHd);
    if (undo.log != nullptr) {
        undo.cancel = (res == KXOK ? KXFALSE : KXTRUE);
        undo.log->hd.AppendItem(mdHd);
    }
    return res;
}

void KxShellExtEdit::AddUndoMessage(const KxString &message)
{
    // Changes nothing in the mesh; the record takes its place in the log like any other and shares
    // the step number of its neighbours while a step is held open. With logging off the message is
    // dropped.
    NewUndoLog<UndoPrintMessage> undo(this);
    if (undo.log != nullptr) {
        undo.log->message = message;
    }
}

// Every record of the deletions carries one step number, so one Undo brings the whole mesh
// back. Metadata and volumes stay.
void KxShellExtEdit::DeleteAll(void)
{
    // Has to be the first local, so that it covers every deletion below and lets go only at the
    // end. A mesh of one face group, two polygons and four vertices gives seven deletion records
    // under one step number. When a caller already holds a step open, the remembered value is 0
    // and is put back as 0, so the outer step stays open.
    StopIncUndo oneStep(this);
    KxArray<FaceGroupHandle> fgHd;
    // Starts from a default handle, from which the walk goes to the first group. The handles are
    // collected first and deleted in a second loop, so that the walk never runs over a mesh that
    // is changing; the other three kinds are treated alike.
    for (FaceGroupHandle fg; MoveToNextFaceGroup(fg) == KXOK;) {
        fgHd.AppendItem(fg);
    }
    // Face groups go first, because a polygon that is still in one would not be frozen.
    for (FaceGroupHandle fg : fgHd) {
        DeleteFaceGroup(fg);
    }
    KxArray<ConstEdgeHandle> ceHd;
    for (ConstEdgeHandle ce; MoveToNextConstEdge(ce) == KXOK;) {
        ceHd.AppendItem(ce);
    }
    // Const edges go before the vertices, which cannot be frozen while a live const edge uses
    // them.
    for (ConstEdgeHandle ce : ceHd) {
        DeleteConstEdge(ce);
    }
    KxArray<PolygonHandle> plHd;
    for (PolygonHandle pl : AllPolygon()) {
        plHd.AppendItem(pl);
    }
    // By now no polygon has a face group, so the plain deletion will do and ForceDeletePolygon is
    // not needed.
    for (PolygonHandle pl : plHd) {
        DeletePolygon(pl);
    }
    KxArray<VertexHandle> vtHd;
    for (VertexHandle vt : AllVertex()) {
        vtHd.AppendItem(vt);
    }
    // Vertices come last, when neither a polygon nor a const edge should hold them. Undo takes the
    // records newest first, so the vertices are back before the polygons and const edges that need
    // them, and the face groups return at the end.
    for (VertexHandle vt : vtHd) {
        DeleteVertex(vt);
    }
}
