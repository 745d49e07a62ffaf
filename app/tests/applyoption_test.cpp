/*
 * Tests how options become program state: the language choice loads a text file into the shared
 * wzTextResource, and the other options set the GUI toolkit's class-wide defaults. The language
 * test builds a small directory tree, makes it the working directory and runs a table of choices
 * through it. Since all of this state is global, the tests set it to known values before a call
 * and compare it afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/wzapplyoption.h"
#include "app/shared/wzfilename.h"
#include "base/tests/kxrecordingoutput.h"
#include "gui/wzguiobject.h"
#include "os/tests/ostest_support.h"

namespace {

// A failed ASSERT leaves only this helper, not the test that called it.
void WriteFile(const std::string &name, const char *text)
{
    FILE *fp = fopen(name.c_str(), "w");
    ASSERT_NE(nullptr, fp) << name;
    fputs(text, fp);
    ASSERT_EQ(0, fclose(fp));
}

// "(none)" stands for a missing key, which tells an unloaded dictionary from a loaded one. The
// text is copied into a std::string because the UTF-8 temporary ends with the return statement.
std::string Greeting(void)
{
    const wchar_t *text = wzTextResource.FindWString("greeting");
    return text == nullptr ? "(none)" : KxWString(text).GetUTF8String().Txt();
}

TEST(WzApplyOption, LocalizationFileNames)
{
    const struct {
        const char *language, *file;
    } cases[] = {
        {"en", "en.uitxt"},       {"ja.SJIS", "ja.uitxt"},    {"x.y.z", "x.y.uitxt"}, {"dir/en", "dir/en.uitxt"},
        {"a.b/c", "a.b/c.uitxt"}, {"a.b\\c", "a.b\\c.uitxt"}, {"", ".uitxt"},
    };
    for (const auto &c : cases) {
        EXPECT_STREQ(c.file, WzLocalizationFileName(c.language).Txt()) << c.language;
    }
}

// The program directory (the working directory), its "language" directory and the user's
// "language" directory, searched in that order.
TEST(WzApplyOption, LanguageChoiceLoadsItsTextFile)
{
    const KxTestDir tmp;
    const std::string dir = tmp.Path();
    // Kept so that the last line can go back: the working directory belongs to the whole process,
    // and the relative names below depend on it.
    char before[4096];
    ASSERT_NE(nullptr, getcwd(before, sizeof(before)));
    ASSERT_EQ(0, chdir(dir.c_str()));
    ASSERT_EQ(0, mkdir("language", 0755));
    ASSERT_EQ(0, mkdir("user", 0755));
    ASSERT_EQ(0, mkdir("user/language", 0755));
    // Widening character by character is right only for an ASCII path.
    const std::wstring user = std::wstring(dir.begin(), dir.end()) + L"/user";
    WzOverrideUserDir(user.c_str());
    // Each language lies in one of the three places, except "it", which lies in two with different
    // texts so that the greeting shows which was taken.
    WriteFile("en.uitxt", "+greeting#Hello\n");
    WriteFile("language/fr.uitxt", "+greeting#Bonjour\n");
    WriteFile("user/language/de.uitxt", "+greeting#Hallo\n");
    WriteFile("it.uitxt", "+greeting#Ciao\n");
    WriteFile("language/it.uitxt", "+greeting#Salve\n");

    const char *const fallBack = "Failed to read the localization.  Fall back to English\n";
    // For type 1, "ja" exists nowhere, so en.uitxt is loaded and the greeting is "Hello". For type
    // 2 a missing file has no such fallback: the dictionary stays empty, yet the result is still
    // KXOK.
    const struct {
        int type;
        const char *commandLine;
        const wchar_t *file;
        std::string output;
        const char *greeting;
        const char *optionOverride;
    } cases[] = {
        {0, "fr", L"", "", "Hello", "en"},  // English whatever the command line says
        {1, "fr", L"", "Localization File: fr.uitxt\n", "Bonjour", ""},
        {1, "de.UTF-8", L"", "Localization File: de.uitxt\n", "Hallo", ""},
        {1, "it", L"", "Localization File: it.uitxt\n", "Ciao", ""},  // the program directory first
        {1, "ja", L"", std::string("Localization File: ja.uitxt\n") + fallBack, "Hello", ""},
        {2, "fr", L"language/fr.uitxt", "Localization File: language/fr.uitxt\n", "Bonjour", ""},
        {2, "", L"missing.uitxt", "Localization File: missing.uitxt\n", "(none)", ""},
        {7, "fr", L"", "", "(none)", "unchanged"},
    };
    KxRecordingOutput output;
    for (const auto &c : cases) {
        // Emptied for every case, so a greeting cannot be left over from the case before.
        WzClearTextResource();
        // A marker value: type 7 must leave it alone, while types 0, 1 and 2 replace it.
        WzOption::SetLanguageStringOverrideFromOption("unchanged");
        WzOption::SetLanguageStringOverrideFromCommandLine(c.commandLine);
        WzOption option;
        option.languageType = c.type;
        option.languageFile.Set(c.file);
        EXPECT_EQ(KXOK, WzMakeLocalizationFromOption(option));
        EXPECT_EQ(c.output, output.Take()) << c.commandLine;
        EXPECT_EQ(c.greeting, Greeting()) << c.type << " " << c.commandLine;
        EXPECT_STREQ(c.optionOverride, WzOption::languageStringOverrideFromOption.Txt()) << c.type << " " << c.commandLine;
    }
    // Both overrides are static, so they are cleared for the tests that follow.
    WzOption::SetLanguageStringOverrideFromCommandLine("");
    WzOption::SetLanguageStringOverrideFromOption("");
    // Texts by key, with the built-in text where the dictionary has none.
    EXPECT_EQ(KXOK, WzLoadTextResource(L"language/fr.uitxt"));
    EXPECT_STREQ("Bonjour", WzTextOf("greeting", "Hi").Txt());
    EXPECT_STREQ("Hi", WzTextOf("farewell", "Hi").Txt());
    WzClearTextResource();
    EXPECT_STREQ("Hi", WzTextOf("greeting", "Hi").Txt());
    EXPECT_EQ(KXERR, WzLoadTextResource(L"nowhere.uitxt"));
    EXPECT_EQ("(none)", Greeting());

    ASSERT_EQ(0, chdir(before));
}

TEST(WzApplyOption, NonScreenOptionsSetTheToolkitLook)
{
    // The scroll bar equals the font height and the radius is a third of it. Height 16 expects
    // 16.0 / 3.0, which a whole-number division, giving 5, would miss.
    const struct {
        int fontHeight, scrollBar, annotation;
        double radius;
    } cases[] = {{15, 15, 13, 5.0}, {16, 16, 14, 16.0 / 3.0}, {9, 9, 8, 3.0}};
    KxRecordingOutput output;
    for (const auto &c : cases) {
        WzOption option;
        option.fontHeight = c.fontHeight;
        option.languageType = 7;  // no text file
        // Set to another value first, so that the 1 checked below must come from the call.
        WzGuiObject::scheme = 0;
        EXPECT_EQ(KXOK, WzApplyNonScreenOption(option));
        EXPECT_EQ(1, WzGuiObject::scheme);
        EXPECT_EQ(c.scrollBar, WzGuiObject::defHScrollBar);
        EXPECT_EQ(c.annotation, WzGuiObject::defHAnnotation);
        EXPECT_DOUBLE_EQ(c.radius, WzGuiObject::defRoundRadius);
    }
    // Holds references, so the colours are read as the calls above left them. A component of 0.75
    // is 191.25 on the scale of 255; the tolerance of 1 accepts rounding either way.
    const struct {
        const KxColor &col;
        int grey;  // 0 to 255
    } greys[] = {{WzGuiObject::defDialogBgCol, 191}, {WzGuiObject::defBgCol, 217},     {WzGuiObject::defFgCol, 0},
                 {WzGuiObject::defActiveFgCol, 255}, {WzGuiObject::defListBgCol, 204}, {WzGuiObject::defTabClosedBgCol, 51}};
    for (const auto &g : greys) {
        EXPECT_NEAR(g.grey, g.col.Ri(), 1);
        EXPECT_NEAR(g.grey, g.col.Gi(), 1);
        EXPECT_NEAR(g.grey, g.col.Bi(), 1);
    }
    // The blue pair is not grey, so single components are checked: 0.3 gives 76.5 and 0.7 gives
    // 178.5.
    EXPECT_NEAR(77, WzGuiObject::defActiveBgCol.Ri(), 1);
    EXPECT_NEAR(179, WzGuiObject::defListActiveBgCol.Bi(), 1);
}

}  // namespace
