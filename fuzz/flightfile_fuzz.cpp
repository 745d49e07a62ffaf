// Untrusted flight files: the input is written to a file in the private program directory of
// a fixture catalogue (airplane, ground and field types) and read by the world's Load, over
// no flight. A file that fails leaves the world without a flight; one that loads gives a
// flight whose objects have a side of 0 to 3 and finite positions and record samples, and
// whose records are in time order, and whose mission goal writes lines that read back to a
// goal writing the same lines, and whose mission-mode extensions (the world knows the known
// ones) save lines that new extensions of their idents take back and save the same. (That a
// failed load keeps the flight there was before
// does not depend on the file; the world's tests check it.)
//
// The fixture is light, so that a run reaches many inputs: the catalogue is made once, in
// the memory file system where there is one; an input makes one flight, the one it reads,
// and frees it; and a flight kept for the whole run holds one airplane and one ground
// object, so that the object pools keep their blocks of 128 objects instead of making and
// freeing them for every flight.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "airshow/wzknownextensions.h"
#include "base/kxtextmemoryoutputstream.h"
#include "fuzz/fuzz_check.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzsimextensionregistry.h"
#include "sim/wzflightextensions.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

namespace {

// The generic cockpit is there, so that it is loaded once for the run instead of looked for
// again by every flight.
struct LightFixture {
    LightFixture()
    {
        fixture.Dirs().Write("prog/aircraft/cockpit1.srf", "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nEND\n");
        keeper = fixture.MakeSimulation(1, 1);
    }
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> keeper;  // holds a block of each object pool for the run
};

SimulationFixture &Fixture(void)
{
    // The pools first, so that they outlive the flights that take items from them.
    WzAirplaneAllocator();
    WzGroundAllocator();
    static const int scratch = setenv("TMPDIR", KxFuzzScratchRoot().c_str(), 1);
    KxFuzzCheck(scratch == 0);
    WzSimExtensionRegistry::InstallKnownExtensions(WzRegisterKnownExtensions);  // before the world is made
    static LightFixture light;
    return light.fixture;
}

template <class T>
void CheckRecord(const WzRecord<T> *rec)
{
    if (rec == nullptr) {
        return;
    }
    double last = 0.0;
    for (long long i = 0; i < rec->GetNumRecord(); ++i) {
        double t = 0.0;
        const T *sample = rec->GetElement(t, i);
        KxFuzzCheck(sample != nullptr);
        KxFuzzCheck(std::isfinite(t) && (i == 0 || t > last));
        KxFuzzCheck(KxFuzzFinite(KxVec3(sample->x, sample->y, sample->z)));
        last = t;
    }
}

void CheckObject(const WzExistence &obj)
{
    KxFuzzCheck(0 <= (int)obj.GetIff() && (int)obj.GetIff() <= 3);
    KxFuzzCheck(KxFuzzFinite(obj.GetPosition()));
    for (long i = 0; i < obj.motionPathPoint.GetN(); ++i) {
        KxFuzzCheck(KxFuzzFinite(obj.motionPathPoint[i]));
    }
}

bool SameGoalLines(const KxTextMemoryOutputStream &a, const KxTextMemoryOutputStream &b)
{
    if (a.GetNumLine() != b.GetNumLine()) {
        return false;
    }
    for (long long i = 0; i < a.GetNumLine(); ++i) {
        if (strcmp(a[i].Txt(), b[i].Txt()) != 0) {
            return false;
        }
    }
    return true;
}

// A goal whose words cannot all be written is refused by the writer; any other goal writes
// lines that the reader takes back to a goal that writes them again.
void CheckMissionGoal(const WzMissionGoal &goal)
{
    KxTextMemoryOutputStream written;
    if (goal.WriteFile(written) != KXOK) {
        return;
    }
    WzMissionGoal back;
    for (long long i = 0; i + 1 < written.GetNumLine(); ++i) {
        KxFuzzCheck(back.SendCommand(written[i]) == KXOK);
    }
    KxTextMemoryOutputStream again;
    KxFuzzCheck(back.WriteFile(again) == KXOK && SameGoalLines(written, again));
}

// Every extension the file made saves lines that a new extension of its ident accepts and
// saves again unchanged.
void CheckExtensionLines(WzWorld &world, WzSimulation &sim)
{
    for (const WzSimExtensionRegistry::IdentAndGenerator &entry : world.GetExtensionRegistry().GetEntries()) {
        const std::shared_ptr<WzSimExtensionBase> ext = sim.GetExtensions().FindExtension(entry.ident);
        if (ext == nullptr) {
            continue;
        }
        const KxArray<KxString> lines = ext->Serialize(sim);
        const std::shared_ptr<WzSimExtensionBase> back = entry.generator();
        for (const KxString &line : lines) {
            KxArray<KxString> words;
            line.Arguments(words, " \t\n", "");
            KxFuzzCheck(back->ProcessCommand(sim, words) == KXOK);
        }
        KxFuzzCheck(KxFuzzSameLines(lines, back->Serialize(sim)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;  // the world and the flight report their progress on the standard output
    KxStreamSink *outer = KxStreamSink::Install(&sink);
    KxFuzzSilenceMessages();
    SimulationFixture &fixture = Fixture();
    WzWorld &world = fixture.World();
    static const std::string path = fixture.Dirs().Path("prog/fuzz.krv");
    static const std::wstring fn(path.begin(), path.end());
    FILE *fp = fopen(path.c_str(), "wb");
    KxFuzzCheck(fp != nullptr && fwrite(data, 1, size, fp) == size && fclose(fp) == 0);

    // Each input loads over no flight, so that every flight an input makes is gone when it
    // ends: an input that ends with more memory taken than given back is run again by
    // libFuzzer under the leak checker, which costs far more than the input.
    KxFuzzCheck(world.GetSimulation() == nullptr);
    const KXRESULT result = world.Load(fn.c_str());
    WzSimulation *sim = world.GetSimulation();
    if (result != KXOK) {
        KxFuzzCheck(result == KXERR && sim == nullptr);
    } else {
        KxFuzzCheck(sim != nullptr);
        for (const WzAirplane *air = sim->FindNextAirplane(nullptr); air != nullptr; air = sim->FindNextAirplane(air)) {
            CheckObject(*air);
            CheckRecord(air->GetRecord());
        }
        for (const WzGround *gnd = sim->FindNextGround(nullptr); gnd != nullptr; gnd = sim->FindNextGround(gnd)) {
            CheckObject(*gnd);
            KxFuzzCheck(KxFuzzFinite(gnd->initPosition));
            CheckRecord(gnd->GetRecord());
        }
        CheckMissionGoal(sim->GetMissionGoal());
        CheckExtensionLines(world, *sim);
        KxFuzzCheck(world.TerminateSimulation() == KXOK);
    }
    KxStreamSink::Install(outer);
    return 0;
}
