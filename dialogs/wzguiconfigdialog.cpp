/*
 * Builds a tabbed settings dialog and carries values between its items and a flight configuration.
 * MakeDialog creates the items, InitializeDialog must then fill them, and OK lays their values
 * over a copy of the loaded configuration and saves it. Plain on/off settings go through one table
 * of buttons and member pointers, which showing and retrieving both walk; the other settings have
 * their own conversion in each direction, and the two must stay inverse. The start-position list
 * depends on the selected field and is refilled whenever that changes.
 */
#include "dialogs/wzguiconfigdialog.h"

#include <algorithm>
#include <cmath>

#include "app/shared/wzfilename.h"
#include "app/shared/wztextresource.h"
#include "base/kxconstants.h"
#include "base/kxtolerance.h"
#include "dialogs/wzfilewriteerror.h"
#include "platform/wzkeycode.h"
#include "sim/wzworld.h"

namespace {

const double metresPerFoot = 0.3048;
const double metresPerMile = 1609.344;     // the daylight-lights box
const double metresPerShortMile = 1600.0;  // the fog visibility box
// The reciprocal of metresPerMile, so showing and reading the daylight-lights box agree up to its
// two decimals: 8000 m shows as 4.97 and reads back as about 7998.4 m.
const double milesPerMetre = 0.0006213711922373339;

// The entries of the Graphics page's cloud list and their settings.
const char *const cloudNames[] = {"No Cloud", "Solid Cloud", "Flat Cloud"};
const int cloudTypeOfEntry[] = {0, 2, 1};  // CLOUDTYPE: 0 none, 1 flat, 2 solid
const char *const smokeNames[] = {"Towel", "Solid", "NOSMOKE"};

// Asks for names by index until the first null, through whichever catalogue method is passed in.
// The vector holds the world's own pointers, not copies, and is empty without a world.
std::vector<const char *> CatalogueNames(const WzWorld *world, const char *(WzWorld::*nameOf)(int) const)
{
    std::vector<const char *> names;
    if (world != nullptr) {
        for (int i = 0; (world->*nameOf)(i) != nullptr; ++i) {
            names.push_back((world->*nameOf)(i));
        }
    }
    return names;
}

// The format must hold exactly one floating-point conversion, since value is its one argument.
void SetBoxText(WzGuiTextBox *box, const char *fmt, double value)
{
    if (box != nullptr) {
        KxString text;
        text.Printf(fmt, value);
        box->SetText(text.Txt());
    }
}

void SetBoxInteger(WzGuiTextBox *box, int value)
{
    if (box != nullptr) {
        KxString text;
        text.Printf("%d", value);
        box->SetText(text.Txt());
    }
}

// The list's entry equal to the name, or none when it has no such entry.
void SelectExactly(WzGuiDropList *list, const KxString &name)
{
    if (list != nullptr) {
        // Cleared first, so the result does not depend on what a failed lookup does with an
        // earlier selection.
        list->Select(-1);
        list->SelectByString(name.Txt(), KXFALSE);
    }
}

// The selected entry's text into the setting; the setting keeps its value without a selection.
void RetrieveName(const WzGuiDropList *list, KxString &setting)
{
    KxString text;
    if (list != nullptr && list->GetSelectedString(text) == KXTRUE) {
        setting.Set(text.Txt());
    }
}

}  // namespace

WzGuiConfigDialog::~WzGuiConfigDialog() = default;

// Gives the index into lightBtn: 0 up, 1 south, 2 east, 3 west, 4 north. The larger horizontal
// component decides, and a tie goes to z: x = -0.3 with z = -0.3 gives 1.
int WzGuiConfigDialog::LightButtonOf(const KxVec3 &dir)
{
    // Compares squared lengths, which needs no square root. A direction with practically no
    // horizontal part counts as straight up, whatever the sign of its tiny remainder.
    if (dir.x * dir.x + dir.z * dir.z < KxTolerance * KxTolerance) {
        return 0;
    }
    if (fabs(dir.x) > fabs(dir.z)) {
        return dir.x > 0.0 ? 2 : 3;
    }
    return dir.z >= 0.0 ? 4 : 1;
}

// The counterpart of LightButtonOf: each direction returned here maps back to its own button. The
// slanted ones have length 1, as 0.5 squared plus 0.866 squared is 1, and lean 30 degrees from the
// vertical. A loaded direction between them becomes one of the five when saved: (0.3, 0.8, 0.1)
// selects button 2 and is stored as (0.5, 0.866, 0).
KxVec3 WzGuiConfigDialog::LightDirectionOf(int button)
{
    const double up = 0.8660254037844386;
    switch (button) {
    case 1:
        return KxVec3(0.0, up, -0.5);
    case 2:
        return KxVec3(0.5, up, 0.0);
    case 3:
        return KxVec3(-0.5, up, 0.0);
    case 4:
        return KxVec3(0.0, up, 0.5);
    default:
        return KxYVec();
    }
}

// Creates the items without giving them their settings; InitializeDialog does that afterwards.
void WzGuiConfigDialog::MakeDialog(WzWorld *worldIn, WzFlightConfig &cfg)
{
    // The entries point at buttons of an earlier build, and ShowConfig and RetrieveConfig use them
    // without a null test.
    checks.clear();
    SetTextMessage("-- CONFIG --");
    tab = AddTabControl(0, 0, KXTRUE);
    const struct {
        const char *key;
        const wchar_t *fallback;
        void (WzGuiConfigDialog::*make)(WzWorld *, WzFlightConfig &);
    } pages[] = {
        {"configdlg/default", L"Defaults", &WzGuiConfigDialog::MakeDefaultsDialog},
        {"configdlg/gamerule", L"Game Rule", &WzGuiConfigDialog::MakeGameDialog},
        {"configdlg/graphics", L"Graphics", &WzGuiConfigDialog::MakeGraphicDialog},
        {"configdlg/opengl", L"OpenGL", &WzGuiConfigDialog::MakeOpenGLDialog},
    };
    for (const auto &page : pages) {
        // What a page adds between the begin and end calls belongs to its tab. OK, Cancel and Set
        // Default are added after the loop and so stay outside the tabs.
        BeginAddTabItem(tab, AddTab(tab, WzWTextOf(page.key, page.fallback).Txt()));
        (this->*page.make)(worldIn, cfg);
        EndAddTabItem();
    }
    okBtn = AddTextButton(MakeIdent("ok"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/ok", L"OK").Txt(), KXTRUE);
    cancelBtn = AddTextButton(MakeIdent("cancel"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/cancel", L"Cancel").Txt(), KXFALSE);
    resetBtn = AddTextButton(MakeIdent("reset"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/setdefault", L"Set Default").Txt(), KXFALSE);
    if (tab != nullptr) {
        tab->SelectFirstTab();
        ExpandTab(tab);
    }
    Fit();
    SetTransparency(KXFALSE);
}

WzGuiStatic *WzGuiConfigDialog::AddGroupLabel(const char *key, const wchar_t *fallback, int width)
{
    WzGuiStatic *const label = AddStaticText(0, 0, WzWTextOf(key, fallback).Txt(), width, 1, KXTRUE);
    if (label != nullptr) {
        label->SetFill(KXFALSE);
        label->SetDrawFrame(KXFALSE);
    }
    return label;
}

// Ties a check box to its configuration member, after which ShowConfig and RetrieveConfig handle
// it with no code of their own for it. A button that could not be made is not recorded, which is
// why those loops need no null test. A setting added any other way must be shown and retrieved by
// hand.
WzGuiButton *WzGuiConfigDialog::AddSettingCheck(int ident, const char *key, const wchar_t *fallback, KXBOOL newLine, KXBOOL WzFlightConfig::*setting)
{
    WzGuiButton *const btn = AddTextButton(ident, 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf(key, fallback).Txt(), newLine);
    if (btn != nullptr) {
        checks.push_back({btn, setting});
    }
    return btn;
}

// Null items are skipped, so callers can pass what the Add calls returned without testing it.
void WzGuiConfigDialog::FrameGroup(std::initializer_list<const WzGuiDialogItem *> items)
{
    WzGuiGroupBox *const group = AddGroupBox();
    if (group != nullptr) {
        for (const WzGuiDialogItem *item : items) {
            if (item != nullptr) {
                group->AddGuiItem(item);
            }
        }
    }
}

void WzGuiConfigDialog::MakeDefaultsDialog(WzWorld *worldIn, WzFlightConfig &cfg)
{
    WzGuiStatic *const envLabel = AddGroupLabel("configdlg/environment", L"Environment", 16);
    dayBtn = AddTextButton(MakeIdent("day"), 0, WZGUIBUTTONTYPE_RADIO, "DAY", KXTRUE);
    nightBtn = AddTextButton(MakeIdent("night"), 0, WZGUIBUTTONTYPE_RADIO, "NIGHT", KXFALSE);
    WzGuiButton *const envGroup[] = {dayBtn, nightBtn};
    SetRadioButtonGroup(2, envGroup);
    FrameGroup({envLabel, dayBtn, nightBtn});

    WzGuiStatic *const lightLabel = AddGroupLabel("configdlg/light", L"Light Direction", 16);
    // The order of both arrays is fixed by the button numbers in LightButtonOf and
    // LightDirectionOf. Moving an entry here means changing both of them as well.
    const char *const lightIdents[] = {"lightUp", "lightSouth", "lightEast", "lightWest", "lightNorth"};
    const char *const lightLabels[] = {"UP", "SOUTH", "EAST", "WEST", "NORTH"};
    for (int i = 0; i < 5; ++i) {
        lightBtn[i] = AddTextButton(MakeIdent(lightIdents[i]), 0, WZGUIBUTTONTYPE_RADIO, lightLabels[i], i == 0 ? KXTRUE : KXFALSE);
    }
    SetRadioButtonGroup(5, lightBtn);
    FrameGroup({lightLabel, lightBtn[0], lightBtn[1], lightBtn[2], lightBtn[3], lightBtn[4]});

    // The names stay in catalogue order. That is harmless to the settings, which are selected and
    // retrieved by name and not by position.
    const std::vector<const char *> airplanes = CatalogueNames(worldIn, &WzWorld::GetAirplaneTemplateName);
    WzGuiStatic *const airLabel = AddGroupLabel("configdlg/aircraft", L"Aircraft", 16);
    airplaneList = AddDropList(MakeIdent("aircraft"), 0, "Airplane", (long)airplanes.size(), airplanes.data(), 16, 32, 32, KXTRUE);
    FrameGroup({airLabel, airplaneList});

    const std::vector<const char *> fields = CatalogueNames(worldIn, &WzWorld::GetFieldTemplateName);
    WzGuiStatic *const fieldLabel = AddGroupLabel("common/field", L"Field", 16);
    fieldList = AddDropList(MakeIdent("field"), 0, "Field", (long)fields.size(), fields.data(), 16, 32, 32, KXTRUE);
    FrameGroup({fieldLabel, fieldList});

    // A first entry to create the list with; ResetStartPositionList replaces it just below with
    // the positions of the configured field.
    const char *const firstStartPos[] = {"RW28"};
    WzGuiStatic *const startPosLabel = AddGroupLabel("common/startpos", L"Start Position", 16);
    startPosList = AddDropList(MakeIdent("startPos"), 0, "Start Position", 1, firstStartPos, 16, 32, 32, KXTRUE);
    ResetStartPositionList(worldIn, cfg.defField.Txt());
    FrameGroup({startPosLabel, startPosList});
}

void WzGuiConfigDialog::MakeGameDialog(WzWorld *, WzFlightConfig &)
{
    // Each row gives two check boxes that stand side by side. The row of nulls holds no settings:
    // it marks where the two HUD radio buttons go, so that they are created and aligned in their
    // place among the others.
    const struct {
        const char *ident, *key;
        const wchar_t *fallback;
        KXBOOL WzFlightConfig::*setting;
    } pairs[][2] = {
        {{"blackOut", "configdlg/blackout", L"Black Out", &WzFlightConfig::blackOut},
         {"midAirColl", "configdlg/midair", L"Mid Air Collision", &WzFlightConfig::midAirCollision}},
        {{"noTailStrike", "configdlg/notailstrike", L"No Tail Strike Accident", &WzFlightConfig::noTailStrike},
         {"landAnywhere", "configdlg/canlandanywhere", L"Can Land Anywhere (when slow enough)", &WzFlightConfig::canLandAnywhere}},
        {{"autoRudder", "configdlg/autorudder", L"Rudder Auto Coordination", &WzFlightConfig::autoRudder},
         {"preciseSim", "configdlg/precision", L"Precise Simulation", &WzFlightConfig::accurateTime}},
        {{"alwaysHud", "configdlg/showhudalways", L"Always Show HUD", &WzFlightConfig::alwaysShowHud},
         {"noInstPanel", "configdlg/dontuseinstpanel", L"Do not use Instrument Panel", &WzFlightConfig::noInstrumentPanel}},
        {{nullptr, nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr, nullptr}},  // the HUD radio buttons
        {{"drawName", "configdlg/showplayernamealways", L"Always Draw Player Name", &WzFlightConfig::drawPlayerNameAlways},
         {"drawJoystick", "configdlg/showjoystick", L"Draw Virtual Joystick", &WzFlightConfig::drawVirtualJoystick}},
        {{"f8Delay", "configdlg/f8cameradelay", L"F8 Camera Delay", &WzFlightConfig::useDelayedCamera},
         {"showIAS", "configdlg/showias", L"Show IAS", &WzFlightConfig::showIAS}},
    };
    KxArray<KxArray<WzGuiDialogItem *>> rows;
    for (const auto &pair : pairs) {
        // The reference is used only until the next pass, so it does not have to outlive the
        // growth of rows.
        KxArray<WzGuiDialogItem *> &row = rows.New();
        if (pair[0].ident == nullptr) {
            simpleHudBtn = AddTextButton(MakeIdent("simpleHud"), 0, WZGUIBUTTONTYPE_RADIO, WzWTextOf("cfgdlg/usesimplehud", L"Use Simple HUD").Txt(), KXTRUE);
            hud3dBtn = AddTextButton(MakeIdent("3dHud"), 0, WZGUIBUTTONTYPE_RADIO, WzWTextOf("cfgdlg/use3dhud", L"Use 3D HUD").Txt(), KXFALSE);
            WzGuiButton *const hudGroup[] = {simpleHudBtn, hud3dBtn};
            // Grouped as radio buttons because they stand for the two values of one setting,
            // useSimpleHud; RetrieveConfig therefore reads just the first of them.
            SetRadioButtonGroup(2, hudGroup);
            row.AppendItem(simpleHudBtn);
            row.AppendItem(hud3dBtn);
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            // The first box of a pair starts a new line and the second continues it.
            row.AppendItem(AddSettingCheck(MakeIdent(pair[i].ident), pair[i].key, pair[i].fallback, i == 0 ? KXTRUE : KXFALSE, pair[i].setting));
        }
    }
    // Needs the complete rows, since it lines up items of different rows with each other.
    AlignLeftMiddle(rows);

    radarAltBox = AddTextBox(12, 0, WzWTextOf("configdlg/minradaralt", L"Minimum Radar Altitude (ft)").Txt(), L"", 8, KXTRUE);
    if (radarAltBox != nullptr) {
        radarAltBox->SetTextType(WZGUITEXTTYPE_INTEGER);
    }
    AddStaticText(0, 0, WzWTextOf("configdlg/troublefreq", L"Aircraft Trouble Frequency").Txt(), KXTRUE);
    // The text stands until ShowTrouble writes the loaded frequency over it; the reliability label
    // below works the same way.
    troubleLabel = AddStaticText(0, 0, "0.00000", KXFALSE);
    // The slider's ends bound what can be saved, as RetrieveConfig takes the scaled value without
    // a clamp: 0.01 to 10 here, 1 to 100 for the reliability.
    troubleSlider = AddHorizontalSlider(0, 0, 32, 0.01, 10.0, KXTRUE);
    AddStaticText(0, 0, WzWTextOf("configdlg/reliability", L"Aircraft Reliability").Txt(), KXTRUE);
    reliabilityLabel = AddStaticText(0, 0, "0.00000", KXFALSE);
    reliabilitySlider = AddHorizontalSlider(0, 0, 32, 1.0, 100.0, KXTRUE);
}

void WzGuiConfigDialog::MakeGraphicDialog(WzWorld *, WzFlightConfig &)
{
    KxArray<KxArray<WzGuiDialogItem *>> rows;
    // Each row is filled before the next New, so no reference is used after the outer array has
    // grown.
    KxArray<WzGuiDialogItem *> &shadows = rows.New();
    shadows.AppendItem(AddSettingCheck(MakeIdent("drawShadow"), "configdlg/drawshadow", L"Draw Shadow", KXTRUE, &WzFlightConfig::drawShadow));
    shadows.AppendItem(AddSettingCheck(MakeIdent("deadShadow"), "configdlg/shadowofdeadplane", L"Draw Shadow of Dead Airplane", KXFALSE,
                                       &WzFlightConfig::shadowOfDeadAirplane));
    KxArray<WzGuiDialogItem *> &weapons = rows.New();
    weapons.AppendItem(AddSettingCheck(MakeIdent("drawWeapon"), "configdlg/drawordinance", L"Draw Ordinance", KXTRUE, &WzFlightConfig::drawOrdinance));
    weapons.AppendItem(
        AddSettingCheck(MakeIdent("coarseWeapon"), "configdlg/drawcoarseweapon", L"Draw Coarse Weapon", KXFALSE, &WzFlightConfig::drawCoarseOrdinance));
    rows.New().AppendItem(
        AddSettingCheck(MakeIdent("horizonGrad"), "configdlg/horizongradation", L"Horizon Gradation", KXTRUE, &WzFlightConfig::horizonGradation));
    AlignLeftMiddle(rows);

    AddSettingCheck(MakeIdent("drawLightDay"), "configdlg/drawlightalways", L"Draw Lights in Daylight", KXTRUE, &WzFlightConfig::drawLightsInDaylight);
    AddStaticText(0, 0, WzWTextOf("cfgdlg/ifvisibilityislessthan", L"If visibility is less than:").Txt(), KXFALSE);
    lightVisibilityBox = AddTextBox(0, 0, L"", L"", 8, KXFALSE);
    if (lightVisibilityBox != nullptr) {
        lightVisibilityBox->SetTextType(WZGUITEXTTYPE_REAL);
    }
    AddStaticText(0, 0, WzWTextOf("cfgdlg/thismiles", L"miles").Txt(), KXFALSE);

    AddStaticText(0, 0, WzWTextOf("configdlg/cloudtype", L"Cloud").Txt(), 8, 1, KXTRUE);
    // The entries must keep the order of cloudTypeOfEntry, which translates between list position
    // and cloud type.
    cloudList = AddDropList(MakeIdent("cloudType"), 0, "Cloud", 3, cloudNames, 3, 16, 16, KXFALSE);
    const char *const airGraphics[] = {"Automatic", "Always High Quality", "Always Coarse"};
    AddStaticText(0, 0, WzWTextOf("configdlg/airgraphquality", L"Airplane Graphics").Txt(), 18, 1, KXTRUE);
    // The entry's position is itself the airLod value, with no table between them, so inserting or
    // moving an entry changes the meaning of saved settings.
    airGraphicsList = AddDropList(MakeIdent("airGraphics"), 0, "Airplane Graphics", 3, airGraphics, 3, 20, 20, KXFALSE);
    AddStaticText(0, 0, WzWTextOf("configdlg/smoketype", L"Smoke Type").Txt(), 10, 1, KXTRUE);
    // ShowConfig and RetrieveConfig name these entries by number, 1 for solid and 2 for no smoke,
    // so their order is fixed.
    smokeTypeList = AddDropList(MakeIdent("smokeType"), 0, "Smoke Type", 3, smokeNames, 4, 16, 16, KXFALSE);

    smokeTimeBox = AddTextBox(MakeIdent("smokeTime"), 0, WzWTextOf("configdlg/smokeremain", L"Smoke Remain Time (seconds)").Txt(), L"", 8, KXTRUE);
    smokeStepBox = AddTextBox(MakeIdent("smokeStep"), 0, WzWTextOf("configdlg/smokestep", L"Draw Smoke Every N Steps").Txt(), L"", 8, KXTRUE);
    for (WzGuiTextBox *box : {smokeTimeBox, smokeStepBox}) {
        if (box != nullptr) {
            box->SetTextType(WZGUITEXTTYPE_INTEGER);
        }
    }
    // Kept in a member as well as in checks, because OnButtonClick must recognise it to enable or
    // disable the smoke type list.
    smokeParticleBtn =
        AddSettingCheck(MakeIdent("smokeParticle"), "configdlg/drawsmokebyparticle", L"Draw Burning Smoke by Particles", KXTRUE, &WzFlightConfig::useParticle);
    AddSettingCheck(MakeIdent("showFps"), "configdlg/showfps", L"Show Frames Per Second", KXFALSE, &WzFlightConfig::showFps);
}

void WzGuiConfigDialog::MakeOpenGLDialog(WzWorld *, WzFlightConfig &)
{
    AddSettingCheck(0, "configdlg/fog", L"Fog", KXTRUE, &WzFlightConfig::drawFog);
    fogVisibilityBox = AddTextBox(1, 0, WzWTextOf("configdlg/visibility", L"Visibility (mile)").Txt(), L"", 10, KXTRUE);
    if (fogVisibilityBox != nullptr) {
        fogVisibilityBox->SetTextType(WZGUITEXTTYPE_REAL);
    }
    const char *const zBuffer[] = {"Low(Fast)", "High", "Very High", "Super High"};
    AddStaticText(0, 0, WzWTextOf("configdlg/zbuffquality", L"Z-Buffer Quality").Txt(), 16, 1, KXTRUE);
    // As with the airplane graphics, the position in the list is stored directly as zbuffQuality.
    zBufferList = AddDropList(1, 0, "Z-Buffer Quality", 4, zBuffer, 4, 12, 12, KXFALSE);

    const struct {
        int ident;
        const char *key;
        const wchar_t *fallback;
        KXBOOL WzFlightConfig::*setting;
    } items[] = {
        {2, "configdlg/trspobj", L"Transparent Object", &WzFlightConfig::drawTransparency},
        {3, "configdlg/trspsmoke", L"Transparent Smoke", &WzFlightConfig::drawTransparentSmoke},
        {4, "configdlg/trspvapor", L"Transparent Vapor", &WzFlightConfig::drawTransparentVapor},
        {5, "configdlg/reducepeephole", L"Reduce Peep Hole Effect", &WzFlightConfig::drawTransparentLater},
        {6, "configdlg/usedisplistcloud", L"Use Display List for Drawing Cloud", &WzFlightConfig::useOpenGlListForCloud},
        {7, "configdlg/usedisplistexplosion", L"Use Display List for Drawing Explosion", &WzFlightConfig::useOpenGlListForExplosion},
        {8, "configdlg/usedisplistweapon", L"Use Display List for Drawing Weapon", &WzFlightConfig::useOpenGlListForWeapon},
        {9, "configdlg/groundtexture", L"Use Ground Texture", &WzFlightConfig::useGroundTexture},
        {10, "configdlg/runwaylighttexture", L"Use Runway Light Texture", &WzFlightConfig::useRunwayLightTexture},
    };
    KxArray<KxArray<WzGuiDialogItem *>> rows;
    // Even indexes start a line and a row, odd ones continue it. With nine items, 0 to 7 fill four
    // rows and 8 gets a line but no row. Index 0 adds the first row, so GetEnd has one to return.
    for (size_t i = 0; i < sizeof(items) / sizeof(items[0]); ++i) {
        const KXBOOL newLine = (i % 2 == 0 ? KXTRUE : KXFALSE);
        WzGuiButton *const btn = AddSettingCheck(items[i].ident, items[i].key, items[i].fallback, newLine, items[i].setting);
        if (i + 1 < sizeof(items) / sizeof(items[0])) {  // the last one stands alone
            if (newLine == KXTRUE) {
                rows.New();
            }
            rows.GetEnd().AppendItem(btn);
        }
    }
    AlignLeftMiddle(rows);
}

// Call it after MakeDialog, since it fills existing items. The world is stored first because
// ShowConfig needs it to list the start positions, and the copy in loaded preserves the settings
// for which the dialog has no item.
void WzGuiConfigDialog::InitializeDialog(WzWorld *worldIn, const WzFlightConfig &cfg)
{
    world = worldIn;
    loaded = cfg;
    ShowConfig(cfg);
}

// Puts a configuration into the items and leaves loaded alone, which lets the Set Default button
// use it with a default configuration.
void WzGuiConfigDialog::ShowConfig(const WzFlightConfig &cfg)
{
    for (const SettingCheck &check : checks) {
        check.btn->SetCheck(cfg.*check.setting == KXTRUE ? KXTRUE : KXFALSE);
    }
    // Any other environment value leaves both radio buttons as they are.
    if (dayBtn != nullptr && nightBtn != nullptr && (cfg.env == WZDAY || cfg.env == WZNIGHT)) {
        dayBtn->SetCheck(cfg.env == WZDAY ? KXTRUE : KXFALSE);
        nightBtn->SetCheck(cfg.env == WZNIGHT ? KXTRUE : KXFALSE);
    }
    const int light = LightButtonOf(cfg.lightSourceDirection);
    for (int i = 0; i < 5; ++i) {
        if (lightBtn[i] != nullptr) {
            lightBtn[i]->SetCheck(i == light ? KXTRUE : KXFALSE);
        }
    }
    SelectExactly(airplaneList, cfg.defAirplane);
    SelectExactly(fieldList, cfg.defField);
    // The list must hold this field's positions before the position is selected. SelectExactly
    // then also removes the fallback selection made by the refill, so an unknown name shows as no
    // selection.
    ResetStartPositionList(world, cfg.defField.Txt());
    SelectExactly(startPosList, cfg.defStartPos);
    if (simpleHudBtn != nullptr && hud3dBtn != nullptr) {
        simpleHudBtn->SetCheck(cfg.useSimpleHud == KXTRUE ? KXTRUE : KXFALSE);
        hud3dBtn->SetCheck(cfg.useSimpleHud == KXTRUE ? KXFALSE : KXTRUE);
    }
    // Shown in whole feet, cut and not rounded: 150 m is 492.1 ft, shows as 492 and is saved as
    // about 149.96 m.
    SetBoxInteger(radarAltBox, (int)(cfg.radarAltitudeLimit / metresPerFoot));
    ShowTrouble(cfg.troubleFrequency);
    ShowReliability(cfg.reliability);
    SetBoxText(lightVisibilityBox, "%.2lf", cfg.lightInDaylightVisibility * milesPerMetre);
    if (cloudList != nullptr) {
        if (cfg.drawCloud != KXTRUE) {
            cloudList->Select(0);
        } else if (0 <= cfg.cloudType && cfg.cloudType <= 2) {
            // Uses the table in reverse: type 2 is found at index 1, the solid entry, and type 1
            // at index 2, the flat one. The range test before it guarantees a match.
            cloudList->Select((int)(std::find(cloudTypeOfEntry, cloudTypeOfEntry + 3, cfg.cloudType) - cloudTypeOfEntry));
        }
    }
    if (airGraphicsList != nullptr) {
        airGraphicsList->Select(cfg.airLod);
    }
    if (smokeTypeList != nullptr) {
        if (cfg.smkType == WZSMOKETYPE_SOLID) {
            smokeTypeList->Select(1);
        } else if (cfg.smkType == WZSMOKETYPE_NULL) {
            // The types from circle to towel share the first entry, and RetrieveConfig writes that
            // entry back as towel.
            smokeTypeList->Select(2);
        } else if (WZSMOKETYPE_CIRCLE <= cfg.smkType && cfg.smkType <= WZSMOKETYPE_TOWEL) {
            smokeTypeList->Select(0);
        }
        // The list can be used only while the particle setting is off; OnButtonClick keeps this up
        // when the box is clicked.
        smokeTypeList->SetEnabled(cfg.useParticle == KXTRUE ? KXFALSE : KXTRUE);
    }
    SetBoxInteger(smokeTimeBox, (int)cfg.smkRemainTime);
    SetBoxInteger(smokeStepBox, cfg.smkStep);
    // Uses the 1600 m mile of the retrieving side, so 8000 m shows as 5.0.
    SetBoxText(fogVisibilityBox, "%.1lf", cfg.fogVisibility / metresPerShortMile);
    if (zBufferList != nullptr) {
        zBufferList->Select(cfg.zbuffQuality);
    }
}

// Sets both slider and label. When the user drags the slider, only the label part runs, so the
// slider is not moved from within its own change notice.
void WzGuiConfigDialog::ShowTrouble(double frequency)
{
    if (troubleSlider != nullptr) {
        troubleSlider->SetPositionByScaledValue(frequency);
    }
    ShowTroubleLabel(frequency);
}

void WzGuiConfigDialog::ShowReliability(int reliability)
{
    if (reliabilitySlider != nullptr) {
        reliabilitySlider->SetPositionByScaledValue((double)reliability);
    }
    ShowReliabilityLabel(reliability);
}

void WzGuiConfigDialog::ShowTroubleLabel(double frequency)
{
    if (troubleLabel != nullptr) {
        KxString text;
        text.Printf("%.3lf", frequency);
        troubleLabel->SetText(text.Txt());
    }
}

void WzGuiConfigDialog::ShowReliabilityLabel(int reliability)
{
    if (reliabilityLabel != nullptr) {
        KxString text;
        text.Printf("%d", reliability);
        reliabilityLabel->SetText(text.Txt());
    }
}

// Overwrites just the settings whose items exist and have a usable value, so cfg must come in
// holding a complete configuration.
void WzGuiConfigDialog::RetrieveConfig(WzFlightConfig &cfg) const
{
    for (const SettingCheck &check : checks) {
        cfg.*check.setting = check.btn->GetCheck();
    }
    if (dayBtn != nullptr) {
        // Night is whatever is not day, so with neither button checked the result is night.
        cfg.env = (dayBtn->GetCheck() == KXTRUE ? WZDAY : WZNIGHT);
    }
    // Stays 0, straight up, when no light button is checked.
    int light = 0;
    for (int i = 0; i < 5; ++i) {
        if (lightBtn[i] != nullptr && lightBtn[i]->GetCheck() == KXTRUE) {
            light = i;
            break;
        }
    }
    cfg.lightSourceDirection = LightDirectionOf(light);
    RetrieveName(airplaneList, cfg.defAirplane);
    RetrieveName(fieldList, cfg.defField);
    RetrieveName(startPosList, cfg.defStartPos);
    if (simpleHudBtn != nullptr) {
        cfg.useSimpleHud = simpleHudBtn->GetCheck();
    }
    if (radarAltBox != nullptr) {
        cfg.radarAltitudeLimit = radarAltBox->GetRealNumber() * metresPerFoot;
    }
    if (troubleSlider != nullptr) {
        cfg.troubleFrequency = troubleSlider->GetScaledValue();
    }
    if (reliabilitySlider != nullptr) {
        // Cuts the fraction, as the label does: a slider at 57.9 shows and saves 57.
        cfg.reliability = (int)reliabilitySlider->GetScaledValue();
    }
    if (lightVisibilityBox != nullptr) {
        cfg.lightInDaylightVisibility = lightVisibilityBox->GetRealNumber() * metresPerMile;
    }
    const int cloud = (cloudList != nullptr ? cloudList->GetSelection() : -1);
    // Without a selection both cloud settings keep their values. For the first entry drawing is
    // switched off and the type becomes 0.
    if (0 <= cloud && cloud < 3) {
        cfg.drawCloud = (cloud == 0 ? KXFALSE : KXTRUE);
        cfg.cloudType = cloudTypeOfEntry[cloud];
    }
    // A list without a selection keeps the setting as loaded rather than writing -1.
    if (airGraphicsList != nullptr && airGraphicsList->GetSelection() >= 0) {
        cfg.airLod = airGraphicsList->GetSelection();
    }
    if (smokeTypeList != nullptr) {
        const int smoke = smokeTypeList->GetSelection();
        // Unlike the lists around it, this one writes a value even without a selection: anything
        // but entries 1 and 2 becomes towel.
        cfg.smkType = (smoke == 1 ? WZSMOKETYPE_SOLID : smoke == 2 ? WZSMOKETYPE_NULL : WZSMOKETYPE_TOWEL);
    }
    if (smokeTimeBox != nullptr) {
        // The limits apply on saving, not while typing: 5 is stored as 10 and 500 as 160. The box
        // keeps showing what was typed.
        cfg.smkRemainTime = std::clamp(smokeTimeBox->GetRealNumber(), 10.0, 160.0);
    }
    if (smokeStepBox != nullptr) {
        // At least 1, so a typed 0 or negative number does not become the step.
        cfg.smkStep = std::clamp(smokeStepBox->GetInteger(), 1, 16);
    }
    if (fogVisibilityBox != nullptr) {
        const double miles = fogVisibilityBox->GetRealNumber();
        // The limits meet the conversion without a jump: 0.1 mile is 160 m and 12.5 miles are
        // 20000 m. In between, 5 miles become 8000 m.
        cfg.fogVisibility = (miles < 0.1 ? 160.0 : miles > 12.5 ? 20000.0 : miles * metresPerShortMile);
    }
    if (zBufferList != nullptr && zBufferList->GetSelection() >= 0) {
        cfg.zbuffQuality = zBufferList->GetSelection();
    }
}

// Refills the list for a field and keeps the selected position if the new field has one of that
// name, else takes the first. A null world or field name leaves the list without entries.
void WzGuiConfigDialog::ResetStartPositionList(WzWorld *worldIn, const char *fieldName)
{
    if (startPosList == nullptr) {
        return;
    }
    // Copied before SetChoice replaces the entries it is read from.
    const KxString previous = startPosList->GetSelectedString();
    KxArray<KxString> names;
    KxString name;
    for (int n = 0; worldIn != nullptr && fieldName != nullptr && worldIn->GetFieldStartPositionName(name, fieldName, n) == KXOK; ++n) {
        names.AppendItem(name);
    }
    startPosList->SetChoice(names);
    // Deselecting first makes a failed lookup visible as a negative selection, which the test
    // below relies on to fall back to the first entry.
    startPosList->Select(-1);
    startPosList->SelectByString(previous.Txt(), KXFALSE);
    if (startPosList->GetSelection() < 0) {
        startPosList->Select(0);
    }
}

// Does by polling what OnDropListSelChange does on notice. The check clears the list's change
// mark, so one change is reported once.
void WzGuiConfigDialog::CheckSelectionChange(WzWorld *worldIn)
{
    if (fieldList != nullptr && fieldList->CheckAndClearSelectionChange() == KXTRUE) {
        ResetStartPositionList(worldIn, fieldList->GetSelectedString().Txt());
    }
}

void WzGuiConfigDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn == nullptr) {
        return;
    }
    if (btn == okBtn) {
        SaveAndClose();
    } else if (btn == cancelBtn) {
        CloseModalDialog(0);
    } else if (btn == resetBtn) {
        // Only the items change. Nothing is written until OK, and Cancel still drops the defaults.
        ShowConfig(WzFlightConfig());
    } else if (btn == smokeParticleBtn && smokeTypeList != nullptr) {
        // The check is read as its state after the click: particles on disables the type list.
        smokeTypeList->SetEnabled(btn->GetCheck() == KXTRUE ? KXFALSE : KXTRUE);
    }
}

// The loaded settings with the dialog's values written to the settings file; a file that
// cannot be written is named in a message box and the dialog stays open.
void WzGuiConfigDialog::SaveAndClose(void)
{
    // Works on a copy, so after a failed save loaded is unchanged and another OK starts from the
    // same base.
    WzFlightConfig cfg = loaded;
    RetrieveConfig(cfg);
    if (cfg.Save(WzGetConfigFile()) != KXOK) {
        WzShowFileWriteError(*this, WzGetConfigFile());
        return;
    }
    // The dialog closes with 0 here just as on Cancel, so that code does not tell a caller whether
    // the file was written.
    CloseModalDialog(0);
}

// Refills the start positions as soon as another field is picked, so that a position of the former
// field does not stay on offer.
void WzGuiConfigDialog::OnDropListSelChange(WzGuiDropList *drp, int)
{
    if (drp != nullptr && drp == fieldList) {
        ResetStartPositionList(world, fieldList->GetSelectedString().Txt());
    }
}

void WzGuiConfigDialog::OnSliderPositionChange(WzGuiSlider *slider, const double &, const double &)
{
    if (slider != nullptr && slider == reliabilitySlider) {
        // Converted in the same way as in RetrieveConfig, so the label shows the number that OK
        // would save.
        ShowReliabilityLabel((int)slider->GetScaledValue());
    } else if (slider != nullptr && slider == troubleSlider) {
        ShowTroubleLabel(slider->GetScaledValue());
    }
}
