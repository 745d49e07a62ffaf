#include "simdraw/wzshadowmapcasters.h"

#include <algorithm>
#include <functional>

namespace {

bool SameCaster(const WzShadowMapCasters::Caster &a, const WzShadowMapCasters::Caster &b)
{
    return a.kind == b.kind && a.key == b.key && a.area.x0 == b.area.x0 && a.area.y0 == b.area.y0 && a.area.x1 == b.area.x1 && a.area.y1 == b.area.y1;
}

}  // namespace

void WzShadowMapCasters::Begin(uint64_t map)
{
    now.clear();
    sorted = false;
    nowMap = map;
}

void WzShadowMapCasters::Add(const void *who, int kind, uint64_t key, const KxGLDrawnArea &area, uint64_t pose)
{
    now.push_back(Caster{who, kind, key, area, pose});
    sorted = false;
}

const WzShadowMapCasters::Caster *WzShadowMapCasters::FindSamePose(const void *who, int kind, uint64_t pose) const
{
    if (pose == 0 || !hasKept || keptMap != nowMap) {
        return nullptr;
    }
    const Caster *kept = FindKept(who);
    return (kept != nullptr && kept->kind == kind && kept->pose == pose) ? kept : nullptr;
}

const std::vector<WzShadowMapCasters::Caster> &WzShadowMapCasters::GetCasters(void) const
{
    return now;
}

// sortedNow takes room for as many casters as now has room for: as Keep swaps it with the
// kept list, both grow as now does, doubling, and not each time the count of casters rises
// (a copy's new storage holds the casters and no more).
void WzShadowMapCasters::SortNow(void)
{
    if (sorted) {
        return;
    }
    sortedNow.reserve(now.capacity());
    sortedNow.assign(now.begin(), now.end());
    std::sort(sortedNow.begin(), sortedNow.end(), [](const Caster &a, const Caster &b) { return std::less<const void *>()(a.who, b.who); });
    sorted = true;
}

// A part joins the rectangle it overlaps, and the union joins any other it then overlaps,
// so that no pixel lies in two rectangles.
void WzShadowMapCasters::AddStale(const KxGLDrawnArea &area)
{
    if (area.IsEmpty()) {
        return;
    }
    KxGLDrawnArea joined = area;
    for (size_t i = 0; i < stale.size();) {
        if (Overlap(stale[i], joined)) {
            joined.Add(stale[i]);
            stale.erase(stale.begin() + (long)i);
            i = 0;
        } else {
            ++i;
        }
    }
    if (stale.size() < (size_t)maxStaleAreas) {
        stale.push_back(joined);
    } else {
        stale.back().Add(joined);
        const KxGLDrawnArea last = stale.back();
        stale.pop_back();
        AddStale(last);
    }
}

const std::vector<KxGLDrawnArea> &WzShadowMapCasters::StaleAreas(void)
{
    SortNow();
    stale.clear();
    stale.reserve(maxStaleAreas);  // AddStale never holds more
    const std::less<const void *> before;
    auto n = sortedNow.begin();
    auto k = kept.begin();
    while (n != sortedNow.end() || k != kept.end()) {
        if (k == kept.end() || (n != sortedNow.end() && before(n->who, k->who))) {
            AddStale((n++)->area);  // added
        } else if (n == sortedNow.end() || before(k->who, n->who)) {
            AddStale((k++)->area);  // gone
        } else {
            if (!SameCaster(*n, *k)) {
                AddStale(n->area);
                AddStale(k->area);
            }
            ++n;
            ++k;
        }
    }
    return stale;
}

void WzShadowMapCasters::Keep(void)
{
    SortNow();
    kept.swap(sortedNow);
    sorted = false;
    keptMap = nowMap;
    hasKept = true;
}

const WzShadowMapCasters::Caster *WzShadowMapCasters::FindKept(const void *who) const
{
    const std::less<const void *> before;
    const auto found = std::lower_bound(kept.begin(), kept.end(), who, [&before](const Caster &c, const void *address) { return before(c.who, address); });
    return found != kept.end() && found->who == who ? &*found : nullptr;
}

bool WzShadowMapCasters::Overlap(const KxGLDrawnArea &a, const KxGLDrawnArea &b)
{
    return !a.IsEmpty() && !b.IsEmpty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
