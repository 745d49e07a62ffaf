#include "base/kxstring.h"

#include <cstdarg>
#include <cstring>

namespace {

enum {
    PRINTF_FIRST_BUFFER = 256,       // bytes formatted on the stack first
    PRINTF_RETRY_BUFFER = 512,       // first buffer after a formatting error
    PRINTF_LARGEST_RETRY = 1 << 16,  // a format that still fails at this size gives up
    FGETS_PIECE = 255                // limit of each fgets call
};

}  // namespace

// Formats into 256 bytes on the stack and allocates once, exactly, for a longer text, so
// the arguments may include this string's own text. A format that the C library cannot
// format even into 64 KB, or storage that cannot be had, leaves the empty string and
// gives 0.
int KxString::Printf(const char *fmt, ...)
{
    char first[PRINTF_FIRST_BUFFER];
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    const int len = vsnprintf(first, sizeof(first), fmt, args);
    va_end(args);

    int result = -1;
    KxArray<char, 0> longer;
    if (0 <= len && len < (int)sizeof(first)) {
        if (Array::Set(len + 1, first) == KXOK) {
            result = len;
        }
    } else if (len >= 0) {
        if (longer.Alloc(len + 1, KXFALSE) == KXOK) {
            vsnprintf(longer.GetArray(), (size_t)len + 1, fmt, again);
            if (Array::Set(len + 1, longer.GetArray()) == KXOK) {
                result = len;
            }
        }
    } else {
        for (long size = PRINTF_RETRY_BUFFER; size <= PRINTF_LARGEST_RETRY && result < 0; size *= 2) {
            if (longer.Alloc(size, KXFALSE) != KXOK) {
                break;
            }
            va_list retry;
            va_copy(retry, again);
            const int n = vsnprintf(longer.GetArray(), (size_t)size, fmt, retry);
            va_end(retry);
            if (0 <= n && n < size && Array::Set(n + 1, longer.GetArray()) == KXOK) {
                result = n;
            }
        }
    }
    if (result < 0) {
        Set(nullptr);
        result = 0;
    }
    va_end(again);
    return result;
}

namespace {
// The number of bytes that fgets stored in a piece that was filled with line feeds before
// the call. fgets stops after a line feed, so a stored line feed can only be the last byte
// read, with the terminator right after it; otherwise the first line feed is filler, right
// after the terminator, or there is none because the piece is full. Zero bytes read from
// the file count like any other byte.
long PieceLength(const char *piece, long limit)
{
    const char *feed = (const char *)memchr(piece, '\n', (size_t)limit);
    if (feed == nullptr) {
        return limit - 1;
    }
    const long at = (long)(feed - piece);
    return (at + 1 < limit && piece[at + 1] == 0) ? at + 1 : at - 1;
}
}  // namespace

// Reads pieces of at most 254 bytes straight into the string's own storage until one ends
// in a line feed (or the file ends), so a line of any length comes back whole and a string
// reused line after line stops allocating. Only a line feed ends a line: zero bytes are
// kept in it (its text as a C string then ends at the first one). The line feeds and
// carriage returns at its end are dropped; a carriage return that happens to end a piece
// belongs to the same line as the line feed after it. At the end of the file (or a read
// error) with nothing read the string is empty and the result null.
const char *KxString::Fgets(FILE *fp)
{
    if (fp == nullptr) {
        Set(nullptr);
        return nullptr;
    }
    bool readAny = false;
    long length = 0;
    while (Array::Alloc(length + FGETS_PIECE, KXTRUE) == KXOK) {
        char *piece = Array::GetArray() + length;
        memset(piece, '\n', FGETS_PIECE);
        if (fgets(piece, FGETS_PIECE, fp) == nullptr) {
            break;
        }
        readAny = true;
        const long len = PieceLength(piece, FGETS_PIECE);
        length += len;
        if (len > 0 && piece[len - 1] == '\n') {
            break;
        }
    }
    const char *text = Array::GetArray();
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) {
        --length;
    }
    if (!readAny) {
        Set(nullptr);
        return nullptr;
    }
    Terminate(length);
    return Txt();
}

void KxString::EncodeUTF8(const wchar_t *wide)
{
    if (wide == nullptr) {
        Set(nullptr);
        return;
    }
    const long n = 6 * KxGenericString<wchar_t>::Strlen(wide) + 1;
    if (Array::Alloc(n, KXFALSE) != KXOK) {
        Set(nullptr);
        return;
    }
    Array::Alloc(KxWCharToUTF8(n, GetArray(), wide), KXTRUE);
}

// Sizes the string once by the upper bound (one wide character per byte), then lowers
// the count to what the decoder wrote. When that storage cannot be had the string is
// left unchanged and the result is KXERR.
KXRESULT KxWString::SetUTF8String(const char *utf8)
{
    if (utf8 == nullptr) {
        Set(nullptr);
        return KXOK;
    }
    const long n = (long)strlen(utf8) + 1;
    if (Array::Alloc(n, KXFALSE) != KXOK) {
        return KXERR;
    }
    Array::Alloc(KxUTF8ToWChar(n, GetArray(), utf8), KXTRUE);
    return KXOK;
}

KxString KxWString::GetUTF8String(void) const
{
    KxString utf8;
    utf8.EncodeUTF8(Txt());
    return utf8;
}
