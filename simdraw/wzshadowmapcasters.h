#ifndef KX_SIMDRAW_WZSHADOWMAPCASTERS_H
#define KX_SIMDRAW_WZSHADOWMAPCASTERS_H

#include <cstdint>
#include <vector>

#include "render/kxgldrawnarea.h"

// What a kept shadow map holds, caster by caster: each caster's draw key (its drawing from
// the map's light) and the part of the map that its drawing may cover. A frame lists its
// casters anew; where they differ from the kept ones (a caster added, gone, or whose key or
// part changed), the parts that those covered and cover now are the map's stale part, which
// alone needs drawing again; the others' drawings are as the map holds them. The lists keep
// their room between frames.
class WzShadowMapCasters {
public:
    struct Caster {
        const void *who = nullptr;  // the caster, told apart by its address
        int kind = 0;               // what the caller draws it as
        uint64_t key = 0;           // its draw key
        KxGLDrawnArea area;         // the part of the map its drawing may cover
    };

    void Begin(void);  // this frame's casters follow, none yet
    void Add(const void *who, int kind, uint64_t key, const KxGLDrawnArea &area);
    const std::vector<Caster> &GetCasters(void) const;  // this frame's, in the order added
    // The old and new parts of every caster that differs from the kept ones, as a few
    // rectangles that share no pixel (parts that overlap are joined, and beyond
    // maxStaleAreas the rest joins the last); none when no caster differs.
    const std::vector<KxGLDrawnArea> &StaleAreas(void);
    enum { maxStaleAreas = 8 };
    void Keep(void);                                // this frame's casters become the kept ones
    const Caster *FindKept(const void *who) const;  // the kept caster of that address; null when none is kept

    static bool Overlap(const KxGLDrawnArea &a, const KxGLDrawnArea &b);  // whether the rectangles share a pixel

private:
    void SortNow(void);
    void AddStale(const KxGLDrawnArea &area);
    std::vector<Caster> now, sortedNow, kept;  // kept and sortedNow by address
    std::vector<KxGLDrawnArea> stale;
    bool sorted = false;  // sortedNow is now's
};

#endif
