#include <cstdint>

#include "app/wzcockpitindicationset.h"
#include "app/wzpacketfield.h"
#include "base/kxpacketreader.h"
#include "base/kxpacketwriter.h"
#include "base/kxprintf.h"

namespace {

enum { kindInstrument = 0, kindVor = 1, kindAdf = 2, kindAmmunition = 4 };

size_t Available(long long length)
{
    return length > 0 ? (size_t)length : 0;
}

// The 6-byte head: the kind, 1, 1, then zero bytes up to the first field at fieldsAt.
void PutHead(KxPacketWriter &out, int kind, int fieldsAt)
{
    out.Put8((unsigned int)kind);
    out.Put8(1);
    out.Put8(1);
    for (int at = 3; at < fieldsAt; ++at) {
        out.Put8(0);
    }
}

void PutDouble(KxPacketWriter &out, double v)
{
    out.PutFloat(WzToFloatField(v));
}

void PutVec3(KxPacketWriter &out, const KxVec3 &v)
{
    PutDouble(out, v.x);
    PutDouble(out, v.y);
    PutDouble(out, v.z);
}

// A flag as the tests read it: KXTRUE or KXFALSE, whatever byte the buffer holds.
KXBOOL GetFlag(unsigned int v)
{
    return v == (unsigned int)KXTRUE ? KXTRUE : KXFALSE;
}

KxVec3 GetVec3(KxPacketReader &in)
{
    const double x = in.GetFloat(), y = in.GetFloat(), z = in.GetFloat();
    return KxVec3(x, y, z);
}

// The name field: the first 16 bytes of the name, then zeros.
void PutStationName(KxPacketWriter &out, const KxString &name)
{
    out.PutString(name.Txt(), WzNavReceiverIndication::stationNameSize);
}

// The non-zero bytes of the name field, in order: a zero byte is passed over, not taken as
// the end.
void GetStationName(KxPacketReader &in, KxString &name)
{
    char text[WzNavReceiverIndication::stationNameSize + 1];
    int n = 0;
    for (int i = 0; i < WzNavReceiverIndication::stationNameSize; ++i) {
        const unsigned int c = in.Get8();
        if (c != 0) {
            text[n++] = (char)c;
        }
    }
    text[n] = 0;
    name.Set(text);
}

bool Fits(long long length, long long size)
{
    return length >= size;
}

void ReportInstrumentOverflow(void)
{
    KxErrOut("Internal error!  Buffer overflow!\n");
}

void ReportEncoderOverflow(void)
{
    KxErrOut("NetworkEncode\n");
    KxErrOut("Internal Error! Buffer Overflow!\n");
}

// Writes a record of size bytes: its head up to fieldsAt, then what putFields writes. Gives
// size, or 0 with report's message and nothing written when length is shorter (or a field
// should not have fitted).
template <class PutFields>
int EncodeRecord(unsigned char buf[], long long length, long long size, int kind, int fieldsAt, void (*report)(void), PutFields putFields)
{
    if (!Fits(length, size)) {
        report();
        return 0;
    }
    KxPacketWriter out(buf, (size_t)size);
    PutHead(out, kind, fieldsAt);
    putFields(out);
    return out.Overflowed() ? 0 : (int)out.GetLength();
}

// Reads a fixed-size record into a fresh copy with getFields, from fieldsAt on, and takes
// the copy only when the buffer held the whole record and getFields found it valid.
template <class Record, class GetFields>
KXBOOL DecodeRecord(Record &record, const unsigned char buf[], long long length, size_t fieldsAt, GetFields getFields)
{
    if (!Fits(length, Record::encodedSize)) {
        return KXFALSE;
    }
    KxPacketReader in(buf, Available(length));
    in.Skip(fieldsAt);
    Record r;
    if (!getFields(in, r) || in.ShortRead()) {
        return KXFALSE;
    }
    record = r;
    return KXTRUE;
}

}  // namespace

int WzInstrumentIndication::NetworkEncode(unsigned char buf[], long long length) const
{
    return EncodeRecord(buf, length, encodedSize, kindInstrument, 6, ReportInstrumentOverflow, [this](KxPacketWriter &out) {
        out.Put16((unsigned int)headingBugSelected);
        for (double v : {heading, headingBug, pitch, bank, turnRate, sideSlip, altitude, verticalSpeed, airSpeed, speedVfe, speedVno, speedVne, speedRange}) {
            PutDouble(out, v);
        }
        out.Put16((unsigned int)numEngine);
        out.Put16((unsigned int)numFuelTank);
        for (double v : throttle) {
            PutDouble(out, v);
        }
        for (KXBOOL v : afterBurner) {
            out.Put8((unsigned int)v);
        }
        for (int i = 0; i < maxNumFuelTank; ++i) {
            PutDouble(out, fuelLeft[i]);
            PutDouble(out, fuelCapacity[i]);
        }
        PutDouble(out, mach);
        PutDouble(out, gForce);
        for (KXBOOL v : {hasThrustVectoring, hasRetractableGear, hasSpoiler, autopilot}) {
            out.Put8((unsigned int)v);
        }
        PutVec3(out, thrustDirection);
        for (double v : {gear, brake, flap, spoiler, elevator, elevatorTrim, aileron, rudder}) {
            PutDouble(out, v);
        }
        PutVec3(out, velocity);
    });
}

// The counts say how many entries of the 16-entry arrays hold readings: a count beyond them
// is refused.
KXBOOL WzInstrumentIndication::NetworkDecode(const unsigned char buf[], long long length)
{
    return DecodeRecord(*this, buf, length, 6, [](KxPacketReader &in, WzInstrumentIndication &r) {
        r.headingBugSelected = GetFlag((unsigned int)in.GetSigned16());
        for (double *v : {&r.heading, &r.headingBug, &r.pitch, &r.bank, &r.turnRate, &r.sideSlip, &r.altitude, &r.verticalSpeed, &r.airSpeed, &r.speedVfe,
                          &r.speedVno, &r.speedVne, &r.speedRange}) {
            *v = in.GetFloat();
        }
        r.numEngine = in.GetSigned16();
        r.numFuelTank = in.GetSigned16();
        for (double &v : r.throttle) {
            v = in.GetFloat();
        }
        for (KXBOOL &v : r.afterBurner) {
            v = GetFlag(in.Get8());
        }
        for (int i = 0; i < maxNumFuelTank; ++i) {
            r.fuelLeft[i] = in.GetFloat();
            r.fuelCapacity[i] = in.GetFloat();
        }
        r.mach = in.GetFloat();
        r.gForce = in.GetFloat();
        for (KXBOOL *v : {&r.hasThrustVectoring, &r.hasRetractableGear, &r.hasSpoiler, &r.autopilot}) {
            *v = GetFlag(in.Get8());
        }
        r.thrustDirection = GetVec3(in);
        for (double *v : {&r.gear, &r.brake, &r.flap, &r.spoiler, &r.elevator, &r.elevatorTrim, &r.aileron, &r.rudder}) {
            *v = in.GetFloat();
        }
        r.velocity = GetVec3(in);
        return 0 <= r.numEngine && r.numEngine <= maxNumEngine && 0 <= r.numFuelTank && r.numFuelTank <= maxNumFuelTank;
    });
}

int WzVORIndication::NetworkEncode(unsigned char buf[], long long length) const
{
    return EncodeRecord(buf, length, encodedSize, kindVor, 8, ReportEncoderOverflow, [this](KxPacketWriter &out) {
        out.Put16((unsigned int)receiverId);
        out.Put16(0);
        PutStationName(out, stationName);
        out.Put32(flags);
        out.Put16((unsigned int)toFrom);
        out.Put16(0);
        for (double v : {obs, lateralDeviation, glideSlopeDeviation, dmeDistance}) {
            PutDouble(out, v);
        }
    });
}

KXBOOL WzVORIndication::NetworkDecode(const unsigned char buf[], long long length)
{
    return DecodeRecord(*this, buf, length, 8, [](KxPacketReader &in, WzVORIndication &r) {
        r.receiverId = in.GetSigned16();
        in.Skip(2);
        GetStationName(in, r.stationName);
        r.flags = in.Get32();
        r.toFrom = in.GetSigned16();
        in.Skip(2);
        for (double *v : {&r.obs, &r.lateralDeviation, &r.glideSlopeDeviation, &r.dmeDistance}) {
            *v = in.GetFloat();
        }
        return true;
    });
}

int WzADFIndication::NetworkEncode(unsigned char buf[], long long length) const
{
    return EncodeRecord(buf, length, encodedSize, kindAdf, 6, ReportEncoderOverflow, [this](KxPacketWriter &out) {
        out.Put16((unsigned int)receiverId);
        PutStationName(out, stationName);
        out.Put32(flags);
        PutDouble(out, bearing);
    });
}

KXBOOL WzADFIndication::NetworkDecode(const unsigned char buf[], long long length)
{
    return DecodeRecord(*this, buf, length, 6, [](KxPacketReader &in, WzADFIndication &r) {
        r.receiverId = in.GetSigned16();
        GetStationName(in, r.stationName);
        r.flags = in.Get32();
        r.bearing = in.GetFloat();
        return true;
    });
}

// More entries than the 16-bit count holds cannot be encoded either.
int WzAmmunitionIndication::NetworkEncode(unsigned char buf[], long long length) const
{
    const long long n = ammo.GetN();
    if (n > maxNumEntry) {
        ReportEncoderOverflow();
        return 0;
    }
    return EncodeRecord(buf, length, encodedHeadSize + encodedEntrySize * n, kindAmmunition, 6, ReportEncoderOverflow, [this, n](KxPacketWriter &out) {
        out.Put16((unsigned int)n);
        for (const Ammunition &a : ammo) {
            out.Put16((unsigned int)a.type);
            out.Put8((unsigned int)a.selected);
            out.Put8(0);
            for (int v : {a.count, a.maxCount, a.fuelLoad, a.missileWait}) {
                out.Put32((uint32_t)v);
            }
        }
    });
}

// The entries are read into a list of their own, which replaces this one only when every
// entry the count announces lies inside the buffer.
KXBOOL WzAmmunitionIndication::NetworkDecode(const unsigned char buf[], long long length)
{
    KxPacketReader in(buf, Available(length));
    in.Skip(6);
    const int n = in.GetSigned16();
    if (in.ShortRead() || n < 0 || (long long)in.GetRemaining() < (long long)encodedEntrySize * n) {
        return KXFALSE;
    }
    KxArray<Ammunition, 8> decoded;
    if (decoded.Alloc(n, KXFALSE) != KXOK) {
        return KXFALSE;
    }
    for (Ammunition &a : decoded) {
        a = Ammunition();
        a.type = in.GetSigned16();
        a.selected = (int)in.Get8();
        in.Skip(1);
        for (int *v : {&a.count, &a.maxCount, &a.fuelLoad, &a.missileWait}) {
            *v = (int)(int32_t)in.Get32();
        }
    }
    if (ammo.Set(n, decoded.GetArray()) != KXOK) {
        return KXFALSE;
    }
    return KXTRUE;
}
