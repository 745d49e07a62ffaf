/*
 * Exercises a binary tree addressed by integer handles, both self-balancing and plain, with -1
 * standing for no node. Most tests change the tree by inserting, deleting or rotating, then
 * recompute its structure from the links and compare that with what the nodes store. Order is
 * checked separately by walking from node to node. The random test also mirrors each change in a
 * map from handle to contents, which shows that handles keep naming the same item while the tree
 * is rearranged around them.
 */
#include "base/kxavltree.h"
#include "base/kxstringcomparer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

typedef KxAVLTree<unsigned int, int> Tree;

// Checks links, stored heights and the balance of every node; returns the subtree height.
template <class T>
int CheckSubtree(const T &tree, int h, int up, bool balanced)
{
    // An absent child counts as height 0, so a leaf has height 1. Passing -1 as the parent of the
    // root makes the root's up link part of the check.
    if (h == -1) {
        return 0;
    }
    const auto &n = tree.GetNode(h);
    EXPECT_EQ(up, n.up) << "node " << h;
    // Heights are recomputed bottom up from the links and only then compared with the stored ones,
    // so a stale stored height cannot hide itself. EXPECT is used throughout because the ASSERT
    // macros need a function returning void.
    const int left = CheckSubtree(tree, n.left, h, balanced);
    const int right = CheckSubtree(tree, n.right, h, balanced);
    EXPECT_EQ(left, n.leftHeight) << "node " << h;
    EXPECT_EQ(right, n.rightHeight) << "node " << h;
    if (balanced) {
        EXPECT_LE(std::abs(left - right), 1) << "node " << h;
    }
    return 1 + std::max(left, right);
}

// In-order (key, value) pairs.
std::vector<std::pair<unsigned int, int>> InOrder(const Tree &tree)
{
    std::vector<std::pair<unsigned int, int>> items;
    // FindNext(-1) starts at the smallest key and the walk ends when -1 comes back, so an empty
    // tree gives an empty vector.
    for (int h = tree.FindNext(-1); h != -1; h = tree.FindNext(h)) {
        items.push_back({tree.GetKey(h), tree.GetValue(h)});
    }
    return items;
}

TEST(KxAVLTree, SingleAndDoubleRotations)
{
    struct Case {
        unsigned int keys[3];
    };
    // The first two orders grow a straight chain and need one rotation; the last two grow a bent
    // one and need two. All four must end with 2 at the root, 1 on its left and 3 on its right.
    const Case cases[] = {{{1, 2, 3}}, {{3, 2, 1}}, {{3, 1, 2}}, {{1, 3, 2}}};
    for (const Case &c : cases) {
        Tree tree;
        for (unsigned int k : c.keys) {
            tree.Insert(k, (int)k);
        }
        const int root = tree.GetRoot();
        ASSERT_NE(-1, root);
        EXPECT_EQ(2u, tree.GetKey(root));
        EXPECT_EQ(1u, tree.GetKey(tree.GetNode(root).left));
        EXPECT_EQ(3u, tree.GetKey(tree.GetNode(root).right));
        CheckSubtree(tree, root, -1, true);
    }
}

TEST(KxAVLTree, EqualKeysKeepInsertionOrder)
{
    Tree tree;
    for (int i = 0; i < 200; ++i) {
        // Keys cycle through 0, 1, 2 while the value records the time of insertion. Within a run
        // of equal keys the values must therefore rise, even after rotations have moved the nodes.
        tree.Insert((unsigned int)(i % 3), i);
    }
    const auto items = InOrder(tree);
    for (size_t i = 1; i < items.size(); ++i) {
        ASSERT_LE(items[i - 1].first, items[i].first);
        if (items[i - 1].first == items[i].first) {
            ASSERT_LT(items[i - 1].second, items[i].second);
        }
    }
    // Many nodes hold key 1 and no particular one is required, so only the key of the result is
    // checked.
    const int h = tree.FindNode(1);
    ASSERT_NE(-1, h);
    EXPECT_EQ(1u, tree.GetKey(h));
    EXPECT_EQ(-1, tree.FindNode(7));
    Tree empty;
    EXPECT_EQ(-1, empty.FindNode(0));
    EXPECT_EQ(-1, empty.GetFirst());
}

// Random runs of inserts and deletes: balance at every node, handles of the remaining nodes
// unchanged, in-order sequence equal to a reference multimap kept in insertion order.
TEST(KxAVLTree, BalancedAfterRandomInsertsAndDeletes)
{
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 random(8);
    for (int run = 0; run < 4; ++run) {
        Tree tree;
        std::map<int, std::pair<unsigned int, int>> live;  // handle -> (key, value)
        for (int step = 0; step < 3000; ++step) {
            // About two steps in three insert, so the tree grows while deletes stay frequent. An
            // empty tree forces an insert, which also keeps the modulo by live.size() below from
            // dividing by zero.
            if (live.empty() || random() % 3 != 0) {
                // The first two runs draw from 50 keys and produce many duplicates; the last two
                // draw from 100000 and produce mostly distinct keys.
                const unsigned int key = (unsigned int)(random() % (run < 2 ? 50 : 100000));
                const int h = tree.Insert(key, step);
                ASSERT_NE(-1, h);
                // A handle may be reused after its node is deleted, but a new one must not
                // coincide with a node still in the tree.
                ASSERT_EQ(0u, live.count(h));
                live[h] = {key, step};
            } else {
                auto it = live.begin();
                std::advance(it, random() % live.size());
                ASSERT_EQ(KXOK, tree.Delete(it->first));
                live.erase(it);
            }
            if (step % 97 == 0) {
                CheckSubtree(tree, tree.GetRoot(), -1, true);
            }
        }
        CheckSubtree(tree, tree.GetRoot(), -1, true);
        ASSERT_EQ((long long)live.size(), tree.GetN());
        // Deleting a node with two children must relink its replacement. Copying the replacement's
        // key and value into the deleted node's place would change what a surviving handle refers
        // to and fail here.
        for (const auto &kv : live) {
            ASSERT_TRUE(tree.IsValidHandle(kv.first));
            ASSERT_EQ(kv.second.first, tree.GetKey(kv.first));
            ASSERT_EQ(kv.second.second, tree.GetValue(kv.first));
        }
        std::vector<std::pair<unsigned int, int>> expected;
        for (const auto &kv : live) {
            expected.push_back(kv.second);
        }
        std::sort(expected.begin(), expected.end());  // values grow with insertion: equal keys in insertion order
        EXPECT_EQ(expected, InOrder(tree));
    }
}

TEST(KxAVLTree, DeletedHandlesAreReusedAndInvalid)
{
    Tree tree;
    std::vector<int> handles;
    // This order fills three complete levels without any rotation: 50 at the root, 30 and 70
    // below, then 20, 40, 60, 80. The handles checked below depend on that shape.
    for (unsigned int k : {50u, 30u, 70u, 20u, 40u, 60u, 80u}) {
        handles.push_back(tree.Insert(k, 0));
    }
    ASSERT_EQ(KXOK, tree.Delete(handles[0]));     // the root, with two children
    EXPECT_EQ(40u, tree.GetKey(tree.GetRoot()));  // replaced by its in-order predecessor
    EXPECT_EQ(handles[4], tree.GetRoot());
    EXPECT_FALSE(tree.IsValidHandle(handles[0]));
    EXPECT_EQ(KXERR, tree.Delete(handles[0]));
    EXPECT_EQ(KXERR, tree.Delete(99));
    // The freed handle is given out again, so an old copy of it now names key 45. IsValidHandle
    // cannot tell such a stale copy from a current one.
    EXPECT_EQ(handles[0], tree.Insert(45, 1));
    CheckSubtree(tree, tree.GetRoot(), -1, true);
    tree.CleanUp();
    EXPECT_EQ(0, tree.GetN());
    EXPECT_EQ(-1, tree.GetRoot());
}

TEST(KxBinaryTree2, PlainTreeRotationsKeepOrder)
{
    KxBinaryTree2<double, int> tree;
    for (double k : {5.0, 3.0, 8.0, 1.0, 4.0}) {
        tree.Insert(k, 0);
    }
    CheckSubtree(tree, tree.GetRoot(), -1, false);
    const int root = tree.GetRoot();
    // 3 rises to the root, 5 becomes its right child, and 4 moves from the right of 3 to the left
    // of 5, which preserves the order 1, 3, 4, 5, 8.
    EXPECT_EQ(KXOK, tree.RotateRight(root));
    EXPECT_EQ(3.0, tree.GetKey(tree.GetRoot()));
    CheckSubtree(tree, tree.GetRoot(), -1, false);
    // A right rotation needs a left child to lift and a left rotation a right child. Both nodes
    // are leaves, so the calls fail.
    EXPECT_EQ(KXERR, tree.RotateRight(tree.FindNode(1.0)));
    EXPECT_EQ(KXERR, tree.RotateLeft(tree.FindNode(4.0)));
    std::vector<double> keys;
    for (int h = tree.FindNext(-1); h != -1; h = tree.FindNext(h)) {
        keys.push_back(tree.GetKey(h));
    }
    EXPECT_EQ((std::vector<double>{1, 3, 4, 5, 8}), keys);
    keys.clear();
    for (int h = tree.FindPrev(-1); h != -1; h = tree.FindPrev(h)) {
        keys.push_back(tree.GetKey(h));
    }
    EXPECT_EQ((std::vector<double>{8, 5, 4, 3, 1}), keys);
    int changed = -1;
    // The root, now 3, has two children and is refused. The leaf 8 can be detached, and changed
    // then receives its parent, 5; the final check confirms the stored heights from there upward.
    EXPECT_EQ(KXERR, tree.SimpleDetach(changed, tree.GetRoot()));
    EXPECT_EQ(KXOK, tree.SimpleDetach(changed, tree.FindNode(8.0)));
    EXPECT_EQ(tree.FindNode(5.0), changed);
    CheckSubtree(tree, tree.GetRoot(), -1, false);
}

TEST(KxAVLTree, StringKeys)
{
    KxAVLTree<KxString, int, KxStringComparer> tree;
    const char *words[] = {"delta", "Alpha", "charlie", "bravo", "\xc3\xa9t\xc3\xa9", "alpha"};
    for (int i = 0; i < 6; ++i) {
        KxString key;
        key.Set(words[i]);
        tree.Insert(key, i);
    }
    std::vector<std::string> keys;
    for (int h = tree.FindNext(-1); h != -1; h = tree.FindNext(h)) {
        keys.push_back(tree.GetKey(h).Txt());
    }
    // Bytes compare as signed values: the UTF-8 word sorts first.
    EXPECT_EQ((std::vector<std::string>{"\xc3\xa9t\xc3\xa9", "Alpha", "alpha", "bravo", "charlie", "delta"}), keys);
    KxString probe;
    probe.Set("charlie");
    EXPECT_EQ(2, tree.GetValue(tree.FindNode(probe)));
    // A prefix of a stored key must not count as a match.
    probe.Set("charli");
    EXPECT_EQ(-1, tree.FindNode(probe));
}

}  // namespace
