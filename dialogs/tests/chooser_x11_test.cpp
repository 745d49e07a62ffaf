// The choosers drawn under the software renderer on the sample data: the aircraft chooser
// with its preview of a sample type in the fixed start attitude inside its frame, and the field chooser over
// the top-down picture of AOMORI with the cross at a carrier start, each against its
// reference picture; the new-flight dialog over the top-down picture of AOMORI with the
// player's aircraft; the endurance dialog over the field it reloads once the selection has
// rested, with its aircraft and stores; the ground-object start dialog's cross on the chosen object; the
// script's SELECT and CLICK reach them by their idents; the aircraft picture's two distance
// rules; each sample field's picture in its own colours, whatever a flight shared before.
#include "platform/tests/x11_support.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/shared/wzfilename.h"
#include "app/wzflightconfig.h"
#include "app/wzoption.h"

#include "base/tests/kxrecordingoutput.h"
#include "dialogs/tests/chooser_window_fixture.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzcreatenewsimulationingroundobjectdialogclass.h"
#include "dialogs/wzguichooseaircraft.h"
#include "dialogs/wzguichoosefield.h"
#include "dialogs/wzguimissiondialogs.h"
#include "dialogs/wzguinewflightdialogclass.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguicanvas.h"
#include "platform/wztimer.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "scenery/kxscenery.h"
#include "weapon/wzweaponholder.h"
#include "world/wzfield.h"

namespace {

const int chooserWidth = 1024, chooserHeight = 640;
// Edges of lit triangles and text may fall one step either way between software renderers.
const int chooserTolerance = 8;

struct ChooserWindow {
    static constexpr const char *title = "Chooser preview test";
};

class ChooserX11Test : public ChooserWindowTest<ChooserWindow> {
protected:
    // One frame of the dialog on a black window.
    static void Frame(const WzGuiDialog &dlg)
    {
        ClearDrawing(0, 0, 0, 1);
        UseWindowPixelDrawing();
        dlg.Show(nullptr);
    }
    // The drawn pixels of a rectangle given from the window's top left.
    static KxBitmap Region(int x, int top, int w, int h) { return ReadDrawnPixels(x, chooserHeight - top - h, w, h); }
};

TEST_F(ChooserX11Test, TheAircraftChooserShowsItsTypeWithStoresInItsFrame)
{
    WzGuiChooseAircraft dlg;
    ASSERT_EQ(KXOK, dlg.Create(&sample.World(), WzGuiChooseAircraftOption(), 1));
    canvas.AttachModalDialog(&dlg);
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("SELECT $activeModalDialog airList F-16_FIGHTING_FALCON")));
    // The preview waits until the list has rested 1 s after the selection.
    const int selected = WzGuiClock();
    while ((unsigned int)WzGuiClock() <= dlg.airList->GetLastChangeClock() + 1000u && WzGuiClock() - selected < 60000) {
        WzSleep(50);
    }
    Frame(dlg);
    // The preview inside the frame under the list.
    int x0 = 0, y0 = 0, w = 0, h = 0;
    dlg.GetPreviewArea(x0, y0, w, h);
    ASSERT_LT(0, w * h);
    EXPECT_TRUE(MatchesReferenceIn(Region(x0, y0, w, h), KX_TEST_DATA_DIR, "chooser_aircraft", chooserTolerance));

    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("CLICK $activeModalDialog ok")));
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    EXPECT_EQ("F-16_FIGHTING_FALCON", std::string(dlg.selectedAirplane.Txt()));
    EXPECT_EQ(1, dlg.GetResult());
}

TEST_F(ChooserX11Test, TheFieldChooserShowsAomoriFromAboveWithTheCarrierStartMarked)
{
    WzGuiChooseField dlg;
    dlg.Create(&sample.World());
    canvas.AttachModalDialog(&dlg);
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("SELECT $activeModalDialog fieldList HEATHROW")));
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("SELECT $activeModalDialog fieldList AOMORI")));  // a change: the reload is scheduled
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("SELECT $activeModalDialog startPosList CARRIER_CAT1")));
    EXPECT_EQ(KXFALSE, dlg.IsStartPosMarkerValid());  // the carrier is not in the preview yet
    // The drawing reads the field once the highlight has rested 500 ms, and finds the carrier.
    const int selected = WzGuiClock();
    while (dlg.IsStartPosMarkerValid() != KXTRUE && WzGuiClock() - selected < 60000) {
        Frame(dlg);
        WzSleep(50);
    }
    ASSERT_EQ(KXTRUE, dlg.IsStartPosMarkerValid());
    Frame(dlg);
    // The cross at the carrier's catapult, east of the terrain's edge.
    EXPECT_TRUE(MatchesReferenceIn(Region(700, 360, 324, 130), KX_TEST_DATA_DIR, "chooser_field", chooserTolerance));

    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("CLICK $activeModalDialog ok")));
    EXPECT_EQ(1, dlg.closedByOk);
    EXPECT_EQ("AOMORI", std::string(dlg.selectedField.Txt()));
    EXPECT_EQ("CARRIER_CAT1", std::string(dlg.selectedStartPos.Txt()));
}

// The new-flight dialog on the sample data: a change of field to AOMORI through the script
// reloads the top-down picture behind the dialog, with the player's aircraft at its fixed
// distance in the upper right; the script's CLICK opens the aircraft chooser from it.
TEST_F(ChooserX11Test, TheNewFlightDialogShowsItsFieldAndAircraftBehindItsItems)
{
    WzGuiNewFlightDialogClass dlg;
    OpenNewFlightDialog(dlg);
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("SELECT $activeModalDialog fieldList AOMORI")));
    EXPECT_EQ("AOMORI", std::string(dlg.info.fieldName.Txt()));
    Frame(dlg);
    // The aircraft above the end of the start cross, the terrain's east edge and the dialog's.
    EXPECT_TRUE(MatchesReferenceIn(Region(640, 120, 320, 280), KX_TEST_DATA_DIR, "newflight_field", chooserTolerance));

    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("CLICK $activeModalDialog playerAirBtn")));
    ASSERT_EQ(dlg.chooseAircraft.get(), canvas.GetActiveModalDialog());
    EXPECT_EQ("F-16_FIGHTING_FALCON", std::string(dlg.chooseAircraft->airList->GetSelectedString().Txt()));
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("CLICK $activeModalDialog ok")));
    EXPECT_EQ(&dlg, canvas.GetActiveModalDialog());
    EXPECT_EQ("Aircraft: F-16_FIGHTING_FALCON", std::string(dlg.airplaneLabel->GetText().Txt()));
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("CLICK $activeModalDialog flynow")));
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    EXPECT_EQ(1, dlg.info.flyNow);
}

// The endurance dialog opens over HEATHROW with the F-16 and its stores; a change of field
// to AOMORI is drawn only once the selection has rested half a second.
TEST_F(ChooserX11Test, TheEnduranceDialogShowsTheRestedFieldAndItsAircraftBehindItsItems)
{
    WzFlightConfig cfg;
    cfg.defField.Set("HEATHROW");
    cfg.defAirplane.Set("F-16_FIGHTING_FALCON");
    WzGuiEnduranceModeDialog dlg;
    {
        KxRecordingOutput quiet;
        dlg.Make(&sample.World(), 1);
        dlg.Initialize(&sample.World(), cfg);
    }
    canvas.AttachModalDialog(&dlg);
    ASSERT_LT(0, (int)dlg.airplane.weaponCfg.GetN());
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("SELECT $activeModalDialog fieldList AOMORI")));
    const int selected = WzGuiClock();
    ASSERT_NE(0u, dlg.fieldChangeClock);
    while (dlg.fieldChangeClock != 0 && WzGuiClock() - selected < 60000) {
        Frame(dlg);
        WzSleep(50);
    }
    ASSERT_EQ(0u, dlg.fieldChangeClock);
    EXPECT_LE(500, WzGuiClock() - selected) << "not reloaded before the selection rested";
    Frame(dlg);
    // The aircraft with its four missiles at its fixed distance, right of the dialog's edge.
    EXPECT_TRUE(MatchesReferenceIn(Region(600, 110, 360, 180), KX_TEST_DATA_DIR, "endurance_dialog", chooserTolerance));
}

// The pixels of a picture that are about white.
int WhitePixels(const KxBitmap &bmp)
{
    return CountPixels(bmp, [](const unsigned char *p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
}

// The ground-object start dialog on AOMORI: choosing one of the objects the user may drive
// puts a white cross on it in the field picture; a change of field takes it away.
TEST_F(ChooserX11Test, TheGroundObjectDialogCrossesTheChosenObject)
{
    WzFlightConfig cfg;
    cfg.defField.Set("AOMORI");
    WzCreateNewSimulationInGroundObjectDialogClass dlg;
    {
        KxRecordingOutput quiet;  // the listed objects' positions
        dlg.Make(&sample.World(), KXFALSE);
        dlg.Initialize(cfg);
    }
    canvas.AttachModalDialog(&dlg);
    ASSERT_LT(0, dlg.gndObjList->GetNumChoice());
    KxString first;
    ASSERT_EQ(KXTRUE, dlg.gndObjList->GetString(first, 0));
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString((std::string("SELECT $activeModalDialog gndObjList ") + first.Txt()).c_str())));
    KxVec3 cross;
    ASSERT_EQ(KXTRUE, dlg.NeedToDrawGndObjCursor(cross));
    Frame(dlg);
    // The cross at the dialog's right edge, north-west of the runway.
    EXPECT_TRUE(MatchesReferenceIn(Region(500, 280, 300, 100), KX_TEST_DATA_DIR, "groundobject_cross", chooserTolerance));
    EXPECT_LT(200, WhitePixels(Region(500, 280, 300, 100)));

    KxRecordingOutput quiet;
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("SELECT $activeModalDialog fieldList HEATHROW")));
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("SELECT $activeModalDialog fieldList AOMORI")));  // the same picture, nothing chosen
    Frame(dlg);
    EXPECT_EQ(0, WhitePixels(Region(500, 280, 300, 100)));
    EXPECT_EQ(KXFALSE, dlg.okBtn->GetEnabled());
}

// The base's pictures alone.
class PreviewDialog : public WzGuiDialogWithFieldAndAircraft {};

// The pixels of the window that are not black.
int LitPixels(void)
{
    return CountPixels(ReadDrawnPixels(0, 0, chooserWidth, chooserHeight), [](const unsigned char *p) { return p[0] > 8 || p[1] > 8 || p[2] > 8; });
}

// The aircraft picture alone on a black window; its lit pixels.
int AirplanePixels(const WzGuiDialogWithFieldAndAircraft &dlg, WzWorld &world, const char *type, KXBOOL fixedDistance)
{
    ClearDrawing(0, 0, 0, 1);
    dlg.DrawAirplane(&world, type, KxAtt3(0.5, 0.1, 0.0), 0, nullptr, fixedDistance);
    return LitPixels();
}

TEST_F(ChooserX11Test, AtTheFixedDistanceALargeTypeLooksLargerAndOtherwiseBothFillTheView)
{
    PreviewDialog dlg;
    const int fighterFixed = AirplanePixels(dlg, sample.World(), "F-16_FIGHTING_FALCON", KXTRUE);
    const int airlinerFixed = AirplanePixels(dlg, sample.World(), "B737-800", KXTRUE);
    const int fighter = AirplanePixels(dlg, sample.World(), "F-16_FIGHTING_FALCON", KXFALSE);
    const int airliner = AirplanePixels(dlg, sample.World(), "B737-800", KXFALSE);
    EXPECT_GT(fighterFixed, 100);
    EXPECT_GT(airlinerFixed, 3 * fighterFixed);  // 60 m away each: the airliner's span is about three times the fighter's
    EXPECT_LT(fighter, 2 * airliner);            // 2.2 radii away each: about the same part of the view
    EXPECT_LT(airliner, 2 * fighter);
    EXPECT_EQ(0, AirplanePixels(dlg, sample.World(), "NO_SUCH_TYPE", KXFALSE));
}

// The pixels of a picture within tolerance steps of a colour in each of red, green and blue.
int PixelsOfColour(const KxBitmap &bmp, const unsigned char rgb[3], int tolerance = 8)
{
    return CountPixels(bmp, [rgb, tolerance](const unsigned char *p) {
        return abs(p[0] - rgb[0]) <= tolerance && abs(p[1] - rgb[1]) <= tolerance && abs(p[2] - rgb[2]) <= tolerance;
    });
}

// Each sample field from above as the set-up dialogs draw it, on a black window: the land
// about in its own colour (lit from above: the terrain's colour at sea level, or the field's
// ground colour where it has no terrain) over most of the picture and its runways and aprons
// in a grey that can be seen, the same picture whether a flight had shared its ground tile
// with the sceneries before or not.
TEST_F(ChooserX11Test, TheFieldPictureKeepsTheFieldsOwnColoursWhateverWasDrawnBefore)
{
    KxTextureManager *const sharedBefore = KxScenery::commonTexManPtr;
    const struct {
        const char *what;
        bool flightDrawnBefore;
    } before[] = {{"nothing shared before", false}, {"after a flight shared its ground tile", true}};
    for (const char *name : {"AOMORI", "ATSUGI_AIRBASE", "HEATHROW"}) {
        SCOPED_TRACE(name);
        KxScenery field;
        ASSERT_NE(0, sample.World().GetFieldVisual(field, name));
        WzGuiDialogWithFieldAndAircraft::MakeMapsVisibleAtAnyDistance(field);
        const KxScenery::EvgItem *terrain = field.FindNextElevationGrid(nullptr);
        const KxColor c = terrain != nullptr ? terrain->value.evg.ColorByElevation(0.0) : field.GetGroundColor();
        const unsigned char land[3] = {(unsigned char)c.Ri(), (unsigned char)c.Gi(), (unsigned char)c.Bi()};
        KxBitmap first;
        for (const auto &b : before) {
            SCOPED_TRACE(b.what);
            KxScenery::commonTexManPtr = nullptr;
            if (b.flightDrawnBefore) {
                WzField::ShareCommonTextures();
                ASSERT_EQ(KXTRUE, KxScenery::IsGroundTextureReady());
            }
            ClearDrawing(0, 0, 0, 1);
            WzGuiDialogWithFieldAndAircraft::DrawFieldFromAbove(field, KXFALSE, {});
            const KxBitmap drawn = ReadDrawnPixels(0, 0, chooserWidth, chooserHeight);
            EXPECT_LT(chooserWidth * chooserHeight / 2, PixelsOfColour(drawn, land, 16)) << "the land is not in its own colour";
            EXPECT_LT(300, VisibleGreyPixels(drawn)) << "no runway to be seen";
            if (b.flightDrawnBefore) {
                EXPECT_EQ(0, CountPixelsBeyond(first, drawn, 0)) << "the picture depends on what was drawn before";
            } else {
                first = drawn;
            }
        }
    }
    KxScenery::commonTexManPtr = sharedBefore;
}

// The option file holds USEMAPPREVIEW FALSE while it lives, and is gone afterwards, so that
// the other dialogs of the process find the default again.
class NoMapPreviewOption {
public:
    NoMapPreviewOption()
    {
        WzOption option;
        option.useMapPreview = KXFALSE;
        KxWString fn;
        fn.SetUTF8String(file.c_str());
        saved = option.Save(fn.Txt());
    }
    ~NoMapPreviewOption() { WzTestFreshConfigFile(WzGetOptionFile); }
    KXRESULT saved = KXERR;

private:
    const std::string file = WzTestFreshConfigFile(WzGetOptionFile);
};

// The new-flight dialog over AOMORI, with and without the map preview: without it neither
// the field's picture nor the start cross is drawn behind the items, while the aircraft is.
TEST_F(ChooserX11Test, WithoutTheMapPreviewTheNewFlightDialogDrawsOnlyItsAircraft)
{
    const struct {
        const char *what;
        bool preview;
    } cases[] = {{"the default option", true}, {"USEMAPPREVIEW FALSE", false}};
    unsigned char ground[3] = {0, 0, 0};  // the field's colour in the corner of the picture with the preview
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<NoMapPreviewOption> option(c.preview ? nullptr : new NoMapPreviewOption);
        ASSERT_TRUE(option == nullptr || option->saved == KXOK);
        WzGuiNewFlightDialogClass dlg;
        OpenNewFlightDialog(dlg);
        EXPECT_EQ(c.preview ? KXTRUE : KXFALSE, dlg.UsesMapPreview());
        ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("SELECT $activeModalDialog fieldList AOMORI")));
        Frame(dlg);
        const KxBitmap behind = Region(640, 120, 320, 280);    // the aircraft over the terrain, north of the runway
        const KxBitmap crossLine = Region(840, 407, 120, 12);  // the start cross's east arm, beyond the runway's end
        if (c.preview) {
            std::copy(behind.GetRGBAPixelPointer(319, 0), behind.GetRGBAPixelPointer(319, 0) + 3, ground);
            ASSERT_GT(ground[1], ground[0] + 20) << "the terrain's green";
            EXPECT_LT(320 * 280 / 2, PixelsOfColour(behind, ground));
            EXPECT_LT(40, WhitePixels(crossLine));
        } else {
            EXPECT_EQ(0, PixelsOfColour(behind, ground));
            EXPECT_EQ(0, WhitePixels(crossLine));
            EXPECT_TRUE(MatchesReferenceIn(behind, KX_TEST_DATA_DIR, "newflight_nopreview", chooserTolerance));
        }
        EXPECT_LT(5000, LitPixels()) << "the aircraft and the dialog";
        canvas.DetachModalDialog();
    }
}

}  // namespace
