#include "base/kxexit.h"

#include <cstdio>
#include <cstdlib>

namespace {

void (*exitCleanUp)(void) = nullptr;
bool cleaningUp = false;  // KxExit from inside the clean-up ends at once

}  // namespace

void KxSetExitCleanUp(void (*cleanUp)(void))
{
    exitCleanUp = cleanUp;
}

void KxExit(int status)
{
    if (!cleaningUp && exitCleanUp != nullptr) {
        cleaningUp = true;
        exitCleanUp();
    }
    fflush(stdout);
    fflush(stderr);
    exit(status);
}
