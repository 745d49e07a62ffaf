/*
 * Turns a dogfight autopilot's settings into keyword lines of text and back. Saving packs the G
 * limit, break angle, hold condition and wingman into letter-prefixed words on one DOGFIGHT line
 * and gives the other settings a line each. Reading finds a line's first word in a table, whose
 * row either fills a member directly or selects a case in the reader. A wingman read from text
 * stays a number in pendingWingmanId, and saving prefers that number to a wingman already found.
 */
#include <cmath>

#include "ai/wzdogfight.h"
#include "app/wzkeywordtable.h"
#include "app/wzwordnumber.h"
#include "app/wzsimulationlookup.h"
#include "world/wzairplane.h"

namespace {

const double dogfightIntentionDeg = M_PI / 180.0;

enum DogfightLine { LINE_DOGFIGHT = 1, LINE_AIRTARGT };

// A row with a member and a reader needs no further reading code, while a row with a LINE_ value
// needs its own case in ReadIntention.
const WzKeywordRow<WzDogfight, KxString> dogfightRows[] = {
    {"DOGFIGHT", LINE_DOGFIGHT},
    {"AIRTARGT", LINE_AIRTARGT},
    {"GIVEUPDS", &WzDogfight::giveUpDistance, WzReadIntentionLength},
    {"CLOSEINMAXSPEED", &WzDogfight::closeInMaxSpeed, WzReadIntentionFlag},
    {"TARGETFLYINGONLY", &WzDogfight::targetFlyingAircraftOnly, WzReadIntentionFlag},
    {"COMBATTHRESHOLD", &WzDogfight::combatRange, WzReadIntentionLength},
};

const int dogfightReaderNumber = 200;

}  // namespace

void WzDogfight::SaveIntention(FILE *fp, const WzSimulationLookup &sim) const
{
    // breakAngle is held in radians and written in degrees: pi/4 becomes B45.00, and
    // ReadDogfightWord turns it back.
    fprintf(fp, "DOGFIGHT G%.2lf B%.2lf", gLimit, breakAngle * 180.0 / M_PI);
    // holdParameter is a length for R and S, hence the m, and a plain number for W. In other
    // states no hold word is written.
    if (state == HOLD_PARKED_RANGE) {
        fprintf(fp, " R%.2lfm", holdParameter);
    } else if (state == HOLD_CIRCLE_RANGE) {
        fprintf(fp, " S%.2lfm", holdParameter);
    } else if (state == HOLD_PARKED_TIME) {
        fprintf(fp, " W%.2lf", holdParameter);
    }
    const WzAirplane *wingman = GetWingman(sim);
    if (pendingWingmanId >= 0) {
        fprintf(fp, " F%d", pendingWingmanId);
    } else if (wingman != nullptr && sim.GetAirplaneIdFromHandle(wingman) >= 0) {
        fprintf(fp, " F%d", sim.GetAirplaneIdFromHandle(wingman));
    }
    fprintf(fp, "\n");
    fprintf(fp, "CLOSEINMAXSPEED %s\n", WzIntentionFlagText(closeInMaxSpeed));
    fprintf(fp, "TARGETFLYINGONLY %s\n", WzIntentionFlagText(targetFlyingAircraftOnly));
    fprintf(fp, "COMBATTHRESHOLD %.1lfm\n", combatRange);
    if (airTargetName.Strlen() > 0) {
        fprintf(fp, "AIRTARGT %s\n", WzIntentionWord(airTargetName.Txt(), "AIRTARGT").Txt());
    }
    fprintf(fp, "GIVEUPDS %.1lfm\n", giveUpDistance);
}

KXRESULT WzDogfight::ReadIntention(KxTextInputStream &in, const KxString &firstLine)
{
    static KXBOOL reported = KXFALSE;
    return ReadIntentionLines(in, firstLine, dogfightReaderNumber, reported, [this, &in](long wordCount, const KxString *words) {
        const WzKeywordRow<WzDogfight, KxString> *row = WzFindKeyword(dogfightRows, words[0].Txt());
        if (row == nullptr) {
            return KXFALSE;
        }
        switch (row->GetBehaviour()) {
        case LINE_DOGFIGHT:
            for (long i = 1; i < wordCount; ++i) {
                // Words apply from left to right. R2000m W10 ends in HOLD_PARKED_TIME with 10,
                // because both words write holdParameter.
                ReadDogfightWord(words[i]);
            }
            return KXTRUE;
        case LINE_AIRTARGT:
            if (wordCount >= 2) {
                airTargetName = words[1];
            }
            return KXTRUE;
        default:
            if (wordCount >= 2 && row->Read(*this, (int)wordCount - 1, words + 1) != KXOK) {
                ReportNotFinite(in, words[0].Txt(), words[1].Txt());
            }
            return KXTRUE;
        }
    });
}

// One word of the DOGFIGHT line: its first letter, either case, names the value that
// follows it directly (G9.00, R2000.00m); a value that does not read changes nothing.
void WzDogfight::ReadDogfightWord(const KxString &word)
{
    const char *text = word.Txt();
    // text[1] may be read only after text[0] is known not to be the terminator.
    if (text[0] == 0 || text[1] == 0) {
        return;
    }
    const KxString value(text + 1);
    double v = 0.0;
    int id = 0;
    switch (text[0]) {
    case 'B':
    case 'b':
        if (WzWordToDouble(v, value.Txt())) {
            breakAngle = v * dogfightIntentionDeg;
        }
        break;
    case 'F':
    case 'f':
        if (WzWordToInt(id, value.Txt())) {
            pendingWingmanId = id;
        }
        break;
    case 'G':
    case 'g':
        WzWordToDouble(gLimit, value.Txt());
        break;
    case 'R':
    case 'r':
    case 'S':
    case 's':
        // The states change only once the length has been read, so a bad word cannot pair a new
        // hold state with an old holdParameter.
        if (WzReadIntentionLength(holdParameter, 1, &value) == KXOK) {
            state = prevState = (text[0] == 'R' || text[0] == 'r') ? HOLD_PARKED_RANGE : HOLD_CIRCLE_RANGE;
        }
        break;
    case 'W':
    case 'w':
        if (WzWordToDouble(holdParameter, value.Txt())) {
            state = prevState = HOLD_PARKED_TIME;
        }
        break;
    default:
        break;
    }
}
