// Untrusted text through the string layer: UTF-8 decoding and encoding, the line reader,
// the word splitters, the line cleaning and the file-name functions. The sanitizers catch
// overruns; the harness traps when a conversion loses its own round trip or a string loses
// its terminator.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/kxfilename.h"
#include "base/kxfiletype.h"
#include "base/kxstring.h"
#include "base/kxstringutil.h"

namespace {

// GetN counts the terminator, so even an empty string must have one element. The scan may stop
// short of Strlen, because a zero byte read from a file can lie inside the string; it must not run
// beyond it.
template <class T>
void CheckTerminated(const KxGenericString<T> &s)
{
    if (s.GetN() < 1 || s[s.GetN() - 1] != 0 || KxGenericString<T>::Strlen(s.Txt()) > s.Strlen()) {
        __builtin_trap();
    }
}

void Conversions(const char *text, size_t length, uint8_t pick)
{
    // Exactly n characters of room: the sanitizer sees any write beyond them.
    const long n = 1 + pick % (long)(length + 2);
    // n lies between 1 and length + 2, so the room is sometimes too small and sometimes ample:
    // with length 3 and pick 9, 9 % 5 is 4 and n is 5.
    std::vector<wchar_t> wide((size_t)n);
    if (KxUTF8ToWChar(n, wide.data(), text) > n) {
        __builtin_trap();
    }
    std::vector<char> bytes((size_t)n);
    if (KxWCharToUTF8(n, bytes.data(), wide.data()) > n) {
        __builtin_trap();
    }

    KxWString decoded;
    decoded.SetUTF8String(text);
    CheckTerminated(decoded);
    KxString encoded = decoded.GetUTF8String();
    CheckTerminated(encoded);
    // The round trip starts from the decoded text, not from the input, whose bytes need not be
    // valid UTF-8.
    KxWString again;
    again.SetUTF8String(encoded.Txt());
    // Equal lengths are established first, so memcmp stays inside both strings.
    if (again.Strlen() != decoded.Strlen() || memcmp(again.Txt(), decoded.Txt(), sizeof(wchar_t) * (size_t)decoded.Strlen()) != 0) {
        __builtin_trap();
    }
    KxArray<KxWString, 4> wideWords;
    decoded.Arguments(wideWords, L" \t", L",");
    KxWString format(L"%s and %d");
    // The inserted text may itself contain %d, ahead of the format's own, so only the terminator
    // is checked afterwards.
    KxFormatFirstString(format, decoded.Txt());
    KxFormatFirstInteger(format, (int)length);
    CheckTerminated(format);
    KxIdentifyFileType(decoded.Txt());
}

void Splitting(const char *text, size_t length)
{
    KxString line(text);
    KxArray<KxString, 16> words;
    line.Arguments(words, " \t", ",");
    KxArguments2(words, text, " ", ",");
    // Half the length makes the end fall inside the text: 7 characters give 3.
    KxArguments2(words, text, (long)(length / 2), " \t", ";,");

    // KxArguments takes writable text, hence a copy that includes the terminator. However many
    // words there are, ac must not exceed the 8 slots of av.
    std::vector<char> inPlace(text, text + strlen(text) + 1);
    std::vector<char *> av(8);
    int ac = 0;
    KxArguments(&ac, av.data(), (int)av.size(), inPlace.data());
    if (ac < 0 || ac > (int)av.size()) {
        __builtin_trap();
    }
    int index = 0;
    // No count is passed; the null pointer ends the list.
    const char *const commands[] = {"REM", "PNLVRTX", "", nullptr};
    KxCommandNumber(&index, text, commands);
}

void Cleaning(const char *text)
{
    KxString line(text);
    // Each edit works on what the previous one left, possibly an empty line.
    line.DropSingleLineComment("#", KXTRUE, KXTRUE);
    line.DeleteTailSpace();
    line.PinchConsecutiveSpace(KXTRUE, KXTRUE);
    line.Capitalize();
    CheckTerminated(line);
    KxString escaped(text);
    escaped.EncodeEscape();
    CheckTerminated(escaped);

    std::vector<char> buf(text, text + strlen(text) + 1);
    const char *head = buf.data();
    KxStringHead(&head);
    KxStringTail(buf.data());
    KxCapitalize(buf.data());
    KxUncapitalize(buf.data());
}

void FileNames(const char *text)
{
    KxString name(text);
    KxString dir, file;
    KxSeparatePathFile(dir, file, name.Txt());
    KxPutExt(file, "*.srf");
    KxReplaceExtension(dir, text);
    KxDeleteExtension(name);
    // The new extension comes from the input too, so it can be empty or hold dots.
    name.ReplaceExtension(file.Txt());
    name.ReplaceExtension(nullptr);
    name.MakeFullPathName(dir.Txt(), text);
    CheckTerminated(name);
    KxIdentifyFileType(text);
    KxGetFileTypeFromExtension(text);
}

void Lines(const uint8_t *data, size_t size)
{
    // fmemopen may refuse a size of zero.
    if (size == 0) {
        return;
    }
    FILE *fp = fmemopen((void *)data, size, "rb");
    if (fp == nullptr) {
        return;
    }
    KxString line;
    while (line.Fgets(fp) != nullptr) {
        CheckTerminated(line);
    }
    fclose(fp);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input has no terminator of its own. The added zero bounds strlen even for empty input,
    // and the bytes a, 0, b give length 1.
    std::vector<char> text(data, data + size);
    text.push_back(0);
    const size_t length = strlen(text.data());
    Conversions(text.data(), length, size > 0 ? data[0] : 0);
    Splitting(text.data(), length);
    Cleaning(text.data());
    FileNames(text.data());
    // The raw bytes go here, so the line reader also meets what follows a zero byte.
    Lines(data, size);
    return 0;
}
