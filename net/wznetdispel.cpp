/*
 * Lists the connected users for the operator and disconnects the one picked. The slot and
 * connection number stored in each line tie the two steps together, because the slot may have
 * changed hands in between.
 */
#include "net/wznetdispel.h"

#include <cstdio>

#include "net/wznetpayload.h"
#include "net/wznetworkuser.h"
#include "net/wzsocketserver.h"

std::vector<WzNetDispelLine> WzNetMakeDispelLines(const WzSocketServer &server)
{
    std::vector<WzNetDispelLine> lines;
    for (int user = 0; user < server.GetMaxNumUser(); ++user) {
        const WzNetworkUser *u = server.GetUser(user);
        if (u == nullptr || server.IsClientActive(user) != KXTRUE) {
            continue;
        }
        // Large enough for four ten-digit numbers: 6 + 40 + 3 dots + the terminator is 50 bytes.
        char address[64];
        snprintf(address, sizeof(address), " ADDR=%u.%u.%u.%u", u->address[0], u->address[1], u->address[2], u->address[3]);
        char number[16];
        snprintf(number, sizeof(number), "%03d ", user);
        WzNetDispelLine line;
        line.user = user;
        line.connection = u->connection;
        line.text = number + WzNetPrintable(u->name) + address;
        lines.push_back(line);
    }
    return lines;
}

KXBOOL WzNetDispelUser(WzSocketServer &server, const WzNetDispelLine &line)
{
    const WzNetworkUser *u = server.GetUser(line.user);
    // The null test must stay ahead of the read of u->connection.
    if (u == nullptr || server.IsClientActive(line.user) != KXTRUE || u->connection != line.connection) {
        return KXFALSE;
    }
    return server.DisconnectUser(line.user);
}
