#include "app/wzrandom.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <random>

namespace {

std::mt19937 &Generator()
{
    static std::mt19937 generator;  // default seed until the program seeds it
    return generator;
}

// The decimal number held by the text, all of it, within 32 bits; KXFALSE for anything else.
bool ReadSeed(unsigned int &seed, const char *text)
{
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    char *end = nullptr;
    errno = 0;
    const unsigned long long value = strtoull(text, &end, 10);
    if (errno != 0 || *end != 0 || value > 0xffffffffULL) {
        return false;
    }
    seed = (unsigned int)value;
    return true;
}

}  // namespace

int WzRand(void)
{
    return (int)(Generator()() >> 1);
}

void WzSeedRandom(unsigned int seed)
{
    Generator().seed(seed);
}

unsigned int WzSeedRandomFromClock(void)
{
    unsigned int seed = 0;
    if (!ReadSeed(seed, getenv(WzRandomSeedVariable()))) {
        seed = (unsigned int)time(nullptr);
    }
    WzSeedRandom(seed);
    return seed;
}

const char *WzRandomSeedVariable(void)
{
    return "KARVELON_RANDOM_SEED";
}
