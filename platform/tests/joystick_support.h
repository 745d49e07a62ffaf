#ifndef KX_PLATFORM_TESTS_JOYSTICK_SUPPORT_H
#define KX_PLATFORM_TESTS_JOYSTICK_SUPPORT_H

#include <string>
#include <vector>

// A joystick device for tests: a pipe whose reading end a KxJoyReader opens by path and
// whose writing end takes the Linux joystick interface's 8-byte events. The pipe stays open
// while the object lives.
class WzTestJoystickPipe {
public:
    enum { typeButton = 0x01, typeAxis = 0x02, typeInit = 0x80 };

    WzTestJoystickPipe();  // fails the test when no pipe can be made
    ~WzTestJoystickPipe();
    WzTestJoystickPipe(const WzTestJoystickPipe &) = delete;
    WzTestJoystickPipe &operator=(const WzTestJoystickPipe &) = delete;

    std::string Path(void) const;  // "/proc/self/fd/<reading end>"

    void Axis(int number, int value);    // an axis event
    void Button(int number, int value);  // a button event
    void InitialAxes(int numAxes);       // what a device reports on opening: numAxes axes at 0, with the initial-state flag
    void InitialButtons(int numButtons);
    void Event(int type, int number, int value);
    void Bytes(const std::string &bytes);  // raw bytes, whole events or pieces

    static std::string EventBytes(int type, int number, int value);  // one event's 8 bytes

private:
    int readEnd = -1, writeEnd = -1;
};

// A process-wide set of pipe-fed devices: while it lives the joystick set-up opens its pipes
// as devices 0, 1, ...; it sets the device nodes back when it ends.
class WzTestJoystickSet {
public:
    explicit WzTestJoystickSet(int numDevices);
    ~WzTestJoystickSet();
    WzTestJoystickSet(const WzTestJoystickSet &) = delete;
    WzTestJoystickSet &operator=(const WzTestJoystickSet &) = delete;

    WzTestJoystickPipe &Device(int i) { return *devices[(size_t)i]; }

private:
    std::vector<WzTestJoystickPipe *> devices;
};

#endif
