#include "app/wzsound.h"

#include <dlfcn.h>

#include "app/wzfilename.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "os/kxfileio.h"

namespace {

// The entry points of each library, in the order they are looked up.
struct SoundEntries {
    void (*initialize)(void);
    void (*terminate)(void);
    void (*setMasterSwitch)(int);
    void (*setEnvironmentalSwitch)(int);
    void (*setOneTimeSwitch)(int);
    void (*stopAll)(void);
    void (*setVehicleName)(const char *);
    void (*setEngine)(int, int, double);
    void (*setMachineGun)(int);
    void (*setAlarm)(int);
    void (*setOneTime)(int);
    void (*keepPlaying)(void);
};
struct VoiceEntries {
    void (*initialize)(void);
    void (*terminate)(void);
    void (*setMasterSwitch)(int);
    void (*stopAll)(void);
    void (*speak)(int, const WzVoicePhrase *);
    void (*keepSpeaking)(void);
};

void *soundLibrary = nullptr;
void *voiceLibrary = nullptr;
SoundEntries sound = {};
VoiceEntries voice = {};

template <class Function>
void Bind(Function &entry, void *library, const char *name)
{
    entry = reinterpret_cast<Function>(dlsym(library, name));
}

// Opens the library of the path with lazy binding; null (and no message) when it does not load.
void *Load(const wchar_t *path, const char *what)
{
    KxString name;
    KxUnicodeToSystemEncoding(name, path);
    KxPrintf("Loading %s Plug-In. (%s)\n", what, name.Txt());
    void *library = dlopen(name.Txt(), RTLD_LAZY);
    if (library != nullptr) {
        KxPrintf("%s Plug-In Loaded.\n", what);
    }
    return library;
}

}  // namespace

void WzSoundInitialize(void)
{
    if (soundLibrary == nullptr) {
        soundLibrary = Load(WzGetSoundDllFile(), "Sound");
        if (soundLibrary != nullptr) {
            Bind(sound.initialize, soundLibrary, "WzSoundDllInitialize");
            Bind(sound.terminate, soundLibrary, "WzSoundDllTerminate");
            Bind(sound.setMasterSwitch, soundLibrary, "WzSoundDllSetMasterSwitch");
            Bind(sound.setEnvironmentalSwitch, soundLibrary, "WzSoundDllSetEnvironmentalSwitch");
            Bind(sound.setOneTimeSwitch, soundLibrary, "WzSoundDllSetOneTimeSwitch");
            Bind(sound.stopAll, soundLibrary, "WzSoundDllStopAll");
            Bind(sound.setVehicleName, soundLibrary, "WzSoundDllSetVehicleName");
            Bind(sound.setEngine, soundLibrary, "WzSoundDllSetEngine");
            Bind(sound.setMachineGun, soundLibrary, "WzSoundDllSetMachineGun");
            Bind(sound.setAlarm, soundLibrary, "WzSoundDllSetAlarm");
            Bind(sound.setOneTime, soundLibrary, "WzSoundDllSetOneTime");
            Bind(sound.keepPlaying, soundLibrary, "WzSoundDllKeepPlaying");
            if (sound.initialize != nullptr) {
                sound.initialize();
            }
        }
    }
    if (voiceLibrary == nullptr) {
        voiceLibrary = Load(WzGetVoiceDllFile(), "Voice");
        if (voiceLibrary != nullptr) {
            Bind(voice.initialize, voiceLibrary, "WzVoiceDllInitialize");
            Bind(voice.terminate, voiceLibrary, "WzVoiceDllTerminate");
            Bind(voice.setMasterSwitch, voiceLibrary, "WzVoiceDllSetMasterSwitch");
            Bind(voice.stopAll, voiceLibrary, "WzVoiceDllStopAll");
            Bind(voice.speak, voiceLibrary, "WzVoiceDllSpeak");
            Bind(voice.keepSpeaking, voiceLibrary, "WzVoiceDllKeepSpeaking");
            if (voice.initialize != nullptr) {
                voice.initialize();
            }
        }
    }
}

void WzSoundTerminate(void)
{
    if (sound.stopAll != nullptr) {
        sound.stopAll();
    }
    if (sound.terminate != nullptr) {
        sound.terminate();
    }
    if (soundLibrary != nullptr) {
        dlclose(soundLibrary);
        soundLibrary = nullptr;
    }
    sound = SoundEntries{};
    if (voice.stopAll != nullptr) {
        voice.stopAll();
    }
    if (voice.terminate != nullptr) {
        voice.terminate();
    }
    if (voiceLibrary != nullptr) {
        dlclose(voiceLibrary);
        voiceLibrary = nullptr;
    }
    voice = VoiceEntries{};
}

void WzSoundSetMasterSwitch(KXBOOL on)
{
    if (sound.setMasterSwitch != nullptr) {
        sound.setMasterSwitch(on);
    }
    if (voice.setMasterSwitch != nullptr) {
        voice.setMasterSwitch(on);
    }
}

void WzSoundSetEnvironmentalSwitch(KXBOOL on)
{
    if (sound.setEnvironmentalSwitch != nullptr) {
        sound.setEnvironmentalSwitch(on);
    }
}

void WzSoundSetOneTimeSwitch(KXBOOL on)
{
    if (sound.setOneTimeSwitch != nullptr) {
        sound.setOneTimeSwitch(on);
    }
}

void WzSoundStopAll(void)
{
    if (sound.stopAll != nullptr) {
        sound.stopAll();
    }
}

void WzSoundSetVehicleName(const char *name)
{
    if (sound.setVehicleName != nullptr) {
        sound.setVehicleName(name);
    }
}

void WzSoundSetEngine(WZSND_ENGINETYPE engine, int numEngine, double level)
{
    if (sound.setEngine != nullptr) {
        sound.setEngine(engine, numEngine, level);
    }
}

void WzSoundSetMachineGun(WZSND_MACHINEGUNTYPE gun)
{
    if (sound.setMachineGun != nullptr) {
        sound.setMachineGun(gun);
    }
}

void WzSoundSetAlarm(WZSND_ALARMTYPE alarm)
{
    if (sound.setAlarm != nullptr) {
        sound.setAlarm(alarm);
    }
}

void WzSoundSetOneTime(WZSND_ONETIMETYPE oneTime)
{
    if (sound.setOneTime != nullptr) {
        sound.setOneTime(oneTime);
    }
}

void WzSoundKeepPlaying(void)
{
    if (sound.keepPlaying != nullptr) {
        sound.keepPlaying();
    }
}

void WzVoiceStopAll(void)
{
    if (voice.stopAll != nullptr) {
        voice.stopAll();
    }
}

void WzVoiceSpeak(int count, const WzVoicePhrase *phrases)
{
    if (voice.speak != nullptr) {
        voice.speak(count, phrases);
    }
}

void WzVoiceKeepSpeaking(void)
{
    if (voice.keepSpeaking != nullptr) {
        voice.keepSpeaking();
    }
}
