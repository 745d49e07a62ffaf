/*
 * Exercises how an airplane property takes on, shows and drops simulated failures, driven mostly
 * by text lines. A line is either split into words and handed to the malfunction or repair reader,
 * or passed whole to SendCommand, and the outcome is read back through the Check and GetIndicated
 * calls. A failure has two parts: a flag, which a repair line clears, and for some instruments a
 * kept reading, which outlives the repair. Several tests depend on that split and so on the order
 * of lines sent to one object. The last two tests cover word lookups for airplane categories and
 * weapons instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/tests/stderrcapture_support.h"
#include "app/wzrandom.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

// Reaches into the inherited flight state so that a test can set throttle and afterburner directly
// and read the afterburner flag back after the power limit has been applied.
class TroubleAirplane : public WzAirplaneProperty {
public:
    void SetEngine(double throttleSetting, KXBOOL burner)
    {
        flight.throttle = throttleSetting;
        flight.afterburner = burner;
    }
    KXBOOL GetAfterburnerEngaged(void) const { return flight.afterburner; }
};

// Splits at whitespace, so runs of blanks count as one gap and a blank line gives an empty vector.
// Send relies on this to tell that there is no first word.
std::vector<KxString> Words(const std::string &line)
{
    std::istringstream in(line);
    std::vector<KxString> words;
    std::string w;
    while (in >> w) {
        words.emplace_back(w.c_str());
    }
    return words;
}

// Sends a MALFUNCT or REPAIRFN line by its first word.
KXRESULT Send(WzAirplaneProperty &prop, const std::string &line)
{
    const std::vector<KxString> av = Words(line);
    // Must come before av[0] is read, because a blank line has no words.
    if (av.empty()) {
        return KXERR;
    }
    if (strcmp(av[0].Txt(), "MALFUNCT") == 0) {
        return prop.ReadMalfunctionLine((int)av.size(), av.data());
    }
    // Any first word other than MALFUNCT ends up here, so a mistyped command in a test is read as
    // a repair line.
    return prop.ReadRepairLine((int)av.size(), av.data());
}

// Which check answers for each trouble kind.
KXBOOL IsSet(const WzAirplaneProperty &prop, WZAIRCRAFTTROUBLE kind)
{
    switch (kind) {
    case WZTROUBLE_AUTOPILOT:
        return prop.CheckAutoPilotInop();
    case WZTROUBLE_FLAP:
        return prop.CheckFlapInop();
    case WZTROUBLE_RADAR:
        return prop.CheckRadarInop();
    case WZTROUBLE_VOR:
        return prop.CheckVORInop();
    case WZTROUBLE_ADF:
        return prop.CheckADFInop();
    case WZTROUBLE_AIRSPEED:
        return prop.CheckAirspeedInop();
    case WZTROUBLE_ALTIMETER:
        return prop.CheckAltimeterInop();
    case WZTROUBLE_VSI:
        return prop.CheckVSIInop();
    case WZTROUBLE_ATTITUDE:
        return prop.CheckAttitudeIndicatorInop();
    case WZTROUBLE_HUDFLICKER:
        return prop.CheckHUDFlicker();
    // The three power kinds share one check: it tells that power is limited, not by how much. Any
    // kind without a case of its own also lands here.
    default:
        return prop.CheckPowerTrouble();
    }
}

// Walks the kinds by number, 1 to 13. A kind numbered above that is not looked at, so a false
// result says nothing about it.
KXBOOL AnySet(const WzAirplaneProperty &prop)
{
    for (int kind = 1; kind <= 13; ++kind) {
        if (IsSet(prop, (WZAIRCRAFTTROUBLE)kind) == KXTRUE) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

TEST(AircraftTrouble, CommandsAreMadeAppliedAndCleared)
{
    struct Case {
        WZAIRCRAFTTROUBLE kind;
        const char *command;
        const char *clear;
        const char *console;
    } const cases[] = {
        {WZTROUBLE_AUTOPILOT, "MALFUNCT AUTO", "REPAIRFN AUTO", "Auto pilot failure."},
        {WZTROUBLE_FLAP, "MALFUNCT FLAP", "REPAIRFN FLAP", "Flaps inop"},
        {WZTROUBLE_RADAR, "MALFUNCT RADAR", "REPAIRFN RADAR", "Radar inop"},
        {WZTROUBLE_VOR, "MALFUNCT VOR", "REPAIRFN VOR", "VOR inop"},
        {WZTROUBLE_ADF, "MALFUNCT ADF", "REPAIRFN ADF", "ADF inop"},
        {WZTROUBLE_AIRSPEED, "MALFUNCT AIRSPEED 1000.00m 100.00m/s", "REPAIRFN AIRSPEED", "Airspeed inop"},
        {WZTROUBLE_ALTIMETER, "MALFUNCT ALTIMETER 1000.00m", "REPAIRFN ALTIMETER", "Altimeter inop"},
        {WZTROUBLE_VSI, "MALFUNCT VSI", "REPAIRFN VSI", "VSI inop"},
        {WZTROUBLE_ATTITUDE, "MALFUNCT ATTITUDE 1000.00rad 100.00rad 0.25rad", "REPAIRFN ATTITUDE", "Attitude indicator inop"},
        {WZTROUBLE_HUDFLICKER, "MALFUNCT HUDFLICKER", "REPAIRFN HUDFLICKER", "HUD flicker"},
        {WZTROUBLE_POWER70, "MALFUNCT POWER 0.7", "REPAIRFN POWER", "Partial power loss 70"},
        {WZTROUBLE_POWER30, "MALFUNCT POWER 0.3", "REPAIRFN POWER", "Partial power loss 30"},
        {WZTROUBLE_POWER0, "MALFUNCT POWER 0.0", "REPAIRFN POWER", "Total power loss"},
    };
    for (const Case &c : cases) {
        WzAirplaneProperty prop;
        // Starts with old text so that a match also proves the maker replaced the buffer instead
        // of appending to it.
        KxString cmd("stale");
        // The same three values go in for each kind, and the command uses as many as it needs:
        // none for VSI, 1000 for ALTIMETER, 1000 and 100 for AIRSPEED, all three for ATTITUDE. The
        // POWER commands ignore them and take their fraction from the kind.
        prop.MakeUpAircraftTroubleCommand(cmd, c.kind, 1000.0, 100.0, 0.25);
        EXPECT_STREQ(c.command, cmd.Txt()) << c.kind;
        prop.MakeUpClearAircraftTroubleCommand(cmd, c.kind);
        EXPECT_STREQ(c.clear, cmd.Txt()) << c.kind;
        EXPECT_STREQ(c.console, WzGetAircraftTroubleText(c.kind)) << c.kind;

        // The text just matched against the maker's output is now read back, so writer and reader
        // are held to one format.
        ASSERT_EQ(KXOK, Send(prop, c.command)) << c.command;
        EXPECT_EQ(KXTRUE, IsSet(prop, c.kind)) << c.command;
        int others = 0;
        // Stops at 10 because the power kinds share one check in IsSet: with two of them in this
        // range, a POWER case would count its sibling as another trouble.
        for (int k = 1; k <= 10; ++k) {
            others += (k != c.kind && IsSet(prop, (WZAIRCRAFTTROUBLE)k) == KXTRUE) ? 1 : 0;
        }
        EXPECT_EQ(0, others) << c.command << " sets one trouble only";
        ASSERT_EQ(KXOK, Send(prop, c.clear)) << c.clear;
        EXPECT_EQ(KXFALSE, AnySet(prop)) << c.clear;
    }
    WzAirplaneProperty prop;
    // Numbers just outside 1 to 13, and a negative one, must empty the buffer and not leave the
    // old text in it.
    for (int kind : {0, 14, -1}) {
        KxString cmd("stale");
        prop.MakeUpAircraftTroubleCommand(cmd, (WZAIRCRAFTTROUBLE)kind, 1.0, 2.0, 3.0);
        EXPECT_STREQ("", cmd.Txt()) << kind;
        // The call above has emptied the buffer, so it is filled again to make the second check
        // mean something.
        cmd.Set("stale");
        prop.MakeUpClearAircraftTroubleCommand(cmd, (WZAIRCRAFTTROUBLE)kind);
        EXPECT_STREQ("", cmd.Txt()) << kind;
    }
    EXPECT_STREQ("Landing Gear Lock", WzGetAircraftTroubleText(WZTROUBLE_GEARLOCK));
}

TEST(AircraftTrouble, LinesWithoutTheirValues)
{
    // A line without a second word is an error, but an unknown or lower-case second word is
    // accepted and does nothing. Missing values differ by kind: POWER without a number sets no
    // trouble, while ALTIMETER without a height, or AIRSPEED with one value of two, still fails
    // the instrument.
    struct Case {
        const char *line;
        KXRESULT result;
        bool anyTrouble;
    } const cases[] = {
        {"MALFUNCT", KXERR, false},     {"REPAIRFN", KXERR, false},       {"MALFUNCT POWER", KXOK, false},    {"MALFUNCT ENGINE", KXOK, false},
        {"MALFUNCT auto", KXOK, false}, {"REPAIRFN ENGINE", KXOK, false}, {"MALFUNCT ALTIMETER", KXOK, true}, {"MALFUNCT AIRSPEED 100m", KXOK, true},
    };
    for (const Case &c : cases) {
        WzAirplaneProperty prop;
        EXPECT_EQ(c.result, Send(prop, c.line)) << c.line;
        EXPECT_EQ(c.anyTrouble ? KXTRUE : KXFALSE, AnySet(prop)) << c.line;
    }
}

TEST(AircraftTrouble, FailedInstrumentsKeepTheirReading)
{
    WzAirplaneProperty prop;
    prop.SetPosition(KxVec3(0.0, 1000.0, 0.0));
    prop.SetBaseElevation(200.0);
    // The reading is the height of the position plus the base elevation: 1000 + 200 = 1200.
    EXPECT_EQ(1200.0, prop.GetIndicatedTrueAltitude());
    ASSERT_EQ(KXOK, Send(prop, "MALFUNCT AIRSPEED 1000.00m 100.00m/s"));
    // The failed airspeed follows height instead of speed, by 0.04 for each metre away from the
    // height given in the line: 1250 m gives 100 + 250 * 0.04 = 110, and 750 m gives 90. The base
    // elevation of 200 plays no part.
    const struct {
        double altitude, indicated;
    } climbs[] = {{1250.0, 110.0}, {750.0, 90.0}, {1000.0, 100.0}};
    // The last step returns to 1000 m, which the 1200 expected after the altimeter repair depends
    // on.
    for (const auto &c : climbs) {
        prop.SetPosition(KxVec3(0.0, c.altitude, 0.0));
        EXPECT_DOUBLE_EQ(c.indicated, prop.GetMalfunctioningAirspeedIndication()) << c.altitude;
    }

    ASSERT_EQ(KXOK, Send(prop, "MALFUNCT ALTIMETER 800m"));
    // The kept value is shown as it was given, without the base elevation added.
    EXPECT_EQ(800.0, prop.GetIndicatedTrueAltitude());
    ASSERT_EQ(KXOK, Send(prop, "MALFUNCT ALTIMETER 900"));
    EXPECT_EQ(800.0, prop.GetIndicatedTrueAltitude()) << "a bare number keeps the reading";
    ASSERT_EQ(KXOK, Send(prop, "REPAIRFN ALTIMETER"));
    // Repair brings back the live reading at once, although the 800 is still stored behind it.
    EXPECT_EQ(1200.0, prop.GetIndicatedTrueAltitude());
    ASSERT_EQ(KXOK, Send(prop, "MALFUNCT ALTIMETER"));
    EXPECT_EQ(800.0, prop.GetIndicatedTrueAltitude()) << "the kept value stays until a full clear";
    prop.ClearMalfunction();
    ASSERT_EQ(KXOK, Send(prop, "MALFUNCT ALTIMETER"));
    EXPECT_EQ(0.0, prop.GetIndicatedTrueAltitude()) << "0 after a clear";

    // A live attitude unlike the failed one, so that the checks can tell which of the two is
    // shown.
    prop.SetAttitude(KxAtt3(0.5, 0.1, 0.2));
    ASSERT_EQ(KXOK, Send(prop, "MALFUNCT ATTITUDE 10deg 0deg 5deg"));
    // The values in the line are heading, pitch and bank, converted to radians: 10deg becomes
    // about 0.1745.
    EXPECT_NEAR(10.0 * 3.14159265358979323846 / 180.0, prop.GetIndicatedAttitude().h(), 1e-12);
    EXPECT_NEAR(5.0 * 3.14159265358979323846 / 180.0, prop.GetIndicatedAttitude().b(), 1e-12);
    ASSERT_EQ(KXOK, Send(prop, "REPAIRFN ATTITUDE"));
    EXPECT_EQ(0.5, prop.GetIndicatedAttitude().h());
}

// A value that reads but is not finite refuses its whole line, as the definition reader
// refuses such values for its other keywords: no trouble is set and the kept values stay.
TEST(AircraftTrouble, ValuesNotFiniteAreRefused)
{
    // The bad value takes each of the three ATTITUDE places and both AIRSPEED places in turn.
    // Where good values come before it, as with 2000m, they must not be stored either.
    const char *const refused[] = {
        "MALFUNCT ALTIMETER 1e999m",
        "MALFUNCT ALTIMETER -1e999ft",
        "MALFUNCT ALTIMETER nan0m",
        "MALFUNCT ATTITUDE 1e999deg 0deg 0deg",
        "MALFUNCT ATTITUDE 0deg nan0rad 0deg",
        "MALFUNCT ATTITUDE 0deg 0deg -1e999rad",
        "MALFUNCT POWER nan",
        "MALFUNCT POWER inf",
        "MALFUNCT POWER -1e999",
        "MALFUNCT AIRSPEED 1e999m 100m/s",
        "MALFUNCT AIRSPEED 2000m nan0m/s",
    };
    const double degree = 3.14159265358979323846 / 180.0;
    WzStderrCapture capture;
    for (const char *line : refused) {
        SCOPED_TRACE(line);
        TroubleAirplane prop;
        // Gives the instruments known kept values. The repairs that follow clear the flags but
        // leave those values, so any trouble seen later can come only from the refused line.
        for (const char *kept : {"MALFUNCT AIRSPEED 1000m 100m/s", "MALFUNCT ALTIMETER 800m", "MALFUNCT ATTITUDE 10deg 0deg 5deg", "MALFUNCT POWER 0.5"}) {
            ASSERT_EQ(KXOK, prop.SendCommand(kept));
        }
        for (const char *repair : {"REPAIRFN AIRSPEED", "REPAIRFN ALTIMETER", "REPAIRFN ATTITUDE", "REPAIRFN POWER"}) {
            ASSERT_EQ(KXOK, prop.SendCommand(repair));
        }
        // Drops whatever the set-up lines wrote, so that the next Take holds just the message for
        // the refused line.
        capture.Take();

        EXPECT_EQ(KXERR, prop.SendCommand(line));
        EXPECT_EQ("Error in parameter:" + std::string(line) + "\n", capture.Take());
        EXPECT_EQ(KXFALSE, AnySet(prop));
        // The power limit is not seen through a reading, so it is tested by its effect: a limit
        // left behind would lower the throttle or put out the afterburner.
        prop.SetEngine(0.9, KXTRUE);
        prop.LimitPowerByTrouble();
        EXPECT_EQ(0.9, prop.GetThrottle()) << "no power loss";
        EXPECT_EQ(KXTRUE, prop.GetAfterburnerEngaged());

        // The failed instruments show what was kept before the refused line.
        for (const char *bare : {"MALFUNCT AIRSPEED", "MALFUNCT ALTIMETER", "MALFUNCT ATTITUDE"}) {
            // A line without values sets the flag and leaves the stored reading alone, which
            // brings the kept values into view. POWER is not in this list because without a number
            // it sets no trouble.
            ASSERT_EQ(KXOK, prop.SendCommand(bare));
        }
        EXPECT_EQ(800.0, prop.GetIndicatedTrueAltitude());
        EXPECT_NEAR(10.0 * degree, prop.GetIndicatedAttitude().h(), 1e-12);
        EXPECT_EQ(0.0, prop.GetIndicatedAttitude().p());
        EXPECT_NEAR(5.0 * degree, prop.GetIndicatedAttitude().b(), 1e-12);
        // At the kept height of 1000 m the reading equals the kept speed. Had the 2000m of the
        // last refused line been stored, it would be 100 - 1000 * 0.04 = 60.
        prop.SetPosition(KxVec3(0.0, 1000.0, 0.0));
        EXPECT_EQ(100.0, prop.GetMalfunctioningAirspeedIndication());
        ASSERT_EQ(KXOK, prop.SendCommand("MALFUNCT POWER 0.5"));
        // The throttle is still 0.9 from the earlier SetEngine, so the new limit has something to
        // cut.
        prop.LimitPowerByTrouble();
        EXPECT_EQ(0.5, prop.GetThrottle()) << "a finite limit is taken after the refused line";
    }
}

TEST(AircraftTrouble, PowerLossCapsTheThrottleAndTheAfterburner)
{
    // The limit is a ceiling, not a factor: 0.9 under 0.3 becomes 0.3, not 0.27, and 0.9 under
    // 0.95 stays. The afterburner goes out under any limit, even one above the throttle, but stays
    // lit when the number is missing, since no trouble is set then.
    struct Case {
        const char *line;
        double throttle;  // after the limit, from 0.9 with the afterburner lit
        KXBOOL burner;
    } const cases[] = {
        {"MALFUNCT POWER 0.3", 0.3, KXFALSE},
        {"MALFUNCT POWER 0.95", 0.9, KXFALSE},
        {"MALFUNCT POWER", 0.9, KXTRUE},
        {"MALFUNCT POWER 0.0", 0.0, KXFALSE},
    };
    for (const Case &c : cases) {
        TroubleAirplane prop;
        prop.SetEngine(0.9, KXTRUE);
        ASSERT_EQ(KXOK, Send(prop, c.line));
        prop.LimitPowerByTrouble();
        EXPECT_EQ(c.throttle, prop.GetThrottle()) << c.line;
        EXPECT_EQ(c.burner, prop.GetAfterburnerEngaged()) << c.line;
    }
}

TEST(AircraftTrouble, HudFlickersUntilRepaired)
{
    WzAirplaneProperty prop;
    prop.MoveHudFlicker(5.0);
    EXPECT_EQ(KXTRUE, prop.CheckHUDVisible()) << "no flicker set";
    ASSERT_EQ(KXOK, Send(prop, "MALFUNCT HUDFLICKER"));
    WzSeedRandom(3);
    // Draws the number that MoveHudFlicker is about to draw, then seeds again so that it gets the
    // same one. The prediction holds only while its first draw after the seed is the one used for
    // the wait.
    const double wait = WzRand() / 2147483647.0;
    WzSeedRandom(3);
    prop.MoveHudFlicker(0.01);  // the countdown starts at 0: the HUD goes at once
    EXPECT_EQ(KXFALSE, prop.CheckHUDVisible());
    prop.MoveHudFlicker(wait * 0.5);
    EXPECT_EQ(KXFALSE, prop.CheckHUDVisible()) << "still waiting";
    // Half the wait is left, so this step runs past its end by 0.001.
    prop.MoveHudFlicker(wait * 0.5 + 0.001);
    EXPECT_EQ(KXTRUE, prop.CheckHUDVisible()) << "back after the random wait";
    // One long step changes the state once, back to hidden. The HUD has to be hidden here, or the
    // repair below would have nothing to show.
    prop.MoveHudFlicker(2.0);
    ASSERT_EQ(KXFALSE, prop.CheckHUDVisible());
    ASSERT_EQ(KXOK, Send(prop, "REPAIRFN HUDFLICKER"));
    EXPECT_EQ(KXTRUE, prop.CheckHUDVisible()) << "repairing shows the HUD again";
    EXPECT_EQ(KXFALSE, prop.CheckHUDFlicker());
}

TEST(AircraftTrouble, CategoryWords)
{
    // Words must match whole and in upper case: both fighter and FIGHTERS give the NONE category.
    struct Case {
        const char *word;
        WZAIRPLANECATEGORY category;
    } const cases[] = {
        {"NORMAL", WZAIRPLANECATEGORY_NORMAL},
        {"FIGHTER", WZAIRPLANECATEGORY_FIGHTER},
        {"HEAVYBOMBER", WZAIRPLANECATEGORY_HEAVYBOMBER},
        {"WW2DIVEBOMBER", WZAIRPLANECATEGORY_WW2DIVEBOMBER},
        {"fighter", WZAIRPLANECATEGORY_NONE},
        {"FIGHTERS", WZAIRPLANECATEGORY_NONE},
        {"", WZAIRPLANECATEGORY_NONE},
    };
    for (const Case &c : cases) {
        // A new capture for each word keeps the message of one lookup out of the next comparison.
        WzStderrCapture err;
        EXPECT_EQ(c.category, WzGetAirplaneCategoryFromString(c.word)) << c.word;
        const std::string expected = c.category == WZAIRPLANECATEGORY_NONE ? std::string("Unknown category : ") + c.word + "\n" : "";
        EXPECT_EQ(expected, err.Take()) << c.word;
    }
    EXPECT_STREQ("FIGHTER", WzGetAirplaneCategoryString(WZAIRPLANECATEGORY_FIGHTER));
    EXPECT_STREQ("HEAVYBOMBER", WzGetAirplaneCategoryString(WZAIRPLANECATEGORY_HEAVYBOMBER));
    EXPECT_STREQ("", WzGetAirplaneCategoryString(WZAIRPLANECATEGORY_WW2FIGHTER));
    EXPECT_STREQ("", WzGetAirplaneCategoryString(WZAIRPLANECATEGORY_NONE));
    EXPECT_EQ(WZAIRPLANECATEGORY_NONE, WzAirplaneProperty().GetAirplaneCategory());
}

TEST(AircraftTrouble, WeaponOfChoiceWords)
{
    // The accepted words are a list of their own, not the names of the weapon types: AAMX selects
    // AIM9, A9X selects AIM9X and BOMB selects B500. B500HD is refused as a word, while B5H
    // selects that type.
    struct Case {
        const char *word;
        KXRESULT result;
        WZWEAPONTYPE kind;  // WZWEAPON_NULL: unchanged
    } const cases[] = {
        {"GUN", KXOK, WZWEAPON_GUN},      {"AAMX", KXOK, WZWEAPON_AIM9}, {"AGM65", KXOK, WZWEAPON_AGM65}, {"BOMB", KXOK, WZWEAPON_B500},
        {"SMK", KXOK, WZWEAPON_SMK},      {"B250", KXOK, WZWEAPON_B250}, {"B5H", KXOK, WZWEAPON_B500HD},  {"A9X", KXOK, WZWEAPON_AIM9X},
        {"B500HD", KXERR, WZWEAPON_NULL}, {"gun", KXERR, WZWEAPON_NULL}, {"", KXERR, WZWEAPON_NULL},
    };
    for (const Case &c : cases) {
        // Set again for each word, so a refused word cannot pass or fail on the result of the one
        // before it.
        WZWEAPONTYPE kind = WZWEAPON_NULL;
        EXPECT_EQ(c.result, WzGetWeaponOfChoice(kind, c.word)) << c.word;
        EXPECT_EQ(c.kind, kind) << c.word;
    }
}

}  // namespace
