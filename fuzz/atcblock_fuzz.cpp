// Untrusted air traffic control blocks: the input is read as the lines after BEGINATC of a
// flight file. Whatever it holds, the reader keeps finite fix positions, stops at a
// flight-file line, and what it read, written under the simulation's controller and read
// again, comes back the same (positions to the one decimal of the writing).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/tests/fakelookup.h"
#include "app/wzflightfilelinesource.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextmemoryoutputstream.h"
#include "fuzz/fuzz_check.h"
#include "world/wzairtrafficcontroller.h"
#include "world/wzairtrafficinfo.h"

namespace {

const char *const flightFileWords[] = {"AIRPLANE", "GROUNDOB", "FIELDNAM", nullptr};

// The lines of a text (a last line without its end counts too).
std::vector<KxString> AtcFuzzLines(const char *text, size_t size)
{
    std::vector<KxString> lines;
    std::string line;
    for (size_t i = 0; i < size; ++i) {
        if (text[i] == '\n') {
            lines.emplace_back(line.c_str());
            line.clear();
        } else if (text[i] != 0) {
            line += text[i];
        }
    }
    if (!line.empty()) {
        lines.emplace_back(line.c_str());
    }
    return lines;
}

KXRESULT AtcFuzzRead(WzAirTrafficInfo &info, const WzSimulationLookup &sim, const std::vector<KxString> &lines)
{
    KxTextMemoryInputStream memory(KxConstArrayMask<KxString>((long)lines.size(), lines.data()));
    WzFlightFileLineSource in(memory, "fuzz.krv");
    in.SetEnclosingKeywords(flightFileWords);
    return info.Load(sim, in);
}

bool AtcFuzzNear(double a, double b)
{
    return fabs(a - b) <= 0.051 + 1e-12 * fabs(a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    KxFuzzSilenceMessages();
    KxStreamSink *before = KxStreamSink::Install(&sink);
    static FakeLookup sim;

    WzAirTrafficInfo info;
    AtcFuzzRead(info, sim, AtcFuzzLines((const char *)data, size));
    KxFuzzCheck(info.IsTalkingToAtc() == KXFALSE);
    for (const WzFlightPlanFix &fix : info.GetFixes()) {
        KxFuzzCheck(KxFuzzFinite(fix.GetPosition()));
    }
    KxFuzzCheck((info.GetNextWayPoint() != nullptr) == (info.IsApproachAlreadySetUp() == KXTRUE));

    WzAirTrafficController atc;
    atc.AssignSearchKey(WzAirTrafficController::PrimaryAirTrafficControllerKey);
    info.SetAirTrafficController(atc);
    KxTextMemoryOutputStream out;
    KxFuzzCheck(info.Save(out, sim) == KXOK);
    std::vector<KxString> saved;
    for (long long i = 0; i + 1 < out.GetNumLine(); ++i) {
        saved.emplace_back(out[i].Txt());
    }
    KxFuzzCheck(!saved.empty() && strcmp(saved[0].Txt(), "BEGINATC") == 0);
    saved.erase(saved.begin());
    WzAirTrafficInfo back;
    KxFuzzCheck(AtcFuzzRead(back, sim, saved) == KXOK);
    KxFuzzCheck(back.GetAtcKey() == WzAirTrafficController::PrimaryAirTrafficControllerKey);
    KxFuzzCheck(back.GetNextFixIndex() == info.GetNextFixIndex() && back.GetFixes().GetN() == info.GetFixes().GetN());
    for (long i = 0; i < (long)info.GetFixes().GetN(); ++i) {
        const WzFlightPlanFix &a = info.GetFixes()[i], &b = back.GetFixes()[i];
        const int kind = a.GetFixType() == WzFlightPlanFix::FIX_NAMELESSAPPROACH ? WzFlightPlanFix::FIX_NULL : a.GetFixType();
        KxFuzzCheck(kind == b.GetFixType());
        KxFuzzCheck(AtcFuzzNear(a.GetPosition().x, b.GetPosition().x) && AtcFuzzNear(a.GetPosition().y, b.GetPosition().y) &&
                    AtcFuzzNear(a.GetPosition().z, b.GetPosition().z));
    }
    KxFuzzCheck(back.GetApproach().appType == info.GetApproach().appType);
    KxFuzzCheck(strcmp(back.GetApproach().destinationName.Txt(), info.GetApproach().destinationName.Txt()) == 0);
    KxStreamSink::Install(before);
    return 0;
}
