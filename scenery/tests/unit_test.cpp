#include <gtest/gtest.h>

#include "base/tests/kxrecordingoutput.h"
#include "scenery/wzunit.h"

namespace {

struct UnitCase {
    const char *word;
    KXRESULT result;
    double value;  // expected on success
};

// Runs first in this program: the unit message appears for the run's first failure only.
TEST(WzUnit, OneMessagePerRun)
{
    KxRecordingOutput output;
    double value = 7.0;
    EXPECT_EQ(KXERR, WzGetLength(value, "90"));
    EXPECT_EQ(7.0, value);
    EXPECT_EQ("Unkown or Inproper Unit 90\n", output.Take());
    EXPECT_EQ(KXERR, WzGetSpeed(value, "10 m"));
    EXPECT_EQ(KXERR, WzGetLength(value, "m"));
    EXPECT_EQ("", output.Take());
}

TEST(WzUnit, Lengths)
{
    const UnitCase cases[] = {
        {"12.5m", KXOK, 12.5}, {"12.5M", KXOK, 12.5}, {"1km", KXOK, 1000.0},   {"150cm", KXOK, 1.5},     {"2sm", KXOK, 3218.0}, {"2nm", KXOK, 3704.0},
        {"1ft", KXOK, 0.3048}, {"10in", KXOK, 0.254}, {"10NM", KXOK, 18520.0}, {"1.5e3ft", KXOK, 457.2}, {"-20m", KXOK, -20.0}, {"m", KXERR, 0},
        {"10 m", KXERR, 0},    {"10.m", KXERR, 0},    {"120", KXERR, 0},       {"", KXERR, 0},           {"10mm", KXERR, 0},    {"5kt", KXERR, 0},
    };
    KxRecordingOutput output;
    for (const UnitCase &c : cases) {
        double value = -99.0;
        EXPECT_EQ(c.result, WzGetLength(value, c.word)) << c.word;
        EXPECT_NEAR(c.result == KXOK ? c.value : -99.0, value, 1e-9) << c.word;
    }
}

TEST(WzUnit, Speeds)
{
    const UnitCase cases[] = {
        {"250kt", KXOK, 250.0 * 1852.0 / 3600.0}, {"0.8mach", KXOK, 272.0}, {"36km/h", KXOK, 10.0}, {"5M/S", KXOK, 5.0},
        {"10KT", KXOK, 10.0 * 1852.0 / 3600.0},   {"10", KXERR, 0},         {"10m", KXERR, 0},      {"kt", KXERR, 0},
    };
    KxRecordingOutput output;
    for (const UnitCase &c : cases) {
        double value = -99.0;
        EXPECT_EQ(c.result, WzGetSpeed(value, c.word)) << c.word;
        EXPECT_NEAR(c.result == KXOK ? c.value : -99.0, value, 1e-9) << c.word;
    }
}

}  // namespace
