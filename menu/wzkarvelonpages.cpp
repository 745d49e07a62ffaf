#include "menu/wzkarvelonpages.h"

#include <cstring>

#include "app/wzoption.h"
#include "gui/wzguidialog.h"
#include "image/kxbitmap.h"
#include "os/kxopenurl.h"

const char *WzKarvelonDownloadPage(const char *language)
{
    return (language != nullptr && strcmp(language, "ja") == 0) ? wzKarvelonDownloadPageJapanese : wzKarvelonDownloadPageEnglish;
}

KXRESULT WzOpenKarvelonWebPage(void)
{
    return KxOpenURL(wzKarvelonWebPage);
}

KXRESULT WzOpenKarvelonDownloadPage(void)
{
    return KxOpenURL(WzKarvelonDownloadPage(WzOption::GetLanguageString().Txt()));
}

WzGuiButton *WzAddKarvelonBannerButton(WzGuiDialog &dialog, KXBOOL newLine)
{
    KxBitmap banner;
    if (banner.LoadPng(wzKarvelonBannerPicture) == KXOK) {
        return dialog.AddBmpButton(0, 0, WZGUIBUTTONTYPE_PUSH, banner, wzKarvelonDomain, newLine);
    }
    return dialog.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, wzKarvelonDomain, newLine);
}
