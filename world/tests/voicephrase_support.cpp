/*
 * Collects a message's screen lines by calling AssembleString, which advances position, until it
 * stops returning KXTRUE.
 */
#include "world/tests/voicephrase_support.h"

#include "base/kxstring.h"
#include "world/wzvoicephrase.h"

std::vector<std::string> WzVoicePhraseLines(const WzVoicePhraseAssembly &msg)
{
    std::vector<std::string> lines;
    int position = 0;
    KxString line;
    while (msg.AssembleString(position, line) == KXTRUE) {
        lines.push_back(line.Txt());
    }
    return lines;
}
