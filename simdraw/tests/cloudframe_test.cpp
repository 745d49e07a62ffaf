/*
 * Checks which way solid clouds are drawn in a frame, and how wide the view cone is for a pane's
 * shape. The fixture builds a simulation and a frame drawing whose cloud and particle steps write
 * to a recording device. DrawView places the main window's view, clears the record and draws one
 * screen, so what is read afterwards belongs to that draw alone. The view cone test needs no
 * fixture, as it calls a static function on a projection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/wzcockpitindicationset.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/kxglparticlemanager.h"
#include "sim/tests/simulation_support.h"
#include "simdraw/tests/simdraw_support.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightenvironment.h"

// The solid clouds in a view of the frame drawing: as particles of the view's batch when
// "SMKPARTCL" is on, else as meshes in every depth slice.

namespace {

// The recording frame that also records the solid clouds' slice drawing and the size of the
// particle batch it is given.
class CloudRecordingFrame : public RecordingFrameDrawing {
public:
    CloudRecordingFrame(WzSimulation &sim, RecordingSimDrawDevice &rec) : RecordingFrameDrawing(sim, rec), rec(rec) {}
    void SimDrawSolidClouds(const ActualViewMode &, const WzProjection &) override { rec.Record("SolidClouds"); }
    // The batch size becomes the call's first value; an empty batch is recorded too, with 0.
    void SimDrawParticles(const KxGLParticleManager &particles, const DepthSlice &) override { rec.Record("Particles", {(double)particles.GetNumParticle()}); }

private:
    RecordingSimDrawDevice &rec;
};

class CloudFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WzSetWindowSizeWithoutWindow(800, 600);
        sim = fixture.MakeSimulation();
        frame.reset(new CloudRecordingFrame(*sim, maker.device));
    }
    void TearDown() override
    {
        // The frame was built on *sim, so it goes before the simulation.
        frame.reset();
        sim.reset();
        WzSetWindowSizeWithoutWindow(0, 0);
    }
    // One view from 5 km south of the origin at 3000 m, looking north.
    void DrawView(void)
    {
        WzFlightViews::ActualViewMode &view = sim->GetViews().GetMainWindowActualViewMode();
        view.viewPoint = KxVec3(0.0, 3000.0, -5000.0);
        view.viewAttitude = KxAtt3(0.0, 0.0, 0.0);
        // MultiplyInverse works on the matrix it finds, so a new one is put in first; otherwise a
        // second DrawView would build on the first one's matrix.
        view.viewMatrix = KxMatrix4x4();
        view.viewMatrix.MultiplyInverse(view.viewPoint, view.viewAttitude);
        maker.device.Clear();
        frame->SimDrawScreen(set, WzFrameOptions(), view);
    }

    RecordingDrawingMaker maker;
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    std::unique_ptr<CloudRecordingFrame> frame;
    WzCockpitIndicationSet set;
    KxRecordingOutput output;
};

TEST_F(CloudFrameTest, SolidCloudsAsParticlesOrInEverySliceAsMeshes)
{
    // A fixed seed makes the random numbers repeat from run to run.
    WzSeedRandom(6);
    sim->GetFlightEnvironment().MakeSolidCloud(2, KxVec3(0.0, 0.0, 0.0), 2000.0, 2000.0, 2600.0, 3400.0);
    const long particles = sim->GetFlightEnvironment().GetSolidClouds().GetCloud(0).GetParticle().GetN() +
                           sim->GetFlightEnvironment().GetSolidClouds().GetCloud(1).GetParticle().GetN();
    // Without particles the comparison with the batch size below would prove nothing.
    ASSERT_LT(0, particles);
    sim->GetConfig().zbuffQuality = 2;  // three slices

    sim->GetConfig().useParticle = KXTRUE;
    DrawView();
    EXPECT_EQ(0, maker.device.Count("SolidClouds"));
    const std::vector<RecordedCall> batch = maker.device.Find("Particles");
    // One call for each slice. This is an ASSERT because batch[0] is read next.
    ASSERT_EQ(3u, batch.size());
    EXPECT_EQ((double)particles, batch[0].v[0]) << "every particle of the clouds in view";

    sim->GetConfig().useParticle = KXFALSE;
    DrawView();
    EXPECT_EQ(3, maker.device.Count("SolidClouds"));
    // The batch is still handed over with particles off, but it is empty, so the clouds are not
    // drawn both ways.
    EXPECT_EQ(0.0, maker.device.Find("Particles")[0].v[0]);
    // The meshes come after the cloud layer and before the shadows.
    EXPECT_LT(maker.device.IndexOf("CloudLayer"), maker.device.IndexOf("SolidClouds"));
    EXPECT_LT(maker.device.IndexOf("SolidClouds"), maker.device.IndexOf("Shadow"));
}

TEST(CloudFrame, TheViewConeCoversTheWiderSideOfThePane)
{
    WzProjection prj;
    prj.halfFovTangent = 0.5;
    // The tangent given is that of half the height. A pane of 800 by 600 widens it to 0.5 * 800 /
    // 600 = 0.667, a tall or square one keeps 0.5, and so does a height of 0, which cannot be
    // divided by.
    const struct {
        int w, h;
        double tangent;
    } cases[] = {{800, 600, 0.5 * 800.0 / 600.0}, {600, 800, 0.5}, {100, 100, 0.5}, {100, 0, 0.5}};
    for (const auto &c : cases) {
        prj.viewportWidth = c.w;
        prj.viewportHeight = c.h;
        EXPECT_DOUBLE_EQ(c.tangent, WzSimFrameDrawing::ViewConeTangent(prj)) << c.w << "x" << c.h;
    }
}

}  // namespace
