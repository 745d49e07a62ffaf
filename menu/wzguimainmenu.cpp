/*
 * Builds the pull-down menu bar of the main canvas and keeps its list of recent files. Make adds
 * the columns from left to right, and most items get a callback that calls a member function of
 * the canvas with the item itself. The Help items have no such callback: their pointers are
 * stored, and OnSelectMenuItem compares the chosen item with them. The recent-file list lives in
 * memory, is read from its file when the File column is built, and is written back after a path is
 * added. The canvas pointer must be set before Make, because the callbacks copy it then.
 */
#include "menu/wzguimainmenu.h"

#include <cerrno>
#include <cstring>

#include "app/shared/wzfilename.h"
#include "app/wzapplyoption.h"
#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextoutputstream.h"
#include "app/wzhelp.h"
#include "menu/wzguimaincanvas.h"
#include "os/kxfileio.h"
#include "platform/wzkeycode.h"
#include "platform/wzmouse.h"

WzGuiMainMenu::~WzGuiMainMenu() = default;

namespace {

using Command = void (WzGuiMainCanvas::*)(WzGuiPopUpMenuItem *);

// A command item that calls the canvas's member with itself.
void BindCommand(WzGuiPopUpMenuItem *item, WzGuiMainCanvas *canvas, Command command)
{
    // A null item is ignored, so callers can pass the result of AddTextItem straight in without a
    // test of their own.
    if (item != nullptr) {
        // The callback holds copies of the bare pointers, so the canvas and the item must live as
        // long as it can be called. A canvas set on the menu later does not reach items that are
        // already bound; they keep the one from the time of binding.
        item->callBackFunc = [canvas, item, command]() {
            if (canvas != nullptr) {
                (canvas->*command)(item);
            }
        };
    }
}

// A command item of a column's table; a null ident gives none.
struct CommandItem {
    // Turned into a number by the menu's MakeIdent, which lets scripts and other code name the
    // item without its label.
    const char *ident;
    // The key that chooses the item while its column is open; 0 where an item has none.
    int key;
    const char *textKey;
    const wchar_t *fallback;
    Command command;
};

// Adds the rows in table order, which is therefore the order on the screen. N is deduced from the
// array, so a row can be added to a table without changing a count. As a free function it needs
// the menu passed in, for its MakeIdent and its canvas.
template <size_t N>
void AddCommandItems(WzGuiPopUpMenu &column, WzGuiMainMenu &menu, const CommandItem (&items)[N])
{
    for (const CommandItem &item : items) {
        const int ident = (item.ident != nullptr ? menu.MakeIdent(item.ident) : 0);
        BindCommand(column.AddTextItem(ident, item.key, WzWTextOf(item.textKey, item.fallback).Txt(), nullptr, nullptr), menu.canvas, item.command);
    }
}

// A top-level item of the bar with its column; null when either cannot be made.
WzGuiPopUpMenu *AddColumn(WzGuiPopUpMenu &bar, int key, const char *textKey, const wchar_t *fallback)
{
    // Top-level items carry no ident and no command; choosing one is only a way into its column.
    WzGuiPopUpMenuItem *const item = bar.AddTextItem(0, key, WzWTextOf(textKey, fallback).Txt(), nullptr, nullptr);
    return item != nullptr ? item->AddSubMenu() : nullptr;
}

}  // namespace

// Each column is built on its own: if one cannot be made, its items are missing but the following
// columns are still added. The order of the calls is the order on the bar.
void WzGuiMainMenu::Make(void)
{
    SetIsPullDownMenu(KXTRUE);
    // Pointers from an earlier build are dropped before anything is added. The functions that set
    // them again run only when their parent columns could be made, so without this a failed column
    // would leave pointers to old items behind.
    recentFileSubMenu = nullptr;
    // Cleared here and not in MakeAerobaticsMenu, because that function is reached only when the
    // Option, Auto Demo and Aerobatics menus have all been made. AcroTypeOf can then trust that a
    // slot is either null or from this build.
    for (WzGuiPopUpMenuItem *&item : acroItem) {
        item = nullptr;
    }
    WzGuiPopUpMenu *const fileMenu = AddColumn(*this, WZKEY_F, "menu/fileMenu", L"File(F)");
    if (fileMenu != nullptr) {
        MakeFileMenu(*fileMenu);
    }
    WzGuiPopUpMenu *const simMenu = AddColumn(*this, WZKEY_S, "menu/simulationMenu", L"Simulation(S)");
    if (simMenu != nullptr) {
        MakeSimulationMenu(*simMenu);
    }
    WzGuiPopUpMenu *const optionMenu = AddColumn(*this, WZKEY_O, "menu/optionMenu", L"Option(O)");
    if (optionMenu != nullptr) {
        MakeOptionMenu(*optionMenu);
    }
    WzGuiPopUpMenu *const networkMenu = AddColumn(*this, WZKEY_N, "menu/networkMenu", L"Network(N)");
    if (networkMenu != nullptr) {
        MakeNetworkMenu(*networkMenu);
    }
    WzGuiPopUpMenu *const utilMenu = AddColumn(*this, WZKEY_U, "menu/flightRecUtilMenu", L"Flight Record Utility (U)");
    if (utilMenu != nullptr) {
        MakeFlightRecordUtilityMenu(*utilMenu);
    }
    // Called without a test because it adds its own top-level item and makes its own check.
    MakeHelpMenu();
}

void WzGuiMainMenu::MakeFileMenu(WzGuiPopUpMenu &column)
{
    const struct {
        const char *ident;  // null: none
        int key;
        const char *textKey;
        const wchar_t *fallback;
        Command command;
    } items[] = {
        {nullptr, WZKEY_O, "menu/file-Open", L"Open Flight (O)", &WzGuiMainCanvas::File_Open},
        {nullptr, WZKEY_S, "menu/file-Save", L"Save Flight (S)", &WzGuiMainCanvas::File_Save},
        {nullptr, WZKEY_M, "menu/file-OpenMission", L"Open Mission (M)", &WzGuiMainCanvas::File_OpenMission},
        {nullptr, WZKEY_V, "menu/file-OpenPrevFlight", L"Open Previous Mission (V)", &WzGuiMainCanvas::File_OpenPrevFlight},
        {nullptr, WZKEY_C, "menu/file-Close", L"Close Flight (C)", &WzGuiMainCanvas::File_CloseFlight},
        {"file/exit", WZKEY_X, "menu/file-Exit", L"Exit (X)", &WzGuiMainCanvas::File_Exit},
    };
    for (const auto &item : items) {
        // Only Exit has an ident here; the other rows pass 0, so they are reached by key or mouse.
        const int ident = (item.ident != nullptr ? MakeIdent(item.ident) : 0);
        BindCommand(column.AddTextItem(ident, item.key, WzWTextOf(item.textKey, item.fallback).Txt(), nullptr, nullptr), canvas, item.command);
    }
    WzGuiPopUpMenuItem *const recent = column.AddTextItem(0, WZKEY_R, WzWTextOf("menu/file/recent", L"Recent Files").Txt(), nullptr, nullptr);
    if (recent != nullptr) {
        // The submenu must be stored before the refresh, since the rebuild at its end returns at
        // once while recentFileSubMenu is null. The refresh also reads the list file, so a newly
        // made menu shows what was last saved.
        recentFileSubMenu = recent->AddSubMenu();
        RefreshRecentlyUsedFileList();
    }
}

// The column is made in three parts: the four basic flight commands, the block from
// MakeMissionItems, then Air Racing Mode. Moving one of these calls moves the items on the screen.
void WzGuiMainMenu::MakeSimulationMenu(WzGuiPopUpMenu &column)
{
    BindCommand(column.AddTextItem(MakeIdent("sim/fly"), WZKEY_F, WzWTextOf("menu/simulation-Fly", L"Fly (F)").Txt(), nullptr, nullptr), canvas,
                &WzGuiMainCanvas::Sim_Fly);
    BindCommand(column.AddTextItem(MakeIdent("sim/retry"), WZKEY_V, WzWTextOf("menu/simulation-Retry", L"Retry Previous Flight (V)").Txt(), nullptr, nullptr),
                canvas, &WzGuiMainCanvas::Sim_Retry);
    BindCommand(column.AddTextItem(MakeIdent("sim/replay"), WZKEY_R, WzWTextOf("menu/simulation-Replay", L"Replay Flight Record (R)").Txt(), nullptr, nullptr),
                canvas, &WzGuiMainCanvas::Sim_ReplayRecord);
    BindCommand(column.AddTextItem(MakeIdent("sim/create"), WZKEY_C, WzWTextOf("menu/simulation-Create", L"Create New Flight (C)").Txt(), nullptr, nullptr),
                canvas, &WzGuiMainCanvas::Sim_CreateFlight);
    MakeMissionItems(column);
    // Key 0: this item has an ident but no shortcut key.
    BindCommand(column.AddTextItem(MakeIdent("sim/racing"), 0, WzWTextOf("menu/sim/racingmode", L"Air Racing Mode").Txt(), nullptr, nullptr), canvas,
                &WzGuiMainCanvas::Sim_RacingMode);
}

// The Landing Practice column comes between the start in a ground object and the missions.
void WzGuiMainMenu::MakeMissionItems(WzGuiPopUpMenu &column)
{
    // A table row like CommandItem, but the ident is required: the code below hands it to
    // MakeIdent without a null test.
    struct Item {
        const char *ident;
        int key;
        const char *textKey;
        const wchar_t *fallback;
        Command command;
    };
    // Two tables instead of one, because the Landing Practice item between them opens a submenu
    // and does not fit a row. The column gets these six items, then Landing Practice, then the
    // four of the second table.
    const Item before[] = {
        {"sim/env", WZKEY_D, "menu/simulation-DayNight", L"Select Day/Night (D)", &WzGuiMainCanvas::Sim_SelectDayOrNight},
        {"sim/disgnd", WZKEY_G, "menu/simulation-DisableGroundFire", L"Disable Ground Fire (G)", &WzGuiMainCanvas::Sim_DisableGroundFire},
        {"sim/aircomb", WZKEY_B, "menu/simulation-AirCombat", L"Create Air Combat (B)", &WzGuiMainCanvas::Sim_CreateAirCombat},
        {"sim/createg", WZKEY_G, "menu/simulation-CreateInGnd", L"Create Simulation in Ground Object(G)", &WzGuiMainCanvas::Sim_CreateInGroundObject},
        {"sim/selair", WZKEY_A, "menu/simulation-SelectAir", L"Select Airplane (A)", &WzGuiMainCanvas::Sim_ChooseAircraft},
        {"sim/selstp", WZKEY_T, "menu/simulation-SelectStp", L"Select Starting Position (T)", &WzGuiMainCanvas::Sim_ChooseStartPosition},
    };
    const Item after[] = {
        {"sim/endurance", WZKEY_E, "menu/simulation-Endurance", L"Fly Endurance Mode (E)", &WzGuiMainCanvas::Sim_EnduranceMode},
        {"sim/intercept", WZKEY_I, "menu/simulation-Intercept", L"Fly Intercept Mission (I)", &WzGuiMainCanvas::Sim_InterceptMission},
        {"sim/cas", WZKEY_S, "menu/simulation-CloseAirSupport", L"Fly Close Air Support Mission (S)", &WzGuiMainCanvas::Sim_CloseAirSupportMission},
        {"sim/gndtoair", WZKEY_A, "menu/simulation-AntiAirMission", L"Ground-To-Air Defense Mission (A)", &WzGuiMainCanvas::Sim_GroundToAirMission},
    };
    // Holds the column by reference, which is fine as the lambda is used only inside this call.
    const auto add = [this, &column](const Item &item) {
        BindCommand(column.AddTextItem(MakeIdent(item.ident), item.key, WzWTextOf(item.textKey, item.fallback).Txt(), nullptr, nullptr), canvas, item.command);
    };
    for (const Item &item : before) {
        add(item);
    }
    // Cleared before the submenu is tried, so that a failure below leaves null slots and no
    // pointers from an earlier build.
    for (WzGuiPopUpMenuItem *&item : landingPracticeItem) {
        item = nullptr;
    }
    WzGuiPopUpMenuItem *const landing =
        column.AddTextItem(0, WZKEY_L, WzWTextOf("menu/simulation-LdgPractice", L"Landing Practice (L)").Txt(), nullptr, nullptr);
    WzGuiPopUpMenu *const levels = (landing != nullptr ? landing->AddSubMenu() : nullptr);
    if (levels != nullptr) {
        MakeLandingPracticeMenu(*levels);
    }
    // Runs whether or not the submenu could be made; the missions do not depend on it.
    for (const Item &item : after) {
        add(item);
    }
}

// Reached by its keys only (1 to 9, then A to F): its items have no idents.
void WzGuiMainMenu::MakeLandingPracticeMenu(WzGuiPopUpMenu &column)
{
    // The array has numLandingPracticeLevel entries, the same constant as the loop below. Raising
    // the constant without adding a row would leave a zeroed row with a null label, while a row
    // too many does not compile.
    const struct {
        int key;
        const wchar_t *fallback;
    } levels[numLandingPracticeLevel] = {
        {WZKEY_1, L"LEVEL 1: Straight-In, Wind-Calm, Good Visibility (1)"},
        {WZKEY_2, L"LEVEL 2: Straight-In, Light-Wind, Good Visibility(2)"},
        {WZKEY_3, L"LEVEL 3: Dog-Leg, Wind-Calm, Good Visibility(3)"},
        {WZKEY_4, L"LEVEL 4: Base-Leg, Light-Wind, Good Visibility(4)"},
        {WZKEY_5, L"LEVEL 5: Base-Leg, Moderate-Wind, Good Visibility(5)"},
        {WZKEY_6, L"LEVEL 6: Base-Leg, Strong-Wind, Good Visibility(6)"},
        {WZKEY_7, L"LEVEL 7: Straight-In, Wind-Calm, Low Cloud(7)"},
        {WZKEY_8, L"LEVEL 8: Dog-Leg, Wind-Calm, Low Cloud(8)"},
        {WZKEY_9, L"LEVEL 9: Base-Leg, Wind-Calm, Low Cloud(9)"},
        {WZKEY_A, L"LEVEL10: Base-Leg, Light-Wind, Low Cloud(A)"},
        {WZKEY_B, L"LEVEL11: Base-Leg, Moderate-Wind, Low Cloud(B)"},
        {WZKEY_C, L"LEVEL12: Straigh-In, Wind-Calm, Low Visibility(C)"},
        {WZKEY_D, L"LEVEL13: Base-Leg, Wind-Calm, Low Visibility(D)"},
        {WZKEY_E, L"LEVEL14: Base-Leg, Moderate-Wind, Low Visibility(E)"},
        {WZKEY_F, L"LEVEL15: Base-Leg, Strong-Wind, Low Visibility+Low Cloud(F)"},
    };
    for (int i = 0; i < numLandingPracticeLevel; ++i) {
        KxString key;
        // The text key counts from 1 with two digits: index 0 gives "menu/simulation-Ldg-Level01",
        // and index 9 gives "menu/simulation-Ldg-Level10", the row with key A.
        key.Printf("menu/simulation-Ldg-Level%02d", i + 1);
        landingPracticeItem[i] = column.AddTextItem(0, levels[i].key, WzWTextOf(key.Txt(), levels[i].fallback).Txt(), nullptr, nullptr);
    }
    // All levels share one command. The item pointer passed to it is the only thing that differs
    // between them, so the position in landingPracticeItem is what tells the level.
    for (WzGuiPopUpMenuItem *item : landingPracticeItem) {
        BindCommand(item, canvas, &WzGuiMainCanvas::Sim_LandingPractice);
    }
}

void WzGuiMainMenu::MakeOptionMenu(WzGuiPopUpMenu &column)
{
    const CommandItem settings[] = {
        {"option/config", WZKEY_C, "menu/option-Config", L"Config (C)", &WzGuiMainCanvas::Option_Config},
        {"option/option", WZKEY_O, "menu/option-Option", L"Option (O)", &WzGuiMainCanvas::Option_Option},
        {"option/keyAssign", WZKEY_A, "menu/option-KeyAssign", L"Joystick/Key Assignments (A)", &WzGuiMainCanvas::Option_KeyAssign},
    };
    // These three have idents; Calibrate Joystick and Auto Demo below are added with ident 0.
    AddCommandItems(column, *this, settings);
    BindCommand(column.AddTextItem(0, WZKEY_J, WzWTextOf("menu/option-JoyCalib", L"Calibrate Joystick(J)").Txt(), nullptr, nullptr), canvas,
                &WzGuiMainCanvas::Option_CalibrateJoystick);
    WzGuiPopUpMenuItem *const autoDemo = column.AddTextItem(0, WZKEY_D, WzWTextOf("menu/autoDemoMenu", L"Auto Demo (D)").Txt(), nullptr, nullptr);
    // Auto Demo is a submenu inside this column, and Aerobatics is one more level inside that. A
    // failure at one level leaves out only what lies below it.
    WzGuiPopUpMenu *const autoDemoMenu = (autoDemo != nullptr ? autoDemo->AddSubMenu() : nullptr);
    if (autoDemoMenu != nullptr) {
        MakeAutoDemoMenu(*autoDemoMenu);
    }
}

void WzGuiMainMenu::MakeNetworkMenu(WzGuiPopUpMenu &column)
{
    const CommandItem items[] = {
        {"network/server", WZKEY_S, "menu/network-Server", L"Server (S)", &WzGuiMainCanvas::Net_StartServerMode},
        {"network/client", WZKEY_C, "menu/network-Client", L"Client (C)", &WzGuiMainCanvas::Net_StartClientMode},
        {"network/config", WZKEY_O, "menu/network-Config", L"Network Option (O)", &WzGuiMainCanvas::Net_Config},
    };
    // A flat column: each row is bound to its canvas command and nothing needs to be stored.
    AddCommandItems(column, *this, items);
}

void WzGuiMainMenu::MakeAutoDemoMenu(WzGuiPopUpMenu &column)
{
    // Aerobatics comes first and opens a submenu; the three single demos follow it even when that
    // submenu could not be made.
    WzGuiPopUpMenuItem *const acro = column.AddTextItem(0, WZKEY_A, WzWTextOf("menu/autoDemo-Acro", L"Aerobatics (A)").Txt(), nullptr, nullptr);
    WzGuiPopUpMenu *const acroMenu = (acro != nullptr ? acro->AddSubMenu() : nullptr);
    if (acroMenu != nullptr) {
        MakeAerobaticsMenu(*acroMenu);
    }
    const CommandItem demos[] = {
        {"demo/dogFight", WZKEY_D, "menu/autoDemo-DogFight", L"Dogfight (D)", &WzGuiMainCanvas::Option_DogFightDemo},
        {"demo/landing", WZKEY_L, "menu/autoDemo-Ldg", L"Landing (L)", &WzGuiMainCanvas::Option_LandingDemo},
        {"demo/carrierLanding", WZKEY_C, "menu/autoDemo-CarrierLdg", L"Carrier Landing (C)", &WzGuiMainCanvas::Option_CarrierLandingDemo},
    };
    AddCommandItems(column, *this, demos);
}

namespace {

// The Aerobatics items in menu order, which is not the manoeuvres' numeric order.
const struct AerobaticsItem {
    // Names the translated label; the fallback beside it is passed along with it to WzWTextOf.
    const char *textKey;
    const wchar_t *fallback;
    const char *ident;
    // The manoeuvre's number, which AcroTypeOf returns for the item. It is independent of the row:
    // the first row has 41, and the ninth has 29 between 7 and 8. Each number from 1 to 41 occurs
    // once, and 0 is not used, which leaves it free to mean "not found".
    int acroType;
} aerobaticsItems[WzGuiMainMenu::numAcroItem] = {
    {"menu/autodemo_acro_star_of_david", L"Star of David", "acro/starofdavid", 41},
    {"menu/autoDemo-Acro-CorkScrew", L"Cork Screw", "acro/corkscrew", 1},
    {"menu/autoDemo-Acro-SlowRoll", L"Slow Roll", "acro/slowroll", 2},
    {"menu/autoDemo-Acro-DeltaLoop", L"Delta Loop", "acro/deltaloop", 3},
    {"menu/autoDemo-Acro-DeltaRoll", L"Delta Roll", "acro/deltaroll", 4},
    {"menu/autoDemo-Acro-TightTurn", L"Tight Turn", "acro/steepTurn", 5},
    {"menu/autoDemo-Acro-360AndLoop", L"360 and Loop", "acro/360loop", 6},
    {"menu/autoDemo-Acro-BombBurstUpward4", L"Bomb Burst Upward (4 ship)", "acro/bombburst4", 7},
    {"menu/autoDemo-Acro-BombBurstUpward6", L"Bomb Burst Upward (6 ship)", "acro/bombburst6", 29},
    {"menu/autoDemo-Acro-ChangeOverTurn", L"Change Over Turn", "acro/chgoverturn", 8},
    {"menu/autoDemo-Acro-TrailToDiamondRoll", L"Trail to Diamond Roll", "acro/trailtodia", 9},
    {"menu/autoDemo-Acro-CubanEight", L"Cuban Eight", "acro/cuban8", 10},
    {"menu/autoDemo-Acro-DeltaLoopAndBonton", L"Delta Loop and Bonton", "acro/deltaloopbonton", 11},
    {"menu/autoDemo-Acro-BontonRoll", L"Bontol Roll", "acro/bonton", 12},
    {"menu/autoDemo-Acro-BombBurstDownward4", L"Bomb Burst Downward (4 ship)", "acro/downburst4", 13},
    {"menu/autoDemo-Acro-BombBurstDownward6", L"Bomb Burst Downward (6 ship)", "acro/downburst6", 14},
    {"menu/autoDemo-Acro-RainFall", L"Rail Fall", "acro/rainfall", 24},
    {"menu/autoDemo-Acro-RollingCombatPitch", L"Rolling Combat Pitch", "acro/rollingcombatpitch", 15},
    {"menu/autoDemo-Acro-DiamondTakeOff", L"Diamond Take Off", "acro/diatakeoff", 16},
    {"menu/autoDemo-Acro-ContinuousRoll", L"Continuous Roll", "acro/roll", 17},
    {"menu/autoDemo-Acro-RollOnTakeOffHalfCuban", L"Roll on Take Off and Half Cuban", "acro/rollontakeoff", 18},
    {"menu/autoDemo-Acro-TackCrossVertRoll", L"Tack Cross and Vertical Climb Roll", "acro/tackcross", 19},
    {"menu/autoDemo-Acro-BigHeart", L"Big Heart", "acro/bigheart", 20},
    {"menu/autoDemo-Acro-LevelBreak", L"Level Break", "acro/levelbreak", 21},
    {"menu/autoDemo-Acro-RollBackToArrowhead", L"Roll Back to Arrowhead", "acro/rollbackarwhead", 22},
    {"menu/autoDemo-Acro-PitchUpBreak", L"Pitch Up Break", "acro/pitchupbreak", 23},
    {"menu/autoDemo-Acro-RockWingGearDown", L"Rock Wing (Gear Down)", "acro/rockwinggear", 26},
    {"menu/autoDemo-Acro-RockWingClean", L"Rock Wing (Clean)", "acro/rockwing", 25},
    {"menu/autoDemo-Acro-LetterEight", L"Letter Eight", "acro/letter8", 27},
    {"menu/autoDemo-Acro-StarCross", L"Star Cross", "acro/starcross", 28},
    {"menu/autoDemo-Acro-LevelOpener", L"Level Opener", "acro/levelopener", 30},
    {"menu/autoDemo-Acro-FormBreak", L"Formation Break", "acro/formationbreak", 31},
    {"menu/autoDemo-Acro-LineAbreastRoll", L"Line Abreast Roll", "acro/lineabreastroll", 33},
    {"menu/autoDemo-Acro-LineAbreastLoop", L"Line Abreast Loop", "acro/lineabreastloop", 32},
    {"menu/autoDemo-Acro-DoubleFarvel", L"Double Farvel", "acro/doublefarvel", 34},
    {"menu/autoDemo-Acro-Dia9ToSwan", L"Diamond 9 to Swan Bend", "acro/dia9toswan", 35},
    {"menu/autoDemo-Acro-SwanToApolloRoll", L"Swan to Apollo Roll", "acro/swantoapollo", 36},
    {"menu/autoDemo-Acro-LancasterTo5-4Split", L"Lancaster to 5-4 Split", "acro/lancastersplit", 37},
    {"menu/autoDemo-Acro-ChampaignSplit", L"Champaign Split", "acro/champaignsplit", 38},
    {"menu/autoDemo-Acro-VixenBreak", L"Vixen Break", "acro/vixenbreak", 39},
    {"menu/autoDemo-Acro-BigBattleToShortDiaLoop", L"Big Battle to Short Diamond Loop", "acro/bigbattletodia", 40},
};

}  // namespace

// No item has a key.
void WzGuiMainMenu::MakeAerobaticsMenu(WzGuiPopUpMenu &column)
{
    // Row i of the table and acroItem[i] always describe the same entry, and AcroTypeOf relies on
    // that. An item that could not be made still takes its slot, as null, so the later ones do not
    // shift.
    for (int i = 0; i < numAcroItem; ++i) {
        const AerobaticsItem &item = aerobaticsItems[i];
        acroItem[i] = column.AddTextItem(MakeIdent(item.ident), 0, WzWTextOf(item.textKey, item.fallback).Txt(), nullptr, nullptr);
        // One command serves all manoeuvres; it is given the item, from which AcroTypeOf can find
        // the number.
        BindCommand(acroItem[i], canvas, &WzGuiMainCanvas::Option_AirShowDemo);
    }
}

// Finds the item by its address, not by its label or ident, so it works in each language. The item
// in slot 0, for example, gives 41, and the one in slot 1 gives 1. An item from another column, or
// from before the last Make, is not found.
int WzGuiMainMenu::AcroTypeOf(const WzGuiPopUpMenuItem *item) const
{
    for (int i = 0; i < numAcroItem; ++i) {
        // The null test matters because slots can be null too: without it a null item would match
        // the first empty slot and return that row's number.
        if (item != nullptr && acroItem[i] == item) {
            return aerobaticsItems[i].acroType;
        }
    }
    // No row uses 0, so a caller can tell this from a real manoeuvre.
    return 0;
}

// Reached by its keys only: its items have no idents.
void WzGuiMainMenu::MakeFlightRecordUtilityMenu(WzGuiPopUpMenu &column)
{
    // The rows have no ident field, and the loop below passes 0 for each of them.
    const struct {
        int key;
        const char *textKey;
        const wchar_t *fallback;
        Command command;
    } items[] = {
        {WZKEY_T, "menu/flightRecUtil-TimeInterval", L"Set Time Interval (T)", &WzGuiMainCanvas::UtilSetTimeInterval},
        {WZKEY_S, "menu/flightRecUtil-SpacePrecision", L"Set Space Precision (S)", &WzGuiMainCanvas::UtilSetSpacePrecision},
        {WZKEY_E, "menu/flightRecUtil-EditRecord", L"Edit Flight Record (E)", &WzGuiMainCanvas::Util_EditFlightRecord},
    };
    for (const auto &item : items) {
        BindCommand(column.AddTextItem(0, item.key, WzWTextOf(item.textKey, item.fallback).Txt(), nullptr, nullptr), canvas, item.command);
    }
}

// Unlike the other columns, these items are not bound to the canvas. They are only stored here,
// and RunHelpItem decides by pointer what each one does, so a new Help item needs both a stored
// pointer and a branch there.
void WzGuiMainMenu::MakeHelpMenu(void)
{
    // Set to null first, as the early return below would otherwise keep pointers from an earlier
    // build. A null pointer here cannot be chosen by mistake, because OnSelectMenuItem passes on
    // no null item.
    helpJapaneseItem = helpEnglishItem = defKeyJapaneseItem = defKeyEnglishItem = aboutItem = supportItem = nullptr;
    WzGuiPopUpMenuItem *const helpMenuItem = AddTextItem(0, WZKEY_H, WzWTextOf("menu/helpMenu", L"Help(H)").Txt(), nullptr, nullptr);
    WzGuiPopUpMenu *const helpMenu = (helpMenuItem != nullptr ? helpMenuItem->AddSubMenu() : nullptr);
    if (helpMenu == nullptr) {
        return;
    }
    helpEnglishItem = helpMenu->AddTextItem(0, WZKEY_E, WzWTextOf("menu/help-HelpEnglish", L"Help - English (E)").Txt(), nullptr, nullptr);
    defKeyEnglishItem =
        helpMenu->AddTextItem(0, WZKEY_N, WzWTextOf("menu/help-DefKeyEnglish", L"Default Key Strokes and Controls - (N)").Txt(), nullptr, nullptr);
    helpJapaneseItem = helpMenu->AddTextItem(0, WZKEY_J, WzWTextOf("menu/help-HelpJapanese", L"Help - Japanese (J)").Txt(), nullptr, nullptr);
    defKeyJapaneseItem =
        helpMenu->AddTextItem(0, WZKEY_P, WzWTextOf("menu/help-DefKeyJapanese", L"Default Key Strokes and Controls - Japanese (P)").Txt(), nullptr, nullptr);
    aboutItem = helpMenu->AddTextItem(0, WZKEY_A, WzWTextOf("menu/help-About", L"About KARVELON (A)").Txt(), nullptr, nullptr);
    supportItem = helpMenu->AddTextItem(0, WZKEY_S, WzWTextOf("menu/help-SupportKarvelon", L"Support KARVELON Project").Txt(), nullptr, nullptr);
}

// Handles the Help items. Other items match none of the stored pointers, so for them RunHelpItem
// does nothing and only the mouse queue is emptied.
void WzGuiMainMenu::OnSelectMenuItem(WzGuiPopUpMenuItem *item)
{
    if (item != nullptr) {
        RunHelpItem(item);
    }
    // Drops the clicks that came in while the command ran, so that they do not act on whatever is
    // on the screen afterwards. This is done for a null item as well.
    WzDiscardMouseEvents();
}

// A document that no browser could be started for leaves the menu as it was; its message box says so.
void WzGuiMainMenu::RunHelpItem(WzGuiPopUpMenuItem *item)
{
    // The order of the tests does not matter, since the stored items are distinct objects. The
    // document items need no canvas; the two dialogs belong to it, so they are skipped when it is
    // null.
    if (item == helpJapaneseItem) {
        WzHelpGeneralHelpJapanese();
    } else if (item == defKeyJapaneseItem) {
        WzHelpControlJapanese();
    } else if (item == helpEnglishItem) {
        WzHelpGeneralHelpEnglish();
    } else if (item == defKeyEnglishItem) {
        WzHelpControlEnglish();
    } else if (item == aboutItem) {
        if (canvas != nullptr) {
            canvas->StartAboutDialog();
        }
    } else if (item == supportItem) {
        if (canvas != nullptr) {
            canvas->StartSupportKarvelonDialog(KXFALSE, 0);
        }
    }
}

// Reads the saved list into memory and shows it. When the file cannot be opened, as on a first
// start, the list in memory stays as it is and the submenu is still rebuilt from it.
void WzGuiMainMenu::RefreshRecentlyUsedFileList(void)
{
    const wchar_t *const listFile = WzGetRecentlyUsedFile();
    KxFileIO::File file(listFile, "r");
    if (file.Fp() != nullptr) {
        KxString sourceName;
        // The file itself is opened by its wide path; the converted name only goes along with the
        // stream as the name of its source.
        KxUnicodeToSystemEncoding(sourceName, listFile);
        // The stream reads through the handle that file holds. It is declared later and so is
        // destroyed first.
        KxTextFileInputStream in(file.Fp());
        recentFileList.Open(in, sourceName.Txt());
    }
    RebuildRecentFileSubMenu();
}

// Works in the order memory, menu, disk. A null path or one the list does not accept changes
// nothing and writes nothing. If only the writing fails, the new entry stays in the menu for this
// run and the failure is reported on the error stream.
void WzGuiMainMenu::AddRecentlyUsedFile(const wchar_t *path)
{
    if (path == nullptr || recentFileList.AddFile(KxWString(path)) != KXOK) {
        return;
    }
    RebuildRecentFileSubMenu();
    if (WriteRecentFileList() != KXOK) {
        KxString name;
        KxUnicodeToSystemEncoding(name, WzGetRecentlyUsedFile());
        KxStreamOut(KXSTDERR, "Could not write the recent-file list %s (%s)\n", name.Txt(), strerror(errno));
    }
}

// Each entry is a path as its label, keys 1 to 9 and 9 again from the tenth on; choosing
// it opens the file its label names.
void WzGuiMainMenu::RebuildRecentFileSubMenu(void)
{
    // Null before Make has built the File column, or when the item or its submenu could not be
    // made. The list in memory is kept in that case, and a later Make shows it.
    if (recentFileSubMenu == nullptr) {
        return;
    }
    // The list is asked to set no callbacks of its own (the two nulls); the loop below binds the
    // items instead.
    recentFileList.PopulateMenu(*recentFileSubMenu, maxRecentFile, nullptr, nullptr);
    // Goes over the items the submenu really has, not over maxRecentFile, so a short or empty list
    // needs no special case.
    for (long i = 0; i < recentFileSubMenu->GetNumItem(); ++i) {
        BindCommand(recentFileSubMenu->GetItem(i), canvas, &WzGuiMainCanvas::File_Recent);
    }
    SetNeedRedraw(KXTRUE);
}

// The list replaces the old file only once it is written whole, so a full disk keeps the
// previous list. KXERR, with errno telling why, when it could not be written.
KXRESULT WzGuiMainMenu::WriteRecentFileList(void) const
{
    // Keeps the new content apart from the present file until Commit, so each return before that
    // leaves the old list in place.
    KxFileIO::ReplacingFile file;
    FILE *const fp = file.Open(WzGetRecentlyUsedFile());
    if (fp == nullptr) {
        return KXERR;
    }
    KxTextFileOutputStream out(fp);
    // Two tests, because an error may show in the result of Save or only in the state of the
    // stream. Saving uses the same limit, maxRecentFile, as the submenu, so the file holds no more
    // entries than can be shown.
    if (recentFileList.Save(out, maxRecentFile) != KXOK || out.WriteFailed() == KXTRUE) {
        // Discard may do file work that changes errno, so the value from the failed write is put
        // back for the caller, which prints it.
        const int err = errno;
        file.Discard();
        errno = err;
        return KXERR;
    }
    // The replacement takes place only here and can fail too; its result is passed on so that the
    // caller reports it like a failed write.
    return file.Commit();
}
