#ifndef WZ_WEAPON_WZCLOUDS_H
#define WZ_WEAPON_WZCLOUDS_H

#include <memory>

#include "app/wzflightfilelinesource.h"
#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxglbuffer.h"
#include "base/kxtextoutputstream.h"
#include "base/kxvec3.h"

// Flat clouds: horizontal patches, each an irregular, roughly elliptic outline at one
// altitude drawn as a fan of triangles in one colour round its centre. The set is scattered
// round the player when a flight is prepared, written and read as the flight-file block that
// begins with "CLOUDCFG", and drawn from one unit of the shared buffer manager
// (wzclouds_draw.cpp). Random draws come from WzRand in the order the code gives. Main thread
// only.

// One patch.
class WzCloud {
public:
    // Outline
    void Generate(int n, double sizeX, double sizeZ, const KxVec3 &center);                             // n points round center (n < 1: none); sets center
    void GenerateWithSteps(int n, double sizeX, double sizeZ, const KxVec3 &center, const int step[]);  // the same with the walk's n steps given
    const KxArray<KxVec3, 1> &GetOutline(void) const;                                                   // corner points in order round the patch
    const KxVec3 &GetCenter(void) const;                                                                // the fan's centre
    const KxColor &GetColor(void) const;                                                                // colour of the whole patch

    // Flight-file lines of one patch: point count, colour, then one line a point
    KXRESULT Save(KxTextOutputStream &out) const;  // KXERR when a write failed

    // What Load made of the lines of one patch
    enum LoadResult {
        LOADED,     // the patch is complete
        CUT_SHORT,  // its lines ended (end of file or a flight-file keyword, given back) before it was complete
        REFUSED     // a line is not what the block needs there (message naming it)
    };
    LoadResult Load(WzFlightFileLineSource &in);  // the patch's lines; the centre becomes the mean of its points

    void Draw(void) const;  // does nothing: the set draws all patches from one buffer

private:
    KxArray<KxVec3, 1> outline;             // world coordinates, m
    KxVec3 center = KxVec3(0.0, 0.0, 0.0);  // the fan's centre, m
    KxColor color = KxGrayScale(0.78125);   // grey 199 by default, opaque
};

// The flat clouds of one flight.
class WzClouds {
public:
    WzClouds();   // not ready, no patch, no buffer unit; its drawing cache made
    ~WzClouds();  // deletes the drawing cache and the patches
    WzClouds(const WzClouds &) = delete;
    WzClouds &operator=(const WzClouds &) = delete;

    // The patches
    KXBOOL IsReady(void) const;                                                             // scattered or loaded (even zero patches)
    int GetNumCloud(void) const;                                                            // number of patches
    const WzCloud &GetCloud(int i) const;                                                   // patch i, 0 <= i < GetNumCloud()
    void Scatter(int n, const KxVec3 &center, double range, double size, double altitude);  // n new patches (n < 0: none); ready

    // Flight-file block "CLOUDCFG"
    KXRESULT Save(KxTextOutputStream &out) const;  // the whole block; KXERR when a write failed
    KXRESULT Load(WzFlightFileLineSource &in);     // the lines after "CLOUDCFG"; KXERR: a refused line (message naming it)

    // Drawing buffer (wzclouds_draw.cpp)
    static void MakeVertexArray(KxGLVertexBuffer &vtx, KxGLColorBuffer &col, int n, const WzCloud cloud[]);  // a fan triangle per outline point
    void MakeOpenGlList(void);        // fills the patches' unit of the shared buffer manager (made on first use)
    int GetBufferHandle(void) const;  // the unit's handle, noBuffer until made

    // Drawing (wzclouds_draw.cpp): makes the unit again when it is not ready (a lost context)
    // or the patches changed, then draws it unlit with face culling off.
    class GraphicCache;
    GraphicCache *CreateGraphicCache(void);  // an empty cache held by the set
    void DeleteGraphicCache(void);           // frees it; nothing without one
    void Draw(void);                         // every patch

    static constexpr int noBuffer = 2147483647;  // a handle naming no unit

private:
    void Replace(KxArray<WzCloud, 1> &&patches);  // the new patches; the buffer is made again at the next draw

    GraphicCache *graphicCache = nullptr;
    KXBOOL ready = KXFALSE;         // patches scattered or loaded
    KXBOOL needRemakeVbo = KXTRUE;  // the buffer is made again at the next draw
    KxArray<WzCloud, 1> cloud;      // the patches
    int vboHd = noBuffer;           // unit of the shared buffer manager
};

#endif
