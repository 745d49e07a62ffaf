// The weapon holder's records: merging a flight's launches into the launches to replay, and
// the flight-file block "BULRECOR" with the launches and the kill credits.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/wzwordnumber.h"
#include "base/kxprintf.h"
#include "base/kxstringutil.h"
#include "weapon/wzweaponholder.h"

namespace {

// No line read here needs more than eight words: a sample's first line has eight, and so does a
// version 4 kill credit.
enum { maxWord = 16 };

// A whole word as a number that is finite as a float.
bool WordToFloat(float &value, const char *word)
{
    // The test comes after narrowing, since a double such as 1e39 is finite but too large for a
    // float. value is written only on success.
    double v = 0.0;
    if (!WzWordToDouble(v, word) || !std::isfinite((float)v)) {
        return false;
    }
    value = (float)v;
    return true;
}

int CreditOwnerFromLetter(const char *word)
{
    if (word == nullptr) {
        return WZWEAPON_CREDIT_OWNER_UNKNOWN;
    }
    return word[0] == 'N' ? WZWEAPON_CREDIT_OWNER_NOT_PLAYER : (word[0] == 'P' ? WZWEAPON_CREDIT_OWNER_PLAYER : WZWEAPON_CREDIT_OWNER_UNKNOWN);
}

// The inverse of CreditOwnerFromLetter: a value that is neither of the two known owners goes out
// as U, which reads back as unknown.
const char *CreditOwnerLetter(int creditOwner)
{
    return creditOwner == WZWEAPON_CREDIT_OWNER_PLAYER ? "P" : (creditOwner == WZWEAPON_CREDIT_OWNER_NOT_PLAYER ? "N" : "U");
}

// Kinds whose third line names an airplane as the target; WZWEAPON_AGM65 stays out because its id
// is a ground object's. Save and ReadSample both rely on this test.
bool IsAirMissile(int kind)
{
    return kind == WZWEAPON_AIM9 || kind == WZWEAPON_AIM120 || kind == WZWEAPON_AIM9X;
}

// The words of a line, split in place.
int Split(char *words[], char *text)
{
    int n = 0;
    KxArguments(&n, words, maxWord, text);
    return n;
}

}  // namespace

void WzWeaponHolder::CollectRecord(void)
{
    if (WzCollectRecord(toPlay, toSave) != KXOK) {
        KxErrOut("WzWeaponHolder::CollectRecord()\n  Out of memory!!!\n");
    }
}

// May be null, and stays the holder's: Load and DeleteRecordForResumeFlight can delete the record
// and put another in its place, so a pointer kept across those calls dangles.
const WzRecord<WzWeaponRecord> *WzWeaponHolder::GetToPlay(void) const
{
    return toPlay;
}

const KxArray<WzKillCredit> &WzWeaponHolder::GetKillCredit(void) const
{
    return killCredit;
}

KXRESULT WzWeaponHolder::AppendKillCredit(const WzKillCredit &credit)
{
    return killCredit.AppendItem(credit);
}

// Names the weapon in the victim's credits that still have none. Several such credits all get it,
// and one already named keeps its weapon.
void WzWeaponHolder::NameKillWeapon(const WzExistence *victim, int weaponType)
{
    for (WzKillCredit &credit : killCredit) {
        if (credit.victim == victim && credit.weaponType == WZWEAPON_NULL) {
            credit.weaponType = weaponType;
        }
    }
}

// The word brings its own trailing space, so the next field can follow directly: airplane 3 gives
// "A3 ", ground object 12 "G12 ", an object with neither id "N ". Loading turns it back with
// FindObjectByAxxGxxN.
KXRESULT WzWeaponHolder::WriteObjectWord(KxTextOutputStream &out, const WzExistence *object) const
{
    const int airplaneId = sim->GetAirplaneIdFromHandle(object);
    if (airplaneId >= 0) {
        return out.Printf("A%d ", airplaneId);
    }
    const int groundId = sim->GetGroundIdFromHandle(object);
    if (groundId >= 0) {
        return out.Printf("G%d ", groundId);
    }
    return out.Puts("N ");
}

// Writes toPlay alone, so launches still waiting in toSave need CollectRecord first. Without
// toPlay nothing is written, kill credits included, and the result is KXOK.
KXRESULT WzWeaponHolder::Save(KxTextOutputStream &out, int positionDecimals, int angleDecimals) const
{
    if (toPlay == nullptr) {
        return KXOK;
    }
    KXRESULT result = KXOK;
    // A failure sticks: later good writes do not set result back to KXOK, and writing goes on to
    // the end of the block.
    auto check = [&result](KXRESULT r) {
        if (r != KXOK) {
            result = KXERR;
        }
    };
    // Kept within 0 to 17: -1 becomes 0, where printf would take a negative precision as left out
    // and print six decimals, and 20 becomes 17.
    const int pd = (positionDecimals < 0 ? 0 : (positionDecimals > 17 ? 17 : positionDecimals));
    const int ad = (angleDecimals < 0 ? 0 : (angleDecimals > 17 ? 17 : angleDecimals));
    check(out.Puts("BULRECOR\n"));
    check(out.Puts("VERSION 4\n"));
    check(out.Printf("NUMRECO %lld\n", toPlay->GetNumRecord()));
    for (long long i = 0; i < toPlay->GetNumRecord(); ++i) {
        double t = 0.0;
        const WzWeaponRecord &r = *toPlay->GetElement(t, i);
        check(out.Printf("%g %d %.*f %.*f %.*f %.*f %.*f %.*f\n", t, (int)r.type, pd, r.x, pd, r.y, pd, r.z, ad, r.h, ad, r.p, ad, r.b));
        // The second line, for example "340.00 3000.00 1 A0 P". ReadSample finds the firing object
        // and the letter by position, so the order of these fields is part of version 4.
        check(out.Printf("%.2f %.2f %d ", r.speed, r.lifeRemain, r.destructivePower));
        check(WriteObjectWord(out, r.firedBy));
        check(out.Printf("%s\n", CreditOwnerLetter(r.creditOwner)));
        // Other kinds get no third line. ReadSample expects one for just these kinds, so the two
        // must change together.
        if (IsAirMissile(r.type)) {
            check(out.Printf("%.2f %.2f %.2f %d\n", r.maxSpeed, r.turnRate, r.seekerAngle, sim->GetAirplaneIdFromHandle(r.target)));
        } else if (r.type == WZWEAPON_AGM65) {
            check(out.Printf("%.2f %.2f %.2f %d\n", r.maxSpeed, r.turnRate, r.seekerAngle, sim->GetGroundIdFromHandle(r.target)));
        } else if (r.type == WZWEAPON_RKT) {
            check(out.Printf("%.2f\n", r.maxSpeed));
        }
    }
    if (killCredit.GetN() > 0) {
        // Load looks for the version digit at index 11 and the count from index 13, so the spacing
        // of this line is part of the format.
        check(out.Printf("KILLCREDIT 1 %ld\n", (long)killCredit.GetN()));
        for (long i = 0; i < (long)killCredit.GetN(); ++i) {
            const WzKillCredit &c = killCredit[i];
            check(out.Printf("%d ", c.weaponType));
            check(WriteObjectWord(out, c.killer));
            check(WriteObjectWord(out, c.victim));
            check(out.Printf("%s ", CreditOwnerLetter(c.creditOwner)));
            check(out.Printf("%.1lf %.1lf %.1lf %.1lf\n", c.where.x, c.where.y, c.where.z, c.when));
        }
    }
    check(out.Puts("ENDRECO\n"));
    return result;
}

// The next line of the block into line. False at the end of the file, or at a flight-file
// keyword that ends the block without its end line (said, and given back).
bool WzWeaponHolder::NextLine(WzFlightFileLineSource &in, KxString &line) const
{
    if (in.Gets(line) == nullptr) {
        return false;
    }
    return in.EndsUnfinishedBlock(line, "ENDRECO") != KXTRUE;
}

// Tells a lost line apart from an early end of the block. The words point into line's own buffer,
// so line must outlive them, and the next read into it makes them stale.
WzWeaponHolder::LineResult WzWeaponHolder::ReadSampleLine(WzFlightFileLineSource &in, KxString &line, char *words[], int &nWord, const char *what) const
{
    if (!NextLine(in, line)) {
        KxErrOut("%s line %lld: the weapon sample's %s line is missing\n", in.GetFileName(), in.GetLineNumber(), what);
        return lineMissing;
    }
    if (strncmp(line.Txt(), "ENDRECO", 7) == 0) {
        KxErrOut("%s line %lld: ENDRECO before the weapon sample's %s line\n", in.GetFileName(), in.GetLineNumber(), what);
        return lineEnded;
    }
    nWord = Split(words, line.GetArray());
    return lineRead;
}

// One launch of the given version: line a, line b and, for some kinds, line c.
WzWeaponHolder::LineResult WzWeaponHolder::ReadSample(WzFlightFileLineSource &in, int version)
{
    KxString line;
    char *words[maxWord];
    int nWord = 0;
    LineResult got = ReadSampleLine(in, line, words, nWord, "first");
    if (got != lineRead) {
        return got;
    }
    WzWeaponRecord r;
    double t = 0.0;
    int kind = 0;
    // A version 1 block ends its kinds at WZWEAPON_AGM65; a higher one there makes the line
    // broken.
    const int maxKind = (version == 1 ? WZWEAPON_AGM65 : WZWEAPON_AIM9X);
    if (nWord < 8 || !WzWordToDouble(t, words[0]) || !WzWordToInt(kind, words[1]) || kind < WZWEAPON_GUN || kind > maxKind || !WordToFloat(r.x, words[2]) ||
        !WordToFloat(r.y, words[3]) || !WordToFloat(r.z, words[4]) || !WordToFloat(r.h, words[5]) || !WordToFloat(r.p, words[6]) ||
        !WordToFloat(r.b, words[7])) {
        KxErrOut("%s line %lld: not the first line of a weapon sample (time, kind, position, attitude)\n", in.GetFileName(), in.GetLineNumber());
        return lineBroken;
    }
    r.type = (WZWEAPONTYPE)kind;

    got = ReadSampleLine(in, line, words, nWord, "second");
    if (got != lineRead) {
        return got;
    }
    // How many numbers stand before the firing object, and so the index of its word: 2 in a
    // version 1 line "340 3000 A0", 3 in a version 4 line "340 3000 1 A0 P", whose letter is at 4.
    const int nNumber = (version == 1 ? 2 : 3);
    bool ok = (nWord >= nNumber + 1 && WordToFloat(r.speed, words[0]) && WordToFloat(r.lifeRemain, words[1]));
    // Version 1 lines carry no power, so the kind decides it: 1 for a gun bullet, 12 for the rest.
    if (ok && version == 1) {
        r.destructivePower = (kind == WZWEAPON_GUN ? 1 : 12);
    } else if (ok) {
        ok = WzWordToInt(r.destructivePower, words[2]);
    }
    if (!ok) {
        KxErrOut("%s line %lld: not the second line of a weapon sample (speed, range, power, firing object)\n", in.GetFileName(), in.GetLineNumber());
        return lineBroken;
    }
    r.firedBy = FindObjectByAxxGxxN(words[nNumber]);
    r.creditOwner = (version == 4 && nWord > nNumber + 1 ? CreditOwnerFromLetter(words[nNumber + 1]) : WZWEAPON_CREDIT_OWNER_UNKNOWN);
    r.maxSpeed = r.speed;  // kinds without a third line: the launch speed, what a replayed flare flies at

    const bool guided = (IsAirMissile(kind) || kind == WZWEAPON_AGM65);
    if (guided || kind == WZWEAPON_RKT) {
        got = ReadSampleLine(in, line, words, nWord, "third");
        if (got != lineRead) {
            return got;
        }
        int targetId = -1;
        if (guided) {
            ok = (nWord >= 4 && WordToFloat(r.maxSpeed, words[0]) && WordToFloat(r.turnRate, words[1]) && WordToFloat(r.seekerAngle, words[2]) &&
                  WzWordToInt(targetId, words[3]));
        } else {
            ok = (nWord >= 1 && WordToFloat(r.maxSpeed, words[0]));
        }
        if (!ok) {
            KxErrOut("%s line %lld: not the third line of a weapon sample\n", in.GetFileName(), in.GetLineNumber());
            return lineBroken;
        }
        // A negative id means no target. Air missiles look theirs up among airplanes,
        // WZWEAPON_AGM65 among ground objects; in version 1 the latter's id is read but not used,
        // which leaves target null.
        if (targetId >= 0 && IsAirMissile(kind)) {
            r.target = sim->GetAirplaneById(targetId);
        } else if (targetId >= 0 && kind == WZWEAPON_AGM65 && version != 1) {
            r.target = sim->GetGroundById(targetId);
        }
    }
    if (toPlay == nullptr || toPlay->AddElement(r, t) != KXOK) {
        KxErrOut("%s line %lld: no memory for the weapon sample\n", in.GetFileName(), in.GetLineNumber());
        return lineBroken;
    }
    return lineRead;
}

// One kill credit line of the given version.
WzWeaponHolder::LineResult WzWeaponHolder::ReadKillCredit(WzFlightFileLineSource &in, int version)
{
    KxString line;
    if (!NextLine(in, line)) {
        KxErrOut("Unexpected End Of File while Reading kill credits.\n");
        return lineMissing;
    }
    if (strncmp(line.Txt(), "ENDRECO", 7) == 0) {
        KxErrOut("%s line %lld: ENDRECO before the kill credits announced\n", in.GetFileName(), in.GetLineNumber());
        return lineEnded;
    }
    char *words[maxWord];
    const int nWord = Split(words, line.GetArray());
    // Version 4 has the owner letter at index 3, which moves place and time to 4 through 7;
    // without the letter they are at 3 through 6.
    const int first = (version == 4 ? 4 : 3);  // the first of the four numbers
    WzKillCredit c;
    double v[4] = {};
    bool ok = (nWord >= first + 4 && WzWordToInt(c.weaponType, words[0]));
    for (int i = 0; ok && i < 4; ++i) {
        ok = WzWordToDouble(v[i], words[first + i]);
    }
    if (!ok) {
        KxErrOut("%s line %lld: not a kill credit line (kind, killer, victim, place, time)\n", in.GetFileName(), in.GetLineNumber());
        return lineBroken;
    }
    c.killer = FindObjectByAxxGxxN(words[1]);
    c.victim = FindObjectByAxxGxxN(words[2]);
    c.creditOwner = (version == 4 ? CreditOwnerFromLetter(words[3]) : WZWEAPON_CREDIT_OWNER_UNKNOWN);
    c.where = KxVec3(v[0], v[1], v[2]);
    c.when = v[3];
    if (killCredit.AppendItem(c) != KXOK) {
        KxErrOut("%s line %lld: no memory for the kill credit\n", in.GetFileName(), in.GetLineNumber());
        return lineBroken;
    }
    return lineRead;
}

// The count after a keyword: a whole non-negative number at text, else a message and false.
bool WzWeaponHolder::ReadCount(long long &count, const char *text, const WzFlightFileLineSource &in) const
{
    char *end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so a value left by an earlier call
    // would refuse a good count.
    errno = 0;
    const long long n = strtoll(text, &end, 10);
    // Lets "12 \r\n" pass while "12x" fails. Without digits end stays at text, which the test
    // below refuses, so an empty text is no count.
    while (end != nullptr && end != text && (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')) {
        ++end;
    }
    if (end == text || *end != 0 || errno != 0) {
        KxErrOut("%s line %lld: no count in \"%s\"\n", in.GetFileName(), in.GetLineNumber(), text);
        return false;
    }
    if (n < 0) {
        KxErrOut("%s line %lld: negative count %lld refused\n", in.GetFileName(), in.GetLineNumber(), n);
        return false;
    }
    count = n;
    return true;
}

// Expects to start after the BULRECOR line, which no branch here takes. The old launches and
// credits are gone even if loading fails, and entries read before a bad line stay. Running out of
// lines between entries still gives KXTRUE.
KXBOOL WzWeaponHolder::Load(WzFlightFileLineSource &in)
{
    delete toSave;
    toSave = nullptr;
    delete toPlay;
    // If this allocation fails, ReadSample reports it at the first sample; a block without samples
    // then loads with toPlay null.
    toPlay = new (std::nothrow) WzRecord<WzWeaponRecord>;
    killCredit.CleanUp();
    int version = 0;  // unknown until a VERSION line
    KxString line;
    while (in.Gets(line) != nullptr) {
        if (in.EndsUnfinishedBlock(line, "ENDRECO") == KXTRUE) {
            return KXTRUE;
        }
        const char *text = line.Txt();
        const size_t length = strlen(text);
        if (strncmp(text, "VERSION ", 8) == 0 && text[8] >= '1' && text[8] <= '4') {
            version = text[8] - '0';
        } else if (strncmp(text, "NUMRECO", 7) == 0) {
            long long n = 0;
            // The count starts after the eight characters of "NUMRECO "; a line with nothing there
            // passes an empty text, which ReadCount refuses.
            if (!ReadCount(n, length > 8 ? text + 8 : "", in)) {
                return KXFALSE;
            }
            // Without an earlier VERSION line the layout is unknown and no sample is read; the
            // outer loop then meets the first sample's line and refuses it as unrecognized.
            for (long long i = 0; version != 0 && i < n; ++i) {
                const LineResult got = ReadSample(in, version);
                if (got != lineRead) {
                    KxErrOut("%s: %lld of %lld weapon samples read\n", in.GetFileName(), i, n);
                    return KXFALSE;
                }
            }
        } else if (strncmp(text, "KILLCREDIT", 10) == 0) {
            // This digit is the credit list's own version. The layout of its lines still follows
            // the block's version, which is handed to ReadKillCredit.
            if (length < 12 || text[11] != '1') {
                KxErrOut("Incorrect Version Number.\n");
                KxErrOut("Please download newest version and try again.\n");
                return KXFALSE;
            }
            long long n = 0;
            if (!ReadCount(n, length > 13 ? text + 13 : "", in)) {
                return KXFALSE;
            }
            for (long long i = 0; i < n; ++i) {
                if (ReadKillCredit(in, version) != lineRead) {
                    KxErrOut("%s: %lld of %lld kill credits read\n", in.GetFileName(), i, n);
                    return KXFALSE;
                }
            }
        } else if (strncmp(text, "ENDRECO", 7) == 0) {
            return KXTRUE;
        } else {
            KxErrOut("Unrecognized Bullet Record\n");
            return KXFALSE;
        }
    }
    return KXTRUE;
}

// Each launch goes out at its own recorded time, not at t0, and the index range includes both
// first and last.
void WzWeaponHolder::PlayRecord(const double &t0, const double &dt)
{
    long long first = 0, last = -1;
    if (toPlay == nullptr || toPlay->GetIndexByStep(first, last, t0, t0 + dt) != KXTRUE) {
        return;
    }
    for (long long i = first; i <= last; ++i) {
        double t = 0.0;
        const WzWeaponRecord *r = toPlay->GetElement(t, i);
        if (r != nullptr) {
            LaunchRecord(*r, t, KXFALSE, KXFALSE);  // unrecorded: toPlay is never written while it is read
        }
    }
}

// A gun round is fired with KXFALSE where the other kinds pass network on; recordAgain reaches all
// three calls.
void WzWeaponHolder::LaunchRecord(const WzWeaponRecord &r, const double &time, KXBOOL recordAgain, KXBOOL network)
{
    const KxVec3 pos(r.x, r.y, r.z);
    const KxAtt3 att(r.h, r.p, r.b);
    if (r.type == WZWEAPON_GUN) {
        Fire(time, pos, att, r.speed, r.lifeRemain, r.destructivePower, r.firedBy, recordAgain, KXFALSE);
    } else if (r.type == WZWEAPON_FLR) {
        DispenseFlare(time, pos, att.GetForwardVector() * (double)r.speed, r.maxSpeed, r.lifeRemain, r.firedBy, recordAgain, network);
    } else {
        // The missile's target is passed as a search key, and 2147483647 is the key given when the
        // record has no target.
        const unsigned int targetKey = (r.target != nullptr ? sim->GetSearchKey(r.target) : 2147483647u);
        Fire(time, r.type, pos, att, r.speed, r.maxSpeed, r.lifeRemain, r.turnRate, r.seekerAngle, r.destructivePower, r.firedBy, targetKey, recordAgain,
             network);
        // A ground object or an unknown firing object has no airplane id, so its launch is not
        // passed to FireMissileByRecord.
        if (r.firedBy != nullptr && sim->GetAirplaneIdFromHandle(r.firedBy) >= 0) {
            sim->FireMissileByRecord(r.firedBy, r.type);
        }
    }
}

// Launches nothing: it calls FireMissileByRecord for airplanes' launches other than gun rounds, up
// to and including t. With launches at 10, 20 and 30 s and t = 20, the first two count. A second
// call starts over and repeats them.
KXBOOL WzWeaponHolder::RefreshOrdinanceByWeaponRecord(const double &t)
{
    if (toPlay == nullptr) {
        return KXFALSE;
    }
    for (long long i = 0; i < toPlay->GetNumRecord(); ++i) {
        double when = 0.0;
        const WzWeaponRecord &r = *toPlay->GetElement(when, i);
        // Stopping here relies on the record being in time order.
        if (when > t) {
            break;
        }
        if (r.type != WZWEAPON_GUN && r.firedBy != nullptr && sim->GetAirplaneIdFromHandle(r.firedBy) >= 0) {
            sim->FireMissileByRecord(r.firedBy, r.type);
        }
    }
    return KXTRUE;
}

// Drops the airplane's launches from t on, t included: with t = 20, of its launches at 10, 20 and
// 30 only the first stays. Launches by other objects stay too, and toSave is not touched.
KXBOOL WzWeaponHolder::DeleteRecordForResumeFlight(const WzExistence *airplane, const double &t)
{
    if (toPlay == nullptr) {
        return KXTRUE;
    }
    // The launches to keep are gathered in a second record, so toPlay stays whole until the swap,
    // and a failed allocation leaves it as it was.
    WzRecord<WzWeaponRecord> *kept = new (std::nothrow) WzRecord<WzWeaponRecord>;
    if (kept == nullptr) {
        KxErrOut("WzWeaponHolder::DeleteRecordForResumeFlight()\n  Out of memory!!!\n");
        return KXTRUE;
    }
    bool dropped = false;
    for (long long i = 0; i < toPlay->GetNumRecord(); ++i) {
        double when = 0.0;
        const WzWeaponRecord &r = *toPlay->GetElement(when, i);
        if (r.firedBy == airplane && when >= t) {
            dropped = true;
        } else {
            kept->AddElement(r, when);
        }
    }
    // With nothing to drop the copy is discarded, and pointers handed out by GetToPlay remain
    // valid.
    if (!dropped) {
        delete kept;
        return KXTRUE;
    }
    delete toPlay;
    toPlay = kept;
    return KXTRUE;
}

// Trims toSave alone; toPlay keeps its early launches. Having no toSave is no error.
KXRESULT WzWeaponHolder::RipOffEarlyPartOfRecord(void)
{
    if (toSave != nullptr) {
        toSave->RipOffEarlyPartOfRecord();
    }
    return KXOK;
}

// The launches after the span follow those before it, in both records alike, so a replay
// and a saved flight of the edited record agree.
KXRESULT WzWeaponHolder::DeleteRecord(const double &t0, const double &t1)
{
    if (toPlay != nullptr) {
        toPlay->DeleteRecord(t0, t1);
    }
    if (toSave != nullptr) {
        toSave->DeleteRecord(t0, t1);
    }
    return KXOK;
}
