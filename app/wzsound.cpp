/*
 * Resolves the functions of two optional shared libraries by name into two file-wide tables of
 * pointers, and forwards calls through them. An entry is either null or an address inside a
 * library that is still open, so the forwarders test the entry alone and never the library handle.
 * WzSoundInitialize fills the tables and WzSoundTerminate empties them; a forwarder called before
 * the one or after the other does nothing.
 */
#include "app/wzsound.h"

#include <dlfcn.h>

#include "app/shared/wzfilename.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "os/kxfileio.h"

namespace {

// The entry points of each library, in the order they are looked up.
struct SoundEntries {
    // dlsym checks no types: a signature here that differs from the library's function still
    // compiles and goes wrong only when called.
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

// Null means not loaded, which is also what makes WzSoundInitialize try that library again.
void *soundLibrary = nullptr;
void *voiceLibrary = nullptr;
// Zeroed from the start, so forwarders may be called before any library is loaded.
SoundEntries sound = {};
VoiceEntries voice = {};

template <class Function>
void Bind(Function &entry, void *library, const char *name)
{
    // A name the library lacks gives null, which Call skips, so a plug-in may leave out functions.
    // The cast takes its type from the table field.
    entry = reinterpret_cast<Function>(dlsym(library, name));
}

// Calls an entry point when the library has it; a missing library or entry does nothing.
template <class Function, class... Args>
void Call(Function entry, Args... args)
{
    if (entry != nullptr) {
        // Arguments convert to the entry's own parameter types here; WZSND_STALLHORN, for
        // instance, arrives as the int 1.
        entry(args...);
    }
}

// Stops and terminates a loaded library, closes it and forgets its entry points.
template <class Entries>
void Unload(Entries &entries, void *&library)
{
    // Both calls run code inside the library, so they must come before dlclose.
    Call(entries.stopAll);
    Call(entries.terminate);
    if (library != nullptr) {
        dlclose(library);
        library = nullptr;
    }
    // After dlclose the old addresses point at unmapped code. Clearing them turns later forwarder
    // calls, and a second Unload, into no-ops.
    entries = Entries{};
}

// Opens the library of the path with lazy binding; null (and no message) when it does not load.
void *Load(const wchar_t *path, const char *what)
{
    KxString name;
    // dlopen takes a narrow path, so the wide one is converted first.
    KxUnicodeToSystemEncoding(name, path);
    // Printed before the attempt: a load that fails shows in the log as this line without the
    // "Loaded" line after it.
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
    // Each library has its own check, so a repeated call leaves a loaded one alone and retries
    // only one that failed.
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
            // Called once per load, after the whole table is bound. It returns nothing, so the
            // library counts as loaded whatever happens inside.
            Call(sound.initialize);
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
            Call(voice.initialize);
        }
    }
}

void WzSoundTerminate(void)
{
    Unload(sound, soundLibrary);
    Unload(voice, voiceLibrary);
}

void WzSoundSetMasterSwitch(KXBOOL on)
{
    // The one switch that reaches both libraries; the environmental and one-time switches go to
    // the sound library only.
    Call(sound.setMasterSwitch, on);
    Call(voice.setMasterSwitch, on);
}

void WzSoundSetEnvironmentalSwitch(KXBOOL on)
{
    Call(sound.setEnvironmentalSwitch, on);
}

void WzSoundSetOneTimeSwitch(KXBOOL on)
{
    Call(sound.setOneTimeSwitch, on);
}

void WzSoundStopAll(void)
{
    // Speech goes on: silencing everything takes WzVoiceStopAll as well.
    Call(sound.stopAll);
}

void WzSoundSetVehicleName(const char *name)
{
    Call(sound.setVehicleName, name);
}

void WzSoundSetEngine(WZSND_ENGINETYPE engine, int numEngine, double level)
{
    // No range check: WZSND_JETAFTERBURNER with two engines at 0.5 is passed on as 2, 2, 0.5.
    Call(sound.setEngine, engine, numEngine, level);
}

void WzSoundSetMachineGun(WZSND_MACHINEGUNTYPE gun)
{
    Call(sound.setMachineGun, gun);
}

void WzSoundSetAlarm(WZSND_ALARMTYPE alarm)
{
    Call(sound.setAlarm, alarm);
}

void WzSoundSetOneTime(WZSND_ONETIMETYPE oneTime)
{
    Call(sound.setOneTime, oneTime);
}

void WzSoundKeepPlaying(void)
{
    Call(sound.keepPlaying);
}

void WzVoiceStopAll(void)
{
    Call(voice.stopAll);
}

void WzVoiceSpeak(int count, const WzVoicePhrase *phrases)
{
    // The array is handed over without a copy, and count must not exceed its length.
    Call(voice.speak, count, phrases);
}

void WzVoiceKeepSpeaking(void)
{
    Call(voice.keepSpeaking);
}
