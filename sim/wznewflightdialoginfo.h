#ifndef WZ_SIM_WZNEWFLIGHTDIALOGINFO_H
#define WZ_SIM_WZNEWFLIGHTDIALOGINFO_H

#include "app/wzmissionsetup.h"
#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "render/wzenvironment.h"

class WzFlightConfig;
class WzWorld;

// The switches with which a command opens the new-flight dialog, and the names it preselects.
// A switch counts as on only when it is exactly 1. Plain record, copied by value.
class WzNewFlightDialogOption {
public:
    int canSelectField = 1;        // the field list and its search box are enabled
    int canSelectStartPos = 1;     // the start-position list and its search box are enabled
    int canChangeLoading = 1;      // the aircraft chooser shows its Loading page
    int canChangeEnvironment = 1;  // the Environment page is enabled
    int canAddWingman = 1;         // the Wingmen page exists
    int canSelectDayOrNight = 1;   // the day and night buttons exist
    int canSelectFormation = 1;    // the Formation page exists (only with canAddWingman)
    int canFlyNow = 1;             // the Fly Now button is enabled
    int raceCourseOnly = 0;        // only fields with a race course are listed
    KxString fieldName;            // field to preselect; empty: the flight settings' default
    KxString airplaneName;         // player aircraft to preselect; empty: the default
    KxString startPosName;         // player start position to preselect; empty: the default
    int advanceStartPos = 0;       // 1: start at the start position after the preselected one
};

// Wind, day or night, fog and overcast layers of a new flight.
class WzNewFlightEnvironmentInfo {
public:
    WzNewFlightEnvironmentInfo() { Initialize(); }
    void Initialize(void);  // applied, no wind, day, fog at 20000 m, no cloud layer

    int specifyEnvironment;         // 1: the flight's environment is set from this record
    double windDir;                 // rad
    double windSpeed;               // m/s
    WZENVIRONMENT dayOrNight;       // WZDAY or WZNIGHT
    int fog;                        // 1: visibility is limited to fogVisibility
    double fogVisibility;           // m
    KxArray<double, 1> cloudLayer;  // overcast layers as (floor, top) pairs, m
};

// What the new-flight dialog starts from and hands back: the field, the player's airplane,
// up to eight wingmen (the dialog edits the first five), the formation and the environment.
// Main thread only.
class WzNewFlightDialogInfo {
public:
    enum { maxNumWingman = 8 };

    WzNewFlightDialogInfo() { Initialize(); }
    void Initialize(void);  // every member but fieldName back to its default
    // Initialize, then the settings' default field, airplane and start position; the
    // airplane type's standard loading when the world knows the type; fuel 75 %.
    void SetFromConfig(const WzWorld &world, const WzFlightConfig &cfg);
    // Each non-empty name of the option replaces the field, the player's airplane or start
    // position; advanceStartPos is copied.
    void SetFromOption(const WzNewFlightDialogOption &option);
    // The field's start positions in their order: the first to the player's airplane, the
    // next ones to wingmen 1 to 8 as far as there are positions; the others keep theirs.
    void AutoSetStartPosition(const WzWorld &world, const char *fieldName);
    // The field's start positions but userStartPos, in their order, to wingmen 1 to 8 as far
    // as there are positions; the others keep theirs.
    void AutoSetWingmanStartPosition(const WzWorld &world, const char *fieldName, const char *userStartPos);

    KxString fieldName;                              // the chosen field
    int addComputerAircraft;                         // 1: the field's own airplanes are placed too
    WzNewFlightAirplaneData playerAirplane;          // the player's airplane
    int advanceStartPos;                             // 1: the dialog starts one start position further
    int flyNow;                                      // 1: closed with Fly Now, 0 with OK
    WzNewFlightEnvironmentInfo envInfo;              // the environment
    int useWingman[maxNumWingman];                   // 1: the wingman of that slot is in use
    WzNewFlightAirplaneData wingman[maxNumWingman];  // the wingmen
    int formation;                                   // 0 none, 1 diamond, 2 delta
};

// What the dialog that starts the user in a ground object hands back.
class WzNewDriveDialogInfo {
public:
    WzNewDriveDialogInfo() { Initialize(); }
    void Initialize(void);  // no field, index 0, not flown at once

    KxString fieldName;  // the chosen field
    int gndObjIndex;     // the object's index among the field's ground-object placements
    int flyNow;          // 1: closed with Fly Now, 0 with OK
};

#endif
