/*
 * Gives tests a small but complete program directory and the helpers to fill simulations from it.
 * The fixture's constructor writes vehicle data, box shells, a flat field and the list files that
 * tie them together, then has its world load them as templates. Simulations are made on that
 * world, and the add and place methods look a template up by name, set up a local object from it
 * and hand it over. Since simulations are given the world's address, the fixture has to outlive
 * them.
 */
#include "sim/tests/simulation_support.h"

#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/kxprintf.h"
#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "platform/wzwindow.h"
#include "scenery/kxscenery.h"
#include "sim/wzflightfile.h"
#include "sim/wzflightmessages.h"
#include "weapon/wzweaponholder.h"

std::string VehicleData(const char *name)
{
    return KxTestReadFile(std::string(KX_SOURCE_DIR "/vehicle/tests/data/") + name);
}

std::string BoxShell(double x0, double y0, double z0, double x1, double y1, double z1)
{
    // Corners 0 to 3 go round the bottom at y0 and 4 to 7 lie above them in the same order, so
    // corner i + 4 is over corner i.
    const double v[8][3] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}};
    // The faces refer to corners by number, so this table depends on the order above. With each
    // first coordinate below its second, every face winds so that its right-hand normal points out
    // of the box: 0, 1, 2 runs along +x and then +z, which gives -y for the bottom.
    const int f[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    std::string text = "SURF\n";
    for (const auto &p : v) {
        text += "V " + std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + "\n";
    }
    for (const auto &q : f) {
        text += "F\nV " + std::to_string(q[0]) + " " + std::to_string(q[1]) + " " + std::to_string(q[2]) + " " + std::to_string(q[3]) + "\nE\n";
    }
    return text + "END\n";
}

// A newline at the very end adds no empty line, but empty lines in between are kept: "a\n\nb\n"
// gives three entries. Empty text gives none.
std::vector<std::string> TextLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A failed save marks the running test as failed but does not stop it; the caller then gets an
// empty list.
std::vector<std::string> SavedFlightLines(WzSimulation &sim)
{
    KxTextMemoryOutputStream out;
    std::vector<std::string> lines;
    if (sim.GetFlightFile().Save(out, 4, 4, 4, 4, 4, 4, 0.0) != KXOK) {
        ADD_FAILURE() << "the flight does not save";
        return lines;
    }
    // Leaves out the last line the stream counts. With one line or none the loop does not run.
    for (long long i = 0; i + 1 < out.GetNumLine(); ++i) {
        lines.push_back(out[i].Txt());
    }
    return lines;
}

// Messages come in the order of their slots, which need not be the order in which they were shown.
std::vector<std::wstring> ShownTimedMessages(const WzSimulation &sim)
{
    std::vector<std::wstring> shown;
    for (int i = 0; i < WzTimedMessage::NUM_SLOT; ++i) {
        if (sim.GetMessages().GetTimedMessage(i)->IsFree() != KXTRUE) {
            shown.push_back(sim.GetMessages().GetTimedMessage(i)->message.Txt());
        }
    }
    return shown;
}

// The given items go in after the runway region and before the closing line, so they must be whole
// blocks that end in a newline. The 8 in the PCK line is the number of lines packed below it, from
// TerrMesh to its END, and has to change with them. The mesh is 4000 wide and placed at -2000,
// which centres it on the origin.
std::string FlatFieldText(const char *items)
{
    return std::string("FIELD\n"
                       "FLDVERSION 20150228\n"
                       "GND 0 100 0\n"
                       "SKY 100 150 250\n"
                       "PCK flat.ter 8\n"
                       "TerrMesh\n"
                       "NBL 1 1\n"
                       "TMS 4000 4000\n"
                       "BLO 0\n"
                       "BLO 0\n"
                       "BLO 0\n"
                       "BLO 0\n"
                       "END\n"
                       "TER\n"
                       "FIL flat.ter\n"
                       "POS -2000 0 -2000 0 0 0\n"
                       "END\n"
                       "RGN\nARE -30 -1000 30 1000\nID 1\nTAG \"RWY09\"\nEND\n") +
           items + "ENDF\n";
}

// The weapon shapes of the repository's runtime/misc, loaded for the whole process as the
// program's start-up step loads them, so that the simulations made later find them there.
static void LoadWeaponShapes(void)
{
    KxTestCwdGuard cwd;
    // If the directory cannot be entered, no shapes are loaded and the fixture carries on without
    // them.
    if (chdir(KX_SOURCE_DIR "/runtime") == 0) {
        WzWeaponHolder::LoadMissilePattern();
    }
}

SimulationFixture::SimulationFixture()
{
    LoadWeaponShapes();
    const std::string model = KxTestReadFile(KX_SOURCE_DIR "/world/tests/data/model.dnm");
    dirs.Write("prog/aircraft/jet.dat", VehicleData("jetfighter.dat"));
    dirs.Write("prog/aircraft/prop.dat", VehicleData("propplane.dat"));
    dirs.Write("prog/aircraft/model.dnm", model);
    dirs.Write("prog/aircraft/box.srf", BoxShell(-5.0, -1.0, -6.0, 5.0, 2.0, 6.0));
    dirs.Write("prog/aircraft/propbox.srf", BoxShell(-5.0, 0.0, -6.0, 5.0, 2.0, 6.0));
    // Each line ties a property file to its visual and its collision shell. The paths start below
    // prog, so they must match the names written above.
    dirs.Write("prog/aircraft/air.lst", "aircraft/jet.dat aircraft/model.dnm aircraft/box.srf\n"
                                        "aircraft/prop.dat aircraft/model.dnm aircraft/propbox.srf\n");
    dirs.Write("prog/ground/tank.dat", VehicleData("gnd_tank.dat"));
    dirs.Write("prog/ground/truck.dat", VehicleData("gnd_vehicle.dat"));
    // The quoted name holds a space; it is swapped for a single word, by which tests can then ask
    // for the type. Without the check, a file that lacks the quoted name would make replace throw.
    std::string beacon = VehicleData("gnd_static.dat");
    const std::string quoted = "IDENTIFY \"test beacon\"";
    const size_t at = beacon.find(quoted);
    if (at != std::string::npos) {
        beacon.replace(at, quoted.size(), "IDENTIFY TEST_BEACON");
    }
    dirs.Write("prog/ground/beacon.dat", beacon);
    dirs.Write("prog/ground/ship.dat", VehicleData("gnd_navyship.dat"));
    for (const char *name : {"deck.srf", "wire.srf", "catapult.srf", "bridge.dnm", "testcarrier.car"}) {
        dirs.Write(std::string("prog/carrier/") + name, VehicleData((std::string("carrier/") + name).c_str()));
    }
    dirs.Write("prog/ground/model.dnm", model);
    dirs.Write("prog/ground/box.srf", BoxShell(-3.0, 0.0, -4.0, 3.0, 3.0, 4.0));
    dirs.Write("prog/ground/gro.lst", "ground/tank.dat ground/model.dnm ground/box.srf\n"
                                      "ground/truck.dat ground/model.dnm ground/box.srf\n"
                                      "ground/beacon.dat ground/model.dnm ground/box.srf\n"
                                      "ground/ship.dat ground/model.dnm ground/box.srf\n");
    dirs.Write("prog/scenery/field.fld", FlatFieldText("RGN\nARE -500 -1500 500 1500\nID 4\nTAG \"TEST_AIRPORT\"\nEND\n"));
    dirs.Write("prog/scenery/field.stp", "N FIELD_START\nP 0 0 0 m\nEND\n");
    dirs.Write("prog/scenery/sce.lst", "TEST_FIELD scenery/field.fld scenery/field.stp\n");
    KxRecordingOutput quiet;  // the catalogue's progress lines
    WzWorld::InitializationOption opt;
    opt.airplaneFromProgramDir = opt.groundFromProgramDir = opt.fieldFromProgramDir = KXTRUE;
    // All files must be written by now, as this reads the lists and what they name.
    world.LoadTemplate(opt);
    dirs.Errors();
}

SimulationFixture::~SimulationFixture() = default;

std::unique_ptr<WzSimulation> SimulationFixture::MakeSimulation(void)
{
    // The pool's readiness lines go to the standard output as such (KxStreamOut, which no
    // switch silences): a recording sink keeps them.
    KxRecordingOutput quiet;
    return std::unique_ptr<WzSimulation>(new WzSimulation(&world));
}

// Airplanes stand 100 m apart along x at a height of 1000 m, ground objects 50 m apart along z at
// x = 500. The results of adding are not looked at, so an unknown type leaves the simulation
// without those objects.
std::unique_ptr<WzSimulation> SimulationFixture::MakeSimulation(int nAirplane, int nGround, const char *airplaneType, const char *groundType)
{
    std::unique_ptr<WzSimulation> sim = MakeSimulation();
    for (int i = 0; i < nAirplane; ++i) {
        AddAirplane(*sim, airplaneType, KxVec3(100.0 * i, 1000.0, 0.0));
    }
    for (int i = 0; i < nGround; ++i) {
        AddGround(*sim, groundType, KxVec3(500.0, 0.0, 50.0 * i));
    }
    return sim;
}

// Returns null, with the simulation untouched, when the type is unknown or has no property.
WzAirplane *SimulationFixture::AddAirplane(WzSimulation &sim, const char *type, const KxVec3 &pos, const KxAtt3 &att, int iff, const char *name, int kvnId,
                                           KXBOOL isPlayer)
{
    const WzAirplaneTemplate *tmpl = world.GetAirplaneTemplate(type);
    if (tmpl == nullptr || tmpl->GetProperty() == nullptr) {
        return nullptr;
    }
    WzAirplane air;
    air.SetProperty(*tmpl->GetProperty(), tmpl->GetTemplateRootDirectory());
    if (tmpl->GetCollision() != nullptr) {
        air.SetCollisionShell(static_cast<const WzVisualSrf &>(*tmpl->GetCollision()));
    }
    air.Prop().SetPositionAndAttitude(pos, att);
    // Must follow the placing: the shell takes the matrix of the pose just set, and would
    // otherwise stay at the earlier one.
    air.SetTransformationToCollisionShell(air.GetMatrix());
    air.SetIff(iff);
    air.name.Set(name);
    air.kvnId = kvnId;
    return sim.AddAirplane(air, isPlayer, tmpl->GetTemplateRootDirectory(), 0);
}

WzGround *SimulationFixture::AddGround(WzSimulation &sim, const char *type, const KxVec3 &pos, const KxAtt3 &att, int iff, const char *name, int kvnId)
{
    WzWorld::GroundTemplateItem *item = world.FindGroundTemplate(type);
    if (item == nullptr) {
        return nullptr;
    }
    // Done before the template's collision shell is asked for below.
    world.PrepareGroundVisual(item);
    const WzGroundTemplate &tmpl = item->value;
    WzGround gnd;
    gnd.SetProperty(tmpl.GetProperty());
    if (tmpl.GetCollision() != nullptr) {
        gnd.SetCollisionShell(static_cast<const WzVisualSrf &>(*tmpl.GetCollision()));
    }
    gnd.Prop().SetPositionAndAttitude(pos, att);
    gnd.SetTransformationToCollisionShell(gnd.GetMatrix());
    gnd.SetIff(iff);
    gnd.name.Set(name);
    gnd.kvnId = kvnId;
    // Only a carrier brings a carrier file; other ground objects pass null for it.
    return sim.AddGround(gnd, tmpl.IsAircraftCarrier(), tmpl.GetTemplateRootDirectory(),
                         tmpl.IsAircraftCarrier() == KXTRUE ? tmpl.GetAircraftCarrierFileName() : nullptr, 0);
}

// The scenery belongs to the catalogue's item, so callers must not delete it. Null means that the
// field is not listed or its visual could not be prepared.
KxScenery *SimulationFixture::FieldScenery(void)
{
    WzWorld::FieldTemplateItem *item = world.FindFieldTemplate("TEST_FIELD");
    if (item == nullptr || world.PrepareFieldVisual(item) != 1) {
        return nullptr;
    }
    return item->value.GetField();
}

// The file is written below prog but loaded without that prefix, like the paths in the lists.
// Giving the name of a file the fixture wrote itself would aim at that same file.
KXRESULT SimulationFixture::LoadScenery(KxScenery &scn, const char *name, const std::string &text)
{
    const std::string path = std::string("scenery/") + name;
    dirs.Write("prog/" + path, text);
    KxRecordingOutput quiet;
    return scn.LoadFld(path.c_str());
}

KXRESULT SimulationFixture::PlaceField(WzSimulation &sim, const KxVec3 &pos, const KxAtt3 &att)
{
    KxRecordingOutput quiet;  // the field's loading and lattice lines
    KxScenery *scn = FieldScenery();
    // Fails before the simulation is touched, so it keeps whatever field it had.
    if (scn == nullptr) {
        return KXERR;
    }
    WzField fld;
    fld.SetIdName("TEST_FIELD");
    fld.SetField(scn);
    sim.SetField(fld, pos, att);
    return KXOK;
}

KeptWindowSize::KeptWindowSize(int width, int height)
{
    // The old size has to be read before the new one is set, for the destructor to put it back.
    // Nested objects therefore unwind correctly, the innermost first.
    WzGetWindowSize(keptWidth, keptHeight);
    WzSetWindowSizeWithoutWindow(width, height);
}

KeptWindowSize::~KeptWindowSize()
{
    WzSetWindowSizeWithoutWindow(keptWidth, keptHeight);
}
