#include "base/kxprintf.h"

#include <atomic>
#include <cstdio>
#include <cstring>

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

std::atomic<KxStreamSink *> installedSink(nullptr);

// The end point of every text meant for a real stream.
void WriteToStream(KXSTREAM stream, const char *text, int len)
{
    KxStreamSink *sink = installedSink.load(std::memory_order_acquire);
    if (sink != nullptr) {
        sink->Receive(stream, text, len);
    } else {
        fwrite(text, 1, (size_t)len, KXSTDERR == stream ? stderr : stdout);
    }
}

// Formats to the stream while the switch is on; the result is the number of characters
// written, 0 when off.
int FormatToStream(KXBOOL on, KXSTREAM stream, const char *fmt, va_list args)
{
    if (on != KXTRUE) {
        return 0;
    }
    char buf[KXPRINTF_BUFFER_SIZE];
    int len = FormatInto(buf, fmt, args);
    WriteToStream(stream, buf, len);
    return len;
}

}  // namespace

KxStreamSink::~KxStreamSink() {}

KxStreamSink *KxStreamSink::Install(KxStreamSink *sink)
{
    return installedSink.exchange(sink, std::memory_order_acq_rel);
}

KxStreamSink *KxStreamSink::GetInstalled(void)
{
    return installedSink.load(std::memory_order_acquire);
}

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
        WriteToStream(KXSTDOUT, buf, len);
    }
}

void KxPrintf::Output(char *text)
{
    WriteToStream(KXSTDOUT, text, (int)strlen(text));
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
    int len = FormatToStream(KxClassOutputError, KXSTDOUT, fmt, args);
    va_end(args);
    return len;
}

int KxDiagOut(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    int len = FormatToStream(KxDiagnosticOutput, KXSTDOUT, fmt, args);
    va_end(args);
    return len;
}

int KxStreamOut(KXSTREAM stream, const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    int len = FormatToStream(KXTRUE, stream, fmt, args);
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
