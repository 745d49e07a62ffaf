// On Linux the system encoding of names is UTF-8, whatever LANG or the C library's locale
// say, so both conversions are the library's own UTF-8 coder.

#include "os/kxfileio.h"

KXRESULT KxUnicodeToSystemEncoding(KxString &out, const wchar_t *text)
{
    out.EncodeUTF8(text);
    return KXOK;
}

KXRESULT KxSystemEncodingToUnicode(KxWString &out, const char *text)
{
    out.SetUTF8String(text);
    return KXOK;
}
