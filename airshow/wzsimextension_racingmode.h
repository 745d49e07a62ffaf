#ifndef WZ_AIRSHOW_WZSIMEXTENSION_RACINGMODE_H
#define WZ_AIRSHOW_WZSIMEXTENSION_RACINGMODE_H

#include <memory>

#include "base/kxarray.h"
#include "sim/wzsimextensionbase.h"
#include "sim/wzsimextensionregistry.h"

// The air race: the user flies, unarmed, through the flight's racing check points (objects
// whose definition marks them RACECHKP; the simulation puts one out of life when it is
// passed). The mode counts the live check points every sub-step, takes the clock when the
// count goes down (a split time) and when it reaches zero (the goal time), shows the running
// clock or the goal time over the main view, and keeps the times in the flight file:
//   EXTENSIO  RACINGMODE                      always, first
//   EXTENSIO  RACINGMODE GOALTIME 31.00sec    only for a finished race, then its split times:
//   EXTENSIO  RACINGMODE CURRENTRUN 2 10.50sec
// A finished race can be neither continued nor resumed from a replay. Main thread only.
class WzSimExtension_RacingMode : public WzSimExtensionBase {
public:
    struct SplitTime {
        int checkPointLeft = 0;  // live check points after the pass
        double time = 0.0;       // the clock at the pass, s
    };

    static const char *Ident(void);                             // "RACINGMODE"
    static std::shared_ptr<WzSimExtensionBase> Generate(void);  // a new race, no times
    static WzSimExtensionRegistry::Generator Generator(void);   // calls Generate

    const char *GetIdent(void) const override;
    KXBOOL CanContinue(WzSimulation &sim) const override;    // KXFALSE
    KXBOOL CanResume(WzSimulation &sim) const override;      // KXFALSE
    void StartSimulation(WzSimulation &sim) override;        // times and counts cleared; the user's airplane unloaded, no gun ammunition
    void OnInterval(WzSimulation &sim, double dt) override;  // the count of live check points and the times it gives
    // "<clock> (<check points left>)" while some are left, else "GOAL <goal time>", blinking
    // for 12 s after the goal; 24 × 40 font, bottom 80 pixels below the window's top.
    void Draw2D(const WzSimulation &sim, int windowId, int windowWidth, int windowHeight, KxArray<LowerLeftAndBitmap> &pictures) const override;
    KxArray<KxString> Serialize(const WzSimulation &sim) const override;
    KXRESULT ProcessCommand(WzSimulation &sim, const KxConstArrayMask<KxString> &words) override;  // KXOK for every line

    int checkPointLeft = 0;        // live check points counted in the latest sub-step
    int prevCheckPointLeft = 0;    // the count of the sub-step before
    KxArray<SplitTime> splitTime;  // one record per sub-step in which the count went down without reaching zero
    double goalTime = 0.0;         // s; the clock when the count reached zero, 0 while unfinished
};

#endif
