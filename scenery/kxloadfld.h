#ifndef KX_SCENERY_KXLOADFLD_H
#define KX_SCENERY_KXLOADFLD_H

#include "base/kxdefs.h"
#include "scenery/kxscenery.h"

// Reads a field file (.fld) named by a wide path into a scenery and caches its map drawing
// order (plane tolerance 0.05). The field's own references resolve relative to its folder
// and must stay inside dataDir (null or empty: the field's folder), as KxScenery::LoadFld
// rules; the working directory is left alone. KXERR when the file does not open (the
// scenery's last error stays ERROR_NOERROR) or the reader fails. Main thread only.
KXRESULT KxLoadFld(KxScenery &scn, const wchar_t *path, const wchar_t *dataDir);

#endif
