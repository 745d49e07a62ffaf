/*
 * Decodes a PNG image held in memory into a bitmap and passes on the decoder's result.
 */
#include "resettool/gui3d/wzgui3dicon.h"

KXRESULT WzGui3DIcon::Load(KxBitmap &bmp, const WzGui3DIconPng &icon)
{
    return bmp.LoadPng((size_t)icon.length, icon.bytes);
}
