#include "app/wzcommandparameter.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/shared/wzfilename.h"
#include "app/wzoption.h"
#include "base/kxprintf.h"
#include "os/kxfileio.h"

namespace {

enum OPTION {
    KEYMENU,
    CONFIGDIR,
    USERDIR,
    ENGLISH,
    LANGUAGE,
    REPLAYRECORD,
    SERVER,
    CLOSESERVERLOGOFF,
    CLIENT,
    FREEFLIGHT,
    FLYKRV,
    DEMOFOREVER,
    NETPORT,
    AUTOEXIT,
    SAVEFLIGHT,
    LISTAIRPLANE,
    LISTFIELD,
    LISTSTARTPOS,
    ENDURANCE,
    INTERCEPT,
    SETDEFAULTCONFIG,
    SETDEFAULTNETCONFIG,
    SETDEFAULTKEYASSIGN,
    SETDEFAULTOPTION,
    PREPARERELEASE,
    DELETEFIRSTSTART,
    SCRIPT,
    HELP1,
    HELP2
};

// The options in the order they are compared, each with the number of arguments it needs.
const struct {
    const char *word;
    int numArg;
} optionTable[] = {{"-keymenu", 0},
                   {"-configdir", 1},
                   {"-userdir", 1},
                   {"-english", 0},
                   {"-language", 1},
                   {"-replayrecord", 1},
                   {"-server", 1},
                   {"-closeserverlogoff", 0},
                   {"-client", 2},
                   {"-freeflight", 3},
                   {"-flykrv", 1},
                   {"-demoforever", 0},
                   {"-netport", 1},
                   {"-autoexit", 0},
                   {"-saveflight", 1},
                   {"-listairplane", 0},
                   {"-listfield", 0},
                   {"-liststartpos", 1},
                   {"-endurance", 5},
                   {"-intercept", 8},
                   {"-setdefaultconfig", 0},
                   {"-setdefaultnetconfig", 0},
                   {"-setdefaultkeyassign", 0},
                   {"-setdefaultoption", 0},
                   {"-preparerelease", 0},
                   {"-deletefirststart", 0},
                   {"-script", 1},
                   {"-h", 0},
                   {"-help", 0}};

const char *const helpText[] = {"KARVELON Command Parameters.",
                                "  -h",
                                "  -help",
                                "   Show help.",
                                "",
                                "  -keymenu",
                                "   Use key menu.",
                                "",
                                "  -configdir Path",
                                "   Override user-configuration directory.",
                                "  -userdir Path",
                                "   Override user KARVELON directory.",
                                "  -replayrecord Filename",
                                "   Replay flight record.",
                                "",
                                "  -freeflight Airplane Field Position",
                                "   Fly Free Flight.",
                                "",
                                "  -flykrv Filename",
                                "   Load .KRV and fly.",
                                "",
                                "  -endurance Airplane Field NWingmen WingmenLvl UseMissile",
                                "   Endurance Mode (15 minutes dogfight)",
                                "     NWingmen    : 0 to 2",
                                "     WingmenLvl  : 1 to 5",
                                "     UseMissile  : 0(not use) or 1(use)",
                                "",
                                "  -intercept Airplane Field Stealth Escort HeavyBomber Bomb NEnemy NWingmen",
                                "   Intercept Mission (15 minutes base defense)",
                                "     Stealth     : 0(not allow stealth) or 1(allow stealth)",
                                "     Escort      : 0(not allow fighter escort) or 1(allow fighter escort)",
                                "     Bomb        : 0(not allow bomb) or 1(allow bomb)",
                                "     NEnemy      : 1 to 5",
                                "     NWingmen    : 0 to 2",
                                "",
                                "  -server Username",
                                "   Start server mode.",
                                "",
                                "  -closeserverlogoff",
                                "   Close server when everyone logs off.",
                                "",
                                "  -client Username ServerHostName",
                                "   Start client mode.",
                                "",
                                "  -netport portNumber",
                                "   Specify port number.",
                                "",
                                "  -autoexit",
                                "   Exit after flight. (Ignores -keymenu.)",
                                "",
                                "  -saveflight Filename",
                                "   Save after flight.",
                                "",
                                "  -listairplane",
                                "   Show airplane list.",
                                "",
                                "  -listfield",
                                "   Show field list.",
                                "",
                                "  -liststartpos Fieldname",
                                "   Show start position list.",
                                "",
                                "  -setdefaultconfig",
                                "   Set default configuration.",
                                "",
                                "  -setdefaultnetconfig",
                                "   Set default network configuration.",
                                "",
                                "  -setdefaultkeyassign",
                                "   Set default keyboard assignment.",
                                "",
                                "  -setdefaultoption",
                                "   Set default option.",
                                "",
                                "  -english",
                                "   Force English mode.",
                                "",
                                "  -language [languageString]",
                                "   Force to use given language string (eg. en for English, ja for Japanese.)",
                                nullptr};

// Lower case of ASCII letters; a Shift-JIS character's two bytes are left alone.
KxString LowerCase(const char *arg)
{
    KxString lower(arg);
    for (long i = 0; i < lower.Strlen(); ++i) {
        const unsigned char c = (unsigned char)lower[i];
        if ((0x81 <= c && c <= 0x9F) || 0xE0 <= c) {
            ++i;
        } else if ('A' <= c && c <= 'Z') {
            lower.Set(i, (char)(c - 'A' + 'a'));
        }
    }
    return lower;
}

// A whole word that is a decimal integer (optional sign, digits) within int.
bool ReadDecimal(int &value, const char *word)
{
    const char *digits = (word[0] == '+' || word[0] == '-') ? word + 1 : word;
    if (digits[0] < '0' || digits[0] > '9') {
        return false;
    }
    errno = 0;
    char *end = nullptr;
    const long read = strtol(word, &end, 10);
    if (*end != 0 || errno == ERANGE || read < INT_MIN || read > INT_MAX) {
        return false;
    }
    value = (int)read;
    return true;
}

KxWString Wide(const char *text)
{
    KxWString wide;
    KxSystemEncodingToUnicode(wide, text);
    return wide;
}

}  // namespace

void WzCommandParameter::ShowHelp(void)
{
    for (int i = 0; helpText[i] != nullptr; ++i) {
        KxPrintf("%s\n", helpText[i]);
    }
}

int WzCommandParameter::RecognizeCommandParameter(int ac, char *av[])
{
    int i = 1;
    while (i < ac) {
        const KxString lower = LowerCase(av[i]);
        if (lower.Strlen() == 0) {
            ++i;
            continue;
        }
        int option = -1;
        for (int k = 0; k < (int)(sizeof(optionTable) / sizeof(optionTable[0])); ++k) {
            if (strcmp(optionTable[k].word, lower.Txt()) == 0 && i + optionTable[k].numArg < ac) {
                option = k;
                break;
            }
        }
        char *const *arg = av + i + 1;
        int number[6] = {0, 0, 0, 0, 0, 0};
        bool numbersRead = true;
        if (option == NETPORT) {
            numbersRead = ReadDecimal(number[0], arg[0]) && 1 <= number[0] && number[0] <= 65535;
        } else if (option == ENDURANCE) {
            for (int n = 0; n < 3; ++n) {
                numbersRead = numbersRead && ReadDecimal(number[n], arg[2 + n]);
            }
        } else if (option == INTERCEPT) {
            for (int n = 0; n < 6; ++n) {
                numbersRead = numbersRead && ReadDecimal(number[n], arg[2 + n]);
            }
        }
        if (option < 0 || !numbersRead) {
            ShowHelp();
            KxPrintf("\n\nERROR: Unrecognized parameter \"%s\"\n", lower.Txt());
            return 0;
        }
        switch (option) {
        case KEYMENU:
            keyMenu = KXTRUE;
            break;
        case CONFIGDIR:
            WzOverrideUserConfigDir(Wide(arg[0]).Txt());
            break;
        case USERDIR:
            WzOverrideUserDir(Wide(arg[0]).Txt());
            break;
        case ENGLISH:
            WzOption::SetLanguageStringOverrideFromCommandLine("en");
            break;
        case LANGUAGE:
            WzOption::SetLanguageStringOverrideFromCommandLine(arg[0]);
            break;
        case REPLAYRECORD:
            startMode = 100;
            flightFile = Wide(arg[0]);
            break;
        case SERVER:
            startMode = 1;
            userName.Set(arg[0]);
            if (i + 2 < ac && arg[1][0] != '-') {
                fieldName.Set(arg[1]);
                ++i;
            }
            break;
        case CLOSESERVERLOGOFF:
            closeServerWhenLogOff = KXTRUE;
            break;
        case CLIENT:
            startMode = 2;
            userName.Set(arg[0]);
            serverHostName.Set(arg[1]);
            break;
        case FREEFLIGHT:
            startMode = 3;
            airplaneName.Set(arg[0]);
            fieldName.Set(arg[1]);
            startPosName.Set(arg[2]);
            break;
        case FLYKRV:
            startMode = 4;
            flightFile = Wide(arg[0]);
            break;
        case DEMOFOREVER:
            startMode = 200;
            break;
        case NETPORT:
            netPort = number[0];
            break;
        case AUTOEXIT:
            autoExit = KXTRUE;
            break;
        case SAVEFLIGHT:
            saveFlight = KXTRUE;
            flightFile = Wide(arg[0]);
            break;
        case LISTAIRPLANE:
            listAirplane = KXTRUE;
            break;
        case LISTFIELD:
            listField = KXTRUE;
            break;
        case LISTSTARTPOS:
            listStartPos = KXTRUE;
            fieldName.Set(arg[0]);
            break;
        case ENDURANCE:
            startMode = 5;
            airplaneName.Set(arg[0]);
            fieldName.Set(arg[1]);
            enduranceNumWingman = std::clamp(number[0], 0, 2);
            enduranceWingmanLevel = std::clamp(number[1], 1, 5);
            enduranceUseMissile = number[2];
            break;
        case INTERCEPT:
            startMode = 6;
            airplaneName.Set(arg[0]);
            fieldName.Set(arg[1]);
            interceptInfo.attackerInfo.allowStealth = (KXBOOL)number[0];
            interceptInfo.attackerInfo.allowAirCover = (KXBOOL)number[1];
            interceptInfo.attackerInfo.allowHeavyBomber = (KXBOOL)number[2];
            interceptInfo.attackerInfo.allowBomb = (KXBOOL)number[3];
            interceptInfo.attackerInfo.maxNumAttacker = std::clamp(number[4], 1, 5);
            interceptInfo.numWingman = std::clamp(number[5], 0, 2);
            break;
        case SETDEFAULTCONFIG:
            setDefaultConfig = KXTRUE;
            break;
        case SETDEFAULTNETCONFIG:
            setDefaultNetConfig = KXTRUE;
            break;
        case SETDEFAULTKEYASSIGN:
            setDefaultKeyAssign = KXTRUE;
            break;
        case SETDEFAULTOPTION:
            setDefaultOption = KXTRUE;
            break;
        case PREPARERELEASE:
            WzUseLocalFolderSetting();
            setDefaultConfig = setDefaultNetConfig = setDefaultKeyAssign = setDefaultOption = KXTRUE;
            prepareRelease = autoExit = KXTRUE;
            break;
        case DELETEFIRSTSTART:
            deleteFirstStart = autoExit = KXTRUE;
            break;
        case SCRIPT:
            scriptFile = Wide(arg[0]);
            break;
        default:  // -h, -help
            ShowHelp();
            return 0;
        }
        i += 1 + optionTable[option].numArg;
    }
    return 1;
}
