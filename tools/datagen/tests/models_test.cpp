// The models that kx_datagen writes: each loads through the simulator's readers without a
// message, a second run makes the same bytes, each dynamic model has the node classes its
// type needs with the states they are posed by, and the sizes fit the rows that the
// definitions are derived from.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "app/tests/stderrcapture_support.h"
#include "base/tests/kxrecordingoutput.h"
#include "base/kxtextinputstream.h"
#include "os/kxfileio.h"
#include "os/tests/ostest_support.h"
#include "render/kxshelldnmcontainer.h"
#include "shell/kxshell.h"
#include "tools/datagen/dgaircraftshapes.h"
#include "tools/datagen/dgfiles.h"
#include "tools/datagen/dgmodule.h"
#include "render/wzvisual.h"
#include "weapon/wzweapon.h"
#include "weapon/wzweaponholder.h"

namespace {

bool EndsWith(const std::string &s, const std::string &tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Every file of one run, made once and written into a program directory of its own.
class Generated : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        KxRecordingOutput quiet;
        files = new KxDatagenFiles;
        ASSERT_EQ(KXOK, KxDatagenGenerate(*files)) << quiet.Take();
        dir = new KxTestDir;
        ASSERT_EQ(KXOK, files->WriteInto(dir->Path()));
    }
    static void TearDownTestSuite()
    {
        delete files;
        delete dir;
        files = nullptr;
        dir = nullptr;
    }

    // A model file read as the simulator reads it, with its path for the meshes beside it.
    static KXRESULT LoadModel(KxShellDnmContainer &model, const std::string &path)
    {
        const std::string full = dir->Join(path);
        KxFileIO::File file(full.c_str(), "r");
        if (file.Fp() == nullptr) {
            return KXERR;
        }
        KxTextFileInputStream in(file.Fp());
        return model.LoadDnm(in, full.c_str());
    }

    static std::vector<std::string> PathsEndingWith(const std::string &tail)
    {
        std::vector<std::string> paths;
        for (const auto &f : files->All()) {
            if (EndsWith(f.first, tail)) {
                paths.push_back(f.first);
            }
        }
        return paths;
    }

    static KxDatagenFiles *files;
    static KxTestDir *dir;
};

KxDatagenFiles *Generated::files = nullptr;
KxTestDir *Generated::dir = nullptr;

TEST_F(Generated, ASecondRunMakesTheSameBytes)
{
    KxRecordingOutput quiet;
    KxDatagenFiles again;
    ASSERT_EQ(KXOK, KxDatagenGenerate(again));
    ASSERT_EQ(files->All().size(), again.All().size());
    for (const auto &f : files->All()) {
        const std::vector<unsigned char> *other = again.Find(f.first);
        ASSERT_NE(nullptr, other) << f.first;
        EXPECT_TRUE(*other == f.second) << f.first;
    }
    EXPECT_EQ(0, again.CountDifferences(dir->Path()));
}

TEST_F(Generated, EveryModelAndMeshLoadsWithoutAMessage)
{
    std::vector<std::string> models = PathsEndingWith(".dnm"), meshes = PathsEndingWith(".srf");
    ASSERT_GE(models.size(), 22u + 15u + 2u + 3u);  // aircraft, ground types, bridge and post, control models
    for (const std::string &path : models) {
        KxRecordingOutput output;
        KxShellDnmContainer model;
        EXPECT_EQ(KXOK, LoadModel(model, path)) << path;
        EXPECT_EQ("", output.Take()) << path;
        KxArray<const KxShellDnmContainer::Node *> nodes;
        model.GetNodePointerAll(nodes);
        EXPECT_GE(nodes.GetN(), 1) << path;
        for (const KxShellDnmContainer::Node *node : nodes) {
            EXPECT_GT(node->GetNumPolygon(), 0) << path << " node " << node->nodeName.Txt();
        }
    }
    for (const std::string &path : meshes) {
        KxRecordingOutput output;
        KxShellDnmContainer visual;  // a mesh as a one-node visual model
        EXPECT_EQ(KXOK, LoadModel(visual, path)) << path;
        KxShell shell;  // and as the collision and carrier readers take it
        EXPECT_EQ(KXOK, shell.LoadSrf(dir->Join(path).c_str())) << path;
        EXPECT_GT(shell.GetNumPolygon(), 0) << path;
        EXPECT_EQ("", output.Take()) << path;
    }
}

// The classes of every node of a model, with the number of stored states of each class's
// nodes (the least among them). A node without a class line has class 0, the gear's: it
// counts only with stored states, since only then does posing the gear move it.
std::map<int, long> ClassStates(const KxShellDnmContainer &model)
{
    std::map<int, long> states;
    KxArray<const KxShellDnmContainer::Node *> nodes;
    model.GetNodePointerAll(nodes);
    for (const KxShellDnmContainer::Node *node : nodes) {
        const long n = (long)node->stateArray.GetN();
        if (node->classId == 0 && n == 0) {
            continue;
        }
        auto found = states.find(node->classId);
        states[node->classId] = found == states.end() ? n : std::min(found->second, n);
    }
    return states;
}

TEST_F(Generated, EachAircraftModelHasTheNodeClassesOfItsType)
{
    enum { GEAR = 0, AB = 2, STEER = 23, PROP = 3, SPOIL = 4, FLAP = 5, ELEV = 6, AIL = 7, RUD = 8, BAY = 9, VECT = 10, NOSE = 12, WHEEL = 22, ROTOR = 24 };
    const std::set<int> lights = {30, 31, 32, 33, 34};
    const struct {
        const char *identify;
        std::set<int> classes;  // besides the lights
    } cases[] = {
        {"F-18E_SUPERHORNET", {GEAR, WHEEL, STEER, AB, FLAP, ELEV, AIL, RUD}},
        {"F-16C_THUNDERBIRDS", {GEAR, WHEEL, STEER, AB, FLAP, ELEV, AIL, RUD}},
        {"F-18C_BLUEANGELS", {GEAR, WHEEL, STEER, AB, FLAP, ELEV, AIL, RUD}},
        {"T-4_BLUEIMPULSE", {GEAR, WHEEL, STEER, FLAP, ELEV, AIL, RUD}},
        {"T-2_BLUEIMPULSE", {GEAR, WHEEL, STEER, AB, FLAP, ELEV, AIL, RUD}},
        {"HAWK_REDARROWS", {GEAR, WHEEL, STEER, FLAP, ELEV, AIL, RUD}},
        {"KFIR", {GEAR, WHEEL, STEER, AB, ELEV, AIL, RUD}},
        {"F-16_FIGHTING_FALCON", {GEAR, WHEEL, STEER, AB, FLAP, ELEV, AIL, RUD}},
        {"F-15C_EAGLE", {GEAR, WHEEL, STEER, AB, FLAP, ELEV, AIL, RUD}},
        {"SU-27_FLANKER", {GEAR, WHEEL, STEER, AB, FLAP, ELEV, AIL, RUD}},
        {"MIG-29_FULCRUM", {GEAR, WHEEL, STEER, AB, FLAP, ELEV, AIL, RUD}},
        {"AV-8B_HARRIER2", {GEAR, WHEEL, STEER, VECT, FLAP, ELEV, AIL, RUD}},
        {"E-2C_HAWKEYE", {GEAR, WHEEL, STEER, PROP, FLAP, ELEV, AIL, RUD}},
        {"YS-11", {GEAR, WHEEL, STEER, PROP, FLAP, ELEV, AIL, RUD}},
        {"B737-800", {GEAR, WHEEL, STEER, SPOIL, FLAP, ELEV, AIL, RUD}},
        {"CONCORDE", {GEAR, WHEEL, STEER, AB, NOSE, ELEV, AIL, RUD}},
        {"SPITFIRE", {GEAR, WHEEL, STEER, PROP, FLAP, ELEV, AIL, RUD}},
        {"HURRICANE", {GEAR, WHEEL, STEER, PROP, FLAP, ELEV, AIL, RUD}},
        {"LANCASTER", {GEAR, WHEEL, STEER, PROP, BAY, FLAP, ELEV, AIL, RUD}},
        {"UH-60_BLACKHAWK", {PROP, ROTOR, ELEV, RUD}},
        {"B-52H_STRATOFORTRESS", {GEAR, WHEEL, STEER, SPOIL, BAY, FLAP, ELEV, AIL, RUD}},
        {"P-47D_THUNDERBOLT", {GEAR, WHEEL, STEER, PROP, FLAP, ELEV, AIL, RUD}},
    };
    const std::set<int> deflecting = {ELEV, AIL, RUD, STEER};                          // rest, positive, negative
    const std::set<int> travelling = {GEAR, WHEEL, AB, SPOIL, FLAP, BAY, VECT, NOSE};  // rest and full travel
    ASSERT_EQ(KxDatagenAircraftShapes().size(), sizeof(cases) / sizeof(cases[0]));
    for (const auto &c : cases) {
        const KxDatagenAircraftShape *shape = KxDatagenFindAircraftShape(c.identify);
        ASSERT_NE(nullptr, shape) << c.identify;
        KxShellDnmContainer model;
        ASSERT_EQ(KXOK, LoadModel(model, std::string("aircraft/") + shape->base + ".dnm")) << c.identify;
        const std::map<int, long> states = ClassStates(model);
        std::set<int> want = c.classes;
        want.insert(lights.begin(), lights.end());
        for (int cls : want) {
            ASSERT_EQ(1u, states.count(cls)) << c.identify << " lacks class " << cls;
            if (deflecting.count(cls) != 0) {
                EXPECT_GE(states.at(cls), 3) << c.identify << " class " << cls;
            } else if (travelling.count(cls) != 0) {
                EXPECT_GE(states.at(cls), 2) << c.identify << " class " << cls;
            }
        }
        for (const auto &s : states) {  // and nothing that its type does not have
            EXPECT_EQ(1u, want.count(s.first)) << c.identify << " has class " << s.first;
        }
    }
}

TEST_F(Generated, GroundAndControlModelsHaveTheClassesTheirPosingDrives)
{
    const struct {
        const char *path;
        std::map<int, long> classes;  // class -> least stored states of its nodes
    } cases[] = {
        {"ground/tank_mbt.dnm", {{5, 0}, {6, 0}}},
        {"ground/aaa_gun.dnm", {{1, 0}, {2, 0}}},
        {"ground/sam_site.dnm", {{3, 0}, {4, 0}, {22, 0}}},
        {"ground/supply_truck.dnm", {{16, 2}, {22, 0}, {23, 3}, {33, 2}}},
        {"ground/control_tower.dnm", {{10, 0}}},
        {"ground/cargo_ship.dnm", {{10, 0}}},
        {"ground/hangar.dnm", {}},
        {"misc/stick.dnm", {{6, 3}, {7, 3}}},
        {"misc/throttle.dnm", {{0, 2}}},
        {"misc/rudder.dnm", {{8, 3}}},
    };
    for (const auto &c : cases) {
        KxShellDnmContainer model;
        ASSERT_EQ(KXOK, LoadModel(model, c.path)) << c.path;
        EXPECT_EQ(c.classes, ClassStates(model)) << c.path;
    }
}

TEST_F(Generated, AircraftModelsFitTheRowsTheDefinitionsComeFrom)
{
    for (const KxDatagenAircraftShape &a : KxDatagenAircraftShapes()) {
        KxShellDnmContainer model;
        ASSERT_EQ(KXOK, LoadModel(model, std::string("aircraft/") + a.base + ".dnm")) << a.identify;
        KxVec3 mn, mx;  // every node's mesh as it lies in the file: the model at rest, gear down
        model.GetBoundingBox(mn, mx);
        EXPECT_NEAR(a.span, mx.x - mn.x, 0.1 * a.span) << a.identify;
        EXPECT_NEAR(a.leftGear.y, mn.y, 0.02) << a.identify << ": the wheels stand on the gear's contact points";
        EXPECT_LT(a.leftGear.x, 0.0) << a.identify << ": the left gear is on the left (-x)";
        EXPECT_GT(a.rightGear.x, 0.0) << a.identify;
        EXPECT_TRUE(mn.z < a.cockpit.z && a.cockpit.z < mx.z && mn.y < a.cockpit.y && a.cockpit.y < mx.y) << a.identify << ": the cockpit is inside";
        EXPECT_NEAR(a.height, mx.y - mn.y, 0.25 * a.height) << a.identify;

        // The outside radius is the collision tests' first, cheap test: the collision shell
        // lies inside it, the farthest corner less than 0.1 m within.
        KxShell collision;
        ASSERT_EQ(KXOK, collision.LoadSrf(dir->Join(std::string("aircraft/") + a.base + "_coll.srf").c_str())) << a.identify;
        double farthest = 0.0;
        for (KxShellVertexHandle v = collision.FindNextVertex(KxShellVertexHandle()); !v.IsNull(); v = collision.FindNextVertex(v)) {
            KxVec3 p;
            ASSERT_EQ(KXOK, collision.GetVertexPosition(p, v));
            farthest = std::max(farthest, p.GetLength());
        }
        const std::string definition = files->Text(std::string("aircraft/") + a.base + ".dat");
        const size_t line = definition.find("\nHTRADIUS ");
        ASSERT_NE(std::string::npos, line) << a.identify;
        const double radius = atof(definition.c_str() + line + strlen("\nHTRADIUS "));
        EXPECT_GE(radius, farthest) << a.identify;
        EXPECT_LT(radius, farthest + 0.1 + 1e-6) << a.identify;
    }
}

TEST_F(Generated, TheLandingAidLightsAreFourEqualGroupsOfTheFirstNode)
{
    KxShellDnmContainer model;
    ASSERT_EQ(KXOK, LoadModel(model, "ground/papi.dnm"));
    ASSERT_GE(model.GetRootNodeList().GetN(), 1);
    const long long n = model.GetRootNodeList()[0]->GetNumPolygon();
    EXPECT_GT(n, 0);
    EXPECT_EQ(0, n % 4);
}

TEST_F(Generated, TheWeaponsFindEveryShapeTheyLoad)
{
    KxTestCwdGuard cwd;
    WzStderrCapture err;
    WzWeaponHolder::FreeMissilePattern();
    ASSERT_EQ(0, chdir(dir->Path().c_str()));
    EXPECT_EQ(KXOK, WzWeaponHolder::LoadMissilePattern());
    EXPECT_EQ("", err.Take());
    EXPECT_EQ(KXTRUE, WzWeapon::aim9.HasModel());
    EXPECT_EQ(KXTRUE, WzWeapon::fuelTank.HasModel());
    WzWeaponHolder::FreeMissilePattern();
    size_t nShape = 0;  // and nothing more of them: the 24 shapes and the control models
    for (const auto &f : files->All()) {
        nShape += (f.first.compare(0, 5, "misc/") == 0 && EndsWith(f.first, ".srf")) ? 1 : 0;
    }
    EXPECT_EQ(24u, nShape);
}

}  // namespace
