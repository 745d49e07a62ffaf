#ifndef WZ_SIM_WZSTARTPOSINFO_H
#define WZ_SIM_WZSTARTPOSINFO_H

#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"

// One named start position of a field type, as WzWorld::GetStartPositionInfo reads it from
// the field's start-position lines: the set-up commands it sends to an airplane, the side it
// belongs to and, for a start on an aircraft carrier, the carrier's tag and the place on it.
class WzStartPosInfo {
public:
    enum { ANY_IFF = 99 };  // the side of a start position that names none

    WzStartPosInfo() { Initialize(); }
    void Initialize(void);  // empty name, side ANY_IFF, no commands, not on a carrier, origin, zero attitude

    // The place that the start position's "POSITION" and "ATTITUDE" commands give, starting
    // from the origin and the zero attitude; the last of each counts. KXTRUE when a POSITION
    // command was found. The carrier placement is not applied.
    KXBOOL InterpretPosition(KxVec3 &pos, KxAtt3 &att) const;

    KxString idName;             // the start position's name, trimmed
    int iff;                     // the side it belongs to, ANY_IFF when it names none
    KxArray<KxString> cmdArray;  // the set-up commands, in file order
    int onCarrier;               // 1 when the start is on the carrier tagged carrierTag, else 0
    KxString carrierTag;         // tag (name) of that carrier's ground object
    KxVec3 relPosCarrier;        // position on the carrier, ship coordinates, m
    KxAtt3 relAttCarrier;        // attitude relative to the carrier
};

#endif
