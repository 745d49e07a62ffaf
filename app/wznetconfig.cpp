/*
 * Keeps the network settings in step with their text file through one table, netRows, whose rows
 * tie a keyword to a member, its reader, its start value and its writer. SetDefault fills the
 * members from the start values, Load lets the row found for a line convert the word after the
 * keyword, and Save has the rows write their members back. A new setting therefore needs a member
 * and a row, and no change in the three methods.
 */
#include "app/wznetconfig.h"

#include <cctype>
#include <cstdlib>

#include "app/wzkeywordtable.h"
#include "app/wzsettingsfile.h"
#include "base/kxstringutil.h"

namespace {

using NetConfig = WzNetConfig;
using NetRow = WzKeywordRow<WzNetConfig>;

// A row with this number names no member, reader or writer, so Load tests for it before it calls
// Read.
enum NetBehaviour { NET_IGNORED = 1 };

// A rule sent to the clients: a number, or a truth word (TRUE: as on the server).
KXRESULT ReadRule(int &value, int numWord, const char *const word[])
{
    // "2" gives 2, "TRUE" gives 3 and "FALSE" gives 0. The cast matters because isdigit is
    // undefined for a negative char, which a byte above 127 can be.
    return WzConvertFirstWord(value, numWord, word, [](const char *w) { return isdigit((unsigned char)w[0]) ? atoi(w) : (KxStrToBool(w) == KXTRUE ? 3 : 0); });
}

void WriteMinutes(FILE *fp, const char *keyword, const int &value)
{
    // 30 is written as "SVRRESETTM 30min". The number has to come first, since the row reads the
    // word back with WzReadLeadingInteger.
    fprintf(fp, "%s %dmin\n", keyword, value);
}

// In the order Save writes them (DFAIRPLANE is read and ignored). A line's first word is the first keyword it begins with.
constexpr NetRow netRows[] = {
    {"USEMISSILE", &NetConfig::useMissile, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"SERVERWAIT", &NetConfig::serverWait, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"DEFAULTHST", &NetConfig::defHost, WzReadText, "", WzWriteQuoted},
    {"DEFAULTUSR", &NetConfig::defUser, WzReadText, "USERNAME", WzWriteQuoted},
    {"RECORDCLNT", &NetConfig::recordWhenClientMode, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"RECORDSRVR", &NetConfig::recordWhenServerMode, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"DEFLTFIELD", &NetConfig::defField, WzReadText, "AOMORI", WzWriteQuoted},
    {"DFAIRPLANE", NET_IGNORED},
    {"DFSTPOSSVR", &NetConfig::defStartPosServer, WzReadText, "NORTH10000_01", WzWriteQuoted},
    {"DEFIFFSRVR", &NetConfig::defIFFWhenServer, WzReadLeadingInteger, 1, WzWriteInteger},
    {"DEFIFFCLNT", &NetConfig::defIFFWhenClient, WzReadLeadingInteger, 0, WzWriteInteger},
    {"DFSTPOSCLI", &NetConfig::defStartPosClient, WzReadText, "SOUTH10000_01", WzWriteQuoted},
    {"GROUNDFIRE", &NetConfig::groundFire, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"PORTNUMBER", &NetConfig::portNumber, WzReadLeadingInteger, 7915, WzWriteInteger},
    {"FREECLIENT", &NetConfig::freeMemoryWhenPossibleClientMode, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"FREESERVER", &NetConfig::freeMemoryWhenPossibleServerMode, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"SENDBLKOUT", &NetConfig::sendBlackOutSetting, ReadRule, 3, WzWriteInteger},
    {"SENDLDAWHR", &NetConfig::sendLandAnywhereSetting, ReadRule, 3, WzWriteInteger},
    {"SENDMIDAIR", &NetConfig::sendMidAirCollisionSetting, ReadRule, 3, WzWriteInteger},
    {"NOGUNSIGHT", &NetConfig::disableRadarGunSight, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"SAMEVERSIN", &NetConfig::sameVersionOnly, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"SVRRESETTM", &NetConfig::serverResetTime, WzReadLeadingInteger, 0, WriteMinutes},
    {"ENTSVRAFTR", &NetConfig::endSvrAfterResetNTimes, WzReadLeadingInteger, 0, WzWriteInteger},
    {"USEUGWEAPN", &NetConfig::useUnguidedWeapon, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"DISABLCHAT", &NetConfig::disableChat, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"SHWUSRNAME", &NetConfig::controlShowUserName, WzReadLeadingInteger, 4000, WzWriteInteger},
    {"SENDRDRALT", &NetConfig::sendRadarAltitude, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"NOEXTAIRVW", &NetConfig::disableThirdAirplaneView, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"NOTIFYJOIN", &NetConfig::notifyJoinLeave, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"WELCOMEMSG", &NetConfig::sendWelcomeMessage, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"SAVCHATLOG", &NetConfig::saveChatLog, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"LOGONTMOUT", &NetConfig::logOnTimeOut, WzReadLeadingInteger, 0, WzWriteInteger},
    {"MLTCONNLMT", &NetConfig::multiConnLimit, WzReadLeadingInteger, 0, WzWriteInteger},
};

}  // namespace

WzNetConfig::WzNetConfig()
{
    SetDefault();
}

void WzNetConfig::SetDefault(void)
{
    // A member without a row gets no start value here, and the constructor sets nothing else.
    WzSetStartValues(netRows, *this);
}

// Unlike WzOption::Load, this does not start from the defaults when the file opens: a member whose
// line is absent keeps what it held before the call. Only a file that does not open resets
// everything.
KXRESULT WzNetConfig::Load(const wchar_t *fn)
{
    WzSettingsFileReader reader(16);
    if (reader.Open(fn) != KXOK) {
        SetDefault();
        return KXERR;
    }
    while (const NetRow *row = WzNextKeywordLine(reader, netRows)) {
        // A keyword without its value changes nothing; only a name can fail to be kept.
        const char *value = reader.Word(1);
        // The null test has to stay first, as the row is handed the address of this one word with
        // a count of 1.
        if (value != nullptr && row->GetBehaviour() != NET_IGNORED && row->Read(*this, 1, &value) != KXOK) {
            // A refused value is reported and the reading goes on, so the result is still KXOK.
            reader.ReportBadValue();
        }
    }
    return KXOK;
}

KXRESULT WzNetConfig::Save(const wchar_t *fn) const
{
    // The empty function is for the row without a member: nothing is written for DFAIRPLANE, so
    // the line disappears from a file once it is saved.
    return WzSaveSettingsRows(fn, netRows, *this, [](FILE *, int) {});
}
