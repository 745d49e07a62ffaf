#ifndef KX_GUI_WZGUICOLORDIALOG_H
#define KX_GUI_WZGUICOLORDIALOG_H

#include "base/kxcolor.h"
#include "gui/wzguidialog.h"

class WzGuiColorPalette;

// The modal dialog in which the user picks a colour for a colour palette item. The colour
// shows five ways at once: a hue-saturation band and a brightness bar to click in, a
// swatch, six text boxes (red, green, blue, hue, saturation, value as 0 to 255) and six
// sliders (0 to 1) for the same quantities; whichever the user changes, the others follow.
// Close (or ESC) gives the colour to the palette item; with the item's palette shown, 16
// buttons store the colour into one slot each. Main thread only.
class WzGuiColorDialog : public WzGuiDialog {
public:
    // The swatch of the current colour.
    class CurrentColor : public WzGuiDialogItem {
    public:
        void Draw(KXBOOL, KXBOOL, const KxColor &, const KxColor &, const KxColor &, const KxColor &, const KxColor &) const override;
        const KxColor *color = nullptr;  // the dialog's current colour
    };
    // Hue from 0 at the left to 1 at the right, saturation from 0 at the top to 1 at the bottom.
    class ColorBand : public WzGuiDialogItem {
    public:
        void Draw(KXBOOL, KXBOOL, const KxColor &, const KxColor &, const KxColor &, const KxColor &, const KxColor &) const override;
        void SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my) override;  // picks while the left button is down on it
        WzGuiColorDialog *dialog = nullptr;
    };
    // Value from black at the bottom to white at the top.
    class Brightness : public WzGuiDialogItem {
    public:
        void Draw(KXBOOL, KXBOOL, const KxColor &, const KxColor &, const KxColor &, const KxColor &, const KxColor &) const override;
        void SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my) override;
        WzGuiColorDialog *dialog = nullptr;
    };

    WzGuiColorDialog();
    ~WzGuiColorDialog() override;
    static WzGuiColorDialog *Create(void);
    static void Delete(WzGuiColorDialog *dialog);  // nothing for null

    void Make(WzGuiColorPalette *palette);     // rebuilds every item for this palette item (null: a colour alone)
    void SetCurrentColor(const KxColor &col);  // sliders and text boxes follow; redraw
    const KxColor &GetCurrentColor(void) const { return currentColor; }

    // The update rules, one step each.
    void UpdateRGBSliderFromCurrentColor(void);
    void UpdateHSVSliderFromCurrentColor(void);
    void UpdateTextBoxFromSlider(void) const;
    void UpdateRGBTextFromCurrentColor(void);
    void UpdateHSVTextFromCurrentColor(void);
    void UpdateSliderFromText(void);
    KxColor CaptureRGBSlider(void) const;
    KxColor CaptureHSVSlider(void) const;
    KxColor CaptureRGBText(void) const;
    KxColor CaptureHSVText(void) const;
    void PickFromBand(int px, int py);        // relative to the band, inside it
    void PickFromBrightness(int px, int py);  // relative to the bar, inside it

    void OnButtonClick(WzGuiButton *btn) override;
    void OnTextBoxChange(WzGuiTextBox *box) override;
    void OnSliderPositionChange(WzGuiSlider *slider, const double &, const double &) override;

    // The items, for the caller's tests and scripts.
    WzGuiButton *GetCloseButton(void) const { return closeBtn; }
    WzGuiButton *GetPaletteButton(int k) const { return (0 <= k && k < 16) ? paletteBtn[k] : nullptr; }
    WzGuiTextBox *GetTextBox(int i) const { return textBox[i]; }  // 0 to 5: R, G, B, H, S, V
    WzGuiSlider *GetSlider(int i) const { return slider[i]; }     // the same order
    ColorBand *GetColorBand(void) const { return colorBand; }
    Brightness *GetBrightness(void) const { return brightness; }

private:
    void AfterPick(void);

    WzGuiColorPalette *palette;  // not owned; may be null
    KxColor currentColor;        // opaque
    WzGuiButton *closeBtn;
    CurrentColor *currentColorItem;  // owned, as the two below
    ColorBand *colorBand;
    Brightness *brightness;
    WzGuiTextBox *textBox[6];     // R, G, B, H, S, V
    WzGuiSlider *slider[6];       // R, G, B, H, S, V, positions 0 to 1
    WzGuiButton *paletteBtn[16];  // all null without the palette slots
};

#endif
