#ifndef KX_BASE_KXSTRINGCOMPARER_H
#define KX_BASE_KXSTRINGCOMPARER_H

#include "base/kxstring.h"

// Comparison policy of the search trees for KxString keys: byte by byte, the bytes taken
// as signed 8-bit values, up to the first difference or the end of either string (exact,
// case-sensitive).
class KxStringComparer {
public:
    static bool IsLessThan(const KxString &a, const KxString &b)  // a sorts before b
    {
        return Compare(a.Txt(), b.Txt()) < 0;
    }
    static bool IsEqual(const KxString &a, const KxString &b)  // same text
    {
        return Compare(a.Txt(), b.Txt()) == 0;
    }

private:
    static int Compare(const char *a, const char *b)
    {
        while (*a != 0 && *a == *b) {
            ++a;
            ++b;
        }
        return (int)(signed char)*a - (int)(signed char)*b;
    }
};

#endif
