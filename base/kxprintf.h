#ifndef KX_BASE_KXPRINTF_H
#define KX_BASE_KXPRINTF_H

#include <cstdarg>

#include "base/kxdefs.h"
#include "base/kxexceptionhandler.h"
#include "base/kxloopcounter.h"

// Formatted text output. Every printing call formats into a buffer of its own of
// KXPRINTF_BUFFER_SIZE bytes; a longer text is cut at the end of that buffer.
// The switches and the default object are plain globals: set them, if at all, before
// worker threads run.
//
// Every text that this header's functions write to the standard output or the standard
// error (the base Output, the printing constructors while no default object is set,
// KxErrOut, KxDiagOut and KxStreamOut) passes through one process-wide end point, the
// installed KxStreamSink, together with the stream it is meant for; with no sink installed
// it is written to that stream. The switches decide before the end point: a silenced text
// reaches no sink. Texts that a KxPrintf of its own Output keeps do not reach the end point.

enum { KXPRINTF_BUFFER_SIZE = 4096 };

enum KXSTREAM {
    KXSTDOUT = 1,  // the standard output
    KXSTDERR = 2   // the standard error
};

// The end point of the output. Install and remove a sink while no other thread prints;
// Receive may be called from any thread at once.
class KxStreamSink {
public:
    virtual ~KxStreamSink();

    virtual void Receive(KXSTREAM stream, const char *text, int length) = 0;  // a text of length characters meant for stream

    static KxStreamSink *Install(KxStreamSink *sink);  // makes sink the end point (null: the real streams); returns the one before
    static KxStreamSink *GetInstalled(void);           // the installed sink, or null
};

class KxPrintf {
public:
    KxPrintf();                              // an output object, switched on
    explicit KxPrintf(const char *fmt, ...)  // prints at once through the default output, obeying the switches
        __attribute__((format(printf, 2, 3)));
    KxPrintf(int always, const char *fmt, ...)  // prints at once through the default output, ignoring the switches
        __attribute__((format(printf, 3, 4)));
    virtual ~KxPrintf();

    virtual void Output(char *text);  // receives each formatted text; the base writes it to the standard output
    int Printf(const char *fmt, ...)  // formats and hands the text to Output; 0 when switched off
        __attribute__((format(printf, 2, 3)));

    void SetSwitch(KXBOOL on);     // switches this object on (KXTRUE) or off
    KXBOOL GetSwitch(void) const;  // this object's switch

    void SetDefault(void);              // makes this object the process-wide default output
    static void ResetDefault(void);     // clears the default output
    static KxPrintf *GetDefault(void);  // the default output, or null

    static KxPrintf *def;        // the process-wide default output, null at start
    static KXBOOL masterSwitch;  // KXTRUE at start; anything else silences every Printf

private:
    void PrintThroughDefault(const char *fmt, va_list args);

    KXBOOL sw;  // this object's on/off switch
};

int KxErrOut(const char *fmt, ...)  // error output to the standard output while error output is on
    __attribute__((format(printf, 1, 2)));
int KxDiagOut(const char *fmt, ...)  // diagnostic output to the standard output while diagnostics are on
    __attribute__((format(printf, 1, 2)));
int KxStreamOut(KXSTREAM stream, const char *fmt, ...)  // output to the given stream, regardless of every switch and of the default
    __attribute__((format(printf, 2, 3)));
void KxTurnOnErrorOutput(void);        // KxClassOutputError = KXTRUE
void KxTurnOffErrorOutput(void);       // KxClassOutputError = KXFALSE
void KxTurnOnDiagnosticOutput(void);   // KxDiagnosticOutput = KXTRUE
void KxTurnOffDiagnosticOutput(void);  // KxDiagnosticOutput = KXFALSE

extern KXBOOL KxClassOutputError;  // KXTRUE at start
extern KXBOOL KxDiagnosticOutput;  // KXFALSE at start

#endif
