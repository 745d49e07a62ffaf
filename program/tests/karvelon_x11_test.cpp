#include <gtest/gtest.h>

#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/shared/wzfilename.h"
#include "base/kxstring.h"
#include "os/tests/ostest_support.h"
#include "platform/tests/x11_support.h"
#include "render/wzopengl.h"

extern char **environ;

namespace {

// The waits for the program's window, lines and exit, in steps of 50 ms: two minutes, which
// a start on a loaded two-core machine can take.
const int karvelonWaitSteps = 2400;

std::string Utf8(const wchar_t *name)
{
    return KxWString(name).GetUTF8String().Txt();
}

// The user's flight settings hold a length without its unit.
void WriteFlightSettingsWithABareLength(void)
{
    const std::string config = Utf8(WzGetConfigFile());
    const std::string command = "mkdir -p '" + config.substr(0, config.rfind('/')) + "'";
    ASSERT_EQ(0, system(command.c_str()));
    FILE *fp = fopen(config.c_str(), "w");
    ASSERT_NE(nullptr, fp);
    fputs("VISIBILIT 5000\n", fp);
    ASSERT_EQ(0, fclose(fp));
}

// The options of a user who has switched the opening demonstration off, so that the program
// starts in the menu without a flight.
void WriteOptionsWithoutOpeningDemo(void)
{
    FILE *fp = fopen(Utf8(WzGetOptionFile()).c_str(), "w");
    ASSERT_NE(nullptr, fp);
    fputs("OPENDEMO FALSE\n", fp);
    ASSERT_EQ(0, fclose(fp));
}

// The window's place of the last run, where the test window table puts it.
X11TestWindowPlace WriteWindowSizeFile(void)
{
    const X11TestWindowPlace place = TestWindowPlace("Karvelon program test");
    FILE *fp = fopen(Utf8(WzGetWindowSizeFile()).c_str(), "w");
    EXPECT_NE(nullptr, fp);
    if (fp != nullptr) {
        fprintf(fp, "M %d %d %d %d\n", place.left, place.top, place.width, place.height);
        EXPECT_EQ(0, fclose(fp));
    }
    return place;
}

// The runs of karvelon share one home of their own, made for them and removed after them.
class Karvelon : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tmp.reset(new KxTestDir);
        home = tmp->Path();
        ASSERT_EQ(0, setenv("HOME", home.c_str(), 1));
        // Once karvelon has drawn, closing its display unloads the OpenGL driver, and the
        // driver's own cached blocks are then reported as leaks of a module that no
        // suppression can name. The program's leaks are looked for by the tests that run
        // the application object in their own process, where the driver stays loaded.
        const char *asan = getenv("ASAN_OPTIONS");
        const std::string options = std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";
        ASSERT_EQ(0, setenv("ASAN_OPTIONS", options.c_str(), 1));
    }
    static void TearDownTestSuite() { tmp.reset(); }
    static std::unique_ptr<KxTestDir> tmp;  // the home of the suite
    static std::string home;
};
std::unique_ptr<KxTestDir> Karvelon::tmp;
std::string Karvelon::home;

// karvelon under the test server: it opens its window where the window-size file of its
// configuration directory says, starts, runs its loop until the window manager's close
// request, then tears down once, in order, writes the window's place back and ends with
// status 0. The unit readers' message about the flight settings' bare length reaches the
// error file.
TEST_F(Karvelon, RunsUntilTheWindowIsClosed)
{
    const std::string out = home + "/out.txt";
    WriteFlightSettingsWithABareLength();
    WriteOptionsWithoutOpeningDemo();
    const X11TestWindowPlace place = WriteWindowSizeFile();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string program = KARVELON_PROGRAM;
    // The program's directory is the common directory of this build; its first-launch
    // record is not this test's to keep.
    const std::string commonRecord = program.substr(0, program.rfind('/')) + "/20181124";
    remove(commonRecord.c_str());
    std::string saveFlight = "-saveflight", flightFile = home + "/flight.dat";
    char *argv[] = {&program[0], &saveFlight[0], &flightFile[0], nullptr};
    pid_t pid = 0;
    ASSERT_EQ(0, posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ));
    posix_spawn_file_actions_destroy(&actions);

    X11TestClient client;
    Window window = 0;
    for (int i = 0; i < karvelonWaitSteps && window == 0; ++i) {
        window = client.FindWindow(WzMainWindowTitle());
        if (window == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ASSERT_NE(0u, window) << KxTestReadFile(out);
    for (int i = 0; i < karvelonWaitSteps && KxTestReadFile(out).find("Initialization Counter 8\n") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // started once the last step has run
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few passes of the menu
    XWindowAttributes attributes;
    ASSERT_NE(0, XGetWindowAttributes(client.GetDisplay(), window, &attributes));
    EXPECT_EQ(place.left, attributes.x);  // its parent is the screen's root: no window manager
    EXPECT_EQ(place.top, attributes.y);
    EXPECT_EQ(place.width, attributes.width);
    EXPECT_EQ(place.height, attributes.height);
    client.SendCloseRequest(window);
    XSync(client.GetDisplay(), False);

    int status = -1;
    for (int i = 0; i < karvelonWaitSteps; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::string text = KxTestReadFile(out);
    ASSERT_TRUE(WIFEXITED(status)) << text;
    EXPECT_EQ(0, WEXITSTATUS(status)) << text;
    EXPECT_NE(std::string::npos, text.find("KARVELON\nVERSION 20181124\nKRVVERSION 20180930\nNETVERSION 20180930\n")) << text;
    const size_t started = text.find("Initialization Counter 8\n");
    ASSERT_NE(std::string::npos, started) << text;
    const size_t close = text.find("UserWantToCloseProgram 313\n");
    ASSERT_NE(std::string::npos, close) << text;
    EXPECT_LT(started, close) << text;
    const std::string closing = "Closing-1\nClosing-4\nClosing-5\nClosing-6\nClosing-9\nClosing-10\nClosing-11\n";
    const size_t at = text.find(closing, close);
    ASSERT_NE(std::string::npos, at) << text;
    EXPECT_EQ(std::string::npos, text.find("Closing-1\n", at + closing.size())) << text;  // once
    EXPECT_EQ(std::string::npos, text.find("Detected")) << text;                          // a first launch
    KxWString record;
    EXPECT_EQ("KX\n", KxTestReadFile(Utf8(WzGetFirstStartFile(record, 1))));
    EXPECT_EQ(std::string::npos, text.find("Saved")) << text;  // no flight, nothing to save
    EXPECT_EQ(std::string::npos, text.find("Could not save")) << text;
    EXPECT_EQ("Unkown or Inproper Unit 5000\n", KxTestReadFile(Utf8(WzGetErrFile())));
    EXPECT_EQ("M " + std::to_string(place.left) + " " + std::to_string(place.top) + " " + std::to_string(place.width) + " " + std::to_string(place.height) +
                  "\n",
              KxTestReadFile(Utf8(WzGetWindowSizeFile())));

    remove(commonRecord.c_str());
    remove(Utf8(WzGetFirstStartFile(record, 1)).c_str());
}

// The standard output goes out line by line: a run killed during its start-up has left
// every line it printed. A stream the C library buffered would hold back the start-up's
// last line while it lies in the first buffer, and a killed run would leave whole buffers
// only, which end in the middle of a line.
TEST_F(Karvelon, AKilledRunKeepsEveryLineItPrinted)
{
    const std::string out = home + "/killed.txt";
    WriteFlightSettingsWithABareLength();  // the configuration directory for the window's place
    WriteWindowSizeFile();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string program = KARVELON_PROGRAM;
    const std::string commonRecord = program.substr(0, program.rfind('/')) + "/20181124";
    char *argv[] = {&program[0], nullptr};
    pid_t pid = 0;
    ASSERT_EQ(0, posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ));
    posix_spawn_file_actions_destroy(&actions);

    std::string text;
    for (int i = 0; i < karvelonWaitSteps && text.find("Initialization Counter 1\n") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        text = KxTestReadFile(out);
    }
    ASSERT_EQ(0, kill(pid, SIGKILL));
    int status = -1;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    EXPECT_TRUE(WIFSIGNALED(status));
    text = KxTestReadFile(out);
    EXPECT_EQ(0u, text.find("KARVELON\nVERSION 20181124\nKRVVERSION 20180930\nNETVERSION 20180930\n")) << text;
    const std::string lastStartLines = "Initialization Counter 0\n**** STARTING KARVELON SIMULATOR ****\nInitialization Counter 1\n";
    const size_t at = text.find(lastStartLines);
    ASSERT_NE(std::string::npos, at) << text;
    const size_t buffer = 4096;
    EXPECT_LE(at + lastStartLines.size(), buffer) << "a buffered stream would have written these lines with its first buffer";
    EXPECT_EQ('\n', text.back()) << "a line was cut: the stream is buffered";
    EXPECT_NE(0u, text.size() % buffer) << "whole buffers only: the stream is buffered";

    KxWString record;
    remove(commonRecord.c_str());
    remove(Utf8(WzGetFirstStartFile(record, 1)).c_str());
}

}  // namespace
