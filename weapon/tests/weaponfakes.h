#ifndef WZ_WEAPON_TESTS_WEAPONFAKES_H
#define WZ_WEAPON_TESTS_WEAPONFAKES_H

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "app/wzflightfilelinesource.h"
#include "app/wznetlaunchsink.h"
#include "app/tests/fakelookup.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextmemoryoutputstream.h"
#include "weapon/wzweaponrecord.h"

// Keeps every launch told to the peers.
class RecordingLaunchSink : public WzNetLaunchSink {
public:
    void SendMissileLaunch(const WzWeaponRecord &record) override;                                                      // appends the record
    void SendGetDamage(WzExistence *victim, WzExistence *firer, int damage, WZDIEDOF diedOf, int weaponType) override;  // appends to damages
    void ReportKill(WzExistence *victim, WzExistence *killer, int weaponType) override;                                 // appends to kills
    void BroadcastAddAirplane(const WzAirplane *air, int netType) override;                                             // appends to addedAirplanes
    void BroadcastAddGround(WzGround *gnd, int netType) override;                                                       // appends to addedGrounds
    void SendChatMessage(const char *text) override { chats.emplace_back(text); }
    KXBOOL SendWeaponConfig(int key, long n, const int *config) override;  // appends to loadings; KXTRUE

    struct Damage {
        WzExistence *victim, *firer;
        int damage;
        WZDIEDOF diedOf;
        int weaponType;
    };
    struct Kill {
        WzExistence *victim, *killer;
        int weaponType;
    };
    std::vector<WzWeaponRecord> launches;
    std::vector<std::string> chats;
    std::vector<std::pair<int, std::vector<int>>> loadings;  // the airplane's key and its (code, value) pairs
    std::vector<Damage> damages;
    std::vector<Kill> kills;
    std::vector<std::pair<const WzAirplane *, int>> addedAirplanes;  // with the net type
    std::vector<std::pair<const WzGround *, int>> addedGrounds;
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

inline void RecordingLaunchSink::SendMissileLaunch(const WzWeaponRecord &record)
{
    launches.push_back(record);
}

inline void RecordingLaunchSink::SendGetDamage(WzExistence *victim, WzExistence *firer, int damage, WZDIEDOF diedOf, int weaponType)
{
    damages.push_back(Damage{victim, firer, damage, diedOf, weaponType});
}

inline void RecordingLaunchSink::ReportKill(WzExistence *victim, WzExistence *killer, int weaponType)
{
    kills.push_back(Kill{victim, killer, weaponType});
}

inline void RecordingLaunchSink::BroadcastAddAirplane(const WzAirplane *air, int netType)
{
    addedAirplanes.emplace_back(air, netType);
}

inline void RecordingLaunchSink::BroadcastAddGround(WzGround *gnd, int netType)
{
    addedGrounds.emplace_back(gnd, netType);
}

inline KXBOOL RecordingLaunchSink::SendWeaponConfig(int key, long n, const int *config)
{
    loadings.emplace_back(key, std::vector<int>(config, config + n));
    return KXTRUE;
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
