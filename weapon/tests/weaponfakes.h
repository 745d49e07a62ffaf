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


// Definitions, kept in the header (no test support library) so that the libFuzzer build of
// the flight-file blocks' harness, which has none, links.

inline WzExistence *FakeLookup::Handle(const FakeObject &object)
{
    return reinterpret_cast<WzExistence *>(const_cast<FakeObject *>(&object));
}

inline const FakeLookup::FakeObject *FakeLookup::Entry(const WzExistence *object)
{
    return reinterpret_cast<const FakeObject *>(object);
}

inline WzExistence *FakeLookup::AddAirplane(unsigned int key, const KxVec3 &position)
{
    airplanes.emplace_back();
    airplanes.back().key = key;
    airplanes.back().position = position;
    return Handle(airplanes.back());
}

inline WzExistence *FakeLookup::AddGround(unsigned int key, const KxVec3 &position)
{
    grounds.emplace_back();
    grounds.back().key = key;
    grounds.back().position = position;
    return Handle(grounds.back());
}

inline void FakeLookup::SetPlayer(WzExistence *object)
{
    player = object;
}

inline FakeLookup::FakeObject &FakeLookup::Of(WzExistence *object)
{
    return *reinterpret_cast<FakeObject *>(object);
}

inline WzExistence *FakeLookup::FindAirplane(unsigned int searchKey) const
{
    for (const FakeObject &o : airplanes) {
        if (o.key == searchKey && searchKey != nullSearchKey) {
            return Handle(o);
        }
    }
    return nullptr;
}

inline WzExistence *FakeLookup::FindGround(unsigned int searchKey) const
{
    for (const FakeObject &o : grounds) {
        if (o.key == searchKey && searchKey != nullSearchKey) {
            return Handle(o);
        }
    }
    return nullptr;
}

inline WzExistence *FakeLookup::GetPlayerObject(void) const
{
    return player;
}

inline WzExistence *FakeLookup::GetAirplaneById(int id) const
{
    return (id >= 0 && id < (int)airplanes.size()) ? Handle(airplanes[id]) : nullptr;
}

inline WzExistence *FakeLookup::GetGroundById(int id) const
{
    return (id >= 0 && id < (int)grounds.size()) ? Handle(grounds[id]) : nullptr;
}

inline int FakeLookup::GetAirplaneIdFromHandle(const WzExistence *object) const
{
    for (size_t i = 0; i < airplanes.size(); ++i) {
        if (Entry(object) == &airplanes[i]) {
            return (int)i;
        }
    }
    return -1;
}

inline KxVec3 FakeLookup::GetPosition(const WzExistence *object) const
{
    return Entry(object)->position;
}

inline KxAtt3 FakeLookup::GetAttitude(const WzExistence *object) const
{
    return Entry(object)->attitude;
}

inline unsigned int FakeLookup::GetSearchKey(const WzExistence *object) const
{
    return object != nullptr ? Entry(object)->key : nullSearchKey;
}

inline unsigned int FakeLookup::GetAirTargetKey(const WzExistence *object) const
{
    return object != nullptr ? Entry(object)->airTargetKey : nullSearchKey;
}

inline void RecordingLaunchSink::SendMissileLaunch(const WzWeaponRecord &record)
{
    launches.push_back(record);
}

// A few of the flight file's own keywords.
inline const char *const testFlightFileKeywords[] = {"AIRPLANE", "GROUNDOB", "EXPRECOR", "WEATHERX", "BULRECOR", nullptr};

inline FlightFileLines::FlightFileLines(const std::vector<std::string> &lines)
    : lines(lines), texts(PointersTo(this->lines)), memory(texts.data()), source(memory, "test.kvn")
{
    source.SetEnclosingKeywords(testFlightFileKeywords);
}

inline std::vector<const char *> FlightFileLines::PointersTo(const std::vector<std::string> &lines)
{
    std::vector<const char *> texts;
    for (const std::string &line : lines) {
        texts.push_back(line.c_str());
    }
    texts.push_back(nullptr);
    return texts;
}

// The complete lines a memory stream holds (the line being built left out).
inline std::vector<std::string> LinesOf(const KxTextMemoryOutputStream &out)
{
    std::vector<std::string> lines;
    for (long long i = 0; i + 1 < out.GetNumLine(); ++i) {
        lines.push_back(out[i].Txt());
    }
    return lines;
}

#endif
