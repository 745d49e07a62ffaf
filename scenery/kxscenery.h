#ifndef KX_SCENERY_KXSCENERY_H
#define KX_SCENERY_KXSCENERY_H

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxeditarray.h"
#include "base/kxlistallocator.h"
#include "base/kxlistcontainer.h"
#include "base/kxmatrix4x4.h"
#include "base/kxpointline.h"
#include "base/kxsegmentedarray.h"
#include "base/kxstring.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "geometry/kxinsidetest.h"
#include "shell/kxshelllattice.h"
#include "render/kxglsl3ddrawing.h"
#include "render/kxtexturemanager.h"
#include "render/kxvisual.h"
#include "render/kxvisualdnm.h"
#include "scenery/kx2ddrawing.h"
#include "scenery/kxelevationgrid.h"
#include "scenery/kxtextfile.h"

class KxShell2d;
class KxTextOutputStream;
class KxTextMemoryOutputStream;
class KxShell2dLattice;
class KxScenery;

// Area type of a place in the field.
enum KXSCNAREATYPE {
    KXSCNAREA_NOAREA = 0,  // "NOAREA"
    KXSCNAREA_WATER = 1,   // "WATER"
    KXSCNAREA_LAND = 2,    // "LAND"
};

// Every scenery item and air route of a run takes its search key from this counter, which
// starts at 524288. Main thread only.
extern unsigned int KxScenerySearchKeySeed;

// The base of every scenery item. Position and attitude are in the coordinates of the
// scenery that holds the item (its owner). Items live in class-wide pools of blocks of 16
// (see KxScenery); a reused slot is reset by the Create operation that hands it out.
class KxSceneryItem {
public:
    enum OBJTYPE {
        GENERIC = 0,
        SHELL = 1,
        ELEVATIONGRID = 2,
        MAP = 3,
        SIGNBOARD = 4,
        RECTREGION = 5,
        SUBSCENARY = 6,  // a child scenery
        GNDOBJ = 7,
        AIROBJ = 8,
        POINTSET = 9,
    };

    explicit KxSceneryItem(OBJTYPE type = GENERIC) : objType(type) {}
    virtual void GetBoundingBox(KxVec3 bbx[2]) const;  // minimum and maximum corner in own coordinates

    void Initialize();  // common fields reset; searchKey and objType kept
    unsigned int GetSearchKey() const { return searchKey; }
    const KxScenery *GetOwner() const { return owner; }
    OBJTYPE GetObjType() const { return objType; }
    const KxVec3 &GetPosition() const { return pos; }
    const KxAtt3 &GetAttitude() const { return att; }
    int GetId() const { return id; }
    const char *GetTag() const { return tag.Txt(); }
    static const char *GetObjTypeString(int type);            // "UNKNOWN" past SUBSCENARY
    KXRESULT WriteCommonData(KxTextOutputStream &out) const;  // the field-file lines every section shares

    class KxSceneryRectRegion *GetRectRegion();
    const class KxSceneryRectRegion *GetRectRegion() const;
    class KxSceneryPointSet *GetPointSet();
    const class KxSceneryPointSet *GetPointSet() const;
    class KxSceneryElevationGrid *GetElevationGrid();
    const class KxSceneryElevationGrid *GetElevationGrid() const;
    class KxSceneryGndObj *GetGndObj();
    const class KxSceneryGndObj *GetGndObj() const;
    class KxSceneryAir *GetAirObj();
    const class KxSceneryAir *GetAirObj() const;
    class KxSceneryShell *GetShell();
    const class KxSceneryShell *GetShell() const;
    class KxScenery2DDrawing *Get2DDrawing();  // a map or a sign board, else null
    const class KxScenery2DDrawing *Get2DDrawing() const;

    // A point of the owner's coordinates in the item's own (position undone, then attitude);
    // an item without attitude costs no turn.
    KxVec3 ToItem(const KxVec3 &p) const
    {
        KxVec3 q = p - pos;
        if (att.h() != 0.0 || att.p() != 0.0 || att.b() != 0.0) {
            att.MulInverse(q, q);
        }
        return q;
    }

    unsigned int searchKey = 0;
    KxScenery *owner = nullptr;
    OBJTYPE objType;
    KxAtt3 att;
    KxVec3 pos;
    KxString fileName;
    double visibleDist = 0.0;  // shown only within this distance when above KxTolerance
    int id = 0;
    KxString tag;

protected:
    virtual ~KxSceneryItem() = default;  // destroyed only through its own kind
};

// A rectangle in the owner's XZ plane; the corners stay as given, unsorted.
class KxSceneryRectRegion : public KxSceneryItem {
public:
    enum SUBCLASSTYPE { NONE = 0, DEADLOCKFREEAP = 1 };

    KxSceneryRectRegion() : KxSceneryItem(RECTREGION) {}
    void GetBoundingBox(KxVec3 bbx[2]) const override;
    void Draw() const {}  // regions have no picture in the editor drawing
    void Initialize();
    void GetMinMax(KxVec3 &mn, KxVec3 &mx) const;  // (min.x, 0, min.y), (max.x, 0, max.y)
    void GetMinMax(KxVec2 &mn, KxVec2 &mx) const;
    SUBCLASSTYPE GetSubClassType() const { return subClassType; }
    void SetSubClassType(SUBCLASSTYPE t) { subClassType = t; }
    static const char *GetSubClassTypeString(int t);
    static SUBCLASSTYPE GetSubClassTypeFromString(const char *text);  // exact "DEADLOCKFREEAP", else NONE

    KxListItem<KxSceneryRectRegion> *listItem = nullptr;
    KxVec2 min, max;
    SUBCLASSTYPE subClassType = NONE;
};

// What placements of one object name share: the name and the dynamic model drawn for
// them, read from its file on first use. Main thread only (GetDnm fills the model).
class KxSceneryObjTemplate {
public:
    KxSceneryObjTemplate() { Initialize(); }
    void Initialize();  // both names empty, the model emptied and not loaded
    const char *ObjName() const { return objName.Txt(); }
    void SetObjName(const char *name) { objName.Set(name); }
    void SetDnmFileName(const char *path) { dnmFileName.Set(path); }
    // The model, read from dnmFileName on the first call that can open the file; a file that
    // opens but is not a dynamic model leaves the model empty with one warning, for good.
    const KxVisualDnm &GetDnm() const;

    KxString objName;
    KxString dnmFileName;
    mutable KXBOOL dnmLoaded = KXFALSE;  // the file was opened once
    mutable KxVisualDnm dnm;
};

class KxSceneryGndObjTemplate : public KxSceneryObjTemplate {
public:
    void Initialize() { KxSceneryObjTemplate::Initialize(); }
};

class KxSceneryAirTemplate : public KxSceneryObjTemplate {
public:
    void Initialize() { KxSceneryObjTemplate::Initialize(); }
};

// A ground-object placement. Linked to the template of its name, its box is that of the
// template's model (which the first box request may load: main thread), else the origin.
class KxSceneryGndObj : public KxSceneryItem {
public:
    KxSceneryGndObj() : KxSceneryItem(GNDOBJ) {}
    void GetBoundingBox(KxVec3 bbx[2]) const override;
    void Draw(KXBOOL, KXBOOL, KXBOOL) const {}  // the editor drawing shows no placement marker
    void Initialize();
    const KxSceneryObjTemplate *GetLinkedObjTemplate() const { return linkedTemplate; }
    const char *GetObjName() const { return objName.Txt(); }
    int GetIFF() const { return iff; }
    KXBOOL IsPrimaryTarget() const { return primaryTarget; }
    unsigned int GetFlag() const { return flag; }
    const char *GetMotionPathName() const { return motionPathName.Txt(); }
    KXBOOL GetMotionPathOffset() const { return motionPathOffset; }

    KxListItem<KxSceneryGndObj> *listItem = nullptr;
    const KxSceneryObjTemplate *linkedTemplate = nullptr;  // not owned
    KxString objName;
    int iff = 0;
    KXBOOL primaryTarget = KXFALSE;
    unsigned int flag = 0;
    KXBOOL motionPathOffset = KXFALSE;
    KxString motionPathName;
};

// What a placed aircraft does.
class KxSceneryAirAction {
public:
    enum ACTIONTYPE : int {
        ACTION_UNKNOWN = -1,
        ACTION_NULL = 0,
        ACTION_LAND = 1,
        ACTION_CIRCLE = 2,
        ACTION_STRAIGHT = 3,
        ACTION_FLYAIRROUTE = 4,
        ACTION_COMMANDLINES = 5
    };
    void Initialize();
    static const char *GetActionTypeString(int t);  // the field file's word for LAND to FLYAIRROUTE (and NULL), else null

    ACTIONTYPE actionType = ACTION_NULL;
    KxString airRouteTag;
    KxArray<KxString> commandLines;
};

// An aircraft placement. A placement's slot starts with fuel 100 % and speed 0, which the
// FUEL and SPEED lines of its section replace. Its box comes from its linked template as a
// ground object's does.
class KxSceneryAir : public KxSceneryItem {
public:
    KxSceneryAir() : KxSceneryItem(AIROBJ) {}
    void GetBoundingBox(KxVec3 bbx[2]) const override;
    void Draw(KXBOOL, KXBOOL, KXBOOL) const {}  // the editor drawing shows no placement marker
    void Initialize();
    const KxSceneryObjTemplate *GetLinkedObjTemplate() const { return linkedTemplate; }
    const char *GetObjName() const { return objName.Txt(); }
    int GetIFF() const { return iff; }
    KXBOOL GetLandingGear() const { return landingGear; }
    unsigned int GetFlag() const { return flag; }
    int GetFuel() const { return fuel; }
    const double &GetSpeed() const { return speed; }
    const double &GetLandWhenLowFuel() const { return landWhenLowFuel; }
    const KxSceneryAirAction &GetAction() const { return action; }

    KxListItem<KxSceneryAir> *listItem = nullptr;
    const KxSceneryObjTemplate *linkedTemplate = nullptr;  // not owned
    KxString objName;
    int iff = 0;
    KXBOOL landingGear = KXTRUE;
    KXBOOL playerPlane = KXFALSE;
    unsigned int flag = 0;
    int fuel = 100;
    double speed = 0.0;
    double landWhenLowFuel = 0.0;
    KxSceneryAirAction action;
    KxArray<KxString> extraKrvLines;
};

// A list of points; closed ones with an area type mark out water or land. The polygon,
// lattice and box are caches made on first use (PrepareCache makes them at load); once made,
// CheckInsidePolygon and GetBoundingBox only read and may run on several threads at once.
class KxSceneryPointSet : public KxSceneryItem {
public:
    KxSceneryPointSet();
    KxSceneryPointSet(const KxSceneryPointSet &) = delete;
    KxSceneryPointSet &operator=(const KxSceneryPointSet &) = delete;
    ~KxSceneryPointSet();

    void GetBoundingBox(KxVec3 bbx[2]) const override;
    void Draw() const {}      // point sets have no picture in the editor drawing
    void DrawStar() const {}  // nor a marker
    void Initialize();
    long GetNumPoint() const { return pointList.GetN(); }
    const KxVec3 *GetPointArray() const { return pointList.GetArray(); }
    KxVec3 GetTransformedPoint(long i) const;  // point i in field coordinates; i must be in range
    KXBOOL IsLoop() const { return isLoop; }
    KXSCNAREATYPE GetAreaType() const { return areaType; }
    void SetAreaType(KXSCNAREATYPE t) { areaType = t; }
    KXRESULT SetPointList(long n, const KxVec3 p[], KXBOOL loop);
    KXRESULT SetPointList(long n, const KxVec3 p[]);
    KXSIDE CheckInsidePolygon(double x, double z) const;  // in own coordinates; outside with fewer than 3 points
    void PrepareShell2d() const;                          // makes the closed polygon and its lattice
    void PrepareCache() const;                            // box, polygon and lattice, so that queries only read

    KxListItem<KxSceneryPointSet> *listItem = nullptr;
    KXBOOL isLoop = KXFALSE;
    KXSCNAREATYPE areaType = KXSCNAREA_NOAREA;
    KxArray<KxVec3> pointList;
    mutable KxShell2d *shell2d = nullptr;
    mutable KxShell2dLattice *lattice2d = nullptr;
    mutable KXBOOL shell2dReady = KXFALSE;
    mutable KxVec3 bbx[2];
    mutable KXBOOL bbxCached = KXFALSE;
};

// The scenery item holding one terrain grid.
class KxSceneryElevationGrid : public KxSceneryItem {
public:
    KxSceneryElevationGrid() : KxSceneryItem(ELEVATIONGRID) { evg.ownerItem = this; }
    void GetBoundingBox(KxVec3 bbx[2]) const override;
    void Initialize();

    // The grid's readers as the scenery's users ask them (kxsceneryelevationgrid.cpp); each
    // checks its block or node indices. Const: any number of threads while nobody edits.
    KXBOOL GetSideWallConfiguration(KXBOOL sw[4], KxColor col[4]) const;             // bottom, right, top, left; always KXTRUE
    KXBOOL GetColorByElevation(double elv[2], KxColor col[2]) const;                 // the two elevations and colours; KXTRUE when in use
    KXRESULT GetNodePosition(KxVec3 &pos, int x, int z) const;                       // KXERR and no output outside the nodes
    KxVec3 GetNodePosition(const KxVec2i &node) const;                               // the origin outside the nodes
    KxVec2i GetNumBlock() const;                                                     // the grid's blocks along x and z
    KXRESULT GetNumBlock(int &nx, int &nz) const;                                    // the same into two ints; KXOK
    const double &GetNodeElevation(int x, int z) const;                              // node 0's elevation outside the nodes; the grid must have nodes
    int GetTriangulation(int bx, int bz) const;                                      // 0 outside the blocks
    KXBOOL IsTriangleVisible(int bx, int bz, int t) const;                           // KXFALSE outside the blocks or for t other than 0 and 1
    KXBOOL IsTriangleProtectPolygon(int bx, int bz, int t) const;                    // likewise
    KXRESULT GetTriangleNodeId(KxElvGridFaceId id[3], int bx, int bz, int t) const;  // the grid's nodes and winding, from the item's own first corner

    KxListItem<KxSceneryElevationGrid> *listItem = nullptr;
    KxElevationGrid evg;
};

// A polygon model placed in the field. Its collision shell, when it has polygons, serves
// for collision instead of the model; the lattice over that collision domain is made when
// the field reader ends the item's section. Main thread only.
class KxSceneryShell : public KxSceneryItem {
public:
    KxSceneryShell() : KxSceneryItem(SHELL), collLattice(256) {}
    void GetBoundingBox(KxVec3 bbx[2]) const override;    // box of the model (not of the collision shell)
    void Draw(KXBOOL, KXBOOL, KXBOOL) const {}            // the editor drawing places shells but draws no model
    void Initialize();                                    // common fields, both meshes and the lattice emptied; collFileName kept
    const KxShellExt &GetCollisionShell() const;          // collShell when it has a polygon, else shell
    KXRESULT CacheCollLattice() const;                    // KXERR when the collision domain has no polygon
    KXRESULT LoadSrf(const KxTextFile &file);             // merges a packed mesh text into shell; KXERR at a refused line
    KXRESULT LoadCollSrf(const KxTextFile &file);         // the same into collShell
    KXRESULT Save(const char *path) const;                // writes shell; KXERR when a write or the closing failed
    KXRESULT Save(KxTextOutputStream &out) const;         // the same to a stream
    KXRESULT SaveCollSrf(KxTextOutputStream &out) const;  // writes collShell

    KxListItem<KxSceneryShell> *listItem = nullptr;
    KxString collFileName;  // the name the writer packs the collision shell under
    KxVisualSrf shell;
    KxVisualSrf collShell;
    mutable KxShellLattice collLattice;
};

// A named route of segments that computer pilots fly: fixes, radio aids, airports and
// carriers with their altitudes. Segments never move while the route lives.
class KxSceneryAirRoute {
public:
    enum ROUTE_SEGMENT_TYPE : int {
        ROUTE_SEGMENT_NONE = 0,
        ROUTE_SEGMENT_FIX = 1,
        ROUTE_SEGMENT_VOR = 2,
        ROUTE_SEGMENT_NDB = 3,
        ROUTE_SEGMENT_AIRPORT = 4,
        ROUTE_SEGMENT_CARRIER = 5,
    };
    class RouteSegment {
    public:
        void Initialize();  // the defaults below, caches emptied
        void ClearCache();

        ROUTE_SEGMENT_TYPE segmentType = ROUTE_SEGMENT_NONE;
        KxString label;                                   // tag of the region, aid or carrier named
        double altitude = 0.0;                            // metres
        double beginApproachDist = 36000.0;               // metres
        double extraAltitude = 609.6304790733617;         // metres
        double takeOffClimbAltitude = 609.6304790733617;  // metres
        KxArray<KxString> ilsList;
        KxVec3 cachedPos;  // look-up results of the code that flies routes
        int cachedKey = -1;
        KxArray<unsigned int, 1> cachedObjKeyList;
        KxArray<const KxSceneryPointSet *, 1> cachedPointSetList;
    };

    KxSceneryAirRoute() = default;
    KxSceneryAirRoute(const KxSceneryAirRoute &from) { *this = from; }
    // The tag, then every segment field by field (caches and lists included); when the
    // segment store cannot grow, only the tag is copied and the old segments stay.
    KxSceneryAirRoute &operator=(const KxSceneryAirRoute &from);

    void Initialize();                       // no tag, no segments (their storage kept for reuse)
    long AddSequence(ROUTE_SEGMENT_TYPE t);  // index of the new segment; -1, route unchanged, when the store cannot grow
    long GetNumSequence() const { return (long)segmentList.GetN(); }
    const RouteSegment &GetSequence(long i) const { return segmentList[i]; }  // 0 <= i < GetNumSequence()
    void SetSequenceLabel(long i, const char *label) { segmentList[i].label.Set(label); }
    void SetSequenceAltitude(long i, double alt) { segmentList[i].altitude = alt; }
    void SetTakeOffClimbAltitude(long i, double alt) { segmentList[i].takeOffClimbAltitude = alt; }
    void SetSequenceBeginApproachDist(long i, double dist) { segmentList[i].beginApproachDist = dist; }
    void AddSequenceILS(long i, const char *ils) { segmentList[i].ilsList.AppendItem(KxString(ils)); }

    KxString routeTag;
    KxSegmentedArray<RouteSegment, 4> segmentList;  // blocks of 16
};

// The scenery item holding one flat picture: a map (MAP) lies in the owner's XZ plane with
// its points taken as x and z, a sign board (SIGNBOARD) stands in the XY plane.
class KxScenery2DDrawing : public KxSceneryItem {
public:
    KxScenery2DDrawing() : KxSceneryItem(MAP) { drw.ownerItem = this; }
    void GetBoundingBox(KxVec3 bbx[2]) const override;  // the picture's box laid into the item's plane
    void Initialize();                                  // common fields, the active elements; objType and frozen elements kept
    Kx2DDrawing &GetDrawing() { return drw; }
    const Kx2DDrawing &GetDrawing() const { return drw; }
    void RecomputeBoundingBox() { drw.RecomputeBoundingBox(); }
    KXRESULT Save(const char *path) const { return drw.SavePc2(path); }
    KXRESULT Save(KxTextOutputStream &out) const { return drw.SavePc2(out); }

    KxListItem<KxScenery2DDrawing> *listItem = nullptr;
    Kx2DDrawing drw;
};

// A field's scenery: an item holding one list per item kind; child sceneries make a tree.
//
// Threads: building, resetting, Create operations, box remaking and CollectGarbage run on
// the main thread while nothing else uses any scenery (the pools are shared and unguarded).
// The elevation, elevation-and-normal, area and region queries, the searches and the
// transformations only read: several threads may run them at once on one tree while no
// thread changes it, once every point set's caches are made (PreparePointSetCache, which
// the field reader runs at load). The placed field sets the root's position and attitude
// (only when they change) before the parallel jobs start, never during them.
class KxScenery : public KxSceneryItem {
public:
    enum ERRORCODE {
        ERROR_NOERROR = 0,
        ERROR_IO_FILE_NOT_FOUND = 1,
        ERROR_IO_WRITE_ERROR = 2,
        ERROR_IO_NEED_NEW_VERSION = 3,
        ERROR_IO_INVALID_FILE = 4,
    };

    KxScenery();
    KxScenery(const KxScenery &) = delete;
    KxScenery &operator=(const KxScenery &) = delete;
    ~KxScenery();

    void GetBoundingBox(KxVec3 box[2]) const override;  // the cached bbx
    void Initialize();                                  // every list emptied, defaults back, then CollectGarbage

    // Fields and errors
    const char *GetIdName() const { return idName.Txt(); }
    const KxColor &GetSkyColor() const { return skyColor; }
    const KxColor &GetGroundColor() const { return groundColor; }
    void SetSpecular(KXBOOL s) { groundSpecular = s; }
    KXBOOL GetSpecular() const { return groundSpecular; }
    KXSCNAREATYPE GetDefaultAreaType() const { return defAreaType; }
    const double &GetBaseElevation() const { return baseElevation; }
    const double &GetMagneticVariation() const { return magneticVariation; }
    KXBOOL GetCanResume() const { return canResume; }
    KXBOOL GetCanContinue() const { return canContinue; }
    ERRORCODE GetLastError() const;  // returns the code and clears it
    void SetLastError(ERRORCODE e) { lastError = e; }
    static const char *ErrorCodeToString(int e);
    void SetColorScale(const double &r, const double &g, const double &b);  // here and in every child
    void ResetPosition();

    // Items
    KxListItem<KxSceneryShell> *CreateShell();
    KxListItem<KxSceneryElevationGrid> *CreateElevationGrid();
    KxListItem<KxScenery2DDrawing> *CreateMap();        // an empty picture, frozen elements of a reused slot dropped
    KxListItem<KxScenery2DDrawing> *CreateSignBoard();  // the same
    KxListItem<KxSceneryRectRegion> *CreateRectRegion();
    KxListItem<KxScenery> *CreateChildScenery();
    KxListItem<KxSceneryGndObj> *CreateGndObj();
    KxListItem<KxSceneryAir> *CreateAir();
    KxListItem<KxSceneryPointSet> *CreatePointSet();

    typedef KxListItem<KxSceneryShell> ShlItem;
    typedef KxListItem<KxSceneryElevationGrid> EvgItem;
    typedef KxListItem<KxSceneryRectRegion> RgnItem;
    typedef KxListItem<KxScenery> ScnItem;
    typedef KxListItem<KxSceneryGndObj> GndItem;
    typedef KxListItem<KxSceneryAir> AirItem;
    typedef KxListItem<KxSceneryPointSet> PstItem;
    typedef KxListItem<KxScenery2DDrawing> DrwItem;
    DrwItem *FindNextMap(const DrwItem *i) const { return mapList.FindNext(i); }
    DrwItem *FindPrevMap(const DrwItem *i) const { return mapList.FindPrev(i); }
    DrwItem *FindNextSignBoard(const DrwItem *i) const { return sbdList.FindNext(i); }
    DrwItem *FindPrevSignBoard(const DrwItem *i) const { return sbdList.FindPrev(i); }
    // Every map of this scenery, then those of the sceneries below in VisitBreadth order.
    template <int N>
    void MakeListOfMap(KxArray<const KxScenery2DDrawing *, N> &list) const
    {
        Collect(list, &KxScenery::mapList, [](const KxScenery2DDrawing &) { return true; });
    }
    ShlItem *FindNextShell(const ShlItem *i) const { return shlList.FindNext(i); }
    ShlItem *FindPrevShell(const ShlItem *i) const { return shlList.FindPrev(i); }
    EvgItem *FindNextElevationGrid(const EvgItem *i) const { return evgList.FindNext(i); }
    EvgItem *FindPrevElevationGrid(const EvgItem *i) const { return evgList.FindPrev(i); }
    RgnItem *FindNextRectRegion(const RgnItem *i) const { return rgnList.FindNext(i); }
    RgnItem *FindPrevRectRegion(const RgnItem *i) const { return rgnList.FindPrev(i); }
    ScnItem *FindNextChildScenery(const ScnItem *i) const { return scnList.FindNext(i); }
    ScnItem *FindPrevChildScenery(const ScnItem *i) const { return scnList.FindPrev(i); }
    GndItem *FindNextGndObj(const GndItem *i) const { return gndList.FindNext(i); }
    GndItem *FindPrevGndObj(const GndItem *i) const { return gndList.FindPrev(i); }
    AirItem *FindNextAir(const AirItem *i) const { return airList.FindNext(i); }
    AirItem *FindPrevAir(const AirItem *i) const { return airList.FindPrev(i); }
    PstItem *FindNextPointSet(const PstItem *i) const { return pstList.FindNext(i); }
    PstItem *FindPrevPointSet(const PstItem *i) const { return pstList.FindPrev(i); }

    // Air routes. A route of a child scenery is found before one of the same tag here.
    typedef KxEditArrayObjectHandle<KxSceneryAirRoute, 2> AirRouteHandle;
    AirRouteHandle CreateAirRoute();  // a route without tag or segments; null when the store cannot grow
    KXRESULT FindNextAirRoute(AirRouteHandle &h) const { return airRouteList.MoveToNext(h); }
    KXRESULT FindPrevAirRoute(AirRouteHandle &h) const { return airRouteList.MoveToPrev(h); }
    KxSceneryAirRoute *GetAirRoute(AirRouteHandle h) { return airRouteList[h]; }
    const KxSceneryAirRoute *GetAirRoute(AirRouteHandle h) const { return airRouteList[h]; }
    const KxSceneryAirRoute *FindAirRouteByTag(const char *tag) const;                         // exact and case-sensitive; children first
    void FindAllAirRoute(KxArray<const KxSceneryAirRoute *> &list) const;                      // children (depth first), then this scenery's routes
    void ClearAllAirRoute();                                                                   // this scenery's routes and those of every scenery below
    void FindAllSceneryAndAirRoutePair(KxArray<struct KxSceneryAndAirRoutePair> &list) const;  // copies, in FindAllAirRoute order
    // Replaces every route of the tree by those of the pairs, each made anew in its pair's
    // scenery; a pair naming no scenery of this tree (another tree's, or one gone since the
    // pairs were taken) is skipped without its scenery being touched.
    void ApplySceneryAndAirRoutePair(long n, const struct KxSceneryAndAirRoutePair pairs[]);

    // Collision with the placed polygon models (main thread: the first box request of a mesh
    // fills its cache). Own models before child sceneries, depth first; the first hit in
    // that order is the answer, not the nearest one.
    const KxSceneryShell *CheckShellCollision(const KxShell &shl, const KxMatrix4x4 &shellToOwner) const;  // the model hit, or null
    // The segment from p1 to p2 (given through pointsToOwner); the hit point, in the points'
    // coordinates, is written only on a hit.
    const KxSceneryShell *CheckShellCollision(KxVec3 &itsc, const KxVec3 &p1, const KxVec3 &p2, const KxMatrix4x4 &pointsToOwner) const;
    KXBOOL GetShellCollisionByBoundingBox(const KxVec3 &p, double margin) const;  // p within margin of a model's box

    // Map drawing order: the maps of the tree in groups that lie in one plane, each group
    // opened by a map and joined by the later maps whose normal and height agree with that
    // first map's. The order and the sorted map heights are caches that these operations
    // write on the main thread while nothing reads them; nothing marks them stale, so a
    // caller that moves maps or sceneries caches them again.
    struct MapDrawingInfo {
        KxMatrix4x4 sceneryMatrix;  // the holding scenery's coordinates to world (not the map's own placement)
        const KxScenery2DDrawing *map = nullptr;
    };
    struct SamePlaneMapGroup {
        KxVec3 planeOrigin;  // world origin of the map that opened the group
        KxVec3 planeNormal;  // its world Y axis, not normalised
        KxArray<MapDrawingInfo, 1> drawingInfo;
    };
    struct MapDrawingOrder {
        KXBOOL cached = KXFALSE;
        KxArray<SamePlaneMapGroup, 1> groupList;
    };
    void MakeMapDrawingOrder(MapDrawingOrder &order, const KxMatrix4x4 &parentMatrix, double planeTolerance) const;  // adds this tree's maps
    MapDrawingOrder MakeMapDrawingOrder(const KxMatrix4x4 &parentMatrix, double planeTolerance) const;               // prints the group count
    void CacheMapDrawingOrder(double planeTolerance);                                                                // from the identity; cached
    KXBOOL MapDrawingOrderCached() const { return mapDrawingOrder.cached; }
    const MapDrawingOrder &GetMapDrawingOrder() const { return mapDrawingOrder; }
    void CalculateMapElevationCache(KxArray<double, 1> &list, const KxMatrix4x4 &parentMatrix) const;  // appends the world height of each map
    void CalculateMapElevationCache();  // the heights ascending, none closer than KxTolerance to the one below
    const KxArray<double, 1> &GetMapElevationCache() const { return mapElevationCache; }

    // Field file (.fld). Loading adds to what the scenery holds, so callers start from an
    // empty scenery. The first line that fails ends the reading with KXERR and a message
    // naming the file and line; the items made before it stay. Sub-file names (FIL, COLL, child
    // sceneries) are relative to the field's folder and must resolve, ".." included, inside
    // the data directory: dataDir, or the field's own folder when null. Absolute names, names
    // leaving it and a field that includes itself, directly or through its children, are
    // refused. A newer FLDVERSION than 20150228 leaves ERROR_IO_NEED_NEW_VERSION as the last
    // error. Main thread only (the keyword tables are filled on first use).
    KXRESULT LoadFld(const char *path, const char *dataDir = nullptr);
    KXRESULT LoadFld(FILE *fp, const char *dataDir = nullptr);  // base folder "."; the caller closes the file
    KXRESULT LoadFld(const KxTextFile &file);                   // a child packed in its parent, in the parent's folder
    KXRESULT BeginLoadFld(const char *dir);                     // reader state reset; dir null or empty is "."
    KXRESULT LoadFldOneLine(const char *line);                  // KXOK to go on
    KXRESULT EndLoadFld();                                      // box remade, packed files released

    // Field file writing: one self-contained file, every content file packed in it under a
    // fresh eight-digit name (the items' file names in memory are renumbered). No
    // CANCONTINUE line is written. A name that would not read back whole (an unquoted name
    // with a blank, tab or comma, a quoted one with a double quote, any line break) is
    // refused before anything is written, with the reason in GetSaveErrorText and printed.
    // A failed write or close is KXERR. Main thread only.
    KXRESULT SaveFld(const char *path);
    KXRESULT SaveFld(KxTextOutputStream &out);
    KXRESULT AssignUniqueFilename(int &counter);       // this scenery's items, then each child's, from counter on
    KXRESULT SaveSubScenery(KxTextOutputStream &out);  // one level, its children packed in it
    static KXRESULT MergePackedFile(KxTextOutputStream &out, const char *name, const KxTextMemoryOutputStream &content);
    KXRESULT CheckNamesForSave(KxString &why) const;  // KXERR, with the reason, for a name the reader would misread
    const char *GetSaveErrorText() const { return saveErrorText.Txt(); }
    static KXBOOL NameReadsBackQuoted(const char *name);  // no double quote and no control character

    // Flight file (.krv) of the tree's placements: every aircraft, then every ground object, at
    // its position and attitude in field coordinates, after the header and extraKrvLines. A
    // name that would not read back between quotes is refused before the file is opened; a
    // failed open, write or close is KXERR with a message. KxCoordSysModel is 0 while the
    // attitudes are worked out and back to the value it had when the export returns.
    KXRESULT ExportKrv(const char *path) const;

    // Templates by name: each placement of this tree takes the first template whose name
    // equals its objName exactly; one that matches none keeps its link. The tree does not own
    // the templates: a caller that frees them unlinks first. Main thread.
    void LinkGndObjTemplate(const KxListContainer<KxSceneryGndObjTemplate> &tmplList);
    void LinkAirTemplate(const KxListContainer<KxSceneryAirTemplate> &tmplList);
    void LinkAirTemplate(KxSceneryAir &air, const KxListContainer<KxSceneryAirTemplate> &tmplList);  // that placement only
    void UnlinkGndObjTemplate();
    void UnlinkAirTemplate();

    // Drawing (kxscenery_gl2.cpp), on the thread that owns the OpenGL context, with the
    // shared renderers made and the projection set. The view matrix takes field coordinates
    // into the left-handed camera frame, owner is the placement chain of the scenery's owner
    // (the identity for the top level). Every operation reads the vari-colour 3D renderer's
    // model-view on entry and sets it back on the shared renderers on return. Grids and
    // drawings make their caches on first draw; the parallel queries never touch them.
    // currentTime (seconds) runs the approach lights, none when negative.
    void DrawVisual(const KxMatrix4x4 &view, const KxMatrix4x4 &owner, const KxMatrix4x4 &projection, const double &currentTime,
                    KXBOOL cullBackFace);  // shells, visible grids, sign boards and children; front faces GL_CCW afterwards
    // The maps of the cached map drawing order (nothing without one), group by group: each
    // group painted in order without depth writes, then its depth written without colour.
    // Leaves depth test on (GL_LEQUAL), colour and depth writes on, face culling on. The
    // owner matrix and the two doubles have no effect.
    void DrawMapVisual(const KxMatrix4x4 &view, const KxMatrix4x4 &owner, const KxMatrix4x4 &projection, const double &, const double &, KXBOOL drawLights,
                       const double &currentTime);
    // The pixels that DrawMapVisual paints opaquely, without colour or depth: the maps'
    // untextured fills (Kx2DDrawing::DrawUntexturedFills) of the cached map drawing order,
    // when the ground texture tiled over them has no see-through texel or is not there,
    // with the depth-only renderers; nothing else. What the stencil and the depth test do
    // is the caller's; the write masks are restored, face culling is on afterwards.
    void DrawMapCoverage(const KxMatrix4x4 &view, const KxMatrix4x4 &projection);
    // The pixels that DrawVisual without culling paints with the ground grids before
    // anything see-through of this scenery could be in front of them, after DrawMapVisual
    // with the lights switch mapLights, without colour or depth: the visible grids in
    // DrawVisual's order up to the first shell, sign board or grid not known to be opaque
    // (KxElevationGrid::IsPaintedOpaquely); nothing when the ground texture has a see-through
    // texel or a map of the cached order may paint one (Kx2DDrawing::IsPaintedOpaquely). As
    // DrawMapCoverage for the stencil, the depth test, the masks and face culling.
    void DrawTerrainCoverage(const KxMatrix4x4 &view, const KxMatrix4x4 &projection, KXBOOL mapLights);
    // Depth-only passes over the protect polygons of the visible grids (and children), and
    // of every grid without culling under the complete model-view b. The write masks are
    // restored afterwards; the two doubles have no effect.
    void DrawProtectPolygon(const KxMatrix4x4 &view, const KxMatrix4x4 &owner, const KxMatrix4x4 &projection, double, const double &);
    void DrawProtectPolygon(const KxMatrix4x4 &b);

    // Editor drawing (kxsceneryeditdraw_gl2.cpp): no culling, no depth passes, on the camera
    // model-view that the caller put into the vari-colour 3D renderer. Only grids, maps and
    // sign boards are drawn; every operation ends with the camera model-view on the shared
    // renderers. Draw's flags: 3 and 12 together set this scenery's frame as model-view, 6
    // draws the grids and 7 the sign boards; 5, 8, 9, 10 and 11 place each shell, region,
    // ground-object placement, aircraft placement and point set, whose editor drawings are
    // empty; 1, 2 and 4 have no effect.
    void Draw(KXBOOL f1, KXBOOL f2, KXBOOL f3, KXBOOL f4, KXBOOL f5, KXBOOL f6, KXBOOL f7, KXBOOL f8, KXBOOL f9, KXBOOL f10, KXBOOL f11, KXBOOL f12);
    void DrawMap(KXBOOL, KXBOOL, KXBOOL);                                                              // every map of the tree; texture types NONE afterwards
    void DrawItem(const KxSceneryItem *item, KXBOOL, KXBOOL, KXBOOL, KXBOOL, KXBOOL, KXBOOL, KXBOOL);  // one grid, map or sign board, in the camera's frame
    // One element's points as lines (outline) or points, in the renderer's current colour;
    // nothing when the item's transformation cannot be formed.
    void Draw2DDrawingElement(const KxScenery2DDrawing *item, const Kx2DDrawingElement *elem, KXBOOL, KXBOOL outline, KXBOOL points) const;
    KxMatrix4x4 GetItemFrame(const KxSceneryItem *item) const;  // the item's placement within the top-level scenery (whose own is left out)
    // Markers: the item is placed as DrawItem places it, the marker is not drawn, and the
    // camera model-view comes back.
    void DrawItemAxis(const KxSceneryItem *item, const double &axisLength);
    void DrawItemStar(const KxSceneryItem *item);
    // Editor aids that have no picture in this system: each exists and draws nothing.
    void GlSetColor(const KxColor &) const {}
    void DrawBoundingBox() const {}
    void DrawAxis(const double &, KXBOOL, KXBOOL, KXBOOL, KXBOOL, KXBOOL, KXBOOL, KXBOOL, KXBOOL, KXBOOL) const {}
    void DrawILSGuideline() const {}
    void DrawItemILSGuideline(const KxSceneryGndObj *) const {}
    static GLenum OutlineMode(Kx2DDrawingElement::OBJTYPE t);  // the line mode of an element kind's outline

    // Class-wide drawing values, main thread. The caller sets the common texture manager
    // and its ground tile before drawing; the ground tile is laid over terrain grids and
    // untextured map and sign-board elements, repeating every 40 units along x and z.
    static KxTextureManager *commonTexManPtr;                                             // null at start
    static KxTextureManager::Handle commonGroundTexHd;                                    // null at start
    static KxTextureManager::Handle commonRunwayLightTexHd;                               // set with the two above; not read by the drawing
    static float lightPointSize3d;                                                        // light size in 3D units; 0.4 at start; not read by the drawing
    static int lightPointSizePix;                                                         // size of a light point in pixels; 3 at start
    static int numSceneryDrawn;                                                           // DrawVisual calls (children included) since the caller set it to 0
    static const float groundTilingMatrix[16];                                            // (x, y, z) to texture (0.025 x, 0.025 z, 0.025 y)
    static const unsigned char groundTileTexture[256];                                    // 16 rows of 16 grey levels, 230 to 255, row 0 first
    static KXBOOL IsGroundTextureReady(void);                                             // asked afresh at every call
    static KXRESULT BindGroundTexture(void);                                              // to texture unit 0 when ready; KXERR when not
    static KXBOOL IsGroundTextureOpaque(void);                                            // ready, and its picture uploaded without a see-through texel
    static void SetUpGroundTexture(std::initializer_list<KxGLSL3DRenderer *> renderers);  // binds it; tiling or no texture on each

    // A lost graphics context (the application calls this once it made the context again):
    // every scenery's own textures and every grid and drawing cache made before forget their
    // GPU objects without OpenGL calls, each at its next draw, and are made again then.
    static void ContextLost(void);
    void ForgetTexturesOfLostContext(void);  // this scenery's texture manager, when a loss happened since its last call

    // Storage (class-wide pools, main thread only)
    KXRESULT DeleteList(KxScenery *scn);  // empties scn's lists, children first
    static void CollectGarbage();         // frees every block with no item in use
    static void SelfDiagnostic();         // prints the state of the pools

    // Transformations (read only)
    KxMatrix4x4 &ComputeTransformation(KxMatrix4x4 &m, const KxVec3 &p, const KxAtt3 &a) const;
    KXRESULT GetParentTransformation(KxMatrix4x4 &m, const KxSceneryItem *item) const;
    KXRESULT GetTransformation(KxMatrix4x4 &m, const KxSceneryItem *item) const;
    KxMatrix4x4 GetTransformation(const KxSceneryItem *item) const;

    // Boxes (RecomputeBoundingBox and RecursivelyUpdateBoundingBox write: main thread)
    void RecomputeBoundingBox();
    KXRESULT RecursivelyUpdateBoundingBox(const KxSceneryItem *item);
    static void TransformBoundingBox(KxVec3 box[2], const KxVec3 &p, const KxAtt3 &a);
    KXRESULT GetTransformedBoundingBox(KxVec3 corner[8], const KxSceneryItem *item, const KxMatrix4x4 &ownerMatrix) const;
    KXRESULT GetTransformedBoundingBox(KxVec3 corner[8], const KxSceneryItem *item) const;
    KXBOOL IsItemVisible(const KxMatrix4x4 &ownerToView, const KxMatrix4x4 &projection, const KxSceneryItem *item) const;
    void PreparePointSetCache();  // makes every point set's box and polygon in the tree (main thread)

    // Queries: read only, safe on several threads at once (see the class comment)
    double GetElevation(const KxSceneryItem *&itemHit, const KxVec3 &p) const;
    KXRESULT GetElevationAndNormal(const KxSceneryItem *&itemHit, double &elv, KxVec3 &nom, const KxVec3 &p) const;
    KXSCNAREATYPE GetAreaTypeFromPoint(const KxVec3 &p) const;
    static KXSCNAREATYPE GetAreaTypeFromString(const char *text);
    static const char *GetAreaTypeString(int t);
    KXRESULT GetRegionRect(KxVec3 rect[4], const KxSceneryRectRegion *rgn) const;
    KxVec3 GetRectRegionCenter(const KxSceneryRectRegion *rgn) const;
    KXBOOL IsInsideRectRegion(const KxVec3 &p, const KxSceneryRectRegion *rgn) const;
    KXRESULT GetOrigin(KxVec3 &o, const KxSceneryItem *item) const;
    KXRESULT GetFirstPointOfPointSet(KxVec3 &p, const KxSceneryPointSet *pst) const;
    template <int N>
    int GetRectRegionFromPoint(KxArray<const KxSceneryRectRegion *, N> &rgn, const KxVec3 &p) const;  // empties first
    template <int N>
    int GetRectRegionFromPoint_Recursion(KxArray<const KxSceneryRectRegion *, N> &rgn, const KxVec3 &p) const;  // appends
    template <int N>
    KXRESULT SearchRegionById(KxArray<const KxSceneryRectRegion *, N> &rgn, int id) const;
    template <int N>
    KXRESULT SearchRegionByTag(KxArray<const KxSceneryRectRegion *, N> &rgn, const char *tag) const;
    template <int N>
    KXRESULT SearchPointSetById(KxArray<const KxSceneryPointSet *, N> &pst, int id) const;
    template <int N>
    KXRESULT SearchPointSetByTag(KxArray<const KxSceneryPointSet *, N> &pst, const char *tag) const;
    const KxSceneryGndObj *SearchGndObjByTag(const char *tag) const;
    void MakeListOfGndObj(KxArray<const KxSceneryGndObj *> &list) const;
    void MakeListOfAir(KxArray<const KxSceneryAir *> &list) const;
    void MakeListOfPointSet(KxArray<const KxSceneryPointSet *> &list) const;

    // Lists and fields
    KxListContainer<KxSceneryShell> shlList;
    KxListContainer<KxSceneryElevationGrid> evgList;
    KxListContainer<KxScenery2DDrawing> mapList;
    KxListContainer<KxScenery2DDrawing> sbdList;
    KxListContainer<KxSceneryRectRegion> rgnList;
    KxListContainer<KxScenery> scnList;
    KxListContainer<KxSceneryGndObj> gndList;
    KxListContainer<KxSceneryAir> airList;
    KxListContainer<KxSceneryPointSet> pstList;
    mutable ERRORCODE lastError = ERROR_NOERROR;
    KxListItem<KxScenery> *listItem = nullptr;
    KxString idName;
    KxColor skyColor, groundColor;
    KXBOOL groundSpecular = KXFALSE;
    KxArray<KxString> extraKrvLines;
    KxVec3 bbx[2];
    double colorScale[3] = {1.0, 1.0, 1.0};
    KXSCNAREATYPE defAreaType = KXSCNAREA_NOAREA;
    double baseElevation = 0.0;
    double magneticVariation = 0.0;
    KXBOOL canResume = KXTRUE;
    KXBOOL canContinue = KXTRUE;
    KxTextureManager texMan;
    unsigned long texManContextLossCount = 0;        // the loss count texMan has caught up with
    KxEditArray<KxSceneryAirRoute, 2> airRouteList;  // blocks of 4
    MapDrawingOrder mapDrawingOrder;
    KxArray<double, 1> mapElevationCache;
    KxString saveErrorText;  // why the last save failed; empty after a good one

    // Field reader state, reset by BeginLoadFld.
    int loadingState = 0;
    int pckLinesLeft = 0;
    KxListContainer<KxTextFile> pckFileList;
    KxTextFile *currentPckFile = nullptr;
    KxSceneryItem *currentItem = nullptr;
    KxSceneryAirRoute *currentAirRoute = nullptr;
    KxString baseDir;             // sub-file names are resolved against it; ends with "/"
    KxString dataDir;             // absolute, without a trailing "/": no sub-file may leave it
    KxArray<KxString> loadChain;  // the field files being read, outermost first (self-inclusion)
    int loadDepth = 0;            // child sceneries above this one that are being read
    static KxListAllocator<KxTextFile> pckFileAllocator;
    static KxKeyWordList state0KeyWordList;
    static KxKeyWordList state2KeyWordList;
    static KxKeyWordList airRouteKeyWordList;
    static KxKeyWordList airActionKeyWordList;

    static KxListAllocator<KxSceneryShell> shlAllocator;
    static KxListAllocator<KxSceneryElevationGrid> evgAllocator;
    static KxListAllocator<KxScenery2DDrawing> drwAllocator;
    static KxListAllocator<KxSceneryRectRegion> rgnAllocator;
    static KxListAllocator<KxScenery> scnAllocator;
    static KxListAllocator<KxSceneryGndObj> gndAllocator;
    static KxListAllocator<KxSceneryAir> airAllocator;
    static KxListAllocator<KxSceneryPointSet> pstAllocator;

private:
    KXBOOL AreMapsPaintedOpaquely(KXBOOL drawLights) const;  // every map of the cached order (Kx2DDrawing::IsPaintedOpaquely); KXTRUE without one
    KXBOOL DrawGridCoverageUntilSeeThrough(const KxMatrix4x4 &view, const KxMatrix4x4 &owner,
                                           const KxMatrix4x4 &projection) const;  // KXFALSE once it met an item that may paint see-through
    KXBOOL HoldsScenery(const KxScenery *scn) const;                              // scn is this scenery or one below it (scn itself is never read)
    KXRESULT LoadFldLines(KxTextInputStream &in, const char *name);               // every line, then EndLoadFld; messages name the file
    KXRESULT LoadFldTopLine(int id, const KxArray<KxString, 16> &av, long nArg, const KxString &trimmed, const char *line);
    KXRESULT LoadFldSectionLine(int id, const KxArray<KxString, 16> &av, long nArg);
    KXRESULT LoadSubFile(const char *name, bool coll);  // the FIL (or a shell's COLL) line of the current item
    KXRESULT LoadAirRouteLine(const KxArray<KxString, 16> &av, long nArg);
    KXRESULT ResolveSubFile(KxString &path, const char *name) const;
    void Reset();  // Initialize without the garbage collection (constructor: a block is being made)
    KXBOOL ContainsXZ(const KxVec3 &own) const;
    void SearchElevation(const KxSceneryItem *&hit, double &best, KxVec3 *nom, const KxVec3 &p) const;
    KXSCNAREATYPE SearchArea(const KxVec3 &p) const;
    template <class Visit>
    void VisitBreadth(Visit visit) const;
    template <class Visit>
    void VisitRoutes(Visit visit) const  // the children's routes depth first, then this scenery's in handle order
    {
        for (const ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
            c->value.VisitRoutes(visit);
        }
        for (AirRouteHandle h; airRouteList.MoveToNext(h) == KXOK;) {
            visit(*this, *airRouteList[h]);
        }
    }  // this scenery, then its children through a work list
    template <class T, int N, class Match>
    void Collect(KxArray<const T *, N> &out, KxListContainer<T> KxScenery::*list, Match match) const;  // matching items in VisitBreadth order
    template <class T>
    KxListItem<T> *CreatePlacement(KxListContainer<T> &list);
    DrwItem *CreateDrawingItem(KxListContainer<KxScenery2DDrawing> &list, OBJTYPE t);
    static void ReleaseDrawings(KxListContainer<KxScenery2DDrawing>
                                    &list);  // elements back to their pool, then the items  // a reset item of a kind whose Initialize keeps the common fields
};

// A route with the scenery that holds it, as saved and restored by the editors.
// Makes the ground tile of KxScenery::groundTileTexture, 16 by 16 grey pixels repeating
// with linear filtering, into the texture named kxScnGlMapTex (a texture it named before
// is deleted first). Main thread with the context current.
void KxSceneryPrepareGroundTextureTile(void);

struct KxSceneryAndAirRoutePair {
    const KxScenery *scenery = nullptr;
    KxSceneryAirRoute airRoute;
};

// Every region of this scenery and the ones below whose rectangle holds p (own planes).
template <int N>
int KxScenery::GetRectRegionFromPoint(KxArray<const KxSceneryRectRegion *, N> &rgn, const KxVec3 &p) const
{
    rgn.CleanUp();
    return GetRectRegionFromPoint_Recursion(rgn, p);
}

template <int N>
int KxScenery::GetRectRegionFromPoint_Recursion(KxArray<const KxSceneryRectRegion *, N> &rgn, const KxVec3 &p) const
{
    const KxVec3 own = ToItem(p);
    if (ContainsXZ(own) == KXTRUE) {
        for (const RgnItem *r = rgnList.GetFirst(); r != nullptr; r = r->GetNext()) {
            const KxVec3 q = r->value.ToItem(own);
            KxVec2 mn, mx;
            r->value.GetMinMax(mn, mx);
            if (KxCheckInsideBoundingBox2(KxVec2(q.x, q.z), mn, mx) == KXTRUE) {
                rgn.AppendItem(&r->value);
            }
        }
        for (const ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
            c->value.GetRectRegionFromPoint_Recursion(rgn, own);
        }
    }
    return (int)rgn.GetN();
}

template <class Visit>
void KxScenery::VisitBreadth(Visit visit) const
{
    KxArray<const KxScenery *, 16> work;
    work.AppendItem(this);
    while (work.GetN() > 0) {
        const KxScenery *scn = work[0];
        visit(*scn);
        for (const ScnItem *c = scn->scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
            work.AppendItem(&c->value);
        }
        work.DeleteBySwapping(0);
    }
}

template <class T, int N, class Match>
void KxScenery::Collect(KxArray<const T *, N> &out, KxListContainer<T> KxScenery::*list, Match match) const
{
    out.CleanUp();
    VisitBreadth([&out, list, &match](const KxScenery &scn) {
        for (const KxListItem<T> *i = (scn.*list).GetFirst(); i != nullptr; i = i->GetNext()) {
            if (match(i->value)) {
                out.AppendItem(&i->value);
            }
        }
    });
}

template <int N>
KXRESULT KxScenery::SearchRegionById(KxArray<const KxSceneryRectRegion *, N> &rgn, int id) const
{
    Collect(rgn, &KxScenery::rgnList, [id](const KxSceneryItem &r) { return r.id == id; });
    return KXOK;
}

template <int N>
KXRESULT KxScenery::SearchRegionByTag(KxArray<const KxSceneryRectRegion *, N> &rgn, const char *tag) const
{
    if (tag == nullptr) {
        rgn.CleanUp();
        return KXERR;
    }
    Collect(rgn, &KxScenery::rgnList, [tag](const KxSceneryItem &r) { return 0 == strcmp(r.tag.Txt(), tag); });
    return KXOK;
}

template <int N>
KXRESULT KxScenery::SearchPointSetById(KxArray<const KxSceneryPointSet *, N> &pst, int id) const
{
    Collect(pst, &KxScenery::pstList, [id](const KxSceneryItem &r) { return r.id == id; });
    return KXOK;
}

template <int N>
KXRESULT KxScenery::SearchPointSetByTag(KxArray<const KxSceneryPointSet *, N> &pst, const char *tag) const
{
    if (tag == nullptr) {
        pst.CleanUp();
        return KXERR;
    }
    Collect(pst, &KxScenery::pstList, [tag](const KxSceneryItem &r) { return 0 == strcmp(r.tag.Txt(), tag); });
    return KXOK;
}

#endif
