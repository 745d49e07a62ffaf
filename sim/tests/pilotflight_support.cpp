/*
 * Runs a real flight in the fixture's world for tests. The constructor gives the fixture field its
 * start positions and begins a flight over it; sample airplanes and a sample field can be loaded
 * from the runtime directory afterwards. Airplanes are then placed at a start position, optionally
 * put straight into flying state, and advanced frame by frame through FlyUntil, which Fly also
 * uses. The free functions copy out an airplane's state and turn computer pilots from text lines
 * and back into text.
 */
#include "sim/tests/pilotflight_support.h"

#include <stdio.h>
#include <stdlib.h>

#include <sstream>
#include <string>
#include <vector>

#include "ai/wzreadintention.h"
#include "base/kxtextinputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "sim/wzstartposinfo.h"
#include "world/wzautopilot.h"

namespace {

// The start positions of the field, in the form of a start-position file.
const char *const startPositions = "N RWY09_START\n"
                                   "C POSITION 0m 0m -900m\n"
                                   "C ATTITUDE 0deg 0deg 0deg\n"
                                   "C INITSPED 0kt\n"
                                   "C CTLLDGEA TRUE\n"
                                   "C CTLBRAKE TRUE\n"
                                   "C CTLTHROT 0\n"
                                   "C INITFUEL 75%\n"
                                   "N AIR_START\n"
                                   "C POSITION 0m 1000m 0m\n"
                                   "C ATTITUDE 0deg 0deg 0deg\n"
                                   "C INITSPED 250kt\n"
                                   "C CTLLDGEA FALSE\n"
                                   "C CTLBRAKE FALSE\n"
                                   "C CTLTHROT 0.8\n"
                                   "C INITFUEL 75%\n";

// Built from the source directory because the working directory belongs to the fixture while a
// flight lives.
const std::string runtimeDir = std::string(KX_SOURCE_DIR) + "/runtime";

}  // namespace

PilotFlight::PilotFlight()
{
    WzWorld::FieldTemplateItem *item = World().FindFieldTemplate("TEST_FIELD");
    if (item != nullptr) {
        // The lines replace the template's own start positions instead of joining them, and are in
        // place before AddField uses the template.
        item->value.ClearStartPosFileLine();
        for (const std::string &line : TextLines(startPositions)) {
            item->value.AddStartPosFileLine(line.c_str());
        }
    }
    // The program's free flight: a new flight, then the field at the origin, level.
    KxRecordingOutput quiet;  // the thread pool's readiness lines, the field's loading and lattice lines
    World().TerminateSimulation();
    World().PrepareSimulation();
    World().AddField(nullptr, "TEST_FIELD", KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KXTRUE, KXTRUE, 0xffffffffu);
}

PilotFlight::~PilotFlight() = default;

KXRESULT PilotFlight::AddSampleAirplane(const char *datFile)
{
    std::istringstream list(KxTestReadFile(runtimeDir + "/aircraft/airsample.lst"));
    for (std::string line; std::getline(list, line);) {
        std::istringstream in(line);
        std::vector<std::string> word;
        for (std::string w; in >> w;) {
            word.push_back(w);
        }
        // The first word must equal datFile exactly, directory included; blank lines are skipped
        // by the same test. The first matching line decides the result.
        if (word.empty() || word[0] != datFile) {
            continue;
        }
        // Short lines are padded with empty words, which name() turns into null, and longer ones
        // are cut. A line of three words therefore passes null for names 3 and 4. This has to come
        // before name() is used, since resizing can move the strings its pointers refer to.
        word.resize(5);  // the files a line may leave out
        // Widens the path one char at a time, which suits ASCII paths.
        const std::wstring dataDir(runtimeDir.begin(), runtimeDir.end());
        auto name = [&word](int i) { return word[i].empty() ? nullptr : word[i].c_str(); };
        // Only a return value of exactly 1 counts as loaded.
        return World().LoadAirplaneTemplate(dataDir.c_str(), name(0), name(1), name(2), name(3), name(4)) == 1 ? KXOK : KXERR;
    }
    return KXERR;
}

KXRESULT PilotFlight::UseSampleField(const char *fieldName, KXBOOL withAirplanes)
{
    const std::wstring dataDir(runtimeDir.begin(), runtimeDir.end());
    KxRecordingOutput quiet;  // the lists' names, the field's loading and lattice lines
    // ILS_L serves as the sign that the sample ground list is already in the catalogue, so a
    // second call does not load it again. The ground types come before AddField because the
    // scenery places objects of these types.
    if (World().FindGroundTemplate("ILS_L") == nullptr) {
        World().LoadGroundTemplateList(dataDir.c_str(), L"ground", L"grosample", L".lst");
    }
    if (World().FindFieldTemplate(fieldName) == nullptr) {
        World().LoadFieldTemplateList(dataDir.c_str(), L"scenery", L"scesample", L".lst");
    }
    World().TerminateSimulation();
    World().PrepareSimulation();
    if (World().AddField(nullptr, fieldName, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KXTRUE, withAirplanes, 0xffffffffu) == nullptr) {
        return KXERR;
    }
    double noTime = 0.0;  // the placed airplanes laid on their gear, as a flight's preparation does
    Sim().SimMove(noTime);
    return KXOK;
}

WzAirplane *PilotFlight::PlaceAirplane(const char *type, const char *startPosition, int iff)
{
    WzStartPosInfo known;
    // Checked before the airplane is added, so an unknown start position leaves no stray airplane
    // in the flight.
    if (World().GetStartPositionInfo(known, startPosition) != KXTRUE) {
        return nullptr;
    }
    WzExistence *obj = World().AddAirplane(type, KXFALSE, 0);
    // The cast below is valid only for an airplane, so the kind is confirmed first.
    if (obj == nullptr || obj->IsAirplane() != KXTRUE) {
        return nullptr;
    }
    WzAirplane *air = static_cast<WzAirplane *>(obj);
    air->SetIff(iff);
    if (World().SettleAirplane(air, startPosition) != KXOK) {
        return nullptr;
    }
    // The ground adjustment of a flight's preparation: a motion step of no time lays what
    // stands on the ground on its gear.
    double noTime = 0.0;
    Sim().SimMove(noTime);
    return air;
}

WzAirplane *PilotFlight::SetFlying(WzAirplane *air, const KxVec3 &pos, const KxAtt3 &att, double speed)
{
    // Null passes straight through, so the result of PlaceAirplane can be handed in directly and
    // checked once at the end.
    if (air != nullptr) {
        WzAirplaneProperty &prop = air->Prop();
        prop.SetPosition(pos);
        prop.SetAttitude(att);
        // The velocity lies exactly along the nose, so the airplane begins with neither sideslip
        // nor angle of attack.
        prop.SetVelocity(att.GetForwardVector() * speed);
        prop.SetState(WZFLYING, WZDIEDOF_NULL);
    }
    return air;
}

WzGround *PilotFlight::PlaceGround(const char *type, const KxVec3 &pos, const KxAtt3 &att, int iff)
{
    return fixture.AddGround(Sim(), type, pos, att, iff);
}

void PilotFlight::Fly(double seconds)
{
    // The condition never holds, so the time limit alone ends the flight.
    FlyUntil([] { return false; }, seconds);
}

double PilotFlight::FlyUntil(const std::function<bool()> &done, double maxSeconds, double frame)
{
    const double start = Sim().CurrentTime();
    // Summing many frames of 0.05 can end a hair below the limit; the 1e-9 prevents an extra frame
    // then, so 5 s takes 100 frames. done() is asked before the first frame too, and if it already
    // holds nothing is flown and 0 is returned. Whole frames are flown, so a limit of 0.12 s ends
    // at 0.15 s.
    while (Sim().CurrentTime() - start < maxSeconds - 1e-9 && !done()) {
        // A fresh copy for each frame, so a change made to dt during the step could not reach the
        // next one.
        double dt = frame;
        Sim().SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                              WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    }
    return Sim().CurrentTime() - start;
}

WzSimulation &PilotFlight::Sim(void)
{
    // Asked from the world at each call instead of being stored, because UseSampleField ends one
    // flight and prepares another.
    return *World().GetSimulation();
}

AirplaneState ReadState(const WzAirplane &air)
{
    // The values are copied, so a state read before Fly can be compared with one read after it.
    const WzAirplaneProperty &prop = air.Prop();
    AirplaneState state;
    state.position = prop.GetPosition();
    state.attitude = prop.GetAttitude();
    state.speed = prop.GetVelocity();
    state.flightState = prop.GetFlightState();
    state.onGround = prop.IsOnGround();
    state.landingGear = prop.GetLandingGear();
    state.throttle = prop.GetThrottle();
    state.fuel = prop.GetFuelLeft();
    return state;
}

WzAutopilot *ReadIntentionLines(const std::vector<std::string> &lines)
{
    std::vector<const char *> ptrs;
    for (const std::string &line : lines) {
        ptrs.push_back(line.c_str());
    }
    // The stream is given no count, so the null marks the end of the lines. The pointers refer to
    // the caller's strings, which stay alive for the whole read.
    ptrs.push_back(nullptr);
    KxTextMemoryInputStream in(ptrs.data());
    return WzReadIntention(in);
}

std::string SavedIntentionText(const WzAutopilot &pilot, const WzSimulationLookup &sim)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *fp = open_memstream(&text, &size);
    pilot.Save(fp, sim);
    // The buffer and its size are dependable only after a flush or close, so the stream is closed
    // before text is read. The buffer comes from malloc and is freed here once copied.
    fclose(fp);
    std::string s(text);
    free(text);
    return s;
}
