#ifndef WZ_MENU_WZGUIAIRCOMBATDIALOG_H
#define WZ_MENU_WZGUIAIRCOMBATDIALOG_H

#include "base/kxdefs.h"
#include "dialogs/wzguidialogwithfieldandaircraft.h"

class WzDogfight;
class WzExistence;
class WzFlightConfig;
class WzGuiDropList;
class WzWorld;

// The set-up of an air combat in one modal dialog: the field, then eight airplane slots in
// the fixed order player, wingman 1 and 2, enemy 1 to 5, each with an aircraft ("NONE" or
// no choice leaves the slot empty) and a start position, the seven after the player also
// with a skill level, and whether air-to-air missiles are allowed. OK and Fly Now! check the
// choices and, when they pass, replace the world's flight with the combat (CreateFlight);
// the dialog closes either way, with res, and the opener reads res, errorCode and flyNow.
// Over a top-down picture of the field with the player's start marked and a picture of the
// player's aircraft.
//
// Opening: Make (every item rebuilt, so no choice survives an opening), Initialize (the
// defaults), attach as modal dialog. Fixed English texts. Script names: "fieldList",
// "playerAir", "playerStp", "ok" (ENTER), "cancel" (ESC), "flynow" (no key). Main thread only.
class WzGuiAirCombatDialog : public WzGuiDialogWithFieldAndAircraft {
public:
    enum { numSlot = 8, numWingman = 2, numEnemy = 5, numSkill = 5 };
    enum ERRORCODE {
        ERROR_NONE = 0,
        ERROR_NO_START_POSITION = 1,  // an airplane without a start position
        ERROR_SHARED_START = 2,       // two airplanes on one start position
        ERROR_NO_PLAYER = 3,          // no player's airplane was made; the world holds the new field alone
        ERROR_NO_FIELD = 4            // the field did not load (the world's last error says why); no flight is left
    };

    WzGuiAirCombatDialog();
    ~WzGuiAirCombatDialog() override;

    // Opening
    void Make(WzWorld *world);  // every item anew for the world's catalogue; nothing selected but the skills (ACE) and "Use Missile"
    // The settings' DEFFIELD_ and DEFAIRPLN for the field and the player, SU-27_FLANKER and
    // MIG-29_FULCRUM for enemies 1 and 2 (each only when listed), and the start positions.
    void Initialize(WzWorld *world, const WzFlightConfig &cfg);

    // The field's preview and start positions
    // The selected field into the preview and its start positions into every slot's list: the
    // player and the wingmen from the first "NORTH..." one on, the enemies from the first
    // "SOUTH..." one on; a slot past the list's end, or a field without such a start, gets none.
    void ResetStartPos(WzWorld *world);
    void ReloadPlayerStartPos(WzWorld *world);  // the preview's marker to the player's start; kept when either name is missing
    void DrawSelectedFieldAndAircraft(void) const;
    void Show(const WzGuiDialog *excluded) const override;  // the pictures, then the items

    // Checks the choices (nothing changes on codes 1 and 2), then replaces the world's flight:
    // the field with its own objects, the player, the wingmen and enemies under their
    // pilots, missiles as chosen. KXTRUE when built; errorCode says why not.
    KXBOOL CreateFlight(void);
    static double SkillGLimit(int skill);  // the G limit of a skill list's index: 3, 5, 7, 9, 11; ACE's for another index

    void OnButtonClick(WzGuiButton *btn) override;
    void OnDropListSelChange(WzGuiDropList *list, int previous) override;

    // The last closing: CreateFlight's result (0 after Cancel), why it failed, and whether
    // Fly Now! (not OK) closed the dialog; kept until the next button press.
    KXBOOL res = KXFALSE;
    int errorCode = ERROR_NONE;
    KXBOOL flyNow = KXFALSE;

    // Items, null until Make
    WzGuiDropList *fieldList = nullptr;
    WzGuiDropList *playerAirList = nullptr, *playerStpList = nullptr;
    WzGuiDropList *wingmanAirList[numWingman] = {}, *wingmanStpList[numWingman] = {}, *wingmanLevelList[numWingman] = {};
    WzGuiDropList *enemyAirList[numEnemy] = {}, *enemyStpList[numEnemy] = {}, *enemyLevelList[numEnemy] = {};
    WzGuiButton *useMissileBtn = nullptr;
    WzGuiButton *okBtn = nullptr, *cancelBtn = nullptr, *flyNowBtn = nullptr;

private:
    // A slot's lists: 0 the player, 1 and 2 the wingmen, 3 to 7 the enemies; no skill list for the player.
    struct SlotLists {
        WzGuiDropList *air, *startPos, *skill;
    };
    SlotLists Slot(int slot) const;
    KxString SlotAircraft(int slot) const;   // "" for an empty slot (no choice or "NONE")
    KxString SlotStartPos(int slot) const;   // "" for none or "NONE"
    int CheckChoices(void) const;            // ERROR_NONE, ERROR_NO_START_POSITION or ERROR_SHARED_START
    void Build(WzWorld *worldIn, int face);  // every item, the drop lists' faces face characters wide
    void AddSlotRow(const char *label, int slot, int nAircraft, const char *const aircraft[], int face);
    // The enemy dogfighters pair as each other's wingman in slot order: one waits for the next.
    struct EnemyPairing {
        const WzExistence *waitingAir = nullptr;
        WzDogfight *waitingPilot = nullptr;
    };
    void AddComputerAirplane(int slot, const char *typeName, const char *startPos, EnemyPairing &enemies);  // skipped when the type does not load

    WzWorld *world = nullptr;  // not owned; set by Make
};

#endif
