#ifndef WZ_MENU_WZGUIABOUTDIALOG_H
#define WZ_MENU_WZGUIABOUTDIALOG_H

#include "gui/wzguidialog.h"

// Help > About: the program's title, version and source revision, the developers, and a
// button to Karvelon's web page. Enter and Esc close it with 0. Self-destructive. Items with
// idents for scripts: "web", "close". Main thread only.
class WzGuiAboutDialog : public WzGuiDialog {
public:
    ~WzGuiAboutDialog() override;

    void Make(void);  // resets and builds

    void OnKeyDown(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) override;  // Enter or Esc closes
    void OnButtonClick(WzGuiButton *btn) override;                            // Close, the web page

    WzGuiButton *GetWebButton(void) const { return webBtn; }
    WzGuiButton *GetBannerButton(void) const { return bannerBtn; }

private:
    WzGuiButton *webBtn = nullptr, *bannerBtn = nullptr, *closeBtn = nullptr;
};

#endif
