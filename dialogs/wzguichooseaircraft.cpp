/*
 * Builds the three pages of the aircraft chooser, refills its type list from the category buttons
 * and search words, and draws the 3D preview. User input arrives in the On... handlers: a changed
 * filter leads to ResetAircraftList, a changed highlight to ResetOrdinance, a changed weapon count
 * to ChangeLoading. These work on weaponConfig, which the preview draws, while the selected...
 * results change on CaptureSelection. The settings must be in place after Initialize and before
 * Create, because the page builders read them. Item pointers may be null, so the handlers compare
 * and test them before use.
 */
#include "dialogs/wzguichooseaircraft.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/shared/wztextresource.h"
#include "gui/wzguiobject.h"
#include "gui/wzguistatic.h"
#include "image/kxbitmap.h"
#include "platform/wzwindow.h"
#include "platform/wzkeycode.h"
#include "render/wzopengl.h"
#include "sim/wzworld.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplanetemplate.h"

namespace {

const double degree = 3.14159265358979323846 / 180.0;

// The label of category button i, in page order.
KxWString CategoryLabel(int i)
{
    // Cases follow the button order, not the category numbers: button 8 is WW2 Attacker but stands
    // for category 10, and button 9, WW2 Bomber, for category 9. A change of order here needs the
    // same change in buttonCategory.
    switch (i) {
    case 0:
        return WzWTextOf("airdlg/normal", L"Normal");
    case 1:
        return WzWTextOf("airdlg/utility", L"Utility");
    case 2:
        return WzWTextOf("airdlg/aerobatic", L"Aerobatic");
    case 3:
        return WzWTextOf("airdlg/fighter", L"Fighter");
    case 4:
        return WzWTextOf("airdlg/attacker", L"Attacker");
    case 5:
        return WzWTextOf("airdlg/trainer", L"Trainer");
    case 6:
        return WzWTextOf("airdlg/bomber", L"Bomber");
    case 7:
        return WzWTextOf("airdlg/ww2fighter", L"WW2 Fighter");
    case 8:
        return WzWTextOf("airdlg/ww2attacker", L"WW2 Attacker");
    case 9:
        return WzWTextOf("airdlg/ww2bomber", L"WW2 Bomber");
    default:
        return WzWTextOf("airdlg/ww2divebomber", L"WW2 Dive Bomber");
    }
}

// The category number of each button (page order differs for 9 and 10).
const int buttonCategory[WzGuiChooseAircraft::numCategoryButton] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 11};

}  // namespace

// Ties each weapon box to the kind it loads. The boxes are named by pointers to members, so one
// static table serves every dialog object, whatever its items are at the moment.
const WzGuiChooseAircraft::WeaponBox WzGuiChooseAircraft::weaponBox[numWeaponBox] = {
    {&WzGuiChooseAircraft::aim9Box, WZWEAPON_AIM9, KXFALSE},     {&WzGuiChooseAircraft::aim9xBox, WZWEAPON_AIM9X, KXFALSE},
    {&WzGuiChooseAircraft::aim120Box, WZWEAPON_AIM120, KXFALSE}, {&WzGuiChooseAircraft::agm65Box, WZWEAPON_AGM65, KXFALSE},
    {&WzGuiChooseAircraft::rocketBox, WZWEAPON_RKT, KXFALSE},    {&WzGuiChooseAircraft::flarePodBox, WZWEAPON_FLR, KXTRUE},
    {&WzGuiChooseAircraft::b500Box, WZWEAPON_B500, KXFALSE},     {&WzGuiChooseAircraft::b250Box, WZWEAPON_B250, KXFALSE},
    {&WzGuiChooseAircraft::b500hdBox, WZWEAPON_B500HD, KXFALSE}, {&WzGuiChooseAircraft::fuelTankBox, WZWEAPON_FUEL, KXTRUE},
};

WzGuiChooseAircraft::WzGuiChooseAircraft()
{
    Initialize();
}

WzGuiChooseAircraft::~WzGuiChooseAircraft() = default;

// The settings are changed after the constructor, whose Initialize would overwrite them, and
// before Create, which reads them. The OK code is 0, the same as Cancel's, so the closing code
// does not tell the two buttons apart here.
WzLoadingDialog *WzGuiChooseAircraft::MakeLoadingDialog(WzWorld *world)
{
    WzGuiChooseAircraft *dlg = new WzGuiChooseAircraft;
    dlg->useSearchBox = 0;
    dlg->nAirListLine = 1;
    dlg->showPreview = 0;
    dlg->Create(world, WzGuiChooseAircraftOption(), 0);
    dlg->tab->SelectCurrentTab(dlg->loadingTab);
    return dlg;
}

// Clears the pointers and tab numbers without deleting anything. Any new item member belongs here
// too, or it would keep pointing at an item of the former build.
void WzGuiChooseAircraft::ForgetItems(void)
{
    tab = nullptr;
    aircraftTab = loadingTab = categoryTab = -1;
    airList = nullptr;
    searchBox = nullptr;
    previewFrame = nullptr;
    previewWidth = previewHeight = 0;
    okBtn = cancelBtn = nullptr;
    aim9Box = aim9xBox = aim120Box = agm65Box = rocketBox = flarePodBox = nullptr;
    b500Box = b250Box = b500hdBox = fuelTankBox = fuelBox = nullptr;
    smokeBtn = sameSmokeColorBtn = nullptr;
    for (WzGuiColorPalette *&p : smokePalette) {
        p = nullptr;
    }
    for (WzGuiButton *&b : categoryBtn) {
        b = nullptr;
    }
}

// The weaponConfig, allowedAirplane and okReturnCode members keep their values. As
// limitToAllowedAirplane goes back to 0, a caller that reuses a kept name list must switch the
// limit on again.
void WzGuiChooseAircraft::Initialize(void)
{
    WzGuiDialog::Initialize();
    ForgetItems();
    selectedAirplane.Set("");
    selectedWeaponConfig.CleanUp();
    selectedFuel = 100;
    useSearchBox = 1;
    showPreview = 1;
    nAirListLine = 10;
    limitToAllowedAirplane = 0;
    allowAam = allowAgm = allowBomb = allowRocket = 1;
    viewAttitude = KxAtt3(170.0 * degree, 7.0 * degree, 0.0);
    world = nullptr;
}

// Items added between BeginAddTabItem and EndAddTabItem go to this page. With the search box or
// preview switched off its pointer stays null, which the rest of the class takes as absent.
void WzGuiChooseAircraft::BuildAircraftPage(void)
{
    aircraftTab = AddTab(tab, WzWTextOf("airdlg/aircrafttab", L"Aircraft").Txt());
    BeginAddTabItem(tab, aircraftTab);
    airList = AddEmptyListBox(MakeIdent("airList"), 0, WzWTextOf("airdlg/aircraft", L"Aircraft").Txt(), nAirListLine, 48, KXTRUE);
    if (useSearchBox == 1) {
        searchBox = AddTextBox(MakeIdent("airSearch"), 0, WzWTextOf("airdlg/search", L"Search").Txt(), "", 48, KXTRUE);
    }
    if (showPreview == 1) {
        AddPreviewFrame();
    }
    EndAddTabItem();
}

// A framed black area under the list for the 3D preview, sized to the window (3/5 of its
// width by 1/3 of its height), so the dialog with its preview fits the window it opens in.
void WzGuiChooseAircraft::AddPreviewFrame(void)
{
    int w = 0, h = 0;
    WzGetWindowSize(w, h);
    KxBitmap backdrop;
    // A 1280 by 720 window gives a backdrop of 768 by 240. The lower bound of 1 keeps a tiny
    // window from asking for a zero size. On failure previewFrame stays null, and Show then leaves
    // the preview out.
    if (backdrop.PrepareBitmap(std::max(w * 3 / 5, 1), std::max(h / 3, 1)) != KXOK) {
        return;
    }
    backdrop.Clear(0, 0, 0, 255);
    previewFrame = AddStaticBmp(MakeIdent("airPreview"), 0, backdrop, KXTRUE);
    if (previewFrame != nullptr) {
        previewFrame->SetDrawFrame(KXTRUE);
        previewWidth = backdrop.GetWidth();
        previewHeight = backdrop.GetHeight();
    }
}

void WzGuiChooseAircraft::BuildLoadingPage(const WzGuiChooseAircraftOption &option)
{
    loadingTab = AddTab(tab, WzWTextOf("airdlg/loadingtab", L"Loading").Txt());
    BeginAddTabItem(tab, loadingTab);
    // The newLine argument alternates in the calls below, which puts the boxes two to a row. Ids
    // repeat among these items, 5 for two of the boxes and 0 for several, so the handlers tell
    // items apart by pointer.
    auto box = [this](int id, const KxWString &label, KXBOOL newLine) { return AddNumberBox(id, 0, label.Txt(), 18, 0, 0, 100, 1, newLine); };
    aim9Box = box(5, WzWTextOf("airdlg/aamshort", L"AAM(Short Range)"), KXTRUE);
    aim9xBox = box(5, WzWTextOf("airdlg/aaamshort", L"A-AAM(Short Range)"), KXFALSE);
    aim120Box = box(6, WzWTextOf("airdlg/aammid", L"AAM(Mid Range)"), KXTRUE);
    agm65Box = box(7, WzWTextOf("airdlg/agm", L"AGM"), KXFALSE);
    rocketBox = box(10, WzWTextOf("airdlg/rocket", L"Rocket"), KXTRUE);
    flarePodBox = box(0, WzWTextOf("airdlg/flarepod", L"Chaff/Flare Pod"), KXFALSE);
    b500Box = box(8, WzWTextOf("airdlg/bomb500", L"BOM(500lb)"), KXTRUE);
    b250Box = box(9, WzWTextOf("airdlg/bomb250", L"BOM(250lb)"), KXFALSE);
    b500hdBox = box(0, WzWTextOf("airdlg/bomb500hd", L"BOM(500lb-HD)"), KXTRUE);
    fuelTankBox = box(0, WzWTextOf("airdlg/fueltank", L"FUEL TANK"), KXFALSE);
    fuelBox = AddNumberBox(11, 0, WzWTextOf("airdlg/fuel", L"Fuel(%)").Txt(), 18, 75, 0, 100, 5, KXTRUE);
    smokeBtn = AddTextButton(12, 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf("airdlg/smoke", L"Smoke").Txt(), KXTRUE);
    sameSmokeColorBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf("airdlg/smoke/samecolor", L"Same Color for All Smoke Generators").Txt(), KXFALSE);
    for (int i = 0; i < numSmokePalette; ++i) {
        char label[32];
        snprintf(label, sizeof(label), "Smoke %d", i + 1);
        // A new line at 0 and 4 gives two rows of four, labelled Smoke 1 to Smoke 8.
        smokePalette[i] = AddCompactColorPalette(13, 0, label, 255, 255, 255, (i == 0 || i == 4) ? KXTRUE : KXFALSE);
    }
    EndAddTabItem();
    // The page is built even when it is disabled, so the loading code still finds its boxes.
    if (option.enableLoadingTab != 1) {
        tab->DisableTab(loadingTab);
    }
}

void WzGuiChooseAircraft::BuildCategoryPage(void)
{
    categoryTab = AddTab(tab, WzWTextOf("airdlg/categorytab", L"Category").Txt());
    BeginAddTabItem(tab, categoryTab);
    for (int i = 0; i < numCategoryButton; ++i) {
        // The rows hold buttons 0 to 2, 3 to 6, 7 and 8, and 9 and 10.
        const KXBOOL newLine = (i == 0 || i == 3 || i == 7 || i == 9) ? KXTRUE : KXFALSE;
        categoryBtn[i] = AddTextButton(14, 0, WZGUIBUTTONTYPE_CHECK, CategoryLabel(i).Txt(), newLine);
    }
    EndAddTabItem();
}

KXRESULT WzGuiChooseAircraft::Create(WzWorld *worldIn, const WzGuiChooseAircraftOption &option, int okCode)
{
    SetTopLeftCorner(0, 0);
    tab = AddTabControl(0, 0, KXTRUE);
    BuildAircraftPage();
    BuildLoadingPage(option);
    BuildCategoryPage();
    tab->SelectFirstTab();
    okBtn = AddTextButton(MakeIdent("ok"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/ok", L"OK").Txt(), KXTRUE);
    cancelBtn = AddTextButton(MakeIdent("cancel"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/cancel", L"Cancel").Txt(), KXFALSE);
    // All categories are checked and world is set before the list is filled: ResetAircraftList
    // reads the checks and returns at once without a world.
    for (WzGuiButton *b : categoryBtn) {
        b->SetCheck(KXTRUE);
    }
    world = worldIn;
    okReturnCode = okCode;
    ResetAircraftList();
    SetFocus(airList);
    // Sizing comes after the list is filled and all items are added, so that the layout takes in
    // the finished contents.
    ExpandTab(tab);
    Fit();
    SetBackgroundAlpha(0.9);
    return KXOK;
}

// A null name is looked up as an empty string. Capturing at the end makes the results valid even
// if the user never presses OK.
void WzGuiChooseAircraft::SetDefault(const char *airplaneName)
{
    if (airList == nullptr) {
        return;
    }
    airList->SelectByString(airplaneName != nullptr ? airplaneName : "", KXTRUE);
    ResetOrdinance();
    CaptureSelection();
}

void WzGuiChooseAircraft::ResetSelection(void)
{
    if (airList != nullptr) {
        airList->SelectByString(selectedAirplane.Txt(), KXTRUE);
    }
    // SetOrdinance may alter the array it is given, so it gets the working copy and the captured
    // configuration stays as it was. The smoke check and colours below are read from the captured
    // one.
    weaponConfig = selectedWeaponConfig;
    SetOrdinance(weaponConfig);
    if (smokeBtn != nullptr) {
        smokeBtn->SetCheck(SmokeLoaded());
    }
    for (int i = 0; i < numSmokePalette; ++i) {
        if (smokePalette[i] != nullptr) {
            smokePalette[i]->SetColor(SmokeColor(i));
        }
    }
}

void WzGuiChooseAircraft::ResetAircraftList(void)
{
    if (world == nullptr) {
        return;
    }
    // Must be read before SetChoice replaces the rows, as it is used to restore the highlight
    // afterwards.
    const KxString previous = (airList != nullptr ? airList->GetSelectedString() : KxString());
    KxArray<KxString> words;
    if (searchBox != nullptr) {
        KxString text;
        searchBox->GetText(text);
        SplitSearchWords(words, text.Txt());
    }
    // Stays false when no category button is checked, and then categories are not filtered at all:
    // unchecking everything lists the same types as checking everything.
    KXBOOL categoryFilter = KXFALSE;
    KXBOOL categoryOn[12] = {};
    for (int i = 0; i < numCategoryButton; ++i) {
        if (categoryBtn[i] != nullptr && categoryBtn[i]->GetCheck() == KXTRUE) {
            categoryFilter = KXTRUE;
            categoryOn[buttonCategory[i]] = KXTRUE;
        }
    }
    KxArray<KxString> names;
    for (int i = 0; world->GetAirplaneTemplateName(i) != nullptr; ++i) {
        const char *name = world->GetAirplaneTemplateName(i);
        if (limitToAllowedAirplane == 1 && allowedAirplane.GetId(name) < 0) {
            continue;
        }
        const int category = (int)world->GetAirplaneTemplateCategory(i);
        // Types with a category outside 1 to 11 pass the filter whatever is checked. With button 8
        // alone checked, categoryOn[10] is set, so a type of category 10 stays, one of category 9
        // is skipped and one of category 0 stays.
        if (categoryFilter == KXTRUE && 1 <= category && category <= 11 && categoryOn[category] != KXTRUE) {
            continue;
        }
        if (MatchesSearchWords(name, words) != KXTRUE) {
            continue;
        }
        names.AppendItem(KxString(name));
    }
    // When nothing matches, the old rows and highlight are left in place, so a search word without
    // a hit does not empty the list or lose the loading.
    if (names.GetN() == 0 || airList == nullptr) {
        return;
    }
    airList->SetChoice(names);
    airList->SelectByString(previous.Txt(), KXTRUE);
    // If the former type is still listed, the loading the user has edited is kept. If it was
    // filtered out, the highlight has moved to another type and the loading must start again from
    // that type's default.
    if (strcmp(airList->GetSelectedString().Txt(), previous.Txt()) != 0) {
        ResetOrdinance();
    }
}

void WzGuiChooseAircraft::EnableSelectListBox(void)
{
    // The casts bring the list box and the search box to their common base, so one loop can serve
    // both; the search box is null when it is switched off.
    for (WzGuiDialogItem *item : {(WzGuiDialogItem *)airList, (WzGuiDialogItem *)searchBox}) {
        if (item != nullptr) {
            item->Enable();
        }
    }
}

void WzGuiChooseAircraft::DisableSelectListBox(void)
{
    for (WzGuiDialogItem *item : {(WzGuiDialogItem *)airList, (WzGuiDialogItem *)searchBox}) {
        if (item != nullptr) {
            item->Disable();
        }
    }
}

void WzGuiChooseAircraft::DisableCategoryButton(void)
{
    for (WzGuiButton *b : categoryBtn) {
        if (b != nullptr) {
            b->Disable();
        }
    }
}

// Each pointer to member is resolved on this dialog at the time of the call, so the callers can
// name boxes that do not exist yet and need no null tests of their own.
void WzGuiChooseAircraft::SetBoxesEnabled(std::initializer_list<WzGuiNumberBox * WzGuiChooseAircraft::*> boxes, KXBOOL enabled)
{
    for (WzGuiNumberBox *WzGuiChooseAircraft::*member : boxes) {
        if (this->*member != nullptr) {
            (this->*member)->SetEnabled(enabled);
        }
    }
}

void WzGuiChooseAircraft::EnableAamButton(void)
{
    SetBoxesEnabled({&WzGuiChooseAircraft::aim9Box, &WzGuiChooseAircraft::aim120Box, &WzGuiChooseAircraft::aim9xBox}, KXTRUE);
}

void WzGuiChooseAircraft::DisableAamButton(void)
{
    SetBoxesEnabled({&WzGuiChooseAircraft::aim9Box, &WzGuiChooseAircraft::aim120Box, &WzGuiChooseAircraft::aim9xBox}, KXFALSE);
}

void WzGuiChooseAircraft::EnableAgmButton(void)
{
    SetBoxesEnabled({&WzGuiChooseAircraft::agm65Box}, KXTRUE);
}

void WzGuiChooseAircraft::DisableAgmButton(void)
{
    SetBoxesEnabled({&WzGuiChooseAircraft::agm65Box}, KXFALSE);
}

void WzGuiChooseAircraft::EnableBombButton(void)
{
    SetBoxesEnabled({&WzGuiChooseAircraft::b500Box, &WzGuiChooseAircraft::b250Box, &WzGuiChooseAircraft::b500hdBox}, KXTRUE);
}

void WzGuiChooseAircraft::DisableBombButton(void)
{
    SetBoxesEnabled({&WzGuiChooseAircraft::b500Box, &WzGuiChooseAircraft::b250Box, &WzGuiChooseAircraft::b500hdBox}, KXFALSE);
}

void WzGuiChooseAircraft::EnableRocketButton(void)
{
    SetBoxesEnabled({&WzGuiChooseAircraft::rocketBox}, KXTRUE);
}

void WzGuiChooseAircraft::DisableRocketButton(void)
{
    SetBoxesEnabled({&WzGuiChooseAircraft::rocketBox}, KXFALSE);
}

void WzGuiChooseAircraft::EnableFuelButton(void)
{
    SetBoxesEnabled({&WzGuiChooseAircraft::fuelBox}, KXTRUE);
}

void WzGuiChooseAircraft::DisableFuelButton(void)
{
    SetBoxesEnabled({&WzGuiChooseAircraft::fuelBox}, KXFALSE);
}

// Only stores the flags; boxes already on screen are not changed by this call.
void WzGuiChooseAircraft::SetWeaponLimit(int aam, int agm, int bomb, int rocket)
{
    allowAam = aam;
    allowAgm = agm;
    allowBomb = bomb;
    allowRocket = rocket;
}

void WzGuiChooseAircraft::OnButtonClick(WzGuiButton *btn)
{
    // A category button toggles its own check, so a click needs no more than a new filtering of
    // the list.
    for (WzGuiButton *b : categoryBtn) {
        if (b != nullptr && b == btn) {
            ResetAircraftList();
            return;
        }
    }
    if (btn == okBtn && okBtn != nullptr) {
        // The choice is captured before closing, so the results are ready when the caller gets the
        // return code. Cancel closes with 0 and leaves the last captured results alone; a nonzero
        // okReturnCode is what lets a caller tell the two apart.
        CaptureSelection();
        CloseModalDialog(okReturnCode);
    } else if (btn == cancelBtn && cancelBtn != nullptr) {
        CloseModalDialog(0);
    } else if (btn == sameSmokeColorBtn && sameSmokeColorBtn != nullptr && sameSmokeColorBtn->GetCheck() == KXTRUE && smokePalette[0] != nullptr) {
        // Checking the box spreads the first generator's colour to all. Unchecking it changes no
        // colour.
        const KxColor col = smokePalette[0]->GetColor();
        for (WzGuiColorPalette *p : smokePalette) {
            p->SetColor(col);
        }
    }
}

void WzGuiChooseAircraft::OnListBoxSelChange(WzGuiListBox *list, int)
{
    if (list == airList && airList != nullptr) {
        ResetOrdinance();
    }
}

void WzGuiChooseAircraft::OnNumberBoxChange(WzGuiNumberBox *box, int)
{
    // The fuel box is not in the table, so a change of fuel percent ends here without touching the
    // weapon loading.
    for (const WeaponBox &w : weaponBox) {
        if (this->*w.box != nullptr && this->*w.box == box) {
            ChangeLoading(w.kind, box->GetNumber());
            return;
        }
    }
}

void WzGuiChooseAircraft::OnTextBoxChange(WzGuiTextBox *box)
{
    if (box == searchBox && searchBox != nullptr) {
        ResetAircraftList();
    }
}

void WzGuiChooseAircraft::OnColorPaletteChange(WzGuiColorPalette *palette)
{
    // Picking a colour is taken as a wish for smoke, so the smoke check goes on by itself. With
    // the same-colour check on, the colour just picked, from whichever palette, goes to all the
    // others.
    if (smokeBtn != nullptr) {
        smokeBtn->SetCheck(KXTRUE);
    }
    if (sameSmokeColorBtn != nullptr && sameSmokeColorBtn->GetCheck() == KXTRUE) {
        const KxColor col = palette->GetColor();
        for (WzGuiColorPalette *p : smokePalette) {
            if (p != nullptr) {
                p->SetColor(col);
            }
        }
    }
}

// Turns the forward and up vectors of the preview's attitude by the drag: first about the
// vertical (x toward z) by dx, then about the sideways axis (y toward z) by dy, pi/100 a pixel.
void WzGuiChooseAircraft::OnMouseMove(KXBOOL lb, KXBOOL, KXBOOL, int mx, int my, KXBOOL, KXBOOL, KXBOOL, int pmx, int pmy, WzGuiDialogItem *mouseOver)
{
    if (lb != KXTRUE || mouseOver != nullptr) {
        return;
    }
    const double pi = 3.14159265358979323846;
    // A drag of 50 pixels to the right gives a theta of pi/2, which turns a vector (0, 0, 1) into
    // (-1, 0, 0) in the first step below.
    const double theta = (double)(mx - pmx) * pi / 100.0, phi = -(double)(my - pmy) * pi / 100.0;
    KxVec3 v[2] = {viewAttitude.GetForwardVector(), viewAttitude.GetUpVector()};
    for (KxVec3 &u : v) {
        // Both new values are worked out before either is stored, since each needs the old x and
        // z. The second turn then starts from the z of the first. Forward and up go through the
        // same turns, so they stay at right angles.
        const double x = u.x * cos(theta) - u.z * sin(theta), z = u.x * sin(theta) + u.z * cos(theta);
        u.x = x;
        u.z = z;
        const double y = u.y * cos(phi) - u.z * sin(phi), z2 = u.y * sin(phi) + u.z * cos(phi);
        u.y = y;
        u.z = z2;
    }
    viewAttitude.SetTwoVector(v[0], v[1]);
    SetNeedRedraw(KXTRUE);
}

void WzGuiChooseAircraft::Show(const WzGuiDialog *excluded) const
{
    WzGuiDialog::Show(excluded);
    // The preview is left out while another modal dialog is open or the frame is not visible,
    // since the model would otherwise be drawn over whatever is shown there.
    if (showPreview != 1 || this == excluded || GetModalDialog() != nullptr || previewFrame == nullptr || previewFrame->IsVisible() != KXTRUE ||
        airList == nullptr) {
        return;
    }
    const unsigned int changed = airList->GetLastChangeClock();
    // After a change at clock 5000 the model is drawn from 6001 on, so running through the list
    // does not draw every type passed. A clock of 0 means no wait.
    if (changed != 0 && (unsigned int)WzGuiClock() <= changed + 1000u) {
        return;
    }
    int x0 = 0, y0 = 0, w = 0, h = 0;
    GetPreviewArea(x0, y0, w, h);
    const KxString name = airList->GetSelectedString();
    // Takes the working loading, not the captured one, so a changed weapon count shows before OK
    // is pressed.
    DrawAirplaneInFrame(world, name.Txt(), viewAttitude, (long)weaponConfig.GetN(), weaponConfig.GetArray(), x0, y0, w, h);
}

// The black backdrop is centred in the frame's item, which is wider and taller by the
// layout's spacing.
void WzGuiChooseAircraft::GetPreviewArea(int &x0, int &y0, int &w, int &h) const
{
    x0 = y0 = w = h = 0;
    if (previewFrame == nullptr) {
        return;
    }
    w = previewWidth;
    h = previewHeight;
    // Half of the surplus goes on each side: an item 788 wide around a 768 backdrop puts x0 10
    // pixels inside its left edge.
    x0 = previewFrame->GetX0() + (previewFrame->GetWidth() - w) / 2;
    y0 = previewFrame->GetY0() + (previewFrame->GetHeight() - h) / 2;
}
