#ifndef KX_BASE_KXTEXTINPUTSTREAM_H
#define KX_BASE_KXTEXTINPUTSTREAM_H

#include <cstdio>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxtextstream.h"

// Hands out one line at a time; at the end every read gives none, an empty string and the
// end-of-file flag. A line can be taken as a copy (Gets) or where the stream holds it
// (NextLine); a stream that holds no lines of its own hands out a copy it keeps.
class KxTextInputStream : public KxTextStream {
public:
    virtual const char *Gets(KxString &line) = 0;   // the next line into line; its text, or null at the end
    virtual const char *NextLine(long &length);     // the next line (length bytes, then a zero), valid until the next read; null at the end
    KxString Gets();                                // the next line as a new string, empty at the end
    KxString Fgets();                               // the same as Gets()
    KXBOOL EndOfFile() const { return endOfFile; }  // whether a read met the end
    virtual KXBOOL ReadFailed(void) const;          // whether a read error, not the end, ended the lines (KXFALSE in memory)

protected:
    KXBOOL endOfFile = KXFALSE;

private:
    KxString held;  // the line NextLine handed out through Gets
};

// Reads the lines of an open file; each line comes without its trailing carriage returns
// and line feeds, whatever its length, zero bytes kept in it (its text as a C string then
// ends at the first one). The file is read in large blocks, and NextLine hands a line out
// where it lies in the block, without a copy.
// The stream reads ahead of the lines it has handed out. When it goes, it sets a file that
// can seek back to just after the last line handed out, so that the file's position is
// where a line-by-line read would have left it (another stream or reader can go on from
// there); from a pipe the bytes read ahead are used up. While the stream lives, nothing
// else may read the file. The end-of-file and error flags of the file tell the end of the
// lines from a read error. A line that cannot be held ends the lines too; LineLost() tells
// that case. One thread at a time.
class KxTextFileInputStream : public KxTextInputStream {
public:
    explicit KxTextFileInputStream(FILE *fp);  // reads fp (owned by the caller) from its position on
    ~KxTextFileInputStream() override;         // gives the unread bytes back to a seekable file
    KxTextFileInputStream(const KxTextFileInputStream &) = delete;
    KxTextFileInputStream &operator=(const KxTextFileInputStream &) = delete;

    using KxTextInputStream::Gets;
    const char *Gets(KxString &line) override;    // the next line copied into line; null at the end
    const char *NextLine(long &length) override;  // the next line in the stream's block
    KXBOOL LineLost(void) const;                  // a line too long for memory ended the lines
    KXBOOL ReadFailed(void) const override;       // the file's error flag, or a lost line, ended the lines

private:
    KXRESULT Refill(void);                                        // moves the unread bytes to the front and reads more after them; KXERR when no byte came
    const char *TakeLine(long lineEnd, long next, long &length);  // hands out the bytes from begin to lineEnd, then begins at next

    FILE *fp;
    KxArray<char> block;    // bytes read from the file; its count is its room
    long begin = 0;         // first unread byte of the block
    long end = 0;           // past the last byte read into the block
    KXBOOL lost = KXFALSE;  // a line could not be held
};

// Walks lines already in memory, handing each out whole (nothing is removed from it):
// either a null-terminated array of texts or a read-only view of strings. The source must
// outlive the stream.
class KxTextMemoryInputStream : public KxTextInputStream {
public:
    explicit KxTextMemoryInputStream(const char *const texts[]);           // up to the first null entry
    explicit KxTextMemoryInputStream(KxConstArrayMask<KxString> strings);  // every string of the view

    using KxTextInputStream::Gets;
    const char *Gets(KxString &line) override;  // the next source line

private:
    int kind;                            // 1 texts, 2 strings
    long long next = 0;                  // index of the next line
    const char *const *texts = nullptr;  // kind 1
    KxConstArrayMask<KxString> strings;  // kind 2
};

#endif
