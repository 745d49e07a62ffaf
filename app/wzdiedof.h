#ifndef WZ_APP_WZDIEDOF_H
#define WZ_APP_WZDIEDOF_H

// Why an object was destroyed. An airplane records it once per life; the weapons pass 10,
// 11 and 12 with the damage they give.
enum WZDIEDOF {
    WZDIEDOF_NULL = 0,
    WZDIEDOF_LANDINGGEAR = 2,  // touched down with the gear not down
    WZDIEDOF_BANK = 3,         // touched down banked too far
    WZDIEDOF_PITCH = 4,        // touched down at a bad pitch
    WZDIEDOF_OUTSIDERUNWAY = 5,
    WZDIEDOF_OVERRUN = 6,
    WZDIEDOF_TERRAIN = 7,
    WZDIEDOF_COLLISION = 8,
    WZDIEDOF_TAILSTRIKE = 9,
    WZDIEDOF_MISSILE = 10,  // a missile or rocket, direct or by proximity
    WZDIEDOF_BULLET = 11,   // a gun bullet, or a bomb or tank striking the object
    WZDIEDOF_BOMB = 12      // a blast
};

#endif
