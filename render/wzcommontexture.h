#ifndef KX_RENDER_WZCOMMONTEXTURE_H
#define KX_RENDER_WZCOMMONTEXTURE_H

#include <cstdint>

#include "base/kxdefs.h"
#include "render/kxgldrawnarea.h"
#include "render/kxtexturemanager.h"

// The simulator's shared textures that belong to no field: the ground tile and the runway
// light that every field's scenery draws with, the particle sprite, and the depth texture
// of the three shadow maps. The pictures are read from "misc/" of the working directory (the program
// directory) once, made on the GPU on first use, and made again after a lost context (the
// application frame calls the manager's ContextLost, which forgets every GPU object, the
// shadow maps' included). Handles, once set, stay for the whole run.
//
// Main thread only: the manager makes OpenGL objects.
class WzCommonTexture {
public:
    typedef KxTextureManager::Handle Handle;
    typedef KxTextureManager::Unit Unit;
    enum { MAX_NUM_SHADOWMAP = 3, MIN_SHADOWMAP_SIZE = 512, SHADOWMAP_SIZE = 2048, SHADOWMAP_ATLAS_SIZE = 2 * SHADOWMAP_SIZE };

    // Where a shadow map lies in the atlas.
    struct ShadowMapRegion {
        int x, y, size;     // its square of pixels: the viewport that draws the map
        float texCoord[4];  // left, bottom, width, height in the atlas's texture coordinates
    };

    WzCommonTexture();                               // every handle null
    static WzCommonTexture *GetCommonTexture(void);  // the program's one instance
    KxTextureManager &GetTextureManager(void);       // for the scenery and for the lost-context notice

    // The pictures. Each load reads its file the first time only, then makes sure that its
    // GPU texture exists; a missing or unreadable file leaves the handle null and is tried
    // again at the next load. Filter and effect are set before the first GPU texture is made.
    void LoadGroundTileTexture(void);                           // "misc/groundtile.png", linear filter
    void LoadRunwayLightTexture(void);                          // "misc/rwlight.png", linear filter
    void LoadParticleSpriteTexture(void);                       // "misc/particle_tile.png", linear filter, alpha from the brightest channel
    Handle UpdateTextureFromPngFile(Handle h, const char *fn);  // registers the file when h is null; makes the GPU texture

    Handle GetGroundTileTextureHd(void) const { return groundTileTexHd; }
    Handle GetRunwayLightTextureHd(void) const { return runwayLightTexHd; }
    Handle GetParticleSpriteTextureHd(void) const { return particleSpriteTexHd; }
    const Unit *GetGroundTileTexture(void) const;      // the unit with its GPU texture made, or null
    const Unit *GetRunwayLightTexture(void) const;     // the same
    const Unit *GetParticleSpriteTexture(void) const;  // the same
    // KXTRUE when the ground tile's texture has no texel of alpha below 255 (so that what the
    // tile draws in an opaque colour is opaque); KXFALSE before the tile is made.
    KXBOOL IsGroundTileOpaque(void) const;

    // The shadow maps: squares of up to 2048 × 2048 side by side in one depth render target,
    // the atlas "ShadowMapAtlas" of 4096 × 4096, map i in the lower left of the atlas's square
    // at column i % 2 and row i / 2 (the fourth square unused), so that the shadow test looks
    // up one texture whichever map holds a fragment, and the divisions by 2 that place a map
    // are exact. A map's side follows the window it serves (GetShadowMapSize): the fewer
    // texels, the less the drawing of its casters and the clearing cost. The near map (0)
    // holds the shadows nearest the eye, which span the most pixels, and the edges of those
    // change even in small windows when it has fewer texels: it keeps the whole square. The
    // far maps (1, 2), whose squares reach the window only beyond it where a shadow spans few
    // pixels, take a texel to a pixel of the window's larger side, a power of two within 512
    // and 2048: below 512 the linear lookup at a map's edge would reach into the square beside it.
    int GetMaxNumShadowMap(void) const;                                          // 3
    KXRESULT ReadyShadowMap(void);                                               // adds the atlas when missing and makes it on the GPU; KXERR when it cannot
    const Unit *GetShadowMapAtlas(void) const;                                   // made and ready, or null
    static int GetShadowMapSize(long index, int windowWidth, int windowHeight);  // side in texels, by the rule above
    static KXRESULT GetShadowMapRegion(long index, int size, ShadowMapRegion &region);  // KXERR for an index outside 0 to 2 or a size outside 1 to 2048

    // What each map holds, as the key of the drawing that made it (KxGLEndDrawKey), so that a
    // drawer that would draw the same keeps the map: 0, nothing known, until set, and again
    // after ReadyShadowMap makes the atlas anew. A drawer that keeps no key sets 0.
    uint64_t GetShadowMapKey(long index) const;      // 0 also for an index outside 0 to 2
    void SetShadowMapKey(long index, uint64_t key);  // an index outside 0 to 2 changes nothing
    // Where each map's last drawing wrote, in the atlas's pixels, so that the next drawing
    // clears only there: the rest of the map's square holds the cleared depth. Unknown, so
    // that the whole square is cleared, until set, after ForgetShadowMap, for a side other
    // than the one drawn, and after ReadyShadowMap makes the atlas anew.
    KxGLDrawnArea GetShadowMapStaleArea(long index, const ShadowMapRegion &region) const;  // the whole square when unknown
    void SetShadowMapDrawnArea(long index, int size, const KxGLDrawnArea &area);           // what a drawing of that side wrote
    void ForgetShadowMap(long index);  // key 0 and area unknown: for a drawer that wrote into the map and keeps nothing of it
    // What map index holds in its square of that region moved by whole texels, shiftX right
    // and shiftY up, for a drawer whose light moved across the map by as many texels: the
    // drawn area moves along, cut to the square. The parts of the square that the move brings
    // in from beyond it (none, one or two rectangles, in the atlas's pixels; the rest empty)
    // still hold what they held, which the drawer clears and draws. No copy may read what it
    // writes, so the texels go through the atlas's unused fourth square. KXERR, with nothing
    // moved, for a map whose drawn area is unknown, a move of a side or more, or without the
    // atlas.
    KXRESULT MoveShadowMap(long index, const ShadowMapRegion &region, int shiftX, int shiftY, KxGLDrawnArea broughtIn[2]);

private:
    Handle RegisterPngFile(Handle h, const char *fn);                       // a unit of the file's bytes when h is null
    void MakeReady(Handle h);                                               // makes the GPU texture when missing
    Handle LoadPicture(Handle h, const char *fn, Unit::EFFECTTYPE effect);  // registers, sets linear filter and effect, makes

    KxTextureManager textureManager;
    Handle groundTileTexHd;
    Handle runwayLightTexHd;
    Handle particleSpriteTexHd;
    Handle shadowMapAtlasHd;
    uint64_t shadowMapKey[MAX_NUM_SHADOWMAP] = {};
    struct DrawnShadowMap {
        int size = 0;  // 0: nothing known
        KxGLDrawnArea area;
    } shadowMapDrawn[MAX_NUM_SHADOWMAP];
};

#endif
