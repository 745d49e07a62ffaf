#include "app/wzmissionsetup.h"

#include <cstdlib>
#include <cstring>

#include "app/wzkeywordtable.h"
#include "app/wzsettingsfile.h"
#include "app/wzstdio.h"
#include "base/kxstringutil.h"
#include "os/kxfileio.h"
#include "scenery/wzunit.h"

namespace {

WZWEAPONWORDOFKIND wordOfKind = nullptr;
WZWEAPONKINDOFWORD kindOfWord = nullptr;
const int noWeaponKind = 127;


// Words at blanks and tabs (and commas, when asked), double-quoted words kept whole.
void Words(KxArray<KxString> &words, const KxString &line, bool commas)
{
    line.Arguments(words, commas ? " \t," : " \t", "");
}

bool Is(const KxArray<KxString> &words, const char *keyword, long n)
{
    return words.GetN() == n && strcmp(words[0].Txt(), keyword) == 0;
}

// A name written in double quotes; false when it holds one and could not be read back.
bool CanBeQuoted(const char *name)
{
    return strchr(name, '"') == nullptr;
}

KXRESULT SetQuotableName(KxString &to, const char *name)
{
    if (!CanBeQuoted(name)) {
        return KXERR;
    }
    to.Set(name);
    return KXOK;
}

void SetFlag(KXBOOL &flag, const KxString &word)
{
    KXBOOL value;
    if (WzGetBool(value, word.Txt()) == KXOK) {
        flag = value;
    }
}

// Readers of the ground-to-air lines (the words after the keyword): KXERR for another number
// of words than the line takes.
KXRESULT ReadOneFlag(KXBOOL &value, int numWord, const KxString word[])  // a word other than TRUE or FALSE leaves it
{
    if (numWord != 1) {
        return KXERR;
    }
    SetFlag(value, word[0]);
    return KXOK;
}

KXRESULT ReadOneCount(int &value, int numWord, const KxString word[])  // at least 1
{
    if (numWord != 1) {
        return KXERR;
    }
    const int n = KxStrToIntClamped(word[0].Txt());
    value = (n < 1 ? 1 : n);
    return KXOK;
}

KXRESULT ReadFirstInteger(int &value, int numWord, const KxString word[])  // more words are ignored
{
    return WzConvertFirstWord(value, numWord, word, KxStrToIntClamped);
}

KXRESULT ReadOneName(KxString &value, int numWord, const KxString word[])  // written in double quotes, so it holds none
{
    if (numWord != 1 || !CanBeQuoted(word[0].Txt())) {
        return KXERR;
    }
    value = word[0];
    return KXOK;
}

// The encoded lines of the ground-to-air record: its own rows, then the attackers' rows, in
// the order they are written. AGM is written after the lines the record had before it, so
// that older files, which lack it, read as they did.
typedef WzKeywordRow<WzGroundToAirDefenseMissionInfo, KxString> GroundToAirRow;
typedef WzKeywordRow<WzMissionEnemyGroundAttackerInfo, KxString> AttackerRow;

const GroundToAirRow groundToAirRows[] = {
    {"NINTERCEPTER", &WzGroundToAirDefenseMissionInfo::numInterceptor, ReadFirstInteger, 0, WzWriteInteger},
    {"INTERCEPTER", &WzGroundToAirDefenseMissionInfo::interceptor, ReadOneName, "F-16_FIGHTING_FALCON", WzWriteQuoted},
    {"INFINITEGUN", &WzGroundToAirDefenseMissionInfo::infiniteGun, ReadOneFlag, KXTRUE, WzWriteTrueFalse},
};

const AttackerRow attackerRows[] = {
    {"STEALTH", &WzMissionEnemyGroundAttackerInfo::allowStealth, ReadOneFlag, KXFALSE, WzWriteTrueFalse},
    {"BOMB", &WzMissionEnemyGroundAttackerInfo::allowBomb, ReadOneFlag, KXFALSE, WzWriteTrueFalse},
    {"HEAVYBOMBER", &WzMissionEnemyGroundAttackerInfo::allowHeavyBomber, ReadOneFlag, KXFALSE, WzWriteTrueFalse},
    {"JET", &WzMissionEnemyGroundAttackerInfo::jet, ReadOneFlag, KXTRUE, WzWriteTrueFalse},
    {"WW2", &WzMissionEnemyGroundAttackerInfo::ww2, ReadOneFlag, KXFALSE, WzWriteTrueFalse},
    {"NUMATTACKER", &WzMissionEnemyGroundAttackerInfo::maxNumAttacker, ReadOneCount, 3, WzWriteInteger},
    {"AGM", &WzMissionEnemyGroundAttackerInfo::allowAGM, ReadOneFlag, KXFALSE, WzWriteTrueFalse},
};

void NoBehaviour(FILE *, int) {}

// The lines that write(fp) writes, each with its line feed; none when the memory file cannot
// be made.
template <class Write>
KxArray<KxString> LinesWritten(Write write)
{
    KxArray<KxString> lines;
    char *text = nullptr;
    size_t size = 0;
    FILE *fp = open_memstream(&text, &size);
    if (fp == nullptr) {
        return lines;
    }
    write(fp);
    fclose(fp);
    for (const char *line = text; line != nullptr && *line != 0;) {
        const char *end = strchr(line, '\n');
        const long length = (end != nullptr ? (long)(end - line) + 1 : (long)strlen(line));
        KxString item;
        item.Set(length, line);
        lines.AppendItem(item);
        line += length;
    }
    free(text);
    return lines;
}

// A record's file by name: written as the settings files are (its directory made when
// missing, a failure reported), read with KxFileIO::Fopen.
template <class Record>
KXRESULT SaveRecordFile(const Record &record, const wchar_t *fn)
{
    FILE *fp = WzOpenSettingsFileForWriting(fn);
    if (fp == nullptr) {
        return KXERR;
    }
    const KXRESULT written = record.Save(fp);
    const KXRESULT closed = WzCloseSettingsFile(fp, fn);
    return (written == KXOK && closed == KXOK) ? KXOK : KXERR;
}

template <class Record>
KXRESULT LoadRecordFile(Record &record, const wchar_t *fn)
{
    FILE *fp = KxFileIO::Fopen(fn, "r");
    if (fp == nullptr) {
        return KXERR;
    }
    const KXRESULT result = record.Load(fp);
    fclose(fp);
    return result;
}

}  // namespace

void WzSetWeaponWordConversion(WZWEAPONWORDOFKIND toWord, WZWEAPONKINDOFWORD toKind)
{
    wordOfKind = toWord;
    kindOfWord = toKind;
}

void WzMissionEnemyGroundAttackerInfo::Initialize(void)
{
    allowAirCover = KXFALSE;
    allowStealth = KXFALSE;
    allowBomb = KXFALSE;
    allowAGM = KXFALSE;
    allowHeavyBomber = KXFALSE;
    jet = KXTRUE;
    ww2 = KXFALSE;
    maxNumAttacker = 3;
}

void WzNewFlightAirplaneData::Initialize(void)
{
    iff = 0;
    typeName.Set("");
    weaponCfg.CleanUp();
    fuel = 75;
    startPos.Set("");
}

KXRESULT WzNewFlightAirplaneData::Save(FILE *fp) const
{
    fprintf(fp, "NEWFLTAPDATA\n");
    fprintf(fp, "IFF %d\n", iff);
    fprintf(fp, "FUEL %d%%\n", fuel);
    if (typeName.Strlen() > 0) {
        fprintf(fp, "AIRCRAFT \"%s\"\n", typeName.Txt());
    }
    if (startPos.Strlen() > 0) {
        fprintf(fp, "STARTPOS \"%s\"\n", startPos.Txt());
    }
    for (long i = 0; i + 1 < weaponCfg.GetN(); i += 2) {
        const char *word = (wordOfKind != nullptr ? wordOfKind(weaponCfg[i]) : nullptr);
        fprintf(fp, "WPNCONFIG %s %d\n", word != nullptr ? word : "NULL", weaponCfg[i + 1]);
    }
    fprintf(fp, "ENDNEWFLTAPDATA\n");
    return ferror(fp) == 0 ? KXOK : KXERR;
}

KXRESULT WzNewFlightAirplaneData::SetTypeName(const char *name)
{
    return SetQuotableName(typeName, name);
}

KXRESULT WzNewFlightAirplaneData::SetStartPos(const char *name)
{
    return SetQuotableName(startPos, name);
}

KXRESULT WzNewFlightAirplaneData::ReadLine(const KxString &line, KXBOOL &ended)
{
    ended = KXFALSE;
    KxArray<KxString> words;
    Words(words, line, false);
    if (words.GetN() == 0 || strcmp(words[0].Txt(), "NEWFLTAPDATA") == 0) {
        return KXOK;
    }
    if (Is(words, "IFF", 2)) {
        iff = KxStrToIntClamped(words[1].Txt());
    } else if (Is(words, "FUEL", 2)) {
        fuel = KxStrToIntClamped(words[1].Txt());
    } else if (Is(words, "AIRCRAFT", 2) || Is(words, "STARTPOS", 2)) {
        const bool type = strcmp(words[0].Txt(), "AIRCRAFT") == 0;
        if ((type ? SetTypeName(words[1].Txt()) : SetStartPos(words[1].Txt())) != KXOK) {
            wzStderr.Printf("Cannot recognize \"%s\": a name cannot hold a double quote\n", line.Txt());
            return KXERR;
        }
    } else if (Is(words, "WPNCONFIG", 3)) {
        const int kind = (kindOfWord != nullptr ? kindOfWord(words[1].Txt()) : noWeaponKind);
        const int value = KxStrToIntClamped(words[2].Txt());
        if (weaponCfg.AppendItem(kind) != KXOK || weaponCfg.AppendItem(value) != KXOK) {
            return KXERR;
        }
    } else if (strcmp(words[0].Txt(), "ENDNEWFLTAPDATA") == 0) {
        ended = KXTRUE;
    } else {
        wzStderr.Printf("Cannot recognize \"%s\"\n", line.Txt());
        return KXERR;
    }
    return KXOK;
}

KXRESULT WzNewFlightAirplaneData::Load(FILE *fp)
{
    Initialize();
    KxString line;
    while (line.Fgets(fp) != nullptr) {
        KXBOOL ended = KXFALSE;
        if (ReadLine(line, ended) != KXOK) {
            return KXERR;
        }
        if (ended == KXTRUE) {
            return KXOK;
        }
    }
    return KXOK;
}

void WzGroundToAirDefenseMissionInfo::Initialize(void)
{
    fieldName.Set("");
    gobId = 0;
    WzSetStartValues(groundToAirRows, *this);
    attackerInfo.Initialize();
}

KxArray<KxString> WzGroundToAirDefenseMissionInfo::Encode(void) const
{
    return LinesWritten([this](FILE *fp) {
        WzWriteRows(groundToAirRows, *this, fp, NoBehaviour);
        WzWriteRows(attackerRows, attackerInfo, fp, NoBehaviour);
    });
}

KXRESULT WzGroundToAirDefenseMissionInfo::Decode(const KxArray<KxString> &words)
{
    if (words.GetN() == 0) {
        return KXOK;
    }
    const int numWord = (int)words.GetN() - 1;
    const KxString *after = words.GetArray() + 1;
    if (KxString::STRCMP(words[0].Txt(), "GOBID") == 0) {
        return ReadFirstInteger(gobId, numWord, after);
    }
    const GroundToAirRow *own = WzFindKeyword(groundToAirRows, words[0].Txt());
    if (own != nullptr) {
        return own->Read(*this, numWord, after);
    }
    const AttackerRow *attacker = WzFindKeyword(attackerRows, words[0].Txt());
    if (attacker != nullptr) {
        return attacker->Read(attackerInfo, numWord, after);
    }
    return KXERR;
}

KXRESULT WzGroundToAirDefenseMissionInfo::Save(FILE *fp) const
{
    fprintf(fp, "GNDTOAIR1\n");
    WzWriteQuoted(fp, "FIELD", fieldName);
    fprintf(fp, "GOBID %d\n", gobId);
    const KxArray<KxString> lines = Encode();
    for (long i = 0; i < lines.GetN(); ++i) {
        fprintf(fp, "%s\n", lines[i].Txt());
    }
    fprintf(fp, "ENDGNDTOAIR\n");
    return ferror(fp) == 0 ? KXOK : KXERR;
}

KXRESULT WzGroundToAirDefenseMissionInfo::Save(const wchar_t *fn) const
{
    return SaveRecordFile(*this, fn);
}

// Reads up to "ENDGNDTOAIR" or the file's end; the first line it does not know is reported
// and ends the reading with KXERR, keeping what was read before it.
KXRESULT WzGroundToAirDefenseMissionInfo::Load(FILE *fp)
{
    KxString line;
    KxArray<KxString> words;
    while (line.Fgets(fp) != nullptr) {
        Words(words, line, true);
        if (words.GetN() == 0 || strcmp(words[0].Txt(), "GNDTOAIR1") == 0) {
            continue;
        }
        if (strcmp(words[0].Txt(), "ENDGNDTOAIR") == 0) {
            return KXOK;
        }
        if (Is(words, "FIELD", 2) && ReadOneName(fieldName, 1, words.GetArray() + 1) == KXOK) {
            continue;
        }
        if (Decode(words) != KXOK) {
            wzStderr.Printf("Cannot recognize \"%s\"\n", line.Txt());
            return KXERR;
        }
    }
    return KXOK;
}

KXRESULT WzGroundToAirDefenseMissionInfo::Load(const wchar_t *fn)
{
    return LoadRecordFile(*this, fn);
}

WzInterceptMissionInfo::WzInterceptMissionInfo() : numWingman(1)
{
    attackerInfo.allowAirCover = KXTRUE;
    attackerInfo.allowStealth = KXTRUE;
    attackerInfo.allowBomb = KXTRUE;
}

KxArray<KxString> WzInterceptMissionInfo::Encode(void) const
{
    KxArray<KxString> lines;
    KxString line;
    const struct {
        const char *keyword;
        KXBOOL flag;
    } flags[] = {{"AIRCOVER", attackerInfo.allowAirCover},
                 {"STEALTH", attackerInfo.allowStealth},
                 {"BOMB", attackerInfo.allowBomb},
                 {"HEAVYBOMBER", attackerInfo.allowHeavyBomber}};
    for (const auto &f : flags) {
        line.Printf("%s %s\n", f.keyword, WzTrueFalseString(f.flag));
        lines.AppendItem(line);
    }
    line.Printf("NUMWINGMAN %d\n", numWingman);
    lines.AppendItem(line);
    line.Printf("NUMATTACKER %d\n", attackerInfo.maxNumAttacker);
    lines.AppendItem(line);
    line.Printf("JET %s\n", WzTrueFalseString(attackerInfo.jet));
    lines.AppendItem(line);
    line.Printf("WW2 %s\n", WzTrueFalseString(attackerInfo.ww2));
    lines.AppendItem(line);
    line.Printf("AGM %s\n", WzTrueFalseString(attackerInfo.allowAGM));
    lines.AppendItem(line);
    return lines;
}

// A line of two words (a keyword and its value); any other line and an unknown keyword
// change nothing. The attackers' keywords go through the ground-to-air record's rows; air
// cover, which that record does not keep, the wingmen and the field are the interception's
// own.
KXRESULT WzInterceptMissionInfo::Decode(const KxArray<KxString> &words)
{
    if (words.GetN() != 2) {
        return KXOK;
    }
    const char *keyword = words[0].Txt();
    const KxString &value = words[1];
    if (strcmp(keyword, "FIELD") == 0) {
        SetQuotableName(fieldName, value.Txt());  // written in double quotes: a name holding one is not taken
    } else if (strcmp(keyword, "AIRCOVER") == 0) {
        SetFlag(attackerInfo.allowAirCover, value);
    } else if (strcmp(keyword, "NUMWINGMAN") == 0) {
        numWingman = KxStrToIntClamped(value.Txt());
    } else {
        const AttackerRow *attacker = WzFindKeyword(attackerRows, keyword);
        if (attacker != nullptr) {
            attacker->Read(attackerInfo, 1, &value);  // one value word: a row's reader takes it or leaves the member
        }
    }
    return KXOK;
}

KXRESULT WzInterceptMissionInfo::Save(FILE *fp) const
{
    fprintf(fp, "INTERCEPT3\n");
    if (fieldName.Strlen() > 0) {
        fprintf(fp, "FIELD \"%s\"\n", fieldName.Txt());
    }
    KXRESULT result = playerAirplane.Save(fp);
    const KxArray<KxString> lines = Encode();
    for (long i = 0; i < lines.GetN(); ++i) {
        fprintf(fp, "%s\n", lines[i].Txt());
    }
    fprintf(fp, "ENDINTERCEPTMISSIONINFO\n");
    return (result == KXOK && ferror(fp) == 0) ? KXOK : KXERR;
}

KXRESULT WzInterceptMissionInfo::Save(const wchar_t *fn) const
{
    return SaveRecordFile(*this, fn);
}

// A refused line ends the airplane block and the file goes on, but the block's later lines
// (its weapons) are lost, so the load answers KXERR.
KXRESULT WzInterceptMissionInfo::Load(FILE *fp)
{
    KXRESULT result = KXOK;
    KxString line;
    KxArray<KxString> words;
    while (line.Fgets(fp) != nullptr) {
        Words(words, line, true);
        if (words.GetN() > 0 && strcmp(words[0].Txt(), "NEWFLTAPDATA") == 0) {
            if (playerAirplane.Load(fp) != KXOK) {
                result = KXERR;
            }
        } else if (words.GetN() > 0 && strcmp(words[0].Txt(), "ENDINTERCEPTMISSIONINFO") == 0) {
            return result;
        } else if (words.GetN() > 0 && KxString::STRCMP(words[0].Txt(), "INTERCEPT3") == 0) {
            continue;
        } else {
            Decode(words);
        }
    }
    return result;
}

KXRESULT WzInterceptMissionInfo::Load(const wchar_t *fn)
{
    return LoadRecordFile(*this, fn);
}
