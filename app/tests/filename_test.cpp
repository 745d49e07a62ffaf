/*
 * Checks the paths that the file name functions build under a temporary home directory, and the
 * directory lines they print on first use. It is a single test because the names are fixed for the
 * rest of the process, so its steps depend on their order: set HOME, start recording, ask for the
 * first name, then compare the others.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "app/shared/wzfilename.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/kxspecialpath.h"
#include "os/tests/ostest_support.h"

namespace {

std::string Utf8(const wchar_t *text)
{
    return KxWString(text).GetUTF8String().Txt();
}

// Any failure of stat counts as not existing, including a parent directory that cannot be
// searched.
bool Exists(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The names are built once per process, so this program takes the documents route under a
// temporary home from its first use on.
TEST(WzFileName, DocumentsRouteUnderATemporaryHome)
{
    const KxTestDir tmp;
    const std::string home = tmp.Path();
    // Must come before the first name is asked for. It is an ASSERT because going on after a
    // failure would build the names, and create directories, under the real home.
    ASSERT_EQ(0, setenv("HOME", home.c_str(), 1));
    const std::string user = home + "/Documents/" + Utf8(WzMakerFolder) + "/KARVELON";

    // Recording starts before the first name is built, or the directory lines expected below would
    // be missed.
    KxRecordingOutput output;
    EXPECT_EQ(user + "/config/flight.cfg", Utf8(WzGetConfigFile()));
    EXPECT_EQ("User KARVELON Dir=" + user + "\nKARVELON Config Dir=" + user + "/config\n", output.Take());
    EXPECT_TRUE(Exists(user + "/config"));
    EXPECT_FALSE(Exists(user + "/config/kxtestfile.kxtst"));

    // Every getter runs while this table is filled, so whatever they print is already recorded
    // when the output is checked after the loop.
    const struct {
        const wchar_t *name;
        std::string expected;
    } cases[] = {{WzGetOptionFile(), user + "/config/option.cfg"},
                 {WzGetNetConfigFile(), user + "/config/network.cfg"},
                 {WzGetNetInterceptMissionConfigFile(), user + "/config/netinterceptmission.cfg"},
                 {WzGetNetWelcomeMessageFile(), user + "/config/netwelcomemsg.txt"},
                 {WzGetFontConfigFile(), user + "/config/font.cfg"},
                 {WzGetControlAssignFile(), user + "/config/ctlassign.cfg"},
                 {WzGetWindowSizeFile(), user + "/config/prevwindowsize.cfg"},
                 {WzGetNetServerAddressHistoryFile(), user + "/config/serverhistory.txt"},
                 {WzGetVoteKarvelonFile(), user + "/config/pleaseVote.txt"},
                 {WzGetRecentlyUsedFile(), user + "/recent.txt"},
                 {WzGetNetChatLogDir(), user + "/netchatlog"},
                 {WzGetIpBlockFile(), user + "/ipblock.txt"},
                 {WzGetErrFile(), user + "/wzerr.txt"},
                 {WzGetPrevFlightFile(), user + "/prevflight.dat"},
                 {WzGetDebugInfoFile(), user + "/wzdebuginfo.txt"},
                 {WzGetSoundDllFile(), "./plugin/libsndKarvelon64.so"},
                 {WzGetVoiceDllFile(), "./plugin/libvoiceKarvelon64.so"},
                 {WzGetPlugInDir(), "./plugin"}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.expected, Utf8(c.name));
    }
    // Compares the two pointers and not the characters, so an equal text at another address would
    // fail.
    EXPECT_EQ(WzGetConfigFile(), WzGetConfigFile());  // the stored text, not a new one
    EXPECT_EQ("", output.Take());                     // each directory is printed once

    // The test program's directory is writable, so it is the common directory.
    KxWString programDir;
    ASSERT_EQ(KXOK, KxSpecialPath::GetProgramBaseDir(programDir));
    EXPECT_EQ(Utf8(programDir.Txt()), Utf8(WzGetCommonKarvelonDir()));
    EXPECT_EQ("Common KARVELON Dir=" + Utf8(programDir.Txt()) + "\n", output.Take());

    KxWString record(L"unchanged");
    // Indexes outside the valid range give null and must leave the caller's string alone, which is
    // why it starts with a recognizable text.
    EXPECT_EQ(nullptr, WzGetFirstStartFile(record, 2));
    EXPECT_EQ(nullptr, WzGetFirstStartFile(record, -1));
    EXPECT_EQ("unchanged", Utf8(record.Txt()));
    EXPECT_EQ(user + "/config/20181124", Utf8(WzGetFirstStartFile(record, 1)));
}

}  // namespace
