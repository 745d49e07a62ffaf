#ifndef WZ_WORLD_WZAIRPLANE_H
#define WZ_WORLD_WZAIRPLANE_H

#include <cstdint>
#include <cstdio>
#include <memory>

#include "app/wzflightrecord.h"
#include "app/wzrecord.h"
#include "app/wzsmoketype.h"
#include "base/kxarray.h"
#include "base/kxstring.h"
#include "scenery/kxscenery.h"
#include "vehicle/wzairplaneposing.h"
#include "vehicle/wzairplaneproperty.h"
#include "vehicle/wznetreceivedairplanestate.h"
#include "world/wzairtrafficinfo.h"
#include "world/wzexistence.h"
#include "world/wzinstrumentpanelbase.h"

class KxGLParticleManager;
class WzGL2VariableVertexStorage;
class WzAirTrafficController;
class WzAutopilot;
class WzExplosionHolder;
class WzField;

// The simulated airplane: an object that owns its flight model and state (the property), a
// queue of computer pilots, the set-up command lines it was given and its flight record.
// Everything the flight model does happens in the property; the airplane adds identity,
// ownership, the pilot queue, the command bookkeeping and what follows from ground contact
// and crashes. Questions on other objects go through the simulation's lookup.
//
// Copies (copy constructor, operator=, CopyFrom) take the base with its search key, the
// command lines, the flags and the property; they start without a record, pilots or panel,
// and their property names the copy as its owner: a copy's own SetProperty makes its panel,
// which it never shares with its source. Main thread only.
class WzAirplane : public WzExistence {
public:
    enum : uint32_t {
        AIRFLAG_NOT_IN_RADIO = 1,           // not offered by the radio dialog
        AIRFLAG_NOT_A_TARGET_STATIC = 32,   // standing static on the ground it is nobody's target
        AIRFLAG_GENERATED_BY_MISSION = 64,  // made by a mission mode
    };

    WzAirplane();
    WzAirplane(const WzAirplane &from);
    WzAirplane &operator=(const WzAirplane &from);
    ~WzAirplane() override;  // CleanUp

    // The object's kind
    int GetType(void) const override { return WZEXISTENCE_AIRPLANE; }
    void Draw(int levelOfDetail, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxVec3 &viewPos, unsigned int drawFlag,
              const double &currentTime) const override;
    void DrawShadow(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxMatrix4x4 &projPlnMat) const override;
    KXRESULT GetAttitudeFromRecord(KxAtt3 &att, const double &t) const override;  // KXOK when the record covers t
    const WzVehicleProperty &CommonProp(void) const override { return prop; }
    WzVehicleProperty &CommonProp(void) override { return prop; }
    // The user's control for one control step. Replaying or without user input the control
    // only shows the elevator and aileron the property holds; under a computer pilot the
    // user keeps the controls the pilot leaves and the control shows what the pilot set.
    void ApplyControlAndGetFeedback(WzFlightControl &ctl, WZUSERCONTROL userControl, KXBOOL autoRudder) override;
    // Chooses the targets of the guided missiles on board: the airplane of another side
    // nearest the nose within the seeker cone and the range (seen past the look-down limit
    // radarAltLimit, m), and the ground object of another side nearest the nose within the
    // air-to-ground cone. A kind of missile not on board leaves its target key alone.
    void LockOn(WzSimulationLookup &sim, const double &radarAltLimit) override;
    WZWEAPONTYPE GetWeaponOfChoice(void) const override { return prop.GetWeaponOfChoice(); }
    KXBOOL GetDamage(KXBOOL &killed, int damage, WZDIEDOF diedOf) override { return prop.GetDamage(killed, damage, diedOf); }
    void Bounce(const KxVec3 &touchedPos) override;  // below the safe ground speed, a tenth of the outside radius away from touchedPos

    // Lifecycle
    void Initialize(void);  // the base's, then the defaults: no record, pilots or panel; the command lines stay
    void CleanUp(void);     // record, pilots and panel deleted, then the base's; the command lines stay
    void CopyFrom(const WzAirplane &from);

    // Property and identity
    WzAirplaneProperty &Prop(void) { return prop; }
    const WzAirplaneProperty &Prop(void) const { return prop; }
    int GetDefaultDamageTolerance(void) const { return defaultDamageTolerance > 0 ? defaultDamageTolerance : 1; }
    double &GetLandWhenLowFuel(void) { return landWhenLowFuel; }
    // What it knows of air traffic control (copies start without it)
    WzAirTrafficInfo &GetAirTrafficInfo(void) { return airTrafficInfo; }
    const WzAirTrafficInfo &GetAirTrafficInfo(void) const { return airTrafficInfo; }
    // Checks in with the controller (unless already talking to it) and asks it for the ILS
    // approach to that facility; KXFALSE for a null controller or facility, or a refusal.
    KXBOOL AtcRequestIlsApproach(WzSimulationLookup &sim, WzAirTrafficController *atc, WzGround *ils);

    // Set-up
    // A copy of the type's property, owned by this airplane, and its damage tolerance. The
    // panel made before is deleted; when the property has a panel and a panel maker is
    // registered a new one is made (default layout) and the property's panel file, a name
    // relative to baseDir that stays inside it, is read over that layout. An absolute name or
    // one leaving baseDir is refused, and a file that cannot be opened reported, with a
    // message each; the panel then keeps its default layout. KXOK.
    KXRESULT SetProperty(const WzAirplaneProperty &from, const wchar_t *baseDir);
    KXRESULT SendCommand(const char *cmdLine);  // kept in cmd, then the property's answer
    KXRESULT RecallCommand(void);               // every kept line, then every reload line, to the property; KXOK
    KXRESULT RecallReloadCommandOnly(void);     // the reload lines only; KXOK
    // The lines of a weapon configuration of n integers, read two at a time (code, value)
    // while two remain: UNLOADWP first, smoke colours (code 8 all generators, 32 to 39 one)
    // with one SMOKEOIL before the first of them, LOADWEPN for any other code. KXOK.
    KXRESULT AutoSendCommand(int n, const int config[]);
    KXRESULT AutoSendCommand(int n, const int config[], int fuelPercent);  // then INITFUEL
    const KxArray<KxString, 1> &GetCommand(void) const { return cmd; }

    // Computer pilots: a queue owned by the airplane, flown from curAutopilot on
    KXBOOL AddAutoPilot(WzAutopilot *pilot);  // appended (owned from now on); KXFALSE for null
    WzAutopilot *GetAutopilot(void);          // the current pilot, or null
    const WzAutopilot *GetAutopilot(void) const;
    KXBOOL NextAutoPilotAvailable(void) const;  // a pilot after the current one
    KXBOOL MoveOnToNextAutoPilot(void);         // to the next pilot; KXFALSE (index kept) at the last
    // Deletes every queued pilot; null then turns the property's flight controllers off, a
    // pilot becomes the whole queue. KXOK.
    KXRESULT SetAutopilot(WzAutopilot *pilot);
    void ClearAutopilot(void);  // deletes every queued pilot; the controllers stay as they are
    int GetNumAutopilot(void) const { return (int)autopilot.GetN(); }
    int GetCurrentAutopilotIndex(void) const { return curAutopilot; }
    // The intention block of every queued pilot, in queue order (WzAutopilot::Save). KXOK.
    KXRESULT SaveAutoPilot(FILE *fp, const WzSimulationLookup &sim) const;
    // The air-route segment the current pilot heads for, and the one it occupies: the kind
    // (0 none, label emptied) and the label.
    int GetCurrentDestination(KxString &label) const;
    int GetOccupyingAirportOrFix(KxString &label) const;

    // Outcomes, called by the simulation
    // Crashes the wreck level (a negative pitch becomes 0), starts its water plume on water
    // (areaType 1) or its explosion elsewhere when a holder is given, and with kill set puts
    // the property into a dead state of that cause.
    void Crash(const double &t, KXBOOL kill, WzExplosionHolder *explosion, WZDIEDOF diedOf, KXSCNAREATYPE areaType);
    void Overrun(const double &t) { (void)t, prop.Overrun(); }
    // The ground contact of one step. KXTRUE when the airplane is to crash of diedOf: its
    // collision shell meets a shell of the field (contact 2), it is at or below the terrain
    // while flying or with landAnywhere (contact 1; raised to the terrain unless
    // keepPosition), or it has just touched down off the runway and taxiways (contact 1; with
    // landAnywhere only off land, on water). Rolling off them without landAnywhere puts it
    // into the overrun state with diedOf 6 and gives KXFALSE; with landAnywhere on land it is
    // only marked off the runway. contact is 0 otherwise; a dead airplane gives KXFALSE.
    KXBOOL HitGround(WZDIEDOF &diedOf, int &contact, const double &t, const WzField &field, KXBOOL keepPosition, KXBOOL landAnywhere,
                     WzExplosionHolder *explosion);
    static KXBOOL IsSafeTerrainRegionId(int id);  // the runway and taxiway ids, on which standing is no overrun

    // Record queries (the samples are recorded by Record)
    const WzFlightRecord *LastAddedRecord(double *t = nullptr) const;  // the last sample (t its time); null without one
    WZFLIGHTSTATE GetFinalState(void) const;                           // of the last sample; WZFLYING without one
    void GetFinalPosition(KxVec3 &pos) const;                          // of the last sample; the origin without one
    const WzRecord<WzFlightRecord> *GetRecord(void) const { return rec.get(); }

    // Recording and replay (wzairplane_record.cpp)
    // The property's present state as a sample at time t (the record made when missing).
    KXBOOL Record(const double &t, KXBOOL forced);
    // Appends the sample at t. A sample equal to the last one (position, angles and load
    // factor within the tolerance, same state and control bytes) is skipped as a duplicate
    // unless forced: KXTRUE either way. KXFALSE, nothing added, when t is not after the last
    // sample's time (forced or not) or the record cannot grow.
    KXBOOL Record(const double &t, const WzFlightRecord &sample, KXBOOL forced);
    KXRESULT RipOffEarlyPartOfRecord(void);                                                   // the latest 2048 samples; KXOK
    void AdjustPrecisionOfFlightRecord(const double &positionStep, const double &angleStep);  // rounds the samples toward zero
    // Keeps the first and the last sample and, between them, each sample at least interval
    // seconds after the one kept before it; the number of samples dropped. An empty record
    // is deleted. When the new record cannot be made the old one stays and 0 is returned.
    long long RerecordByNewInterval(const double &interval);
    // Closes the record with the present state at t (forced) before the airplane is put
    // somewhere rather than flown there (a reset to its start): the samples on the two sides
    // of t are no flight, so no touch-down is read between them. Kept in memory only.
    void RecordBeforePlacement(const double &t);
    // Indices i within the samples of [t0, t1] where sample i is airborne and sample i + 1
    // on the ground (WZGROUND or WZGROUNDSTATIC), a placement not lying between them; their number.
    int FindLandingWithinTimeRange(KxArray<long> &landing, const double &t0, const double &t1) const;
    // KXTRUE when the record holds such a touch-down after the last placement (from its first
    // sample when never placed): the airplane came down flying, not put on the ground.
    KXBOOL HasLandedSinceLastPlacement(void) const;
    // Drives the property from the record at time t after its clock has moved by dt: the
    // state between the two samples around t, with speed, turn rates, the force on the
    // airplane and the direction of motion. KXTRUE when it interpolated. Before the first
    // sample or more than 0.5 s after the last the airplane is dead (it does not exist
    // then); up to 0.5 s after the last it holds the last state.
    KXBOOL PlayRecord(const double &t, const double &dt);

    // Smoke and vapour trails (wzairplane_trail.cpp), rebuilt from the record at every call:
    // now is the current time and remain the trail's length, seconds. The walk starts at the
    // newest sample before now (searching back in 0.05-s steps) and goes to older samples
    // while they are newer than now - remain; a generator that is on now (vapour: shown now)
    // draws from the airplane itself unless the airplane is played back from its record. A
    // step below 1 counts as 1: new parts use every sample, old smoke every step-th.
    // Segments run from the older end A to the newer end B. The builders append vertices with
    // normals and colours (vapour: colours only) to the store (the Make ones empty it first,
    // keeping its storage, so that a store that has grown builds the same again without
    // allocating); when the store cannot grow the container reports it, the quadrilateral or
    // line pair that did not fit is cut off, and the whole ones that fitted stay.
    void MakeSmokeVertexArray(WzGL2VariableVertexStorage &store, const double &now, const double &remain, WZSMOKETYPE smkType,
                              int step) const;  // every generator's triangles
    void AddSingleSmokeVertexArray(WzGL2VariableVertexStorage &store, int smkIdx, const double &now, const double &remain, WZSMOKETYPE smkType,
                                   int step) const;  // one generator: ribbons or tubes with lids
    void AddTowelSmoke(WzGL2VariableVertexStorage &store, int smkIdx, const KxVec3 &pA, const KxAtt3 &attA, const double &wA, const KxVec3 &pB,
                       const KxAtt3 &attB, const double &wB, const double &alphaA,
                       const double &alphaB) const;  // a ribbon segment of half-widths wA, wB
    void AddSolidSmoke(WzGL2VariableVertexStorage &store, int smkIdx, const KxVec3 &pA, const KxAtt3 &attA, const double &wA, const KxVec3 &pB,
                       const KxAtt3 &attB, const double &wB, const double &alphaA,
                       const double &alphaB) const;  // a square tube segment: four double-sided sides
    void AddSolidSmokeLid(WzGL2VariableVertexStorage &store, int smkIdx, const KxVec3 &p, const KxAtt3 &att, const double &w,
                          const double &alpha) const;  // the end of a tube: 12 vertices
    void AddSmokeRect(WzGL2VariableVertexStorage &store, int smkIdx, const KxVec3 corner[4], const KxVec3 normal[4],
                      const double alpha[4]) const;  // a quadrilateral seen from both sides: 12 vertices
    void AddSmokeToParticleManager(KxGLParticleManager &manager, const double &now, const double &remain) const;  // every generator's particles
    void AddSingleSmokeToParticleManager(KxGLParticleManager &manager, int smkIdx, const double &now,
                                         const double &remain) const;  // one generator's trail as particles
    void MakeVaporVertexArray(WzGL2VariableVertexStorage &store, const double &now, const double &remain,
                              int step) const;  // a line pair a segment, one from each wing tip

    // Trail drawing (wzairplane_traildraw.cpp; main thread, OpenGL context current)
    void DrawSmoke(const double &now, const double &remain, WZSMOKETYPE smkType, int step,
                   KXBOOL transparency) const;  // DrawSingleSmoke for every generator
    void DrawSingleSmoke(int smkIdx, const double &now, const double &remain, WZSMOKETYPE smkType, int step,
                         KXBOOL transparency) const;                                               // lit one-sided triangles, culling on; the flag is not used
    void DrawVapor(const double &now, const double &remain, int step, KXBOOL transparency) const;  // white lines; the flag is not used

    // Fields; defaults after Initialize
    double gLimit;                                  // handed to dog-fight pilots; 9
    uint32_t airFlag;                               // AIRFLAG_ bits; 0
    double landWhenLowFuel;                         // fuel fraction that sends it to land, 0 never; 0
    std::unique_ptr<WzRecord<WzFlightRecord>> rec;  // flight record, made by the first Record; null
    KxArray<double> placedAt;                       // s, times of RecordBeforePlacement; emptied with the record
    KxArray<KxString, 1> cmd;                       // every line of SendCommand, in order; kept
    void *thisInTheList;                            // the simulation's list item holding it; null
    WzAirplaneProperty prop;                        // flight model, characteristics and state
    int defaultDamageTolerance;                     // the type's, from SetProperty; 1
    int curAutopilot;                               // index of the current pilot; 0
    KxArray<WzAutopilot *, 1> autopilot;            // the queue; owned
    // The instrument panel, made by SetProperty for a type with one while a maker is
    // registered; null otherwise and after Initialize
    std::unique_ptr<WzInstrumentPanelBase> instPanel;
    WzAirTrafficInfo airTrafficInfo;  // cleaned by Initialize and CleanUp
    // Network play: the state last applied and the best state received this frame (time
    // stamps -1 until one arrived); fresh after Initialize
    WzNetReceivedAirplaneState netApplied, netPending;

private:
    void CopyMembers(const WzAirplane &from);                               // what a copy takes of from
    void DeleteAutopilot(void);                                             // every queued pilot deleted, the queue empty, index 0
    void MakeInstPanel(const wchar_t *dir);                                 // the panel of SetProperty, its file read from dir
    KXBOOL IsPlacementBetween(const double &from, const double &to) const;  // a placement at from or later, before to

    mutable WzAirplanePosing posing[2];  // posed copies of vis and lod, kept by the drawing, a const object's too
};

#endif
