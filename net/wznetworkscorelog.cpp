/*
 * Converts one kill record to and from its fixed 168-byte report and words it as a sentence for
 * the console. The writer puts the fields down in sequence, while the reader takes the numbers in
 * sequence but the four texts at absolute offsets, so a change of layout has to be made in both
 * functions and in payloadSize.
 */
#include "net/wznetworkscorelog.h"

#include <cmath>

#include "base/kxpacketreader.h"
#include "base/kxpacketwriter.h"
#include "weapon/wzweapontype.h"

void WzNetworkScoreLog::FormatKilledMessage(std::string &text) const
{
    text = "You are killed by " + killerName + " [" + killerVehicle + "] with " + WzGetWeaponString(weapon) + ".";
}

void WzNetworkScoreLog::FormatScoredMessage(std::string &text) const
{
    text = "You killed " + victimName + " [" + victimVehicle + "] with " + WzGetWeaponString(weapon) + ".";
}

namespace {

// The result may point into name and is valid only as long as that string. The server's own player
// (-1) keeps its name; -2 gets the substitute.
const char *SentName(int user, const std::string &name)
{
    return user < WzNetworkScoreLog::serverUser ? "a Non-Player Object" : name.c_str();
}

void PutText(KxPacketWriter &w, const char *text)
{
    // Cutting at 31 characters leaves room for the closing zero in the 32-byte field.
    w.PutString(std::string(text).substr(0, WzNetworkScoreLog::textWidth - 1).c_str(), WzNetworkScoreLog::textWidth);
}

}  // namespace

void WzNetEncodeReportScore(WzNetPayload &out, bool scored, const WzNetworkScoreLog &log)
{
    KxPacketWriter w(out.bytes, sizeof(out.bytes));
    w.Put32(WZNETCMD_REPORTSCORE);
    w.Put16(scored ? 1 : 0);
    w.Put16((unsigned int)log.weapon);
    // Up to here 8 bytes are written. The three zeros fill bytes 8 to 19, the time 20 to 23, a
    // zero word 24 to 27 and the killer's key 28 to 31, so the first text starts at 32.
    for (int i = 0; i < 3; ++i) {
        w.PutFloat(0.0f);
    }
    w.PutFloat((float)log.time);
    w.Put32(0);
    w.Put32((uint32_t)log.killerKey);
    PutText(w, SentName(log.killerUser, log.killerName));
    PutText(w, log.killerVehicle.c_str());
    w.Put32(0);
    w.Put32((uint32_t)log.victimKey);
    PutText(w, SentName(log.victimUser, log.victimName));
    PutText(w, log.victimVehicle.c_str());
    out.length = (uint32_t)w.GetLength();
}

const char *WzNetDecodeReportScore(unsigned int &scored, WzNetworkScoreLog &log, const unsigned char *payload, uint32_t length)
{
    if (length < WzNetworkScoreLog::payloadSize) {
        return "shorter than its fixed part";
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    scored = in.Get16();
    const int weapon = in.GetSigned16();
    in.Skip(12);
    const float time = in.GetFloat();
    // Tested before log is touched, so a refused report leaves the caller's record as it was;
    // scored has been written by then.
    if (!std::isfinite(time)) {
        return "a time that is not a finite number";
    }
    in.Skip(4);
    log = WzNetworkScoreLog();
    log.weapon = weapon;
    log.time = time;
    log.killerKey = (int)in.Get32();
    log.killerName = WzNetReadText(payload, length, 32, WzNetworkScoreLog::textWidth);
    log.killerVehicle = WzNetReadText(payload, length, 64, WzNetworkScoreLog::textWidth);
    // The reader stands at 32 after the killer's key. Two texts of 32 bytes and a zero word bring
    // it to 100, where the victim's key lies.
    in.Skip(64 + 4);
    log.victimKey = (int)in.Get32();
    log.victimName = WzNetReadText(payload, length, 104, WzNetworkScoreLog::textWidth);
    log.victimVehicle = WzNetReadText(payload, length, 136, WzNetworkScoreLog::textWidth);
    return nullptr;
}
