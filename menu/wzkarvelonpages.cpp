/*
 * Picks and opens the project's pages and makes the banner button that dialogs share.
 */
#include "menu/wzkarvelonpages.h"

#include <cstring>

#include "app/wzhelp.h"
#include "app/wzoption.h"
#include "gui/wzguidialog.h"
#include "image/kxbitmap.h"

const char *WzKarvelonDownloadPage(const char *language)
{
    // The null test must come first, since strcmp needs a string. A longer code such as "ja_JP"
    // gets the English page.
    return (language != nullptr && strcmp(language, "ja") == 0) ? wzKarvelonDownloadPageJapanese : wzKarvelonDownloadPageEnglish;
}

KXRESULT WzOpenKarvelonWebPage(void)
{
    return WzOpenWebPage(wzKarvelonWebPage);
}

KXRESULT WzOpenKarvelonDownloadPage(void)
{
    return WzOpenWebPage(WzKarvelonDownloadPage(WzOption::GetLanguageString().Txt()));
}

WzGuiButton *WzAddKarvelonBannerButton(WzGuiDialog &dialog, KXBOOL newLine)
{
    KxBitmap banner;
    if (banner.LoadPng(wzKarvelonBannerPicture) == KXOK) {
        return dialog.AddBmpButton(dialog.MakeIdent("banner"), 0, WZGUIBUTTONTYPE_PUSH, banner, wzKarvelonDomain, newLine);
    }
    // Same ident as the picture button, so scripts find either one.
    return dialog.AddTextButton(dialog.MakeIdent("banner"), 0, WZGUIBUTTONTYPE_PUSH, wzKarvelonDomain, newLine);
}
