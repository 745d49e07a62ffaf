#ifndef KX_GUI_WZGUISTATUSBAR_H
#define KX_GUI_WZGUISTATUSBAR_H

#include "base/kxcolor.h"
#include "base/kxsegmentedarray.h"
#include "base/kxstring.h"
#include "gui/wzguiobject.h"

// A one-line strip of equal cells, each showing one text, rendered into a picture when it
// is set. The canvas stretches a bar to the window width before drawing it at the top
// (under the main menu) or at the bottom. Main thread only.
class WzGuiStatusBar : public WzGuiObject {
public:
    // One cell: its text and the text's picture.
    class Cell : public WzGuiObject {
    public:
        Cell() = default;
        Cell(const Cell &) = default;
        Cell &operator=(const Cell &) = default;
        KxWString str;
        WzGuiBitmapType bmp;
    };

    WzGuiStatusBar();
    void CleanUp(void);               // no cells, height 0, grey background; the width stays
    void Make(int nCell, int width);  // nCell empty cells, one character high plus 8, the default background
    void SetWidth(int width);         // a redraw request only when it changes
    int GetWidth(void) const { return wid; }
    int GetHeight(void) const { return hei; }
    long GetNumCell(void) const { return (long)cell.GetN(); }
    const KxColor &GetBackgroundColor(void) const { return bgCol; }
    void SetBackgroundColor(const KxColor &col);  // a redraw request only when it differs

    KXBOOL SetString(long index, const wchar_t *text);       // KXFALSE outside the cells; the same text is not rendered again
    KXBOOL SetString(long index, const char *text);          // UTF-8
    KxWString &GetString(KxWString &str, long index) const;  // empty outside the cells
    KxString &GetString(KxString &str, long index) const;    // UTF-8
    void ClearStringAll(void);                               // every text empty

    void Show(int y) const;  // top edge at y
    virtual void SetNeedRedraw(KXBOOL sw) { needRedraw = sw; }
    virtual KXBOOL NeedRedraw(void) const { return needRedraw; }

private:
    static void Render(Cell &c);

    int wid, hei;                    // pixels
    KxSegmentedArray<Cell, 3> cell;  // left to right, segments of 8
    KxColor bgCol;
    mutable KXBOOL needRedraw;  // cleared when drawn
};

#endif
