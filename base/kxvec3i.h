#ifndef KX_BASE_KXVEC3I_H
#define KX_BASE_KXVEC3I_H

// Three ints x, y, z held by value: a cell index triple of a grid, a step between cells.
// A plain value, copied freely.
class KxVec3i {
public:
    KxVec3i() : x(0), y(0), z(0) {}                           // (0, 0, 0)
    KxVec3i(int xx, int yy, int zz) : x(xx), y(yy), z(zz) {}  // from components

    void Set(int xx, int yy, int zz)
    {
        x = xx;
        y = yy;
        z = zz;
    }                                                                      // sets all components
    int &operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }       // component 0, 1 or 2
    int operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }  // component 0, 1 or 2

    bool operator==(const KxVec3i &v) const { return x == v.x && y == v.y && z == v.z; }  // every component equal
    bool operator!=(const KxVec3i &v) const { return !(*this == v); }                     // some component differs

    int x, y, z;
};

#endif
