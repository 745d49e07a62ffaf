/*
 * Checks the weapon lookups in both directions, from word to kind and from kind to word, loading
 * units and indication, with tables that mix known values with ones that must fall back to NULL.
 */
#include <gtest/gtest.h>

#include "weapon/wzweapon.h"
#include "weapon/wzweapontype.h"

namespace {

TEST(WzWeaponType, NamesToKinds)
{
    // Matching is exact and case-sensitive, but a word ends at *, @, & or |: "RKT*19" is read as
    // RKT and gives 4, while "@FLR" is empty before the mark and gives 127. A trailing space is
    // not trimmed.
    const struct {
        const char *word;
        int kind;
    } cases[] = {
        {"GUN", 0},     {"AIM9", 1},   {"AGM65", 2},   {"B500", 3},   {"RKT", 4},    {"FLR", 5},      {"AIM120", 6}, {"B250", 7},     {"SMK", 8},
        {"B500HD", 9},  {"AIM9X", 10}, {"FUEL", 12},   {"IFLR", 200}, {"NULL", 127}, {"aim9", 127},   {"AIM", 127},  {"AIM9XX", 127}, {"", 127},
        {nullptr, 127}, {"RKT*19", 4}, {"FLR@abc", 5}, {"@FLR", 127}, {"AIM9&2", 1}, {"B500HD|x", 9}, {"B500*", 3},  {"GUN ", 127},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.kind, WzGetWeaponTypeByString(c.word)) << (c.word != nullptr ? c.word : "(null)");
    }
}

TEST(WzWeaponType, KindsToNamesUnitsAndIndications)
{
    // Unknown kinds, negative ones included, get NULL, units of 1 and indication 0. Kind 200 has
    // its own name but shares indication 6 with FLR.
    const struct {
        int kind;
        const char *name;
        int loadingUnit, subUnit, indication;
    } cases[] = {
        {0, "GUN", 1, 1, 1},      {1, "AIM9", 1, 1, 2},   {2, "AGM65", 1, 1, 3},  {3, "B500", 1, 1, 4},    {4, "RKT", 19, 1, 5},    {5, "FLR", 20, 1, 6},
        {6, "AIM120", 1, 1, 7},   {7, "B250", 1, 1, 8},   {8, "SMK", 1, 1, 9},    {9, "B500HD", 1, 1, 10}, {10, "AIM9X", 1, 1, 11}, {11, "NULL", 1, 1, 0},
        {12, "FUEL", 1, 800, 12}, {127, "NULL", 1, 1, 0}, {128, "NULL", 1, 1, 0}, {200, "IFLR", 1, 1, 6},  {-1, "NULL", 1, 1, 0},
    };
    for (const auto &c : cases) {
        EXPECT_STREQ(c.name, WzGetWeaponString(c.kind)) << c.kind;
        EXPECT_EQ(c.loadingUnit, WzGetDefaultWeaponLoadingUnit(c.kind)) << c.kind;
        EXPECT_EQ(c.subUnit, WzGetDefaultSubUnitPerLoadingUnit(c.kind)) << c.kind;
        EXPECT_EQ(c.indication, WzWeapon::WeaponTypeToWeaponIndicationType(c.kind)) << c.kind;
    }
}

}  // namespace
