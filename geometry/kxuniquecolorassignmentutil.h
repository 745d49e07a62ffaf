#ifndef KX_GEOMETRY_KXUNIQUECOLORASSIGNMENTUTIL_H
#define KX_GEOMETRY_KXUNIQUECOLORASSIGNMENTUTIL_H

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"

// Hands out colours that are easy to tell apart, for marking groups or regions: a fixed
// palette of twelve first, then colours made up to fall into the widest gaps between the
// red, green and blue values already in the table. GetUnused does not take the colour;
// callers pair it with Use. An operation that adds a colour answers KXERR when the table
// cannot grow, and the table stays as it was.
class KxUniqueColorAssignmentUtil {
public:
    class ColorInfo {
    public:
        KxColor color;  // the colour
        KXBOOL used;    // KXTRUE once the colour has been taken
    };

    KxUniqueColorAssignmentUtil();  // the twelve palette colours, none used

    KXRESULT UseBlack(void);                            // puts black, not used, at the front of the table
    KXRESULT UseWhite(void);                            // puts white, not used, at the front of the table
    void ClearUsed(void);                               // every colour becomes not used
    void Use(const KxColor &col);                       // marks every entry equal to col in all four channels
    const ColorInfo *FindUnused(void) const;            // the first entry not used, or null
    KXRESULT GetUnused(KxColor &col);                   // the first colour not used, else a new one (MakeNewColor)
    KXRESULT MakeNewColor(KxColor &col);                // appends a colour in the widest gaps and gives it
    int GetMaximumSpacing(KxArray<int> &values) const;  // sorts values; the middle of the widest gap, 0 for fewer than two

private:
    KXRESULT InsertAtFront(int r, int g, int b);

    KxArray<ColorInfo, 16> colorTable;  // the colours in the order they are handed out; the palette fits the inline room
};

#endif
