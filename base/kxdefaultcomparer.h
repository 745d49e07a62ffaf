#ifndef KX_BASE_KXDEFAULTCOMPARER_H
#define KX_BASE_KXDEFAULTCOMPARER_H

#include <type_traits>

// Comparison policy of the sorts and search trees for ordered value types (numbers,
// unsigned keys, handles). Floating-point NaN is given a place of its own: every NaN
// compares equal to every other NaN and above every number, so sorting and searching
// stay consistent when NaN keys occur.
class KxDefaultComparer {
public:
    template <class T>
    static bool IsLessThan(const T &a, const T &b)  // a sorts before b
    {
        if (std::is_floating_point<T>::value) {
            return a < b || (b != b && a == a);
        }
        return a < b;
    }
    template <class T>
    static bool IsEqual(const T &a, const T &b)  // a and b sort to the same place
    {
        if (std::is_floating_point<T>::value) {
            return a == b || (a != a && b != b);
        }
        return a == b;
    }
};

#endif
