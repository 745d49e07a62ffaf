// The recording: the samples of every object, the times the records span and the edits of
// every record.

#include "sim/wzflightreplay.h"

#include "base/kxtolerance.h"
#include "sim/wzsimulation.h"

// Sampling: with forced on only the living objects take a sample (the flight's first and
// last samples); the step's regular sampling takes dead ones too, so a wreck's fall is
// recorded. Objects played from their record never record.
void WzFlightReplay::SimRecordAir(const double &t, KXBOOL forced)
{
    for (WzAirplane *air = sim.FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->isPlayingRecord == KXTRUE || (forced == KXTRUE && air->IsAlive() != KXTRUE)) {
            continue;
        }
        air->Record(t, forced);
    }
}

void WzFlightReplay::SimRecordGnd(const double &t, KXBOOL forced)
{
    for (WzGround *gnd = sim.FindNextGround((const WzGround *)nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if (gnd->isPlayingRecord == KXTRUE || (forced == KXTRUE && gnd->IsAlive() != KXTRUE)) {
            continue;
        }
        gnd->Record(t, forced);
    }
}

namespace {

// First and last sample time of a record; KXFALSE (times untouched) without a sample.
template <class T>
KXBOOL RecordedSpan(double &first, double &last, const WzRecord<T> *rec)
{
    if (rec == nullptr || rec->GetNumRecord() <= 0) {
        return KXFALSE;
    }
    rec->GetElement(first, 0);
    rec->GetElement(last, rec->GetNumRecord() - 1);
    return KXTRUE;
}

}  // namespace

double WzFlightReplay::GetFirstRecordTime(void) const
{
    KXBOOL any = KXFALSE;
    double firstTime = 0.0;
    for (const WzAirplane *air = sim.FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        double first, last;
        if (air->isPlayingRecord == KXTRUE && RecordedSpan(first, last, air->GetRecord()) == KXTRUE) {
            if (any != KXTRUE || first < firstTime) {
                firstTime = first;
            }
            any = KXTRUE;
        }
    }
    return firstTime;
}

double WzFlightReplay::GetLastRecordTime(void) const
{
    double lastTime = 0.0;
    for (const WzAirplane *air = sim.FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        double first, last;
        if (air->isPlayingRecord == KXTRUE && RecordedSpan(first, last, air->GetRecord()) == KXTRUE && last > lastTime) {
            lastTime = last;
        }
    }
    return lastTime;
}

double WzFlightReplay::LastRecordedTime(void) const
{
    double lastTime = 0.0;
    for (const WzAirplane *air = sim.FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        double first, last;
        if (RecordedSpan(first, last, air->GetRecord()) == KXTRUE && last > lastTime) {
            lastTime = last;
        }
    }
    return lastTime;
}

KXBOOL WzFlightReplay::EveryAirplaneIsRecordedAirplane(void) const
{
    if (sim.GetNumAirplane() == 0) {
        return KXFALSE;
    }
    for (const WzAirplane *air = sim.FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->isPlayingRecord != KXTRUE) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

KXBOOL WzFlightReplay::AtLeastOneAirplaneIsRecordedAirplane(void) const
{
    for (const WzAirplane *air = sim.FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->isPlayingRecord == KXTRUE) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// Every played airplane counts, and so does a played ground object that the user drives;
// each counted object whose record has ended by the clock is over. An airplane played
// without a record never ends, so it keeps the replay going. lastTime gets the latest end.
KXBOOL WzFlightReplay::AllRecordedFlightsAreOver(double &lastTime) const
{
    lastTime = 0.0;
    const double now = sim.CurrentTime();
    long long counted = 0, over = 0;
    auto countEnd = [&](double end) {
        lastTime = (end > lastTime ? end : lastTime);
        over += (end <= now ? 1 : 0);
    };
    for (const WzAirplane *air = sim.FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->isPlayingRecord != KXTRUE) {
            continue;
        }
        ++counted;
        double first = 0.0, last = 0.0;
        if (air->GetRecord() != nullptr) {
            RecordedSpan(first, last, air->GetRecord());  // an empty record ends at 0
            countEnd(last);
        }
    }
    for (const WzGround *gnd = sim.FindNextGround((const WzGround *)nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if (gnd->isPlayingRecord != KXTRUE || gnd->Prop().IsControlledByUser() != KXTRUE || gnd->GetRecord() == nullptr) {
            continue;
        }
        ++counted;
        double first = 0.0, last = 0.0;
        RecordedSpan(first, last, gnd->GetRecord());
        countEnd(last);
    }
    return (counted > 0 && over >= counted) ? KXTRUE : KXFALSE;
}

void WzFlightReplay::SimCheckEndOfFlightRecord(void)
{
    double lastTime;
    if (sim.GetEndTime() < KxTolerance && AllRecordedFlightsAreOver(lastTime) == KXTRUE) {
        sim.SetClock(lastTime);
        sim.SetEndTime(lastTime);
    }
}

long long WzFlightReplay::RerecordByNewInterval(const double &interval)
{
    long long removed = 0;
    for (WzAirplane *air = sim.FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        removed += air->RerecordByNewInterval(interval);
    }
    for (WzGround *gnd = sim.FindNextGround((const WzGround *)nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        removed += gnd->RerecordByNewInterval(interval);
    }
    return removed;
}

// Rounding goes through WzRoundToStep, which leaves a value whose quotient does not fit in
// 32 bits as it is instead of wrapping it.
void WzFlightReplay::AdjustPrecisionOfFlightRecord(const double &positionStep, const double &angleStep)
{
    for (WzAirplane *air = sim.FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        air->AdjustPrecisionOfFlightRecord(positionStep, angleStep);
    }
    for (WzGround *gnd = sim.FindNextGround((const WzGround *)nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        gnd->AdjustPrecisionOfFlightRecord(positionStep, angleStep);
    }
}

KXRESULT WzFlightReplay::DeleteFlightRecord(const double &t0, const double &t1)
{
    for (WzAirplane *air = sim.FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->rec != nullptr) {
            air->rec->DeleteRecord(t0, t1);
        }
    }
    for (WzGround *gnd = sim.FindNextGround((const WzGround *)nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if (gnd->rec != nullptr) {
            gnd->rec->DeleteRecord(t0, t1);
        }
    }
    sim.GetWeaponHolder().DeleteRecord(t0, t1);
    sim.GetExplosionHolder().DeleteRecord(t0, t1);
    return KXOK;
}
