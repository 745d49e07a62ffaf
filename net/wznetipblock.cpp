/*
 * Matches client addresses against a text file of patterns and reads and writes that file as a
 * list. A line is split at its dots into four fields, each compared with one number of the
 * address, and the first matching line blocks it. The list functions don't interpret the lines, so
 * comments and malformed ones survive an edit.
 */
#include "net/wznetipblock.h"

#include <string>

#include "base/kxtextinputstream.h"
#include "os/kxfileio.h"

// A field is compared as its leading decimal digits after leading blanks (none reads 0), so
// "10 " and "010" match 10; a number too long for the address never matches.
static bool FieldMatches(const std::string &field, unsigned int number)
{
    size_t at = field.find_first_not_of(' ');
    if (at == std::string::npos) {
        return number == 0;
    }
    if (field[at] == '*') {
        return true;
    }
    unsigned long value = 0;
    for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at) {
        value = value * 10 + (unsigned long)(field[at] - '0');
        // Tested after each digit, so a long run of digits stops here before a 64-bit value could
        // wrap.
        if (value > 0xffffffffUL) {
            return false;
        }
    }
    // Whatever follows the digits is ignored, so "10x" also matches 10.
    return value == number;
}

bool WzNetIpBlockLineMatches(const char *line, const unsigned int address[4])
{
    std::string field[4];
    int n = 0;  // the field being read
    for (const char *c = line; c != nullptr && *c != 0 && *c != '#'; ++c) {
        if (*c == '.') {
            // Checked before field[n] is used again: a fourth dot would otherwise lead to
            // field[4], past the array.
            if (++n >= 4) {
                return false;
            }
        } else {
            field[n] += *c;
        }
    }
    if (line == nullptr || line[0] == 0 || n != 3) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!FieldMatches(field[i], address[i])) {
            return false;
        }
    }
    return true;
}

bool WzNetIsBlockedAddress(const wchar_t *fileName, const unsigned int address[4])
{
    KxFileIO::File file(fileName, "r");
    if (file.Fp() == nullptr) {
        return false;
    }
    KxTextFileInputStream in(file.Fp());
    KxString line;
    while (in.Gets(line) != nullptr) {
        if (WzNetIpBlockLineMatches(line.Txt(), address)) {
            return true;
        }
    }
    return false;
}

KxArray<KxString> WzNetReadIpBlockList(const wchar_t *fileName)
{
    KxArray<KxString> list;
    KxFileIO::File file(fileName, "r");
    if (file.Fp() != nullptr) {
        KxTextFileInputStream in(file.Fp());
        KxString line;
        while (in.Gets(line) != nullptr) {
            list.AppendItem(line);
        }
    }
    return list;
}

KXBOOL WzNetWriteIpBlockList(const wchar_t *fileName, const KxArray<KxString> &list)
{
    KxFileIO::ReplacingFile file;
    if (file.Open(fileName) == nullptr) {
        return KXFALSE;
    }
    for (long i = 0; i < (long)list.GetN(); ++i) {
        if (fprintf(file.Fp(), "%s\n", list[i].Txt()) < 0) {
            // Leaving without Commit keeps the existing file in place.
            return KXFALSE;
        }
    }
    return file.Commit() == KXOK ? KXTRUE : KXFALSE;
}
