/*
 * Opens mesh and model files by wide-character name and streams them to the base readers.
 */
#include "render/wzvisual.h"

#include "base/kxstring.h"
#include "os/kxfileio.h"

KXRESULT WzVisualSrf::Load(const wchar_t *fn)
{
    KxFileIO::File file(fn, "r");
    if (file.Fp() == nullptr) {
        return KXERR;
    }
    KxTextFileInputStream in(file.Fp());
    return KxVisualSrf::Load(in);
}

WzVisualDnm::WzVisualDnm(std::nullptr_t) {}

KXRESULT WzVisualDnm::Load(const wchar_t *fn)
{
    // The reader takes the path too, to find the files of the FIL lines beside it.
    KxString path;
    path.EncodeUTF8(fn);
    KxFileIO::File file(fn, "r");
    if (file.Fp() == nullptr) {
        return KXERR;
    }
    KxTextFileInputStream in(file.Fp());
    return KxVisualDnm::Load(in, path.Txt());
}
