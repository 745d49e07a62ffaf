/*
 * Checks how KxShell writes and reads STL, in both the ASCII and the binary form. Small helpers
 * build shells and file contents in memory, so the expected bytes, counts and offsets can be
 * worked out by hand. Writer tests save a shell to a temporary file and compare its contents,
 * while reader tests feed built or damaged contents to LoadStl or MergeStl and look at the
 * polygons, vertices and normals that result. Many tests also create a KxRecordingOutput before
 * the call under test, because printed messages are part of what they check. The last test joins
 * the two directions by saving a box and loading it back.
 */
#include <gtest/gtest.h>

#include <float.h>
#include <stdint.h>
#include <string.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/kxcolor.h"
#include "base/tests/kxrecordingoutput.h"
#include "kxshellfixture.h"
#include "shell/kxshell.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

// The writer's output is compared with this text byte for byte, so spacing, the six decimals, the
// closing line and the final newline all matter.
const char *const AsciiTriangleText = "solid STL created by KXCLASS\n"
                                      "facet normal 0.000000 0.000000 1.000000\n"
                                      "outer loop\n"
                                      "vertex 0.000000 0.000000 0.000000\n"
                                      "vertex 1.000000 0.000000 0.000000\n"
                                      "vertex 0.000000 1.000000 0.000000\n"
                                      "endloop\n"
                                      "endfacet\n"
                                      "end solid\n";

// One counter-clockwise triangle on z = 0 with the stored normal given.
void MakeTriangle(KxShell &shell, const KxVec3 &nom)
{
    // Going round these corners in order gives (1,0,0) x (0,1,0) = (0,0,1), the right-hand normal
    // that the tests expect when the stored one is zero.
    const VtHd v[3] = {shell.AddVertexH(KxVec3(0, 0, 0)), shell.AddVertexH(KxVec3(1, 0, 0)), shell.AddVertexH(KxVec3(0, 1, 0))};
    shell.SetNormalOfPolygon(shell.AddPolygonH(3, v), nom);
}

// Reads a little-endian float whatever the byte order of the host. For example, the bytes 00 00 80
// 3F become 0x3F800000, which is 1.0. The caller makes sure that four bytes exist from at onwards,
// which is why tests assert the file size first.
float FloatAt(const std::string &bytes, size_t at)
{
    // The cast to unsigned char comes first because char may be signed: a byte 0x80 would
    // otherwise widen to 0xFFFFFF80 and overwrite the higher bytes in the OR.
    uint32_t bits = (uint32_t)(unsigned char)bytes[at] | ((uint32_t)(unsigned char)bytes[at + 1] << 8) | ((uint32_t)(unsigned char)bytes[at + 2] << 16) |
                    ((uint32_t)(unsigned char)bytes[at + 3] << 24);
    float f;
    memcpy(&f, &bits, sizeof(f));
    return f;
}

// The inverse of FloatAt: appends the bit pattern lowest byte first, so 1.0f adds 00 00 80 3F.
void PutFloat(std::string &bytes, float f)
{
    uint32_t bits;
    memcpy(&bits, &f, sizeof(bits));
    for (int i = 0; i < 4; ++i) {
        bytes += (char)((bits >> (8 * i)) & 0xFF);
    }
}

// A binary file: the 80-byte title, the count field, then one record per triangle of
// twelve floats (normal, three corners) and two attribute bytes.
std::string BinaryStl(uint32_t count, const std::vector<std::vector<float>> &records, const std::string &title = "binstl test")
{
    // The title may have at most 80 characters. A longer one would make the unsigned subtraction
    // wrap round to a huge padding length.
    std::string bytes = title + std::string(80 - title.size(), ' ');
    // The count is written as given and never compared with records.size(), which lets tests build
    // headers that disagree with the data.
    for (int i = 0; i < 4; ++i) {
        bytes += (char)((count >> (8 * i)) & 0xFF);
    }
    for (const std::vector<float> &r : records) {
        for (float f : r) {
            PutFloat(bytes, f);
        }
        // Twelve floats take 48 bytes, and these two bring a record to 50, the step used in the
        // offsets below.
        bytes += std::string(2, '\0');
    }
    return bytes;
}

// Returns normal (0,0,1), then corners (x0,0,0), (x0+1,0,0) and (x0,1,0). Values of x0 that are 2
// apart give triangles with no common corner: 0 covers x from 0 to 1, and 2 covers x from 2 to 3.
std::vector<float> FlatTriangle(float x0)
{
    return {0, 0, 1, x0, 0, 0, x0 + 1, 0, 0, x0, 1, 0};
}

// The number of corners is free, so loops that are not triangles can be built too. With close
// false the text stops after the last vertex line, as in a file cut off inside a facet.
std::string AsciiFacet(const char *normal, const std::vector<const char *> &corners, bool close = true)
{
    std::string text = std::string("facet normal ") + normal + "\nouter loop\n";
    for (const char *c : corners) {
        text += std::string("vertex ") + c + "\n";
    }
    return text + (close ? "endloop\nendfacet\n" : "");
}

int CountOccurrences(const std::string &text, const std::string &what)
{
    return KxCountOccurrences(text, what);
}

TEST(KxShellStl, AsciiTriangleIsNineLines)
{
    for (const KxVec3 &stored : {KxVec3(0, 0, 1), KxVec3(0, 0, 0)}) {  // a zero normal falls back to the right-hand one
        KxShell shell;
        MakeTriangle(shell, stored);
        KxTestTempFile file("kxshellstl_ascii.stl");
        // Starting from -1 shows that the writer itself sets the count to 0, rather than leaving
        // the variable untouched.
        int nSkipped = -1;
        EXPECT_EQ(KXOK, shell.SaveStl(nSkipped, file.Name(), nullptr));
        EXPECT_EQ(0, nSkipped);
        EXPECT_EQ(AsciiTriangleText, file.Text()) << stored.z;
    }
    KxShell shell;
    MakeTriangle(shell, KxVec3(0, 0, 1));
    KxTestTempFile named("kxshellstl_named.stl");
    EXPECT_EQ(KXOK, shell.SaveStl(named.Name(), "wing \"A\""));
    // A given name is put between double quotes and its own quotes are not escaped, whereas the
    // default title in AsciiTriangleText has none.
    EXPECT_EQ(0u, named.Text().find("solid \"wing \"A\"\"\nfacet normal"));
}

TEST(KxShellStl, BinaryTriangleIs134Bytes)
{
    for (const KxVec3 &stored : {KxVec3(0, 0, 1), KxVec3(0, 0, 0)}) {
        KxShell shell;
        MakeTriangle(shell, stored);
        KxTestTempFile file("kxshellstl_binary.stl");
        EXPECT_EQ(KXOK, shell.SaveBinStl(file.Name(), nullptr));
        const std::string bytes = file.Text();
        // 80 title bytes, 4 count bytes and one 50-byte record make 134. This is an ASSERT because
        // the reads below index into the string.
        ASSERT_EQ(134u, bytes.size());
        EXPECT_EQ("binstlSTL Created by KXCLASS" + std::string(52, ' '), bytes.substr(0, 80));
        // The explicit length 4 is needed because a plain literal would end at its first zero
        // byte.
        EXPECT_EQ(std::string("\x01\x00\x00\x00", 4), bytes.substr(80, 4));
        const float want[12] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(want[i], FloatAt(bytes, 84 + 4 * i)) << "float " << i;
        }
        EXPECT_EQ(std::string(2, '\0'), bytes.substr(132, 2));
    }
}

TEST(KxShellStl, BinaryTitleKeepsItsFirst80Bytes)
{
    KxShell shell;
    MakeTriangle(shell, KxVec3(0, 0, 1));
    KxTestTempFile file("kxshellstl_title.stl");
    const std::string name(90, 'n');
    EXPECT_EQ(KXOK, shell.SaveBinStl(file.Name(), name.c_str()));
    // The prefix takes 6 of the 80 bytes, so 74 characters of the name fit and the last 16 are
    // dropped.
    EXPECT_EQ("binstl" + name.substr(0, 74), file.Text().substr(0, 80));
}

// The ASCII file keeps polygon order; the binary one puts the triangles before the pieces
// of split polygons, and its count is the number of records that follow.
TEST(KxShellStl, SplitPolygonsFollowTheirOrderPerForm)
{
    // The quadrilateral lies at x from 2 to 3 and the triangle at x from 0 to 1, so a corner's x
    // tells which polygon a facet or record came from.
    KxShell shell;
    const VtHd q[4] = {shell.AddVertexH(KxVec3(2, 0, 0)), shell.AddVertexH(KxVec3(3, 0, 0)), shell.AddVertexH(KxVec3(3, 1, 0)),
                       shell.AddVertexH(KxVec3(2, 1, 0))};
    shell.AddPolygonH(4, q);  // stored normal zero: pieces take their own
    MakeTriangle(shell, KxVec3(0, 0, 1));

    KxTestTempFile ascii("kxshellstl_split.stl"), binary("kxshellstl_split_bin.stl");
    int nSkipped = -1;
    EXPECT_EQ(KXOK, shell.SaveStl(nSkipped, ascii.Name(), nullptr));
    EXPECT_EQ(0, nSkipped);
    const std::string text = ascii.Text();
    // Two pieces of the quadrilateral and the triangle itself make three facets, all facing +z.
    EXPECT_EQ(3, CountOccurrences(text, "facet normal 0.000000 0.000000 1.000000\n"));
    EXPECT_LT(text.find("vertex 3.000000"), text.find("vertex 1.000000"));  // the quadrilateral came first

    EXPECT_EQ(KXOK, shell.SaveBinStl(nSkipped, binary.Name(), nullptr));
    const std::string bytes = binary.Text();
    ASSERT_EQ(84u + 3 * 50, bytes.size());
    EXPECT_EQ(3, (unsigned char)bytes[80]);
    EXPECT_EQ(0.0f, FloatAt(bytes, 84 + 12));  // the triangle's first corner x
    // Record r starts at 84 + 50 * r. Its normal z is 8 bytes in, and its first corner x is 12
    // bytes in, after the three normal floats.
    for (int r = 1; r < 3; ++r) {
        EXPECT_LE(2.0f, FloatAt(bytes, 84 + 50 * r + 12)) << "piece " << r;
        EXPECT_EQ(1.0f, FloatAt(bytes, 84 + 50 * r + 8)) << "piece normal z " << r;
    }
}

TEST(KxShellStl, PolygonsThatCannotBeSplitAreCounted)
{
    KxShell shell;
    const VtHd v[2] = {shell.AddVertexH(KxVec3(0, 0, 0)), shell.AddVertexH(KxVec3(1, 0, 0))};
    // A polygon of two corners yields no triangle, so both writers leave it out, count it and
    // still answer KXOK.
    shell.AddPolygonH(2, v);
    MakeTriangle(shell, KxVec3(0, 0, 1));
    KxTestTempFile ascii("kxshellstl_skip.stl"), binary("kxshellstl_skip_bin.stl");
    KxRecordingOutput recorded;
    int nSkipped = 0;
    EXPECT_EQ(KXOK, shell.SaveStl(nSkipped, ascii.Name(), nullptr));
    EXPECT_EQ(1, nSkipped);
    EXPECT_EQ("1 polygons were not written in STL because they are not triangular.\n", recorded.Take());
    EXPECT_EQ(KXOK, shell.SaveBinStl(nSkipped, binary.Name(), nullptr));
    EXPECT_EQ(1, nSkipped);
    // Only the ASCII writer prints the skip message; the binary one reports it through nSkipped
    // alone.
    EXPECT_EQ("", recorded.Take());
    EXPECT_EQ(134u, binary.Text().size());
}

TEST(KxShellStl, WritersRefuseWhatCannotBeWritten)
{
    KxShell shell;
    MakeTriangle(shell, KxVec3(0, 0, 1));
    const std::string noDir = testing::TempDir() + "no_such_dir/x.stl";
    EXPECT_EQ(KXERR, shell.SaveStl(noDir.c_str(), nullptr));
    EXPECT_EQ(KXERR, shell.SaveBinStl(noDir.c_str(), nullptr));
    // On Linux /dev/full can be opened but every write to it fails for lack of space, so this
    // covers errors that appear after a successful open.
    EXPECT_EQ(KXERR, shell.SaveStl("/dev/full", nullptr));
    EXPECT_EQ(KXERR, shell.SaveBinStl("/dev/full", nullptr));
}

// A corner beyond what a 32-bit float holds would be written as an infinity: the binary
// writer refuses the whole shell, with a message, before writing a byte. A corner at the
// largest float is written as it is.
TEST(KxShellStl, BinaryWriterRefusesCornersBeyondFloatRange)
{
    const struct Case {
        double x;
        int nCorner;  // 3: a triangle, 4: a quadrilateral the writer splits
        KXRESULT result;
    } cases[] = {
        {1e39, 3, KXERR}, {-1e39, 4, KXERR}, {INFINITY, 3, KXERR}, {NAN, 4, KXERR}, {FLT_MAX, 3, KXOK}, {-FLT_MAX, 4, KXOK},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " in a polygon of " + std::to_string(c.nCorner));
        KxShell shell;
        // All four vertices are added in both cases, but a triangle uses only the first three, two
        // of which lie at c.x.
        const VtHd v[4] = {shell.AddVertexH(KxVec3(0, 0, 0)), shell.AddVertexH(KxVec3(c.x, 0, 0)), shell.AddVertexH(KxVec3(c.x, 1, 0)),
                           shell.AddVertexH(KxVec3(0, 1, 0))};
        shell.AddPolygonH(c.nCorner, v);
        KxTestTempFile file("kxshellstl_range.stl");
        KxRecordingOutput recorded;
        int nSkipped = -1;
        EXPECT_EQ(c.result, shell.SaveBinStl(nSkipped, file.Name(), nullptr));
        const std::string printed = recorded.Take();
        if (c.result == KXOK) {
            const std::string bytes = file.Text();
            // A lower bound, because the quadrilateral gives two records and the triangle one.
            ASSERT_LE(84u + 50, bytes.size());
            bool found = false;
            // Floats 0 to 2 are the normal, so the search covers the corners only. The first
            // record is enough: just two corners of the quadrilateral lie at x = 0, so any
            // triangle cut from it has a corner at c.x.
            for (int i = 3; i < 12; ++i) {
                found = found || FloatAt(bytes, 84 + 4 * i) == (float)c.x;
            }
            EXPECT_TRUE(found) << "the corner is written as the largest float";
            continue;
        }
        EXPECT_EQ(0u, printed.find("KxShell::SaveBinStl()\n  A vertex lies beyond")) << printed;
        EXPECT_EQ("", file.Text()) << "nothing written";
    }
}

// The form is told from the first 1024 bytes, letter case ignored.
TEST(KxShellStl, FormIsToldFromTheFirstBytes)
{
    const std::string triangle = AsciiFacet("0 0 1", {"0 0 0", "1 0 0", "0 1 0"});
    // The message tells which form was recognised and the result whether reading then succeeded.
    // In the last case the facet text starts at byte 1028, so the file is taken for binary. Its
    // 1114 bytes leave 1030 after the header, which is twenty records and 30 bytes over, hence
    // KXERR.
    struct Case {
        const char *name;
        std::string bytes;
        KXRESULT result;
        const char *message;
    } cases[] = {
        {"ascii", "solid x\n" + triangle + "endsolid\n", KXOK, "It looks like an ASCII stl.\n"},
        {"capitals", "SOLID X\nFACET NORMAL 0 0 1\nOUTER LOOP\nVERTEX 0 0 0\nVERTEX 1 0 0\nVertex 0 1 0\nENDLOOP\nENDFACET\n", KXOK,
         "It looks like an ASCII stl.\n"},
        {"solid only", BinaryStl(1, {FlatTriangle(0)}, "solid but binary"), KXOK, "It looks like a binary stl.\n"},
        {"no keyword", BinaryStl(1, {FlatTriangle(0)}), KXOK, "It looks like a binary stl.\n"},
        {"no solid", triangle, KXERR, "Cannot identify the STL file (binary or ascii).\n"},
        {"keywords past 1024 bytes", "solid x\n" + std::string(1020, ' ') + triangle, KXERR, "It looks like a binary stl.\n"},  // then cut short
    };
    for (const Case &c : cases) {
        KxTestTempFile file("kxshellstl_form.stl", c.bytes);
        KxShell shell;
        KxRecordingOutput recorded;
        EXPECT_EQ(c.result, shell.MergeStl(file.Name())) << c.name;
        EXPECT_EQ(0u, recorded.Take().find(c.message)) << c.name;
    }
}

TEST(KxShellStl, AsciiCapitalsReadLikeSmallLetters)
{
    KxTestTempFile file("kxshellstl_caps.stl", "SOLID X\nFACET NORMAL 0 0 1\nOUTER LOOP\nVERTEX 0 0 0\nVERTEX 1 0 0\nVertex 0 1 0\nENDLOOP\nENDFACET\n");
    KxShell shell;
    KxRecordingOutput recorded;
    ASSERT_EQ(KXOK, shell.LoadStl(file.Name()));
    EXPECT_EQ(3, shell.GetNumVertex());
    ASSERT_EQ(1, shell.GetNumPolygon());
    KxExpectVec(KxVec3(0, 0, 1), shell.GetNormal(shell.FindNextPolygon(PlHd())), "normal");
}

// Corners within the tolerance of a vertex made by the same read share it; vertices that
// were in the shell before are never shared.
TEST(KxShellStl, CornersWithinTheToleranceShareAVertex)
{
    struct Case {
        const char *name;
        std::vector<std::vector<float>> records;
        long long nVertex;
    } cases[] = {
        {"shared corner", {FlatTriangle(0), {0, 0, 1, 1.000004f, 0, 0, 2, 0, 0, 1, 1, 0}}, 5},
        {"corner beyond the tolerance", {FlatTriangle(0), {0, 0, 1, 1.0001f, 0, 0, 2, 0, 0, 1, 1, 0}}, 6},
        {"beyond in one axis only", {FlatTriangle(0), {0, 0, 1, 1, 0, 0.0001f, 2, 0, 0, 1, 1, 0}}, 6},
        {"one repeated corner", {FlatTriangle(0), FlatTriangle(0)}, 3},
    };
    for (const Case &c : cases) {
        KxTestTempFile file("kxshellstl_merge.stl", BinaryStl((uint32_t)c.records.size(), c.records));
        KxShell shell;
        KxRecordingOutput recorded;
        ASSERT_EQ(KXOK, shell.LoadStl(file.Name())) << c.name;
        EXPECT_EQ(c.nVertex, shell.GetNumVertex()) << c.name;
        EXPECT_EQ((long long)c.records.size(), shell.GetNumPolygon()) << c.name;
    }

    KxTestTempFile file("kxshellstl_merge_old.stl", BinaryStl(1, {FlatTriangle(0)}));
    KxShell shell;
    MakeTriangle(shell, KxVec3(0, 0, 1));
    KxRecordingOutput recorded;
    ASSERT_EQ(KXOK, shell.MergeStl(file.Name()));
    // The file's corners have the same coordinates as the three existing vertices, yet three new
    // ones are made.
    EXPECT_EQ(6, shell.GetNumVertex());
    EXPECT_EQ(2, shell.GetNumPolygon());
}

TEST(KxShellStl, AsciiLoopsOfAnyLengthArePolygons)
{
    // The middle loop has neither a facet line nor corners. It still becomes a polygon, with size
    // 0, and must not inherit the normal of the facet before it.
    const std::string text = "solid x\n" + AsciiFacet("0 0 1", {"0 0 0", "1 0 0", "1 1 0", "0 1 0"}) + "outer loop\nendloop\n" +
                             AsciiFacet("0 0 1", {"5 0 0", "6 0 0", "5 1 0"}) + "endsolid\n";
    KxTestTempFile file("kxshellstl_loops.stl", text);
    KxShell shell;
    KxRecordingOutput recorded;
    ASSERT_EQ(KXOK, shell.LoadStl(file.Name()));
    // One warning is for the loop of four corners and one for the empty loop.
    EXPECT_EQ(2, CountOccurrences(recorded.Take(), "Warning! Non-triangular polygon exists.\n"));
    std::vector<int> sizes;
    std::vector<KxVec3> normals;
    for (PlHd plHd : shell.AllPolygon()) {
        sizes.push_back(shell.GetPolygonNumVertex(plHd));
        normals.push_back(shell.GetNormal(plHd));
        EXPECT_EQ(KxWhite().Get15BitColor(), shell.GetColor(plHd).Get15BitColor());
    }
    EXPECT_EQ((std::vector<int>{4, 0, 3}), sizes);
    KxExpectVec(KxVec3(0, 0, 0), normals[1], "a loop without a facet normal line");
    KxExpectVec(KxVec3(0, 0, 1), normals[2], "normal from the file");
}

// Damage keeps what came before it and answers KXERR with the file's name.
TEST(KxShellStl, DamagedFilesKeepWhatWasRead)
{
    const std::string good = AsciiFacet("0 0 1", {"0 0 0", "1 0 0", "0 1 0"});
    std::string partial = BinaryStl(10, {FlatTriangle(0), FlatTriangle(2), FlatTriangle(4)});
    // Twenty bytes are less than one 50-byte record. This fragment is what causes KXERR, since a
    // header count that differs from the records is accepted by itself.
    partial += std::string(20, '\x01');
    struct Case {
        const char *name;
        std::string bytes;
        long long nPolygon;
        const char *message;
    } cases[] = {
        {"ascii cut inside a facet", "solid x\n" + good + AsciiFacet("0 0 1", {"5 0 0", "6 0 0"}, false), 1, "The file ends inside a facet"},
        {"ascii not finite", "solid x\n" + AsciiFacet("0 0 1", {"nan 0 0", "1 0 0", "0 1 0"}) + good, 1, "not a finite number was skipped"},
        {"ascii infinite normal", "solid x\n" + AsciiFacet("inf 0 1", {"0 0 0", "1 0 0", "0 1 0"}) + good, 1, "not a finite number was skipped"},
        {"binary partial record", partial, 3, "The last triangle record is cut short"},
        {"binary not finite", BinaryStl(2, {{0, 0, 1, INFINITY, 0, 0, 1, 0, 0, 0, 1, 0}, FlatTriangle(2)}), 1, "not finite was skipped"},
    };
    for (const Case &c : cases) {
        KxTestTempFile file("kxshellstl_damaged.stl", c.bytes);
        KxShell shell;
        KxRecordingOutput recorded;
        EXPECT_EQ(KXERR, shell.LoadStl(file.Name())) << c.name;
        EXPECT_EQ(c.nPolygon, shell.GetNumPolygon()) << c.name;
        const std::string out = recorded.Take();
        EXPECT_NE(std::string::npos, out.find(c.message)) << c.name << "\n" << out;
        EXPECT_NE(std::string::npos, out.find(file.Name())) << c.name << "\n" << out;
    }
}

TEST(KxShellStl, HeaderCountOnlyPrintsADifference)
{
    KxTestTempFile file("kxshellstl_count.stl", BinaryStl(10, {FlatTriangle(0), FlatTriangle(2), FlatTriangle(4)}));
    KxShell shell;
    KxRecordingOutput recorded;
    EXPECT_EQ(KXOK, shell.LoadStl(file.Name()));
    EXPECT_EQ(3, shell.GetNumPolygon());
    const std::string out = recorded.Take();
    EXPECT_NE(std::string::npos, out.find("10 Polygons\n"));
    // The file ends exactly after its third record, so the records present decide the polygon
    // count and the header's 10 is only reported.
    EXPECT_NE(std::string::npos, out.find("nPlg in the file 10\nActual           3\n"));
}

// A file that cannot be opened, is neither form or is shorter than a binary header changes
// nothing, LoadStl included; LoadStl empties the shell only for a file it reads.
TEST(KxShellStl, RefusedFilesLeaveTheShellAlone)
{
    // One byte short of the 84-byte header. With no keywords in it, the content passes for binary
    // and is refused for its length.
    KxTestTempFile shortFile("kxshellstl_short.stl", std::string(83, 'x'));
    KxTestTempFile unknown("kxshellstl_unknown.stl", "facet vertex\n");
    const std::string missing = testing::TempDir() + "kxshellstl_missing.stl";
    for (const char *name : {shortFile.Name(), unknown.Name(), missing.c_str()}) {
        KxShell shell;
        MakeTriangle(shell, KxVec3(0, 0, 1));
        KxRecordingOutput recorded;
        // LoadStl is called on a filled shell, so the counts below would show it if the shell were
        // emptied before the file was accepted.
        EXPECT_EQ(KXERR, shell.LoadStl(name)) << name;
        EXPECT_EQ(KXERR, shell.MergeStl(name)) << name;
        EXPECT_EQ(3, shell.GetNumVertex()) << name;
        EXPECT_EQ(1, shell.GetNumPolygon()) << name;
    }

    KxTestTempFile good("kxshellstl_good.stl", BinaryStl(1, {FlatTriangle(7)}));
    KxShell shell;
    MakeTriangle(shell, KxVec3(0, 0, 1));
    KxRecordingOutput recorded;
    // The same file shows the difference between the calls: MergeStl adds to the triangle already
    // there, and LoadStl then replaces both polygons.
    EXPECT_EQ(KXOK, shell.MergeStl(good.Name()));
    EXPECT_EQ(2, shell.GetNumPolygon());
    EXPECT_EQ(KXOK, shell.LoadStl(good.Name()));
    EXPECT_EQ(1, shell.GetNumPolygon());
    EXPECT_EQ(3, shell.GetNumVertex());
}

// Saving a closed box in either form and reading it back gives its 8 corners and 12
// triangles with the faces' outward normals.
TEST(KxShellStl, BoxSurvivesBothRoundTrips)
{
    KxShell box;
    const KxTestCube cube = KxMakeTestCube(box);
    KxStoreOutwardNormals(box, cube);
    KxTestTempFile ascii("kxshellstl_box.stl"), binary("kxshellstl_box_bin.stl");
    ASSERT_EQ(KXOK, box.SaveStl(ascii.Name(), "box"));
    ASSERT_EQ(KXOK, box.SaveBinStl(binary.Name(), "box"));
    for (const KxTestTempFile *file : {&ascii, &binary}) {
        KxShell back;
        KxRecordingOutput recorded;
        ASSERT_EQ(KXOK, back.LoadStl(file->Name())) << file->Name();
        // Twelve triangles are stored as 36 separate corners, so getting 8 vertices back depends
        // on the reader joining equal corners.
        EXPECT_EQ(8, back.GetNumVertex()) << file->Name();
        EXPECT_EQ(12, back.GetNumPolygon()) << file->Name();
        EXPECT_NEAR(1.0, back.ComputeVolume(), 1e-6) << file->Name();
        for (PlHd plHd : back.AllPolygon()) {
            // Recomputing the normal from the corners checks that the winding read back agrees
            // with the normal stored in the file.
            KxVec3 fromGeometry;
            back.ComputeNormalOfPolygonFromGeometry(fromGeometry, plHd);
            KxExpectVec(fromGeometry, back.GetNormal(plHd), file->Name());
        }
    }
}

}  // namespace
