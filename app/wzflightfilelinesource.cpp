/*
 * Passes on lines of the inner stream through a copy held in last, so that a line can be given
 * twice without rewinding that stream. PutBack only raises a flag, which the next Gets consumes,
 * and the line number moves back and forward with them. EndsUnfinishedBlock builds on both: it
 * tests the first word, reports, then puts the line back.
 */
#include "app/wzflightfilelinesource.h"

#include <cstring>

#include "base/kxprintf.h"

WzFlightFileLineSource::WzFlightFileLineSource(KxTextInputStream &lines, const char *fileName) : lines(lines)
{
    this->fileName.Set(fileName != nullptr ? fileName : "");
}

const char *WzFlightFileLineSource::Gets(KxString &line)
{
    if (putBack == KXTRUE) {
        putBack = KXFALSE;
        ++lineNumber;
        line.Set(last.Txt());
        return line.Txt();
    }
    if (lines.Gets(last) == nullptr) {
        // With nothing valid in last, a PutBack after the end does nothing, so the old line cannot
        // reappear.
        lastIsValid = KXFALSE;
        endOfFile = KXTRUE;
        line.Set(nullptr);
        return nullptr;
    }
    lastIsValid = KXTRUE;
    ++lineNumber;
    line.Set(last.Txt());
    return line.Txt();
}

void WzFlightFileLineSource::PutBack(void)
{
    if (lastIsValid == KXTRUE && putBack != KXTRUE) {
        putBack = KXTRUE;
        --lineNumber;
    }
}

long long WzFlightFileLineSource::GetLineNumber(void) const
{
    return lineNumber;
}

const char *WzFlightFileLineSource::GetFileName(void) const
{
    return fileName.Txt();
}

void WzFlightFileLineSource::SetEnclosingKeywords(const char *const keywords[])
{
    this->keywords = keywords;
}

KXBOOL WzFlightFileLineSource::IsEnclosingKeyword(const char *line) const
{
    if (keywords == nullptr || line == nullptr) {
        return KXFALSE;
    }
    const char *word = line + strspn(line, " \t");
    const size_t length = strcspn(word, " \t\r\n");
    if (length == 0) {
        return KXFALSE;
    }
    for (const char *const *keyword = keywords; *keyword != nullptr; ++keyword) {
        // The word is not null-terminated, so lengths are compared first; strncmp alone would let
        // "AB" match a keyword "ABC".
        if (strlen(*keyword) == length && strncmp(*keyword, word, length) == 0) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL WzFlightFileLineSource::EndsUnfinishedBlock(const char *line, const char *endLine)
{
    if (IsEnclosingKeyword(line) != KXTRUE) {
        return KXFALSE;
    }
    // Printed before PutBack, which lowers lineNumber; afterwards the message would name the
    // preceding line.
    KxErrOut("%s line %lld: %s missing before this line\n", fileName.Txt(), lineNumber, endLine);
    PutBack();
    return KXTRUE;
}
