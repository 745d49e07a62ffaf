/*
 * Checks the flat cloud patches at three levels: the outline of one patch, the scattering of a set
 * with its triangle arrays, and the CLOUDCFG text block. Outlines are judged against the plain
 * ellipse, with fixed steps where exact shapes are wanted and a seeded generator elsewhere. The
 * block tests save a set, load the lines after the keyword and compare, then feed short and
 * malformed blocks. Those look at the result, the messages, the set left behind and the line the
 * next reader would get.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "base/kxtextmemoryoutputstream.h"
#include "weapon/tests/weaponfakes.h"
#include "weapon/wzclouds.h"

namespace {

// The scale of outline point i of a patch: its distance from the centre over that of the
// ellipse point at the same angle.
double PointScale(const WzCloud &patch, int i, double sizeX, double sizeZ)
{
    // The angle comes from the index alone, so the result is right only for outlines whose points
    // are spaced evenly in the ellipse parameter, starting on the +x axis. An outline without
    // points would divide by zero here.
    const int n = (int)patch.GetOutline().GetN();
    const double a = (double)i * 2.0 * M_PI / (double)n;
    const KxVec3 d = patch.GetOutline()[i] - patch.GetCenter();
    return std::hypot(d.x, d.z) / std::hypot(sizeX * std::cos(a), sizeZ * std::sin(a));
}

// Fixed steps make the outline predictable to rounding, so the first two patches are compared with
// closed formulas; the random patch can be held only to a loose bound.
TEST(WzCloud, GenerateMakesAClosedRandomWalkRoundTheEllipse)
{
    const KxVec3 c(0.0, 3000.0, 0.0);
    // Steps of zero leave the walk at scale 1, so the outline has to be the bare ellipse.
    const std::vector<int> zeroSteps(16, 0);
    WzCloud ellipse;
    ellipse.GenerateWithSteps(16, 1000.0, 500.0, c, zeroSteps.data());
    ASSERT_EQ(16, ellipse.GetOutline().GetN());
    for (int i = 0; i < 16; ++i) {
        const double a = i * 2.0 * M_PI / 16.0;
        const KxVec3 &p = ellipse.GetOutline()[i];
        EXPECT_NEAR(1000.0 * std::cos(a), p.x, 1e-9) << i;
        EXPECT_DOUBLE_EQ(3000.0, p.y) << i;
        EXPECT_NEAR(500.0 * std::sin(a), p.z, 1e-9) << i;
    }

    // Steps 5, 5, ...: the walk 5 i + 5 with its drift taken out, truncated toward zero.
    const std::vector<int> steps(16, 5);
    WzCloud walked;
    walked.GenerateWithSteps(16, 1000.0, 500.0, c, steps.data());
    for (int i = 0; i < 16; ++i) {
        // The steps add up to 80, and the drift taken out at point i is 80 i / 16 = 5 i exactly.
        // So h is 5 at each point, for example 20 - 15 at i = 3, and the outline is the ellipse
        // enlarged to 1.05.
        const int h = (5 * i + 5) - (i * 80) / 16;
        EXPECT_NEAR((100.0 + h) / 100.0, PointScale(walked, i, 1000.0, 500.0), 1e-12) << i;
        const KxVec3 d = walked.GetOutline()[i] - c;
        const double a = i * 2.0 * M_PI / 16.0;
        // This is the cross product of the point's offset with the ellipse point at the same
        // angle, zero when both lie on one line through the centre. Its terms reach about 1e6,
        // hence a wider tolerance than for the scale.
        EXPECT_NEAR(0.0, d.x * 500.0 * std::sin(a) - d.z * 1000.0 * std::cos(a), 1e-6) << "point " << i << " on its ray";
    }

    // Random steps: every point on its ray, the last coming back near the first.
    WzSeedRandom(7);
    WzCloud random;
    random.Generate(16, 1000.0, 500.0, c);
    EXPECT_LT(std::fabs(PointScale(random, 15, 1000.0, 500.0) - PointScale(random, 0, 1000.0, 500.0)), 0.25);
    EXPECT_EQ(0.0, (c - random.GetCenter()).GetLength());

    // Zero points must give an empty outline rather than a division by the point count.
    WzCloud none;
    none.Generate(0, 1000.0, 500.0, c);
    EXPECT_EQ(0, none.GetOutline().GetN());
}

// The positions and sizes are random, so they are checked against ranges; altitude, colour and
// point count are fixed and checked exactly.
TEST(WzClouds, ScatterSpreadsPatchesRoundTheCentreAtTheAltitude)
{
    WzSeedRandom(12345);
    WzClouds clouds;
    EXPECT_EQ(KXFALSE, clouds.IsReady());
    clouds.Scatter(16, KxVec3(0.0, 0.0, 0.0), 20000.0, 1000.0, 3000.0);
    EXPECT_EQ(KXTRUE, clouds.IsReady());
    ASSERT_EQ(16, clouds.GetNumCloud());
    for (int i = 0; i < 16; ++i) {
        const WzCloud &patch = clouds.GetCloud(i);
        const KxVec3 &c = patch.GetCenter();
        EXPECT_DOUBLE_EQ(3000.0, c.y);
        EXPECT_LE(-20000.0, c.x);
        // The range is not symmetric: a centre may lie on the low edge at -20000 but not above
        // 19600.
        EXPECT_GE(19600.0, c.x);
        EXPECT_LE(-20000.0, c.z);
        EXPECT_GE(19600.0, c.z);
        ASSERT_EQ(16, patch.GetOutline().GetN());
        // Point 2 (45 degrees) gives the ratio of the half-axes, each 400 to 1590 m.
        const KxVec3 d = patch.GetOutline()[2] - c;
        // At 45 degrees sine and cosine are equal and the walk's scale multiplies both offsets, so
        // it cancels and the quotient is sizeX / sizeZ. The extremes are 400 / 1590 and 1590 /
        // 400.
        const double ratio = d.x / d.z;
        EXPECT_LE(40.0 / 159.0 - 1e-9, ratio) << i;
        EXPECT_GE(159.0 / 40.0 + 1e-9, ratio) << i;
        for (const KxVec3 &p : patch.GetOutline()) {
            EXPECT_DOUBLE_EQ(3000.0, p.y);
        }
        EXPECT_EQ(199, patch.GetColor().Ri());
        EXPECT_EQ(255, patch.GetColor().Ai());
    }

    KxGLVertexBuffer vtx;
    KxGLColorBuffer col;
    std::vector<WzCloud> patches;
    for (int i = 0; i < 16; ++i) {
        patches.push_back(clouds.GetCloud(i));
    }
    // Each patch becomes a fan of 16 separate triangles round its centre, so 16 patches * 16
    // triangles * 3 vertices = 768. The element count is in vertices, while the indexing below is
    // in single floats.
    WzClouds::MakeVertexArray(vtx, col, 16, patches.data());
    EXPECT_EQ(768, vtx.GetNumElement()) << "256 triangles";
    EXPECT_EQ(768, col.GetNumElement());
    // Triangle j of the first patch: the centre, point j and point j + 1 (the last closing).
    const WzCloud &first = clouds.GetCloud(0);
    // Triangle 0 is the plain case; triangle 15 has to wrap, taking points 15 and 0.
    for (int j : {0, 15}) {
        const KxVec3 expected[3] = {first.GetCenter(), first.GetOutline()[j], first.GetOutline()[(j + 1) % 16]};
        for (int k = 0; k < 3; ++k) {
            for (int a = 0; a < 3; ++a) {
                // A vertex takes three floats and its colour four. Vertex 2 of triangle 15 is
                // vertex 47, so its position starts at float 141 and its colour at float 188.
                EXPECT_FLOAT_EQ((float)expected[k][a], vtx[(3 * j + k) * 3 + a]) << "triangle " << j << " vertex " << k;
            }
            EXPECT_FLOAT_EQ(199.0f / 255.0f, col[(3 * j + k) * 4]);
            EXPECT_FLOAT_EQ(1.0f, col[(3 * j + k) * 4 + 3]);
        }
    }

    // A count of zero or less is a valid request for an empty sky: the set becomes ready and holds
    // nothing.
    for (int n : {0, -3}) {
        WzClouds empty;
        empty.Scatter(n, KxVec3(0.0, 0.0, 0.0), 20000.0, 1000.0, 3000.0);
        EXPECT_EQ(KXTRUE, empty.IsReady()) << n;
        EXPECT_EQ(0, empty.GetNumCloud()) << n;
    }
}

// A failed save is reported without stopping the test, and whatever was written is still returned.
std::vector<std::string> SavedLines(const WzClouds &clouds)
{
    KxTextMemoryOutputStream out;
    EXPECT_EQ(KXOK, clouds.Save(out));
    return LinesOf(out);
}

TEST(WzClouds, BlockRoundTripsToSixDecimals)
{
    WzSeedRandom(99);
    WzClouds clouds;
    clouds.Scatter(3, KxVec3(100.0, 0.0, -50.0), 20000.0, 1000.0, 2500.0);
    std::vector<std::string> lines = SavedLines(clouds);
    // Keyword and set count take a line each; each patch then takes 18: its point count, its
    // colour and 16 points. For three patches that is 56 lines.
    ASSERT_EQ(1u + 1u + 3u * 18u, lines.size());
    EXPECT_EQ("CLOUDCFG", lines[0]);
    EXPECT_EQ("3", lines[1]);
    EXPECT_EQ("16", lines[2]);
    EXPECT_EQ("199 199 199", lines[3]);

    WzClouds loaded;
    // Load expects the keyword to have been read already, so the first line is left out.
    FlightFileLines in(std::vector<std::string>(lines.begin() + 1, lines.end()));
    KxRecordingOutput output;
    ASSERT_EQ(KXOK, loaded.Load(in.Source()));
    EXPECT_EQ("", output.Take());
    EXPECT_EQ(KXTRUE, loaded.IsReady());
    ASSERT_EQ(3, loaded.GetNumCloud());
    for (int i = 0; i < 3; ++i) {
        const WzCloud &a = clouds.GetCloud(i), &b = loaded.GetCloud(i);
        ASSERT_EQ(a.GetOutline().GetN(), b.GetOutline().GetN());
        KxVec3 sum(0.0, 0.0, 0.0);
        for (long j = 0; j < a.GetOutline().GetN(); ++j) {
            for (int k = 0; k < 3; ++k) {
                // Rounding to six decimals moves a coordinate by at most half a unit of the last
                // one.
                EXPECT_NEAR(a.GetOutline()[j][k], b.GetOutline()[j][k], 0.5e-6);
            }
            sum = sum + b.GetOutline()[j];
        }
        // The block holds no centre, so the loader has to derive it. The mean is taken from the
        // loaded points, since the rounded coordinates are what it had to work with.
        const KxVec3 mean = sum / (double)b.GetOutline().GetN();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(mean[k], b.GetCenter()[k], 1e-9) << "the centre is the mean of the points";
        }
        EXPECT_EQ(a.GetColor().Ri(), b.GetColor().Ri());
        EXPECT_EQ(a.GetColor().Gi(), b.GetColor().Gi());
        EXPECT_EQ(a.GetColor().Bi(), b.GetColor().Bi());
        EXPECT_EQ(255, b.GetColor().Ai());
    }
    // Values already rounded to six decimals must not drift when they are saved again.
    EXPECT_EQ(lines, SavedLines(loaded)) << "written again line for line";
}

// The block's lines after "CLOUDCFG" and what they give.
TEST(WzClouds, BlockLoadChecksItsCountsAgainstTheLines)
{
    const std::string p = "1.0 2.0 3.0";
    // One block and its expected outcome. The patches field concerns a set that held two patches
    // before the load, the ready field a set that had never been filled.
    struct Case {
        const char *what;
        std::vector<std::string> lines;
        KXRESULT result;
        int patches;  // in the set after the load (-1: the set before, two patches)
        KXBOOL ready;
        std::string messages;
        const char *nextLine;  // what the flight file reads next, null: the end
    };
    // The cases separate two kinds of damage. A block that merely ends early loads with KXOK,
    // keeps its complete patches and reports the one that was cut; a line that is present but
    // malformed, or no count line at all, gives KXERR and leaves the set alone. The huge count
    // also shows that the number of patches follows the lines found, not the number announced.
    const Case cases[] = {
        {"count 0", {"0"}, KXOK, 0, KXTRUE, "", nullptr},
        {"negative count", {"-4"}, KXOK, 0, KXTRUE, "", nullptr},
        {"two patches, then the flight file", {"2", "1", "10 20 30", p, "2", "255 0 0", p, p, "AIRPLANE x"}, KXOK, 2, KXTRUE, "", "AIRPLANE x"},
        {"a patch of no points", {"1", "0", "1 2 3"}, KXOK, 1, KXTRUE, "", nullptr},
        {"cut at the end of the file in the second patch",
         {"3", "1", "1 2 3", p, "2", "1 2 3", p},
         KXOK,
         1,
         KXTRUE,
         "test.kvn line 7: the CLOUDCFG block ends inside patch 2 of 3; 1 complete patches kept\n",
         nullptr},
        {"cut by a flight-file keyword",
         {"2", "1", "1 2 3", p, "5", "1 2 3", p, "WEATHERX"},
         KXOK,
         1,
         KXTRUE,
         "test.kvn line 8: the rest of the CLOUDCFG block missing before this line\n"
         "test.kvn line 7: the CLOUDCFG block ends inside patch 2 of 2; 1 complete patches kept\n",
         "WEATHERX"},
        {"a huge count with nothing after it",
         {"2147483647"},
         KXOK,
         0,
         KXTRUE,
         "test.kvn line 1: the CLOUDCFG block ends inside patch 1 of 2147483647; 0 complete patches kept\n",
         nullptr},
        {"no count line", {}, KXERR, -1, KXFALSE, "test.kvn line 0: the CLOUDCFG block has no patch count\n", nullptr},
        {"a count that is no number", {"x"}, KXERR, -1, KXFALSE, "test.kvn line 1: the patch count of the CLOUDCFG block is not a number\n", nullptr},
        {"a missing coordinate",
         {"1", "2", "1 2 3", p, "1.0 2.0"},
         KXERR,
         -1,
         KXFALSE,
         "test.kvn line 5: a CLOUDCFG point needs three finite coordinates\n",
         nullptr},
        {"a coordinate not finite",
         {"1", "1", "1 2 3", "1.0 nan 3.0"},
         KXERR,
         -1,
         KXFALSE,
         "test.kvn line 4: a CLOUDCFG point needs three finite coordinates\n",
         nullptr},
        {"a colour of two numbers",
         {"1", "1", "1 2", p},
         KXERR,
         -1,
         KXFALSE,
         "test.kvn line 3: the colour of a CLOUDCFG patch needs three numbers\n",
         "1.0 2.0 3.0"},
        {"a point count that is no number",
         {"1", "many", "1 2 3", p},
         KXERR,
         -1,
         KXFALSE,
         "test.kvn line 2: the point count of a CLOUDCFG patch is not a number\n",
         "1 2 3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WzClouds clouds;
        {
            // Two known patches go in first, so a failed load that emptied or partly replaced the
            // set would show in the count.
            FlightFileLines before({"2", "1", "7 7 7", p, "1", "7 7 7", p});
            ASSERT_EQ(KXOK, clouds.Load(before.Source()));
        }
        // A set that was not ready stays so when the load fails.
        WzClouds fresh;
        // Loading uses up its lines, so each of the two sets needs its own source.
        FlightFileLines in(c.lines), inFresh(c.lines);
        KxRecordingOutput output;
        EXPECT_EQ(c.result, clouds.Load(in.Source()));
        EXPECT_EQ(c.messages, output.Take());
        EXPECT_EQ(c.patches < 0 ? 2 : c.patches, clouds.GetNumCloud());
        fresh.Load(inFresh.Source());
        // The second load's messages are dropped; the comparison above covers the first load.
        output.Take();
        EXPECT_EQ(c.ready, fresh.IsReady());
        KxString line;
        // A keyword that cut the block must still be there for the next reader, whereas a
        // malformed line has been used up: after the colour of two numbers comes the point line.
        const char *next = in.Source().Gets(line);
        // EXPECT_STREQ takes two null pointers as equal, so a null nextLine demands the end of the
        // input.
        EXPECT_STREQ(c.nextLine, next == nullptr ? nullptr : line.Txt());
    }

    // A colour beyond 0 to 255 is clamped, and the loaded colour is opaque.
    WzClouds clouds;
    FlightFileLines in({"1", "1", "300 -5 128", p});
    ASSERT_EQ(KXOK, clouds.Load(in.Source()));
    const KxColor &col = clouds.GetCloud(0).GetColor();
    EXPECT_EQ(255, col.Ri());
    EXPECT_EQ(0, col.Gi());
    EXPECT_EQ(128, col.Bi());
    EXPECT_EQ(255, col.Ai());
}

}  // namespace
