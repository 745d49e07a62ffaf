#ifndef WZ_MENU_WZGUIMISSIONGOALDIALOGCLASS_H
#define WZ_MENU_WZGUIMISSIONGOALDIALOGCLASS_H

#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "dialogs/wzguidialogwithfieldandaircraft.h"
#include "image/kxbitmap.h"

class WzMissionGoal;
class WzSimulation;

// The modal dialog that tells the user the mission of a prepared flight before take-off: the
// description in the user's language with its picture, the picture alone, and the goals in
// words, each on a page of its own when there is something to show. The main canvas keeps one
// and rebuilds it with Create for each showing. Page labels and goal lines are fixed
// English; the OK button's text is looked up by key. Main thread only.
//
// The picture: the goal's embedded base64 PNG when it decodes, else the picture file, found
// by its base name only (the text after the last "/", "\" or ":"), in this order in the
// program directory (the working directory), its "mission" folder and the user directory;
// a base name of "." or ".." or none is refused. Outside files never choose another
// directory, and a file that does not decode gives no picture.
class WzGuiMissionGoalDialogClass : public WzGuiDialogWithFieldAndAircraft {
public:
    WzGuiMissionGoalDialogClass() = default;

    KXRESULT Create(const WzSimulation *sim, int closeResult);  // every item rebuilt for the flight; OK closes with closeResult; KXOK

    // The pages, each returning its index, or -1 when it is not added
    int AddDescriptionTab(const WzSimulation *sim);      // the texts of the user's language (else "en") and the picture
    int AddBitmapTab(const WzSimulation *sim);           // the picture alone
    int AddDetailTab(const WzSimulation *sim);           // the goals in words
    KxBitmap LoadBitmap(const WzSimulation *sim) const;  // the mission's picture; empty (width or height 0) without one

    static KXBOOL IsUsablePictureName(const wchar_t *baseName);                           // not empty, ".", or ".."
    static KxWString PictureBaseName(const wchar_t *fileName);                            // the text after the last "/", "\" or ":"
    static KxString ChooseLanguage(const WzMissionGoal &goal, const char *userLanguage);  // userLanguage when a text matches it, else "en"

    void OnButtonClick(WzGuiButton *button) override;  // OK closes the dialog with the close result

    // What Create built, for the canvas and the tests
    WzGuiTabControl *GetTabControl(void) const { return tab; }
    WzGuiButton *GetOkButton(void) const { return okBtn; }
    int GetDescriptionTab(void) const { return descriptionTab; }
    int GetBitmapTab(void) const { return bitmapTab; }
    int GetDetailTab(void) const { return detailTab; }

private:
    static KxBitmap DecodeEmbeddedPicture(const WzMissionGoal &goal);  // empty when there is none or it does not decode
    static KxBitmap LoadPictureFile(const WzMissionGoal &goal);        // empty when no candidate opens or it does not decode
    void AddHeading(const char *text);
    void AddGoalLine(const char *text);

    WzGuiButton *okBtn = nullptr;    // the only push button
    WzGuiTabControl *tab = nullptr;  // holds the pages
    int closeResult = 0;             // given to CloseModalDialog by OK
    int descriptionTab = -1;         // page indices, -1 when absent
    int bitmapTab = -1;
    int detailTab = -1;
};

#endif
