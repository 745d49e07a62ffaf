// The mission goal's flight-file lines: WzMissionGoal::SendCommand and WriteFile.
//
// Every line begins with "MSSNGOAL" and names its item with the second word; both are compared
// in upper case, the words after them stay as written. Words are split at blanks, tabs and
// commas, double-quoted words kept whole.

#include <cstring>

#include "app/wzstdio.h"
#include "app/wzwordnumber.h"
#include "base/kxargumentword.h"
#include "base/kxprintf.h"
#include "base/kxstringutil.h"
#include "base/kxtextoutputstream.h"
#include "os/kxfileio.h"
#include "sim/wzmissiongoal.h"

namespace {

const char *const goalBlanks = " \t,";

// The items in the order of the table below.
enum GoalItem {
    ITEM_SURVIVE,
    ITEM_LAND,
    ITEM_DEFPRMGND,
    ITEM_DEFGND,
    ITEM_DEFAIR,
    ITEM_DESTROYPRMGND,
    ITEM_DESTROYGND,
    ITEM_DESTROYAIR,
    ITEM_MUSTLAND,
    ITEM_DESTROYALLAIR,
    ITEM_DURATION,
    ITEM_TEXT,
    ITEM_ITEXT,
    ITEM_STARTPNG,
    ITEM_BASE64PNG
};

// An item's second word, the goal bit its line sets (0 for the description's items) and the
// least number of words of its line, the keyword included.
struct GoalItemRow {
    const char *keyword;
    int bit;
    long minWords;
};

const GoalItemRow goalItemTable[] = {
    {"SURVIVE", WzMissionGoal::SURVIVE, 2},
    {"LAND", WzMissionGoal::LAND, 2},
    {"DEFPRMGND", WzMissionGoal::DEFPRMGND, 3},
    {"DEFGND", WzMissionGoal::DEFGND, 3},
    {"DEFAIR", WzMissionGoal::DEFAIR, 3},
    {"DESTROYPRMGND", WzMissionGoal::DESTROYPRMGND, 3},
    {"DESTROYGND", WzMissionGoal::DESTROYGND, 3},
    {"DESTROYAIR", WzMissionGoal::DESTROYAIR, 3},
    {"MUSTLAND", WzMissionGoal::MUSTLAND, 3},
    {"DESTROYALLAIR", WzMissionGoal::DESTROYALLAIR, 2},
    {"DURATION", 0, 3},
    {"TEXT", 0, 2},
    {"ITEXT", 0, 2},
    {"STARTPNG", 0, 2},
    {"BASE64PNG", 0, 4},
};

// The row of the upper-case word; -1 when none.
int FindGoalItem(const KxString &word)
{
    KxString upper(word);
    upper.Capitalize();
    for (int i = 0; i < (int)(sizeof(goalItemTable) / sizeof(goalItemTable[0])); ++i) {
        if (strcmp(goalItemTable[i].keyword, upper.Txt()) == 0) {
            return i;
        }
    }
    return -1;
}

const char *WordOrEmpty(const KxArray<KxString> &words, long i)
{
    return i < words.GetN() ? words[i].Txt() : "";
}

// True when the picture word is base64 that is written bare and reads back as itself: not
// empty, the alphabet's characters, then at most the "=" of its padding.
bool IsPictureWord(const char *word)
{
    size_t n = strspn(word, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    if (n == 0) {
        return false;
    }
    n += strspn(word + n, "=");
    return word[n] == 0;
}

// Appends the prefix and the text as one word that the reader takes back whole, in double
// quotes. KXERR with a message when no form of it reads back (a control character, or a
// double quote beside a separator); the line then gets an empty word.
KXRESULT AppendWord(KxString &line, const char *prefix, const char *text)
{
    KxString word;
    const KXRESULT res = KxMakeArgumentWord(word, text, goalBlanks, KXTRUE);
    if (res != KXOK) {
        wzStderr.Printf("Cannot save the mission goal's word %s: it would not read back\n", text);
        word.Set("\"\"");
    }
    line.Append(prefix);
    line.Append(word);
    return res;
}

// Collects the results of one writer's lines: any failure makes the whole KXERR.
class GoalLineWriter {
public:
    explicit GoalLineWriter(KxTextOutputStream &out) : out(out) {}
    void operator+=(KXRESULT r)
    {
        if (r != KXOK) {
            result = KXERR;
        }
    }
    void Line(KxString &line)  // writes the line with its line end
    {
        line.Append("\n");
        *this += out.Puts(line);
    }
    void Tags(const char *item, const KxArray<KxString> &tags)  // "MSSNGOAL <item> <tag>" for every non-empty tag
    {
        for (const KxString &tag : tags) {
            if (tag.Strlen() > 0) {
                KxString line("MSSNGOAL ");
                line.Append(item);
                *this += AppendWord(line, " ", tag.Txt());
                Line(line);
            }
        }
    }
    KXRESULT Get(void) const { return result; }

private:
    KxTextOutputStream &out;
    KXRESULT result = KXOK;
};

}  // namespace

// Reads one whole "MSSNGOAL" line. A line that is malformed or names no item returns KXERR
// and changes nothing but isActiveMission, which every line with the keyword sets.
KXRESULT WzMissionGoal::SendCommand(const KxString &line)
{
    KxArray<KxString> words;
    line.Arguments(words, goalBlanks, "");
    const long n = words.GetN();
    if (n < 2 || KxString::STRCMP(words[0].Txt(), "MSSNGOAL") != 0) {
        return KXERR;
    }
    isActiveMission = KXTRUE;
    const int item = FindGoalItem(words[1]);
    if (item < 0 || n < goalItemTable[item].minWords) {
        return KXERR;
    }
    switch (item) {
    case ITEM_LAND:
        landRegion.Set("");
        landCarrier.Set("");
        for (long i = 2; i + 1 < n; i += 2) {
            if (KxString::STRCMP(words[i].Txt(), "RGN") == 0) {
                landRegion = words[i + 1];
            } else if (KxString::STRCMP(words[i].Txt(), "CARRIER") == 0) {
                landCarrier = words[i + 1];
            }
        }
        break;
    case ITEM_DEFPRMGND:
        if (!WzWordToInt(defPrmGnd, words[2].Txt())) {
            return KXERR;
        }
        break;
    case ITEM_DESTROYPRMGND:
        if (!WzWordToInt(destroyPrmGnd, words[2].Txt())) {
            return KXERR;
        }
        break;
    case ITEM_DURATION:
        if (!WzWordToDouble(duration, words[2].Txt())) {
            return KXERR;
        }
        break;
    case ITEM_DEFGND:
        defGnd.AppendItem(words[2]);
        break;
    case ITEM_DEFAIR:
        defAir.AppendItem(words[2]);
        break;
    case ITEM_DESTROYGND:
        destroyGnd.AppendItem(words[2]);
        break;
    case ITEM_DESTROYAIR:
        destroyAir.AppendItem(words[2]);
        break;
    case ITEM_MUSTLAND: {
        AircraftMustLand entry;
        entry.aircraftTag = words[2];
        if (n >= 5) {
            entry.base.SetType(WzSimInfo::StringToBaseType(words[3].Txt()));
            entry.base.SetName(words[4]);
        }
        mustLand.AppendItem(entry);
        break;
    }
    case ITEM_TEXT:
        text.AppendItem(KxString(WordOrEmpty(words, 2)));
        break;
    case ITEM_ITEXT: {
        KxWString wide;
        wide.SetUTF8String(WordOrEmpty(words, 3));
        WzInternationalText entry;
        entry.SetText(WordOrEmpty(words, 2), wide.Txt());
        iText.AppendItem(entry);
        break;
    }
    case ITEM_STARTPNG: {
        // Kept as written: the mission dialog finds the picture by its base name only.
        startPng.SetUTF8String(WordOrEmpty(words, 2));
        KxString shown;
        KxUnicodeToSystemEncoding(shown, startPng.Txt());
        KxPrintf("STARTPNG=%s\n", shown.Txt());
        break;
    }
    case ITEM_BASE64PNG:
        if (!IsPictureWord(words[3].Txt())) {
            wzStderr.Printf("The mission goal's picture word \"%s\" is not base64\n", words[3].Txt());
            return KXERR;
        }
        if (KxStrToIntClamped(words[2].Txt()) == 0) {
            base64Png.AppendItem(words[3]);
        }
        break;
    default:
        break;
    }
    goalFlag |= goalItemTable[item].bit;
    return KXOK;
}

KXRESULT WzMissionGoal::WriteFile(KxTextOutputStream &out) const
{
    GoalLineWriter w(out);
    for (const KxString &t : text) {
        KxString line("MSSNGOAL TEXT");
        w += AppendWord(line, " ", t.Txt());
        w.Line(line);
    }
    for (const WzInternationalText &entry : iText) {
        KxString line("MSSNGOAL ITEXT "), utf8;
        line.Append(entry.GetLanguageCode());
        utf8.EncodeUTF8(entry.GetText());
        w += AppendWord(line, " ", utf8.Txt());
        w.Line(line);
    }
    if (startPng.Strlen() > 0) {
        KxString line("MSSNGOAL STARTPNG");
        w += AppendWord(line, " ", startPng.GetUTF8String().Txt());
        w.Line(line);
    }
    for (const KxString &b64 : base64Png) {
        if (!IsPictureWord(b64.Txt())) {
            wzStderr.Printf("Cannot save the mission goal's picture word \"%s\": it is not base64 and would not read back\n", b64.Txt());
            w += KXERR;
            continue;
        }
        w += out.Printf("MSSNGOAL BASE64PNG 0 %s\n", b64.Txt());
    }
    if (IsGoalSet(SURVIVE) == KXTRUE) {
        w += out.Puts("MSSNGOAL SURVIVE\n");
    }
    if (IsGoalSet(LAND) == KXTRUE) {
        KxString line("MSSNGOAL LAND");
        if (landRegion.Strlen() > 0) {
            w += AppendWord(line, " RGN ", landRegion.Txt());
        }
        if (landCarrier.Strlen() > 0) {
            w += AppendWord(line, " CARRIER ", landCarrier.Txt());
        }
        w.Line(line);
    }
    if (IsGoalSet(DEFPRMGND) == KXTRUE) {
        w += out.Printf("MSSNGOAL DEFPRMGND %d\n", defPrmGnd);
    }
    if (IsGoalSet(DEFGND) == KXTRUE) {
        w.Tags("DEFGND", defGnd);
    }
    if (IsGoalSet(DEFAIR) == KXTRUE) {
        w.Tags("DEFAIR", defAir);
    }
    if (IsGoalSet(DESTROYPRMGND) == KXTRUE) {
        w += out.Printf("MSSNGOAL DESTROYPRMGND %d\n", destroyPrmGnd);
    }
    if (IsGoalSet(DESTROYGND) == KXTRUE) {
        w.Tags("DESTROYGND", destroyGnd);
    }
    if (IsGoalSet(DESTROYAIR) == KXTRUE) {
        w.Tags("DESTROYAIR", destroyAir);
    }
    if (IsGoalSet(MUSTLAND) == KXTRUE) {
        for (const AircraftMustLand &entry : mustLand) {
            if (entry.aircraftTag.Strlen() == 0) {
                continue;
            }
            KxString line("MSSNGOAL MUSTLAND");
            w += AppendWord(line, " ", entry.aircraftTag.Txt());
            if (entry.base.GetName().Strlen() > 0) {
                w += AppendWord(line, entry.base.GetType() == WzSimInfo::BASE_CARRIER ? " CARRIER " : " AIRPORT ", entry.base.GetName().Txt());
            }
            w.Line(line);
        }
    }
    if (IsGoalSet(DESTROYALLAIR) == KXTRUE) {
        w += out.Puts("MSSNGOAL DESTROYALLAIR\n");
    }
    if (duration > KxTolerance) {
        w += out.Printf("MSSNGOAL DURATION %.2lf\n", duration);
    }
    return w.Get();
}
