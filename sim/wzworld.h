#ifndef WZ_SIM_WZWORLD_H
#define WZ_SIM_WZWORLD_H

#include <memory>

#include "app/wzsimulationlookup.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxlistcontainer.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "render/wzvisual.h"
#include "scenery/kxscenery.h"
#include "sim/wzsaveprecision.h"
#include "sim/wzsimextensionregistry.h"
#include "vehicle/wzaircrafttrouble.h"
#include "vehicle/wzgroundproperty.h"
#include "world/wzairplanetemplate.h"
#include "world/wzfieldtemplate.h"
#include "world/wzgroundtemplate.h"

class WzAirplane;
class WzExistence;
class WzField;
class WzGround;
class WzSimulation;
class WzSimExtensionBase;
class WzStartPosInfo;

// The world: the catalogue of airplane, ground-object and field types that the data
// directories' list files offer, at most one flight (an owned WzSimulation, null while none
// is prepared), and the last error of a field load. A flight stays in the world after it
// has been flown, so that it can be replayed or saved, until TerminateSimulation deletes it
// or the world goes.
//
// The catalogue is filled once at start-up from the program directory "." and the user
// directory (WzGetUserKarvelonDir), program directory first, list files in listing order,
// lines in file order; nothing removes a type that was listed, and a type listed twice is
// found under its first entry. When the user directory is the program directory (once both
// are resolved) it is read once. List lines are taken whole at any length; there is no
// comment syntax. File names in the lists are relative to their data directory and never
// resolve outside it. Names handed out point into the entries and stay valid as long as the
// world.
//
// Files: wzworld.cpp (lifetime, last error, the flight's lifetime), wzworld_facade.cpp (what
// answers with or without a flight), wzworld_replay.cpp (replay jumps), wzworld_template.cpp
// (preparing and releasing entries), wzworld_templatelist.cpp (list files and loading),
// wzworld_templatequery.cpp (queries). Main thread only.
class WzWorld {
public:
    // Which data directories the loaders read; a flag counts only when it is KXTRUE.
    struct InitializationOption {
        KXBOOL airplaneFromProgramDir = KXFALSE;  // aircraft/air*.lst below "."
        KXBOOL airplaneFromUserDir = KXFALSE;     // aircraft/air*.lst below the user directory
        KXBOOL fieldFromProgramDir = KXFALSE;     // scenery/sce*.lst below "." (with the "scenary" fallback)
        KXBOOL fieldFromUserDir = KXFALSE;        // scenery/sce*.lst below the user directory
        KXBOOL groundFromProgramDir = KXFALSE;    // ground/gro*.lst below "."
        KXBOOL groundFromUserDir = KXFALSE;       // ground/gro*.lst below the user directory
        static InitializationOption All(void);    // every flag KXTRUE, as the normal start-up
    };
    typedef KxListItem<WzAirplaneTemplate> AirplaneTemplateItem;
    typedef KxListItem<WzGroundTemplate> GroundTemplateItem;
    typedef KxListItem<WzFieldTemplate> FieldTemplateItem;

    WzWorld();  // empty catalogue, no error
    WzWorld(const WzWorld &) = delete;
    WzWorld &operator=(const WzWorld &) = delete;
    virtual ~WzWorld();  // the flight deleted, the catalogue destroyed, the allocators' free blocks released

    // The flight (wzworld.cpp)
    KXRESULT PrepareSimulation(void);    // a new flight when none exists; then the settings file read and applied; KXOK
    KXRESULT TerminateSimulation(void);  // the flight deleted; KXERR when there was none
    KXBOOL SimulationIsPrepared(void) const { return simulation != nullptr ? KXTRUE : KXFALSE; }
    WzSimulation *GetSimulation(void) { return simulation.get(); }  // null without a flight
    const WzSimulation *GetSimulation(void) const { return simulation.get(); }
    KXRESULT ApplyConfig(KXBOOL apply);  // the settings file read again (applied for KXTRUE); its result, KXERR without a flight

    // Mission-mode extensions (wzworld.cpp): a set-up hands a new extension to the flight; the
    // registry makes those that flight files name (filled with the known ones at construction).
    void RegisterExtension(std::shared_ptr<WzSimExtensionBase> ext);  // to the flight; dropped without one
    WzSimExtensionRegistry &GetExtensionRegistry(void) { return extensionRegistry; }
    const WzSimExtensionRegistry &GetExtensionRegistry(void) const { return extensionRegistry; }

    // Operations that answer for the world whether or not it holds a flight (wzworld_facade.cpp):
    // without one each has no effect and gives the value at its end. What concerns only the
    // flight (its set-up, step, drawing and records) is asked of GetSimulation() directly.
    // The longest runway at pos: KXOK; KXERR with rgn null when none (or no flight).
    KXRESULT GetRunwayRectFromPosition(const KxSceneryRectRegion *&rgn, KxVec3 rect[4], const KxVec3 &pos) const;

    // The flight's weather. The setters refuse (KXERR, nothing changed) while the flight is
    // played from a loaded record, so a replay shows the weather it was flown in.
    KXRESULT SetWind(const KxVec3 &wind);                              // KXOK; KXERR
    KXRESULT SetFogVisibility(const double &visibility);               // m; KXOK; KXERR
    KXRESULT AddOvercastLayer(const double &base, const double &top);  // m; KXOK; KXERR

    // Queries
    WzAirplane *GetPlayerAirplane(void) const;                                  // null
    WzGround *GetPlayerGround(void) const;                                      // null
    KXBOOL PlayerPlaneIsReady(void) const;                                      // the player's airplane exists and has no record yet; KXFALSE
    KXBOOL PlayerGroundIsReady(void) const;                                     // the same for the player's ground object; KXFALSE
    KXBOOL IsFlightRecord(void) const;                                          // an airplane is played from its record; KXFALSE
    int GetNumAirplaneLoaded(void) const;                                       // 0
    int GetNumPrimaryGroundTarget(WZIFF iff) const;                             // 0
    KXBOOL IsFieldLoaded(void) const;                                           // a field is placed; KXFALSE
    KXRESULT GetLoadedField(KxString &idName, KxVec3 &pos, KxAtt3 &att) const;  // the flight's result; KXERR
    int GetAirplaneIdFromHandle(const WzAirplane *air) const;                   // -1
    KXBOOL CheckInterceptMissionAvailable(void) const;                          // KXFALSE
    KXBOOL CheckCloseAirSupportMissionAvailable(void) const;                    // KXFALSE

    // Replay jumps (wzworld_replay.cpp).
    // The replay moved to t: from a later clock the player object is set from the recorded
    // changes and the clock goes back to t less the lead time (not below 0); the events play
    // on from there, weapons and explosions are fast-forwarded to t and the airplanes carry
    // what they had not launched by then. Nothing without a flight.
    void Jump(const double &t);
    void JumpToFirstRecordTime(void);  // Jump to the flight's first record time
    void JumpToLastRecordTime(void);   // Jump to its last record time

    // Ground objects of the flight
    KXRESULT SettleGround(WzGround &gnd, const KxVec3 &pos);  // the object's Settle; needs no flight
    KXRESULT SettleGround(WzGround &gnd, const KxAtt3 &att);
    KXRESULT TieDownCarrier(void);  // every carrier told "MAXSPEED 0kt" and "MAXROTAT 0deg"; KXOK; KXERR
    // Prints "WzWorld::DisableGroundFire()"; every armed ground object told to stop firing
    // and stand still; KXOK; KXERR without a flight.
    KXRESULT DisableGroundFire(void);
    void SetEmptyField(void);  // the flight placed over a new empty scenery at the origin; nothing without a flight

    // Last error of a field load (1 not found, 2 damaged or other, 3 newer version)
    int GetLastError(void);                          // the pending code, then 0 until the next failure
    const wchar_t *GetLastErrorMessage(void) const;  // "Load Error (FLD) :", the path, a line end, the reason; kept when read

    // Loading the catalogue (wzworld_templatelist.cpp); each returns 1
    int LoadAirplaneTemplate(InitializationOption opt);
    int LoadGroundTemplate(InitializationOption opt);
    int LoadFieldTemplate(InitializationOption opt);
    int LoadTemplate(InitializationOption opt);  // airplanes, ground objects, fields
    int LoadTemplateAll(void);                   // LoadTemplate with every flag set
    // Every list file "<dataDir>/<subDir>/<prefix>*<ext>" of one list directory; KXOK.
    KXRESULT LoadAirplaneTemplateList(const wchar_t *dataDir, const wchar_t *subDir, const wchar_t *prefix, const wchar_t *ext);
    KXRESULT LoadGroundTemplateList(const wchar_t *dataDir, const wchar_t *subDir, const wchar_t *prefix, const wchar_t *ext);
    KXRESULT LoadFieldTemplateList(const wchar_t *dataDir, const wchar_t *subDir, const wchar_t *prefix, const wchar_t *ext);
    // One entry from one list line; 1 when it was made (names relative to dataDir, UTF-8).
    int LoadAirplaneTemplate(const wchar_t *dataDir, const char *datFile, const char *visFile, const char *collFile, const char *cockpitFile,
                             const char *lodFile);
    int LoadGroundTemplate(const wchar_t *dataDir, const char *datFile, const char *visFile, const char *collFile, const char *cockpitFile,
                           const char *lodFile);
    int LoadFieldTemplate(const wchar_t *dataDir, const char *fieldName, const char *fldFile, const char *stpFile, const char *krvFile, KXBOOL raceCourse);

    // Preparing and releasing entries (wzworld_template.cpp)
    int PrepareGroundVisual(GroundTemplateItem *item);                // the entry's models and shell; 1 when its visual model is loaded
    int PrepareFieldVisual(FieldTemplateItem *item);                  // the entry's scenery; 1 when loaded, else 0 with the last error set
    int GetFieldVisual(KxScenery &scn, const char *fieldName) const;  // a fresh load of the named field into scn; 0 when none or it fails
    void UnprepareAllTemplate(void);                                  // every cache of every entry released (ground properties stay)
    void UnprepareAirplaneTemplate(void);                             // the airplane entries' caches released

    // Names and flags by index, in catalogue order (wzworld_templatequery.cpp)
    const char *GetAirplaneTemplateName(int index) const;             // null out of range
    int GetAirplaneTemplateName(KxString &name, int index) const;     // 1, or 0 with name untouched
    WZAIRPLANECATEGORY GetAirplaneTemplateCategory(int index) const;  // 0 out of range
    const char *GetGroundTemplateName(int index) const;               // null with the list's range message out of range
    int GetGroundTemplateName(KxString &name, int index) const;       // 1, or 0 (with the message) and name untouched
    const char *GetFieldTemplateName(int index) const;                // null out of range
    int GetFieldTemplateName(KxString &name, int index) const;        // 1, or 0 with name untouched
    KXBOOL IsFieldTemplateRaceCourseAvailable(int index) const;       // KXFALSE out of range
    int GetNumAirplaneTemplate(void) const { return airplaneTemplate.GetN(); }
    int GetNumGroundTemplate(void) const { return groundTemplate.GetN(); }
    int GetNumFieldTemplate(void) const { return fieldTemplate.GetN(); }

    // Types by name: airplanes and ground objects ignore case and take blank, tab and "_"
    // alike; the whole name counts. Fields match as listed, or with blanks and tabs as "_".
    AirplaneTemplateItem *FindAirplaneTemplate(const char *name) const;
    WzAirplaneTemplate *GetAirplaneTemplate(const char *name) const;
    WZAIRPLANECATEGORY GetAirplaneTemplateCategory(const char *name) const;  // 0 when not found
    GroundTemplateItem *FindGroundTemplate(const char *name) const;
    FieldTemplateItem *FindFieldTemplate(const char *name) const;
    const wchar_t *GetAirplanePropFileName(const char *name) const;                                // null when not found; the entry's GetPropFileName
    WzVisualDnm GetAirplaneVisual(const char *name) const;                                         // empty when not found
    const KxShell *GetAirplaneCollision(const char *name) const;                                   // null when not found
    WzVisualDnm GetAirplaneWeaponShapeOverride(const char *name, int weaponKind, int form) const;  // empty when not found

    // Lists of names in catalogue order: at most maxn - 1 names and a null after the last
    int GetFighterList(int &n, const char *list[], int maxn) const;
    int GetAttackerList(int &n, const char *list[], int maxn) const;
    int GetBomberList(int &n, const char *list[], int maxn) const;
    int GetAirplaneListByCategory(int &n, const char *list[], int maxn, WZAIRPLANECATEGORY category) const;
    int GetAirplaneListByMultiCategory(int &n, const char *list[], int maxn, int nCategory, const WZAIRPLANECATEGORY category[]) const;
    KXBOOL GetJetAirlinerList(int &n, const char *list[], int maxn) const;          // NORMAL jets; KXTRUE when any (order: see the .cpp)
    int GetGroundListByType(KxArray<const char *> &list, WZGROUNDTYPE type) const;  // every ground type of that kind; 1

    // Adding and resetting objects and fields (wzworld_add.cpp). Each needs a flight and
    // answers null (or KXERR, or does nothing) without one. key 0 gives the new object a
    // fresh search key, else the object carries that key (a network peer's); isPlayer KXTRUE
    // boards it. Types are found by name as above; a missing type fails without a message.
    //
    // The field type (blanks and tabs taken as "_"), its scenery loaded, placed at pos and att:
    // with loadGround its scenery's ground objects whose side passes iffMask (bit n admits side
    // n) and the objects of its own flight file, with loadAir its scenery's airplanes, all
    // before the field itself; info (when given) is emptied first and then holds one entry per
    // admitted ground-object placement, null where its type is missing. The placed field, or
    // null (the last error set when the scenery does not load).
    WzField *AddField(WzAddedFieldInfo *info, const char *fieldName, const KxVec3 &pos, const KxAtt3 &att, KXBOOL loadGround, KXBOOL loadAir,
                      unsigned int iffMask);
    WzExistence *AddAirplane(const char *typeName, KXBOOL isPlayer, unsigned int key);  // a WzAirplane with the type's models and weapon shapes
    // An airplane standing in for a type this catalogue lacks: of the type nearest in outside
    // radius among those of the same class, category and jet flag (then class and jet flag,
    // then class, then any), the first in catalogue order among equals; its collision shell a
    // generic shape of the class scaled to radius (m), no models; marked as a substitute.
    WzExistence *AddMatchingAirplane(WZAIRCRAFTCLASS airClass, WZAIRPLANECATEGORY category, unsigned int unused, KXBOOL isJet, double radius, KXBOOL isPlayer,
                                     unsigned int key);
    WzGround *AddGround(const char *typeName, KXBOOL isPlayer, unsigned int key);  // with its carrier part when the type names one
    // The airplane takes the named type's property and models (its weapon shapes stay), is
    // settled again at its start position and gets its stored set-up commands again.
    KXRESULT ReplaceAirplane(WzAirplane *air, const char *typeName);  // KXERR without a flight or type
    // The object takes its own type's property and models again (off any carrier it rides; a
    // carrier keeps its deck and what stands on it); its records stay. The object, or null.
    WzAirplane *ResetAirplane(WzAirplane *air);
    WzGround *ResetGround(WzGround *gnd);
    void ReviveGround(WzGround *gnd);  // alive again with its type's state, where it stands, and alive to the network peers
    void AssignUniqueKvnId(void);      // every object without a flight-file id gets a new one

    // Start positions and settling (wzworld_startpos.cpp)
    // The trimmed name of the field's n-th start position (from 0); KXERR, name kept, when none.
    // The buffer form takes the buffer's size and gives KXERR and "" when the name does not fit.
    KXRESULT GetFieldStartPositionName(KxString &name, const char *fieldName, int n) const;
    KXRESULT GetFieldStartPositionName(char name[], size_t size, const char *fieldName, int n) const;
    // The named start position appended to info (not reset); KXTRUE when found. The short form
    // resets info and reads the start position of the flight's loaded field.
    KXBOOL GetStartPositionInfo(WzStartPosInfo &info, const char *fieldName, const char *startPosName) const;
    KXBOOL GetStartPositionInfo(WzStartPosInfo &info, const char *startPosName) const;
    // Places and sets up the airplane at that start position of the loaded field; KXERR, the
    // airplane untouched, when there is no such start position.
    KXRESULT SettleAirplane(WzAirplane *air, const char *startPosName);
    // A start for landing practice on leg 4 (base), 5 (dog-leg) or 6 (final) toward a carrier
    // with a primary ILS: the turn side, the ILS's object, position and attitude, the start's
    // heading, position, attitude and speed. KXFALSE without a candidate or for another leg.
    KXBOOL GetLandingPracticeStartPosition(KXBOOL &turnLeft, WzGround *&ilsObj, double &hdg, const WzAirplane *air, KxVec3 &pos, KxAtt3 &att, KxVec3 &ilsPos,
                                           KxAtt3 &ilsAtt, double &speed, int leg) const;
    WzGround *PickRandomPrimaryIls(void) const;  // a random carrier with a primary ILS (ground flag 0x01), or null
    // The landing demonstrations: the airplane under a new landing pilot (its only one), at the
    // start of a random candidate's approach path at the pattern's speed, gear up, 15 % fuel
    // and at most two of the weapon kinds 1 to 4, the pilot set to land on that candidate.
    // The landing demonstration's candidates are the ILS facilities marked primary (ground
    // flag 0x01), else those whose runway is long enough; of the two patterns it starts on the
    // side of the lower terrain. The carrier landing demonstration's are the ground objects
    // marked for it (0x02), else every "AIRCRAFTCARRIER"; it flies a 5 deg glide path without a
    // flare, from three times the pattern height out on the centre line. Both print the number
    // of candidates; KXERR (the pilot kept when it was made) without a candidate or a path.
    KXRESULT SettleAirplaneForLandingDemo(WzAirplane *air, const double &requiredRunwayLength, const double &maxBank);
    KXRESULT SettleAirplaneForCarrierLandingDemo(WzAirplane *air);

    // Flight files (wzworld_load.cpp, wzworld_save.cpp)
    // Reads a flight file into a new flight, which replaces the world's flight only when the
    // whole file has been read; a file that does not open or fails to load leaves the world's
    // flight (or none) as it was. KXOK or KXERR.
    KXRESULT Load(const wchar_t *fn);
    // Reads a flight file into the world's flight, adding to what it holds; pos and att
    // place the ground objects' positions and attitudes only. KXERR without a flight, for a
    // file that does not open, and at the first line that ends the load (what was read
    // before that line stays in the flight).
    KXRESULT LoadInternal(const wchar_t *fn, const KxVec3 &pos, const KxAtt3 &att);
    // Writes the flight as a flight file: the version line, then WzFlightFile::Save with the
    // six decimals (t is not used). The file is written under a temporary name beside fn and
    // replaces fn only once it is whole, so a failed save keeps the file it would replace.
    // KXERR without a flight, and (with a message on wzStderr) when the file cannot be
    // written whole.
    KXRESULT Save(const wchar_t *fn, int airPosPrec, int airAttPrec, int gndPosPrec, int gndAttPrec, int wpnPosPrec, int wpnAttPrec, const double &t);
    KXRESULT Save(const wchar_t *fn, const WzSavePrecision &prec, const double &t);  // the same with a named set of decimals

private:
    KXBOOL LoadFieldStartPos(WzFieldTemplate &fld, const wchar_t *dataDir, const char *stpFile);
    void SetFieldLoadError(const wchar_t *path, int sceneryError);

    WzSimExtensionRegistry extensionRegistry;  // the extensions flight files may create
    std::unique_ptr<WzSimulation> simulation;  // the flight; null when none is prepared
    KxListContainer<WzAirplaneTemplate> airplaneTemplate;
    KxListContainer<WzGroundTemplate> groundTemplate;
    KxListContainer<WzFieldTemplate> fieldTemplate;
    WzFieldTemplate emptyField;  // holds the empty scenery of SetEmptyField
    int lastErrorCode;           // 0 when none is pending
    KxWString lastErrorMessage;  // of the last failed field load
};

#endif
