#ifndef KX_IMAGE_KXBITMAPARRAY_H
#define KX_IMAGE_KXBITMAPARRAY_H

// A large bitmap cut into tiles whose sizes are powers of two, so that each tile can become
// one texture. Tile (column j, row i) is at index i × columns + j; tile row 0 holds rows 0
// upwards of the bitmap that was cut.

#include "base/kxdefs.h"
#include "image/kxbitmap.h"

class KxBitmapArray {
public:
    KxBitmapArray() = default;
    KxBitmapArray(const KxBitmapArray &other);             // copies numbers and tiles
    KxBitmapArray &operator=(const KxBitmapArray &other);  // CopyFrom
    ~KxBitmapArray();

    void CopyFrom(const KxBitmapArray &other);                                            // releases own tiles, copies numbers and tiles
    void CleanUp();                                                                       // no tiles, all numbers 0
    void ResizeArray(int n);                                                              // n empty tiles (none for n ≤ 0); numbers untouched
    KXRESULT SetAndBreakUp(const KxBitmap &bitmap, int maxTileWidth, int maxTileHeight);  // KXERR for an empty bitmap

    int GetTotalWidth() const;  // of the bitmap that was cut
    int GetTotalHeight() const;
    int GetNumBlockX() const;  // tile columns
    int GetNumBlockY() const;  // tile rows
    int GetTileWidth() const;  // nominal tile size
    int GetTileHeight() const;
    const KxBitmap *GetTileBitmap(int column, int row) const;  // null outside the grid
    KxBitmap *GetTileBitmap(int column, int row);

private:
    int totalWidth = 0, totalHeight = 0;
    int tileWidth = 0, tileHeight = 0;
    int nBlockX = 0, nBlockY = 0;
    KxBitmap *tiles = nullptr;  // nBlockX × nBlockY (owned)
    int nTile = 0;              // tiles allocated
};

#endif
