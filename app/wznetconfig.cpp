#include "app/wznetconfig.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "app/wzsettingsfile.h"
#include "base/kxstringutil.h"

namespace {

const char *const wzNetCmd[] = {"USEMISSILE", "SERVERWAIT", "DEFAULTHST", "DEFAULTUSR", "RECORDCLNT", "RECORDSRVR", "DEFLTFIELD", "DFAIRPLANE", "DFSTPOSSVR",
                                "DEFIFFSRVR", "DEFIFFCLNT", "DFSTPOSCLI", "GROUNDFIRE", "PORTNUMBER", "FREECLIENT", "FREESERVER", "SENDBLKOUT", "SENDLDAWHR",
                                "SENDMIDAIR", "NOGUNSIGHT", "SAMEVERSIN", "SVRRESETTM", "ENTSVRAFTR", "USEUGWEAPN", "DISABLCHAT", "SHWUSRNAME", "SENDRDRALT",
                                "NOEXTAIRVW", "NOTIFYJOIN", "WELCOMEMSG", "SAVCHATLOG", "LOGONTMOUT", "MLTCONNLMT", nullptr};
enum {
    USEMISSILE,
    SERVERWAIT,
    DEFAULTHST,
    DEFAULTUSR,
    RECORDCLNT,
    RECORDSRVR,
    DEFLTFIELD,
    DFAIRPLANE,
    DFSTPOSSVR,
    DEFIFFSRVR,
    DEFIFFCLNT,
    DFSTPOSCLI,
    GROUNDFIRE,
    PORTNUMBER,
    FREECLIENT,
    FREESERVER,
    SENDBLKOUT,
    SENDLDAWHR,
    SENDMIDAIR,
    NOGUNSIGHT,
    SAMEVERSIN,
    SVRRESETTM,
    ENTSVRAFTR,
    USEUGWEAPN,
    DISABLCHAT,
    SHWUSRNAME,
    SENDRDRALT,
    NOEXTAIRVW,
    NOTIFYJOIN,
    WELCOMEMSG,
    SAVCHATLOG,
    LOGONTMOUT,
    MLTCONNLMT
};

// A rule sent to the clients: a number, or a truth word (TRUE: as on the server).
int RuleValue(const char *value)
{
    if (isdigit((unsigned char)value[0])) {
        return atoi(value);
    }
    return KxStrToBool(value) == KXTRUE ? 3 : 0;
}

}  // namespace

WzNetConfig::WzNetConfig()
{
    SetDefault();
}

void WzNetConfig::SetDefault(void)
{
    useMissile = KXTRUE;
    serverWait = KXTRUE;
    defHost.Set("");
    defUser.Set("USERNAME");
    recordWhenClientMode = KXTRUE;
    recordWhenServerMode = KXFALSE;
    defField.Set("AOMORI");
    defStartPosServer.Set("NORTH10000_01");
    defIFFWhenServer = 1;
    defIFFWhenClient = 0;
    defStartPosClient.Set("SOUTH10000_01");
    groundFire = KXTRUE;
    portNumber = 7915;
    freeMemoryWhenPossibleClientMode = KXFALSE;
    freeMemoryWhenPossibleServerMode = KXFALSE;
    sendBlackOutSetting = 3;
    sendLandAnywhereSetting = 3;
    sendMidAirCollisionSetting = 3;
    disableRadarGunSight = KXFALSE;
    sameVersionOnly = KXFALSE;
    serverResetTime = 0;
    endSvrAfterResetNTimes = 0;
    useUnguidedWeapon = KXTRUE;
    disableChat = KXFALSE;
    controlShowUserName = 4000;
    sendRadarAltitude = KXTRUE;
    disableThirdAirplaneView = KXFALSE;
    notifyJoinLeave = KXTRUE;
    sendWelcomeMessage = KXTRUE;
    saveChatLog = KXFALSE;
    logOnTimeOut = 0;
    multiConnLimit = 0;
}

KXRESULT WzNetConfig::Load(const wchar_t *fn)
{
    WzSettingsFileReader reader(16);
    if (reader.Open(fn) != KXOK) {
        SetDefault();
        return KXERR;
    }
    while (reader.NextLine() == KXTRUE) {
        int cmd = 0;
        if (reader.GetNumWord() == 0) {
            continue;
        }
        if (KxCommandNumber(&cmd, reader.Word(0), wzNetCmd) != KXOK) {
            reader.ReportUnknown();
            continue;
        }
        const char *value = reader.Word(1);
        if (value == nullptr) {  // a keyword without its value changes nothing
            continue;
        }
        KXBOOL *flag = nullptr;
        int *number = nullptr;
        int *rule = nullptr;
        KxString *name = nullptr;
        switch (cmd) {
        case USEMISSILE:
            flag = &useMissile;
            break;
        case SERVERWAIT:
            flag = &serverWait;
            break;
        case RECORDCLNT:
            flag = &recordWhenClientMode;
            break;
        case RECORDSRVR:
            flag = &recordWhenServerMode;
            break;
        case GROUNDFIRE:
            flag = &groundFire;
            break;
        case FREECLIENT:
            flag = &freeMemoryWhenPossibleClientMode;
            break;
        case FREESERVER:
            flag = &freeMemoryWhenPossibleServerMode;
            break;
        case NOGUNSIGHT:
            flag = &disableRadarGunSight;
            break;
        case SAMEVERSIN:
            flag = &sameVersionOnly;
            break;
        case USEUGWEAPN:
            flag = &useUnguidedWeapon;
            break;
        case DISABLCHAT:
            flag = &disableChat;
            break;
        case SENDRDRALT:
            flag = &sendRadarAltitude;
            break;
        case NOEXTAIRVW:
            flag = &disableThirdAirplaneView;
            break;
        case NOTIFYJOIN:
            flag = &notifyJoinLeave;
            break;
        case WELCOMEMSG:
            flag = &sendWelcomeMessage;
            break;
        case SAVCHATLOG:
            flag = &saveChatLog;
            break;
        case DEFAULTHST:
            name = &defHost;
            break;
        case DEFAULTUSR:
            name = &defUser;
            break;
        case DEFLTFIELD:
            name = &defField;
            break;
        case DFSTPOSSVR:
            name = &defStartPosServer;
            break;
        case DFSTPOSCLI:
            name = &defStartPosClient;
            break;
        case DEFIFFSRVR:
            number = &defIFFWhenServer;
            break;
        case DEFIFFCLNT:
            number = &defIFFWhenClient;
            break;
        case PORTNUMBER:
            number = &portNumber;
            break;
        case ENTSVRAFTR:
            number = &endSvrAfterResetNTimes;
            break;
        case SHWUSRNAME:
            number = &controlShowUserName;
            break;
        case LOGONTMOUT:
            number = &logOnTimeOut;
            break;
        case MLTCONNLMT:
            number = &multiConnLimit;
            break;
        case SVRRESETTM:
            number = &serverResetTime;
            break;
        case SENDBLKOUT:
            rule = &sendBlackOutSetting;
            break;
        case SENDLDAWHR:
            rule = &sendLandAnywhereSetting;
            break;
        case SENDMIDAIR:
            rule = &sendMidAirCollisionSetting;
            break;
        default:
            break;  // DFAIRPLANE
        }
        if (flag != nullptr) {
            *flag = KxStrToBool(value);
        } else if (name != nullptr) {
            if (name->Set(value) != KXOK) {
                reader.ReportBadValue();
            }
        } else if (number != nullptr) {
            *number = atoi(value);
        } else if (rule != nullptr) {
            *rule = RuleValue(value);
        }
    }
    return KXOK;
}

KXRESULT WzNetConfig::Save(const wchar_t *fn) const
{
    FILE *fp = WzOpenSettingsFileForWriting(fn);
    if (fp == nullptr) {
        return KXERR;
    }
    auto flag = [fp](const char *keyword, KXBOOL value) { fprintf(fp, "%s %s\n", keyword, WzFlagWord(value)); };
    auto number = [fp](const char *keyword, int value) { fprintf(fp, "%s %d\n", keyword, value); };
    auto name = [fp](const char *keyword, const char *value) { fprintf(fp, "%s \"%s\"\n", keyword, value); };
    flag("USEMISSILE", useMissile);
    flag("SERVERWAIT", serverWait);
    name("DEFAULTHST", defHost.Txt());
    name("DEFAULTUSR", defUser.Txt());
    flag("RECORDCLNT", recordWhenClientMode);
    flag("RECORDSRVR", recordWhenServerMode);
    name("DEFLTFIELD", defField.Txt());
    name("DFSTPOSSVR", defStartPosServer.Txt());
    number("DEFIFFSRVR", defIFFWhenServer);
    number("DEFIFFCLNT", defIFFWhenClient);
    name("DFSTPOSCLI", defStartPosClient.Txt());
    flag("GROUNDFIRE", groundFire);
    number("PORTNUMBER", portNumber);
    flag("FREECLIENT", freeMemoryWhenPossibleClientMode);
    flag("FREESERVER", freeMemoryWhenPossibleServerMode);
    number("SENDBLKOUT", sendBlackOutSetting);
    number("SENDLDAWHR", sendLandAnywhereSetting);
    number("SENDMIDAIR", sendMidAirCollisionSetting);
    flag("NOGUNSIGHT", disableRadarGunSight);
    flag("SAMEVERSIN", sameVersionOnly);
    fprintf(fp, "SVRRESETTM %dmin\n", serverResetTime);
    number("ENTSVRAFTR", endSvrAfterResetNTimes);
    flag("USEUGWEAPN", useUnguidedWeapon);
    flag("DISABLCHAT", disableChat);
    number("SHWUSRNAME", controlShowUserName);
    flag("SENDRDRALT", sendRadarAltitude);
    flag("NOEXTAIRVW", disableThirdAirplaneView);
    flag("NOTIFYJOIN", notifyJoinLeave);
    flag("WELCOMEMSG", sendWelcomeMessage);
    flag("SAVCHATLOG", saveChatLog);
    number("LOGONTMOUT", logOnTimeOut);
    number("MLTCONNLMT", multiConnLimit);
    return WzCloseSettingsFile(fp, fn);
}
