// Untrusted TEXMAN lines, as a field file carries them, through the texture manager's
// reader. Each unit made is saved and read again: the second reading must give the same
// format, size and bytes; and each picture is turned into a bitmap, which decodes the PNG
// bytes and copies raw pixels within what was stored. The harness traps on a difference.
#include <cstdint>
#include <cstring>
#include <string>

#include "base/kxprintf.h"
#include "render/kxtexturemanager.h"
#include "render/tests/texman_support.h"

namespace {

bool SameUnit(const KxTextureManager::Unit &a, const KxTextureManager::Unit &b)
{
    return a.GetFileType() == b.GetFileType() && a.GetFileData().GetN() == b.GetFileData().GetN() &&
           (a.GetFileData().GetN() == 0 || memcmp(a.GetFileData().GetArray(), b.GetFileData().GetArray(), (size_t)a.GetFileData().GetN()) == 0) &&
           (a.GetFileType() != KxTextureManager::FORMAT_RAWRGBA || a.GetSize() == b.GetSize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxPrintf::masterSwitch = KXFALSE;
    KxTextureManager first;
    LoadTexManText(first, std::string((const char *)data, size));

    std::string saved;
    for (const std::string &line : SaveTexManLines(first)) {
        saved += line + "\n";
    }
    KxTextureManager second;
    LoadTexManText(second, saved);
    for (KxTextureManager::Handle h : first.AllTexture()) {
        const KxTextureManager::Unit *unit = first.GetTexture(h);
        unit->GetBitmap();
        if (strchr(unit->GetLabel(), '"') != nullptr) {
            continue;  // a label with a double quote is written plainly and cannot be read back
        }
        const KxTextureManager::Unit *again = second.GetTexture(second.FindTextureFromLabel(unit->GetLabel()));
        if (again == nullptr || !SameUnit(*unit, *again)) {
            __builtin_trap();
        }
    }
    return 0;
}
