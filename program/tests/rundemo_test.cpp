// The run loop's demonstration mode over the sample data: the set-ups start mode 4 with
// their switches, a key ends the demonstration, the flight is thrown away and the menu comes
// back, or in endless mode the next opening demonstration starts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <regex>
#include <string>

#include "airshow/wzdemosetup.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "program/tests/runloop_support.h"
#include "program/wzrunloop.h"
#include "sim/wzsimulation.h"

namespace {

// A run loop over the repository's sample catalogue, in a configuration directory of its own.
class RunDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
        ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));
        WzWorld::InitializationOption opt;
        opt.airplaneFromProgramDir = KXTRUE;
        opt.groundFromProgramDir = KXTRUE;
        opt.fieldFromProgramDir = KXTRUE;
        loop.Initialize(opt);
        loop.SetMainCanvas(&canvas);
        FlushDemoKeys();
    }
    void TearDown() override
    {
        loop.SetMainCanvas(nullptr);
        FlushDemoKeys();
        EXPECT_EQ(0, chdir(cwd));
    }
    static void FlushDemoKeys(void)
    {
        while (WzInkey() != 0 || WzInkeyChar() != 0) {
        }
    }
    // Steps with a key pushed before each until the demonstration has ended (the first
    // frames of a demonstration take no input); the steps run.
    int EndWithKey(void)
    {
        const WzDemoModeInfo *info = loop.GetDemoModeInfo();
        int n = 0;
        for (; n < 40 && loop.GetDemoModeInfo() == info && loop.GetCurrentRunMode() == WzRunLoop::KXRUNMODE_FLY_DEMOMODE; ++n) {
            WzPushKey(WZKEY_SPACE);
            EXPECT_EQ(1, loop.RunOneStep());
        }
        return n;
    }

    char cwd[4096];
    TestConfigDir config;
    KxRecordingOutput output;  // the set-ups' and the flights' lines
    RunLoopTestCanvas canvas;
    WzRunLoop loop{WzRunLoop::StepByStepInitializationOption()};
};

TEST_F(RunDemoTest, AKeyEndsTheDemonstrationDiscardsItsFlightAndBringsTheMenuBack)
{
    WzSeedRandom(7);
    const struct {
        const char *what;
        KXRESULT (*start)(WzRunLoop &);
        WZDEMOMODETYPE type;
        KXBOOL record;
    } cases[] = {
        {"dogfight", [](WzRunLoop &l) { return l.StartDogFightDemo(); }, WZDEMOMODE_DOGFIGHT, KXFALSE},
        {"landing", [](WzRunLoop &l) { return l.StartLandingDemo("AOMORI", "F-18E_SUPERHORNET"); }, WZDEMOMODE_LANDING, KXFALSE},
        {"carrier", [](WzRunLoop &l) { return l.StartCarrierLandingDemo("AOMORI", "F-18E_SUPERHORNET"); }, WZDEMOMODE_LANDING, KXFALSE},
        {"air show", [](WzRunLoop &l) { return l.StartAirShowDemo("AOMORI", "T-4_BLUEIMPULSE", 2); }, WZDEMOMODE_AIRSHOW, KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const KXRESULT started = c.start(loop);
        ASSERT_EQ(KXOK, started) << output.Take();
        EXPECT_EQ(WzRunLoop::KXRUNMODE_FLY_DEMOMODE, loop.GetCurrentRunMode());
        ASSERT_NE(nullptr, loop.GetDemoModeInfo());
        EXPECT_EQ(c.type, loop.GetDemoModeInfo()->demoType);
        EXPECT_EQ(c.record, loop.GetDemoRecordSwitch());
        ASSERT_NE(nullptr, loop.GetWorld()->GetSimulation());
        EXPECT_GT(loop.GetWorld()->GetSimulation()->GetNumAirplane(), 0);
        EXPECT_EQ(KXTRUE, loop.Flying());

        EXPECT_LT(EndWithKey(), 40);
        EXPECT_EQ(WzRunLoop::KXRUNMODE_MENU, loop.GetCurrentRunMode());
        EXPECT_EQ(nullptr, loop.GetWorld()->GetSimulation()) << "the demonstration's flight is not kept";
    }
    EXPECT_EQ("", canvas.journal) << "a demonstration's end is no flight's end";
}

// A set-up that fails (a field the catalogue lacks) leaves the run mode as it was.
TEST_F(RunDemoTest, AFailedSetUpKeepsTheMenu)
{
    EXPECT_EQ(KXERR, loop.StartLandingDemo("NO_SUCH_FIELD", "F-18E_SUPERHORNET"));
    EXPECT_EQ(KXERR, loop.StartAirShowDemo("NO_SUCH_FIELD", "T-4_BLUEIMPULSE", 2));
    EXPECT_EQ(KXERR, loop.StartCarrierLandingDemo("AOMORI", "NO_SUCH_TYPE"));
    EXPECT_EQ(WzRunLoop::KXRUNMODE_MENU, loop.GetCurrentRunMode());
}

// In endless mode the end of one demonstration starts the next opening demonstration; the
// opening air shows trace their choice.
TEST_F(RunDemoTest, EndlessModeStartsTheNextOpeningDemonstration)
{
    loop.SetAutoDemoForever(KXTRUE);
    WzSeedRandom(5);  // a seed whose next two openings are dogfights
    ASSERT_EQ(KXOK, loop.StartDogFightDemo());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const WzDemoModeInfo *before = loop.GetDemoModeInfo();
        EndWithKey();
        ASSERT_EQ(WzRunLoop::KXRUNMODE_FLY_DEMOMODE, loop.GetCurrentRunMode()) << output.Take();
        EXPECT_NE(before, loop.GetDemoModeInfo());
        ASSERT_NE(nullptr, loop.GetWorld()->GetSimulation());
        EXPECT_GT(loop.GetWorld()->GetSimulation()->GetNumAirplane(), 0);
    }
}

// The odd draw picks an air show: its trace names the team's field, airplane and figure
// before the show is set up. A figure the air-show pilot cannot fly leaves the menu.
TEST_F(RunDemoTest, AnOpeningAirShowTracesItsChoice)
{
    std::smatch m;
    std::string out;
    KXRESULT res = KXERR;
    for (unsigned int seed = 1; seed <= 16 && m.empty(); ++seed) {
        WzSeedRandom(seed);
        output.Take();
        res = loop.StartOpeningDemo();
        out = output.Take();
        std::regex_search(out, m, std::regex("StartOpeningDemo [0-9]+\nField: (\\S+)\nAirplane: (\\S+)\nAcro: ([0-9]+)\n"));
    }
    ASSERT_FALSE(m.empty()) << "no air show in 16 draws";
    bool inTable = false;
    for (unsigned int row = 0; row < wzNumOpeningAirShowTeam; ++row) {
        for (unsigned int c = 0; c < 64; ++c) {
            const WzOpeningAirShow show = PickOpeningAirShow(row, c);
            inTable |= m[1] == show.fieldName && m[2] == show.airplaneType && std::stoi(m[3]) == show.acroType;
        }
    }
    EXPECT_TRUE(inTable) << m[0];
    EXPECT_EQ(res == KXOK ? WzRunLoop::KXRUNMODE_FLY_DEMOMODE : WzRunLoop::KXRUNMODE_MENU, loop.GetCurrentRunMode());
}

}  // namespace
