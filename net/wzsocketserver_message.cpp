/*
 * Sends and receives the server's texts, the environment, the configuration lines and the scenery
 * colours. Chat from the server's player and from users meets in BroadcastChatTextMessage, which
 * writes the chat log before the text goes to every slot in use. SendEnvironment and
 * SendConfigString serve the hand-over of a log-on, and the echo of a configuration line erases it
 * from the user's pending list so that the hand-over can move on.
 */
#include "app/wzconsole.h"
#include "net/wzsocketserver.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightmessages.h"
#include "sim/wzsimulation.h"

namespace {

// Applies a rule setting of the server (0 not sent, 1 switched on, 2 switched off, any other
// value left as it is) and gives its two environment bits.
unsigned int RuleBits(int setting, void (WzFlightEnvironment::*set)(KXBOOL), KXBOOL current, WzSimulation &sim, unsigned int sentBit, unsigned int onBit)
{
    if (setting == 0) {
        return 0;
    }
    // Setting 1 gives both bits, setting 2 only sentBit, which tells the client that the rule is
    // off. With 3 the simulation's rule is not touched and onBit follows its current value.
    if (setting == 1 || setting == 2) {
        current = setting == 1 ? KXTRUE : KXFALSE;
        (sim.GetFlightEnvironment().*set)(current);
    }
    return sentBit | (current == KXTRUE ? onBit : 0);
}

}  // namespace

KXBOOL WzSocketServer::SendTextMessage(int user, const char *text)
{
    if (!InRange(user)) {
        return KXFALSE;
    }
    WzNetPayload p;
    // The slot's version decides how the encoder writes the text, which is why the range test has
    // to come first.
    WzNetEncodeTextMessage(p, text, users[(size_t)user].version <= WZNET_VERSION_PERCENT);
    return SendPacket(user, p);
}

KXBOOL WzSocketServer::BroadcastTextMessage(const char *text)
{
    WzNetPayload p;
    // The text is encoded once and the same payload goes to each user, including those still in
    // the middle of their log-on.
    WzNetEncodeTextMessage(p, text, false);
    for (int user = 0; user < maxUser; ++user) {
        if (users[(size_t)user].state != WZNETUSER_NOTLOGGEDON) {
            SendPacket(user, p);
        }
    }
    return KXTRUE;
}

KXBOOL WzSocketServer::BroadcastChatTextMessage(const char *text)
{
    if (chatLog != nullptr) {
        chatLog->Write(text);
    }
    return BroadcastTextMessage(text);
}

void WzSocketServer::SendChatMessage(const char *text)
{
    const std::string line = "(" + userName + ")" + text;
    BroadcastChatTextMessage(line.c_str());
    wzConsole.Printf("%s\n", line.c_str());
    if (sim != nullptr) {
        sim->GetMessages().AddTimedMessage(line.c_str());
    }
}

// A user's chat is relayed as one line behind its own name, whatever name the text claims.
KXBOOL WzSocketServer::ReceiveTextMessage(int user, const unsigned char *payload, uint32_t length)
{
    std::string text;
    if (const char *reason = WzNetDecodeTextMessage(text, payload, length)) {
        return Malformed(user, WZNETCMD_TEXTMESSAGE, length, reason);
    }
    // The refusal goes to the sender alone, and the text reaches neither the chat log nor the
    // other users.
    if (cfg.disableChat == KXTRUE) {
        SendTextMessage(user, "** This Server Disables Chat. **");
        SendTextMessage(user, "** Cannot Send the Message. **");
        return KXTRUE;
    }
    const std::string sender = "(" + users[(size_t)user].name + ")";
    std::string line = WzNetPrintable(text);
    // From Ann, "(Ann)hello" stays as it is, "hello" becomes "(Ann)hello", and "(Bob)hello"
    // becomes "(Ann)(Bob)hello".
    if (line.compare(0, sender.size(), sender) != 0) {
        line = sender + line;
    }
    messages.Add(line.c_str());
    if (sim != nullptr) {
        sim->GetMessages().AddTimedMessage(line.c_str());
    }
    return BroadcastChatTextMessage(line.c_str());
}

KXBOOL WzSocketServer::SendEnvironment(int user)
{
    // Without a simulation nothing is sent and no read-back can follow, so the hand-over stays at
    // this stage.
    if (sim == nullptr) {
        return KXFALSE;
    }
    const WzWeather &weather = static_cast<const WzSimulation *>(sim)->GetFlightEnvironment().GetWeather();
    WzNetEnvironment env;
    env.environment = (int)sim->GetFlightEnvironment().GetEnvironment();
    env.flags = weather.GetFog() == KXTRUE ? WZNETENV_FOG : 0;
    const WzFlightConfig &flight = sim->GetConfig();
    // These calls do more than read: a setting of 1 or 2 is also applied to the server's own
    // simulation each time the environment is sent. Repeating it sets the same value again.
    env.flags |= RuleBits(cfg.sendBlackOutSetting, &WzFlightEnvironment::SetBlackOut, flight.blackOut, *sim, WZNETENV_BLACKOUT_SENT, WZNETENV_BLACKOUT_ON);
    env.flags |= RuleBits(cfg.sendMidAirCollisionSetting, &WzFlightEnvironment::SetMidAirCollision, flight.midAirCollision, *sim, WZNETENV_MIDAIR_SENT,
                          WZNETENV_MIDAIR_ON);
    env.flags |= RuleBits(cfg.sendLandAnywhereSetting, &WzFlightEnvironment::SetCanLandAnywhere, flight.canLandAnywhere, *sim, WZNETENV_LANDANYWHERE_SENT,
                          WZNETENV_LANDANYWHERE_ON);
    const KxVec3 &wind = weather.GetWind();
    for (int i = 0; i < 3; ++i) {
        env.wind[i] = (float)wind[i];
    }
    env.visibility = (float)weather.GetFogVisibility();
    WzNetPayload p;
    WzNetEncodeEnvironment(p, env);
    return SendPacket(user, p);
}

KXBOOL WzSocketServer::SendConfigString(int user, const char *line)
{
    // A client must be newer than WZNET_VERSION_CONFIGSTRING; that version itself gets nothing and
    // the call gives KXFALSE.
    if (IsUserLoggedOn(user) != KXTRUE || users[(size_t)user].version <= WZNET_VERSION_CONFIGSTRING) {
        return KXFALSE;
    }
    WzNetPayload p;
    WzNetEncodeConfigString(p, line);
    return SendPacket(user, p);
}

// The first pending line equal to the echo is replaced by the last one; the walk goes on
// behind it, so a later equal line goes too unless it was the one moved forward.
KXBOOL WzSocketServer::ReceiveConfigStringReadBack(int user, const unsigned char *payload, uint32_t length)
{
    std::string line;
    if (const char *reason = WzNetDecodeConfigString(line, payload, length)) {
        return Malformed(user, WZNETCMD_CONFIGSTRING, length, reason);
    }
    std::vector<std::string> &pending = users[(size_t)user].pendingConfig;
    for (size_t i = 0; i < pending.size(); ++i) {
        if (pending[i] == line) {
            // When the match is the last line, it is assigned to itself and then removed, so the
            // list may become empty here.
            pending[i] = pending.back();
            pending.pop_back();
        }
    }
    // No stage is sent from here, unlike after a field or airplane list echo; the next due step of
    // CheckPendingUser continues.
    return KXTRUE;
}

// The colour broadcasts differ only in their command code. None of them records anything as
// pending, so a colour is sent once per call and not repeated by the hand-over.
void WzSocketServer::BroadcastFogColor(const WzNetColor &color)
{
    WzNetPayload p;
    WzNetEncodeColor(p, WZNETCMD_FOGCOLOR, color);
    BroadcastPacket(p, WZNET_VERSION_COLORS);
}

void WzSocketServer::BroadcastSkyColor(const WzNetColor &color)
{
    WzNetPayload p;
    WzNetEncodeColor(p, WZNETCMD_SKYCOLOR, color);
    BroadcastPacket(p, WZNET_VERSION_COLORS);
}

void WzSocketServer::BroadcastGroundColor(const WzNetColor &color)
{
    WzNetPayload p;
    WzNetEncodeColor(p, WZNETCMD_GROUNDCOLOR, color);
    BroadcastPacket(p, WZNET_VERSION_COLORS);
}
