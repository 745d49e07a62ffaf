#include "base/kxtextmemoryoutputstream.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

const int printfBufferSize = 256;
const int printfRetries = 16;  // doublings after formatter errors before the text is given up

}  // namespace

KxString *KxTextMemoryOutputStream::NewLine()
{
    const long long n = GetN();
    if (Increment() != KXOK) {
        return nullptr;
    }
    current = n;
    KxString &line = (*this)[n];
    line.Set(nullptr);
    return &line;
}

KxString *KxTextMemoryOutputStream::GetCurrentLine()
{
    if (0 <= current && current < GetN()) {
        return &(*this)[current];
    }
    return NewLine();
}

void KxTextMemoryOutputStream::CleanUp()
{
    ClearDeep();
    current = 0;
}

// Each run up to a line feed goes onto the current line, and the line feed starts a new
// line; the run after the last line feed stays on the current line for the next Puts.
KXRESULT KxTextMemoryOutputStream::Puts(const char *text)
{
    if (text == nullptr) {
        return KXOK;
    }
    KxString run;
    while (*text != 0) {
        const char *lineFeed = strchr(text, '\n');
        const long length = lineFeed != nullptr ? (long)(lineFeed - text) : (long)strlen(text);
        if (length > 0) {
            KxString *line = GetCurrentLine();
            if (line == nullptr || run.Set(length, text) != KXOK || line->Append(run.Txt()) != KXOK) {
                return KXERR;
            }
        }
        if (lineFeed == nullptr) {
            break;
        }
        if (GetCurrentLine() == nullptr || NewLine() == nullptr) {
            return KXERR;
        }
        text = lineFeed + 1;
    }
    return KXOK;
}

// Formats into a buffer of 256 characters; a formatter error doubles the buffer (a bounded
// number of times), a text that does not fit resizes it to the text's length plus 8.
KXRESULT KxTextMemoryOutputStream::Printf(const char *fmt, ...)
{
    KxArray<char, printfBufferSize> buffer;
    if (buffer.Alloc(printfBufferSize, KXFALSE) != KXOK) {
        return KXERR;
    }
    for (int errors = 0; errors <= printfRetries;) {
        va_list args;
        va_start(args, fmt);
        const int n = vsnprintf(buffer.GetArray(), (size_t)buffer.GetN(), fmt, args);
        va_end(args);
        if (n < 0) {
            ++errors;
            if (buffer.Alloc(buffer.GetN() * 2, KXFALSE) != KXOK) {
                return KXERR;
            }
        } else if ((long)n >= buffer.GetN()) {
            if (buffer.Alloc((long)n + 8, KXFALSE) != KXOK) {
                return KXERR;
            }
        } else {
            return Puts(buffer.GetArray());
        }
    }
    return KXERR;
}
