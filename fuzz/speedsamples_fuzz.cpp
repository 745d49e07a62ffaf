// Untrusted speed-controller sample files. Whatever the input holds, the reader keeps only
// finite values, and what it read is written, read back and written again as the same set
// and the same text: no line it wrote is ever skipped on the way back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextoutputstream.h"
#include "fuzz/fuzz_check.h"
#include "vehicle/wzsampledataset.h"

namespace {

using WzMachineLearning::SampleDataSet;
using WzMachineLearning::SpeedControllerSample;

void ReadSamples(SampleDataSet &set, const void *data, size_t size)
{
    static const char none = 0;
    FILE *fp = fmemopen(const_cast<void *>(size > 0 ? data : &none), size > 0 ? size : 1, "rb");
    KxFuzzCheck(fp != nullptr);
    if (size == 0) {
        fgetc(fp);  // at the end at once
    }
    {
        KxTextFileInputStream in(fp);
        KxFuzzCheck(set.Load(in) == KXOK);
    }
    fclose(fp);
}

std::string SamplesWritten(const SampleDataSet &set)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *fp = open_memstream(&text, &size);
    KxFuzzCheck(fp != nullptr);
    {
        KxTextFileOutputStream out(fp);
        KxFuzzCheck(set.Save(out) == KXOK);
    }
    fclose(fp);
    std::string written(text, size);
    free(text);
    return written;
}

void CheckSamplesFinite(const SpeedControllerSample &s)
{
    for (double v : {s.mass, s.aoa, s.vSpeed, s.rho, s.flap, s.rpm, s.gear, s.speed, s.throttle, s.thrust}) {
        KxFuzzCheck(std::isfinite(v));
    }
    KxFuzzCheck(s.afterburner == KXTRUE || s.afterburner == KXFALSE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    KxFuzzSilenceMessages();
    KxStreamSink *before = KxStreamSink::Install(&sink);

    SampleDataSet set;
    ReadSamples(set, data, size);
    for (const SpeedControllerSample &s : set.samples) {
        CheckSamplesFinite(s);
    }
    const std::string first = SamplesWritten(set);
    SampleDataSet back;
    ReadSamples(back, first.data(), first.size());
    KxFuzzCheck(back.samples.GetN() == set.samples.GetN());
    KxFuzzCheck(strcmp(back.identifier.Txt(), set.identifier.Txt()) == 0 && back.elapsed == set.elapsed);
    KxFuzzCheck(back.hasRpm == set.hasRpm && back.hasGear == set.hasGear && back.hasAfterburner == set.hasAfterburner);
    KxFuzzCheck(SamplesWritten(back) == first);

    KxStreamSink::Install(before);
    return 0;
}
