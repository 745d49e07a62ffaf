// Reading flight files (".krv"): WzWorld::Load and LoadInternal.
//
// A flight file is read line by line; the first word of a line selects its statement by the
// first keyword of the table below that begins it. The reader keeps a current airplane and a
// current ground object, to which the lines that describe one object apply. Blocks that other
// owners read (weapon and explosion records, weather, events) get the line source with this
// reader's keywords, so a block without its end line hands the next statement back.
//
// Every line is checked against what its statement needs before anything is used: a line
// that lacks words, a number that does not read, a side outside 0 to 3, a record or turret
// line shorter than its version or count announces, or a block that this program cannot read
// yet ends the load with a message naming the file and the line. An intention block is the
// exception: one that makes no pilot costs its airplane that pilot only.

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "ai/wzdogfight.h"
#include "ai/wzreadintention.h"
#include "app/shared/wzfilename.h"
#include "app/wzflightfilelinesource.h"
#include "app/wzkeywordtable.h"
#include "app/wzstdio.h"
#include "app/wzwordnumber.h"
#include "base/kxmatrix4x4.h"
#include "base/kxprintf.h"
#include "base/kxstringutil.h"
#include "base/kxtextinputstream.h"
#include "os/kxfileio.h"
#include "scenery/wzunit.h"
#include "sim/wzflightextensions.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightfile.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "sim/wzflightfilerecord.h"
#include "sim/wzworld.h"

namespace {

// The statements that the reader's switch acts on (the rows' behaviour numbers).
enum Behaviour {
    KW_IGNORED = 1,  // read and dropped: comments and statements of other programs
    KW_RETIRED,      // no longer supported: said so, and the load goes on
    KW_GDINTENT,
    KW_MSSNGOAL,
    KW_BEGINATC,
    KW_IDENTIFY,
    KW_AIRPCMND,
    KW_RELDCMND,
    KW_GRNDCMND,
    KW_GNDPOSIT,
    KW_GNDATTIT,
    KW_KRVVERSI,
    KW_ENVIRONM,
    KW_GNDFLAGS,
    KW_MOTNPATH,
    KW_IDANDTAG,
    KW_AIRFLAGS,
    KW_MPATHPNT,
    KW_DSABLGND,
    KW_HOMEBASE,
    KW_INITPLYR,
    KW_CANCONTI,
    KW_SIMTITLE
};

const int commandOffset = 9;  // a command line's command begins after its keyword and one blank

typedef KxArray<KxString, 16> Words;

bool Finite(double a, double b, double c)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

// An unsigned whole number of 32 bits that fills its word.
bool ReadUnsigned(unsigned int &value, const char *word)
{
    if (word == nullptr || *word == 0 || *word == '-') {
        return false;
    }
    char *end = nullptr;
    errno = 0;
    const unsigned long long v = strtoull(word, &end, 10);
    if (end == word || *end != 0 || errno == ERANGE || v > 0xffffffffULL) {
        return false;
    }
    value = (unsigned int)v;
    return true;
}

// The readers of the plain values: the words after the keyword; KXERR when they lack what the
// value needs.
KXRESULT ReadFirstWord(KxString &value, int numWord, const KxString word[])
{
    if (numWord < 1) {
        return KXERR;
    }
    value = word[0];
    return KXOK;
}
KXRESULT ReadSecondWord(KxString &value, int numWord, const KxString word[])
{
    return ReadFirstWord(value, numWord - 1, word + 1);
}
KXRESULT ReadNumber(double &value, int numWord, const KxString word[])
{
    return numWord >= 1 && WzWordToDouble(value, word[0].Txt()) ? KXOK : KXERR;
}
KXRESULT ReadTruth(KXBOOL &value, int numWord, const KxString word[])
{
    return WzConvertFirstWord(value, numWord, word, KxStrToBool);
}
KXRESULT MarkTrue(KXBOOL &value, int, const KxString[])  // the keyword alone is the value
{
    value = KXTRUE;
    return KXOK;
}

class FlightFileReader;

// The row of a statement: its keyword and what reads the line. A plain value of the current
// airplane, ground object or object (the airplane, else the ground object) is read by a
// keyword-table row, and a line without that object is skipped; a truth value goes to one
// of the flight environment's switches; a block goes to one of the flight file's block
// loaders (WzFlightFile), which reads it from the line source; a line that the reader reads
// by one of its own loaders goes there; a keyword with behaviour of its own has the number
// that the reader's switch acts on.
struct StatementRow {
    using AirplaneValue = WzKeywordRow<WzAirplane, KxString, KxString &>;
    using ObjectValue = WzKeywordRow<WzExistence, KxString, KxString &>;
    using EnvironmentSwitch = void (WzFlightEnvironment::*)(KXBOOL);
    using FlightFileLoader = KXRESULT (WzFlightFile::*)(WzFlightFileLineSource &);
    using ReaderLoader = KXBOOL (FlightFileReader::*)(const Words &);
    enum Kind { BEHAVIOUR, AIRPLANE_VALUE, GROUND_VALUE, OBJECT_VALUE, SWITCH, BLOCK, LOADER };

    StatementRow(const char *keyword, Behaviour behaviour) : keyword(keyword), kind(BEHAVIOUR), behaviour(behaviour) {}
    StatementRow(const AirplaneValue &value, const char *needs) : keyword(value.GetKeyword()), kind(AIRPLANE_VALUE), needs(needs), airplane(value) {}
    // kind: GROUND_VALUE or OBJECT_VALUE
    StatementRow(Kind kind, const ObjectValue &value, const char *needs) : keyword(value.GetKeyword()), kind(kind), needs(needs), object(value) {}
    StatementRow(const char *keyword, EnvironmentSwitch set) : keyword(keyword), kind(SWITCH), needs("TRUE or FALSE"), set(set) {}
    // failure: the message (its %s the keyword) when the loader refuses the block
    StatementRow(const char *keyword, FlightFileLoader load, const char *failure) : keyword(keyword), kind(BLOCK), failure(failure), load(load) {}
    StatementRow(const char *keyword, ReaderLoader read) : keyword(keyword), kind(LOADER), read(read) {}

    const char *keyword;
    Kind kind;
    Behaviour behaviour = KW_IGNORED;
    const char *needs = nullptr;    // what the words after the keyword must be, for the message
    const char *failure = nullptr;  // BLOCK
    AirplaneValue airplane{nullptr, 0};
    ObjectValue object{nullptr, 0};
    EnvironmentSwitch set = nullptr;
    FlightFileLoader load = nullptr;
    ReaderLoader read = nullptr;
};

// Everything one load keeps while it reads.
class FlightFileReader {
public:
    FlightFileReader(WzWorld &world, WzSimulation &sim, WzFlightFileLineSource &in, const KxVec3 &pos, const KxAtt3 &att) : world(world), sim(sim), in(in)
    {
        placement.Translate(pos);
        placement.Rotate(att);
    }

    KXRESULT ReadAll(void);                                           // every line to the end; KXERR at the first line that ends the load
    const WzMissionGoal &GetMissionGoal(void) const { return goal; }  // what the file's MSSNGOAL lines gave
    static const char *const *Keywords(void);                         // the statements' keywords, null-terminated

private:
    // The statements; a line's first word selects the first row whose keyword begins it.
    static const StatementRow rows[];
    static const StatementRow *FindRow(const char *word);

    void PrintWhere(void) const;                     // "<file> line <n>: "
    KXBOOL Fail(const char *fmt, const char *what);  // where, and the message; KXFALSE
    KXBOOL Refuse(const StatementRow &row);          // where, and what the row's words must be; KXFALSE
    KXBOOL ReadRow(const StatementRow &row, const KxString &line, const Words &words);
    KXBOOL ReadStatement(const StatementRow &row, const KxString &line, const Words &words);
    KXBOOL ReadField(const Words &words);
    void PlaceField(const char *name, const KxVec3 &pos, const KxAtt3 &att, KXBOOL loadGround, KXBOOL loadAir, unsigned int iffMask);  // told when it fails
    KXBOOL ReadAirplane(const Words &words);
    KXBOOL ReadGround(const Words &words);
    KXBOOL ReadAirplaneRecords(const Words &words);
    KXBOOL ReadGroundRecords(const Words &words);
    KXBOOL ReadIntention(const Words &words);
    KXBOOL ReadExtension(const Words &words);
    KXBOOL ReadEvents(const Words &words);
    // The next line of a record, with at least n numbers (whole numbers for int values).
    KXBOOL ReadRecordLine(double value[], int n, const char *what);
    KXBOOL ReadRecordLine(int value[], int n, const char *what);
    template <class T>
    KXBOOL ReadRecordValues(T value[], int n, const char *what, bool (*parse)(T &, const char *), const char *notParsed);
    KXBOOL ReadTurretLine(KxArray<WzTurretRecord, 0> &turret, const char *what);
    KXBOOL NextRecordLine(KxString &line, const char *what);  // the next line of a record; KXFALSE at the end of the file
    const char *CommandOf(const KxString &line) const;        // the command of a command line, or null when it has none
    WzExistence *CurrentObject(void) const;

    WzWorld &world;
    WzSimulation &sim;
    WzFlightFileLineSource &in;
    KxMatrix4x4 placement;      // the load placement: applied to GNDPOSIT and GNDATTIT only
    WzAirplane *air = nullptr;  // the current airplane
    WzGround *gnd = nullptr;    // the current ground object
    WzMissionGoal goal;         // assembled from the MSSNGOAL lines, handed over after the whole file
};

using Row = StatementRow;
using AirplaneValue = StatementRow::AirplaneValue;
using ObjectValue = StatementRow::ObjectValue;

const StatementRow FlightFileReader::rows[] = {
    {"REM", KW_IGNORED},
    {"PLAYRPLN", KW_RETIRED},
    {"PLAYRPOS", KW_RETIRED},
    {"FIELDNAM", &FlightFileReader::ReadField},
    {"AIRPLANE", &FlightFileReader::ReadAirplane},
    {AirplaneValue{"STARTPOS", &WzExistence::startPos, ReadSecondWord}, "a word and a start-position name"},
    {"IDENTIFY", KW_IDENTIFY},
    {"INTENTIO", &FlightFileReader::ReadIntention},
    {"NUMRECOR", &FlightFileReader::ReadAirplaneRecords},
    {"BULRECOR", &WzFlightFile::LoadWeaponRecord, "%s: the weapon records cannot be read\n"},
    {"EXPRECOR", &WzFlightFile::LoadExplosionRecord, "%s: the explosion records cannot be read\n"},
    {"AIRPCMND", KW_AIRPCMND},
    {"GROUNDOB", &FlightFileReader::ReadGround},
    {"GRNDCMND", KW_GRNDCMND},
    {"NUMGDREC", &FlightFileReader::ReadGroundRecords},
    {"GDINTENT", KW_GDINTENT},
    {"GNDPOSIT", KW_GNDPOSIT},
    {"GNDATTIT", KW_GNDATTIT},
    {"ALLOWAAM", &WzFlightEnvironment::AllowAAM},
    {"CLOUDCFG", &WzFlightFile::LoadCloud, "%s: the flat clouds cannot be read\n"},
    {"WEATHERX", &WzFlightFile::LoadWeather, "%s: the weather cannot be read\n"},
    {Row::GROUND_VALUE, ObjectValue{"PRTARGET", &WzExistence::isPrimaryTarget, MarkTrue}, nullptr},
    {AirplaneValue{"ARTARGET", &WzExistence::isPrimaryTarget, MarkTrue}, nullptr},
    {"KRVVERSI", KW_KRVVERSI},
    {"MESSAGE_", KW_IGNORED},
    {"CAMERA__", KW_IGNORED},
    {"SHOWINFO", KW_IGNORED},
    {AirplaneValue{"USERNAME", &WzExistence::name, ReadFirstWord}, "a name"},
    {"ENVIRONM", KW_ENVIRONM},
    {"GNDFLAGS", KW_GNDFLAGS},
    {"MOTNPATH", KW_MOTNPATH},
    {"IDANDTAG", KW_IDANDTAG},
    {"EXTRAFNC", KW_IGNORED},
    {"MSSNGOAL", KW_MSSNGOAL},
    {"SLDCLOUD", &WzFlightFile::LoadSolidCloud, "Error in reading solid clouds\n"},
    {"AIRFLAGS", KW_AIRFLAGS},
    {AirplaneValue{"LANDLWFL", &WzAirplane::landWhenLowFuel, ReadNumber}, "a number"},
    {"EVTBLOCK", &FlightFileReader::ReadEvents},
    {"ALLOWGUN", &WzFlightEnvironment::AllowGun},
    {"ALLOWAGM", &WzFlightEnvironment::AllowAGM},
    {"ALLOWBOM", &WzFlightEnvironment::AllowBomb},
    {"ALLOWRKT", &WzFlightEnvironment::AllowRocket},
    {"MPATHPNT", KW_MPATHPNT},
    {Row::OBJECT_VALUE, ObjectValue{"MPATHLOP", &WzExistence::motionPathIsLoop, ReadTruth}, "TRUE or FALSE"},
    {Row::OBJECT_VALUE, ObjectValue{"MPATHOFS", &WzExistence::motionPathUseOffset, ReadTruth}, "TRUE or FALSE"},
    {"DSABLGND", KW_DSABLGND},
    {"BEGINATC", KW_BEGINATC},
    {"RELDCMND", KW_RELDCMND},
    {"HOMEBASE", KW_HOMEBASE},
    {"INITPLYR", KW_INITPLYR},
    {"CANCONTI", KW_CANCONTI},
    {"SIMTITLE", KW_SIMTITLE},
    {"EXTENSIO", &FlightFileReader::ReadExtension},
};

const StatementRow *FlightFileReader::FindRow(const char *word)
{
    for (const StatementRow &row : rows) {
        if (strncmp(row.keyword, word, strlen(row.keyword)) == 0) {
            return &row;
        }
    }
    return nullptr;
}

const char *const *FlightFileReader::Keywords(void)
{
    static const std::vector<const char *> keywords = [] {
        std::vector<const char *> list;
        for (const StatementRow &row : rows) {
            list.push_back(row.keyword);
        }
        list.push_back(nullptr);
        return list;
    }();
    return keywords.data();
}

void FlightFileReader::PrintWhere(void) const
{
    wzStderr.Printf("%s line %lld: ", in.GetFileName(), in.GetLineNumber());
}

KXBOOL FlightFileReader::Fail(const char *fmt, const char *what)
{
    PrintWhere();
    wzStderr.Printf(fmt, what);
    return KXFALSE;
}

KXBOOL FlightFileReader::Refuse(const StatementRow &row)
{
    PrintWhere();
    wzStderr.Printf("%s needs %s\n", row.keyword, row.needs);
    return KXFALSE;
}

WzExistence *FlightFileReader::CurrentObject(void) const
{
    return air != nullptr ? (WzExistence *)air : (WzExistence *)gnd;
}

const char *FlightFileReader::CommandOf(const KxString &line) const
{
    const char *start = line.Txt();
    start += strspn(start, " \t");
    if ((long)strlen(start) <= commandOffset) {
        return nullptr;
    }
    return start + commandOffset;
}

KXRESULT FlightFileReader::ReadAll(void)
{
    KxString line;
    while (in.Gets(line) != nullptr) {
        Words words;
        line.Arguments(words, " \t", "");
        if (words.GetN() == 0) {
            continue;
        }
        const StatementRow *row = FindRow(words[0].Txt());
        if (row == nullptr) {
            wzStderr.Printf("Unrecognized:%s\n", line.Txt());
            wzStderr.Printf("%s line %lld\n", in.GetFileName(), in.GetLineNumber());
            return KXERR;
        }
        if (ReadRow(*row, line, words) != KXTRUE) {
            return KXERR;
        }
    }
    return KXOK;
}

KXBOOL FlightFileReader::ReadRow(const StatementRow &row, const KxString &line, const Words &words)
{
    const int numWord = (int)words.GetN() - 1;
    const KxString *const word = words.GetArray() + 1;
    // A plain value whose object is there; a line whose object is not is skipped.
    auto readValue = [&](auto *owner, const auto &value) { return owner == nullptr || value.Read(*owner, numWord, word) == KXOK ? KXTRUE : Refuse(row); };
    switch (row.kind) {
    case StatementRow::AIRPLANE_VALUE:
        return readValue(air, row.airplane);
    case StatementRow::GROUND_VALUE:
        return readValue((WzExistence *)gnd, row.object);
    case StatementRow::OBJECT_VALUE:
        return readValue(CurrentObject(), row.object);
    case StatementRow::SWITCH:
        if (numWord < 1) {
            return Refuse(row);
        }
        (sim.GetFlightEnvironment().*row.set)(KxStrToBool(word[0].Txt()));
        return KXTRUE;
    case StatementRow::BLOCK:
        return (sim.GetFlightFile().*row.load)(in) == KXOK ? KXTRUE : Fail(row.failure, row.keyword);
    case StatementRow::LOADER:
        return (this->*row.read)(words);
    case StatementRow::BEHAVIOUR:
        break;
    }
    return ReadStatement(row, line, words);
}

// The statements with behaviour of their own.
KXBOOL FlightFileReader::ReadStatement(const StatementRow &row, const KxString &line, const Words &words)
{
    const long n = words.GetN();
    WzExistence *obj = CurrentObject();
    switch (row.behaviour) {
    case KW_RETIRED:
        wzStderr.Printf("The command %s is no longer supported.\n", row.keyword);
        return KXTRUE;
    case KW_GDINTENT:
        KxStreamOut(KXSTDOUT, "wzworld\n");
        KxStreamOut(KXSTDOUT, "GDINTENT is not implemented yet.\n");
        return KXTRUE;

    case KW_MSSNGOAL:
        if (goal.SendCommand(line) != KXOK) {
            wzStderr.Printf("Error in mission goal description:%s\n", line.Txt());
            wzStderr.Printf("%s line %lld\n", in.GetFileName(), in.GetLineNumber());
            return KXFALSE;
        }
        return KXTRUE;

    case KW_BEGINATC: {
        // The block's own messages name what it could not read; what it read stays.
        WzAirTrafficInfo unowned;
        (air != nullptr ? air->GetAirTrafficInfo() : unowned).Load(sim.GetLookup(), in);
        return KXTRUE;
    }

    case KW_IDENTIFY:
        if (obj != nullptr) {
            int side = 0;
            if (n < 2 || !WzWordToInt(side, words[1].Txt()) || side < 0 || side > 3) {
                return Fail("%s needs a side from 0 to 3\n", "IDENTIFY");
            }
            obj->SetIff((WZIFF)side);
        }
        return KXTRUE;
    case KW_AIRPCMND:
    case KW_RELDCMND:
        if (air != nullptr) {
            const char *command = CommandOf(line);
            if (command == nullptr) {
                return Fail("%s needs a command after it\n", row.keyword);
            }
            if (row.behaviour == KW_AIRPCMND) {
                air->cmd.Append(KxString(command));
            } else {
                air->AddReloadCommand(command);
            }
        }
        return KXTRUE;
    case KW_GRNDCMND:
        if (gnd != nullptr) {
            const char *command = CommandOf(line);
            if (command == nullptr) {
                return Fail("%s needs a command after it\n", "GRNDCMND");
            }
            gnd->SendCommand(command);
        }
        return KXTRUE;
    case KW_GNDPOSIT:
        if (gnd != nullptr) {
            KxVec3 pos;
            if (WzGetVec3(pos, (int)(n - 1), words.GetArray() + 1) != KXOK || !Finite(pos.x, pos.y, pos.z)) {
                return Fail("%s needs x, y and z\n", "GNDPOSIT");
            }
            KxVec3 placed;
            placement.Mul(placed, pos, 1.0);
            gnd->Settle(placed);
        }
        return KXTRUE;
    case KW_GNDATTIT:
        if (gnd != nullptr) {
            KxAtt3 att;
            if (WzGetAtt3(att, (int)(n - 1), words.GetArray() + 1) != KXOK || !Finite(att.h(), att.p(), att.b())) {
                return Fail("%s needs heading, pitch and bank\n", "GNDATTIT");
            }
            KxVec3 forward, up;
            placement.Mul(forward, att.GetForwardVector(), 0.0);
            placement.Mul(up, att.GetUpVector(), 0.0);
            KxAtt3 placed;
            placed.SetTwoVector(forward, up);
            gnd->Settle(placed);
        }
        return KXTRUE;
    case KW_KRVVERSI: {
        int version = 0;
        if (n < 2 || !WzWordToInt(version, words[1].Txt())) {
            return Fail("%s needs a version number\n", "KRVVERSI");
        }
        if (version > WZFLIGHTFILE_VERSION) {
            wzStderr.Printf("KRV version is newer than the version\nof this executable.\nPlease download the newest version.\n");
            return KXFALSE;
        }
        return KXTRUE;
    }
    case KW_ENVIRONM:
        if (n < 2) {
            return Fail("%s needs DAY or NIGHT\n", "ENVIRONM");
        }
        if (strcmp(words[1].Txt(), "DAY") == 0) {
            sim.GetFlightEnvironment().SetEnvironment(WZDAY);
        } else if (strcmp(words[1].Txt(), "NIGHT") == 0) {
            sim.GetFlightEnvironment().SetEnvironment(WZNIGHT);
        }
        return KXTRUE;
    case KW_GNDFLAGS:
        if (gnd != nullptr) {
            unsigned int flags = 0;
            if (n < 2 || !ReadUnsigned(flags, words[1].Txt())) {
                return Fail("%s needs an unsigned whole number\n", "GNDFLAGS");
            }
            gnd->gndFlag = flags;
        }
        return KXTRUE;
    case KW_MOTNPATH:
        if (obj != nullptr) {
            if (n < 3) {
                return Fail("%s needs a path tag and TRUE or FALSE\n", "MOTNPATH");
            }
            const KxSceneryPointSet *path = sim.GetFieldServices().SearchMotionPathByTag(words[1].Txt());
            if (path != nullptr) {
                obj->SetMotionPath(path);
                obj->motionPathUseOffset = KxStrToBool(words[2].Txt());
            }
        }
        return KXTRUE;
    case KW_IDANDTAG:
        if (obj != nullptr) {
            int id = 0;
            if (n < 3 || !WzWordToInt(id, words[1].Txt())) {
                return Fail("%s needs a whole-number id and a tag\n", "IDANDTAG");
            }
            obj->kvnId = id;
            obj->name = words[2];
        }
        return KXTRUE;
    case KW_AIRFLAGS:
        if (air != nullptr) {
            int flags = 0;
            unsigned int uflags = 0;
            if (n >= 2 && WzWordToInt(flags, words[1].Txt())) {
                air->airFlag = (uint32_t)flags;
            } else if (n >= 2 && ReadUnsigned(uflags, words[1].Txt())) {
                air->airFlag = uflags;
            } else {
                return Fail("%s needs a whole number\n", "AIRFLAGS");
            }
        }
        return KXTRUE;
    case KW_MPATHPNT:
        if (obj != nullptr) {
            double xyz[3];
            if (n < 4 || !WzWordToDouble(xyz[0], words[1].Txt()) || !WzWordToDouble(xyz[1], words[2].Txt()) || !WzWordToDouble(xyz[2], words[3].Txt())) {
                return Fail("%s needs x, y and z\n", "MPATHPNT");
            }
            obj->motionPathPoint.Append(KxVec3(xyz[0], xyz[1], xyz[2]));
            obj->motionPath = nullptr;
        }
        return KXTRUE;
    case KW_DSABLGND:
        world.DisableGroundFire();
        return KXTRUE;
    case KW_HOMEBASE:
        if (n < 3) {
            wzStderr.Printf("HOMEBASE tag needs 3 arguments. (eg. HOMEBASE CARRIER MAIN_CARRIER or HOMEBASE AIRPORT MISAWA");
            return KXFALSE;
        }
        if (obj != nullptr) {
            obj->SetHomeBaseName(WzSimInfo::StringToBaseType(words[1].Txt()), words[2]);
        }
        return KXTRUE;
    case KW_INITPLYR:
        if (n >= 3) {
            const int kind = WzExistence::StrToType(words[1].Txt());
            int id = 0;
            if (kind < 0 || !WzWordToInt(id, words[2].Txt())) {
                return Fail("%s needs AIR or GND and a whole-number id\n", "INITPLYR");
            }
            sim.SetFirstPlayerKrvIdent((WZEXISTENCETYPE)kind, id);
        }
        return KXTRUE;
    case KW_CANCONTI:
        if (n >= 2) {
            sim.SetCanContinue(KxStrToBool(words[1].Txt()));
        }
        return KXTRUE;
    case KW_SIMTITLE:
        if (n >= 2) {
            sim.SetSimulationTitle(words[1].Txt());
        }
        return KXTRUE;
    case KW_IGNORED:
        break;  // read and dropped
    }
    return KXTRUE;
}

// The flight goes on without a field that cannot be placed (one this installation lacks, say),
// as it goes on without an airplane type it lacks; the user is told, since such a flight
// can be replayed over no ground but not flown.
void FlightFileReader::PlaceField(const char *name, const KxVec3 &pos, const KxAtt3 &att, KXBOOL loadGround, KXBOOL loadAir, unsigned int iffMask)
{
    if (world.AddField(nullptr, name, pos, att, loadGround, loadAir, iffMask) == nullptr) {
        wzStderr.Printf("Cannot place the field %s\n", name);
    }
}

// FIELDNAM name x y z heading pitch bank [ground-object flag [options]]
KXBOOL FlightFileReader::ReadField(const Words &words)
{
    const long n = words.GetN();
    double v[6];
    if (n < 8) {
        return Fail("%s needs a field name, x, y, z, heading, pitch and bank\n", "FIELDNAM");
    }
    for (int i = 0; i < 6; ++i) {
        if (!WzWordToDouble(v[i], words[2 + i].Txt())) {
            return Fail("%s needs a field name, x, y, z, heading, pitch and bank\n", "FIELDNAM");
        }
    }
    const KxVec3 pos(v[0], v[1], v[2]);
    const KxAtt3 att(v[3], v[4], v[5]);
    if (n == 8) {
        PlaceField(words[1].Txt(), pos, att, KXTRUE, KXTRUE, 0xffffffffu);
        return KXTRUE;
    }
    const KXBOOL loadGround = KxStrToBool(words[8].Txt());
    KXBOOL loadAir = KXTRUE;
    KXBOOL groundFire = KXTRUE;
    unsigned int iffMask = 0xffffffffu;
    for (long i = 9; i < n; ++i) {
        const char *option = words[i].Txt();
        if (strncmp(option, "IFF:", 4) == 0) {
            iffMask = 0;
            for (const char *c = option + 4; *c != 0; ++c) {
                if ('0' <= *c && *c <= '9') {
                    iffMask |= 1u << (*c - '0');
                }
            }
        } else if (strncmp(option, "GNDFIRE:", 8) == 0) {
            WzGetBool(groundFire, option + 8);
        } else if (strncmp(option, "LOADAIR:", 8) == 0) {
            WzGetBool(loadAir, option + 8);
        }
    }
    PlaceField(words[1].Txt(), pos, att, loadGround, loadAir, iffMask);
    if (groundFire != KXTRUE) {
        world.DisableGroundFire();
    }
    return KXTRUE;
}

// AIRPLANE type player [SUBST:type ...]
KXBOOL FlightFileReader::ReadAirplane(const Words &words)
{
    const long n = words.GetN();
    air = nullptr;
    gnd = nullptr;
    if (n < 2) {
        return Fail("%s needs a type name\n", "AIRPLANE");
    }
    const KXBOOL isPlayer = n >= 3 ? KxStrToBool(words[2].Txt()) : KXFALSE;
    air = (WzAirplane *)world.AddAirplane(words[1].Txt(), isPlayer, 0);
    for (long i = 3; air == nullptr && i < n; ++i) {
        if (strncmp(words[i].Txt(), "SUBST:", 6) == 0) {
            air = (WzAirplane *)world.AddAirplane(words[i].Txt() + 6, isPlayer, 0);
            if (air != nullptr) {
                air->isSubstitute = KXTRUE;
                air->substitutedIdentifier = words[1];
            }
        }
    }
    if (air == nullptr) {
        wzStderr.Printf("Cannot create an airplane %s\n", words[1].Txt());
    }
    return KXTRUE;
}

// GROUNDOB type [player]
KXBOOL FlightFileReader::ReadGround(const Words &words)
{
    const long n = words.GetN();
    air = nullptr;
    gnd = nullptr;
    if (n < 2) {
        return Fail("%s needs a type name\n", "GROUNDOB");
    }
    const KXBOOL isPlayer = n >= 3 ? KxStrToBool(words[2].Txt()) : KXFALSE;
    gnd = world.AddGround(words[1].Txt(), isPlayer, 0);
    if (gnd == nullptr) {
        wzStderr.Printf("Cannot create a ground object %s\n", words[1].Txt());
    }
    return KXTRUE;
}

KXBOOL FlightFileReader::NextRecordLine(KxString &line, const char *what)
{
    if (in.Gets(line) == nullptr) {
        Fail("the file ends inside the %s\n", what);
        return KXFALSE;
    }
    return KXTRUE;
}

KXBOOL FlightFileReader::ReadRecordLine(double value[], int n, const char *what)
{
    return ReadRecordValues(value, n, what, WzWordToDouble, "a line of the %s holds a word that is not a number\n");
}

KXBOOL FlightFileReader::ReadRecordLine(int value[], int n, const char *what)
{
    return ReadRecordValues(value, n, what, WzWordToInt, "a line of the %s holds a word that is not a whole number\n");
}

template <class T>
KXBOOL FlightFileReader::ReadRecordValues(T value[], int n, const char *what, bool (*parse)(T &, const char *), const char *notParsed)
{
    KxString line;
    if (NextRecordLine(line, what) != KXTRUE) {
        return KXFALSE;
    }
    Words words;
    line.Arguments(words, " \t", "");
    if (words.GetN() < n) {
        return Fail("a line of the %s has too few numbers\n", what);
    }
    for (int i = 0; i < n; ++i) {
        if (!parse(value[i], words[i].Txt())) {
            return Fail(notParsed, what);
        }
    }
    return KXTRUE;
}

// "n h p state h p state ...": blanks, tabs or commas between the words; exactly n turrets.
KXBOOL FlightFileReader::ReadTurretLine(KxArray<WzTurretRecord, 0> &turret, const char *what)
{
    KxString line;
    if (NextRecordLine(line, what) != KXTRUE) {
        return KXFALSE;
    }
    KxArray<KxString, 16> words;
    line.Arguments(words, " \t,", "");
    int count = 0;
    if (words.GetN() < 1 || !WzWordToInt(count, words[0].Txt()) || count < 0) {
        return Fail("a turret line of the %s does not begin with a turret count\n", what);
    }
    if ((words.GetN() - 1) / 3 < count) {
        return Fail("a turret line of the %s has fewer turrets than it announces\n", what);
    }
    turret.Set(count, nullptr);
    for (int i = 0; i < count; ++i) {
        double h = 0.0, p = 0.0;
        int state = 0;
        if (!WzWordToDouble(h, words[1 + 3 * i].Txt()) || !WzWordToDouble(p, words[2 + 3 * i].Txt()) || !WzWordToInt(state, words[3 + 3 * i].Txt())) {
            return Fail("a turret line of the %s holds a word that is not a number\n", what);
        }
        turret[i].h = (float)h;
        turret[i].p = (float)p;
        turret[i].state = state;
    }
    return KXTRUE;
}

// An INTENTIO block: the pilot it makes joins the current airplane's queue, a dogfight
// pilot's G limit becoming the airplane's. Without a current airplane the block is read
// and dropped. A block that makes no pilot (its reader said why) costs the airplane that
// pilot only: the rest of the flight loads. The words after INTENTIO are not read.
KXBOOL FlightFileReader::ReadIntention(const Words &)
{
    WzAutopilot *pilot = WzReadIntention(in);
    if (pilot == nullptr) {
        return KXTRUE;
    }
    if (air == nullptr) {
        WzAutopilot::Delete(pilot);
        return KXTRUE;
    }
    if (pilot->Type() == WzAutopilot::TYPE_DOGFIGHT) {
        air->gLimit = static_cast<const WzDogfight *>(pilot)->gLimit;
    }
    air->AddAutoPilot(pilot);
    return KXTRUE;
}

// EXTENSIO ident [keyword values ...]: the whole line goes to the flight's extension of that
// ident, which the world's registry makes (and the flight registers) when the flight has
// none yet. An ident the registry does not know is skipped without a message; a line the
// extension refuses ends the load.
KXBOOL FlightFileReader::ReadExtension(const Words &words)
{
    if (words.GetN() < 2) {
        return KXTRUE;
    }
    std::shared_ptr<WzSimExtensionBase> ext = sim.GetExtensions().FindExtension(words[1]);
    if (ext == nullptr) {
        ext = world.GetExtensionRegistry().Create(words[1].Txt());
        if (ext == nullptr) {
            return KXTRUE;
        }
        sim.GetExtensions().RegisterExtension(ext);
    }
    if (ext->ProcessCommand(sim, words) != KXOK) {
        wzStderr.Printf("Error from AddOn/Extension\n");
        wzStderr.Printf("%s line %lld\n", in.GetFileName(), in.GetLineNumber());
        return KXFALSE;
    }
    return KXTRUE;
}

// EVTBLOCK: the block goes to the flight's events, which read it up to its end line.
KXBOOL FlightFileReader::ReadEvents(const Words &)
{
    return sim.GetEvents().LoadSimulationEvent(in) == KXOK ? KXTRUE : Fail("%s: the events cannot be read\n", "EVTBLOCK");
}

// NUMRECOR count version, then count records of the version's lines.
KXBOOL FlightFileReader::ReadAirplaneRecords(const Words &words)
{
    const char *what = "airplane records";
    int count = 0, version = 0;
    if (words.GetN() < 3 || !WzWordToInt(count, words[1].Txt()) || !WzWordToInt(version, words[2].Txt())) {
        return Fail("%s needs a record count and a record version\n", "NUMRECOR");
    }
    if (version < 0 || version > 4) {
        return KXTRUE;  // an unknown version: its record lines are read as statements
    }
    WzAirplane *const target = air;
    for (int r = 0; r < count; ++r) {
        double t = 0.0;
        double pose[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 10000.0};
        int list[WZFLIGHTRECORD_NUM_LIST_VALUE] = {};
        if (ReadRecordLine(&t, 1, what) != KXTRUE) {
            return KXFALSE;
        }
        if (ReadRecordLine(pose, version == 0 ? 6 : 7, what) != KXTRUE) {
            return KXFALSE;
        }
        const int nInt = version == 0 ? 10 : (version == 1 ? 15 : 18);
        if (ReadRecordLine(list, nInt, what) != KXTRUE) {
            return KXFALSE;
        }
        WzFlightRecord sample;
        if (version >= 3 && ReadTurretLine(sample.turret, what) != KXTRUE) {
            return KXFALSE;
        }
        if (version == 0) {
            list[8] = list[8] != 0 ? 1 : 0;  // the status bits of the oldest records are one flag
            for (int i = 10; i < WZFLIGHTRECORD_NUM_LIST_VALUE; ++i) {
                list[i] = 0;
            }
        }
        if (version == 3 && list[6] != 0) {
            list[6] = 255;  // smoke was one truth value: every generator
        }
        sample.x = pose[0];
        sample.y = pose[1];
        sample.z = pose[2];
        sample.h = (float)pose[3];
        sample.p = (float)pose[4];
        sample.b = (float)pose[5];
        sample.g = (float)pose[6];
        WzFlightRecordFromList(sample, list);
        if (target != nullptr) {
            target->Record(t, sample, KXTRUE);
        }
    }
    return KXTRUE;
}

// NUMGDREC count version, then count records of the version's lines.
KXBOOL FlightFileReader::ReadGroundRecords(const Words &words)
{
    const char *what = "ground-object records";
    int count = 0, version = 0;
    if (words.GetN() < 3 || !WzWordToInt(count, words[1].Txt()) || !WzWordToInt(version, words[2].Txt())) {
        return Fail("%s needs a record count and a record version\n", "NUMGDREC");
    }
    if (version < 0 || version > 3) {
        return KXTRUE;  // an unknown version: its record lines are read as statements
    }
    WzGround *const target = gnd;
    for (int r = 0; r < count; ++r) {
        double t = 0.0, pose[6] = {}, aim[9] = {};
        int state[2] = {}, extra[6] = {};
        if (ReadRecordLine(&t, 1, what) != KXTRUE) {
            return KXFALSE;
        }
        if (ReadRecordLine(pose, 6, what) != KXTRUE) {
            return KXFALSE;
        }
        if (ReadRecordLine(state, 2, what) != KXTRUE) {
            return KXFALSE;
        }
        if (ReadRecordLine(aim, version == 0 ? 3 : 9, what) != KXTRUE) {
            return KXFALSE;
        }
        if (version == 0) {
            for (int i = 3; i < 9; ++i) {
                aim[i] = aim[i % 3];
            }
        }
        if (version == 3 && ReadRecordLine(extra, 6, what) != KXTRUE) {
            return KXFALSE;
        }
        WzGroundRecord sample;
        if (version >= 2 && ReadTurretLine(sample.turret, what) != KXTRUE) {
            return KXFALSE;
        }
        sample.x = pose[0];
        sample.y = pose[1];
        sample.z = pose[2];
        sample.h = (float)pose[3];
        sample.p = (float)pose[4];
        sample.b = (float)pose[5];
        sample.state = (uint8_t)state[0];
        sample.strength = (uint8_t)state[1];
        for (int i = 0; i < 3; ++i) {
            sample.aaaAim[i] = (float)aim[i];
            sample.samAim[i] = (float)aim[3 + i];
            sample.cannonAim[i] = (float)aim[6 + i];
        }
        sample.steering = (int8_t)(uint8_t)extra[0];
        sample.leftDoor = (uint8_t)extra[1];
        sample.rightDoor = (uint8_t)extra[2];
        sample.rearDoor = (uint8_t)extra[3];
        sample.brake = (uint8_t)extra[4];
        sample.lights = (uint8_t)extra[5];
        if (target != nullptr) {
            target->Record(t, sample, KXTRUE);
        }
    }
    return KXTRUE;
}

// How many flight files are being read inside each other (a field's own file is read while
// the FIELDNAM line that placed the field is). Main thread only, as the world.
class LoadNesting {
public:
    enum { maxDepth = 8 };
    LoadNesting() { ++depth; }
    ~LoadNesting() { --depth; }
    LoadNesting(const LoadNesting &) = delete;
    LoadNesting &operator=(const LoadNesting &) = delete;
    bool TooDeep(void) const { return depth > maxDepth; }

private:
    static int depth;
};
int LoadNesting::depth = 0;

}  // namespace

KXRESULT WzWorld::Load(const wchar_t *fn)
{
    // The flight is read into a simulation of its own, which becomes the world's only when
    // the whole file has been read; until then the flight the world had stays untouched
    // aside, and a file that fails to load leaves the world with it.
    std::unique_ptr<WzSimulation> previous = std::move(simulation);
    simulation.reset(new WzSimulation(this));
    simulation->GetFlightEnvironment().LoadConfigFile(WzGetConfigFile(), KXTRUE);
    if (LoadInternal(fn, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0)) == KXOK) {
        previous.reset();
        simulation->GetRun().PrepareReplaySimulation();  // a flight with records is ready to replay
        return KXOK;
    }
    simulation = std::move(previous);
    return KXERR;
}

KXRESULT WzWorld::LoadInternal(const wchar_t *fn, const KxVec3 &pos, const KxAtt3 &att)
{
    WzSimulation *sim = simulation.get();
    if (sim == nullptr) {
        return KXERR;
    }
    KxFileIO::File file(fn, "r");
    if (file.Fp() == nullptr) {
        return KXERR;
    }
    KxString fileName;
    KxUnicodeToSystemEncoding(fileName, fn);
    // A field's own flight file may place a field, whose own file is read in turn; a field
    // that names itself, or a ring of fields, would read without end.
    LoadNesting nesting;
    if (nesting.TooDeep()) {
        wzStderr.Printf("%s: fields place fields in their own flight files more than %d deep\n", fileName.Txt(), LoadNesting::maxDepth);
        return KXERR;
    }
    KxTextFileInputStream lines(file.Fp());
    WzFlightFileLineSource in(lines, fileName.Txt());
    in.SetEnclosingKeywords(FlightFileReader::Keywords());
    FlightFileReader reader(*this, *sim, in, pos, att);
    if (reader.ReadAll() != KXOK) {
        return KXERR;
    }
    if (lines.LineLost() == KXTRUE || ferror(file.Fp()) != 0) {
        wzStderr.Printf("%s line %lld: the file cannot be read to its end\n", fileName.Txt(), in.GetLineNumber() + 1);
        return KXERR;
    }
    // A file whose MSSNGOAL lines carry only a description sets no goal.
    if (reader.GetMissionGoal().goalFlag != 0) {
        sim->SetMissionGoal(reader.GetMissionGoal());
    }

    // Every airplane of the flight, also those there before this file, is put at its start
    // position when it names one and takes its set-up commands again.
    for (WzAirplane *air = sim->FindNextAirplane(nullptr); air != nullptr; air = sim->FindNextAirplane(air)) {
        if (air->startPos.Strlen() > 0) {
            SettleAirplane(air, air->startPos.Txt());
        }
        air->RecallCommand();
        air->GetAirTrafficInfo().ReconnectAtcAndApproach(sim->GetLookup(), *air);
    }
    sim->GetEvents().PrepareSimulationEvent();
    return KXOK;
}
