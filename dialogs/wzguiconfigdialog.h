#ifndef WZ_DIALOGS_WZGUICONFIGDIALOG_H
#define WZ_DIALOGS_WZGUICONFIGDIALOG_H

#include <initializer_list>
#include <vector>

#include "app/wzflightconfig.h"
#include "gui/wzguidialog.h"

class WzWorld;

// The modal dialog of the flight settings file ("flight.cfg"): the defaults of a new flight,
// the game rules, the graphics and the OpenGL options on four tab pages. The opener loads
// the settings, builds the dialog on them (MakeDialog, InitializeDialog) and attaches it;
// OK writes the settings file itself and closes with 0, as Cancel does. OK starts from the
// settings as loaded, so the settings the dialog does not show (JSWARNING, JSCALIBRA,
// GNDLVODTL, ANTIALIAS, PHONGSHAD, an aircraft or field the lists lack) keep their values.
// When the file cannot be written a message box names it, the dialog stays open and
// nothing is written. Items the script reaches have idents (day, night, lightUp ...,
// aircraft, field, startPos, blackOut ... showFps, cloudType, smokeType, smokeTime,
// smokeStep, ok, cancel, reset). Main thread only.
class WzGuiConfigDialog : public WzGuiDialog {
public:
    ~WzGuiConfigDialog() override;

    void MakeDialog(WzWorld *world, WzFlightConfig &cfg);                // builds every page and the buttons
    void InitializeDialog(WzWorld *world, const WzFlightConfig &cfg);    // remembers cfg as the base of OK and shows it
    void RetrieveConfig(WzFlightConfig &cfg) const;                      // every item's value into cfg; the rest of cfg stays
    void ResetStartPositionList(WzWorld *world, const char *fieldName);  // the start positions of the field, the previous one kept when it has it
    void CheckSelectionChange(WzWorld *world);                           // the polling form of the field list's handler

    void OnButtonClick(WzGuiButton *btn) override;
    void OnDropListSelChange(WzGuiDropList *drp, int prevSel) override;
    void OnSliderPositionChange(WzGuiSlider *slider, const double &prevPos, const double &prevValue) override;

    // The light button a direction presets (0 UP, 1 SOUTH, 2 EAST, 3 WEST, 4 NORTH), and the
    // direction a button gives back.
    static int LightButtonOf(const KxVec3 &dir);
    static KxVec3 LightDirectionOf(int button);

    WzWorld *world = nullptr;  // the catalogue of the lists; not owned

    // The items the tests and the handlers reach.
    WzGuiButton *dayBtn = nullptr, *nightBtn = nullptr;
    WzGuiButton *lightBtn[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};  // UP, SOUTH, EAST, WEST, NORTH
    WzGuiDropList *airplaneList = nullptr, *fieldList = nullptr, *startPosList = nullptr;
    WzGuiButton *simpleHudBtn = nullptr, *hud3dBtn = nullptr;
    WzGuiTextBox *radarAltBox = nullptr;
    WzGuiStatic *troubleLabel = nullptr, *reliabilityLabel = nullptr;
    WzGuiSlider *troubleSlider = nullptr, *reliabilitySlider = nullptr;
    WzGuiTextBox *lightVisibilityBox = nullptr;  // miles of 1609.344 m
    WzGuiDropList *cloudList = nullptr, *airGraphicsList = nullptr, *smokeTypeList = nullptr;
    WzGuiTextBox *smokeTimeBox = nullptr, *smokeStepBox = nullptr;
    WzGuiButton *smokeParticleBtn = nullptr;
    WzGuiTextBox *fogVisibilityBox = nullptr;  // miles of 1600 m
    WzGuiDropList *zBufferList = nullptr;
    WzGuiButton *okBtn = nullptr, *cancelBtn = nullptr, *resetBtn = nullptr;

private:
    // A check button shown from and read into one boolean setting.
    struct SettingCheck {
        WzGuiButton *btn;
        KXBOOL WzFlightConfig::*setting;
    };

    void MakeDefaultsDialog(WzWorld *world, WzFlightConfig &cfg);
    void MakeGameDialog(WzWorld *world, WzFlightConfig &cfg);
    void MakeGraphicDialog(WzWorld *world, WzFlightConfig &cfg);
    void MakeOpenGLDialog(WzWorld *world, WzFlightConfig &cfg);
    WzGuiStatic *AddGroupLabel(const char *key, const wchar_t *fallback, int width);  // a heading without fill and frame
    WzGuiButton *AddSettingCheck(int ident, const char *key, const wchar_t *fallback, KXBOOL newLine, KXBOOL WzFlightConfig::*setting);
    void FrameGroup(std::initializer_list<const WzGuiDialogItem *> items);
    void ShowConfig(const WzFlightConfig &cfg);  // every item from cfg
    void ShowTrouble(double frequency);
    void ShowReliability(int reliability);
    void ShowTroubleLabel(double frequency);
    void ShowReliabilityLabel(int reliability);
    void SaveAndClose(void);

    WzGuiTabControl *tab = nullptr;
    std::vector<SettingCheck> checks;
    WzFlightConfig loaded;  // the settings as the opener loaded them: the base of OK
};

#endif
