#ifndef KX_RENDER_TESTS_TEXMAN_SUPPORT_H
#define KX_RENDER_TESTS_TEXMAN_SUPPORT_H

#include <cstring>
#include <string>
#include <vector>

#include "base/kxtextmemoryoutputstream.h"
#include "render/kxtexturemanager.h"

// TEXMAN text in and out of a texture manager, as the field files carry it. Inline, so that
// the fuzz harness of the lines, which links no test support, shares them with the tests.

// Reads the text as the field-file reader does: BeginLoadTexMan, then each line split into
// words at blanks, tabs and commas (a double-quoted text is one word, without its quotes),
// the lines whose first word is "TEXMAN" handed to LoadTexManOneLine, then EndLoadTexMan.
// Returns the number of lines refused (KXERR).
inline int LoadTexManText(KxTextureManager &manager, const std::string &text)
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
        if (0 < words.GetN() && strcmp(words[0], "TEXMAN") == 0 && manager.LoadTexManOneLine(line, words.GetN(), words.GetArray()) != KXOK) {
            ++nRefused;
        }
        start = end + 1;
    }
    manager.EndLoadTexMan();
    return nRefused;
}

// The lines Save writes, without their line feeds.
inline std::vector<std::string> SaveTexManLines(const KxTextureManager &manager)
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

#endif
