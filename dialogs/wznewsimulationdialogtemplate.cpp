/*
 * Builds the shared controls of a flight set-up dialog and reacts to them. The Add methods store
 * each item's pointer in the object, and the event handlers recognise an item by comparing the
 * incoming pointer with those members, so a null member means its item is absent. Touching a day,
 * night or weather item ticks one check box, while a new selection in the field list goes to the
 * derived dialog's FieldSelectionChanged. The start-position filter reads the field list, so it
 * does nothing until AddFieldSelector has run.
 */
#include "dialogs/wznewsimulationdialogtemplate.h"

#include "app/shared/wztextresource.h"
#include "sim/wzworld.h"

WzNewSimulationDialogTemplate::~WzNewSimulationDialogTemplate() = default;

// Only the pointers are dropped here, nothing is deleted. A dialog that is built again needs this
// first: AddSpecifyEnvironmentButton adds its box only when the pointer is null, so a stale one
// would suppress it.
void WzNewSimulationDialogTemplate::ForgetTemplateItems(void)
{
    fieldLabel = nullptr;
    fieldList = nullptr;
    fieldSearch = nullptr;
    addComputerAircraftBtn = specifyEnvironmentBtn = dayBtn = nightBtn = nullptr;
    windDirBox = windSpeedBox = visibilityBox = nullptr;
    for (int k = 0; k < numOvercastLayer; ++k) {
        overcastLayerBtn[k] = nullptr;
        overcastFloorBox[k] = overcastThicknessBox[k] = nullptr;
    }
}

void WzNewSimulationDialogTemplate::AddFieldSelector(KXBOOL raceCourse)
{
    fieldLabel = AddStaticText(0, 0, WzWTextOf("common/field", L"Field").Txt(), KXTRUE);
    fieldLabel->SetDrawFrame(KXFALSE);
    fieldLabel->SetFill(KXFALSE);
    fieldList = AddEmptyListBox(MakeIdent("fieldList"), 0, "", 6, 32, KXTRUE);
    fieldSearch = AddTextBox(MakeIdent("fieldSearch"), 0, "Search", "", 32, KXTRUE);
    PopulateFieldList(world, fieldList, "", raceCourse);
    addComputerAircraftBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf("newfltdlg/addcomair", L"Add Computer Aircrafts").Txt(), KXTRUE);
    addComputerAircraftBtn->SetCheck(KXTRUE);
}

void WzNewSimulationDialogTemplate::AddSpecifyEnvironmentButton(void)
{
    // Both selectors call this and may come in either order; the test keeps the second call from
    // adding another box.
    if (specifyEnvironmentBtn == nullptr) {
        specifyEnvironmentBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf("newfltdlg/specifyenvironment", L"Specify Environment").Txt(), KXTRUE);
        specifyEnvironmentBtn->SetCheck(KXFALSE);
    }
}

void WzNewSimulationDialogTemplate::AddDayNightSelector(void)
{
    AddSpecifyEnvironmentButton();
    dayBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_RADIO, WzWTextOf("newfltdlg/day", L"Day").Txt(), KXTRUE);
    nightBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_RADIO, WzWTextOf("newfltdlg/night", L"Night").Txt(), KXFALSE);
    WzGuiButton *const group[2] = {dayBtn, nightBtn};
    SetRadioButtonGroup(2, group);
}

void WzNewSimulationDialogTemplate::AddWeatherSelector(void)
{
    AddSpecifyEnvironmentButton();
    AddStaticText(0, 0, WzWTextOf("newfltdlg/weather", L"Weather").Txt(), KXTRUE);
    windDirBox = AddNumberBox(0, 0, WzWTextOf("newfltdlg/winddir", L"Wind Dir").Txt(), 16, 0, -360, 360, 10, KXTRUE);
    windSpeedBox = AddNumberBox(0, 0, WzWTextOf("newfltdlg/windspd", L"Wind Speed(kt)").Txt(), 16, 0, 0, 50, 1, KXTRUE);
    visibilityBox = AddNumberBox(0, 0, WzWTextOf("newfltdlg/visibility", L"Visibility(mile)").Txt(), 16, 20, 0, 20, 1, KXTRUE);
    AddStaticText(0, 0, WzWTextOf("newfltdlg/overcast", L"Overcast Layer").Txt(), KXTRUE);
    // Starting floors in feet. With the starting thickness of 300 the lowest layer spans 800 to
    // 1100, well below the next floor at 3800, and all three start unticked.
    const int floorFt[numOvercastLayer] = {800, 3800, 6800};
    for (int k = 0; k < numOvercastLayer; ++k) {
        overcastLayerBtn[k] = AddTextButton(0, 0, WZGUIBUTTONTYPE_CHECK, "", KXTRUE);
        overcastLayerBtn[k]->SetCheck(KXFALSE);
        AddStaticText(0, 0, WzWTextOf("newfltdlg/overcastfloor", L"Floor").Txt(), KXFALSE);
        overcastFloorBox[k] = AddNumberBox(0, 0, "", 6, floorFt[k], 0, 25000, 200, KXFALSE);
        AddStaticText(0, 0, WzWTextOf("newfltdlg/overcastthickness", L"Thickness").Txt(), KXFALSE);
        overcastThicknessBox[k] = AddNumberBox(0, 0, "", 6, 300, 0, 5000, 100, KXFALSE);
    }
}

void WzNewSimulationDialogTemplate::ResetStpListBySearchKeyword(const WzWorld *worldIn, WzGuiDropList *stpList, const WzGuiTextBox *searchBox)
{
    if (fieldList == nullptr || stpList == nullptr || worldIn == nullptr) {
        return;
    }
    const KxString field = fieldList->GetSelectedString();
    // Read before SetChoice replaces the entries, so that the selection can be restored by name.
    const KxString previous = stpList->GetSelectedString();
    KxArray<KxString> words;
    if (searchBox != nullptr) {
        KxString text;
        searchBox->GetText(text);
        SplitSearchWords(words, text.Txt());
    }
    KxArray<KxString> names;
    KxString name;
    // Positions are asked for by index until the first result other than KXOK, which ends the
    // loop.
    for (int i = 0; worldIn->GetFieldStartPositionName(name, field.Txt(), i) == KXOK; ++i) {
        if (MatchesSearchWords(name.Txt(), words) == KXTRUE) {
            names.AppendItem(name);
        }
    }
    if (names.GetN() == 0) {
        return;
    }
    stpList->SetChoice(names);
    stpList->SelectByString(previous.Txt(), KXFALSE);
    if (stpList->GetSelection() < 0) {
        stpList->Select(0);
    }
}

KXBOOL WzNewSimulationDialogTemplate::IsEnvironmentButton(const WzGuiButton *btn) const
{
    // Items not yet added are null members, so a null argument would otherwise match them. The
    // Specify Environment box itself is not tested below: if it were, clicking it to untick it
    // would tick it again at once.
    if (btn == nullptr) {
        return KXFALSE;
    }
    if (btn == dayBtn || btn == nightBtn) {
        return KXTRUE;
    }
    for (const WzGuiButton *layer : overcastLayerBtn) {
        if (btn == layer) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL WzNewSimulationDialogTemplate::IsEnvironmentBox(const WzGuiNumberBox *box) const
{
    if (box == nullptr) {
        return KXFALSE;
    }
    if (box == windDirBox || box == windSpeedBox || box == visibilityBox) {
        return KXTRUE;
    }
    for (int k = 0; k < numOvercastLayer; ++k) {
        if (box == overcastFloorBox[k] || box == overcastThicknessBox[k]) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

void WzNewSimulationDialogTemplate::TickSpecifyEnvironment(void)
{
    // Ticking is one way: nothing here clears the box when a value goes back to its default.
    if (specifyEnvironmentBtn != nullptr) {
        specifyEnvironmentBtn->SetCheck(KXTRUE);
    }
}

void WzNewSimulationDialogTemplate::OnButtonClick(WzGuiButton *btn)
{
    if (IsEnvironmentButton(btn) == KXTRUE) {
        TickSpecifyEnvironment();
    }
}

void WzNewSimulationDialogTemplate::OnListBoxSelChange(WzGuiListBox *list, int)
{
    if (list != nullptr && list == fieldList) {
        FieldSelectionChanged();
    }
}

void WzNewSimulationDialogTemplate::OnNumberBoxChange(WzGuiNumberBox *box, int)
{
    if (IsEnvironmentBox(box) == KXTRUE) {
        TickSpecifyEnvironment();
    }
}
