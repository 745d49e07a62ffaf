/*
 * Prints the server's and the client's key menus to the console and finds this machine's IPv4
 * addresses for the server's. Both menus print their own state first and then pass a fixed key
 * table to PrintKeyList, which adds the send-message line. The server menu goes on with its locks,
 * the addresses from WzNetGetHostAddresses and the port.
 */
#include "net/wznetconsolemenu.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/wzconsole.h"
#include "net/wznetconsolecommand.h"

namespace {

const char *const menuRule = "------";

// A menu's key list, ended by the send-message line of the assignment.
template <size_t N>
void PrintKeyList(const char *const (&keys)[N], const WzControlAssignment &assign)
{
    // N is deduced from the table, so a menu line can be added or removed without keeping a count.
    for (const char *line : keys) {
        wzConsole.Printf("%s\n", line);
    }
    wzConsole.Printf("%s\n", WzNetSendMessageMenuLine(assign).c_str());
}

void PrintHostAddresses(void)
{
    const WzNetHostAddresses host = WzNetGetHostAddresses();
    if (host.status == WzNetHostAddresses::NAME_UNREADABLE) {
        wzConsole.Printf("Cannot obtain host address. Error in gethostname()\n");
        return;
    }
    // No return is needed here: an unresolved name leaves the address list empty, so nothing below
    // prints.
    if (host.status == WzNetHostAddresses::NAME_UNRESOLVED) {
        wzConsole.Printf("Cannot obtain host address. Error in gethostbyname()\n");
    }
    for (const std::string &address : host.address) {
        wzConsole.Printf("SERVER ADDRESS: %s\n", address.c_str());
    }
    if (host.address.size() > 1) {
        wzConsole.Printf("More than one IP addresses are assigned to this server.\n");
        wzConsole.Printf("Some of them may not work.\n");
    }
}

}  // namespace

// The status starts at NAME_UNREADABLE and moves on as each step succeeds, so an early return
// already carries the right reason.
WzNetHostAddresses WzNetGetHostAddresses(void)
{
    WzNetHostAddresses host;
    char name[1025] = {};
    // The last byte of the zeroed buffer is withheld, so the name stays terminated even if
    // gethostname cuts a long one without ending it.
    if (gethostname(name, sizeof(name) - 1) != 0) {
        return host;
    }
    host.status = WzNetHostAddresses::NAME_UNRESOLVED;
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    // Without a fixed socket type the resolver may return the same address once for each type, and
    // the list would show duplicates.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0) {
        // A failed getaddrinfo hands over no list, so there is nothing to free on this path.
        return host;
    }
    for (const addrinfo *a = found; a != nullptr; a = a->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        const sockaddr_in *in = reinterpret_cast<const sockaddr_in *>(a->ai_addr);
        if (a->ai_family == AF_INET && inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text)) != nullptr) {
            host.address.push_back(text);
        }
    }
    // The texts were copied into strings, so nothing in the result points into the list freed
    // here.
    freeaddrinfo(found);
    // A lookup that succeeds but yields no usable address counts as unresolved, which keeps FOUND
    // equivalent to a list that isn't empty.
    host.status = host.address.empty() ? WzNetHostAddresses::NAME_UNRESOLVED : WzNetHostAddresses::FOUND;
    return host;
}

std::string WzNetShownHostAddress(const WzNetHostAddresses &host)
{
    return host.address.empty() ? std::string("255.255.255.255") : host.address[0];
}

void WzPrintServerMenu(const WzControlAssignment &assign, const char *airplane, const char *startPos, int iff, KXBOOL serverLocked, KXBOOL joinLocked, int port)
{
    wzConsole.Printf("%s\n", menuRule);
    // iff counts from 0, so side 0 is shown as 1 and matches the digit key that chooses it. A null
    // name prints as empty text, since null must not reach %s.
    wzConsole.Printf("Airplane : %s          IFF : %d\n", airplane != nullptr ? airplane : "", iff + 1);
    wzConsole.Printf("Starting Position : %s\n", startPos != nullptr ? startPos : "");
    // Display text only: the keys act through WzTranslateKeyToCommonCommand and
    // WzTranslateKeyToServerCommand, so a key changed there has to be changed here as well.
    const char *const keys[] = {
        "[A]...Choose Airplane            [S].....Choose Start Position",
        "[J]...Join Flight                [ESC]...Terminate Server",
        "[L]...List Players               [D]...Dispell User",
        "[C]...Lock Server                [K]...Join-Lock",
        "[1][2][3][4]...Choose IFF        [V].....Observer mode",
        "[E]...Start Endurance Mode (Jet) [W].....Start Endurance Mode (WwII)",
        "[B].....Start Intercept Mission",
        "[P]...Start Close Air Support Mission",
        "[T]...Terminate Endurance Mode/Intercept Mission",
        "[R]...Revive Ground Objects",
    };
    PrintKeyList(keys, assign);
    wzConsole.Printf("The Server is %s\n", serverLocked == KXTRUE ? "LOCKED" : "not locked");
    wzConsole.Printf("%s\n", joinLocked == KXTRUE ? "The Server is not accepting join requests. (K-key to change)" : "The Server is accepting join requests.");
    wzConsole.Printf("\n");
    // The host name is resolved anew for each menu printed, and the call can block while the
    // resolver waits for an answer.
    PrintHostAddresses();
    wzConsole.Printf("PORT=%d\n", port);
}

void WzPrintClientMenu(const WzControlAssignment &assign, const char *airplane, const char *startPos, int iff)
{
    wzConsole.Printf("%s\n", menuRule);
    wzConsole.Printf("IFF : %d\n", iff + 1);
    wzConsole.Printf("Airplane : %s\n", airplane != nullptr ? airplane : "");
    wzConsole.Printf("Starting Position : %s\n", startPos != nullptr ? startPos : "");
    // The F1 to F4 lines follow the order of the view commands that WzTranslateKeyToClientCommand
    // computes by offset.
    const char *const keys[] = {
        "[A]...Choose Airplane     [S].....Choose Start Position",
        "[J]...Join Flight         [ESC]...Terminate Client",
        "[L]...List Flying Players [V].....Observer Mode",
        "[1][2][3][4]...Choose IFF",
        "[F1]...Server airplane's cockpit",
        "[F2]...Server airplane's left view",
        "[F3]...Server airplane's right view",
        "[F4]...Server airplane's rear view",
    };
    PrintKeyList(keys, assign);
}
