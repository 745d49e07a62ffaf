#include <cmath>
#include <cstdio>

#include "sim/wzflightlookup.h"
#include "sim/wzflightusercontrol.h"
#include "simdraw/wzsimframedrawing.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightenvironment.h"

namespace {
const double metresPerNauticalMile = 1852.0;
const double labelRadarRange2 = 1e6;               // m^2: nearer airplanes are always labelled (1000 m)
const double groundCrossRange2 = 2.5e7;            // m^2: hostile ground objects crossed within 5000 m
const double headTurnLimit = 0.17453292519943295;  // rad, 10 degrees
const int maxLabelNameLength = 16;

// Stays squared to spare a root for each object, so limits compared with it must be squared too,
// as labelRadarRange2 is.
double SquareDistance(const KxVec3 &a, const KxVec3 &b)
{
    const KxVec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Red while the integer part of twice the clock is odd, the display colour while it is even.
KxColor CloseRangeBlink(double clock, const KxColor &hudColor)
{
    // A clock of 0.7 gives floor(1.4) = 1, red; 1.2 gives floor(2.4) = 2, the display colour.
    // Testing against 0 rather than 1 also counts the remainder -1 of a negative odd number as
    // odd.
    return ((long long)std::floor(2.0 * clock) % 2) != 0 ? KxRed() : hudColor;
}

bool IsAirToAirMissile(WZWEAPONTYPE kind)
{
    return kind == WZWEAPON_AIM9 || kind == WZWEAPON_AIM9X || kind == WZWEAPON_AIM120;
}

// The inverse of the placement at pos and att: it takes world points into the frame of a viewer
// standing there.
KxMatrix4x4 WorldToFrame(const KxVec3 &pos, const KxAtt3 &att)
{
    KxMatrix4x4 m;
    m.MultiplyInverse(pos, att);
    return m;
}

// Makes marker a circle marker, every field set: a marker of an earlier frame whose storage
// is used again keeps nothing of its own.
void SetCircle(WzSimFrameDrawing::TargetMarker &marker, const KxMatrix4x4 &m, const KxAtt3 &att, const KxVec3 &target, const KxVec3 &lineEnd,
               const KxColor &col, const char *label, KXBOOL dot, int startDegree, int stepDegree)
{
    // Callers that want a cross overwrite kind after this call; set earlier, it would be lost
    // here.
    marker.kind = WzSimFrameDrawing::TargetMarker::CIRCLE;
    marker.viewMat = m;
    marker.viewerAtt = att;
    marker.target = target;
    marker.lineEnd = lineEnd;
    marker.col = col;
    marker.label.Set(label);
    marker.label2.Set("");
    marker.centreDot = dot;
    marker.startDegree = startDegree;
    marker.stepDegree = stepDegree;
}

// Until readied, an empty list of markers takes a circle 100 m behind the eye, with a dot and
// the label, which shows no pixel; readied once the list holds a marker.
void ReadyMarkerOnce(KxArray<WzSimFrameDrawing::TargetMarker> &marker, bool &readied, const WzSimFrameDrawing::ActualViewMode &view, const char *label)
{
    if (marker.GetN() == 0 && !readied) {
        const KxVec3 behind = view.viewPoint - view.viewAttitude.GetForwardVector() * 100.0;
        SetCircle(marker.New(), view.viewMatrix, view.viewAttitude, behind, behind, KxRed(), label, KXTRUE, 0, 30);
    }
    readied = readied || marker.GetN() > 0;
}
}  // namespace

// Knots of 1852 m: one decimal below 10 kt in magnitude.
KxString WzSimFrameDrawing::RelativeSpeedText(double speed)
{
    // 5 m/s is 9.72 kt and reads "+9.7kt"; 100 m/s is 194.4 kt and reads "+194kt". The format is
    // chosen before rounding, so 9.97 kt still reads "+10.0kt".
    const double kt = speed * 3600.0 / metresPerNauticalMile;
    char text[64];
    std::snprintf(text, sizeof(text), std::fabs(kt) < 10.0 ? "%+.1lfkt" : "%+.0lfkt", kt);
    return KxString(text);
}

void WzSimFrameDrawing::AirplaneLabel(KxString &label, const char *name, const char *speedText)
{
    // Without a name the label is the bare speed, with no empty brackets in front.
    if (name == nullptr || name[0] == 0) {
        label.Set(speedText);
        return;
    }
    label.Set("[");
    label.Append(name);
    // The 1 counts the opening bracket. A name of 20 characters makes a label of 21, over 17, and
    // is cut to "[", 16 characters and "..."; a name of exactly 16 stays whole.
    if (label.Strlen() > 1 + maxLabelNameLength) {
        label.SetLength(1 + maxLabelNameLength);
        label.Append("...");
    }
    label.Append("]");
    label.Append(speedText);
}

void WzSimFrameDrawing::MakeContainerMarkers(KxArray<TargetMarker> &marker, const ActualViewMode &view) const
{
    // Emptied ahead of the early returns, so that a frame with labels switched off leaves no
    // markers of the frame before.
    marker.Alloc(0, KXTRUE);  // keeps the storage of earlier frames
    const WzFlightConfig &cfg = sim.GetConfig();
    // The mode doubles as a distance: 2 shows nothing, a value above 3 is the labelling range in
    // metres, and the others set no range limit.
    const int displayMode = cfg.showUserName;
    if (displayMode == 2 || sim.GetViews().GetShowUserNameMasterSwitch() != KXTRUE) {
        return;
    }
    const WzExistence *player = sim.GetPlayerObject();
    if (player == nullptr) {
        return;
    }
    const KxMatrix4x4 m = WorldToFrame(view.viewPoint, view.viewAttitude);
    const KxAtt3 &att = view.viewAttitude;
    const KxColor hudColor = hud.GetColor();
    const double clock = sim.CurrentTime();
    const WzAirplane *playerAir = sim.GetPlayerAirplane();
    // At most one of pilot and driver is set. With neither, the lock key stays null and the lock
    // range 0.
    const WzAirplane *pilot = (player == playerAir ? playerAir : nullptr);
    const WzGround *driver = (pilot == nullptr ? sim.GetPlayerGround() : nullptr);

    WZWEAPONTYPE choice = player->GetWeaponOfChoice();
    unsigned int lockKey = WzExistence::nullSearchKey;
    double lockRange = 0.0;
    if (pilot != nullptr) {
        lockKey = pilot->Prop().GetAirTargetKey();
        lockRange = WzAirplaneProperty::GetAAMRange(choice);
    } else if (driver != nullptr) {
        lockKey = driver->Prop().GetAirTargetKey(sim.GetLookup());
        lockRange = driver->Prop().GetSAMRange();
    }

    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->IsAlive() != KXTRUE || air == playerAir) {
            continue;
        }
        const KxVec3 &pos = air->GetPosition();
        const double d2 = SquareDistance(pos, view.viewPoint);
        // The mode is widened to double before squaring, since a large range squared would
        // overflow an int.
        if (displayMode > 3 && d2 > (double)displayMode * (double)displayMode) {
            continue;
        }
        // With a cross section of 0.3 and a limit of 500, an airplane 1000 m away or farther is
        // labelled only from a height of 0.7 * 1000 + 500 = 1200 m up.
        if (d2 >= labelRadarRange2 && pos.y < (1.0 - air->Prop().GetRadarCrossSection()) * 1000.0 + cfg.radarAltitudeLimit) {
            continue;
        }
        // A difference of speeds, not a closing rate: two airplanes flying at equal speed in
        // opposite directions read zero. For a player who is not flying, it is the other
        // airplane's own speed.
        const double speed = air->Prop().GetVelocity() - (pilot != nullptr ? pilot->Prop().GetVelocity() : 0.0);
        const KxColor col = (air->GetIff() == player->GetIff() ? KxWhite() : hudColor);
        TargetMarker &labelled = marker.New();
        SetCircle(labelled, m, att, pos, pos, col, "", KXFALSE, 0, 30);
        // The label is completed before the lock circle below calls New() on the same array, so
        // the reference is not used after the array may have grown.
        AirplaneLabel(labelled.label, air->GetName(), RelativeSpeedText(speed));
        if (IsAirToAirMissile(choice) && lockKey == air->SearchKey()) {
            const double d = std::sqrt(SquareDistance(player->GetPosition(), pos));
            // With a range of 8000 m the circle is yellow from 4000 m outwards and blinks nearer.
            // A range of 0 gives yellow at any distance.
            const KxColor lockCol = (d >= lockRange / 2.0 ? KxYellow() : CloseRangeBlink(clock, hudColor));
            SetCircle(marker.New(), m, att, pos, pos, lockCol, "", KXFALSE, 90, 90);
        }
    }

    if (pilot != nullptr) {
        const WzGround *target = sim.FindGround(pilot->Prop().GetGroundTargetKey());
        if (target != nullptr && choice == WZWEAPON_AGM65) {
            const double d = std::sqrt(SquareDistance(pilot->GetPosition(), target->GetPosition()));
            // Strict: a target exactly at the missile's range still has the yellow circle and no
            // "SHOOT".
            const bool inRange = pilot->Prop().GetAGMRange() > d;
            SetCircle(marker.New(), m, att, target->GetPosition(), target->GetPosition(), inRange ? CloseRangeBlink(clock, hudColor) : KxYellow(),
                      inRange ? "SHOOT" : "", KXFALSE, 45, 90);
        }
    }

    // Distance is measured from the player's object here, whereas the airplane loop measures from
    // the eye, so an outside view does not change which ground objects are crossed.
    for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if (gnd->IsAlive() == KXTRUE && gnd->GetIff() != player->GetIff() && gnd->Prop().IsNonGameObject() != KXTRUE &&
            SquareDistance(gnd->GetPosition(), player->GetPosition()) < groundCrossRange2) {
            TargetMarker &cross = marker.New();
            SetCircle(cross, m, att, gnd->GetPosition(), gnd->GetPosition(), hudColor, "", KXFALSE, 0, 30);
            cross.kind = TargetMarker::CROSS;
        }
    }
}

void WzSimFrameDrawing::MakeGunAimMarkers(KxArray<TargetMarker> &marker) const
{
    marker.Alloc(0, KXTRUE);  // keeps the storage of earlier frames
    const WzAirplane *air = sim.GetPlayerAirplane();
    // The airplane takes precedence: gnd is looked up only without one, so a shooter with a null
    // air means gnd is set.
    const WzGround *gnd = (air == nullptr ? sim.GetPlayerGround() : nullptr);
    const WzExistence *shooter = (air != nullptr ? static_cast<const WzExistence *>(air) : gnd);
    const KXBOOL leadSight = (air != nullptr ? air->Prop().GetLeadGunSight() : KXTRUE);
    WzAirplane *target = nullptr;
    KxVec3 aim;
    // The order matters: shooter is tested before it is used, and target and aim hold results only
    // once SimCalculateGunAim has succeeded.
    if (shooter != nullptr && shooter->GetWeaponOfChoice() == WZWEAPON_GUN && leadSight == KXTRUE &&
        sim.GetUserControl().SimCalculateGunAim(target, aim) == KXTRUE && target != nullptr) {
        if (air != nullptr) {
            // The frame is the airplane's own, not the current view's; for a ground vehicle below
            // it is that of the gun's aim.
            SetCircle(marker.New(), air->GetInverseMatrix(), air->GetAttitude(), aim, target->GetPosition(), KxRed(), "", KXTRUE, 0, 30);
        } else {
            const KxAtt3 &gunAim = gnd->Prop().GetAaaAim();
            SetCircle(marker.New(), WorldToFrame(gnd->GetPosition(), gunAim), gunAim, aim, target->GetPosition(), KxRed(), "", KXTRUE, 0, 30);
        }
    }
    KxVec3 dir;
    // Independent of the chosen weapon and of the gun sight above, so both marks can be in the
    // list together.
    if (air != nullptr && air->Prop().GetHasPilotControlledTurret() == KXTRUE && air->Prop().GetFirstPilotControlledTurretDirection(dir) == KXTRUE) {
        KxVec3 cockpit;
        // The weight 1.0 makes the matrix apply its translation, giving the cockpit's place in the
        // world; dir is added to it as a world direction.
        air->Prop().GetMatrix().Mul(cockpit, air->Prop().GetCockpitPosition(), 1.0);
        const KxVec3 point = cockpit + dir * 100.0;
        TargetMarker &cross = marker.New();
        SetCircle(cross, air->Prop().GetInverseMatrix(), air->Prop().GetAttitude(), point, point, hud.GetColor(), "", KXFALSE, 0, 30);
        cross.kind = TargetMarker::DIAGONAL_CROSS;
    }
}

// On KXFALSE the marker has not been filled in and must not be drawn.
KXBOOL WzSimFrameDrawing::MakeBombingAimMarker(TargetMarker &marker, const ActualViewMode &view) const
{
    const WzAirplane *air = sim.GetPlayerAirplane();
    if (air == nullptr || (air->GetWeaponOfChoice() != WZWEAPON_B500 && air->GetWeaponOfChoice() != WZWEAPON_B250)) {
        return KXFALSE;
    }
    const WzFlightControl &input = sim.GetUserInput();
    // The bombing view passes whatever the head's direction; other views need both heading and
    // pitch within 10 degrees of straight ahead.
    if (view.viewMode != WzFlightViews::WZBOMBINGVIEW && !(std::fabs(input.viewHeading) < headTurnLimit && std::fabs(input.viewPitch) < headTurnLimit)) {
        return KXFALSE;
    }
    KxVec3 impact;
    if (air->Prop().ComputeEstimatedBombLandingPosition(impact, sim.GetFlightEnvironment().GetWeather()) != KXTRUE) {
        return KXFALSE;
    }
    KxVec3 ahead;
    // Ten metres along the airplane's nose, turned into world axes; added to the eye point, it
    // ends the marker's line straight ahead of the airplane.
    air->GetAttitude().Mul(ahead, KxVec3(0.0, 0.0, 10.0));
    SetCircle(marker, air->Prop().GetInverseMatrix(), view.viewAttitude, impact, view.viewPoint + ahead, hud.GetColor(), "BOMB", KXTRUE, 0, 30);
    return KXTRUE;
}

// Only circles carry label texts and use placedLabels, which may be null; the crosses ignore both.
void WzSimFrameDrawing::DrawTargetMarker(const TargetMarker &marker, KxArray<WzHeadUpDisplay::LabelBox> *placedLabels)
{
    switch (marker.kind) {
    case TargetMarker::CIRCLE:
        WzHeadUpDisplay::DrawCircleContainer(marker.viewMat, marker.viewerAtt, marker.target, marker.lineEnd, marker.col, marker.label.Txt(),
                                             marker.label2.Txt(), marker.centreDot, marker.startDegree, marker.stepDegree, placedLabels);
        break;
    case TargetMarker::CROSS:
        WzHeadUpDisplay::DrawCrossDesignator(marker.viewMat, marker.viewerAtt, marker.target, marker.lineEnd, marker.col, marker.centreDot);
        break;
    case TargetMarker::DIAGONAL_CROSS:
        WzHeadUpDisplay::DrawCrossDesignator2(marker.viewMat, marker.viewerAtt, marker.target, marker.lineEnd, marker.col, marker.centreDot);
        break;
    }
}

void WzSimFrameDrawing::SimDrawContainer(const ActualViewMode &view)
{
    MakeContainerMarkers(markers, view);
    ReadyMarkerOnce(markers, containerReadied, view, "0");
    // Cleared once before the loop and then shared by its markers, so the list holds label boxes
    // of this frame alone.
    placedLabels.Alloc(0, KXTRUE);  // keeps the storage of earlier frames
    for (const TargetMarker &m : markers) {
        DrawTargetMarker(m, &placedLabels);
    }
}

void WzSimFrameDrawing::SimDrawGunAim(const ActualViewMode &view)
{
    MakeGunAimMarkers(markers);
    ReadyMarkerOnce(markers, gunAimReadied, view, "");
    for (const TargetMarker &m : markers) {
        DrawTargetMarker(m, nullptr);
    }
}

void WzSimFrameDrawing::SimDrawBombingAim(const ActualViewMode &view)
{
    TargetMarker marker;
    if (MakeBombingAimMarker(marker, view) == KXTRUE) {
        DrawTargetMarker(marker, nullptr);
    }
}
