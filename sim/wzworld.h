#ifndef WZ_SIM_WZWORLD_H
#define WZ_SIM_WZWORLD_H

#include <memory>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxlistcontainer.h"
#include "base/kxstring.h"
#include "render/wzvisual.h"
#include "scenery/kxscenery.h"
#include "vehicle/wzaircrafttrouble.h"
#include "vehicle/wzgroundproperty.h"
#include "world/wzairplanetemplate.h"
#include "world/wzfieldtemplate.h"
#include "world/wzgroundtemplate.h"

class WzSimulation;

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
// Files: wzworld.cpp (lifetime, last error, the flight's lifetime), wzworld_template.cpp (preparing and releasing
// entries), wzworld_templatelist.cpp (list files and loading), wzworld_templatequery.cpp
// (queries). Main thread only.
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

    // Adding and resetting objects and fields (wzworld_add.cpp)

    // Start positions and settling (wzworld_startpos.cpp)

    // Flight files (wzworld_load.cpp, wzworld_save.cpp)

private:
    KXBOOL LoadFieldStartPos(WzFieldTemplate &fld, const wchar_t *dataDir, const char *stpFile);
    void SetFieldLoadError(const wchar_t *path, int sceneryError);

    std::unique_ptr<WzSimulation> simulation;  // the flight; null when none is prepared
    KxListContainer<WzAirplaneTemplate> airplaneTemplate;
    KxListContainer<WzGroundTemplate> groundTemplate;
    KxListContainer<WzFieldTemplate> fieldTemplate;
    WzFieldTemplate emptyField;  // holds the empty scenery of SetEmptyField
    int lastErrorCode;           // 0 when none is pending
    KxWString lastErrorMessage;  // of the last failed field load
};

#endif
