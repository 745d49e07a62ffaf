// Far solid clouds drawn from pictures under the software renderer: a frame of a flight among
// far clouds drawn from their pictures against the same frame drawn from their particles, by
// day, at night, with the fog off, and with the eye moved on by less and by more than a
// picture allows.

// The simulation's headers come before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <unistd.h>

#include "sim/tests/simulation_support.h"
#include "simdraw/tests/simdraw_support.h"

#include "platform/tests/x11_support.h"

#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "render/kxglbuffermanager.h"
#include "render/kxglcolortarget.h"
#include "render/wzcommontexture.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"
#include "render/tests/render_support.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightviews.h"
#include "weapon/wzsolidclouds.h"
#include "weapon/wzweather.h"

namespace {

const char *const cloudPictureTitle = "Cloud picture test";
const int cloudPictureWidth = 240, cloudPictureHeight = 180;
// Per channel: a picture rounds each particle's blend to 8 bits twice (in the picture and
// over the scene) and is sampled between its pixels. Edges may move by up to a pixel: where the
// ground's depth crosses a cloud's, the picture's one depth cuts the cloud at a line of its own.
const int cloudPictureTolerance = 6;
const int minCloudPixels = 1000;                         // that the clouds change in the frame
const KxVec3 cloudPictureJetPosition(0.0, 2000.0, 0.0);  // looking north (+z) at clouds from 1 to 15 km ahead

// The screen device of the picture tests, with or without pictures of far clouds.
class PictureSwitchDevice : public KeptFrameScreenDevice {
public:
    KXBOOL IsPictureTargetAvailable(void) const override { return pictures ? KXTRUE : KXFALSE; }
    bool pictures = true;
};

class CloudPictureX11Test : public ::testing::Test {
protected:
    // The particles' sprite sheet of the repository's runtime/misc, where the fixture's
    // program directory has none.
    static void SetUpTestSuite()
    {
        OpenFrameTestWindow(cloudPictureTitle);
        KxTestCwdGuard cwd;
        ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));
        WzCommonTexture::GetCommonTexture()->LoadParticleSpriteTexture();
    }
    static void TearDownTestSuite() { CloseFrameTestWindow(); }
    void SetUp() override
    {
        sim = fixture.MakeSimulation();
        jet = fixture.AddAirplane(*sim, "TEST_JET", cloudPictureJetPosition, KxAtt3(0.0, 0.0, 0.0));
        ASSERT_NE(nullptr, jet);
        sim->SetPlayerAirplane(jet, KXFALSE);
        sim->GetConfig().useParticle = KXTRUE;
        WzSeedRandom(17);  // the same clouds every run
        {
            KxRecordingOutput quiet;  // the particle counts
            sim->GetFlightEnvironment().MakeSolidCloud(12, KxVec3(0.0, 0.0, 8000.0), 14000.0, 3000.0, 1800.0, 3200.0);
        }
        sim->GetFlightEnvironment().SetFog(KXTRUE, 30000.0);
        drawing.reset(new WzSimFrameDrawing(*sim, device));
    }
    void TearDown() override
    {
        drawing.reset();
        sim.reset();
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }
    KxBitmap DrawFrame(bool pictures)
    {
        device.pictures = pictures;
        sim->GetViews().SetMainWindowViewMode(WzFlightViews::WZCOCKPITVIEW);
        sim->GetViews().DecideAllViewPoint(0.0);
        drawing->DrawAllScreen(WzFrameOptions());
        return ReadDrawnPixels(0, 0, cloudPictureWidth, cloudPictureHeight);
    }
    const WzCloudImpostors &Pictures(void) const { return *drawing->GetCloudPictures(0); }
    // By cloud number, those drawn from pictures of the view's own pixels.
    std::vector<bool> FinePictures(void) const
    {
        std::vector<bool> fine(Pictures().GetChosen().size(), false);
        for (const WzCloudImpostors::Placed &p : Pictures().GetPlaced()) {
            fine[(size_t)p.cloud] = (p.pixelSize == 1);
        }
        return fine;
    }
    // The frame from pictures and from particles the same; the clouds from pictures in it.
    void ExpectPicturesLookAsParticles(const char *what)
    {
        const KxBitmap fromParticles = DrawFrame(false);
        const KxBitmap fromPictures = DrawFrame(true);
        ASSERT_LT(0u, Pictures().GetPlaced().size()) << what;
        EXPECT_EQ(0, CountPixelsBeyondNeighbours(fromParticles, fromPictures, cloudPictureTolerance)) << what;
    }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *jet = nullptr;
    PictureSwitchDevice device;
    std::unique_ptr<WzSimFrameDrawing> drawing;
};

// Far clouds from pictures and near ones from particles, by day and at night, in fog and
// without.
TEST_F(CloudPictureX11Test, FarCloudsFromPicturesLookAsFromTheirParticles)
{
    WzSolidClouds &clouds = sim->GetFlightEnvironment().GetSolidClouds();
    const KxBitmap withClouds = DrawFrame(true);
    const size_t fromPictures = Pictures().GetPlaced().size();
    EXPECT_LT(0u, fromPictures);
    EXPECT_GT((size_t)clouds.GetNumCloud(), fromPictures) << "some clouds lie near";
    EXPECT_LT(0, Pictures().GetNumPictureDrawn());
    EXPECT_GE((long long)fromPictures, Pictures().GetNumPictureDrawn()) << "those beyond the pane's edge drawn from their particles";

    const struct {
        const char *name;
        WZENVIRONMENT env;
        KXBOOL fog;
    } cases[] = {{"by day, in fog", WZDAY, KXTRUE}, {"by day, no fog", WZDAY, KXFALSE}, {"at night, in fog", WZNIGHT, KXTRUE}};
    for (const auto &c : cases) {
        sim->GetFlightEnvironment().SetEnvironment(c.env);
        sim->GetFlightEnvironment().GetWeather().SetFog(c.fog);
        ExpectPicturesLookAsParticles(c.name);
    }

    sim->GetFlightEnvironment().SetEnvironment(WZDAY);
    sim->GetFlightEnvironment().GetWeather().SetFog(KXTRUE);
    ASSERT_EQ(0, CountPixelsBeyond(withClouds, DrawFrame(true), 0)) << "the first frame's conditions again";
    clouds.CleanUp();
    EXPECT_LE(minCloudPixels, CountPixelsBeyond(withClouds, DrawFrame(true), cloudPictureTolerance)) << "the clouds are in the frame";
}

// A picture is kept while the eye moves on by a few metres or the view turns by less than
// the limit, and still looks as the particles do then; a kilometre on it is drawn again.
TEST_F(CloudPictureX11Test, APictureIsKeptWhileItStillShowsTheCloud)
{
    DrawFrame(true);
    const long long drawnFirst = Pictures().GetNumPictureDrawn();
    ASSERT_LT(0, drawnFirst);

    const double turn = 0.9 * WzCloudImpostors::maxTurnDegrees * M_PI / 180.0;
    const struct {
        const char *name;
        KxVec3 position;
        KxAtt3 attitude;
    } kept[] = {
        {"moved on a few metres", cloudPictureJetPosition + KxVec3(4.0, 0.0, 10.0), KxAtt3(0.0, 0.0, 0.0)},
        {"turned", cloudPictureJetPosition, KxAtt3(turn, 0.0, 0.0)},
        {"pitched and rolled", cloudPictureJetPosition, KxAtt3(0.0, turn / 2.0, turn / 2.0)},
    };
    for (const auto &c : kept) {
        jet->Prop().SetPosition(c.position);
        jet->Prop().SetAttitude(c.attitude);
        const KxBitmap fromPictures = DrawFrame(true);
        EXPECT_EQ(drawnFirst, Pictures().GetNumPictureDrawn()) << c.name << ": no picture drawn again";
        EXPECT_EQ(0, CountPixelsBeyondNeighbours(DrawFrame(false), fromPictures, cloudPictureTolerance)) << c.name;
    }

    jet->Prop().SetAttitude(KxAtt3(0.0, 0.0, 0.0));
    jet->Prop().SetPosition(cloudPictureJetPosition + KxVec3(1000.0, 0.0, 0.0));
    DrawFrame(true);
    EXPECT_LT(drawnFirst, Pictures().GetNumPictureDrawn()) << "drawn again from the new place";
}

// The frame that draws a picture draws its whole rectangle; from the next frame on, the
// picture is drawn by its squares that show something, a part of them, and the frame is the
// same to the bit.
TEST_F(CloudPictureX11Test, OnceDrawnAPictureIsDrawnByItsSquaresThatShowSomething)
{
    int shown = 0, all = 0;
    const KxBitmap whole = DrawFrame(true);
    ASSERT_LT(0u, Pictures().GetPlaced().size());
    for (const WzCloudImpostors::Placed &p : Pictures().GetPlaced()) {
        EXPECT_FALSE(Pictures().GetTileCounts(p.cloud, shown, all)) << "cloud " << p.cloud << " in the frame that drew it";
    }
    const KxBitmap bySquares = DrawFrame(true);
    int shownTotal = 0, allTotal = 0;
    for (const WzCloudImpostors::Placed &p : Pictures().GetPlaced()) {
        ASSERT_TRUE(Pictures().GetTileCounts(p.cloud, shown, all)) << "cloud " << p.cloud;
        EXPECT_LT(0, shown) << "cloud " << p.cloud;
        shownTotal += shown;
        allTotal += all;
    }
    EXPECT_GT(allTotal * 3 / 4, shownTotal) << "most of the rectangles are clear";
    EXPECT_EQ(0, CountPixelsBeyond(whole, bySquares, 0));
}

// The clouds nearer than the far pictures' limit, or not wholly ahead, come from pictures of
// the view's pixels once the view stands still: not in the first frame, which has no frame
// before it (there they come from their particles or coarser pictures), but in the next one
// of the same view, which still looks as their particles do, and in the frames after it
// without being drawn again. Moved by a metre, the view no longer draws them so; and a cloud
// with an airplane in it stays drawn from its particles. A cloud 3.5 km ahead and above the
// eye joins the fixture's.
TEST_F(CloudPictureX11Test, NearCloudsComeFromPicturesWhileTheViewStandsStill)
{
    {
        KxRecordingOutput quiet;
        sim->GetFlightEnvironment().MakeSolidCloud(1, KxVec3(0.0, 0.0, 3500.0), 1.0, 1500.0, 2600.0, 3400.0);
    }
    const KxBitmap fromParticles = DrawFrame(false);
    DrawFrame(true);
    const std::vector<bool> far = FinePictures();
    const KxBitmap still = DrawFrame(true);
    const std::vector<bool> whileStill = FinePictures();
    std::vector<int> near;
    for (size_t i = 0; i < whileStill.size(); ++i) {
        EXPECT_TRUE(whileStill[i] || !far[i]) << "cloud " << i << " stays from its picture";
        if (whileStill[i] && !far[i]) {
            near.push_back((int)i);
        }
    }
    ASSERT_LT(0u, near.size()) << "the fixture has clouds too near for the far pictures";
    EXPECT_EQ(0, CountPixelsBeyondNeighbours(fromParticles, still, cloudPictureTolerance));
    const long long drawn = Pictures().GetNumPictureDrawn();
    EXPECT_EQ(0, CountPixelsBeyondNeighbours(fromParticles, DrawFrame(true), cloudPictureTolerance));
    EXPECT_EQ(drawn, Pictures().GetNumPictureDrawn()) << "kept while the view stands still";

    jet->Prop().SetPosition(cloudPictureJetPosition + KxVec3(1.0, 0.0, 0.0));
    DrawFrame(true);
    EXPECT_TRUE(far == FinePictures()) << "moved, the near clouds are no longer drawn from pictures of the view's pixels";
    DrawFrame(true);
    EXPECT_TRUE(whileStill == FinePictures()) << "and from them again once it stands still there";

    const WzSolidCloud &cloud = sim->GetFlightEnvironment().GetSolidClouds().GetCloud(near[0]);
    ASSERT_NE(nullptr, fixture.AddAirplane(*sim, "TEST_JET", cloud.GetCenter(), KxAtt3(0.0, 0.0, 0.0)));
    DrawFrame(true);
    DrawFrame(true);
    EXPECT_FALSE(Pictures().GetChosen()[(size_t)near[0]]) << "an airplane inside it";
}

// While the view moves, a near cloud that covers much of the pane is drawn every frame into a
// picture of pixels twice the view's and drawn from that, and looks as its particles do; a
// small one is drawn from its particles; once the view stands still, the near cloud's picture
// has the view's own pixels again. A large cloud 2.5 km ahead joins the fixture's.
TEST_F(CloudPictureX11Test, NearCloudsComeFromCoarserPicturesWhileTheViewMoves)
{
    {
        KxRecordingOutput quiet;
        sim->GetFlightEnvironment().MakeSolidCloud(1, cloudPictureJetPosition + KxVec3(0.0, 0.0, 2500.0), 1.0, 2400.0, 1500.0, 2600.0);
    }
    const int large = sim->GetFlightEnvironment().GetSolidClouds().GetNumCloud() - 1;
    const auto placedAs = [this](int cloud) {
        for (const WzCloudImpostors::Placed &p : Pictures().GetPlaced()) {
            if (p.cloud == cloud) {
                return p.pixelSize;
            }
        }
        return 0;
    };
    DrawFrame(true);
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        jet->Prop().SetPosition(cloudPictureJetPosition + KxVec3(0.0, 0.0, 5.0 * frame));
        const KxBitmap fromParticles = DrawFrame(false);
        const long long drawn = Pictures().GetNumPictureDrawn();
        const KxBitmap fromPictures = DrawFrame(true);
        EXPECT_EQ(WzCloudImpostors::movingPixelSize, placedAs(large));
        EXPECT_LT(drawn, Pictures().GetNumPictureDrawn()) << "drawn again for the frame";
        EXPECT_EQ(0, CountPixelsBeyondNeighbours(fromParticles, fromPictures, cloudPictureTolerance));
        EXPECT_LE(minCloudPixels, CountPixelsBeyond(fromParticles, DrawFrame(true), 0)) << "the view has moved on";
    }
    const std::vector<bool> &chosen = Pictures().GetChosen();
    int small = 0;
    for (size_t i = 0; i + 1 < chosen.size(); ++i) {
        const WzSolidCloud &cloud = sim->GetFlightEnvironment().GetSolidClouds().GetCloud((int)i);
        if ((cloud.GetCenter() - jet->GetPosition()).GetLength() - cloud.GetParticleReach() < WzCloudImpostors::nearestDistance) {
            EXPECT_FALSE(chosen[i]) << "the fixture's near cloud " << i << ": its particles shade too little of the pane";
            ++small;
        }
    }
    EXPECT_LT(0, small) << "the fixture has small near clouds";

    const KxBitmap fromParticles = DrawFrame(false);
    DrawFrame(true);
    const KxBitmap still = DrawFrame(true);
    EXPECT_EQ(1, placedAs(large)) << "standing still";
    EXPECT_EQ(0, CountPixelsBeyondNeighbours(fromParticles, still, cloudPictureTolerance));
}

// A large flat cloud whose base lies a few hundred metres over the eye, whose reach round its
// centre takes in the eye, comes from a coarse picture while the view moves under it, and
// looks as its particles do.
TEST_F(CloudPictureX11Test, ALargeCloudJustOverTheEyeComesFromACoarsePictureWhileTheViewMoves)
{
    const KxBitmap without = DrawFrame(false);
    {
        KxRecordingOutput quiet;
        sim->GetFlightEnvironment().MakeSolidCloud(1, cloudPictureJetPosition + KxVec3(0.0, 0.0, 1500.0), 1.0, 4000.0, 2700.0, 3000.0);
    }
    const int flat = sim->GetFlightEnvironment().GetSolidClouds().GetNumCloud() - 1;
    const WzSolidCloud &cloud = sim->GetFlightEnvironment().GetSolidClouds().GetCloud(flat);
    ASSERT_GT(cloud.GetParticleReach(), (cloud.GetCenter() - cloudPictureJetPosition).GetLength()) << "the reach takes in the eye";
    ASSERT_LE(minCloudPixels, CountPixelsBeyond(without, DrawFrame(false), 0)) << "the cloud is in the view";
    DrawFrame(true);
    for (int frame = 1; frame <= 2; ++frame) {
        SCOPED_TRACE(frame);
        jet->Prop().SetPosition(cloudPictureJetPosition + KxVec3(0.0, 0.0, 5.0 * frame));
        const KxBitmap fromParticles = DrawFrame(false);
        const KxBitmap fromPictures = DrawFrame(true);
        const std::vector<WzCloudImpostors::Placed> &placed = Pictures().GetPlaced();
        const auto it = std::find_if(placed.begin(), placed.end(), [flat](const WzCloudImpostors::Placed &p) { return p.cloud == flat; });
        ASSERT_NE(placed.end(), it) << "drawn from a picture";
        EXPECT_EQ(WzCloudImpostors::movingPixelSize, it->pixelSize);
        EXPECT_EQ(0, CountPixelsBeyondNeighbours(fromParticles, fromPictures, cloudPictureTolerance));
    }
}

// A large far cloud comes from a coarse picture while the view flies past it fast enough to
// draw its picture again within a few frames, and looks as its particles do; the coarse
// picture stays while the view creeps on within what it shows; once the view stands still,
// the cloud comes from a picture of the view's own pixels again. A cloud 8 km ahead, whose
// particles all lie beyond the far pictures' limit, joins the fixture's.
TEST_F(CloudPictureX11Test, ALargeFarCloudComesFromACoarsePictureWhileTheViewFliesPastIt)
{
    {
        KxRecordingOutput quiet;
        sim->GetFlightEnvironment().MakeSolidCloud(1, cloudPictureJetPosition + KxVec3(0.0, 0.0, 8000.0), 1.0, 7500.0, 1500.0, 2500.0);
    }
    const int large = sim->GetFlightEnvironment().GetSolidClouds().GetNumCloud() - 1;
    const WzSolidCloud &cloud = sim->GetFlightEnvironment().GetSolidClouds().GetCloud(large);
    ASSERT_LT(WzCloudImpostors::nearestDistance, (cloud.GetCenter() - cloudPictureJetPosition).GetLength() - cloud.GetParticleReach());
    const auto placedAs = [this, large]() {
        for (const WzCloudImpostors::Placed &p : Pictures().GetPlaced()) {
            if (p.cloud == large) {
                return p.pixelSize;
            }
        }
        return 0;
    };
    KxVec3 at = cloudPictureJetPosition;
    const auto flyTo = [&](const KxVec3 &to) {
        at = to;
        jet->Prop().SetPosition(at);
    };
    DrawFrame(true);
    ASSERT_EQ(1, placedAs()) << "the first frame has no frame before it";
    for (int frame = 1; frame <= 2; ++frame) {
        SCOPED_TRACE(frame);
        flyTo(at + KxVec3(200.0, 0.0, 0.0));
        const KxBitmap fromParticles = DrawFrame(false);
        const KxBitmap fromPictures = DrawFrame(true);
        EXPECT_EQ(WzCloudImpostors::movingPixelSize, placedAs());
        EXPECT_EQ(0, CountPixelsBeyondNeighbours(fromParticles, fromPictures, cloudPictureTolerance));
    }
    const long long drawn = Pictures().GetNumPictureDrawn();
    for (int frame = 1; frame <= 2; ++frame) {
        SCOPED_TRACE(frame);
        flyTo(at + KxVec3(3.0, 0.0, 0.0));
        DrawFrame(true);
        EXPECT_EQ(WzCloudImpostors::movingPixelSize, placedAs()) << "creeping on";
    }
    EXPECT_EQ(drawn, Pictures().GetNumPictureDrawn()) << "no picture drawn again while the view creeps on";
    const KxBitmap fromParticles = DrawFrame(false);
    const KxBitmap still = DrawFrame(true);
    EXPECT_EQ(1, placedAs()) << "standing still";
    EXPECT_LT(drawn, Pictures().GetNumPictureDrawn());
    EXPECT_EQ(0, CountPixelsBeyondNeighbours(fromParticles, still, cloudPictureTolerance));
}

// After the notices of a lost and re-made context, as the application gives them, the
// pictures are drawn again and the frame is the same.
TEST_F(CloudPictureX11Test, AfterALostContextThePicturesAreDrawnAgain)
{
    const KxBitmap before = DrawFrame(true);
    const long long drawnFirst = Pictures().GetNumPictureDrawn();
    {
        KxRecordingOutput quiet;
        WzReinitializeOpenGL();
        WzSetFont("", 12);
    }
    KxGLBufferManager::GetSharedBufferManager().ContextLost();
    WzCommonTexture::GetCommonTexture()->GetTextureManager().ContextLost();
    KxGLColorTarget::ContextLost();
    const KxBitmap after = DrawFrame(true);
    EXPECT_EQ(2 * drawnFirst, Pictures().GetNumPictureDrawn());
    EXPECT_EQ(0, CountPixelsBeyond(before, after, 0));
}

}  // namespace
