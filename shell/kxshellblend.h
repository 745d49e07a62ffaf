#ifndef KX_SHELL_KXSHELLBLEND_H
#define KX_SHELL_KXSHELLBLEND_H

#include "base/kxdefs.h"
#include "shell/kxshell.h"

// Boolean combinations of two closed shells A and B (kxshellblend.cpp). Every polygon is cut
// by the polygons of the other shell; each piece is kept, deleted or turned over by a point
// inside it tested against the other solid (shared pieces, lying in polygons of both, by
// comparing ray-crossing parities against both); coincident vertices are welded and pieces
// of one source polygon joined again (not for the union). Tags stay in the result's free
// attributes: polygons 2 = source (0 A, 1 B, 2 shared), 3 = index of the source polygon (of A
// for a shared piece), 4 = index of B's polygon for a shared piece, else 0. The inputs are
// only encached. A result that is also an input is built in a temporary and assigned at the
// end, so no input is emptied before it is read. The operation is an int underneath: a
// caller may pass any value, and one outside 0 .. 3 is refused.
enum KXBOOLEANOPERATION : int {
    KXBOOLMIX = 0,    // every piece of both, tagged
    KXBOOLAND = 1,    // intersection
    KXBOOLOR = 2,     // union
    KXBOOLMINUS = 3,  // A - B
};

KXRESULT KxBlendShell(KxShell &result, const KxShell &a, const KxShell &b, KXBOOLEANOPERATION op);  // one operation into result
KXRESULT KxSeparateShell(KxShell &aMinusB, KxShell &aAndB, const KxShell &a, const KxShell &b);     // A - B and A and B at once
KXRESULT KxMixShell(KxShell &result, const KxShell &a, const KxShell &b);                           // both cut against each other, tagged
KXRESULT KxBlendAnd(KxShell &result, const KxShell &a, const KxShell &b);                           // keeps the pieces of the intersection
KXRESULT KxBlendOr(KxShell &result, const KxShell &a, const KxShell &b);                            // keeps the pieces of the union
KXRESULT KxBlendMinus(KxShell &result, const KxShell &a, const KxShell &b);                         // keeps the pieces of A - B
KXRESULT KxDumpOldShellIntoNewShell(KxShell &result, const KxShell &input, int source);             // appends a tagged copy
KXRESULT KxSlashNewShellByOldShell(KxShell &result, int source, const KxShell &other,
                                   KXBOOL keepShared);  // cuts the result's polygons of source by other; needs the search table

#endif
