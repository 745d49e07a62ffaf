#ifndef KX_BASE_TESTS_KXTEMPFILE_H
#define KX_BASE_TESTS_KXTEMPFILE_H

#include <cstdio>
#include <string>

// An unnamed temporary file holding the given bytes (zero bytes included), rewound for
// reading; null when no temporary file could be made. The caller closes it; it vanishes then.
FILE *KxTempFileWith(const std::string &bytes);

#endif
