#include "app/wzflightconfig.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/wzsettingsfile.h"
#include "base/kxstringutil.h"
#include "base/kxtolerance.h"
#include "scenery/wzunit.h"

const char *const WzFlightConfig::keyWordSource[] = {
    "REM",       "AILASSIGN", "ELVASSIGN", "THRASSIGN", "RUDASSIGN", "SMOKETYPE", "SMOKETIME", "SMOKESTEP", "SIMPLHRZN", "DRWSHADOW", "DRAWCLOUD",
    "GBLACKOUT", "ACCURATET", "AUTORUDDR", "MIDAIRCOL", "HRIZNGRAD", "MOSTHROTT", "MOSRUDDER", "SHADWDEAD", "DRAWORDIN", "DRAWFOG__", "ZBUFFQUAL",
    "DEFAIRPLN", "HUDALWAYS", "JSCALIBRA", "VISIBILIT", "ENVIRONME", "COARSEWPN", "AIRLVODTL", "DEFFIELD_", "DEFSTPOS_", "DRWPLRNAM", "DRWLITDAY",
    "TRANSPARE", "TRSPVAPOR", "TRSPSMOKE", "LANDANWHR", "DRAWVJSTK", "GNDLVODTL", "JSWARNING", "TRSPLATER", "CAMERADLY", "NOINSTPNL", "CLOUDTYPE",
    "OGLSTCLUD", "OGLSTEXPL", "OGLSTWEPN", "LIGHTSRCD", "RADARALTI", "NOEXAIRVW", "GDTEXTURE", "RLTEXTURE", "NOTAILSTK", "FRMPERSEC", "SMKPARTCL",
    "ANTIALIAS", "SIMPLEHUD", "SHOWKIAS_", "TRBLFREQ_", "RELIABILI", "PHONGSHAD", "RLDAYVISI", nullptr};

KxKeyWordList WzFlightConfig::keyWordList;

namespace {

enum {
    REM,
    AILASSIGN,
    ELVASSIGN,
    THRASSIGN,
    RUDASSIGN,
    SMOKETYPE,
    SMOKETIME,
    SMOKESTEP,
    SIMPLHRZN,
    DRWSHADOW,
    DRAWCLOUD,
    GBLACKOUT,
    ACCURATET,
    AUTORUDDR,
    MIDAIRCOL,
    HRIZNGRAD,
    MOSTHROTT,
    MOSRUDDER,
    SHADWDEAD,
    DRAWORDIN,
    DRAWFOG__,
    ZBUFFQUAL,
    DEFAIRPLN,
    HUDALWAYS,
    JSCALIBRA,
    VISIBILIT,
    ENVIRONME,
    COARSEWPN,
    AIRLVODTL,
    DEFFIELD_,
    DEFSTPOS_,
    DRWPLRNAM,
    DRWLITDAY,
    TRANSPARE,
    TRSPVAPOR,
    TRSPSMOKE,
    LANDANWHR,
    DRAWVJSTK,
    GNDLVODTL,
    JSWARNING,
    TRSPLATER,
    CAMERADLY,
    NOINSTPNL,
    CLOUDTYPE,
    OGLSTCLUD,
    OGLSTEXPL,
    OGLSTWEPN,
    LIGHTSRCD,
    RADARALTI,
    NOEXAIRVW,
    GDTEXTURE,
    RLTEXTURE,
    NOTAILSTK,
    FRMPERSEC,
    SMKPARTCL,
    ANTIALIAS,
    SIMPLEHUD,
    SHOWKIAS_,
    TRBLFREQ_,
    RELIABILI,
    PHONGSHAD,
    RLDAYVISI
};

const int maxNumWord = 32;

}  // namespace

WzFlightConfig::WzFlightConfig()
{
    SetDefault();
}

void WzFlightConfig::SetDefault(void)
{
    smkType = WZSMOKETYPE_SOLID;
    smkRemainTime = 30.0;
    smkStep = 4;
    drawShadow = KXTRUE;
    horizonGradation = KXTRUE;
    drawCloud = KXTRUE;
    cloudType = 2;
    blackOut = KXTRUE;
    accurateTime = KXTRUE;
    autoRudder = KXTRUE;
    midAirCollision = KXTRUE;
    shadowOfDeadAirplane = KXTRUE;
    drawOrdinance = KXTRUE;
    drawCoarseOrdinance = KXFALSE;
    drawFog = KXTRUE;
    zbuffQuality = 1;
    defAirplane.Set("F-18E_SUPERHORNET");
    alwaysShowHud = KXFALSE;
    useJoystickCalibration = KXFALSE;
    fogVisibility = 20000.0;
    airLod = 0;
    drawPlayerNameAlways = KXTRUE;
    drawLightsInDaylight = KXTRUE;
    drawTransparency = KXTRUE;
    drawTransparentVapor = KXTRUE;
    drawTransparentSmoke = KXTRUE;
    canLandAnywhere = KXTRUE;
    drawVirtualJoystick = KXTRUE;
    env = WZDAY;
    defField.Set("AOMORI");
    defStartPos.Set("MISAWA_RW10");
    gndLod = 0;
    noJoystickWarning = KXTRUE;
    drawTransparentLater = KXTRUE;
    useDelayedCamera = KXFALSE;
    noInstrumentPanel = KXFALSE;
    useOpenGlListForCloud = KXTRUE;
    useOpenGlListForExplosion = KXTRUE;
    useOpenGlListForWeapon = KXTRUE;
    lightSourceDirection.Set(0.0, 0.8660254037844386, -0.5);
    radarAltitudeLimit = 304.8;
    useGroundTexture = KXTRUE;
    useRunwayLightTexture = KXTRUE;
    noTailStrike = KXTRUE;
    showFps = KXFALSE;
    useParticle = KXTRUE;
    useAntiAliasing = KXFALSE;
    useSimpleHud = KXFALSE;
    showIAS = KXTRUE;
    troubleFrequency = 0.1;
    reliability = 95;
    usePhongShading = KXFALSE;
    lightInDaylightVisibility = 4667.1;
    noExtAirView = KXFALSE;
    crashIsFatal = KXTRUE;
    cloudAltitude = 4000.0;
    showUserName = 0;
    hideGameInformation = KXFALSE;
}

void WzFlightConfig::SetDetailedMode(void)
{
    smkType = WZSMOKETYPE_SOLID;
    smkStep = 1;
    smkRemainTime = 60.0;
    drawShadow = horizonGradation = drawCloud = drawOrdinance = drawFog = drawTransparency = drawTransparentVapor = drawTransparentSmoke =
        drawTransparentLater = useGroundTexture = useRunwayLightTexture = KXTRUE;
    cloudType = 2;
    drawCoarseOrdinance = KXFALSE;
    zbuffQuality = 2;
    airLod = 0;
    useAntiAliasing = KXTRUE;
}

void WzFlightConfig::SetFastMode(void)
{
    smkType = WZSMOKETYPE_CIRCLE;
    smkStep = 8;
    smkRemainTime = 15.0;
    drawShadow = horizonGradation = drawCloud = drawOrdinance = drawFog = drawTransparency = drawTransparentVapor = drawTransparentSmoke =
        drawTransparentLater = useGroundTexture = useRunwayLightTexture = KXFALSE;
    drawCoarseOrdinance = KXTRUE;
    zbuffQuality = 0;
    airLod = 2;
    useAntiAliasing = KXFALSE;
}

KXRESULT WzFlightConfig::SendCommand(const char *line)
{
    KxString work(line);
    char *av[maxNumWord + 1];
    int ac = 0;
    if (KxArguments(&ac, av, maxNumWord, (char *)work.Txt()) != KXOK || ac == 0) {
        return KXOK;
    }
    return Apply(ac, av);
}

KXRESULT WzFlightConfig::Apply(int ac, char *const av[])
{
    if (keyWordList.GetN() == 0) {
        keyWordList.MakeList(keyWordSource);
    }
    const int id = keyWordList.GetId(av[0]);
    if (id < 0) {
        return KXERR;
    }
    switch (id) {
    case REM:
    case AILASSIGN:
    case ELVASSIGN:
    case THRASSIGN:
    case RUDASSIGN:
    case MOSTHROTT:
    case MOSRUDDER:
        return KXOK;
    default:
        break;
    }
    // Every other keyword needs its value word; a line without it changes nothing.
    if (ac < 2 || (id == LIGHTSRCD && ac < 4)) {
        return KXERR;
    }
    const char *value = av[1];
    KXBOOL *strFlag = nullptr;   // read by KxStrToBool
    KXBOOL *wordFlag = nullptr;  // read by WzGetBool
    double *length = nullptr;    // read by WzGetLength
    KxString *name = nullptr;
    switch (id) {
    case SMOKETYPE: {
        static const char *const smokeWord[] = {"NOODLE", "CIRCLE", "TOWEL", "SOLID", "NULL", nullptr};
        static const WZSMOKETYPE smokeType[] = {WZSMOKETYPE_NOODLE, WZSMOKETYPE_CIRCLE, WZSMOKETYPE_TOWEL, WZSMOKETYPE_SOLID, WZSMOKETYPE_NULL};
        int index = 0;
        if (KxCommandNumber(&index, value, smokeWord) != KXOK) {
            return KXERR;
        }
        smkType = smokeType[index];
        return KXOK;
    }
    case DRWSHADOW:
        strFlag = &drawShadow;
        break;
    case DRAWCLOUD:
        strFlag = &drawCloud;
        break;
    case GBLACKOUT:
        strFlag = &blackOut;
        break;
    case ACCURATET:
        strFlag = &accurateTime;
        break;
    case AUTORUDDR:
        strFlag = &autoRudder;
        break;
    case MIDAIRCOL:
        strFlag = &midAirCollision;
        break;
    case HRIZNGRAD:
        strFlag = &horizonGradation;
        break;
    case SHADWDEAD:
        strFlag = &shadowOfDeadAirplane;
        break;
    case DRAWORDIN:
        strFlag = &drawOrdinance;
        break;
    case DRAWFOG__:
        strFlag = &drawFog;
        break;
    case HUDALWAYS:
        strFlag = &alwaysShowHud;
        break;
    case JSCALIBRA:
        strFlag = &useJoystickCalibration;
        break;
    case COARSEWPN:
        strFlag = &drawCoarseOrdinance;
        break;
    case DRWPLRNAM:
        strFlag = &drawPlayerNameAlways;
        break;
    case DRWLITDAY:
        strFlag = &drawLightsInDaylight;
        break;
    case TRANSPARE:
        strFlag = &drawTransparency;
        break;
    case TRSPVAPOR:
        strFlag = &drawTransparentVapor;
        break;
    case TRSPSMOKE:
        strFlag = &drawTransparentSmoke;
        break;
    case LANDANWHR:
        strFlag = &canLandAnywhere;
        break;
    case DRAWVJSTK:
        strFlag = &drawVirtualJoystick;
        break;
    case JSWARNING:
        strFlag = &noJoystickWarning;
        break;
    case TRSPLATER:
        strFlag = &drawTransparentLater;
        break;
    case CAMERADLY:
        strFlag = &useDelayedCamera;
        break;
    case NOINSTPNL:
        strFlag = &noInstrumentPanel;
        break;
    case OGLSTCLUD:
        strFlag = &useOpenGlListForCloud;
        break;
    case OGLSTEXPL:
        strFlag = &useOpenGlListForExplosion;
        break;
    case OGLSTWEPN:
        strFlag = &useOpenGlListForWeapon;
        break;
    case SIMPLHRZN:
        horizonGradation = (KxStrToBool(value) == KXTRUE) ? KXFALSE : KXTRUE;
        return KXOK;
    case NOEXAIRVW:
        wordFlag = &noExtAirView;
        break;
    case GDTEXTURE:
        wordFlag = &useGroundTexture;
        break;
    case RLTEXTURE:
        wordFlag = &useRunwayLightTexture;
        break;
    case NOTAILSTK:
        wordFlag = &noTailStrike;
        break;
    case FRMPERSEC:
        wordFlag = &showFps;
        break;
    case SMKPARTCL:
        wordFlag = &useParticle;
        break;
    case ANTIALIAS:
        wordFlag = &useAntiAliasing;
        break;
    case SIMPLEHUD:
        wordFlag = &useSimpleHud;
        break;
    case SHOWKIAS_:
        wordFlag = &showIAS;
        break;
    case PHONGSHAD:
        wordFlag = &usePhongShading;
        break;
    case ZBUFFQUAL:
        zbuffQuality = (strcmp(value, "TRUE") == 0) ? 1 : (strcmp(value, "FALSE") == 0) ? 0 : atoi(value);
        return KXOK;
    case SMOKETIME:
        smkRemainTime = atof(value);
        return KXOK;
    case TRBLFREQ_:
        troubleFrequency = atof(value);
        return KXOK;
    case SMOKESTEP:
        smkStep = atoi(value);
        return KXOK;
    case AIRLVODTL:
        airLod = atoi(value);
        return KXOK;
    case GNDLVODTL:
        gndLod = atoi(value);
        return KXOK;
    case RELIABILI:
        reliability = atoi(value);
        return KXOK;
    case VISIBILIT:
        length = &fogVisibility;
        break;
    case RADARALTI:
        length = &radarAltitudeLimit;
        break;
    case RLDAYVISI:
        length = &lightInDaylightVisibility;
        break;
    case DEFAIRPLN:
        name = &defAirplane;
        break;
    case DEFFIELD_:
        name = &defField;
        break;
    case DEFSTPOS_:
        name = &defStartPos;
        break;
    case ENVIRONME:
        if (strcmp(value, "DAY") == 0) {
            env = WZDAY;
        } else if (strcmp(value, "NIGHT") == 0) {
            env = WZNIGHT;
        }
        return KXOK;
    case CLOUDTYPE:
        cloudType = (strcmp(value, "FLAT") == 0 || strcmp(value, "flat") == 0) ? 1 : (strcmp(value, "SOLID") == 0 || strcmp(value, "solid") == 0) ? 2 : 0;
        return KXOK;
    case LIGHTSRCD: {
        KxVec3 v(atof(av[1]), atof(av[2]), atof(av[3]));
        if (v.GetSquareLength() > KxTolerance * KxTolerance) {
            v.Normalize();
        }
        lightSourceDirection = v;
        return KXOK;
    }
    default:
        return KXERR;
    }
    if (strFlag != nullptr) {
        *strFlag = KxStrToBool(value);
        return KXOK;
    }
    if (wordFlag != nullptr) {
        return WzGetBool(*wordFlag, value);
    }
    if (length != nullptr) {
        return WzGetLength(*length, value);
    }
    return name->Set(value);
}

KXRESULT WzFlightConfig::Load(const wchar_t *fn)
{
    WzSettingsFileReader reader(maxNumWord);
    if (reader.Open(fn) != KXOK) {
        return KXERR;
    }
    KXRESULT result = KXOK;
    while (reader.NextLine() == KXTRUE) {
        if (reader.GetNumWord() == 0) {
            continue;
        }
        char *av[maxNumWord];
        for (int i = 0; i < reader.GetNumWord(); ++i) {
            av[i] = (char *)reader.Word(i);
        }
        if (Apply(reader.GetNumWord(), av) != KXOK) {
            if (keyWordList.GetId(av[0]) < 0) {
                reader.ReportUnknown();
            } else {
                reader.ReportBadValue();
            }
            result = KXERR;
        }
    }
    return result;
}

KXRESULT WzFlightConfig::Save(const wchar_t *fn) const
{
    FILE *fp = WzOpenSettingsFileForWriting(fn);
    if (fp == nullptr) {
        return KXERR;
    }
    static const char *const smokeWord[] = {"CIRCLE", "NOODLE", "TOWEL", "SOLID", "NULL"};
    static const char *const cloudWord[] = {"NONE", "FLAT", "SOLID"};
    auto flag = [fp](const char *keyword, KXBOOL value) { fprintf(fp, "%s %s\n", keyword, WzTrueFalseString(value)); };
    if (0 <= (int)smkType && (int)smkType <= 4) {
        fprintf(fp, "SMOKETYPE %s\n", smokeWord[smkType]);
    }
    fprintf(fp, "SMOKETIME %lf\n", smkRemainTime);
    fprintf(fp, "SMOKESTEP %d\n", smkStep);
    flag("DRWSHADOW", drawShadow);
    flag("HRIZNGRAD", horizonGradation);
    flag("DRAWCLOUD", drawCloud);
    if (0 <= cloudType && cloudType <= 2) {
        fprintf(fp, "CLOUDTYPE %s\n", cloudWord[cloudType]);
    }
    flag("GBLACKOUT", blackOut);
    flag("ACCURATET", accurateTime);
    flag("AUTORUDDR", autoRudder);
    flag("MIDAIRCOL", midAirCollision);
    flag("SHADWDEAD", shadowOfDeadAirplane);
    flag("DRAWORDIN", drawOrdinance);
    flag("COARSEWPN", drawCoarseOrdinance);
    flag("DRAWFOG__", drawFog);
    fprintf(fp, "ZBUFFQUAL %d\n", zbuffQuality);
    fprintf(fp, "DEFAIRPLN \"%s\"\n", defAirplane.Txt());
    flag("HUDALWAYS", alwaysShowHud);
    flag("JSCALIBRA", useJoystickCalibration);
    fprintf(fp, "VISIBILIT %.2lfm\n", fogVisibility);
    fprintf(fp, "AIRLVODTL %d\n", airLod);
    flag("DRWPLRNAM", drawPlayerNameAlways);
    flag("DRWLITDAY", drawLightsInDaylight);
    flag("TRANSPARE", drawTransparency);
    flag("TRSPVAPOR", drawTransparentVapor);
    flag("TRSPSMOKE", drawTransparentSmoke);
    flag("LANDANWHR", canLandAnywhere);
    flag("DRAWVJSTK", drawVirtualJoystick);
    if (env == WZDAY || env == WZNIGHT) {
        fprintf(fp, "ENVIRONME %s\n", env == WZDAY ? "DAY" : "NIGHT");
    }
    fprintf(fp, "DEFFIELD_ \"%s\"\n", defField.Txt());
    fprintf(fp, "DEFSTPOS_ \"%s\"\n", defStartPos.Txt());
    fprintf(fp, "GNDLVODTL %d\n", gndLod);
    flag("JSWARNING", noJoystickWarning);
    flag("TRSPLATER", drawTransparentLater);
    flag("CAMERADLY", useDelayedCamera);
    flag("NOINSTPNL", noInstrumentPanel);
    flag("OGLSTCLUD", useOpenGlListForCloud);
    flag("OGLSTEXPL", useOpenGlListForExplosion);
    flag("OGLSTWEPN", useOpenGlListForWeapon);
    fprintf(fp, "LIGHTSRCD %lf %lf %lf\n", lightSourceDirection.x, lightSourceDirection.y, lightSourceDirection.z);
    fprintf(fp, "RADARALTI %.2lfm\n", radarAltitudeLimit);
    flag("GDTEXTURE", useGroundTexture);
    flag("RLTEXTURE", useRunwayLightTexture);
    flag("NOTAILSTK", noTailStrike);
    flag("FRMPERSEC", showFps);
    flag("SMKPARTCL", useParticle);
    flag("ANTIALIAS", useAntiAliasing);
    flag("SIMPLEHUD", useSimpleHud);
    fprintf(fp, "SHOWKIAS_ %s\n", WzFlagWord(showIAS));
    fprintf(fp, "TRBLFREQ_ %lf\n", troubleFrequency);
    fprintf(fp, "RELIABILI %d\n", reliability);
    flag("PHONGSHAD", usePhongShading);
    fprintf(fp, "RLDAYVISI %lfm\n", lightInDaylightVisibility);
    return WzCloseSettingsFile(fp, fn);
}
