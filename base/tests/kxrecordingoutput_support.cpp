#include "kxrecordingoutput.h"

KxRecordingOutput::KxRecordingOutput() : before(KxStreamSink::Install(this)) {}

KxRecordingOutput::~KxRecordingOutput()
{
    KxStreamSink::Install(before);
}

void KxRecordingOutput::Receive(KXSTREAM, const char *text, int length)
{
    std::lock_guard<std::mutex> hold(lock);
    recorded.append(text, (size_t)length);
}

std::string KxRecordingOutput::Take(void)
{
    std::lock_guard<std::mutex> hold(lock);
    std::string taken;
    taken.swap(recorded);
    return taken;
}

std::string KxRecordingOutput::Text(void) const
{
    std::lock_guard<std::mutex> hold(lock);
    return recorded;
}
