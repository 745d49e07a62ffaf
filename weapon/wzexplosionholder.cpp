#include "weapon/wzexplosionholder.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "weapon/wzpoollist.h"

namespace {

const int blockVersion = 3;  // the version Save writes

// Reads a finite double at *text, moving past it; false when there is none.
bool ReadNumber(double &value, char *&text)
{
    char *end = nullptr;
    value = strtod(text, &end);
    if (end == text || !std::isfinite(value)) {
        return false;
    }
    text = end;
    return true;
}

// Reads a decimal int at *text, moving past it; false when there is none or it does not fit.
bool ReadInteger(int &value, char *&text)
{
    char *end = nullptr;
    errno = 0;
    const long v = strtol(text, &end, 10);
    if (end == text || errno != 0 || v < -2147483647L - 1 || v > 2147483647L) {
        return false;
    }
    value = (int)v;
    text = end;
    return true;
}

char *NextWord(char *text)
{
    return text + strspn(text, " \t\r\n\f\v");
}

}  // namespace

WzExplosionHolder::WzExplosionHolder()
    : activeList(nullptr), freeList(nullptr), toPlay(nullptr), toSave(new (std::nothrow) WzRecord<WzExplosionRecord>), netServer(nullptr), netClient(nullptr)
{
    Clear();
}

WzExplosionHolder::~WzExplosionHolder()
{
    delete toSave;
    delete toPlay;
}

void WzExplosionHolder::Clear(void)
{
    if (explosions != nullptr) {
        for (int i = 0; i < maxNumExplosion; ++i) {
            explosions[i].timeRemain = 0.0;
        }
        WzPoolLinkInIndexOrder(freeList, explosions.get(), maxNumExplosion);
    }
    activeList = nullptr;
}

void WzExplosionHolder::MoveToActiveList(WzExplosion *explosion)
{
    WzPoolUnlink(freeList, explosion);
    WzPoolPush(activeList, explosion);
}

void WzExplosionHolder::MoveToFreeList(WzExplosion *explosion)
{
    WzPoolUnlink(activeList, explosion);
    WzPoolPush(freeList, explosion);
}

void WzExplosionHolder::SetNetServer(WzNetLaunchSink *server)
{
    netServer = server;
}

void WzExplosionHolder::SetNetClient(WzNetLaunchSink *client)
{
    netClient = client;
}

WzExplosion *WzExplosionHolder::FreeHead(void)
{
    return WzPoolFreeHead(explosions, freeList, maxNumExplosion);
}

WzExplosion *WzExplosionHolder::StartFromFreeList(void)
{
    WzExplosion *explosion = freeList;
    if (explosion != nullptr) {
        MoveToActiveList(explosion);
    }
    return explosion;
}

void WzExplosionHolder::RecordStart(const double &ctime, const KxVec3 &pos, const double &life, const double &size1, const double &size2, KXBOOL withFlash,
                                    int kind, WzExistence *owner)
{
    if (toSave == nullptr) {
        return;
    }
    WzExplosionRecord sample;
    sample.x = (float)pos.x;
    sample.y = (float)pos.y;
    sample.z = (float)pos.z;
    sample.life = (float)life;
    sample.size1 = (float)size1;
    sample.size2 = (float)size2;
    sample.withFlash = withFlash;
    sample.kind = kind;
    sample.owner = owner;
    toSave->AddElement(sample, ctime);
}

KXRESULT WzExplosionHolder::Explode(const double &ctime, const KxVec3 &pos, const double &life, const double &size1, const double &size2, KXBOOL withFlash,
                                    WzExistence *owner, KXBOOL record)
{
    if (FreeHead() == nullptr) {
        return KXERR;
    }
    freeList->Explode(pos, life, size1, size2, withFlash);
    StartFromFreeList();
    if (record == KXTRUE) {
        RecordStart(ctime, pos, life, size1, size2, withFlash, WzExplosion::WZEXPLOSION_FIREBALL, owner);
    }
    return KXOK;
}

KXRESULT WzExplosionHolder::WaterPlume(const double &ctime, const KxVec3 &pos, const double &life, const double &radius, const double &height,
                                       WzExistence *owner, KXBOOL record)
{
    if (FreeHead() == nullptr) {
        return KXERR;
    }
    freeList->WaterPlume(pos, life, radius, height);
    StartFromFreeList();
    if (record == KXTRUE) {
        RecordStart(ctime, pos, life, height, radius, KXFALSE, WzExplosion::WZEXPLOSION_WATERPLUME, owner);
    }
    return KXOK;
}

void WzExplosionHolder::Move(const double &dt)
{
    for (WzExplosion *e = activeList, *next = nullptr; e != nullptr; e = next) {
        next = e->next;
        e->Move(dt);
        if (e->timeRemain <= KxTolerance) {
            MoveToFreeList(e);
        }
    }
}

const WzExplosion *WzExplosionHolder::FindNextActiveExplosion(const WzExplosion *explosion) const
{
    return explosion == nullptr ? activeList : explosion->next;
}

void WzExplosionHolder::PlayRecord(const double &ctime, const double &dt)
{
    long long first, last;
    if (toPlay == nullptr || toPlay->GetIndexByStep(first, last, ctime, ctime + dt) != KXTRUE) {
        return;
    }
    for (long long i = first; i <= last; ++i) {
        double t;
        const WzExplosionRecord *sample = toPlay->GetElement(t, i);
        if (sample == nullptr || FreeHead() == nullptr) {
            continue;
        }
        const KxVec3 pos(sample->x, sample->y, sample->z);
        if (sample->kind == WzExplosion::WZEXPLOSION_FIREBALL) {
            freeList->Explode(pos, sample->life, sample->size1, sample->size2, (KXBOOL)sample->withFlash);
            StartFromFreeList();
        } else if (sample->kind == WzExplosion::WZEXPLOSION_WATERPLUME) {
            freeList->WaterPlume(pos, sample->life, sample->size2, sample->size1);
            StartFromFreeList();
        }
    }
}

// Merges by time; on equal times the sample to replay goes first. When the merged record
// cannot be made, both records stay as they are.
void WzExplosionHolder::CollectRecord(void)
{
    if (WzCollectRecord(toPlay, toSave) != KXOK) {
        KxErrOut("WzExplosionHolder::CollectRecord()\n  Out of memory!!!\n");
    }
}

KXRESULT WzExplosionHolder::RipOffEarlyPartOfRecord(void)
{
    if (toSave != nullptr) {
        toSave->RipOffEarlyPartOfRecord();
    }
    return KXOK;
}

// The explosions after the span follow those before it, in both records alike, so a replay
// and a saved flight of the edited record agree.
KXRESULT WzExplosionHolder::DeleteRecord(const double &t0, const double &t1)
{
    if (toPlay != nullptr) {
        toPlay->DeleteRecord(t0, t1);
    }
    if (toSave != nullptr) {
        toSave->DeleteRecord(t0, t1);
    }
    return KXOK;
}

const WzRecord<WzExplosionRecord> *WzExplosionHolder::GetToPlay(void) const
{
    return toPlay;
}

const WzRecord<WzExplosionRecord> *WzExplosionHolder::GetToSave(void) const
{
    return toSave;
}

KXRESULT WzExplosionHolder::Save(KxTextOutputStream &out, const WzSimulationLookup &sim) const
{
    if (toPlay == nullptr) {
        return KXOK;
    }
    KXRESULT result = KXOK;
    auto check = [&result](KXRESULT r) {
        if (r != KXOK) {
            result = KXERR;
        }
    };
    check(out.Puts("EXPRECOR\n"));
    check(out.Printf("VERSION %d\n", blockVersion));
    check(out.Printf("NUMRECO %lld\n", toPlay->GetNumRecord()));
    for (long long i = 0; i < toPlay->GetNumRecord(); ++i) {
        double t;
        const WzExplosionRecord &s = *toPlay->GetElement(t, i);
        check(out.Printf("%g %.2f %.2f %.2f %.2f %.2f %.2f ", t, s.x, s.y, s.z, s.life, s.size1, s.size2));
        const int id = (s.owner != nullptr ? sim.GetAirplaneIdFromHandle(s.owner) : -1);
        check(id >= 0 ? out.Printf("A%d ", id) : out.Puts("N "));
        check(out.Printf("%d %d\n", s.withFlash, s.kind));
    }
    check(out.Puts("ENDRECO\n"));
    return result;
}

// A sample line: time, x, y, z, life, size1, size2, the owner word, then withFlash from
// version 2 on and kind in version 3 (0 when the version has none). Every number must be
// there and finite (the six values after the time as floats); KXFALSE for a line that is no
// sample.
KXBOOL WzExplosionHolder::ReadSample(WzExplosionRecord &sample, double &t, char *line, int version, const WzSimulationLookup &sim) const
{
    double v[7];
    char *p = line;
    for (int i = 0; i < 7; ++i) {
        if (!ReadNumber(v[i], p) || (i > 0 && !std::isfinite((float)v[i]))) {  // the six values are kept as floats
            return KXFALSE;
        }
    }
    p = NextWord(p);
    if (*p == 0) {
        return KXFALSE;
    }
    char *owner = p;
    p += strcspn(p, " \t\r\n\f\v");
    int flash = 0, kind = 0;
    if (version >= 2 && !ReadInteger(flash, p)) {
        return KXFALSE;
    }
    if (version >= 3 && !ReadInteger(kind, p)) {
        return KXFALSE;
    }
    t = v[0];
    sample.x = (float)v[1];
    sample.y = (float)v[2];
    sample.z = (float)v[3];
    sample.life = (float)v[4];
    sample.size1 = (float)v[5];
    sample.size2 = (float)v[6];
    sample.withFlash = (flash != 0 ? KXTRUE : KXFALSE);  // any other number than 0 shows the flash
    sample.kind = kind;
    sample.owner = nullptr;
    if (owner[0] == 'A') {
        char *digits = owner + 1;
        int id = 0;
        if (ReadInteger(id, digits)) {
            sample.owner = sim.GetAirplaneById(id);
        }
    }
    return KXTRUE;
}

// Reads up to "ENDRECO", the end of the input, or a line of the enclosing flight file (given
// back to it). A "NUMRECO n" line announces n sample lines; they are read as far as they are
// really there, and a shortfall is reported. Unknown lines are reported and skipped.
KXRESULT WzExplosionHolder::Load(WzFlightFileLineSource &in, const WzSimulationLookup &sim)
{
    delete toSave;
    toSave = nullptr;
    delete toPlay;
    toPlay = new (std::nothrow) WzRecord<WzExplosionRecord>;
    int version = 1;
    long long samplesDue = 0;  // sample lines still announced
    KxString line;
    while (in.Gets(line) != nullptr) {
        if (in.EndsUnfinishedBlock(line, "ENDRECO") == KXTRUE) {
            return KXOK;
        }
        char *text = line.GetArray();
        if (text == nullptr) {
            text = const_cast<char *>("");
        }
        if (strncmp(text, "ENDRECO", 7) == 0) {
            if (samplesDue > 0) {
                KxErrOut("%s line %lld: %lld explosion sample lines missing before ENDRECO\n", in.GetFileName(), in.GetLineNumber(), samplesDue);
            }
            return KXOK;
        }
        if (samplesDue > 0) {
            --samplesDue;
            WzExplosionRecord sample;
            double t = 0.0;
            if (ReadSample(sample, t, text, version, sim) == KXTRUE) {
                if (toPlay != nullptr) {
                    toPlay->AddElement(sample, t);
                }
            } else {
                KxErrOut("%s line %lld: not an explosion sample line\n", in.GetFileName(), in.GetLineNumber());
            }
            continue;
        }
        if (strncmp(text, "VERSION 1", 9) == 0 || strncmp(text, "VERSION 2", 9) == 0 || strncmp(text, "VERSION 3", 9) == 0) {
            version = text[8] - '0';
        } else if (strncmp(text, "NUMRECO", 7) == 0) {
            char *count = text + 7;
            int n = 0;
            if (*count != 0 && ReadInteger(n, ++count) && n >= 1) {
                samplesDue = n;
            }
        } else {
            KxErrOut("Unrecognized Explosion Record\n");
        }
    }
    if (samplesDue > 0) {
        KxErrOut("%s: %lld explosion sample lines missing at the end\n", in.GetFileName(), samplesDue);
    }
    return KXOK;
}
