#ifndef KX_GUI_WZGUICOLORPALETTE_H
#define KX_GUI_WZGUICOLORPALETTE_H

#include "base/kxcolor.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextoutputstream.h"
#include "gui/wzguidialogitem.h"

class WzGuiColorDialog;

// The colour chooser item of a dialog: a current colour of three integer components and a
// palette of 16 colours. The full form shows three component fields (letter, value, up and
// down arrows) and a swatch in one row and, optionally, a band of the 16 palette cells
// below; the compact form shows the label and the swatch. Arrows step a component (held
// arrows repeat after 400 ms, then every 100 ms), a cell copies its colour into the current
// one, UP and DOWN step the focused component and LEFT and RIGHT choose it. The dialog
// hears OnColorPaletteChange. The palette saves to and loads from a text file of the lines
// "S r g b" (the current colour) and "Cnn r g b" (palette entry nn). Components are stored
// as read from a file, not limited, and limited to 0 to 255 wherever a colour is made of
// them. Main thread only.
class WzGuiColorPalette : public WzGuiDialogItem {
public:
    WzGuiColorPalette();
    ~WzGuiColorPalette();                 // deletes its colour dialog
    void Initialize(WzGuiDialog *owner);  // white, the default palette, step 1, both parts shown

    // Colours.
    void SetColor(const KxColor &col);  // no notification, no redraw
    KxColor GetColor(void) const;       // limited to 0 to 255, opaque
    const KxColor &GetColor(KxColor &col) const;
    void SetPalette(int index, const KxColor &col);            // index 0 to 15, others ignored
    const KxColor &GetPalette(KxColor &col, int index) const;  // white outside 0 to 15
    void GetComponents(int rgbOut[3]) const;                   // as stored, not limited
    void GetPaletteComponents(int entry[3], int index) const;  // as stored; untouched outside 0 to 15
    int GetFocusComponent(void) const { return focusComponent; }
    int GetComponentStep(void) const { return componentStep; }
    KXBOOL HasColorButton(void) const { return hasColorButton; }
    KXBOOL HasComponentBar(void) const { return hasComponentBar; }
    void InvokeOnColorPaletteChange(void);  // redraw request, then OnColorPaletteChange

    // Geometry (window pixels, corners included).
    void GetRedRect(int &rx0, int &ry0, int &rx1, int &ry1) const;
    void GetGreenRect(int &rx0, int &ry0, int &rx1, int &ry1) const;
    void GetBlueRect(int &rx0, int &ry0, int &rx1, int &ry1) const;
    void GetComponentRect(int &rx0, int &ry0, int &rx1, int &ry1, int component) const;  // empty without the bar or for no component 0 to 2
    void GetColorRect(int &rx0, int &ry0, int &rx1, int &ry1) const;                     // the swatch
    void GetPaletteRect(int &rx0, int &ry0, int &rx1, int &ry1) const;                   // the band of cells

    // The palette file. Reading takes the lines in any order; lines that are not S or C
    // lines with three values are skipped, and S or C lines whose index or values cannot be
    // used are skipped with a message naming the line. Loading neither notifies nor redraws.
    KXRESULT SaveFile(KxTextOutputStream &out) const;  // KXERR when a write failed
    KXRESULT SaveFile(const char *fileName) const;     // KXERR when it cannot be written
    KXRESULT LoadFile(KxTextInputStream &in);          // KXOK
    KXRESULT LoadFile(const char *fileName);           // KXERR (colours unchanged) when it cannot be opened

    // Item operations.
    void Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol,
              const KxColor &frameCol) const override;
    KXBOOL KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) override;
    void LButtonDown(int mx, int my) override;
    void LButtonUp(int mx, int my) override;  // on the swatch (the whole compact item): opens the colour dialog
    WzGuiColorDialog *GetColorDialog(void) const { return colorDialog; }
    void SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my) override;

private:
    friend class WzGuiDialog;

    void Notify(void);
    void Step(int component, bool up);  // one step, limited to 0 to 255
    int ComponentRowTop(void) const;
    KXBOOL OnArrow(int component, int mx, int my, KXBOOL &up, KXBOOL &down) const;
    KXRESULT Load(KxTextInputStream &in, const char *fileName);

    int rgb[3];                     // current colour, as stored
    int componentStep;              // one arrow or key step
    int palette[16][3];             // the palette colours
    KXBOOL arrowHighlight[3][2];    // per component: pointer over the upper, over the lower arrow
    KXBOOL hasComponentBar;         // the three component fields are shown
    KXBOOL hasColorButton;          // the band of palette cells is shown
    unsigned int nextRepeatClock;   // a held arrow steps again after this GUI clock
    int focusComponent;             // 0 red, 1 green, 2 blue
    WzGuiColorDialog *colorDialog;  // owned, made at the first swatch click and kept
};

#endif
