// The server's kill records: every kill it learns of, from its own weapons or from a user's
// damage report, becomes a record that goes to the users who were killed or scored, and into
// the server's own loss or kill log when its own player was one of them.

#include "base/kxprintf.h"
#include "net/wznetkillcredit.h"
#include "net/wznetstatepass.h"
#include "net/wzsocketserver.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

// A destruction is scored once. A state its own machine sent before it learned of the hit
// brings a destroyed airplane back to life here for a moment, and a second weapon hitting it
// then would score it again.
bool WzSocketServer::FirstKillOf(const WzExistence &victim)
{
    return scoredVictims.insert({victim.IsAirplane() == KXTRUE, victim.SearchKey()}).second;
}

void WzSocketServer::RememberHit(const WzExistence *victim, const WzExistence *firer, int weaponType, int damage)
{
    if (sim == nullptr || victim == nullptr || victim->IsAirplane() != KXTRUE) {
        return;
    }
    const auto made = hitsOf.insert({victim->SearchKey(), Hits()});
    Hits &hits = made.first->second;
    if (made.second) {
        hits.strength = victim->CommonProp().GetDamageTolerance() + damage;  // the damage is taken already
    }
    WzNetFindObject(sim->GetLookup(), firer, hits.firerKey, hits.firerIsAirplane);
    hits.weapon = weaponType;
    hits.damage += damage;
}

// A user's machine counts the damage that its airplane takes and sends the strength it counts
// in its states, which here overwrite the hits it has not counted yet: so the user's machine
// may destroy its airplane by a hit that did not destroy it here. When it does so after hits
// here (its state shows the airplane shot down, or it removes the airplane once the hits here
// add up to its strength), the last hit scores the kill as a destruction here would have,
// once; a crash scores nothing.
void WzSocketServer::ScoreLostKill(WzAirplane &air, bool shotDownByState)
{
    const auto hits = hitsOf.find(air.SearchKey());
    if (sim == nullptr || hits == hitsOf.end() || !(shotDownByState || hits->second.damage >= hits->second.strength)) {
        return;
    }
    ScoreReportedKill(&air, WzNetFindObjectByKey(*sim, hits->second.firerKey, hits->second.firerIsAirplane != 0), hits->second.weapon);
}

// The slot whose joins made obj (a later slot overriding an earlier one), and its name: a
// kill by a missile whose airplane was shot down and left while it flew is the user's still.
void WzSocketServer::FindUserOf(const WzExistence *obj, int &slot, std::string &name) const
{
    for (int user = 0; user < maxUser; ++user) {
        if (users[(size_t)user].state == WZNETUSER_LOGGEDON && JoinedBy(user, obj)) {
            slot = user;
            name = users[(size_t)user].name;
        }
    }
}

void WzSocketServer::ScoreReportedKill(WzExistence *victim, WzExistence *killer, int weaponType)
{
    ReportKill(victim, killer, weaponType);
    WzNetCreditReportedKill(*sim, victim, killer, weaponType);
}

void WzSocketServer::ReportKill(WzExistence *victim, WzExistence *killer, int weaponType)
{
    if (victim != nullptr && !FirstKillOf(*victim)) {
        return;
    }
    WzNetworkScoreLog log;
    log.weapon = weaponType;
    log.time = sim != nullptr ? sim->CurrentTime() : SimTime();
    if (victim != nullptr) {
        log.victimKey = (int)victim->SearchKey();
        log.victimVehicle = victim->CommonProp().GetIdentifier();
    }
    if (killer != nullptr) {
        log.killerKey = (int)killer->SearchKey();
        log.killerVehicle = killer->CommonProp().GetIdentifier();
    }
    FindUserOf(victim, log.victimUser, log.victimName);
    FindUserOf(killer, log.killerUser, log.killerName);
    const WzAirplane *player = sim != nullptr ? sim->GetPlayerAirplane() : nullptr;
    if (log.victimUser == WzNetworkScoreLog::noUser && victim != nullptr && victim->netType == 0 && victim == player) {
        log.victimUser = WzNetworkScoreLog::serverUser;
        log.victimName = userName;
    }
    if (log.killerUser == WzNetworkScoreLog::noUser && killer != nullptr && killer->netType == 0 && killer == player) {
        log.killerUser = WzNetworkScoreLog::serverUser;
        log.killerName = userName;
    }
    if (log.victimUser >= 0) {
        SendReportScore(log.victimUser, KXFALSE, log);
    } else if (log.victimUser == WzNetworkScoreLog::serverUser) {
        lossLog.push_back(log);
        std::string text;
        log.FormatKilledMessage(text);
        ShowScore(text);
    }
    if (log.killerUser >= 0) {
        SendReportScore(log.killerUser, KXTRUE, log);
    } else if (log.killerUser == WzNetworkScoreLog::serverUser) {
        killLog.push_back(log);
        std::string text;
        log.FormatScoredMessage(text);
        ShowScore(text);
    }
    KxPrintf("Client %d is killed by Client %d\n", log.victimUser, log.killerUser);
}

KXBOOL WzSocketServer::SendReportScore(int user, KXBOOL scored, const WzNetworkScoreLog &log)
{
    WzNetPayload p;
    WzNetEncodeReportScore(p, scored == KXTRUE, log);
    return SendPacket(user, p);
}

void WzSocketServer::ShowScore(const std::string &text)
{
    messages.Add(text.c_str());
    if (sim != nullptr) {
        sim->GetMessages().AddTimedMessage(text.c_str());
    }
}
