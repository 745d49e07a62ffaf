// An untrusted block-list line matched against addresses. The first four bytes are the
// address, the rest the line. The harness traps when a line that matches holds a fifth field
// or fewer than four, or when a line matches without its wildcard or numbers agreeing: a
// line matching an address must match it again with a comment behind.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "net/wznetipblock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4) {
        return 0;
    }
    const unsigned int address[4] = {data[0], data[1], data[2], data[3]};
    const std::string line((const char *)data + 4, size - 4);
    const bool matches = WzNetIpBlockLineMatches(line.c_str(), address);
    const std::string pattern = line.substr(0, line.find('#')).c_str();
    size_t dots = 0;
    for (char c : pattern) {
        dots += c == '.' ? 1 : 0;
    }
    KxFuzzCheck(!matches || dots == 3);
    KxFuzzCheck(matches == WzNetIpBlockLineMatches((pattern + "# comment").c_str(), address));
    return 0;
}
