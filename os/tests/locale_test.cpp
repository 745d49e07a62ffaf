/*
 * Checks that a KxLocale takes its text from LANG at construction and cuts the language part at
 * the first hyphen or underscore, with KxTestEnv putting the variables back at the end of each
 * scope.
 */
#include <stdlib.h>

#include <string>

#include <gtest/gtest.h>

#include "os/kxlocale.h"
#include "os/tests/ostest_support.h"

TEST(Locale, LanguagePartIsTheLocaleUpToTheFirstHyphenOrUnderscore)
{
    const struct {
        const char *lang;  // null: LANG not set
        const char *locale;
        const char *language;
    } cases[] = {
        {"ja_JP.UTF-8", "ja_JP.UTF-8", "ja"},
        {"en-US", "en-US", "en"},
        {"de", "de", "de"},
        {"C", "C", "C"},
        {"POSIX", "POSIX", "POSIX"},
        {"C.UTF-8", "C.UTF-8", "C.UTF"},
        {"_x", "_x", ""},
        {"-x", "-x", ""},
        {"fr.ISO8859-1_y", "fr.ISO8859-1_y", "fr.ISO8859"},
        {"", "", ""},  // set but empty: no fall-back
        {nullptr, "en-US", "en"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lang != nullptr ? c.lang : "(unset)");
        KxTestEnv lang("LANG", c.lang);
        KxTestEnv other("LC_ALL", "ko_KR.UTF-8");  // never consulted
        const KxLocale locale;
        EXPECT_EQ(std::string(c.locale), locale.GetLocaleString());
        EXPECT_EQ(std::string(c.language), locale.GetLanguagePart());
    }
}

TEST(Locale, AnObjectKeepsTheEnvironmentItWasMadeIn)
{
    KxTestEnv lang("LANG", "pt_BR.UTF-8");
    KxLocale locale;
    // Goes past the guard on purpose. The guard saved the value from before the test, so its
    // destructor still restores that one.
    setenv("LANG", "sv_SE", 1);
    // Works again from the stored text, so the answer must stay "pt"; reading LANG anew here would
    // give "sv".
    locale.MakeLanguagePartFromLocaleString();
    EXPECT_EQ(std::string("pt_BR.UTF-8"), locale.GetLocaleString());
    EXPECT_EQ(std::string("pt"), locale.GetLanguagePart());
    EXPECT_EQ(std::string("sv"), KxLocale().GetLanguagePart());
}
