/*
 * Reads settings files line by line, converts words to values and writes values back as keyword
 * lines. After Open, each NextLine replaces the current words, and Word and the report methods
 * refer to that line. Writing starts with WzOpenSettingsFileForWriting, goes through the line
 * writers, which return no result, and ends with WzCloseSettingsFile, where a failed write shows
 * up.
 */
#include "app/wzsettingsfile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/kxprintf.h"
#include "base/kxstringutil.h"
#include "os/kxfileio.h"
#include "scenery/wzunit.h"

WzSettingsFileReader::WzSettingsFileReader(int maxNumWord) : maxNumWord(maxNumWord), av(new char *[maxNumWord + 1]) {}

WzSettingsFileReader::~WzSettingsFileReader()
{
    if (fp != nullptr) {
        fclose(fp);
    }
    // Frees only the pointer array; the words lie in the buffer of line.
    delete[] av;
}

KXRESULT WzSettingsFileReader::Open(const wchar_t *fn)
{
    fp = KxFileIO::Fopen(fn, "r");
    fileName.EncodeUTF8(fn);
    return fp != nullptr ? KXOK : KXERR;
}

KXBOOL WzSettingsFileReader::NextLine(void)
{
    // Cleared first, so that no words of the previous line remain once the end of the file is
    // reached.
    ac = 0;
    if (fp == nullptr || line.Fgets(fp) == nullptr) {
        return KXFALSE;
    }
    ++lineNumber;
    // The words point into the line, which stays until the next line is read.
    if (KxArguments(&ac, av, maxNumWord, (char *)line.Txt()) != KXOK) {
        // A line that cannot be split still answers KXTRUE, but with no words, so
        // WzNextKeywordLine passes over it without a report.
        ac = 0;
    }
    return KXTRUE;
}

int WzSettingsFileReader::GetNumWord(void) const
{
    return ac;
}

const char *WzSettingsFileReader::Word(int i) const
{
    return (0 <= i && i < ac) ? av[i] : nullptr;
}

void WzSettingsFileReader::ReportUnknown(void) const
{
    KxErrOut("%s:%lld: unrecognized setting %s; line skipped\n", fileName.Txt(), lineNumber, ac > 0 ? av[0] : "");
}

void WzSettingsFileReader::ReportBadValue(void) const
{
    KxErrOut("%s:%lld: bad value for %s; line skipped\n", fileName.Txt(), lineNumber, ac > 0 ? av[0] : "");
}

long long WzSettingsFileReader::GetLineNumber(void) const
{
    return lineNumber;
}

FILE *WzOpenSettingsFileForWriting(const wchar_t *fn)
{
    FILE *fp = KxFileIO::Fopen(fn, "w");
    // Only a missing path leads to creating a directory; another cause goes straight to the
    // report.
    if (fp == nullptr && errno == ENOENT) {
        KxWString dir(fn);
        // For "a/b/option.cfg" the search stops at index 3 and "a/b" is created; a name without a
        // slash ends at 0 and creates nothing.
        long slash = dir.Strlen() - 1;
        while (slash > 0 && dir[slash] != L'/') {
            --slash;
        }
        if (slash > 0) {
            dir.Set(slash, L'\0');
            KxFileIO::MkDir(dir.Txt());
            fp = KxFileIO::Fopen(fn, "w");
        }
    }
    if (fp == nullptr) {
        KxErrOut("Cannot write %s (%s)\n", KxWString(fn).GetUTF8String().Txt(), strerror(errno));
    }
    return fp;
}

KXRESULT WzCloseSettingsFile(FILE *fp, const wchar_t *fn)
{
    // The error flag must be read before fclose ends the stream. fclose can fail as well, when it
    // flushes buffered output.
    const bool failed = (ferror(fp) != 0);
    if (fclose(fp) != 0 || failed) {
        KxErrOut("Cannot write %s\n", KxWString(fn).GetUTF8String().Txt());
        return KXERR;
    }
    return KXOK;
}

const char *WzFlagWord(KXBOOL flag)
{
    return flag == KXTRUE ? "TRUE" : flag == KXFALSE ? "FALSE" : "UNKNOWNBOOL";
}

KXRESULT WzReadTruthWord(KXBOOL &value, int numWord, const char *const word[])
{
    return WzConvertFirstWord(value, numWord, word, KxStrToBool);
}

KXRESULT WzReadFlagWord(KXBOOL &value, int numWord, const char *const word[])
{
    // The count is tested first, so word[0] is not touched when the keyword stands alone.
    return numWord < 1 ? KXERR : WzGetBool(value, word[0]);
}

KXRESULT WzReadLeadingInteger(int &value, int numWord, const char *const word[])
{
    return WzConvertFirstWord(value, numWord, word, atoi);
}

KXRESULT WzReadLeadingReal(double &value, int numWord, const char *const word[])
{
    return WzConvertFirstWord(value, numWord, word, atof);
}

KXRESULT WzReadLengthWord(double &value, int numWord, const char *const word[])
{
    return numWord < 1 ? KXERR : WzGetLength(value, word[0]);
}

KXRESULT WzReadText(KxString &value, int numWord, const char *const word[])
{
    return numWord < 1 || strchr(word[0], '"') != nullptr ? KXERR : value.Set(word[0]);
}

void WzWriteTrueFalse(FILE *fp, const char *keyword, const KXBOOL &value)
{
    fprintf(fp, "%s %s\n", keyword, WzTrueFalseString(value));
}

void WzWriteFlagWord(FILE *fp, const char *keyword, const KXBOOL &value)
{
    fprintf(fp, "%s %s\n", keyword, WzFlagWord(value));
}

void WzWriteInteger(FILE *fp, const char *keyword, const int &value)
{
    fprintf(fp, "%s %d\n", keyword, value);
}

void WzWriteReal(FILE *fp, const char *keyword, const double &value)
{
    // Six decimals are kept: 0.1234567 is written as 0.123457.
    fprintf(fp, "%s %lf\n", keyword, value);
}

void WzWriteQuoted(FILE *fp, const char *keyword, const KxString &value)
{
    // The quotes keep a text with blanks together as one word when NextLine splits the line again.
    fprintf(fp, "%s \"%s\"\n", keyword, value.Txt());
}
