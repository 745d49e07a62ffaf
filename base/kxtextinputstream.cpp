#include "base/kxtextinputstream.h"

#include <stdlib.h>
#include <sys/types.h>

KxString KxTextInputStream::Gets()
{
    KxString line;
    Gets(line);
    return line;
}

KxString KxTextInputStream::Fgets()
{
    return Gets();
}

KxTextFileInputStream::~KxTextFileInputStream()
{
    free(buffer);
}

namespace {

// Drops the line feeds and carriage returns that end the n bytes of text and puts the
// terminator after what is left; returns its length.
long CutLineEnd(char *text, long n)
{
    while (0 < n && (text[n - 1] == '\n' || text[n - 1] == '\r')) {
        --n;
    }
    text[n] = 0;
    return n;
}

}  // namespace

// getline reads one whole line of any length, zero bytes included, into a block that grows
// as needed and stays for the next line; the line leaves it in one copy. A read error and a
// line that cannot be held end the lines as the end of the file does (the file's flags
// tell them apart).
const char *KxTextFileInputStream::Gets(KxString &line)
{
    const ssize_t n = (fp != nullptr ? getline(&buffer, &capacity, fp) : -1);
    if (n < 0 || line.KxString::Array::Set(CutLineEnd(buffer, (long)n) + 1, buffer) != KXOK) {
        line.Set(nullptr);
        endOfFile = KXTRUE;
        return nullptr;
    }
    return line.Txt();
}

KxTextMemoryInputStream::KxTextMemoryInputStream(const char *const lines[]) : kind(1), texts(lines) {}

KxTextMemoryInputStream::KxTextMemoryInputStream(KxConstArrayMask<KxString> lines) : kind(2), strings(lines) {}

const char *KxTextMemoryInputStream::Gets(KxString &line)
{
    const char *source = nullptr;
    bool available = false;
    if (kind == 1) {
        available = texts != nullptr && texts[next] != nullptr;
        source = available ? texts[next] : nullptr;
    } else {
        available = next < strings.GetN();
        source = available ? strings[next].Txt() : nullptr;
    }
    if (!available) {
        line.Set(nullptr);
        endOfFile = KXTRUE;
        return nullptr;
    }
    ++next;
    line.Set(source);
    return line.Txt();
}
