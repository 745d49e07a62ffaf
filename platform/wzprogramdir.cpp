#include "platform/wzprogramdir.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/kxprintf.h"

namespace {

const char *ChangeDirErrorName(int error)
{
    switch (error) {
    case ENOENT:
        return "ENOENT";
    case EIO:
        return "EIO";
    case EBADF:
        return "EBADF";
    case ENOMEM:
        return "ENOMEM";
    case EACCES:
        return "EACCES";
    case EFAULT:
        return "EFAULT";
    case ENOTDIR:
        return "ENOTDIR";
    case ENAMETOOLONG:
        return "ENAMETOOLONG";
    case ELOOP:
        return "ELOOP";
    default:
        return nullptr;
    }
}

void ChangeToDirectoryOf(char *programFile)
{
    // The directory part ends at the last '/' after the first character, so that a program
    // in the root directory changes to "/".
    char *lastSlash = nullptr;
    for (char *c = programFile + 1; *c != 0; ++c) {
        if (*c == '/') {
            lastSlash = c;
        }
    }
    if (lastSlash != nullptr) {
        *lastSlash = 0;
    }
    if (chdir(programFile) != 0) {
        const char *name = ChangeDirErrorName(errno);
        if (name != nullptr) {
            KxPrintf("%s\n", name);
        }
    }
}

}  // namespace

void WzChangeToProgramDir(void)
{
    char programFile[4095];
    const ssize_t length = readlink("/proc/self/exe", programFile, sizeof(programFile));
    if (length < 0) {
        KxPrintf("Cannot find the program file.\n");
    } else if ((size_t)length >= sizeof(programFile)) {
        KxPrintf("Current process file name too long.\n");
    } else {
        programFile[length] = 0;
        ChangeToDirectoryOf(programFile);
    }
    char *cwd = getcwd(nullptr, 0);
    KxPrintf("Changed to %s\n", cwd != nullptr ? cwd : "");
    free(cwd);
}
