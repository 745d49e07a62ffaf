/*
 * Gives the drawing tests two ways to watch a frame: a device that notes drawing calls in one
 * ordered list instead of carrying them out, and a real OpenGL frame left in the back buffer to be
 * read. The recording device still passes window queries and selections to the process-wide window
 * manager, so what a test sets up there steers the frame. Both ways reach a simulation through the
 * one registered drawing maker, which has to be in place before the simulation is made.
 */
#include "simdraw/tests/simdraw_support.h"

#include "base/tests/kxrecordingoutput.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/tests/render_support.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"
#include "sim/wzflightviews.h"
#include "sim/wzgraphicsresources.h"

// The X headers come after the simulation's, whose names their macros clash with.
#include "platform/tests/x11_support.h"

void OpenFrameTestWindow(const char *title)
{
    OpenTestWindow(title);
    KxRecordingOutput quiet;
    WzInitializeOpenGL();
    WzSetFont("", 12);
}

void CloseFrameTestWindow(void)
{
    // Goes first because OpenGL objects can only be deleted while their context exists, and the
    // context goes with the window.
    WzFreeGraphicsResources();
    WzCloseWindow();
}

void RecordingSimDrawDevice::GetWindowSize(int &width, int &height) const
{
    WzGetWindowSize(width, height);
}

void RecordingSimDrawDevice::GetDrawingAreaSize(int &width, int &height) const
{
    WzGetDrawingAreaSize(width, height);
}

KXBOOL RecordingSimDrawDevice::IsMainWindowSplit(void) const
{
    return WzIsMainWindowSplit();
}

void RecordingSimDrawDevice::SetActiveSplitWindow(int half)
{
    WzSetActiveSplitWindow(half);
    Record("Split", {(double)half});
}

void RecordingSimDrawDevice::SelectMainWindow(void)
{
    WzSelectMainWindow();
    Record("SelectMain");
}

KXBOOL RecordingSimDrawDevice::IsSubWindowOpen(int subWindow) const
{
    // Turns the window manager's int into a KXBOOL; a result other than 1 counts as closed.
    return WzIsSubWindowOpen(subWindow) == 1 ? KXTRUE : KXFALSE;
}

void RecordingSimDrawDevice::SelectSubWindow(int subWindow)
{
    WzSelectSubWindow(subWindow);
    Record("SelectSub", {(double)subWindow});
}

KXBOOL RecordingSimDrawDevice::IsMainWindowActive(void) const
{
    return WzIsMainWindowActive();
}

KXBOOL RecordingSimDrawDevice::IsSubWindowActive(int subWindow) const
{
    return WzIsSubWindowActive(subWindow) == 1 ? KXTRUE : KXFALSE;
}

void RecordingSimDrawDevice::ReadyParticleSpriteTexture(void)
{
    Record("ParticleSprite");
}

void RecordingSimDrawDevice::ClearScreenAndZBuffer(const KxColor &col)
{
    Record("Clear", {(double)col.Ri(), (double)col.Gi(), (double)col.Bi()});
}

void RecordingSimDrawDevice::SetSceneProjection(const WzProjection &prj)
{
    Record("Projection", {prj.nearZ, prj.farZ});
}

void RecordingSimDrawDevice::SetSceneFrustum(const WzProjection &prj)
{
    Record("Frustum", {prj.nearZ, prj.farZ});
}

// The numbers kept are the share's own depths, not those of the projection, which is ignored.
void RecordingSimDrawDevice::SetSceneDepthShare(const WzProjection &, double nearZ, double farZ)
{
    Record("DepthShare", {nearZ, farZ});
}

void RecordingSimDrawDevice::SetCameraPosition(const KxVec3 &pos, const KxAtt3 &, KXBOOL clearZ)
{
    // The flag comes first, so the position starts at v[1]: a camera at (0, 30, -300) gives v[1] =
    // 0, v[2] = 30, v[3] = -300. The attitude is not kept.
    Record("Camera", {(double)clearZ, pos.x, pos.y, pos.z});
}

void RecordingSimDrawDevice::SetDirectionalLight(const KxVec3 &, const KxVec3 &, WZENVIRONMENT env)
{
    Record("Light", {(double)env});
}

void RecordingSimDrawDevice::FogOn(const KxColor &col, double visibility)
{
    Record("FogOn", {visibility, (double)col.Ri()});
}

void RecordingSimDrawDevice::FogOff(void)
{
    Record("FogOff");
}

void RecordingSimDrawDevice::FlushScene(void)
{
    Record("Flush");
}

void RecordingSimDrawDevice::Set2DDrawing(void)
{
    Record("2D");
}

void RecordingSimDrawDevice::DrawBmp(const KxBitmap &, int x, int y)
{
    Record("Bmp", {(double)x, (double)y});
}

void RecordingSimDrawDevice::DrawWideString(int x, int y, const wchar_t *text, const KxColor &)
{
    Record("WideText", {(double)x, (double)y});
    // A RecordedCall holds only numbers, so the text goes to a list of its own, in the order of
    // the "WideText" calls. It must not be null, as a std::wstring is built from it.
    wideTexts.push_back(text);
}

void RecordingSimDrawDevice::Flush2D(void)
{
    Record("Flush2D");
}

void RecordingSimDrawDevice::ShowDialog(const WzGuiDialog &)
{
    Record("Dialog");
}

void RecordingSimDrawDevice::SwapBuffersLater(void)
{
    Record("Swap");
}

std::vector<std::string> RecordingSimDrawDevice::Ops(void) const
{
    std::vector<std::string> ops;
    for (const RecordedCall &c : calls) {
        ops.push_back(c.op);
    }
    return ops;
}

std::vector<RecordedCall> RecordingSimDrawDevice::Find(const std::string &op) const
{
    std::vector<RecordedCall> found;
    for (const RecordedCall &c : calls) {
        if (c.op == op) {
            found.push_back(c);
        }
    }
    return found;
}

int RecordingSimDrawDevice::Count(const std::string &op) const
{
    return (int)Find(op).size();
}

// To step through the calls of one name, pass the last result plus one: with Clear, Camera, Clear
// recorded, from = 1 gives 2 and from = 3 gives -1.
int RecordingSimDrawDevice::IndexOf(const std::string &op, int from) const
{
    for (int i = (from < 0 ? 0 : from); i < (int)calls.size(); ++i) {
        if (calls[i].op == op) {
            return i;
        }
    }
    return -1;
}

int RecordingSimDrawDevice::LastIndexOf(const std::string &op) const
{
    // The size is cast before the subtraction, so an empty list starts at -1 and skips the loop
    // instead of wrapping round.
    for (int i = (int)calls.size() - 1; i >= 0; --i) {
        if (calls[i].op == op) {
            return i;
        }
    }
    return -1;
}

// The settings a test made (shadow maps, timer, font heights) stay as they are.
void RecordingSimDrawDevice::Clear(void)
{
    calls.clear();
    flat.Clear();
    wideTexts.clear();
}

RecordingDrawingMaker *RecordingDrawingMaker::current = nullptr;

// Drawings made through it refer to its device, so it must outlive their use. Only one should live
// at a time, since `current` and the registration are shared.
RecordingDrawingMaker::RecordingDrawingMaker()
{
    current = this;
    WzSimDrawing::maker.Register(Make);
}

RecordingDrawingMaker::~RecordingDrawingMaker()
{
    WzSimDrawing::maker.Register(nullptr);
    current = nullptr;
}

WzSimDrawing *RecordingDrawingMaker::Make(WzSimulation &sim)
{
    return current != nullptr ? new RecordingFrameDrawing(sim, current->device) : nullptr;
}

namespace {

WzSimScreenDevice &BackBuffer(void)
{
    // Static, so that the reference each frame drawing holds stays valid; its swap count runs on
    // across flights.
    static KeptFrameScreenDevice device;
    return device;
}

}  // namespace

SideViewFlightFrame::SideViewFlightFrame()
{
    WzSimDrawing::maker.Register([](WzSimulation &s) -> WzSimDrawing * { return new WzSimFrameDrawing(s, BackBuffer()); });
    sim = fixture.MakeSimulation();
    // The maker is needed only while the simulation is made; cleared here, it does not reach
    // simulations made later.
    WzSimDrawing::maker.Register(nullptr);
    EXPECT_NE(nullptr, sim->GetDrawing());
    EXPECT_EQ(KXOK, fixture.PlaceField(*sim));
    WzAirplane *jet = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 30.0, -300.0), KxAtt3(0.0, 0.05, 0.0));
    EXPECT_NE(nullptr, jet);
    sim->SetPlayerAirplane(jet, KXFALSE);
    sim->GetViews().SetMainWindowViewMode(WzFlightViews::WZPLAYERPLANEFROMSIDE);
    // Comes after the player's airplane and the view mode are set, as the viewpoint depends on
    // both. DrawAndRead does not call it, so a test that moves the jet or changes the view decides
    // it again.
    sim->GetViews().DecideAllViewPoint(0.0);
}

KxBitmap SideViewFlightFrame::DrawAndRead(int x, int y, int w, int h)
{
    ClearDrawing(0.0f, 0.0f, 0.0f, 1.0f);
    sim->SimDrawAllScreen(WzFrameOptions());
    // Works because the device only counts the swap: after a real one the back buffer's contents
    // would be undefined.
    return ReadDrawnPixels(x, y, w, h);
}
