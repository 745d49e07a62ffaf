/*
 * Stores a ground object's motion as timed samples and plays it back by blending the two around a
 * given time. Record drops unchanged samples and refuses times that do not advance; PlayRecord's
 * search and its division by the time between samples depend on that order. The record is made on
 * first use and owned by the object, and the queries allow for there being none.
 */
#include <cmath>

#include "base/kxtolerance.h"
#include "world/wzground.h"

namespace {

// KXTRUE when the sample says nothing new after last: position, attitude, the state bytes and
// the aims unchanged (the turrets are not compared).
KXBOOL SameGroundSample(const WzGroundRecord &a, const WzGroundRecord &b)
{
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    if (dx * dx + dy * dy + dz * dz >= KxTolerance * KxTolerance) {
        return KXFALSE;
    }
    if (fabs(a.h - b.h) >= KxTolerance || fabs(a.p - b.p) >= KxTolerance || fabs(a.b - b.b) >= KxTolerance) {
        return KXFALSE;
    }
    if (a.state != b.state || a.strength != b.strength || a.steering != b.steering || a.leftDoor != b.leftDoor || a.rightDoor != b.rightDoor ||
        a.rearDoor != b.rearDoor || a.brake != b.brake || a.lights != b.lights) {
        return KXFALSE;
    }
    for (int i = 0; i < 3; ++i) {
        if (fabs(a.aaaAim[i] - b.aaaAim[i]) >= KxTolerance || fabs(a.samAim[i] - b.samAim[i]) >= KxTolerance ||
            fabs(a.cannonAim[i] - b.cannonAim[i]) >= KxTolerance) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

// (va (256 - w) + vb w) / 256 in integers, truncated toward zero.
int BlendByte(int va, int vb, int w)
{
    // With w from 0 to 255 the result stays between va and vb, so the caller's narrowing casts
    // cannot overflow. Truncation shows on negatives: -3 and 0 at w = 128 give -384 / 256 = -1.
    return (va * (256 - w) + vb * w) / 256;
}

KxAtt3 GroundAttitudeOf(const WzGroundRecord &s)
{
    return KxAtt3(s.h, s.p, s.b);
}

}  // namespace

KXBOOL WzGround::Record(const double &t, KXBOOL force)
{
    if (rec == nullptr) {
        rec = new WzRecord<WzGroundRecord>;
    }
    WzGroundRecord sample;
    prop.WriteRecord(sample);
    return Record(t, sample, force);
}

// KXTRUE also covers an unchanged sample that was not added. The comparison is with the last
// stored sample, so slow drift adds up until it passes the tolerance. force skips that comparison
// but not the time test.
KXBOOL WzGround::Record(const double &t, const WzGroundRecord &sample, KXBOOL force)
{
    if (rec == nullptr) {
        rec = new WzRecord<WzGroundRecord>;
    }
    const long long n = rec->GetNumRecord();
    if (n == 0) {
        return rec->AddElement(sample, t) == KXOK ? KXTRUE : KXFALSE;
    }
    double lastTime;
    const WzGroundRecord *last = rec->GetElement(lastTime, n - 1);
    if (force != KXTRUE && SameGroundSample(sample, *last) == KXTRUE) {
        return KXTRUE;
    }
    if (!(t > lastTime)) {
        return KXFALSE;
    }
    return rec->AddElement(sample, t) == KXOK ? KXTRUE : KXFALSE;
}

KXBOOL WzGround::PlayRecord(const double &t, const double &dt)
{
    if (rec == nullptr) {
        return KXFALSE;
    }
    const long long n = rec->GetNumRecord();
    double firstTime = 0.0;
    const WzGroundRecord *first = (n > 0 ? rec->GetElement(firstTime, 0) : nullptr);
    // Before the first sample the object counts as dead; an empty record is caught here too, so n
    // - 1 below is never negative.
    if (first == nullptr || t < firstTime) {
        prop.SetState(WZGNDDEAD);
        return KXTRUE;
    }
    double lastTime;
    const WzGroundRecord *last = rec->GetElement(lastTime, n - 1);
    // Past the end the object holds its last sample at zero speed.
    if (n == 1 || t >= lastTime) {
        if (t > lastTime) {
            prop.ReadbackRecord(*last, dt, 0.0);
        }
        return KXFALSE;
    }

    long long lo = 0, hi = n - 1;
    double ta, tb;
    // Throughout, the time at lo is at most t and the time at hi is later. Samples at 0, 1, 2, 3,
    // 4 and t = 2.5 move lo to 2, then hi to 3, so m becomes 0.5.
    while (hi - lo > 1) {
        const long long mid = (lo + hi) / 2;
        double tm;
        rec->GetElement(tm, mid);
        if (tm > t) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    const WzGroundRecord &a = *rec->GetElement(ta, lo);
    const WzGroundRecord &b = *rec->GetElement(tb, lo + 1);
    const double m = (t - ta) / (tb - ta);

    // What is not blended below, such as state, lights and aims, keeps the earlier sample's value
    // until the next one is reached.
    WzGroundRecord blend = a;
    blend.x = a.x + (b.x - a.x) * m;
    blend.y = a.y + (b.y - a.y) * m;
    blend.z = a.z + (b.z - a.z) * m;

    const KxAtt3 attA = GroundAttitudeOf(a), attB = GroundAttitudeOf(b);
    // Blending vectors rather than angles avoids the jump at pi: halfway between headings 3.1 and
    // -3.1 is pi, while averaging the numbers would give 0.
    const KxVec3 fwd = attA.GetForwardVector() * (1.0 - m) + attB.GetForwardVector() * m;
    const KxVec3 up = attA.GetUpVector() * (1.0 - m) + attB.GetUpVector() * m;
    KxAtt3 att;
    att.SetTwoVector(fwd, up);
    blend.h = (float)att.h();
    blend.p = (float)att.p();
    blend.b = (float)att.b();

    const int w = (int)(256.0 * m);
    blend.steering = (int8_t)BlendByte(a.steering, b.steering, w);
    blend.leftDoor = (uint8_t)BlendByte(a.leftDoor, b.leftDoor, w);
    blend.rightDoor = (uint8_t)BlendByte(a.rightDoor, b.rightDoor, w);
    blend.rearDoor = (uint8_t)BlendByte(a.rearDoor, b.rearDoor, w);

    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    // The mean speed over the span, never negative, even in reverse: 30 m in 2 s gives 15.
    const double speed = sqrt(dx * dx + dy * dy + dz * dz) / (tb - ta);
    prop.ReadbackRecord(blend, dt, speed);
    return KXTRUE;
}

long long WzGround::RerecordByNewInterval(const double &interval)
{
    if (rec == nullptr) {
        return 0;
    }
    const long long n = rec->GetNumRecord();
    if (n == 0) {
        delete rec;
        rec = nullptr;
        return 0;
    }
    WzRecord<WzGroundRecord> *thinned = new WzRecord<WzGroundRecord>;
    double t;
    rec->GetElement(t, 0);
    // Starting just before the first time keeps the first sample. The loop leaves out the last
    // one, which is always added after it: times 0 to 4 at interval 2 keep 0, 2 and 4, and 2 is
    // returned.
    double next = t - KxTolerance;
    for (long long i = 0; i < n - 1; ++i) {
        const WzGroundRecord *s = rec->GetElement(t, i);
        if (t >= next) {
            thinned->AddElement(*s, t);
            next = t + interval;
        }
    }
    const WzGroundRecord *lastSample = rec->GetElement(t, n - 1);
    thinned->AddElement(*lastSample, t);

    const long long removed = n - thinned->GetNumRecord();
    delete rec;
    rec = thinned;
    return removed;
}

KXRESULT WzGround::RipOffEarlyPartOfRecord(void)
{
    if (rec != nullptr) {
        rec->RipOffEarlyPartOfRecord();
    }
    return KXOK;
}

void WzGround::AdjustPrecisionOfFlightRecord(const double &positionStep, const double &angleStep)
{
    if (rec != nullptr) {
        WzAdjustPrecisionOfFlightRecord(*rec, positionStep, angleStep);
    }
}

// Hands out the record's own sample, not a copy; RerecordByNewInterval deletes that record, so the
// pointer must not be kept across it.
const WzGroundRecord *WzGround::LastAddedRecord(void) const
{
    if (rec == nullptr || rec->GetNumRecord() == 0) {
        return nullptr;
    }
    double t;
    return rec->GetElement(t, rec->GetNumRecord() - 1);
}

int WzGround::GetFinalState(void) const
{
    const WzGroundRecord *last = LastAddedRecord();
    return last != nullptr ? last->state : 0;
}

void WzGround::GetFinalPosition(KxVec3 &pos) const
{
    const WzGroundRecord *last = LastAddedRecord();
    pos = (last != nullptr ? KxVec3(last->x, last->y, last->z) : KxVec3());
}

const KxAtt3 &WzGround::GetFinalAttitude(KxAtt3 &att) const
{
    const WzGroundRecord *last = LastAddedRecord();
    att = (last != nullptr ? GroundAttitudeOf(*last) : KxAtt3());
    return att;
}
