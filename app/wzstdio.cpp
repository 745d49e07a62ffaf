/*
 * Routes formatted text to the console or the error file, then to a message box unless
 * noMessageBox is set, and moves the console cursor with ANSI escape sequences.
 */
#include "app/wzstdio.h"

#include <cstdio>

#include "app/shared/wzfilename.h"
#include "app/wzmessagebox.h"
#include "os/kxfileio.h"

const char *const WzStdout::ClassName = "WzStdout";
const char *const WzStderr::ClassName = "WzStderr";

WzStdout wzStdout;
WzStderr wzStderr;

void WzStdout::Output(char *text)
{
    // Passed through "%s" so that a percent sign in the text is not read as a conversion.
    KxStreamOut(KXSTDOUT, "%s", text);
    if (noMessageBox != KXTRUE) {
        WzMessageBox(text, "MESSAGE");
    }
}

const char *WzStdout::WhatItIs(void) const
{
    return ClassName;
}

void WzStderr::Output(char *text)
{
    // Opened and closed for each message, so no text waits in a buffer between errors.
    FILE *fp = KxFileIO::Fopen(WzGetErrFile(), firstOutput == KXTRUE ? "w" : "a");
    firstOutput = KXFALSE;
    if (fp != nullptr) {
        fputs(text, fp);
        fclose(fp);
    }
    if (noMessageBox != KXTRUE) {
        WzMessageBox(text, "ERROR");
    }
}

const char *WzStderr::WhatItIs(void) const
{
    return ClassName;
}

void WzClearConsoleWindow(void)
{
    KxStreamOut(KXSTDOUT, "\033[2J\033[0;0H");
}

void WzResetConsoleWindowCursorPosition(void)
{
    KxStreamOut(KXSTDOUT, "\033[0;0H");
}

void WzSetConsoleCursorLocation(int row, int col)
{
    KxStreamOut(KXSTDOUT, "\033[%d;%dH\n", row, col);
}
