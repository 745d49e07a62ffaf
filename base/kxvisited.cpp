#include "base/kxvisited.h"

KXRESULT KxVisited::Add(unsigned int key)
{
    if (KXTRUE == IsIncluded(key)) {
        return KXERR;
    }
    if (0 == tree.GetN() && nInlineKey < nInline) {
        inlineKey[nInlineKey++] = key;
        return KXOK;
    }
    for (int i = 0; i < nInlineKey; ++i) {
        if (-1 == tree.Insert(inlineKey[i], 0)) {
            return KXERR;
        }
    }
    nInlineKey = 0;
    return (-1 != tree.Insert(key, 0) ? KXOK : KXERR);
}

KXBOOL KxVisited::IsIncluded(unsigned int key) const
{
    if (0 < tree.GetN()) {
        return (-1 != tree.FindNode(key) ? KXTRUE : KXFALSE);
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
    return (0 < tree.GetN() ? tree.GetN() : nInlineKey);
}

void KxVisited::CleanUp()
{
    nInlineKey = 0;
    tree.CleanUp();
}
