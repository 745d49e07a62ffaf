#ifndef KX_SCENERY_KXSCENERYTEXTURABLE_H
#define KX_SCENERY_KXSCENERYTEXTURABLE_H

#include "base/kxstring.h"
#include "render/kxtexturemanager.h"

class KxScenery;

// The texture part of a terrain grid and of a drawing element: a label in the owner
// scenery's texture manager and its looked-up handle. The lookup is filled on the main
// thread (by the drawing); queries never touch it.
class KxSceneryTexturable {
public:
    KxString texLabel;                                 // empty for none
    mutable KXBOOL texLookupFailed = KXFALSE;          // looked up and not found: not looked up again
    mutable const KxTextureManager *texMan = nullptr;  // manager in which texHd is valid; null until found
    mutable KxTextureManager::Handle texHd;            // the null handle while none

    KXRESULT TryCacheTexture(const KxScenery *scn) const;  // looks texLabel up in scn's texture manager
};

#endif
