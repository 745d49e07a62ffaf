#ifndef KX_SHELL_KXSHELL2DEARCUTTER_H
#define KX_SHELL_KXSHELL2DEARCUTTER_H

#include <functional>
#include <vector>

#include "base/kxvec2.h"

// Cuts one simple closed loop of points into triangles, ear by ear. A corner is cut off
// when it is convex and no corner that is not convex (reflex or straight) lies in or on its
// triangle; in a simple loop such a corner always exists, so the whole loop is cut.
//
// The work stays near-linear: the corners that are not convex are filed in a grid over the
// loop's box, so a test looks only at the cells under the triangle's box, and a corner is
// tried again only when something it depends on changes: its neighbours (a cut next to it)
// or the corner that held it back turning convex. The corners next to a cut are tried in
// the following round, so a round cuts at most every other corner and the triangles grow
// from the loop's own edges rather than fan out of one corner. A loop that crosses or
// touches itself ends with corners that nothing will change, which are left uncut.
// One thread at a time.
class KxShell2dEarCutter {
public:
    // Cuts the triangle (prev, tip, next) off, in the loop's winding; false when refused, and
    // the tip stays until its neighbours change.
    typedef std::function<bool(long prev, long tip, long next)> CutFunction;

    long Cut(long nPoint, const KxVec2 point[], const CutFunction &cut);  // corners left uncut: 0 when the whole loop was cut
    long NextLeft(long i) const;                                          // after Cut: the corner after i in what is left; -1 when i was cut or none is left
    static double SignedArea(long nPoint, const KxVec2 point[]);          // positive for a counter-clockwise loop

private:
    void Prepare(long nPoint, const KxVec2 point[]);
    void MakeGrid(void);
    long CellOf(const KxVec2 &p) const;
    void FileNonConvex(long i);
    bool IsConvex(long i) const;
    bool InsideOrOn(const KxVec2 &p, long u, long v, long w) const;
    long FindBlocker(long u, long v, long w) const;
    void TryEar(long tip, const CutFunction &cut);
    void Refresh(long i);
    void Queue(long i);

    const KxVec2 *pnt = nullptr;
    double winding = 1.0;  // 1 counter-clockwise, -1 clockwise
    long nLeft = 0;        // corners still in the loop
    std::vector<long> prev, next;
    std::vector<char> alive;
    std::vector<char> blocking;  // not convex, so it may lie in a triangle; only ever turns convex
    std::vector<long> waitingOn;
    std::vector<std::vector<long>> waiters;  // corners held back by each corner
    std::vector<long> queuedFor;             // the round a corner is queued for
    std::vector<long> current, upcoming;     // corners of this round and of the next
    long round = 0;

    KxVec2 gridMin;
    double cellW = 1.0, cellH = 1.0;  // cell size along x and y
    long nCellX = 1, nCellY = 1;
    std::vector<long> cellHead;  // first corner filed in each cell, -1 none
    std::vector<long> cellNext;  // the next corner filed in the same cell, -1 none
};

#endif
