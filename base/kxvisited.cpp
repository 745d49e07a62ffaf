#include "base/kxvisited.h"

KXRESULT KxVisited::Add(unsigned int key)
{
    if (IsIncluded(key) == KXTRUE) {
        return KXERR;
    }
    if (tree.GetN() == 0 && nInlineKey < nInline) {
        inlineKey[nInlineKey++] = key;
        return KXOK;
    }
    for (int i = 0; i < nInlineKey; ++i) {
        if (tree.Insert(inlineKey[i], 0) == -1) {
            return KXERR;
        }
    }
    nInlineKey = 0;
    return (tree.Insert(key, 0) != -1 ? KXOK : KXERR);
}

KXBOOL KxVisited::IsIncluded(unsigned int key) const
{
    if (0 < tree.GetN()) {
        return (tree.FindNode(key) != -1 ? KXTRUE : KXFALSE);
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
