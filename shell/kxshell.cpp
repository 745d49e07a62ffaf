/*
 * Holds a polygon mesh in two edit arrays, one of vertices and one of polygons, whose items are
 * reached by handles; a polygon lists the handles of its corners. The shell's editing methods keep
 * three things in step with the arrays: the vertices' reference counts, an optionally attached
 * search table and the flag that says whether the cached bounding box still holds. A polygon
 * therefore has to go before the vertices it uses. Freezing takes an item out of ordinary lookup
 * until it is melted or disposed of. Once a matrix is set, positions are stored through its
 * inverse and read back through the matrix.
 */
#include "shell/kxshell.h"

#include <new>

#include "base/kxboundingboxmaker.h"
#include "base/kxexceptionhandler.h"
#include "base/kxonememoryblock.h"
#include "base/kxprintf.h"
#include "shell/kxshellreadsrfvariable.h"
#include "shell/kxshellsearch.h"

// Number of KxShellItem objects now alive, raised by both constructors and lowered by the
// destructor. It is a plain integer without locking, so items must not be created or destroyed on
// several threads at once.
long long KxShellItemMemoryLeakTracker = 0;

namespace {

const unsigned int NullKey = 0x7FFFFFFF;

// Called after a lookup in the store has given null. It just prints; the caller then hands the
// null back, so callers further up still have to test for it.
void ReportBadVertex(void)
{
    KxErrOut("KxShell::GetVertex()\n");
    KxErrOut("  Trying to access to a frozen vertex or by a handle for another shell!!\n");
}

void ReportBadVertexConst(void)
{
    KxErrOut("KxShell::GetVertex()\n");
    KxErrOut("  Trying to access to a frozen vertex or a vertex by a handle for another shell!!\n");
}

void ReportBadPolygon(void)
{
    KxErrOut("KxShell::GetPolygon()\n");
    KxErrOut("  Trying to access to a frozen polygon or by a handle for another shell!!\n");
}

}  // namespace

// ---- KxShellItem ----

KxShellItem::KxShellItem()
{
    Initialize();
    ++KxShellItemMemoryLeakTracker;
}

// The copy shares the special attribute pointer with its source, unlike CopyAttribute, which
// leaves that pointer alone.
KxShellItem::KxShellItem(const KxShellItem &from)
    : specialAttribute(from.specialAttribute), freeAttribute0(from.freeAttribute0), freeAttribute1(from.freeAttribute1), freeAttribute2(from.freeAttribute2),
      freeAttribute3(from.freeAttribute3), freeAttribute4(from.freeAttribute4)
{
    // A copy is destroyed like any other item and lowers the counter then, so it has to be counted
    // here too.
    ++KxShellItemMemoryLeakTracker;
}

KxShellItem::~KxShellItem()
{
    --KxShellItemMemoryLeakTracker;
    // The message appears each time the count falls back to zero, not just at the end of the
    // program: creating and deleting a single item twice in a row prints it twice.
    if (KxShellItemMemoryLeakTracker == 0) {
        KxDiagOut("KxShellItem class reports all allocated items are deleted now.\n");
    } else if (0 > KxShellItemMemoryLeakTracker) {
        KxDiagOut("KxShellItem class reports items are deleted too many times.\n");
    }
}

// Also serves store slots that are used again: CreateVertex and CreatePolygon call the derived
// Initialize, which starts with this one, so a new item does not inherit the attributes of an
// earlier one.
void KxShellItem::Initialize(void)
{
    freeAttribute0 = 0;
    freeAttribute1 = 0;
    freeAttribute2 = 0;
    freeAttribute3 = 0;
    freeAttribute4 = 0;
    specialAttribute = nullptr;
}

// Leaves specialAttribute as it is. In KxShell::CopyFrom the new item thus keeps whatever
// AttachSpecialAttributeToNewVertex or AttachSpecialAttributeToNewPolygon gave it, instead of
// sharing the source's object.
void KxShellItem::CopyAttribute(const KxShellItem &from)
{
    freeAttribute0 = from.freeAttribute0;
    freeAttribute1 = from.freeAttribute1;
    freeAttribute2 = from.freeAttribute2;
    freeAttribute3 = from.freeAttribute3;
    freeAttribute4 = from.freeAttribute4;
}

// Replaces the pointer without freeing the earlier object, and the destructor frees nothing
// either: the item does not own its special attribute.
KXRESULT KxShellItem::SetSpecialAttribute(KxShellSpecialAttribute *attr)
{
    specialAttribute = attr;
    return KXOK;
}

KxShellSpecialAttribute *KxShellItem::GetSpecialAttribute(void)
{
    return specialAttribute;
}

const KxShellSpecialAttribute *KxShellItem::GetSpecialAttribute(void) const
{
    return specialAttribute;
}

void KxShellItem::SpecialAttributeDetached(void)
{
    specialAttribute = nullptr;
}

// ---- KxShellVertex ----

KxShellVertex::KxShellVertex() : referenceCount(0) {}

// Position and normal keep their old contents, so whoever creates a vertex through CreateVertex
// must set the position afterwards, as AddVertexH and CopyFrom do. The search key is filled in by
// CreateVertex right after this call.
void KxShellVertex::Initialize(void)
{
    KxShellItem::Initialize();
    referenceCount = 0;
}

unsigned int KxShellVertex::GetSearchKey(void) const
{
    return searchKey;
}

KXRESULT KxShellVertex::IncrementReferenceCount(void)
{
    ++referenceCount;
    return KXOK;
}

// The count is lowered before it is tested: from 1 it goes to 0 and gives KXOK, from 0 it goes to
// -1, which is reported with KXERR and stays in the field.
KXRESULT KxShellVertex::DecrementReferenceCount(void)
{
    --referenceCount;
    if (0 > referenceCount) {
        KxErrOut("KxShellVertex::DecrementReferenceCount(void)\n  Reference count became negative\n");
        return KXERR;
    }
    return KXOK;
}

KXRESULT KxShellVertex::SetPosition(const KxVec3 &pos)
{
    position = pos;
    return KXOK;
}

KXRESULT KxShellVertex::SetNormal(const KxVec3 &nom)
{
    normal = nom;
    return KXOK;
}

const KxVec3 &KxShellVertex::GetPosition(void) const
{
    return position;
}

const KxVec3 &KxShellVertex::GetNormal(void) const
{
    return normal;
}

int KxShellVertex::GetReferenceCount(void) const
{
    return referenceCount;
}

// DeleteVertex and FreezeVertex decide by this count whether a vertex is in use, so the value must
// equal the number of times live polygons list the vertex. Too low a value would let a vertex go
// while a polygon still points to it.
KXRESULT KxShellVertex::SetReferenceCount(int n)
{
    referenceCount = n;
    return KXOK;
}

// ---- KxShellPolygon ----

KxShellPolygon::KxShellPolygon()
{
    color.SetIntRGB(128, 128, 128);
}

void KxShellPolygon::Initialize(void)
{
    KxShellItem::Initialize();
    // Empties the list without lowering any vertex's reference count; for a polygon that was in
    // use, ReleaseVertices must have run while the list was still there.
    vertexList.Set(0, nullptr);
    normal = KxVec3(0.0, 0.0, 0.0);
    color.SetIntRGB(128, 128, 128);
}

KXRESULT KxShellPolygon::SetNormal(const KxVec3 &nom)
{
    normal = nom;
    return KXOK;
}

const KxVec3 &KxShellPolygon::GetNormal(void) const
{
    return normal;
}

KXRESULT KxShellPolygon::SetColor(const KxColor &col)
{
    color = col;
    return KXOK;
}

const KxColor &KxShellPolygon::GetColor(void) const
{
    return color;
}

int KxShellPolygon::GetNumVertex(void) const
{
    return (int)vertexList.GetN();
}

const KxShellVertexHandle *KxShellPolygon::GetVertexArray(void) const
{
    return vertexList.GetArray();
}

KxShellVertexHandle KxShellPolygon::GetVertexHandle(int i) const
{
    return (0 <= i && i < vertexList.GetN()) ? vertexList[i] : KxShellVertexHandle();
}

// An index outside the list gives a null handle and so -1: for a triangle, i = 2 gives the id of
// the last corner and i = 3 gives -1.
int KxShellPolygon::GetVertexId(const KxShell &shell, int i) const
{
    const KxShellVertexHandle vtHd = GetVertexHandle(i);
    return vtHd.IsNull() ? -1 : shell.GetVertexIdFromHandle(vtHd);
}

// Zero or negative n stores an empty list and hd is not used. Reference counts are not touched
// here; KxShell::AddPolygonH follows this call with AcquireVertices.
KXRESULT KxShellPolygon::SetVertexList(int n, const KxShellVertexHandle hd[])
{
    return vertexList.Set(0 < n ? n : 0, 0 < n ? hd : nullptr);
}

KXRESULT KxShellPolygon::SetVertexList(const KxShell &shell, int n, const int id[])
{
    if (vertexList.Alloc(0 < n ? n : 0, KXFALSE) != KXOK) {
        return KXERR;
    }
    for (int i = 0; i < n; ++i) {
        // Handles are stored, not ids, so the ids need to be right only during this call, although
        // deleting vertices later may renumber the others.
        vertexList[i] = shell.GetVertexHandleFromId(id[i]);
    }
    return KXOK;
}

void KxShellPolygon::Invert(void)
{
    const long n = vertexList.GetN();
    // Swaps from both ends inwards, n / 2 times, so the middle corner of an odd list stays: 0 1 2
    // 3 4 becomes 4 3 2 1 0 after two swaps.
    for (long i = 0; i < n / 2; ++i) {
        const KxShellVertexHandle swap = vertexList[i];
        vertexList[i] = vertexList[n - 1 - i];
        vertexList[n - 1 - i] = swap;
    }
    // Reversing the corners turns the polygon's winding round, so the normal is negated to go on
    // pointing to the side the winding describes.
    normal = -normal;
}

// ---- KxShell: lifetime ----

KxShell::KxShell()
    : vertexMapping(16), matrixIsSet(KXFALSE), searchTable(nullptr), searchKeySeed(1), trustPolygonNormal(KXFALSE), readSrfVar(nullptr), bbxIsValid(KXFALSE)
{
    // Vertices, polygons and metadata draw their keys from this one counter, which starts at 1, so
    // a key is not given both to a vertex and to a polygon.
    vertexArray.UseSharedSearchKeySeed(searchKeySeed);
    polygonArray.UseSharedSearchKeySeed(searchKeySeed);
    KxHasTextMetaData::UseSharedSearchKeySeed(searchKeySeed);
}

// Runs the default constructor first because CopyFrom begins with CleanUp, which needs every
// member set up. A constructor cannot return KXERR: if memory runs out the new shell is simply
// empty. A search table attached to the source is not attached to the copy.
KxShell::KxShell(const KxShell &from) : KxShell()
{
    CopyFrom(from);
    bbxIsValid = KXFALSE;
    bbxMin = KxVec3(0.0, 0.0, 0.0);
    bbxMax = KxVec3(0.0, 0.0, 0.0);
}

KxShell::~KxShell()
{
    // The table is not owned by the shell, so it is not deleted; its pointer back to the shell is
    // cleared so that it does not outlive what it points to. The line reader below is owned.
    if (searchTable != nullptr) {
        searchTable->SetShellPointer(nullptr);
        searchTable = nullptr;
    }
    delete readSrfVar;
}

KxShell &KxShell::operator=(const KxShell &from)
{
    // The result is dropped here. A caller that must know whether the copy succeeded has to call
    // CopyFrom itself.
    CopyFrom(from);
    return *this;
}

// Vertices first, then the polygons through the vertices' ids, which are the source's ids
// only while no vertex is lost: so a vertex or polygon that memory cannot hold ends the copy,
// and the shell is left empty rather than with polygons joined to other vertices.
KXRESULT KxShell::CopyFrom(const KxShell &from)
{
    // Must come before CleanUp, which would otherwise empty the source.
    if (&from == this) {
        return KXOK;
    }
    from.Encache();
    CleanUp();
    for (VertexHandle srcHd : from.AllVertex()) {
        const KxShellVertex *src = from.vertexArray[srcHd];
        const VertexHandle vtHd = CreateVertex();
        KxShellVertex *vtx = vertexArray[vtHd];
        if (vtx == nullptr) {
            return FailCopy();
        }
        // The stored position is copied as it stands instead of going through AddVertexH: this
        // shell may still hold a matrix of its own, whose inverse would be applied. The source's
        // matrix follows below, so both shells then read the same positions.
        vtx->position = src->position;
        vtx->CopyAttribute(*src);
        if (searchTable != nullptr) {
            searchTable->AddVertex(*this, vtHd);
        }
    }
    // No vertex is made after this point, so the ids that AddPolygonH looks up in this shell stay
    // fixed for the rest of the copy.
    Encache();
    KxArray<int, 16> ids;
    for (PolygonHandle srcHd : from.AllPolygon()) {
        const KxShellPolygon *src = from.polygonArray[srcHd];
        if (ids.Alloc(src->GetNumVertex(), KXFALSE) != KXOK) {
            return FailCopy();
        }
        for (int i = 0; i < src->GetNumVertex(); ++i) {
            // A source handle means nothing in this shell, but the vertices were created in the
            // source's enumeration order, so the id is common to both: a corner with id 5 there is
            // joined to the vertex with id 5 here.
            ids[i] = from.GetVertexIdFromHandle(src->vertexList[i]);
        }
        const PolygonHandle plHd = AddPolygonH((int)ids.GetN(), ids.GetArray());
        KxShellPolygon *plg = polygonArray[plHd];
        if (plg == nullptr) {
            return FailCopy();
        }
        plg->normal = src->normal;
        plg->color = src->color;
        plg->CopyAttribute(*src);
    }
    KxHasTextMetaData::CopyFrom(from);
    matrix = from.matrix;
    matrixIsSet = from.matrixIsSet;
    trustPolygonNormal = from.trustPolygonNormal;
    // Ends any line-by-line reading in progress on this shell: ReadSrfOneLine returns KXERR until
    // BeginReadSrf or BeginMergeSrf is called again.
    delete readSrfVar;
    readSrfVar = nullptr;
    bbxIsValid = KXFALSE;
    return KXOK;
}

KXRESULT KxShell::FailCopy(void)
{
    KxErrOut("KxShell::CopyFrom()\n  Out of memory: the copy is left empty\n");
    CleanUp();
    return KXERR;
}

// Takes over the other shell's vertex and polygon stores, metadata, search-key counter and
// matrix: every item keeps its handle and key, and new items continue from the other's
// counter. Search tables stay with their shells, refilled: this shell's table then describes
// what it took over, the other's stays attached and empty. The other is left empty.
void KxShell::MoveFrom(KxShell &from)
{
    if (&from == this) {
        return;
    }
    CleanUp();
    KxShellSearchTable *ownTable = searchTable;
    KxShellSearchTable *fromTable = from.searchTable;
    // Both tables come off before the stores change hands, since their entries describe the old
    // contents, and go back on at the end, where AttachSearchTable empties and refills them. The
    // null tests matter because DetachSearchTable reports an error when there is nothing to
    // detach.
    if (ownTable != nullptr) {
        DetachSearchTable();
    }
    if (fromTable != nullptr) {
        from.DetachSearchTable();
    }
    vertexArray.MoveFrom(from.vertexArray);
    polygonArray.MoveFrom(from.polygonArray);
    searchKeySeed = from.searchKeySeed;
    // Copying the counter's value is not enough: the stores have just been moved from the other
    // shell, so they are tied again to this shell's own counter. The same is done for the other
    // shell below.
    vertexArray.UseSharedSearchKeySeed(searchKeySeed);
    polygonArray.UseSharedSearchKeySeed(searchKeySeed);
    KxHasTextMetaData::MoveFrom(from);
    KxHasTextMetaData::UseSharedSearchKeySeed(searchKeySeed);
    matrixIsSet = from.matrixIsSet;
    matrix = from.matrix;
    trustPolygonNormal = from.trustPolygonNormal;
    bbxIsValid = KXFALSE;

    from.searchKeySeed = 1;
    from.matrixIsSet = KXFALSE;
    from.matrix = KxMatrix4x4();
    from.bbxIsValid = KXFALSE;
    from.vertexArray.UseSharedSearchKeySeed(from.searchKeySeed);
    from.polygonArray.UseSharedSearchKeySeed(from.searchKeySeed);
    from.KxHasTextMetaData::UseSharedSearchKeySeed(from.searchKeySeed);
    if (ownTable != nullptr) {
        // Refilling can run out of memory, and this method returns nothing; the shell is then left
        // without a table, which shows as a null GetSearchTable.
        AttachSearchTable(ownTable);
    }
    if (fromTable != nullptr) {
        from.AttachSearchTable(fromTable);
    }
}

// Drops the contents but keeps the shell's settings: the matrix, the trust flag and an open line
// reader stay, and so does an attached search table, emptied. BeginReadSrf relies on the reader
// surviving.
void KxShell::CleanUp(void)
{
    // The hooks get a reference to the item, so they run before the store is emptied. Reference
    // counts are not lowered, since the vertices go in the same call.
    for (PolygonHandle plHd : AllPolygon()) {
        DetachSpecialAttributeBeforeDeletingPolygon(*polygonArray[plHd]);
    }
    polygonArray.CleanUp();
    for (VertexHandle vtHd : AllVertex()) {
        DetachSpecialAttributeBeforeDeletingVertex(*vertexArray[vtHd]);
    }
    vertexArray.CleanUp();
    // Both stores are empty by now, so AttachSearchTable finds nothing to add and the table comes
    // back attached but empty.
    if (searchTable != nullptr) {
        KxShellSearchTable *table = searchTable;
        DetachSearchTable();
        table->Prepare();
        AttachSearchTable(table);
    }
    // Numbering starts again, so a search key remembered from before this call may later belong to
    // a different item.
    searchKeySeed = 1;
    bbxIsValid = KXFALSE;
    ResetVertexMapping();
    KxHasTextMetaData::CleanUp();
}

void KxShell::CleanUpVertexPolygonStore(void) const {}

void KxShell::CollectGarbage(void) const {}

// This and the next three are hooks run when an item is created and before it is deleted. Their
// results are not looked at by the methods that call them, so returning KXERR stops nothing. The
// shell's destructor does not call them; work done in a detach hook needs CleanUp or a delete
// beforehand.
KXRESULT KxShell::AttachSpecialAttributeToNewVertex(KxShellVertex &, VertexHandle)
{
    return KXOK;
}

KXRESULT KxShell::AttachSpecialAttributeToNewPolygon(KxShellPolygon &, PolygonHandle)
{
    return KXOK;
}

KXRESULT KxShell::DetachSpecialAttributeBeforeDeletingVertex(KxShellVertex &)
{
    return KXOK;
}

KXRESULT KxShell::DetachSpecialAttributeBeforeDeletingPolygon(KxShellPolygon &)
{
    return KXOK;
}

// ---- KxShell: creation ----

KxShell::VertexHandle KxShell::CreateVertex(void)
{
    const VertexHandle vtHd = vertexArray.Create();
    KxShellVertex *vtx = vertexArray[vtHd];
    if (vtx == nullptr) {
        return VertexHandle();
    }
    vtx->Initialize();
    // The vertex keeps a copy of its key so that it can answer GetSearchKey without the shell. It
    // is set before the hook runs, so the hook can already use it.
    vtx->searchKey = vertexArray.GetSearchKey(vtHd);
    AttachSpecialAttributeToNewVertex(*vtx, vtHd);
    return vtHd;
}

KxShell::VertexHandle KxShell::AddVertexH(const KxVec3 &pos)
{
    const VertexHandle vtHd = CreateVertex();
    if (vtHd.IsNull()) {
        KxErrOut("KxShell::AddVertex\nLowMemoryWarning\n");
        return vtHd;
    }
    KxShellVertex *vtx = vertexArray[vtHd];
    if (matrixIsSet == KXTRUE) {
        // Positions are handed in transformed and stored untransformed. With a matrix that shifts
        // by 10 along x, adding x = 12 stores 2, and GetVertexPosition turns it into 12 again. The
        // last argument 1.0 marks a point, to which the shift applies.
        matrix.MulInverse(vtx->position, pos, 1.0);
    } else {
        vtx->position = pos;
    }
    if (searchTable != nullptr) {
        searchTable->AddVertex(*this, vtHd);
    }
    GrowBoundingBox(pos);
    return vtHd;
}

// Takes the position as the caller gave it, before the inverse matrix. A new vertex can only
// enlarge the box, so a valid one is stretched in place: 0..1 along x with a vertex at 3 becomes
// 0..3. A box that is not valid is left alone.
void KxShell::GrowBoundingBox(const KxVec3 &pos)
{
    if (bbxIsValid == KXTRUE) {
        KxBoundingBoxMaker<KxVec3> box;
        box.Add(bbxMin);
        box.Add(bbxMax);
        box.Add(pos);
        bbxMin = box.Min();
        bbxMax = box.Max();
    }
}

int KxShell::AddVertex(const KxVec3 &pos)
{
    AddVertexH(pos);
    return (int)GetNumVertex() - 1;
}

KxShell::PolygonHandle KxShell::CreatePolygon(void)
{
    // Gives a polygon without corners that the search table has not been told about; AddPolygonH
    // adds the corner list, the table entry and the reference counts.
    const PolygonHandle plHd = polygonArray.Create();
    KxShellPolygon *plg = polygonArray[plHd];
    if (plg == nullptr) {
        return PolygonHandle();
    }
    plg->Initialize();
    AttachSpecialAttributeToNewPolygon(*plg, plHd);
    return plHd;
}

// When the vertex list or the search table cannot take the polygon, it is removed again:
// the result is a null handle and the shell is as it was.
KxShell::PolygonHandle KxShell::AddPolygonH(int n, const VertexHandle vtHd[])
{
    const PolygonHandle plHd = CreatePolygon();
    if (plHd.IsNull()) {
        KxErrOut("KxShell::AddPolygon\nLowMemoryWarning\n");
        return plHd;
    }
    KxShellPolygon *plg = polygonArray[plHd];
    if (plg->SetVertexList(n, vtHd) != KXOK) {
        DetachSpecialAttributeBeforeDeletingPolygon(*plg);
        polygonArray.Delete(plHd);
        KxErrOut("KxShell::AddPolygon\nLowMemoryWarning\n");
        return PolygonHandle();
    }
    if (searchTable != nullptr && searchTable->AddPolygon(*this, plHd) != KXOK) {
        DetachSpecialAttributeBeforeDeletingPolygon(*plg);
        polygonArray.Delete(plHd);
        KxErrOut("KxShell::AddPolygon\nLowMemoryWarning\n");
        return PolygonHandle();
    }
    // Comes last, after every step that can fail, so the two failure paths above have no reference
    // counts to give back.
    AcquireVertices(*plg);
    return plHd;
}

KxShell::PolygonHandle KxShell::AddPolygonH(int n, const int vtId[])
{
    KxArray<VertexHandle, 16> vtHd;
    if (vtHd.Alloc(0 < n ? n : 0, KXFALSE) != KXOK) {
        KxErrOut("KxShell::AddPolygon\nLowMemoryWarning\n");
        return PolygonHandle();
    }
    for (int i = 0; i < n; ++i) {
        vtHd[i] = GetVertexHandleFromId(vtId[i]);
    }
    return AddPolygonH((int)vtHd.GetN(), vtHd.GetArray());
}

KxShell::PolygonHandle KxShell::AddPolygonVertexH(int n, const KxVec3 pos[])
{
    return AddPolygonVertex(n, pos, -1, nullptr);
}

// Makes a new vertex for each position and shares none: two triangles with a common edge added
// this way give six vertices. When fa4 is not negative and fa4Value is given, the vertices get fa4
// in freeAttribute3 and their own entry of fa4Value in freeAttribute4.
KxShell::PolygonHandle KxShell::AddPolygonVertex(int n, const KxVec3 pos[], int fa4, const int fa4Value[])
{
    KxOneMemoryBlock<VertexHandle, 256> block;
    VertexHandle *vtHd = block.GetMemoryBlock(0 < n ? n : 0);
    if (vtHd == nullptr) {
        KxErrOut("KxShell::AddPolygonVertex\nLowMemoryWarning\n");
        return PolygonHandle();
    }
    for (int i = 0; i < n; ++i) {
        vtHd[i] = AddVertexH(pos[i]);
        KxShellVertex *vtx = vertexArray[vtHd[i]];
        if (0 <= fa4 && fa4Value != nullptr && vtx != nullptr) {
            vtx->freeAttribute3 = fa4;
            vtx->freeAttribute4 = fa4Value[i];
        }
    }
    bool allMade = true;
    for (int i = 0; i < n; ++i) {
        allMade = allMade && !vtHd[i].IsNull();
    }
    const PolygonHandle plHd = allMade ? AddPolygonH(n, vtHd) : PolygonHandle();
    // AddPolygonH raises the reference counts only when it succeeds, so the vertices made above
    // still count 0 here and DeleteVertex does not refuse them.
    if (plHd.IsNull()) {
        for (int i = 0; i < n; ++i) {  // the vertices made for the polygon go with it
            if (!vtHd[i].IsNull()) {
                DeleteVertex(vtHd[i]);
            }
        }
    }
    return plHd;
}

int KxShell::AddPolygonVertex(int n, const KxVec3 pos[])
{
    return AddPolygonVertexH(n, pos).IsNull() ? -1 : (int)GetNumPolygon() - 1;
}

// ---- KxShell: modification ----

KxShellVertex *KxShell::GetVertexRecordForChange(VertexHandle vtHd) const
{
    KxShellVertex *vtx = const_cast<KxShellVertex *>(vertexArray[vtHd]);
    if (vtx == nullptr) {
        ReportBadVertex();
    }
    return vtx;
}

// Takes the const away so that const methods, such as SaveFreeAttribute4OfPolygonAndNeighbor, can
// write marks into items. Calling one of those counts as a write when several threads share a
// shell.
KxShellPolygon *KxShell::GetPolygonRecordForChange(PolygonHandle plHd) const
{
    KxShellPolygon *plg = const_cast<KxShellPolygon *>(polygonArray[plHd]);
    if (plg == nullptr) {
        ReportBadPolygon();
    }
    return plg;
}

// Counts once per entry of the list, not once per vertex: a polygon listing A B A raises A by two.
// ReleaseVertices walks the list the same way, so the two cancel out as long as the list is
// unchanged between them.
void KxShell::AcquireVertices(const KxShellPolygon &plg)
{
    for (const VertexHandle &vtHd : plg.vertexList) {
        KxShellVertex *vtx = GetVertexRecordForChange(vtHd);
        if (vtx != nullptr) {
            vtx->IncrementReferenceCount();
        }
    }
}

// Has to run while the polygon still has the list it was acquired with, thus before that list is
// replaced or the polygon is deleted or frozen.
void KxShell::ReleaseVertices(const KxShellPolygon &plg)
{
    for (const VertexHandle &vtHd : plg.vertexList) {
        KxShellVertex *vtx = GetVertexRecordForChange(vtHd);
        if (vtx != nullptr) {
            vtx->DecrementReferenceCount();
        }
    }
}

KXRESULT KxShell::ModifyVertexPosition(VertexHandle vtHd, const KxVec3 &pos)
{
    KxShellVertex *vtx = GetVertexRecordForChange(vtHd);
    if (vtx == nullptr) {
        return KXERR;
    }
    if (matrixIsSet == KXTRUE) {
        matrix.MulInverse(vtx->position, pos, 1.0);
    } else {
        vtx->position = pos;
    }
    // Moving a vertex can shrink the box as well as enlarge it, and GrowBoundingBox can only
    // enlarge, so the box is given up.
    bbxIsValid = KXFALSE;
    return KXOK;
}

KXRESULT KxShell::ModifyVertexPosition(int vtId, const KxVec3 &pos)
{
    return ModifyVertexPosition(GetVertexHandleFromId(vtId), pos);
}

// The new list is made first, and the search table takes it beside the old one before the
// old one goes, so a list or a table that cannot grow changes nothing.
KXRESULT KxShell::ModifyPolygon(PolygonHandle plHd, int n, const VertexHandle vtHd[])
{
    KxShellPolygon *plg = GetPolygonRecordForChange(plHd);
    if (plg == nullptr) {
        return KXERR;
    }
    KxArray<VertexHandle, 4, int> list;
    // The test stops at the first failure, so the table is asked only once the new list exists. At
    // that moment the polygon still holds its old loop, while the new one is passed beside it.
    if (list.Set(0 < n ? n : 0, 0 < n ? vtHd : nullptr) != KXOK ||
        (searchTable != nullptr && searchTable->ReplacePolygonLoop(*this, plHd, list.GetN(), list.GetArray()) != KXOK)) {
        KxErrOut("KxShell::ModifyPolygon\nLowMemoryWarning\n");
        return KXERR;
    }
    // The old corners are released before the list changes and the new ones acquired after. Going
    // from A B C to A B D lowers and raises A and B, with no net change, takes one from C and
    // gives one to D.
    ReleaseVertices(*plg);
    plg->vertexList.MoveFrom(list);
    AcquireVertices(*plg);
    return KXOK;
}

KXRESULT KxShell::ModifyPolygon(PolygonHandle plHd, const KxConstArrayMask<VertexHandle> &vtHd)
{
    return ModifyPolygon(plHd, (int)vtHd.GetN(), vtHd.GetArray());
}

KXRESULT KxShell::ModifyPolygon(int plId, int n, const int vtId[])
{
    KxArray<VertexHandle, 16> vtHd;
    if (vtHd.Alloc(0 < n ? n : 0, KXFALSE) != KXOK) {
        KxErrOut("KxShell::ModifyPolygon\nLowMemoryWarning\n");
        return KXERR;
    }
    for (int i = 0; i < n; ++i) {
        vtHd[i] = GetVertexHandleFromId(vtId[i]);
    }
    return ModifyPolygon(GetPolygonHandleFromId(plId), (int)vtHd.GetN(), vtHd.GetArray());
}

KXRESULT KxShell::SetPolygonVertex(PolygonHandle plHd, int n, const VertexHandle vtHd[])
{
    return ModifyPolygon(plHd, n, vtHd);
}

KXRESULT KxShell::SetPolygonVertex(PolygonHandle plHd, const KxConstArrayMask<VertexHandle> &vtHd)
{
    return ModifyPolygon(plHd, vtHd);
}

KXRESULT KxShell::SetPolygonVertex(int plId, int n, const int vtId[])
{
    return ModifyPolygon(plId, n, vtId);
}

KXRESULT KxShell::SetNormalOfPolygon(PolygonHandle plHd, const KxVec3 &nom)
{
    KxShellPolygon *plg = GetPolygonRecordForChange(plHd);
    if (plg == nullptr) {
        return KXERR;
    }
    // The last argument 0.0 marks a direction: a shift in the matrix leaves it alone and only the
    // rest applies. KxShellPolygon::GetNormal returns this stored value, without the matrix,
    // because the polygon does not know its shell.
    if (matrixIsSet == KXTRUE) {
        matrix.MulInverse(plg->normal, nom, 0.0);
    } else {
        plg->normal = nom;
    }
    return KXOK;
}

KXRESULT KxShell::SetNormalOfPolygon(int plId, const KxVec3 &nom)
{
    return SetNormalOfPolygon(GetPolygonHandleFromId(plId), nom);
}

KXRESULT KxShell::SetColorOfPolygon(PolygonHandle plHd, const KxColor &col)
{
    KxShellPolygon *plg = GetPolygonRecordForChange(plHd);
    if (plg == nullptr) {
        return KXERR;
    }
    plg->color = col;
    return KXOK;
}

KXRESULT KxShell::SetColorOfPolygon(int plId, const KxColor &col)
{
    return SetColorOfPolygon(GetPolygonHandleFromId(plId), col);
}

KXRESULT KxShell::InvertPolygon(PolygonHandle plHd)
{
    KxShellPolygon *plg = GetPolygonRecordForChange(plHd);
    if (plg == nullptr) {
        return KXERR;
    }
    // The same corners remain, only in reverse order, so no reference count changes.
    plg->Invert();
    return KXOK;
}

KXRESULT KxShell::InvertPolygon(int plId)
{
    return InvertPolygon(GetPolygonHandleFromId(plId));
}

// Stored positions are not rewritten, so existing vertices appear to move: one stored at x = 2
// reads as 12 under a shift by 10. The cached box is in transformed coordinates and therefore no
// longer holds.
void KxShell::SetMatrix(const KxMatrix4x4 &mat)
{
    matrix = mat;
    matrixIsSet = KXTRUE;
    bbxIsValid = KXFALSE;
}

void KxShell::GetMatrix(KxMatrix4x4 &mat) const
{
    mat = matrix;
}

void KxShell::SetTrustPolygonNormal(KXBOOL trust)
{
    trustPolygonNormal = trust;
}

KXBOOL KxShell::TrustPolygonNormal(void) const
{
    return trustPolygonNormal;
}

// ---- KxShell: deletion and soft deletion ----

KXRESULT KxShell::DeleteVertex(VertexHandle vtHd)
{
    KxShellVertex *vtx = GetVertexRecordForChange(vtHd);
    if (vtx == nullptr) {
        return KXERR;
    }
    // A vertex listed by a live polygon is refused, as the polygon would be left with a handle to
    // nothing. Delete or freeze the polygons that use it first.
    if (0 < vtx->referenceCount) {
        KxErrOut("KxShell::DeleteVertex\n  Tried to delete a Vertex in use\n");
        return KXERR;
    }
    // The table and the hook are served while the vertex is still in the store; the store lets go
    // of it last.
    if (searchTable != nullptr) {
        searchTable->DeleteVertex(*this, vtHd);
    }
    DetachSpecialAttributeBeforeDeletingVertex(*vtx);
    vertexArray.Delete(vtHd);
    bbxIsValid = KXFALSE;
    return KXOK;
}

KXRESULT KxShell::DeleteVertex(int vtId)
{
    return DeleteVertex(GetVertexHandleFromId(vtId));
}

KXRESULT KxShell::DeletePolygon(PolygonHandle plHd)
{
    KxShellPolygon *plg = GetPolygonRecordForChange(plHd);
    if (plg == nullptr) {
        return KXERR;
    }
    // Needs the polygon's list, so it comes before the deletion. The vertices stay in the shell
    // even if their count falls to 0; deleting them is up to the caller.
    ReleaseVertices(*plg);
    if (searchTable != nullptr) {
        searchTable->DeletePolygon(*this, plHd);
    }
    DetachSpecialAttributeBeforeDeletingPolygon(*plg);
    polygonArray.Delete(plHd);
    return KXOK;
}

KXRESULT KxShell::DeletePolygon(int plId)
{
    return DeletePolygon(GetPolygonHandleFromId(plId));
}

KXRESULT KxShell::FreezeVertex(VertexHandle vtHd)
{
    KxShellVertex *vtx = GetVertexRecordForChange(vtHd);
    if (vtx == nullptr) {
        return KXERR;
    }
    if (0 < vtx->referenceCount) {
        KxErrOut("KxShell::FreezeVertex\n  Tried to delete a Vertex in use\n");
        return KXERR;
    }
    if (searchTable != nullptr) {
        searchTable->DeleteVertex(*this, vtHd);
    }
    // The object stays in the store and the detach hook is not called, so position and attributes,
    // the special one included, are there again after MeltVertex.
    vertexArray.Freeze(vtHd);
    bbxIsValid = KXFALSE;
    return KXOK;
}

KXRESULT KxShell::FreezePolygon(PolygonHandle plHd)
{
    KxShellPolygon *plg = GetPolygonRecordForChange(plHd);
    if (plg == nullptr) {
        return KXERR;
    }
    // A frozen polygon no longer counts as a user of its vertices, so they can be frozen or
    // deleted after it. To take both out of use, freeze the polygon first and then its vertices.
    ReleaseVertices(*plg);
    if (searchTable != nullptr) {
        searchTable->DeletePolygon(*this, plHd);
    }
    polygonArray.Freeze(plHd);
    return KXOK;
}

KXRESULT KxShell::MeltVertex(VertexHandle vtHd)
{
    if (vtHd.IsNull()) {
        KxErrOut("KxShell::MeltVertex()\n");
        KxErrOut("  NULL pointer is given.\n");
        return KXERR;
    }
    if (vertexArray.Melt(vtHd) != KXOK) {
        KxErrOut("KxShell::MeltVertex()\n  Not a vertex of the shell.\n");
        return KXERR;
    }
    // Puts back the entry that FreezeVertex took out of the table. It runs only after the store
    // has melted the vertex, so that the table is given a live one.
    if (searchTable != nullptr) {
        searchTable->AddVertex(*this, vtHd);
    }
    bbxIsValid = KXFALSE;
    return KXOK;
}

KXRESULT KxShell::MeltPolygon(PolygonHandle plHd)
{
    if (plHd.IsNull()) {
        KxErrOut("KxShell::MeltPolygon()\n  NULL pointer is passed.\n");
        return KXERR;
    }
    if (polygonArray.Melt(plHd) != KXOK) {
        KxErrOut("KxShell::MeltPolygon()\n  Not a vertex of the shell.\n");
        return KXERR;
    }
    // The corners must be live by now, so melt the vertices before the polygon: AcquireVertices
    // reports a frozen one and passes over it, and its count would miss this polygon.
    AcquireVertices(*polygonArray[plHd]);
    if (searchTable != nullptr) {
        searchTable->AddPolygon(*this, plHd);
    }
    return KXOK;
}

KXRESULT KxShell::DeleteFrozenVertex(VertexHandle vtHd)
{
    if (vertexArray.IsFrozen(vtHd) != KXTRUE) {
        return KXERR;
    }
    DetachSpecialAttributeBeforeDeletingVertex(*vertexArray.GetObjectMaybeFrozen(vtHd));
    // Asked again because the hook in between may have melted or deleted the vertex; it is then no
    // longer this method's to delete.
    if (vertexArray.IsFrozen(vtHd) != KXTRUE) {
        return KXERR;
    }
    // The table entry, the bounding box and the check for use were dealt with when the vertex was
    // frozen, so only the store is left to update.
    return vertexArray.DeleteFrozen(vtHd);
}

KXRESULT KxShell::DeleteFrozenPolygon(PolygonHandle plHd)
{
    if (polygonArray.IsFrozen(plHd) != KXTRUE) {
        return KXERR;
    }
    DetachSpecialAttributeBeforeDeletingPolygon(*polygonArray.GetObjectMaybeFrozen(plHd));
    if (polygonArray.IsFrozen(plHd) != KXTRUE) {
        return KXERR;
    }
    return polygonArray.DeleteFrozen(plHd);
}

KXRESULT KxShell::DisposeFrozenVertex(void)
{
    // Goes through all slots by number, because the ordinary enumeration is for live items.
    // Deleting a frozen item does not disturb the walk, which depends only on the slot number.
    for (VertexHandle vtHd(0); vtHd.value < vertexArray.GetSlotCount(); ++vtHd.value) {
        if (vertexArray.IsFrozen(vtHd) == KXTRUE) {
            DetachSpecialAttributeBeforeDeletingVertex(*vertexArray.GetObjectMaybeFrozen(vtHd));
            vertexArray.DeleteFrozen(vtHd);
        }
    }
    return KXOK;
}

KXRESULT KxShell::DisposeFrozenPolygon(void)
{
    for (PolygonHandle plHd(0); plHd.value < polygonArray.GetSlotCount(); ++plHd.value) {
        if (polygonArray.IsFrozen(plHd) == KXTRUE) {
            DetachSpecialAttributeBeforeDeletingPolygon(*polygonArray.GetObjectMaybeFrozen(plHd));
            polygonArray.DeleteFrozen(plHd);
        }
    }
    return KXOK;
}

// ---- KxShell: access ----

KxShellVertex *KxShell::GetVertex(VertexHandle vtHd)
{
    return GetVertexRecordForChange(vtHd);
}

const KxShellVertex *KxShell::GetVertex(VertexHandle vtHd) const
{
    const KxShellVertex *vtx = vertexArray[vtHd];
    if (vtx == nullptr) {
        ReportBadVertexConst();
    }
    return vtx;
}

KxShellVertex *KxShell::GetVertex(int vtId)
{
    return GetVertex(GetVertexHandleFromId(vtId));
}

const KxShellVertex *KxShell::GetVertex(int vtId) const
{
    return GetVertex(GetVertexHandleFromId(vtId));
}

KxShellPolygon *KxShell::GetPolygon(PolygonHandle plHd)
{
    return GetPolygonRecordForChange(plHd);
}

const KxShellPolygon *KxShell::GetPolygon(PolygonHandle plHd) const
{
    return GetPolygonRecordForChange(plHd);
}

KxShellPolygon *KxShell::GetPolygon(int plId)
{
    return GetPolygon(GetPolygonHandleFromId(plId));
}

const KxShellPolygon *KxShell::GetPolygon(int plId) const
{
    return GetPolygon(GetPolygonHandleFromId(plId));
}

KXRESULT KxShell::GetVertexPosition(KxVec3 &pos, VertexHandle vtHd) const
{
    const KxShellVertex *vtx = GetVertex(vtHd);
    if (vtx == nullptr) {
        return KXERR;
    }
    // The counterpart of the inverse applied in AddVertexH and ModifyVertexPosition.
    // KxShellVertex::GetPosition skips this step and gives the stored position.
    if (matrixIsSet == KXTRUE) {
        matrix.Mul(pos, vtx->position, 1.0);
    } else {
        pos = vtx->position;
    }
    return KXOK;
}

KXRESULT KxShell::GetVertexPosition(KxVec3 &pos, int vtId) const
{
    return GetVertexPosition(pos, GetVertexHandleFromId(vtId));
}

KXRESULT KxShell::GetVertexListOfPolygon(int &nVtx, const VertexHandle *&vtHd, PolygonHandle plHd) const
{
    const KxShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr) {
        nVtx = 0;
        vtHd = nullptr;
        return KXERR;
    }
    // The pointer leads into the polygon's own list, so do not use it after the polygon has been
    // modified or deleted. A polygon without corners also gives KXERR, with nVtx at 0.
    nVtx = plg->GetNumVertex();
    vtHd = plg->GetVertexArray();
    return (0 < nVtx && vtHd != nullptr) ? KXOK : KXERR;
}

KXRESULT KxShell::GetPolygon(int &nVtx, const VertexHandle *&vtHd, PolygonHandle plHd) const
{
    return GetVertexListOfPolygon(nVtx, vtHd, plHd);
}

KXRESULT KxShell::GetPolygonMaybeFrozen(int &nVtx, const VertexHandle *&vtHd, PolygonHandle plHd) const
{
    // Answers for live and frozen polygons and prints nothing when there is none. The corners of a
    // frozen polygon may be frozen or deleted themselves, so their handles need checking before
    // use.
    const KxShellPolygon *plg = polygonArray.GetObjectMaybeFrozen(plHd);
    if (plg == nullptr) {
        nVtx = 0;
        vtHd = nullptr;
        return KXERR;
    }
    nVtx = plg->GetNumVertex();
    vtHd = plg->GetVertexArray();
    return (0 < nVtx && vtHd != nullptr) ? KXOK : KXERR;
}

const KxShell::VertexHandle *KxShell::GetVertexListOfPolygon(PolygonHandle plHd) const
{
    const KxShellPolygon *plg = GetPolygon(plHd);
    return plg != nullptr ? plg->GetVertexArray() : nullptr;
}

KXRESULT KxShell::GetVertexListOfPolygon(VertexHandle vtHd[], long maxNVtx, PolygonHandle plHd) const
{
    const KxShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr) {
        return KXERR;
    }
    const long n = plg->GetNumVertex();
    // Writes no more than maxNVtx entries. For a polygon of five corners and room for three, the
    // first three are filled in and the result is KXERR, so an error does not mean an untouched
    // array.
    for (long i = 0; i < n && i < maxNVtx; ++i) {
        vtHd[i] = plg->vertexList[i];
    }
    return maxNVtx >= n ? KXOK : KXERR;
}

KXRESULT KxShell::GetVertexListOfPolygon(KxVec3 vtx[], long maxNVtx, PolygonHandle plHd) const
{
    const KxShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr) {
        return KXERR;
    }
    const long n = plg->GetNumVertex();
    for (long i = 0; i < n && i < maxNVtx; ++i) {
        // Stops at the first corner whose vertex cannot be read, leaving the positions before it
        // already written.
        if (GetVertexPosition(vtx[i], plg->vertexList[i]) != KXOK) {
            return KXERR;
        }
    }
    return maxNVtx >= n ? KXOK : KXERR;
}

KXRESULT KxShell::GetVertexListOfPolygon(KxVec3 vtx[], long maxNVtx, int plId) const
{
    return GetVertexListOfPolygon(vtx, maxNVtx, GetPolygonHandleFromId(plId));
}

KXRESULT KxShell::GetVertexListOfPolygon(int vtId[], long maxNVtx, int plId) const
{
    const KxShellPolygon *plg = GetPolygon(GetPolygonHandleFromId(plId));
    if (plg == nullptr) {
        return KXERR;
    }
    const long n = plg->GetNumVertex();
    for (long i = 0; i < n && i < maxNVtx; ++i) {
        vtId[i] = GetVertexIdFromHandle(plg->vertexList[i]);
    }
    return maxNVtx >= n ? KXOK : KXERR;
}

int KxShell::GetPolygonNumVertex(PolygonHandle plHd) const
{
    // A null handle quietly counts as a polygon without corners; other handles that lead to no
    // live polygon also give 0, but GetPolygon prints a message for them.
    if (plHd.IsNull()) {
        return 0;
    }
    const KxShellPolygon *plg = GetPolygon(plHd);
    return plg != nullptr ? plg->GetNumVertex() : 0;
}

int KxShell::GetNumVertexOfPolygon(PolygonHandle plHd) const
{
    return GetPolygonNumVertex(plHd);
}

int KxShell::GetNumVertexOfPolygon(int plId) const
{
    return GetPolygonNumVertex(GetPolygonHandleFromId(plId));
}

int KxShell::GetVertexReferenceCount(VertexHandle vtHd) const
{
    const KxShellVertex *vtx = GetVertex(vtHd);
    // Tells a vertex that cannot be reached, -1, from one that no polygon uses, 0.
    return vtx != nullptr ? vtx->referenceCount : -1;
}

int KxShell::GetVertexReferenceCount(int vtId) const
{
    return GetVertexReferenceCount(GetVertexHandleFromId(vtId));
}

long long KxShell::GetNumVertex(void) const
{
    return vertexArray.GetN();
}

long long KxShell::GetNumPolygon(void) const
{
    return polygonArray.GetN();
}

KXBOOL KxShell::IsFrozen(VertexHandle vtHd) const
{
    return vertexArray.IsFrozen(vtHd);
}

KXBOOL KxShell::IsFrozen(PolygonHandle plHd) const
{
    return polygonArray.IsFrozen(plHd);
}

// ---- KxShell: identity ----

unsigned int KxShell::GetSearchKey(VertexHandle vtHd) const
{
    return vertexArray.GetSearchKey(vtHd);
}

unsigned int KxShell::GetSearchKey(PolygonHandle plHd) const
{
    return polygonArray.GetSearchKey(plHd);
}

unsigned int KxShell::GetSearchKeyMaybeFrozen(VertexHandle vtHd) const
{
    return vertexArray.GetSearchKeyMaybeFrozen(vtHd);
}

unsigned int KxShell::GetSearchKeyMaybeFrozen(PolygonHandle plHd) const
{
    return polygonArray.GetSearchKeyMaybeFrozen(plHd);
}

unsigned int KxShell::GetUniqueSearchKey(void)
{
    // Hands out the current value and then moves on: on a new shell the first call gives 1 and the
    // next 2. The counter is shared with the stores, so a later item does not get the same key.
    return searchKeySeed++;
}

// Items keep the keys they have, so after this call new items can be given keys already in use. It
// suits a shell whose earlier keys no longer matter.
void KxShell::RewindSearchKey(void)
{
    searchKeySeed = 1;
}

int KxShell::GetVertexIdFromHandle(VertexHandle vtHd) const
{
    return (int)vertexArray.GetIndexFromHandle(vtHd);
}

int KxShell::GetPolygonIdFromHandle(PolygonHandle plHd) const
{
    return (int)polygonArray.GetIndexFromHandle(plHd);
}

KxShell::VertexHandle KxShell::GetVertexHandleFromId(long id) const
{
    return vertexArray.GetObjectHandleFromIndex(id);
}

KxShell::PolygonHandle KxShell::GetPolygonHandleFromId(long id) const
{
    return polygonArray.GetObjectHandleFromIndex(id);
}

void KxShell::Encache(void) const
{
    polygonArray.Encache();
    vertexArray.Encache();
}

void KxShell::Decache(void) const
{
    vertexArray.Decache();
    polygonArray.Decache();
}

KXRESULT KxShell::ValidateVtId(int n, const int vtId[]) const
{
    for (int i = 0; i < n; ++i) {
        if (vtId[i] >= GetNumVertex()) {
            return KXERR;
        }
    }
    return KXOK;
}

KXRESULT KxShell::ValidatePlId(int n, const int plId[]) const
{
    for (int i = 0; i < n; ++i) {
        // Valid ids run from 0 to the count less one: with three polygons, 2 passes while 3 and -1
        // fail. An empty list passes.
        if (plId[i] < 0 || plId[i] >= GetNumPolygon()) {
            return KXERR;
        }
    }
    return KXOK;
}

// ---- KxShell: enumeration ----

KxShell::VertexHandle KxShell::FindNextVertex(VertexHandle vtHd) const
{
    // A null handle asks for the first vertex, and a null result means there are no more; the
    // loops and iterators here rest on both.
    return vertexArray.FindNext(vtHd);
}

KxShell::VertexHandle KxShell::FindPrevVertex(VertexHandle vtHd) const
{
    return vertexArray.FindPrev(vtHd);
}

KxShell::PolygonHandle KxShell::FindNextPolygon(PolygonHandle plHd) const
{
    return polygonArray.FindNext(plHd);
}

KxShell::PolygonHandle KxShell::FindNextPolygon(PolygonHandle plHd, long long slotEnd) const
{
    // The end is limited to the number of slots, so with 100 slots a slotEnd of 250 becomes 100.
    // plHd is the method's own copy, which MoveToNext advances; the caller's handle does not
    // change.
    polygonArray.MoveToNext(plHd, (long)(slotEnd < polygonArray.GetSlotCount() ? slotEnd : polygonArray.GetSlotCount()));
    return plHd;
}

long long KxShell::GetPolygonSlotCount(void) const
{
    return polygonArray.GetSlotCount();
}

KxShell::PolygonHandle KxShell::FindPrevPolygon(PolygonHandle plHd) const
{
    return polygonArray.FindPrev(plHd);
}

KxShell::VertexHandle KxShell::FindNextItem(VertexHandle vtHd) const
{
    return FindNextVertex(vtHd);
}

KxShell::PolygonHandle KxShell::FindNextItem(PolygonHandle plHd) const
{
    return FindNextPolygon(plHd);
}

KxShell::VertexHandle KxShell::FindPrevItem(VertexHandle vtHd) const
{
    return FindPrevVertex(vtHd);
}

KxShell::PolygonHandle KxShell::FindPrevItem(PolygonHandle plHd) const
{
    return FindPrevPolygon(plHd);
}

void KxShell::RewindVtxPtr(void) const
{
    currentVertex = VertexHandle();
}

// Steps the one cursor the shell has for vertices. After the last vertex it is null again, so the
// next call starts over at the first. Nested loops would move each other's cursor; AllVertex gives
// every loop its own iterator.
KxShell::VertexHandle KxShell::StepVtxPtr(void) const
{
    currentVertex = FindNextVertex(currentVertex);
    return currentVertex;
}

void KxShell::RewindPlgPtr(void) const
{
    currentPolygon = PolygonHandle();
}

KxShell::PolygonHandle KxShell::StepPlgPtr(void) const
{
    currentPolygon = FindNextPolygon(currentPolygon);
    return currentPolygon;
}

KxShell::VertexEnumerator KxShell::AllVertex(void) const
{
    return VertexEnumerator(this);
}

KxShell::PolygonEnumerator KxShell::AllPolygon(void) const
{
    return PolygonEnumerator(this);
}

KxShell::ItemIterator<KxShell::VertexHandle> KxShell::VertexEnumerator::begin() const
{
    return ItemIterator<VertexHandle>(shell, shell->FindNextVertex(VertexHandle()));
}

KxShell::ItemIterator<KxShell::VertexHandle> KxShell::VertexEnumerator::end() const
{
    // The end is the null handle, which is what FindNextVertex yields after the last vertex. In an
    // empty shell begin is null as well, so the loop does not run.
    return ItemIterator<VertexHandle>(shell, VertexHandle());
}

KxShell::ItemIterator<KxShell::PolygonHandle> KxShell::PolygonEnumerator::begin() const
{
    return ItemIterator<PolygonHandle>(shell, shell->FindNextPolygon(PolygonHandle()));
}

KxShell::ItemIterator<KxShell::PolygonHandle> KxShell::PolygonEnumerator::end() const
{
    return ItemIterator<PolygonHandle>(shell, PolygonHandle());
}

// ---- KxShell: search table ----

// A table that cannot take every vertex and polygon is emptied and left detached: a table
// that misses entries would answer wrongly. One that cannot be resized for the shell keeps
// its size and still answers rightly.
KXRESULT KxShell::AttachSearchTable(KxShellSearchTable *table) const
{
    if (searchTable != nullptr) {
        KxErrOut("KxShell::AttachSearchTable()\n");
        KxErrOut("  Search table is already attached.\n");
        return KXERR;
    }
    if (table == nullptr) {
        return KXERR;
    }
    table->Prepare();
    table->ResizeForShell(*this);  // the buckets' count only: KXERR leaves every table whole
    KXRESULT res = KXOK;
    for (VertexHandle vtHd : AllVertex()) {
        // The first failure is kept in res; the loops then run out without adding more.
        if (res == KXOK) {
            res = table->AddVertex(*this, vtHd);
        }
    }
    for (PolygonHandle plHd : AllPolygon()) {
        if (res == KXOK) {
            res = table->AddPolygon(*this, plHd);
        }
    }
    if (res != KXOK) {
        table->Prepare();
        KxErrOut("KxShell::AttachSearchTable()\n");
        KxErrOut("  Out of memory: the search table is not attached.\n");
        return KXERR;
    }
    // Set only when the table is complete, so a failed attempt leaves the shell without a table.
    // Shell and table then point to each other, and DetachSearchTable and the destructor undo the
    // link.
    searchTable = table;
    table->SetShellPointer(this);
    return KXOK;
}

KXRESULT KxShell::DetachSearchTable(void) const
{
    if (searchTable == nullptr) {
        KxErrOut("KxShell::DetachSearchTable()\n");
        KxErrOut("  Search table is not attached.\n");
        return KXERR;
    }
    // Breaks the link on both sides but leaves the table's entries as they are; CleanUp therefore
    // calls Prepare itself, and AttachSearchTable empties the table before it fills it.
    searchTable->SetShellPointer(nullptr);
    searchTable = nullptr;
    return KXOK;
}

const KxShellSearchTable *KxShell::GetSearchTable(void) const
{
    return searchTable;
}

// ---- KxShell: special attributes ----

KxShellSpecialAttribute *KxShell::GetSpecialAttributeVertex(VertexHandle vtHd)
{
    KxShellVertex *vtx = GetVertex(vtHd);
    return vtx != nullptr ? vtx->GetSpecialAttribute() : nullptr;
}

const KxShellSpecialAttribute *KxShell::GetSpecialAttributeVertex(VertexHandle vtHd) const
{
    const KxShellVertex *vtx = GetVertex(vtHd);
    return vtx != nullptr ? vtx->GetSpecialAttribute() : nullptr;
}

KxShellSpecialAttribute *KxShell::GetSpecialAttributePolygon(PolygonHandle plHd)
{
    KxShellPolygon *plg = GetPolygon(plHd);
    return plg != nullptr ? plg->GetSpecialAttribute() : nullptr;
}

const KxShellSpecialAttribute *KxShell::GetSpecialAttributePolygon(PolygonHandle plHd) const
{
    const KxShellPolygon *plg = GetPolygon(plHd);
    return plg != nullptr ? plg->GetSpecialAttribute() : nullptr;
}

const KxShellSpecialAttribute *KxShell::GetSpecialAttributeVertexMaybeFrozen(VertexHandle vtHd) const
{
    // Reaches a frozen vertex too, so null with a message means that the handle leads to no vertex
    // at all, while null without one means that the vertex has no special attribute.
    const KxShellVertex *vtx = vertexArray.GetObjectMaybeFrozen(vtHd);
    if (vtx == nullptr) {
        KxErrOut("KxShell::GetVertex()\n");
        KxErrOut("  Trying to access to a vertex by a handle for another shell!!\n");
        return nullptr;
    }
    return vtx->GetSpecialAttribute();
}

const KxShellSpecialAttribute *KxShell::GetSpecialAttributePolygonMaybeFrozen(PolygonHandle plHd) const
{
    const KxShellPolygon *plg = polygonArray.GetObjectMaybeFrozen(plHd);
    if (plg == nullptr) {
        KxErrOut("KxShell::GetPolygon()\n");
        KxErrOut("  Trying to access to a polygon by a handle for another shell!!\n");
        return nullptr;
    }
    return plg->GetSpecialAttribute();
}

KXRESULT KxShell::SetSpecialAttributeVertex(VertexHandle vtHd, KxShellSpecialAttribute *attr)
{
    KxShellVertex *vtx = GetVertex(vtHd);
    return vtx != nullptr ? vtx->SetSpecialAttribute(attr) : KXERR;
}

KXRESULT KxShell::SetSpecialAttributePolygon(PolygonHandle plHd, KxShellSpecialAttribute *attr)
{
    KxShellPolygon *plg = GetPolygon(plHd);
    return plg != nullptr ? plg->SetSpecialAttribute(attr) : KXERR;
}

// ---- KxShell: free attribute 4 ----

namespace {

// Attribute 4 of the live items of one edit array, in enumeration order.
template <class A>
KXRESULT SaveAttribute4(const A &array, KxArray<int> &saved)
{
    if (saved.Alloc(array.GetN(), KXFALSE) != KXOK) {
        return KXERR;
    }
    long i = 0;
    for (typename A::Handle h = array.FindNext(typename A::Handle()); !h.IsNull(); h = array.FindNext(h)) {
        saved[i++] = array[h]->freeAttribute4;
    }
    return KXOK;
}

// Items beyond the end of a short array keep their values.
template <class A>
void RestoreAttribute4(A &array, const KxArray<int> &saved)
{
    long i = 0;
    // Values are matched to items by order alone, so no item may be added, deleted, frozen or
    // melted between saving and restoring. If A B C were saved as 1 2 3 and A is gone, B gets 1
    // and C gets 2.
    for (typename A::Handle h = array.FindNext(typename A::Handle()); !h.IsNull() && i < saved.GetN(); h = array.FindNext(h)) {
        array[h]->freeAttribute4 = saved[i++];
    }
}

template <class A>
void ClearAttribute4(A &array, int value)
{
    for (typename A::Handle h = array.FindNext(typename A::Handle()); !h.IsNull(); h = array.FindNext(h)) {
        array[h]->freeAttribute4 = value;
    }
}

}  // namespace

KXRESULT KxShell::SaveFreeAttribute4OfVertex(KxArray<int> &saved) const
{
    return SaveAttribute4(vertexArray, saved);
}

KXRESULT KxShell::SaveFreeAttribute4OfPolygon(KxArray<int> &saved) const
{
    return SaveAttribute4(polygonArray, saved);
}

KXRESULT KxShell::RestoreFreeAttribute4OfVertex(const KxArray<int> &saved) const
{
    RestoreAttribute4(const_cast<KxEditArray<KxShellVertex, 8> &>(vertexArray), saved);
    return KXOK;
}

KXRESULT KxShell::RestoreFreeAttribute4OfPolygon(const KxArray<int> &saved) const
{
    RestoreAttribute4(const_cast<KxEditArray<KxShellPolygon, 8> &>(polygonArray), saved);
    return KXOK;
}

KXRESULT KxShell::RestoreFreeAttribute4OfVertex(int n, const KxPair<VertexHandle, int> saved[]) const
{
    // Goes backwards because an item may be listed twice, when it neighbours several of the given
    // ones. With the value 7 and the mark 1, the list holds 7 first and 1 later; restoring from
    // the end writes 1 and then 7, the value from before the marking.
    for (int i = n - 1; i >= 0; --i) {
        KxShellVertex *vtx = const_cast<KxShellVertex *>(GetVertex(saved[i].a));
        if (vtx != nullptr) {
            vtx->freeAttribute4 = saved[i].b;
        }
    }
    return KXOK;
}

KXRESULT KxShell::RestoreFreeAttribute4OfPolygon(int n, const KxPair<PolygonHandle, int> saved[]) const
{
    for (int i = n - 1; i >= 0; --i) {
        KxShellPolygon *plg = GetPolygonRecordForChange(saved[i].a);
        if (plg != nullptr) {
            plg->freeAttribute4 = saved[i].b;
        }
    }
    return KXOK;
}

KXRESULT KxShell::ClearFreeAttribute4OfVertex(int value)
{
    ClearAttribute4(vertexArray, value);
    return KXOK;
}

KXRESULT KxShell::ClearFreeAttribute4OfPolygon(int value)
{
    ClearAttribute4(polygonArray, value);
    return KXOK;
}

KXRESULT KxShell::SaveFreeAttribute4OfVertexAndNeighbor(KxArray<KxPair<VertexHandle, int>, 64> &saved, int n, const VertexHandle vtHd[], int value) const
{
    if (searchTable == nullptr) {
        KxErrOut("KxShell::SaveFreeAttribute4OfVertexAndNeighbor()\n");
        KxErrOut("  Error: Search table is not attached.\n");
        return KXERR;
    }
    // Whatever the caller had in the list is dropped. Without a search table the method has
    // already returned, leaving both the list and the marks alone.
    saved.Set(0, nullptr);
    auto mark = [&](VertexHandle h) {
        KxShellVertex *vtx = const_cast<KxShellVertex *>(GetVertex(h));
        if (vtx != nullptr) {
            // The old value is recorded before the mark overwrites it. A vertex reached again is
            // recorded again, now with the mark as its value, which RestoreFreeAttribute4OfVertex
            // allows for by going backwards.
            saved.AppendItem(KxPair<VertexHandle, int>{h, vtx->freeAttribute4});
            vtx->freeAttribute4 = value;
        }
    };
    for (int i = 0; i < n; ++i) {
        mark(vtHd[i]);
        const auto *neighbors = searchTable->FindEdge(*this, vtHd[i]);
        if (neighbors != nullptr) {
            for (const KxShellVtxToEdgTableElem &elem : *neighbors) {
                mark(elem.vtHd);
            }
        }
    }
    return KXOK;
}

KXRESULT KxShell::SaveFreeAttribute4OfPolygonAndNeighbor(KxArray<KxPair<PolygonHandle, int>, 64> &saved, int n, const PolygonHandle plHd[], int value) const
{
    if (searchTable == nullptr) {
        KxErrOut("KxShell::SaveFreeAttribute4OfPolygonAndNeighbor()\n");
        KxErrOut("  Error: Search table is not attached.\n");
        return KXERR;
    }
    saved.Set(0, nullptr);
    auto mark = [&](PolygonHandle h) -> const KxShellPolygon * {
        KxShellPolygon *plg = GetPolygonRecordForChange(h);
        if (plg != nullptr) {
            saved.AppendItem(KxPair<PolygonHandle, int>{h, plg->freeAttribute4});
            plg->freeAttribute4 = value;
        }
        return plg;
    };
    for (int i = 0; i < n; ++i) {
        const KxShellPolygon *plg = mark(plHd[i]);
        // A closed loop has as many edges as corners, so e runs from 0 to nVtx - 1. A handle that
        // leads to no live polygon counts as zero edges, and an edge with no polygon on its other
        // side gives a null neighbour, which is passed over.
        const int nVtx = (plg != nullptr ? plg->GetNumVertex() : 0);
        for (int e = 0; e < nVtx; ++e) {
            const PolygonHandle neighbor = searchTable->GetNeighborPolygon(*this, plHd[i], e);
            if (!neighbor.IsNull()) {
                mark(neighbor);
            }
        }
    }
    return KXOK;
}

// ---- KxShell: line-by-line mesh text reading ----

KXRESULT KxShell::BeginMergeSrf(void)
{
    // Throws away a reader left over from an unfinished reading, so lines do not continue in its
    // state. The shell's contents stay, and what is read is added to them.
    delete readSrfVar;
    readSrfVar = new (std::nothrow) KxShellReadSrfVariable;
    if (readSrfVar == nullptr) {
        KxExceptionHandler::Exception(KxExceptionHandler::OUTOFMEMORY, "KxShell::BegimMergeSrf()");
        return KXERR;
    }
    return KXOK;
}

KXRESULT KxShell::BeginReadSrf(void)
{
    // The reader is made before the shell is emptied, so when memory runs out the old contents are
    // still there.
    if (BeginMergeSrf() != KXOK) {
        return KXERR;
    }
    CleanUp();
    return KXOK;
}

KXRESULT KxShell::ReadSrfOneLine(const char *line, KxArray<PolygonHandle> *brightPolygon, KxArray<VertexHandle> *roundVertex)
{
    // There is a reader only between BeginReadSrf or BeginMergeSrf and EndReadSrf; outside that
    // span a line is refused.
    if (readSrfVar == nullptr) {
        return KXERR;
    }
    return readSrfVar->ReadOneLine(*this, line, brightPolygon, roundVertex);
}

KXRESULT KxShell::EndReadSrf(void)
{
    if (readSrfVar == nullptr) {
        return KXERR;
    }
    // Ends the reading. The pointer is cleared because it also serves as the sign that a reading
    // is open: a second EndReadSrf gives KXERR, and the destructor does not delete the reader
    // again.
    delete readSrfVar;
    readSrfVar = nullptr;
    return KXOK;
}
