#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <string>

#include "app/wzhelp.h"
#include "app/wzmessagebox.h"
#include "os/tests/ostest_support.h"

namespace {

// Each help page reaches the desktop's opener (a fake on the search path that records its
// argument) as the page's path in the documentation directory.
TEST(WzHelp, PagesReachTheOpener)
{
    KxTestDir tmp;
    const std::string record = tmp.Join("opened");
    KxTestWriteFile(tmp.Join("xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record + "'\n");
    ASSERT_EQ(0, chmod(tmp.Join("xdg-open").c_str(), 0755));
    KxTestEnv path("PATH", tmp.Path().c_str());
    const struct {
        KXRESULT (*help)(void);
        const char *page;
    } cases[] = {
        {WzHelpGeneralHelpEnglish, "document/english.html"},
        {WzHelpControlEnglish, "document/control.html"},
        {WzHelpGeneralHelpJapanese, "document/japanese.html"},
        {WzHelpControlJapanese, "document/controlj.html"},
    };
    std::string expected;
    for (const auto &c : cases) {
        EXPECT_EQ(KXOK, c.help()) << c.page;
        expected += std::string(c.page) + "\n";
        EXPECT_EQ(expected, KxTestReadFile(record));
    }
}

std::string shownBox;
int RecordBox(const char *title, const char *text, const char *, const char *)
{
    shownBox = std::string(title != nullptr ? title : "(null)") + "|" + text;
    return 1;
}

// Without any opener on the search path a message box names the page with its full path.
TEST(WzHelp, NoBrowserIsSaidWithThePagesPath)
{
    KxTestDir tmp;
    KxTestEnv nowhere("PATH", tmp.Join("missing").c_str());
    KxTestCwdGuard cwd;
    ASSERT_EQ(0, chdir(tmp.Path().c_str()));
    const std::string dir = std::filesystem::current_path().string();
    KxTestEnv attended(WzAutoAnswerVariable(), "");
    WzSetAutoAnswerMessageBox(KXFALSE);
    WzSetMessageBoxDialog(RecordBox);
    const struct {
        KXRESULT (*help)(void);
        const char *page;
    } cases[] = {
        {WzHelpGeneralHelpEnglish, "document/english.html"},
        {WzHelpControlJapanese, "document/controlj.html"},
    };
    for (const auto &c : cases) {
        shownBox.clear();
        EXPECT_EQ(KXERR, c.help()) << c.page;
        EXPECT_EQ("Help|No browser could be started to show the help page " + dir + "/" + c.page + ".", shownBox);
    }
    WzSetMessageBoxDialog(nullptr);
}

}  // namespace
