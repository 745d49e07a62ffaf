#include "image/kxbitmaparray.h"

#include <new>

namespace {

int LargestPowerOfTwoNotAbove(int n)
{
    int p = 1;
    while (p <= n / 2) {
        p *= 2;
    }
    return p;
}

int SmallestPowerOfTwoNotBelow(int n)
{
    int p = 1;
    while (p < n) {
        p *= 2;
    }
    return p;
}

}  // namespace

KxBitmapArray::KxBitmapArray(const KxBitmapArray &other)
{
    CopyFrom(other);
}

KxBitmapArray &KxBitmapArray::operator=(const KxBitmapArray &other)
{
    CopyFrom(other);
    return *this;
}

KxBitmapArray::~KxBitmapArray()
{
    delete[] tiles;
}

void KxBitmapArray::CopyFrom(const KxBitmapArray &other)
{
    if (this == &other) {
        return;
    }
    ResizeArray(other.nTile);
    totalWidth = other.totalWidth;
    totalHeight = other.totalHeight;
    tileWidth = other.tileWidth;
    tileHeight = other.tileHeight;
    nBlockX = other.nBlockX;
    nBlockY = other.nBlockY;
    for (int i = 0; i < nTile; ++i) {
        tiles[i] = other.tiles[i];
    }
}

void KxBitmapArray::CleanUp()
{
    ResizeArray(0);
    totalWidth = totalHeight = tileWidth = tileHeight = nBlockX = nBlockY = 0;
}

void KxBitmapArray::ResizeArray(int n)
{
    delete[] tiles;
    tiles = nullptr;
    nTile = 0;
    if (0 < n) {
        tiles = new (std::nothrow) KxBitmap[size_t(n)];
        nTile = tiles != nullptr ? n : 0;
    }
}

KXRESULT KxBitmapArray::SetAndBreakUp(const KxBitmap &bitmap, int maxTileWidth, int maxTileHeight)
{
    CleanUp();
    totalWidth = bitmap.GetWidth();
    totalHeight = bitmap.GetHeight();
    const int tw = LargestPowerOfTwoNotAbove(maxTileWidth < 2 ? 1 : maxTileWidth);
    const int th = LargestPowerOfTwoNotAbove(maxTileHeight < 2 ? 1 : maxTileHeight);
    const int columns = (totalWidth + tw - 1) / tw;
    const int tileRows = (totalHeight + th - 1) / th;
    if (columns == 0 || tileRows == 0) {
        return KXERR;
    }
    ResizeArray(columns * tileRows);
    if (nTile != columns * tileRows) {
        CleanUp();
        return KXERR;
    }
    tileWidth = tw;
    tileHeight = th;
    nBlockX = columns;
    nBlockY = tileRows;
    for (int i = 0; i < tileRows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const int restX = totalWidth - j * tw, restY = totalHeight - i * th;
            const int w = restX < tw ? SmallestPowerOfTwoNotBelow(restX) : tw;
            const int h = restY < th ? SmallestPowerOfTwoNotBelow(restY) : th;
            KxBitmap &tile = tiles[i * columns + j];
            tile.PrepareBitmap(w, h);
            tile.Clear(0, 0, 0, 0);
            tile.Copy(bitmap, j * tw, i * th, 0, 0, w, h);
        }
    }
    return KXOK;
}

int KxBitmapArray::GetTotalWidth() const
{
    return totalWidth;
}

int KxBitmapArray::GetTotalHeight() const
{
    return totalHeight;
}

int KxBitmapArray::GetNumBlockX() const
{
    return nBlockX;
}

int KxBitmapArray::GetNumBlockY() const
{
    return nBlockY;
}

int KxBitmapArray::GetTileWidth() const
{
    return tileWidth;
}

int KxBitmapArray::GetTileHeight() const
{
    return tileHeight;
}

const KxBitmap *KxBitmapArray::GetTileBitmap(int column, int row) const
{
    if (column < 0 || column >= nBlockX || row < 0 || row >= nBlockY) {
        return nullptr;
    }
    return &tiles[row * nBlockX + column];
}

KxBitmap *KxBitmapArray::GetTileBitmap(int column, int row)
{
    if (column < 0 || column >= nBlockX || row < 0 || row >= nBlockY) {
        return nullptr;
    }
    return &tiles[row * nBlockX + column];
}
