#ifndef KX_BASE_KXKEYSTORE_H
#define KX_BASE_KXKEYSTORE_H

#include "base/kxkeystorecore.h"

// Hash set of unsigned 32-bit keys (sets of search keys, node keys). The bucket of key k
// is k modulo the table size; the first Add into a store without a table makes one bucket.
// Iterate with NullifyPointer, then FindNextKey until KXERR, reading GetKey after each
// KXOK; the store must not change during an iteration. One thread changes a store at a time.
class KxKeyStore : public KxKeyStoreCore<1> {
public:
    explicit KxKeyStore(long long tableSize = 16);  // that many empty buckets; none for 0

    KXRESULT Add(unsigned int key);                        // adds the key; KXERR when present
    KXRESULT AddKey(unsigned int key);                     // adds the key; KXERR when present
    KXRESULT Delete(unsigned int key);                     // removes the key; KXERR when absent
    KXRESULT DeleteKey(unsigned int key);                  // removes the key; KXERR when absent
    KXBOOL IsIncluded(unsigned int key) const;             // the key is present
    void CleanUpThin();                                    // empties every bucket without freeing the bucket arrays
    unsigned int GetKey(const KeyPointer &pointer) const;  // the key at a valid position
};

#endif
