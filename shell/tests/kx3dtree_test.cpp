/*
 * Tests a tree of points that answers box queries, first on its own and then filled from a shell's
 * vertices. The tests of the bare tree read its root, child links and pool counters directly,
 * while the shell tests fill it through Build or AddVertex and query it with MakeVertexList. Where
 * several items are expected, the found ones are sorted first, so the order of the traversal does
 * not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "kxshellfixture.h"
#include "shell/kx3dtree.h"
#include "shell/kxshell.h"
#include "shell/kxshellstore.h"

namespace {

typedef KxShell::VertexHandle VtHd;

// Copies the handle values out and sorts them. Duplicates are kept, so a vertex listed twice makes
// the comparison fail.
std::vector<int> Sorted(const KxArray<VtHd, 128, long> &list)
{
    std::vector<int> v;
    for (const VtHd &h : list) {
        v.push_back(h.value);
    }
    std::sort(v.begin(), v.end());
    return v;
}

TEST(Kx3dTree, InsertionFollowsTheSplittingAxes)
{
    Kx3dTree<int> tree;
    ASSERT_EQ(KXOK, tree.Add(KxVec3(0, 0, 0), 1));
    // The root splits on x: 1 >= 0 goes right, and -1 < 0 goes left.
    ASSERT_EQ(KXOK, tree.Add(KxVec3(1, 0, 0), 2));
    ASSERT_EQ(KXOK, tree.Add(KxVec3(-1, 0, 0), 3));
    ASSERT_EQ(KXOK, tree.Add(KxVec3(0, 5, 0), 4));  // x equal to the root's: right, then y 5 >= 0: right again
    ASSERT_NE(nullptr, tree.root);
    EXPECT_EQ(1, tree.root->item);
    ASSERT_NE(nullptr, tree.root->right);
    ASSERT_NE(nullptr, tree.root->left);
    EXPECT_EQ(2, tree.root->right->item);
    EXPECT_EQ(3, tree.root->left->item);
    ASSERT_NE(nullptr, tree.root->right->right);  // the y axis at depth 1: 5 >= 0
    EXPECT_EQ(4, tree.root->right->right->item);
}

// On each axis a point is inside when min <= p < max, so two boxes sharing a face cannot both
// report a point on it. The swapped corners must give the same box, so the query has to order them
// per axis.
TEST(Kx3dTree, BoxIncludesLowerFacesAndExcludesUpperFaces)
{
    Kx3dTree<int> tree;
    tree.Add(KxVec3(1, 1, 1), 7);
    struct Case {
        const char *name;
        KxVec3 c1, c2;
        size_t nFound;
    } cases[] = {
        {"point inside", {0, 0, 0}, {2, 2, 2}, 1},         {"lower corner on the point", {1, 1, 1}, {2, 2, 2}, 1},
        {"upper x on the point", {0, 0, 0}, {1, 2, 2}, 0}, {"upper y on the point", {0, 0, 0}, {2, 1, 2}, 0},
        {"upper z on the point", {0, 0, 0}, {2, 2, 1}, 0}, {"corners swapped", {2, 2, 2}, {0, 0, 0}, 1},
        {"box elsewhere", {3, 3, 3}, {4, 4, 4}, 0},
    };
    for (const Case &c : cases) {
        KxArray<int, 1> items;
        items.AppendItem(99);  // MakeItemList empties the list first
        EXPECT_EQ(KXOK, tree.MakeItemList<1>(items, c.c1, c.c2)) << c.name;
        EXPECT_EQ(c.nFound, (size_t)items.GetN()) << c.name;
    }
}

TEST(Kx3dTree, EmptyTreeReportsNothing)
{
    Kx3dTree<int> tree;
    KxArray<int, 1> items;
    KxArray<KxVec3, 1> pos;
    // A tree without a root is a success that reports nothing, not an error.
    EXPECT_EQ(KXOK, tree.NodeTraverse<1>(&pos, &items, nullptr, KxVec3(-1, -1, -1), KxVec3(1, 1, 1)));
    EXPECT_EQ(0, items.GetN());
    EXPECT_EQ(0, pos.GetN());
}

// Pool nodes and nodes beyond the pool, against a brute-force scan of random boxes.
TEST(Kx3dTree, RandomBoxesAgreeWithBruteForceBeyondThePool)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<KxVec3> pts;
    Kx3dTree<int> tree;
    // The pool holds 100 nodes for 300 points, so the last 200 need nodes from elsewhere and one
    // tree mixes both kinds.
    ASSERT_EQ(KXOK, tree.PreAllocateNode(100));
    for (int i = 0; i < 300; ++i) {
        // z runs from 0 to 1.5 in steps of 0.25. The boxes end at or below 1, so points with z of
        // 1, 1.25 or 1.5 must never be found.
        pts.push_back(KxVec3(u(rng), u(rng), (i % 7) * 0.25));  // repeated z values on purpose
        ASSERT_EQ(KXOK, tree.Add(pts.back(), i));
    }
    EXPECT_EQ(100, tree.nUsedPreAllocNode);
    for (int q = 0; q < 200; ++q) {
        KxVec3 a(u(rng), u(rng), u(rng)), b(u(rng), u(rng), u(rng));
        KxArray<int, 1> items;
        tree.MakeItemList<1>(items, a, b);
        std::vector<int> got(items.begin(), items.end()), want;
        std::sort(got.begin(), got.end());
        // Indices are visited in ascending order, so want needs no sort. The corners are random,
        // hence the min and max on each axis.
        for (int i = 0; i < (int)pts.size(); ++i) {
            const KxVec3 &p = pts[i];
            if (std::min(a.x, b.x) <= p.x && p.x < std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y && p.y < std::max(a.y, b.y) && std::min(a.z, b.z) <= p.z &&
                p.z < std::max(a.z, b.z)) {
                want.push_back(i);
            }
        }
        ASSERT_EQ(want, got) << "box " << q;
    }
    tree.CleanUp();
    EXPECT_EQ(nullptr, tree.root);
    EXPECT_EQ(0, tree.nPreAllocNode);
}

TEST(KxShell3dTree, BuildHonoursStoresAndFindsDuplicates)
{
    KxShell shell;
    const VtHd a = shell.AddVertexH(KxVec3(0, 0, 0));
    const VtHd b = shell.AddVertexH(KxVec3(0, 0, 0));
    const VtHd c = shell.AddVertexH(KxVec3(1, 0, 0));
    const VtHd d = shell.AddVertexH(KxVec3(5, 5, 5));

    KxShell3dTree all;
    EXPECT_EQ(KXOK, all.Build(shell, nullptr, nullptr));
    KxArray<VtHd, 128, long> list;
    EXPECT_EQ(KXOK, all.MakeVertexList(list, KxVec3(-0.5, -0.5, -0.5), KxVec3(1.5, 0.5, 0.5)));
    EXPECT_EQ((std::vector<int>{a.value, b.value, c.value}), Sorted(list));
    // The list still holds three handles here; the query must replace them, or six would come
    // back.
    all.MakeVertexList(list, KxVec3(1.5, 0.5, 0.5), KxVec3(-0.5, -0.5, -0.5));
    EXPECT_EQ((std::vector<int>{a.value, b.value, c.value}), Sorted(list));

    KxShellVertexStore include(shell), exclude(shell);
    include.AddVertex(a);
    include.AddVertex(c);
    include.AddVertex(d);
    exclude.AddVertex(c);
    KxShell3dTree some;
    // b is left out because include lacks it, and c because exclude outweighs include. That leaves
    // a and d, although the box covers all four vertices.
    some.Build(shell, &include, &exclude);
    some.MakeVertexList(list, KxVec3(-10, -10, -10), KxVec3(10, 10, 10));
    EXPECT_EQ((std::vector<int>{a.value, d.value}), Sorted(list));
}

TEST(KxShell3dTree, BuildOnAnEmptyShellPrintsNothing)
{
    KxShell shell;
    KxShell3dTree tree;
    // Starts as a failure, so the last check passes only if Build itself reports success.
    KXRESULT res = KXERR;
    KxRecordingOutput recorded;
    res = tree.Build(shell, nullptr, nullptr);
    EXPECT_EQ("", recorded.Take());
    EXPECT_EQ(KXOK, res);
}

TEST(KxShell3dTree, PositionsGoThroughTheMatrix)
{
    KxShell shell;
    const VtHd a = shell.AddVertexH(KxVec3(0, 0, 0));
    KxMatrix4x4 mat;
    mat.Translate(KxVec3(10, 0, 0));
    shell.SetMatrix(mat);
    KxShell3dTree tree;
    tree.AddVertex(shell, a);
    KxArray<VtHd, 128, long> list;
    // The vertex was added at x = 0 and the matrix moves it to x = 10. A tree holding the raw
    // coordinates would find nothing between 9 and 11.
    tree.MakeVertexList(list, KxVec3(9, -1, -1), KxVec3(11, 1, 1));
    EXPECT_EQ(1, list.GetN());
}

}  // namespace
