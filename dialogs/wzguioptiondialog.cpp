/*
 * Fills the option items from a set of options and, on OK, reads them back into a working copy
 * that is written to the option file and then applied. Initialize stores the whole record in
 * option, ShowOption moves a record into the items, and Retrieve overwrites only the fields that
 * have an item. Make has to run before Initialize, since ShowOption passes over items that are
 * still null. A language file chosen in the file dialog waits in its label until Retrieve takes it
 * over, so Cancel drops it.
 */
#include "dialogs/wzguioptiondialog.h"

#include "app/shared/wzfilename.h"
#include "app/shared/wztextresource.h"
#include "app/wzapplyoption.h"
#include "dialogs/wzfilewriteerror.h"
#include "gui/wzguifiledialog.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"

namespace {

const int numFontSize = 13;  // 8 to 32 pixels, 2 apart
// The position in this array is the value stored in languageType: 2 is the entry that needs a
// language file, and the range checks below accept 0 to 2. A change of order or number has to be
// carried into those tests and into the count given to AddDropList.
const char *const languageNames[] = {"FORCE ENGLISH", "AUTOMATIC", "SPECIFY FILE"};

}  // namespace

WzGuiOptionDialog::WzGuiOptionDialog() : fileDialog(new WzGuiFileDialog) {}

WzGuiOptionDialog::~WzGuiOptionDialog()
{
    // Detached before the delete, so that the base class, whose destructor runs after this one,
    // does not hold a modal dialog that is already gone.
    if (GetModalDialog() == fileDialog) {
        DetachModalDialog();
    }
    delete fileDialog;
}

void WzGuiOptionDialog::Make(void)
{
    int wid = 0, hei = 0;
    WzGetWindowSize(wid, hei);
    SetSize(wid, hei);
    SetTextMessage("--- Option ---");
    windowPosBtn = AddTextButton(MakeIdent("windowPos"), 0, WZGUIBUTTONTYPE_CHECK,
                                 WzWTextOf("optiondlg/rememberwndpos", L"Rembmer Window Position and Size").Txt(), KXTRUE);

    WzGuiStatic *const fontLabel = AddStaticText(0, 0, WzWTextOf("optiondlg/fontsize", L"Font Size").Txt(), 10, 1, KXTRUE);
    if (fontLabel != nullptr) {
        fontLabel->SetFill(KXFALSE);
        fontLabel->SetDrawFrame(KXFALSE);
    }
    KxString fontSizes[numFontSize];
    for (int i = 0; i < numFontSize; ++i) {
        // Index 0 reads "8 pixel" and index 12 reads "32 pixel", as 8 + 2 * 12 = 32. ShowOption
        // and Retrieve use the same formula, so a new first size or step has to be changed in all
        // three places.
        fontSizes[i].Printf("%d pixel", 8 + 2 * i);
    }
    fontSizeList = AddEmptyDropList(MakeIdent("fontSize"), 0, "Font Size", 16, 24, 24, KXFALSE);
    if (fontSizeList != nullptr) {
        fontSizeList->SetChoice(numFontSize, fontSizes);
    }

    AddStaticText(0, 0, WzWTextOf("optiondlg/langtype", L"Language").Txt(), KXTRUE);
    languageList = AddDropList(MakeIdent("languageType"), 0, "", 3, languageNames, 9, 24, 24, KXFALSE);
    AddStaticText(0, 0, WzWTextOf("optiondlg/langfile", L"Language File:").Txt(), KXTRUE);
    languageFileLabel = AddStaticText(0, 0, L"", 80, 1, KXFALSE);
    languageFileBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("optiondlg/langfilebutton", L"Select Language File").Txt(), KXTRUE);
    WzGuiStatic *const warning = AddStaticText(0, 0, WzWTextOf("optiondlg/fontsizewarning", L"").Txt(), 10, 1, KXTRUE);
    if (warning != nullptr) {
        warning->SetFill(KXFALSE);
    }

    soundBtn = AddTextButton(MakeIdent("sound"), 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf("optiondlg/sound", L"Sound").Txt(), KXTRUE);
    openingDemoBtn = AddTextButton(MakeIdent("openingDemo"), 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf("optiondlg/openingdemo", L"Opening Demo").Txt(), KXTRUE);
    mapPreviewBtn = AddTextButton(MakeIdent("mapPreview"), 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf("optiondlg/usemappreview", L"Use Map Preview").Txt(), KXTRUE);
    backPictureBtn =
        AddTextButton(MakeIdent("backgroundPicture"), 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf("optiondlg/backpicture", L"Show Background Picture").Txt(), KXTRUE);
    resetBtn = AddTextButton(MakeIdent("reset"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/setdefault", L"Set Default").Txt(), KXTRUE);
    okBtn = AddTextButton(MakeIdent("ok"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/ok", L"OK").Txt(), KXTRUE);
    cancelBtn = AddTextButton(MakeIdent("cancel"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/cancel", L"Cancel").Txt(), KXFALSE);
    Fit();
    SetTransparency(KXFALSE);  // the menu's buttons must not show through its texts
}

void WzGuiOptionDialog::Initialize(const WzOption &opt)
{
    option = opt;
    ShowOption(opt);
}

void WzGuiOptionDialog::ShowOption(const WzOption &opt)
{
    // Pairs of button and value, so that one loop does the null test for all the check boxes.
    // Retrieve has the same pairs in the other direction.
    const struct {
        WzGuiButton *btn;
        KXBOOL value;
    } checks[] = {
        {windowPosBtn, opt.rememberWindowSize}, {soundBtn, opt.sound}, {openingDemoBtn, opt.openingDemo}, {mapPreviewBtn, opt.useMapPreview},
        {backPictureBtn, opt.backPicture},
    };
    for (const auto &check : checks) {
        if (check.btn != nullptr) {
            check.btn->SetCheck(check.value == KXTRUE ? KXTRUE : KXFALSE);
        }
    }
    // Integer division takes an odd height to the even one below it: 15 gives (15 - 8) / 2 = 3,
    // the entry of 14 pixels, and that is what Retrieve reads back.
    if (fontSizeList != nullptr) {
        // Below 8 pixels no entry; above 32 an index past the end, which leaves the selection.
        fontSizeList->Select(opt.fontHeight < 8 ? -1 : (opt.fontHeight - 8) / 2);
    }
    // A type outside 0 to 2 leaves both the list and the file button as they were. For a valid
    // type the button is set here directly and does not wait for OnDropListSelChange.
    if (languageList != nullptr && 0 <= opt.languageType && opt.languageType <= 2) {
        languageList->Select(opt.languageType);
        EnableLanguageFileButton(opt.languageType);
    }
    if (languageFileLabel != nullptr) {
        languageFileLabel->SetText(opt.languageFile.Txt());
    }
}

void WzGuiOptionDialog::EnableLanguageFileButton(int languageType)
{
    if (languageFileBtn != nullptr) {
        languageFileBtn->SetEnabled(languageType == 2 ? KXTRUE : KXFALSE);
    }
}

// A null item, or a list without a usable selection, leaves its field in option at the value it
// had.
void WzGuiOptionDialog::Retrieve(void)
{
    // The second member is a reference, so assigning to it in the loop writes straight into
    // option.
    const struct {
        const WzGuiButton *btn;
        KXBOOL &value;
    } checks[] = {
        {windowPosBtn, option.rememberWindowSize}, {soundBtn, option.sound}, {openingDemoBtn, option.openingDemo}, {mapPreviewBtn, option.useMapPreview},
        {backPictureBtn, option.backPicture},
    };
    for (const auto &check : checks) {
        if (check.btn != nullptr) {
            check.value = check.btn->GetCheck();
        }
    }
    // Without a selection the height stays as loaded, so a font below 8 pixels survives OK unless
    // the user picks an entry. Selection 4 gives 2 * 4 + 8 = 16 pixels.
    if (fontSizeList != nullptr && fontSizeList->GetSelection() >= 0) {
        option.fontHeight = 2 * fontSizeList->GetSelection() + 8;
    }
    if (languageList != nullptr && 0 <= languageList->GetSelection() && languageList->GetSelection() <= 2) {
        option.languageType = languageList->GetSelection();
    }
    if (languageFileLabel != nullptr) {
        option.languageFile = languageFileLabel->GetWText();
    }
}

void WzGuiOptionDialog::SelectLanguageFile(void)
{
    // The same file dialog serves for each choice, so it is initialized first. The mode, title,
    // extension and default name follow, where that call cannot undo them.
    fileDialog->Initialize();
    fileDialog->mode = WzGuiFileDialog::MODE_OPEN;
    fileDialog->title.Set(L"Open Language File");
    fileDialog->fileExtensionArray.AppendItem(KxWString(L".uitxt"));
    fileDialog->defaultFileName.Set(L"en.uitxt");
    // The choice is not known yet when this method returns; OnModalDialogClosed picks it up.
    AttachModalDialog(fileDialog);
    SetNeedRedraw(KXTRUE);
}

void WzGuiOptionDialog::OnModalDialogClosed(int, WzGuiDialog *closedDialog, int result)
{
    // The label changes only when the file dialog closed with 1, reports success and holds at
    // least one file, of which the first is taken. In the other cases the earlier path stays.
    if (closedDialog == fileDialog && result == 1 && fileDialog->selectResult == KXOK && fileDialog->selectedFileArray.GetN() > 0 &&
        languageFileLabel != nullptr) {
        languageFileLabel->SetText(fileDialog->selectedFileArray[0].Txt());
    }
}

void WzGuiOptionDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn == nullptr) {
        return;
    }
    if (btn == okBtn) {
        SaveApplyAndClose();
    } else if (btn == cancelBtn) {
        CloseModalDialog(0);
    } else if (btn == resetBtn) {
        // Default values go into the items only. The option member is untouched until OK, so
        // Cancel still discards a reset, and fields without an item are not reset at all.
        ShowOption(WzOption());
    } else if (btn == languageFileBtn) {
        SelectLanguageFile();
    }
}

// The options saved and applied, then closed with 1; a file that cannot be written is named
// in a message box, and the dialog stays open with nothing applied.
void WzGuiOptionDialog::SaveApplyAndClose(void)
{
    // Runs before the save because Save writes option, not the items. After a failed write option
    // holds the new values, and the next OK reads the items again.
    Retrieve();
    if (option.Save(WzGetOptionFile()) != KXOK) {
        WzShowFileWriteError(*this, WzGetOptionFile());
        return;
    }
    WzApplyOption(option);
    CloseModalDialog(1);
}

void WzGuiOptionDialog::OnDropListSelChange(WzGuiDropList *drp, int prevSel)
{
    // Reacts only to a real change of the language list; the font size list comes through the same
    // handler and is ignored.
    if (drp == nullptr || drp != languageList || drp->GetSelection() == prevSel) {
        return;
    }
    const int languageType = drp->GetSelection();
    EnableLanguageFileButton(languageType);
    // Switching to the file type with no path in the label opens the file dialog at once. When a
    // path is already there it is kept, and the button is the way to change it.
    if (languageType == 2 && languageFileLabel != nullptr && languageFileLabel->GetWText().Strlen() == 0) {
        SelectLanguageFile();
    }
}
