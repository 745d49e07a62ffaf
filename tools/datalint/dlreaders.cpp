// The readers kx_datalint drives, in the order the simulator meets the files: the
// catalogue's lists, the aircraft and ground types with their models, carrier and panel
// files, the files the program names itself, the fields placed in a world, the flight
// files, the language files.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/wzflightcontrol.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextresource.h"
#include "cockpit/wzinstrumentpanel.h"
#include "image/kxbitmap.h"
#include "menu/wzguiselectmissiondialog.h"
#include "platform/wzfilelist.h"
#include "render/wzvisual.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "tools/datalint/dllint.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzgroundproperty.h"
#include "weapon/wzweaponholder.h"
#include "world/wzairplane.h"
#include "world/wztemplatefile.h"

namespace {

namespace fs = std::filesystem;

std::string Narrow(const wchar_t *text)
{
    // A null name becomes "", which Name and Relative treat as no file.
    return text != nullptr ? KxWString(text).GetUTF8String().Txt() : "";
}

KxWString Wide(const std::string &text)
{
    // Callers pass Wide(...).Txt() straight into a call: the temporary lives until the end of that
    // full expression, so the pointer must not be kept longer.
    KxWString wide;
    wide.SetUTF8String(text.c_str());
    return wide;
}

// The files of a folder of the program directory with a prefix and an extension, as the
// simulator searches them, relative to the program directory.
std::vector<std::string> Search(const char *folder, const wchar_t *prefix, const wchar_t *ext)
{
    std::vector<std::string> found;
    KxArray<KxWString> files;
    if (WzFindFileList(files, Wide(folder).Txt(), prefix, ext) == KXOK) {
        for (const KxWString &file : files) {
            // The folder is put in front, so "a.krv" found in "mission" becomes "mission/a.krv",
            // the spelling that the set of named files uses. A failed search gives an empty list.
            found.push_back(std::string(folder) + "/" + Narrow(file.Txt()));
        }
    }
    return found;
}

// The words of every line of a list file, split as the catalogue splits them.
std::vector<std::vector<std::string>> ListLines(const std::string &list)
{
    std::vector<std::vector<std::string>> lines;
    // The path is relative, so this works only while the working directory is the program
    // directory.
    FILE *fp = fopen(list.c_str(), "r");
    if (fp == nullptr) {
        return lines;
    }
    KxString line;
    KxArray<KxString> words;
    while (line.Fgets(fp) != nullptr) {
        line.Arguments(words, " \t", ",");
        std::vector<std::string> row;
        for (const KxString &word : words) {
            row.push_back(word.Txt());
        }
        // Shorter lines are dropped, and ReadCatalogue relies on it: it uses words[0] and words[2]
        // without a check of its own.
        if (row.size() >= 3) {
            lines.push_back(row);
        }
    }
    fclose(fp);
    return lines;
}

// The catalogue's three kinds of list, with the words of a line that are file names.
struct ListKind {
    const char *folder;
    const wchar_t *prefix;
    // The loader to call; ReadCatalogue also compares this pointer to tell the kinds apart.
    KXRESULT (WzWorld::*load)(const wchar_t *, const wchar_t *, const wchar_t *, const wchar_t *);
    size_t firstFile, lastFile;  // word indices, inclusive
};

// In a scenery line word 0 is the field's name, so files are looked for in words 1 to 3; in the
// other two kinds word 0 is a file itself.
const ListKind listKinds[] = {
    {"aircraft", L"air", &WzWorld::LoadAirplaneTemplateList, 0, 4},
    {"ground", L"gro", &WzWorld::LoadGroundTemplateList, 0, 4},
    {"scenery", L"sce", &WzWorld::LoadFieldTemplateList, 1, 3},
};

// The four name lines that begin a carrier file (deck, arrester and catapult meshes, bridge model).
std::vector<std::string> CarrierNames(const std::string &car)
{
    std::vector<std::string> names;
    FILE *fp = fopen(car.c_str(), "r");
    if (fp == nullptr) {
        return names;
    }
    KxString line;
    KxArray<KxString> words;
    // Only the first word of a line counts, and lines without words do not use up one of the four
    // places. A short file gives fewer names.
    while (names.size() < 4 && line.Fgets(fp) != nullptr) {
        line.Arguments(words, " \t", "");
        if (words.GetN() > 0) {
            names.push_back(words[0].Txt());
        }
    }
    fclose(fp);
    return names;
}

}  // namespace

void KxDataLint::ReadCatalogue(void)
{
    // Each kind is loaded into the world first. Its lists are then read a second time as plain
    // words, to mark the files they name and to keep the names that ReadGround and ReadFields
    // need.
    for (const ListKind &kind : listKinds) {
        const std::vector<std::string> lists = Search(kind.folder, kind.prefix, L"lst");
        // One load call reads all lists of a kind, so its messages can be pinned to a file only
        // when there is exactly one. With none or several the label is the pattern, such as
        // "aircraft/air*.lst".
        const std::string label = lists.size() == 1 ? lists[0] : std::string(kind.folder) + "/" + Narrow(kind.prefix) + "*.lst";
        Read(label, [&] { return (world->*kind.load)(L".", Wide(kind.folder).Txt(), kind.prefix, L"lst") == KXOK; });
        for (const std::string &list : lists) {
            named.insert(list);
            for (const std::vector<std::string> &words : ListLines(list)) {
                // Both bounds are needed: a ground line of three words is checked at 0, 1 and 2,
                // though lastFile is 4.
                for (size_t i = kind.firstFile; i <= kind.lastFile && i < words.size(); ++i) {
                    // This word may stand in a file's place and is not looked up as one.
                    if (words[i] != "AIRRACE") {
                        Name(list, words[i]);
                    }
                }
                if (kind.load == &WzWorld::LoadGroundTemplateList) {
                    groundDefinitions.push_back(words[0]);
                } else if (kind.load == &WzWorld::LoadFieldTemplateList) {
                    // Keyed by the field's name, under which ReadFields looks it up; a later line
                    // for the same field replaces an earlier one.
                    fieldStartFiles[words[0]] = words[2];
                }
            }
        }
    }
}

void KxDataLint::ReadAircraft(void)
{
    for (int i = 0; i < world->GetNumAirplaneTemplate(); ++i) {
        const WzAirplaneTemplate *tmpl = world->GetAirplaneTemplate(world->GetAirplaneTemplateName(i));
        if (tmpl == nullptr) {
            continue;
        }
        const std::string dat = Relative(Narrow(tmpl->GetPropFileName()));
        const WzAirplaneProperty *prop = nullptr;
        // GetProperty is called inside the reader so that what it prints is charged to this
        // definition file. The pointer is captured by reference and used further down.
        Read(dat, [&] { return (prop = tmpl->GetProperty()) != nullptr; });
        // The load is passed as a function, so that it runs inside Read and not before it. Unlike
        // ReadModel, this marks no file as named and goes through the template's own getters.
        const auto readModel = [&](const wchar_t *path, const std::function<WzVisualDnm(void)> &load) {
            const std::string file = Relative(Narrow(path));
            // insert(...).second is true only the first time, so a model that several types share
            // is read once.
            if (!file.empty() && modelsRead.insert(file).second) {
                Read(file, [&] { return load().HasModel() == KXTRUE; });
            }
        };
        readModel(tmpl->GetVisualFileName(), [&] { return tmpl->GetVisual(); });
        readModel(tmpl->GetCockpitFileName(), [&] { return tmpl->GetCockpit(); });
        readModel(tmpl->GetLodFileName(), [&] { return tmpl->GetLod(); });
        const std::string collision = Relative(Narrow(tmpl->GetCollisionFileName()));
        // The set is shared with ReadGround, so a shell used by both an aircraft and a ground type
        // is read once.
        if (!collision.empty() && shellsRead.insert(collision).second) {
            Read(collision, [&] { return tmpl->GetCollision() != nullptr; });
        }
        // Read has already recorded the failure, and the names below can only come from the
        // definition.
        if (prop == nullptr) {
            continue;
        }
        for (int kind = 0; kind < WzAirplaneProperty::numWeaponShapeKind; ++kind) {
            for (int form = 0; form < 2; ++form) {
                // Shape files that are not set come out as "" and are passed over by Name without
                // a finding.
                ReadModel(dat, Narrow(prop->GetWeaponShapeFile(kind, form).Txt()));
            }
        }
        const std::string panel = Narrow(prop->GetInstPanelFileName().Txt());
        // Name goes first, so a missing panel gives one finding and LoadIsp is not tried on it. A
        // panel shared by several aircraft is read again for each, but Find keeps equal findings
        // once.
        if (Name(dat, panel)) {
            Read(Relative(panel), [&] {
                WzInstrumentPanel reader;
                return reader.LoadIsp(Wide(panel).Txt()) == KXOK;
            });
        }
    }
}

void KxDataLint::ReadGround(void)
{
    for (const std::string &dat : groundDefinitions) {
        // A missing or outside definition was already reported by ReadCatalogue against its list,
        // so it is skipped here.
        if (!Relative(dat).empty() && fs::is_regular_file(dat)) {
            Read(Relative(dat), [&] {
                WzGroundProperty reader;
                // An output that LoadProperty requires; the carrier file is taken from the
                // template in the loop below.
                KxWString carrierFile;
                return reader.LoadProperty(Wide(dat).Txt(), carrierFile) == KXOK;
            });
        }
    }
    for (int i = 0; i < world->GetNumGroundTemplate(); ++i) {
        WzWorld::GroundTemplateItem *item = world->FindGroundTemplate(world->GetGroundTemplateName(i));
        if (item == nullptr) {
            continue;
        }
        const WzGroundTemplate &tmpl = item->value;
        for (const wchar_t *model : {tmpl.GetVisualFileName(), tmpl.GetLodFileName(), tmpl.GetCockpitFileName()}) {
            // A missing model is reported against the type's visual file, whichever of the three
            // it is. Empty names are skipped, and a model met before is not read again.
            ReadModel(Narrow(tmpl.GetVisualFileName()), Narrow(model));
        }
        const std::string collision = Relative(Narrow(tmpl.GetCollisionFileName()));
        if (!collision.empty() && shellsRead.insert(collision).second) {
            Read(collision, [&] {
                WzVisualSrf shell;
                return WzLoadCollisionShell(shell, tmpl.GetCollisionFileName(), tmpl.GetRawCollisionFileName()) == KXOK;
            });
        }
        const std::string car = Narrow(tmpl.GetAircraftCarrierFileName());
        // The namer here is the type's identifier, so a finding about a missing carrier file
        // begins with that and not with a path.
        if (!car.empty() && Name(tmpl.GetProperty().GetIdentifier(), car)) {
            Read(Relative(car), [&] {
                WzAircraftCarrierProperty reader;
                return reader.LoadAircraftCarrier(L".", Wide(car).Txt()) == KXOK;
            });
            const std::vector<std::string> names = CarrierNames(car);
            const std::string folder = fs::path(car).parent_path().generic_string();
            for (size_t k = 0; k < names.size(); ++k) {
                // Names in a carrier file are relative to its own folder: "deck.srf" in
                // "ground/ship.car" is looked for as "ground/deck.srf".
                const std::string name = folder.empty() ? names[k] : folder + "/" + names[k];
                if (k == 3) {
                    ReadModel(Relative(car), name);  // the bridge model, which the carrier's reader may do without
                } else {
                    // The first three names are only marked and checked for existence here.
                    Name(Relative(car), name);
                }
            }
        }
    }
}

void KxDataLint::ReadFixedNames(void)
{
    // These tables end at the first null entry. The program itself names the files, so "karvelon"
    // stands as the namer in findings.
    for (int i = 0; WzWeaponHolder::GetMissilePatternFile(i) != nullptr; ++i) {
        ReadModel("karvelon", Narrow(WzWeaponHolder::GetMissilePatternFile(i)));
    }
    ReadModel("karvelon", Narrow(WzFlightViews::genericCockpitFile));
    for (int i = 0; WzFlightControl::GetJoystickPolygonModelFile(i) != nullptr; ++i) {
        ReadModel("karvelon", Narrow(WzFlightControl::GetJoystickPolygonModelFile(i)));
    }
    for (const std::string &picture : Search("misc", L"", L"png")) {
        // Being a PNG in this folder is enough to count as named; other files in it still need
        // something that names them.
        named.insert(picture);
        Read(picture, [&] {
            KxBitmap reader;
            return reader.LoadPng(picture.c_str()) == KXOK;
        });
    }
}

void KxDataLint::ReadFields(void)
{
    // The first aircraft type stands in for all of them when start positions are tried. Without
    // any type the fields are still placed, but no position is tested.
    const char *airplaneType = world->GetAirplaneTemplateName(0);
    for (int i = 0; i < world->GetNumFieldTemplate(); ++i) {
        const char *name = world->GetFieldTemplateName(i);
        WzWorld::FieldTemplateItem *item = world->FindFieldTemplate(name);
        if (item == nullptr) {
            continue;
        }
        const std::string fld = Relative(Narrow(item->value.GetVisualFileName()));
        bool loaded = false;
        // A field is read in two steps, so that faults of its model are charged to the field file
        // and faults of its placing to the start-position file.
        Read(fld, [&] {
            loaded = world->PrepareFieldVisual(item) == 1;
            if (!loaded) {
                // The world keeps its reason as a message instead of printing it. Printing it here
                // lets the recorder catch it, and Read then reports the reason and not just a
                // silent failure.
                KxErrOut("%s\n", Narrow(world->GetLastErrorMessage()).c_str());
            }
            return loaded;
        });
        if (!loaded) {
            continue;
        }
        // A field without an entry from the lists has its placing reported against the field file.
        const std::string stp = fieldStartFiles.count(name) != 0 ? Relative(fieldStartFiles[name]) : fld;
        Read(stp, [&] {
            // Ends whatever simulation is left, so that the field is placed in a freshly prepared
            // one.
            world->TerminateSimulation();
            if (world->PrepareSimulation() != KXOK || world->AddField(nullptr, name, KxVec3(0.0, 0.0, 0.0), KxAtt3(), KXTRUE, KXTRUE, 0xffffffffu) == nullptr) {
                return false;
            }
            WzAirplane *air = airplaneType != nullptr ? static_cast<WzAirplane *>(world->AddAirplane(airplaneType, KXFALSE, 0)) : nullptr;
            KxString start;
            bool settled = true;
            // The positions are numbered from 0, and the loop ends at the first number that has no
            // name. A position that cannot be taken does not stop it, so one run reports every bad
            // one.
            for (int n = 0; air != nullptr && world->GetFieldStartPositionName(start, name, n) == KXOK; ++n) {
                if (world->SettleAirplane(air, start.Txt()) != KXOK) {
                    KxErrOut("the start position %s cannot be taken\n", start.Txt());
                    settled = false;
                }
            }
            return settled;
        });
        world->TerminateSimulation();
    }
}

void KxDataLint::ReadFlights(void)
{
    std::vector<std::string> flights;
    for (int i = 0; i < world->GetNumFieldTemplate(); ++i) {
        const WzWorld::FieldTemplateItem *item = world->FindFieldTemplate(world->GetFieldTemplateName(i));
        const std::string krv = item != nullptr ? Relative(Narrow(item->value.GetKrvFileName())) : "";
        // Several fields may share one flight file, which is read once. Relative gives "." for a
        // name that resolves to the program directory itself, which is no flight file.
        if (!krv.empty() && krv != "." && std::find(flights.begin(), flights.end(), krv) == flights.end()) {
            flights.push_back(krv);
        }
    }
    const std::vector<std::string> missions = Search("mission", L"", L"krv");
    flights.insert(flights.end(), missions.begin(), missions.end());
    // These paths were made absolute in the constructor, so they still hold after the change of
    // working directory.
    flights.insert(flights.end(), extraFlights.begin(), extraFlights.end());
    for (const std::string &flight : flights) {
        Read(flight, [&] { return world->Load(Wide(flight).Txt()) == KXOK; });
        // Clears the world, so that the objects of one flight are not there when the next is
        // loaded.
        world->TerminateSimulation();
    }
    // Missions are read a second time through the selection dialog's title reader. The fields' own
    // flights and the extra ones are left out, so they need no title.
    for (const std::string &mission : missions) {
        named.insert(mission);
        Read(mission, [&] {
            FILE *fp = fopen(mission.c_str(), "r");
            if (fp == nullptr) {
                return false;
            }
            KxWString title;
            KXBOOL found = KXFALSE;
            {
                // The inner block ends the stream's life before fclose closes the file under it.
                KxTextFileInputStream in(fp);
                found = WzGuiSelectMissionDialog::ReadMissionTitle(in, title);
            }
            fclose(fp);
            if (found != KXTRUE) {
                KxErrOut("no SIMTITLE line with a title in its first %d lines\n", WzGuiSelectMissionDialog::titleLineLimit);
            }
            return found == KXTRUE;
        });
    }
}

void KxDataLint::ReadLanguages(void)
{
    for (const std::string &language : Search("language", L"", L"uitxt")) {
        // A language file counts as named by being in the folder with this extension.
        named.insert(language);
        Read(language, [&] {
            KxTextResource reader;
            return reader.LoadFile(language.c_str()) == KXOK;
        });
    }
}

void KxDataLint::ReadModel(const std::string &namer, const std::string &file)
{
    // The order matters: a missing file fails in Name before it can enter modelsRead, so each
    // namer gets a finding of its own. A file read before is still marked as named, but not loaded
    // again.
    if (!Name(namer, file) || !modelsRead.insert(Relative(file)).second) {
        return;
    }
    Read(Relative(file), [&] {
        WzVisualDnm reader;
        // A load that succeeds but leaves no model counts as a failure too.
        return reader.Load(Wide(file).Txt()) == KXOK && reader.HasModel() == KXTRUE;
    });
}
