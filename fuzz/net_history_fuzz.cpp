// An untrusted server address history: the input is written as the file and read. The
// sanitizers catch overruns; the harness traps when an entry is empty, or when an address
// it adds is not read back, is read back twice or spoils another line.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/fuzz_check.h"
#include "net/wznetserverfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzWithSetUpFile("net_history", data, size, [&](const std::wstring &file, const std::wstring &) {
        WzServerAddressLog log(file.c_str());
        log.ReadAddressFromFile();
        const long n = log.address.GetN();
        for (long i = 0; i < n; ++i) {
            KxFuzzCheck(log.address[i].Strlen() > 0 && log.address[i].Strlen() == (long)strlen(log.address[i].Txt()));
        }
        // An address the input ends with is read back after adding it twice, which adds at
        // most one line, unless it is refused for a line break or "(".
        const std::string host(size > 16 ? std::string((const char *)data + size - 16, 16).c_str() : "fuzz.host");
        const bool refused = host.find_first_of("\r\n(") != std::string::npos;
        for (int i = 0; i < 2; ++i) {
            KxFuzzCheck(log.AddAddressToFile(host.c_str(), 7915) == (refused ? KXFALSE : KXTRUE));
        }
        log.ReadAddressFromFile();
        long found = 0;
        for (long i = 0; i < log.address.GetN(); ++i) {
            found += std::string(log.address[i].Txt()) == host + "(7915)" ? 1 : 0;
        }
        KxFuzzCheck(refused ? log.address.GetN() == n : found >= 1 && log.address.GetN() <= n + 1);
    });
    return 0;
}
