#ifndef WZ_PROGRAM_WZSHOWLANDINGPRACTICEINFO_H
#define WZ_PROGRAM_WZSHOWLANDINGPRACTICEINFO_H

#include <vector>

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"

// The one-screen briefing before a landing-practice flight (run mode 2): the starting leg
// of the traffic pattern, the weather, the kind of approach, the gear reminder, and a small
// map of the approach path on which an airplane marker runs toward the runway and wind
// arrows drift with the wind. The run loop owns one, sets it up for each landing practice,
// steps and draws it once a frame and starts the flight once it is done: on Space, Esc,
// the left or right mouse button, or a button of any of the eight joysticks (the mouse as
// joystick 7 included).
//
// The path is in path units: (0, 0) is the runway, the final approach runs along +y (down
// the screen) and the base leg turns toward +x, which the map mirrors for a left-hand
// pattern. Legs: 4 base, 5 dog-leg, 6 final. Main thread only.
class WzShowLandingPracticeInfo {
public:
    // One line of the briefing's text: its bottom left at (x, y) in window pixels, y down.
    struct Line {
        int x, y;
        KxColor col;
        const char *text;
    };

    enum { maxReleaseWait = 5000 };  // ms that SetUp waits at most for held mouse buttons to be let go

    WzShowLandingPracticeInfo() { CleanUp(); }

    void CleanUp(void);  // left-hand, base leg, no wind, good weather, no path, marker and phase 0, not done
    // The briefing of that pattern side, leg, wind (its x and y, made a unit vector unless
    // about zero) and weather: the path built, the marker at its far end. Then it waits
    // until the input that chose the practice is gone (keys and characters drained, mouse
    // buttons released, at most maxReleaseWait), so that it does not end the briefing. KXOK.
    KXRESULT SetUp(KXBOOL leftPattern, int leg, const KxVec3 &wind, KXBOOL lowCeiling, KXBOOL lowVisibility);
    void RunOneStep(void);  // one frame: the marker one point on, the arrows moved, the input read
    void Draw(void) const;  // DrawScreen, then the frame shown

    void DrawScreen(void) const;             // the briefing into the drawing buffer of the window, not shown
    std::vector<Line> GetLines(void) const;  // the text lines DrawScreen writes, top to bottom
    KXBOOL IsDone(void) const { return done; }
    const KxArray<KxVec2> &GetPath(void) const { return path; }
    long long GetMarkerIndex(void) const { return markerIndex; }
    long long GetWindPhase(void) const { return windPhase; }

private:
    void BuildPath(void);
    static void WaitUntilInputIsGone(void);
    static bool AnyJoystickButtonDown(void);
    bool HasWind(void) const;
    void DrawMap(int width, int height) const;

    KXBOOL leftPattern;
    int leg;
    double windX, windY;  // a unit vector, or (0, 0) without wind
    KXBOOL lowCeiling, lowVisibility;
    KxArray<KxVec2> path;
    long long markerIndex;  // path point the marker is drawn at
    long long windPhase;    // -40 to 39: pixels the arrows have drifted
    KXBOOL done;            // the user dismissed the briefing
};

#endif
