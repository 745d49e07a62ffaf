/*
 * Passes the lookup's questions on to the flight, or to its terrain, air traffic, message and
 * collision components, and hands the answers back unchanged. Nothing is checked or cached here,
 * so arguments arrive as the caller gave them and an answer reflects the flight's state at the
 * moment of the call.
 */
#include "sim/wzflightlookup.h"

#include "sim/wzflightterrain.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightcollision.h"
#include "sim/wzflightmessages.h"
#include "sim/wzsimulation.h"

// The lookup's questions that the flight answers itself or through its components: its
// registry, field, regions and headings (the terrain's), clock, traffic, messages and
// placement queries.

WzExistence *WzFlightLookup::FindAirplane(unsigned int searchKey) const
{
    return sim.FindAirplane(searchKey);
}

WzExistence *WzFlightLookup::FindGround(unsigned int searchKey) const
{
    return sim.FindGround(searchKey);
}

WzExistence *WzFlightLookup::GetPlayerObject(void) const
{
    // The player object can change while a replay runs, because SimResetPlayerObjectFromRecord
    // sets it from the recorded player changes, possibly to null. Ask again rather than keep the
    // pointer.
    return sim.GetPlayerObject();
}

WzExistence *WzFlightLookup::GetAirplaneById(int id) const
{
    return sim.GetAirplaneById(id);
}

WzExistence *WzFlightLookup::GetGroundById(int id) const
{
    return sim.GetGroundById(id);
}

int WzFlightLookup::GetAirplaneIdFromHandle(const WzExistence *object) const
{
    return sim.GetAirplaneIdFromHandle(object);
}

int WzFlightLookup::GetGroundIdFromHandle(const WzExistence *object) const
{
    return sim.GetGroundIdFromHandle(object);
}

WzExistence *WzFlightLookup::FindAirplaneByName(const char *name) const
{
    return sim.FindAirplaneByName(name);
}

WzExistence *WzFlightLookup::FindGroundByTag(const char *tag) const
{
    return sim.FindGroundByTag(tag);
}

WzExistence *WzFlightLookup::FindAirplaneByKvnId(int kvnId) const
{
    return sim.FindAirplaneByKvnId(kvnId);
}

WzExistence *WzFlightLookup::FindGroundByKvnId(int kvnId) const
{
    return sim.FindGroundByKvnId(kvnId);
}

WzExistence *WzFlightLookup::GetPlayerAirplane(void) const
{
    return sim.GetPlayerAirplane();
}

WzExistence *WzFlightLookup::FindNextAirplane(const WzExistence *airplane) const
{
    // Null starts the walk at the first airplane and a null answer ends it, as the replay's loops
    // use it.
    return sim.FindNextAirplane(airplane);
}

WzExistence *WzFlightLookup::FindNextGround(const WzExistence *ground) const
{
    return sim.FindNextGround(ground);
}

KXRESULT WzFlightLookup::GetRegionRect(KxVec3 corner[4], const KxSceneryRectRegion *region) const
{
    return sim.GetTerrain().GetRegionRect(corner, region);
}

const WzField *WzFlightLookup::GetField(void) const
{
    return sim.GetField();
}

double WzFlightLookup::CurrentSimulationTime(void) const
{
    // This clock can run backward: a fast rewind frame of 0.05 s sets it from 10.0 s to 9.8 s. A
    // caller that stores a time must allow for a later reading below it.
    return sim.CurrentTime();
}

double WzFlightLookup::GetBaseElevation(void) const
{
    return sim.GetTerrain().GetBaseElevation();
}

WzAirTrafficSequence *WzFlightLookup::GetAirTrafficSequence(void) const
{
    return sim.GetAirTraffic().GetAirTrafficSequence();
}

WzAirTrafficController *WzFlightLookup::FindAirTrafficController(unsigned int key) const
{
    return sim.GetAirTraffic().FindAirTrafficController(key);
}

double WzFlightLookup::TrueHeadingToMagneticHeading(double trueHeading) const
{
    return sim.GetTerrain().TrueHeadingToMagneticHeading(trueHeading);
}

void WzFlightLookup::AddTimedMessage(const char *msg)
{
    sim.GetMessages().AddTimedMessage(msg);
}

void WzFlightLookup::AddTimedMessageWithNoLog(const char *msg) const
{
    // Const although it fills a message slot, because the change lands in the flight's messages
    // and not in the lookup.
    sim.GetMessages().AddTimedMessageWithNoLog(msg);
}

KXBOOL WzFlightLookup::MayCollideWithAir(const KxVec3 &pos, const KxAtt3 &att, const double &margin, const WzExistence *self, int nExcluded,
                                         const WzExistence *const excluded[]) const
{
    // nExcluded must match the entries in excluded, because the array arrives as a bare pointer
    // without a length.
    return sim.GetCollision().MayCollideWithAir(pos, att, margin, self, nExcluded, excluded);
}

KXBOOL WzFlightLookup::MayCollide(const KxVec3 &pos, const KxAtt3 &att, const double &margin, const WzExistence *self, int nExcluded,
                                  const WzExistence *const excluded[]) const
{
    return sim.GetCollision().MayCollide(pos, att, margin, self, nExcluded, excluded);
}
