/*
 * Wraps fputs and vfprintf on the caller's FILE; every failure, a null file included, returns
 * KXERR and also sets a flag that no later success clears.
 */
#include "base/kxtextoutputstream.h"

#include <stdarg.h>

KxTextOutputStream::~KxTextOutputStream() {}

KXRESULT KxTextOutputStream::Puts(const KxString &text)
{
    return Puts(text.Txt());
}

KxTextFileOutputStream::KxTextFileOutputStream(FILE *fp) : fp(fp), failed(KXFALSE) {}

KXRESULT KxTextFileOutputStream::Puts(const char *text)
{
    // The null tests come first because fputs accepts neither; a null text thus counts as a failed
    // write.
    if (fp == nullptr || text == nullptr || EOF == fputs(text, fp)) {
        failed = KXTRUE;
        return KXERR;
    }
    return KXOK;
}

KXRESULT KxTextFileOutputStream::Printf(const char *fmt, ...)
{
    if (fp == nullptr) {
        failed = KXTRUE;
        return KXERR;
    }
    va_list ap;
    va_start(ap, fmt);
    const int written = vfprintf(fp, fmt, ap);
    va_end(ap);
    // vfprintf returns the number of characters, so 0 for an empty result is a success.
    if (written < 0) {
        failed = KXTRUE;
        return KXERR;
    }
    return KXOK;
}

KXBOOL KxTextFileOutputStream::WriteFailed(void) const
{
    return failed;
}
