// The flat-cloud and the solid-cloud block of a flight file, read from untrusted lines. The
// input's lines go to the flat clouds' reader first; the lines it leaves (after its last
// patch, or from the line that cut it short or was refused) go to the solid clouds' reader.
// Whatever each reader kept must read back from its own writer as the same number of
// patches and points, or clouds, vertices and polygons, and a loaded solid cloud's particles
// lie no lower than 100 m under its mesh. The random draws of the solid clouds' particles
// start from one seed for every input, so that an input takes the same path every time.
// The written solid clouds are read back as meshes only: their lattices and particles would
// repeat the costliest work of the input for a mesh that differs from the one read only by
// the writer's rounding, and that the fuzzer reaches as an input of its own anyway.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "base/kxprintf.h"
#include "app/wzrandom.h"
#include "base/kxtextmemoryoutputstream.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/shellext_fuzz_lines.h"
#include "weapon/tests/weaponfakes.h"
#include "weapon/wzclouds.h"
#include "weapon/wzsolidclouds.h"

namespace {

// The written block without its keyword line, as a line source.
struct Written {
    explicit Written(const KxTextMemoryOutputStream &out) : lines(KxFuzzLines(out)), memory{KxConstArrayMask<KxString>(lines, 1)}, source(memory, "written") {}
    KxArray<KxString> lines;
    KxTextMemoryInputStream memory;
    WzFlightFileLineSource source;
};

void CheckFlatRoundTrip(const WzClouds &clouds)
{
    KxTextMemoryOutputStream out;
    KxFuzzCheck(clouds.Save(out) == KXOK);
    Written written(out);
    WzClouds again;
    KxFuzzCheck(again.Load(written.source) == KXOK);
    KxFuzzCheck(again.GetNumCloud() == clouds.GetNumCloud());
    for (int i = 0; i < clouds.GetNumCloud(); ++i) {
        KxFuzzCheck(again.GetCloud(i).GetOutline().GetN() == clouds.GetCloud(i).GetOutline().GetN());
    }
}

void CheckSolidRoundTrip(const WzSolidClouds &clouds)
{
    KxTextMemoryOutputStream out;
    KxFuzzCheck(clouds.Save(out) == KXOK);
    Written written(out);
    WzSolidClouds again;
    KxFuzzCheck(again.Load(written.source, KXFALSE) == KXOK);
    KxFuzzCheck(again.GetNumCloud() == clouds.GetNumCloud());
    for (int i = 0; i < clouds.GetNumCloud(); ++i) {
        KxFuzzCheck(again.GetCloud(i).GetShell().GetNumVertex() == clouds.GetCloud(i).GetShell().GetNumVertex());
        KxFuzzCheck(again.GetCloud(i).GetShell().GetNumPolygon() == clouds.GetCloud(i).GetShell().GetNumPolygon());
    }
}

void CheckParticles(const WzSolidClouds &clouds)
{
    for (int i = 0; i < clouds.GetNumCloud(); ++i) {
        const WzSolidCloud &c = clouds.GetCloud(i);
        KxVec3 box[2];
        c.GetBoundingBox(box);
        KxFuzzCheck(c.HasVolume() == KXTRUE || c.GetParticle().GetN() == 0);
        for (const WzSolidCloudParticle &p : c.GetParticle()) {
            KxFuzzCheck(p.position.y - p.size >= box[0].y - 100.0 - 1e-6 * (1.0 + std::fabs(box[0].y)));
            KxFuzzCheck(0 <= p.pattern && p.pattern <= 7);
        }
        c.IsInCloud(c.GetCenter());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzSilenceMessages();
    KxTurnOffErrorOutput();
    static KxFuzzQuietSink sink;  // the meshes' and the lattices' progress lines
    KxStreamSink *before = KxStreamSink::Install(&sink);
    WzSeedRandom(1);
    const KxArray<KxString> lines = KxFuzzLines(data, size);
    KxTextMemoryInputStream memory{KxConstArrayMask<KxString>(lines)};
    WzFlightFileLineSource source(memory, "fuzz");
    source.SetEnclosingKeywords(testFlightFileKeywords);

    WzClouds flat;
    if (flat.Load(source) == KXOK) {
        CheckFlatRoundTrip(flat);
    }
    WzSolidClouds solid;
    if (solid.Load(source) == KXOK) {
        CheckParticles(solid);
        CheckSolidRoundTrip(solid);
    }
    KxStreamSink::Install(before);
    return 0;
}
