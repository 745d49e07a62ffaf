#ifndef KX_BASE_KXTEXTOUTPUTSTREAM_H
#define KX_BASE_KXTEXTOUTPUTSTREAM_H

#include <stdio.h>

#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxtextstream.h"

// Where writers of text files send their text. Each operation reports whether the text was
// handed on completely.
class KxTextOutputStream : public KxTextStream {
public:
    ~KxTextOutputStream() override;
    virtual KXRESULT Puts(const char *text) = 0;                                              // writes the text
    virtual KXRESULT Puts(const KxString &text);                                              // writes the string
    virtual KXRESULT Printf(const char *fmt, ...) __attribute__((format(printf, 2, 3))) = 0;  // writes formatted text
};

// A stream over a file opened by the caller, who also closes it. Remembers whether any
// write failed, so that a writer can report a full disk after the last line.
class KxTextFileOutputStream : public KxTextOutputStream {
public:
    explicit KxTextFileOutputStream(FILE *fp);  // writes to fp
    KXRESULT Puts(const char *text) override;   // writes the text
    using KxTextOutputStream::Puts;
    KXRESULT Printf(const char *fmt, ...) override __attribute__((format(printf, 2, 3)));  // writes formatted text
    KXBOOL WriteFailed(void) const;                                                        // some write failed so far

private:
    FILE *fp;       // not owned
    KXBOOL failed;  // a write failed
};

#endif
