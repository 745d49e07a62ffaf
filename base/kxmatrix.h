#ifndef KX_BASE_KXMATRIX_H
#define KX_BASE_KXMATRIX_H

#include <memory>

#include "base/kxdefs.h"

// A matrix of doubles whose size is set at run time, stored row after row; elements are
// addressed (row, column) from 1. Products with this matrix on the left are formed in its
// temporary matrix and stay valid until the next product with the same left operand, so
// one matrix must not be the left operand of products on two threads at once.
class KxMatrix {
public:
    KxMatrix();                                  // empty: 0 rows, 0 columns
    KxMatrix(const KxMatrix &other);             // same shape and elements
    KxMatrix &operator=(const KxMatrix &other);  // same shape and elements; self-assignment does nothing
    ~KxMatrix();

    KXRESULT Create(int rows, int columns);                         // that shape, every element 0
    KXRESULT Create(int rows, int columns, const double values[]);  // that shape, rows·columns values row after row
    KXRESULT CreateWithoutClear(int rows, int columns);             // that shape, elements undefined
    void LoadIdentity();                                            // 1 where row = column, else 0

    int GetNumRow() const { return nr; }              // number of rows
    int GetNumColumn() const { return nc; }           // number of columns
    double v(int row, int column) const;              // element; outside: reported, element (1, 1)
    KXRESULT Set(int row, int column, double value);  // element; KXERR (nothing written) outside

    KXRESULT GetSubMatrix(KxMatrix &out, int row, int column) const;  // without that row and column
    KXRESULT Transpose();                                             // in place; square only (else reported, KXERR)
    KXRESULT GetDeterminantMatrix(KxMatrix &out) const;               // the adjugate (transposed cofactors)
    KXRESULT GetDeterminant(double &det) const;                       // by cofactor expansion; KXERR when not square
    KXRESULT Invert();                                                // Gauss-Jordan in place; KXERR when singular or not square

    KXRESULT SwapRow(int r1, int r2);                     // exchanges two rows
    KXRESULT MulRow(int r, double k);                     // multiplies row r by k
    KXRESULT DivRow(int r, double k);                     // divides row r by k
    KXRESULT Row1MinusRow2Mul(int r1, int r2, double k);  // row r1 minus k times row r2

    KxMatrix &operator+=(const KxMatrix &other);       // elementwise sum; shapes must match (else reported)
    KxMatrix &operator*(const KxMatrix &other) const;  // product, in this matrix's temporary
    KxMatrix &UseTemporaryMatrix() const;              // the temporary, made on first use

    void Print(const char *format) const;  // each element with the format, a line per row

    const double *GetArray() const { return dat.get(); }  // the elements row after row (none when empty)

private:
    bool Contains(int row, int column) const { return 1 <= row && row <= nr && 1 <= column && column <= nc; }
    bool RowInRange(int row) const { return 1 <= row && row <= nr; }
    double &At(int row, int column) { return dat[(long)(row - 1) * nc + (column - 1)]; }
    double At(int row, int column) const { return dat[(long)(row - 1) * nc + (column - 1)]; }

    int nr;                                 // rows
    int nc;                                 // columns
    std::unique_ptr<double[]> dat;          // nr·nc elements; none while empty
    mutable std::unique_ptr<KxMatrix> tmp;  // receives products with this matrix on the left
};

#endif
