/*
 * Turns one kill record into two kinds of output: the sentences shown to a player and the
 * fixed-size report sent over the network. The encoder writes its fields strictly in sequence, so
 * the order of the calls is the wire layout.
 */
#include "net/wznetscorelog.h"

#include "base/kxpacketwriter.h"
#include "weapon/wzweapontype.h"

std::string WzNetworkScoreLog::FormatKilledMessage(void) const
{
    return "You are killed by " + killerUserName + " [" + killerVehicle + "] with " + WzGetWeaponString(weaponType) + ".";
}

std::string WzNetworkScoreLog::FormatScoredMessage(void) const
{
    return "You killed " + victimUserName + " [" + victimVehicle + "] with " + WzGetWeaponString(weaponType) + ".";
}

namespace {

const char *ReportedUserName(int user, const std::string &name)
{
    return user < WzNetworkScoreLog::serverUser ? "a Non-Player Object" : name.c_str();
}

void PutText31(KxPacketWriter &w, const char *text)
{
    w.PutString(std::string(text).substr(0, 31).c_str(), 32);
}

}  // namespace

void WzNetEncodeReportScore(WzNetPayload &out, bool scored, const WzNetworkScoreLog &log)
{
    // The head takes 4 + 2 + 2 + 12 + 4 = 24 bytes and each side 4 + 4 + 32 + 32 = 72, killer
    // first: 24 + 2 * 72 = 168. A field added or resized must change the constant too.
    KxPacketWriter w(out.bytes, WZNET_REPORTSCORE_SIZE);
    w.Put32(WZNETCMD_REPORTSCORE);
    w.Put16(scored ? 1u : 0u);
    w.Put16((unsigned int)log.weaponType);
    for (int i = 0; i < 3; ++i) {
        w.PutFloat(0.0f);
    }
    w.PutFloat((float)log.time);
    w.Put32(0);
    w.Put32((uint32_t)log.killerKey);
    PutText31(w, ReportedUserName(log.killerUser, log.killerUserName));
    PutText31(w, log.killerVehicle.c_str());
    w.Put32(0);
    w.Put32((uint32_t)log.victimKey);
    PutText31(w, ReportedUserName(log.victimUser, log.victimUserName));
    PutText31(w, log.victimVehicle.c_str());
    out.length = (uint32_t)w.GetLength();
}
