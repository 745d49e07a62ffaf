#ifndef KX_SHELLEXT_KXSHELLEXTWRITER_H
#define KX_SHELLEXT_KXSHELLEXTWRITER_H

#include "base/kxhashtable.h"
#include "base/kxtextoutputstream.h"
#include "shellext/kxshellext.h"

// Writes a KxShellExt in the extended mesh text format that KxShellExtReader reads back:
// vertices (16 decimals) with round, constrained and tracking values, polygons with their
// vertex lists, no-shading flag, normals (6 decimals), colours with alpha, desired element
// sizes and as-light flags, const edges, face groups (reals with 10 decimals), volumes and
// metadata. Idents are unique per kind in the file: an item keeps its own ident when it can,
// the others get fresh ones above the largest. Not written: the two-sided flag and the
// element size and boundary layer of const edges. A failed write is KXERR. One thread.
class KxShellExtWriter {
public:
    KxShellExtWriter();  // empty ident maps

    KXRESULT SaveSrf(KxTextOutputStream &out, const KxShellExt &shl);  // writes the mesh; KXERR when a write failed
    KXRESULT SaveSrf(const char fn[], const KxShellExt &shl);          // replaces the file; KXERR when it cannot be written
    void MakeCeKeyToCeIdentMap(const KxShellExt &shl);                 // the ident each const edge is written with
    void MakeFgKeyToFgIdentMap(const KxShellExt &shl);                 // the ident each face group is written with

private:
    KxHashTable<int> ceKeyToIdent;  // const-edge search key -> written ident
    KxHashTable<int> fgKeyToIdent;  // face-group search key -> written ident
};

#endif
