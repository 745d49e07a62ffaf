#ifndef WZ_MENU_WZGUISELECTMISSIONDIALOG_H
#define WZ_MENU_WZGUISELECTMISSIONDIALOG_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "gui/wzguidialog.h"

// The File menu's Open Mission choice: the mission flight files of one directory listed by
// their titles, sorted by code point (capitals before small letters). A file's title is
// the second word of the first "SIMTITLE" line among its first 20 lines, else the file
// name. The buttons store what was pressed and close the dialog with 0 in every case; the
// next step reads GetPressedButton and GetSelectedMission. The files are outside input: a
// damaged, huge or unreadable file is listed under its name. Idents: missionList, ok,
// cancel, flynow. Main thread only.
class WzGuiSelectMissionDialog : public WzGuiDialog {
public:
    static const int titleLineLimit = 20;  // lines of a file searched for its title

    ~WzGuiSelectMissionDialog() override;

    // Lists the files (names inside dir) under their titles; nothing selected. A fresh dialog only.
    void Make(const KxWString &dir, const KxConstArrayMask<KxWString> &files);

    KxWString TryToGetMissionTitle(const KxWString &dir, const KxWString &file) const;  // the title, or the file name
    // The title in the first titleLineLimit lines of a stream: KXTRUE and title set when a
    // line's first word is exactly "SIMTITLE" and a second word follows; KXFALSE (title
    // unchanged) otherwise. A "SIMTITLE" line without a second word ends the search.
    static KXBOOL ReadMissionTitle(KxTextInputStream &in, KxWString &title);

    KXRESULT GetSelectedMission(KxWString &file) const;                     // the file of the selected line; KXERR (file unchanged) when none
    const WzGuiButton *GetPressedButton(void) const { return pressedBtn; }  // null until a button closed the dialog
    KXBOOL OkPressed(void) const;                                           // OK closed it
    KXBOOL FlyNowPressed(void) const;                                       // Fly Now closed it

    void OnButtonClick(WzGuiButton *btn) override;  // stores the button; OK, Cancel and Fly Now close with 0

private:
    WzGuiListBox *missionList = nullptr;  // the titles; line i is the file missionFile[i]
    WzGuiButton *okBtn = nullptr;
    WzGuiButton *cancelBtn = nullptr;
    WzGuiButton *flyNowBtn = nullptr;
    WzGuiButton *pressedBtn = nullptr;
    KxArray<KxWString, 1> missionFile;  // file names inside the directory given to Make, in list order
};

#endif
