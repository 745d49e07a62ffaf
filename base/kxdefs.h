#ifndef KX_BASE_KXDEFS_H
#define KX_BASE_KXDEFS_H

// The flag and result types that every interface of the library passes and returns.

// A flag. Every test compares with KXTRUE, so KXUNDECIDED counts as off.
enum KXBOOL {
    KXFALSE = 0,
    KXTRUE = 1,
    KXUNDECIDED = 2  // a word read as a flag that is neither a form of true nor of false
};

// The result of an operation that can fail.
enum KXRESULT { KXERR = 0, KXOK = 1 };

#endif
