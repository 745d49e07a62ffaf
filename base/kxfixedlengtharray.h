#ifndef KX_BASE_KXFIXEDLENGTHARRAY_H
#define KX_BASE_KXFIXEDLENGTHARRAY_H

// A plain array of a fixed number of items held by value, usable as a key or value type
// of the hash tables (cell index triples, polygon-to-cell records).
template <class T, int N>
class KxFixedLengthArray {
public:
    T &operator[](int i) { return item[i]; }                // item i, unchecked
    const T &operator[](int i) const { return item[i]; }    // item i, unchecked
    static int GetN() { return N; }                         // number of items
    T *GetArray() { return item; }                          // the items
    const T *GetArray() const { return item; }              // the items
    bool operator==(const KxFixedLengthArray &other) const  // every item equal
    {
        for (int i = 0; i < N; ++i) {
            if (!(item[i] == other.item[i])) {
                return false;
            }
        }
        return true;
    }
    bool operator!=(const KxFixedLengthArray &other) const { return !(*this == other); }  // some item differs

    T item[N];
};

#endif
