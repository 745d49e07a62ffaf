/*
 * Adds attribute records, const edges, face groups and volumes to the base mesh, and keeps the use
 * counts that decide what may be frozen or deleted. A record lies at its item's slot and carries
 * the item's search key; it is valid only while the two keys match, so deleting an item can leave
 * its record behind. Adds go to the base mesh first and then make the record and count the uses.
 * Copying rebuilds the mesh level by level through slot maps, while moving keeps handles and keys.
 */
#include "shellext/kxshellext.h"

#include "shellext/kxshellextdrawingbuffer.h"
#include "shellext/kxshellextsearchtable.h"

namespace {

// Applies change to a record when there is one: KXOK, or KXERR for no record.
template <class A, class F>
KXRESULT ChangeAttrib(A *attrib, F change)
{
    if (attrib == nullptr) {
        return KXERR;
    }
    change(*attrib);
    return KXOK;
}

unsigned int WithBit(unsigned int flags, unsigned int bit, KXBOOL on)
{
    // Only KXTRUE sets the bit; another value clears it. The other bits stay as they are: clearing
    // bit 4 in 5 leaves 1.
    return (on == KXTRUE ? (flags | bit) : (flags & ~bit));
}

// The search key of no item: what the base mesh answers for a handle of no live item.
const unsigned int NoKey = KxEditArray<KxShellVertex, 8>::NullSearchKey;

KXBOOL HasBit(unsigned int flags, unsigned int bit)
{
    return ((flags & bit) != 0 ? KXTRUE : KXFALSE);
}

// What a copy made of each item of the source, by the source item's slot: a handle is its
// slot, so the copy finds its own item without hashing the source's key, and a small mesh
// maps without a heap call. A map without memory finds nothing.
template <class H>
class SlotMap {
public:
    explicit SlotMap(long long slots)
    {
        if (made.Alloc((long)slots, KXFALSE) == KXOK) {
            // A null entry is how Find knows that the source item was not copied, so each slot has
            // to start out null.
            for (H &h : made) {
                h.Nullify();
            }
        }
    }
    void Set(H from, H to)
    {
        if (0 <= from.value && from.value < made.GetN()) {
            made[from.value] = to;
        }
    }
    const H *Find(H from) const { return (0 <= from.value && from.value < made.GetN() && !made[from.value].IsNull()) ? &made[from.value] : nullptr; }

private:
    KxArray<H, 64> made;
};

}  // namespace

// ---- records ----

void KxShellExt::VertexAttrib::Initialize(void)
{
    *this = VertexAttrib();
}

// Leaves useCount and frozenUseCount alone. They tell how many polygon corners use this very
// vertex, so taking them from another record would break the checks in FreezeVertex and
// DeleteVertex.
void KxShellExt::VertexAttrib::CopyFrom(const VertexAttrib &from)
{
    flags = from.flags;
    extraValue = from.extraValue;
    trackingPolygon = from.trackingPolygon;
    trackingVertex0 = from.trackingVertex0;
    trackingVertex1 = from.trackingVertex1;
}

KXBOOL KxShellExt::VertexAttrib::IsRound(void) const
{
    return HasBit(flags, 1);
}

void KxShellExt::VertexAttrib::SetRound(KXBOOL round)
{
    flags = WithBit(flags, 1, round);
}

KXBOOL KxShellExt::VertexAttrib::IsConstrained(void) const
{
    return HasBit(flags, 2);
}

void KxShellExt::VertexAttrib::SetConstrained(KXBOOL constrained)
{
    flags = WithBit(flags, 2, constrained);
}

// Tracking to a vertex is stored as an edge whose ends are the same: 7 gives the pair 7, 7. The
// polygon tracking is a separate field, and setting one kind does not clear the other.
void KxShellExt::VertexAttrib::SetVertexTrackingToVertex(int n)
{
    trackingVertex0 = n;
    trackingVertex1 = n;
}

void KxShellExt::VertexAttrib::SetVertexTrackingToEdge(int a, int b)
{
    trackingVertex0 = a;
    trackingVertex1 = b;
}

void KxShellExt::VertexAttrib::SetVertexTrackingToPolygon(int n)
{
    trackingPolygon = n;
}

void KxShellExt::PolygonAttrib::Initialize(void)
{
    *this = PolygonAttrib();
}

// As with vertices, the use counts are not copied, since they belong to the polygon that owns the
// record.
void KxShellExt::PolygonAttrib::CopyFrom(const PolygonAttrib &from)
{
    flags = from.flags;
    desiredElementSize = from.desiredElementSize;
    extraValue = from.extraValue;
}

KXBOOL KxShellExt::PolygonAttrib::GetNoShading(void) const
{
    return HasBit(flags, 1);
}

void KxShellExt::PolygonAttrib::SetNoShading(KXBOOL noShading)
{
    flags = WithBit(flags, 1, noShading);
}

KXBOOL KxShellExt::PolygonAttrib::GetTwoSided(void) const
{
    return HasBit(flags, 2);
}

void KxShellExt::PolygonAttrib::SetTwoSided(KXBOOL twoSided)
{
    flags = WithBit(flags, 2, twoSided);
}

KXBOOL KxShellExt::PolygonAttrib::GetAsLight(void) const
{
    return HasBit(flags, 4);
}

void KxShellExt::PolygonAttrib::SetAsLight(KXBOOL asLight)
{
    flags = WithBit(flags, 4, asLight);
}

void KxShellExt::BoundaryLayerSpec::Initialize(void)
{
    *this = BoundaryLayerSpec();
}

// Growth type 1 multiplies each layer by the ratio: a first thickness of 0.1, ratio 2 and three
// layers give 0.1, 0.2, 0.4. With another type each layer is as thick as the first. The result is
// empty when the layer count is zero or negative, or when there is no memory.
KxArray<double> KxShellExt::BoundaryLayerSpec::CalculateLayerThickness(void) const
{
    KxArray<double> thickness;
    if (0 < layerCount && thickness.Alloc(layerCount, KXFALSE) == KXOK) {
        for (int i = 0; i < layerCount; ++i) {
            thickness[i] = (growthType == 1 && 0 < i ? thickness[i - 1] * growthRatio : firstLayerThickness);
        }
    }
    return thickness;
}

void KxShellExt::CommonProp::Initialize(void)
{
    ident = -1;
    label.Set("");
    useCount = 0;
    frozenUseCount = 0;
}

void KxShellExt::CoreAttrib::Initialize(void)
{
    flags = 0;
    boundaryLayer.Initialize();
    desiredElementSize = 0.0;
}

KXBOOL KxShellExt::CoreAttrib::NoBubble(void) const
{
    return HasBit(flags, NOBUBBLE);
}

void KxShellExt::CoreAttrib::SetNoBubble(KXBOOL flag)
{
    flags = WithBit(flags, NOBUBBLE, flag);
}

KXBOOL KxShellExt::CoreAttrib::IsTemporary(void) const
{
    return HasBit(flags, TEMPORARY);
}

void KxShellExt::CoreAttrib::SetIsTemporary(KXBOOL flag)
{
    flags = WithBit(flags, TEMPORARY, flag);
}

KXBOOL KxShellExt::CoreAttrib::NoRemesh(void) const
{
    return HasBit(flags, NOREMESH);
}

void KxShellExt::CoreAttrib::SetNoRemesh(KXBOOL flag)
{
    flags = WithBit(flags, NOREMESH, flag);
}

KXBOOL KxShellExt::ConstEdgeCoreAttrib::IsCrease(void) const
{
    return HasBit(flags, CREASE);
}

void KxShellExt::ConstEdgeCoreAttrib::SetIsCrease(KXBOOL flag)
{
    flags = WithBit(flags, CREASE, flag);
}

// Both bases have an Initialize of their own, so each is called by its qualified name; a plain
// Initialize() here would call this method again.
void KxShellExt::ConstEdgeAttrib::Initialize(void)
{
    CommonProp::Initialize();
    ConstEdgeCoreAttrib::Initialize();
}

void KxShellExt::ConstEdge::Initialize(void)
{
    ConstEdgeAttrib::Initialize();
    isLoop = KXFALSE;
    vertices.CleanUp();
}

KXBOOL KxShellExt::ConstEdge::IsLoop(void) const
{
    return isLoop;
}

void KxShellExt::ConstEdge::SetIsLoop(KXBOOL loop)
{
    isLoop = loop;
}

KXBOOL KxShellExt::FaceGroupCoreAttrib::InteriorConstSurfaceFlag(void) const
{
    return HasBit(flags, INTERIORCONSTSURFACE);
}

void KxShellExt::FaceGroupCoreAttrib::SetInteriorConstSurfaceFlag(KXBOOL flag)
{
    flags = WithBit(flags, INTERIORCONSTSURFACE, flag);
}

void KxShellExt::FaceGroupAttrib::Initialize(void)
{
    CommonProp::Initialize();
    FaceGroupCoreAttrib::Initialize();
}

void KxShellExt::FaceGroup::Initialize(void)
{
    FaceGroupCoreAttrib::Initialize();
    polygons.CleanUp();
}

void KxShellExt::Volume::Initialize(void)
{
    faceGroups.CleanUp();
}

// The default condition accepts whatever polygon it is asked about and looks at neither argument.
KXRESULT KxShellExt::Condition::TestPolygon(const KxShellExt &, PolygonHandle) const
{
    return KXOK;
}

void KxShellExtEntitySet::CleanUp(void)
{
    vtHdList.CleanUp();
    plHdList.CleanUp();
    ceHdList.CleanUp();
    fgHdList.CleanUp();
    vlHdList.CleanUp();
}

// ---- lifecycle ----

// The arrays are empty, so turning their search on needs no memory and cannot fail.
KxShellExt::KxShellExt() : drawingBuffer(new KxShellExtDrawingBuffer), shellSearchTable(nullptr), extSearchTable(nullptr)
{
    constEdgeArray.EnableSearch();
    faceGroupArray.EnableSearch();
    volumeArray.EnableSearch();
}

// The default constructor runs first because CopyFrom begins with CleanUp, which reads
// extSearchTable, and then adds items to arrays whose search must already be on.
KxShellExt::KxShellExt(const KxShellExt &from) : KxShellExt()
{
    CopyFrom(from);
}

KxShellExt::~KxShellExt()
{
    delete drawingBuffer;
    // The tables are let go here in the body, while the members and the base mesh they refer to
    // still exist.
    DisableSearch();
}

KxShellExtDrawingBuffer *KxShellExt::GetDrawingBuffer(void) const
{
    return drawingBuffer;
}

KxShellExt &KxShellExt::operator=(const KxShellExt &from)
{
    CopyFrom(from);
    return *this;
}

KxShellExt &KxShellExt::operator=(const KxShell &from)
{
    CopyFrom(from);
    return *this;
}

void KxShellExt::CleanUp(void)
{
    KxShell::CleanUp();
    // Records are found by slot, so they have to go together with the items; new items will start
    // filling the slots again.
    vertexAttribs.SetN(0);
    polygonAttribs.SetN(0);
    constEdgeArray.CleanUp();
    faceGroupArray.CleanUp();
    volumeArray.CleanUp();
    // This comes last, so that the table is attached again to a mesh that is already empty and
    // keeps no entries for the old items.
    if (extSearchTable != nullptr) {
        extSearchTable->Attach(this);
    }
}

// Copies the live items of the source with new handles and keys; positions arrive through
// the source's matrix, idents are not copied and use counts are rebuilt by the adds.
void KxShellExt::CopyFrom(const KxShellExt &from)
{
    if (&from == this) {
        return;
    }
    CleanUp();
    // Sized by slots and not by live vertices, because a handle's value may be higher than the
    // number of items when there are gaps.
    SlotMap<VertexHandle> vtMap(from.vertexArray.GetSlotCount());
    for (VertexHandle src = from.FindNextVertex(VertexHandle()); !src.IsNull(); src = from.FindNextVertex(src)) {
        KxVec3 pos;
        from.GetVertexPosition(pos, src);
        const VertexHandle vtHd = AddVertex(pos);
        const VertexAttrib *srcAttrib = from.GetVertexAttrib(src);
        VertexAttrib *attrib = GetVertexAttrib(vtHd);
        if (srcAttrib != nullptr && attrib != nullptr) {
            attrib->CopyFrom(*srcAttrib);
        }
        // If AddVertex failed, vtHd is null and the entry stays empty. Polygons and const edges
        // through that vertex are then found incomplete and left out whole, not shortened.
        vtMap.Set(src, vtHd);
    }

    SlotMap<PolygonHandle> plMap(from.polygonArray.GetSlotCount());
    KxArray<VertexHandle, 16> loop;
    for (PolygonHandle src = from.FindNextPolygon(PolygonHandle()); !src.IsNull(); src = from.FindNextPolygon(src)) {
        int n;
        const VertexHandle *srcLoop;
        from.GetVertexListOfPolygon(n, srcLoop, src);
        loop.Set(0, nullptr);
        bool complete = true;
        for (int i = 0; i < n && complete; ++i) {
            const VertexHandle *found = vtMap.Find(srcLoop[i]);
            complete = (found != nullptr);
            if (complete) {
                loop.AppendItem(*found);
            }
        }
        if (!complete) {
            continue;
        }
        // AddPolygon also makes the record and counts the corner uses, so the attribute copy below
        // has to leave the counts alone.
        const PolygonHandle plHd = AddPolygon((int)loop.GetN(), loop.GetArray());
        if (plHd.IsNull()) {
            continue;
        }
        const PolygonAttrib *srcAttrib = from.GetPolygonAttrib(src);
        PolygonAttrib *attrib = GetEditablePolygonAttrib(plHd);
        if (srcAttrib != nullptr && attrib != nullptr) {
            attrib->CopyFrom(*srcAttrib);
        }
        // The qualified call gets the base mesh's polygon item, through which normal and color are
        // set directly. It cannot be null here, as the add has just succeeded.
        KxShellPolygon *plg = KxShell::GetPolygon(plHd);
        const KxShellPolygon *srcPlg = from.KxShell::GetPolygon(src);
        plg->SetNormal(srcPlg->GetNormal());
        plg->SetColor(srcPlg->GetColor());
        plMap.Set(src, plHd);
    }

    // A default-constructed handle is null, which makes the first step land on the first const
    // edge. The loop ends when there is no next one.
    for (ConstEdgeHandle src; from.MoveToNextConstEdge(src) == KXOK;) {
        const ConstEdge *ce = from.constEdgeArray[src];
        loop.Set(0, nullptr);
        bool complete = true;
        for (const VertexHandle &v : ce->vertices) {
            const VertexHandle *found = vtMap.Find(v);
            // Once one vertex is missing, complete stays false for the rest of the walk, even if
            // later vertices are found.
            complete = (complete && found != nullptr);
            if (complete) {
                loop.AppendItem(*found);
            }
        }
        if (complete) {
            const ConstEdgeHandle ceHd = AddConstEdge((int)loop.GetN(), loop.GetArray(), ce->isLoop);
            SetConstEdgeAttrib(ceHd, from.GetConstEdgeAttrib(src));
        }
    }

    // The order of the levels matters: face groups need the finished polygon map, and volumes need
    // the face group map filled here.
    SlotMap<FaceGroupHandle> fgMap(from.faceGroupArray.GetSlotCount());
    KxArray<PolygonHandle, 16> plList;
    for (FaceGroupHandle src; from.MoveToNextFaceGroup(src) == KXOK;) {
        plList.Set(0, nullptr);
        bool complete = true;
        for (const PolygonHandle &p : from.GetFaceGroup(src)) {
            const PolygonHandle *found = plMap.Find(p);
            complete = (complete && found != nullptr);
            if (complete) {
                plList.AppendItem(*found);
            }
        }
        if (!complete) {
            continue;
        }
        const FaceGroupHandle fgHd = AddFaceGroup((int)plList.GetN(), plList.GetArray());
        // A face group that could not be made gets no map entry, so a volume that contains it is
        // skipped as well.
        if (!fgHd.IsNull()) {
            SetFaceGroupAttrib(fgHd, from.GetFaceGroupAttrib(src));
            fgMap.Set(src, fgHd);
        }
    }

    KxArray<FaceGroupHandle, 16> fgList;
    for (VolumeHandle src; from.MoveToNextVolume(src) == KXOK;) {
        const Volume *vl = from.volumeArray[src];
        fgList.Set(0, nullptr);
        bool complete = true;
        for (const FaceGroupHandle &fg : vl->faceGroups) {
            const FaceGroupHandle *found = fgMap.Find(fg);
            complete = (complete && found != nullptr);
            if (complete) {
                fgList.AppendItem(*found);
            }
        }
        if (complete) {
            const VolumeHandle vlHd = AddVolume((int)fgList.GetN(), fgList.GetArray());
            SetVolumeAttrib(vlHd, from.GetVolumeAttrib(src));
        }
    }
    KxHasTextMetaData::CopyFrom(from);
}

// The overload is chosen by the static type. A KxShellExt passed as a KxShell reference brings
// over its base mesh only; its const edges, face groups, volumes and attribute values are not
// taken, and the records start with defaults.
void KxShellExt::CopyFrom(const KxShell &from)
{
    if (&from == this) {
        return;
    }
    CleanUp();
    KxShell::CopyFrom(from);
    AddDefaultRecords();
}

// Reads through the base mesh's STL reader, which empties (everything, const edges, face
// groups and volumes included) only once the file is known to be STL; what it read then
// gets default records as AddVertex and AddPolygon would give.
KXRESULT KxShellExt::LoadStl(const char fn[])
{
    return ReplaceByStl(fn, [this]() { CleanUp(); });
}

KXRESULT KxShellExt::ReplaceByStl(const char fn[], const std::function<void(void)> &emptyFirst)
{
    const KXRESULT res = ReadStlFile(fn, emptyFirst);
    // This runs even when the read failed, since a file that broke off midway may have left items
    // that need records. If nothing was emptied or read, items that have their records are passed
    // over.
    AddDefaultRecords();
    return res;
}

// Gives every vertex and polygon of the base mesh that has no record a default one, and
// counts each polygon's uses of its vertices.
void KxShellExt::AddDefaultRecords(void)
{
    // Vertices go first because AddVertexUse counts only on vertices that have a record; the other
    // way round the polygons' uses would be lost.
    for (VertexHandle vtHd = FindNextVertex(VertexHandle()); !vtHd.IsNull(); vtHd = FindNextVertex(vtHd)) {
        if (GetVertexAttrib(vtHd) == nullptr) {
            AddVertexAttribRecord(vtHd);
        }
    }
    for (PolygonHandle plHd = FindNextPolygon(PolygonHandle()); !plHd.IsNull(); plHd = FindNextPolygon(plHd)) {
        // The corners of a polygon with a record were counted when that record was made. Counting
        // them again would leave uses that no delete takes back, and the vertices could not be
        // deleted any more.
        if (GetPolygonAttrib(plHd) != nullptr) {
            continue;
        }
        AddPolygonAttribRecord(plHd);
        int n;
        const VertexHandle *loop;
        GetVertexListOfPolygon(n, loop, plHd);
        AddVertexUse(n, loop, 1, 0);
    }
}

// Takes over everything of the source with handles and keys. The target's own search
// tables are freed; the source's tables come along and are refilled for the target.
void KxShellExt::MoveFrom(KxShellExt &from)
{
    if (&from == this) {
        return;
    }
    CleanUp();
    // The target's tables go before the source's pointers are taken over, so that the pointers
    // assigned below do not overwrite tables still owned here.
    DisableSearch();
    KxShellSearchTable *takenShellTable = from.shellSearchTable;
    SearchTable *takenExtTable = from.extSearchTable;
    if (takenShellTable != nullptr) {
        from.DetachSearchTable();
    }
    if (takenExtTable != nullptr) {
        takenExtTable->Detach();
    }
    // Ownership leaves the source here. With null pointers its destructor does not free the tables
    // that the target now uses.
    from.shellSearchTable = nullptr;
    from.extSearchTable = nullptr;

    KxShell::MoveFrom(from);
    // The records can move as they are: slots and keys come along with the base mesh, so each
    // record still matches its item.
    vertexAttribs.MoveFrom(from.vertexAttribs);
    polygonAttribs.MoveFrom(from.polygonAttribs);
    constEdgeArray.MoveFrom(from.constEdgeArray);
    faceGroupArray.MoveFrom(from.faceGroupArray);
    volumeArray.MoveFrom(from.volumeArray);
    from.constEdgeArray.EnableSearch();  // emptied by the move: cannot fail
    from.faceGroupArray.EnableSearch();
    from.volumeArray.EnableSearch();

    // The two tables are used only as a pair; if one is missing the other is deleted, and deleting
    // a null pointer does nothing. Attaching waits until all arrays have moved, so that the tables
    // fill from the new contents.
    if (takenShellTable != nullptr && takenExtTable != nullptr) {
        shellSearchTable = takenShellTable;
        extSearchTable = takenExtTable;
        AttachSearchTable(shellSearchTable);
        extSearchTable->Attach(this);
    } else {
        delete takenShellTable;
        delete takenExtTable;
    }
}

void KxShellExt::Encache(void) const
{
    KxShell::Encache();
    constEdgeArray.Encache();
    faceGroupArray.Encache();
    volumeArray.Encache();
}

KXRESULT KxShellExt::CacheVertexNormal(void)
{
    return AutoComputeVertexNormalAll(KXTRUE);
}

// Start with a null handle to get the first vertex. At the end the handle is null again, so one
// more call would start over from the beginning.
KXBOOL KxShellExt::MoveToNextVertex(VertexHandle &vtHd) const
{
    vtHd = FindNextVertex(vtHd);
    return (vtHd.IsNull() ? KXFALSE : KXTRUE);
}

KXBOOL KxShellExt::MoveToNextPolygon(PolygonHandle &plHd) const
{
    plHd = FindNextPolygon(plHd);
    return (plHd.IsNull() ? KXFALSE : KXTRUE);
}

// ---- attribute records ----

template <class A>
A *KxShellExt::FindSlotRecord(KxSegmentedArray<SlotRecord<A>, 8> &records, int slot, unsigned int key)
{
    // The key test comes first because filler records carry NoKey too. Without it a deleted,
    // frozen or null handle, whose key is NoKey, could match a filler and get a record that
    // belongs to nobody.
    if (key == NoKey || slot < 0 || records.GetN() <= slot) {
        return nullptr;
    }
    SlotRecord<A> &record = records[slot];
    // A slot may have been reused since the record was made. If the record holds key 12 and the
    // slot's new item has key 20, the item has no record until AddSlotRecord writes one.
    return (record.key == key ? &record : nullptr);
}

// Slots between the last record and this one get no record: their items, if any, were made
// without one (a plain mesh's adds), and AddDefaultRecords may give them one later.
template <class A>
A *KxShellExt::AddSlotRecord(KxSegmentedArray<SlotRecord<A>, 8> &records, int slot, unsigned int key)
{
    if (key == NoKey || slot < 0) {
        return nullptr;
    }
    // With two records and slot 4 wanted, slots 2, 3 and 4 are added with NoKey, and only slot 4
    // then gets a real key. If memory runs out partway, the fillers already added match nothing.
    while (records.GetN() <= slot) {
        if (records.Increment() != KXOK) {
            return nullptr;
        }
        records[records.GetN() - 1].key = NoKey;
    }
    SlotRecord<A> &record = records[slot];
    record.key = key;
    // The slot may still hold the values of an earlier item, so all of them return to defaults,
    // the use counts included.
    record.Initialize();
    return &record;
}

// The caller decides what is visible through the key it passes. GetSearchKey gives no key for a
// frozen vertex, so its record stays hidden; GetSearchKeyMaybeFrozen finds the record in both
// states.
KxShellExt::VertexAttrib *KxShellExt::FindVertexAttrib(VertexHandle vtHd, unsigned int vtKey) const
{
    return FindSlotRecord(vertexAttribs, vtHd.value, vtKey);
}

KxShellExt::PolygonAttrib *KxShellExt::FindPolygonAttrib(PolygonHandle plHd, unsigned int plKey) const
{
    return FindSlotRecord(polygonAttribs, plHd.value, plKey);
}

void KxShellExt::AddVertexAttribRecord(VertexHandle vtHd)
{
    AddSlotRecord(vertexAttribs, vtHd.value, KxShell::GetSearchKey(vtHd));
}

void KxShellExt::AddPolygonAttribRecord(PolygonHandle plHd)
{
    AddSlotRecord(polygonAttribs, plHd.value, KxShell::GetSearchKey(plHd));
}

// Adds the two steps once per corner, so a vertex that occurs twice in a loop counts two uses and
// loses two when the same loop is taken off. The lookup must see frozen vertices as well: a vertex
// may be frozen while frozen polygons still use it, and deleting such a polygon has to lower its
// count.
void KxShellExt::AddVertexUse(int n, const VertexHandle vtHd[], int live, int frozen)
{
    for (int i = 0; i < n; ++i) {
        VertexAttrib *attrib = FindVertexAttrib(vtHd[i], GetSearchKeyMaybeFrozen(vtHd[i]));
        if (attrib != nullptr) {
            attrib->useCount += live;
            attrib->frozenUseCount += frozen;
        }
    }
}

void KxShellExt::AddPolygonUse(PolygonHandle plHd, int live, int frozen)
{
    PolygonAttrib *attrib = FindPolygonAttrib(plHd, GetSearchKeyMaybeFrozen(plHd));
    if (attrib != nullptr) {
        attrib->useCount += live;
        attrib->frozenUseCount += frozen;
    }
}

const KxShellExt::VertexAttrib *KxShellExt::GetVertexAttrib(VertexHandle vtHd) const
{
    return FindVertexAttrib(vtHd, KxShell::GetSearchKey(vtHd));
}

KxShellExt::VertexAttrib *KxShellExt::GetVertexAttrib(VertexHandle vtHd)
{
    return FindVertexAttrib(vtHd, KxShell::GetSearchKey(vtHd));
}

const KxShellExt::VertexAttrib *KxShellExt::GetVertexAttribMaybeFrozen(VertexHandle vtHd) const
{
    return FindVertexAttrib(vtHd, GetSearchKeyMaybeFrozen(vtHd));
}

KxShellExt::VertexAttrib *KxShellExt::GetVertexAttribMaybeFrozen(VertexHandle vtHd)
{
    return FindVertexAttrib(vtHd, GetSearchKeyMaybeFrozen(vtHd));
}

// Changes the values only and keeps the vertex's own use counts. Fails for a vertex that is
// frozen, deleted or without a record.
KXRESULT KxShellExt::SetVertexAttrib(VertexHandle vtHd, const VertexAttrib &attrib)
{
    VertexAttrib *own = GetVertexAttrib(vtHd);
    if (own == nullptr) {
        return KXERR;
    }
    own->CopyFrom(attrib);
    return KXOK;
}

const KxShellExt::PolygonAttrib *KxShellExt::GetPolygonAttrib(PolygonHandle plHd) const
{
    return FindPolygonAttrib(plHd, KxShell::GetSearchKey(plHd));
}

KxShellExt::PolygonAttrib *KxShellExt::GetEditablePolygonAttrib(PolygonHandle plHd)
{
    return FindPolygonAttrib(plHd, KxShell::GetSearchKey(plHd));
}

const KxShellExt::PolygonAttrib *KxShellExt::GetPolygonAttribMaybeFrozen(PolygonHandle plHd) const
{
    return FindPolygonAttrib(plHd, GetSearchKeyMaybeFrozen(plHd));
}

KxShellExt::PolygonAttrib *KxShellExt::GetPolygonAttribMaybeFrozen(PolygonHandle plHd)
{
    return FindPolygonAttrib(plHd, GetSearchKeyMaybeFrozen(plHd));
}

KXRESULT KxShellExt::SetPolygonAttrib(PolygonHandle plHd, const PolygonAttrib &attrib)
{
    PolygonAttrib *own = GetEditablePolygonAttrib(plHd);
    if (own == nullptr) {
        return KXERR;
    }
    own->CopyFrom(attrib);
    return KXOK;
}

// This setter and those that follow look up the live record, so a frozen or deleted item gives
// KXERR and nothing changes.
KXRESULT KxShellExt::SetVertexRoundFlag(VertexHandle vtHd, KXBOOL round)
{
    return ChangeAttrib(GetVertexAttrib(vtHd), [&](VertexAttrib &rec) { rec.SetRound(round); });
}

KXRESULT KxShellExt::SetVertexConstrainedFlag(VertexHandle vtHd, KXBOOL constrained)
{
    return ChangeAttrib(GetVertexAttrib(vtHd), [&](VertexAttrib &rec) { rec.SetConstrained(constrained); });
}

KXRESULT KxShellExt::SetVertexTrackingToVertex(VertexHandle vtHd, int n)
{
    return ChangeAttrib(GetVertexAttrib(vtHd), [&](VertexAttrib &rec) { rec.SetVertexTrackingToVertex(n); });
}

KXRESULT KxShellExt::SetVertexTrackingToEdge(VertexHandle vtHd, int a, int b)
{
    return ChangeAttrib(GetVertexAttrib(vtHd), [&](VertexAttrib &rec) { rec.SetVertexTrackingToEdge(a, b); });
}

KXRESULT KxShellExt::SetVertexTrackingToPolygon(VertexHandle vtHd, int n)
{
    return ChangeAttrib(GetVertexAttrib(vtHd), [&](VertexAttrib &rec) { rec.SetVertexTrackingToPolygon(n); });
}

KXRESULT KxShellExt::SetPolygonNoShadingFlag(PolygonHandle plHd, KXBOOL flag)
{
    return ChangeAttrib(GetEditablePolygonAttrib(plHd), [&](PolygonAttrib &rec) { rec.SetNoShading(flag); });
}

KXRESULT KxShellExt::SetPolygonTwoSidedFlag(PolygonHandle plHd, KXBOOL flag)
{
    return ChangeAttrib(GetEditablePolygonAttrib(plHd), [&](PolygonAttrib &rec) { rec.SetTwoSided(flag); });
}

KXRESULT KxShellExt::SetPolygonAsLightFlag(PolygonHandle plHd, KXBOOL flag)
{
    return ChangeAttrib(GetEditablePolygonAttrib(plHd), [&](PolygonAttrib &rec) { rec.SetAsLight(flag); });
}

KXRESULT KxShellExt::SetPolygonDesiredElementSize(PolygonHandle plHd, double size)
{
    return ChangeAttrib(GetEditablePolygonAttrib(plHd), [&](PolygonAttrib &rec) { rec.desiredElementSize = size; });
}

// ---- vertex and polygon edits ----

KxShellExt::VertexHandle KxShellExt::AddVertex(const KxVec3 &pos)
{
    const VertexHandle vtHd = AddVertexH(pos);
    if (!vtHd.IsNull()) {
        AddVertexAttribRecord(vtHd);
    }
    return vtHd;
}

KxShellExt::PolygonHandle KxShellExt::AddPolygon(int n, const VertexHandle vtHd[])
{
    const PolygonHandle plHd = AddPolygonH(n, vtHd);
    // Uses are counted only once the base mesh has accepted the polygon; a refused add must not
    // leave its vertices marked as used.
    if (!plHd.IsNull()) {
        AddPolygonAttribRecord(plHd);
        AddVertexUse(n, vtHd, 1, 0);
    }
    return plHd;
}

KxShellExt::PolygonHandle KxShellExt::AddPolygon(const KxConstArrayMask<VertexHandle> &vtHd)
{
    return AddPolygon((int)vtHd.GetN(), vtHd.GetArray());
}

KXRESULT KxShellExt::SetVertexPosition(VertexHandle vtHd, const KxVec3 &pos)
{
    return ModifyVertexPosition(vtHd, pos);
}

KXRESULT KxShellExt::SetPolygonVertex(PolygonHandle plHd, int n, const VertexHandle vtHd[])
{
    int nOld;
    const VertexHandle *oldLoop;
    if (GetVertexListOfPolygon(nOld, oldLoop, plHd) != KXOK) {
        return KXERR;
    }
    KxArray<VertexHandle, 16> old;
    old.Set(nOld, oldLoop);
    // Takes one use from each corner of the old loop and adds one for each of the new. Going from
    // A B C to A B D leaves A and B as they were, lowers C by one and raises D by one.
    AddVertexUse((int)old.GetN(), old.GetArray(), -1, 0);
    AddVertexUse(n, vtHd, 1, 0);
    return ModifyPolygon(plHd, n, vtHd);
}

KXRESULT KxShellExt::SetPolygonVertex(PolygonHandle plHd, const KxConstArrayMask<VertexHandle> &vtHd)
{
    return SetPolygonVertex(plHd, (int)vtHd.GetN(), vtHd.GetArray());
}

KXRESULT KxShellExt::SetPolygonColor(PolygonHandle plHd, const KxColor &col)
{
    return SetColorOfPolygon(plHd, col);
}

KXRESULT KxShellExt::SetPolygonNormal(PolygonHandle plHd, const KxVec3 &nom)
{
    return SetNormalOfPolygon(plHd, nom);
}

KXRESULT KxShellExt::SetPolygonAlpha(PolygonHandle plHd, double alpha)
{
    KxColor col;
    if (plHd.IsNull() || GetColorOfPolygon(col, plHd) != KXOK) {
        return KXERR;
    }
    const double scaled = alpha * 255.0;
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. An alpha of 0.5 gives 127.5 and so 127; 1.5 gives 382.5 and becomes 255. Negative
    // values that truncate below zero also end as 255, so -0.5 is opaque.
    const int truncated = (-256.0 < scaled && scaled < 256.0 ? (int)scaled : 255);  // NaN and far values: opaque
    const int a = (0 <= truncated && truncated <= 255 ? truncated : 255);
    col.SetIntRGBA(col.Ri(), col.Gi(), col.Bi(), a);
    return SetColorOfPolygon(plHd, col);
}

KXRESULT KxShellExt::FreezeVertex(VertexHandle vtHd)
{
    const VertexAttrib *attrib = GetVertexAttrib(vtHd);
    // Only live polygons hold a vertex back. Uses by frozen polygons are allowed, so the polygons
    // around a vertex are frozen first and the vertex after them.
    if (attrib == nullptr || attrib->useCount != 0) {
        return KXERR;
    }
    return KxShell::FreezeVertex(vtHd);
}

KXRESULT KxShellExt::MeltVertex(VertexHandle vtHd)
{
    return KxShell::MeltVertex(vtHd);
}

KXRESULT KxShellExt::DeleteVertex(VertexHandle vtHd)
{
    const VertexAttrib *attrib = GetVertexAttrib(vtHd);
    // Uses by frozen polygons block the delete too, since such a polygon could be melted later and
    // would then refer to a vertex that is gone.
    if (attrib == nullptr || IsFrozen(vtHd) == KXTRUE || attrib->useCount != 0 || attrib->frozenUseCount != 0) {
        return KXERR;
    }
    return KxShell::DeleteVertex(vtHd);
}

KXRESULT KxShellExt::DeleteFrozenVertex(VertexHandle vtHd)
{
    // The lookup has to be the one that sees frozen items; GetVertexAttrib would find no record
    // for a frozen vertex.
    const VertexAttrib *attrib = GetVertexAttribMaybeFrozen(vtHd);
    if (attrib == nullptr || IsFrozen(vtHd) != KXTRUE || attrib->useCount != 0 || attrib->frozenUseCount != 0) {
        return KXERR;
    }
    return KxShell::DeleteFrozenVertex(vtHd);
}

KXRESULT KxShellExt::FreezePolygon(PolygonHandle plHd)
{
    const PolygonAttrib *attrib = GetPolygonAttrib(plHd);
    if (attrib == nullptr || attrib->useCount != 0) {
        return KXERR;
    }
    int n;
    const VertexHandle *loop;
    GetVertexListOfPolygon(n, loop, plHd);
    // Each corner use moves from the live count to the frozen one, which is what lets FreezeVertex
    // accept the vertices afterwards. The loop is read while the polygon is still live.
    AddVertexUse(n, loop, -1, 1);
    return KxShell::FreezePolygon(plHd);
}

KXRESULT KxShellExt::MeltPolygon(PolygonHandle plHd)
{
    // Asking IsFrozen first keeps a polygon that is already live from shifting the counts a second
    // time. The counts move back only after the base mesh has melted the polygon, when its loop
    // can be read as a live one.
    if (IsFrozen(plHd) != KXTRUE || KxShell::MeltPolygon(plHd) != KXOK) {
        return KXERR;
    }
    int n;
    const VertexHandle *loop;
    GetVertexListOfPolygon(n, loop, plHd);
    AddVertexUse(n, loop, 1, -1);
    return KXOK;
}

KXRESULT KxShellExt::DeletePolygon(PolygonHandle plHd)
{
    const PolygonAttrib *attrib = GetPolygonAttrib(plHd);
    // A polygon still in use is refused; ForceDeletePolygon is the way to take it out of its face
    // group first.
    if (attrib == nullptr || attrib->useCount != 0 || attrib->frozenUseCount != 0) {
        return KXERR;
    }
    int n;
    const VertexHandle *loop;
    GetVertexListOfPolygon(n, loop, plHd);
    // The uses come off before the base delete, because the loop pointer refers to the polygon
    // that is about to go.
    AddVertexUse(n, loop, -1, 0);
    return KxShell::DeletePolygon(plHd);
}

KXRESULT KxShellExt::DeleteFrozenPolygon(PolygonHandle plHd)
{
    const PolygonAttrib *attrib = GetPolygonAttribMaybeFrozen(plHd);
    if (attrib == nullptr || IsFrozen(plHd) != KXTRUE || attrib->useCount != 0 || attrib->frozenUseCount != 0) {
        return KXERR;
    }
    int n;
    const VertexHandle *loop;
    GetPolygonMaybeFrozen(n, loop, plHd);
    // The corners of a frozen polygon were moved to the frozen count by FreezePolygon, so that is
    // the count to lower here.
    AddVertexUse(n, loop, 0, -1);
    return KxShell::DeleteFrozenPolygon(plHd);
}

KXRESULT KxShellExt::ForceDeletePolygon(PolygonHandle plHd)
{
    // Leaving the face group has to come first, or DeletePolygon would refuse the polygon for its
    // remaining use. The result is not looked at; the checks in DeletePolygon decide.
    DeleteFaceGroupPolygon(plHd);
    return DeletePolygon(plHd);
}

KXRESULT KxShellExt::ForceDeleteMultiPolygon(int n, const PolygonHandle plHd[])
{
    // One failure does not stop the rest: the remaining polygons are still deleted and KXERR is
    // returned at the end. A handle listed twice fails the second time, and an empty list gives
    // KXOK.
    KXRESULT res = KXOK;
    for (int i = 0; i < n; ++i) {
        if (ForceDeletePolygon(plHd[i]) != KXOK) {
            res = KXERR;
        }
    }
    return res;
}

KXRESULT KxShellExt::ForceDeleteMultiPolygon(const KxConstArrayMask<PolygonHandle> &plHd)
{
    return ForceDeleteMultiPolygon((int)plHd.GetN(), plHd.GetArray());
}
