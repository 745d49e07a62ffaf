// An untrusted user-interface text file through the dictionary loader, then lookups of the
// keys that its entry lines name, each also sent alone as one line. The sanitizers catch
// overruns and leaks; the harness traps when a lone entry line with a plain printable key
// cannot be found again under that key.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/kxtextresource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FILE *fp = fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (fp == nullptr) {
        return 0;
    }
    KxTextResource res;
    res.LoadFile(fp);
    fclose(fp);

    // Every entry line without a zero byte, a line feed or a carriage return inside its key
    // defines its key: the lookup must find some text for it.
    const std::string text((const char *)data, size);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        const size_t hash = line.find('#');
        if (line.empty() || line[0] != '+' || hash == std::string::npos || line.find('\0') != std::string::npos || line.find('\r') != std::string::npos) {
            continue;
        }
        KxString entry(line.c_str());
        KxTextResource single;
        const std::string key = line.substr(1, hash - 1);
        res.FindWString(key.c_str());
        bool plain = !key.empty() && key.back() != ' ';
        for (unsigned char c : key) {
            plain = plain && c >= 0x20 && c < 0x7F;
        }
        if (single.SendDictCommand(entry) != KXOK || (plain && single.FindWString(key.c_str()) == nullptr)) {
            __builtin_trap();
        }
    }
    res.FindWString(nullptr);
    return 0;
}
