#ifndef WZ_DIALOGS_WZGUINEWFLIGHTDIALOGCLASS_H
#define WZ_DIALOGS_WZGUINEWFLIGHTDIALOGCLASS_H

#include <memory>

#include "base/kxstring.h"
#include "dialogs/wznewsimulationdialogtemplate.h"
#include "sim/wznewflightdialoginfo.h"

class WzGuiChooseAircraft;

// The dialog in which the user assembles a free flight: field, start position, player
// aircraft with its loading (through the aircraft chooser it owns and attaches as its own
// modal dialog), up to five wingmen, a formation, day or night, wind, visibility and three
// overcast layers, over the top-down picture of the field and the player's aircraft. It
// builds nothing: after it closed with 1 (OK or Fly Now) the opener reads info. The
// opener's switches (option) take pages and items away.
//
// Opening: InitialSetUp, Make, a record filled with SetFromConfig and SetFromOption,
// InitializeDialog, attach as modal dialog. info.envInfo.specifyEnvironment starts at 0 and
// becomes the Specify Environment box once the user touches an item, so the record's
// environment is applied only when asked for. Main thread only.
class WzGuiNewFlightDialogClass : public WzNewSimulationDialogTemplate {
public:
    enum { numWingmanRow = 5 };

    WzGuiNewFlightDialogClass();                                                                    // a default option, no items
    WzGuiNewFlightDialogClass(KXBOOL wingman, KXBOOL dayOrNight, KXBOOL formation, KXBOOL flyNow);  // those four switches of a default option
    explicit WzGuiNewFlightDialogClass(const WzNewFlightDialogOption &option);
    ~WzGuiNewFlightDialogClass() override;

    // Opening
    void InitialSetUp(const WzNewFlightDialogOption &option);  // the option copied, no items of its own, info reset
    void Make(WzWorld *world);                                 // every item built by the option's switches
    // in copied into info and shown; a field the list does not hold falls back to the first,
    // and info's field follows the list, so that the start positions all come from one field.
    void InitializeDialog(WzWorld *world, const WzNewFlightDialogInfo &in);

    // Start positions and cloud layers
    static void ResetStartPosChoice(WzGuiDropList *stpList, const WzWorld *world, const char *fieldName);  // the field's start positions, none selected
    // The five start positions after the player's in info's field; all empty when the
    // player's start position is not one of the field's.
    void MakeDefaultWingmanPosition(KxString defaults[numWingmanRow]) const;
    void RefreshCloudLayer(void);  // info's cloud layers from the ticked overcast rows, feet to metres

    // Drawing and handlers
    void Show(const WzGuiDialog *excluded) const override;  // the field picture, the player's aircraft, then the items
    void OnModalDialogClosed(int dialogIdent, WzGuiDialog *dialog, int result) override;
    void OnButtonClick(WzGuiButton *btn) override;
    void OnListBoxSelChange(WzGuiListBox *list, int previous) override;
    void OnDropListSelChange(WzGuiDropList *list, int previous) override;
    void OnNumberBoxChange(WzGuiNumberBox *box, int previous) override;
    void OnTextBoxChange(WzGuiTextBox *box) override;
    void FieldSelectionChanged(void) override;  // the player's and the wingmen's start positions follow the new field

    WzNewFlightDialogOption option;  // the opener's switches
    WzNewFlightDialogInfo info;      // the working result

    // Items, null until Make (and those the option leaves out)
    WzGuiTabControl *tab = nullptr;
    WzGuiStatic *airplaneLabel = nullptr;
    WzGuiButton *playerAirBtn = nullptr;  // ident "playerAirBtn"
    WzGuiStatic *startPosLabel = nullptr;
    WzGuiDropList *playerStpList = nullptr;  // ident "playerStpList"
    WzGuiTextBox *startPosSearch = nullptr;
    WzGuiStatic *wingmanLabel[numWingmanRow] = {};
    WzGuiStatic *wingmanStpLabel[numWingmanRow] = {};
    WzGuiDropList *wingmanStpList[numWingmanRow] = {};
    WzGuiButton *changeWingmanBtn[numWingmanRow] = {};
    WzGuiButton *deleteWingmanBtn[numWingmanRow] = {};
    WzGuiListBox *formationList = nullptr;
    WzGuiButton *okBtn = nullptr, *cancelBtn = nullptr, *flyNowBtn = nullptr;  // idents "ok", "cancel", "flynow"

    std::unique_ptr<WzGuiChooseAircraft> chooseAircraft;  // reused for every aircraft choice
    int choosingWingman = 0;                              // slot 0 to 4 whose aircraft is being chosen

private:
    void ForgetItems(void);
    void AddGeneralPage(void);
    void AddWingmanPage(void);
    void AddFormationPage(void);
    void AddEnvironmentPage(void);
    void OpenAircraftChooser(const char *airplaneName, int okReturnCode);
    void ShowWingmanInUse(int slot);  // label, start positions and list of a slot just chosen
    void CapturePlayerChoice(void);   // the field and the player's start position into info
};

#endif
