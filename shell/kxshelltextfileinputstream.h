#ifndef KX_SHELL_KXSHELLTEXTFILEINPUTSTREAM_H
#define KX_SHELL_KXSHELLTEXTFILEINPUTSTREAM_H

#include <cstdio>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"

// Reads the lines of an open file for the mesh loaders that take a whole file: the lines are
// those KxTextFileInputStream hands out (without their trailing carriage returns and line
// feeds, of any length, zero bytes kept), but the file is read in large blocks, and a line
// can be looked at where it lies in the block, without a copy.
// The stream reads ahead of the lines it has handed out. When it goes, it sets a file that
// can seek back to just after the last line handed out, so that the file's position is
// where a line-by-line read would have left it; the end-of-file and error flags of the file
// then tell the end of the lines from a read error. A line that cannot be held ends the
// lines too; LineLost() tells that case. One thread at a time.
class KxShellTextFileInputStream : public KxTextInputStream {
public:
    explicit KxShellTextFileInputStream(FILE *fp);  // reads fp (owned by the caller) from its position on
    ~KxShellTextFileInputStream() override;         // gives the unread bytes back to a seekable file
    KxShellTextFileInputStream(const KxShellTextFileInputStream &) = delete;
    KxShellTextFileInputStream &operator=(const KxShellTextFileInputStream &) = delete;

    using KxTextInputStream::Gets;
    const char *Gets(KxString &line) override;  // the next line copied into line; null at the end
    const char *NextLine(long &length);         // the next line in the stream's block (length bytes, then a zero), valid until the next read; null at the end
    KXBOOL LineLost(void) const;                // a line too long for memory ended the lines

private:
    KXRESULT Refill(void);                                        // moves the unread bytes to the front and reads more after them; KXERR when no byte came
    const char *TakeLine(long lineEnd, long next, long &length);  // hands out the bytes from begin to lineEnd, then begins at next

    FILE *fp;
    KxArray<char> block;    // bytes read from the file; its count is its room
    long begin = 0;         // first unread byte of the block
    long end = 0;           // past the last byte read into the block
    KXBOOL lost = KXFALSE;  // a line could not be held
};

#endif
