#ifndef KX_SHELL_KX3DTREE_H
#define KX_SHELL_KX3DTREE_H

#include <new>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "geometry/kxboundingboxmaker3.h"
#include "shell/kxshell.h"

class KxShellVertexStore;

// One point of a kd-tree with its item. A node's splitting axis is its depth modulo 3
// (x at the root, then y, then z); it never moves once attached.
template <class T>
class Kx3dTreeNode {
public:
    int preAllocated = 0;           // 1 when the node belongs to the tree's pool
    Kx3dTreeNode *left = nullptr;   // points with a smaller coordinate on this node's axis
    Kx3dTreeNode *right = nullptr;  // points with an equal or larger coordinate
    T item = T();                   // the item attached to the point
    KxVec3 pos = KxVec3(0, 0, 0);   // the point
};

// What a traversal hands to Enumerate unchanged; the shell's tree names the list it fills.
struct KxKdTreeEnumParam {
    KxArray<KxShellVertexHandle, 128, long> *vertexList = nullptr;  // list to append to
};

// A kd-tree over points in space, each carrying one item of type T, answering which points
// lie in an axis-aligned box. Built once by insertions (no deletion, no balancing: builders
// insert in random order) and then queried any number of times. Boxes include their lower
// faces and exclude their upper faces. Traversals use explicit stacks, so a list-like tree
// does not exhaust the call stack. Queries are const and may run on several threads at once
// while nobody adds to the tree.
template <class T>
class Kx3dTree {
public:
    typedef Kx3dTreeNode<T> Node;

    Kx3dTree() = default;  // empty tree, empty pool
    Kx3dTree(const Kx3dTree &) = delete;
    Kx3dTree &operator=(const Kx3dTree &) = delete;
    ~Kx3dTree() { CleanUp(); }  // frees every node and the pool

    KXRESULT PreAllocateNode(long n);                // a pool of n nodes for the next Add calls (call on an empty tree)
    KXRESULT Add(const KxVec3 &pos, const T &item);  // inserts a point; duplicates stay separate
    template <int M>
    KXRESULT NodeTraverse(KxArray<KxVec3, M> *posFound, KxArray<T, M> *itemFound, const KxKdTreeEnumParam *param, const KxVec3 &mn,
                          const KxVec3 &mx) const;  // points in [mn, mx) appended, or handed to Enumerate when both arrays are null
    template <int M>
    KXRESULT MakeItemList(KxArray<T, M> &itemList, const KxVec3 &c1, const KxVec3 &c2) const;            // items in the box of two corners (any order)
    virtual KXRESULT Enumerate(const KxKdTreeEnumParam *param, const KxVec3 &pos, const T &item) const;  // one reported point; does nothing here
    void DeleteKdTreeNode(Node *node);                                                                   // frees a subtree (pool nodes stay)
    void CleanUp(void);                                                                                  // empty tree, no pool

    int debugMode = 0;             // no operation changes it
    Node *root = nullptr;          // null for an empty tree
    long nPreAllocNode = 0;        // nodes in the pool
    long nUsedPreAllocNode = 0;    // pool nodes handed out
    Node *preAllocNode = nullptr;  // the pool, one block, or null
};

// The kd-tree over the vertices of a shell, carrying vertex handles; positions are read
// through the shell's matrix.
class KxShell3dTree : protected Kx3dTree<KxShellVertexHandle> {
public:
    using Kx3dTree<KxShellVertexHandle>::PreAllocateNode;
    using Kx3dTree<KxShellVertexHandle>::Add;
    using Kx3dTree<KxShellVertexHandle>::NodeTraverse;
    using Kx3dTree<KxShellVertexHandle>::MakeItemList;
    using Kx3dTree<KxShellVertexHandle>::CleanUp;

    KXRESULT Build(const KxShell &shl, const KxShellVertexStore *include,
                   const KxShellVertexStore *exclude);                 // every live vertex passing the stores, in a shuffled order
    KXRESULT AddVertex(const KxShell &shl, KxShellVertexHandle vtHd);  // one vertex at its position
    KXRESULT MakeVertexList(KxArray<KxShellVertexHandle, 128, long> &vtHdList, const KxVec3 &c1,
                            const KxVec3 &c2) const;  // vertices in the box of two corners (any order)
    KXRESULT Enumerate(const KxKdTreeEnumParam *param, const KxVec3 &pos,
                       const KxShellVertexHandle &vtHd) const override;  // appends to param's vertexList
};

// Shuffles n items in place with the library's fixed-seed generator (swap k with rand % n,
// k = 0 .. n - 1), counting progress on a loop counter; the same input gives the same order.
void KxShuffleForKdTree(long n, KxShellVertexHandle vtHd[]);

template <class T>
KXRESULT Kx3dTree<T>::PreAllocateNode(long n)
{
    if (n < 1) {
        return KXOK;
    }
    Node *pool = new (std::nothrow) Node[n];
    if (pool == nullptr) {
        return KXERR;
    }
    for (long i = 0; i < n; ++i) {
        pool[i].preAllocated = 1;
    }
    preAllocNode = pool;
    nPreAllocNode = n;
    nUsedPreAllocNode = 0;
    return KXOK;
}

template <class T>
KXRESULT Kx3dTree<T>::Add(const KxVec3 &pos, const T &item)
{
    Node *node;
    if (nUsedPreAllocNode < nPreAllocNode) {
        node = &preAllocNode[nUsedPreAllocNode++];
    } else {
        node = new (std::nothrow) Node;
        if (node == nullptr) {
            return KXERR;
        }
    }
    node->pos = pos;
    node->item = item;
    if (root == nullptr) {
        root = node;
        return KXOK;
    }
    Node *cur = root;
    for (int axis = 0;; axis = (axis + 1) % 3) {
        Node *&next = (pos[axis] < cur->pos[axis] ? cur->left : cur->right);
        if (next == nullptr) {
            next = node;
            return KXOK;
        }
        cur = next;
    }
}

template <class T>
template <int M>
KXRESULT Kx3dTree<T>::NodeTraverse(KxArray<KxVec3, M> *posFound, KxArray<T, M> *itemFound, const KxKdTreeEnumParam *param, const KxVec3 &mn,
                                   const KxVec3 &mx) const
{
    struct Pending {
        const Node *node;
        int depth;
    };
    KxArray<Pending, 64> stack;
    if (stack.AppendItem(Pending{root, 0}) != KXOK) {
        return KXERR;
    }
    const KXBOOL enumerateMode = (posFound == nullptr && itemFound == nullptr ? KXTRUE : KXFALSE);
    while (0 < stack.GetN()) {
        const Pending top = stack[stack.GetN() - 1];
        stack.Alloc(stack.GetN() - 1, KXTRUE);
        const Node *node = top.node;
        if (node == nullptr) {
            continue;
        }
        const KxVec3 &p = node->pos;
        if (mn.x <= p.x && p.x < mx.x && mn.y <= p.y && p.y < mx.y && mn.z <= p.z && p.z < mx.z) {
            if (enumerateMode == KXTRUE) {
                Enumerate(param, p, node->item);
            } else {
                if (itemFound != nullptr && itemFound->AppendItem(node->item) != KXOK) {
                    return KXERR;
                }
                if (posFound != nullptr && posFound->AppendItem(p) != KXOK) {
                    return KXERR;
                }
            }
        }
        const int axis = top.depth % 3;
        const double c = p[axis];
        if (node->left != nullptr && mn[axis] <= c && stack.AppendItem(Pending{node->left, top.depth + 1}) != KXOK) {
            return KXERR;
        }
        if (node->right != nullptr && c <= mx[axis] && stack.AppendItem(Pending{node->right, top.depth + 1}) != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

template <class T>
template <int M>
KXRESULT Kx3dTree<T>::MakeItemList(KxArray<T, M> &itemList, const KxVec3 &c1, const KxVec3 &c2) const
{
    KxBoundingBoxMaker3 bbx;
    bbx.Begin(c1);
    bbx.Add(c2);
    itemList.CleanUp();
    return NodeTraverse<M>(nullptr, &itemList, nullptr, bbx[0], bbx[1]);
}

template <class T>
KXRESULT Kx3dTree<T>::Enumerate(const KxKdTreeEnumParam *, const KxVec3 &, const T &) const
{
    return KXOK;
}

template <class T>
void Kx3dTree<T>::DeleteKdTreeNode(Node *node)
{
    if (node == nullptr) {
        return;
    }
    KxArray<Node *, 64> stack;
    stack.AppendItem(node);
    while (0 < stack.GetN()) {
        Node *cur = stack[stack.GetN() - 1];
        stack.Alloc(stack.GetN() - 1, KXTRUE);
        if (cur->left != nullptr) {
            stack.AppendItem(cur->left);
        }
        if (cur->right != nullptr) {
            stack.AppendItem(cur->right);
        }
        if (cur->preAllocated == 0) {
            delete cur;
        }
    }
}

template <class T>
void Kx3dTree<T>::CleanUp(void)
{
    DeleteKdTreeNode(root);
    root = nullptr;
    delete[] preAllocNode;
    preAllocNode = nullptr;
    nPreAllocNode = 0;
    nUsedPreAllocNode = 0;
}

#endif
