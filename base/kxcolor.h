#ifndef KX_BASE_KXCOLOR_H
#define KX_BASE_KXCOLOR_H

// A colour of four bytes: red, green, blue, alpha (255 opaque), packed as they stand into
// vertex colour buffers. A double or float component c (nominally 0 to 1) becomes the byte
// c·255 truncated toward zero and clamped to 0..255, so 0.5 gives 127; integers are clamped
// to 0..255; a byte reads back as a double divided by 255. Setters without alpha make the
// colour opaque.
class KxColor {
public:
    KxColor() = default;                                                            // opaque black
    KxColor(double r, double g, double b) { SetDoubleRGB(r, g, b); }                // from doubles, opaque
    KxColor(double r, double g, double b, double a) { SetDoubleRGBA(r, g, b, a); }  // from doubles

    void SetDoubleRGB(double r, double g, double b);             // from doubles, opaque
    void SetDoubleRGBA(double r, double g, double b, double a);  // from doubles
    void SetFloatRGB(float r, float g, float b);                 // from floats (product formed in single precision), opaque
    void SetFloatRGBA(float r, float g, float b, float a);       // from floats
    void SetIntRGB(int r, int g, int b);                         // from ints clamped to 0..255, opaque
    void SetIntRGBA(int r, int g, int b, int a);                 // from ints clamped to 0..255
    void Set15BitRGB(int v);                                     // from green 10..14, red 5..9, blue 0..4; opaque
    void SetRainbowColor(double t);                              // 0..1 onto blue, cyan, green, yellow, red; opaque
    void SetDoubleHSV(double h, double s, double v);             // from hue, saturation, value 0..1; opaque
    void SetDoubleHSVA(double h, double s, double v, double a);  // the same with alpha

    int Get15BitColor() const;                                 // to the 15-bit form (bit 15 zero), each byte to its nearest level
    void GetIntRGB(int &r, int &g, int &b) const;              // the three bytes
    void GetDoubleRGB(double &r, double &g, double &b) const;  // the three bytes divided by 255

    double Hd() const;  // hue 0..1 (0 for a grey)
    double Sd() const;  // saturation 0..1
    double Vd() const;  // value 0..1
    int Hi() const;     // hue 0..255
    int Si() const;     // saturation 0..255
    int Vi() const;     // value 0..255

    int Ri() const { return rgba[0]; }             // red byte
    int Gi() const { return rgba[1]; }             // green byte
    int Bi() const { return rgba[2]; }             // blue byte
    int Ai() const { return rgba[3]; }             // alpha byte
    double Rd() const { return rgba[0] / 255.0; }  // red 0..1
    double Gd() const { return rgba[1] / 255.0; }  // green 0..1
    double Bd() const { return rgba[2] / 255.0; }  // blue 0..1
    double Ad() const { return rgba[3] / 255.0; }  // alpha 0..1

private:
    unsigned char rgba[4] = {0, 0, 0, 255};  // red, green, blue, alpha
};

// Shared opaque colours, made once and never changed.
const KxColor &KxBlack();               // 0, 0, 0
const KxColor &KxBlue();                // 0, 0, 255
const KxColor &KxRed();                 // 255, 0, 0
const KxColor &KxMagenta();             // 255, 0, 255
const KxColor &KxGreen();               // 0, 255, 0
const KxColor &KxCyan();                // 0, 255, 255
const KxColor &KxYellow();              // 255, 255, 0
const KxColor &KxWhite();               // 255, 255, 255
const KxColor &KxDarkBlue();            // 0, 0, 127
const KxColor &KxDarkRed();             // 127, 0, 0
const KxColor &KxDarkMagenta();         // 127, 0, 127
const KxColor &KxDarkGreen();           // 0, 127, 0
const KxColor &KxDarkCyan();            // 0, 127, 127
const KxColor &KxDarkYellow();          // 127, 127, 0
const KxColor &KxGray();                // 127, 127, 127
const KxColor &KxDarkGray();            // 63, 63, 63
const KxColor &KxThreeBitColor(int n);  // by n modulo 8: bit 0 blue, bit 1 red, bit 2 green; greys for 0 and 7
KxColor KxGrayScale(double level);      // the opaque grey (level, level, level)

#endif
