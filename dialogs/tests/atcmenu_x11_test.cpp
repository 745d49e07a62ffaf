// The air-traffic-control menus drawn under the software renderer as the simulation draws
// its in-flight dialog: at the window's top left, half transparent over the flight's picture.
#include <gtest/gtest.h>

#include "base/tests/kxrecordingoutput.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzguiatcdialogs.h"
#include "gui/tests/gui_support.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "sim/tests/navfield_support.h"

namespace {

const char *const atcMenuTitle = "ATC menu test";
const int atcMenuWidth = 400, atcMenuHeight = 320;
const int atcMenuTolerance = 8;  // text edges may fall one step either way between software renderers

// The player's jet over the navigation field, seven carriers with an ILS north of it.
class AtcMenuX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(atcMenuTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseGuiScheme(0);
        player = flight.AddAirplane("PLAYER", KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 6.0, WZFLYING);
        player->Prop().SetVelocity(KxVec3(0.0, 0.0, 120.0));  // north, as it faces
        ASSERT_EQ(KXTRUE, flight.Sim().SetPlayerAirplane(player, KXFALSE));
        const char *const names[] = {"RW28", "RW10", "NORTH", "CARRIER_A", "CARRIER_B", "HARBOUR", "ISLAND"};
        for (int i = 0; i < 7; ++i) {
            ASSERT_NE(nullptr, flight.AddCarrier(names[i], KxVec3(0.0, 0.0, 9260.0 * (i + 1)), KxAtt3(), 1e6));
        }
    }
    // One frame of the menu over a sky-blue picture, compared with the reference.
    static void ExpectFrame(const WzGuiDialog &dlg, const char *reference)
    {
        ASSERT_LE(dlg.GetLeftX() + dlg.GetWidth(), atcMenuWidth);
        ASSERT_LE(dlg.GetTopY() + dlg.GetHeight(), atcMenuHeight);
        ClearDrawing(0.0f, 0.5f, 0.75f, 1.0f);
        UseWindowPixelDrawing();
        dlg.Show(nullptr);
        EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, atcMenuWidth, atcMenuHeight), KX_TEST_DATA_DIR, reference, atcMenuTolerance));
        EXPECT_TRUE(PixelNear(DrawnPixel(atcMenuWidth - 2, 1), Rgba{0, 128, 191, 255}, 2)) << "the flight untouched beside it";
    }

    KxRecordingOutput quiet;
    NavFlight flight;
    WzAirplane *player = nullptr;
};

// The first page of five facilities with their distances, the page buttons and the cancel line.
TEST_F(AtcMenuX11Test, TheApproachListShowsTheNearestFacilitiesWithTheirDistances)
{
    WzGuiSelectApproachDialog list;
    list.Make(&flight.Sim());
    list.UpdateDialog();
    ExpectFrame(list, "atc_approach_list");
}

// Under control on an ILS approach heading for its final fix: the four numbered requests.
TEST_F(AtcMenuX11Test, TheRequestMenuShowsTheRequestsUnderControl)
{
    ASSERT_EQ(KXOK, PutUnderAtcControl(
                        flight.Sim(), *player,
                        {"DEFATC", "FIX WAYPOINT 1m 2m 3m", "FIX WAYPOINT 4m 5m 6m", "NEXTFIX 0", "APPROACH", "TYPE \"ILS\"", "ENDAPPROACH", "ENDATC"}));
    WzGuiAtcRequestDialog menu;
    menu.Make(&flight.Sim());
    ExpectFrame(menu, "atc_request_menu");
}

}  // namespace
