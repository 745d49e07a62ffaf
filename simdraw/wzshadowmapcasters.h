#ifndef KX_SIMDRAW_WZSHADOWMAPCASTERS_H
#define KX_SIMDRAW_WZSHADOWMAPCASTERS_H

#include <cstdint>
#include <vector>

#include "render/kxgldrawnarea.h"

// What a kept shadow map holds, caster by caster: each caster's draw key (its drawing from
// the map's light) and the part of the map that its drawing may cover. A frame lists its
// casters anew; where they differ from the kept ones (a caster added, gone, or whose key or
// part changed), the parts that those covered and cover now are the map's stale part, which
// alone needs drawing again; the others' drawings are as the map holds them. A caster may
// come with a pose, a digest of all that its drawing is made from besides the map: listed for
// the same map with the same pose, it draws as the kept one did, so its key and part can be
// taken over without making its drawing again (FindSamePose). The lists keep their room
// between frames.
class WzShadowMapCasters {
public:
    struct Caster {
        const void *who = nullptr;  // the caster, told apart by its address
        int kind = 0;               // what the caller draws it as
        uint64_t key = 0;           // its draw key
        KxGLDrawnArea area;         // the part of the map its drawing may cover
        uint64_t pose = 0;          // what its drawing is made from besides the map; 0 for unknown
    };

    void Begin(uint64_t map);  // this frame's casters follow, none yet, for a map of that digest (its light and square)
    void Add(const void *who, int kind, uint64_t key, const KxGLDrawnArea &area, uint64_t pose = 0);
    const std::vector<Caster> &GetCasters(void) const;  // this frame's, in the order added
    // The old and new parts of every caster that differs from the kept ones, as a few
    // rectangles that share no pixel (parts that overlap are joined, and beyond
    // maxStaleAreas the rest joins the last); none when no caster differs.
    const std::vector<KxGLDrawnArea> &StaleAreas(void);
    enum { maxStaleAreas = 8 };
    void Keep(void);                                // this frame's casters become the kept ones
    const Caster *FindKept(const void *who) const;  // the kept caster of that address; null when none is kept
    // The kept caster of that address, kind and known pose when the kept casters were listed
    // for the map of this frame's digest; null otherwise.
    const Caster *FindSamePose(const void *who, int kind, uint64_t pose) const;

    static bool Overlap(const KxGLDrawnArea &a, const KxGLDrawnArea &b);  // whether the rectangles share a pixel

private:
    void SortNow(void);
    void AddStale(const KxGLDrawnArea &area);
    std::vector<Caster> now, sortedNow, kept;  // kept and sortedNow by address
    std::vector<KxGLDrawnArea> stale;
    bool sorted = false;  // sortedNow is now's
    uint64_t nowMap = 0, keptMap = 0;
    bool hasKept = false;  // Keep has run
};

#endif
