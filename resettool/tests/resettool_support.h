#ifndef WZ_RESETTOOL_TESTS_RESETTOOL_SUPPORT_H
#define WZ_RESETTOOL_TESTS_RESETTOOL_SUPPORT_H

#include <functional>
#include <map>
#include <string>

// The reset tool's tests remove karvelon's files from the places its file-name functions
// find: the documents route under HOME, and the program directory as the common directory.
// A test program therefore runs as a copy of itself in a temporary program directory with a
// temporary HOME: its main calls RunInTemporaryProgramDirectory, which starts the copy
// (passing the arguments on), waits for it, removes the directory and returns its status.
// In the copy it runs the tests. KARVELON_RESET_TEST_ROOT then names the directory, which
// holds "program/" (the copy's directory) and "home/".
int RunInTemporaryProgramDirectory(int argc, char **argv);
std::string TestRoot(void);  // KARVELON_RESET_TEST_ROOT

// Every entry below a directory, links not followed: its path relative to the directory,
// mapped to what it is: "dir", "link -> <target>", "file <mode> <content>" (a file above 64 KiB by its size) or "other".
std::map<std::string, std::string> SnapshotTree(const std::string &dir);

// Runs the function in a child process and returns what it returned: for what may happen
// once only in a process (ending the tool).
std::string RunInChild(const std::function<std::string()> &function);

// Runs the function in a child process as an unprivileged user (nobody) when this process
// is the superuser, who may remove a file from a read-only directory; otherwise as this
// user. Returns what the function returned, or "" with skipped set when the child could not
// drop its privileges.
std::string RunWithoutPrivileges(const std::function<std::string()> &function, bool &skipped);

#endif
