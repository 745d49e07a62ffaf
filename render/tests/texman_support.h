#ifndef KX_RENDER_TESTS_TEXMAN_SUPPORT_H
#define KX_RENDER_TESTS_TEXMAN_SUPPORT_H

#include <string>
#include <vector>

#include "render/kxtexturemanager.h"

// TEXMAN text in and out of a texture manager, as the field files carry it.

// Reads the text as the field-file reader does: BeginLoadTexMan, then each line split into
// words at blanks, tabs and commas (a double-quoted text is one word, without its quotes),
// the lines whose first word is "TEXMAN" handed to LoadTexManOneLine, then EndLoadTexMan.
// Returns the number of lines refused (KXERR).
int LoadTexManText(KxTextureManager &manager, const std::string &text);

std::vector<std::string> SaveTexManLines(const KxTextureManager &manager);  // the lines Save writes, without line feeds

#endif
