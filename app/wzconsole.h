#ifndef WZ_APP_WZCONSOLE_H
#define WZ_APP_WZCONSOLE_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"

// The program's console, wzConsole: a KxPrintf whose texts become lines. It keeps the
// newest 256 lines (the 257th reuses the oldest) and writes each line, trimmed of its
// trailing blanks and control characters and ended by one line feed, to the standard
// output. Drawing the lines in the window is not part of this form. Main thread only.
class WzScreenMessage : public KxPrintf {
public:
    enum { MAX_LINE = 256 };

    WzScreenMessage();
    ~WzScreenMessage() override;

    // Adding lines
    void Output(char *text) override;          // UTF-8 text (null: an empty line) becomes the newest line
    virtual void Output(const wchar_t *text);  // wide text (null: an empty line) becomes the newest line
    void ReplaceLastLine(const char *text);    // the newest line becomes the text; with no line, Output
    void Clear(void);                          // removes every line

    // Reading lines
    long GetNumLine(void) const;               // lines kept, at most MAX_LINE
    const wchar_t *GetLine(long index) const;  // line index, 0 the oldest kept; null out of range

private:
    KxWString &NewLine(void);    // the line to fill: a new one, or the oldest once MAX_LINE exist
    void Keep(KxWString &line);  // trims the line and writes it to the standard output
    KxWString &Newest(void);     // the newest line; there is one

    KxArray<KxWString> line;  // a ring of up to MAX_LINE lines
    long oldest = 0;          // index in line of the oldest kept line
};

extern WzScreenMessage wzConsole;

#endif
