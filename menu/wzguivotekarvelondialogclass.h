#ifndef WZ_MENU_WZGUIVOTEKARVELONDIALOGCLASS_H
#define WZ_MENU_WZGUIVOTEKARVELONDIALOGCLASS_H

#include "gui/wzguidialog.h"

// The dated vote prompt that start-up shows once while a download site's popularity vote
// runs: the invitation, a button labelled with the vote page's address that opens it, and
// Close (also Enter). The caller initialises the dialog before Make. Items with idents for
// scripts: "vote", "close". Main thread only.
class WzGuiVoteKarvelonDialogClass : public WzGuiDialog {
public:
    ~WzGuiVoteKarvelonDialogClass() override;

    void Make(void);  // builds the prompt into the initialised dialog

    void OnButtonClick(WzGuiButton *btn) override;  // the vote page; Close closes the prompt with 0

    WzGuiButton *GetLinkButton(void) const { return linkBtn; }

private:
    WzGuiButton *linkBtn = nullptr;  // labelled with the vote page's address
    WzGuiButton *closeBtn = nullptr;
};

#endif
