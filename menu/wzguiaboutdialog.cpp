/*
 * Builds the About box row by row, then matches each click against the button pointers stored by
 * Make: closing ends the modal dialog with 0, while the two web buttons leave it open.
 */
#include "menu/wzguiaboutdialog.h"

#include <cstdio>

#include "app/shared/wzfilename.h"
#include "app/wzapplyoption.h"
#include "base/kxsvnrevision.h"
#include "menu/wzkarvelonpages.h"
#include "platform/wzkeycode.h"
#include "render/wzopengl.h"

WzGuiAboutDialog::~WzGuiAboutDialog() = default;

void WzGuiAboutDialog::Make(void)
{
    Initialize();
    SetTopLeftCorner(32, 32);
    SetTextMessage(WzWTextOf("aboutdlg/title", L"About KARVELON SIMULATOR").Txt());
    AddStaticText(0, 0, WzProgramTitle != nullptr ? WzProgramTitle : "", 32, 1, KXTRUE);
    AddStaticText(0, 0, WzWTextOf("aboutdlg/version", L"VERSION").Txt(), KXTRUE);
    char version[64];
    // A revision string too long for the buffer is cut to fit, still terminated; the leading space
    // parts the number from the label on the same row.
    snprintf(version, sizeof(version), " %d (Rev.%s)", (int)WZKARVELON_VERSION, KxSvnRevisionString);
    AddStaticText(0, 0, version, KXFALSE);
    AddStaticText(0, 0, wzKarvelonAuthor, KXTRUE);
    AddStaticText(0, 0, wzKarvelonAuthorJapanese, KXFALSE);
    AddStaticText(0, 0, wzKarvelonAboutMoreText, 48, 1, KXTRUE);
    webBtn = AddTextButton(MakeIdent("web"), 0, WZGUIBUTTONTYPE_PUSH, wzKarvelonAboutWebLabel, KXTRUE);
    closeBtn = AddTextButton(MakeIdent("close"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/close", L"Close").Txt(), KXFALSE);
    bannerBtn = WzAddKarvelonBannerButton(*this, KXTRUE);
    SetFocus(webBtn);
    // Sized only after the last item is added, so that the banner counts too.
    Fit();
    SetTransparency(KXFALSE);
}

void WzGuiAboutDialog::OnKeyDown(int key, KXBOOL, KXBOOL, KXBOOL)
{
    if (key == WZKEY_ENTER || key == WZKEY_ESC) {
        CloseModalDialog(0);
    }
}

void WzGuiAboutDialog::OnButtonClick(WzGuiButton *btn)
{
    // Before Make the button members are null as well, so a null btn would match closeBtn and
    // close the dialog.
    if (btn == nullptr) {
        return;
    }
    if (btn == closeBtn) {
        CloseModalDialog(0);
    } else if (btn == webBtn || btn == bannerBtn) {
        WzOpenKarvelonWebPage();  // a desktop without an opener says so in a box
    }
}
