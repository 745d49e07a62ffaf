/*
 * Holds what every vehicle shares and runs its turrets from definition text to network payload.
 * NMTURRET sizes the turret arrays through SetNumTurret, and the other turret lines then fill one
 * property entry each, so the count has to come first. While running, the pilot setters write aim
 * angles and MoveTurretGunner drives the gunner turrets, then TurnTurrets brings the actual angles
 * toward the aim. Property i and state i describe the same turret, and most methods walk both
 * arrays with one index. TurretStateChanged, EncodeTurretState and SaveTurretState serve sending,
 * while DecodeTurretState and ReadbackTurretRecord overwrite the states from a peer or a record.
 */
#include "vehicle/wzvehicleproperty.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/wzflightrecord.h"
#include "app/wzpacketfield.h"
#include "base/kxpacketreader.h"
#include "base/kxpacketwriter.h"
#include "base/kxprintf.h"
#include "base/kxstringutil.h"
#include "base/kxtolerance.h"
#include "scenery/wzunit.h"

namespace {

// A turret payload: its header, then one record for each of at most 29 turrets (244 bytes).
enum { turretHeaderSize = 12, turretRecordSize = 8, turretPayloadSize = turretHeaderSize + 29 * turretRecordSize, maxNumTurret = 64 };

// Words at least, keyword included, of each turret line.
struct TurretKeyword {
    const char *keyword;
    int minWords;
    // A line with such a keyword is rejected unless the caller says the file is a ground file.
    bool groundOnly;
};
// The minimum counts are what let ReadTurretLine index its words without further checks. TURRETPO
// needs 8: the keyword, the turret index, three position words and three attitude words. A keyword
// added here also needs a branch in ReadTurretLine, which otherwise accepts the line and does
// nothing with it.
const TurretKeyword turretKeyword[] = {
    {"NMTURRET", 2, false}, {"TURRETPO", 8, false}, {"TURRETPT", 5, false}, {"TURRETHD", 5, false}, {"TURRETAM", 3, false},
    {"TURRETIV", 3, false}, {"TURRETNM", 3, false}, {"TURRETAR", 2, false}, {"TURRETGD", 2, false}, {"TURRETCT", 3, false},
    {"TURRETRG", 3, false}, {"TURRETNH", 3, false}, {"TURRETNP", 3, false}, {"TURRETPW", 3, true},  {"TURRETWP", 3, true},
};

// A whole decimal integer word.
bool ReadInteger(int &value, const char *word)
{
    char *end = nullptr;
    const long v = strtol(word, &end, 10);
    // An empty word leaves end at its start, and "12x" leaves it at the x, so both are refused.
    // The lower bound also refuses -2147483648. On failure value keeps what it had.
    if (end == word || *end != 0 || v < -2147483647L || v > 2147483647L) {
        return false;
    }
    value = (int)v;
    return true;
}

// Stops at the first bad angle, when earlier entries and perhaps the bad one are already written.
// The caller therefore passes a scratch array and copies from it only on success.
bool ReadAngles(double *value, int n, const KxString av[])
{
    for (int i = 0; i < n; ++i) {
        if (WzGetAngle(value[i], av[i].Txt()) != KXOK || !std::isfinite(value[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

WzVehicleProperty::WzVehicleProperty()
{
    // Several members have no initializer in the class, so these two calls give them their first
    // values.
    InitializeState();
    InitializeCharacteristic();
}

WzVehicleProperty::~WzVehicleProperty() = default;

void WzVehicleProperty::InitializeCharacteristic(void)
{
    identifier.Set("");
    substIdName.Set("");
    outsideRadius = 10.0;
    cockpitPosition = KxVec3(0.0, 2.0, 5.0);
    lookAtOffset = KxVec3(0.0, 0.0, 0.0);
    defaultZoom = 1.0;
    additionalView.CleanUp();
    turretProp.CleanUp();
    hasAntiAirTurret = KXFALSE;
    hasAntiGroundTurret = KXFALSE;
    hasPilotControlledTurret = KXFALSE;
    hasGunnerControlledTurret = KXFALSE;
    isRacingCheckPoint = KXFALSE;
}

void WzVehicleProperty::InitializeState(void)
{
    position = KxVec3(0.0, 0.0, 0.0);
    attitude = KxAtt3(0.0, 0.0, 0.0);
    matrix = KxMatrix4x4();
    inverseMatrix = KxMatrix4x4();
    // Resets each state in place and keeps the number of turrets, which only SetNumTurret changes.
    for (WzRotatingTurretState &state : turretState) {
        state.Initialize();
    }
    // With nothing saved, TurretStateChanged reports a change for a vehicle that has turrets until
    // SaveTurretState runs again.
    savedTurretState.CleanUp();
    gunnerFirePermission = KXTRUE;
    damageTolerance = 10;
    onThisCarrier = nullptr;
}

const WzAdditionalViewpoint *WzVehicleProperty::GetAdditionalView(int index) const
{
    return (index >= 0 && index < additionalView.GetN()) ? &additionalView[index] : nullptr;
}

void WzMakeVehicleIdentifier(KxString &id, const char *word)
{
    id.Set(word);
    // Each replacement is one character for one, so the length stays fixed during the loop. For
    // example, the word f-16 "c" becomes F-16__C_ once the capitals are made.
    for (long i = 0; i < id.Strlen(); ++i) {
        const char c = id.Txt()[i];
        if (c == ' ' || c == '\t' || c == '"') {
            id.Set(i, '_');
        }
    }
    KxCapitalizeWord(id);
}

void WzVehicleProperty::SetIdentifierFromWord(const char *word)
{
    WzMakeVehicleIdentifier(identifier, word);
}

void WzVehicleProperty::RemakeMatrix(void)
{
    // Both matrices start afresh, otherwise the new placement would be added to the previous one.
    // Call this after changing position or attitude, since MoveTurretGunner hands inverseMatrix to
    // the gunners.
    matrix = KxMatrix4x4();
    matrix.Translate(position);
    matrix.Rotate(attitude);
    inverseMatrix = KxMatrix4x4();
    inverseMatrix.MultiplyInverse(position, attitude);
}

// Sizes both arrays together so that one index is valid in each. Earlier turret settings and
// states are reset, so a second NMTURRET line discards the turret lines read before it.
void WzVehicleProperty::SetNumTurret(int n)
{
    turretProp.Alloc(n, KXFALSE);
    turretState.Alloc(n, KXFALSE);
    for (int i = 0; i < n; ++i) {
        turretProp[i].Initialize();
        turretState[i].Initialize();
    }
}

namespace {

// The entry of the turret keyword; null for another word.
const TurretKeyword *FindTurretKeyword(const char *keyword)
{
    // The comparison is exact, so a keyword in lower case is not found.
    for (const TurretKeyword &k : turretKeyword) {
        if (strcmp(keyword, k.keyword) == 0) {
            return &k;
        }
    }
    return nullptr;
}

}  // namespace

KXBOOL WzVehicleProperty::IsTurretKeyword(const char *keyword)
{
    return FindTurretKeyword(keyword) != nullptr ? KXTRUE : KXFALSE;
}

// Checks the keyword, word count and index first, then parses into locals and stores only once the
// values are accepted. A rejected line thus leaves the turret as it was.
KXRESULT WzVehicleProperty::ReadTurretLine(int ac, const KxString av[], KXBOOL groundFile)
{
    const TurretKeyword *kw = ac > 0 ? FindTurretKeyword(av[0].Txt()) : nullptr;
    if (kw == nullptr || ac < kw->minWords || (kw->groundOnly && groundFile != KXTRUE)) {
        return KXERR;
    }
    int index = 0;
    if (ReadInteger(index, av[1].Txt()) != true) {
        return KXERR;
    }
    // For this keyword the number is a count, not an index, so it is handled before the index
    // check below. After "NMTURRET 2" the other lines may name turrets 0 and 1.
    if (strcmp(kw->keyword, "NMTURRET") == 0) {
        if (index < 0 || index > maxNumTurret) {
            return KXERR;
        }
        SetNumTurret(index);
        if (index > 0 && groundFile == KXTRUE) {
            // Dropping the saved states makes the counts differ, so the next TurretStateChanged
            // returns KXTRUE even if the new file has as many turrets as the old one.
            savedTurretState.CleanUp();
        }
        return KXOK;
    }
    if (index < 0 || index >= turretProp.GetN()) {
        return KXERR;
    }
    WzRotatingTurretProperty &prop = turretProp[index];
    const char *keyword = kw->keyword;
    // The words after the index. TURRETAR and TURRETGD may have none, and their branches do not
    // read arg.
    const KxString *arg = av + 2;
    if (strcmp(keyword, "TURRETPO") == 0) {
        KxVec3 pos;
        KxAtt3 att;
        if (WzGetVec3(pos, 3, arg) != KXOK || WzGetAtt3(att, 3, arg + 3) != KXOK) {
            return KXERR;
        }
        if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z) || !std::isfinite(att.h()) || !std::isfinite(att.p()) ||
            !std::isfinite(att.b())) {
            return KXERR;  // an endless mount point could not be sent to peers
        }
        prop.position = pos;
        prop.attitude = att;
    } else if (strcmp(keyword, "TURRETPT") == 0 || strcmp(keyword, "TURRETHD") == 0) {
        double a[3];
        if (!ReadAngles(a, 3, arg)) {
            return KXERR;
        }
        // The eighth letter tells TURRETPT from TURRETHD. The three angles are minimum, maximum
        // and neutral, in that order.
        const bool pitch = (keyword[7] == 'T');
        (pitch ? prop.pitchMin : prop.headingMin) = a[0];
        (pitch ? prop.pitchMax : prop.headingMax) = a[1];
        (pitch ? prop.pitchNeutral : prop.headingNeutral) = a[2];
    } else if (strcmp(keyword, "TURRETAM") == 0 || strcmp(keyword, "TURRETPW") == 0) {
        int n = 0;
        if (!ReadInteger(n, arg[0].Txt())) {
            return KXERR;
        }
        // The seventh letter tells TURRETAM from TURRETPW. TURRETAM also loads the turret, so it
        // starts with its full number of shots.
        if (keyword[6] == 'A') {
            prop.maxNumBullet = n;
            turretState[index].numBullet = n;
        } else {
            prop.destructivePower = n;
        }
    } else if (strcmp(keyword, "TURRETIV") == 0) {
        // The number at the start of the word; a unit behind it is ignored. An interval that
        // is not positive would fire every shot at once.
        char *end = nullptr;
        const double interval = strtod(arg[0].Txt(), &end);
        // The negated comparison also refuses a NaN, which a test for interval <= 0.0 would let
        // through.
        if (end == arg[0].Txt() || !(interval > 0.0)) {
            return KXERR;
        }
        prop.shootingInterval = interval;
    } else if (strcmp(keyword, "TURRETNM") == 0) {
        prop.dnmTurretName.name.Set(arg[0].Txt());
    } else if (strcmp(keyword, "TURRETNH") == 0) {
        prop.dnmHeadingName.name.Set(arg[0].Txt());
    } else if (strcmp(keyword, "TURRETNP") == 0) {
        prop.dnmPitchName.name.Set(arg[0].Txt());
    } else if (strcmp(keyword, "TURRETAR") == 0) {
        // The bits are added, so a turret with both a TURRETAR and a TURRETGD line has both flags.
        prop.flags |= WzRotatingTurretProperty::FLAG_ANTI_AIR;
        hasAntiAirTurret = KXTRUE;
    } else if (strcmp(keyword, "TURRETGD") == 0) {
        prop.flags |= WzRotatingTurretProperty::FLAG_ANTI_GROUND;
        hasAntiGroundTurret = KXTRUE;
    } else if (strcmp(keyword, "TURRETCT") == 0) {
        const char *who = arg[0].Txt();
        // Outside ground files three spellings are accepted, such as PILOT, pilot and Pilot;
        // another mix of cases is still rejected.
        const bool anyCase = (groundFile != KXTRUE);
        if (strcmp(who, "PILOT") == 0 || (anyCase && (strcmp(who, "pilot") == 0 || strcmp(who, "Pilot") == 0))) {
            prop.controlledBy = WzRotatingTurretProperty::CONTROLLED_BY_PILOT;
            hasPilotControlledTurret = KXTRUE;
        } else if (strcmp(who, "GUNNER") == 0 || (anyCase && (strcmp(who, "gunner") == 0 || strcmp(who, "Gunner") == 0))) {
            prop.controlledBy = WzRotatingTurretProperty::CONTROLLED_BY_GUNNER;
            hasGunnerControlledTurret = KXTRUE;
        } else {
            return KXERR;
        }
    } else if (strcmp(keyword, "TURRETRG") == 0) {
        double range = 0.0;
        if (WzGetLength(range, arg[0].Txt()) != KXOK || !std::isfinite(range)) {
            return KXERR;
        }
        prop.range = range;
    } else if (strcmp(keyword, "TURRETWP") == 0) {
        prop.weaponType = WzGetWeaponTypeByString(arg[0].Txt());
    }
    return KXOK;
}

void WzVehicleProperty::MoveTurretGunner(const double &dt, const WzSimulationLookup &sim, WZIFF ownSide, long nAir, const WzExistence *const *air, long nGnd,
                                         const WzExistence *const *gnd)
{
    // The gunner gets the fire permission and world-to-local matrix as they stand now, so both
    // must be current before this call.
    for (long i = 0; i < turretProp.GetN(); ++i) {
        if (turretProp[i].controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_GUNNER) {
            turretState[i].MoveGunner(turretProp[i], dt, sim, ownSide, nAir, air, nGnd, gnd, gunnerFirePermission, inverseMatrix);
        }
    }
}

// Loops over the states but reads the properties with the same index, so turretProp must have at
// least as many entries.
void WzVehicleProperty::TurnTurrets(const double &dt)
{
    for (long i = 0; i < turretState.GetN(); ++i) {
        turretState[i].Turn(turretProp[i], dt);
    }
}

void WzVehicleProperty::WriteTurretRecord(KxArray<WzTurretRecord, 0> &turret) const
{
    if (turretState.GetN() == 0) {
        return;  // the sample's turret states stay as they were
    }
    turret.CleanUp();
    if (turret.Alloc(turretState.GetN(), KXFALSE) != KXOK) {
        turret.CleanUp();  // no room: no turret entry
        return;
    }
    for (long i = 0; i < turretState.GetN(); ++i) {
        // Angles are narrowed to float, so a read-back angle can differ slightly from the one
        // recorded. Shots left are not recorded.
        turret[i].h = (float)turretState[i].heading;
        turret[i].p = (float)turretState[i].pitch;
        turret[i].state = (int)turretState[i].flags;
    }
}

void WzVehicleProperty::ReadbackTurretRecord(const KxArray<WzTurretRecord, 0> &turret)
{
    if (turretState.GetN() == 0 || turret.GetN() != turretState.GetN()) {
        return;
    }
    for (long i = 0; i < turretState.GetN(); ++i) {
        WzRotatingTurretState &state = turretState[i];
        // The aim is set along with the angle; otherwise TurnTurrets would move the turret away
        // from the recorded position toward an old aim.
        state.heading = state.aimHeading = turret[i].h;
        state.pitch = state.aimPitch = turret[i].p;
        state.flags = (unsigned int)turret[i].state;
    }
}

double WzVehicleProperty::GetMaxRotatinTurretRange(void) const
{
    double range = 0.0;
    for (const WzRotatingTurretProperty &prop : turretProp) {
        range = (prop.range > range ? prop.range : range);
    }
    return range;
}

int WzVehicleProperty::GetNumPilotControlledTurretBullet(void) const
{
    int sum = 0;
    for (long i = 0; i < turretProp.GetN(); ++i) {
        if (turretProp[i].controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT) {
            sum += turretState[i].numBullet;
        }
    }
    return sum;
}

int WzVehicleProperty::GetMaxNumPilotControlledTurretBullet(void) const
{
    int sum = 0;
    for (const WzRotatingTurretProperty &prop : turretProp) {
        if (prop.controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT) {
            sum += prop.maxNumBullet;
        }
    }
    return sum;
}

KXBOOL WzVehicleProperty::IsFiringPilotControlledTurret(void) const
{
    for (long i = 0; i < turretProp.GetN(); ++i) {
        // A firing flag on an empty turret does not count.
        if (turretProp[i].controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT && turretState[i].numBullet > 0 &&
            (turretState[i].flags & WzRotatingTurretState::FLAG_FIRING) != 0) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

void WzVehicleProperty::SetPilotControlledTurretHeading(const double &h)
{
    for (long i = 0; i < turretProp.GetN(); ++i) {
        const WzRotatingTurretProperty &prop = turretProp[i];
        if (prop.controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT) {
            // The offset is taken from neutral, then limited. With neutral 0.1, limits -0.4 and
            // 0.4 and h 0.5, the aim 0.6 becomes 0.4. Only the aim changes here; TurnTurrets moves
            // the turret.
            const double aim = prop.headingNeutral + h;
            turretState[i].aimHeading = (aim < prop.headingMin ? prop.headingMin : (aim < prop.headingMax ? aim : prop.headingMax));
        }
    }
}

void WzVehicleProperty::SetPilotControlledTurretPitch(const double &p)
{
    for (long i = 0; i < turretProp.GetN(); ++i) {
        const WzRotatingTurretProperty &prop = turretProp[i];
        if (prop.controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT) {
            const double aim = prop.pitchNeutral + p;
            turretState[i].aimPitch = (aim < prop.pitchMin ? prop.pitchMin : (aim < prop.pitchMax ? aim : prop.pitchMax));
        }
    }
}

KXBOOL WzVehicleProperty::TurretStateChanged(void) const
{
    if (turretState.GetN() != savedTurretState.GetN()) {
        return KXTRUE;
    }
    for (long i = 0; i < turretState.GetN(); ++i) {
        const WzRotatingTurretState &now = turretState[i];
        const WzRotatingTurretStateSave &sent = savedTurretState[i];
        // Flags must match exactly, while angles may drift within KxTolerance. The comparison is
        // with the last saved state, not the previous step, so slow movement adds up until it is
        // reported.
        if (now.flags != sent.flags || fabs(now.heading - sent.heading) > KxTolerance || fabs(now.pitch - sent.pitch) > KxTolerance) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// Const because only the mutable saved copy changes. EncodeTurretState does not call it, so the
// sender must, or the same change is reported again.
void WzVehicleProperty::SaveTurretState(void) const
{
    savedTurretState.Alloc(turretState.GetN(), KXFALSE);
    for (long i = 0; i < turretState.GetN(); ++i) {
        savedTurretState[i].flags = turretState[i].flags;
        savedTurretState[i].heading = turretState[i].heading;
        savedTurretState[i].pitch = turretState[i].pitch;
    }
}

int WzVehicleProperty::EncodeTurretState(unsigned char *buf, int objectKey, int command) const
{
    if (turretState.GetN() == 0) {
        return 0;
    }
    KxPacketWriter out(buf, turretPayloadSize);
    out.Put32((unsigned int)command);
    out.Put32((unsigned int)objectKey);
    out.Put16(0);  // version
    out.Put16(0);
    // Stops before a record that would not fit. Two turrets give 12 + 2 * 8 = 28 bytes; 29 fill
    // the 244 bytes, and a 30th would need 252.
    for (long k = 0; k < turretState.GetN() && out.GetLength() + turretRecordSize <= out.GetCapacity(); ++k) {
        const WzRotatingTurretState &state = turretState[k];
        out.Put32(state.flags);
        out.Put16(WzAngleCode(state.heading));
        out.Put16(WzAngleCode(state.pitch));
    }
    return out.Overflowed() ? 0 : (int)out.GetLength();
}

KXRESULT WzVehicleProperty::DecodeTurretState(const unsigned char *buf, unsigned int length)
{
    // The short-length test must precede the subtraction, which is unsigned and would wrap. A
    // length of 28 leaves 16 bytes, two records; 30 leaves 18, which is not a multiple of 8, and
    // is refused.
    if (buf == nullptr || length < turretHeaderSize || (length - turretHeaderSize) % turretRecordSize != 0) {
        KxErrOut("Turret state refused: payload of %u bytes, not a %d-byte header and whole %d-byte turret records\n", buf == nullptr ? 0u : length,
                 (int)turretHeaderSize, (int)turretRecordSize);
        return KXERR;
    }
    KxPacketReader in(buf, length);
    in.Skip(8);  // command and the sender's key, by which the caller found this vehicle
    if (in.Get16() != 0 || turretState.GetN() == 0) {
        return KXOK;  // another version, or nothing to apply it to
    }
    // Passes the second 16-bit header field, so reading continues at byte 12 with the first
    // record.
    in.Skip(2);
    // Ends at the shorter of the two: one record sent to a vehicle with three turrets updates
    // turret 0 and leaves the others alone.
    for (long k = 0; k < turretState.GetN() && in.GetRemaining() >= turretRecordSize; ++k) {
        WzRotatingTurretState &state = turretState[k];
        state.flags = in.Get32();
        state.heading = state.aimHeading = WzDecodeAngleCode(in.Get16());
        state.pitch = state.aimPitch = WzDecodeAngleCode(in.Get16());
    }
    return KXOK;
}
