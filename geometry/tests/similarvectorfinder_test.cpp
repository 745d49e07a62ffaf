/*
 * Checks a search for the pair of vectors with the largest dot product, either between two sets or
 * between one set and a single reference. Its results are left in the finder's fields, and
 * ignoreSign decides whether opposite directions count as similar.
 */
#include <gtest/gtest.h>

#include "geometry/kxsimilarvectorfinder.h"

namespace {

TEST(SimilarVectorFinder, StartsReset)
{
    const KxSimilarVectorFinder finder;
    EXPECT_EQ(KXTRUE, finder.ignoreSign);
    EXPECT_EQ(0, finder.index1);
    EXPECT_EQ(0, finder.index2);
    EXPECT_EQ(0.0, finder.vector1.GetLength());
    // Similarity is 0 before a search, but -1 after a search that had no pair to compare.
    EXPECT_EQ(0.0, finder.similarity);
}

TEST(SimilarVectorFinder, BestPairOfTwoSets)
{
    const KxVec3 a[3] = {KxVec3(1, 0, 0), KxVec3(0, 1, 0), KxVec3(0, 0, 1)};
    const KxVec3 b[2] = {KxVec3(0.1, -0.9, 0), KxVec3(0.5, 0.5, 0.5)};
    const struct {
        KXBOOL ignoreSign;
        int index1, index2;
        double similarity;
    } cases[] = {
        {KXTRUE, 1, 0, 0.9},   // the opposite direction counts
        {KXFALSE, 0, 1, 0.5},  // the first of the pairs reaching 0.5 wins
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ignoreSign);
        KxSimilarVectorFinder finder;
        finder.ignoreSign = c.ignoreSign;
        ASSERT_EQ(KXOK, finder.FindSimilarVector(3, a, 2, b));
        EXPECT_EQ(c.index1, finder.index1);
        EXPECT_EQ(c.index2, finder.index2);
        EXPECT_DOUBLE_EQ(c.similarity, finder.similarity);
        EXPECT_EQ(a[c.index1].x, finder.vector1.x);
        EXPECT_EQ(b[c.index2].y, finder.vector2.y);
    }
}

TEST(SimilarVectorFinder, AllPairsBelowMinusOneKeepTheFirst)
{
    // The vectors are not normalised: the dot products are -4, -2, -6 and -9. None exceeds the
    // starting value -1, so similarity and indices keep their initial values.
    const KxVec3 a[2] = {KxVec3(2, 0, 0), KxVec3(0, 3, 0)};
    const KxVec3 b[2] = {KxVec3(-2, -2, 0), KxVec3(-1, -3, 0)};
    KxSimilarVectorFinder finder;
    finder.ignoreSign = KXFALSE;
    ASSERT_EQ(KXOK, finder.FindSimilarVector(2, a, 2, b));
    EXPECT_EQ(0, finder.index1);
    EXPECT_EQ(0, finder.index2);
    EXPECT_EQ(-1.0, finder.similarity);
}

TEST(SimilarVectorFinder, AgainstOneReference)
{
    const KxVec3 a[3] = {KxVec3(1, 0, 0), KxVec3(0, -1, 0), KxVec3(0, 0.5, 0.5)};
    KxSimilarVectorFinder finder;
    ASSERT_EQ(KXOK, finder.FindSimilarVector(3, a, KxVec3(0, 1, 0)));
    EXPECT_EQ(1, finder.index1);
    // Index -1 marks a search against a single reference, and vector2 stays zero.
    EXPECT_EQ(-1, finder.index2);
    EXPECT_EQ(1.0, finder.similarity);
    EXPECT_EQ(0.0, finder.vector2.GetLength());
    // The finder is reused: 0.5 can win only because the earlier 1.0 is discarded when a search
    // starts.
    finder.ignoreSign = KXFALSE;
    ASSERT_EQ(KXOK, finder.FindSimilarVector(3, a, KxVec3(0, 1, 0)));
    EXPECT_EQ(2, finder.index1);
    EXPECT_EQ(0.5, finder.similarity);
}

TEST(SimilarVectorFinder, EmptySetsReadNoVector)
{
    const KxVec3 a[1] = {KxVec3(1, 0, 0)};
    KxSimilarVectorFinder finder;
    ASSERT_EQ(KXOK, finder.FindSimilarVector(0, nullptr, 1, a));
    EXPECT_EQ(0, finder.index1);
    EXPECT_EQ(-1.0, finder.similarity);
    EXPECT_EQ(0.0, finder.vector1.GetLength());
    // The set that is not empty still supplies its first vector.
    EXPECT_EQ(1.0, finder.vector2.x);
    ASSERT_EQ(KXOK, finder.FindSimilarVector(0, nullptr, KxVec3(1, 0, 0)));
    EXPECT_EQ(0.0, finder.vector1.GetLength());
    EXPECT_EQ(-1.0, finder.similarity);
}

}  // namespace
