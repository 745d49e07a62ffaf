/*
 * Builds a welcome page of texts and buttons and acts on its clicks. Make stores the close result
 * and keeps a pointer to every button; OnButtonClick compares the clicked one with these, so Make
 * has to run before a click means something. Just the two Close buttons end the dialog.
 */
#include "menu/wzguifirstdialogclass.h"

#include "app/wzapplyoption.h"
#include "menu/wzkarvelonpages.h"
#include "platform/wzkeycode.h"

WzGuiFirstDialogClass::~WzGuiFirstDialogClass() = default;

void WzGuiFirstDialogClass::Make(int result)
{
    Initialize();
    closeResult = result;
    SetTopLeftCorner(8, 8);
    const KxWString closeLabel = WzWTextOf("common/close", L"Close");
    AddStaticText(
        0, 0,
        WzWTextOf("firstdlg/1stline", L"(This message is shown automatically when the program is launched \nfor the first time after the installation.)").Txt(),
        67, 2, KXTRUE);
    closeBtn1 = AddTextButton(MakeIdent("close"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, closeLabel.Txt(), KXFALSE);
    AddStaticText(0, 0, WzWTextOf("firstdlg/2ndline", wzKarvelonWelcomeText).Txt(), 57, 2, KXTRUE);
    webBtn = AddTextButton(MakeIdent("web"), 0, WZGUIBUTTONTYPE_PUSH, wzKarvelonWebPage, KXTRUE);
    AddStaticText(0, 0, WzWTextOf("firstdlg/3rdline", L"You can also directly go to the download page by:").Txt(), 60, 2, KXTRUE);
    downloadBtn = AddTextButton(MakeIdent("download"), 0, WZGUIBUTTONTYPE_PUSH, wzKarvelonDownloadPageEnglish, KXTRUE);
    AddStaticText(0, 0, WzWTextOf("firstdlg/4thline", L"Enjoy KARVELON!  Thank you!").Txt(), 32, 2, KXTRUE);
    AddStaticText(0, 0, WzWTextOf("firstdlg/5thline", wzKarvelonAuthor).Txt(), 20, 2, KXTRUE);
    // The second Close button gets 0 instead of an ident, so a script's "close" means the first;
    // both answer to Enter and give the same result.
    closeBtn2 = AddTextButton(0, WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, closeLabel.Txt(), KXTRUE);
    bannerBtn = WzAddKarvelonBannerButton(*this, KXFALSE);
    SetFocus(webBtn);
    Fit();
    SetTransparency(KXFALSE);
}

void WzGuiFirstDialogClass::OnButtonClick(WzGuiButton *btn)
{
    // Without this test a null click would match the members that are still null before Make, and
    // close the dialog.
    if (btn == nullptr) {
        return;
    }
    if (btn == closeBtn1 || btn == closeBtn2) {
        CloseModalDialog(closeResult);
    } else if (btn == webBtn || btn == bannerBtn) {
        WzOpenKarvelonWebPage();  // a desktop without an opener says so in a box
    } else if (btn == downloadBtn) {
        WzOpenKarvelonDownloadPage();
    }
}
