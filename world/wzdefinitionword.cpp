/*
 * Turns flight states and allowed-weapon bits into words and reads weapon words back. Both weapon
 * directions walk one table, so a kind added there is read and written alike.
 */
#include "world/wzdefinitionword.h"

namespace {

const struct {
    unsigned int bit;
    const char *word;
} allowedWeaponWord[] = {
    {WZ_ALLOWED_GUN, "GUN"}, {WZ_ALLOWED_RKT, "RKT"}, {WZ_ALLOWED_AAM, "AAM"}, {WZ_ALLOWED_AGM, "AGM"}, {WZ_ALLOWED_BOM, "BOM"},
};

}  // namespace

const char *WzFlightStateToStr(int flightState)
{
    // The index is the state's value, so the order of the words must not change.
    static const char *const word[] = {"FLYING", "GROUND", "STALL", "DEAD", "DEADSPIN", "DEADFLATSPIN", "GROUNDSTATIC", "OVERRUN"};
    if (flightState < 0 || flightState >= (int)(sizeof(word) / sizeof(word[0]))) {
        return "Unknown";
    }
    return word[flightState];
}

unsigned int WzArgvToAllowedWeaponType(const KxConstArrayMask<KxString> &argv)
{
    unsigned int allowed = 0;
    for (long i = 0; i < argv.GetN(); ++i) {
        for (const auto &w : allowedWeaponWord) {
            if (KxString::STRCMP(argv[i].Txt(), w.word) == 0) {
                // Repeated words do no harm: GUN AAM GUN gives 1 | 4 = 5.
                allowed |= w.bit;
            }
        }
    }
    return allowed;
}

KxString WzAllowedWeaponTypeToStr(unsigned int allowed)
{
    KxString text;
    for (const auto &w : allowedWeaponWord) {
        if ((allowed & w.bit) != 0) {
            // Each word brings its own leading space: 5 gives " GUN AAM".
            text.Append(" ");
            text.Append(w.word);
        }
    }
    return text;
}
