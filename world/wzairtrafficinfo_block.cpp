// The flight file's air traffic control block, BEGINATC to ENDATC, and the reconnection of
// the names it stores once every object of the flight exists.

#include <cmath>
#include <cstring>

#include "app/wzflightfilelinesource.h"
#include "app/wzkeywordtable.h"
#include "app/wzsimulationlookup.h"
#include "app/wzwordnumber.h"
#include "base/kxargumentword.h"
#include "base/kxprintf.h"
#include "base/kxtextoutputstream.h"
#include "scenery/wzunit.h"
#include "world/wzairplane.h"
#include "world/wzairtrafficcontroller.h"
#include "world/wzairtrafficinfo.h"
#include "world/wzground.h"

namespace {

typedef KxArray<KxString, 8> Words;

// The lines of the block and of its approach part; every one has behaviour of its own.
enum AtcLine { ATC_BEGIN = 1, ATC_DEFAULT, ATC_NAME, ATC_FIX, ATC_NEXTFIX, ATC_APPROACH, ATC_END };
const WzKeywordRow<WzAirTrafficInfo, KxString> atcRows[] = {
    {"BEGINATC", ATC_BEGIN},  {"DEFATC", ATC_DEFAULT},    {"ATCNAME", ATC_NAME}, {"FIX", ATC_FIX},
    {"NEXTFIX", ATC_NEXTFIX}, {"APPROACH", ATC_APPROACH}, {"ENDATC", ATC_END},
};

enum ApproachLine { APPROACH_TYPE = 1, APPROACH_END };
// Fills the KxString member named in a table row from the words that follow the keyword. The line
// DEST HOME arrives as numWord 1 and word[0] HOME. A bare DEST arrives as numWord 0, so word must
// not be read and the member keeps its value.
KXRESULT ReadName(KxString &value, int numWord, const KxString word[])
{
    if (numWord < 1) {
        return KXERR;
    }
    value = word[0];
    return KXOK;
}
// TYPE and ENDAPPROACH carry a behaviour number, which the switch in WzApproach::Load handles. The
// other rows name the member they fill and the function that reads it, so another plain name needs
// only a row here.
const WzKeywordRow<WzApproach, KxString> approachRows[] = {
    {"TYPE", APPROACH_TYPE},
    {"DEST", &WzApproach::destinationName, ReadName},
    {"GROUND", &WzApproach::facilityName, ReadName},
    {"ENDAPPROACH", APPROACH_END},
};

// The next line of the block split into words (blanks, tabs and commas; a quoted stretch is
// one word); KXFALSE at the end of the file or at a flight-file line, given back with a
// message naming endLine.
KXBOOL NextBlockLine(WzFlightFileLineSource &in, Words &words, const char *endLine)
{
    KxString line;
    if (in.Gets(line) == nullptr) {
        KxErrOut("%s line %lld: the file ends before %s\n", in.GetFileName(), in.GetLineNumber(), endLine);
        return KXFALSE;
    }
    if (in.EndsUnfinishedBlock(line, endLine) == KXTRUE) {
        return KXFALSE;
    }
    words.CleanUp();
    line.Arguments(words, " \t", ",");
    return KXTRUE;
}

// A name between double quotes, or the form that reads back when quotes cannot hold it;
// KXERR with a message when no form does.
KXRESULT QuotedName(KxString &word, const char *name, const char *keyword)
{
    // The separators here must match those NextBlockLine splits on, blank, tab and comma. If they
    // differed, a name could be written in a form that comes back as several words.
    if (KxMakeArgumentWord(word, name, " \t,", KXTRUE) != KXOK) {
        KxErrOut("Cannot save the %s name %s: it would not read back.\n", keyword, name);
        return KXERR;
    }
    return KXOK;
}

// Gathers the results of a block's writes: one failure fails the block.
struct BlockWriter {
    KXRESULT result = KXOK;
    // A failure does not stop the lines after it from being written, and a later success does not
    // clear it.
    void Add(KXRESULT r)
    {
        if (r != KXOK) {
            result = KXERR;
        }
    }
};

}  // namespace

// ---- writing ----

KXRESULT WzApproach::Save(KxTextOutputStream &out, const WzSimulationLookup &sim) const
{
    BlockWriter w;
    KxString dest;
    w.Add(out.Printf("APPROACH\nTYPE \"%s\"\n", GetApproachTypeString()));
    // A name that cannot be written loses only its own line. The message is the only sign of it,
    // since the result of QuotedName does not go into w.
    if (QuotedName(dest, destinationName.Txt(), "DEST") == KXOK) {
        w.Add(out.Printf("DEST %s\n", dest.Txt()));
    }
    // The tag comes from the live object found by facilityKey, not from facilityName, which only
    // holds what a flight file said.
    const WzGround *facility = GetFacility(sim);
    KxString tag;
    if (facility != nullptr && QuotedName(tag, facility->GetName(), "GROUND") == KXOK) {
        w.Add(out.Printf("GROUND %s\n", tag.Txt()));
    }
    w.Add(out.Printf("ENDAPPROACH\n"));
    return w.result;
}

KXRESULT WzAirTrafficInfo::Save(KxTextOutputStream &out, const WzSimulationLookup &sim) const
{
    if (talkingToAtc != KXTRUE) {
        return KXOK;
    }
    BlockWriter w;
    w.Add(out.Printf("BEGINATC\n"));
    // The primary controller has a fixed key, so a bare DEFATC is enough for ReadLine to restore
    // it. Another controller is stored by name, and when it is no longer found the block is
    // written without a controller line.
    if (atcKey == WzAirTrafficController::PrimaryAirTrafficControllerKey) {
        w.Add(out.Printf("DEFATC\n"));
    } else {
        const WzAirTrafficController *atc = GetAirTrafficController(sim);
        KxString word;
        if (atc != nullptr && QuotedName(word, atc->GetName(), "ATCNAME") == KXOK) {
            w.Add(out.Printf("ATCNAME %s\n", word.Txt()));
        }
    }
    // The order of the FIX lines matters because NEXTFIX is an index into them. Only type and
    // position are kept, to a tenth of a metre: 1234.56 is written as 1234.6m. The facilityKey of
    // a ground fix is not written.
    for (const WzFlightPlanFix &fix : fixes) {
        w.Add(out.Printf("FIX %s %.1lfm %.1lfm %.1lfm\n", fix.GetFixString(), fix.position.x, fix.position.y, fix.position.z));
    }
    w.Add(out.Printf("NEXTFIX %d\n", nextFix));
    w.Add(approach.Save(out, sim));
    w.Add(out.Printf("ENDATC\n"));
    return w.result;
}

// ---- reading ----

KXRESULT WzApproach::Load(const WzSimulationLookup &, WzFlightFileLineSource &in)
{
    Words words;
    while (NextBlockLine(in, words, "ENDAPPROACH") == KXTRUE) {
        if (words.GetN() == 0) {
            continue;
        }
        const WzKeywordRow<WzApproach, KxString> *row = WzFindKeyword(approachRows, words[0].Txt());
        if (row == nullptr) {
            continue;
        }
        switch (row->GetBehaviour()) {
        case APPROACH_END:
            return KXOK;
        case APPROACH_TYPE:
            if (words.GetN() >= 2) {
                appType = StringToAppType(words[1].Txt());
            }
            break;
        default:
            // The keyword itself is left out of the count and the array. The result is ignored, so
            // a DEST or GROUND line without a name changes nothing and reading goes on.
            row->Read(*this, (int)words.GetN() - 1, words.GetArray() + 1);
            break;
        }
    }
    return KXERR;
}

KXRESULT WzAirTrafficInfo::Load(const WzSimulationLookup &sim, WzFlightFileLineSource &in)
{
    // This also resets the approach, which WzApproach::Load relies on because it only overwrites
    // what its lines mention.
    CleanUp();
    Words words;
    while (NextBlockLine(in, words, "ENDATC") == KXTRUE) {
        KXBOOL done = KXFALSE;
        // ReadLine looks at words[0] without a check, so empty lines have to be stopped here.
        if (words.GetN() > 0 && ReadLine(sim, in, words, done) != KXOK) {
            return KXERR;
        }
        if (done == KXTRUE) {
            return KXOK;
        }
    }
    return KXERR;
}

KXRESULT WzAirTrafficInfo::ReadLine(const WzSimulationLookup &sim, WzFlightFileLineSource &in, const KxArray<KxString, 8> &words, KXBOOL &done)
{
    const WzKeywordRow<WzAirTrafficInfo, KxString> *row = WzFindKeyword(atcRows, words[0].Txt());
    const long n = words.GetN();
    // The behaviour numbers start at 1, which leaves 0 free for a word that is not in the table.
    switch (row != nullptr ? row->GetBehaviour() : 0) {
    case ATC_DEFAULT:
        atcKey = WzAirTrafficController::PrimaryAirTrafficControllerKey;
        break;
    case ATC_NAME:
        if (n >= 2) {
            atcName = words[1];
        }
        break;
    case ATC_FIX:
        // Five words are the keyword, the fix type and three coordinates. A shorter line is
        // skipped without a message, while a bad or infinite length is reported. Neither fails the
        // block.
        if (n >= 5) {
            KxVec3 p;
            if (WzGetLength(p.x, words[2].Txt()) != KXOK || WzGetLength(p.y, words[3].Txt()) != KXOK || WzGetLength(p.z, words[4].Txt()) != KXOK ||
                !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                KxErrOut("%s line %lld: a FIX line needs three finite lengths; the line is ignored\n", in.GetFileName(), in.GetLineNumber());
                break;
            }
            WzFlightPlanFix fix;
            fix.SetPosition(p, WzFlightPlanFix::StringToFixType(words[1].Txt()));
            if (fixes.AppendItem(fix) != KXOK) {
                return KXERR;
            }
        }
        break;
    case ATC_NEXTFIX: {
        int index = 0;
        if (n >= 2 && WzWordToInt(index, words[1].Txt())) {
            nextFix = index;  // outside the list it reads as no next fix
        }
        break;
    }
    case ATC_APPROACH:
        // The nested reader takes lines from the same source up to ENDAPPROACH, after which the
        // loop in Load carries on. If the approach is cut short, its KXERR ends the whole block.
        return approach.Load(sim, in);
    case ATC_END:
        done = KXTRUE;
        break;
    default:  // BEGINATC, empty and unknown lines
        break;
    }
    return KXOK;
}

// ---- reconnection ----

KXRESULT WzApproach::ReconnectGroundFacility(const WzSimulationLookup &sim)
{
    // No stored name means there is nothing to look up, which is not an error; facilityKey stays
    // as it is.
    if (facilityName.Strlen() == 0) {
        return KXOK;
    }
    const WzExistence *ground = sim.FindGroundByTag(facilityName.Txt());
    if (ground == nullptr) {
        return KXERR;
    }
    facilityKey = sim.GetSearchKey(ground);
    return KXOK;
}

KXRESULT WzAirTrafficInfo::ReconnectAtcAndApproach(WzSimulationLookup &sim, WzAirplane &air)
{
    // The result is not needed here: a facility that was not found shows up below as a null
    // pointer and only rules out the ILS request.
    approach.ReconnectGroundFacility(sim);
    if (atcName.Strlen() > 0) {
        return KXERR;  // only the simulation's own controller is known again
    }
    WzAirTrafficController *atc = atcKey != WzAirTrafficController::NullAirTrafficControllerKey ? sim.FindAirTrafficController(atcKey) : nullptr;
    // An airplane whose block had no approach type, or a word StringToAppType does not know, is
    // not put back under control.
    if (atc == nullptr || approach.appType == WzApproach::APP_NULL) {
        return KXERR;
    }
    WzGround *facility = approach.GetFacility(sim);
    // The ILS approach is requested again only if the loaded fixes do not already count as an
    // approach and the facility exists. In the other cases, such as a VISUAL approach or an ILS
    // whose ground object is gone, the airplane just checks in with the controller.
    if (IsApproachAlreadySetUp() != KXTRUE && facility != nullptr && approach.appType == WzApproach::APP_ILS) {
        air.AtcRequestIlsApproach(sim, atc, facility);
    } else {
        atc->AirplaneCheckIn(sim, &air);
    }
    return KXOK;
}
