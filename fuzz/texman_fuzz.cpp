// Untrusted TEXMAN lines, as a field file carries them, through the texture manager's
// reader. What was read is saved and read again: every unit comes back in its order with the
// same label, format, size and bytes, except that a save refuses a label holding a double
// quote that no form reads back, and then that unit and the later ones are not written. Each
// picture is also turned into a bitmap, which decodes the PNG bytes and copies raw pixels
// within what was stored. The harness traps on a difference.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/kxprintf.h"
#include "base/kxtextmemoryoutputstream.h"
#include "fuzz/fuzz_check.h"
#include "render/kxtexturemanager.h"
#include "render/tests/texman_support.h"

namespace {

bool SameUnit(const KxTextureManager::Unit &a, const KxTextureManager::Unit &b)
{
    return strcmp(a.GetLabel(), b.GetLabel()) == 0 && a.GetFileType() == b.GetFileType() && a.GetFileData().GetN() == b.GetFileData().GetN() &&
           (a.GetFileData().GetN() == 0 || memcmp(a.GetFileData().GetArray(), b.GetFileData().GetArray(), (size_t)a.GetFileData().GetN()) == 0) &&
           (a.GetFileType() != KxTextureManager::FORMAT_RAWRGBA || a.GetSize() == b.GetSize());
}

std::vector<const KxTextureManager::Unit *> Units(const KxTextureManager &manager)
{
    std::vector<const KxTextureManager::Unit *> units;
    for (KxTextureManager::Handle h : manager.AllTexture()) {
        units.push_back(manager.GetTexture(h));
    }
    return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxPrintf::masterSwitch = KXFALSE;
    KxTextureManager first;
    LoadTexManText(first, std::string((const char *)data, size));

    KxTextMemoryOutputStream out;
    const KXRESULT saved = first.Save(out);
    std::string text;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        text += std::string(out[i].Txt()) + "\n";
    }
    KxTextureManager second;
    LoadTexManText(second, text);

    const std::vector<const KxTextureManager::Unit *> a = Units(first), b = Units(second);
    for (const KxTextureManager::Unit *unit : a) {
        unit->GetBitmap();
    }
    KxFuzzCheck(b.size() <= a.size());
    for (size_t i = 0; i < b.size(); ++i) {
        KxFuzzCheck(SameUnit(*a[i], *b[i]));
    }
    if (saved == KXOK) {
        KxFuzzCheck(b.size() == a.size());
    } else {
        KxFuzzCheck(b.size() < a.size() && strchr(a[b.size()]->GetLabel(), '"') != nullptr);
    }
    return 0;
}
