#ifndef WZ_VEHICLE_TESTS_GROUNDPROBE_H
#define WZ_VEHICLE_TESTS_GROUNDPROBE_H

#include "vehicle/wzgroundproperty.h"

// A ground property whose characteristics and inner state tests set and read directly.
// Header only, so that libFuzzer builds of harnesses, which have no test support, link.
class GroundProbe : public WzGroundProperty {
public:
    using WzGroundProperty::aaaAim;
    using WzGroundProperty::aaaFireTimer;
    using WzGroundProperty::aaaInterval;
    using WzGroundProperty::aaaMaxPitch;
    using WzGroundProperty::aaaMinPitch;
    using WzGroundProperty::aaaMountPoint;
    using WzGroundProperty::aaaPosition;
    using WzGroundProperty::aaaRange;
    using WzGroundProperty::accel;
    using WzGroundProperty::aimHeadingInput;
    using WzGroundProperty::aimPitchInput;
    using WzGroundProperty::aimPitchSpeed;
    using WzGroundProperty::aimRotationSpeed;
    using WzGroundProperty::brake;
    using WzGroundProperty::bulletSpeed;
    using WzGroundProperty::cannonAim;
    using WzGroundProperty::cannonFireTimer;
    using WzGroundProperty::cannonMountPoint;
    using WzGroundProperty::cannonPosition;
    using WzGroundProperty::cannonRange;
    using WzGroundProperty::constBankRate;
    using WzGroundProperty::constHeadingRate;
    using WzGroundProperty::constPitchRate;
    using WzGroundProperty::damageTolerance;
    using WzGroundProperty::desiredSpeed;
    using WzGroundProperty::firingAaa;
    using WzGroundProperty::firingCannon;
    using WzGroundProperty::firingSam;
    using WzGroundProperty::gndFlags;
    using WzGroundProperty::gndState;
    using WzGroundProperty::gunPrecision;
    using WzGroundProperty::leftDoor;
    using WzGroundProperty::leftDoorCommand;
    using WzGroundProperty::lights;
    using WzGroundProperty::maxAccel;
    using WzGroundProperty::maxAccelReverse;
    using WzGroundProperty::maxBrake;
    using WzGroundProperty::maxRotation;
    using WzGroundProperty::maxSpeed;
    using WzGroundProperty::maxSpeedReverse;
    using WzGroundProperty::maxStableSpeed;
    using WzGroundProperty::maxStableSpeedStraight;
    using WzGroundProperty::minimumDamage;
    using WzGroundProperty::minimumManeuvableSpeed;
    using WzGroundProperty::missileType;
    using WzGroundProperty::nextMissileTime;
    using WzGroundProperty::numAaaBullet;
    using WzGroundProperty::numAaaPosition;
    using WzGroundProperty::numCannon;
    using WzGroundProperty::numCannonPosition;
    using WzGroundProperty::numSam;
    using WzGroundProperty::rearDoor;
    using WzGroundProperty::rearDoorCommand;
    using WzGroundProperty::reverse;
    using WzGroundProperty::rightDoor;
    using WzGroundProperty::rightDoorCommand;
    using WzGroundProperty::rotation;
    using WzGroundProperty::samAim;
    using WzGroundProperty::samLeftInLoad;
    using WzGroundProperty::samMountPoint;
    using WzGroundProperty::samPosition;
    using WzGroundProperty::samRange;
    using WzGroundProperty::samReloadCount;
    using WzGroundProperty::samReloadTime;
    using WzGroundProperty::steering;
    using WzGroundProperty::syncAaaSam;
    using WzGroundProperty::turretProp;
    using WzGroundProperty::userControl;
    using WzGroundProperty::velocity;
    using WzGroundProperty::weaponOfChoice;
    using WzGroundProperty::wheelAngle;
    using WzGroundProperty::wheelRadius;
};

#endif
