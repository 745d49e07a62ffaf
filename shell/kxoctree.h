#ifndef KX_SHELL_KXOCTREE_H
#define KX_SHELL_KXOCTREE_H

#include <new>

#include "base/kxdefs.h"
#include "base/kxpointline.h"
#include "base/kxprintf.h"
#include "base/kxvec3.h"
#include "geometry/kxcollisionofpolygon.h"

// One node of an octree carrying a value. Child c covers the lower half of its parent's box
// along x when bit 0 of c is 0 and the upper half when it is 1, bit 1 for y and bit 2 for z
// (c = ix + 2 iy + 4 iz). A node stores no box: operations carry it down from the root's.
// A node is split once and for all; its eight children go away with the whole subtree.
template <class T>
class KxOctreeNode {
public:
    T nodeValue = T();                 // the node's value
    KxOctreeNode *children = nullptr;  // eight children allocated together, or null for a leaf
    KxOctreeNode *parent = nullptr;    // null at the root

    KxOctreeNode() = default;
    KxOctreeNode(const KxOctreeNode &) = delete;
    KxOctreeNode &operator=(const KxOctreeNode &) = delete;
    ~KxOctreeNode() { DeallocateNode(); }

    static void ChildBox(KxVec3 &cMin, KxVec3 &cMax, int c, const KxVec3 &mn, const KxVec3 &mx);  // box of child c of the box mn .. mx
    int GetOctant(void) const;                                                                    // this node's index among its parent's children
    KXRESULT SubdivideByPolygon(const KxVec3 &mn, const KxVec3 &mx, KxCollisionOfPolygon &coll, int nLevel, const T &boundaryValue,
                                const T &newChildValue);  // splits the cells the tester's first polygon touches; KXERR out of memory
    KXBOOL IntersectWith(KxCollisionOfPolygon &coll, const KxVec3 &mn, const KxVec3 &mx) const;  // the first polygon touches the box
    const KxOctreeNode *Seek(KxVec3 &leafMin, KxVec3 &leafMax, const KxVec3 &p, const KxVec3 &mn,
                             const KxVec3 &mx) const;  // the leaf holding p and its box; null outside mn .. mx
    void DeallocateNode(void);                         // frees every node below this one
};

// An octree of values over a box. Building changes the tree and runs alone; Seek and the
// other const reads may run on several threads at once.
template <class T>
class KxOctree {
public:
    KxVec3 boxMin = KxVec3(0, 0, 0), boxMax = KxVec3(0, 0, 0);  // the root's box
    KxOctreeNode<T> *root = nullptr;                            // owned; null when empty

    KxOctree() = default;
    KxOctree(const KxOctree &) = delete;
    KxOctree &operator=(const KxOctree &) = delete;
    virtual ~KxOctree() { Release(); }  // frees the tree

    virtual KXRESULT TraverseFunc(KxOctreeNode<T> *node, const KxVec3 &mn, const KxVec3 &mx, int a, int b);  // one visited node; reports itself here
    KXRESULT CallTraverse(KXBOOL leavesOnly, KxOctreeNode<T> *node, const KxVec3 &mn, const KxVec3 &mx, int a,
                          int b);  // pre-order visit; a KXERR of TraverseFunc ends it with KXERR
    void Release(void);            // frees the tree: no root
};

template <class T>
void KxOctreeNode<T>::ChildBox(KxVec3 &cMin, KxVec3 &cMax, int c, const KxVec3 &mn, const KxVec3 &mx)
{
    const KxVec3 h = (mx - mn) * 0.5;
    const int bx = (c & 1), by = ((c >> 1) & 1), bz = ((c >> 2) & 1);
    cMin = KxVec3(mn.x + bx * h.x, mn.y + by * h.y, mn.z + bz * h.z);
    cMax = KxVec3(mn.x + (bx + 1) * h.x, mn.y + (by + 1) * h.y, mn.z + (bz + 1) * h.z);
}

template <class T>
int KxOctreeNode<T>::GetOctant(void) const
{
    return (parent == nullptr ? 0 : (int)(this - parent->children));
}

template <class T>
KXRESULT KxOctreeNode<T>::SubdivideByPolygon(const KxVec3 &mn, const KxVec3 &mx, KxCollisionOfPolygon &coll, int nLevel, const T &boundaryValue,
                                             const T &newChildValue)
{
    if (IntersectWith(coll, mn, mx) != KXTRUE) {
        return KXOK;
    }
    if (nLevel <= 0) {
        nodeValue = boundaryValue;
        return KXOK;
    }
    if (children == nullptr) {
        children = new (std::nothrow) KxOctreeNode[8];
        if (children == nullptr) {
            return KXERR;
        }
        for (int c = 0; c < 8; ++c) {
            children[c].nodeValue = newChildValue;
            children[c].parent = this;
        }
    }
    for (int c = 0; c < 8; ++c) {
        KxVec3 cMin, cMax;
        ChildBox(cMin, cMax, c, mn, mx);
        if (children[c].SubdivideByPolygon(cMin, cMax, coll, nLevel - 1, boundaryValue, newChildValue) != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

template <class T>
KXBOOL KxOctreeNode<T>::IntersectWith(KxCollisionOfPolygon &coll, const KxVec3 &mn, const KxVec3 &mx) const
{
    const long n = coll.GetNumVertexOfPolygon1();
    const KxVec3 *p = coll.GetVertexListOfPolygon1();
    for (long i = 0; i < n; ++i) {
        if (KxCheckInsideBoundingBox3(p[i], mn, mx) == KXTRUE) {
            return KXTRUE;
        }
    }
    const KxVec3 corner[8] = {{mn.x, mn.y, mn.z}, {mx.x, mn.y, mn.z}, {mx.x, mx.y, mn.z}, {mn.x, mx.y, mn.z},
                              {mn.x, mn.y, mx.z}, {mx.x, mn.y, mx.z}, {mx.x, mx.y, mx.z}, {mn.x, mx.y, mx.z}};
    static const int faceIdx[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    // The tester keeps a pointer to its second polygon; the faces live in this call only, so
    // the tester is left holding no face of it.
    KXBOOL hit = KXFALSE;
    for (int f = 0; f < 6 && hit != KXTRUE; ++f) {
        const KxVec3 face[4] = {corner[faceIdx[f][0]], corner[faceIdx[f][1]], corner[faceIdx[f][2]], corner[faceIdx[f][3]]};
        coll.SetPolygon2(4, face);
        hit = coll.CheckCollision();
    }
    return hit;
}

template <class T>
const KxOctreeNode<T> *KxOctreeNode<T>::Seek(KxVec3 &leafMin, KxVec3 &leafMax, const KxVec3 &p, const KxVec3 &mn, const KxVec3 &mx) const
{
    if (KxCheckInsideBoundingBox3(p, mn, mx) != KXTRUE) {
        return nullptr;
    }
    const KxOctreeNode *node = this;
    KxVec3 lo = mn, hi = mx;
    while (node->children != nullptr) {
        const KxVec3 c = (lo + hi) * 0.5;
        const int idx = (c.x <= p.x ? 1 : 0) + (c.y <= p.y ? 2 : 0) + (c.z <= p.z ? 4 : 0);
        KxVec3 cMin, cMax;
        ChildBox(cMin, cMax, idx, lo, hi);
        lo = cMin;
        hi = cMax;
        node = &node->children[idx];
    }
    leafMin = lo;
    leafMax = hi;
    return node;
}

template <class T>
void KxOctreeNode<T>::DeallocateNode(void)
{
    delete[] children;  // each child frees its own subtree first
    children = nullptr;
}

template <class T>
KXRESULT KxOctree<T>::TraverseFunc(KxOctreeNode<T> *, const KxVec3 &, const KxVec3 &, int, int)
{
    KxErrOut("KxOctree::TraverseFunc()\n");
    KxErrOut("  This function must be overrided.\n");
    return KXOK;
}

template <class T>
KXRESULT KxOctree<T>::CallTraverse(KXBOOL leavesOnly, KxOctreeNode<T> *node, const KxVec3 &mn, const KxVec3 &mx, int a, int b)
{
    if (node == nullptr) {
        return KXOK;
    }
    if ((leavesOnly != KXTRUE || node->children == nullptr) && TraverseFunc(node, mn, mx, a, b) != KXOK) {
        return KXERR;
    }
    if (node->children != nullptr) {
        for (int c = 0; c < 8; ++c) {
            KxVec3 cMin, cMax;
            KxOctreeNode<T>::ChildBox(cMin, cMax, c, mn, mx);
            if (CallTraverse(leavesOnly, &node->children[c], cMin, cMax, a, b) != KXOK) {
                return KXERR;
            }
        }
    }
    return KXOK;
}

template <class T>
void KxOctree<T>::Release(void)
{
    delete root;
    root = nullptr;
}

#endif
