/*
 * Lays the player's own displays over a finished world image: cockpit instruments, target and
 * aiming marks, warnings, text, radar and pictures from extensions. SimDrawForeground drives one
 * frame in a fixed order: first the 3D interior under a camera near the origin, then markers under
 * the world camera, then queued 2D drawing, then plug-ins and pictures on top. The same indication
 * set feeds the flat, vector and panel instruments, so they agree within a frame. The blackout and
 * the joystick have entry points of their own, which SimDrawForeground does not call. The device
 * holds the camera and the 2D queue, so flushes mark the places where one kind of drawing must be
 * finished before the next starts.
 */
#include <cmath>
#include <cstdio>

#include "app/wzplugin.h"
#include "base/kxstringutil.h"
#include "render/kxglslcpp.h"
#include "sim/wzflightextensions.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightusercontrol.h"
#include "simdraw/wzmakeblackoutpolygon.h"
#include "simdraw/wzsimframedrawing.h"
#include "vehicle/wzils.h"
#include "world/wzinstrumentpanelbase.h"
#include "sim/wzflightviews.h"

namespace {
const double mphPerKmh = 0.621371192237334;
// With the factor 60 this turns metres per second into feet per minute for the vector display: 5
// m/s gives 5 * 60 * 3.2808 = about 984.
const double feetPerMetre = 3.2808399;

// Tests the view mode alone; IsInteriorDrawn adds the views that ask for instruments or game
// information, and requires a living player vehicle.
bool IsInteriorWanted(WzFlightViews::WZVIEWMODE mode)
{
    return mode == WzFlightViews::WZCOCKPITVIEW || mode == WzFlightViews::WZADDITIONALAIRPLANEVIEW || mode == WzFlightViews::WZADDITIONALAIRPLANEVIEW_CABIN ||
           mode == WzFlightViews::WZBOMBINGVIEW;
}

// Blinking marks are on while the integer part of twice the clock is even: 1 Hz, frozen
// while the flight is paused.
bool BlinkEven(double clock)
{
    // floor comes before the cast so that a negative clock rounds down as well. At 3.2 s the value
    // is 6 and the mark is on; at 3.7 s it is 7 and the mark is off.
    return ((long long)std::floor(2.0 * clock) % 2) == 0;
}

// The vector display's gauges take a receiver's reception as a result: KXOK when received.
KXRESULT InRangeResult(const WzNavReceiverIndication &nav)
{
    return nav.IsInRange() == KXTRUE ? KXOK : KXERR;
}

// Builds the attitude from what the instruments read, not from the airplane's own attitude, so the
// horizon of both head-up displays agrees with the other gauges.
KxAtt3 IndicatedAttitude(const WzInstrumentIndication &inst)
{
    return KxAtt3(inst.heading, inst.pitch, inst.bank);
}
}  // namespace

// A square in the upper right corner, 10 pixels from the top and right edges. It depends on the
// width alone: 1000 pixels give x from 790 to 990 and y from 10 to 210.
WzSimFrameDrawing::ScreenRect WzSimFrameDrawing::RadarRect(int windowWidth)
{
    const int w = windowWidth;
    return ScreenRect{w - w / 5 - 10, 10, w - 10, w / 5 + 10};
}

// Stacks three dials against the right edge, starting 10 pixels below the radar square, so this
// must change together with RadarRect. A width of 1200 gives radius 100, centre x 1100, inner
// radius 90 and centre y 360, 560 and 760.
WzSimFrameDrawing::DialLayout WzSimFrameDrawing::NavDialLayout(int windowWidth)
{
    const int w = windowWidth;
    DialLayout dial;
    dial.radius = w / 12;
    dial.centerX = w - dial.radius;
    dial.innerRadius = (9 * dial.radius) / 10;
    for (int i = 0; i < 3; ++i) {
        // Neighbouring centres are two radii apart, so the dials touch without overlapping. Index
        // 0 is the first VOR receiver, 1 the second, 2 the ADF.
        dial.centerY[i] = w / 5 + 20 + (2 * i + 1) * dial.radius;
    }
    return dial;
}

// p is the remaining strength in percent of the default; a negative strength draws no bar,
// a strength above the default a bar longer than its frame.
WzSimFrameDrawing::DamageBar WzSimFrameDrawing::MakeDamageBar(int windowWidth, int strength, int defaultStrength)
{
    const int q = windowWidth / 4, cx = windowWidth / 2;
    // A default of zero or less is replaced by 1, which keeps the division defined; a strength of
    // 5 then counts as 500 percent.
    double p = 100.0 * (double)strength / (double)(defaultStrength > 0 ? defaultStrength : 1);
    if (p < 0.0) {
        p = 0.0;
    }
    DamageBar bar;
    // The limits belong to the lower colour: exactly 50 percent is yellow and exactly 25 percent
    // is red.
    bar.col = (p > 50.0 ? KxGreen() : (p > 25.0 ? KxYellow() : KxRed()));
    // Half the bar's length, since the bar grows from the centre to both sides. With a window 800
    // wide, q is 200; 50 percent gives b = 50 and a bar from 350 to 450 inside a frame from 300 to
    // 500.
    const int b = (int)std::trunc((double)q * p / 100.0) / 2;
    bar.bar = ScreenRect{cx - b, 0, cx + b, 4};
    bar.frame = ScreenRect{cx - q / 2, 0, cx + q / 2, 4};
    return bar;
}

// Takes metres per second. Both numbers are rounded separately from the same unrounded speed: 10
// gives "36 km/h = 22 mph".
KxString WzSimFrameDrawing::GroundSpeedText(double speed)
{
    char text[256];
    std::snprintf(text, sizeof(text), "%.0lf km/h = %.0lf mph", speed * 3.6, speed * 3.6 * mphPerKmh);
    return KxString(text);
}

// A true result guarantees that the airplane or the ground vehicle exists and is alive.
// SimDrawForeground relies on this when it dereferences the ground vehicle without a test of its
// own.
bool WzSimFrameDrawing::IsInteriorDrawn(const ActualViewMode &view) const
{
    const WzAirplane *air = sim.GetPlayerAirplane();
    const WzGround *gnd = sim.GetPlayerGround();
    const bool wanted =
        IsInteriorWanted(view.viewMode) || sim.GetViews().NeedToDrawGameInfo(view) == KXTRUE || sim.GetViews().NeedToDrawInstrument(view) == KXTRUE;
    return wanted && ((air != nullptr && air->IsAlive() == KXTRUE) || (gnd != nullptr && gnd->IsAlive() == KXTRUE));
}

bool WzSimFrameDrawing::IsJoystickDrawn(const ActualViewMode &view) const
{
    return sim.GetConfig().drawVirtualJoystick == KXTRUE && view.viewMode == WzFlightViews::WZCOCKPITVIEW;
}

// The 2D drawing neither tests nor writes depth, and the blackout turns the test off.
bool WzSimFrameDrawing::IsForegroundDepthTested(const ActualViewMode &view) const
{
    // The joystick needs its own test because it does not depend on a living vehicle, as the
    // interior does. The markers need none: they are drawn at the end of the interior methods.
    return IsJoystickDrawn(view) || IsInteriorDrawn(view) || WzPlugInIsAnyHooked();
}

void WzSimFrameDrawing::SimDrawForeground(const ActualViewMode &view, const WzProjection &prj, const WzCockpitIndicationSet &set, const WzFrameOptions &options)
{
    const WzAirplane *air = sim.GetPlayerAirplane();
    const WzGround *gnd = sim.GetPlayerGround();
    // Bits used here: 1 for the flat head-up display and the 3D attitude marks, 4 for the vector
    // head-up display, 8 for the instrument panel. Bit 1 or bit 4 brings the velocity marker.
    const unsigned int sw = sim.GetViews().GetInstrumentDrawSwitch(view);
    const KXBOOL needInstrument = sim.GetViews().NeedToDrawInstrument(view);

    // Finishes what is still queued for the world before the interior methods move the camera.
    device.FlushScene();
    if (IsInteriorDrawn(view)) {
        // The airplane goes first. When it is missing or dead, IsInteriorDrawn can only have been
        // true because of a living ground vehicle, so gnd is not null in the other branch.
        if (air != nullptr && air->IsAlive() == KXTRUE) {
            SimDrawAircraftInterior(view, prj, *air, sw, set);
        } else {
            SimDrawGroundInterior(view, prj, *gnd, set);
        }
    }

    // From here on coordinates are window pixels with y growing downwards. The interior must be
    // done by now, as it sets 3D cameras.
    device.Set2DDrawing();
    int w = 0, h = 0;
    device.GetWindowSize(w, h);
    WzCockpit2DDrawing &out = device.Flat();
    if (air != nullptr) {
        if ((sw & 1u) != 0 && needInstrument == KXTRUE && air->Prop().CheckHUDVisible() == KXTRUE) {
            // The second argument is the autopilot mark: true while an autopilot is engaged and
            // the blink is in its on half. The rest of the display does not blink.
            hud.Draw(out, (air->GetAutopilot() != nullptr && BlinkEven(sim.CurrentTime())) ? KXTRUE : KXFALSE, set);
            SimDraw2dVor1(set);
            SimDraw2dVor2(set);
            SimDraw2dAdf(set);
        }
        DrawPlayerAirplaneWarnings(*air, needInstrument, w, h);
    }
    // Speed and skid warning do not depend on needInstrument, so they also appear in views without
    // instruments.
    if (gnd != nullptr) {
        KxVec3 vel;
        gnd->Prop().GetVelocity(vel);
        out.AddText(16, h - 16, GroundSpeedText(vel.GetLength()).Txt(), hud.GetColor());
        if (gnd->Prop().IsDrifting() == KXTRUE) {
            out.AddText(w / 2 - 72, h / 4 + 20, "!!!! Skidding !!!!", KxRed());
        }
    }
    if (device.IsMainWindowActive() == KXTRUE && needInstrument == KXTRUE) {
        SimDrawRadar(view);
    }
    // One message at a time, the most urgent first: an airplane that is stalling while a missile
    // is locked on it shows the missile text alone. A demonstration shows none of them.
    if (air != nullptr && air->Prop().IsActive() == KXTRUE && options.demoMode != KXTRUE) {
        if (sim.GetWeaponHolder().IsLockedOn(air) == KXTRUE) {
            out.AddText(w / 2 - 40, h / 2, "!!MISSILE!!", KxRed());
        } else if (sim.IsLockedOn(air) == KXTRUE) {
            out.AddText(w / 2 - 80, h / 2, "!!YOU ARE LOCKED ON!!", KxRed());
        } else if (air->Prop().GetFlightState() == WZSTALL) {
            out.AddText(w / 2 - 30, h / 2, "STALL", KxYellow());
        }
    }
    if (device.IsMainWindowActive() == KXTRUE) {
        DrawTextColumn(view, options);
    }
    // Sends out the queued 2D drawing first, so that plug-in drawing and extension pictures come
    // on top of the instruments and text.
    device.Flush2D();
    double clock = sim.CurrentTime();
    WzPlugInCallDrawForeground(clock);
    DrawExtensionPictures();
    device.FlushScene();
}

// Window kind 0 with the window's size for the main window (and when no target is active),
// else 1 or 2 with the drawing area's size for sub window 0 or 1. Each picture is placed by
// its lower-left corner.
void WzSimFrameDrawing::DrawExtensionPictures(void)
{
    int windowId = 0, w = 0, h = 0;
    device.GetWindowSize(w, h);
    if (device.IsMainWindowActive() != KXTRUE) {
        // When neither sub window is active, the id stays 0 and the size stays that of the whole
        // window. If both were active, the second would win.
        for (int i = 0; i < 2; ++i) {
            if (device.IsSubWindowActive(i) == KXTRUE) {
                windowId = i + 1;
                device.GetDrawingAreaSize(w, h);
            }
        }
    }
    // The list is a member filled for the current window and read again by the shift calculation
    // and the loop below, so it must be fetched before either.
    sim.GetExtensions().GetExtensionPictures(windowId, w, h, extensionPictures);
    // Sub windows get no shift, because the dialog lies in the main window's coordinates.
    const int down = (windowId == 0 ? ExtensionPicturesShiftBelowDialog(extensionPictures) : 0);
    for (const WzSimExtensionBase::LowerLeftAndBitmap &picture : extensionPictures) {
        // The drawing call takes the upper edge, so the height is taken off: a picture with its
        // lower edge at 300 and a height of 100 starts at 200, plus the common shift.
        device.DrawBmp(picture.bmp, picture.lowerLeft[0], picture.lowerLeft[1] - (int)picture.bmp.GetHeight() + down);
    }
}

// How far the main window's mission pictures go down, all together, so that the current
// in-flight dialog (the stationary bar at the top of the window) covers none of them: to
// 4 pixels below the dialog for the highest picture it overlaps, 0 when it overlaps none.
int WzSimFrameDrawing::ExtensionPicturesShiftBelowDialog(const KxArray<WzSimExtensionBase::LowerLeftAndBitmap> &pictures) const
{
    const WzGuiInFlightDialog *dialog = sim.GetCurrentInFlightDialog();
    if (dialog == nullptr) {
        return 0;
    }
    const int gap = 4;
    const int x0 = dialog->GetLeftX(), x1 = x0 + dialog->GetWidth(), y0 = dialog->GetTopY(), y1 = y0 + dialog->GetHeight();
    int down = 0;
    for (const WzSimExtensionBase::LowerLeftAndBitmap &picture : pictures) {
        const int left = picture.lowerLeft[0], right = left + (int)picture.bmp.GetWidth();
        const int bottom = picture.lowerLeft[1], top = bottom - (int)picture.bmp.GetHeight();
        // The strict comparisons let a picture touch the dialog's edge without counting as
        // overlap. The last condition keeps the largest shift: for a dialog from y 0 to 60 and
        // overlapping pictures with tops at 20 and 40, the shifts are 44 and 24, so everything
        // moves 44 and the higher picture starts at 64.
        if (left < x1 && x0 < right && top < y1 && y0 < bottom && y1 + gap - top > down) {
            down = y1 + gap - top;
        }
    }
    return down;
}

// The runway warnings, the death texts of a tail strike and an overrun, and the damage bar.
void WzSimFrameDrawing::DrawPlayerAirplaneWarnings(const WzAirplane &air, KXBOOL needInstrument, int w, int h)
{
    WzCockpit2DDrawing &out = device.Flat();
    const WzAirplaneProperty &prop = air.Prop();
    if (prop.IsActive() == KXTRUE) {
        if (prop.IsOutOfRunway() == KXTRUE) {
            out.AddText(w / 2 - 72, h / 4 + 20, "!!!!UNPAVED FIELD!!!!", KxRed());
            out.AddText(w / 2 - 72, h / 4 + 40, "!!!!   OVERRUN   !!!!", KxRed());
        }
    } else if (prop.GetDiedOf() == WZDIEDOF_TAILSTRIKE) {
        out.AddText(w / 2 - 40, h / 4 + 20, "TAIL STRIKE!!", KxRed());
    } else if (prop.GetDiedOf() == WZDIEDOF_OVERRUN) {
        out.AddText(w / 2 - 40, h / 4 + 20, "OVERRUN!!", KxRed());
    }
    if (needInstrument == KXTRUE) {
        const DamageBar bar = MakeDamageBar(w, prop.GetDamageTolerance(), air.GetDefaultDamageTolerance());
        // The filled bar goes first and the outline second, so the frame stays visible over the
        // fill.
        out.AddRect((float)bar.bar.x0, (float)bar.bar.y0, (float)bar.bar.x1, (float)bar.bar.y1, bar.col, KXTRUE);
        out.AddRect((float)bar.frame.x0, (float)bar.frame.y0, (float)bar.frame.x1, (float)bar.frame.y1, hud.GetColor(), KXFALSE);
    }
}

// A termination prompt as its picture when it has one (its top a font height above y),
// else as its text; y moves down past it.
void WzSimFrameDrawing::DrawPromptOrText(int x, int &y, const KxBitmap &bmp, const char *text, const KxColor &col)
{
    const int fh = device.GetFixedFontHeight();
    // A bitmap without width or height counts as no picture and falls back to the text.
    if (bmp.GetWidth() > 0 && bmp.GetHeight() > 0) {
        device.Flat().AddBackingFor(x, y - fh, x + bmp.GetWidth(), y - fh + bmp.GetHeight(), col);  // shown before the picture
        device.DrawBmp(bmp, x, y - fh);
        // Text stands on y while a picture hangs from one font height above it. With a font height
        // of 16 and y = 60, a picture 40 high covers 44 to 84 and y becomes 100, so the next
        // line's upper edge is at 84, directly under the picture.
        y += bmp.GetHeight();
    } else {
        device.Flat().AddTextOnBacking(x, y, text, col);
        y += fh;
    }
}

// The first line of the text column a font height and 6 pixels down; when the current
// in-flight dialog (drawn over the frame) reaches down to that line, as the stationary
// dialog at the top does, the column starts as far below the dialog.
int WzSimFrameDrawing::TextColumnTop(int fontHeight) const
{
    const int top = fontHeight + 6;
    const WzGuiInFlightDialog *dialog = sim.GetCurrentInFlightDialog();
    // With a font height of 16 the usual start is 22. A dialog at y 0 with a height of 60 moves it
    // to 82, while a dialog starting below 22 leaves it alone.
    if (dialog != nullptr && dialog->GetTopY() <= top) {
        return dialog->GetTopY() + dialog->GetHeight() + top;
    }
    return top;
}

// Nothing of the column while the end-of-flight question asks: it stands where the column does.
void WzSimFrameDrawing::DrawTextColumn(const ActualViewMode &, const WzFrameOptions &options)
{
    if (sim.GetRun().GetContinueDialog() != nullptr) {
        return;
    }
    WzCockpit2DDrawing &out = device.Flat();
    const int fh = device.GetFixedFontHeight();
    int x = 20, y = TextColumnTop(fh);
    char text[256];
    if (sim.Paused() == KXTRUE) {
        out.AddTextOnBacking(x, y, "*** PAUSE ***", KxWhite());
        y += fh;
    }
    const double sensitivity = sim.GetUserInput().GetSensitivity();
    // The limit just below 1 hides the line at full sensitivity even if the stored value is
    // slightly off through rounding.
    if (sensitivity < 0.99) {
        std::snprintf(text, sizeof(text), "Stick Sensitivity: %.2lf", sensitivity);
        out.AddTextOnBacking(x, y, text, KxWhite());
        y += fh;
    }
    const WzAirplane *air = sim.GetPlayerAirplane();
    // One of three prompts at most. A pending ESC press outranks the demonstration text, so the
    // request to confirm is seen there too.
    if (sim.GetUserControl().GetEscKeyCount() > 0) {
        DrawPromptOrText(x, y, sim.GetUserControl().GetEscOnceMorePrompt(), "Press ESC Once More to Quit", KxGreen());
    } else if (options.demoMode == KXTRUE) {
        out.AddTextOnBacking(x, y, "KARVELON SIMULATOR: DEMONSTRATION", KxWhite());
        out.AddTextOnBacking(x, y + fh, "Press ESC to end the demonstration", KxWhite());
        // Two lines are written but three are counted, which leaves an empty line below them.
        y += 3 * fh;
    } else if (air != nullptr && air->Prop().GetFlightState() == WZGROUNDSTATIC && sim.GetReplay().IsReplaying() != KXTRUE) {
        // Offered while the airplane stands still on the ground, and not during a replay, where
        // the same state can occur in the recording.
        DrawPromptOrText(x, y, sim.GetUserControl().GetEscTwicePrompt(), "Press ESC Twice to Terminate the Simulation", KxGreen());
    }
    // Asks for the main window's mode and ignores the view passed in, so the speed shown belongs
    // to the main window's ghost view.
    if (sim.GetViews().GetMainWindowViewMode() == WzFlightViews::WZGHOSTVIEW) {
        std::snprintf(text, sizeof(text), "%.1lf m/s", sim.GetViews().GetGhostViewSpeed());
        out.AddTextOnBacking(x, y, text, KxGreen());
        y += fh;
    }
    if (const WzSubMenuBase *menu = sim.GetInFlightSubMenu()) {
        device.Flush2D();  // the open page writes its lines itself, after the column's earlier ones
        menu->Draw(sim, sim.GetConfig(), x, y);
    }
    if (sim.GetDemoCaption()[0] != 0) {
        out.AddTextOnBacking(x, y, sim.GetDemoCaption(), KxGreen());
        y += fh;
    }
    if (options.showTimeMarker == KXTRUE) {
        for (int i = 0; i < WzFlightUserControl::numTimeMarker; ++i) {
            char value[KXDOUBLESTRING_SIZE];
            // The buffer value receives the shortened number and must outlive the snprintf call
            // that reads it.
            std::snprintf(text, sizeof(text), "MK%d:%s", i, KxOptimizeDoubleString(value, sim.GetUserControl().GetTimeMarker(i)));
            out.AddTextOnBacking(x, y, text, KxGreen());
            y += fh;
        }
    }
    for (int slot = 0; slot < WzTimedMessage::NUM_SLOT; ++slot) {
        const WzTimedMessage *msg = sim.GetMessages().GetTimedMessage(slot);
        // Empty slots and expired messages take no line, so later messages move up.
        if (msg != nullptr && msg->timeLeft > KxTolerance) {
            device.DrawWideString(x, y, msg->message.Txt(), KxGreen());
            // Messages use the system font, unlike the rest of the column, so they advance by that
            // font's height.
            y += device.GetSystemFontHeight();
        }
    }
    if (options.showClock == KXTRUE) {
        int w = 0, h = 0;
        device.GetWindowSize(w, h);
        // The clock stands outside the column, in a box of 64 by 24 pixels in the upper right
        // corner. The white fill comes first so that the black digits can be read on it.
        out.AddRect((float)(w - 64), 0.0f, (float)w, 24.0f, KxWhite(), KXTRUE);
        std::snprintf(text, sizeof(text), "%.2lf", sim.CurrentTime());
        out.AddText(w - 56, 20, text, KxBlack());
    }
}

// Draws in coordinates relative to the airplane, then hands over to DrawMarkersOverWorld, which
// sets the world camera again. That call must stay last, since it also runs when no instrument is
// needed.
void WzSimFrameDrawing::SimDrawAircraftInterior(const ActualViewMode &view, const WzProjection &, const WzAirplane &air, unsigned int sw,
                                                const WzCockpitIndicationSet &set)
{
    const WzAirplaneProperty &prop = air.Prop();
    KxVec3 local = air.GetCockpitPosition();
    if (view.viewMode == WzFlightViews::WZADDITIONALAIRPLANEVIEW || view.viewMode == WzFlightViews::WZADDITIONALAIRPLANEVIEW_CABIN) {
        // The index is the main window's. When no such viewpoint exists, the cockpit position set
        // above remains in use.
        const WzAdditionalViewpoint *extra = air.GetAdditionalView(sim.GetViews().GetMainWindowViewIndex());
        if (extra != nullptr) {
            local = extra->position;
        }
    }
    KxVec3 eye;
    // Turns the viewpoint from the airplane's axes into world directions without adding the
    // airplane's position. Eye and instruments thus share an origin at the airplane, and the
    // coordinates stay small however far it has flown.
    air.GetAttitude().Mul(eye, local);
    KxAtt3 camera = view.viewAttitude;
    device.SetCameraPosition(eye, camera, KXFALSE);
    if (sim.GetViews().NeedToDrawInstrument(view) == KXTRUE) {
        // In the cockpit and additional airplane views the instruments stay fixed while the head
        // turns. In the remaining views the camera takes the airplane's attitude instead, so the
        // instruments are seen from straight ahead wherever the view looks.
        if (view.viewMode != WzFlightViews::WZCOCKPITVIEW && view.viewMode != WzFlightViews::WZADDITIONALAIRPLANEVIEW) {
            camera = air.GetAttitude();
            device.SetCameraPosition(eye, camera, KXFALSE);
        }
        const KXBOOL hudVisible = prop.CheckHUDVisible();
        if ((sw & (1u | 4u)) != 0 && hudVisible == KXTRUE && prop.GetVectorMarker() == KXTRUE) {
            KxVec3 vel;
            prop.GetVelocity(vel);
            hud.DrawVelocityVectorIndicator(eye, camera, vel);
        }
        if ((sw & 1u) != 0 && hudVisible == KXTRUE) {
            hud.DrawAttitude(eye, IndicatedAttitude(set.inst), eye, camera);
        }
        if ((sw & 8u) != 0) {
            // The panel needs the viewpoint twice: eye is turned into world directions, local is
            // still in the airplane's axes.
            SimDrawInstPanel3d(eye, local, set);
        }
        if ((sw & 4u) != 0 && hudVisible == KXTRUE) {
            SimDrawHud3d(eye, camera, set);
        }
    }
    DrawMarkersOverWorld(view);
}

// The counterpart of SimDrawAircraftInterior with the user viewpoint as its default. It reads no
// switch bits: when instruments are needed, the vector head-up display is what it draws.
void WzSimFrameDrawing::SimDrawGroundInterior(const ActualViewMode &view, const WzProjection &, const WzGround &gnd, const WzCockpitIndicationSet &set)
{
    KxVec3 local = gnd.Prop().GetUserViewPoint();
    if (view.viewMode == WzFlightViews::WZADDITIONALAIRPLANEVIEW || view.viewMode == WzFlightViews::WZADDITIONALAIRPLANEVIEW_CABIN) {
        const WzAdditionalViewpoint *extra = gnd.GetAdditionalView(sim.GetViews().GetMainWindowViewIndex());
        if (extra != nullptr) {
            local = extra->position;
        }
    }
    KxVec3 eye;
    gnd.GetAttitude().Mul(eye, local);
    device.SetCameraPosition(eye, view.viewAttitude, KXFALSE);
    if (sim.GetViews().NeedToDrawInstrument(view) == KXTRUE) {
        // Passing the view's attitude keeps the sight in the middle of the picture when the view
        // turns away from the vehicle's heading.
        SimDrawHud3d(eye, view.viewAttitude, set);
    }
    DrawMarkersOverWorld(view);
}

// Back to the world camera with a cleared depth buffer, so that no marker is hidden, then
// the markers the view shows.
void WzSimFrameDrawing::DrawMarkersOverWorld(const ActualViewMode &view)
{
    device.FlushScene();
    device.SetCameraPosition(view.viewPoint, view.viewAttitude, KXTRUE);
    const WzFlightConfig &cfg = sim.GetConfig();
    // Hiding game information has the last word and also overrides drawPlayerNameAlways. That
    // option adds just the containers, without the gun and bombing aims, in views that show no
    // game information.
    if (cfg.hideGameInformation != KXTRUE) {
        if (sim.GetViews().NeedToDrawGameInfo(view) == KXTRUE) {
            SimDrawContainer(view);
            SimDrawGunAim(view);
            SimDrawBombingAim(view);
        } else if (cfg.drawPlayerNameAlways == KXTRUE) {
            SimDrawContainer(view);
        }
    }
    // Finishes the markers under the world camera before the caller switches to 2D.
    device.FlushScene();
}

// Does nothing for a player without an airplane or an airplane without a panel. The gauge calls
// must stay between BeginDraw3d, which sets the panel's placement, and EndDraw3d.
void WzSimFrameDrawing::SimDrawInstPanel3d(const KxVec3 &eyeRel, const KxVec3 &eyeLocal, const WzCockpitIndicationSet &set)
{
    const WzAirplane *air = sim.GetPlayerAirplane();
    if (air == nullptr || air->instPanel == nullptr) {
        return;
    }
    WzInstrumentPanelBase &panel = *air->instPanel;
    panel.BeginDraw3d(eyeRel, eyeLocal, air->Prop());
    panel.Draw3d(air->Prop(), set);
    for (int i = 0; i < 2; ++i) {
        const WzVORIndication &nav = set.vor[i];
        panel.DrawNav3d(i, nav.IsInRange(), nav.stationName.Txt(), nav.IsTuned(), nav.IsILS(), nav.toFrom, nav.obs, nav.lateralDeviation,
                        nav.glideSlopeDeviation, nav.IsDME(), nav.dmeDistance, nav.IsSelected(), nav.IsInop());
        // The first receiver feeds two gauges when the panel has an HSI: its own dial and the HSI,
        // which also needs the heading and the heading bug.
        if (i == 0 && panel.HasHSI() == KXTRUE) {
            panel.DrawHsi3d(set.inst.heading, nav.IsInRange(), nav.stationName.Txt(), nav.IsTuned(), nav.IsILS(), nav.toFrom, nav.obs, nav.lateralDeviation,
                            nav.glideSlopeDeviation, nav.IsDME(), nav.dmeDistance, nav.IsSelected(), KXTRUE, set.inst.headingBug, set.inst.headingBugSelected,
                            nav.IsInop());
        }
    }
    const WzADFIndication &adf = set.adf;
    panel.DrawAdf3d(adf.IsInRange(), adf.stationName.Txt(), adf.IsTuned(), 0.0, adf.bearing, adf.IsSelected(), adf.IsInop());
    panel.EndDraw3d();
}

// The vector head-up display fixed to the airplane; the ground vehicle's follows the camera.
void WzSimFrameDrawing::SimDrawHud3d(const KxVec3 &eyeRel, const KxAtt3 &cameraAtt, const WzCockpitIndicationSet &set)
{
    const WzInstrumentIndication &in = set.inst;
    const WzAirplane *air = sim.GetPlayerAirplane();
    if (air != nullptr) {
        const KxAtt3 &att = air->GetAttitude();
        const WzVORIndication &nav1 = set.vor[0], &nav2 = set.vor[1];
        const WzADFIndication &adf = set.adf;
        // Uses the airplane's attitude, not the camera's, so looking around moves the view across
        // the display. The gauge positions below are small numbers around the display's centre,
        // not pixels.
        hud2.BeginDrawHud(eyeRel, att);
        hud2.DrawAttitude(1.0, 0.2, 0.03, 0.05, eyeRel, att, IndicatedAttitude(in), eyeRel, cameraAtt);
        hud2.DrawCrossHair(0.2, 0.1, 0.03);
        hud2.DrawThrottle(-0.92, -0.6, 0.05, 0.38, in.numEngine, in.throttle, in.afterBurner);
        // Shows the first entry of the fuel arrays, quantity and capacity alike.
        hud2.DrawFuelLeft(-0.85, -0.6, 0.05, 0.38, in.fuelLeft[0], in.fuelCapacity[0]);
        // The gauges for the nozzle, gear and spoiler are left out when the airplane lacks the
        // equipment; the others keep their places.
        if (in.hasThrustVectoring == KXTRUE) {
            hud2.DrawNozzle(-0.79, -0.6, 0.05, 0.38, in.thrustDirection);
        }
        hud2.DrawBank(in.bank);
        hud2.DrawHSI(0.0, -0.5, 0.25, in.heading, InRangeResult(nav1), nav1.stationName.Txt(), nav1.IsTuned(), nav1.IsILS(), nav1.toFrom, nav1.obs,
                     nav1.lateralDeviation, nav1.glideSlopeDeviation, nav1.IsDME(), nav1.dmeDistance, nav1.IsSelected(), KXTRUE, in.headingBug,
                     in.headingBugSelected, nav1.IsInop());
        hud2.DrawAltitude(0.6, -0.2, 0.25, 0.8, in.altitude);
        hud2.DrawVSI(0.85, -0.1, 0.2, 0.6, in.verticalSpeed * 60.0 * feetPerMetre);
        hud2.DrawAirSpeed(-0.85, -0.2, 0.25, 0.8, in.airSpeed);
        if (in.hasRetractableGear == KXTRUE) {
            hud2.DrawGear(0.6, -0.3, 0.25, 0.05, in.gear);
        }
        hud2.DrawBrake(0.6, -0.37, 0.25, 0.05, in.brake);
        hud2.DrawFlap(0.87, -0.6, 0.05, 0.38, in.flap);
        if (in.hasSpoiler == KXTRUE) {
            hud2.DrawSpoiler(0.94, -0.6, 0.05, 0.38, in.spoiler);
        }
        // The mark blinks by being left out in the odd half seconds, in step with the flat head-up
        // display, as both use the same clock.
        if (in.autopilot == KXTRUE && BlinkEven(sim.CurrentTime())) {
            hud2.DrawAutoPilot(-0.6, -0.7, 0.2, 0.08, KXTRUE);
        }
        hud2.DrawControlSurface(-0.6, -0.5, 0.2, 0.2, in.elevator, in.elevatorTrim, in.aileron, in.rudder);
        hud2.DrawElevatorTrim(-1.0, -0.7, 0.05, 0.6, in.elevatorTrim);
        hud2.DrawMachAndG(-1.05, 0.18000000000000002, 0.02, 0.03, in.mach, in.gForce);
        hud2.DrawTurnAndSlipIndicator(-1.25, 0.4, 0.25, in.sideSlip, in.turnRate);
        hud2.DrawAmmo(-0.9, 0.9, 0.025, 0.04, set.ammo);
        // A tuned receiver keeps its dial without reception; InRangeResult then tells the gauge
        // that nothing is received. A receiver neither tuned nor in range takes no space.
        if (nav2.IsInRange() == KXTRUE || nav2.IsTuned() == KXTRUE) {
            hud2.DrawNav(1.25, 0.4, 0.25, 1, InRangeResult(nav2), nav2.stationName.Txt(), nav2.IsTuned(), nav2.IsILS(), nav2.toFrom, nav2.obs,
                         nav2.lateralDeviation, nav2.glideSlopeDeviation, nav2.IsDME(), nav2.dmeDistance, nav2.IsSelected(), nav2.IsInop());
        }
        if (adf.IsInRange() == KXTRUE || adf.IsTuned() == KXTRUE) {
            hud2.DrawAdf(1.25, -0.1, 0.25, InRangeResult(adf), adf.stationName.Txt(), adf.IsTuned(), 0.0, adf.bearing, adf.IsSelected(), adf.IsInop());
        }
        hud2.EndDrawHud();
    }
    // A separate test, not an else, so it does not depend on the airplane part. The ground vehicle
    // gets a cross hair and the ammunition.
    if (sim.GetPlayerGround() != nullptr) {
        hud2.BeginDrawHud(eyeRel, cameraAtt);
        hud2.DrawCrossHair(0.2, 0.1, 0.03);
        hud2.DrawAmmo(-0.9, 0.9, 0.025, 0.04, set.ammo);
        hud2.EndDrawHud();
    }
}

// The upper dial, in three cases: received with full indications, tuned without reception, or
// neither, when nothing is drawn.
void WzSimFrameDrawing::SimDraw2dVor1(const WzCockpitIndicationSet &set)
{
    int w = 0, h = 0;
    device.GetWindowSize(w, h);
    const DialLayout dial = NavDialLayout(w);
    const KxColor &col = hud.GetColor();
    const WzVORIndication &nav = set.vor[0];
    WzCockpit2DDrawing &out = device.Flat();
    if (nav.IsInRange() == KXTRUE) {
        if (nav.IsILS() == KXTRUE) {
            // The overlay is drawn at once and not through the 2D queue, so what was queued before
            // is sent out first to keep the order.
            device.Flush2D();
            // The course is passed in the opposite sense of rotation: an obs of pi/2 becomes 3
            // pi/2.
            WzILS::DrawOverlay(2.0 * M_PI - nav.obs, nav.lateralDeviation, nav.glideSlopeDeviation, col);
        }
        WzHeadUpDisplay::DrawCircularFrame(out, dial.centerX, dial.centerY[0], dial.radius, col);
        WzHeadUpDisplay::DrawIls(out, dial.centerX, dial.centerY[0], dial.radius, dial.innerRadius, col, nav.IsILS(), nav.lateralDeviation,
                                 nav.glideSlopeDeviation, nav.obs, nav.stationName.Txt(), nav.toFrom, nav.IsDME(), nav.dmeDistance, nav.IsSelected());
    } else if (nav.IsTuned() == KXTRUE) {
        WzHeadUpDisplay::DrawCircularFrame(out, dial.centerX, dial.centerY[0], dial.radius, col);
        WzHeadUpDisplay::DrawIls(out, dial.centerX, dial.centerY[0], dial.radius, dial.innerRadius, col, KXFALSE, 0.0, 0.0, nav.obs, nav.stationName.Txt(), 0,
                                 nav.IsDME(), nav.dmeDistance, nav.IsSelected());
    }
}

// Works like SimDraw2dVor1 one place lower, but without the landing overlay and the glide slope,
// even when the receiver is tuned to an ILS.
void WzSimFrameDrawing::SimDraw2dVor2(const WzCockpitIndicationSet &set)
{
    int w = 0, h = 0;
    device.GetWindowSize(w, h);
    const DialLayout dial = NavDialLayout(w);
    const KxColor &col = hud.GetColor();
    const WzVORIndication &nav = set.vor[1];
    WzCockpit2DDrawing &out = device.Flat();
    if (nav.IsInRange() == KXTRUE) {
        WzHeadUpDisplay::DrawCircularFrame(out, dial.centerX, dial.centerY[1], dial.radius, col);
        WzHeadUpDisplay::DrawVor(out, dial.centerX, dial.centerY[1], dial.radius, dial.innerRadius, col, nav.IsILS(), nav.lateralDeviation, nav.obs,
                                 nav.stationName.Txt(), nav.toFrom, nav.IsDME(), nav.dmeDistance, nav.IsSelected());
    } else if (nav.IsTuned() == KXTRUE) {
        WzHeadUpDisplay::DrawCircularFrame(out, dial.centerX, dial.centerY[1], dial.radius, col);
        WzHeadUpDisplay::DrawVor(out, dial.centerX, dial.centerY[1], dial.radius, dial.innerRadius, col, KXFALSE, 0.0, nav.obs, nav.stationName.Txt(), 0,
                                 nav.IsDME(), nav.dmeDistance, nav.IsSelected());
    }
}

// Received and merely tuned stations take the same path here, and the bearing is passed on in both
// cases.
void WzSimFrameDrawing::SimDraw2dAdf(const WzCockpitIndicationSet &set)
{
    const WzADFIndication &adf = set.adf;
    if (adf.IsInRange() != KXTRUE && adf.IsTuned() != KXTRUE) {
        return;
    }
    int w = 0, h = 0;
    device.GetWindowSize(w, h);
    const DialLayout dial = NavDialLayout(w);
    const KxColor &col = hud.GetColor();
    WzCockpit2DDrawing &out = device.Flat();
    WzHeadUpDisplay::DrawCircularFrame(out, dial.centerX, dial.centerY[2], dial.radius, col);
    // The flat dial wants the bearing with its sign reversed, while the vector display and the
    // panel take it unchanged: 0.5 is passed here as -0.5.
    WzHeadUpDisplay::DrawAdf(out, dial.centerX, dial.centerY[2], dial.radius, col, -adf.bearing, adf.stationName.Txt(), adf.IsSelected());
}

void WzSimFrameDrawing::SimDrawRadar(const ActualViewMode &view)
{
    int w = 0, h = 0;
    device.GetWindowSize(w, h);
    const ScreenRect r = RadarRect(w);
    const double minAltitude = sim.GetConfig().radarAltitudeLimit;
    WzCockpit2DDrawing &out = device.Flat();
    if (const WzAirplane *air = sim.GetPlayerAirplane()) {
        const double range = air->Prop().GetCurrentRadarRange();
        // A range of practically zero means that no radar picture is drawn for the airplane.
        if (std::fabs(range) > KxTolerance) {
            const WZWEAPONTYPE choice = air->GetWeaponOfChoice();
            // The selected weapon decides the radar mode: 1 for the AGM65 and the B500HD, 2 for
            // the B500 and B250, 0 for the rest.
            int mode = 0;
            if (choice == WZWEAPON_AGM65 || choice == WZWEAPON_B500HD) {
                mode = 1;
            } else if (choice == WZWEAPON_B500 || choice == WZWEAPON_B250) {
                mode = 2;
            }
            radar.Draw(out, sim, r.x0, r.y0, r.x1, r.y1, range, *air, mode, minAltitude);
        }
    }
    if (const WzGround *gnd = sim.GetPlayerGround()) {
        // A ground vehicle passes a fixed 10.0 where the airplane passes its own range, and adds
        // its position and the view's attitude.
        radar.DrawBasic(out, sim, r.x0, r.y0, r.x1, r.y1, 10.0, *gnd, gnd->GetPosition(), view.viewAttitude, 0, minAltitude);
    }
}

// Decides whether the effect applies and writes g just when it returns KXTRUE, so the caller's
// value stays untouched otherwise.
KXBOOL WzSimFrameDrawing::BlackoutLoadFactor(double &g, const ActualViewMode &view) const
{
    const WzAirplane *air = sim.GetPlayerAirplane();
    // The test for a missing airplane must stand before the two that use it. An airplane playing a
    // record gets no blackout, since the recorded load is not felt by the user at that moment.
    if (sim.GetConfig().blackOut != KXTRUE || view.viewMode != WzFlightViews::WZCOCKPITVIEW || air == nullptr ||
        sim.GetLookup().IsPlayingRecord(air) == KXTRUE || air->IsAlive() != KXTRUE) {
        return KXFALSE;
    }
    const double load = air->Prop().GetFeltG();
    if (WzBlackOutIsShown(load) != KXTRUE) {
        return KXFALSE;
    }
    g = load;
    return KXTRUE;
}

// The vignette blended over the view without the depth buffer, then the load factor in red.
void WzSimFrameDrawing::SimDrawBlackout(const ActualViewMode &view)
{
    double g = 0.0;
    if (BlackoutLoadFactor(g, view) != KXTRUE) {
        return;
    }
    KxGLVertexBuffer2D vtx;
    KxGLColorBuffer col;
    WzMakeBlackOutPolygon(vtx, col, g);
    // The vignette must cover the view whatever its depth, and must not leave depth values behind
    // for later drawing.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    {
        KxGLSL2DRenderer renderer;
        // The buffer holds two coordinates per vertex, hence the halving: 12 values are 6
        // vertices, or two triangles.
        renderer.DrawVtxCol(KxGL::PRIMITIVE_TRIANGLES, (size_t)(vtx.GetN() / 2), vtx.GetArray(), col.GetArray());
    }
    int x = 0, y = 0;
    WzGetBlackOutTextPosition(x, y);
    device.Flat().AddText(x, y, WzBlackOutText(g).Txt(), KxRed());
    // The text was only queued, so it has to be sent out before the depth test comes back.
    device.Flush2D();
    // Both states are switched on, not restored to what they were, so depth testing is on after a
    // blackout whatever it was before.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// The stick relative to the eye, low and to the side ahead of the cockpit view and tilted
// back by 15 degrees, under a camera at the origin: the eye's world position is not added.
void WzSimFrameDrawing::SimDrawJoystick(const ActualViewMode &view)
{
    if (!IsJoystickDrawn(view)) {
        return;
    }
    device.SetCameraPosition(KxVec3(0.0, 0.0, 0.0), view.viewAttitude, KXFALSE);
    KxVec3 pos;
    // Turns the fixed offset by the view's attitude, so the stick keeps its place on the screen
    // wherever the user looks.
    view.viewAttitude.Mul(pos, KxVec3(-3.0, -1.0, 5.0));
    KxAtt3 att = view.viewAttitude;
    // The angle is pi/12 in radians. It is applied to a copy, which leaves the camera's attitude
    // as it was.
    att.NoseUp(0.2617993877991494);
    sim.GetUserInput().DrawJoystick(pos, att);
}
