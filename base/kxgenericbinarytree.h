#ifndef KX_BASE_KXGENERICBINARYTREE_H
#define KX_BASE_KXGENERICBINARYTREE_H

#include <new>

#include "base/kxdefs.h"

// An unbalanced binary search tree of key and value with duplicate keys allowed: every
// insertion adds a node. A key equal to a node's goes left or right by one bit of the tie
// counter per equal node met, so runs of equal keys spread instead of forming one chain.
// A lookup finds the first-inserted of equal keys, since later ones lie below it. Nodes are
// made one by one and never moved; the walks are iterative, so a degenerate tree (keys
// inserted in order) costs time but never stack. One thread at a time.
template <class K, class V>
class KxGenericBinaryTree {
public:
    struct Node {
        Node *left, *right, *parent;
        V value;
        K key;
    };

    KxGenericBinaryTree() = default;  // empty
    KxGenericBinaryTree(const KxGenericBinaryTree &) = delete;
    KxGenericBinaryTree &operator=(const KxGenericBinaryTree &) = delete;
    virtual ~KxGenericBinaryTree() { CleanUp(); }

    virtual int Compare(const K &a, const K &b) const = 0;  // negative, zero or positive as a orders before b

    KXRESULT AddNode(const K &key, const V &value);  // adds a node with copies of both; KXERR out of memory
    const Node *Find(const K &key) const;            // the first-inserted node with that key, or null
    void CleanUp();                                  // frees every node: empty, tie counter 2

    int GetNumNode() const { return nNode; }      // number of nodes
    int GetMaxDepth() const { return maxDepth; }  // depth of the deepest node (root 1), 0 when empty

private:
    Node *root = nullptr;
    int nNode = 0;
    int maxDepth = 0;
    unsigned int tie = 2;  // its bits, lowest first, send equal keys right (1) or left (0)
};

// Keys compared as texts byte by byte, each byte a signed 8-bit value; an ended text counts
// as a 0 byte. K has Txt() giving its text.
template <class K, class V>
class KxStringBinaryTree : public KxGenericBinaryTree<K, V> {
public:
    int Compare(const K &a, const K &b) const override;  // difference of the first differing bytes
};

template <class K, class V>
KXRESULT KxGenericBinaryTree<K, V>::AddNode(const K &key, const V &value)
{
    Node *node = new (std::nothrow) Node{nullptr, nullptr, nullptr, value, key};
    if (node == nullptr) {
        return KXERR;
    }
    unsigned int bits = tie;
    int depth = 1;
    Node **link = &root;
    while (*link != nullptr) {
        node->parent = *link;
        const int c = Compare(key, (*link)->key);
        bool right = c > 0;
        if (c == 0) {
            right = (bits & 1u) != 0;
            bits >>= 1;
        }
        link = right ? &(*link)->right : &(*link)->left;
        ++depth;
    }
    *link = node;
    ++nNode;
    ++tie;
    if (depth > maxDepth) {
        maxDepth = depth;
    }
    return KXOK;
}

template <class K, class V>
const typename KxGenericBinaryTree<K, V>::Node *KxGenericBinaryTree<K, V>::Find(const K &key) const
{
    const Node *node = root;
    while (node != nullptr) {
        const int c = Compare(key, node->key);
        if (c == 0) {
            return node;
        }
        node = c < 0 ? node->left : node->right;
    }
    return nullptr;
}

// Frees the nodes bottom-up by walking down to a leaf, freeing it and stepping back to its
// parent: no recursion however deep the tree.
template <class K, class V>
void KxGenericBinaryTree<K, V>::CleanUp()
{
    Node *node = root;
    while (node != nullptr) {
        if (node->left != nullptr) {
            node = node->left;
        } else if (node->right != nullptr) {
            node = node->right;
        } else {
            Node *parent = node->parent;
            if (parent != nullptr) {
                (parent->left == node ? parent->left : parent->right) = nullptr;
            }
            delete node;
            node = parent;
        }
    }
    root = nullptr;
    nNode = 0;
    maxDepth = 0;
    tie = 2;
}

template <class K, class V>
int KxStringBinaryTree<K, V>::Compare(const K &a, const K &b) const
{
    const signed char *p = (const signed char *)a.Txt();
    const signed char *q = (const signed char *)b.Txt();
    while (*p != 0 && *p == *q) {
        ++p;
        ++q;
    }
    return (int)*p - (int)*q;
}

#endif
