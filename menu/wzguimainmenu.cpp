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
    if (item != nullptr) {
        item->callBackFunc = [canvas, item, command]() {
            if (canvas != nullptr) {
                (canvas->*command)(item);
            }
        };
    }
}

// A top-level item of the bar with its column; null when either cannot be made.
WzGuiPopUpMenu *AddColumn(WzGuiPopUpMenu &bar, int key, const char *textKey, const wchar_t *fallback)
{
    WzGuiPopUpMenuItem *const item = bar.AddTextItem(0, key, WzWTextOf(textKey, fallback).Txt(), nullptr, nullptr);
    return item != nullptr ? item->AddSubMenu() : nullptr;
}

}  // namespace

void WzGuiMainMenu::Make(void)
{
    SetIsPullDownMenu(KXTRUE);
    recentFileSubMenu = nullptr;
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
    WzGuiPopUpMenu *const utilMenu = AddColumn(*this, WZKEY_U, "menu/flightRecUtilMenu", L"Flight Record Utility (U)");
    if (utilMenu != nullptr) {
        MakeFlightRecordUtilityMenu(*utilMenu);
    }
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
        const int ident = (item.ident != nullptr ? MakeIdent(item.ident) : 0);
        BindCommand(column.AddTextItem(ident, item.key, WzWTextOf(item.textKey, item.fallback).Txt(), nullptr, nullptr), canvas, item.command);
    }
    WzGuiPopUpMenuItem *const recent = column.AddTextItem(0, WZKEY_R, WzWTextOf("menu/file/recent", L"Recent Files").Txt(), nullptr, nullptr);
    if (recent != nullptr) {
        recentFileSubMenu = recent->AddSubMenu();
        RefreshRecentlyUsedFileList();
    }
}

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
    BindCommand(column.AddTextItem(MakeIdent("sim/racing"), WZKEY_A, WzWTextOf("menu/simulation-Racing", L"Air Race (A)").Txt(), nullptr, nullptr), canvas,
                &WzGuiMainCanvas::Sim_RacingMode);
}

void WzGuiMainMenu::MakeOptionMenu(WzGuiPopUpMenu &column)
{
    const struct {
        const char *ident;
        int key;
        const char *textKey;
        const wchar_t *fallback;
        Command command;
    } settings[] = {
        {"option/config", WZKEY_C, "menu/option-Config", L"Config (C)", &WzGuiMainCanvas::Option_Config},
        {"option/option", WZKEY_O, "menu/option-Option", L"Option (O)", &WzGuiMainCanvas::Option_Option},
        {"option/keyAssign", WZKEY_A, "menu/option-KeyAssign", L"Joystick/Key Assignments (A)", &WzGuiMainCanvas::Option_KeyAssign},
    };
    for (const auto &item : settings) {
        BindCommand(column.AddTextItem(MakeIdent(item.ident), item.key, WzWTextOf(item.textKey, item.fallback).Txt(), nullptr, nullptr), canvas, item.command);
    }
    BindCommand(column.AddTextItem(0, WZKEY_J, WzWTextOf("menu/option-JoyCalib", L"Calibrate Joystick(J)").Txt(), nullptr, nullptr), canvas,
                &WzGuiMainCanvas::Option_CalibrateJoystick);
}

// Reached by its keys only: its items have no idents.
void WzGuiMainMenu::MakeFlightRecordUtilityMenu(WzGuiPopUpMenu &column)
{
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

void WzGuiMainMenu::MakeHelpMenu(void)
{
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

void WzGuiMainMenu::OnSelectMenuItem(WzGuiPopUpMenuItem *item)
{
    if (item != nullptr) {
        RunHelpItem(item);
    }
    WzDiscardMouseEvents();
}

// A document that the desktop cannot open leaves the menu as it was; nothing is reported.
void WzGuiMainMenu::RunHelpItem(WzGuiPopUpMenuItem *item)
{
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

void WzGuiMainMenu::RefreshRecentlyUsedFileList(void)
{
    const wchar_t *const listFile = WzGetRecentlyUsedFile();
    KxFileIO::File file(listFile, "r");
    if (file.Fp() != nullptr) {
        KxString sourceName;
        KxUnicodeToSystemEncoding(sourceName, listFile);
        KxTextFileInputStream in(file.Fp());
        recentFileList.Open(in, sourceName.Txt());
    }
    RebuildRecentFileSubMenu();
}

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
    if (recentFileSubMenu == nullptr) {
        return;
    }
    recentFileList.PopulateMenu(*recentFileSubMenu, maxRecentFile, nullptr, nullptr);
    for (long i = 0; i < recentFileSubMenu->GetNumItem(); ++i) {
        BindCommand(recentFileSubMenu->GetItem(i), canvas, &WzGuiMainCanvas::File_Recent);
    }
    SetNeedRedraw(KXTRUE);
}

// The list replaces the old file only once it is written whole, so a full disk keeps the
// previous list. KXERR, with errno telling why, when it could not be written.
KXRESULT WzGuiMainMenu::WriteRecentFileList(void) const
{
    KxFileIO::ReplacingFile file;
    FILE *const fp = file.Open(WzGetRecentlyUsedFile());
    if (fp == nullptr) {
        return KXERR;
    }
    KxTextFileOutputStream out(fp);
    if (recentFileList.Save(out, maxRecentFile) != KXOK || out.WriteFailed() == KXTRUE) {
        const int err = errno;
        file.Discard();
        errno = err;
        return KXERR;
    }
    return file.Commit();
}
