/*
 * Checks that WzChangeToProgramDir moves the process to the directory of its own executable and
 * prints where it went.
 */
#include "platform/wzprogramdir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "base/tests/kxrecordingoutput.h"

namespace {

std::string ProgramDirectory()
{
    char path[PATH_MAX];
    // readlink adds no terminating zero, so one byte is held back for it.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) {
        return std::string();
    }
    path[n] = 0;
    std::string file(path);
    return file.substr(0, file.rfind('/'));
}

std::string WorkingDirectory()
{
    char *cwd = getcwd(nullptr, 0);
    std::string result(cwd != nullptr ? cwd : "");
    free(cwd);
    return result;
}

TEST(ProgramDirTest, ChangesToTheDirectoryOfTheProgramAndSaysSo)
{
    // Starting from the root makes the change visible, whatever directory the test was started in.
    ASSERT_EQ(chdir("/"), 0);
    const std::string expected = ProgramDirectory();
    ASSERT_FALSE(expected.empty());

    KxRecordingOutput recorded;
    WzChangeToProgramDir();
    const std::string printed = recorded.Take();

    EXPECT_EQ(WorkingDirectory(), expected);
    EXPECT_EQ(printed, "Changed to " + expected + "\n");
}

}  // namespace
