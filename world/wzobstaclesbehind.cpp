/*
 * Collects collision candidates near a probe point and appends those level with or behind the
 * vehicle to the caller's list, without clearing it first.
 */
#include "world/wzobstaclesbehind.h"

#include "app/wzsimulationlookup.h"
#include "world/wzexistence.h"

namespace {

void AppendBehind(KxArray<const WzExistence *, 8> &behind, const KxArray<WzExistence *, 256> &candidates, const WzExistence *self, const KxVec3 &pos,
                  const KxVec3 &travel)
{
    for (const WzExistence *c : candidates) {
        const KxVec3 d = c->GetPosition() - pos;
        // With travel (0, 0, 1), a candidate 5 m back gives -5 and is appended, while one 3 m
        // ahead gives 3 and is left out.
        if (c != self && d.x * travel.x + d.z * travel.z <= 0.0) {
            behind.AppendItem(c);  // a list that cannot grow keeps those so far: they stay obstacles
        }
    }
}

}  // namespace

void WzAppendObjectsBehind(KxArray<const WzExistence *, 8> &behind, const WzSimulationLookup &sim, const WzExistence *self, const KxVec3 &pos,
                           const KxVec3 &travel, const KxVec3 &probe, double radius, KXBOOL withGround)
{
    // With no horizontal travel each product would be 0 and pass the test, so every candidate
    // would count as behind.
    if (travel.x * travel.x + travel.z * travel.z <= 0.0) {
        return;
    }
    KxArray<WzExistence *, 256> airplanes, grounds;
    const KxVec3 reach(radius, radius, radius);
    sim.GetCollisionCandidate(airplanes, grounds, probe - reach, probe + reach);
    AppendBehind(behind, airplanes, self, pos, travel);
    if (withGround == KXTRUE) {
        AppendBehind(behind, grounds, self, pos, travel);
    }
}
