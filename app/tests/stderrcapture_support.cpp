#include "app/tests/stderrcapture_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/shared/wzfilename.h"
#include "app/wzstdio.h"
#include "base/kxstring.h"
#include "os/tests/ostest_support.h"

namespace {

// The error file's name is fixed by its first use in a process, so every capture of the
// process shares one temporary directory, made by the first and removed at exit with what the
// tests wrote there (the user directory points at it while a capture lives), by the process
// that made it: a forked death test's child that ends with exit() leaves it to its parent.
std::string captureDir;
pid_t captureDirMaker = 0;

void RemoveCaptureDir(void)
{
    if (captureDirMaker == getpid()) {
        KxTestRemoveTree(captureDir);
    }
}

}  // namespace

WzStderrCapture::WzStderrCapture()
{
    if (captureDir.empty()) {
        char pattern[] = "/tmp/kx_stderr_XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            captureDir = pattern;
            captureDirMaker = getpid();
            atexit(RemoveCaptureDir);
        }
    }
    const std::wstring wide(captureDir.begin(), captureDir.end());
    WzOverrideUserDir(wide.c_str());
    errFile = KxWString(WzGetErrFile()).GetUTF8String().Txt();
    FILE *fp = fopen(errFile.c_str(), "w");
    if (fp != nullptr) {
        fclose(fp);
    }
    oldNoMessageBox = wzStderr.noMessageBox == KXTRUE;
    wzStderr.noMessageBox = KXTRUE;
}

WzStderrCapture::~WzStderrCapture()
{
    wzStderr.noMessageBox = oldNoMessageBox ? KXTRUE : KXFALSE;
    WzOverrideUserDir(nullptr);
}

std::string WzStderrCapture::Take(void)
{
    const std::string text = KxTestReadFile(errFile);
    if (text.size() < taken) {  // the first error of the run emptied the file
        taken = 0;
    }
    const std::string fresh = text.substr(taken);
    taken = text.size();
    return fresh;
}
