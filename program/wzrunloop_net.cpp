// The network run modes of the run loop: the server (7) and the client (6), their starts,
// their frames, the server's restart after a reset and the client's end-reason messages.

#include <cstdio>
#include <ctime>

#include "app/shared/wzfilename.h"
#include "app/shared/wztextresource.h"
#include "app/wzconsole.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "gui/wzguiobject.h"
#include "net/wzclientrunloop.h"
#include "net/wzserverrunloop.h"
#include "program/wzrunloop.h"
#include "sim/wzflightrun.h"
#include "sim/wzsimulation.h"

namespace {

// The flight of the run mode's world, prepared anew and empty.
WzSimulation *PrepareEmptyFlight(WzWorld &world)
{
    // The previous flight goes away here, so pointers to it held elsewhere are dead afterwards.
    // The server and client loops must be given the returned one.
    world.TerminateSimulation();
    world.PrepareSimulation();
    WzSimulation *sim = world.GetSimulation();
    if (sim != nullptr) {
        sim->GetRun().CheckJoystickAssignmentAndFixIfNecessary();
    }
    return sim;
}

}  // namespace

// Without a world or a network configuration nothing happens and the run mode stays as it was.
void WzRunLoop::StartNetServerMode(const char *userName, const char *fieldName, int port)
{
    if (world == nullptr || netConfig == nullptr) {
        return;
    }
    WzSimulation *sim = PrepareEmptyFlight(*world);
    netConfig->Load(WzGetNetConfigFile());
    // The old server is destroyed before the new one is built. The assignment alone would
    // construct the new one first, and for a time two servers would share netTransport.
    netServer.reset();
    netServer = std::make_unique<WzServerRunLoop>(netTransport, netClock, userName, fieldName, port, sim, *netConfig);
    ChangeRunMode(KXRUNMODE_FLY_SERVERMODE);
}

void WzRunLoop::StartNetClientMode(const char *userName, const char *hostName, int port)
{
    if (world == nullptr || netConfig == nullptr) {
        return;
    }
    netConfig->Load(WzGetNetConfigFile());
    WzSimulation *sim = PrepareEmptyFlight(*world);
    netClient.reset();
    // A negative port stands for the configured one, which is why the configuration is loaded
    // first. Port 0 isn't negative and is passed on as given.
    netClient = std::make_unique<WzClientRunLoop>(netTransport, netClock, userName, port >= 0 ? port : netConfig->portNumber, sim, *netConfig);
    // The address is set before the mode changes, so the first client step already has it.
    netClient->SetServerAddress(hostName);
    ChangeRunMode(KXRUNMODE_FLY_CLIENTMODE);
}

// After a network run the flight stays for replay and saving when its record is kept.
void WzRunLoop::EndNetFlight(KXBOOL keepRecord)
{
    // The replay preparation runs whether or not the record is kept. Without keepRecord the flight
    // is then discarded, and a caller's pointer to it must not be used again.
    if (WzSimulation *sim = GetFlight()) {
        sim->GetRun().PrepareReplaySimulation();
    }
    if (keepRecord != KXTRUE) {
        DiscardFlight();
    }
}

void WzRunLoop::RunNetServerOneStep(void)
{
    WzSimulation *sim = GetFlight();
    if (netServer == nullptr || sim == nullptr) {
        ChangeRunMode(KXRUNMODE_MENU);
        return;
    }
    RunServerModeOneStep(*sim, *netServer);
    // Stage 6 marks the end of a hosting; until then each step returns here.
    if (netServer->stage != 6) {
        return;
    }
    const KXBOOL reset = netServer->resetFlag;
    EndNetFlight(netConfig->recordWhenServerMode);
    // Counted before the test, so it is the number of hostings finished. The count is kept in the
    // server object, which lives on through a restart.
    ++netServer->resetCount;
    if (ServerHostsAgain(reset, netServer->resetCount, netConfig->endSvrAfterResetNTimes) == KXTRUE) {
        KxPrintf("Resetting Server %d\n", (int)time(nullptr));
        // The same server goes on with a new flight. It must be given the new pointer, since
        // preparing that flight ended the old one, and stage 0 keeps the next step from taking the
        // hosting as finished again.
        netServer->server.SetSimulation(PrepareEmptyFlight(*world));
        netServer->stage = 0;
        return;
    }
    ChangeRunMode(KXRUNMODE_MENU);
}

void WzRunLoop::RunNetClientOneStep(void)
{
    WzSimulation *sim = GetFlight();
    if (netClient == nullptr || sim == nullptr) {
        ChangeRunMode(KXRUNMODE_MENU);
        return;
    }
    RunClientModeOneStep(*sim, *netClient);
    if (netClient->stage != 7) {
        return;
    }
    // Reason 0 is the one ending after which the record may be kept, and then only if the
    // configuration asks for it.
    const int reason = netClient->endReason;
    EndNetFlight(netConfig->recordWhenClientMode == KXTRUE && reason == 0 ? KXTRUE : KXFALSE);
    ChangeRunMode(KXRUNMODE_MENU);
    KxWString title, message;
    // A reason without a text gives KXFALSE, and the client returns to the menu with no box.
    if (ClientEndReasonMessage(title, message, reason, netClient->client.GetServerFieldName(), netClient->serverVersion) == KXTRUE) {
        // The reason stays on the console too, for a run without anyone at the window.
        KxString shown;
        shown.EncodeUTF8(message.Txt());
        wzConsole.Printf("%s\n", shown.Txt());
        KxWString closeLabel;
        closeLabel.SetUTF8String(WzTextOf("common/close", "Close").Txt());
        AttachGuiMessageBox(title.Txt(), message.Txt(), closeLabel.Txt());
    }
}

// A limit of 0 means no limit. With a limit of 3, the server hosts again after hostings 1 and 2
// and stops after the third. Without a reset it stops at once.
KXBOOL WzRunLoop::ServerHostsAgain(KXBOOL reset, int hostings, int limit)
{
    return reset == KXTRUE && (limit == 0 || hostings < limit) ? KXTRUE : KXFALSE;
}

// The texts are put together in UTF-8 and converted to wide strings at the end. For a reason not
// listed, title and message are left untouched.
KXBOOL WzRunLoop::ClientEndReasonMessage(KxWString &title, KxWString &message, int reason, const char *fieldName, uint32_t serverVersion)
{
    KxString utf8Title("ERROR"), utf8Message;
    switch (reason) {
    case WZNET_END_NONETWORK:
        utf8Message.Set("Cannot start network");
        break;
    case WZNET_END_NOCONNECTION:
        utf8Message.Set("Cannot connect to the host");
        break;
    case WZNET_END_NOLOGON:
        utf8Message.Set("Cannot logon to the host");
        break;
    case WZNET_END_NOFIELD:
        // A null field name is shown as an empty pair of quotes, since adding a null pointer to a
        // string isn't allowed.
        utf8Title.Set((std::string("Field \"") + (fieldName != nullptr ? fieldName : "") + "\" is not installed on this client.").c_str());
        utf8Message = WzTextOf("net/noscenery",
                               "This client does not have a scenery used in this server.\nPlease contact the server administrator for more information.");
        break;
    case WZNET_END_NOAIRPLANE:
        utf8Message = WzTextOf("net/noairplane",
                               "This client has no airplane that can be used in this server.\nPlease contact the server administrator for more information.");
        break;
    case WZNET_END_VERSIONCONFLICT: {
        char versions[128];
        // Two numbers of full length and their labels fit well within 128 characters, and snprintf
        // would cut the text off rather than write past the end.
        snprintf(versions, sizeof(versions), "\nServer Net Version: %u\nClient Net Version: %d\n", serverVersion, (int)WZNET_VERSION);
        utf8Message = WzTextOf("net/versionconflict", "Network Protocol Version of the server\ndoes not match this client.");
        // The versions are added after the lookup, so a translated text carries them too.
        utf8Message.Append(versions);
        break;
    }
    default:
        return KXFALSE;
    }
    title.SetUTF8String(utf8Title.Txt());
    message.SetUTF8String(utf8Message.Txt());
    return KXTRUE;
}
