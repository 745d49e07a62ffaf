#include "render/kxtexturemanager.h"

#include <cmath>
#include <cstring>
#include <random>

#include "image/kxpng.h"
#include "image/kxrawpngdecoder.h"

namespace {

const double defaultNoiseLevel = 0.05;
const int largestPowerOfTwo = 1 << 30;  // of an int

// The next draw of a fixed sequence (splitmix64) from the state it advances: the labels
// that MakeUniqueLabel makes. Its header then does without the standard generators' header,
// which every file that includes the texture manager would parse.
uint64_t NextLabelDraw(uint64_t &state)
{
    state += 0x9e3779b97f4a7c15ULL;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The bytes may be stored as a picture of this format: PNG bytes of any count, or raw RGBA
// of at least width × height × 4 bytes, that product computed without overflow.
bool IsStorablePicture(KxTextureManager::DATA_FORMAT format, int w, int h, long long nByte, const unsigned char bytes[])
{
    if (nByte < 0 || (0 < nByte && bytes == nullptr)) {
        return false;
    }
    if (format == KxTextureManager::FORMAT_PNG) {
        return true;
    }
    if (format != KxTextureManager::FORMAT_RAWRGBA || w < 0 || h < 0) {
        return false;
    }
    const long long pixels = (long long)w * (long long)h;  // below 2^62
    return pixels <= nByte / 4;
}

unsigned char LargestColour(const unsigned char pixel[4])
{
    unsigned char m = pixel[0] > pixel[1] ? pixel[0] : pixel[1];
    return m > pixel[2] ? m : pixel[2];
}

// A channel times the noise factor, truncated toward zero and kept within 0 to 255 (a
// level outside 0 to 1, or one that is not a number, takes the factor outside 0 to 1).
unsigned char ScaledChannel(unsigned char c, double f)
{
    const double v = (double)c * f;
    if (!(0.0 < v)) {
        return 0;
    }
    return v < 255.0 ? (unsigned char)v : 255;
}

// KXTRUE when no pixel of the w × h RGBA picture has alpha below 255; KXFALSE for none.
KXBOOL IsEveryTexelOpaque(int w, int h, const unsigned char rgba[])
{
    if (w <= 0 || h <= 0 || rgba == nullptr) {
        return KXFALSE;
    }
    const long long nPixel = (long long)w * (long long)h;
    for (long long i = 0; i < nPixel; ++i) {
        if (rgba[i * 4 + 3] != 255) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

}  // namespace

KxTextureManager::Unit::Unit() : owner(nullptr), actualTexture(nullptr)
{
    CleanUp();
}

KxTextureManager::Unit::~Unit()
{
    CleanUp();
}

void KxTextureManager::Unit::CleanUp(void)
{
    CleanTextureCache();
    flags = 0;
    label.Set("");
    filterType = FILTER_NEAREST;
    effectType = EFFECT_NONE;
    fileType = FORMAT_UNKNOWN;
    randomNoiseLevel = defaultNoiseLevel;
    fileName.Set(L"");
    width = 0;
    height = 0;
    upscaledWidth = 0;
    upscaledHeight = 0;
    texCoordScaleS = 1.0;
    texCoordScaleT = 1.0;
    fileData.CleanUp();
    bitmapLoaded = KXFALSE;
}

// Everything but the effect and the GPU texture; the copy has no upload yet.
KxTextureManager::Unit &KxTextureManager::Unit::CopyFrom(const Unit &from)
{
    if (&from == this) {
        return *this;
    }
    CleanUp();
    flags = from.flags;
    label = from.label;
    filterType = from.filterType;
    randomNoiseLevel = from.randomNoiseLevel;
    fileType = from.fileType;
    fileName = from.fileName;
    width = from.width;
    height = from.height;
    upscaledWidth = from.upscaledWidth;
    upscaledHeight = from.upscaledHeight;
    texCoordScaleS = from.texCoordScaleS;
    texCoordScaleT = from.texCoordScaleT;
    if (fileData.Set(from.fileData.GetN(), from.fileData.GetArray()) != KXOK) {
        fileType = FORMAT_UNKNOWN;  // a picture format never stands without its bytes
    }
    bitmapLoaded = KXFALSE;
    return *this;
}

void KxTextureManager::Unit::SetLabel(const KxString &newLabel)
{
    label = newLabel;
}

KXRESULT KxTextureManager::Unit::SetFileName(const KxWString &fn)
{
    fileName = fn;
    return KXOK;
}

// Deletes the GPU texture; stores a picture the format and the byte count allow. On
// KXERR the old picture stays.
KXRESULT KxTextureManager::Unit::SetData(DATA_FORMAT format, int w, int h, long long nByte, const unsigned char bytes[])
{
    CleanTextureCache();
    if (!IsStorablePicture(format, w, h, nByte, bytes) || fileData.Set((long)nByte, bytes) != KXOK) {
        return KXERR;
    }
    fileType = format;
    width = w;
    height = h;
    bitmapLoaded = KXFALSE;
    return KXOK;
}

KXRESULT KxTextureManager::Unit::SetData(DATA_FORMAT format, int w, int h, KxConstArrayMask<unsigned char> bytes)
{
    return SetData(format, w, h, bytes.GetN(), bytes.GetArray());
}

void KxTextureManager::Unit::SetFilterType(FILTERTYPE filter)
{
    if (filter != filterType) {
        CleanTextureCache();
    }
    filterType = filter;
}

void KxTextureManager::Unit::SetEffectType(EFFECTTYPE effect)
{
    effectType = effect;
}

void KxTextureManager::Unit::SetRandomNoiseLevel(double level)
{
    CleanTextureCache();
    randomNoiseLevel = level;
}

void KxTextureManager::Unit::SetDontSave(KXBOOL dontSave)
{
    if (dontSave == KXTRUE) {
        flags |= FLAG_DONTSAVE;
    } else {
        flags &= ~(uint32_t)FLAG_DONTSAVE;
    }
}

KXRESULT KxTextureManager::Unit::MakeShadowMap(int w, int h)
{
    CleanTextureCache();
    flags |= FLAG_RENDERTARGET;
    fileType = FORMAT_RAWZ;
    width = w;
    height = h;
    filterType = FILTER_LINEAR;
    bitmapLoaded = KXFALSE;
    return KXOK;
}

void KxTextureManager::Unit::CleanTextureCache(void)
{
    if (actualTexture != nullptr) {
        KxTextureManager::Delete(actualTexture);
        actualTexture = nullptr;
    }
}

void KxTextureManager::Unit::ForgetActualTexture(void)
{
    delete actualTexture;
    actualTexture = nullptr;
}

// A new GPU texture replaces the old one whatever follows, so the unit counts as having
// one even when its picture does not decode; the result tells whether it was filled. A
// render target whose frame buffer is not complete is deleted again.
KXRESULT KxTextureManager::Unit::MakeActualTexture(TextureGenerationOption option) const
{
    if (actualTexture != nullptr) {
        KxTextureManager::Delete(actualTexture);
        actualTexture = nullptr;
    }
    actualTexture = Alloc();
    if (actualTexture == nullptr) {
        return KXERR;
    }
    if ((flags & FLAG_RENDERTARGET) != 0) {
        if (fileType == FORMAT_RAWZ && CreateDepthMapRenderTarget(actualTexture, width, height) == KXOK) {
            return KXOK;
        }
        // A frame buffer that cannot be drawn into is no render target: the unit is not ready,
        // so that nobody draws a shadow into it.
        KxTextureManager::Delete(actualTexture);
        actualTexture = nullptr;
        return KXERR;
    }
    switch (fileType) {
    case FORMAT_RAWRGBA:  // SetData stored at least width × height × 4 bytes
        return SetUpRGBABitmap(width, height, fileData.GetArray(), option);
    case FORMAT_PNG:
        return MakeFromPng(option);
    default:
        return KXERR;
    }
}

KXRESULT KxTextureManager::Unit::MakeActualTexture(void) const
{
    return MakeActualTexture(owner != nullptr ? owner->GetTextureGenerationOption() : TEXGEN_ORIGINAL_SIZE);
}

// Decodes the PNG bytes, takes its size, applies the effect and uploads the rows as the
// file stores them (top first).
KXRESULT KxTextureManager::Unit::MakeFromPng(TextureGenerationOption option) const
{
    KxRawPngDecoder decoder;
    KxPngBinaryMemoryStream stream((size_t)fileData.GetN(), fileData.GetArray());
    if (decoder.Decode(stream) != KXOK || decoder.rgba == nullptr) {
        return KXERR;
    }
    width = decoder.width;
    height = decoder.height;
    const long long nPixel = (long long)width * height;
    switch (effectType) {
    case EFFECT_RANDOMNOISE:
        ApplyRandomNoise(randomNoiseLevel, nPixel, decoder.rgba);
        break;
    case EFFECT_MAKEALPHA_MAXVALUE:
        MakeAlphaMaskMaxValue(nPixel, decoder.rgba);
        break;
    case EFFECT_ALPHA_FROM_MAXVALUE:
        AlphaFromMaxRGB(nPixel, decoder.rgba);
        break;
    default:
        break;
    }
    return SetUpRGBABitmap(width, height, decoder.rgba, option);
}

KXRESULT KxTextureManager::Unit::SetUpRGBABitmap(int w, int h, const unsigned char rgba[], TextureGenerationOption option) const
{
    opaque = IsEveryTexelOpaque(w, h, rgba);
    if (option != TEXGEN_POWER_OF_TWO) {
        if (TransferRGBABitmap(actualTexture, w, h, rgba) != KXOK) {
            return KXERR;
        }
        bitmapLoaded = KXTRUE;
        return KXOK;
    }
    KxArray<unsigned char> padded;
    if (PadToPowerOfTwo(w, h, rgba, padded) != KXOK) {
        return KXERR;
    }
    upscaledWidth = UpscaleDimension(w);
    upscaledHeight = UpscaleDimension(h);
    texCoordScaleS = (double)w / (double)upscaledWidth;
    texCoordScaleT = (double)h / (double)upscaledHeight;
    const KXRESULT res = TransferRGBABitmap(actualTexture, upscaledWidth, upscaledHeight, padded.GetArray());
    if (res == KXOK) {
        bitmapLoaded = KXTRUE;
    }
    return res;
}

KXRESULT KxTextureManager::Unit::PadToPowerOfTwo(int w, int h, const unsigned char rgba[], KxArray<unsigned char> &padded)
{
    const int upW = UpscaleDimension(w), upH = UpscaleDimension(h);
    if (w < 0 || h < 0 || upW == 0 || upH == 0) {
        return KXERR;
    }
    const long long nByte = (long long)upW * upH * 4;  // below 2^62
    if (padded.Alloc((long)nByte, KXFALSE) != KXOK) {
        return KXERR;
    }
    memset(padded.GetArray(), 0, (size_t)nByte);
    const size_t rowBytes = (size_t)w * 4;
    for (int r = 0; 0 < rowBytes && r < h; ++r) {
        memcpy(padded.GetArray() + ((size_t)(upH - h + r) * upW * 4), rgba + (size_t)r * rowBytes, rowBytes);
    }
    return KXOK;
}

KxBitmap KxTextureManager::Unit::GetBitmap(void) const
{
    KxBitmap bmp;
    if ((flags & FLAG_RENDERTARGET) != 0) {
        return bmp;
    }
    if (fileType == FORMAT_RAWRGBA && 0 < width && 0 < height && bmp.PrepareBitmap(width, height) == KXOK) {
        const size_t rowBytes = (size_t)width * 4;
        for (int r = 0; r < height; ++r) {  // SetData stored at least width × height × 4 bytes
            memcpy(bmp.GetEditableRGBAPixelPointer(0, height - 1 - r), fileData.GetArray() + (size_t)r * rowBytes, rowBytes);
        }
    } else if (fileType == FORMAT_PNG) {
        bmp.LoadPng((size_t)fileData.GetN(), fileData.GetArray());
    }
    return bmp;
}

int KxTextureManager::Unit::UpscaleDimension(int n)
{
    if (largestPowerOfTwo < n) {
        return 0;
    }
    int p = 1;
    while (p < n) {
        p *= 2;
    }
    return p;
}

KxVec2 KxTextureManager::Unit::ScaleTexCoord(double s, double t) const
{
    return KxVec2(s * texCoordScaleS, t * texCoordScaleT);
}

KxVec2 KxTextureManager::Unit::ScaleTexCoord(const KxVec2 &st) const
{
    return ScaleTexCoord(st.x, st.y);
}

// One draw per pixel, 0 to 2147483647, from a generator seeded alike at every call: the
// same picture always gets the same noise, also when its texture is made again.
void KxTextureManager::Unit::ApplyRandomNoise(double level, long long nPixel, unsigned char rgba[])
{
    std::mt19937 generator(0x6e6f6973);
    for (long long i = 0; i < nPixel; ++i) {
        const double draw = (double)(generator() >> 1);
        const double f = (1.0 - level) + draw * level / 2147483647.0;
        unsigned char *pixel = rgba + i * 4;
        for (int c = 0; c < 3; ++c) {
            pixel[c] = ScaledChannel(pixel[c], f);
        }
    }
}

void KxTextureManager::Unit::MakeAlphaMaskMaxValue(long long nPixel, unsigned char rgba[])
{
    for (long long i = 0; i < nPixel; ++i) {
        unsigned char *pixel = rgba + i * 4;
        pixel[3] = LargestColour(pixel);
        pixel[0] = pixel[1] = pixel[2] = 255;
    }
}

void KxTextureManager::Unit::AlphaFromMaxRGB(long long nPixel, unsigned char rgba[])
{
    for (long long i = 0; i < nPixel; ++i) {
        unsigned char *pixel = rgba + i * 4;
        pixel[3] = LargestColour(pixel);
    }
}

KXBOOL KxTextureManager::Unit::IsActualTextureReady(void) const
{
    return actualTexture != nullptr ? IsTextureReady(actualTexture) : KXFALSE;
}

KXBOOL KxTextureManager::Unit::IsOpaque(void) const
{
    return (bitmapLoaded == KXTRUE && opaque == KXTRUE) ? KXTRUE : KXFALSE;
}

KXBOOL KxTextureManager::Unit::IsRenderTarget(void) const
{
    return (flags & FLAG_RENDERTARGET) != 0 ? KXTRUE : KXFALSE;
}

KXBOOL KxTextureManager::Unit::MustNotBeSavedToFile(void) const
{
    return (flags & (FLAG_RENDERTARGET | FLAG_DONTSAVE)) != 0 ? KXTRUE : KXFALSE;
}

KxTextureManager::KxTextureManager() : textureGenerationOption(TEXGEN_ORIGINAL_SIZE), labelGeneratorState(0x6c61626c)
{
    ClearLoadingInfo();
}

KxTextureManager::~KxTextureManager()
{
    CleanUp();
}

void KxTextureManager::CleanUp(void)
{
    for (long i = 0; i < unitList.GetSlotCount(); ++i) {
        Unit *unit = unitList.GetObjectMaybeFrozen(Handle((int)i));
        if (unit != nullptr) {
            unit->CleanUp();
        }
    }
    unitList.CleanUp();
    labelDictionary.CleanUp();
}

KxTextureManager::Unit *KxTextureManager::GetLiveUnit(Handle h)
{
    return unitList[h];
}

const KxTextureManager::Unit *KxTextureManager::GetLiveUnit(Handle h) const
{
    return unitList[h];
}

// The steps every add shares: a label (a unique one for an empty label) that no live unit
// bears, a clean slot owned by this manager, filled by `fill`, then filed under the label.
// The null handle when the label is taken or no slot or dictionary entry can be had.
template <class Fill>
KxTextureManager::Handle KxTextureManager::AddUnit(const KxString &label, Fill fill)
{
    const KxString use = label.Strlen() == 0 ? MakeUniqueLabel() : label;
    if (labelDictionary.FindKeyWord(use) != nullptr) {
        return Handle();
    }
    const Handle h = unitList.Create();
    if (h.IsNull()) {
        return Handle();
    }
    Unit *unit = unitList[h];
    unit->CleanUp();
    unit->owner = this;
    fill(*unit);
    unit->SetLabel(use);
    if (labelDictionary.AddWord(use, h) != KXOK) {
        unit->CleanUp();
        unitList.Delete(h);
        return Handle();
    }
    return h;
}

KxTextureManager::Handle KxTextureManager::AddTexture(const KxString &label)
{
    return AddUnit(label, [](Unit &) {});
}

KxTextureManager::Handle KxTextureManager::AddTexture(const KxString &label, DATA_FORMAT format, int w, int h, long long nByte, const unsigned char bytes[])
{
    return AddUnit(label, [&](Unit &unit) { unit.SetData(format, w, h, nByte, bytes); });
}

KxTextureManager::Handle KxTextureManager::AddTexture(const KxString &label, DATA_FORMAT format, int w, int h, KxConstArrayMask<unsigned char> bytes)
{
    return AddTexture(label, format, w, h, bytes.GetN(), bytes.GetArray());
}

KxTextureManager::Handle KxTextureManager::AddShadowMapTexture(const KxString &label, DATA_FORMAT, int w, int h)
{
    return AddUnit(label, [&](Unit &unit) { unit.MakeShadowMap(w, h); });
}

KxTextureManager::Handle KxTextureManager::Duplicate(Handle from, const KxString &label)
{
    const Unit *source = GetLiveUnit(from);
    if (source == nullptr) {
        return Handle();
    }
    return AddUnit(label, [&](Unit &unit) { unit.CopyFrom(*source); });
}

// The label leaves the dictionary only when it names this unit: a melted unit whose label
// another unit took meanwhile must not take that unit's entry with it.
void KxTextureManager::ForgetLabelOf(Handle h, const Unit &unit)
{
    const KxDictionary<KxString, Handle>::KeyWord *entry = labelDictionary.FindKeyWord(unit.GetLabel());
    if (entry != nullptr && entry->value == h) {
        labelDictionary.DeleteWord(unit.GetLabel());
    }
}

KXRESULT KxTextureManager::FreezeTexture(Handle h)
{
    const Unit *unit = GetLiveUnit(h);
    if (unit == nullptr || unitList.Freeze(h) != KXOK) {
        return KXERR;
    }
    ForgetLabelOf(h, *unit);
    return KXOK;
}

KXRESULT KxTextureManager::MeltTexture(Handle h)
{
    if (unitList.IsFrozen(h) != KXTRUE || unitList.Melt(h) != KXOK) {
        return KXERR;
    }
    labelDictionary.AddWord(unitList[h]->GetLabel(), h);  // a unit that took the label meanwhile keeps it
    return KXOK;
}

void KxTextureManager::Delete(Handle h)
{
    Unit *unit = GetLiveUnit(h);
    if (unit == nullptr || unitList.Delete(h) != KXOK) {
        return;
    }
    ForgetLabelOf(h, *unit);
    unit->CleanUp();
}

KxString KxTextureManager::MakeUniqueLabel(void)
{
    KxString label;
    do {
        char text[17];
        for (int i = 0; i < 16; ++i) {
            const int v = (int)(NextLabelDraw(labelGeneratorState) % 36);
            text[i] = (char)(v < 10 ? v + 48 : v + 55);
        }
        text[16] = 0;
        label.Set(text);
    } while (labelDictionary.FindKeyWord(label) != nullptr);
    return label;
}

KXBOOL KxTextureManager::IsLabelUsed(const KxString &label) const
{
    return labelDictionary.FindKeyWord(label) != nullptr ? KXTRUE : KXFALSE;
}

KxTextureManager::Handle KxTextureManager::FindTextureFromLabel(const KxString &label) const
{
    const KxDictionary<KxString, Handle>::KeyWord *entry = labelDictionary.FindKeyWord(label);
    return entry != nullptr ? entry->value : Handle();
}

const KxTextureManager::Unit *KxTextureManager::GetTexture(Handle h) const
{
    return GetLiveUnit(h);
}

// A valid handle always yields its unit: a picture that did not decode leaves an empty
// texture, which is not tried again until something deletes it.
const KxTextureManager::Unit *KxTextureManager::GetTextureReady(Handle h) const
{
    const Unit *unit = GetLiveUnit(h);
    if (unit == nullptr) {
        return nullptr;
    }
    if (unit->IsActualTextureReady() != KXTRUE) {
        unit->MakeActualTexture(textureGenerationOption);
    }
    return unit->IsActualTextureReady() == KXTRUE ? unit : nullptr;
}

KXBOOL KxTextureManager::IsReady(Handle h) const
{
    const Unit *unit = GetLiveUnit(h);
    return unit != nullptr ? unit->IsActualTextureReady() : KXFALSE;
}

void KxTextureManager::DeleteGpuObjects(void)
{
    for (long i = 0; i < unitList.GetSlotCount(); ++i) {
        Unit *unit = unitList.GetObjectMaybeFrozen(Handle((int)i));
        if (unit != nullptr) {
            unit->CleanTextureCache();
        }
    }
}

void KxTextureManager::ContextLost(void)
{
    for (long i = 0; i < unitList.GetSlotCount(); ++i) {
        Unit *unit = unitList.GetObjectMaybeFrozen(Handle((int)i));
        if (unit != nullptr) {
            unit->ForgetActualTexture();
        }
    }
}

void KxTextureManager::SetTextureGenerationOption(TextureGenerationOption option)
{
    textureGenerationOption = option;
}

KxTextureManager::TextureGenerationOption KxTextureManager::GetTextureGenerationOption(void) const
{
    return textureGenerationOption;
}

KXRESULT KxTextureManager::SetTextureFilterType(Handle h, Unit::FILTERTYPE filter)
{
    Unit *unit = GetLiveUnit(h);
    if (unit == nullptr) {
        return KXERR;
    }
    unit->SetFilterType(filter);
    return KXOK;
}

KXRESULT KxTextureManager::SetTextureEffectType(Handle h, Unit::EFFECTTYPE effect)
{
    Unit *unit = GetLiveUnit(h);
    if (unit != nullptr && unit->GetEffectType() != effect) {
        unit->CleanTextureCache();
        unit->SetEffectType(effect);
    }
    return KXOK;
}

KXRESULT KxTextureManager::SetRandomNoiseLevel(Handle h, double level)
{
    Unit *unit = GetLiveUnit(h);
    if (unit != nullptr && unit->GetRandomNoiseLevel() != level) {  // also when either is not a number
        unit->SetRandomNoiseLevel(level);
    }
    return KXOK;
}

KXRESULT KxTextureManager::SetDontSave(Handle h, KXBOOL dontSave)
{
    Unit *unit = GetLiveUnit(h);
    if (unit == nullptr) {
        return KXERR;
    }
    unit->SetDontSave(dontSave);
    return KXOK;
}

KXRESULT KxTextureManager::SetTextureFileName(Handle h, const KxWString &fn)
{
    Unit *unit = GetLiveUnit(h);
    if (unit == nullptr) {
        return KXERR;
    }
    return unit->SetFileName(fn);
}

KXRESULT KxTextureManager::SetTextureFileData(Handle h, DATA_FORMAT format, int w, int h2, long long nByte, const unsigned char bytes[])
{
    Unit *unit = GetLiveUnit(h);
    if (unit == nullptr) {
        return KXERR;
    }
    unit->SetData(format, w, h2, nByte, bytes);  // a refused picture stores nothing and is not an error here
    return KXOK;
}

KXRESULT KxTextureManager::SetTextureFileData(Handle h, DATA_FORMAT format, int w, int h2, KxConstArrayMask<unsigned char> bytes)
{
    return SetTextureFileData(h, format, w, h2, bytes.GetN(), bytes.GetArray());
}

KxString KxTextureManager::GetLabel(Handle h) const
{
    const Unit *unit = GetLiveUnit(h);
    return unit != nullptr ? unit->GetLabel() : KxString("");
}

KxTextureManager::Unit::FILTERTYPE KxTextureManager::GetTextureFilterType(Handle h) const
{
    const Unit *unit = GetLiveUnit(h);
    return unit != nullptr ? unit->GetFilterType() : Unit::FILTER_NEAREST;
}

KxTextureManager::Unit::EFFECTTYPE KxTextureManager::GetTextureEffectType(Handle h) const
{
    const Unit *unit = GetLiveUnit(h);
    return unit != nullptr ? unit->GetEffectType() : Unit::EFFECT_NONE;
}

KxTextureManager::DATA_FORMAT KxTextureManager::GetTextureFormat(Handle h) const
{
    return GetLiveUnit(h)->GetFileType();
}

double KxTextureManager::GetRandomNoiseLevel(Handle h) const
{
    return GetLiveUnit(h)->GetRandomNoiseLevel();
}

KxWString KxTextureManager::GetTextureFileName(Handle h) const
{
    return GetLiveUnit(h)->GetFileName();
}

const KxArray<unsigned char> &KxTextureManager::GetTextureFileData(Handle h) const
{
    return GetLiveUnit(h)->GetFileData();
}

std::pair<int, int> KxTextureManager::GetTextureSize(Handle h) const
{
    const Unit *unit = GetLiveUnit(h);
    return unit->GetFileType() == FORMAT_RAWRGBA ? unit->GetSize() : std::make_pair(0, 0);
}

KxTextureManager::DATA_FORMAT KxTextureManager::GetFormatFromString(const char *word)
{
    if (word == nullptr) {
        return FORMAT_UNKNOWN;
    }
    if (word[0] == '.') {
        ++word;
    }
    if (KxString::STRCMP(word, "png") == 0) {
        return FORMAT_PNG;
    }
    if (KxString::STRCMP(word, "rawrgba") == 0) {
        return FORMAT_RAWRGBA;
    }
    if (KxString::STRCMP(word, "rawz") == 0) {
        return FORMAT_RAWZ;
    }
    return FORMAT_UNKNOWN;
}

const char *KxTextureManager::GetStringFromFormat(DATA_FORMAT format)
{
    switch (format) {
    case FORMAT_RAWRGBA:
        return "rawrgba";
    case FORMAT_PNG:
        return ".png";
    case FORMAT_RAWZ:
        return "rawz";
    default:
        return "unknown";
    }
}
