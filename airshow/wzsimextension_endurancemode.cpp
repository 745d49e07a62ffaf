/*
 * Feeds a growing stream of enemy fighters into the flight while its clock lasts. StartSimulation
 * resets the clock and the two difficulty values, and OnInterval hands them to the mission traffic
 * together with the user's choices. Those choices travel through the flight file as one keyword
 * line each: Serialize writes them, and ProcessCommand finds the keyword in a table whose rows tie
 * it to a member and a reader.
 */
#include "airshow/wzsimextension_endurancemode.h"

#include "airshow/wzextensionoverlay.h"
#include "app/wzkeywordtable.h"
#include "app/wzrandom.h"
#include "app/wzsettingsfile.h"
#include "base/kxstringutil.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"

namespace {

typedef WzKeywordRow<WzSimExtension_EnduranceMode, KxString> EnduranceRow;

// TRUE, true or True; FALSE, false or False; any other word KXUNDECIDED.
KXRESULT ReadTruthWord(KXBOOL &value, int numWord, const KxString word[])
{
    return WzConvertFirstWord(value, numWord, word, KxStrToBool);
}

// The keywords after the ident, compared in any case. WPNTYPE is an older name of AAM.
const EnduranceRow enduranceRows[] = {
    {"JET", &WzSimExtension_EnduranceMode::jet, ReadTruthWord},
    {"WW2", &WzSimExtension_EnduranceMode::ww2, ReadTruthWord},
    {"AAM", &WzSimExtension_EnduranceMode::allowAAM, ReadTruthWord},
    {"WPNTYPE", &WzSimExtension_EnduranceMode::allowAAM, ReadTruthWord},
};

}  // namespace

const char *WzSimExtension_EnduranceMode::Ident(void)
{
    return "ENDURANCE";
}

std::shared_ptr<WzSimExtensionBase> WzSimExtension_EnduranceMode::Generate(void)
{
    return std::make_shared<WzSimExtension_EnduranceMode>();
}

WzSimExtensionRegistry::Generator WzSimExtension_EnduranceMode::Generator(void)
{
    return Generate;
}

const char *WzSimExtension_EnduranceMode::GetIdent(void) const
{
    return Ident();
}

void WzSimExtension_EnduranceMode::StartSimulation(WzSimulation &sim)
{
    WzSeedRandomFromClock();
    waveLevel = 0;
    enemyGLimit = startGLimit;
    timeRemain = missionTime;
    // The environment is told only here, whereas OnInterval passes allowAAM again at each step. A
    // change made in mid-flight would reach new enemies at once, but the environment only at the
    // next start.
    sim.GetFlightEnvironment().AllowAAM(allowAAM);
}

void WzSimExtension_EnduranceMode::OnInterval(WzSimulation &sim, double dt)
{
    if (sim.Paused() == KXTRUE) {
        return;
    }
    timeRemain -= dt;
    if (timeRemain > 0.0) {
        // The wave level and G limit are raised by this call, so they must live in the object
        // between steps and not in locals.
        sim.GetMissionTraffic().GenerateEnemyAirplane(waveLevel, enemyGLimit, timeRemain, allowAAM, jet, ww2);
    }
}

void WzSimExtension_EnduranceMode::Draw2D(const WzSimulation &, int windowId, int windowWidth, int, KxArray<LowerLeftAndBitmap> &pictures) const
{
    WzAppendRemainingTimeBanner(windowId, windowWidth, timeRemain, pictures);
}

KxArray<KxString> WzSimExtension_EnduranceMode::Serialize(const WzSimulation &) const
{
    const KxString prefix = LinePrefix();
    KxArray<KxString> lines;
    lines.AppendItem(prefix);
    // WPNTYPE is read but not written: a file that holds it is saved again with AAM.
    const struct {
        const char *keyword;
        KXBOOL value;
    } choices[] = {{"JET", jet}, {"WW2", ww2}, {"AAM", allowAAM}};
    for (const auto &choice : choices) {
        KxString line;
        // The format puts nothing between prefix and keyword, so the prefix has to end in its own
        // blank for the words to split correctly on reading.
        line.Printf("%s%s %s", prefix.Txt(), choice.keyword, WzFlagWord(choice.value));
        lines.AppendItem(line);
    }
    return lines;
}

// A line of three words or fewer, or of a keyword of no row, changes nothing.
KXRESULT WzSimExtension_EnduranceMode::ProcessCommand(WzSimulation &, const KxConstArrayMask<KxString> &words)
{
    // Words 0 and 1 are the line's keyword and the ident, word 2 the choice and word 3 its value.
    // EXTENSIO ENDURANCE JET TRUE has four and passes; the bare prefix line has two and stops
    // here, which also keeps the accesses below in range.
    if (words.GetN() <= 3) {
        return KXOK;
    }
    const EnduranceRow *row = WzFindKeywordInAnyCase(enduranceRows, words[2].Txt());
    if (row != nullptr) {
        // The reader's result is dropped, so a bad value does not fail the load.
        row->Read(*this, (int)words.GetN() - 3, words.GetArray() + 3);
    }
    return KXOK;
}
