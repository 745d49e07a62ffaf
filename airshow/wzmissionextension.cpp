// The wave rule, the disarming and the flight-file lines that the timed mission extensions
// share.
#include <cmath>

#include "airshow/wzmissionextension.h"
#include "sim/wzsimulation.h"

int WzMissionWaveSize(double elapsed, double period, int first, int cap)
{
    const double periods = std::floor(elapsed / period);
    if (!(periods >= 0.0)) {  // a clock that ran backwards or is not a number
        return first;
    }
    // The sum stays in double until it is known to be below cap, so a very long mission cannot
    // overflow the int cast. With period 60, first 2 and cap 5, 130 s gives 2 + 2 = 4, and 200 s
    // gives 3 + 2 = 5, which is cap.
    const double wanted = periods + (double)first;
    return wanted < (double)cap ? (int)wanted : cap;
}

void WzDisarmGroundObjects(WzSimulation &sim, const std::function<bool(const WzGround &)> &disarm)
{
    // Null starts the walk, and each object found is the cursor for the next.
    for (WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if (disarm(*gnd)) {
            gnd->SendCommand("INITIGUN 0");
            gnd->SendCommand("INITISAM 0");
        }
    }
}

KxArray<KxString> WzMissionExtensionLines(const KxString &prefix, const KxArray<KxString> &recordLines)
{
    KxArray<KxString> lines;
    lines.AppendItem(prefix);
    for (const KxString &record : recordLines) {
        KxString line;
        // Nothing is put between the two parts, so any separating blank must already be in prefix
        // or record.
        line.Printf("%s%s", prefix.Txt(), record.Txt());
        lines.AppendItem(line);
    }
    return lines;
}

KxArray<KxString> WzMissionRecordWords(const KxConstArrayMask<KxString> &argv)
{
    KxArray<KxString> words;
    for (const KxString &word : KxConstArrayMask<KxString>(argv, 2)) {
        words.AppendItem(word);
    }
    return words;
}
