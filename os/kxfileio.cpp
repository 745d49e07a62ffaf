// The parts of KxFileIO that are the same on every platform: the existence test, the
// working directory as a new string, and the owning file object.

#include "os/kxfileio.h"

namespace {
template <class CharType>
KXBOOL CheckFileExistOf(const CharType *fn)
{
    FILE *fp = KxFileIO::Fopen(fn, "rb");
    if (fp != nullptr) {
        fclose(fp);
        return KXTRUE;
    }
    return KXFALSE;
}

// Reads a stream whose size cannot be told by seeking (a pipe or device opened by name)
// piece by piece up to its end.
void ReadToEnd(KxArray<unsigned char> &dat, FILE *fp)
{
    const long piece = 65536;
    for (;;) {
        const long filled = dat.GetN();
        if (dat.Alloc(filled + piece, KXTRUE) != KXOK) {
            dat.Alloc(filled, KXTRUE);
            return;
        }
        const long got = (long)fread(dat.GetArray() + filled, 1, piece, fp);
        dat.Alloc(filled + got, KXTRUE);
        if (got < piece) {
            return;
        }
    }
}
}  // namespace

KXBOOL KxFileIO::CheckFileExist(const char *fn)
{
    return CheckFileExistOf(fn);
}

KXBOOL KxFileIO::CheckFileExist(const wchar_t *fn)
{
    return CheckFileExistOf(fn);
}

KxWString KxFileIO::Getcwd(void)
{
    KxWString cwd;
    Getcwd(cwd);
    return cwd;
}

KxFileIO::File::File() : fp(nullptr), openMode("") {}

KxFileIO::File::File(const char *fn, const char *mode) : fp(nullptr), openMode("")
{
    Fopen(fn, mode);
}

KxFileIO::File::File(const wchar_t *fn, const char *mode) : fp(nullptr), openMode("")
{
    Fopen(fn, mode);
}

KxFileIO::File::File(File &&incoming) : fp(nullptr), openMode("")
{
    MoveFrom(incoming);
}

KxFileIO::File &KxFileIO::File::operator=(File &&incoming)
{
    MoveFrom(incoming);
    return *this;
}

KxFileIO::File::~File()
{
    Fclose();
}

// The source keeps its mode text but no longer holds a stream.
void KxFileIO::File::MoveFrom(File &incoming)
{
    if (&incoming != this) {
        Fclose();
        fp = incoming.fp;
        openMode.Set(incoming.openMode.Txt());
        incoming.fp = nullptr;
    }
}

KxFileIO::File *KxFileIO::File::Fopen(const char *fn, const char *mode)
{
    if (fp != nullptr) {
        return nullptr;
    }
    fp = KxFileIO::Fopen(fn, mode);
    openMode.Set(fp != nullptr ? mode : "");
    return fp != nullptr ? this : nullptr;
}

KxFileIO::File *KxFileIO::File::Fopen(const wchar_t *fn, const char *mode)
{
    KxString sys;
    KxUnicodeToSystemEncoding(sys, fn);
    return Fopen(sys.Txt(), mode);
}

KXRESULT KxFileIO::File::Fclose(void)
{
    if (fp == nullptr) {
        return KXOK;
    }
    const int status = fclose(fp);
    fp = nullptr;
    openMode.Set("");
    return status == 0 ? KXOK : KXERR;
}

FILE *KxFileIO::File::Fp(void) const
{
    return fp;
}

// Reads from the first byte whatever the position was. When the stream delivers fewer
// bytes than its size said (it shrank meanwhile), the result holds only what was read.
KxArray<unsigned char> KxFileIO::File::Fread(void)
{
    KxArray<unsigned char> dat;
    if (fp == nullptr || openMode[0] != 'r') {
        return dat;
    }
    long size = -1;
    if (fseek(fp, 0, SEEK_END) == 0) {
        size = ftell(fp);
    }
    if (fseek(fp, 0, SEEK_SET) != 0) {
        clearerr(fp);
    }
    if (size < 0) {
        ReadToEnd(dat, fp);
    } else if (0 < size && dat.Alloc(size, KXFALSE) == KXOK) {
        const long got = (long)fread(dat.GetArray(), 1, size, fp);
        dat.Alloc(got, KXTRUE);
    }
    return dat;
}

KXRESULT KxFileIO::File::Fwrite(KxConstArrayMask<unsigned char> dat)
{
    if (fp == nullptr || openMode[0] != 'w') {
        return KXERR;
    }
    const size_t n = (size_t)dat.GetN();
    if (0 < n && n != fwrite(dat.GetArray(), 1, n, fp)) {
        return KXERR;
    }
    return fflush(fp) == 0 ? KXOK : KXERR;
}

KxArray<KxString> KxFileIO::File::ReadText(void)
{
    KxArray<KxString> text;
    if (fp == nullptr || openMode[0] != 'r') {
        return text;
    }
    KxString line;
    while (line.Fgets(fp) != nullptr) {
        text.Append(KxString(line));  // the copy keeps every byte of the line, zero bytes too
    }
    return text;
}

KXRESULT KxFileIO::File::WriteText(KxConstArrayMask<KxString> text)
{
    if (fp == nullptr || openMode[0] != 'w') {
        return KXERR;
    }
    for (const KxString &line : text) {
        if (fprintf(fp, "%s\n", line.Txt()) < 0) {
            return KXERR;
        }
    }
    return fflush(fp) == 0 ? KXOK : KXERR;
}
