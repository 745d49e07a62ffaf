#ifndef KX_SCENERY_KX2DDRAWINGGRAPHICCACHE_H
#define KX_SCENERY_KX2DDRAWINGGRAPHICCACHE_H

#include <cstdint>

#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxsegmentedarray.h"
#include "scenery/kx2ddrawing.h"
#include "scenery/kxscenerygraphiccacheprimitivetemplate.h"

// The drawing cache of a picture: its active elements as batches ready for the GPU, each
// with one vertex buffer. Consecutive polygons, quadrilaterals and triangles of one colour,
// specular flag and texture share a batch; a textured element never joins a batch of
// another texture or an untextured one, so each batch's texture coordinates match its
// vertices. Made for one colour scale and one change count of its picture.
class Kx2DDrawingGraphicCache {
public:
    class Primitive : public KxSceneryGraphicCachePrimitiveTemplate {
    public:
        Kx2DDrawingElement::OBJTYPE primType = Kx2DDrawingElement::PST;  // PLG, QDR and TRI elements all make TRI
        KxColor color;
        KXBOOL specular = KXFALSE;
        uint32_t texId = 0;     // GL texture name; 0 for none
        int32_t texFilter = 0;  // GL_NEAREST or GL_LINEAR with texId
    };

    double colorScale[3] = {1.0, 1.0, 1.0};
    unsigned long changeCount = 0;                                                                     // of the picture when made
    KxSegmentedArray<Primitive, 4> primitiveList;                                                      // in making order; never moved once made
    Primitive *NewPrimitive(Kx2DDrawingElement::OBJTYPE type, const KxColor &color, KXBOOL specular);  // null without memory
    Primitive *Last(void);                                                                             // null while empty
};

#endif
