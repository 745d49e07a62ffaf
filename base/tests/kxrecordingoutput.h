#ifndef KX_BASE_TESTS_KXRECORDINGOUTPUT_H
#define KX_BASE_TESTS_KXRECORDINGOUTPUT_H

#include <mutex>
#include <string>

#include "base/kxprintf.h"

// Records, while it lives, every text that KxPrintf (all forms), KxErrOut, KxDiagOut and
// KxStreamOut write to the standard output or the standard error, in the order printed and
// from any thread; nothing reaches the real streams meanwhile. The switches keep their
// meaning: a silenced text is not recorded. Construction installs the recorder as the
// output's end point and destruction puts back the one before, so recorders nest (the inner
// one records while it lives). Create and destroy it while no other thread prints.
class KxRecordingOutput : public KxStreamSink {
public:
    KxRecordingOutput();
    ~KxRecordingOutput() override;
    KxRecordingOutput(const KxRecordingOutput &) = delete;
    KxRecordingOutput &operator=(const KxRecordingOutput &) = delete;

    void Receive(KXSTREAM stream, const char *text, int length) override;  // appends the text

    std::string Take(void);                   // what was recorded so far; the record starts again empty
    std::string Text(void) const;             // what was recorded so far, kept
    std::string Text(KXSTREAM stream) const;  // the part of it that was meant for stream, kept

private:
    KxStreamSink *before;  // the end point to put back
    mutable std::mutex lock;
    std::string recorded;
    std::string recordedStandardOutput;
    std::string recordedStandardError;
};

#endif
