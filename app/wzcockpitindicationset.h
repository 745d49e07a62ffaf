#ifndef WZ_APP_WZCOCKPITINDICATIONSET_H
#define WZ_APP_WZCOCKPITINDICATIONSET_H

#include <cstdint>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"

// The readings that the cockpit displays show in one frame: flight, engine and control
// readings, two NAV receivers, the ADF receiver, the radar and the stores carried. The
// simulation fills one set a frame and hands it read only to every display of every view;
// the panel, the head-up displays and the navigation dials only read it. Plain values
// without virtual operations. Angles are radians, lengths metres, speeds m/s.
//
// Four records have a fixed binary form (NetworkEncode / NetworkDecode, in
// wzcockpitindicationset_packet.cpp): little-endian integers, every double as a
// single-precision float, a flag as one byte of its low 8 bits. An encoder checks the
// buffer's length before it writes a byte: a short buffer prints its message and gives 0.
// A decoder reads into a copy and takes it only when the buffer held the whole record, so a
// refused buffer leaves the record as it was. Main thread only.

// The kind of an ammunition entry, distinct from WZWEAPONTYPE.
enum WZWEAPONINDICATIONTYPE {
    WZWEAPONINDICATION_NONE = 0,
    WZWEAPONINDICATION_GUN = 1,
    WZWEAPONINDICATION_AIM9 = 2,    // short-range air-to-air missile
    WZWEAPONINDICATION_AGM65 = 3,   // air-to-ground missile
    WZWEAPONINDICATION_B500 = 4,    // 500 lb bomb
    WZWEAPONINDICATION_RKT = 5,     // rockets
    WZWEAPONINDICATION_FLR = 6,     // flares (FLR and IFLR)
    WZWEAPONINDICATION_AIM120 = 7,  // mid-range air-to-air missile
    WZWEAPONINDICATION_B250 = 8,    // 250 lb bomb
    WZWEAPONINDICATION_SMOKE = 9,
    WZWEAPONINDICATION_B500HD = 10,  // 500 lb high-drag bomb
    WZWEAPONINDICATION_AIM9X = 11,   // advanced short-range air-to-air missile
    WZWEAPONINDICATION_FUEL = 12,    // external fuel tanks
};

// Flight, engine and control readings. Defaults are the values after CleanUp.
class WzInstrumentIndication {
public:
    enum { maxNumEngine = 16, maxNumFuelTank = 16, encodedSize = 340 };

    void CleanUp(void);  // every field back to its default: one engine, one tank, all else 0

    // The record's binary form; encodedSize bytes written, or 0 (and the message
    // "Internal error!  Buffer overflow!") when length is shorter.
    int NetworkEncode(unsigned char buf[], long long length) const;
    // KXFALSE, the record unchanged, when length is shorter than the record or an engine or
    // tank count lies outside 0 to 16.
    KXBOOL NetworkDecode(const unsigned char buf[], long long length);

    double heading = 0.0;                   // as the compass shows it: magnetic variation minus the attitude's heading
    double headingBug = 0.0;                // the heading bug, formed the same way
    KXBOOL headingBugSelected = KXFALSE;    // the navigation selector is on the heading bug
    double pitch = 0.0;                     // indicated pitch
    double bank = 0.0;                      // indicated bank
    double turnRate = 0.0;                  // heading component of the rotation speed, rad/s
    double sideSlip = 0.0;                  // side-slip angle
    double altitude = 0.0;                  // indicated altitude, m
    double verticalSpeed = 0.0;             // climb ratio with the flight model's delay, m/s
    double airSpeed = 0.0;                  // indicated airspeed, m/s
    double speedVfe = 0.0;                  // flap-extension speed limit, m/s
    double speedVno = 0.0;                  // normal-operation speed limit, m/s
    double speedVne = 0.0;                  // never-exceed speed, m/s
    double speedRange = 0.0;                // full scale of the airspeed dial, m/s
    int numEngine = 1;                      // valid entries of throttle and afterBurner
    double throttle[maxNumEngine] = {};     // 0 to 1 per engine
    KXBOOL afterBurner[maxNumEngine] = {};  // afterburner on, per engine
    int numFuelTank = 1;                    // valid entries of fuelLeft and fuelCapacity
    double fuelLeft[maxNumFuelTank] = {};   // kg per tank
    double fuelCapacity[maxNumFuelTank] = {};
    double mach = 0.0;
    double gForce = 0.0;  // load factor, G
    KXBOOL hasThrustVectoring = KXFALSE;
    KxVec3 thrustDirection;  // in the aircraft's axes
    KXBOOL hasRetractableGear = KXFALSE;
    double gear = 0.0;   // 0 up to 1 down
    double brake = 0.0;  // 1 while the wheel brake is on
    double flap = 0.0;   // 0 to 1
    KXBOOL hasSpoiler = KXFALSE;
    double spoiler = 0.0;        // 0 to 1
    KXBOOL autopilot = KXFALSE;  // a computer pilot flies the aircraft
    double elevator = 0.0;       // -1 to 1
    double elevatorTrim = 0.0;   // -1 to 1
    double aileron = 0.0;        // -1 to 1
    double rudder = 0.0;         // the pilot's rudder input, -1 to 1
    KxVec3 velocity;             // in the aircraft's own axes
};

// What the NAV and ADF receivers share: the receiver, the tuned station and the flag bits
// 0 to 3. A setter sets its bit when given exactly KXTRUE and clears it otherwise.
class WzNavReceiverIndication {
public:
    enum : uint32_t { FLAG_SELECTED = 1, FLAG_INOP = 2, FLAG_INRANGE = 4, FLAG_TUNED = 8, FLAG_ILS = 16, FLAG_DME = 32 };
    enum { stationNameSize = 16 };  // bytes of the encoded name field

    void SetSelected(KXBOOL on) { SetFlag(FLAG_SELECTED, on); }  // the navigation selector is on this receiver
    void SetInop(KXBOOL on) { SetFlag(FLAG_INOP, on); }          // the receiver has failed
    void SetInRange(KXBOOL on) { SetFlag(FLAG_INRANGE, on); }    // the station is received
    void SetTuned(KXBOOL on) { SetFlag(FLAG_TUNED, on); }        // a station is tuned
    KXBOOL IsSelected(void) const { return TestFlag(FLAG_SELECTED); }
    KXBOOL IsInop(void) const { return TestFlag(FLAG_INOP); }
    KXBOOL IsInRange(void) const { return TestFlag(FLAG_INRANGE); }
    KXBOOL IsTuned(void) const { return TestFlag(FLAG_TUNED); }

    int receiverId = 0;    // VOR: 0 NAV1, 1 NAV2; ADF: 0
    KxString stationName;  // the tuned station, ""
    uint32_t flags = 0;    // FLAG_ bits

protected:
    void SetFlag(uint32_t bit, KXBOOL on);
    KXBOOL TestFlag(uint32_t bit) const { return (flags & bit) != 0 ? KXTRUE : KXFALSE; }
};

// One NAV receiver.
class WzVORIndication : public WzNavReceiverIndication {
public:
    enum { encodedSize = 52 };

    void CleanUp(void);  // numbers and flags 0, name ""

    void SetIsILS(KXBOOL on) { SetFlag(FLAG_ILS, on); }  // the tuned station is an ILS
    void SetIsDME(KXBOOL on) { SetFlag(FLAG_DME, on); }  // the tuned station has DME
    KXBOOL IsILS(void) const { return TestFlag(FLAG_ILS); }
    KXBOOL IsDME(void) const { return TestFlag(FLAG_DME); }

    // encodedSize bytes written (the name cut to 16), or 0 and the message on a short buffer
    int NetworkEncode(unsigned char buf[], long long length) const;
    KXBOOL NetworkDecode(const unsigned char buf[], long long length);  // KXFALSE, unchanged, on a short buffer

    int toFrom = 0;                    // +1 TO, -1 FROM for a VOR; 0 for an ILS or nothing tuned
    double obs = 0.0;                  // selected course: OBS minus the field's magnetic variation
    double lateralDeviation = 0.0;     // from the selected radial or the localizer
    double glideSlopeDeviation = 0.0;  // from the ILS glide slope; 0 for a VOR
    double dmeDistance = 0.0;          // from the rear gear to the station, m
};

// The ADF receiver.
class WzADFIndication : public WzNavReceiverIndication {
public:
    enum { encodedSize = 32 };

    void CleanUp(void);  // numbers and flags 0, name ""

    // encodedSize bytes written (the name cut to 16), or 0 and the message on a short buffer
    int NetworkEncode(unsigned char buf[], long long length) const;
    KXBOOL NetworkDecode(const unsigned char buf[], long long length);  // KXFALSE, unchanged, on a short buffer

    double bearing = 0.0;  // of the beacon relative to the nose, clockwise
};

// The radar's record: carried and emptied with the set; nothing fills or reads it yet.
class WzRadarIndication {
public:
    struct Contact {};  // one radar contact; no reading is defined for it

    void CleanUp(void);  // numbers 0, contacts emptied (a heap block given back)

    int64_t value[2] = {0, 0};
    KxArray<Contact, 64> contact;
};

// The stores carried, one entry per kind in the simulation's fixed order.
class WzAmmunitionIndication {
public:
    enum { maxNumEntry = 32767, encodedHeadSize = 8, encodedEntrySize = 20 };

    // One kind of store carried. The two smoke fields are not encoded.
    class Ammunition {
    public:
        KxString FormatString(void) const;        // the display line: ">>" body "<<" when selected, else two blanks and the body
        void FormatString(KxString &line) const;  // the same line into line, which keeps its storage
        KXBOOL ReadyToFire(void) const;           // KXFALSE only for an air-to-air missile whose missileWait is above KxTolerance

        int type = WZWEAPONINDICATION_NONE;  // WZWEAPONINDICATIONTYPE
        int selected = KXFALSE;              // KXBOOL: the weapon of choice
        int count = 0;                       // rounds, missiles, ...; smoke 1; fuel: external tanks
        int maxCount = 0;                    // gun: capacity with the pilot-controlled turrets
        int fuelLoad = 0;                    // fuel: fuel in the external tanks
        int missileWait = 0;                 // air-to-air missiles: ms until the next launch
        int smokeSelection = 0;              // smoke: bit n for selected generator n
        int smokeGeneratorMask = 0;          // smoke: one bit per generator fitted
    };

    void CleanUp(void);  // the list emptied (a heap block given back)

    // 8 + 20 n bytes written for n entries; 0 and the message on a short buffer or more
    // than 32767 entries
    int NetworkEncode(unsigned char buf[], long long length) const;
    // KXFALSE, the list unchanged, on a buffer shorter than its head, an entry count outside
    // 0 to 32767 or entries beyond the buffer
    KXBOOL NetworkDecode(const unsigned char buf[], long long length);

    KxArray<Ammunition, 8> ammo;
};

// Every reading of one frame.
class WzCockpitIndicationSet {
public:
    void CleanUp(void);  // each record as its own CleanUp

    WzInstrumentIndication inst;
    WzVORIndication vor[2];  // 0 NAV1, 1 NAV2
    WzADFIndication adf;
    WzRadarIndication radar;
    WzAmmunitionIndication ammo;
};

#endif
