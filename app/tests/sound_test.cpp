/*
 * Drives the sound and voice calls first with no plug-ins to find, then with two test libraries
 * linked in under the expected names. PlugInDir moves the process into a fresh directory, so it
 * must exist before WzSoundInitialize looks for the relative ./plugin paths. Loader messages come
 * back through the recorded output and the calls a library received through PlugInLog; each Take
 * yields only what is new, so the order of the checks matters.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/wzsound.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"

namespace {

// A working directory of its own, with the plug-in directory holding the given libraries.
class PlugInDir {
public:
    PlugInDir(const char *soundLibrary, const char *voiceLibrary)
    {
        char cwd[4096];
        EXPECT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
        before = cwd;
        EXPECT_EQ(0, chdir(dir.c_str()));
        if (soundLibrary != nullptr || voiceLibrary != nullptr) {
            EXPECT_EQ(0, mkdir("plugin", 0755));
        }
        if (soundLibrary != nullptr) {
            // The link keeps its target as given, so a relative path would be resolved from
            // plugin/, not from the directory the test started in.
            EXPECT_EQ(0, symlink(soundLibrary, "plugin/libsndKarvelon64.so"));
        }
        if (voiceLibrary != nullptr) {
            EXPECT_EQ(0, symlink(voiceLibrary, "plugin/libvoiceKarvelon64.so"));
        }
    }
    ~PlugInDir() { EXPECT_EQ(0, chdir(before.c_str())); }

private:
    // Declared before dir, whose initializer reads tmp.Path(). Members are destroyed after the
    // destructor body, so the process has already changed back when tmp goes.
    KxTestDir tmp;
    std::string dir = tmp.Path(), before;
};

// What a loaded test plug-in has been called with so far; the handle keeps it loaded.
class PlugInLog {
public:
    // RTLD_NOLOAD yields a handle only for a library already in the process, so construct this
    // after WzSoundInitialize.
    explicit PlugInLog(const char *path) : handle(dlopen(path, RTLD_NOW | RTLD_NOLOAD)) {}
    ~PlugInLog()
    {
        if (handle != nullptr) {
            dlclose(handle);
        }
    }
    bool IsLoaded(void) const { return handle != nullptr; }
    // Needs a loaded library whose log only grows. After "Initialize;" has been returned, taken is
    // 11 and the next call starts at that offset.
    std::string Take(void)
    {
        const auto log = reinterpret_cast<const char *(*)(void)>(dlsym(handle, "WzTestPlugInLog"));
        const std::string text = (log != nullptr ? log() : "(no log)");
        const std::string news = text.substr(taken);
        taken = text.size();
        return news;
    }

private:
    void *handle;
    size_t taken = 0;
};

// Every forwarder once; what reaches the plug-ins is what each test expects.
void CallEveryForwarder(void)
{
    WzSoundSetEnvironmentalSwitch(KXTRUE);
    WzSoundSetOneTimeSwitch(KXTRUE);
    WzSoundStopAll();
    WzSoundSetVehicleName("F-86");
    WzSoundSetEngine(WZSND_JETAFTERBURNER, 1, 0.75);
    WzSoundSetMachineGun(WZSND_MACHINEGUNFIRING);
    WzSoundSetAlarm(WZSND_STALLHORN);
    WzSoundSetOneTime(WZSND_TOUCHDOWN);
    WzSoundKeepPlaying();
    WzVoiceStopAll();
    const WzVoicePhrase phrases[] = {{3, "Tower"}, {7, "cleared to land"}};
    WzVoiceSpeak(2, phrases);
    WzVoiceKeepSpeaking();
    WzSoundSetMasterSwitch(KXFALSE);
}

TEST(WzSound, WithoutPlugInsEveryCallIsSilent)
{
    PlugInDir dir(nullptr, nullptr);
    KxRecordingOutput output;
    WzSoundInitialize();
    EXPECT_EQ("Loading Sound Plug-In. (./plugin/libsndKarvelon64.so)\nLoading Voice Plug-In. (./plugin/libvoiceKarvelon64.so)\n", output.Take());
    CallEveryForwarder();
    WzSoundTerminate();
    // Also covers WzSoundTerminate with nothing loaded.
    EXPECT_EQ("", output.Take());
}

TEST(WzSound, CallsReachTheEntryPointsEachLibraryHas)
{
    PlugInDir dir(KX_TEST_SOUND_PLUGIN, KX_TEST_VOICE_PLUGIN);
    KxRecordingOutput output;
    WzSoundInitialize();
    EXPECT_EQ("Loading Sound Plug-In. (./plugin/libsndKarvelon64.so)\nSound Plug-In Loaded.\n"
              "Loading Voice Plug-In. (./plugin/libvoiceKarvelon64.so)\nVoice Plug-In Loaded.\n",
              output.Take());
    PlugInLog sound("./plugin/libsndKarvelon64.so"), voice("./plugin/libvoiceKarvelon64.so");
    ASSERT_TRUE(sound.IsLoaded());
    ASSERT_TRUE(voice.IsLoaded());
    EXPECT_EQ("Initialize;", voice.Take());

    WzSoundInitialize();  // loaded already: nothing again
    EXPECT_EQ("", output.Take());
    EXPECT_EQ("", voice.Take());

    // The sound library has one-time sounds only; the master switch reaches the voice
    // library without a sound library's switch.
    CallEveryForwarder();
    // The first Take on this log, so it also shows that initializing left no entry there.
    EXPECT_EQ("OneTime 5;", sound.Take());
    EXPECT_EQ("StopAll;Speak 3:Tower 7:cleared to land;KeepSpeaking;MasterSwitch 0;", voice.Take());

    WzSoundTerminate();
    EXPECT_EQ("", sound.Take());
    // Terminating silences the voice library before shutting it down; the log is still readable
    // because the handles above outlive the unloading.
    EXPECT_EQ("StopAll;Terminate;", voice.Take());
    CallEveryForwarder();  // unbound now
    EXPECT_EQ("", sound.Take());
    EXPECT_EQ("", voice.Take());
    EXPECT_EQ("", output.Take());
}

}  // namespace
