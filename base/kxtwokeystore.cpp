/*
 * Adapts the two-word store core to unordered pairs by sorting the two values before each add,
 * delete and test, so that both orders reach the core as the same words.
 */
#include "base/kxtwokeystore.h"

namespace {
struct OrderedPair {
    OrderedPair(unsigned int a, unsigned int b)
    {
        // (7, 3) and (3, 7) both become {3, 7}; equal values simply fill both words.
        word[0] = (a < b ? a : b);
        word[1] = (a < b ? b : a);
    }
    unsigned int word[2];
};
}  // namespace

KxTwoKeyStore::KxTwoKeyStore(int tableSize) : KxKeyStoreCore<2>(tableSize) {}

KXRESULT KxTwoKeyStore::AddKey(unsigned int key0, unsigned int key1)
{
    // The temporary pair lives until the full call ends, so its word array stays valid throughout
    // AddWords.
    return AddWords(OrderedPair(key0, key1).word);
}

KXRESULT KxTwoKeyStore::AddKey(const unsigned int key[2])
{
    return AddKey(key[0], key[1]);
}

KXRESULT KxTwoKeyStore::DeleteKey(unsigned int key0, unsigned int key1)
{
    return DeleteWords(OrderedPair(key0, key1).word);
}

KXRESULT KxTwoKeyStore::DeleteKey(const unsigned int key[2])
{
    return DeleteKey(key[0], key[1]);
}

KXBOOL KxTwoKeyStore::IsIncluded(unsigned int key0, unsigned int key1) const
{
    return IsIncludedWords(OrderedPair(key0, key1).word);
}

KXBOOL KxTwoKeyStore::IsIncluded(const unsigned int key[2]) const
{
    return IsIncluded(key[0], key[1]);
}

void KxTwoKeyStore::GetKey(unsigned int key[2], const KeyPointer &pointer) const
{
    const unsigned int *words = GetWords(pointer);
    key[0] = words[0];
    key[1] = words[1];
}
