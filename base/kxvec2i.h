#ifndef KX_BASE_KXVEC2I_H
#define KX_BASE_KXVEC2I_H

// Two ints x, y held by value: a block count or a node index of a grid. A plain value,
// copied freely.
class KxVec2i {
public:
    KxVec2i() : x(0), y(0) {}                  // (0, 0)
    KxVec2i(int xx, int yy) : x(xx), y(yy) {}  // from components

    void Set(int xx, int yy)
    {
        x = xx;
        y = yy;
    }                                                       // sets both components
    int &operator[](int i) { return i == 0 ? x : y; }       // component 0 or 1
    int operator[](int i) const { return i == 0 ? x : y; }  // component 0 or 1

    bool operator==(const KxVec2i &v) const { return x == v.x && y == v.y; }  // both components equal
    bool operator!=(const KxVec2i &v) const { return !(*this == v); }         // a component differs

    int x, y;
};

#endif
