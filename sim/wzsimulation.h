#ifndef WZ_SIM_WZSIMULATION_H
#define WZ_SIM_WZSIMULATION_H

#include <functional>
#include <memory>

#include "app/wzcontrolfunction.h"
#include "app/wzflightconfig.h"
#include "app/wzflightcontrol.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxhashtable.h"
#include "base/kxlistcontainer.h"
#include "base/kxstring.h"
#include "base/kxthreadpool.h"
#include "base/kxvec3.h"
#include "sim/wzframeoptions.h"
#include "sim/wzhasinflightdialog.h"
#include "sim/wzmissiongoal.h"
#include "sim/wzsubmenubase.h"
#include "weapon/wzexplosionholder.h"
#include "weapon/wzparticlestore.h"
#include "weapon/wzweaponholder.h"
#include "world/wzairplane.h"
#include "world/wzfield.h"
#include "world/wzground.h"
#include "world/wzlattice.h"
#include "world/wzsiminfo.h"
#include "world/wzuser.h"
#include "world/wzusercontrol.h"

class WzFlightAirTraffic;
class WzFlightCollision;
class WzFlightEnvironment;
class WzFlightEvents;
class WzFlightExtensions;
class WzFlightFieldServices;
class WzFlightFile;
class WzFlightMessages;
class WzFlightLookup;
class WzFlightReplay;
class WzFlightRun;
class WzFlightSounds;
class WzFlightTerrain;
class WzFlightTroubles;
class WzFlightViews;
class WzFlightUserControl;
class WzInFlightMenus;
class WzMissionTraffic;
class WzSimDrawing;
class WzWorld;

// The process-wide item blocks (128 objects each) of every simulation's object lists, made
// on first use and destroyed at exit. Main thread only.
KxListAllocator<WzAirplane> &WzAirplaneAllocator(void);
KxListAllocator<WzGround> &WzGroundAllocator(void);

// One flight: it owns every airplane and ground object of the flight, the placed field and
// its collision lattice, the weapon, explosion and particle pools and the weather, and it
// keeps the clock and the flags that the flight's steps work on. Its lookup answers the
// questions of the folders below it (WzFlightLookup) about its objects and the flight, and
// it holds the in-flight dialog that takes the mouse and the keys (WzHasInFlightDialog).
// Always made on the heap; never copied.
//
// Objects live in the lists from their addition until they are deleted or the simulation
// goes; they never move, so pointers to them stay valid that long. Every object of a list is
// in its search table under its search key and in the lattice. Deleting an object clears
// every reference that other objects and the simulation hold to it.
//
// Threads: the constructor starts a pool of four workers, which run only the parallel jobs
// of a step; the destructor joins them. Everything else, additions and deletions included,
// runs on the main thread and never while those jobs run.
//
// Files: wzsimulation.cpp (lifetime, accessors), wzsimulation_registry.cpp (adding,
// deleting, finding and iterating objects, flight-file ids, the player object). Other
// groups of member functions name their file in their section.
//
// Glossary: kvn id the flight-file id of an object (0 none); key the 32-bit search key.
class WzSimulation : public WzHasInFlightDialog {
public:
    enum { numWorkerThread = 4 };

    explicit WzSimulation(WzWorld *world);  // an empty flight for the world (null in tests)
    ~WzSimulation();                        // objects, tables and owned records freed, workers joined
    WzSimulation(const WzSimulation &) = delete;
    WzSimulation &operator=(const WzSimulation &) = delete;

    // Accessors
    void SetCanContinue(KXBOOL flag) { canContinue = flag; }  // the end-of-flight dialog may offer to go on
    KXBOOL GetCanContinue(void) const { return canContinue; }
    KXBOOL Paused(void) const { return paused; }
    WzWorld *GetWorldPtr(void) { return world; }
    // 1 for the process's first simulation, then counting: a new flight never has an old one's
    unsigned long long GetSerialNumber(void) const { return serialNumber; }
    double CurrentTime(void) const { return currentTime; }  // the clock, s
    double GetEndTime(void) const { return endTime; }       // s at which the flight ends; not above KxTolerance: none
    void SetEndTime(double t) { endTime = t; }              // the network modes clear it (0) when the user joins again
    const double &GetClock(void) const { return currentTime; }
    void SetTerminate(KXBOOL flag) { terminate = flag; }  // request to end the flight
    void SetNeedRedraw(KXBOOL flag) { needRedraw = flag; }
    KXBOOL NeedRedraw(void) const { return needRedraw; }
    const char *GetSimulationTitle(void) const { return simTitle.Txt(); }
    void SetSimulationTitle(const char *title) { simTitle.Set(title != nullptr ? title : ""); }

    // Adding and deleting objects (wzsimulation_registry.cpp)
    // A copy of air at the end of the list, with air's search key unless netSearchKey is not
    // 0; its instrument panel resolved against tmplDir. isPlayer 1: recorded and boarded.
    WzAirplane *AddAirplane(WzAirplane &air, KXBOOL isPlayer, const wchar_t *tmplDir, unsigned int netSearchKey);
    // The same for the airplane that make builds in place at the end of the list (models,
    // collision shell in object axes, weapon shapes, SetProperty with its panel's directory):
    // no temporary airplane, no second copy of its models.
    WzAirplane *AddAirplaneMadeInPlace(const std::function<void(WzAirplane &)> &make, KXBOOL isPlayer, unsigned int netSearchKey);
    // A copy of gnd; with loadCarrier 1 and a carrier file, the carrier part read from it
    // (against tmplDir, then "."; the object stays without it when neither reads). Entered
    // in the carrier, VOR, NDB and supply lists it belongs to.
    WzGround *AddGround(WzGround &gnd, KXBOOL loadCarrier, const wchar_t *tmplDir, const wchar_t *carrierFile, unsigned int netSearchKey);
    // The same for the ground object that make builds in place (models, collision shell in
    // object axes, SetProperty).
    WzGround *AddGroundMadeInPlace(const std::function<void(WzGround &)> &make, KXBOOL loadCarrier, const wchar_t *tmplDir, const wchar_t *carrierFile,
                                   unsigned int netSearchKey);
    KXBOOL DeleteAirplane(WzAirplane *air);  // KXFALSE when it is not in this flight; every reference to it cleared
    KXBOOL DeleteGround(WzGround *gnd);      // KXFALSE when it is not in this flight; every reference to it cleared

    // Counting, iterating and finding objects (wzsimulation_registry.cpp); null means none
    int GetNumAirplane(void) const { return airplaneList.GetN(); }
    int GetNumGround(void) const { return groundList.GetN(); }
    WzAirplane *FindNextAirplane(const WzExistence *air) const;  // the first for null; null after the last (and for another flight's)
    WzAirplane *FindPrevAirplane(const WzAirplane *air) const;   // the last for null; null before the first
    WzGround *FindNextGround(const WzExistence *gnd) const;
    WzGround *FindPrevGround(const WzGround *gnd) const;
    WzAirplane *GetAirplaneById(int id) const;  // at that place of the list; null with the list's message out of range
    WzGround *GetGroundById(int id) const;
    int GetAirplaneIdFromHandle(const WzExistence *obj) const;  // -1 for null, a ground object, another flight's airplane
    int GetGroundIdFromHandle(const WzExistence *obj) const;    // -1 for null, an airplane, another flight's ground object
    WzAirplane *FindAirplane(unsigned int searchKey) const;     // through the search table
    WzGround *FindGround(unsigned int searchKey) const;
    WzExistence *FindObject(unsigned int searchKey) const;  // the airplane with the key, else the ground object
    WzAirplane *FindAirplaneByKvnId(int kvnId) const;       // first in list order; null for 0 or less
    WzGround *FindGroundByKvnId(int kvnId) const;
    WzAirplane *FindAirplaneByName(const char *name) const;            // first whose name is exactly that; null for null
    WzGround *FindGroundByTag(const char *tag) const;                  // first whose name (tag) is exactly that; null for null
    WzAirplane *FindFirstAliveAirplane(const WzAirplane *from) const;  // the first living one after from, round the list, from itself not tried
    int GetNumPrimaryGroundTarget(WZIFF iff) const;                    // ground objects of that side marked primary targets
    int GetLargestKvnId(void) const;                                   // over every object; 0 when none

    // Flight-file ids and the first player (wzsimulation_registry.cpp)
    void AssignUniqueKvnId(void);                                     // every object without an id gets a new one, airplanes first, in list order
    void SetFirstPlayerKrvIdent(WZEXISTENCETYPE objType, int kvnId);  // the object the flight file names as the first player
    void ClearFirstPlayer(void);
    const WzSimInfo::ObjRef &GetFirstPlayer(void) const { return firstPlayer; }

    // The player object (wzsimulation_registry.cpp)
    WzAirplane *GetPlayerAirplane(void) const;  // the airplane the local user boards, or null
    WzGround *GetPlayerGround(void) const;      // the ground object the local user boards, or null
    WzExistence *GetPlayerObject(void) const;   // the boarded airplane, else the ground object, else null
    KXBOOL IsPlayerAirplane(const WzAirplane *air) const;
    KXBOOL SetPlayerAirplane(WzAirplane *air, KXBOOL record);  // record 1 and not null: the change recorded first; KXTRUE
    KXBOOL SetPlayerGround(WzGround *gnd, KXBOOL record);      // the same for a ground object
    KXBOOL SetPlayerObject(WzExistence *obj, KXBOOL record);   // null boards nothing; KXFALSE, nothing changed, for another kind
    void ResetToFirstPlayerObject(void);                       // boards the first player's object (recorded) when it resolves
    void RecordPlayerChange(const WzExistence *obj);           // a PLRAIR event of obj's key at the clock; nothing for null
    WzUser &GetLocalUser(void) { return *localUser; }

    // Drawing (wzsimulation_draw.cpp): the frames of the flight through the drawing object
    // that the registered WzSimDrawing maker made with the simulation; without one nothing
    // is drawn. The options are the run mode's.
    void SimDrawAllScreen(const WzFrameOptions &options) const;
    WzSimDrawing *GetDrawing(void) const { return drawing.get(); }  // null without the maker
    KXBOOL IsLockedOn(const WzExistence *obj) const;                // a living airplane's air-to-air lock is on obj; KXFALSE for null

    // The in-flight menus: the dialogs of standing still, re-supply, vehicle change and chat,
    // the radio, air-traffic-control and autopilot menus, and the radio orders they give
    WzInFlightMenus &GetInFlightMenus(void) { return *inFlightMenus; }
    const WzInFlightMenus &GetInFlightMenus(void) const { return *inFlightMenus; }
    void ClearUserInterface(void);  // neither the replay dialog nor an in-flight dialog takes the input

    // The in-flight keyboard menu, made with the simulation through the registered
    // WzSubMenuBase maker; null without one, and then no page is ever open
    WzSubMenuBase *GetInFlightSubMenu(void) const { return subMenu.get(); }
    WZSUBMENU GetOpenSubMenu(void) const { return subMenu != nullptr ? subMenu->GetSubMenu() : WZSUBMENU_NONE; }

    // Where each window looks from (sim/wzflightviews.h): the requested and decided views of
    // the main and sub windows, the objects they look at, their projections and instruments
    WzFlightViews &GetViews(void) { return *views; }
    const WzFlightViews &GetViews(void) const { return *views; }
    WzFlightControl &GetUserInput(void) { return userInput; }
    const WzFlightControl &GetUserInput(void) const { return userInput; }

    // Facility registers, filled as ground objects are added (the carrier list is also the ILS list)
    const KxArray<WzGround *> &GetAircraftCarrierList(void) const { return aircraftCarrierList; }
    const KxArray<WzGround *> &GetVorList(void) const { return vorList; }
    const KxArray<WzGround *> &GetNdbList(void) const { return ndbList; }
    const KxArray<WzGround *> &GetSupplyVehicleList(void) const { return supplyVehicleList; }

    // Pools and settings
    WzWeaponHolder &GetWeaponHolder(void) { return weaponHolder; }
    const WzWeaponHolder &GetWeaponHolder(void) const { return weaponHolder; }
    WzExplosionHolder &GetExplosionHolder(void) { return explosionHolder; }
    const WzExplosionHolder &GetExplosionHolder(void) const { return explosionHolder; }
    WzParticleStore &GetParticleStore(void) { return particleStore; }
    const WzParticleStore &GetParticleStore(void) const { return particleStore; }
    // The network server's or client's sink while the flight is a network flight (null
    // otherwise): the weapon and explosion pools report to it, and the preparation then leaves
    // the clouds to the peers.
    void SetNetServer(WzNetLaunchSink *server);
    void SetNetClient(WzNetLaunchSink *client);
    int NetServerGetNumConnectedUser(void) const;  // the served flight's connected users; 0 when not served
    WzFlightConfig &GetConfig(void) { return *cfgPtr; }
    const WzFlightConfig &GetConfig(void) const { return *cfgPtr; }
    KxThreadPool &GetThreadPool(void);  // the flight's workers, started at the first call
    const WzLattice &GetLattice(void) const { return lattice; }

    // The lookup (sim/wzflightlookup.h): what the folders below the world ask about the
    // flight's objects, field, aids, weapons and clock, handed to them in the flight's place
    WzFlightLookup &GetLookup(void) { return *lookup; }
    const WzFlightLookup &GetLookup(void) const { return *lookup; }

    // Air traffic (sim/wzflightairtraffic.h): the sequence at the field's airports, fixes and
    // runways, and the flight's one traffic controller
    WzFlightAirTraffic &GetAirTraffic(void) { return *airTraffic; }
    const WzFlightAirTraffic &GetAirTraffic(void) const { return *airTraffic; }

    // The placed field and the lattice (wzsimulation_field.cpp: placement and tower views;
    // wzsimulation_cache.cpp: the lattice). SetField places the field's scenery on the main
    // thread; the parallel jobs of a step then only read it. Main thread only.
    WzField *SetField(const WzField &fld, const KxVec3 &pos, const KxAtt3 &att);  // placed at pos and att; tower views appended; lattice remade
    KXRESULT GetLoadedField(KxString &idName, KxVec3 &pos, KxAtt3 &att) const;    // KXERR, outputs untouched, before a field is placed
    const WzField *GetField(void) const;                                          // null before a field is placed
    WzField *GetField(void);                                                      // the same, for the drawing's caches
    int GetNumTowerView(void) const;
    const KxVec3 &GetTowerView(int index) const;  // the origin outside 0 to count - 1
    void RemakeLattice(void);                     // over the field's box widened by 20 km, cells of about 1 km; every object filed
    // The lattice's cell counts over the box from mn to mx (x and z): one cell per 1000 m and
    // one more, each axis halved (when above 1024) while (nx / 1024) * (nz / 1024) in whole
    // numbers exceeds 1; a box too large or not a number keeps the counts within 1 to 2^20.
    // print KXTRUE prints the counts and each halving.
    static void ComputeLatticeSize(int &nx, int &nz, const KxVec3 &mn, const KxVec3 &mx, KXBOOL print);

    // The terrain (sim/wzflightterrain.h): the field's height, regions and headings, and the
    // surface and region caches of the objects, two of the parallel jobs of a step
    WzFlightTerrain &GetTerrain(void) { return *terrain; }
    const WzFlightTerrain &GetTerrain(void) const { return *terrain; }

    // Contacts, collisions and placement queries (sim/wzflightcollision.h): the contacts of
    // each step, ground and tail strikes, crashes, and whether an object could stand somewhere
    WzFlightCollision &GetCollision(void) { return *collision; }
    const WzFlightCollision &GetCollision(void) const { return *collision; }

    // Runways, taxi paths, navigation aids and ground services (sim/wzflightfieldservices.h):
    // queries of the placed field and the facility registers
    WzFlightFieldServices &GetFieldServices(void) { return *fieldServices; }
    const WzFlightFieldServices &GetFieldServices(void) const { return *fieldServices; }

    // The mission-mode extensions (sim/wzflightextensions.h): the registered extensions and
    // their hooks at their moments, a weapon launch a network peer reported, the player's vehicles
    WzFlightExtensions &GetExtensions(void) { return *extensions; }
    const WzFlightExtensions &GetExtensions(void) const { return *extensions; }

    // Troubles of the user's airplane (sim/wzflighttroubles.h): injected at random by the
    // flight settings' frequency and reliability, carried out and repaired
    WzFlightTroubles &GetTroubles(void) { return *troubles; }
    const WzFlightTroubles &GetTroubles(void) const { return *troubles; }

    // Engine, gun and warning sounds of the user's airplane (sim/wzflightsounds.h)
    WzFlightSounds &GetSounds(void) { return *sounds; }
    const WzFlightSounds &GetSounds(void) const { return *sounds; }

    // The run of the flight (sim/wzflightrun.h): the frames of the run loop's state, the
    // preparation, continuation and end of a flight, the frame timer, the joystick checks and
    // centring, the end-of-flight question, the replay preparation, the demonstrations' rules
    WzFlightRun &GetRun(void) { return *run; }
    const WzFlightRun &GetRun(void) const { return *run; }

    // Replay and recording (sim/wzflightreplay.h): the samples of every object, the edits of
    // the records, and the flight watched again from its records
    WzFlightReplay &GetReplay(void) { return *replay; }
    const WzFlightReplay &GetReplay(void) const { return *replay; }
    void SetClock(const double &t) { currentTime = t; }                   // a jump's new clock, s
    const char *GetDemoCaption(void) const { return demoCaption.Txt(); }  // the replay mode's caption, or a demonstration's; empty: none

    // The caption that the demonstrations' cameras and the replay mode set
    void SetDemoCaption(const char *text) { demoCaption.Set(text != nullptr ? text : ""); }  // any length; null or empty: none

    // Simulation step, motion and computer control (wzsimulation_step.cpp,
    // wzsimulation_move.cpp, wzsimulation_autocontrol.cpp)
    // One frame of dt seconds: the three parallel jobs (terrain and region caches, contact
    // search), the collisions, then sub-steps until the smaller of dt and 3 s is simulated,
    // each at most 0.025 s when the settings ask for accuracy; the clock stands while paused.
    // replayPlaysForward (KXTRUE from a replay that plays forward) and reservedFlag (KXFALSE
    // from every caller) have no effect. standby KXTRUE (a network endpoint that does not fly)
    // skips the redraw request, the choice of the view target and the decision of the views. The named flags below
    // stand for KXTRUE and KXFALSE at the calls.
    void SimulateOneStep(double &dt, KXBOOL demoMode, KXBOOL recordSamples, KXBOOL replayPlaysForward, KXBOOL standby, WZUSERCONTROL userControl,
                         KXBOOL reservedFlag);
    static constexpr KXBOOL stepFlown = KXFALSE, stepDemonstration = KXTRUE;         // demoMode
    static constexpr KXBOOL stepUnrecorded = KXFALSE, stepRecorded = KXTRUE;         // recordSamples
    static constexpr KXBOOL stepNotReplaying = KXFALSE, stepReplayForward = KXTRUE;  // replayPlaysForward
    static constexpr KXBOOL stepFlying = KXFALSE, stepStandingBy = KXTRUE;           // standby
    static constexpr KXBOOL stepReserved = KXFALSE;                                  // reservedFlag
    void SimMove(double &dt);                                 // every object, weapon, explosion, particle and the weather by one sub-step of dt s
    void SimMoveAirplane(WzAirplane &air, const double &dt);  // that airplane alone by dt s
    void SimControlByComputer(double &dt);                    // computer pilots, gunners and the ground objects' own control; dt s since the last pass
    void MuteNextGearSound(void) { gearSoundMute = KXTRUE; }  // the trouble code moves the gear lever itself
    double GetGroundObjectTopHeight(void) const { return groundObjectTopHeight; }  // m; -10000 after a step without ground objects
    // How a lever-driven position (gear, flaps; 0 to 1) changed: the three samples shift only
    // when they differ, so a movement gives one answer when it starts and none while it goes on.
    enum POSITIONCHANGE { POSITIONCHANGE_NONE = 0, POSITIONCHANGE_BEGINTOFALL = 1, POSITIONCHANGE_BEGINTORISE = 2 };
    static POSITIONCHANGE ShiftPositionHistory(double &older, double &old, double &now, const double &position);

    // Day and night, colours, weather and clouds, the weapons allowed and the settings of the
    // set-up (sim/wzflightenvironment.h)
    WzFlightEnvironment &GetFlightEnvironment(void) { return *flightEnvironment; }
    const WzFlightEnvironment &GetFlightEnvironment(void) const { return *flightEnvironment; }

    // Events and the event list (sim/wzflightevents.h): recorded as the flight runs, read
    // from and written to the flight file's event block, played as the clock passes them
    WzFlightEvents &GetEvents(void) { return *events; }
    const WzFlightEvents &GetEvents(void) const { return *events; }

    // The mission (wzsimulation_missiongoal.cpp): inactive and without goals until a goal is copied in
    void SetMissionGoal(const WzMissionGoal &goal);  // every member copied, the active switch included
    const WzMissionGoal &GetMissionGoal(void) const { return missionGoal; }
    KXBOOL IsMissionGoalSet(void) const;  // at least one goal bit: the menu shows the mission before take-off

    // Mission traffic (sim/wzmissiontraffic.h): the enemies, wingmen and tanks that the
    // missions add while the flight runs, whether the flight can host a mission, and the
    // removal, revival and reset of objects
    WzMissionTraffic &GetMissionTraffic(void) { return *missionTraffic; }
    const WzMissionTraffic &GetMissionTraffic(void) const { return *missionTraffic; }

    // The flight file's own part of the flight (sim/wzflightfile.h): the blocks of the pools,
    // the weather and the clouds, and the writer of everything after the version line
    WzFlightFile &GetFlightFile(void) { return *flightFile; }
    const WzFlightFile &GetFlightFile(void) const { return *flightFile; }

    // Timed messages (sim/wzflightmessages.h): the on-screen message slots
    WzFlightMessages &GetMessages(void) { return *messages; }
    const WzFlightMessages &GetMessages(void) const { return *messages; }

    // The user at the controls of the flight, and the cockpit readings of the local user's
    // vehicle: the mouse, keys and joysticks read every sub-step, the button functions they
    // trigger, the control assignment, and what the cockpit displays show
    WzFlightUserControl &GetUserControl(void) { return *flightUserControl; }
    const WzFlightUserControl &GetUserControl(void) const { return *flightUserControl; }
    KXBOOL GetTerminate(void) const { return terminate; }  // the flight is asked to end

private:
    void ForgetDeletedObject(const WzExistence *obj);                               // clears every reference of the objects and the simulation to obj
    static void RemoveFromRegister(KxArray<WzGround *> &reg, const WzGround *gnd);  // every entry of gnd, the last moved into each hole

    // Objects and the lattice: private helpers
    enum { latticeHalvingCount = 1024, latticeMaxCellPerAxis = 1 << 20, latticeCellsBeforeField = 64 };
    static constexpr double latticeMargin = 20000.0;               // m added on every side of the field's box
    static constexpr double latticeCellSize = 1000.0;              // m aimed at
    static constexpr double latticeHalfSizeBeforeField = 20000.0;  // m from the origin to each side of the grid made before a field
    WzAirplane *NewAirplaneInList(void);                           // a fresh airplane at the end of the list, not yet known; null without memory
    WzAirplane *MakeAirplaneKnown(WzAirplane &added, KXBOOL isPlayer, unsigned int netSearchKey);
    WzGround *NewGroundInList(void);  // a fresh ground object at the end of the list, not yet known; null without memory
    WzGround *MakeGroundKnown(WzGround &added, KXBOOL loadCarrier, const wchar_t *tmplDir, const wchar_t *carrierFile, unsigned int netSearchKey);
    void FileInLattice(WzExistence &obj);  // filed, the grid made first when none is (the field's, else the 40 km one)

    // Identity and services
    std::unique_ptr<WzFlightLookup> lookup;    // made first and released last, never null
    KxString simTitle;                         // the flight's title; empty
    std::unique_ptr<KxThreadPool> threadPool;  // numWorkerThread workers once started; null before the first step
    WzWorld *world;                            // the owner; not owned
    unsigned long long serialNumber;           // from the process's count of simulations made

    // Clock
    double currentTime;  // s; 0
    double endTime;      // s at which the flight ends; not above KxTolerance: none; 0

    // Mission-mode extensions
    std::unique_ptr<WzFlightExtensions> extensions;  // made with the flight, never null; released after the objects

    // Objects of the flight
    std::unique_ptr<WzUser> localUser;                          // a WzLocalUser, the user at this computer
    KxListContainer<WzAirplane> airplaneList;                   // in order of addition, items from WzAirplaneAllocator
    KxListContainer<WzGround> groundList;                       // in order of addition, items from WzGroundAllocator
    KXBOOL fieldIsSet;                                          // a field has been placed; 0
    WzField field;                                              // the placed field
    std::unique_ptr<KxHashTable<WzAirplane *>> airplaneSearch;  // by search key, 128 buckets
    std::unique_ptr<KxHashTable<WzGround *>> groundSearch;      // by search key, 128 buckets
    // Made for the first object or the first field, so that a flight that holds neither
    // never allocates its cells: before a field, (-20000, -20000) to (20000, 20000) m in 64 by
    // 64 cells; with a field, RemakeLattice's grid.
    WzLattice lattice;
    KXBOOL latticeIsMade = KXFALSE;  // a grid has been set up (its cells may still have failed to allocate)
    double groundObjectTopHeight;    // m, the highest top of the ground objects; 0

    // Terrain, regions, headings and the objects' caches
    friend class WzFlightTerrain;              // reads the field as it stands, also before one is placed, and walks the object lists
    std::unique_ptr<WzFlightTerrain> terrain;  // made with the flight, never null

    // Contacts, collisions and placement queries
    friend class WzFlightCollision;                // strikes the field as it stands, also before one is placed
    std::unique_ptr<WzFlightCollision> collision;  // made with the flight, never null

    // Step schedule: clock values of the next airplane and ground recording, the next and the
    // last computer-pilot step
    double nextAirRecordTime, nextGndRecordTime, nextAutoControlTime, lastAutoControlTime;

    WzMissionGoal missionGoal;  // the flight's mission; inactive from the constructor

    // Flags
    KXBOOL paused;       // 0
    KXBOOL canContinue;  // 1

    // Tower views of the placed field, and where each window looks from
    KxArray<KxVec3> towerView;             // tower view positions; empty
    std::unique_ptr<WzFlightViews> views;  // made with the flight, never null
    WzFlightControl userInput;             // the user's control state (the head-turn angles among it)

    // Run control
    KXBOOL terminate;   // request to end the flight; 0
    KXBOOL needRedraw;  // 0

    // Pools and weather
    WzWeaponHolder weaponHolder;  // given this simulation
    WzExplosionHolder explosionHolder;
    WzParticleStore particleStore;
    WzNetLaunchSink *netServer = nullptr;                    // not owned; set while the flight is a network server
    WzNetLaunchSink *netClient = nullptr;                    // not owned; set while the flight is a network client
    std::unique_ptr<WzFlightEnvironment> flightEnvironment;  // made with the flight, never null: the weather and the clouds among it
    std::unique_ptr<WzFlightAirTraffic> airTraffic;          // made with the flight, never null: the traffic at the field and its controller

    // Mission
    WzSimInfo::ObjRef firstPlayer;                     // the object the player started in; empty
    friend class WzMissionTraffic;                     // announces what it adds through the network server's sink
    std::unique_ptr<WzMissionTraffic> missionTraffic;  // made with the flight, never null

    // Facility registers of ground-object pointers
    KxArray<WzGround *> aircraftCarrierList;               // objects with a carrier part; also the ILS facilities
    KxArray<WzGround *> supplyVehicleList;                 // fuel or ammunition suppliers
    KxArray<WzGround *> vorList;                           // VOR range above KxTolerance
    KxArray<WzGround *> ndbList;                           // NDB range above KxTolerance
    friend class WzFlightFieldServices;                    // reads the placed field as it stands, also before one is placed
    std::unique_ptr<WzFlightFieldServices> fieldServices;  // made with the flight, never null

    // Events and the event list, and the flight file's blocks and writer
    std::unique_ptr<WzFlightEvents> events;    // made with the flight, never null
    std::unique_ptr<WzFlightFile> flightFile;  // made with the flight, never null

    // Timed messages
    std::unique_ptr<WzFlightMessages> messages;  // made with the flight, never null

    // Settings
    std::unique_ptr<WzFlightConfig> cfgPtr;  // the flight and graphics settings of this flight; defaults

    // Simulation step, motion, computer control and recording
    static constexpr double maxStepTime = 3.0;                                   // s simulated of one frame at most
    static constexpr double accurateSubStepTime = 0.025;                         // s, the sub-step with ACCURATET
    void SimSubStep(double &h, KXBOOL recordSamples, WZUSERCONTROL userSteers);  // one sub-step of h s; the user steers unless NONE
    void SimPlayerAirplaneSound(void);                                           // touch-down, gear and flap sounds of the player's airplane
    void SimMoveGround(WzGround &gnd, const double &dt);
    void SimFireAirplaneWeapon(WzAirplane &air, const double &dt);
    void SimSetHomeBaseAfterMove(WzAirplane &air);
    void SimMakeWreckEffect(WzAirplane &air);
    void SimResolvePendingNavStation(WzAirplane &air);
    double gearHistory1 = 0.0, gearHistory2 = 0.0, gearNow = 0.0;  // the player's gear position samples, 0 up to 1 down: older two and now
    double flapHistory1 = 0.0, flapHistory2 = 0.0, flapNow = 0.0;  // the same for the flaps, 0 to 1
    KXBOOL gearSoundMute = KXFALSE;                                // the next gear sound is swallowed
    std::unique_ptr<WzFlightTroubles> troubles;                    // made with the flight, never null
    std::unique_ptr<WzFlightSounds> sounds;                        // made with the flight, never null

    // User control and cockpit readings
    friend class WzFlightUserControl;                        // reaches the pause flag and the network sinks
    std::unique_ptr<WzFlightUserControl> flightUserControl;  // made with the flight, never null

    // In-flight menus
    friend class WzInFlightMenus;                    // reaches the network sinks
    std::unique_ptr<WzInFlightMenus> inFlightMenus;  // made with the flight, never null
    std::unique_ptr<WzSubMenuBase> subMenu;          // the keyboard menu; null without its maker

    // The run of the flight
    friend class WzFlightRun;          // resets the step's schedule, pause, sound history and weather; reads the field and network sinks
    std::unique_ptr<WzFlightRun> run;  // made with the flight, never null

    // Replay and recording: a part of the flight that works on its clock, pools and events
    friend class WzFlightReplay;
    KxString demoCaption;                    // shown in the foreground; empty
    std::unique_ptr<WzFlightReplay> replay;  // made with the flight

    // Drawing: last, so that it goes first and never outlives what it draws
    std::unique_ptr<WzSimDrawing> drawing;  // null without the drawing maker
};

#endif
