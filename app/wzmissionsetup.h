#ifndef WZ_APP_WZMISSIONSETUP_H
#define WZ_APP_WZMISSIONSETUP_H

#include <cstdio>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"

// The set-up records of the interception and ground-to-air defence missions and the text
// forms they are kept in: the interception file ("INTERCEPT3" ... "ENDINTERCEPTMISSIONINFO",
// the network server's set-up "netinterceptmission.cfg") with the new-flight airplane block
// inside it, the ground-to-air file ("GNDTOAIR1" ... "ENDGNDTOAIR"), and the encoded lines
// that flight files carry. Both records' encoded lines end with "AGM TRUE/FALSE", the
// attackers' air-to-ground missile permission; a file without that line keeps the record's
// value. Lines are read whole, whatever their length. Main thread only.

// The weapon words of the airplane block ("AIM9", "B500", ...). The weapon kinds live above
// this folder, so the program registers their conversions at start; until then every code
// is written "NULL" and every word read as 127 (no weapon kind).
typedef const char *(*WZWEAPONWORDOFKIND)(int kind);
typedef int (*WZWEAPONKINDOFWORD)(const char *word);
void WzSetWeaponWordConversion(WZWEAPONWORDOFKIND wordOfKind, WZWEAPONKINDOFWORD kindOfWord);

// What kind of enemy attackers a mission generates.
class WzMissionEnemyGroundAttackerInfo {
public:
    WzMissionEnemyGroundAttackerInfo() { Initialize(); }
    void Initialize(void);  // everything off but jets; 3 attackers

    KXBOOL allowAirCover;     // fighters join the attackers
    KXBOOL allowStealth;      // stealthy types may be chosen
    KXBOOL allowBomb;         // attackers may carry bombs
    KXBOOL allowAGM;          // attackers may carry air-to-ground missiles
    KXBOOL allowHeavyBomber;  // heavy bombers may come
    KXBOOL jet;               // jet airplanes are chosen
    KXBOOL ww2;               // Second World War types are chosen
    int maxNumAttacker;       // at least 1
};

// One airplane of a new flight, and its text block "NEWFLTAPDATA" ... "ENDNEWFLTAPDATA".
class WzNewFlightAirplaneData {
public:
    WzNewFlightAirplaneData() { Initialize(); }
    void Initialize(void);          // side 0, no type, no weapons, fuel 75 %, no start position
    KXRESULT Save(FILE *fp) const;  // the block; KXERR when it could not be written
    KXRESULT Load(FILE *fp);        // after Initialize, up to the block's end line or the file's end; KXERR (reported) at a line it does not know
    KXRESULT ReadLine(const KxString &line, KXBOOL &ended);  // one line of the block; ended at "ENDNEWFLTAPDATA"

    // The type and the start position are written in double quotes, so a name holding one
    // could not be read back: such a name is refused (KXERR) and the old one kept.
    const KxString &GetTypeName(void) const { return typeName; }
    const KxString &GetStartPos(void) const { return startPos; }
    KXRESULT SetTypeName(const char *name);
    KXRESULT SetStartPos(const char *name);

    int iff;
    KxArray<int, 64> weaponCfg;  // (code, value) pairs
    int fuel;                    // percent

private:
    KxString typeName;  // "" for none
    KxString startPos;  // "" for none
};

// The interception mission's set-up.
class WzInterceptMissionInfo {
public:
    WzInterceptMissionInfo();  // air cover, stealth, bombs and jets allowed; 3 attackers; 1 wingman; no field

    KxArray<KxString> Encode(void) const;             // the nine lines, each ending in a line feed
    KXRESULT Decode(const KxArray<KxString> &words);  // one line's words; always KXOK
    KXRESULT Save(FILE *fp) const;                    // the whole file; KXERR when it could not be written
    KXRESULT Save(const wchar_t *fn) const;           // KXERR (reported) when it cannot be written
    KXRESULT Load(FILE *fp);                          // the whole file; KXERR when the airplane block refused a line (the file is still read to its end)
    KXRESULT Load(const wchar_t *fn);                 // KXERR when it does not open or the airplane block refused a line

    WzNewFlightAirplaneData playerAirplane;
    WzMissionEnemyGroundAttackerInfo attackerInfo;
    KxString fieldName;
    int numWingman;
};

// The ground-to-air defence mission's set-up: the user mans one of the field's ground
// objects against the attackers.
class WzGroundToAirDefenseMissionInfo {
public:
    WzGroundToAirDefenseMissionInfo() { Initialize(); }
    void Initialize(void);  // no field, object 0, no interceptors (F-16s when asked), infinite guns, the attackers' defaults

    // Air cover is not encoded. Decode takes one line's words: KXERR for a keyword it does not
    // know (compared exactly, but GOBID in any case) or a wrong number of words; KXOK for none.
    KxArray<KxString> Encode(void) const;             // the ten lines, each ending in a line feed
    KXRESULT Decode(const KxArray<KxString> &words);  // one line's words
    KXRESULT Save(FILE *fp) const;                    // the whole file; KXERR when it could not be written
    KXRESULT Save(const wchar_t *fn) const;           // KXERR (reported) when it cannot be written
    KXRESULT Load(FILE *fp);                          // to ENDGNDTOAIR or the end; KXERR at the first line refused ("Cannot recognize")
    KXRESULT Load(const wchar_t *fn);                 // KXERR when it does not open or a line is refused

    KxString fieldName;
    int gobId;             // the object's index among the field's ground-object placements (GOBID)
    int numInterceptor;    // enemy interceptor airplanes
    KxString interceptor;  // their airplane type; holds no double quote
    KXBOOL infiniteGun;    // the user's guns do not run out
    WzMissionEnemyGroundAttackerInfo attackerInfo;
};

#endif
