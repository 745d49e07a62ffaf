#include "kxrecordingoutput.h"

KxRecordingOutput::KxRecordingOutput() : before(KxStreamSink::Install(this)) {}

KxRecordingOutput::~KxRecordingOutput()
{
    KxStreamSink::Install(before);
}

void KxRecordingOutput::Receive(KXSTREAM stream, const char *text, int length)
{
    std::lock_guard<std::mutex> hold(lock);
    recorded.append(text, (size_t)length);
    (KXSTDERR == stream ? recordedStandardError : recordedStandardOutput).append(text, (size_t)length);
}

std::string KxRecordingOutput::Take(void)
{
    std::lock_guard<std::mutex> hold(lock);
    std::string taken;
    taken.swap(recorded);
    recordedStandardOutput.clear();
    recordedStandardError.clear();
    return taken;
}

std::string KxRecordingOutput::Text(void) const
{
    std::lock_guard<std::mutex> hold(lock);
    return recorded;
}

std::string KxRecordingOutput::Text(KXSTREAM stream) const
{
    std::lock_guard<std::mutex> hold(lock);
    return KXSTDERR == stream ? recordedStandardError : recordedStandardOutput;
}
