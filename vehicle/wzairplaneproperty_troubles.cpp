#include <cmath>
#include <cstring>

#include "app/wzrandom.h"
#include "scenery/wzunit.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

// The kind words of MALFUNCT and REPAIRFN.
enum TROUBLEWORD { TW_AUTO, TW_FLAP, TW_RADAR, TW_VOR, TW_ADF, TW_AIRSPEED, TW_ALTIMETER, TW_VSI, TW_ATTITUDE, TW_POWER, TW_HUDFLICKER, numTroubleWord };
const char *const troubleWord[] = {"AUTO", "FLAP", "RADAR", "VOR", "ADF", "AIRSPEED", "ALTIMETER", "VSI", "ATTITUDE", "POWER", "HUDFLICKER"};

int TroubleWordOf(const char *word)
{
    for (int i = 0; i < numTroubleWord; ++i) {
        if (strcmp(word, troubleWord[i]) == 0) {
            return i;
        }
    }
    return -1;
}

// The kind word that sets and clears each trouble, by WZAIRCRAFTTROUBLE; -1 for none.
const int wordOfTrouble[] = {-1,           TW_AUTO, TW_FLAP,     TW_RADAR,      TW_VOR,   TW_ADF,   TW_AIRSPEED,
                             TW_ALTIMETER, TW_VSI,  TW_ATTITUDE, TW_HUDFLICKER, TW_POWER, TW_POWER, TW_POWER};
const int numTroubleKind = (int)(sizeof(wordOfTrouble) / sizeof(wordOfTrouble[0]));

// A trouble's value read by reader (a unit reader of scenery/wzunit.h) from word into kept:
// a word that does not read leaves kept as it was. KXERR, kept unchanged, for a word that
// reads to a value that is not finite, which would enter the flight model.
KXRESULT ReadTroubleValue(double &kept, const char *word, KXRESULT (*reader)(double &, const char *))
{
    double value = 0.0;
    if (reader(value, word) != KXOK) {
        return KXOK;
    }
    if (!std::isfinite(value)) {
        return KXERR;
    }
    kept = value;
    return KXOK;
}

// Heading, pitch and bank from the first three words into kept, only when all three read;
// KXERR, kept unchanged, when they read and one is not finite.
KXRESULT ReadTroubleAttitude(KxAtt3 &kept, const KxString av[])
{
    double angle[3];
    for (int i = 0; i < 3; ++i) {
        if (WzGetAngle(angle[i], av[i].Txt()) != KXOK) {
            return KXOK;
        }
    }
    if (!std::isfinite(angle[0]) || !std::isfinite(angle[1]) || !std::isfinite(angle[2])) {
        return KXERR;
    }
    kept.Set(angle[0], angle[1], angle[2]);
    return KXOK;
}

}  // namespace

void WzAirplaneProperty::MakeUpAircraftTroubleCommand(KxString &cmd, WZAIRCRAFTTROUBLE kind, const double &a, const double &b, const double &c) const
{
    cmd.Set("");
    if (kind <= WZTROUBLE_GEARLOCK || numTroubleKind <= kind) {
        return;
    }
    switch (kind) {
    case WZTROUBLE_AIRSPEED:
        cmd.Printf("MALFUNCT AIRSPEED %.2lfm %.2lfm/s", a, b);
        break;
    case WZTROUBLE_ALTIMETER:
        cmd.Printf("MALFUNCT ALTIMETER %.2lfm", a);
        break;
    case WZTROUBLE_ATTITUDE:
        cmd.Printf("MALFUNCT ATTITUDE %.2lfrad %.2lfrad %.2lfrad", a, b, c);
        break;
    case WZTROUBLE_POWER70:
        cmd.Set("MALFUNCT POWER 0.7");
        break;
    case WZTROUBLE_POWER30:
        cmd.Set("MALFUNCT POWER 0.3");
        break;
    case WZTROUBLE_POWER0:
        cmd.Set("MALFUNCT POWER 0.0");
        break;
    default:
        cmd.Printf("MALFUNCT %s", troubleWord[wordOfTrouble[kind]]);
        break;
    }
}

void WzAirplaneProperty::MakeUpClearAircraftTroubleCommand(KxString &cmd, WZAIRCRAFTTROUBLE kind) const
{
    cmd.Set("");
    if (WZTROUBLE_GEARLOCK < kind && kind < numTroubleKind) {
        cmd.Printf("REPAIRFN %s", troubleWord[wordOfTrouble[kind]]);
    }
}

// Values that do not parse leave what was kept before; a POWER line without its number and
// an unknown kind word change nothing. A missing kind word is an error, and so is a value
// that is not finite, which refuses the whole line: no trouble is set and nothing is kept.
KXRESULT WzAirplaneProperty::ReadMalfunctionLine(int ac, const KxString av[])
{
    if (ac < 2) {
        return KXERR;
    }
    switch (TroubleWordOf(av[1].Txt())) {
    case TW_AUTO:
        trouble.autoPilotInop = KXTRUE;
        break;
    case TW_FLAP:
        trouble.flapInop = KXTRUE;
        break;
    case TW_RADAR:
        trouble.radarInop = KXTRUE;
        break;
    case TW_VOR:
        trouble.vorInop = KXTRUE;
        break;
    case TW_ADF:
        trouble.adfInop = KXTRUE;
        break;
    case TW_AIRSPEED: {
        double altitude = trouble.airspeedInopAltitude;
        double speed = trouble.airspeedInopSpeed;
        if (4 <= ac && (ReadTroubleValue(altitude, av[2].Txt(), WzGetLength) != KXOK || ReadTroubleValue(speed, av[3].Txt(), WzGetSpeed) != KXOK)) {
            return KXERR;
        }
        trouble.airspeedInop = KXTRUE;
        trouble.airspeedInopAltitude = altitude;
        trouble.airspeedInopSpeed = speed;
        break;
    }
    case TW_ALTIMETER:
        if (3 <= ac && ReadTroubleValue(trouble.altimeterInopAltitude, av[2].Txt(), WzGetLength) != KXOK) {
            return KXERR;
        }
        trouble.altimeterInop = KXTRUE;
        break;
    case TW_VSI:
        trouble.vsiInop = KXTRUE;
        break;
    case TW_ATTITUDE:
        if (5 <= ac && ReadTroubleAttitude(trouble.attitudeInopAttitude, av + 2) != KXOK) {
            return KXERR;
        }
        trouble.attitudeInop = KXTRUE;
        break;
    case TW_POWER:
        if (3 <= ac) {
            if (ReadTroubleValue(trouble.powerLimit, av[2].Txt(), WzGetNonDimensional) != KXOK) {
                return KXERR;
            }
            trouble.powerTrouble = KXTRUE;
        }
        break;
    case TW_HUDFLICKER:
        trouble.hudFlicker = KXTRUE;
        break;
    default:
        break;
    }
    return KXOK;
}

KXRESULT WzAirplaneProperty::ReadRepairLine(int ac, const KxString av[])
{
    if (ac < 2) {
        return KXERR;
    }
    KXBOOL *const flag[] = {&trouble.autoPilotInop, &trouble.flapInop, &trouble.radarInop,    &trouble.vorInop,      &trouble.adfInop,   &trouble.airspeedInop,
                            &trouble.altimeterInop, &trouble.vsiInop,  &trouble.attitudeInop, &trouble.powerTrouble, &trouble.hudFlicker};
    const int word = TroubleWordOf(av[1].Txt());
    if (0 <= word) {
        *flag[word] = KXFALSE;
    }
    if (word == TW_HUDFLICKER) {
        trouble.hudVisible = KXTRUE;
    }
    return KXOK;
}

void WzAirplaneProperty::ClearMalfunction(void)
{
    trouble.Clear();
}

double WzAirplaneProperty::GetMalfunctioningAirspeedIndication(void) const
{
    return (position.y - trouble.airspeedInopAltitude) / 25.0 + trouble.airspeedInopSpeed;
}

double WzAirplaneProperty::GetIndicatedTrueAltitude(void) const
{
    return trouble.altimeterInop == KXTRUE ? trouble.altimeterInopAltitude : GetTrueAltitude();
}

KxAtt3 WzAirplaneProperty::GetIndicatedAttitude(void) const
{
    return trouble.attitudeInop == KXTRUE ? trouble.attitudeInopAttitude : attitude;
}

void WzAirplaneProperty::MoveHudFlicker(const double &dt)
{
    if (trouble.hudFlicker != KXTRUE) {
        return;
    }
    trouble.hudFlickerTimer -= dt;
    if (trouble.hudFlickerTimer < 0.0) {
        trouble.hudVisible = trouble.hudVisible == KXTRUE ? KXFALSE : KXTRUE;
        trouble.hudFlickerTimer = (double)WzRand() / 2147483647.0;
    }
}

void WzAirplaneProperty::LimitPowerByTrouble(void)
{
    if (trouble.powerTrouble != KXTRUE) {
        return;
    }
    if (trouble.powerLimit < flight.throttle) {
        flight.throttle = trouble.powerLimit;
    }
    flight.afterburner = KXFALSE;
}
