/*
 * Gives in-flight dialogs their default answers to keys, holds them against a window edge, and
 * sends a menu's keys and clicks to its table of rows. PlaceInWindow stores the place and the
 * window size it used; FollowWindowSize compares that size with the present one and places again
 * on a difference.
 */
#include "sim/wzguiinflightdialog.h"

#include <algorithm>

#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"

KXBOOL WzGuiInFlightDialog::ProcessRawKeyInput(int)
{
    return KXFALSE;
}

KXBOOL WzGuiInFlightDialog::WouldProcessNumberKey(void) const
{
    return KXFALSE;
}

KXBOOL WzGuiInFlightDialog::WouldProcessThisRawKey(int) const
{
    return KXFALSE;
}

void WzGuiInFlightDialog::UpdateDialog(void) {}

void WzGuiInFlightDialog::PlaceInWindow(WINDOWPLACE place)
{
    windowPlace = place;
    WzGetWindowSize(placedWindowWidth, placedWindowHeight);
    switch (place) {
    case WINDOWPLACE_TOPCENTRE:
        // In a window 800 wide a dialog of 300 goes to x = 250; one of 1000 would get -100 and is
        // held at 0.
        Move(std::max(0, placedWindowWidth / 2 - GetWidth() / 2), 0);
        break;
    case WINDOWPLACE_BOTTOMLEFT:
        Move(0, std::max(0, placedWindowHeight - GetHeight()));
        break;
    case WINDOWPLACE_NONE:
        break;
    }
}

void WzGuiInFlightDialog::FollowWindowSize(void)
{
    int width = 0, height = 0;
    WzGetWindowSize(width, height);
    // A dialog never placed has WINDOWPLACE_NONE and is left where it is.
    if (windowPlace != WINDOWPLACE_NONE && (width != placedWindowWidth || height != placedWindowHeight)) {
        PlaceInWindow(windowPlace);
    }
}

KXBOOL WzGuiInFlightDialogThatProcessNumberKey::WouldProcessNumberKey(void) const
{
    return KXTRUE;
}

KXBOOL WzGuiInFlightDialogThatProcessNumberKeyAndEsc::WouldProcessNumberKey(void) const
{
    return KXTRUE;
}

KXBOOL WzGuiInFlightDialogThatProcessNumberKeyAndEsc::WouldProcessThisRawKey(int key) const
{
    return key == WZKEY_ESC ? KXTRUE : KXFALSE;
}

KXBOOL WzGuiInFlightDialogThatProcessNumberKeyAndEsc::ProcessRawKeyInput(int key)
{
    return rows.PressKey(key);
}

void WzGuiInFlightDialogThatProcessNumberKeyAndEsc::OnButtonClick(WzGuiButton *button)
{
    rows.Click(button);
}
