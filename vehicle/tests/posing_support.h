#ifndef WZ_VEHICLE_TESTS_POSING_SUPPORT_H
#define WZ_VEHICLE_TESTS_POSING_SUPPORT_H

#include <gtest/gtest.h>

#include "render/kxvisualdnm.h"

// Every node state of two models of one shape alike: shown bit, offset, turn and cached
// placement; a failure names the first node that differs.
::testing::AssertionResult SameNodeStates(const KxVisualDnm &a, const KxVisualDnm &b);

#endif
