#ifndef KX_SHELLEXT_KXSHELLEXT_H
#define KX_SHELLEXT_KXSHELLEXT_H

#include <functional>

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxeditarray.h"
#include "base/kxhandletoattribtable.h"
#include "base/kxhashtable.h"
#include "base/kxkeystore.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "shell/kxshell.h"
#include "shell/kxshellsearch.h"
#include "shell/kxshellstore.h"

class KxTextInputStream;
class KxShellExtDrawingBuffer;

// The extended mesh: a KxShell with one attribute record per vertex and per polygon, const
// edges (constraint chains of vertices), face groups (sets of polygons) and volumes (lists
// of face groups), and, while search is on, a base topology table and an extended table of
// reverse look-ups (const edges through a vertex, the face group of a polygon, the volumes
// of a face group).
//
// Glossary: vtHd vertex handle, plHd polygon handle, ceHd const-edge handle, fgHd face-group
// handle, vlHd volume handle, nom normal, attrib attribute record.
//
// Identity: vertices, polygons and metadata draw search keys from the mesh's counter (from 1);
// const edges, face groups and volumes from counters of their own stores (from 0). Copying
// gives every item a new handle and key; moving keeps both.
//
// Soft deletion: freezing keeps an item's record, handle and key and hides it; melting
// restores it; deleting a frozen item ends it. An item used by a live user cannot be frozen,
// one used by any user cannot be deleted (vertices by polygons and const edges, polygons by
// face groups). A volume may list a face group that is frozen or deleted; every volume
// operation skips such a listing.
//
// Threads: the const queries write nothing and may run on several threads at once while
// nobody edits or encaches the mesh (the drawing buffer's rebuild does). Edits, Encache and
// search switching need the mesh to themselves.
//
// Implemented in kxshellext.cpp (lifecycle, attributes, vertex and polygon edits),
// kxshellextconstedge.cpp, kxshellextfacegroup.cpp (face groups and volumes),
// kxshellextquery.cpp (topology, const-edge and face-group queries), kxshellextsearchtable.cpp
// (the extended table and search switching) and kxshellextstore.cpp (entity stores).
class KxShellExt : public KxShell {
public:
    struct ConstEdge;
    struct FaceGroup;
    struct Volume;
    class SearchTable;
    typedef KxEditArrayObjectHandle<ConstEdge, 8> ConstEdgeHandle;
    typedef KxEditArrayObjectHandle<FaceGroup, 8> FaceGroupHandle;
    typedef KxEditArrayObjectHandle<Volume, 8> VolumeHandle;

    // Per-vertex attribute record (its fields ordered to pack into 32 bytes).
    struct VertexAttrib {
        unsigned int flags = 0;  // bit 0 round, bit 1 constrained
        int trackingPolygon = -1;
        double extraValue = 0.0;   // kept and copied, not interpreted
        int trackingVertex0 = -1;  // equal tracking vertices track a vertex, different ones an edge
        int trackingVertex1 = -1;
        int useCount = 0;        // occurrences in live polygons and live const-edge chains
        int frozenUseCount = 0;  // occurrences in frozen ones

        void Initialize(void);                       // defaults, use counts included
        void CopyFrom(const VertexAttrib &from);     // the settable part; use counts stay
        KXBOOL IsRound(void) const;                  // bit 0
        void SetRound(KXBOOL round);                 // bit 0 set for KXTRUE, cleared otherwise
        KXBOOL IsConstrained(void) const;            // bit 1
        void SetConstrained(KXBOOL constrained);     // bit 1 set for KXTRUE, cleared otherwise
        void SetVertexTrackingToVertex(int n);       // both tracking vertices n
        void SetVertexTrackingToEdge(int a, int b);  // tracking vertices a and b
        void SetVertexTrackingToPolygon(int n);      // tracking polygon n
    };

    // Per-polygon attribute record (colour, alpha and normal live in the base polygon). The
    // fields are ordered so that the record leaves 4 bytes free at its end.
    struct PolygonAttrib {
        double desiredElementSize = 0.0;  // 0: none
        double extraValue = 0.0;          // kept and copied, not interpreted
        unsigned int flags = 0;           // bit 0 no shading, bit 1 two sided, bit 2 drawn as a light
        int useCount = 0;                 // live face groups holding the polygon
        int frozenUseCount = 0;           // frozen face groups holding it

        void Initialize(void);                     // defaults, use counts included
        void CopyFrom(const PolygonAttrib &from);  // the settable part; use counts stay
        KXBOOL GetNoShading(void) const;           // bit 0
        void SetNoShading(KXBOOL noShading);       // bit 0
        KXBOOL GetTwoSided(void) const;            // bit 1
        void SetTwoSided(KXBOOL twoSided);         // bit 1
        KXBOOL GetAsLight(void) const;             // bit 2
        void SetAsLight(KXBOOL asLight);           // bit 2
    };

    // Boundary layers along a const edge or a face group.
    struct BoundaryLayerSpec {
        int layerCount = 0;  // 0: no boundary layer
        double firstLayerThickness = 0.0;
        int growthType = 0;        // 1: each layer growthRatio times the one before; else all equal
        double growthRatio = 1.0;  // factor from one layer to the next

        void Initialize(void);                                // defaults
        KxArray<double> CalculateLayerThickness(void) const;  // thickness of each layer, first outward (none for a count below 1)
    };

    // What const edges, face groups and volumes share.
    struct CommonProp {
        int ident = -1;  // number given by files and callers; -1 none
        KxString label;
        int useCount = 0;  // live users (face group: listings in live volumes)
        int frozenUseCount = 0;

        void Initialize(void);  // defaults
    };

    // The flag word, boundary layer and element size that const edges and face groups share.
    struct CoreAttrib {
        enum : unsigned int { NOBUBBLE = 1, TEMPORARY = 8, NOREMESH = 16 };
        unsigned int flags = 0;
        BoundaryLayerSpec boundaryLayer;
        double desiredElementSize = 0.0;  // 0: none

        void Initialize(void);             // no flag, default boundary layer, size 0
        KXBOOL NoBubble(void) const;       // bit 1
        void SetNoBubble(KXBOOL flag);     // bit 1
        KXBOOL IsTemporary(void) const;    // bit 8
        void SetIsTemporary(KXBOOL flag);  // bit 8
        KXBOOL NoRemesh(void) const;       // bit 16
        void SetNoRemesh(KXBOOL flag);     // bit 16
    };
    struct ConstEdgeCoreAttrib : public CoreAttrib {
        enum : unsigned int { CREASE = 32 };
        KXBOOL IsCrease(void) const;    // bit 32
        void SetIsCrease(KXBOOL flag);  // bit 32
    };
    struct ConstEdgeAttrib : public CommonProp, public ConstEdgeCoreAttrib {
        void Initialize(void);  // common properties and core attribute to defaults
    };
    struct ConstEdge : public ConstEdgeAttrib {
        KXBOOL isLoop = KXFALSE;  // closed: the piece from the last vertex to the first is implied
        KxArray<VertexHandle, 1> vertices;

        void Initialize(void);        // defaults, not a loop, empty chain
        KXBOOL IsLoop(void) const;    // isLoop
        void SetIsLoop(KXBOOL loop);  // isLoop
    };

    struct FaceGroupCoreAttrib : public CoreAttrib {
        enum : unsigned int { INTERIORCONSTSURFACE = 2 };
        KXBOOL InteriorConstSurfaceFlag(void) const;    // bit 2
        void SetInteriorConstSurfaceFlag(KXBOOL flag);  // bit 2
    };
    struct FaceGroupAttrib : public CommonProp, public FaceGroupCoreAttrib {
        void Initialize(void);  // common properties and core attribute to defaults
    };
    struct FaceGroup : public FaceGroupAttrib {
        KxKeyStore polygons{16};  // the polygon handles' values themselves

        void Initialize(void);  // core attribute to defaults, no polygon; common properties stay
    };

    struct Volume : public CommonProp {
        KxArray<FaceGroupHandle, 1> faceGroups;  // a face group may be listed more than once

        void Initialize(void);  // empties faceGroups only
    };

    // Filter of the connected-vertex query.
    class Condition {
    public:
        virtual KXRESULT TestPolygon(const KxShellExt &shl, PolygonHandle plHd) const;                 // KXOK accepts; accepts all
        virtual KXRESULT TestEdge(const KxShellExt &shl, VertexHandle v0, VertexHandle v1) const = 0;  // KXOK accepts v1
        virtual ~Condition() = default;
    };

    // Sets of const edges, face groups or volumes of one mesh, kept by search key. A handle
    // that names no live item maps to the null key. Adding, removing and testing need a
    // bound mesh; on an unbound store they do nothing and answer KXERR or KXFALSE.
    template <class H>
    class EntityStore : public KxKeyStore {
    public:
        EntityStore();                                                  // empty, unbound
        explicit EntityStore(const KxShellExt &shl);                    // empty, bound
        EntityStore(const KxShellExt &shl, long long n, const H hd[]);  // bound, holding those items
        KXRESULT Add(H hd);                                             // adds the item's key; the key store's result
        KXRESULT Add(long long n, const H hd[]);                        // adds each key; KXOK
        KXRESULT Delete(H hd);                                          // removes the item's key; KXERR when absent
        KXBOOL IsIncluded(H hd) const;                                  // the item's key is present
        void CleanUp(void);                                             // removes every key; the binding stays
        void SetShell(const KxShellExt &shl);                           // binds; the keys stay
        const KxShellExt *GetShell(void) const;                         // the bound mesh, or null

    protected:
        const KxShellExt *shl;
    };
    class ConstEdgeStore : public EntityStore<ConstEdgeHandle> {
    public:
        using EntityStore<ConstEdgeHandle>::EntityStore;
        KXRESULT AddConstEdge(ConstEdgeHandle ceHd) { return Add(ceHd); }                          // Add
        KXRESULT AddConstEdge(long long n, const ConstEdgeHandle ceHd[]) { return Add(n, ceHd); }  // Add
        KXRESULT DeleteConstEdge(ConstEdgeHandle ceHd) { return Delete(ceHd); }                    // Delete
    };
    class FaceGroupStore : public EntityStore<FaceGroupHandle> {
    public:
        using EntityStore<FaceGroupHandle>::EntityStore;
        KXRESULT AddFaceGroup(FaceGroupHandle fgHd) { return Add(fgHd); }                          // Add
        KXRESULT AddFaceGroup(long long n, const FaceGroupHandle fgHd[]) { return Add(n, fgHd); }  // Add
        KXRESULT DeleteFaceGroup(FaceGroupHandle fgHd) { return Delete(fgHd); }                    // Delete
    };
    class VolumeStore : public EntityStore<VolumeHandle> {
    public:
        using EntityStore<VolumeHandle>::EntityStore;
        KXRESULT AddVolume(VolumeHandle vlHd) { return Add(vlHd); }                          // Add
        KXRESULT AddVolume(long long n, const VolumeHandle vlHd[]) { return Add(n, vlHd); }  // Add
        KXRESULT DeleteVolume(VolumeHandle vlHd) { return Delete(vlHd); }                    // Delete
    };

    // Colours laid over chosen polygons without touching the mesh, keyed by polygon search
    // key. GetColor may run on several threads while nobody changes the object.
    class TemporaryModification {
    public:
        TemporaryModification();                                // no mesh, no override, flag off
        void SetShell(const KxShellExt &shl);                   // the mesh answered and keyed; overrides and flag stay
        void SetColor(PolygonHandle plHd, const KxColor &col);  // stores or replaces an override; sets the flag
        KxColor GetColor(PolygonHandle plHd) const;             // the override, else the mesh's own colour
        KXRESULT CleanUp(void);                                 // removes every override (sets the flag when there were some)
        KXBOOL Changed(void) const;                             // some temporary change since ClearChangeFlag
        KXBOOL PolygonColorChanged(void) const;                 // the polygon-colour flag
        void ClearChangeFlag(void);                             // flag off

    private:
        const KxShellExt *shl;
        KxHandleToAttribTable<KxColor, KxShell, PolygonHandle> polygonColor;
        KXBOOL polygonColorChanged;
    };

    using KxShell::GetSearchKey;

    // Lifecycle (kxshellext.cpp)
    KxShellExt();                                           // empty, search off
    KxShellExt(const KxShellExt &from);                     // empty, then CopyFrom; search off
    ~KxShellExt();                                          // DisableSearch, then the stores
    KxShellExt &operator=(const KxShellExt &from);          // CopyFrom
    KxShellExt &operator=(const KxShell &from);             // CopyFrom
    KXRESULT LoadSrf(KxTextInputStream &in);                // adds an extended mesh text (kxshellextreader.cpp)
    KXRESULT LoadObj(KxTextInputStream &in);                // adds an OBJ text, face groups from g and s lines (kxshellextobjreader.cpp)
    KXRESULT LoadStl(const char fn[]);                      // replaces everything by an STL file's triangles once it is known STL
    void CleanUp(void);                                     // empties everything; search stays as it was
    void CopyFrom(const KxShellExt &from);                  // copies of live items, new handles and keys
    void CopyFrom(const KxShell &from);                     // a plain mesh with default attributes
    void MoveFrom(KxShellExt &from);                        // takes over everything with handles and keys
    void Encache(void) const;                               // index caches of every store
    KXRESULT CacheVertexNormal(void);                       // angle-weighted vertex normals
    KXBOOL MoveToNextVertex(VertexHandle &vtHd) const;      // next live vertex (null: the first); KXFALSE after the last
    KXBOOL MoveToNextPolygon(PolygonHandle &plHd) const;    // next live polygon (null: the first); KXFALSE after the last
    KxShellExtDrawingBuffer *GetDrawingBuffer(void) const;  // the mesh's own drawing buffer, writable also from a const mesh

    // Vertex and polygon edits (kxshellext.cpp)
    VertexHandle AddVertex(const KxVec3 &pos);                                                  // a vertex with a default record
    PolygonHandle AddPolygon(int n, const VertexHandle vtHd[]);                                 // a polygon with a default record; counts vertex uses
    PolygonHandle AddPolygon(const KxConstArrayMask<VertexHandle> &vtHd);                       // the same
    KXRESULT SetVertexPosition(VertexHandle vtHd, const KxVec3 &pos);                           // ModifyVertexPosition
    KXRESULT SetPolygonVertex(PolygonHandle plHd, int n, const VertexHandle vtHd[]);            // new loop; moves the vertex uses
    KXRESULT SetPolygonVertex(PolygonHandle plHd, const KxConstArrayMask<VertexHandle> &vtHd);  // the same
    KXRESULT SetPolygonColor(PolygonHandle plHd, const KxColor &col);                           // SetColorOfPolygon
    KXRESULT SetPolygonNormal(PolygonHandle plHd, const KxVec3 &nom);                           // SetNormalOfPolygon
    KXRESULT SetPolygonAlpha(PolygonHandle plHd, double alpha);                                 // alpha byte (0..1; outside: opaque)
    const VertexAttrib *GetVertexAttrib(VertexHandle vtHd) const;                               // record of a live vertex, or null
    VertexAttrib *GetVertexAttrib(VertexHandle vtHd);                                           // record of a live vertex, or null
    const VertexAttrib *GetVertexAttribMaybeFrozen(VertexHandle vtHd) const;                    // record of a live or frozen vertex
    VertexAttrib *GetVertexAttribMaybeFrozen(VertexHandle vtHd);                                // record of a live or frozen vertex
    KXRESULT SetVertexAttrib(VertexHandle vtHd, const VertexAttrib &attrib);                    // copies the settable part
    const PolygonAttrib *GetPolygonAttrib(PolygonHandle plHd) const;                            // record of a live polygon, or null
    PolygonAttrib *GetEditablePolygonAttrib(PolygonHandle plHd);                                // record of a live polygon, or null
    const PolygonAttrib *GetPolygonAttribMaybeFrozen(PolygonHandle plHd) const;                 // record of a live or frozen polygon
    PolygonAttrib *GetPolygonAttribMaybeFrozen(PolygonHandle plHd);                             // record of a live or frozen polygon
    KXRESULT SetPolygonAttrib(PolygonHandle plHd, const PolygonAttrib &attrib);                 // copies the settable part
    KXRESULT SetVertexRoundFlag(VertexHandle vtHd, KXBOOL round);                               // round bit of a live vertex
    KXRESULT SetVertexConstrainedFlag(VertexHandle vtHd, KXBOOL constrained);                   // constrained bit of a live vertex
    KXRESULT SetVertexTrackingToVertex(VertexHandle vtHd, int n);                               // tracking vertices n, n
    KXRESULT SetVertexTrackingToEdge(VertexHandle vtHd, int a, int b);                          // tracking vertices a, b
    KXRESULT SetVertexTrackingToPolygon(VertexHandle vtHd, int n);                              // tracking polygon n
    KXRESULT SetPolygonNoShadingFlag(PolygonHandle plHd, KXBOOL flag);                          // no-shading bit of a live polygon
    KXRESULT SetPolygonTwoSidedFlag(PolygonHandle plHd, KXBOOL flag);                           // two-sided bit
    KXRESULT SetPolygonAsLightFlag(PolygonHandle plHd, KXBOOL flag);                            // as-light bit
    KXRESULT SetPolygonDesiredElementSize(PolygonHandle plHd, double size);                     // desiredElementSize
    KXRESULT FreezeVertex(VertexHandle vtHd);                                                   // a live vertex no live user holds
    KXRESULT MeltVertex(VertexHandle vtHd);                                                     // the base's melt
    KXRESULT DeleteVertex(VertexHandle vtHd);                                                   // a live vertex no user holds
    KXRESULT DeleteFrozenVertex(VertexHandle vtHd);                                             // a frozen vertex no user holds; the base's result
    KXRESULT FreezePolygon(PolygonHandle plHd);                                                 // a live polygon no live face group holds
    KXRESULT MeltPolygon(PolygonHandle plHd);                                                   // a frozen polygon
    KXRESULT DeletePolygon(PolygonHandle plHd);                                                 // a live polygon no face group holds
    KXRESULT DeleteFrozenPolygon(PolygonHandle plHd);                                           // a frozen polygon no face group holds
    KXRESULT ForceDeletePolygon(PolygonHandle plHd);                                            // out of its face group, then DeletePolygon's result
    KXRESULT ForceDeleteMultiPolygon(int n, const PolygonHandle plHd[]);                        // each in turn; KXERR when one failed
    KXRESULT ForceDeleteMultiPolygon(const KxConstArrayMask<PolygonHandle> &plHd);              // the same

    // Const edges (kxshellextconstedge.cpp); a handle naming no live const edge gives KXERR
    ConstEdgeHandle AddConstEdge(int n, const VertexHandle vtHd[], KXBOOL isLoop);                              // a new const edge; counts vertex uses
    ConstEdgeHandle AddConstEdge(const KxConstArrayMask<VertexHandle> &vtHd, KXBOOL isLoop);                    // the same
    KXRESULT AddConstEdgeVertex(ConstEdgeHandle ceHd, int n, const VertexHandle vtHd[]);                        // appends to the chain
    KXRESULT AddConstEdgeVertex(ConstEdgeHandle ceHd, const KxConstArrayMask<VertexHandle> &vtHd);              // the same
    KXRESULT ModifyConstEdge(ConstEdgeHandle ceHd, int n, const VertexHandle vtHd[], KXBOOL isLoop);            // new chain (loop 2 keeps the flag)
    KXRESULT ModifyConstEdge(ConstEdgeHandle ceHd, const KxConstArrayMask<VertexHandle> &vtHd, KXBOOL isLoop);  // the same
    KXRESULT SetConstEdgeIsLoop(ConstEdgeHandle ceHd, KXBOOL isLoop);                                           // loop flag
    KXRESULT SetConstEdgeLabel(ConstEdgeHandle ceHd, const char label[]);                                       // copy of the label (null: empty)
    KXRESULT SetConstEdgeIdent(ConstEdgeHandle ceHd, long ident);                                               // ident
    KXRESULT SetConstEdgeIsCrease(ConstEdgeHandle ceHd, KXBOOL crease);                                         // crease bit
    KXRESULT SetConstEdgeAttrib(ConstEdgeHandle ceHd, const ConstEdgeAttrib &attrib);                           // label and core attribute
    KXRESULT GetConstEdge(long &nVt, const VertexHandle *&vtHd, KXBOOL &isLoop, ConstEdgeHandle ceHd) const;    // chain in place
    template <int N>
    KXRESULT GetConstEdge(KxArray<VertexHandle, N> &vtHd, KXBOOL &isLoop, ConstEdgeHandle ceHd) const;  // copy of the chain
    KxConstArrayMask<VertexHandle> GetConstEdgeVertex(ConstEdgeHandle ceHd) const;                      // the chain (empty)
    KXBOOL IsConstEdgeLoop(ConstEdgeHandle ceHd) const;                                                 // loop flag (2 for no const edge)
    KXBOOL IsCreaseConstEdge(ConstEdgeHandle ceHd) const;                                               // crease bit
    const char *GetConstEdgeLabel(ConstEdgeHandle ceHd) const;                                          // label ("")
    int GetConstEdgeIdent(ConstEdgeHandle ceHd) const;                                                  // ident (-1)
    ConstEdgeAttrib GetConstEdgeAttrib(ConstEdgeHandle ceHd) const;                                     // copy (defaults)
    KXRESULT GetConstEdgeEndPoint(KxVec3 endPoint[2], ConstEdgeHandle ceHd) const;                      // first and last positions; KXERR for a loop
    unsigned int GetSearchKey(ConstEdgeHandle ceHd) const;                                              // key of a live const edge, else 0x7FFFFFFF
    long long GetNumConstEdge(void) const;                                                              // live const edges
    ConstEdgeHandle GetConstEdgeHandleFromIndex(long index) const;                                      // live const edge at a storage-order index
    KXRESULT MoveToNextConstEdge(ConstEdgeHandle &ceHd) const;                                          // next live (null: the first)
    KXRESULT MoveToPrevConstEdge(ConstEdgeHandle &ceHd) const;                                          // previous live (null: the last)
    KXRESULT FreezeConstEdge(ConstEdgeHandle ceHd);                                                     // hides a live unused const edge
    KXRESULT MeltConstEdge(ConstEdgeHandle ceHd);                                                       // restores a frozen one
    KXRESULT DeleteConstEdge(ConstEdgeHandle ceHd);                                                     // deletes a live unused one
    KXRESULT DeleteMultiConstEdge(int n, const ConstEdgeHandle ceHd[]);                                 // DeleteConstEdge on each; KXOK
    KXRESULT DeleteMultiConstEdge(const KxConstArrayMask<ConstEdgeHandle> &ceHd);                       // the same
    KXRESULT DeleteFrozenConstEdge(ConstEdgeHandle ceHd);                                               // ends a frozen unused one

    // Face groups (kxshellextfacegroup.cpp)
    FaceGroupHandle AddFaceGroup(int n, const PolygonHandle plHd[]);            // a new face group; null when a table maps a polygon or memory runs out
    FaceGroupHandle AddFaceGroup(const KxConstArrayMask<PolygonHandle> &plHd);  // the same
    KXRESULT AddFaceGroupPolygon(FaceGroupHandle fgHd, int n, const PolygonHandle plHd[]);            // adds polygons in no face group
    KXRESULT AddFaceGroupPolygon(FaceGroupHandle fgHd, const KxConstArrayMask<PolygonHandle> &plHd);  // the same
    KXRESULT ModifyFaceGroup(FaceGroupHandle fgHd, int n, const PolygonHandle plHd[]);                // replaces the polygon set
    KXRESULT ModifyFaceGroup(FaceGroupHandle fgHd, const KxConstArrayMask<PolygonHandle> &plHd);      // the same
    void DeleteFaceGroupPolygon(FaceGroupHandle fgHd, PolygonHandle plHd);                            // takes a polygon out of a face group
    FaceGroupHandle DeleteFaceGroupPolygon(PolygonHandle plHd);                                       // out of its face group; that group or null
    KXBOOL DeleteFaceGroupPolygonMulti(int n, const PolygonHandle plHd[]);                            // each out of its face group; KXTRUE when one was
    KXBOOL DeleteFaceGroupPolygonMulti(const KxConstArrayMask<PolygonHandle> &plHd);                  // the same
    KXRESULT SetFaceGroupLabel(FaceGroupHandle fgHd, const char label[]);                             // copy of the label (null: empty)
    KXRESULT SetFaceGroupIdent(FaceGroupHandle fgHd, long ident);                                     // ident
    KXRESULT SetFaceGroupInteriorConstSurfaceFlag(FaceGroupHandle fgHd, KXBOOL flag);                 // bit 2
    KXRESULT SetFaceGroupTemporaryFlag(int n, const FaceGroupHandle fgHd[], KXBOOL flag);             // bit 8 of each live one; KXOK
    KXRESULT SetFaceGroupTemporaryFlag(const KxConstArrayMask<FaceGroupHandle> &fgHd, KXBOOL flag);   // the same
    KXRESULT SetFaceGroupAttrib(FaceGroupHandle fgHd, const FaceGroupAttrib &attrib);                 // label and core attribute
    KxArray<PolygonHandle> GetFaceGroup(FaceGroupHandle fgHd) const;                                  // the polygons in set order (empty)
    const KxKeyStore &GetFaceGroupRaw(FaceGroupHandle fgHd) const;                                    // the polygon set (an empty set)
    KxShellVertexStore GetFaceGroupVertex(FaceGroupHandle fgHd) const;                                // vertices of its polygons
    const char *GetFaceGroupLabel(FaceGroupHandle fgHd) const;                                        // label ("")
    int GetFaceGroupIdent(FaceGroupHandle fgHd) const;                                                // ident (-1)
    FaceGroupAttrib GetFaceGroupAttrib(FaceGroupHandle fgHd) const;                                   // copy (defaults)
    KXBOOL IsFaceGroupTemporary(FaceGroupHandle fgHd) const;                                          // bit 8 (KXFALSE)
    KXBOOL IsInteriorConstSurface(FaceGroupHandle fgHd) const;                                        // KXFALSE for every face group
    unsigned int GetSearchKey(FaceGroupHandle fgHd) const;                                            // key of a live face group, else 0x7FFFFFFF
    long long GetNumFaceGroup(void) const;                                                            // live face groups
    FaceGroupHandle FindFirstFaceGroup(void) const;                                                   // the first live one, or null
    KXRESULT MoveToNextFaceGroup(FaceGroupHandle &fgHd) const;                                        // next live (null: the first)
    KXRESULT MoveToPrevFaceGroup(FaceGroupHandle &fgHd) const;                                        // previous live (null: the last)
    KXRESULT FreezeFaceGroup(FaceGroupHandle fgHd);                                                   // hides a live face group
    KXRESULT MeltFaceGroup(FaceGroupHandle fgHd);                                                     // restores a frozen one
    KXRESULT DeleteFaceGroup(FaceGroupHandle fgHd);                                                   // deletes a live one
    KXRESULT DeleteFrozenFaceGroup(FaceGroupHandle fgHd);                                             // ends a frozen one

    // Volumes (kxshellextfacegroup.cpp); listings of face groups that are not live are skipped
    VolumeHandle AddVolume(int n, const FaceGroupHandle fgHd[]);                           // a new volume
    VolumeHandle AddVolume(const KxConstArrayMask<FaceGroupHandle> &fgHd);                 // the same
    KXRESULT AddVolumeFaceGroup(VolumeHandle vlHd, int n, const FaceGroupHandle fgHd[]);   // appends face groups
    KXRESULT ModifyVolume(VolumeHandle vlHd, int n, const FaceGroupHandle fgHd[]);         // replaces the list
    KXRESULT SetVolumeLabel(VolumeHandle vlHd, const char label[]);                        // copy of the label (null: empty)
    KXRESULT SetVolumeAttrib(VolumeHandle vlHd, const Volume &attrib);                     // the label only
    Volume GetVolumeAttrib(VolumeHandle vlHd) const;                                       // copy without face groups
    KXRESULT GetVolume(long &nFg, const FaceGroupHandle *&fgHd, VolumeHandle vlHd) const;  // the list in place
    const char *GetVolumeLabel(VolumeHandle vlHd) const;                                   // label ("")
    unsigned int GetSearchKey(VolumeHandle vlHd) const;                                    // key of a live volume, else 0x7FFFFFFF
    long long GetNumVolume(void) const;                                                    // live volumes
    KXRESULT MoveToNextVolume(VolumeHandle &vlHd) const;                                   // next live (null: the first)
    KXRESULT MoveToPrevVolume(VolumeHandle &vlHd) const;                                   // previous live (null: the last)
    KXRESULT FreezeVolume(VolumeHandle vlHd);                                              // hides a live volume
    KXRESULT MeltVolume(VolumeHandle vlHd);                                                // restores a frozen one
    KXRESULT DeleteVolume(VolumeHandle vlHd);                                              // deletes a live one
    KXRESULT DeleteFrozenVolume(VolumeHandle vlHd);                                        // ends a frozen one

    // Search (kxshellextsearchtable.cpp)
    KXRESULT EnableSearch(void);                       // both tables made and filled; KXERR when search is on
    KXRESULT DisableSearch(void);                      // both tables detached and freed; KXOK
    KXBOOL IsSearchEnabled(void) const;                // both tables exist
    KXBOOL TestSearchTable(void) const;                // checks the extended table, printing every fault
    const SearchTable *GetExtSearchTable(void) const;  // the extended table, or null

    // Topology queries (kxshellextquery.cpp). Those needing the base table print their name
    // and "Called without SearchTable attached." on the standard error when search is off and
    // give a neutral result.
    typedef const KxShellEdgToPlgTablePolygonList *EdgeHandle;
    int GetNumEdge(void) const;                                                                                        // distinct polygon edges
    KXRESULT MoveToNextEdge(EdgeHandle &edge) const;                                                                   // next edge (null: the first)
    KXRESULT GetEdge(VertexHandle &v0, VertexHandle &v1, EdgeHandle edge) const;                                       // vertices of an edge
    KXRESULT GetEdge(VertexHandle edVtHd[2], EdgeHandle edge) const;                                                   // the same into a pair
    Edge GetEdge(EdgeHandle edge) const;                                                                               // the pair (null for null)
    int GetNumPolygonUsingEdge(EdgeHandle edge) const;                                                                 // polygons of an edge entry
    int GetNumPolygonUsingEdge(VertexHandle v0, VertexHandle v1) const;                                                // polygons along an edge
    int GetNumPolygonUsingEdge(const VertexHandle edVtHd[2]) const;                                                    // the same
    int GetNumPolygonUsingVertex(VertexHandle vtHd) const;                                                             // polygons at a vertex
    KXRESULT FindPolygonFromVertex(long &nPl, const PolygonHandle *&plHd, VertexHandle vtHd) const;                    // in place; KXERR when none
    KxArray<PolygonHandle> FindPolygonFromVertex(VertexHandle vtHd) const;                                             // copy
    KXRESULT FindPolygonFromEdgePiece(long &nPl, const PolygonHandle *&plHd, VertexHandle v0, VertexHandle v1) const;  // in place
    KXRESULT FindPolygonFromEdgePiece(long &nPl, const PolygonHandle *&plHd, const VertexHandle edVtHd[2]) const;      // in place
    KxArray<PolygonHandle, 2> FindPolygonFromEdgePiece(VertexHandle v0, VertexHandle v1) const;                        // copy
    KxArray<PolygonHandle, 2> FindPolygonFromEdgePiece(const VertexHandle edVtHd[2]) const;                            // copy
    KxArray<PolygonHandle, 2> FindPolygonFromEdgePiece(const Edge &edge) const;                                        // copy
    KxArray<PolygonHandle, 2> FindPolygonFromEdgePiece(EdgeHandle edge) const;                                         // polygons of the entry
    PolygonHandle FindPolygonFromVertexSequence(long n, const VertexHandle vtHd[]) const;                              // the polygon of that cycle
    PolygonHandle FindPolygonFromVertexSequence(const KxConstArrayMask<VertexHandle> &vtHd) const;                     // the same
    PolygonHandle GetNeighborPolygon(PolygonHandle plHd, long edIdx) const;                                            // across side edIdx
    PolygonHandle GetNeighborPolygon(PolygonHandle plHd, VertexHandle v0, VertexHandle v1) const;                      // across an edge
    PolygonHandle GetNeighborPolygon(PolygonHandle plHd, const VertexHandle edVtHd[2]) const;                          // across an edge
    KxArray<VertexHandle> GetConnectedVertex(VertexHandle vtHd) const;                                                 // vertices joined by an edge
    template <int N>
    KXRESULT GetConnectedVertex(KxArray<VertexHandle, N> &connected, VertexHandle vtHd) const;  // the same into an array
    KxArray<VertexHandle> GetConnectedVertex(VertexHandle vtHd, const Condition &cond) const;   // those cond accepts
    VertexHandle FindVertex(unsigned int searchKey) const;                                      // live vertex of a key, or null
    PolygonHandle FindPolygon(unsigned int searchKey) const;                                    // live polygon of a key, or null
    KXBOOL IsVertexUsedByNonManifoldEdge(VertexHandle vtHd) const;                              // an edge at it is not shared by two
    KXBOOL IsEdgePieceUsedByFaceGroup(const Edge &edge, FaceGroupHandle fgHd) const;            // a polygon on it is in the group
    KXBOOL IsVertexUsed(VertexHandle vtHd) const;                                               // live uses above 0
    ConstEdgeHandle FindConstEdge(unsigned int searchKey) const;                                // live const edge of a key
    FaceGroupHandle FindFaceGroup(unsigned int searchKey) const;                                // live face group of a key
    VolumeHandle FindVolume(unsigned int searchKey) const;                                      // live volume of a key
    FaceGroupHandle FindFaceGroupFromPolygon(PolygonHandle plHd) const;                         // its face group, or null

    // Const-edge queries (kxshellextquery.cpp); without the extended table none is found
    KXRESULT FindConstEdgeFromVertex(long &nCe, const ConstEdgeHandle *&ceHd, VertexHandle vtHd) const;   // in place
    KXRESULT FindConstEdgeFromVertex(long &nCe, const ConstEdgeHandle *&ceHd, unsigned int vtKey) const;  // in place, by key
    KxArray<ConstEdgeHandle> FindConstEdgeFromVertex(VertexHandle vtHd) const;                            // copy
    int GetNumConstEdgeUsingVertex(VertexHandle vtHd) const;                                              // entries at the vertex
    KXBOOL IsVertexUsedByConstEdge(VertexHandle vtHd, ConstEdgeHandle ceHd) const;                        // on the chain
    KXBOOL IsConstEdgeUsingEdgePiece(ConstEdgeHandle ceHd, VertexHandle v0, VertexHandle v1) const;       // consecutive in the chain
    KXBOOL IsConstEdgeUsingEdgePiece(ConstEdgeHandle ceHd, const Edge &edge) const;                       // the same
    template <int N>
    KXRESULT FindConstEdgeFromEdgePiece(KxArray<ConstEdgeHandle, N> &ceHd, unsigned int key0, unsigned int key1) const;  // by vertex keys
    KxArray<ConstEdgeHandle> FindConstEdgeFromEdgePiece(VertexHandle v0, VertexHandle v1) const;                         // const edges along an edge
    KxArray<ConstEdgeHandle> FindConstEdgeFromEdgePiece(const VertexHandle edVtHd[2]) const;                             // the same
    KxArray<ConstEdgeHandle> FindConstEdgeFromEdgePieceKey(unsigned int key0, unsigned int key1) const;                  // the same by keys
    KxArray<ConstEdgeHandle> FindConstEdgeFromPolygon(PolygonHandle plHd) const;                                         // along its sides, each once
    int GetNumConstEdgeUsingEdgePiece(VertexHandle v0, VertexHandle v1) const;                                           // const edges along an edge
    int GetNumConstEdgeUsingEdgePiece(const Edge &edge) const;                                                           // the same
    int GetNumConstEdgeUsingEdgePiece(EdgeHandle edge) const;                                                            // the same of an entry
    KXBOOL IsEdgePieceConstrained(VertexHandle v0, VertexHandle v1) const;                                               // some const edge along it
    KXBOOL IsEdgePieceConstrained(const Edge &edge) const;                                                               // the same
    KXBOOL IsEdgePieceConstrained(EdgeHandle edge) const;                                                                // the same of an entry
    KXBOOL IsEdgePieceConstrained(PolygonHandle plHd, long edIdx) const;                                                 // side edIdx of a polygon
    KXBOOL IsOnCreaseConstEdge(VertexHandle vtHd) const;                                                                 // a crease const edge through it
    KXBOOL IsOnCreaseConstEdge(VertexHandle v0, VertexHandle v1) const;                                                  // a crease const edge along it
    KXBOOL IsOnCreaseConstEdge(const Edge &edge) const;                                                                  // the same
    KxArray<VertexHandle> GetConstEdgeConnectedVertex(VertexHandle vtHd) const;                                          // chain neighbours
    template <int N>
    KXRESULT GetConstEdgeConnectedVertex(KxArray<VertexHandle, N> &connected, VertexHandle vtHd) const;    // the same into an array
    int GetNumConstEdgeConnectedVertex(VertexHandle vtHd) const;                                           // polygon edges at it carrying one
    KxArray<PolygonHandle, 8> FindSmoothShadingPolygonGroup(PolygonHandle plHd, VertexHandle vtHd) const;  // polygons sharing a smooth normal at the vertex

    // Face-group queries (kxshellextquery.cpp)
    KxArray<FaceGroupHandle, 2> FindFaceGroupFromEdgePiece(VertexHandle v0, VertexHandle v1) const;                     // distinct groups along an edge
    KxArray<FaceGroupHandle, 2> FindFaceGroupFromEdgePiece(const VertexHandle edVtHd[2]) const;                         // the same
    KxArray<FaceGroupHandle, 4> FindFaceGroupFromVertex(VertexHandle vtHd) const;                                       // distinct groups at a vertex
    int GetNumFaceGroupUsingVertex(VertexHandle vtHd) const;                                                            // their number
    KXBOOL IsEdgeOnFaceGroupBoundary(VertexHandle v0, VertexHandle v1) const;                                           // the edge separates or borders groups
    KXBOOL IsEdgeOnFaceGroupBoundary(const VertexHandle edVtHd[2]) const;                                               // the same
    KxArray<FaceGroupHandle> GetVertexConnectedNeighborFaceGroup(FaceGroupHandle fgHd) const;                           // groups sharing a vertex
    KxArray<FaceGroupHandle> GetEdgeConnectedNeighborFaceGroup(FaceGroupHandle fgHd) const;                             // groups sharing an edge
    KxArray<ConstEdgeHandle> FindConstEdgeFromFaceGroup(FaceGroupHandle fgHd) const;                                    // const edges along its edges
    KxArray<FaceGroupHandle, 2> FindFaceGroupFromConstEdge(ConstEdgeHandle ceHd) const;                                 // groups along a const edge
    KxArray<FaceGroupHandle> GetConstEdgeConnectedNeighborFaceGroup(FaceGroupHandle fgHd, ConstEdgeHandle ceHd) const;  // across a const edge
    KxArray<VertexHandle> GetFaceGroupInsideVertex(FaceGroupHandle fgHd) const;                                         // vertices touching only it

protected:
    KXRESULT ReplaceByStl(const char fn[], const std::function<void(void)> &emptyFirst);  // LoadStl with the given emptying

private:
    // An item's attribute record, kept at the item's slot with the search key of the item it
    // was made for. The record answers for the item in its slot only while the keys agree, so
    // one left by a deleted item never answers for the next item put in that slot. The key
    // takes the space a record leaves free at its end (a polygon's record stays 32 bytes).
    template <class A>
    struct SlotRecord : public A {
        unsigned int key = 0x7FFFFFFF;  // the null key: no item's record
    };
    template <class A>
    static A *FindSlotRecord(KxSegmentedArray<SlotRecord<A>, 8> &records, int slot, unsigned int key);  // the record of the item, or null
    template <class A>
    static A *AddSlotRecord(KxSegmentedArray<SlotRecord<A>, 8> &records, int slot, unsigned int key);  // a default record, or null

    VertexAttrib *FindVertexAttrib(VertexHandle vtHd, unsigned int vtKey) const;     // record of the vertex in its slot, or null
    PolygonAttrib *FindPolygonAttrib(PolygonHandle plHd, unsigned int plKey) const;  // record of the polygon in its slot, or null
    void AddVertexAttribRecord(VertexHandle vtHd);                                   // a default record at the vertex's slot
    void AddPolygonAttribRecord(PolygonHandle plHd);                                 // a default record at the polygon's slot
    void AddDefaultRecords(void);                                                    // default records for the base mesh's items, vertex uses counted
    void AddVertexUse(int n, const VertexHandle vtHd[], int live, int frozen);       // use counts of listed vertices (maybe frozen)
    void AddPolygonUse(PolygonHandle plHd, int live, int frozen);                    // use counts of a polygon (maybe frozen)
    void AddFaceGroupUse(const Volume &vl, int live, int frozen);                    // use counts of a volume's live or frozen face groups
    KxArray<PolygonHandle> GetFaceGroupOfAnyState(FaceGroupHandle fgHd) const;       // polygons of a live or frozen face group
    KXBOOL IsMappedToOtherFaceGroup(int n, const PolygonHandle plHd[], FaceGroupHandle except) const;  // the table maps one elsewhere
    KXBOOL SearchOffMessage(const char *operation, int line) const;                                    // KXTRUE (after the message) when search is off
    template <int N>
    KXRESULT FindConstEdgeFromEdgePieceImpl(KxArray<ConstEdgeHandle, N> &ceHd, unsigned int key0, unsigned int key1) const;

    KxShellExtDrawingBuffer *drawingBuffer;                                 // owned, never null; only its owner's drawing code fills it
    KxShellSearchTable *shellSearchTable;                                   // owned while search is on
    SearchTable *extSearchTable;                                            // owned while search is on
    mutable KxSegmentedArray<SlotRecord<VertexAttrib>, 8> vertexAttribs;    // by vertex slot
    mutable KxSegmentedArray<SlotRecord<PolygonAttrib>, 8> polygonAttribs;  // by polygon slot
    KxEditArray<ConstEdge, 8> constEdgeArray;                               // key index on
    KxEditArray<FaceGroup, 8> faceGroupArray;                               // key index on
    KxEditArray<Volume, 8> volumeArray;                                     // key index on
};

// The lists of handles a reader collects: vertices and polygons in file order, then const
// edges, face groups and volumes.
class KxShellExtEntitySet {
public:
    void CleanUp(void);  // empties the five lists

    KxArray<KxShellExt::VertexHandle> vtHdList;
    KxArray<KxShellExt::PolygonHandle> plHdList;
    KxArray<KxShellExt::ConstEdgeHandle> ceHdList;
    KxArray<KxShellExt::FaceGroupHandle> fgHdList;
    KxArray<KxShellExt::VolumeHandle> vlHdList;
};

template <int N>
KXRESULT KxShellExt::GetConstEdge(KxArray<VertexHandle, N> &vtHd, KXBOOL &isLoop, ConstEdgeHandle ceHd) const
{
    const ConstEdge *ce = constEdgeArray[ceHd];
    if (ce == nullptr) {
        vtHd.Set(0, nullptr);
        return KXERR;
    }
    vtHd.Set(ce->vertices.GetN(), ce->vertices.GetArray());
    isLoop = ce->isLoop;
    return KXOK;
}

template <int N>
KXRESULT KxShellExt::GetConnectedVertex(KxArray<VertexHandle, N> &connected, VertexHandle vtHd) const
{
    if (SearchOffMessage("GetConnectedVertex", __LINE__) == KXTRUE) {
        return KXERR;
    }
    connected.Set(0, nullptr);
    const KxShellVtxToEdgList *list = shellSearchTable->FindEdge(*this, vtHd);
    if (list != nullptr) {
        for (const KxShellVtxToEdgTableElem &elem : *list) {
            connected.AppendItem(elem.vtHd);
        }
    }
    return KXOK;
}

template <int N>
KXRESULT KxShellExt::FindConstEdgeFromEdgePiece(KxArray<ConstEdgeHandle, N> &ceHd, unsigned int key0, unsigned int key1) const
{
    return FindConstEdgeFromEdgePieceImpl(ceHd, key0, key1);
}

template <int N>
KXRESULT KxShellExt::FindConstEdgeFromEdgePieceImpl(KxArray<ConstEdgeHandle, N> &ceHd, unsigned int key0, unsigned int key1) const
{
    if (key0 == key1) {
        ceHd.Set(0, nullptr);
        return KXERR;
    }
    long nA, nB;
    const ConstEdgeHandle *listA, *listB;
    if (FindConstEdgeFromVertex(nA, listA, key0) != KXOK || FindConstEdgeFromVertex(nB, listB, key1) != KXOK) {
        return KXERR;
    }
    ceHd.Set(0, nullptr);
    for (long a = 0; a < nA; ++a) {
        for (long b = 0; b < nB; ++b) {
            if (listA[a] == listB[b]) {
                ceHd.AppendItem(listA[a]);
            }
        }
    }
    for (long i = (long)ceHd.GetN() - 1; 0 <= i; --i) {
        const ConstEdge *ce = constEdgeArray[ceHd[i]];
        bool keep = false;
        if (ce != nullptr) {
            const long n = (long)ce->vertices.GetN();
            const long len = (ce->isLoop == KXTRUE && 0 < n ? n + 1 : n);
            for (long j = 0; j + 1 < len && !keep; ++j) {
                const unsigned int k0 = GetSearchKey(ce->vertices[j]);
                const unsigned int k1 = GetSearchKey(ce->vertices[(j + 1) % n]);
                keep = ((k0 == key0 && k1 == key1) || (k0 == key1 && k1 == key0));
            }
        }
        if (!keep) {
            ceHd[i] = ceHd[ceHd.GetN() - 1];
            ceHd.Alloc(ceHd.GetN() - 1, KXTRUE);
        }
    }
    return KXOK;
}

template <int N>
KXRESULT KxShellExt::GetConstEdgeConnectedVertex(KxArray<VertexHandle, N> &connected, VertexHandle vtHd) const
{
    connected.Set(0, nullptr);
    long nCe;
    const ConstEdgeHandle *ceHd;
    if (FindConstEdgeFromVertex(nCe, ceHd, vtHd) != KXOK) {
        return KXERR;
    }
    for (long c = 0; c < nCe; ++c) {
        const ConstEdge *ce = constEdgeArray[ceHd[c]];
        if (ce == nullptr || ce->vertices.GetN() == 0) {
            continue;
        }
        KxArray<VertexHandle, 16> chain;
        chain.Set(ce->vertices.GetN(), ce->vertices.GetArray());
        if (ce->isLoop == KXTRUE) {
            chain.AppendItem(chain[0]);
        }
        for (long i = 0; i < (long)chain.GetN(); ++i) {
            if (chain[i] == vtHd) {
                if (0 < i) {
                    connected.AppendItem(chain[i - 1]);
                }
                if (i < (long)chain.GetN() - 1) {
                    connected.AppendItem(chain[i + 1]);
                }
            }
        }
    }
    return KXOK;
}

template <class H>
KxShellExt::EntityStore<H>::EntityStore() : KxKeyStore(16), shl(nullptr)
{
    EnableAutoResizing();
}

template <class H>
KxShellExt::EntityStore<H>::EntityStore(const KxShellExt &shl) : KxKeyStore(16), shl(&shl)
{
    EnableAutoResizing();
}

template <class H>
KxShellExt::EntityStore<H>::EntityStore(const KxShellExt &shl, long long n, const H hd[]) : EntityStore(shl)
{
    Add(n, hd);
}

template <class H>
KXRESULT KxShellExt::EntityStore<H>::Add(H hd)
{
    return (shl != nullptr ? KxKeyStore::Add(shl->GetSearchKey(hd)) : KXERR);
}

template <class H>
KXRESULT KxShellExt::EntityStore<H>::Add(long long n, const H hd[])
{
    for (long long i = 0; i < n; ++i) {
        Add(hd[i]);
    }
    return KXOK;
}

template <class H>
KXRESULT KxShellExt::EntityStore<H>::Delete(H hd)
{
    return (shl != nullptr ? KxKeyStore::Delete(shl->GetSearchKey(hd)) : KXERR);
}

template <class H>
KXBOOL KxShellExt::EntityStore<H>::IsIncluded(H hd) const
{
    return (shl != nullptr ? KxKeyStore::IsIncluded(shl->GetSearchKey(hd)) : KXFALSE);
}

template <class H>
void KxShellExt::EntityStore<H>::CleanUp(void)
{
    KxKeyStore::CleanUp();
}

template <class H>
void KxShellExt::EntityStore<H>::SetShell(const KxShellExt &shl)
{
    this->shl = &shl;
}

template <class H>
const KxShellExt *KxShellExt::EntityStore<H>::GetShell(void) const
{
    return shl;
}

#endif
