#ifndef WZ_SIM_WZFLIGHTTERRAIN_H
#define WZ_SIM_WZFLIGHTTERRAIN_H

#include "base/kxdefs.h"
#include "base/kxvec3.h"

class KxSceneryRectRegion;
class WzExistence;
class WzGround;
class WzSimulation;

// The terrain of one flight as its objects meet it: the height of the placed field's ground,
// its regions by id and tag, the heading conventions with the field's magnetic variation,
// and the caches of the surface and the regions under each object, with the carriers'
// passengers loaded onto and off their decks.
//
// Headings are in radians and never wrapped: the true heading is the negative of the
// internal (attitude) heading, the magnetic one the true heading plus the field's magnetic
// variation.
//
// The flight (WzSimulation) makes one with itself and owns it for its whole life
// (WzSimulation::GetTerrain). It keeps no state of its own: it reads the placed field and
// the flight's objects, and writes the objects' surface and region caches.
//
// Threads: SimCacheFieldElevation and SimCacheRectRegion are two of the three parallel jobs
// of a step (beside the collisions' SimComputeAirToObjCollision) and run at once on the
// workers while the main thread waits; they write disjoint per-object fields (the surface
// under each object and its airplane property's ground values; the region caches) and only
// read the rest, the field's scenery included, whose placement WzSimulation::SetField makes
// on the main thread. Everything else here is main-thread only.
//
// Files: wzflightterrain.cpp (terrain, regions, headings), wzflightterrain_cache.cpp (the
// terrain and region caches, the carriers' passengers).
class WzFlightTerrain {
public:
    explicit WzFlightTerrain(WzSimulation &sim);  // the terrain of sim's field
    WzFlightTerrain(const WzFlightTerrain &) = delete;
    WzFlightTerrain &operator=(const WzFlightTerrain &) = delete;

    // Terrain and regions of the placed field
    double GetFieldElevation(double x, double z) const;                              // terrain height; 0 below sea level and for not-a-number
    double GetBaseElevation(void) const;                                             // the scenery's; 0 without one
    KXRESULT GetRegionRect(KxVec3 corner[4], const KxSceneryRectRegion *rgn) const;  // world corners going round; KXERR without a field or region
    KXRESULT GetRegionRectById(KxVec3 corner[4], int id) const;                      // of the first region with the id
    KXRESULT GetRegionRectByTag(KxVec3 corner[4], const char *tag) const;            // of the first with exactly that tag
    KXRESULT GetRegionCenterById(KxVec3 &centre, int id) const;                      // mean of its corners
    KXRESULT GetRegionCenterByTag(KxVec3 &centre, const char *tag) const;
    static KXBOOL IsSafeTerrainRegionId(int id);          // runway and taxiway
    static KxVec3 MeanOfCorners(const KxVec3 corner[4]);  // a region's centre from its corners

    // Headings
    double GetFieldMagneticVariation(void) const;  // rad; 0 without a scenery
    double InternalHeadingToTrueHeading(double h) const;
    double TrueHeadingToInternalHeading(double t) const;
    double TrueHeadingToMagneticHeading(double t) const;
    double MagneticHeadingToTrueHeading(double m) const;
    double InternalHeadingToMagnetic(double h) const;
    double MagneticHeadingToInternalHeading(double m) const;

    // Caches of the objects
    void SimCacheFieldElevation(void);                          // parallel job: the surface under every living object and its tyres
    void SimCacheRectRegion(void);                              // parallel job: the regions holding every object (kept while it rests)
    void ForgetCachedRegions(void);                             // every object's region cache marked stale: the field was replaced
    void UpdateGroundTerrainElevationAndNormal(WzGround &gnd);  // the higher of its deck and the terrain, never below 0
    // Unloads gnd from a deck it left (or is more than 1 m above), then loads it onto the
    // highest of the given carriers' decks under it.
    void UpdateGroundCarrierLoading(WzGround &gnd, int nCarrier, WzGround *const carrier[]);

private:
    void CacheRectRegion(WzExistence &obj, double speed) const;
    const KxSceneryRectRegion *FindFirstRegion(int id, const char *tag) const;  // by tag when tag is not null

    WzSimulation &sim;  // the flight whose field and objects these are; the owner
};

#endif
