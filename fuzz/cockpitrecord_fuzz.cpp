// Untrusted cockpit indication records. The input's first byte chooses the record (0
// instrument, 1 VOR, 2 ADF, 3 ammunition); the rest is the buffer given to its decoder. The
// harness traps when a decoder refuses a buffer that holds a whole, valid record or takes one
// that does not, when a refused buffer changes the record, and when a decoded record, encoded
// and decoded again, is not the same record.
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/wzcockpitindicationset.h"
#include "fuzz/fuzz_check.h"

namespace {

size_t EncodedSize(const WzInstrumentIndication &)
{
    return WzInstrumentIndication::encodedSize;
}

size_t EncodedSize(const WzVORIndication &)
{
    return WzVORIndication::encodedSize;
}

size_t EncodedSize(const WzADFIndication &)
{
    return WzADFIndication::encodedSize;
}

size_t EncodedSize(const WzAmmunitionIndication &r)
{
    return WzAmmunitionIndication::encodedHeadSize + WzAmmunitionIndication::encodedEntrySize * (size_t)r.ammo.GetN();
}

// The record's encoding, which must fill exactly its size.
template <class Record>
std::vector<unsigned char> Encoded(const Record &r)
{
    std::vector<unsigned char> bytes(EncodedSize(r));
    KxFuzzCheck(r.NetworkEncode(bytes.data(), (long long)bytes.size()) == (int)bytes.size());
    return bytes;
}

int Signed16At(const uint8_t *data, size_t at)
{
    return (int16_t)(uint16_t)(data[at] | (data[at + 1] << 8));
}

// Whether a decoder must take the buffer.
bool Holds(const WzInstrumentIndication &, const uint8_t *data, size_t size)
{
    if (size < WzInstrumentIndication::encodedSize) {
        return false;
    }
    const int numEngine = Signed16At(data, 60), numFuelTank = Signed16At(data, 62);
    return 0 <= numEngine && numEngine <= WzInstrumentIndication::maxNumEngine && 0 <= numFuelTank && numFuelTank <= WzInstrumentIndication::maxNumFuelTank;
}

bool Holds(const WzVORIndication &, const uint8_t *, size_t size)
{
    return size >= WzVORIndication::encodedSize;
}

bool Holds(const WzADFIndication &, const uint8_t *, size_t size)
{
    return size >= WzADFIndication::encodedSize;
}

bool Holds(const WzAmmunitionIndication &, const uint8_t *data, size_t size)
{
    if (size < WzAmmunitionIndication::encodedHeadSize) {
        return false;
    }
    const int n = Signed16At(data, 6);
    return n >= 0 && WzAmmunitionIndication::encodedHeadSize + WzAmmunitionIndication::encodedEntrySize * (size_t)n <= size;
}

bool SameName(const WzNavReceiverIndication &a, const WzNavReceiverIndication &b)
{
    return strcmp(a.stationName.Txt(), b.stationName.Txt()) == 0;
}

bool SameName(const WzInstrumentIndication &, const WzInstrumentIndication &)
{
    return true;
}

bool SameName(const WzAmmunitionIndication &, const WzAmmunitionIndication &)
{
    return true;
}

// A record that a refused buffer must leave as it is: set before the decode, compared after.
void Prefill(WzInstrumentIndication &r)
{
    r.airSpeed = 51.0;
    r.numEngine = 2;
}

void Prefill(WzNavReceiverIndication &r)
{
    r.stationName.Set("BEFORE");
    r.flags = 5;
}

void Prefill(WzAmmunitionIndication &r)
{
    WzAmmunitionIndication::Ammunition a;
    a.type = WZWEAPONINDICATION_GUN;
    a.count = 300;
    KxFuzzCheck(r.ammo.AppendItem(a) == KXOK);
}

template <class Record>
void Exercise(const uint8_t *data, size_t size)
{
    Record r;
    Prefill(r);
    const Record before = r;
    const KXBOOL taken = r.NetworkDecode(data, (long long)size);
    KxFuzzCheck((taken == KXTRUE) == Holds(r, data, size));
    if (taken != KXTRUE) {
        KxFuzzCheck(Encoded(r) == Encoded(before) && SameName(r, before));
        return;
    }
    const std::vector<unsigned char> bytes = Encoded(r);
    Record again;
    KxFuzzCheck(again.NetworkDecode(bytes.data(), (long long)bytes.size()) == KXTRUE);
    KxFuzzCheck(Encoded(again) == bytes && SameName(again, r));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzSilenceMessages();
    if (size < 1) {
        return 0;
    }
    const uint8_t *buffer = data + 1;
    const size_t length = size - 1;
    switch (data[0] % 4) {
    case 0:
        Exercise<WzInstrumentIndication>(buffer, length);
        break;
    case 1:
        Exercise<WzVORIndication>(buffer, length);
        break;
    case 2:
        Exercise<WzADFIndication>(buffer, length);
        break;
    default:
        Exercise<WzAmmunitionIndication>(buffer, length);
        break;
    }
    return 0;
}
