// The choosers' work: the field list of a set-up dialog refilled from its search box over a
// catalogue of 1,000 field names, as each typed character does (the names filtered by the
// search words, upper-cased, every word a substring; the list's entries replaced, each label
// rendered with the built-in font; the selection kept), which should stay well below a frame;
// one frame of the aircraft chooser with its preview of a sample type under the software
// renderer (the type's property, model and store shapes copied, shadow maps, two passes);
// one keystroke of the list chooser's search over 10,000 entries, narrowing the entries on
// show by a typed character or widening them from every stored text after a backspace;
// and one frame of the new-flight dialog and of a mission dialog with both their previews,
// the field from above and the player's aircraft.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/wzflightconfig.h"
#include "dialogs/wzchoose.h"
#include "dialogs/wzguichooseaircraft.h"
#include "dialogs/wzguidialogwithfieldandaircraft.h"
#include "dialogs/wzguimissiondialogs.h"
#include "dialogs/wzguinewflightdialogclass.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "render/kxglslsharedrenderer.h"
#include "render/wzopengl.h"
#include "sim/wznewflightdialoginfo.h"
#include "sim/wzworld.h"
#include "weapon/wzweaponholder.h"

namespace {

const int nField = 1000;

// A catalogue of names "<side>_<kind>_<n>" (EAST, WEST, NORTH, SOUTH; AIRBASE, HARBOUR,
// STRIP, FIELD), without files: the list needs the names only.
WzWorld &Catalogue(void)
{
    static WzWorld world;
    if (world.GetNumFieldTemplate() == 0) {
        const char *const side[] = {"EAST", "WEST", "NORTH", "SOUTH"};
        const char *const kind[] = {"AIRBASE", "HARBOUR", "STRIP", "FIELD"};
        for (int i = 0; i < nField; ++i) {
            const std::string name = std::string(side[i % 4]) + "_" + kind[(i / 4) % 4] + "_" + std::to_string(i);
            world.LoadFieldTemplate(L".", name.c_str(), "scenery/none.fld", "scenery/none.stp", "", KXFALSE);
        }
    }
    return world;
}

class FieldListDialog : public WzGuiDialogWithFieldAndAircraft {
public:
    FieldListDialog()
    {
        list = AddEmptyListBox(0, 0, "Field", 12, 32, KXTRUE);
        search = AddTextBox(0, 0, "Search", "", 32, KXTRUE);
    }
    WzGuiListBox *list;
    WzGuiTextBox *search;
};

void RefillFieldList(benchmark::State &state, const char *keyword)
{
    WzWorld &world = Catalogue();
    FieldListDialog dlg;
    dlg.PopulateFieldList(&world, dlg.list, "", KXFALSE);
    dlg.list->Select(42);  // NORTH_STRIP_42, which every filter below keeps
    dlg.search->SetText(keyword);
    for (auto _ : state) {
        dlg.ResetFieldListBySearchKeyword(&world, dlg.list, dlg.search, KXFALSE);
        benchmark::DoNotOptimize(dlg.list->GetNumChoice());
    }
    state.counters["listed"] = dlg.list->GetNumChoice();
}

void BM_FieldRefillAllNames(benchmark::State &state)
{
    RefillFieldList(state, "");
}
BENCHMARK(BM_FieldRefillAllNames)->Unit(benchmark::kMillisecond);

void BM_FieldRefillOneWord(benchmark::State &state)
{
    RefillFieldList(state, "north");
}
BENCHMARK(BM_FieldRefillOneWord)->Unit(benchmark::kMillisecond);

void BM_FieldRefillTwoWords(benchmark::State &state)
{
    RefillFieldList(state, "north, strip");
}
BENCHMARK(BM_FieldRefillTwoWords)->Unit(benchmark::kMillisecond);

// A chooser of 10,000 entries "<n> <side>_<kind>" in search mode with the search text "s":
// the keystroke is timed, the key that undoes it is not.
const int nChooseEntry = 10000;

void ChooseSearchKeystroke(benchmark::State &state, KXBOOL timeTheBackspace)
{
    const char *const side[] = {"EAST", "WEST", "NORTH", "SOUTH"};
    const char *const kind[] = {"AIRBASE", "HARBOUR", "STRIP", "FIELD"};
    WzChoose choose(16);
    for (int i = 0; i < nChooseEntry; ++i) {
        const std::string text = std::to_string(i) + " " + side[i % 4] + "_" + kind[(i / 4) % 4];
        choose.AddChoice(text.c_str());
    }
    choose.searchMode = 1;
    choose.KeyIn(0, 's');  // most entries hold an S; "ST" narrows them further
    for (auto _ : state) {
        if (timeTheBackspace == KXTRUE) {
            state.PauseTiming();
            choose.KeyIn(0, 't');
            state.ResumeTiming();
            choose.KeyIn(WZKEY_BS, 0);
        } else {
            choose.KeyIn(0, 't');
            state.PauseTiming();
            choose.KeyIn(WZKEY_BS, 0);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(choose.GetNumChoice());
    }
    state.counters["listed"] = choose.GetNumChoice();
}

void BM_ChooseSearchNarrowByTypedCharacter(benchmark::State &state)
{
    ChooseSearchKeystroke(state, KXFALSE);
}
BENCHMARK(BM_ChooseSearchNarrowByTypedCharacter)->Unit(benchmark::kMicrosecond);

void BM_ChooseSearchWidenByBackspace(benchmark::State &state)
{
    ChooseSearchKeystroke(state, KXTRUE);
}
BENCHMARK(BM_ChooseSearchWidenByBackspace)->Unit(benchmark::kMicrosecond);

// The sample catalogue (aircraft, fields, ground objects) in a window of 1024 by 640 pixels
// with the shared renderers and the store shapes.
WzWorld &SampleWorld(void)
{
    static WzWorld world;
    static bool ready = false;
    if (!ready) {
        if (chdir(KX_SOURCE_DIR "/runtime") != 0) {
            abort();
        }
        WzOpenWindow(0, 0, 1024, 640, true, "Chooser benchmark");
        KxGLSLCreateSharedRenderer();
        WzWeaponHolder::LoadMissilePattern();
        WzWorld::InitializationOption opt;
        opt.airplaneFromProgramDir = opt.fieldFromProgramDir = opt.groundFromProgramDir = KXTRUE;
        world.LoadTemplate(opt);
        ready = true;
    }
    return world;
}

// One frame of a dialog as the canvas draws it, waited for.
void DialogFrame(const WzGuiDialog &dlg)
{
    WzSet2DDrawing();
    dlg.Show(nullptr);
    glFinish();
}

// The chooser showing the F-16.
struct SampleChooser {
    WzGuiChooseAircraft dlg;

    SampleChooser()
    {
        dlg.Create(&SampleWorld(), WzGuiChooseAircraftOption(), 1);
        dlg.SetDefault("F-16_FIGHTING_FALCON");
        DialogFrame(dlg);  // the first frame loads the model and makes the shaders and shadow maps
    }
};

void BM_AircraftChooserFrameWithPreview(benchmark::State &state)
{
    static SampleChooser sample;
    for (auto _ : state) {
        DialogFrame(sample.dlg);
    }
}
BENCHMARK(BM_AircraftChooserFrameWithPreview)->Unit(benchmark::kMillisecond);

// The settings of the set-up dialogs' frames: AOMORI and the F-16.
WzFlightConfig SampleSettings(void)
{
    WzFlightConfig cfg;
    cfg.defField.Set("AOMORI");
    cfg.defAirplane.Set("F-16_FIGHTING_FALCON");
    return cfg;
}

// Frames of a sample dialog, made once and drawn once untimed: that first frame makes the
// field's textures and the aircraft's model.
template <class Sample>
void TimeSampleDialogFrames(benchmark::State &state)
{
    static Sample sample;
    static const int untimedFrame = (DialogFrame(sample.dlg), 0);
    (void)untimedFrame;
    for (auto _ : state) {
        DialogFrame(sample.dlg);
    }
}

// The new-flight dialog with the F-16 and its standard stores: the top-down picture of the
// field with the start cross, the lit aircraft at its fixed distance, then the items.
struct SampleNewFlight {
    WzGuiNewFlightDialogClass dlg;

    SampleNewFlight()
    {
        WzNewFlightDialogInfo info;
        info.SetFromConfig(SampleWorld(), SampleSettings());
        dlg.Make(&SampleWorld());
        dlg.InitializeDialog(&SampleWorld(), info);
    }
};

void BM_NewFlightDialogFrameWithPreviews(benchmark::State &state)
{
    TimeSampleDialogFrames<SampleNewFlight>(state);
}
BENCHMARK(BM_NewFlightDialogFrameWithPreviews)->Unit(benchmark::kMillisecond);

// The endurance dialog, the mission dialogs' frame: the field from above over the whole
// window, the lit aircraft with its stores at its fixed distance, then the items.
struct SampleMissionDialog {
    WzGuiEnduranceModeDialog dlg;

    SampleMissionDialog()
    {
        dlg.Make(&SampleWorld(), 1);
        dlg.Initialize(&SampleWorld(), SampleSettings());
    }
};

void BM_MissionDialogFrameWithPreviews(benchmark::State &state)
{
    TimeSampleDialogFrames<SampleMissionDialog>(state);
}
BENCHMARK(BM_MissionDialogFrameWithPreviews)->Unit(benchmark::kMillisecond);

}  // namespace
