/*
 * Runs KxOpenURL against fake xdg-open and gnome-open scripts and checks which one ran, with which
 * arguments and with what result. FakeOpeners puts the scripts in a temporary directory and makes
 * that directory the whole PATH, so no opener installed on the machine can be reached. Each script
 * leaves a record that Argv splits back into an argument vector. The record is read right after
 * the call, so an opener must be done writing when KxOpenURL returns.
 */
#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "os/kxopenurl.h"
#include "os/tests/ostest_support.h"

namespace {
// A directory that is the whole executable search path, holding fake openers that record
// their name and their arguments (each ended by a zero byte) into a file of their own.
class FakeOpeners {
public:
    FakeOpeners() : path("PATH", tmp.Path().c_str()) {}

    // The exit status is what the script reports after recording; a mode without execute bits
    // gives a program that is found but cannot be started.
    void Add(const std::string &program, int exitStatus, mode_t mode = 0755)
    {
        // The interpreter has an absolute path because PATH names just the temporary directory.
        // The zero byte after each argument keeps spaces, quotes and empty arguments apart, which
        // a newline or blank could not do.
        const std::string script = "#!/bin/sh\n"
                                   "{ printf '%s\\0' \"$0\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > '" +
                                   Record(program) + "'\nexit " + std::to_string(exitStatus) + "\n";
        KxTestWriteFile(tmp.Join(program), script);
        // A file made by an ofstream has no execute bits, so the mode has to be set afterwards.
        chmod(tmp.Join(program).c_str(), mode);
    }

    // The recorded argument vector; empty when the program did not run.
    std::vector<std::string> Argv(const std::string &program) const
    {
        std::vector<std::string> argv;
        const std::string recorded = KxTestReadFile(Record(program));
        // An empty argument survives the split: the bytes "p", 0, 0 give "p" and "".
        for (size_t top = 0; top < recorded.size();) {
            const size_t end = recorded.find('\0', top);
            argv.push_back(recorded.substr(top, end - top));
            top = end + 1;
        }
        return argv;
    }

    std::string Program(const std::string &program) const { return tmp.Join(program); }

private:
    std::string Record(const std::string &program) const { return tmp.Join(program + ".argv"); }

    KxTestDir tmp;
    // Declared after tmp because its initializer uses tmp's path. Destruction runs the other way
    // round, so PATH is restored before the directory goes.
    KxTestEnv path;
};
}  // namespace

TEST(OpenURL, TheAddressArrivesAsOneArgumentByteForByte)
{
    const char *urls[] = {
        "https://example.com/a?b=1&c=2",
        "document/english.html",
        "a b  c",
        "x; touch pwned; \"q\" 'r' $HOME `id` $(id) | > < * \\",
        "-dash first",
        "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9.html",
        "",
    };
    for (const char *url : urls) {
        SCOPED_TRACE(url);
        FakeOpeners openers;
        openers.Add("xdg-open", 0);
        openers.Add("gnome-open", 0);
        EXPECT_EQ(KXOK, KxOpenURL(url));
        // For the empty address the vector still has two elements, the program and "", so dropping
        // an empty argument would be noticed.
        EXPECT_EQ((std::vector<std::string>{openers.Program("xdg-open"), url}), openers.Argv("xdg-open"));
        EXPECT_TRUE(openers.Argv("gnome-open").empty());
    }
}

TEST(OpenURL, AnOpenerThatFailsStillCountsAsStarted)
{
    FakeOpeners openers;
    openers.Add("xdg-open", 3);
    openers.Add("gnome-open", 0);
    EXPECT_EQ(KXOK, KxOpenURL("https://example.com/"));
    // Two entries are the program's own path and the address.
    EXPECT_EQ(2u, openers.Argv("xdg-open").size());
    EXPECT_TRUE(openers.Argv("gnome-open").empty());
}

TEST(OpenURL, TheSecondOpenerRunsWhenTheFirstCannotBeStarted)
{
    const struct {
        const char *name;
        bool xdgPresent;
        mode_t xdgMode;
        bool gnomePresent;
        KXRESULT result;
    } cases[] = {
        {"only the second", false, 0, true, KXOK},
        {"first not executable", true, 0644, true, KXOK},
        {"neither", false, 0, false, KXERR},
        {"first not executable, no second", true, 0644, false, KXERR},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeOpeners openers;
        if (c.xdgPresent) {
            openers.Add("xdg-open", 0, c.xdgMode);
        }
        if (c.gnomePresent) {
            openers.Add("gnome-open", 0);
        }
        EXPECT_EQ(c.result, KxOpenURL("document/control.html"));
        // Holds in every row, since xdg-open is either absent or lacks its execute bits.
        EXPECT_TRUE(openers.Argv("xdg-open").empty());
        const std::vector<std::string> expected = {openers.Program("gnome-open"), "document/control.html"};
        EXPECT_EQ(c.gnomePresent ? expected : std::vector<std::string>{}, openers.Argv("gnome-open"));
    }
}
