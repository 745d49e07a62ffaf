#include <gtest/gtest.h>
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "app/wzfilename.h"
#include "app/wzflightconfig.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

namespace {

// The threads of this process: a flight runs a pool of workers, so the count tells whether
// a flight is alive.
int ThreadCount(void)
{
    int n = 0;
    DIR *dir = opendir("/proc/self/task");
    if (dir != nullptr) {
        for (dirent *e = readdir(dir); e != nullptr; e = readdir(dir)) {
            if (e->d_name[0] != '.') {
                ++n;
            }
        }
        closedir(dir);
    }
    return n;
}

// The settings file's name is fixed at its first use in the process: one temporary
// configuration directory serves every test of this program.
class ConfigDirEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        char pattern[] = "/tmp/kx_worldfacade_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        dir = pattern;
        const std::wstring wide(dir.begin(), dir.end());
        WzOverrideUserConfigDir(wide.c_str());
    }
    void TearDown() override
    {
        WzOverrideUserConfigDir(nullptr);
        EXPECT_EQ(0, system(("rm -rf '" + dir + "'").c_str()));
    }

private:
    std::string dir;
};
::testing::Environment *const configDirEnvironment = ::testing::AddGlobalTestEnvironment(new ConfigDirEnvironment);

// A world over the fixture catalogue; the settings file is removed after each test.
class WorldLifetime : public ::testing::Test {
protected:
    void TearDown() override { RemoveConfig(); }

    static void RemoveConfig(void)
    {
        KxString name;
        name.EncodeUTF8(WzGetConfigFile());
        remove(name.Txt());
    }

    // Writes the settings file with the fog switched as drawFog at visibility (m).
    void WriteConfig(KXBOOL drawFog, double visibility)
    {
        WzFlightConfig cfg;
        cfg.drawFog = drawFog;
        cfg.fogVisibility = visibility;
        ASSERT_EQ(KXOK, cfg.Save(WzGetConfigFile()));
    }

    SimulationFixture fixture;
    KxRecordingOutput quiet;  // the workers' readiness lines
};

TEST_F(WorldLifetime, PrepareMakesOneFlightAndTerminateDeletesIt)
{
    WzWorld &world = fixture.World();
    EXPECT_EQ(KXFALSE, world.SimulationIsPrepared());
    EXPECT_EQ(nullptr, world.GetSimulation());
    EXPECT_EQ(KXERR, world.TerminateSimulation());

    const int threads = ThreadCount();
    EXPECT_EQ(KXOK, world.PrepareSimulation());
    ASSERT_EQ(KXTRUE, world.SimulationIsPrepared());
    WzSimulation *sim = world.GetSimulation();
    ASSERT_NE(nullptr, sim);
    EXPECT_EQ(&world, sim->GetWorldPtr());
    EXPECT_EQ(sim, static_cast<const WzWorld &>(world).GetSimulation());
    EXPECT_EQ(threads + WzSimulation::numWorkerThread, ThreadCount());

    // A second prepare keeps the flight and what it holds.
    ASSERT_NE(nullptr, fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0)));
    EXPECT_EQ(KXOK, world.PrepareSimulation());
    EXPECT_EQ(sim, world.GetSimulation());
    EXPECT_EQ(1, world.GetSimulation()->GetNumAirplane());
    EXPECT_EQ(threads + WzSimulation::numWorkerThread, ThreadCount());

    EXPECT_EQ(KXOK, world.TerminateSimulation());
    EXPECT_EQ(KXFALSE, world.SimulationIsPrepared());
    EXPECT_EQ(nullptr, world.GetSimulation());
    EXPECT_EQ(threads, ThreadCount());
    EXPECT_EQ(KXERR, world.TerminateSimulation());
}

TEST_F(WorldLifetime, DestroyingTheWorldDeletesTheFlight)
{
    const int threads = ThreadCount();
    std::unique_ptr<WzWorld> world(new WzWorld);
    ASSERT_EQ(KXOK, world->PrepareSimulation());
    EXPECT_EQ(threads + WzSimulation::numWorkerThread, ThreadCount());
    world.reset();
    EXPECT_EQ(threads, ThreadCount());
}

TEST_F(WorldLifetime, PrepareAppliesTheSettingsFileAndApplyConfigRereadsIt)
{
    WzWorld &world = fixture.World();
    EXPECT_EQ(KXERR, world.ApplyConfig(KXTRUE));  // no flight

    WriteConfig(KXFALSE, 1234.0);
    ASSERT_EQ(KXOK, world.PrepareSimulation());
    WzSimulation &sim = *world.GetSimulation();
    EXPECT_EQ(KXFALSE, sim.GetWeather().GetFog());
    EXPECT_DOUBLE_EQ(1234.0, sim.GetWeather().GetFogVisibility());
    EXPECT_DOUBLE_EQ(1234.0, sim.GetConfig().fogVisibility);

    // Read without applying: the settings change, the weather stays.
    WriteConfig(KXTRUE, 5678.0);
    EXPECT_EQ(KXOK, world.ApplyConfig(KXFALSE));
    EXPECT_DOUBLE_EQ(5678.0, sim.GetConfig().fogVisibility);
    EXPECT_EQ(KXFALSE, sim.GetWeather().GetFog());
    EXPECT_DOUBLE_EQ(1234.0, sim.GetWeather().GetFogVisibility());

    EXPECT_EQ(KXOK, world.ApplyConfig(KXTRUE));
    EXPECT_EQ(KXTRUE, sim.GetWeather().GetFog());
    EXPECT_DOUBLE_EQ(5678.0, sim.GetWeather().GetFogVisibility());

    // A second prepare reads the file again over the same flight.
    WriteConfig(KXFALSE, 2500.0);
    EXPECT_EQ(KXOK, world.PrepareSimulation());
    EXPECT_EQ(&sim, world.GetSimulation());
    EXPECT_DOUBLE_EQ(2500.0, sim.GetWeather().GetFogVisibility());

    // A missing file is the load's failure; preparing still succeeds.
    RemoveConfig();
    EXPECT_EQ(KXERR, world.ApplyConfig(KXTRUE));
    EXPECT_EQ(KXOK, world.PrepareSimulation());
}

}  // namespace
