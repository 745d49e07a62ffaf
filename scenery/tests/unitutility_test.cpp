#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "scenery/wzunit.h"
#include "shell/tests/kxshellfixture.h"

namespace {

TEST(UnitUtilityTest, KeyWordMatchNeedsEveryWordCaseSensitively)
{
    const KxString words[] = {KxString("F-15"), KxString("EAGLE"), KxString("eagle"), KxString("F-15C EAGLE!")};
    struct {
        const char *text;
        int first, n;  // words[first .. first + n)
        KXBOOL match;
    } cases[] = {
        {"F-15C EAGLE", 0, 2, KXTRUE},
        {"F-15C EAGLE", 2, 1, KXFALSE},
        {"F-15C EAGLE", 0, 0, KXTRUE},
        {"F-15C EAGLE", 0, -1, KXTRUE},
        {"F-15C EAGLE", 3, 1, KXFALSE},  // longer than the text
        {"EAGLE F-15", 0, 2, KXTRUE},    // any order
        {"", 0, 1, KXFALSE},
        {nullptr, 0, 1, KXFALSE},
        {nullptr, 0, 0, KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text ? c.text : "(null)") + " / " + std::to_string(c.first) + "+" + std::to_string(c.n));
        EXPECT_EQ(c.match, WzTestKeyWordMatch(c.text, c.n, words + c.first));
    }
}

TEST(UnitUtilityTest, CompressNumberDropsTrailingZerosOfNumbersOnly)
{
    struct {
        const char *in, *out;
    } cases[] = {
        {"10.000000m 2.500000 3.000000", "10.000000m 2.5 3.0"},
        {"3.14000e10", "3.14e10"},
        {"1.500000E+02 -2.250E-3", "1.5E+02 -2.25E-3"},
        {"1.000", "1.0"},
        {"1.", "1."},
        {"0.000,2.50\t7.10\n", "0.0,2.5\t7.1\n"},
        {"POSITION 12.500000m 0.000000 -3.100000", "POSITION 12.500000m 0.0 -3.1"},
        {"100 2000", "100 2000"},
        {"aircraft/plane.000 shot.50", "aircraft/plane.000 shot.50"},  // names keep their zeros
        {"\xc3\xa9"
         "1.500 1.500",
         "\xc3\xa9"
         "1.500 1.5"},  // a multi-byte character before the digits: no number
        {"1.50x", "1.50x"},
        {"1.50e", "1.50e"},  // an E without exponent digits
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        std::string buf(c.in);
        WzCompressNumberInString(&buf[0]);
        EXPECT_STREQ(c.out, buf.c_str());
        KxString s(c.in);
        WzCompressNumberInString(s);
        EXPECT_STREQ(c.out, s.Txt());
    }
    WzCompressNumberInString((char *)nullptr);  // nothing to do, no crash
}

TEST(UnitUtilityTest, FormulasAndNames)
{
    EXPECT_NEAR(10000.0 / 9.807, WzGetLevelTurnRadius(100.0, 3.141592653589793 / 4.0), 1e-9);
    EXPECT_NEAR(2500.0 / (tan(0.5) * 9.807), WzGetLevelTurnRadius(50.0, 0.5), 1e-9);

    // y = 3x² + 2x + 1 through x = 0, 1, 3: y' = 6x + 2, y'' = 6.
    auto y = [](double x) { return 3.0 * x * x + 2.0 * x + 1.0; };
    for (double x : {-1.0, 0.0, 2.0, 10.0}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(6.0 * x + 2.0, WzNumerical1stDifferentiation(0, y(0), 1, y(1), 3, y(3), x), 1e-9);
        EXPECT_NEAR(6.0, WzNumerical2ndDifferentiation(0, y(0), 1, y(1), 3, y(3), x), 1e-9);
    }

    struct {
        int id;
        const char *name;
    } regions[] = {{1, "WZ_RGNID_RUNWAY"},
                   {2, "WZ_RGNID_TAXIWAY"},
                   {4, "WZ_RGNID_AIRPORT_AREA"},
                   {6, "WZ_RGNID_ENEMY_TANK_GENERATOR"},
                   {7, "WZ_RGNID_FRIENDLY_TANK_GENERATOR"},
                   {10, "WZ_RGNID_VIEWPOINT"},
                   {3, "Unknown Region Type"},
                   {5, "Unknown Region Type"},
                   {8, "Unknown Region Type"},
                   {9, "Unknown Region Type"},
                   {0, "Unknown Region Type"},
                   {11, "Unknown Region Type"},
                   {-1, "Unknown Region Type"}};
    for (const auto &r : regions) {
        EXPECT_STREQ(r.name, WzRegionIdToString(r.id)) << r.id;
    }
}

TEST(UnitUtilityTest, DateAndTimeTextsAreToday)
{
    KxRecordingOutput recording;
    const int date = WzGetDate();
    KxString file, when;
    WzGetTodayFileString(file);
    WzGetTodayTimeString(when);
    const time_t now = time(nullptr);
    struct tm t = {};
    ASSERT_NE(nullptr, localtime_r(&now, &t));
    EXPECT_EQ((t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday, date);
    EXPECT_EQ("Date " + std::to_string(date) + "\n", recording.Take());
    EXPECT_EQ(std::to_string(date), std::string(file.Txt()));
    char expect[64];
    ASSERT_NE(nullptr, ctime_r(&now, expect));
    EXPECT_EQ(std::string(expect).substr(0, 10), std::string(when.Txt()).substr(0, 10));  // weekday, month, day
    EXPECT_EQ('\n', when.Txt()[when.Strlen() - 1]);
}

TEST(UnitUtilityTest, AutoCloseFileHoldsOneFile)
{
    const KxTestTempFile a("unitutility_a.txt", "alpha\n");
    const KxTestTempFile b("unitutility_b.txt", "beta\n");
    KxWString aName, bName, missing;
    KxSystemEncodingToUnicode(aName, a.Name());
    KxSystemEncodingToUnicode(bName, b.Name());
    KxSystemEncodingToUnicode(missing, (std::string(a.Name()) + ".none").c_str());
    WzAutoCloseFile holder;
    EXPECT_EQ(nullptr, holder.Fp());
    EXPECT_EQ(nullptr, holder.Fopen(missing.Txt(), "r"));
    FILE *fp = holder.Fopen(aName.Txt(), "r");
    ASSERT_NE(nullptr, fp);
    EXPECT_EQ(fp, holder.Fp());
    EXPECT_EQ(nullptr, holder.Fopen(bName.Txt(), "r"));  // one already held: it stays
    EXPECT_EQ(fp, holder.Fp());
    char line[16] = {};
    ASSERT_NE(nullptr, fgets(line, sizeof(line), holder.Fp()));
    EXPECT_STREQ("alpha\n", line);
    EXPECT_EQ(KXOK, holder.Fclose());
    EXPECT_EQ(nullptr, holder.Fp());
    EXPECT_NE(nullptr, holder.Fopen(bName.Txt(), "r"));  // the destructor closes this one
}

TEST(UnitUtilityTest, InternationalTextKeepsItsLanguage)
{
    WzInternationalText t;
    t.SetText("ja", L"\u6771\u4eac");
    EXPECT_EQ(KXTRUE, t.MatchLanguage("ja"));
    EXPECT_EQ(KXFALSE, t.MatchLanguage("JA"));
    EXPECT_EQ(KXFALSE, t.MatchLanguage("j"));
    EXPECT_EQ(KXFALSE, t.MatchLanguage(nullptr));
    EXPECT_EQ(std::wstring(L"\u6771\u4eac"), std::wstring(t.GetText()));
    t.SetText(nullptr, nullptr);
    EXPECT_STREQ("", t.GetLanguageCode());
    EXPECT_EQ(std::wstring(), std::wstring(t.GetText()));
    EXPECT_EQ(KXTRUE, t.MatchLanguage(""));
    t.SetText("en", L"Destroy the bridge");
    t.CleanUp();
    EXPECT_STREQ("", t.GetLanguageCode());
    EXPECT_EQ(std::wstring(), std::wstring(t.GetText()));
}

}  // namespace
