#ifndef WZ_APP_TESTS_FAKELOOKUP_H
#define WZ_APP_TESTS_FAKELOOKUP_H

#include <deque>
#include <vector>

#include "app/wzsimulationlookup.h"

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
        WZIFF iff = 0;
        KXBOOL alive = KXTRUE;
        KXBOOL active = KXTRUE;
        KxVec3 velocity;
        double radarCrossSection = 1.0;
        KxVec3 aimAt;  // added to the position for GetWhereToAim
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
    int GetGroundIdFromHandle(const WzExistence *object) const override;
    KxVec3 GetPosition(const WzExistence *object) const override;
    KxAtt3 GetAttitude(const WzExistence *object) const override;
    unsigned int GetSearchKey(const WzExistence *object) const override;
    unsigned int GetAirTargetKey(const WzExistence *object) const override;
    WZIFF GetIFF(const WzExistence *object) const override;
    KXBOOL IsAlive(const WzExistence *object) const override;
    KXBOOL IsActive(const WzExistence *object) const override;
    KxVec3 GetVelocity(const WzExistence *object) const override;
    double GetRadarCrossSection(const WzExistence *object) const override;
    KxVec3 GetWhereToAim(const WzExistence *object) const override;
    void FireMissileByRecord(WzExistence *airplane, int weaponType) override;  // appends to firedByRecord

    struct RecordedFiring {
        WzExistence *airplane;
        int weaponType;
    };
    std::vector<RecordedFiring> firedByRecord;  // every FireMissileByRecord, in order

private:
    static WzExistence *Handle(const FakeObject &object);
    static const FakeObject *Entry(const WzExistence *object);

    std::deque<FakeObject> airplanes;  // entries never move
    std::deque<FakeObject> grounds;
    WzExistence *player = nullptr;
};


// Definitions, kept in the header (no test support library) so that libFuzzer builds of
// harnesses, which have none, link.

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

inline int FakeLookup::GetGroundIdFromHandle(const WzExistence *object) const
{
    for (size_t i = 0; i < grounds.size(); ++i) {
        if (Entry(object) == &grounds[i]) {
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

inline WZIFF FakeLookup::GetIFF(const WzExistence *object) const
{
    return Entry(object)->iff;
}

inline KXBOOL FakeLookup::IsAlive(const WzExistence *object) const
{
    return Entry(object)->alive;
}

inline KXBOOL FakeLookup::IsActive(const WzExistence *object) const
{
    return Entry(object)->active;
}

inline KxVec3 FakeLookup::GetVelocity(const WzExistence *object) const
{
    return Entry(object)->velocity;
}

inline double FakeLookup::GetRadarCrossSection(const WzExistence *object) const
{
    return Entry(object)->radarCrossSection;
}

inline KxVec3 FakeLookup::GetWhereToAim(const WzExistence *object) const
{
    return Entry(object)->position + Entry(object)->aimAt;
}

inline void FakeLookup::FireMissileByRecord(WzExistence *airplane, int weaponType)
{
    firedByRecord.push_back(RecordedFiring{airplane, weaponType});
}

#endif
