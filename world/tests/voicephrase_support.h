#ifndef WZ_WORLD_TESTS_VOICEPHRASE_SUPPORT_H
#define WZ_WORLD_TESTS_VOICEPHRASE_SUPPORT_H

#include <string>
#include <vector>

class WzVoicePhraseAssembly;

// The screen lines of a controller's message, one per end of sentence.
std::vector<std::string> WzVoicePhraseLines(const WzVoicePhraseAssembly &msg);

#endif
