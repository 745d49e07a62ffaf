#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/wzflightfilelinesource.h"
#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightfile.h"
#include "weapon/tests/weaponfakes.h"

namespace {

using BlockReader = KXRESULT (WzFlightFile::*)(WzFlightFileLineSource &);

struct Block {
    const char *keyword;  // the block's first line, which the flight-file reader reads
    BlockReader read;
};

const Block blocks[] = {
    {"BULRECOR", &WzFlightFile::LoadWeaponRecord}, {"EXPRECOR", &WzFlightFile::LoadExplosionRecord}, {"WEATHERX", &WzFlightFile::LoadWeather},
    {"CLOUDCFG", &WzFlightFile::LoadCloud},        {"SLDCLOUD", &WzFlightFile::LoadSolidCloud},
};

BlockReader ReaderOf(const std::string &keyword)
{
    for (const Block &b : blocks) {
        if (keyword == b.keyword) {
            return b.read;
        }
    }
    ADD_FAILURE() << "no reader for " << keyword;
    return nullptr;
}

// The flight file's blocks read into a fresh flight through its flight file.
class FlightFile : public ::testing::Test {
protected:
    // The lines after the block's first line, read by the block's reader; the result.
    KXRESULT Read(const std::string &keyword, FlightFileLines &lines)
    {
        const BlockReader read = ReaderOf(keyword);
        return read != nullptr ? (sim->GetFlightFile().*read)(lines.Source()) : KXERR;
    }
    // What the flight file writes of the flight, as lines.
    std::vector<std::string> Saved(void)
    {
        KxTextMemoryOutputStream out;
        EXPECT_EQ(KXOK, sim->GetFlightFile().Save(out, wzFlightFilePrecision, 0.0));
        return LinesOf(out);
    }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
};

// A block whose end line is missing stops at the next statement of the flight file and
// gives that line back, so that the flight-file reader reads it next.
TEST_F(FlightFile, ABlockWithoutItsEndLineGivesTheNextStatementBack)
{
    const struct {
        const char *keyword;
        std::vector<std::string> lines;  // before the next statement
        KXRESULT result;
    } cases[] = {
        {"BULRECOR", {"VERSION 4", "NUMRECO 0"}, KXOK},
        {"EXPRECOR", {"VERSION 3", "NUMRECO 0"}, KXOK},
        {"WEATHERX", {"CONSTWIND 5m/s 0m/s -2m/s"}, KXOK},
        {"CLOUDCFG", {}, KXERR},  // not even its patch count
        {"SLDCLOUD", {}, KXERR},  // not even its cloud count
    };
    for (const auto &c : cases) {
        sim = fixture.MakeSimulation();
        std::vector<std::string> lines = c.lines;
        lines.push_back("GROUNDOB TEST_TANK FALSE");
        lines.push_back("IDENTIFY 1");
        FlightFileLines file(lines);
        KxRecordingOutput output;
        EXPECT_EQ(c.result, Read(c.keyword, file)) << c.keyword;
        KxString next;
        ASSERT_NE(nullptr, file.Source().Gets(next)) << c.keyword;
        EXPECT_STREQ("GROUNDOB TEST_TANK FALSE", next.Txt()) << c.keyword;
        EXPECT_FALSE(output.Text().empty()) << c.keyword << ": the missing end is reported";
    }
}

// Each block reaches its own owner in the flight: what was read is written back line for
// line by the flight's writer.
TEST_F(FlightFile, ABlockReadIsWrittenBackAsItWasRead)
{
    const std::vector<std::vector<std::string>> cases = {
        {"BULRECOR", "VERSION 4", "NUMRECO 1", "1.5 0 10.00 20.00 30.00 0.10 0.20 0.30", "900.00 1.50 12 N N", "ENDRECO"},
        {"EXPRECOR", "VERSION 3", "NUMRECO 1", "2 10.00 0.00 -5.00 1.50 3.00 6.00 N 1 0", "ENDRECO"},
        {"WEATHERX", "CONSTWIND 5.000000m/s 0.000000m/s -2.500000m/s", "VISIBILIT 12000.000000m", "ENDWEATHER"},
        {"CLOUDCFG", "0"},
    };
    for (const std::vector<std::string> &block : cases) {
        sim = fixture.MakeSimulation();
        FlightFileLines file(std::vector<std::string>(block.begin() + 1, block.end()));
        ASSERT_EQ(KXOK, Read(block[0], file)) << block[0];
        const std::vector<std::string> saved = Saved();
        auto first = std::find(saved.begin(), saved.end(), block[0]);
        ASSERT_NE(saved.end(), first) << block[0] << " is not written";
        ASSERT_LE((long)block.size(), saved.end() - first) << block[0];
        EXPECT_EQ(block, std::vector<std::string>(first, first + (long)block.size()));
    }
}

TEST_F(FlightFile, TheWeatherBlockSetsTheFlightsWeather)
{
    FlightFileLines file({"CONSTWIND 5m/s 0m/s -2.5m/s", "VISIBILIT 12km", "ENDWEATHER"});
    ASSERT_EQ(KXOK, Read("WEATHERX", file));
    const WzWeather &weather = sim->GetFlightEnvironment().GetWeather();
    EXPECT_DOUBLE_EQ(5.0, weather.GetWind().x);
    EXPECT_DOUBLE_EQ(-2.5, weather.GetWind().z);
    EXPECT_DOUBLE_EQ(12000.0, weather.GetFogVisibility());
}

}  // namespace
