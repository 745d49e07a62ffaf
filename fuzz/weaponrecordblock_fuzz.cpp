// The weapon block of a flight file, read from untrusted lines. Whatever the reader kept
// must survive its own writer: the harness traps when a re-read keeps another number of
// launches or kill credits, or fails.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/kxtextmemoryoutputstream.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/shellext_fuzz_lines.h"
#include "weapon/tests/weaponfakes.h"
#include "weapon/wzweaponholder.h"

namespace {

// The block read, written and read again; the harness traps where the second reading differs.
void WeaponRecordBlockRoundTrip(const uint8_t *data, size_t size)
{
    const KxArray<KxString> lines = KxFuzzLines(data, size);
    KxTextMemoryInputStream memory{KxConstArrayMask<KxString>(lines)};
    WzFlightFileLineSource source(memory, "fuzz");
    source.SetEnclosingKeywords(testFlightFileKeywords);

    FakeLookup sim;
    sim.AddAirplane(1, KxVec3());
    sim.AddAirplane(2, KxVec3());
    sim.AddGround(3, KxVec3());
    WzWeaponHolder holder(&sim);
    holder.Load(source);
    if (holder.GetToPlay() == nullptr) {
        return;
    }

    KxTextMemoryOutputStream out;
    if (holder.Save(out, 2, 4) != KXOK) {
        std::abort();
    }
    const KxArray<KxString> written = KxFuzzLines(out);
    KxTextMemoryInputStream again{KxConstArrayMask<KxString>(written, 1)};  // after the keyword line
    WzFlightFileLineSource writtenSource(again, "written");
    WzWeaponHolder reread(&sim);
    if (reread.Load(writtenSource) != KXTRUE || reread.GetToPlay() == nullptr || reread.GetToPlay()->GetNumRecord() != holder.GetToPlay()->GetNumRecord() ||
        reread.GetKillCredit().GetN() != holder.GetKillCredit().GetN()) {
        std::abort();
    }
    holder.CollectRecord();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzSilenceMessages();
    static KxFuzzQuietSink sink;  // the weapon pool's lines for the shapes it cannot read and every broken line
    KxStreamSink *before = KxStreamSink::Install(&sink);
    WeaponRecordBlockRoundTrip(data, size);
    KxStreamSink::Install(before);
    return 0;
}
