#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "simdraw/wzcloudimpostors.h"
#include "weapon/wzsolidclouds.h"

// When a far cloud's picture still shows the view, and where in the view it lies: the
// decisions of the far clouds' pictures, without drawing.

namespace {

// A 960 by 720 view looking north (+z) from 3000 m, 720 pixels per unit of tangent.
WzCloudImpostors::View NorthView(void)
{
    WzCloudImpostors::View view;
    view.eye = KxVec3(0.0, 3000.0, 0.0);
    view.attitude = KxAtt3(0.0, 0.0, 0.0);
    view.pixelsPerTangent = 720.0;
    view.centerX = 480.0;
    view.centerY = 360.0;
    view.width = 960;
    view.height = 720;
    view.farZ = 20000.0;
    view.fog = true;
    view.fogColor = KxColor(0.6, 0.6, 0.6);
    view.fogVisibility = 20000.0;
    return view;
}

const KxVec3 aheadCentre(0.0, 3000.0, 10000.0);  // 10 km straight ahead
const double cloudReach = 2500.0;
const double maxTurn = WzCloudImpostors::maxTurnDegrees * M_PI / 180.0;  // radians

TEST(CloudPictureFrame, ACloudAheadIsFramedOnWholePixelsRoundItsLineOfSight)
{
    const WzCloudImpostors::View view = NorthView();
    WzCloudImpostors::Frame frame;
    ASSERT_TRUE(WzCloudImpostors::FrameCloud(view, aheadCentre, cloudReach, frame));
    const double tangent = cloudReach / sqrt(10000.0 * 10000.0 - cloudReach * cloudReach);  // of the lines that touch the cloud
    for (const double edge : {frame.right, -frame.left, frame.top, -frame.bottom}) {
        EXPECT_LE(tangent + 1.0 / 720.0, edge) << "a pixel beyond the cloud";
        EXPECT_GE(tangent + 3.0 / 720.0, edge);
        const double pixel = edge * 720.0;
        EXPECT_NEAR(pixel, std::round(pixel), 1e-9) << "on a whole pixel";
    }
    EXPECT_NEAR(0.0, frame.centre.x, 1e-9);
    EXPECT_NEAR(0.0, frame.centre.y, 1e-9);
    EXPECT_DOUBLE_EQ(10000.0, frame.centre.z);
    EXPECT_DOUBLE_EQ(cloudReach, frame.reach);
    EXPECT_DOUBLE_EQ(10000.0, frame.depth);
}

// Half beyond the pane's right edge, the frame takes in the whole cloud: the particles
// beyond the edge reach into the pane, and a turn brings them in.
TEST(CloudPictureFrame, TheFrameTakesInTheWholeCloudAndStaysInsideTheFarPlane)
{
    WzCloudImpostors::View view = NorthView();
    WzCloudImpostors::Frame ahead, atTheEdge;
    ASSERT_TRUE(WzCloudImpostors::FrameCloud(view, aheadCentre, cloudReach, ahead));
    const double edgeTangent = 480.0 / 720.0;
    ASSERT_TRUE(WzCloudImpostors::FrameCloud(view, KxVec3(edgeTangent * 10000.0, 3000.0, 10000.0), cloudReach, atTheEdge));
    EXPECT_LT(edgeTangent + (ahead.right - ahead.left) / 2.0, atTheEdge.right);
    EXPECT_LT(edgeTangent, atTheEdge.left + (atTheEdge.right - atTheEdge.left) / 2.0);

    view.farZ = 11000.0;  // the centre beyond the far plane: the rectangle comes inside it
    ASSERT_TRUE(WzCloudImpostors::FrameCloud(view, KxVec3(0.0, 3000.0, 12000.0), cloudReach, ahead));
    EXPECT_LT(ahead.depth, 11000.0);
    EXPECT_GT(ahead.depth, 10980.0);

    EXPECT_FALSE(WzCloudImpostors::FrameCloud(view, KxVec3(0.0, 3000.0, -10000.0), cloudReach, ahead)) << "behind the eye";
    EXPECT_FALSE(WzCloudImpostors::FrameCloud(view, KxVec3(0.0, 3000.0, 3000.0), cloudReach, ahead)) << "reaching too near";
}

// The share of a cloud's picture that lies in the pane: all of it straight ahead; with its
// centre on the pane's edge a little under half (the side beyond the edge, farther off the
// line of sight, is the wider in the view); none beyond.
TEST(CloudPictureFrame, ThePaneShareOfAPicture)
{
    const WzCloudImpostors::View view = NorthView();
    const double edge = 480.0 / 720.0 * 10000.0;  // m beside the line of sight at 10 km: the pane's right edge
    const struct {
        const char *name;
        double x;
        double low, high;
    } cases[] = {{"ahead", 0.0, 1.0, 1.0}, {"on the edge", edge, 0.4, 0.5}, {"beyond it", edge + 6000.0, 0.0, 0.0}};
    for (const auto &c : cases) {
        WzCloudImpostors::Frame frame;
        ASSERT_TRUE(WzCloudImpostors::FrameCloud(view, KxVec3(c.x, 3000.0, 10000.0), cloudReach, frame)) << c.name;
        const double share = WzCloudImpostors::PaneShare(view, frame);
        EXPECT_LE(c.low, share) << c.name;
        EXPECT_GE(c.high, share) << c.name;
    }
}

// Whether a line of sight through a cloud 10 km ahead, 5 km wide and deep, can meet the
// ground within it.
TEST(CloudPictureFrame, ACloudThatTheGroundMayMeetIsFound)
{
    const struct {
        const char *name;
        double eyeHeight, groundTop, cloudBottom, cloudTop;
        bool meets;
    } cases[] = {
        {"no field", 3000.0, -std::numeric_limits<double>::infinity(), 1000.0, 2500.0, false},
        {"a cloud far above: every line rises", 3000.0, 500.0, 6000.0, 7500.0, false},
        {"a cloud below: the lines fall to the ground beyond it", 9000.0, 0.0, 5000.0, 6500.0, false},
        {"a cloud below: the lines fall to the ground within it", 3000.0, 500.0, 1000.0, 2500.0, true},
        {"the eye under the hills' top, the cloud high", 100.0, 800.0, 8000.0, 9000.0, false},
        {"the eye under the hills' top, the cloud low", 100.0, 800.0, 1000.0, 2000.0, true},
        {"the eye under the hills' top, the lines level", 100.0, 800.0, 100.0, 2000.0, true},
    };
    for (const auto &c : cases) {
        WzCloudImpostors::View view = NorthView();
        view.eye.y = c.eyeHeight;
        view.groundTop = c.groundTop;
        const KxVec3 box[2] = {KxVec3(-2500.0, c.cloudBottom, 7500.0), KxVec3(2500.0, c.cloudTop, 12500.0)};
        EXPECT_EQ(c.meets, WzCloudImpostors::CanGroundMeetCloud(view, box)) << c.name;
    }
}

// The cloud shifts against its rectangle by (1/z - 1/d) times the eye's move across the line
// of sight: from 7.5 km to the rectangle at 10 km, 1/30000 of a tangent a metre, 0.024 pixels.
TEST(CloudPictureCurrency, APictureStaysWhileTheViewShowsItToAPixel)
{
    const WzCloudImpostors::View made = NorthView();
    WzCloudImpostors::Frame frame;
    ASSERT_TRUE(WzCloudImpostors::FrameCloud(made, aheadCentre, cloudReach, frame));
    const double perMetreAcross = (1.0 / 7500.0 - 1.0 / 10000.0) * 720.0;
    const double acrossLimit = WzCloudImpostors::maxShiftPixels / perMetreAcross;
    WzCloudImpostors::View now = made;
    now.eye = made.eye + KxVec3(acrossLimit * 0.99, 0.0, 0.0);
    EXPECT_NEAR(0.99, WzCloudImpostors::ShiftPixels(made, frame, now), 1e-9);

    struct Case {
        const char *name;
        void (*change)(WzCloudImpostors::View &);
        bool current;
    };
    static double limit;
    limit = acrossLimit;
    const Case cases[] = {
        {"the same view", [](WzCloudImpostors::View &) {}, true},
        {"moved across to just under a pixel", [](WzCloudImpostors::View &v) { v.eye.x += 0.99 * limit; }, true},
        {"moved across to just over a pixel", [](WzCloudImpostors::View &v) { v.eye.y -= 1.01 * limit; }, false},
        {"flown on 100 m", [](WzCloudImpostors::View &v) { v.eye.z += 100.0; }, true},
        {"flown on 600 m", [](WzCloudImpostors::View &v) { v.eye.z += 600.0; }, false},
        {"turned to just within the limit", [](WzCloudImpostors::View &v) { v.attitude = KxAtt3(0.99 * maxTurn, 0.0, 0.0); }, true},
        {"turned beyond it", [](WzCloudImpostors::View &v) { v.attitude = KxAtt3(1.01 * maxTurn, 0.0, 0.0); }, false},
        {"pitched beyond it", [](WzCloudImpostors::View &v) { v.attitude = KxAtt3(0.0, 1.01 * maxTurn, 0.0); }, false},
        {"rolled beyond it", [](WzCloudImpostors::View &v) { v.attitude = KxAtt3(0.0, 0.0, 1.01 * maxTurn); }, false},
        {"zoomed in by 1 %", [](WzCloudImpostors::View &v) { v.pixelsPerTangent *= 1.01; }, false},
        {"a wider pane", [](WzCloudImpostors::View &v) { v.width += 2; }, false},
        {"another far plane", [](WzCloudImpostors::View &v) { v.farZ = 18000.0; }, false},
        {"the fog off", [](WzCloudImpostors::View &v) { v.fog = false; }, false},
        {"a thicker fog", [](WzCloudImpostors::View &v) { v.fogVisibility = 19999.0; }, false},
        {"another fog colour", [](WzCloudImpostors::View &v) { v.fogColor = KxColor(0.1, 0.1, 0.1); }, false},
        {"night", [](WzCloudImpostors::View &v) { v.env = WZNIGHT; }, false},
    };
    for (const Case &c : cases) {
        WzCloudImpostors::View changed = made;
        c.change(changed);
        EXPECT_EQ(c.current, WzCloudImpostors::IsPictureCurrent(made, frame, changed)) << c.name;
    }

    WzCloudImpostors::View foggless = made, fogglessMoved = made;
    foggless.fog = fogglessMoved.fog = false;
    fogglessMoved.fogVisibility = 100.0;
    EXPECT_TRUE(WzCloudImpostors::IsPictureCurrent(foggless, frame, fogglessMoved)) << "without fog its visibility does not matter";
}

// A far cloud's picture is brief when the view, going on as it moved from the frame before,
// would draw it again within briefPictureFrames: shifted by a tenth of a pixel a frame, or
// turned by a tenth of the turn that a picture allows.
TEST(CloudPictureCurrency, APictureIsBriefWhereTheViewWouldDrawItAgainWithinTenFrames)
{
    const WzCloudImpostors::View now = NorthView();
    WzCloudImpostors::Frame frame;
    ASSERT_TRUE(WzCloudImpostors::FrameCloud(now, aheadCentre, cloudReach, frame));
    static double pixelAcross;  // metres across that shift the nearest particles by a pixel
    pixelAcross = WzCloudImpostors::maxShiftPixels / ((1.0 / 7500.0 - 1.0 / 10000.0) * 720.0);
    static double frameTurn;  // radians
    frameTurn = maxTurn / WzCloudImpostors::briefPictureFrames;
    const struct {
        const char *name;
        void (*change)(WzCloudImpostors::View &);
        bool brief;
    } cases[] = {
        {"the same view", [](WzCloudImpostors::View &) {}, false},
        {"moved across by 0.09 pixels", [](WzCloudImpostors::View &v) { v.eye.x -= 0.09 * pixelAcross; }, false},
        {"moved across by 0.11 pixels", [](WzCloudImpostors::View &v) { v.eye.x -= 0.11 * pixelAcross; }, true},
        {"moved up by 0.11 pixels", [](WzCloudImpostors::View &v) { v.eye.y += 0.11 * pixelAcross; }, true},
        {"turned by nine tenths of a frame's turn", [](WzCloudImpostors::View &v) { v.attitude = KxAtt3(0.9 * frameTurn, 0.0, 0.0); }, false},
        {"turned by more than a frame's turn", [](WzCloudImpostors::View &v) { v.attitude = KxAtt3(1.1 * frameTurn, 0.0, 0.0); }, true},
        {"pitched by more", [](WzCloudImpostors::View &v) { v.attitude = KxAtt3(0.0, 1.1 * frameTurn, 0.0); }, true},
        {"rolled by more", [](WzCloudImpostors::View &v) { v.attitude = KxAtt3(0.0, 0.0, 1.1 * frameTurn); }, true},
    };
    for (const auto &c : cases) {
        WzCloudImpostors::View before = now;
        c.change(before);
        EXPECT_EQ(c.brief, WzCloudImpostors::IsPictureBrief(before, frame, now)) << c.name;
    }
}

// A still view's picture of a cloud: the part of the pane that the cloud's box may cover from
// the least depth of its particles on, on whole pixels a pixel wider each way, also with a
// corner of the box behind the eye; none for a box beside the pane, or particles that may
// lie nearer than the still limit along the line of sight. The rectangle lies at the centre's depth, or no nearer than
// the particles may: their nearest distance over 1.30, the pane's corners lying 0.83 off the
// line of sight.
TEST(CloudPictureFrame, AStillViewsPictureCoversWhatItsCloudsBoxMayCoverOfThePane)
{
    const WzCloudImpostors::View view = NorthView();
    const double paneRight = 480.0 / 720.0, paneTop = 360.0 / 720.0, pixel = 1.0 / 720.0;
    const KxVec3 half(500.0, 500.0, 500.0);
    const struct {
        const char *name;
        KxVec3 centre;
        double reach;
        bool framed, toTheRightEdge;
    } cases[] = {
        {"ahead, 2.5 km up to its nearest reach", KxVec3(0.0, 3000.0, 3000.0), 500.0, true, false},
        {"across the pane's right edge", KxVec3(2500.0, 3000.0, 4000.0), 500.0, true, false},
        {"right of the eye, a corner behind it", KxVec3(3000.0, 3000.0, 1200.0), 1500.0, true, true},
        {"beside the pane", KxVec3(6000.0, 3000.0, 3000.0), 500.0, false, false},
        {"too near", KxVec3(0.0, 3000.0, WzCloudImpostors::stillDistance + 500.0), 500.0, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const double r = c.reach;
        const KxVec3 box[2] = {c.centre - KxVec3(r, r, r), c.centre + KxVec3(r, r, r)};
        const double nearDepth = ((c.centre - view.eye).GetLength() - c.reach) / sqrt(1.0 + paneRight * paneRight + paneTop * paneTop);
        WzCloudImpostors::Frame frame;
        ASSERT_EQ(c.framed, WzCloudImpostors::FrameStillCloud(view, c.centre, c.reach, box, nearDepth, frame));
        if (!c.framed) {
            continue;
        }
        for (const double edge : {frame.left, frame.right, frame.bottom, frame.top}) {
            EXPECT_NEAR(edge * 720.0, std::round(edge * 720.0), 1e-9) << "on a whole pixel";
        }
        EXPECT_GE(paneRight + 2.0 * pixel, frame.right);
        EXPECT_LE(-paneRight - 2.0 * pixel, frame.left);
        EXPECT_GE(paneTop + 2.0 * pixel, frame.top);
        EXPECT_LE(-paneTop - 2.0 * pixel, frame.bottom);
        if (c.toTheRightEdge) {
            EXPECT_LE(paneRight + pixel, frame.right + 1e-12);
        } else {
            const KxVec3 toCentre = c.centre - view.eye;
            EXPECT_LT(frame.left, toCentre.x / toCentre.z);
        }
        EXPECT_LT(frame.right - frame.left, 2.0 * paneRight) << "less than the pane";
        EXPECT_DOUBLE_EQ(nearDepth, frame.nearDepth);
        EXPECT_DOUBLE_EQ(std::max(c.centre.z, nearDepth), frame.depth);
    }
}

// The particles lie beyond the reach round the cloud's centre and beyond their box, whichever
// is farther: seen along a diagonal a compact cloud's sphere, seen along an axis its box; a
// large flat cloud's reach takes in an eye that lies well below its box.
TEST(CloudPictureFrame, TheNearestParticlesLieBeyondTheCloudsReachAndItsBox)
{
    const KxVec3 eye(0.0, 3000.0, 0.0);
    const struct {
        const char *name;
        KxVec3 centre, low, high;  // the box's corners
        double reach, nearest;
    } cases[] = {
        {"a compact cloud off the axes, its sphere the farther", KxVec3(2000.0, 3000.0, 2000.0), KxVec3(1500.0, 2500.0, 1500.0), KxVec3(2500.0, 3500.0, 2500.0),
         600.0, sqrt(8.0e6) - 600.0},
        {"a compact cloud ahead and aside, its box the farther", KxVec3(3000.0, 3000.0, 4000.0), KxVec3(2500.0, 2500.0, 3500.0), KxVec3(3500.0, 3500.0, 4500.0),
         900.0, sqrt(2500.0 * 2500.0 + 3500.0 * 3500.0)},
        {"a flat cloud 400 m over the eye", KxVec3(0.0, 3500.0, 2000.0), KxVec3(-3000.0, 3400.0, -1000.0), KxVec3(3000.0, 3600.0, 5000.0), 3700.0, 400.0},
        {"a flat cloud over the eye and ahead", KxVec3(0.0, 3500.0, 4000.0), KxVec3(-3000.0, 3300.0, 400.0), KxVec3(3000.0, 3700.0, 7600.0), 3700.0, 500.0},
        {"the eye inside the box", KxVec3(0.0, 3000.0, 1000.0), KxVec3(-3000.0, 2900.0, -1000.0), KxVec3(3000.0, 3100.0, 3000.0), 3300.0, 0.0},
    };
    for (const auto &c : cases) {
        const KxVec3 box[2] = {c.low, c.high};
        EXPECT_NEAR(c.nearest, WzCloudImpostors::NearestParticleDistance(eye, c.centre, c.reach, box), 1e-9) << c.name;
    }
}

// A still view's picture frames a large flat cloud 400 m over the eye, whose reach takes in
// the eye, from the least depth of its particles in the pane on: only the upper part of the
// pane, which the box covers from that depth on. Its particles nearer than stillDistance, or
// none in the pane, frame nothing.
TEST(CloudPictureFrame, AFlatCloudOverTheEyeIsFramedFromItsParticlesLeastDepth)
{
    const WzCloudImpostors::View view = NorthView();
    const KxVec3 centre(0.0, 3500.0, 2000.0);
    const KxVec3 box[2] = {KxVec3(-3000.0, 3400.0, -1000.0), KxVec3(3000.0, 3600.0, 5000.0)};
    const double reach = 3700.0, nearDepth = 500.0;
    WzCloudImpostors::Frame frame;
    ASSERT_TRUE(WzCloudImpostors::FrameStillCloud(view, centre, reach, box, nearDepth, frame));
    const double paneRight = 480.0 / 720.0, paneTop = 360.0 / 720.0, pixel = 1.0 / 720.0;
    EXPECT_DOUBLE_EQ(nearDepth, frame.nearDepth);
    EXPECT_NEAR(400.0 / 5000.0, frame.bottom, 2.0 * pixel) << "the box's far lower edge";
    EXPECT_NEAR(paneTop, frame.top, 2.0 * pixel) << "up to the pane's top";
    EXPECT_NEAR(-paneRight, frame.left, 2.0 * pixel);
    EXPECT_NEAR(paneRight, frame.right, 2.0 * pixel);
    EXPECT_DOUBLE_EQ(2000.0, frame.depth);
    EXPECT_FALSE(WzCloudImpostors::FrameStillCloud(view, centre, reach, box, WzCloudImpostors::stillDistance - 1.0, frame)) << "too near";
    EXPECT_FALSE(WzCloudImpostors::FrameStillCloud(view, centre, reach, box, std::numeric_limits<double>::infinity(), frame)) << "none in the pane";
}

// The pixels that particles' squares, twice their size a side across the line of sight,
// cover in the 960 by 720 pane: a particle of 50 m at 1 km covers 72 by 72 pixels, half of
// that across the pane's edge, nothing beyond it or behind the eye; the squares of particles
// in one place add up. The least depth is that of the particles whose squares, turned, reach
// into the pane: one just above the pane's top counts, though its square, drawn upright,
// would not reach in, and so does a near one above the pane before a far one ahead.
TEST(CloudPictureFrame, TheParticlesInThePaneCoverTheirSquaresFromTheirLeastDepth)
{
    const WzCloudImpostors::View view = NorthView();
    const double square = 72.0 * 72.0, paneRight = 480.0 / 720.0, none = std::numeric_limits<double>::infinity();
    const auto particleAt = [](double x, double y, double z) {
        WzSolidCloudParticle p;
        p.position = KxVec3(x, 3000.0 + y, z);
        p.size = 50.0;
        return p;
    };
    const struct {
        const char *name;
        std::vector<WzSolidCloudParticle> particles;
        double area, leastDepth;
    } cases[] = {
        {"none", {}, 0.0, none},
        {"one straight ahead", {particleAt(0.0, 0.0, 1000.0)}, square, 1000.0},
        {"one 2 km ahead", {particleAt(0.0, 0.0, 2000.0)}, square / 4.0, 2000.0},
        {"one on the pane's right edge", {particleAt(1000.0 * paneRight, 0.0, 1000.0)}, square / 2.0, 1000.0},
        {"one on the pane's upper right corner", {particleAt(1000.0 * paneRight, 500.0, 1000.0)}, square / 4.0, 1000.0},
        {"one beside the pane", {particleAt(2000.0, 0.0, 1000.0)}, 0.0, none},
        {"one just above the pane", {particleAt(0.0, 560.0, 1000.0)}, 0.0, 1000.0},
        {"one behind the eye", {particleAt(0.0, 0.0, -1000.0)}, 0.0, none},
        {"three in one place", {particleAt(0.0, 0.0, 1000.0), particleAt(0.0, 0.0, 1000.0), particleAt(0.0, 0.0, 1000.0)}, 3.0 * square, 1000.0},
        {"a near one above the pane and a far one ahead", {particleAt(0.0, 0.0, 2000.0), particleAt(0.0, 165.0, 300.0)}, square / 4.0 + 240.0 * 84.0, 300.0},
    };
    for (const auto &c : cases) {
        const WzCloudImpostors::PaneCover cover = WzCloudImpostors::ParticlesInPane(view, c.particles.data(), (long)c.particles.size());
        EXPECT_NEAR(c.area, cover.area, 1e-6) << c.name;
        EXPECT_EQ(c.leastDepth, cover.leastDepth) << c.name;
    }
}

// A moving view's picture of a cloud at half the view's pixels each way saves three quarters
// of its particles' shading, and costs its frame's pixels: it pays where the particles cover
// the frame many times over, not where few reach into it.
TEST(CloudPictureFrame, AMovingPictureIsChosenWhereItShadesFewerPixelsThanTheParticles)
{
    const WzCloudImpostors::View view = NorthView();
    WzCloudImpostors::Frame frame;  // 200 by 200 pixels round the line of sight
    frame.left = frame.bottom = -100.0 / 720.0;
    frame.right = frame.top = 100.0 / 720.0;
    const double cost = 200.0 * 200.0;  // pixels
    const struct {
        const char *name;
        double particleArea;
        bool saves;
    } cases[] = {
        {"none", 0.0, false},
        {"covering the frame once", cost, false},
        {"a little less than four thirds", cost * 4.0 / 3.0 - 1.0, false},
        {"a little more than four thirds", cost * 4.0 / 3.0 + 1.0, true},
        {"ten times", cost * 10.0, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.saves, WzCloudImpostors::MovingPictureSaves(view, frame, c.particleArea)) << c.name;
    }
}

// A view stands still for a picture of particles 2 km away while it moves and turns within a
// tenth of a pixel's shift: a millimetre and five thousandths of a degree, not a metre or a
// tenth of a degree; its pixels, far plane, fog and day as for any picture.
TEST(CloudPictureCurrency, AViewStandsStillWithinATenthOfAPixel)
{
    const WzCloudImpostors::View made = NorthView();
    struct Case {
        const char *name;
        void (*change)(WzCloudImpostors::View &);
        bool still;
    };
    const Case cases[] = {
        {"the same view", [](WzCloudImpostors::View &) {}, true},
        {"moved by a millimetre", [](WzCloudImpostors::View &v) { v.eye.x += 0.001; }, true},
        {"moved by a metre", [](WzCloudImpostors::View &v) { v.eye.z += 1.0; }, false},
        {"turned by five thousandths of a degree", [](WzCloudImpostors::View &v) { v.attitude = KxAtt3(0.005 * M_PI / 180.0, 0.0, 0.0); }, true},
        {"turned by a tenth of a degree", [](WzCloudImpostors::View &v) { v.attitude = KxAtt3(0.1 * M_PI / 180.0, 0.0, 0.0); }, false},
        {"rolled by a tenth of a degree", [](WzCloudImpostors::View &v) { v.attitude = KxAtt3(0.0, 0.0, 0.1 * M_PI / 180.0); }, false},
        {"a wider pane", [](WzCloudImpostors::View &v) { v.width += 2; }, false},
        {"the fog off", [](WzCloudImpostors::View &v) { v.fog = false; }, false},
        {"night", [](WzCloudImpostors::View &v) { v.env = WZNIGHT; }, false},
    };
    for (const Case &c : cases) {
        WzCloudImpostors::View now = made;
        c.change(now);
        EXPECT_EQ(c.still, WzCloudImpostors::IsViewStill(made, now, 2000.0)) << c.name;
    }
    WzCloudImpostors::Frame frame;
    const KxVec3 centre(3000.0, 3000.0, 1200.0);
    const KxVec3 box[2] = {centre - KxVec3(1500.0, 1500.0, 1500.0), centre + KxVec3(1500.0, 1500.0, 1500.0)};
    ASSERT_TRUE(WzCloudImpostors::FrameStillCloud(made, centre, 1500.0, box, 1000.0, frame));
    WzCloudImpostors::View moved = made;
    EXPECT_TRUE(WzCloudImpostors::IsPictureCurrent(made, frame, moved)) << "a still view's picture while the view stands still";
    moved.eye.x += 1.0;
    EXPECT_FALSE(WzCloudImpostors::IsPictureCurrent(made, frame, moved)) << "and no longer once it moves";
}

// A square is drawn when a pixel within a pixel of it is not all zero, in any of its four
// bytes: a picture of 40 by 20 pixels has squares 0 to 2 in its lower row and 3 to 5 above.
TEST(CloudPictureTiles, TheSquaresThatShowSomethingAreThoseWithAPixelWithinAPixelOfThem)
{
    const int w = 40, h = 20;
    ASSERT_EQ(16, WzCloudImpostors::pictureTileSide);
    const struct {
        const char *name;
        int x, y, byte;
        std::vector<int> tiles;
    } cases[] = {
        {"in the first square", 5, 5, 3, {0}},
        {"at its corner", 0, 0, 3, {0}},
        {"on the last pixel before the next square", 15, 3, 3, {0, 1}},
        {"on the first pixel of the next square", 16, 3, 3, {0, 1}},
        {"a pixel into the next square", 17, 3, 3, {1}},
        {"where four squares meet", 16, 16, 3, {0, 1, 3, 4}},
        {"in the partial square of the last column and row", 39, 19, 3, {5}},
        {"red alone, its alpha zero", 20, 10, 0, {1}},
    };
    for (const auto &c : cases) {
        std::vector<unsigned char> rgba((size_t)w * h * 4, 0);
        rgba[((size_t)c.y * w + c.x) * 4 + c.byte] = 1;
        std::vector<int> tiles = {99};
        WzCloudImpostors::FindShownTiles(rgba.data(), w, h, tiles);
        EXPECT_EQ(c.tiles, tiles) << c.name;
    }

    std::vector<unsigned char> clear((size_t)w * h * 4, 0), full((size_t)w * h * 4, 255);
    std::vector<int> tiles;
    WzCloudImpostors::FindShownTiles(clear.data(), w, h, tiles);
    EXPECT_TRUE(tiles.empty()) << "a clear picture";
    WzCloudImpostors::FindShownTiles(full.data(), w, h, tiles);
    EXPECT_EQ(std::vector<int>({0, 1, 2, 3, 4, 5}), tiles) << "a full one";
}

// The area of the shown squares of a w by h picture, cut to the picture, in its pixels.
double ShownSquaresArea(const std::vector<int> &tiles, int w, int h)
{
    const int side = WzCloudImpostors::pictureTileSide, columns = (w + side - 1) / side;
    double area = 0.0;
    for (int tile : tiles) {
        const int x = tile % columns * side, y = tile / columns * side;
        area += (double)(std::min(x + side, w) - x) * (double)(std::min(y + side, h) - y);
    }
    return area;
}

// The triangles of a picture's shown squares cover those squares and nothing else: their
// areas add up to the squares' and each lies in a shown square; their texture coordinates
// follow their corners.
void ExpectTrianglesCoverTheSquares(const WzCloudImpostors::TileTriangles &triangles, const std::vector<int> &tiles, int w, int h, double s, double t,
                                    const char *name)
{
    const int side = WzCloudImpostors::pictureTileSide, columns = (w + side - 1) / side;
    const size_t corners = triangles.vtx.size() / 3;
    ASSERT_EQ(0u, corners % 3) << name;
    ASSERT_EQ(corners * 2, triangles.texCoord.size()) << name;
    double area = 0.0;
    for (size_t k = 0; k < corners; k += 3) {
        const float *a = &triangles.vtx[3 * k], *b = a + 3, *c = a + 6;
        area += fabs(((double)b[0] - a[0]) * ((double)c[1] - a[1]) - ((double)c[0] - a[0]) * ((double)b[1] - a[1])) / 2.0;
        const double x = ((double)a[0] + b[0] + c[0]) / 3.0, y = ((double)a[1] + b[1] + c[1]) / 3.0;
        const int tile = (int)(x / side) + (int)(y / side) * columns;
        EXPECT_NE(tiles.end(), std::find(tiles.begin(), tiles.end(), tile)) << name << ": triangle " << k / 3 << " in square " << tile;
    }
    EXPECT_DOUBLE_EQ(ShownSquaresArea(tiles, w, h), area) << name;
    for (size_t k = 0; k < corners; ++k) {
        EXPECT_FLOAT_EQ((float)(triangles.vtx[3 * k] / w * s), triangles.texCoord[2 * k]) << name << ": corner " << k;
        EXPECT_FLOAT_EQ((float)(triangles.vtx[3 * k + 1] / h * t), triangles.texCoord[2 * k + 1]) << name << ": corner " << k;
    }
}

// Once a picture's triangles were made for the set of its squares that takes the most
// corners, those of every other set are made in the same storage, and are those that a new
// set of pictures makes, whatever was made before; and they cover the shown squares. A
// picture of 5 by 4 squares, the last column and row partial, whose rectangle in the world
// is its pixels.
TEST(CloudPictureTiles, ATrianglesStorageHoldsEverySetOfSquaresWithAsManyCorners)
{
    const int w = 70, h = 50;
    const double s = 0.5, t = 0.25;
    const KxVec3 corner[4] = {KxVec3(0.0, 0.0, 0.0), KxVec3(w, 0.0, 0.0), KxVec3(w, h, 0.0), KxVec3(0.0, h, 0.0)};
    const struct {
        const char *name;
        std::vector<int> tiles;
    } cases[] = {
        {"none", {}},
        {"one", {7}},
        {"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {"a checkerboard", {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}},
        {"whole rows between rows of single squares, every run's end inside another's edge", {0, 1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 14, 16, 18}},
        {"the partial last column and row", {4, 9, 14, 15, 16, 17, 18, 19}},
        {"runs of two and three", {0, 1, 3, 4, 6, 7, 8, 11, 12, 15, 16, 18, 19}},
    };
    std::vector<WzCloudImpostors::TileTriangles> alone(sizeof(cases) / sizeof(cases[0]));
    size_t most = 0;
    for (size_t i = 0; i < alone.size(); ++i) {
        WzCloudImpostors fresh;
        fresh.MakeTileTriangles(cases[i].tiles, w, h, corner, s, t, alone[i]);
        ExpectTrianglesCoverTheSquares(alone[i], cases[i].tiles, w, h, s, t, cases[i].name);
        most = alone[i].vtx.size() > alone[most].vtx.size() ? i : most;
    }

    WzCloudImpostors pictures;
    WzCloudImpostors::TileTriangles kept;
    pictures.MakeTileTriangles(cases[most].tiles, w, h, corner, s, t, kept);
    const float *const vtx = kept.vtx.data(), *const texCoord = kept.texCoord.data();
    const size_t vtxRoom = kept.vtx.capacity(), texCoordRoom = kept.texCoord.capacity();
    for (size_t i = 0; i < alone.size(); ++i) {
        pictures.MakeTileTriangles(cases[i].tiles, w, h, corner, s, t, kept);
        EXPECT_EQ(vtx, kept.vtx.data()) << cases[i].name;
        EXPECT_EQ(texCoord, kept.texCoord.data()) << cases[i].name;
        EXPECT_EQ(vtxRoom, kept.vtx.capacity()) << cases[i].name;
        EXPECT_EQ(texCoordRoom, kept.texCoord.capacity()) << cases[i].name;
        EXPECT_EQ(alone[i].vtx, kept.vtx) << cases[i].name;
        EXPECT_EQ(alone[i].texCoord, kept.texCoord) << cases[i].name;
    }
}

// Triangles that need more corners than their storage holds grow both arrays at once, to
// twice the corners they held at least, so that a picture whose corners rise a few at a time
// grows them rarely: two squares apart take four triangles, and a square with two squares
// above it, sharing a corner of its upper edge, five.
TEST(CloudPictureTiles, TrianglesThatNeedMoreCornersGrowBothArraysToTwiceTheirRoom)
{
    const int w = 70, h = 50;
    const KxVec3 corner[4] = {KxVec3(0.0, 0.0, 0.0), KxVec3(w, 0.0, 0.0), KxVec3(w, h, 0.0), KxVec3(0.0, h, 0.0)};
    WzCloudImpostors pictures;
    WzCloudImpostors::TileTriangles triangles;
    pictures.MakeTileTriangles({0, 2}, w, h, corner, 1.0, 1.0, triangles);
    ASSERT_EQ(12u * 3, triangles.vtx.size());
    const size_t room = std::min(triangles.vtx.capacity() / 3, triangles.texCoord.capacity() / 2);  // corners
    ASSERT_GT(15u, room) << "less room than the next triangles take";
    pictures.MakeTileTriangles({0, 5, 6}, w, h, corner, 1.0, 1.0, triangles);
    ASSERT_EQ(15u * 3, triangles.vtx.size());
    EXPECT_LE(room * 2 * 3, triangles.vtx.capacity());
    EXPECT_LE(room * 2 * 2, triangles.texCoord.capacity());
}

}  // namespace
