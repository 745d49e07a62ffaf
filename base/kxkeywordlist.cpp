#include "base/kxkeywordlist.h"

#include <cstring>

#include "base/kxquicksort.h"

KxKeyWordList::KxKeyWordList() {}

void KxKeyWordList::Initialize()
{
    records.CleanUp();
    sorted.Set(0, nullptr);
    sortedText.Set(0, nullptr);
    sortedId.Set(0, nullptr);
    byId.Set(0, nullptr);
    nKeyWord = 0;
}

KXRESULT KxKeyWordList::MakeList(const char *const words[], const int64_t attributes[])
{
    Initialize();
    int n = 0;
    while (words != nullptr && words[n] != nullptr) {
        ++n;
    }
    return AddSorted(n, words, attributes);
}

KXRESULT KxKeyWordList::AddKeyWord(int n, const char *const words[], const int64_t attributes[])
{
    return AddSorted(n, words, attributes);
}

KXRESULT KxKeyWordList::AddKeyWord(int n, const KxString words[], const int64_t attributes[])
{
    KxArray<const char *> texts;
    if (texts.Alloc(0 < n ? n : 0, KXFALSE) != KXOK) {
        return KXERR;
    }
    for (int i = 0; i < n; ++i) {
        texts[i] = words[i].Txt();
    }
    return AddSorted(n, texts.GetArray(), attributes);
}

// Makes records for n words with ids after the present ones, sorts them by word and merges
// them with the present sorted records; a new word equal to a present one goes first. All
// storage is had before the table changes, and records made before a failure are taken
// back, so KXERR leaves the table as it was.
KXRESULT KxKeyWordList::AddSorted(int n, const char *const texts[], const int64_t attributes[])
{
    if (n <= 0) {
        return KXOK;
    }
    const long total = sorted.GetN() + n, formerById = byId.GetN();
    KxArray<const char *> newTexts, mergedText;
    KxArray<const KxKeyWord *> newRecords, merged;
    KxArray<int> mergedId;
    if (newTexts.Alloc(n, KXFALSE) != KXOK || newRecords.Alloc(n, KXFALSE) != KXOK || merged.Alloc(total, KXFALSE) != KXOK ||
        mergedText.Alloc(total, KXFALSE) != KXOK || mergedId.Alloc(total, KXFALSE) != KXOK) {
        return KXERR;
    }
    KxArray<KxListItem<KxKeyWord> *> made;
    if (made.Alloc(n, KXFALSE) != KXOK) {
        return KXERR;
    }
    for (int i = 0; i < n; ++i) {
        KxListItem<KxKeyWord> *item = records.Create();
        made[i] = item;
        if (item == nullptr || item->value.word.Set(texts[i]) != KXOK || byId.AppendItem(&item->value) != KXOK) {
            for (int k = 0; k <= i; ++k) {
                if (made[k] != nullptr) {
                    records.Delete(made[k]);
                }
            }
            byId.Alloc(formerById, KXTRUE);
            return KXERR;
        }
        KxKeyWord &record = item->value;
        record.id = nKeyWord + i;
        record.attribute = (attributes != nullptr ? attributes[i] : 0);
        newTexts[i] = record.word.Txt();
        newRecords[i] = &record;
    }
    nKeyWord += n;
    if (2 <= n) {
        KxQuickSortString(n, newTexts.GetArray(), newRecords.GetArray(), KXFALSE);
    }
    long i = 0, j = 0, d = 0;
    while (i < sorted.GetN() && j < n) {
        if (std::strcmp(sorted[i]->word.Txt(), newTexts[j]) < 0) {
            merged[d++] = sorted[i++];
        } else {
            merged[d++] = newRecords[j++];
        }
    }
    while (i < sorted.GetN()) {
        merged[d++] = sorted[i++];
    }
    while (j < n) {
        merged[d++] = newRecords[j++];
    }
    for (long k = 0; k < total; ++k) {
        mergedText[k] = merged[k]->word.Txt();
        mergedId[k] = merged[k]->id;
    }
    sorted.MoveFrom(merged);
    sortedText.MoveFrom(mergedText);
    sortedId.MoveFrom(mergedId);
    return KXOK;
}

int KxKeyWordList::GetN() const
{
    return nKeyWord;
}

// Bisection for the first word not below the given one: about log2(count) + 1 whole-word
// comparisons, with no early exit to mispredict.
int KxKeyWordList::FindIndex(const char *word) const
{
    if (word == nullptr) {
        return -1;
    }
    const char *const *text = sortedText.GetArray();
    long first = 0, length = nKeyWord;
    while (0 < length) {
        const long half = length / 2;
        if (std::strcmp(text[first + half], word) < 0) {
            first += half + 1;
            length -= half + 1;
        } else {
            length = half;
        }
    }
    return (first < nKeyWord && std::strcmp(text[first], word) == 0 ? sortedId[first] : -1);
}

int KxKeyWordList::GetId(const char *word) const
{
    return FindIndex(word);
}

const char *KxKeyWordList::GetString(int id) const
{
    return (0 <= id && id < nKeyWord ? byId[id]->word.Txt() : nullptr);
}

int64_t KxKeyWordList::GetAttribute(int id) const
{
    return (0 <= id && id < nKeyWord ? byId[id]->attribute : -1);
}
