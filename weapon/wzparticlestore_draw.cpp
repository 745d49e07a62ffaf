#include "render/kxgl.h"
#include "render/kxglparticlemanager.h"
#include "render/kxglslcpp.h"
#include "render/wzcommontexture.h"
#include "weapon/wzparticlestore.h"

namespace {

const float spriteTileRange = 0.125f;  // one tile of the sprite sheet: an eighth of its width and height

// The common sprite texture on texture unit 0, loaded first when it has no handle yet; a
// texture that cannot be loaded is not bound.
void BindParticleSprite(void)
{
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    if (common->GetParticleSpriteTextureHd().IsNull()) {
        common->LoadParticleSpriteTexture();
    }
    if (const WzCommonTexture::Unit *unit = common->GetParticleSpriteTexture()) {
        unit->Bind(0);
    }
}

void DrawSprites(const KxGLParticleManager &manager)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glEnable(GL_POINT_SPRITE);
    KxGLSLPointSprite3DRenderer renderer;
    renderer.EnableFog();
    renderer.SetTextureIdent(0);
    renderer.SetViewportDimension((float)viewport[2], (float)viewport[3]);
    renderer.SetPointSizeMode(KXGLSL_POINTSPRITE_SIZE_IN_3DSPACE);
    renderer.SetPointSpriteClippingType(KXGLSL_POINTSPRITE_CLIPPING_NONE);
    renderer.SetTextureType(KXGLSL_TEX_TYPE_BILLBOARD);
    renderer.SetPointSpriteTextureCoordRange(spriteTileRange);
    renderer.DrawVtxTexCoordColPointSize(GL_POINTS, (size_t)manager.spriteVtxBuf.GetNumElement(), manager.spriteVtxBuf.GetArray(),
                                         manager.spriteTexCoordBuf.GetArray(), manager.spriteColBuf.GetArray(), manager.spritePointSizeBuf.GetArray());
    glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glDisable(GL_POINT_SPRITE);
}

void DrawTriangles(const KxGLParticleManager &manager)
{
    KxGLSLSprite3DRenderer renderer;
    renderer.SetTextureIdent(0);
    renderer.DrawVtxTexCoordCol(GL_TRIANGLES, (size_t)manager.triangleVtxBuf.GetNumElement(), manager.triangleVtxBuf.GetArray(),
                                manager.triangleTexCoordBuf.GetArray(), manager.triangleColBuf.GetArray());
}

}  // namespace

void WzParticleStore::Draw(const KxGLParticleManager &manager) const
{
    glDisable(GL_CULL_FACE);
    BindParticleSprite();
    DrawSprites(manager);
    DrawTriangles(manager);
    glEnable(GL_CULL_FACE);
}
