#ifndef WZ_APP_WZSIMULATIONLOOKUP_H
#define WZ_APP_WZSIMULATIONLOOKUP_H

#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"

class WzExistence;

typedef int WZIFF;  // an object's side, 0 to 3

// What the flight folders below the world (weapons, vehicle properties, computer pilots)
// ask of the simulation about its objects and the flight. The simulation derives from it
// and implements it; tests of those folders use a small fake. Below the world an object is
// a WzExistence pointer that is handed back here, never dereferenced.
//
// Search keys are the objects' 32-bit keys; 0x7fffffff names no object. Ids are the
// 0-based places in the simulation's airplane and ground lists that flight files use.
// Main thread only.
class WzSimulationLookup {
public:
    enum : unsigned int { nullSearchKey = 0x7fffffff };

    virtual ~WzSimulationLookup();

    // Finding objects
    virtual WzExistence *FindAirplane(unsigned int searchKey) const = 0;       // the airplane with the key, or null
    virtual WzExistence *FindGround(unsigned int searchKey) const = 0;         // the ground object with the key, or null
    virtual WzExistence *GetPlayerObject(void) const = 0;                      // the player's airplane, else ground object, else null
    virtual WzExistence *GetAirplaneById(int id) const = 0;                    // the airplane at that place; null with the list's message out of range
    virtual WzExistence *GetGroundById(int id) const = 0;                      // the ground object at that place; likewise
    virtual int GetAirplaneIdFromHandle(const WzExistence *object) const = 0;  // place of an airplane; -1 for null or a ground object
    virtual int GetGroundIdFromHandle(const WzExistence *object) const = 0;    // place of a ground object; -1 for null or an airplane

    // Questions on one object
    virtual KxVec3 GetPosition(const WzExistence *object) const = 0;            // position, m, field coordinates
    virtual KxAtt3 GetAttitude(const WzExistence *object) const = 0;            // heading, pitch, bank
    virtual unsigned int GetSearchKey(const WzExistence *object) const = 0;     // its key; 0x7fffffff for null
    virtual unsigned int GetAirTargetKey(const WzExistence *object) const = 0;  // key of its property's air target; 0x7fffffff when none
    virtual WZIFF GetIFF(const WzExistence *object) const = 0;                  // its side
    virtual KXBOOL IsAlive(const WzExistence *object) const = 0;                // not destroyed
    virtual KXBOOL IsActive(const WzExistence *object) const = 0;               // its property takes part in the flight
    virtual KxVec3 GetVelocity(const WzExistence *object) const = 0;            // an airplane's velocity, m/s, field coordinates
    virtual double GetRadarCrossSection(const WzExistence *object) const = 0;   // an airplane's radar cross-section factor, 1 normal
    virtual KxVec3 GetWhereToAim(const WzExistence *object) const = 0;          // the point attackers of a ground object aim at

    // Actions on one object
    virtual void FireMissileByRecord(WzExistence *airplane, int weaponType) = 0;  // a replayed launch takes one such weapon off its loading
};

#endif
