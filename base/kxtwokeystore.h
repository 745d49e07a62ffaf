#ifndef KX_BASE_KXTWOKEYSTORE_H
#define KX_BASE_KXTWOKEYSTORE_H

#include "base/kxkeystorecore.h"

// Hash set of unordered pairs of unsigned 32-bit keys (edges as vertex-key pairs): (a, b)
// and (b, a) are one key, stored smaller first. The bucket of a pair is the wrapped sum of
// its two values modulo the table size. Iteration as KxKeyStore's.
class KxTwoKeyStore : public KxKeyStoreCore<2> {
public:
    explicit KxTwoKeyStore(int tableSize = 16);  // that many empty buckets; none for 0

    KXRESULT AddKey(unsigned int key0, unsigned int key1);              // adds the pair; KXERR when present
    KXRESULT AddKey(const unsigned int key[2]);                         // adds the pair; KXERR when present
    KXRESULT DeleteKey(unsigned int key0, unsigned int key1);           // removes the pair; KXERR when absent
    KXRESULT DeleteKey(const unsigned int key[2]);                      // removes the pair; KXERR when absent
    KXBOOL IsIncluded(unsigned int key0, unsigned int key1) const;      // the pair is present, in either order
    KXBOOL IsIncluded(const unsigned int key[2]) const;                 // the pair is present, in either order
    void GetKey(unsigned int key[2], const KeyPointer &pointer) const;  // the pair at a valid position, smaller first
};

#endif
