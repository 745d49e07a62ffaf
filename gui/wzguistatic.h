#ifndef KX_GUI_WZGUISTATIC_H
#define KX_GUI_WZGUISTATIC_H

#include "gui/wzguidialogitem.h"

// A line or block of text, or a picture, that takes no input: captions, messages, status
// lines, banners. Its text is rendered into its picture when the text or the colour
// changes; drawing only copies the picture.
class WzGuiStatic : public WzGuiDialogItem {
public:
    WzGuiStatic();
    void Initialize(WzGuiDialog *owner);  // frame and fill on, not a tab stop, the default colours

    void SetText(const wchar_t *text);  // re-renders and resizes in place
    void SetText(const char *text);
    void GetText(KxWString &text) const;
    void GetText(KxString &text) const;
    KxString GetText(void) const;
    KxWString GetWText(void) const;
    void SetFgColor(const KxColor &col);  // re-renders
    const KxColor &GetFgColor(void) const { return fgCol; }
    void SetDrawFrame(KXBOOL sw) { drawFrame = sw; }
    KXBOOL GetDrawFrame(void) const { return drawFrame; }
    void SetFill(KXBOOL sw) { fill = sw; }
    KXBOOL GetFill(void) const { return fill; }
    // Where the text's colour would not stand out from the background it is drawn on (a
    // contrast below 2.5 to 1), a fill of its own: dark grey behind light text, light grey
    // behind dark text; otherwise the item is left as it is. KXTRUE when a backing was given.
    KXBOOL KeepReadableOn(const KxColor &background);
    const KxColor &GetFillColor(void) const { return fillCol; }
    void RenderOwnText(void);

    void Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol,
              const KxColor &frameCol) const override;

private:
    friend class WzGuiDialog;

    KXBOOL drawFrame;  // the item's frame
    KXBOOL fill;       // fillCol behind the picture
    KxColor fillCol;   // 50 % grey unless a backing was given
    KxColor fgCol;     // of its own text
    KxColor bgCol;     // handed to the renderer with it
};

#endif
