#ifndef KX_PLATFORM_WZFILELIST_H
#define KX_PLATFORM_WZFILELIST_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"

// Own names of the entries of one directory, in listing order. The filters ignore the case
// of A to Z; an empty one passes every name. On a directory that cannot be listed the
// lists are left as they were and the answer is KXERR.
KXRESULT WzFindFileList(KxArray<KxWString> &list, const wchar_t *dir, const wchar_t *prefix, const wchar_t *extension);  // files only
KXRESULT WzFindFileDirList(KxArray<KxWString> &files, KxArray<KxWString> &dirs, const wchar_t *dir,
                           const wchar_t *extension);  // files passing the extension, and every directory

#endif
