/*
 * Checks that the language switches change the saved options and not just the running program.
 * Each case saves a known option file, calls one switch, then reads the result twice: as text for
 * the language line, and through WzOption for the values. The configuration directory is
 * overridden for the whole test, so the user's own file is left alone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/shared/wzfilename.h"
#include "app/wzoption.h"
#include "base/tests/kxrecordingoutput.h"
#include "menu/wzkeylanguage.h"
#include "os/tests/ostest_support.h"

namespace {

// The switches rewrite the option file under a configuration directory of the test's own.
TEST(WzKeyLanguage, SwitchesRewriteTheOptionFile)
{
    const KxTestDir tmp;
    const std::string dir = tmp.Path();
    // Widening byte by byte is right for a plain ASCII path, which the temporary directory is
    // taken to have.
    const std::wstring wide(dir.begin(), dir.end());
    WzOverrideUserConfigDir(wide.c_str());
    const std::string file = dir + "/option.cfg";
    const struct {
        void (*press)(void);
        int languageBefore, fontBefore;
        const char *languageLine;
        // The automatic language raises a font below 12 to 12, so 10 and 11 both become 12 while
        // 16 stays. English leaves the height as it was.
        int fontAfter;
    } cases[] = {
        {WzKeySetEnglish, 1, 10, "LANGUAGE ENGLISH\n", 10},        {WzKeySetEnglish, 2, 16, "LANGUAGE ENGLISH\n", 16},
        {WzKeySetAutomaticLanguage, 0, 10, "LANGUAGE AUTO\n", 12}, {WzKeySetAutomaticLanguage, 0, 11, "LANGUAGE AUTO\n", 12},
        {WzKeySetAutomaticLanguage, 0, 16, "LANGUAGE AUTO\n", 16},
    };
    KxRecordingOutput output;
    for (const auto &c : cases) {
        WzOption before;
        before.languageType = c.languageBefore;
        before.languageFile.Set(L"mine.uitxt");
        before.fontHeight = c.fontBefore;
        before.scrnMode = 3;  // kept
        ASSERT_EQ(KXOK, before.Save(WzGetOptionFile()));
        c.press();
        const std::string text = KxTestReadFile(file);
        EXPECT_NE(std::string::npos, text.find(c.languageLine)) << text;
        WzOption after;
        ASSERT_EQ(KXOK, after.Load(WzGetOptionFile()));
        EXPECT_EQ(c.fontAfter, after.fontHeight);
        EXPECT_EQ(3, after.scrnMode);
    }
    // Without a readable option file the defaults are written with the switch.
    ASSERT_EQ(0, remove(file.c_str()));
    // With the file removed there is nothing to load, so fields the switch does not touch must
    // equal those of a fresh WzOption.
    WzKeySetEnglish();
    WzOption written;
    ASSERT_EQ(KXOK, written.Load(WzGetOptionFile()));
    EXPECT_EQ(0, written.languageType);
    EXPECT_EQ(WzOption().scrnMode, written.scrnMode);

    WzOverrideUserConfigDir(nullptr);
}

}  // namespace
