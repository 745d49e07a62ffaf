/*
 * Checks the text files that a network server keeps: the address history, the welcome message, the
 * chat log and the blocked addresses. The tests write real files below a CatalogueDirs directory,
 * call the reader or writer with a wide path, and compare entries or the file's bytes. A missing
 * file reads as nothing, and a write into a missing directory returns false instead of stopping
 * the program.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "net/wznetipblock.h"
#include "net/wznetserverfiles.h"
#include "world/tests/catalogue_support.h"

namespace {

// Widens byte by byte without decoding, so the path must be plain ASCII.
std::wstring WideName(const std::string &name)
{
    return std::wstring(name.begin(), name.end());
}

std::string FileText(const std::string &name)
{
    // Binary mode keeps any '\r' visible to the comparisons. A file that cannot be opened gives an
    // empty string, the same as an empty file.
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> HistoryLines(const WzServerAddressLog &log)
{
    std::vector<std::string> lines;
    for (long i = 0; i < log.address.GetN(); ++i) {
        lines.push_back(log.address[i].Txt());
    }
    return lines;
}

TEST(NetServerFiles, AddressHistoryKeepsOneLineForEachAddressAndPort)
{
    CatalogueDirs dirs;
    const std::wstring file = WideName(dirs.Path("user/serverhistory.txt"));
    WzServerAddressLog log(file.c_str());
    log.ReadAddressFromFile();
    EXPECT_EQ(0, log.address.GetN()) << "no file, no entries";

    EXPECT_TRUE(log.AddAddressToFile("alpha.example", 7915));
    // A known address and port is a success but adds no line; the same host with port 7916 is a
    // new entry.
    EXPECT_TRUE(log.AddAddressToFile("alpha.example", 7915));
    EXPECT_TRUE(log.AddAddressToFile("alpha.example", 7916));
    EXPECT_TRUE(log.AddAddressToFile("10.0.0.2", 7915));
    // A line has the form host(port), so a host with a line break or '(' would be read back as
    // something else. The file text below shows that refused hosts leave nothing behind.
    EXPECT_FALSE(log.AddAddressToFile("evil\n(1)", 7915));
    EXPECT_FALSE(log.AddAddressToFile("host(2", 7915));
    EXPECT_FALSE(log.AddAddressToFile("cr\rhost", 7915));
    EXPECT_EQ("alpha.example(7915)\nalpha.example(7916)\n10.0.0.2(7915)\n", FileText(dirs.Path("user/serverhistory.txt")));
}

TEST(NetServerFiles, AddressHistoryReadsLongLinesAndSkipsEmptyOnes)
{
    CatalogueDirs dirs;
    const std::string longHost(5000, 'h');
    // Mixes a CRLF ending, an empty line, a 5002-character host entry and a last line without a
    // line end.
    dirs.Write("user/serverhistory.txt", "a(1)\r\n\n" + longHost + "(2)\nlast(3)");
    const std::wstring file = WideName(dirs.Path("user/serverhistory.txt"));
    WzServerAddressLog log(file.c_str());
    log.ReadAddressFromFile();
    EXPECT_EQ((std::vector<std::string>{"a(1)", longHost + "(2)", "last(3)"}), HistoryLines(log));

    EXPECT_TRUE(log.AddAddressToFile(longHost.c_str(), 2));
    log.ReadAddressFromFile();
    EXPECT_EQ(3, log.address.GetN()) << "a long entry is found again";
    // The file still ends in "last(3)" without a line end; appended directly, the entry would
    // become "last(3)new(4)".
    EXPECT_TRUE(log.AddAddressToFile("new", 4));
    log.ReadAddressFromFile();
    EXPECT_EQ((std::vector<std::string>{"a(1)", longHost + "(2)", "last(3)", "new(4)"}), HistoryLines(log)) << "the open last line is ended first";

    WzServerAddressLog unwritable(WideName(dirs.Path("user/no/such/dir/history.txt")).c_str());
    EXPECT_FALSE(unwritable.AddAddressToFile("host", 1));
    unwritable.ReadAddressFromFile();
    EXPECT_EQ(0, unwritable.address.GetN());
}

struct WelcomeCase {
    const char *name;
    std::string file;
    std::string text;
};

TEST(NetServerFiles, WelcomeMessageJoinsLinesUpToTheLimit)
{
    std::string manyLines, manyText;
    for (int i = 0; i < 400; ++i) {
        manyLines += "line\n";
    }
    // Lines are joined while the text is shorter than 257 characters, and the last one is taken
    // whole: 4 + 50 * 5 = 254 is still short, so one more line gives 259.
    while (manyText.size() < 257) {
        manyText += manyText.empty() ? "line" : "\nline";
    }
    const std::string longLine(3000, 'w');
    const WelcomeCase cases[] = {
        {"three lines", "one\ntwo\nthree\n", "one\ntwo\nthree"},
        {"leading empty lines dropped", "\n\r\n\nhello\n\nworld", "hello\n\nworld"},
        {"400 short lines", manyLines, manyText},
        {"one long line", longLine + "\nafter\n", longLine},
        {"empty file", "", ""},
    };
    for (const WelcomeCase &c : cases) {
        CatalogueDirs dirs;
        dirs.Write("user/netwelcomemsg.txt", c.file);
        // The old text must be replaced in both outcomes: an empty file gives true and "", a
        // missing one false and "".
        KxString text("old");
        EXPECT_TRUE(WzLoadNetWelcomeMessage(text, WideName(dirs.Path("user/netwelcomemsg.txt")).c_str())) << c.name;
        EXPECT_EQ(c.text, text.Txt()) << c.name;
    }
    CatalogueDirs dirs;
    KxString text("old");
    EXPECT_FALSE(WzLoadNetWelcomeMessage(text, WideName(dirs.Path("user/missing.txt")).c_str()));
    EXPECT_EQ(0, text.Strlen());
}

TEST(NetServerFiles, ChatLogMakesItsDirectoryAndAppendsEachRun)
{
    CatalogueDirs dirs;
    const std::wstring dir = WideName(dirs.Path("user/netchatlog"));
    struct tm day = {};
    day.tm_year = 126;
    day.tm_mon = 11;
    day.tm_mday = 17;
    day.tm_hour = 12;
    // Lets mktime settle daylight saving; noon local time keeps the day in the log's file name the
    // same in any time zone.
    day.tm_isdst = -1;
    const time_t noon = mktime(&day);
    char timeText[64];
    ASSERT_NE(nullptr, ctime_r(&noon, timeText));
    for (int run = 0; run < 2; ++run) {
        WzNetChatLog log;
        ASSERT_TRUE(log.Start(dir.c_str(), "server", noon));
        // The line break and the control character each become a space, so one message stays one
        // line.
        log.Write("alice: hi\nthere\x01");
        log.End(noon);
        EXPECT_FALSE(log.IsOpen());
        log.Write("not written");
    }
    // ctime_r's text already ends in a line break, so the one added after it makes an empty line.
    const std::string oneRun = std::string("Start Server Mode\n20261217\n") + timeText + "\nalice: hi there \nEnd Server Mode\n" + timeText + "\n\n\n";
    EXPECT_EQ(oneRun + oneRun, FileText(dirs.Path("user/netchatlog/20261217server.txt")));

    WzNetChatLog client;
    EXPECT_FALSE(client.Start(WideName(dirs.Path("user/no/dir")).c_str(), "client", noon)) << "only one level is made";
    // A log that did not start must still accept Write and End.
    client.Write("dropped");
    client.End(noon);
}

TEST(NetServerFiles, BlockedAddressListKeepsEveryLineAndFailsLoudly)
{
    CatalogueDirs dirs;
    const std::wstring file = WideName(dirs.Path("user/ipblock.txt"));
    EXPECT_EQ(0, WzNetReadIpBlockList(file.c_str()).GetN()) << "no file, no entries";

    const std::string longLine(4000, '9');
    dirs.Write("user/ipblock.txt", "10.1.*.*\r\n# who\n\n" + longLine + "\n10.0.0.5 # one");
    KxArray<KxString> list = WzNetReadIpBlockList(file.c_str());
    // Comments and empty lines count as entries, so that writing the list back does not lose them.
    ASSERT_EQ(5, list.GetN());
    EXPECT_STREQ("10.1.*.*", list[0].Txt());
    EXPECT_STREQ("", list[2].Txt());
    EXPECT_EQ(longLine, list[3].Txt());

    list.Append(KxString("192.168.*.*"));
    ASSERT_TRUE(WzNetWriteIpBlockList(file.c_str(), list));
    EXPECT_EQ("10.1.*.*\n# who\n\n" + longLine + "\n10.0.0.5 # one\n192.168.*.*\n", FileText(dirs.Path("user/ipblock.txt")));
    const unsigned int blocked[4] = {192, 168, 3, 4};
    EXPECT_TRUE(WzNetIsBlockedAddress(file.c_str(), blocked)) << "the server reads what the dialog wrote";

    EXPECT_FALSE(WzNetWriteIpBlockList(WideName(dirs.Path("user/no/dir/ipblock.txt")).c_str(), list));
}

}  // namespace
