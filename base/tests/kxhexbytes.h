#ifndef KX_BASE_TESTS_KXHEXBYTES_H
#define KX_BASE_TESTS_KXHEXBYTES_H

#include <cstddef>
#include <string>

// The bytes as two lower-case hex digits each, separated by single blanks ("0b 00 ff"), so
// that a test states a whole payload as one text and a failure shows where it differs.
std::string KxTestHex(const unsigned char *bytes, size_t n);

#endif
