#ifndef KX_BASE_KXVISITED_H
#define KX_BASE_KXVISITED_H

#include "base/kxavltree.h"
#include "base/kxdefs.h"

// Set of visited items of one mesh, by search key. Up to 16 keys live in a plain array
// searched linearly (no allocation for the common small case); the 17th key moves every
// key into a balanced tree, which then serves all tests and insertions.
class KxVisited {
public:
    KXRESULT Add(unsigned int key);             // marks the key visited; KXERR when it already was
    KXBOOL IsIncluded(unsigned int key) const;  // the key was visited
    long long GetN() const;                     // number of keys
    void CleanUp();                             // forgets every key

private:
    enum { nInline = 16 };
    unsigned int inlineKey[nInline];
    int nInlineKey = 0;                  // keys in inlineKey while the tree is empty
    KxAVLTree<unsigned int, char> tree;  // every key once more than 16 were added
};

#endif
