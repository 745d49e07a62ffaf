// The Landing Analysis page of the result dialog: the player's touchdowns found in the flight
// records, and the approach of the selected one drawn below the dialog.
#include <cmath>

#include "app/shared/wztextresource.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "geometry/kxboundingboxmaker2.h"
#include "geometry/kxinsidetest.h"
#include "gui/wzguidrawingbackend.h"
#include "menu/wzguiresultdialogclass.h"
#include "sim/wzflightextensions.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzsimulation.h"

namespace {

// The nominal approach the profile is compared with. The three constants belong together: 9.144 m
// divided by a slope of 0.0524 gives the 174.48 m, so changing the slope or the crossing height
// means recomputing the distance too.
const double tan3Deg = 0.052407779283;                 // the glide path's slope
const double crossingHeight = 9.14399998610112;        // m (30 ft) over the runway entry
const double crossingToTouchDown = 174.4779136075175;  // m from the entry to where the path meets the ground
const double feetPerMetre = 3.2808399;
const double earlierSeconds = 40.0, laterSeconds = 10.0;  // the profile's span around the touchdown

// A scale that keeps points unscaled when the extent it fits is empty (no ground movement).
double FitScale(double pixels, double extent)
{
    // The tolerance test also keeps an extent of zero from becoming a divisor. A scale of 1.0 then
    // means one pixel per metre.
    return extent > KxTolerance ? pixels / extent : 1.0;
}

// The extents of the points turned by a.
KxVec2 TurnedExtent(const KxArray<KxVec2> &pnt, double a)
{
    // The turn must have the same sense as the one in HorizontalView::Place, because the extents
    // measured here become the width and height that the drawing scale is fitted to.
    const double c = cos(a), s = sin(a);
    KxBoundingBoxMaker2 box;
    for (const KxVec2 &p : pnt) {
        box.Add(KxVec2(p.x * c - p.y * s, p.x * s + p.y * c));
    }
    return box.GetDimension();
}

// A profile point (distance, altitude) in window pixels: heights three times exaggerated
// against the distance flown, measured from the touchdown altitude.
struct VerticalView {
    // Pixels per metre across and up, and the altitude in metres that is drawn on row y1.
    double sx, sy, ref;
    int y1;
    void Place(int &x, int &y, const KxVec2 &p) const
    {
        // With w = 800 and a 3680 m track, sx is 0.2 and sy 0.6, so a point 1840 m along and 100 m
        // above the touchdown lands at x = 400 and 60 pixels above y1. Rows grow downwards, hence
        // the subtraction.
        x = 32 + (int)(p.x * sx);
        y = y1 - (int)((p.y - ref) * sy);
    }
};

// The profile must hold at least one point, as its last element is read without a check; Show
// draws nothing for an empty one. Distances never decrease along the profile, so the last x is the
// full length to fit. Without a touchdown in the profile, altitudes are measured from zero.
VerticalView MakeVerticalView(int w, int y1, const KxArray<KxVec2> &profile, int touchDown)
{
    const double sx = FitScale(w - 64, profile[profile.GetN() - 1].x);
    return VerticalView{sx, 3.0 * sx, touchDown >= 0 ? profile[touchDown].y : 0.0, y1};
}

// A ground point of the horizontal view in window pixels.
struct HorizontalView {
    double scale, angle;
    KxVec2 centre;
    int cx, cy;
    void Place(int &x, int &y, const KxVec2 &p) const
    {
        // Points are scaled and turned about the centre given, which falls on pixel (cx, cy). The
        // second coordinate of a ground point is world z.
        const double dx = (p.x - centre.x) * scale, dz = (p.y - centre.y) * scale;
        x = cx + (int)(dx * cos(angle) - dz * sin(angle));
        y = cy - (int)(dx * sin(angle) + dz * cos(angle));
    }
};

HorizontalView MakeHorizontalView(int w, int y0, int y1, double viewWidth, double viewHeight, double angle, const KxVec2 &centre)
{
    // Compares the two candidate scales by cross-multiplying, so an extent of zero is never a
    // divisor. For a 736 by 300 pixel plot and a 4000 by 500 m track, 368000 < 1200000 picks the
    // width: 0.184 pixels per metre, and the track takes 92 of the 300 rows. Two zero extents fall
    // to the height branch, where FitScale returns 1.0.
    const bool widthBound = (double)(w - 64) * viewHeight < viewWidth * (double)(y1 - y0);
    const double scale = widthBound ? FitScale(w - 64, viewWidth) : FitScale(y1 - y0, viewHeight);
    return HorizontalView{scale, angle, centre, w / 2, (y0 + y1) / 2};
}

}  // namespace

void WzGuiResultDialogClass::MakeLandingArray(const WzSimulation *flight)
{
    // Cleared before the checks, so a missing flight or history leaves an empty list instead of an
    // earlier flight's landings.
    landings.ClearDeep();
    KxArray<WzFlightExtensions::PlayerVehicleHistoryInfo> history;
    if (flight == nullptr || flight->GetExtensions().GetPlayerVehicleHistory(history) != KXOK) {
        return;
    }
    for (long h = 0; h < history.GetN(); ++h) {
        const WzFlightExtensions::PlayerVehicleHistoryInfo &stretch = history[h];
        const WzAirplane *air = flight->FindAirplane(WzExistence::GetSearchKey(stretch.vehicle));
        if (air == nullptr) {
            continue;
        }
        KxPrintf("[%d]\n", (int)h);
        KxPrintf("%s from %.2lf sec to %.2lf sec\n", air->GetIdentifier(), stretch.fromTime, stretch.toTime);
        const WzRecord<WzFlightRecord> *rec = air->GetRecord();
        if (rec == nullptr) {
            continue;
        }
        KxArray<long> found;
        air->FindLandingWithinTimeRange(found, stretch.fromTime, stretch.toTime);
        KxPrintf("%d landings.\n", (int)found.GetN());
        for (const long i : found) {
            double t0 = 0.0, t1 = 0.0;
            const WzFlightRecord *s0 = rec->GetElement(t0, i - 1);
            const WzFlightRecord *s1 = rec->GetElement(t1, i);
            // The order of the tests matters: Increment runs only once both samples exist, so a
            // skipped landing leaves no blank entry behind.
            if (s0 == nullptr || s1 == nullptr || landings.Increment() != KXOK) {
                continue;
            }
            const double dt = t1 - t0;
            // The velocity is the change of position between the two samples divided by their time
            // difference. A drop of 0.3 m in 0.2 s gives a y of -1.5 m/s; descent is negative.
            const KxVec3 vel((s1->x - s0->x) / dt, (s1->y - s0->y) / dt, (s1->z - s0->z) / dt);
            KxPrintf("Time %.2lf Vertical Speed at touch down: %.2lf m/s\n", t0, vel.y);
            LandingInfo &landing = landings[landings.GetN() - 1];
            // The search key and sample time are kept rather than pointers; CacheVerticalProfile
            // uses them to find the airplane and the sample again at each selection.
            landing.airKey = air->SearchKey();
            landing.t = t0;
            landing.identifier.Set(air->GetIdentifier());
            landing.pos = KxVec3(s0->x, s0->y, s0->z);
            landing.vel = vel;
            landing.heading = s0->h;
        }
    }
}

int WzGuiResultDialogClass::AddLandingAnalysisTab(const WzSimulation *flight)
{
    // The list has to be built before the page, since its being empty decides whether a page is
    // added, and the page's items are filled from it.
    MakeLandingArray(flight);
    if (landings.GetN() == 0) {
        return -1;
    }
    const int page = AddTab(tab, WzWTextOf("resultdlg/landinganalysis", L"Landing Analysis").Txt());
    BeginAddTabItem(tab, page);
    AddLandingAnalysis(flight);
    EndAddTabItem();
    return page;
}

void WzGuiResultDialogClass::AddLandingAnalysis(const WzSimulation *flight)
{
    landingList = AddEmptyDropList(0, 0, "Landings", 10, 32, 32, KXTRUE);
    AddStaticText(0, 0, WzWTextOf("resultdlg/verticalspeedattouchdown", L"Vertical Speed at Touch Down").Txt(), 32, 1, KXTRUE);
    vsText = AddStaticText(0, 0, L"", 16, 1, KXFALSE);
    AddStaticText(0, 0, WzWTextOf("resultdlg/crabangleattouchdown", L"Crab Angle at Touch Down").Txt(), 32, 1, KXTRUE);
    crabText = AddStaticText(0, 0, L"", 16, 1, KXFALSE);
    // Entries are added in the order of the landings array, so a selection in the drop list is
    // directly an index into it. The text counts from 1, the index from 0.
    for (long long i = 0; landingList != nullptr && i < landings.GetN(); ++i) {
        KxString entry;
        entry.Printf("#%d at %.1lf sec in %s", (int)i + 1, landings[i].t, landings[i].identifier.Txt());
        landingList->AddString(entry.Txt(), KXFALSE);
    }
    vtProfileBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_RADIO, "Vertical Profile", KXTRUE);
    hzProfileBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_RADIO, "Horizontal Profile", KXFALSE);
    if (vtProfileBtn != nullptr && hzProfileBtn != nullptr) {
        WzGuiButton *const group[2] = {vtProfileBtn, hzProfileBtn};
        SetRadioButtonGroup(2, group);
        vtProfileBtn->SetCheck(KXTRUE);
    }
    // Comes last because it selects in the filled list and writes into the two text items created
    // above.
    SelectLanding(flight, 0);
}

void WzGuiResultDialogClass::SelectLanding(const WzSimulation *flight, int index)
{
    if (index < 0 || index >= landings.GetN()) {
        return;
    }
    const LandingInfo &landing = landings[index];
    if (landingList != nullptr) {
        landingList->Select(index);
    }
    KxString text;
    if (vsText != nullptr) {
        // Metres per second become feet per minute: -1.5 m/s reads -295 ft/min.
        text.Printf(" : %.0lf ft/min", 60.0 * landing.vel.y * feetPerMetre);
        vsText->SetText(text.Txt());
    }
    if (crabText != nullptr) {
        // A touchdown without horizontal movement keeps the zero vector: 90 degrees.
        KxVec2 u(landing.vel.x, landing.vel.z);
        const double length = u.GetLength();
        if (length > KxTolerance) {
            u /= length;
        }
        const double h = landing.heading;
        // The dot product of the direction of travel with the nose direction (-sin h, cos h);
        // heading 0 points along +z. Rounding can push the product slightly past 1, where acos has
        // no result, hence the clamp. With h = 0 and a velocity of 5 along x and 60 along z the
        // angle is 4.8 degrees. It carries no sign, so it does not tell the side.
        const double cosine = fmax(-1.0, fmin(1.0, u.y * cos(h) - u.x * sin(h)));
        text.Printf(" : %.1lf deg", acos(cosine) * 180.0 / M_PI);
        crabText->SetText(text.Txt());
    }
    // The order is fixed: the second call measures the ground track that the first one has just
    // rebuilt.
    CacheVerticalProfile(flight, index);
    CacheHorizontalProfileTransformation();
}

void WzGuiResultDialogClass::OnDropListSelChange(WzGuiDropList *list, int)
{
    if (list != nullptr && list == landingList) {
        SelectLanding(sim, list->GetSelection());
    }
}

void WzGuiResultDialogClass::CacheVerticalProfile(const WzSimulation *flight, int index)
{
    // Everything is reset ahead of the checks, so each early return leaves empty profiles, for
    // which Show draws no plot.
    vtProfile.CleanUp();
    hzProfile.CleanUp();
    touchDownIndex = runwayEntryIndex = -1;
    runwayFound = KXFALSE;
    if (flight == nullptr || index < 0 || index >= landings.GetN()) {
        return;
    }
    const LandingInfo &landing = landings[index];
    const WzAirplane *air = flight->FindAirplane(landing.airKey);
    const WzRecord<WzFlightRecord> *rec = (air != nullptr ? air->GetRecord() : nullptr);
    long long touchDown = -1;
    if (rec == nullptr || rec->GetIndexByTime(touchDown, landing.t) != KXTRUE) {
        return;
    }
    const long long n = rec->GetNumRecord();
    double t = 0.0;
    long long first = touchDown;
    // Stops on the first sample more than 40 s before the touchdown, or on sample 0, and that
    // sample is part of the profile.
    while (first > 0 && rec->GetElement(t, first) != nullptr && t >= landing.t - earlierSeconds) {
        --first;
    }
    long long end = touchDown;
    while (end < n && rec->GetElement(t, end) != nullptr && t <= landing.t + laterSeconds) {
        ++end;
    }

    const KxSceneryRectRegion *rgn = nullptr;
    KxVec3 rect[4];
    if (flight->GetFieldServices().GetRunwayRectFromPosition(rgn, rect, landing.pos) == KXTRUE) {
        runwayFound = KXTRUE;
        for (int i = 0; i < 4; ++i) {
            runwayCorner[i] = KxVec2(rect[i].x, rect[i].z);
        }
    }
    double distance = 0.0;
    // With one sample per second and the touchdown at sample 100, first is 59 and end is 111, so
    // samples 59 to 109 give 51 points and the touchdown gets index 41. If the touchdown is the
    // last sample counted before end, it is not reached and touchDownIndex stays -1, which the
    // drawing methods allow for.
    for (long long d = first; d < end - 1; ++d) {
        const WzFlightRecord *s = rec->GetElement(t, d);
        if (s == nullptr) {
            break;
        }
        const KxVec2 ground(s->x, s->z);
        if (d == touchDown) {
            // The count before appending is the index this point is about to get, in both arrays.
            touchDownIndex = (int)vtProfile.GetN();
        }
        if (runwayEntryIndex < 1 && runwayFound == KXTRUE && KxCheckInsidePolygon2(ground, 4, runwayCorner) == KXINSIDE) {
            runwayEntryIndex = (int)vtProfile.GetN();
        }
        if (vtProfile.AppendItem(KxVec2(distance, s->y)) != KXOK || hzProfile.AppendItem(ground) != KXOK) {
            break;
        }
        const WzFlightRecord *next = rec->GetElement(t, d + 1);
        if (next != nullptr) {
            // Only horizontal movement counts. It is added after the point is stored, so the first
            // point has distance 0 and the last one the track's total length.
            distance += sqrt((next->x - s->x) * (next->x - s->x) + (next->z - s->z) * (next->z - s->z));
        }
    }
}

void WzGuiResultDialogClass::CacheHorizontalProfileTransformation(void)
{
    // Tries turns in steps of 10 degrees and keeps the one with the smallest height; the width is
    // taken as it comes. A straight 1000 m track along z starts 0 wide and 1000 high, and at 90
    // degrees becomes 1000 wide and nearly 0 high. The strict comparison keeps the earlier angle
    // on a tie.
    KxVec2 best = TurnedExtent(hzProfile, 0.0);
    double bestAngle = 0.0;
    for (int k = 0; k < 36; ++k) {
        const double a = (double)k * 10.0 * M_PI / 180.0;
        const KxVec2 extent = TurnedExtent(hzProfile, a);
        if (best.y > extent.y) {
            best = extent;
            bestAngle = a;
        }
    }
    viewAngle = bestAngle;
    viewWidth = best.x;
    viewHeight = best.y;
    KxVec2 sum(0.0, 0.0);
    for (const KxVec2 &p : hzProfile) {
        sum += p;
    }
    // An empty track keeps the zero sum, avoiding a division by zero.
    viewCenter = (hzProfile.GetN() > 0 ? sum / (double)hzProfile.GetN() : sum);
}

void WzGuiResultDialogClass::Show(const WzGuiDialog *excluded) const
{
    // The count check is also what allows MakeVerticalView to read the last profile point. The
    // plot is drawn before the base class shows the dialog.
    if (this != excluded && tab != nullptr && landingTab >= 0 && tab->GetCurrentTab() == landingTab && vtProfile.GetN() > 0) {
        WzGuiDrawingBackEnd &out = WzGuiDrawing();
        int w = 0, h = 0;
        out.GetWindowSize(w, h);
        const int bottom = GetTopY() + GetHeight();
        out.DrawRect(16, bottom, w - 16, h - 16, KxBlack(), KXTRUE);
        const int y0 = bottom + 16, y1 = h - 32;
        KxColor grid;
        grid.SetIntRGB(40, 40, 40);
        for (int i = 0; i <= 10; ++i) {
            const int x = 32 + (i * (w - 64)) / 10;
            const int y = y0 + (i * (y1 - y0)) / 10;
            out.DrawLine(x, y0, x, y1, grid);
            out.DrawLine(32, y, w - 32, y, grid);
        }
        if (vtProfileBtn != nullptr && vtProfileBtn->GetCheck() == KXTRUE) {
            DrawVerticalProfile(w, y0, y1);
        } else if (hzProfileBtn != nullptr && hzProfileBtn->GetCheck() == KXTRUE) {
            DrawHorizontalProfile(w, y0, y1);
        }
        // Drawn after the profile so that the marker lies over the track.
        DrawTouchDownMarker(w, y0, y1);
    }
    WzGuiDialog::Show(excluded);
}

void WzGuiResultDialogClass::DrawVerticalProfile(int w, int, int y1) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    const VerticalView view = MakeVerticalView(w, y1, vtProfile, touchDownIndex);
    if (runwayEntryIndex >= 0) {
        const double entry = vtProfile[runwayEntryIndex].x;
        const int xe = 32 + (int)(entry * view.sx);
        const int ye = y1 - (int)(crossingHeight * view.sy);
        out.DrawLine(32, y1 - (int)((entry * tan3Deg + crossingHeight) * view.sy), xe, ye, KxBlue());
        out.DrawLine(xe, ye, 32 + (int)((entry + crossingToTouchDown) * view.sx), y1, KxBlue());
        // The runway is a slanted band around the ground row, running from the entry to the plot's
        // right edge whatever its real length.
        out.DrawLine(xe - 10, y1 - 10, xe + 10, y1 + 10, KxDarkGreen());
        out.DrawLine(xe - 10, y1 - 10, w - 32, y1 - 10, KxDarkGreen());
        out.DrawLine(xe + 10, y1 + 10, w - 32, y1 + 10, KxDarkGreen());
    } else if (touchDownIndex >= 0) {
        int x = 0, y = 0;
        view.Place(x, y, vtProfile[touchDownIndex]);
        // Without a runway entry the path is laid backwards from the touchdown point itself: 2500
        // m before it, the line is 131 m up.
        out.DrawLine(32, y1 - (int)(vtProfile[touchDownIndex].x * tan3Deg * view.sy), x, y, KxBlue());
    }
    // The track joins point 0 to 1 up to the second-to-last point; the last is left out.
    int x[2], y[2];
    for (long i = 0; i + 2 < vtProfile.GetN(); ++i) {
        view.Place(x[0], y[0], vtProfile[i]);
        view.Place(x[1], y[1], vtProfile[i + 1]);
        out.DrawLine(x[0], y[0], x[1], y[1], KxWhite());
    }
}

void WzGuiResultDialogClass::DrawHorizontalProfile(int w, int y0, int y1) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    const HorizontalView view = MakeHorizontalView(w, y0, y1, viewWidth, viewHeight, viewAngle, viewCenter);
    int x[2], y[2];
    if (runwayFound == KXTRUE) {
        // The modulo joins the last corner to the first and closes the outline. The scale is
        // fitted to the track alone; the runway has no part in it.
        for (int i = 0; i < 4; ++i) {
            view.Place(x[0], y[0], runwayCorner[i]);
            view.Place(x[1], y[1], runwayCorner[(i + 1) % 4]);
            out.DrawLine(x[0], y[0], x[1], y[1], KxDarkGreen());
        }
    }
    for (long i = 0; i + 1 < hzProfile.GetN(); ++i) {
        view.Place(x[0], y[0], hzProfile[i]);
        view.Place(x[1], y[1], hzProfile[i + 1]);
        out.DrawLine(x[0], y[0], x[1], y[1], KxWhite());
    }
}

void WzGuiResultDialogClass::DrawTouchDownMarker(int w, int y0, int y1) const
{
    if (touchDownIndex < 0 || touchDownIndex >= vtProfile.GetN()) {
        return;
    }
    int x = 0, y = 0;
    if (hzProfileBtn != nullptr && hzProfileBtn->GetCheck() == KXTRUE) {
        // The view is rebuilt from the same values as in the profile drawing, so the marker meets
        // the track; a change to one call must be made in the other.
        MakeHorizontalView(w, y0, y1, viewWidth, viewHeight, viewAngle, viewCenter).Place(x, y, hzProfile[touchDownIndex]);
    } else {
        MakeVerticalView(w, y1, vtProfile, touchDownIndex).Place(x, y, vtProfile[touchDownIndex]);
    }
    // A triangle standing on its tip at the touchdown: for (400, 500) the upper corners are (390,
    // 483) and (410, 483).
    const double corner[6] = {(double)x, (double)y, (double)x - 10, (double)y - 17, (double)x + 10, (double)y - 17};
    WzGuiDrawing().DrawPolygon(3, corner, KxWhite());
}
