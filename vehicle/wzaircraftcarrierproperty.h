#ifndef WZ_VEHICLE_WZAIRCRAFTCARRIERPROPERTY_H
#define WZ_VEHICLE_WZAIRCRAFTCARRIERPROPERTY_H

#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxmatrix4x4.h"
#include "base/kxplane.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "render/wzvisual.h"
#include "shell/kxshell.h"
#include "vehicle/wzils.h"

class WzAirplane;
class WzGL2VariableVertexStorage;
class WzGround;
class WzGroundProperty;
class WzSimulationLookup;

// One deck polygon as the deck queries use it (plHd polygon handle, vtx3d its corners in
// ship coordinates, vtx2d the same seen from above as (x, z)).
struct WzAircraftCarrierDeckPolygonCache {
    KxShell::PolygonHandle plHd;  // the polygon; none before preparation
    KxPlane plane;                // point: the polygon's centre; normal: its unit normal (+Y when it has none)
    KxArray<KxVec3> vtx3d;        // corners, ship coordinates
    KxArray<KxVec2> vtx2d;        // (x, z) of the corners

    WzAircraftCarrierDeckPolygonCache() { Initialize(); }
    void Initialize(void);  // no handle, plane at the origin facing +Y, no corners
};

// The carrier part of a ship's ground property: the deck that airplanes land on, stand on
// and take off from, the arresting-wire and catapult zones, the drawn wire, the bridge view
// and model, an ILS that moves with the ship, and the airplanes and ground objects the ship
// carries along. The carried objects are reached through the simulation's lookup; the part
// keeps the lookup of its last load so that moving the ship moves its cargo. Owned by its
// ground property, which it points back to and whose placement is the ship's. Main thread
// only.
//
// Operations by file: loading the carrier file in wzaircraftcarrierproperty_file.cpp, the
// rest in wzaircraftcarrierproperty.cpp.
class WzAircraftCarrierProperty {
public:
    WzAircraftCarrierProperty();  // empty deck, cruising with 600 s on the manoeuvre timer
    WzAircraftCarrierProperty(const WzAircraftCarrierProperty &) = delete;
    WzAircraftCarrierProperty &operator=(const WzAircraftCarrierProperty &) = delete;

    void SetOwner(WzGroundProperty *ground) { owner = ground; }  // the ship's ground property
    WzGroundProperty *GetOwner(void) const { return owner; }

    // Carrier file: four name lines (deck, arrester and catapult meshes, bridge model),
    // then keyword lines. Names are relative to the carrier file's folder and must stay
    // inside the data directory: baseDir, or the file's folder when baseDir is empty.
    // KXERR, with a message naming the file and line, for a missing file or name line, a
    // mesh that does not read or has the wrong polygon count, a name leaving the data
    // directory, a bad value or an unknown line. A failed bridge model does not fail.
    KXRESULT LoadAircraftCarrier(const wchar_t *baseDir, const wchar_t *fileName);
    // name becomes baseDir joined with name by one separator when that file opens for reading.
    static void FindAircraftCarrierPropertyFile(KxWString &name, const wchar_t *baseDir);
    // One cache entry per deck polygon. A polygon whose stored normal is not finite or is zero
    // takes the normal of its corners, turned upward; one whose corners give none either is
    // left out, with a message naming sourceName. KXERR when no polygon is left.
    KXRESULT PrepareDeckShell(const char *sourceName = "the deck");
    KXRESULT ConvertShellToArray(KxArray<KxVec3> &out, const KxShell &shell) const;  // corners of the only polygon; KXERR unless exactly one
    KxShell &GetDeckShell(void) { return deckShell; }                                // the deck polygons, ship coordinates
    void SetArrester(const KxArray<KxVec3> &outline) { arrester = outline; }         // the arresting-wire zone, ship coordinates
    void SetCatapult(const KxArray<KxVec3> &outline);                                // the catapult zone; catapultPos its mean

    // Deck queries; points in world coordinates unless said
    KXBOOL IsOnDeck(const KxVec3 &point) const;                                // over or under a deck polygon (height ignored)
    KXBOOL IsOnDeckLocal(const KxVec3 &point) const;                           // the same for a point in ship coordinates
    double GetDeckHeightAndNormal(KxVec3 &normal, const KxVec3 &point) const;  // world deck height under the point; 0 and +Y off the deck
    // An airplane moving from previous to current with these three wheel positions has
    // just touched the deck.
    KXBOOL LandedOnTheDeck(const KxVec3 &previous, const KxVec3 &current, const KxVec3 &gear1, const KxVec3 &gear2, const KxVec3 &gear3) const;
    KXBOOL IsOnArrester(const KxVec3 &point) const;                                    // strictly inside the arresting-wire zone
    KXBOOL IsOnCatapult(const KxVec3 &point) const;                                    // strictly inside the catapult zone
    KXBOOL IsOnSomething(const KxArray<KxVec3> &outline, const KxVec3 &point) const;   // strictly inside a zone of the live ship
    const KxVec3 &GetBridgePos(void) const { return bridgePos; }                       // bridge eye point, ship coordinates
    const KxVec3 &GetCatapultPos(void) const { return catapultPos; }                   // mean of the catapult outline, ship coordinates
    KxVec3 GetCatapultVec(void) const { return KxVec3(0.0, 0.0, 1.0); }                // the ship's forward axis, ship coordinates
    KXBOOL HasCatapult(void) const { return catapult.GetN() > 2 ? KXTRUE : KXFALSE; }  // the catapult outline is a polygon
    KXBOOL CanBeViewpoint(void) const { return canBeViewpoint; }
    KXBOOL NoAutoTaxi(void) const { return noAutoTaxi; }
    KXBOOL HasArrestingWire(void) const { return hasArrestingWire; }
    const KxVec3 &GetArrestingWireEnd(int i) const { return arrestingWireEnd[i != 0 ? 1 : 0]; }  // ends of the drawn wire, ship coordinates
    const WzILS *GetILS(void) const { return &ils; }                                             // the moving ILS, world coordinates
    void GetBoundingBox(KxVec3 &mn, KxVec3 &mx) const;                                           // deck and both outlines, ship coordinates
    const double &GetBoundingBoxDiagonal(void) const { return bbxDiagonal; }

    // Carried objects
    KXBOOL LoadAirplane(WzAirplane *airplane, WzSimulationLookup &sim);    // carried from now on, velocity relative to the ship; KXFALSE when already
    KXBOOL UnloadAirplane(WzAirplane *airplane, WzSimulationLookup &sim);  // no longer carried, the ship's velocity given back; KXFALSE when not
    KXBOOL LoadGround(WzGround *ground, WzSimulationLookup &sim);          // carried from now on; KXFALSE for the ship itself, its carriers, or twice
    KXBOOL UnloadGround(WzGround *ground, WzSimulationLookup &sim);        // no longer carried; KXFALSE when not carried
    void ForceClearLoadedObject(void);                                     // forgets both lists (and the lookup) without touching the objects
    KXBOOL IsAirplaneLoaded(const WzAirplane *airplane) const;
    KXBOOL IsGroundLoaded(const WzGround *ground) const;
    int GetNumAirplaneLoaded(void) const { return (int)airplaneLoaded.GetN(); }
    int GetNumGroundLoaded(void) const { return (int)groundLoaded.GetN(); }
    WzAirplane *GetAirplaneLoaded(int i) const { return airplaneLoaded[i]; }  // in the order loaded
    WzGround *GetGroundLoaded(int i) const { return groundLoaded[i]; }

    // Motion and drawing
    // Carries every object not replayed from a record, and the ILS, from the ship's previous
    // placement to its new one (dt unused).
    void MoveCargoAndILS(const KxMatrix4x4 &newMatrix, const KxMatrix4x4 &previousMatrix, const double &dt);
    KXRESULT Maneuver(const double &dt);                                  // cruises straight, turns about every 600 s; KXOK
    void DrawBridge(const KxMatrix4x4 &viewMatrix) const;                 // the bridge model at the ship's placement
    int GetManeuverState(void) const { return maneuverState; }            // 0 cruising, 1 turning
    const double &GetManeuverTimer(void) const { return maneuverTimer; }  // s of cruising left
    const double &GetManeuverTargetHeading(void) const { return maneuverTargetHeading; }
    // The drawn arresting wire (wzaircraftcarrierproperty_wire.cpp): the wires of all carriers
    // of a pass gathered in one program-wide store and drawn white with one call. A wire is a
    // line between its ends, or two lines from the ends to the hook of the first carried
    // airplane that is alive, holds the wire and has carried it forward past its middle.
    struct WireHook {
        KXBOOL alive;    // the airplane is not destroyed
        KXBOOL onWire;   // its hook holds the wire
        KxVec3 hook;     // the hook, world coordinates
        KxVec3 forward;  // the airplane's forward axis
    };
    static void BeginDrawArrestingWire(void);                              // empties the store, keeping its storage
    int DrawArrestingWire(void) const;                                     // this carrier's wire appended; 1
    static void EndDrawArrestingWire(void);                                // the store's lines, white; the call is made when empty too
    static const WzGL2VariableVertexStorage &GetArrestingWireStore(void);  // what the pass appended
    // Appends the line A to B, or A to H and H to B for the first hook of the n that pulls it.
    static void AppendArrestingWire(WzGL2VariableVertexStorage &store, const KxVec3 &a, const KxVec3 &b, int n, const WireHook hooks[]);

    // The ILS in ship coordinates; the world one follows at the next MoveCargoAndILS.
    void SetLocalILS(const KxVec3 &pos, const KxAtt3 &att, const double &range);

private:
    KXRESULT ReadCarrierFile(KxTextInputStream &in, const char *sourceName, const KxWString &folder, const KxWString &dataDir);
    static KXRESULT ResolveName(KxWString &path, const KxString &name, const KxWString &folder, const KxString &root);
    KXRESULT ReadKeywordLine(const char *line, const char *sourceName, long lineNumber);
    void MakeBoundingBox(void);
    KXRESULT GetUsableDeckNormal(KxVec3 &nom, KxShell::PolygonHandle plHd) const;         // stored normal, else the corners'; KXERR when neither
    KxVec3 ToShip(const KxVec3 &point) const;                                             // world to ship coordinates
    KxVec3 GetShipVelocity(void) const;                                                   // the ship's velocity, world axes, m/s
    int FindAirplane(const WzAirplane *airplane) const;                                   // index in airplaneLoaded, -1 when not carried
    int FindGround(const WzGround *ground) const;                                         // index in groundLoaded, -1 when not carried
    KXBOOL CarriesThisShip(const WzGround *ground, const WzSimulationLookup &sim) const;  // ground carries the ship, directly or through a chain

    WzVisualDnm bridgeVisual;
    KxShell deckShell;
    KxArray<WzAircraftCarrierDeckPolygonCache, 1> deckPolygonCache;
    KxArray<KxVec3> arrester;  // outline, ship coordinates
    KxArray<KxVec3> catapult;  // outline, ship coordinates
    KxVec3 bbxMin, bbxMax;
    double bbxDiagonal;
    KXBOOL canBeViewpoint;
    KXBOOL hasArrestingWire;
    KxVec3 arrestingWireEnd[2];               // ship coordinates
    KxVec3 bridgePos;                         // ship coordinates, m
    KxVec3 catapultPos;                       // ship coordinates, m
    KxArray<WzAirplane *, 1> airplaneLoaded;  // not owned, in the order loaded
    KxArray<WzGround *, 1> groundLoaded;      // not owned
    int maneuverState;                        // 0 cruising, 1 turning
    double maneuverTimer;                     // s
    double maneuverTargetHeading;             // rad
    WzILS ils;                                // world coordinates
    KxVec3 ilsLocalPosition;                  // ship coordinates, m
    KxAtt3 ilsLocalAttitude;
    double ilsRange;  // m
    KXBOOL noAutoTaxi;
    WzGroundProperty *owner;          // not owned
    WzSimulationLookup *cargoLookup;  // the lookup of the last load; null before any
};

#endif
