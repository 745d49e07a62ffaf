#ifndef WZ_DIALOGS_WZGUIDIALOGWITHFIELDANDAIRCRAFT_H
#define WZ_DIALOGS_WZGUIDIALOGWITHFIELDANDAIRCRAFT_H

#include <memory>
#include <vector>

#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "sim/wzguiinflightdialog.h"

class KxScenery;
class WzWorld;

// The base of every dialog that picks a field, a start position or an aircraft and shows
// what was picked: a field list filtered by search words (optionally only fields with a race
// course), a private preview copy of the selected field's scenery with its maps visible at
// any distance, the marker of a start position resolved through the carrier it may stand
// on, a top-down field picture drawn over the whole window with crosses at the marker and at
// a cursor, and a lit 3D aircraft picture with its stores. The derived dialogs build their
// own items and draw the pictures in their Show before the items (DrawField, DrawAirplane,
// then WzGuiDialog::Show); the base owns no item. Main thread only.
//
// Search words: the text is split at blanks, tabs and commas (a double-quoted part stays one
// word) and upper-cased (a to z only; a byte of 0x81 to 0x9F or 0xE0 to 0xFF begins a
// two-byte character kept as it is); a name matches when its upper-cased form holds every
// word.
class WzGuiDialogWithFieldAndAircraft : public WzGuiInFlightDialog {
public:
    ~WzGuiDialogWithFieldAndAircraft() override;

    // Field list (the list and the box may be null)
    virtual void FieldSelectionChanged(void);  // the selected field changed on a refill; nothing here
    // Fills the list with the field names (catalogue order) that match the words and, with
    // raceCourse KXTRUE, have a race course, and selects the first; when none matches the list
    // is left exactly as it was.
    void PopulateFieldList(const WzWorld *world, WzGuiListBox *fieldList, const char *keyword, KXBOOL raceCourse);
    // Refills the list from the box's words, keeps the selected name when it is still listed
    // (else the first is selected) and calls FieldSelectionChanged when the selected name
    // changed; nothing was selected before: no call.
    void ResetFieldListBySearchKeyword(const WzWorld *world, WzGuiListBox *fieldList, const WzGuiTextBox *keywordBox, KXBOOL raceCourse);

    // Preview of a field and a start position
    void ReloadField(const WzWorld *world, const char *fieldName);  // the field's scenery read again, maps visible at any distance; null or "" keeps the old
    void MakeMapVisibleDistanceAllInfinity(void);                   // every map element of the preview and its child sceneries visible at 1e32 m
    static void MakeMapsVisibleAtAnyDistance(KxScenery &field);     // every map element of field and its child sceneries visible at 1e32 m
    // The marker at the named start position (on its carrier when it stands on one); KXFALSE
    // state when it cannot be resolved; a null or empty name leaves the marker as it was.
    void ReloadStartPos(const WzWorld *world, const char *fieldName, const char *startPosName);
    KXBOOL IsStartPosMarkerValid(void) const { return previewStartPosValid; }
    const KxVec3 &GetStartPosMarker(void) const { return previewStartPos; }  // field coordinates, m
    const KxAtt3 &GetStartPosMarkerAttitude(void) const { return previewStartAtt; }
    const KxScenery &GetPreviewField(void) const { return *previewField; }
    KXBOOL UsesMapPreview(void) const { return useMapPreview; }

    // Pictures (OpenGL context current); both end in the window's 2D drawing
    // The field from above over the whole window, with crosses at the marker and, with cursor
    // KXTRUE, at cursorPos; wideFrame frames 1.2 times wider and moves the centre right and
    // down. Nothing without the map preview option. The world and unused do not count.
    void DrawField(const WzWorld *world, KXBOOL unused, KXBOOL wideFrame, KXBOOL cursor, const KxVec3 &cursorPos) const;
    // A field's scenery from above over the whole window, on its ground colour, framed by its
    // largest map's box grown to hold the crosses (the whole scenery's box when it has no
    // map) with the centre at 2/3 of the width (wideFrame: 1.2 times wider, the centre at 3/5
    // of the width and height), with a white cross at each point of crosses. The terrain and
    // the map layer keep their own colours: the ground tile a flight shares is left out.
    static void DrawFieldFromAbove(KxScenery &field, KXBOOL wideFrame, const std::vector<KxVec3> &crosses);
    // The box, in field coordinates, of the largest map drawing (by its area seen from above)
    // of the field and its child sceneries; KXFALSE with box unchanged when it has none.
    static KXBOOL GetMainMapBoundingBox(const KxScenery &field, KxVec3 box[2]);
    // The aircraft type at att with the stores of the weapon configuration (n ints, items may
    // be null for 0), lit and shadowed, at 2.2 radii right of and below the middle, or with
    // fixedDistance KXTRUE at 60 m in the upper right. Nothing for an unknown type or one
    // without a model.
    static void DrawAirplane(const WzWorld *world, const char *typeName, const KxAtt3 &att, long n, const int *items, KXBOOL fixedDistance);
    // The same picture centred in the rectangle at (x0, y0) (window pixels from the top left)
    // of frameWidth by frameHeight, the sphere of the model's outside radius 1.4 times its
    // shorter side across, nothing drawn outside it. Nothing for an empty rectangle.
    static void DrawAirplaneInFrame(const WzWorld *world, const char *typeName, const KxAtt3 &att, long n, const int *items, int x0, int y0, int frameWidth,
                                    int frameHeight);

    // Search words
    static void SplitSearchWords(KxArray<KxString> &words, const char *text);            // the upper-cased words of text; none for null
    static KXBOOL MatchesSearchWords(const char *name, const KxArray<KxString> &words);  // the upper-cased name holds every word

protected:
    WzGuiDialogWithFieldAndAircraft();  // empty preview, no marker, the map preview option read from the option file
    void ClearStartPosMarker(void) { previewStartPosValid = KXFALSE; }

private:
    // The aircraft picture at metres (0: radii outside radii) ahead, the window pixel
    // (centreX, centreY) straight ahead; with clip (x0, y0, width, height from the window's
    // top left) nothing is drawn outside that rectangle.
    static void DrawAirplaneAt(const WzWorld *world, const char *typeName, const KxAtt3 &att, long n, const int *items, double metres, double radii,
                               int centreX, int centreY, const int clip[4]);

    std::unique_ptr<KxScenery> previewField;  // the preview copy of the selected field; never null
    KXBOOL previewStartPosValid = KXFALSE;    // previewStartPos and previewStartAtt hold a resolved start position
    KxVec3 previewStartPos;                   // the marker, field coordinates, m
    KxAtt3 previewStartAtt;                   // the marker's attitude
    KXBOOL useMapPreview = KXTRUE;            // USEMAPPREVIEW of the option file when the dialog was made
};

#endif
