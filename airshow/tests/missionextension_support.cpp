/*
 * Splits saved mission lines into words and feeds them to an extension, counts living objects by
 * side and flag, and arms or disarms nothing but the tanks it places itself. The counters only
 * read the simulation. The seed helpers work on state shared by the whole process, the environment
 * and the random generator, so their effect reaches beyond the calling object.
 */
#include "airshow/tests/missionextension_support.h"

#include <cstdlib>
#include <string>

#include "app/wzrandom.h"
#include "sim/tests/pilotflight_support.h"

KxArray<KxString> MissionLineWords(const KxString &line)
{
    KxArray<KxString> words;
    line.Arguments(words, " \t\r\n", "");
    return words;
}

KXRESULT MissionReadLines(WzSimExtensionBase &ext, WzSimulation &sim, const KxArray<KxString> &lines)
{
    for (const KxString &line : lines) {
        const KXRESULT res = ext.ProcessCommand(sim, MissionLineWords(line));
        // Lines before the failing one have already been processed and are not undone; an empty
        // array gives KXOK.
        if (res != KXOK) {
            return res;
        }
    }
    return KXOK;
}

std::vector<std::string> MissionLineTexts(const KxArray<KxString> &lines)
{
    std::vector<std::string> texts;
    for (const KxString &line : lines) {
        texts.push_back(line.Txt());
    }
    return texts;
}

int CountMissionAirplanes(const WzSimulation &sim, WZIFF iff)
{
    int n = 0;
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->IsAlive() == KXTRUE && air->GetIff() == iff && (air->airFlag & WzAirplane::AIRFLAG_GENERATED_BY_MISSION) != 0) {
            ++n;
        }
    }
    return n;
}

int CountLivingGround(const WzSimulation &sim, WZIFF iff, unsigned int flags)
{
    int n = 0;
    for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        // All the bits asked for must be set: flags 0x3 rejects an object with only 0x1, and flags
        // 0 accepts every living one of the side.
        if (gnd->IsAlive() == KXTRUE && gnd->GetIff() == iff && (gnd->gndFlag & flags) == flags) {
            ++n;
        }
    }
    return n;
}

WzGround *PlaceArmedGround(PilotFlight &flight, const KxVec3 &pos, WZIFF iff)
{
    WzGround *gnd = flight.PlaceGround("TEST_TANK", pos, KxAtt3(), iff);
    if (gnd != nullptr) {
        gnd->SendCommand("INITIGUN 300");
        gnd->SendCommand("INITISAM 4");
    }
    return gnd;
}

bool IsDisarmed(const WzGround &gnd)
{
    return gnd.Prop().GetNumAaaBullet() == 0 && gnd.Prop().GetNumSAM() == 0;
}

MissionSeedVariable::MissionSeedVariable(unsigned int seed)
{
    setenv(WzRandomSeedVariable(), std::to_string(seed).c_str(), 1);
}

MissionSeedVariable::~MissionSeedVariable()
{
    unsetenv(WzRandomSeedVariable());
}

bool MissionGeneratorJustSeeded(unsigned int seed)
{
    // The draw must come before the reseeding, which discards the generator's state. A number
    // drawn since the seeding would normally make the result false, and the call itself leaves the
    // generator one number into seed's sequence.
    const int next = WzRand();
    WzSeedRandom(seed);
    return WzRand() == next;
}
