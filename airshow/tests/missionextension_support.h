#ifndef WZ_AIRSHOW_TESTS_MISSIONEXTENSION_SUPPORT_H
#define WZ_AIRSHOW_TESTS_MISSIONEXTENSION_SUPPORT_H

#include <string>
#include <vector>

#include "base/kxarray.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "sim/wzsimextensionbase.h"
#include "sim/wzsimulation.h"

class PilotFlight;

// What the tests of the mission extensions share: their flight-file lines read back as the
// flight-file reader hands them over, the objects the missions add counted, ground objects
// with weapons, and a fixed seed for the seeding "with the clock".

// The words of one flight-file line, separated by blanks and tabs (its line feed dropped).
KxArray<KxString> MissionLineWords(const KxString &line);
// Each line's words handed to ext.ProcessCommand, in order; the first result other than KXOK.
KXRESULT MissionReadLines(WzSimExtensionBase &ext, WzSimulation &sim, const KxArray<KxString> &lines);
// The lines as texts, for comparing.
std::vector<std::string> MissionLineTexts(const KxArray<KxString> &lines);

// The living airplanes of side iff that a mission added (airplane flag 0x40).
int CountMissionAirplanes(const WzSimulation &sim, WZIFF iff);
// The living ground objects of side iff that carry every one of flags.
int CountLivingGround(const WzSimulation &sim, WZIFF iff, unsigned int flags);

// A TEST_TANK of side iff at pos with 300 gun shells and 4 missiles.
WzGround *PlaceArmedGround(PilotFlight &flight, const KxVec3 &pos, WZIFF iff);
bool IsDisarmed(const WzGround &gnd);  // no gun shells and no missiles

// KARVELON_RANDOM_SEED holds seed while the object lives, so that a seeding with the clock
// uses it; the variable is removed after.
class MissionSeedVariable {
public:
    explicit MissionSeedVariable(unsigned int seed);
    ~MissionSeedVariable();
    MissionSeedVariable(const MissionSeedVariable &) = delete;
    MissionSeedVariable &operator=(const MissionSeedVariable &) = delete;
};
// True when the generator's next number is the first that seed gives.
bool MissionGeneratorJustSeeded(unsigned int seed);

#endif
