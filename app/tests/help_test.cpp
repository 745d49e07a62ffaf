#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "app/wzhelp.h"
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
    KxTestEnv nowhere("PATH", tmp.Join("missing").c_str());  // no opener at all
    EXPECT_EQ(KXERR, WzHelpGeneralHelpEnglish());
}

}  // namespace
