// The aircraft definition file: its keyword table, the reader of one command line and of
// whole files, the short form of a line, and the writers of the lines sent to network peers.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "app/wzkeywordtable.h"
#include "app/wzstdio.h"
#include "base/kxstringutil.h"
#include "base/kxtolerance.h"
#include "vehicle/wzdefinitionfile.h"
#include "scenery/wzunit.h"
#include "vehicle/wzaircrafttrouble.h"
#include "vehicle/wzairplaneproperty.h"

// The order is the format: the short form and network peers address keywords by index.
const char *const WzAirplaneProperty::keyWordSource[] = {
    "AFTBURNR", "THRAFTBN", "THRMILIT", "WEIGHCLN", "WEIGFUEL", "WEIGLOAD", "FUELABRN", "FUELMILI", "LEFTGEAR", "RIGHGEAR",  // 0
    "WHELGEAR", "CRITAOAP", "CRITAOAM", "CRITSPED", "MAXSPEED", "HASSPOIL", "RETRGEAR", "VARGEOMW", "CLVARGEO", "CDVARGEO",  // 10
    "CLBYFLAP", "CDBYFLAP", "CDBYGEAR", "CDSPOILR", "WINGAREA", "MXIPTAOA", "MXIPTSSA", "MXIPTROL", "CPITMANE", "CPITSTAB",  // 20
    "CYAWMANE", "CYAWSTAB", "CROLLMAN", "CTLLDGEA", "CTLBRAKE", "CTLSPOIL", "CTLABRNR", "CTLTHROT", "CTLIFLAP", "CTLINVGW",  // 30
    "CTLATVGW", "POSITION", "ATTITUDE", "INITFUEL", "INITLOAD", "INITSPED", "REFVCRUS", "REFACRUS", "REFVLAND", "REFAOALD",  // 40
    "REFLNRWY", "REM",      "COCKPITP", "REFTHRLD", "REFTCRUS", "AUTOCALC", "IDENTIFY", "MANESPD1", "MANESPD2", "MACHNGUN",  // 50
    "SMOKEGEN", "HTRADIUS", "TRIGGER1", "TRIGGER2", "TRIGGER3", "TRIGGER4", "STRENGTH", "PROPELLR", "VAPORPO0", "VAPORPO1",  // 60
    "INITIGUN", "INITIAAM", "INITIAGM", "MANESPD3", "RADARCRS", "MACHNGN2", "SMOKEOIL", "WEAPONCH", "INITBOMB", "MONTRILS",  // 70
    "GUNPOWER", "CATEGORY", "VGWSPED1", "VGWSPED2", "GUNDIREC", "INITRCKT", "MAXNMGUN", "MAXNMAAM", "MAXNMAGM", "MAXNMRKT",  // 80
    "AAMSLOT_", "AGMSLOT_", "RKTSLOT_", "BOMBSLOT", "AAMVISIB", "AGMVISIB", "BOMVISIB", "RKTVISIB", "MAXNBOMB", "ARRESTER",  // 90
    "TRSTVCTR", "TRSTDIR0", "TRSTDIR1", "PSTMPTCH", "PSTMYAW_", "PSTMROLL", "AIRCLASS", "PROPEFCY", "PROPVMIN", "VRGMNOSE",  // 100
    "THRSTREV", "GUNSIGHT", "HRDPOINT", "LOADWEPN", "LMTBYHDP", "UNLOADWP", "INSTPANL", "MACHNGN3", "MACHNGN4", "MACHNGN5",  // 110
    "MACHNGN6", "MACHNGN7", "MACHNGN8", "BOMINBAY", "BMBAYRCS", "INITAAMM", "MAXNAAMM", "INITB250", "MAXNB250", "GUNINTVL",  // 120
    "NMTURRET", "TURRETPO", "TURRETPT", "TURRETHD", "TURRETAM", "TURRETIV", "TURRETNM", "TURRETAR", "TURRETGD", "TURRETCT",  // 130
    "TURRETRG", "TURRETNH", "TURRETNP", "SETCNTRL", "EXCAMERA", "NMACHNGN", "SMOKECOL", "SUBSTNAM", "ISPNLPOS", "ISPNLSCL",  // 140
    "ISPNLHUD", "COCKPITA", "SCRNCNTR", "ISPNLATT", "MAXNMFLR", "FLAPPOSI", "FLAREPOS", "INITAAAM", "INITHDBM", "ULOADAAM",  // 150
    "ULOADAGM", "ULOADBOM", "ULOADFLR", "ULOADGUN", "ULOADRKT", "LOOKOFST", "WPNSHAPE", "GEARHORN", "STALHORN", "CKPITIST",  // 160
    "CKPITHUD", "MALFUNCT", "REPAIRAL", "REPAIRFN", "NOLDGFLR", "NREALPRP", "REALPROP", "TIREFRIC", "PSTMSPD1", "PSTMSPD2",  // 170
    "PSTMPWR1", "PSTMPWR2", "MAXCDAOA", "FLATCLR1", "FLATCLR2", "CLDECAY1", "CLDECAY2", "AIRSTATE", "INITZOOM",              // 180
    nullptr};

// The lookup form of keyWordSource, shared by all airplanes. It stays empty until BuildKeyWordList
// fills it, so a GetId call has to come after that. The number GetId gives is the position in
// keyWordSource, and below 0 for a word it does not find.
KxKeyWordList WzAirplaneProperty::keyWordList;

namespace {

// The array is one entry longer than numKeyWord because of the closing nullptr. A new keyword goes
// just before that nullptr, with numKeyWord raised by one and an enumerator added at the end of
// the list below; put anywhere else it would renumber the keywords after it and change what
// "*index" means to peers.
static_assert(sizeof(WzAirplaneProperty::keyWordSource) / sizeof(WzAirplaneProperty::keyWordSource[0]) == WzAirplaneProperty::numKeyWord + 1,
              "189 keywords and the null entry");

// maxNumWord sizes the word arrays of SendCommand and of the turret branch in ExecuteKeyword, so
// the two must stay equal. maxNumRealProp is the largest engine count an NREALPRP line may ask
// for.
constexpr int maxNumWord = 32, indexHrdPoint = 112, maxNumRealProp = 64;

// The keyword indexes the actions below name.
enum {
    // The enumerators count up from 0 by themselves, so each must stand at the same place as its
    // word in keyWordSource. KW_WHELGEAR, for example, is the eleventh here and so 10, the first
    // entry of the table's second row.
    KW_AFTBURNR = 0,
    KW_THRAFTBN,
    KW_THRMILIT,
    KW_WEIGHCLN,
    KW_WEIGFUEL,
    KW_WEIGLOAD,
    KW_FUELABRN,
    KW_FUELMILI,
    KW_LEFTGEAR,
    KW_RIGHGEAR,
    KW_WHELGEAR,
    KW_CRITAOAP,
    KW_CRITAOAM,
    KW_CRITSPED,
    KW_MAXSPEED,
    KW_HASSPOIL,
    KW_RETRGEAR,
    KW_VARGEOMW,
    KW_CLVARGEO,
    KW_CDVARGEO,
    KW_CLBYFLAP,
    KW_CDBYFLAP,
    KW_CDBYGEAR,
    KW_CDSPOILR,
    KW_WINGAREA,
    KW_MXIPTAOA,
    KW_MXIPTSSA,
    KW_MXIPTROL,
    KW_CPITMANE,
    KW_CPITSTAB,
    KW_CYAWMANE,
    KW_CYAWSTAB,
    KW_CROLLMAN,
    KW_CTLLDGEA,
    KW_CTLBRAKE,
    KW_CTLSPOIL,
    KW_CTLABRNR,
    KW_CTLTHROT,
    KW_CTLIFLAP,
    KW_CTLINVGW,
    KW_CTLATVGW,
    KW_POSITION,
    KW_ATTITUDE,
    KW_INITFUEL,
    KW_INITLOAD,
    KW_INITSPED,
    KW_REFVCRUS,
    KW_REFACRUS,
    KW_REFVLAND,
    KW_REFAOALD,
    KW_REFLNRWY,
    KW_REM,
    KW_COCKPITP,
    KW_REFTHRLD,
    KW_REFTCRUS,
    KW_AUTOCALC,
    KW_IDENTIFY,
    KW_MANESPD1,
    KW_MANESPD2,
    KW_MACHNGUN,
    KW_SMOKEGEN,
    KW_HTRADIUS,
    KW_TRIGGER1,
    KW_TRIGGER2,
    KW_TRIGGER3,
    KW_TRIGGER4,
    KW_STRENGTH,
    KW_PROPELLR,
    KW_VAPORPO0,
    KW_VAPORPO1,
    KW_INITIGUN,
    KW_INITIAAM,
    KW_INITIAGM,
    KW_MANESPD3,
    KW_RADARCRS,
    KW_MACHNGN2,
    KW_SMOKEOIL,
    KW_WEAPONCH,
    KW_INITBOMB,
    KW_MONTRILS,
    KW_GUNPOWER,
    KW_CATEGORY,
    KW_VGWSPED1,
    KW_VGWSPED2,
    KW_GUNDIREC,
    KW_INITRCKT,
    KW_MAXNMGUN,
    KW_MAXNMAAM,
    KW_MAXNMAGM,
    KW_MAXNMRKT,
    KW_AAMSLOT_,
    KW_AGMSLOT_,
    KW_RKTSLOT_,
    KW_BOMBSLOT,
    KW_AAMVISIB,
    KW_AGMVISIB,
    KW_BOMVISIB,
    KW_RKTVISIB,
    KW_MAXNBOMB,
    KW_ARRESTER,
    KW_TRSTVCTR,
    KW_TRSTDIR0,
    KW_TRSTDIR1,
    KW_PSTMPTCH,
    KW_PSTMYAW_,
    KW_PSTMROLL,
    KW_AIRCLASS,
    KW_PROPEFCY,
    KW_PROPVMIN,
    KW_VRGMNOSE,
    KW_THRSTREV,
    KW_GUNSIGHT,
    KW_HRDPOINT,
    KW_LOADWEPN,
    KW_LMTBYHDP,
    KW_UNLOADWP,
    KW_INSTPANL,
    KW_MACHNGN3,
    KW_MACHNGN4,
    KW_MACHNGN5,
    KW_MACHNGN6,
    KW_MACHNGN7,
    KW_MACHNGN8,
    KW_BOMINBAY,
    KW_BMBAYRCS,
    KW_INITAAMM,
    KW_MAXNAAMM,
    KW_INITB250,
    KW_MAXNB250,
    KW_GUNINTVL,
    KW_NMTURRET,
    KW_TURRETPO,
    KW_TURRETPT,
    KW_TURRETHD,
    KW_TURRETAM,
    KW_TURRETIV,
    KW_TURRETNM,
    KW_TURRETAR,
    KW_TURRETGD,
    KW_TURRETCT,
    KW_TURRETRG,
    KW_TURRETNH,
    KW_TURRETNP,
    KW_SETCNTRL,
    KW_EXCAMERA,
    KW_NMACHNGN,
    KW_SMOKECOL,
    KW_SUBSTNAM,
    KW_ISPNLPOS,
    KW_ISPNLSCL,
    KW_ISPNLHUD,
    KW_COCKPITA,
    KW_SCRNCNTR,
    KW_ISPNLATT,
    KW_MAXNMFLR,
    KW_FLAPPOSI,
    KW_FLAREPOS,
    KW_INITAAAM,
    KW_INITHDBM,
    KW_ULOADAAM,
    KW_ULOADAGM,
    KW_ULOADBOM,
    KW_ULOADFLR,
    KW_ULOADGUN,
    KW_ULOADRKT,
    KW_LOOKOFST,
    KW_WPNSHAPE,
    KW_GEARHORN,
    KW_STALHORN,
    KW_CKPITIST,
    KW_CKPITHUD,
    KW_MALFUNCT,
    KW_REPAIRAL,
    KW_REPAIRFN,
    KW_NOLDGFLR,
    KW_NREALPRP,
    KW_REALPROP,
    KW_TIREFRIC,
    KW_PSTMSPD1,
    KW_PSTMSPD2,
    KW_PSTMPWR1,
    KW_PSTMPWR2,
    KW_MAXCDAOA,
    KW_FLATCLR1,
    KW_FLATCLR2,
    KW_CLDECAY1,
    KW_CLDECAY2,
    KW_AIRSTATE,
    KW_INITZOOM
};
// This compares the two ends and the next assertion one index in between. An entry missing on one
// side is caught, but two neighbours swapped within the enumeration are not, so the order within
// has to be kept by hand.
static_assert(KW_INITZOOM == WzAirplaneProperty::numKeyWord - 1, "the enumeration follows the table");
static_assert(KW_HRDPOINT == indexHrdPoint, "HRDPOINT_ stands for index 112");

void BuildKeyWordList(void)
{
    // The count doubles as the "already built" mark: later calls cost one comparison, and each
    // user of keyWordList can call this first without caring who came before.
    if (WzAirplaneProperty::keyWordList.GetN() == 0) {
        WzAirplaneProperty::keyWordList.MakeList(WzAirplaneProperty::keyWordSource);
    }
}

// Peers from version 20060805 on take a line's keyword as "*index".
bool TakesShortForm(unsigned int peerVersion)
{
    return peerVersion > 20060804;
}

// out becomes line with its first n characters, the keyword of that index, written as
// "*index"; line as it is for an index below 0. line may lie in out: the rest is set first.
void SetShortForm(KxString &out, const char *line, size_t n, int index)
{
    // Only the keyword is cut, so the blank after it stays as the separator. "MAXSPEED 340m/s"
    // with n 8 and index 14 leaves " 340m/s"; the digits go in front, giving "14 340m/s", and the
    // star last, giving "*14 340m/s". With an index below 0 nothing is cut and nothing is put in
    // front.
    out.Set(line + (index < 0 ? 0 : n));
    if (index >= 0) {
        KxString digits;
        KxItoA(digits, index);
        out.InsertString(0, digits.Txt());
        out.Insert(0, '*', 1);
    }
}

// KXTRUE when line's first word, up to a blank or a tab, is word.
bool FirstWordIs(const char *line, const char *word)
{
    // line[n] is looked at only after the first n characters matched, so line is known to reach
    // that far. The test on it keeps a longer word that merely begins with word from matching.
    const size_t n = strlen(word);
    return strncmp(line, word, n) == 0 && (line[n] == 0 || line[n] == ' ' || line[n] == '\t');
}

// A real number read like strtod; text after it is ignored, no number gives 0.
double PlainNumber(const char *word)
{
    return strtod(word, nullptr);
}

// A real value written with "%d": truncated toward zero, held within int, 0 for NaN.
int Truncated(const double &value)
{
    // NaN has to be asked for by itself, as both comparisons below are false for it and it would
    // reach the cast. The limits come before the cast because converting a double outside the
    // range of int is undefined in C++.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= (double)INT_MAX) {
        return INT_MAX;
    }
    if (value <= (double)INT_MIN) {
        return INT_MIN;
    }
    return (int)value;
}

// The units the written lines name.
constexpr char unitKilogram[] = "kg", unitMetre[] = "m", unitMetrePerSecond[] = "m/s", unitRadian[] = "rad", unitSquareMetre[] = "m^2", noUnit[] = "";

// line becomes "KEYWORD value" and the unit, by appends: the lines are written for every
// peer an airplane is sent to.
void SetValueLine(KxString &line, const char *keyword, const char *value, const char *unit)
{
    // line is overwritten by the first step, so keyword, value and unit must not point into it. No
    // blank goes between value and unit: MAXSPEED, 340 and m/s give "MAXSPEED 340m/s".
    line.Set(keyword);
    line.Append(" ");
    line.Append(value);
    line.Append(unit);
}

// value with the given number of decimals, as "%.*lf" writes it, in buf.
const char *Decimals(char (&buf)[KXDOUBLESTRING_SIZE], int places, const double &value)
{
    // The parameter is a reference to the whole array, so sizeof gives its real size and a long
    // number is cut instead of running past the end. The result points into the caller's buffer
    // and lasts as long as that does.
    snprintf(buf, sizeof(buf), "%.*lf", places, value);
    return buf;
}

// Writers of a line sent to peers ("KEYWORD value" and the unit): the short "%lf" form, whole
// units truncated toward zero, three decimals, a truth word, an interval of at least 0.01 s.
template <const char *unit>
void WriteShort(KxString &line, const char *keyword, const double &value)
{
    // The unit is a template argument so that the writers with different units all have the same
    // parameters, which lets the table name each of them directly as a row's writer.
    char buf[KXDOUBLESTRING_SIZE];
    SetValueLine(line, keyword, KxOptimizeDoubleString(buf, value), unit);
}
template <const char *unit>
void WriteWhole(KxString &line, const char *keyword, const double &value)
{
    // The fraction is dropped, not rounded: a weight of 8999.7 kg goes out as "8999kg". Rows whose
    // fraction matters use WriteShort or WriteThousandths instead.
    KxString digits;
    KxItoA(digits, Truncated(value));
    SetValueLine(line, keyword, digits.Txt(), unit);
}
template <const char *unit>
void WriteThousandths(KxString &line, const char *keyword, const double &value)
{
    char buf[KXDOUBLESTRING_SIZE];
    SetValueLine(line, keyword, Decimals(buf, 3, value), unit);
}
void WriteTrueFalse(KxString &line, const char *keyword, const KXBOOL &value)
{
    SetValueLine(line, keyword, WzTrueFalseString(value), "");
}
// "%.2lf" of an interval below 0.005 s would reach the peer as 0, which it refuses.
void WriteInterval(KxString &line, const char *keyword, const double &value)
{
    char buf[KXDOUBLESTRING_SIZE];
    SetValueLine(line, keyword, Decimals(buf, 2, value < 0.01 ? 0.01 : value), "sec");
}

// THRSTREV: a plain number held within 0 and 1.
KXRESULT ReadFraction(double &value, int numWord, const KxString word[])
{
    if (WzReadPlainNumber(value, numWord, word) != KXOK) {
        return KXERR;
    }
    // A value outside the range is accepted and pulled in, so "THRSTREV 1.5" stores 1 and the line
    // succeeds; only a word that is no number fails it.
    value = std::clamp(value, 0.0, 1.0);
    return KXOK;
}

// GUNINTVL: an interval that is not positive would fire the whole magazine in one step.
KXRESULT ReadInterval(double &value, int numWord, const KxString word[])
{
    // The number goes into a local first, so a refused interval leaves value as it was. Written as
    // !(interval > 0.0), the test also refuses NaN, which interval <= 0.0 would let through.
    double interval = 0.0;
    if (WzReadPlainNumber(interval, numWord, word) != KXOK || !(interval > 0.0)) {
        return KXERR;
    }
    value = interval;
    return KXOK;
}

// An identifier becomes part of file names: a path separator or a parent step would lead
// the name out of its directory.
bool IsSafeIdentifier(const char *word)
{
    // The two dots are looked for anywhere in the word, so a name like A..B is refused even
    // without a separator. Both kinds of slash are refused on every platform.
    return strchr(word, '/') == nullptr && strchr(word, '\\') == nullptr && strstr(word, "..") == nullptr;
}

}  // namespace

// The keyword table of the definition file, in the order EncodeProperty sends the lines: the
// rows of the keywords with behaviour of their own stand where their lines are sent, the plain
// values that are only read follow the sent ones.
class WzAirplaneDefinitionRows {
public:
    using Property = WzAirplaneProperty;
    using Row = WzKeywordRow<Property, KxString, KxString &>;

    // When a plain value's line is sent (the rows' condition numbers).
    enum {
        // A row carries its condition as a plain number and IsSent gives it its meaning. A new
        // condition needs a case there as well, since a number IsSent does not know counts as
        // sent.
        SENT_ALWAYS = 0,
        SENT_FOR_PROPELLER,       // not for a jet
        SENT_WITH_THRUST_VECTOR,  // TRSTVCTR TRUE
        SENT_AFTER_20050206,      // to peers of a later version
        SENT_AFTER_20060804,
        SENT_AFTER_20100629
    };
    // NMACHNGN: 0 means no gun; the gun table holds eight.
    static KXRESULT ReadGunCount(int &value, int numWord, const KxString word[])
    {
        // Read into a local first, so a refused count leaves numGun unchanged. The upper bound
        // matters because the number of guns must not exceed the places in gunPosition; nine guns
        // fail the line and are not cut to eight.
        int n = 0;
        if (WzReadClampedInteger(n, numWord, word) != KXOK || n < 0 || n > Property::maxNumGun) {
            return KXERR;
        }
        value = n;
        return KXOK;
    }

    // A row gives the keyword, the member, its reader, its writer and the condition for sending;
    // without a writer the value is only read. Rows are found by name, so their order need not
    // follow the keyword indexes, but it is the order of sending. PROPELLR has to stay below
    // AFTBURNR, and AUTOCALC below the values it works on, because a receiver that runs the lines
    // in order would otherwise end up with other values.
    static constexpr Row rows[] = {
        {"AFTBURNR", WzBehaviourOfKeyword(KW_AFTBURNR)},
        {"WEIGHCLN", &Property::cleanWeight, WzReadFiniteMass, WriteWhole<unitKilogram>},
        {"WEIGFUEL", &Property::maxFuel, WzReadFiniteMass, WriteWhole<unitKilogram>},
        {"WEIGLOAD", &Property::maxPayload, WzReadFiniteMass, WriteWhole<unitKilogram>},
        {"FUELABRN", &Property::fuelAfterburner, WzReadFiniteMass, WriteShort<unitKilogram>},
        {"FUELMILI", &Property::fuelMilitary, WzReadFiniteMass, WriteShort<unitKilogram>},
        {"CRITAOAP", &Property::critAoaPlus, WzReadFiniteAngle, WriteThousandths<unitRadian>},
        {"CRITAOAM", &Property::critAoaMinus, WzReadFiniteAngle, WriteThousandths<unitRadian>},
        {"CRITSPED", &Property::critSpeed, WzReadFiniteSpeed, WriteShort<unitMetrePerSecond>},
        {"MAXSPEED", &Property::maxSpeed, WzReadFiniteSpeed, WriteShort<unitMetrePerSecond>},
        {"HASSPOIL", &Property::hasSpoiler, WzReadBoolean, WriteTrueFalse},
        {"RETRGEAR", &Property::retractableGear, WzReadBoolean, WriteTrueFalse},
        {"VARGEOMW", &Property::isVgw, WzReadBoolean, WriteTrueFalse},
        {"CLVARGEO", &Property::clVgw, WzReadFactor, WriteShort<noUnit>},
        {"CDVARGEO", &Property::cdVgw, WzReadFactor, WriteShort<noUnit>},
        {"CLBYFLAP", &Property::clByFlap, WzReadFactor, WriteShort<noUnit>},
        {"CDBYFLAP", &Property::cdByFlap, WzReadFactor, WriteShort<noUnit>},
        {"CDBYGEAR", &Property::cdByGear, WzReadFactor, WriteShort<noUnit>},
        {"CDSPOILR", &Property::cdSpoiler, WzReadFactor, WriteShort<noUnit>},
        {"WINGAREA", &Property::wingArea, WzReadFiniteArea, WriteShort<unitSquareMetre>},
        {"MXIPTAOA", &Property::maxInputAoa, WzReadFiniteAngle, WriteThousandths<unitRadian>},
        {"MXIPTSSA", &Property::maxInputSsa, WzReadFiniteAngle, WriteThousandths<unitRadian>},
        {"MXIPTROL", &Property::maxInputRoll, WzReadFiniteAngle, WriteThousandths<unitRadian>},
        {"CPITMANE", &Property::cPitMane, WzReadFactor, WriteShort<noUnit>},
        {"CPITSTAB", &Property::cPitStab, WzReadFactor, WriteShort<noUnit>},
        {"CYAWMANE", &Property::cYawMane, WzReadFactor, WriteShort<noUnit>},
        {"CYAWSTAB", &Property::cYawStab, WzReadFactor, WriteShort<noUnit>},
        {"CROLLMAN", &Property::cRollMan, WzReadFactor, WriteShort<noUnit>},
        {"REFVCRUS", &Property::refVCruise, WzReadFiniteSpeed, WriteWhole<unitMetrePerSecond>},
        {"REFACRUS", &Property::refACruise, WzReadFiniteLength, WriteWhole<unitMetre>},
        {"REFVLAND", &Property::refVLand, WzReadFiniteSpeed, WriteShort<unitMetrePerSecond>},
        {"REFAOALD", &Property::refAoaLand, WzReadFiniteAngle, WriteThousandths<unitRadian>},
        {"REFLNRWY", &Property::refLandingRun, WzReadFiniteLength, WriteShort<unitMetre>},
        {"REFTHRLD", &Property::refThrLand, WzReadFactor, WriteShort<noUnit>},
        {"REFTCRUS", &Property::refTCruise, WzReadFactor, WriteShort<noUnit>},
        {"MANESPD1", &Property::manSpeed1, WzReadFiniteSpeed, WriteShort<unitMetrePerSecond>},
        {"MANESPD2", &Property::manSpeed2, WzReadFiniteSpeed, WriteShort<unitMetrePerSecond>},
        {"THRSTREV", &Property::thrustReverserRatio, ReadFraction, WriteShort<noUnit>},
        {"HTRADIUS", &Property::outsideRadius, WzReadFiniteLength, WriteShort<unitMetre>},
        {"STRENGTH", &Property::damageTolerance, WzReadClampedInteger, WzWriteDefinitionInteger},
        {"THRAFTBN", WzBehaviourOfKeyword(KW_THRAFTBN)},
        {"THRMILIT", WzBehaviourOfKeyword(KW_THRMILIT)},
        {"PROPELLR", WzBehaviourOfKeyword(KW_PROPELLR)},
        {"PROPEFCY", &Property::propEfficiency, WzReadPlainNumber, WriteThousandths<noUnit>, SENT_FOR_PROPELLER},
        {"PROPVMIN", &Property::propVmin, WzReadFiniteSpeed, WriteThousandths<unitMetrePerSecond>, SENT_FOR_PROPELLER},
        {"MANESPD3", &Property::manSpeed3, WzReadFiniteSpeed, WriteShort<unitMetrePerSecond>},
        {"RADARCRS", &Property::radarCrossSection, WzReadPlainNumber, WriteShort<noUnit>},
        {"MACHNGN2", WzBehaviourOfKeyword(KW_MACHNGN2)},
        {"NMACHNGN", &Property::numGun, ReadGunCount, WzWriteDefinitionInteger, SENT_AFTER_20060804},
        {"MAXNMFLR", &Property::maxFlares, WzReadClampedInteger, WzWriteDefinitionInteger, SENT_AFTER_20100629},
        {"TRSTVCTR", &Property::thrustVectoring, WzReadBoolean, WriteTrueFalse},
        {"TRSTDIR0", &Property::thrustDir0, WzReadFinitePoint, WzWriteDefinitionPoint, SENT_WITH_THRUST_VECTOR},
        {"TRSTDIR1", &Property::thrustDir1, WzReadFinitePoint, WzWriteDefinitionPoint, SENT_WITH_THRUST_VECTOR},
        {"PSTMPTCH", &Property::postStallPitchRate, WzReadFiniteAngle, WriteShort<unitRadian>},
        {"PSTMYAW_", &Property::postStallYawRate, WzReadFiniteAngle, WriteShort<unitRadian>},
        {"PSTMROLL", &Property::postStallRollRate, WzReadFiniteAngle, WriteShort<unitRadian>},
        {"AIRCLASS", WzBehaviourOfKeyword(KW_AIRCLASS)},
        {"GUNPOWER", &Property::gunPower, WzReadClampedInteger, WzWriteDefinitionInteger},
        {"BOMINBAY", &Property::bombInBay, WzReadBoolean, WriteTrueFalse, SENT_AFTER_20050206},
        {"BMBAYRCS", &Property::bombBayRcs, WzReadPlainNumber, WriteShort<noUnit>, SENT_AFTER_20050206},
        {"GUNINTVL", &Property::gunInterval, ReadInterval, WriteInterval, SENT_AFTER_20050206},
        {"AUTOCALC", WzBehaviourOfKeyword(KW_AUTOCALC)},
        // Read, never sent.
        {"LEFTGEAR", &Property::leftGear, WzReadFinitePoint},
        {"RIGHGEAR", &Property::rightGear, WzReadFinitePoint},
        {"WHELGEAR", &Property::wheel, WzReadFinitePoint},
        {"CTLATVGW", &Property::autoVgw, WzReadBoolean},
        {"COCKPITP", &Property::cockpitPosition, WzReadFinitePoint},
        {"VGWSPED1", &Property::vgwSpeed1, WzReadFiniteSpeed},
        {"VGWSPED2", &Property::vgwSpeed2, WzReadFiniteSpeed},
        {"MAXNMGUN", &Property::maxGunRounds, WzReadClampedInteger},
        {"AAMVISIB", &Property::aamVisible, WzReadBoolean},
        {"AGMVISIB", &Property::agmVisible, WzReadBoolean},
        {"BOMVISIB", &Property::bomVisible, WzReadBoolean},
        {"RKTVISIB", &Property::rktVisible, WzReadBoolean},
        {"ARRESTER", &Property::arrester, WzReadFinitePoint},
        {"VRGMNOSE", &Property::vgwNose, WzReadBoolean},
        {"GUNSIGHT", &Property::leadGunSight, WzReadBoolean},
        {"ISPNLSCL", &Property::instPanelScaling, WzReadPlainNumber},
        {"COCKPITA", &Property::neutralHeadDirection, WzReadFiniteAttitude},
        {"ISPNLATT", &Property::instPanelAtt, WzReadFiniteAttitude},
        {"LOOKOFST", &Property::lookAtOffset, WzReadFinitePoint},
        {"GEARHORN", &Property::gearHorn, WzReadBoolean},
        {"STALHORN", &Property::stallHorn, WzReadBoolean},
        {"CKPITIST", &Property::showInstPanelInCockpit, WzReadBoolean},
        {"CKPITHUD", &Property::showHudInCockpit, WzReadBoolean},
        {"NOLDGFLR", &Property::noLandingFlare, WzReadBoolean},
        {"TIREFRIC", &Property::tireFriction, WzReadPlainNumber},
        {"PSTMSPD1", &Property::postStallSpeed1, WzReadFiniteSpeed},
        {"PSTMSPD2", &Property::postStallSpeed2, WzReadFiniteSpeed},
        {"PSTMPWR1", &Property::postStallPower1, WzReadPlainNumber},
        {"PSTMPWR2", &Property::postStallPower2, WzReadPlainNumber},
        {"MAXCDAOA", &Property::maxCdAoa, WzReadFiniteAngle},
        {"FLATCLR1", &Property::flatClr1, WzReadFiniteAngle},
        {"FLATCLR2", &Property::flatClr2, WzReadFiniteAngle},
        {"CLDECAY1", &Property::clDecay1, WzReadFiniteAngle},
        {"CLDECAY2", &Property::clDecay2, WzReadFiniteAngle},
        {"SUBSTNAM", &Property::substIdName, WzReadWord},
        {"INITZOOM", &Property::defaultZoom, WzReadPlainNumber},
    };

    // The row of the keyword of this index; null for a keyword that only the switch knows.
    static const Row *Find(int keyword) { return WzFindKeyword(rows, Property::keyWordSource[keyword]); }
    // The keyword table's index of the keyword of rows[row], looked up once for all the
    // lines the row sends; -1 for a keyword the table lacks.
    static int KeywordIndex(size_t row)
    {
        // The vector is built on the first call, in the order of rows, so a row's position is also
        // its place here. BuildKeyWordList has to run before the loop: lookups in an empty list
        // would store "not found" for good.
        static const std::vector<int> indices = [] {
            BuildKeyWordList();
            std::vector<int> found;
            for (const Row &r : rows) {
                found.push_back(Property::keyWordList.GetId(r.GetKeyword()));
            }
            return found;
        }();
        return indices[row];
    }

    // Whether a plain value's line goes to a peer of this version.
    static bool IsSent(const Property &prop, int condition, unsigned int peerVersion)
    {
        // The version limits are strict: a peer of version 20060804 gets no NMACHNGN line, one of
        // 20060805 does. The propeller and thrust vector conditions look at the airplane instead
        // and ignore the version.
        switch (condition) {
        case SENT_FOR_PROPELLER:
            return prop.isJet != KXTRUE;
        case SENT_WITH_THRUST_VECTOR:
            return prop.thrustVectoring == KXTRUE;
        case SENT_AFTER_20050206:
            return peerVersion > 20050206;
        case SENT_AFTER_20060804:
            return peerVersion > 20060804;
        case SENT_AFTER_20100629:
            return peerVersion > 20100629;
        default:
            return true;
        }
    }
};

// The way in for every line, from a file or a peer. The line is split into words, the first word
// is turned into a keyword index by "*index" or by name, and ExecuteKeyword acts on the rest. A
// null command, a line starting with # and a line without words count as done. An error is printed
// once with the whole line and returned as KXERR, and the caller decides whether to go on.
KXRESULT WzAirplaneProperty::SendCommand(const char *command)
{
    if (command == nullptr || command[0] == '#') {
        return KXOK;
    }
    // The line is split whole, however long it is.
    KxString copy(command);
    // KxArguments gets a writable array of its own, sized to the line so that no fixed buffer cuts
    // a long one. The extra character is for the closing zero, which the memcpy takes along.
    const long length = copy.Strlen();
    KxArray<char> text;
    if (text.Alloc(length + 1, KXFALSE) != KXOK) {
        return KXERR;
    }
    memcpy(text.GetArray(), copy.Txt(), (size_t)length + 1);
    int ac = 0;
    char *word[maxNumWord + 1];
    KxArguments(&ac, word, maxNumWord, text.GetArray());
    if (ac <= 0) {
        return KXOK;
    }
    KxString av[maxNumWord];
    for (int i = 0; i < ac; ++i) {
        av[i].Set(word[i]);
    }

    BuildKeyWordList();
    long index = -1;
    if (av[0].Txt()[0] == '*') {
        // "*14 340m/s" gives index 14, MAXSPEED. Nothing is checked here: a negative number is
        // refused as a bad keyword just below, and one past the table by the range test before
        // ExecuteKeyword.
        index = strtol(av[0].Txt() + 1, nullptr, 10);
    } else {
        index = keyWordList.GetId(av[0].Txt());
    }
    if (index < 0) {
        // The table holds the word as HRDPOINT, without the underscore, so this spelling is
        // accepted here by hand. Any other word that was not found ends the line as a keyword
        // error.
        if (strcmp(av[0].Txt(), "HRDPOINT_") != 0) {
            wzStderr.Printf("Error in keyword:%s\n", command);
            return KXERR;
        }
        index = indexHrdPoint;
    }
    // The range test must stand first, as ExecuteKeyword uses the index on keyWordSource without
    // checking it again. index stays a long up to here, so a huge number is compared before the
    // cast to int could cut it into range.
    if (index >= numKeyWord || ExecuteKeyword((int)index, ac, av, command) != KXOK) {
        wzStderr.Printf("Error in parameter:%s\n", command);
        return KXERR;
    }
    return KXOK;
}

// One keyword's action on its words (av[0] is the keyword). KXERR: a bad parameter.
KXRESULT WzAirplaneProperty::ExecuteKeyword(int keyword, int ac, const KxString av[], const char *command)
{
    // A plain value is read into its member by the reader its row names, a turret line by
    // the turret reader; the switch below holds the keywords with behaviour of their own.
    const WzAirplaneDefinitionRows::Row *row = WzAirplaneDefinitionRows::Find(keyword);
    // Behaviour 0 marks a plain value. The reader gets the words after the keyword, so a line with
    // only a keyword reaches it with a word count of 0. Since this returns, a case in the switch
    // for a keyword with a plain row would have no effect.
    if (row != nullptr && row->GetBehaviour() == 0) {
        return row->Read(*this, ac - 1, av + 1);
    }
    if (IsTurretKeyword(keyWordSource[keyword]) == KXTRUE) {
        // The turret reader finds the keyword by name; a short-form line gets its name back.
        KxString words[maxNumWord];
        for (int i = 0; i < ac; ++i) {
            words[i] = av[i];
        }
        words[0].Set(keyWordSource[keyword]);
        return ReadTurretLine(ac, words, KXFALSE);
    }

    // Null when the line has only its keyword. A case that looks into the word itself has to test
    // w1 or ac before it does so.
    const char *w1 = ac >= 2 ? av[1].Txt() : nullptr;
    const int numValueWord = ac - 1;
    const KxString *const valueWord = av + 1;
    // Each value is stored only when it was read and is finite, so a bad word leaves the
    // characteristic as it was (an infinite value could not be written back for peers).
    auto unit = [&](double &value, KXRESULT (*reader)(double &, const char *)) { return WzReadFiniteValue(value, w1, reader); };
    auto mass = [&](double &value) { return WzReadFiniteMass(value, numValueWord, valueWord); };
    auto forceValue = [&](double &value) { return unit(value, WzGetForce); };
    auto speedValue = [&](double &value) { return WzReadFiniteSpeed(value, numValueWord, valueWord); };
    auto factor = [&](double &value) { return WzReadFactor(value, numValueWord, valueWord); };
    auto boolean = [&](KXBOOL &value) { return WzReadBoolean(value, numValueWord, valueWord); };
    auto number = [&](double &value) { return WzReadPlainNumber(value, numValueWord, valueWord); };
    auto integer = [&](int &value) { return WzReadClampedInteger(value, numValueWord, valueWord); };
    auto point = [&](KxVec3 &value) { return WzReadFinitePoint(value, numValueWord, valueWord); };
    auto att = [&](KxAtt3 &value) { return WzReadFiniteAttitude(value, numValueWord, valueWord); };
    // A device whose commanded and actual positions are set together.
    auto control = [&](double &command, double &actual) {
        // Both members are set only after the word was read, so a bad one changes neither. With
        // equal values the device already stands where it is commanded to be, and has no travel
        // left to make.
        double value = 0.0;
        if (factor(value) != KXOK) {
            return KXERR;
        }
        command = actual = value;
        return KXOK;
    };
    auto onOff = [&](double &command, double &actual) {
        KXBOOL on = KXFALSE;
        if (boolean(on) != KXOK) {
            return KXERR;
        }
        // TRUE becomes 1.0 and FALSE 0.0, because these devices are held as positions in a double
        // although the line gives a truth word.
        command = actual = (on == KXTRUE ? 1.0 : 0.0);
        return KXOK;
    };
    auto count = [&](WZWEAPONTYPE kind) {
        int n = 0;
        if (integer(n) != KXOK) {
            return KXERR;
        }
        SetNumWeapon(kind, n);
        return KXOK;
    };
    auto gun = [&](int k) {  // MACHNGN2 to MACHNGN8: the count rises before the point is read
        // The count only rises: MACHNGN5 on an airplane with one gun makes numGun 5 and fills
        // gunPosition[4], and a later MACHNGN3 leaves it at 5. As the count comes first, it stays
        // raised even if the point then fails.
        if (numGun < k) {
            numGun = k;
        }
        return point(gunPosition[k - 1]);
    };
    auto legacySlot = [&](WZWEAPONTYPE kind, int n) {
        KxVec3 pos;
        if (point(pos) != KXOK) {
            return KXERR;
        }
        // The old slot keywords name one weapon kind each, so a fresh slot gets a limit for that
        // kind alone and keeps its defaults for the rest. The line gives just the position; n is
        // fixed by the caller, 19 for a RKTSLOT_ and 1 for the others.
        WzWeaponSlot slot;
        slot.maxLoad[kind] = n;
        AddWeaponSlot(pos, slot.maxLoad, slot.subUnitPerLoad, KXTRUE);
        return KXOK;
    };

    switch (keyword) {
    case KW_AFTBURNR:
        // Any of the three jet keywords makes the airplane a jet, even if its value then turns out
        // bad, and PROPELLR makes it a propeller airplane. The last such line decides, so their
        // order in a file matters.
        isJet = KXTRUE;
        return boolean(hasAfterburner);
    case KW_THRAFTBN:
        isJet = KXTRUE;
        return forceValue(thrAfterburner);
    case KW_THRMILIT:
        isJet = KXTRUE;
        return forceValue(thrMilitary);
    case KW_CTLLDGEA:
        return onOff(controlGear, flight.landingGear);
    case KW_CTLBRAKE:
        return onOff(controlBrake, flight.brake);
    case KW_CTLSPOIL:
        return control(controlSpoiler, flight.spoiler);
    // The afterburner is held as a truth value and not as a position from 0 to 1, so onOff does
    // not fit; command and state are still set together.
    case KW_CTLABRNR: {
        KXBOOL on = KXFALSE;
        if (boolean(on) != KXOK) {
            return KXERR;
        }
        controlAfterburner = flight.afterburner = on;
        return KXOK;
    }
    case KW_CTLTHROT:
        return control(controlThrottle, flight.throttle);
    case KW_CTLIFLAP:
        return control(controlFlap, flight.flap);
    case KW_CTLINVGW:
        return control(controlVgw, flight.vgw);
    case KW_POSITION:
        if (point(position) != KXOK) {
            return KXERR;
        }
        // The matrix is derived from position and attitude, so it has to be made again after
        // either changes; without this it would still describe the old place.
        RemakeMatrix();
        return KXOK;
    case KW_ATTITUDE:
        if (att(attitude) != KXOK) {
            return KXERR;
        }
        RemakeMatrix();
        return KXOK;
    case KW_INITFUEL: {
        if (w1 == nullptr) {
            return KXERR;
        }
        const long n = av[1].Strlen();
        // "INITFUEL 50%" with a maxFuel of 4000 kg gives 2000 kg. The share is taken from maxFuel
        // as it is now, so WEIGFUEL has to come earlier in the file. Without the percent sign the
        // word is a mass with its unit. The test of n keeps an empty word from being read at index
        // -1.
        if (n > 0 && w1[n - 1] == '%') {
            flight.fuel = PlainNumber(w1) / 100.0 * maxFuel;
            return KXOK;
        }
        return mass(flight.fuel);
    }
    case KW_INITLOAD:  // the state's loads, which the rows' member pointers cannot reach
        return mass(flight.payload);
    case KW_SMOKEOIL:
        return mass(weapons.smokeOil);
    case KW_INITSPED: {
        double v = 0.0;
        if (speedValue(v) != KXOK) {
            return KXERR;
        }
        flight.speed = v;
        // The speed is laid along the airplane's own forward axis and turned by the present
        // attitude, so the velocity points where the nose points now. An ATTITUDE line therefore
        // belongs before INITSPED.
        attitude.Mul(flight.velocity, KxVec3(0.0, 0.0, v));
        return KXOK;
    }
    case KW_REM:
    case KW_TRIGGER1:
    case KW_TRIGGER2:
    case KW_TRIGGER3:
    case KW_TRIGGER4:
    case KW_MAXNMAAM:
    case KW_MAXNMAGM:
    case KW_MAXNMRKT:
    case KW_MAXNBOMB:
    case KW_LMTBYHDP:
    case KW_MAXNAAMM:
    case KW_MAXNB250:
        // These words are known but have no effect here. They must still give KXOK, because
        // LoadProperty gives up on a file at the first line that fails.
        return KXOK;
    case KW_AUTOCALC:
        // The calculation runs at once, on what earlier lines have set; characteristics given
        // after AUTOCALC replace its results or are missing from them.
        return AutoCalculate();
    case KW_IDENTIFY: {
        if (w1 == nullptr || IsSafeIdentifier(w1) != true) {
            return KXERR;
        }
        SetIdentifierFromWord(w1);
        return KXOK;
    }
    case KW_MACHNGUN:
        return point(gunPosition[0]);
    case KW_SMOKEGEN:
        // A count below 0 is brought to 0 before it is used as an index. Each line takes the next
        // place, and the count moves on even when the point is bad. A line beyond the last place
        // is an error, unlike FLAREPOS, which ignores it.
        if (numSmokeGenerator < 0) {
            numSmokeGenerator = 0;
        }
        if (numSmokeGenerator >= maxNumSmokeGenerator) {
            return KXERR;
        }
        return point(smokeGeneratorPosition[numSmokeGenerator++]);
    case KW_PROPELLR:
        isJet = KXFALSE;
        // The engine power shares thrMilitary with the thrust of a jet: watts here, newtons for
        // THRMILIT. isJet tells which of the two the number is, so the two must change together;
        // OwnDefinitionLine relies on it to choose the line.
        return unit(thrMilitary, WzGetJoulePerSecond);
    case KW_VAPORPO0:
        return point(vaporPosition[0]);
    case KW_VAPORPO1:
        return point(vaporPosition[1]);
    case KW_INITIGUN: {
        int n = 0;
        if (integer(n) != KXOK) {
            return KXERR;
        }
        weapons.gunRounds = n;
        // The capacity grows to hold the load and is not lowered: INITIGUN 500 with a capacity of
        // 300 makes both 500, INITIGUN 100 leaves 300.
        if (maxGunRounds < n) {
            maxGunRounds = n;
        }
        return KXOK;
    }
    case KW_INITIAAM:
        return count(WZWEAPON_AIM9);
    case KW_INITIAGM:
        return count(WZWEAPON_AGM65);
    case KW_INITBOMB:
        return count(WZWEAPON_B500);
    case KW_INITRCKT:
        return count(WZWEAPON_RKT);
    case KW_INITAAMM:
        return count(WZWEAPON_AIM120);
    case KW_INITB250:
        return count(WZWEAPON_B250);
    case KW_INITAAAM:
        return count(WZWEAPON_AIM9X);
    case KW_INITHDBM:
        return count(WZWEAPON_B500HD);
    case KW_MACHNGN2:
    case KW_MACHNGN3:
    case KW_MACHNGN4:
    case KW_MACHNGN5:
    case KW_MACHNGN6:
    case KW_MACHNGN7:
    case KW_MACHNGN8:
        // MACHNGN2 entered the table long before its followers, at index 75, while MACHNGN3 to
        // MACHNGN8 are neighbours from 117 on. MACHNGN6 is 120, so 3 + (120 - 117) gives gun 6.
        return gun(keyword == KW_MACHNGN2 ? 2 : 3 + (keyword - KW_MACHNGN3));
    case KW_WEAPONCH: {
        if (w1 == nullptr) {
            return KXERR;
        }
        // The local starts from the present choice and is stored only after the word was
        // understood, so an unknown weapon name leaves the choice alone.
        WZWEAPONTYPE kind = weapons.weaponOfChoice;
        if (WzGetWeaponOfChoice(kind, w1) != KXOK) {
            return KXERR;
        }
        weapons.weaponOfChoice = kind;
        return KXOK;
    }
    case KW_MONTRILS:
        return KXERR;
    case KW_CATEGORY:
        if (w1 == nullptr) {
            return KXERR;
        }
        category = WzGetAirplaneCategoryFromString(w1);  // an unknown word: its message, then category 0
        return KXOK;
    case KW_GUNDIREC:
        if (point(gunDirection[0]) != KXOK) {
            return KXERR;
        }
        // One direction serves every gun. The loop starts at 0 so that the first entry is made a
        // unit vector before the others copy it. A vector of almost no length is left as it is,
        // since dividing by its length would give no usable direction.
        for (int i = 0; i < maxNumGun; ++i) {
            gunDirection[i] = gunDirection[0];
            if (gunDirection[i].GetLength() > KxTolerance) {
                gunDirection[i].Normalize();
            }
        }
        return KXOK;
    case KW_AAMSLOT_:
        return legacySlot(WZWEAPON_AIM9, 1);
    case KW_AGMSLOT_:
        return legacySlot(WZWEAPON_AGM65, 1);
    case KW_RKTSLOT_:
        return legacySlot(WZWEAPON_RKT, 19);
    case KW_BOMBSLOT:
        return legacySlot(WZWEAPON_B500, 1);
    case KW_AIRCLASS:
        // Three spellings are taken, all capitals, a capital first letter or all small; any other
        // mix such as AirPlane fails the line and leaves airClass unchanged.
        if (w1 != nullptr && (strcmp(w1, "AIRPLANE") == 0 || strcmp(w1, "Airplane") == 0 || strcmp(w1, "airplane") == 0)) {
            airClass = WZAIRCRAFTCLASS_AIRPLANE;
            return KXOK;
        }
        if (w1 != nullptr && (strcmp(w1, "HELICOPTER") == 0 || strcmp(w1, "Helicopter") == 0 || strcmp(w1, "helicopter") == 0)) {
            airClass = WZAIRCRAFTCLASS_HELICOPTER;
            return KXOK;
        }
        return KXERR;
    case KW_HRDPOINT:
        return AddWeaponSlotByArgument(ac, av);
    case KW_LOADWEPN:
        // An unknown weapon name or a missing count is passed over with KXOK, so a file naming a
        // weapon this program lacks still loads, just without it.
        if (ac >= 3) {
            const WZWEAPONTYPE kind = WzGetWeaponTypeByString(av[1].Txt());
            if (kind != WZWEAPON_NULL) {
                AddWeapon(kind, KxStrToIntClamped(av[2].Txt()));
            }
        }
        return KXOK;
    case KW_UNLOADWP:
        // Each slot's loading is replaced by a fresh one while the array keeps its length, so it
        // still matches the slots, which are not touched.
        for (long i = 0; i < weaponSlotLoading.GetN(); ++i) {
            weaponSlotLoading[i] = WzWeaponSlotLoading();
        }
        return KXOK;
    case KW_INSTPANL:
        // A panel switches the HUD off and puts the screen centre back to 0, 0, unless SCRNCNTR
        // has set one. An ISPNLHUD line belongs after this one: before it, the centre it chose
        // would be reset here. Without a file name the name becomes empty and the panel still
        // counts as present.
        hasInstPanel = KXTRUE;
        hasHud = KXFALSE;
        instPanelFileName.SetUTF8String(w1 != nullptr ? w1 : "");
        if (screenCenterGiven != KXTRUE) {
            screenCenter[0] = 0.0;
            screenCenter[1] = 0.0;
        }
        return KXOK;
    case KW_SETCNTRL:
        return SetControlLine(ac, av);
    case KW_EXCAMERA: {
        // The words are the name at 1, the position at 2 to 4, the attitude at 5 to 7 and options
        // from 8 on, so nine words mean at least one option has to be given. The view is built in
        // a local and appended at the end, so a bad line adds none.
        if (ac < 9) {
            return KXERR;
        }
        WzAdditionalViewpoint view;
        if (WzReadFinitePoint(view.position, 3, av + 2) != KXOK || WzReadFiniteAttitude(view.attitude, 3, av + 5) != KXOK) {
            return KXERR;
        }
        view.name = av[1];
        for (int i = 8; i < ac; ++i) {
            // Options may come in any order. Of several kinds the last one counts, and a word that
            // is not known is passed over without an error.
            const char *option = av[i].Txt();
            if (strcmp(option, "INSIDE") == 0) {
                view.kind = WzAdditionalViewpoint::KIND_INSIDE;
            } else if (strcmp(option, "OUTSIDE") == 0) {
                view.kind = WzAdditionalViewpoint::KIND_OUTSIDE;
            } else if (strcmp(option, "CABIN") == 0) {
                view.kind = WzAdditionalViewpoint::KIND_CABIN;
            } else if (strcmp(option, "NOHUD") == 0) {
                view.showHud = KXFALSE;
            } else if (strcmp(option, "NOINSTPANEL") == 0) {
                view.showInstPanel = KXFALSE;
            }
        }
        return additionalView.AppendItem(view);
    }
    case KW_SMOKECOL: {
        // Word 1 is a generator's number, from 0, or ALL, and words 2 to 4 are red, green and
        // blue. The default and the present colour are set together, so the new colour applies at
        // once. A number outside the array changes nothing, yet the line succeeds.
        if (ac < 5) {
            return KXERR;
        }
        KxColor color;
        color.SetIntRGB(KxStrToIntClamped(av[2].Txt()), KxStrToIntClamped(av[3].Txt()), KxStrToIntClamped(av[4].Txt()));
        if (strcmp(w1, "ALL") == 0) {
            for (int i = 0; i < maxNumSmokeGenerator; ++i) {
                defaultSmokeColor[i] = color;
                weapons.smokeColor[i] = color;
            }
        } else {
            const int i = KxStrToIntClamped(w1);
            if (i >= 0 && i < maxNumSmokeGenerator) {
                defaultSmokeColor[i] = color;
                weapons.smokeColor[i] = color;
            }
        }
        return KXOK;
    }
    case KW_ISPNLPOS:
        if (point(instPanelPos) != KXOK) {
            return KXERR;
        }
        instPanelPosGiven = KXTRUE;
        return KXOK;
    case KW_ISPNLHUD: {
        if (boolean(instPanelHasHud) != KXOK) {
            return KXERR;
        }
        // The centre moves only when the panel carries a HUD and the file gave no centre of its
        // own. FALSE does not move it back.
        if (instPanelHasHud == KXTRUE && screenCenterGiven != KXTRUE) {
            screenCenter[0] = 0.0;
            screenCenter[1] = -0.33333333;
        }
        return KXOK;
    }
    case KW_SCRNCNTR:
        if (ac < 3) {
            return KXERR;
        }
        // Both words go through PlainNumber, so a word that is no number gives 0 and does not fail
        // the line. The flag set below makes INSTPANL and ISPNLHUD leave the centre alone,
        // whichever order the lines come in.
        screenCenter[0] = PlainNumber(av[1].Txt());
        screenCenter[1] = PlainNumber(av[2].Txt());
        screenCenterGiven = KXTRUE;
        return KXOK;
    case KW_FLAPPOSI: {
        double stop = 0.0;
        if (number(stop) != KXOK) {
            return KXERR;
        }
        // The first FLAPPOSI line throws away the stops held so far, the later ones add to its
        // list. The number is read before that, so a bad first line does not cost the airplane its
        // old stops. A stop outside 0 to 1 is pulled to the nearer end.
        if (flapPositionGiven != KXTRUE) {
            flapPosition.CleanUp();
            flapPositionGiven = KXTRUE;
        }
        return flapPosition.AppendItem(std::clamp(stop, 0.0, 1.0));
    }
    case KW_FLAREPOS: {
        // Once the places are used up, further lines are ignored, even malformed ones, as this
        // test stands before the word count.
        if (numFlarePosition >= maxNumFlarePosition) {
            return KXOK;
        }
        if (ac < 4) {
            return KXERR;
        }
        if (numFlarePosition < 0) {
            numFlarePosition = 0;
        }
        // The place is taken before the point is read, so a bad point still uses it up. Seven
        // words or more mean a velocity follows the position, in words 4 to 6; with fewer, this
        // place's velocity keeps the value it had.
        const int i = numFlarePosition++;
        if (point(flarePosition[i]) != KXOK) {
            return KXERR;
        }
        if (ac >= 7) {
            return WzReadFinitePoint(flareVelocity[i], 3, av + 4);
        }
        return KXOK;
    }
    case KW_ULOADAAM:
        // Each unload keyword has to name every weapon kind of its family, because SetNumWeapon
        // works on one kind at a time. A new kind of air-to-air missile would need a line here
        // too.
        SetNumWeapon(WZWEAPON_AIM9, 0);
        SetNumWeapon(WZWEAPON_AIM9X, 0);
        SetNumWeapon(WZWEAPON_AIM120, 0);
        return KXOK;
    case KW_ULOADAGM:
        SetNumWeapon(WZWEAPON_AGM65, 0);
        return KXOK;
    case KW_ULOADBOM:
        SetNumWeapon(WZWEAPON_B500, 0);
        SetNumWeapon(WZWEAPON_B250, 0);
        SetNumWeapon(WZWEAPON_B500HD, 0);
        return KXOK;
    case KW_ULOADFLR:
        SetNumWeapon(WZWEAPON_FLR, 0);
        SetNumWeapon(WZWEAPON_IFLR, 0);
        return KXOK;
    case KW_ULOADGUN:
        // Only the rounds on board go to 0; maxGunRounds stays, so the guns can be loaded again to
        // the same capacity.
        weapons.gunRounds = 0;
        return KXOK;
    case KW_ULOADRKT:
        SetNumWeapon(WZWEAPON_RKT, 0);
        return KXOK;
    case KW_WPNSHAPE: {
        if (ac < 4) {
            return KXERR;
        }
        const int kind = (int)WzGetWeaponTypeByString(w1);
        int which = -1;
        if (strcmp(av[2].Txt(), "STATIC") == 0) {
            which = WEAPONSHAPE_STATIC;
        } else if (strcmp(av[2].Txt(), "FLYING") == 0) {
            which = WEAPONSHAPE_FLYING;
        }
        // Kind and state are both used as array indexes in the next statement, so a weapon name
        // outside the table and a word other than STATIC or FLYING have to be stopped here.
        if (kind < 0 || kind >= numWeaponShapeKind || which < 0) {
            return KXERR;
        }
        return weaponShape[which][kind].SetUTF8String(av[3].Txt());
    }
    case KW_MALFUNCT:
        return ReadMalfunctionLine(ac, av);
    case KW_REPAIRAL:
        ClearMalfunction();
        return KXOK;
    case KW_REPAIRFN:
        return ReadRepairLine(ac, av);
    case KW_NREALPRP:
    case KW_REALPROP:
        return PropellerLine(keyword, ac, av, command);
    case KW_AIRSTATE:
        if (w1 == nullptr) {
            return KXERR;
        }
        flight.flightState = StringToState(w1);
        return KXOK;
    }
    // Reached by a keyword that has no plain row, no turret reader and no case above. A word newly
    // added to the table is therefore refused until one of them handles it.
    return KXERR;
}

// SETCNTRL: each word is one setting known by its prefix. A word of another prefix fails
// the line after every word has been taken.
KXRESULT WzAirplaneProperty::SetControlLine(int ac, const KxString av[])
{
    KXRESULT res = KXOK;
    for (int i = 1; i < ac; ++i) {
        const char *word = av[i].Txt();
        if (strncmp(word, "ILS:", 4) == 0 || strncmp(word, "NAV1:", 5) == 0) {
            // The two prefixes differ in length, so the number is found behind the colon. strchr
            // cannot give null here, since either prefix just matched contains one. Both names set
            // receiver 0, and if a line has both the later word wins.
            cockpit.pendingNavStation[0] = KxStrToIntClamped(strchr(word, ':') + 1);
        } else if (strncmp(word, "NAV2:", 5) == 0) {
            cockpit.pendingNavStation[1] = KxStrToIntClamped(word + 5);
        } else if (strncmp(word, "NDB:", 4) == 0) {
            cockpit.pendingNavStation[2] = KxStrToIntClamped(word + 4);
        } else if (strncmp(word, "OBS1:", 5) == 0) {
            cockpit.obs[0] = PlainNumber(word + 5);
        } else if (strncmp(word, "OBS2:", 5) == 0) {
            cockpit.obs[1] = PlainNumber(word + 5);
        } else if (strncmp(word, "TRIM:", 5) == 0) {
            const double trim = PlainNumber(word + 5);
            // Trim is the one setting held to a range: "TRIM:1.5" gives 1. Through PlainNumber a
            // value that is no number gives 0, which is neutral trim, and raises no error.
            controlElevatorTrim = std::clamp(trim, -1.0, 1.0);
        } else {
            res = KXERR;
        }
    }
    return res;
}

// NREALPRP and REALPROP: the line is kept for peers (comment cut, blanks pinched, short
// form), even when it then fails.
KXRESULT WzAirplaneProperty::PropellerLine(int keyword, int ac, const KxString av[], const char *command)
{
    KxString line(command);
    // The comment goes first, because cutting it leaves the blanks that stood before it at the
    // end, where the next step removes them. "NREALPRP 2   # twin" ends up as "*175 2".
    line.DropSingleLineComment("#", KXTRUE, KXTRUE);
    line.DeleteTailSpace();
    line.PinchConsecutiveSpace(KXTRUE, KXTRUE);
    KxString shortLine;
    // The version is a fixed one above the limit of TakesShortForm, so the kept line is in short
    // form whichever peer it later goes to; the line is stored once and not encoded for each peer.
    MakeShortFormat(shortLine, line.Txt(), 20180930);
    if (keyword == KW_REALPROP) {
        shortLine = WzPropellerEngine::MakeShortFormat(shortLine);
    }
    propLine.AppendItem(shortLine);

    if (ac < 2) {
        return KXERR;
    }
    const long n = strtol(av[1].Txt(), nullptr, 10);
    if (keyword == KW_NREALPRP) {
        // Each engine is a sizeable record; a count beyond any airplane is a damaged file.
        if (n < 0 || n > maxNumRealProp) {
            return KXERR;
        }
        // The two arrays run side by side, one lever for each engine, and must have the same
        // length. All engines are initialized afresh with the lever at 1.0, so REALPROP lines have
        // to follow NREALPRP, and a second NREALPRP line wipes what they had set.
        if (realProp.Alloc(n, KXFALSE) != KXOK || propellerLever.Alloc(n, KXFALSE) != KXOK) {
            return KXERR;
        }
        for (long i = 0; i < n; ++i) {
            realProp[i].Initialize();
            propellerLever[i] = 1.0;
        }
        return KXOK;
    }
    // Engines are numbered from 0: after "NREALPRP 2" the numbers 0 and 1 are taken and 2 fails.
    // Before any NREALPRP line the array is still without those engines, so a REALPROP line that
    // comes too early fails here.
    if (n < 0 || n >= realProp.GetN()) {
        return KXERR;
    }
    // The keyword and the engine number are dropped, and the engine reads the rest as a command
    // line of its own, its first word being the engine's keyword.
    return realProp[n].SendCommand(ac - 2, av + 2);
}

// The short form of any line for a peer of the given version. An older peer gets the line
// unchanged, and so does a line whose first word the table lacks, because the lookup then gives an
// index below 0.
void WzAirplaneProperty::MakeShortFormat(KxString &out, const char *line, unsigned int peerVersion) const
{
    if (!TakesShortForm(peerVersion)) {
        out.Set(line);
        return;
    }
    BuildKeyWordList();
    // The length of the first word. For a line without blanks, such as a keyword standing alone,
    // it is the whole line.
    const size_t n = strcspn(line, " \t");
    KxString first;  // a keyword of the table fits the string's own storage
    first.Set((long)n, line);
    SetShortForm(out, line, n, keyWordList.GetId(first.Txt()));
}

KXRESULT WzAirplaneProperty::LoadProperty(const wchar_t *path)
{
    return WzReadDefinitionFile(path, [this](KxTextInputStream &in, const char *name) { return LoadProperty(in, name); });
}

// Runs the lines in order through SendCommand and stops at the first that fails, naming source and
// line. What the lines before it set stays set, so after KXERR the airplane is partly defined and
// should not be used. The waiting lines run after the last line of the file, and the check of the
// whole definition comes after those.
KXRESULT WzAirplaneProperty::LoadProperty(KxTextInputStream &in, const char *sourceName)
{
    KxArray<KxString> deferred;
    KxArray<long> deferredLine;
    KxString line;
    long lineNumber = 0;
    while (in.Gets(line) != nullptr) {
        ++lineNumber;
        const char *text = line.Txt();
        // The stores' counts wait for every hard point of the file.
        if (strncmp(text, "INITIAAM", 8) == 0 || strncmp(text, "INITIAGM", 8) == 0 || strncmp(text, "INITBOMB", 8) == 0 || strncmp(text, "INITRCKT", 8) == 0) {
            // The line number is kept beside the text, as lineNumber has moved on to the end of
            // the file by the time the waiting line is run and may have to be named in a message.
            if (deferred.AppendItem(line) != KXOK || deferredLine.AppendItem(lineNumber) != KXOK) {
                return KXERR;
            }
            continue;
        }
        if (SendCommand(text) != KXOK) {
            wzStderr.Printf("%s line %ld\n", sourceName, lineNumber);
            return KXERR;
        }
    }
    // The waiting lines keep the order they had in the file, so of two counts for the same weapon
    // the later one still decides.
    for (long i = 0; i < deferred.GetN(); ++i) {
        if (SendCommand(deferred[i].Txt()) != KXOK) {
            wzStderr.Printf("%s line %ld\n", sourceName, deferredLine[i]);
            return KXERR;
        }
    }
    // Asked only now, since a characteristic may stand on any line. The message names just the
    // source, as no single line is at fault.
    if (CheckDefinitionIsUsable() != KXOK) {
        wzStderr.Printf("%s\n", sourceName);
        return KXERR;
    }
    return KXOK;
}

// The line sent to peers of a keyword with behaviour of its own, left empty when it is not
// sent; KXFALSE for the lines that are never shortened (AIRCLASS, AUTOCALC).
KXBOOL WzAirplaneProperty::OwnDefinitionLine(KxString &line, int keyword) const
{
    // A case that sends nothing simply leaves line alone, so the caller must hand it in empty;
    // otherwise the text of the row before would be sent again.
    switch (keyword) {
    case KW_AFTBURNR:
        // Sent for a propeller airplane too, although reading it makes the receiver's airplane a
        // jet. The PROPELLR line comes later in the table and sets that right again.
        SetValueLine(line, "AFTBURNR", WzTrueFalseString(hasAfterburner), "");
        return KXTRUE;
    case KW_THRAFTBN:
    case KW_THRMILIT:
        // A jet sends its two thrusts in newtons and a propeller airplane sends PROPELLR in J/s,
        // both from thrMilitary. Exactly one side is sent, so the receiver's own isJet comes out
        // the same.
        if (isJet == KXTRUE) {
            char buf[KXDOUBLESTRING_SIZE];
            SetValueLine(line, keyWordSource[keyword], KxOptimizeDoubleString(buf, keyword == KW_THRAFTBN ? thrAfterburner : thrMilitary), "N");
        }
        return KXTRUE;
    case KW_PROPELLR:
        if (isJet != KXTRUE) {
            char buf[KXDOUBLESTRING_SIZE];
            SetValueLine(line, "PROPELLR", Decimals(buf, 2, thrMilitary), "J/s");
        }
        return KXTRUE;
    case KW_MACHNGN2:
        // numGun counts from 1, so the second gun is at index 1. The line is left out for a single
        // gun because reading it would raise the receiver's count to 2.
        if (numGun > 1) {
            WzWriteDefinitionPoint(line, "MACHNGN2", gunPosition[1]);
        }
        return KXTRUE;
    case KW_AIRCLASS:
        if (airClass == WZAIRCRAFTCLASS_AIRPLANE || airClass == WZAIRCRAFTCLASS_HELICOPTER) {
            line.Set(airClass == WZAIRCRAFTCLASS_AIRPLANE ? "AIRCLASS AIRPLANE" : "AIRCLASS HELICOPTER");
        }
        return KXFALSE;
    case KW_AUTOCALC:
        line.Set("AUTOCALC");
        return KXFALSE;
    default:
        return KXTRUE;
    }
}

// Gives the lines that rebuild this definition on a peer: the main lines in the order of the rows,
// and the turret lines apart, with their count first. Both arrays are emptied before they are
// filled. If an item cannot be added, the rest are still tried and KXERR is returned at the end,
// so after an error the arrays may have gaps and the caller has to look at the result.
KXRESULT WzAirplaneProperty::EncodeProperty(KxArray<KxString> &mainLine, KxArray<KxString> &turretLine, unsigned int peerVersion) const
{
    mainLine.CleanUp();
    turretLine.CleanUp();
    // Room for every row's line and every turret's lines at once, rather than the arrays
    // doubling and moving their lines as they fill.
    const long turretLinesEach = 12;  // TURRETPO to TURRETNP, each sent at most once
    // The 1 is for the NMTURRET line: two turrets reserve 1 + 12 * 2 = 25 places. An extra kind of
    // turret line should raise turretLinesEach with it.
    if (mainLine.Reserve((long)std::size(WzAirplaneDefinitionRows::rows)) != KXOK ||
        turretLine.Reserve(1 + turretLinesEach * (long)turretProp.GetN()) != KXOK) {
        return KXERR;
    }
    KxString text;
    KXRESULT res = KXOK;
    // The line goes into a new last item of to, shortened there without a copy between; a
    // row's line that begins with the row's keyword takes the index looked up for the row.
    auto add = [&](KxArray<KxString> &to, KXBOOL shorten, const WzAirplaneDefinitionRows::Row *row) {
        if (to.AppendItem(KxString()) != KXOK) {
            res = KXERR;
            return;
        }
        // The reference is taken after the append, as a growing array may move its items, and is
        // good until the next append to the same array.
        KxString &line = to[to.GetN() - 1];
        if (shorten != KXTRUE) {
            line.Set(text.Txt());
        } else if (row != nullptr && TakesShortForm(peerVersion) && FirstWordIs(text.Txt(), row->GetKeyword())) {
            // The subtraction gives the row's position only if row points to the table's own
            // element. The loop below therefore takes each row by reference; a copy would give a
            // meaningless index.
            SetShortForm(line, text.Txt(), strlen(row->GetKeyword()), WzAirplaneDefinitionRows::KeywordIndex((size_t)(row - WzAirplaneDefinitionRows::rows)));
        } else {
            MakeShortFormat(line, text.Txt(), peerVersion);
        }
    };
    // The table's rows in order: a plain value's line where its condition holds, the line
    // of a keyword with behaviour of its own by OwnDefinitionLine.
    for (const WzAirplaneDefinitionRows::Row &row : WzAirplaneDefinitionRows::rows) {
        // text is shared by all the rows and has to be emptied for each, since a row that is not
        // sent leaves it as it finds it; the empty text is then the sign to skip the row.
        text.Set("");
        KXBOOL shorten = KXTRUE;
        // The index of a keyword cannot serve as its behaviour number, because 0 means a plain
        // value and AFTBURNR has index 0. WzKeywordOfBehaviour turns the number back into the
        // index the switch of OwnDefinitionLine uses.
        if (row.GetBehaviour() != 0) {
            shorten = OwnDefinitionLine(text, WzKeywordOfBehaviour(row.GetBehaviour()));
        } else if (WzAirplaneDefinitionRows::IsSent(*this, row.GetCondition(), peerVersion)) {
            row.Write(*this, text);
        }
        if (text.Strlen() > 0) {
            add(mainLine, shorten, &row);
        }
    }

    // Sends whatever text holds, so each Printf below is followed by exactly one call, joined by a
    // comma. No row goes with it, so these keywords are looked up by MakeShortFormat for every
    // line.
    auto turret = [&]() { add(turretLine, KXTRUE, nullptr); };
    // The count goes first, as the lines after it address turrets by number from 0, and it is sent
    // as 0 when there are none.
    text.Printf("NMTURRET %d", (int)turretProp.GetN()), turret();
    for (int i = 0; i < (int)turretProp.GetN(); ++i) {
        const WzRotatingTurretProperty &t = turretProp[i];
        text.Printf("TURRETPO %d %.2lfm %.2lfm %.2lfm %.2lfrad %.2lfrad %.2lfrad", i, t.position.x, t.position.y, t.position.z, t.attitude.h(), t.attitude.p(),
                    t.attitude.b()),
            turret();
        text.Printf("TURRETPT %d %.2lfrad %.2lfrad %.2lfrad", i, t.pitchMin, t.pitchMax, t.pitchNeutral), turret();
        text.Printf("TURRETHD %d %.2lfrad %.2lfrad %.2lfrad", i, t.headingMin, t.headingMax, t.headingNeutral), turret();
        text.Printf("TURRETAM %d %d", i, t.maxNumBullet), turret();
        // Held at 0.01 s or more for the reason given at WriteInterval: two decimals would turn
        // 0.004 into 0.00. The turret's own value is not changed.
        text.Printf("TURRETIV %d %.2lfsec", i, t.shootingInterval < 0.01 ? 0.01 : t.shootingInterval), turret();
        // The quotes keep a name with blanks in it together as one word for the receiver. An empty
        // name is left out, and so are the two names further down.
        if (t.dnmTurretName.name.Strlen() > 0) {
            text.Printf("TURRETNM %d \"%s\"", i, t.dnmTurretName.name.Txt()), turret();
        }
        // This line and the next carry the turret's number and no value: being there means yes. A
        // flag that is not set sends nothing, so the receiver keeps what it had before.
        if ((t.flags & WzRotatingTurretProperty::FLAG_ANTI_AIR) != 0) {
            text.Printf("TURRETAR %d", i), turret();
        }
        if ((t.flags & WzRotatingTurretProperty::FLAG_ANTI_GROUND) != 0) {
            text.Printf("TURRETGD %d", i), turret();
        }
        if (t.controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT) {
            text.Printf("TURRETCT %d PILOT", i), turret();
        } else if (t.controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_GUNNER) {
            text.Printf("TURRETCT %d GUNNER", i), turret();
        }
        char range[KXDOUBLESTRING_SIZE];
        text.Printf("TURRETRG %d %sm", i, KxOptimizeDoubleString(range, t.range)), turret();
        if (t.dnmHeadingName.name.Strlen() > 0) {
            text.Printf("TURRETNH %d \"%s\"", i, t.dnmHeadingName.name.Txt()), turret();
        }
        if (t.dnmPitchName.name.Strlen() > 0) {
            text.Printf("TURRETNP %d \"%s\"", i, t.dnmPitchName.name.Txt()), turret();
        }
    }
    return res;
}

KxArray<KxString> WzAirplaneProperty::EncodeEngineProperty(unsigned int peerVersion) const
{
    KxArray<KxString> lines;
    // Without engines an explicit zero is sent, so the receiver is told there are none and is not
    // left with an empty list that says nothing.
    if (realProp.GetN() == 0) {
        KxString first;
        MakeShortFormat(first, "NREALPRP 0", peerVersion);
        lines.AppendItem(first);
    }
    // The lines go out as PropellerLine kept them and in the order they were read, which puts the
    // count ahead of the engines it makes room for. peerVersion has no part in this, as they are
    // already in short form.
    for (long i = 0; i < propLine.GetN(); ++i) {
        lines.AppendItem(propLine[i]);
    }
    return lines;
}
