#include "menu/wzguiaircombatdialog.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "ai/wzdogfight.h"
#include "ai/wzgotoposition.h"
#include "app/wzflightconfig.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxconstants.h"
#include "base/kxprintf.h"
#include "gui/wzguibutton.h"
#include "gui/wzguidrawingbackend.h"
#include "gui/wzguidroplist.h"
#include "platform/wzkeycode.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplane.h"

namespace {

const double halfPi = 1.5707963267948966;
const char *const noAircraft = "NONE";
const char *const skillNames[WzGuiAirCombatDialog::numSkill] = {"NOVICE", "VETERAN", "ACE", "DEADLY", "LETHAL"};
const double skillGLimit[WzGuiAirCombatDialog::numSkill] = {3.0, 5.0, 7.0, 9.0, 11.0};
const int aceSkill = 2;
const int slotIff[WzGuiAirCombatDialog::numSlot] = {0, 0, 0, 1, 1, 1, 1, 1};
// m; the altitude to which a slot's airplane flies when it does not fight (the player's is unused)
const double slotAltitude[WzGuiAirCombatDialog::numSlot] = {0.0, 3000.0, 4000.0, 5000.0, 5000.0, 4000.0, 3000.0, 3000.0};
const double dogfightFloor = 1000.0;  // m
const double cruiseFloor = 2000.0;    // m

// Drop lists: 16 rows open, a 32-character open list, and a face of 24 characters unless
// the window is too narrow for that (then two characters less at a time, down to 8); the
// skill lists' face is 8 characters, enough for the longest skill.
const int listRows = 16, openListWidth = 32;
const int widestFace = 24, narrowestFace = 8, faceStep = 2, skillFace = 8;

KxString ChoiceOrEmpty(const WzGuiDropList *list)
{
    const KxString text = (list != nullptr ? list->GetSelectedString() : KxString());
    return strcmp(text.Txt(), noAircraft) == 0 ? KxString() : text;
}

// The categories that get a dogfight pilot; the others fly to an altitude.
bool Fights(WZAIRPLANECATEGORY category)
{
    static const WZAIRPLANECATEGORY fighting[] = {WZAIRPLANECATEGORY_AEROBATIC, WZAIRPLANECATEGORY_FIGHTER, WZAIRPLANECATEGORY_ATTACKER,
                                                  WZAIRPLANECATEGORY_TRAINER, WZAIRPLANECATEGORY_WW2FIGHTER};
    return std::find(std::begin(fighting), std::end(fighting), category) != std::end(fighting);
}

WzAirplane *AsAirplane(WzExistence *obj)
{
    return obj != nullptr && obj->IsAirplane() == KXTRUE ? static_cast<WzAirplane *>(obj) : nullptr;
}

// A start position that cannot be resolved leaves the airplane where it was made; said once.
void Settle(WzWorld &world, WzAirplane &air, const char *startPos)
{
    if (world.SettleAirplane(&air, startPos) != KXOK) {
        KxPrintf("Cannot place an airplane at the start position %s.\n", startPos);
    }
}

}  // namespace

WzGuiAirCombatDialog::WzGuiAirCombatDialog() = default;

WzGuiAirCombatDialog::~WzGuiAirCombatDialog() = default;

double WzGuiAirCombatDialog::SkillGLimit(int skill)
{
    return (0 <= skill && skill < numSkill) ? skillGLimit[skill] : skillGLimit[aceSkill];
}

WzGuiAirCombatDialog::SlotLists WzGuiAirCombatDialog::Slot(int slot) const
{
    if (slot == 0) {
        return {playerAirList, playerStpList, nullptr};
    }
    if (slot <= numWingman) {
        return {wingmanAirList[slot - 1], wingmanStpList[slot - 1], wingmanLevelList[slot - 1]};
    }
    return {enemyAirList[slot - 1 - numWingman], enemyStpList[slot - 1 - numWingman], enemyLevelList[slot - 1 - numWingman]};
}

KxString WzGuiAirCombatDialog::SlotAircraft(int slot) const
{
    return ChoiceOrEmpty(Slot(slot).air);
}

KxString WzGuiAirCombatDialog::SlotStartPos(int slot) const
{
    return ChoiceOrEmpty(Slot(slot).startPos);
}

// Building the items.

// Built with the widest faces that keep the dialog inside the window it opens in.
void WzGuiAirCombatDialog::Make(WzWorld *worldIn)
{
    int winWid = 0, winHei = 0;
    WzGuiDrawing().GetWindowSize(winWid, winHei);
    for (int face = widestFace;; face -= faceStep) {
        Build(worldIn, face);
        if (winWid <= 0 || GetLeftX() + GetWidth() <= winWid || face - faceStep < narrowestFace) {
            return;
        }
    }
}

void WzGuiAirCombatDialog::Build(WzWorld *worldIn, int face)
{
    WzGuiDialog::Initialize();  // every item and ident goes; a rebuild makes the same idents again
    world = worldIn;
    SetTextMessage("-- Create Air Combat --");

    std::vector<const char *> fields, aircraft{noAircraft};
    for (int i = 0; world != nullptr && world->GetFieldTemplateName(i) != nullptr; ++i) {
        fields.push_back(world->GetFieldTemplateName(i));
    }
    for (int i = 0; world != nullptr && world->GetAirplaneTemplateName(i) != nullptr; ++i) {
        aircraft.push_back(world->GetAirplaneTemplateName(i));
    }
    AddStaticText(0, 0, "Field", 7, 1, KXTRUE);
    fieldList = AddDropList(MakeIdent("fieldList"), 0, "", (long)fields.size(), fields.data(), listRows, face, openListWidth, KXFALSE);

    const int nAircraft = (int)aircraft.size();
    AddSlotRow("Player", 0, nAircraft, aircraft.data(), face);
    for (int slot = 1; slot < numSlot; ++slot) {
        KxString label;
        label.Printf(slot <= numWingman ? "Wingman%d" : "Enemy%d", slot <= numWingman ? slot : slot - numWingman);
        AddSlotRow(label.Txt(), slot, nAircraft, aircraft.data(), face);
    }

    useMissileBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_CHECK, "Use Missile", KXTRUE);
    useMissileBtn->SetCheck(KXTRUE);
    okBtn = AddTextButton(MakeIdent("ok"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, "OK", KXTRUE);
    cancelBtn = AddTextButton(MakeIdent("cancel"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, "Cancel", KXFALSE);
    flyNowBtn = AddTextButton(MakeIdent("flynow"), 0, WZGUIBUTTONTYPE_PUSH, "Fly Now!", KXFALSE);
    Fit();
}

// The label on a new line, then the slot's lists on its line: the aircraft, the start
// positions (filled by ResetStartPos) and, after the player's, the skill at ACE.
void WzGuiAirCombatDialog::AddSlotRow(const char *label, int slot, int nAircraft, const char *const aircraft[], int face)
{
    AddStaticText(0, 0, label, 10, 1, KXTRUE);
    const bool player = (slot == 0);
    WzGuiDropList *const air = AddDropList(player ? MakeIdent("playerAir") : 0, 0, "", nAircraft, aircraft, listRows, face, openListWidth, KXFALSE);
    WzGuiDropList *const startPos =
        AddDropList(player ? MakeIdent("playerStp") : 0, 0, "", 0, (const char *const *)nullptr, listRows, face, openListWidth, KXFALSE);
    if (player) {
        playerAirList = air;
        playerStpList = startPos;
        return;
    }
    WzGuiDropList *const skill = AddDropList(0, 0, "", numSkill, skillNames, listRows, skillFace, openListWidth, KXFALSE);
    skill->Select(aceSkill);
    if (slot <= numWingman) {
        wingmanAirList[slot - 1] = air;
        wingmanStpList[slot - 1] = startPos;
        wingmanLevelList[slot - 1] = skill;
    } else {
        enemyAirList[slot - 1 - numWingman] = air;
        enemyStpList[slot - 1 - numWingman] = startPos;
        enemyLevelList[slot - 1 - numWingman] = skill;
    }
}

void WzGuiAirCombatDialog::Initialize(WzWorld *worldIn, const WzFlightConfig &cfg)
{
    if (fieldList == nullptr) {
        return;  // not made
    }
    fieldList->SelectByString(cfg.defField.Txt(), KXFALSE);
    ResetStartPos(worldIn);
    playerAirList->SelectByString(cfg.defAirplane.Txt(), KXFALSE);
    enemyAirList[0]->SelectByString("SU-27_FLANKER", KXFALSE);
    enemyAirList[1]->SelectByString("MIG-29_FULCRUM", KXFALSE);
}

// Start positions and the preview.

void WzGuiAirCombatDialog::ResetStartPos(WzWorld *worldIn)
{
    const KxString field = (fieldList != nullptr ? fieldList->GetSelectedString() : KxString());
    if (worldIn != nullptr && field.Strlen() > 0) {
        ReloadField(worldIn, field.Txt());
        KxArray<KxString> names;
        int north = -1, south = -1;
        KxString name;
        for (int i = 0; worldIn->GetFieldStartPositionName(name, field.Txt(), i) == KXOK && names.AppendItem(name) == KXOK; ++i) {
            north = (north < 0 && strncmp(name.Txt(), "NORTH", 5) == 0) ? i : north;
            south = (south < 0 && strncmp(name.Txt(), "SOUTH", 5) == 0) ? i : south;
        }
        for (int slot = 0; slot < numSlot; ++slot) {
            WzGuiDropList *const list = Slot(slot).startPos;
            list->SetChoice(names.GetN(), names.GetArray());
            list->Select(-1);
        }
        // An index past the list's end selects nothing: that slot stays without a start.
        for (int slot = 0; north >= 0 && slot <= numWingman; ++slot) {
            Slot(slot).startPos->Select(north + slot);
        }
        for (int k = 0; south >= 0 && k < numEnemy; ++k) {
            enemyStpList[k]->Select(south + k);
        }
    }
    ReloadPlayerStartPos(worldIn);
}

void WzGuiAirCombatDialog::ReloadPlayerStartPos(WzWorld *worldIn)
{
    const KxString field = (fieldList != nullptr ? fieldList->GetSelectedString() : KxString());
    const KxString startPos = (playerStpList != nullptr ? playerStpList->GetSelectedString() : KxString());
    if (field.Strlen() > 0 && startPos.Strlen() > 0) {
        ReloadStartPos(worldIn, field.Txt(), startPos.Txt());
    }
}

void WzGuiAirCombatDialog::DrawSelectedFieldAndAircraft(void) const
{
    DrawField(world, KXTRUE, KXTRUE, KXFALSE, KxOrigin());
    const KxString player = (playerAirList != nullptr ? playerAirList->GetSelectedString() : KxString());
    if (player.Strlen() > 0) {
        DrawAirplane(world, player.Txt(), KxAtt3(halfPi, 0.0, halfPi), 0, nullptr, KXTRUE);
    }
}

void WzGuiAirCombatDialog::Show(const WzGuiDialog *excluded) const
{
    DrawSelectedFieldAndAircraft();
    WzGuiDialog::Show(excluded);
}

// Handlers.

void WzGuiAirCombatDialog::OnDropListSelChange(WzGuiDropList *list, int)
{
    if (list == nullptr) {
        return;
    }
    if (list == fieldList) {
        ResetStartPos(world);
    } else if (list == playerStpList) {
        ReloadPlayerStartPos(world);
    }
}

void WzGuiAirCombatDialog::OnButtonClick(WzGuiButton *btn)
{
    errorCode = ERROR_NONE;
    if (btn == nullptr) {
        return;
    }
    if (btn == okBtn || btn == flyNowBtn) {
        flyNow = (btn == flyNowBtn ? KXTRUE : KXFALSE);
        res = CreateFlight();
        CloseModalDialog(res == KXTRUE ? 1 : 0);
    } else if (btn == cancelBtn) {
        res = KXFALSE;
        CloseModalDialog(0);
    }
}

// Building the flight.

// Every airplane needs a start position of its own; an empty slot's start is never looked at.
int WzGuiAirCombatDialog::CheckChoices(void) const
{
    for (int s = 0; s < numSlot; ++s) {
        if (SlotAircraft(s).Strlen() == 0) {
            continue;
        }
        const KxString startPos = SlotStartPos(s);
        if (startPos.Strlen() == 0) {
            return ERROR_NO_START_POSITION;
        }
        for (int t = s + 1; t < numSlot; ++t) {
            if (SlotAircraft(t).Strlen() > 0 && strcmp(SlotStartPos(t).Txt(), startPos.Txt()) == 0) {
                return ERROR_SHARED_START;
            }
        }
    }
    return ERROR_NONE;
}

// A fighting type gets a dogfight pilot of the slot's skill (scaled down for a propeller
// airplane; the airplane's own limit for later radio orders stays unscaled); any other type
// flies at its cruise speed to the slot's altitude straight above or below its start.
void WzGuiAirCombatDialog::AddComputerAirplane(int slot, const char *typeName, const char *startPos, EnemyPairing &enemies)
{
    WzAirplane *const air = AsAirplane(world->AddAirplane(typeName, KXFALSE, 0));
    if (air == nullptr) {
        return;
    }
    air->SetIff(slotIff[slot]);
    Settle(*world, *air, startPos);
    const WzAirplaneProperty &prop = air->Prop();
    if (!Fights(prop.GetAirplaneCategory())) {
        KxVec3 destination = air->GetPosition();
        destination.y = slotAltitude[slot];
        WzGotoPosition *const pilot = WzGotoPosition::Create();
        pilot->SetSingleDestination(destination);
        pilot->minimumAltitude = cruiseFloor;
        pilot->SetSpeed(prop.GetEstimatedCruiseSpeed());
        air->SetAutopilot(pilot);
        return;
    }
    const double g = SkillGLimit(Slot(slot).skill->GetSelection());
    WzDogfight *const pilot = WzDogfight::Create();
    pilot->SetGLimit(prop.IsJet() == KXTRUE ? g : (g - 1.0) / 1.6 + 1.0);
    pilot->minimumAltitude = dogfightFloor;
    air->SetAutopilot(pilot);
    air->gLimit = g;
    if (slotIff[slot] == 0) {
        return;  // the player's wingmen are never paired
    }
    if (enemies.waitingPilot == nullptr) {
        enemies.waitingAir = air;
        enemies.waitingPilot = pilot;
        return;
    }
    enemies.waitingPilot->SetWingman(air);
    pilot->SetWingman(enemies.waitingAir);
    enemies = EnemyPairing();
}

KXBOOL WzGuiAirCombatDialog::CreateFlight(void)
{
    errorCode = CheckChoices();
    if (errorCode != ERROR_NONE) {
        return KXFALSE;
    }
    if (world == nullptr) {
        errorCode = ERROR_NO_FIELD;
        return KXFALSE;
    }
    world->TerminateSimulation();
    world->PrepareSimulation();
    const KxString field = (fieldList != nullptr ? fieldList->GetSelectedString() : KxString());
    if (world->AddField(nullptr, field.Txt(), KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KXTRUE, KXTRUE, 0xffffffff) == nullptr) {
        world->TerminateSimulation();  // a flight without its field would hang its airplanes in the void
        errorCode = ERROR_NO_FIELD;
        return KXFALSE;
    }
    WzAirplane *const player = AsAirplane(world->AddAirplane(SlotAircraft(0).Txt(), KXTRUE, 0));
    if (player == nullptr) {
        errorCode = ERROR_NO_PLAYER;
        return KXFALSE;
    }
    player->SetIff(slotIff[0]);
    Settle(*world, *player, SlotStartPos(0).Txt());
    EnemyPairing enemies;
    for (int slot = 1; slot < numSlot; ++slot) {
        const KxString typeName = SlotAircraft(slot), startPos = SlotStartPos(slot);
        if (typeName.Strlen() > 0 && startPos.Strlen() > 0) {
            AddComputerAirplane(slot, typeName.Txt(), startPos.Txt(), enemies);
        }
    }
    world->GetSimulation()->GetFlightEnvironment().AllowAAM(useMissileBtn != nullptr ? useMissileBtn->GetCheck() : KXTRUE);
    errorCode = ERROR_NONE;
    return KXTRUE;
}
