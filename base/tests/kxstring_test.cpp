#include "base/kxstring.h"
#include "base/tests/kxstringtext.h"
#include "base/tests/kxtempfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Every string keeps count = length + 1 with the terminator at the end.
template <class T>
void ExpectTerminated(const KxGenericString<T> &s)
{
    ASSERT_GE(s.GetN(), 1);
    EXPECT_EQ(s[s.GetN() - 1], 0);
    EXPECT_EQ(KxGenericString<T>::Strlen(s.Txt()), s.Strlen());
}

TEST(StringTest, StorageFollowsTheArrayRules)
{
    KxString s;
    EXPECT_EQ(s.GetN(), 1);
    EXPECT_EQ(Str(s), "");
    s.Set("123456789012345");
    EXPECT_EQ(s.GetCapacity(), 0);
    EXPECT_EQ(s.GetN(), 16);
    s.Set("1234567890123456");
    EXPECT_EQ(s.GetCapacity(), 32);
    EXPECT_EQ(s.GetN(), 17);
    const char *block = s.Txt();
    s.Append("789012345678901");
    EXPECT_EQ(s.Strlen(), 31);
    EXPECT_EQ(s.Txt(), block);
    s.Set("short");
    EXPECT_EQ(s.Txt(), block);  // a shorter text keeps the block
    s.Set(nullptr);
    EXPECT_EQ(s.Txt(), block);
    ExpectTerminated(s);
}

TEST(StringTest, SetForms)
{
    KxString s("abcdef");
    EXPECT_EQ(s.Set(s.Txt()), KXOK);
    EXPECT_EQ(Str(s), "abcdef");
    EXPECT_EQ(s.Set(s.Txt() + 2), KXOK);  // its own tail
    EXPECT_EQ(Str(s), "cdef");

    struct Case {
        long n;
        const char *text;
        const char *expect;
    } cases[] = {
        {3, "abcdef", "abc"}, {10, "abc", "abc"}, {0, "abc", ""}, {-4, "abc", ""}, {5, nullptr, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(s.Set(c.n, c.text), KXOK);
        EXPECT_EQ(Str(s), c.expect);
        ExpectTerminated(s);
    }
    const char unterminated[3] = {'x', 'y', 'z'};
    s.Set(2, unterminated);
    EXPECT_EQ(Str(s), "xy");
    s.Set("a long text that lives on the heap");
    s.Set(4, s.Txt() + 2);
    EXPECT_EQ(Str(s), "long");
}

TEST(StringTest, SetCharacter)
{
    struct Case {
        long index;
        char c;
        KXRESULT result;
        const char *expect;
    } cases[] = {
        {3, 0, KXOK, "abc"}, {3, 'X', KXOK, "abcXef"}, {0, 0, KXOK, ""}, {6, 'X', KXERR, "abcdef"}, {-1, 'X', KXERR, "abcdef"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        KxString s("abcdef");
        EXPECT_EQ(s.Set(c.index, c.c), c.result);
        EXPECT_EQ(Str(s), c.expect);
        ExpectTerminated(s);
    }
}

TEST(StringTest, AppendOwnText)
{
    for (const char *start : {"ab", "abcdefghij", "0123456789abcdefghijklmnopqrstu"}) {
        SCOPED_TRACE(start);
        KxString s(start);
        EXPECT_EQ(s.Append(s.Txt()), KXOK);
        EXPECT_EQ(Str(s), std::string(start) + start);
        s.Append(s.Txt() + 1);
        EXPECT_EQ(Str(s), std::string(start) + start + (std::string(start) + start).substr(1));
    }
    KxString s("x");
    EXPECT_EQ(s.Append(nullptr), KXOK);
    EXPECT_EQ(Str(s), "x");
}

TEST(StringTest, CopyAndMove)
{
    KxString heap("a text longer than sixteen characters");
    KxString copy(heap);
    EXPECT_EQ(Str(copy), Str(heap));
    EXPECT_NE(copy.Txt(), heap.Txt());

    KxString assigned("old");
    assigned = heap;
    EXPECT_EQ(Str(assigned), Str(heap));

    const char *block = heap.Txt();
    KxString moved(std::move(heap));
    EXPECT_EQ(moved.Txt(), block);
    EXPECT_EQ(Str(heap), "");  // a moved-from string is empty, never without its terminator
    ExpectTerminated(heap);

    KxString small("tiny");
    KxString target;
    target = std::move(small);
    EXPECT_EQ(Str(target), "tiny");
    ExpectTerminated(small);

    KxArray<KxString, 1> list;
    for (int i = 0; i < 20; ++i) {
        KxString item;
        item.Printf("item number %d of the list", i);
        list.AppendItem(item);
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Str(list[i]), "item number " + std::to_string(i) + " of the list");
    }
    list.Delete(0);
    EXPECT_EQ(Str(list[0]), "item number 1 of the list");
}

TEST(StringTest, Compare)
{
    const char prefixHigh[] = {'a', 'b', (char)0xE3, 0};
    struct Case {
        const char *a;
        const char *b;
        int sign;
    } cases[] = {
        {"abc", "ABC", 0}, {"abc", "abd", -1}, {"ab", prefixHigh, 1}, {"ab", "abc", -1}, {"abc", "ab", 1},
        {"", "", 0},       {"Z", "_", -1},     {"z", "_", -1},        {"[", "a", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        int r = KxString::STRCMP(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}

TEST(StringTest, Subset)
{
    struct Case {
        const char *text;
        long top;
        long length;
        KXRESULT result;
        const char *expect;
    } cases[] = {
        {"abcde", 8, 0x7fffffff, KXOK, ""}, {"BTNFUNC:abc", 8, 0x7fffffff, KXOK, "abc"}, {"abcde", 1, 2, KXOK, "bc"},
        {"abcde", 0, 0, KXOK, ""},          {"abcde", -1, 2, KXERR, "unchanged"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        KxString s(c.text);
        KxString dst("unchanged");
        EXPECT_EQ(s.GetSubset(dst, c.top, c.length), c.result);
        EXPECT_EQ(Str(dst), c.expect);
    }
    KxString self("0123456789abcdefghij");
    self.GetSubset(self, 5, 10);
    EXPECT_EQ(Str(self), "56789abcde");
}

TEST(StringTest, StartsWith)
{
    struct Case {
        const char *text;
        const char *start;
        KXBOOL expect;
    } cases[] = {
        {"Srf", "SR", KXTRUE}, {"abc", "", KXTRUE}, {"ab", "abc", KXFALSE}, {"abc", "abd", KXFALSE}, {"", "", KXTRUE}, {"ABC", "abc", KXTRUE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.start);
        EXPECT_EQ(KxString(c.text).DOESSTARTWITH(c.start), c.expect);
    }
}

TEST(StringTest, WideEditing)
{
    struct Case {
        const char *name;
        const wchar_t *text;
        KXRESULT (*edit)(KxWString &);
        KXRESULT result;
        const wchar_t *expect;
    } cases[] = {
        {"insert two", L"ab", [](KxWString &s) { return s.Insert(1, L'x', 2); }, KXOK, L"axxb"},
        {"insert past end", L"ab", [](KxWString &s) { return s.Insert(5, L'x', 2); }, KXOK, L"abxx"},
        {"insert none", L"ab", [](KxWString &s) { return s.Insert(1, L'x', 0); }, KXOK, L"ab"},
        {"insert negative", L"ab", [](KxWString &s) { return s.Insert(-1, L'x', 1); }, KXERR, L"ab"},
        {"delete", L"abc", [](KxWString &s) { return s.Delete(1); }, KXOK, L"ac"},
        {"delete at length", L"abc", [](KxWString &s) { return s.Delete(3); }, KXERR, L"abc"},
        {"delete negative", L"abc", [](KxWString &s) { return s.Delete(-1); }, KXERR, L"abc"},
        {"range to the end", L"abcd", [](KxWString &s) { return s.DeleteRange(1, 10); }, KXOK, L"a"},
        {"range inside", L"abcd", [](KxWString &s) { return s.DeleteRange(1, 2); }, KXOK, L"ad"},
        {"range empty", L"abcd", [](KxWString &s) { return s.DeleteRange(1, 0); }, KXERR, L"abcd"},
        {"range past", L"abcd", [](KxWString &s) { return s.DeleteRange(4, 1); }, KXERR, L"abcd"},
        {"insert string", L"ad", [](KxWString &s) { return s.InsertString(1, L"bc"); }, KXOK, L"abcd"},
        {"insert string clamped low", L"cd", [](KxWString &s) { return s.InsertString(-3, L"ab"); }, KXOK, L"abcd"},
        {"insert string clamped high", L"ab", [](KxWString &s) { return s.InsertString(9, L"cd"); }, KXOK, L"abcd"},
        {"insert string into empty", L"", [](KxWString &s) { return s.InsertString(4, L"xy"); }, KXOK, L"xy"},
        {"insert own text", L"abcdefghijklmnop", [](KxWString &s) { return s.InsertString(2, s.Txt()); }, KXOK, L"ababcdefghijklmnopcdefghijklmnop"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KxWString s(c.text);
        EXPECT_EQ(c.edit(s), c.result);
        EXPECT_EQ(WStr(s), c.expect);
        ExpectTerminated(s);
    }
    KxWString s(L"abc");
    s.SetLength(5);
    EXPECT_EQ(WStr(s), L"abc  ");
    s.SetLength(1);
    EXPECT_EQ(WStr(s), L"a");
    EXPECT_EQ(s.LastChar(), L'a');
    ExpectTerminated(s);
}

TEST(Utf8Test, Decoding)
{
    struct Case {
        const char *name;
        std::string bytes;
        long n;
        std::wstring expect;
    } cases[] = {
        {"n = 1", "abc", 1, L""},
        {"lead byte then end", "A\xC3", 10, L"A"},
        {"stray continuation stops",
         "ab\x80"
         "cd",
         10, L"ab"},
        {"three bytes", "\xE3\x81\x82", 10, L"\u3042"},
        {"two bytes", "\xC3\xA9t\xC3\xA9", 10, L"\u00e9t\u00e9"},
        {"four bytes", "\xF0\x9F\x98\x80", 10, L"\U0001F600"},
        {"five bytes", "\xF8\x88\x80\x80\x80", 10, std::wstring(1, (wchar_t)0x200000)},
        {"six bytes", "\xFD\xBF\xBF\xBF\xBF\xBF", 10, std::wstring(1, (wchar_t)0x7FFFFFFF)},
        {"0xFE stops",
         "a\xFE"
         "b",
         10, L"a"},
        {"0xFF stops",
         "a\xFF"
         "b",
         10, L"a"},
        {"buffer full", "abcdef", 4, L"abc"},
        {"ASCII after a lead byte stops",
         "x\xC3"
         "ABC",
         10, L"x"},
        {"ASCII inside a three-byte form stops",
         "x\xE3\x81"
         "A",
         10, L"x"},
        {"lead byte after a lead byte stops", "x\xC3\xC3\xA9", 10, L"x"},
        {"overlong kept", "\xC0\xAF", 10, L"/"},
        {"overlong zero ends the text",
         "ab\xC0\x80"
         "cd",
         10, L"ab"},
        {"six-byte zero ends the text",
         "a\xFC\x80\x80\x80\x80\x80"
         "b",
         10, L"a"},
        {"surrogate kept", "\xED\xA0\x80", 10, std::wstring(1, (wchar_t)0xD800)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<wchar_t> buf((size_t)c.n + 4, L'#');
        long r = KxUTF8ToWChar(c.n, buf.data(), c.bytes.c_str());
        EXPECT_EQ(r, (long)c.expect.size() + 1);
        EXPECT_EQ(std::wstring(buf.data()), c.expect);
        EXPECT_EQ(buf[(size_t)c.n], L'#');  // nothing beyond the buffer length
    }
    wchar_t one[1];
    EXPECT_EQ(KxUTF8ToWChar(1, one, nullptr), 1);
    EXPECT_EQ(one[0], 0);
    EXPECT_EQ(KxUTF8ToWChar(0, one, "a"), 0);
}

TEST(Utf8Test, Encoding)
{
    struct Case {
        const char *name;
        std::wstring text;
        long n;
        std::string expect;
    } cases[] = {
        {"no room for e-acute", L"\u00e9", 2, ""},
        {"room for e-acute", L"\u00e9", 3, "\xC3\xA9"},
        {"minus one", std::wstring(1, (wchar_t)-1), 10, "\xFF"},
        {"emoji", L"\U0001F600", 10, "\xF0\x9F\x98\x80"},
        {"emoji does not fit", L"a\U0001F600", 5, "a"},
        {"kana", L"\u3042", 10, "\xE3\x81\x82"},
        {"surrogate", std::wstring(1, (wchar_t)0xD800), 10, "\xED\xA0\x80"},
        {"five bytes", std::wstring(1, (wchar_t)0x200000), 10, "\xF8\x88\x80\x80\x80"},
        {"six bytes", std::wstring(1, (wchar_t)0x7FFFFFFF), 10, "\xFD\xBF\xBF\xBF\xBF\xBF"},
        {"n = 1", L"abc", 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> buf((size_t)c.n + 4, '#');
        long r = KxWCharToUTF8(c.n, buf.data(), c.text.c_str());
        EXPECT_EQ(r, (long)c.expect.size() + 1);
        EXPECT_EQ(std::string(buf.data()), c.expect);
        EXPECT_EQ(buf[(size_t)c.n], '#');
    }
}

TEST(Utf8Test, StringConversions)
{
    KxString utf8;
    utf8.EncodeUTF8(nullptr);
    EXPECT_EQ(Str(utf8), "");
    utf8.EncodeUTF8(L"");
    EXPECT_EQ(Str(utf8), "");

    KxWString wide;
    EXPECT_EQ(wide.SetUTF8String(nullptr), KXOK);
    EXPECT_EQ(WStr(wide), L"");
    ExpectTerminated(wide);

    std::wstring text;
    for (int i = 0; i < 20; ++i) {
        text += (wchar_t)(0x3040 + i * 37);
    }
    text += L"\U0001F600\u00e9";
    KxWString original(text.c_str());
    KxString encoded = original.GetUTF8String();
    ExpectTerminated(encoded);
    KxWString back;
    EXPECT_EQ(back.SetUTF8String(encoded.Txt()), KXOK);
    EXPECT_EQ(WStr(back), text);
    ExpectTerminated(back);

    back.SetUTF8String("ok\x80tail");
    EXPECT_EQ(WStr(back), L"ok");
}

TEST(StringTest, FullPathName)
{
    struct Case {
        const char *dir;
        const char *file;
        const char *expect;
    } cases[] = {
        {"dir", "a.txt", "dir/a.txt"}, {"dir/", "a.txt", "dir/a.txt"}, {"dir/", "/a.txt", "dir/a.txt"}, {"dir", "/a.txt", "dir/a.txt"},
        {"dir/", "//a", "dir//a"},     {"", "a.txt", "/a.txt"},        {nullptr, "a.txt", "/a.txt"},    {"dir\\", "a.txt", "dir\\/a.txt"},
        {"dir\\", "\\a", "dir\\/\\a"}, {"dir", "\\a", "dir/\\a"},      {"dir/", "\\", "dir/\\"},  // a backslash is part of a name
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.dir ? c.dir : "(null)") + " + " + c.file);
        KxString s("previous");
        EXPECT_STREQ(s.MakeFullPathName(c.dir, c.file), c.expect);
        ExpectTerminated(s);
    }
    std::string longDir(300, 'd');
    std::string longFile(400, 'f');
    KxString s;
    s.MakeFullPathName(longDir.c_str(), longFile.c_str());
    EXPECT_EQ(Str(s), longDir + "/" + longFile);
    s.Set("base");
    s.MakeFullPathName(s.Txt(), s.Txt());  // its own text as both parts
    EXPECT_EQ(Str(s), "base/base");
    KxWString w;
    w.MakeFullPathName(L"r\u00e9p", L"f\u00e9.txt");
    EXPECT_EQ(WStr(w), L"r\u00e9p/f\u00e9.txt");
}

TEST(StringTest, ReplaceExtension)
{
    struct Case {
        const char *text;
        const char *ext;
        const char *expect;
    } cases[] = {
        {"a.b.c", "txt", "a.b.txt"},
        {"old.dir/name", "txt", "old.dir/name.txt"},
        {"a.b.c", ".txt", "a.b.txt"},
        {"old.dir/name", ".txt", "old.dir/name.txt"},
        {"old.dir\\name", "txt", "old.txt"},  // on Linux '\\' and ':' are characters of a file name
        {"a.b:c", "", "a"},
        {"a.b\\c", "", "a"},
        {"name.tar.gz", "", "name.tar"},
        {"name.tar.gz", nullptr, "name.tar"},
        {"C:name", "", "C:name"},
        {"dir.x/name", "", "dir.x/name"},
        {"C:name", "txt", "C:name.txt"},
        {"", "txt", ".txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with " + (c.ext ? c.ext : "(null)"));
        KxString s(c.text);
        s.ReplaceExtension(c.ext);
        EXPECT_EQ(Str(s), c.expect);
        ExpectTerminated(s);
    }
    std::string longName(300, 'n');
    KxString s((longName + ".dnm").c_str());
    s.ReplaceExtension("srf");
    EXPECT_EQ(Str(s), longName + ".srf");
}

TEST(StringTest, Escape)
{
    struct Case {
        const char *text;
        const char *expect;
    } cases[] = {
        {"a\tb", "a\\tb"}, {"back\\slash", "back\\slash"}, {"\a\n\r\"", "\\a\\n\\r\\\""}, {"", ""}, {"\x01\xE3", "\x01\xE3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        KxString s(c.text);
        EXPECT_EQ(s.EncodeEscape(), KXOK);
        EXPECT_EQ(Str(s), c.expect);
    }
}

std::vector<std::string> Words(const char *text, const char *blanks, const char *commas)
{
    KxString s(text);
    KxArray<KxString, 16> words;
    words.AppendItem("stale");
    EXPECT_EQ(s.Arguments(words, blanks, commas), KXOK);
    std::vector<std::string> result;
    for (const KxString &w : words) {
        result.push_back(Str(w));
    }
    return result;
}

TEST(StringTest, Arguments)
{
    typedef std::vector<std::string> W;
    struct Case {
        const char *text;
        const char *commas;
        W expect;
    } cases[] = {
        {"", ",", W{}},
        {"   ", ",", W{}},
        {"a,,b", ",", W{"a", "", "b"}},
        {"a,", ",", W{"a", ""}},
        {",a", ",", W{"", "a"}},
        {",", ",", W{"", ""}},
        {"a , b", ",", W{"a", "b"}},
        {"a, ", ",", W{"a", ""}},
        {"a,\t", ",", W{"a"}},
        {"\"x y\" z", ",", W{"x y", "z"}},
        {"ab\"cd", ",", W{"ab\"cd"}},
        {"\"ab\"cd", ",", W{"ab", "cd"}},
        {"\"abc", ",", W{"abc"}},
        {"\"a,b\",c", ",", W{"a,b", "c"}},
        {"\"\"", ",", W{""}},
        {"a,b c", "", W{"a,b", "c"}},
        {"one\ttwo\r\n", ",", W{"one", "two"}},
        {"\xE3\x81\x82 x", ",", W{"\xE3\x81\x82", "x"}},
        {"  lead  trail  ", ",", W{"lead", "trail"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Words(c.text, " ", c.commas), c.expect);
    }
    KxWString wide(L"\u3042 \"b c\",");
    KxArray<KxWString, 4> words;
    EXPECT_EQ(wide.Arguments(words, L" ", L","), KXOK);
    ASSERT_EQ(words.GetN(), 3);
    EXPECT_EQ(WStr(words[0]), L"\u3042");
    EXPECT_EQ(WStr(words[1]), L"b c");
    EXPECT_EQ(WStr(words[2]), L"");
}

TEST(StringTest, Printf)
{
    KxString s;
    EXPECT_EQ(s.Printf("%d-%s", 12, "ab"), 5);
    EXPECT_EQ(Str(s), "12-ab");
    std::string big(300, 'q');
    EXPECT_EQ(s.Printf("%s", big.c_str()), 300);
    EXPECT_EQ(Str(s), big);
    ExpectTerminated(s);
    EXPECT_EQ(s.Printf("<%s>", s.Txt()), 302);  // its own text as an argument
    EXPECT_EQ(Str(s), "<" + big + ">");
    s.Set("own");
    EXPECT_EQ(s.Printf("%s/%s", s.Txt(), s.Txt()), 7);
    EXPECT_EQ(Str(s), "own/own");
    EXPECT_EQ(s.Printf("%s", ""), 0);
    EXPECT_EQ(Str(s), "");
}

TEST(StringTest, PrintfThatCannotFormat)
{
    // A wide character that no multibyte form holds makes the C library fail every time.
    KxString s("before");
    const wchar_t invalid[] = {(wchar_t)0x7FFFFFFF, 0};
    EXPECT_EQ(s.Printf("%ls", invalid), 0);
    EXPECT_EQ(Str(s), "");
    ExpectTerminated(s);
}

// Lines read through a temporary file holding the given bytes.
std::vector<std::string> ReadLines(const std::string &bytes, bool *sawNull)
{
    FILE *fp = KxTempFileWith(bytes);
    EXPECT_NE(fp, nullptr);
    std::vector<std::string> lines;
    KxString line;
    const char *text;
    while ((text = line.Fgets(fp)) != nullptr) {
        EXPECT_EQ(text, line.Txt());
        lines.push_back(Str(line));
        if (lines.back().find('\0') == std::string::npos) {
            ExpectTerminated(line);
        } else {
            EXPECT_EQ(0, line[line.GetN() - 1]);  // a zero byte read from the file stays inside
        }
    }
    *sawNull = line.Strlen() == 0;
    fclose(fp);
    return lines;
}

TEST(StringTest, Fgets)
{
    typedef std::vector<std::string> L;
    std::string longLine(600, 'z');
    std::string exactPiece(254, 'p');
    std::string crAtPieceEnd(253, 'c');  // its carriage return is the last byte of a piece
    struct Case {
        const char *name;
        std::string bytes;
        L expect;
    } cases[] = {
        {"CR LF", "abc\r\n", L{"abc"}},
        {"CR CR LF", "abc\r\r\n", L{"abc"}},
        {"empty line", "\n", L{""}},
        {"last line without end", "x\nxyz", L{"x", "xyz"}},
        {"600 bytes", longLine + "\nnext\n", L{longLine, "next"}},
        {"inner CR stays", "a\rb\n", L{"a\rb"}},
        {"piece boundary", exactPiece + "\n" + exactPiece + "q\n", L{exactPiece, exactPiece + "q"}},
        {"CR at a piece end", crAtPieceEnd + "\r\n" + "next\r\n", L{crAtPieceEnd, "next"}},
        {"CR CR across a piece end", crAtPieceEnd + "\r\r\n", L{crAtPieceEnd}},
        {"empty file", "", L{}},
        {"zero byte inside a line", std::string("ab\0cd\nef\n", 9), L{std::string("ab\0cd", 5), "ef"}},
        {"zero bytes only", std::string("\0\n\0", 3), L{std::string(1, '\0'), std::string(1, '\0')}},
        {"zero byte at a piece end", exactPiece.substr(1) + std::string("\0\nz\n", 4), L{exactPiece.substr(1) + std::string(1, '\0'), "z"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool sawNull = false;
        EXPECT_EQ(ReadLines(c.bytes, &sawNull), c.expect);
        EXPECT_TRUE(sawNull);
    }
    KxString s("kept");
    EXPECT_EQ(s.Fgets(nullptr), nullptr);
    ExpectTerminated(s);
}

}  // namespace
