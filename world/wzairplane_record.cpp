/*
 * Builds the airplane's flight record sample by sample and plays it back as motion. Record appends
 * states whose times must rise, and the thinning, rounding and trimming methods work on that same
 * record afterwards. RecordBeforePlacement also notes times in placedAt, which the landing search
 * consults so that a jump to a new place does not count as a touch-down. PlayRecord and
 * GetAttitudeFromRecord find the sample pair around a time and interpolate between its two ends,
 * and PlayRecord hands the result to the property.
 */
#include <cmath>
#include <cstring>

#include "base/kxlinearsolver.h"
#include "base/kxtolerance.h"
#include "world/wzairplane.h"

namespace {
const double gravity = 9.807;      // m/s²
const double holdAfterLast = 0.5;  // s the last sample is held before the airplane vanishes

KxVec3 PositionOf(const WzFlightRecord &s)
{
    return KxVec3(s.x, s.y, s.z);
}

KxAtt3 AttitudeOf(const WzFlightRecord &s)
{
    return KxAtt3(s.h, s.p, s.b);
}

// The angles are compared as plain numbers, so two equal headings written a full turn apart count
// as different; that only costs an extra sample.
bool IsDuplicate(const WzFlightRecord &a, const WzFlightRecord &b)
{
    const double tol = KxTolerance;
    return (PositionOf(a) - PositionOf(b)).GetSquareLength() < tol * tol && fabs(a.h - b.h) < tol && fabs(a.p - b.p) < tol && fabs(a.b - b.b) < tol &&
           fabs(a.g - b.g) < tol && a.state == b.state && memcmp(a.control1, b.control1, sizeof(a.control1)) == 0 && a.control16 == b.control16 &&
           memcmp(a.control2, b.control2, sizeof(a.control2)) == 0;
}

bool IsOnGroundState(unsigned char state)
{
    return state == WZGROUND || state == WZGROUNDSTATIC;
}

// The attitude a of the way from the attitude of s0 to that of s1, by its forward and up
// vectors.
KxAtt3 InterpolateAttitude(const WzFlightRecord &s0, const WzFlightRecord &s1, double a)
{
    const KxAtt3 att0 = AttitudeOf(s0), att1 = AttitudeOf(s1);
    const KxVec3 fwd0 = att0.GetForwardVector(), up0 = att0.GetUpVector();
    const KxVec3 fwd1 = att1.GetForwardVector(), up1 = att1.GetUpVector();
    KxAtt3 att = att0;
    // Blending vectors instead of angles takes the short way round: between headings 3.1 and -3.1
    // rad the turn is about 0.08 rad, whereas blending the numbers would swing through 0.
    att.SetTwoVector(fwd0 + (fwd1 - fwd0) * a, up0 + (up1 - up0) * a);
    return att;
}

// The direction of motion at time t of the parabola through three samples, by coordinate;
// the zero vector when the fit fails or the derivative is too short.
KxVec3 ParabolaDirection(const KxVec3 p[3], const double tt[3], double t)
{
    // Each row holds tau squared, tau and 1, so the inverse times the three values of a coordinate
    // gives A, B and C of A tau² + B tau + C. C drops out of the derivative and is not computed.
    // Times count from the first sample to keep the squares small late in a long flight.
    double m[9];
    for (int i = 0; i < 3; ++i) {
        const double tau = tt[i] - tt[0];
        m[i * 3] = tau * tau;
        m[i * 3 + 1] = tau;
        m[i * 3 + 2] = 1.0;
    }
    double inv[9];
    // Two samples with the same time make two equal rows, which have no inverse.
    if (KxInvertMatrix3x3(inv, m) != KXOK) {
        return KxVec3(0.0, 0.0, 0.0);
    }
    double deriv[3];
    for (int c = 0; c < 3; ++c) {
        const double v[3] = {c == 0   ? p[0].x
                             : c == 1 ? p[0].y
                                      : p[0].z,
                             c == 0   ? p[1].x
                             : c == 1 ? p[1].y
                                      : p[1].z,
                             c == 0   ? p[2].x
                             : c == 1 ? p[2].y
                                      : p[2].z};
        const double A = inv[0] * v[0] + inv[1] * v[1] + inv[2] * v[2];
        const double B = inv[3] * v[0] + inv[4] * v[1] + inv[5] * v[2];
        // With times 0, 1, 2 and values 0, 1, 4 the fit has A = 1 and B = 0, so at t = 0.5 the
        // derivative is 1.
        deriv[c] = 2.0 * A * (t - tt[0]) + B;
    }
    KxVec3 dir(deriv[0], deriv[1], deriv[2]);
    if (dir.GetSquareLength() <= KxTolerance * KxTolerance) {
        return KxVec3(0.0, 0.0, 0.0);
    }
    dir.Normalize();
    return dir;
}
}  // namespace

KXBOOL WzAirplane::Record(const double &t, KXBOOL forced)
{
    WzFlightRecord sample;
    prop.WriteFlightRecord(sample);
    return Record(t, sample, forced);  // the sample's turret states go with it
}

KXBOOL WzAirplane::Record(const double &t, const WzFlightRecord &sample, KXBOOL forced)
{
    if (rec == nullptr) {
        rec.reset(new WzRecord<WzFlightRecord>);
    }
    double lastT;
    const WzFlightRecord *last = LastAddedRecord(&lastT);
    if (last != nullptr) {
        // The duplicate test comes before the time test, so an unforced duplicate succeeds even
        // when t is not later than the last sample.
        if (forced != KXTRUE && IsDuplicate(sample, *last)) {
            return KXTRUE;
        }
        // Written as a negation so that a NaN time is refused too. Strictly rising times are what
        // allow playback to divide by the span between two samples.
        if (!(t > lastT)) {
            return KXFALSE;
        }
    }
    return rec->AddElement(sample, t) == KXOK ? KXTRUE : KXFALSE;
}

KXRESULT WzAirplane::RipOffEarlyPartOfRecord(void)
{
    if (rec != nullptr) {
        rec->RipOffEarlyPartOfRecord();
    }
    return KXOK;
}

void WzAirplane::AdjustPrecisionOfFlightRecord(const double &positionStep, const double &angleStep)
{
    if (rec != nullptr) {
        WzAdjustPrecisionOfFlightRecord(*rec, positionStep, angleStep);
    }
}

long long WzAirplane::RerecordByNewInterval(const double &interval)
{
    if (rec == nullptr) {
        return 0;
    }
    const long long n = rec->GetNumRecord();
    if (n == 0) {
        rec.reset();
        return 0;
    }
    // The thinned record is built beside the old one and swapped in only when complete.
    std::unique_ptr<WzRecord<WzFlightRecord>> fresh(new WzRecord<WzFlightRecord>);
    double lastTaken = 0.0;
    for (long long i = 0; i < n; ++i) {
        double t;
        const WzFlightRecord *sample = rec->GetElement(t, i);
        // With samples at 0, 0.4, 0.9, 1.1 and 1.5 s and an interval of 1, those at 0 and 1.1 are
        // kept, 1.5 is kept as the last, and the result is 2. The first sample passes on its
        // index, so the starting value of lastTaken is never compared.
        if (i == 0 || i == n - 1 || t >= lastTaken + interval) {
            if (fresh->AddElement(*sample, t) != KXOK) {
                return 0;  // out of memory: the old record stays whole
            }
            lastTaken = t;
        }
    }
    const long long dropped = n - fresh->GetNumRecord();
    rec = std::move(fresh);
    return dropped;
}

// Forcing gets a closing sample past the duplicate test even when the airplane stands still. The
// placement time then equals the start time of the pair that spans the jump.
void WzAirplane::RecordBeforePlacement(const double &t)
{
    // A sample at t may be there already: the record then ends at t as it should.
    Record(t, KXTRUE);
    placedAt.AppendItem(t);
}

KXBOOL WzAirplane::IsPlacementBetween(const double &from, const double &to) const
{
    for (const double t : placedAt) {
        // The start is included and the end is not: a placement at 10 s lies in the pair from 10
        // to 12 s, which is the jump, but not in the pair from 8 to 10 s, which was really flown.
        if (from <= t && t < to) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

int WzAirplane::FindLandingWithinTimeRange(KxArray<long> &landing, const double &t0, const double &t1) const
{
    // Emptied before the early return, so a caller's old indices never survive a search that finds
    // nothing.
    landing.CleanUp();
    long long first, last;
    if (rec == nullptr || rec->GetIndexByTime(first, last, t0, t1) != KXTRUE) {
        return 0;
    }
    for (long long i = first; i < last; ++i) {  // every pair of the window, its last one too
        double from, to;
        const WzFlightRecord *s0 = rec->GetElement(from, i);
        const WzFlightRecord *s1 = rec->GetElement(to, i + 1);
        if (!IsOnGroundState(s0->state) && IsOnGroundState(s1->state) && IsPlacementBetween(from, to) != KXTRUE) {
            landing.AppendItem((long)i);
        }
    }
    return (int)landing.GetN();
}

KXBOOL WzAirplane::HasLandedSinceLastPlacement(void) const
{
    double first = 0.0, last = 0.0;
    if (rec == nullptr || rec->GetElement(first, 0) == nullptr || LastAddedRecord(&last) == nullptr) {
        return KXFALSE;
    }
    // Takes the latest of the first sample's time and all placements, whatever their order in the
    // array.
    for (const double t : placedAt) {
        first = (t > first ? t : first);
    }
    KxArray<long> landing;
    return FindLandingWithinTimeRange(landing, first, last) > 0 ? KXTRUE : KXFALSE;
}

KXRESULT WzAirplane::GetAttitudeFromRecord(KxAtt3 &att, const double &t) const
{
    const double when = (t < 0.0 ? 0.0 : t);
    long long i;
    // On failure att is left as the caller had it.
    if (rec == nullptr || rec->GetIndexByTime(i, when) != KXTRUE) {
        return KXERR;
    }
    double t0, t1;
    const WzFlightRecord *s0 = rec->GetElement(t0, i);
    const WzFlightRecord *s1 = rec->GetElement(t1, i + 1);
    // At the last sample there is no partner to blend with, so its attitude is taken as it is.
    if (s1 == nullptr) {
        att = AttitudeOf(*s0);
    } else {
        att = InterpolateAttitude(*s0, *s1, (when - t0) / (t1 - t0));
    }
    return KXOK;
}

KXBOOL WzAirplane::PlayRecord(const double &t, const double &dt)
{
    // The clock moves before any return, so it advances even for an airplane without a record.
    prop.MoveTimer(dt);
    if (rec == nullptr) {
        return KXFALSE;
    }
    const KxVec3 zero(0.0, 0.0, 0.0);
    const KxAtt3 still(0.0, 0.0, 0.0);
    const long long n = rec->GetNumRecord();
    long long i;
    if (rec->GetIndexByTime(i, t) == KXTRUE) {
        double tt[3] = {0.0, 0.0, 0.0};
        const WzFlightRecord *e0 = rec->GetElement(tt[0], i);
        const WzFlightRecord *e1 = rec->GetElement(tt[1], i + 1);
        const WzFlightRecord *e2 = (i + 2 < n ? rec->GetElement(tt[2], i + 2) : nullptr);
        if (e1 == nullptr) {
            prop.ReadbackFlightRecord(*e0, dt, 0.0, still, zero, zero);
            return KXFALSE;
        }
        const double span = tt[1] - tt[0];
        // For samples at 10 and 10.5 s, t = 10.2 gives a = 0.4; if they lie 20 m apart the speed
        // is 40 m/s throughout the segment.
        const double a = (t - tt[0]) / span;
        const KxVec3 p0 = PositionOf(*e0), p1 = PositionOf(*e1);
        const KxVec3 pos = p0 + (p1 - p0) * a;
        const double speed = (p1 - p0).GetLength() / span;
        KxVec3 dir = p1 - p0;
        if (dir.GetSquareLength() > KxTolerance * KxTolerance) {
            dir.Normalize();
        }

        const KxAtt3 att = InterpolateAttitude(*e0, *e1, a);

        // e1's attitude seen from e0: how far the airplane turns over the segment; over the
        // segment's time that is the rotation speed the property reads back (rad/s).
        const KxAtt3 att0 = AttitudeOf(*e0), att1 = AttitudeOf(*e1);
        KxVec3 fwd1, up1;
        att0.MulInverse(fwd1, att1.GetForwardVector());
        att0.MulInverse(up1, att1.GetUpVector());
        KxAtt3 relative;
        relative.SetTwoVector(fwd1, up1);
        const KxAtt3 rotationSpeed(relative.h() / span, relative.p() / span, relative.b() / span);

        // The load factor between the two samples; a record without one gives the force of
        // the path's curve instead.
        KxVec3 force = zero;
        // Starting from a copy of the earlier sample keeps its flight state and controls in force
        // until the next sample's time; only the continuous values are blended over it.
        WzFlightRecord state = *e0;
        // Both ends need a load factor, since blending with a value that stands for none would
        // give a meaningless number.
        if (e0->g <= 9999.0f && e1->g <= 9999.0f) {
            state.g = (float)(e0->g + (e1->g - e0->g) * a);
        }
        if (e2 != nullptr) {
            if (e0->g > 9999.0f && e0->state == WZFLYING) {
                const KxVec3 p2 = PositionOf(*e2);
                const KxVec3 acc = ((p2 - p1) / (tt[2] - tt[1]) - (p1 - p0) / span) / (tt[2] - tt[1]);
                // Adding gravity along y makes unaccelerated flight yield an upward force of 9.807
                // times the total weight rather than zero.
                force = (acc + KxVec3(0.0, gravity, 0.0)) * prop.GetTotalWeight();
            }
            const KxVec3 p[3] = {p0, p1, PositionOf(*e2)};
            // The parabola's tangent turns within the segment, where the straight line between the
            // samples would keep one direction. The record's last segment has no third sample and
            // keeps that straight line.
            dir = ParabolaDirection(p, tt, t);
        }

        state.x = pos.x;
        state.y = pos.y;
        state.z = pos.z;
        state.h = (float)att.h();
        state.p = (float)att.p();
        state.b = (float)att.b();
        prop.ReadbackFlightRecord(state, dt, speed, rotationSpeed, force, dir);
        return KXTRUE;
    }

    if (n == 0) {
        return KXFALSE;
    }
    double firstT, lastT;
    rec->GetElement(firstT, 0);
    const WzFlightRecord *last = rec->GetElement(lastT, n - 1);
    // With the last sample at 60 s, t = 60.3 holds that sample at zero speed, while t = 60.6 makes
    // the airplane dead.
    if (t < firstT || t > lastT + holdAfterLast) {
        prop.SetFlightState(WZDEAD, WZDIEDOF_NULL);  // the airplane does not exist at that time
    } else if (t >= lastT) {
        prop.ReadbackFlightRecord(*last, dt, 0.0, still, zero, zero);
    }
    return KXFALSE;
}
