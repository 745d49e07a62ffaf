#ifndef WZ_APP_WZFLIGHTCONFIG_H
#define WZ_APP_WZFLIGHTCONFIG_H

#include "app/wzsmoketype.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "render/wzenvironment.h"

// The flight, game-rule and graphics settings, kept in the text file "flight.cfg" of the
// configuration directory, one "KEYWORD value" line per member. Members are public and read
// directly by their users; flags may hold 2 after a flag word the reader did not know. Each
// user holds an object of its own; the keyword table (app/wzflightconfig.cpp) is constant
// and shared, one row per keyword with its member, reader, start value and writer.
class WzFlightConfig {
public:
    // Members with a keyword, in the order Save writes them
    WZSMOKETYPE smkType;               // SMOKETYPE
    double smkRemainTime;              // SMOKETIME, s
    int smkStep;                       // SMOKESTEP
    KXBOOL drawShadow;                 // DRWSHADOW
    KXBOOL horizonGradation;           // HRIZNGRAD
    KXBOOL drawCloud;                  // DRAWCLOUD
    int cloudType;                     // CLOUDTYPE: 0 none, 1 flat, 2 solid
    KXBOOL blackOut;                   // GBLACKOUT
    KXBOOL accurateTime;               // ACCURATET
    KXBOOL autoRudder;                 // AUTORUDDR
    KXBOOL midAirCollision;            // MIDAIRCOL
    KXBOOL shadowOfDeadAirplane;       // SHADWDEAD
    KXBOOL drawOrdinance;              // DRAWORDIN
    KXBOOL drawCoarseOrdinance;        // COARSEWPN
    KXBOOL drawFog;                    // DRAWFOG__
    int zbuffQuality;                  // ZBUFFQUAL: 0 low to 3 super high
    KxString defAirplane;              // DEFAIRPLN
    KXBOOL alwaysShowHud;              // HUDALWAYS
    KXBOOL useJoystickCalibration;     // JSCALIBRA
    double fogVisibility;              // VISIBILIT, m
    int airLod;                        // AIRLVODTL: 0 automatic, 1 always high, 2 always coarse
    KXBOOL drawPlayerNameAlways;       // DRWPLRNAM
    KXBOOL drawLightsInDaylight;       // DRWLITDAY
    KXBOOL drawTransparency;           // TRANSPARE
    KXBOOL drawTransparentVapor;       // TRSPVAPOR
    KXBOOL drawTransparentSmoke;       // TRSPSMOKE
    KXBOOL canLandAnywhere;            // LANDANWHR
    KXBOOL drawVirtualJoystick;        // DRAWVJSTK
    WZENVIRONMENT env;                 // ENVIRONME
    KxString defField;                 // DEFFIELD_
    KxString defStartPos;              // DEFSTPOS_
    int gndLod;                        // GNDLVODTL
    KXBOOL noJoystickWarning;          // JSWARNING (TRUE: warn when no joystick is assigned)
    KXBOOL drawTransparentLater;       // TRSPLATER
    KXBOOL useDelayedCamera;           // CAMERADLY
    KXBOOL noInstrumentPanel;          // NOINSTPNL
    KXBOOL useOpenGlListForCloud;      // OGLSTCLUD
    KXBOOL useOpenGlListForExplosion;  // OGLSTEXPL
    KXBOOL useOpenGlListForWeapon;     // OGLSTWEPN
    KxVec3 lightSourceDirection;       // LIGHTSRCD, a unit vector
    double radarAltitudeLimit;         // RADARALTI, m
    KXBOOL useGroundTexture;           // GDTEXTURE
    KXBOOL useRunwayLightTexture;      // RLTEXTURE
    KXBOOL noTailStrike;               // NOTAILSTK
    KXBOOL showFps;                    // FRMPERSEC
    KXBOOL useParticle;                // SMKPARTCL
    KXBOOL useAntiAliasing;            // ANTIALIAS
    KXBOOL useSimpleHud;               // SIMPLEHUD
    KXBOOL showIAS;                    // SHOWKIAS_
    double troubleFrequency;           // TRBLFREQ_
    int reliability;                   // RELIABILI
    KXBOOL usePhongShading;            // PHONGSHAD
    double lightInDaylightVisibility;  // RLDAYVISI, m

    // Read, never written
    KXBOOL noExtAirView;  // NOEXAIRVW

    // Without a keyword
    KXBOOL crashIsFatal;         // TRUE
    double cloudAltitude;        // 4000 m
    int showUserName;            // 0 unless a network server imposes a rule
    KXBOOL hideGameInformation;  // FALSE

    WzFlightConfig();  // the defaults
    void SetDefault(void);
    void SetDetailedMode(void);  // presets of the drawing members
    void SetFastMode(void);

    KXRESULT SendCommand(const char *line);  // applies one settings line; KXERR for an unknown keyword or a bad value
    KXRESULT Load(const wchar_t *fn);        // applies every line; KXERR when it does not open or a line failed
    KXRESULT Save(const wchar_t *fn) const;  // writes every keyword member; KXERR when the file cannot be written

    // The direction toward the light that the views and the drawing use: LIGHTSRCD made a
    // unit vector, or straight above, (0, 1, 0), when it is shorter than KxTolerance (a zero
    // vector read from the file).
    KxVec3 GetLightDirection(void) const;

private:
    KXRESULT Apply(int ac, const char *const av[]);
};

#endif
