#include "world/wzlattice.h"

#include <algorithm>
#include <functional>
#include <new>

#include "app/wzsimulationlookup.h"
#include "base/kxmergesort.h"
#include "world/wzexistence.h"

namespace {

// Every entry of obj leaves the list, the others keeping their order. The list keeps its
// storage: an object moving out of a crowded cell and back (airplanes circling in a
// dogfight) would otherwise give back the cell's block and take a new one. Shortening
// within the storage cannot fail.
void RemoveKeepingStorage(KxArray<WzExistence *, 4> &list, const WzExistence *obj)
{
    WzExistence **const kept = std::remove(list.begin(), list.end(), obj);
    list.Alloc((long)(kept - list.begin()), KXTRUE);
}

// Orders objects by identity (their addresses), which is all the duplicate removal needs.
class IdentityComparer {
public:
    static bool IsLessThan(WzExistence *a, WzExistence *b) { return std::less<WzExistence *>()(a, b); }
    static bool IsEqual(WzExistence *a, WzExistence *b) { return a == b; }
};

// Sorts the list by identity and removes the repeated entries: walking from the last entry
// down to the second, an entry equal to the one before it is replaced by the current last
// entry. The buffer holds the first 256 entries inside, so short lists allocate nothing.
void RemoveDuplicates(WzLattice::CandidateList &list)
{
    const long n = list.GetN();
    if (n < 2) {
        return;
    }
    KxArray<WzExistence *, 256> buffer;
    if (buffer.Alloc(n, KXFALSE) != KXOK) {
        return;
    }
    KxMergeSortWithBuffer<WzExistence *, char, IdentityComparer>(n, list.GetArray(), nullptr, buffer.GetArray(), nullptr);

    long count = n;
    for (long k = n - 1; k >= 1; --k) {
        if (list[k] == list[k - 1]) {
            list[k] = list[count - 1];
            --count;
        }
    }
    list.Alloc(count, KXTRUE);
}

// What a cell without an element reads as; nothing is ever filed in it.
const WzLatticeElement &EmptyCell(void)
{
    static const WzLatticeElement empty;
    return empty;
}

}  // namespace

WzLattice::WzLattice() : nx(0), nz(0), cellWidth(0.0), cellDepth(0.0) {}

KXRESULT WzLattice::SetUp(const KxVec2 &corner1, const KxVec2 &corner2, int nx, int nz)
{
    cell.reset();
    this->nx = 0;
    this->nz = 0;
    outside.index[0] = -1;
    outside.index[1] = -1;
    outside.air.CleanUp();
    outside.gnd.CleanUp();

    min = KxVec2(corner1.x < corner2.x ? corner1.x : corner2.x, corner1.y < corner2.y ? corner1.y : corner2.y);
    max = KxVec2(corner1.x > corner2.x ? corner1.x : corner2.x, corner1.y > corner2.y ? corner1.y : corner2.y);
    if (nx < 1 || nz < 1 || (long long)nx * (long long)nz > 0x7fffffffLL) {
        cellWidth = 0.0;
        cellDepth = 0.0;
        return KXERR;
    }
    cellWidth = (max.x - min.x) / nx;
    cellDepth = (max.y - min.y) / nz;
    cell.reset(new (std::nothrow) std::unique_ptr<WzLatticeElement>[(size_t)nx * (size_t)nz]);
    if (cell == nullptr) {
        return KXERR;
    }
    this->nx = nx;
    this->nz = nz;
    return KXOK;
}

KXRESULT WzLattice::Initialize(void)
{
    return SetUp(KxVec2(-1.0, -1.0), KxVec2(1.0, 1.0), 1, 1);
}

WzLattice::ObjectList WzLattice::ListOfType(int type)
{
    switch (type) {
    case WZEXISTENCE_AIRPLANE:
        return &WzLatticeElement::air;
    case WZEXISTENCE_GROUND:
        return &WzLatticeElement::gnd;
    default:
        return nullptr;
    }
}

// A failed append is reported by the array and leaves the object out of that element only.
KXRESULT WzLattice::Add(WzExistence *obj)
{
    int x0, z0, x1, z1;
    GetIndexRange(x0, z0, x1, z1, obj);
    const ObjectList which = ListOfType(obj->GetType());
    if (which != nullptr) {
        for (int i = x0; i <= x1; ++i) {
            for (int j = z0; j <= z1; ++j) {
                (GetElement(i, j).*which).AppendItem(obj);
            }
        }
    }
    obj->latticeCell[0] = x0;
    obj->latticeCell[1] = z0;
    obj->latticeCell[2] = x1;
    obj->latticeCell[3] = z1;
    return KXOK;
}

KXRESULT WzLattice::Delete(WzExistence *obj)
{
    const ObjectList which = ListOfType(obj->GetType());
    if (which == nullptr) {
        return KXOK;
    }
    for (int i = obj->latticeCell[0]; i <= obj->latticeCell[2]; ++i) {
        for (int j = obj->latticeCell[1]; j <= obj->latticeCell[3]; ++j) {
            RemoveKeepingStorage(GetElement(i, j).*which, obj);
        }
    }
    return KXOK;
}

KXRESULT WzLattice::Update(const WzSimulationLookup &sim)
{
    for (int kind = 0; kind < 2; ++kind) {
        WzExistence *obj = (kind == 0) ? sim.FindNextAirplane(nullptr) : sim.FindNextGround(nullptr);
        while (obj != nullptr) {
            int range[4];
            GetIndexRange(range[0], range[1], range[2], range[3], obj);
            if (range[0] != obj->latticeCell[0] || range[1] != obj->latticeCell[1] || range[2] != obj->latticeCell[2] || range[3] != obj->latticeCell[3]) {
                Delete(obj);
                Add(obj);
            }
            obj = (kind == 0) ? sim.FindNextAirplane(obj) : sim.FindNextGround(obj);
        }
    }
    return KXOK;
}

// Truncation toward zero of a non-negative offset; the clamp only acts on values that round
// up to n at the upper edge.
KXRESULT WzLattice::GetIndex(int &i, int &j, const KxVec3 &p) const
{
    if (nx < 1 || nz < 1 || !(min.x <= p.x && p.x < max.x && min.y <= p.z && p.z < max.y)) {
        i = -1;
        j = -1;
        return KXOK;
    }
    i = (int)((p.x - min.x) / cellWidth);
    j = (int)((p.z - min.y) / cellDepth);
    i = (i < 0 ? 0 : (i >= nx ? nx - 1 : i));
    j = (j < 0 ? 0 : (j >= nz ? nz - 1 : j));
    return KXOK;
}

KXRESULT WzLattice::GetIndexRange(int &x0, int &z0, int &x1, int &z1, const WzExistence *obj) const
{
    const KxVec3 &pos = obj->GetPosition();
    const double r = obj->GetApproximatedCollideRadius();
    return GetIndexRange(x0, z0, x1, z1, KxVec3(pos.x - r, 0.0, pos.z - r), KxVec3(pos.x + r, 0.0, pos.z + r));
}

KXRESULT WzLattice::GetIndexRange(int &x0, int &z0, int &x1, int &z1, const KxVec3 &low, const KxVec3 &high) const
{
    int il, jl, ih, jh;
    GetIndex(il, jl, low);
    GetIndex(ih, jh, high);
    if (il < 0 || ih < 0) {
        x0 = z0 = x1 = z1 = -1;
    } else {
        x0 = il;
        z0 = jl;
        x1 = ih;
        z1 = jh;
    }
    return KXOK;
}

WzLatticeElement &WzLattice::GetElement(int i, int j)
{
    if (0 <= i && i < nx && 0 <= j && j < nz) {
        std::unique_ptr<WzLatticeElement> &slot = cell[(long)i * nz + j];
        if (slot == nullptr) {
            slot.reset(new WzLatticeElement);
            slot->index[0] = i;
            slot->index[1] = j;
        }
        return *slot;
    }
    return outside;
}

const WzLatticeElement &WzLattice::GetElement(int i, int j) const
{
    if (0 <= i && i < nx && 0 <= j && j < nz) {
        const WzLatticeElement *elem = cell[(long)i * nz + j].get();
        return elem != nullptr ? *elem : EmptyCell();
    }
    return outside;
}

WzLatticeElement &WzLattice::GetElement(const KxVec3 &p)
{
    int i, j;
    GetIndex(i, j, p);
    return GetElement(i, j);
}

KXRESULT WzLattice::SetUpElement(int i, int j)
{
    WzLatticeElement &elem = GetElement(i, j);
    elem.index[0] = i;
    elem.index[1] = j;
    elem.air.CleanUp();
    elem.gnd.CleanUp();
    return KXOK;
}

void WzLattice::GetCollisionCandidate(CandidateList &list, ObjectList which, int x0, int z0, int x1, int z1) const
{
    list.CleanUp();
    for (int i = x0; i <= x1; ++i) {
        for (int j = z0; j <= z1; ++j) {
            const KxArray<WzExistence *, 4> &filed = GetElement(i, j).*which;
            list.Add(filed.GetN(), filed.GetArray());
        }
    }
    RemoveDuplicates(list);
}

KXRESULT WzLattice::GetAirCollisionCandidate(CandidateList &list, int x0, int z0, int x1, int z1) const
{
    GetCollisionCandidate(list, &WzLatticeElement::air, x0, z0, x1, z1);
    return KXOK;
}

KXRESULT WzLattice::GetAirCollisionCandidate(CandidateList &list, const KxVec3 &p, const double &r) const
{
    int x0, z0, x1, z1;
    GetIndexRange(x0, z0, x1, z1, KxVec3(p.x - r, 0.0, p.z - r), KxVec3(p.x + r, 0.0, p.z + r));
    return GetAirCollisionCandidate(list, x0, z0, x1, z1);
}

KXRESULT WzLattice::GetGndCollisionCandidate(CandidateList &list, int x0, int z0, int x1, int z1) const
{
    GetCollisionCandidate(list, &WzLatticeElement::gnd, x0, z0, x1, z1);
    return KXOK;
}

KXRESULT WzLattice::GetGndCollisionCandidate(CandidateList &list, const KxVec3 &p, const double &r) const
{
    int x0, z0, x1, z1;
    GetIndexRange(x0, z0, x1, z1, KxVec3(p.x - r, 0.0, p.z - r), KxVec3(p.x + r, 0.0, p.z + r));
    return GetGndCollisionCandidate(list, x0, z0, x1, z1);
}
