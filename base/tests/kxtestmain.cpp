// The main of a folder's test program, which holds the tests of all its test files. CTest
// runs the program once per file, as "--kx_test_file=<name>_test.cpp": only the tests
// defined in that file run, each file in a process of its own as when it was a program of
// its own. An explicit --gtest_filter (a death test's child, a developer's own run) is left
// as given. Every test program deals parallel rebuilds out to the same number of tasks on
// any machine (pictureTaskCount).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "base/kxtask.h"

namespace {

const char fileOption[] = "--kx_test_file=";
// A mesh's drawing buffer holds its triangles in an order that follows the task count, and
// where two faces lie at one depth the first drawn shows: the reference pictures were drawn
// with eight tasks, so a machine with another thread count must draw them the same way.
const int pictureTaskCount = 8;

// True when the path names the file: equal to it, or ending in "/" and the file's name.
bool IsFile(const char *path, const std::string &file)
{
    const size_t length = strlen(path);
    if (length < file.size() || file.compare(0, std::string::npos, path + length - file.size()) != 0) {
        return false;
    }
    return length == file.size() || path[length - file.size() - 1] == '/';
}

// The gtest filter that selects every test defined in the file; empty, with a message, when
// there is none or when a test of another file has the same name (the filter would run both).
std::string FilterOfFile(const std::string &file)
{
    std::set<std::string> own, others;
    const ::testing::UnitTest &unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite &suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo &test = *suite.GetTestInfo(j);
            const std::string name = std::string(test.test_suite_name()) + "." + test.name();
            (IsFile(test.file(), file) ? own : others).insert(name);
        }
    }
    std::string filter;
    for (const std::string &name : own) {
        if (others.count(name) != 0) {
            fprintf(stderr, "the test %s of %s has the name of a test of another file\n", name.c_str(), file.c_str());
            return std::string();
        }
        filter += (filter.empty() ? "" : ":") + name;
    }
    if (filter.empty()) {
        fprintf(stderr, "no test is defined in %s\n", file.c_str());
    }
    return filter;
}

}  // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    KxSetParallelTaskCount(pictureTaskCount);
    std::string file;
    for (int i = 1; i < argc; ++i) {
        if (strncmp(argv[i], fileOption, sizeof(fileOption) - 1) == 0) {
            file = argv[i] + sizeof(fileOption) - 1;
        } else {
            fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (!file.empty() && GTEST_FLAG_GET(filter) == "*") {
        const std::string filter = FilterOfFile(file);
        if (filter.empty()) {
            return 1;
        }
        GTEST_FLAG_SET(filter, filter);
    }
    return RUN_ALL_TESTS();
}
