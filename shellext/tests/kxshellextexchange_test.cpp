/*
 * Checks the OBJ, OFF, DXF and FM TOWNS exchange code of KxShellExt by feeding small texts to the
 * readers and comparing what the writers produce. Reader input goes through Lines into a memory
 * stream; the text writers fill an in-memory output, and the binary writer a memory-backed FILE.
 * Round trips write a shell, read the text into a second shell and compare vertices and polygons
 * by index. The memory tests lower kxAllocationsBeforeFailure step by step so that another
 * allocation fails each time, and set it back to -1 before checking the outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/kxtextinputstream.h"
#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "base/kxtextmemoryoutputstream.h"
#include "kxshellextfixture.h"
#include "shellext/kxshellextdxfreader.h"
#include "shellext/kxshellextfmtownswriter.h"
#include "shellext/kxshellextobjreader.h"
#include "shellext/kxshellextobjwriter.h"
#include "shellext/kxshellextoffreader.h"
#include "shellext/kxshellextoffwriter.h"

namespace {

// A memory stream over lines given as one text (split at line feeds).
struct Lines {
    // A final line feed ends the last line and adds no empty one: "a\n" gives one line, while
    // "a\n\nb" gives three with an empty one in the middle.
    explicit Lines(const std::string &text)
    {
        for (size_t at = 0, end; at < text.size(); at = end + 1) {
            end = text.find('\n', at);
            end = (end == std::string::npos ? text.size() : end);
            store.push_back(text.substr(at, end - at));
        }
        // The pointers are taken in a second pass, once store has stopped growing. A reallocation
        // of store could move short strings and leave earlier pointers dangling.
        for (const std::string &s : store) {
            ptrs.push_back(s.c_str());
        }
        // The null pointer marks the end of the lines for the stream.
        ptrs.push_back(nullptr);
    }
    std::vector<std::string> store;
    // Points into the strings of store, so a Lines object must outlive the use of its pointers,
    // and a copy would still point into the strings of the original.
    std::vector<const char *> ptrs;
};

KXRESULT ReadObj(KxShellExt &shl, const std::string &text)
{
    Lines lines(text);
    KxTextMemoryInputStream in(lines.ptrs.data());
    return shl.LoadObj(in);
}

std::string WriteObj(const KxShellExt &shl)
{
    KxTextMemoryOutputStream out;
    KxShellExtObjWriter writer;
    EXPECT_EQ(KXOK, writer.WriteObj(out, shl, KxShellExtObjWriter::WriteOption()));
    return KxLinesOf(out);
}

TEST(KxShellExtObjReader, LineTable)
{
    // Each case gives a whole file, the expected answer and what the shell holds afterwards. A
    // failed read may still leave elements behind, so the counts are checked for failures too.
    struct Case {
        const char *text;
        KXRESULT result;
        long long nPolygon, nConstEdge;
        // Number of corners of the first polygon, or -1 to skip the check. 0 is a real
        // expectation: a bare "f" makes a polygon without corners.
        int firstPolygonSize;
    } cases[] = {
        {"", KXOK, 0, 0, -1},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3", KXOK, 1, 0, 3},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/4/2 2/5/2 3/6/2", KXOK, 1, 0, 3},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1", KXERR, 0, 0, -1},
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\nv 0 1 0", KXERR, 0, 0, -1},
        {"v 0 0 0\nf 0", KXERR, 0, 0, -1},
        {"f", KXOK, 1, 0, 0},
        {"l", KXOK, 0, 1, -1},
        {"v 0 0 0\nv 1 0 0\nL 1 2", KXOK, 0, 1, -1},
        {"v 0 0", KXERR, 0, 0, -1},
        {"vn 0 0\nvt 1", KXERR, 0, 0, -1},
        {"v 1e999 0 0", KXERR, 0, 0, -1},
        {"vt nan 0", KXERR, 0, 0, -1},
        {"vt 0 inf", KXERR, 0, 0, -1},
        {"vt 0.5 1e999", KXERR, 0, 0, -1},
        {"vt 0.5 0.25", KXOK, 0, 0, -1},
        {"# comment\nmtllib x.mtl\no thing\nusemtl red", KXOK, 0, 0, -1},
        {"F 1 2 3", KXOK, 0, 0, -1},
    };
    // Vertex numbers count from 1 and may only name vertices already read, so "f 0", negative
    // numbers and a face before its third vertex all fail. Coordinates must be finite, which rules
    // out nan, inf and the overflowing 1e999. Unknown words are skipped, among them a capital "F",
    // although "L" is accepted.
    for (const Case &c : cases) {
        KxShellExt shl;
        EXPECT_EQ(c.result, ReadObj(shl, c.text)) << c.text;
        EXPECT_EQ(c.nPolygon, shl.GetNumPolygon()) << c.text;
        EXPECT_EQ(c.nConstEdge, shl.GetNumConstEdge()) << c.text;
        if (0 <= c.firstPolygonSize) {
            PlHd p;
            shl.MoveToNextPolygon(p);
            EXPECT_EQ(c.firstPolygonSize, shl.GetPolygonNumVertex(p)) << c.text;
        }
    }
}

// The end of a file and a read error both end the lines; only the end is a whole file.
TEST(KxShellExtObjReader, AReadErrorIsNoEndOfFile)
{
    KxExpectReadErrorIsNoEndOfFile([](KxShellExt &shl, KxTextInputStream &in) { return shl.LoadObj(in); });
}

TEST(KxShellExtObjReader, FaceWordNumbers)
{
    struct Case {
        const char *word;
        // Numbers as they stand in the file, counted from 1. A missing or negative second or third
        // number gives -1, a word that is no number gives vertex 0, which no vertex has, and a
        // number too large for int stops at 2147483647.
        int vt, tc, nom;
    } cases[] = {{"5", 5, -1, -1}, {"5//7", 5, -1, 7}, {"5/6/7", 5, 6, 7}, {"5/-6/7", 5, -1, 7}, {"x", 0, -1, -1}, {"99999999999", 2147483647, -1, -1}};
    KxShellExtObjReader reader;
    for (const Case &c : cases) {
        int vt, tc, nom;
        reader.DecodePlVtId(vt, tc, nom, c.word);
        EXPECT_EQ(c.vt, vt) << c.word;
        EXPECT_EQ(c.tc, tc) << c.word;
        EXPECT_EQ(c.nom, nom) << c.word;
    }
}

TEST(KxShellExtObjReader, GroupsAndSecondRead)
{
    KxShellExt shl;
    const std::string tri = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    // The first face comes before any group line and stays ungrouped. The "s 1" line after "g
    // wing" starts a further group, wing1, which takes the three faces, so wing itself stays
    // empty: 0 + 3 + 2 grouped faces out of 6.
    ASSERT_EQ(KXOK, ReadObj(shl, tri + "f 1 2 3\ng wing\ns 1\nf 1 2 3\nf 1 3 2\nf 2 3 1\ng tail\nf 1 2 3\nf 3 2 1\n"));
    ASSERT_EQ(3, shl.GetNumFaceGroup());
    const char *labels[3] = {"wing", "wing1", "tail"};
    const long counts[3] = {0, 3, 2};
    int i = 0;
    for (FgHd fg; shl.MoveToNextFaceGroup(fg) == KXOK; ++i) {
        EXPECT_STREQ(labels[i], shl.GetFaceGroupLabel(fg));
        EXPECT_EQ(counts[i], shl.GetFaceGroup(fg).GetN());
    }
    ASSERT_EQ(KXOK, ReadObj(shl, tri + "f 3 2 1\n"));  // numbers start from 1 again
    EXPECT_EQ(6, shl.GetNumVertex());
    PlHd last;
    shl.MoveToNextPolygon(last);
    // Walks to the end and keeps the last polygon reached, which is the one the second read added.
    for (PlHd p = last; shl.MoveToNextPolygon(p) == KXTRUE;) {
        last = p;
    }
    // Three vertices were there before the second read, so its number 3 means handle 3 + 3 - 1 =
    // 5.
    EXPECT_EQ(VtHd(5), shl.GetVertexListOfPolygon(last)[0]);
}

// However short memory is, a read answers KXOK only with the whole mesh: every vertex
// numbered, every face on the vertices its line names and every face in its group.
TEST(KxShellExtObjReader, ReadsWholeOrFailsWithoutMemory)
{
    std::string text;
    for (int i = 0; i < 40; ++i) {
        // The x coordinate is the vertex's own index, so a corner read back by position tells
        // which vertex it is.
        text += "v " + std::to_string(i) + " " + std::to_string(i % 7) + " 0\nvt 0.5 0.5\nvn 0 0 1\n";
    }
    text += "g fan\n";
    for (int i = 0; i < 38; ++i) {  // faces whose numbering a lost vertex would not keep
        // Face 1, for example, is written "f 2 5 11" and must come back with corners at x = 1, 4
        // and 10. If one vertex were lost unnoticed, later numbers would land on other vertices
        // and show here.
        text += "f " + std::to_string(i + 1) + " " + std::to_string((3 * i + 1) % 40 + 1) + " " + std::to_string((7 * i + 3) % 40 + 1) + "\n";
    }
    long failures = 0;
    for (long allowed = 0; allowed < 5000; ++allowed) {
        SCOPED_TRACE(allowed);
        KxShellExt shl;
        KxRecordingOutput recorded;  // keeps the reports of the failed allocations out of the log
        // The limit covers the read alone. It is lifted before the checks, which need memory
        // themselves.
        kxAllocationsBeforeFailure = allowed;
        const KXRESULT res = ReadObj(shl, text);
        kxAllocationsBeforeFailure = -1;
        if (res != KXOK) {
            ++failures;
            continue;
        }
        ASSERT_EQ(40, shl.GetNumVertex());
        ASSERT_EQ(38, shl.GetNumPolygon());
        int i = 0;
        for (PlHd p; shl.MoveToNextPolygon(p) == KXTRUE; ++i) {
            KxArray<KxVec3, 4> corner;
            ASSERT_EQ(KXOK, shl.GetVertexListOfPolygon(corner, p));
            ASSERT_EQ(3, (int)corner.GetN());
            const int want[3] = {i, (3 * i + 1) % 40, (7 * i + 3) % 40};
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(want[k], (int)corner[k].x) << i;
            }
        }
        ASSERT_EQ(1, shl.GetNumFaceGroup());
        FgHd fg;
        ASSERT_EQ(KXOK, shl.MoveToNextFaceGroup(fg));
        EXPECT_EQ(38, shl.GetFaceGroup(fg).GetN());
        // The first limit that lets the read succeed ends the search; the smaller ones have all
        // been seen to fail cleanly with an error code.
        break;
    }
    // Guards the test itself: had the very first limit sufficed, no failing allocation would have
    // been tried.
    EXPECT_LT(0, failures);
}

TEST(KxShellExtObjWriter, LayoutAndRoundTrip)
{
    KxShellExt src;
    KxTestExtCube cube = KxMakeTestExtCube(src, -0.1234567891, 1.9876543219);
    const VtHd loop[3] = {cube.vtx[0], cube.vtx[1], cube.vtx[3]};
    src.AddConstEdge(3, loop, KXTRUE);
    src.AddConstEdge(2, loop, KXFALSE);
    const std::string plain = WriteObj(src);
    // Counts the letter g in the whole text, so this also shows that no other line contains one.
    EXPECT_EQ(1u, (size_t)std::count(plain.begin(), plain.end(), 'g'));  // one bare g line before the faces
    // A loop is written by repeating its first vertex at the end. Vertices 0, 1 and 3 become "1 2
    // 4 1".
    EXPECT_NE(std::string::npos, plain.find("l 1 2 4 1\n"));
    EXPECT_NE(std::string::npos, plain.find("v -0.1234567891 -0.1234567891 -0.1234567891\n"));

    src.AddFaceGroup(2, &cube.plg[3]);
    KxShellExt dst;
    ASSERT_EQ(KXOK, ReadObj(dst, WriteObj(src)));
    ASSERT_EQ(8, dst.GetNumVertex());
    for (int i = 0; i < 8; ++i) {
        KxVec3 a, b;
        src.GetVertexPosition(a, cube.vtx[i]);
        dst.GetVertexPosition(b, VtHd(i));
        // The coordinates have ten decimals and are written with all ten, so the tolerance only
        // has to cover binary rounding.
        EXPECT_NEAR(0.0, (a - b).GetLength(), 1e-10) << i;
    }
    ASSERT_EQ(6, dst.GetNumPolygon());
    // the grouped faces (3, 4) come first, then the rest in order
    const int order[6] = {3, 4, 0, 1, 2, 5};
    for (int i = 0; i < 6; ++i) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(src.GetVertexListOfPolygon(cube.plg[order[i]])[k].value, dst.GetVertexListOfPolygon(PlHd(i))[k].value) << i;
        }
    }
    EXPECT_EQ(2, dst.GetNumFaceGroup());  // the bare g line turns the ungrouped faces into one more group
    KxArray<VtHd, 4> chain;
    KXBOOL isLoop;
    dst.GetConstEdge(chain, isLoop, CeHd(0));
    // The format has no loop mark, so the loop comes back as an open chain of 4 vertices whose
    // first and last are the same.
    EXPECT_EQ(KXFALSE, isLoop);
    ASSERT_EQ(4, chain.GetN());
    EXPECT_EQ(chain[0], chain[3]);
}

TEST(KxShellExtObjWriter, NormalsOfRoundVertices)
{
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    shl.SetVertexRoundFlag(cube.vtx[7], KXTRUE);
    ASSERT_EQ(KXOK, shl.EnableSearch());
    const std::string text = WriteObj(shl);
    // The three faces at this corner point along +x, +y and +z. Their sum (1, 1, 1) scaled to
    // length 1 has 1/√3 = 0.577350 on each axis.
    EXPECT_NE(std::string::npos, text.find("vn 0.577350 0.577350 0.577350\n"));
    // Vertex 7 has number 8 in the file, and the only normal has number 1. The empty place between
    // the slashes is the texture coordinate.
    EXPECT_NE(std::string::npos, text.find(" 8//1"));

    KxShellExt flat;  // two faces whose normals cancel at a shared round vertex
    const VtHd a = flat.AddVertex(KxVec3(0, 0, 0)), b = flat.AddVertex(KxVec3(1, 0, 0)), c = flat.AddVertex(KxVec3(0, 1, 0));
    const VtHd up[3] = {a, b, c}, down[3] = {a, c, b};
    flat.SetPolygonNormal(flat.AddPolygon(3, up), KxVec3(0, 0, 1));
    flat.SetPolygonNormal(flat.AddPolygon(3, down), KxVec3(0, 0, -1));
    flat.SetVertexRoundFlag(a, KXTRUE);
    flat.EnableSearch();
    // (0, 0, 1) and (0, 0, -1) add up to zero, which has no direction. The vertex must then get no
    // normal at all, and the face line must not refer to one.
    const std::string none = WriteObj(flat);
    EXPECT_EQ(std::string::npos, none.find("vn"));
    EXPECT_NE(std::string::npos, none.find("f 1 2 3\n"));
}

// The "f" lines of each "g" group of a written file, in the file's order of the groups.
std::vector<std::multiset<std::string>> FaceGroupsOf(const std::string &text)
{
    // A multiset ignores the order of the faces inside a group but still notices a face that was
    // written twice.
    std::vector<std::multiset<std::string>> groups;
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        // Only a bare "g" opens a group here, and faces before the first one are left out of the
        // result.
        if (line == "g") {
            groups.emplace_back();
        } else if (line[0] == 'f' && !groups.empty()) {
            groups.back().insert(line);
        }
    }
    return groups;
}

// Groups come out in the order of their keys, not of their slots, and every polygon once,
// also when the merge sort of the keys cannot have its buffers; a polygon that cannot be
// listed for want of memory fails the write instead of being left out of a good one.
TEST(KxShellExtObjWriter, GroupOrderAndPolygonsWithoutMemory)
{
    KxShellExt shl;
    const std::vector<PlHd> plg = KxMakeTestExtGrid(shl, 4, 2);  // polygon p has the corners p + p / 4 + {1, 2, 7, 6}
    const auto face = [](int p) {
        // The grid is 4 polygons wide with 5 vertices to a row, so p / 4 skips the extra vertex of
        // each row passed. Polygon 4 gives i = 4 + 1 + 1 = 6 and the line "f 6 7 12 11".
        const int i = p + p / 4 + 1;
        return "f " + std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 6) + " " + std::to_string(i + 5);
    };
    const FgHd first = shl.AddFaceGroup(2, &plg[0]);
    const FgHd early = shl.AddFaceGroup(2, &plg[2]);
    ASSERT_EQ(KXOK, shl.DeleteFaceGroup(first));
    const FgHd late = shl.AddFaceGroup(2, &plg[4]);  // takes the first group's slot with a later key
    // The test rests on slot order and key order differing: late sits in the lower slot but has
    // the higher key. Equal orders would let a writer that sorts by slot pass.
    ASSERT_LT(shl.GetSearchKey(early), shl.GetSearchKey(late));
    // The group with the earlier key comes first, then the later one, and the polygons of no group
    // follow under a last "g" line.
    const std::vector<std::multiset<std::string>> expected = {{face(2), face(3)}, {face(4), face(5)}, {face(0), face(1), face(6), face(7)}};

    const long plenty = 1000000;
    KxStringOutput whole;
    kxAllocationsBeforeFailure = plenty;
    EXPECT_EQ(KXOK, KxShellExtObjWriter().WriteObj(whole, shl, KxShellExtObjWriter::WriteOption()));
    // The counter goes down with each allocation, so what is missing from plenty is the number a
    // full write needs. Any smaller limit makes at least one allocation fail.
    const long used = plenty - kxAllocationsBeforeFailure;
    kxAllocationsBeforeFailure = -1;
    EXPECT_EQ(expected, FaceGroupsOf(whole.text));

    bool sortRefused = false;
    for (long allowed = 0; allowed < used; ++allowed) {
        SCOPED_TRACE(allowed);
        KxStringOutput out;
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allowed;
        const KXRESULT res = KxShellExtObjWriter().WriteObj(out, shl, KxShellExtObjWriter::WriteOption());
        kxAllocationsBeforeFailure = -1;
        // A write may fail or succeed under a limit, but if it reports success its groups must be
        // complete and in order.
        if (res == KXOK) {
            EXPECT_EQ(expected, FaceGroupsOf(out.text));
            // Notes a write that succeeded although an allocation was refused, which is the
            // fallback this test is after.
            sortRefused = sortRefused || recorded.Take().find("Out of memory") != std::string::npos;
        }
    }
    EXPECT_TRUE(sortRefused) << "some write lost only memory it could do without";
}

// However short memory is while the normals are made, the faces name only normals that are
// written.
TEST(KxShellExtObjWriter, FacesNameOnlyWrittenNormalsWithoutMemory)
{
    KxShellExt shl;
    KxTestExtCube cube = KxMakeTestExtCube(shl);
    for (const VtHd &v : cube.vtx) {
        shl.SetVertexRoundFlag(v, KXTRUE);
    }
    ASSERT_EQ(KXOK, shl.EnableSearch());
    // Done while memory is still unlimited, ahead of the limited calls below.
    shl.Encache();
    // The highest normal number that any face corner names after its "//", or 0 if none does.
    const auto highestNormal = [](const std::string &text) {
        long highest = 0;
        for (size_t at = text.find("//"); at != std::string::npos; at = text.find("//", at + 2)) {
            highest = std::max(highest, strtol(text.c_str() + at + 2, nullptr, 10));
        }
        return highest;
    };
    const auto normalLines = [](const std::string &text) {
        long n = 0;
        for (size_t at = text.find("vn "); at != std::string::npos; at = text.find("vn ", at + 3)) {
            ++n;
        }
        return n;
    };
    // The normals are made while memory runs short, the rest of the write with memory.
    const auto write = [&](long allowed, KXRESULT &made) {
        KxShellExtObjWriter writer;
        KxStringOutput out;
        writer.BeginWriteObj(KxShellExtObjWriter::WriteOption());
        kxAllocationsBeforeFailure = allowed;
        made = writer.MakeNormalArray(shl);
        // The remaining count is read before the limit is lifted. The caller subtracts it from
        // plenty to learn how many allocations the normals take.
        const long left = kxAllocationsBeforeFailure;
        kxAllocationsBeforeFailure = -1;
        // The normals go out before the faces that name them, and the polygons are sorted before
        // they are written. These steps run whatever MakeNormalArray answered, because even after
        // a failure the two parts have to agree.
        writer.WriteNormal(out);
        writer.SortPolygonByFaceGroupKey(shl);
        writer.WritePolygon(out, shl);
        return std::make_pair(out.text, left);
    };
    const long plenty = 1000000;
    KXRESULT made = KXERR;
    const std::pair<std::string, long> whole = write(plenty, made);
    EXPECT_EQ(KXOK, made);
    EXPECT_EQ(8, normalLines(whole.first));
    EXPECT_EQ(8, highestNormal(whole.first));
    for (long allowed = 0; allowed < plenty - whole.second; ++allowed) {
        SCOPED_TRACE(allowed);
        KxRecordingOutput recorded;
        const std::string text = write(allowed, made).first;
        // Normals are numbered from 1 in the order written, so with 7 "vn" lines a face naming
        // normal 8 would point at nothing. Fewer normals are acceptable, dangling numbers are not.
        EXPECT_LE(highestNormal(text), normalLines(text));
    }
}

KXRESULT ReadOff(KxShellExt &shl, const std::string &text)
{
    Lines lines(text);
    KxTextMemoryInputStream in(lines.ptrs.data());
    KxShellExtOffReader reader;
    return reader.ReadOff(shl, in, "test.off");
}

TEST(KxShellExtOffReader, Cases)
{
    const std::string five = "OFF\n5 1 0\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n2 2 0\n";
    // The counts hold after failed reads as well: what was read before the error stays in the
    // shell.
    struct Case {
        std::string text;
        KXRESULT result;
        long long nVertex, nPolygon;
        int firstPolygonSize;
    } cases[] = {
        {"0 0 0\n1 0 0", KXOK, 0, 0, -1},
        {five + "3 0 1 2 255 0 0", KXOK, 5, 1, 3},
        {five + "4 0 1 2 9", KXERR, 5, 1, 3},
        {"OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n4 0 1 2 9", KXERR, 3, 1, 3},
        {"OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n4 0 1 8 9", KXERR, 3, 0, -1},
        {"OFF\n2 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 0\n3 1 0 1", KXOK, 2, 1, 3},
        {"OFF\n4 2 0\n0 0 0\n1 0 0\n", KXERR, 2, 0, -1},
        {"OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n", KXERR, 3, 0, -1},
        {"OFF\n", KXERR, 0, 0, -1},
        {"OFF\n1 0 0\n0 1e999 0\n", KXERR, 0, 0, -1},
        {"OFFX\n0 0 0\n", KXOK, 0, 0, -1},
        {" OFF\n1 0 0\n0 0 0\n", KXOK, 0, 0, -1},
    };
    // Corners count from 0, and one out of range is dropped with an error: "4 0 1 2 9" keeps a
    // triangle, while "4 0 1 8 9" has only two good corners and makes no polygon. The header's
    // counts decide how much is read, so extra lines are ignored and missing ones are an error.
    // Text without an exact "OFF" line at its start reads as empty and still answers KXOK.
    for (const Case &c : cases) {
        KxShellExt shl;
        EXPECT_EQ(c.result, ReadOff(shl, c.text)) << c.text;
        EXPECT_EQ(c.nVertex, shl.GetNumVertex()) << c.text;
        EXPECT_EQ(c.nPolygon, shl.GetNumPolygon()) << c.text;
        if (0 <= c.firstPolygonSize) {
            EXPECT_EQ(c.firstPolygonSize, shl.GetPolygonNumVertex(PlHd(0))) << c.text;
        }
    }
}

TEST(KxShellExtOffWriter, RoundTripThroughMatrix)
{
    KxShellExt src;
    KxTestExtCube cube = KxMakeTestExtCube(src, 0.1234564, 1.7654321);
    KxMatrix4x4 m;
    m.Translate(10, 0, 0);
    src.SetMatrix(m);
    KxTextMemoryOutputStream out;
    KxShellExtOffWriter writer;
    ASSERT_EQ(KXOK, writer.WriteOff(out, src));
    const std::string text = KxLinesOf(out);
    // The shell's matrix is applied on writing: 0.1234564 + 10 is printed with six decimals as
    // 10.123456.
    EXPECT_EQ(0u, text.find("OFF\n8 6 0\n10.123456 0.123456 0.123456\n"));
    KxShellExt dst;
    ASSERT_EQ(KXOK, ReadOff(dst, text));
    ASSERT_EQ(8, dst.GetNumVertex());
    for (int i = 0; i < 8; ++i) {
        KxVec3 a, b;
        src.GetVertexPosition(a, cube.vtx[i]);
        dst.GetVertexPosition(b, VtHd(i));
        // Six decimals lose up to 5e-7 on an axis, under 9e-7 over all three, so 2e-6 leaves room.
        // GetVertexPosition already includes the matrix, which makes the two shells comparable.
        EXPECT_NEAR(0.0, (a - b).GetLength(), 2e-6) << i;
    }
    ASSERT_EQ(6, dst.GetNumPolygon());
    for (int i = 0; i < 6; ++i) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(src.GetVertexListOfPolygon(cube.plg[i])[k].value, dst.GetVertexListOfPolygon(PlHd(i))[k].value);
        }
    }
}

KXRESULT ReadDxf(KxShellExt &shl, const std::string &text)
{
    Lines lines(text);
    KxTextMemoryInputStream in(lines.ptrs.data());
    KxShellExtDxfReader reader;
    return reader.ReadDxf(shl, in, "test.dxf");
}

// Builds one 3DFACE entity as pairs of lines, a group code and then its value. nCoord cuts the
// coordinates short: 9 leaves out the fourth corner, 5 stops inside the second.
std::string Face(const double c[12], int nCoord = 12)
{
    std::string text = "0\n3DFACE\n8\nlayer\n";
    // The tens digit selects the axis and the units digit the corner, so 21 is the y of the second
    // corner.
    const int codes[12] = {10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33};
    for (int i = 0; i < nCoord; ++i) {
        text += std::to_string(codes[i]) + "\n" + std::to_string(c[i]) + "\n";
    }
    return text;
}

TEST(KxShellExtDxfReader, Faces)
{
    const double quad[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const double next[12] = {1, 0, 0, 2, 0, 0, 2, 1, 0, 1, 1, 0};
    struct Case {
        std::string text;
        KXRESULT result;
        long long nVertex, nPolygon;
    } cases[] = {
        {"0\nSECTION\n2\nENTITIES\n" + Face(quad) + "0\nENDSEC\n0\nEOF\n", KXOK, 4, 1},
        {Face(quad) + Face(next), KXOK, 8, 2},
        {"0\nLINE\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n1\n0\nPOLYLINE\n", KXOK, 0, 0},
        {Face(quad, 9) + Face(next), KXOK, 7, 2},
        {Face(quad, 5) + Face(next), KXERR, 4, 1},
        {Face(quad, 11), KXERR, 0, 0},
        {"0\n3dface\n10\nnan\n10\n1e999\n", KXERR, 0, 0},
    };
    // Nine coordinates are a valid triangle, so it and a quad give 3 + 4 = 7 vertices. A corner
    // cut off in the middle makes the read fail, yet the complete face after it is still added.
    // Corners shared by two faces are not merged (8 vertices for two quads), and other entities
    // are skipped although they use the same codes.
    for (const Case &c : cases) {
        KxShellExt shl;
        EXPECT_EQ(c.result, ReadDxf(shl, c.text)) << c.text;
        EXPECT_EQ(c.nVertex, shl.GetNumVertex()) << c.text;
        EXPECT_EQ(c.nPolygon, shl.GetNumPolygon()) << c.text;
    }
    KxShellExt shl;
    ASSERT_EQ(KXOK, ReadDxf(shl, Face(next)));
    KxVec3 pos;
    shl.GetVertexPosition(pos, VtHd(2));
    EXPECT_DOUBLE_EQ(2.0, pos.x);
    EXPECT_DOUBLE_EQ(1.0, pos.y);
}

std::vector<int32_t> Ints(const std::vector<unsigned char> &bytes, size_t from)
{
    std::vector<int32_t> out;
    for (size_t i = from; i + 4 <= bytes.size(); i += 4) {
        // Puts the bytes together lowest first, whatever the byte order of the machine. The shifts
        // are done unsigned so that a high top byte does not shift into a sign bit.
        out.push_back((int32_t)((uint32_t)bytes[i] | ((uint32_t)bytes[i + 1] << 8) | ((uint32_t)bytes[i + 2] << 16) | ((uint32_t)bytes[i + 3] << 24)));
    }
    return out;
}

TEST(KxShellExtFMTOWNSWriter, ByteLayoutOfOneTriangle)
{
    KxShellExt shl;
    const VtHd a = shl.AddVertex(KxVec3(2.5, -0.07, 0)), b = shl.AddVertex(KxVec3(0, 3, 0)), c = shl.AddVertex(KxVec3(0, 0, 1));
    const VtHd tri[3] = {a, b, c};
    const PlHd p = shl.AddPolygon(3, tri);
    shl.SetPolygonNormal(p, KxVec3(0, 0, -1));
    KxColor red;
    red.SetIntRGB(255, 0, 0);
    shl.SetPolygonColor(p, red);

    char *data = nullptr;
    size_t size = 0;
    FILE *fp = open_memstream(&data, &size);
    ASSERT_NE(nullptr, fp);
    KxShellExtFMTOWNSWriter writer;
    ASSERT_EQ(KXOK, writer.WriteFMTOWNST3D(fp, shl, KxShellExtFMTOWNSWriter::WriteOption()));
    // The buffer and size of open_memstream are only dependable after a flush or close, so the
    // stream is closed before they are read. The buffer then belongs to the caller, who copies and
    // frees it.
    fclose(fp);
    const std::vector<unsigned char> bytes(data, data + size);
    free(data);
    // Has to stop the test on a mismatch, because the comparison below reads 16 bytes without
    // looking at the size.
    ASSERT_EQ((size_t)(16 + 4 + 4 + 4 + 4 + 3 * 12 + (4 + 4 + 12 + 12 + 4 + 3 * 4) + 4), bytes.size());
    EXPECT_EQ(0, memcmp(bytes.data(), "FM-TOWNS\0\0\0\0\0\0\0\0", 16));
    // Coordinates are stored as whole hundredths, 2.5 as 250 and -0.07 as -7, and the normal is
    // scaled by 512. 83, 97, 33 is the mean of the corners with the fraction cut off: (-7 + 300) /
    // 3 = 97.67 gives 97. The corner numbers 0, 1, 2 count from 0.
    const std::vector<int32_t> want = {1, 2147483647, 300, 3, 250, -7, 0, 0, 300, 0, 0, 0, 100, 3, red.Get15BitColor(), 83, 97, 33, 0, 0, -512, 3, 0, 1, 2, 0};
    EXPECT_EQ(want, Ints(bytes, 16));
    EXPECT_EQ(KXERR, writer.WriteFMTOWNST3D(nullptr, shl, KxShellExtFMTOWNSWriter::WriteOption()));
    // Writes to /dev/full fail for lack of space, but so few bytes fit into the stdio buffer and
    // the error only appears on flushing. KXERR here requires the writer to notice that before it
    // returns.
    FILE *full = fopen("/dev/full", "w");
    ASSERT_NE(nullptr, full);
    EXPECT_EQ(KXERR, writer.WriteFMTOWNST3D(full, shl, KxShellExtFMTOWNSWriter::WriteOption()));
    fclose(full);
}

}  // namespace
