#ifndef KX_GEOMETRY_KXSIMILARVECTORFINDER_H
#define KX_GEOMETRY_KXSIMILARVECTORFINDER_H

#include "base/kxdefs.h"
#include "base/kxvec3.h"

// Finds, among two sets of directions (or one set and one reference direction), the pair
// that points most nearly the same way, by the largest dot product. The first pair that
// reaches the largest value wins. With ignoreSign set, opposite directions count as
// similar (the absolute dot product is compared). The result members are read directly.
class KxSimilarVectorFinder {
public:
    KxSimilarVectorFinder();  // ignoreSign KXTRUE, indices 0, vectors zero, similarity 0

    KXRESULT FindSimilarVector(int n1, const KxVec3 v1[], int n2, const KxVec3 v2[]);  // best pair of the two sets; KXOK
    KXRESULT FindSimilarVector(int n, const KxVec3 v[], const KxVec3 &ref);            // best vector against ref; index2 -1; KXOK

    KXBOOL ignoreSign;  // compare |a·b| instead of a·b
    int index1;         // chosen index in the first set
    int index2;         // chosen index in the second set; -1 after a search against one reference
    KxVec3 vector1;     // the chosen vector of the first set
    KxVec3 vector2;     // the chosen vector of the second set; zero after a search against one reference
    double similarity;  // the dot product (or its absolute value) of the chosen pair
};

#endif
