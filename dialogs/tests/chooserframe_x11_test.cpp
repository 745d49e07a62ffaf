// The aircraft chooser opened from the new-flight dialog in the program's default 960x720
// window, on the sample data: the chooser fits the window, its 3D preview stays inside the
// frame of its Aircraft page, and the new-flight dialog's field picture behind it shows the
// field's runways rather than an empty ground colour.
#include "platform/tests/x11_support.h"

#include <string>

#include "app/wzflightconfig.h"

#include "dialogs/tests/chooser_window_fixture.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzguichooseaircraft.h"
#include "dialogs/wzguinewflightdialogclass.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguicanvas.h"
#include "gui/wzguistatic.h"
#include "platform/wztimer.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "weapon/wzweaponholder.h"

namespace {

const int windowWidth = 960, windowHeight = 720;
// Edges of lit triangles and text may fall one step either way between software renderers.
const int frameTolerance = 8;

// A rectangle of the window, from its top left.
struct Rect {
    int x, y, w, h;
};

struct FrameWindow {
    static constexpr const char *title = "Aircraft chooser frame test";
};

class ChooserFrameX11Test : public ChooserWindowTest<FrameWindow> {
protected:
    void SetUp() override
    {
        ChooserWindowTest<FrameWindow>::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        OpenNewFlightDialog(newFlight);
    }
    // The whole window drawn as the program draws it, on black.
    KxBitmap Frame(void)
    {
        ClearDrawing(0, 0, 0, 1);
        UseWindowPixelDrawing();
        canvas.Show();
        return ReadDrawnPixels(0, 0, windowWidth, windowHeight);
    }
    // The aircraft chooser opened by the new-flight dialog's button, once its list has rested
    // long enough for the preview to be drawn.
    WzGuiChooseAircraft &OpenRestedChooser(void)
    {
        EXPECT_EQ(KXOK, canvas.ProcessCommand(KxString("CLICK $activeModalDialog playerAirBtn")));
        WzGuiChooseAircraft &chooser = *newFlight.chooseAircraft;
        EXPECT_EQ(&chooser, canvas.GetActiveModalDialog());
        const int opened = WzGuiClock();
        while ((unsigned int)WzGuiClock() <= chooser.airList->GetLastChangeClock() + 1000u && WzGuiClock() - opened < 60000) {
            WzSleep(50);
        }
        return chooser;
    }
    // A rectangle given from the window's top left, cut from a window picture.
    static KxBitmap Cut(const KxBitmap &window, const Rect &r)
    {
        KxBitmap part;
        part.PrepareBitmap(r.w, r.h);
        for (int y = 0; y < r.h; ++y) {
            for (int x = 0; x < r.w; ++x) {
                const unsigned char *p = window.GetRGBAPixelPointer(r.x + x, windowHeight - r.y - r.h + y);
                unsigned char *q = part.GetEditableRGBAPixelPointer(x, y);
                for (int c = 0; c < 4; ++c) {
                    q[c] = p[c];
                }
            }
        }
        return part;
    }
    static Rect PreviewArea(const WzGuiChooseAircraft &chooser)
    {
        Rect r{0, 0, 0, 0};
        chooser.GetPreviewArea(r.x, r.y, r.w, r.h);
        return r;
    }

    WzGuiNewFlightDialogClass newFlight;
};

// The pixels of the window picture whose colour differs by more than the tolerance, split
// into those inside and those outside r.
struct Differences {
    int inside = 0, outside = 0;
};

Differences CompareWindows(const KxBitmap &a, const KxBitmap &b, const Rect &r)
{
    Differences d;
    for (int y = 0; y < windowHeight; ++y) {
        for (int x = 0; x < windowWidth; ++x) {
            const unsigned char *p = a.GetRGBAPixelPointer(x, windowHeight - 1 - y), *q = b.GetRGBAPixelPointer(x, windowHeight - 1 - y);
            KXBOOL differs = KXFALSE;
            for (int c = 0; c < 3; ++c) {
                differs = (abs((int)p[c] - (int)q[c]) > frameTolerance ? KXTRUE : differs);
            }
            if (differs == KXTRUE) {
                const KXBOOL in = (r.x <= x && x < r.x + r.w && r.y <= y && y < r.y + r.h) ? KXTRUE : KXFALSE;
                ++(in == KXTRUE ? d.inside : d.outside);
            }
        }
    }
    return d;
}

TEST_F(ChooserFrameX11Test, TheChooserFitsTheWindowWithItsPreviewFrame)
{
    WzGuiChooseAircraft &chooser = OpenRestedChooser();
    ASSERT_NE(nullptr, chooser.previewFrame);
    EXPECT_LE(0, chooser.GetLeftX());
    EXPECT_LE(0, chooser.GetTopY());
    EXPECT_LE(chooser.GetLeftX() + chooser.GetWidth(), windowWidth);
    EXPECT_LE(chooser.GetTopY() + chooser.GetHeight(), windowHeight);
    // The frame lies inside the dialog, below the search box, and is sized to the window.
    const WzGuiStatic &frame = *chooser.previewFrame;
    EXPECT_LE(chooser.GetLeftX(), frame.GetX0());
    EXPECT_LE(frame.GetX0() + frame.GetWidth(), chooser.GetLeftX() + chooser.GetWidth());
    EXPECT_LE(chooser.searchBox->GetY0() + chooser.searchBox->GetHeight(), frame.GetY0());
    EXPECT_LE(frame.GetY0() + frame.GetHeight(), chooser.GetTopY() + chooser.GetHeight());
    EXPECT_LE(windowWidth / 2, frame.GetWidth());
    EXPECT_LE(windowHeight / 4, frame.GetHeight());
    const Rect area = PreviewArea(chooser);
    EXPECT_LT(frame.GetX0(), area.x);
    EXPECT_LT(frame.GetY0(), area.y);
    EXPECT_LT(area.x + area.w, frame.GetX0() + frame.GetWidth());
    EXPECT_LT(area.y + area.h, frame.GetY0() + frame.GetHeight());
}

TEST_F(ChooserFrameX11Test, ThePreviewIsDrawnOnlyInsideItsFrame)
{
    WzGuiChooseAircraft &chooser = OpenRestedChooser();
    ASSERT_NE(nullptr, chooser.previewFrame);
    const KxBitmap withPreview = Frame();
    const Rect inside = PreviewArea(chooser);
    ASSERT_LT(0, inside.w * inside.h);
    // The inside of the frame, the F-16 with its stores in the middle.
    EXPECT_TRUE(MatchesReferenceIn(Cut(withPreview, inside), KX_TEST_DATA_DIR, "chooser_frame_preview", frameTolerance));

    chooser.showPreview = 0;  // the same window without the model
    const KxBitmap withoutPreview = Frame();
    const Differences d = CompareWindows(withPreview, withoutPreview, inside);
    EXPECT_LT(2000, d.inside) << "the model is not in its frame";
    EXPECT_EQ(0, d.outside) << "the model is drawn outside its frame";
}

TEST_F(ChooserFrameX11Test, TheFieldBehindTheChooserShowsTheRunways)
{
    OpenRestedChooser();
    const KxBitmap window = Frame();
    // Right of the chooser: HEATHROW's runways and taxiways over the ground colour.
    const Rect field{668, 330, 292, 200};
    EXPECT_TRUE(MatchesReferenceIn(Cut(window, field), KX_TEST_DATA_DIR, "chooser_field_behind", frameTolerance));
    EXPECT_LT(300, VisibleGreyPixels(Cut(window, field))) << "no runway to be seen in the field picture";
}

}  // namespace
