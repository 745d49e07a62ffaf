#ifndef WZ_WEAPON_TESTS_WEAPONFAKES_H
#define WZ_WEAPON_TESTS_WEAPONFAKES_H

#include <deque>
#include <string>
#include <vector>

#include "app/wzflightfilelinesource.h"
#include "app/wznetlaunchsink.h"
#include "app/wzsimulationlookup.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextmemoryoutputstream.h"
#include "weapon/wzweaponrecord.h"

// A flight without a world: airplanes and ground objects that the weapons only know through
// the lookup. Objects are handed out as WzExistence pointers to FakeObject entries, which
// only this lookup reads back.
class FakeLookup : public WzSimulationLookup {
public:
    struct FakeObject {
        unsigned int key = nullSearchKey;
        KxVec3 position;
        KxAtt3 attitude;
        unsigned int airTargetKey = nullSearchKey;
    };

    WzExistence *AddAirplane(unsigned int key, const KxVec3 &position);  // a new airplane (ids in order of adding)
    WzExistence *AddGround(unsigned int key, const KxVec3 &position);    // a new ground object
    void SetPlayer(WzExistence *object);                                 // the player's object
    FakeObject &Of(WzExistence *object);                                 // the entry behind an object

    WzExistence *FindAirplane(unsigned int searchKey) const override;
    WzExistence *FindGround(unsigned int searchKey) const override;
    WzExistence *GetPlayerObject(void) const override;
    WzExistence *GetAirplaneById(int id) const override;
    WzExistence *GetGroundById(int id) const override;
    int GetAirplaneIdFromHandle(const WzExistence *object) const override;
    KxVec3 GetPosition(const WzExistence *object) const override;
    KxAtt3 GetAttitude(const WzExistence *object) const override;
    unsigned int GetSearchKey(const WzExistence *object) const override;
    unsigned int GetAirTargetKey(const WzExistence *object) const override;

private:
    static WzExistence *Handle(const FakeObject &object);
    static const FakeObject *Entry(const WzExistence *object);

    std::deque<FakeObject> airplanes;  // entries never move
    std::deque<FakeObject> grounds;
    WzExistence *player = nullptr;
};

// Keeps every launch told to the peers.
class RecordingLaunchSink : public WzNetLaunchSink {
public:
    void SendMissileLaunch(const WzWeaponRecord &record) override;  // appends the record

    std::vector<WzWeaponRecord> launches;
};

// Lines in memory as a flight file's line source, with the flight file's keywords named.
class FlightFileLines {
public:
    explicit FlightFileLines(const std::vector<std::string> &lines);  // the lines, without line feeds
    WzFlightFileLineSource &Source(void) { return source; }

private:
    static std::vector<const char *> PointersTo(const std::vector<std::string> &lines);  // null-terminated

    std::vector<std::string> lines;
    std::vector<const char *> texts;  // into lines, null-terminated
    KxTextMemoryInputStream memory;
    WzFlightFileLineSource source;
};

extern const char *const testFlightFileKeywords[];  // a few of the flight file's own keywords

std::vector<std::string> LinesOf(const KxTextMemoryOutputStream &out);  // the complete lines written

#endif
