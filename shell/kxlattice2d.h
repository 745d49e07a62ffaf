#ifndef KX_SHELL_KXLATTICE2D_H
#define KX_SHELL_KXLATTICE2D_H

#include <math.h>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxnocopyable.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "base/kxvec2.h"

// A uniform grid of nBlkX by nBlkY rectangular cells of type T over the rectangle [min, max)
// of the plane. Cell (x, y) covers [min.x + x·blkWid, min.x + (x + 1)·blkWid) ×
// [min.y + y·blkHei, min.y + (y + 1)·blkHei); the upper sides of the rectangle lie outside, so
// a grid of zero width or height holds its cells but no point. The grid owns its cells; it
// is not copied and is used by one thread at a time.
template <class T>
class KxLattice2d : public KxNoCopyable {
public:
    static const long MaxNumBlock = 1L << 24;  // most cells one grid may hold

    KxLattice2d();  // empty: zero rectangle, no cells

    KXRESULT Create(long nx, long ny, const KxVec2 &mn, const KxVec2 &mx);  // releases, then nx by ny fresh cells over [mn, mx); KXERR leaves it empty
    KXRESULT Release();                                                     // frees the cells; rectangle, counts and cell size become 0

    KXRESULT GetBlockIndex(int &x, int &y, const KxVec2 &p) const;           // cell holding p; (0, 0) and KXERR outside the rectangle
    KXRESULT GetBlockIndexAutoBound(int &x, int &y, const KxVec2 &p) const;  // the same after pulling p tol inside the rectangle
    void GetBlockRange(KxVec2 &lo, KxVec2 &hi, long x, long y) const;        // rectangle of cell (x, y), also for indices off the grid
    KxVec2 GetBlockCenter(long x, long y) const;                             // centre of cell (x, y)
    T *GetBlock(long x, long y);                                             // cell (x, y), or null off the grid
    const T *GetBlock(long x, long y) const;                                 // the same, read-only

    long GetNumBlockX() const { return nBlkX; }       // cells along x
    long GetNumBlockY() const { return nBlkY; }       // cells along y
    const KxVec2 &GetMin() const { return min; }      // lower corner of the rectangle
    const KxVec2 &GetMax() const { return max; }      // upper corner of the rectangle
    double GetBlockWidth() const { return blkWid; }   // cell size along x
    double GetBlockHeight() const { return blkHei; }  // cell size along y

private:
    KxVec2 min, max;    // the grid's rectangle
    long nBlkX, nBlkY;  // cells along x and y
    double blkWid, blkHei;
    KxArray<T, 0> blk;  // cell (x, y) at x + y·nBlkX
};

template <class T>
KxLattice2d<T>::KxLattice2d() : nBlkX(0), nBlkY(0), blkWid(0.0), blkHei(0.0)
{
}

// Counts below 1, a rectangle that is inverted or whose corners, width or height are not
// finite (corners near -1e308 and +1e308 are finite, their difference is not), and a product
// beyond MaxNumBlock are refused before anything is allocated, so no request can overflow or
// divide by zero and every cell size is finite.
template <class T>
KXRESULT KxLattice2d<T>::Create(long nx, long ny, const KxVec2 &mn, const KxVec2 &mx)
{
    Release();
    const bool finite = isfinite(mn.x) && isfinite(mn.y) && isfinite(mx.x) && isfinite(mx.y) && isfinite(mx.x - mn.x) && isfinite(mx.y - mn.y);
    if (nx < 1 || ny < 1 || !finite || !(mn.x <= mx.x && mn.y <= mx.y)) {
        KxErrOut("KxLattice2d::Create()\n");
        KxErrOut("  Invalid grid size or rectangle.\n");
        return KXERR;
    }
    if (nx > MaxNumBlock / ny || blk.Alloc(nx * ny, KXFALSE) != KXOK) {
        KxErrOut("KxLattice2d::Create()\n");
        KxErrOut("  Low memory warning!!\n");
        return KXERR;
    }
    for (T &cell : blk) {
        cell = T();
    }
    min = mn;
    max = mx;
    nBlkX = nx;
    nBlkY = ny;
    blkWid = (mx.x - mn.x) / (double)nx;
    blkHei = (mx.y - mn.y) / (double)ny;
    return KXOK;
}

template <class T>
KXRESULT KxLattice2d<T>::Release()
{
    blk.CleanUp();
    blk.Shrink();
    min = KxVec2(0.0, 0.0);
    max = KxVec2(0.0, 0.0);
    nBlkX = nBlkY = 0;
    blkWid = blkHei = 0.0;
    return KXOK;
}

// The index is computed in double and clamped before it becomes an int, so a point a rounding
// step below max never lands on a missing cell. NaN coordinates fail the range test, and a
// quotient that is not a number clamps to 0, so no NaN ever reaches the cast.
template <class T>
KXRESULT KxLattice2d<T>::GetBlockIndex(int &x, int &y, const KxVec2 &p) const
{
    if (min.x <= p.x && p.x < max.x && min.y <= p.y && p.y < max.y) {
        const double fx = floor((p.x - min.x) / blkWid), fy = floor((p.y - min.y) / blkHei);
        x = (int)(!(fx >= 0.0) ? 0.0 : (fx > (double)(nBlkX - 1) ? (double)(nBlkX - 1) : fx));
        y = (int)(!(fy >= 0.0) ? 0.0 : (fy > (double)(nBlkY - 1) ? (double)(nBlkY - 1) : fy));
        return KXOK;
    }
    x = 0;
    y = 0;
    return KXERR;
}

// A coordinate on max itself counts as beyond it, since the upper sides lie outside the grid.
template <class T>
KXRESULT KxLattice2d<T>::GetBlockIndexAutoBound(int &x, int &y, const KxVec2 &p) const
{
    KxVec2 q = p;
    for (int i = 0; i < 2; ++i) {
        if (q[i] < min[i]) {
            q[i] = min[i] + KxTolerance;
        } else if (q[i] >= max[i]) {
            q[i] = max[i] - KxTolerance;
        }
    }
    return GetBlockIndex(x, y, q);
}

template <class T>
void KxLattice2d<T>::GetBlockRange(KxVec2 &lo, KxVec2 &hi, long x, long y) const
{
    lo = min + KxVec2((double)x * blkWid, (double)y * blkHei);
    hi = lo + KxVec2(blkWid, blkHei);
}

template <class T>
KxVec2 KxLattice2d<T>::GetBlockCenter(long x, long y) const
{
    KxVec2 lo, hi;
    GetBlockRange(lo, hi, x, y);
    return (lo + hi) / 2.0;
}

template <class T>
T *KxLattice2d<T>::GetBlock(long x, long y)
{
    return (0 <= x && x < nBlkX && 0 <= y && y < nBlkY ? &blk[x + y * nBlkX] : nullptr);
}

template <class T>
const T *KxLattice2d<T>::GetBlock(long x, long y) const
{
    return (0 <= x && x < nBlkX && 0 <= y && y < nBlkY ? &blk[x + y * nBlkX] : nullptr);
}

#endif
