// The user's input during a flight: the mouse, the keys and the joysticks read once every
// sub-step, the button functions they trigger, the flight controls handed to the boarded
// vehicle and the functions that act while held.

#include "sim/wzflightusercontrol.h"

#include <algorithm>
#include <cmath>

#include "app/shared/wztextresource.h"
#include "platform/wzwindow.h"
#include "platform/wztypedinput.h"
#include "render/wzfontrenderer.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightviews.h"
#include "sim/wzguiinflightdialog.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzflightextensions.h"
#include "sim/wzsimulation.h"
#include "world/wzprocessbuttonfunction.h"

namespace {

const double outsideViewRate = 60.0 * M_PI / 180.0;  // rad/s of the outside view turned by the hat
const double receiverRate = M_PI / 9.0;              // rad/s of a heading bug or OBS turned by hand
const double trimRate = 0.025;                       // per second
const double turretRate = 0.2;                       // per second

// The head-up display's colour cycle, in order; the last one leads back to the first.
struct HudColorStep {
    int r, g, b;
};
const HudColorStep hudColorCycle[] = {{100, 255, 100}, {100, 100, 255}, {255, 255, 255}, {255, 100, 100}};

// The angle turned by step toward a smaller (negative step) or larger value, brought back
// into 0 to 2 pi when it left that range on the side it turned to.
double TurnReceiverAngle(const double &angle, const double &step)
{
    const double turned = angle + step;
    if (step < 0.0 && turned < 0.0) {
        return turned + 2.0 * M_PI;
    }
    if (step > 0.0 && turned > 2.0 * M_PI) {
        return turned - 2.0 * M_PI;
    }
    return turned;
}

// The airplane the user boards when it is flown, not played from its record; null otherwise.
const WzAirplane *FlownAirplane(const WzUser &user)
{
    const WzAirplane *air = user.GetAircraft();
    return (air != nullptr && air->isPlayingRecord != KXTRUE) ? air : nullptr;
}

}  // namespace

WzFlightUserControl::WzFlightUserControl(WzSimulation &sim) : sim(sim)
{
    RenderPrompt(escTwiceBitmap, "gamemsg/esctwice", L"Press ESC Twice to Terminate the Simulation");
    RenderPrompt(escOnceMoreBitmap, "gamemsg/esconce", L"Press ESC Once More to Quit");
}

// The text of a prompt: the user-interface text under key, else the English fallback.
const wchar_t *WzFlightUserControl::PromptText(const char *key, const wchar_t *fallback)
{
    const wchar_t *text = wzTextResource.FindWString(key);
    return text != nullptr ? text : fallback;
}

// The prompt's picture, green text on black, drawn with the simulator's wide-character
// fonts once the program has set them up (WzSetFont); without them (headless) it stays
// empty.
void WzFlightUserControl::RenderPrompt(KxBitmap &bmp, const char *key, const wchar_t *fallback)
{
    if (wzDirectFixedFontRenderer.GetFontHeight() <= 0) {
        return;
    }
    wzUnicodeRenderer.RenderString(bmp, PromptText(key, fallback), KxColor(0.0, 1.0, 0.0), KxColor(0.0, 0.0, 0.0));
}

KxColor WzFlightUserControl::NextHudColor(const KxColor &col)
{
    const int numStep = (int)(sizeof(hudColorCycle) / sizeof(hudColorCycle[0]));
    int next = 0;
    for (int i = 0; i < numStep; ++i) {
        const HudColorStep &c = hudColorCycle[i];
        if (col.Ri() == c.r && col.Gi() == c.g && col.Bi() == c.b) {
            next = (i + 1) % numStep;
            break;
        }
    }
    KxColor result;
    result.SetIntRGBA(hudColorCycle[next].r, hudColorCycle[next].g, hudColorCycle[next].b, col.Ai());
    return result;
}

double WzFlightUserControl::GetTimeMarker(int mark) const
{
    return (0 <= mark && mark < numTimeMarker) ? timeMarker[mark] : 0.0;
}

void WzFlightUserControl::ReadControlBackFromAirplane(const WzAirplane &air)
{
    WzFlightControl &userInput = sim.GetUserInput();
    air.Prop().ReadBackControl(userInput);
    userInput.ctlRudder = 0.0;
}

void WzFlightUserControl::ReadJoystickHistory(void)
{
    for (int i = 0; i < WZMAXNUMJOYSTICK; ++i) {
        WzPollJoystick(prevJoystick[i], i);
    }
}

// Move events only say where the pointer went, which the next event or the polled mouse
// tells again; the first other event (or an empty buffer) ends the draining and gives the
// buttons and the pointer.
void WzFlightUserControl::SimDrainMouseMoves(int &lb, int &mb, int &rb, int &mx, int &my)
{
    while (WzGetMouseEvent(lb, mb, rb, mx, my) == WZMOUSEEVENT_MOVE) {
    }
}

void WzFlightUserControl::SimControlByUser(double &dt, WZUSERCONTROL userControl)
{
    WzFlightControl &userInput = sim.GetUserInput();
    WzSubMenuBase *const subMenu = sim.GetInFlightSubMenu();
    // The in-flight dialog current at the start has the mouse, and the keys first, for the
    // whole pass; while it takes the digit keys they are no control keys.
    int lb = 0, mb = 0, rb = 0, mx = 0, my = 0;
    SimDrainMouseMoves(lb, mb, rb, mx, my);
    WzGuiInFlightDialog *const dlg = sim.GetCurrentInFlightDialog();
    const KXBOOL lDown = lb == 1 ? KXTRUE : KXFALSE, mDown = mb == 1 ? KXTRUE : KXFALSE, rDown = rb == 1 ? KXTRUE : KXFALSE;
    if (sim.GetInFlightMenus().LoadingDialogIsCurrent() == KXTRUE) {
        sim.GetInFlightMenus().SimProcessLoadingDialog(lDown, mDown, rDown, mx, my);  // the chooser alone has the input
        return;
    }
    if (dlg != nullptr) {
        dlg->SetMouseState(lDown, mDown, rDown, mx, my);
    }
    const KXBOOL chatting = sim.GetInFlightMenus().ChatDialogIsCurrent();

    WzExistence *player = sim.GetPlayerObject();
    if (player != nullptr) {
        player->LockOn(sim.GetLookup(), sim.GetConfig().radarAltitudeLimit);
    }
    if (userControl == WZUSERCONTROL_NONE) {
        return;
    }

    // The digit keys steer only while neither the open sub-menu page nor the dialog takes them.
    const KXBOOL dialogTakesDigits =
        ((dlg != nullptr && dlg->WouldProcessNumberKey() == KXTRUE) || sim.GetReplay().SimReplayDialogTakesDigits()) ? KXTRUE : KXFALSE;
    ctlAssign.useNumberKey = (dialogTakesDigits == KXFALSE && SimSubMenuLeavesNumberKeys() == KXTRUE) ? KXTRUE : KXFALSE;

    WzJoystick joy[WZMAXNUMJOYSTICK];
    for (int i = 0; i < WZMAXNUMJOYSTICK; ++i) {
        WzPollJoystick(joy[i], i);
    }
    if (dlg != nullptr && dlg->IsMouseOnDialog(mx, my) == KXTRUE) {
        std::fill(joy[WZMOUSEJOYSTICK].button, joy[WZMOUSEJOYSTICK].button + WZMAXNUMJOYBUTTON, 0);  // a click on the dialog fires nothing
    }

    sim.GetReplay().SimFeedReplayDialogMouse(lb, mb, rb, mx, my);
    if (subMenu != nullptr) {
        subMenu->CheckKeyRelease();
    }
    if (chatting == KXTRUE) {
        sim.GetInFlightMenus().SimProcessChatMode(*dlg);
    } else {
        WzTakeTypedInOrder(
            wzEveryWaitingKey,
            [&](int key) {
                if (dlg != nullptr && dlg->ProcessRawKeyInput(key) == KXTRUE) {
                    SetIgnoreThisKeyHolding(key);  // held on, it steers nothing until released
                    return;
                }
                SimProcessKeyStroke(key, userControl);
            },
            [&](int ch) { sim.GetReplay().SimFeedReplayDialogChar(ch); });  // typed characters go to the replay dialog only
    }

    SimProcessJoystickTrigger(joy, userControl);

    // The graphics page and the chat take every key, so none of them is held for the controls.
    ctlAssign.useKeyboard = (sim.GetOpenSubMenu() == WZSUBMENU_GRAPHICSCONFIG || chatting == KXTRUE) ? KXFALSE : KXTRUE;
    ctlAssign.CheckIgnoredKeyRelease();
    userInput.ReadControl(ctlAssign, prevJoystick, joy);
    userInput.Move(ctlAssign, joy, dt);
    ctlAssign.useKeyboard = KXTRUE;

    // A button function may have changed the boarded vehicle.
    player = sim.GetPlayerObject();
    SimHandOverControl(player, dt, userControl);

    WzAirplane *air = sim.GetLocalUser().GetAircraft();
    if (air != nullptr) {
        SimProcessHeldFunction(*air, joy, dt);
    }

    std::copy(joy, joy + WZMAXNUMJOYSTICK, prevJoystick);
    ctlAssign.useNumberKey = KXTRUE;
}

// The digit keys choose on an open sub-menu page and trigger no function, except on the
// station page of the heading bug, which lists nothing to choose.
KXBOOL WzFlightUserControl::SimSubMenuLeavesNumberKeys(void) const
{
    const WzFlightControl &userInput = sim.GetUserInput();
    const WZSUBMENU page = sim.GetOpenSubMenu();
    return (page == WZSUBMENU_NONE || (page == WZSUBMENU_STATIONSELECT && userInput.Nav() == WzFlightControl::NAV_FOURTH)) ? KXTRUE : KXFALSE;
}

// One key of the buffer: the raw-key handler, then (unless an extension took the key) the
// sub-menu, then, unless the page that was open keeps the key, the key's button function.
void WzFlightUserControl::SimProcessKeyStroke(int key, WZUSERCONTROL userControl)
{
    WzSubMenuBase *const subMenu = sim.GetInFlightSubMenu();
    const WZSUBMENU page = sim.GetOpenSubMenu();
    if (SimProcessRawKey(key) == KXTRUE) {
        return;
    }
    if (subMenu != nullptr) {
        SimProcessSubMenu(key);
        if (subMenu->SubMenuEatRawKey(page, key) == KXTRUE) {
            return;
        }
    }
    SimProcessButtonFunction(ctlAssign.TranslateKeyStroke(key), userControl);
}

void WzFlightUserControl::SimProcessSubMenu(int key)
{
    WzSubMenuBase *const subMenu = sim.GetInFlightSubMenu();
    if (subMenu != nullptr) {
        subMenu->ProcessSubMenu(sim, sim.GetConfig(), key);
    }
}

void WzFlightUserControl::SetIgnoreThisKeyHolding(int key)
{
    ctlAssign.SetIgnoreThisKeyHolding(key);
}

// A button held over many passes triggers its function once, in the pass it went down.
void WzFlightUserControl::SimProcessJoystickTrigger(const WzJoystick joy[WZMAXNUMJOYSTICK], WZUSERCONTROL userControl)
{
    for (int i = 0; i < WZMAXNUMJOYSTICK; ++i) {
        for (int j = 0; j < WZMAXNUMJOYBUTTON; ++j) {
            if (joy[i].button[j] == 1 && prevJoystick[i].button[j] != 1) {
                SimProcessButtonFunction(ctlAssign.TranslateTrigger(i, j), userControl);
            }
        }
    }
}

// The outside views around the followed object turn with the hat or the LOOK functions:
// forward and back pitch it, right and left turn it, at 60 degrees a second; the pitch stops
// at 90 degrees either way and the bank stays 0. In the ghost view the flight controls
// steer the eye, so the vehicle gets none; otherwise the player object takes them.
void WzFlightUserControl::SimHandOverControl(WzExistence *player, const double &dt, WZUSERCONTROL userControl)
{
    WzFlightControl &userInput = sim.GetUserInput();
    const WzFlightViews::WZVIEWMODE mode = sim.GetViews().GetMainWindowViewMode();
    if (mode == WzFlightViews::WZOUTSIDEPLAYER2 || mode == WzFlightViews::WZOUTSIDEPLAYER3) {
        double headingRate = 0.0, pitchRate = 0.0;
        switch (userInput.viewDirection) {
        case 1:
            pitchRate = -outsideViewRate;
            break;
        case 3:
            headingRate = -outsideViewRate;
            break;
        case 5:
            pitchRate = outsideViewRate;
            break;
        case 7:
            headingRate = outsideViewRate;
            break;
        default:
            break;
        }
        KxAtt3 att = sim.GetViews().GetRelViewAttitude();
        const double pitch = std::clamp(att.p() + pitchRate * dt, -M_PI / 2.0, M_PI / 2.0);
        att.Set(att.h() + headingRate * dt, pitch, 0.0);
        sim.GetViews().SetRelViewAttitude(att);
    } else if (mode == WzFlightViews::WZGHOSTVIEW) {
        sim.GetViews().SimProcessGhostView(dt);
        return;
    }
    if (player != nullptr) {
        player->ApplyControlAndGetFeedback(userInput, userControl, sim.GetConfig().autoRudder);
    }
}

// The functions that act as long as they are held, on the boarded airplane.
void WzFlightUserControl::SimProcessHeldFunction(WzAirplane &air, const WzJoystick joy[WZMAXNUMJOYSTICK], const double &dt)
{
    WzFlightControl &userInput = sim.GetUserInput();
    double turn = 0.0;
    if (ctlAssign.IsButtonPressed(WZBUTTONFUNCTION_ROTATEVORRIGHT, joy) == KXTRUE) {
        turn = -receiverRate * dt;
    } else if (ctlAssign.IsButtonPressed(WZBUTTONFUNCTION_ROTATEVORLEFT, joy) == KXTRUE) {
        turn = receiverRate * dt;
    }
    if (turn != 0.0) {
        WzAirplaneProperty &prop = air.Prop();
        const int nav = userInput.Nav();
        if (nav == WzFlightControl::NAV_FOURTH) {
            prop.SetHeadingBug(TurnReceiverAngle(prop.GetHeadingBug(), turn));
        } else if (nav == WzFlightControl::NAV_VOR1 || nav == WzFlightControl::NAV_VOR2) {
            prop.SetVorObs(nav, TurnReceiverAngle(prop.GetVorObs(nav), turn));
        }
    }

    if (ctlAssign.IsButtonPressed(WZBUTTONFUNCTION_TRIMUP, joy) == KXTRUE) {
        userInput.ctlElevatorTrim = std::min(userInput.ctlElevatorTrim + trimRate * dt, 1.0);
    }
    if (ctlAssign.IsButtonPressed(WZBUTTONFUNCTION_TRIMDOWN, joy) == KXTRUE) {
        userInput.ctlElevatorTrim = std::max(userInput.ctlElevatorTrim - trimRate * dt, -1.0);
    }
    if (ctlAssign.IsButtonPressed(WZBUTTONFUNCTION_TURRETLEFT, joy) == KXTRUE) {
        userInput.ctlTurretHeading = std::min(userInput.ctlTurretHeading + turretRate * dt, 1.0);
    }
    if (ctlAssign.IsButtonPressed(WZBUTTONFUNCTION_TURRETRIGHT, joy) == KXTRUE) {
        userInput.ctlTurretHeading = std::max(userInput.ctlTurretHeading - turretRate * dt, -1.0);
    }
    if (ctlAssign.IsButtonPressed(WZBUTTONFUNCTION_TURRETUP, joy) == KXTRUE) {
        userInput.ctlTurretPitch = std::min(userInput.ctlTurretPitch + turretRate * dt, 1.0);
    }
    if (ctlAssign.IsButtonPressed(WZBUTTONFUNCTION_TURRETDOWN, joy) == KXTRUE) {
        userInput.ctlTurretPitch = std::max(userInput.ctlTurretPitch - turretRate * dt, -1.0);
    }
}

void WzFlightUserControl::SimProcessButtonFunction(WZBUTTONFUNCTION function, WZUSERCONTROL userControl)
{
    WzFlightControl &userInput = sim.GetUserInput();
    // A stroke shorter than a frame still counts once. The brake hold has no such press (a
    // one-frame hold would let the brake go at the reading after), so a stroke of it alone
    // does nothing.
    userInput.LatchPress(function);
    switch (function) {
    case WZBUTTONFUNCTION_SELECTWEAPON: {
        WzGround *gnd = sim.GetLocalUser().GetGround();
        if (gnd != nullptr && gnd->isPlayingRecord != KXTRUE) {
            gnd->Prop().CycleWeaponOfChoiceByUser();
        }
        break;
    }
    case WZBUTTONFUNCTION_OPENSUBWINDOWMENU:
        SimOpenSubMenu(WZSUBMENU_SUBWINDOW);
        break;
    case WZBUTTONFUNCTION_INFLIGHTCFG:
        SimOpenSubMenu(WZSUBMENU_GRAPHICSCONFIG);
        break;
    case WZBUTTONFUNCTION_OPENVORMENU:
        SimOpenVorMenu();
        break;
    case WZBUTTONFUNCTION_OPENADFMENU:
        if (FlownAirplane(sim.GetLocalUser()) != nullptr) {
            SimOpenSubMenu(WZSUBMENU_STATIONSELECT);
            SimSelectNav(WzFlightControl::NAV_ADF);
        }
        break;
    case WZBUTTONFUNCTION_OPENAUTOPILOTMENU: {  // not in the network ghost mode
        const WzAirplane *air = sim.GetLocalUser().GetAircraft();
        if (air != nullptr && air->isPlayingRecord != KXTRUE && (userControl == WZUSERCONTROL_FULL || userControl == WZUSERCONTROL_SCRIPT)) {
            sim.GetInFlightMenus().ToggleAutoPilotDialog();
        }
        break;
    }
    case WZBUTTONFUNCTION_OPENRADIOCOMMMENU: {  // not in the network ghost mode
        const WzAirplane *air = sim.GetLocalUser().GetAircraft();
        if (air != nullptr && air->isPlayingRecord != KXTRUE && (userControl == WZUSERCONTROL_FULL || userControl == WZUSERCONTROL_SCRIPT)) {
            sim.GetInFlightMenus().SetUpRadioCommTargetDialog();
        }
        break;
    }
    case WZBUTTONFUNCTION_INFLTMESSAGE:
        sim.GetInFlightMenus().SimToggleChatDialog();
        break;
    case WZBUTTONFUNCTION_OPENSUPPLYDLG:
        sim.GetInFlightMenus().SimOpenSupplyDialog();
        break;
    case WZBUTTONFUNCTION_CHANGEHUDCOLOR:
        hudColor = NextHudColor(hudColor);
        break;
    case WZBUTTONFUNCTION_PAUSESIMULATION:
        SimTogglePause(userControl);
        break;
    case WZBUTTONFUNCTION_SENSITIVITYUP:
        userInput.SensitivityUp();
        break;
    case WZBUTTONFUNCTION_SENSITIVITYDOWN:
        userInput.SensitivityDown();
        break;
    case WZBUTTONFUNCTION_CYCLESENSITIVITY:
        userInput.CycleSensitivity();
        break;
    default:
        break;
    }
    ProcessButtonFunction(userInput, sim.CurrentTime(), sim.GetPlayerObject(), function);
    sim.GetViews().ViewingControl(function, userControl);
}

void WzFlightUserControl::SimOpenSubMenu(WZSUBMENU page)
{
    WzSubMenuBase *const subMenu = sim.GetInFlightSubMenu();
    if (subMenu != nullptr) {
        subMenu->SetSubMenu(page);
    }
}

// The navigation selector and the station page serve the same receiver.
void WzFlightUserControl::SimSelectNav(int receiver)
{
    WzFlightControl &userInput = sim.GetUserInput();
    WzSubMenuBase *const subMenu = sim.GetInFlightSubMenu();
    userInput.SelectNav(receiver);
    if (subMenu != nullptr) {
        subMenu->SelectNav(receiver);
    }
}

// Opens the station page; pressed again while it is open, it moves to the next receiver.
void WzFlightUserControl::SimOpenVorMenu(void)
{
    WzFlightControl &userInput = sim.GetUserInput();
    if (FlownAirplane(sim.GetLocalUser()) == nullptr) {
        return;
    }
    if (sim.GetOpenSubMenu() == WZSUBMENU_STATIONSELECT) {
        userInput.CycleNav();
        SimSelectNav(userInput.Nav());
    } else {
        SimOpenSubMenu(WZSUBMENU_STATIONSELECT);
    }
}

// A network flight never pauses: the peers fly on. Its refusal is told unless the flight
// only replays its records, where pausing means nothing.
void WzFlightUserControl::SimTogglePause(WZUSERCONTROL userControl)
{
    if (sim.netServer != nullptr || sim.netClient != nullptr) {
        if (sim.GetNumAirplane() == 0 || sim.GetReplay().EveryAirplaneIsRecordedAirplane() != KXTRUE) {
            sim.GetMessages().AddTimedMessage("You cannot pause in the network mode.");
        }
    } else if (userControl != WZUSERCONTROL_NONE) {
        sim.paused = (sim.paused == KXTRUE ? KXFALSE : KXTRUE);
    }
}

KXBOOL WzFlightUserControl::SimProcessRawKey(int key)
{
    WzSimExtensionKeyTaker *taker = sim.GetExtensions().GetKeyTakingExtension();
    if (taker != nullptr && taker->OnKeyDown(sim, key) == KXTRUE) {
        return KXTRUE;
    }
    sim.GetReplay().SimProcessReplayKey(key);
    if (WZKEY_0 <= key && key <= WZKEY_9) {
        timeMarker[key - WZKEY_0] = sim.CurrentTime();
    }
    if (key == WZKEY_ESC && sim.GetOpenSubMenu() != WZSUBMENU_NONE) {
        SimOpenSubMenu(WZSUBMENU_NONE);
        escKeyCount = 0;
    } else if (key == WZKEY_ESC) {
        ++escKeyCount;
        if (escKeyCount > 1) {
            sim.SetTerminate(KXTRUE);
        }
    } else {
        escKeyCount = 0;
    }
    return KXFALSE;
}

// Without user control the keys would stay in the buffer; an extension that takes keys (a
// batch run that the user ends with keys) is still given them.
void WzFlightUserControl::SimProcessKeysWithoutUserControl(void)
{
    if (sim.GetExtensions().GetKeyTakingExtension() == nullptr) {
        return;
    }
    for (int key = WzInkey(); key != 0; key = WzInkey()) {
        SimProcessRawKey(key);
    }
}
