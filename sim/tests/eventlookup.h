#ifndef WZ_SIM_TESTS_EVENTLOOKUP_H
#define WZ_SIM_TESTS_EVENTLOOKUP_H

#include <deque>

#include "app/tests/fakelookup.h"
#include "world/tests/testexistence.h"

// Airplanes and ground objects with search keys and flight-file ids, found through the
// lookup as the event list finds them. Kept in the header so that the libFuzzer build of the
// event block's harness, which has no test support library, links.
class EventLookup : public FakeLookup {
public:
    WzExistence *AddAirplane(unsigned int key, int kvnId) { return Add(airplanes, WZEXISTENCE_AIRPLANE, key, kvnId); }
    WzExistence *AddGround(unsigned int key, int kvnId) { return Add(grounds, WZEXISTENCE_GROUND, key, kvnId); }

    WzExistence *FindAirplane(unsigned int key) const override { return Find(airplanes, key); }
    WzExistence *FindGround(unsigned int key) const override { return Find(grounds, key); }
    WzExistence *FindNextAirplane(const WzExistence *after) const override { return Next(airplanes, after); }
    WzExistence *FindNextGround(const WzExistence *after) const override { return Next(grounds, after); }

private:
    static WzExistence *Add(std::deque<TestExistence> &list, int type, unsigned int key, int kvnId)
    {
        list.emplace_back(type);
        list.back().searchKey = key;
        list.back().kvnId = kvnId;
        return &list.back();
    }
    static WzExistence *Find(const std::deque<TestExistence> &list, unsigned int key)
    {
        for (const TestExistence &obj : list) {
            if (obj.searchKey == key) {
                return const_cast<TestExistence *>(&obj);
            }
        }
        return nullptr;
    }
    static WzExistence *Next(const std::deque<TestExistence> &list, const WzExistence *after)
    {
        bool found = after == nullptr;
        for (const TestExistence &obj : list) {
            if (found) {
                return const_cast<TestExistence *>(&obj);
            }
            found = (&obj == after);
        }
        return nullptr;
    }

    std::deque<TestExistence> airplanes, grounds;
};

#endif
