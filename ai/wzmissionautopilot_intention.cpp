// The mission lines of an intention block: readiness, state, team, home base, altitudes,
// counts and the return rules, written after the kind's own lines and read by the kind's
// reader before its own keywords.

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ai/wzmissionautopilot.h"
#include "app/wzkeywordtable.h"
#include "app/wzsimulationlookup.h"
#include "app/wzwordnumber.h"
#include "base/kxstringutil.h"
#include "world/wzexistence.h"

namespace {

// Indexed by the value of STATE, so the order must match the enum: entry 9 is STATE_IN_MISSION.
// These words are also what a STATE line holds, so after a change of spelling an intention saved
// earlier reads back as STATE_ERROR.
const char *const stateName[] = {"STATE_INITIAL",
                                 "STATE_WAITING_FOR_SETTLING",
                                 "STATE_WAIT_FOR_FUELTRUCK",
                                 "STATE_REFUELING",
                                 "STATE_DISMISS_FUELTRUCK",
                                 "STATE_TAXI_ON_CARRIER",
                                 "STATE_TAXI_FOR_TAKEOFF",
                                 "STATE_TAKEOFF",
                                 "STATE_HOLDING",
                                 "STATE_IN_MISSION",
                                 "STATE_RTB",
                                 "STATE_APPROACH",
                                 "STATE_STATIONARY",
                                 "STATE_REFUELING_ON_CARRIER",
                                 "STATE_ERROR"};

// The rows that take more than handing the value to a field's reader: enum words, team entries,
// the two-part home base and the percentage. Each has its case in ReadIntentionMissionPart; a row
// that names a field and a reader ends in the default case there.
enum MissionLine { LINE_READINESS = 1, LINE_STATE, LINE_TEAMLABEL, LINE_TEAMID, LINE_HOMEBASE, LINE_RTBFUELTHR };

// ReadMissionIntention tries this table before the kind's own lines, so a kind's keyword spelled
// like one of these would not reach its reader. ReadLeadingNumber drops a unit without converting
// it, which suits seconds and G; lengths therefore go through WzReadIntentionLength.
const WzKeywordRow<WzMissionAutopilot, KxString> missionRows[] = {
    {"READINESS", LINE_READINESS},
    {"STATE", LINE_STATE},
    {"SAMESTATE", &WzMissionAutopilot::sameStateTime, WzMissionAutopilot::ReadLeadingNumber},
    {"TEAMLABEL", LINE_TEAMLABEL},
    {"TEAMID", LINE_TEAMID},
    {"HOMEBASE", LINE_HOMEBASE},
    {"TAKEOFFALT", &WzMissionAutopilot::takeOffAlt, WzReadIntentionLength},
    {"COMEBACKALT", &WzMissionAutopilot::comeBackAlt, WzReadIntentionLength},
    {"APPROACHDIST", &WzMissionAutopilot::approachDist, WzReadIntentionLength},
    {"NMUSTBEINTHEAIR", &WzMissionAutopilot::nMustBeInTheAir, WzReadIntentionInteger},
    {"NENGAGE", &WzMissionAutopilot::nEngage, WzReadIntentionInteger},
    {"HOLDINGALT", &WzMissionAutopilot::holdingAlt, WzReadIntentionLength},
    {"HOLDINGTIME", &WzMissionAutopilot::holdingTime, WzMissionAutopilot::ReadLeadingNumber},
    {"RTBFUELTHR", LINE_RTBFUELTHR},
    {"RTBRUNOUTSAAM", &WzMissionAutopilot::rtbRunOutSAAM, WzMissionAutopilot::ReadStrToBool},
    {"RTBRUNOUTAAM", &WzMissionAutopilot::rtbRunOutAAM, WzMissionAutopilot::ReadStrToBool},
    {"RTBRUNOUTAGM", &WzMissionAutopilot::rtbRunOutAGM, WzMissionAutopilot::ReadStrToBool},
    {"RTBRUNOUTGUN", &WzMissionAutopilot::rtbRunOutGun, WzMissionAutopilot::ReadStrToBool},
    {"EVASIVEGLIMIT", &WzMissionAutopilot::evasiveGLimit, WzMissionAutopilot::ReadLeadingNumber},
};

}  // namespace

KXRESULT WzMissionAutopilot::ReadLeadingNumber(double &value, int numWord, const KxString word[])
{
    if (numWord < 1) {
        return KXERR;
    }
    char *end = nullptr;
    const double v = strtod(word[0].Txt(), &end);
    // Without a number, strtod leaves end at the start of the word. It also accepts "inf" and
    // "nan" and turns "1e999" into infinity, which the finite test refuses. The value is written
    // after both tests, so a refused word leaves the field as it was.
    if (end == word[0].Txt() || !std::isfinite(v)) {
        return KXERR;
    }
    value = v;
    return KXOK;
}

KXRESULT WzMissionAutopilot::ReadStrToBool(KXBOOL &value, int numWord, const KxString word[])
{
    if (numWord < 1) {
        return KXERR;
    }
    value = KxStrToBool(word[0].Txt());
    return KXOK;
}

const char *WzMissionAutopilot::StateToString(int state)
{
    // A number outside the enum, negative ones included, gives the error word instead of an index
    // past the table.
    return state >= STATE_INITIAL && state <= STATE_ERROR ? stateName[state] : stateName[STATE_ERROR];
}

WzMissionAutopilot::STATE WzMissionAutopilot::StringToState(const char *str)
{
    // STATE_ERROR is left out of the search because the return below gives it anyway, for its own
    // word as well as for unknown ones.
    for (int s = STATE_INITIAL; s < STATE_ERROR; ++s) {
        if (strcmp(str, stateName[s]) == 0) {
            return (STATE)s;
        }
    }
    return STATE_ERROR;
}

const char *WzMissionAutopilot::ReadinessTypeToString(int readiness)
{
    return readiness == READINESS_ALERT ? "READINESS_ALERT" : "READINESS_24HOUR";
}

WzMissionAutopilot::READINESS_TYPE WzMissionAutopilot::StringToReadinessType(const char *str)
{
    return strcmp(str, "READINESS_ALERT") == 0 ? READINESS_ALERT : READINESS_24HOUR;
}

void WzMissionAutopilot::SaveIntention(FILE *fp, const WzSimulationLookup &sim) const
{
    fprintf(fp, "READINESS %s\n", ReadinessTypeToString(readiness));
    fprintf(fp, "STATE %s\n", StateToString(state));
    fprintf(fp, "SAMESTATE %.2lfsec\n", sameStateTime);
    for (const WzSimInfo::AirRef &ref : team) {
        // A team mate is written by the first identity it has: label, then flight-file id, then
        // search key. One known just by its search key that is not found, or whose id is not above
        // 0, leaves no line and is absent from the team when the text is read back.
        if (ref.GetLabel()[0] != 0) {
            fprintf(fp, "TEAMLABEL %s\n", WzIntentionWord(ref.GetLabel(), "TEAMLABEL").Txt());
        } else if (ref.GetKrvId() >= 0) {
            fprintf(fp, "TEAMID %d\n", ref.GetKrvId());
        } else {
            // The reader finds a team mate by its flight-file id, so that is what is written.
            const WzExistence *mate = sim.FindAirplane(ref.GetSearchKey());
            if (mate != nullptr && mate->kvnId > 0) {
                fprintf(fp, "TEAMID %d\n", mate->kvnId);
            }
        }
    }
    fprintf(fp, "HOMEBASE %s %s\n", homeBase.GetType() == WzSimInfo::BASE_CARRIER ? "CARRIER" : "AIRPORT",
            WzIntentionWord(homeBase.GetName().Txt(), "HOMEBASE").Txt());
    fprintf(fp, "TAKEOFFALT %.2lfm\n", takeOffAlt);
    fprintf(fp, "COMEBACKALT %.2lfm\n", comeBackAlt);
    fprintf(fp, "APPROACHDIST %.2lfm\n", approachDist);
    fprintf(fp, "NMUSTBEINTHEAIR %d\n", nMustBeInTheAir);
    fprintf(fp, "NENGAGE %d\n", nEngage);
    fprintf(fp, "EVASIVEGLIMIT %lf\n", evasiveGLimit);
    fprintf(fp, "HOLDINGALT %.2lfm\n", holdingAlt);
    fprintf(fp, "HOLDINGTIME %.2lfsec\n", holdingTime);
    // Written as a percentage and divided by 100 by the reader: 0.2 becomes "20.00%", reads as 20
    // and is stored as 0.2 again. Two decimals keep the fraction to 0.0001.
    fprintf(fp, "RTBFUELTHR %.2lf%%\n", 100.0 * rtbFuelThr);
    fprintf(fp, "RTBRUNOUTSAAM %s\n", WzIntentionFlagText(rtbRunOutSAAM));
    fprintf(fp, "RTBRUNOUTAAM %s\n", WzIntentionFlagText(rtbRunOutAAM));
    fprintf(fp, "RTBRUNOUTAGM %s\n", WzIntentionFlagText(rtbRunOutAGM));
    fprintf(fp, "RTBRUNOUTGUN %s\n", WzIntentionFlagText(rtbRunOutGun));
}

KXBOOL WzMissionAutopilot::ReadIntentionMissionPart(long wordCount, const KxString *words, const KxTextInputStream &from)
{
    if (wordCount < 1) {
        return KXFALSE;
    }
    const WzKeywordRow<WzMissionAutopilot, KxString> *row = WzFindKeyword(missionRows, words[0].Txt());
    // KXFALSE passes the line on to the kind's own reader. Once a row is found the line counts as
    // taken, whatever becomes of its value.
    if (row == nullptr) {
        return KXFALSE;
    }
    if (wordCount < 2) {
        return KXTRUE;  // a keyword line without its value changes nothing
    }
    double percent = 0.0;
    switch (row->GetBehaviour()) {
    case LINE_READINESS:
        readiness = StringToReadinessType(words[1].Txt());
        break;
    case LINE_STATE:
        state = StringToState(words[1].Txt());
        break;
    case LINE_TEAMLABEL:
        // Each word after the keyword adds one entry. Entries are appended with no look for
        // duplicates, so reading a block into a pilot whose team is already filled lengthens the
        // list.
        for (long i = 1; i < wordCount; ++i) {
            WzSimInfo::AirRef ref;
            ref.SetKrvLabel(WZEXISTENCE_AIRPLANE, words[i].Txt());
            team.AppendItem(ref);
        }
        break;
    case LINE_TEAMID:
        for (long i = 1; i < wordCount; ++i) {
            int id = 0;
            if (WzWordToInt(id, words[i].Txt())) {  // a word that is no whole decimal number adds no entry
                WzSimInfo::AirRef ref;
                ref.SetKrvIdent(WZEXISTENCE_AIRPLANE, id);
                team.AppendItem(ref);
            }
        }
        break;
    case LINE_HOMEBASE:
        // Type and name change together or not at all. The cached mark is cleared because the
        // region or carrier found earlier belongs to the old name; the next Encache resolves the
        // new one.
        if (wordCount >= 3) {
            homeBase.SetType(strcmp(words[1].Txt(), "CARRIER") == 0 ? WzSimInfo::BASE_CARRIER : WzSimInfo::BASE_AIRPORT);
            homeBase.SetName(words[2]);
            cached = KXFALSE;
        }
        break;
    case LINE_RTBFUELTHR:
        // Read into a local first, so a value that does not read leaves the threshold unchanged
        // and unscaled percentages do not reach the field.
        if (WzMissionAutopilot::ReadLeadingNumber(percent, 1, words + 1) == KXOK) {
            rtbFuelThr = percent / 100.0;
        } else {
            ReportNotFinite(from, words[0].Txt(), words[1].Txt());
        }
        break;
    default:
        // The reader gets the words after the keyword and a count one lower: for "NENGAGE 2" that
        // is one word, "2".
        if (row->Read(*this, (int)wordCount - 1, words + 1) != KXOK) {
            ReportNotFinite(from, words[0].Txt(), words[1].Txt());
        }
        break;
    }
    return KXTRUE;
}
