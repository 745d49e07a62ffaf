/*
 * Implements dense matrix arithmetic on one row-after-row block of doubles. Creation, copying,
 * submatrices and products all get their storage from CreateWithoutClear, which keeps the shape
 * and the block in step. Determinants recurse over minors in a single scratch buffer, the adjugate
 * is built from submatrix determinants, and inversion hands the elements to a Gauss-Jordan
 * routine. Operations that can fail return KXERR, while the operators return a matrix reference
 * and so can only print a message.
 */
#include "base/kxmatrix.h"

#include <new>
#include <string.h>

#include "base/kxmatrixtemplate.h"
#include "base/kxprintf.h"

namespace {

// Indexed by the parity of the element's position. Counting rows and columns from 1 instead of 0
// adds 2 to their sum, so both conventions give the same sign.
const double cofactorSign[2] = {1.0, -1.0};
const long largestElementCount = 1L << 28;  // 2 GiB of doubles: anything larger is a mistake

// Determinant of the n×n matrix a by expansion along the first column; scratch holds the
// minors of every level below (fewer than n·n·n doubles in total).
double Determinant(const double *a, int n, double *scratch)
{
    if (n == 1) {
        return a[0];
    }
    if (n == 2) {
        return a[0] * a[3] - a[1] * a[2];
    }
    // This level's minor fills the first (n-1)·(n-1) doubles and the recursion gets the space
    // behind it, so deeper levels never overwrite a minor that is still being read. For n = 4 this
    // takes 9 + 4 = 13 doubles.
    double *minor = scratch;
    double det = 0.0;
    for (int r = 0; r < n; ++r) {
        int k = 0;
        for (int i = 0; i < n; ++i) {
            if (i == r) {
                continue;
            }
            // Starts at 1 because column 0 is the one being expanded.
            for (int j = 1; j < n; ++j) {
                minor[k++] = a[i * n + j];
            }
        }
        det += cofactorSign[r % 2] * a[r * n] * Determinant(minor, n - 1, scratch + (n - 1) * (n - 1));
    }
    return det;
}

}  // namespace

KxMatrix::KxMatrix() : nr(0), nc(0) {}

KxMatrix::KxMatrix(const KxMatrix &other) : nr(0), nc(0)
{
    *this = other;
}

// After a successful create, nr and nc are already the other matrix's shape, so they give the size
// to copy. The temporary matrix is not copied.
KxMatrix &KxMatrix::operator=(const KxMatrix &other)
{
    if (this != &other && CreateWithoutClear(other.nr, other.nc) == KXOK && nr > 0 && nc > 0) {
        memcpy(dat.get(), other.dat.get(), sizeof(double) * nr * nc);
    }
    return *this;
}

KxMatrix::~KxMatrix() = default;

// The element block is replaced only when the shape changes. A failed allocation leaves
// an empty matrix.
KXRESULT KxMatrix::CreateWithoutClear(int rows, int columns)
{
    // Refused before anything changes, so the matrix keeps its old shape and elements.
    if (rows < 0 || columns < 0 || (long)rows * columns > largestElementCount) {
        return KXERR;
    }
    if (rows == nr && columns == nc) {
        return KXOK;
    }
    // The old block is freed before the new one is requested, and the shape stays 0 by 0 until the
    // allocation succeeds, so nr and nc never describe a missing block.
    dat.reset();
    nr = nc = 0;
    if (rows > 0 && columns > 0) {
        double *block = new (std::nothrow) double[(long)rows * columns];
        if (block == nullptr) {
            KxErrOut("KxMatrix::Create()\n  Out of memory!!!\n");
            return KXERR;
        }
        dat.reset(block);
    }
    nr = rows;
    nc = columns;
    return KXOK;
}

KXRESULT KxMatrix::Create(int rows, int columns)
{
    if (CreateWithoutClear(rows, columns) != KXOK) {
        return KXERR;
    }
    for (long i = 0; i < (long)nr * nc; ++i) {
        dat[i] = 0.0;
    }
    return KXOK;
}

// A change of shape frees the old block before the values are read, so values must not point into
// this matrix's own elements in that case.
KXRESULT KxMatrix::Create(int rows, int columns, const double values[])
{
    if (CreateWithoutClear(rows, columns) != KXOK) {
        return KXERR;
    }
    for (long i = 0; i < (long)nr * nc; ++i) {
        dat[i] = values[i];
    }
    return KXOK;
}

void KxMatrix::LoadIdentity()
{
    for (int r = 1; r <= nr; ++r) {
        for (int c = 1; c <= nc; ++c) {
            At(r, c) = (r == c) ? 1.0 : 0.0;
        }
    }
}

double KxMatrix::v(int row, int column) const
{
    if (!Contains(row, column)) {
        KxReportMatrixIndexOutOfRange("KxMatrix::v()");
        // An empty matrix has no first element, so it gives 0.
        return dat ? dat[0] : 0.0;
    }
    return At(row, column);
}

KXRESULT KxMatrix::Set(int row, int column, double value)
{
    if (!Contains(row, column)) {
        return KXERR;
    }
    At(row, column) = value;
    return KXOK;
}

KXRESULT KxMatrix::GetSubMatrix(KxMatrix &out, int row, int column) const
{
    // Writing into the source is refused, since reshaping it would discard the elements still to
    // be read.
    if (!Contains(row, column) || &out == this) {
        return KXERR;
    }
    if (out.CreateWithoutClear(nr - 1, nc - 1) != KXOK) {
        return KXERR;
    }
    // r and c walk the source while rr and cc count only what is kept. Removing row 2 and column 1
    // of a 3×3 matrix puts element (3, 2) at (2, 1).
    for (int r = 1, rr = 1; r <= nr; ++r) {
        if (r == row) {
            continue;
        }
        for (int c = 1, cc = 1; c <= nc; ++c) {
            if (c != column) {
                out.At(rr, cc++) = At(r, c);
            }
        }
        ++rr;
    }
    return KXOK;
}

KXRESULT KxMatrix::Transpose()
{
    if (nr != nc) {
        KxErrOut("KxMatrix::Transpose() doesn't suppose non-square matrix currently.\n");
        return KXERR;
    }
    for (int r = 1; r <= nr; ++r) {
        // Only the elements above the diagonal are visited; a full pass would swap each pair twice
        // and undo the transposition.
        for (int c = r + 1; c <= nc; ++c) {
            const double t = At(r, c);
            At(r, c) = At(c, r);
            At(c, r) = t;
        }
    }
    return KXOK;
}

KXRESULT KxMatrix::GetDeterminantMatrix(KxMatrix &out) const
{
    if (nr != nc || nr < 1 || &out == this) {
        return KXERR;
    }
    KxMatrix adjugate, minor;
    if (adjugate.CreateWithoutClear(nr, nc) != KXOK) {
        return KXERR;
    }
    // The minor of a 1×1 matrix would be empty, which GetDeterminant refuses, so its cofactor is
    // set directly.
    if (nr == 1) {
        adjugate.At(1, 1) = 1.0;
    } else {
        for (int r = 1; r <= nr; ++r) {
            for (int c = 1; c <= nc; ++c) {
                double det = 0.0;
                if (GetSubMatrix(minor, r, c) != KXOK || minor.GetDeterminant(det) != KXOK) {
                    return KXERR;
                }
                // Storing at (c, r) does the transposition. For rows 1 2 and 3 4 the result is
                // rows 4 -2 and -3 1.
                adjugate.At(c, r) = cofactorSign[(r + c) % 2] * det;
            }
        }
    }
    out = adjugate;
    return KXOK;
}

KXRESULT KxMatrix::GetDeterminant(double &det) const
{
    if (nr != nc || nr < 1) {
        return KXERR;
    }
    std::unique_ptr<double[]> scratch(new (std::nothrow) double[(long)nr * nr * nr + 1]);
    if (!scratch) {
        return KXERR;
    }
    det = Determinant(dat.get(), nr, scratch.get());
    return KXOK;
}

KXRESULT KxMatrix::Invert()
{
    if (nr != nc || nr < 1) {
        return KXERR;
    }
    KxMatrix b;
    if (b.CreateWithoutClear(nr, nc) != KXOK) {
        return KXERR;
    }
    // b starts as the identity and holds the inverse once the elimination succeeds; only then is
    // it copied back.
    b.LoadIdentity();
    if (KxGaussJordanInvert(dat.get(), b.dat.get(), nr) != KXOK) {
        return KXERR;
    }
    memcpy(dat.get(), b.dat.get(), sizeof(double) * nr * nc);
    return KXOK;
}

KXRESULT KxMatrix::SwapRow(int r1, int r2)
{
    if (!RowInRange(r1) || !RowInRange(r2)) {
        return KXERR;
    }
    for (int c = 1; c <= nc; ++c) {
        const double t = At(r1, c);
        At(r1, c) = At(r2, c);
        At(r2, c) = t;
    }
    return KXOK;
}

KXRESULT KxMatrix::MulRow(int r, double k)
{
    if (!RowInRange(r)) {
        return KXERR;
    }
    for (int c = 1; c <= nc; ++c) {
        At(r, c) *= k;
    }
    return KXOK;
}

KXRESULT KxMatrix::DivRow(int r, double k)
{
    if (!RowInRange(r)) {
        return KXERR;
    }
    for (int c = 1; c <= nc; ++c) {
        At(r, c) /= k;
    }
    return KXOK;
}

// With r1 equal to r2 the row is scaled by 1 - k.
KXRESULT KxMatrix::Row1MinusRow2Mul(int r1, int r2, double k)
{
    if (!RowInRange(r1) || !RowInRange(r2)) {
        return KXERR;
    }
    for (int c = 1; c <= nc; ++c) {
        At(r1, c) -= k * At(r2, c);
    }
    return KXOK;
}

KxMatrix &KxMatrix::operator+=(const KxMatrix &other)
{
    if (other.nr != nr || other.nc != nc) {
        KxErrOut("KxMatirx::operator+=\n  Number of rows and/or columns doesn't match.\n");
        return *this;
    }
    for (long i = 0; i < (long)nr * nc; ++i) {
        dat[i] += other.dat[i];
    }
    return *this;
}

// With mismatched shapes the warning is printed and the result is an empty matrix.
KxMatrix &KxMatrix::operator*(const KxMatrix &other) const
{
    KxMatrix &out = UseTemporaryMatrix();
    if (nc != other.nr) {
        KxStreamOut(KXSTDOUT, "Warning : Invalid Matrix Multiplier.\n");
        out.CreateWithoutClear(0, 0);
        return out;
    }
    // In a * (a * b) the right operand is the very temporary about to receive the result. It is
    // copied first, and the repeated call then takes the normal path; the returned reference is to
    // the temporary, not to the local copy.
    if (&out == &other) {
        const KxMatrix right(other);
        return *this * right;
    }
    if (out.CreateWithoutClear(nr, other.nc) != KXOK) {
        return out;
    }
    for (int r = 1; r <= nr; ++r) {
        for (int c = 1; c <= other.nc; ++c) {
            double sum = 0.0;
            for (int k = 1; k <= nc; ++k) {
                sum += At(r, k) * other.At(k, c);
            }
            out.At(r, c) = sum;
        }
    }
    return out;
}

// Made on demand because a constructor that made its own temporary would recurse without end.
KxMatrix &KxMatrix::UseTemporaryMatrix() const
{
    if (!tmp) {
        tmp.reset(new KxMatrix);
    }
    return *tmp;
}

// The format receives one double per call and must supply any spacing between columns itself.
void KxMatrix::Print(const char *format) const
{
    for (int r = 1; r <= nr; ++r) {
        for (int c = 1; c <= nc; ++c) {
            KxPrintf(format, At(r, c));
        }
        KxPrintf("\n");
    }
}
