#ifndef WZ_DIALOGS_TESTS_DIALOGS_SUPPORT_H
#define WZ_DIALOGS_TESTS_DIALOGS_SUPPORT_H

#include <string>
#include <vector>

#include "sim/wzworld.h"
#include "world/tests/catalogue_support.h"

class WzAirplane;
class WzGuiDropList;
class WzGuiListBox;
class WzSimulation;

// A catalogue for the chooser tests, written to a fresh program directory and loaded:
//   airplanes, in this order
//     TEST_JET     FIGHTER; hard points 2 x (AIM9, AIM9X) and 2 x (AIM9, AIM120, AGM65, B500,
//                  RKT, one 1200 kg tank), 4 AIM9 by default, one smoke generator
//     TEST_PROP    TRAINER, two smoke generators (the second red), 60 kg of smoke oil
//     TEST_BOMBER  HEAVYBOMBER, two internal bays of B500 (and B250)
//     EAST_GLIDER  WW2ATTACKER (category 10, the ninth button)
//   ground objects: TEST_TANK
//   fields, in this order, all the same flat field
//     EAST_AIRBASE   start positions RWY_A, RWY_B
//     WEST_AIRBASE   start positions RWY_B, RAMP
//     EAST_HARBOUR   start positions RWY_A, RWY_B
//     north_strip    start positions RAMP
//     EAST_AIRRACE   a race course; start positions RWY_A, RWY_B
//   then the fields of moreFields, each with its start positions in order and, in a field
//   file of its own, the flat field with its items (ground-object placements, ...).
// The working directory is the program directory while it lives. One at a time; main thread.
class ChooserCatalogue {
public:
    struct Field {
        std::string name;
        std::vector<std::string> startPositions;
        std::string items;  // field-file items before the end line
    };
    explicit ChooserCatalogue(const std::vector<Field> &moreFields = {});
    ~ChooserCatalogue();
    ChooserCatalogue(const ChooserCatalogue &) = delete;
    ChooserCatalogue &operator=(const ChooserCatalogue &) = delete;

    WzWorld &World(void) { return world; }
    CatalogueDirs &Dirs(void) { return dirs; }

private:
    CatalogueDirs dirs;
    WzWorld world;
};

// The program's own sample data (runtime/) loaded as the program loads it, with the working
// directory there while it lives. One at a time; main thread only.
class SampleCatalogue {
public:
    SampleCatalogue();
    ~SampleCatalogue();
    SampleCatalogue(const SampleCatalogue &) = delete;
    SampleCatalogue &operator=(const SampleCatalogue &) = delete;

    WzWorld &World(void) { return world; }

private:
    std::string previousCwd;
    WzWorld world;
};

// The airplane put under the simulation's controller as a flight file's ATC block leaves it:
// lines are those after BEGINATC, up to ENDATC. KXERR when the block does not read or the
// airplane is not under control afterwards.
KXRESULT PutUnderAtcControl(WzSimulation &sim, WzAirplane &air, std::vector<const char *> lines);

// A configuration file's path (WzGetConfigFile ...) in UTF-8, in the test program's one
// configuration directory (the file names are built once, at their first use, so one fresh
// directory serves the whole process), with the file removed, whatever it is, so that each
// test starts without it.
std::string WzTestFreshConfigFile(const wchar_t *(*fileName)(void));

std::vector<std::string> Entries(const WzGuiListBox &list);   // the texts of a list's entries, in order
std::vector<std::string> Entries(const WzGuiDropList &list);  // the same for a drop list's choices
std::string Selected(const WzGuiListBox &list);               // the selected entry's text, "" for none

#endif
