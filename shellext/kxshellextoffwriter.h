#ifndef KX_SHELLEXT_KXSHELLEXTOFFWRITER_H
#define KX_SHELLEXT_KXSHELLEXTOFFWRITER_H

#include "base/kxtextoutputstream.h"
#include "shellext/kxshellext.h"

// Writes the vertices (6 decimals, through the mesh's matrix) and polygons of an extended
// mesh as OFF text. A failed write is KXERR.
class KxShellExtOffWriter {
public:
    KXRESULT WriteOff(KxTextOutputStream &out, const KxShellExt &shl);  // header, counts, vertices, faces
};

#endif
