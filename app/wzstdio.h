#ifndef WZ_APP_WZSTDIO_H
#define WZ_APP_WZSTDIO_H

#include "base/kxdefs.h"
#include "base/kxprintf.h"

// The simulator's two text sinks. wzStdout writes to the standard output and shows the text
// in a "MESSAGE" box; wzStderr, through which every error the user must see is printed,
// keeps the run's errors in the error file (the first error of a run empties it, later ones
// are appended) and shows each in an "ERROR" box (WzMessageBox, which answers by itself in
// unattended runs). Main thread only.
class WzStdout : public KxPrintf {
public:
    static const char *const ClassName;  // "WzStdout"
    KXBOOL noMessageBox = KXFALSE;       // KXTRUE: the standard output only

    void Output(char *text) override;
    virtual const char *WhatItIs(void) const;
};

class WzStderr : public KxPrintf {
public:
    static const char *const ClassName;  // "WzStderr"
    KXBOOL noMessageBox = KXFALSE;       // KXTRUE: no message box
    KXBOOL firstOutput = KXTRUE;         // until the first error of the run has opened the error file

    void Output(char *text) override;
    virtual const char *WhatItIs(void) const;
};

extern WzStdout wzStdout;
extern WzStderr wzStderr;

void WzClearConsoleWindow(void);                    // escape "[2J", escape "[0;0H"
void WzResetConsoleWindowCursorPosition(void);      // escape "[0;0H"
void WzSetConsoleCursorLocation(int row, int col);  // escape "[row;colH" and a line end

#endif
