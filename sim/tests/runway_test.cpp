/*
 * Checks the questions a flight asks of its airfield: which runway or airport lies under a
 * position, whether a stretch is paved and clear, where a formation starts, and which taxi paths
 * lead to or from a runway. The tests put these to the field services of a small flight whose
 * scenery has tagged regions and paths, and compare regions and paths by pointer or tag. Many
 * output arguments are filled with a wrong value beforehand, so that an answer left unwritten or a
 * list left uncleared shows. The last test repeats several questions on a field that is moved and
 * turned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "scenery/tests/scenery_support.h"
#include "sim/tests/navfield_support.h"
#include "sim/wzflightfieldservices.h"
#include "world/wzregionid.h"
#include "sim/wzflightenvironment.h"

namespace {

// Compares each component on its own, so a failure names the axis that is off. The wanted value
// comes first.
void ExpectNear(const KxVec3 &want, const KxVec3 &got, const std::string &what, double tol = 1e-6)
{
    EXPECT_NEAR(want.x, got.x, tol) << what;
    EXPECT_NEAR(want.y, got.y, tol) << what;
    EXPECT_NEAR(want.z, got.z, tol) << what;
}

// Keeps the order of the list, so comparing the result checks the order of the paths as well as
// which ones were found.
std::vector<std::string> Tags(const KxArray<const KxSceneryPointSet *> &list)
{
    std::vector<std::string> tags;
    for (const KxSceneryPointSet *p : list) {
        tags.push_back(p->tag.Txt());
    }
    return tags;
}

// Runway under a position: the longest runway region, its world corners, the printed length
// line, and whether it is longer than 500 m.
TEST(RunwayQuery, RunwayUnderPositionIsTheLongestOne)
{
    // The return value says only whether the runway is longer than 500 m. The 400 m runway gives
    // KXFALSE and still fills in the region, the corners and the printed line, so the region has
    // to be looked at to tell a short runway from none.
    struct Case {
        const char *name;
        KxVec3 pos;
        const char *runway;  // null: none
        double length;
        KXBOOL longEnough;
    } cases[] = {
        {"on the long runway only", KxVec3(600.0, 0.0, 0.0), "RWY09", 2400.0, KXTRUE},
        {"on the crossing runway only", KxVec3(0.0, 0.0, 500.0), "RWY18", 1800.0, KXTRUE},
        {"where both cross: the longer", KxVec3(0.0, 0.0, 0.0), "RWY09", 2400.0, KXTRUE},
        {"a 400 m runway", KxVec3(3200.0, 0.0, 0.0), "RWY400", 400.0, KXFALSE},
        {"a taxiway is no runway", KxVec3(300.0, 0.0, 75.0), nullptr, 0.0, KXFALSE},
        {"off the field", KxVec3(9000.0, 0.0, 9000.0), nullptr, 0.0, KXFALSE},
    };
    NavFlight flight;
    for (const Case &c : cases) {
        KxRecordingOutput out;
        const KxSceneryRectRegion *rgn = flight.Region("TOWER");  // any non-null value the query must overwrite
        KxVec3 rect[4];
        // No runway corner has this value. It must still be there when no runway is found, since
        // the corners are then left alone, while the region is set to null.
        for (KxVec3 &r : rect) {
            r = KxVec3(-7.0, -7.0, -7.0);
        }
        EXPECT_EQ(c.longEnough, flight.Sim().GetFieldServices().GetRunwayRectFromPosition(rgn, rect, c.pos)) << c.name;
        if (c.runway == nullptr) {
            EXPECT_EQ(nullptr, rgn) << c.name;
            EXPECT_EQ("", out.Take()) << c.name;
            ExpectNear(KxVec3(-7.0, -7.0, -7.0), rect[0], c.name);
            continue;
        }
        EXPECT_EQ(flight.Region(c.runway), rgn) << c.name;
        char line[64];
        // The length is printed with six decimals, as in 2400.000000, and the whole text must
        // match.
        snprintf(line, sizeof(line), "Found Runway Length=%lf\n", c.length);
        EXPECT_EQ(line, out.Take()) << c.name;
        KxVec3 want[4];
        ASSERT_EQ(KXOK, flight.Scenery().GetRegionRect(want, rgn));
        for (int i = 0; i < 4; ++i) {
            ExpectNear(want[i], rect[i], c.name);
        }
    }
}

TEST(RunwayQuery, EquallyLongRunwaysGiveTheFirstFound)
{
    NavFlight flight;
    // A second 2400 m runway over RWY09, after it in the list.
    const KxSceneryRectRegion &twin = AddRegion(flight.Scenery(), WZ_RGNID_RUNWAY, "TWIN", -1200.0, -20.0, 1200.0, 30.0);
    flight.Scenery().RecomputeBoundingBox();
    KxRecordingOutput out;
    const KxSceneryRectRegion *rgn = nullptr;
    KxVec3 rect[4];
    EXPECT_EQ(KXTRUE, flight.Sim().GetFieldServices().GetRunwayRectFromPosition(rgn, rect, KxVec3(600.0, 0.0, 0.0)));
    EXPECT_EQ(flight.Region("RWY09"), rgn);
    EXPECT_NE(&twin, rgn);
}

// A formation's start position: from the end that lies behind the attitude, the offset's z
// along the runway and its x to the side; y is not used.
TEST(RunwayQuery, StartPositionOnRunway)
{
    // Corners run around the rectangle from c0 to c3. In the first the long side is c0 to c1, in
    // the second c1 to c2, so both ways of finding the runway's axis are used.
    const KxVec3 alongX[4] = {KxVec3(-1200.0, 0.0, -25.0), KxVec3(1200.0, 0.0, -25.0), KxVec3(1200.0, 0.0, 25.0), KxVec3(-1200.0, 0.0, 25.0)};
    const KxVec3 alongZ[4] = {KxVec3(-25.0, 0.0, -900.0), KxVec3(25.0, 0.0, -900.0), KxVec3(25.0, 0.0, 900.0), KxVec3(-25.0, 0.0, 900.0)};
    // The start is the middle of the short side behind the nose. Facing +x that is x = -1200; an
    // offset of 30 along gives -1170, and 5 aside gives z = -5. Facing back, both turn round with
    // the airplane: 1200 - 30 = 1170 and z = +5. With the nose at 170 degrees the offset still
    // follows the runway's axis and not the nose, so 100 m along leaves z at 0.
    struct Case {
        const char *name;
        const KxVec3 *rect;
        KxVec3 facing, offset, want;
    } cases[] = {
        {"facing c0 to c1 starts at the middle of c0 and c3", alongX, KxVec3(1.0, 0.0, 0.0), KxVec3(0.0, 0.0, 0.0), KxVec3(-1200.0, 0.0, 0.0)},
        {"facing back starts at the middle of c1 and c2", alongX, KxVec3(-1.0, 0.0, 0.0), KxVec3(0.0, 0.0, 0.0), KxVec3(1200.0, 0.0, 0.0)},
        {"offset along and aside, its height ignored", alongX, KxVec3(1.0, 0.0, 0.0), KxVec3(5.0, 7.0, 30.0), KxVec3(-1170.0, 0.0, -5.0)},
        {"the same facing back", alongX, KxVec3(-1.0, 0.0, 0.0), KxVec3(5.0, 7.0, 30.0), KxVec3(1170.0, 0.0, 5.0)},
        {"a nose a little off the axis", alongX, Horizontal(170.0), KxVec3(0.0, 0.0, 100.0), KxVec3(1100.0, 0.0, 0.0)},
        {"long side c1 to c2", alongZ, KxVec3(0.0, 0.0, 1.0), KxVec3(0.0, 0.0, 50.0), KxVec3(0.0, 0.0, -850.0)},
        {"long side c1 to c2, facing back", alongZ, KxVec3(0.0, 0.0, -1.0), KxVec3(3.0, 0.0, 50.0), KxVec3(-3.0, 0.0, 850.0)},
    };
    for (const Case &c : cases) {
        // No expected position has a 99 in it, so each component, the height too, must be written.
        KxVec3 pos(99.0, 99.0, 99.0);
        WzFlightFieldServices::AdjustStartPositionByRunwayRect(pos, c.rect, c.offset, Facing(c.facing));
        ExpectNear(c.want, pos, c.name);
    }
}

// A direction snapped to the axis of the runway at the position it matches best, pointing
// its own way; unchanged across every runway and off them.
TEST(RunwayQuery, DirectionSnapsToRunwayAxis)
{
    const double c10 = cos(10.0 * M_PI / 180.0), s10 = sin(10.0 * M_PI / 180.0);
    // A snapped direction comes back with length 1, whatever its length was: 20 m at 10 degrees
    // becomes (1, 0, 0). An unchanged one keeps its length, as the 5 m vector across the runway
    // does, so a caller cannot count on a unit vector. Where two runways cross, the better match
    // wins: at 30 degrees the x axis matches with 0.87 against 0.5 for the z axis. The sign
    // follows the vector, hence -z for -120 degrees.
    struct Case {
        const char *name;
        KxVec3 pos, vec, want;
    } cases[] = {
        {"10 degrees off, length 20", KxVec3(600.0, 0.0, 0.0), KxVec3(20.0 * c10, 0.0, 20.0 * s10), KxVec3(1.0, 0.0, 0.0)},
        {"10 degrees off the other way", KxVec3(600.0, 0.0, 0.0), KxVec3(-20.0 * c10, 0.0, 20.0 * s10), KxVec3(-1.0, 0.0, 0.0)},
        {"across the only runway: unchanged", KxVec3(600.0, 0.0, 0.0), KxVec3(0.0, 0.0, 5.0), KxVec3(0.0, 0.0, 5.0)},
        {"two runways, nearer the first", KxVec3(0.0, 0.0, 0.0), 3.0 * Horizontal(30.0), KxVec3(1.0, 0.0, 0.0)},
        {"two runways, nearer the second", KxVec3(0.0, 0.0, 0.0), 3.0 * Horizontal(-120.0), KxVec3(0.0, 0.0, -1.0)},
        {"on a taxiway: unchanged", KxVec3(0.0, 0.0, 75.0) + KxVec3(100.0, 0.0, 0.0), 2.0 * Horizontal(10.0), 2.0 * Horizontal(10.0)},
        {"off the field: unchanged", KxVec3(9000.0, 0.0, 0.0), KxVec3(1.0, 2.0, 3.0), KxVec3(1.0, 2.0, 3.0)},
    };
    NavFlight flight;
    for (const Case &c : cases) {
        KxVec3 v = c.vec;
        flight.Sim().GetFieldServices().ConstrainRunwayVectorFromRunwayRect(v, c.pos);
        ExpectNear(c.want, v, c.name);
    }
}

TEST(RunwayQuery, OnRunwayCountsTaxiwaysAndIgnoresHeight)
{
    // Only runway and taxiway regions count; the airport's and the tower's own areas do not. The
    // grass point at z = 45 lies between the runway, which ends at z = 25, and the taxiway.
    struct Case {
        const char *name;
        KxVec3 p;
        KXBOOL want;
    } cases[] = {
        {"runway", KxVec3(600.0, 0.0, 0.0), KXTRUE},
        {"crossing runway", KxVec3(0.0, 0.0, 500.0), KXTRUE},
        {"taxiway", KxVec3(0.0, 0.0, 75.0), KXTRUE},
        {"high above the runway", KxVec3(600.0, 300.0, 0.0), KXTRUE},
        {"grass between runway and taxiway", KxVec3(300.0, 0.0, 45.0), KXFALSE},
        {"airport area only", KxVec3(-1300.0, 0.0, 0.0), KXFALSE},
        {"tower region only", KxVec3(105.0, 0.0, 125.0), KXFALSE},
        {"off the field", KxVec3(9000.0, 0.0, 0.0), KXFALSE},
    };
    NavFlight flight;
    // A simulation without a field must answer no for the same points.
    const std::unique_ptr<WzSimulation> empty = MakeQuietSimulation();
    for (const Case &c : cases) {
        EXPECT_EQ(c.want, flight.Sim().GetFieldServices().IsOnRunway(c.p)) << c.name;
        EXPECT_EQ(KXFALSE, empty->GetFieldServices().IsOnRunway(c.p)) << c.name << " without a field";
    }
}

// Five points along the stretch (the ends, a quarter, the middle, three quarters) must all be
// paved; the direction is normalised.
TEST(RunwayQuery, RunwayLengthTestsFivePoints)
{
    // The far end at 600 + 1000 = 1600 m is past the runway's end at 1200 m. Across the grass from
    // z = 0 to 75 both ends are paved, but the middle point at 37.5 is not. The direction of
    // length 10 would reach x = 9500 if it were not normalised; normalised, the stretch ends at
    // 500.
    struct Case {
        const char *name;
        KxVec3 pos, dir;
        double length;
        KXBOOL want;
    } cases[] = {
        {"along the runway", KxVec3(-1000.0, 0.0, 0.0), KxVec3(1.0, 0.0, 0.0), 2000.0, KXTRUE},
        {"along the taxiway", KxVec3(-1000.0, 0.0, 75.0), KxVec3(1.0, 0.0, 0.0), 2000.0, KXTRUE},
        {"the far end off the runway", KxVec3(600.0, 0.0, 0.0), KxVec3(1.0, 0.0, 0.0), 1000.0, KXFALSE},
        {"both ends paved, the middle on grass", KxVec3(600.0, 0.0, 0.0), KxVec3(0.0, 0.0, 1.0), 75.0, KXFALSE},
        {"a long direction vector is normalised", KxVec3(-500.0, 0.0, 0.0), KxVec3(10.0, 0.0, 0.0), 1000.0, KXTRUE},
        {"starting on grass", KxVec3(300.0, 0.0, 45.0), KxVec3(1.0, 0.0, 0.0), 100.0, KXFALSE},
    };
    NavFlight flight;
    for (const Case &c : cases) {
        EXPECT_EQ(c.want, flight.Sim().GetFieldServices().CheckRunwayLength(c.pos, c.dir, c.length)) << c.name;
    }
}

// An airplane on the ground blocks the stretch when it is ahead of its start, within 30 m of
// its centre line and nearer than its length; airplanes in the air and ground vehicles never do.
TEST(RunwayQuery, RunwayClearOfAirplanesOnTheGround)
{
    // The stretch runs along the centre line from x = -1000 to x = 500.
    const KxVec3 p(-1000.0, 0.0, 0.0), d(1.0, 0.0, 0.0);
    const double length = 1500.0;
    // The distance along the stretch is measured from its start: x = 600 is 1600 m along, past the
    // 1500 m, and x = -1100 is 100 m behind. An airplane exactly at the start is at 0 m and does
    // not count as ahead. To the side, 25 m blocks and 35 m does not.
    struct Case {
        const char *name;
        KxVec3 at;
        WZFLIGHTSTATE state;  // WZDEAD here means a ground vehicle instead of an airplane
        KXBOOL want;
    } cases[] = {
        {"parked 35 m beside the centre line", KxVec3(0.0, 0.0, 35.0), WZGROUNDSTATIC, KXTRUE},
        {"parked 25 m beside it, ahead", KxVec3(0.0, 0.0, 25.0), WZGROUNDSTATIC, KXFALSE},
        {"rolling on the centre line", KxVec3(-200.0, 0.0, 0.0), WZGROUND, KXFALSE},
        {"overrun on the centre line", KxVec3(-200.0, 0.0, 0.0), WZOVERRUN, KXFALSE},
        {"beyond the stretch", KxVec3(600.0, 0.0, 0.0), WZGROUNDSTATIC, KXTRUE},
        {"behind the start", KxVec3(-1100.0, 0.0, 0.0), WZGROUNDSTATIC, KXTRUE},
        {"exactly at the start", KxVec3(-1000.0, 0.0, 0.0), WZGROUNDSTATIC, KXTRUE},
        {"in the air over the runway", KxVec3(0.0, 50.0, 0.0), WZFLYING, KXTRUE},
        {"a ground vehicle on the runway", KxVec3(0.0, 0.0, 0.0), WZDEAD, KXTRUE},
    };
    // The temporary flight lives until the end of this statement, so its simulation is still there
    // during the call.
    EXPECT_EQ(KXTRUE, NavFlight().Sim().GetFieldServices().IsRunwayClear(p, d, length)) << "no airplane";
    for (const Case &c : cases) {
        // A new flight for each case, so that only this case's object stands on the field.
        NavFlight flight;
        if (c.state == WZDEAD) {
            flight.AddGround("TRUCK", c.at, {"HTRADIUS 4m"});
        } else {
            flight.AddAirplane("PLANE", c.at, Facing(d), 10.0, c.state);
        }
        EXPECT_EQ(c.want, flight.Sim().GetFieldServices().IsRunwayClear(p, d, length)) << c.name;
    }

    NavFlight flight;
    WzAirplane *wreck = flight.AddAirplane("WRECK", KxVec3(0.0, 0.0, 0.0), Facing(d), 10.0, WZGROUND);
    wreck->Prop().SetFlightState(WZDEAD, WZDIEDOF_TERRAIN);
    EXPECT_EQ(KXTRUE, flight.Sim().GetFieldServices().IsRunwayClear(p, d, length)) << "a wreck does not block";
}

TEST(RunwayQuery, AirportAndMotionPathByName)
{
    NavFlight flight;
    // The airport area reaches far beyond the runways, as the second point shows, and its height
    // of 20 m makes no difference. Between the two airports the answer is null.
    struct Case {
        KxVec3 p;
        const char *airport;
    } cases[] = {
        {KxVec3(0.0, 0.0, 0.0), "AIRPORT1"},
        {KxVec3(-1450.0, 20.0, 900.0), "AIRPORT1"},
        {KxVec3(3000.0, 0.0, 100.0), "AIRPORT2"},
        {KxVec3(2000.0, 0.0, 0.0), nullptr},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.airport != nullptr ? flight.Region(c.airport) : nullptr, flight.Sim().GetFieldServices().FindAirportFromPosition(c.p)) << c.p.x;
    }
    const std::unique_ptr<WzSimulation> empty = MakeQuietSimulation();
    EXPECT_EQ(nullptr, empty->GetFieldServices().FindAirportFromPosition(KxVec3(0.0, 0.0, 0.0)));

    // Tags are matched with their case, so "to09" finds nothing. A null tag and a simulation
    // without a field also give null.
    EXPECT_EQ(flight.PointSet("TO09"), flight.Sim().GetFieldServices().SearchMotionPathByTag("TO09"));
    EXPECT_EQ(flight.PointSet("VFR2"), flight.Sim().GetFieldServices().SearchMotionPathByTag("VFR2"));
    EXPECT_EQ(nullptr, flight.Sim().GetFieldServices().SearchMotionPathByTag("to09"));
    EXPECT_EQ(nullptr, flight.Sim().GetFieldServices().SearchMotionPathByTag("NOSUCHPATH"));
    EXPECT_EQ(nullptr, flight.Sim().GetFieldServices().SearchMotionPathByTag(nullptr));
    EXPECT_EQ(nullptr, empty->GetFieldServices().SearchMotionPathByTag("TO09"));
}

// The take-off taxi paths whose first point lies in a runway or taxiway region under the
// position, in the scenery's order.
TEST(RunwayQuery, TakeOffTaxiPathsWithinReach)
{
    // The result tells only whether a region lies under the position. In the airport area it is
    // KXOK with an empty list, so the list must be checked as well. At z = 45 the position is on
    // the crossing runway but not on the taxiway, and only the paths that start on that runway
    // remain.
    struct Case {
        const char *name;
        KxVec3 pos;
        KXRESULT result;
        std::vector<std::string> paths;
    } cases[] = {
        {"on the taxiway", KxVec3(0.0, 0.0, 75.0), KXOK, {"TO09", "TO27", "TO18", "TOONE", "TOSLANT"}},
        {"on the crossing runway beside the taxiway", KxVec3(0.0, 0.0, 45.0), KXOK, {"TO18", "TOONE"}},
        {"on the short runway", KxVec3(3200.0, 0.0, 0.0), KXOK, {"TOFAR"}},
        {"in the airport area only", KxVec3(-1300.0, 0.0, 0.0), KXOK, {}},
        {"off every region", KxVec3(9000.0, 0.0, 9000.0), KXERR, {}},
    };
    NavFlight flight;
    for (const Case &c : cases) {
        KxArray<const KxSceneryPointSet *> found;
        // This path is in none of the expected lists. It must be gone even when the answer is
        // KXERR.
        found.AppendItem(flight.PointSet("EXIT1"));  // emptied first
        EXPECT_EQ(c.result, flight.Sim().GetFieldServices().FindTakeOffTaxiPathWithinReach(found, c.pos)) << c.name;
        EXPECT_EQ(c.paths, Tags(found)) << c.name;
    }
}

// The path whose last leg (snapped to the runway under its second-last point) points most
// against the wind; crosswind legs within about 10 degrees are never chosen for the wind; calm
// air or no choice falls back to (1, 0, 0), then (0, 0, 1).
TEST(RunwayQuery, TaxiPathBestForWind)
{
    // The wind vector points where the air goes, so the best leg points the opposite way. For (-6,
    // 0, 8) that is (0.6, 0, -0.8): TO18, which goes toward -z, scores 0.8 and TO09, toward +x,
    // 0.6. Only crosswind legs are left out. A leg straight downwind can still win when nothing
    // better remains, as TO18 does against TOSLANT, whose leg becomes a crosswind one once it is
    // snapped.
    struct Case {
        const char *name;
        KxVec3 wind;
        std::vector<const char *> candidates;
        const char *want;  // null: none
    } cases[] = {
        {"wind toward east: take off west", KxVec3(10.0, 0.0, 0.0), {"TO09", "TO27", "TO18", "TOONE"}, "TO27"},
        {"wind toward west: take off east", KxVec3(-10.0, 0.0, 0.0), {"TO09", "TO27", "TO18", "TOONE"}, "TO09"},
        {"wind toward north: take off south", KxVec3(0.0, 0.0, 10.0), {"TO09", "TO27", "TO18"}, "TO18"},
        {"a quartering wind", KxVec3(-6.0, 0.0, 8.0), {"TO09", "TO27", "TO18"}, "TO18"},
        {"calm: by (1, 0, 0)", KxVec3(0.0, 0.0, 0.0), {"TO09", "TO27", "TO18"}, "TO27"},
        {"calm, no leg along x: by (0, 0, 1)", KxVec3(0.0, 0.0, 0.0), {"TO18"}, "TO18"},
        {"only a crosswind leg: the fallback takes it", KxVec3(0.0, 0.0, 10.0), {"TO09"}, "TO09"},
        {"a slanted leg is snapped onto the runway first", KxVec3(0.0, 0.0, -10.0), {"TOSLANT", "TO18"}, "TO18"},
        {"the earlier of two equal paths", KxVec3(-10.0, 0.0, 0.0), {"TOSLANT", "TO09"}, "TOSLANT"},
        {"a path of one point is never chosen", KxVec3(10.0, 0.0, 0.0), {"TOONE"}, nullptr},
        {"no candidates", KxVec3(10.0, 0.0, 0.0), {}, nullptr},
    };
    for (const Case &c : cases) {
        NavFlight flight;
        // The wind is set for this case's own flight, so none is carried over to the next.
        flight.Sim().GetFlightEnvironment().GetWeather().SetWind(c.wind);
        KxArray<const KxSceneryPointSet *> candidate;
        for (const char *tag : c.candidates) {
            candidate.AppendItem(flight.PointSet(tag));
        }
        const KxSceneryPointSet *best = flight.Sim().GetFieldServices().FindTaxiPathBestForWindFromCandidateArray(candidate);
        EXPECT_EQ(c.want != nullptr ? flight.PointSet(c.want) : nullptr, best) << c.name;
    }
}

// Runway-clearing paths ahead of an object on a runway within about 5 degrees of its nose:
// first point strictly inside that runway, ahead within 30 degrees, nearest first.
TEST(RunwayQuery, RunwayClearingPathCandidates)
{
    // The distances are measured along the nose to a path's first point. EXIT1 begins at x = 200
    // and EXIT2 at x = 600, so from x = 100 they are 100 and 500 m ahead, and from x = 20 they are
    // 180 and 580 m. An empty list of distances, as in the 4 degree row, means that they are not
    // checked.
    struct Case {
        const char *name;
        KxVec3 pos;
        double heading;  // degrees from +x toward +z
        KXRESULT result;
        std::vector<std::string> paths;
        std::vector<double> ahead;
    } cases[] = {
        {"rolling east", KxVec3(100.0, 0.0, 0.0), 0.0, KXOK, {"EXIT1", "EXIT2"}, {100.0, 500.0}},
        {"4 degrees off the runway", KxVec3(100.0, 0.0, 0.0), 4.0, KXOK, {"EXIT1", "EXIT2"}, {}},
        {"10 degrees off: the runway is ignored", KxVec3(100.0, 0.0, 0.0), 10.0, KXERR, {}, {}},
        {"rolling west", KxVec3(100.0, 0.0, 0.0), 180.0, KXOK, {"EXITBACK"}, {500.0}},
        {"a path off to the side is not listed", KxVec3(20.0, 0.0, 0.0), 0.0, KXOK, {"EXIT1", "EXIT2"}, {180.0, 580.0}},
        {"past every path", KxVec3(900.0, 0.0, 0.0), 0.0, KXERR, {}, {}},
        {"on the taxiway", KxVec3(100.0, 0.0, 75.0), 0.0, KXERR, {}, {}},
    };
    for (const Case &c : cases) {
        NavFlight flight;
        // The heading of the object alone decides which way is ahead; it has no speed here.
        const WzGround *gnd = flight.AddGround("TUG", c.pos, {"HTRADIUS 3m"}, 0, Facing(Horizontal(c.heading)));
        KxArray<KxPair<const KxSceneryPointSet *, double>> found;
        EXPECT_EQ(c.result, flight.Sim().GetFieldServices().FindRunwayClearingPathCandidate(found, *gnd)) << c.name;
        std::vector<std::string> tags;
        for (const auto &f : found) {
            tags.push_back(f.a->tag.Txt());
        }
        EXPECT_EQ(c.paths, tags) << c.name;
        // Bounded by both lists, so that a missing path fails on the tags above and is not read
        // past the end.
        for (size_t i = 0; i < c.ahead.size() && i < (size_t)found.GetN(); ++i) {
            EXPECT_NEAR(c.ahead[i], found[(long)i].b, 1e-6) << c.name;
        }
    }
}

TEST(RunwayQuery, RunwayClearingPathReadsTheRegionCache)
{
    NavFlight flight;
    // It stands on the taxiway, 75 m beside the runway's centre line, and points along the runway.
    WzGround *gnd = flight.AddGround("TUG", KxVec3(-200.0, 0.0, 75.0), {"HTRADIUS 3m"}, 0, Facing(KxVec3(1.0, 0.0, 0.0)));
    KxArray<KxPair<const KxSceneryPointSet *, double>> found;
    EXPECT_EQ(KXERR, flight.Sim().GetFieldServices().FindRunwayClearingPathCandidate(found, *gnd)) << "on the taxiway";

    // The regions are written in by hand, with the runway second in the list, and marked as valid.
    // The object has not moved, so finding runway paths now means that the cached regions were
    // used and not the position. EXIT1 is 400 m ahead and 75 m aside, about 11 degrees off the
    // nose and inside the 30 degree limit.
    gnd->rectRegion.CleanUp();
    gnd->rectRegion.AppendItem(flight.Region("TWYA"));
    gnd->rectRegion.AppendItem(flight.Region("RWY09"));
    gnd->rectRegionCached = KXTRUE;
    ASSERT_EQ(KXOK, flight.Sim().GetFieldServices().FindRunwayClearingPathCandidate(found, *gnd)) << "the cache says runway";
    std::vector<std::string> tags;
    for (const auto &f : found) {
        tags.push_back(f.a->tag.Txt());
    }
    EXPECT_EQ((std::vector<std::string>{"EXITWIDE", "EXIT1", "EXIT2"}), tags);

    // Only the list is emptied; the flag still says it is valid. The empty cache is taken as being
    // on no region, and the three paths found before are cleared from the result.
    gnd->rectRegion.CleanUp();
    EXPECT_EQ(KXERR, flight.Sim().GetFieldServices().FindRunwayClearingPathCandidate(found, *gnd)) << "an empty valid cache";
    EXPECT_EQ(0, found.GetN());
}

// An airplane looks ahead by its turning radius on the ground at its speed.
TEST(RunwayQuery, AirplaneLooksAheadByItsTurningRadius)
{
    NavFlight flight;
    WzAirplane *air = flight.AddAirplane("JET", KxVec3(100.0, 0.0, 0.0), Facing(KxVec3(1.0, 0.0, 0.0)), 10.0, WZGROUND);
    {
        // Takes up what loading the property file prints; the inner block ends it right after the
        // load.
        KxRecordingOutput quiet;
        ASSERT_EQ(KXOK, air->Prop().LoadProperty(KX_SOURCE_DIR L"/vehicle/tests/data/jetfighter.dat"));
    }
    // Position, state and speed are set after the load, so the values the test relies on are the
    // ones in force whatever the file brought in.
    air->Prop().SetPositionAndAttitude(KxVec3(100.0, 0.0, 0.0), Facing(KxVec3(1.0, 0.0, 0.0)));
    air->Prop().SetFlightState(WZGROUND, WZDIEDOF_NULL);
    air->Prop().SetVelocity(KxVec3(20.0, 0.0, 0.0));
    const double radius = air->Prop().CalculateTurnRatiusOnGround(air->Prop().GetVelocity());
    // EXIT1 is 100 m from the airplane. With a larger radius the point looked from would be past
    // it, and the list below would lose its first entry.
    ASSERT_LT(radius, 100.0);
    KxArray<KxPair<const KxSceneryPointSet *, double>> found;
    ASSERT_EQ(KXOK, flight.Sim().GetFieldServices().FindRunwayClearingPathCandidate(found, *air));
    ASSERT_EQ(2, found.GetN());
    // The look-ahead shortens both distances by the same radius.
    EXPECT_NEAR(100.0 - radius, found[0].b, 1e-6);
    EXPECT_NEAR(500.0 - radius, found[1].b, 1e-6);
}

TEST(RunwayQuery, ClearingPathPointsInWorldCoordinates)
{
    // The field is moved by (5000, 0, -2000), so the object stands at x = 100 in the field's own
    // coordinates, with EXIT1 as the nearest path. Its points (200, 0, 0) and (200, 0, 75) must
    // come back with the field's position added.
    NavFlight flight(KxVec3(5000.0, 0.0, -2000.0));
    const WzGround *gnd = flight.AddGround("TUG", KxVec3(5100.0, 0.0, -2000.0), {"HTRADIUS 3m"}, 0, Facing(KxVec3(1.0, 0.0, 0.0)));
    KxArray<KxVec3> points;
    // A leftover point: the count of two below shows that the list is emptied first.
    points.AppendItem(KxVec3(1.0, 1.0, 1.0));
    ASSERT_EQ(KXOK, flight.Sim().GetFieldServices().FindRunwayClearingPath(points, *gnd));
    ASSERT_EQ(2, points.GetN());
    ExpectNear(KxVec3(5200.0, 0.0, -2000.0), points[0], "first point");
    ExpectNear(KxVec3(5200.0, 0.0, -1925.0), points[1], "second point");

    // Off every region there is no path, and the two points of the call before must be gone.
    const WzGround *lost = flight.AddGround("LOST", KxVec3(9000.0, 0.0, 9000.0), {"HTRADIUS 3m"});
    EXPECT_EQ(KXERR, flight.Sim().GetFieldServices().FindRunwayClearingPath(points, *lost));
    EXPECT_EQ(0, points.GetN());
}

// A field placed turned and moved: every answer follows its placement.
TEST(RunwayQuery, TurnedFieldAnswersInWorldCoordinates)
{
    const KxVec3 origin(1000.0, 0.0, 3000.0);
    const KxAtt3 turn(M_PI / 2.0, 0.0, 0.0);
    // Takes a point from the field's coordinates to the world's: turned first, then moved.
    auto world = [&](const KxVec3 &p) {
        KxVec3 q;
        turn.Mul(q, p);
        return q + origin;
    };
    NavFlight flight(origin, turn);
    // The field's +x as a direction in the world. Taking the origin away again leaves the turn
    // alone.
    const KxVec3 east = world(KxVec3(1.0, 0.0, 0.0)) - origin;

    EXPECT_EQ(KXTRUE, flight.Sim().GetFieldServices().IsOnRunway(world(KxVec3(600.0, 0.0, 0.0))));
    // On an unturned field this point would be on the long runway, which reaches 1200 m. After the
    // quarter turn the crossing runway lies that way, and it reaches only 900 m, so 1100 m is off
    // both.
    EXPECT_EQ(KXFALSE, flight.Sim().GetFieldServices().IsOnRunway(KxVec3(1100.0, 0.0, 0.0) + origin));
    EXPECT_EQ(flight.Region("AIRPORT2"), flight.Sim().GetFieldServices().FindAirportFromPosition(world(KxVec3(3000.0, 0.0, 100.0))));
    EXPECT_EQ(KXTRUE, flight.Sim().GetFieldServices().CheckRunwayLength(world(KxVec3(-1000.0, 0.0, 0.0)), east, 2000.0));

    // Five parts along the runway and half a part across it, about 5.7 degrees off the axis. The
    // answer must be the axis itself with length 1.
    KxVec3 v = 5.0 * east + KxVec3(0.0, 0.0, 0.0);
    v += 0.5 * (world(KxVec3(0.0, 0.0, 1.0)) - origin);
    flight.Sim().GetFieldServices().ConstrainRunwayVectorFromRunwayRect(v, world(KxVec3(600.0, 0.0, 0.0)));
    ExpectNear(east, v, "snapped to the turned runway");

    const WzGround *gnd = flight.AddGround("TUG", world(KxVec3(100.0, 0.0, 0.0)), {"HTRADIUS 3m"}, 0, Facing(east));
    KxArray<KxVec3> points;
    ASSERT_EQ(KXOK, flight.Sim().GetFieldServices().FindRunwayClearingPath(points, *gnd));
    ASSERT_EQ(2, points.GetN());
    ExpectNear(world(KxVec3(200.0, 0.0, 0.0)), points[0], "first point", 1e-6);
    ExpectNear(world(KxVec3(200.0, 0.0, 75.0)), points[1], "second point", 1e-6);

    KxArray<const KxSceneryPointSet *> paths;
    ASSERT_EQ(KXOK, flight.Sim().GetFieldServices().FindTakeOffTaxiPathWithinReach(paths, world(KxVec3(3200.0, 0.0, 0.0))));
    EXPECT_EQ(std::vector<std::string>{"TOFAR"}, Tags(paths));

    // The wind blows along the field's +x, so the path that takes off toward its -x wins, as on
    // the unturned field.
    flight.Sim().GetFlightEnvironment().GetWeather().SetWind(10.0 * east);
    KxArray<const KxSceneryPointSet *> candidate;
    candidate.AppendItem(flight.PointSet("TO09"));
    candidate.AppendItem(flight.PointSet("TO27"));
    EXPECT_EQ(flight.PointSet("TO27"), flight.Sim().GetFieldServices().FindTaxiPathBestForWindFromCandidateArray(candidate));
}

}  // namespace
