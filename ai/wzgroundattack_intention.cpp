/*
 * Writes the settings of a ground attack as keyword lines and reads them back into the same
 * members. The table maps a line's first word either to a member with its reader or to a number
 * that the reading lambda handles itself. A value that is missing or does not read leaves its
 * member as it was, so what the pilot held before reading stays in force.
 */
#include <cmath>

#include "ai/wzgroundattack.h"
#include "app/wzkeywordtable.h"

namespace {

// Numbers for the rows that name no member; rows with a member and a reader end in the default
// branch of the switch in ReadIntention.
enum GroundAttackLine { LINE_GNDATACK = 1, LINE_ATKSTATE, LINE_GNDTARGT, LINE_NOEVASIV, LINE_FLARITVL, LINE_GATHREAT };

const WzKeywordRow<WzGroundAttack, KxString> groundAttackRows[] = {
    {"GNDATACK", LINE_GNDATACK},
    {"ATKSTATE", LINE_ATKSTATE},
    {"TURNAWAY", &WzGroundAttack::turnAwayAfterRelease, WzReadIntentionFlag},
    {"TNAWYHDG", &WzGroundAttack::turnAwayHeading, WzReadIntentionAngle},
    {"TNAWYDST", &WzGroundAttack::turnAwayDistance, WzReadIntentionLength},
    {"GNDTARGT", LINE_GNDTARGT},
    {"NOEVASIV", LINE_NOEVASIV},
    {"BOMBRALT", &WzGroundAttack::bomberAltitude, WzReadIntentionLength},
    {"ATACKALT", &WzGroundAttack::attackerAltitude, WzReadIntentionLength},
    {"AGMRDIST", &WzGroundAttack::agmReleaseDistance, WzReadIntentionLength},
    {"RKTRDIST", &WzGroundAttack::rocketReleaseDistance, WzReadIntentionLength},
    {"GUNRDIST", &WzGroundAttack::gunReleaseDistance, WzReadIntentionLength},
    {"RADLIGHT", &WzGroundAttack::radiusLight, WzReadIntentionLength},
    {"RADHEAVY", &WzGroundAttack::radiusHeavy, WzReadIntentionLength},
    {"INBSPEED", &WzGroundAttack::inboundSpeed, WzReadIntentionSpeed},
    {"FLARITVL", LINE_FLARITVL},
    {"EVADEMSL", &WzGroundAttack::evadeMissile, WzReadIntentionFlag},
    {"GATHREAT", LINE_GATHREAT},
};

const int groundAttackReaderNumber = 273;

}  // namespace

void WzGroundAttack::SaveIntention(FILE *fp, const WzSimulationLookup &) const
{
    fprintf(fp, "GNDATACK\n");
    fprintf(fp, "ATKSTATE %s\n", StateToStr(state));
    if (groundTargetName.Strlen() > 0) {
        fprintf(fp, "GNDTARGT %s\n", WzIntentionWord(groundTargetName.Txt(), "GNDTARGT").Txt());
    }
    fprintf(fp, "TURNAWAY %s\n", WzIntentionFlagText(turnAwayAfterRelease));
    // The heading is kept in radians and written in degrees, so pi/2 comes out as 90.000000deg.
    fprintf(fp, "TNAWYHDG %lfdeg\n", turnAwayHeading * 180.0 / M_PI);
    fprintf(fp, "TNAWYDST %.2lfm\n", turnAwayDistance);
    // Positions are rounded to whole metres, 1234.6 becoming 1235m. Reading appends, so lines read
    // into a pilot that already holds threats add to its list.
    for (const GndToAirThreat &t : threats) {
        fprintf(fp, "GATHREAT %.0lfm %.0lfm %.0lfm %.0lf\n", t.pos.x, t.pos.y, t.pos.z, t.range);
    }
    // Written only when evasion is barred. No keyword turns it back on, so without this line
    // reading keeps whatever evasiveAllowed held.
    if (evasiveAllowed != KXTRUE) {
        fprintf(fp, "NOEVASIV\n");
    }
    fprintf(fp, "BOMBRALT %lfm\n", bomberAltitude);
    fprintf(fp, "ATACKALT %lfm\n", attackerAltitude);
    fprintf(fp, "AGMRDIST %lfm\n", agmReleaseDistance);
    fprintf(fp, "RKTRDIST %lfm\n", rocketReleaseDistance);
    fprintf(fp, "GUNRDIST %lfm\n", gunReleaseDistance);
    fprintf(fp, "RADLIGHT %lfm\n", radiusLight);
    fprintf(fp, "RADHEAVY %lfm\n", radiusHeavy);
    fprintf(fp, "INBSPEED %lfm/s\n", inboundSpeed);
    fprintf(fp, "FLARITVL %lfsec\n", flareDispenser.GetFlareInterval());
    fprintf(fp, "EVADEMSL %s\n", WzIntentionFlagText(evadeMissile));
}

KXRESULT WzGroundAttack::ReadIntention(KxTextInputStream &in, const KxString &firstLine)
{
    static KXBOOL reported = KXFALSE;
    return ReadIntentionLines(in, firstLine, groundAttackReaderNumber, reported, [this, &in](long wordCount, const KxString *words) {
        const WzKeywordRow<WzGroundAttack, KxString> *row = WzFindKeyword(groundAttackRows, words[0].Txt());
        if (row == nullptr) {
            return KXFALSE;
        }
        if (row->GetBehaviour() == LINE_GNDATACK) {
            return KXTRUE;
        }
        // Tested before the word count: NOEVASIV stands alone with a count of 1 and would
        // otherwise be dropped as a line without its value.
        if (row->GetBehaviour() == LINE_NOEVASIV) {
            evasiveAllowed = KXFALSE;
            return KXTRUE;
        }
        if (wordCount < 2) {
            return KXTRUE;  // a line without its value changes nothing
        }
        switch (row->GetBehaviour()) {
        case LINE_ATKSTATE:
            state = StrToState(words[1].Txt());
            return KXTRUE;
        case LINE_GNDTARGT:
            groundTargetName = words[1];
            return KXTRUE;
        case LINE_FLARITVL: {
            double t = 0.0;
            if (WzReadIntentionNumber(t, 1, words + 1) == KXOK) {
                flareDispenser.SetFlareInterval(t);
            } else {
                ReportNotFinite(in, words[0].Txt(), words[1].Txt());
            }
            return KXTRUE;
        }
        case LINE_GATHREAT: {
            GndToAirThreat t;
            double v[4];
            // The range is written without its unit; a length with one reads as well.
            for (int i = 0; i < 4; ++i) {
                const KxString *w = words + i + 1;
                // The count is tested before the word is touched: with the keyword and three
                // lengths wordCount is 4, and i = 3 stops here. The position needs units; only the
                // fourth value may be a plain number.
                if (i + 1 >= wordCount || (WzReadIntentionLength(v[i], 1, w) != KXOK && (i < 3 || WzReadIntentionNumber(v[i], 1, w) != KXOK))) {
                    return KXTRUE;  // without all four values, or with one that does not read, no threat
                }
            }
            t.pos = KxVec3(v[0], v[1], v[2]);
            t.range = v[3];
            threats.AppendItem(t);
            return KXTRUE;
        }
        default:
            // The count and the pointer passed on both leave out the keyword, so a reader finds
            // the value in word 0.
            if (row->Read(*this, (int)wordCount - 1, words + 1) != KXOK) {
                ReportNotFinite(in, words[0].Txt(), words[1].Txt());
            }
            return KXTRUE;
        }
    });
}
