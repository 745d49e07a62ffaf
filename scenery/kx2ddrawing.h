#ifndef KX_SCENERY_KX2DDRAWING_H
#define KX_SCENERY_KX2DDRAWING_H

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxkeywordlist.h"
#include "base/kxlistallocator.h"
#include "base/kxlistcontainer.h"
#include "base/kxnocopyable.h"
#include "base/kxstring.h"
#include "base/kxvec2.h"
#include "render/kxtexturemanager.h"
#include "scenery/kxscenerytexturable.h"

class Kx2DDrawing;
class Kx2DDrawingGraphicCache;
class KxMatrix4x4;
class KxScenery2DDrawing;
class KxShell2dTessellator;
class KxTextFile;
class KxTextInputStream;
class KxTextOutputStream;

// One element of a flat picture: a kind, colours, 2D points and an optional texture. The
// texture part (label and cached look-up) comes first, as in a terrain grid.
class Kx2DDrawingElement : public KxSceneryTexturable {
public:
    enum OBJTYPE {
        PST = 0,  // separate points
        PLL = 1,  // a polyline
        LSQ = 2,  // line segments, two points each
        PLG = 3,  // one polygon
        APL = 4,  // approach lights
        GQS = 5,  // quad strip shaded from color to secondColor
        QST = 6,  // quad strip
        QDR = 7,  // quadrilaterals, four points each
        TRI = 8,  // triangles, three points each
    };

    Kx2DDrawingElement();  // empty label, alpha 255 on both colours, no points

    void Initialize();  // everything but elemType, secondColor, bbx and the identity fields back to defaults
    OBJTYPE GetElemType() const { return elemType; }
    void SetElemType(OBJTYPE t) { elemType = t; }
    const KxColor &GetColor() const { return color; }
    const KxColor &GetSecondColor() const { return secondColor; }
    const double &VisibleDist() const { return visibleDist; }
    void SetVisibleDist(double d) { visibleDist = d; }
    const KxArray<KxVec2, 1> &GetPointList() const { return pointList; }
    const KxArray<KxVec2, 1> &GetTexCoordArray() const { return texCoordArray; }
    void SetPointList(const KxArray<KxVec2, 1> &p);      // no convexity, no change mark (see Kx2DDrawing::SetPointList)
    void SetTexCoordArray(const KxArray<KxVec2, 1> &t);  // the same for the texture coordinates
    KXBOOL GetSpecular() const { return specular; }
    void SetSpecular(KXBOOL s) { specular = s; }
    KXBOOL IsConvex() const { return convex; }
    // The texture unit of the label in the owner scenery's texture manager, looked up on
    // first use; a label not found is not searched again until Initialize. Main thread.
    const KxTextureManager::Unit *GetTextureUnit() const;

    OBJTYPE elemType = PST;
    double visibleDist = 0.0;  // kept and written; the drawing does not consult it
    KxColor color;
    KxColor secondColor;
    KXBOOL convex = KXTRUE;
    KXBOOL specular = KXFALSE;
    KxArray<KxVec2, 1> pointList;
    KxArray<KxVec2, 1> texCoordArray;  // one per point when present
    KxVec2 bbx[2];                     // box of the points, minimum then maximum
    unsigned int searchKey = 0;
    Kx2DDrawing *ownerDrawing = nullptr;
    KxListItem<Kx2DDrawingElement> *listItem = nullptr;
};

// A flat picture: the active elements in drawing and file order, and frozen elements set
// aside with all their data. Maps lay its points on their x and z, sign boards on x and y.
// Elements come from one class-wide pool, so an element moves between the two lists without
// being copied. Every change of what is drawn (create, delete, freeze, melt, points, colours,
// triangulation, reading) advances GetChangeCount, so that the drawing code knows to remake
// what it built from the picture. One thread at a time (the main thread in the simulator).
class Kx2DDrawing : public KxNoCopyable {
public:
    typedef KxListItem<Kx2DDrawingElement> ElemItem;

    Kx2DDrawing();
    ~Kx2DDrawing();  // every element, frozen ones included, goes back to the pool; the cache deleted

    void Initialize();                                       // deletes every active element and the cache; the frozen ones stay
    ElemItem *CreateElement(Kx2DDrawingElement::OBJTYPE t);  // a reset element at the end; null when out of memory
    KXRESULT DeleteElement(ElemItem *item);                  // KXERR for an item of neither list
    KXRESULT FreezeElement(ElemItem *item);                  // KXERR unless active; to the end of the frozen list
    KXRESULT MeltElement(ElemItem *item);                    // KXERR unless frozen; to the end of the active list
    KXBOOL IsFrozen(const ElemItem *item) const;             // prints a message and answers KXFALSE for a stranger
    void DeleteFrozenElement();
    ElemItem *FindNextElem(const ElemItem *item) const { return elemList.FindNext(item); }  // active elements
    ElemItem *FindPrevElem(const ElemItem *item) const { return elemList.FindPrev(item); }

    KXRESULT SetPointList(Kx2DDrawingElement *elem, const KxArray<KxVec2, 1> &p);  // points and convexity
    KXRESULT SetPointList(Kx2DDrawingElement *elem, long n, const KxVec2 p[]);
    KXRESULT SetColor(Kx2DDrawingElement *elem, const KxColor &c);
    KXRESULT SetSecondColor(Kx2DDrawingElement *elem, const KxColor &c);
    KXRESULT SetVisibleDistance(Kx2DDrawingElement *elem, double d);  // does not count as a change of the picture
    void RecomputeBoundingBox();  // element boxes and the picture's box (which holds the origin); the caller's duty after points change
    KXRESULT Triangulate(KxShell2dTessellator &tess, Kx2DDrawingElement *elem);  // a PLG of more than 3 points becomes TRI
    KXRESULT TriangulateAll();

    // Picture file (.pc2). The readers add to the elements already held and answer KXOK
    // for any text; a file that cannot be opened gives KXERR. A VER or TXC line whose
    // coordinates are not finite is refused with a message naming the file and the line.
    // The writers answer KXERR when a write or the closing fails.
    KXRESULT LoadPc2(const char *path);
    KXRESULT LoadPc2(KxTextInputStream &in, const char *fileName = "picture");  // stops after ENDPICT, having taken one more line
    KXRESULT LoadPc2(const KxTextFile &file);
    KXRESULT BeginLoadPc2(const char *fileName);  // fileName: named in the reader's messages
    KXRESULT LoadPc2OneLine(const char *line);    // KXERR for a refused line, which is not taken
    KXRESULT EndLoadPc2();                        // boxes, then triangulation
    KXRESULT SavePc2(KxTextOutputStream &out) const;
    KXRESULT SavePc2(const char *path) const;

    unsigned long GetChangeCount() const { return changeCount; }

    // Drawing cache (kx2ddrawing_gl2.cpp). Made by the first Draw, and again after a change
    // of the picture (GetChangeCount), a colour scale differing by more than KxTolerance or
    // a lost graphics context (its buffers are then forgotten, not deleted). The element
    // textures come from the owner scenery's texture manager. Made, drawn and deleted only
    // on the thread that owns the OpenGL context; the parallel queries never touch it.
    // horizontal KXTRUE lays the points into the x-z plane (maps), else the x-y plane.
    Kx2DDrawingGraphicCache *AllocCache() const;  // DeleteCache, then an empty cache
    void DeleteCache() const;
    KXBOOL IsCached() const { return cache != nullptr ? KXTRUE : KXFALSE; }
    const Kx2DDrawingGraphicCache *GetCache() const { return cache; }
    void MakeCache(const double &r, const double &g, const double &b, KXBOOL horizontal) const;
    void FillCache(Kx2DDrawingGraphicCache &c, KXBOOL horizontal) const;             // the batches of an empty cache, nothing uploaded
    KXBOOL IsCacheCurrent(const double &r, const double &g, const double &b) const;  // made for this picture and scale, its buffers kept
    // Under the model-view the caller set on the shared renderers. drawLights KXFALSE leaves
    // out point sets and approach lights; currentTime (seconds) runs the approach-light
    // flash, none when negative. The other flags and the matrix have no effect.
    void Draw(const double &r, const double &g, const double &b, KXBOOL drawLights, KXBOOL horizontal, KXBOOL, KXBOOL, KXBOOL, KXBOOL,
              const double &currentTime, const KxMatrix4x4 *) const;
    // The filled elements that Draw paints without an element texture (polygons, triangles,
    // quadrilaterals and the two quad strips), drawn as Draw places them but without any
    // texture: their colours have alpha 1, so Draw paints each of these pixels opaquely when
    // the tiling texture it lays over them has no see-through texel. Nothing when the cache
    // is not current, as Draw would make it anew.
    void DrawUntexturedFills(const double &r, const double &g, const double &b) const;
    // Draw with drawLights paints each of its pixels opaquely, where the tiling texture does:
    // it draws no light, and every element texture is known to be opaque.
    KXBOOL IsPaintedOpaquely(KXBOOL drawLights) const;
    void DrawBoundingBox() const {}                                     // the editor aid has no picture in this system
    static long FlashingLight(long nLight, const double &currentTime);  // the light lit at that time, -1 for none (fewer than 3 lights)

    KxScenery2DDrawing *ownerItem = nullptr;  // null for a picture outside a scenery
    KxVec2 bbx[2];                            // box of the active elements and the origin
    KxListContainer<Kx2DDrawingElement> elemList;
    KxListContainer<Kx2DDrawingElement> frozenElemList;
    int pc2State = 0;                // 0 between elements, 1 inside one, 2 after ENDPICT
    ElemItem *pc2Element = nullptr;  // the element being read
    KxString pc2FileName;            // the file being read, for messages
    long pc2LineNumber = 0;          // lines read since BeginLoadPc2
    unsigned long changeCount = 0;
    mutable Kx2DDrawingGraphicCache *cache = nullptr;  // owned; null while not made

    // The triangles of a polygon by a 2D tessellation: three point indices each, appended.
    static void TessellatePolygon(KxShell2dTessellator &tess, const KxArray<KxVec2, 1> &p, KxArray<long, 1> &corners);

    static KxListAllocator<Kx2DDrawingElement> elemAllocator;
    static KxKeyWordList state0KeyWordList;  // filled on first use: read the first picture on one thread
    static KxKeyWordList state1KeyWordList;

private:
    void Changed() { ++changeCount; }
    KXRESULT RefuseNonFiniteLine(const char *line) const;  // the message; KXERR
};

#endif
