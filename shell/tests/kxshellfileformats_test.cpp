/*
 * Tests reading and writing of a shell as text mesh files: msh, ms3, dat and tri, plus srf for
 * read errors. Tables of file text, expected result, counts and printed message are run through a
 * pointer to the reader, each time with a temporary file and a new shell. Other tests save a
 * shell, read it back and compare positions and loops. Two rules recur: what was read before a bad
 * line stays in the shell, and coordinates in a file are placed positions, so the shell's matrix
 * is applied on writing and undone on reading.
 */
#include <gtest/gtest.h>

#include <stdio.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/kxexceptionhandler.h"
#include "base/tests/kxrecordingoutput.h"
#include "kxshellfixture.h"
#include "shell/kxshell.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

std::string DataFile(const char *name)
{
    return std::string(KX_TEST_DATA_DIR) + "/" + name;
}

// Positions (through the matrix) of a polygon's loop, or of every vertex when plHd is null.
std::vector<KxVec3> Positions(const KxShell &shell, PlHd plHd = PlHd())
{
    std::vector<KxVec3> pos;
    if (plHd.IsNull()) {
        for (VtHd vtHd : shell.AllVertex()) {
            pos.push_back(KxVec3());
            shell.GetVertexPosition(pos.back(), vtHd);
        }
    } else {
        for (int i = 0; i < shell.GetPolygonNumVertex(plHd); ++i) {
            pos.push_back(KxVec3());
            shell.GetVertexPosition(pos.back(), shell.GetVertexListOfPolygon(plHd)[i]);
        }
    }
    return pos;
}

void ExpectSamePositions(const std::vector<KxVec3> &want, const std::vector<KxVec3> &got, const std::string &what)
{
    // Must come first, because the loop indexes got by the size of want. A failed ASSERT leaves
    // this function only, so the calling test goes on.
    ASSERT_EQ(want.size(), got.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        // Text with six decimals shifts each coordinate by at most 0.5e-6, a distance of at most
        // about 0.87e-6, which stays under this limit.
        EXPECT_NEAR(0.0, (want[i] - got[i]).GetLength(), 1e-6) << what << " vertex " << i;
    }
}

std::vector<int> LoopSizes(const KxShell &shell)
{
    std::vector<int> sizes;
    for (PlHd plHd : shell.AllPolygon()) {
        sizes.push_back(shell.GetPolygonNumVertex(plHd));
    }
    return sizes;
}

// Counts the out-of-memory reports that reach the registered handler.
class CountingHandler : public KxExceptionHandler {
public:
    // Keeps the text of out-of-memory reports and drops other types, so a test can compare the
    // vector with the exact reports it expects.
    void Reaction(EXCEPTIONTYPE type, const char *text) override
    {
        if (OUTOFMEMORY == type) {
            reports.push_back(text);
        }
    }
    std::vector<std::string> reports;
};

// One file text and what reading it must leave behind. The counts hold for failed reads too: three
// good nodes before a bad element give KXERR with nVertex 3.
struct FormatReadCase {
    std::string text;
    KXRESULT result;
    int nVertex, nPolygon;
    const char *message;  // printed text expected; "" for none
};

// read is a pointer to a member function, so one loop serves several formats. File and shell are
// made anew for each case, so no case sees the leftovers of another.
void RunReadCases(const char *fileName, const std::vector<FormatReadCase> &cases, KXRESULT (KxShell::*read)(const char *))
{
    for (const FormatReadCase &c : cases) {
        KxTestTempFile file(fileName, c.text);
        KxShell shell;
        KXRESULT res = KXERR;
        KxRecordingOutput recorded;
        res = (shell.*read)(file.Name());
        // The text is taken before the checks, so it holds what the reader printed and nothing
        // from a failing check.
        const std::string out = recorded.Take();
        EXPECT_EQ(c.result, res) << c.text;
        EXPECT_EQ(c.nVertex, shell.GetNumVertex()) << c.text;
        EXPECT_EQ(c.nPolygon, shell.GetNumPolygon()) << c.text;
        // An empty message demands silence. Otherwise a part of the output is enough, since the
        // file name and line number follow the message.
        if (*c.message == 0) {
            EXPECT_EQ("", out) << c.text;
        } else {
            EXPECT_NE(std::string::npos, out.find(c.message)) << c.text << "\nprinted:\n" << out;
        }
    }
}

// Nodes in this form are numbered from 1. The string ends after the third node, so that cases can
// append elements or a further node count.
const char *const Tri3 = "nofnod 3\nnod 1 0 0 0\nnod 2 1 0 0\nnod 3 0 1 0\n";

TEST(KxShellMsh, ReadsNodesAndElementsLineByLine)
{
    const std::string tri3 = Tri3;
    // If a reader cut this line after a fixed length, the tail nod 1 5 5 5 could be taken for a
    // node; the case expects no vertex.
    const std::string longComment = "# " + std::string(600, 'x') + " nod 1 5 5 5\n";
    // An element naming an unknown node is dropped without a message and reading goes on, but one
    // with too few numbers or with five nodes is an error. Words must be in lower case here: NOD 0
    // 1 1 1 adds no vertex and gives no error. A second nofnod starts an empty table while the
    // vertices already made stay, so the element after it finds no nodes, and 3 vertices with 0
    // polygons remain.
    const std::vector<FormatReadCase> cases = {
        {tri3 + "el2 1 3 1 2 3\n", KXOK, 3, 1, ""},
        {tri3 + "nofel2 1\nel2 1 4 1 2 3 1\n", KXOK, 3, 1, ""},
        {tri3 + "el2 1 3 1 2 4\nel2 2 3 3 2 1\n", KXOK, 3, 1, ""},                             // node 4 lies outside the table
        {"nofnod 4\nnod 1 0 0 0\nnod 2 1 0 0\nnod 3 0 1 0\nel2 1 3 1 2 4\n", KXOK, 3, 0, ""},  // node 4 never defined
        {"el2 1 3 1 2 3\nnofnod 1\n", KXOK, 0, 0, ""},                                         // elements before any node table
        {tri3 + "nofnod 3\nel2 1 3 1 2 3\n", KXOK, 3, 0, ""},                                  // a later count starts a new table
        {"nofnod 1\nnod 1 0 0 0 # remark\n#nod 0 1 1 1\nNOD 0 1 1 1\n", KXOK, 1, 0, ""},
        {"nofnod 2\n" + longComment, KXOK, 0, 0, ""},  // a long comment stays one line
        {"nofnod 2\r\nnod 1 0 0 0\r\nnod 2 1 1 1", KXOK, 2, 0, ""},
        {"nod 1 0 0 0\n", KXERR, 0, 0, "KxShell::LoadTri()\n  nofnod didn't come before nod\n"},
        {tri3 + "el2 1 5 1 2 3 4 5\n", KXERR, 3, 0, "KxShell::LoadMsh()\n  Load Error\n  Refered to undefined node or non-tri&non-quad element\n"},
        {tri3 + "el2 1 3 1 2\n", KXERR, 3, 0, "  Refered to undefined node or non-tri&non-quad element\n"},
        {tri3 + "el2 1\n", KXERR, 3, 0, "  Refered to undefined node or non-tri&non-quad element\n"},
        {"nofnod 2\nnod 1 0 0 0\nnod 3 1 1 1\n", KXERR, 1, 0, "KxShell::MergeMsh()\n  Node 3 is outside the node table.\n"},
        {"nofnod 2\nnod -1 0 0 0\n", KXERR, 0, 0, "  Node -1 is outside the node table.\n"},
        {"nofnod 2\nnod 1 0 0\n", KXERR, 0, 0, "KxShell::MergeMsh()\n  A node needs its number and three coordinates.\n"},
        {"nofnod 2\nnod 1 0 nan 0\n", KXERR, 0, 0, "KxShell::MergeMsh()\n  A node coordinate is not a finite number.\n"},
        {"nofnod 2\nnod 1 0 0 1e999\n", KXERR, 0, 0, "  A node coordinate is not a finite number.\n"},
        {"nofnod\n", KXERR, 0, 0, "  nofnod needs the number of nodes.\n"},
        {"nofnod 99999999999999\nnod 1 0 0 0\n", KXERR, 0, 0, "KxShell::MergeMsh()\n  Node count 99999999999999 is out of range"},
        {"nofnod -1\n", KXERR, 0, 0, "  Node count -1 is out of range"},
    };
    RunReadCases("kxshellmsh_lines.msh", cases, &KxShell::LoadMsh);
}

TEST(KxShellMsh, OversizedNodeCountIsReportedAsOutOfMemory)
{
    CountingHandler handler;
    // The handler is a local object, so the earlier default has to be put back before the test
    // ends, or the pointer would outlive what it points to.
    KxExceptionHandler *const saved = KxExceptionHandler::defaultHandler;
    handler.Register();
    KxTestTempFile msh("kxshellmsh_count.msh", "nofnod 1000\nnod 1 0 0 0\n");  // 25 bytes cannot define 1000 nodes
    KxTestTempFile tri("kxshelltri_count.tri", "nofnod 40\n");
    KxShell shell;
    KxRecordingOutput recorded;
    // These checks are EXPECT and not ASSERT, because a failed ASSERT would return at once and
    // skip the restore below.
    EXPECT_EQ(KXERR, shell.LoadMsh(msh.Name()));
    EXPECT_EQ(KXERR, shell.LoadTri(tri.Name()));
    KxExceptionHandler::defaultHandler = saved;
    // A count too large for LoadMsh() is reported under the name MergeMsh(), while LoadTri()
    // reports under its own.
    EXPECT_EQ((std::vector<std::string>{"KxShell::MergeMsh()", "KxShell::LoadTri()"}), handler.reports);
    EXPECT_EQ(0, shell.GetNumVertex());
}

TEST(KxShellMsh, BadLineFixturesNameTheirFileAndLine)
{
    // message is a format string with a single %s that takes the path of the fixture, so an added
    // case needs exactly one as well.
    const struct {
        const char *file;
        KXRESULT (KxShell::*read)(const char *);
        int nVertex, nPolygon;
        const char *message;
    } cases[] = {
        {"node_first.msh", &KxShell::LoadMsh, 0, 0, "KxShell::LoadTri()\n  nofnod didn't come before nod\n  (%s line 2)\n"},
        {"pentagon_element.msh", &KxShell::LoadMsh, 5, 1,
         "KxShell::LoadMsh()\n  Load Error\n  Refered to undefined node or non-tri&non-quad element\n  (%s line 9)\n"},
        {"undefined_node.tri", &KxShell::LoadTri, 2, 0, "KxShell::LoadTri()\n  Nodes must be defined before triangles.\n  (%s line 4)\n"},
        {"short_vertex.ms3", &KxShell::LoadMs3, 2, 0, "KxShell::MergeMs3()\n  A vertex needs three coordinates.\n  (%s line 4)\n"},
        {"far_index.ms3", &KxShell::LoadMs3, 3, 1, "KxShell::MergeMs3()\n  Vertex 3 referred from a polygon doesn't exist.\n  (%s line 5)\n"},
    };
    for (const auto &c : cases) {
        const std::string name = DataFile(c.file);
        KxShell shell;
        KxRecordingOutput recorded;
        EXPECT_EQ(KXERR, (shell.*c.read)(name.c_str())) << c.file;
        const std::string out = recorded.Take();
        char expected[1024];
        snprintf(expected, sizeof(expected), c.message, name.c_str());
        EXPECT_EQ(expected, out) << c.file;
        EXPECT_EQ(c.nVertex, shell.GetNumVertex()) << c.file;  // what came before the bad line is kept
        EXPECT_EQ(c.nPolygon, shell.GetNumPolygon()) << c.file;
    }
}

TEST(KxShellMsh, SaveWritesTrianglesAndQuadrilateralsOnly)
{
    KxShell shell;
    const KxVec3 pentagon[5] = {KxVec3(0, 0, 0), KxVec3(1, 0, 0), KxVec3(1, 1, 0), KxVec3(0.5, 2, 0), KxVec3(0, 1, 0)};
    shell.AddPolygonVertexH(5, pentagon);
    const VtHd tri[2][3] = {{VtHd(0), VtHd(1), VtHd(2)}, {VtHd(2), VtHd(3), VtHd(4)}};
    shell.AddPolygonH(3, tri[0]);
    shell.AddPolygonH(3, tri[1]);
    KxTestTempFile file("kxshellmsh_save.msh");
    int nSkipped = -1;
    ASSERT_EQ(KXOK, shell.SaveMsh(nSkipped, file.Name()));
    EXPECT_EQ(1, nSkipped);
    // Vertex 2 becomes node 3, since nodes count from 1. The pentagon was added first but is
    // skipped, so elements are numbered 1 and 2 without a gap, and nofel2 gives the number
    // written. Its vertices are written regardless.
    EXPECT_EQ("nofnod 5\n"
              "nod 1 0.000000 0.000000 0.000000\n"
              "nod 2 1.000000 0.000000 0.000000\n"
              "nod 3 1.000000 1.000000 0.000000\n"
              "nod 4 0.500000 2.000000 0.000000\n"
              "nod 5 0.000000 1.000000 0.000000\n"
              "nofel2 2\n"
              "el2 1 3 1 2 3\n"
              "el2 2 3 3 4 5\n",
              file.Text());

    KxShell back;
    ASSERT_EQ(KXOK, back.LoadMsh(file.Name()));
    EXPECT_EQ((std::vector<int>{3, 3}), LoopSizes(back));
    ExpectSamePositions(Positions(shell), Positions(back), "vertices");
}

// Writing and reading back keeps what each format holds: the vertices, in ascending handle
// order and placed by the matrix, and the triangles and quadrilaterals in order.
TEST(KxShellMsh, RoundTripKeepsWhatTheFormatHolds)
{
    KxShell shell;
    // The low corner has seven decimals: moved by 10 in x it is 9.8765433, which six decimals turn
    // into 9.876543, so the comparison has to bear a real rounding error of 3e-7.
    KxTestCube cube = KxMakeTestCube(shell, -0.1234567, 2.5);
    const VtHd triangle[3] = {cube.vtx[0], cube.vtx[7], cube.vtx[5]};
    shell.AddPolygonH(3, triangle);
    shell.DeletePolygon(cube.plg[1]);  // a gap in the polygon slots
    const KxVec3 hexagon[6] = {KxVec3(0, 0, 9), KxVec3(1, 0, 9), KxVec3(2, 1, 9), KxVec3(1, 2, 9), KxVec3(0, 2, 9), KxVec3(-1, 1, 9)};
    shell.AddPolygonVertexH(6, hexagon);
    KxMatrix4x4 m;
    m.Translate(10, -20, 30);
    shell.SetMatrix(m);

    const struct {
        const char *name;
        KXRESULT (KxShell::*save)(int &, const char *) const;
        KXRESULT (KxShell::*load)(const char *);
        bool blue;
    } formats[] = {
        {"kxshell_roundtrip.msh", &KxShell::SaveMsh, &KxShell::LoadMsh, false},
        {"kxshell_roundtrip.ms3", &KxShell::SaveMs3, &KxShell::LoadMs3, true},
    };
    for (const auto &f : formats) {
        KxTestTempFile file(f.name);
        int nSkipped = -1;
        ASSERT_EQ(KXOK, (shell.*f.save)(nSkipped, file.Name())) << f.name;
        // The hexagon is the one skipped. Five cube faces and the triangle remain, giving the
        // sizes 4, 4, 4, 4, 4, 3.
        EXPECT_EQ(1, nSkipped) << f.name;

        KxShell back;
        back.AddVertexH(KxVec3(5, 5, 5));  // emptied by the load
        ASSERT_EQ(KXOK, (back.*f.load)(file.Name())) << f.name;
        ExpectSamePositions(Positions(shell), Positions(back), f.name);
        EXPECT_EQ((std::vector<int>{4, 4, 4, 4, 4, 3}), LoopSizes(back)) << f.name;
        std::vector<PlHd> written;
        for (PlHd plHd : shell.AllPolygon()) {
            if (shell.GetPolygonNumVertex(plHd) <= 4) {
                written.push_back(plHd);
            }
        }
        size_t i = 0;
        for (PlHd plHd : back.AllPolygon()) {
            ExpectSamePositions(Positions(shell, written[i]), Positions(back, plHd), std::string(f.name) + " polygon");
            const KxColor &col = back.GetPolygon(plHd)->GetColor();
            // The ms3 reader colours its polygons blue; the msh reader leaves them at the grey of
            // a new polygon.
            EXPECT_EQ(f.blue ? 0 : 128, col.Ri()) << f.name;
            EXPECT_EQ(f.blue ? 255 : 128, col.Bi()) << f.name;
            ++i;
        }
    }
}

TEST(KxShellMsh, WritersSkipPolygonsOnFrozenVerticesAndReportFailedWrites)
{
    KxShell shell;
    KxMakeTestGrid(shell, 2, 1);  // two quads on six vertices
    const PlHd first = shell.FindNextPolygon(PlHd());
    // Freezing the quad, then its vertex, and then melting the quad leaves a live polygon on a
    // frozen vertex. Melting reports that but returns KXOK, so a writer can meet such a polygon.
    ASSERT_EQ(KXOK, shell.FreezePolygon(first));
    ASSERT_EQ(KXOK, shell.FreezeVertex(VtHd(0)));  // used by the first quad only
    KxRecordingOutput recorded;
    EXPECT_EQ(KXOK, shell.MeltPolygon(first));
    const std::string melted = recorded.Take();  // reports the frozen vertex
    EXPECT_NE(std::string::npos, melted.find("frozen vertex")) << melted;

    for (auto save : {&KxShell::SaveMsh, &KxShell::SaveMs3}) {
        KxTestTempFile file("kxshell_frozen.out");
        int nSkipped = -1;
        ASSERT_EQ(KXOK, (shell.*save)(nSkipped, file.Name()));
        EXPECT_EQ(1, nSkipped);
        const std::string text = file.Text();
        EXPECT_EQ(std::string::npos, text.find(" -1")) << text;
        int nFace = 0;
        // Looks at the line starts that follow a newline, so the very first line is not examined.
        // No face can stand there, because faces refer to vertices given before them.
        for (size_t at = text.find('\n'); std::string::npos != at; at = text.find('\n', at + 1)) {
            nFace += (text.compare(at + 1, 2, "Q ") == 0 || text.compare(at + 1, 4, "el2 ") == 0) ? 1 : 0;
        }
        EXPECT_EQ(1, nFace) << text;

        EXPECT_EQ(KXERR, (shell.*save)(nSkipped, "/nonexistent/dir/mesh.out"));
        // On Linux this device opens but refuses written data with a full-disk error. With
        // buffered output the error may show only at the flush or close, so the writer has to
        // check there too.
        EXPECT_EQ(KXERR, (shell.*save)(nSkipped, "/dev/full"));
    }
}

TEST(KxShellMs3, ReadsVerticesAndFacesLineByLine)
{
    // Indices in this format start at 0, so these vertices are 0, 1 and 2.
    const std::string three = "V 0 0 0\nV 1 0 0\nV 0 1 0\n";
    // The first letter picks the line type, so v, V and Vertex are alike, and surplus words are
    // ignored: D 2 1 0 3 is the triangle 2, 1, 0. The 20-digit index does not fit into 64 bits and
    // must be refused, not wrapped round to a valid number.
    const std::vector<FormatReadCase> cases = {
        {"v 1 2 3\n", KXOK, 1, 0, ""},
        {"Vertex 1 2 3 extra\n", KXOK, 1, 0, ""},
        {three + "D 0 1 2\n", KXOK, 3, 1, ""},
        {three + "V 1 1 0\nq 0 1 3 2\nD 2 1 0 3\n", KXOK, 4, 2, ""},
        {three + "C 0 1 2\n# D 0 1 2\n\n  \nx\n", KXOK, 3, 0, ""},
        {three + " D 0 1 2\n", KXOK, 3, 1, ""},  // words begin after the blanks
        {"V 1 2\n", KXERR, 0, 0, "KxShell::MergeMs3()\n  A vertex needs three coordinates.\n"},
        {"V 1 -inf 2\n", KXERR, 0, 0, "KxShell::MergeMs3()\n  A vertex coordinate is not a finite number.\n"},
        {three + "D 0 1\n", KXERR, 3, 0, "  The face needs 3 vertex indices.\n"},
        {three + "Q 0 1 2\n", KXERR, 3, 0, "  The face needs 4 vertex indices.\n"},
        {three + "D 0 1 -1\n", KXERR, 3, 0, "  Vertex -1 referred from a polygon doesn't exist.\n"},
        {three + "D 0 1 99999999999999999999\n", KXERR, 3, 0, "referred from a polygon doesn't exist.\n"},
    };
    RunReadCases("kxshellms3_lines.ms3", cases, &KxShell::LoadMs3);
}

TEST(KxShellMs3, FaceIndicesReferToTheFilesOwnVertices)
{
    const struct {
        KXRESULT (KxShell::*merge)(const char *);
        const char *face;
    } formats[] = {{&KxShell::MergeMs3, "D 0 1 2\n"}, {&KxShell::MergeDat, "F 0 1 2\n"}};
    for (const auto &f : formats) {
        KxShell shell;
        // The shell already holds 4 vertices and 1 polygon. Face 0 1 2 must mean the file's
        // vertices, which come fifth to seventh in the shell, and not the grid's.
        KxMakeTestGrid(shell, 1, 1);
        KxTestTempFile file("kxshell_merge.txt", std::string("V 10 0 0\nV 11 0 0\nV 10 1 0\n") + f.face);
        ASSERT_EQ(KXOK, (shell.*f.merge)(file.Name())) << f.face;
        EXPECT_EQ(7, shell.GetNumVertex());
        ASSERT_EQ(2, shell.GetNumPolygon());
        const PlHd last = shell.FindPrevPolygon(PlHd());
        ExpectSamePositions({KxVec3(10, 0, 0), KxVec3(11, 0, 0), KxVec3(10, 1, 0)}, Positions(shell, last), f.face);
        EXPECT_EQ(255, shell.GetPolygon(last)->GetColor().Bi());
        EXPECT_EQ(0, shell.GetPolygon(last)->GetColor().Gi());

        const int nBefore = (int)shell.GetNumVertex();
        EXPECT_EQ(KXERR, (shell.*f.merge)("/nonexistent/dir/mesh.txt"));
        EXPECT_EQ(nBefore, shell.GetNumVertex());  // a file that does not open changes nothing
    }
}

TEST(KxShellDat, ReadsTheHandWrittenPyramid)
{
    KxShell shell;
    ASSERT_EQ(KXOK, shell.LoadDat(DataFile("pyramid.dat").c_str()));
    ASSERT_EQ(6, shell.GetNumVertex());
    EXPECT_EQ((std::vector<int>{5, 3, 3, 3, 3, 3}), LoopSizes(shell));
    const PlHd base = shell.FindNextPolygon(PlHd());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(VtHd(i), shell.GetVertexListOfPolygon(base)[i]);  // exactly those vertices, in that order
    }
    const PlHd fourth = shell.GetPolygonHandleFromId(3);
    // In F 2 5 3x the last index is read as 3: the digits count up to the first other character.
    ExpectSamePositions({KxVec3(2, 2, 0), KxVec3(1, 1, 4), KxVec3(1, 3, 0)}, Positions(shell, fourth), "F 2 5 3x");
    for (PlHd plHd : shell.AllPolygon()) {
        EXPECT_EQ(255, shell.GetPolygon(plHd)->GetColor().Bi());
        EXPECT_EQ(0, shell.GetPolygon(plHd)->GetColor().Ri());
    }
}

TEST(KxShellDat, ReadsVerticesAndPolygonsLineByLine)
{
    const std::string five = "V 0 0 0\nV 1 0 0\nV 1 1 0\nV 0.5 2 0\nV 0 1 0\n";
    std::string wide = five;
    // Adds 2000 vertices to the 5 above, and the F line then names 0 to 2004 in one polygon, so
    // neither line length nor loop size may have a small fixed limit.
    for (int i = 0; i < 2000; ++i) {
        wide += "V " + std::to_string(i) + " 0 0\n";
    }
    wide += "F";
    for (int i = 0; i < 2005; ++i) {
        wide += " " + std::to_string(i);
    }
    wide += "\n";
    const std::vector<FormatReadCase> cases = {
        {five + "F 0 1 2 3 4\n", KXOK, 5, 1, ""},
        {five + "D 0 1 2\nQ 0 1 2 3\n# F 0 1 2\n", KXOK, 5, 0, ""},  // only V and F are known
        {wide, KXOK, 2005, 1, ""},                                   // a polygon of more than a thousand vertices
        {five + "F 0 1\n", KXERR, 5, 0, "KxShell::MergeDat()\n  The face needs at least 3 vertex indices.\n"},
        {five + "F 0 1 5\n", KXERR, 5, 0, "  Vertex 5 referred from a polygon doesn't exist.\n"},
        {"V 0 0\n", KXERR, 0, 0, "  A vertex needs three coordinates.\n"},
        {five + "V NaN 0 0\n", KXERR, 5, 0, "KxShell::MergeDat()\n  A vertex coordinate is not a finite number.\n"},
    };
    RunReadCases("kxshelldat_lines.dat", cases, &KxShell::LoadDat);
    KxShell shell;
    KxTestTempFile file("kxshelldat_wide.dat", wide);
    // RunReadCases() counts polygons but not their corners, so the wide file is read once more to
    // check the loop size.
    ASSERT_EQ(KXOK, shell.LoadDat(file.Name()));
    EXPECT_EQ(2005, shell.GetPolygonNumVertex(shell.FindNextPolygon(PlHd())));
}

TEST(KxShellTri, AddsTheHandWrittenTetrahedronToWhatTheShellHolds)
{
    KxShell shell;
    shell.AddVertexH(KxVec3(7, 7, 7));
    // Unlike LoadMsh(), LoadMs3() and LoadDat(), this one keeps what the shell holds: 1 + 4 = 5
    // vertices, and node 1 of the file is the shell's second vertex.
    ASSERT_EQ(KXOK, shell.LoadTri(DataFile("tetra.tri").c_str()));
    ASSERT_EQ(5, shell.GetNumVertex());
    ExpectSamePositions({KxVec3(7, 7, 7), KxVec3(0, 0, 0), KxVec3(1.5, 0, 0), KxVec3(0, 1.5, 0), KxVec3(0, 0, -2.25)}, Positions(shell), "vertices");
    EXPECT_EQ((std::vector<int>{3, 3, 3, 3}), LoopSizes(shell));
    ExpectSamePositions({KxVec3(0, 0, 0), KxVec3(0, 1.5, 0), KxVec3(1.5, 0, 0)}, Positions(shell, shell.FindNextPolygon(PlHd())), "tri 1 1 3 2");
    for (PlHd plHd : shell.AllPolygon()) {
        EXPECT_EQ(128, shell.GetPolygon(plHd)->GetColor().Gi());  // a new polygon's grey
    }
}

TEST(KxShellTri, ReadsNodesAndTrianglesLineByLine)
{
    const std::string tri3 = Tri3;
    // Stricter than msh: a triangle naming an unknown node is an error here, not dropped. Node 0
    // fails too, as do two nodes instead of three. A line starting with another word is passed
    // over, which is why # tri adds nothing.
    const std::vector<FormatReadCase> cases = {
        {tri3 + "tri 1 1 2 3\n", KXOK, 3, 1, ""},
        {tri3 + "# tri 1 1 2 3\nel2 1 3 1 2 3\n", KXOK, 3, 0, ""},  // no comments and no elements in this form
        {tri3 + "tri 1 0 1 5\n", KXERR, 3, 0, "KxShell::LoadTri()\n  Nodes must be defined before triangles.\n"},
        {tri3 + "tri 1 1 2 0\n", KXERR, 3, 0, "  Nodes must be defined before triangles.\n"},  // node 0 undefined
        {tri3 + "tri 1 1 2\n", KXERR, 3, 0, "  Nodes must be defined before triangles.\n"},
        {"tri 1 1 2 3\n", KXERR, 0, 0, "  Nodes must be defined before triangles.\n"},
        {"nod 1 0 0 0\n", KXERR, 0, 0, "KxShell::LoadTri()\n  nofnod didn't come before nod\n"},
        {"nofnod 1\nnod 2 0 0 0\n", KXERR, 0, 0, "KxShell::LoadTri()\n  Node 2 is outside the node table.\n"},
    };
    RunReadCases("kxshelltri_lines.tri", cases, &KxShell::LoadTri);
}

TEST(KxShellMsh, ReadersPlaceVerticesThroughTheMatrix)
{
    const struct {
        const char *name, *text;
        KXRESULT (KxShell::*read)(const char *);
    } formats[] = {
        {"kxshell_matrix.msh", "nofnod 1\nnod 1 11 2 3\n", &KxShell::MergeMsh},
        {"kxshell_matrix.tri", "nofnod 1\nnod 1 11 2 3\n", &KxShell::LoadTri},
        {"kxshell_matrix.ms3", "V 11 2 3\n", &KxShell::MergeMs3},
        {"kxshell_matrix.dat", "V 11 2 3\n", &KxShell::MergeDat},
    };
    for (const auto &f : formats) {
        KxShell shell;
        KxMatrix4x4 m;
        m.Translate(10, 0, 0);
        shell.SetMatrix(m);
        KxTestTempFile file(f.name, f.text);
        ASSERT_EQ(KXOK, (shell.*f.read)(file.Name())) << f.name;
        ASSERT_EQ(1, shell.GetNumVertex()) << f.name;
        // The matrix moves by 10 in x, so 11 in the file is stored as 11 - 10 = 1 and shows at 11
        // again through the matrix.
        EXPECT_EQ(1.0, shell.GetVertex(VtHd(0))->GetPosition().x) << f.name;  // stored under the inverse matrix
        ExpectSamePositions({KxVec3(11, 2, 3)}, Positions(shell), f.name);
    }
}

// A directory opens as a file but gives a read error at once: that is no empty mesh file.
TEST(KxShellMsh, ReadErrorIsNoEndOfFile)
{
    const std::string dir = testing::TempDir();
    const struct {
        KXRESULT (*read)(KxShell &, const char *);
        const char *who;
    } readers[] = {
        {[](KxShell &s, const char *fn) { return s.LoadMsh(fn); }, "KxShell::MergeMsh()\n"},
        {[](KxShell &s, const char *fn) { return s.MergeMs3(fn); }, "KxShell::MergeMs3()\n"},
        {[](KxShell &s, const char *fn) { return s.LoadDat(fn); }, "KxShell::MergeDat()\n"},
        {[](KxShell &s, const char *fn) { return s.LoadTri(fn); }, "KxShell::LoadTri()\n"},
        {[](KxShell &s, const char *fn) { return s.LoadSrf(fn); }, "KxShell::LoadSrf()\n"},
        {[](KxShell &s, const char *fn) { return s.MergeSrf(fn); }, "KxShell::MergeSrf()\n"},
    };
    for (const auto &r : readers) {
        KxShell shell;
        KxRecordingOutput recorded;
        EXPECT_EQ(KXERR, r.read(shell, dir.c_str())) << r.who;
        const std::string out = recorded.Take();
        // The line number is still 0 because no line was completed before the read error.
        EXPECT_EQ(std::string(r.who) + "  The file could not be read to its end.\n  (" + dir + " line 0)\n", out);
    }
}

TEST(KxShellMsh, LoadFormsEmptyTheShellEvenWhenTheFileDoesNotOpen)
{
    // These three empty the shell even if the file cannot be opened, so a wrong path costs the
    // caller the old mesh; LoadTri() below keeps its 8 vertices.
    for (auto load : {&KxShell::LoadMsh, &KxShell::LoadMs3, &KxShell::LoadDat}) {
        KxShell shell;
        KxMakeTestCube(shell);
        EXPECT_EQ(KXERR, (shell.*load)("/nonexistent/dir/mesh"));
        EXPECT_EQ(0, shell.GetNumVertex());
    }
    KxShell shell;
    KxMakeTestCube(shell);
    EXPECT_EQ(KXERR, shell.LoadTri("/nonexistent/dir/mesh.tri"));
    EXPECT_EQ(8, shell.GetNumVertex());
}

}  // namespace
