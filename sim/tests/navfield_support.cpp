/*
 * Builds a flat airfield of tagged rectangles and point paths in code, and puts ground objects,
 * carriers and airplanes into a simulation over it. NavFlight fills its own scenery first and then
 * hands the address of that scenery to the simulation's field, so the scenery has to outlive the
 * simulation. The functions that add objects configure and place a local object before giving it
 * to the simulation, and return the pointer they get back. A tag lookup that finds nothing records
 * a test failure and returns null.
 */
#include "sim/tests/navfield_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "scenery/tests/scenery_support.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "world/wzregionid.h"

namespace {

// An open path of (x, z) points at height 0.
void AddPath(KxScenery &scn, int id, const char *tag, std::initializer_list<KxVec2> xz)
{
    // p refers to the item the scenery already holds, so the path is filled in place and needs no
    // adding afterwards.
    KxSceneryPointSet &p = scn.CreatePointSet()->value;
    p.id = id;
    p.tag.Set(tag);
    std::vector<KxVec3> pts;
    for (const KxVec2 &v : xz) {
        // The second number of a pair is z, not height: (-1100, 75) becomes the point (-1100, 0,
        // 75).
        pts.emplace_back(v.x, 0.0, v.y);
    }
    p.SetPointList((long)pts.size(), pts.data(), KXFALSE);
}

}  // namespace

void MakeNavScenery(KxScenery &scn)
{
    scn.Initialize();
    // The four numbers are minimum x, minimum z, maximum x and maximum z, so this runway is 2400 m
    // long and 50 m wide.
    AddRegion(scn, WZ_RGNID_RUNWAY, "RWY09", -1200.0, -25.0, 1200.0, 25.0);
    AddRegion(scn, WZ_RGNID_RUNWAY, "RWY18", -25.0, -900.0, 25.0, 900.0);
    AddRegion(scn, WZ_RGNID_RUNWAY, "RWY400", 3000.0, -15.0, 3400.0, 15.0);
    AddRegion(scn, WZ_RGNID_TAXIWAY, "TWYA", -1200.0, 60.0, 1200.0, 90.0);
    // Fills the gap between RWY09's edge at z 25 and TWYA's edge at z 60, sharing a border with
    // both.
    AddRegion(scn, WZ_RGNID_TAXIWAY, "TWYLINK", 1100.0, 25.0, 1140.0, 60.0);
    AddRegion(scn, WZ_RGNID_AIRPORT_AREA, "AIRPORT1", -1500.0, -1000.0, 1500.0, 1000.0);
    AddRegion(scn, WZ_RGNID_AIRPORT_AREA, "AIRPORT2", 2800.0, -200.0, 3600.0, 200.0);
    AddRegion(scn, WZ_RGNID_VIEWPOINT, "TOWER", 100.0, 120.0, 110.0, 130.0);

    AddPath(scn, WZ_PSTID_TAKEOFF_TAXI_PATH, "TO09", {KxVec2(-1100.0, 75.0), KxVec2(-1150.0, 0.0), KxVec2(-1100.0, 0.0)});
    AddPath(scn, WZ_PSTID_TAKEOFF_TAXI_PATH, "TO27", {KxVec2(1100.0, 75.0), KxVec2(1150.0, 0.0), KxVec2(1100.0, 0.0)});
    AddPath(scn, WZ_PSTID_TAKEOFF_TAXI_PATH, "TO18", {KxVec2(20.0, 75.0), KxVec2(0.0, 880.0), KxVec2(0.0, 860.0)});
    AddPath(scn, WZ_PSTID_TAKEOFF_TAXI_PATH, "TOONE", {KxVec2(0.0, 80.0)});
    AddPath(scn, WZ_PSTID_TAKEOFF_TAXI_PATH, "TOFAR", {KxVec2(3100.0, 0.0), KxVec2(3200.0, 0.0)});
    // The last leg runs 100 m in x and 36.397 m in z, and 100 times the tangent of 20 degrees is
    // 36.397.
    AddPath(scn, WZ_PSTID_TAKEOFF_TAXI_PATH, "TOSLANT", {KxVec2(-900.0, 75.0), KxVec2(-1000.0, 0.0), KxVec2(-900.0, 36.397)});

    AddPath(scn, WZ_PSTID_RUNWAY_CLEARING_PATH, "EXIT1", {KxVec2(200.0, 0.0), KxVec2(200.0, 75.0)});
    AddPath(scn, WZ_PSTID_RUNWAY_CLEARING_PATH, "EXIT2", {KxVec2(600.0, 10.0), KxVec2(600.0, 75.0)});
    AddPath(scn, WZ_PSTID_RUNWAY_CLEARING_PATH, "EXITBACK", {KxVec2(-400.0, 0.0), KxVec2(-400.0, 75.0)});
    // Starts 1 m inside the runway edge at z 25, where EXIT1 starts on the centre line.
    AddPath(scn, WZ_PSTID_RUNWAY_CLEARING_PATH, "EXITWIDE", {KxVec2(60.0, 24.0), KxVec2(60.0, 75.0)});

    AddPath(scn, WZ_PSTID_VISUAL_APPROACH_PATH, "VFR1", {KxVec2(-1400.0, 0.0), KxVec2(-5000.0, 0.0)});
    AddPath(scn, WZ_PSTID_VISUAL_APPROACH_PATH, "VFRONE", {KxVec2(-1300.0, 500.0)});
    // Starts 1 m outside AIRPORT1, whose edge is at x -1500; VFR1 starts 100 m inside it.
    AddPath(scn, WZ_PSTID_VISUAL_APPROACH_PATH, "VFROUT", {KxVec2(-1501.0, 0.0), KxVec2(-5000.0, 0.0)});
    AddPath(scn, WZ_PSTID_VISUAL_APPROACH_PATH, "VFR2", {KxVec2(3500.0, 0.0), KxVec2(8000.0, 0.0)});
    scn.RecomputeBoundingBox();
    scn.PreparePointSetCache();
}

NavFlight::NavFlight(const KxVec3 &pos, const KxAtt3 &att)
{
    MakeNavScenery(scenery);
    WzField fld;
    fld.SetIdName("NAVFIELD");
    fld.SetField(&scenery);
    // Lives to the end of the constructor, so it covers both the making of the simulation and
    // SetField.
    KxRecordingOutput quiet;  // the worker threads' readiness lines and the lattice's size line
    sim.reset(new WzSimulation(nullptr));
    sim->SetField(fld, pos, att);
}

NavFlight::~NavFlight()
{
    // Reverse declaration order would already destroy sim before scenery; the explicit reset keeps
    // that order even if the members are rearranged.
    sim.reset();  // the objects go before the scenery they may point into
}

const KxSceneryRectRegion *NavFlight::Region(const char *tag) const
{
    for (const KxScenery::RgnItem *r = scenery.FindNextRectRegion(nullptr); r != nullptr; r = scenery.FindNextRectRegion(r)) {
        if (0 == strcmp(r->value.tag.Txt(), tag)) {
            return &r->value;
        }
    }
    // This failure does not end the test, so the caller still receives null and has to check it
    // before use.
    ADD_FAILURE() << "no region " << tag;
    return nullptr;
}

const KxSceneryPointSet *NavFlight::PointSet(const char *tag) const
{
    for (const KxScenery::PstItem *p = scenery.FindNextPointSet(nullptr); p != nullptr; p = scenery.FindNextPointSet(p)) {
        if (0 == strcmp(p->value.tag.Txt(), tag)) {
            return &p->value;
        }
    }
    ADD_FAILURE() << "no point set " << tag;
    return nullptr;
}

WzGround *AddTestGround(WzSimulation &sim, const char *name, const KxVec3 &pos, std::initializer_list<const char *> lines, int iff, const KxAtt3 &att)
{
    WzGround gnd;
    for (const char *line : lines) {
        EXPECT_EQ(KXOK, gnd.SendCommand(line)) << line;
    }
    gnd.name.Set(name);
    gnd.SetIff(iff);
    gnd.Settle(pos);
    gnd.Settle(att);
    return sim.AddGround(gnd, KXFALSE, L".", nullptr, 0);
}

WzGround *AddTestCarrier(WzSimulation &sim, const char *name, const KxVec3 &pos, const KxAtt3 &att, double ilsRange)
{
    WzGround gnd;
    EXPECT_EQ(KXOK, gnd.SendCommand("HTRADIUS 170m"));
    gnd.name.Set(name);
    gnd.Settle(pos);
    gnd.Settle(att);
    WzGround *added = sim.AddGround(gnd, KXTRUE, KX_SOURCE_DIR L"/vehicle/tests/data", L"carrier/testcarrier.car", 0);
    // Both a failed add and a missing carrier part end in null here, so the one check below covers
    // them.
    WzAircraftCarrierProperty *carrier = added != nullptr ? added->Prop().GetAircraftCarrierProperty() : nullptr;
    if (carrier == nullptr) {
        ADD_FAILURE() << "the test carrier file did not load for " << name;
        return added;
    }
    carrier->SetLocalILS(KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), ilsRange);
    // The pose given to Settle came before SetLocalILS, so the same pose is set again after it.
    added->Prop().SetPositionAndAttitude(pos, att);  // the world ILS follows the ship
    return added;
}

WzAirplane *AddTestAirplane(WzSimulation &sim, const char *name, const KxVec3 &pos, const KxAtt3 &att, double radius, WZFLIGHTSTATE state, int iff)
{
    WzAirplane air;
    char line[64];
    // The radius is written in metres with three decimals: 10 gives "HTRADIUS 10.000m".
    snprintf(line, sizeof(line), "HTRADIUS %.3fm", radius);
    EXPECT_EQ(KXOK, air.SendCommand(line));
    air.name.Set(name);
    air.SetIff(iff);
    air.Prop().SetPositionAndAttitude(pos, att);
    air.Prop().SetFlightState(state, WZDIEDOF_NULL);
    return sim.AddAirplane(air, KXFALSE, L".", 0);
}

KxAtt3 Facing(const KxVec3 &dir)
{
    KxAtt3 att(0.0, 0.0, 0.0);
    att.SetForwardVector(dir);
    return att;
}

std::unique_ptr<WzSimulation> MakeQuietSimulation(void)
{
    KxRecordingOutput quiet;
    // The returned object is constructed before quiet is destroyed, so the constructor's lines are
    // still caught.
    return std::unique_ptr<WzSimulation>(new WzSimulation(nullptr));
}

KxVec3 Horizontal(double deg)
{
    const double a = deg * M_PI / 180.0;
    return KxVec3(cos(a), 0.0, sin(a));
}
