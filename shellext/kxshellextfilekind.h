#ifndef KX_SHELLEXT_KXSHELLEXTFILEKIND_H
#define KX_SHELLEXT_KXSHELLEXTFILEKIND_H

#include "base/kxdefs.h"
#include "shellext/kxshellext.h"
#include "shellext/kxshellextedit.h"

// Loading and saving a mesh by the extension of its file name: the text from the last "."
// of the whole name to its end, letters compared without regard to case. A name whose
// extension is not accepted gives KXERR and touches neither the mesh nor any file.
//
//   extension   KxShellExt_LoadGeneral   KxShellExt_SaveGeneral   KxShellExtEdit_LoadGeneral
//   .srf        mesh text (emptied)      mesh text                KxShellExtEdit::LoadSrf
//   .stl        KxShellExt::LoadStl      binary STL, no title     KxShellExtEdit::LoadStl
//   .off        OFF (emptied)            OFF                      KxShellExtEdit::LoadOff
//   .obj        OBJ (emptied)            OBJ                      KxShellExtEdit::LoadObj
//   .dxf        -                        -                        KxShellExtEdit::LoadDxf
//   .t3d        -                        T3D                      -
//
// A loader empties the mesh only once its file is open. A read keeps what it read and gives
// KXERR when a line failed, printing the last failure with the file and line; a read error
// is not the end of the file. A save gives KXERR when the file cannot be opened, a write
// fails or the close fails.

// The text kinds a mesh is read from line by line.
enum class KxShellExtTextKind { srf, obj, off, dxf };

KXRESULT KxShellExt_LoadGeneral(KxShellExt &shl, const char fn[]);          // loads by the extension
KXRESULT KxShellExt_SaveGeneral(const char fn[], const KxShellExt &shl);    // saves by the extension
KXRESULT KxShellExtEdit_LoadGeneral(KxShellExtEdit &shl, const char fn[]);  // loads with the edit mesh's loaders
KXRESULT KxShellExtReadTextFile(KxShellExt &shl, const char fn[], KxShellExtTextKind kind, KXBOOL emptyFirst,
                                const char who[]);  // reads a text file of that kind into the mesh (emptied first when asked, once open)

#endif
