#ifndef WZ_MENU_WZGUISUPPORTKARVELONDIALOGCLASS_H
#define WZ_MENU_WZGUISUPPORTKARVELONDIALOGCLASS_H

#include "gui/wzguidialog.h"

// The support-the-project page, shown at the first start and from the Help menu (the two look
// the same): the ways to support Karvelon, with buttons that open its download page and its
// web page. Self-destructive. Items with idents for scripts: "close" (the first Close button),
// "download", "web" (the first web button). Main thread only.
class WzGuiSupportKarvelonDialogClass : public WzGuiDialog {
public:
    ~WzGuiSupportKarvelonDialogClass() override;

    void Make(KXBOOL firstStart, int closeResult);  // resets and builds; a Close button closes it with closeResult

    void OnButtonClick(WzGuiButton *btn) override;  // Close, the download page of the language in use, the web page

    KXBOOL IsFirstStart(void) const { return firstStart; }
    KXBOOL IsClosed(void) const { return closed; }  // a Close button was pressed
    WzGuiButton *GetDownloadButton(void) const { return downloadBtn; }
    WzGuiButton *GetWebButton(int i) const { return i == 0 ? webBtn1 : webBtn2; }

private:
    KXBOOL firstStart = KXFALSE;  // kept; changes nothing in the dialog
    KXBOOL closed = KXFALSE;
    int closeResult = 0;
    WzGuiButton *downloadBtn = nullptr;
    WzGuiButton *webBtn1 = nullptr, *webBtn2 = nullptr;
    WzGuiButton *closeBtn1 = nullptr, *closeBtn2 = nullptr;
};

#endif
