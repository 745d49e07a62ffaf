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
    void RenderOwnText(void);

    void Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol,
              const KxColor &frameCol) const override;

private:
    friend class WzGuiDialog;

    KXBOOL drawFrame;  // the item's frame
    KXBOOL fill;       // 50 % grey behind the picture
    KxColor fgCol;     // of its own text
    KxColor bgCol;     // handed to the renderer with it
};

#endif
