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

void DrawSprites(const KxGLParticleManager &manager, const KxGLParticleManager::DrawRange &range)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glEnable(GL_POINT_SPRITE);
    KxGLSLParticleSprite3DRenderer renderer;  // fogged as the scene is
    renderer.SetTextureIdent(0);
    renderer.SetViewportDimension((float)viewport[2], (float)viewport[3]);
    renderer.SetPointSizeMode(KXGLSL_POINTSPRITE_SIZE_IN_3DSPACE);
    renderer.SetPointSpriteTextureCoordRange(spriteTileRange);
    const long i = range.first;
    renderer.DrawVtxTexCoordColPointSize(GL_POINTS, (size_t)range.count, manager.spriteVtxBuf.GetArray() + 3 * i, manager.spriteTexCoordBuf.GetArray() + 2 * i,
                                         manager.spriteColBuf.GetArray() + 4 * i, manager.spritePointSizeBuf.GetArray() + i);
    glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glDisable(GL_POINT_SPRITE);
}

void DrawTriangles(const KxGLParticleManager &manager, const KxGLParticleManager::DrawRange &range)
{
    KxGLSLSprite3DRenderer renderer;
    renderer.SetTextureIdent(0);
    const long i = range.first;
    renderer.DrawVtxTexCoordCol(GL_TRIANGLES, (size_t)range.count, manager.triangleVtxBuf.GetArray() + 3 * i, manager.triangleTexCoordBuf.GetArray() + 2 * i,
                                manager.triangleColBuf.GetArray() + 4 * i);
}

void DrawRanges(const KxGLParticleManager &manager, const KxGLParticleManager::DrawRange &sprites, const KxGLParticleManager::DrawRange &triangles)
{
    glDisable(GL_CULL_FACE);
    BindParticleSprite();
    DrawSprites(manager, sprites);
    DrawTriangles(manager, triangles);
    glEnable(GL_CULL_FACE);
}

}  // namespace

void WzParticleStore::Draw(const KxGLParticleManager &manager, double nearDepth, double farDepth) const
{
    DrawRanges(manager, manager.GetSpriteRange(nearDepth, farDepth), manager.GetTriangleRange(nearDepth, farDepth));
}

void WzParticleStore::Draw(const KxGLParticleManager &manager) const
{
    KxGLParticleManager::DrawRange sprites, triangles;
    sprites.count = manager.spriteVtxBuf.GetNumElement();
    triangles.count = manager.triangleVtxBuf.GetNumElement();
    DrawRanges(manager, sprites, triangles);
}
