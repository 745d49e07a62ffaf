#include "render/wzcommontexture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/kxarray.h"
#include "os/kxfileio.h"

namespace {

WzCommonTexture commonTex;  // made before main, destroyed after it returns

const long readChunk = 1048576;  // bytes per read

// The whole file in chunks until a read returns nothing; KXERR when the file does not
// open, a read fails or the bytes cannot be stored.
KXRESULT ReadWholeFile(const char *fn, KxArray<unsigned char> &bytes)
{
    KxFileIO::File file(fn, "rb");
    if (file.Fp() == nullptr) {
        return KXERR;
    }
    for (;;) {
        const long had = (long)bytes.GetN();
        if (bytes.Alloc(had + readChunk, KXTRUE) != KXOK) {
            return KXERR;
        }
        const size_t got = fread(bytes.GetArray() + had, 1, (size_t)readChunk, file.Fp());
        bytes.Alloc(had + (long)got, KXTRUE);
        if (got == 0) {
            return ferror(file.Fp()) == 0 ? KXOK : KXERR;
        }
    }
}

}  // namespace

WzCommonTexture::WzCommonTexture() {}

WzCommonTexture *WzCommonTexture::GetCommonTexture(void)
{
    return &commonTex;
}

KxTextureManager &WzCommonTexture::GetTextureManager(void)
{
    return textureManager;
}

WzCommonTexture::Handle WzCommonTexture::UpdateTextureFromPngFile(Handle h, const char *fn)
{
    h = RegisterPngFile(h, fn);
    MakeReady(h);
    return h;
}

// A null handle: the file's bytes become a new unit labelled with the file name; the handle
// stays null when the file cannot be read or the label is taken. Any other handle is kept.
WzCommonTexture::Handle WzCommonTexture::RegisterPngFile(Handle h, const char *fn)
{
    KxArray<unsigned char> bytes;
    if (!h.IsNull() || ReadWholeFile(fn, bytes) != KXOK) {
        return h;
    }
    return textureManager.AddTexture(fn, KxTextureManager::FORMAT_PNG, 0, 0, bytes);
}

void WzCommonTexture::MakeReady(Handle h)
{
    const Unit *unit = textureManager.GetTexture(h);
    if (unit != nullptr && unit->IsActualTextureReady() != KXTRUE) {
        unit->MakeActualTexture();
    }
}

// The settings go in before the GPU texture is made, so that the first load does not make
// a texture that the new filter or effect would throw away at once.
WzCommonTexture::Handle WzCommonTexture::LoadPicture(Handle h, const char *fn, Unit::EFFECTTYPE effect)
{
    h = RegisterPngFile(h, fn);
    if (!h.IsNull()) {
        textureManager.SetTextureFilterType(h, Unit::FILTER_LINEAR);
        textureManager.SetTextureEffectType(h, effect);
    }
    MakeReady(h);
    return h;
}

void WzCommonTexture::LoadGroundTileTexture(void)
{
    groundTileTexHd = LoadPicture(groundTileTexHd, "misc/groundtile.png", Unit::EFFECT_NONE);
}

void WzCommonTexture::LoadRunwayLightTexture(void)
{
    runwayLightTexHd = LoadPicture(runwayLightTexHd, "misc/rwlight.png", Unit::EFFECT_NONE);
}

void WzCommonTexture::LoadParticleSpriteTexture(void)
{
    particleSpriteTexHd = LoadPicture(particleSpriteTexHd, "misc/particle_tile.png", Unit::EFFECT_MAKEALPHA_MAXVALUE);
}

const WzCommonTexture::Unit *WzCommonTexture::GetGroundTileTexture(void) const
{
    return textureManager.GetTextureReady(groundTileTexHd);
}

const WzCommonTexture::Unit *WzCommonTexture::GetRunwayLightTexture(void) const
{
    return textureManager.GetTextureReady(runwayLightTexHd);
}

const WzCommonTexture::Unit *WzCommonTexture::GetParticleSpriteTexture(void) const
{
    return textureManager.GetTextureReady(particleSpriteTexHd);
}

KXBOOL WzCommonTexture::IsGroundTileOpaque(void) const
{
    const Unit *tile = textureManager.GetTexture(groundTileTexHd);
    return tile != nullptr ? tile->IsOpaque() : KXFALSE;
}

int WzCommonTexture::GetMaxNumShadowMap(void) const
{
    return MAX_NUM_SHADOWMAP;
}

KXRESULT WzCommonTexture::ReadyShadowMap(void)
{
    // A handle whose unit the manager no longer holds (after a clean-up) is made anew.
    const Unit *atlas = textureManager.GetTexture(shadowMapAtlasHd);
    if (atlas == nullptr) {
        shadowMapAtlasHd = textureManager.AddShadowMapTexture("ShadowMapAtlas", KxTextureManager::FORMAT_RAWZ, SHADOWMAP_ATLAS_SIZE, SHADOWMAP_ATLAS_SIZE);
        atlas = textureManager.GetTexture(shadowMapAtlasHd);
        if (atlas == nullptr) {
            return KXERR;
        }
    }
    if (atlas->IsActualTextureReady() != KXTRUE) {
        for (long i = 0; i < MAX_NUM_SHADOWMAP; ++i) {
            ForgetShadowMap(i);  // a new atlas holds nothing drawn, and no cleared depth
        }
        if (atlas->MakeActualTexture() != KXOK) {
            return KXERR;  // the frame buffer is not complete
        }
    }
    return KXOK;
}

uint64_t WzCommonTexture::GetShadowMapKey(long index) const
{
    return (0 <= index && index < MAX_NUM_SHADOWMAP) ? shadowMapKey[index] : 0;
}

void WzCommonTexture::SetShadowMapKey(long index, uint64_t key)
{
    if (0 <= index && index < MAX_NUM_SHADOWMAP) {
        shadowMapKey[index] = key;
    }
}

KxGLDrawnArea WzCommonTexture::GetShadowMapStaleArea(long index, const ShadowMapRegion &region) const
{
    if (0 <= index && index < MAX_NUM_SHADOWMAP && shadowMapDrawn[index].size == region.size) {
        return shadowMapDrawn[index].area;
    }
    return KxGLDrawnArea::Rectangle(region.x, region.y, region.size, region.size);
}

void WzCommonTexture::SetShadowMapDrawnArea(long index, int size, const KxGLDrawnArea &area)
{
    if (0 <= index && index < MAX_NUM_SHADOWMAP) {
        shadowMapDrawn[index] = DrawnShadowMap{size, area};
    }
}

void WzCommonTexture::ForgetShadowMap(long index)
{
    SetShadowMapKey(index, 0);
    SetShadowMapDrawnArea(index, 0, KxGLDrawnArea());
}

KXRESULT WzCommonTexture::MoveShadowMap(long index, const ShadowMapRegion &region, int shiftX, int shiftY, KxGLDrawnArea broughtIn[2])
{
    const Unit *atlas = GetShadowMapAtlas();
    if (atlas == nullptr || index < 0 || MAX_NUM_SHADOWMAP <= index || shadowMapDrawn[index].size != region.size || abs(shiftX) >= region.size ||
        abs(shiftY) >= region.size) {
        return KXERR;
    }
    const int w = region.size - abs(shiftX), h = region.size - abs(shiftY);
    const int fromX = region.x + std::max(0, -shiftX), fromY = region.y + std::max(0, -shiftY);
    const int spare = SHADOWMAP_SIZE;  // the fourth square's lower left corner, both ways
    if (atlas->CopyWithin(fromX, fromY, spare, spare, w, h) != KXOK || atlas->CopyWithin(spare, spare, fromX + shiftX, fromY + shiftY, w, h) != KXOK) {
        return KXERR;
    }
    const KxGLDrawnArea square = KxGLDrawnArea::Rectangle(region.x, region.y, region.size, region.size);
    shadowMapDrawn[index].area = shadowMapDrawn[index].area.Moved(shiftX, shiftY).Within(square);
    broughtIn[0] = KxGLDrawnArea::Rectangle(shiftX > 0 ? region.x : region.x + region.size + shiftX, region.y, abs(shiftX), region.size);
    broughtIn[1] = KxGLDrawnArea::Rectangle(region.x, shiftY > 0 ? region.y : region.y + region.size + shiftY, region.size, abs(shiftY));
    return KXOK;
}

const WzCommonTexture::Unit *WzCommonTexture::GetShadowMapAtlas(void) const
{
    return textureManager.GetTextureReady(shadowMapAtlasHd);
}

int WzCommonTexture::GetShadowMapSize(long index, int windowWidth, int windowHeight)
{
    if (index == 0) {
        return SHADOWMAP_SIZE;
    }
    const int texelsAcross = std::max(windowWidth, windowHeight);
    int size = MIN_SHADOWMAP_SIZE;
    while (size < texelsAcross && size < SHADOWMAP_SIZE) {
        size *= 2;
    }
    return size;
}

KXRESULT WzCommonTexture::GetShadowMapRegion(long index, int size, ShadowMapRegion &region)
{
    if (index < 0 || MAX_NUM_SHADOWMAP <= index || size < 1 || SHADOWMAP_SIZE < size) {
        return KXERR;
    }
    const int column = (int)(index % 2), row = (int)(index / 2);
    region.x = column * SHADOWMAP_SIZE;
    region.y = row * SHADOWMAP_SIZE;
    region.size = size;
    const float atlas = (float)SHADOWMAP_ATLAS_SIZE;
    region.texCoord[0] = (float)region.x / atlas;
    region.texCoord[1] = (float)region.y / atlas;
    region.texCoord[2] = region.texCoord[3] = (float)region.size / atlas;
    return KXOK;
}
