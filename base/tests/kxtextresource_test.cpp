/*
 * Feeds lines to KxTextResource, from files or one at a time, and compares the texts, label and
 * colours it then gives. A line "+key#text" adds an entry, a line that starts with "$" is a
 * command, and one that starts with "#" is a comment. The last test drives
 * KxTextResourceBinaryTree directly, for its node count, depth and key order.
 */
#include "base/kxtextresource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

const std::string dataFile = std::string(KX_TEST_DATA_DIR) + "/en.uitxt";

// A temporary file with the given bytes, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::string &bytes)
    {
        // mkstemp writes the chosen name over the X's, so this must be a writable array, and the
        // path is copied only after the call.
        char name[] = "/tmp/kxtextresourceXXXXXX";
        const int fd = mkstemp(name);
        path = name;
        if (fd >= 0) {
            const ssize_t written = write(fd, bytes.data(), bytes.size());
            // A fatal ASSERT returns from the function, which a constructor does not allow, so a
            // short write is reported with EXPECT.
            EXPECT_EQ((ssize_t)bytes.size(), written);
            close(fd);
        }
    }
    ~TempFile() { unlink(path.c_str()); }
    const char *Name() const { return path.c_str(); }

private:
    std::string path;
};

std::wstring Find(const KxTextResource &res, const char *key)
{
    const wchar_t *text = res.FindWString(key);
    return text != nullptr ? std::wstring(text) : std::wstring(L"<none>");
}

TEST(KxTextResource, LookupsFromTheFile)
{
    KxTextResource res;
    // KXERR here does not mean that nothing was loaded: the good lines stay usable, as the lookups
    // below show.
    EXPECT_EQ(KXERR, res.LoadFile(dataFile.c_str()));  // the file has one entry line without "#"
    struct Case {
        // The key is looked up exactly as given. Trailing blanks are cut when a line is loaded,
        // not here, so "common/cancel\t" finds nothing.
        const char *key;
        const wchar_t *text;
    } cases[] = {
        {"common/ok", L"OK"},          // the earlier of two lines with one key
        {"common/cancel", L"Cancel"},  // blanks and tabs before "#" are cut
        {"common/cancel\t", L"<none>"},
        {" lead/blank", L"leading blank kept"},  // a leading blank is part of the key
        {"lead/blank", L"<none>"},
        {"menu/multi", L"first line\nsecond\tcolumn"},
        {"path/backslash", L"C:\\dir\\x"},  // other escapes stay as they are
        {"menu/hash", L"a # in the text"},
        {"unicode/jp", L"\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8"},
        {"common/empty", L""},
        {"COMMON/OK", L"<none>"},  // letter case counts
        {"common/missing", L"<none>"},
        {"", L"<none>"},
        {nullptr, L"<none>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key != nullptr ? c.key : "(null)");
        EXPECT_EQ(std::wstring(c.text), Find(res, c.key));
    }
    EXPECT_STREQ("English", res.GetLabel().Txt());
    const KxColor &fg = res.GetForegroundColor(), &bg = res.GetBackgroundColor();
    EXPECT_EQ(255, fg.Ri());
    EXPECT_EQ(0, fg.Gi());
    EXPECT_EQ(255, fg.Ai());
    EXPECT_EQ(255, bg.Ri());
    EXPECT_EQ(0, bg.Gi());
    EXPECT_EQ(20, bg.Bi());
}

// A file that opens replaces all entries, so "a" is gone after the second one. A load that gets no
// open file returns KXERR and leaves the earlier entries in place.
TEST(KxTextResource, ReloadReplacesAndFailedOpenKeeps)
{
    KxTextResource res;
    TempFile first("+a#1\n+b#2\n"), second("+c#3\n");
    EXPECT_EQ(KXOK, res.LoadFile(first.Name()));
    EXPECT_EQ(L"2", Find(res, "b"));
    EXPECT_EQ(KXERR, res.LoadFile("/nonexistent/dir/xx.uitxt"));
    EXPECT_EQ(L"2", Find(res, "b"));
    // The cast selects the FILE * overload.
    EXPECT_EQ(KXERR, res.LoadFile((FILE *)nullptr));
    EXPECT_EQ(L"1", Find(res, "a"));
    EXPECT_EQ(KXOK, res.LoadFile(second.Name()));
    EXPECT_EQ(L"<none>", Find(res, "a"));
    EXPECT_EQ(L"3", Find(res, "c"));
    res.Initialize();
    EXPECT_EQ(L"<none>", Find(res, "c"));
}

TEST(KxTextResource, LineEndsCommentsAndEmptyFiles)
{
    // The carriage return must go with the line end, or the text of "common/ok" would be "OK\r" in
    // one resource and "OK" in the other.
    TempFile crlf("# comment\r\n+common/ok#OK\r\n+k2#two words\r\n\r\n"), lf("+common/ok#OK\n+k2#two words\n");
    KxTextResource a, b;
    EXPECT_EQ(KXOK, a.LoadFile(crlf.Name()));
    EXPECT_EQ(KXOK, b.LoadFile(lf.Name()));
    for (const char *key : {"common/ok", "k2"}) {
        EXPECT_EQ(Find(b, key), Find(a, key));
    }
    // The comparison above would also pass if both lookups found nothing, so one text is checked
    // outright.
    EXPECT_EQ(L"two words", Find(a, "k2"));

    TempFile comments("# only comments\n\n   \n#+not an entry\n");
    KxTextResource c;
    EXPECT_EQ(KXOK, c.LoadFile(comments.Name()));
    EXPECT_EQ(L"<none>", Find(c, "not an entry"));

    TempFile noFinalLineEnd("+x#last line");
    EXPECT_EQ(KXOK, c.LoadFile(noFinalLineEnd.Name()));
    EXPECT_EQ(L"last line", Find(c, "x"));
}

TEST(KxTextResource, ColourCommands)
{
    struct Case {
        const char *line;
        int r, g, b;
    } cases[] = {
        {"$fgcol 255,0,0", 255, 0, 0}, {"$FGCOL 300 -5 20 99", 255, 0, 20},  // clamped; extra words ignored
        {"$FGCOL 128", 128, 128, 128},                                       // one value: grey
        {"$FGCOL 1 2", 9, 9, 9},                                             // two values: nothing
        {"$FGCOL", 9, 9, 9},           {"$FGCOL 12abc, x, -", 12, 0, 0},     // read as the C library reads numbers
        {"$FgCoL\t7,8,9", 7, 8, 9},    {"$NOSUCH 1 2 3", 9, 9, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        KxTextResource res;
        // Grey 9 is set first, so a row that expects 9, 9, 9 shows that its command left the
        // colour alone.
        res.SendCommand(KxString("$FGCOL 9"));
        // Unknown commands and those with too few values are ignored without an error.
        // Out-of-range values are clamped: "300 -5 20 99" gives 255, 0, 20.
        EXPECT_EQ(KXOK, res.SendCommand(KxString(c.line)));
        EXPECT_EQ(c.r, res.GetForegroundColor().Ri());
        EXPECT_EQ(c.g, res.GetForegroundColor().Gi());
        EXPECT_EQ(c.b, res.GetForegroundColor().Bi());
        EXPECT_EQ(0, res.GetBackgroundColor().Ri());
    }
    KxTextResource res;
    // A label command without a word is accepted and leaves the label empty.
    EXPECT_EQ(KXOK, res.SendCommand(KxString("$LABEL")));
    EXPECT_STREQ("", res.GetLabel().Txt());
    EXPECT_EQ(KXOK, res.SendCommand(KxString("$label Deutsch extra")));
    EXPECT_STREQ("Deutsch", res.GetLabel().Txt());
    EXPECT_EQ(KXOK, res.SendCommand(KxString("")));
    // An entry line without "#" is an error, unlike the empty line before it.
    EXPECT_EQ(KXERR, res.SendCommand(KxString("+no mark")));
    EXPECT_EQ(KXOK, res.SendDictCommand(KxString("+k#v")));
    EXPECT_EQ(L"v", Find(res, "k"));
}

TEST(KxTextResource, KeysAndOrder)
{
    KxTextResource res;
    // Keys inserted in order make a chain as deep as the file is long: loading, looking up and
    // freeing must still work without deep recursion.
    for (int i = 0; i < 6000; ++i) {
        char line[64];
        // The leading zeros make text order follow i. Without them "key10" would sort before
        // "key9" and the keys would not arrive in order.
        snprintf(line, sizeof(line), "+key%06d#text %d", i, i);
        ASSERT_EQ(KXOK, res.SendDictCommand(KxString(line)));
    }
    EXPECT_EQ(L"text 5999", Find(res, "key005999"));
    EXPECT_EQ(L"text 0", Find(res, "key000000"));
    // Bytes of 0x80 and above order before plain ASCII, and a lead byte keeps its partner
    // visible when the key is trimmed.
    EXPECT_EQ(KXOK, res.SendDictCommand(KxString("+\x82\xa0 #double-byte a")));
    EXPECT_EQ(L"double-byte a", Find(res, "\x82\xa0"));
    // 0x81 takes the blank as its second byte, so trimming must keep it, and the lookup needs the
    // blank as well.
    EXPECT_EQ(KXOK, res.SendDictCommand(KxString("+k\x81 #lead byte then blank")));
    EXPECT_EQ(L"lead byte then blank", Find(res, "k\x81 "));
    // The last line added says "later", so a dictionary that overwrote equal keys would fail here.
    for (int i = 0; i < 5; ++i) {
        res.SendDictCommand(KxString("+dup#first"));
        res.SendDictCommand(KxString("+dup#later"));
    }
    EXPECT_EQ(L"first", Find(res, "dup"));
}

TEST(KxGenericBinaryTree, CountsDepthAndTies)
{
    KxTextResourceBinaryTree tree;
    EXPECT_EQ(0, tree.GetNumNode());
    EXPECT_EQ(0, tree.GetMaxDepth());
    // Put in without rebalancing, "m" is the root, "c" and "x" come below it, and "a" and "e"
    // below "c", which makes three levels.
    const char *keys[] = {"m", "c", "x", "a", "e"};
    for (const char *k : keys) {
        tree.AddNode(KxString(k), KxWString(L"v"));
    }
    EXPECT_EQ(5, tree.GetNumNode());
    EXPECT_EQ(3, tree.GetMaxDepth());
    // As a signed byte 0x80 is -128, below 'A' at 65. Comparing unsigned bytes would reverse this
    // order.
    EXPECT_LT(tree.Compare(KxString("\x80"), KxString("A")), 0);  // signed bytes
    EXPECT_LT(tree.Compare(KxString("ab"), KxString("abc")), 0);
    EXPECT_EQ(0, tree.Compare(KxString("abc"), KxString("abc")));
    // Equal keys spread by the tie counter instead of forming one chain.
    KxTextResourceBinaryTree ties;
    for (int i = 0; i < 64; ++i) {
        ties.AddNode(KxString("same"), KxWString(L"x"));
    }
    // One chain would be 64 deep and the flattest tree 7, so the limit allows uneven spreading but
    // no chain.
    EXPECT_LT(ties.GetMaxDepth(), 20);
    ties.CleanUp();
    EXPECT_EQ(0, ties.GetNumNode());
    // A lookup in the emptied tree must answer null.
    EXPECT_EQ(nullptr, ties.Find(KxString("same")));
}

}  // namespace
