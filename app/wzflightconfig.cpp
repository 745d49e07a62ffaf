/*
 * Holds the flight settings and moves them between memory, text lines and a settings file. One
 * table ties each keyword to a field, its reader, its start value and its writer, so defaults,
 * loading and saving all work from the same rows. Load and SendCommand both split a line into
 * words and pass them to Apply, which finds the row and either lets it read the value or handles a
 * keyword with behaviour of its own. Those special keywords have no field in the table, so
 * SetDefault, Apply and Save each treat them by hand and must be kept in step.
 */
#include "app/wzflightconfig.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/wzkeywordtable.h"
#include "app/wzsettingsfile.h"
#include "base/kxstringutil.h"
#include "base/kxtolerance.h"

namespace {

using Config = WzFlightConfig;
using Row = WzKeywordRow<WzFlightConfig>;

// The keywords with behaviour of their own.
enum Behaviour { IGNORED = 1, SMOKE_TYPE, SIMPLE_HORIZON, ENVIRONMENT, LIGHT_SOURCE };

// ZBUFFQUAL: TRUE 1, FALSE 0, else the number.
KXRESULT ReadQuality(int &value, int numWord, const char *const word[])
{
    // A word that is neither TRUE nor FALSE goes through atoi, so "2" gives 2 and a word without a
    // leading number gives 0.
    return WzConvertFirstWord(value, numWord, word, [](const char *w) { return (strcmp(w, "TRUE") == 0) ? 1 : (strcmp(w, "FALSE") == 0) ? 0 : atoi(w); });
}

// The index is the cloud type itself, so the order must agree with the numbers ReadCloudType
// returns: 2 is written as SOLID and read back as 2.
const char *const cloudWord[] = {"NONE", "FLAT", "SOLID"};

// CLOUDTYPE: FLAT 1, SOLID 2 (either in capitals or small letters), any other word 0.
KXRESULT ReadCloudType(int &value, int numWord, const char *const word[])
{
    return WzConvertFirstWord(value, numWord, word, [](const char *w) {
        return (strcmp(w, "FLAT") == 0 || strcmp(w, "flat") == 0) ? 1 : (strcmp(w, "SOLID") == 0 || strcmp(w, "solid") == 0) ? 2 : 0;
    });
}

void WriteCloudType(FILE *fp, const char *keyword, const int &value)
{
    // Guards the array index. A type outside 0 to 2 writes no line at all, so a later Load leaves
    // the field as it was.
    if (0 <= value && value <= 2) {
        fprintf(fp, "%s %s\n", keyword, cloudWord[value]);
    }
}

void WriteMetresToCentimetres(FILE *fp, const char *keyword, const double &value)
{
    // Two decimals and the unit: 304.8 becomes "RADARALTI 304.80m". Anything finer than a
    // centimetre is lost on saving.
    fprintf(fp, "%s %.2lfm\n", keyword, value);
}

void WriteMetres(FILE *fp, const char *keyword, const double &value)
{
    // Keeps the six decimals of %lf, so 4667.1 is written as 4667.100000m.
    fprintf(fp, "%s %lfm\n", keyword, value);
}

// In the order Save writes them; the rows after RLDAYVISI are read, never written.
constexpr Row rows[] = {
    {"SMOKETYPE", SMOKE_TYPE},
    {"SMOKETIME", &Config::smkRemainTime, WzReadLeadingReal, 30.0, WzWriteReal},
    {"SMOKESTEP", &Config::smkStep, WzReadLeadingInteger, 4, WzWriteInteger},
    {"DRWSHADOW", &Config::drawShadow, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"HRIZNGRAD", &Config::horizonGradation, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"DRAWCLOUD", &Config::drawCloud, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"CLOUDTYPE", &Config::cloudType, ReadCloudType, 2, WriteCloudType},
    {"GBLACKOUT", &Config::blackOut, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"ACCURATET", &Config::accurateTime, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"AUTORUDDR", &Config::autoRudder, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"MIDAIRCOL", &Config::midAirCollision, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"SHADWDEAD", &Config::shadowOfDeadAirplane, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"DRAWORDIN", &Config::drawOrdinance, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"COARSEWPN", &Config::drawCoarseOrdinance, WzReadTruthWord, KXFALSE, WzWriteTrueFalse},
    {"DRAWFOG__", &Config::drawFog, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"ZBUFFQUAL", &Config::zbuffQuality, ReadQuality, 1, WzWriteInteger},
    {"DEFAIRPLN", &Config::defAirplane, WzReadText, "F-18E_SUPERHORNET", WzWriteQuoted},
    {"HUDALWAYS", &Config::alwaysShowHud, WzReadTruthWord, KXFALSE, WzWriteTrueFalse},
    {"JSCALIBRA", &Config::useJoystickCalibration, WzReadTruthWord, KXFALSE, WzWriteTrueFalse},
    {"VISIBILIT", &Config::fogVisibility, WzReadLengthWord, 20000.0, WriteMetresToCentimetres},
    {"AIRLVODTL", &Config::airLod, WzReadLeadingInteger, 0, WzWriteInteger},
    {"DRWPLRNAM", &Config::drawPlayerNameAlways, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"DRWLITDAY", &Config::drawLightsInDaylight, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"TRANSPARE", &Config::drawTransparency, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"TRSPVAPOR", &Config::drawTransparentVapor, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"TRSPSMOKE", &Config::drawTransparentSmoke, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"LANDANWHR", &Config::canLandAnywhere, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"DRAWVJSTK", &Config::drawVirtualJoystick, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"ENVIRONME", ENVIRONMENT},
    {"DEFFIELD_", &Config::defField, WzReadText, "AOMORI", WzWriteQuoted},
    {"DEFSTPOS_", &Config::defStartPos, WzReadText, "MISAWA_RW10", WzWriteQuoted},
    {"GNDLVODTL", &Config::gndLod, WzReadLeadingInteger, 0, WzWriteInteger},
    {"JSWARNING", &Config::noJoystickWarning, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"TRSPLATER", &Config::drawTransparentLater, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"CAMERADLY", &Config::useDelayedCamera, WzReadTruthWord, KXFALSE, WzWriteTrueFalse},
    {"NOINSTPNL", &Config::noInstrumentPanel, WzReadTruthWord, KXFALSE, WzWriteTrueFalse},
    {"OGLSTCLUD", &Config::useOpenGlListForCloud, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"OGLSTEXPL", &Config::useOpenGlListForExplosion, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"OGLSTWEPN", &Config::useOpenGlListForWeapon, WzReadTruthWord, KXTRUE, WzWriteTrueFalse},
    {"LIGHTSRCD", LIGHT_SOURCE},
    {"RADARALTI", &Config::radarAltitudeLimit, WzReadLengthWord, 304.8, WriteMetresToCentimetres},
    {"GDTEXTURE", &Config::useGroundTexture, WzReadFlagWord, KXTRUE, WzWriteTrueFalse},
    {"RLTEXTURE", &Config::useRunwayLightTexture, WzReadFlagWord, KXTRUE, WzWriteTrueFalse},
    {"NOTAILSTK", &Config::noTailStrike, WzReadFlagWord, KXTRUE, WzWriteTrueFalse},
    {"FRMPERSEC", &Config::showFps, WzReadFlagWord, KXFALSE, WzWriteTrueFalse},
    {"SMKPARTCL", &Config::useParticle, WzReadFlagWord, KXTRUE, WzWriteTrueFalse},
    {"ANTIALIAS", &Config::useAntiAliasing, WzReadFlagWord, KXFALSE, WzWriteTrueFalse},
    {"SIMPLEHUD", &Config::useSimpleHud, WzReadFlagWord, KXFALSE, WzWriteTrueFalse},
    {"SHOWKIAS_", &Config::showIAS, WzReadFlagWord, KXTRUE, WzWriteFlagWord},
    {"TRBLFREQ_", &Config::troubleFrequency, WzReadLeadingReal, 0.1, WzWriteReal},
    {"RELIABILI", &Config::reliability, WzReadLeadingInteger, 95, WzWriteInteger},
    {"PHONGSHAD", &Config::usePhongShading, WzReadFlagWord, KXFALSE, WzWriteTrueFalse},
    {"RLDAYVISI", &Config::lightInDaylightVisibility, WzReadLengthWord, 4667.1, WriteMetres},
    {"NOEXAIRVW", &Config::noExtAirView, WzReadFlagWord, KXFALSE},
    {"SIMPLHRZN", SIMPLE_HORIZON},
    {"REM", IGNORED},
    {"AILASSIGN", IGNORED},
    {"ELVASSIGN", IGNORED},
    {"THRASSIGN", IGNORED},
    {"RUDASSIGN", IGNORED},
    {"MOSTHROTT", IGNORED},
    {"MOSRUDDER", IGNORED},
};

// SMOKETYPE reads a word that begins with one of these; Save writes the type's own word.
const char *const smokeReadWord[] = {"NOODLE", "CIRCLE", "TOWEL", "SOLID", "NULL", nullptr};
// Runs parallel to smokeReadWord: the index of the matched word picks the type here, so both lists
// must change together.
const WZSMOKETYPE smokeReadType[] = {WZSMOKETYPE_NOODLE, WZSMOKETYPE_CIRCLE, WZSMOKETYPE_TOWEL, WZSMOKETYPE_SOLID, WZSMOKETYPE_NULL};
// Indexed by the numeric value of the smoke type, not by the position in smokeReadWord, and the
// two orders differ: CIRCLE comes first here, NOODLE there.
const char *const smokeWrittenWord[] = {"CIRCLE", "NOODLE", "TOWEL", "SOLID", "NULL"};

// The most words taken from one line. It sizes the word arrays in SendCommand and Load and is the
// limit given to the splitter and the reader, so these stay in agreement.
const int maxNumWord = 32;

}  // namespace

// A new object is complete before any file is read, so keywords that a file leaves out keep their
// defaults.
WzFlightConfig::WzFlightConfig()
{
    SetDefault();
}

void WzFlightConfig::SetDefault(void)
{
    // Fills the fields that have a plain row from the start values in the table. The assignments
    // after it cover what the table cannot: the special keywords and the fields without a keyword.
    WzSetStartValues(rows, *this);
    smkType = WZSMOKETYPE_SOLID;
    env = WZDAY;
    // Already of unit length, as 0.75 + 0.25 = 1.
    lightSourceDirection.Set(0.0, 0.8660254037844386, -0.5);
    // This field and the three below have no keyword, so Load and Save do not touch them.
    crashIsFatal = KXTRUE;
    cloudAltitude = 4000.0;
    showUserName = 0;
    hideGameInformation = KXFALSE;
}

// Changes only the settings that trade looks for speed; the airplane, field, environment and the
// rest keep their values. A drawing option added here usually needs its counterpart in
// SetFastMode, or switching modes would leave it behind.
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

// The opposite of SetDetailedMode, with fewer and shorter smoke trails: step 8 and 15 seconds
// against step 1 and 60. cloudType is left alone because drawCloud is off; turning clouds on again
// brings back the former type.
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
    // The splitter is given a writable pointer, so it works on this copy and not on the caller's
    // line.
    KxString work(line);
    char *av[maxNumWord + 1];
    int ac = 0;
    // An empty line, or one that cannot be split, counts as done and changes nothing.
    if (KxArguments(&ac, av, maxNumWord, (char *)work.Txt()) != KXOK || ac == 0) {
        return KXOK;
    }
    return Apply(ac, av);
}

// Applies one line already split into words, with the keyword in av[0]; the caller guarantees at
// least that one word. KXERR means an unknown keyword, missing value words or a value that was
// refused.
KXRESULT WzFlightConfig::Apply(int ac, const char *const av[])
{
    const Row *row = WzFindKeyword(rows, av[0]);
    if (row == nullptr) {
        return KXERR;
    }
    // Comes before the word count check, so a bare REM is accepted as well.
    if (row->GetBehaviour() == IGNORED) {
        return KXOK;
    }
    // Every other keyword needs its value word; a line without it changes nothing.
    if (ac < 2 || (row->GetBehaviour() == LIGHT_SOURCE && ac < 4)) {
        return KXERR;
    }
    const char *value = av[1];
    switch (row->GetBehaviour()) {
    case SMOKE_TYPE: {
        int index = 0;
        // smkType is assigned only after a match, so an unknown word leaves the old type in place.
        if (KxCommandNumber(&index, value, smokeReadWord) != KXOK) {
            return KXERR;
        }
        smkType = smokeReadType[index];
        return KXOK;
    }
    case SIMPLE_HORIZON:
        // Sets the same field as HRIZNGRAD but with the opposite sense: SIMPLHRZN TRUE turns the
        // gradation off. If a file holds both keywords, the later line wins.
        horizonGradation = (KxStrToBool(value) == KXTRUE) ? KXFALSE : KXTRUE;
        return KXOK;
    case ENVIRONMENT:
        // Any word other than DAY or NIGHT leaves env unchanged and is still reported as success.
        if (strcmp(value, "DAY") == 0) {
            env = WZDAY;
        } else if (strcmp(value, "NIGHT") == 0) {
            env = WZNIGHT;
        }
        return KXOK;
    case LIGHT_SOURCE: {
        KxVec3 v(atof(av[1]), atof(av[2]), atof(av[3]));
        // A vector of nearly zero length has no direction to normalize and is stored as it is;
        // GetLightDirection deals with it. Otherwise 0 3 -4 is stored as 0 0.6 -0.8.
        if (v.GetSquareLength() > KxTolerance * KxTolerance) {
            v.Normalize();
        }
        lightSourceDirection = v;
        return KXOK;
    }
    default:
        // Drops the keyword, so the row's reader sees its value as word 0.
        return row->Read(*this, ac - 1, av + 1);
    }
}

// Gives a unit vector whatever the field holds, with (0, 1, 0) standing in for a direction too
// short to use. It works on a copy, so the stored setting, and what Save writes, stays the same.
KxVec3 WzFlightConfig::GetLightDirection(void) const
{
    KxVec3 dir = lightSourceDirection;
    if (dir.GetSquareLength() < KxTolerance * KxTolerance) {
        return KxVec3(0.0, 1.0, 0.0);
    }
    dir.Normalize();
    return dir;
}

// Applies the file on top of the current values without resetting them first. A bad line is
// reported and skipped while the lines after it still count, so KXERR can mean a file that did not
// open or one that was applied in part.
KXRESULT WzFlightConfig::Load(const wchar_t *fn)
{
    WzSettingsFileReader reader(maxNumWord);
    if (reader.Open(fn) != KXOK) {
        return KXERR;
    }
    KXRESULT result = KXOK;
    while (reader.NextLine() == KXTRUE) {
        // Apply reads av[0] unconditionally, so a line without words must not reach it.
        if (reader.GetNumWord() == 0) {
            continue;
        }
        const char *av[maxNumWord];
        for (int i = 0; i < reader.GetNumWord(); ++i) {
            av[i] = reader.Word(i);
        }
        if (Apply(reader.GetNumWord(), av) != KXOK) {
            // Apply returns the same KXERR for both failures; looking the keyword up again tells
            // an unknown one from a bad value.
            if (WzFindKeyword(rows, av[0]) == nullptr) {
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
    // The callback writes the rows that have a behaviour instead of a field. SIMPLHRZN and the
    // ignored keywords match no branch and so produce no line; the horizon setting is saved
    // through HRIZNGRAD.
    return WzSaveSettingsRows(fn, rows, *this, [this](FILE *fp, int behaviour) {
        // The range check protects the five entries of smokeWrittenWord; a type outside it is left
        // out of the file.
        if (behaviour == SMOKE_TYPE && 0 <= (int)smkType && (int)smkType <= 4) {
            fprintf(fp, "SMOKETYPE %s\n", smokeWrittenWord[smkType]);
        } else if (behaviour == ENVIRONMENT && (env == WZDAY || env == WZNIGHT)) {
            fprintf(fp, "ENVIRONME %s\n", env == WZDAY ? "DAY" : "NIGHT");
        } else if (behaviour == LIGHT_SOURCE) {
            // Six decimals shorten the default 0.8660254 to 0.866025, and Apply restores the unit
            // length when the line is read back.
            fprintf(fp, "LIGHTSRCD %lf %lf %lf\n", lightSourceDirection.x, lightSourceDirection.y, lightSourceDirection.z);
        }
    });
}
