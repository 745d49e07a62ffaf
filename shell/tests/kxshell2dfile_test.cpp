/*
 * Checks the shell's text files in both directions: what the writers put out, what the reader
 * accepts, and what it reports or refuses. Input comes from strings opened as streams or from
 * files on disk, and the loaded shell is flattened into plain vertex-number records so that it can
 * be compared with a literal list. Tests that expect complaints create a KxRecordingOutput before
 * loading and take its text afterwards. A bad line costs only that line, and the load still
 * returns KXOK; KXERR is expected where a stream cannot be opened, is null or cannot be written.
 */
#include "shell/kxshell2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "shell/tests/kxshellfixture.h"

namespace {

typedef KxShell2d::VertexHandle VertexHandle;
typedef KxShell2d::EdgeHandle EdgeHandle;

// Loads text as if it were a file called "mem.s2d".
KXRESULT LoadText(KxShell2d &shl, const std::string &text)
{
    // fmemopen takes a writable buffer, hence the copy, which must outlive the stream. The stream
    // overload of LoadS2d leaves closing to its caller.
    std::string copy = text;
    FILE *fp = fmemopen(&copy[0], copy.size(), "r");
    const KXRESULT res = shl.LoadS2d(fp, "mem.s2d");
    fclose(fp);
    return res;
}

// Edges are compared by vertex number because handles belong to one shell. Direction counts: {0,
// 1} and {1, 0} differ.
struct EdgeRecord {
    int from, to;
    bool isVirtual;
    bool operator==(const EdgeRecord &o) const { return from == o.from && to == o.to && isVirtual == o.isVirtual; }
};

// Records come in the shell's own edge order, so comparing two vectors also checks the order of
// the edges.
std::vector<EdgeRecord> EdgesOf(const KxShell2d &shl)
{
    std::vector<EdgeRecord> edges;
    for (EdgeHandle edHd = shl.FindNextEdge(nullptr); edHd != nullptr; edHd = shl.FindNextEdge(edHd)) {
        VertexHandle a, b;
        shl.GetEdgeVertexHandle(a, b, edHd);
        edges.push_back({shl.GetVtIdFromHandle(a), shl.GetVtIdFromHandle(b), shl.GetEdgeVirtualFlag(edHd) == KXTRUE});
    }
    return edges;
}

TEST(KxShell2dFile, RoundTripKeepsOrderDirectionsAndVirtualEdges)
{
    KxShell2d shl;
    // All four points lie in the plane z = 3, which lets the 2D distance at the end be compared
    // with the 3D one. 10.000001 uses the last of the six decimals the file keeps.
    const KxVec3 pos[4] = {{0.125, -2.5, 3.0}, {10.000001, 0.0, 3.0}, {10.0, 7.25, 3.0}, {-0.5, 7.0, 3.0}};
    VertexHandle v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = shl.AddVertexH(pos[i]);
    }
    shl.AddEdgeH(v[0], v[1]);
    shl.AddEdgeH(v[2], v[1]);  // against the loop's direction
    shl.AddEdgeH(v[2], v[3]);
    shl.AddEdgeH(v[3], v[0]);
    shl.SetEdgeVirtualFlag(shl.AddEdgeH(v[0], v[2]), KXTRUE);

    const std::string name = testing::TempDir() + "kxshell2dfile_roundtrip.s2d";
    ASSERT_EQ(KXOK, shl.SaveS2d(name.c_str()));
    KxShell2d back;
    back.AddVertexH(KxVec2(99.0, 99.0));  // replaced by the file's content
    ASSERT_EQ(KXOK, back.LoadS2d(name.c_str()));
    std::remove(name.c_str());

    ASSERT_EQ(4, back.GetNumVertex());
    for (int i = 0; i < 4; ++i) {
        const KxVec3 &p = back.GetVertexPosition(i);
        // Six written decimals round by at most 0.0000005, which stays within this tolerance.
        EXPECT_NEAR(pos[i].x, p.x, 1e-6) << i;
        EXPECT_NEAR(pos[i].y, p.y, 1e-6) << i;
        EXPECT_NEAR(pos[i].z, p.z, 1e-6) << i;
    }
    const std::vector<EdgeRecord> expected = {{0, 1, false}, {2, 1, false}, {2, 3, false}, {3, 0, false}, {0, 2, true}};
    EXPECT_EQ(expected, EdgesOf(back));

    // The base plane comes from the loaded vertices: 2D distances equal the 3D ones.
    KxVec2 a, b;
    back.GetProjectedVertexPosition(a, 0);
    back.GetProjectedVertexPosition(b, 2);
    EXPECT_NEAR((pos[2] - pos[0]).GetLength(), (b - a).GetLength(), 1e-6);
}

TEST(KxShell2dFile, WriterFormat)
{
    KxShell2d shl;
    VertexHandle a = shl.AddVertexH(KxVec3(1.0, 2.0, 3.0));
    VertexHandle b = shl.AddVertexH(KxVec3(-1.5, 0.0, 0.25));
    // The edge runs from b to a, so its line reads "E 1 0": numbers follow the order in which
    // vertices were added, and the start comes first.
    shl.AddEdgeH(b, a);
    shl.SetEdgeVirtualFlag(shl.AddEdgeH(a, b), KXTRUE);

    KxTextMemoryOutputStream s2d;
    EXPECT_EQ(KXOK, shl.SaveS2d(s2d));
    EXPECT_EQ("V 1.000000 2.000000 3.000000\nV -1.500000 0.000000 0.250000\nE 1 0\nE 0 1 V\n", KxJoinLines(s2d));

    KxTextMemoryOutputStream srf;
    EXPECT_EQ(KXOK, shl.SaveSrf(srf));
    // The SURF form has ten decimals and turns each edge into a face of two vertices. The virtual
    // edge is written like the real one, so the mark is lost here.
    EXPECT_EQ("SURF\nV 1.0000000000 2.0000000000 3.0000000000\nV -1.5000000000 0.0000000000 0.2500000000\n"
              "F\nV 1 0\nE\nF\nV 0 1\nE\nE\n",
              KxJoinLines(srf));
}

// Each case: file text, expected vertex count, expected edges (ids and virtual flag).
struct ReadCase {
    const char *name;
    const char *text;
    int nVertex;
    std::vector<EdgeRecord> edges;
};

TEST(KxShell2dFile, ReaderTakesOnlyWellFormedRecords)
{
    // Vertex numbers count accepted lines only: after two malformed V lines, "E 0 1" joins the
    // next two good ones. An edge may name only vertices already read, so with three of them 3 is
    // the first number refused, and an early edge is dropped rather than kept for later. A
    // coordinate that overflows, such as 1e999, rejects its whole line, while "E 0 0" is accepted.
    const ReadCase cases[] = {
        {"lower-case records", "v 0 0 0\nv 1 0 0\ne 0 1\n", 2, {{0, 1, false}}},
        {"vertex word counts", "V 0 0\nV 0 0 0 0\nV 0 0 0\nV 1 0 0\nE 0 1\n", 2, {{0, 1, false}}},
        {"virtual marks", "V 0 0 0\nV 1 0 0\nE 0 1 x V\nE 1 0 virtual\nE 0 1 x\n", 2, {{0, 1, true}, {1, 0, true}, {0, 1, false}}},
        {"edge numbers out of range", "V 0 0 0\nV 1 0 0\nV 1 1 0\nE 0 5\nE -1 0\nE 0 3\nE 2 0\n", 3, {{2, 0, false}}},
        {"edge before its vertex", "V 0 0 0\nE 0 1\nV 1 0 0\nE 1 0\n", 2, {{1, 0, false}}},
        {"short edge line", "V 0 0 0\nV 1 0 0\nE 0\nE\n", 2, {}},
        {"comments and blank lines", "\n   \n# note\nC 1 2 3\nV 0 0 0\n\t\n", 1, {}},
        {"huge numbers", "V 0 0 0\nV 1e999 0 0\nE 0 99999999999999999999\nE 0 0\n", 1, {{0, 0, false}}},
        {"numeric prefixes", "V 1.5abc 2x 3\nV 4 5 6\nE 0x 1y\n", 2, {{0, 1, false}}},
        {"no records", "", 0, {}},
    };
    for (const ReadCase &c : cases) {
        KxShell2d shl;
        KxRecordingOutput recorded;
        EXPECT_EQ(KXOK, LoadText(shl, c.text)) << c.name;
        EXPECT_EQ(c.nVertex, shl.GetNumVertex()) << c.name;
        EXPECT_EQ(c.edges, EdgesOf(shl)) << c.name;
    }
    KxShell2d shl;
    KxRecordingOutput recorded;
    // The counts above cannot show which value a word such as "1.5abc" gave, so the coordinates
    // are read back here.
    LoadText(shl, "V 1.5abc 2x 3\n");
    EXPECT_DOUBLE_EQ(1.5, shl.GetVertexPosition(0).x);
    EXPECT_DOUBLE_EQ(2.0, shl.GetVertexPosition(0).y);
}

TEST(KxShell2dFile, SkippedLinesAreReportedWithFileAndLine)
{
    const std::string name = std::string(KX_TEST_DATA_DIR) + "/bad_lines.s2d";
    KxShell2d shl;
    KXRESULT res = KXERR;
    KxRecordingOutput recorded;
    res = shl.LoadS2d(name.c_str());
    const std::string out = recorded.Take();
    EXPECT_EQ(KXOK, res);
    // The whole output is compared, so an extra message or a changed order fails too. Line numbers
    // count every line of the file, not just the skipped ones.
    const std::string expected = "KxShell2d::LoadS2d()\n  Skipped line: Unrecognised line.\n  (" + name + " line 4)\n" +
                                 "KxShell2d::LoadS2d()\n  Skipped line: A vertex line needs exactly three coordinates.\n  (" + name + " line 5)\n" +
                                 "KxShell2d::LoadS2d()\n  Skipped line: An edge refers to vertex 7; 3 vertices are read so far.\n  (" + name + " line 8)\n" +
                                 "KxShell2d::LoadS2d()\n  Skipped line: Unrecognised line.\n  (" + name + " line 9)\n" +
                                 "KxShell2d::LoadS2d()\n  Skipped line: An edge line needs two vertex numbers.\n  (" + name + " line 10)\n";
    EXPECT_EQ(expected, out);
    EXPECT_EQ(3, shl.GetNumVertex());
    const std::vector<EdgeRecord> edges = {{0, 1, false}, {2, 0, true}};
    EXPECT_EQ(edges, EdgesOf(shl));
}

TEST(KxShell2dFile, ManySkippedLinesEndInACount)
{
    std::string text;
    for (int i = 0; i < 25; ++i) {
        text += "junk\n";
    }
    KxShell2d shl;
    KxRecordingOutput recorded;
    LoadText(shl, text);
    const std::string out = recorded.Take();
    EXPECT_NE(std::string::npos, out.find("(mem.s2d line 10)\n"));
    EXPECT_EQ(std::string::npos, out.find("(mem.s2d line 11)\n"));
    EXPECT_NE(std::string::npos, out.find("KxShell2d::LoadS2d()\n  25 lines skipped in all.\n  (mem.s2d)\n"));
}

TEST(KxShell2dFile, FilesThatCannotBeOpenedOrWritten)
{
    KxShell2d shl;
    VertexHandle a = shl.AddVertexH(KxVec2(0.0, 0.0));
    shl.AddEdgeH(a, shl.AddVertexH(KxVec2(1.0, 0.0)));

    EXPECT_EQ(KXERR, shl.LoadS2d("/nonexistent/dir/none.s2d"));
    EXPECT_EQ(2, shl.GetNumVertex());  // untouched
    EXPECT_EQ(1, shl.GetNumEdge());
    EXPECT_EQ(KXERR, shl.LoadS2d(nullptr, "none"));
    EXPECT_EQ(KXERR, shl.SaveS2d("/nonexistent/dir/out.s2d"));
    EXPECT_EQ(KXERR, shl.SaveSrf("/nonexistent/dir/out.srf"));
    // A full disk: the write fails and is reported.
    EXPECT_EQ(KXERR, shl.SaveS2d("/dev/full"));
    // A text this short can sit in an output buffer until it is flushed or closed, so the writer
    // has to notice an error at that point as well.
    EXPECT_EQ(KXERR, shl.SaveSrf("/dev/full"));
}

}  // namespace
