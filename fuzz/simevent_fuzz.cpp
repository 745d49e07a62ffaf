// The event block of a flight file, read from untrusted lines after its "EVTBLOCK" line.
// What the reader kept, once its flight-file ids are matched to the flight's objects, must
// survive the writer: written, read and matched again it writes the same lines. The list is
// then sorted, sought and thinned as a flight and a replay do.
#include <cstddef>
#include <cstdint>

#include "base/kxtextmemoryoutputstream.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/shellext_fuzz_lines.h"
#include "sim/tests/eventlookup.h"
#include "sim/wzsimulationevent.h"
#include "weapon/tests/weaponfakes.h"

namespace {

// The complete lines written (the empty line after the last line end left out).
KxArray<KxString> EventsWritten(const WzSimulationEventStore &store, const WzSimulationLookup &sim)
{
    KxTextMemoryOutputStream out;
    KxFuzzCheck(store.Save(out, sim) == KXOK);
    KxArray<KxString> lines = KxFuzzLines(out);
    if (lines.GetN() > 0) {
        KxFuzzCheck(lines.GetEndItem().Strlen() == 0);
        lines.Alloc(lines.GetN() - 1, KXTRUE);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzSilenceMessages();
    EventLookup sim;
    sim.AddAirplane(100, 1);
    sim.AddAirplane(101, 2);
    sim.AddGround(200, 3);

    const KxArray<KxString> lines = KxFuzzLines(data, size);
    KxTextMemoryInputStream memory{KxConstArrayMask<KxString>(lines)};
    WzFlightFileLineSource source(memory, "fuzz");
    source.SetEnclosingKeywords(testFlightFileKeywords);
    WzSimulationEventStore store;
    store.Load(source);
    store.MatchAirGndKrvId(sim);
    for (long i = 0; i < store.GetNumEvent(); ++i) {
        const WzSimulationEvent &e = store.GetEvent(i);
        KxFuzzCheck(std::isfinite(e.eventTime) && std::isfinite(e.visibility) && KxFuzzFinite(e.wind));
        KxFuzzCheck(e.weaponCfg.GetN() % 2 == 0);
    }

    const KxArray<KxString> first = EventsWritten(store, sim);
    if (first.GetN() > 0) {
        KxFuzzCheck(first.GetN() >= 2 && strcmp(first[0].Txt(), "EVTBLOCK") == 0 && strcmp(first.GetEndItem().Txt(), "EDEVTBLK") == 0);
        KxTextMemoryInputStream again{KxConstArrayMask<KxString>(first, 1)};
        WzFlightFileLineSource reread(again, "written");
        WzSimulationEventStore copy;
        KxFuzzCheck(copy.Load(reread) == KXOK);
        copy.MatchAirGndKrvId(sim);
        // A block of deleted events only reads back as an empty list, which writes nothing.
        const KxArray<KxString> second = EventsWritten(copy, sim);
        KxFuzzCheck(first.GetN() > 2 ? KxFuzzSameLines(first, second) : second.GetN() == 0);
    }

    store.SortEventByTime();
    for (long i = 1; i < store.GetNumEvent(); ++i) {
        KxFuzzCheck(store.GetEvent(i - 1).eventTime <= store.GetEvent(i).eventTime);
    }
    if (store.GetNumEvent() > 0) {
        const double t = store.GetEvent(store.GetNumEvent() / 2).eventTime;
        store.SeekNextEventPointereToCurrentTime(t);
        KxFuzzCheck(store.GetNextEventPointer() <= store.GetNumEvent() / 2);
        store.DeleteFutureEventForResume(t);
    }
    return 0;
}
