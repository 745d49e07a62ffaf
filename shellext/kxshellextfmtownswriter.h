#ifndef KX_SHELLEXT_KXSHELLEXTFMTOWNSWRITER_H
#define KX_SHELLEXT_KXSHELLEXTFMTOWNSWRITER_H

#include <cstdio>

#include "shellext/kxshellext.h"

// Writes an extended mesh as a T3D model of the FM TOWNS computer: 32-bit little-endian
// integers, positions and centres times 100, normals times 512, colours in 15-bit form,
// each value truncated toward zero (and held within the 32-bit range). The caller opens
// and closes the file. A null file or a failed write is KXERR.
class KxShellExtFMTOWNSWriter {
public:
    struct WriteOption {};

    KXRESULT WriteFMTOWNST3D(FILE *fp, const KxShellExt &shl, const WriteOption &option);  // the whole model
};

#endif
