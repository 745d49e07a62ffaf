#ifndef KX_PLATFORM_WZJOYSTICK_H
#define KX_PLATFORM_WZJOYSTICK_H

// One polled joystick. Devices are numbered 0 to 7: 0 to 6 joysticks, 7 the mouse seen as
// a two-axis, three-button joystick. A frame's reading is an array of eight, indexed by
// device number.
enum { WZMAXNUMJOYSTICK = 8, WZMAXNUMJOYAXIS = 6, WZMAXNUMJOYBUTTON = 32, WZMOUSEJOYSTICK = 7 };

struct WzJoystick {
    double axis[WZMAXNUMJOYAXIS];   // 0 to 1 (0.5 centred); -1 for a device that is not there; 0 for an axis it lacks
    int button[WZMAXNUMJOYBUTTON];  // 1 while pressed, else 0
    int povActive;                  // 1 while the hat switch is pushed
    double povAngle;                // radians: 0 forward, pi/2 right, pi backward, 3pi/2 left; 0 when not active
};

#endif
