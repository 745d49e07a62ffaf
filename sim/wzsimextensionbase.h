#ifndef WZ_SIM_WZSIMEXTENSIONBASE_H
#define WZ_SIM_WZSIMEXTENSIONBASE_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "image/kxbitmap.h"
#include "world/wzusercontrol.h"

class WzSimulation;

// A mission-mode extension: the rules of a game mode that a flight carries (its own time
// step, whether the user flies and the flight is recorded, when the flight must end or go
// on, an overlay over the view). The flight holds each one through a shared reference, in
// order of registration, for its whole life (WzFlightExtensions::RegisterExtension); the modes
// derive from this class and keep every default they do not override.
//
// When the flight asks (WzSimulation, on the main thread):
//   registration order      StartSimulation (flight prepared), OnInterval (every sub-step
//                           that is not paused), MustKeepRunning then MustTerminate (after
//                           the frame's step), CanContinue (each frame of the continue
//                           question), EndSimulation (flight closed), StartReplay and
//                           EndReplay (around a replay), CanResume (a resume asked in a
//                           replay), OnDraw (start of a drawn frame), Draw2D (each window's
//                           foreground, not in a replay);
//   last registered first   UseCustomTimeStep, OverrideUserControl, OverrideRecording: the
//                           first answer that is not "no opinion" wins;
//   flight files            Serialize (saving: the lines after the mission goal), ProcessCommand
//                           (reading: each EXTENSIO line of the extension's ident).
//
// Flight-file lines: every line of an extension begins with LinePrefix() ("EXTENSIO", two
// blanks, the ident, one blank). The first line Serialize returns is the prefix alone, which
// makes the reader create the extension (sim/wzsimextensionregistry.h); the lines after it
// carry the extension's own keyword and values.
class WzSimExtensionBase {
public:
    static constexpr int noUserControlOpinion = 0x7fffffff;    // OverrideUserControl's "no opinion"
    static constexpr KXBOOL noRecordingOpinion = KXUNDECIDED;  // OverrideRecording's "no opinion"

    // One picture of an overlay, placed by its lower-left corner in window pixels (x to the
    // right, y down from the top edge).
    class LowerLeftAndBitmap {
    public:
        int lowerLeft[2] = {0, 0};
        KxBitmap bmp;  // 8-bit RGBA, row 0 the bottom row (as WzDrawBmp draws); alpha 0 is not drawn over the view
    };

    WzSimExtensionBase() = default;
    WzSimExtensionBase(const WzSimExtensionBase &) = delete;
    WzSimExtensionBase &operator=(const WzSimExtensionBase &) = delete;
    virtual ~WzSimExtensionBase();

    virtual const char *GetIdent(void) const = 0;  // the mode's ident, compared exactly by FindExtension

    // Flight files
    virtual KxArray<KxString> Serialize(const WzSimulation &sim) const = 0;  // the lines, each with or without its line feed
    // One EXTENSIO line's words (word 0 "EXTENSIO", word 1 the ident, then the extension's
    // own); anything but KXOK fails the load.
    virtual KXRESULT ProcessCommand(WzSimulation &sim, const KxConstArrayMask<KxString> &words) = 0;
    KxString FirstCommand(void) const;  // "EXTENSIO " (the keyword and one blank)
    KxString LinePrefix(void) const;    // "EXTENSIO  <ident> ": how every line of the extension begins

    // Questions of every running frame (the base: no opinion)
    virtual double UseCustomTimeStep(const WzSimulation &sim) const;           // s above KxTolerance replace the frame time; 0.0
    virtual WZUSERCONTROL OverrideUserControl(const WzSimulation &sim) const;  // noUserControlOpinion
    virtual KXBOOL OverrideRecording(const WzSimulation &sim) const;           // 0 or 1; noRecordingOpinion
    virtual KXBOOL MustTerminate(const WzSimulation &sim) const;               // KXTRUE ends the flight now; KXFALSE
    virtual KXBOOL MustKeepRunning(const WzSimulation &sim) const;             // KXTRUE clears the end time; KXFALSE
    virtual KXBOOL CanContinue(WzSimulation &sim) const;                       // anything but KXTRUE ends the flight; KXTRUE
    virtual KXBOOL CanResume(WzSimulation &sim) const;                         // anything but KXTRUE refuses a resume; KXTRUE

    // Notices (the base does nothing)
    virtual void StartSimulation(WzSimulation &sim);
    virtual void EndSimulation(WzSimulation &sim);
    virtual void StartReplay(WzSimulation &sim);
    virtual void EndReplay(WzSimulation &sim);
    virtual void BeforeSimulateOneStep(WzSimulation &sim);  // a frame whose clock runs, before its first sub-step
    virtual void AfterSimulateOneStep(WzSimulation &sim);   // the same frame, after its last sub-step
    virtual void OnInterval(WzSimulation &sim, double dt);  // dt: the sub-step, s

    // Drawing
    virtual KXBOOL OnDraw(const WzSimulation &sim) const;  // KXTRUE: nothing of the frame is drawn; KXFALSE
    // Appends to pictures those over window windowId (0 main, 1 and 2 the sub windows) of
    // that size in pixels, drawn in array order; the base appends none. The caller keeps the
    // array from frame to frame, so an item it appends may still hold an earlier frame's
    // picture, whose bitmap blocks serve again at the same size: an extension sets all of it.
    virtual void Draw2D(const WzSimulation &sim, int windowId, int windowWidth, int windowHeight, KxArray<LowerLeftAndBitmap> &pictures) const;
};

// An extension that takes the flight's keys before the flight does: the raw-key handler
// (WzFlightUserControl::SimProcessRawKey) offers every key to the first registered one, also in the
// steps in which the user does not control the airplane. Derived from beside WzSimExtensionBase.
class WzSimExtensionKeyTaker {
public:
    virtual KXBOOL OnKeyDown(WzSimulation &sim, int key) = 0;  // KXTRUE: taken, the flight does nothing more with the key

protected:
    ~WzSimExtensionKeyTaker() = default;
};

#endif
