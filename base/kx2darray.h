#ifndef KX_BASE_KX2DARRAY_H
#define KX_BASE_KX2DARRAY_H

#include <new>
#include <utility>

#include "base/kxdefs.h"
#include "base/kxpow2blockpool.h"
#include "base/kxexceptionhandler.h"
#include "base/kxprintf.h"

// An array of rows of varying length (the buckets of KxHashTable). The capacity of the
// row table and of every row is the smallest power of two not below the count it holds
// (NRequired; a row has room for at least 32 bytes of items), so a row grows and shrinks
// by one item without reallocating except at powers of two; a row whose length becomes 0
// is freed. Rows hold items by value, and the
// row memory comes from a pool of power-of-two blocks owned by the array.
// Operations on a row index outside 0 to N1 - 1 return KXERR (and print when
// diagnostics are on). One thread at a time changes an array.
template <class T>
class Kx2DArray {
public:
    Kx2DArray();                                   // no rows
    Kx2DArray(const Kx2DArray &other);             // CopyFrom
    Kx2DArray &operator=(const Kx2DArray &other);  // CopyFrom
    ~Kx2DArray();                                  // CleanUp

    KXRESULT ResizeN1(int n1);                          // row count; rows beyond it are freed, new rows empty
    KXRESULT ResizeN2(int i1, int n2);                  // row length; keeps the first min(old, new) items
    KXRESULT IncrementN2(int i1);                       // row length + 1 (a default item at the end)
    KXRESULT DecrementN2(int i1);                       // row length - 1; KXERR with a message on an empty row
    KXRESULT Append(int i1, const T &item);             // item at the end of the row
    KXRESULT Insert(int i1, int index, const T &item);  // item before index (below 0: front; at or past the end: append)
    KXRESULT Delete(int i1, int index);                 // removes one item, keeping the order of the rest
    void CleanUp();                                     // frees every row and the tables: 0 rows
    void EmptyEveryRow();                               // every row's items gone; the rows and the pool's memory stay for the next items
    KXRESULT CopyFrom(const Kx2DArray &other);          // same rows and items; the row table stays where its capacity fits
    void MoveFrom(Kx2DArray &other);                    // takes over the other's rows; the other is left with none

    int GetN1() const;                        // number of rows
    int GetN2(int i1) const;                  // length of a row; 0 for a row out of range
    int GetTotal() const;                     // sum of the row lengths
    T *GetRow(int i1);                        // items of a row (null for an empty row or one out of range)
    const T *GetRow(int i1) const;            // items of a row (null for an empty row or one out of range)
    static int NRequired(int n);              // power-of-two capacity for n items: 0 for 0, else 1, 2, 4 ...
    void SetDiagnostics(KXBOOL diagnostics);  // print out-of-range accesses and reallocations

private:
    void EmptyRows();                    // frees every row's items; the row count and the row table stay
    static int RowCapacity(int n);       // capacity of a row of n items
    static int SizeClass(int capacity);  // log2 of a power-of-two capacity
    bool CheckRow(const char *operation, int line, int i1) const;
    T *AllocateRow(int capacity);
    void FreeRow(T *row, int length);

    struct Row {   // left uninitialised beyond the row count
        T *items;  // null for an empty row
        int length;
    };
    int n1 = 0;           // number of rows
    Row *rows = nullptr;  // each row's items and length side by side: one cache line per look-up
    int total = 0;        // sum of all row lengths
    KXBOOL diagnostics = KXFALSE;
    KxPow2BlockPool pool{sizeof(T), alignof(T)};
};

template <class T>
Kx2DArray<T>::Kx2DArray()
{
}

template <class T>
Kx2DArray<T>::Kx2DArray(const Kx2DArray &other)
{
    CopyFrom(other);
}

template <class T>
Kx2DArray<T> &Kx2DArray<T>::operator=(const Kx2DArray &other)
{
    CopyFrom(other);
    return *this;
}

template <class T>
Kx2DArray<T>::~Kx2DArray()
{
    CleanUp();
}

template <class T>
int Kx2DArray<T>::NRequired(int n)
{
    if (n <= 1) {
        return (n <= 0 ? 0 : 1);
    }
    return (int)(1u << (32 - __builtin_clz((unsigned int)n - 1)));
}

// NRequired, but a row never holds room for fewer than 32 bytes of items: short rows of
// small items (hash buckets of a few keys) then grow and shrink without reallocating.
template <class T>
int Kx2DArray<T>::RowCapacity(int n)
{
    const int smallest = (sizeof(T) < 32 ? (int)(32 / sizeof(T)) : 1);
    return (n <= 0 ? 0 : (NRequired(n) < smallest ? NRequired(smallest) : NRequired(n)));
}

template <class T>
int Kx2DArray<T>::SizeClass(int capacity)
{
    return (capacity <= 1 ? 0 : 32 - __builtin_clz((unsigned int)capacity - 1));
}

template <class T>
bool Kx2DArray<T>::CheckRow(const char *operation, int line, int i1) const
{
    if (0 <= i1 && i1 < n1) {
        return true;
    }
    if (diagnostics == KXTRUE) {
        KxPrintf("%s %d\n", operation, line);
        KxPrintf("  Out-of-range index access.\n");
    }
    return false;
}

template <class T>
T *Kx2DArray<T>::AllocateRow(int capacity)
{
    T *row = static_cast<T *>(pool.Allocate(SizeClass(capacity)));
    if (row == nullptr) {
        KxExceptionHandler::Exception(KxExceptionHandler::OUTOFMEMORY, "Kx2DArray::ResizeN2()");
        KxErrOut("Kx2DArray::ResizeN2()\n");
        KxErrOut("  Out of memory!!!\n");
    }
    return row;
}

template <class T>
void Kx2DArray<T>::FreeRow(T *row, int length)
{
    if (row == nullptr) {
        return;
    }
    for (int i = 0; i < length; ++i) {
        row[i].~T();
    }
    pool.Free(row, SizeClass(RowCapacity(length)));
}

template <class T>
KXRESULT Kx2DArray<T>::ResizeN1(int newN1)
{
    if (newN1 < 0) {
        newN1 = 0;
    }
    for (int i = newN1; i < n1; ++i) {
        FreeRow(rows[i].items, rows[i].length);
        total -= rows[i].length;
    }
    const int available = NRequired(n1), required = NRequired(newN1);
    if (available != required) {
        if (diagnostics == KXTRUE) {
            KxPrintf("%s %d\n", "ResizeN1", __LINE__);
            KxPrintf("  CurrentN1 %d  CurrentAvailable %d  Required %d\n", n1, available, required);
        }
        Row *newRows = nullptr;
        if (0 < required) {
            newRows = new (std::nothrow) Row[required];
            if (newRows == nullptr) {
                KxExceptionHandler::Exception(KxExceptionHandler::OUTOFMEMORY, "Kx2DArray::ResizeN1()");
                KxErrOut("Kx2DArray::ResizeN1()\n");
                KxErrOut("  Out of memory!!!\n");
                if (newN1 < n1) {
                    n1 = newN1;  // the rows beyond are freed already
                }
                return KXERR;
            }
        }
        const int kept = (n1 < newN1 ? n1 : newN1);
        for (int i = 0; i < kept; ++i) {
            newRows[i] = rows[i];
        }
        delete[] rows;
        rows = newRows;
    }
    for (int i = n1; i < newN1; ++i) {
        rows[i].items = nullptr;
        rows[i].length = 0;
    }
    n1 = newN1;
    return KXOK;
}

template <class T>
KXRESULT Kx2DArray<T>::ResizeN2(int i1, int n2)
{
    if (!CheckRow("ResizeN2", __LINE__, i1)) {
        return KXERR;
    }
    if (n2 < 0) {
        n2 = 0;
    }
    const int length = rows[i1].length;
    const int available = RowCapacity(length), required = RowCapacity(n2);
    T *row = rows[i1].items;
    if (available != required) {
        if (diagnostics == KXTRUE) {
            KxPrintf("%s %d\n", "ResizeN2", __LINE__);
            KxPrintf("i1 %d  n2 %d  newN2 %d  CurrentAvailable %d  Required %d\n", i1, length, n2, available, required);
        }
        T *newRow = nullptr;
        if (0 < required) {
            newRow = AllocateRow(required);
            if (newRow == nullptr) {
                return KXERR;
            }
        }
        const int kept = (length < n2 ? length : n2);
        for (int i = 0; i < kept; ++i) {
            new (newRow + i) T(std::move(row[i]));
        }
        FreeRow(row, length);
        row = newRow;
        for (int i = kept; i < n2; ++i) {
            new (row + i) T();
        }
    } else if (length < n2) {
        for (int i = length; i < n2; ++i) {
            new (row + i) T();
        }
    } else {
        for (int i = n2; i < length; ++i) {
            row[i].~T();
        }
    }
    rows[i1].items = row;
    rows[i1].length = n2;
    total += n2 - length;
    return KXOK;
}

template <class T>
KXRESULT Kx2DArray<T>::IncrementN2(int i1)
{
    if (!CheckRow("IncrementN2", __LINE__, i1)) {
        return KXERR;
    }
    return ResizeN2(i1, rows[i1].length + 1);
}

template <class T>
KXRESULT Kx2DArray<T>::DecrementN2(int i1)
{
    if (!CheckRow("DecrementN2", __LINE__, i1)) {
        return KXERR;
    }
    if (rows[i1].length == 0) {
        KxStreamOut(KXSTDOUT, "%s %d\n", "DecrementN2", 535);
        KxStreamOut(KXSTDOUT, "  Size is already zero.\n");
        return KXERR;
    }
    return ResizeN2(i1, rows[i1].length - 1);
}

template <class T>
KXRESULT Kx2DArray<T>::Append(int i1, const T &item)
{
    return Insert(i1, 0x7FFFFFFF, item);
}

template <class T>
KXRESULT Kx2DArray<T>::Insert(int i1, int index, const T &item)
{
    if (!CheckRow("Insert", __LINE__, i1)) {
        return KXERR;
    }
    T copy(item);  // the item may lie in this row
    const int length = rows[i1].length;
    if (index < 0) {
        index = 0;
    } else if (length < index) {
        index = length;
    }
    if (length < RowCapacity(length)) {
        T *row = rows[i1].items;
        new (row + length) T();
        for (int i = length; index < i; --i) {
            row[i] = std::move(row[i - 1]);
        }
        row[index] = std::move(copy);
        rows[i1].length = length + 1;
        ++total;
        return KXOK;
    }
    if (ResizeN2(i1, length + 1) != KXOK) {
        return KXERR;
    }
    T *row = rows[i1].items;
    for (int i = length; index < i; --i) {
        row[i] = std::move(row[i - 1]);
    }
    row[index] = std::move(copy);
    return KXOK;
}

template <class T>
KXRESULT Kx2DArray<T>::Delete(int i1, int index)
{
    if (!CheckRow("Delete", __LINE__, i1) || index < 0 || rows[i1].length <= index) {
        return KXERR;
    }
    T *row = rows[i1].items;
    for (int i = index + 1; i < rows[i1].length; ++i) {
        row[i - 1] = std::move(row[i]);
    }
    return DecrementN2(i1);
}

template <class T>
void Kx2DArray<T>::CleanUp()
{
    EmptyRows();
    delete[] rows;
    rows = nullptr;
    n1 = 0;
}

// Every row is freed and the pool's chunks with them, as by CleanUp, but the row table is
// kept: a copy onto an array of rows as many then costs no heap call for the table.
template <class T>
void Kx2DArray<T>::EmptyRows()
{
    EmptyEveryRow();
    pool.ReleaseAll();
}

// Every row's block goes back to the pool's free lists (a large one to the heap), while
// the row count, the row table and the pool's chunks stay: rows filled again to pooled
// sizes cost no heap call.
template <class T>
void Kx2DArray<T>::EmptyEveryRow()
{
    for (int i = 0; i < n1; ++i) {
        FreeRow(rows[i].items, rows[i].length);
        rows[i].items = nullptr;
        rows[i].length = 0;
    }
    total = 0;
}

template <class T>
KXRESULT Kx2DArray<T>::CopyFrom(const Kx2DArray &other)
{
    if (&other == this) {
        return KXOK;
    }
    EmptyRows();
    diagnostics = other.diagnostics;
    if (ResizeN1(other.n1) != KXOK) {
        return KXERR;
    }
    for (int i = 0; i < n1; ++i) {
        if (other.rows[i].length == 0) {
            continue;
        }
        T *row = AllocateRow(RowCapacity(other.rows[i].length));
        if (row == nullptr) {
            return KXERR;
        }
        for (int j = 0; j < other.rows[i].length; ++j) {
            new (row + j) T(other.rows[i].items[j]);
        }
        rows[i].items = row;
        rows[i].length = other.rows[i].length;
        total += rows[i].length;
    }
    return KXOK;
}

template <class T>
void Kx2DArray<T>::MoveFrom(Kx2DArray &other)
{
    if (&other == this) {
        return;
    }
    CleanUp();
    n1 = other.n1;
    rows = other.rows;
    total = other.total;
    diagnostics = other.diagnostics;
    pool.MoveFrom(other.pool);
    other.n1 = 0;
    other.rows = nullptr;
    other.total = 0;
}

template <class T>
int Kx2DArray<T>::GetN1() const
{
    return n1;
}

template <class T>
int Kx2DArray<T>::GetN2(int i1) const
{
    return (0 <= i1 && i1 < n1 ? rows[i1].length : 0);
}

template <class T>
int Kx2DArray<T>::GetTotal() const
{
    return total;
}

template <class T>
T *Kx2DArray<T>::GetRow(int i1)
{
    return (0 <= i1 && i1 < n1 ? rows[i1].items : nullptr);
}

template <class T>
const T *Kx2DArray<T>::GetRow(int i1) const
{
    return (0 <= i1 && i1 < n1 ? rows[i1].items : nullptr);
}

template <class T>
void Kx2DArray<T>::SetDiagnostics(KXBOOL diagnostics)
{
    this->diagnostics = diagnostics;
}

#endif
