#ifndef WZ_NET_WZNETSERVERFILES_H
#define WZ_NET_WZNETSERVERFILES_H

#include <cstdio>
#include <ctime>
#include <string>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"

// What network play keeps on disk besides its settings: the history of server addresses a
// client connected to, the welcome message a server sends at log-on and the daily chat logs.
// The files are outside input: lines of any length, and an unreadable file reads as empty.

// The server address history, one entry "address(port)" a line; entries are unique and the
// file only grows.
class WzServerAddressLog {
public:
    explicit WzServerAddressLog(const wchar_t *fileName = nullptr);  // null: WzGetNetServerAddressHistoryFile

    // Appends "address(port)" unless the file holds it already. An address holding a line
    // break or "(" is refused (it could not be read back), and so is a file that cannot be
    // written; KXFALSE then.
    KXBOOL AddAddressToFile(const char *address, int port) const;
    void ReadAddressFromFile(void);  // the non-empty lines of the file, in file order; none without a file

    KxArray<KxString> address;  // the entries read, whole lines with their port part

private:
    std::wstring fileName;
};

// The welcome text of a server: the file's lines joined by line feeds, empty lines before
// the first non-empty one dropped, read up to the line that makes it 257 characters or
// longer. KXFALSE, text empty, when the file cannot be opened.
KXBOOL WzLoadNetWelcomeMessage(KxString &text, const wchar_t *fileName);

// One side's chat log of a day, "<dir>/<yyyymmdd><side>.txt" opened for appending (the
// directory made when the first open fails). A log that cannot be opened writes nothing.
// Text from peers is written with its control characters as blanks.
class WzNetChatLog {
public:
    // side "server" or "client": opens the day's file of the given time and writes "Start
    // Server Mode" or "Start Client Mode", the date and the time.
    KXBOOL Start(const wchar_t *dir, const char *side, time_t now);
    void Write(const std::string &text);  // one chat text on a line of its own
    void End(time_t now);                 // "End Server Mode" or "End Client Mode", the time, two line feeds; closes
    KXBOOL IsOpen(void) const { return fp != nullptr ? KXTRUE : KXFALSE; }

    WzNetChatLog() = default;
    WzNetChatLog(const WzNetChatLog &) = delete;
    WzNetChatLog &operator=(const WzNetChatLog &) = delete;
    ~WzNetChatLog();

private:
    FILE *fp = nullptr;
    std::string modeName;  // "Server" or "Client"
};

#endif
