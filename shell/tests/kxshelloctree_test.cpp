/*
 * Builds octrees over small test shells and checks that a point lookup in the tree agrees with the
 * slower solid test on the mesh itself. The tests go through Build, which hands a shell, a depth
 * and a box scale to BuildOctree, and then read the public root, box and counters of the tree
 * directly. CountLeaves summarises a finished tree by side, so a test can state how its leaves
 * were classified without naming nodes. The last test leaves geometry aside and checks what the
 * traversal command returns on a shell tree and on the plain base template.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "kxshellfixture.h"
#include "shell/kxshell.h"
#include "shell/kxshelloctree.h"

namespace {

typedef KxShellOctree::Node Node;

// The recorder lives for the whole call and its text is never taken, so a caller learns only the
// result code. The tree is filled through the reference and can be passed in again for a rebuild.
KXRESULT Build(const KxShell &shell, KxShellOctree &oct, int nLevel, double scale)
{
    KXRESULT res = KXERR;
    KxRecordingOutput recorded;
    res = shell.BuildOctree(oct, nLevel, scale);
    return res;
}

int CountLeaves(const Node *node, KXSIDE side)
{
    // A null children pointer is what marks a leaf, so a tree that is only a root counts as one
    // leaf. The value of a divided node is not looked at; only leaves add to the sum.
    if (node->children == nullptr) {
        return (node->nodeValue == side ? 1 : 0);
    }
    int n = 0;
    for (int c = 0; c < 8; ++c) {
        n += CountLeaves(&node->children[c], side);
    }
    return n;
}

// Leaves away from the surface answer as the mesh does; leaves at it answer KXBOUNDARY.
TEST(KxShellOctree, LeavesAnswerAsTheMeshOnASphereAndABlob)
{
    for (int kind = 0; kind < 2; ++kind) {
        KxShell shell;
        if (kind == 0) {
            KxMakeTestSphere(shell, 16, 9, 1.0);
        } else {
            KxMakeTestBlob(shell, 9, 16);
        }
        KxShellOctree oct;
        ASSERT_EQ(KXOK, Build(shell, oct, 5, 1.1)) << kind;
        // No leaf may be left unclassified once the build has returned.
        EXPECT_EQ(0, CountLeaves(oct.root, KXUNKNOWNSIDE)) << kind;
        EXPECT_LT(0, oct.nSpread) << kind;
        std::mt19937 rng(17);
        // The range reaches past the unit sphere and its grown box, so lookups outside the tree
        // are compared too.
        std::uniform_real_distribution<double> u(-1.4, 1.4);
        int nInside = 0, nOutside = 0, nBoundary = 0;
        for (int i = 0; i < 300; ++i) {
            const KxVec3 p(u(rng), u(rng), u(rng));
            const KXSIDE got = oct.CheckInside(p);
            // A boundary leaf says only that the surface touches its box, so there is no inside or
            // outside answer to compare with the mesh.
            if (got == KXBOUNDARY) {
                ++nBoundary;
                continue;
            }
            (got == KXINSIDE ? nInside : nOutside) += 1;
            EXPECT_EQ(shell.CheckInsideSolid(p, nullptr, nullptr, KXFALSE), got) << kind << " point " << i << " " << p.Txt("%lf %lf %lf");
        }
        // These three guard against an empty test: without them the loop would also pass if each
        // point had landed in a boundary leaf.
        EXPECT_LT(0, nInside) << kind;
        EXPECT_LT(0, nOutside) << kind;
        EXPECT_LT(0, nBoundary) << kind;
        // A point on the surface sits in a boundary leaf.
        KxVec3 onSurface;
        shell.GetVertexPosition(onSurface, shell.FindNextVertex(KxShellVertexHandle()));
        EXPECT_EQ(KXBOUNDARY, oct.CheckInside(onSurface)) << kind;
    }
}

TEST(KxShellOctree, DepthZeroAndOneAndNoPolygon)
{
    {
        KxShell shell;
        KxMakeTestCube(shell);
        KxShellOctree oct;
        ASSERT_EQ(KXOK, Build(shell, oct, 0, 1.5));
        EXPECT_EQ(nullptr, oct.root->children);
        EXPECT_EQ(KXBOUNDARY, oct.root->nodeValue);
    }
    {
        // One triangle in the lower-x half: only the children it touches are boundary; the
        // others are classified by the test of their centres (an open shell: outside).
        KxShell shell;
        KxAddTestLoop(shell, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        // The two loose vertices belong to no polygon but stretch the box to x 0..4, y -1..1, z
        // -1..1. Its centre is then (2, 0, 0): the triangle stays in the lower x half, yet touches
        // the planes y = 0 and z = 0 and so reaches all four children there.
        shell.AddVertexH(KxVec3(4, 1, 1));
        shell.AddVertexH(KxVec3(0, -1, -1));
        KxShellOctree oct;
        ASSERT_EQ(KXOK, Build(shell, oct, 1, 1.0));
        ASSERT_NE(nullptr, oct.root->children);
        for (int c = 0; c < 8; ++c) {
            // Bit 0 of a child's index picks the x half, so children 0, 2, 4 and 6 are the lower
            // ones.
            const KXSIDE want = ((c & 1) == 0 ? KXBOUNDARY : KXOUTSIDE);
            EXPECT_EQ(want, oct.root->children[c].nodeValue) << c;
        }
        EXPECT_EQ(KXOUTSIDE, oct.CheckInside(KxVec3(3, 0.5, 0.5)));
        EXPECT_EQ(KXBOUNDARY, oct.CheckInside(KxVec3(0.2, 0.2, 0)));
    }
    {
        KxShell shell;
        shell.AddVertexH(KxVec3(0, 0, 0));
        shell.AddVertexH(KxVec3(1, 1, 1));
        KxShellOctree oct;
        ASSERT_EQ(KXOK, Build(shell, oct, 4, 1.0));
        // With no polygon to divide for, the root stays a leaf in spite of depth 4, and one solid
        // test settles it.
        EXPECT_EQ(nullptr, oct.root->children);
        EXPECT_EQ(KXOUTSIDE, oct.root->nodeValue);
        EXPECT_EQ(1, oct.nSolidTest);
    }
}

TEST(KxShellOctree, BoxQueriesAndRebuild)
{
    KxShell shell;
    KxMakeTestCube(shell, 0.0, 2.0);
    KxShellOctree oct;
    EXPECT_EQ(KXOUTSIDE, oct.CheckInside(KxVec3(1, 1, 1)));  // never built
    ASSERT_EQ(KXOK, Build(shell, oct, 2, 1.1));
    // The box grows about its centre: the cube spans 0..2, so centre 1 and half size 1 times 1.1
    // give -0.1 and 2.1.
    KxExpectVec(KxVec3(-0.1, -0.1, -0.1), oct.boxMin, "grown minimum");
    KxExpectVec(KxVec3(2.1, 2.1, 2.1), oct.boxMax, "grown maximum");
    EXPECT_EQ(KXINSIDE, oct.CheckInside(KxVec3(1, 1, 1)));
    EXPECT_EQ(KXOUTSIDE, oct.CheckInside(KxVec3(5, 1, 1)));
    EXPECT_EQ(KXBOUNDARY, oct.CheckInside(KxVec3(2.1 + KxTolerance * 0.5, 1, 1)));  // a hair outside the box: the face's leaf
    // A point on the centre plane of the root is looked up in the upper half.
    KxVec3 lo, hi;
    const Node *leaf = oct.root->Seek(lo, hi, KxVec3(1, 1, 1), oct.boxMin, oct.boxMax);
    ASSERT_NE(nullptr, leaf);
    // Seek hands back the leaf's own box in lo and hi. A lower bound of 1.0, the centre of
    // -0.1..2.1, shows that the upper half was taken.
    EXPECT_DOUBLE_EQ(1.0, lo.x);

    // The same tree is built again, shallower and with an ungrown box, so nodes left over from the
    // first build would upset the counts. Each of the eight children now holds one corner of the
    // cube.
    ASSERT_EQ(KXOK, Build(shell, oct, 1, 1.0));
    EXPECT_EQ(0, CountLeaves(oct.root, KXINSIDE) + CountLeaves(oct.root, KXOUTSIDE));  // every child touches a face
    EXPECT_EQ(8, CountLeaves(oct.root, KXBOUNDARY));
}

TEST(KxShellOctree, TraversalCommands)
{
    KxShell shell;
    KxMakeTestCube(shell);
    KxShellOctree oct;
    Build(shell, oct, 1, 1.2);
    EXPECT_EQ(KXERR, oct.CallTraverse(KXTRUE, oct.root, oct.boxMin, oct.boxMax, 0, 0));
    KxOctree<KXSIDE> plain;
    KxOctreeNode<KXSIDE> *node = new KxOctreeNode<KXSIDE>;
    plain.root = node;
    KXRESULT res = KXERR;
    KxRecordingOutput recorded;
    // The base template's traversal function only prints its message, and the command still
    // reports KXOK.
    res = plain.CallTraverse(KXFALSE, plain.root, KxVec3(0, 0, 0), KxVec3(1, 1, 1), 0, 0);
    const std::string out = recorded.Take();
    EXPECT_EQ(KXOK, res);
    EXPECT_EQ("KxOctree::TraverseFunc()\n  This function must be overrided.\n", out);
}

}  // namespace
