#include "app/wzrecord.h"

// Truncation toward zero to a whole number of steps through a 32-bit integer, as the saved
// records have always been rounded; a quotient outside the 32-bit range (or not a number)
// would wrap, so such a value is kept unchanged.
double WzRoundToStep(double value, double step)
{
    const double q = value / step;
    if (!(q > -2147483649.0 && q < 2147483648.0)) {
        return value;
    }
    const int64_t whole = (int64_t)q;  // in range: the 32-bit truncation
    return (double)(int32_t)whole * step;
}
