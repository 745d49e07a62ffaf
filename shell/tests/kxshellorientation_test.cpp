/*
 * Turns polygons of small shells the wrong way round, runs the two orientation repairs and checks
 * that loops, normals and the list of inverted polygons come out as expected. Both repairs work on
 * a shell with a search table attached, so the tests attach one first and detach it at the end;
 * one case leaves it out to check the error. Success is judged by signed volume, by stored
 * normals, or by Consistent, which looks up neighbours in that same table. SetAttribute4 and
 * Attribute4Is bracket some repairs to show that the polygons' freeAttribute4 marks come back
 * unchanged.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "kxshellfixture.h"
#include "shell/kxshell.h"
#include "shell/kxshellsearch.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

// No two polygons run one edge in the same direction.
bool Consistent(const KxShell &shell, const KxShellSearchTable &search)
{
    // Iteration starts from a null handle and ends when a null handle comes back. The table must
    // be the one attached to this shell, since the neighbours on an edge are taken from it.
    for (PlHd plHd = shell.FindNextPolygon(PlHd()); !plHd.IsNull(); plHd = shell.FindNextPolygon(plHd)) {
        int n;
        const VtHd *v;
        shell.GetVertexListOfPolygon(n, v, plHd);
        for (int i = 0; i < n; ++i) {
            int nPl;
            const PlHd *onEdge;
            // The remainder closes the loop: in a square the last edge runs from v[3] to v[0].
            search.FindPolygonListByEdge(nPl, onEdge, shell, v[i], v[(i + 1) % n]);
            for (int k = 0; k < nPl; ++k) {
                const VtHd *w = shell.GetVertexListOfPolygon(onEdge[k]);
                const int m = shell.GetNumVertexOfPolygon(onEdge[k]);
                // A polygon is listed on its own edges and would match itself there, so the handle
                // test in the loop condition skips it.
                for (int j = 0; j < m && onEdge[k] != plHd; ++j) {
                    // Two well-oriented neighbours run a shared edge in opposite directions: if
                    // this one goes from A to B, the other must go from B to A. Finding A to B
                    // again means that one of the two is turned.
                    if (w[j] == v[i] && w[(j + 1) % m] == v[(i + 1) % n]) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

void SetAttribute4(KxShell &shell, int value)
{
    for (PlHd plHd = shell.FindNextPolygon(PlHd()); !plHd.IsNull(); plHd = shell.FindNextPolygon(plHd)) {
        shell.GetPolygon(plHd)->freeAttribute4 = value;
    }
}

bool Attribute4Is(const KxShell &shell, int value)
{
    for (PlHd plHd = shell.FindNextPolygon(PlHd()); !plHd.IsNull(); plHd = shell.FindNextPolygon(plHd)) {
        if (shell.GetPolygon(plHd)->freeAttribute4 != value) {
            return false;
        }
    }
    return true;
}

TEST(KxShellOrientation, ClosedCubeWithFlippedFaces)
{
    struct Case {
        const char *name;
        // Index into the cube's polygon list. Index 0 has its own case because there the first
        // polygon of the shell is itself the wrong one and cannot serve as the model for the
        // others.
        int flipped;
    } cases[] = {
        {"a later face inward", 4},
        {"the first face inward", 0},
    };
    for (const Case &c : cases) {
        KxShell shell;
        KxShellSearchTable search;
        shell.AttachSearchTable(&search);
        const KxTestCube cube = KxMakeTestCube(shell);
        shell.InvertPolygon(cube.plg[c.flipped]);
        // The value 7 is put on each polygon before the repair, so any mark the repair leaves
        // behind in this field shows up afterwards.
        SetAttribute4(shell, 7);
        KxArray<PlHd> inverted;
        KXRESULT res = KXERR;
        KxRecordingOutput recorded;
        res = shell.RepairPolygonOrientationAssumingClosedShell(inverted);
        const std::string out = recorded.Take();
        EXPECT_EQ(KXOK, res) << c.name;
        // Exactly the turned face may be reported. A repair that turned the other five to match it
        // would also be consistent, but inside out.
        ASSERT_EQ(1, inverted.GetN()) << c.name;
        EXPECT_EQ(cube.plg[c.flipped], inverted[0]) << c.name;
        EXPECT_NE(std::string::npos, out.find("[0 overlap]\n")) << c.name;
        // The progress text is compared literally, so a change to the wording or the line breaks
        // of the messages fails here.
        EXPECT_NE(std::string::npos, out.find("#TST=1 #DONE=6\n")) << c.name;
        // The volume is signed by the loops: a face still pointing inward would pull it away from
        // 1.
        EXPECT_NEAR(1.0, shell.ComputeVolume(), 1e-12) << c.name;
        EXPECT_TRUE(Attribute4Is(shell, 7)) << c.name;
        for (int f = 0; f < 6; ++f) {
            KxExpectVec(KxTestCubeOutwardNormal[f], shell.GetNormal(cube.plg[f]), c.name);
        }
        // The table is declared after the shell and is therefore destroyed first, so it is
        // detached while both still exist.
        shell.DetachSearchTable();
    }
}

TEST(KxShellOrientation, ClosedSphereWithManyFlips)
{
    KxShell shell;
    KxShellSearchTable search;
    shell.AttachSearchTable(&search);
    KxMakeTestSphere(shell, 12, 7, 1.0);
    // The faceted sphere holds less than the exact sphere volume, so the reference is measured on
    // the mesh before any polygon is turned.
    const double volume = shell.ComputeVolume();
    std::mt19937 rng(9);
    for (PlHd plHd = shell.FindNextPolygon(PlHd()); !plHd.IsNull(); plHd = shell.FindNextPolygon(plHd)) {
        if (rng() % 3 == 0) {
            shell.InvertPolygon(plHd);
        }
    }
    // The first polygon gets one more turn whatever the loop did to it; had the loop turned it
    // already, this turns it back.
    shell.InvertPolygon(shell.FindNextPolygon(PlHd()));
    // Confirms that there is something to repair; otherwise the checks below would pass on an
    // untouched shell.
    ASSERT_FALSE(Consistent(shell, search));
    KXRESULT res = KXERR;
    KxRecordingOutput recorded;
    res = shell.RepairPolygonOrientationAssumingClosedShell();
    EXPECT_EQ(KXOK, res);
    EXPECT_TRUE(Consistent(shell, search));
    EXPECT_NEAR(volume, shell.ComputeVolume(), 1e-9);
    shell.DetachSearchTable();
}

TEST(KxShellOrientation, DuplicatesOpenPolygonsAndUncovered)
{
    {
        KxShell shell;
        KxShellSearchTable search;
        shell.AttachSearchTable(&search);
        std::vector<VtHd> v;
        const PlHd p0 = KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, &v);
        // The second polygon reuses the three vertices of the first, so the two coincide
        // completely and both are counted in the overlap message.
        const PlHd p1 = shell.AddPolygonH(3, v.data());
        // A non-zero normal is stored first, so the zero read back below proves that the repair
        // cleared it.
        shell.SetNormalOfPolygon(p0, KxVec3(0, 0, 1));
        KxArray<PlHd> inverted;
        KxRecordingOutput recorded;
        EXPECT_EQ(KXOK, shell.RepairPolygonOrientationAssumingClosedShell(inverted));
        const std::string out = recorded.Take();
        EXPECT_NE(std::string::npos, out.find("[2 overlap]\n"));
        EXPECT_EQ(0, inverted.GetN());
        KxExpectVec(KxVec3(0, 0, 0), shell.GetNormal(p0), "overlapping normal");
        KxExpectVec(KxVec3(0, 0, 0), shell.GetNormal(p1), "overlapping normal");
        shell.DetachSearchTable();
    }
    {
        // One open square: its ray crosses nothing; it is the only seed.
        KxShell shell;
        KxShellSearchTable search;
        shell.AttachSearchTable(&search);
        KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        KxArray<PlHd> inverted;
        KxRecordingOutput recorded;
        EXPECT_EQ(KXOK, shell.RepairPolygonOrientationAssumingClosedShell(inverted));
        EXPECT_EQ(0, inverted.GetN());
        shell.DetachSearchTable();
    }
    {
        // A line is never a seed and no walk reaches it: KXERR with the coverage lines, marks restored.
        KxShell shell;
        KxShellSearchTable search;
        shell.AttachSearchTable(&search);
        KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}});
        SetAttribute4(shell, 7);
        // The result starts as the opposite of the expected code, so the check cannot pass on the
        // initial value.
        KXRESULT res = KXOK;
        KxRecordingOutput recorded;
        res = shell.RepairPolygonOrientationAssumingClosedShell();
        const std::string out = recorded.Take();
        EXPECT_EQ(KXERR, res);
        EXPECT_NE(std::string::npos, out.find("  One or more polygon could not be covered.\n"));
        EXPECT_TRUE(Attribute4Is(shell, 7));
        shell.DetachSearchTable();
    }
    {
        KxShell shell;
        KxMakeTestCube(shell);
        KXRESULT res = KXOK;
        KxRecordingOutput recorded;
        res = shell.RepairPolygonOrientationBasedOnNormal();
        const std::string out = recorded.Take();
        EXPECT_EQ(KXERR, res);
        EXPECT_EQ("KxShell::RepairPolygonOrientationBasedOnNormal()\n  Search Table is required for this operation.\n"
                  "  Use AttachSearchTable(KxShellSearchTable *search);\n  to attach a search table.\n",
                  out);
    }
}

TEST(KxShellOrientation, BasedOnNormal)
{
    {
        // Stored outward normals; two loops turned: both are turned back and keep their normals.
        KxShell shell;
        KxShellSearchTable search;
        shell.AttachSearchTable(&search);
        const KxTestCube cube = KxMakeTestCube(shell);
        KxStoreOutwardNormals(shell, cube);
        for (int f : {1, 3}) {
            KxShellPolygon *plg = shell.GetPolygon(cube.plg[f]);
            // Invert turns the loop, and the outward normal is then written again, so that loop
            // and stored normal disagree whatever Invert did to the normal. This disagreement is
            // what the repair has to detect.
            plg->Invert();
            plg->SetNormal(KxTestCubeOutwardNormal[f]);
        }
        KxArray<PlHd> inverted;
        KXRESULT res = KXERR;
        KxRecordingOutput recorded;
        res = shell.RepairPolygonOrientationBasedOnNormal(inverted);
        EXPECT_EQ(KXOK, res);
        EXPECT_EQ(2, inverted.GetN());
        EXPECT_NEAR(1.0, shell.ComputeVolume(), 1e-12);
        for (int f = 0; f < 6; ++f) {
            KxExpectVec(KxTestCubeOutwardNormal[f], shell.GetNormal(cube.plg[f]), "normal");
        }
        shell.DetachSearchTable();
    }
    {
        // All normals zero: pass 2 orients by the first polygon's loop, the walk makes the rest agree.
        KxShell shell;
        KxShellSearchTable search;
        shell.AttachSearchTable(&search);
        const KxTestCube cube = KxMakeTestCube(shell);
        // Face 2 is turned and face 0 left alone, because with no normals to go by the first
        // polygon's loop sets the direction for the whole cube.
        shell.InvertPolygon(cube.plg[2]);
        SetAttribute4(shell, 7);
        KXRESULT res = KXERR;
        KxRecordingOutput recorded;
        res = shell.RepairPolygonOrientationBasedOnNormal();
        EXPECT_EQ(KXOK, res);
        EXPECT_NEAR(1.0, shell.ComputeVolume(), 1e-12);
        // The normals were zero before the call, so the repair must also have stored one from the
        // loop.
        KxExpectVec(KxTestCubeOutwardNormal[0], shell.GetNormal(cube.plg[0]), "first face");
        EXPECT_TRUE(Attribute4Is(shell, 7));
        shell.DetachSearchTable();
    }
}

}  // namespace
