// Untrusted start-position files: the input is written as the start-position file of a
// field type in a private data directory, and the field type is catalogued from it. Whatever
// the file holds, the field keeps one line per line of the file, each read whole: the line's
// text up to its first zero byte, less only trailing blanks and control bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "base/kxprintf.h"
#include "fuzz/fuzz_check.h"
#include "sim/wzworld.h"

namespace {

std::string fuzzRoot;

int RemoveStartPositionEntry(const char *path, const struct stat *, int, struct FTW *)
{
    return remove(path);
}

void RemoveDataDirectory(void)
{
    nftw(fuzzRoot.c_str(), RemoveStartPositionEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void MakeDataDirectory(void)
{
    char pattern[] = "/tmp/kx_startposition_fuzz_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::abort();
    }
    fuzzRoot = pattern;
    atexit(RemoveDataDirectory);
    mkdir((fuzzRoot + "/scenery").c_str(), 0755);
}

// The lines of the input as a line reader sees them: split at line feeds, a last piece
// without one counted when it is not empty.
std::vector<std::string> RawLines(const uint8_t *data, size_t size)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            lines.emplace_back((const char *)data + start, i - start);
            start = i + 1;
        }
    }
    if (start < size) {
        lines.emplace_back((const char *)data + start, size - start);
    }
    return lines;
}

bool IsBlankOrControl(unsigned char c)
{
    return c <= 0x20 || c == 0x7f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    KxFuzzSilenceMessages();
    static bool ready = false;
    if (!ready) {
        MakeDataDirectory();
        ready = true;
    }
    KxStreamSink *before = KxStreamSink::Install(&sink);
    FILE *fp = fopen((fuzzRoot + "/scenery/f.stp").c_str(), "wb");
    KxFuzzCheck(fp != nullptr);
    if (size > 0) {
        fwrite(data, 1, size, fp);
    }
    fclose(fp);

    const std::wstring dataDir(fuzzRoot.begin(), fuzzRoot.end());
    {
        WzWorld world;
        KxFuzzCheck(world.LoadFieldTemplate(dataDir.c_str(), "FUZZFIELD", "scenery/f.fld", "scenery/f.stp", "", KXFALSE) == 1);
        const WzWorld::FieldTemplateItem *item = world.FindFieldTemplate("FUZZFIELD");
        KxFuzzCheck(item != nullptr);
        const WzFieldTemplate &fld = item->value;
        const std::vector<std::string> raw = RawLines(data, size);
        KxFuzzCheck(fld.GetNumStartPosFileLine() == (int)raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            const char *kept = fld.GetStartPosFileLine((int)i);
            KxFuzzCheck(kept != nullptr);
            const std::string text = raw[i].c_str();  // up to the first zero byte
            const size_t n = strlen(kept);
            KxFuzzCheck(n <= text.size() && text.compare(0, n, kept) == 0);
            for (size_t k = n; k < text.size(); ++k) {
                KxFuzzCheck(IsBlankOrControl((unsigned char)text[k]));
            }
        }
        KxFuzzCheck(fld.GetStartPosFileLine((int)raw.size()) == nullptr);
    }
    KxStreamSink::Install(before);
    return 0;
}
