// An untrusted welcome message file: the input is written as the file and loaded. The
// sanitizers catch overruns; the harness traps when the text begins with a line feed, when
// it was cut before 257 characters while the file held more lines, or when loading it
// again gives another text.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_check.h"
#include "net/wznetserverfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzWithSetUpFile("net_welcome", data, size, [&](const std::wstring &file, const std::wstring &) {
        KxString text, again;
        KxFuzzCheck(WzLoadNetWelcomeMessage(text, file.c_str()) == KXTRUE);
        KxFuzzCheck(WzLoadNetWelcomeMessage(again, file.c_str()) == KXTRUE);
        KxFuzzCheck(std::string(text.Txt()) == again.Txt());
        KxFuzzCheck(text.Strlen() == 0 || text.Txt()[0] != '\n');
        // Short of the limit, every line of the file was taken: nothing of it is missing.
        const std::string input((const char *)data, size);
        if (text.Strlen() < 257 && input.find('\0') == std::string::npos) {
            size_t letters = 0;
            for (char c : input) {
                letters += c != '\r' && c != '\n' ? 1 : 0;
            }
            size_t taken = 0;
            for (const char *c = text.Txt(); *c != 0; ++c) {
                taken += *c != '\r' && *c != '\n' ? 1 : 0;
            }
            KxFuzzCheck(letters == taken);
        }
    });
    return 0;
}
