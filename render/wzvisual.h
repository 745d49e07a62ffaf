#ifndef KX_RENDER_WZVISUAL_H
#define KX_RENDER_WZVISUAL_H

#include <cstddef>

#include "base/kxdefs.h"
#include "render/kxvisual.h"
#include "render/kxvisualdnm.h"

// The simulator's models, loaded from files by wide-character name. A file that cannot be
// opened gives KXERR and leaves the model as it was; faults inside a file are reported by
// the readers and give what was read. Main thread only.

class WzVisualSrf : public KxVisualSrf {
public:
    WzVisualSrf() = default;
    WzVisualSrf(const WzVisualSrf &from) = default;             // a copy of the mesh; no GPU buffers
    WzVisualSrf &operator=(const WzVisualSrf &from) = default;  // releases the GPU buffers, then copies the mesh

    using KxVisualSrf::Load;
    KXRESULT Load(const wchar_t *fn);  // a mesh file; KxVisualSrf::Load's result
};

class WzVisualDnm : public KxVisualDnm {
public:
    WzVisualDnm() = default;               // no tree
    explicit WzVisualDnm(std::nullptr_t);  // no tree

    using KxVisualDnm::Load;
    KXRESULT Load(const wchar_t *fn);  // a model file, its FIL lines found beside it; KXOK once it opens
};

#endif
