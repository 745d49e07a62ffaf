#include "base/kxtextresource.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/kxstringutil.h"

namespace {

// A byte that pairs with the one after it into one character in the keys and command words.
bool IsResourceLeadByte(unsigned char c)
{
    return (0x81 <= c && c <= 0x9F) || 0xE0 <= c;
}

// Length of the key without its trailing invisible characters.
long VisibleKeyLength(const char *key, long length)
{
    long end = 0;
    for (long i = 0; i < length; ++i) {
        const unsigned char c = (unsigned char)key[i];
        if (IsResourceLeadByte(c)) {
            i = (i + 1 < length) ? i + 1 : i;
            end = i + 1;
        } else if (0x21 <= c && c <= 0x7E) {
            end = i + 1;
        }
    }
    return end;
}

// Copies text, turning backslash-n into a line feed and backslash-t into a tab; any other
// backslash stays, and the character after it is read normally.
void Unescape(KxString &out, const char *text)
{
    KxArray<char> chars;
    for (const char *p = text; *p != 0; ++p) {
        char c = *p;
        if (c == '\\' && (p[1] == 'n' || p[1] == 't')) {
            c = (p[1] == 'n') ? '\n' : '\t';
            ++p;
        }
        chars.AppendItem(c);
    }
    chars.AppendItem(0);
    out.Set(chars.GetArray());
}

// A decimal integer read as the C library reads one, clamped to a colour byte.
int ColourByte(const char *text)
{
    const long v = strtol(text, nullptr, 10);
    return v < 0 ? 0 : (v > 255 ? 255 : (int)v);
}

// Three or more words after the command give red, green and blue; one gives a grey; none
// or two change nothing.
void SetColourFromWords(KxColor &colour, const KxArray<KxString> &words)
{
    const long n = words.GetN() - 1;
    if (n >= 3) {
        colour.SetIntRGB(ColourByte(words[1]), ColourByte(words[2]), ColourByte(words[3]));
    } else if (n == 1) {
        const int grey = ColourByte(words[1]);
        colour.SetIntRGB(grey, grey, grey);
    }
}

}  // namespace

KxTextResource::KxTextResource() : dict(new KxTextResourceBinaryTree)
{
    foreground.SetIntRGB(0, 0, 0);
    background.SetIntRGB(0, 0, 0);
}

KxTextResource::~KxTextResource()
{
    delete dict;
}

void KxTextResource::Initialize()
{
    dict->CleanUp();
}

KXRESULT KxTextResource::LoadFile(const char *fileName)
{
    FILE *fp = fileName != nullptr ? fopen(fileName, "r") : nullptr;
    if (fp == nullptr) {
        return KXERR;
    }
    const KXRESULT result = LoadFile(fp);
    fclose(fp);
    return result;
}

KXRESULT KxTextResource::LoadFile(FILE *fp)
{
    if (fp == nullptr) {
        return KXERR;
    }
    Initialize();
    KXRESULT result = KXOK;
    KxString line;
    while (line.Fgets(fp) != nullptr) {
        if (SendCommand(line) != KXOK) {
            result = KXERR;
        }
    }
    return result;
}

KXRESULT KxTextResource::SendCommand(const KxString &line)
{
    switch (line.Txt()[0]) {
    case '$':
        return SendDollarCommand(line);
    case '+':
        return SendDictCommand(line);
    default:
        return KXOK;
    }
}

KXRESULT KxTextResource::SendDictCommand(const KxString &line)
{
    const char *entry = line.Txt() + (line.Txt()[0] == '+' ? 1 : 0);
    long hash = 0;
    while (entry[hash] != 0 && entry[hash] != '#') {
        ++hash;
    }
    if (entry[hash] != '#') {
        return KXERR;
    }
    KxString key, text;
    KxWString wide;
    if (key.Set(VisibleKeyLength(entry, hash), entry) != KXOK) {
        return KXERR;
    }
    Unescape(text, entry + hash + 1);
    if (wide.SetUTF8String(text.Txt()) != KXOK) {
        return KXERR;
    }
    return dict->AddNode(key, wide);
}

KXRESULT KxTextResource::SendDollarCommand(const KxString &line)
{
    KxArray<KxString> words;
    line.Arguments(words, " \t", ",");
    if (words.GetN() == 0) {
        return KXOK;
    }
    KxCapitalizeWord(words[0]);
    if (strcmp(words[0], "$FGCOL") == 0) {
        SetColourFromWords(foreground, words);
    } else if (strcmp(words[0], "$BGCOL") == 0) {
        SetColourFromWords(background, words);
    } else if (strcmp(words[0], "$LABEL") == 0 && words.GetN() >= 2) {
        label.Set(words[1].Txt());
    }
    return KXOK;
}

const wchar_t *KxTextResource::FindWString(const char *key) const
{
    const KxString k(key != nullptr ? key : "");
    const KxTextResourceBinaryTree::Node *node = dict->Find(k);
    return node != nullptr ? node->value.Txt() : nullptr;
}
