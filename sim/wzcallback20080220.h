#ifndef WZ_SIM_WZCALLBACK20080220_H
#define WZ_SIM_WZCALLBACK20080220_H

#include "app/wzplugin.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "vehicle/wzairplaneproperty.h"

class WzAirplane;
class WzExistence;
class WzGround;
class WzSimulation;

// What a plug-in may ask of the simulator and how it draws: each operation forwards to the
// simulation, to an object (an airplane's questions to its flight model) or to the 2D
// drawing functions (window pixels, origin top left). Objects and simulations must be
// valid; nothing is checked. The program loads no plug-in, so it makes no object of this
// class. Main thread only.
class WzCallBack20080220 {
public:
    // Window
    virtual void GetWindowSize(int &width, int &height);  // pixels
    virtual KXBOOL DrawingMainWindow(void);               // the main window is the drawing target
    virtual KXBOOL DrawingSubWindow(int subWindow);       // that sub-window is the drawing target

    // Airplanes
    virtual WzAirplane *GetPlayerAirplane(const WzSimulation *sim);  // null when the user boards none
    virtual int GetNumAirplane(const WzSimulation *sim);
    virtual WzAirplane *FindNextAirplane(const WzSimulation *sim, const WzAirplane *air);  // the first for null, null after the last
    virtual WzAirplane *FindPrevAirplane(const WzSimulation *sim, const WzAirplane *air);  // the last for null, null before the first
    virtual KXBOOL IsAirplane(const WzExistence *obj);
    virtual KXBOOL IsGround(const WzExistence *obj);
    virtual const char *GetAirplaneName(const WzAirplane *air);
    virtual const char *GetAirplaneTypeName(const WzAirplane *air);  // the type's identifier
    virtual WZFLIGHTSTATE GetAirplaneState(const WzAirplane *air);
    virtual const KxVec3 &GetAirplanePosition(const WzAirplane *air);
    virtual const KxAtt3 &GetAirplaneAttitude(const WzAirplane *air);
    virtual const KxVec3 &GetAirplaneSpeed(KxVec3 &velocity, const WzAirplane *air);  // m/s, world axes, written into velocity
    virtual double GetAirplaneFieldElevation(const WzAirplane *air);                  // m, the ground or deck under it
    virtual const KxVec3 &GetAirplaneFieldNormal(const WzAirplane *air);
    virtual WzGround *IsAirplaneOnCarrier(const WzSimulation *sim, const WzAirplane *air);  // the carrier it stands on, or null
    virtual double GetAirplaneElevator(const WzAirplane *air);
    virtual double GetAirplaneElevatorTrim(const WzAirplane *air);
    virtual double GetAirplaneAileron(const WzAirplane *air);
    virtual double GetAirplaneRudder(const WzAirplane *air);
    virtual double GetAirplaneThrottle(const WzAirplane *air);
    virtual KXBOOL GetAirplaneAfterburner(const WzAirplane *air);
    virtual KXBOOL IsFiringGun(const WzAirplane *air);  // its gun or a turret its pilot controls
    virtual KXBOOL IsJet(const WzAirplane *air);
    virtual KXBOOL HasAfterburner(const WzAirplane *air);

    // Ground objects
    virtual int GetNumGround(const WzSimulation *sim);
    virtual WzGround *FindNextGround(const WzSimulation *sim, const WzGround *gnd);
    virtual WzGround *FindPrevGround(const WzSimulation *sim, const WzGround *gnd);
    virtual const KxVec3 &GetGroundPosition(const WzGround *gnd);
    virtual const KxAtt3 &GetGroundAttitude(const WzGround *gnd);
    virtual const KxVec3 &GetGroundSpeed(KxVec3 &velocity, const WzGround *gnd);  // m/s, written into velocity
    virtual const char *GetGroundName(const WzGround *gnd);
    virtual const char *GetGroundTypeName(const WzGround *gnd);

    // The rectangular regions of the field that hold the point (x, 0, z), world coordinates:
    // their id, tag and origin, and with bit 0 of flags their corners (else the corners are
    // left as they were). The array is emptied and 0 answered without a field or scenery.
    virtual int GetFieldRegion(KxArray<WzTerrainRegionId20080220> &regions, const WzSimulation *sim, double x, double z, unsigned int flags);

    // 2D drawing
    virtual void DrawString(int x, int y, const char *text, const KxColor &col);
    virtual void DrawLine(int x0, int y0, int x1, int y1, const KxColor &col);
    virtual void DrawRect(int x0, int y0, int x1, int y1, const KxColor &col, KXBOOL fill);
    virtual void DrawCircle(int x, int y, int radius, const KxColor &col, KXBOOL fill);
    virtual void DrawPolygon(int n, const int xy[], const KxColor &col);  // n points, x and y pairs
    virtual void DrawDiamond(int x, int y, int size, const KxColor &col, KXBOOL fill);
    virtual void DrawX(int x, int y, int size, const KxColor &col);
    virtual void DrawPoint(int x, int y, const KxColor &col);  // a 2 by 2 dot

    // Messages
    virtual void AddMessage(WzSimulation *sim, const char *text);  // a timed message of the flight
};

#endif
