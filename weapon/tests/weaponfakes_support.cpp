/*
 * Gives the weapon tests a flight lookup held in plain lists, a launch sink that remembers
 * records, and flight-file text read from memory. Objects added to the lookup are handed out as
 * opaque WzExistence pointers, which later queries turn back into the list entries they address.
 * The text helper copies its lines, builds a null-terminated pointer table over the copy and feeds
 * the line source from that.
 */
#include "weapon/tests/weaponfakes.h"

// The handle is the entry's own address under another type, so it must never be dereferenced as a
// WzExistence and is good only while the entry stays where it is.
WzExistence *FakeLookup::Handle(const FakeObject &object)
{
    return reinterpret_cast<WzExistence *>(const_cast<FakeObject *>(&object));
}

const FakeLookup::FakeObject *FakeLookup::Entry(const WzExistence *object)
{
    return reinterpret_cast<const FakeObject *>(object);
}

WzExistence *FakeLookup::AddAirplane(unsigned int key, const KxVec3 &position)
{
    airplanes.emplace_back();
    airplanes.back().key = key;
    airplanes.back().position = position;
    return Handle(airplanes.back());
}

WzExistence *FakeLookup::AddGround(unsigned int key, const KxVec3 &position)
{
    grounds.emplace_back();
    grounds.back().key = key;
    grounds.back().position = position;
    return Handle(grounds.back());
}

void FakeLookup::SetPlayer(WzExistence *object)
{
    player = object;
}

FakeLookup::FakeObject &FakeLookup::Of(WzExistence *object)
{
    return *reinterpret_cast<FakeObject *>(object);
}

WzExistence *FakeLookup::FindAirplane(unsigned int searchKey) const
{
    for (const FakeObject &o : airplanes) {
        // The second condition keeps an entry whose own key is nullSearchKey from matching a
        // search for nothing.
        if (o.key == searchKey && searchKey != nullSearchKey) {
            return Handle(o);
        }
    }
    return nullptr;
}

WzExistence *FakeLookup::FindGround(unsigned int searchKey) const
{
    for (const FakeObject &o : grounds) {
        if (o.key == searchKey && searchKey != nullSearchKey) {
            return Handle(o);
        }
    }
    return nullptr;
}

WzExistence *FakeLookup::GetPlayerObject(void) const
{
    return player;
}

WzExistence *FakeLookup::GetAirplaneById(int id) const
{
    return (id >= 0 && id < (int)airplanes.size()) ? Handle(airplanes[id]) : nullptr;
}

WzExistence *FakeLookup::GetGroundById(int id) const
{
    return (id >= 0 && id < (int)grounds.size()) ? Handle(grounds[id]) : nullptr;
}

int FakeLookup::GetAirplaneIdFromHandle(const WzExistence *object) const
{
    for (size_t i = 0; i < airplanes.size(); ++i) {
        if (Entry(object) == &airplanes[i]) {
            return (int)i;
        }
    }
    return -1;
}

KxVec3 FakeLookup::GetPosition(const WzExistence *object) const
{
    // Unlike the two key getters below, this needs a non-null object.
    return Entry(object)->position;
}

KxAtt3 FakeLookup::GetAttitude(const WzExistence *object) const
{
    return Entry(object)->attitude;
}

unsigned int FakeLookup::GetSearchKey(const WzExistence *object) const
{
    return object != nullptr ? Entry(object)->key : nullSearchKey;
}

unsigned int FakeLookup::GetAirTargetKey(const WzExistence *object) const
{
    return object != nullptr ? Entry(object)->airTargetKey : nullSearchKey;
}

void RecordingLaunchSink::SendMissileLaunch(const WzWeaponRecord &record)
{
    launches.push_back(record);
}

const char *const testFlightFileKeywords[] = {"AIRPLANE", "GROUNDOB", "EXPRECOR", "WEATHERX", "BULRECOR", nullptr};

// The pointers are taken from the member copy, not the parameter, so they outlive the caller's
// vector. This relies on lines being declared before texts, and texts before memory.
FlightFileLines::FlightFileLines(const std::vector<std::string> &lines)
    : lines(lines), texts(PointersTo(this->lines)), memory(texts.data()), source(memory, "test.kvn")
{
    source.SetEnclosingKeywords(testFlightFileKeywords);
}

std::vector<const char *> FlightFileLines::PointersTo(const std::vector<std::string> &lines)
{
    std::vector<const char *> texts;
    for (const std::string &line : lines) {
        texts.push_back(line.c_str());
    }
    texts.push_back(nullptr);
    return texts;
}

std::vector<std::string> LinesOf(const KxTextMemoryOutputStream &out)
{
    std::vector<std::string> lines;
    for (long long i = 0; i + 1 < out.GetNumLine(); ++i) {
        lines.push_back(out[i].Txt());
    }
    return lines;
}
