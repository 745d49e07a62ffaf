#ifndef WZ_VEHICLE_WZAIRCRAFTTROUBLE_H
#define WZ_VEHICLE_WZAIRCRAFTTROUBLE_H

#include "app/wzairplanecategory.h"
#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "weapon/wzweapontype.h"

// The malfunctions a flight can inject into an airplane; of a fixed type, so that a number
// off the list is a value that the readers refuse.
enum WZAIRCRAFTTROUBLE : int {
    WZTROUBLE_GEARLOCK = 0,  // handled by the simulation itself: no command
    WZTROUBLE_AUTOPILOT = 1,
    WZTROUBLE_FLAP = 2,
    WZTROUBLE_RADAR = 3,
    WZTROUBLE_VOR = 4,
    WZTROUBLE_ADF = 5,
    WZTROUBLE_AIRSPEED = 6,
    WZTROUBLE_ALTIMETER = 7,
    WZTROUBLE_VSI = 8,
    WZTROUBLE_ATTITUDE = 9,
    WZTROUBLE_HUDFLICKER = 10,
    WZTROUBLE_POWER70 = 11,
    WZTROUBLE_POWER30 = 12,
    WZTROUBLE_POWER0 = 13
};

// The category of the word, compared exactly; an unknown word prints "Unknown category : "
// and the word through wzStderr and gives WZAIRPLANECATEGORY_NONE.
WZAIRPLANECATEGORY WzGetAirplaneCategoryFromString(const char *text);
const char *WzGetAirplaneCategoryString(WZAIRPLANECATEGORY category);  // the word of categories 1 to 7, else ""
// The weapon of the first of GUN, AAM, AGM, BOM, SMK, B25, B5H, A9X that begins the text; KXERR
// with kind unchanged when none does.
KXRESULT WzGetWeaponOfChoice(WZWEAPONTYPE &kind, const char *text);
const char *WzGetAircraftTroubleText(WZAIRCRAFTTROUBLE trouble);  // the console text of the kind, "" outside 0 to 13

// An airplane's malfunctions and the readings its failed instruments keep showing.
struct WzAircraftTroubleState {
    WzAircraftTroubleState() { Clear(); }
    void Clear(void);  // no trouble, every kept value 0, the HUD visible

    KXBOOL autoPilotInop;
    KXBOOL flapInop;
    KXBOOL radarInop;
    KXBOOL vorInop;
    KXBOOL adfInop;
    KXBOOL airspeedInop;
    double airspeedInopAltitude;  // m, where the indicator failed
    double airspeedInopSpeed;     // m/s, what it showed then
    KXBOOL altimeterInop;
    double altimeterInopAltitude;  // m, what it keeps showing
    KXBOOL vsiInop;
    KXBOOL attitudeInop;
    KxAtt3 attitudeInopAttitude;  // what the attitude indicator keeps showing
    KXBOOL powerTrouble;
    double powerLimit;  // throttle 0 to 1 the engine still gives
    KXBOOL hudFlicker;
    KXBOOL hudVisible;
    double hudFlickerTimer;  // s to the next change of the flickering HUD
};

#endif
