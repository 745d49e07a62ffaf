/*
 * Exhaustive searches that keep the largest dot product seen so far and store the winner in the
 * public members, which each call overwrites. The vectors are not normalised here, so longer ones
 * score higher.
 */
#include "geometry/kxsimilarvectorfinder.h"

#include <math.h>

KxSimilarVectorFinder::KxSimilarVectorFinder() : ignoreSign(KXTRUE), index1(0), index2(0), similarity(0.0) {}

// An empty set leaves the indices at 0 (and -1) and the similarity at -1; the vectors of
// an empty set are then zero.
KXRESULT KxSimilarVectorFinder::FindSimilarVector(int n1, const KxVec3 v1[], int n2, const KxVec3 v2[])
{
    index1 = 0;
    index2 = 0;
    // This is the lowest dot product of unit vectors, so when all pairs are exactly opposite the
    // first one stands.
    double best = -1.0;
    for (int i = 0; i < n1; i++) {
        for (int j = 0; j < n2; j++) {
            const double dot = v1[i] * v2[j];
            // For products -0.9 and 0.5, ignoring the sign picks the first with 0.9; otherwise the
            // second wins.
            const double d = (ignoreSign == KXTRUE ? fabs(dot) : dot);
            if (d > best) {
                index1 = i;
                index2 = j;
                best = d;
            }
        }
    }
    vector1 = (n1 > 0 ? v1[index1] : KxVec3());
    vector2 = (n2 > 0 ? v2[index2] : KxVec3());
    similarity = best;
    return KXOK;
}

KXRESULT KxSimilarVectorFinder::FindSimilarVector(int n, const KxVec3 v[], const KxVec3 &ref)
{
    index1 = 0;
    index2 = -1;
    double best = -1.0;
    for (int i = 0; i < n; i++) {
        const double dot = v[i] * ref;
        const double d = (ignoreSign == KXTRUE ? fabs(dot) : dot);
        if (d > best) {
            index1 = i;
            best = d;
        }
    }
    vector1 = (n > 0 ? v[index1] : KxVec3());
    vector2 = KxVec3();
    similarity = best;
    return KXOK;
}
