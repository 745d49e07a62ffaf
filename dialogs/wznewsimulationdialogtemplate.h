#ifndef WZ_DIALOGS_WZNEWSIMULATIONDIALOGTEMPLATE_H
#define WZ_DIALOGS_WZNEWSIMULATIONDIALOGTEMPLATE_H

#include "dialogs/wzguidialogwithfieldandaircraft.h"

class WzWorld;

// The base of the dialogs that set up a new flight (the new-flight dialog and the
// ground-object start dialog): the field selector and the environment items they share,
// and the start-position filter by search words. world is set before AddFieldSelector. The
// items are owned by the toolkit dialog; the pointers stay null until they are added. Texts
// are looked up by key with their English fallbacks. Main thread only.
class WzNewSimulationDialogTemplate : public WzGuiDialogWithFieldAndAircraft {
public:
    enum { numOvercastLayer = 3 };

    ~WzNewSimulationDialogTemplate() override;

    void FieldSelectionChanged(void) override = 0;

    // Building
    void AddFieldSelector(KXBOOL raceCourse);  // field label, list, search box (filled, first selected), the checked Add Computer Aircrafts box
    void AddDayNightSelector(void);            // Specify Environment when missing, then Day and Night as one radio group
    void AddWeatherSelector(void);             // Specify Environment when missing, wind, visibility and three overcast rows

    // The drop list's entries are the field's start positions holding every search word of
    // the box; the selected name is kept when listed, else the first is selected; when none
    // matches the list stays. Nothing without fieldList.
    void ResetStpListBySearchKeyword(const WzWorld *world, WzGuiDropList *stpList, const WzGuiTextBox *searchBox);

    // Handlers, which the derived dialogs call before their own: a touched environment item
    // ticks Specify Environment; a change in the field list tells FieldSelectionChanged.
    void OnButtonClick(WzGuiButton *btn) override;
    void OnListBoxSelChange(WzGuiListBox *list, int previous) override;
    void OnNumberBoxChange(WzGuiNumberBox *box, int previous) override;

    WzWorld *world = nullptr;  // not owned
    WzGuiStatic *fieldLabel = nullptr;
    WzGuiListBox *fieldList = nullptr;    // ident "fieldList"
    WzGuiTextBox *fieldSearch = nullptr;  // ident "fieldSearch"
    WzGuiButton *addComputerAircraftBtn = nullptr;
    WzGuiButton *specifyEnvironmentBtn = nullptr;
    WzGuiButton *dayBtn = nullptr, *nightBtn = nullptr;
    WzGuiNumberBox *windDirBox = nullptr;     // degrees
    WzGuiNumberBox *windSpeedBox = nullptr;   // knots
    WzGuiNumberBox *visibilityBox = nullptr;  // miles
    WzGuiButton *overcastLayerBtn[numOvercastLayer] = {};
    WzGuiNumberBox *overcastFloorBox[numOvercastLayer] = {};      // feet
    WzGuiNumberBox *overcastThicknessBox[numOvercastLayer] = {};  // feet

protected:
    WzNewSimulationDialogTemplate() = default;
    void ForgetTemplateItems(void);                            // every item pointer of the template null; world kept
    KXBOOL IsEnvironmentBox(const WzGuiNumberBox *box) const;  // wind, visibility or an overcast box

private:
    void AddSpecifyEnvironmentButton(void);                    // once
    KXBOOL IsEnvironmentButton(const WzGuiButton *btn) const;  // day, night or an overcast layer button
    void TickSpecifyEnvironment(void);                         // Specify Environment checked, when it exists
};

#endif
