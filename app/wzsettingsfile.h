#ifndef WZ_APP_WZSETTINGSFILE_H
#define WZ_APP_WZSETTINGSFILE_H

#include <cstdio>

#include "base/kxdefs.h"
#include "base/kxstring.h"

// What the settings files of the simulator (flight settings, program options, network
// settings) share. Reading: whole lines of any length, split into words (blanks and tabs
// separate them, a double-quoted word keeps its blanks), counted for the messages.
// Writing: a missing configuration directory is created (one level) before the file is
// given up, and a write that fails is reported with the file's name. One thread at a time.
class WzSettingsFileReader {
public:
    explicit WzSettingsFileReader(int maxNumWord);  // a line gives at most this many words
    ~WzSettingsFileReader();
    WzSettingsFileReader(const WzSettingsFileReader &) = delete;
    WzSettingsFileReader &operator=(const WzSettingsFileReader &) = delete;

    KXRESULT Open(const wchar_t *fn);     // KXERR when the file does not open for reading
    KXBOOL NextLine(void);                // reads and splits the next line; KXFALSE at the end of the file
    int GetNumWord(void) const;           // words of the line
    const char *Word(int i) const;        // word i of the line; null past the last
    void ReportUnknown(void) const;       // "<file>:<line>: unrecognized setting <word>; line skipped"
    void ReportBadValue(void) const;      // "<file>:<line>: bad value for <word>; line skipped"
    long long GetLineNumber(void) const;  // of the last line read, from 1

private:
    FILE *fp = nullptr;
    KxString fileName;  // UTF-8, for the messages
    KxString line;
    int maxNumWord;
    int ac = 0;
    char **av;
    long long lineNumber = 0;
};

FILE *WzOpenSettingsFileForWriting(const wchar_t *fn);      // "w"; creates the file's directory (one level) when it is missing; reports a failure
KXRESULT WzCloseSettingsFile(FILE *fp, const wchar_t *fn);  // closes; KXERR and a report when something was not written

const char *WzFlagWord(KXBOOL flag);  // "TRUE", "FALSE", or "UNKNOWNBOOL" for KXUNDECIDED

#endif
