/*
 * Builds the two modal dialogs that ask for a user name, a port and a field or host before a
 * network run starts. Make creates the items from the configuration's defaults, a button press
 * records OK or Cancel in closedWithOk and closes the dialog, and GetChoice then reads the boxes.
 * In between, typing in the search box or choosing a history line rewrites other items in place.
 */
#include "dialogs/wzguinetstartdialogs.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/shared/wztextresource.h"
#include "app/wznetconfig.h"
#include "net/wznetserverfiles.h"
#include "platform/wzkeycode.h"
#include "sim/wzworld.h"

namespace {

void AddOkAndCancel(WzGuiDialog &dlg, WzGuiButton *&ok, WzGuiButton *&cancel)
{
    ok = dlg.AddTextButton(dlg.MakeIdent("ok"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/ok", L"OK").Txt(), KXTRUE);
    cancel = dlg.AddTextButton(dlg.MakeIdent("cancel"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/cancel", L"Cancel").Txt(), KXFALSE);
}

// A text box on a new line showing text, all of it selected.
WzGuiTextBox *AddFilledBox(WzGuiDialog &dlg, const char *ident, const char *key, const wchar_t *fallback, int width, const char *text)
{
    WzGuiTextBox *box = dlg.AddTextBox(dlg.MakeIdent(ident), 0, WzWTextOf(key, fallback).Txt(), text, width, KXTRUE);
    box->SelectAll();
    return box;
}

// OK and Cancel both close the dialog with 0; closedWithOk says which it was.
void CloseOnOkOrCancel(WzGuiDialog &dlg, const WzGuiButton *button, const WzGuiButton *ok, const WzGuiButton *cancel, KXBOOL &closedWithOk)
{
    // Before Make both button members are null, so a null button would match them without the
    // first test. The answer is stored ahead of CloseModalDialog, so it is already set for
    // whatever runs on closing.
    if (button != nullptr && (button == ok || button == cancel)) {
        closedWithOk = button == ok ? KXTRUE : KXFALSE;
        dlg.CloseModalDialog(0);
    }
}

WzGuiTextBox *AddPortBox(WzGuiDialog &dlg, int port)
{
    WzGuiTextBox *box = dlg.AddTextBox(dlg.MakeIdent("port"), 0, WzWTextOf("net/hostport", L"Port").Txt(), L"", 16, KXTRUE);
    box->SetTextType(WZGUITEXTTYPE_INTEGER);
    box->SetInteger(port);
    // Selecting comes after SetInteger so that it covers the digits; the box was made with empty
    // text.
    box->SelectAll();
    return box;
}

}  // namespace

// ---- Start server ------------------------------------------------------------------------

void WzGuiStartServerDialog::Make(const WzWorld *world, const WzNetConfig &cfg)
{
    std::vector<const char *> names;
    // The index runs until the first null name. A null world leaves names empty, and the list box
    // is then made with no entries.
    for (int i = 0; world != nullptr && world->GetFieldTemplateName(i) != nullptr; ++i) {
        names.push_back(world->GetFieldTemplateName(i));
    }
    // strcmp orders by byte value, so upper-case letters come before lower-case ones.
    std::sort(names.begin(), names.end(), [](const char *a, const char *b) { return strcmp(a, b) < 0; });

    Initialize();
    // Kept for OnTextBoxChange, which searches the world's fields again, so the world must stay
    // alive while the dialog is in use.
    this->world = world;
    closedWithOk = KXFALSE;
    SetTransparency(KXFALSE);
    SetTextMessage("-- STARTING NETWORK SERVER --");
    AddOkAndCancel(*this, ok, cancel);
    userName = AddFilledBox(*this, "username", "net/username", L"Username", 32, cfg.defUser.Txt());
    port = AddPortBox(*this, cfg.portNumber);
    fieldList = AddListBox(MakeIdent("fieldList"), 0, WzWTextOf("net/field", L"Field").Txt(), (long)names.size(), names.data(), 5, 32, KXTRUE);
    fieldList->SelectByString(cfg.defField.Txt(), KXFALSE);
    fieldSearch = AddTextBox(MakeIdent("fieldSearch"), 0, "Search", "", 32, KXTRUE);
    Fit();
}

WzNetServerStartChoice WzGuiStartServerDialog::GetChoice(void) const
{
    WzNetServerStartChoice choice;
    // A null button means Make has not run and the boxes do not exist either; the caller gets the
    // defaults, with ok false.
    if (ok == nullptr) {
        return choice;
    }
    choice.ok = closedWithOk;
    userName->GetText(choice.userName);
    fieldList->GetSelectedString(choice.fieldName);
    choice.port = port->GetInteger();
    return choice;
}

void WzGuiStartServerDialog::OnButtonClick(WzGuiButton *button)
{
    CloseOnOkOrCancel(*this, button, ok, cancel, closedWithOk);
}

void WzGuiStartServerDialog::OnTextBoxChange(WzGuiTextBox *box)
{
    if (box != nullptr && box == fieldSearch) {
        ResetFieldListBySearchKeyword(world, fieldList, fieldSearch, KXFALSE);
    }
}

// ---- Start client ------------------------------------------------------------------------

void WzGuiStartClientDialog::Make(const WzNetConfig &cfg)
{
    Initialize();
    closedWithOk = KXFALSE;
    SetTransparency(KXFALSE);
    SetTextMessage("-- STARTING NETWORK CLIENT --");
    AddOkAndCancel(*this, ok, cancel);
    userName = AddFilledBox(*this, "username", "net/username", L"Username", 32, cfg.defUser.Txt());
    userName->SetLengthLimit(userNameLimit);
    hostName = AddFilledBox(*this, "hostname", "net/hostname", L"Server Hostname (IP Address)", 32, cfg.defHost.Txt());
    port = AddPortBox(*this, cfg.portNumber);
    WzGuiStatic *label = AddStaticText(0, 0, WzWTextOf("net/history", L"Select Server from History").Txt(), 26, 1, KXTRUE);
    label->SetFill(KXFALSE);
    label->SetDrawFrame(KXFALSE);
    WzServerAddressLog log;
    log.ReadAddressFromFile();
    history = AddEmptyDropList(MakeIdent("history"), 0, "", 12, 32, 32, KXTRUE);
    history->SetChoice(log.address);
    Fit();
}

WzNetClientStartChoice WzGuiStartClientDialog::GetChoice(void) const
{
    WzNetClientStartChoice choice;
    if (ok == nullptr) {
        return choice;
    }
    choice.ok = closedWithOk;
    userName->GetText(choice.userName);
    hostName->GetText(choice.hostName);
    choice.port = port->GetInteger();
    return choice;
}

void WzGuiStartClientDialog::OnButtonClick(WzGuiButton *button)
{
    CloseOnOkOrCancel(*this, button, ok, cancel, closedWithOk);
}

void WzGuiStartClientDialog::OnDropListSelChange(WzGuiDropList *list, int)
{
    if (list == nullptr || list != history) {
        return;
    }
    const std::string entry = history->GetSelectedString().Txt();
    // For "myhost(7000)" the bracket is at 6: the host is "myhost", the rest "7000)" and the port
    // text "7000". Without a bracket find gives npos, and substr(0, npos) is the whole entry.
    const size_t open = entry.find('(');
    hostName->SetText(entry.substr(0, open).c_str());
    if (open == std::string::npos) {
        return;
    }
    const std::string rest = entry.substr(open + 1);
    // A missing ")" also gives npos, so "myhost(7000" still yields 7000, while "myhost()" yields
    // an empty text and the port box keeps its number.
    const std::string portText = rest.substr(0, rest.find(')'));
    if (!portText.empty()) {
        port->SetText(portText.c_str());
    }
}
