#include "render/wzcommontexture.h"

#include <cstdio>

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

int WzCommonTexture::GetMaxNumShadowMap(void) const
{
    return MAX_NUM_SHADOWMAP;
}

KXRESULT WzCommonTexture::ReadyShadowMap(void)
{
    for (int i = 0; i < MAX_NUM_SHADOWMAP; ++i) {
        char label[] = "ShadowMap0";
        label[9] = (char)('0' + i);
        if (shadowMapTexHd[i].IsNull()) {
            shadowMapTexHd[i] = textureManager.AddShadowMapTexture(label, KxTextureManager::FORMAT_RAWZ, SHADOWMAP_SIZE, SHADOWMAP_SIZE);
            if (shadowMapTexHd[i].IsNull()) {
                return KXERR;
            }
        }
        if (textureManager.IsReady(shadowMapTexHd[i]) != KXTRUE && textureManager.GetTexture(shadowMapTexHd[i])->MakeActualTexture() != KXOK) {
            return KXERR;  // the frame buffer is not complete
        }
    }
    return KXOK;
}

const WzCommonTexture::Unit *WzCommonTexture::GetShadowMapTexture(long index) const
{
    if (index < 0 || MAX_NUM_SHADOWMAP <= index) {
        return nullptr;
    }
    return textureManager.GetTextureReady(shadowMapTexHd[index]);
}
