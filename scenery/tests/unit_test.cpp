#include <gtest/gtest.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "scenery/wzunit.h"

namespace {

struct UnitCase {
    const char *word;
    KXRESULT result;
    double value;  // expected on success
};

// One word through a reader: its result, and its value on success or the value untouched.
void ExpectRead(KXRESULT (*read)(double &, const char *), const char *word, KXRESULT result, double expected)
{
    double value = -99.0;
    EXPECT_EQ(result, read(value, word)) << word;
    EXPECT_NEAR(result == KXOK ? expected : -99.0, value, 1e-9) << word;
}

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
        ExpectRead(WzGetLength, c.word, c.result, c.value);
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
        ExpectRead(WzGetSpeed, c.word, c.result, c.value);
    }
}

TEST(WzUnit, AnglesWeightsForcesPowersAreas)
{
    const double pi = 3.141592653589793;
    struct Case {
        KXRESULT (*read)(double &, const char *);
        const char *word;
        KXRESULT result;
        double value;
    };
    const Case cases[] = {
        {WzGetAngle, "90deg", KXOK, pi / 2},
        {WzGetAngle, "1rad", KXOK, 1.0},
        {WzGetAngle, "90", KXERR, 0},
        {WzGetAngle, "90 deg", KXERR, 0},
        {WzGetWeight, "1000lb", KXOK, 453.597},
        {WzGetWeight, "9.807n", KXOK, 1.0},
        {WzGetWeight, "2t", KXOK, 2000.0},
        {WzGetWeight, "3KG", KXOK, 3.0},
        {WzGetForce, "1t", KXOK, 9807.0},
        {WzGetForce, "1kg", KXOK, 9.807},
        {WzGetForce, "1lb", KXOK, 0.453597 * 9.807},
        {WzGetForce, "5n", KXOK, 5.0},
        {WzGetJoulePerSecond, "100hp", KXOK, 74000},
        {WzGetJoulePerSecond, "5j/s", KXOK, 5.0},
        {WzGetArea, "1in^2", KXOK, 0.000645},
        {WzGetArea, "2m^2", KXOK, 2.0},
        {WzGetArea, "2m", KXERR, 0},
        {WzGetLength, "10NM", KXOK, 18520.0},
    };
    KxRecordingOutput output;
    for (const Case &c : cases) {
        ExpectRead(c.read, c.word, c.result, c.value);
    }
    // A word longer than any buffer is read whole.
    const std::string longWord = std::string(300, '0') + "12.5m";
    double value = 0;
    EXPECT_EQ(KXOK, WzGetLength(value, longWord.c_str()));
    EXPECT_EQ(12.5, value);
}

TEST(WzUnit, BooleansNumbersAndTriples)
{
    const struct {
        const char *word;
        KXRESULT result;
        KXBOOL value;
    } cases[] = {{"true", KXOK, KXTRUE},   {"TRUE", KXOK, KXTRUE},  {"TrUe", KXOK, KXTRUE},  {"TRUEX", KXOK, KXTRUE},
                 {"false", KXOK, KXFALSE}, {"yes", KXERR, KXFALSE}, {"TRU", KXERR, KXFALSE}, {"", KXERR, KXFALSE}};
    for (const auto &c : cases) {
        const KXBOOL before = (KXTRUE == c.value) ? KXFALSE : KXTRUE;
        KXBOOL value = before;
        EXPECT_EQ(c.result, WzGetBool(value, c.word)) << c.word;
        EXPECT_EQ(c.result == KXOK ? c.value : before, value) << c.word;
    }
    double x = -1;
    EXPECT_EQ(KXOK, WzGetNonDimensional(x, "2.5e2xyz"));
    EXPECT_EQ(250.0, x);
    EXPECT_EQ(KXOK, WzGetNonDimensional(x, "abc"));
    EXPECT_EQ(0.0, x);

    KxRecordingOutput output;
    const char *const words[] = {"1m", "2ft", "3km", "bad"};
    KxVec3 v(9, 9, 9);
    EXPECT_EQ(KXOK, WzGetVec3(v, 3, words));
    EXPECT_NEAR(0.6096, v.y, 1e-12);
    EXPECT_EQ(3000.0, v.z);
    const KxString strings[] = {"90deg", "0rad", "bad"};
    KxAtt3 a;
    EXPECT_EQ(KXERR, WzGetAtt3(a, 3, strings));
    EXPECT_EQ(0.0, a.h());
    EXPECT_EQ(KXERR, WzGetAtt3(a, 2, strings));
    const KxString good[] = {"90deg", "1rad", "-1rad"};
    EXPECT_EQ(KXOK, WzGetAtt3(a, 3, good));
    EXPECT_NEAR(3.141592653589793 / 2, a.h(), 1e-12);
    EXPECT_EQ(-1.0, a.b());
}

// A triple holds finite numbers only: a word that reads as infinity, or a length that the
// unit makes infinite, refuses the whole triple and leaves the value as it was.
TEST(WzUnit, TriplesRefuseValuesThatAreNotFinite)
{
    const struct {
        const char *words[3];
    } vectors[] = {{{"1e400m", "0m", "0m"}}, {{"0m", "1e308km", "0m"}}, {{"0m", "0m", "-1e400ft"}}};
    for (const auto &c : vectors) {
        KxRecordingOutput output;
        KxVec3 v(9, 8, 7);
        EXPECT_EQ(KXERR, WzGetVec3(v, 3, c.words)) << c.words[0] << " " << c.words[1] << " " << c.words[2];
        EXPECT_EQ(9.0, v.x);
        EXPECT_EQ(8.0, v.y);
        EXPECT_EQ(7.0, v.z);
    }
    const KxString angles[][3] = {{"1e400deg", "0deg", "0deg"}, {"0rad", "0rad", "-1e999rad"}};
    for (const auto &words : angles) {
        KxAtt3 a(0.5, 0.25, 0.125);
        EXPECT_EQ(KXERR, WzGetAtt3(a, 3, words)) << words[0].Txt() << " " << words[2].Txt();
        EXPECT_EQ(0.5, a.h());
        EXPECT_EQ(0.125, a.b());
    }
}

}  // namespace

TEST(WzUnit, TrueFalseString)
{
    EXPECT_STREQ("TRUE", WzTrueFalseString(KXTRUE));
    EXPECT_STREQ("FALSE", WzTrueFalseString(KXFALSE));
    EXPECT_STREQ("FALSE", WzTrueFalseString(KXUNDECIDED));
}
