/*
 * Exercises WzWeather without a running simulation: gradual change toward a target, immediate
 * setting, cloud layers, and the text block that Save writes and Load reads. Wind and visibility
 * each have a current value and a target; WeatherTransition moves the first toward the second, so
 * several tests step the time once more after a set or a load to show that the target was changed
 * as well. Blocks are fed in as lists of lines, starting after the header line.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/tests/kxrecordingoutput.h"
#include "weapon/tests/weaponfakes.h"
#include "weapon/wzweather.h"

namespace {

TEST(WzWeather, NewWeather)
{
    const WzWeather weather;
    EXPECT_EQ(0.0, weather.GetWind().GetLength());
    EXPECT_EQ(KXTRUE, weather.GetFog());
    EXPECT_EQ(20000.0, weather.GetFogVisibility());
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int n = -1;
    const WzWeatherCloudLayer *layers = nullptr;
    weather.GetCloudLayer(n, layers);
    EXPECT_EQ(0, n);
}

TEST(WzWeather, WindCreepsTowardItsTarget)
{
    WzWeather weather;
    weather.SetTransWind(KxVec3(3.0, 0.0, 4.0));
    // The target has length 5 and the wind gains 4 m/s per second, so 2 in each half-second step:
    // 2, 4, then only the 1 that is left, and after that no change.
    const double lengths[] = {2.0, 4.0, 5.0, 5.0};
    for (double length : lengths) {
        weather.WeatherTransition(0.5);
        EXPECT_NEAR(length, weather.GetWind().GetLength(), 1e-12);
        EXPECT_NEAR(4.0 / 3.0, weather.GetWind().z / weather.GetWind().x, 1e-12);  // along (3, 0, 4)
    }
    // Compared without tolerance: the last step has to land on the target itself, not on a sum of
    // rounded steps.
    EXPECT_EQ(3.0, weather.GetWind().x);  // the target exactly
    EXPECT_EQ(4.0, weather.GetWind().z);

    // If the old target (3, 0, 4) survived this call, the ten seconds below would carry the wind
    // back to it.
    weather.SetWind(KxVec3(-1.0, 0.0, 0.0));  // at once, target too
    weather.WeatherTransition(10.0);
    EXPECT_EQ(-1.0, weather.GetWind().x);
}

TEST(WzWeather, VisibilityCreepsTowardItsTarget)
{
    struct Case {
        double dt;
        std::vector<double> visibilities;
    };
    // Visibility starts at 20000 and moves 10000 m per second. Steps of 0.6 s take off 6000:
    // 14000, 8000, and then 5000, because a full step to 2000 would pass the target.
    const Case cases[] = {
        {0.5, {15000.0, 10000.0, 5000.0, 5000.0}},
        {0.6, {14000.0, 8000.0, 5000.0, 5000.0}},
    };
    for (const Case &c : cases) {
        WzWeather weather;
        weather.SetTransFogVisibility(5000.0);
        for (double v : c.visibilities) {
            weather.WeatherTransition(c.dt);
            EXPECT_NEAR(v, weather.GetFogVisibility(), 1e-9) << "steps of " << c.dt;
        }
    }
}

TEST(WzWeather, SetUpChangesAtOnceAndClamps)
{
    struct Case {
        double asked, visibility;
    };
    // Values set at once are held between 800 and 20000, both ends allowed: 500 becomes 800 and
    // 25000 becomes 20000.
    const Case cases[] = {{500.0, 800.0}, {25000.0, 20000.0}, {5000.0, 5000.0}, {800.0, 800.0}};
    for (const Case &c : cases) {
        WzWeather weather;
        weather.SetFogVisibility(c.asked);
        EXPECT_EQ(c.visibility, weather.GetFogVisibility()) << c.asked;
        weather.WeatherTransition(1.0);
        EXPECT_EQ(c.visibility, weather.GetFogVisibility()) << c.asked << ": the target moved too";
    }
    WzWeather weather;
    weather.SetTransFogVisibility(25000.0);  // not clamped
    // Each step adds 1000 m, so 25000 is reached after about five of the ten; the rest show that
    // it stays there.
    for (int i = 0; i < 10; ++i) {
        weather.WeatherTransition(0.1);
    }
    EXPECT_EQ(25000.0, weather.GetFogVisibility());

    weather.SetFog(KXFALSE);
    EXPECT_EQ(KXFALSE, weather.GetFog());
    const WzWeatherCloudLayer layers[2] = {{1, 1000.0, 1200.0}, {0, 3000.0, 3500.0}};
    weather.SetCloudLayer(2, layers);
    int n = 0;
    const WzWeatherCloudLayer *held = nullptr;
    weather.GetCloudLayer(n, held);
    ASSERT_EQ(2, n);
    EXPECT_EQ(3500.0, held[1].top);
    // The argument refers into the array that is about to grow, so the layer's values must survive
    // a move of the storage. For the same reason held is fetched again before it is used.
    weather.AddCloudLayer(held[0]);  // one of its own
    weather.GetCloudLayer(n, held);
    ASSERT_EQ(3, n);
    EXPECT_EQ(1000.0, held[2].base);
    // A count of zero empties the list, and the null pointer is then acceptable.
    weather.SetCloudLayer(0, nullptr);
    weather.GetCloudLayer(n, held);
    EXPECT_EQ(0, n);
}

TEST(WzWeather, InCloudLayerBoundsIncluded)
{
    WzWeather weather;
    EXPECT_EQ(KXFALSE, weather.IsInCloudLayer(KxVec3(0.0, 1000.0, 0.0)));
    // A clear layer counts as well: the test goes by altitude alone, not by kind.
    weather.AddCloudLayer({WzWeatherCloudLayer::WZCLOUDLAYER_CLEAR, 1000.0, 1200.0});
    const struct {
        double y;
        KXBOOL inside;
    } cases[] = {{999.9, KXFALSE}, {1000.0, KXTRUE}, {1100.0, KXTRUE}, {1200.0, KXTRUE}, {1200.1, KXFALSE}};
    // The far-off x and z show that a layer has no horizontal limits.
    for (const auto &c : cases) {
        EXPECT_EQ(c.inside, weather.IsInCloudLayer(KxVec3(5e6, c.y, -5e6))) << c.y;
    }
}

TEST(WzWeather, LayerKindWords)
{
    // Only the whole word in all capitals or all small letters gives 1; mixed case, a longer word,
    // an empty one and null all give 0.
    const struct {
        const char *word;
        int kind;
    } cases[] = {{"OVC", 1}, {"ovc", 1}, {"Ovc", 0}, {"oVC", 0}, {"OVCX", 0}, {"CLR", 0}, {"", 0}, {nullptr, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.kind, WzWeatherCloudLayer::CloudLayerTypeFromString(c.word)) << (c.word ? c.word : "(null)");
    }
    EXPECT_STREQ("OVC", WzWeatherCloudLayer::CloudLayerTypeString(1));
    EXPECT_STREQ("CLR", WzWeatherCloudLayer::CloudLayerTypeString(0));
    EXPECT_STREQ("CLR", WzWeatherCloudLayer::CloudLayerTypeString(7));
}

TEST(WzWeather, BlockRoundTrips)
{
    WzWeather saved;
    saved.SetWind(KxVec3(1.5, 0.0, -2.0));
    saved.SetFogVisibility(7500.0);
    saved.AddCloudLayer({WzWeatherCloudLayer::WZCLOUDLAYER_OVERCAST, 1000.0, 1200.0});
    KxTextMemoryOutputStream out;
    ASSERT_EQ(KXOK, saved.Save(out));
    const std::vector<std::string> expected = {"WEATHERX", "CONSTWIND 1.500000m/s 0.000000m/s -2.000000m/s", "VISIBILIT 7500.000000m",
                                               "CLOUDLAYER OVC 1000.000000m 1200.000000m", "ENDWEATHER"};
    const std::vector<std::string> lines = LinesOf(out);
    ASSERT_EQ(expected, lines);

    WzWeather loaded;
    // Present before the load, to show that Load adds its layers behind those already held and
    // does not replace them.
    loaded.AddCloudLayer({WzWeatherCloudLayer::WZCLOUDLAYER_CLEAR, 50.0, 60.0});
    // Skips the WEATHERX line, since Load expects to start with the first line after it.
    FlightFileLines in(std::vector<std::string>(lines.begin() + 1, lines.end()));
    ASSERT_EQ(KXOK, loaded.Load(in.Source()));
    EXPECT_EQ(1.5, loaded.GetWind().x);
    EXPECT_EQ(-2.0, loaded.GetWind().z);
    EXPECT_EQ(7500.0, loaded.GetFogVisibility());
    loaded.WeatherTransition(1.0);  // settled: the targets were read too
    EXPECT_EQ(1.5, loaded.GetWind().x);
    EXPECT_EQ(7500.0, loaded.GetFogVisibility());
    int n = 0;
    const WzWeatherCloudLayer *layers = nullptr;
    loaded.GetCloudLayer(n, layers);
    ASSERT_EQ(2, n);
    EXPECT_EQ(50.0, layers[0].base);
    EXPECT_EQ(1, layers[1].kind);
    EXPECT_EQ(1000.0, layers[1].base);
    EXPECT_EQ(1200.0, layers[1].top);
}

TEST(WzWeather, BlockLinesWithUnits)
{
    struct Case {
        std::vector<std::string> lines;
        KxVec3 wind;
        double visibility;
        std::vector<int> layerKinds;
    };
    // One knot in metres per second, about 0.5144, so 10kt is expected as about 5.144.
    const double knot = 1852.0 / 3600.0;
    // A line with a missing unit or too few values is dropped whole and the load still succeeds:
    // "CONSTWIND 10 0 0" leaves the wind at zero and "VISIBILIT 2000" leaves 20000. Units may
    // differ within a line: 36km/h is 10 m/s and 0.5MACH is 170. The end of the input may stand in
    // for ENDWEATHER, but nothing after ENDWEATHER is read.
    const Case cases[] = {
        {{"CONSTWIND 10kt 0kt 0kt", "ENDWEATHER"}, {10.0 * knot, 0.0, 0.0}, 20000.0, {}},
        {{"CONSTWIND 10 0 0", "ENDWEATHER"}, {0.0, 0.0, 0.0}, 20000.0, {}},
        {{"CONSTWIND 10kt 0kt", "ENDWEATHER"}, {0.0, 0.0, 0.0}, 20000.0, {}},
        {{"CONSTWIND 36km/h 1m/s 0.5MACH"}, {10.0, 1.0, 170.0}, 20000.0, {}},
        {{"VISIBILIT 2km", "ENDWEATHER"}, {0.0, 0.0, 0.0}, 2000.0, {}},
        {{"VISIBILIT 100m"}, {0.0, 0.0, 0.0}, 100.0, {}},  // not clamped
        {{"VISIBILIT 2000"}, {0.0, 0.0, 0.0}, 20000.0, {}},
        {{"CLOUDLAYER ovc 1000ft 2000ft", "CLOUDLAYER OVC 1km 2km", "CLOUDLAYER Ovc 1km 2km"}, {}, 20000.0, {1, 1, 0}},
        {{"CLOUDLAYER OVC 1000 2000m", "CLOUDLAYER OVC 1000m", "CLOUDLAYER CLR 1m 2m"}, {}, 20000.0, {0}},
        {{"CONSTWINDS 1m/s 2m/s 3m/s", "VISIBILITY 3km"}, {1.0, 2.0, 3.0}, 3000.0, {}},  // keywords match as prefixes
        {{"REM a comment", "", "   ", "WIND 1m/s 1m/s 1m/s", "ENDWEATHER", "VISIBILIT 5m"}, {}, 20000.0, {}},
        {{"\"CONSTWIND\" 1m/s 2m/s 3m/s"}, {1.0, 2.0, 3.0}, 20000.0, {}},
    };
    KxRecordingOutput output;  // the unit parser's one message
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines.empty() ? std::string() : c.lines[0]);
        WzWeather weather;
        FlightFileLines in(c.lines);
        EXPECT_EQ(KXOK, weather.Load(in.Source()));
        EXPECT_NEAR(c.wind.x, weather.GetWind().x, 1e-12);
        EXPECT_NEAR(c.wind.y, weather.GetWind().y, 1e-12);
        EXPECT_NEAR(c.wind.z, weather.GetWind().z, 1e-12);
        EXPECT_EQ(c.visibility, weather.GetFogVisibility());
        int n = 0;
        const WzWeatherCloudLayer *layers = nullptr;
        weather.GetCloudLayer(n, layers);
        // Has to stop the test on a mismatch, because the loop below indexes layerKinds up to n.
        ASSERT_EQ(c.layerKinds.size(), (size_t)n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(c.layerKinds[i], layers[i].kind) << "layer " << i;
        }
    }
    // The table compares only layer kinds, so the altitudes are checked here: 1000ft times 0.3048
    // is 304.8 m.
    WzWeather weather;
    FlightFileLines in({"CLOUDLAYER OVC 1000ft 2000ft"});
    weather.Load(in.Source());
    int n = 0;
    const WzWeatherCloudLayer *layers = nullptr;
    weather.GetCloudLayer(n, layers);
    ASSERT_EQ(1, n);
    EXPECT_NEAR(304.8, layers[0].base, 1e-9);
    EXPECT_NEAR(609.6, layers[0].top, 1e-9);
}

TEST(WzWeather, BlockWithoutItsEndStopsAtTheFlightFilesNextKeyword)
{
    // AIRPLANE belongs to the enclosing flight file, so the block ends there with a message but
    // still with KXOK. The visibility line behind it is not reached and the default stays.
    FlightFileLines in({"CONSTWIND 1m/s 0m/s 0m/s", "AIRPLANE \"f16.dat\"", "VISIBILIT 3km", "ENDWEATHER"});
    KxRecordingOutput output;
    WzWeather weather;
    EXPECT_EQ(KXOK, weather.Load(in.Source()));
    EXPECT_EQ("test.kvn line 2: ENDWEATHER missing before this line\n", output.Take());
    EXPECT_EQ(1.0, weather.GetWind().x);
    EXPECT_EQ(20000.0, weather.GetFogVisibility());
    KxString line;
    // The line that ended the block is given back, so the next reader of the same source receives
    // it unchanged.
    ASSERT_NE(nullptr, in.Source().Gets(line));
    EXPECT_STREQ("AIRPLANE \"f16.dat\"", line.Txt());
}

TEST(WzWeather, LongLinesAreReadWhole)
{
    // A line longer than 255 characters stays one line: its tail is not read as a keyword line.
    const std::string longLine = "CONSTWIND 1m/s 2m/s 3m/s" + std::string(240, ' ') + "VISIBILIT 3km";
    // The second keyword begins at offset 264. Cut at 255 characters, the rest would be nine
    // blanks and "VISIBILIT 3km" and would set 3000; read whole, it is just surplus words after
    // the three wind components.
    FlightFileLines in({longLine, "ENDWEATHER"});
    WzWeather weather;
    ASSERT_EQ(KXOK, weather.Load(in.Source()));
    EXPECT_EQ(3.0, weather.GetWind().z);
    EXPECT_EQ(20000.0, weather.GetFogVisibility());
}

}  // namespace
