#ifndef WZ_WEAPON_WZWEAPONHOLDER_H
#define WZ_WEAPON_WZWEAPONHOLDER_H

#include <memory>

#include "app/wzflightfilelinesource.h"
#include "app/wznetlaunchsink.h"
#include "app/wzrecord.h"
#include "app/wzsimulationlookup.h"
#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxnocopyable.h"
#include "base/kxstring.h"
#include "base/kxtextoutputstream.h"
#include "weapon/wzkillcredit.h"
#include "weapon/wzweapon.h"
#include "weapon/wzweaponrecord.h"
#include "weapon/wzweaponsmoketrail.h"

class KxGLParticleManager;
class WzExistence;
class WzExplosionHolder;
class WzWeather;

// Every projectile of a flight lives in this fixed pool of 1024 slots, owned by the flight's
// simulation: firing takes the head of the free list and puts the slot at the head of the
// active list (so the active list runs newest first); a weapon spent and done with its smoke
// goes back to the head of the free list. 32 smoke trails go to missiles and flares, lowest
// free slot first. Launches are recorded in toSave and told to network peers through the
// launch sinks. The slots and the trails are made by the first firing, so that a flight that
// never fires never allocates them; after it, firing and freeing allocate nothing. Main
// thread only.
//
// Implemented in wzweaponholder.cpp (pool, firing, queries, calibrator, motion step),
// wzweaponholder_hit.cpp (hit tests, damage and its reports), wzweaponholder_record.cpp
// (merging the records, the flight-file block) and wzweapon_shape.cpp (the weapon shapes, the
// smoke handed to the particle drawing).
class WzWeaponHolder : public KxNoCopyable {
public:
    enum { maxNumWeapon = 1024, maxNumSmokeTrail = 32 };

    explicit WzWeaponHolder(WzSimulationLookup *sim);  // every slot free in index order; an empty toSave; loads the shapes still missing; sim not null
    ~WzWeaponHolder();                                 // deletes the records

    // The weapon shapes of WzWeapon, shared by the whole program. Files are read relative to
    // the working directory (the program directory once the program has started). Every
    // shape not loaded yet is read; one that cannot be read prints its message through
    // wzStderr and stays empty, and the others are still read. Main thread only.
    static KXRESULT LoadMissilePattern(void);            // KXOK when every shape is loaded
    static void FreeMissilePattern(void);                // releases every loaded shape
    static const wchar_t *GetMissilePatternFile(int i);  // the file of the i-th shape LoadMissilePattern reads; null past the last
    static const WzVisualDnm *GetMissilePattern(int i);  // the i-th shape LoadMissilePattern reads, loaded or not; null past the last

    // Pool
    void Clear(void);                            // every slot made free in index order, every trail free, calibrator empty
    void MoveToActiveList(WzWeapon *weapon);     // from the free list to the head of the active list
    void MoveToFreeList(WzWeapon *weapon);       // from the active list to the head of the free list; frees its trail
    void SetNetServer(WzNetLaunchSink *server);  // the server's sink, or null
    void SetNetClient(WzNetLaunchSink *client);  // the client's sink, or null

    // Firing: the slot index, or -1 (nothing done) when the pool is full
    int Fire(const double &time, const KxVec3 &pos, const KxAtt3 &att, const double &muzzleSpeed, const double &range, int destructivePower, WzExistence *owner,
             KXBOOL record, KXBOOL network);  // a gun bullet
    int Fire(const double &time, WZWEAPONTYPE type, const KxVec3 &pos, const KxAtt3 &att, const double &speed, const double &maxSpeed, const double &range,
             const double &turnRate, const double &seekerAngle, int destructivePower, WzExistence *owner, unsigned int targetKey, KXBOOL record,
             KXBOOL network);  // other projectiles
    int Bomb(const double &time, WZWEAPONTYPE type, const KxVec3 &pos, const KxAtt3 &att, const KxVec3 &vel, const double &maxSpeed, int destructivePower,
             WzExistence *owner, KXBOOL record, KXBOOL network);  // bombs, tanks
    int DispenseFlare(const double &time, const KxVec3 &pos, const KxVec3 &vel, const double &maxSpeed, const double &range, WzExistence *owner, KXBOOL record,
                      KXBOOL network);                                                                     // a flare
    int ThrowDebris(const double &time, const KxVec3 &pos, const KxVec3 &vel, const double &range);        // debris
    int ThrowRandomDebris(const double &time, const KxVec3 &pos, const KxAtt3 &att, const double &range);  // debris, random velocity
    void ThrowMultiDebris(int count, const double &time, const KxVec3 &pos, const KxAtt3 &att, const double &range);

    // Queries
    KXBOOL IsLockedOn(const WzExistence *object) const;                                           // a live weapon has the object as target
    KXBOOL IsLockedOn(int &type, KxVec3 &position, const WzExistence *object) const;              // the same, with the newest one's kind and place
    KXBOOL FindFirstMissilePositionThatIsReallyGuided(KxVec3 &position, KxAtt3 &attitude) const;  // guided weapon with most range left
    KXBOOL FindOldestMissilePosition(KxVec3 &position, KxAtt3 &attitude, const WzExistence *owner) const;
    KXBOOL FindNewestMissilePosition(KxVec3 &position, KxAtt3 &attitude, const WzExistence *owner) const;
    const WzWeapon *FindNextActiveWeapon(const WzWeapon *weapon) const;  // the first for null, else the next
    WzWeapon *GetWeapon(int index);                                      // the slot, null outside 0 to 1023 and before the first firing
    const WzWeapon *GetWeapon(int index) const;                          // the same, read-only
    int GetWeaponIndex(const WzWeapon *weapon) const;                    // the slot's index
    void ObjectIsDeleted(const WzExistence *object);                     // forgets the object as owner and target
    WzExistence *FindObjectByAxxGxxN(const char *text) const;            // "A<id>" airplane, "G<id>" ground object, else null
    const WzWeaponSmokeTrail &GetSmokeTrail(int index) const;            // trail slot 0 to 31; before the first firing a free, empty one

    // Gun-lead aid
    void ClearBulletCalibrator(void);                            // empties the points
    void CalculateBulletCalibrator(const WzExistence *target);   // where the bullets of the last step passed the target
    const KxArray<KxVec3, 64> &GetBulletCalibrator(void) const;  // the points

    // Motion
    void Move(const double &dt, const double &time, const WzWeather &weather);  // one sub-step of the whole pool

    // Drawing (wzweapon_draw.cpp). A pass is BeginDraw, Draw and EndDraw; the calibrator
    // follows the first pass of a slice. Main thread, OpenGL context current.
    void AddToParticleManager(KxGLParticleManager &manager, const double &ctime) const;  // every active weapon's smoke, in list order
    void BeginDraw(void) const;                                                          // empties the weapon graphic cache, room kept for the active weapons
    void Draw(KXBOOL coarse, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, KXBOOL transparentSmoke, int smokeType, const double &ctime,
              unsigned int drawFlag) const;  // every active weapon, newest first, with these arguments
    void EndDraw(void) const;                // the cache's lines, points and triangles: three draw calls, culling on afterwards
                                             // (the first triangle call of a holder draws one without area when it has none)
    void DrawGunCalibrator(void) const;      // the calibrator points, red, 4 pixels, in batches
    enum { calibratorBatch = 32 };           // points drawn by one call
    // Up to 32 calibrator points from index first on as floats x, y, z; the number put in.
    static int MakeCalibratorBatch(float vtx[calibratorBatch * 3], const KxArray<KxVec3, 64> &points, int first);

    // Hits, once per step before the motion: objects first, then the field. explosions is the
    // simulation's own; dt is not used. Spent weapons whose smoke is gone return to the free list.
    void HitObject(const double &time, WzExplosionHolder &explosions, const double &dt);  // against the objects near each swept segment
    void HitGround(const double &time, WzExplosionHolder &explosions);                    // against the terrain and the field shells
    // Gives the damage to the object and tells the network peers; killed tells whether it died
    // of it. KXFALSE without an object or when the object takes no damage. A weapon whose firing
    // object another machine simulates damages nothing here (KXTRUE, not killed): that
    // machine's damage report brings the damage.
    KXBOOL GiveDamage(KXBOOL &killed, WzExistence *object, int damage, WZDIEDOF diedOf, const WzWeapon &weapon);

    // Records
    const WzRecord<WzWeaponRecord> *GetToSave(void) const;  // launches of this flight, or null
    const WzRecord<WzWeaponRecord> *GetToPlay(void) const;  // launches to replay and to save, or null
    void CollectRecord(void);                               // merges toSave into toPlay by time (toPlay first); a new empty toSave
    void PlayRecord(const double &t0, const double &dt);    // launches toPlay's samples from t0 to t0 + dt, both included, unrecorded
    void LaunchRecord(const WzWeaponRecord &record, const double &time, KXBOOL recordAgain, KXBOOL network);  // one recorded launch again
    KXBOOL RefreshOrdinanceByWeaponRecord(const double &t);                            // airplanes lose what they launched up to t; KXFALSE without toPlay
    KXBOOL DeleteRecordForResumeFlight(const WzExistence *airplane, const double &t);  // drops the airplane's launches from t on
    KXRESULT RipOffEarlyPartOfRecord(void);                                            // keeps the latest 2048 of toSave; KXOK
    KXRESULT DeleteRecord(const double &t0, const double &t1);                         // cuts that span out of toPlay and toSave; KXOK
    const KxArray<WzKillCredit> &GetKillCredit(void) const;                            // the kills of the flight, in their order
    KXRESULT AppendKillCredit(const WzKillCredit &credit);                             // one kill more; KXERR without memory
    void NameKillWeapon(const WzExistence *victim, int weaponType);                    // the weapon of victim's kills credited with none

    // Flight-file block "BULRECOR": the launches to replay and the kill credits. Save writes
    // nothing without toPlay; KXERR when a write failed. Load reads the lines after the
    // keyword line: toSave is dropped (null), toPlay and the kill credits start empty. It
    // refuses (KXFALSE, with a message naming the file and line) a negative or missing
    // count, fewer lines than a count announces, a damaged line, kill credits of another
    // version and lines it does not know; what was read before stays. The end line, the end
    // of the file or a flight-file keyword (given back) ends the block. Identifiers naming
    // no object ("N", an unknown id) give no firing object, target, killer or victim.
    KXRESULT Save(KxTextOutputStream &out, int positionDecimals, int angleDecimals) const;
    KXBOOL Load(WzFlightFileLineSource &in);

private:
    void ReserveGeometry(WzWeaponGraphicCache &cache) const;  // room for what Draw can append of every active weapon
    WzWeapon *TakeFreeSlot(void);                             // head of the free list, or null
    WzWeaponSmokeTrail *TakeFreeTrail(void);                  // lowest free trail, reset and marked used, or null
    int CreditOwnerOf(const WzExistence *owner) const;        // player or not player
    void RecordAndSend(const double &time, const WzWeapon &weapon, const KxAtt3 &att, KXBOOL record, KXBOOL network);  // the launch record
    void BuildFlareChain(const WzWeapon *&oldestFlare);  // links the active flares, newest to oldest

    // The block reader's steps: a line was read, was missing (end of file or a keyword), met
    // the end line early, or was damaged.
    enum LineResult { lineRead, lineMissing, lineEnded, lineBroken };
    KXRESULT WriteObjectWord(KxTextOutputStream &out, const WzExistence *object) const;  // "A<id> ", "G<id> " or "N "
    bool NextLine(WzFlightFileLineSource &in, KxString &line) const;
    LineResult ReadSampleLine(WzFlightFileLineSource &in, KxString &line, char *words[], int &nWord, const char *what) const;
    LineResult ReadSample(WzFlightFileLineSource &in, int version);
    LineResult ReadKillCredit(WzFlightFileLineSource &in, int version);
    bool ReadCount(long long &count, const char *text, const WzFlightFileLineSource &in) const;

    WzSimulationLookup *sim;                           // the owner's lookup, never null
    KxArray<KxVec3, 64> bulletCalibrator;              // gun-lead points of the last calculation
    std::unique_ptr<WzWeapon[]> weapon;                // the pool of maxNumWeapon slots, null before the first firing; a slot's index is its identifier
    std::unique_ptr<WzWeaponSmokeTrail[]> smokeTrail;  // maxNumSmokeTrail trails, made with the slots
    WzWeapon *activeList;                              // newest first
    WzWeapon *freeList;
    WzRecord<WzWeaponRecord> *toSave;  // launches of this flight, or null
    WzRecord<WzWeaponRecord> *toPlay;  // launches to replay and to save, or null
    KxArray<WzKillCredit> killCredit;  // in the order of the kills
    WzNetLaunchSink *netServer;        // while the flight is a network server
    WzNetLaunchSink *netClient;        // while the flight is a network client

    mutable bool trianglesReadied = false;  // EndDraw has made a triangle call
    mutable bool pointsReadied = false;     // EndDraw has made a point call
};

#endif
