#ifndef WZ_DIALOGS_WZGUICHOOSEAIRCRAFT_H
#define WZ_DIALOGS_WZGUICHOOSEAIRCRAFT_H

#include <initializer_list>

#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxkeywordlist.h"
#include "base/kxstring.h"
#include "dialogs/wzguidialogwithfieldandaircraft.h"
#include "sim/wzloadingdialog.h"
#include "weapon/wzweapontype.h"

class WzAirplaneProperty;
class WzWorld;

// The settings of WzGuiChooseAircraft::Create.
struct WzGuiChooseAircraftOption {
    int enableLoadingTab = 1;  // any other value disables the Loading page
};

// The dialog in which the user picks an aircraft type of the catalogue (filtered by category
// buttons and search words) and, on the Loading page, its weapons, fuel and smoke colours,
// while a 3D preview of the highlighted type with its stores is drawn in a frame of its
// Aircraft page. Every loading change is worked out on a scratch copy of the type's default
// property, so what is shown is what the type can carry; the working loading is the weapon
// configuration weaponConfig.
// Callers set the settings between Initialize and Create and read the results after OK or
// CaptureSelection. During a flight the simulation keeps one as its refuel and rearm dialog
// (WzLoadingDialog). Main thread only.
//
// Implemented in wzguichooseaircraft.cpp (building, the list, the handlers, the preview) and
// wzguichooseaircraft_loading.cpp (the loading rules and the results).
class WzGuiChooseAircraft : public WzGuiDialogWithFieldAndAircraft, public WzLoadingDialog {
public:
    enum { numSmokePalette = 8, numCategoryButton = 11, numWeaponBox = 10 };

    WzGuiChooseAircraft();  // empty, then Initialize
    ~WzGuiChooseAircraft() override;
    static WzLoadingDialog *MakeLoadingDialog(WzWorld *world);  // the simulation's refuel and rearm form: one list line, no search, no preview, Loading page

    // Building (wzguichooseaircraft.cpp)
    void Initialize(void);                                                                       // no items, every setting and result back to its start value
    KXRESULT Create(WzWorld *world, const WzGuiChooseAircraftOption &option, int okReturnCode);  // the pages built, the list filled, the first type shown; KXOK
    void SetDefault(const char *airplaneName) override;  // that type highlighted (else the first) with its default loading, captured
    void ResetSelection(void);                           // the last captured choice shown again
    void ResetAircraftList(void);                        // the list refilled by categories and search words, the highlight kept when listed

    // Loading (wzguichooseaircraft_loading.cpp)
    void ResetOrdinance(void);                                                 // the highlighted type's default loading
    void SetOrdinance(KxArray<int, 64> &config);                               // config fitted to the highlighted type and shown
    void SetOrdinanceByAirplaneProp(const WzAirplaneProperty &prop) override;  // the property's loading shown and taken as weaponConfig
    void ApplyWeaponLimit(KxArray<int, 64> &config) const;                     // the pairs of disallowed groups removed
    void ChangeLoading(WZWEAPONTYPE kind, int count);                          // count becomes the loaded number of that kind
    void CaptureSelection(void) override;                                      // the shown choice into the results
    KXBOOL SmokeLoaded(void) const override;                                   // the captured configuration holds smoke
    KxColor SmokeColor(int generator) const;                                   // generator's captured colour, white when none

    // Enabling and disabling items (missing items are passed over)
    void EnableSelectListBox(void);
    void DisableSelectListBox(void) override;
    void DisableCategoryButton(void) override;
    void EnableAamButton(void) override;
    void DisableAamButton(void) override;
    void EnableAgmButton(void) override;
    void DisableAgmButton(void) override;
    void EnableBombButton(void) override;
    void DisableBombButton(void) override;
    void EnableRocketButton(void) override;
    void DisableRocketButton(void) override;
    void EnableFuelButton(void) override;  // the fuel-percent box only
    void DisableFuelButton(void) override;

    // What the simulation asks of its refuel and rearm dialog
    WzGuiInFlightDialog &GetInFlightDialog(void) override { return *this; }
    void SetWeaponLimit(int aam, int agm, int bomb, int rocket) override;
    void FocusOkButton(void) override { SetFocus(okBtn); }
    KXBOOL IsOkButton(const WzGuiDialogItem *item) const override { return item != nullptr && item == okBtn ? KXTRUE : KXFALSE; }
    KXBOOL IsCancelButton(const WzGuiDialogItem *item) const override { return item != nullptr && item == cancelBtn ? KXTRUE : KXFALSE; }
    const KxArray<int, 64> &GetSelectedWeaponConfig(void) const override { return selectedWeaponConfig; }
    int GetSelectedFuel(void) const override { return selectedFuel; }

    // Handlers and drawing
    void Show(const WzGuiDialog *excluded) const override;  // the items, then the preview in its frame (after the list has rested 1 s)
    void OnButtonClick(WzGuiButton *btn) override;
    void OnListBoxSelChange(WzGuiListBox *list, int previous) override;
    void OnNumberBoxChange(WzGuiNumberBox *box, int previous) override;
    void OnTextBoxChange(WzGuiTextBox *box) override;
    void OnMouseMove(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my, KXBOOL plb, KXBOOL pmb, KXBOOL prb, int pmx, int pmy,
                     WzGuiDialogItem *mouseOver) override;  // a drag over no item turns the preview
    void OnColorPaletteChange(WzGuiColorPalette *palette) override;
    void GetPreviewArea(int &x0, int &y0, int &w, int &h) const;  // the black area the model is drawn in, window pixels; all 0 without a frame

    // Results
    KxString selectedAirplane;              // the chosen type; empty
    KxArray<int, 64> selectedWeaponConfig;  // the chosen weapon configuration, smoke colours appended; empty
    int selectedFuel = 100;                 // percent

    // Settings
    int useSearchBox = 1;                                            // Create adds the search box
    int showPreview = 1;                                             // Create adds the preview frame, Show draws the 3D preview in it
    int nAirListLine = 10;                                           // lines of the aircraft list
    int limitToAllowedAirplane = 0;                                  // 1: only the names of allowedAirplane are listed
    KxKeyWordList allowedAirplane;                                   // kept by Initialize
    int allowAam = 1, allowAgm = 1, allowBomb = 1, allowRocket = 1;  // weapon groups that may be loaded
    KxArray<int, 64> weaponConfig;                                   // the working loading, kept by Initialize
    KxAtt3 viewAttitude;                                             // of the preview model: heading 170, pitch 7 degrees
    WzWorld *world = nullptr;                                        // set by Create; not owned
    int okReturnCode = 1;                                            // OK closes with it

    // Items, null until Create
    WzGuiTabControl *tab = nullptr;
    int aircraftTab = -1, loadingTab = -1, categoryTab = -1;
    WzGuiListBox *airList = nullptr;
    WzGuiTextBox *searchBox = nullptr;
    WzGuiStatic *previewFrame = nullptr;      // the 3D preview's frame on the Aircraft page
    int previewWidth = 0, previewHeight = 0;  // of the black area inside it, pixels
    WzGuiButton *okBtn = nullptr, *cancelBtn = nullptr;
    WzGuiNumberBox *aim9Box = nullptr, *aim9xBox = nullptr, *aim120Box = nullptr, *agm65Box = nullptr, *rocketBox = nullptr, *flarePodBox = nullptr;
    WzGuiNumberBox *b500Box = nullptr, *b250Box = nullptr, *b500hdBox = nullptr, *fuelTankBox = nullptr, *fuelBox = nullptr;
    WzGuiButton *smokeBtn = nullptr, *sameSmokeColorBtn = nullptr;
    WzGuiColorPalette *smokePalette[numSmokePalette] = {};
    WzGuiButton *categoryBtn[numCategoryButton] = {};

private:
    struct WeaponBox {
        WzGuiNumberBox *WzGuiChooseAircraft::*box;
        WZWEAPONTYPE kind;
        KXBOOL slotOnly;  // shown and limited by the hard points alone (flare pods, tanks)
    };
    static const WeaponBox weaponBox[numWeaponBox];  // the ten weapon boxes, in the order of the Loading page

    void ForgetItems(void);
    void BuildAircraftPage(void);
    void AddPreviewFrame(void);
    void BuildLoadingPage(const WzGuiChooseAircraftOption &option);
    void BuildCategoryPage(void);
    const WzAirplaneProperty *HighlightedProperty(void) const;  // the highlighted type's default property, null for none
    void ShowWeaponCounts(const WzAirplaneProperty &prop);      // the ten weapon boxes' values, ranges kept
    void LimitWeaponBoxes(void);                                // the disallowed groups' boxes read 0 of 0
    void SetBoxesEnabled(std::initializer_list<WzGuiNumberBox * WzGuiChooseAircraft::*> boxes, KXBOOL enabled);
};

#endif
