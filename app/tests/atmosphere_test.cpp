#include <gtest/gtest.h>

#include "app/wzatmosphere.h"

namespace {

struct AtmosphereCase {
    double altitude;  // m
    double expected;
    double tolerance;
};

TEST(WzAtmosphere, AirDensity)
{
    const AtmosphereCase cases[] = {
        {0.0, 1.224991, 1e-12},
        {2000.0, 1.0220565, 1e-9},
        {-2000.0, 1.4279255, 1e-9},
        {-3999.0, 1.224991 + (1.224991 - 0.819122) * 3999.0 / 4000.0, 1e-12},
        {-4000.0, 1.224991, 0.0},
        {-1e6, 1.224991, 0.0},
        {4000.0, 0.819122, 1e-12},
        {19999.0, 0.153 + (0.084991 - 0.153) * 3999.0 / 4000.0, 1e-12},
        {20000.0, 0.08499100059270859, 0.0},
        {35999.0, 0.08499100059270859, 0.0},
        {36000.0, 0.0, 0.0},
        {1e9, 0.0, 0.0},
    };
    for (const AtmosphereCase &c : cases) {
        EXPECT_NEAR(c.expected, WzGetAirDensity(c.altitude), c.tolerance) << "at " << c.altitude << " m";
    }
    EXPECT_EQ(1.224991, WzGetZeroAirDensity());
}

TEST(WzAtmosphere, SpeedOfSound)
{
    const AtmosphereCase cases[] = {
        {0.0, 340.294, 1e-12}, {6000.0, 316.321, 1e-9}, {-5000.0, 340.294, 0.0}, {30000.0, 295.069, 0.0}, {40000.0, 295.069, 0.0}, {12000.0, 295.069, 1e-12},
    };
    for (const AtmosphereCase &c : cases) {
        EXPECT_NEAR(c.expected, WzGetMachOne(c.altitude), c.tolerance) << "at " << c.altitude << " m";
    }
}

TEST(WzAtmosphere, JetEngineEfficiency)
{
    const AtmosphereCase cases[] = {
        {0.0, 1.0, 0.0}, {4000.0, 1.0, 1e-12}, {6000.0, 0.9, 1e-12}, {10000.0, 0.7, 1e-12}, {20000.0, 0.0, 0.0}, {50000.0, 0.0, 0.0}, {-9000.0, 1.0, 0.0},
    };
    for (const AtmosphereCase &c : cases) {
        EXPECT_NEAR(c.expected, WzGetJetEngineEfficiency(c.altitude), c.tolerance) << "at " << c.altitude << " m";
    }
}

}  // namespace
