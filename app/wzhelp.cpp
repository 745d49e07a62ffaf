#include "app/wzhelp.h"

#include "os/kxopenurl.h"

KXRESULT WzHelpGeneralHelpEnglish(void)
{
    return KxOpenURL("document/english.html");
}

KXRESULT WzHelpControlEnglish(void)
{
    return KxOpenURL("document/control.html");
}

KXRESULT WzHelpGeneralHelpJapanese(void)
{
    return KxOpenURL("document/japanese.html");
}

KXRESULT WzHelpControlJapanese(void)
{
    return KxOpenURL("document/controlj.html");
}
