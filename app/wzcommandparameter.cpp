/*
 * Reads the command line from left to right into the members of a WzCommandParameter. Each word is
 * lowered, looked up in optionTable, checked for enough arguments and well-formed numbers, and
 * only then applied by a switch on its index. That index ties the enum to the table, and the same
 * table supplies the help text and the error messages. Many options only store a value for the
 * caller to act on, while the directory, language and local-folder options call out at once.
 * Reading ends at the first refused word or help request, and whatever earlier options did stays
 * done.
 */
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

// In the order of the help text.
enum OPTION {
    // The values count up from 0 and serve as indexes into optionTable, so an option added or
    // moved here must be added or moved at the same place there.
    HELP1,
    HELP2,
    KEYMENU,
    CONFIGDIR,
    USERDIR,
    REPLAYRECORD,
    FREEFLIGHT,
    FLYKRV,
    ENDURANCE,
    INTERCEPT,
    SERVER,
    CLOSESERVERLOGOFF,
    CLIENT,
    NETPORT,
    AUTOEXIT,
    SAVEFLIGHT,
    LISTAIRPLANE,
    LISTFIELD,
    LISTSTARTPOS,
    SETDEFAULTCONFIG,
    SETDEFAULTNETCONFIG,
    SETDEFAULTKEYASSIGN,
    SETDEFAULTOPTION,
    ENGLISH,
    LANGUAGE,
    SCRIPT,
    DEMOFOREVER,
    PREPARERELEASE,
    DELETEFIRSTSTART,
    // Gives the table its size. A row left out would leave a null word at the end, which the
    // strcmp of the lookup must not meet.
    NUM_OPTION
};

// Each option with the number of arguments it needs, their names and what it does (lines
// apart by line ends; none for an option that shares the next one's).
const struct {
    // Written in lower case, because it is compared with an argument that has already been
    // lowered.
    const char *word;
    // The least number of arguments. An optional one, such as the field of -server, is not counted
    // here and is handled in its own case.
    int numArg;
    // Empty rather than null when there are none, since ShowHelp reads its first character.
    const char *arguments;
    const char *about;
} optionTable[NUM_OPTION] = {
    {"-h", 0, "", nullptr},
    {"-help", 0, "", "Show help."},
    {"-keymenu", 0, "", "Use key menu."},
    {"-configdir", 1, "Path", "Override user-configuration directory."},
    {"-userdir", 1, "Path", "Override user KARVELON directory."},
    {"-replayrecord", 1, "Filename", "Replay flight record."},
    {"-freeflight", 3, "Airplane Field Position", "Fly Free Flight."},
    {"-flykrv", 1, "Filename", "Load .KRV and fly."},
    {"-endurance", 5, "Airplane Field NWingmen WingmenLvl UseMissile",
     "Endurance Mode (15 minutes dogfight)\n"
     "  NWingmen    : 0 to 2\n"
     "  WingmenLvl  : 1 to 5\n"
     "  UseMissile  : 0(not use) or 1(use)"},
    {"-intercept", 8, "Airplane Field Stealth Escort HeavyBomber Bomb NEnemy NWingmen",
     "Intercept Mission (15 minutes base defense)\n"
     "  Stealth     : 0(not allow stealth) or 1(allow stealth)\n"
     "  Escort      : 0(not allow fighter escort) or 1(allow fighter escort)\n"
     "  HeavyBomber : 0(not allow heavy bomber) or 1(allow heavy bomber)\n"
     "  Bomb        : 0(not allow bomb) or 1(allow bomb)\n"
     "  NEnemy      : 1 to 5\n"
     "  NWingmen    : 0 to 2"},
    {"-server", 1, "Username [FieldName]", "Start server mode (on the field, when one is named)."},
    {"-closeserverlogoff", 0, "", "Close server when everyone logs off."},
    {"-client", 2, "Username ServerHostName", "Start client mode."},
    {"-netport", 1, "portNumber", "Specify port number (1 to 65535)."},
    {"-autoexit", 0, "", "Exit after flight. (Ignores -keymenu.)"},
    {"-saveflight", 1, "Filename", "Save after flight."},
    {"-listairplane", 0, "", "Show airplane list."},
    {"-listfield", 0, "", "Show field list."},
    {"-liststartpos", 1, "Fieldname", "Show start position list."},
    {"-setdefaultconfig", 0, "", "Set default configuration."},
    {"-setdefaultnetconfig", 0, "", "Set default network configuration."},
    {"-setdefaultkeyassign", 0, "", "Set default keyboard assignment."},
    {"-setdefaultoption", 0, "", "Set default option."},
    {"-english", 0, "", "Force English mode."},
    {"-language", 1, "languageString", "Force to use given language string (eg. en for English, ja for Japanese.)"},
    {"-script", 1, "Filename", "Run the script file's lines, one a frame (message boxes answer themselves)."},
    {"-demoforever", 0, "", "Show demonstrations one after another until the window is closed."},
    {"-preparerelease", 0, "", "Remove the files a run leaves, write the default settings beside the program, and exit."},
    {"-deletefirststart", 0, "", "Remove the first-launch records, and exit."},
};

// Lower case of ASCII letters; a Shift-JIS character's two bytes are left alone.
KxString LowerCase(const char *arg)
{
    KxString lower(arg);
    for (long i = 0; i < lower.Strlen(); ++i) {
        const unsigned char c = (unsigned char)lower[i];
        // These ranges are the lead bytes of two-byte characters. The second byte can equal a
        // capital letter: in 0x83 0x41 the 0x41 is not an A, and lowering it would turn the
        // character into another one. A lead byte at the very end just ends the loop.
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
    // strtol alone would also take leading blanks, so the first character after the sign must be a
    // digit. This refuses an empty word, " 5" and "+-5".
    const char *digits = (word[0] == '+' || word[0] == '-') ? word + 1 : word;
    if (digits[0] < '0' || digits[0] > '9') {
        return false;
    }
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    char *end = nullptr;
    const long read = strtol(word, &end, 10);
    // The end test refuses "12x". Where long is wider than int, the two int limits catch what
    // ERANGE does not. On failure value is left as it was.
    if (*end != 0 || errno == ERANGE || read < INT_MIN || read > INT_MAX) {
        return false;
    }
    value = (int)read;
    return true;
}

// Converts an argument from the system encoding to wide text, for paths and file names.
KxWString Wide(const char *text)
{
    KxWString wide;
    KxSystemEncodingToUnicode(wide, text);
    return wide;
}

}  // namespace

void WzCommandParameter::ShowHelp(void)
{
    KxPrintf("KARVELON Command Parameters.\n");
    for (const auto &option : optionTable) {
        KxPrintf("  %s%s%s\n", option.word, option.arguments[0] != 0 ? " " : "", option.arguments);
        // Without a description the blank line is skipped too, so -h stands directly above -help,
        // whose text covers both.
        if (option.about == nullptr) {
            continue;
        }
        // Prints each line of the description with its own indent. For "ab\ncd" the first length
        // is 2 and the step 3, over the line end; the second length is 2 and the step 2, onto the
        // closing zero that stops the loop.
        for (const char *line = option.about; line[0] != 0;) {
            const char *end = strchr(line, '\n');
            const int length = (int)(end != nullptr ? end - line : strlen(line));
            KxPrintf("   %.*s\n", length, line);
            line += length + (end != nullptr ? 1 : 0);
        }
        KxPrintf("\n");
    }
}

namespace {

// A refused command line: the reason and where the options are listed, on the standard error.
template <class... Words>
int Refuse(const char *format, Words... words)
{
    // The words go to a printf-style format, so strings are passed as char pointers, as Txt()
    // gives, not as KxString objects.
    KxStreamOut(KXSTDERR, format, words...);
    KxStreamOut(KXSTDERR, "Run karvelon -h for the list of options.\n");
    return WzCommandParameter::refused;
}

}  // namespace

// Members are not reset first: an option that is not given leaves its member alone, and a repeated
// one overwrites the earlier value. With no arguments the result is taken.
int WzCommandParameter::RecognizeCommandParameter(int ac, char *av[])
{
    int i = 1;
    while (i < ac) {
        // Only the option word is lowered. Its arguments are read from av, so names and paths keep
        // their case.
        const KxString lower = LowerCase(av[i]);
        if (lower.Strlen() == 0) {
            ++i;
            continue;
        }
        int option = -1;
        for (int k = 0; k < NUM_OPTION; ++k) {
            if (strcmp(optionTable[k].word, lower.Txt()) == 0) {
                option = k;
                break;
            }
        }
        if (option < 0) {
            return Refuse("ERROR: Unrecognized parameter \"%s\"\n", lower.Txt());
        }
        // The last argument needed sits at i + numArg and must lie below ac. With -freeflight at
        // index 1 that is index 4, so ac must be at least 5.
        if (i + optionTable[option].numArg >= ac) {
            return Refuse("ERROR: %s needs %s.\n", optionTable[option].word, optionTable[option].arguments);
        }
        char *const *arg = av + i + 1;
        int number[6] = {0, 0, 0, 0, 0, 0};
        const char *notNumber = nullptr;
        // Checked before the switch, so a refused port leaves netPort unchanged. "0", "65536" and
        // "80x" are all refused.
        if (option == NETPORT && !(ReadDecimal(number[0], arg[0]) && 1 <= number[0] && number[0] <= 65535)) {
            return Refuse("ERROR: -netport needs a port number from 1 to 65535, not \"%s\".\n", arg[0]);
        }
        // Both missions put the airplane and the field first, so their numbers start at arg[2].
        // The counts match the table: 2 + 3 is 5 and 2 + 6 is 8. The array number must hold the
        // larger count.
        const int firstNumber = 2, numNumber = (option == ENDURANCE ? 3 : option == INTERCEPT ? 6 : 0);
        for (int n = 0; n < numNumber && notNumber == nullptr; ++n) {
            if (!ReadDecimal(number[n], arg[firstNumber + n])) {
                notNumber = arg[firstNumber + n];
            }
        }
        if (notNumber != nullptr) {
            return Refuse("ERROR: %s needs whole numbers after the airplane and the field, not \"%s\".\n", optionTable[option].word, notNumber);
        }
        switch (option) {
        case KEYMENU:
            keyMenu = KXTRUE;
            break;
        case CONFIGDIR:
            // The converted string is a temporary that lives until the end of this statement, so
            // its pointer is valid during the call.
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
            // The table check covers only the user name, so the optional field needs its own
            // bounds test. A next word starting with '-' is taken as an option. In "-server NAME
            // FIELD -autoexit", i goes from 1 to 2 here and the common step of 2 then reaches
            // -autoexit at 4.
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
            // Shares fieldName with the flight and server options, so the last one given decides
            // the field.
            fieldName.Set(arg[0]);
            break;
        case ENDURANCE:
            startMode = 5;
            airplaneName.Set(arg[0]);
            fieldName.Set(arg[1]);
            // Numbers out of range are pulled to the nearest limit rather than refused: 5 wingmen
            // become 2, and level 9 becomes 5.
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
            // Has the same effect on these members as giving the four -setdefault options one by
            // one.
            setDefaultConfig = setDefaultNetConfig = setDefaultKeyAssign = setDefaultOption = KXTRUE;
            prepareRelease = autoExit = KXTRUE;
            break;
        case DELETEFIRSTSTART:
            deleteFirstStart = autoExit = KXTRUE;
            break;
        case SCRIPT:
            scriptFile = Wide(arg[0]);
            break;
        // An option in the table without a case of its own would also land here and end the
        // reading.
        default:  // -h, -help
            ShowHelp();
            return helpShown;
        }
        i += 1 + optionTable[option].numArg;
    }
    return taken;
}
