#ifndef WZ_COCKPIT_WZHORIZONTALRADAR_H
#define WZ_COCKPIT_WZHORIZONTALRADAR_H

#include "base/kxatt3.h"
#include "base/kxvec3.h"

class WzAirplane;
class WzCockpit2DDrawing;
class WzExistence;
class WzSimulation;

// The top-down, heading-up radar scope: a green frame with its range, the own vehicle as a
// cross, ground objects as X marks, airplanes as squares with a velocity tick, missiles and
// rockets as dots, and for the player's aircraft the seeker cone of the selected missile or
// the predicted impact point of a free-fall bomb. Window pixels, y down, appended to a flat
// cockpit drawing.
//
// Scope geometry from the rectangle (x0, y0)-(x1, y1) and the range R in miles: the width
// spans 1600 R metres; the own vehicle stands at the middle (mode 0) or three quarters of
// the way down (other modes); the scope turns with the own heading only. A contact is drawn
// only where its point lies inside the rectangle.
//
// Modes: 0 air-to-air missile cone, 1 air-to-ground missile cone, 2 bomb impact point; any
// other mode draws no overlay. The scope keeps no state. Main thread only.
class WzHorizontalRadar {
public:
    // The frame and every contact seen from ownPos, turned by the heading of att; contacts
    // at or below the minimum radar altitude (m) plus 1000 m times one minus their radar
    // cross section are hidden.
    void DrawBasic(WzCockpit2DDrawing &out, const WzSimulation &sim, int x0, int y0, int x1, int y1, const double &rangeInMiles, const WzExistence &own,
                   const KxVec3 &ownPos, const KxAtt3 &att, int mode, const double &minRadarAltitude) const;
    // DrawBasic from the airplane's own position and attitude, then the mode's overlay.
    void Draw(WzCockpit2DDrawing &out, const WzSimulation &sim, int x0, int y0, int x1, int y1, const double &rangeInMiles, const WzAirplane &own, int mode,
              const double &minRadarAltitude) const;
};

#endif
