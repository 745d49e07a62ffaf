/*
 * Feeds lines of SRF text from memory to the reader and checks the mesh, the result and the
 * message that come out, then checks the writer's text and finally sends a full mesh through both.
 * Read and Write carry most cases: Read merges lines into a mesh that may already hold elements,
 * and Write returns the saved text as one string. Handles such as VtHd(0) or PlHd(2) name elements
 * by the order in which they were made, so the expected numbers depend on the order of the input
 * lines. A caller that needs the last message, the last error line or the entity set passes its
 * own reader, because these stay in the reader after the read.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/kxtextinputstream.h"
#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "kxshellextfixture.h"
#include "shellext/kxshellextreader.h"
#include "shellext/kxshellextwriter.h"

namespace {

// Merges the lines into shl without clearing it, so a second call on the same mesh adds to what is
// there. The list is taken by value because a terminator is appended to it. Without a reader
// argument a local one is used, and its message is lost on return.
KXRESULT Read(KxShellExt &shl, std::vector<const char *> lines, KxShellExtReader *reader = nullptr)
{
    // The stream is given no count, so the null pointer marks the end of the lines. It has to be
    // appended before data() is taken, since push_back may move the array.
    lines.push_back(nullptr);
    KxTextMemoryInputStream in(lines.data());
    KxShellExtReader own;
    return (reader != nullptr ? *reader : own).MergeSrf(shl, in);
}

// A failed save is reported but does not stop the test, so the caller still gets whatever text was
// written. Every line in the string ends in a newline, which lets callers search for whole lines.
std::string Write(const KxShellExt &shl)
{
    KxTextMemoryOutputStream out;
    KxShellExtWriter writer;
    EXPECT_EQ(KXOK, writer.SaveSrf(out, shl));
    return KxLinesOf(out);
}

// One line after a fixed preamble of four vertices and two polygons: its result, the message
// it leaves and the vertex count after it.
TEST(KxShellExtReader, LineTable)
{
    struct Case {
        const char *line;
        // Result and message are checked separately because they can disagree: "ZA 9 128" names an
        // undefined polygon and records a message, yet the read still returns KXOK.
        KXRESULT result;
        const char *message;
        // Counts the vertices of the second read only: 4 from the preamble, or 5 when the line
        // under test adds one. The 4 from the first read are added in the check.
        long long nVertex;
    } cases[] = {
        {"v 1 2", KXOK, "", 5},
        {"V 1 2 3 r", KXOK, "", 5},
        {"V 1 2", KXOK, "", 5},
        {"V 1", KXERR, "Insufficient arguments for a vertex.", 4},
        {"V 1 nan 3", KXERR, "Vertex coordinate is not a finite number.", 4},
        {"V -INF 0 0", KXERR, "Vertex coordinate is not a finite number.", 4},
        {"V 0 0 infinity", KXERR, "Vertex coordinate is not a finite number.", 4},
        {"V 0 0 0 nan", KXOK, "", 5},
        {"V 1e999 0 0", KXERR, "Vertex coordinate is not a finite number.", 4},
        {"surf", KXERR, "Unrecognized command or incorrect parameters.", 4},
        {"   # comment", KXOK, "", 4},
        {"Something", KXOK, "", 4},
        {"   ", KXOK, "", 4},
        {"GV", KXERR, "Unrecognized command or incorrect parameters.", 4},
        {"GVE", KXOK, "", 4},
        {"GX 1", KXERR, "Unrecognized command or incorrect parameters.", 4},
        {"GE 5 0 9", KXERR, "Vertex Idx=9 is not defined.", 4},
        {"GF 1 0 2", KXERR, "Polygon Idx=2 is not defined.", 4},
        {"GV 1 7", KXERR, "Face Group Ident=7 is not defined.", 4},
        {"ZA 9 128", KXOK, "Polygon Idx=9 is not defined.", 4},
        {"ZQ 1 2", KXOK, "", 4},
        {"YF 9 1", KXERR, "Vertex Idx=9 is not defined.", 4},
        {"YE 0 1", KXERR, "Unrecognized command or incorrect parameters.", 4},
        {"YZ 0", KXOK, "", 4},
        {"CX 0", KXERR, "Unrecognized command or incorrect parameters.", 4},
        {"B", KXERR, "Unrecognized command or incorrect parameters.", 4},
        {"N 0 0 1", KXERR, "Unrecognized command or incorrect parameters.", 4},
        {"E", KXOK, "", 4},
        {"MX a b", KXOK, "", 4},
        {"LE 1", KXERR, "Unrecognized command or incorrect parameters.", 4},
        {"TX 1", KXERR, "Unrecognized command or incorrect parameters.", 4},
    };
    for (const Case &c : cases) {
        KxShellExt shl;
        KxShellExtReader reader;
        // The preamble is read twice into one mesh with one reader, which shows that indices start
        // again at each read. "GF 1 0 2" fails on polygon 2 because its own read has made only
        // polygons 0 and 1, although the mesh then holds four.
        ASSERT_EQ(KXOK, Read(shl, {"V 0 0 0", "V 1 0 0", "V 0 1 0", "V 1 1 0", "F", "V 0 1 2", "E", "F", "V 1 3 2", "E"}, &reader));
        EXPECT_EQ(c.result, Read(shl, {"V 0 0 0", "V 1 0 0", "V 0 1 0", "V 1 1 0", "F", "V 0 1 2", "E", "F", "V 1 3 2", "E", c.line}, &reader)) << c.line;
        EXPECT_STREQ(c.message, reader.GetLastErrorMessage()) << c.line;
        EXPECT_EQ(c.nVertex + 4, shl.GetNumVertex()) << c.line;
        // The error line is compared only where a message is expected; after a read without one
        // its content is left open.
        if (c.message[0] != 0) {
            EXPECT_STREQ(c.line, reader.GetLastErrorLine()) << c.line;
        }
    }
}

// Coordinates of every length of fraction read through a stream, which lets the reader
// take their digits eight at a time, come out as the C library reads them, to the bit.
TEST(KxShellExtReader, CoordinatesAreReadToTheLastBit)
{
    // The entries lie around the lengths where a step of eight digits begins or ends: seven,
    // eight, nine and sixteen digits of fraction, and more. Others stop such a run early, with an
    // exponent or with a stray letter: "0.12345678x" has to give 0.12345678, which is where strtod
    // stops too.
    std::vector<std::string> numbers = {"0.1234567",
                                        "0.12345678",
                                        "0.123456789",
                                        "-0.1234567890123456",
                                        "124.7500000000000000",
                                        "0.0000000000000001",
                                        "1234567890123456789",
                                        "0.12345678x",
                                        "1.2345678e3",
                                        "12345678.87654321",
                                        "0.99999999999999999",
                                        "-999.9999999999999999",
                                        "0.000000001234567890",
                                        "7.00000000",
                                        "0.1234567812345678123"};
    // The seed is a constant and unsigned overflow wraps, so every run tests the same 200 numbers
    // and a failure can be repeated.
    unsigned long long seed = 14;
    for (int i = 0; i < 200; ++i) {  // as the writer prints positions
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        char text[64];
        // The shift leaves 52 bits, which a double holds exactly, and subtracting 2 to the power
        // 51 centres them on zero. The power of ten then moves the decimal point by 0 to 16
        // places. The longest text has a sign, 16 digits, the point and 16 decimals, well within
        // the 64 bytes.
        snprintf(text, sizeof(text), "%.16lf", ((double)(seed >> 12) - 2251799813685248.0) * std::pow(10.0, -(int)(seed % 17)));
        numbers.push_back(text);
    }
    std::vector<std::string> lines;
    // Three numbers go on each line and an incomplete last group is dropped: 15 listed and 200
    // generated numbers make 71 lines, and the last two numbers are not used.
    for (size_t i = 0; i + 2 < numbers.size(); i += 3) {
        lines.push_back("V " + numbers[i] + " " + numbers[i + 1] + " " + numbers[i + 2]);
    }
    // The pointers are taken only once lines is complete. Adding a string later could move the
    // others and leave these pointers dangling.
    std::vector<const char *> texts;
    for (const std::string &line : lines) {
        texts.push_back(line.c_str());
    }
    KxShellExt shl;
    ASSERT_EQ(KXOK, Read(shl, texts));
    ASSERT_EQ((long long)lines.size(), shl.GetNumVertex());
    for (size_t i = 0; i < lines.size(); ++i) {
        KxVec3 pos;
        shl.GetVertexPosition(pos, VtHd((int)i));
        for (int k = 0; k < 3; ++k) {
            const double want = strtod(numbers[3 * i + k].c_str(), nullptr);
            // Comparing bytes is stricter than comparing values: it also tells -0.0 from 0.0,
            // which == treats as equal.
            EXPECT_EQ(0, memcmp(&want, &pos[k], sizeof(double))) << numbers[3 * i + k] << " gave " << pos[k];
        }
    }
}

TEST(KxShellExtReader, VertexRoundFlagRules)
{
    KxShellExt shl;
    // Two coordinates are enough and z becomes 0. A fourth word marks the vertex as round only if
    // it is the flag letter; the x is accepted without an error and has no effect.
    ASSERT_EQ(KXOK, Read(shl, {"v 1 2", "V 1 2 3 r", "V 1 2 3 x", "V 4 5 6"}));
    KxVec3 pos;
    shl.GetVertexPosition(pos, VtHd(0));
    EXPECT_DOUBLE_EQ(2.0, pos.y);
    EXPECT_DOUBLE_EQ(0.0, pos.z);
    EXPECT_EQ(KXFALSE, shl.GetVertexAttrib(VtHd(0))->IsRound());
    EXPECT_EQ(KXTRUE, shl.GetVertexAttrib(VtHd(1))->IsRound());
    EXPECT_EQ(KXFALSE, shl.GetVertexAttrib(VtHd(2))->IsRound());
}

TEST(KxShellExtReader, PolygonBlocks)
{
    KxShellExt shl;
    KxShellExtReader reader;
    // The second F is the line that fails. "V 2" still goes to the open block and completes the
    // corners 0, 1, 2 at the first E, while the last three corners make no polygon because no E
    // follows them.
    EXPECT_EQ(KXERR, Read(shl, {"V 0 0 0", "V 1 0 0", "V 0 1 0", "F", "V 0 1", "F", "V 2", "E", "F", "V 0 1 2"}, &reader));
    EXPECT_STREQ("Unrecognized command (In polygon).", reader.GetLastErrorMessage());
    ASSERT_EQ(1, shl.GetNumPolygon());  // the block stayed open across the F; the last block never closed
    EXPECT_EQ(3, shl.GetPolygonNumVertex(PlHd(0)));
    EXPECT_EQ(0, shl.KxShell::GetColor(PlHd(0)).Ri());
    EXPECT_EQ(255, shl.KxShell::GetColor(PlHd(0)).Bi());  // a block that sets nothing is blue
    EXPECT_EQ(0.0, shl.GetNormal(PlHd(0)).GetLength());

    KxShellExt other;
    // A normal line may hold six numbers, of which the last three are the normal, so "N 5 5 5 0 0
    // 1" gives z = 1; with three numbers they are the normal itself. One number after C is a
    // packed 15-bit colour, three are red, green and blue with alpha 255, and a fourth is alpha.
    // The last block has no vertex line but still becomes polygon 2.
    EXPECT_EQ(KXOK, Read(other, {"V 0 0 0", "V 1 0 0", "V 0 1 0", "F", "V 0 1 2", "B", "C 10 20 30 40", "N 5 5 5 0 0 1", "E", "F", "V 0 2 1", "C 1000",
                                 "N 0 1 0", "E", "F", "C 1 2 3", "E"}));
    EXPECT_EQ(KXTRUE, other.GetPolygonAttrib(PlHd(0))->GetNoShading());
    EXPECT_EQ(40, other.KxShell::GetColor(PlHd(0)).Ai());
    EXPECT_DOUBLE_EQ(1.0, other.GetNormal(PlHd(0)).z);
    EXPECT_DOUBLE_EQ(1.0, other.GetNormal(PlHd(1)).y);
    KxColor c15;
    c15.Set15BitRGB(1000);
    EXPECT_EQ(c15.Ri(), other.KxShell::GetColor(PlHd(1)).Ri());
    EXPECT_EQ(255, other.KxShell::GetColor(PlHd(2)).Ai());
    // A colour line without a number and a normal line with only two make this read fail, unlike
    // the complete forms above.
    EXPECT_EQ(KXERR, Read(other, {"F", "C", "N 1 2", "E"}));
}

// Each block gets the colour of its own line, also where blocks repeat or change one.
TEST(KxShellExtReader, EveryBlockHasTheColourOfItsLine)
{
    // The expected channels come from the same 15-bit conversion, so the table does not depend on
    // how that conversion scales them.
    KxColor c15;
    c15.Set15BitRGB(10);
    // Neighbouring rows are close in text but differ in meaning. "C 1 2 3 4" is the beginning of
    // "C 1 2 3 40", so taking over the previous colour on a partial match would give alpha 4
    // instead of 40. "C  1 2 3 4" differs only in spacing and means the same colour. The row
    // without a line has to return to blue and not inherit the colour before it.
    const struct {
        const char *line;  // null: the block has no colour line
        int r, g, b, a;
    } blocks[] = {
        {"C 1 2 3 4", 1, 2, 3, 4},
        {"C 1 2 3 4", 1, 2, 3, 4},
        {"C 1 2 3", 1, 2, 3, 255},
        {"C 1 2 3 4", 1, 2, 3, 4},
        {"C 10", c15.Ri(), c15.Gi(), c15.Bi(), 255},
        {"C 1 2 3 4", 1, 2, 3, 4},
        {nullptr, 0, 0, 255, 255},
        {"C 1 2 3 4", 1, 2, 3, 4},
        {"C  1 2 3 4", 1, 2, 3, 4},
        {"C 1 2 3 40", 1, 2, 3, 40},
    };
    std::vector<const char *> lines = {"V 0 0 0", "V 1 0 0", "V 0 1 0"};
    for (const auto &b : blocks) {
        lines.push_back("F");
        lines.push_back("V 0 1 2");
        // A null must not reach the list: it would end the stream there and the remaining blocks
        // would not be read.
        if (b.line != nullptr) {
            lines.push_back(b.line);
        }
        lines.push_back("E");
    }
    KxShellExt shl;
    ASSERT_EQ(KXOK, Read(shl, lines));
    ASSERT_EQ((long long)(sizeof(blocks) / sizeof(blocks[0])), shl.GetNumPolygon());
    for (int i = 0; i < (int)(sizeof(blocks) / sizeof(blocks[0])); ++i) {
        const KxColor col = shl.KxShell::GetColor(PlHd(i));
        EXPECT_EQ(blocks[i].r, col.Ri()) << i;
        EXPECT_EQ(blocks[i].g, col.Gi()) << i;
        EXPECT_EQ(blocks[i].b, col.Bi()) << i;
        EXPECT_EQ(blocks[i].a, col.Ai()) << i;
    }
}

// A normal line whose three numbers are not all finite fails and leaves the block's normal
// as it was; the polygon is still made.
TEST(KxShellExtReader, NotFiniteNormalFailsItsLine)
{
    // Only the three numbers that form the normal are checked, so "N nan nan nan 0 0 1" succeeds
    // with its first three ignored. 1e999 is too large for a double and counts as infinite. A
    // failed line leaves z at 0, the normal of a block that sets none.
    const struct {
        const char *line;
        KXRESULT result;
        double z;
    } cases[] = {
        {"N 0 0 0 0 0 1", KXOK, 1.0}, {"N 0 0 1", KXOK, 1.0},      {"N 0 0 0 nan 0 1", KXERR, 0.0},
        {"N -inf 0 1", KXERR, 0.0},   {"N 0 0 1e999", KXERR, 0.0}, {"N nan nan nan 0 0 1", KXOK, 1.0},
    };
    for (const auto &c : cases) {
        KxShellExt shl;
        KxShellExtReader reader;
        EXPECT_EQ(c.result, Read(shl, {"V 0 0 0", "V 1 0 0", "V 0 1 0", "F", "V 0 1 2", c.line, "E"}, &reader)) << c.line;
        EXPECT_STREQ(c.result == KXOK ? "" : "Polygon normal is not a finite number.", reader.GetLastErrorMessage()) << c.line;
        ASSERT_EQ(1, shl.GetNumPolygon()) << c.line;
        EXPECT_EQ(c.z, shl.GetNormal(PlHd(0)).z) << c.line;
    }
}

// An element size that is not a finite number is left out of its ZP or ZF line, with the
// message recorded; the line's other entries stay.
TEST(KxShellExtReader, NotFiniteElementSizeIsLeftOut)
{
    // ZF takes pairs of ident and size, and a pair with a bad size does not even create its group.
    // "ZF 4 nan 3 0.25" therefore leaves one face group, made for ident 3 with size 0.25, and none
    // for ident 4.
    const struct {
        const char *line;
        double polygonSize, faceGroupSize;
        long long nFaceGroup;
        const char *message;
    } cases[] = {
        {"ZP 0 0.5", 0.5, 0.0, 0, ""},
        {"ZP 0 nan", 0.0, 0.0, 0, "The element size is not a finite number."},
        {"ZP 0 1e999", 0.0, 0.0, 0, "The element size is not a finite number."},
        {"ZF 3 2.5", 0.0, 2.5, 1, ""},
        {"ZF 3 -inf", 0.0, 0.0, 0, "The element size is not a finite number."},
        {"ZF 4 nan 3 0.25", 0.0, 0.25, 1, "The element size is not a finite number."},
    };
    for (const auto &c : cases) {
        KxShellExt shl;
        KxShellExtReader reader;
        // The result of the read is left unchecked here; the message and the values in the mesh
        // decide each case.
        Read(shl, {"V 0 0 0", "V 1 0 0", "V 0 1 0", "F", "V 0 1 2", "E", c.line}, &reader);
        EXPECT_STREQ(c.message, reader.GetLastErrorMessage()) << c.line;
        ASSERT_NE(nullptr, shl.GetPolygonAttrib(PlHd(0))) << c.line;
        EXPECT_EQ(c.polygonSize, shl.GetPolygonAttrib(PlHd(0))->desiredElementSize) << c.line;
        ASSERT_EQ(c.nFaceGroup, shl.GetNumFaceGroup()) << c.line;
        // A default handle stands before the first group, so the first step moves to it and the
        // loop ends when there is no next one. With no groups the body does not run, which is why
        // the count is asserted first.
        for (KxShellExt::FaceGroupHandle fg; shl.MoveToNextFaceGroup(fg) == KXOK;) {
            EXPECT_EQ(c.faceGroupSize, shl.GetFaceGroupAttrib(fg).desiredElementSize) << c.line;
        }
    }
}

// The end of a file and a read error both end the lines; only the end is a whole file, and
// the read error leaves its message.
TEST(KxShellExtReader, AReadErrorIsNoEndOfFile)
{
    // The helper calls this function with the mesh and the stream to read. A new reader is made in
    // each call, so no message can carry over from an earlier one.
    KxExpectReadErrorIsNoEndOfFile([](KxShellExt &shl, KxTextInputStream &in) {
        KxShellExtReader reader;
        const KXRESULT res = reader.MergeSrf(shl, in);
        EXPECT_STREQ(res == KXOK ? "" : "The file could not be read to its end.", reader.GetLastErrorMessage());
        return res;
    });
}

// An index of a block's vertex line that names no vertex read so far fails the read and
// is left out of the polygon; the other indices of that line and of the block's other
// lines stay, in their order.
TEST(KxShellExtReader, UndefinedVertexIndexInBlockIsLeftOut)
{
    // With several bad indices the message names the last one: "V 4 1 5" follows four vertices, so
    // 4 and 5 are both undefined and 5 is reported. Index 1 between them is kept, which gives 2,
    // 0, 1. A block whose only index is bad still makes a polygon, with no corners.
    struct Case {
        std::vector<const char *> block;
        const char *message;
        std::vector<int> corners;
    } cases[] = {
        {{"V 0 9 1", "V 2"}, "Vertex Idx=9 is not defined.", {0, 1, 2}},
        {{"V -1 3 2 1"}, "Vertex Idx=-1 is not defined.", {3, 2, 1}},
        {{"V 2 0", "V 4 1 5"}, "Vertex Idx=5 is not defined.", {2, 0, 1}},
        {{"V 7"}, "Vertex Idx=7 is not defined.", {}},
    };
    for (const Case &c : cases) {
        std::vector<const char *> lines = {"V 0 0 0", "V 1 0 0", "V 0 1 0", "V 1 1 0", "F"};
        lines.insert(lines.end(), c.block.begin(), c.block.end());
        lines.push_back("E");
        KxShellExt shl;
        KxShellExtReader reader;
        EXPECT_EQ(KXERR, Read(shl, lines, &reader)) << c.message;
        EXPECT_STREQ(c.message, reader.GetLastErrorMessage());
        ASSERT_EQ(1, shl.GetNumPolygon()) << c.message;
        int n;
        const KxShell::VertexHandle *loop;
        // Searching from a default handle gives the first polygon, which is the only one here. The
        // loop pointer refers to a list that the test does not own, so the corners are copied out
        // for the comparison.
        shl.GetVertexListOfPolygon(n, loop, shl.FindNextPolygon(KxShell::PolygonHandle()));
        std::vector<int> corners;
        for (int i = 0; i < n; ++i) {  // vertex k of the four stands at (k % 2, k / 2)
            KxVec3 pos;
            shl.GetVertexPosition(pos, loop[i]);
            // Recovers the index from the position, so the check does not rely on handle values:
            // vertex 3 stands at (1, 1) and gives 1 + 2 * 1 = 3.
            corners.push_back((int)pos.x + 2 * (int)pos.y);
        }
        EXPECT_EQ(c.corners, corners) << c.message;
    }
}

// Lines with commas, quotes or more words than are taken in place read as the whole split
// reads them, outside a block and inside one.
TEST(KxShellExtReader, LinesLeftToTheWholeSplitReadAlike)
{
    // The first three lines make vertices 0 to 2, which the block then uses. Each line has a comma
    // or a quote, apart from F, "V 2" and E, so both kinds of reading meet inside one block.
    std::vector<std::string> lines = {"V 1,2,3", "V \"4\" 5 6 R", "V 7 8,9", "F", "V 0,1", "V 2", "C 10,20,30", "N 0,0,1", "E"};
    // Builds one vertex line with the 40 indices 3 to 42. They match the 40 vertices added in the
    // same loop, because vertices 0 to 2 exist already.
    std::string face = "V";
    for (int i = 0; i < 40; ++i) {
        lines.push_back("V " + std::to_string(i) + " 0 0");
        face += " " + std::to_string(i + 3);
    }
    for (const std::string &line : {std::string("F"), face, std::string("E")}) {
        lines.push_back(line);
    }
    // The comma or quote comes after words that the in-place walk has already read.
    for (const char *line : {"F", "V 3 4 5,6", "C 1 2 3 4,5", "N 0 0 0 0 0 \"1\"", "E", "V 1 2 3 \"R\""}) {
        lines.push_back(line);
    }
    // The pointers refer to the strings in lines, so lines must not change from here until the
    // read is done.
    std::vector<const char *> texts;
    for (const std::string &line : lines) {
        texts.push_back(line.c_str());
    }
    KxShellExt shl;
    KxShellExtReader reader;
    ASSERT_EQ(KXOK, Read(shl, texts, &reader)) << reader.GetLastErrorMessage();
    const double want[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    for (int i = 0; i < 3; ++i) {
        KxVec3 pos;
        shl.GetVertexPosition(pos, VtHd(i));
        EXPECT_EQ(want[i][0], pos.x) << i;
        EXPECT_EQ(want[i][1], pos.y) << i;
        EXPECT_EQ(want[i][2], pos.z) << i;
    }
    EXPECT_EQ(KXTRUE, shl.GetVertexAttrib(VtHd(1))->IsRound());
    ASSERT_EQ(3, shl.GetNumPolygon());
    EXPECT_EQ(3, shl.GetPolygonNumVertex(PlHd(0)));
    EXPECT_EQ(20, shl.KxShell::GetColor(PlHd(0)).Gi());
    EXPECT_DOUBLE_EQ(1.0, shl.GetNormal(PlHd(0)).z);
    EXPECT_EQ(40, shl.GetPolygonNumVertex(PlHd(1)));
    // Indices 3 and 4 come before the comma in "V 3 4 5,6". If they were kept when the line is
    // split again from its start, the polygon would have more than four corners.
    EXPECT_EQ(4, shl.GetPolygonNumVertex(PlHd(2)));  // each index once
    EXPECT_EQ(1, shl.KxShell::GetColor(PlHd(2)).Ri());
    EXPECT_EQ(4, shl.KxShell::GetColor(PlHd(2)).Ai());
    EXPECT_DOUBLE_EQ(1.0, shl.GetNormal(PlHd(2)).z);
    // 3 vertices from the first lines, 40 from the loop and the one with the quoted flag make 44,
    // so the last has index 43.
    ASSERT_EQ(44, shl.GetNumVertex());
    EXPECT_EQ(KXTRUE, shl.GetVertexAttrib(VtHd(43))->IsRound());
}

TEST(KxShellExtReader, ConstEdgeIdentsAndChains)
{
    KxShellExt shl;
    KxShellExtReader reader;
    // An ident stands for one const edge across lines: the three lines for ident 5 build a single
    // chain of the vertices 0 to 3, and the label and flag lines then find it by that ident. "ZEA
    // 6" names an ident that no earlier line used and creates a second edge, without vertices.
    ASSERT_EQ(KXOK, Read(shl, {"V 0 0 0", "V 1 0 0", "V 2 0 0", "V 3 0 0", "GE 5", "GL 5 0 1", "GE 5 2 3", "LE 5 \"a b\"", "TE 5", "ZCRE 5", "ZNBE 5", "ZEA 6"},
                         &reader));
    ASSERT_EQ(2, shl.GetNumConstEdge());
    const CeHd ce(0);
    EXPECT_EQ(5, shl.GetConstEdgeIdent(ce));
    EXPECT_EQ(4, shl.GetConstEdgeVertex(ce).GetN());
    EXPECT_EQ(KXFALSE, shl.IsConstEdgeLoop(ce));
    EXPECT_STREQ("a b", shl.GetConstEdgeLabel(ce));
    const KxShellExt::ConstEdgeAttrib attrib = shl.GetConstEdgeAttrib(ce);
    EXPECT_EQ(KXTRUE, attrib.IsTemporary());
    EXPECT_EQ(KXTRUE, attrib.IsCrease());
    EXPECT_EQ(KXTRUE, attrib.NoBubble());
    EXPECT_EQ(KXFALSE, attrib.NoRemesh());
    EXPECT_EQ(KXTRUE, shl.GetConstEdgeAttrib(CeHd(1)).NoRemesh());
    EXPECT_EQ(1, shl.GetVertexAttrib(VtHd(0))->useCount);  // one chain position

    // a second read into the same mesh: ident 5 is taken, so the new const edge keeps -1
    ASSERT_EQ(KXOK, Read(shl, {"V 0 0 1", "GE 5 0", "GE 7 0"}, &reader));
    EXPECT_EQ(-1, shl.GetConstEdgeIdent(CeHd(2)));
    EXPECT_EQ(7, shl.GetConstEdgeIdent(CeHd(3)));
    // The entity set belongs to the latest read: it lists the one vertex just added, although the
    // mesh now holds five.
    EXPECT_EQ(1, reader.GetEntitySet().vtHdList.GetN());
}

TEST(KxShellExtReader, FaceGroupMembershipAndVolumes)
{
    KxShellExt shl;
    KxShellExtReader reader;
    // Only "GV 4 7" fails, and the lines after it still take effect. "GF 1 0 1 1" takes polygon 1
    // once, and "GF 2 1 2" gets only polygon 2 because polygon 1 already belongs to group 1. "GV 4
    // 1 2" then fills the single volume with both groups.
    EXPECT_EQ(KXERR,
              Read(shl, {"V 0 0 0", "V 1 0 0",  "V 0 1 0",    "F",        "V 0 1 2",         "E",        "F",          "V 0 2 1",      "E",         "F",
                         "V 1 2 0", "E",        "GF 1 0 1 1", "GF 2 1 2", "ZF 2 0.5 3 0.25", "ZFFL 1 3", "ZFFF 1 0.1", "ZFFT 1 1 2.5", "ZFA 1",     "ZNBF 2",
                         "ZFI 2",   "TF 1",     "LF 1 wing",  "GV 4 7",   "GV 4 1 2",        "LV 4 box", "ZA 0 255",   "ZL 2",         "ZP 1 0.75", "CV 0 2",
                         "YN 1 4",  "YE 2 5 6", "YF 0 3"},
                   &reader));
    // The message outlives the lines that succeed after the failure, so a caller can still ask for
    // it at the end of the read.
    EXPECT_STREQ("Face Group Ident=7 is not defined.", reader.GetLastErrorMessage());
    ASSERT_EQ(3, shl.GetNumFaceGroup());  // 1, 2 and 3 (named by ZF)
    const FgHd g1(0), g2(1), g3(2);
    EXPECT_EQ((std::vector<int>{0, 1}), std::vector<int>({shl.GetFaceGroup(g1)[0].value, shl.GetFaceGroup(g1)[1].value}));
    ASSERT_EQ(1, shl.GetFaceGroup(g2).GetN());
    EXPECT_EQ(2, shl.GetFaceGroup(g2)[0].value);
    EXPECT_DOUBLE_EQ(0.5, shl.GetFaceGroupAttrib(g2).desiredElementSize);
    EXPECT_DOUBLE_EQ(0.25, shl.GetFaceGroupAttrib(g3).desiredElementSize);
    const KxShellExt::FaceGroupAttrib a1 = shl.GetFaceGroupAttrib(g1);
    EXPECT_EQ(3, a1.boundaryLayer.layerCount);
    EXPECT_DOUBLE_EQ(0.1, a1.boundaryLayer.firstLayerThickness);
    EXPECT_EQ(1, a1.boundaryLayer.growthType);
    EXPECT_DOUBLE_EQ(2.5, a1.boundaryLayer.growthRatio);
    EXPECT_EQ(KXTRUE, a1.NoRemesh());
    EXPECT_EQ(KXTRUE, a1.IsTemporary());
    EXPECT_STREQ("wing", shl.GetFaceGroupLabel(g1));
    EXPECT_EQ(KXTRUE, shl.GetFaceGroupAttrib(g2).NoBubble());
    EXPECT_EQ(KXTRUE, shl.GetFaceGroupAttrib(g2).InteriorConstSurfaceFlag());
    ASSERT_EQ(1, shl.GetNumVolume());
    long n;
    const FgHd *listed;
    shl.GetVolume(n, listed, VlHd(0));
    ASSERT_EQ(2, n);
    EXPECT_EQ(g1, listed[0]);
    EXPECT_STREQ("box", shl.GetVolumeLabel(VlHd(0)));
    // On a ZA line the number runs opposite to alpha: 255 gives alpha 0, while the fourth number
    // of a C line is alpha itself.
    EXPECT_EQ(0, shl.KxShell::GetColor(PlHd(0)).Ai());
    EXPECT_EQ(KXTRUE, shl.GetPolygonAttrib(PlHd(2))->GetAsLight());
    EXPECT_DOUBLE_EQ(0.75, shl.GetPolygonAttrib(PlHd(1))->desiredElementSize);
    EXPECT_EQ(KXTRUE, shl.GetVertexAttrib(VtHd(2))->IsConstrained());
    // The lines YN, YE and YF each start with the vertex to set. "YN 1 4" stores 4 for vertex 1,
    // "YE 2 5 6" stores the pair 5 and 6 for vertex 2, of which the second is checked, and "YF 0
    // 3" stores polygon 3 for vertex 0.
    EXPECT_EQ(4, shl.GetVertexAttrib(VtHd(1))->trackingVertex1);
    EXPECT_EQ(6, shl.GetVertexAttrib(VtHd(2))->trackingVertex1);
    EXPECT_EQ(3, shl.GetVertexAttrib(VtHd(0))->trackingPolygon);
}

TEST(KxShellExtReader, MetaDataKeepsEscapesAndQuotedQuotes)
{
    KxShellExt shl;
    // A quote after a backslash does not end the quoted word, and the backslashes stay in the
    // stored value. "MDT k" has a key but no value: it adds no entry and does not fail, so two
    // entries remain from three lines.
    ASSERT_EQ(KXOK, Read(shl, {"MDT \"a key\" \"say \\\"hi\\\" now\\t\"", "MDT k", "MDT plain value"}));
    ASSERT_EQ(2, shl.GetNumMetaData());
    std::vector<std::string> kv;
    for (KxHasTextMetaData::MetaDataHandle h : shl.AllMetaData()) {
        kv.push_back(shl.GetMetaData(h).key.Txt());
        kv.push_back(shl.GetMetaData(h).value.Txt());
    }
    EXPECT_EQ((std::vector<std::string>{"a key", "say \\\"hi\\\" now\\t", "plain", "value"}), kv);
}

// A line whose words cannot be held fails with its message, outside a block and inside one,
// instead of being read as far as its words went. (The failing allocator leaves no room to
// keep a copy of the line as well.)
TEST(KxShellExtReader, LineThatCannotBeHeldFails)
{
    std::string indices = "V";
    for (int i = 0; i < 100; ++i) {
        indices += " 0";
    }
    // The first line becomes "CV 0 0 ..." and sets constraints outside a block, the second is a
    // vertex line for inside one. Both strings are built here, before allocation is made to fail.
    const KxString constrained(("C" + indices).c_str()), inBlock(indices.c_str());
    KxShellExt shl;
    KxShellExtReader reader;
    // ReadSrfOneLine works between StartMergeSrf and EndMergeSrf, which MergeSrf otherwise takes
    // care of. The vertex read next gives index 0 something to refer to.
    reader.StartMergeSrf(shl);
    ASSERT_EQ(KXOK, reader.ReadSrfOneLine(shl, KxString("V 0 0 0")));
    for (const KxString *line : {&constrained, &inBlock}) {
        KxRecordingOutput recorded;
        // Zero makes the next allocation fail and -1 turns the failing off again. It is reset
        // directly after the call, so the checks below run with normal allocation.
        kxAllocationsBeforeFailure = 0;
        EXPECT_EQ(KXERR, reader.ReadSrfOneLine(shl, *line));
        kxAllocationsBeforeFailure = -1;
        EXPECT_STREQ("Out of memory.", reader.GetLastErrorMessage()) << line->Txt();
        EXPECT_NE(std::string::npos, recorded.Take().find("KxArray::Alloc()\n  Out of memory!!!\n"));
        // The first index of the CV line already names this vertex, so a line carried out only in
        // part would have constrained it.
        EXPECT_EQ(KXFALSE, shl.GetVertexAttrib(reader.GetEntitySet().vtHdList[0])->IsConstrained());
        // Opens a block for the next pass, so the order of the two lines in the loop matters: the
        // CV line is read outside a block and the V line inside one.
        reader.StartPolygon();
    }
    reader.EndMergeSrf();
}

TEST(KxShellExtWriter, ByteLayoutCases)
{
    KxShellExt empty;
    EXPECT_EQ("Surf\n", Write(empty));

    KxShellExt shl;
    const VtHd a = shl.AddVertex(KxVec3(1, 2, 3)), b = shl.AddVertex(KxVec3(0.5, 0, 0));
    shl.SetVertexRoundFlag(b, KXTRUE);
    const std::string text = Write(shl);
    // Coordinates have 16 decimals, and the place of the flag is always written: a vertex that is
    // not round ends in two spaces, where a round one has a space and R.
    EXPECT_NE(std::string::npos, text.find("V 1.0000000000000000 2.0000000000000000 3.0000000000000000  \n"));
    EXPECT_NE(std::string::npos, text.find("V 0.5000000000000000 0.0000000000000000 0.0000000000000000 R\n"));
    (void)a;
}

TEST(KxShellExtWriter, LightAndCreaseLines)
{
    struct Case {
        int nLight, nCrease;
        int zlLines, emptyLines, zcreLines;
    } cases[] = {{16, 16, 1, 1, 1}, {17, 17, 2, 0, 2}, {1, 0, 1, 0, 0}};
    for (const Case &c : cases) {
        KxShellExt shl;
        KxMakeTestExtGrid(shl, 17, 1);
        for (int i = 0; i < c.nLight; ++i) {
            shl.SetPolygonAsLightFlag(PlHd(i), KXTRUE);
        }
        for (int i = 0; i < c.nCrease; ++i) {
            // Each const edge is a chain of the single vertex i, passed as an array of one. One
            // edge for each crease is enough, since only the number of idents on the ZCRE lines
            // matters.
            const VtHd v(i);
            shl.SetConstEdgeIsCrease(shl.AddConstEdge(1, &v, KXFALSE), KXTRUE);
        }
        KxTextMemoryOutputStream out;
        KxShellExtWriter writer;
        ASSERT_EQ(KXOK, writer.SaveSrf(out, shl));
        int zl = 0, blank = 0, zcre = 0;
        for (long long i = 0; i < out.GetNumLine(); ++i) {
            const std::string line = out[i].Txt();
            zl += (line.rfind("ZL ", 0) == 0 ? 1 : 0);
            zcre += (line.rfind("ZCRE ", 0) == 0 ? 1 : 0);
            // An empty line at the very end of the output is not counted, as it is not one left
            // between two sections.
            blank += (line.empty() && i + 1 < out.GetNumLine() ? 1 : 0);
        }
        EXPECT_EQ(c.zlLines, zl) << c.nLight;
        EXPECT_EQ(c.zcreLines, zcre) << c.nCrease;
        EXPECT_EQ(c.emptyLines, blank) << c.nLight;
    }
}

TEST(KxShellExtWriter, IdentsAreMadeUnique)
{
    KxShellExt shl;
    const VtHd v = shl.AddVertex(KxVec3(0, 0, 0));
    // The first 3 and the 7 are kept. The second 3 is taken and -1 means no ident, so these two
    // edges get the numbers above the largest, 8 and then 9, in the order of the edges.
    const int idents[4] = {3, 3, -1, 7};
    for (int id : idents) {
        shl.SetConstEdgeIdent(shl.AddConstEdge(1, &v, KXFALSE), id);
    }
    const std::string text = Write(shl);
    // The newline in each search text makes it match a whole chain of one vertex, not the start of
    // a longer line.
    for (const char *line : {"GE 3 0\n", "GE 8 0\n", "GE 9 0\n", "GE 7 0\n"}) {
        EXPECT_NE(std::string::npos, text.find(line)) << line;
    }
    EXPECT_LT(text.find("GE 8 0"), text.find("GE 9 0"));

    // Above the largest ident there is no room: the lowest idents that no edge owns are given.
    KxShellExt top;
    const VtHd w = top.AddVertex(KxVec3(0, 0, 0));
    // One more than INT_MAX would overflow. Ident 0 is owned by the last edge, so the second edge
    // gets 1 and the third, a duplicate, gets 2.
    for (int id : {INT_MAX, -1, INT_MAX, 0}) {
        top.SetConstEdgeIdent(top.AddConstEdge(1, &w, KXFALSE), id);
    }
    const std::string topText = Write(top);
    for (const char *line : {"GE 2147483647 0\n", "GE 1 0\n", "GE 2 0\n", "GE 0 0\n"}) {
        EXPECT_NE(std::string::npos, topText.find(line)) << line << topText;
    }
}

TEST(KxShellExtWriter, FailedFileWriteIsAnError)
{
    KxShellExt shl;
    KxMakeTestExtCube(shl);
    KxShellExtWriter writer;
    // On Linux this device can be opened, but writing to it fails for lack of space. With buffered
    // output that may show only when the file is flushed or closed, so the writer has to check
    // there as well. The path below covers a file that cannot be opened at all.
    EXPECT_EQ(KXERR, writer.SaveSrf("/dev/full", shl));
    EXPECT_EQ(KXERR, writer.SaveSrf("/nonexistent-dir/x.srf", shl));
}

// Compares each component with an absolute tolerance; what names the element in the failure text.
void ExpectNear(const KxVec3 &want, const KxVec3 &got, double eps, const std::string &what)
{
    EXPECT_NEAR(want.x, got.x, eps) << what;
    EXPECT_NEAR(want.y, got.y, eps) << what;
    EXPECT_NEAR(want.z, got.z, eps) << what;
}

// Everything the format carries comes back: written, read into an empty mesh, compared.
TEST(KxShellExtWriter, RoundTripOfEveryAttribute)
{
    KxShellExt src;
    // The corner coordinates have many decimals, so a loss of digits shows. Below, the single
    // attributes go to different vertices and polygons, which makes one that comes back on the
    // wrong element visible.
    KxTestExtCube cube = KxMakeTestExtCube(src, -0.123456789012345, 1.987654321098765);
    src.SetVertexRoundFlag(cube.vtx[1], KXTRUE);
    src.SetVertexConstrainedFlag(cube.vtx[3], KXTRUE);
    src.SetVertexTrackingToEdge(cube.vtx[2], 4, 5);
    src.SetVertexTrackingToVertex(cube.vtx[4], 6);
    src.SetVertexTrackingToPolygon(cube.vtx[5], 2);
    src.SetPolygonNormal(cube.plg[0], KxVec3(0.1234567, -0.7654321, 0.5));
    src.SetPolygonNoShadingFlag(cube.plg[1], KXTRUE);
    src.SetPolygonAsLightFlag(cube.plg[2], KXTRUE);
    src.SetPolygonDesiredElementSize(cube.plg[3], 0.125);
    src.SetPolygonAlpha(cube.plg[4], 0.5);
    const VtHd chain[3] = {cube.vtx[0], cube.vtx[1], cube.vtx[3]};
    const CeHd ce = src.AddConstEdge(3, chain, KXTRUE);
    src.SetConstEdgeIdent(ce, 11);
    src.SetConstEdgeLabel(ce, "rim");
    // The attributes are a copy: changes to it reach the mesh only through SetConstEdgeAttrib. The
    // copy is kept to compare its flags after the round trip, and the face group attributes below
    // are handled the same way.
    KxShellExt::ConstEdgeAttrib cea = src.GetConstEdgeAttrib(ce);
    cea.SetIsCrease(KXTRUE);
    cea.SetNoBubble(KXTRUE);
    cea.SetNoRemesh(KXTRUE);
    cea.SetIsTemporary(KXTRUE);
    src.SetConstEdgeAttrib(ce, cea);
    const FgHd fg = src.AddFaceGroup(2, cube.plg.data());
    src.SetFaceGroupIdent(fg, 4);
    src.SetFaceGroupLabel(fg, "skin");
    KxShellExt::FaceGroupAttrib fga = src.GetFaceGroupAttrib(fg);
    fga.desiredElementSize = 0.0123456789;
    fga.boundaryLayer.layerCount = 3;
    fga.boundaryLayer.firstLayerThickness = 0.001;
    fga.boundaryLayer.growthType = 1;
    fga.boundaryLayer.growthRatio = 1.2;
    fga.SetNoBubble(KXTRUE);
    fga.SetNoRemesh(KXTRUE);
    fga.SetIsTemporary(KXTRUE);
    fga.SetInteriorConstSurfaceFlag(KXTRUE);
    src.SetFaceGroupAttrib(fg, fga);
    // This group has no polygons and gets no ident, yet the volume lists it. It has to be written
    // all the same, or the volume would come back with one group instead of two.
    const FgHd empty = src.AddFaceGroup(0, nullptr);
    const FgHd listed[2] = {fg, empty};
    src.SetVolumeLabel(src.AddVolume(2, listed), "solid");
    src.AddMetaData("name", "tab\there");

    const std::string text = Write(src);
    std::vector<std::string> lines;
    // Cuts the text at the newlines, dropping them, since the stream takes one string per line.
    // Anything after the last newline would be left out, but the text ends with one.
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(text.substr(at, end - at));
    }
    std::vector<const char *> ptrs;
    for (const std::string &l : lines) {
        ptrs.push_back(l.c_str());
    }
    KxShellExt dst;
    ASSERT_EQ(KXOK, Read(dst, ptrs)) << text;

    ASSERT_EQ(8, dst.GetNumVertex());
    for (int i = 0; i < 8; ++i) {
        KxVec3 a, b;
        src.GetVertexPosition(a, cube.vtx[i]);
        dst.GetVertexPosition(b, VtHd(i));
        ExpectNear(a, b, 1e-15, "vertex " + std::to_string(i));
        const KxShellExt::VertexAttrib *sa = src.GetVertexAttrib(cube.vtx[i]), *da = dst.GetVertexAttrib(VtHd(i));
        EXPECT_EQ(sa->flags, da->flags) << i;
        EXPECT_EQ(sa->trackingPolygon, da->trackingPolygon) << i;
        EXPECT_EQ(sa->trackingVertex0, da->trackingVertex0) << i;
        EXPECT_EQ(sa->trackingVertex1, da->trackingVertex1) << i;
        EXPECT_EQ(sa->useCount, da->useCount) << i;
    }
    ASSERT_EQ(6, dst.GetNumPolygon());
    for (int i = 0; i < 6; ++i) {
        int n0, n1;
        const VtHd *l0, *l1;
        src.GetVertexListOfPolygon(n0, l0, cube.plg[i]);
        dst.GetVertexListOfPolygon(n1, l1, PlHd(i));
        ASSERT_EQ(n0, n1);
        for (int k = 0; k < n0; ++k) {
            // Handle values can be compared directly because both meshes started empty and number
            // their vertices from 0 in the same order.
            EXPECT_EQ(l0[k].value, l1[k].value);
        }
        // The tolerance is half a unit in the sixth decimal, which lets 0.1234567 come back as
        // 0.123457, an error of 3e-7.
        ExpectNear(src.GetNormal(cube.plg[i]), dst.GetNormal(PlHd(i)), 5e-7, "normal " + std::to_string(i));
        const KxColor c0 = src.KxShell::GetColor(cube.plg[i]), c1 = dst.KxShell::GetColor(PlHd(i));
        // Packs the three channels into one number, so one comparison covers them all: 1, 2, 3
        // becomes 1 + 512 + 196608 = 197121. Alpha is checked on its own.
        EXPECT_EQ(c0.Ri() + 256 * c0.Gi() + 65536 * c0.Bi(), c1.Ri() + 256 * c1.Gi() + 65536 * c1.Bi());
        EXPECT_EQ(c0.Ai(), c1.Ai()) << i;
        const KxShellExt::PolygonAttrib *pa = src.GetPolygonAttrib(cube.plg[i]), *pb = dst.GetPolygonAttrib(PlHd(i));
        EXPECT_EQ(pa->flags, pb->flags) << i;
        EXPECT_DOUBLE_EQ(pa->desiredElementSize, pb->desiredElementSize) << i;
        EXPECT_EQ(pa->useCount, pb->useCount) << i;
    }
    const CeHd rce(0);
    EXPECT_EQ(11, dst.GetConstEdgeIdent(rce));
    EXPECT_STREQ("rim", dst.GetConstEdgeLabel(rce));
    EXPECT_EQ(KXTRUE, dst.IsConstEdgeLoop(rce));
    EXPECT_EQ(cea.flags, dst.GetConstEdgeAttrib(rce).flags);
    EXPECT_EQ(3, dst.GetConstEdgeVertex(rce).GetN());
    const FgHd rfg = dst.FindFirstFaceGroup();
    EXPECT_EQ(4, dst.GetFaceGroupIdent(rfg));
    EXPECT_STREQ("skin", dst.GetFaceGroupLabel(rfg));
    const KxShellExt::FaceGroupAttrib rfa = dst.GetFaceGroupAttrib(rfg);
    EXPECT_EQ(fga.flags, rfa.flags);
    EXPECT_NEAR(fga.desiredElementSize, rfa.desiredElementSize, 1e-10);
    EXPECT_EQ(3, rfa.boundaryLayer.layerCount);
    EXPECT_NEAR(0.001, rfa.boundaryLayer.firstLayerThickness, 1e-10);
    EXPECT_EQ(1, rfa.boundaryLayer.growthType);
    EXPECT_NEAR(1.2, rfa.boundaryLayer.growthRatio, 1e-10);
    EXPECT_EQ(2, dst.GetFaceGroup(rfg).GetN());
    // The group without polygons is counted too, so it has survived the round trip.
    EXPECT_EQ(2, dst.GetNumFaceGroup());
    ASSERT_EQ(1, dst.GetNumVolume());
    long n;
    const FgHd *vlist;
    dst.GetVolume(n, vlist, VlHd(0));
    EXPECT_EQ(2, n);
    EXPECT_STREQ("solid", dst.GetVolumeLabel(VlHd(0)));
    ASSERT_EQ(1, dst.GetNumMetaData());
    for (KxHasTextMetaData::MetaDataHandle h : dst.AllMetaData()) {
        EXPECT_STREQ("tab\\there", dst.GetMetaData(h).value.Txt());  // the escape is not undone
    }
    // After the first read the value holds a backslash and a t instead of a tab. The texts can be
    // equal only if the writer leaves that backslash as it is and does not escape it a second
    // time.
    EXPECT_EQ(text, Write(dst));  // a second round gives the same text
}

}  // namespace
