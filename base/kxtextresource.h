#ifndef KX_BASE_KXTEXTRESOURCE_H
#define KX_BASE_KXTEXTRESOURCE_H

#include <cstdio>

#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxgenericbinarytree.h"
#include "base/kxstring.h"

// The dictionary behind KxTextResource: byte keys, wide texts.
class KxTextResourceBinaryTree : public KxStringBinaryTree<KxString, KxWString> {};

// The dictionary of user-interface texts, read from a user-interface text file (UTF-8, one
// file per language such as "en.uitxt"). Lines, by their first character:
//   "+" key "#" text   an entry; the key's trailing invisible characters are cut, the text
//                      runs to the line's end with \n and \t as escapes
//   "$" command ...    "$FGCOL" / "$BGCOL" with red, green, blue or one grey value;
//                      "$LABEL" with a word
//   anything else      ignored (comments, empty lines)
// Callers that find no text show their own built-in one. Main thread only.
class KxTextResource {
public:
    KxTextResource();           // empty dictionary and label, opaque black colours
    virtual ~KxTextResource();  // frees the dictionary

    void Initialize();                                 // empties the dictionary
    KXRESULT LoadFile(const char *fileName);           // loads the file; KXERR (dictionary kept) when it cannot be opened
    KXRESULT LoadFile(FILE *fp);                       // replaces the dictionary by the file's entries; KXERR for a malformed entry
    KXRESULT SendCommand(const KxString &line);        // one line of the file format
    KXRESULT SendDictCommand(const KxString &line);    // one "+" entry line; KXERR without "#"
    KXRESULT SendDollarCommand(const KxString &line);  // one "$" command line; always KXOK

    const wchar_t *FindWString(const char *key) const;  // the text under key (none: the empty key), or null

    const KxString &GetLabel() const { return label; }                // the "$LABEL" word
    const KxColor &GetForegroundColor() const { return foreground; }  // the "$FGCOL" colour
    const KxColor &GetBackgroundColor() const { return background; }  // the "$BGCOL" colour

private:
    KxString label;
    KxColor foreground;
    KxColor background;
    KxTextResourceBinaryTree *dict;  // owned
};

#endif
