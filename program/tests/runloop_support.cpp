/*
 * Turns what a run loop does into plain strings that tests can compare whole. Each canvas hook
 * below appends one entry ending in a semicolon to the journal, so a test sees the order of the
 * calls as well as their values; nothing here empties the journal between steps. The other helpers
 * sum up a world's flight as text, give a test its own configuration directory and build a run
 * loop over the sample data.
 */
#include "program/tests/runloop_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/shared/wzfilename.h"
#include "app/wzoption.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "program/wzrunloop.h"
#include "sim/wzflightextensions.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"

void RunLoopTestCanvas::OnInterval(void)
{
    journal += "interval;";
}

KXRESULT RunLoopTestCanvas::OnKeyDown(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt)
{
    journal +=
        "key " + std::to_string(key) + " shift " + std::to_string((int)shift) + " ctrl " + std::to_string((int)ctrl) + " alt " + std::to_string((int)alt) + ";";
    return KXOK;
}

KXRESULT RunLoopTestCanvas::OnKeyChar(int ch)
{
    journal += "char " + std::to_string(ch) + ";";
    return KXOK;
}

// Only the position is written down; the button states are dropped.
KXRESULT RunLoopTestCanvas::OnLButtonDown(KXBOOL, KXBOOL, KXBOOL, int mx, int my)
{
    journal += "ldown " + std::to_string(mx) + " " + std::to_string(my) + ";";
    return KXOK;
}

void RunLoopTestCanvas::OnTerminateSimulation(int runMode)
{
    journal += "end flight " + std::to_string(runMode) + ";";
}

void RunLoopTestCanvas::OnTerminateAutoPilotTraining(void)
{
    journal += "end training;";
}

void RunLoopTestCanvas::OnTerminateReplay(void)
{
    journal += "end replay;";
}

void RunLoopTestCanvas::AfterReloadOption(const WzOption &option)
{
    journal += "options font " + std::to_string(option.fontHeight) + ";";
}

// The idents come out in the order of the list below, not that of the flight's extensions. A
// flight with RACINGMODE, a goal and one airplane starting at RW01 gives "RACINGMODE; goal; RW01";
// with none of these it gives "; no goal;".
std::string DescribeMissionFlight(const WzWorld &world)
{
    const WzSimulation *sim = world.GetSimulation();
    if (sim == nullptr) {
        return "no flight";
    }
    std::string text;
    for (const char *ident : {"RACINGMODE", "ENDURANCE", "INTERCEPT", "CLOSEAIRSUPPORT", "GROUNDTOAIR"}) {
        if (sim->GetExtensions().FindExtension(KxString(ident)) != nullptr) {
            text += std::string(text.empty() ? "" : " ") + ident;
        }
    }
    text += sim->IsMissionGoalSet() == KXTRUE ? "; goal;" : "; no goal;";
    for (const WzAirplane *air = sim->FindNextAirplane(nullptr); air != nullptr; air = sim->FindNextAirplane(air)) {
        const std::string start = air->GetStartPos();
        // rfind from position 0 matches at the start of the name only.
        if (start.rfind("NORTH10000_", 0) == 0 || start.rfind("RW", 0) == 0) {
            text += " " + start;
        }
    }
    return text;
}

TestConfigDir::TestConfigDir()
{
    // mkdtemp overwrites the X's in place, so this must be a writable array. If it fails, path
    // stays empty and the destructor removes nothing.
    char pattern[] = "/tmp/kx_runloop_XXXXXX";
    if (mkdtemp(pattern) != nullptr) {
        path = pattern;
    }
    const std::wstring wide(path.begin(), path.end());
    WzOverrideUserConfigDir(wide.c_str());
}

TestConfigDir::~TestConfigDir()
{
    WzOverrideUserConfigDir(nullptr);
    if (!path.empty()) {
        // With an error code remove_all reports a failed removal without throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
}

WzRunLoop *NewSampleCatalogueRunLoop(void)
{
    KxTestCwdGuard cwd;
    EXPECT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));
    KxRecordingOutput quiet;
    WzWorld::InitializationOption opt;
    opt.airplaneFromProgramDir = opt.groundFromProgramDir = opt.fieldFromProgramDir = KXTRUE;
    // The run loop is built before the locals go, so the catalogue is read while the guard and the
    // recorder still live.
    return new WzRunLoop(opt);
}
