#ifndef KX_BASE_KXARGUMENTWORD_H
#define KX_BASE_KXARGUMENTWORD_H

#include "base/kxdefs.h"
#include "base/kxstring.h"

// Writing a text as one word of a line that KxString::Arguments splits again, so that the
// reader gets back exactly the text. Arguments reads a word that begins with a double quote
// up to the next double quote or control character, and any other word up to a separator
// (the reader's blanks and commas together) or control character.
//
// The quoted form is chosen when preferQuotes is KXTRUE or the plain form would not read back
// (an empty text, a separator inside, a leading double quote); the plain form otherwise, and
// also for a text whose double quote inside forbids the quotes but which reads back plain.
// KXERR, word unchanged, when no form reads back: a control character, or a double quote
// together with a separator or at the start.
KXRESULT KxMakeArgumentWord(KxString &word, const char *text, const char *separators, KXBOOL preferQuotes);

#endif
