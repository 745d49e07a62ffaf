#include "app/wznetconfig.h"

#include <cctype>
#include <cstdlib>

#include "app/wzkeywordtable.h"
#include "app/wzsettingsfile.h"
#include "base/kxstringutil.h"

namespace {

using Config = WzNetConfig;
using Row = WzKeywordRow<WzNetConfig>;

enum Behaviour { IGNORED = 1 };

// A rule sent to the clients: a number, or a truth word (TRUE: as on the server).
KXRESULT ReadRule(int &value, int numWord, const char *const word[])
{
    return WzConvertFirstWord(value, numWord, word, [](const char *w) { return isdigit((unsigned char)w[0]) ? atoi(w) : (KxStrToBool(w) == KXTRUE ? 3 : 0); });
}

void WriteMinutes(FILE *fp, const char *keyword, const int &value)
{
    fprintf(fp, "%s %dmin\n", keyword, value);
}

// In the order Save writes them (DFAIRPLANE is read and ignored). A line's first word is the first keyword it begins with.
constexpr Row rows[] = {
    {"USEMISSILE", &Config::useMissile, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"SERVERWAIT", &Config::serverWait, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"DEFAULTHST", &Config::defHost, WzReadText, "", WzWriteQuoted},
    {"DEFAULTUSR", &Config::defUser, WzReadText, "USERNAME", WzWriteQuoted},
    {"RECORDCLNT", &Config::recordWhenClientMode, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"RECORDSRVR", &Config::recordWhenServerMode, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"DEFLTFIELD", &Config::defField, WzReadText, "AOMORI", WzWriteQuoted},
    {"DFAIRPLANE", IGNORED},
    {"DFSTPOSSVR", &Config::defStartPosServer, WzReadText, "NORTH10000_01", WzWriteQuoted},
    {"DEFIFFSRVR", &Config::defIFFWhenServer, WzReadLeadingInteger, 1, WzWriteInteger},
    {"DEFIFFCLNT", &Config::defIFFWhenClient, WzReadLeadingInteger, 0, WzWriteInteger},
    {"DFSTPOSCLI", &Config::defStartPosClient, WzReadText, "SOUTH10000_01", WzWriteQuoted},
    {"GROUNDFIRE", &Config::groundFire, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"PORTNUMBER", &Config::portNumber, WzReadLeadingInteger, 7915, WzWriteInteger},
    {"FREECLIENT", &Config::freeMemoryWhenPossibleClientMode, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"FREESERVER", &Config::freeMemoryWhenPossibleServerMode, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"SENDBLKOUT", &Config::sendBlackOutSetting, ReadRule, 3, WzWriteInteger},
    {"SENDLDAWHR", &Config::sendLandAnywhereSetting, ReadRule, 3, WzWriteInteger},
    {"SENDMIDAIR", &Config::sendMidAirCollisionSetting, ReadRule, 3, WzWriteInteger},
    {"NOGUNSIGHT", &Config::disableRadarGunSight, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"SAMEVERSIN", &Config::sameVersionOnly, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"SVRRESETTM", &Config::serverResetTime, WzReadLeadingInteger, 0, WriteMinutes},
    {"ENTSVRAFTR", &Config::endSvrAfterResetNTimes, WzReadLeadingInteger, 0, WzWriteInteger},
    {"USEUGWEAPN", &Config::useUnguidedWeapon, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"DISABLCHAT", &Config::disableChat, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"SHWUSRNAME", &Config::controlShowUserName, WzReadLeadingInteger, 4000, WzWriteInteger},
    {"SENDRDRALT", &Config::sendRadarAltitude, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"NOEXTAIRVW", &Config::disableThirdAirplaneView, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"NOTIFYJOIN", &Config::notifyJoinLeave, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"WELCOMEMSG", &Config::sendWelcomeMessage, WzReadTruthWord, KXTRUE, WzWriteFlagWord},
    {"SAVCHATLOG", &Config::saveChatLog, WzReadTruthWord, KXFALSE, WzWriteFlagWord},
    {"LOGONTMOUT", &Config::logOnTimeOut, WzReadLeadingInteger, 0, WzWriteInteger},
    {"MLTCONNLMT", &Config::multiConnLimit, WzReadLeadingInteger, 0, WzWriteInteger},
};

}  // namespace

WzNetConfig::WzNetConfig()
{
    SetDefault();
}

void WzNetConfig::SetDefault(void)
{
    WzSetStartValues(rows, *this);
}

KXRESULT WzNetConfig::Load(const wchar_t *fn)
{
    WzSettingsFileReader reader(16);
    if (reader.Open(fn) != KXOK) {
        SetDefault();
        return KXERR;
    }
    while (const Row *row = WzNextKeywordLine(reader, rows)) {
        // A keyword without its value changes nothing; only a name can fail to be kept.
        const char *value = reader.Word(1);
        if (value != nullptr && row->GetBehaviour() != IGNORED && row->Read(*this, 1, &value) != KXOK) {
            reader.ReportBadValue();
        }
    }
    return KXOK;
}

KXRESULT WzNetConfig::Save(const wchar_t *fn) const
{
    return WzSaveSettingsRows(fn, rows, *this, [](FILE *, int) {});
}
