#ifndef WZ_WEAPON_WZEXPLOSIONHOLDER_H
#define WZ_WEAPON_WZEXPLOSIONHOLDER_H

#include <memory>

#include "app/wzflightfilelinesource.h"
#include "app/wznetlaunchsink.h"
#include "app/wzrecord.h"
#include "app/wzsimulationlookup.h"
#include "base/kxdefs.h"
#include "base/kxnocopyable.h"
#include "base/kxtextoutputstream.h"
#include "weapon/wzexplosion.h"

class WzExistence;

// Every fireball and water plume of a flight, from a fixed pool of 1024: a start takes the
// head of the free list and puts it at the head of the active list (newest first); Move
// returns the expired ones to the head of the free list. Starts may be recorded (toSave);
// the record to replay (toPlay) is started again at its times by PlayRecord, merged with
// toSave by CollectRecord, and written and read as the flight-file block "EXPRECOR".
// The items are made by the first start, so that a flight without explosions never
// allocates them; nothing is allocated per explosion. Main thread only.
class WzExplosionHolder : public KxNoCopyable {
public:
    enum { maxNumExplosion = 1024 };

    WzExplosionHolder();   // every item free in index order, no toPlay, an empty toSave
    ~WzExplosionHolder();  // deletes both records

    // Pool
    void Clear(void);                               // every item made free in index order; the records stay
    void MoveToActiveList(WzExplosion *explosion);  // from the free list to the head of the active list
    void MoveToFreeList(WzExplosion *explosion);    // from the active list to the head of the free list
    void SetNetServer(WzNetLaunchSink *server);     // stored for the network flight
    void SetNetClient(WzNetLaunchSink *client);     // stored for the network flight

    // Starting and ageing: KXERR, nothing done, when all 1024 run
    KXRESULT Explode(const double &ctime, const KxVec3 &pos, const double &life, const double &size1, const double &size2, KXBOOL withFlash, WzExistence *owner,
                     KXBOOL record);
    KXRESULT WaterPlume(const double &ctime, const KxVec3 &pos, const double &life, const double &radius, const double &height, WzExistence *owner,
                        KXBOOL record);
    void Move(const double &dt);                                                     // ages every running item and frees the expired ones
    const WzExplosion *FindNextActiveExplosion(const WzExplosion *explosion) const;  // the first for null, else the next

    // Drawing (wzexplosion_draw.cpp): face culling on, then every running item newest first;
    // with none, the explosions' drawing made ready (WzExplosion::ReadyDrawing) when its
    // meshes are missing. The flags change nothing. Main thread, OpenGL context current.
    void Draw(const KxVec3 &eye, KXBOOL, KXBOOL flag2) const;

    // Records
    void PlayRecord(const double &ctime, const double &dt);     // starts the recorded items within [ctime, ctime + dt]
    void CollectRecord(void);                                   // merges toSave into toPlay; a new empty toSave
    KXRESULT RipOffEarlyPartOfRecord(void);                     // keeps the latest 2048 of toSave; KXOK
    KXRESULT DeleteRecord(const double &t0, const double &t1);  // cuts that span out of toPlay and toSave; KXOK
    const WzRecord<WzExplosionRecord> *GetToPlay(void) const;   // the record to replay, or null
    const WzRecord<WzExplosionRecord> *GetToSave(void) const;   // starts of this flight, or null

    // Flight-file block
    KXRESULT Save(KxTextOutputStream &out, const WzSimulationLookup &sim) const;  // nothing without toPlay; KXERR when a write failed
    KXRESULT Load(WzFlightFileLineSource &in, const WzSimulationLookup &sim);     // the lines after "EXPRECOR"; KXOK

private:
    WzExplosion *FreeHead(void);           // head of the free list, the items made first when they are not; null when none is free
    WzExplosion *StartFromFreeList(void);  // head of the free list moved to the active list, or null
    void RecordStart(const double &ctime, const KxVec3 &pos, const double &life, const double &size1, const double &size2, KXBOOL withFlash, int kind,
                     WzExistence *owner);  // a sample in toSave, when there is one
    KXBOOL ReadSample(WzExplosionRecord &sample, double &t, char *line, int version, const WzSimulationLookup &sim) const;

    std::unique_ptr<WzExplosion[]> explosions;  // the pool of maxNumExplosion items, null before the first start
    WzExplosion *activeList;                    // running, newest first
    WzExplosion *freeList;                      // idle, most recently freed first
    WzRecord<WzExplosionRecord> *toPlay;        // owned; may be null
    WzRecord<WzExplosionRecord> *toSave;        // owned; may be null
    WzNetLaunchSink *netServer;                 // not owned; only stored
    WzNetLaunchSink *netClient;                 // not owned; only stored
};

#endif
