/*
 * Holds the characteristics and the running state of a ground object and fills them from text
 * lines of a keyword and its values. LoadProperty feeds a definition file line by line to
 * SendCommand, which finds the keyword's index, pads the words and calls ExecuteKeyword. That
 * reads plain values through the row table, hands turret lines to the turret reader and treats the
 * rest in a switch. CaptureState walks the same table the other way and writes the state as lines
 * that SendCommand accepts. SetPosition and SetAttitude keep the matrix and an owned carrier part
 * in step with the pose.
 */
#include "vehicle/wzgroundproperty.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/wzkeywordtable.h"
#include "app/wzsimulationlookup.h"
#include "app/wzstdio.h"
#include "base/kxmatrix4x4.h"
#include "base/kxstringutil.h"
#include "base/kxtolerance.h"
#include "vehicle/wzdefinitionfile.h"
#include "scenery/wzunit.h"
#include "vehicle/wzaircraftcarrierproperty.h"

// The order is the format: command lines of peers address keywords by index ("*6").
const char *const WzGroundProperty::keyWordSource[] = {
    "POSITION", "ATTITUDE", "HTRADIUS", "STRENGTH", "INITIGUN", "INITISAM", "MAXSPEED", "MAXROTAT", "MINAIMPI", "MAXAIMPI",  // 0
    "IDENTIFY", "AIMROTAT", "AIMPITCH", "GUNRANGE", "SAMRANGE", "MINIDAMG", "ANTIGRND", "CONSTHDG", "CONSTPCH", "CONSTBNK",  // 10
    "HUGROUND", "VORRANGE", "CANRANGE", "INITCANO", "GRNDTYPE", "GAMEOBJE", "AAAMOUNT", "SAMMOUNT", "CANMOUNT", "AAAMAXPI",  // 20
    "AAAMINPI", "SAMMAXPI", "SAMMINPI", "CANMAXPI", "CANMINPI", "CANFLOAT", "STYUPRIT", "NOSHADOW", "USEAIMAT", "ASMTARGT",  // 30
    "TRACKAIR", "TARGTANY", "VISLDAID", "DISTMESR", "SAMRLOAD", "NDBRANGE", "SUBSTNAM", "NMTURRET", "TURRETPO", "TURRETPT",  // 40
    "TURRETHD", "TURRETAM", "TURRETIV", "TURRETNM", "TURRETAR", "TURRETGD", "TURRETCT", "TURRETRG", "TURRETNH", "TURRETNP",  // 50
    "TURRETPW", "TURRETWP", "SPLYFUEL", "SPLYAMMO", "CANMOVON", "CANMOVRG", "USERCTRL", "COCKPITP", "EXCAMERA", "MAXSPDRV",  // 60
    "MANESPD1", "MANESPD2", "MAXACCEL", "MAXAXLRV", "MAXBRAKE", "MANESPD3", "LOOKOFST", "NOGNDCOL", "AAAGUNNR", "SAMGUNNR",  // 70
    "CANGUNNR", "AAAOFFST", "SAMOFFST", "CANOFFST", "AAAPOSIT", "SAMPOSIT", "CANPOSIT", "SYNCAASA", "AAAINTVL", "GUNPRECI",  // 80
    "MSSLTYPE", "RACECHKP",                                                                                                  // 90
    nullptr};

// One list shared by all ground objects. It stays empty until BuildGroundKeyWordList fills it from
// keyWordSource, so a lookup by name needs that call first.
KxKeyWordList WzGroundProperty::keyWordList;

namespace {

// The array has one entry more than numKeyWord, for the closing null. A keyword added without
// raising numKeyWord stops the build here, before the range check in SendCommand could refuse its
// index.
static_assert(sizeof(WzGroundProperty::keyWordSource) / sizeof(WzGroundProperty::keyWordSource[0]) == WzGroundProperty::numKeyWord + 1,
              "92 keywords and the null entry");

// Each value is the index of the same name in keyWordSource, as both count up from 0: KW_IDENTIFY
// is 10, the first entry of the second row. A new keyword goes to the end of both, since one in
// the middle would shift the indices that peers send.
enum {
    KW_POSITION = 0,
    KW_ATTITUDE,
    KW_HTRADIUS,
    KW_STRENGTH,
    KW_INITIGUN,
    KW_INITISAM,
    KW_MAXSPEED,
    KW_MAXROTAT,
    KW_MINAIMPI,
    KW_MAXAIMPI,
    KW_IDENTIFY,
    KW_AIMROTAT,
    KW_AIMPITCH,
    KW_GUNRANGE,
    KW_SAMRANGE,
    KW_MINIDAMG,
    KW_ANTIGRND,
    KW_CONSTHDG,
    KW_CONSTPCH,
    KW_CONSTBNK,
    KW_HUGROUND,
    KW_VORRANGE,
    KW_CANRANGE,
    KW_INITCANO,
    KW_GRNDTYPE,
    KW_GAMEOBJE,
    KW_AAAMOUNT,
    KW_SAMMOUNT,
    KW_CANMOUNT,
    KW_AAAMAXPI,
    KW_AAAMINPI,
    KW_SAMMAXPI,
    KW_SAMMINPI,
    KW_CANMAXPI,
    KW_CANMINPI,
    KW_CANFLOAT,
    KW_STYUPRIT,
    KW_NOSHADOW,
    KW_USEAIMAT,
    KW_ASMTARGT,
    KW_TRACKAIR,
    KW_TARGTANY,
    KW_VISLDAID,
    KW_DISTMESR,
    KW_SAMRLOAD,
    KW_NDBRANGE,
    KW_SUBSTNAM,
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
    KW_TURRETPW,
    KW_TURRETWP,
    KW_SPLYFUEL,
    KW_SPLYAMMO,
    KW_CANMOVON,
    KW_CANMOVRG,
    KW_USERCTRL,
    KW_COCKPITP,
    KW_EXCAMERA,
    KW_MAXSPDRV,
    KW_MANESPD1,
    KW_MANESPD2,
    KW_MAXACCEL,
    KW_MAXAXLRV,
    KW_MAXBRAKE,
    KW_MANESPD3,
    KW_LOOKOFST,
    KW_NOGNDCOL,
    KW_AAAGUNNR,
    KW_SAMGUNNR,
    KW_CANGUNNR,
    KW_AAAOFFST,
    KW_SAMOFFST,
    KW_CANOFFST,
    KW_AAAPOSIT,
    KW_SAMPOSIT,
    KW_CANPOSIT,
    KW_SYNCAASA,
    KW_AAAINTVL,
    KW_GUNPRECI,
    KW_MSSLTYPE,
    KW_RACECHKP
};
// Catches a name missing from or added to only one of the two lists, as the last value must be 91.
// Two names swapped in the middle would still pass, so the order has to be kept by hand.
static_assert(KW_RACECHKP == WzGroundProperty::numKeyWord - 1, "the enumeration follows the table");

// Words after the keyword that a keyword needs at least; 0 checks nothing.
int MinimumWords(int keyword)
{
    // SendCommand compares this with the number of words after the keyword, before anything is
    // read. Keywords that are not listed, such as POSITION, give 0, and a short line of theirs
    // reaches its reader with empty words.
    switch (keyword) {
    case KW_LOOKOFST:
    case KW_AAAGUNNR:
    case KW_SAMGUNNR:
    case KW_CANGUNNR:
    case KW_AAAOFFST:
    case KW_SAMOFFST:
    case KW_CANOFFST:
    case KW_AAAPOSIT:
    case KW_SAMPOSIT:
    case KW_CANPOSIT:
        // One word for each of x, y and z.
        return 3;
    case KW_SAMRLOAD:
        return 2;
    case KW_EXCAMERA:
        // A name, three lengths, three angles and the kind of view.
        return 8;
    case KW_VISLDAID:
    case KW_DISTMESR:
    case KW_SUBSTNAM:
    case KW_SPLYFUEL:
    case KW_SPLYAMMO:
    case KW_CANMOVON:
    case KW_CANMOVRG:
    case KW_MAXSPDRV:
    case KW_MANESPD1:
    case KW_MANESPD2:
    case KW_MAXACCEL:
    case KW_MAXAXLRV:
    case KW_MAXBRAKE:
    case KW_MANESPD3:
    case KW_NOGNDCOL:
    case KW_SYNCAASA:
    case KW_AAAINTVL:
    case KW_GUNPRECI:
    case KW_MSSLTYPE:
    case KW_RACECHKP:
        return 1;
    default:
        return 0;  // the turret lines check their own counts
    }
}

void BuildGroundKeyWordList(void)
{
    // Called for each command that is not blank or a comment, so the list is made only while it is
    // still empty.
    if (WzGroundProperty::keyWordList.GetN() == 0) {
        WzGroundProperty::keyWordList.MakeList(WzGroundProperty::keyWordSource);
    }
}


// Three lengths or three angles, stored only when all are read and finite, so that the
// state lines written later read back.
KXRESULT ReadPoint(KxVec3 &value, const KxString av[])
{
    // The count is fixed at 3 whatever the line held, so av must have three entries from this
    // pointer on. The padding made in SendCommand provides them.
    return WzReadFinitePoint(value, 3, av);
}

KXRESULT ReadAttitude(KxAtt3 &value, const KxString av[])
{
    return WzReadFiniteAttitude(value, 3, av);
}

// The word upper-cased, for the comparisons with fixed choices.
KxString Capitalized(const KxString &word)
{
    // KxCapitalizeWord changes its argument in place, so it works on a copy and the caller's word
    // keeps its case.
    KxString up(word);
    KxCapitalizeWord(up);
    return up;
}

// The index of word among the choices, -1 when it is none of them.
int Choice(const char *word, const char *const choices[], int n)
{
    // The comparison is exact in case, and the position found is used by the callers as an
    // enumeration value or a bit number. The order of a choices array is therefore part of its
    // meaning.
    for (int i = 0; i < n; ++i) {
        if (strcmp(word, choices[i]) == 0) {
            return i;
        }
    }
    return -1;
}

}  // namespace

// The keyword table of the definition file: the lines of the state (CaptureState) first, in
// their order, then the plain values that are only read.
class WzGroundDefinitionRows {
public:
    using Property = WzGroundProperty;
    using Row = WzKeywordRow<Property, KxString, KxString &>;

    // A row with only a behaviour number, such as POSITION with 0 + 1 = 1, is treated by code in
    // CaptureState and ExecuteKeyword. The other rows have number 0 and name a member and its
    // reader; those that also name a writer become state lines. A new plain value needs its name
    // in keyWordSource and in the enumeration as well as a row here.
    static constexpr Row rows[] = {
        {"POSITION", WzBehaviourOfKeyword(KW_POSITION)},
        {"ATTITUDE", WzBehaviourOfKeyword(KW_ATTITUDE)},
        {"STRENGTH", &Property::damageTolerance, WzReadClampedInteger, WzWriteDefinitionInteger},
        {"INITIGUN", &Property::numAaaBullet, WzReadClampedInteger, WzWriteDefinitionInteger},
        {"INITISAM", &Property::numSam, WzReadClampedInteger, WzWriteDefinitionInteger},
        {"INITCANO", &Property::numCannon, WzReadClampedInteger, WzWriteDefinitionInteger},
        // Read, never written.
        {"HTRADIUS", &Property::outsideRadius, WzReadFiniteLength},
        {"MAXSPEED", &Property::maxSpeed, WzReadFiniteSpeed},
        {"MAXROTAT", &Property::maxRotation, WzReadFiniteAngle},
        {"AIMROTAT", &Property::aimRotationSpeed, WzReadFiniteAngle},
        {"AIMPITCH", &Property::aimPitchSpeed, WzReadFiniteAngle},
        {"GUNRANGE", &Property::aaaRange, WzReadFiniteLength},
        {"SAMRANGE", &Property::samRange, WzReadFiniteLength},
        {"MINIDAMG", &Property::minimumDamage, WzReadClampedInteger},
        {"CONSTHDG", &Property::constHeadingRate, WzReadFiniteAngle},
        {"CONSTPCH", &Property::constPitchRate, WzReadFiniteAngle},
        {"CONSTBNK", &Property::constBankRate, WzReadFiniteAngle},
        {"VORRANGE", &Property::vorRange, WzReadFiniteLength},
        {"CANRANGE", &Property::cannonRange, WzReadFiniteLength},
        {"AAAMOUNT", &Property::aaaMountPoint, WzReadFinitePoint},
        {"SAMMOUNT", &Property::samMountPoint, WzReadFinitePoint},
        {"CANMOUNT", &Property::cannonMountPoint, WzReadFinitePoint},
        {"AAAMAXPI", &Property::aaaMaxPitch, WzReadFiniteAngle},
        {"AAAMINPI", &Property::aaaMinPitch, WzReadFiniteAngle},
        {"SAMMAXPI", &Property::samMaxPitch, WzReadFiniteAngle},
        {"SAMMINPI", &Property::samMinPitch, WzReadFiniteAngle},
        {"CANMAXPI", &Property::cannonMaxPitch, WzReadFiniteAngle},
        {"CANMINPI", &Property::cannonMinPitch, WzReadFiniteAngle},
        {"DISTMESR", &Property::hasDme, WzReadBoolean},
        {"NDBRANGE", &Property::ndbRange, WzReadFiniteLength},
        {"CANMOVRG", &Property::canMoveRegion, WzReadClampedInteger},
        {"COCKPITP", &Property::cockpitPosition, WzReadFinitePoint},
        {"MAXSPDRV", &Property::maxSpeedReverse, WzReadFiniteSpeed},
        {"MANESPD1", &Property::minimumManeuvableSpeed, WzReadFiniteSpeed},
        {"MANESPD2", &Property::maxStableSpeed, WzReadFiniteSpeed},
        {"MAXACCEL", &Property::maxAccel, WzReadFiniteSpeed},
        {"MAXAXLRV", &Property::maxAccelReverse, WzReadFiniteSpeed},
        {"MAXBRAKE", &Property::maxBrake, WzReadFiniteSpeed},
        {"MANESPD3", &Property::maxStableSpeedStraight, WzReadFiniteSpeed},
        {"LOOKOFST", &Property::lookAtOffset, WzReadFinitePoint},
        {"NOGNDCOL", &Property::noGroundCollision, WzReadBoolean},
        {"AAAGUNNR", &Property::aaaGunnerPosition, WzReadFinitePoint},
        {"SAMGUNNR", &Property::samGunnerPosition, WzReadFinitePoint},
        {"CANGUNNR", &Property::cannonGunnerPosition, WzReadFinitePoint},
        {"AAAOFFST", &Property::aaaViewOffset, WzReadFinitePoint},
        {"SAMOFFST", &Property::samViewOffset, WzReadFinitePoint},
        {"CANOFFST", &Property::cannonViewOffset, WzReadFinitePoint},
        {"SYNCAASA", &Property::syncAaaSam, WzReadBoolean},
        {"GUNPRECI", &Property::gunPrecision, WzReadFiniteAngle},
        {"RACECHKP", &Property::isRacingCheckPoint, WzReadBoolean},
        {"SUBSTNAM", &Property::substIdName, WzReadWord},
        {"AAAINTVL", &Property::aaaInterval, WzReadPlainNumber},
    };

    // The row of the keyword of this index; null for a keyword that only the switch knows.
    static const Row *Find(int keyword) { return WzFindKeyword(rows, Property::keyWordSource[keyword]); }
};

WzGroundProperty::WzGroundProperty() : WzVehicleProperty()
{
    owner = nullptr;
    InitializeState();
    WzVehicleProperty::InitializeCharacteristic();
    InitializeGroundCharacteristic();
}

WzGroundProperty::~WzGroundProperty() = default;

// Brings a used object back to the defaults the constructor gives, so that a definition can be
// loaded into it afresh.
void WzGroundProperty::Initialize(void)
{
    InitializeState();
    WzVehicleProperty::InitializeCharacteristic();
    InitializeGroundCharacteristic();
    owner = nullptr;
    // Deletes the carrier part that is held, if there is one; pointers to it taken earlier are no
    // longer valid.
    carrierPart.Reset(nullptr);
}

// Sets the values used when a definition file says nothing about them, so it has to run before the
// file is read. Lengths are in metres, angles in radians and speeds in metres per second, as the
// readers of the row table store them.
void WzGroundProperty::InitializeGroundCharacteristic(void)
{
    groundType = WZGROUNDTYPE_STATIC;
    maxSpeed = 0.0;
    maxSpeedReverse = 0.0;
    maxAccel = 0.0;
    maxAccelReverse = 0.0;
    maxBrake = 0.0;
    maxRotation = 0.0;
    constHeadingRate = 0.0;
    constPitchRate = 0.0;
    constBankRate = 0.0;
    minimumManeuvableSpeed = 0.0;
    // Larger than any real speed, so without MANESPD2 and MANESPD3 lines these two set no
    // practical limit.
    maxStableSpeed = 1e32;
    maxStableSpeedStraight = 1e32;
    wheelRadius = 0.3;
    samReloadCount = 0;
    samReloadTime = 0.0;
    aaaInterval = 0.1;
    aaaMinPitch = 0.0;
    // Each weapon can point from level to straight up, 0 to 90 degrees, until a pitch keyword
    // narrows or widens the range.
    aaaMaxPitch = M_PI / 2.0;
    samMinPitch = 0.0;
    samMaxPitch = M_PI / 2.0;
    cannonMinPitch = 0.0;
    cannonMaxPitch = M_PI / 2.0;
    gunPrecision = 0.008726646259971648;  // 0.5°
    canMoveOn = MOVEON_ANYWHERE;
    canMoveRegion = 0;
    userControl = 0;
    // With all bits clear the object counts as a game object, because that flag is kept in the
    // negative as FLAG_NONGAMEOBJECT.
    gndFlags = 0;
    visualLandingAid = LANDINGAID_NONE;
    noGroundCollision = KXFALSE;
    bulletSpeed = 1700.0;
    aaaRange = 0.0;
    cannonRange = 0.0;
    samRange = 0.0;
    aimRotationSpeed = 0.0;
    aimPitchSpeed = 0.0;
    aaaMountPoint = KxVec3(0.0, 2.0, 0.0);
    aaaGunnerPosition = KxVec3(0.0, 3.0, 0.0);
    aaaViewOffset = KxVec3(0.0, 0.0, 0.0);
    // Both entries have a default although the count below is 0. The first AAAPOSIT line
    // overwrites entry 0 and makes the count 1; the missile and cannon tables work the same way.
    aaaPosition[0] = KxVec3(0.0, 0.0, 10.0);
    aaaPosition[1] = KxVec3(0.0, 0.0, 0.0);
    numAaaPosition = 0;
    samMountPoint = KxVec3(0.0, 2.0, 0.0);
    samGunnerPosition = KxVec3(0.0, 2.0, 0.0);
    samViewOffset = KxVec3(0.0, 0.0, 0.0);
    samPosition[0] = KxVec3(1.0, 0.0, 3.0);
    samPosition[1] = KxVec3(-1.0, 0.0, 3.0);
    numSamPosition = 0;
    cannonMountPoint = KxVec3(0.0, 2.0, 0.0);
    cannonGunnerPosition = KxVec3(0.0, 2.0, 0.0);
    cannonViewOffset = KxVec3(0.0, 0.0, 0.0);
    cannonPosition[0] = KxVec3(0.0, 0.0, 10.0);
    cannonPosition[1] = KxVec3(0.0, 0.0, 0.0);
    numCannonPosition = 0;
    missileType = WZWEAPON_AIM9;
    syncAaaSam = KXFALSE;
    aimAtPoint = KxVec3(0.0, 0.0, 0.0);
    vorRange = 0.0;
    ndbRange = 0.0;
    hasDme = KXFALSE;
    minimumDamage = 0;
}

// Resets what changes while the object is in use and leaves the ground characteristics alone.
// CopyState also starts with it, so a member it does not copy ends with the value given here.
void WzGroundProperty::InitializeState(void)
{
    WzVehicleProperty::InitializeState();
    gndState = WZGNDALIVE;
    weaponOfChoice = WZWEAPON_NULL;
    // These loads hold until INITISAM, INITIGUN or INITCANO lines replace them, so a definition
    // without those lines gives 8 missiles, 3000 rounds and no cannon shells.
    numSam = 8;
    numAaaBullet = 3000;
    numCannon = 0;
    aaaFireTimer = 0.0;
    cannonFireTimer = 0.0;
    firingAaa = KXFALSE;
    firingSam = KXFALSE;
    firingCannon = KXFALSE;
    velocity = KxVec3(0.0, 0.0, 0.0);
    rotation = 0.0;
    drifting = KXFALSE;
    isStatic = KXTRUE;
    nextMissileTime = 0.0;
    // Stays 0 until a SAMRLOAD line sets it to the size of a full load.
    samLeftInLoad = 0;
    aaaAim = KxAtt3(0.0, 0.0, 0.0);
    samAim = KxAtt3(0.0, 0.0, 0.0);
    cannonAim = KxAtt3(0.0, 0.0, 0.0);
    airTarget = nullptr;
    groundTarget = nullptr;
    lights = 0;
    whoIsInControl = WZCONTROLLER_DEFAULT;
    leftDoor = rightDoor = rearDoor = 0.0;
    leftDoorCommand = rightDoorCommand = rearDoorCommand = 0.0;
    steering = accel = reverse = brake = desiredSpeed = 0.0;
    aimPitchInput = aimHeadingInput = 0.0;
    wheelAngle = 0.0;
    ownerGroundPoint = KxVec3(0.0, 0.0, 0.0);
    // The normal of level ground, which keeps it a unit vector from the start.
    ownerGroundNormal = KxVec3(0.0, 1.0, 0.0);
    piggyBack = KXFALSE;
}

KXBOOL WzGroundProperty::IsAlive(void) const
{
    // Both conditions are needed: an object marked WZGNDDEAD is not alive whatever strength is
    // left, and one whose strength has reached 0 is not alive even before its state is changed.
    return (gndState != WZGNDDEAD && damageTolerance > 0) ? KXTRUE : KXFALSE;
}

KXBOOL WzGroundProperty::IsActive(void) const
{
    return IsAlive();
}

// Writes the state as command lines in the order of the row table, replacing what the array held.
// Sending the lines to another object through SendCommand gives it the same values, up to the
// rounding of the text.
void WzGroundProperty::CaptureState(KxArray<KxString> &state) const
{
    state.CleanUp();
    KxString line;
    for (const WzGroundDefinitionRows::Row &row : WzGroundDefinitionRows::rows) {
        // Emptied for each row, because a row that writes nothing is recognised below by its empty
        // line.
        line.Set("");
        if (row.GetBehaviour() == WzBehaviourOfKeyword(KW_POSITION)) {
            // Position and attitude have no member and writer in their rows, since reading them
            // must go through the setters; their text is made here. Lengths keep two decimals, so
            // 12.346 goes out as "12.35m".
            WzWriteDefinitionPoint(line, "POSITION", position);
        } else if (row.GetBehaviour() == WzBehaviourOfKeyword(KW_ATTITUDE)) {
            // Two decimals of a radian are steps of about 0.57 degrees: a heading of 1.5708 is
            // written as "1.57rad".
            line.Printf("ATTITUDE %.2lfrad %.2lfrad %.2lfrad", attitude.h(), attitude.p(), attitude.b());
        } else {
            row.Write(*this, line);
        }
        // Rows that are only read have left the line empty and add nothing to the state.
        if (line.Strlen() > 0) {
            state.AppendItem(line);
        }
    }
}

// Carries out one line, from a definition file or from a command. Null, blank and '#' lines are
// accepted and do nothing; an unknown keyword, too few words or a bad value print the whole line
// and give KXERR.
KXRESULT WzGroundProperty::SendCommand(const char *command)
{
    if (command == nullptr || command[0] == '#') {
        return KXOK;
    }
    // The whole line is split, however long it is.
    const KxString line(command);
    KxArray<KxString, 16> words;  // inline: a command of a usual length is split without a heap call
    line.Arguments(words, " \t", ",");
    const int ac = (int)words.GetN();
    if (ac <= 0) {
        return KXOK;
    }

    // Has to come before GetId below, which finds nothing in an empty list.
    BuildGroundKeyWordList();
    long index = -1;
    // A keyword can be given by index instead of by name: "*6" has the same effect as "MAXSPEED".
    if (words[0].Txt()[0] == '*') {
        char *end = nullptr;
        index = strtol(words[0].Txt() + 1, &end, 10);
        if (end == words[0].Txt() + 1) {
            index = 0;  // "*" alone reads as index 0, as strtol gives it
        }
    } else {
        index = keyWordList.GetId(words[0].Txt());
    }
    // Guards the table accesses below against unknown names and against numbers outside 0 to 91,
    // such as "*92" or "*-1".
    if (index < 0 || index >= numKeyWord) {
        wzStderr.Printf("Error:%s\n", command);
        return KXERR;
    }
    // Words past the line read as empty words; the keyword's own name stands first, so
    // that a line addressed by index reads as the named one.
    KxArray<KxString, 24> av;
    // Nine spare entries keep the fixed positions used by ExecuteKeyword inside the array even
    // when the keyword stands alone. With ac = 1 there are 10 entries, so av[8], the last one
    // EXCAMERA uses, exists.
    if (av.Alloc(ac + 9, KXFALSE) != KXOK) {
        return KXERR;
    }
    for (int i = 0; i < ac + 9; ++i) {
        av[i].Set(i < ac ? words[i].Txt() : "");
    }
    av[0].Set(keyWordSource[index]);
    // ac counts the keyword too, hence the 1 taken off. "LOOKOFST 0m 1m" has ac = 3, and 2 words
    // are fewer than the 3 needed, so it is refused before any member changes.
    if (ac - 1 < MinimumWords((int)index) || ExecuteKeyword((int)index, ac, av.GetArray()) != KXOK) {
        wzStderr.Printf("Error:%s\n", command);
        return KXERR;
    }
    return KXOK;
}

// One keyword's action on its words (av[0] is the keyword; av holds at least nine more,
// empty past the line). KXERR: a bad value.
KXRESULT WzGroundProperty::ExecuteKeyword(int keyword, int ac, const KxString av[])
{
    // A plain value is read into its member by the reader its row names (from words that
    // run on past the line as empty words), a turret line by the turret reader; the switch
    // below holds the keywords with behaviour of their own.
    const WzGroundDefinitionRows::Row *row = WzGroundDefinitionRows::Find(keyword);
    if (row != nullptr && row->GetBehaviour() == 0) {
        // av has ac + 9 entries, and ac + 8 of them follow the keyword. The count therefore
        // includes the empty padding, and a reader's own test for a missing word does not fail
        // here; MinimumWords is what refuses short lines.
        return row->Read(*this, ac + 8, av + 1);
    }
    // Tested after the rows and before the switch, which has no case for turret keywords and would
    // refuse them in its default.
    if (IsTurretKeyword(keyWordSource[keyword]) == KXTRUE) {
        return ReadTurretLine(ac, av, KXTRUE);
    }

    // Valid even when the line has no value, as it then points to an empty word.
    const char *w1 = av[1].Txt();
    auto unit = [&](double &value, KXRESULT (*reader)(double &, const char *)) { return WzReadFiniteValue(value, w1, reader); };
    auto angle = [&](double &value) { return unit(value, WzGetAngle); };
    // Sets the bit for TRUE and clears it for FALSE, leaving the other bits alone. A word that is
    // neither gives KXERR and changes nothing.
    auto flag = [&](unsigned int bit) {
        KXBOOL b = KXFALSE;
        if (WzGetBool(b, w1) != KXOK) {
            return KXERR;
        }
        gndFlags = (b == KXTRUE ? (gndFlags | bit) : (gndFlags & ~bit));
        return KXOK;
    };
    auto point = [&](KxVec3 &value) { return ReadPoint(value, av + 1); };
    // Fills the next free entry of a weapon's table, so the order of the lines in the file decides
    // which muzzle is 0 and which is 1. A third line for the same weapon is refused, which keeps
    // count within the two entries.
    auto nextPosition = [&](KxVec3 *table, int &count) {
        if (count < 0) {
            count = 0;
        }
        if (count >= 2) {
            return KXERR;  // two muzzles at most
        }
        return ReadPoint(table[count++], av + 1);
    };

    switch (keyword) {
    case KW_POSITION: {
        // Read into a local and passed to SetPosition, because writing the member directly would
        // leave the matrix and the carrier part at the old place.
        KxVec3 pos;
        if (ReadPoint(pos, av + 1) != KXOK) {
            return KXERR;
        }
        SetPosition(pos);
        return KXOK;
    }
    case KW_ATTITUDE: {
        KxAtt3 att;
        if (ReadAttitude(att, av + 1) != KXOK) {
            return KXERR;
        }
        SetAttitude(att);
        return KXOK;
    }
    // One line sets the same limit for gun, missile and cannon. The order in the file matters: an
    // AAAMINPI line after MINAIMPI changes the gun alone, while one before it is overwritten.
    case KW_MINAIMPI:
    case KW_MAXAIMPI: {
        double a = 0.0;
        if (angle(a) != KXOK) {
            return KXERR;
        }
        (keyword == KW_MINAIMPI ? aaaMinPitch : aaaMaxPitch) = a;
        (keyword == KW_MINAIMPI ? samMinPitch : samMaxPitch) = a;
        (keyword == KW_MINAIMPI ? cannonMinPitch : cannonMaxPitch) = a;
        return KXOK;
    }
    case KW_IDENTIFY: {
        SetIdentifierFromWord(w1);
        return KXOK;
    }
    case KW_ANTIGRND:
        return flag(FLAG_ANTIGROUND);
    case KW_HUGROUND:
        return flag(FLAG_HUGGROUND);
    case KW_GRNDTYPE: {
        static const char *const kinds[] = {"STATIC", "VEHICLE", "TANK", "SHIP", "NAVYSHIP"};
        const int k = Choice(Capitalized(av[1]).Txt(), kinds, 5);
        if (k < 0) {
            return KXERR;
        }
        // The position in kinds is taken as the enumeration value, so the array must follow the
        // order of WZGROUNDTYPE: TANK gives 2.
        groundType = (WZGROUNDTYPE)k;
        return KXOK;
    }
    case KW_GAMEOBJE: {
        KXBOOL b = KXFALSE;
        if (WzGetBool(b, w1) != KXOK) {
            return KXERR;
        }
        // The flag has the opposite sense to the keyword, so TRUE clears it and FALSE sets it; the
        // flag helper above cannot be used.
        gndFlags = (b == KXTRUE ? (gndFlags & ~(unsigned int)FLAG_NONGAMEOBJECT) : (gndFlags | FLAG_NONGAMEOBJECT));
        return KXOK;
    }
    case KW_CANFLOAT:
        return flag(FLAG_CANFLOAT);
    case KW_STYUPRIT:
        return flag(FLAG_STAYUPRIGHT);
    case KW_NOSHADOW:
        return flag(FLAG_NOSHADOW);
    case KW_USEAIMAT:
        gndFlags |= FLAG_USEAIMAT;
        return point(aimAtPoint);
    // The keyword alone sets the bit, here and in the next two cases; words after it are not read.
    case KW_ASMTARGT:
        gndFlags |= FLAG_ASMTARGET;
        return KXOK;
    case KW_TRACKAIR:
        gndFlags |= FLAG_TRACKAIRTARGET;
        return KXOK;
    case KW_TARGTANY:
        gndFlags |= FLAG_TARGETANY;
        return KXOK;
    case KW_VISLDAID: {
        static const char *const aids[] = {"NONE", "PAPI", "VASI"};
        const int k = Choice(Capitalized(av[1]).Txt(), aids, 3);
        if (k < 0) {
            return KXERR;
        }
        // Stored as the position in aids, so PAPI gives 1. The LANDINGAID values have to keep this
        // order.
        visualLandingAid = k;
        return KXOK;
    }
    case KW_SAMRLOAD:
        samReloadCount = KxStrToIntClamped(av[1].Txt());
        samReloadTime = strtod(av[2].Txt(), nullptr);
        // The launcher starts with a full load, so the reload time does not apply before the first
        // samReloadCount missiles.
        samLeftInLoad = samReloadCount;
        return KXOK;
    case KW_SPLYFUEL:
        return flag(FLAG_SUPPLYFUEL);
    case KW_SPLYAMMO:
        return flag(FLAG_SUPPLYAMMO);
    case KW_CANMOVON: {
        static const char *const areas[] = {"ANYWHERE", "WATER", "GROUND", "PAVED", "REGION"};
        const int k = Choice(Capitalized(av[1]).Txt(), areas, 5);
        if (k < 0) {
            return KXERR;
        }
        // The position in areas is the value compared with the MOVEON constants, which must keep
        // the same order.
        canMoveOn = k;
        return KXOK;
    }
    case KW_USERCTRL: {
        static const char *const controls[] = {"DRIVE", "GUN", "CANNON", "SAM", "ATM"};
        // Each line replaces the whole set rather than adding to an earlier one. The bit number is
        // the place in controls: "USERCTRL DRIVE SAM" gives 1 | 8 = 9.
        userControl = 0;
        // Stops at ac, so the empty padding is not looked at. NONE drops what the line has set so
        // far and ends it, and a word that is not in the list is passed over.
        for (int i = 1; i < ac; ++i) {
            const KxString word = Capitalized(av[i]);
            if (strcmp(word.Txt(), "NONE") == 0) {
                userControl = 0;
                break;
            }
            const int k = Choice(word.Txt(), controls, 5);
            if (k >= 0) {
                userControl |= (1u << k);
            }
        }
        return KXOK;
    }
    case KW_EXCAMERA: {
        static const char *const kinds[] = {"INSIDE", "OUTSIDE", "CABIN"};
        WzAdditionalViewpoint view;
        view.name = av[1];
        // The kind is matched in upper case as written, and its place in the list is the number
        // stored, so CABIN gives 2.
        const int k = Choice(av[8].Txt(), kinds, 3);
        // The name is av[1], the position av[2] to av[4], the attitude av[5] to av[7] and the kind
        // av[8]. The view is built in a local and appended only when all parts are good, so a bad
        // line leaves the list as it was.
        if (ReadPoint(view.position, av + 2) != KXOK || ReadAttitude(view.attitude, av + 5) != KXOK || k < 0) {
            return KXERR;
        }
        view.kind = k;
        return additionalView.AppendItem(view);
    }
    case KW_AAAPOSIT:
        return nextPosition(aaaPosition, numAaaPosition);
    case KW_SAMPOSIT:
        return nextPosition(samPosition, numSamPosition);
    case KW_CANPOSIT:
        return nextPosition(cannonPosition, numCannonPosition);
    case KW_MSSLTYPE: {
        const WZWEAPONTYPE kind = WzGetWeaponTypeByString(w1);
        // WZWEAPON_NULL stands for a name that is no weapon; the missile type set before is then
        // kept.
        if (kind == WZWEAPON_NULL) {
            return KXERR;
        }
        missileType = kind;
        return KXOK;
    }
    default:
        return KXERR;
    }
}

KXRESULT WzGroundProperty::LoadProperty(const wchar_t *path, KxWString &carrierFile)
{
    // Cleared before the file is opened, so that a file that cannot be read does not leave the
    // caller with the name from an earlier load.
    carrierFile.Set(L"");
    return WzReadDefinitionFile(path, [&](KxTextInputStream &in, const char *name) { return LoadProperty(in, name, carrierFile); });
}

// Reads lines until the text ends or one is refused. It does not reset the object first, so values
// that no line mentions stay as they are, and after KXERR the lines before the bad one have
// already taken effect.
KXRESULT WzGroundProperty::LoadProperty(KxTextInputStream &in, const char *sourceName, KxWString &carrierFile)
{
    carrierFile.Set(L"");
    KxString line;
    long lineNumber = 0;
    while (in.Gets(line) != nullptr) {
        ++lineNumber;
        const char *text = line.Txt();
        // CARRIER is not in the keyword table, and SendCommand would refuse it. The name is only
        // handed back; loading the carrier part is a separate call to LoadAircraftCarrierProperty.
        if (strncmp(text, "CARRIER", 7) == 0) {
            KxArray<KxString> words;
            line.Arguments(words, " \t", ",");
            if (words.GetN() >= 2) {
                carrierFile.SetUTF8String(words[1].Txt());
            }
            continue;
        }
        if (SendCommand(text) != KXOK) {
            // SendCommand has already printed the text of the line; this adds where it stands.
            wzStderr.Printf("%s line %ld\n", sourceName, lineNumber);
            return KXERR;
        }
    }
    return KXOK;
}

// Takes over the running state of another object, while the ground characteristics and the carrier
// part stay this object's own.
void WzGroundProperty::CopyState(const WzGroundProperty &other)
{
    InitializeState();
    gndState = other.gndState;
    // Pose and both matrices are copied together, so they agree without a call to RemakeMatrix.
    position = other.position;
    attitude = other.attitude;
    matrix = other.matrix;
    inverseMatrix = other.inverseMatrix;
    damageTolerance = other.damageTolerance;
    numSam = other.numSam;
    numAaaBullet = other.numAaaBullet;
    numCannon = other.numCannon;
    aaaFireTimer = other.aaaFireTimer;
    cannonFireTimer = other.cannonFireTimer;
    firingAaa = other.firingAaa;
    firingCannon = other.firingCannon;
    velocity = other.velocity;
    rotation = other.rotation;
    isStatic = other.isStatic;
    nextMissileTime = other.nextMissileTime;
    samLeftInLoad = other.samLeftInLoad;
    aaaAim = other.aaaAim;
    samAim = other.samAim;
    cannonAim = other.cannonAim;
    if (&turretState != &other.turretState) {
        turretState = other.turretState;
        savedTurretState = other.savedTurretState;
    }
    airTarget = other.airTarget;
    groundTarget = other.groundTarget;
    lights = other.lights;
    whoIsInControl = other.whoIsInControl;
    leftDoor = other.leftDoor;
    rightDoor = other.rightDoor;
    rearDoor = other.rearDoor;
    leftDoorCommand = other.leftDoorCommand;
    rightDoorCommand = other.rightDoorCommand;
    rearDoorCommand = other.rearDoorCommand;
    steering = other.steering;
    accel = other.accel;
    reverse = other.reverse;
    brake = other.brake;
    desiredSpeed = other.desiredSpeed;
    wheelAngle = other.wheelAngle;
}

void WzGroundProperty::SetPosition(const KxVec3 &pos)
{
    SetPositionAndAttitude(pos, attitude);
}

void WzGroundProperty::SetAttitude(const KxAtt3 &att)
{
    SetPositionAndAttitude(position, att);
}

// The one place where the setters change the pose: the members, the matrix and what stands on a
// carrier move together.
void WzGroundProperty::SetPositionAndAttitude(const KxVec3 &pos, const KxAtt3 &att)
{
    // Taken before RemakeMatrix overwrites it, as the carrier part needs both the old and the new
    // matrix to move its cargo along.
    const KxMatrix4x4 previousMatrix = matrix;
    position = pos;
    attitude = att;
    RemakeMatrix();
    if (carrierPart.Get() != nullptr) {
        carrierPart.Get()->MoveCargoAndILS(matrix, previousMatrix, 0.0);
    }
}

// The new part is loaded completely before it is installed. When loading fails it is deleted, and
// the part held before stays in place.
KXRESULT WzGroundProperty::LoadAircraftCarrierProperty(const wchar_t *baseDir, const wchar_t *carrierFile)
{
    WzAircraftCarrierProperty *part = new WzAircraftCarrierProperty;
    if (part->LoadAircraftCarrier(baseDir, carrierFile) != KXOK) {
        delete part;
        return KXERR;
    }
    SetAircraftCarrierProperty(part);
    return KXOK;
}

// Takes ownership of part and deletes the one held before, so the caller must not delete it. Null
// only removes the held part.
void WzGroundProperty::SetAircraftCarrierProperty(WzAircraftCarrierProperty *part)
{
    carrierPart.Reset(part);
    if (part != nullptr) {
        // The part refers back to the object that carries it, so it is told its owner whenever it
        // is installed.
        part->SetOwner(this);
    }
}

void WzGroundProperty::CleanUpAircraftCarrierProperty(void)
{
    carrierPart.Reset(nullptr);
}

// Assignment does not share or copy the part, as two owners would both delete it. The object
// assigned to drops its own part and ends with none; assigning to itself changes nothing.
WzOwnedAircraftCarrierProperty &WzOwnedAircraftCarrierProperty::operator=(const WzOwnedAircraftCarrierProperty &other)
{
    if (&other != this) {
        Reset(nullptr);
    }
    return *this;
}

WzOwnedAircraftCarrierProperty::~WzOwnedAircraftCarrierProperty()
{
    delete part;
}

// Gives the part up without deleting it, and the caller becomes responsible for it. The member is
// set to null so that the destructor does not delete it too.
WzAircraftCarrierProperty *WzOwnedAircraftCarrierProperty::Release(void)
{
    WzAircraftCarrierProperty *held = part;
    part = nullptr;
    return held;
}

void WzOwnedAircraftCarrierProperty::Reset(WzAircraftCarrierProperty *newPart)
{
    // Without this test, passing the part already held would delete it and then keep the dangling
    // pointer.
    if (newPart != part) {
        delete part;
        part = newPart;
    }
}

// The result is in the object's own coordinates, as the matrix is not applied. The chosen weapon
// decides the place, and a choice other than gun or the two missiles gives the cockpit.
KxVec3 WzGroundProperty::GetUserViewPoint(void) const
{
    KxVec3 offset;
    if (weaponOfChoice == WZWEAPON_GUN) {
        // Only the offset turns with the aim; the gunner's position is a fixed point about which
        // the view swings.
        aaaAim.Mul(offset, aaaViewOffset);
        return aaaGunnerPosition + offset;
    }
    if (weaponOfChoice == WZWEAPON_AIM9 || weaponOfChoice == WZWEAPON_AGM65) {
        samAim.Mul(offset, samViewOffset);
        return samGunnerPosition + offset;
    }
    return cockpitPosition;
}

// Writes pairs of a weapon type and its count, leaving out a weapon that has run out. The default
// load gives WZWEAPON_GUN, 3000, WZWEAPON_AIM9, 8.
void WzGroundProperty::GetWeaponConfig(KxArray<int, 64> &config) const
{
    config.CleanUp();
    if (numAaaBullet > 0) {
        config.AppendItem(WZWEAPON_GUN);
        config.AppendItem(numAaaBullet);
    }
    if (numSam > 0) {
        config.AppendItem(WZWEAPON_AIM9);
        config.AppendItem(numSam);
    }
}

double WzGroundProperty::GetSAMRadarAngle(void) const
{
    // 30 degrees, the same for all ground objects.
    return M_PI / 6.0;
}

unsigned int WzGroundProperty::GetAirTargetKey(const WzSimulationLookup &sim) const
{
    // Without a target the answer is the null key, and the lookup is not asked about a null
    // pointer.
    return airTarget != nullptr ? sim.GetSearchKey(airTarget) : (unsigned int)WzSimulationLookup::nullSearchKey;
}

double WzGroundProperty::GetTimeBeforeNextMissileCanBeShot(const double &time) const
{
    // With the next missile due at 12.0, a time of 10.5 gives 1.5, and a time of 13.0 gives 0
    // rather than a negative wait.
    const double left = nextMissileTime - time;
    return left > 0.0 ? left : 0.0;
}

// The lowest index wins when the pilot controls several turrets, so the position and direction
// below speak of the same one. Returns -1 when there is none.
int WzGroundProperty::FirstPilotControlledTurret(void) const
{
    for (int i = 0; i < GetNumTurret(); ++i) {
        if (turretProp[i].controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT) {
            return i;
        }
    }
    return -1;
}

KXBOOL WzGroundProperty::GetFirstPilotControlledTurretPosition(KxVec3 &pos) const
{
    const int i = FirstPilotControlledTurret();
    if (i < 0) {
        return KXFALSE;
    }
    // The last argument 1.0 treats the value as a point, so the object's position is added as well
    // as its rotation. When there is no such turret, pos is left unset and the answer is KXFALSE.
    matrix.Mul(pos, turretProp[i].position, 1.0);
    return KXTRUE;
}

KXBOOL WzGroundProperty::GetFirstPilotControlledTurretDirection(KxVec3 &dir) const
{
    const int i = FirstPilotControlledTurret();
    if (i < 0) {
        return KXFALSE;
    }
    // The direction is built from the inside out: the turret's present heading and pitch, then the
    // attitude of its mounting, then the object's matrix. Another order would give a wrong
    // direction once the mounting or the object is tilted.
    const KxAtt3 aim(turretState[i].heading, turretState[i].pitch, 0.0);
    KxVec3 v = aim.GetForwardVector();
    turretProp[i].attitude.Mul(v, v);
    // The 0.0 treats v as a direction: it is rotated, but the object's position is not added.
    matrix.Mul(dir, v, 0.0);
    return KXTRUE;
}
