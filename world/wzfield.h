#ifndef WZ_WORLD_WZFIELD_H
#define WZ_WORLD_WZFIELD_H

#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxmatrix4x4.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "render/wzenvironment.h"
#include "scenery/kxscenery.h"
#include "shell/kxshell.h"

// One field placed in the world: a scenery of the catalogue (not owned; a field type may be
// placed more than once) with the position and attitude at which it lies. The terrain
// questions of a flight go through it. Queries in world coordinates first place the scenery
// (its own position and attitude become the field's); the placement is written only when it
// differs, so during a flight, with the field at rest, the parallel jobs' elevation queries
// and region reads never see it change. The other queries use the scenery as last placed.
// Every query answers without a scenery as its comment says. Copies share the scenery.
class WzField {
public:
    WzField();  // empty name, at the origin, attitude (0, 0, 0), no scenery

    void Initialize(void);  // origin and attitude (0, 0, 0); name and scenery stay
    void CleanUp(void) {}   // nothing is owned

    void SetIdName(const char *name);  // null: the empty name
    const char *GetIdName(void) const { return idName.Txt(); }
    void SetField(KxScenery *scn) { scenery = scn; }
    KxScenery *GetFieldPtr(void) const { return scenery; }
    void SetPosition(const KxVec3 &pos) { position = pos; }
    void SetAttitude(const KxAtt3 &att) { attitude = att; }
    const KxVec3 &GetPosition(void) const { return position; }
    const KxAtt3 &GetAttitude(void) const { return attitude; }

    // Terrain queries (placed: world coordinates)
    void GetBoundingBox(KxVec3 &mn, KxVec3 &mx) const;                              // the scenery's own box, unplaced; the origin twice without one
    void GetPlacedBoundingBox(KxVec3 &mn, KxVec3 &mx) const;                        // the world box around the own box turned and moved as the field lies
    const KxSceneryItem *GetFieldElevation(double &elv, double x, double z) const;  // placed; 0 and null without a scenery
    const KxSceneryItem *GetFieldElevationAndNormal(double &elv, KxVec3 &nom, double x, double z) const;  // placed; 0, (0, 1, 0), null
    double GetBaseElevation(void) const;                                                                  // 0 without a scenery
    KXSCNAREATYPE GetAreaType(const KxVec3 &p) const;                                                     // as last placed; no area without a scenery
    KXBOOL GetFieldShellCollision(KxVec3 &itsc, const KxVec3 &p1, const KxVec3 &p2) const;                // placed; the segment meets a model
    KXBOOL GetFieldShellCollision(const KxShell &shl, KxMatrix4x4 shellToWorld) const;                    // placed; the moved mesh meets a model
    KXRESULT GetFieldRegionRect(KxVec3 rect[4], const KxSceneryRectRegion *rgn) const;                    // placed; KXERR without a scenery
    int GetRectRegionFromPoint(KxArray<const KxSceneryRectRegion *, 4> &rgn, const KxVec3 &p) const;  // placed; the regions holding p; none without a scenery
    // The line through the region's centre along its longer side (a square takes c2 - c1);
    // KXERR for a degenerate region, and without a scenery or a region.
    KXRESULT GetFieldRegionCenterLine(KxVec3 &o, KxVec3 &v, const KxSceneryRectRegion *rgn) const;
    KXRESULT GetFirstPointOfPointSet(KxVec3 &p, const KxSceneryPointSet *pst) const;  // as last placed; KXERR without a scenery
    // Placed: the set's points through its transformation in the scenery tree; KXERR (points
    // emptied) without a scenery or a set, or when the points cannot be kept.
    KXRESULT GetPointSet(KxArray<KxVec3, 16> &points, const KxSceneryPointSet *pst) const;
    KXRESULT GetGroundSkyColor(KxColor &gnd, KxColor &sky) const;  // KXERR (both unchanged) without a scenery
    KXBOOL CanResume(void) const;                                  // KXFALSE without a scenery
    KXBOOL CanContinue(void) const;                                // KXFALSE without a scenery
    // The heights of the scenery's maps, computed when none is cached yet; outputs unchanged
    // without a scenery.
    void GetMapElevationCache(int &n, const double *&elv) const;

    // The scenery's look
    void ApplyColorScale(double r, double g, double b);  // the day and night colour factors
    void CacheMapDrawingOrder(void);                     // when not cached yet, with the plane tolerance 0.05

    // Drawing (main thread, OpenGL context current). DrawVisual first loads the common
    // ground tile and runway light and hands their manager and handles to the scenery's
    // class-wide drawing values, also without a scenery; then draws the placed scenery
    // (KxScenery::DrawVisual with the identity owner and the time -1; cull turns back-face
    // culling of the terrain on). The viewer forms build the view matrix of a viewer at pos
    // with attitude att: world to viewer, the position then the attitude undone.
    void DrawVisual(const KxMatrix4x4 &view, const KxMatrix4x4 &projection, KXBOOL cull) const;
    void DrawVisual(const KxVec3 &viewerPos, const KxAtt3 &viewerAtt, const KxMatrix4x4 &projection, KXBOOL cull) const;
    void DrawProtectPolygon(const KxVec3 &viewerPos, const KxAtt3 &viewerAtt, const KxMatrix4x4 &projection,
                            double nearZ) const;  // depth only; nothing without a scenery
    // The map layer, first in every depth slice: the light point size of the scenery drawing
    // becomes 0.4 at night and 0.1 by day (also without a scenery), then the placed scenery's
    // maps with their lights when drawLights (KxScenery::DrawMapVisual, identity owner). The
    // two distances and the two texture flags do not change the drawing.
    void DrawMapVisual(WZENVIRONMENT env, const KxVec3 &viewerPos, const KxAtt3 &viewerAtt, const KxMatrix4x4 &projection, const double &nearDist,
                       const double &farDist, KXBOOL drawLights, const double &currentTime, KXBOOL groundTexture, KXBOOL runwayLightTexture) const;
    // The pixels that DrawMapVisual paints opaquely, without colour or depth
    // (KxScenery::DrawMapCoverage); nothing without a scenery.
    void DrawMapCoverage(const KxVec3 &viewerPos, const KxAtt3 &viewerAtt, const KxMatrix4x4 &projection) const;
    // The pixels that DrawVisual paints opaquely with the ground grids after DrawMapVisual
    // with the lights switch mapLights (KxScenery::DrawTerrainCoverage); nothing without a scenery.
    void DrawTerrainCoverage(const KxVec3 &viewerPos, const KxAtt3 &viewerAtt, const KxMatrix4x4 &projection, KXBOOL mapLights) const;
    static KxMatrix4x4 ViewMatrix(const KxVec3 &viewerPos, const KxAtt3 &viewerAtt);
    // The common ground tile and runway light loaded and handed to the scenery's class-wide
    // drawing values, as DrawVisual does first; for sceneries drawn outside a field.
    static void ShareCommonTextures(void);

private:
    void Place(void) const;  // the scenery's placement becomes the field's (written only when it differs)

    KxString idName;     // the field type's name in the catalogue
    KxVec3 position;     // of the field's origin in the world
    KxAtt3 attitude;     // heading, pitch, bank
    KxScenery *scenery;  // not owned; null while no field is set
};

#endif
