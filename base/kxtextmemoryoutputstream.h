#ifndef KX_BASE_KXTEXTMEMORYOUTPUTSTREAM_H
#define KX_BASE_KXTEXTMEMORYOUTPUTSTREAM_H

#include "base/kxdefs.h"
#include "base/kxsegmentedarray.h"
#include "base/kxstring.h"
#include "base/kxtextoutputstream.h"

// Collects text as lines in memory: line feeds start new lines and are not stored, every
// other character (carriage returns included) is. The line count includes the line being
// built: "abc" gives 1 line, "abc\n" gives 2, the second empty. Line i is item i of the
// segmented-array base; lines never move once made. When memory runs out the report is
// made, the result is KXERR and the lines already made stay intact.
class KxTextMemoryOutputStream : public KxTextOutputStream, public KxSegmentedArray<KxString, 8> {
public:
    KxTextMemoryOutputStream() = default;  // no lines

    using KxTextOutputStream::Puts;                 // the string form: Puts of its text
    KXRESULT Puts(const char *text) override;       // appends text by the line rule
    KXRESULT Printf(const char *fmt, ...) override  // formats the whole text, then Puts
        __attribute__((format(printf, 2, 3)));

    long long GetNumLine() const { return GetN(); }  // number of lines
    KxString *NewLine();                             // appends an empty line and makes it current; null when out of memory
    KxString *GetCurrentLine();                      // the current line, made when there is none
    void CleanUp();                                  // no lines, current line 0

private:
    long long current = 0;  // index of the line being built
};

#endif
