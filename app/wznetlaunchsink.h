#ifndef WZ_APP_WZNETLAUNCHSINK_H
#define WZ_APP_WZNETLAUNCHSINK_H

class WzWeaponRecord;

// What the weapons tell the network peers of a flight. The network server implements it by
// sending to every user, the client by sending to the server. The weapon and explosion
// holders keep one pointer for each role, null while the flight is not a network flight.
// Main thread only.
class WzNetLaunchSink {
public:
    virtual ~WzNetLaunchSink();

    virtual void SendMissileLaunch(const WzWeaponRecord &record) = 0;  // a launch, sent as command 20
};

#endif
