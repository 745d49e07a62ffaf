#include "base/kxtextinputstream.h"

#include <string.h>
#include <sys/stat.h>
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

KXBOOL KxTextInputStream::ReadFailed(void) const
{
    return KXFALSE;
}

const char *KxTextInputStream::NextLine(long &length)
{
    const char *text = Gets(held);
    length = (text != nullptr ? (long)held.Strlen() : 0);
    return text;
}

namespace {

const long FirstBlockSize = 1L << 18;  // bytes; a block doubles while a line fills more than half of it

// The first block: FirstBlockSize, or room for what is left of a smaller regular file, so
// that a short file costs a short block and is read whole by the first read.
long FirstBlockFor(FILE *fp)
{
    struct stat status;
    if (fstat(fileno(fp), &status) != 0 || !S_ISREG(status.st_mode)) {
        return FirstBlockSize;
    }
    const off_t at = ftello(fp);
    if (at < 0 || status.st_size < at || FirstBlockSize <= status.st_size - at) {
        return FirstBlockSize;
    }
    return (long)(status.st_size - at) + 2;  // the zero, and a byte more so that the first read meets the end
}

}  // namespace

KxTextFileInputStream::KxTextFileInputStream(FILE *fp) : fp(fp) {}

KxTextFileInputStream::~KxTextFileInputStream()
{
    if (fp != nullptr && begin < end) {
        fseeko(fp, -(off_t)(end - begin), SEEK_CUR);
    }
}

KXBOOL KxTextFileInputStream::LineLost(void) const
{
    return lost;
}

KXBOOL KxTextFileInputStream::ReadFailed(void) const
{
    return (lost == KXTRUE || (fp != nullptr && ferror(fp) != 0)) ? KXTRUE : KXFALSE;
}

// The unread bytes move to the front of the block, which then has room for at least as many
// again and a zero after them. KXERR when the file gave no byte (its end, met now or by an
// earlier read, or an error) or the block could not grow (lost is then set).
KXRESULT KxTextFileInputStream::Refill(void)
{
    if (feof(fp) != 0) {  // the end was read: no byte will come, however large the block
        return KXERR;
    }
    if (0 < begin) {
        memmove(block.GetArray(), block.GetArray() + begin, (size_t)(end - begin));
        end -= begin;
        begin = 0;
    }
    if (block.GetN() - 1 - end < block.GetN() / 2) {
        const long size = (block.GetN() == 0 ? FirstBlockFor(fp) : block.GetN() * 2);
        if (block.Alloc(size, KXTRUE) != KXOK) {
            lost = KXTRUE;
            return KXERR;
        }
    }
    const size_t got = fread(block.GetArray() + end, 1, (size_t)(block.GetN() - 1 - end), fp);
    end += (long)got;
    return 0 < got ? KXOK : KXERR;
}

// The line from begin to lineEnd; the next one starts at next. Its trailing carriage
// returns go, a zero follows it (the block always has a byte after what was read).
const char *KxTextFileInputStream::TakeLine(long lineEnd, long next, long &length)
{
    char *line = block.GetArray() + begin;
    long n = lineEnd - begin;
    begin = next;
    while (0 < n && line[n - 1] == '\r') {
        --n;
    }
    line[n] = 0;
    length = n;
    return line;
}

// A line ends at a line feed. Bytes after the last line feed are a line of their own only
// when the file ended without an error.
const char *KxTextFileInputStream::NextLine(long &length)
{
    length = 0;
    if (fp == nullptr || endOfFile == KXTRUE) {
        endOfFile = KXTRUE;
        return nullptr;
    }
    long scanned = begin;  // the bytes from begin up to here hold no line feed
    for (;;) {
        const char *text = block.GetArray();
        const char *feed = (scanned < end ? (const char *)memchr(text + scanned, '\n', (size_t)(end - scanned)) : nullptr);
        if (feed != nullptr) {
            const long at = (long)(feed - text);
            return TakeLine(at, at + 1, length);
        }
        scanned = end - begin;  // where the unread bytes end once Refill has moved them to the front
        if (Refill() != KXOK) {
            break;
        }
    }
    if (lost == KXTRUE || ferror(fp) != 0 || begin == end) {
        endOfFile = KXTRUE;
        return nullptr;
    }
    return TakeLine(end, end, length);
}

const char *KxTextFileInputStream::Gets(KxString &line)
{
    long length;
    const char *text = NextLine(length);
    if (text == nullptr || line.KxString::Array::Set(length + 1, text) != KXOK) {
        lost = (text != nullptr ? KXTRUE : lost);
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
