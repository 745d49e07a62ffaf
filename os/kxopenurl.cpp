// Starts "xdg-open", or "gnome-open" when that cannot be started, along the executable
// search path with the address as one argument vector element.

#include <errno.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include "os/kxopenurl.h"

extern char **environ;

namespace {
// KXOK when the program was started and its end awaited.
KXRESULT RunAndWait(const char *program, const char *url)
{
    char *argv[] = {const_cast<char *>(program), const_cast<char *>(url), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        return KXERR;
    }
    int status;
    while (pid != waitpid(pid, &status, 0)) {
        if (EINTR != errno) {
            return KXERR;
        }
    }
    return KXOK;
}
}  // namespace

KXRESULT KxOpenURL(const char *url)
{
    if (RunAndWait("xdg-open", url) == KXOK) {
        return KXOK;
    }
    return RunAndWait("gnome-open", url);
}
