#ifndef WZ_APP_WZFLIGHTFILELINESOURCE_H
#define WZ_APP_WZFLIGHTFILELINESOURCE_H

#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"

// The lines of a flight file as the flight-file reader and the readers of its blocks take
// them: whole lines from another text stream (a file or lines in memory), counted, with one
// line of look-back. The flight-file reader names its own keywords; a block reader that
// meets one of them before its end line has met a block without its end: it says so, gives
// the line back and returns, so the flight-file reader reads that line next.
//
// The inner stream and the keyword table must outlive the source. One thread at a time.
class WzFlightFileLineSource : public KxTextInputStream {
public:
    WzFlightFileLineSource(KxTextInputStream &lines, const char *fileName);  // reads lines; fileName names it in messages

    // Lines
    using KxTextInputStream::Gets;
    const char *Gets(KxString &line) override;  // the line given back, else the next line; null at the end
    void PutBack(void);                         // the last line given comes again with the next Gets
    long long GetLineNumber(void) const;        // number (from 1) of the last line given; 0 before the first
    const char *GetFileName(void) const;        // the name given at construction

    // Block ends
    void SetEnclosingKeywords(const char *const keywords[]);            // the flight-file reader's keywords, null-terminated; null: none
    KXBOOL IsEnclosingKeyword(const char *line) const;                  // the line's first word is one of them
    KXBOOL EndsUnfinishedBlock(const char *line, const char *endLine);  // if so: message naming endLine, line given back, KXTRUE

private:
    KxTextInputStream &lines;
    KxString fileName;
    KxString last;                          // the last line given
    KXBOOL lastIsValid = KXFALSE;           // last holds a line (not the end)
    KXBOOL putBack = KXFALSE;               // the next Gets gives last again
    long long lineNumber = 0;               // of the last line given
    const char *const *keywords = nullptr;  // enclosing keywords, null-terminated
};

#endif
