#include "sim/wzguiinflightdialog.h"

#include "platform/wzkeycode.h"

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
