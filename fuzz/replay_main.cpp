// Replays fuzz inputs through a harness's LLVMFuzzerTestOneInput: every file named on the
// command line, and every regular file inside a directory named there. The sanitizers of
// the build catch what a harness does wrong; the program fails when an argument cannot be
// read or names no input at all.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/kxprintf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

bool ReplayFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        KxStreamOut(KXSTDERR, "cannot read %s\n", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        std::error_code error;
        if (std::filesystem::is_directory(arg, error)) {
            for (const auto &entry : std::filesystem::recursive_directory_iterator(arg)) {
                if (entry.is_regular_file()) {
                    if (!ReplayFile(entry.path())) {
                        return 1;
                    }
                    ++replayed;
                }
            }
        } else if (ReplayFile(arg)) {
            ++replayed;
        } else {
            return 1;
        }
    }
    if (replayed == 0) {
        KxStreamOut(KXSTDERR, "no fuzz input found\n");
        return 1;
    }
    KxStreamOut(KXSTDOUT, "replayed %zu inputs\n", replayed);
    return 0;
}
