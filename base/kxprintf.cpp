#include "base/kxprintf.h"

#include <cstdio>

KxPrintf *KxPrintf::def = nullptr;
KXBOOL KxPrintf::masterSwitch = KXTRUE;

KXBOOL KxClassOutputError = KXTRUE;
KXBOOL KxDiagnosticOutput = KXFALSE;

namespace {

// Formats into buf (KXPRINTF_BUFFER_SIZE bytes), cutting a longer text at the buffer's
// end. Returns the number of characters in buf, 0 when the format cannot be formatted.
int FormatInto(char *buf, const char *fmt, va_list args)
{
    int len = vsnprintf(buf, KXPRINTF_BUFFER_SIZE, fmt, args);
    if (len < 0) {
        buf[0] = 0;
        return 0;
    }
    return len < KXPRINTF_BUFFER_SIZE ? len : KXPRINTF_BUFFER_SIZE - 1;
}

void WriteToStandardOutput(const char *text, int len)
{
    fwrite(text, 1, (size_t)len, stdout);
}

// Formats to the standard output while the switch is on; the result is the number of
// characters written, 0 when off.
int FormatToStandardOutput(KXBOOL on, const char *fmt, va_list args)
{
    if (on != KXTRUE) {
        return 0;
    }
    char buf[KXPRINTF_BUFFER_SIZE];
    int len = FormatInto(buf, fmt, args);
    WriteToStandardOutput(buf, len);
    return len;
}

}  // namespace

KxPrintf::KxPrintf() : sw(KXTRUE) {}

KxPrintf::KxPrintf(const char *fmt, ...) : sw(KXTRUE)
{
    if ((def != nullptr && def->sw != KXTRUE) || masterSwitch != KXTRUE) {
        return;
    }
    va_list args;
    va_start(args, fmt);
    PrintThroughDefault(fmt, args);
    va_end(args);
}

KxPrintf::KxPrintf(int, const char *fmt, ...) : sw(KXTRUE)
{
    va_list args;
    va_start(args, fmt);
    PrintThroughDefault(fmt, args);
    va_end(args);
}

KxPrintf::~KxPrintf() {}

void KxPrintf::PrintThroughDefault(const char *fmt, va_list args)
{
    char buf[KXPRINTF_BUFFER_SIZE];
    int len = FormatInto(buf, fmt, args);
    if (def != nullptr) {
        def->Output(buf);
    } else {
        WriteToStandardOutput(buf, len);
    }
}

void KxPrintf::Output(char *text)
{
    fputs(text, stdout);
}

int KxPrintf::Printf(const char *fmt, ...)
{
    if (sw != KXTRUE || masterSwitch != KXTRUE) {
        return 0;
    }
    char buf[KXPRINTF_BUFFER_SIZE];
    va_list args;
    va_start(args, fmt);
    int len = FormatInto(buf, fmt, args);
    va_end(args);
    Output(buf);
    return len;
}

void KxPrintf::SetSwitch(KXBOOL on)
{
    sw = on;
}

KXBOOL KxPrintf::GetSwitch(void) const
{
    return sw;
}

void KxPrintf::SetDefault(void)
{
    def = this;
}

void KxPrintf::ResetDefault(void)
{
    def = nullptr;
}

KxPrintf *KxPrintf::GetDefault(void)
{
    return def;
}

int KxErrOut(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    int len = FormatToStandardOutput(KxClassOutputError, fmt, args);
    va_end(args);
    return len;
}

int KxDiagOut(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    int len = FormatToStandardOutput(KxDiagnosticOutput, fmt, args);
    va_end(args);
    return len;
}

void KxTurnOnErrorOutput(void)
{
    KxClassOutputError = KXTRUE;
}

void KxTurnOffErrorOutput(void)
{
    KxClassOutputError = KXFALSE;
}

void KxTurnOnDiagnosticOutput(void)
{
    KxDiagnosticOutput = KXTRUE;
}

void KxTurnOffDiagnosticOutput(void)
{
    KxDiagnosticOutput = KXFALSE;
}
