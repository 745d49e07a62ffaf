#ifndef KX_SHELL_KXSHELLOCTREE_H
#define KX_SHELL_KXSHELLOCTREE_H

#include "geometry/kxinsidetest.h"
#include "shell/kxoctree.h"
#include "shell/kxshell.h"

// An octree over a closed shell whose leaves tell inside from outside: cells that a polygon
// touches are split down to the build's depth and the finest of them marked KXBOUNDARY; every
// other leaf takes the side of its centre by the shell's own inside test, which spreads to
// neighbouring leaves still unclassified. Built by KxShell::BuildOctree (kxshelloctree.cpp);
// it refers to the shell of the build and answers for the shell as it was then.
// Threads: the build runs alone; CheckInside only reads.
class KxShellOctree : public KxOctree<KXSIDE> {
public:
    typedef KxOctreeNode<KXSIDE> Node;

    KxShellOctree() = default;  // zero box, no root, no shell, counters 0

    KXSIDE CheckInside(const KxVec3 &pos) const;  // side of the leaf holding pos; KXOUTSIDE outside the box or when never built
    KXRESULT TraverseFunc(Node *node, const KxVec3 &mn, const KxVec3 &mx, int cmd,
                          int b) override;                                                     // cmd -1: classifies an unclassified leaf; any other cmd: KXERR
    KXRESULT SpreadInsideOutside(Node *node, int dx, int dy, int dz, KXSIDE side, int depth);  // hands the side to the neighbour in d
    KXRESULT SpreadInsideOutsideInverse(Node *node, int dx, int dy, int dz, KXSIDE side, int depth);  // a neighbour receives a side travelling along d

    int nSolidTest = 0;              // leaves classified by the shell's inside test
    int nSpread = 0;                 // leaves classified by spreading
    const KxShell *shell = nullptr;  // the shell of the build; not owned
};

#endif
