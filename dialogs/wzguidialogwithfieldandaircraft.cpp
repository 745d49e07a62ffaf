/*
 * Fills a field list by search words, holds the chosen field and its start position as a preview,
 * and draws pictures of a field from above and of an aircraft with its stores. ReloadField loads
 * the preview scenery, which ReloadStartPos searches for carriers and DrawField later draws, so
 * the field has to be loaded before its start position. The aircraft pictures keep nothing between
 * calls: two entry points work out distance, centre and clipping, and DrawAirplaneAt builds,
 * shades and draws a temporary model. Both kinds of picture set up their own projection, camera
 * and light, and finish by switching back to 2D drawing.
 */
#include "dialogs/wzguidialogwithfieldandaircraft.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/shared/wzfilename.h"
#include "app/wzoption.h"
#include "base/kxcolor.h"
#include "base/kxconstants.h"
#include "base/kxmatrix4x4.h"
#include "base/kxstringutil.h"
#include "geometry/kxprojectiontransformation.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/wz2ddrawing.h"
#include "render/wzcommontexture.h"
#include "render/wzopengl.h"
#include "render/wzvisual.h"
#include "scenery/kxscenery.h"
#include "scenery/wzunit.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"
#include "sim/wzstartposinfo.h"
#include "sim/wzworld.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplanetemplate.h"
#include "world/wzfield.h"

WzGuiDialogWithFieldAndAircraft::WzGuiDialogWithFieldAndAircraft() : previewField(new KxScenery)
{
    // When the option file does not load, useMapPreview keeps the value it was declared with.
    WzOption option;
    if (option.Load(WzGetOptionFile()) == KXOK) {
        useMapPreview = option.useMapPreview;
    }
}

WzGuiDialogWithFieldAndAircraft::~WzGuiDialogWithFieldAndAircraft() = default;

// Does nothing here. ResetFieldListBySearchKeyword calls it when the field selected before the
// search is no longer the selected one.
void WzGuiDialogWithFieldAndAircraft::FieldSelectionChanged(void) {}

void WzGuiDialogWithFieldAndAircraft::SplitSearchWords(KxArray<KxString> &words, const char *text)
{
    // The array is emptied first, so null or empty text gives no words, which MatchesSearchWords
    // takes as "every name matches".
    words.CleanUp();
    if (text == nullptr || text[0] == 0) {
        return;
    }
    KxString upper(text);
    KxCapitalizeWord(upper);
    upper.Arguments(words, " \t", ",");
}

KXBOOL WzGuiDialogWithFieldAndAircraft::MatchesSearchWords(const char *name, const KxArray<KxString> &words)
{
    if (words.GetN() == 0) {
        return KXTRUE;
    }
    // The name is put in upper case as SplitSearchWords does with the words, so the case of the
    // typed keyword does not matter. A null name is tested as empty text.
    KxString upper(name != nullptr ? name : "");
    KxCapitalizeWord(upper);
    return WzTestKeyWordMatch(upper.Txt(), (int)words.GetN(), words.GetArray());
}

void WzGuiDialogWithFieldAndAircraft::PopulateFieldList(const WzWorld *world, WzGuiListBox *fieldList, const char *keyword, KXBOOL raceCourse)
{
    if (world == nullptr) {
        return;
    }
    KxArray<KxString> words;
    SplitSearchWords(words, keyword);
    KxArray<KxString> names;
    // The index runs over the world's templates, not over the rows of the list: skipped names make
    // the two differ, so a row number must not be used as a template index.
    for (int i = 0; world->GetFieldTemplateName(i) != nullptr; ++i) {
        const char *name = world->GetFieldTemplateName(i);
        if (MatchesSearchWords(name, words) != KXTRUE) {
            continue;
        }
        if (raceCourse == KXTRUE && world->IsFieldTemplateRaceCourseAvailable(i) != KXTRUE) {
            continue;
        }
        names.AppendItem(KxString(name));
    }
    // When nothing matches, the list is left alone and still shows its earlier choices and
    // selection, instead of becoming empty.
    if (names.GetN() > 0 && fieldList != nullptr) {
        fieldList->SetChoice(names);
        fieldList->Select(0);
    }
}

void WzGuiDialogWithFieldAndAircraft::ResetFieldListBySearchKeyword(const WzWorld *world, WzGuiListBox *fieldList, const WzGuiTextBox *keywordBox,
                                                                    KXBOOL raceCourse)
{
    // The selected name is read before PopulateFieldList, which replaces the rows and selects row
    // 0.
    KxString previous;
    if (fieldList != nullptr) {
        fieldList->GetSelectedString(previous);
    }
    KxString keyword;
    if (keywordBox != nullptr) {
        keywordBox->GetText(keyword);
    }
    if (fieldList == nullptr) {
        return;
    }
    PopulateFieldList(world, fieldList, keyword.Txt(), raceCourse);
    // With nothing selected before there is nothing to restore, and FieldSelectionChanged is not
    // called.
    if (previous.Strlen() == 0) {
        return;
    }
    fieldList->SelectByString(previous.Txt(), KXTRUE);
    KxString now;
    // The selection is read back and compared by name. If B was selected and the keyword leaves A
    // and C, B cannot be selected again, the names differ and the change is reported; if B is
    // still listed, its row may have moved but nothing is reported.
    if (fieldList->GetSelectedString(now) != KXTRUE || strcmp(now.Txt(), previous.Txt()) != 0) {
        FieldSelectionChanged();
    }
}

void WzGuiDialogWithFieldAndAircraft::ReloadField(const WzWorld *world, const char *fieldName)
{
    if (world == nullptr || fieldName == nullptr || fieldName[0] == 0) {
        return;
    }
    // The old scenery is cleared first, so a failed load cannot leave the previous field on show
    // under the new name.
    previewField->Initialize();
    world->GetFieldVisual(*previewField, fieldName);  // a field that does not load leaves the preview empty
    MakeMapVisibleDistanceAllInfinity();
}

void WzGuiDialogWithFieldAndAircraft::MakeMapVisibleDistanceAllInfinity(void)
{
    MakeMapsVisibleAtAnyDistance(*previewField);
}

void WzGuiDialogWithFieldAndAircraft::MakeMapsVisibleAtAnyDistance(KxScenery &field)
{
    // A work list instead of recursion: child sceneries are appended while the loop runs, and GetN
    // is read again on each turn, so nested sceneries of any depth are reached. It holds pointers
    // into the tree, which must not gain or lose sceneries meanwhile.
    KxArray<KxScenery *> todo;
    todo.AppendItem(&field);
    for (long i = 0; i < (long)todo.GetN(); ++i) {
        KxScenery *scn = todo[i];
        for (KxScenery::DrwItem *map = scn->FindNextMap(nullptr); map != nullptr; map = scn->FindNextMap(map)) {
            const Kx2DDrawing &drw = map->value.GetDrawing();
            for (Kx2DDrawing::ElemItem *elem = drw.FindNextElem(nullptr); elem != nullptr; elem = drw.FindNextElem(elem)) {
                // DrawFieldFromAbove puts its camera 1.4 times the framed size up, which can be
                // kilometres, where an element with an ordinary visible distance would drop out of
                // the picture.
                elem->value.SetVisibleDist(1e32);
            }
        }
        for (KxScenery::ScnItem *child = scn->FindNextChildScenery(nullptr); child != nullptr; child = scn->FindNextChildScenery(child)) {
            todo.AppendItem(&child->value);
        }
    }
}

void WzGuiDialogWithFieldAndAircraft::ReloadStartPos(const WzWorld *world, const char *fieldName, const char *startPosName)
{
    // Missing arguments return before the flag is cleared, so the earlier start position stays
    // shown.
    if (world == nullptr || fieldName == nullptr || fieldName[0] == 0 || startPosName == nullptr || startPosName[0] == 0) {
        return;
    }
    // Cleared before the lookup, so an unknown start position or a carrier that is not found
    // leaves no cross, rather than the cross of the previous choice.
    previewStartPosValid = KXFALSE;
    WzStartPosInfo info;
    if (world->GetStartPositionInfo(info, fieldName, startPosName) != KXTRUE) {
        return;
    }
    // A start on a carrier is stored relative to the ship. The ship is looked up by tag in
    // previewField, so ReloadField must have loaded the same field before.
    if (info.onCarrier == 1) {
        const KxSceneryGndObj *carrier = previewField->SearchGndObjByTag(info.carrierTag.Txt());
        KxMatrix4x4 placement;
        if (carrier == nullptr || previewField->GetTransformation(placement, carrier) != KXOK) {
            return;
        }
        // The last argument is 1.0 for a point, which takes the carrier's translation, and 0.0
        // below for the forward and up directions, which must only be turned.
        placement.Mul(previewStartPos, info.relPosCarrier, 1.0);
        KxVec3 forward, up;
        placement.Mul(forward, info.relAttCarrier.GetForwardVector(), 0.0);
        placement.Mul(up, info.relAttCarrier.GetUpVector(), 0.0);
        previewStartAtt.SetTwoVector(forward, up);
        previewStartPosValid = KXTRUE;
    } else {
        previewStartPosValid = info.InterpretPosition(previewStartPos, previewStartAtt);
    }
}

namespace {

// Moves the point straight ahead of a projection to (x, y), window pixels.
void CentreProjectionAt(WzProjection &prj, int x, int y)
{
    prj.centerX = x;
    prj.centerY = y;
    // The projection caches its matrix, so one built for the old centre has to be dropped after
    // the centre changes.
    prj.UncacheMatrix();
}

// A white cross through p along x and z, 40 km long each.
void DrawCross(const KxVec3 &p)
{
    WzDrawLine3d(KxVec3(p.x - 20000.0, p.y, p.z), KxVec3(p.x + 20000.0, p.y, p.z), KxWhite());
    WzDrawLine3d(KxVec3(p.x, p.y, p.z - 20000.0), KxVec3(p.x, p.y, p.z + 20000.0), KxWhite());
}

// While it lives, sceneries draw their terrain and map layer in their own colours, without
// the ground tile that a flight shares with them (WzField::ShareCommonTextures): the tile
// repeats every 40 m, far below a pixel of the picture from above, where it would only darken
// and speckle the colours, and the picture would differ with whether a flight had shared it.
// At its end the tile shared before is shared again.
class WithoutGroundTile {
public:
    // The shared pointer is static and affects all sceneries, so the object should live just as
    // long as the drawing that needs it. The destructor puts the pointer back on every way out of
    // the scope.
    WithoutGroundTile() : shared(KxScenery::commonTexManPtr) { KxScenery::commonTexManPtr = nullptr; }
    ~WithoutGroundTile() { KxScenery::commonTexManPtr = shared; }
    // A copy would write the saved pointer back at its own end, possibly while the first object is
    // still in use.
    WithoutGroundTile(const WithoutGroundTile &) = delete;
    WithoutGroundTile &operator=(const WithoutGroundTile &) = delete;

private:
    KxTextureManager *shared;
};

}  // namespace

void WzGuiDialogWithFieldAndAircraft::DrawField(const WzWorld *, KXBOOL, KXBOOL wideFrame, KXBOOL cursor, const KxVec3 &cursorPos) const
{
    // With the preview switched off nothing is drawn at all, not even the ground colour.
    if (useMapPreview != KXTRUE || previewField == nullptr) {
        return;
    }
    std::vector<KxVec3> crosses;
    if (previewStartPosValid == KXTRUE) {
        crosses.push_back(previewStartPos);
    }
    if (cursor == KXTRUE) {
        crosses.push_back(cursorPos);
    }
    DrawFieldFromAbove(*previewField, wideFrame, crosses);
}

KXBOOL WzGuiDialogWithFieldAndAircraft::GetMainMapBoundingBox(const KxScenery &field, KxVec3 box[2])
{
    KXBOOL found = KXFALSE;
    // Starts below zero so that a map with no area, such as a single straight line, is still
    // accepted. As the test below is a strict "greater than", the first of two equally large maps
    // is kept.
    double largestArea = -1.0;
    std::vector<const KxScenery *> todo = {&field};
    for (size_t i = 0; i < todo.size(); ++i) {
        const KxScenery *scn = todo[i];
        for (const KxScenery::DrwItem *map = scn->FindNextMap(nullptr); map != nullptr; map = scn->FindNextMap(map)) {
            // The drawing's own box holds its origin, so a strip far from it would look huge:
            // the box is taken around the elements' points.
            const KxMatrix4x4 placement = field.GetTransformation(&map->value);
            KxVec3 mapBox[2];
            KXBOOL any = KXFALSE;
            const Kx2DDrawing &drw = map->value.GetDrawing();
            for (const Kx2DDrawing::ElemItem *elem = drw.FindNextElem(nullptr); elem != nullptr; elem = drw.FindNextElem(elem)) {
                for (const KxVec2 &p : elem->value.GetPointList()) {
                    KxVec3 c;
                    // A map's drawing is flat: its x and y become x and z at height 0 before the
                    // placement moves and turns them into the field's coordinates.
                    placement.Mul(c, KxVec3(p.x, 0.0, p.y), 1.0);
                    if (any != KXTRUE) {
                        // The first point starts the box. Starting from zero would pull the origin
                        // into it.
                        mapBox[0] = mapBox[1] = c;
                        any = KXTRUE;
                    }
                    mapBox[0].Set(std::min(mapBox[0].x, c.x), std::min(mapBox[0].y, c.y), std::min(mapBox[0].z, c.z));
                    mapBox[1].Set(std::max(mapBox[1].x, c.x), std::max(mapBox[1].y, c.y), std::max(mapBox[1].z, c.z));
                }
            }
            if (any != KXTRUE) {
                continue;
            }
            const double area = (mapBox[1].x - mapBox[0].x) * (mapBox[1].z - mapBox[0].z);
            if (area > largestArea) {
                largestArea = area;
                // The caller's box is written only when a map with points is found; on a false
                // return it is unchanged, and DrawFieldFromAbove then uses the whole scenery's
                // box.
                box[0] = mapBox[0];
                box[1] = mapBox[1];
                found = KXTRUE;
            }
        }
        for (const KxScenery::ScnItem *child = scn->FindNextChildScenery(nullptr); child != nullptr; child = scn->FindNextChildScenery(child)) {
            todo.push_back(&child->value);
        }
    }
    return found;
}

void WzGuiDialogWithFieldAndAircraft::DrawFieldFromAbove(KxScenery &field, KXBOOL wideFrame, const std::vector<KxVec3> &crosses)
{
    int w = 0, h = 0;
    WzGetWindowSize(w, h);
    // The airfield's runways and aprons are what a pilot picks a field by: its largest map is
    // framed when it has one, since terrain, far ground objects and far strips make the whole
    // box tens of kilometres wide and the runways shrink to a dot.
    // The crosses are framed with it, so a start far from the runways (a carrier) stays in view.
    KxVec3 bbx[2];
    if (GetMainMapBoundingBox(field, bbx) == KXTRUE) {
        for (const KxVec3 &p : crosses) {
            // Only x and z grow. The height of a cross does not count, so a start high in the air
            // does not widen the frame.
            bbx[0].Set(std::min(bbx[0].x, p.x), bbx[0].y, std::min(bbx[0].z, p.z));
            bbx[1].Set(std::max(bbx[1].x, p.x), bbx[1].y, std::max(bbx[1].z, p.z));
        }
    } else {
        field.GetBoundingBox(bbx);
    }
    // The largest side sets the scale of the whole view. For a box 3000 m by 1200 m, s is 3000, or
    // 3600 with the wide frame.
    double s = std::max({fabs(bbx[1].x - bbx[0].x), fabs(bbx[1].y - bbx[0].y), fabs(bbx[1].z - bbx[0].z)});
    if (wideFrame == KXTRUE) {
        s *= 1.2;
    }
    // The camera looks straight down (pitch of minus a quarter turn) from 1.4 * s above height 0,
    // over the middle of the box. With s = 3000 it is at 4200 m.
    const KxVec3 cameraPos((bbx[0].x + bbx[1].x) / 2.0, 1.4 * s, (bbx[0].z + bbx[1].z) / 2.0);
    const KxAtt3 cameraAtt(0.0, -1.5707963267948966, 0.0);
    const KxMatrix4x4 view = WzField::ViewMatrix(cameraPos, cameraAtt);

    WzDrawRect(0, 0, w - 1, h - 1, field.GetGroundColor(), KXTRUE);

    WzProjection prj;
    WzFlightViews::GetStandardProjection(prj);
    // The depth range fits that camera height: with s = 3000, near 3000 and far 4500 seen from
    // 4200 m cover heights from 1200 m down to -300 m. Changing the factor 1.4 means changing
    // these as well.
    prj.nearZ = s;
    prj.farZ = 1.5 * s;
    if (wideFrame == KXTRUE) {
        // The field is centred off the middle of the window: in a window of 800 by 600 the wide
        // frame puts it at (480, 360). The other case moves a centre x of 400 to 533.
        CentreProjectionAt(prj, 3 * w / 5, 3 * h / 5);
    } else {
        CentreProjectionAt(prj, prj.centerX * 4 / 3, prj.centerY);
    }
    WzSetSceneProjection(prj);
    WzSetCameraPosition(cameraPos, cameraAtt, KXTRUE);
    WzSetDirectionalLight(cameraPos, KxVec3(0.0, 1.0, 0.0), WZDAY);

    const KxMatrix4x4 identity;
    {
        // The inner block ends this object's life right after the field is drawn, so the shared
        // tile is back before anything else is drawn.
        const WithoutGroundTile plainColours;
        field.DrawVisual(view, identity, prj.GetMatrix(), 0.0, KXFALSE);
        field.DrawMapVisual(view, identity, prj.GetMatrix(), -1e32, 1e32, KXTRUE, 0.0);
    }
    for (const KxVec3 &p : crosses) {
        DrawCross(p);
    }
    WzFlushScene();
    WzSet2DDrawing();
}

namespace {

const int shadowMapUnit = 5;  // texture unit of the shadow maps' atlas

// The shadow maps of a model r m in radius at pos, lit along light: each map of the ready
// atlas gets the model's and the stores' shadows from an orthogonal view that grows with
// the map's index, and is switched on for the picture's drawing.
void DrawAirplaneShadows(const WzVisualDnm &model, const WzAirplaneProperty &prop, const WzVisualDnm shapes[], const KxVec3 &pos, double r, const KxVec3 &light)
{
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    // The atlas is asked for only after ReadyShadowMap succeeds. Without it the function returns
    // and the aircraft is drawn without shadows.
    const KxTextureManager::Unit *atlas = (common->ReadyShadowMap() == KXOK ? common->GetShadowMapAtlas() : nullptr);
    if (atlas == nullptr) {
        return;
    }
    const KxMatrix4x4 identity;
    for (int i = 0; i < common->GetMaxNumShadowMap(); ++i) {
        WzCommonTexture::ShadowMapRegion region;
        if (WzCommonTexture::GetShadowMapRegion(i, WzCommonTexture::SHADOWMAP_SIZE, region) != KXOK) {
            continue;
        }
        KxProjectionTransformation lightPrj;
        lightPrj.SetProjectionMode(KxProjectionTransformation::ORTHOGONAL);
        lightPrj.SetAspectRatio(1.0);
        // The view covers 2.2 r for map 0, 4.4 r for map 1 and so on, while the depth grows from
        // 8.8 r to 11 r. The smallest view is a little wider than the model's diameter of 2 r.
        lightPrj.SetOrthogonalProjectionHeight((i + 1) * 2.2 * r);
        lightPrj.SetNearFar(0.0, (i + 4) * 2.2 * r);
        KxAtt3 lightAtt;
        lightAtt.SetForwardVector(-light);
        lightAtt.SetB(0.0);
        KxMatrix4x4 lightView;
        // light has length 1 and points from the model to the light, so the view starts 1.1 r from
        // the centre: the model's sphere lies between 0.1 r and 2.1 r in front of it, inside the
        // depth range.
        lightView.MultiplyInverse(pos + light * (1.1 * r), lightAtt);

        atlas->BindFrameBuffer();
        WzBeginRenderShadowMap(lightPrj.GetProjectionMatrix(), lightView, region.x, region.y, region.size, region.size);
        model.DrawShadow(lightView, lightPrj.GetProjectionMatrix(), prop.GetPosition(), prop.GetAttitude(), identity);
        prop.DrawOrdinanceShadow(KXFALSE, shapes, lightView, lightPrj.GetProjectionMatrix(), identity, nullptr);
        WzEndRenderShadowMap();
        common->ForgetShadowMap(i);  // the flight's drawing must clear and draw its map again
        // The camera matrix is the identity because DrawAirplaneAt looks from the origin with zero
        // attitude. Another camera there would need its matrix here.
        WzEnableShadowMap(identity, lightPrj.GetProjectionMatrix(), lightView, shadowMapUnit, i, region.texCoord);
    }
    // Bound for reading once all regions are filled, on the unit that the maps were enabled with.
    atlas->Bind(shadowMapUnit);
}

}  // namespace

void WzGuiDialogWithFieldAndAircraft::DrawAirplane(const WzWorld *world, const char *typeName, const KxAtt3 &att, long n, const int *items,
                                                   KXBOOL fixedDistance)
{
    int w = 0, h = 0;
    WzGetWindowSize(w, h);
    if (fixedDistance == KXTRUE) {
        // At a fixed 60 m, aircraft appear in their true relative sizes. The other case uses 2.2
        // times the model's own radius, so small and large types fill about the same space.
        DrawAirplaneAt(world, typeName, att, n, items, 60.0, 0.0, 4 * w / 5, 3 * h / 10, nullptr);
    } else {
        DrawAirplaneAt(world, typeName, att, n, items, 0.0, 2.2, (w / 2) * 4 / 3, (h / 2) * 5 / 4, nullptr);
    }
}

void WzGuiDialogWithFieldAndAircraft::DrawAirplaneInFrame(const WzWorld *world, const char *typeName, const KxAtt3 &att, long n, const int *items, int x0,
                                                          int y0, int frameWidth, int frameHeight)
{
    // Besides drawing nothing, a side of zero would make the division below fail.
    if (frameWidth <= 0 || frameHeight <= 0) {
        return;
    }
    // A sphere of the model's outside radius seen at radii times that radius spans
    // 2 * projectionPlaneDistance / radii pixels: 1.4 times the frame's shorter side, since
    // the sphere holds the model with room to spare on every side.
    WzProjection prj;
    WzFlightViews::GetStandardProjection(prj);
    // Solves the formula above for radii. With a plane distance of 700 and a frame of 300 by 200,
    // radii is 1400 / 280 = 5, and the sphere spans 2 * 700 / 5 = 280 pixels, 1.4 times 200.
    const double radii = 2.0 * prj.projectionPlaneDistance / (1.4 * std::min(frameWidth, frameHeight));
    const int clip[4] = {x0, y0, frameWidth, frameHeight};
    DrawAirplaneAt(world, typeName, att, n, items, 0.0, radii, x0 + frameWidth / 2, y0 + frameHeight / 2, clip);
}

void WzGuiDialogWithFieldAndAircraft::DrawAirplaneAt(const WzWorld *world, const char *typeName, const KxAtt3 &att, long n, const int *items, double metres,
                                                     double radii, int centreX, int centreY, const int clip[4])
{
    // The checks down to HasModel come before any change of the drawing state, so an unknown type
    // leaves the window as it was.
    if (world == nullptr || typeName == nullptr) {
        return;
    }
    const WzAirplaneTemplate *tmpl = world->GetAirplaneTemplate(typeName);
    if (tmpl == nullptr || tmpl->GetProperty() == nullptr) {
        return;
    }
    WzVisualDnm model = world->GetAirplaneVisual(typeName);
    if (model.HasModel() != KXTRUE) {
        return;
    }
    WzVisualDnm shapes[WzAirplaneProperty::numWeaponShapeKind];
    for (int kind = 0; kind < WzAirplaneProperty::numWeaponShapeKind; ++kind) {
        shapes[kind] = world->GetAirplaneWeaponShapeOverride(typeName, kind, 0);
    }
    // Every part starts from state 0; SetupVisual below then applies the state of prop to the
    // model.
    for (int part = 0; part < 256; ++part) {
        model.SetState(part, 0, 0, 0.0);
    }
    // A copy of the template's property, since position, attitude and stores are set on it for
    // this picture alone.
    WzAirplaneProperty prop(*tmpl->GetProperty());
    const double r = prop.GetOutsideRadius();
    // A positive metres wins over radii. With r = 9, radii of 2.2 gives 19.8 m, while metres of 60
    // gives 60 m for any type.
    const double d = (metres > 0.0 ? metres : radii * r);
    const KxVec3 pos(0.0, 0.0, d);
    prop.SetPosition(pos);
    prop.SetAttitude(att);
    prop.ApplyWeaponConfig(items != nullptr ? n : 0, items);
    prop.SetupVisual(model);

    // The direction towards the light, of length 1 as DrawAirplaneShadows needs. Its negative z
    // points back to the camera, so the side facing the viewer is lit from above.
    const KxVec3 light(0.14002800840280097, 0.7001400420140048, -0.7001400420140048);
    // The shadow maps are made first, because they render into another frame buffer with their own
    // view. The projection, camera and light of the picture are set afterwards.
    if (WzIsShadowMapAvailable() == KXTRUE) {
        DrawAirplaneShadows(model, prop, shapes, pos, r, light);
    }

    WzProjection prj;
    WzFlightViews::GetStandardProjection(prj);
    CentreProjectionAt(prj, centreX, centreY);
    WzSetSceneProjection(prj);
    if (clip != nullptr) {
        // The depth clear of the camera and the model stay inside the frame.
        int w = 0, h = 0;
        WzGetWindowSize(w, h);
        // OpenGL counts the scissor box from the bottom of the window, the frame from the top. In
        // a window 600 high, a frame at y 100 that is 200 high starts at 600 - 100 - 200 = 300.
        glScissor(clip[0], h - clip[1] - clip[3], clip[2], clip[3]);
        glEnable(GL_SCISSOR_TEST);
    }
    WzSetCameraPosition(KxOrigin(), KxZeroAtt(), KXTRUE);
    WzSetDirectionalLight(KxOrigin(), light, WZDAY);

    const KxMatrix4x4 identity;
    // The model and its stores both go through pass 1 before either is drawn in pass 2.
    for (unsigned int pass : {1u, 2u}) {
        model.Draw(identity, prj.GetMatrix(), pos, att, pass);
        prop.DrawOrdinanceVisual(KXFALSE, shapes, identity, prj.GetMatrix(), pass, nullptr);
    }
    if (WzIsShadowMapAvailable() == KXTRUE) {
        WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
        // The maps are switched off again for every index, as later drawing would otherwise still
        // take shadows from this picture.
        for (int i = 0; i < common->GetMaxNumShadowMap(); ++i) {
            WzDisableShadowMap(shadowMapUnit, i);
        }
    }
    // Flushed while the scissor test is still on, so that what the flush draws is clipped to the
    // frame too. The test must then go off, or the rest of the dialog would be clipped.
    WzFlushScene();
    if (clip != nullptr) {
        glDisable(GL_SCISSOR_TEST);
    }
    WzSet2DDrawing();
}
