#include "simdraw/wzcloudimpostors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "geometry/kxviewvolume.h"
#include "render/kxgl.h"
#include "render/kxglsl3ddrawing.h"
#include "render/kxglslcpp.h"
#include "render/wzopengl.h"
#include "weapon/wzparticlestore.h"
#include "weapon/wzsolidclouds.h"

namespace {

const double picturePlaneMargin = 0.999;   // of the far plane, that the rectangle stays inside
const double depthRangeMargin = 0.01;      // of the picture's near and far planes beyond the cloud's reach
const double viewScaleTolerance = 0.005;   // relative change of the view's pixels per tangent that a picture allows
const double minPaneShare = 0.1;           // of a picture in the pane, below which drawing it costs more than the view's own particles
const double squareCornerReach = M_SQRT2;  // a particle's drawn square's corners, in half sides from its centre

bool SameFog(const WzCloudImpostors::View &a, const WzCloudImpostors::View &b)
{
    if (a.fog != b.fog) {
        return false;
    }
    return !a.fog || (a.fogVisibility == b.fogVisibility && a.fogColor.Ri() == b.fogColor.Ri() && a.fogColor.Gi() == b.fogColor.Gi() &&
                      a.fogColor.Bi() == b.fogColor.Bi());
}

bool SamePixels(const WzCloudImpostors::View &a, const WzCloudImpostors::View &b)
{
    return fabs(b.pixelsPerTangent / a.pixelsPerTangent - 1.0) <= viewScaleTolerance && a.centerX == b.centerX && a.centerY == b.centerY &&
           a.width == b.width && a.height == b.height;
}

bool TurnedWithin(const KxVec3 &a, const KxVec3 &b, double degrees)
{
    return a * b >= cos(degrees * M_PI / 180.0);
}

// The view's axes in the world: right, up, forward.
void ViewAxes(const KxAtt3 &attitude, KxVec3 &right, KxVec3 &up, KxVec3 &forward)
{
    forward = attitude.GetForwardVector();
    up = attitude.GetUpVector();
    right = up ^ forward;
}

// The whole pixels, from p0 to p1, that the tangents lo to hi cover along one axis of the
// view whose line of sight falls on pixel `centre`, a pixel more each way.
void PixelSpan(double lo, double hi, double pixelsPerTangent, double centre, int &p0, int &p1)
{
    p0 = (int)floor(lo * pixelsPerTangent + centre) - 1;
    p1 = (int)ceil(hi * pixelsPerTangent + centre) + 1;
}

// The tangents off the line of sight of the pane's edges.
void PaneTangents(const WzCloudImpostors::View &view, double &left, double &right, double &bottom, double &top)
{
    const double ppt = view.pixelsPerTangent, rowOfSight = (double)view.height - view.centerY;  // rows counted from the bottom
    left = -view.centerX / ppt;
    right = ((double)view.width - view.centerX) / ppt;
    bottom = -rowOfSight / ppt;
    top = view.centerY / ppt;
}

// The frame's rectangle: the whole pixels of the view that the tangents cover across
// (left to right) and up (bottom to top), a pixel more each way.
void FrameOnWholePixels(const WzCloudImpostors::View &view, double left, double right, double bottom, double top, WzCloudImpostors::Frame &frame)
{
    const double ppt = view.pixelsPerTangent;
    const double rowOfSight = (double)view.height - view.centerY;  // rows counted from the bottom
    int x0, x1, y0, y1;
    PixelSpan(left, right, ppt, view.centerX, x0, x1);
    PixelSpan(bottom, top, ppt, rowOfSight, y0, y1);
    frame.left = ((double)x0 - view.centerX) / ppt;
    frame.right = ((double)x1 - view.centerX) / ppt;
    frame.bottom = ((double)y0 - rowOfSight) / ppt;
    frame.top = ((double)y1 - rowOfSight) / ppt;
}

// The tangents off the line of sight of the two lines from the eye that touch a circle of
// that radius round (side, depth), depth greater than the radius.
void TouchingTangents(double side, double depth, double radius, double &lo, double &hi)
{
    const double angle = atan2(side, depth), spread = asin(radius / sqrt(side * side + depth * depth));
    lo = tan(angle - spread);
    hi = tan(angle + spread);
}

// The tangent off the line of sight of the pane's farthest corner.
double WidestTangent(const WzCloudImpostors::View &view)
{
    return hypot(std::max(view.centerX, (double)view.width - view.centerX), std::max(view.centerY, (double)view.height - view.centerY)) / view.pixelsPerTangent;
}

// Whether a picture of the frame is no larger than a picture may be: a still view's picture
// that cannot be drawn would have its particles sorted again every frame.
bool FitsPicture(const WzCloudImpostors::View &view, const WzCloudImpostors::Frame &frame)
{
    const double most = (double)WzCloudImpostors::maxPictureSide + 0.5;
    return (frame.right - frame.left) * view.pixelsPerTangent <= most && (frame.top - frame.bottom) * view.pixelsPerTangent <= most;
}

// The view's pixels that the frame's rectangle covers.
double FrameArea(const WzCloudImpostors::View &view, const WzCloudImpostors::Frame &frame)
{
    return (frame.right - frame.left) * (frame.top - frame.bottom) * view.pixelsPerTangent * view.pixelsPerTangent;
}

// The pixels of a picture of pixelSize view pixels a side across the tangents lo to hi,
// which span whole view pixels: hi moved out by a view pixel where they are not a whole
// number of the picture's.
int WholePicturePixels(double lo, double &hi, double pixelsPerTangent, int pixelSize)
{
    const long viewPixels = lround((hi - lo) * pixelsPerTangent);
    const long pixels = (viewPixels + pixelSize - 1) / pixelSize;
    hi += (double)(pixels * pixelSize - viewPixels) / pixelsPerTangent;
    return (int)pixels;
}

// The frame of a far cloud's picture: a cloud whose particles all lie beyond nearestDistance
// (its nearest reach that far off), wholly ahead, whose picture lies in the pane by
// minPaneShare at least.
bool FrameFarCloud(const WzCloudImpostors::View &view, const KxVec3 &centre, double reach, double nearest, WzCloudImpostors::Frame &frame)
{
    return nearest >= WzCloudImpostors::nearestDistance && WzCloudImpostors::FrameCloud(view, centre, reach, frame) &&
           WzCloudImpostors::PaneShare(view, frame) >= minPaneShare;
}

// Whether a sphere meets a box.
bool SphereMeetsBox(const KxVec3 &centre, double radius, const KxVec3 box[2])
{
    const double dx = std::max(0.0, std::max(box[0].x - centre.x, centre.x - box[1].x));
    const double dy = std::max(0.0, std::max(box[0].y - centre.y, centre.y - box[1].y));
    const double dz = std::max(0.0, std::max(box[0].z - centre.z, centre.z - box[1].z));
    return dx * dx + dy * dy + dz * dz <= radius * radius;
}

// The picture's whole rectangle, its corners lower left, lower right, upper right, upper left,
// its texture coordinates up to s and t.
void DrawRectangle(KxGLSLSprite3DRenderer &renderer, const KxVec3 corner[4], double s, double t)
{
    const int order[6] = {0, 1, 2, 2, 3, 0};
    const float coord[4][2] = {{0.0f, 0.0f}, {(float)s, 0.0f}, {(float)s, (float)t}, {0.0f, (float)t}};
    float vtx[18], texCoord[12], col[24];
    for (int i = 0; i < 6; ++i) {
        const KxVec3 &c = corner[order[i]];
        vtx[3 * i] = (float)c.x;
        vtx[3 * i + 1] = (float)c.y;
        vtx[3 * i + 2] = (float)c.z;
        texCoord[2 * i] = coord[order[i]][0];
        texCoord[2 * i + 1] = coord[order[i]][1];
        for (int k = 0; k < 4; ++k) {
            col[4 * i + k] = 1.0f;
        }
    }
    renderer.DrawVtxTexCoordCol(GL_TRIANGLES, 6, vtx, texCoord, col);
}

// The squares of pictureTileSide pixels along a side of that many pixels, the last one partial.
int TilesAlong(int pixels)
{
    const int side = WzCloudImpostors::pictureTileSide;
    return (pixels + side - 1) / side;
}

// The rows of pixels, from first to before end, that decide which squares of a row of them
// show something: the row's own and one more each way, where sampling between pixels
// reaches, within the picture's h rows.
void PixelRowsOfTileRow(int row, int h, int &first, int &end)
{
    const int side = WzCloudImpostors::pictureTileSide;
    first = std::max(row * side - 1, 0);
    end = std::min((row + 1) * side + 1, h);
}

// The items that an array with room for `room` of them makes room for when it needs `need`:
// twice as many at least, so that a picture whose triangles take a few corners more at a time
// grows its arrays rarely.
size_t GrownRoom(size_t room, size_t need)
{
    return std::max(need, 2 * room);
}

// Whether a pixel of the columns x0 to x1, those included and limited to the w pixels of a
// row, is not all zero in the numRows rows of w pixels that `pixels` holds.
bool AnyPixelShown(const unsigned char *pixels, int numRows, int w, int x0, int x1)
{
    x0 = std::max(x0, 0);
    x1 = std::min(x1, w - 1);
    const size_t rowBytes = (size_t)(x1 - x0 + 1) * 4;
    for (int y = 0; y < numRows; ++y) {
        const unsigned char *row = pixels + ((size_t)y * (size_t)w + (size_t)x0) * 4;
        unsigned char any = 0;
        for (size_t i = 0; i < rowBytes; ++i) {
            any |= row[i];
        }
        if (any != 0) {
            return true;
        }
    }
    return false;
}

// The squares of a row of a picture w pixels wide that show something, appended to tiles:
// `pixels` holds the rows that PixelRowsOfTileRow gives for it, numRows of them.
void FindShownTilesOfRow(const unsigned char *pixels, int numRows, int w, int row, std::vector<int> &tiles)
{
    const int side = WzCloudImpostors::pictureTileSide, columns = TilesAlong(w);
    for (int column = 0; column < columns; ++column) {
        const int x = column * side;
        if (AnyPixelShown(pixels, numRows, w, x - 1, x + side)) {
            tiles.push_back(column + row * columns);
        }
    }
}

}  // namespace

// A cloud's picture and what it was drawn for.
struct WzCloudImpostors::Picture {
    bool made = false;   // made for `view`
    bool drawn = false;  // the target holds the picture; otherwise its particles are drawn instead
    int pixelSize = 1;   // view pixels a side of one of its pixels
    View view;
    const WzSolidCloud *cloud = nullptr;  // the cloud it shows, its centre and reach
    KxVec3 centre;
    double reach = 0.0;
    Frame frame;
    KxVec3 corner[4];                   // the rectangle in the world: lower left, lower right, upper right, upper left
    double coordS = 0.0, coordT = 0.0;  // texture coordinates of the picture's right and upper edges
    int width = 0, height = 0;          // its pixels
    KxGLColorTarget target;
    std::unique_ptr<KxGLParticleManager> particles;  // while made but not drawn, the cloud's particles in the view's order; kept for the next time
    bool tilesRead = false;                          // read back for the squares that show something
    bool byTiles = false;                            // drawn by them, from these triangles
    int numShownTiles = 0;
    TileTriangles tiles;
};

// Room for the pixels of a row of the widest picture's squares and a pixel each way, and
// for the shown squares, runs and edges of the largest picture, so that reading a picture
// back and joining its squares into runs take no heap storage.
WzCloudImpostors::WzCloudImpostors()
{
    const int mostTilesAlong = TilesAlong(maxPictureSide);
    readBack.reserve((size_t)maxPictureSide * (size_t)(pictureTileSide + 2) * 4);
    shownTiles.reserve((size_t)mostTilesAlong * (size_t)mostTilesAlong);
    runs.reserve((size_t)(mostTilesAlong + 1) / 2 * (size_t)mostTilesAlong);  // runs of a row lie a square apart at least
    rowRuns.reserve((size_t)mostTilesAlong + 1);
    lowerEdge.reserve((size_t)mostTilesAlong + 1);
    upperEdge.reserve((size_t)mostTilesAlong + 1);
}

WzCloudImpostors::~WzCloudImpostors() = default;

void WzCloudImpostors::Choose(const WzSolidClouds &clouds, const View &view, const KxMatrix4x4 &viewMat, double tangent, const std::vector<Body> &airplanes)
{
    const int n = clouds.GetNumCloud();
    chosen.assign((size_t)n, false);
    placed.clear();
    const KxVec3 forward = view.attitude.GetForwardVector();
    for (int i = 0; i < n; ++i) {
        const WzSolidCloud &cloud = clouds.GetCloud(i);
        KxVec3 box[2];
        cloud.GetBoundingBox(box);
        if (KxIsBoundingBoxVisible(box, viewMat, 0.0, view.farZ, tangent) != KXTRUE) {
            continue;
        }
        const double reach = cloud.GetParticleReach();
        const KxVec3 toCentre = cloud.GetCenter() - view.eye;
        KxVec3 particleBox[2];
        cloud.GetParticleBox(particleBox);
        const double nearest = NearestParticleDistance(view.eye, cloud.GetCenter(), reach, particleBox);
        if (reach <= 0.0 || nearest < stillDistance) {
            continue;
        }
        Frame frame;
        if (CanGroundMeetCloud(view, particleBox)) {
            continue;
        }
        Placed picture{i, toCentre * forward};
        if (FrameFarCloud(view, cloud.GetCenter(), reach, nearest, frame)) {
            picture.pixelSize = FarPicturePixelSize(i, cloud, frame, view, nearest);
        } else {
            const auto inside = [&particleBox](const Body &b) { return SphereMeetsBox(b.centre, b.radius, particleBox); };
            const PaneCover cover = ParticlesInPane(view, cloud.GetParticle().GetArray(), cloud.GetParticle().GetN());
            if (!FrameStillCloud(view, cloud.GetCenter(), reach, particleBox, cover.leastDepth, frame) || !FitsPicture(view, frame) ||
                std::any_of(airplanes.begin(), airplanes.end(), inside)) {
                continue;
            }
            if (!hasPrevious || !IsViewStill(previous, view, nearest)) {
                if (FrameArea(view, frame) < movingPictureArea || !MovingPictureSaves(view, frame, cover.area)) {
                    continue;
                }
                picture.pixelSize = movingPixelSize;
            }
            picture.depth = frame.depth;
        }
        chosen[(size_t)i] = true;
        placed.push_back(picture);
    }
    // Farthest first, equal depths in the order placed (by cloud number): sorted in place, as
    // a stable sort would order them but without the buffer it takes from the heap.
    std::sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.depth > b.depth || (a.depth == b.depth && a.cloud < b.cloud); });
    previous = view;
    hasPrevious = true;
}

bool WzCloudImpostors::FrameStillCloud(const View &view, const KxVec3 &centre, double reach, const KxVec3 box[2], double nearDepth, Frame &frame)
{
    KxVec3 right, up, forward;
    ViewAxes(view.attitude, right, up, forward);
    const KxVec3 toCentre = centre - view.eye;
    if (nearDepth < stillDistance || std::isinf(nearDepth)) {
        return false;
    }
    double left, rightEdge, bottom, top;
    PaneTangents(view, left, rightEdge, bottom, top);
    // The box cut to the depths from nearDepth on, where its particles lie: its corners there
    // and where its edges cross that depth, seen from the eye.
    KxVec3 corner[8];
    double depth[8];
    for (int k = 0; k < 8; ++k) {
        corner[k] = KxVec3((k & 1) ? box[1].x : box[0].x, (k & 2) ? box[1].y : box[0].y, (k & 4) ? box[1].z : box[0].z) - view.eye;
        depth[k] = corner[k] * forward;
    }
    double xLo = std::numeric_limits<double>::infinity(), xHi = -xLo, yLo = xLo, yHi = -xLo;
    const auto take = [&](const KxVec3 &d) {
        const double z = d * forward;
        xLo = std::min(xLo, d * right / z);
        xHi = std::max(xHi, d * right / z);
        yLo = std::min(yLo, d * up / z);
        yHi = std::max(yHi, d * up / z);
    };
    for (int k = 0; k < 8; ++k) {
        if (depth[k] >= nearDepth) {
            take(corner[k]);
        }
        for (const int bit : {1, 2, 4}) {
            const int other = k | bit;
            if (other != k && (depth[k] >= nearDepth) != (depth[other] >= nearDepth)) {
                const double t = (nearDepth - depth[k]) / (depth[other] - depth[k]);
                take(corner[k] + (corner[other] - corner[k]) * t);
            }
        }
    }
    left = std::max(left, xLo);
    rightEdge = std::min(rightEdge, xHi);
    bottom = std::max(bottom, yLo);
    top = std::min(top, yHi);
    if (!(left < rightEdge && bottom < top)) {
        return false;
    }
    FrameOnWholePixels(view, left, rightEdge, bottom, top, frame);
    frame.centre = KxVec3(toCentre * right, toCentre * up, toCentre * forward);
    frame.reach = reach;
    frame.nearDepth = nearDepth;
    frame.depth = std::min(std::max(frame.centre.z, nearDepth), picturePlaneMargin * view.farZ);
    return true;
}

double WzCloudImpostors::NearestParticleDistance(const KxVec3 &eye, const KxVec3 &centre, double reach, const KxVec3 box[2])
{
    const auto outside = [](double lo, double hi, double at) { return std::max(0.0, std::max(lo - at, at - hi)); };
    const KxVec3 off(outside(box[0].x, box[1].x, eye.x), outside(box[0].y, box[1].y, eye.y), outside(box[0].z, box[1].z, eye.z));
    return std::max((centre - eye).GetLength() - reach, off.GetLength());
}

// A particle's square is as wide as twice its size across the line of sight; drawn turned,
// its corners reach squareCornerReach half sides from its centre.
WzCloudImpostors::PaneCover WzCloudImpostors::ParticlesInPane(const View &view, const WzSolidCloudParticle *particles, long count)
{
    KxVec3 right, up, forward;
    ViewAxes(view.attitude, right, up, forward);
    double left, rightEdge, bottom, top;
    PaneTangents(view, left, rightEdge, bottom, top);
    const auto overlap = [](double lo, double hi, double at, double half) { return std::min(hi, at + half) - std::max(lo, at - half); };
    PaneCover cover;
    double area = 0.0;  // in tangents squared
    for (long i = 0; i < count; ++i) {
        const KxVec3 d = particles[i].position - view.eye;
        const double z = d * forward;
        if (z <= 0.0) {
            continue;
        }
        const double x = d * right / z, y = d * up / z, half = particles[i].size / z, reach = squareCornerReach * half;
        area += std::max(0.0, overlap(left, rightEdge, x, half)) * std::max(0.0, overlap(bottom, top, y, half));
        if (overlap(left, rightEdge, x, reach) > 0.0 && overlap(bottom, top, y, reach) > 0.0) {
            cover.leastDepth = std::min(cover.leastDepth, z);
        }
    }
    cover.area = area * view.pixelsPerTangent * view.pixelsPerTangent;
    return cover;
}

bool WzCloudImpostors::MovingPictureSaves(const View &view, const Frame &frame, double particleArea)
{
    const double inPicture = 1.0 / (double)(movingPixelSize * movingPixelSize);
    return particleArea * (1.0 - inPicture) > FrameArea(view, frame);
}

// A particle at distance r from the eye, and the point of the rectangle at depth d drawn over
// it, turn against each other by up to (1/r + 1/d) times the eye's move, times one and the
// pane's widest tangent.
bool WzCloudImpostors::IsViewStill(const View &made, const View &now, double nearest)
{
    if (made.env != now.env || made.farZ != now.farZ || !SameFog(made, now) || !SamePixels(made, now)) {
        return false;
    }
    const double turn = stillPixels / now.pixelsPerTangent * 180.0 / M_PI;
    if (!TurnedWithin(made.attitude.GetForwardVector(), now.attitude.GetForwardVector(), turn) ||
        !TurnedWithin(made.attitude.GetUpVector(), now.attitude.GetUpVector(), turn)) {
        return false;
    }
    return (now.eye - made.eye).GetLength() * (2.0 / nearest) * (1.0 + WidestTangent(now)) * now.pixelsPerTangent <= stillPixels;
}

bool WzCloudImpostors::FrameCloud(const View &view, const KxVec3 &centre, double reach, Frame &frame)
{
    KxVec3 right, up, forward;
    ViewAxes(view.attitude, right, up, forward);
    const KxVec3 toCentre = centre - view.eye;
    const double x = toCentre * right, y = toCentre * up, z = toCentre * forward;
    if (z - reach < nearestDistance / 2.0) {  // the frustum round it needs it well ahead of the eye
        return false;
    }
    double xLo, xHi, yLo, yHi;
    TouchingTangents(x, z, reach, xLo, xHi);
    TouchingTangents(y, z, reach, yLo, yHi);
    FrameOnWholePixels(view, xLo, xHi, yLo, yHi, frame);
    frame.centre = KxVec3(x, y, z);
    frame.reach = reach;
    frame.depth = std::min(z, picturePlaneMargin * view.farZ);
    return true;
}

double WzCloudImpostors::PaneShare(const View &view, const Frame &frame)
{
    double left, right, bottom, top;
    PaneTangents(view, left, right, bottom, top);
    const double across = std::max(0.0, std::min(right, frame.right) - std::max(left, frame.left));
    const double upward = std::max(0.0, std::min(top, frame.top) - std::max(bottom, frame.bottom));
    const double area = (frame.right - frame.left) * (frame.top - frame.bottom);
    return area > 0.0 ? across * upward / area : 0.0;
}

// The line of sight through the cloud that rises least (or falls most) is below the ground's
// top over the longest stretch: from the eye up to where it rises above the top, or from
// where it falls below the top on. It passes the box's bottom nearest the eye when it falls,
// farthest when it rises; the cloud lies between the box's nearest point and its farthest
// corner along every line through it.
bool WzCloudImpostors::CanGroundMeetCloud(const View &view, const KxVec3 box[2])
{
    const KxVec3 &eye = view.eye;
    const auto nearOffset = [](double lo, double hi, double at) { return std::max(0.0, std::max(lo - at, at - hi)); };
    const auto farOffset = [](double lo, double hi, double at) { return std::max(fabs(lo - at), fabs(hi - at)); };
    const double levelNear = hypot(nearOffset(box[0].x, box[1].x, eye.x), nearOffset(box[0].z, box[1].z, eye.z));
    const double levelFar = hypot(farOffset(box[0].x, box[1].x, eye.x), farOffset(box[0].z, box[1].z, eye.z));
    const double nearest = hypot(levelNear, nearOffset(box[0].y, box[1].y, eye.y));
    const double farthest = hypot(levelFar, farOffset(box[0].y, box[1].y, eye.y));
    const double drop = box[0].y - eye.y;  // the bottom against the eye
    const double lowest = atan2(drop, drop < 0.0 ? levelNear : levelFar);
    const double above = eye.y - view.groundTop;  // the eye over the ground's top
    if (lowest > 0.0) {
        return above < 0.0 && nearest < -above / sin(lowest);  // below the top from the eye to there
    }
    if (lowest < 0.0) {
        return above <= 0.0 || above / sin(-lowest) < farthest;  // below the top from there on
    }
    return above <= 0.0;
}

// A particle at depth z and tangent u off the line of sight, and the point of the rectangle
// at depth d drawn over it, turn against each other by (1/z - 1/d)(u dz - dx) as the eye
// moves by dx across the line of sight and dz along it. The largest turn over the cloud's
// reach is taken over points of its surface, rings at depths through it.
double WzCloudImpostors::ShiftPixels(const View &made, const Frame &frame, const View &now)
{
    KxVec3 right, up, forward;
    ViewAxes(made.attitude, right, up, forward);
    const KxVec3 moved = now.eye - made.eye;
    const double dx = moved * right, dy = moved * up, dz = moved * forward;
    const int rings = 8, pointsOnRing = 8;
    double largest = 0.0;
    for (int i = 0; i <= rings; ++i) {
        const double t = frame.reach * (2.0 * i / rings - 1.0);  // from the nearest reach to the farthest
        const double z = frame.centre.z + t;
        const double ring = sqrt(std::max(0.0, frame.reach * frame.reach - t * t));
        const double depthFactor = 1.0 / z - 1.0 / frame.depth;
        for (int k = 0; k < pointsOnRing; ++k) {
            const double a = 2.0 * M_PI * k / pointsOnRing;
            const double u = (frame.centre.x + ring * cos(a)) / z, v = (frame.centre.y + ring * sin(a)) / z;
            largest = std::max(largest, fabs(depthFactor) * hypot(u * dz - dx, v * dz - dy));
        }
    }
    return largest * now.pixelsPerTangent;
}

// A picture of the view's pixels stays while it shows the view, and so does a coarse one
// while the view moves: a cloud whose picture is brief at one frame's move and not at the
// next would otherwise be drawn again each time the choice turned. A coarse one is drawn
// anew as soon as the view stands still.
int WzCloudImpostors::FarPicturePixelSize(int number, const WzSolidCloud &cloud, const Frame &frame, const View &view, double nearest) const
{
    if (!hasPrevious) {
        return 1;
    }
    const Picture *kept = ((size_t)number < pictures.size() ? pictures[(size_t)number].get() : nullptr);
    if (kept != nullptr && IsPictureOf(*kept, cloud) && IsPictureCurrent(kept->view, kept->frame, view)) {
        return kept->pixelSize == 1 || !IsViewStill(previous, view, nearest) ? kept->pixelSize : 1;
    }
    return FrameArea(view, frame) >= movingPictureArea && IsPictureBrief(previous, frame, view) ? movingPixelSize : 1;
}

bool WzCloudImpostors::IsPictureBrief(const View &before, const Frame &frame, const View &now)
{
    const double turn = maxTurnDegrees / (double)briefPictureFrames;
    if (!TurnedWithin(before.attitude.GetForwardVector(), now.attitude.GetForwardVector(), turn) ||
        !TurnedWithin(before.attitude.GetUpVector(), now.attitude.GetUpVector(), turn)) {
        return true;
    }
    return ShiftPixels(now, frame, before) * (double)briefPictureFrames > maxShiftPixels;
}

bool WzCloudImpostors::IsPictureCurrent(const View &made, const Frame &frame, const View &now)
{
    if (frame.nearDepth > 0.0) {
        return IsViewStill(made, now, frame.centre.GetLength() - frame.reach);
    }
    if (made.env != now.env || made.farZ != now.farZ || !SameFog(made, now) || !SamePixels(made, now)) {
        return false;
    }
    if (!TurnedWithin(made.attitude.GetForwardVector(), now.attitude.GetForwardVector(), maxTurnDegrees) ||
        !TurnedWithin(made.attitude.GetUpVector(), now.attitude.GetUpVector(), maxTurnDegrees)) {
        return false;
    }
    return ShiftPixels(made, frame, now) <= maxShiftPixels;
}

// A picture that could not be drawn is tried again, and one of a lost context drawn again.
bool WzCloudImpostors::IsPictureOf(const Picture &picture, const WzSolidCloud &cloud)
{
    return picture.drawn && picture.target.IsMade() == KXTRUE && picture.cloud == &cloud && (picture.centre - cloud.GetCenter()).GetSquareLength() == 0.0 &&
           picture.reach == cloud.GetParticleReach();
}

void WzCloudImpostors::Refresh(const WzSolidClouds &clouds, const View &view, const WzParticleStore &store)
{
    if (pictures.size() != chosen.size()) {
        MakePictures(clouds);
    }
    for (const Placed &p : placed) {
        Picture &picture = *pictures[(size_t)p.cloud];
        if (!IsPictureKept(picture, p, clouds, view)) {
            MakePicture(picture, clouds, p, view, store);
        }
    }
}

// Made when the clouds are first met, or their number changes, so that a cloud first chosen
// later in the flight, or one larger than those chosen before, takes no heap storage. The
// pictures already made are kept.
void WzCloudImpostors::MakePictures(const WzSolidClouds &clouds)
{
    pictures.resize(chosen.size());
    long largest = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i] == nullptr) {
            pictures[i].reset(new Picture);
        }
        largest = std::max(largest, clouds.GetCloud((int)i).GetParticle().GetN());
    }
    pictureParticles->Reserve(largest);
}

void WzCloudImpostors::ReadBack(const WzSolidClouds &clouds, const View &view)
{
    for (const Placed &p : placed) {
        if ((size_t)p.cloud < pictures.size() && pictures[(size_t)p.cloud] != nullptr) {
            Picture &picture = *pictures[(size_t)p.cloud];
            if (!picture.tilesRead && IsPictureKept(picture, p, clouds, view)) {
                FindTiles(picture);
            }
        }
    }
}

bool WzCloudImpostors::IsPictureKept(const Picture &picture, const Placed &placed, const WzSolidClouds &clouds, const View &view)
{
    return IsPictureOf(picture, clouds.GetCloud(placed.cloud)) && picture.pixelSize == placed.pixelSize && IsPictureCurrent(picture.view, picture.frame, view);
}

// The particles are those nearer than the far plane, sorted along the line of sight, as the
// view draws them.
void WzCloudImpostors::MakePicture(Picture &picture, const WzSolidClouds &clouds, const Placed &placed, const View &view, const WzParticleStore &store)
{
    const int cloudNumber = placed.cloud;
    const WzSolidCloud &cloud = clouds.GetCloud(cloudNumber);
    picture.made = true;
    picture.drawn = false;
    picture.tilesRead = false;
    picture.byTiles = false;
    picture.pixelSize = placed.pixelSize;
    picture.view = view;
    picture.cloud = &cloud;
    picture.centre = cloud.GetCenter();
    picture.reach = cloud.GetParticleReach();

    const KxVec3 forward = view.attitude.GetForwardVector();
    KxGLParticleManager &particles = *pictureParticles;
    particles.CleanUp();
    particles.Reserve(cloud.GetParticle().GetN());  // the cloud's, however its particles split as the eye moves
    clouds.AddCloudToParticleManager(particles, cloudNumber, view.env);
    particles.Sort(view.eye, forward);
    particles.MakeBufferForTriangle(forward, WzParticleStore::spriteTileWidth, WzParticleStore::spriteNearDepth);
    particles.MakeBufferForPointSprite(WzParticleStore::spriteNearDepth);

    if (DrawPicture(picture, cloud, placed.pixelSize, view, store)) {
        picture.drawn = true;
        ++numPictureDrawn;
    } else {
        KeepParticles(picture);
    }
}

// The picture's pixels are the view's own, or squares of pixelSize of them, its rectangle
// widened by a view pixel across or up where that makes it a whole number of them. False,
// with nothing drawn, when the cloud cannot be framed or its picture cannot be drawn so
// large.
bool WzCloudImpostors::DrawPicture(Picture &picture, const WzSolidCloud &cloud, int pixelSize, const View &view, const WzParticleStore &store)
{
    Frame &frame = picture.frame;
    KxVec3 particleBox[2];
    cloud.GetParticleBox(particleBox);
    frame = Frame();
    const double nearest = NearestParticleDistance(view.eye, picture.centre, picture.reach, particleBox);
    if (!FrameFarCloud(view, picture.centre, picture.reach, nearest, frame) &&
        !FrameStillCloud(view, picture.centre, picture.reach, particleBox,
                         ParticlesInPane(view, cloud.GetParticle().GetArray(), cloud.GetParticle().GetN()).leastDepth, frame)) {
        return false;
    }
    const int w = WholePicturePixels(frame.left, frame.right, view.pixelsPerTangent, pixelSize);
    const int h = WholePicturePixels(frame.bottom, frame.top, view.pixelsPerTangent, pixelSize);
    if (w * pixelSize > maxPictureSide || h * pixelSize > maxPictureSide || picture.target.Begin(w, h) != KXOK) {
        return false;
    }
    const double nearZ = (frame.nearDepth > 0.0 ? frame.nearDepth : frame.centre.z - frame.reach) * (1.0 - depthRangeMargin);
    WzSetPictureFrustum(view.eye, view.attitude, frame.left, frame.right, frame.bottom, frame.top, nearZ,
                        (frame.centre.z + frame.reach) * (1.0 + depthRangeMargin));
    if (view.fog) {
        WzFogOn(view.fogColor, view.fogVisibility);
    } else {
        WzFogOff();
    }
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    glDisable(GL_DEPTH_TEST);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    store.Draw(*pictureParticles, 0.0, view.farZ);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (depthTest == GL_TRUE) {
        glEnable(GL_DEPTH_TEST);
    }
    picture.target.End();

    KxVec3 right, up, forward;
    ViewAxes(view.attitude, right, up, forward);
    const double u[4] = {frame.left, frame.right, frame.right, frame.left};
    const double v[4] = {frame.bottom, frame.bottom, frame.top, frame.top};
    for (int i = 0; i < 4; ++i) {
        picture.corner[i] = view.eye + (right * u[i] + up * v[i] + forward) * frame.depth;
    }
    picture.coordS = picture.target.GetCoordRangeS();
    picture.coordT = picture.target.GetCoordRangeT();
    picture.width = w;
    picture.height = h;
    return true;
}

// A picture that could not be drawn is drawn from its particles, so it keeps them, and the
// pictures share the manager it held before (or a new one) from then on.
void WzCloudImpostors::KeepParticles(Picture &picture)
{
    std::swap(picture.particles, pictureParticles);
    if (pictureParticles == nullptr) {
        pictureParticles.reset(new KxGLParticleManager);
    }
}

void WzCloudImpostors::FindShownTiles(const unsigned char *rgba, int w, int h, std::vector<int> &tiles)
{
    tiles.clear();
    for (int row = 0; row < TilesAlong(h); ++row) {
        int first, end;
        PixelRowsOfTileRow(row, h, first, end);
        FindShownTilesOfRow(rgba + (size_t)first * (size_t)w * 4, end - first, w, row, tiles);
    }
}

// The picture is read back a row of squares at a time, into storage for the widest
// picture's row: the whole of a picture may take up to 4 MB.
bool WzCloudImpostors::ReadShownTiles(const Picture &picture)
{
    shownTiles.clear();
    for (int row = 0; row < TilesAlong(picture.height); ++row) {
        int first, end;
        PixelRowsOfTileRow(row, picture.height, first, end);
        if (picture.target.ReadDrawingRows(first, end - first, readBack) != KXOK) {
            return false;
        }
        FindShownTilesOfRow(readBack.data(), end - first, picture.width, row, shownTiles);
    }
    return true;
}

void WzCloudImpostors::FindTiles(Picture &picture)
{
    picture.tilesRead = true;
    picture.byTiles = false;
    if (!ReadShownTiles(picture)) {
        return;
    }
    MakeTileTriangles(shownTiles, picture.width, picture.height, picture.corner, picture.coordS, picture.coordT, picture.tiles);
    const size_t colours = picture.tiles.vtx.size() / 3 * 4;
    if (white.size() < colours) {
        white.resize(GrownRoom(white.size(), colours), 1.0f);
    }
    picture.numShownTiles = (int)shownTiles.size();
    picture.byTiles = true;
}

// The shown squares of each row are joined into runs, and each run is drawn as triangles
// between the corners along its lower and upper edges, which include every corner where a
// run of the row below or above begins or ends. So wherever two triangles meet, they share
// both corners of the edge, worked out for each from the same numbers: they meet without a
// seam, and no pixel is drawn twice.
void WzCloudImpostors::MakeTileTriangles(const std::vector<int> &tiles, int w, int h, const KxVec3 corner[4], double s, double t, TileTriangles &triangles)
{
    const int side = pictureTileSide;
    JoinTileRuns(tiles, TilesAlong(w), TilesAlong(h));
    ReserveTileCorners(CountTileCorners(), triangles);
    const KxVec3 &origin = corner[0];
    const KxVec3 across = corner[1] - origin, upward = corner[3] - origin;
    triangles.vtx.clear();
    triangles.texCoord.clear();
    auto addCorner = [&](int column, int row) {
        const double u = (double)std::min(column * side, w) / (double)w, v = (double)std::min(row * side, h) / (double)h;
        const KxVec3 p = origin + across * u + upward * v;
        triangles.vtx.insert(triangles.vtx.end(), {(float)p.x, (float)p.y, (float)p.z});
        triangles.texCoord.insert(triangles.texCoord.end(), {(float)(s * u), (float)(t * v)});
    };
    for (const TileRun &run : runs) {
        EdgeCorners(run, run.row - 1, lowerEdge);
        EdgeCorners(run, run.row + 1, upperEdge);
        const int lower = run.row, upper = run.row + 1;
        size_t i = 0, j = 0;
        while (i + 1 < lowerEdge.size() || j + 1 < upperEdge.size()) {
            addCorner(lowerEdge[i], lower);
            if (j + 1 >= upperEdge.size() || (i + 1 < lowerEdge.size() && lowerEdge[i + 1] <= upperEdge[j + 1])) {
                addCorner(lowerEdge[++i], lower);
                addCorner(upperEdge[j], upper);
            } else {
                addCorner(upperEdge[j], upper);
                addCorner(upperEdge[++j], upper);
            }
        }
    }
}

// A run is drawn as a triangle for each step along either edge, from corner to corner.
size_t WzCloudImpostors::CountTileCorners(void)
{
    size_t corners = 0;
    for (const TileRun &run : runs) {
        EdgeCorners(run, run.row - 1, lowerEdge);
        EdgeCorners(run, run.row + 1, upperEdge);
        corners += 3 * (lowerEdge.size() - 1 + upperEdge.size() - 1);
    }
    return corners;
}

// Both arrays grow together, and only where a picture's triangles take more corners than
// ever before. The bound that the squares give (a run of n squares takes at most 2n
// triangles) is tens of times the corners that a cloud's picture takes: room for it would
// take some 220 KB for a picture of 900 by 500 pixels.
void WzCloudImpostors::ReserveTileCorners(size_t corners, TileTriangles &triangles)
{
    const size_t room = std::min(triangles.vtx.capacity() / 3, triangles.texCoord.capacity() / 2);
    if (room < corners) {
        const size_t grown = GrownRoom(room, corners);
        triangles.vtx.reserve(grown * 3);
        triangles.texCoord.reserve(grown * 2);
    }
}

void WzCloudImpostors::JoinTileRuns(const std::vector<int> &tiles, int columns, int rows)
{
    runs.clear();
    rowRuns.assign((size_t)rows + 1, 0);
    for (int tile : tiles) {
        const int row = tile / columns, column = tile % columns;
        if (!runs.empty() && runs.back().row == row && runs.back().end == column) {
            ++runs.back().end;
        } else {
            runs.push_back(TileRun{row, column, column + 1});
            ++rowRuns[(size_t)row + 1];
        }
    }
    for (int row = 0; row < rows; ++row) {
        rowRuns[(size_t)row + 1] += rowRuns[(size_t)row];  // the index of the first run of each row
    }
}

// The columns of a run's corners along its edge with that row: its ends, and between them
// where a run of that row begins or ends.
void WzCloudImpostors::EdgeCorners(const TileRun &run, int row, std::vector<int> &edge) const
{
    edge.clear();
    edge.push_back(run.first);
    if (row >= 0 && (size_t)row + 1 < rowRuns.size()) {
        for (int k = rowRuns[(size_t)row]; k < rowRuns[(size_t)row + 1]; ++k) {
            for (int column : {runs[(size_t)k].first, runs[(size_t)k].end}) {
                if (run.first < column && column < run.end) {
                    edge.push_back(column);
                }
            }
        }
    }
    edge.push_back(run.end);
}

bool WzCloudImpostors::GetTileCounts(int cloud, int &shown, int &all) const
{
    if ((size_t)cloud >= pictures.size() || pictures[(size_t)cloud] == nullptr || !pictures[(size_t)cloud]->byTiles) {
        return false;
    }
    const Picture &picture = *pictures[(size_t)cloud];
    shown = picture.numShownTiles;
    all = TilesAlong(picture.width) * TilesAlong(picture.height);
    return true;
}

void WzCloudImpostors::Draw(const Placed &cloud, const WzParticleStore &store) const
{
    if ((size_t)cloud.cloud >= pictures.size() || pictures[(size_t)cloud.cloud] == nullptr) {
        return;
    }
    const Picture &picture = *pictures[(size_t)cloud.cloud];
    if (!picture.made) {
        return;
    }
    if (!picture.drawn) {
        store.Draw(*picture.particles, 0.0, picture.view.farZ);
        return;
    }
    picture.target.BindTexture(0);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    {
        KxGLSLSprite3DRenderer renderer;
        const KxGLSL3DRenderer *held = renderer;
        const int fogWas = held->fogEnabled;
        renderer.DisableFog();
        renderer.SetTextureIdent(0);
        // The clear squares left out add nothing while their fragments fall under the cut-off.
        if (picture.byTiles && held->drawing.alphaCutOff > 0.0f) {
            if (!picture.tiles.vtx.empty()) {
                renderer.DrawVtxTexCoordCol(GL_TRIANGLES, picture.tiles.vtx.size() / 3, picture.tiles.vtx.data(), picture.tiles.texCoord.data(), white.data());
            }
        } else {
            DrawRectangle(renderer, picture.corner, picture.coordS, picture.coordT);
        }
        if (fogWas != 0) {
            renderer.EnableFog();
        }
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, 0);
}
