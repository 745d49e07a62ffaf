#ifndef KX_BASE_KXTEXTINPUTSTREAM_H
#define KX_BASE_KXTEXTINPUTSTREAM_H

#include <cstdio>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxtextstream.h"

// Hands out one line at a time; at the end every read gives none, an empty string and the
// end-of-file flag.
class KxTextInputStream : public KxTextStream {
public:
    virtual const char *Gets(KxString &line) = 0;   // the next line into line; its text, or null at the end
    KxString Gets();                                // the next line as a new string, empty at the end
    KxString Fgets();                               // the same as Gets()
    KXBOOL EndOfFile() const { return endOfFile; }  // whether a read met the end

protected:
    KXBOOL endOfFile = KXFALSE;
};

// Reads the lines of an open file; each line comes without its trailing carriage returns
// and line feeds, whatever its length, zero bytes kept in it (its text as a C string then
// ends at the first one). The stream reads only the bytes of the lines it hands out.
class KxTextFileInputStream : public KxTextInputStream {
public:
    explicit KxTextFileInputStream(FILE *fp) : fp(fp) {}                         // reads fp
    KxTextFileInputStream(const KxTextFileInputStream &other) : fp(other.fp) {}  // the same file, not at its end
    KxTextFileInputStream &operator=(const KxTextFileInputStream &other)         // takes the file, keeps its own flag
    {
        fp = other.fp;
        return *this;
    }
    ~KxTextFileInputStream() override;  // frees the read buffer

    using KxTextInputStream::Gets;
    const char *Gets(KxString &line) override;  // the next line of the file

private:
    FILE *fp;                // open for reading, owned by the caller
    char *buffer = nullptr;  // getline's block, kept from line to line
    size_t capacity = 0;     // its size in bytes
};

// Walks lines already in memory, handing each out whole (nothing is removed from it):
// either a null-terminated array of texts or a read-only view of strings. The source must
// outlive the stream.
class KxTextMemoryInputStream : public KxTextInputStream {
public:
    explicit KxTextMemoryInputStream(const char *const texts[]);           // up to the first null entry
    explicit KxTextMemoryInputStream(KxConstArrayMask<KxString> strings);  // every string of the view

    using KxTextInputStream::Gets;
    const char *Gets(KxString &line) override;  // the next source line

private:
    int kind;                            // 1 texts, 2 strings
    long long next = 0;                  // index of the next line
    const char *const *texts = nullptr;  // kind 1
    KxConstArrayMask<KxString> strings;  // kind 2
};

#endif
