#ifndef WZ_SIM_WZSAVEPRECISION_H
#define WZ_SIM_WZSAVEPRECISION_H

// The decimals a flight file's records are written with, in the order of the savers'
// arguments (WzWorld::Save, WzFlightFile::Save): airplane, ground-object and weapon
// positions and angles.
struct WzSavePrecision {
    int airPos, airAtt, gndPos, gndAtt, wpnPos, wpnAtt;
};

constexpr WzSavePrecision wzFlightFilePrecision{3, 4, 2, 2, 2, 2};   // the flight kept when the program ends
constexpr WzSavePrecision wzFileCommandPrecision{4, 4, 4, 4, 4, 4};  // a flight the script's file command saves

#endif
