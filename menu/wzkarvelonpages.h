#ifndef WZ_MENU_WZKARVELONPAGES_H
#define WZ_MENU_WZKARVELONPAGES_H

#include "base/kxdefs.h"

class WzGuiButton;
class WzGuiDialog;

// Karvelon's own web pages and the texts of the front-end dialogs that name the project, its
// site and its developers: the one place to change them. The dialogs label buttons with the
// addresses and open them through the desktop's opener (WzOpenWebPage). Text keys of the language
// files override the texts; the addresses are never translated.

const char *const wzKarvelonWebPage = "https://karvelon.org/";
const char *const wzKarvelonDownloadPageJapanese = "https://karvelon.org/download/ja/";
const char *const wzKarvelonDownloadPageEnglish = "https://karvelon.org/download/en/";
const wchar_t *const wzKarvelonDomain = L"karvelon.org";              // the banner buttons' label
const char *const wzKarvelonVotePage = "https://karvelon.org/vote/";  // the dated vote prompt's page
const char *const wzKarvelonBannerPicture = "misc/banner.png";

// The developers, in English and in Japanese script.
const wchar_t *const wzKarvelonAuthor = L"The Karvelon developers";
const wchar_t *const wzKarvelonAuthorJapanese = L"\u30ab\u30fc\u30f4\u30a7\u30ed\u30f3\u958b\u767a\u30c1\u30fc\u30e0";

// The welcome at the first start of a version (fallback of "firstdlg/2ndline").
const wchar_t *const wzKarvelonWelcomeText = L"Thank you for downloading KARVELON!  The latest version\nand the news of the project are on its web site:";

// The support page (fallbacks of the "supportdlg/..." keys, in the dialog's order).
const wchar_t *const wzKarvelonSupportShownText =
    L"(This page is shown by itself at the first\nstart after the installation.  Open it again\nfrom Help -> \"Support KARVELON Project\".)";
const wchar_t *const wzKarvelonSupportWhyText = L"KARVELON is free, but keeping the project going (the\nweb site, the servers, the test machines) costs "
                                                L"its\ndevelopers money.  If you like the program, please\nsupport it in one of the ways below.";
const wchar_t *const wzKarvelonSupportBuyText = L"1. Buy one of the developers' other programs from\n   the download page:";
const wchar_t *const wzKarvelonSupportShopText = L"2. Shop at an online shop, entering it through the\n   shop link on the Karvelon web site:";
const wchar_t *const wzKarvelonSupportShopEndText = L"   and place your order there: any purchase counts\n   when the shop was entered through that link.";
const wchar_t *const wzKarvelonSupportSponsorText = L"3. Visit the sponsors listed there:";
const wchar_t *const wzKarvelonSupportThanksText = L"Thank you for supporting the KARVELON project!";

// The dated vote prompt (fallback of "misc/votekarvelon").
const wchar_t *const wzKarvelonVoteText =
    L"KARVELON takes part in a download site's popularity vote,\nopen through March 15.  If you like the program, please\nvote "
    L"for it on the vote page (in Japanese only):";

// The About dialog.
const wchar_t *const wzKarvelonAboutMoreText = L"For more information, visit the Karvelon web site.";
const wchar_t *const wzKarvelonAboutWebLabel = L"Open the Karvelon web site";

// The download page of the language in use: Japanese when it is exactly "ja", else English.
const char *WzKarvelonDownloadPage(const char *language);
KXRESULT WzOpenKarvelonWebPage(void);       // through the desktop's opener; KXERR, said in a box, when none could start
KXRESULT WzOpenKarvelonDownloadPage(void);  // the page of WzOption::GetLanguageString's language

// A push button with the banner picture, labelled with the domain; a text button with the
// domain when the picture does not load; its script name is "banner".
WzGuiButton *WzAddKarvelonBannerButton(WzGuiDialog &dialog, KXBOOL newLine);

#endif
