/*
 * Reads and writes the text lines that describe an autopilot's intention, and supplies the value
 * readers that keyword tables such as commonRows refer to. A line is split into words by
 * SplitIntentionLine, and ReadCommonProperty then deals with comments, the end keyword and the
 * common values; KXFALSE from it means the line is none of these. The readers take the words after
 * the keyword and return KXERR when they cannot use them, while Save writes the block in the same
 * keyword form.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/wzflightfilelinesource.h"
#include "app/wzkeywordtable.h"
#include "app/wzstdio.h"
#include "app/wzwordnumber.h"
#include "base/kxargumentword.h"
#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "scenery/wzunit.h"
#include "world/wzautopilot.h"

// Names are eight characters long, filled up with underscores, and the closing nullptr lets a loop
// stop without a count.
const char *const WzAutopilot::intentionList[] = {"NOTHING_", "MINIALTI", "ENDINTEN", "GOTOPOSI", "DOGFIGHT", "FORMATIO", "GNDATACK", "LANDING_", "AIRSHOW_",
                                                  "TAKEOFF_", "HOVER___", "VERTLAND", "TAXIING_", "AIRROUTE", "DEFENDER", "REFUEL__", nullptr};

namespace {

// Marks a row that has no field behind it; ReadCommonProperty must test for it before it calls
// Read on the row.
enum CommonLine { COMMON_END = 1 };

const WzKeywordRow<WzAutopilot, KxString> commonRows[] = {
    {"MINIALTI", &WzAutopilot::minimumAltitude, WzReadIntentionNumber},
    {"ENDINTEN", COMMON_END},
};

// Where a line of the intention lines stands, for messages: the flight file's name and line
// when the lines come from one.
KxString Place(const KxTextInputStream &from)
{
    KxString place;
    // A pointer dynamic_cast gives nullptr for another kind of stream, which is how the plain
    // wording gets chosen.
    const WzFlightFileLineSource *file = dynamic_cast<const WzFlightFileLineSource *>(&from);
    if (file != nullptr) {
        place.Printf("%s line %lld", file->GetFileName(), file->GetLineNumber());
    } else {
        place.Set("the intention lines");
    }
    return place;
}

}  // namespace

// Needs at least one word. strtod stops at the first character it cannot use, so 100m gives 100,
// while inf, nan or an overflowing 1e999 gives KXERR.
KXRESULT WzReadIntentionNumber(double &value, int numWord, const KxString word[])
{
    if (numWord < 1) {
        return KXERR;
    }
    const double v = strtod(word[0].Txt(), nullptr);
    if (!std::isfinite(v)) {
        return KXERR;
    }
    // Assigned only after the checks, so a refused word leaves the caller's earlier value as it
    // was.
    value = v;
    return KXOK;
}

namespace {

// The first word by a unit reader, kept only when it reads as a finite value.
KXRESULT ReadFiniteWithUnit(double &value, int numWord, const KxString word[], KXRESULT (*read)(double &, const char *))
{
    // The unit reader fills a local, so value stays untouched whether the reader fails or yields
    // something that is not finite.
    double v = 0.0;
    if (numWord < 1 || read(v, word[0].Txt()) != KXOK || !std::isfinite(v)) {
        return KXERR;
    }
    value = v;
    return KXOK;
}

}  // namespace

KXRESULT WzReadIntentionText(KxString &value, int numWord, const KxString word[])
{
    if (numWord < 1) {
        return KXERR;
    }
    value = word[0];
    return KXOK;
}

KXRESULT WzReadIntentionInteger(int &value, int numWord, const KxString word[])
{
    return numWord >= 1 && WzWordToInt(value, word[0].Txt()) ? KXOK : KXERR;
}

KXRESULT WzReadIntentionPoint(KxVec3 &value, int numWord, const KxString word[])
{
    KxVec3 v;
    // All three coordinates must be finite before the point is stored, so a bad third word cannot
    // leave a half-changed position.
    if (numWord < 3 || WzGetVec3(v, 3, word) != KXOK || !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        return KXERR;
    }
    value = v;
    return KXOK;
}

KXRESULT WzReadIntentionLength(double &value, int numWord, const KxString word[])
{
    return ReadFiniteWithUnit(value, numWord, word, WzGetLength);
}

KXRESULT WzReadIntentionSpeed(double &value, int numWord, const KxString word[])
{
    return ReadFiniteWithUnit(value, numWord, word, WzGetSpeed);
}

KXRESULT WzReadIntentionAngle(double &value, int numWord, const KxString word[])
{
    return ReadFiniteWithUnit(value, numWord, word, WzGetAngle);
}

KXRESULT WzReadIntentionBool(KXBOOL &value, int numWord, const KxString word[])
{
    return numWord < 1 ? KXERR : WzGetBool(value, word[0].Txt());
}

// Unlike WzReadIntentionBool, an unknown word is no error here: it stores KXUNDECIDED and returns
// KXOK. KXERR comes only when there is no word at all.
KXRESULT WzReadIntentionFlag(KXBOOL &value, int numWord, const KxString word[])
{
    if (numWord < 1) {
        return KXERR;
    }
    const char *w = word[0].Txt();
    if (strcmp(w, "TRUE") == 0 || strcmp(w, "true") == 0 || strcmp(w, "True") == 0) {
        value = KXTRUE;
    } else if (strcmp(w, "FALSE") == 0 || strcmp(w, "false") == 0 || strcmp(w, "False") == 0) {
        value = KXFALSE;
    } else {
        value = KXUNDECIDED;
    }
    return KXOK;
}

// The third text matches no spelling that WzReadIntentionFlag knows, so an undecided flag that is
// saved reads back as undecided.
const char *WzIntentionFlagText(KXBOOL value)
{
    return value == KXTRUE ? "TRUE" : (value == KXFALSE ? "FALSE" : "UNKNOWNBOOL");
}

KxString WzIntentionWord(const char *name, const char *keyword)
{
    KxString word;
    // Blank, tab and comma are the separators SplitIntentionLine uses, so a name holding one of
    // them must be made into a single word before it is saved.
    if (KxMakeArgumentWord(word, name, " \t,", KXTRUE) != KXOK) {
        KxErrOut("Cannot save the %s name %s: it would not read back.\n", keyword, name);
        // The pair of quotes keeps a word in the name's place, so the words after it on the line
        // do not move up.
        word.Set("\"\"");
    }
    return word;
}

KXBOOL WzIntentionBlockEndsAt(KxTextInputStream &in, const KxString &line)
{
    WzFlightFileLineSource *file = dynamic_cast<WzFlightFileLineSource *>(&in);
    // Only a flight file can tell that a block was left open; for other streams the answer is
    // KXFALSE and the block runs on to its end keyword.
    return file != nullptr ? file->EndsUnfinishedBlock(line.Txt(), "ENDINTEN") : KXFALSE;
}

void WzAutopilot::ReportNotFinite(const KxTextInputStream &from, const char *keyword, const char *value)
{
    wzStderr.Printf("%s: %s %s is not a finite number; the line is skipped.\n", Place(from).Txt(), keyword, value);
}

KXRESULT WzAutopilot::Save(FILE *fp, const WzSimulationLookup &sim) const
{
    fprintf(fp, "INTENTIO\n");
    // The derived intention's own lines go inside the block, before ENDINTEN, because that keyword
    // makes ReadCommonProperty report the end.
    SaveIntention(fp, sim);
    // %g keeps six significant digits, so 12345.678 is saved as 12345.7.
    fprintf(fp, "MINIALTI %g\n", minimumAltitude);
    fprintf(fp, "ENDINTEN\n");
    return KXOK;
}

KXBOOL WzAutopilot::ReadCommonProperty(KXBOOL &end, long wordCount, const KxString *words, const KxTextInputStream &from)
{
    // Cleared first, so the caller may test end whatever the return value is.
    end = KXFALSE;
    if (wordCount < 1) {
        return KXFALSE;
    }
    if (strcmp(words[0].Txt(), "REM") == 0 || words[0].Txt()[0] == '#') {
        return KXTRUE;
    }
    const WzKeywordRow<WzAutopilot, KxString> *row = WzFindKeyword(commonRows, words[0].Txt());
    if (row == nullptr) {
        return KXFALSE;
    }
    // Tested before the word count, since ENDINTEN stands alone on its line and would otherwise be
    // turned down for want of a value.
    if (row->GetBehaviour() == COMMON_END) {
        end = KXTRUE;
        return KXTRUE;
    }
    if (wordCount < 2) {
        return KXFALSE;  // a keyword without its value is not one of the common lines
    }
    // A value that cannot be read is reported and the line still counts as handled, so the caller
    // does not also treat it as an unknown keyword. The field keeps its earlier value.
    if (row->Read(*this, (int)wordCount - 1, words + 1) != KXOK) {
        ReportNotFinite(from, words[0].Txt(), words[1].Txt());
    }
    return KXTRUE;
}

void WzAutopilot::SplitIntentionLine(KxArray<KxString> &words, const KxString &line)
{
    words.CleanUp();
    line.Arguments(words, " \t", ",");
}

void WzAutopilot::ReportUnrecognizedToken(KXBOOL &reported, int readerNumber, const char *word)
{
    // The caller owns the flag and keeps it through the block, so just the first unknown word
    // gives a message.
    if (reported != KXTRUE) {
        reported = KXTRUE;
        wzStderr.Printf("Error %s %d\nUnrecognized Token %s", "ReadIntention", readerNumber, word);
    }
}

KXBOOL WzAutopilot::NextLine(KxString &line, KxTextInputStream &in)
{
    return in.Gets(line) != nullptr ? KXTRUE : KXFALSE;
}
