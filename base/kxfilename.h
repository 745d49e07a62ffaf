#ifndef KX_BASE_KXFILENAME_H
#define KX_BASE_KXFILENAME_H

#include <cstdint>

#include "base/kxdefs.h"
#include "base/kxstring.h"

// File-name functions on byte names in the system encoding (UTF-8). The names are held in
// growable strings, so names of any length work. None of them keeps state.

void KxPutExt(KxString &name, const char *ext);                                // appends "." and ext when the name has no '.' at all
void KxDeleteExtension(KxString &name);                                        // cuts the file part's last extension, dot included
void KxReplaceExtension(KxString &name, const char *ext);                      // replaces or adds the extension; an empty result stays empty
KXRESULT KxSeparatePathFile(KxString &dir, KxString &file, const char *name);  // directory part (separator included) and file part
KXBOOL KxFileExist(const char *name);                                          // KXTRUE when the file opens for binary reading
int64_t KxFileSize(const char *name);                                          // size in bytes; 0 when the file does not open

#endif
