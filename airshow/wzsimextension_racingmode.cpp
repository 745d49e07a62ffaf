#include "airshow/wzsimextension_racingmode.h"

#include <cmath>
#include <cstdlib>

#include "airshow/wzextensionoverlay.h"
#include "app/wzkeywordtable.h"
#include "base/kxstringutil.h"
#include "base/kxtolerance.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"

namespace {

typedef WzKeywordRow<WzSimExtension_RacingMode, KxString> RacingRow;

enum RacingBehaviour { RACING_CURRENTRUN = 1 };

// The number a word begins with ("31.00sec" is 31); 0 when it begins with none.
KXRESULT ReadLeadingRealWord(double &value, int numWord, const KxString word[])
{
    return WzConvertFirstWord(value, numWord, word, [](const char *text) { return strtod(text, nullptr); });
}

// The keywords after the ident, compared in any case.
const RacingRow racingRows[] = {
    {"GOALTIME", &WzSimExtension_RacingMode::goalTime, ReadLeadingRealWord},
    {"CURRENTRUN", RACING_CURRENTRUN},
};

// Live check points: ground objects first, then airplanes, each in list order.
int CountLiveCheckPoints(const WzSimulation &sim)
{
    int n = 0;
    for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if (gnd->Prop().IsAlive() == KXTRUE && gnd->Prop().IsRacingCheckPoint() == KXTRUE) {
            ++n;
        }
    }
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->Prop().IsAlive() == KXTRUE && air->Prop().IsRacingCheckPoint() == KXTRUE) {
            ++n;
        }
    }
    return n;
}

}  // namespace

const char *WzSimExtension_RacingMode::Ident(void)
{
    return "RACINGMODE";
}

std::shared_ptr<WzSimExtensionBase> WzSimExtension_RacingMode::Generate(void)
{
    return std::make_shared<WzSimExtension_RacingMode>();
}

WzSimExtensionRegistry::Generator WzSimExtension_RacingMode::Generator(void)
{
    return Generate;
}

const char *WzSimExtension_RacingMode::GetIdent(void) const
{
    return Ident();
}

KXBOOL WzSimExtension_RacingMode::CanContinue(WzSimulation &) const
{
    return KXFALSE;
}

KXBOOL WzSimExtension_RacingMode::CanResume(WzSimulation &) const
{
    return KXFALSE;
}

void WzSimExtension_RacingMode::StartSimulation(WzSimulation &sim)
{
    splitTime.CleanUp();
    checkPointLeft = 0;
    prevCheckPointLeft = 0;
    goalTime = 0.0;
    WzAirplane *air = sim.GetPlayerAirplane();
    if (air != nullptr) {
        air->SendCommand("UNLOADWP");
        air->SendCommand("INITIGUN 0");
    }
}

// The first sub-step only takes the count; a time is taken only for the user's own flying
// (not while the user's airplane is played from its record) once a live check point was seen.
void WzSimExtension_RacingMode::OnInterval(WzSimulation &sim, double)
{
    checkPointLeft = CountLiveCheckPoints(sim);
    const WzAirplane *air = sim.GetPlayerAirplane();
    if (air != nullptr && sim.GetLookup().IsPlayingRecord(air) != KXTRUE && prevCheckPointLeft >= 1) {
        if (checkPointLeft == 0) {
            goalTime = sim.CurrentTime();
        } else if (checkPointLeft < prevCheckPointLeft) {
            SplitTime &split = splitTime.New();
            split.checkPointLeft = checkPointLeft;
            split.time = sim.CurrentTime();
        }
    }
    prevCheckPointLeft = checkPointLeft;
}

void WzSimExtension_RacingMode::Draw2D(const WzSimulation &sim, int windowId, int windowWidth, int, KxArray<LowerLeftAndBitmap> &pictures) const
{
    if (windowId != 0) {
        return;
    }
    const double t = sim.CurrentTime();
    KxString text;
    if (checkPointLeft >= 1) {
        text.Printf("%.2lf (%d)", t, checkPointLeft);
    } else {
        // Shown for a third of a second, blank for the next, during the first 12 s after the goal.
        const double sinceGoal = t - goalTime;
        if (sinceGoal > 12.0 || std::fmod(std::trunc(sinceGoal * 3.0), 2.0) == 0.0) {
            text.Printf("GOAL %.2lf", goalTime);
        } else {
            text.Set(" ");
        }
    }
    WzAppendTextPicture(text.Txt(), KxFont24x40, 24, 40, windowWidth, 80, pictures);
}

KxArray<KxString> WzSimExtension_RacingMode::Serialize(const WzSimulation &) const
{
    const KxString prefix = LinePrefix();
    KxArray<KxString> lines;
    lines.AppendItem(prefix);
    if (goalTime > KxTolerance) {
        KxString line;
        line.Printf("%sGOALTIME %.2lfsec\n", prefix.Txt(), goalTime);
        lines.AppendItem(line);
        for (const SplitTime &split : splitTime) {
            line.Printf("%sCURRENTRUN %d %.2lfsec\n", prefix.Txt(), split.checkPointLeft, split.time);
            lines.AppendItem(line);
        }
    }
    return lines;
}

// A line of three words or fewer changes nothing; so does a keyword of no row, or a
// CURRENTRUN line without both its values.
KXRESULT WzSimExtension_RacingMode::ProcessCommand(WzSimulation &, const KxConstArrayMask<KxString> &words)
{
    if (words.GetN() <= 3) {
        return KXOK;
    }
    const RacingRow *row = WzFindKeywordInAnyCase(racingRows, words[2].Txt());
    if (row == nullptr) {
        return KXOK;
    }
    if (row->GetBehaviour() == 0) {
        row->Read(*this, (int)words.GetN() - 3, words.GetArray() + 3);
    } else if (words.GetN() >= 5) {
        SplitTime &split = splitTime.New();
        split.checkPointLeft = KxStrToIntClamped(words[3].Txt());
        split.time = strtod(words[4].Txt(), nullptr);
    }
    return KXOK;
}
