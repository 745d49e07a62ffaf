// Replays fuzz inputs through one of the harnesses linked in: "fuzz_replay <harness>
// <inputs...>" feeds every file named after the harness, and every regular file inside a
// directory named there, to the harness's entry. The sanitizers of the build catch what a
// harness does wrong; the program fails when the harness is unknown, an argument cannot be
// read or names no input at all.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/kxprintf.h"
#include "fuzz/replay_harnesses.h"

namespace {

const KxFuzzHarness *FindHarness(const char *name)
{
    for (size_t i = 0; i < kxFuzzHarnessCount; ++i) {
        if (strcmp(kxFuzzHarnesses[i].name, name) == 0) {
            return &kxFuzzHarnesses[i];
        }
    }
    return nullptr;
}

bool ReplayFile(const KxFuzzHarness &harness, const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        KxStreamOut(KXSTDERR, "cannot read %s\n", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    harness.testOneInput(bytes.data(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        KxStreamOut(KXSTDERR, "usage: fuzz_replay <harness> <input file or directory>...\n");
        return 2;
    }
    const KxFuzzHarness *harness = FindHarness(argv[1]);
    if (harness == nullptr) {
        KxStreamOut(KXSTDERR, "no fuzz harness named %s\n", argv[1]);
        return 2;
    }
    size_t replayed = 0;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        std::error_code error;
        if (std::filesystem::is_directory(arg, error)) {
            for (const auto &entry : std::filesystem::recursive_directory_iterator(arg)) {
                if (entry.is_regular_file()) {
                    if (!ReplayFile(*harness, entry.path())) {
                        return 1;
                    }
                    ++replayed;
                }
            }
        } else if (ReplayFile(*harness, arg)) {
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
