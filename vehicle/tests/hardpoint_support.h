#ifndef WZ_VEHICLE_TESTS_HARDPOINT_SUPPORT_H
#define WZ_VEHICLE_TESTS_HARDPOINT_SUPPORT_H

#include <string>
#include <vector>

#include "base/kxdefs.h"

class WzAirplaneProperty;

// Adds a hard point from its "HRDPOINT" line's words after the keyword (position first).
KXRESULT HardPoint(WzAirplaneProperty &prop, const std::vector<std::string> &words);

#endif
