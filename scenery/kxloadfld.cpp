/*
 * Converts both wide paths to the system encoding, lets the scenery load the file and caches the
 * map drawing order only after success.
 */
#include "scenery/kxloadfld.h"

#include "base/kxstring.h"
#include "os/kxfileio.h"

KXRESULT KxLoadFld(KxScenery &scn, const wchar_t *path, const wchar_t *dataDir)
{
    KxString sysPath, sysDir;
    KxUnicodeToSystemEncoding(sysPath, path);
    KxUnicodeToSystemEncoding(sysDir, dataDir);
    if (sysPath.Strlen() == 0 || scn.LoadFld(sysPath.Txt(), sysDir.Strlen() > 0 ? sysDir.Txt() : nullptr) != KXOK) {
        return KXERR;
    }
    scn.CacheMapDrawingOrder(0.05);
    return KXOK;
}
