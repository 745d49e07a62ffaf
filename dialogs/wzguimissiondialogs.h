#ifndef WZ_DIALOGS_WZGUIMISSIONDIALOGS_H
#define WZ_DIALOGS_WZGUIMISSIONDIALOGS_H

#include <memory>

#include "app/wzmissionsetup.h"
#include "base/kxstring.h"
#include "dialogs/wzguidialogwithfieldandaircraft.h"

class WzFlightConfig;
class WzGuiChooseAircraft;

// The dialogs that set up a mission flight before the menu command starts it: the player's
// aircraft with its loading and fuel (chosen in the aircraft chooser the dialog owns), the
// field from a searchable list, and the mission's own settings, over a top-down picture of
// the field and a 3D picture of the aircraft with its stores. They start nothing and write
// no file: after the dialog closed with its OK code the opener reads the result fields.
//
// Opening: Make, Initialize (with the flight settings the caller loaded), attach as modal
// dialog. The field preview follows a new selection only once it has rested for more than
// 500 ms, so that scrolling or typing does not load every field in between. Labels are
// fixed English unless noted. Script names: "changeAircraft", "fieldList", "fieldSearch",
// "ok" (ENTER) and "cancel" (ESC). Main thread only.
class WzGuiMissionDialog : public WzGuiDialogWithFieldAndAircraft {
public:
    ~WzGuiMissionDialog() override;

    // Presets from the settings' DEFAIRPLN and DEFFIELD_: the aircraft with its type's
    // default loading (none for a type the catalogue lacks) and 100 % fuel, the field selected
    // when listed (else nothing), the mission's own items, and the field's preview.
    void Initialize(WzWorld *world, const WzFlightConfig &cfg);
    void Retrieve(void);  // the items copied into the result fields, as OK does, without closing

    // The deferred field reload, the field picture and the aircraft picture.
    void DrawSelectedFieldAndAircraft(void) const;

    void Show(const WzGuiDialog *excluded) const override;
    void OnModalDialogClosed(int dialogIdent, WzGuiDialog *dialog, int result) override;  // the chooser's OK: its aircraft taken
    void OnButtonClick(WzGuiButton *btn) override;
    void OnListBoxSelChange(WzGuiListBox *list, int previous) override;
    void OnTextBoxChange(WzGuiTextBox *box) override;
    void FieldSelectionChanged(void) override;

    WzWorld *world = nullptr;                             // not owned; set by Make
    int okReturnCode = 1;                                 // the value with which OK closes the dialog
    std::unique_ptr<WzGuiChooseAircraft> chooseAircraft;  // rebuilt at every Change Aircraft
    unsigned fieldChangeClock = 0;                        // WzGuiClock of the field change not yet previewed; 0 none

    // Items, null until Make
    WzGuiStatic *airTypeLabel = nullptr;
    WzGuiButton *changeAircraftBtn = nullptr;
    WzGuiListBox *fieldList = nullptr;
    WzGuiTextBox *fieldSearch = nullptr;
    WzGuiButton *okBtn = nullptr, *cancelBtn = nullptr;

protected:
    explicit WzGuiMissionDialog(WzNewFlightAirplaneData &aircraft);  // the derived dialog's aircraft record, which the dialog fills

    // Building: BeginMake empties the dialog and adds the title, the aircraft label and its
    // button; AddFieldItems the list of every catalogued field and the search box.
    void BeginMake(WzWorld *world, int okReturnCode, const char *title);
    void AddFieldItems(void);
    void AddClosingButtons(const wchar_t *okLabel, const wchar_t *cancelLabel);  // OK and Cancel on a new row; then the dialog fitted
    KxString SelectedField(void) const;                                          // "" when nothing is selected

    virtual void PresetMissionItems(void) = 0;                    // the mission's own items at their opening state
    virtual void CaptureMissionItems(void) = 0;                   // the mission's items and the field into the result fields
    virtual void RestrictChooser(WzGuiChooseAircraft &) const {}  // the weapon groups the chooser offers; all by default

private:
    void ShowAircraftLabel(void);
    void OpenAircraftChooser(void);

    WzNewFlightAirplaneData &aircraft;
};

// Endurance mode: the kinds of fighters, the number and level of wingmen, air-to-air missiles.
class WzGuiEnduranceModeDialog : public WzGuiMissionDialog {
public:
    WzGuiEnduranceModeDialog();
    ~WzGuiEnduranceModeDialog() override;
    void Make(WzWorld *world, int okReturnCode);

    // Results
    WzNewFlightAirplaneData airplane;  // type, loading and fuel are used
    KxString fieldName;                // kept as it was when OK comes with no field selected
    KXBOOL useAam = KXFALSE;
    int numWingman = 0;     // 0 to 2
    int wingmanLevel = -1;  // 0 "VETERAN", 1 "ACE", 2 "TOP-ACE"; -1 none selected
    KXBOOL jet = KXFALSE, ww2 = KXFALSE;

    WzGuiNumberBox *numWingmanBox = nullptr;
    WzGuiListBox *wingmanLevelList = nullptr;
    WzGuiButton *jetBtn = nullptr, *ww2Btn = nullptr, *useAamBtn = nullptr;

private:
    void PresetMissionItems(void) override;
    void CaptureMissionItems(void) override;
    void RestrictChooser(WzGuiChooseAircraft &chooser) const override;  // missiles as "Use AAM" says, no air-to-ground weapons
};

// Intercept mission: the kinds and the number of attackers, an enemy escort, wingmen. OK
// and Cancel are looked up ("common/ok", "common/cancel").
class WzGuiInterceptMissionDialog : public WzGuiMissionDialog {
public:
    WzGuiInterceptMissionDialog();
    ~WzGuiInterceptMissionDialog() override;
    void Make(WzWorld *world, int okReturnCode);
    void OnButtonClick(WzGuiButton *btn) override;  // "Ww2" checked also allows bombs and heavy bombers

    WzInterceptMissionInfo info;  // the result: airplane, field and the eight settings

    WzGuiNumberBox *numWingmanBox = nullptr, *numAttackerBox = nullptr;
    WzGuiButton *escortBtn = nullptr, *stealthBtn = nullptr, *bombBtn = nullptr, *heavyBomberBtn = nullptr;
    WzGuiButton *jetBtn = nullptr, *ww2Btn = nullptr;  // one radio group

private:
    void PresetMissionItems(void) override;
    void CaptureMissionItems(void) override;
    void RestrictChooser(WzGuiChooseAircraft &chooser) const override;  // air-to-air missiles, no air-to-ground weapons
};

// Close air support: aircraft and field only; every weapon group may be loaded. Make presets
// it from the settings too. OK and Cancel are looked up as in the intercept dialog.
class WzGuiCloseAirSupportMissionDialog : public WzGuiMissionDialog {
public:
    WzGuiCloseAirSupportMissionDialog();
    ~WzGuiCloseAirSupportMissionDialog() override;
    void Make(WzWorld *world, const WzFlightConfig &cfg, int okReturnCode);

    WzNewFlightAirplaneData airplane;  // type, loading and fuel are used
    KxString fieldName;                // "" when OK comes with no field selected

private:
    void PresetMissionItems(void) override {}
    void CaptureMissionItems(void) override;
};

#endif
