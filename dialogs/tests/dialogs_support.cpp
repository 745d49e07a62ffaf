/*
 * Builds the worlds the dialog tests run against and gives them small helpers to read list widgets
 * and prepare a flight. One catalogue writes its own data files and the list files that name them,
 * then loads a world from them; the other enters the sample data directory, loads from there and
 * goes back when destroyed. Both need their files or directory in place before LoadTemplate runs.
 * The remaining functions keep no state, except the configuration helper, whose directory is set
 * up once per process.
 */
#include "dialogs/tests/dialogs_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/shared/wzfilename.h"
#include "app/wzflightfilelinesource.h"
#include "base/kxtextinputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "gui/wzguidroplist.h"
#include "gui/wzguilistbox.h"
#include "os/tests/ostest_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "world/wzairtrafficcontroller.h"

namespace {

// The text with the first line that starts with key replaced by line (or line added first).
std::string WithLine(std::string text, const std::string &key, const std::string &line)
{
    // The key is matched as a prefix at the start of a line, so the same word further along a line
    // does not count.
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        if (text.compare(at, key.size(), key) == 0) {
            const size_t end = text.find('\n', at);
            // If the matching line is the last and has no newline, end is npos and replace cuts
            // the oversized length to the rest of the text.
            return text.replace(at, end - at, line);
        }
        // Without this exit, npos + 1 would wrap to 0 and the search would start over forever.
        if (text.find('\n', at) == std::string::npos) {
            break;
        }
    }
    return line + "\n" + text;
}

const char *const flatField = "FIELD\n"
                              "GND 0 160 0\n"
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
                              "ENDF\n";

std::string StartPositions(const std::vector<std::string> &names)
{
    std::string text;
    // Positions lie 100 m apart along z in the order of the names: two names give -900m and -800m.
    // The cast to int keeps std::to_string from writing six decimals.
    double z = -900.0;
    for (const std::string &name : names) {
        text += "N " + name + "\nC POSITION 0m 0m " + std::to_string((int)z) + "m\nC ATTITUDE 0deg 0deg 0deg\n";
        z += 100.0;
    }
    return text;
}

}  // namespace

ChooserCatalogue::ChooserCatalogue(const std::vector<Field> &moreFields)
{
    const std::string model = KxTestReadFile(KX_SOURCE_DIR "/world/tests/data/model.dnm");
    const std::string box = BoxShell(-5.0, -1.0, -6.0, 5.0, 2.0, 6.0);
    dirs.Write("prog/aircraft/jet.dat", WithLine(VehicleData("jetfighter.dat"), "IDENTIFY", "IDENTIFY TEST_JET"));
    dirs.Write("prog/aircraft/prop.dat", VehicleData("propplane.dat"));
    dirs.Write("prog/aircraft/bomber.dat", VehicleData("bomber.dat"));
    // Two edits of the same source text, nested: the inner call renames the airplane, the outer
    // one changes its category.
    dirs.Write("prog/aircraft/glider.dat",
               WithLine(WithLine(VehicleData("propplane.dat"), "IDENTIFY", "IDENTIFY EAST_GLIDER"), "CATEGORY", "CATEGORY WW2ATTACKER"));
    dirs.Write("prog/aircraft/model.dnm", model);
    dirs.Write("prog/aircraft/box.srf", box);
    // Paths inside the lists are relative to prog/, so they lack the prefix that the Write calls
    // use.
    dirs.Write("prog/aircraft/air.lst", "aircraft/jet.dat aircraft/model.dnm aircraft/box.srf\n"
                                        "aircraft/prop.dat aircraft/model.dnm aircraft/box.srf\n"
                                        "aircraft/bomber.dat aircraft/model.dnm aircraft/box.srf\n"
                                        "aircraft/glider.dat aircraft/model.dnm aircraft/box.srf\n");
    dirs.Write("prog/ground/tank.dat", VehicleData("gnd_tank.dat"));
    dirs.Write("prog/ground/model.dnm", model);
    dirs.Write("prog/ground/box.srf", BoxShell(-3.0, 0.0, -4.0, 3.0, 3.0, 4.0));
    dirs.Write("prog/ground/gro.lst", "ground/tank.dat ground/model.dnm ground/box.srf\n");
    dirs.Write("prog/scenery/field.fld", flatField);
    dirs.Write("prog/scenery/ab.stp", StartPositions({"RWY_A", "RWY_B"}));
    dirs.Write("prog/scenery/br.stp", StartPositions({"RWY_B", "RAMP"}));
    dirs.Write("prog/scenery/r.stp", StartPositions({"RAMP"}));
    std::string list = "EAST_AIRBASE scenery/field.fld scenery/ab.stp\n"
                       "WEST_AIRBASE scenery/field.fld scenery/br.stp\n"
                       "EAST_HARBOUR scenery/field.fld scenery/ab.stp\n"
                       "north_strip scenery/field.fld scenery/r.stp\n"
                       "EAST_AIRRACE scenery/field.fld scenery/ab.stp scenery/race.krv AIRRACE\n";
    for (size_t i = 0; i < moreFields.size(); ++i) {
        // Files are numbered by index, so the first extra field gets scenery/more0.stp and, only
        // if it has items, scenery/more0.fld; otherwise it shares field.fld.
        const std::string stp = "scenery/more" + std::to_string(i) + ".stp";
        dirs.Write("prog/" + stp, StartPositions(moreFields[i].startPositions));
        std::string fld = "scenery/field.fld";
        if (!moreFields[i].items.empty()) {
            fld = "scenery/more" + std::to_string(i) + ".fld";
            std::string text = flatField;
            // The items go just before the closing ENDF, so they must end with a newline or ENDF
            // would join their last line.
            text.insert(text.rfind("ENDF"), moreFields[i].items);
            dirs.Write("prog/" + fld, text);
        }
        list += moreFields[i].name + " " + fld + " " + stp + "\n";
    }
    // Written after the loop, once the list holds the extra fields too.
    dirs.Write("prog/scenery/sce.lst", list);
    KxRecordingOutput quiet;  // the catalogue's progress lines
    WzWorld::InitializationOption opt;
    opt.airplaneFromProgramDir = opt.groundFromProgramDir = opt.fieldFromProgramDir = KXTRUE;
    world.LoadTemplate(opt);
    dirs.Errors();
}

// Members go in reverse order of declaration, so the world is destroyed before the directories it
// was loaded from.
ChooserCatalogue::~ChooserCatalogue() = default;

SampleCatalogue::SampleCatalogue()
{
    // With a null buffer getcwd allocates the string itself, hence the free below; free accepts
    // null, so a failed call needs no branch of its own.
    char *cwd = getcwd(nullptr, 0);
    previousCwd = cwd != nullptr ? cwd : "/";
    free(cwd);
    // A failed chdir is recorded as a test failure, but the constructor carries on and loads from
    // whatever directory is current.
    EXPECT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));
    KxRecordingOutput quiet;
    WzWorld::InitializationOption opt;
    opt.airplaneFromProgramDir = opt.fieldFromProgramDir = opt.groundFromProgramDir = KXTRUE;
    world.LoadTemplate(opt);
}

SampleCatalogue::~SampleCatalogue()
{
    // Runs before the members are destroyed, so the world goes away with the earlier directory
    // already restored.
    EXPECT_EQ(0, chdir(previousCwd.c_str()));
}

std::vector<std::string> Entries(const WzGuiListBox &list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetNumChoice(); ++i) {
        KxString text;
        list.GetString(text, i);
        entries.push_back(text.Txt());
    }
    return entries;
}

std::vector<std::string> Entries(const WzGuiDropList &list)
{
    return Entries(list.GetListBox());
}

std::string Selected(const WzGuiListBox &list)
{
    return list.GetSelectedString().Txt();
}

// The lines come by value, so the terminator added here leaves the caller's vector alone. The
// airplane's own traffic info is filled in place, and nothing is rolled back when KXERR is
// returned.
KXRESULT PutUnderAtcControl(WzSimulation &sim, WzAirplane &air, std::vector<const char *> lines)
{
    static const char *const enclosing[] = {"AIRPLANE", "GROUNDOB", nullptr};
    lines.push_back(nullptr);
    KxTextMemoryInputStream memory(lines.data());
    WzFlightFileLineSource source(memory, "atc.krv");
    source.SetEnclosingKeywords(enclosing);
    WzAirTrafficInfo &info = air.GetAirTrafficInfo();
    // Reconnecting works on what Load has just read, and the short circuit skips it when loading
    // fails.
    if (info.Load(sim.GetLookup(), source) != KXOK || info.ReconnectAtcAndApproach(sim.GetLookup(), air) != KXOK) {
        return KXERR;
    }
    return info.GetAirTrafficController(sim.GetLookup()) != nullptr ? KXOK : KXERR;
}

std::string WzTestFreshConfigFile(const wchar_t *(*fileName)(void))
{
    // The directory is initialised before the flag whose initialiser uses its path; both run on
    // the first call only and last until the program exits.
    static const KxTestDir dir;
    static const bool overridden = [] {
        KxWString wide;
        wide.SetUTF8String(dir.Path().c_str());
        WzOverrideUserConfigDir(wide.Txt());
        return true;
    }();
    (void)overridden;
    // Must follow the override above, since fileName() may build and keep its path at this very
    // call.
    const std::string path = KxWString(fileName()).GetUTF8String().Txt();
    std::error_code ignored;
    // The overload with an error code does not throw, and a path that does not exist is no error,
    // so the first call for a file works like later ones.
    std::filesystem::remove_all(path, ignored);
    return path;
}
