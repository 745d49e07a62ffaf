// The landing sites best for the wind over the sample field AOMORI (runtime/): its ILS of
// runway 10 lands toward +x, that of runway 28 toward -x; both touch-down points lie on
// runway 10/28 (x -1525 to 1525 m along z = 0).
#include <gtest/gtest.h>

#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightfieldservices.h"
#include "world/wzground.h"
#include "sim/wzflightenvironment.h"

namespace {

class LandingSiteChoice : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI")); }
    WzGround *Ils(const char *name) { return flight.Sim().GetFieldServices().FindIlsOrCarrierByTag(name); }

    KxRecordingOutput quiet;  // the field's loading lines
    PilotFlight flight;
};

// The landing direction that points most against the wind's motion wins; one within 10 deg
// of square to the wind is not eligible, and then the x axis decides (landing toward -x).
TEST_F(LandingSiteChoice, TheIlsBestForTheWindLandsAgainstIt)
{
    WzGround *rw10 = Ils("ILS_RW10");
    WzGround *rw28 = Ils("ILS_RW28");
    ASSERT_NE(nullptr, rw10);
    ASSERT_NE(nullptr, rw28);
    const struct {
        const char *name;
        KxVec3 wind;
        WzGround *want;
    } cases[] = {
        {"calm: the x axis", KxVec3(0.0, 0.0, 0.0), rw28},
        {"blowing toward +x", KxVec3(5.0, 0.0, 0.0), rw28},
        {"blowing toward -x", KxVec3(-5.0, 0.0, 0.0), rw10},
        {"blowing toward -x, 30 deg off", KxVec3(-5.0, 0.0, 2.9), rw10},
        {"square to the runway: the x axis", KxVec3(0.0, 0.0, 5.0), rw28},
        {"within 10 deg of square: the x axis", KxVec3(-0.5, 0.0, 5.0), rw28},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(KXOK, flight.Sim().GetFlightEnvironment().GetWeather().SetWind(c.wind)) << c.name;
        KxArray<WzGround *, 16> candidate;
        candidate.AppendItem(rw10);
        candidate.AppendItem(rw28);
        EXPECT_EQ(c.want, flight.Sim().GetFieldServices().FindIlsBestForWindFromCandidateArray(candidate)) << c.name;
        KxArray<WzGround *, 16> reversed;
        reversed.AppendItem(rw28);
        reversed.AppendItem(rw10);
        EXPECT_EQ(c.want, flight.Sim().GetFieldServices().FindIlsBestForWindFromCandidateArray(reversed)) << c.name << ", candidates reversed";
    }
    KxArray<WzGround *, 16> none;
    EXPECT_EQ(nullptr, flight.Sim().GetFieldServices().FindIlsBestForWindFromCandidateArray(none));
}

// Visual approaches as (touch-down point, direction) pairs, answered by the index of the
// point; off the runways the directions stay as given, so two square to the x axis leave the
// choice to the z axis (landing toward -z).
TEST_F(LandingSiteChoice, TheVisualApproachBestForTheWindIsGivenByItsIndex)
{
    const struct {
        const char *name;
        KxVec3 wind;
        KxVec3 p0, d0, p1, d1;
        long want;
    } cases[] = {
        {"on the runway, calm", KxVec3(), KxVec3(-1225, 0, 0), KxVec3(1, 0, 0), KxVec3(1225, 0, 0), KxVec3(-1, 0, 0), 2},
        {"on the runway, toward -x", KxVec3(-5, 0, 0), KxVec3(-1225, 0, 0), KxVec3(1, 0, 0), KxVec3(1225, 0, 0), KxVec3(-1, 0, 0), 0},
        // Along the runway both are square to this wind: the x axis decides.
        {"taken along the runway", KxVec3(0, 0, -5), KxVec3(-1225, 0, 0), KxVec3(0.9, 0, 0.3), KxVec3(1225, 0, 0), KxVec3(-1, 0, 0.2), 2},
        {"square to the x axis, calm", KxVec3(), KxVec3(0, 0, 5000), KxVec3(0, 0, 1), KxVec3(0, 0, 6000), KxVec3(0, 0, -1), 2},
        {"equal scores: the first", KxVec3(), KxVec3(0, 0, 5000), KxVec3(-1, 0, 0), KxVec3(0, 0, 6000), KxVec3(-1, 0, 0), 0},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(KXOK, flight.Sim().GetFlightEnvironment().GetWeather().SetWind(c.wind)) << c.name;
        KxArray<KxVec3, 16> candidate;
        for (const KxVec3 &v : {c.p0, c.d0, c.p1, c.d1}) {
            candidate.AppendItem(v);
        }
        EXPECT_EQ(c.want, flight.Sim().GetFieldServices().FindVisualApproachBestForWindFromCandidateArray(candidate)) << c.name;
    }
    KxArray<KxVec3, 16> vertical;
    vertical.AppendItem(KxVec3(0, 0, 5000));
    vertical.AppendItem(KxVec3(0, 1, 0));
    EXPECT_EQ(-1, flight.Sim().GetFieldServices().FindVisualApproachBestForWindFromCandidateArray(vertical)) << "no direction eligible";
}

// The field's point sets in world coordinates; without a scenery none.
TEST_F(LandingSiteChoice, PointSetsOfTheFieldInWorldCoordinates)
{
    const WzField *field = flight.Sim().GetField();
    ASSERT_NE(nullptr, field);
    KxArray<const KxSceneryPointSet *, 4> found;
    ASSERT_EQ(KXOK, field->GetFieldPtr()->SearchPointSetByTag(found, "MISAWA_VFR28"));
    ASSERT_EQ(1, (int)found.GetN());
    KxArray<KxVec3, 16> points;
    ASSERT_EQ(KXOK, field->GetPointSet(points, found[0]));
    ASSERT_EQ(6, (int)points.GetN());
    EXPECT_NEAR(1225.0, points[0].x, 1e-9);
    EXPECT_NEAR(-1500.0, points[3].z, 1e-9);
    EXPECT_EQ(KXERR, field->GetPointSet(points, nullptr));
    EXPECT_EQ(0, (int)points.GetN());
    WzField empty;
    points.AppendItem(KxVec3());
    EXPECT_EQ(KXERR, empty.GetPointSet(points, found[0]));
    EXPECT_EQ(0, (int)points.GetN());
}

}  // namespace
