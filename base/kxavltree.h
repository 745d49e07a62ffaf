#ifndef KX_BASE_KXAVLTREE_H
#define KX_BASE_KXAVLTREE_H

#include "base/kxbinarytree2.h"
#include "base/kxprintf.h"

// Height-balanced search tree: after every Insert and Delete the two subtree heights of
// every node differ by at most 1. Rebalancing walks from the change to the root and
// rotates at the taller child of each unbalanced node (a double rotation when that child
// leans the other way). Handles of the other nodes survive every operation, and equal keys
// keep their insertion order in an in-order walk.
template <class K, class V, class C = KxDefaultComparer>
class KxAVLTree : public KxBinaryTree2<K, V, C> {
public:
    typedef typename KxBinaryTree2<K, V, C>::NodeHandle NodeHandle;

    NodeHandle Insert(const K &key, const V &value);  // adds a node and rebalances; -1 when out of memory
    KXRESULT Delete(NodeHandle node);                 // removes a node and rebalances; KXERR for an invalid handle
    void AutoRebalance(NodeHandle node);              // rebalances every ancestor of the node, up to the root

private:
    void RebalanceFrom(NodeHandle node);  // rebalances the node and every ancestor
    using KxBinaryTree2<K, V, C>::nodes;
};

template <class K, class V, class C>
typename KxAVLTree<K, V, C>::NodeHandle KxAVLTree<K, V, C>::Insert(const K &key, const V &value)
{
    const NodeHandle h = KxBinaryTree2<K, V, C>::Insert(key, value);
    if (h != -1) {
        AutoRebalance(h);
    }
    return h;
}

template <class K, class V, class C>
KXRESULT KxAVLTree<K, V, C>::Delete(NodeHandle node)
{
    NodeHandle changed;
    if (KxBinaryTree2<K, V, C>::Delete(changed, node) != KXOK) {
        return KXERR;
    }
    RebalanceFrom(changed);
    return KXOK;
}

template <class K, class V, class C>
void KxAVLTree<K, V, C>::AutoRebalance(NodeHandle node)
{
    if (node != -1) {
        RebalanceFrom(nodes[node].up);
    }
}

template <class K, class V, class C>
void KxAVLTree<K, V, C>::RebalanceFrom(NodeHandle p)
{
    while (p != -1) {
        const int diff = nodes[p].leftHeight - nodes[p].rightHeight;
        if (2 < diff || diff < -2) {
            KxStreamOut(KXSTDOUT, "Tree balance already broken.\n");
            return;
        }
        if (diff == 2) {
            const NodeHandle q = nodes[p].left;
            if (nodes[q].leftHeight < nodes[q].rightHeight) {
                this->RotateLeft(q);
            }
            this->RotateRight(p);
        } else if (diff == -2) {
            const NodeHandle q = nodes[p].right;
            if (nodes[q].rightHeight < nodes[q].leftHeight) {
                this->RotateRight(q);
            }
            this->RotateLeft(p);
        }
        p = nodes[p].up;  // after a rotation p sits below its replacement, which is checked next
    }
}

#endif
