/*
 * Checks how a voice phrase message is built up, turned into screen lines and handed to a voice
 * plug-in. The first two tests read the elements and lines directly. The last one has the sound
 * system load a test plug-in from a temporary directory and compares the log that the plug-in
 * keeps.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/wzsound.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "world/tests/voicephrase_support.h"
#include "world/wzvoicephrase.h"

namespace {

// Builds nine elements, counting the commas, the period and the end mark, which the speech test
// expects one by one.
WzVoicePhraseAssembly Viper1Message(void)
{
    WzVoicePhraseAssembly msg;
    msg.AddString(WZVOICE_PHRASE_CALLSIGN, "Viper1");
    msg.AddCommaAndSpace();
    msg.AddString(WZVOICE_PHRASE_PLAIN, "Maintain ");
    msg.AddDouble(WZVOICE_PHRASE_ALTITUDE, 3000.0);
    msg.AddCommaAndSpace();
    msg.AddString(WZVOICE_PHRASE_PLAIN, "Reduce speed ");
    msg.AddDouble(WZVOICE_PHRASE_SPEED, 180.0);
    msg.AddPeriod();
    msg.AddEndOfSentence();
    return msg;
}

TEST(VoicePhraseAssembly, ScreenFormOfEachKind)
{
    // The last row passes a bare 12 as the kind and expects its text back unchanged.
    struct Case {
        int kind;
        const char *text, *shown;
    } cases[] = {
        {WZVOICE_PHRASE_PLAIN, "Maintain ", "Maintain "},
        {WZVOICE_PHRASE_PUNCTUATION, ", ", ", "},
        {WZVOICE_PHRASE_CALLSIGN, "Viper1", "Viper1"},
        {WZVOICE_PHRASE_HEADING, "005", "005"},
        {WZVOICE_PHRASE_ALTITUDE, "3000", "3000"},
        {WZVOICE_PHRASE_FLIGHTLEVEL, "180", "Flight Level 180"},
        {WZVOICE_PHRASE_SPEED, "180", "180kt"},
        {WZVOICE_PHRASE_RUNWAY, "28", "runway28"},
        {WZVOICE_PHRASE_ILS, "ILS_RW28", "ILS ILS_RW28"},
        {WZVOICE_PHRASE_VOR, "MSW", "VOR MSW"},
        {WZVOICE_PHRASE_NDB, "AB", "NDB AB"},
        {WZVOICE_PHRASE_GPS, "P1", "GPS P1"},
        {12, "as is", "as is"},
    };
    // No end mark is added, so these cases also rely on unfinished text coming out as a line.
    for (const Case &c : cases) {
        WzVoicePhraseAssembly msg;
        msg.AddString(c.kind, c.text);
        EXPECT_EQ(std::vector<std::string>{c.shown}, WzVoicePhraseLines(msg)) << c.kind;
    }
}

TEST(VoicePhraseAssembly, NumbersAndSentences)
{
    WzVoicePhraseAssembly msg;
    // Headings are padded to three digits, 5 giving 005, and the altitude is rounded rather than
    // cut, 17549.6 giving 17550.
    msg.AddInt(WZVOICE_PHRASE_HEADING, 5);
    msg.AddInt(WZVOICE_PHRASE_HEADING, 360);
    msg.AddInt(WZVOICE_PHRASE_FLIGHTLEVEL, 180);
    msg.AddDouble(WZVOICE_PHRASE_ALTITUDE, 17549.6);
    ASSERT_EQ(4, msg.GetN());
    EXPECT_STREQ("005", msg[0].text.Txt());
    EXPECT_STREQ("360", msg[1].text.Txt());
    EXPECT_STREQ("180", msg[2].text.Txt());
    EXPECT_STREQ("17550", msg[3].text.Txt());

    // Each end mark closes a line: two in a row give an empty one, text after the last mark a last one.
    WzVoicePhraseAssembly lines;
    lines.AddString(WZVOICE_PHRASE_PLAIN, "one");
    lines.AddEndOfSentence();
    lines.AddEndOfSentence();
    lines.AddString(WZVOICE_PHRASE_PLAIN, "three");
    EXPECT_EQ((std::vector<std::string>{"one", "", "three"}), WzVoicePhraseLines(lines));

    // With nothing to assemble the call must fail and leave the output string alone.
    WzVoicePhraseAssembly empty;
    int position = 0;
    KxString untouched("kept");
    EXPECT_EQ(KXFALSE, empty.AssembleString(position, untouched));
    EXPECT_STREQ("kept", untouched.Txt());
    EXPECT_EQ((std::vector<std::string>{"Viper1, Maintain 3000, Reduce speed 180kt."}), WzVoicePhraseLines(Viper1Message()));
}

// The voice plug-in of the tests, bound by the loader from a plug-in directory of its own.
class VoicePlugInDir {
public:
    VoicePlugInDir()
    {
        EXPECT_EQ(0, chdir(dir.Path().c_str()));
        EXPECT_EQ(0, mkdir("plugin", 0755));
        EXPECT_EQ(0, symlink(KX_TEST_VOICE_PLUGIN, "plugin/libvoiceKarvelon64.so"));
    }

private:
    // Declared before dir, so the guard exists before the constructor changes directory and is
    // destroyed after dir.
    KxTestCwdGuard cwd;
    KxTestDir dir;
};

TEST(VoicePhraseAssembly, SpeaksOneRecordPerElement)
{
    VoicePlugInDir plugins;
    KxRecordingOutput output;  // the loader's lines
    WzSoundInitialize();
    // RTLD_NOLOAD yields a handle only for a library that is already loaded, so a null here means
    // WzSoundInitialize did not bind the plug-in.
    void *voice = dlopen("./plugin/libvoiceKarvelon64.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(nullptr, voice);
    const auto log = reinterpret_cast<const char *(*)(void)>(dlsym(voice, "WzTestPlugInLog"));
    ASSERT_NE(nullptr, log);
    // The length of the log so far, so that the comparison below sees only what these two Speak
    // calls add.
    const size_t before = std::string(log()).size();

    WzVoicePhraseAssembly().Speak();  // an empty message is not handed over
    Viper1Message().Speak();
    // Each element appears as its kind, a colon and its text; "Maintain " keeps its own trailing
    // space, hence the two spaces after it.
    EXPECT_EQ("Speak 5:Viper1 1:,  0:Maintain  8:3000 1:,  0:Reduce speed  10:180 1:. 4:;", std::string(log()).substr(before));
    dlclose(voice);
    WzSoundTerminate();
}

}  // namespace
