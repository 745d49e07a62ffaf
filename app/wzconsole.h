#ifndef WZ_APP_WZCONSOLE_H
#define WZ_APP_WZCONSOLE_H

#include "base/kxdefs.h"
#include "base/kxlistallocator.h"
#include "base/kxlistcontainer.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"

class KxBitmap;
class WzGuiDialog;

// One line of the console.
class WzScreenMessageString {
public:
    KxWString str;
};

// The program's console, wzConsole: a KxPrintf whose texts become lines, shown in the window
// during start-up and on the menu screen. It keeps the newest 256 lines (from the 256th on,
// adding a line reuses the oldest one, so a console that has filled once allocates no more
// line items); each line is trimmed of its trailing blanks and control characters (codes 0
// to 32) and also written, ended by one line feed, to the standard output, so a run without
// a visible window keeps its progress trace. With autoFlush on, a new line asks the window
// for a repaint, and replacing the last line or clearing redraws the console at once.
// Drawing uses window pixels, y down: the newest line at the bottom, 20 pixels from the left
// edge. Main thread only.
class WzScreenMessage : public KxPrintf {
public:
    enum { MAX_LINE = 256 };

    WzScreenMessage();
    ~WzScreenMessage() override;
    WzScreenMessage(const WzScreenMessage &) = delete;
    WzScreenMessage &operator=(const WzScreenMessage &) = delete;

    // Adding lines
    void Output(char *text) override;          // UTF-8 text (null: an empty line) becomes the newest line
    virtual void Output(const wchar_t *text);  // wide text (null: an empty line) becomes the newest line
    void ReplaceLastLine(const char *text);    // the newest line becomes the text; with no line, Output
    void Clear(void);                          // removes every line

    // Drawing (the window's OpenGL context)
    void Draw(const KxBitmap *picture) const;  // into the current frame: lines, input line, picture, dialog; no clear, no swap
    void Show(const KxBitmap *picture) const;  // clears to black, draws and swaps; nothing while no window is open

    // Settings
    void SetAutoFlush(KXBOOL sw);  // KXTRUE (the default): repaint after each change
    KXBOOL GetAutoFlush(void) const { return autoFlush; }
    WzGuiDialog *GetDialog(void) const { return dialog; }
    void SetDialog(WzGuiDialog *dlg);        // drawn over the console; not owned; null for none
    void SetInputLine(const wchar_t *text);  // the line being typed, drawn in green below the lines; null or empty for none

    // Reading lines
    long GetNumLine(void) const;               // lines kept, at most MAX_LINE
    const wchar_t *GetLine(long index) const;  // line index, 0 the oldest kept; null out of range

private:
    typedef KxListItem<WzScreenMessageString> LineItem;
    WzScreenMessageString *NewLine(void);  // the line to fill: a new one, or the oldest moved to the end; null when out of memory
    void Keep(KxWString &line);            // trims the line and writes it to the standard output

    KXBOOL autoFlush = KXTRUE;
    KxListAllocator<WzScreenMessageString> lineAllocator;  // blocks of MAX_LINE items
    KxListContainer<WzScreenMessageString> lineList;       // oldest first
    WzGuiDialog *dialog = nullptr;                         // not owned
    KxWString inputLine;
};

extern WzScreenMessage wzConsole;

#endif
