#include "menu/wzguimaindialog.h"

#include "app/wzapplyoption.h"
#include "menu/wzguimaincanvas.h"
#include "menu/wzkeylanguage.h"
#include "platform/wzmouse.h"

WzGuiMainDialog::~WzGuiMainDialog() = default;

namespace {

// A push button (or the check box) labelled by its text key, with its script ident.
WzGuiButton *AddButton(WzGuiDialog &dialog, const char *ident, WZGUIBUTTONTYPE type, const char *key, const wchar_t *fallback, KXBOOL newLine)
{
    return dialog.AddTextButton(dialog.MakeIdent(ident), 0, type, WzWTextOf(key, fallback).Txt(), newLine);
}

}  // namespace

void WzGuiMainDialog::Make(void)
{
    SetIdent(KxString("mainDialog"));
    SetTopLeftCorner(16, 48);
    SetTextMessage("-- KARVELON --");
    statusText = AddStaticText(0, 0, "(Status)", 80, 1, KXTRUE);

    createBtn = AddButton(*this, "create", WZGUIBUTTONTYPE_PUSH, "maindlg/create", L"Create New Flight", KXTRUE);
    retryBtn = AddButton(*this, "retry", WZGUIBUTTONTYPE_PUSH, "maindlg/retry", L"Retry Previous Flight", KXFALSE);
    openBtn = AddButton(*this, "open", WZGUIBUTTONTYPE_PUSH, "maindlg/open", L"Load Flight", KXTRUE);
    saveBtn = AddButton(*this, "save", WZGUIBUTTONTYPE_PUSH, "maindlg/save", L"Save Flight", KXFALSE);
    flyNowBtn = AddButton(*this, "flynow", WZGUIBUTTONTYPE_PUSH, "maindlg/flynow", L"Fly Now!", KXTRUE);
    playRecordBtn = AddButton(*this, "playRecord", WZGUIBUTTONTYPE_PUSH, "maindlg/playrecord", L"Play Record", KXFALSE);
    englishBtn = AddButton(*this, "english", WZGUIBUTTONTYPE_PUSH, "common/english", L"English", KXTRUE);
    autoLanguageBtn = AddButton(*this, "autoLanguage", WZGUIBUTTONTYPE_PUSH, "common/autolanguage", L"Language Auto Select", KXFALSE);
    showConsoleBtn = AddButton(*this, "showConsole", WZGUIBUTTONTYPE_CHECK, "maindlg/showconsole", L"Show Console", KXTRUE);

    SetTransparency(KXFALSE);  // its title and status line read on its own background, not over the title picture
    Fit();
}

// The flight commands (create, retry, open, save, fly now, play record) belong to the canvas's
// Simulation and File commands: the quick buttons run the menu's commands.
void WzGuiMainDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn == nullptr) {
        return;
    }
    if (canvas != nullptr) {
        if (btn == createBtn) {
            canvas->Sim_CreateFlight(nullptr);
        } else if (btn == retryBtn) {
            canvas->Sim_Retry(nullptr);
        } else if (btn == openBtn) {
            canvas->File_Open(nullptr);
        } else if (btn == saveBtn) {
            canvas->File_Save(nullptr);
        } else if (btn == flyNowBtn) {
            canvas->Sim_Fly(nullptr);
        } else if (btn == playRecordBtn) {
            canvas->Sim_ReplayRecord(nullptr);
        }
    }
    if (btn == englishBtn) {
        WzKeySetEnglish();
        if (runLoop != nullptr) {
            runLoop->SetNeedReloadOption(KXTRUE);
        }
    } else if (btn == autoLanguageBtn) {
        WzKeySetAutomaticLanguage();
        if (runLoop != nullptr) {
            runLoop->SetNeedReloadOption(KXTRUE);
        }
    }
    WzDiscardMouseEvents();
}
