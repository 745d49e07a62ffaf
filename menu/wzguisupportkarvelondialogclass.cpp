/*
 * Builds the support page top to bottom from text rows and buttons, then answers its clicks. Make
 * stores the result that the Close buttons later hand to CloseModalDialog, and keeps each button's
 * pointer, by which OnButtonClick tells them apart. The web and download buttons leave the dialog
 * open.
 */
#include "menu/wzguisupportkarvelondialogclass.h"

#include "app/wzapplyoption.h"
#include "menu/wzkarvelonpages.h"

WzGuiSupportKarvelonDialogClass::~WzGuiSupportKarvelonDialogClass() = default;

namespace {

void AddText(WzGuiDialog &dialog, const char *key, const wchar_t *fallback, KXBOOL newLine)
{
    dialog.AddStaticText(0, 0, WzWTextOf(key, fallback).Txt(), newLine);
}

// An empty text on a row of its own, which leaves a gap between two paragraphs.
void AddSpacer(WzGuiDialog &dialog)
{
    dialog.AddStaticText(0, 0, L"", 1, 1, KXTRUE);
}

// Starts a new row with eight blanks; the button added next passes KXFALSE for its new line and so
// lands behind them, indented.
void AddIndent(WzGuiDialog &dialog)
{
    dialog.AddStaticText(0, 0, "        ", KXTRUE);
}

}  // namespace

void WzGuiSupportKarvelonDialogClass::Make(KXBOOL first, int result)
{
    Initialize();
    closeResult = result;
    firstStart = first;
    closed = KXFALSE;
    SetTopLeftCorner(8, 8);
    const KxWString closeLabel = WzWTextOf("common/close", L"Close");

    AddText(*this, "supportdlg/1stline", wzKarvelonSupportShownText, KXTRUE);
    closeBtn1 = AddTextButton(MakeIdent("close"), 0, WZGUIBUTTONTYPE_PUSH, closeLabel.Txt(), KXFALSE);
    AddText(*this, "supportdlg/2ndline", wzKarvelonSupportWhyText, KXTRUE);
    AddSpacer(*this);

    AddText(*this, "supportdlg/3rdline", wzKarvelonSupportBuyText, KXTRUE);
    AddIndent(*this);
    downloadBtn = AddTextButton(MakeIdent("download"), 0, WZGUIBUTTONTYPE_PUSH, wzKarvelonDownloadPageEnglish, KXFALSE);
    AddSpacer(*this);

    AddText(*this, "supportdlg/4thline-1", wzKarvelonSupportShopText, KXTRUE);
    AddIndent(*this);
    webBtn1 = AddTextButton(MakeIdent("web"), 0, WZGUIBUTTONTYPE_PUSH, wzKarvelonWebPage, KXFALSE);
    // Stays on the button's row, as the tail of its sentence. The fallback is empty, so words
    // appear here only when the language file has the key.
    AddText(*this, "supportdlg/4thline-2", L"", KXFALSE);
    AddText(*this, "supportdlg/4thline-3", wzKarvelonSupportShopEndText, KXTRUE);
    AddSpacer(*this);

    AddText(*this, "supportdlg/5thline-1", wzKarvelonSupportSponsorText, KXTRUE);
    webBtn2 = AddTextButton(MakeIdent("sponsors"), 0, WZGUIBUTTONTYPE_PUSH, wzKarvelonWebPage, KXFALSE);
    AddStaticText(0, 0, WzWTextOf("supportdlg/5thline-2", L"").Txt(), 1, 1, KXFALSE);
    AddStaticText(0, 0, WzWTextOf("supportdlg/6thline", wzKarvelonSupportThanksText).Txt(), 54, 1, KXTRUE);
    // Ident 0, unlike the first Close button, so "close" names one item only.
    closeBtn2 = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, closeLabel.Txt(), KXTRUE);

    SetFocus(webBtn1);
    Fit();
    SetTransparency(KXFALSE);
}

void WzGuiSupportKarvelonDialogClass::OnButtonClick(WzGuiButton *btn)
{
    // Before Make the button members are null too, and a null btn would match closeBtn1 and close
    // the dialog.
    if (btn == nullptr) {
        return;
    }
    if (btn == closeBtn1 || btn == closeBtn2) {
        CloseModalDialog(closeResult);
        closed = KXTRUE;
    } else if (btn == webBtn1 || btn == webBtn2) {
        WzOpenKarvelonWebPage();  // a desktop without an opener says so in a box
    } else if (btn == downloadBtn) {
        WzOpenKarvelonDownloadPage();
    }
}
