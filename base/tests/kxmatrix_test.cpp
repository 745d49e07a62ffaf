/*
 * Checks the matrix class and its LU, Cholesky and Jacobi decompositions, mostly by multiplying
 * results back together and comparing them with the input. Small builders make the matrices from
 * literal values or from a seeded generator, and one comparison with a tolerance judges them. Rows
 * and columns count from 1. Where a report is expected, a recorder must exist before the call;
 * taking its text also empties it, so the next expectation sees only newer output.
 */
#include "base/kxmatrix.h"

#include <gtest/gtest.h>

#include <math.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/kxmatrixdecomposition.h"
#include "base/tests/kxrecordingoutput.h"

namespace {

// The values are listed row by row. Create gets only a pointer to the first one, so the list must
// hold at least rows * columns values.
KxMatrix Make(int rows, int columns, std::initializer_list<double> values)
{
    KxMatrix m;
    m.Create(rows, columns, values.begin());
    return m;
}

// Built element by element instead of through Transpose(), so it also works for matrices that are
// not square and can serve as the reference when Transpose() itself is tested.
KxMatrix Transposed(const KxMatrix &m)
{
    KxMatrix t;
    t.Create(m.GetNumColumn(), m.GetNumRow());
    for (int r = 1; r <= m.GetNumRow(); ++r) {
        for (int c = 1; c <= m.GetNumColumn(); ++c) {
            t.Set(c, r, m.v(r, c));
        }
    }
    return t;
}

::testing::AssertionResult Near(const KxMatrix &got, const KxMatrix &want, double tol)
{
    // The shapes must be compared first: v() answers an index out of range with a fallback value,
    // so the element loop alone could miss a difference in size.
    if (got.GetNumRow() != want.GetNumRow() || got.GetNumColumn() != want.GetNumColumn()) {
        return ::testing::AssertionFailure() << "shape " << got.GetNumRow() << "x" << got.GetNumColumn() << ", want " << want.GetNumRow() << "x"
                                             << want.GetNumColumn();
    }
    for (int r = 1; r <= got.GetNumRow(); ++r) {
        for (int c = 1; c <= got.GetNumColumn(); ++c) {
            // Written as a negated <= so that a NaN difference fails; a plain > tol would let it
            // pass. With a tolerance of 0 the elements must be equal.
            if (!(fabs(got.v(r, c) - want.v(r, c)) <= tol)) {
                return ::testing::AssertionFailure() << "(" << r << "," << c << "): got " << got.v(r, c) << ", want " << want.v(r, c);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

KxMatrix Identity(int n)
{
    KxMatrix m;
    m.Create(n, n);
    m.LoadIdentity();
    return m;
}

// Draws from the caller's generator row by row, so the values depend on the seed and on the draws
// made before. The standard does not fix the distribution's algorithm, so another standard library
// may give other matrices.
KxMatrix Random(std::mt19937 &gen, int rows, int columns)
{
    std::uniform_real_distribution<double> d(-2.0, 2.0);
    KxMatrix m;
    m.Create(rows, columns);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            m.Set(r, c, d(gen));
        }
    }
    return m;
}

// A symmetric positive definite matrix: B·Bᵀ + n·I.
KxMatrix RandomSpd(std::mt19937 &gen, int n)
{
    // The product has no negative eigenvalue, and adding the identity raises each by 1. Up to
    // rounding they are all at least 1, which keeps the pivots of the elimination away from zero.
    const KxMatrix b = Random(gen, n, n);
    KxMatrix a = b * Transposed(b);
    a += Identity(n);
    return a;
}

TEST(KxMatrix, ShapeCopyAndElements)
{
    KxMatrix m;
    EXPECT_EQ(0, m.GetNumRow());
    EXPECT_EQ(nullptr, m.GetArray());
    // Elements created without values read as zero. The eigenvalue tests below rely on this when
    // they fill in only a diagonal.
    ASSERT_EQ(KXOK, m.Create(2, 3));
    EXPECT_EQ(0.0, m.v(2, 3));
    EXPECT_EQ(KXOK, m.Set(2, 3, 4.5));
    EXPECT_EQ(KXERR, m.Set(3, 1, 1.0));
    EXPECT_EQ(KXERR, m.Set(1, 4, 1.0));
    // Gives element (1,1) a value other than zero, so that the read of (0,1) below shows that it
    // falls back on that element.
    m.Set(1, 1, -1.0);
    KxRecordingOutput recorded;
    EXPECT_EQ(-1.0, m.v(0, 1));
    EXPECT_EQ("KxMatrix::v()\n  Index out of range.  (Note : Row/Column begins with 1\n", recorded.Take());
    EXPECT_EQ(0.0, KxMatrix().v(1, 1));  // an empty matrix has no element to fall back on

    KxMatrix copy(m);
    EXPECT_TRUE(Near(copy, m, 0.0));
    const auto &itself = copy;  // self-assignment does nothing (a second name, so that the compiler does not warn)
    copy = itself;
    EXPECT_TRUE(Near(copy, m, 0.0));
    copy.Set(2, 3, 0.0);
    EXPECT_EQ(4.5, m.v(2, 3));  // a copy owns its elements

    EXPECT_EQ(KXERR, m.Create(-1, 2));
    // The element count would be 2^40, more than a 32-bit int holds. A refused Create leaves the
    // old shape in place, as the row count below shows.
    EXPECT_EQ(KXERR, m.Create(1 << 20, 1 << 20));  // absurd sizes are refused
    EXPECT_EQ(2, m.GetNumRow());
}

TEST(KxMatrix, RowOperations)
{
    KxMatrix m = Make(2, 2, {1, 2, 3, 4});
    EXPECT_EQ(KXOK, m.SwapRow(1, 2));
    EXPECT_TRUE(Near(m, Make(2, 2, {3, 4, 1, 2}), 0.0));
    // Row 1 goes from (3, 4) to (6, 8) and row 2 from (1, 2) to (2, 4); then row 1 minus 3 times
    // row 2 is (6 - 6, 8 - 12) = (0, -4).
    EXPECT_EQ(KXOK, m.MulRow(1, 2.0));
    EXPECT_EQ(KXOK, m.DivRow(2, 0.5));
    EXPECT_EQ(KXOK, m.Row1MinusRow2Mul(1, 2, 3.0));
    EXPECT_TRUE(Near(m, Make(2, 2, {0, -4, 2, 4}), 0.0));
    // Rows 0 and 3 lie just outside the two valid rows. The comparison after these calls shows
    // that a refused operation changes no element.
    EXPECT_EQ(KXERR, m.SwapRow(0, 1));
    EXPECT_EQ(KXERR, m.MulRow(3, 1.0));
    EXPECT_EQ(KXERR, m.DivRow(3, 1.0));
    EXPECT_EQ(KXERR, m.Row1MinusRow2Mul(1, 3, 1.0));
    EXPECT_TRUE(Near(m, Make(2, 2, {0, -4, 2, 4}), 0.0));
}

TEST(KxMatrix, TransposeDeterminantAndAdjugate)
{
    KxMatrix rect = Make(2, 3, {1, 2, 3, 4, 5, 6});
    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, rect.Transpose());
    EXPECT_EQ("KxMatrix::Transpose() doesn't suppose non-square matrix currently.\n", recorded.Take());
    double det = 0;
    EXPECT_EQ(KXERR, rect.GetDeterminant(det));

    // The 4x4 case consists of two 2x2 blocks, each with determinant -2, so the whole has 4. The
    // last case is singular, because its rows are evenly spaced: row 1 + row 3 = 2 * row 2.
    struct Case {
        KxMatrix m;
        double det;
    } cases[] = {
        {Identity(3), 1.0},
        {Make(1, 1, {-7}), -7.0},
        {Make(2, 2, {1, 2, 3, 4}), -2.0},
        {Make(3, 3, {2, 0, 1, 1, 3, 2, 1, 1, 2}), 6.0},
        {Make(4, 4, {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 5, 6, 0, 0, 7, 8}), (-2.0) * (-2.0)},
        {Make(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}), 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.m.GetNumRow() << "x" << c.m.GetNumRow() << " det " << c.det);
        ASSERT_EQ(KXOK, c.m.GetDeterminant(det));
        EXPECT_NEAR(c.det, det, 1e-12);
        KxMatrix adj;
        ASSERT_EQ(KXOK, c.m.GetDeterminantMatrix(adj));
        // For the singular case this becomes the zero matrix, so the adjugate is also checked
        // where no inverse exists.
        KxMatrix scaled = Identity(c.m.GetNumRow());
        for (int i = 1; i <= c.m.GetNumRow(); ++i) {
            scaled.Set(i, i, c.det);
        }
        EXPECT_TRUE(Near(adj * c.m, scaled, 1e-12));  // adj(A)·A = det(A)·I
    }

    std::mt19937 gen(2);
    const KxMatrix a = Random(gen, 5, 5);
    KxMatrix t = a;
    ASSERT_EQ(KXOK, t.Transpose());
    EXPECT_TRUE(Near(t, Transposed(a), 0.0));
    double da = 0, dt = 0;
    a.GetDeterminant(da);
    t.GetDeterminant(dt);
    EXPECT_NEAR(da, dt, 1e-12);
    KxMatrix L, U;
    // L has ones on its diagonal and no rows are exchanged, so the determinant is the product of
    // U's diagonal. This matrix is not made positive definite, so another seed could bring a pivot
    // close to zero and a larger error.
    ASSERT_EQ(KXOK, KxLUDecomposition(L, U, a));
    double product = 1.0;
    for (int i = 1; i <= 5; ++i) {
        product *= U.v(i, i);
    }
    EXPECT_NEAR(product, da, 1e-10);
}

TEST(KxMatrix, InvertSumsAndProducts)
{
    std::mt19937 gen(4);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const KxMatrix a = RandomSpd(gen, n);
        KxMatrix inv = a;
        ASSERT_EQ(KXOK, inv.Invert());
        EXPECT_TRUE(Near(a * inv, Identity(n), 1e-10));
    }
    // Row 2 is twice row 1, so the determinant is zero.
    KxMatrix singular = Make(3, 3, {1, 2, 3, 2, 4, 6, 0, 1, 1});
    EXPECT_EQ(KXERR, singular.Invert());
    // An inverse exists, with 1e6 on the diagonal, but the determinant is only 1e-12. Invert() is
    // expected to refuse such small values even though the matrix is well conditioned.
    KxMatrix tiny = Make(2, 2, {1e-6, 0, 0, 1e-6});
    EXPECT_EQ(KXERR, tiny.Invert());
    KxMatrix rect = Make(2, 3, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(KXERR, rect.Invert());
    for (const double bad : {(double)NAN, (double)INFINITY}) {  // the row of factor 0 hides the entry from the pivots
        SCOPED_TRACE(bad);
        KxMatrix nonFinite = Make(2, 2, {1, bad, 0, 1});
        EXPECT_EQ(KXERR, nonFinite.Invert());
    }

    KxMatrix s = Make(2, 2, {1, 2, 3, 4});
    s += s;  // adding a matrix to itself doubles it
    EXPECT_TRUE(Near(s, Make(2, 2, {2, 4, 6, 8}), 0.0));
    KxRecordingOutput recorded;
    s += rect;
    EXPECT_EQ("KxMatirx::operator+=\n  Number of rows and/or columns doesn't match.\n", recorded.Take());
    EXPECT_TRUE(Near(s, Make(2, 2, {2, 4, 6, 8}), 0.0));

    const KxMatrix b = Make(3, 2, {1, 0, 0, 1, 1, 1});
    // The product is a reference into its left operand, so a later product with rect on the left
    // replaces what ab shows. The results named chained and square are copies and keep their
    // values.
    const KxMatrix &ab = rect * b;  // held in rect's temporary
    EXPECT_TRUE(Near(ab, Make(2, 2, {4, 5, 10, 11}), 0.0));
    EXPECT_EQ(&ab, &rect.UseTemporaryMatrix());
    const KxMatrix chained = rect * b * Make(2, 1, {1, -1});  // a temporary's own temporary
    EXPECT_TRUE(Near(chained, Make(2, 1, {-1, -1}), 0.0));
    const KxMatrix square = s * s;
    EXPECT_TRUE(Near(square, Make(2, 2, {28, 40, 60, 88}), 0.0));
    // The right operand may be the left one's temporary.
    KxMatrix &tmp = s.UseTemporaryMatrix();
    // The operand now sits where the result is to go. Writing the first element, 2 + 4 = 6,
    // straight over it would turn the second from 6 + 8 = 14 into 6 * 6 + 8 = 44.
    tmp = Make(2, 1, {1, 1});
    EXPECT_TRUE(Near(s * tmp, Make(2, 1, {6, 14}), 0.0));

    // A 2x3 matrix cannot be multiplied by another 2x3 one; the answer is a warning and a matrix
    // with no rows, so a caller can detect the failure by the shape.
    const KxMatrix &bad = rect * rect;
    EXPECT_EQ("Warning : Invalid Matrix Multiplier.\n", recorded.Take());
    EXPECT_EQ(0, bad.GetNumRow());
}

TEST(KxMatrix, SubMatrixAndPrint)
{
    const KxMatrix m = Make(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    KxMatrix sub;
    // Leaves out row 2 and column 1, so 2, 3 and 8, 9 remain.
    ASSERT_EQ(KXOK, m.GetSubMatrix(sub, 2, 1));
    EXPECT_TRUE(Near(sub, Make(2, 2, {2, 3, 8, 9}), 0.0));
    EXPECT_EQ(KXERR, m.GetSubMatrix(sub, 4, 1));
    KxRecordingOutput recorded;
    // The format is applied to each element, so its trailing space also appears before the line
    // break.
    Make(2, 2, {1, 2, 3, 4.5}).Print("%.1f ");
    EXPECT_EQ("1.0 2.0 \n3.0 4.5 \n", recorded.Take());
}

TEST(KxMatrixDecomposition, LUReproducesTheMatrix)
{
    std::mt19937 gen(8);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        // Positive definite input is used because the decomposition exchanges no rows and needs
        // nonzero pivots.
        const KxMatrix a = RandomSpd(gen, n);
        KxMatrix L, U;
        ASSERT_EQ(KXOK, KxLUDecomposition(L, U, a));
        EXPECT_TRUE(Near(L * U, a, 1e-10));
        for (int r = 1; r <= n; ++r) {
            EXPECT_EQ(1.0, L.v(r, r));
            for (int c = r + 1; c <= n; ++c) {
                // With c > r, (r, c) lies above the diagonal of L and (c, r) below that of U. The
                // zeros of L must be exact, while those of U may carry rounding errors.
                EXPECT_EQ(0.0, L.v(r, c));
                EXPECT_NEAR(0.0, U.v(c, r), 1e-12);
            }
        }
        KxMatrix same = a;  // A may be U itself
        ASSERT_EQ(KXOK, KxLUDecomposition(L, same, same));
        EXPECT_TRUE(Near(L * same, a, 1e-10));
    }
    KxMatrix L, U;
    KxRecordingOutput recorded;
    // This matrix is invertible, but its first pivot is 0 and only a row exchange could help, so
    // the decomposition reports failure.
    EXPECT_EQ(KXERR, KxLUDecomposition(L, U, Make(2, 2, {0, 1, 1, 0})));
    EXPECT_EQ("KxLUDecomposition()\n  Cannot find the decomposition.\n  Original Matrix's (1,1)=0.0\n", recorded.Take());
    EXPECT_EQ(KXERR, KxLUDecomposition(L, U, Make(1, 2, {1, 2})));
    EXPECT_EQ("KxLUDecomposition()\n  The original matrix is not a square matrix.\n", recorded.Take());
}

// A matrix that is not finite has no decomposition, wherever the value sits (the last
// pivot is never divided by, so a NaN there went through), and neither do factors that
// overflow.
TEST(KxMatrixDecomposition, LUFailsForValuesThatAreNotFinite)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const struct Case {
        int n;
        std::vector<double> values;
        const char *message;
    } cases[] = {
        {1, {nan}, "  The original matrix holds a value that is not a finite number.\n"},
        {2, {1, 2, 3, nan}, "  The original matrix holds a value that is not a finite number.\n"},
        {2, {1, inf, 3, 4}, "  The original matrix holds a value that is not a finite number.\n"},
        {2, {1, 1e300, 1e300, 1}, "  The decomposition overflows.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.values[c.values.size() - 1]);
        KxMatrix a, L, U;
        ASSERT_EQ(KXOK, a.Create(c.n, c.n));
        for (int i = 0; i < c.n * c.n; ++i) {
            // Turns a position in the row-by-row list into indices from 1: for n = 2, i = 2 gives
            // row 2, column 1.
            a.Set(i / c.n + 1, i % c.n + 1, c.values[i]);
        }
        KxRecordingOutput recorded;
        EXPECT_EQ(KXERR, KxLUDecomposition(L, U, a));
        EXPECT_EQ(std::string("KxLUDecomposition()\n") + c.message, recorded.Take());
    }
}

TEST(KxMatrixDecomposition, CholeskyReproducesTheMatrix)
{
    KxMatrix L;
    // By hand: the first entry is sqrt(4) = 2, the one below it 2 / 2 = 1, and the last sqrt(3 - 1
    // * 1) = sqrt(2).
    ASSERT_EQ(KXOK, KxCholeskyDecomposition(L, Make(2, 2, {4, 2, 2, 3})));
    EXPECT_TRUE(Near(L, Make(2, 2, {2, 0, 1, sqrt(2.0)}), 1e-15));
    std::mt19937 gen(9);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const KxMatrix a = RandomSpd(gen, n);
        ASSERT_EQ(KXOK, KxCholeskyDecomposition(L, a));
        EXPECT_TRUE(Near(L * Transposed(L), a, 1e-10));
    }
    KxRecordingOutput recorded;
    // After the first column, 1 - 2 * 2 = -3 is left, which has no real square root.
    EXPECT_EQ(KXERR, KxCholeskyDecomposition(L, Make(2, 2, {1, 2, 2, 1})));  // indefinite: never a NaN result
    EXPECT_EQ("KxCholeskyDecomposition()\n  The matrix is not positive definite.\n", recorded.Take());
    EXPECT_EQ(KXERR, KxCholeskyDecomposition(L, Make(2, 2, {0, 1, 1, 0})));
    EXPECT_NE(std::string::npos, recorded.Take().find("  Cannot find LUDecomposition.\n"));
}

// A matrix that is not symmetric has no factor L with L·Lᵀ equal to it.
TEST(KxMatrixDecomposition, CholeskyRefusesAMatrixThatIsNotSymmetric)
{
    KxMatrix L;
    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, KxCholeskyDecomposition(L, Make(2, 2, {4, 0, 2, 4})));
    EXPECT_EQ("KxCholeskyDecomposition()\n  The matrix is not symmetric.\n", recorded.Take());
    EXPECT_EQ(KXERR, KxCholeskyDecomposition(L, Make(3, 3, {4, 1, 0, 1, 4, 1, 0, 1.001, 4})));
    EXPECT_EQ("KxCholeskyDecomposition()\n  The matrix is not symmetric.\n", recorded.Take());
    EXPECT_EQ(KXOK, KxCholeskyDecomposition(L, Make(2, 2, {4, 2, 2 + 1e-9, 3})));       // within the tolerance
    // The difference of 1 is 5e-7 of the entry and accepted, while 0.001 beside an entry of 1 is
    // refused above; no fixed absolute bound could do both.
    EXPECT_EQ(KXOK, KxCholeskyDecomposition(L, Make(2, 2, {4e6, 2e6, 2e6 + 1, 3e6})));  // relative to large entries
    EXPECT_EQ("", recorded.Take());
}

TEST(KxMatrixDecomposition, JacobiEigenvalues)
{
    KxMatrix values, vectors;
    ASSERT_EQ(KXOK, KxFindEigenValueEigenVectorByJacobiMethod(values, vectors, Make(2, 2, {2, 1, 1, 2}), 1e-12));
    EXPECT_NEAR(3.0, values.v(1, 1), 1e-12);
    EXPECT_NEAR(1.0, values.v(2, 2), 1e-12);
    EXPECT_NEAR(0.0, values.v(1, 2), 1e-12);
    // An eigenvector is determined only up to its sign, so the components are compared with each
    // other and the length is checked separately.
    EXPECT_NEAR(vectors.v(1, 1), vectors.v(2, 1), 1e-12);   // (1, 1)/√2 for the eigenvalue 3, in column 1
    EXPECT_NEAR(vectors.v(1, 2), -vectors.v(2, 2), 1e-12);  // (1, -1)/√2 for the eigenvalue 1
    EXPECT_NEAR(1.0, hypot(vectors.v(1, 1), vectors.v(2, 1)), 1e-12);

    std::mt19937 gen(10);
    for (int n = 2; n <= 7; ++n) {
        // With threshold 0 the iteration must still end and succeed, although rounding may keep
        // the off-diagonal elements from becoming exactly zero.
        for (double threshold : {1e-10, 0.0}) {
            SCOPED_TRACE(testing::Message() << "n " << n << " threshold " << threshold);
            KxMatrix a = Random(gen, n, n);
            // A matrix plus its transpose is symmetric. Unlike the positive definite ones above,
            // it may have negative eigenvalues.
            a += Transposed(a);
            ASSERT_EQ(KXOK, KxFindEigenValueEigenVectorByJacobiMethod(values, vectors, a, threshold));
            KxMatrix diagonal;
            diagonal.Create(n, n);
            for (int i = 1; i <= n; ++i) {
                // Only the diagonal is taken over, so anything notable left beside it in values
                // would show up as an error in the products below.
                diagonal.Set(i, i, values.v(i, i));
            }
            EXPECT_TRUE(Near(vectors * diagonal * Transposed(vectors), a, 1e-9));  // A = V·D·Vᵀ
            EXPECT_TRUE(Near(Transposed(vectors) * vectors, Identity(n), 1e-12));
            EXPECT_TRUE(Near(a * vectors, vectors * diagonal, 1e-9));  // A·v = λ·v per column
        }
    }
    // Diagonal elements far apart: the stable rotation keeps its accuracy.
    const KxMatrix spread = Make(3, 3, {1e8, 1, 0, 1, 1e-3, 1e-4, 0, 1e-4, 1});
    ASSERT_EQ(KXOK, KxFindEigenValueEigenVectorByJacobiMethod(values, vectors, spread, 0.0));
    KxMatrix d3;
    d3.Create(3, 3);
    for (int i = 1; i <= 3; ++i) {
        d3.Set(i, i, values.v(i, i));
    }
    // Doubles near 1e8 lie about 1.5e-8 apart, so this tolerance leaves room for only a few
    // rounding steps in the largest element.
    EXPECT_TRUE(Near(vectors * d3 * Transposed(vectors), spread, 1e-7));

    KxRecordingOutput recorded;
    EXPECT_EQ(KXERR, KxFindEigenValueEigenVectorByJacobiMethod(values, vectors, Make(2, 2, {1, NAN, NAN, 1}), 1e-12));
    EXPECT_EQ(KXERR, KxFindEigenValueEigenVectorByJacobiMethod(values, vectors, Make(2, 2, {1, INFINITY, INFINITY, 1}), 1e-12));
    recorded.Take();  // the reports of non-finite input are not the subject here
    EXPECT_EQ(KXERR, KxFindEigenValueEigenVectorByJacobiMethod(values, vectors, Make(1, 2, {1, 2}), 1e-12));
    EXPECT_EQ("KxFindEigenValueEigenVectorByJacobiMethod()\n  The matrix must be square, symmetric.\n", recorded.Take());
    // A single element has nothing to rotate away: it is its own eigenvalue, with the vector 1.
    ASSERT_EQ(KXOK, KxFindEigenValueEigenVectorByJacobiMethod(values, vectors, Make(1, 1, {5}), 1e-12));
    EXPECT_EQ(5.0, values.v(1, 1));
    EXPECT_EQ(1.0, vectors.v(1, 1));
}

}  // namespace
