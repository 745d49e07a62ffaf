#ifndef WZ_APP_WZRANDOM_H
#define WZ_APP_WZRANDOM_H

// The program-wide pseudo-random generator. Its algorithm is fixed (a 32-bit Mersenne
// twister, std::mt19937, each draw shifted right by one bit), so a seed gives the same
// sequence on every machine. Every random choice of the simulator draws from it, in the
// order the drawing code gives; only the main thread draws.
//
// Seeding "with the current time" goes through WzSeedRandomFromClock: when the environment
// variable KARVELON_RANDOM_SEED holds a decimal number, that number is the seed instead,
// so that a test or a whole run repeats exactly.

int WzRand(void);                          // the next number, 0 to 2147483647
void WzSeedRandom(unsigned int seed);      // restarts the sequence from the seed
unsigned int WzSeedRandomFromClock(void);  // seeds from KARVELON_RANDOM_SEED or the time in seconds; the seed used
const char *WzRandomSeedVariable(void);    // "KARVELON_RANDOM_SEED"

#endif
