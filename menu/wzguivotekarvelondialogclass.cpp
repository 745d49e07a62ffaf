/*
 * Builds the vote prompt and handles its two buttons: the link opens the vote page and leaves the
 * prompt up, Close ends it.
 */
#include "menu/wzguivotekarvelondialogclass.h"

#include "app/wzapplyoption.h"
#include "app/wzhelp.h"
#include "menu/wzkarvelonpages.h"
#include "platform/wzkeycode.h"

WzGuiVoteKarvelonDialogClass::~WzGuiVoteKarvelonDialogClass() = default;

void WzGuiVoteKarvelonDialogClass::Make(void)
{
    // Unlike the support page, nothing is reset here, so a second call would add the items again.
    SetTopLeftCorner(8, 8);
    AddStaticText(0, 0, WzWTextOf("misc/votekarvelon", wzKarvelonVoteText).Txt(), KXTRUE);
    linkBtn = AddTextButton(MakeIdent("vote"), 0, WZGUIBUTTONTYPE_PUSH, wzKarvelonVotePage, KXTRUE);
    closeBtn = AddTextButton(MakeIdent("close"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/close", L"Close").Txt(), KXTRUE);
    SetFocus(linkBtn);
    Fit();
    SetTransparency(KXFALSE);
}

void WzGuiVoteKarvelonDialogClass::OnButtonClick(WzGuiButton *btn)
{
    // A null btn would equal linkBtn as long as Make has not run.
    if (btn == nullptr) {
        return;
    }
    if (btn == linkBtn) {
        WzOpenWebPage(wzKarvelonVotePage);  // a desktop without an opener says so in a box
    } else if (btn == closeBtn) {
        CloseModalDialog(0);
    }
}
