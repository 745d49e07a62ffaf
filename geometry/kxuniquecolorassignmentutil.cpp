/*
 * Keeps a table of colours, each with a used mark, and answers a request for a free colour by
 * scanning the table from the front. The constructor fills it with the palette, and black or white
 * can be put ahead of that. When the scan finds nothing free, a new colour is worked out from the
 * channel values in the table and appended, itself not used. Asking again therefore gives the same
 * colour until Use marks it.
 */
#include "geometry/kxuniquecolorassignmentutil.h"

#include <algorithm>

#include "base/kxmergesort.h"

namespace {

// The row order is the order in which FindUnused meets the colours: six at full strength, then the
// same six darker.
const int palette[12][3] = {{0, 0, 255}, {255, 0, 0}, {255, 0, 255}, {0, 255, 0}, {0, 255, 255}, {255, 255, 0},
                            {0, 0, 128}, {128, 0, 0}, {128, 0, 128}, {0, 128, 0}, {0, 128, 128}, {128, 128, 0}};

KxUniqueColorAssignmentUtil::ColorInfo MakeInfo(int r, int g, int b)
{
    KxUniqueColorAssignmentUtil::ColorInfo info;
    info.color.SetIntRGB(r, g, b);
    info.used = KXFALSE;
    return info;
}

bool SameColor(const KxColor &a, const KxColor &b)
{
    return a.Ri() == b.Ri() && a.Gi() == b.Gi() && a.Bi() == b.Bi() && a.Ai() == b.Ai();
}

}  // namespace

// The palette fits the table's inline room, so making it cannot fail.
KxUniqueColorAssignmentUtil::KxUniqueColorAssignmentUtil()
{
    static_assert(sizeof(palette) / sizeof(palette[0]) <= 16, "the palette fits the table's inline room");
    for (const int *rgb : palette) {
        colorTable.AppendItem(MakeInfo(rgb[0], rgb[1], rgb[2]));  // within the inline room
    }
}

KXRESULT KxUniqueColorAssignmentUtil::UseBlack(void)
{
    return InsertAtFront(0, 0, 0);
}

KXRESULT KxUniqueColorAssignmentUtil::UseWhite(void)
{
    return InsertAtFront(255, 255, 255);
}

void KxUniqueColorAssignmentUtil::ClearUsed(void)
{
    for (ColorInfo &info : colorTable) {
        info.used = KXFALSE;
    }
}

// The loop goes on after a match because UseBlack and UseWhite add without looking for an equal
// entry; a twin left unmarked would be handed out again. A colour that is not in the table changes
// nothing.
void KxUniqueColorAssignmentUtil::Use(const KxColor &col)
{
    for (ColorInfo &info : colorTable) {
        if (SameColor(info.color, col)) {
            info.used = KXTRUE;
        }
    }
}

// The pointer leads into the table itself, so it should not be kept across a call that adds a
// colour.
const KxUniqueColorAssignmentUtil::ColorInfo *KxUniqueColorAssignmentUtil::FindUnused(void) const
{
    for (const ColorInfo &info : colorTable) {
        if (info.used != KXTRUE) {
            return &info;
        }
    }
    return nullptr;
}

KXRESULT KxUniqueColorAssignmentUtil::GetUnused(KxColor &col)
{
    const ColorInfo *info = FindUnused();
    if (info != nullptr) {
        col = info->color;
        return KXOK;
    }
    return MakeNewColor(col);
}

// Each channel takes the middle of the widest gap between that channel's values in the
// table. When the table cannot grow it stays as it was, and col too.
KXRESULT KxUniqueColorAssignmentUtil::MakeNewColor(KxColor &col)
{
    const long n = colorTable.GetN();
    // Copies, because GetMaximumSpacing sorts what it is given and the table must keep its order.
    KxArray<int> reds, greens, blues;
    if (reds.Alloc(n, KXFALSE) != KXOK || greens.Alloc(n, KXFALSE) != KXOK || blues.Alloc(n, KXFALSE) != KXOK) {
        return KXERR;
    }
    for (long i = 0; i < n; ++i) {
        reds[i] = colorTable[i].color.Ri();
        greens[i] = colorTable[i].color.Gi();
        blues[i] = colorTable[i].color.Bi();
    }
    ColorInfo info;
    info.color.SetIntRGB(GetMaximumSpacing(reds), GetMaximumSpacing(greens), GetMaximumSpacing(blues));
    info.used = KXFALSE;
    if (colorTable.AppendItem(info) != KXOK) {
        return KXERR;
    }
    col = info.color;
    return KXOK;
}

// The first of several equally wide gaps wins.
int KxUniqueColorAssignmentUtil::GetMaximumSpacing(KxArray<int> &values) const
{
    const long n = values.GetN();
    if (n < 2) {
        return 0;
    }
    if (KxMergeSort(n, values.GetArray(), nullptr) != KXOK) {
        std::sort(values.begin(), values.end());  // no memory for the merge buffer: sort in place
    }
    long best = 0;
    int bestGap = values[1] - values[0];
    for (long i = 0; i + 1 < n; i++) {
        if (values[i + 1] - values[i] > bestGap) {
            bestGap = values[i + 1] - values[i];
            best = i;
        }
    }
    // With the palette alone a channel holds 0, 128 and 255: the gap of 128 beats the one of 127,
    // and the result is (0 + 128) / 2 = 64. Equal values only make gaps of 0.
    return (values[best] + values[best + 1]) / 2;
}

KXRESULT KxUniqueColorAssignmentUtil::InsertAtFront(int r, int g, int b)
{
    return colorTable.Insert(0, MakeInfo(r, g, b));
}
