#ifndef WZ_DIALOGS_WZCREATENEWSIMULATIONINGROUNDOBJECTDIALOGCLASS_H
#define WZ_DIALOGS_WZCREATENEWSIMULATIONINGROUNDOBJECTDIALOGCLASS_H

#include "base/kxvec3.h"
#include "dialogs/wznewsimulationdialogtemplate.h"

class WzFlightConfig;
class WzGroundToAirDefenseMissionInfo;
class WzNewDriveDialogInfo;

// The dialog in which the user picks a field and one of the ground objects it places, to
// drive that object or, made with the ground-to-air flag, to defend from it against the
// attackers set on its Enemy page. Only the placements the user may control are listed
// (placement flag 0x80, and 0x100 too in the ground-to-air form), each as "name(index)" with
// its index among the field's placements (KxScenery::MakeListOfGndObj order) as the entry's
// attribute; the field picture has a white cross on the selected one. OK and Fly Now work
// only with a selected object. Opening: Make, Initialize, attach as modal dialog; after 1,
// Retrieve into the record of the form. Main thread only.
class WzCreateNewSimulationInGroundObjectDialogClass : public WzNewSimulationDialogTemplate {
public:
    WzCreateNewSimulationInGroundObjectDialogClass();
    ~WzCreateNewSimulationInGroundObjectDialogClass() override;

    // Opening and the results
    void Make(WzWorld *world, KXBOOL groundToAir);  // the items; the Enemy page only for the ground-to-air form
    void Initialize(const WzFlightConfig &cfg);     // the settings' default field (no fall-back), its objects, OK and Fly Now off
    void Initialize(const WzFlightConfig &cfg, const WzGroundToAirDefenseMissionInfo &info);  // the same, then the Enemy page from the record
    void Retrieve(WzNewDriveDialogInfo &info) const;                                          // the record reset, then field, object index, Fly Now
    void Retrieve(WzGroundToAirDefenseMissionInfo &info) const;                               // the record reset, then field, object index and the Enemy page

    void ReloadUserControllableGroundObject(void);     // the list refilled from the preview; nothing selected
    KXBOOL NeedToDrawGndObjCursor(KxVec3 &pos) const;  // a selected object's field position; pos untouched for KXFALSE

    // Drawing and handlers
    void Show(const WzGuiDialog *excluded) const override;  // the field picture with the object's cross, then the items
    void OnButtonClick(WzGuiButton *btn) override;
    void OnListBoxSelChange(WzGuiListBox *list, int previous) override;
    void OnDropListSelChange(WzGuiDropList *list, int previous) override;  // nothing
    void OnNumberBoxChange(WzGuiNumberBox *box, int previous) override;    // nothing
    void OnTextBoxChange(WzGuiTextBox *box) override;
    void FieldSelectionChanged(void) override;  // the new field's preview and objects, OK and Fly Now off

    int groundToAir = 0;  // 1: made for the ground-to-air defence mission
    int flyNow = 0;       // 1: closed with Fly Now

    // Items, null until Make (the Enemy page's without the ground-to-air flag)
    WzGuiTabControl *tab = nullptr;
    WzGuiListBox *gndObjList = nullptr;  // ident "gndObjList"; entry attribute: the placement index
    WzGuiStatic *noGndObjLabel = nullptr;
    WzGuiButton *okBtn = nullptr, *cancelBtn = nullptr, *flyNowBtn = nullptr;  // idents "ok", "cancel", "flynow"
    WzGuiButton *stealthBtn = nullptr, *bombBtn = nullptr, *agmBtn = nullptr, *heavyBomberBtn = nullptr;
    WzGuiNumberBox *numAttackerBox = nullptr;
    WzGuiButton *jetBtn = nullptr, *ww2Btn = nullptr;

private:
    void ForgetItems(void);
    void AddEnemyPage(void);
    void EnableClosingButtons(KXBOOL enabled);  // OK and Fly Now together
    void SelectDefaultField(const WzFlightConfig &cfg);
};

#endif
