#ifndef WZ_DIALOGS_WZGUIOPTIONDIALOG_H
#define WZ_DIALOGS_WZGUIOPTIONDIALOG_H

#include "app/wzoption.h"
#include "gui/wzguidialog.h"

class WzGuiFileDialog;

// The modal dialog of the program options ("option.cfg"): remembering the window, the
// font size, the interface language and its text file, sound, the opening demonstration,
// the map preview and the background picture. The opener loads the options, builds the
// dialog (Make), shows them (Initialize) and attaches it. OK writes the option file,
// applies the options (WzApplyOption) and closes with 1; Cancel closes with 0. OK starts
// from the options as loaded, so those the dialog does not show (SCREENMOD, USETASKBAR,
// TOPMOSTWIN, FONTNAME ...) keep their values. When the file cannot be written a message
// box names it, the dialog stays open and nothing is applied. Items the script reaches
// have idents (windowPos, fontSize, languageType, sound, openingDemo, mapPreview,
// backgroundPicture, reset, ok, cancel). Main thread only.
class WzGuiOptionDialog : public WzGuiDialog {
public:
    WzGuiOptionDialog();
    ~WzGuiOptionDialog() override;  // deletes the file dialog

    void Make(void);                                          // builds the items
    void Initialize(const WzOption &opt);                     // remembers opt as the base of OK and shows it
    void Retrieve(void);                                      // the items into option
    void SelectLanguageFile(void);                            // the file dialog for a language text file
    const WzOption &GetOption(void) const { return option; }  // what OK saves

    void OnModalDialogClosed(int dialogIdent, WzGuiDialog *closedDialog, int result) override;
    void OnButtonClick(WzGuiButton *btn) override;
    void OnDropListSelChange(WzGuiDropList *drp, int prevSel) override;

    // The items the tests and the handlers reach.
    WzGuiButton *windowPosBtn = nullptr, *soundBtn = nullptr, *openingDemoBtn = nullptr, *mapPreviewBtn = nullptr, *backPictureBtn = nullptr;
    WzGuiDropList *fontSizeList = nullptr, *languageList = nullptr;
    WzGuiStatic *languageFileLabel = nullptr;
    WzGuiButton *languageFileBtn = nullptr, *resetBtn = nullptr, *okBtn = nullptr, *cancelBtn = nullptr;
    WzGuiFileDialog *fileDialog;  // owned

private:
    void ShowOption(const WzOption &opt);  // the items from opt
    void EnableLanguageFileButton(int languageType);
    void SaveApplyAndClose(void);

    WzOption option;  // the options as loaded, then with the dialog's values
};

#endif
