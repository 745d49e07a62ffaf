#ifndef WZ_APP_TESTS_STDERRCAPTURE_SUPPORT_H
#define WZ_APP_TESTS_STDERRCAPTURE_SUPPORT_H

#include <string>

// Points the user directory at a temporary directory while it lives (the same one for the
// whole process), so that what a test prints through wzStderr lands in an emptied error file
// there instead of the user's, and turns wzStderr's message boxes off. Take() returns what was printed since the last
// Take (or since the capture began). One capture at a time; main thread only.
class WzStderrCapture {
public:
    WzStderrCapture();
    ~WzStderrCapture();
    WzStderrCapture(const WzStderrCapture &) = delete;
    WzStderrCapture &operator=(const WzStderrCapture &) = delete;

    std::string Take(void);  // the error file's text added since the last Take

private:
    std::string errFile;
    size_t taken = 0;  // bytes of the error file already returned
    bool oldNoMessageBox = false;
};

#endif
