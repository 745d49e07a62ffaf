#ifndef KX_SHELLEXT_KXSHELLEXTOBJWRITER_H
#define KX_SHELLEXT_KXSHELLEXTOBJWRITER_H

#include "base/kxarray.h"
#include "base/kxhashtable.h"
#include "base/kxtextoutputstream.h"
#include "base/kxvec3.h"
#include "shellext/kxshellext.h"

// Writes an extended mesh as OBJ text: "v" lines (10 decimals), a "vn" line for each round
// vertex whose surrounding polygon normals do not cancel (search on), "f" lines ordered by
// face group with a bare "g" line before each group (polygons in no face group last), and an
// "l" line per const edge (a loop repeats its first vertex). A failed write is KXERR.
class KxShellExtObjWriter {
public:
    struct WriteOption {};

    KXRESULT WriteObj(KxTextOutputStream &out, const KxShellExt &shl, const WriteOption &option);  // the whole mesh
    void BeginWriteObj(const WriteOption &option);                                                 // forgets the previous write
    KXRESULT WriteVertex(KxTextOutputStream &out, const KxShellExt &shl);                          // the "v" lines
    KXRESULT MakeNormalArray(const KxShellExt &shl);                                               // normals of round vertices; KXERR when one is left out
    KXRESULT WriteNormal(KxTextOutputStream &out);                                                 // the "vn" lines
    KXRESULT SortPolygonByFaceGroupKey(const KxShellExt &shl);                                     // polygons in output order; KXERR when one is left out
    KXRESULT WritePolygon(KxTextOutputStream &out, const KxShellExt &shl);                         // the "g" and "f" lines
    KXRESULT WriteConstEdge(KxTextOutputStream &out, const KxShellExt &shl);                       // the "l" lines

private:
    KxArray<KxShellExt::PolygonHandle> plHdList;  // polygons in output order
    KxArray<unsigned int> fgKeyList;              // key of each one's face group, 0x7FFFFFFF for none
    KxArray<KxVec3> normalList;                   // the "vn" normals in order
    KxHashTable<int> vtKeyToNormalIndex;          // vertex search key -> index into normalList
};

#endif
