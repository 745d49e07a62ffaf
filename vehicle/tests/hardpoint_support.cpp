/*
 * Puts the keyword back in front of the words and returns what the property's own
 * AddWeaponSlotByArgument makes of the whole list.
 */
#include "vehicle/tests/hardpoint_support.h"

#include "base/kxstring.h"
#include "vehicle/wzairplaneproperty.h"

KXRESULT HardPoint(WzAirplaneProperty &prop, const std::vector<std::string> &words)
{
    std::vector<KxString> av;
    av.emplace_back("HRDPOINT");
    for (const std::string &w : words) {
        av.emplace_back(w.c_str());
    }
    return prop.AddWeaponSlotByArgument((int)av.size(), av.data());
}
