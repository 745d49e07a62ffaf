// Untrusted driver blocks: the input is read as the lines of one block. Whatever it holds,
// the reader gives null or one driver of a known kind with finite values, and a driver it
// gives is written and read back to the same values (to the two decimals of the writing).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "ai/wzautodrivers.h"
#include "app/tests/fakelookup.h"
#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextmemoryoutputstream.h"
#include "fuzz/fuzz_check.h"
#include "world/wzground.h"

namespace {

// A flight whose one airplane is a real object: a drive-to-object driver aimed at it can be
// written.
class OneGoalLookup : public FakeLookup {
public:
    WzExistence *FindAirplane(unsigned int key) const override { return key == goal.SearchKey() ? const_cast<WzGround *>(&goal) : nullptr; }
    WzExistence *FindGround(unsigned int) const override { return nullptr; }
    WzGround goal;
};

std::unique_ptr<WzAutoDrive> ReadDrive(const WzSimulationLookup &sim, const void *data, size_t size)
{
    static const char none = 0;
    FILE *fp = fmemopen(const_cast<void *>(size > 0 ? data : &none), size > 0 ? size : 1, "rb");
    if (fp == nullptr) {
        return nullptr;
    }
    if (size == 0) {
        fgetc(fp);  // at the end at once
    }
    std::unique_ptr<WzAutoDrive> drive;
    {
        KxTextFileInputStream in(fp);
        drive.reset(WzReadAutoDriveBlock(sim, in));
    }
    fclose(fp);
    return drive;
}

std::unique_ptr<WzAutoDrive> WriteAndReadDriveBack(const WzSimulationLookup &sim, const WzAutoDrive &drive)
{
    KxTextMemoryOutputStream out;
    KxFuzzCheck(drive.Save(sim, nullptr, out) == KXOK);
    KxString text;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        text.Append(out[i].Txt());
        text.Append("\n");
    }
    return ReadDrive(sim, text.Txt(), (size_t)text.Strlen());
}

bool Near(double a, double b)
{
    return fabs(a - b) <= 0.006 + 1e-12 * fabs(a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    KxFuzzSilenceMessages();
    KxStreamSink *before = KxStreamSink::Install(&sink);
    static OneGoalLookup sim;
    sim.goal.kvnId = 42;

    std::unique_ptr<WzAutoDrive> drive = ReadDrive(sim, data, size);
    if (drive != nullptr) {
        KxFuzzCheck(std::isfinite(drive->startTime));
        if (drive->GetType() == WzAutoDrive::TYPE_DRIVETOOBJECT) {
            auto *d = static_cast<WzAutoDriveToObject *>(drive.get());
            KxFuzzCheck(d->dontStop == KXTRUE || d->dontStop == KXFALSE);
            KxHashTable<int> numbers;
            numbers.Add((unsigned int)d->goalObjKey, (int)sim.goal.SearchKey());
            KxFuzzCheck(d->ReconnectObjKeyAfterLoading(sim, numbers) == KXOK);
            std::unique_ptr<WzAutoDrive> back = WriteAndReadDriveBack(sim, *d);
            KxFuzzCheck(back != nullptr && back->GetType() == WzAutoDrive::TYPE_DRIVETOOBJECT);
            const auto *b = static_cast<const WzAutoDriveToObject *>(back.get());
            KxFuzzCheck(b->goalObjKey == sim.goal.kvnId && b->dontStop == d->dontStop && Near(d->startTime, b->startTime));
        } else {
            KxFuzzCheck(drive->GetType() == WzAutoDrive::TYPE_DRIVETOEXACTPOSITION);
            auto *d = static_cast<WzAutoDriveToExactPosition *>(drive.get());
            KxFuzzCheck(KxFuzzFinite(d->goalPos) && std::isfinite(d->goalHeading));
            KxFuzzCheck(d->state == WzAutoDriveToExactPosition::STATE_SETUP && d->excludedObjKey == -1);
            KxFuzzCheck(d->ReconnectObjKeyAfterLoading(sim, KxHashTable<int>()) == KXOK);
            std::unique_ptr<WzAutoDrive> back = WriteAndReadDriveBack(sim, *d);
            KxFuzzCheck(back != nullptr && back->GetType() == WzAutoDrive::TYPE_DRIVETOEXACTPOSITION);
            const auto *b = static_cast<const WzAutoDriveToExactPosition *>(back.get());
            KxFuzzCheck(Near(d->goalPos.x, b->goalPos.x) && Near(d->goalPos.y, b->goalPos.y) && Near(d->goalPos.z, b->goalPos.z));
            if (std::isfinite(180.0 * d->goalHeading / M_PI)) {  // a heading beyond that cannot be written in degrees
                KxFuzzCheck(Near(180.0 * d->goalHeading / M_PI, 180.0 * b->goalHeading / M_PI));
            }
        }
    }
    KxStreamSink::Install(before);
    return 0;
}
