/*
 * Prepares, animates and draws the landing-practice briefing. SetUp clears the old state, builds
 * the path from the runway outward and blocks until the input that led here is gone. After that
 * each RunOneStep moves the marker one point down the path's indices, shifts the wind arrows and
 * looks for a dismissal, which it records in done. The drawing methods only read this state, so a
 * frame can be drawn again without advancing the animation. SetUp has to come first, because
 * before it the path is empty and there is no marker to draw.
 */
#include "program/wzshowlandingpracticeinfo.h"

#include <cmath>

#include "ai/wzairtrafficsequence.h"
#include "base/kxtolerance.h"
#include "platform/wzjoystick.h"
#include "platform/wzmouse.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"
#include "render/wz2ddrawing.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"

namespace {

enum { finalPoints = 20 };
const long long windPhaseStep = 3, windPhaseMax = 39, windPhaseMin = -40;  // pixels
enum { textX = 80, titleY = 100, legY = 116, weatherY = 136, lineStep = 16, gearGap = 20 };
enum { releasePollInterval = 10 };  // ms between the polls while a mouse button is held

double PracticeDegree(double deg)
{
    return deg * M_PI / 180.0;
}

// Appends to the path from its last point P: for each step, P += the step, then P.
void AppendSteps(KxArray<KxVec2> &path, const KxVec2 &step, int count)
{
    for (int i = 0; i < count; ++i) {
        path.AppendItem(path.GetEndItem() + step);
    }
}

// A turn of turnPoints points, each heading stepDeg further round from +y toward +x.
void AppendTurn(KxArray<KxVec2> &path, double stepDeg, int turnPoints)
{
    // The first heading is 0 degrees, straight along +y, so the turn carries on smoothly from the
    // final approach.
    for (int k = 0; k < turnPoints; ++k) {
        AppendSteps(path, KxVec2(sin(PracticeDegree(stepDeg * k)), cos(PracticeDegree(stepDeg * k))), 1);
    }
}

const char *LegText(int leg, KXBOOL left)
{
    switch (leg) {
    case LEG_DOGLEG:
        return left == KXTRUE ? "START ON LEFT DOG-LEG" : "START ON RIGHT DOG-LEG";
    case LEG_FINAL:
        return "START ON FINAL";
    case LEG_BASE:
        return left == KXTRUE ? "START ON LEFT BASE" : "START ON RIGHT BASE";
    }
    // An unknown leg has no text, and GetLines then leaves the leg line out.
    return nullptr;
}

}  // namespace

void WzShowLandingPracticeInfo::CleanUp(void)
{
    leftPattern = KXTRUE;
    leg = LEG_BASE;
    done = KXFALSE;
    windX = 0.0;
    windY = 0.0;
    lowCeiling = KXFALSE;
    lowVisibility = KXFALSE;
    path.CleanUp();
    markerIndex = 0;
    windPhase = 0;
}

KXRESULT WzShowLandingPracticeInfo::SetUp(KXBOOL leftPattern, int leg, const KxVec3 &wind, KXBOOL lowCeiling, KXBOOL lowVisibility)
{
    // BuildPath only appends, so the path of an earlier briefing has to be emptied first. The wind
    // also goes back to (0, 0), which stays when the new wind is about zero.
    CleanUp();
    this->leftPattern = leftPattern;
    this->leg = leg;
    this->lowCeiling = lowCeiling;
    this->lowVisibility = lowVisibility;
    const double squareLength = wind.x * wind.x + wind.y * wind.y;
    if (squareLength > KxTolerance * KxTolerance) {
        // The height component plays no part: a wind with x 3 and y 4 becomes (0.6, 0.8).
        windX = wind.x / sqrt(squareLength);
        windY = wind.y / sqrt(squareLength);
    }
    BuildPath();
    windPhase = 0;
    // The last point is the one farthest from the runway: index 45 for the base leg (20 + 11 + 15
    // points), 40 for the dog-leg (20 + 6 + 15) and 38 for the final (20 + 19).
    markerIndex = (long long)path.GetN() - 1;
    WaitUntilInputIsGone();
    return KXOK;
}

// The final approach from the runway outward, then the leg the airplane starts on.
void WzShowLandingPracticeInfo::BuildPath(void)
{
    for (int i = 0; i < finalPoints; ++i) {
        path.AppendItem(KxVec2(0.0, (double)i));
    }
    switch (leg) {
    case LEG_DOGLEG:
        // Headings 0 to 30 degrees in steps of 6; the straight part after it keeps to 30 degrees,
        // whose unit vector is (0.5, 0.8660254).
        AppendTurn(path, 6.0, 6);
        AppendSteps(path, KxVec2(0.5, 0.8660254), 15);
        break;
    case LEG_FINAL:
        AppendSteps(path, KxVec2(0.0, 1.0), finalPoints - 1);
        break;
    case LEG_BASE:
        // Headings 0 to 90 degrees in steps of 9, so the turn ends along +x, the direction of the
        // base leg.
        AppendTurn(path, 9.0, 11);
        AppendSteps(path, KxVec2(1.0, 0.0), 15);
        break;
    }
}

// The keys and characters already typed are dropped, and the mouse buttons must be let go:
// the press that chose the practice must not end its briefing. A button held longer than
// maxReleaseWait no longer holds the program up.
void WzShowLandingPracticeInfo::WaitUntilInputIsGone(void)
{
    const long long start = WzSubSecondTimer();
    for (;;) {
        // Ends only when both calls give 0 in the same pass, so neither keys nor characters are
        // left over.
        while (WzInkey() != 0 || WzInkeyChar() != 0) {
        }
        KXBOOL left = KXFALSE, middle = KXFALSE, right = KXFALSE;
        int x = 0, y = 0;
        const int event = WzGetMouseEvent(left, middle, right, x, y);
        // A waiting mouse event counts as well as a held button, so one event is taken in each
        // pass until none is left.
        const bool pending = (event != WZMOUSEEVENT_NONE || left == KXTRUE || middle == KXTRUE || right == KXTRUE);
        if (!pending || WzSubSecondTimer() - start > maxReleaseWait) {
            return;
        }
        WzSleep(releasePollInterval);
        // The devices are polled before the next pass so that it can see a button being let go.
        WzPollDevice();
    }
}

bool WzShowLandingPracticeInfo::AnyJoystickButtonDown(void)
{
    for (int i = 0; i < WZMAXNUMJOYSTICK; ++i) {
        WzJoystick joy;
        WzPollJoystick(joy, i);
        for (int b = 0; b < WZMAXNUMJOYBUTTON; ++b) {
            if (joy.button[b] == 1) {
                return true;
            }
        }
    }
    return false;
}

bool WzShowLandingPracticeInfo::HasWind(void) const
{
    // The wind is either a unit vector or exactly (0, 0), so the squared length is about 1 or 0
    // and rounding cannot blur the two.
    return windX * windX + windY * windY >= KxTolerance * KxTolerance;
}

void WzShowLandingPracticeInfo::RunOneStep(void)
{
    const int key = WzInkey();
    KXBOOL left = KXFALSE, middle = KXFALSE, right = KXFALSE;
    int x = 0, y = 0;
    WzGetMouseEvent(left, middle, right, x, y);

    --markerIndex;
    // Index 0 is skipped because the marker is aimed at the point before its own. On a base leg it
    // runs 45, 44, ... 2, 1 and then 45 again. An empty path gives -1, for which DrawMap draws no
    // marker.
    if (markerIndex <= 0) {
        markerIndex = (long long)path.GetN() - 1;
    }
    if (HasWind()) {
        windPhase += windPhaseStep;
        // From 0 the phase climbs to 39 and jumps to -40; later rounds go from -40 to 38, which
        // makes 27 steps each.
        if (windPhase > windPhaseMax) {
            windPhase = windPhaseMin;
        }
    }
    const bool button = AnyJoystickButtonDown();
    // done is only ever set here and stays so until CleanUp or the next SetUp. The middle button
    // is read but does not dismiss the briefing.
    if (button || key == WZKEY_SPACE || key == WZKEY_ESC || left == KXTRUE || right == KXTRUE) {
        done = KXTRUE;
    }
}

std::vector<WzShowLandingPracticeInfo::Line> WzShowLandingPracticeInfo::GetLines(void) const
{
    std::vector<Line> lines;
    lines.push_back({textX, titleY, KxGreen(), "<< LANDING PRACTICE >>"});
    if (LegText(leg, leftPattern) != nullptr) {
        lines.push_back({textX, legY, KxWhite(), LegText(leg, leftPattern)});
    }
    // Weather lines push the rest down: with both, the approach is at 168 and the gear line at
    // 188; in good weather they are at 136 and 156.
    int y = weatherY;
    if (lowCeiling == KXTRUE) {
        lines.push_back({textX, y, KxYellow(), "CEILING 250FT OVERCAST"});
        y += lineStep;
    }
    if (lowVisibility == KXTRUE) {
        lines.push_back({textX, y, KxYellow(), "VISIBILITY 0.5 MILE"});
        y += lineStep;
    }
    const bool instrument = (lowCeiling == KXTRUE || lowVisibility == KXTRUE);
    lines.push_back({textX, y, KxGreen(), instrument ? "ILS APPROACH" : "VISUAL APPROACH"});
    lines.push_back({textX, y + gearGap, KxWhite(), "CHECK GEAR DOWN!"});
    return lines;
}

void WzShowLandingPracticeInfo::Draw(void) const
{
    DrawScreen();
    WzFlushScene();
    WzSwapBuffers();
}

void WzShowLandingPracticeInfo::DrawScreen(void) const
{
    int width = 0, height = 0;
    WzGetWindowSize(width, height);
    WzClearScreenAndZBuffer(KxBlack());
    WzSet2DDrawing();
    WzDrawRect(32, 32, width - 31, height - 31, KxYellow(), KXFALSE);
    WzDrawRect(24, 24, width - 23, height - 23, KxYellow(), KXFALSE);
    for (const Line &line : GetLines()) {
        WzDrawString(line.x, line.y, line.text, line.col);
    }
    DrawMap(width, height);
}

// The runway, the path, the marker and the wind arrows, in the upper part of the screen:
// right of the centre for a left-hand pattern, whose base leg lies to the runway's left.
void WzShowLandingPracticeInfo::DrawMap(int width, int height) const
{
    const int centerX = (leftPattern == KXTRUE ? 4 * width / 5 : width / 2);
    const int centerY = height / 5;
    const int unit = height / 10;
    // In a window of 800 by 600 unit is 60 and a path unit 12 pixels, so the last fixed point of
    // the final, (0, 19), lies 228 pixels below the runway's centre.
    const double scale = unit / 5.0;  // pixels per path unit
    const double mirror = (leftPattern == KXTRUE ? -1.0 : 1.0);
    auto screen = [&](const KxVec2 &p, int xy[2]) {
        xy[0] = centerX + (int)(mirror * p.x * scale);
        xy[1] = centerY + (int)(p.y * scale);
    };

    WzDrawRect(centerX - width / 80, centerY - unit, centerX + width / 80, centerY + unit, KxWhite(), KXFALSE);
    for (long i = 0; i < (long)path.GetN(); ++i) {
        int xy[2];
        screen(path[i], xy);
        WzDrawPoint2Pix(xy[0], xy[1], KxWhite());
    }

    // The marker needs a point before its own, which index 0 does not have.
    if (1 <= markerIndex && markerIndex < (long long)path.GetN()) {
        // Mirrored here already, so the corners are mapped without a second mirror.
        const KxVec2 p0(mirror * path[markerIndex - 1].x, path[markerIndex - 1].y);
        const KxVec2 p1(mirror * path[markerIndex].x, path[markerIndex].y);
        // d is half the way to the next point, so the triangle is about one path unit long and
        // wide. At (0, 10) heading for (0, 9), the tip is (0, 9.5) and the other corners are (0.5,
        // 10.5) and (-0.5, 10.5).
        const KxVec2 d = (p0 - p1) / 2.0;
        const KxVec2 tip = p1 + d, base = p1 - d;
        const KxVec2 corner[3] = {tip, base + KxVec2(-d.y, d.x), base + KxVec2(d.y, -d.x)};
        int xy[6];
        for (int c = 0; c < 3; ++c) {
            xy[2 * c] = centerX + (int)(corner[c].x * scale);
            xy[2 * c + 1] = centerY + (int)(corner[c].y * scale);
        }
        WzDrawPolygon(3, xy, KxGreen());
    }

    if (HasWind()) {
        for (int j = 1; j <= 3; ++j) {
            const int y = centerY - unit + (2 * unit * j) / 4;
            const KxVec2 wind(windX, windY), normal(-windY, windX);
            // Each arrow is 20 pixels long. With wind (1, 0), phase 0 and the tail at (640, 90),
            // the head is at (620, 90) and the barbs end at (624, 86) and (624, 94).
            const KxVec2 tail((double)centerX - (double)windPhase * windX, (double)y - (double)windPhase * windY);
            const KxVec2 head = tail - 20.0 * wind;
            const KxVec2 barb1 = head + 4.0 * (wind - normal), barb2 = head + 4.0 * (wind + normal);
            WzDrawLine((int)tail.x, (int)tail.y, (int)head.x, (int)head.y, KxWhite());
            WzDrawLine((int)barb1.x, (int)barb1.y, (int)head.x, (int)head.y, KxWhite());
            WzDrawLine((int)barb2.x, (int)barb2.y, (int)head.x, (int)head.y, KxWhite());
        }
    }
}
