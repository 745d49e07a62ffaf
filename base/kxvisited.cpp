/*
 * Keeps keys inline until the 17th, then in a table; a nonzero nTableKey tells Add, IsIncluded and
 * GetN which of the two is in force.
 */
#include "base/kxvisited.h"

// Linear probing from the key's multiplicative hash; the table is never full.
long KxVisited::FindSlot(unsigned int key) const
{
    const long mask = (long)table.GetN() - 1;
    long i = (long)((key * 2654435761u) & (unsigned int)mask);
    // The used bit sits above the 32 key bits, so key 0 is stored nonzero and differs from an
    // empty slot.
    while (table[i] != 0 && (unsigned int)table[i] != key) {
        i = (i + 1) & mask;
    }
    return i;
}

KXRESULT KxVisited::Rehash(long capacity)
{
    KxArray<unsigned long long> old;
    old.MoveFrom(table);
    // The old slots wait in a second array, so a failed allocation can put them back.
    if (table.Alloc(capacity, KXFALSE) != KXOK) {
        table.MoveFrom(old);
        return KXERR;
    }
    for (unsigned long long &slot : table) {
        slot = 0;
    }
    for (const unsigned long long slot : old) {
        if (slot != 0) {
            table[FindSlot((unsigned int)slot)] = slot;
        }
    }
    return KXOK;
}

KXRESULT KxVisited::Add(unsigned int key)
{
    if (IsIncluded(key) == KXTRUE) {
        return KXERR;
    }
    if (nTableKey == 0 && nInlineKey < nInline) {
        inlineKey[nInlineKey++] = key;
        return KXOK;
    }
    // The 17th key finds 0 < 34 and gets 64 slots; the 33rd finds 64 < 66 and doubles them to 128.
    if ((long)table.GetN() < 2 * (nTableKey + nInlineKey + 1)) {
        if (Rehash(table.GetN() == 0 ? 4 * nInline : 2 * (long)table.GetN()) != KXOK) {
            return KXERR;
        }
        // Inline keys move only after Rehash succeeded, so failure leaves them in force.
        for (int i = 0; i < nInlineKey; ++i) {
            table[FindSlot(inlineKey[i])] = used | inlineKey[i];
        }
        nTableKey += nInlineKey;
        nInlineKey = 0;
    }
    table[FindSlot(key)] = used | key;
    ++nTableKey;
    return KXOK;
}

KXBOOL KxVisited::IsIncluded(unsigned int key) const
{
    if (0 < nTableKey) {
        return (table[FindSlot(key)] != 0 ? KXTRUE : KXFALSE);
    }
    for (int i = 0; i < nInlineKey; ++i) {
        if (inlineKey[i] == key) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

long long KxVisited::GetN() const
{
    return (0 < nTableKey ? nTableKey : nInlineKey);
}

void KxVisited::CleanUp()
{
    nInlineKey = 0;
    nTableKey = 0;
    table.CleanUp();
}
