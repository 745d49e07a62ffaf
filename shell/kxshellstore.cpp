/*
 * Keeps sets of vertices, polygons and edges of a shell as search keys rather than as handles, on
 * top of the general key stores. Adding, deleting and testing turn the handle into its key through
 * the attached shell, so a shell must be attached, by constructor or SetShell, before these calls
 * do any work. The vertex and polygon stores can also go back from keys to handles through the
 * shell's search table. The pass-through source at the end keeps no set and hands out positions
 * straight from its shell.
 */
#include "shell/kxshellstore.h"

#include "base/kxprintf.h"
#include "shell/kxshellsearch.h"

namespace {

// Guards the handle operations, since a default-constructed store has a null shell. The operation
// name is used only in the error text, which does not tell which store class was called.
bool HasShell(const KxShell *shell, const char *operation)
{
    if (shell == nullptr) {
        KxErrOut("%s\n", operation);
        KxErrOut("  KxShell hasn't been set!\n");
        return false;
    }
    return true;
}

}  // namespace

// ---- KxShellVertexStore ----

KxShellVertexStore::KxShellVertexStore() : KxKeyStore(16), shell(nullptr)
{
    EnableAutoResizing();
}

// Keeps the address of the shell, not a copy, so the shell must outlive the store or be replaced
// through SetShell.
KxShellVertexStore::KxShellVertexStore(const KxShell &shell) : KxKeyStore(16), shell(&shell)
{
    EnableAutoResizing();
}

// The delegated constructor runs first, so the shell and automatic resizing are in place when the
// body adds the handles. Without it Add would find no shell and refuse them.
KxShellVertexStore::KxShellVertexStore(const KxShell &shell, long long n, const KxShellVertexHandle vtHd[]) : KxShellVertexStore(shell)
{
    Add(n, vtHd);
}

KxShellVertexStore::KxShellVertexStore(const KxShell &shell, const KxConstArrayMask<KxShellVertexHandle> &vtHd) : KxShellVertexStore(shell)
{
    Add(vtHd);
}

void KxShellVertexStore::CleanUp(void)
{
    // The class name in front is needed: a plain CleanUp() would call this method again without
    // end. The shell pointer is not touched, so the store can be refilled without another
    // SetShell.
    KxKeyStore::CleanUp();
}

// Changes only the pointer. Keys already stored stay as they are and are from then on looked up in
// the new shell, so attach the shell before adding handles.
void KxShellVertexStore::SetShell(const KxShell &shellIn)
{
    shell = &shellIn;
}

const KxShell *KxShellVertexStore::GetShell(void) const
{
    return shell;
}

KXRESULT KxShellVertexStore::Add(KxShellVertexHandle vtHd)
{
    if (!HasShell(shell, "Add")) {
        return KXERR;
    }
    return KxKeyStore::Add(shell->GetSearchKey(vtHd));
}

KXRESULT KxShellVertexStore::AddVertex(KxShellVertexHandle vtHd)
{
    return Add(vtHd);
}

// An n of zero or less adds nothing, yet still needs a shell to give KXOK. The result reflects the
// shell check, not the outcome of single additions.
KXRESULT KxShellVertexStore::Add(long long n, const KxShellVertexHandle vtHd[])
{
    if (!HasShell(shell, "Add")) {
        return KXERR;
    }
    for (long long i = 0; i < n; ++i) {
        // Calls the key version of the base class directly, so the shell is checked once for the
        // whole list and not per handle.
        KxKeyStore::Add(shell->GetSearchKey(vtHd[i]));
    }
    return KXOK;
}

KXRESULT KxShellVertexStore::Add(const KxConstArrayMask<KxShellVertexHandle> &vtHd)
{
    return Add(vtHd.GetN(), vtHd.GetArray());
}

KXRESULT KxShellVertexStore::Delete(KxShellVertexHandle vtHd)
{
    if (!HasShell(shell, "Delete")) {
        return KXERR;
    }
    return KxKeyStore::Delete(shell->GetSearchKey(vtHd));
}

KXRESULT KxShellVertexStore::DeleteVertex(KxShellVertexHandle vtHd)
{
    return Delete(vtHd);
}

// KXFALSE can also mean that no shell is attached; the error output tells the two apart.
KXBOOL KxShellVertexStore::IsIncluded(KxShellVertexHandle vtHd) const
{
    if (!HasShell(shell, "IsIncluded")) {
        return KXFALSE;
    }
    return KxKeyStore::IsIncluded(shell->GetSearchKey(vtHd));
}

// Gives one element per stored key, in the order FindNextKey visits them. Without a shell or a
// search table the elements are null handles: three stored keys then give three nulls, not an
// empty array.
KxArray<KxShellVertexHandle> KxShellVertexStore::GetArray(void) const
{
    KxArray<KxShellVertexHandle> result;
    const KxShellSearchTable *table = (shell != nullptr ? shell->GetSearchTable() : nullptr);
    KeyPointer ptr;
    // A nullified pointer makes the first FindNextKey start at the beginning of the store.
    NullifyPointer(ptr);
    while (FindNextKey(ptr) == KXOK) {
        result.AppendItem(table != nullptr ? table->FindVertex(*shell, GetKey(ptr)) : KxShellVertexHandle());
    }
    return result;
}

// ---- KxShellPolygonStore ----

KxShellPolygonStore::KxShellPolygonStore() : KxKeyStore(16), shell(nullptr)
{
    EnableAutoResizing();
}

KxShellPolygonStore::KxShellPolygonStore(const KxShell &shell) : KxKeyStore(16), shell(&shell)
{
    EnableAutoResizing();
}

KxShellPolygonStore::KxShellPolygonStore(const KxShell &shell, long long n, const KxShellPolygonHandle plHd[]) : KxShellPolygonStore(shell)
{
    Add(n, plHd);
}

KxShellPolygonStore::KxShellPolygonStore(const KxShell &shell, const KxConstArrayMask<KxShellPolygonHandle> &plHd) : KxShellPolygonStore(shell)
{
    Add(plHd);
}

void KxShellPolygonStore::CleanUp(void)
{
    KxKeyStore::CleanUp();
}

void KxShellPolygonStore::SetShell(const KxShell &shellIn)
{
    shell = &shellIn;
}

const KxShell *KxShellPolygonStore::GetShell(void) const
{
    return shell;
}

KXRESULT KxShellPolygonStore::Add(KxShellPolygonHandle plHd)
{
    if (!HasShell(shell, "Add")) {
        return KXERR;
    }
    // The handle's type selects the polygon overload of GetSearchKey.
    return KxKeyStore::Add(shell->GetSearchKey(plHd));
}

KXRESULT KxShellPolygonStore::AddPolygon(KxShellPolygonHandle plHd)
{
    return Add(plHd);
}

KXRESULT KxShellPolygonStore::Add(long long n, const KxShellPolygonHandle plHd[])
{
    if (!HasShell(shell, "Add")) {
        return KXERR;
    }
    for (long long i = 0; i < n; ++i) {
        KxKeyStore::Add(shell->GetSearchKey(plHd[i]));
    }
    return KXOK;
}

KXRESULT KxShellPolygonStore::Add(const KxConstArrayMask<KxShellPolygonHandle> &plHd)
{
    return Add(plHd.GetN(), plHd.GetArray());
}

KXRESULT KxShellPolygonStore::Delete(KxShellPolygonHandle plHd)
{
    if (!HasShell(shell, "Delete")) {
        return KXERR;
    }
    return KxKeyStore::Delete(shell->GetSearchKey(plHd));
}

KXRESULT KxShellPolygonStore::DeletePolygon(KxShellPolygonHandle plHd)
{
    return Delete(plHd);
}

KXBOOL KxShellPolygonStore::IsIncluded(KxShellPolygonHandle plHd) const
{
    if (!HasShell(shell, "IsIncluded")) {
        return KXFALSE;
    }
    return KxKeyStore::IsIncluded(shell->GetSearchKey(plHd));
}

// Works like the vertex version but resolves the keys with FindPolygon; callers must expect null
// handles when the shell has no search table.
KxArray<KxShellPolygonHandle> KxShellPolygonStore::GetArray(void) const
{
    KxArray<KxShellPolygonHandle> result;
    const KxShellSearchTable *table = (shell != nullptr ? shell->GetSearchTable() : nullptr);
    KeyPointer ptr;
    NullifyPointer(ptr);
    while (FindNextKey(ptr) == KXOK) {
        result.AppendItem(table != nullptr ? table->FindPolygon(*shell, GetKey(ptr)) : KxShellPolygonHandle());
    }
    return result;
}

// ---- KxShellEdgeStore ----

KxShellEdgeStore::KxShellEdgeStore() : KxTwoKeyStore(16), shell(nullptr)
{
    EnableAutoResizing();
}

KxShellEdgeStore::KxShellEdgeStore(const KxShell &shell) : KxTwoKeyStore(16), shell(&shell)
{
    EnableAutoResizing();
}

void KxShellEdgeStore::CleanUp(void)
{
    KxTwoKeyStore::CleanUp();
}

void KxShellEdgeStore::SetShell(const KxShell &shellIn)
{
    shell = &shellIn;
}

const KxShell *KxShellEdgeStore::GetShell(void) const
{
    return shell;
}

KXRESULT KxShellEdgeStore::Add(KxShellVertexHandle v0, KxShellVertexHandle v1)
{
    if (!HasShell(shell, "Add")) {
        return KXERR;
    }
    // An edge is stored as the pair of its end vertices' keys, passed on in the order given;
    // nothing is sorted here.
    return AddKey(shell->GetSearchKey(v0), shell->GetSearchKey(v1));
}

// The array must hold at least two handles; the 2 in the parameter is not enforced by the
// compiler.
KXRESULT KxShellEdgeStore::Add(const KxShellVertexHandle edVtHd[2])
{
    return Add(edVtHd[0], edVtHd[1]);
}

KXRESULT KxShellEdgeStore::AddEdge(KxShellVertexHandle v0, KxShellVertexHandle v1)
{
    return Add(v0, v1);
}

KXRESULT KxShellEdgeStore::AddEdge(const KxShellVertexHandle edVtHd[2])
{
    return Add(edVtHd[0], edVtHd[1]);
}

KXRESULT KxShellEdgeStore::Delete(KxShellVertexHandle v0, KxShellVertexHandle v1)
{
    if (!HasShell(shell, "Delete")) {
        return KXERR;
    }
    return DeleteKey(shell->GetSearchKey(v0), shell->GetSearchKey(v1));
}

KXRESULT KxShellEdgeStore::Delete(const KxShellVertexHandle edVtHd[2])
{
    return Delete(edVtHd[0], edVtHd[1]);
}

KXRESULT KxShellEdgeStore::DeleteEdge(KxShellVertexHandle v0, KxShellVertexHandle v1)
{
    return Delete(v0, v1);
}

KXRESULT KxShellEdgeStore::DeleteEdge(const KxShellVertexHandle edVtHd[2])
{
    return Delete(edVtHd[0], edVtHd[1]);
}

KXBOOL KxShellEdgeStore::IsIncluded(KxShellVertexHandle v0, KxShellVertexHandle v1) const
{
    if (!HasShell(shell, "IsIncluded")) {
        return KXFALSE;
    }
    // The base class is named because this class's own IsIncluded overloads, which take handles,
    // hide the one that takes keys.
    return KxTwoKeyStore::IsIncluded(shell->GetSearchKey(v0), shell->GetSearchKey(v1));
}

KXBOOL KxShellEdgeStore::IsIncluded(const KxShellVertexHandle edVtHd[2]) const
{
    return IsIncluded(edVtHd[0], edVtHd[1]);
}

// ---- KxShellPassThroughSource ----

KxShellPassThroughSource::KxShellPassThroughSource(const KxShell &shell) : shell(&shell) {}

// The position starts at the origin and the result of the shell's lookup is not examined, so a
// lookup that leaves pos alone yields (0, 0, 0).
KxVec3 KxShellPassThroughSource::GetVertexPosition(KxShellVertexHandle vtHd) const
{
    KxVec3 pos(0.0, 0.0, 0.0);
    shell->GetVertexPosition(pos, vtHd);
    return pos;
}
