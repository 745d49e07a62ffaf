/*
 * Builds the items of the chat editor and turns button clicks into calls on the simulation's
 * in-flight menus, which send the text and close the dialog; MakeDialog must come first, as
 * focusing and clicks do nothing while messageBox is null.
 */
#include "dialogs/wzguichatdialog.h"

#include "gui/wzguitextbox.h"
#include "platform/wzkeycode.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"

WzGuiChatDialog *WzGuiChatDialog::Create(void)
{
    return new WzGuiChatDialog;
}

void WzGuiChatDialog::Delete(WzGuiChatDialog *dlg)
{
    delete dlg;
}

void WzGuiChatDialog::MakeDialog(WzSimulation *sim)
{
    Initialize();
    this->sim = sim;
    messageBox = AddTextBox(MakeIdent("chatTxt"), 0, L"", L"", 40, KXTRUE);
    messageBox->SetLengthLimit(lengthLimit);
    // The box leaves Enter alone so that the key can reach the Send button, which is bound to it.
    messageBox->SetEatEnterKey(KXFALSE);
    sendButton = AddTextButton(MakeIdent("send"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, L"Send", KXFALSE);
    cancelButton = AddTextButton(MakeIdent("cancel"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, L"Cancel", KXFALSE);
    clearButton = AddTextButton(MakeIdent("clear"), 0, WZGUIBUTTONTYPE_PUSH, L"Clear", KXFALSE);
    Fit();
    SetBackgroundAlpha(0.5);
}

void WzGuiChatDialog::FocusMessageBox(void)
{
    if (messageBox != nullptr) {
        SetFocus(messageBox);
    }
}

void WzGuiChatDialog::OnButtonClick(WzGuiButton *button)
{
    if (button == nullptr || messageBox == nullptr) {
        return;
    }
    if (button == sendButton) {
        KxString text;
        // The text is copied out before the box is emptied. Without a simulation nothing is sent
        // or closed, but the box is still emptied.
        messageBox->GetText(text);
        if (sim != nullptr) {
            sim->GetInFlightMenus().SendNetChatMessage(text.Txt());
        }
        messageBox->SetText("");
        if (sim != nullptr) {
            sim->GetInFlightMenus().CloseChatDialog();
        }
    } else if (button == cancelButton) {
        if (sim != nullptr) {
            sim->GetInFlightMenus().CloseChatDialog();
        }
    } else if (button == clearButton) {
        messageBox->SetText("");
    }
}
