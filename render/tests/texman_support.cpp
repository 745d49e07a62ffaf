/*
 * Feeds TEXMAN text to a texture manager line by line, counting the lines it refuses, and collects
 * what the manager saves as separate strings.
 */
#include "render/tests/texman_support.h"

#include <cstring>

#include "base/kxtextmemoryoutputstream.h"

int LoadTexManText(KxTextureManager &manager, const std::string &text)
{
    int nRefused = 0;
    manager.BeginLoadTexMan();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        const KxString line(text.substr(start, end - start).c_str());
        KxArray<KxString> words;
        line.Arguments(words, " \t", ",");
        // The count is tested first, because a blank line has no words[0] to compare.
        if (0 < words.GetN() && strcmp(words[0], "TEXMAN") == 0 && manager.LoadTexManOneLine(line, words.GetN(), words.GetArray()) != KXOK) {
            ++nRefused;
        }
        // For a last line without a line feed, end is the text's size, so start passes it and the
        // loop stops.
        start = end + 1;
    }
    manager.EndLoadTexMan();
    return nRefused;
}

std::vector<std::string> SaveTexManLines(const KxTextureManager &manager)
{
    KxTextMemoryOutputStream out;
    manager.Save(out);
    std::vector<std::string> lines;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        lines.push_back(out[i].Txt());
    }
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();  // the line after the last line feed
    }
    return lines;
}
