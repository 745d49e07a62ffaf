/*
 * Treats each key as an array of one word, passed by address to the shared bucket code, which does
 * the searching and resizing.
 */
#include "base/kxkeystore.h"

KxKeyStore::KxKeyStore(long long tableSize) : KxKeyStoreCore<1>(tableSize) {}

KXRESULT KxKeyStore::Add(unsigned int key)
{
    return AddWords(&key);
}

KXRESULT KxKeyStore::AddKey(unsigned int key)
{
    return AddWords(&key);
}

KXRESULT KxKeyStore::Delete(unsigned int key)
{
    return DeleteWords(&key);
}

KXRESULT KxKeyStore::DeleteKey(unsigned int key)
{
    return DeleteWords(&key);
}

KXBOOL KxKeyStore::IsIncluded(unsigned int key) const
{
    return IsIncludedWords(&key);
}

void KxKeyStore::CleanUpThin()
{
    // No shrink test runs here, so the table size stays as well.
    EmptyBuckets();
}

unsigned int KxKeyStore::GetKey(const KeyPointer &pointer) const
{
    // The position is not tested: after NullifyPointer bucket is -1, so FindNextKey must return
    // KXOK first.
    return *GetWords(pointer);
}
