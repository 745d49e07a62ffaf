#ifndef WZ_SIM_WZMISSIONGOAL_H
#define WZ_SIM_WZMISSIONGOAL_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "scenery/wzunit.h"
#include "world/wzsiminfo.h"

class KxTextOutputStream;
class WzAirplane;
class WzExistence;
class WzGround;
class WzSimulation;

// What a flight's mission tells the user before take-off (text lines, texts by language, a
// picture given by file name or as base64 PNG lines) and the goals that decide after the
// flight whether it succeeded. The simulation holds one for its whole life, inactive and
// without goals until a goal is copied in. The result dialog words its lines from the goal
// bits, the required counts and the tag lists, so those are read directly.
//
// Objects are named by their tag (the object's name), compared exactly. The user's side is
// the side of the user's object when a test runs (side 0 without one). An airplane is dead
// when its final state is WZDEAD, WZDEADSPIN or WZDEADFLATSPIN, a ground object when its
// final state is 1; final states and positions are those of the last recorded sample. The
// tests read only the recorded flight, so they are meant for its end. Main thread only.
//
// Files: the tests in wzmissiongoal.cpp, the flight-file lines in wzmissiongoal_file.cpp.
class WzMissionGoal {
public:
    // The goal bits of goalFlag (0x200 is never set)
    enum : int {
        SURVIVE = 0x001,        // the user's airplane exists and is not dead
        LAND = 0x002,           // TestLanding
        DEFPRMGND = 0x004,      // TestDefendPrimaryGround
        DEFGND = 0x008,         // TestDefendGround
        DEFAIR = 0x010,         // TestDefendAir
        DESTROYPRMGND = 0x020,  // TestDestroyPrimaryGround
        DESTROYGND = 0x040,     // TestDestroyGround
        DESTROYAIR = 0x080,     // TestDestroyAir
        DESTROYALLAIR = 0x100,  // TestDestroyAllAir
        MUSTLAND = 0x400        // TestMustLandAir
    };

    // One airplane that must land, and where: an empty base name means anywhere. Only the
    // base's kind and name count, not its cache.
    class AircraftMustLand {
    public:
        KxString aircraftTag;
        WzSimInfo::AirBase base;
    };

    WzMissionGoal();    // empty, then Initialize
    void Initialize();  // active, no goal, no duration, every list and the picture name empty; KXOK

    void SetIsActiveMission(KXBOOL sw) { isActiveMission = sw; }
    KXBOOL IsActiveMission(void) const { return isActiveMission; }
    KXBOOL IsGoalSet(int bit) const { return (goalFlag & bit) != 0 ? KXTRUE : KXFALSE; }
    const KxArray<KxString> &GetText(void) const { return text; }
    const KxArray<WzInternationalText> &GetInternationalText(void) const { return iText; }
    const KxArray<KxString> &GetBase64Png(int pictureIndex) const;  // the lines of picture 0; an empty list for any other index

    // The flight file's "MSSNGOAL" lines. SendCommand reads one whole line: KXERR for a line
    // without the keyword and an item, an unknown item, too few words or a number that does
    // not read or a picture word of BASE64PNG that is empty or not base64 (reported),
    // changing nothing then but isActiveMission. The picture name of STARTPNG is kept as
    // written. WriteFile writes every line that reads back to this goal (empty tags
    // and must-land entries without an airplane left out, the duration to two decimals);
    // KXERR (reported) when a word cannot be written so that it reads back, or a write fails.
    KXRESULT SendCommand(const KxString &line);
    KXRESULT WriteFile(KxTextOutputStream &out) const;

    // What the tests and the result dialog's lines decide on, by the last recorded sample
    static KXBOOL IsDestroyed(const WzAirplane &air);                    // WZDEAD, WZDEADSPIN or WZDEADFLATSPIN
    static KXBOOL IsDestroyed(const WzGround &gnd);                      // state 1
    static KXBOOL HasLanded(const WzAirplane &air);                      // its final state is a landing (sim/wzfinalstate.h)
    static KXBOOL IsNamed(const WzExistence &obj, const KxString &tag);  // the object's name is exactly the tag

    // The tests of the finished flight
    KXBOOL TestMissionDuration(const WzSimulation &sim) const;  // the last recorded time is at least duration
    KXBOOL TestSurvive(const WzSimulation &sim) const;
    // The user's airplane has stopped on the ground (WZGROUNDSTATIC), inside a region tagged
    // landRegion when that is set and on the deck of a carrier tagged landCarrier when that is set.
    KXBOOL TestLanding(const WzSimulation &sim) const;
    KXBOOL TestDefendPrimaryGround(int &numSurvived, const WzSimulation &sim) const;    // the user's side's living primary targets, at least defPrmGnd
    KXBOOL TestDestroyPrimaryGround(int &numDestroyed, const WzSimulation &sim) const;  // the other sides' dead primary targets, at least destroyPrmGnd
    KXBOOL TestDefendGround(const WzSimulation &sim) const;                             // no listed object dead, and at least one listed tag names an object
    KXBOOL TestDefendAir(const WzSimulation &sim) const;                                // the same over the airplanes
    KXBOOL TestDestroyGround(const WzSimulation &sim) const;                            // every listed object dead (also when none is found)
    KXBOOL TestDestroyAir(const WzSimulation &sim) const;                               // the same over the airplanes
    KXBOOL TestDestroyAllAir(const WzSimulation &sim) const;                            // every airplane not of the user's side dead
    // Every airplane named by an entry is on the ground (WZGROUND or WZGROUNDSTATIC): at an
    // airport base inside a region of that tag when the field has one, at a carrier base on
    // that carrier. Entries naming no airplane are satisfied.
    KXBOOL TestMustLandAir(const WzSimulation &sim) const;
    // The flight lasted duration, then every set goal holds, in bit order; KXTRUE without goals.
    KXBOOL TestAllMissionGoalIsSatisfied(const WzSimulation &sim) const;

    KXBOOL isActiveMission;              // the description and the result are shown
    KxArray<WzInternationalText> iText;  // description texts by language
    KxArray<KxString> text;              // description lines shown in every language
    KxWString startPng;                  // full path of the description picture; empty for none
    int goalFlag;                        // the goal bits above
    double duration;                     // least flight time, s; 0 for none
    KxString landRegion;                 // LAND: tag of the region to stop in; empty for anywhere
    KxString landCarrier;                // LAND: tag of the carrier to stop on; empty for none
    int defPrmGnd;                       // DEFPRMGND: the user's side's primary targets that must survive
    int destroyPrmGnd;                   // DESTROYPRMGND: the other sides' primary targets that must be destroyed
    KxArray<KxString> defGnd;            // DEFGND: ground objects that must survive
    KxArray<KxString> defAir;            // DEFAIR: airplanes that must survive
    KxArray<KxString> destroyGnd;        // DESTROYGND: ground objects that must be destroyed
    KxArray<KxString> destroyAir;        // DESTROYAIR: airplanes that must be destroyed
    KxArray<KxString> base64Png;         // picture 0 as a PNG file in base64, line after line
    KxArray<AircraftMustLand> mustLand;  // MUSTLAND entries
};

#endif
