/*
 * Reads terrain texts into an elevation grid and writes a grid back as text. NBL fixes the block
 * counts, and n by m blocks need (n + 1) * (m + 1) nodes, one BLO line for each, before END closes
 * the text. A load gives a whole terrain or none: on an error it prints a message and leaves the
 * grid without nodes. Writing rounds numbers to two decimals, so a grid read back may differ by
 * that much.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/kxtextinputstream.h"
#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "scenery/kxelevationgrid.h"
#include "scenery/kxtextfile.h"

namespace {

void FillTerrain(KxTextFile &file, const std::vector<std::string> &lines)
{
    file.Initialize();
    // The name appears in the error messages, which the table of bad files compares.
    file.fileName.Set("hill.ter");
    for (const std::string &l : lines) {
        file.CreateNewLine()->value.Set(l.c_str());
    }
}

// One by one block needs the four BLO lines. In the first, L sets the triangulation to 1, then
// each polygon has a flag and a colour: 3 makes it both visible and protected, ON only visible.
// The bare BLO lines give an elevation and leave the polygons invisible.
const std::vector<std::string> goodLines = {
    "TerrMesh", "SPEC TRUE", "TEX MAIN \"grass\"", "NBL 1 1", "TMS 10.5 20.25", "BOT 1 2 3", "BLO 1.25 L 3 10 20 30 ON 40 50 60", "BLO 2", "BLO 3",
    "BLO 4",    "END",
};

TEST(KxTerrainFile, ReadsEveryField)
{
    KxTextFile file;
    FillTerrain(file, goodLines);
    KxElevationGrid evg;
    KxRecordingOutput out;
    ASSERT_EQ(KXOK, evg.LoadTer(file));
    EXPECT_EQ("", out.Take());
    EXPECT_EQ(1, evg.nBlockX);
    EXPECT_EQ(20.25, evg.blockSizeZ);
    EXPECT_EQ(KXTRUE, evg.GetSpecular());
    EXPECT_STREQ("grass", evg.texLabel.Txt());
    EXPECT_EQ(KXTRUE, evg.sideWall[0]);
    EXPECT_EQ(3, evg.sideWallColor[0].Bi());
    const KxElevationGridNode &n = evg.Node(0, 0);
    EXPECT_EQ(1, n.triangulation);
    EXPECT_EQ(KXTRUE, n.visible[0]);
    EXPECT_EQ(KXTRUE, n.protectPolygon[0]);
    EXPECT_EQ(KXTRUE, n.visible[1]);
    EXPECT_EQ(KXFALSE, n.protectPolygon[1]);
    EXPECT_EQ(50, n.color[1].Gi());
    EXPECT_EQ(KXFALSE, evg.Node(1, 0).visible[0]);
    // The highest elevation, from the last BLO line, so loading also brings the bounding box up to
    // date.
    EXPECT_EQ(4.0, evg.bbx[1].y);
}

struct BadCase {
    const char *what;
    std::vector<std::string> lines;
    const char *message;
};

TEST(KxTerrainFile, BadFilesFailAndLeaveNoTerrain)
{
    const BadCase cases[] = {
        {"too few nodes",
         {"NBL 1 1", "TMS 1 1", "BLO 1", "BLO 2", "BLO 3", "END"},
         "Number of nodes and number of blocks mismatch.\nTerrain file hill.ter, line 6"},
        {"no END", {"NBL 1 1", "TMS 1 1", "BLO 1", "BLO 2", "BLO 3", "BLO 4"}, "Terrain file hill.ter ends without END"},
        {"unknown keyword", {"NBL 1 1", "TERRAIN"}, "Unrecognized command TERRAIN\nTerrain file hill.ter, line 2"},
        {"SPECULAR is not SPEC", {"SPECULAR TRUE"}, "Unrecognized command SPECULAR TRUE\n"},
        {"zero blocks", {"NBL 0 3"}, "Block counts 0 3 refused.\nTerrain file hill.ter, line 1"},
        {"node total overflows", {"NBL 2147483647 2147483647"}, "Block counts 2147483647 2147483647 refused."},
        {"negative size", {"NBL 1 1", "TMS -1 1"}, "Block sizes -1 1 refused."},
    };
    for (const BadCase &c : cases) {
        KxTextFile file;
        FillTerrain(file, c.lines);
        KxElevationGrid evg;
        KxRecordingOutput out;
        EXPECT_EQ(KXERR, evg.LoadTer(file)) << c.what;
        EXPECT_NE(std::string::npos, out.Take().find(c.message)) << c.what;
        // Some rows fail after a valid NBL line, so these two checks show that what was already
        // read is taken back.
        EXPECT_EQ(0, evg.nodes.GetN()) << c.what;
        EXPECT_EQ(0, evg.nBlockX) << c.what;
    }
}

TEST(KxTerrainFile, LongAndShortKeywordsAndTheLineAfterEnd)
{
    KxTextFile file;
    // The long and short forms and lower case can be mixed, and reading stops at END, so the last
    // line causes no error.
    FillTerrain(file, {"NBLOCK 1 1", "TMSIZE 1 1", "blo 1", "BLOCK 2", "BLO 3", "BLO 4", "END", "GARBAGE AFTER"});
    KxElevationGrid evg;
    EXPECT_EQ(KXOK, evg.LoadTer(file));
    EXPECT_EQ(4, evg.nodes.GetN());
}

TEST(KxTerrainFile, RoundTripsToTwoDecimals)
{
    KxElevationGrid a;
    // 2 by 1 blocks give 3 by 2 nodes, so Node(2, 1) is the far corner.
    a.Create(2, 1, 12.345, 6.789, KxWhite());
    // The third decimal is lost on writing: 1.234 comes back as 1.23 and 12.345 as 12.35, while
    // -7.5 and 100 return unchanged.
    a.Node(0, 0).elevation = 1.234;
    a.Node(1, 0).triangulation = 1;
    a.Node(1, 0).protectPolygon[1] = KXTRUE;
    a.Node(2, 1).elevation = -7.5;
    a.colorByElevation = KXTRUE;
    a.cbeElevation[1] = 100.0;
    a.sideWall[3] = KXTRUE;
    a.SetTextureLabel("rock");
    // The elevations were written straight into the nodes, so the box is brought up to date before
    // saving.
    a.RecomputeBoundingBox();
    KxTextMemoryOutputStream out;
    ASSERT_EQ(KXOK, a.SaveTer(out));
    std::vector<KxString> lines;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        lines.push_back(out[i]);
    }
    KxTextMemoryInputStream in(KxConstArrayMask<KxString>((long)lines.size(), lines.data()));
    KxElevationGrid b;
    // A stream has no file name of its own, so the caller gives one.
    ASSERT_EQ(KXOK, b.LoadTer(in, "memory"));
    EXPECT_EQ(12.35, b.blockSizeX);
    EXPECT_EQ(6.79, b.blockSizeZ);
    EXPECT_EQ(1.23, b.Node(0, 0).elevation);
    EXPECT_EQ(-7.5, b.Node(2, 1).elevation);
    EXPECT_EQ(1, b.Node(1, 0).triangulation);
    EXPECT_EQ(KXTRUE, b.Node(1, 0).protectPolygon[1]);
    EXPECT_EQ(KXTRUE, b.colorByElevation);
    EXPECT_EQ(100.0, b.cbeElevation[1]);
    EXPECT_EQ(KXTRUE, b.sideWall[3]);
    EXPECT_STREQ("rock", b.texLabel.Txt());
}

TEST(KxTerrainFile, FailedWritesAreReported)
{
    KxElevationGrid a;
    a.Create(1, 1, 1.0, 1.0, KxWhite());
    // The first path opens but can't store the data, and the second can't be opened at all. Both
    // failures must reach the caller as KXERR.
    EXPECT_EQ(KXERR, a.SaveTer("/dev/full"));
    EXPECT_EQ(KXERR, a.SaveTer("/nonexistent-dir/x.ter"));
}

}  // namespace
