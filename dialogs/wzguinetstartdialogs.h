#ifndef WZ_DIALOGS_WZGUINETSTARTDIALOGS_H
#define WZ_DIALOGS_WZGUINETSTARTDIALOGS_H

#include "base/kxstring.h"
#include "dialogs/wzguidialogwithfieldandaircraft.h"

class WzNetConfig;
class WzWorld;

// The modal dialogs that the menu shows before a network run mode starts. Each is made for
// one use, attached, and read once it closed: OK (ENTER) and Cancel (ESC) both close it
// with 0, and GetChoice says which was pressed and what the boxes hold. Main thread only.

// What the start-server dialog was closed with.
struct WzNetServerStartChoice {
    KXBOOL ok = KXFALSE;  // closed with OK
    KxString userName;
    KxString fieldName;  // empty when no field is selected
    int port = 0;
};

// User name, port and field of a server. The field list shows the world's fields sorted by
// name; words typed into the search box narrow it (in catalogue order; a search that
// matches nothing leaves the list as it was). Idents: ok, cancel, username, port,
// fieldList, fieldSearch.
class WzGuiStartServerDialog : public WzGuiDialogWithFieldAndAircraft {
public:
    void Make(const WzWorld *world, const WzNetConfig &cfg);  // DEFAULTUSR, PORTNUMBER and DEFLTFIELD shown
    WzNetServerStartChoice GetChoice(void) const;

    void OnButtonClick(WzGuiButton *button) override;
    void OnTextBoxChange(WzGuiTextBox *box) override;

    WzGuiButton *ok = nullptr, *cancel = nullptr;
    WzGuiTextBox *userName = nullptr, *port = nullptr, *fieldSearch = nullptr;
    WzGuiListBox *fieldList = nullptr;

private:
    const WzWorld *world = nullptr;  // not owned
    KXBOOL closedWithOk = KXFALSE;
};

// What the start-client dialog was closed with.
struct WzNetClientStartChoice {
    KXBOOL ok = KXFALSE;  // closed with OK
    KxString userName;
    KxString hostName;
    int port = 0;
};

// User name, server host and port of a client, with the addresses connected to before
// (serverhistory.txt): choosing a history line "host(port)" puts its host and its port into
// the boxes (a line without "(" only the host, an empty port changes no port). Idents: ok,
// cancel, username, hostname, port, history.
class WzGuiStartClientDialog : public WzGuiDialog {
public:
    enum { userNameLimit = 200 };

    void Make(const WzNetConfig &cfg);  // DEFAULTUSR, DEFAULTHST and PORTNUMBER shown
    WzNetClientStartChoice GetChoice(void) const;

    void OnButtonClick(WzGuiButton *button) override;
    void OnDropListSelChange(WzGuiDropList *list, int previous) override;

    WzGuiButton *ok = nullptr, *cancel = nullptr;
    WzGuiTextBox *userName = nullptr, *hostName = nullptr, *port = nullptr;
    WzGuiDropList *history = nullptr;

private:
    KXBOOL closedWithOk = KXFALSE;
};

#endif
