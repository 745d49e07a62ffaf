#include "render/kxgl.h"
#include "render/kxglmath.h"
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

// The sprites of the arrays, each sized in the view; under a model-view of the caller's
// instead of the scene's when one is given.
void DrawSpriteArrays(size_t n, const float *vtx, const float *texCoord, const float *col, const float *pointSize, const float *modelView = nullptr)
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
    float scene[16];
    if (modelView != nullptr) {
        renderer.GetModelView(scene);
        renderer.SetModelView(modelView);
    }
    renderer.DrawVtxTexCoordColPointSize(GL_POINTS, n, vtx, texCoord, col, pointSize);
    if (modelView != nullptr) {
        renderer.SetModelView(scene);
    }
    glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glDisable(GL_POINT_SPRITE);
}

void DrawSprites(const KxGLParticleManager &manager, const KxGLParticleManager::DrawRange &range)
{
    const long i = range.first;
    DrawSpriteArrays((size_t)range.count, manager.spriteVtxBuf.GetArray() + 3 * i, manager.spriteTexCoordBuf.GetArray() + 2 * i,
                     manager.spriteColBuf.GetArray() + 4 * i, manager.spritePointSizeBuf.GetArray() + i);
}

void DrawTriangleArrays(size_t n, const float *vtx, const float *texCoord, const float *col)
{
    KxGLSLSprite3DRenderer renderer;
    renderer.SetTextureIdent(0);
    renderer.DrawVtxTexCoordCol(GL_TRIANGLES, n, vtx, texCoord, col);
}

void DrawTriangles(const KxGLParticleManager &manager, const KxGLParticleManager::DrawRange &range)
{
    const long i = range.first;
    DrawTriangleArrays((size_t)range.count, manager.triangleVtxBuf.GetArray() + 3 * i, manager.triangleTexCoordBuf.GetArray() + 2 * i,
                       manager.triangleColBuf.GetArray() + 4 * i);
}

// The renderer makes a program's code at its first draw under each state, some 30 ms for
// each of the two programs on the screen and up to 180 ms in a cloud picture: a program with
// nothing to draw draws, once for each sprite sheet bound and for the window's framebuffer
// and a framebuffer object, a sprite far beside the view (under a model-view of its own) or
// a triangle without area, so that the pause falls on the first frame and not on that of the
// first smoke in view or of a picture's first near cloud. A program that drew is ready.
template <class Ready>
void ReadyUnlessDrawn(long drawn, unsigned int &readiedSheet, Ready ready)
{
    GLint sheet = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &sheet);
    if (sheet == 0 || (unsigned int)sheet == readiedSheet) {
        return;
    }
    readiedSheet = (unsigned int)sheet;
    if (drawn == 0) {
        ready();
    }
}

void ReadyDrawing(long sprites, long triangles, WzParticleStore::Readied &readied)
{
    static const float corner[9] = {}, texCoord[6] = {}, col[12] = {}, pointSize = 0.0f;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    const int target = (framebuffer != 0 ? 1 : 0);
    ReadyUnlessDrawn(sprites, readied.sprites[target], [] { DrawSpriteArrays(1, kxGLBesideEveryViewfv, texCoord, col, &pointSize, kxGLIdentityfv); });
    ReadyUnlessDrawn(triangles, readied.triangles[target], [] { DrawTriangleArrays(3, corner, texCoord, col); });
}

void DrawRanges(const KxGLParticleManager &manager, const KxGLParticleManager::DrawRange &sprites, const KxGLParticleManager::DrawRange &triangles,
                WzParticleStore::Readied &readied)
{
    glDisable(GL_CULL_FACE);
    BindParticleSprite();
    DrawSprites(manager, sprites);
    DrawTriangles(manager, triangles);
    ReadyDrawing(sprites.count, triangles.count, readied);
    glEnable(GL_CULL_FACE);
}

}  // namespace

void WzParticleStore::Draw(const KxGLParticleManager &manager, double nearDepth, double farDepth) const
{
    DrawRanges(manager, manager.GetSpriteRange(nearDepth, farDepth), manager.GetTriangleRange(nearDepth, farDepth), readied);
}

void WzParticleStore::Draw(const KxGLParticleManager &manager) const
{
    KxGLParticleManager::DrawRange sprites, triangles;
    sprites.count = manager.spriteVtxBuf.GetNumElement();
    triangles.count = manager.triangleVtxBuf.GetNumElement();
    DrawRanges(manager, sprites, triangles, readied);
}
