#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

#include "base/kxbytedigest.h"
#include "geometry/kxpolygonmeasure.h"
#include "render/kxgldrawkey.h"
#include "render/kxgldrawnarea.h"
#include "render/wzcommontexture.h"
#include "scenery/kxscenery.h"
#include "simdraw/wzsimframedrawing.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightenvironment.h"
#include "weapon/wzweaponholder.h"

namespace {
const double fullShadowDistance = 100.0;  // m: nearer than this a shadow is the object's own shape
const double shadowLift = 0.01;           // m above the surface a flattened shadow lies
const int shadowMapUnit = 5;              // texture unit of the shadow maps' atlas

// A map's light and its square of the atlas, which every caster's drawing into it follows.
uint64_t ShadowMapDigest(const WzCommonTexture::ShadowMapRegion &region, const KxMatrix4x4 &lightPrj, const KxMatrix4x4 &lightView)
{
    KxByteDigest digest;
    const int square[3] = {region.x, region.y, region.size};
    digest.Add(square, sizeof(square));
    digest.Add(lightPrj.GetArray(), sizeof(double) * 16);
    digest.Add(lightView.GetArray(), sizeof(double) * 16);
    return digest.Get();
}

// All that a ground object's shadow drawing is made from besides the map: its place, its
// attitude and its model with the model's states, which the state stamp follows.
uint64_t GroundShadowPose(const WzGround &gnd)
{
    KxByteDigest digest;
    const KxVec3 &pos = gnd.GetPosition();
    const KxAtt3 &att = gnd.GetAttitude();
    const double placed[6] = {pos.x, pos.y, pos.z, att.h(), att.p(), att.b()};
    const uintptr_t model = (uintptr_t)gnd.vis.GetModel();
    const uint64_t stamp = gnd.vis.GetStateStamp();
    digest.Add(placed, sizeof(placed));
    digest.Add(&model, sizeof(model));
    digest.Add(&stamp, sizeof(stamp));
    return digest.Get();
}

void PrepareModel(const WzVisualDnm &model)
{
    model.PrepareEveryNode();
    model.MakeEveryNodeState();
}

// An object's own model and its coarse one: their drawing units once for all the objects of a
// type, which share them, and the object's node states.
void PrepareModels(const WzExistence &obj)
{
    PrepareModel(obj.vis);
    PrepareModel(obj.lod);
}

// The weapon shapes that an airplane carries and fires.
void PrepareWeaponShapes(const WzAirplane &air)
{
    for (int k = 0; k < WzExistence::NUM_WEAPON_SHAPE; ++k) {
        PrepareModel(air.weaponShapeStatic[k]);
        PrepareModel(air.weaponShapeFlying[k]);
    }
}

bool IsInteriorView(WzFlightViews::WZVIEWMODE mode)
{
    return mode == WzFlightViews::WZCOCKPITVIEW || mode == WzFlightViews::WZADDITIONALAIRPLANEVIEW || mode == WzFlightViews::WZADDITIONALAIRPLANEVIEW_CABIN;
}

// The detail a level-of-detail setting other than 0 (by distance) always gives: 1 full, 2
// coarse, 3 the collision shell; any other value draws nothing.
int FixedDetail(int lod)
{
    switch (lod) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 3;
    default:
        return -1;
    }
}

double WorldSquareDistance(const KxVec3 &a, const KxVec3 &b)
{
    const KxVec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The interior model that the user's vehicle shows in the cockpit views: its own, else for
// an airplane the generic cockpit; null when there is none.
const KxVisual *InteriorModel(const WzExistence &obj, bool airplane)
{
    if (obj.GetCockpitModel().HasModel() == KXTRUE) {
        return &obj.GetCockpitModel();
    }
    return airplane ? WzFlightViews::GetGenericCockpit() : nullptr;
}

// The objects of the list in the pass's drawing order, into ordered, through the scratch
// arrays given.
template <class T>
void InDrawingOrder(std::vector<const T *> &ordered, const std::vector<const T *> &objects, const KxVec3 &eye, unsigned int passFlags,
                    std::vector<KxVec3> &positions, WzSimFrameDrawing::DrawingOrder &order)
{
    positions.clear();
    for (const T *obj : objects) {
        positions.push_back(obj->GetPosition());
    }
    WzSimFrameDrawing::ObjectDrawingOrder(positions, eye, passFlags, order);
    ordered.clear();
    for (const size_t i : order.indices) {
        ordered.push_back(objects[i]);
    }
}

// The object drawn flattened onto the plane through point and normal, along -Y; nothing
// when the plane runs along that direction.
void DrawFlattened(const WzExistence &obj, bool full, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &point, const KxVec3 &normal)
{
    KxMatrix4x4 flatten;
    if (KxMakePlaneProjectionMatrix(flatten, point + KxVec3(0.0, shadowLift, 0.0), normal, KxVec3(0.0, -1.0, 0.0)) != KXOK) {
        return;
    }
    if (full) {
        obj.DrawShadow(viewMat, projMat, flatten);
    } else {
        obj.DrawApproximatedShadow(viewMat, projMat, flatten);
    }
}
}  // namespace

// The grid's cells grow with the eye's height, compared strictly.
int WzSimFrameDrawing::GroundMeshCellSize(double eyeHeight)
{
    if (eyeHeight > 2700.0) {
        return 4050;
    }
    if (eyeHeight > 900.0) {
        return 1350;
    }
    if (eyeHeight > 300.0) {
        return 450;
    }
    return eyeHeight > 100.0 ? 150 : 50;
}

void WzSimFrameDrawing::BackgroundColors(KxColor &gnd, KxColor &sky, KxColor &horizon, KXBOOL &specular, WZENVIRONMENT env)
{
    if (env != WZNIGHT) {
        horizon = KxGrayScale(0.7);
        return;
    }
    const auto tenth = [](const KxColor &c) { return KxColor(c.Ri() / 255.0 * 0.1, c.Gi() / 255.0 * 0.1, c.Bi() / 255.0 * 0.1); };
    gnd = tenth(gnd);
    sky = tenth(sky);
    horizon = KxGrayScale(0.1);
    specular = KXFALSE;
}

// The ground grid around the eye, then the sky of the fog, of the gradation or the plain
// dome out to the background's far distance around it.
void WzSimFrameDrawing::SimDrawBackground(const ActualViewMode &view, const WzProjection &prj)
{
    SimMarkBackdropCover(view, prj);
    const WzFlightEnvironment &env = sim.GetFlightEnvironment();
    KxColor gnd = env.GetGroundColor(), sky = env.GetSkyColor(), horizon;
    KXBOOL specular = env.GetFieldSpecular();
    BackgroundColors(gnd, sky, horizon, specular, env.GetEnvironment());
    groundSky.DrawBackdrop(BackgroundSky(env.GetWeather().GetFog(), sim.GetConfig().horizonGradation), view.viewPoint, view.viewAttitude, {gnd, sky, horizon},
                           lastProjectionValues.farZ, GroundMeshCellSize(view.viewPoint.y), specular);
}

// Every slice draws the map, and what hides an opaque map pixel is opaque itself: the
// backdrop's work under the map's opaque pixels would be lost. They are marked with the
// projection of all the slices together, which places the map as each slice does. So it is
// under the field's ground grids, painted opaquely after the objects and the map, when the
// objects' see-through parts come later (PassFlags 1) and neither the map nor the field
// paints see-through before them (KxScenery::DrawTerrainCoverage). The grids are marked in
// the farthest slice alone: nearer ones hold the ground round the eye, which the map covers
// around a field, where the grids' marks cost more than they save. The slice's range is
// shrunk at both ends, since where its near or far plane cuts a polygon the cut edges of
// the marks and of the slice are rounded apart. The camera stays the backdrop's, and so
// does the projection afterwards.
void WzSimFrameDrawing::SimMarkBackdropCover(const ActualViewMode &view, const WzProjection &background)
{
    WzField *field = sim.GetField();
    if (field == nullptr) {
        return;
    }
    DepthSlice slice[maxNumDepthSlice];
    const int nSlice = MakeViewSlices(slice, view);
    const WzProjection world = LimitedProjection(view, slice[nSlice - 1].nearZ, slice[0].farZ);
    device.SetSceneFrustum(world);
    field->CacheMapDrawingOrder();
    {
        const WzGroundSky::CoverMarking marking;
        field->DrawMapCoverage(view.viewPoint, view.viewAttitude, world.GetMatrix());
        const double nearZ = slice[0].nearZ + CoverMargin(slice[0].nearZ), farZ = slice[0].farZ - CoverMargin(slice[0].farZ);
        if (PassFlags(sim.GetConfig()) == 1u && nearZ < farZ) {
            const WzProjection farthest = LimitedProjection(view, nearZ, farZ);
            device.SetSceneFrustum(farthest);
            field->DrawTerrainCoverage(view.viewPoint, view.viewAttitude, farthest.GetMatrix(), MapLightsOn());
        }
    }
    device.SetSceneFrustum(background);
}

// In a cockpit view whose objects draw their opaque parts before their transparent ones, the
// user's vehicle interior, drawn opaquely in the nearest depth slice after that slice's
// depth clear, covers its pixels in the picture of every farther slice and of the backdrop:
// its opaque parts marked first, as that slice draws them (the same projection, camera and
// batch), leave those pixels unshaded there. Nearer the ground than the nearest slice
// reaches, the ground under the interior lies in that slice, whose depth test leaves it
// unshaded already, and the marks would cost more than they save; there the first view that
// could mark marks all the same, once, so that the renderer makes the code of the marks' draws
// and of the depth clears that keep them then, not in the frame that first climbs above the
// nearest slice: the marks leave alone what the interior covers, so the picture is the same.
// Returns whether the marks were made.
bool WzSimFrameDrawing::SimMarkInteriorCover(const ActualViewMode &view, const DepthSlice &nearest)
{
    if (!IsInteriorView(view.viewMode) || PassFlags(sim.GetConfig()) != 1u) {
        return false;
    }
    double ground = 0.0;
    if (sim.GetField() != nullptr) {
        sim.GetField()->GetFieldElevation(ground, view.viewPoint.x, view.viewPoint.z);
    }
    if (view.viewPoint.y - ground < nearest.farZ && interiorCoverReadied) {
        return false;
    }
    const WzExistence *vehicle = sim.GetPlayerAirplane();
    const KxVisual *interior = (vehicle != nullptr ? InteriorModel(*vehicle, true) : nullptr);
    if (vehicle == nullptr) {
        vehicle = sim.GetPlayerGround();
        interior = (vehicle != nullptr ? InteriorModel(*vehicle, false) : nullptr);
    }
    if (interior == nullptr) {
        return false;
    }
    const WzProjection prj = PrepareProjection(view, nearest.nearZ, nearest.farZ, KXFALSE);
    device.BeginInteriorCoverMarks();
    objectBatch.Begin(view.viewMatrix);
    interior->Draw(view.viewMatrix, prj.GetMatrix(), vehicle->GetPosition(), vehicle->GetAttitude(), 1u);
    objectBatch.End();
    device.EndInteriorCoverMarks();
    interiorCoverReadied = true;
    return true;
}

// The software renderer places a polygon's corners to 1/256 of a pixel. An eye 2 m above
// flat ground sees a metre of it at distance d as 2/d^2 radians tall: a margin of 1 % and
// d^2/200000 keeps a cut edge of the marks about a hundredth of a pixel inside the
// slice's in a view 60 degrees wide over 960 pixels, beyond the rounding of both edges.
double WzSimFrameDrawing::CoverMargin(double distance)
{
    return distance * 0.01 + distance * distance / 200000.0;
}

WzGroundSky::SKYKIND WzSimFrameDrawing::BackgroundSky(KXBOOL fog, KXBOOL horizonGradation)
{
    if (fog == KXTRUE) {
        return WzGroundSky::SKY_IN_FOG;
    }
    return horizonGradation == KXTRUE ? WzGroundSky::SKY_GRADATION : WzGroundSky::SKY_PLAIN;
}

// Ties by index, as a stable sort leaves them, from a sort that takes no memory of its own.
void WzSimFrameDrawing::ObjectDrawingOrder(const std::vector<KxVec3> &positions, const KxVec3 &eye, unsigned int passFlags, DrawingOrder &order)
{
    order.indices.resize(positions.size());
    std::iota(order.indices.begin(), order.indices.end(), (size_t)0);
    if ((passFlags & 2u) == 0) {
        std::vector<double> &dist2 = order.dist2;
        dist2.resize(positions.size());
        for (size_t i = 0; i < positions.size(); ++i) {
            dist2[i] = WorldSquareDistance(positions[i], eye);
        }
        std::sort(order.indices.begin(), order.indices.end(), [&dist2](size_t a, size_t b) { return dist2[a] < dist2[b] || (dist2[a] == dist2[b] && a < b); });
    }
}

int WzSimFrameDrawing::AirplaneDetail(int airLod, double radius, double viewZoom, double zoom, double dist2)
{
    if (airLod == 0) {
        const double threshold = radius * 16.0 * viewZoom * zoom;
        return threshold * threshold > dist2 ? 0 : 1;
    }
    return FixedDetail(airLod);
}

int WzSimFrameDrawing::GroundDetail(int gndLod, double radius, double dist2)
{
    if (gndLod == 0) {
        return radius * radius * 400.0 > dist2 ? 0 : 1;
    }
    return FixedDetail(gndLod);
}

KXBOOL WzSimFrameDrawing::IsAtLeastOnePixel(double radius, double planeDistance, double dist)
{
    if (dist <= 0.0) {
        return KXTRUE;  // the eye is at its centre
    }
    return radius * planeDistance / dist >= 1.0 ? KXTRUE : KXFALSE;
}

KXBOOL WzSimFrameDrawing::MapLightsOn(void) const
{
    const WzFlightConfig &cfg = sim.GetConfig();
    const WzFlightEnvironment &env = sim.GetFlightEnvironment();
    if (env.GetEnvironment() == WZNIGHT) {
        return KXTRUE;
    }
    return (cfg.drawLightsInDaylight == KXTRUE && cfg.lightInDaylightVisibility > env.GetWeather().GetFogVisibility()) ? KXTRUE : KXFALSE;
}

void WzSimFrameDrawing::SimDrawMap(const ActualViewMode &view, const WzProjection &prj, double dist1, double dist2)
{
    KxScenery::numSceneryDrawn = 0;
    WzField *field = sim.GetField();
    if (field == nullptr) {
        return;
    }
    const WzFlightConfig &cfg = sim.GetConfig();
    field->CacheMapDrawingOrder();
    field->DrawMapVisual(sim.GetFlightEnvironment().GetEnvironment(), view.viewPoint, view.viewAttitude, prj.GetMatrix(), dist1, dist2, MapLightsOn(),
                         sim.CurrentTime(), cfg.useGroundTexture, cfg.useRunwayLightTexture);
}

void WzSimFrameDrawing::SimDrawAirplaneVaporSmoke(void)
{
    const WzFlightConfig &cfg = sim.GetConfig();
    const double now = sim.CurrentTime();
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->IsAlive() == KXTRUE) {
            air->DrawVapor(now, 0.5, 4, cfg.drawTransparentVapor);
        }
        if (cfg.useParticle != KXTRUE) {
            air->DrawSmoke(now, cfg.smkRemainTime, cfg.smkType, cfg.smkStep, cfg.drawTransparentSmoke);
        }
    }
}

// Weapon smoke is left to the particles when smoke is drawn as particles (smoke type 4).
void WzSimFrameDrawing::SimDrawWeapons(const ActualViewMode &view, const WzProjection &prj, unsigned int passFlags, KXBOOL calibrator)
{
    const WzFlightConfig &cfg = sim.GetConfig();
    const WzWeaponHolder &weapons = sim.GetWeaponHolder();
    const int smokeType = (cfg.useParticle == KXTRUE ? 4 : (int)cfg.smkType);
    weapons.BeginDraw();
    weapons.Draw(cfg.drawCoarseOrdinance, view.viewMatrix, prj.GetMatrix(), cfg.drawTransparentSmoke, smokeType, sim.CurrentTime(), passFlags);
    weapons.EndDraw();
    if (calibrator == KXTRUE) {
        weapons.DrawGunCalibrator();
    }
}

void WzSimFrameDrawing::SimDrawCloudLayer(const ActualViewMode &view)
{
    sim.GetFlightEnvironment().GetWeather().DrawCloudLayer(view.viewPoint);
}

// The tangent of the half field of view across the wider side of the pane.
double WzSimFrameDrawing::ViewConeTangent(const WzProjection &prj)
{
    const double aspect = prj.viewportHeight > 0 ? (double)prj.viewportWidth / (double)prj.viewportHeight : 1.0;
    return prj.halfFovTangent * std::max(1.0, aspect);
}

void WzSimFrameDrawing::SimDrawSolidClouds(const ActualViewMode &view, const WzProjection &prj)
{
    WzFlightEnvironment &env = sim.GetFlightEnvironment();
    env.GetSolidClouds().Draw(env.GetEnvironment(), env.GetWeather(), view.viewMatrix, prj.nearZ, prj.farZ, ViewConeTangent(prj));
}

// A far cloud's picture goes where its centre's depth falls among the particles.
void WzSimFrameDrawing::SimDrawParticles(const KxGLParticleManager &particles, const DepthSlice &share)
{
    const WzParticleStore &store = sim.GetParticleStore();
    double farther = share.farZ;
    if (viewCloudPictures != nullptr) {
        for (const WzCloudImpostors::Placed &cloud : viewCloudPictures->GetPlaced()) {
            if (share.nearZ <= cloud.depth && cloud.depth < share.farZ) {
                store.Draw(particles, cloud.depth, farther);
                viewCloudPictures->Draw(cloud, store);
                farther = cloud.depth;
            }
        }
    }
    store.Draw(particles, share.nearZ, farther);
}

void WzSimFrameDrawing::SimDrawExplosions(const ActualViewMode &view)
{
    const WzFlightConfig &cfg = sim.GetConfig();
    sim.GetExplosionHolder().Draw(view.viewPoint, cfg.drawTransparency, cfg.useOpenGlListForExplosion);
}

void WzSimFrameDrawing::SimDrawInCloudOverlay(const ActualViewMode &view, const KxColor &fogColor)
{
    sim.GetFlightEnvironment().GetSolidClouds().ReduceVisibilityByPolygon(view.viewMatrix, fogColor, sim.GetConfig().drawTransparency);
}

void WzSimFrameDrawing::SimDrawField(const ActualViewMode &view, const WzProjection &prj)
{
    const WzField *field = sim.GetField();
    KxScenery::numSceneryDrawn = 0;
    if (field != nullptr) {
        field->DrawVisual(view.viewPoint, view.viewAttitude, prj.GetMatrix(), KXFALSE);
    }
    if (sim.GetConfig().drawCloud == KXTRUE && sim.GetFlightEnvironment().GetEnvironment() != WZNIGHT) {
        sim.GetFlightEnvironment().GetClouds().Draw();
    }
}

void WzSimFrameDrawing::SimDrawAirplane(const ActualViewMode &view, const WzProjection &prj, unsigned int passFlags)
{
    const WzFlightConfig &cfg = sim.GetConfig();
    const WzAirplane *player = sim.GetPlayerAirplane();
    const KxMatrix4x4 &projMat = prj.GetMatrix();
    passAirplanes.clear();
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        passAirplanes.push_back(air);
    }
    InDrawingOrder(orderedAirplanes, passAirplanes, view.viewPoint, passFlags, passPositions, passOrder);
    for (const WzAirplane *air : orderedAirplanes) {
        if (view.viewMode == WzFlightViews::WZBOMBINGVIEW && air == player) {
            continue;
        }
        if (air->IsAlive() == KXTRUE) {
            KXBOOL coarse = cfg.drawCoarseOrdinance;
            const int detail = AirplaneDetail(cfg.airLod, air->GetApproximatedCollideRadius(), view.magnification, sim.GetViews().GetZoom(),
                                              WorldSquareDistance(air->GetPosition(), view.viewPoint));
            if (detail == 3) {
                air->UntransformedCollisionShell().Draw(view.viewMatrix, projMat, air->GetPosition(), air->GetAttitude(), passFlags);
            } else if (detail >= 0) {
                if (cfg.airLod == 0 && detail == 1) {
                    coarse = KXTRUE;
                }
                air->Draw(detail, view.viewMatrix, projMat, view.viewPoint, passFlags, sim.CurrentTime());
            }
            if (cfg.drawOrdinance == KXTRUE) {
                air->Prop().DrawOrdinanceVisual(coarse, air->GetWeaponShapes(), view.viewMatrix, projMat, passFlags, nullptr);
            }
        }
        if (IsInteriorView(view.viewMode) && air == player) {
            const KxVisual *cockpit = InteriorModel(*air, true);
            if (cockpit != nullptr) {
                cockpit->Draw(view.viewMatrix, projMat, air->GetPosition(), air->GetAttitude(), passFlags);
            }
        }
    }
}

// Every object's models are made ready in whole when a view first meets the object, so that
// an object coming into view or near, or showing a part later, allocates nothing in the
// middle of a flight.
void WzSimFrameDrawing::SimPrepareModels(const KxVec3 &viewPoint)
{
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        PrepareModels(*air);
        PrepareWeaponShapes(*air);
    }
    // The shapes shared by the stores that an airplane has no model of its own for, carried
    // and flying.
    for (int i = 0; const WzVisualDnm *shape = WzWeaponHolder::GetMissilePattern(i); ++i) {
        PrepareModel(*shape);
    }
    for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        PrepareModels(*gnd);
        gnd->ReadyLandingAidLights(viewPoint, sim.CurrentTime());
    }
}

void WzSimFrameDrawing::SimDrawGround(const ActualViewMode &view, const WzProjection &prj, unsigned int passFlags)
{
    const WzFlightConfig &cfg = sim.GetConfig();
    const WzGround *player = sim.GetPlayerGround();
    const KxMatrix4x4 &projMat = prj.GetMatrix();
    passGrounds.clear();
    for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        passGrounds.push_back(gnd);
    }
    InDrawingOrder(orderedGrounds, passGrounds, view.viewPoint, passFlags, passPositions, passOrder);
    for (const WzGround *gnd : orderedGrounds) {
        if (view.viewMode == WzFlightViews::WZBOMBINGVIEW && gnd == player) {
            continue;
        }
        if (gnd->IsAlive() == KXTRUE) {
            const double r = gnd->GetApproximatedCollideRadius();
            const double d2 = WorldSquareDistance(gnd->GetPosition(), view.viewPoint);
            if (IsAtLeastOnePixel(r, prj.projectionPlaneDistance, std::sqrt(d2)) == KXTRUE) {
                const int detail = GroundDetail(cfg.gndLod, r, d2);
                if (detail == 3) {
                    gnd->UntransformedCollisionShell().Draw(view.viewMatrix, projMat, gnd->GetPosition(), gnd->GetAttitude(), passFlags);
                } else if (detail >= 0) {
                    gnd->Draw(detail, view.viewMatrix, projMat, view.viewPoint, passFlags, sim.CurrentTime());
                }
            }
        }
        if (IsInteriorView(view.viewMode) && gnd == player) {
            const KxVisual *interior = InteriorModel(*gnd, false);
            if (interior != nullptr) {
                interior->Draw(view.viewMatrix, projMat, gnd->GetPosition(), gnd->GetAttitude(), passFlags);
            }
        }
    }
    WzAircraftCarrierProperty::BeginDrawArrestingWire();
    for (const WzGround *carrier : sim.GetAircraftCarrierList()) {
        const WzAircraftCarrierProperty *deck = carrier->Prop().GetAircraftCarrierProperty();
        if (carrier->IsAlive() == KXTRUE && deck != nullptr) {
            deck->DrawBridge(view.viewMatrix);
            deck->DrawArrestingWire();
        }
    }
    WzAircraftCarrierProperty::EndDrawArrestingWire();
}

// The shadows' casters seen from the light: the field, the airplanes with their stores and
// the grounds that cast a shadow, each drawn (or keyed) by DrawShadowCaster as its kind.
template <class F>
void WzSimFrameDrawing::ForEachShadowCaster(F &&caster) const
{
    const WzFlightConfig &cfg = sim.GetConfig();
    const WzField *field = sim.GetField();
    if (field != nullptr) {
        caster(field, shadowCasterField, nullptr);
    }
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->IsAlive() == KXTRUE || cfg.shadowOfDeadAirplane == KXTRUE) {
            caster(air, shadowCasterAirplane, air);
        }
    }
    for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if ((gnd->IsAlive() == KXTRUE || cfg.shadowOfDeadAirplane == KXTRUE) && gnd->Prop().NoShadow() != KXTRUE) {
            caster(gnd, shadowCasterGround, gnd);
        }
    }
}

void WzSimFrameDrawing::DrawShadowCaster(const void *who, int kind, const KxMatrix4x4 &lightView, const KxMatrix4x4 &lightPrj) const
{
    const WzFlightConfig &cfg = sim.GetConfig();
    const KxMatrix4x4 identity;
    if (kind == shadowCasterField) {
        static_cast<const WzField *>(who)->DrawVisual(lightView, lightPrj, KXTRUE);
    } else if (kind == shadowCasterAirplane) {
        const WzAirplane *air = static_cast<const WzAirplane *>(who);
        air->DrawShadow(lightView, lightPrj, identity);
        if (cfg.drawOrdinance == KXTRUE) {
            air->Prop().DrawOrdinanceShadow(cfg.drawCoarseOrdinance, air->GetWeaponShapes(), lightView, lightPrj, identity, nullptr);
        }
    } else {
        static_cast<const WzGround *>(who)->DrawShadow(lightView, lightPrj, identity);
    }
}

// A caster alone, the objects in the batch as when the map is drawn (the field outside it).
void WzSimFrameDrawing::DrawShadowCasterInBatch(const void *who, int kind, const KxMatrix4x4 &lightView, const KxMatrix4x4 &lightPrj)
{
    if (kind == shadowCasterField) {
        DrawShadowCaster(who, kind, lightView, lightPrj);
        return;
    }
    objectBatch.Begin(lightView);
    DrawShadowCaster(who, kind, lightView, lightPrj);
    objectBatch.End();
}

namespace {

// The part of the atlas that a caster within the sphere may cover in the map of the light's
// matrices (an orthographic projection) in region, widened by two texels against rounding;
// empty when the sphere lies outside the map's box.
KxGLDrawnArea ShadowCasterArea(const KxMatrix4x4 &lightPrj, const KxMatrix4x4 &lightView, const WzCommonTexture::ShadowMapRegion &region, const KxVec3 &centre,
                               double radius)
{
    KxVec3 eye, clip;
    lightView.Mul(eye, centre, 1.0);
    eye.z = -eye.z;  // the light looks along its +z, the projection ahead along -z as OpenGL's
    lightPrj.Mul(clip, eye, 1.0);
    const double *p = lightPrj.GetArray();
    const double rx = radius * fabs(p[0]), ry = radius * fabs(p[5]), rz = radius * fabs(p[10]);
    if (clip.x + rx < -1.0 || 1.0 < clip.x - rx || clip.y + ry < -1.0 || 1.0 < clip.y - ry || clip.z + rz < -1.0 || 1.0 < clip.z - rz) {
        return KxGLDrawnArea();
    }
    const double half = 0.5 * (double)region.size;
    KxGLDrawnArea area;
    area.x0 = std::max(region.x, region.x + (int)floor((clip.x - rx + 1.0) * half) - 2);
    area.y0 = std::max(region.y, region.y + (int)floor((clip.y - ry + 1.0) * half) - 2);
    area.x1 = std::min(region.x + region.size, region.x + (int)ceil((clip.x + rx + 1.0) * half) + 2);
    area.y1 = std::min(region.y + region.size, region.y + (int)ceil((clip.y + ry + 1.0) * half) + 2);
    return area;
}

// The light's view moved across the map by whole texels and along the light by whole
// depth steps of 16 texels, so that a map follows the eye in steps that leave what each
// texel holds as it was: a map stays while the eye moves within a texel.
KxMatrix4x4 ShadowViewOnTexels(const KxMatrix4x4 &lightView, const KxMatrix4x4 &lightPrj, int size)
{
    const double *p = lightPrj.GetArray();
    double m[16];
    for (int i = 0; i < 16; ++i) {
        m[i] = lightView.GetArray()[i];
    }
    const double texelX = 2.0 / (fabs(p[0]) * (double)size), texelY = 2.0 / (fabs(p[5]) * (double)size), depthStep = 16.0 * texelX;
    m[3] = texelX * floor(m[3] / texelX + 0.5);
    m[7] = texelY * floor(m[7] / texelY + 0.5);
    m[11] = depthStep * floor(m[11] / depthStep + 0.5);
    return KxMatrix4x4(m);
}

// A number no map held before: what the atlas keeps as the key of a map drawn here.
uint64_t NewShadowMapContent(void)
{
    static uint64_t drawings = 0;
    return ++drawings;
}

// A caster's vertex costs the main thread about 45 ns in the software renderer's vertex
// stage, a texel moved twice about 0.7 ns: a map is moved rather than drawn whole when its
// casters' vertices outnumber a sixty-fourth of its texels (the 300 casters of a crowd,
// 166 000 vertices, in a map of 1024 texels a side: 8.5 ms drawn, 0.7 ms moved; the near
// map's few casters in 2048 a side: 2.5 ms drawn, 2.8 ms moved).
const double movedTexelsPerVertex = 64.0;
const double shadowCasterReach = 1.5;   // times an object's outside radius that its shadow drawing, stores with it, lies within
const double shadowCasterMargin = 1.0;  // m beyond that

}  // namespace

// This frame's casters of map index, each keyed from the light with the part of the map it
// may cover; those outside the map's box, or whose drawing writes none of the map, are left
// out. The field may cover the whole map. An object's part is where the key's walk finds its
// drawing would write (the boxes of its meshes under their placements), or where its
// sphere lies when its drawing cannot tell; its key names the map's square too, so that a
// key kept from the last frame is the same drawing into the same square, whose part is the
// one kept.
void WzSimFrameDrawing::ListShadowCasters(int index, const WzCommonTexture::ShadowMapRegion &region, const KxMatrix4x4 &lightPrj, const KxMatrix4x4 &lightView)
{
    WzShadowMapCasters &casters = shadowMapCasters[index];
    casters.Begin(ShadowMapDigest(region, lightPrj, lightView));
    WzSetShadowMapView(lightPrj, lightView);
    const KxGLDrawnArea whole = KxGLDrawnArea::Rectangle(region.x, region.y, region.size, region.size);
    ForEachShadowCaster([&](const void *who, int kind, const WzExistence *obj) {
        if (obj == nullptr) {
            KxGLBeginDrawKey();
            DrawShadowCasterInBatch(who, kind, lightView, lightPrj);
            casters.Add(who, kind, KxGLEndDrawKey(), whole);
            return;
        }
        const KxGLDrawnArea sphere =
            ShadowCasterArea(lightPrj, lightView, region, obj->GetPosition(), shadowCasterReach * obj->GetApproximatedCollideRadius() + shadowCasterMargin);
        if (sphere.IsEmpty()) {
            return;
        }
        const uint64_t pose = (kind == shadowCasterGround ? GroundShadowPose(*static_cast<const WzGround *>(who)) : 0);
        if (const WzShadowMapCasters::Caster *same = casters.FindSamePose(who, kind, pose)) {
            casters.Add(who, kind, same->key, same->area, pose);
            return;
        }
        KxGLBeginDrawKey();
        const int square[3] = {region.x, region.y, region.size};
        KxGLAddToDrawKey(square, sizeof(square));
        KxGLBeginDrawnArea(whole);
        DrawShadowCasterInBatch(who, kind, lightView, lightPrj);
        const uint64_t key = KxGLEndDrawKey();
        const WzShadowMapCasters::Caster *kept = casters.FindKept(who);
        const bool same = kept != nullptr && kept->kind == kind && kept->key == key;
        if (!same) {
            objectBatch.AddKeyedToDrawnArea();
        }
        const KxGLDrawnArea drawn = KxGLEndDrawnArea();
        const KxGLDrawnArea area = same ? kept->area : KxGLWasEveryDrawingBounded() ? drawn : sphere;
        if (!area.IsEmpty()) {
            casters.Add(who, kind, key, area, pose);
        }
    });
}

// Each cascade's map of the atlas, sized for the window, then enabled for the view. The
// map's light follows the eye on the map's texels. A map is drawn again whole when its
// light's matrices or side changed or the atlas holds another drawing in its place, but for
// a light moved across the map by whole texels, whose map is moved in the atlas and drawn
// again only where texels came in and where casters changed (MoveShadowMap), where its
// casters' drawing costs more than moving its texels; otherwise only its stale parts (where
// casters moved, changed, came or went) are drawn again, each with the casters that may
// cover it, and a map without a stale part is kept. The far maps come first: a map moved
// waits for what the renderer has yet to draw into the atlas, and the near map, which
// follows the eye in the smallest steps and holds the fewest casters, is drawn whole.
void WzSimFrameDrawing::SimDrawShadowMap(const ActualViewMode &view)
{
    const WzFlightConfig &cfg = sim.GetConfig();
    if (device.IsShadowMapAvailable() != KXTRUE || cfg.drawShadow != KXTRUE) {
        return;
    }
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    const KxTextureManager::Unit *atlas = (common->ReadyShadowMap() == KXOK ? common->GetShadowMapAtlas() : nullptr);
    if (atlas == nullptr) {
        return;
    }
    int w = 0, h = 0;
    device.GetWindowSize(w, h);
    for (int i = common->GetMaxNumShadowMap() - 1; i >= 0; --i) {
        WzCommonTexture::ShadowMapRegion region;
        if (WzCommonTexture::GetShadowMapRegion(i, WzCommonTexture::GetShadowMapSize(i, w, h), region) != KXOK) {
            continue;
        }
        const KxMatrix4x4 &lightPrj = view.shadowProjection[i];
        const KxMatrix4x4 lightView = ShadowViewOnTexels(view.shadowView[i], lightPrj, region.size);
        const bool ours = common->GetShadowMapKey(i) == shadowMapContent[i];
        int shiftX = 0, shiftY = 0;
        const bool moved = ours && (double)shadowMapVertices[i] * movedTexelsPerVertex > (double)region.size * (double)region.size &&
                           lastShadowMapView[i].MovedAcross(lightPrj, lightView, region.size, shiftX, shiftY) &&
                           MoveShadowMap(*atlas, region, lightPrj, lightView, i, shiftX, shiftY);
        if (!moved) {
            ListShadowCasters(i, region, lightPrj, lightView);
            if (!ours || lastShadowMapView[i].Differs(lightPrj, lightView, region.size)) {
                DrawShadowMap(*atlas, region, lightPrj, lightView, i, nullptr);
            } else {
                const std::vector<KxGLDrawnArea> &stale = shadowMapCasters[i].StaleAreas();
                if (!stale.empty()) {
                    DrawShadowMap(*atlas, region, lightPrj, lightView, i, &stale);
                }
            }
        }
        lastShadowMapView[i] = ShadowMapView{lightPrj, lightView, region.size};
        shadowMapCasters[i].Keep();
        WzEnableShadowMap(view.viewMatrix, lightPrj, lightView, shadowMapUnit, i, region.texCoord);
    }
    atlas->Bind(shadowMapUnit);
}

// The listed casters drawn into map index's region of the atlas: with parts, each part
// cleared and, inside it alone, the field and the casters that may cover it drawn, culled
// to the part (what the others hold outside the parts is what they would draw again, the
// nearest depth kept; parts far apart send only what lies under each through the vertex
// stage); without, all of them, cleared only where the map's last drawing wrote. The drawn
// area and a new key of the map are kept in the atlas; an atlas that cannot be drawn into
// leaves the map unknown, to be cleared and drawn again.
void WzSimFrameDrawing::DrawShadowMap(const KxTextureManager::Unit &atlas, const WzCommonTexture::ShadowMapRegion &region, const KxMatrix4x4 &lightPrj,
                                      const KxMatrix4x4 &lightView, int index, const std::vector<KxGLDrawnArea> *parts)
{
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    if (atlas.BindFrameBuffer() != KXOK) {
        common->ForgetShadowMap(index);
        return;
    }
    KxGLDrawnArea drawn = common->GetShadowMapStaleArea(index, region);
    WzBeginRenderShadowMap(lightPrj, lightView, region.x, region.y, region.size, region.size, parts != nullptr ? KxGLDrawnArea() : drawn);
    if (parts != nullptr) {
        for (const KxGLDrawnArea &part : *parts) {
            WzClearShadowMapPart(part);  // all of them first: the software renderer clears a part on the spot
        }
        for (const KxGLDrawnArea &part : *parts) {
            WzLimitShadowMapDrawing(part);
            DrawListedShadowCasters(index, lightView, WzCutShadowProjection(lightPrj, region.x, region.y, region.size, part), &part);
            drawn.Add(part);  // the drawing stays in the parts
        }
    } else {
        KxGLBeginDrawnArea();
        shadowMapVertices[index] = DrawListedShadowCasters(index, lightView, lightPrj, nullptr);
        drawn = KxGLEndDrawnArea();
    }
    shadowMapContent[index] = NewShadowMapContent();
    common->SetShadowMapKey(index, shadowMapContent[index]);
    common->SetShadowMapDrawnArea(index, region.size, drawn);
    WzEndRenderShadowMap();
}

// The casters listed from the map's last light give the parts that changed, where the map
// holds them; moved with the map and cut to its square, they are drawn again with the texels
// that the move brought in, by the casters listed from the new light, which the frames after
// keep.
bool WzSimFrameDrawing::MoveShadowMap(const KxTextureManager::Unit &atlas, const WzCommonTexture::ShadowMapRegion &region, const KxMatrix4x4 &lightPrj,
                                      const KxMatrix4x4 &lightView, int index, int shiftX, int shiftY)
{
    ListShadowCasters(index, region, lightPrj, lastShadowMapView[index].view);
    const KxGLDrawnArea square = KxGLDrawnArea::Rectangle(region.x, region.y, region.size, region.size);
    movedMapParts.clear();
    for (const KxGLDrawnArea &stale : shadowMapCasters[index].StaleAreas()) {
        const KxGLDrawnArea moved = stale.Moved(shiftX, shiftY).Within(square);
        if (!moved.IsEmpty()) {
            movedMapParts.push_back(moved);
        }
    }
    KxGLDrawnArea broughtIn[2];
    if (WzCommonTexture::GetCommonTexture()->MoveShadowMap(index, region, shiftX, shiftY, broughtIn) != KXOK) {
        return false;
    }
    for (const KxGLDrawnArea &part : broughtIn) {
        if (!part.IsEmpty()) {
            movedMapParts.push_back(part);
        }
    }
    ListShadowCasters(index, region, lightPrj, lightView);
    DrawShadowMap(atlas, region, lightPrj, lightView, index, &movedMapParts);
    return true;
}

long WzSimFrameDrawing::DrawListedShadowCasters(int index, const KxMatrix4x4 &lightView, const KxMatrix4x4 &cullPrj, const KxGLDrawnArea *part)
{
    const std::vector<WzShadowMapCasters::Caster> &casters = shadowMapCasters[index].GetCasters();
    for (const WzShadowMapCasters::Caster &c : casters) {
        if (c.kind == shadowCasterField) {
            DrawShadowCaster(c.who, c.kind, lightView, cullPrj);
        }
    }
    objectBatch.Begin(lightView);
    if (part != nullptr) {
        objectBatch.LimitTo(cullPrj);
    }
    for (const WzShadowMapCasters::Caster &c : casters) {
        if (c.kind != shadowCasterField && (part == nullptr || WzShadowMapCasters::Overlap(c.area, *part))) {
            DrawShadowCaster(c.who, c.kind, lightView, cullPrj);
        }
    }
    long vertices = 0;
    for (int pass = 0; pass < KxShellExtBatch::numPass; ++pass) {
        vertices += objectBatch.GetNumVertex((KxShellExtBatch::PASS)pass);
    }
    objectBatch.End();
    return vertices;
}

bool WzSimFrameDrawing::ShadowMapView::SameProjection(const KxMatrix4x4 &otherProjection, int otherSize) const
{
    return size == otherSize && memcmp(projection.GetArray(), otherProjection.GetArray(), sizeof(double) * 16) == 0;
}

bool WzSimFrameDrawing::ShadowMapView::Differs(const KxMatrix4x4 &otherProjection, const KxMatrix4x4 &otherView, int otherSize) const
{
    return !SameProjection(otherProjection, otherSize) || memcmp(view.GetArray(), otherView.GetArray(), sizeof(double) * 16) != 0;
}

bool WzSimFrameDrawing::ShadowMapView::MovedAcross(const KxMatrix4x4 &otherProjection, const KxMatrix4x4 &otherView, int otherSize, int &shiftX,
                                                   int &shiftY) const
{
    const double *v = view.GetArray(), *w = otherView.GetArray();
    for (int k = 0; k < 16; ++k) {
        if (k != 3 && k != 7 && v[k] != w[k]) {
            return false;
        }
    }
    if (!SameProjection(otherProjection, otherSize)) {
        return false;
    }
    const double *p = projection.GetArray();
    const double texelsX = (w[3] - v[3]) * p[0] * 0.5 * size, texelsY = (w[7] - v[7]) * p[5] * 0.5 * size;
    shiftX = (int)std::lround(texelsX);
    shiftY = (int)std::lround(texelsY);
    return (shiftX != 0 || shiftY != 0) && fabs(texelsX - shiftX) < 1e-3 && fabs(texelsY - shiftY) < 1e-3 && abs(shiftX) < size && abs(shiftY) < size;
}

void WzSimFrameDrawing::DisableShadowMaps(void)
{
    if (device.IsShadowMapAvailable() != KXTRUE || sim.GetConfig().drawShadow != KXTRUE) {
        return;
    }
    const WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    for (int i = 0; i < common->GetMaxNumShadowMap(); ++i) {
        WzDisableShadowMap(shadowMapUnit, i);
    }
}

void WzSimFrameDrawing::SimDrawShadow(const ActualViewMode &view, const WzProjection &prj)
{
    if (device.IsShadowMapAvailable() == KXTRUE) {
        return;
    }
    WzBeginDrawShadow();
    objectBatch.Begin(view.viewMatrix);
    SimDrawComplexShadow(view, prj);
    objectBatch.End();
    WzEndDrawShadow();
}

// Flattened shadows on the terrain plane under each object and on the decks of carriers
// that airplanes fly over; full ones near the eye, the collision shell's farther away.
void WzSimFrameDrawing::SimDrawComplexShadow(const ActualViewMode &view, const WzProjection &prj)
{
    const WzFlightConfig &cfg = sim.GetConfig();
    const KxMatrix4x4 &viewMat = view.viewMatrix;
    const KxMatrix4x4 &projMat = prj.GetMatrix();
    const double full2 = fullShadowDistance * fullShadowDistance;
    const KxVec3 up(0.0, 1.0, 0.0);
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        const bool reallyAlive = (air->IsAlive() == KXTRUE);
        if (!reallyAlive && cfg.shadowOfDeadAirplane != KXTRUE) {
            continue;
        }
        if (cfg.drawShadow != KXTRUE) {
            DrawFlattened(*air, false, viewMat, projMat, air->GetTerrainPoint(), air->GetTerrainNormal());
            continue;
        }
        for (const WzGround *carrier : sim.GetAircraftCarrierList()) {
            const WzAircraftCarrierProperty *deck = carrier->Prop().GetAircraftCarrierProperty();
            if (deck == nullptr || carrier->IsAlive() != KXTRUE) {
                continue;
            }
            KxVec3 normal;
            const double deckHeight = deck->GetDeckHeightAndNormal(normal, air->GetPosition());
            if (view.viewPoint.y >= deckHeight && air->GetPosition().y >= deckHeight && deck->IsOnDeck(air->GetPosition()) == KXTRUE) {
                const KxVec3 point(air->GetPosition().x, deckHeight, air->GetPosition().z);
                DrawFlattened(*air, WorldSquareDistance(view.viewPoint, point) < full2, viewMat, projMat, point, up);
            }
        }
        const KxVec3 &point = air->GetTerrainPoint();
        DrawFlattened(*air, reallyAlive && WorldSquareDistance(view.viewPoint, point) < full2, viewMat, projMat, point, air->GetTerrainNormal());
    }
    if (cfg.drawShadow != KXTRUE) {
        return;
    }
    WzProjection own;
    sim.GetViews().GetProjection(own, view);
    for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        const bool reallyAlive = (gnd->IsAlive() == KXTRUE);
        if ((!reallyAlive && cfg.shadowOfDeadAirplane != KXTRUE) || gnd->Prop().NoShadow() == KXTRUE || gnd->PiggyBack() == KXTRUE) {
            continue;
        }
        const KxVec3 point(gnd->GetPosition().x, gnd->GetFieldElevation(), gnd->GetPosition().z);
        const double d2 = WorldSquareDistance(view.viewPoint, point);
        if (reallyAlive && d2 < full2) {
            DrawFlattened(*gnd, true, viewMat, projMat, point, gnd->GetTerrainNormal());
        } else if (IsAtLeastOnePixel(gnd->GetApproximatedCollideRadius(), own.projectionPlaneDistance,
                                     std::sqrt(WorldSquareDistance(view.viewPoint, gnd->GetPosition()))) == KXTRUE) {
            DrawFlattened(*gnd, false, viewMat, projMat, point, gnd->GetTerrainNormal());
        }
    }
}
