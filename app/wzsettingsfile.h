#ifndef WZ_APP_WZSETTINGSFILE_H
#define WZ_APP_WZSETTINGSFILE_H

#include <cstdio>

#include "app/wzkeywordtable.h"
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

// Reads on to the next line with words whose first word begins a keyword of rows (the first
// such row, as the program option and network readers match their keywords) and answers its
// row; a line of another first word is reported (ReportUnknown) and skipped. Null at the end.
template <class Owner, size_t n>
const WzKeywordRow<Owner> *WzNextKeywordLine(WzSettingsFileReader &reader, const WzKeywordRow<Owner> (&rows)[n])
{
    while (reader.NextLine() == KXTRUE) {
        if (reader.GetNumWord() == 0) {
            continue;
        }
        const WzKeywordRow<Owner> *row = WzFindKeywordBeginning(rows, reader.Word(0));
        if (row != nullptr) {
            return row;
        }
        reader.ReportUnknown();
    }
    return nullptr;
}

// Writes every row of a settings keyword table to fn (WzWriteRows), the file opened as
// WzOpenSettingsFileForWriting opens it; KXERR, reported, when it cannot be written.
template <class Owner, size_t n, class BehaviourWriter>
KXRESULT WzSaveSettingsRows(const wchar_t *fn, const WzKeywordRow<Owner> (&rows)[n], const Owner &owner, BehaviourWriter writeBehaviour)
{
    FILE *fp = WzOpenSettingsFileForWriting(fn);
    if (fp == nullptr) {
        return KXERR;
    }
    WzWriteRows(rows, owner, fp, writeBehaviour);
    return WzCloseSettingsFile(fp, fn);
}

const char *WzFlagWord(KXBOOL flag);  // "TRUE", "FALSE", or "UNKNOWNBOOL" for KXUNDECIDED

// Readers of a settings value, for the keyword tables (app/wzkeywordtable.h): each reads the
// first word after the keyword, and KXERR when there is none.
KXRESULT WzReadTruthWord(KXBOOL &value, int numWord, const char *const word[]);    // KxStrToBool: TRUE, true, True, FALSE...; another word KXUNDECIDED
KXRESULT WzReadFlagWord(KXBOOL &value, int numWord, const char *const word[]);     // WzGetBool: begins with TRUE or FALSE in any case; KXERR else
KXRESULT WzReadLeadingInteger(int &value, int numWord, const char *const word[]);  // atoi: the digits it begins with, 0 without
KXRESULT WzReadLeadingReal(double &value, int numWord, const char *const word[]);  // atof: the number it begins with, 0 without
KXRESULT WzReadLengthWord(double &value, int numWord, const char *const word[]);   // WzGetLength: metres from a unit word; KXERR else
KXRESULT WzReadText(KxString &value, int numWord,
                    const char *const word[]);  // the word as it stands; KXERR for one with a double quote, which WzWriteQuoted cannot write back

// Writers of a settings line, "KEYWORD value".
void WzWriteTrueFalse(FILE *fp, const char *keyword, const KXBOOL &value);  // TRUE, or FALSE for any other value
void WzWriteFlagWord(FILE *fp, const char *keyword, const KXBOOL &value);   // TRUE, FALSE or UNKNOWNBOOL
void WzWriteInteger(FILE *fp, const char *keyword, const int &value);       // %d
void WzWriteReal(FILE *fp, const char *keyword, const double &value);       // %lf
void WzWriteQuoted(FILE *fp, const char *keyword, const KxString &value);   // "text", double quotes round it

#endif
