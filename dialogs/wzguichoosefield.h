#ifndef WZ_DIALOGS_WZGUICHOOSEFIELD_H
#define WZ_DIALOGS_WZGUICHOOSEFIELD_H

#include "base/kxstring.h"
#include "dialogs/wzguidialogwithfieldandaircraft.h"

class WzWorld;

// The modal dialog in which the user picks a field of the catalogue (or keeps a fixed one)
// and one of its start positions, over a top-down preview of the field with the start
// position marked. The preview's scenery is read again only once the field highlight has
// rested for more than 500 ms. The current field is the field list's highlight, or
// fixedField without a list. Its texts are fixed English. Main thread only.
class WzGuiChooseField : public WzGuiDialogWithFieldAndAircraft {
public:
    WzGuiChooseField();  // both lists shown, no fixed field, no items
    ~WzGuiChooseField() override;

    void Initialize(void);                                         // no items, no marker; the settings and fixedField kept
    void Create(WzWorld *world);                                   // the lists built and filled (fields in byte order), the first highlighted
    void Select(const char *fieldName, const char *startPosName);  // that field (or the first) and, when given, that start position (or the first)
    void ResetStartPosSelection(void);                             // the current field's start positions, the highlighted name kept when listed
    void ReloadField(void);                                        // the preview of the current field
    void ReloadStartPosition(void);                                // the marker at the highlighted start position
    void CaptureSelection(void);                                   // the current field and start position into the results
    void ResetSelection(void);                                     // the results highlighted again where listed, else nothing highlighted
    const char *GetSelectedField(KxString &name) const;            // the current field
    const char *GetSelectedStartPos(KxString &name) const;         // the highlighted start position ("" without a list)

    void FieldSelectionChanged(void) override;  // start positions refilled, marker moved, preview reload scheduled
    void Show(const WzGuiDialog *excluded) const override;
    void OnButtonClick(WzGuiButton *btn) override;
    void OnListBoxSelChange(WzGuiListBox *list, int previous) override;
    void OnTextBoxChange(WzGuiTextBox *box) override;

    // Results
    KxString selectedField;     // the chosen field; empty
    KxString selectedStartPos;  // the chosen start position; empty without a start-position list
    int closedByOk = 0;         // 1 after OK, 0 after Cancel

    // Settings
    int showFieldList = 1;     // Create adds the field list and its search box
    KxString fixedField;       // the field without a field list
    int showStartPosList = 1;  // Create adds the start-position list

    // Items, null until Create
    WzGuiListBox *fieldList = nullptr;     // ident "fieldList"
    WzGuiListBox *startPosList = nullptr;  // ident "startPosList"
    WzGuiTextBox *fieldSearch = nullptr;   // ident "fieldSearch"
    WzGuiButton *okBtn = nullptr, *cancelBtn = nullptr;
    WzWorld *world = nullptr;  // set by Create; not owned

private:
    void ForgetItems(void);
    void FieldHighlightChanged(void);  // what a new current field brings

    mutable unsigned int fieldChangeClock = 0;  // GUI clock of a field change whose preview is not reloaded yet; 0 none
};

#endif
