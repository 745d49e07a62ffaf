#include <algorithm>

#include "base/kxtolerance.h"
#include "render/kxgl.h"
#include "render/kxglbuffermanager.h"
#include "render/kxglmath.h"
#include "render/kxglslcpp.h"
#include "render/wzopengl.h"
#include "weapon/wzexplosion.h"
#include "weapon/wzexplosionholder.h"

namespace {

const double flashTime = 0.05;    // s of white flash at the start of a fireball with one
const double growthTime = 0.6;    // s a fireball takes to reach its final radius
const float insideFactor = 2.0f;  // billboard side per radius with the eye inside the fireball
const float outsideFactor = 0.8f;

void SetColor(float color[4], float r, float g, float b, float a)
{
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
}

// A unit is missing when its handle has none or its GPU side is not ready (a lost context).
bool IsMissing(int hd)
{
    const KxGLBufferManager::Unit *unit = KxGLBufferManager::GetSharedBufferManager().GetBufferUnit(KxGLBufferManager::Handle(hd));
    return unit == nullptr || unit->GetState() != 1;
}

int FireballHandle(int mesh)
{
    switch (mesh) {
    case WzExplosion::FIREBALL:
        return WzExplosion::fireballVboHd;
    case WzExplosion::HALF_FIREBALL:
        return WzExplosion::halfFireballVboHd;
    case WzExplosion::REVERSE_FIREBALL:
        return WzExplosion::reverseFireballVboHd;
    default:
        return WzExplosion::reverseHalfFireballVboHd;
    }
}

bool AnyFireballMissing(void)
{
    for (int mesh = 0; mesh < WzExplosion::numFireballMesh; ++mesh) {
        if (IsMissing(FireballHandle(mesh))) {
            return true;
        }
    }
    return false;
}

// The model-view that puts the unit mesh's origin at origin, scaled.
void PlacedModelView(float placed[16], const float modelView[16], const KxVec3 &origin, const KxVec3 &scale)
{
    KxGLCopyMatrixfv(placed, modelView);
    KxGLMultMatrixTranslationfv(placed, (float)origin.x, (float)origin.y, (float)origin.z);
    KxGLMultMatrixScalingfv(placed, (float)scale.x, (float)scale.y, (float)scale.z);
}

// The unit of hd under the placed model-view, the renderer's model-view put back afterwards.
void DrawUnitMesh(KxGLSLRenderer &renderer, int hd, GLenum mode, const float placed[16])
{
    float saved[16];
    renderer.GetModelView(saved);
    renderer.SetModelView(placed);
    const KxGLBufferManager::ActualBuffer *buffer = KxGLBufferManager::GetSharedBufferManager().GetActualBuffer(KxGLBufferManager::Handle(hd));
    if (buffer != nullptr) {
        buffer->DrawPrimitiveVtxNom(renderer, mode);
    }
    renderer.SetModelView(saved);
}

}  // namespace

int WzExplosion::PickPicture(int seed, int numPicture)
{
    return ((seed % numPicture) + numPicture) % numPicture;
}

WzExplosion::Look WzExplosion::GetLook(const KxVec3 &eye) const
{
    Look look;
    if (timeRemain < KxTolerance || (kind != WZEXPLOSION_FIREBALL && kind != WZEXPLOSION_WATERPLUME)) {
        return look;
    }
    look.visible = KXTRUE;
    if (kind == WZEXPLOSION_WATERPLUME) {
        const float life = (float)(timeRemain + timePassed);
        const float alpha = life > KxTolerance ? (float)timeRemain / life * 0.6f + 0.4f : 1.0f;
        SetColor(look.color, 1.0f, 1.0f, 1.0f, alpha);
        look.origin = pos;
        look.scale = KxVec3(size2, size1, size2);
        return look;
    }

    const float t = (float)timePassed;
    float c = std::min(t, 1.0f);
    const float growth = t < growthTime ? t / (float)growthTime : 1.0f;
    const double life = timeRemain + timePassed;
    const float alpha = life > KxTolerance ? std::min(1.0f, (float)(timeRemain / life * 0.6 + 0.8)) : 1.0f;
    double radius;
    if (withFlash == KXTRUE && timePassed <= flashTime) {
        radius = size2 * 0.5;
        if (wzNumFlashTex >= 1) {
            look.textured = KXTRUE;
            look.texture = wzFlashTex[PickPicture(randomSeed, std::min(wzNumFlashTex, wzMaxNumPictureTex))];
        }
        SetColor(look.color, 1.0f, 1.0f, 1.0f, alpha);
    } else {
        radius = (size2 - size1) * growth + size1;
        if (wzNumExplosionTex >= 1) {
            look.textured = KXTRUE;
            look.texture = wzExplosionTex[PickPicture(randomSeed, std::min(wzNumExplosionTex, wzMaxNumPictureTex))];
        }
        if (withFlash == KXTRUE) {
            c = (c - (float)flashTime) / (1.0f - (float)flashTime);
        }
        const float h = c * c * c;
        SetColor(look.color, 1.0f - 0.78f * h, 0.22f * h, 0.22f * h, alpha);
    }

    const bool inside = radius * radius > (eye - pos).GetSquareLength();
    look.billboardSize = (inside ? insideFactor : outsideFactor) * (float)radius;
    if (pos.y > radius) {
        look.mesh = inside ? FIREBALL : REVERSE_FIREBALL;
        look.origin = pos;
    } else {
        look.mesh = inside ? HALF_FIREBALL : REVERSE_HALF_FIREBALL;
        look.origin = KxVec3(pos.x, 0.0, pos.z);  // a hemisphere standing on the ground
    }
    look.scale = KxVec3(radius, radius, radius);
    return look;
}

void WzExplosion::Draw(const KxVec3 &eye, KXBOOL, KXBOOL) const
{
    DrawLook(GetLook(eye));
}

// A picture is bound to unit 0 for its draw only: the programs that follow take the texture
// they found there, and the renderer makes a program's code anew for every kind of texture
// that it meets on a unit it samples.
void WzExplosion::DrawLook(const Look &look)
{
    if (look.visible != KXTRUE) {
        return;
    }
    KxGLSLShaded3DRenderer renderer;
    renderer.SetUniformColor(look.color);
    if (look.mesh < 0) {
        if (IsMissing(waterPlumeVboHd)) {
            PrepareWaterPlumeVertexArray();
        }
        if (!IsMissing(waterPlumeVboHd)) {
            float modelView[16], placed[16];
            renderer.GetModelView(modelView);
            PlacedModelView(placed, modelView, look.origin, look.scale);
            DrawUnitMesh(renderer, waterPlumeVboHd, GL_TRIANGLE_STRIP, placed);
        }
        return;
    }

    GLint found = 0;
    if (look.textured == KXTRUE) {
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &found);
        glBindTexture(GL_TEXTURE_2D, look.texture);
        renderer.SetTextureIdent(0);
        renderer.SetTextureType(KXGLSL_TEX_TYPE_BILLBOARD);
    } else {
        renderer.SetTextureType(KXGLSL_TEX_TYPE_NONE);
    }
    if (AnyFireballMissing()) {
        PrepareFireballVertexArray();
    }
    // The renderer takes the billboard's centre in eye coordinates: the mesh's placed origin.
    float modelView[16], placed[16];
    renderer.GetModelView(modelView);
    PlacedModelView(placed, modelView, look.origin, look.scale);
    const float center[3] = {placed[12], placed[13], placed[14]}, dimension[2] = {look.billboardSize, look.billboardSize};
    KxGLSLSet3DRendererBillBoardfv(renderer, center, dimension);
    const int hd = FireballHandle(look.mesh);
    if (!IsMissing(hd)) {
        DrawUnitMesh(renderer, hd, GL_TRIANGLES, placed);
    }
    renderer.SetTextureType(KXGLSL_TEX_TYPE_NONE);
    if (look.textured == KXTRUE) {
        glBindTexture(GL_TEXTURE_2D, (GLuint)found);
    }
}

// A fireball with its picture and a plume, each of no size: they make the unit meshes and
// draw no pixel, while the renderer makes the program's code for their state and textures.
void WzExplosion::ReadyDrawing(void)
{
    Look fireball;
    fireball.visible = KXTRUE;
    fireball.mesh = FIREBALL;
    if (wzNumExplosionTex >= 1) {
        fireball.textured = KXTRUE;
        fireball.texture = wzExplosionTex[0];
    }
    DrawLook(fireball);
    Look plume;
    plume.visible = KXTRUE;
    DrawLook(plume);
}

// The meshes and the program's code are made ready in the frames before the first
// explosion, which would otherwise wait some 80 ms for them.
void WzExplosionHolder::Draw(const KxVec3 &eye, KXBOOL, KXBOOL flag2) const
{
    glEnable(GL_CULL_FACE);
    if (activeList == nullptr && (AnyFireballMissing() || IsMissing(WzExplosion::waterPlumeVboHd))) {
        WzExplosion::ReadyDrawing();
    }
    for (const WzExplosion *e = activeList; e != nullptr; e = e->next) {
        e->Draw(eye, KXTRUE, flag2);
    }
}
