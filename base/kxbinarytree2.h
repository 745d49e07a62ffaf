#ifndef KX_BASE_KXBINARYTREE2_H
#define KX_BASE_KXBINARYTREE2_H

#include "base/kxarray.h"
#include "base/kxdefaultcomparer.h"
#include "base/kxdefs.h"

// Binary search tree of key and value pairs whose nodes live in one array and refer to
// each other by integer handles: no allocation per node, and a handle stays valid until
// its node is deleted (a deleted node's handle is handed out again by a later Insert).
// An in-order walk gives the keys ascending; equal keys go right, so they come out in
// insertion order. The tree does not balance itself (see KxAVLTree). One writer at a time.
template <class K, class V, class C = KxDefaultComparer>
class KxBinaryTree2 {
public:
    typedef int NodeHandle;  // index into the node array; -1 is the null handle
    enum { NullHandle = -1 };

    struct Node {
        K key;
        V value;
        NodeHandle left = NullHandle;   // smaller keys
        NodeHandle right = NullHandle;  // keys not smaller
        NodeHandle up = NullHandle;     // parent; -1 for the root, FreedNode while on the free list
        int leftHeight = 0;             // 0 without a left child, else 1 + the child's larger height
        int rightHeight = 0;
    };

    KxBinaryTree2() = default;  // empty tree

    NodeHandle Insert(const K &key, const V &value);             // adds a node (no rebalancing); -1 when out of memory
    NodeHandle FindNode(const K &key) const;                     // a node with an equal key, -1 if none
    KXRESULT Delete(NodeHandle &changed, NodeHandle node);       // removes a node; changed: lowest node whose heights changed
    KXRESULT SimpleDetach(NodeHandle &parent, NodeHandle node);  // removes a node with at most one child
    KXRESULT RotateLeft(NodeHandle node);                        // single rotation; KXERR without a right child
    KXRESULT RotateRight(NodeHandle node);                       // single rotation; KXERR without a left child
    void UpdateHeightAutoStop(NodeHandle node);                  // recomputes heights from the node upwards
    void CleanUp();                                              // removes every node
    NodeHandle CreateNode();                                     // a free or new node slot; -1 when out of memory

    long long GetN() const;                      // number of nodes
    NodeHandle GetRoot() const;                  // the root, -1 for an empty tree
    bool IsValidHandle(NodeHandle node) const;   // the handle addresses a node in the tree
    const K &GetKey(NodeHandle node) const;      // key of a valid node
    V &GetValue(NodeHandle node);                // value of a valid node
    const V &GetValue(NodeHandle node) const;    // value of a valid node
    const Node &GetNode(NodeHandle node) const;  // links and heights of a valid node
    NodeHandle GetFirst() const;                 // node of the smallest key, -1 for an empty tree
    NodeHandle GetLast() const;                  // node of the largest key
    NodeHandle FindNext(NodeHandle node) const;  // in-order successor; -1 gives the first, -1 at the end
    NodeHandle FindPrev(NodeHandle node) const;  // in-order predecessor; -1 gives the last, -1 at the start

protected:
    enum { FreedNode = -2 };
    int Height(NodeHandle node) const;                                     // 0 for -1, else 1 + the larger child height
    void ReplaceChild(NodeHandle parent, NodeHandle from, NodeHandle to);  // parent's link (or the root) from -> to
    void RecomputeOwnHeights(NodeHandle node);

    long long nNode = 0;
    KxArray<Node> nodes;              // every node ever created; freed nodes stay
    KxArray<NodeHandle> freeHandles;  // freed nodes, reused last-in first-out
    NodeHandle root = NullHandle;
};

template <class K, class V, class C>
typename KxBinaryTree2<K, V, C>::NodeHandle KxBinaryTree2<K, V, C>::CreateNode()
{
    if (0 < freeHandles.GetN()) {
        const NodeHandle h = freeHandles[freeHandles.GetN() - 1];
        freeHandles.Alloc(freeHandles.GetN() - 1, KXTRUE);
        return h;
    }
    if (nodes.Alloc(nodes.GetN() + 1, KXTRUE) != KXOK) {
        return NullHandle;
    }
    return (NodeHandle)(nodes.GetN() - 1);
}

template <class K, class V, class C>
typename KxBinaryTree2<K, V, C>::NodeHandle KxBinaryTree2<K, V, C>::Insert(const K &key, const V &value)
{
    const NodeHandle h = CreateNode();
    if (NullHandle == h) {
        return NullHandle;
    }
    Node &n = nodes[h];
    n.key = key;
    n.value = value;
    n.left = n.right = n.up = NullHandle;
    n.leftHeight = n.rightHeight = 0;
    if (NullHandle == root) {
        root = h;
    } else {
        NodeHandle at = root;
        for (;;) {
            NodeHandle &next = (C::IsLessThan(key, nodes[at].key) ? nodes[at].left : nodes[at].right);
            if (NullHandle == next) {
                next = h;
                nodes[h].up = at;
                break;
            }
            at = next;
        }
        UpdateHeightAutoStop(nodes[h].up);
    }
    ++nNode;
    return h;
}

template <class K, class V, class C>
typename KxBinaryTree2<K, V, C>::NodeHandle KxBinaryTree2<K, V, C>::FindNode(const K &key) const
{
    NodeHandle at = root;
    while (NullHandle != at) {
        const Node &n = nodes[at];
        if (C::IsEqual(n.key, key)) {
            return at;
        }
        at = (C::IsLessThan(n.key, key) ? n.right : n.left);
    }
    return NullHandle;
}

template <class K, class V, class C>
int KxBinaryTree2<K, V, C>::Height(NodeHandle node) const
{
    if (NullHandle == node) {
        return 0;
    }
    const Node &n = nodes[node];
    return 1 + (n.leftHeight > n.rightHeight ? n.leftHeight : n.rightHeight);
}

template <class K, class V, class C>
void KxBinaryTree2<K, V, C>::RecomputeOwnHeights(NodeHandle node)
{
    Node &n = nodes[node];
    n.leftHeight = Height(n.left);
    n.rightHeight = Height(n.right);
}

template <class K, class V, class C>
void KxBinaryTree2<K, V, C>::UpdateHeightAutoStop(NodeHandle node)
{
    if (NullHandle == node) {
        return;
    }
    RecomputeOwnHeights(node);
    for (NodeHandle up = nodes[node].up; NullHandle != up; node = up, up = nodes[node].up) {
        Node &g = nodes[up];
        const int before = (g.leftHeight > g.rightHeight ? g.leftHeight : g.rightHeight);
        (g.left == node ? g.leftHeight : g.rightHeight) = Height(node);
        const int after = (g.leftHeight > g.rightHeight ? g.leftHeight : g.rightHeight);
        if (before == after) {
            return;
        }
    }
}

template <class K, class V, class C>
void KxBinaryTree2<K, V, C>::ReplaceChild(NodeHandle parent, NodeHandle from, NodeHandle to)
{
    if (NullHandle == parent) {
        root = to;
    } else if (nodes[parent].left == from) {
        nodes[parent].left = to;
    } else {
        nodes[parent].right = to;
    }
    if (NullHandle != to) {
        nodes[to].up = parent;
    }
}

template <class K, class V, class C>
KXRESULT KxBinaryTree2<K, V, C>::RotateLeft(NodeHandle h)
{
    if (!IsValidHandle(h) || NullHandle == nodes[h].right) {
        return KXERR;
    }
    const NodeHandle r = nodes[h].right;
    const NodeHandle parent = nodes[h].up;
    nodes[h].right = nodes[r].left;
    if (NullHandle != nodes[r].left) {
        nodes[nodes[r].left].up = h;
    }
    nodes[r].left = h;
    ReplaceChild(parent, h, r);
    nodes[h].up = r;
    RecomputeOwnHeights(h);
    UpdateHeightAutoStop(r);
    return KXOK;
}

template <class K, class V, class C>
KXRESULT KxBinaryTree2<K, V, C>::RotateRight(NodeHandle h)
{
    if (!IsValidHandle(h) || NullHandle == nodes[h].left) {
        return KXERR;
    }
    const NodeHandle l = nodes[h].left;
    const NodeHandle parent = nodes[h].up;
    nodes[h].left = nodes[l].right;
    if (NullHandle != nodes[l].right) {
        nodes[nodes[l].right].up = h;
    }
    nodes[l].right = h;
    ReplaceChild(parent, h, l);
    nodes[h].up = l;
    RecomputeOwnHeights(h);
    UpdateHeightAutoStop(l);
    return KXOK;
}

template <class K, class V, class C>
KXRESULT KxBinaryTree2<K, V, C>::SimpleDetach(NodeHandle &parent, NodeHandle h)
{
    if (!IsValidHandle(h) || (NullHandle != nodes[h].left && NullHandle != nodes[h].right)) {
        return KXERR;
    }
    const NodeHandle child = (NullHandle != nodes[h].left ? nodes[h].left : nodes[h].right);
    parent = nodes[h].up;
    ReplaceChild(parent, h, child);
    UpdateHeightAutoStop(parent);
    return KXOK;
}

// Removes node h. A node with two children is replaced by its in-order predecessor,
// which is relinked into h's place, so every other node keeps its handle.
template <class K, class V, class C>
KXRESULT KxBinaryTree2<K, V, C>::Delete(NodeHandle &changed, NodeHandle h)
{
    if (!IsValidHandle(h)) {
        return KXERR;
    }
    if (SimpleDetach(changed, h) != KXOK) {
        NodeHandle d = nodes[h].left;
        while (NullHandle != nodes[d].right) {
            d = nodes[d].right;
        }
        SimpleDetach(changed, d);
        if (changed == h) {
            changed = d;
        }
        Node &dn = nodes[d];
        const Node &hn = nodes[h];
        dn.left = hn.left;
        dn.right = hn.right;
        if (NullHandle != dn.left) {
            nodes[dn.left].up = d;
        }
        if (NullHandle != dn.right) {
            nodes[dn.right].up = d;
        }
        ReplaceChild(hn.up, h, d);
        UpdateHeightAutoStop(d);
    }
    nodes[h].up = FreedNode;
    nodes[h].left = nodes[h].right = NullHandle;
    freeHandles.AppendItem(h);
    --nNode;
    return KXOK;
}

template <class K, class V, class C>
void KxBinaryTree2<K, V, C>::CleanUp()
{
    nodes.CleanUp();
    freeHandles.CleanUp();
    nNode = 0;
    root = NullHandle;
}

template <class K, class V, class C>
long long KxBinaryTree2<K, V, C>::GetN() const
{
    return nNode;
}

template <class K, class V, class C>
typename KxBinaryTree2<K, V, C>::NodeHandle KxBinaryTree2<K, V, C>::GetRoot() const
{
    return root;
}

template <class K, class V, class C>
bool KxBinaryTree2<K, V, C>::IsValidHandle(NodeHandle node) const
{
    return 0 <= node && node < nodes.GetN() && FreedNode != nodes[node].up;
}

template <class K, class V, class C>
const K &KxBinaryTree2<K, V, C>::GetKey(NodeHandle node) const
{
    return nodes[node].key;
}

template <class K, class V, class C>
V &KxBinaryTree2<K, V, C>::GetValue(NodeHandle node)
{
    return nodes[node].value;
}

template <class K, class V, class C>
const V &KxBinaryTree2<K, V, C>::GetValue(NodeHandle node) const
{
    return nodes[node].value;
}

template <class K, class V, class C>
const typename KxBinaryTree2<K, V, C>::Node &KxBinaryTree2<K, V, C>::GetNode(NodeHandle node) const
{
    return nodes[node];
}

template <class K, class V, class C>
typename KxBinaryTree2<K, V, C>::NodeHandle KxBinaryTree2<K, V, C>::GetFirst() const
{
    NodeHandle at = root;
    while (NullHandle != at && NullHandle != nodes[at].left) {
        at = nodes[at].left;
    }
    return at;
}

template <class K, class V, class C>
typename KxBinaryTree2<K, V, C>::NodeHandle KxBinaryTree2<K, V, C>::GetLast() const
{
    NodeHandle at = root;
    while (NullHandle != at && NullHandle != nodes[at].right) {
        at = nodes[at].right;
    }
    return at;
}

template <class K, class V, class C>
typename KxBinaryTree2<K, V, C>::NodeHandle KxBinaryTree2<K, V, C>::FindNext(NodeHandle node) const
{
    if (!IsValidHandle(node)) {
        return GetFirst();
    }
    if (NullHandle != nodes[node].right) {
        node = nodes[node].right;
        while (NullHandle != nodes[node].left) {
            node = nodes[node].left;
        }
        return node;
    }
    NodeHandle up = nodes[node].up;
    while (NullHandle != up && nodes[up].right == node) {
        node = up;
        up = nodes[node].up;
    }
    return up;
}

template <class K, class V, class C>
typename KxBinaryTree2<K, V, C>::NodeHandle KxBinaryTree2<K, V, C>::FindPrev(NodeHandle node) const
{
    if (!IsValidHandle(node)) {
        return GetLast();
    }
    if (NullHandle != nodes[node].left) {
        node = nodes[node].left;
        while (NullHandle != nodes[node].right) {
            node = nodes[node].right;
        }
        return node;
    }
    NodeHandle up = nodes[node].up;
    while (NullHandle != up && nodes[up].left == node) {
        node = up;
        up = nodes[node].up;
    }
    return up;
}

#endif
