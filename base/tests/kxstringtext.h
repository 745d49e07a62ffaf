#ifndef KX_BASE_TESTS_KXSTRINGTEXT_H
#define KX_BASE_TESTS_KXSTRINGTEXT_H

#include <string>

#include "base/kxstring.h"

// The whole text of a string, zero bytes included, for comparisons that show it on failure.
inline std::string Str(const KxString &s)
{
    return std::string(s.Txt(), (size_t)s.Strlen());
}

inline std::wstring WStr(const KxWString &s)
{
    return std::wstring(s.Txt(), (size_t)s.Strlen());
}

#endif
