/*
 * Paints a flat picture with OpenGL from a cache of primitives. Draw throws away a stale cache,
 * MakeCache has AddElement turn the active elements into batches and then makes their buffers, and
 * the drawing loop takes the batches in list order, choosing a renderer and a texture for each.
 * The renderer in use is passed along as a value: DrawPrimitive may end the one it was given and
 * return another, and the next step must go on from that. DrawUntexturedFills walks the same
 * batches but never makes a cache.
 */
#include <cmath>

#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "render/kxglslsharedrenderer.h"
#include "scenery/kx2ddrawing.h"
#include "scenery/kx2ddrawinggraphiccache.h"
#include "scenery/kxscenery.h"
#include "shell/kxshell2dtessellator.h"

namespace {

typedef Kx2DDrawingGraphicCache::Primitive Primitive;

bool StoresTexCoord(Kx2DDrawingElement::OBJTYPE t)
{
    // Must name just the kinds whose cases in AddElement hand withTex on; a kind added here alone
    // would get a texture but no coordinates in its primitive.
    return t == Kx2DDrawingElement::PLG || t == Kx2DDrawingElement::QDR || t == Kx2DDrawingElement::TRI || t == Kx2DDrawingElement::GQS ||
           t == Kx2DDrawingElement::QST;
}

bool SameColor(const KxColor &a, const KxColor &b)
{
    return a.Ri() == b.Ri() && a.Gi() == b.Gi() && a.Bi() == b.Bi() && a.Ai() == b.Ai();
}

void AppendTexCoord(Primitive &prim, const KxVec2 &t)
{
    prim.texCoord.AppendItem((float)t.x);
    prim.texCoord.AppendItem((float)t.y);
}

// Appends points (and their texture coordinates when withTex) by index.
void AddCorners(Primitive &prim, const Kx2DDrawingElement &e, std::initializer_list<long> corners, bool withTex, KXBOOL horizontal)
{
    // The callers set withTex only when there are as many texture coordinates as points, so an
    // index good for one list is good for the other. Appending both per corner keeps the arrays in
    // step.
    for (long k : corners) {
        prim.AddPoint(e.pointList[k], horizontal);
        if (withTex) {
            AppendTexCoord(prim, e.texCoordArray[k]);
        }
    }
}

struct RendererChoice {
    KxGLSL3DRenderer *renderer;
    GLenum mode;
};

RendererChoice ChooseRenderer(const Primitive &prim)
{
    switch (prim.primType) {
    case Kx2DDrawingElement::PST:
    case Kx2DDrawingElement::APL:
        return {KxGLSLSharedFlat3DRenderer(), GL_POINTS};
    case Kx2DDrawingElement::PLL:
        return {KxGLSLSharedMonoColorShaded3DRenderer(), GL_LINE_STRIP};
    case Kx2DDrawingElement::LSQ:
        return {KxGLSLSharedMonoColorShaded3DRenderer(), GL_LINES};
    case Kx2DDrawingElement::GQS:
        return {KxGLSLSharedVariColorShaded3DRenderer(), GL_TRIANGLE_STRIP};
    case Kx2DDrawingElement::QST:
    default:
        // Only TRI and QST primitives come here, since AddElement turns polygons and
        // quadrilaterals into triangles. The ground texture that Draw tiles needs no texture
        // coordinates, so it goes with the plain renderer.
        return {prim.texId > 0 ? KxGLSLSharedMonoColorShadedWithTexCoord3DRenderer() : KxGLSLSharedMonoColorShaded3DRenderer(),
                prim.primType == Kx2DDrawingElement::QST ? (GLenum)GL_TRIANGLE_STRIP : (GLenum)GL_TRIANGLES};
    }
}

// The lit approach light or every point as sprites, with the flash-by-point-sprite renderer,
// which becomes the renderer in use.
KxGLSL3DRenderer *DrawSprites(const Primitive &prim, long flash)
{
    KxGLSL3DRenderer *sprite = KxGLSLSharedFlashByPointSprite3DRenderer();
    if (sprite == nullptr) {
        // No renderer is in use now, since DrawPrimitive has ended its own; the null tells Draw to
        // start the next one afresh.
        return nullptr;
    }
    KxGLSLUse3DRenderer(sprite);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    KxGLSLSet3DRendererViewportDimensionf(sprite, (GLfloat)viewport[2], (GLfloat)viewport[3]);
    KxGLSLSet3DRendererPointSizeMode(sprite, KXGLSL_POINTSPRITE_SIZE_IN_3DSPACE);
    KxGLSLSet3DRendererZOffsetEnabled(sprite, 1);
    KxGLSLSet3DRendererZOffset(sprite, -0.01f);
    glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glEnable(GL_POINT_SPRITE);
    if (prim.primType == Kx2DDrawingElement::PST) {
        KxGLSLDrawPrimitiveVtxColPointSizefv(sprite, GL_POINTS, (GLsizei)prim.pointSize.GetN(), prim.pointVtx.GetArray(), prim.pointCol.GetArray(),
                                             prim.pointSize.GetArray());
    } else if (flash >= 0) {
        // One light is picked by moving each array on to it: three floats per position, four per
        // colour, one per size. Light 2 starts at floats 6, 8 and 2.
        KxGLSLDrawPrimitiveVtxColPointSizefv(sprite, GL_POINTS, 1, prim.pointVtx.GetArray() + 3 * flash, prim.pointCol.GetArray() + 4 * flash,
                                             prim.pointSize.GetArray() + flash);
    }
    glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
    glDisable(GL_POINT_SPRITE);
    return sprite;
}

// wanted in use instead of inUse (none when null); returns wanted.
KxGLSL3DRenderer *SwitchRenderer(KxGLSL3DRenderer *inUse, KxGLSL3DRenderer *wanted)
{
    // Consecutive primitives with the same renderer cost no switch. DrawUntexturedFills passes a
    // null wanted to end the last renderer.
    if (wanted != inUse) {
        if (inUse != nullptr) {
            KxGLSLEndUse3DRenderer(inUse);
        }
        if (wanted != nullptr) {
            KxGLSLUse3DRenderer(wanted);
        }
    }
    return wanted;
}

// Polygons, triangles and quadrilaterals (all made TRI) and the two quad strips, without an
// element texture.
bool IsUntexturedFill(const Primitive &prim)
{
    const bool fill = prim.primType == Kx2DDrawingElement::TRI || prim.primType == Kx2DDrawingElement::QST || prim.primType == Kx2DDrawingElement::GQS;
    return fill && prim.texId == 0;
}

// The primitive's arrays with R in use and its texture set up; returns the renderer in use.
KxGLSL3DRenderer *DrawPrimitive(const Primitive &prim, KxGLSL3DRenderer *r, GLenum mode, const double &currentTime)
{
    const bool textured = prim.texId > 0;
    const bool lights = (prim.primType == Kx2DDrawingElement::PST || prim.primType == Kx2DDrawingElement::APL);
    const long flash = prim.primType == Kx2DDrawingElement::APL ? Kx2DDrawing::FlashingLight(prim.GetNumVertex(), currentTime) : -1;
    if (prim.primType == Kx2DDrawingElement::GQS) {
        if (textured) {
            KxGLSLSet3DRendererTextureType(r, KXGLSL_TEX_TYPE_ATTRIBUTE);
            prim.DrawPrimitiveVtxTexCoordNomColfv(r, mode);
        } else {
            prim.DrawPrimitiveVtxNomColfv(r, mode);
        }
    } else {
        GLfloat color[4] = {(GLfloat)prim.color.Rd(), (GLfloat)prim.color.Gd(), (GLfloat)prim.color.Bd(), 1.0f};
        KxGLSLSet3DRendererUniformColorfv(r, color);
        if (!lights && textured) {
            KxGLSLSet3DRendererTextureType(r, KXGLSL_TEX_TYPE_ATTRIBUTE);
            prim.DrawPrimitiveVtxTexCoordNomfv(r, mode);
        } else if (!lights) {
            // The texture type stays as the caller set it, so Draw gets the tiled ground texture
            // here and DrawUntexturedFills the plain colour.
            prim.DrawPrimitiveVtxNomfv(r, mode);
        } else if (!textured && prim.primType == Kx2DDrawingElement::PST) {
            prim.DrawPrimitiveVtxfv(r, GL_POINTS);
        } else if (!textured && flash >= 0) {
            KxGLSLDrawPrimitiveVtxfv(r, GL_POINTS, 1, prim.vtx.GetArray() + 3 * flash);
        }
    }
    KxGLSLSet3DRendererTextureType(r, KXGLSL_TEX_TYPE_NONE);
    if (!lights) {
        return r;
    }
    // Points and lights are drawn twice, first as plain points and then as sprites. The first
    // renderer must be ended before DrawSprites takes another into use.
    KxGLSLEndUse3DRenderer(r);
    return DrawSprites(prim, flash);
}

}  // namespace

Primitive *Kx2DDrawingGraphicCache::NewPrimitive(Kx2DDrawingElement::OBJTYPE type, const KxColor &color, KXBOOL specular)
{
    if (primitiveList.Increment() != KXOK) {
        return nullptr;
    }
    Primitive &p = primitiveList[primitiveList.GetN() - 1];
    p.primType = type;
    p.color = color;
    p.specular = specular;
    return &p;
}

Primitive *Kx2DDrawingGraphicCache::Last(void)
{
    // AddElement joins triangles to the last batch only, never to an earlier one, which keeps the
    // elements painted in list order.
    return primitiveList.GetN() > 0 ? &primitiveList[primitiveList.GetN() - 1] : nullptr;
}

Kx2DDrawingGraphicCache *Kx2DDrawing::AllocCache() const
{
    DeleteCache();
    cache = new Kx2DDrawingGraphicCache;
    return cache;
}

void Kx2DDrawing::DeleteCache() const
{
    delete cache;  // each primitive deletes its buffer, or forgets one of a lost context
    cache = nullptr;
}

long Kx2DDrawing::FlashingLight(long nLight, const double &currentTime)
{
    if (currentTime < 0.0 || nLight <= 2) {
        return -1;
    }
    // A run over all the lights takes half a second and then repeats. Ten lights at 0.75 s: fmod
    // gives 0.25, and 10 * 2 * 0.25 = 5 is the index of the lit one. The limits below keep the
    // index within 0 to nLight - 1 whatever the rounding.
    const long k = (long)((double)nLight * 2.0 * fmod(currentTime, 0.5));
    return k < 0 ? 0 : (k >= nLight ? nLight - 1 : k);
}

namespace {

// The element's own texture, made on the GPU when missing: its name and filter, or 0 when
// the element has none, it does not bind, or its points lack texture coordinates.
void ElementTexture(uint32_t &texId, int32_t &texFilter, const Kx2DDrawing &drw, const Kx2DDrawingElement &e)
{
    texId = 0;
    texFilter = GL_NEAREST;
    if (!StoresTexCoord(e.elemType) || e.texCoordArray.GetN() != e.pointList.GetN()) {
        return;
    }
    const KxScenery *scn = drw.ownerItem != nullptr ? drw.ownerItem->owner : nullptr;
    // The label is searched anew at each fill, and a hit replaces the handle the element
    // remembered. A miss leaves an earlier handle in force.
    if (e.texLabel.Strlen() > 0 && scn != nullptr) {
        const KxTextureManager::Handle h = scn->texMan.FindTextureFromLabel(e.texLabel);
        if (!h.IsNull()) {
            e.texMan = &scn->texMan;
            e.texHd = h;
        }
    }
    if (e.texMan == nullptr || e.texHd.IsNull()) {
        return;
    }
    const KxTextureManager::Unit *unit = e.texMan->GetTexture(e.texHd);
    if (unit == nullptr) {
        return;
    }
    if (unit->IsActualTextureReady() != KXTRUE) {
        unit->MakeActualTexture();
    }
    // Asked again because the texture may still not be ready after the attempt; texId then stays 0
    // and the element is drawn as one without a texture.
    if (unit->IsActualTextureReady() == KXTRUE) {
        texId = unit->GetActualTexture()->texId;
        texFilter = unit->GetFilterType() == KxTextureManager::Unit::FILTER_LINEAR ? GL_LINEAR : GL_NEAREST;
    }
}

void AddElement(Kx2DDrawingGraphicCache &c, const Kx2DDrawing &drw, const Kx2DDrawingElement &e, KXBOOL horizontal)
{
    typedef Kx2DDrawingElement E;
    const long n = (long)e.pointList.GetN();
    // The same test as in ElementTexture, so a texId other than 0 implies one texture coordinate
    // for each point.
    const bool withTex = StoresTexCoord(e.elemType) && (long)e.texCoordArray.GetN() == n;
    uint32_t texId;
    int32_t texFilter;
    ElementTexture(texId, texFilter, drw, e);

    Primitive *prim = nullptr;
    switch (e.elemType) {
    case E::PST:
    case E::APL:
        // Each set of points or lights gets a primitive of its own, as the flash index counts the
        // lights within one primitive. Positions and colours are stored a second time, with a
        // size, for the sprites.
        if ((prim = c.NewPrimitive(e.elemType, e.color, e.specular)) != nullptr) {
            for (const KxVec2 &p : e.pointList) {
                prim->AddPoint(p, horizontal);
                // The point (3, 4) becomes (3, 0, 4) when horizontal and (3, 4, 0) otherwise.
                KxSceneryGraphicCachePrimitiveTemplate::AppendVec3(prim->pointVtx, horizontal == KXTRUE ? KxVec3(p.x, 0.0, p.y) : KxVec3(p.x, p.y, 0.0));
                KxSceneryGraphicCachePrimitiveTemplate::AppendColor(prim->pointCol, e.color);
                prim->pointSize.AppendItem(1.0f);
            }
        }
        break;
    case E::PLL:
    case E::LSQ:
        // A polyline is drawn as one line strip, so two of them in one primitive would be joined
        // by a line that belongs to neither.
        if ((prim = c.NewPrimitive(e.elemType, e.color, e.specular)) != nullptr) {
            for (const KxVec2 &p : e.pointList) {
                prim->AddPoint(p, horizontal);
            }
        }
        break;
    case E::PLG:
    case E::QDR:
    case E::TRI: {
        prim = c.Last();
        // Neighbours in the list with the same colour, specular flag and texture share a batch,
        // which works because all three kinds end as separate triangles. A convex polygon of five
        // points followed by a matching quadrilateral makes 9 + 6 = 15 vertices in one batch.
        if (prim == nullptr || prim->primType != E::TRI || !SameColor(prim->color, e.color) || prim->specular != e.specular || prim->texId != texId) {
            prim = c.NewPrimitive(E::TRI, e.color, e.specular);
        }
        if (prim == nullptr) {
            break;
        }
        if (e.elemType == E::PLG && e.IsConvex() == KXTRUE) {
            // A fan around point 0: five points give 0 1 2, 0 2 3 and 0 3 4. It is right only for
            // a convex outline, and fewer than three points add nothing.
            for (long l = 2; l < n; ++l) {
                AddCorners(*prim, e, {0, l - 1, l}, withTex, horizontal);
            }
        } else if (e.elemType == E::PLG) {
            // The triangles go into the cache alone; unlike Triangulate, this leaves the element a
            // polygon.
            KxShell2dTessellator tess;
            KxArray<long, 1> corners;
            Kx2DDrawing::TessellatePolygon(tess, e.pointList, corners);
            for (long k = 0; k + 2 < (long)corners.GetN(); k += 3) {
                AddCorners(*prim, e, {corners[k], corners[k + 1], corners[k + 2]}, withTex, horizontal);
            }
        } else if (e.elemType == E::QDR) {
            // Each quadrilateral is cut along the line from its first to its third point. Leftover
            // points are ignored: with 10 points i takes 0 and 4, and the last two are not used.
            for (long i = 0; i < n - 3; i += 4) {
                AddCorners(*prim, e, {i, i + 1, i + 2, i + 2, i + 3, i}, withTex, horizontal);
            }
        } else {
            // With 7 points i takes 0 and 3, and the seventh is ignored.
            for (long i = 0; i < n - 2; i += 3) {
                AddCorners(*prim, e, {i, i + 1, i + 2}, withTex, horizontal);
            }
        }
        break;
    }
    case E::GQS:
        if ((prim = c.NewPrimitive(E::GQS, e.color, e.specular)) != nullptr) {
            for (long i = 0; i < n; ++i) {
                // Strip points alternate between the two edges, so even ones take color and odd
                // ones secondColor, and the shade runs across the strip.
                KxSceneryGraphicCachePrimitiveTemplate::AppendColor(prim->col, i % 2 == 0 ? e.color : e.secondColor);
                AddCorners(*prim, e, {i}, withTex, horizontal);
            }
        }
        break;
    case E::QST:
        if ((prim = c.NewPrimitive(E::QST, e.color, e.specular)) != nullptr) {
            for (long i = 0; i < n; ++i) {
                AddCorners(*prim, e, {i}, withTex, horizontal);
            }
        }
        break;
    default:
        return;  // an unknown kind makes nothing
    }
    if (prim != nullptr && texId != 0) {
        prim->texId = texId;
        prim->texFilter = texFilter;
    }
}

}  // namespace

void Kx2DDrawing::FillCache(Kx2DDrawingGraphicCache &c, KXBOOL horizontal) const
{
    c.changeCount = changeCount;
    for (const ElemItem *i = elemList.GetFirst(); i != nullptr; i = i->GetNext()) {
        AddElement(c, *this, i->value, horizontal);
    }
}

void Kx2DDrawing::MakeCache(const double &r, const double &g, const double &b, KXBOOL horizontal) const
{
    const double scale[3] = {r, g, b};  // the arguments may be the old cache's own
    Kx2DDrawingGraphicCache *c = AllocCache();
    KxPrintf("Making map cache! %s %d\n", "MakeCache", 601);
    c->colorScale[0] = scale[0];
    c->colorScale[1] = scale[1];
    c->colorScale[2] = scale[2];
    FillCache(*c, horizontal);
    // The buffers wait until the fill is done, as a later element can still add triangles to the
    // last batch.
    for (long long i = 0; i < c->primitiveList.GetN(); ++i) {
        c->primitiveList[i].MakeVbo();
    }
    KxPrintf("Making map cache! %s %d\n", "MakeCache", 927);
}

void Kx2DDrawing::Draw(const double &r, const double &g, const double &b, KXBOOL drawLights, KXBOOL horizontal, KXBOOL, KXBOOL, KXBOOL, KXBOOL,
                       const double &currentTime, const KxMatrix4x4 *) const
{
    if (ownerItem != nullptr && ownerItem->owner != nullptr) {
        ownerItem->owner->ForgetTexturesOfLostContext();  // before a remade cache makes its textures
    }
    if (cache != nullptr && IsCacheCurrent(r, g, b) != KXTRUE) {
        DeleteCache();
    }
    if (cache == nullptr) {
        MakeCache(r, g, b, horizontal);
    }

    KxGLSL3DRenderer *inUse = nullptr;
    for (long long i = 0; i < cache->primitiveList.GetN(); ++i) {
        const Primitive &prim = cache->primitiveList[i];
        const bool lights = (prim.primType == Kx2DDrawingElement::PST || prim.primType == Kx2DDrawingElement::APL);
        if ((lights && drawLights != KXTRUE) || prim.primType > Kx2DDrawingElement::TRI) {
            continue;
        }
        const RendererChoice choice = ChooseRenderer(prim);
        if (choice.renderer == nullptr) {
            continue;
        }
        inUse = SwitchRenderer(inUse, choice.renderer);
        GLfloat saved[3] = {0.0f, 0.0f, 0.0f};
        KxGLSLGet3DRendererSpecularColor(saved, inUse);
        const GLfloat white[3] = {1.0f, 1.0f, 1.0f}, black[3] = {0.0f, 0.0f, 0.0f};
        KxGLSLSet3DRendererSpecularColor(inUse, prim.specular == KXTRUE ? white : black);

        glActiveTexture(GL_TEXTURE0);
        if (prim.texId > 0) {
            glBindTexture(GL_TEXTURE_2D, prim.texId);
            // The filter belongs to the texture object, which may have been left with another one,
            // so it is set at each bind.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, prim.texFilter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, prim.texFilter);
            KxGLSLSet3DRendererTextureType(inUse, KXGLSL_TEX_TYPE_ATTRIBUTE);
            KxGLSLSet3DRendererTextureIdentifier(inUse, 0);
        } else if (KxScenery::BindGroundTexture() == KXOK) {
            KxGLSLSet3DRendererTextureType(inUse, KXGLSL_TEX_TYPE_TILING);
            KxGLSLSet3DRendererTextureIdentifier(inUse, 0);
        } else {
            KxGLSLSet3DRendererTextureType(inUse, KXGLSL_TEX_TYPE_NONE);
        }
        inUse = DrawPrimitive(prim, inUse, choice.mode, currentTime);
        if (inUse != nullptr) {
            KxGLSLSet3DRendererSpecularColor(inUse, saved);
        }
    }
    if (inUse != nullptr) {
        KxGLSLEndUse3DRenderer(inUse);
    }
    // Linear filtering goes to whichever 2D texture is still bound. An element texture gets its
    // own filter back before Draw uses it again.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

KXBOOL Kx2DDrawing::IsCacheCurrent(const double &r, const double &g, const double &b) const
{
    if (cache == nullptr || cache->changeCount != changeCount) {
        return KXFALSE;
    }
    // Only the first primitive is asked, because MakeCache makes the buffers in one go and a lost
    // context takes them all. A cache without primitives has nothing to lose.
    const bool lost = cache->primitiveList.GetN() > 0 && cache->primitiveList[0].HasLostBuffer() == KXTRUE;
    const bool sameScale =
        fabs(r - cache->colorScale[0]) <= KxTolerance && fabs(g - cache->colorScale[1]) <= KxTolerance && fabs(b - cache->colorScale[2]) <= KxTolerance;
    return (!lost && sameScale) ? KXTRUE : KXFALSE;
}

KXBOOL Kx2DDrawing::IsPaintedOpaquely(KXBOOL drawLights) const
{
    for (const ElemItem *item = elemList.GetFirst(); item != nullptr; item = item->GetNext()) {
        const Kx2DDrawingElement &elem = item->value;
        if (elem.elemType == Kx2DDrawingElement::PST || elem.elemType == Kx2DDrawingElement::APL) {
            if (drawLights == KXTRUE) {
                return KXFALSE;
            }
            continue;
        }
        const KxTextureManager::Unit *texture = elem.GetTextureUnit();
        // An element without a texture unit passes, as its colour is painted with alpha 1. A
        // picture without elements therefore answers KXTRUE.
        if (texture != nullptr && texture->IsOpaque() != KXTRUE) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

void Kx2DDrawing::DrawUntexturedFills(const double &r, const double &g, const double &b) const
{
    if (IsCacheCurrent(r, g, b) != KXTRUE) {
        return;
    }
    KxGLSL3DRenderer *inUse = nullptr;
    for (long long i = 0; i < cache->primitiveList.GetN(); ++i) {
        const Primitive &prim = cache->primitiveList[i];
        if (!IsUntexturedFill(prim)) {
            continue;
        }
        const RendererChoice choice = ChooseRenderer(prim);
        if (choice.renderer == nullptr) {
            continue;
        }
        inUse = SwitchRenderer(inUse, choice.renderer);
        KxGLSLSet3DRendererTextureType(inUse, KXGLSL_TEX_TYPE_NONE);
        // For fills DrawPrimitive returns the renderer it was given, so the result can be dropped.
        // The time matters to approach lights only, and -1.0 stands for no flash.
        DrawPrimitive(prim, inUse, choice.mode, -1.0);
    }
    SwitchRenderer(inUse, nullptr);
}
