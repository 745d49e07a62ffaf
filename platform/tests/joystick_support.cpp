/*
 * Turns pipes into joystick devices that tests can feed by hand. The event helpers come down to
 * EventBytes, which packs one event, and Bytes, which writes it into the pipe, where it waits
 * until a reader opens the path from Path. A set owns its pipes and hands their paths to the
 * joystick layer for as long as it lives.
 */
#include "platform/tests/joystick_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "platform/wzjoystick.h"

WzTestJoystickPipe::WzTestJoystickPipe()
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for the test joystick";
        return;
    }
    readEnd = fds[0];
    writeEnd = fds[1];
}

WzTestJoystickPipe::~WzTestJoystickPipe()
{
    if (readEnd >= 0) {
        close(readEnd);
    }
    if (writeEnd >= 0) {
        close(writeEnd);
    }
}

std::string WzTestJoystickPipe::Path(void) const
{
    return "/proc/self/fd/" + std::to_string(readEnd);
}

std::string WzTestJoystickPipe::EventBytes(int type, int number, int value)
{
    // The value travels as 16 bits, low byte first, after four time bytes left at 0: -32768
    // becomes 0x8000 and is sent as 00 80.
    const unsigned int v = (unsigned int)(value & 0xffff);
    const char bytes[8] = {0, 0, 0, 0, (char)(v & 0xff), (char)(v >> 8), (char)type, (char)number};
    return std::string(bytes, 8);
}

void WzTestJoystickPipe::Event(int type, int number, int value)
{
    Bytes(EventBytes(type, number, value));
}

void WzTestJoystickPipe::Axis(int number, int value)
{
    Event(typeAxis, number, value);
}

void WzTestJoystickPipe::Button(int number, int value)
{
    Event(typeButton, number, value);
}

void WzTestJoystickPipe::InitialAxes(int numAxes)
{
    for (int i = 0; i < numAxes; ++i) {
        Event(typeAxis | typeInit, i, 0);
    }
}

void WzTestJoystickPipe::InitialButtons(int numButtons)
{
    for (int i = 0; i < numButtons; ++i) {
        Event(typeButton | typeInit, i, 0);
    }
}

void WzTestJoystickPipe::Bytes(const std::string &bytes)
{
    ASSERT_EQ(write(writeEnd, bytes.data(), bytes.size()), (ssize_t)bytes.size()) << "the test joystick's pipe is full";
}

WzTestJoystickSet::WzTestJoystickSet(int numDevices)
{
    std::vector<std::string> paths;
    for (int i = 0; i < numDevices; ++i) {
        devices.push_back(new WzTestJoystickPipe);
        paths.push_back(devices.back()->Path());
    }
    WzSetJoystickDevicePathsForTest(paths);
}

WzTestJoystickSet::~WzTestJoystickSet()
{
    // The paths are withdrawn before the pipes behind them are closed.
    WzSetJoystickDevicePathsForTest({});
    for (WzTestJoystickPipe *d : devices) {
        delete d;
    }
}
