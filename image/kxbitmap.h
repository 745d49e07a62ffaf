#ifndef KX_IMAGE_KXBITMAP_H
#define KX_IMAGE_KXBITMAP_H

// The RGBA picture of the whole system: width × height pixels of four bytes R, G, B, A,
// rows one after the other with a table of row pointers. After LoadPng and LoadBmp row 0
// is the bottom row of the picture. Used by one thread at a time.

#include <cstddef>
#include <cstdio>

#include "base/kxdefs.h"

class KxRawPngDecoder;

template <class T, int N>
class KxBitmapTemplate {
public:
    int GetWidth() const { return width; }    // pixels per row; 0 when empty
    int GetHeight() const { return height; }  // rows; 0 when empty

protected:
    KxBitmapTemplate() = default;
    ~KxBitmapTemplate() { CleanUp(); }
    KxBitmapTemplate(const KxBitmapTemplate &) = delete;
    KxBitmapTemplate &operator=(const KxBitmapTemplate &) = delete;

    KXRESULT Create(int w, int h);            // new blocks of w × h pixels (content undefined); KXERR when they cannot be had
    KXRESULT Adopt(int w, int h, T *pixels);  // takes an allocated block of w × h pixels as its own
    void CleanUp();                           // releases both blocks, sizes 0
    void CutOut(KxBitmapTemplate &dst, int x0, int y0, int w, int h, T fill) const;  // region copy, fill outside
    void MoveBlocksFrom(KxBitmapTemplate &other);                                    // takes the other's blocks, leaving it empty

    int width = 0;
    int height = 0;
    T *pixels = nullptr;  // width × height × N components (owned)
    T **rows = nullptr;   // height row pointers into pixels (owned)
};

class KxBitmap : public KxBitmapTemplate<unsigned char, 4> {
public:
    KxBitmap() = default;
    KxBitmap(const KxBitmap &other);                 // deep copy
    KxBitmap(KxBitmap &&other) noexcept;             // takes the blocks over
    KxBitmap &operator=(const KxBitmap &other);      // deep copy
    KxBitmap &operator=(KxBitmap &&other) noexcept;  // takes the blocks over
    KxBitmap &operator=(KxRawPngDecoder &&decoder);  // takes a decoder's image over (MoveFrom)
    ~KxBitmap() = default;

    KXRESULT PrepareBitmap(int w, int h);                                            // resizes (keeps the content when the size is the same); ≤ 0 empties
    KXRESULT TakeOverPixels(int w, int h, unsigned char *rgba);                      // adopts a new[] block of w × h × 4 bytes, no copy; KXERR frees it
    void Clear(unsigned char r, unsigned char g, unsigned char b, unsigned char a);  // every pixel one colour

    const unsigned char *GetRGBABitmapPointer() const;  // the pixel bytes
    unsigned char *GetEditableRGBABitmapPointer();
    const unsigned char *GetRGBAPixelPointer(int x, int y) const;  // pixel (x, y), unchecked
    unsigned char *GetEditableRGBAPixelPointer(int x, int y);
    const unsigned char *GetTopOfLine(int y) const;  // row y, unchecked
    KXRESULT SetR(int x, int y, unsigned char v);    // KXERR outside the bitmap
    KXRESULT SetG(int x, int y, unsigned char v);
    KXRESULT SetB(int x, int y, unsigned char v);
    KXRESULT SetA(int x, int y, unsigned char v);
    KXRESULT SetRGBA(int x, int y, unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    static unsigned int GetIntelUInt(const unsigned char bytes[4]);    // little-endian 32 bits
    static unsigned int GetIntelUShort(const unsigned char bytes[2]);  // little-endian 16 bits
    bool operator==(const KxBitmap &other) const;                      // same size and bytes
    bool operator!=(const KxBitmap &other) const;

    KXRESULT Copy(const KxBitmap &src, int x, int y);                                                    // pastes src with its (0, 0) at (x, y), clipped
    KXRESULT Copy(const KxBitmap &src, int srcX, int srcY, int dstX, int dstY, int w, int h);            // region, clipped
    KXRESULT Transfer(const KxBitmap &src, int x, int y, unsigned int flags);                            // 1 mirror x, 2 mirror y, 4 transpose, 0x80 alpha test
    KXRESULT InsecureTransfer(const KxBitmap &src, int x, int y);                                        // unclipped row copy; src must fit
    KxBitmap CutOut(int x, int y, int w, int h) const;                                                   // region, transparent black outside
    KXRESULT ScaleCopy(int w, int h, const KxBitmap &src);                                               // interpolate, average or nearest
    KXRESULT ScaleCopyRaw(int w, int h, const KxBitmap &src);                                            // nearest sample
    KXRESULT VerticalScroll(int n, unsigned char r, unsigned char g, unsigned char b, unsigned char a);  // rows move by n
    void NegateRGB();                                                                                    // v → 255 − v for R, G, B
    void NegateRGBA();                                                                                   // v → 255 − v for all four

    KXRESULT LoadBmp(const char *path);                                                   // 1-, 4-, 8- and 24-bit uncompressed BMP
    KXRESULT LoadBmp(FILE *fp);                                                           // from the current position; does not close
    KXRESULT SaveBmp(const char *path) const;                                             // 24-bit BMP, row 0 at the bottom
    KXRESULT SaveBlackAndWhiteBmp(const char *path, int threshold, KXBOOL negate) const;  // 1-bit BMP

    KXRESULT LoadPng(const char *path);  // row 0 becomes the bottom row
    KXRESULT LoadPng(FILE *fp);
    KXRESULT LoadPng(size_t length, const unsigned char *bytes);
    KxBitmap &MoveFrom(KxRawPngDecoder &decoder);  // takes a decoded image over, flipped, without copying
    int SavePng(FILE *fp) const;                   // RGBA PNG, the last row (top of the picture) first; 1 or 0
};

#endif
