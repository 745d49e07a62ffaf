#ifndef WZ_SIMDRAW_WZCLOUDIMPOSTORS_H
#define WZ_SIMDRAW_WZCLOUDIMPOSTORS_H

#include <limits>
#include <memory>
#include <vector>

#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxmatrix4x4.h"
#include "base/kxvec3.h"
#include "render/kxglcolortarget.h"
#include "render/kxglparticlemanager.h"
#include "render/wzenvironment.h"

class WzParticleStore;
class WzSolidCloud;
class WzSolidClouds;
struct WzSolidCloudParticle;

// The far solid clouds of one view drawn from pictures. Far off, a cloud's few hundred
// particles cover each of its pixels some thirty times over, and from one frame to the next
// they move by a fraction of a pixel. A cloud whose particles all lie beyond
// nearestDistance is drawn, with the particles' own program, fog and order, into a picture
// of the part of the view that it covers, pixel for pixel, and the picture is drawn in the
// view as a rectangle across the line of sight at the cloud's depth, at the cloud's place
// among the view's particles. The picture holds colour times opacity, so that drawing it
// over the scene gives what drawing the particles over the scene gives, to the rounding of
// its 8 bits a channel. Its one depth is what differs: where something lies within the
// cloud's depth, the picture cuts the cloud along its own line. So a cloud that the ground
// may meet is drawn from its particles; an airplane inside a far cloud is a few pixels.
//
// A nearer cloud, from stillDistance on, or one that the view does not hold wholly ahead, is
// drawn from a picture while the view stands still: chosen only once the view has moved and
// turned since the frame before by less than stillPixels of the shift of the cloud's
// nearest particles, and drawn again as soon as the view leaves that. Its picture covers
// the part of the pane that the cloud's box may cover, and is placed no nearer than its
// particles that reach into the pane lie, which a large flat cloud's reach round its centre
// does not tell when it takes in the eye below it. A pilot standing on the runway under a
// large cloud sees it drawn once.
// While the view moves, such a cloud that covers movingPictureArea of the pane at least is
// drawn every frame into a picture of pixels movingPixelSize times the view's each way and
// drawn from that, where that shades fewer pixels than its particles: its particles, soft
// sprites each many pixels wide, cover its pixels many times over, and a picture of a
// quarter of the pixels takes a quarter of their drawing, a sprite's edge placed as closely
// as the far pictures place theirs; but the picture's rectangle shades every pixel of its
// frame once more, and the cloud's box may frame much of the pane where few of its
// particles reach into it. No airplane may be inside such a cloud: there the picture's one
// depth would cut the airplane out of the cloud.
//
// A picture is drawn again when it no longer shows what the particles would: when the eye
// has moved so far that the cloud's nearest or farthest particles would have shifted against
// the rectangle by more than maxShiftPixels, when the line of sight or the view's up has
// turned by more than maxTurnDegrees (the particles face the view and are fogged by their
// depth along its line), when the view's pixels, far plane, fog or the day change, or when
// the cloud is another one. A far cloud's picture of movingPictureArea at least that the
// view, going on as it moved since the frame before, would draw again within
// briefPictureFrames is drawn in pixels of movingPixelSize, as a moving view's near cloud
// is: a large cloud a few kilometres off, flown past or turned from, is drawn again every
// other frame, and each time a picture of the view's own pixels shades as many of them as
// its particles would, some thirty times over. A far cloud's picture keeps its pixels while
// it shows the view, but for a coarse one, drawn again in the view's own pixels once the
// view stands still.
//
// Most of a picture's rectangle is clear (three quarters of a flat cloud's box), and the
// renderer shades every pixel that a rectangle covers. Once the frame that drew a picture is
// done, its pixels are read back, and from then on it is drawn by the squares of
// pictureTileSide of its pixels that show something: those of clear pixels alone add nothing
// to the scene (their fragments fall under the alpha cut-off), and the shown squares are
// drawn as triangles that share the corners of every edge they meet at, so that no pixel of
// the rectangle is drawn twice.
//
// Use per view and frame: Choose (no OpenGL), leaving the chosen clouds out of the view's
// particles; ReadBack before the frame's first drawing; Refresh before the scene; then Draw
// each placed cloud among the particles of the depth slice that holds its depth. Main thread
// only; ReadBack, Refresh and Draw with the OpenGL context current and point sprites
// available.
class WzCloudImpostors {
public:
    // What a view's pictures depend on.
    struct View {
        KxVec3 eye;
        KxAtt3 attitude;
        double pixelsPerTangent = 1.0;  // the view's pixels per unit of tangent off its line of sight
        double centerX = 0.0;           // the pixel of the line of sight, from the pane's left
        double centerY = 0.0;           // and from its top
        int width = 1, height = 1;      // the pane, pixels
        double farZ = 1.0;              // the view's far plane, m
        WZENVIRONMENT env = WZDAY;
        bool fog = false;
        KxColor fogColor;
        double fogVisibility = 0.0;                                   // m
        double groundTop = -std::numeric_limits<double>::infinity();  // m: the highest that the ground drawn in depth reaches
    };
    // A cloud of the view drawn from its picture: its number, the depth of its centre
    // along the line of sight, which places it among the particles, and the side of the
    // picture's pixels in the view's.
    struct Placed {
        int cloud;
        double depth;
        int pixelSize = 1;
    };

    static constexpr double nearestDistance = 4000.0;  // m from the eye to the nearest reach of a cloud drawn from a picture
    static constexpr double stillDistance = 100.0;     // m: the least depth in the pane of a nearer cloud's particles drawn from a picture
    static constexpr double stillPixels = 0.1;         // the shift and turn within which a view stands still
    static constexpr double maxShiftPixels = 1.0;
    static constexpr double maxTurnDegrees = 3.0;
    static constexpr int maxPictureSide = 1024;               // pixels; a cloud that would need more is drawn from its particles
    static constexpr int movingPixelSize = 2;                 // view pixels a side of a pixel of a picture drawn while the view moves
    static constexpr double movingPictureArea = 96.0 * 96.0;  // view pixels that such a picture covers at least
    static constexpr int briefPictureFrames = 10;             // a large far cloud's picture drawn again within as many frames is coarse
    static constexpr int pictureTileSide = 16;                // picture pixels a side of the squares a picture is drawn by

    WzCloudImpostors();
    ~WzCloudImpostors();
    WzCloudImpostors(const WzCloudImpostors &) = delete;
    WzCloudImpostors &operator=(const WzCloudImpostors &) = delete;

    // The clouds that the view draws from pictures: those in view (viewMat, farZ and the
    // view cone's tangent) whose particles all lie beyond nearestDistance, whose picture
    // would lie in the pane by a tenth at least (the view draws only the particles that reach
    // into it, a picture all of them, some frames apart) and that no line of sight through
    // them can meet the ground within.
    // Of these, those that cover movingPictureArea of the pane at least and whose picture is
    // brief (IsPictureBrief) from the last Choose's view on come in pictures of
    // movingPixelSize, and a picture that still shows the view keeps its pixels, but for a
    // coarse one in a view that stands still.
    // Also those from stillDistance on that no airplane is in (a centre and radius each):
    // while the view stands still, in pictures of the view's pixels; while it moves, those
    // of movingPictureArea at least whose picture shades fewer pixels than their particles
    // would (MovingPictureSaves), in pictures of movingPixelSize.
    struct Body {
        KxVec3 centre;
        double radius;
    };
    void Choose(const WzSolidClouds &clouds, const View &view, const KxMatrix4x4 &viewMat, double tangent, const std::vector<Body> &airplanes = {});
    const std::vector<bool> &GetChosen(void) const { return chosen; }     // by cloud number
    const std::vector<Placed> &GetPlaced(void) const { return placed; }   // the chosen ones, farthest first
    long long GetNumPictureDrawn(void) const { return numPictureDrawn; }  // pictures drawn since made
    // Of a cloud's picture drawn by its squares: those that show something and all of them;
    // false while it is drawn whole or from its particles.
    bool GetTileCounts(int cloud, int &shown, int &all) const;

    // The placed clouds' pictures drawn in an earlier frame that still show the view, read
    // back for their squares that show something, each once. Reading waits for what has been
    // drawn until then: called before the frame's first drawing, it finds that of the frames
    // before done.
    void ReadBack(const WzSolidClouds &clouds, const View &view);
    // The placed clouds' pictures that no longer show the view drawn again. Leaves the
    // shared renderers' projection, model-view and fog, the viewport and the frame buffer
    // for the scene to set again; blending, depth test and culling as they were.
    void Refresh(const WzSolidClouds &clouds, const View &view, const WzParticleStore &store);
    // A placed cloud's picture in the scene's projection, without fog (it is in the picture),
    // or its particles when its picture could not be drawn.
    void Draw(const Placed &cloud, const WzParticleStore &store) const;

    // Where a picture lies in the view it was drawn for: its rectangle's tangents off the
    // line of sight and its depth, the cloud's centre in the view (right, up, along the line
    // of sight) and its reach, m.
    struct Frame {
        double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
        double depth = 1.0;
        KxVec3 centre;
        double reach = 0.0;
        double nearDepth = 0.0;  // of a still view's picture: the least depth of its particles
    };
    // Whether a picture drawn for `made` in that frame still shows what `now` would see, and
    // the pixels by which the cloud's particles would have shifted against it.
    static bool IsPictureCurrent(const View &made, const Frame &frame, const View &now);
    static double ShiftPixels(const View &made, const Frame &frame, const View &now);
    // Whether a picture drawn for `now` in that frame would no longer show the view within
    // briefPictureFrames frames if the view went on turning and moving as it did from
    // `before`: turned by more than maxTurnDegrees, or shifted by more than maxShiftPixels.
    static bool IsPictureBrief(const View &before, const Frame &frame, const View &now);
    // The frame of a cloud of that centre and reach in the view, its rectangle on whole
    // pixels of the view and a pixel wider each way, beyond the pane too (the particles there
    // reach into it, and a turn brings them in); false when the cloud does not lie wholly
    // ahead.
    static bool FrameCloud(const View &view, const KxVec3 &centre, double reach, Frame &frame);
    // The frame of a still view's picture of a cloud of that centre and reach whose
    // particles fill that box and reach into the pane from nearDepth on (ParticlesInPane):
    // the part of the pane that the box may cover from that depth on, on whole pixels a pixel
    // wider each way, placed at the centre's depth or no nearer than nearDepth; false when
    // the box misses the pane, nearDepth lies nearer than stillDistance or no particle
    // reaches into the pane (nearDepth infinite).
    static bool FrameStillCloud(const View &view, const KxVec3 &centre, double reach, const KxVec3 box[2], double nearDepth, Frame &frame);
    // The least distance from the eye that a cloud's particles may lie at: beyond the
    // reach round its centre, and beyond the box that their drawn squares fill.
    static double NearestParticleDistance(const KxVec3 &eye, const KxVec3 &centre, double reach, const KxVec3 box[2]);
    // What count particles' drawn squares cover of the pane: the view's pixels, each counted
    // as often as squares cover it, and the least depth of the particles whose squares, turned
    // however they are drawn, reach into it (infinity when none does). A particle whose
    // centre lies behind the eye or on it covers nothing.
    struct PaneCover {
        double area = 0.0;
        double leastDepth = std::numeric_limits<double>::infinity();
    };
    static PaneCover ParticlesInPane(const View &view, const WzSolidCloudParticle *particles, long count);
    // Whether a moving view's picture in that frame of particles that cover particleArea of
    // the pane shades fewer pixels than drawing them: the particles in the picture shade one
    // pixel for movingPixelSize squared of the view's, and the picture's rectangle every
    // pixel of the frame.
    static bool MovingPictureSaves(const View &view, const Frame &frame, double particleArea);
    // Whether the view stands still from made to now for particles at least nearest metres
    // away: its pixels, far plane, fog and day the same, its line of sight and up turned by
    // stillPixels at the most, and its eye moved so little that those particles shift
    // against a picture by stillPixels at the most.
    static bool IsViewStill(const View &made, const View &now, double nearest);
    // Whether some line of sight through a cloud whose particles fill that box can meet the
    // ground (anywhere up to the view's groundTop) within the cloud: there the picture's one
    // depth would cut the cloud along a line of its own.
    static bool CanGroundMeetCloud(const View &view, const KxVec3 box[2]);
    static double PaneShare(const View &view, const Frame &frame);  // the share of the frame's rectangle in the pane
    // The squares of pictureTileSide pixels of a w by h picture (rgba as
    // KxGLColorTarget::ReadDrawing gives it) that show something: those with a pixel not all
    // zero within a pixel of the square, where sampling between pixels reaches. Their numbers,
    // column + row * columns, rows from the bottom.
    static void FindShownTiles(const unsigned char *rgba, int w, int h, std::vector<int> &tiles);
    // The triangles that draw a picture's shown squares, by their corners.
    struct TileTriangles {
        std::vector<float> vtx;       // x, y, z in the world
        std::vector<float> texCoord;  // s, t
    };
    // The triangles of the shown squares `tiles` (in FindShownTiles' order) of a w by h
    // picture whose rectangle has those corners in the world (lower left, lower right, upper
    // right, upper left) and its right and upper edges texture coordinates s and t: triangles
    // that share the corners of every edge they meet at. The arrays keep their storage while
    // it holds the corners, and otherwise grow to twice their room at least, both at once.
    void MakeTileTriangles(const std::vector<int> &tiles, int w, int h, const KxVec3 corner[4], double s, double t, TileTriangles &triangles);

private:
    struct Picture;
    static bool IsPictureOf(const Picture &picture, const WzSolidCloud &cloud);  // drawn, in this context, of this cloud as it is
    static bool IsPictureKept(const Picture &picture, const Placed &placed, const WzSolidClouds &clouds, const View &view);  // and still showing it
    // The pixels of a far cloud's picture in the view, its particles nearest metres away at
    // the least, by its number.
    int FarPicturePixelSize(int number, const WzSolidCloud &cloud, const Frame &frame, const View &view, double nearest) const;
    void MakePictures(const WzSolidClouds &clouds);  // one for every cloud, and room for the largest cloud's particles
    void MakePicture(Picture &picture, const WzSolidClouds &clouds, const Placed &placed, const View &view, const WzParticleStore &store);
    bool DrawPicture(Picture &picture, const WzSolidCloud &cloud, int pixelSize, const View &view, const WzParticleStore &store);  // from pictureParticles
    void KeepParticles(Picture &picture);  // pictureParticles handed to a picture that could not be drawn
    struct TileRun {
        int row, first, end;  // shown squares of the row from column first to before end
    };
    void FindTiles(Picture &picture);                                          // the picture's squares that show something, as triangles in the world
    bool ReadShownTiles(const Picture &picture);                               // shownTiles read back from its target; false when it cannot be read
    void JoinTileRuns(const std::vector<int> &tiles, int columns, int rows);   // runs and rowRuns of the shown squares
    size_t CountTileCorners(void);                                             // of the triangles of runs
    static void ReserveTileCorners(size_t corners, TileTriangles &triangles);  // room in both arrays for that many corners
    void EdgeCorners(const TileRun &run, int row, std::vector<int> &edge) const;

    std::vector<std::unique_ptr<Picture>> pictures;  // by cloud number
    // The particles of the picture being drawn, in the view's order. Drawn into its picture
    // at once, they are not needed after it, so that the pictures share one manager.
    std::unique_ptr<KxGLParticleManager> pictureParticles{new KxGLParticleManager};
    std::vector<bool> chosen;
    std::vector<Placed> placed;
    long long numPictureDrawn = 0;
    std::vector<unsigned char> readBack;  // the pixels of a row of a picture's squares
    std::vector<int> shownTiles;
    std::vector<TileRun> runs;              // of the shown squares, row by row
    std::vector<int> rowRuns;               // the index in runs of each row's first, and their count last
    std::vector<int> lowerEdge, upperEdge;  // a run's corners along its edges, by column
    std::vector<float> white;               // the colour of every corner of the squares
    View previous;                          // the view of the last Choose
    bool hasPrevious = false;
};

#endif
