/*
 * Implements the helpers that the os tests share: temporary directories, whole-file access, and
 * guards that change process state and put it back. The guards save the old state in the
 * constructor and restore it in the destructor, so nested ones unwind in reverse order.
 * Environment, working directory, file-size limit and signal handler belong to the whole process,
 * so a guard affects all of its threads.
 */
#include "os/tests/ostest_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <ftw.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {
int RemoveOne(const char *path, const struct stat *, int, struct FTW *)
{
    // remove() takes files as well as empty directories. Its result is ignored and 0 returned so
    // that one stubborn entry does not end the walk.
    remove(path);
    return 0;
}
}  // namespace

void KxTestRemoveTree(const std::string &path)
{
    // FTW_DEPTH visits the contents before their directory, which must be empty to be removed.
    // FTW_PHYS does not follow symbolic links, so a link goes but its target stays.
    nftw(path.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
}

KxTestDir::KxTestDir()
{
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && tmp[0] != 0 ? tmp : "/tmp") + "/kxostest.XXXXXX";
    // mkdtemp writes the chosen name over the X characters, hence the writable buffer.
    if (mkdtemp(&pattern[0]) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    // Resolves symbolic links in TMPDIR, so that the path can be compared with one the system
    // reports. The buffer comes from malloc.
    char *real = realpath(pattern.c_str(), nullptr);
    path = real;
    free(real);
}

KxTestDir::~KxTestDir()
{
    KxTestRemoveTree(path);
}

const std::string &KxTestDir::Path(void) const
{
    return path;
}

std::string KxTestDir::Join(const std::string &name) const
{
    return path + "/" + name;
}

void KxTestWriteFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string KxTestReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool KxTestExists(const std::string &path)
{
    struct stat status;
    // lstat does not follow a link, so a dangling symbolic link counts as existing.
    return lstat(path.c_str(), &status) == 0;
}

KxTestEnv::KxTestEnv(const char *name, const char *value) : name(name)
{
    const char *old = getenv(name);
    wasSet = old != nullptr;
    if (wasSet) {
        // Copied before the change below, as setenv may invalidate the pointer getenv gave.
        oldValue = old;
    }
    if (value != nullptr) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

KxTestEnv::~KxTestEnv()
{
    if (wasSet) {
        setenv(name.c_str(), oldValue.c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
}

// A descriptor, unlike a saved path, still leads back when the directory has been renamed.
KxTestCwdGuard::KxTestCwdGuard() : fd(open(".", O_RDONLY | O_DIRECTORY)) {}

KxTestCwdGuard::~KxTestCwdGuard()
{
    if (0 <= fd) {
        if (fchdir(fd) != 0) {
            perror("fchdir");
        }
        close(fd);
    }
}

std::vector<std::string> KxTestListDir(const std::string &dir)
{
    std::vector<std::string> names;
    DIR *d = opendir(dir.c_str());
    if (d == nullptr) {
        return names;
    }
    while (const dirent *e = readdir(d)) {
        const std::string name(e->d_name);
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

KxTestFileSizeLimit::KxTestFileSizeLimit(long maxBytes)
{
    struct rlimit lim;
    getrlimit(RLIMIT_FSIZE, &lim);
    oldCur = lim.rlim_cur;
    oldMax = lim.rlim_max;
    // The signal's default action ends the process, so it is ignored before the limit drops.
    oldHandler = signal(SIGXFSZ, SIG_IGN);
    // Just the soft limit is lowered; with the hard limit untouched, the destructor may raise it
    // again without privileges.
    lim.rlim_cur = (rlim_t)maxBytes;
    setrlimit(RLIMIT_FSIZE, &lim);
}

KxTestFileSizeLimit::~KxTestFileSizeLimit()
{
    struct rlimit lim;
    lim.rlim_cur = (rlim_t)oldCur;
    lim.rlim_max = (rlim_t)oldMax;
    setrlimit(RLIMIT_FSIZE, &lim);
    signal(SIGXFSZ, oldHandler);
}
