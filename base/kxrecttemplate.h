#ifndef KX_BASE_KXRECTTEMPLATE_H
#define KX_BASE_KXRECTTEMPLATE_H

// An axis-aligned rectangle or box over a vector type (KxVec2 or KxVec3): the minimum
// corner, then the maximum corner.
template <class T>
class KxRectTemplate {
public:
    KxRectTemplate() = default;                            // both corners the origin
    KxRectTemplate(const T &a, const T &b) { Set(a, b); }  // as Set

    void Set(const T &a, const T &b)  // corners from the componentwise min and max of two points
    {
        minCorner = KxComponentwiseMin(a, b);
        maxCorner = KxComponentwiseMax(a, b);
    }
    const T &Min() const { return minCorner; }                                    // the minimum corner
    const T &Max() const { return maxCorner; }                                    // the maximum corner
    const T &operator[](long i) const { return i == 0 ? minCorner : maxCorner; }  // 0 the minimum, else the maximum

protected:
    T minCorner;
    T maxCorner;
};

#endif
