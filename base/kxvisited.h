#ifndef KX_BASE_KXVISITED_H
#define KX_BASE_KXVISITED_H

#include "base/kxarray.h"
#include "base/kxdefs.h"

// Set of visited items of one mesh, by search key. Up to 16 keys live in a plain array
// searched linearly (no allocation for the common small case); the 17th key moves every
// key into an open-addressing hash table, kept at most half full, which then serves all
// tests and insertions. A table that cannot grow leaves the set as it was.
class KxVisited {
public:
    KXRESULT Add(unsigned int key);             // marks the key visited; KXERR when it already was or cannot be stored
    KXBOOL IsIncluded(unsigned int key) const;  // the key was visited
    long long GetN() const;                     // number of keys
    void CleanUp();                             // forgets every key

private:
    enum { nInline = 16 };
    static const unsigned long long used = 1ULL << 32;  // marks a slot that holds a key
    long FindSlot(unsigned int key) const;              // the key's slot, or the empty slot where it would go
    KXRESULT Rehash(long capacity);                     // the table anew at a power-of-two capacity

    unsigned int inlineKey[nInline];
    int nInlineKey = 0;                 // keys in inlineKey while the table is empty
    KxArray<unsigned long long> table;  // key | used per slot, 0 when empty; no slots before the 17th key
    long nTableKey = 0;                 // keys in the table
};

#endif
