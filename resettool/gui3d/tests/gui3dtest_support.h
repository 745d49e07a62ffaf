#ifndef WZ_RESETTOOL_GUI3D_TESTS_GUI3DTEST_SUPPORT_H
#define WZ_RESETTOOL_GUI3D_TESTS_GUI3DTEST_SUPPORT_H

#include <gtest/gtest.h>

#include "base/kxatt3.h"
#include "base/kxvec3.h"
#include "resettool/gui3d/wzgui3ddrawingenvironment.h"

const double testPi = 3.14159265358979323846;

// The camera as the reset tool's canvas sets it up in a 640 × 480 window: the whole window
// as viewport, the target box the cube ±5, the view distance 7.5.
void PrepareToolCamera(WzGui3DDrawingEnvironment &env);

testing::AssertionResult SameVec(const KxVec3 &expected, const KxVec3 &actual, double tolerance = 1e-12);  // within the distance
testing::AssertionResult SameAtt(const KxAtt3 &expected, const KxAtt3 &actual);                            // each angle within 1e-12

#endif
