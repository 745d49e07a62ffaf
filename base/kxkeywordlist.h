#ifndef KX_BASE_KXKEYWORDLIST_H
#define KX_BASE_KXKEYWORDLIST_H

#include <cstdint>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxlistcontainer.h"
#include "base/kxstring.h"

// One keyword of a KxKeyWordList.
struct KxKeyWord {
    int id = 0;             // index of the word in the array it was given in
    int64_t attribute = 0;  // value given beside the word, 0 without one
    KxString word;
};

// Sorted dictionary of a reader's keyword table: GetId maps a whole word to its position in
// the source array, by bisection over the words in byte order (case-sensitive). A word may
// occur twice; a look-up then finds one of its records. Built once, then only read:
// reading from several threads needs no lock.
class KxKeyWordList {
public:
    KxKeyWordList();  // empty table
    KxKeyWordList(const KxKeyWordList &) = delete;
    KxKeyWordList &operator=(const KxKeyWordList &) = delete;

    void Initialize();                                                                            // deletes every keyword
    KXRESULT MakeList(const char *const words[], const int64_t attributes[] = nullptr);           // the words up to a null entry
    KXRESULT AddKeyWord(int n, const char *const words[], const int64_t attributes[] = nullptr);  // n more words
    KXRESULT AddKeyWord(int n, const KxString words[], const int64_t attributes[] = nullptr);     // n more words

    int GetN() const;                       // number of keywords
    int FindIndex(const char *word) const;  // id of the word, -1 when absent
    int GetId(const char *word) const;      // id of the word, -1 when absent
    const char *GetString(int id) const;    // text of an id; null outside 0 to GetN() - 1
    int64_t GetAttribute(int id) const;     // attribute of an id; -1 outside 0 to GetN() - 1

private:
    KXRESULT AddSorted(int n, const char *const texts[], const int64_t attributes[]);

    KxListAllocator<KxKeyWord> allocator{128};
    KxListContainer<KxKeyWord> records{allocator};  // the records, which never move
    int nKeyWord = 0;
    KxArray<const KxKeyWord *> sorted;  // records by word in byte order
    KxArray<const char *> sortedText;   // their texts, side by side for the search
    KxArray<int> sortedId;              // their ids
    KxArray<const KxKeyWord *> byId;    // records by id
};

#endif
