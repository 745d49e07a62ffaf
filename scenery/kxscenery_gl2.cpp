/*
 * Draws a scenery and the sceneries nested in it with OpenGL: shells, elevation grids, sign boards
 * and flat 2D maps. Grids, sign boards and children are placed by walking down the tree, each
 * level multiplying its placement onto its owner's matrix, while maps are drawn from a cached list
 * of same-plane groups. Beside the visible passes there are coverage passes, which write neither
 * colour nor depth, and protect-polygon passes, which write depth alone. They share the renderers
 * and the ground texture, so a pass that changes the texture type, masks or model-view sets them
 * back before it returns. The map list must be cached beforehand, or no map is drawn.
 */
#include "render/kxglsavedwritemasks.h"
#include "render/kxglslsharedrenderer.h"
#include "render/wzopengl.h"
#include "scenery/kxscenery.h"

// May be null: IsGroundTextureReady then answers KXFALSE and the ground is drawn without a
// texture.
KxTextureManager *KxScenery::commonTexManPtr = nullptr;
KxTextureManager::Handle KxScenery::commonGroundTexHd;
KxTextureManager::Handle KxScenery::commonRunwayLightTexHd;
float KxScenery::lightPointSize3d = 0.4f;
// Goes up by one for each DrawVisual call, nested sceneries included, so a scenery with two
// visible childless children adds three.
int KxScenery::numSceneryDrawn = 0;
// Turns a position into tile coordinates by scaling with 0.025 and swapping y and z, so the tile
// lies along x and z and repeats every 40 units. The point (40, 5, 80) becomes (1, 2, 0.125). The
// matrix is symmetric, so it reads the same in row or column order.
const float KxScenery::groundTilingMatrix[16] = {0.025f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.025f, 0.0f, 0.0f, 0.025f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
// A 16 by 16 tile with one grey byte per texel; KxSceneryPrepareGroundTextureTile widens it to
// RGBA.
const unsigned char KxScenery::groundTileTexture[256] = {
    247, 235, 252, 241, 238, 246, 232, 247, 244, 240, 245, 238, 236, 230, 239, 248, 241, 237, 247, 232, 254, 253, 249, 234, 244, 255, 251, 250, 246,
    242, 241, 237, 252, 241, 231, 247, 251, 241, 231, 235, 251, 241, 245, 235, 236, 240, 230, 246, 251, 246, 241, 239, 234, 255, 253, 248, 243, 241,
    236, 246, 255, 250, 234, 243, 236, 236, 239, 254, 243, 246, 246, 235, 238, 253, 242, 245, 245, 234, 237, 252, 247, 255, 249, 243, 240, 234, 254,
    236, 245, 239, 247, 230, 250, 232, 252, 235, 246, 245, 233, 235, 234, 248, 250, 238, 237, 239, 253, 241, 254, 242, 230, 243, 231, 250, 231, 250,
    243, 250, 232, 251, 232, 251, 244, 240, 233, 252, 233, 252, 242, 254, 241, 239, 240, 253, 251, 252, 239, 237, 238, 251, 249, 250, 248, 235, 241,
    233, 251, 231, 249, 241, 247, 239, 231, 237, 255, 236, 242, 234, 252, 232, 252, 249, 249, 246, 232, 243, 255, 252, 252, 249, 235, 235, 232, 244,
    255, 241, 237, 242, 233, 250, 255, 246, 237, 242, 233, 250, 255, 246, 237, 242, 233, 250, 236, 232, 254, 253, 249, 234, 244, 255, 251, 250, 246,
    231, 241, 237, 248, 232, 247, 248, 252, 242, 232, 236, 252, 242, 246, 236, 252, 230, 231, 247, 251, 241, 232, 241, 236, 246, 255, 250, 234, 243,
    238, 248, 231, 241, 236, 245, 255, 250, 231, 231, 246, 249, 238, 253, 241, 230, 245, 248, 237, 252, 240, 255, 244, 247,
};

// Needs a current GL context. It can be called again, as the texture of an earlier call is deleted
// first, and it leaves no 2D texture bound on the active unit.
void KxSceneryPrepareGroundTextureTile(void)
{
    unsigned char rgba[256 * 4];
    for (int i = 0; i < 256; ++i) {
        const unsigned char g = KxScenery::groundTileTexture[i];
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = g;
        rgba[i * 4 + 3] = 255;
    }
    // All bits set marks that no texture has been made yet.
    if (kxScnGlMapTex != ~(GLuint)0) {
        glDeleteTextures(1, &kxScnGlMapTex);
    }
    glGenTextures(1, &kxScnGlMapTex);
    glBindTexture(GL_TEXTURE_2D, kxScnGlMapTex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Only level 0 is uploaded, so the filter must not be a mipmap one. The GL default is, and
    // would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
}

namespace {

// Works on a copy, so the caller's matrix stays usable for the next item of the same owner.
KxMatrix4x4 Placed(const KxMatrix4x4 &m, const KxSceneryItem &item)
{
    KxMatrix4x4 a = m;
    a.Multiply(item.pos, item.att);
    return a;
}

KxMatrix4x4 Product(const KxMatrix4x4 &a, const KxMatrix4x4 &b)
{
    KxMatrix4x4 m;
    KxMulMatrix(m, a, b);
    return m;
}

// Undoes SetUpGroundTexture. The renderers are shared, so one left on tiling would lay the ground
// tile over whatever is drawn with it next. Null renderers are skipped.
void SetTextureTypeNone(std::initializer_list<KxGLSL3DRenderer *> renderers)
{
    for (KxGLSL3DRenderer *r : renderers) {
        if (r != nullptr) {
            KxGLSLUse3DRenderer(r);
            KxGLSLSet3DRendererTextureType(r, KXGLSL_TEX_TYPE_NONE);
            KxGLSLEndUse3DRenderer(r);
        }
    }
}

// No colour writes while it lives, depth writes as asked, drawn by the shared depth-only
// renderers; the write masks it found are set again at its end.
class ColourlessWrites {
public:
    explicit ColourlessWrites(GLboolean depthWrites)
    {
        glDepthMask(depthWrites);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        KxGLSLBeginSharedDepthOnly();
    }
    ~ColourlessWrites() { KxGLSLEndSharedDepthOnly(); }

private:
    const KxGLSavedWriteMasks saved;  // made before the masks change, set again after the end above
};

// Each map of group that lies in the view, with its placement set on the shared renderers.
template <class DrawMap>
void ForEachVisibleMap(const KxScenery &scenery, const KxScenery::SamePlaneMapGroup &group, const KxMatrix4x4 &view, const KxMatrix4x4 &projection,
                       DrawMap draw)
{
    for (const KxScenery::MapDrawingInfo &info : group.drawingInfo) {
        // sceneryMatrix takes the place of the owner matrices that the tree walks build up, so
        // nested sceneries need no recursion here.
        const KxMatrix4x4 me = Product(view, info.sceneryMatrix);
        if (scenery.IsItemVisible(me, projection, info.map) == KXTRUE) {
            SetUpMatrix::SetUpLF(info.map->pos, info.map->att, me);
            draw(info.map->drw);
        }
    }
}

// The ground tile laid over the untextured grids and map fills may leave a see-through pixel.
bool GroundTileMaySeeThrough(void)
{
    // Readiness has to be tested by itself, because IsGroundTextureOpaque also answers KXFALSE for
    // a texture that is not ready. In that case no tile is laid and nothing can show through it.
    return KxScenery::IsGroundTextureReady() == KXTRUE && KxScenery::IsGroundTextureOpaque() != KXTRUE;
}

// Runs draw without colour, depth writes or face culling, with the model-view it finds set
// back afterwards; face culling is on at the end.
template <class Draw>
void DrawCoverageOnly(Draw draw)
{
    const KxMatrix4x4 saved = SetUpMatrix::GetCurrent();
    {
        // With colour and depth writes off, the fragments can leave a mark only in something like
        // the stencil buffer or an occlusion query that the caller has set up. The inner block
        // ends this guard before the matrix is set back.
        const ColourlessWrites coverageOnly(GL_FALSE);
        glDisable(GL_CULL_FACE);
        draw();
    }
    glEnable(GL_CULL_FACE);
    SetUpMatrix::SetDirect(saved);
}

}  // namespace

KXBOOL KxScenery::IsGroundTextureReady(void)
{
    return (commonTexManPtr != nullptr && commonTexManPtr->IsReady(commonGroundTexHd) == KXTRUE) ? KXTRUE : KXFALSE;
}

KXRESULT KxScenery::BindGroundTexture(void)
{
    if (IsGroundTextureReady() != KXTRUE) {
        return KXERR;
    }
    const KxTextureManager::Unit *unit = commonTexManPtr->GetTexture(commonGroundTexHd);
    return unit != nullptr ? unit->Bind(0) : KXERR;
}

KXBOOL KxScenery::IsGroundTextureOpaque(void)
{
    if (IsGroundTextureReady() != KXTRUE) {
        return KXFALSE;
    }
    const KxTextureManager::Unit *unit = commonTexManPtr->GetTexture(commonGroundTexHd);
    return unit != nullptr ? unit->IsOpaque() : KXFALSE;
}

// Callers pair this with SetTextureTypeNone once they have drawn. Identifier 0 matches the texture
// unit made active here.
void KxScenery::SetUpGroundTexture(std::initializer_list<KxGLSL3DRenderer *> renderers)
{
    glActiveTexture(GL_TEXTURE0);
    // Read once, so that the binding and the texture type of every renderer follow the same
    // answer.
    const KXBOOL ready = IsGroundTextureReady();
    if (ready == KXTRUE) {
        BindGroundTexture();
    }
    for (KxGLSL3DRenderer *r : renderers) {
        if (r != nullptr) {
            KxGLSLUse3DRenderer(r);
            KxGLSLSet3DRendererTextureType(r, ready == KXTRUE ? KXGLSL_TEX_TYPE_TILING : KXGLSL_TEX_TYPE_NONE);
            KxGLSLSet3DRendererTextureIdentifier(r, 0);
            KxGLSLSet3DRendererUniformTextureTilingMatrixfv(r, groundTilingMatrix);
            KxGLSLEndUse3DRenderer(r);
        }
    }
}

void KxScenery::ContextLost(void)
{
    KxSceneryGraphicCachePrimitiveTemplate::ContextLost();
}

// Compares counts instead of reacting to each loss: if the stored count is 2 and the current one
// 4, texMan is told once and 4 is stored. Further calls do nothing until the count changes again.
void KxScenery::ForgetTexturesOfLostContext(void)
{
    const unsigned long now = KxSceneryGraphicCachePrimitiveTemplate::GetContextLossCount();
    if (texManContextLossCount != now) {
        texMan.ContextLost();
        texManContextLossCount = now;
    }
}

void KxScenery::DrawVisual(const KxMatrix4x4 &view, const KxMatrix4x4 &owner, const KxMatrix4x4 &projection, const double &currentTime, KXBOOL cullBackFace)
{
    const KxMatrix4x4 saved = SetUpMatrix::GetCurrent();
    // t leaves the view out because children receive view and t separately and multiply them
    // themselves. Handing them m as owner would apply the view twice.
    const KxMatrix4x4 t = Placed(owner, *this);
    const KxMatrix4x4 m = Product(view, t);
    ++numSceneryDrawn;

    for (const ShlItem *s = shlList.GetFirst(); s != nullptr; s = s->GetNext()) {
        s->value.shell.Draw(m, projection, s->value.pos, s->value.att, 3);  // the model tests its own box
    }
    if (evgList.GetFirst() != nullptr) {
        if (cullBackFace == KXTRUE) {
            glEnable(GL_CULL_FACE);
            // The grids are drawn with clockwise faces as front; counter-clockwise is set again
            // below before the sign boards, whether or not there were grids.
            glFrontFace(GL_CW);
        } else {
            glDisable(GL_CULL_FACE);
        }
        SetUpGroundTexture({KxGLSLSharedVariColorShaded3DRenderer()});
        for (const EvgItem *g = evgList.GetFirst(); g != nullptr; g = g->GetNext()) {
            if (IsItemVisible(m, projection, &g->value) == KXTRUE) {
                SetUpMatrix::SetUpLF(g->value.pos, g->value.att, m);
                g->value.evg.DrawFastFillOnly(colorScale[0]);
            }
        }
        SetTextureTypeNone({KxGLSLSharedVariColorShaded3DRenderer()});
    }
    glFrontFace(GL_CCW);
    for (const DrwItem *d = sbdList.GetFirst(); d != nullptr; d = d->GetNext()) {
        if (IsItemVisible(m, projection, &d->value) == KXTRUE) {
            SetUpMatrix::SetUpLF(d->value.pos, d->value.att, m);
            d->value.drw.Draw(colorScale[0], colorScale[1], colorScale[2], KXTRUE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, currentTime, nullptr);
        }
    }
    for (ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        // A child outside the view is skipped with everything nested in it.
        if (IsItemVisible(m, projection, &c->value) == KXTRUE) {
            c->value.DrawVisual(view, t, projection, currentTime, cullBackFace);
        }
    }
    SetUpMatrix::SetDirect(saved);
}

// Draws nothing unless the map order is cached. Each group gets two passes, so that maps in one
// plane do not compete in depth. If A and B overlap, the first pass paints A and then B over it,
// since A has written no depth; the second writes the depth of both before the next group is
// tested against it. Writing depth at once could make the coplanar polygons flicker through each
// other.
void KxScenery::DrawMapVisual(const KxMatrix4x4 &view, const KxMatrix4x4 &, const KxMatrix4x4 &projection, const double &, const double &, KXBOOL drawLights,
                              const double &currentTime)
{
    KxGLSL3DRenderer *const flat = KxGLSLSharedFlat3DRenderer(), *const mono = KxGLSLSharedMonoColorShaded3DRenderer(),
                            *const vari = KxGLSLSharedVariColorShaded3DRenderer();
    SetUpGroundTexture({flat, mono, vari});
    const KxMatrix4x4 saved = SetUpMatrix::GetCurrent();
    glDisable(GL_CULL_FACE);
    if (mapDrawingOrder.cached == KXTRUE) {
        for (const SamePlaneMapGroup &group : mapDrawingOrder.groupList) {
            for (int pass = 0; pass < 2; ++pass) {
                // The second pass writes the depth the first one tested against, with the
                // depth-only renderers, which place the polygons as the first pass did.
                const GLboolean colour = pass == 0 ? GL_TRUE : GL_FALSE;
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
                glColorMask(colour, colour, colour, colour);
                glDepthMask(pass == 0 ? GL_FALSE : GL_TRUE);
                if (pass == 1) {
                    KxGLSLBeginSharedDepthOnly();
                }
                ForEachVisibleMap(*this, group, view, projection, [&](const Kx2DDrawing &drw) {
                    drw.Draw(colorScale[0], colorScale[1], colorScale[2], drawLights, KXTRUE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, currentTime, nullptr);
                });
                if (pass == 1) {
                    KxGLSLEndSharedDepthOnly();
                }
            }
        }
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The last pass of a group leaves colour writes off, so without this nothing drawn afterwards
    // would show. These are fixed values, not the state found on entry.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    SetUpMatrix::SetDirect(saved);
    SetTextureTypeNone({flat, mono, vari});
}

void KxScenery::DrawMapCoverage(const KxMatrix4x4 &view, const KxMatrix4x4 &projection)
{
    // Without the ground texture the fills are drawn untextured; with a texture that is not
    // known to be opaque, no fill is.
    const bool opaqueFills = mapDrawingOrder.cached == KXTRUE && !GroundTileMaySeeThrough();
    // Entered even when there is nothing to draw, so the caller finds the same culling state and
    // matrix either way.
    DrawCoverageOnly([&] {
        if (!opaqueFills) {
            return;
        }
        for (const SamePlaneMapGroup &group : mapDrawingOrder.groupList) {
            ForEachVisibleMap(*this, group, view, projection,
                              [&](const Kx2DDrawing &drw) { drw.DrawUntexturedFills(colorScale[0], colorScale[1], colorScale[2]); });
        }
    });
}

void KxScenery::DrawTerrainCoverage(const KxMatrix4x4 &view, const KxMatrix4x4 &projection, KXBOOL mapLights)
{
    // One map that is not known to be opaque cancels the coverage of all grids, even if that map
    // is out of view. The lights flag is passed on because the answer is asked for maps drawn with
    // or without them.
    const bool opaqueGrids = !GroundTileMaySeeThrough() && AreMapsPaintedOpaquely(mapLights) == KXTRUE;
    DrawCoverageOnly([&] {
        if (opaqueGrids) {
            // The result is not needed: grids drawn before the walk stopped keep their coverage.
            // The top scenery has no owner, hence the default matrix.
            DrawGridCoverageUntilSeeThrough(view, KxMatrix4x4(), projection);
        }
    });
}

KXBOOL KxScenery::AreMapsPaintedOpaquely(KXBOOL drawLights) const
{
    if (mapDrawingOrder.cached == KXTRUE) {
        for (const SamePlaneMapGroup &group : mapDrawingOrder.groupList) {
            for (const MapDrawingInfo &info : group.drawingInfo) {
                if (info.map->drw.IsPaintedOpaquely(drawLights) != KXTRUE) {
                    return KXFALSE;
                }
            }
        }
    }
    // An uncached or empty order also ends here, as DrawMapVisual then paints no map that could be
    // see-through.
    return KXTRUE;
}

// DrawVisual's walk, drawing only the visible grids, up to the first item that may paint a
// see-through pixel: a shell (its translucent polygons and lights), a grid not known to be
// opaque or a sign board. Every child is walked, as one that this projection leaves out may
// still be drawn in a wider one, and its grids are tested one by one.
KXBOOL KxScenery::DrawGridCoverageUntilSeeThrough(const KxMatrix4x4 &view, const KxMatrix4x4 &owner, const KxMatrix4x4 &projection) const
{
    // Shells come first in DrawVisual, so one shell rules out this scenery's own grids too.
    // KXFALSE ends the whole walk, not just this branch: with children C1, C2 and C3 and a shell
    // in C2, the grids of C1 are drawn and C3 is never reached.
    if (shlList.GetFirst() != nullptr) {
        return KXFALSE;
    }
    const KxMatrix4x4 t = Placed(owner, *this);
    const KxMatrix4x4 m = Product(view, t);
    for (const EvgItem *g = evgList.GetFirst(); g != nullptr; g = g->GetNext()) {
        // Asked before the visibility test, so a grid out of view also stops the walk.
        if (g->value.evg.IsPaintedOpaquely() != KXTRUE) {
            return KXFALSE;
        }
        if (IsItemVisible(m, projection, &g->value) == KXTRUE) {
            // The model-view is not set back in this method; DrawCoverageOnly does that for the
            // whole walk.
            SetUpMatrix::SetUpLF(g->value.pos, g->value.att, m);
            g->value.evg.DrawFastFillOnly(colorScale[0]);
        }
    }
    // Sign boards are drawn after the grids and before the children, so by now this scenery's
    // grids are covered and only the children are given up.
    if (sbdList.GetFirst() != nullptr) {
        return KXFALSE;
    }
    for (const ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        if (c->value.DrawGridCoverageUntilSeeThrough(view, t, projection) != KXTRUE) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

// Lays down the depth of the grids' protect polygons without touching colour. near and time are
// only handed on to the children.
void KxScenery::DrawProtectPolygon(const KxMatrix4x4 &view, const KxMatrix4x4 &owner, const KxMatrix4x4 &projection, double near, const double &time)
{
    const KxMatrix4x4 saved = SetUpMatrix::GetCurrent();
    {
        const ColourlessWrites depthOnly(GL_TRUE);
        const KxMatrix4x4 t = Placed(owner, *this);
        const KxMatrix4x4 m = Product(view, t);
        for (const EvgItem *g = evgList.GetFirst(); g != nullptr; g = g->GetNext()) {
            if (IsItemVisible(m, projection, &g->value) == KXTRUE) {
                SetUpMatrix::SetUpLF(g->value.pos, g->value.att, m);  // where DrawVisual draws the grid
                g->value.evg.DrawProtectPolygonShape();
            }
        }
        for (ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
            if (IsItemVisible(m, projection, &c->value) == KXTRUE) {
                // The child makes its own guard inside this one. It saves the masks already set
                // here and returns them, so the siblings after it still write depth only.
                c->value.DrawProtectPolygon(view, t, projection, near, time);
            }
        }
    }
    SetUpMatrix::SetDirect(saved);
}

// Variant without a projection: nothing is tested for visibility, and every grid in the tree is
// drawn. b must already contain the view, since no other matrix is applied before the placements.
void KxScenery::DrawProtectPolygon(const KxMatrix4x4 &b)
{
    const KxMatrix4x4 saved = SetUpMatrix::GetCurrent();
    {
        const ColourlessWrites depthOnly(GL_TRUE);
        const KxMatrix4x4 placed = Placed(b, *this);
        for (const EvgItem *g = evgList.GetFirst(); g != nullptr; g = g->GetNext()) {
            SetUpMatrix::SetDirect(Placed(placed, g->value));
            g->value.evg.DrawProtectPolygonShape();
        }
        for (ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
            // placed already holds the view and all owners down to this scenery, so it serves as
            // the child's b.
            c->value.DrawProtectPolygon(placed);
        }
    }
    SetUpMatrix::SetDirect(saved);
}
