#ifndef KX_OS_TESTS_OSTEST_SUPPORT_H
#define KX_OS_TESTS_OSTEST_SUPPORT_H

// Helpers of the os tests: a fresh temporary directory removed with its contents, whole
// files as byte strings, and scoped changes of the environment and the working directory.

#include <string>
#include <vector>

void KxTestRemoveTree(const std::string &path);  // removes path and everything below it, if it is there

class KxTestDir {
public:
    KxTestDir();   // a fresh directory below TMPDIR (or /tmp), its path canonical
    ~KxTestDir();  // removes it and everything below it

    const std::string &Path(void) const;              // the directory, without trailing '/'
    std::string Join(const std::string &name) const;  // Path() + "/" + name

private:
    std::string path;
};

void KxTestWriteFile(const std::string &path, const std::string &bytes);  // creates or replaces the file
std::string KxTestReadFile(const std::string &path);                      // whole content; "" when it does not open
bool KxTestExists(const std::string &path);                               // lstat succeeds
std::vector<std::string> KxTestListDir(const std::string &dir);           // the names in dir but "." and "..", sorted

// Makes every write of the process beyond maxBytes of a file fail (EFBIG, as on a full
// disk) until the end of the scope: the file-size limit lowered, SIGXFSZ ignored.
class KxTestFileSizeLimit {
public:
    explicit KxTestFileSizeLimit(long maxBytes);
    ~KxTestFileSizeLimit();
    KxTestFileSizeLimit(const KxTestFileSizeLimit &) = delete;
    KxTestFileSizeLimit &operator=(const KxTestFileSizeLimit &) = delete;

private:
    unsigned long long oldCur = 0, oldMax = 0;  // the limit before
    void (*oldHandler)(int) = nullptr;          // SIGXFSZ's handler before
};

// Sets (or with a null value unsets) an environment variable until the end of the scope.
class KxTestEnv {
public:
    KxTestEnv(const char *name, const char *value);
    ~KxTestEnv();

private:
    std::string name;
    bool wasSet;
    std::string oldValue;
};

// Restores the working directory at the end of the scope.
class KxTestCwdGuard {
public:
    KxTestCwdGuard();
    ~KxTestCwdGuard();

private:
    int fd;  // open descriptor of the saved directory
};

#endif
