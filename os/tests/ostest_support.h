#ifndef KX_OS_TESTS_OSTEST_SUPPORT_H
#define KX_OS_TESTS_OSTEST_SUPPORT_H

// Helpers of the os tests: a fresh temporary directory removed with its contents, whole
// files as byte strings, and scoped changes of the environment and the working directory.

#include <string>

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
