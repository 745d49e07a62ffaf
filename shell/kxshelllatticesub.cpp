// The sub-lattice of a shell lattice: where most polygons crowd into a small part of the
// grid, a finer lattice over that part takes the queries there. Also the self diagnostic,
// which compares the lattice's inside answers with the mesh's own test cell by cell.
#include <math.h>

#include <algorithm>

#include "base/kxhashtable.h"
#include "base/kxloopcounter.h"
#include "base/kxprintf.h"
#include "shell/kxshelllattice.h"

namespace {

// Polygon count of the cells of a range, each range given inclusive.
long long CountPolygonsOfRange(const KxShellLattice &ltc, int x0, int y0, int z0, int x1, int y1, int z1)
{
    long long n = 0;
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            for (int z = z0; z <= z1; ++z) {
                const KxShellLatticeElem *cell = ltc.GetBlock(x, y, z);
                n += (cell != nullptr ? (long long)cell->plgList.GetN() : 0);
            }
        }
    }
    return n;
}

// Peels one pair of empty faces across axis a of the range lo..hi: the low face first, then
// the high one, each only while the range keeps more than one cell on that axis.
bool PeelEmptyFaces(const KxShellLattice &ltc, int lo[3], int hi[3], int a)
{
    int faceLo[3] = {lo[0], lo[1], lo[2]}, faceHi[3] = {hi[0], hi[1], hi[2]};
    faceHi[a] = lo[a];
    const long long nLow = CountPolygonsOfRange(ltc, faceLo[0], faceLo[1], faceLo[2], faceHi[0], faceHi[1], faceHi[2]);
    faceLo[a] = hi[a];
    faceHi[a] = hi[a];
    const long long nHigh = CountPolygonsOfRange(ltc, faceLo[0], faceLo[1], faceLo[2], faceHi[0], faceHi[1], faceHi[2]);
    bool changed = false;
    if (nLow == 0 && lo[a] < hi[a]) {
        ++lo[a];
        changed = true;
    }
    if (nHigh == 0 && lo[a] < hi[a]) {
        --hi[a];
        changed = true;
    }
    return changed;
}

// The polygon percentage needed over a volume percentage for a sub-lattice to pay.
bool IsConcentrated(int plgPercent, int volPercent)
{
    return plgPercent > 5 * volPercent + 25;
}

}  // namespace

// The range lo..hi into the six ints and its box: from the lower corner of cell lo to the
// upper corner of cell hi.
void KxShellLattice::TakeRange(int &x0, int &y0, int &z0, int &x1, int &y1, int &z1, KxVec3 bbx[2], const int lo[3], const int hi[3]) const
{
    x0 = lo[0];
    y0 = lo[1];
    z0 = lo[2];
    x1 = hi[0];
    y1 = hi[1];
    z1 = hi[2];
    bbx[0].Set(boxMin.x + (double)x0 * blkSize.x, boxMin.y + (double)y0 * blkSize.y, boxMin.z + (double)z0 * blkSize.z);
    bbx[1].Set(boxMin.x + (double)(x1 + 1) * blkSize.x, boxMin.y + (double)(y1 + 1) * blkSize.y, boxMin.z + (double)(z1 + 1) * blkSize.z);
}

// The box of the non-empty cells with the centre cell, shrunk by one cell, peeled of empty
// faces and grown back by one cell: KXTRUE when its distinct polygons outweigh its volume.
// The percentages stay untouched when the shrunk range is too thin to test.
KXBOOL KxShellLattice::CheckSubLatticeNecessity_SimpleCase(int &x0, int &y0, int &z0, int &x1, int &y1, int &z1, KxVec3 bbx[2], int &plgPercent,
                                                           int &volPercent) const
{
    const int n[3] = {(int)nBlkX, (int)nBlkY, (int)nBlkZ};
    int lo[3] = {n[0] / 2, n[1] / 2, n[2] / 2}, hi[3] = {n[0] / 2, n[1] / 2, n[2] / 2};
    for (int x = 0; x < n[0]; ++x) {
        for (int y = 0; y < n[1]; ++y) {
            for (int z = 0; z < n[2]; ++z) {
                if (0 < GetBlock(x, y, z)->plgList.GetN()) {
                    const int c[3] = {x, y, z};
                    for (int a = 0; a < 3; ++a) {
                        lo[a] = std::min(lo[a], c[a]);
                        hi[a] = std::max(hi[a], c[a]);
                    }
                }
            }
        }
    }
    for (int a = 0; a < 3; ++a) {
        ++lo[a];
        --hi[a];
    }
    if (hi[0] <= lo[0] || hi[1] <= lo[1] || hi[2] <= lo[2]) {
        return KXFALSE;
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (int a = 0; a < 3; ++a) {
            changed = PeelEmptyFaces(*this, lo, hi, a) || changed;
        }
    }
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::max(0, lo[a] - 1);
        hi[a] = std::min(n[a] - 1, hi[a] + 1);
    }
    KxArray<PolygonHandle> plHd;
    for (int x = lo[0]; x <= hi[0]; ++x) {
        for (int y = lo[1]; y <= hi[1]; ++y) {
            for (int z = lo[2]; z <= hi[2]; ++z) {
                const KxShellLatticeElem *cell = GetBlock(x, y, z);
                plHd.Add(cell->plgList.GetN(), cell->plgList.GetArray());
            }
        }
    }
    std::sort(plHd.begin(), plHd.end());
    const long long nDistinct = std::unique(plHd.begin(), plHd.end()) - plHd.begin();
    const long long nPlg = std::max(1LL, shell != nullptr ? (long long)shell->GetNumPolygon() : 1LL);
    const long long vol = (long long)(hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1);
    plgPercent = (int)(nDistinct * 100 / nPlg);
    volPercent = (int)(vol * 100 / (nBlkX * nBlkY * nBlkZ));
    KxPrintf("Sub-Lattice Simple Test\n");
    KxPrintf("%d%% of polygons are concentrated in %d%% of the bounding volume.\n", plgPercent, volPercent);
    if (!IsConcentrated(plgPercent, volPercent)) {
        return KXFALSE;
    }
    TakeRange(x0, y0, z0, x1, y1, z1, bbx, lo, hi);
    return KXTRUE;
}

// After the simple case, grows a range greedily from the densest cell in falling order of
// density, stopping when the range would pass a tenth of the grid or the next cell falls
// below a tenth of the average of those taken.
KXBOOL KxShellLattice::CheckSubLatticeNecessity(int &x0, int &y0, int &z0, int &x1, int &y1, int &z1, KxVec3 bbx[2], int &plgPercent, int &volPercent) const
{
    if (CheckSubLatticeNecessity_SimpleCase(x0, y0, z0, x1, y1, z1, bbx, plgPercent, volPercent) == KXTRUE) {
        return KXTRUE;
    }
    KxArray<int> balance;
    MakeSortedCellPolygonBalance(balance);
    long nNonEmpty = 0;
    while (4 * nNonEmpty + 3 < (long)balance.GetN() && 0 < balance[4 * nNonEmpty + 3]) {
        ++nNonEmpty;
    }
    if (nNonEmpty == 0) {
        plgPercent = 0;
        volPercent = 0;
        return KXFALSE;
    }
    int lo[3] = {balance[0], balance[1], balance[2]}, hi[3] = {balance[0], balance[1], balance[2]};
    long long sum = balance[3];
    const long long nTotal = nBlkX * nBlkY * nBlkZ, limit = nTotal / 10;
    for (long k = 1; k < nNonEmpty; ++k) {
        const int *cell = &balance[4 * k];
        int newLo[3], newHi[3];
        long long vol = 1;
        for (int a = 0; a < 3; ++a) {
            newLo[a] = std::min(lo[a], cell[a]);
            newHi[a] = std::max(hi[a], cell[a]);
            vol *= (long long)(newHi[a] - newLo[a] + 1);
        }
        if (vol > limit) {
            KxPrintf("Exceeds 10%% of # of total cells (%d,%d)\n", (int)limit, (int)vol);
            break;
        }
        const long long tenthOfAverage = (sum / k) / 10;
        if (cell[3] < tenthOfAverage) {
            KxPrintf("Drop below 10%% of average (%d)\n", (int)tenthOfAverage);
            break;
        }
        for (int a = 0; a < 3; ++a) {
            lo[a] = newLo[a];
            hi[a] = newHi[a];
        }
        sum += cell[3];
    }
    KxPrintf("Range (%d %d %d)-(%d %d %d)\n", lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
    const long long vol = (long long)(hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1);
    if (limit <= vol) {
        plgPercent = 0;
        volPercent = 0;
        return KXFALSE;
    }
    const long long nPlg = std::max(1LL, shell != nullptr ? (long long)shell->GetNumPolygon() : 1LL);
    KxHashTable<int> distinct(nPlg / 10 + 1);
    for (int x = lo[0]; x <= hi[0]; ++x) {
        for (int y = lo[1]; y <= hi[1]; ++y) {
            for (int z = lo[2]; z <= hi[2]; ++z) {
                for (const PolygonHandle plHd : GetBlock(x, y, z)->plgList) {
                    const unsigned int key = shell->GetSearchKey(plHd);
                    if (distinct.FindElement(key) == nullptr) {
                        distinct.Add(key, 0);
                    }
                }
            }
        }
    }
    plgPercent = (int)(distinct.GetN() * 100 / nPlg);
    volPercent = (int)(vol * 100 / nTotal);
    KxPrintf("%d%% of polygons are concentrated in %d%% of the bounding volume.\n", plgPercent, volPercent);
    if (!IsConcentrated(plgPercent, volPercent)) {
        plgPercent = 0;
        volPercent = 0;
        return KXFALSE;
    }
    TakeRange(x0, y0, z0, x1, y1, z1, bbx, lo, hi);
    return KXTRUE;
}

// KXOK whenever a sub-lattice was warranted, also when its grid could not be made (the
// empty sub-lattice then stays and answers nothing); KXERR, the old one kept, otherwise.
KXRESULT KxShellLattice::MakeSubLattice(long long nCell)
{
    int r[6];
    KxVec3 bbx[2];
    int plgPercent = 0, volPercent = 0;
    if (IsEmpty() == KXTRUE || shell == nullptr || CheckSubLatticeNecessity(r[0], r[1], r[2], r[3], r[4], r[5], bbx, plgPercent, volPercent) != KXTRUE) {
        return KXERR;
    }
    const KxVec3 ext = bbx[1] - bbx[0];
    long long cnt[3];
    CubeRootCounts(cnt, ext, nCell, KXFALSE, KXTRUE);
    DestroySubLattice();
    subLattice = new KxShellLattice(plgToCellHashSize);
    for (int i = 0; i < 6; ++i) {
        subLatticeRange[i] = r[i];
    }
    subLattice->plgToCellTableEnabled = plgToCellTableEnabled;
    if (plgToCellTableEnabled != KXTRUE) {
        subLattice->DisablePolygonToCellHashTable();
    }
    subLattice->insideOutsideInfoEnabled = insideOutsideInfoEnabled;
    subLattice->isSubLattice = KXTRUE;
    if (subLattice->PrepareLattice(*shell, bbx[0], bbx[1], cnt[0], cnt[1], cnt[2]) == KXOK) {
        subLattice->RegisterShell(*shell);
    } else {
        KxErrOut("%s\n", "SetDomain");
        KxErrOut("  Cannot create lattice\n");
    }
    return KXOK;
}

// A classified cell is sampled at its centre, any other cell at 8 x 8 x 8 points on the
// ninths of its box; every sample where the lattice and the mesh's own test differ is kept.
KXRESULT KxShellLattice::SelfDiagnostic(KxArray<KxVec3> &bad) const
{
    KxLoopCounter ctr;
    ctr.BeginCounter(nBlkX * nBlkY * nBlkZ);
    bad.CleanUp();
    for (long long z = 0; z < nBlkZ; ++z) {
        for (long long y = 0; y < nBlkY; ++y) {
            for (long long x = 0; x < nBlkX; ++x) {
                ctr.Increment();
                const KXSIDE side = GetBlock(x, y, z)->side;
                KxVec3 lo, hi;
                GetBlockRange(lo, hi, x, y, z);
                const bool classified = (side == KXINSIDE || side == KXOUTSIDE);
                const int k = classified ? 1 : 8;
                const double d = classified ? 2.0 : 9.0;
                for (int i = 1; i <= k; ++i) {
                    for (int j = 1; j <= k; ++j) {
                        for (int l = 1; l <= k; ++l) {
                            const KxVec3 p(lo.x * i / d + hi.x * (1.0 - i / d), lo.y * j / d + hi.y * (1.0 - j / d), lo.z * l / d + hi.z * (1.0 - l / d));
                            if (CheckInsideSolid(p, KXFALSE) != shell->CheckInsideSolid(p, nullptr, nullptr, KXFALSE)) {
                                bad.AppendItem(p);
                            }
                        }
                    }
                }
            }
        }
    }
    ctr.EndCounter();
    KxPrintf("(# of Bad Result %d)\n", (int)bad.GetN());
    return bad.GetN() == 0 ? KXOK : KXERR;
}
