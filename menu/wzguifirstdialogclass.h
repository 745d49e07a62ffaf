#ifndef WZ_MENU_WZGUIFIRSTDIALOGCLASS_H
#define WZ_MENU_WZGUIFIRSTDIALOGCLASS_H

#include "gui/wzguidialog.h"

// The welcome shown at the first start of a new version, with buttons that open Karvelon's
// web page and its download page; it stays open after a page was opened. Start-up makes it
// self-destructive and stacks it below the other first-start dialogs. Items with idents for
// scripts: "close" (the first Close button, also Enter), "web", "download". Main thread only.
class WzGuiFirstDialogClass : public WzGuiDialog {
public:
    ~WzGuiFirstDialogClass() override;

    void Make(int closeResult);  // resets the dialog and builds it; a Close button closes it with closeResult

    void OnButtonClick(WzGuiButton *btn) override;  // Close, the web page, the download page of the language in use

    WzGuiButton *GetWebButton(void) const { return webBtn; }
    WzGuiButton *GetDownloadButton(void) const { return downloadBtn; }

private:
    int closeResult = 0;
    WzGuiButton *webBtn = nullptr;       // labelled with the web page's address
    WzGuiButton *downloadBtn = nullptr;  // labelled with the English download page's address
    WzGuiButton *closeBtn1 = nullptr, *closeBtn2 = nullptr;
    WzGuiButton *bannerBtn = nullptr;  // the banner picture (the domain's text without the picture); opens the web page
};

#endif
