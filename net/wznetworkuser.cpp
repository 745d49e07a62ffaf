/*
 * Puts a connection slot back to the start of a new connection and keeps the small key lists of
 * its replication free of duplicates.
 */
#include "net/wznetworkuser.h"

#include <algorithm>

void WzNetworkUser::Initialize(double now)
{
    static unsigned long lastConnection = 0;  // main thread only, as the endpoints
    state = WZNETUSER_NOTLOGGEDON;
    // Counted up before use, so the first connection is 1 and 0 remains the mark of a slot never
    // initialised.
    connection = ++lastConnection;
    connectedAt = now;
    lastHeard = now;
    inactivityTime = 0.0;
    name.clear();
    air = nullptr;
    version = 0;
    refusals = 0;
    cutter.Reset();
    queue.Clear();
    nextResendTime = 0.0;
    pendingConfig.clear();
    pendingField.clear();
    pendingAirType.clear();
    pendingAddGround.clear();
    pendingAddAir.clear();
    pendingRemoveAir.clear();
    pendingRemoveGround.clear();
    joinedAir.clear();
    useMissileAck = useUnguidedAck = showUserNameAck = environmentAck = prepareAck = false;
    joinState = 0;
    testAir = 0;
}

void WzNetAddKey(std::vector<uint32_t> &keys, uint32_t key)
{
    // The duplicate test searches linearly and new keys go to the end, so the list keeps its order
    // of arrival.
    if (!WzNetHasKey(keys, key)) {
        keys.push_back(key);
    }
}

void WzNetDropKey(std::vector<uint32_t> &keys, uint32_t key)
{
    keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
}

bool WzNetHasKey(const std::vector<uint32_t> &keys, uint32_t key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
