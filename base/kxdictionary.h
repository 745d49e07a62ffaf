#ifndef KX_BASE_KXDICTIONARY_H
#define KX_BASE_KXDICTIONARY_H

#include "base/kxdefs.h"
#include "base/kxfixedlengthtomultihashtable.h"
#include "base/kxlistcontainer.h"
#include "base/kxnocopyable.h"
#include "base/kxstring.h"

// Map from words to values. Records live in a list whose items never move; a hash table
// files them under a hash of the word computed without allocation, and whole words are
// compared only within one hash. Case-sensitive by default; a case-insensitive dictionary
// folds the ASCII letters a to z to capitals. One thread at a time.
template <class WordType, class ValueType>
class KxDictionary : public KxNoCopyable {
public:
    struct KeyWord {
        WordType word;
        ValueType value;
    };

    KxDictionary();   // empty, case-sensitive
    ~KxDictionary();  // removes every word

    KXRESULT AddWord(const char *word, const ValueType &value);  // KXERR when the word is present
    KeyWord *FindKeyWord(const char *word);                      // the word's record, or null
    const KeyWord *FindKeyWord(const char *word) const;          // the word's record, or null
    KXRESULT DeleteWord(const char *word);                       // KXERR when the word is absent
    unsigned int CalculateHashKey(const char *word) const;       // the word's 32-bit hash
    void CleanUp();                                              // removes every word
    void SetCaseSensitivity(KXBOOL caseSensitive);               // set while the dictionary is empty
    long long GetN() const;                                      // number of words

private:
    typedef KxListItem<KeyWord> Item;
    int FoldedChar(char c) const;  // the byte as compared and hashed
    bool IsSameWord(const char *a, const char *b) const;
    Item *FindItem(const char *word) const;

    KxListAllocator<KeyWord> allocator{128};
    KxListContainer<KeyWord> list{allocator};
    KxFixedLengthToMultiHashTable<Item *, 1, 1> table{16};  // word hash -> records with that hash
    KXBOOL caseSensitive = KXTRUE;
};

template <class WordType, class ValueType>
KxDictionary<WordType, ValueType>::KxDictionary()
{
}

template <class WordType, class ValueType>
KxDictionary<WordType, ValueType>::~KxDictionary()
{
    CleanUp();
}

template <class WordType, class ValueType>
int KxDictionary<WordType, ValueType>::FoldedChar(char c) const
{
    if (caseSensitive != KXTRUE && 'a' <= c && c <= 'z') {
        c = (char)(c - 'a' + 'A');
    }
    return (signed char)c;
}

// Sum over groups of five characters of the group's codes read as base-29 digits; the
// code of position j is the character modulo the j-th of ten primes.
template <class WordType, class ValueType>
unsigned int KxDictionary<WordType, ValueType>::CalculateHashKey(const char *word) const
{
    static const unsigned int prime[10] = {11, 13, 17, 19, 23, 29, 31, 37, 41, 43};
    unsigned int hash = 0, group = 0;
    for (int j = 0; word[j] != 0; ++j) {
        const unsigned int code = (unsigned int)FoldedChar(word[j]) % prime[j % 10];
        if (j % 5 == 0) {
            hash += group;
            group = code;
        } else {
            group = group * 29 + code;
        }
    }
    return hash + group;
}

template <class WordType, class ValueType>
bool KxDictionary<WordType, ValueType>::IsSameWord(const char *a, const char *b) const
{
    for (; *a != 0 && *b != 0; ++a, ++b) {
        if (FoldedChar(*a) != FoldedChar(*b)) {
            return false;
        }
    }
    return *a == *b;
}

template <class WordType, class ValueType>
typename KxDictionary<WordType, ValueType>::Item *KxDictionary<WordType, ValueType>::FindItem(const char *word) const
{
    if (word == nullptr) {
        return nullptr;
    }
    const unsigned int hash = CalculateHashKey(word);
    const auto *items = table.FindElement(1, &hash);
    if (items != nullptr) {
        for (Item *item : *items) {
            if (IsSameWord(item->value.word.Txt(), word)) {
                return item;
            }
        }
    }
    return nullptr;
}

template <class WordType, class ValueType>
KXRESULT KxDictionary<WordType, ValueType>::AddWord(const char *word, const ValueType &value)
{
    if (word == nullptr || FindItem(word) != nullptr) {
        return KXERR;
    }
    Item *item = list.Create();
    if (item == nullptr) {
        return KXERR;
    }
    item->value.word.Set(word);
    item->value.value = value;
    const unsigned int hash = CalculateHashKey(word);
    if (table.AddElement(1, &hash, item) != KXOK) {
        list.Delete(item);
        return KXERR;
    }
    return KXOK;
}

template <class WordType, class ValueType>
typename KxDictionary<WordType, ValueType>::KeyWord *KxDictionary<WordType, ValueType>::FindKeyWord(const char *word)
{
    Item *item = FindItem(word);
    return (item != nullptr ? &item->value : nullptr);
}

template <class WordType, class ValueType>
const typename KxDictionary<WordType, ValueType>::KeyWord *KxDictionary<WordType, ValueType>::FindKeyWord(const char *word) const
{
    const Item *item = FindItem(word);
    return (item != nullptr ? &item->value : nullptr);
}

template <class WordType, class ValueType>
KXRESULT KxDictionary<WordType, ValueType>::DeleteWord(const char *word)
{
    Item *item = FindItem(word);
    if (item == nullptr) {
        return KXERR;
    }
    const unsigned int hash = CalculateHashKey(word);
    table.DeleteElement(1, &hash, item);
    list.Delete(item);
    return KXOK;
}

template <class WordType, class ValueType>
void KxDictionary<WordType, ValueType>::CleanUp()
{
    table.PrepareTable(16);
    list.CleanUp();
}

template <class WordType, class ValueType>
void KxDictionary<WordType, ValueType>::SetCaseSensitivity(KXBOOL caseSensitive)
{
    this->caseSensitive = caseSensitive;
}

template <class WordType, class ValueType>
long long KxDictionary<WordType, ValueType>::GetN() const
{
    return list.GetN();
}

#endif
