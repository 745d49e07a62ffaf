#ifndef KX_RENDER_WZGL2BITMAP_H
#define KX_RENDER_WZGL2BITMAP_H

#include "base/kxdefs.h"
#include "image/kxbitmap.h"
#include "render/kxglsl3ddrawing.h"

// An RGBA picture in floats, the form in which pictures are lit on the processor (sphere
// lighting): width × height pixels of red, green, blue and alpha, row after row, row 0
// first. Empty (no array) when either side is 0. Copies are deep. One thread at a time.
class WzGL2Bitmap {
public:
    WzGL2Bitmap();  // empty
    WzGL2Bitmap(const WzGL2Bitmap &from);
    WzGL2Bitmap &operator=(const WzGL2Bitmap &from);  // CopyFrom
    ~WzGL2Bitmap();

    KXRESULT CopyFrom(const WzGL2Bitmap &from);  // the source's size and floats; an array of the same size is reused
    void CleanUp(void);                          // releases the array, sizes 0

    int GetWidth(void) const { return width; }
    int GetHeight(void) const { return height; }
    const float *GetRGBAPointer(void) const { return rgba; }  // null when empty

    KXRESULT MakeEmpty(int w, int h);                                // w × h pixels, not cleared; KXERR (and empty) for a negative side or no memory
    KXRESULT MakeFromKxBitmap(const KxBitmap &bmp);                  // each byte b becomes b / 255; rows as the bitmap holds them (bottom first)
    KXRESULT ApplySphereLighting(const KxGLSL3DRenderer *renderer);  // lit in place as a sphere's image, no highlights; KXERR for null

private:
    int width;    // pixels across
    int height;   // pixels up
    float *rgba;  // width × height × 4 floats, owned; null when empty
};

#endif
