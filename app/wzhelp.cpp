#include "app/wzhelp.h"

#include <string>

#include "app/wzmessagebox.h"
#include "base/kxstring.h"
#include "os/kxfileio.h"
#include "os/kxopenurl.h"

namespace {

KXRESULT SayNoBrowser(const char *what, const std::string &address)
{
    const std::string message = "No browser could be started to show the " + std::string(what) + " " + address + ".";
    WzMessageBox(message.c_str(), "Help");
    return KXERR;
}

// The page handed to the desktop's opener; when none could be started, a message box names
// the page's full path, so the pilot can open it by hand.
KXRESULT OpenPage(const char *page)
{
    if (KxOpenURL(page) == KXOK) {
        return KXOK;
    }
    KxString cwd;
    KxFileIO::Getcwd(cwd);
    return SayNoBrowser("help page", std::string(cwd.Txt()) + "/" + page);
}

}  // namespace

KXRESULT WzOpenWebPage(const char *address)
{
    if (KxOpenURL(address) == KXOK) {
        return KXOK;
    }
    return SayNoBrowser("web page", address);
}

KXRESULT WzHelpGeneralHelpEnglish(void)
{
    return OpenPage("document/english.html");
}

KXRESULT WzHelpControlEnglish(void)
{
    return OpenPage("document/control.html");
}

KXRESULT WzHelpGeneralHelpJapanese(void)
{
    return OpenPage("document/japanese.html");
}

KXRESULT WzHelpControlJapanese(void)
{
    return OpenPage("document/controlj.html");
}
