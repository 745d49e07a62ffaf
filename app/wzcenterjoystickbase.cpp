/*
 * Defines the single maker shared by everything that includes the header.
 */
#include "app/wzcenterjoystickbase.h"

KxMaker<WzCenterJoystickBase> WzCenterJoystickBase::maker;
